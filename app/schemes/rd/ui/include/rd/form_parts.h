#pragma once
// The widget classes the RD windows' headers name, declared once, and what
// the RD windows built from a description share.

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QTableWidget;
class QWidget;

namespace dao {
class Currency;
class Variant;
}  // namespace dao

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::rd {

// On a form built from a description: `lists` (its holders) take the spare
// height, shared among them, and nothing else does (not the room a described
// form keeps under its fields).
void rdListsTakeRoom(QWidget* form, std::initializer_list<QWidget*> lists);

// An amount as the advance-cheque choices offer it: two decimals, not grouped.
QString rdPlainMoney(dao::Currency c);
// An amount as the RD windows' lists show it: grouped the Indian way, as every amount the program shows.
QString rdListMoney(dao::Currency c);
// ... of a money column (blank: 0.00).
QString rdListMoneyOf(const dao::Variant& v);

// A box (a text box, a combo) left holding what cannot be taken is told so
// as it is left: `fault` says why (nullopt: nothing to say); the message is
// shown, the text stays, selected, and the focus comes back, as a typed box
// refuses what it cannot read. Its own list, another window, a button that
// only closes, or a control within `free` lets it go. Lives with the box.
class RDLeaveRefusal : public QObject {
public:
    RDLeaveRefusal(QWidget* box, std::function<std::optional<std::string>()> fault, QWidget* free = nullptr);
    // From the message until the focus is back in the box: the controls the
    // focus passes through on the way are not being left by the user.
    bool refusing() const { return refusing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* box_;
    std::function<std::optional<std::string>()> fault_;
    QPointer<QWidget> free_;
    bool refusing_ = false;
};

}  // namespace kd::schemes::rd
