#pragma once
// Dotted release numbers ("3.0.117") as the report-definition files carry them.

#include <string>

namespace sorvik {

// True when `first` is a higher release than `second`, comparing major, minor
// and revision as numbers (3.0.10 above 3.0.9). A text without its two dots,
// on either side, counts as higher: it cannot be shown current.
bool IsVersionHigher(const std::string& first, const std::string& second);

}  // namespace sorvik
