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

// Where a scheme's view reads the Menu's choice its own way; the defaults
// are every scheme's.
struct AccountViewRules {
    // The branch view (MenuBranch): like any other (the dates when chosen),
    // or by its branch (0 or less: all), its account number (blank: all) and
    // each opening date that is a date.
    enum class BranchView { LikeAny, ByBranch } branchView = BranchView::LikeAny;
    // A chosen period with a date that is no date: bound as it is (nothing
    // is listed), or no period at all.
    enum class BadPeriod { Bound, Dropped } badPeriod = BadPeriod::Bound;
};

// `d`'s query, database and fixed conditions: `list`'s accounts and columns
// (with the holder's Indv_Sno, Fmly_Sno and Indv_Name beside them, to filter
// and sort by), narrowed to what `s` chose. The opening dates are those of
// `openColumn`, both days counted whole.
void accountViewRows(ui::BrowseDesc& d, ui::AccountWindowDesc list, const AccountViewChoice& s,
                     const std::string& openColumn = "Open_Date");
// The same conditions alone, added to any `d` has, for a query of `list`'s
// accounts that has Indv_Sno and Fmly_Sno among its columns (and Brnc_Sno
// and Acnt_No for a branch view by its branch).
void narrowAccountView(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const AccountViewChoice& s,
                       const std::string& openColumn, AccountViewRules rules = {});

// The views' Menu as the form table passes it (the menu's All, the date
// dialog): chosen, client, dated, from, upto, view type; read leniently.
AccountViewChoice menuChoice(const std::vector<dao::Variant>& args);

// The views' Ascending / Descending / Zoom / Close buttons named and
// captioned as drawn (the sort buttons when the view has them).
void nameViewButtons(ui::BrowseWindow& w);

// Where a scheme's account view window is drawn its own way; the defaults
// are every scheme's.
struct AccountViewLook {
    const char* gridName = "SSDBGAcView";
    // Drawn: Ascending / Descending / Zoom / Close named and captioned as
    // nameViewButtons does; Kept: the browse window's own names and captions.
    enum class Buttons { Drawn, Kept } buttons = Buttons::Drawn;
    // Hidden: nothing to read again from; Shown: the view's own filters are
    // taken by it.
    enum class Refresh { Hidden, Shown } refresh = Refresh::Hidden;
    // Described: Zoom as the description says; Own: the window's zoomed().
    enum class Zoom { Described, Own } zoom = Zoom::Described;
};

// The account view's window: the grid SSDBGAcView, Ascending / Descending /
// Zoom / Close; no Refresh (by default) and no totals line.
class AccountViewWindow : public ui::BrowseWindow {
    Q_OBJECT
public:
    AccountViewWindow(ui::BrowseDesc d, const char* objectName, QWidget* parent = nullptr, AccountViewLook look = {});

protected:
    // Zoom on the row of `key`, for a window drawn with its own Zoom.
    virtual void zoomed(const dao::Variant& key) { (void)key; }
};

}  // namespace kd::masters
