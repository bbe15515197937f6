#pragma once
// The window every MIS account operation (pass, interest withdrawal,
// closing, branch transfer) is done in: the kit's account window over
// MIS_Main, its subscribers the agency's clients by Indv_Sno, the agent's own
// accounts alone in group mode. Each operation gives its own columns,
// filters and posting.

#include <ui/accountwindow.h>

namespace kd::schemes::mis {

// `d` over the agency's MIS accounts (MIS_Main as a., INDIVIDUAL as c.).
ui::AccountWindowDesc misAccountWindow(ui::AccountWindowDesc d);

class MISAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    MISAccountWindow(ui::AccountWindowDesc d, QWidget* parent);
};

}  // namespace kd::schemes::mis
