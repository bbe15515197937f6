#pragma once
// One QApplication per test or benchmark binary (gtest_main and
// benchmark_main create none). Falls back to the offscreen platform when the
// binary is run by hand without a display setting.

#include <QApplication>

namespace kd::test {

inline QApplication* ensureApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "kd_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

}  // namespace kd::test
