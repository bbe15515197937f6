// The SCSS branch transfer window driven headless: the list of every
// account from the menu, the refusals with nothing written, a move written
// under scheme 11 and the window closed, an extended account moved within
// its extended term, a recorded move corrected from the view's opening with
// its first branch kept and taken back after the question, and accounts of
// other statuses not opened.
#include "scss_closure_fixture.h"

#include <scss/branch_transfer_form.h>

#include <kd/data/account_transfer.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

// Checks a branch move from both sides: what the window shows and says, and what is left in the
// two tables a move touches. SetUp writes four accounts; the tests reach one by zooming from the
// list or by calling Menu with its id, then enter a branch and date and press Ok or Delete.
// SCSS_MAIN holds the status and present branch, read back by state(), while Branch_Tran holds the
// branch left and the date, read back by move(). The enum follows the grid's column order, with
// the hidden id last.
enum StColumn { kStSr, kStName, kStOpened, kStDeno, kStStatus, kStAcNo, kStId };

// Anil (2) SC-1 running at Mall Road, passed 10/05/2010, due 09/05/2015;
// Zeba (3) SC-2 extended to 31/03/2020; Bela (4) SC-5 moved from Mall Road
// to Civil Lines on 01/01/2014; Chetan (6) SC-40000 matured.
class ScssTransferFormTest : public ScssClosureUiTest {
protected:
    void SetUp() override
    {
        ScssClosureUiTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the rows below would be written to a database that may not be open.
        if (HasFatalFailure()) return;
        addAccount({1, 2, "SC-1", "10/05/2010", "09/05/2015", "100000"});
        addAccount({2, 3, "SC-2", "01/04/2012", "31/03/2017", "200000"});
        extend(2, "31/03/2017", "31/03/2020");
        // A recorded move needs both halves: status 2 with the present branch 30012 here, and the
        // branch it left, 30011, in the Branch_Tran row below.
        addAccount({5, 4, "SC-5", "10/05/2010", "09/05/2015", "150000", 2, nullptr, "0", 30012});
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (5, 11, 30011, ?)",
                       dao::opt::FailOnError, {dmy("01/01/2014")});
        // The id is past 32,767, so the list is also tried with a number that 16 bits cannot hold.
        addAccount({40000, 6, "SC-40000", "15/05/2012", "14/05/2017", "100000", 3, "14/05/2017", "137000"});
    }
    // "Status/Brnc_Sno" of the account.
    static std::string state(int id)
    {
        return std::to_string(field(id, "Status").toLong()) + "/" + std::to_string(field(id, "Brnc_Sno").toLong());
    }
    // "Old_Brch dd/mm/yyyy" of the account's move under scheme 11; "none" without one.
    static std::string move(int id)
    {
        // Counted first, so that an account without a move reads as "none" and no value is taken
        // from an empty result.
        if (countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 11", {id}) == 0)
            return "none";
        return std::to_string(
                   kd::test::scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = ?", {id}).toLong()) +
               " " + dmyOf(kd::test::scalarOf(gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ?", {id}));
    }
    std::string oneMessage()
    {
        // Taking the messages also clears them, so each call covers only the steps since the last
        // one. A second message fails the test, but the first is still returned for comparison; an
        // empty string means nothing was told.
        const std::vector<std::string> told = takeMessages();
        EXPECT_LE(told.size(), 1U);
        return told.empty() ? std::string() : told.front();
    }
};

TEST_F(ScssTransferFormTest, TheMenuListsEveryAccountWithItsNumber)
{
    registerForms();
    auto* f = openByName<frmSCSSBrnhTransfer>("frmSCSSBrnhTransfer");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Senior Citizen Branch Transfer");
    EXPECT_FALSE(f->inDetail());
    // The order is by subscriber name, Anil, Bela, Chetan, Zeba, which is why SC-2 comes last and
    // Bela's account is row 1 below.
    EXPECT_EQ(listed(f, kStAcNo), (std::vector<std::string>{"SC-1", "SC-5", "SC-40000", "SC-2"}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowCells(f, 1, kStAcNo + 1), (R{"2", "Bela Rao", "10/05/2010", "1,50,000.00", "Transferred", "SC-5"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(kStId));
    EXPECT_EQ(child<QPushButton>(f, "cmdOk")->text().toStdString(), "       &Ok");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // The apostrophe must be matched as plain text: no account has that number, so the list is
    // empty.
    typeAndLeave(f, "txtFilterAcntNo", "SC'5");
    EXPECT_EQ(listed(f, kStAcNo), std::vector<std::string>{});

    // A matured account stays unopened, silently.
    typeAndLeave(f, "txtFilterAcntNo", "");
    // The cleared filter above has to bring the whole list back first, or there would be no row
    // for 40000 to zoom into.
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40000, kStId));
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(oneMessage(), "");
}

TEST_F(ScssTransferFormTest, RefusesThenMovesTheAccountUnderSchemeElevenAndCloses)
{
    auto* f = openShown<frmSCSSBrnhTransfer>();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 1, kStId));
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), "Single");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("10/05/2010"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("09/05/2015"));
    EXPECT_EQ(child<widgets::RealBox>(f, "txtAmt")->currency(), scRs("100000"));
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->text(), "");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->text(), "");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // The dates lie one day outside the term on each side: 09/05/2010 is the day before the pass
    // date and 10/05/2015 the day after maturity.
    transferTriesRefused(f,
                         {{"", "01/01/2012", "Invalid Branch"},
                          {"Civil Lines", "09/05/2010", "Invalid Transfer Date"},
                          {"Civil Lines", "10/05/2015", "Invalid Transfer Date"},
                          {"Civil Lines", "", "Invalid Transfer Date"},
                          {"Mall Road", "01/01/2012", data::kSameBranchRefusal}},
                         accountRows);

    // The window may be deleted as it closes; the QPointer then turns null, where f would dangle.
    QPointer<QWidget> alive = f;
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "09/05/2015");  // the maturity date itself
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(state(1), "2/30012");
    EXPECT_EQ(move(1), "30011 09/05/2015");
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible()) << "done: the window closes";
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssTransferFormTest, AnExtendedAccountMovesWithinItsExtendedTerm)
{
    auto* f = openShown<frmSCSSBrnhTransfer>();
    f->Menu(2);
    ASSERT_TRUE(f->inDetail()) << "extended, still running";
    // The end of the extension is shown, not the first maturity of 31/03/2017, and it is also the
    // limit for the transfer date: 01/04/2020 is refused and 31/03/2020 taken.
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("31/03/2020"));
    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "01/04/2020");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "Invalid Transfer Date");
    type(f, "mhdTDate", "31/03/2020");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(state(2), "2/30013");
    EXPECT_EQ(move(2), "30011 31/03/2020");
}

