#pragma once
// The MIS scheme's rules every MIS form, posting and report uses: the term,
// the maturity date and amount proposed for an account, the monthly interest
// shown at opening, and passing an account (or taking the pass back).

#include <kd/data/databases.h>
#include <kd/data/held_rates.h>
#include <kd/data/pass_refusals.h>

#include <dao/dao.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::mis {

// What closing an account opened on `opening` takes off or adds, in percent
// of the deposit, by the published rules of its opening era: before
// 13/02/2006 3.5 % off in years one and two, nothing after, a 10 % bonus at
// the term; from then 2 % and 1 %, with a 5 % bonus for six-year accounts
// opened from 08/12/2007 to 30/11/2011. The closure and the scheme-feature
// sheet both read it.
struct MISClosureTerms {
    double earlyCut = 2.0;  // closed in years one and two
    double laterCut = 1.0;  // closed from year three, before the term
    double bonus = 0.0;     // at the full term
};
MISClosureTerms MISClosureTermsOn(dao::Date opening);

// The amount paid back on closing an MIS account of `deposit` opened on
// `opening` at `closing`; `death` waives the early-closure deductions.
// Nothing within the first year. MIS closure deducts 2 % in years one and
// two and 1 % after that for every account opened from 13/02/2006, and the
// 5 % bonus belongs to six-year accounts opened from 08/12/2007 (the
// published rule, where the older working differs).
dao::Currency GetMISCloseAmt(dao::Date opening, dao::Currency deposit, dao::Date closing, bool death);

// MIS_Main's largest MIS_IDNo plus one, drawn inside the save's write
// transaction only (as kd/data/rules_ids.h).
std::int32_t NextMISId(dao::Database& db = kd::gdbPos);


// The term in years: `yearsAsked` when it is 10 (any other value is
// ignored), else 6 for a deposit before 01/12/2011 and 5 from then on.
int GetMISTermYrs(dao::Date date, int yearsAsked = 0);

// Makes the data layer's MIS look-ups (interest due, closure) count the term
// by this rule.
void installMISTermRule();

// The day before the term's anniversary of `base` (a day the month lacks
// falls back to its last day): 15/03/2010 gives 14/03/2016.
dao::Date MISMaturityDate(dao::Date base);
// What closing on the day after the maturity date pays back.
dao::Currency MISMaturityAmount(dao::Date base, dao::Currency denomination);
// One month's interest at the rate in force on `start`, in whole rupees.
dao::Currency MISMonthlyInterest(dao::Date start, dao::Currency denomination);
// The same from the rates read once (heldMISRates), for a run over many
// accounts.
dao::Currency MISMonthlyInterest(const data::rules::HeldRates& rates, dao::Date start, dao::Currency denomination);
// The MIS interest rates of the rates file, read once.
data::rules::HeldRates heldMISRates();

// A pass or its taking back refused; nothing was written.
class MISPassRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Passing an account of MIS_Main and taking the pass back. Each runs in one
// write transaction, nested in the caller's when one is open. An account
// that is not there raises an error: nothing is ever silently skipped.
class MISPassUpdate {
public:
    explicit MISPassUpdate(std::int32_t misId, dao::Database& db = kd::gdbPos);

    // Why the pass window's Ok would be refused now, in the order it tells
    // them; "" when it would not: no pass date or one before the opening
    // (data::kInvalidPassDate), no account number (data::kInvalidAcntNo), and
    // what pass() itself refuses.
    std::string passRefusal(dao::Date passDate, const std::string& accountNo) const;
    // Status 1, the pass date and account number (without the blanks
    // around it), and the maturity date counted once from the pass date;
    // correcting a pass runs the same steps. Refused (MISPassRefused, with
    // its text): no pass date, or one before the opening; an account past
    // Normal; a number another account of the branch bears; a passed
    // account's pass date moved once interest was drawn (its number may
    // still change). An empty number is taken (the account form allows it).
    void pass(dao::Date passDate, const std::string& accountNo);

    // Why deletePass would be refused now; "" when it would not.
    std::string deletePassRefusal() const;
    // Status 0, no pass date, account number "0", the maturity date counted
    // from the opening again. Refused (MISPassRefused) for an account past
    // Normal and, as its drawings rest on the pass date, for one with
    // interest drawn (data::kUnpassAfterInterest).
    void deletePass();

private:
    std::string standingPassRefusal(dao::Date pass, const std::string& number, bool numberRequired) const;

    std::int32_t misId_;
    dao::Database& db_;
};

}  // namespace kd::schemes::mis
