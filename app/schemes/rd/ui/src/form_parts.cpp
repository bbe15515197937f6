// What the RD windows built from a description share.
#include <rd/form_parts.h>

#include <ui/list_cell_shown.h>

#include <kd/data/db_helpers.h>

#include <dao/value.h>

#include <QBoxLayout>
#include <QString>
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

}  // namespace kd::schemes::rd
