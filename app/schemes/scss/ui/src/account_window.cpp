#include <scss/account_window.h>

#include <QLineEdit>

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
    fitView();
}

}  // namespace kd::schemes::scss
