#pragma once
// One QApplication for the whole test binary (gtest_main creates none); it is
// made before the first test runs.

#include <QApplication>

#include <gtest/gtest.h>

namespace kd::test {

inline QApplication* ensureApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "kd_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureApp(); }
};

inline ::testing::Environment* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace kd::test
