#pragma once
// The window every SCSS account operation (pass, extension, interest
// withdrawal, closing, branch transfer) is done in: the kit's account window
// over SCSS_MAIN, its subscribers the agency's clients by Indv_Sno, the
// agent's own accounts alone in group mode. Each operation gives its own
// columns, filters and posting.

#include <ui/accountwindow.h>

namespace kd::schemes::scss {

// `d` over the agency's SCSS accounts (SCSS_MAIN as a., INDIVIDUAL as c.).
ui::AccountWindowDesc scssAccountWindow(ui::AccountWindowDesc d);

class SCSSAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    SCSSAccountWindow(ui::AccountWindowDesc d, QWidget* parent);
};

}  // namespace kd::schemes::scss