TEST_F(ScssTransferFormTest, TheViewsOpeningCorrectsARecordedMoveKeepingItsFirstBranch)
{
    registerForms();
    auto* f = openByName<frmSCSSBrnhTransfer>("frmSCSSBrnhTransfer", menuOn(5));
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 5);
    expectRecordedMove(f, "Mall Road", 30012, dmy("01/01/2014"));

    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "02/02/2014");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(state(5), "2/30013");
    // The account stood at 30012 before this correction, yet 30011 stays recorded, so taking the
    // move back still leads to the branch it first left.
    EXPECT_EQ(move(5), "30011 02/02/2014") << "Old_Brch kept";
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran"), 1);
    QApplication::processEvents();
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssTransferFormTest, DeleteAsksFirstThenTakesTheMoveBack)
{
    auto* f = openShown<frmSCSSBrnhTransfer>();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    f->Menu(5);
    ASSERT_TRUE(f->inDetail());
    deleteAsksFirst(f, "Confirm About Delete?? Continue....", accountRows, over);
    // The branch comes back from Old_Brch: 30012 becomes 30011, and the Branch_Tran row goes with
    // it.
    EXPECT_EQ(state(5), "1/30011") << "Normal again in its old branch";
    EXPECT_EQ(move(5), "none");
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssTransferFormTest, AnAccountNeitherRunningNorMovedIsNotOpened)
{
    // Statuses 1 and 2 are left out because those accounts do open, to be moved or to have their
    // move corrected.
    for (int status : {0, 3, 4, 5}) {
        gdbPos.execute("UPDATE SCSS_MAIN SET Status = ? WHERE SCSS_IdNo = 1", dao::opt::FailOnError, {status});
        // A new window for each status, so that nothing from the previous round can decide the
        // result.
        auto* f = new frmSCSSBrnhTransfer;
        f->Menu(1);
        EXPECT_FALSE(f->inDetail()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << status;
        delete f;
    }
    // Asked once after the loop, this covers all four statuses: none of them may tell a message.
    EXPECT_EQ(oneMessage(), "");
}

}  // namespace
}  // namespace kd::schemes::scss::testing
