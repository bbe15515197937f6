/*
 * Shows message boxes and input prompts, or hands them to an installed answerer that replies in
 * place of the user. MsgBox and InputBox both fill a Message, report it if a transaction is open,
 * then call the answerer if there is one and a real Qt dialog if not. The answerer, the
 * transaction watcher, the dialog parent and the counters are process-wide state. ScriptedAnswers
 * installs itself as the answerer for its lifetime, records what was asked and replies from a
 * queue. An application-wide event filter, installed at startup, gives the keyboard back when a
 * modal window closes.
 */
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QApplication>
#include <QDebug>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace kd::widgets {

namespace {

// An empty Answerer means real dialogs are shown. A static inside the function is built on first
// use, so it is ready even for a caller that runs during static initialization.
Answerer& currentAnswerer()
{
    static Answerer a;
    return a;
}

QPointer<QWidget>& dialogParent()
{
    // A QPointer turns null when its widget is destroyed, so parentForDialog() then falls back to
    // the active window.
    static QPointer<QWidget> p;
    return p;
}

QWidget* parentForDialog()
{
    if (dialogParent())
        return dialogParent();
    return QApplication::activeWindow();
}

QString titleOrDefault(const std::string& title)
{
    return QString::fromStdString(title.empty() ? std::string(kProgramTitle) : title);
}

int showRealBox(const Message& m)
{
    QMessageBox box(parentForDialog());
    box.setWindowTitle(QString::fromStdString(m.title));
    box.setText(QString::fromStdString(m.text));
    switch (m.style & msgbox::IconMask) {
    case msgbox::Critical: box.setIcon(QMessageBox::Critical); break;
    case msgbox::Question: box.setIcon(QMessageBox::Question); break;
    case msgbox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case msgbox::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Pairs each Qt button with the answer callers expect. The order within a set matters, as the
    // default button is picked by position.
    struct B {
        QMessageBox::StandardButton qt;
        int answer;
    };
    std::vector<B> buttons;
    switch (m.style & msgbox::ButtonsMask) {
    case msgbox::OKCancel: buttons = {{QMessageBox::Ok, msgbox::OK}, {QMessageBox::Cancel, msgbox::Cancel}}; break;
    case msgbox::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, msgbox::Abort}, {QMessageBox::Retry, msgbox::Retry}, {QMessageBox::Ignore, msgbox::Ignore}};
        break;
    case msgbox::YesNoCancel:
        buttons = {{QMessageBox::Yes, msgbox::Yes}, {QMessageBox::No, msgbox::No}, {QMessageBox::Cancel, msgbox::Cancel}};
        break;
    case msgbox::YesNo: buttons = {{QMessageBox::Yes, msgbox::Yes}, {QMessageBox::No, msgbox::No}}; break;
    case msgbox::RetryCancel: buttons = {{QMessageBox::Retry, msgbox::Retry}, {QMessageBox::Cancel, msgbox::Cancel}}; break;
    // OK alone, and also any button value not listed above.
    default: buttons = {{QMessageBox::Ok, msgbox::OK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const auto& b : buttons)
        all |= b.qt;
    box.setStandardButtons(all);
    // Turns the default-button bits into a position: no bits give 0, the first button; YesNo with
    // DefaultButton2 gives 1, which is No. A position past the end of the set leaves the choice to
    // Qt.
    const std::size_t def = static_cast<std::size_t>((m.style & msgbox::DefaultMask) / msgbox::DefaultButton2);
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].qt);
    // exec() returns Qt's own button value, so it is looked up in the pairs to get the msgbox
    // answer.
    const int pressed = box.exec();
    for (const auto& b : buttons)
        if (b.qt == pressed)
            return b.answer;
    return sorvik::giveUpAnswer(m.style);  // closed with the window's close box
}

// Once a modal box or dialog closes, the window under it takes the keyboard
// again. A window manager does that; in a bare X session nothing would, and
// the program would take keys without knowing it has the focus: a box left
// after a message would never say so (no check, no refill).
class KeyboardBack : public QObject {
public:
    // Sees the events of every object in the application's main thread, so the cheap tests come
    // first. It returns false on every path: the event still reaches its object.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isModal()) return false;
        // Held weakly, since the parent may be destroyed before the timer fires.
        QPointer<QWidget> under = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // The Hide event comes while the window is still closing, so the check waits for the next
        // turn of the event loop, when the focus has settled.
        QTimer::singleShot(0, this, [under] {
            // Something already has the keyboard, or another modal window is up: leave it alone.
            if (QApplication::activeWindow() || QApplication::activeModalWidget()) return;
            QWidget* to = under && under->isVisible() ? under.data() : nullptr;
            // With no visible parent window, the first visible main window is taken.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!to && t->isVisible() && qobject_cast<QMainWindow*>(t)) to = t;
            if (to) to->activateWindow();
        });
        return false;
    }
};

void watchDialogsClosing()
{
    static KeyboardBack* back = new KeyboardBack;
    qApp->installEventFilter(back);
}
Q_COREAPP_STARTUP_FUNCTION(watchDialogsClosing)

TransactionWatcher& transactionWatcher()
{
    static TransactionWatcher w;
    return w;
}

