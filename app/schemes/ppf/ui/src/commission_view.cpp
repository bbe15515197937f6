#include <ppf/commission_view.h>

#include <ppf/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/commission_rows.h>

namespace kd::schemes::ppf {

ui::BrowseDesc ppfCommissionViewDesc()
{
    // The deposits commission is paid on, numbered as listed.
    ui::BrowseDesc d = ui::commissionRowsDesc({.caption = "PPF Commission View",
                                               .rowsSql = commissionDepositsSql(),
                                               .keyColumn = "Tran_Idno",
                                               .dateColumn = "Tran_Date",
                                               .amountColumn = "Tran_Amt",
                                               .span = depositSpan(gdbPos)});
    // The buttons sort by the plain name, the number's value and the branch
    // serial rather than by what the cells show.
    auto& c = d.query.columns;
    c[0].sortKey.clear();
    c[1].sortKey = "Indv_Name";
    c[2].sortKey = "Val(Acnt_No)";
    c[3].sortKey = "Brnc_Sno";
    c[5].sortKey = "Tran_Amt";
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.unsortable = {"SNo"};
    // Deposits, not accounts: one account's three deposits count three times.
    d.countText = [](long rows) { return QString::number(rows) + " PPF A/cs."; };
    d.countName = "lblTotalPPFAcs";
    return d;
}

frmViewPPFCommission::frmViewPPFCommission(QWidget* parent)
    : ui::PeriodSumsWindow(ppfCommissionViewDesc(), ui::commissionSums(&commissionOf), parent)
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
