// The program's last guard: an error that leaves a window's handler is told
// in a message and the program runs on. A binary of its own, because the
// guard is the application object itself.

#include <shell/program_app.h>

#include <widgets/messages.h>

#include <dao/error.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>

namespace kd {
namespace {

namespace msgbox = widgets::msgbox;

// The program's application object, made before any test runs.
class GuardedApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kd_guard_tests";
        static char* argv[] = {name, nullptr};
        static ProgramApplication* app = new ProgramApplication(argc, argv);  // lives as long as the binary
        ASSERT_EQ(QCoreApplication::instance(), app);
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuardedApp);

struct Thrown {
    const char* kind;
    std::function<void()> raise;
    std::string told;
};

TEST(ProgramApplication, AnErrorLeavingAClickIsToldAndTheWindowWorksOn)
{
    const std::vector<Thrown> cases = {
        {"std", [] { throw std::runtime_error("The bank list is empty."); },
         "The last action was stopped by an error:\nThe bank list is empty.\nThe program carries on."},
        {"layer", [] { throw dao::Error(3218, "RD_Tran", "Could not update; currently locked."); },
         "The last action was stopped by an error:\nError 3218: Could not update; currently locked.\nThe program "
         "carries on."},
        {"other", [] { throw 42; },
         "The last action was stopped by an error:\nAn unknown error.\nThe program carries on."},
    };
    for (const Thrown& c : cases) {
        widgets::ScriptedAnswers answers;
        QWidget window;
        auto* failing = new QPushButton("Post", &window);
        auto* next = new QPushButton("Next", &window);
        next->move(0, 40);
        int nextRan = 0;
        QObject::connect(failing, &QPushButton::clicked, c.raise);
        QObject::connect(next, &QPushButton::clicked, [&] { ++nextRan; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(failing, Qt::LeftButton);
        ASSERT_EQ(answers.count(), 1u) << c.kind;
        EXPECT_EQ(answers.last().text, c.told) << c.kind;
        EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Critical) << c.kind;
        EXPECT_EQ(answers.last().title, widgets::kProgramTitleCaps) << c.kind;

        // The window and its other buttons still answer, the failing one too.
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(nextRan, 1) << c.kind;
        EXPECT_TRUE(window.isVisible()) << c.kind;
        QTest::mouseClick(failing, Qt::LeftButton);
        EXPECT_EQ(answers.count(), 2u) << c.kind;
    }
}

TEST(ProgramApplication, AnErrorLeavingAQueuedCallIsToldAndTheEventLoopRunsOn)
{
    widgets::ScriptedAnswers answers;
    bool later = false;
    QTimer::singleShot(0, [] { throw std::logic_error("No agency is open."); });
    QTimer::singleShot(5, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The last action was stopped by an error:\nNo agency is open.\nThe program carries on.");
}

}  // namespace
}  // namespace kd
