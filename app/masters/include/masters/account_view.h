#pragma once
// What every scheme's account view (Views > scheme > Account) does alike:
// the accounts of the Menu's choice (one subscriber, the members of one
// family, a range of opening dates, or all), the open agency's alone in
// group mode; the status shown by its name; Zoom into the scheme's account
// form by name, the view waiting disabled until that form is done; and the
// window's grid and buttons. A scheme gives its table, columns and form.

#include <masters/view_zoom.h>
#include <ui/browseview.h>

#ifndef Q_MOC_RUN
#include <masters/view_launchers.h>
#endif

#include <functional>
#include <string>
#include <vector>

namespace kd::ui {
struct AccountWindowDesc;
}

namespace kd::masters {

// `d`'s query, database and fixed conditions: `list`'s accounts and columns
// (with the holder's Indv_Sno, Fmly_Sno and Indv_Name beside them, to filter
// and sort by), narrowed to what `s` chose. The opening dates are those of
// `openColumn`, both days counted whole.
void accountViewRows(ui::BrowseDesc& d, ui::AccountWindowDesc list, const AccountViewChoice& s,
                     const std::string& openColumn = "Open_Date");
// The same conditions alone, added to any `d` has, for a query of `list`'s
// accounts that has Indv_Sno and Fmly_Sno among its columns.
void narrowAccountView(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const AccountViewChoice& s,
                       const std::string& openColumn);

// The views' Menu as the form table passes it (the menu's All, the date
// dialog): chosen, client, dated, from, upto, view type; read leniently.
AccountViewChoice menuChoice(const std::vector<dao::Variant>& args);

// The views' Ascending / Descending / Zoom / Close buttons named and
// captioned as drawn (the sort buttons when the view has them).
void nameViewButtons(ui::BrowseWindow& w);

// The account view's window: the grid SSDBGAcView, Ascending / Descending /
// Zoom / Close; no Refresh (nothing to read again from) and no totals line.
class AccountViewWindow : public ui::BrowseWindow {
    Q_OBJECT
public:
    AccountViewWindow(ui::BrowseDesc d, const char* objectName, QWidget* parent = nullptr);
};

}  // namespace kd::masters
