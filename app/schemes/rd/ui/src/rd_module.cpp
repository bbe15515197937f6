#include <rd/services.h>

#include <masters/view_launchers.h>
#include <rd/city_locat_input.h>
#include <shell/module.h>

namespace kd::rd {

namespace {

class RDModule final : public shell::Module {
public:
    std::string name() const override { return "RD"; }
    void provideServices() override
    {
        // Views > RD > Account > Locality Wise asks for the city and locality here.
        masters::cityLocalityInput().provide(std::make_shared<CityLocalityDialog>());
    }
    void registerForms() override { kd::rd::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<RDModule>(); }

}  // namespace kd::rd
