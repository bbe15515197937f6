#include <scss/account_window.h>

#include <utility>

namespace kd::schemes::scss {

ui::AccountWindowDesc scssAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "SCSS_MAIN", "SCSS_IdNo", "Indv_Sno");
}

SCSSAccountWindow::SCSSAccountWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::SchemeAccountWindow(scssAccountWindow(std::move(d)), parent)
{
}

}  // namespace kd::schemes::scss
