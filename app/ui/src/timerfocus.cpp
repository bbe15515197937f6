#include <ui/timerfocus.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kd::ui {

namespace {
QPointer<QWidget>& target()
{
    static QPointer<QWidget> t;
    return t;
}
}  // namespace

QWidget* gctlTimerFocus() { return target(); }
void setGctlTimerFocus(QWidget* control) { target() = control; }

void requestTimerFocus(QWidget* control, int delayMs)
{
    setGctlTimerFocus(control);
    QTimer::singleShot(delayMs, [] { FocusTimerProc(); });
}

void FocusTimerProc()
{
    QWidget* w = target();  // a control deleted meanwhile reads as none
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return;
    w->setFocus(Qt::OtherFocusReason);
}

}  // namespace kd::ui