std::size_t& askedInTransaction()
{
    static std::size_t n = 0;
    return n;
}

void watchForTransaction(const Message& m)
{
    if (!dao::anyTransactionOpen())
        return;
    // Counted whether or not a watcher is set.
    ++askedInTransaction();
    qCritical().noquote() << "A message box was asked while a transaction is open:"
                          << QString::fromStdString(m.text);
    if (transactionWatcher())
        transactionWatcher()(m);
}

}  // namespace

TransactionWatcher setTransactionWatcher(TransactionWatcher w)
{
    // The old watcher is returned so a caller can put it back later.
    TransactionWatcher old = std::move(transactionWatcher());
    transactionWatcher() = std::move(w);
    return old;
}

std::size_t boxesAskedInTransaction() { return askedInTransaction(); }

Answerer setAnswerer(Answerer a)
{
    Answerer old = std::move(currentAnswerer());
    currentAnswerer() = std::move(a);
    return old;
}

const Answerer& answerer() { return currentAnswerer(); }

void setDialogParent(QWidget* parent) { dialogParent() = parent; }

namespace {
std::size_t gTold = 0;
}

std::size_t toldCount() { return gTold; }

int MsgBox(const std::string& text, int style, const std::string& title)
{
    // Counts only boxes with a lone OK button, answered by script or by a user alike; InputBox
    // adds nothing here.
    if ((style & msgbox::ButtonsMask) == msgbox::OKOnly) ++gTold;
    Message m;
    m.text = text;
    m.title = titleOrDefault(title).toStdString();
    m.style = style;
    // Reported before the box is shown, as a real one blocks until it is closed.
    watchForTransaction(m);
    if (currentAnswerer())
        return currentAnswerer()(m, nullptr);
    return showRealBox(m);
}

void MsgBoxWhenNoTransaction(const std::string& text, int style, const std::string& title)
{
    // Captures copies, so a delayed message doesn't depend on the caller's strings.
    dao::afterTransactions([text, style, title] { MsgBox(text, style, title); });
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                     bool* cancelled)
{
    Message m;
    m.text = prompt;
    m.title = titleOrDefault(title).toStdString();
    m.style = msgbox::OKCancel;
    m.isInput = true;
    m.defaultText = defaultText;
    watchForTransaction(m);
    std::string typed;
    bool ok = false;
    if (currentAnswerer()) {
        // Starts as the default, so an answerer that returns OK without writing any text accepts
        // it, as a user pressing OK would.
        typed = defaultText;
        ok = currentAnswerer()(m, &typed) == msgbox::OK;
    } else {
        const QString t = QInputDialog::getText(parentForDialog(), QString::fromStdString(m.title),
                                                QString::fromStdString(prompt), QLineEdit::Normal,
                                                QString::fromStdString(defaultText), &ok);
        typed = t.toStdString();
    }
    // Cancelling and confirming an empty text both return an empty string; only this flag tells
    // them apart.
    if (cancelled)
        *cancelled = !ok;
    return ok ? typed : std::string();
}

sorvik::MessageHook libraryMessageHook()
{
    // The hook takes the title before the style, MsgBox the style before the title.
    return [](const std::string& text, const std::string& title, int style) { return MsgBox(text, style, title); };
}

ScriptedAnswers::ScriptedAnswers()
{
    // The answerer holds this object's address, so the object must stay where it is until its
    // destructor puts the previous one back. Nested objects must therefore end in reverse order.
    previous_ = setAnswerer([this](const Message& m, std::string* input) { return handle(m, input); });
}

ScriptedAnswers::~ScriptedAnswers() { setAnswerer(std::move(previous_)); }

ScriptedAnswers& ScriptedAnswers::answer(int button)
{
    queue_.push_back({button, {}});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::type(const std::string& text)
{
    // An empty text leaves the prompt's default in place, just as answer(msgbox::OK) does.
    queue_.push_back({msgbox::OK, text});
    return *this;
}

const Message& ScriptedAnswers::last() const
{
    if (messages_.empty())
        throw std::out_of_range("no message was shown");
    return messages_.back();
}

int ScriptedAnswers::handle(const Message& m, std::string* input)
{
    // Recorded before anything else, so last() finds it even from the hook.
    messages_.push_back(m);
    // Runs before the queue is looked at, so a hook can still queue the reply to this very
    // message.
    if (hook_)
        hook_(m);
    if (queue_.empty())
        return sorvik::giveUpAnswer(m.style);
    Reply r = queue_.front();
    queue_.pop_front();
    // A message box passes no input, so text queued for it is dropped and only the button counts.
    if (input && r.button == msgbox::OK && !r.text.empty())
        *input = r.text;
    return r.button;
}

}  // namespace kd::widgets

// The test programs' environment finds this by name (when the program links
// the message component) to fail a test that asks inside a transaction.
extern "C" void kdWidgetsWatchTransactions(void (*report)(const char* text))
{
    // A null report removes the watcher. The text handed to report belongs to the message, so it
    // must be copied if kept after the call.
    if (!report)
        kd::widgets::setTransactionWatcher({});
    else
        kd::widgets::setTransactionWatcher([report](const kd::widgets::Message& m) { report(m.text.c_str()); });
}
