#include <designer/designer.h>

#include <shell/module.h>

namespace kd::designer {

namespace {

class DesignerModule final : public shell::Module {
public:
    std::string name() const override { return "report designer"; }
    void provideServices() override { provideDesignerChooser(); }
    void registerForms() override { registerDesignerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DesignerModule>(); }

}  // namespace kd::designer
