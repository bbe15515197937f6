#include <nsckvp/services.h>

#include <masters/view_launchers.h>
#include <nsckvp/date_dialog.h>
#include <shell/module.h>

namespace kd::schemes::nsckvp {

namespace {

class NSCKVPModule final : public shell::Module {
public:
    std::string name() const override { return "NSC/KVP"; }
    void provideServices() override
    {
        // The Individual and Family Wise items ask for the period after their pick.
        masters::dateDialog().provide(std::make_shared<ViewDatesDialog>());
    }
    void registerForms() override { kd::schemes::nsckvp::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<NSCKVPModule>(); }

}  // namespace kd::schemes::nsckvp
