#pragma once
// Shared by the RD report tests: the agent heading a report prints, the
// report engine behind a form's buttons and the form's pickers and grid, and
// the cell texts of printed pages.

#include "../../../../ui/tests/recording_rpt_engine.h"

#include <kd/data/current_agency.h>
#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

#include <quillon/rpt_iprint.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

// The agent's name and address lines the report headings print, set for one
// test (emplace it in SetUp, after the agency is open) and put back after it.
class AgentHeading {
public:
    explicit AgentHeading(std::string name, std::string add1, std::string add2 = {}, std::string add3 = {},
                          std::string add4 = {})
        : saved_{gsAgntName, gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4}
    {
        gsAgntName = std::move(name);
        gsAgntAdd1 = std::move(add1);
        gsAgntAdd2 = std::move(add2);
        gsAgntAdd3 = std::move(add3);
        gsAgntAdd4 = std::move(add4);
    }
    ~AgentHeading()
    {
        gsAgntName = saved_[0];
        gsAgntAdd1 = saved_[1];
        gsAgntAdd2 = saved_[2];
        gsAgntAdd3 = saved_[3];
        gsAgntAdd4 = saved_[4];
    }
    AgentHeading(const AgentHeading&) = delete;
    AgentHeading& operator=(const AgentHeading&) = delete;

private:
    std::string saved_[5];
};

// The engine behind the RD forms' buttons (a class of its own: the forms'
// engines derived from it call its members by this name).
struct RdFormEngine : ui::testing::RecordingRptEngine {};

// A parameter form built on `engine`, shown and laid out.
inline std::unique_ptr<ui::frmRptParams> openShownRptForm(ui::RptFormDesc desc, ui::RptStart start,
                                                          std::shared_ptr<ui::RptEngine> engine)
{
    auto f = std::make_unique<ui::frmRptParams>(std::move(desc), std::move(start), std::move(engine));
    f->show();
    QApplication::processEvents();
    return f;
}

// The parameter forms on screen (what a menu command opened).
inline std::vector<ui::frmRptParams*> shownRptForms()
{
    std::vector<ui::frmRptParams*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible()) out.push_back(f);
    return out;
}

// A picker of the form by its parameter name.
inline widgets::QDBCombo* formCombo(const ui::frmRptParams& f, const std::string& name)
{
    return static_cast<widgets::QDBCombo*>(f.control(name));
}

// Ticks the rows of a form's account grid whose account number (column 2) is `acntNo`.
inline void tickGridAccount(QTableWidget* grid, const std::string& acntNo)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 2)->text().toStdString() == acntNo) grid->item(r, 0)->setCheckState(Qt::Checked);
}

// Every cell text of the pages, in drawing order, without positions.
inline std::vector<std::string> billsCellTexts(const kd::reporttest::PageLines& pages)
{
    std::vector<std::string> out;
    for (const auto& page : pages)
        for (const std::string& line : page) {
            const auto blank = line.find(' ');
            out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
        }
    return out;
}

// Printed with the real fonts (the words of a PDF): on some line of page
// `page` the word `left` is followed by `right`, and wherever it is, at least
// `gapPt` points on (an empty `right`: any word): two columns kept apart
// (two that touch read as one word, and no such line is found). "" when so, else what was found.
inline std::string pdfColumnGap(const std::vector<kd::reporttest::PdfWord>& words, int page, const std::string& left,
                                const std::string& right, double gapPt)
{
    bool seen = false;
    for (const auto& l : words) {
        if (l.page != page || l.text != left) continue;
        const kd::reporttest::PdfWord* next = nullptr;
        for (const auto& w : words)
            if (w.page == page && std::abs(w.yMin - l.yMin) < 1.0 && w.xMin > l.xMin && (!next || w.xMin < next->xMin))
                next = &w;
        if (!next || (!right.empty() && next->text != right)) continue;
        seen = true;
        if (next->xMin - l.xMax < gapPt)
            return "\"" + left + "\" and \"" + next->text + "\" " + std::to_string(next->xMin - l.xMax) + " points apart";
    }
    return seen ? std::string() : "no \"" + left + "\" followed by \"" + right + "\" on page " + std::to_string(page);
}

// With the real fonts every word of a page ends short of the right-hand
// rule, where the page number ends.
inline void expectWordsWithinTheRule(const std::string& pdf)
{
    const auto words = kd::reporttest::pdfWords(pdf);
    const auto page = std::find_if(words.begin(), words.end(),
                                   [](const kd::reporttest::PdfWord& w) { return w.text == "Page"; });
    ASSERT_NE(page, words.end());
    ASSERT_NE(page + 1, words.end());
    const double rule = (page + 1)->xMax;
    for (const kd::reporttest::PdfWord& w : words)
        EXPECT_LE(w.xMax, rule + 0.5) << w.text;
}

}  // namespace kd::schemes::rd::testing
