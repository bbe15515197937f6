/*
 * Ties the names of the savings-bank windows to the code that opens them. registerForms fills one
 * shared form group and sbFormNames reads the names back from it, so the list is empty until
 * registration has run. Report windows are all opened through openSBReport, with hooks supplying
 * the account and nominee openings.
 */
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

#include <kit/forms.h>
#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::sb {

namespace {

kit::FormGroup& sbForms()
{
    // Made on first use and kept until the program ends, so it is ready whatever order other
    // static objects are built in.
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

const std::vector<std::string>& sbFormNames() { return sbForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    sbForms().add("frmVSBAcnt", [](const shell::FormCall&) { shell::addChild(newSBAccountView()); });
    sbForms().add("frmVSBLedger", [](const shell::FormCall&) { shell::addChild(newSBLedgerView()); });
    sbForms().add("frmVSBBrncTran", [](const shell::FormCall&) { shell::addChild(newSBBranchTransferView()); });
    sbForms().add("frmVSBMat", [](const shell::FormCall&) { shell::addChild(newSBMaturityView()); });
    sbForms().add("frmSBAcnt", masters::AccountFormLauncher<frmSBAcnt, SBAccount>());
    // The opener (the account view) refills its list when this one closes.
    sbForms().add("frmSBEditBal", masters::OpenBalanceEditWindow<frmSBEditBal>);
    installSBLedgerReports();
    // Reports > SB: each item a new form of its report.
    sbReportHooks().account = sbAccountListOpening;
    sbReportHooks().nominee = sbNomineeOpening;
    // The window's name comes from sbReportInfo. A report kind missing from this list gets no
    // window, and r is captured by value because the loop is long over when a window is opened.
    for (SBRpt r : {SBRpt::Account, SBRpt::Nominee, SBRpt::Ledger, SBRpt::BranchTransfer, SBRpt::MaturityDetail,
                    SBRpt::QuarterlyLedger})
        sbForms().add(sbReportInfo(r).formName, [r](const shell::FormCall&) { openSBReport(r); });
    sbForms().add("frmSBMatWdrl", masters::AccountWindowLauncher<frmSBMatWdrl>());
    sbForms().add("frmSBtran", openSbTranForm);
    sbForms().add("frmSBBrncTran", masters::AccountWindowLauncher<frmSBBrncTran>());
}

}  // namespace kd::schemes::sb
