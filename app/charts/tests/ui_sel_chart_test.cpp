/*
 * Drives the chart selection dialog on a scratch file: listing one set, copying a chart under a
 * new name, and leaving by OK or Cancel. The buttons are clicked directly, and ScriptedAnswers,
 * created and filled before the click, supplies the names and the yes or no the dialog asks for. A
 * copy is stored as soon as it is named, so Cancel has to ask whether to keep it. The tests read
 * both the dialog's result() and the rows in the file.
 */
#include "ui_fixture.h"

#include <charts/frm_sel_chart.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace kd::charts::testing {
namespace {

// Set 7 has user numbers 0, 1 and 3, with a gap at 2, to show how a new number is chosen. Set 8
// must neither be listed nor touched. Only {7, 0, 3} has a series row, so copying it shows whether
// dependent rows come along.
class SelChartTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        addChart({7, 0, 0}, "Shipped");
        addChart({7, 0, 1}, "First copy");
        addChart({7, 0, 3}, "Third copy");
        addChart({8, 0, 0}, "Another set");
        addRow("ChrtSeries", {7, 0, 3}, {{"Chrt_Series_No", dao::Variant(std::int16_t(1))}});
    }
    // keep() leaves the deletion to TearDown, so result() can still be read after OK or Cancel.
    frmSelChart* open(const ChartKey& at) { return keep(new frmSelChart(db, at)); }
    long charts(std::int16_t id)
    {
        dao::Recordset rs = db.openRecordset("SELECT COUNT(*) FROM Charts WHERE Chrt_ID = ?", dao::RecordsetType::Snapshot,
                                             dao::opt::ReadOnly, {dao::Variant(id)});
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
};

// Rows run by user number, and SNo counts them from 1: user number 3 is the third row. Number 0 is
// the shipped chart and shows UserCopy "No".
TEST_F(SelChartTest, ListsTheSetAndSelectsTheChartItWasOpenedOn)
{
    frmSelChart* dlg = open({7, 0, 3});
    ASSERT_EQ(dlg->grdChrts()->rowCount(), 3);
    const int name = dlg->model()->columnOf("Chrt_Name");
    EXPECT_EQ(dlg->model()->text(0, name), "Shipped");
    EXPECT_EQ(dlg->model()->text(2, name), "Third copy");
    EXPECT_EQ(dlg->model()->text(2, dlg->model()->columnOf("SNo")), "3");
    EXPECT_EQ(dlg->model()->text(0, dlg->model()->columnOf("UserCopy")), "No");
    EXPECT_EQ(dlg->model()->text(1, dlg->model()->columnOf("UserCopy")), "Yes");
    EXPECT_EQ(dlg->grdChrts()->currentRow(), 2);
    // Enter makes a copy rather than closing.
    EXPECT_TRUE(dlg->cmdCretCpy()->isDefault());
}

TEST_F(SelChartTest, CopyThenOkGivesTheCopyAboveTheHighestUserId)
{
    frmSelChart* dlg = open({7, 0, 3});
    widgets::ScriptedAnswers answers;
    answers.type("My chart");
    dlg->cmdCretCpy()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the name of the new chart.");
    EXPECT_EQ(answers.last().title, "Chart Engine");
    // The highest number in the set is 3, so the copy gets 4; the gap at 2 is not filled.
    const ChartKey copy{7, 0, 4};
    EXPECT_EQ(value("Charts", "Chrt_Name", copy).toString(), "My chart");
    EXPECT_EQ(count("ChrtSeries", copy), 1);
    ASSERT_EQ(dlg->grdChrts()->rowCount(), 4);
    EXPECT_EQ(dlg->grdChrts()->currentRow(), 3);
    dlg->cmdOK()->click();
    // The count stays at the one question for the name: OK keeps the copy without asking.
    EXPECT_EQ(answers.count(), 1u);
    ASSERT_TRUE(dlg->result());
    EXPECT_EQ(*dlg->result(), copy);
    EXPECT_EQ(charts(7), 4);
}

