// The MIS branch transfer window driven headless: the list of every account
// from the menu (a transferred one opened there for correction), the refusals (the same branch among them) with
// nothing written, a move written and the window closed, a recorded move
// corrected from the view's opening and taken back after the question, and
// accounts of other statuses not opened.
#include "mis_pass_fixture.h"

#include <mis/branch_transfer_form.h>

#include <kd/data/account_transfer.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

namespace kd::schemes::mis::testing {
namespace {

// Drives the transfer window against one running account, 70001, at branch 2 (Mall Road). Each
// test opens the window from the menu, by name or through Menu, works its boxes and buttons, then
// reads the result from the tables. misState gives status and current branch, so "2/13" is
// transferred and now at 13; misMove gives the recorded old branch and date.
class MisTransferFormTest : public MisPassWindowTest {
protected:
    void SetUp() override
    {
        // The base builds the database first. A fatal failure there only returns from the base's
        // SetUp, so it is checked before anything is registered or written.
        MisPassWindowTest::SetUp();
        if (HasFatalFailure()) return;
        registerForms();
        // Passed 01/04/2010 at Mall Road, due 31/03/2016.
        addMisRow({.id = 70001, .client = 7, .acntNo = "M-1", .amount = "150000"});
    }
    static void addMove(int id, int oldBranch, const std::string& upto)
    {
        // Only the Branch_Tran row is written, under MIS's scheme number 8. The caller must also
        // give the account status 2 and its new branch in MIS_Main, or the two tables disagree.
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (?, 8, ?, ?)",
                       dao::opt::FailOnError, {id, oldBranch, misDmy(upto)});
    }
};

TEST_F(MisTransferFormTest, TheMenuListsEveryAccountByNameThenNumber)
{
    addMisRow({.id = 70002, .client = 8, .acntNo = "9", .amount = "4500"});
    addMisRow({.id = 70003, .client = 8, .acntNo = "10"});
    // Target and call come from the menu entry itself, so a wrong name or argument in the menu
    // fails here too.
    const shell::MenuEntry* entry = menuEntryFor("frmMISBrTrOut");
    ASSERT_NE(entry, nullptr);
    auto* f = openByName<frmMISBrTrOut>(entry->target, entry->call);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "MIS Branch Transfer");
    EXPECT_FALSE(f->inDetail());
    // Account numbers sort as text within a holder: "10" comes before "9", so 70003 precedes 70002
    // although its id is higher.
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"70001", "70003", "70002"}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowCells(f, 0, kIdColumn), (R{"1", "Asha Rao", "15/03/2010", "1,50,000.00", "Normal"}));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // The account-number filter.
    type(f, "txtFilterAcntNo", "10");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"70003"});
}

TEST_F(MisTransferFormTest, FromTheMenuATransferredAccountIsCorrectedAndAnyOtherLeftUnopened)
{
    // The id carries the status, 70010 + 3 = 70013 for a matured account. 70012 stays free for the
    // transferred one added below.
    for (int status : {0, 3, 4, 5})
        addMisRow({.id = 70010 + status, .client = 7, .acntNo = "S" + std::to_string(status), .status = status});
    addMisRow({.id = 70012, .client = 7, .acntNo = "T", .status = 2, .branch = 13});
    addMove(70012, 2, "15/08/2011");
    auto* f = openShown<frmMISBrTrOut>();
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Normal", "Not Passed", "Matured", "Prematured", "Expired",
                                                      "Transferred"}));
    for (int id : {70010, 70013, 70014, 70015}) {
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, id));
        EXPECT_FALSE(f->inDetail()) << id;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << id;
    }
    EXPECT_EQ(oneMessage(), "") << "not opened, silently";

    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70012));
    ASSERT_TRUE(f->inDetail());
    expectRecordedMove(f, "Mall Road", 13, misDmy("15/08/2011"));
    // Only the branch is chosen again; the date box keeps the recorded 15/08/2011. The account
    // goes from 13 to 14, while the move still names 2 as the branch it left.
    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(misState(70012), "2/14");
    EXPECT_EQ(misMove(70012), "2 15/08/2011");
}

TEST_F(MisTransferFormTest, RefusesThenMovesTheAccountAndCloses)
{
    auto* f = openShown<frmMISBrTrOut>();
    QSignalSpy over(f, &frmMISBrTrOut::ProcessOver);
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70001));
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), "Single Holder");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), misDmy("01/04/2010"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), misDmy("31/03/2016"));
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->text(), "");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->text(), "");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // The dates accepted run from the passing date to maturity, 01/04/2010 to 31/03/2016, and no
    // later than today, 15/06/2012. The second and third rows miss the range by one day at either
    // end. 01/04/2016 is also after today but gets the range message, so the range is tested
    // before today; with both boxes empty the branch is refused first.
    transferTriesRefused(f,
                         {{"", "", "Invalid Branch"},
                          {"Civil Lines", "31/03/2010", "Invalid Transfer Date"},
                          {"Civil Lines", "01/04/2016", "Invalid Transfer Date"},
                          {"Civil Lines", "16/06/2012", "Transfer Date can't be after today"},  // tomorrow
                          {"Civil Lines", "", "Invalid Transfer Date"},
                          {"Mall Road", "01/01/2012", data::kSameBranchRefusal}},
                         misPassFiles);

    // The window may be deleted once it closes, so its end is judged through a pointer that clears
    // itself, not through f.
    QPointer<QWidget> alive = f;
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    // Today moves to the maturity date only after the refusals, which need the earlier day.
    // Without this the date typed next would be refused as after today.
    const dao::ClockScope maturityDay{misDmy("31/03/2016")};
    type(f, "mhdTDate", "31/03/2016");  // the maturity date itself, today
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(misState(70001), "2/13");
    EXPECT_EQ(misMove(70001), "2 31/03/2016");
    // Closing is finished by the event loop; f must not be used after this line.
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible()) << "done: the window closes";
    EXPECT_EQ(over.count(), 1);
}

