#include <td/commission_view.h>

#include <td/td_commission.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::td {

ui::BrowseDesc fdCommissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "FD Commission Detail";
    d.database = &gdbPos;
    d.keyColumn = "FD_IdNo";
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + passedAccountsSql() + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Pass_Date"},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"Acnt_No", "Account No.", K::Text, "", 12},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"Pass_Date", "Deposit Date", K::Date, "", 11},
        {"FD_Amt", "Amount", K::Money, "", 14},
    };
    // In the order they were passed.
    d.query.defaultOrder = "Pass_Date";
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    d.computed["Brnc_Sno"] = [](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(rs.value("Brnc_Sno")))));
    };
    // The years of the agency's own accounts in group mode.
    d.filters = ui::periodFilters(passSpan(gdbPos, ui::groupAgent()));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = ui::periodCriteria("Pass_Date", "Agnt_Sno");
    return d;
}

frmVFDComm::frmVFDComm(QWidget* parent)
    : ui::PeriodSumsWindow(
          fdCommissionViewDesc(),
          [](const data::Period&, const ui::BrowseCriteria& c) {
              const TdCommission sums = commissionOf(gdbPos, c.where, c.params);
              return ui::PeriodSums{sums.accounts, sums.amount, sums.commission};
          },
          parent)
{
    setObjectName("frmVFDComm");
    grid()->setObjectName("ssdbgFDCommission");
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("     &Close"));
}

frmVFDComm* showFdCommissionView()
{
    auto* view = new frmVFDComm;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::td
