#pragma once
// One QApplication per test or benchmark binary (gtest_main and
// benchmark_main create none). Falls back to the offscreen platform when the
// binary is run by hand without a display setting.

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// A death test's child ends by exit(), which skips a temporary folder's own
// removal: `folder` goes after the program's own exit handlers (register it first).
inline void removeAtExit(const QString& folder)
{
    static std::string path;
    path = folder.toStdString();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    });
}

}  // namespace kd::test
