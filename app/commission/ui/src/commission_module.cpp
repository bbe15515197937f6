#include <commission/services.h>

#include <commission/comm_window.h>
#include <commission/tds_window.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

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

}  // namespace

const std::vector<std::string>& commissionFormNames() { return commissionForms().names(); }

void registerForms()
{
    // File > TDS Details: a new window each time.
    // File > Commission Maintenance: a new window each time.
    commissionForms().add("frmCommSmry", [](const shell::FormCall&) { shell::addChild(new frmCommSmry()); });
    commissionForms().add("frmTDS", [](const shell::FormCall&) { shell::addChild(newTdsWindow()); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<CommissionModule>(); }

}  // namespace kd::commission
