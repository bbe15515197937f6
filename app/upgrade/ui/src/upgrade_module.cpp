#include <upgrade/database_upgrade_service.h>
#include <upgrade/services.h>
#include <upgrade/steps.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/agntserv.h>
#include <shell/module.h>

#include <memory>

namespace kd::upgrade {

namespace {

kit::FormGroup& upgradeForms()
{
    static kit::FormGroup forms;
    return forms;
}

class UpgradeModule final : public shell::Module {
public:
    std::string name() const override { return "upgrade"; }
    void provideServices() override
    {
        // Each service this package gives, one line each.
        (void)hooks();  // the upgrade's own slots are the program's
        AgntServ::databaseUpgrade().provide(std::make_shared<DatabaseUpgradeService>());
    }
    void registerForms() override { kd::upgrade::registerForms(); }
};

}  // namespace

const std::vector<std::string>& upgradeFormNames() { return upgradeForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<UpgradeModule>(); }

}  // namespace kd::upgrade
