#include <charts/services.h>

#include <shell/module.h>

namespace kd::charts {

namespace {

class ChartsModule final : public shell::Module {
public:
    std::string name() const override { return "report charts"; }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<ChartsModule>(); }

}  // namespace kd::charts
