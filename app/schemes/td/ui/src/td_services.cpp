#include <td/services.h>

#include <td/rpt_nomination.h>
#include <td/branch_transfer_form.h>
#include <td/branch_transfer_view.h>
#include <td/pass_form.h>
#include <td/rpt_selection.h>
#include <td/account_form.h>
#include <td/interest_form.h>
#include <td/interest_view.h>
#include <td/account_view.h>
#include <td/commission_view.h>
#include <td/incentive_view.h>
#include <td/prematurity_form.h>
#include <td/withdrawals_view.h>

#include <td/records.h>

#include <kd/data/databases.h>
#include <masters/account_parts.h>
#include <kit/forms.h>
#include <shell/forms.h>
#include <ui/rptlists.h>
#include <widgets/messages.h>

#include <cstdint>

#include <utility>

namespace kd::schemes::td {

namespace {

kit::FormGroup& tdForms()
{
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

const std::vector<std::string>& tdFormNames() { return tdForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    // Reports > FD (TD) > Nomination Details.
    tdForms().add("frmPrFDNominee", [](const shell::FormCall&) { openFdNomineeForm(); });
    // Branch transfer: the Normal accounts from the menu; Menu(FD_IdNo) from the transfer view.
    tdForms().add("frmFDBranchTransfer", [](const shell::FormCall& c) {
        auto* f = new frmFDBranchTransfer;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdForms().add("frmFDPassAccount", [](const shell::FormCall&) { shell::addChild(new frmFDPassAccount); });
    tdForms().add("frmVFDBrTrOut", [](const shell::FormCall&) { shell::addChild(newTDBranchTransferView()); });
    // The TD lists of Reports > FD (TD): Menu with the report code (0 to 5).
    tdForms().add("frmPrFDAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openFdSelectionForm(
            static_cast<std::uint8_t>(code >= 0 && code <= ui::ListRptCode::IntDueList ? code : 0));
    });
    // The account: Add from the menu, Menu on one stored account (FD_IdNo) from the account view.
    tdForms().add("frmFDAccount", masters::AccountFormLauncher<frmFDAccount, FDAccount>());
    // Interest drawings: the list from the menu; Menu(Tran_Idno, FD_IdNo) on a stored drawing.
    tdForms().add("frmFDIntTran", [](const shell::FormCall& c) {
        auto* f = new frmFDIntTran;
        shell::addChild(f);
        if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
    });
    tdForms().add("frmVFDIntTran", [](const shell::FormCall&) { shell::addChild(newInterestView()); });
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type); Zoom opens frmFDAccount by Menu(FD_IdNo).
    tdForms().add("frmViewFDAccount", openAccountViewCall);
    tdForms().add("frmVFDComm", [](const shell::FormCall&) { showFdCommissionView(); });
    tdForms().add("frmVFDInsentive", [](const shell::FormCall&) { showFdIncentiveView(); });
    // Closing: the running accounts from the menu; Menu(FD_IdNo) on one account.
    tdForms().add("frmFDPrematurity", [](const shell::FormCall& c) {
        auto* f = new frmFDPrematurity;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdForms().add("frmVFDMat", [](const shell::FormCall&) { shell::addChild(newTDWithdrawalsView()); });
}

}  // namespace kd::schemes::td
