#pragma once
// The hourglass for as long as a command runs, however it ends. Does nothing
// without a GUI (the tools and tests that run without one).

#include <QApplication>

namespace kd::widgets {

class BusyCursor {
public:
    BusyCursor()
    {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (on_) QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool on_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
};

}  // namespace kd::widgets
