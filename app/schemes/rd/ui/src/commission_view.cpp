/*
 * Describes the list of RD deposits that commission is worked on and opens it as a child window of
 * the shell, with commissionOf supplying the sums.
 */
#include <rd/commission_view.h>

#include <rd/deposit_incentive.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/commission_rows.h>

namespace kd::schemes::rd {

// The three column names must match those commissionDepositsSql returns; the span of dates is read
// from the database each time a description is made.
ui::BrowseDesc rdCommissionViewDesc()
{
    // The deposits the commission is worked on, by date, then in the order they were taken.
    return ui::commissionRowsDesc({.caption = "RD Commission",
                                   .rowsSql = commissionDepositsSql(),
                                   .keyColumn = "Tran_Idno",
                                   .dateColumn = "Tran_Date",
                                   .amountColumn = "Tran_Amt",
                                   .span = depositSpan(gdbPos)});
}

frmViewRDCommission::frmViewRDCommission(QWidget* parent)
    : ui::PeriodSumsWindow(rdCommissionViewDesc(), ui::commissionSums(&commissionOf), parent)
{
    ui::dressBrowse(
        this, {.window = "frmViewRDCommission", .grid = "ssdbgRDCommission", .closeText = "      &Close"});
}

frmViewRDCommission* showRDCommissionView()
{
    // Created without a parent, then handed to the shell before the caller gets the pointer.
    auto* view = new frmViewRDCommission;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::rd
