#pragma once
// The way the PPF reports print an amount.

#include <ui/rpttokens.h>

#include <string>

namespace kd::schemes::ppf {

// An amount as the reports and their forms print it: in Indian grouping with two decimals.
inline std::string PPFReportAmount(dao::Currency amount) { return ui::rptAmountText(dao::Variant(amount)); }

}  // namespace kd::schemes::ppf
