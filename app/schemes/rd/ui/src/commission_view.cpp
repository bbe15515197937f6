#include <rd/commission_view.h>

#include <rd/deposit_incentive.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdCommissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "RD Commission";
    d.database = &gdbPos;
    d.keyColumn = "Tran_Idno";
    // The deposits the commission is worked on, with a place for the line number.
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + commissionDepositsSql() + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Tran_Date"},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"Acnt_No", "Account No.", K::Text, "", 12},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"Tran_Date", "Deposit Date", K::Date, "", 11},
        {"Tran_Amt", "Amount", K::Money, "", 14},
    };
    // By date, then in the order they were taken.
    d.query.defaultOrder = "Tran_Date, Tran_Idno";
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    // Each branch named once a page, as the commission lists name it.
    d.lookedUp["Brnc_Sno"] = [](const dao::Variant& branch) {
        return dao::Variant(data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(branch))));
    };
    d.filters = ui::periodFilters(depositSpan(gdbPos));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = ui::periodCriteria("Tran_Date", "Agnt_Sno");
    return d;
}

frmViewRDCommission::frmViewRDCommission(QWidget* parent)
    : ui::PeriodSumsWindow(
          rdCommissionViewDesc(),
          [](const data::Period&, const ui::BrowseCriteria& c) {
              const data::PeriodCommission sums = commissionOf(gdbPos, c.where, c.params);
              return ui::PeriodSums{sums.rows, sums.amount, sums.commission};
          },
          parent)
{
    ui::dressBrowse(
        this, {.window = "frmViewRDCommission", .grid = "ssdbgRDCommission", .closeText = "      &Close"});
}

frmViewRDCommission* showRDCommissionView()
{
    auto* view = new frmViewRDCommission;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::rd
