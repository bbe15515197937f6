// The standing-instruction execution windows driven headless: the selection
// window's dates and checks, the listing it opens, executing the ticked rows
// and a refused one told without losing the others.
#include "scheme_window_test.h"
#include "form_keys.h"
#include "sis_exec_rows.h"

#include <schemes/sis_execution.h>
#include <sis/execution_forms.h>
#include <sis/services.h>

#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/column_groups.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>

#include <dao/clock.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

namespace kd::schemes::sis::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;
namespace code = kd::data::rules::SchemeCode;

// Both windows work on one pair of instructions here. A test opens the selection, lets its Ok open
// a listing, ticks rows through the grid's model and presses the listing's Ok. It then compares
// the messages and the database tables, so a refusal has to show in both places.
class SisExecFormsTest : public masters::testing::SchemeWindowTest {
protected:
    // The selection takes its opening dates from this clock: 20/06/2024 gives that day as the
    // execution date and 01/06 to 30/06 as the period. As a member it is set before SetUp runs.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 20, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return sisFormNames(); }
    // The prefix covers both windows, since frmSISExeFilter begins with frmSISExe.
    bool closesWindow(const QString& name) const override { return name.startsWith("frmSISExe"); }

    void SetUp() override
    {
        if (!setUpSchemeAgency(KD_SIS_SHIPPED_RATES, {"SB_IntRates"})) return;
        registerForms();
        addSisExecAccounts();
        // Both instructions pay into the same RD account, 500. A payment of 200 covers two of its
        // instalments of 100 and moves its due date two months on, so executing one instruction
        // takes the other out of June as well.
        addInstruction(1, code::SB, 40001, 5, code::RD, 500);
        addInstruction(2, code::DailyRD, 12, 5, code::RD, 500);
        // From Anil (2) to Zeba (3) of the small clientele.
        gdbPos.execute("UPDATE SIS_Main SET SIS_AMT = 200, Src_IndvSno = 2, Recv_IndvSno = 3", dao::opt::FailOnError);
    }

