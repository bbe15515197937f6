#include <scss/account_window.h>

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace kd::schemes::scss {

void SCSSAccountWindow::showWhole(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
    // What the box takes around its text: its usual width less the room for its usual text.
    const QFontMetrics fm(box->font());
    const int usual = box->sizeHint().width();
    const int around = std::max(0, usual - 17 * fm.horizontalAdvance(QLatin1Char('x')));
    box->setMinimumWidth(std::max(usual, fm.horizontalAdvance(text) + around + 4));
    // The sections between it and the window take the new width at once, not at their next event.
    for (QWidget* w = box->parentWidget(); w && w != this; w = w->parentWidget())
        if (QLayout* l = w->layout()) l->activate();
    if (inDetail()) fitView();
}

void SCSSAccountWindow::showView(bool detail)
{
    QLayout* top = layout();
    if (!isWindow() || !isVisible() || !top) {
        swapView(detail);
        return;
    }
    const bool leaving = !detail && inDetail();
    if (detail && !inDetail()) listSize_ = size();
    // Held while one view goes and the other comes: a control shown while
    // the other view is still in would grow the window to hold both.
    top->setEnabled(false);
    swapView(detail);
    top->setEnabled(true);
    top->activate();
    if (detail)
        fitView();
    else if (leaving && listSize_.isValid())
        fitTo(listSize_);
}

void SCSSAccountWindow::fitView()
{
    if (!isWindow() || !isVisible()) return;
    if (QLayout* top = layout()) top->activate();
    fitTo(sizeHint());
}

void SCSSAccountWindow::fitTo(QSize wanted)
{
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(s->availableGeometry().size());
    wanted = wanted.expandedTo(minimumSize());
    if (wanted != size()) resize(wanted);
}

}  // namespace kd::schemes::scss
