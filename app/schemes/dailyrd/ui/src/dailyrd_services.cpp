/*
 * Maps the form names of the daily collection scheme to the code that opens each window.
 * registerForms() fills one shared table, and dailyRDFormNames() reads the names back from it. The
 * openers take three paths: views and entry windows become child windows of the shell, reports go
 * through a parameter dialog with a print function, and the rest use launchers supplied elsewhere.
 */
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

#include <kit/forms.h>
#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::dailyrd {

namespace {

kit::FormGroup& dailyrdForms()
{
    // Built on first use and then kept, so registration and the name list work on one table
    // whatever order the program's statics start in.
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

// An ad-hoc deposit or withdrawal window: the list from the menu, or
// Menu(account, transaction) on a stored row from the account's ledger.
template <class Window>
void openDlyRDTranWindow(const shell::FormCall& c)
{
    auto* w = new Window;
    shell::addChild(w);
    // Both arguments must be there and not null, account first and transaction second: (12, 345)
    // calls Menu(12, 345). With anything less the window stays as it was opened.
    if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
        w->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
}

const std::vector<std::string>& dailyRDFormNames() { return dailyrdForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    dailyrdForms().add("frmDlyRDNewAccount", DlyRDAccountLauncher());
    // The accounts summary view refills its list when this one closes.
    dailyrdForms().add(kDlyRDBalanceEditForm, masters::OpenBalanceEditWindow<frmDlyRDEditBal>);
    dailyrdForms().add("frmVDlyRDAcnt", [](const shell::FormCall&) { shell::addChild(newDlyRDAccountView()); });
    dailyrdForms().add("frmVDlyRDLedger", [](const shell::FormCall&) { shell::addChild(newDlyRDLedgerView()); });
    dailyrdForms().add("frmVDlyRDAcntLdgr", [](const shell::FormCall& c) {
        // This ledger is for one account, so a call without arguments opens nothing; front() must
        // not be reached on an empty list.
        if (c.args.empty()) return;
        shell::addChild(newDlyRDAcntLedgerView(static_cast<std::int32_t>(c.args.front().toLong())));
    });
    dailyrdForms().add("frmPrDlyRDWdrl", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDWdrlForm(), printDlyRDWdrl, shell::mainWindowWidget());
    });
    dailyrdForms().add("frmPrDlyRDAcntSmry", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDAcntSmryForm(), printDlyRDAcntSmry, shell::mainWindowWidget());
    });
    dailyrdForms().add("frmPrDlyRDTran", [](const shell::FormCall&) {
        // The parameter form is described anew at each opening, so the dates dlyRDDepoForm() takes
        // from today stay current in a program left running overnight.
        ui::OpenRptParams(dlyRDDepoForm(), printDlyRDDepo, shell::mainWindowWidget());
    });
    dailyrdForms().add("frmPrDlyRDLdgr", [](const shell::FormCall&) {
        ui::OpenRptParams(dlyRDLdgrForm(), printDlyRDLdgr, shell::mainWindowWidget());
    });
    dailyrdForms().add(kDlyRDExtraDepoForm, openDlyRDTranWindow<frmDlyRDExtraDepo>);
    dailyrdForms().add(kDlyRDWdrlForm, openDlyRDTranWindow<frmDlyRDWdrl>);
    dailyrdForms().add(kDlyRDDepositForm, [](const shell::FormCall&) { shell::addChild(new frmDlyRDDeposit); });
}

}  // namespace kd::schemes::dailyrd
