// A list of a report form whose headings follow the form's values, whose OK
// waits for a row, and a drop-down list that a typed character sets.

#include "data_fixture.h"
#include "recording_rpt_engine.h"

#include <ui/rptparams.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>

namespace kd::ui {
namespace {

// Checks the hooks through which a report form's parameters steer its list and its drop-down. The
// shared opener describes a form with a "Rate" text box, a "Kind" choice and a computed "Rows"
// list, then shows it. Tests change a value through the real widget and read the result back from
// the grid, the headings, the OK button or the form's values. The last test describes its own
// form, because it needs choices that the rows do not follow. The fixture keeps no state, so each
// test starts from a newly built form.
class RptParamsGridHooksTest : public ::testing::Test {
protected:
    void SetUp() override { kd::test::ensureApp(); }

    // "Rate" heads the Fee column and says how many rows there are; "Kind" is
    // set by "c" (cash) or "q" (cheque), any other key left to the list.
    static std::unique_ptr<frmRptParams> open()
    {
        RptFormDesc d;
        d.formName = "frmPrGridHooksTest";
        d.caption = "Grid hooks test";
        d.reportId = 310;
        d.text("Rate", "Rate", "0");
        d.last().remember = false;
        d.choice("Kind", "Kind", {"Cash", "Cheque", "Draft"}, true);
        d.last().remember = false;
        // The answer is an index into the options above: 'c' gives 0 (Cash), 'q' gives 1 (Cheque),
        // and -1 means no option, so Draft has no key here.
        d.last().typedOption = [](char typed) { return typed == 'c' ? 0 : typed == 'q' ? 1 : -1; };
        dao::QueryDesc grid;
        grid.columns = {{.name = "No", .caption = "No."}, {.name = "Fee", .caption = "Fee"}};
        d.accounts("Rows", grid, "No");
        // This refers to the parameter inside the description, so it must be filled in before the
        // description is moved into the form.
        RptParam& g = d.last();
        g.remember = false;
        g.rowsUse = {"Rate"};
        g.computedRows = [](const RptParamValues& v) {
            std::vector<dao::RowValues> rows;
            // The leading "0" lets an empty box read as 0 where std::stoi would otherwise throw;
            // "2" becomes "02", still 2 in base ten.
            const int n = std::stoi("0" + v.text("Rate"));
            for (int i = 1; i <= n; ++i) rows.push_back({{"No", dao::Variant(i)}, {"Fee", dao::Variant(i * 10)}});
            return rows;
        };
        // Keyed by column name. "No" is left out, and the test expects it to keep its described
        // caption.
        g.captionsOf = [](const RptParamValues& v) {
            return std::map<std::string, std::string>{{"Fee", "Fee @ " + v.text("Rate") + " %"}};
        };
        g.okNeedsRows = true;
        auto f = std::make_unique<frmRptParams>(std::move(d), [](RptRequest&) {},
                                                std::make_shared<testing::RecordingRptEngine>());
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Column 0 holds the tick boxes, so the described columns start at 1: "No" is 1 and "Fee" is
    // 2.
    static std::string heading(const frmRptParams& f, int column)
    {
        auto* grid = qobject_cast<QTableWidget*>(f.control("Rows"));
        return grid->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    static void setRate(frmRptParams& f, const char* rate)
    {
        auto* box = qobject_cast<QLineEdit*>(f.control("Rate"));
        box->setText(rate);
        // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to
        // stand for the user leaving the box.
        emit box->editingFinished();
    }
};

TEST_F(RptParamsGridHooksTest, HeadingsFollowTheValuesAndOkWaitsForARow)
{
    std::unique_ptr<frmRptParams> f = open();
    auto* grid = qobject_cast<QTableWidget*>(f->control("Rows"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(heading(*f, 2), "Fee @ 0 %");
    EXPECT_EQ(heading(*f, 1), "No.");
    EXPECT_FALSE(f->cmdOk->isEnabled());

    setRate(*f, "2");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(heading(*f, 2), "Fee @ 2 %");
    EXPECT_EQ(heading(*f, 1), "No.");
    EXPECT_TRUE(f->cmdOk->isEnabled());

    // Going back to zero rows shows that OK is disabled again, not merely enabled once.
    setRate(*f, "0");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(heading(*f, 2), "Fee @ 0 %");
    EXPECT_FALSE(f->cmdOk->isEnabled());
}

TEST_F(RptParamsGridHooksTest, ATypedCharacterPicksTheOptionItAnswers)
{
    std::unique_ptr<frmRptParams> f = open();
    auto* kind = qobject_cast<QComboBox*>(f->control("Kind"));
    ASSERT_NE(kind, nullptr);
    // Starts on Draft, which neither key picks, so the first 'q' has to make a visible change.
    kind->setCurrentIndex(2);
    struct Key {
        char key;
        const char* shown;
    };
    // "x" is no option's: the list keeps what it shows.
    for (const Key& k : {Key{'q', "Cheque"}, Key{'c', "Cash"}, Key{'x', "Cash"}, Key{'q', "Cheque"}}) {
        QTest::keyClick(kind, k.key);
        EXPECT_EQ(kind->currentText().toStdString(), k.shown) << k.key;
    }
    EXPECT_EQ(f->values().text("Kind"), "Cheque");
}

// A choice that only swaps the controls shown leaves the grid as it is; one
// the rows follow reads them again, and the ticks go with the old rows.
TEST_F(RptParamsGridHooksTest, AChoiceTheRowsDoNotFollowKeepsRowsAndTicks)
{
    RptFormDesc d;
    d.formName = "frmPrGridModesTest";
    d.caption = "Grid modes test";
    d.reportId = 311;
    d.choice("Road", "Road", {"Old", "New"});
    d.last().remember = false;
    // "Road" shows or hides this choice but is not in the list's rowsUse, which names "Size"
    // alone.
    d.choice("Order", "Order", {"ByName", "ByNo"}).when("Road", "New");
    d.last().remember = false;
    d.choice("Size", "Size", {"Two", "Three"});
    d.last().remember = false;
    d.text("Note", "Note").when("Size", "Three");
    d.last().remember = false;
    dao::QueryDesc cols;
    cols.columns = {{.name = "No", .caption = "No."}};
    d.accounts("Rows", cols, "No");
    RptParam& g = d.last();
    g.remember = false;
    g.tickAllAtStart = false;
    g.keepTicks = false;
    g.rowsUse = {"Size"};
    // Shared because the lambda moves into the form with the description, while the test goes on
    // reading the same counter.
    auto fills = std::make_shared<int>(0);
    g.computedRows = [fills](const RptParamValues& v) {
        ++*fills;
        std::vector<dao::RowValues> rows;
        for (int i = 1; i <= (v.text("Size") == "Three" ? 3 : 2); ++i) rows.push_back({{"No", dao::Variant(i)}});
        return rows;
    };
    frmRptParams f(std::move(d), [](RptRequest&) {}, std::make_shared<testing::RecordingRptEngine>());
    f.show();
    QApplication::processEvents();
    auto* grid = qobject_cast<QTableWidget*>(f.control("Rows"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 2);
    // Later checks compare with this count, so they do not depend on how often opening the form
    // fills the list.
    const int atOpening = *fills;
    // Row index 1 is the second row, whose "No" is 2; that key is what the loop expects among the
    // ticks.
    grid->item(1, 0)->setCheckState(Qt::Checked);

    for (const char* road : {"New", "Old", "New"}) {
        f.option("Road", road)->click();
        EXPECT_EQ(*fills, atOpening) << road << ": the rows are not read again";
        EXPECT_EQ(f.values().ticked("Rows"), std::vector<dao::Variant>{dao::Variant(2)}) << road;
    }
    // Key 2 is in the new rows as well, yet its tick must go, since keepTicks is off.
    f.option("Size", "Three")->click();
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(*fills, atOpening + 1);
    EXPECT_TRUE(f.values().ticked("Rows").empty()) << "a refill starts every row unticked";
}

}  // namespace
}  // namespace kd::ui
