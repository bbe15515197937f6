#pragma once
// The dialogs that ask for one or two picks and a period before a view opens
// share one face: a frame of labelled pickers, a "Date Range" frame with From
// and Upto, and Ok / Cancel at the foot.

#include <QString>

#include <functional>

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

}  // namespace kd::ui
