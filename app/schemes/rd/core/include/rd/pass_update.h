#pragma once
// The post office's passing of an RD account, and taking it back. Each call
// is one write transaction of the scheme file (joining the caller's when one
// is open): the account row and its opening deposit change together.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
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

}  // namespace kd::schemes::rd
