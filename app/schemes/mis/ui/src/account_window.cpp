/*
 * Passes every MIS account window's description through agencyAccounts with the MIS table and key
 * columns before the base window sees it.
 */
#include <mis/account_window.h>

#include <utility>

namespace kd::schemes::mis {

ui::AccountWindowDesc misAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "MIS_Main", "MIS_IdNo", "Indv_Sno");
}

MISAccountWindow::MISAccountWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::SchemeAccountWindow(misAccountWindow(std::move(d)), parent)
{
}

}  // namespace kd::schemes::mis
