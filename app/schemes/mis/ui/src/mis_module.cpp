#include <mis/services.h>

#include <mis/mis_rules.h>
#include <shell/module.h>

namespace kd::schemes::mis {

namespace {

class MISModule final : public shell::Module {
public:
    std::string name() const override { return "MIS"; }
    void provideServices() override { installMISTermRule(); }
    void registerForms() override { kd::schemes::mis::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<MISModule>(); }

}  // namespace kd::schemes::mis
