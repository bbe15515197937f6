#include <td/account_window.h>

#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <widgets/messages.h>

#include <exception>
#include <utility>

namespace kd::schemes::td {

QString tdListDate(const dao::Variant& v)
{
    const dao::Date d = data::dateOf(v);
    return d.isZero() ? QString() : QString::fromStdString(d.toDmy());
}

ui::AccountWindowDesc tdAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "FD_Main", "FD_IdNo", "Indv_Sno");
}

TDAccountWindow::TDAccountWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::AccountWindow(tdAccountWindow(std::move(d)), parent)
{
}

long TDAccountWindow::accountLong(const std::string& column) const
{
    return data::longOf(accountValue(column));
}

dao::Date TDAccountWindow::accountDate(const std::string& column) const
{
    return data::dateOf(accountValue(column));
}

QString TDAccountWindow::accountTypeText() const
{
    return QString::fromStdString(
        data::modComnNscL::GetHelpDesc(18, static_cast<std::int16_t>(accountLong("Acnt_Type")), false));
}

QString TDAccountWindow::periodText() const
{
    return QString::fromStdString(data::rules::GetFDPeriodName(static_cast<std::uint8_t>(accountLong("FD_Code"))));
}

QString TDAccountWindow::branchText(long branch)
{
    return QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(branch)));
}

bool TDAccountWindow::readTold(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The account could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
        return false;
    }
}

}  // namespace kd::schemes::td
