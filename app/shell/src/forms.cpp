#include <shell/forms.h>
#include <shell/menuhost.h>
#include <shell/rights.h>

#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <map>

namespace kd::shell {

namespace {

MenuHost* gHost = nullptr;

// The openForm call whose launcher is running: its flags, and the forms the
// launcher handed to addChild.
struct LaunchingCall {
    unsigned flags = 0;
    std::vector<QPointer<QWidget>> shown;
};
LaunchingCall* gLaunching = nullptr;

// The open instance of each shared form and the call that opened it.
struct SharedInstance {
    QPointer<QWidget> form;
    std::string method;
    std::vector<dao::Variant> args;
};

std::map<std::string, SharedInstance>& sharedInstances()
{
    static std::map<std::string, SharedInstance> m;
    return m;
}

QMdiSubWindow* frameOfForm(QWidget* form)
{
    auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    return sub && sub->widget() == form ? sub : nullptr;
}

constexpr const char* kClosedMark = "kdFormClosed";

// Ends the wait of a modal call once none of its forms is open any more.
class ModalWait : public QObject {
public:
    explicit ModalWait(const std::vector<QPointer<QWidget>>& forms) : forms_(forms)
    {
        for (const QPointer<QWidget>& f : forms_)
            if (f) {
                f->installEventFilter(this);
                connect(f, &QObject::destroyed, this, [this] { recheck(); });
            }
    }
    bool anyOpen() const
    {
        for (const QPointer<QWidget>& f : forms_)
            if (f && !f->isHidden()) return true;
        return false;
    }
    void run()
    {
        if (anyOpen()) loop_.exec();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) recheck();
        return QObject::eventFilter(watched, event);
    }

private:
    // Queued: a form being destroyed still counts until its guard clears.
    void recheck()
    {
        QMetaObject::invokeMethod(
            this, [this] { if (!anyOpen()) loop_.quit(); }, Qt::QueuedConnection);
    }
    std::vector<QPointer<QWidget>> forms_;
    QEventLoop loop_;
};

// Calls its `over` once none of the forms is open any more, then goes.
class OverWatch : public QObject {
public:
    OverWatch(const std::vector<QPointer<QWidget>>& forms, std::function<void()> over, OverCalled when)
        : forms_(forms), over_(std::move(over)), when_(when)
    {
        for (const QPointer<QWidget>& f : forms_)
            if (f) {
                f->installEventFilter(this);
                connect(f, &QObject::destroyed, this, [this] { recheck(); });
            }
    }
    bool anyOpen() const
    {
        for (const QPointer<QWidget>& f : forms_)
            if (f && !f->isHidden() && !formClosed(f)) return true;
        return false;
    }
    void finish()
    {
        std::function<void()> over = std::move(over_);
        over_ = nullptr;
        deleteLater();
        if (over) over();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            // A hidden form is hidden already as its Hide arrives.
            if (when_ == OverCalled::AsHidden && over_ && !anyOpen())
                finish();
            else
                recheck();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Queued: a form being destroyed still counts until its guard clears.
    void recheck()
    {
        QMetaObject::invokeMethod(
            this, [this] { if (over_ && !anyOpen()) finish(); }, Qt::QueuedConnection);
    }
    std::vector<QPointer<QWidget>> forms_;
    std::function<void()> over_;
    OverCalled when_;
};

bool openFormShowing(const std::string& name, const FormCall& call, std::vector<QPointer<QWidget>>* shown);

}  // namespace

void unregisterForm(const std::string& name)
{
    sharedInstances().erase(name);
    kit::unregisterForm(name);
}

unsigned launchingFlags() { return gLaunching ? gLaunching->flags : 0u; }

void noteLaunchedForm(QWidget* form)
{
    if (gLaunching && form) gLaunching->shown.emplace_back(form);
}

bool closeShownForm(QWidget* form)
{
    QMdiSubWindow* sub = frameOfForm(form);
    const bool closed = sub ? sub->close() : form->close();
    if (closed) form->setProperty(kClosedMark, true);
    return closed;
}

bool formClosed(const QWidget* form) { return form && form->property(kClosedMark).toBool(); }

void activateForm(QWidget* form)
{
    if (!form) return;
    if (QMdiSubWindow* sub = frameOfForm(form)) {
        form->show();
        if (sub->isMinimized()) sub->showNormal();
        else sub->show();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (form->isMinimized()) form->showNormal();
    else form->show();
    form->raise();
    form->activateWindow();
}

bool openForm(const std::string& name, const FormCall& call) { return openFormShowing(name, call, nullptr); }

bool openFormThen(const std::string& name, const FormCall& call, std::function<void()> over)
{
    return openFormThen(name, call, std::move(over), OverCalled::NextTurn);
}

bool openFormThen(const std::string& name, const FormCall& call, std::function<void()> over, OverCalled when)
{
    std::vector<QPointer<QWidget>> shown;
    if (!openFormShowing(name, call, &shown)) return false;
    auto* watch = new OverWatch(shown, std::move(over), when);
    if (!watch->anyOpen()) watch->finish();
    return true;
}

namespace {

bool openFormShowing(const std::string& name, const FormCall& call, std::vector<QPointer<QWidget>>* shown)
{
    if (!kit::hasForm(name)) return false;
    // A user without the form's right is told so, and nothing opens.
    if (!checkRight(name)) return false;
    if (call.flags & formflag::Shared) {
        auto s = sharedInstances().find(name);
        if (s != sharedInstances().end() && s->second.form && !formClosed(s->second.form)) {
            QWidget* open = s->second.form;
            if (s->second.method == call.method && s->second.args == call.args) {
                activateForm(open);
                return true;
            }
            // Asked for other contents: the one instance is opened anew,
            // unless it refuses to close.
            if (!closeShownForm(open)) {
                activateForm(open);
                return true;
            }
        }
    }
    // Copy: a launcher may register forms itself.
    // (found again: the right's box may have let a registration change)
    const FormLauncher* registered = kit::findForm(name);
    if (!registered) return false;
    FormLauncher launcher = *registered;
    LaunchingCall launching;
    launching.flags = call.flags;
    LaunchingCall* outer = gLaunching;
    gLaunching = &launching;
    try {
        launcher(call);
    } catch (...) {
        gLaunching = outer;
        throw;
    }
    gLaunching = outer;
    if (call.flags & formflag::Shared) {
        QPointer<QWidget> first;
        for (const QPointer<QWidget>& f : launching.shown)
            if (f) {
                first = f;
                break;
            }
        if (first) sharedInstances()[name] = {first, call.method, call.args};
    }
    if (call.flags & formflag::Modal) ModalWait(launching.shown).run();
    if (shown) *shown = launching.shown;
    return true;
}

}  // namespace

MenuHost* menuHost() { return gHost; }
void setMenuHost(MenuHost* host) { gHost = host; }

}  // namespace kd::shell
