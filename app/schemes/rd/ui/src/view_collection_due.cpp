#include <rd/views.h>

#include <rd/holder_lists.h>
#include <rd/services.h>

#include <kd/data/databases.h>
#include <ui/browse_look.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdCollectionDueViewDesc()
{
    using K = dao::ColumnKind;
    // The collection window's own list: deposits not dishonoured with a due
    // left, in group mode the agency's alone. Its dates are left open here;
    // the panel's Deposit Date bounds them.
    RDCollectionDueFilter all;
    all.agency = currentRDAgencyRules();
    const RDListQuery q = RDCollectionDueListQuery(all, RDListGrouping::None, false, false);

    ui::BrowseDesc d;
    d.caption = "RD Collection Due View";
    d.database = &gdbPos;
    d.query.sql = q.rows.sql;
    d.where = q.where;
    d.params = q.params;
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "A/c Holder", .kind = K::Text, .width = 28},
        {.name = "Acnt_No", .caption = "A/c No", .kind = K::Text, .width = 10},
        {.name = "Card_No", .caption = "Card No", .kind = K::Text, .width = 9},
        {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "Tran_Date", .caption = "Deposit Date", .kind = K::Date, .width = 11},
        {.name = "NetDeposit", .caption = "Net Deposit", .kind = K::Money, .width = 12, .total = true},
        {.name = "Due_Collection", .caption = "Collection Due", .kind = K::Money, .width = 12, .total = true},
    };
    d.query.defaultOrder = "Tran_Date, Acnt_No";
    d.keyColumn = "DueTranId";

    ui::BrowseFilter deposited = ui::BrowseFilter::dateRange("Deposit Date", "Tran_Date", "DueViewFrom", "DueViewUpto");
    deposited.openEnded = true;
    deposited.panelRow = 3;  // under the panel's three rows
    d.filters.push_back(deposited);
    addRdViewFilterPanel(d, {.shortAccountLabel = true, .accountFirst = true});
    d.sortButtons = ui::BrowseDesc::SortButtons::Marked;
    return d;
}

ui::BrowseWindow* newRDCollectionDueView(QWidget* parent)
{
    auto* w = new ui::BrowseWindow(rdCollectionDueViewDesc(), parent);
    // A look at what is still to be collected: the list follows the panel.
    ui::dressBrowse(w, {.window = "frmViewRDCollectionDue",
                        .grid = "SSDBGAcInfo",
                        .zoomShown = false,
                        .refreshShown = false});
    w->filterControl(0, 0)->setObjectName("mhdFrom");
    w->filterControl(0, 1)->setObjectName("mhdUpto");
    return w;
}

}  // namespace kd::schemes::rd
