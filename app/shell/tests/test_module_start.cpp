// Starting the modules: every slot emptied first, each module's services
// and forms noted as its own, the same on a second start as on the first.
#include "module_menus.h"

#include <kit/forms.h>
#include <kit/services.h>
#include <shell/module.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::test {
namespace {

// The smallest service a slot can hold; the hour is the value by which a reader shows that it
// reached the provider's object.
struct Clock {
    virtual ~Clock() = default;
    virtual int hour() = 0;
};
struct Noon final : Clock {
    int hour() override { return 12; }
};
kit::ServiceSlot<Clock> gClock{"test::clock"};
// Neither module fills this slot, so only the start itself can empty it.
kit::ServiceSlot<Clock> gSpareClock{"test::spareClock"};

class Provider final : public shell::Module {
public:
    std::string name() const override { return "provider"; }
    // Every start puts a new object into the slot.
    void provideServices() override { gClock.provide(std::make_shared<Noon>()); }
    void registerForms() override
    {
        // The handlers do nothing, since only the noting of the names is tested.
        kit::registerForm("frmStartX", [](const kit::FormCall&) {});
        kit::registerForm("frmStartY", [](const kit::FormCall&) {});
    }
};

class Reader final : public shell::Module {
public:
    std::string name() const override { return "reader"; }
    void registerForms() override
    {
        // asks for the clock as it registers: the services come first
        hourSeen = gClock ? gClock->hour() : -1;
        // The provider registers this name too. It must be noted for both modules, not just for
        // the one that came first.
        kit::registerForm("frmStartY", [](const kit::FormCall&) {});
        kit::registerForm("frmStartZ", [](const kit::FormCall&) {});
    }
    // Zero is neither the noon hour nor the -1 of an empty slot, so a registration that never ran
    // shows up as well.
    int hourSeen = 0;
};

class ModuleStartTest : public ::testing::Test {
protected:
    // Forms and slots outlive the test's modules, so they are taken back by hand.
    void TearDown() override
    {
        for (const char* f : {"frmStartX", "frmStartY", "frmStartZ"}) kit::unregisterForm(f);
        gClock.clear();
        startPackageMenus();
    }
};

TEST_F(ModuleStartTest, EachStartNotesEveryModulesServicesAndFormsAfresh)
{
    gSpareClock.provide(std::make_shared<Noon>());  // left from an earlier start
    for (int start = 1; start <= 2; ++start) {
        shell::ModuleList modules;
        modules.push_back(std::make_unique<Provider>());
        auto reader = std::make_unique<Reader>();
        // The list takes ownership on the next line; this plain pointer stays valid until the list
        // goes at the end of the round.
        Reader* r = reader.get();
        modules.push_back(std::move(reader));
        // Counted as a difference, because other tests in the same process may have started
        // modules before.
        const unsigned before = shell::moduleStarts();
        shell::startModules(modules);
        EXPECT_EQ(shell::moduleStarts(), before + 1);

        EXPECT_FALSE(gSpareClock) << "start " << start << ": a slot no module fills stays filled";
        EXPECT_EQ(r->hourSeen, 12) << "start " << start;
        const std::vector<shell::StartedModule>& s = shell::startedModules();
        // The checks below index both records, so a wrong size ends the test first.
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].name, "provider");
        // The whole list is compared: notes that piled up would name the clock twice on the second
        // start.
        EXPECT_EQ(s[0].services, std::vector<std::string>{"test::clock"}) << "start " << start;
        EXPECT_EQ(s[0].forms, (std::vector<std::string>{"frmStartX", "frmStartY"})) << "start " << start;
        EXPECT_TRUE(s[1].services.empty());
        EXPECT_EQ(s[1].forms, (std::vector<std::string>{"frmStartY", "frmStartZ"})) << "start " << start;
    }
}

}  // namespace
}  // namespace kd::test
