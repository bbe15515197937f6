#include <mis/commission_view.h>
#include <mis/incentive_view.h>
#include <mis/services.h>

#include <mis/account_view.h>
#include <mis/interest_form.h>
#include <mis/rpt_withdrawal_form.h>
#include <mis/rpt_nomination.h>
#include <mis/rpt_selection.h>
#include <mis/schedule_form.h>

#include <mis/account_form.h>
#include <mis/records.h>

#include <masters/account_parts.h>
#include <mis/branch_transfer_form.h>
#include <mis/pass_form.h>
#include <mis/branch_transfer_view.h>
#include <mis/closure_form.h>
#include <mis/interest_view.h>
#include <mis/maturity_view.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <ui/rptlists.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::mis {

namespace {

kit::FormGroup& misForms()
{
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

const std::vector<std::string>& misFormNames() { return misForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type); Zoom opens frmMISAccount by Menu(MIS_IdNo).
    misForms().add("frmVMISAcnt", openMisAccountView);
    // Reports > MIS > Nomination Details.
    misForms().add("frmPrMISNominee", [](const shell::FormCall&) { openMisNomineeForm(); });
    // The MIS lists of Reports > MIS: Menu with the report code (0 to 5).
    misForms().add("frmPrMISAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openMisSelectionForm(
            static_cast<std::uint8_t>(code >= 0 && code <= ui::ListRptCode::IntDueList ? code : 0));
    });
    // File > MIS > "Intt. withdrawal with Aslass": the interest schedule (one window, the menu's Shared call).
    misForms().add("frmPrMISDetail", [](const shell::FormCall&) { shell::addChild(new frmPrMISDetail); });
    // The account: Add from File > MIS > New Account, Menu on one stored account (MIS_IdNo) from the account view.
    misForms().add("frmMISAccount", masters::AccountFormLauncher<frmMISAccount, MISAccount>());
    // Interest withdrawals: the accounts from the menu; Menu(Tran_Idno, MIS_IdNo) on a stored
    // drawing from the withdrawal view; PopUp(account number) from the standing instructions.
    misForms().add("frmMISIntTran", openMisInterestForm);
    // Reports > MIS > Withdrawal Form: the post office's form for one withdrawal, printed, nothing posted.
    misForms().add("frmPrMisIntTran", [](const shell::FormCall&) { openMisWithdrawalForm(); });
    // File > MIS > Pass Account.
    misForms().add("frmMISPassAccount", [](const shell::FormCall&) { shell::addChild(new frmMISPassAccount); });
    // Branch transfer: the accounts from the menu; Menu(MIS_IdNo) from the transfer view.
    misForms().add("frmMISBrTrOut", masters::AccountWindowLauncher<frmMISBrTrOut>());
    // Closing: the agency's accounts from the menu; Menu(MIS_IdNo) on one account from the maturity view.
    misForms().add("frmMISMat", masters::AccountWindowLauncher<frmMISMat>());
    misForms().add("frmVMISBrTrOut", [](const shell::FormCall&) { shell::addChild(newMISBranchTransferView()); });
    misForms().add("frmVMISIntTran", [](const shell::FormCall&) { shell::addChild(newMISInterestView()); });
    misForms().add("frmVMISMat", [](const shell::FormCall&) { shell::addChild(newMISMaturityView()); });
    misForms().add("frmVMISComm", [](const shell::FormCall&) { showMisCommissionView(); });
    misForms().add("frmVMISInsentive", [](const shell::FormCall&) { showMisIncentiveView(); });
}

}  // namespace kd::schemes::mis
