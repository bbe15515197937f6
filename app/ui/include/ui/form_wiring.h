#pragma once
// A described window's controls wired by their names: its buttons to what
// they do, its Tab order, and the controls an option of it brings into use.
//
//     ui::onClicked(fields_, this, {{"cmdOk", [this] { print(); }}, {"cmdCancel", [this] { close(); }}});
//     ui::tabThrough(this, {"GrdLots", "cmdOk", "cmdCancel"});
//     ui::onKey(this, Qt::Key_Escape, [this] { close(); });
//     ui::useWhileChosen(fields_.get<ui::OptionGroup>("fraWise"), fields_,
//                        {{"S", {"qdbSubscriber"}}, {"B", {"qdbBrnch", "qdbAcno"}}}, clearCombo);

#include <QKeySequence>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;

namespace kd::ui {

class FormFields;
class OptionGroup;

struct NamedAction {
    const char* name;  // a button of the form
    std::function<void()> action;
};

// FormFields::onPress for each named button: runs its action when clicked
// while `context` lives, never a dialog's default; a name not described throws.
void onClicked(const FormFields& fields, QObject* context, std::initializer_list<NamedAction> actions);

// Tab goes through the named children of `form` in the order given.
void tabThrough(QWidget* form, std::initializer_list<const char*> names);

// `key` runs `action` while `window` lives: pressed anywhere in its window,
// or only within it and its children for Qt::WidgetWithChildrenShortcut.
void onKey(QWidget* window, const QKeySequence& key, std::function<void()> action,
           Qt::ShortcutContext context = Qt::WindowShortcut);

// The controls (by name, with their labels) each code of `options` uses: in
// view and enabled while it is chosen, out of view and disabled otherwise.
// A control going out of use is handed to `clear` first (when given), so a
// hidden choice chooses nothing. Applied at once for the present value.
using OptionUses = std::vector<std::pair<QString, std::vector<std::string>>>;
void useWhileChosen(OptionGroup* options, const FormFields& fields, OptionUses uses,
                    std::function<void(QWidget*)> clear = {});

// What each filter of a list held when the list was last read with it, so a
// filter left as it was reads nothing again. A code combo holds its code (-1
// for none), a date box its date (its text while that is no date), any other
// box its text trimmed.
class LeftFilters {
public:
    LeftFilters() = default;
    LeftFilters(const LeftFilters&) = delete;
    LeftFilters& operator=(const LeftFilters&) = delete;
    // A control left once these are gone (its window being torn down) runs nothing.
    ~LeftFilters() { *self_ = nullptr; }

    static QString valueOf(const QWidget* control);
    // `control` as last read with `value` (by default what it holds now).
    void take(const QWidget* control, std::optional<QString> value = std::nullopt);
    // True, and its value taken, when `control` holds another value than last read with.
    bool changed(const QWidget* control);
    // Each control left with another value runs `left` with it, while `context` lives.
    void onChangedLeave(QObject* context, std::initializer_list<QLineEdit*> controls,
                        std::function<void(QWidget*)> left);

private:
    std::map<const QWidget*, QString> taken_;
    std::shared_ptr<LeftFilters*> self_ = std::make_shared<LeftFilters*>(this);
};

}  // namespace kd::ui
