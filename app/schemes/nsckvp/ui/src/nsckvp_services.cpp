#include <nsckvp/services.h>

#include <nsckvp/auto_gen.h>
#include <nsckvp/convert_form.h>
#include <nsckvp/commission_view.h>
#include <nsckvp/incentive_view.h>
#include <nsckvp/matured_view.h>
#include <nsckvp/date_dialog.h>
#include <nsckvp/nomination_view.h>
#include <nsckvp/nominee_form.h>
#include <nsckvp/premature_form.h>
#include <nsckvp/purchase_form.h>
#include <nsckvp/purchase_view.h>
#include <nsckvp/rate_tables_view.h>
#include <nsckvp/rpt_certificate_detail.h>
#include <nsckvp/rpt_investment.h>
#include <nsckvp/rpt_nomination.h>
#include <nsckvp/rpt_maturity_letter.h>
#include <nsckvp/rpt_nomination_class.h>
#include <nsckvp/rpt_prematurity.h>
#include <nsckvp/rpt_subscription.h>
#include <nsckvp/rpt_transferred.h>
#include <nsckvp/transfer_form.h>
#include <nsckvp/transfer_view.h>

#include <kit/forms.h>
#include <shell/forms.h>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {

kit::FormGroup& nkForms()
{
    static kit::FormGroup forms;
    return forms;
}

dao::Currency nkAmountArg(const shell::FormCall& c, std::size_t i)
{
    return i < c.args.size() && !c.args[i].isNull() ? c.args[i].toCurrency() : dao::Currency();
}

}  // namespace

const std::vector<std::string>& nscKvpFormNames() { return nkForms().names(); }

namespace {

// The purchase's own windows: its entry, certificates, nominees, transfer, conversion and premature payment.
void registerPurchaseForms()
{
    // Range entry: Menu with the purchase's amount and what its rows hold.
    nkForms().add("frmNKIAutoGen", [](const shell::FormCall& c) {
        askCertificateRun(nkAmountArg(c, 0), nkAmountArg(c, 1), shell::mainWindowWidget());
    });
    // The purchase: Add from the menu (a new form each time), Menu on one
    // stored purchase (Trans_Sno, the caller's code).
    nkForms().add("frmNKIPurchase", [](const shell::FormCall& c) {
        auto* form = new frmNKIPurchase;
        if (c.method == "Menu" && !c.args.empty()) {
            const auto caller = static_cast<std::uint8_t>(c.args.size() > 1 ? c.args[1].toLong() : 0);
            form->Menu(static_cast<std::int32_t>(c.args[0].toLong()), caller);
        } else {
            form->Add();
        }
    });
    nkForms().add("frmNKINomiModification", [](const shell::FormCall&) { shell::addChild(new frmNKINomiModification); });
    // Branch transfer: the list from the menu; Menu(Trans_Sno, display only) from the transfer view.
    nkForms().add("frmNKIBranchTransfer", [](const shell::FormCall& c) {
        auto* f = new frmNKIBranchTransfer;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()), c.args.size() > 1 && !c.args[1].isNull() && c.args[1].toBool());
    });
    nkForms().add("frmNKIConvert", [](const shell::FormCall&) { shell::addChild(new frmNKIConvert); });
    nkForms().add("frmNKIPremature", [](const shell::FormCall&) { shell::addChild(new frmNKIPremature); });
}

// The views and reports that list purchases, their rates, commission and nominations.
void registerListForms()
{
    nkForms().add("frmViewNKIMatDetail", [](const shell::FormCall&) { showMaturedView(); });
    nkForms().add("frmPrNKINomination", [](const shell::FormCall&) { openNominationForm(); });
    // The purchase lists of Reports > NSC / KVP: Menu with the list's mode (0 to 4).
    nkForms().add("frmPrNKISubscription", [](const shell::FormCall& c) {
        const std::int32_t mode = !c.args.empty() && !c.args[0].isNull() ? static_cast<std::int32_t>(c.args[0].toLong()) : 0;
        const auto m = static_cast<std::uint8_t>(mode >= 0 && mode <= NkRptMode::DueMaturity ? mode : 0);
        // The matured and due lists print as the holder or the certificate detail.
        if (m == NkRptMode::Matured || m == NkRptMode::DueMaturity)
            openMaturityListForm(m);
        else
            openSubscriptionForm(m);
    });
    // Reports > Investment Report > Detail (Menu 0) and Scheme Wise (Menu 1).
    nkForms().add("frmPrInvestDetail", [](const shell::FormCall& c) {
        const bool schemeWise = !c.args.empty() && !c.args[0].isNull() && c.args[0].toLong() == 1;
        openInvestDetailForm(schemeWise ? 1 : 0);
    });
    // The purchase view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type); Zoom opens the purchase form by Menu.
    nkForms().add("frmViewNKIPurchase", [](const shell::FormCall& c) {
        openPurchaseViewCall(c, [](std::int32_t transSno, PurchaseOver over) {
            return openPurchaseFromView(transSno, 1, std::move(over));
        });
    });
    // Branch transfers listed (Menu 8); Zoom shows the transfer read-only.
    nkForms().add("frmViewNKITransfer", [](const shell::FormCall& c) { openTransferViewCall(c, branchTransferZoom()); });
    // The rate tables (Menu 7: interest and commission; any other mode, 4 from
    // the main window: the premature payouts), a new window each time.
    nkForms().add("frmViewNKIPreMatTable", [](const shell::FormCall& c) {
        const long mode = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 4;
        showRateTablesView(static_cast<std::uint8_t>(mode));
    });
    // The individual index: opened, an empty picker; Menu keeps its mode and shows nothing.
    nkForms().add("frmNKIIndIndex", [](const shell::FormCall& c) {
        if (c.method == "Menu") {
            std::uint8_t mode = !c.args.empty() && !c.args[0].isNull() ? static_cast<std::uint8_t>(c.args[0].toLong()) : 0;
            auto* form = new frmNKIIndIndex(shell::mainWindowWidget());
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->hide();
            form->Menu(mode);
            return;
        }
        shell::addChild(new frmNKIIndIndex);
    });
    nkForms().add("frmViewNKICommission", [](const shell::FormCall&) { showCommissionView(); });
    nkForms().add("frmViewNKIIncentive", [](const shell::FormCall&) { showIncentiveView(); });
    // The Views menus' date dialog: Menu(view code, individual or family,
    // chosen, view type).
    nkForms().add("frmViewNKIDate", openDateDialogCall);
    // The nomination view: Menu(indvSele, indv, transac, dateSele, sDate,
    // eDate); its Zoom shows the purchase without letting it change.
    nkForms().add("frmViewNKINomination", [](const shell::FormCall& c) {
        openNominationViewCall(c, [](std::int32_t transSno, PurchaseOver over) {
            return openPurchaseFromView(transSno, 2, std::move(over));
        });
    });
}

}  // namespace

void registerForms()
{
    registerPurchaseForms();
    registerListForms();
}

}  // namespace kd::schemes::nsckvp
