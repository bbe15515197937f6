#pragma once
// What the pass of an account of any scheme is refused with, in the words
// every pass window tells, and the checks of a pass in the order they are
// told.

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data {

inline constexpr const char* kInvalidPassDate = "Invalid Pass Date";
inline constexpr const char* kInvalidAcntNo = "Invalid Account No";
inline constexpr const char* kDuplicateAcntNo = "Invalid Account No!! Duplicate a/c no not allowed";
// The drawings were counted from the pass date: it may neither go nor move.
inline constexpr const char* kUnpassAfterInterest =
    "Interest has been withdrawn on this account: its pass cannot be taken back.";
inline constexpr const char* kRepassAfterInterest =
    "Interest has been withdrawn on this account: its pass date cannot change.";

// The account's pass as it stands on file.
struct PassOnFile {
    std::int16_t status = 0;
    dao::Date openDate;
    dao::Date passDate;  // zero while not passed
};

// Why passing (or correcting the pass of) `was` on `pass` with `number`
// (trimmed) is refused, "" when it is not: no pass date or one before the
// opening (kInvalidPassDate), an account past Normal, no number when
// `numberRequired` (kInvalidAcntNo), `duplicate()` true (kDuplicateAcntNo),
// and a Normal account's pass date moved while `dateFixed()` names why it
// may not ("" : it may).
std::string PassRefusal(const PassOnFile& was, dao::Date pass, const std::string& number, bool numberRequired,
                        const std::function<bool()>& duplicate, const std::function<std::string()>& dateFixed);

}  // namespace kd::data
