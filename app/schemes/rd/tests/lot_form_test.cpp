// The lot deposit window: rows posted as they are left, Group within the
// agency's cash limit with its question asked before anything is written,
// UnGroup and Delete, and two windows open at once.

#include "form_keys.h"
#include "rd_fixture.h"

#include <shell/agency_state.h>

#include <rd/lot_book.h>
#include <rd/lot_form.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_agency.h>
#include <ui/entrygrid.h>

#include <testsupport/table_rows.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using masters::testing::click;

// Drives the deposit window through its own buttons and grids, then compares what it shows with
// what the tables hold. A test calls open() for a window and enter() for each deposit, presses a
// command, and reads the result back from the grids and by SQL. An answer has to be queued before
// the click that raises its message. The balance checks in consistent() run between steps, so a
// wrong posting is caught at the step that made it. Windows are remembered as they open and are
// deleted before the base fixture is torn down.
class LotFormTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // tables would be created on a fixture that is not ready.
        if (HasFatalFailure()) return;
        createRatesTables();
        addLotAccounts();
    }
    void TearDown() override
    {
        for (auto& f : forms)
            if (f) delete f.data();
        // The limit is kept outside the window and the fixture, so it would otherwise be carried
        // into the next test.
        schemeAgency(AgentScheme::RD).aslassLimit = {};
        RdTest::TearDown();
    }

    frmRDDepoWithAslass* open()
    {
        // No parent is given, so the window is recorded at once, before Menu runs, and TearDown
        // can delete it.
        auto* f = new frmRDDepoWithAslass;
        forms.emplace_back(f);
        // This date is the one formGrpOfAccount searches for and the 15/01 in the expected lot
        // label; the three change together.
        f->Menu(false, true, ymd(2024, 1, 15), 1);
        return f;
    }
    // The user adds a row, types the account number and leaves the row.
    static void enter(frmRDDepoWithAslass* f, const std::string& acntNo, bool tick)
    {
        click(f, "cmdAdd");
        ui::EntryGridModel* m = f->depositGrid()->entryModel();
        const int row = m->rowCount() - 1;
        m->setValue(row, "A/c No", acntNo);
        // The row is posted here, so Group is ticked on a posted deposit and needs a commit of its
        // own. A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(f->depositGrid()->commitRow()) << acntNo;
        if (tick) {
            m->setValue(row, "Group", true);
            ASSERT_TRUE(f->depositGrid()->commitRow());
        }
    }
    // Positive once a deposit of that day is in a lot, 0 while it is not. Max folds several
    // transactions of the day into one number.
    static std::int64_t formGrpOfAccount(int rdId)
    {
        return scalarOf(gdbPos, "SELECT Max(Form_Grp) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date = ?",
                        {rdId, ymd(2024, 1, 15)})
            .toLong();
    }
    static void selectRow(ui::EntryGrid* g, int row)
    {
        // ClearAndSelect drops an earlier choice, so exactly one row is selected, and Rows widens
        // the cell to its whole row.
        g->selectionModel()->select(g->entryModel()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void consistent()
    {
        // These are the ids of accounts 5010, 5011 and 5012. All three are checked even when a
        // test uses fewer, so a posting to the wrong account shows.
        for (int r : {10, 11, 12}) expectConsistent(r);
    }

    // A QPointer turns null when its window is destroyed, so a test may delete one itself and
    // TearDown still deletes each remaining window once.
    std::vector<QPointer<frmRDDepoWithAslass>> forms;
};

TEST_F(LotFormTest, RowsArePostedAsTheyAreLeftAndGroupedAtTheLimitWithoutAQuestion)
{
    frmRDDepoWithAslass* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "RD Multi Deposit With Aslass");
    enter(f, "5010", true);
    consistent();
    enter(f, "5011", true);
    consistent();
    ui::EntryGridModel* m = f->depositGrid()->entryModel();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(0, "Individual").toString(), "Anil Kapoor");
    EXPECT_GT(m->value(0, "Tran_Id").toLong(), 0);
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 1);
    // Two deposits of 5000 reach the limit of 10000 exactly, the boundary between the sum that is
    // refused and the sum that is asked about.
    EXPECT_EQ(f->selectedSum(), "10000");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM [" + f->book()->workTable() + "]").toLong(), 2);

    click(f, "cmdGrp");
    EXPECT_EQ(answers.count(), 0u);  // exactly the limit: nothing asked
    consistent();
    EXPECT_EQ(m->rowCount(), 0);
    ASSERT_EQ(f->lotGrid()->entryModel()->rowCount(), 1);
    EXPECT_EQ(f->lotGrid()->entryModel()->value(0, "Group Label").toString(), "Form-15/01-001");
    // Month-wise numbering chosen for the schedule: the lot has its month serial.
    kd::gbAslassMonthWise = true;
    f->showPostedLots();
    EXPECT_EQ(f->lotGrid()->entryModel()->value(0, "Group Label").toString(), "Form-01-001");
    // The flag is global, so it goes back before other tests run; the check above is an EXPECT, so
    // its failure still reaches this line.
    kd::gbAslassMonthWise = false;
    f->showPostedLots();
    EXPECT_EQ(f->lotGrid()->entryModel()->value(0, "Group Total").toCurrency(), rs(10000));
    EXPECT_GT(formGrpOfAccount(10), 0);
    EXPECT_EQ(formGrpOfAccount(10), formGrpOfAccount(11));
    EXPECT_EQ(f->selectedSum(), "0");

    // UnGroup with no lot chosen says so; with the lot chosen it dissolves it.
    f->lotGrid()->selectionModel()->clearSelection();
    answers.ok();
    click(f, "cmdUnGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Group For Un-Group");
    selectRow(f->lotGrid(), 0);
    click(f, "cmdUnGrp");
    consistent();
    EXPECT_EQ(f->lotGrid()->entryModel()->rowCount(), 0);
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_FALSE(m->value(0, "Group").toBool());
    // Dissolving has to clear both places: the group number on the transaction and the row of the
    // lot itself.
    EXPECT_EQ(formGrpOfAccount(10), 0);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);
}

