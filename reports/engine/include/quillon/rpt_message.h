#pragma once
// Message boxes of the engine. The engine core shows no widgets itself: every
// message goes through one settable handler (the program installs its
// message component; tests record). Without a handler a message is written
// to stderr and answered with the default button.

#include <functional>
#include <string>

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
// Shows a message through the handler; returns its answer.
int rptMsgBox(const std::string& text, int style = msgstyle::OkOnly,
              const std::string& title = kRptMsgTitle);

// Help: the program's help viewer shows a topic of its help file. Without a
// handler nothing is shown.
void setRptHelpHandler(std::function<void(int topic)> handler);
bool hasRptHelpHandler();
void rptShowHelp(int topic);

}  // namespace quillon
