#pragma once
// The widget classes the RD windows' headers name, declared once, and what
// the RD windows built from a description share.

#include <initializer_list>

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

}  // namespace kd::schemes::rd
