#include <upkeep/services.h>
#include <upkeep/frm_rewiting.h>
#include <upkeep/upgrade_rebuild.h>

#include <upkeep/conversion_form.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::upkeep {

namespace {

kit::FormGroup& upkeepForms()
{
    static kit::FormGroup forms;
    return forms;
}

class UpkeepModule final : public shell::Module {
public:
    std::string name() const override { return "upkeep"; }
    void provideServices() override
    {
        // Each service this package gives, one line each.
        upgrade::hooks().rebuildPPFYears.provide(makeUpgradePPFYearRebuild());
    }
    void registerForms() override { kd::upkeep::registerForms(); }
};

}  // namespace

const std::vector<std::string>& upkeepFormNames() { return upkeepForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    upkeepForms().add("frmRewiting", [](const kit::FormCall&) { openRewiting(); });
    upkeepForms().add("frmConversion", [](const shell::FormCall&) { shell::addChild(new frmConversion()); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<UpkeepModule>(); }

}  // namespace kd::upkeep
