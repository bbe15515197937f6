// The SB branch transfer window driven headless: the list of every account
// with its number and balance, group mode, the refusals with nothing
// written, a first move under scheme 1 with the window back on its list, a
// recorded move corrected from the view's opening keeping the branch first
// left, Delete asking first, restoring that branch and Normal and closing,
// and closed accounts not opened.
#include "sb_view_fixture.h"

#include <sb/branch_transfer_form.h>

#include <kd/data/account_transfer.h>
#include <kd/data/current_agency.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

// Matches the heading order the first test checks. The id comes last, at index 6, in a hidden
// column, so rowCells up to kSbMvId yields the six visible cells.
enum SbMvColumn { kSbMvSr, kSbMvName, kSbMvAcNo, kSbMvStart, kSbMvBalance, kSbMvStatus, kSbMvId };

// 31 Anil S-31 Normal at Mall Road, opened 10/04/2019, 1,220.00 with its
// transactions; 33 Anita S-33 moved from Mall Road to Civil Lines on
// 01/02/2020; 32 Zeba matured; 34 Bela prematured; 40001 Chetan of agency 2.
class SbTransferFormTest : public SbViewTest {
protected:
    void SetUp() override
    {
        // The base makes the clientele and the branches Mall Road (30011) and Civil Lines (30012),
        // so it has to run before any account row. A fatal failure inside it returns only from the
        // base's own SetUp, hence the check that follows.
        SbViewTest::SetUp();
        if (HasFatalFailure()) return;
        // A third branch lets account 33 be sent somewhere that is neither the branch it left nor
        // the one it is in.
        addBranch(30013, "Sadar Bazar");
        addSbAccountRow({31, 2, "S-31", "10/04/2019", 1, "31/03/2019", "0", "1220", 101});
        addSbAccountRow({32, 3, "S-32", "01/05/2018", 3, "30/06/2020", "5000", "0"});
        // The last three values are no opening transaction, agency 1 and branch 30012. The branch
        // has to agree with the move recorded for this account below.
        addSbAccountRow({33, 7, "S-33", "01/07/2019", 2, "30/06/2019", "0", "1234567.50", 0, 1, 30012});
        addSbAccountRow({34, 4, "S-34", "01/07/2019", 4, "30/06/2019", "0", "0"});
        addSbAccountRow({40001, 6, "S-40001", "01/01/2020", 1, "31/03/2020", "2500", "2500", 0, 2});
        addSbViewMove(33, 30011, "01/02/2020");
        // An MIS account of the same number has a move of its own.
        addSbViewMove(31, 30013, "01/01/2020", 8);
        // These rows come to 1000 + 500 - 300 = 1200, while the stored Acnt_Bal is 1220. The 1220
        // expected in the window is therefore the stored balance and not a sum of the ledger.
        addSbViewTran(31, 101, 1, "10/04/2019", "1000");
        addSbViewTran(31, 102, 1, "15/05/2019", "500");
        addSbViewTran(31, 40002, 5, "20/06/2019", "300");
    }
    // "Status/Brnc_Sno" of the account.
    static std::string sbMvState(int id)
    {
        // Both values go into one string, so a single comparison catches a status changed without
        // its branch or the reverse. Account 33 starts as "2/30012".
        return std::to_string(field(id, "Status").toLong()) + "/" + std::to_string(field(id, "Brnc_Sno").toLong());
    }
    // "Old_Brch dd/mm/yyyy" of the account's SB move; "none" without one,
    // "<n rows>" for more than one.
    static std::string sbMvRow(int id)
    {
        // The rows are counted before one is read, so a second row for the same account shows up
        // as "<2 rows>" instead of being hidden behind whichever row came first. The Scheme = 1
        // condition leaves out the scheme 8 row of account 31.
        const long n = countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 1", {id});
        if (n != 1) return n == 0 ? "none" : "<" + std::to_string(n) + " rows>";
        const auto value = [id](const char* column) {
            // A column name cannot be a bound parameter, so it is joined into the text; the
            // callers below pass literals only. The account id is bound.
            return kd::test::scalarOf(gdbPos,
                                      std::string("SELECT ") + column +
                                          " FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 1",
                                      {id});
        };
        // Account 33 as set up gives "30011 01/02/2020".
        return std::to_string(value("Old_Brch").toLong()) + " " + dmyOf(value("BrDT_Upto"));
    }
    static std::vector<std::string> sbMvRows()
    {
        // Covers the accounts, their transactions and the recorded moves of every scheme, so
        // comparing two snapshots also reveals a write to another account or another scheme's
        // move.
        return rowsOfTables({{"SB_Main", "SB_IdNo"}, {"SB_Tran", "Tran_IdNo"}, {"Branch_Tran", "Scheme, Schm_Idno"}});
    }
};

