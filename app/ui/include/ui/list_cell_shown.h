#pragma once
// How an account list's column shows its value where the kind's own form is
// not the one that list has always had (AccountColumn::shown; a day: ui::listDate).

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QString>

#include <functional>
#include <string>

namespace kd::ui::cellshown {

using Shown = std::function<QString(const dao::Variant&)>;

// An amount grouped the Indian way in `pattern` (1,25,000.00); a blank cell counts as 0.
Shown indianMoney(std::string pattern);
// A whole number; a blank cell counts as 0.
Shown wholeNumber();

}  // namespace kd::ui::cellshown
