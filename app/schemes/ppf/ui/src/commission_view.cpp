#include <ppf/commission_view.h>

#include <ppf/commission.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::ppf {

ui::BrowseDesc ppfCommissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "PPF Commission View";
    d.database = &gdbPos;
    d.keyColumn = "Tran_Idno";
    // The deposits commission is paid on, numbered as listed.
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + commissionDepositsSql() + ") AS p";
    // The buttons sort by the plain name, the number's value and the branch
    // serial rather than by what the cells show.
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28, "Indv_Name"},
        {"Acnt_No", "Account No.", K::Text, "", 12, "Val(Acnt_No)"},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20, "Brnc_Sno"},
        {"Tran_Date", "Deposit Date", K::Date, "", 11},
        {"Tran_Amt", "Amount", K::Money, "", 14, "Tran_Amt"},
    };
    d.query.defaultOrder = "Tran_Date, Tran_Idno";
    d.lineNumberColumn = "SNo";
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.unsortable = {"SNo"};
    d.lookedUp["Brnc_Sno"] = [](const dao::Variant& branch) {
        return dao::Variant(data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(branch))));
    };
    d.filters = ui::periodFilters(depositSpan(gdbPos));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = ui::periodCriteria("Tran_Date", "Agnt_Sno");
    // Deposits, not accounts: one account's three deposits count three times.
    d.countText = [](long rows) { return QString::number(rows) + " PPF A/cs."; };
    d.countName = "lblTotalPPFAcs";
    return d;
}

frmViewPPFCommission::frmViewPPFCommission(QWidget* parent)
    : ui::PeriodSumsWindow(
          ppfCommissionViewDesc(),
          [](const data::Period&, const ui::BrowseCriteria& c) {
              const data::PeriodCommission sums = commissionOf(gdbPos, c.where, c.params);
              return ui::PeriodSums{sums.rows, sums.amount, sums.commission};
          },
          parent)
{
    ui::dressBrowse(this, {.window = "frmViewPPFCommission", .grid = "ssdbgPPFCommission"});
    // Opens month-wise, as the first button of the panel.
    setChoice(ui::PeriodFilter::Kind, 1);
}

frmViewPPFCommission* showPPFCommissionView()
{
    auto* view = new frmViewPPFCommission;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::ppf
