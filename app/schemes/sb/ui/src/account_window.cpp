/*
 * Completes an operation's window description with SB_Main, its key SB_IdNo and holder Indv_Sno,
 * before the kit's window is built.
 */
#include <sb/account_window.h>

#include <utility>

namespace kd::schemes::sb {

ui::AccountWindowDesc sbAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "SB_Main", "SB_IdNo", "Indv_Sno");
}

SBAccountWindow::SBAccountWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::SchemeAccountWindow(sbAccountWindow(std::move(d)), parent)
{
}

}  // namespace kd::schemes::sb
