#include <scss/services.h>

#include <scss/branch_transfer_form.h>
#include <scss/closure_form.h>
#include <scss/rpt_interest_due.h>
#include <scss/rpt_maturity_detail.h>
#include <scss/rpt_maturity_letter.h>
#include <scss/rpt_nomination.h>
#include <scss/rpt_selection.h>
#include <scss/views.h>
#include <scss/extension_form.h>
#include <scss/pass_form.h>
#include <scss/account_form.h>
#include <scss/records.h>

#include <masters/account_parts.h>
#include <scss/interest_form.h>
#include <scss/schedule_form.h>

#include <shell/forms.h>
#include <ui/rptlists.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::scss {

namespace {

std::vector<std::string>& scssNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void scssRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : scssNames())
        if (n == name) return;
    scssNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& scssFormNames() { return scssNames(); }

void registerForms()
{
    // Each window adds its line here.
    // Closing: the agency's accounts from the menu; Menu(SCSS_IdNo) on one account from the matured view.
    scssRegister("frmSCSSMaturity", masters::AccountWindowLauncher<frmSCSSMaturity>());
    // Branch transfer: the accounts from the menu; Menu(SCSS_IdNo) from the transfer view.
    scssRegister("frmSCSSBrnhTransfer", masters::AccountWindowLauncher<frmSCSSBrnhTransfer>());
    scssRegister("frmPrSCSSNominee", [](const shell::FormCall&) { openScssNomineeForm(); });
    ui::installMaturityReports<clsPrSCSSMat, clsPrSCSSMatInti, clsPrSCSSDueIntList>(scssListReportHooks());
    // File > SCSS > "Interest Withdrawal With Aslass": the interest schedule (one window, the menu's Shared call).
    scssRegister("frmPrSCSSWithAslass", [](const shell::FormCall&) { shell::addChild(new frmPrSCSSWithAslass); });
    // The SCSS lists of Reports > Senior Citizen Saving Scheme: Menu with the report code (0 to 5).
    scssRegister("frmPrSCSSAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openScssSelectionForm(
            static_cast<std::uint8_t>(code >= 0 && code <= ui::ListRptCode::IntDueList ? code : 0));
    });
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type), from the menu's All and the date dialog.
    scssRegister("frmViewSCSSAcnt", openScssAccountView);
    scssRegister("frmViewSCSSBrTrOut", [](const shell::FormCall&) { shell::addChild(newSCSSBranchTransferView()); });
    scssRegister("frmViewSCSSIntTran", [](const shell::FormCall&) { shell::addChild(newSCSSInterestView()); });
    scssRegister("frmViewSCSSMaturity", [](const shell::FormCall&) { shell::addChild(newSCSSMaturityView()); });
    // File > SCSS > Pass Account.
    scssRegister("frmSCSSPassAccount", [](const shell::FormCall&) { shell::addChild(new frmSCSSPassAccount); });
    // File > SCSS > Extension.
    scssRegister("frmSCSSExtension", [](const shell::FormCall&) { shell::addChild(new frmSCSSExtension); });
    // File > SCSS > New Account opens Add; the account view's Zoom calls Menu(SCSS_IdNo).
    scssRegister("frmSCSSAccount", masters::AccountFormLauncher<frmSCSSAccount, SCSSAccount>());
    scssRegister("frmSCSSIntTran", openScssInterestForm);
}

}  // namespace kd::schemes::scss
