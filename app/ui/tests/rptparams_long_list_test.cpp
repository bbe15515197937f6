// A long list of a report form whose cells are made as its rows come into
// view: every row is listed and ticked from the start, the rows below the
// first page are made (and, keyed, worked out) only once scrolled to, and
// Select All / Deselect All reach the rows not made.

#include "data_fixture.h"
#include "recording_rpt_engine.h"

#include <ui/fitform.h>
#include <ui/rptparams.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

constexpr int kRows = 250;

class RptParamsLongListTest : public ::testing::Test {
protected:
    void SetUp() override { kd::test::ensureApp(); }

    // Rows numbered 250 down to 1, their fee ten times the number; `keyed`:
    // worked out only as they are shown (the keys asked for kept in `asked`).
    std::unique_ptr<frmRptParams> open(bool keyed)
    {
        RptFormDesc d;
        d.formName = "frmPrLongListTest";
        d.caption = "Long list test";
        d.reportId = 312;
        dao::QueryDesc grid;
        grid.columns = {{.name = "No", .caption = "No."}, {.name = "Fee", .caption = "Fee"}};
        d.accounts("Rows", grid, "No");
        RptParam& g = d.last();
        g.remember = false;
        auto row = [](long no) { return dao::RowValues{{"No", dao::Variant(no)}, {"Fee", dao::Variant(no * 10)}}; };
        if (keyed) {
            g.rowKeys = [](const RptParamValues&) {
                std::vector<dao::Variant> keys;
                for (long no = kRows; no >= 1; --no) keys.emplace_back(no);
                return keys;
            };
            g.rowsOfKeys = [this, row](const RptParamValues&, const std::vector<dao::Variant>& keys) {
                std::vector<dao::RowValues> rows;
                for (const dao::Variant& k : keys) {
                    asked.push_back(k.toLong());
                    rows.push_back(row(k.toLong()));
                }
                return rows;
            };
        } else {
            g.rowsAsShown = true;
            g.computedRows = [row](const RptParamValues&) {
                std::vector<dao::RowValues> rows;
                for (long no = kRows; no >= 1; --no) rows.push_back(row(no));
                return rows;
            };
        }
        auto f = std::make_unique<frmRptParams>(std::move(d), [](RptRequest&) {},
                                                std::make_shared<testing::RecordingRptEngine>());
        f->show();
        QApplication::processEvents();
        return f;
    }

    static std::size_t ticked(const frmRptParams& f) { return f.values().ticked("Rows").size(); }

    std::vector<long> asked;
};

TEST_F(RptParamsLongListTest, RowsAreMadeAsTheyComeIntoViewAndTicksReachThemAll)
{
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "worked out by keys" : "read whole");
        asked.clear();
        std::unique_ptr<frmRptParams> f = open(keyed);
        auto* grid = qobject_cast<QTableWidget*>(f->control("Rows"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), kRows);
        ASSERT_NE(grid->item(0, 1), nullptr);
        EXPECT_EQ(grid->item(0, 1)->text().toStdString(), "250");
        EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "2500");
        EXPECT_EQ(grid->item(249, 1), nullptr) << "the last row is not in view";
        if (keyed) {
            EXPECT_LT(asked.size(), 250u);
            EXPECT_EQ(asked.front(), 250);
        }
        EXPECT_EQ(ticked(*f), 250u);
        EXPECT_EQ(f->gridKeys("Rows").back().toLong(), 1);

        // Deselect All reaches the rows not made; a tick then set by hand counts alone.
        f->noneButton("Rows")->click();
        EXPECT_EQ(ticked(*f), 0u);
        grid->item(0, 0)->setCheckState(Qt::Checked);
        ASSERT_EQ(ticked(*f), 1u);
        EXPECT_EQ(f->values().ticked("Rows").front().toLong(), 250);

        grid->scrollToBottom();
        QApplication::processEvents();
        ASSERT_NE(grid->item(249, 1), nullptr) << "scrolled into view";
        EXPECT_EQ(grid->item(249, 1)->text().toStdString(), "1");
        EXPECT_EQ(grid->item(249, 2)->text().toStdString(), "10");
        EXPECT_EQ(grid->item(249, 0)->checkState(), Qt::Unchecked);
        if (keyed) {
            EXPECT_EQ(asked.back(), 1);
        }

        f->allButton("Rows")->click();
        EXPECT_EQ(ticked(*f), 250u);
        EXPECT_EQ(grid->item(249, 0)->checkState(), Qt::Checked);
    }
}

// A list longer than the form brings its vertical scroll bar: the form still
// opens wide enough for every column beside it, a column given no width and
// one widened to its heading among them, with nothing to scroll sideways.
TEST_F(RptParamsLongListTest, TheLastColumnShowsWholeBesideTheVerticalScrollBar)
{
    keepAllHeadingsWhole();
    RptFormDesc d;
    d.formName = "frmPrWideListTest";
    d.caption = "Wide list test";
    d.reportId = 313;
    dao::QueryDesc grid;
    grid.columns = {{.name = "Name", .caption = "Name", .width = 30},
                    {.name = "AcntNo", .caption = "A/c No"},
                    {.name = "Amount", .caption = "Maturity Amount Due", .width = 6}};
    d.accounts("Rows", grid, "AcntNo");
    d.last().remember = false;
    d.last().computedRows = [](const RptParamValues&) {
        std::vector<dao::RowValues> rows;
        for (long no = 1; no <= 60; ++no)
            rows.push_back({{"Name", dao::Variant(std::string("DEPOSITOR ") + std::to_string(no))},
                            {"AcntNo", dao::Variant(1000 + no)},
                            {"Amount", dao::Variant(std::string("1.00"))}});
        return rows;
    };
    frmRptParams f(std::move(d), [](RptRequest&) {}, std::make_shared<testing::RecordingRptEngine>());
    f.show();
    QApplication::processEvents();
    auto* g = qobject_cast<QTableWidget*>(f.control("Rows"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->rowCount(), 60);
    ASSERT_TRUE(g->verticalScrollBar()->isVisible());
    ASSERT_GT(g->columnWidth(3), 48) << "the heading widened its column";
    EXPECT_LE(g->columnViewportPosition(3) + g->columnWidth(3), g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace kd::ui
