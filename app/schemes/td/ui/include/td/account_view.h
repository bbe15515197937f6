#pragma once
// The TD account view: the agency's TD accounts, one line each, for every
// holder, one individual or the members of one family, within a range of
// start dates, in account-number order or sorted by the column marked.
// Zoom opens the account form on the line's account (by name, through the
// form table); the view waits, disabled, until that form closes and then
// lists again, keeping its sort.

#include <masters/account_view.h>

#include <cstdint>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::td {

// The form Zoom opens by its Menu(FD_IdNo).
inline constexpr const char* kFdAccountForm = "frmFDAccount";

ui::BrowseDesc fdAccountViewDesc(const masters::AccountViewChoice& s);

class frmViewFDAccount : public masters::AccountViewWindow {
    Q_OBJECT
public:
    explicit frmViewFDAccount(const masters::AccountViewChoice& s, QWidget* parent = nullptr);

    // The Views menu's opening: a subscriber (indvSele; indv the individual
    // for view type 3, the family for view type 0), the start dates when
    // dateSele; shown as a window of the main window.
    static frmViewFDAccount* Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                  const dao::Variant& eDate, std::uint8_t viewType);
    // The view on `s`, shown as a window of the main window.
    static frmViewFDAccount* open(const masters::AccountViewChoice& s);
};

// The form table's launcher: Menu with those six arguments.
void openAccountViewCall(const shell::FormCall& c);

}  // namespace kd::schemes::td
