#include <scss/commission_view.h>
#include <scss/incentive_view.h>
#include <scss/services.h>

#include <scss/branch_transfer_form.h>
#include <scss/closure_form.h>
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

#include <kit/forms.h>
#include <shell/forms.h>
#include <ui/rptlists.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::scss {

namespace {

kit::FormGroup& scssForms()
{
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

const std::vector<std::string>& scssFormNames() { return scssForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    // Closing: the agency's accounts from the menu; Menu(SCSS_IdNo) on one account from the matured view.
    scssForms().add("frmSCSSMaturity", masters::AccountWindowLauncher<frmSCSSMaturity>());
    // Branch transfer: the accounts from the menu; Menu(SCSS_IdNo) from the transfer view.
    scssForms().add("frmSCSSBrnhTransfer", masters::AccountWindowLauncher<frmSCSSBrnhTransfer>());
    scssForms().add("frmPrSCSSNominee", [](const shell::FormCall&) { openScssNomineeForm(); });
    // File > SCSS > "Interest Withdrawal With Aslass": the interest schedule (one window, the menu's Shared call).
    scssForms().add("frmPrSCSSWithAslass", [](const shell::FormCall&) { shell::addChild(new frmPrSCSSWithAslass); });
    // The SCSS lists of Reports > Senior Citizen Saving Scheme: Menu with the report code (0 to 5).
    scssForms().add("frmPrSCSSAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openScssSelectionForm(
            static_cast<std::uint8_t>(code >= 0 && code <= ui::ListRptCode::IntDueList ? code : 0));
    });
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type), from the menu's All and the date dialog.
    scssForms().add("frmViewSCSSAcnt", openScssAccountView);
    scssForms().add("frmViewSCSSBrTrOut", [](const shell::FormCall&) { shell::addChild(newSCSSBranchTransferView()); });
    scssForms().add("frmViewSCSSIntTran", [](const shell::FormCall&) { shell::addChild(newSCSSInterestView()); });
    scssForms().add("frmViewSCSSMaturity", [](const shell::FormCall&) { shell::addChild(newSCSSMaturityView()); });
    scssForms().add("frmViewSCSSComm", [](const shell::FormCall&) { showScssCommissionView(); });
    scssForms().add("frmViewSCSSInce", [](const shell::FormCall&) { showScssIncentiveView(); });
    // File > SCSS > Pass Account.
    scssForms().add("frmSCSSPassAccount", [](const shell::FormCall&) { shell::addChild(new frmSCSSPassAccount); });
    // File > SCSS > Extension.
    scssForms().add("frmSCSSExtension", [](const shell::FormCall&) { shell::addChild(new frmSCSSExtension); });
    // File > SCSS > New Account opens Add; the account view's Zoom calls Menu(SCSS_IdNo).
    scssForms().add("frmSCSSAccount", masters::AccountFormLauncher<frmSCSSAccount, SCSSAccount>());
    scssForms().add("frmSCSSIntTran", openScssInterestForm);
}

}  // namespace kd::schemes::scss
