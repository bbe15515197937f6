#pragma once
// Driving a period list or a year's quarters as the user does: a kind
// chosen by its option button, an entry of a list picked, and what the
// lists offer and the figures read.

#include "browse_rows.h"

#include <ui/period_view.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::masters::testing {

// Chooses `text` in filter `i` of the panel.
inline void pickPeriod(ui::BrowseWindow& w, int i, const char* text)
{
    auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
    ASSERT_NE(list, nullptr);
    const int at = list->findText(text);
    ASSERT_GE(at, 0) << text;
    list->setCurrentIndex(at);
    emit list->activated(at);
}

inline std::vector<std::string> periodEntries(ui::BrowseWindow& w, int i)
{
    std::vector<std::string> out;
    auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
    for (int k = 0; list && k < list->count(); ++k) out.push_back(list->itemText(k).toStdString());
    return out;
}

inline void clickOption(QWidget& w, const char* name)
{
    auto* b = w.findChild<QRadioButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The four quarters' sums, the grand total and the incentive.
inline std::vector<std::string> quarterFigures(ui::YearQuartersWindow& w)
{
    std::vector<std::string> out;
    for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(rowTexts(w, r)[1]);
    out.push_back(w.lblGrandTotal()->text().toStdString());
    out.push_back(w.lblTotIncentive()->text().toStdString());
    return out;
}

}  // namespace kd::masters::testing