    // Returns null when no selection window is found. The callers assert on that, because an
    // ASSERT cannot be used in a function that returns a value.
    static frmSISExeFilter* openFilter()
    {
        EXPECT_TRUE(shell::openForm("frmSISExeFilter", {}));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmSISExeFilter*>(w)) return f;
        // A form hosted inside another window is not top-level, so it turns up in this wider
        // search.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmSISExeFilter*>(w)) return f;
        return nullptr;
    }
    // The selection as it opens, executed on the last of the month: its one listing.
    frmSISExe* openJuneListing(frmSISExeFilter*& f)
    {
        f = openFilter();
        if (!f) return nullptr;
        // The opening execution date of 20/06 lies before the period's end of 30/06 and would be
        // refused, so it is moved to that day first.
        type(f, "mhdExeDate", "30/06/2024");
        click(f, "cmdOk");
        const std::vector<frmSISExe*> open = listings();
        // None or several open listings give null, so a test cannot go on with the wrong window.
        return open.size() == 1 ? open.front() : nullptr;
    }
    // Qt promises no order for allWidgets, so with two listings open a caller has to tell them
    // apart by pointer, not by position.
    static std::vector<frmSISExe*> listings()
    {
        std::vector<frmSISExe*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmSISExe*>(w)) out.push_back(f);
        return out;
    }
    static dao::Date boxDate(QWidget* f, const char* name)
    {
        const auto d = child<widgets::DateBox>(f, name)->date();
        // An empty box comes back as a default Date, so the optional is not dereferenced without a
        // value.
        return d ? *d : dao::Date();
    }
    // Emits editingFinished by hand, so the check made on leaving a box runs without a real change
    // of focus.
    static void leave(QWidget* f, const char* name, const char* text)
    {
        type(f, name, text);
        emit child<widgets::DateBox>(f, name)->editingFinished();
    }
    // Joins the displayed text of every model column, hidden ones included. A listing row
    // therefore has eleven parts: the empty one before the end is the Execute tick and the last is
    // the hidden instruction number.
    static std::vector<std::string> gridLines(frmSISExe* e)
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = e->grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < m->columnCount(); ++c) line += (c ? "|" : "") + m->displayText(r, c).toStdString();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(SisExecFormsTest, OpensOnTheMonthWithEverythingTickedAndKeepsThePeriodWithinAMonth)
{
    frmSISExeFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "SIS Execution Selection");
    EXPECT_EQ(boxDate(f, "mhdExeDate"), sisExecDay("20/06/2024"));
    EXPECT_EQ(boxDate(f, "mhdDueFrom"), sisExecDay("01/06/2024"));
    EXPECT_EQ(boxDate(f, "mhdDueUpto"), sisExecDay("30/06/2024"));
    const QList<QCheckBox*> boxes = f->findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 14);
    for (QCheckBox* b : boxes) EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(f->selection().outIndv, -1);
    EXPECT_EQ(f->selection().inIndv, -1);

    // The box just left keeps its date and the other gives way. Upto 15/03 lies before From 01/06,
    // so From becomes one month earlier, 15/02.
    leave(f, "mhdDueUpto", "15/03/2024");
    EXPECT_EQ(boxDate(f, "mhdDueFrom"), sisExecDay("15/02/2024"));  // From was after Upto
    // 31/01 to 15/03 is over a month, so Upto is pulled in. One month after 31/01 is cut to the
    // last day of February, the 29th in 2024.
    leave(f, "mhdDueFrom", "31/01/2024");
    EXPECT_EQ(boxDate(f, "mhdDueUpto"), sisExecDay("29/02/2024"));
    // The same cut works backwards: one month before 31/03 is 29/02.
    leave(f, "mhdDueUpto", "31/03/2024");
    EXPECT_EQ(boxDate(f, "mhdDueFrom"), sisExecDay("29/02/2024"));
    EXPECT_TRUE(takeMessages().empty());
    f->close();
}

TEST_F(SisExecFormsTest, AnExecutionDateBeforeUptoIsPutRightAndOpensNothing)
{
    frmSISExeFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    // The execution date is still 20/06 while Upto is 30/06. Ok tells this, sets the box to Upto
    // and stops, so a second Ok is needed to open a listing.
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Standing Instructions Execution Date must be >= Upto Due Date"});
    EXPECT_EQ(boxDate(f, "mhdExeDate"), sisExecDay("30/06/2024"));
    EXPECT_TRUE(listings().empty());

    // From is still 01/06, so Upto is cut back to 01/07. The execution date of 30/06 is also
    // before 15/07, yet one message is expected: the length of the period is checked first and
    // ends the click.
    type(f, "mhdDueUpto", "15/07/2024");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Due Date Duration can be maximum one month"});
    EXPECT_EQ(boxDate(f, "mhdDueUpto"), sisExecDay("01/07/2024"));
    EXPECT_TRUE(listings().empty());
    f->close();
}

// An execution date that is no date is refused as the box is left, and the
// box keeps the focus until it is put right.
TEST_F(SisExecFormsTest, AnExecutionDateThatIsNoDateIsRefusedOnLeaving)
{
    frmSISExeFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    // Focus moves between boxes just in an active window, and in a headless run nothing else
    // activates it.
    QApplication::setActiveWindow(f->window());
    auto* exe = f->findChild<widgets::DateBox*>("mhdExeDate");
    ASSERT_NE(exe, nullptr);
    type(f, "mhdExeDate", "31022026");
    // A real move of focus is needed here, unlike in leave(), because the test also checks that
    // the focus comes back.
    f->findChild<widgets::DateBox*>("mhdDueFrom")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Date"});
    EXPECT_TRUE(exe->hasFocus());
    EXPECT_EQ(exe->text().toStdString(), "31022026");
    EXPECT_TRUE(listings().empty());
    f->close();
}

