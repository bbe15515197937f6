#include <shell/program_app.h>

#include <widgets/messages.h>

#include <dao/error.h>

#include <QApplication>

namespace kd {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledError();
    }
    return false;
}

namespace {

std::string unhandledErrorText(std::exception_ptr error)
{
    std::string what;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const dao::Error& e) {
        what = "Error " + std::to_string(e.number()) + ": " + e.description();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "An unknown error.";
    }
    return "The last action was stopped by an error:\n" + what + "\nThe program carries on.";
}

}  // namespace

void ReportUnhandledError()
{
    const std::string text = unhandledErrorText(std::current_exception());
    try {
        // A transaction still open belongs to work under way further out
        // (a nested event loop): the message waits until it ends.
        widgets::MsgBoxWhenNoTransaction(text, widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                         widgets::kProgramTitleCaps);
    } catch (...) {
        // Nothing more can be told; the program still runs on.
    }
}

}  // namespace kd
