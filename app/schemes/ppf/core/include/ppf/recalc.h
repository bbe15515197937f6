#pragma once
// Bringing a PPF ledger forward from a past year (ReCalcPPFAcnt and
// PostBackDatedTran of ppf/engine.h): the question about edited interest
// credits, asked before the write transaction, and the loan rules the
// back-dated loan events replay.
//
// A dry run (rolled back) collects the credits the user edited whose
// recalculated interest differs; they are asked with no transaction open,
// and one transaction then writes with the answers. A choice can change the
// years after it, so dry runs repeat until one meets nothing new.

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/loan_rules.h>

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kd::schemes::ppf {

// The window that asks which interest to keep is provided by the PPF
// windows; none provided (or emptied), the calculated interest is kept. A
// credit whose Recalculate switch (ReCal_Int) is off keeps its edited amount
// and is never asked about. A choice answers the amount to keep: anything but the edited amount
// keeps the calculated interest, so a window closed without a choice never
// makes a year's interest 0.
struct EditedInterestChoice {
    virtual ~EditedInterestChoice() = default;
    virtual dao::Currency choose(const EditedCredit& question) = 0;
};
kit::ServiceSlot<EditedInterestChoice>& editedInterestChoice();
// One question put to the installed choice, with no transaction open: true
// when the user keeps the edited amount (none installed: the calculated).
// For a window whose own write joins the recalculation's transaction.
bool KeepEditedCredit(const EditedCredit& question);
// The one rule for an answer: `choice` keeps the edited amount only when it
// answers that amount; no choice keeps the calculated interest.
bool ChoiceKeepsEdited(const EditedCreditChoice& choice, const EditedCredit& question);

// Per credit date (the year's 31 March): true keeps the edited amount.
using EditedCreditAnswers = std::map<dao::Date, bool>;

// The dry run of ReCalcPPFAcnt: the edited credits it would ask about,
// leaving out those already answered. Writes nothing.
std::vector<EditedCredit> EditedCreditQuestions(std::int32_t ppfId, dao::Date fromYearB,
                                                const EditedCreditAnswers& answers, dao::Database& db = kd::gdbPos,
                                                dao::Database& rates = kd::gdbRates);
// ReCalcPPFAcnt with the answers settled, in one transaction (nested in the
// caller's when one is open); an edited credit without an answer takes the
// calculated interest.
void ReCalcPPFAcntAnswered(std::int32_t ppfId, dao::Date fromYearB, const EditedCreditAnswers& answers,
                           dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// A posting's own write followed by the recalculation, with the question
// put in between: dry runs (rolled back) of `before` and the recalculation
// find the edited credits to ask about, asked through the installed choice
// with no transaction open. The answers for ReCalcPPFAcntAnswered after the
// caller's own `before` in its one transaction. Inside an open transaction
// nothing can be asked: no answers (the calculated interest).
EditedCreditAnswers AskEditedCredits(std::int32_t ppfId, dao::Date fromYearB, const std::function<void()>& before,
                                     dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);
// The whole of such a posting: asks as AskEditedCredits, then writes `write`
// and the recalculation from `fromYearB` in one transaction (nested in the
// caller's when one is open). An error of either leaves nothing written.
void ReCalcAfterWrite(std::int32_t ppfId, dao::Date fromYearB, const std::function<void()>& write,
                      dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// A change of the PPF rates taking effect on `from`: the years of every
// running account (normal, expired or extended) recalculated from the one
// holding `from`, or from its first year when that is later. Accounts paid
// out or handed over keep their years. Inside the caller's transaction
// when one is open, where no edited credit is asked about (each takes the
// calculated interest, as ReCalcPPFAcnt does then). A file without PPF
// accounts is left alone.
void ReCalcPPFRatesFrom(dao::Date from, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// SumDepoInLimit with the number of deposits it took.
dao::Currency SumDepoInLimit(std::int32_t ppfId, const PPFYear& year, std::int16_t& count,
                             dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::ppf
