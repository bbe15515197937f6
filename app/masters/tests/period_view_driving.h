#pragma once
// Driving a period list or a year's quarters as the user does: a kind
// chosen by its option button, an entry of a list picked, and what the
// lists offer and the figures read.

#include "browse_rows.h"

#include <kd/data/current_agency.h>
#include <ui/period_view.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <optional>
#include <string>
#include <utility>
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

// The amount of the period's rows and what they earn.
inline std::vector<std::string> periodSums(ui::PeriodSumsWindow& w)
{
    return {w.lblTotAmt()->text().toStdString(), w.lblCommAmt()->text().toStdString()};
}

// A period of a period list, in group mode or not: its kind's option, the
// entries picked (list, text), the keys listed and the figures shown.
struct PeriodCase {
    const char* name;
    bool group;
    const char* option;
    std::vector<std::pair<int, const char*>> picks;
    std::vector<long> ids;
    std::vector<std::string> sums;
};

// Each case on a new window W: the kind chosen, the period picked, then the
// keys listed and what `sums` reads (periodSums, or a view's own figures).
template <class W, class Sums>
void expectPeriods(const std::vector<PeriodCase>& cases, Sums sums)
{
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        gbGroupMode = c.group;
        W w;
        w.show();
        clickOption(w, c.option);
        for (const auto& [list, text] : c.picks) pickPeriod(w, list, text);
        EXPECT_EQ(keys(w), c.ids);
        EXPECT_EQ(sums(w), c.sums);
    }
}

// A financial year of a year's quarters, in group mode or not, and its
// figures (quarterFigures).
struct YearCase {
    bool group;
    const char* year;
    std::vector<std::string> figures;
};

// What every opening of a year's quarters shows before a year is picked:
// its title, the years listed (nullopt: not looked at), and, with
// `blankFirst`, no figures.
struct YearOpening {
    std::string title;
    std::optional<std::vector<std::string>> years;
    bool blankFirst = false;
};

// Each case on a new window W, as it opens, then with its year picked.
template <class W>
void expectYears(const std::vector<YearCase>& cases, const YearOpening& opening)
{
    for (const YearCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << " group " << c.group);
        gbGroupMode = c.group;
        W w;
        w.show();
        EXPECT_EQ(w.windowTitle().toStdString(), opening.title);
        if (opening.years) { EXPECT_EQ(periodEntries(w, 0), *opening.years); }
        if (opening.blankFirst) { EXPECT_EQ(quarterFigures(w), (std::vector<std::string>{"", ""})); }
        pickPeriod(w, 0, c.year);
        EXPECT_EQ(quarterFigures(w), c.figures);
    }
}

}  // namespace kd::masters::testing
