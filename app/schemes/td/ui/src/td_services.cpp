#include <td/services.h>

#include <td/rpt_nomination.h>
#include <td/rpt_interest_due.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>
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
#include <shell/forms.h>
#include <ui/rptlists.h>
#include <widgets/messages.h>

#include <cstdint>

#include <utility>

namespace kd::schemes::td {

namespace {

std::vector<std::string>& tdNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void tdRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : tdNames())
        if (n == name) return;
    tdNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& tdFormNames() { return tdNames(); }

void registerForms()
{
    // Each window adds its line here.
    // Reports > FD (TD) > Nomination Details.
    tdRegister("frmPrFDNominee", [](const shell::FormCall&) { openFdNomineeForm(); });
    // Branch transfer: the Normal accounts from the menu; Menu(FD_IdNo) from the transfer view.
    tdRegister("frmFDBranchTransfer", [](const shell::FormCall& c) {
        auto* f = new frmFDBranchTransfer;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdRegister("frmFDPassAccount", [](const shell::FormCall&) { shell::addChild(new frmFDPassAccount); });
    tdRegister("frmVFDBrTrOut", [](const shell::FormCall&) { shell::addChild(newTDBranchTransferView()); });
    // The TD lists of Reports > FD (TD): Menu with the report code (0 to 5).
    tdRegister("frmPrFDAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openFdSelectionForm(
            static_cast<std::uint8_t>(code >= 0 && code <= ui::ListRptCode::IntDueList ? code : 0));
    });
    // The maturity detail, intimation letters and interest due list behind frmPrFDAcnt.
    ui::installMaturityReports<clsPrFDMat, clsPrFDMatInti, clsPrFDIntDueList>(fdListReportHooks());
    // The account: Add from the menu, Menu on one stored account (FD_IdNo) from the account view.
    tdRegister("frmFDAccount", masters::AccountFormLauncher<frmFDAccount, FDAccount>());
    // Interest drawings: the list from the menu; Menu(Tran_Idno, FD_IdNo) on a stored drawing.
    tdRegister("frmFDIntTran", [](const shell::FormCall& c) {
        auto* f = new frmFDIntTran;
        shell::addChild(f);
        if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
    });
    tdRegister("frmVFDIntTran", [](const shell::FormCall&) { shell::addChild(newInterestView()); });
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type); Zoom opens frmFDAccount by Menu(FD_IdNo).
    tdRegister("frmViewFDAccount", openAccountViewCall);
    tdRegister("frmVFDComm", [](const shell::FormCall&) { showFdCommissionView(); });
    tdRegister("frmVFDInsentive", [](const shell::FormCall&) { showFdIncentiveView(); });
    // Closing: the running accounts from the menu; Menu(FD_IdNo) on one account.
    tdRegister("frmFDPrematurity", [](const shell::FormCall& c) {
        auto* f = new frmFDPrematurity;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdRegister("frmVFDMat", [](const shell::FormCall&) { shell::addChild(newTDWithdrawalsView()); });
}

}  // namespace kd::schemes::td
