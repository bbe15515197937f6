#include <td/services.h>

#include <shell/module.h>

namespace kd::schemes::td {

namespace {

class TDModule final : public shell::Module {
public:
    std::string name() const override { return "TD"; }
    void registerForms() override { kd::schemes::td::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<TDModule>(); }

}  // namespace kd::schemes::td
