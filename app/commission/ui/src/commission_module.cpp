#include <commission/extra_comm_form.h>
#include <commission/print_hooks.h>
#include <commission/services.h>

#include <commission/tds_window.h>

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
    void registerForms() override { kd::commission::registerForms(); }
};

// With the module, so that the slots are linked wherever it is.
PrintHooks gPrintHooks;

}  // namespace

PrintHooks& printHooks() { return gPrintHooks; }

void sayReportNotYetAvailable()
{
    widgets::MsgBox("This report is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information);
}

const std::vector<std::string>& commissionFormNames() { return commissionForms().names(); }

void registerForms()
{
    // File > TDS Details: a new window each time.
    commissionForms().add("frmTDS", [](const shell::FormCall&) { shell::addChild(newTdsWindow()); });
    // The commission maintenance window's irregular receipts: a new window each time.
    commissionForms().add("frmExtraCommRecv", [](const shell::FormCall&) { shell::addChild(newExtraCommForm()); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<CommissionModule>(); }

}  // namespace kd::commission
