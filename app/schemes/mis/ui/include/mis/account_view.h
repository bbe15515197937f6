#pragma once
// The MIS account view "MIS Account View": the agency's MIS accounts, one
// line each (holder, account number, start date, deposit, status), for
// every holder, one individual or the members of one family, within a range
// of start dates. Ascending / Descending sort by the column marked; Zoom
// opens the account form on the line's account (by name, through the form
// table), the view waiting disabled until that form is done and then
// listing again, keeping its sort.

#include <masters/account_view.h>

#include <cstdint>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::mis {

// The form Zoom opens by its Menu(MIS_IdNo).
inline constexpr const char* kMisAccountForm = "frmMISAccount";

ui::BrowseDesc misAccountViewDesc(const masters::AccountViewChoice& s);

class frmVMISAcnt : public masters::AccountViewWindow {
    Q_OBJECT
public:
    explicit frmVMISAcnt(const masters::AccountViewChoice& s, QWidget* parent = nullptr);

    // The view on `s`, shown as a window of the main window.
    static frmVMISAcnt* open(const masters::AccountViewChoice& s);
};

// The form table's launcher: Menu(individual flag, individual or family, date
// flag, from, upto, view type), as the menu's All and the date dialog call it.
void openMisAccountView(const shell::FormCall& c);

}  // namespace kd::schemes::mis
