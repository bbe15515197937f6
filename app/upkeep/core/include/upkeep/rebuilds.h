#pragma once
// The rebuilds of derived data from the transactions: each PPF account's
// financial years recomputed and cut back to its own activity, and each RD
// account's balances, counter, due date, months texts and maturity amount.
//
// Each rebuild is one write transaction over the scheme file (nested in the
// caller's when one is open): a failure anywhere, a throw of the progress
// callback included, leaves the file as it was. Nothing is asked inside it:
// the PPF rebuild is handed the answers about edited interest credits,
// collected beforehand by PPFYearQuestions with no transaction open.

#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kd::upkeep {

// Where a rebuild stands: the account about to be rebuilt and how many of
// the accounts it walks came before it.
struct RebuildStep {
    std::int32_t id = 0;
    int done = 0;
    int total = 0;
};
// Called inside the transaction before each account: it shows, it never
// asks. A throw rolls the whole rebuild back.
using RebuildProgress = std::function<void(const RebuildStep&)>;

// What a rebuild did, for the window to say.
struct RebuildReport {
    std::string step;        // "PPF Financial Years", "RD Balances"
    long accounts = 0;       // accounts rebuilt
    long changed = 0;        // of them, accounts whose stored values changed
    long yearsDeleted = 0;   // PPF: year rows after the cut-off
    long transDeleted = 0;   // PPF: transactions after the cut-off
    long textsFilled = 0;    // RD: months texts (For_Mnth) filled in
    long lotsRemoved = 0;    // RD lots without owners undone
    std::vector<std::string> notes;
};

// ---- PPF financial years ----------------------------------------------------

// The 1 April the account's ledger is cut back to: the later of the start
// of the financial year of its latest own activity (deposit, loan,
// repayment, loan-interest payment or withdrawal, not dishonoured; none:
// 01/04/1899) and its latest frozen year.
dao::Date PPFLastDates(std::int32_t ppfId, dao::Database& db = kd::gdbPos);

// Per account, the answers about its edited interest credits.
using PPFYearAnswers = std::map<std::int32_t, schemes::ppf::EditedCreditAnswers>;
// Answers `keep` (true keeps the edited amount) to every edited credit the
// rebuild's recalculation would meet, account by account; dry runs only,
// nothing written. The rewriting window gives schemes::ppf::KeepEditedCredit
// with no transaction open; the upgrade keeps every edited credit.
using PPFCreditKeep = std::function<bool(const schemes::ppf::EditedCredit&)>;
PPFYearAnswers PPFYearQuestions(const PPFCreditKeep& keep, dao::Database& db = kd::gdbPos,
                                dao::Database& rates = kd::gdbRates,
                                const AgencyRules& agency = currentAgencyRules());

// Every passed PPF account (in group mode the agency's own), closed ones
// too: the ledger recomputed from the year it was passed in
// (ReCalcPPFAcntAnswered with `answers`; an edited credit without an answer
// takes the calculated interest), a maturity date that is not a 31 March
// carried to the 31 March closing its financial year, the year rows after
// PPFLastDates and the transactions from the next 1 April on deleted, but
// never a maturity or interest withdrawal (types 51 and 61: a closed
// account keeps its history), and Tot_Amt set to the closing balance of
// the last year left (its interest included, as the postings keep it).
RebuildReport RebuildPPFYears(const PPFYearAnswers& answers, dao::Database& db = kd::gdbPos,
                              dao::Database& rates = kd::gdbRates, const RebuildProgress& progress = {},
                              const AgencyRules& agency = currentAgencyRules());

// ---- RD balances --------------------------------------------------------------

// Every RD account (in group mode the agency's own): the deposits not
// dishonoured fill each empty months text (For_Mnth) of a deposit dated in
// the month its instalments were due from (the pass date on); balances,
// instalments paid and the next due date as the postings keep them
// (DeriveRDAccount's rule: whole instalments, one paid in part not
// counted), and the maturity amount as the extension window works it
// (RDExtendedMaturityAmount over Extn_Type). A denomination of 0 counts no
// instalment.
RebuildReport RebuildRDBalances(dao::Database& db = kd::gdbPos, const RebuildProgress& progress = {},
                                const AgencyRules& agency = currentAgencyRules());

// ---- RD lots ---------------------------------------------------------------------

// Every lot (RD_Aslass_Grp) numbered anew: its serial among the lots of its
// agency, branch and day, and among those of the month. `changed`: the lots
// whose numbers moved.
RebuildReport RenumberAslassGrp(dao::Database& db = kd::gdbPos);
// Every lot given the agency and branch of its deposits not dishonoured; a
// lot left without owners is undone, its deposits back in no lot.
// `changed`: the lots given other owners.
RebuildReport FixAslassGrpOwners(dao::Database& db = kd::gdbPos);

}  // namespace kd::upkeep