TEST_F(SbTransferFormTest, TheMenuListsEveryAccountWithItsNumberAndBalance)
{
    // The form is opened by name further down, so the names have to be registered first.
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmSBBrncTran");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->caption, "&Branch Transfer");
    // The target and call come from the menu entry itself, so the test follows the same path as a
    // click on the menu.
    auto* f = openByName<frmSBBrncTran>(entry->target, entry->call);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "SB Branch Transfer");
    EXPECT_FALSE(f->inDetail());
    using R = std::vector<std::string>;
    std::vector<std::string> heads;
    for (int c = 0; c < f->grid()->model()->columnCount(); ++c)
        heads.push_back(f->grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    EXPECT_EQ(heads, (R{"Sr", "Subscriber Name", "A/c No", "A/c Start Date", "A/c Balance", "Status", "ID"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(kSbMvId));
    // The order is by name without the title: Anil, Anita, Bela, Chetan, Zeba. Order by id would
    // put S-32 second.
    EXPECT_EQ(listed(f, kSbMvAcNo), (R{"S-31", "S-33", "S-34", "S-40001", "S-32"}));
    // Row index 1 carries serial 2, and 1234567.50 is shown with Indian digit grouping.
    EXPECT_EQ(rowCells(f, 1, kSbMvId),
              (R{"2", "Anita D'Souza", "S-33", "01/07/2019", "12,34,567.50", "Transferred"}));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // The number whole and as typed: no wildcard, a quote compared as it is.
    typeAndLeave(f, "txtFilterAcntNo", "S-3");
    // "S-3" begins four of the numbers, S-31 to S-34, so an empty list rules out matching by
    // prefix.
    EXPECT_EQ(listed(f, kSbMvAcNo), R{});
    typeAndLeave(f, "txtFilterAcntNo", "S'31");
    EXPECT_EQ(listed(f, kSbMvAcNo), R{});
    typeAndLeave(f, "txtFilterAcntNo", "S-31");
    EXPECT_EQ(listed(f, kSbMvAcNo), R{"S-31"});

    // A matured or prematured account stays unopened, silently.
    typeAndLeave(f, "txtFilterAcntNo", "");
    // With the filter emptied all the accounts are listed again, so 32 and 34 have rows to zoom
    // into.
    for (int id : {32, 34}) {
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, id, kSbMvId));
        EXPECT_FALSE(f->inDetail()) << id;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << id;
    }
    EXPECT_EQ(oneMessage(), "");
}

TEST_F(SbTransferFormTest, GroupModeListsAndOpensTheAgencysAccountsAlone)
{
    // Both globals are set before the window opens, because they decide what its first listing
    // holds. Of the five accounts only 40001 belongs to agency 2.
    gbGroupMode = true;
    gnAgntSno = 2;
    auto* f = openShown<frmSBBrncTran>();
    EXPECT_EQ(listed(f, kSbMvAcNo), std::vector<std::string>{"S-40001"});
    // Calling Menu directly goes round the list, so the form itself has to turn down account 31 of
    // agency 1.
    f->Menu(31);
    EXPECT_FALSE(f->inDetail()) << "another agency's account is never opened";
}

