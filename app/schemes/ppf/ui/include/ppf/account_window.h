#pragma once
// The window every PPF account operation (pass, branch transfer) is done in:
// the kit's account window over PPF_Main, its subscribers the agency's
// clients by Indv_Idno, the agent's own accounts alone in group mode.

#include <ui/accountwindow.h>

namespace kd::schemes::ppf {

// `d` over the PPF accounts, listing the six columns the PPF windows share:
// the id (hidden when `idHidden`), the holder's name, the account number,
// the start (the opening date until the account is passed), the maturity
// and the branch's name; by posting name, then account number.
ui::AccountWindowDesc ppfAccountWindow(ui::AccountWindowDesc d, bool idHidden);

// A PPF operation's window: the account window of ppfAccountWindow(d,
// idHidden), ProcessOver when it closes.
class PPFAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    PPFAccountWindow(ui::AccountWindowDesc d, bool idHidden, QWidget* parent);
};

}  // namespace kd::schemes::ppf
