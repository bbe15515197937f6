// The form table's note of registrations and the service slots' list.
#include <kit/forms.h>
#include <kit/services.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kd::kit {
namespace {

struct Greeting {
    virtual ~Greeting() = default;
    virtual int answer() = 0;
};
struct FortyTwo final : Greeting {
    int answer() override { return 42; }
};

// At namespace scope, so its constructor has listed it before any test runs and its address stays
// good while the list is in use.
ServiceSlot<Greeting> gGreeting{"kit::testGreeting"};

TEST(ServiceSlots, ASlotIsListedByNameAndHoldsWhatIsProvidedUntilCleared)
{
    ServiceSlotBase* listed = findServiceSlot("kit::testGreeting");
    // Stops the test here on a mismatch, because the pointer is dereferenced below.
    ASSERT_EQ(listed, &gGreeting);
    const std::vector<ServiceSlotBase*> all = serviceSlots();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const ServiceSlotBase* a, const ServiceSlotBase* b) { return a->name() < b->name(); }));
    EXPECT_EQ(findServiceSlot("kit::noSuchSlot"), nullptr);

    EXPECT_FALSE(listed->isSet());
    EXPECT_EQ(gGreeting.get(), nullptr);
    // Provided through the typed slot and asked about through the base pointer: both are one
    // object, so each sees the other's change.
    gGreeting.provide(std::make_shared<FortyTwo>());
    EXPECT_TRUE(listed->isSet());
    ASSERT_TRUE(gGreeting);
    EXPECT_EQ(gGreeting->answer(), 42);
    listed->clear();
    EXPECT_FALSE(gGreeting);
}

TEST(FormTable, RegistrationsSinceAMarkCountAgainOnceEachInOrder)
{
    registerForm("frmKitTestB", [](const FormCall&) {});
    const std::size_t mark = registrationMark();
    registerForm("frmKitTestA", [](const FormCall&) {});
    registerForm("frmKitTestB", [](const FormCall&) {});  // again: it is this start's too
    registerForm("frmKitTestA", [](const FormCall&) {});
    // The log after the mark reads A, B, A. The second A is dropped, and B counts although it was
    // also registered before the mark, which leaves A, B.
    EXPECT_EQ(registeredSince(mark), (std::vector<std::string>{"frmKitTestA", "frmKitTestB"}));
    EXPECT_TRUE(registeredSince(registrationMark()).empty());
    // The table is shared by the whole process, so names left here would still be there for later
    // tests.
    unregisterForm("frmKitTestA");
    unregisterForm("frmKitTestB");
    EXPECT_FALSE(hasForm("frmKitTestA"));
    EXPECT_EQ(findForm("frmKitTestB"), nullptr);
}

struct CountingWatcher final : FormTableWatcher {
    int changes = 0;
    void formTableChanged() override { ++changes; }
};

TEST(FormTable, ItsWatcherIsToldOfEveryChangeUntilItGoes)
{
    CountingWatcher w;
    setFormTableWatcher(&w);
    registerForm("frmKitTestW", [](const FormCall&) {});
    unregisterForm("frmKitTestW");
    // One call for the registration and one for the removal.
    EXPECT_EQ(w.changes, 2);
    // The table holds a bare pointer to a local object, so it must be reset before the test
    // returns; a later change would otherwise call into a dead watcher.
    setFormTableWatcher(nullptr);
    registerForm("frmKitTestW", [](const FormCall&) {});
    unregisterForm("frmKitTestW");
    // Still 2: the second pair of changes had nobody to tell.
    EXPECT_EQ(w.changes, 2);
    EXPECT_EQ(formTableWatcher(), nullptr);
}

}  // namespace
}  // namespace kd::kit
