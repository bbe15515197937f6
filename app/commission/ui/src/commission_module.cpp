#include <commission/extra_comm_form.h>
#include <commission/print_hooks.h>
#include <commission/services.h>

#include <commission/pr_commission.h>
#include <commission/comm_receipt_form.h>
#include <commission/incentive_window.h>
#include <commission/comm_window.h>
#include <commission/tds_window.h>
#include <commission/rpt_comm_smry.h>
#include <commission/rpt_incentive.h>
#include <commission/branch_wise_form.h>
#include <commission/comm_report_form.h>
#include <commission/ppf_comm_bill_form.h>
#include <commission/comm_certificate_form.h>
#include <commission/comm_bill_form.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>
#include <widgets/messages.h>

namespace kd::commission {

namespace {

kit::FormGroup& commissionForms()
{
    static kit::FormGroup forms;
    return forms;
}

class CommissionModule final : public shell::Module {
public:
    std::string name() const override { return "commission"; }
    void provideServices() override
    {
        printHooks().summary.provide(commSummaryPrint());
        printHooks().register_.provide(commRegisterMaker());
        printHooks().incentive.provide(makeIncvPrintService());
    }
    void registerForms() override { kd::commission::registerForms(); }
};

// With the module, so that the slots are linked wherever it is.
PrintHooks gPrintHooks;

}  // namespace

PrintHooks& printHooks() { return gPrintHooks; }

const std::vector<std::string>& commissionFormNames() { return commissionForms().names(); }

void registerForms()
{
    // File > Commission Maintenance: a new window each time.
    commissionForms().add("frmCommSmry", [](const shell::FormCall&) { shell::addChild(new frmCommSmry()); });
    // File > TDS Details: a new window each time.
    commissionForms().add("frmTDS", [](const shell::FormCall&) { shell::addChild(newTdsWindow()); });
    // Reports > each scheme > Commission / Incentive: Menu with the scheme code, a new window each time.
    commissionForms().add("frmPrCommission", [](const shell::FormCall& c) {
        if (c.method == "Menu" && !c.args.empty()) openPrCommission(static_cast<std::uint8_t>(c.args[0].toLong()));
    });
    // Reports > Form A.C.G. -17: a new receipt form each time.
    commissionForms().add("FrmCommReceipt_IPTD_PPF_RD_SAS",
                          [](const shell::FormCall&) { shell::addChild(newCommReceiptForm()); });
    // File > Incentive Maintenance: a new window each time.
    commissionForms().add("frmIncvSmry", [](const shell::FormCall&) {
        if (QWidget* w = newIncvSmryWindow()) shell::addChild(w);
    });
    // The commission maintenance window's irregular receipts: a new window each time.
    commissionForms().add("frmExtraCommRecv", [](const shell::FormCall&) { shell::addChild(newExtraCommForm()); });
    // Reports > Branch Wise Commission / Incentive: a new window each time.
    commissionForms().add("frmBrncWiseCommDtl", [](const shell::FormCall&) { shell::addChild(newBranchWiseCommForm()); });
    // Reports > Commission Report: a new window each time.
    commissionForms().add("FrmPrCommissionRpt", [](const shell::FormCall&) { openCommReport(); });
    // Reports > PPF > Commission Bill: a new window each time.
    commissionForms().add("frmPrPPFCommBill", [](const shell::FormCall&) { shell::addChild(newPPFCommBillForm()); });
    // Reports > FD (TD) / MIS > Commission Certificate: Menu 7 or 8, a new window each time.
    commissionForms().add("frmPrCommCertificate", [](const shell::FormCall& c) {
        if (c.method == "Menu" && !c.args.empty()) openCommCertificate(static_cast<std::uint8_t>(c.args[0].toLong()));
    });
    // Reports > NSC / KVP, TD, MIS, SCSS > Commission Bill: Menu with the scheme code, a new window each time.
    commissionForms().add("frmPrCommBill", [](const shell::FormCall& c) {
        if (c.method == "Menu" && !c.args.empty()) openCommBill(static_cast<std::uint8_t>(c.args[0].toLong()));
    });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<CommissionModule>(); }

}  // namespace kd::commission
