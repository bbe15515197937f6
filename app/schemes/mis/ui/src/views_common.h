#pragma once
// What the MIS views share: the accounts with their holders as they list
// them, the amounts' format, and their windows' names and buttons.

#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace kd::schemes::mis {

inline constexpr const char* kMisViewMoney = "##,##,##,##0.00";

// Subscriber (Indv_NmPst), A/c No, Start Date (Open_Date), Denomination and
// Status (its name worked out), in that order.
std::vector<ui::AccountColumn> misViewAccountColumns();

// `d` over the agency's MIS accounts of `list` (its columns and condition):
// the query (the account's client as Indv_Sno), the status names, the key
// MIS_IdNo, and the agent's own
// accounts alone in group mode.
void misViewOverAccounts(ui::BrowseDesc& d, ui::AccountWindowDesc list);

// The window of a view: its object and grid names, Zoom and Close captioned
// as `zoomText` and `closeText`; no Refresh (the views read themselves) and
// no totals (nothing in them adds up).
ui::BrowseWindow* misViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& zoomText,
                                const QString& closeText, QWidget* parent);

}  // namespace kd::schemes::mis
