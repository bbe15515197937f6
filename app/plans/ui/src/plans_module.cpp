#include <plans/services.h>
#include <plans/frm_schm_features.h>
#include <plans/frm_view_scheme_features.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::plans {

namespace {

kit::FormGroup& plansForms()
{
    static kit::FormGroup forms;
    return forms;
}

class PlansModule final : public shell::Module {
public:
    std::string name() const override { return "plans"; }
    void provideServices() override
    {
        // Each service this package gives, one line each.
    }
    void registerForms() override { kd::plans::registerForms(); }
};

}  // namespace

const std::vector<std::string>& plansFormNames() { return plansForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    plansForms().add(kSchmFeaturesForm, [](const kit::FormCall&) { openSchmFeatures(); });
    plansForms().add(kViewSchemeFeaturesForm, [](const kit::FormCall&) { openViewSchemeFeatures(); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<PlansModule>(); }

}  // namespace kd::plans
