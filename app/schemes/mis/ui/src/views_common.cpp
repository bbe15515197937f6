#include "views_common.h"

#include <mis/account_window.h>

#include <kd/data/databases.h>

#include <QPushButton>

#include <memory>

#include <utility>

namespace kd::schemes::mis {

std::vector<ui::AccountColumn> misViewAccountColumns()
{
    using K = dao::ColumnKind;
    return {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11}},
        {"a.MIS_Amt", {"MIS_Amt", "Denomination", K::Money, kMisViewMoney, 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 11}},
    };
}

void misViewOverAccounts(ui::BrowseDesc& d, ui::AccountWindowDesc list)
{
    list = misAccountWindow(std::move(list));
    list.filterColumns.emplace_back("MIS_IdNo", "a.MIS_IdNo");
    list.filterColumns.emplace_back("Indv_Sno", "a.Indv_Sno");
    d.database = &gdbPos;
    d.query = ui::accountListQuery(list);
    d.keyColumn = "MIS_IdNo";
    d.computed["Status"] = ui::statusNameOf("Status");
    ui::agentAccountsOnly(d, list);
}

ui::BrowseWindow* misViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& zoomText,
                                const QString& closeText, QWidget* parent)
{
    d.totalsLine = false;
    if (d.detail) {
        auto detail = std::make_shared<ui::BrowseDesc>(*d.detail);
        detail->totalsLine = false;
        d.detail = std::move(detail);
    }
    auto* w = new ui::BrowseWindow(std::move(d), parent);
    w->setObjectName(name);
    w->grid()->setObjectName(grid);
    w->cmdZoom()->setObjectName("cmdZoom");
    w->cmdZoom()->setText(zoomText);
    w->cmdClose()->setObjectName("cmdClose");
    w->cmdClose()->setText(closeText);
    w->cmdRefresh()->hide();
    return w;
}

}  // namespace kd::schemes::mis
