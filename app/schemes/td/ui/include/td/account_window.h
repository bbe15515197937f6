#pragma once
// The window every TD account operation (pass, interest withdrawal,
// withdrawal, branch transfer) is done in: the kit's account window over
// FD_Main, its subscribers the agency's clients by Indv_Sno, the agent's own
// accounts alone in group mode. Each operation gives its own columns,
// filters and posting.

#include <ui/accountwindow.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::td {

// `d` over the agency's TD accounts (FD_Main as a., INDIVIDUAL as c.).
ui::AccountWindowDesc tdAccountWindow(ui::AccountWindowDesc d);

class TDAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    TDAccountWindow(ui::AccountWindowDesc d, QWidget* parent);

protected:
    // "One Year" ... "Five Year" of the account shown.
    QString periodText() const;
};

}  // namespace kd::schemes::td
