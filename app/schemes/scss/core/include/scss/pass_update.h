#pragma once
// Passing an SCSS account (the post office's pass date and account number)
// and taking the pass back. The pass window and the account form write
// through SCSSPassUpdate, so both refuse the same things with the same words.

#include <kd/data/databases.h>
#include <kd/data/pass_refusals.h>

#include <dao/dao.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kd::schemes::scss {

// The day before the fifth anniversary of `base` (a pass date, or the
// opening while not passed): 15/02/2012 gives 14/02/2017.
dao::Date SCSSMaturityDate(dao::Date base);

// An extended account's pass stays: its extension was counted from it.
inline constexpr const char* kExtendedPassFixed = "This account has been extended: its pass date cannot change.";
inline constexpr const char* kExtendedUnpass = "This account has been extended: its pass cannot be taken back.";

// A pass or its taking back refused; nothing was written.
class SCSSPassRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SCSS_MAIN row's pass. Each write is one write transaction, nested in
// the caller's when one is open (the account form's save), and reads the row
// again inside it. An account that is not on file raises dao::Error.
class SCSSPassUpdate {
public:
    explicit SCSSPassUpdate(std::int32_t scssId, dao::Database& db = kd::gdbPos);

    std::int32_t id() const { return scssId_; }
    // The account's Status as it stands on file.
    std::int16_t status() const;
    // A passed account whose pass date may no longer move: interest paid on
    // it, or extended. Its number may still change.
    bool passDateFixed() const;

    // Why the pass window's Ok would be refused, in the order it tells them;
    // "" when it would not: no pass date or one before the opening, no
    // number, a number another account of the branch bears, and what
    // SCSSPassUpdt refuses.
    std::string passRefusal(dao::Date passDate, const std::string& accountNo) const;
    // Status 1, the pass date, the number (without blanks around it) and the
    // maturity five years from the pass date less a day; a correction of a
    // passed account runs the same. Refused (SCSSPassRefused): no pass date or
    // one before the opening, an account transferred or closed, a duplicate
    // number, and a passed account's pass date moved once interest was paid
    // or the account extended (its number may still change; an extended
    // account keeps its maturity). An empty number is taken (the account form
    // may pass without one).
    void SCSSPassUpdt(dao::Date passDate, const std::string& accountNo);

    // Why SCSSDeletePass would be refused; "" when it would not.
    std::string deletePassRefusal() const;
    // Status 0, no pass date, account number "0", the maturity counted from
    // the opening. Refused for an account transferred or closed, one on
    // which interest was paid (payments, Int_Bal or IntDate_Upto: they rest
    // on the pass date), and an extended one.
    void SCSSDeletePass();

private:
    std::string standingPassRefusal(dao::Date passDate, const std::string& number, bool numberRequired) const;

    std::int32_t scssId_;
    dao::Database& db_;
};

}  // namespace kd::schemes::scss
