#pragma once
// What the pass of an account of any scheme is refused with, in the words
// every pass window tells.

namespace kd::data {

inline constexpr const char* kInvalidPassDate = "Invalid Pass Date";
inline constexpr const char* kInvalidAcntNo = "Invalid Account No";
inline constexpr const char* kDuplicateAcntNo = "Invalid Account No!! Duplicate a/c no not allowed";
// The drawings were counted from the pass date: it may neither go nor move.
inline constexpr const char* kUnpassAfterInterest =
    "Interest has been withdrawn on this account: its pass cannot be taken back.";
inline constexpr const char* kRepassAfterInterest =
    "Interest has been withdrawn on this account: its pass date cannot change.";

}  // namespace kd::data
