#include <sb/services.h>

#include <sb/views.h>
#include <sb/account_form.h>
#include <sb/balance_edit_form.h>
#include <sb/rpt_account_list.h>
#include <sb/rpt_frame.h>
#include <sb/maturity_form.h>
#include <sb/rpt_ledger.h>
#include <sb/rpt_nomination.h>
#include <sb/tran_form.h>
#include <sb/branch_transfer_form.h>

#include <masters/account_parts.h>
#include <schemes/sb_records.h>

#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::sb {

namespace {

std::vector<std::string>& sbNames()
{
    static std::vector<std::string> names;
    return names;
}

void sbRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : sbNames())
        if (n == name) return;
    sbNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& sbFormNames() { return sbNames(); }

void registerForms()
{
    // Each window adds its line here.
    sbRegister("frmVSBAcnt", [](const shell::FormCall&) { shell::addChild(newSBAccountView()); });
    sbRegister("frmVSBLedger", [](const shell::FormCall&) { shell::addChild(newSBLedgerView()); });
    sbRegister("frmVSBBrncTran", [](const shell::FormCall&) { shell::addChild(newSBBranchTransferView()); });
    sbRegister("frmVSBMat", [](const shell::FormCall&) { shell::addChild(newSBMaturityView()); });
    sbRegister("frmSBAcnt", masters::AccountFormLauncher<frmSBAcnt, SBAccount>());
    // The opener (the account view) refills its list when this one closes.
    sbRegister("frmSBEditBal", masters::OpenBalanceEditWindow<frmSBEditBal>);
    installSBLedgerReports();
    // Reports > SB: each item a new form of its report.
    sbReportHooks().account = sbAccountListOpening;
    sbReportHooks().nominee = sbNomineeOpening;
    for (SBRpt r : {SBRpt::Account, SBRpt::Nominee, SBRpt::Ledger, SBRpt::BranchTransfer, SBRpt::MaturityDetail,
                    SBRpt::QuarterlyLedger})
        sbRegister(sbReportInfo(r).formName, [r](const shell::FormCall&) { openSBReport(r); });
    sbRegister("frmSBMatWdrl", masters::AccountWindowLauncher<frmSBMatWdrl>());
    sbRegister("frmSBtran", openSbTranForm);
    sbRegister("frmSBBrncTran", masters::AccountWindowLauncher<frmSBBrncTran>());
}

}  // namespace kd::schemes::sb
