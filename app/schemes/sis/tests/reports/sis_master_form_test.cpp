// The relationship master form driven headless: the relationships listed
// for the range, the refusal without a pick, and what Ok hands the report.

#include "scheme_report_test.h"

#include <sis/rpt_master.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

using SisFormList = std::vector<std::string>;

// Seeds relationships in SISMaster, opens the form on them and works it as a user would, with date
// boxes, a click in the grid and a click on Ok. SetUp writes the rows; sisFormOpen has to come
// before the other form helpers, since they all go through form_. What the user would be told is
// read from answers, and what would have been printed from engine_, whose printed, ids and params
// lists are read at the same index for one print.
class SisMasterFormTest : public kd::schemes::rd::testing::SchemeReportTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine_ =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form_;

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check stops
        // the seeding from running on a fixture that failed to start.
        if (HasFatalFailure()) return;
        addClients();
        // relationship, defined, type, holder
        for (int holder : {4, 2, 3}) sisFormRow(7, "10/05/2024", 8, holder);
        // An RD row under relationship 7, held by Chetan (6). The expected list shows 7 with one
        // "..." for its third MIS holder; if this row counted as well, there would be two.
        sisFormRow(7, "10/05/2024", 5, 6);
        sisFormRow(40008, "20/05/2024", 8, 4);
        // Only an RD row: never listed.
        sisFormRow(9, "20/05/2024", 5, 2);
        // Four MIS holders on an April day: two are named and the other two show as "......",
        // three dots for each. The date also keeps 12 out of the ranges that start in May.
        for (int holder : {2, 3, 4, 6}) sisFormRow(12, "01/04/2024", 8, holder);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so without this reset the form
        // would outlive what the base class takes down.
        form_.reset();
        SchemeReportTest::TearDown();
    }
    // The one number fills both SISIdNo and SISNo, so these rows cannot show which of the two
    // columns a query reads. The account is built from the holder, for example "A-4".
    static void sisFormRow(std::int32_t sisNo, const std::string& defined, int type, int holder, int agency = 1)
    {
        gdbPos.execute(
            "INSERT INTO SISMaster (SISIdNo, SISNo, SISDefnDt, Account_Type, Account_IdNo, Amount, "
            "IndividualSNo, Agnt_Sno) VALUES (?, ?, ?, ?, ?, 100, ?, ?)",
            dao::opt::FailOnError,
            {sisNo, sisNo, kd::schemes::rd::testing::reportDmy(defined), type, "A-" + std::to_string(holder),
             holder, agency});
    }
    void sisFormOpen() {
        form_ = kd::schemes::rd::testing::openShownRptForm(sisMasterRptForm(), printSISMaster, engine_);
    }
    QTableWidget* sisFormGrid() const { return qobject_cast<QTableWidget*>(form_->control(sisrpt::Grid)); }
    // Each listed row as "serial | number | names".
    SisFormList sisFormListed() const
    {
        SisFormList out;
        QTableWidget* g = sisFormGrid();
        for (int r = 0; r < g->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < g->columnCount(); ++c) {
                // Hidden columns and cells without an item are left out altogether, with no empty
                // place between the bars, so an expected line holds only what the user can see.
                if (!g->item(r, c) || g->isColumnHidden(c)) continue;
                if (!line.empty()) line += " | ";
                line += g->item(r, c)->text().toStdString();
            }
            out.push_back(line);
        }
        return out;
    }
    // An empty string sets Null, which leaves that end of the range open. The events are processed
    // here so that the list is up to date before the caller reads it.
    void sisFormDates(const std::string& from, const std::string& upto)
    {
        form_->setParamValue(sisrpt::From, from.empty()
                                               ? dao::Variant(dao::Null)
                                               : dao::Variant(kd::schemes::rd::testing::reportDmy(from)));
        form_->setParamValue(sisrpt::Upto, upto.empty()
                                               ? dao::Variant(dao::Null)
                                               : dao::Variant(kd::schemes::rd::testing::reportDmy(upto)));
        QApplication::processEvents();
    }
    void sisFormClickRow(int row)
    {
        QTableWidget* g = sisFormGrid();
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the table. The row must exist, or there is no cell to hit.
        const QRect cell = g->visualRect(g->model()->index(row, g->columnCount() - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    void sisFormOk()
    {
        QTest::mouseClick(form_->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
};

struct SisFormRange {
    const char* what;
    const char* from;
    const char* upto;
    SisFormList listed;
};

TEST_F(SisMasterFormTest, ListsEachRelationshipWithAnMISRowOnceForTheRange)
{
    // Both ends of the range count: with upto 10/05/2024, relationship 7, defined on that very
    // day, is still listed. The serial starts again at 1 for each range, so 40008 is number 3 in
    // the full list and number 1 when it stands alone.
    const SisFormRange cases[] = {
        {"no day: every relationship with an MIS row",
         "",
         "",
         {"1 | 7 | Anil Mehta, Sunita Mehta...", "2 | 12 | Anil Mehta, Sunita Mehta......",
          "3 | 40008 | Bela Rao"}},
        {"from only", "15/05/2024", "", {"1 | 40008 | Bela Rao"}},
        {"upto only", "", "10/05/2024", {"1 | 7 | Anil Mehta, Sunita Mehta...", "2 | 12 | Anil Mehta, Sunita Mehta......"}},
        {"both days", "01/05/2024", "19/05/2024", {"1 | 7 | Anil Mehta, Sunita Mehta..."}},
        {"nothing defined then", "01/01/2024", "31/01/2024", {}},
    };
    // One form serves all the cases. Each case sets both dates, so no bound is left over from the
    // case before.
    sisFormOpen();
    ASSERT_NE(sisFormGrid(), nullptr);
    EXPECT_EQ(form_->windowTitle().toStdString(), "RD-MIS-SB Relationship Master");
    for (const SisFormRange& c : cases) {
        SCOPED_TRACE(c.what);
        sisFormDates(c.from, c.upto);
        EXPECT_EQ(sisFormListed(), c.listed);
    }
}

TEST_F(SisMasterFormTest, InAGroupTheListHoldsEveryAgencysRelationships)
{
    gbGroupMode = true;
    // This row belongs to agency 2, while the seeded ones belong to agency 1. Seeing 30 next to 7
    // shows that group mode does not narrow this list, unlike the printed report.
    sisFormRow(30, "12/05/2024", 8, 6, 2);
    sisFormOpen();
    sisFormDates("01/05/2024", "19/05/2024");
    EXPECT_EQ(sisFormListed(), (SisFormList{"1 | 7 | Anil Mehta, Sunita Mehta...", "2 | 30 | Chetan Das"}));
}

TEST_F(SisMasterFormTest, OkWithoutAClickedRelationshipAsksForOneAndPrintsNothing)
{
    sisFormOpen();
    sisFormDates("01/04/2024", "31/05/2024");
    // The list must have rows here; otherwise the refusal below could come from an empty list and
    // not from the missing click.
    ASSERT_EQ(sisFormListed().size(), 3u);
    sisFormOk();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please select the SIS Relationship Number");
    answers.clear();
    EXPECT_TRUE(engine_->printed.empty());
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(SisMasterFormTest, TheClickedRelationshipAndTheRangeGoToTheReport)
{
    sisFormOpen();
    sisFormDates("01/04/2024", "31/05/2024");
    // Rows count from 0, so row 1 is the second of 7, 12 and 40008. The report must therefore
    // receive 12, the relationship number and not the serial 2.
    sisFormClickRow(1);
    sisFormOk();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine_->printed.size(), 1u);
    // The engine holds its reports under a base type; the cast gives null if Ok built some other
    // report, and the assertion then stops the test before its fields are read.
    auto r = std::dynamic_pointer_cast<clsPrRDMISMaster>(engine_->printed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lngSISNo, 12);
    EXPECT_EQ(r->dtDateFrom, kd::schemes::rd::testing::reportDmy("01/04/2024"));
    EXPECT_EQ(r->dtDateUpto, kd::schemes::rd::testing::reportDmy("31/05/2024"));
    EXPECT_EQ(engine_->ids[0].nRptID, 1457);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    // The form stays open for the next print.
    EXPECT_TRUE(form_->isVisible());
}

}  // namespace
}  // namespace kd::schemes::sis::testing
