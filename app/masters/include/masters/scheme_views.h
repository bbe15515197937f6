#pragma once
// The Views menu's lists every deposit scheme has alike, over the scheme's
// own tables: the accounts by holder (the account view), the transferred
// accounts with each move, the accounts with their interest payments, and
// the closed accounts. Each lists the open agency's accounts alone in group
// mode, shows the status by its name and amounts as ##,##,##,##0.00, and
// zooms into the scheme's entry form by name (view_zoom.h), reading its list
// again once the form is over. A scheme names its tables and forms.

#include <masters/account_view.h>
#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kd::masters {

inline constexpr const char* kViewMoney = "##,##,##,##0.00";

// One scheme as its views read it.
struct SchemeViewTables {
    // The scheme's accounts: ui::agencyAccounts over its table (its id
    // column the views' key).
    ui::AccountWindowDesc accounts;
    std::string amountColumn;  // the deposit (MIS_Amt); "" for a scheme without one
    std::uint8_t schemeCode = 0;  // Branch_Tran's Scheme
    std::string tranTable;        // the interest payments (MIS_Tran), keyed by Tran_Idno
    std::string tranAccountColumn;  // their account's id (MIS_Idno)
    std::string paramPrefix;        // the views' parameter names start so
    std::string startColumn = "Pass_Date";  // the transfer view's Start Date
};

// Subscriber (Indv_NmPst), A/c No, Start Date (Open_Date), Denomination and
// Status (its name worked out), in that order.
std::vector<ui::AccountColumn> viewAccountColumns(const SchemeViewTables& t);

// `d` over the scheme's accounts of these columns meeting `condition` (over
// a. and c.; "" for all): the query (the account's client as Indv_Sno), the
// status names, the key, and the agent's own accounts alone in group mode.
void viewOverAccounts(ui::BrowseDesc& d, const SchemeViewTables& t, std::vector<ui::AccountColumn> columns,
                      std::string condition = {});

// The account view: every account of the Menu's choice (accountViewRows),
// in the order entered until a column is marked and sorted by (the holder
// by name, the account number by its value, the status by its code); the
// count as `countText` gives it; Zoom into `form` by Menu(id).
ui::BrowseDesc accountViewDesc(const SchemeViewTables& t, const AccountViewChoice& s, const std::string& caption,
                               std::function<QString(long rows)> countText, const std::string& form);

// The closed accounts (Matured, Prematured, Expired) with the day closed
// (AcMat_Date) and the amount paid (AcMat_Amt); Zoom into `form` by Menu(id).
ui::BrowseDesc maturityViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form);

// The transferred accounts, one row per move recorded in Branch_Tran (old
// branch, new branch, the day), narrowed by family or subscriber (a
// subscriber chosen replaces the family; the picker shows the bare name).
// Zoom into `form` by Menu(id) unless the scheme sets its own zoom after.
ui::BrowseDesc transferViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form);

// Every account, narrowed by family and subscriber within it; opening one
// lists its payments (each to the whole rupee, a half to the even rupee, in
// the order made), whose Zoom goes into `form` by Menu(Tran_Idno, account
// id) and comes back to the accounts, read again.
ui::BrowseDesc interestViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form);

// The window of a view: its object and grid names, Zoom and Close captioned
// as `zoomText` and `closeText` (Close named `closeName` when given); no
// Refresh (the views read themselves) and no totals (nothing in them adds up).
ui::BrowseWindow* viewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& zoomText,
                             const QString& closeText, QWidget* parent, const char* closeName = nullptr);

}  // namespace kd::masters
