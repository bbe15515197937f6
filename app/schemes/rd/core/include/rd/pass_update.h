#pragma once
// The post office's passing of an RD account, and taking it back. Each call
// is one write transaction of the scheme file (joining the caller's when one
// is open): the account row and its opening deposit change together.

#include <rd/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::rd {

class clsRDPassUpdt {
public:
    explicit clsRDPassUpdt(dao::Database db = gdbPos);

    // The account to work on (RD_IdNo).
    void init(std::int32_t rdId);

    // Passes the account on `passDate` with its post-office account number
    // and card number (both stored trimmed; iAcnt_No from the number's
    // leading digits). Status 1, Mat_Date = pass + 5 years - 1 day and
    // FUP_Date = pass + Deno_Cnt months, each moved on by the account's
    // extension years and deposit gaps, so correcting a passed account's
    // numbers or date keeps them. The opening deposit is dated on the pass
    // date and pays from its month. Throws RDPostingRefused (deposit.h) for
    // an account closed, matured or transferred, or not on file, and for a
    // pass date before Open_Date ("Pass Date is not valid").
    void RDPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& cardNo);

    // Takes the passing back: Status 0, no pass date or account number, the
    // opening deposit dated on Open_Date again, and the term counted from
    // Open_Date as for a new account (FUP_Date = Open_Date + Deno_Cnt months
    // plus gaps, Mat_Date = Open_Date + 5 years - 1 day plus gaps and
    // extensions). Refused like RDPassUpdt.
    void RDDeletePass();

    std::int32_t rdId() const { return rdId_; }

private:
    dao::Database db_;
    std::int32_t rdId_ = 0;
};

// An account as its passing sees it, read afresh.
struct RDPassStanding {
    RDAccount account;
    dao::Currency opening;  // its opening deposit

    std::int64_t deno() const { return account.deno.units() / dao::Currency::Scale; }
    // Instalments the opening deposit paid.
    std::int64_t openingMonths() const;
    // Nothing paid beyond the opening deposit: the passing may be taken back.
    bool openingOnly() const { return account.denoCnt == openingMonths(); }
    // Passed and paid on since: the later deposits were counted from its
    // pass date, so only its numbers may change.
    bool passDateFixed() const { return account.status != 0 && account.denoCnt > openingMonths(); }
};
// False when the account is not on file.
bool readPassStanding(dao::Database& db, std::int32_t rdId, RDPassStanding& out);

// Why a passing is refused ("" : it is not), and the box to put right.
struct RDPassRefusal {
    enum class Box { None, AccountNo, CardNo, PassDate };
    std::string why;
    Box box = Box::None;
    bool plainBox = false;  // told without the title and icon of the others
};
// The checks of passing account `now` (null: no longer on file) with the
// numbers (trimmed) and pass date typed, in the order they are told; `start`
// is its start date as shown.
RDPassRefusal passRefusal(const RDPassStanding* now, const std::string& acntNo, const std::string& cardNo,
                          std::optional<dao::Date> passDate, std::optional<dao::Date> start);
// Why its passing may not be taken back ("" : it may); `paidOn` set when
// deposits after the opening one are the reason.
std::string unpassRefusal(const RDPassStanding& now, bool* paidOn = nullptr);

}  // namespace kd::schemes::rd
