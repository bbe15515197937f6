#pragma once
// The window every savings-account operation (transactions, branch
// transfer, maturity withdrawal) is done in: the kit's account window over
// SB_Main, its subscribers the agency's clients by Indv_Sno, the agent's own
// accounts alone in group mode. Each operation gives its own columns,
// filters and posting.

#include <ui/accountwindow.h>

namespace kd::schemes::sb {

// `d` over the agency's SB accounts (SB_Main as a., INDIVIDUAL as c.).
ui::AccountWindowDesc sbAccountWindow(ui::AccountWindowDesc d);

class SBAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    SBAccountWindow(ui::AccountWindowDesc d, QWidget* parent);
};

}  // namespace kd::schemes::sb
