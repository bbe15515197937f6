#pragma once
// The widget classes the RD windows' headers name, declared once, and what
// the RD windows built from a description share.

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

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

}  // namespace kd::schemes::rd