TEST_F(MisTransferFormTest, TheViewsOpeningCorrectsARecordedMoveKeepingItsFirstBranch)
{
    // addMove leaves MIS_Main alone, so the status and the present branch are set here to match
    // the recorded move from 2 to 13.
    gdbPos.execute("UPDATE MIS_Main SET Status = 2, Brnc_Sno = 13 WHERE MIS_IdNo = 70001");
    addMove(70001, 2, "15/08/2011");
    auto* f = openByName<frmMISBrTrOut>("frmMISBrTrOut", menuOn(70001));
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmMISBrTrOut::ProcessOver);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 70001);
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isVisible());
    expectRecordedMove(f, "Mall Road", 13, misDmy("15/08/2011"));

    // Back to the branch it came from is no move.
    chooseAfresh(f, "QDBBranch", "Mall Road");
    // The comparison is with the recorded old branch, 2, not with 13 where the account now stands.
    // Its state therefore stays "2/13".
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), data::kSameBranchRefusal);
    EXPECT_EQ(misState(70001), "2/13");

    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "01/02/2012");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(misState(70001), "2/14");
    EXPECT_EQ(misMove(70001), "2 01/02/2012") << "Old_Brch kept";
    // The correction rewrites the existing row. A second row would make one transfer look like two
    // moves, the later one starting at 13.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM Branch_Tran").toLong(), 1);
    QApplication::processEvents();
    EXPECT_EQ(over.count(), 1);
}

// A branch name longer than either box's usual width reads whole, where the
// account is and as the branch it goes to.
TEST_F(MisTransferFormTest, ALongBranchNameReadsWholeInBothBranchBoxes)
{
    addBranch(3001, "General Post Office,Fort");
    gdbPos.execute("UPDATE MIS_Main SET Brnc_Sno = 3001 WHERE MIS_IdNo = 70001", dao::opt::FailOnError);
    auto* f = openShown<frmMISBrTrOut>();
    ASSERT_TRUE(f->isWindow());
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70001));
    ASSERT_TRUE(f->inDetail());
    auto* from = child<QLineEdit>(f, "txtBranch");
    // The text is checked before its width is measured, since an empty or shorter text would fit
    // any box and prove nothing.
    ASSERT_EQ(from->text(), "General Post Office,Fort");
    EXPECT_LE(from->fontMetrics().horizontalAdvance(from->text()), textRoom(from));
    EXPECT_TRUE(readsWhole(from));
    auto* to = child<widgets::QDBCombo>(f, "QDBBranch");
    // The short name follows the long one, so the box is also read after its text has shrunk
    // again.
    for (const char* branch : {"General Post Office,Fort", "Civil Lines"}) {
        chooseAfresh(f, "QDBBranch", branch);
        ASSERT_EQ(to->text().toStdString(), branch);
        EXPECT_TRUE(readsWhole(to)) << branch;
    }
}

TEST_F(MisTransferFormTest, DeleteAsksFirstThenTakesTheMoveBack)
{
    gdbPos.execute("UPDATE MIS_Main SET Status = 2, Brnc_Sno = 13 WHERE MIS_IdNo = 70001");
    addMove(70001, 2, "15/08/2011");
    auto* f = new frmMISBrTrOut;
    // The spy is attached before Menu runs, so an end signalled during opening would be counted as
    // well.
    QSignalSpy over(f, &frmMISBrTrOut::ProcessOver);
    f->Menu(70001);
    deleteAsksFirst(f, "Confirm About Delete?? Continue....", misPassFiles, over);
    // The branch comes back from the move's Old_Brch: 13 returns to 2 and the status to 1, and the
    // move's row goes.
    EXPECT_EQ(misState(70001), "1/2");
    EXPECT_EQ(misMove(70001), "none");
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(MisTransferFormTest, AnAccountNeitherRunningNorMovedIsNotOpened)
{
    for (int status : {0, 3, 4, 5}) {
        gdbPos.execute("UPDATE MIS_Main SET Status = ? WHERE MIS_IdNo = 70001", dao::opt::FailOnError, {status});
        auto* f = new frmMISBrTrOut;
        f->Menu(70001);
        EXPECT_FALSE(f->inDetail()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << status;
        // A refused account leaves no id behind: account() stays 0, so no later step can act on an
        // account that was not loaded.
        EXPECT_EQ(f->account(), 0) << status;
        delete f;
    }
    EXPECT_EQ(oneMessage(), "");
}

}  // namespace
}  // namespace kd::schemes::mis::testing
