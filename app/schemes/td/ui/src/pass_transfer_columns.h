#pragma once
// The account list the pass and branch-transfer windows share: Sr, the
// subscriber, the start date, the deposit, its status and term by name,
// and the hidden id (column 6).

#include <td/account_window.h>
#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::td {

// `amountFormat`: the deposit's pattern ("" : the list's usual, grouped).
inline std::vector<ui::AccountColumn> tdPickListColumns(std::string amountFormat)
{
    using K = dao::ColumnKind;
    return {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Open_Date", {"OpenDate", "A/c Start Date", K::Date}, false, ui::listDate},
        {"a.FD_Amt", {"Amount", "Denomination", K::Money, std::move(amountFormat)}},
        {"a.Status", {"Status", "Status"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(v))));
         }},
        {"a.FD_Code", {"Term", "Duration"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
         }},
        {"a.FD_IdNo", {"Id", "ID", K::Integer}, true},
    };
}

// The list ordered by subscriber name, then account number as text.
inline void tdPickListOrder(ui::AccountWindowDesc& d)
{
    d.lineNumberColumn = "Sr";
    d.filterColumns = {{"AcntNo", "a.Acnt_No"}};
    d.order = "Name, AcntNo";
}

}  // namespace kd::schemes::td
