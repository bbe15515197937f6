#pragma once
// The dialogs that ask for one or two picks and a period before a view opens
// share one face: a frame of labelled pickers, a "Date Range" frame with From
// and Upto, and Ok / Cancel at the foot.

#include <QString>

#include <functional>
#include <initializer_list>

class QDialog;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace kd::widgets {
class DateBox;
}  // namespace kd::widgets

namespace kd::ui {

struct PickRangeParts {
    QGroupBox* pickers = nullptr;  // "Frame1"
    widgets::DateBox* from = nullptr;  // "mhdStartDate"
    widgets::DateBox* upto = nullptr;  // "mhdEndDate"
    QPushButton* ok = nullptr;     // "cmdOk"
    QPushButton* close = nullptr;  // "cmdClose"
};

// Lays the dialog out; `addPickers` fills the pickers' frame (with addPickRow)
// before the dates are made, so the tab order runs pickers, dates, buttons.
// The buttons are not connected.
PickRangeParts buildPickRangeDialog(QDialog* dialog, const std::function<void(QGroupBox*)>& addPickers,
                                    const QString& okCaption, const QString& closeCaption);

// Row `row` of the pickers' frame: the label `labelName` with `caption`, then `picker`.
void addPickRow(QGroupBox* pickers, int row, const char* labelName, const QString& caption, QWidget* picker);

// Whether each date box holds a date the program keeps, or nothing. The first
// holding other text is told in the words it says when left (Ok may be
// clicked straight from it) and gets the focus back, its text kept.
bool pickRangeDatesReadable(std::initializer_list<widgets::DateBox*> boxes, const QWidget* dialog);

}  // namespace kd::ui