TEST_F(SbTransferFormTest, RefusesThenMovesTheAccountUnderSchemeOneAndListsAgain)
{
    auto* f = openShown<frmSBBrncTran>();
    QSignalSpy over(f, &SBAccountWindow::ProcessOver);
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kSbMvId));
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "S-31");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("10/04/2019"));
    EXPECT_EQ(moneyIn(f, "txtAmt"), "1220");
    // No SB move is recorded for account 31, so branch and date start empty and Delete stays
    // disabled. Its scheme 8 row must not fill them.
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->text(), "");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->text(), "");
    // While an account is open the filter is hidden and the subscriber box disabled, so the choice
    // of account cannot change under the entry.
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isVisible());
    EXPECT_FALSE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // Each try gets past the check that stopped the one before. 09/04/2019 is one day before the
    // account started; the last try uses the start date itself, so only the unchanged branch is
    // left to refuse.
    transferTriesRefused(f,
                         {{"", "", "Invalid Branch"},  // the branch comes first
                          {"Civil Lines", "", "Invalid Transfer Date"},
                          {"Civil Lines", "09/04/2019", "Invalid Transfer Date"},
                          {"Mall Road", "10/04/2019", data::kSameBranchRefusal}},
                         sbMvRows);

    // Taken just before the move, to be compared once it is saved.
    const std::vector<std::string> money = rowsOfTables({{"SB_Tran", "Tran_IdNo"}});
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "10/04/2019");  // the start date itself
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(sbMvState(31), "2/30012");
    // The branch left goes to Old_Brch and the date typed to BrDT_Upto.
    EXPECT_EQ(sbMvRow(31), "30011 10/04/2019");
    // The query names no scheme, yet the count is 1: the scheme 8 row of account 31 has a
    // BrDt_From of 01/01/2018, so only the new row has none.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 31 AND BrDt_From IS NULL"), 1);
    EXPECT_EQ(field(31, "Acnt_Bal").toString(), dao::Variant(dao::Currency::fromWhole(1220)).toString());
    EXPECT_EQ(rowsOfTables({{"SB_Tran", "Tran_IdNo"}}), money) << "the ledger is not the move's";

    // Back on the list for the next account.
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->inDetail());
    EXPECT_TRUE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcntNo")->isVisible());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // The subscriber box still shows the holder, and the list is the holder's.
    EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbSubscriber")->text().toStdString(), "Shri Anil Kapoor");
    EXPECT_EQ(listed(f, kSbMvAcNo), std::vector<std::string>{"S-31"});
    EXPECT_EQ(rowCells(f, 0, kSbMvId), (std::vector<std::string>{"1", "Anil Kapoor", "S-31", "10/04/2019",
                                                                 "1,220.00", "Transferred"}));
    // A window opened from the list goes back to it after a save, so ProcessOver is not raised.
    EXPECT_EQ(over.count(), 0);
}

TEST_F(SbTransferFormTest, TheViewsOpeningCorrectsARecordedMoveKeepingTheBranchFirstLeft)
{
    registerForms();
    auto* f = openByName<frmSBBrncTran>("frmSBBrncTran", menuOn(33));
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &SBAccountWindow::ProcessOver);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 33);
    // 30012 is the branch the account is in now, and Mall Road is the Old_Brch of its recorded
    // move.
    expectRecordedMove(f, "Mall Road", 30012, dmy("01/02/2020"));

    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "02/02/2020");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(sbMvState(33), "2/30013");
    // The account was in 30012 just before this save, but the row still says 30011: saving again
    // changes the recorded move and does not add a second one.
    EXPECT_EQ(sbMvRow(33), "30011 02/02/2020") << "Old_Brch kept, one row";
    QApplication::processEvents();
    EXPECT_EQ(over.count(), 1) << "the view's opening ends with its work";
}

TEST_F(SbTransferFormTest, DeleteAsksFirstThenMakesTheAccountNormalInTheBranchItLeftAndCloses)
{
    auto* f = openShown<frmSBBrncTran>();
    QSignalSpy over(f, &SBAccountWindow::ProcessOver);
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 33, kSbMvId));
    ASSERT_TRUE(f->inDetail());
    deleteAsksFirst(f, "Confirm About Delete?? Continue....", sbMvRows, over);
    // Status goes back to 1 and the branch to 30011, which is the Old_Brch of the row removed.
    EXPECT_EQ(sbMvState(33), "1/30011");
    EXPECT_EQ(sbMvRow(33), "none");
    // Branch_Tran is shared between schemes, so the delete has to leave rows with another Scheme
    // value alone.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 31 AND Scheme = 8"), 1);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible()) << "opened from the list, closed all the same";
    EXPECT_EQ(over.count(), 1);
}

TEST_F(SbTransferFormTest, AClosedAccountIsNotOpenedAndCancelAsksFirst)
{
    const std::vector<std::string> before = sbMvRows();
    for (int id : {32, 34}) {
        // The window is never shown and Menu is called directly, as an opening from elsewhere
        // would do. Each id gets a new window, so no state carries over from the first to the
        // second.
        auto* f = new frmSBBrncTran;
        f->Menu(id);
        EXPECT_FALSE(f->inDetail()) << id;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << id;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << id;
        delete f;
    }
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(sbMvRows(), before);

    auto* g = openShown<frmSBBrncTran>();
    g->Menu(31);
    ASSERT_TRUE(g->inDetail());
    cancelAsksQuit(g);
    QApplication::processEvents();
    EXPECT_FALSE(g->isVisible());
    // Quitting with an account open leaves the tables as they were at the start of the test.
    EXPECT_EQ(sbMvRows(), before);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
