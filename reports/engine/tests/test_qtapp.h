#pragma once
// One QApplication for the whole test binary (fonts, widgets and printers need
// it). Every test that touches Qt GUI classes calls ensureQtApp() first.

#include <QApplication>

namespace quillon_test {

inline QApplication* ensureQtApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "kd_reports_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

}  // namespace quillon_test
