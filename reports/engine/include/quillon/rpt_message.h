#pragma once
// Message boxes of the engine. The engine core shows no widgets itself: every
// message goes through one settable handler (the program installs its
// message component; tests record). The devices' messages and the preview
// window's come through here too. Without a handler the installed platform
// shows the message (the widget library: a message box when there is a
// screen; headless: stderr) and it is answered with the default button.

#include <functional>
#include <string>

class QWidget;

namespace quillon {

// Style bits, as the program's message component takes them.
namespace msgstyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}  // namespace msgstyle

// Answers.
namespace msgresult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace msgresult

// The engine library's default title for its messages.
inline constexpr const char* kRptMsgTitle = "Quillon";

using RptMessageHandler =
    std::function<int(const std::string& text, int style, const std::string& title)>;

// Installs the handler; an empty function restores the default.
void setRptMessageHandler(RptMessageHandler handler);
bool hasRptMessageHandler();
// The answer of a message nobody can answer: the default button.
int rptDefaultAnswer(int style);
// Shows a message through the handler; returns its answer.
int rptMsgBox(const std::string& text, int style = msgstyle::OkOnly,
              const std::string& title = kRptMsgTitle);

// Help: the program's help viewer shows a topic of its help file. Without a
// handler nothing is shown.
void setRptHelpHandler(std::function<void(int topic)> handler);
bool hasRptHelpHandler();
void rptShowHelp(int topic);

// The print-setup dialog the page control and the chooser open
// (rptPrinterSetup in quillon/rpt_dialogs.h); empty: the platform's own.
using RptPrinterSetupHook = std::function<void(QWidget* parent)>;
void setRptPrinterSetupHook(RptPrinterSetupHook hook);
const RptPrinterSetupHook& rptPrinterSetupHook();

// The name and place of a file a run writes (the PDF of the PDF printer, the
// rich-text file of "Print to file"): the handler asks the user, starting on
// `suggested`, and returns "" when the user cancelled. Without a handler the
// suggestion is taken as it stands.
using RptSaveFileHook = std::function<std::string(const std::string& caption, const std::string& suggested,
                                                  const std::string& filter)>;
void setRptSaveFileHook(RptSaveFileHook hook);
bool hasRptSaveFileHook();
std::string rptAskSaveFile(const std::string& caption, const std::string& suggested, const std::string& filter);

// Everything of the engine that reaches the user.
struct RptUserInterface {
    // Every message box: the engine's own (rptMsgBox), the devices'
    // (deviceMessage) and the preview window's.
    RptMessageHandler message;
    // Help topics (rptShowHelp).
    std::function<void(int topic)> help;
    // The print-setup dialog; empty keeps the platform's.
    RptPrinterSetupHook printerSetup;
    // The file picker of a run's output file; empty: the suggestion is taken.
    RptSaveFileHook saveFile;
};

// The one call the program makes (at start-up, after rptInstallWidgets):
// routes all of the engine's messages, help and print setup to ui. A device
// message handler set before is dropped, so device messages reach ui.message
// as well (style Exclamation, title kRptMsgTitle); preview windows use it
// unless one was given a handler of its own. Empty members restore the
// defaults.
void setRptUserInterface(RptUserInterface ui);

}  // namespace quillon
