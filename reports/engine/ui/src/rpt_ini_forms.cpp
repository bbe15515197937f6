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

#include <map>
#include <utility>
#include <vector>

namespace quillon {

namespace {

// A box's own editor (combo and spin boxes) is kept through the box; Qt names
// its inner parts "qt_..." and every spin box's editor the same.
bool innerPart(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    return qobject_cast<const QLineEdit*>(w)
           && (qobject_cast<const QComboBox*>(w->parentWidget())
               || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()));
}

bool keptKind(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QListWidget*>(w);
}

// The form's kept controls with their keys, in the form's order. A named
// control's key is its name, followed by the index when it is one of a set
// (optPage with index 2: optPage2), as older files have it. A key met again
// gets _2, _3 ...; an unnamed control is keyed by its class and its number
// among the unnamed ones of that class (QSpinBox_1, QSpinBox_2).
std::vector<std::pair<QWidget*, std::string>> keyedControls(QWidget* form)
{
    std::vector<std::pair<QWidget*, std::string>> out;
    std::map<std::string, int> seen;  // upper-case key: uses
    std::map<std::string, int> unnamed;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (innerPart(w) || !keptKind(w))
            continue;
        std::string key;
        if (!w->objectName().isEmpty()) {
            key = w->objectName().toStdString();
            const QVariant idx = w->property("index");
            if (idx.isValid())
                key += std::to_string(idx.toInt());
        } else {
            const std::string kind = w->metaObject()->className();
            key = kind + "_" + std::to_string(++unnamed[kind]);
        }
        // the file compares keys without regard to case
        const int uses = ++seen[QString::fromStdString(key).toUpper().toStdString()];
        if (uses > 1)
            key += "_" + std::to_string(uses);
        out.emplace_back(w, std::move(key));
    }
    return out;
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

}  // namespace

void rptSaveOptions(clsRptINI& ini, QWidget* ofrmRepo, bool bDefault)
{
    if (!ofrmRepo)
        return;
    for (const auto& [w, key] : keyedControls(ofrmRepo)) {
        std::string value;
        if (auto* r = qobject_cast<QRadioButton*>(w))
            value = r->isChecked() ? "True" : "False";
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            value = c->checkState() == Qt::Checked ? "1"
                  : c->checkState() == Qt::PartiallyChecked ? "2" : "0";
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            value = e->text().toStdString();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            value = cb->currentText().toStdString();
        else if (!valueOf(w, value))
            continue;
        ini.PutValue(key, value, bDefault);
    }
}

void rptGetOptions(const clsRptINI& ini, QWidget* ofrmRepo, bool bDefault)
{
    if (!ofrmRepo)
        return;
    for (const auto& [w, key] : keyedControls(ofrmRepo)) {
        std::string v = ini.GetValue(key, bDefault);
        if (v.empty())
            continue;
        QString q = QString::fromStdString(v);
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            r->setChecked(q.compare("True", Qt::CaseInsensitive) == 0 || q == "-1");
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            int s = q.toInt();
            c->setCheckState(s == 1 ? Qt::Checked : s == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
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