TEST_F(SelChartTest, CancelAnsweredNoTakesTheCopiesOutAgain)
{
    frmSelChart* dlg = open({7, 0, 0});
    widgets::ScriptedAnswers answers;
    // Answers are used in the order queued: two names, then the answer to Cancel's question. The
    // set grows from 3 charts to 5 and returns to 3.
    answers.type("One").type("Two").no();
    dlg->cmdCretCpy()->click();
    dlg->cmdCretCpy()->click();
    EXPECT_EQ(charts(7), 5);
    dlg->cmdCancel()->click();
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().text, "Save the new charts that you have created?");
    EXPECT_FALSE(dlg->result());
    EXPECT_EQ(charts(7), 3);
    EXPECT_EQ(count("ChrtSeries", {7, 0, 4}), 0);
    EXPECT_EQ(charts(8), 1);
}

TEST_F(SelChartTest, CancelAnsweredYesKeepsTheCopiesButChoosesNothing)
{
    frmSelChart* dlg = open({7, 0, 0});
    widgets::ScriptedAnswers answers;
    answers.type("Kept").yes();
    dlg->cmdCretCpy()->click();
    dlg->cmdCancel()->click();
    EXPECT_FALSE(dlg->result());
    EXPECT_EQ(value("Charts", "Chrt_Name", {7, 0, 4}).toString(), "Kept");
}

TEST_F(SelChartTest, BlankOrCancelledNameCopiesNothing)
{
    frmSelChart* dlg = open({7, 0, 0});
    widgets::ScriptedAnswers answers;
    // A name of spaces only counts as no name, the same as cancelling the input.
    answers.type("   ").cancel();
    dlg->cmdCretCpy()->click();
    dlg->cmdCretCpy()->click();
    EXPECT_EQ(charts(7), 3);
    EXPECT_TRUE(dlg->copies().empty());
    // Nothing to keep or give up: Cancel asks nothing.
    dlg->cmdCancel()->click();
    EXPECT_EQ(answers.count(), 2u);
}

TEST_F(SelChartTest, OkOnAChartDeletedMeanwhileGivesNothing)
{
    frmSelChart* dlg = open({7, 0, 1});
    // The row goes after the dialog was opened on it, so OK has to find out that the chart is gone
    // and must not return its key.
    db.execute("DELETE FROM Charts WHERE Chrt_ID = 7 AND Chrt_User_ID = 1");
    dlg->cmdOK()->click();
    EXPECT_FALSE(dlg->result());
}

// Every column whole, User ID the last in view without a sideways scroll:
// at the dialog's own size while the names fit in it, else the dialog grows,
// as far as the window it opens over.
TEST_F(SelChartTest, EveryColumnIsWholeWithoutScrollingSideways)
{
    const struct {
        const char* name;
        bool growsPastOwnSize;
    } cases[] = {
        {"In and out flow by period", false},
        {"Receipts and payments of every scheme by month", true},
    };
    for (const auto& c : cases) {
        addChart({9, 0, 0}, "Shipped");
        addChart({9, 0, 2}, c.name);
        QWidget owner;
        owner.resize(1280, 900);
        owner.show();
        auto* dlg = new frmSelChart(db, {9, 0, 2}, &owner);
        dlg->show();
        // Column widths and the viewport mean something only once the window is laid out, hence
        // the wait and the event round.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        QApplication::processEvents();
        ui::BrowseGrid* g = dlg->grdChrts();
        const int nameCol = dlg->model()->columnOf("Chrt_Name");
        // the text and the cell's margins either side of it
        EXPECT_GE(g->columnWidth(nameCol), QFontMetrics(g->font()).horizontalAdvance(c.name) + 8) << c.name;
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << c.name;
        // The header's length is the sum of its columns. If that fits the viewport, no sideways
        // scrolling is needed.
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << c.name;
        const int userId = dlg->model()->columnOf("Chrt_User_ID");
        EXPECT_LE(g->columnViewportPosition(userId) + g->columnWidth(userId), g->viewport()->width()) << c.name;
        // 7080 twips, the dialog's own width
        if (c.growsPastOwnSize)
            EXPECT_GT(dlg->width(), 472) << c.name;
        else
            EXPECT_EQ(dlg->width(), 472) << c.name;
        EXPECT_LE(dlg->width(), owner.width()) << c.name;
        // Deleted before the owner, which is its parent and lives on the stack. The set is then
        // emptied so that the next round can add the same keys.
        delete dlg;
        db.execute("DELETE FROM Charts WHERE Chrt_ID = 9");
    }
}

}  // namespace
}  // namespace kd::charts::testing
