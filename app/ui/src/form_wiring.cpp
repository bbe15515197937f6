/*
 * Wires a built form: buttons and keys to actions, tab order, controls shown while their option is
 * chosen, and edits reported when a field is left changed. The free functions keep no state of
 * their own, though useWhileChosen shares its table of uses with the slot it connects. LeftFilters
 * remembers the last value taken for a control, and its check for a change also replaces that
 * value.
 */
#include <ui/form_wiring.h>

#include <ui/choices.h>
#include <ui/formdesc.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <memory>

namespace kd::ui {

void onClicked(const FormFields& fields, QObject* context, std::initializer_list<NamedAction> actions)
{
    for (const NamedAction& a : actions) fields.onPress(a.name, context, a.action);
}

// A name not found is skipped and the chain goes on from the last widget found: for a, x, b with
// no x, b follows a.
void tabThrough(QWidget* form, std::initializer_list<const char*> names)
{
    QWidget* before = nullptr;
    for (const char* name : names) {
        QWidget* w = form->findChild<QWidget*>(name);
        if (before && w) QWidget::setTabOrder(before, w);
        if (w) before = w;
    }
}

void onKey(QWidget* window, const QKeySequence& key, std::function<void()> action, Qt::ShortcutContext context)
{
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

namespace {

// If A uses x and y, B uses y and z, and A is chosen, the first pass hides y and z and the second
// shows x and y.
void fwApplyUses(const QString& chosen, const FormFields& fields, const OptionUses& uses,
                 const std::function<void(QWidget*)>& clear)
{
    // Out of use first: a control two codes share stays with the chosen one.
    for (bool on : {false, true})
        for (const auto& [code, names] : uses) {
            if ((code == chosen) != on) continue;
            for (const std::string& name : names) {
                QWidget* w = fields.control(name);
                if (!w) continue;
                if (!on && clear) clear(w);
                w->setVisible(on);
                w->setEnabled(on);
                if (QLabel* l = fields.label(name)) l->setVisible(on);
            }
        }
}

}  // namespace

// The slot holds fields by reference, so the FormFields must outlive options.
void useWhileChosen(OptionGroup* options, const FormFields& fields, OptionUses uses,
                    std::function<void(QWidget*)> clear)
{
    using Uses = std::pair<OptionUses, std::function<void(QWidget*)>>;
    auto shared = std::make_shared<Uses>(std::move(uses), std::move(clear));
    QObject::connect(options, &OptionGroup::valueChanged, options, [&fields, shared](const QString& v) {
        fwApplyUses(v, fields, shared->first, shared->second);
    });
    fwApplyUses(options->value(), fields, shared->first, shared->second);
}

QString LeftFilters::valueOf(const QWidget* control)
{
    if (const auto* c = qobject_cast<const widgets::QDBCombo*>(control)) return QString::number(c->LongValue());
    if (const auto* d = qobject_cast<const widgets::DateBox*>(control))
        if (const std::optional<dao::Date> day = d->date()) return QString::fromStdString(day->toDmy());
    const auto* e = qobject_cast<const QLineEdit*>(control);
    return e ? e->text().trimmed() : QString();
}

void LeftFilters::take(const QWidget* control, std::optional<QString> value)
{
    taken_[control] = value ? *value : valueOf(control);
}

// Records the new value as it reports it, so a second call with the same value returns false; a
// control with nothing taken counts as changed.
bool LeftFilters::changed(const QWidget* control)
{
    const QString now = valueOf(control);
    const auto it = taken_.find(control);
    if (it != taken_.end() && it->second == now) return false;
    taken_[control] = now;
    return true;
}

void LeftFilters::onChangedLeave(QObject* context, std::initializer_list<QLineEdit*> controls,
                                 std::function<void(QWidget*)> left)
{
    for (QLineEdit* c : controls) {
        if (!taken_.count(c)) take(c);
        // editingFinished can come for Enter and again for the focus loss after it; changed lets
        // just the first through.
        QObject::connect(c, &QLineEdit::editingFinished, context, [self = self_, c, left] {
            if (*self && (*self)->changed(c)) left(c);
        });
    }
}

}  // namespace kd::ui