TEST_F(LotFormTest, GroupAboveTheLimitIsRefusedAndBelowItAsksFirst)
{
    frmRDDepoWithAslass* f = open();
    enter(f, "5010", true);
    enter(f, "5011", true);
    enter(f, "5012", true);
    consistent();
    answers.ok();
    click(f, "cmdGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "One Group Can't have Cash Deposit Sum More than 10000!!");
    // 5000 + 5000 + 3000 is above 10000. The refusal leaves the ticks as they were, and neither a
    // lot nor a group number is written.
    EXPECT_EQ(f->selectedSum(), "13000");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);
    EXPECT_EQ(formGrpOfAccount(10), 0);

    // Only the 3000 ticked: asked, and No writes nothing.
    ui::EntryGridModel* m = f->depositGrid()->entryModel();
    for (int r = 0; r < 2; ++r) m->setValue(r, "Group", false);
    ASSERT_TRUE(f->depositGrid()->commitRow());
    // commitRow takes no row number, so row 0 is made current and it is called again; neither
    // cleared tick is then still pending when Group is pressed.
    f->depositGrid()->setCurrentIndex(m->index(0, 0));
    ASSERT_TRUE(f->depositGrid()->commitRow());
    answers.clear();
    answers.no();
    click(f, "cmdGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Deposit Sum is Less than 10000!!...Continue?");
    EXPECT_EQ(answers.last().title, "Invalid Deposit Sum");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);
    answers.yes();
    click(f, "cmdGrp");
    consistent();
    EXPECT_GT(formGrpOfAccount(12), 0);
    EXPECT_EQ(formGrpOfAccount(10), 0);
    EXPECT_EQ(m->rowCount(), 2);
}

TEST_F(LotFormTest, DeleteTakesBackOnlyTheChosenDeposit)
{
    frmRDDepoWithAslass* f = open();
    enter(f, "5010", false);
    enter(f, "5011", false);
    const auto bal10 = scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10").toCurrency();
    f->depositGrid()->selectionModel()->clearSelection();
    answers.ok();
    click(f, "cmdDelete");
    EXPECT_EQ(answers.last().text, "No deposit selected for deletion..");

    ui::EntryGridModel* m = f->depositGrid()->entryModel();
    // The order of the rows is not assumed: with two rows, if the first is not account 11 the
    // second is.
    const int row = m->value(0, "RDIdno").toLong() == 11 ? 0 : 1;
    selectRow(f->depositGrid(), row);
    // Asked first: No takes nothing back.
    answers.clear();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The deposit of A/c No 5011 will be deleted...Continue?");
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 11").toCurrency(), rs(65000));
    answers.yes();
    click(f, "cmdDelete");
    // The list of answers was not cleared after No, so this counts both questions.
    EXPECT_EQ(answers.count(), 2u);
    consistent();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "RDIdno").toLong(), 10);
    // 65000 with the deposit of 5000 in, 60000 once it is taken back.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 11").toCurrency(), rs(60000));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10").toCurrency(), bal10);
}

TEST_F(LotFormTest, TwoWindowsOpenAtOnceListOnlyTheirOwnDeposits)
{
    frmRDDepoWithAslass* a = open();
    frmRDDepoWithAslass* b = open();
    ASSERT_NE(a->book()->workTable(), b->book()->workTable());
    enter(a, "5010", false);
    // The account on the other window's row is still offered here: rows of
    // one window do not hide accounts from another.
    enter(b, "5011", false);
    consistent();
    EXPECT_EQ(a->depositGrid()->entryModel()->rowCount(), 1);
    EXPECT_EQ(b->depositGrid()->entryModel()->rowCount(), 1);
    EXPECT_EQ(a->book()->deposits().size(), 1u);
    EXPECT_EQ(b->book()->deposits().front().rdId, 11);

    // The name is copied out first, because the book cannot be asked for it once the window is
    // deleted.
    const std::string gone = a->book()->workTable();
    delete a;
    EXPECT_FALSE(gdbPos.hasTable(gone));
    EXPECT_TRUE(gdbPos.hasTable(b->book()->workTable()));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
