/*
 * Turns the current account's stored term code into the period name windows show.
 */
#include <td/account_window.h>

#include <td/td_rules.h>

#include <cstdint>

namespace kd::schemes::td {

QString TDAccountWindow::periodText() const
{
    return QString::fromStdString(GetFDPeriodName(static_cast<std::uint8_t>(accountLong("FD_Code"))));
}

}  // namespace kd::schemes::td
