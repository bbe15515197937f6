#include <dailyrd/services.h>

#include <dailyrd/rules.h>
#include <shell/module.h>

namespace kd::dailyrd {

namespace {

class DailyRDModule final : public shell::Module {
public:
    std::string name() const override { return "Daily RD"; }
    void provideServices() override { installDailyRDRules(); }
    void registerForms() override { kd::dailyrd::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DailyRDModule>(); }

}  // namespace kd::dailyrd
