#include <ppf/services.h>

#include <shell/module.h>

namespace kd::schemes::ppf {

namespace {

class PPFModule final : public shell::Module {
public:
    std::string name() const override { return "PPF"; }
    void provideServices() override { installPPFEngine(); }
    void registerForms() override { kd::schemes::ppf::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<PPFModule>(); }

}  // namespace kd::schemes::ppf
