#include <dailyrd/services.h>

#include <dailyrd/account_form.h>
#include <dailyrd/balance_edit_form.h>
#include <masters/account_parts.h>
#include <dailyrd/views.h>
#include <dailyrd/rpt_withdrawal.h>
#include <ui/rptparams.h>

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
}

}  // namespace kd::dailyrd