TEST_F(SisExecFormsTest, TheTickedRowsAreExecutedAndTheListingIsMadeAfresh)
{
    frmSISExeFilter* f = nullptr;
    frmSISExe* e = openJuneListing(f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle().toStdString(), "Standard Instructions Execution");
    // The instruction number stays in the model for the execution to use, though the user does not
    // see it.
    EXPECT_TRUE(e->grid()->isColumnHidden(10));
    // The three groups over their columns (the hidden Id under the last).
    auto* groups = e->findChild<ui::BrowseGroupHeader*>("lblColumnGroups");
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->groupCount(), 3);
    EXPECT_EQ(groups->caption(0).toStdString(), "Outward A/c");
    // A span is a pair of first and last column, both included: 0 to 3, 4 to 6 and 7 to 10 cover
    // the eleven columns without a gap.
    EXPECT_EQ(groups->span(0), std::make_pair(0, 3));
    EXPECT_EQ(groups->caption(1).toStdString(), "Inward A/c");
    EXPECT_EQ(groups->span(1), std::make_pair(4, 6));
    EXPECT_EQ(groups->caption(2).toStdString(), "Standing Instruction");
    EXPECT_EQ(groups->span(2), std::make_pair(7, 10));
    // Both fall due with RD/101's instalment of 10/06/2024.
    EXPECT_EQ(gridLines(e), (std::vector<std::string>{
                                "Shri Anil Kapoor|SB|SB/1|Withdrawal|Mrs Zeba Khan|RD|RD/101|10/06/2024|200.00||1",
                                "Shri Anil Kapoor|Daily A/c|000012|Withdrawal|Mrs Zeba Khan|RD|RD/101|10/06/2024|200.00||2",
                            }));
    // Row 0 is instruction 1, from the SB account. Row 1 stays unticked and must not be executed.
    e->grid()->entryModel()->setValue(0, "Execute", true);
    click(e, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SIS_Tran WHERE SIS_IdNo = 1").toLong(), 1);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 40001").toCurrency(),
              sisExecMoney("4800"));
    // RD/101 is now due on 10/08/2024: neither instruction falls due in June any more.
    EXPECT_TRUE(gridLines(e).empty());
    f->close();
}

TEST_F(SisExecFormsTest, ARefusedExecutionIsToldAndLeavesNothing)
{
    // 150 is not a whole number of RD/101's instalments of 100.
    gdbPos.execute("UPDATE SIS_Main SET SIS_AMT = 150 WHERE SIS_IdNo = 2", dao::opt::FailOnError);
    frmSISExeFilter* f = nullptr;
    frmSISExe* e = openJuneListing(f);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(gridLines(e).size(), 2U);
    // The rows are kept whole, so the later comparison would show a changed withdrawal as well as
    // an added one.
    const auto before = kd::test::tableRows(gdbPos, "DlyRD_Tran", "Tran_Idno");
    e->grid()->entryModel()->setValue(1, "Execute", true);
    click(e, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{
                                  "Not executed:\n000012 -> RD/101: The amount is not a whole number of instalments "
                                  "of RD account RD/101"});
    // It is the receiving RD account that refuses the amount, so this shows that no withdrawal is
    // left behind on the paying side.
    EXPECT_EQ(kd::test::tableRows(gdbPos, "DlyRD_Tran", "Tran_Idno"), before);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SIS_Tran").toLong(), 0);
    EXPECT_EQ(gridLines(e).size(), 2U);
    f->close();
}

