#pragma once
// What the post office's PPF forms print in their boxes: the holder's age,
// the years the account has run, and values padded to the room the
// pre-printed stationery leaves (a blank form gets spaces to fill by hand).

#include <dao/dao.h>

#include <string>

namespace kd::schemes::ppf {

// A minor on `on`: not yet 18 by the exact age.
bool IsMinorOn(dao::Date birth, dao::Date on);
// Financial years from the one the account was passed in to the one of `on`.
int FormYearCount(dao::Date passDate, dao::Date on);

// Centred in `width` (an odd shortfall gives one blank more); blank: the
// width and half of it again, all spaces. Never cut.
std::string FormCentred(bool blank, const std::string& value, int width);
// Followed by spaces up to `width`; blank as FormCentred.
std::string FormLeft(bool blank, const std::string& value, int width);

}  // namespace kd::schemes::ppf
