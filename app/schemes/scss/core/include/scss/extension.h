#pragma once
// Extending an SCSS account by three years, once, around its maturity: the
// new maturity date is exactly three years after the first one, the row
// keeps its Status (1, Passed) and records the extension in Extn_Yrs,
// LstExtn_From (the first maturity date) and ExtOn_Date; ExtMat_Date holds
// the new maturity date as Mat_Date does.
//
// The extension date lies within 365 days either side of the maturity date:
// after it, the holder's year to ask is over; long before it, the account is
// not yet maturing.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kd::schemes::scss {

inline constexpr int kSCSSExtensionWindowDays = 365;

inline constexpr const char* kExtensionInvalidDate = "Invalid Extension date";
inline constexpr const char* kExtensionExpired =
    "Extension period of this Scheme is Expired\nYou cannot EXTEND this scheme.";
inline constexpr const char* kExtensionOnce = "This account has already been extended: it cannot be extended again.";

// An extension refused; nothing was written.
class SCSSExtensionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why extending account `scssId` on `extensionDate` is refused, "" when it
// is not: no date (kExtensionInvalidDate); an account not passed,
// transferred or closed; one extended already (kExtensionOnce); a date more
// than 365 days after the maturity (kExtensionExpired) or more than 365 days
// before it. An account not on file raises dao::Error.
std::string SCSSExtensionRefusal(std::int32_t scssId, dao::Date extensionDate, dao::Database& db = kd::gdbPos);

// The extension written in one write transaction (nested in the caller's),
// the refusal checked again inside it (SCSSExtensionRefused). Returns the
// new maturity date.
dao::Date SCSSExtend(std::int32_t scssId, dao::Date extensionDate, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::scss
