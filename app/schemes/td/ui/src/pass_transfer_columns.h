#pragma once
// The account list the pass and branch-transfer windows share: the kit's
// pick list with the term by name after the status (the hidden id is
// column 6).

#include <td/account_window.h>
#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <ui/accountpicklist.h>

#include <string>
#include <utility>

namespace kd::schemes::td {

// `amountFormat`: the deposit's pattern ("" : the list's usual, grouped).
inline void tdPickList(ui::AccountWindowDesc& d, std::string amountFormat)
{
    ui::useAccountPickList(
        d, {.amountExpr = "a.FD_Amt",
            .amountFormat = std::move(amountFormat),
            .idExpr = "a.FD_IdNo",
            .extra = {{"a.FD_Code", {"Term", "Duration"}, false, [](const dao::Variant& v) {
                           return QString::fromStdString(
                               GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
                       }}}});
}

}  // namespace kd::schemes::td
