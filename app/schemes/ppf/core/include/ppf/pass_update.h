#pragma once
// The post office's passing of a PPF account, taking it back, and deleting
// an account with every row it has. Each call is one write transaction of
// the scheme file (joining the caller's when one is open) and asks nothing:
// a window asks first, then calls.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kd::schemes::ppf {

// The refusal of a passing whose account is not on file.
inline constexpr const char* kPPFPassNoAccount = "Account Information Not Available";

// A passing refused; nothing was written. The text is for the user.
class PPFPassRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The account's financial-year rows a passing on `passDate` would replace:
// every row but the one of the pass date's year (their figures rest on the
// old pass). A window asks before it lets the passing replace them.
int PPFYearsReplacedByPass(dao::Database& db, std::int32_t ppfId, dao::Date passDate);

// The account's first deposit: the earliest deposit not dishonoured (by
// date, then number); 0 when it has none.
std::int32_t PPFFirstDepositId(dao::Database& db, std::int32_t ppfId);

class clsPPFPassUpdt {
public:
    explicit clsPPFPassUpdt(dao::Database db = gdbPos);

    // The account to work on (PPF_Idno).
    void init(std::int32_t ppfId);
    std::int32_t ppfId() const { return ppfId_; }

    // Passes the account (the one given to init, else `ppfId`) on
    // `passDate`: Acnt_No and Ldgr_FoNo trimmed in capitals, Pass_Date,
    // Mat_Date the first maturity, Acnt_Status 1, NoOf_Use 1; the first
    // deposit dated on the pass date; the pass date's financial year written
    // as the first year with that deposit (0 without one). Rows of other
    // years are replaced only when `replaceYears` (PPFYearsReplacedByPass),
    // with the machine-made year-end rows they closed with. Refused
    // (PPFPassRefused) for an account not on file, one neither unpassed nor
    // Normal, a pass date missing or before Open_Date, and other years'
    // rows not to be replaced.
    void PPFPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& ledgFoNo, std::int32_t ppfId = 0,
                     bool replaceYears = false);

    // Takes the passing back: Acnt_Status 0, no pass date, NoOf_Use 0,
    // Mat_Date the first maturity from Open_Date, the first deposit dated on
    // Open_Date again and no financial-year rows. Refused for an account not
    // on file, not Normal, or with any transaction beyond its first deposit.
    void PPFUndoPass();

    // Deletes the account (the one given, else init's) with all its rows:
    // PPF_Main, PPF_Tran, PPF_TranBackUp (when the file has it), PPF_FinYr,
    // and its holder, nominee and branch-transfer rows. 0 deletes nothing.
    void PPFDeletePass(std::int32_t ppfId = 0);

private:
    dao::Database db_;
    std::int32_t ppfId_ = 0;
};

}  // namespace kd::schemes::ppf
