// What the report parameter form (rptparams.cpp) and its building
// (rptparams_build.cpp) share: a parameter's controls.
#pragma once

#include <ui/rptparams.h>

#include <dao/value.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QRadioButton;
class QTableView;

namespace kd::ui {

// A long list's rows made at its filling, and the page made past those in view as it scrolls.
constexpr int kGridFirstRows = 100;

struct frmRptParams::Control {
    const RptParam* param = nullptr;
    widgets::DateBox* from = nullptr;
    widgets::DateBox* upto = nullptr;
    widgets::QDBCombo* combo = nullptr;
    QPushButton* pick = nullptr;
    std::vector<QRadioButton*> radios;
    QComboBox* list = nullptr;
    QCheckBox* box = nullptr;
    QLineEdit* edit = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* all = nullptr;
    QPushButton* none = nullptr;
    QLabel* count = nullptr;         // grid: its row count (RptFormDesc::gridCount)
    std::vector<dao::Variant> keys;  // grid: the key of each row
    // A long list (rowsAsShown, rowKeys): whether a row's cells are made, the
    // tick of a row not made, a query's values of such a row (by column), and
    // the values a keyed list was filled with.
    std::vector<char> made, ticks;
    std::vector<std::vector<dao::Variant>> cells;
    RptParamValues filledWith;
    std::set<std::string> uses;      // grid, account: the values its query is bound with
    std::string lastBound;           // grid: those values at its last filling
    std::vector<QWidget*> widgets;   // everything shown for it, labels too
    // YearRange: From (0) and Upto (1)
    QLineEdit* yearBox[2] = {nullptr, nullptr};
    QPushButton* prev[2] = {nullptr, nullptr};
    QPushButton* next[2] = {nullptr, nullptr};
    std::optional<std::pair<dao::Date, dao::Date>> bounds;
    std::optional<dao::Date> chosen[2];
};

// A list's least width: every column whole beside the vertical scroll bar,
// as far as a small screen allows. Called when the list is made, shown and
// filled, its columns or headings being set then.
void keepColumnsInView(QTableView* grid);

// A caption without its access-key mark, for messages.
inline std::string plainCaption(std::string caption) {
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

}  // namespace kd::ui
