#include <rd/rate_view.h>

#include <kd/data/databases.h>
#include <ui/browse_look.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdRateViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "RD Interest/Commission Rate View";
    d.database = &gdbRates;
    // The rates file's own table, read as it is kept: no account list serves it.
    d.query.sql = "SELECT Date_wef, RD_INTRATES, RD_CommRates, RD_AmountDeposit, RD_AmountPayable, RD_NoOfYears "
                  "FROM RDIntRates";
    d.query.columns = {
        {.name = "Date_wef", .caption = "Date w.e.f.", .kind = K::Date, .width = 11},
        {.name = "RD_INTRATES", .caption = "Interest Rate", .kind = K::Real, .width = 12},
        {.name = "RD_CommRates", .caption = "Commission Rate", .kind = K::Real, .width = 14},
        {.name = "RD_AmountDeposit", .caption = "Amount Deposit", .kind = K::Money, .width = 14},
        {.name = "RD_AmountPayable", .caption = "Amount Payable", .kind = K::Money, .width = 14},
        {.name = "RD_NoOfYears", .caption = "No of Years", .kind = K::Real, .width = 10},
    };
    // The periods in the order they came into force.
    d.query.defaultOrder = "Date_wef";
    d.keyColumn = "Date_wef";
    return d;
}

ui::BrowseWindow* newRDRateView(QWidget* parent)
{
    auto* w = new ui::BrowseWindow(rdRateViewDesc(), parent);
    // The rates are kept in the rate lists; this view is a look, filled
    // once, where nothing adds up.
    ui::dressBrowse(w, {.window = "frmViewRDInterest",
                        .grid = "SSDBGIntView",
                        .closeName = "CmdClose",
                        .zoomShown = false,
                        .refreshShown = false,
                        .totalsShown = false});
    w->setMinimumSize(760, 420);  // the six columns in full
    return w;
}

}  // namespace kd::schemes::rd
