#include <mis/commission_view.h>

#include <mis/commission.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::mis {

ui::BrowseDesc misCommissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "MIS Commission View";
    d.database = &gdbPos;
    d.keyColumn = "MIS_IdNo";
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + passedAccountsSql() + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Pass_Date"},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"Acnt_No", "Account No.", K::Text, "", 12},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"Pass_Date", "Deposit Date", K::Date, "", 11},
        {"MIS_Amt", "Amount", K::Money, "", 14},
    };
    // In the order they were passed.
    d.query.defaultOrder = "Pass_Date, MIS_IdNo";
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    d.computed["Brnc_Sno"] = [](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(rs.value("Brnc_Sno")))));
    };
    d.filters = ui::periodFilters(passSpan(gdbPos));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = ui::periodCriteria("Pass_Date", "Agnt_Sno");
    return d;
}

frmVMISComm::frmVMISComm(QWidget* parent)
    : ui::PeriodSumsWindow(
          misCommissionViewDesc(),
          [](const data::Period&, const ui::BrowseCriteria& c) {
              const data::PeriodCommission sums = commissionOf(gdbPos, c.where, c.params);
              return ui::PeriodSums{sums.rows, sums.amount, sums.commission};
          },
          parent)
{
    setObjectName("frmVMISComm");
    grid()->setObjectName("ssdbgMISCommission");
    cmdClose()->setObjectName("cmdClose");
    // Opens financial-year-wise, the first button of its panel.
    setChoice(ui::PeriodFilter::Kind, 3);
}

frmVMISComm* showMisCommissionView()
{
    auto* view = new frmVMISComm;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::mis
