#pragma once
// The widget classes the RD windows' headers name, declared once.

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets
