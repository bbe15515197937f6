// What the RD windows built from a description share.
#include <rd/form_parts.h>

#include <ui/list_cell_shown.h>

#include <kd/data/db_helpers.h>
#include <widgets/focus.h>
#include <widgets/messages.h>

#include <dao/value.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kd::schemes::rd {

void rdListsTakeRoom(QWidget* form, std::initializer_list<QWidget*> lists)
{
    auto* top = qobject_cast<QBoxLayout*>(form->layout());
    if (!top) return;
    for (int i = 0; i < top->count(); ++i) {
        QWidget* w = top->itemAt(i)->widget();
        top->setStretch(i, w && std::find(lists.begin(), lists.end(), w) != lists.end() ? 1 : 0);
    }
}

QString rdPlainMoney(dao::Currency c) { return QString::number(c.toDouble(), 'f', 2); }
QString rdListMoneyOf(const dao::Variant& v)
{
    static const ui::cellshown::Shown shown = ui::cellshown::indianMoney("##,##,##,##0.00");
    return shown(v);
}
QString rdListMoney(dao::Currency c) { return rdListMoneyOf(dao::Variant(c)); }

RDLeaveRefusal::RDLeaveRefusal(QWidget* box, std::function<std::optional<std::string>()> fault, QWidget* free)
    : QObject(box), box_(box), fault_(std::move(fault)), free_(free)
{
    box->installEventFilter(this);
}

bool RDLeaveRefusal::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::FocusOut || refusing_ || !widgets::leftByUser(e) || !box_->isVisible()) return false;
    QWidget* next = QApplication::focusWidget();
    if (widgets::onlyCloses(next) || box_->isAncestorOf(next) || (free_ && free_->isAncestorOf(next))) return false;
    const std::optional<std::string> why = fault_();
    if (!why) return false;
    // The click that took the focus away is the message's: the button does not act on it.
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
        if (auto* button = qobject_cast<QAbstractButton*>(next)) widgets::swallowPressingClick(button);
    refusing_ = true;
    widgets::MsgBox(*why, widgets::msgbox::OKOnly);
    // Back once the focus change under way is over.
    QTimer::singleShot(0, this, [this] {
        box_->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(box_)) line->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(box_); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
        refusing_ = false;
    });
    return false;
}

}  // namespace kd::schemes::rd
