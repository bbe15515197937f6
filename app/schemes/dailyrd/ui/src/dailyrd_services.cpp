#include <dailyrd/services.h>

#include <dailyrd/account_form.h>
#include <dailyrd/balance_edit_form.h>
#include <masters/account_parts.h>
#include <dailyrd/views.h>
#include <dailyrd/rpt_withdrawal.h>
#include <dailyrd/rpt_summary.h>
#include <dailyrd/rpt_deposit.h>
#include <dailyrd/rpt_ledger.h>
#include <ui/rptparams.h>
#include <dailyrd/transaction_forms.h>
#include <dailyrd/regular_deposit_form.h>

#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::dailyrd {

namespace {

std::vector<std::string>& dailyrdNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void dailyrdRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : dailyrdNames())
        if (n == name) return;
    dailyrdNames().push_back(name);
}

}  // namespace

// An ad-hoc deposit or withdrawal window: the list from the menu, or
// Menu(account, transaction) on a stored row from the account's ledger.
template <class Window>
void openDlyRDTranWindow(const shell::FormCall& c)
{
    auto* w = new Window;
    shell::addChild(w);
    if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
        w->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
}

const std::vector<std::string>& dailyRDFormNames() { return dailyrdNames(); }

void registerForms()
{
    // Each window adds its line here.
    dailyrdRegister("frmDlyRDNewAccount", DlyRDAccountLauncher());
    // The accounts summary view refills its list when this one closes.
    dailyrdRegister(kDlyRDBalanceEditForm, masters::OpenBalanceEditWindow<frmDlyRDEditBal>);
    dailyrdRegister("frmVDlyRDAcnt", [](const shell::FormCall&) { shell::addChild(newDlyRDAccountView()); });
    dailyrdRegister("frmVDlyRDLedger", [](const shell::FormCall&) { shell::addChild(newDlyRDLedgerView()); });
    dailyrdRegister("frmVDlyRDAcntLdgr", [](const shell::FormCall& c) {
        if (c.args.empty()) return;
        shell::addChild(newDlyRDAcntLedgerView(static_cast<std::int32_t>(c.args.front().toLong())));
    });
    dailyrdRegister("frmPrDlyRDWdrl", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDWdrlForm(), printDlyRDWdrl, shell::mainWindowWidget());
    });
    dailyrdRegister("frmPrDlyRDAcntSmry", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDAcntSmryForm(), printDlyRDAcntSmry, shell::mainWindowWidget());
    });
    dailyrdRegister("frmPrDlyRDTran", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDDepoForm(), printDlyRDDepo, shell::mainWindowWidget());
    });
    dailyrdRegister("frmPrDlyRDLdgr", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDLdgrForm(), printDlyRDLdgr, shell::mainWindowWidget());
    });
    dailyrdRegister(kDlyRDExtraDepoForm, openDlyRDTranWindow<frmDlyRDExtraDepo>);
    dailyrdRegister(kDlyRDWdrlForm, openDlyRDTranWindow<frmDlyRDWdrl>);
    dailyrdRegister(kDlyRDDepositForm, [](const shell::FormCall&) { shell::addChild(new frmDlyRDDeposit); });
}

}  // namespace kd::dailyrd
