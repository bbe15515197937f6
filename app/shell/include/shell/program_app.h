#pragma once
// The program's application object: the last guard of the event loop. An
// error that a window's handler let through is told in a message and the
// program runs on, instead of the error ending it with the user's work.

#include <QApplication>

namespace kd {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Tells the user of the error being handled (call it from a catch block):
// at once, or once the transactions open now have ended.
void ReportUnhandledError();

}  // namespace kd
