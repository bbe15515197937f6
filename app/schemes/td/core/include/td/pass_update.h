#pragma once
// The post office's passing of a TD account, and taking it back. Passing sets
// the account Normal with its pass date and account number and counts the
// maturity date and the interest at maturity (Mat_IntBal, at the rate in
// force on the pass date) from the pass; taking it back returns it to Not
// Passed with both counted from the opening. Each call is one write transaction
// of the scheme file given to init (gdbPos unless named), nested in the caller's when one
// is open, and asks nothing: a refusal writes nothing and leaves its text in
// refusal() for the window to show in a plain box.

#include <td/records.h>

#include <kd/data/pass_refusals.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

inline constexpr const char* kFDInvalidPassDate = data::kInvalidPassDate;
inline constexpr const char* kFDDuplicateAcntNo = data::kDuplicateAcntNo;
inline constexpr const char* kFDAccountMissing = "Invalid Account";
inline constexpr const char* kFDUnpassAfterInterest = data::kUnpassAfterInterest;
inline constexpr const char* kFDRepassAfterInterest = data::kRepassAfterInterest;

class clsFDPassUpdt {
public:
    clsFDPassUpdt() = default;

    // The account to work on, in `db` (the open agency's scheme file unless a
    // save names its own); its row is read at once. False when it is not on
    // file: every later call then refuses with kFDAccountMissing.
    bool init(std::int32_t fdId, dao::Database& db = kd::gdbPos);
    std::int32_t fdId() const { return fdId_; }
    // The account's row as last read or written.
    const FDAccount& tblFDMain() const { return row_; }

    // Passes the account on `passDate` with `acntNo` (stored without the
    // blanks around it; empty is allowed and skips the number test).
    // Refused: no pass date ("Invalid Pass Date"); account gone; status past
    // Normal; the number borne by another account of the same branch; a pass
    // date before the opening ("Invalid Pass Date"); a changed pass date once
    // interest was drawn. The checks run in that order.
    bool FDPassUpdt(dao::Date passDate, const std::string& acntNo);

    // Takes the pass back: Status 0, no pass date, no account number (stored
    // empty, never "0"), the maturity counted from the opening. Refused for
    // an account gone, past Normal, or with interest drawn (IntDate_Upto set
    // or a drawing row): its drawings rest on the pass date.
    bool FDDeletePass();
    // Why FDDeletePass would refuse now; "" when it would not. A window greys
    // its button or shows this before it tries.
    std::string deletePassRefusal() const;

    // The text of the last refusal; "" after a call that wrote.
    const std::string& refusal() const { return refusal_; }

private:
    bool refuse(std::string text);

    std::int32_t fdId_ = 0;
    dao::Database* db_ = &kd::gdbPos;
    FDAccount row_;
    std::string refusal_;
};

}  // namespace kd::schemes::td
