/*
 * Keeps the table that ties RD form names to the code opening each window, and gathers the agency
 * settings that RD rules work with. registerForms fills one shared form group, partly itself and
 * partly through the registration functions of the report files, and rdFormNames reads the names
 * back from that group. A launcher receives a FormCall and decides from its method and arguments
 * whether to open the window plainly or on a given record.
 */
#include <rd/commission_view.h>
#include <rd/incentive_view.h>
#include <rd/account_form.h>
#include <rd/adv_cheque_form.h>
#include <rd/aslaas6_form.h>
#include <rd/services.h>

#include <rd/closure_form.h>
#include <rd/extension_form.h>
#include <rd/transfer_form.h>
#include <rd/withdrawal_form.h>
#include <rd/deposit_form.h>
#include <rd/deposit_view.h>
#include <rd/multi_deposit_form.h>
#include <rd/collection_due_form.h>
#include <rd/dishonour_form.h>
#include <rd/due_date_form.h>
#include <rd/pass_form.h>
#include <rd/repayment_form.h>
#include <rd/rewrite_month_form.h>
#include <rd/lot_form.h>
#include <rd/rate_view.h>
#include <rd/view_account.h>
#include <rd/view_maturity.h>
#include <rd/view_withdrawal.h>
#include <rd/views.h>
#include <rd/view_repayment.h>
#include <rd/rpt_holder_lists.h>
#include <rd/deposit_option.h>
#include <rd/rpt_forms_bills.h>
#include <rd/rpt_payin.h>
#include <rd/rpt_monthwise_forms.h>
#include <rd/rpt_pending.h>

#include <masters/services.h>

#include <shell/agency_state.h>
#include <kit/forms.h>
#include <shell/forms.h>
#include <rd/rpt_withdrawal.h>

#include <utility>

