#pragma once
// Stepping a year back or on with "<" and ">" beside a box: the report
// forms and the list views step their years alike.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QString>

#include <optional>
#include <utility>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kd::ui {

// The same day `by` calendar years on; 29 February becomes the 28th.
dao::Date yearsOn(dao::Date d, int by);

// `chosen` stepped `by` years; nullopt when the step would leave the years a
// date can hold or pass one of `bounds` (the step then does nothing).
std::optional<dao::Date> yearStepped(dao::Date chosen, int by,
                                     const std::optional<std::pair<dao::Date, dao::Date>>& bounds = std::nullopt);

// "<", the box and ">" on one line, the buttons named `prevName` and
// `nextName`; they never take Enter from the form.
struct YearStepLine {
    QHBoxLayout* line = nullptr;
    QPushButton* prev = nullptr;
    QPushButton* next = nullptr;
};
YearStepLine yearStepLine(QWidget* parent, QLineEdit* box, const QString& prevName, const QString& nextName);

}  // namespace kd::ui
