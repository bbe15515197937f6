#pragma once
// Every message box, confirmation and input box of the program goes through
// here, never through QMessageBox directly, so that a test can answer them
// (Yes, No, OK, a typed text) and read what was shown.
//
// Styles and answers are the platform's numbers, as in sorvik::msgbox.

#include <sorvik/libremote.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kd::widgets {

namespace msgbox = sorvik::msgbox;

// The program's own title, used when a caller passes none.
inline constexpr const char* kProgramTitle = "Kalvo Dunet";
// The title most boxes carry: the program's name in capitals.
inline constexpr const char* kProgramTitleCaps = "KALVO DUNET";

// What one box showed.
struct Message {
    std::string text;
    std::string title;
    int style = msgbox::OKOnly;
    bool isInput = false;        // an input box
    std::string defaultText;     // input boxes: the text offered
};

// Answers a box instead of the user: returns the button (msgbox::OK ...
// msgbox::No); for an input box, writes the typed text into *input (OK) or
// returns msgbox::Cancel.
using Answerer = std::function<int(const Message& message, std::string* input)>;

// Installs an answerer for the whole process; an empty one brings the real
// dialogs back. Returns the one it replaces.
Answerer setAnswerer(Answerer answerer);
const Answerer& answerer();

// The parent that real dialogs are shown over (default: the active window).
void setDialogParent(QWidget* parent);

// MsgBox: shows `text` under `title` (empty: kProgramTitle) with the buttons
// and icon of `style`; returns the button pressed.
int MsgBox(const std::string& text, int style = msgbox::OKOnly, const std::string& title = {});

// How many boxes with an OK button alone (a telling, asking nothing) were
// shown so far: a caller sees whether a step it ran told the user anything.
std::size_t toldCount();

// MsgBox once no transaction is open (at once when none is): for a message
// about work done inside a transaction, shown after its commit or rollback
// lets the files go. Its answer is not waited for, so only for boxes whose
// button decides nothing.
void MsgBoxWhenNoTransaction(const std::string& text, int style = msgbox::OKOnly, const std::string& title = {});

// InputBox: asks for a line of text. Cancel gives "" and sets *cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {}, bool* cancelled = nullptr);

// A box asked while a transaction is open would hold every other
// workstation's writes for as long as the user takes: the question belongs
// before the transaction, the message after it. Each such box is still
// shown, but logged and counted here; a watcher (the test programs install
// one that fails the running test) hears of it too.
using TransactionWatcher = std::function<void(const Message& message)>;
TransactionWatcher setTransactionWatcher(TransactionWatcher watcher);
std::size_t boxesAskedInTransaction();

// The hook through which the common library (sorvik::LibRemote::messageBox)
// asks the user: its boxes then go through MsgBox like every other.
sorvik::MessageHook libraryMessageHook();

// For tests: while alive, answers every box from a queue and records all of
// them. With the queue empty it answers as a user who gives up would
// (Cancel, No or OK: sorvik::giveUpAnswer). Restores the previous answerer.
class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // Queue the next answers, in order.
    ScriptedAnswers& answer(int button);
    ScriptedAnswers& yes() { return answer(msgbox::Yes); }
    ScriptedAnswers& no() { return answer(msgbox::No); }
    ScriptedAnswers& ok() { return answer(msgbox::OK); }
    ScriptedAnswers& cancel() { return answer(msgbox::Cancel); }
    // An input box answered with OK and `text`.
    ScriptedAnswers& type(const std::string& text);
    // Called for each box as it is shown, after it is recorded (for example
    // to check the state of a form while its box is open).
    void onMessage(std::function<void(const Message&)> hook) { hook_ = std::move(hook); }

    const std::vector<Message>& messages() const { return messages_; }
    std::size_t count() const { return messages_.size(); }
    const Message& last() const;  // throws std::out_of_range when none was shown
    std::size_t pending() const { return queue_.size(); }
    void clear() { messages_.clear(); }

private:
    struct Reply {
        int button;
        std::string text;
    };
    int handle(const Message& m, std::string* input);

    std::deque<Reply> queue_;
    std::vector<Message> messages_;
    std::function<void(const Message&)> hook_;
    Answerer previous_;
};

}  // namespace kd::widgets