namespace kd::schemes::rd {

namespace {

kit::FormGroup& rdForms()
{
    // The static is built on first use, so the group exists whichever function reaches it first,
    // and every caller gets the same one.
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

// Lists what has been added to the group so far, so registerForms has to run before the names are
// of use.
const std::vector<std::string>& rdFormNames() { return rdForms().names(); }

void registerForms()
{
    // Adapts the group to the registrar type the report files expect, so their forms land in the
    // same group as those added directly. It needs no capture because rdForms() is reached by
    // name.
    const shell::FormRegistrar rdRegister = [](const std::string& name, shell::FormLauncher launcher) {
        rdForms().add(name, std::move(launcher));
    };
    // One line per window, in menu order.
    registerReportFormsHolderLists(rdRegister);
    // A Menu call without arguments is treated like a plain opening and gets Addn; the emptiness
    // test is what keeps args[0] from being read when there is none.
    rdForms().add("frmRDAccount", [](const shell::FormCall& c) {
        auto* f = new frmRDAccount;
        if (c.method == "Menu" && !c.args.empty())
            f->Menu(c.args[0].toLong());
        else
            f->Addn();
    });
    rdForms().add("frmRDExtensionPeriod", [](const shell::FormCall&) { shell::addChild(new frmRDExtensionPeriod); });
    rdForms().add("frmRDWithdrawl", [](const shell::FormCall& c) {
        auto* f = new frmRDWithdrawl;
        // The window joins the shell first and only then is told which record to show. Without a
        // usable Menu call it stays as addChild left it.
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    rdForms().add("frmRDPrematurity", [](const shell::FormCall& c) {
        auto* f = new frmRDPrematurity;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    rdForms().add("frmRDBrncTransfer", [](const shell::FormCall& c) {
        auto* f = new frmRDBrncTransfer;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    rdForms().add("frmRDMlyDeposit", openRDDepositWindow);
    rdForms().add("frmRDDepoWithAslass", openLotDepositWindow);
    rdForms().add("frmRDDepoOption", openLotDepositOption);
    rdForms().add("frmRdAdvChq", [](const shell::FormCall&) { shell::addChild(new frmRdAdvChq); });
    rdForms().add("frmViewRDDeposit", openRDDepositView);
    rdForms().add("frmRDMultiDeposit", openRDMultiDepositWindow);
    rdForms().add("frmRDPassAccount", [](const shell::FormCall&) { masters::showForm(new frmRDPassAccount, false); });
    rdForms().add("frmRDWithDrawalInst", [](const shell::FormCall& c) {
        // The three arguments are the stored row, its account and the date, in the order Menu
        // takes them. With fewer, the call falls through to the plain list window.
        if (c.method == "Menu" && c.args.size() >= 3) {
            auto* f = new frmRDWithDrawalInst(shell::mainWindowWidget());
            // Nothing keeps a pointer to this window after the launcher returns, so it must delete
            // itself when it closes.
            f->setAttribute(Qt::WA_DeleteOnClose);
            f->Menu(c.args[0].toLong(), c.args[1].toLong(), c.args[2].toDate());
            return;
        }
        masters::showForm(new frmRDWithDrawalInst, false);
    });
    rdForms().add("frmRDEditDueDate", [](const shell::FormCall& c) {
        auto* f = new frmRDEditDueDate(shell::mainWindowWidget());
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The method name is not looked at here, and a call without arguments passes 0 to Menu.
        f->Menu(c.args.empty() ? 0 : c.args[0].toLong());
        // Shown (not refused): its opener may wait for its end.
        if (f->isVisible()) shell::noteLaunchedForm(f);
    });
    rdForms().add("frmRDCollectionDue", [](const shell::FormCall&) { shell::addChild(new frmRDCollectionDue); });
    rdForms().add("frmRDRewriting", [](const shell::FormCall& c) {
        // There is no plain opening of this window: unless all three arguments come with a Menu
        // call, nothing happens.
        if (c.method != "Menu" || c.args.size() < 3) return;
        // The dialog lives on the stack and is destroyed when the launcher ends, so Menu has to be
        // done with the window before it returns.
        frmRDRewriting dialog(shell::mainWindowWidget());
        dialog.Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<int>(c.args[1].toLong()),
                    static_cast<int>(c.args[2].toLong()));
    });
    rdForms().add("frmRDChequeDisHonour", [](const shell::FormCall&) { shell::addChild(new frmRDChequeDisHonour); });
    rdForms().add("frmPrRDAslass6", openAslaasGroupWindow);
    rdForms().add("frmViewRDAccount", openRDAccountView);
    rdForms().add("frmViewRDWithdrawal", [](const shell::FormCall&) { shell::addChild(newRDWithdrawalView()); });
    rdForms().add("frmViewRDMatDet", [](const shell::FormCall&) { shell::addChild(newRDMaturityView()); });
    rdForms().add("frmViewRDCollectionDue", [](const shell::FormCall&) { shell::addChild(newRDCollectionDueView()); });
    rdForms().add("frmViewRdAdvChqList", [](const shell::FormCall&) { shell::addChild(newRDAdvChequeView()); });
    rdForms().add("frmViewRDInterest", [](const shell::FormCall&) { shell::addChild(newRDRateView()); });
    rdForms().add("frmViewRDBrTrOut", [](const shell::FormCall&) { shell::addChild(newRDTransferredView()); });
    rdForms().add("frmViewRDWdlRepayment", [](const shell::FormCall&) { shell::addChild(newRDWdlRepaymentView()); });
    rdForms().add("frmViewRDCommission", [](const shell::FormCall&) { showRDCommissionView(); });
    rdForms().add("frmViewRDIncentive", [](const shell::FormCall&) { showRDIncentiveView(); });
    registerReportFormsBills(rdRegister);
    registerReportFormsPayIn(rdRegister);
    registerReportFormsWdrlMaturity(rdRegister);
    registerReportFormsMonthWise(rdRegister);
    registerReportFormsPending(rdRegister);
}

RDAgencyRules currentRDAgencyRules()
{
    RDAgencyRules r;
    // The cast assigns only the AgencyRules part of the result; the RD fields are then set from
    // the shell's globals. The result is returned by value, so ask again after the agency's
    // settings change.
    static_cast<AgencyRules&>(r) = currentAgencyRules();
    r.lotAgent = gnSelAgntSno;
    r.dueDateRule = gbRDPnltyRule;
    r.roundPenalty = gbPnltyRound;
    return r;
}

}  // namespace kd::schemes::rd
