#include <td/account_window.h>

#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <widgets/messages.h>

#include <exception>
#include <utility>

namespace kd::schemes::td {

ui::AccountWindowDesc tdAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "FD_Main", "FD_IdNo", "Indv_Sno");
}

TDAccountWindow::TDAccountWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::SchemeAccountWindow(tdAccountWindow(std::move(d)), parent)
{
}

QString TDAccountWindow::periodText() const
{
    return QString::fromStdString(data::rules::GetFDPeriodName(static_cast<std::uint8_t>(accountLong("FD_Code"))));
}

}  // namespace kd::schemes::td
