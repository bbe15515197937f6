// The widget half of the options file: reading and filling a form's controls.
#include <quillon/rpt_ini_forms.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

namespace quillon {

namespace {

// Name, followed by the index when the control is one of a set.
std::string controlKey(const QWidget* w)
{
    std::string name = w->objectName().toStdString();
    QVariant idx = w->property("index");
    if (idx.isValid())
        name += std::to_string(idx.toInt());
    return name;
}

// The value-keeping input boxes (numbers, dates): their value as text.
bool valueOf(const QWidget* w, std::string& out)
{
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(w)) {
        out = QString::number(d->value()).toStdString();
        return true;
    }
    if (auto* s = qobject_cast<const QSpinBox*>(w)) {
        out = std::to_string(s->value());
        return true;
    }
    if (auto* de = qobject_cast<const QDateTimeEdit*>(w)) {
        out = de->dateTime().toString(Qt::ISODate).toStdString();
        return true;
    }
    return false;
}

bool setValueOf(QWidget* w, const std::string& v)
{
    QString q = QString::fromStdString(v);
    if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        d->setValue(q.toDouble());
        return true;
    }
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(q.toInt());
        return true;
    }
    if (auto* de = qobject_cast<QDateTimeEdit*>(w)) {
        de->setDateTime(QDateTime::fromString(q, Qt::ISODate));
        return true;
    }
    return false;
}

bool isControl(const QWidget* w) { return !w->objectName().isEmpty(); }

}  // namespace

void rptSaveOptions(clsRptINI& ini, QWidget* ofrmRepo, bool bDefault)
{
    if (!ofrmRepo)
        return;
    for (QWidget* w : ofrmRepo->findChildren<QWidget*>()) {
        if (!isControl(w))
            continue;
        std::string value;
        if (auto* r = qobject_cast<QRadioButton*>(w))
            value = r->isChecked() ? "True" : "False";
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            value = c->checkState() == Qt::Checked ? "1"
                  : c->checkState() == Qt::PartiallyChecked ? "2" : "0";
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // a combo box's own editor is saved through the combo box
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            value = e->text().toStdString();
        } else if (auto* cb = qobject_cast<QComboBox*>(w))
            value = cb->currentText().toStdString();
        else if (!valueOf(w, value))
            continue;
        ini.PutValue(controlKey(w), value, bDefault);
    }
}

void rptGetOptions(const clsRptINI& ini, QWidget* ofrmRepo, bool bDefault)
{
    if (!ofrmRepo)
        return;
    for (QWidget* w : ofrmRepo->findChildren<QWidget*>()) {
        if (!isControl(w))
            continue;
        std::string v = ini.GetValue(controlKey(w), bDefault);
        if (v.empty())
            continue;
        QString q = QString::fromStdString(v);
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            r->setChecked(q.compare("True", Qt::CaseInsensitive) == 0 || q == "-1");
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            int s = q.toInt();
            c->setCheckState(s == 1 ? Qt::Checked : s == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                e->setText(q);
        } else if (setValueOf(w, v)) {
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < cb->count(); ++i)
                if (cb->itemText(i) == q) {
                    cb->setCurrentIndex(i);
                    break;
                }
        } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < lw->count(); ++i)
                if (lw->item(i)->text() == q) {
                    lw->setCurrentRow(i);
                    break;
                }
        }
    }
}

}  // namespace quillon