TEST_F(SisExecFormsTest, ADueListedInTwoWindowsIsExecutedOnce)
{
    frmSISExeFilter* f = nullptr;
    frmSISExe* first = openJuneListing(f);
    ASSERT_NE(first, nullptr);
    // Ok opens a further listing and does not reuse the first. Both are filled before anything is
    // executed, which makes the second one out of date later.
    click(f, "cmdOk");  // a second listing of the same selection
    std::vector<frmSISExe*> open = listings();
    ASSERT_EQ(open.size(), 2U);
    frmSISExe* second = open.front() == first ? open.back() : open.front();
    ASSERT_EQ(gridLines(second).size(), 2U);
    // Both ticks are set before either Ok, so the second window acts on a row it read while the
    // due was still open.
    for (frmSISExe* e : {first, second}) e->grid()->entryModel()->setValue(0, "Execute", true);

    click(first, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    click(second, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Not executed:\nSB/1 -> RD/101: Already executed on 30/06/2024"});
    // The first's Ok again finds nothing listed.
    EXPECT_TRUE(gridLines(first).empty());
    click(first, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());

    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SIS_Tran").toLong(), 1);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = 40001").toLong(), 1);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 40001").toCurrency(),
              sisExecMoney("4800"));
    // Two instalments move the due date from 10/06 to 10/08. A second execution would have moved
    // it on again.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT FUP_Date FROM RD_Main WHERE RD_IdNo = 500").toDate(),
              sisExecDay("10/08/2024"));
    f->close();
}

TEST_F(SisExecFormsTest, ADueExecutedAtAnotherDeskMeanwhileIsRefused)
{
    frmSISExeFilter* f = nullptr;
    frmSISExe* e = openJuneListing(f);
    ASSERT_NE(e, nullptr);
    e->grid()->entryModel()->setValue(1, "Execute", true);

    // The other desk lists the same selection and executes Daily A/c 12's row.
    dao::Database other = dao::Engine::instance().createWorkspace().openDatabase(gsDataFolder + "/POS01.QDW");
    // The same selection gives the same rows in the same order, so there[1] is the row ticked in
    // the window.
    const std::vector<SISDueRow> there = sis::LoadDueInstructions(f->selection(), other);
    ASSERT_EQ(there.size(), 2U);
    clsSISDtlNUpdt sis(other);
    sis.init(there[1].sisId);
    // Asserted, because without this execution the window would have nothing to refuse.
    ASSERT_TRUE(sis.SISExecute(sisExecDay("30/06/2024"), there[1].amount, there[1].dueDate).done());
    other.close();
    // Taken after the other desk's work, so an equal table later means the window added nothing of
    // its own.
    const auto after = kd::test::tableRows(gdbPos, "DlyRD_Tran", "Tran_Idno");

    click(e, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Not executed:\n000012 -> RD/101: Already executed on 30/06/2024"});
    EXPECT_EQ(kd::test::tableRows(gdbPos, "DlyRD_Tran", "Tran_Idno"), after);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SIS_Tran").toLong(), 1);
    // One withdrawal of 200 from 1,000 leaves 800; a second would leave 600.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = 12").toCurrency(),
              sisExecMoney("800"));
    f->close();
}

TEST_F(SisExecFormsTest, AnSBSourceShortOfMoneyIsToldAndTheOtherRowsExecute)
{
    // SB/1 holds 100 of the 200 due.
    gdbPos.execute("UPDATE SB_Main SET Acnt_Bal = 100, BalEdit_Amt = 100 WHERE SB_IdNo = 40001", dao::opt::FailOnError);
    frmSISExeFilter* f = nullptr;
    frmSISExe* e = openJuneListing(f);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(gridLines(e).size(), 2U);
    // The row that fails comes first, so the test shows that the run goes on past a refusal.
    for (int row : {0, 1}) e->grid()->entryModel()->setValue(row, "Execute", true);
    click(e, "cmdOk");
    // 100 less the 200 due is the -100.00 in the message.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{
                                  "Not executed:\nSB/1 -> RD/101: Balance would fall below 0 on 30/06/2024 (-100.00)"});
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = 40001").toLong(), 0);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 40001").toCurrency(),
              sisExecMoney("100"));
    // Daily A/c 12's row paid RD/101's instalments.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT SIS_IdNo FROM SIS_Tran").toLong(), 2);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = 12").toCurrency(),
              sisExecMoney("800"));
    f->close();
}

}  // namespace
}  // namespace kd::schemes::sis::testing
