#include <scss/services.h>

#include <scss/scss_rules.h>
#include <shell/module.h>

namespace kd::schemes::scss {

namespace {

class SCSSModule final : public shell::Module {
public:
    std::string name() const override { return "SCSS"; }
    void provideServices() override { installSCSSInterestRules(); }
    void registerForms() override { kd::schemes::scss::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SCSSModule>(); }

}  // namespace kd::schemes::scss
