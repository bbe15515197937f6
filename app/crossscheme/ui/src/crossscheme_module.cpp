#include <crossscheme/acnt_smry_form.h>
#include <crossscheme/print_hooks.h>
#include <crossscheme/services.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::crossscheme {

namespace {

kit::FormGroup& crossSchemeForms()
{
    static kit::FormGroup forms;
    return forms;
}

class CrossSchemeModule final : public shell::Module {
public:
    std::string name() const override { return "crossscheme"; }
    void registerForms() override { kd::crossscheme::registerForms(); }
};

// With the module, so that the slots are linked wherever it is.
PrintHooks gPrintHooks;

}  // namespace

PrintHooks& printHooks() { return gPrintHooks; }

const std::vector<std::string>& crossSchemeFormNames() { return crossSchemeForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    crossSchemeForms().add("frmAcntSmry", [](const kit::FormCall&) { shell::addChild(newAcntSmryWindow()); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<CrossSchemeModule>(); }

}  // namespace kd::crossscheme
