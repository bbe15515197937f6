#pragma once
// A large agency made through the program's own writers, for benchmarks and
// for trying later work on a realistic file. The agency is made as the
// program's own agency form makes one: a group (StoreGroup: its AGENT row,
// counters and data files, numbered 03 as the program's first group is),
// the agency in it (StoreAgency, Agnt_Sno 4, with every scheme's agent
// details, so every scheme's menu opens), branches by clsNBrnUpdt, the post
// office's holidays through the year of `asOf`, the shipped rates, and the
// passwords of the agency's users, so the program's start-up opens it and
// asks nothing but the sign-in. Clients come by clsIndvUpdt, RD accounts by
// the account form's save (StoreRDAccount), their instalments by
// clsRDDeposit, closings by CloseRDAccount, and every other scheme's accounts
// by that scheme's own writers (below). The same options always give the
// same files.
//
// The RD accounts, relative to `asOf` (shares of the RD accounts, each state
// in one block of consecutive RD_IdNo, in this order):
//   running and due  60%  next instalment due in the month of asOf
//   in default        8%  3 to 8 months missed before the month of asOf
//   paid ahead        6%  last deposit paid 2 to 6 months at once; next due after asOf's month
//   matured           6%  all 60 instalments paid, past maturity, not closed
//   closed           20%  as matured, then closed after maturity
// Running accounts were opened 1 to 58 months before asOf's month, so at
// scale 1 the 25,000 accounts hold about 0.93 million instalments.
//
// Savings accounts (perScheme of them) by the account form's save, opened
// 13 to 30 months before asOf, a deposit or a withdrawal in most months by
// the transaction form's posting, the quarters and each 31 March's credit as
// the program writes them; one in 25 closed a month before asOf, its
// balance paid out (about 20 rows an account, 50,000 at scale 1).
// Standing instructions (perScheme/5 of each kind, at least 2): savings into
// running RD accounts due in asOf's month, half of them executed by that
// month's run on asOf (the RD account then due a month later), and matured
// RD accounts into savings, half executed (the RD account closed on asOf),
// the rest due in their maturity month's run.
// MIS (perScheme accounts, saved and passed by the account form's save, in
// consecutive MIS_IdNo): 70% running, of which a tenth of all never drawn
// and the rest paid every month by the interest schedule's run on the 5th
// up to asOf; 15% closed early (held 13 to 47 months) and 15% paid out the
// day after maturity. At scale 1 about 77,000 drawings (MIS_Tran).
// SCSS (perScheme accounts, each depositor 60 or over on the start date):
// 60% running, 10% extended by three years around their maturity within
// the last year, 15% closed early (held one to four years) and 15% paid
// out the day after maturity; interest paid by the schedule's run on the
// first of each quarter's month. At scale 1 about 31,000 payments (SCSS_Tran).
// The PPF accounts (perScheme), each opened and passed by the account form's
// save for its own client and paid once or twice in every financial year
// through the deposit posting, which credits each year's interest as the
// next year's first deposit closes it (shares, at least one of each state
// while one running account is left; PlannedPPF):
//   running     the rest  opened 0 to 13 years before asOf's year; a third not yet paid in it
//   loan        12%       a loan in its third year, repaid with its interest 18 months on
//   withdrawal  12%       opened 7 to 13 years back, half the limit withdrawn from the 7th year
//   revived     10%       one year missed, made good with its fee by the next year's deposit
//   closed       8%       matured up to 4 years before asOf's year, closed in the April after
//   extended     8%       matured in asOf's year or the one before, extended with deposits, still paid
// At scale 1 the 2,500 accounts hold about 56,000 transactions.
// Daily collection accounts (perScheme, DlyRD_Main) by the account form's
// save, every due up to asOf by the dues posting, collections by the Regular
// Deposit window's posting, each due paid on its day. Kinds by turn: daily 4
// in 10, alternate days, weekly (2), monthly (2), periodic; daily ones
// started 20 to 90 days before asOf, weekly up to a year, monthly up to two.
// In blocks of DlyRD_IdNo: running 70% (paid to the day before asOf, asOf's
// own due open), owing 20% (their last 3 to 12 dues before asOf unpaid),
// closed 10% (an end date before asOf, every due paid, the balance paid out
// on the end date). At scale 1: 119,261 dues (3,799 of them open before
// asOf) and 250 payouts in DlyRD_Tran, about 4 s of a Release build.
// NSC (five-year VIII issue) and KVP: perScheme purchases of each saved as
// the purchase form saves them (savePurchase), each of one to three runs of
// one to four certificates (about five a purchase: 25,300 in all at scale
// 1), one in six joint, one in twenty a minor's with a guardian, half the
// adults' with one or two nominees. In blocks of consecutive Trans_Sno: 8%
// paid out at maturity (encashPurchase), 5% matured and not paid out, the
// rest running.
//
// TD: perScheme accounts by the account form's save, terms 1, 2, 3 and 5
// years in turn, in blocks of consecutive FD_IdNo: 5% opened within three
// weeks of asOf and not passed, 10% matured and not closed, 15% closed on
// their maturity day (CloseTDAccount), the rest running. The passed ones
// were passed by clsFDPassUpdt within a week of opening, and two in three
// drew each year's interest on its day (postInterestWithdrawal) up to asOf:
// about 1,750 drawings at scale 1.

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kd::gen {

// The date a generated agency is "today" at, unless asked otherwise.
dao::Date DefaultAsOf();  // 15/12/2026

struct GenOptions {
    double scale = 1.0;            // 1: 20,000 clients, 40,000 accounts of which 25,000 RD
    // 0: accounts in every state relative to asOf (above). N > 0: every RD
    // account opened in 2020 and paid exactly N instalments, no closings.
    int instalments = 0;
    unsigned seed = 18;
    dao::Date asOf = DefaultAsOf();
    std::function<void(const std::string&)> progress;  // a line now and then; empty: quiet
};

// What one scheme's part made (keys in GenCounts::schemes: "SB", "DLYRD",
// "SI", "PPF", "NSC", "KVP", "TD", "MIS", "SCSS").
struct SchemeCounts {
    std::int64_t accounts = 0;      // rows of its main table (certificates for NSC/KVP, instructions for SI)
    std::int64_t transactions = 0;  // rows of its transaction tables
    std::int64_t closed = 0;        // of the accounts, closed or encashed
};

struct GenCounts {
    std::int64_t clients = 0;
    std::int64_t rdAccounts = 0;
    std::int64_t otherAccounts = 0;
    std::int64_t perScheme = 0;  // accounts planned of each scheme but RD (2,500 at scale 1)
    std::map<std::string, SchemeCounts> schemes;
    std::int64_t instalments = 0;  // RD_Tran rows written
    std::int32_t firstRdId = 0, lastRdId = 0;
    // RD accounts by state (all zero with a fixed number of instalments).
    std::int64_t running = 0, inDefault = 0, paidAhead = 0, matured = 0, closed = 0;
    // The running accounts: every one's next instalment is due in the month
    // of asOf. Consecutive numbers firstDueId..lastDueId, listed in dueIds.
    std::int32_t firstDueId = 0, lastDueId = 0;
    std::vector<std::int32_t> dueIds;
};

// The sizes the options ask for (states included).
GenCounts PlannedCounts(const GenOptions& opt);

// What CreateGeneratedAgency made.
struct GeneratedAgency {
    std::string programFolder, dataFolder;
    std::string commonFile, agentFile, posFile;
    std::int16_t groupSno = 0;   // the data files' number
    std::int16_t agencySno = 0;  // the agency's Agnt_Sno
    std::string agencyName;
};

// The administrator's sign-in of a generated agency ("root" and this).
inline constexpr const char* kAdminPassword = "kalvo123";

// A program folder (`root`/prog) and data folder (`root`/data) made as the
// program makes them, holding the group and the agency with files open in
// the globals. `root` must exist and be empty.
GeneratedAgency CreateGeneratedAgency(const std::string& root, dao::Date asOf = DefaultAsOf());

// gdbRates open on the program folder's rates file (gsRatesFile), made from
// the shipped rates beside this program when the folder has none; throws
// when it cannot be opened. PopulateAgency opens them so.
void OpenAgencyRates();

// Fills the open agency (gdbAgent, gdbPos, gdbCommon) with clients,
// branches, accounts and instalments, the program's clock set to asOf
// meanwhile. Throws on any refusal of the writers.
GenCounts PopulateAgency(const GenOptions& opt);

}  // namespace kd::gen
