#include <ui/accountpicklist.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <utility>

namespace kd::ui {

QString statusText(const dao::Variant& code)
{
    return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(code))));
}

AccountColumn statusColumn(std::string expr)
{
    return {std::move(expr), {"Status", "Status"}, false, statusText};
}

AccountColumn hiddenIdColumn(std::string expr)
{
    return {std::move(expr), {"Id", "ID", dao::ColumnKind::Integer}, true};
}

void useAccountPickList(AccountWindowDesc& d, AccountPickList p)
{
    using K = dao::ColumnKind;
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
    };
    for (AccountColumn& c : p.lead) d.columns.push_back(std::move(c));
    d.columns.push_back({std::move(p.dateExpr), {"OpenDate", "A/c Start Date", K::Date}, false, listDate});
    d.columns.push_back(
        {std::move(p.amountExpr), {"Amount", std::move(p.amountHeading), K::Money, std::move(p.amountFormat)}});
    d.columns.push_back(statusColumn());
    for (AccountColumn& c : p.extra) d.columns.push_back(std::move(c));
    d.columns.push_back(hiddenIdColumn(std::move(p.idExpr)));
    d.lineNumberColumn = "Sr";
    d.filterColumns = {{"AcntNo", "a.Acnt_No"}};
    d.order = "Name, AcntNo";
}

}  // namespace kd::ui
