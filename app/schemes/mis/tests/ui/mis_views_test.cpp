// The MIS branch-transfer, interest-withdrawal and maturity views on a small
// agency: their rows and cells, the family and subscriber pickers, group
// mode, and Zoom opening its entry form by name with the Menu arguments (a
// recording launcher stands in for the form), the view waiting for it and
// reading its list again after it.
#include "mis_closure_fixture.h"
#include "interest_view_cases.h"
#include "views_suite.h"

#include <mis/branch_transfer_view.h>
#include <mis/interest_view.h>
#include <mis/maturity_view.h>

#include "browse_rows.h"
#include "view_driving.h"

#include <ui/browseview.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using masters::testing::interestAccountsShown;
using masters::testing::interestRowsShown;
using masters::testing::noInterestRowsThenBack;
using masters::testing::subscriberChosenWithinFamily;

using masters::testing::headings;
using masters::testing::keys;
using masters::testing::current;
using masters::testing::openView;
using masters::testing::openWindow;
using masters::testing::pick;
using masters::testing::shown;
using masters::testing::shownRows;

// Anil (2) and Zeba (3) of the KAPOOR family; Bela (4), Chetan (6) of none.
//   id     holder  A/c No   opened      deposit      status       closed      paid          agency
//   11     Anil    M-11     15/04/2010  10,000       matured      14/04/2016  11,000        1
//   12     Zeba    P-12     15/04/2010  20,000       prematured   15/04/2012  19,800        1
//   13     Bela    E-13     15/04/2012  5,000        expired      15/10/2012  5,100         1
//   40001  Chetan  M-40001  15/04/2012  12,34,567    matured      14/04/2017  12,96,295.35  1
//   15     Anil    R-15     15/04/2010  10,000       running                                1
//   16     Zeba    T-16     15/04/2010  10,000       transferred (moved once)              1
//   17     Bela    X-17     15/04/2010  10,000       extended                               1
//   18     Chetan  G-18     15/04/2010  10,000       matured      14/04/2016  11,000        2
//   19     Bela    T-19     01/12/2011  30,000       transferred (moved twice)             1
//   20     Anil    N-20     -           10,000       not passed                             1
class MisViewsTest : public MisClosureUiTest {
protected:
    // Builds the accounts of the table above, then their moves and drawings. The base must succeed
    // first because the rows refer to its holders and branches. Statuses 3, 4 and 5 feed the
    // maturity view, 2 with its moves feeds the transfer view, and the interest view lists them
    // all.
    void SetUp() override
    {
        MisClosureUiTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({11, 2, "M-11", "15/04/2010", "10000", 3, "14/04/2016", "11000"});
        addAccount({12, 3, "P-12", "15/04/2010", "20000", 4, "15/04/2012", "19800"});
        addAccount({13, 4, "E-13", "15/04/2012", "5000", 5, "15/10/2012", "5100"});
        addAccount({40001, 6, "M-40001", "15/04/2012", "1234567", 3, "14/04/2017", "1296295.35"});
        addAccount({15, 2, "R-15", "15/04/2010", "10000"});
        // The closing date, amount paid and agency are spelled out only to reach the last value,
        // the present branch. Account 16 now stands at 30012, having left 30011 by the move below.
        addAccount({16, 3, "T-16", "15/04/2010", "10000", 2, nullptr, "0", 1, 30012});
        addAccount({17, 4, "X-17", "15/04/2010", "10000", 6});
        addAccount({18, 6, "G-18", "15/04/2010", "10000", 3, "14/04/2016", "11000", 2});
        addAccount({19, 4, "T-19", "01/12/2011", "30000", 2, nullptr, "0", 1, 30011});
        addAccount({20, 2, "N-20", nullptr, "10000", 0});
        addMove(16, 30011, "15/04/2010", "01/02/2014");
        // Account 19 left 30012 and then 99, and now stands at 30011. The second move starts on
        // 02/03/2013, the day after the first ended.
        addMove(19, 30012, "01/12/2011", "01/03/2013");
        addMove(19, 99, "02/03/2013", "01/05/2015");  // a branch the common file lacks
        // Another scheme's move of an account of the same number is no MIS move.
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) VALUES (16, 7, 30012, ?, ?)",
                       dao::opt::FailOnError, {mcDmy("15/04/2010"), mcDmy("01/01/2015")});
        addDrawing(15, 1, "15/05/2010", "1234.50");
        addDrawing(15, 2, "15/06/2010", "1235.50");
        // The drawing's number is far from its place in the list, so a view that passed the row
        // number 3 to the form instead of 40002 would be caught.
        addDrawing(15, 40002, "15/07/2010", "66.67");
        // A drawing on a prematured account, needed to reach the withdrawal form's refusal of a
        // closed account.
        addDrawing(12, 3, "15/05/2010", "133");
    }
    void TearDown() override
    {
        // The recording launcher captures this fixture, so a name left registered would call into
        // a destroyed object in a later test. The names go before the base is torn down, whichever
        // kind of form was registered.
        shell::unregisterForm("frmMISMat");
        shell::unregisterForm("frmMISIntTran");
        shell::unregisterForm("frmMISBrTrOut");
        MisClosureUiTest::TearDown();
    }

    static void addMove(std::int32_t misId, int oldBranch, const char* from, const char* upto)
    {
        // The account's own row is not changed; its status and present branch come from
        // addAccount. BrDT_Upto is the date the transfer view shows as Tr. Date.
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) VALUES (?, 8, ?, ?, ?)",
                       dao::opt::FailOnError, {misId, oldBranch, mcDmy(from), mcDmy(upto)});
    }
    // The entry form's stand-in: records "Menu <args>" and shows a window
    // until the test closes it.
    void recordZoomsInto(const std::string& form)
    {
        // The form name is captured by copy because the launcher outlives this call. Zooming on
        // account 40001 records "frmMISMat Menu 40001", and a second argument would follow after
        // another space.
        shell::registerForm(form, [this, form](const shell::FormCall& c) {
            std::string line = form + " " + c.method;
            for (const dao::Variant& a : c.args) line += " " + a.toString();
            calls.push_back(line);
            zoomed = new QWidget;
            zoomed->setObjectName("frmZoomed");
            shell::addChild(zoomed);
        });
    }
    // The zoomed form is over (its ProcessOver).
    void closeZoomed()
    {
        // Fails if no form was launched or the widget is already gone. The failure returns from
        // this helper only, so the calling test goes on to its own checks.
        ASSERT_TRUE(zoomed);
        zoomed->close();
        // The view learns of the closing through the event loop. Until pending events have run it
        // may still be disabled and show its old list.
        QCoreApplication::processEvents();
    }
    // One entry for each launch, in order, so comparing the whole list also shows that the form
    // was opened just once.
    std::vector<std::string> calls;
    // Becomes null when the widget is deleted, which lets closeZoomed tell an open form from one
    // that has gone.
    QPointer<QWidget> zoomed;

};

// ---- the maturity view -------------------------------------------------

TEST_F(MisViewsTest, TheMaturityViewListsTheClosedAccountsWithTheirClosing)
{
    ui::BrowseWindow* w = shown(newMISMaturityView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVMISMat");
    EXPECT_EQ(w->windowTitle().toStdString(), "MIS Maturity View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGMatInfo");
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Denomination",
                                                              "Status", "Maturity Date", "Maturity Amt"}));
    // Rows sort by the name with its title, so "Kum Bela" comes before "Mrs Zeba" and "Shri Anil",
    // then by account number as text, G-18 before M-40001. Only statuses 3, 4 and 5 appear; agency
    // 2's account 18 is among them because group mode is off.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "Kum Bela Rao | E-13 | 15/04/2012 | 5,000.00 | Expired | 15/10/2012 | 5,100.00",
                  "Mrs Zeba Khan | P-12 | 15/04/2010 | 20,000.00 | Prematured | 15/04/2012 | 19,800.00",
                  "Shri Anil Kapoor | M-11 | 15/04/2010 | 10,000.00 | Matured | 14/04/2016 | 11,000.00",
                  "Shri Chetan Das | G-18 | 15/04/2010 | 10,000.00 | Matured | 14/04/2016 | 11,000.00",
                  "Shri Chetan Das | M-40001 | 15/04/2012 | 12,34,567.00 | Matured | 14/04/2017 | 12,96,295.35",
              }));
    EXPECT_EQ(keys(*w), (std::vector<long>{13, 12, 11, 18, 40001}));
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_FALSE(w->cmdRefresh()->isVisible());
}

TEST_F(MisViewsTest, InGroupModeEachViewListsTheOpenAgencysAccountsAlone)
{
    // Both globals are set before any view is made, so each first list is already narrowed to
    // agency 2. Its one account, 18, is matured: the maturity and interest views list it, while
    // the transfer view has no row and so nothing to zoom into.
    gbGroupMode = true;
    gnAgntSno = 2;
    ui::BrowseWindow* m = shown(newMISMaturityView());
    EXPECT_EQ(keys(*m), (std::vector<long>{18}));
    ui::BrowseWindow* i = shown(newMISInterestView());
    EXPECT_EQ(keys(*i), (std::vector<long>{18}));
    ui::BrowseWindow* t = shown(newMISBranchTransferView());
    EXPECT_TRUE(keys(*t).empty());
    EXPECT_FALSE(t->cmdZoom()->isEnabled());
}

TEST_F(MisViewsTest, TheMaturityViewZoomsIntoTheMaturityFormByMenuAndListsAgainAfterIt)
{
    recordZoomsInto("frmMISMat");
    ui::BrowseWindow* w = shown(newMISMaturityView());
    current(w, 40001);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(calls, std::vector<std::string>{"frmMISMat Menu 40001"});
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";

    // Written while the form is still open. Status 1 is no closed status, so 40001 can leave the
    // list only if the view reads the table again when the form ends.
    gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 40001");  // the closing taken back
    closeZoomed();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{13, 12, 11, 18})) << "read again";
}

// With the real form behind the name: Delete there reopens the account and the view lists without it.
TEST_F(MisViewsTest, TheMaturityViewOpensTheRealFormOnTheRowsAccount)
{
    registerForms();
    ui::BrowseWindow* w = openView("frmVMISMat");
    ASSERT_NE(w, nullptr);
    current(w, 13);
    ASSERT_TRUE(w->Zoom());
    // The cast gives null when the window is missing or of another kind, and the next line stops
    // the test there. The pointer also clears itself if Delete closes and destroys the form.
    QPointer<ui::AccountWindow> f = qobject_cast<ui::AccountWindow*>(openWindow("frmMISMat"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->account(), 13);
    ASSERT_TRUE(f->inDetail());
    // The answer is queued before the click, since the question is put and answered while the
    // click is being handled.
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Take back the closing of this account and reopen it?"});
    QCoreApplication::processEvents();
    // Running again, with no closing date and nothing paid. Account 13 was expired on 15/10/2012
    // with 5,100.
    EXPECT_EQ(closingFields(13), "1 - 0");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{12, 11, 18, 40001}));
}

// ---- the branch-transfer view ------------------------------------------

TEST_F(MisViewsTest, TheBranchTransferViewListsEachMoveOfATransferredAccount)
{
    ui::BrowseWindow* w = shown(newMISBranchTransferView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVMISBrTrOut");
    EXPECT_EQ(w->windowTitle().toStdString(), "MIS Branch Transfer View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGAcStatus");
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Subscriber", "Account No", "Start Date", "Denomination",
                                                              "Old Branch", "New Branch", "Tr. Date"}));
    // There is one row for each move, not for each account. New Branch is the account's present
    // branch on every row: T-19's first move shows Mall Road, although the account went to branch
    // 99 next. A branch number with no name is shown as "Unknown Branch" and the number.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "Kum Bela Rao | T-19 | 01/12/2011 | 30,000.00 | Civil Lines | Mall Road | 01/03/2013",
                  "Kum Bela Rao | T-19 | 01/12/2011 | 30,000.00 | Unknown Branch99 | Mall Road | 01/05/2015",
                  "Mrs Zeba Khan | T-16 | 15/04/2010 | 10,000.00 | Mall Road | Civil Lines | 01/02/2014",
              }));
    // 16 appears once, so the move with the same account number under scheme 7 was left out. The
    // key is the account's id, which is why 19 stands twice.
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19, 16}));
    // The made-up name for branch 99 exists only on the screen; listing it must not add a row to
    // the common file.
    EXPECT_EQ(kd::test::scalarOf(gdbCommon, "SELECT COUNT(*) FROM BranchMaster WHERE Brnc_Sno = 99").toLong(), 0)
        << "the view writes nothing";
}

TEST_F(MisViewsTest, TheBranchTransferViewsSubscriberReplacesTheFamily)
{
    ui::BrowseWindow* w = shown(newMISBranchTransferView());
    // KAPOOR holds Anil and Zeba, and of their accounts only Zeba's 16 has been transferred.
    pick(w, "qdbFamily", "KAPOOR");
    EXPECT_EQ(keys(*w), (std::vector<long>{16}));
    // Bela is of no family: her moves are listed all the same.
    pick(w, "qdbSubscriber", "Bela Rao");
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19}));
    // The family stayed chosen beneath the subscriber, so clearing the subscriber brings back
    // KAPOOR's list and not the whole one.
    pick(w, "qdbSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{16}));
    pick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19, 16}));
}

TEST_F(MisViewsTest, TheBranchTransferViewZoomsIntoTheTransferFormByMenu)
{
    recordZoomsInto("frmMISBrTrOut");
    ui::BrowseWindow* w = shown(newMISBranchTransferView());
    current(w, 16);
    ASSERT_TRUE(w->Zoom());
    // The form gets the account's id alone, with nothing to say which move was meant. Account 16
    // has a single move, so the row and the form agree.
    EXPECT_EQ(calls, std::vector<std::string>{"frmMISBrTrOut Menu 16"});
    EXPECT_FALSE(w->isEnabled());
    closeZoomed();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19, 16}));
}

// The real transfer form behind the name: it opens on the row's recorded
// move; taking the move back there empties the view of it.
TEST_F(MisViewsTest, TheBranchTransferViewOpensTheRealFormOnTheRowsMove)
{
    registerForms();
    ui::BrowseWindow* w = openView("frmVMISBrTrOut");
    ASSERT_NE(w, nullptr);
    current(w, 16);
    ASSERT_TRUE(w->Zoom());
    QPointer<ui::AccountWindow> f = qobject_cast<ui::AccountWindow*>(openWindow("frmMISBrTrOut"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 16);
    // For a recorded move this box shows the old branch, 30011, and not where the account stands
    // now. The present branch, 30012, is in the box for the new one.
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text().toStdString(), "Mall Road") << "the branch it came from";
    EXPECT_EQ(child<QLineEdit>(f, "QDBBranch")->text().toStdString(), "Civil Lines");
    EXPECT_EQ(child<QLineEdit>(f, "mhdTDate")->text().toStdString(), "01/02/2014");
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";

    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U) << "asked first";
    QCoreApplication::processEvents();
    // The form may already be deleted here, so the pointer is tested before the window is asked
    // whether it is visible.
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(field(16, "Status").toLong(), 1);
    // Taken from the move's Old_Brch: the account goes from 30012 back to 30011 and is running
    // again, so its row leaves the view.
    EXPECT_EQ(field(16, "Brnc_Sno").toLong(), 30011);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19}));
}

// The real withdrawal form behind the name: Menu(Tran_Idno, MIS_IdNo) opens
// the drawing chosen; one of a closed account is refused with its status,
// and either way the view is back on the accounts.
TEST_F(MisViewsTest, TheInterestViewOpensTheRealFormOnTheDrawingChosen)
{
    registerForms();
    ui::BrowseWindow* w = openView("frmVMISIntTran");
    ASSERT_NE(w, nullptr);
    current(w, 15);
    // The first Zoom opens the account's drawings inside the view; the second, made on a drawing,
    // opens the form. The true passed to current picks the row in the drawings' grid by the
    // drawing's number.
    ASSERT_TRUE(w->Zoom());
    current(w, 2, true);
    ASSERT_TRUE(w->Zoom());
    QPointer<ui::AccountWindow> f = qobject_cast<ui::AccountWindow*>(openWindow("frmMISIntTran"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 15);
    EXPECT_EQ(child<QLineEdit>(f, "mhdTranDate")->text().toStdString(), "15/06/2010");
    // The form holds the exact amount, while the view rounds the same drawing to 1,236.00.
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "1235.5");
    EXPECT_FALSE(w->isEnabled());
    answers.yes();
    click(f, "cmdCancel");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail()) << "back on the accounts";

    current(w, 12);
    ASSERT_TRUE(w->Zoom());
    current(w, 3, true);
    // The result is not checked: what counts is the one message, that no form stays open, and that
    // the view is enabled again on its accounts.
    w->Zoom();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Prematured"});
    QCoreApplication::processEvents();
    EXPECT_EQ(openWindow("frmMISIntTran"), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail());
}

// A form another package has not registered yet: said, and the view stays usable.
struct MisViewsScheme {
    using Fixture = MisViewsTest;
    // Gives the suite shared by the schemes the view it is to drive; Fixture above supplies the
    // database and the window helpers.
    static ui::BrowseWindow* newBranchTransferView() { return newMISBranchTransferView(); }
};

// ---- the interest-withdrawal view ---------------------------------------

const std::vector<std::string> kEveryAccount = {
    "Kum Bela Rao | E-13 | 15/04/2012 | 5,000.00 | Expired",
    "Kum Bela Rao | T-19 | 01/12/2011 | 30,000.00 | Transferred",
    "Kum Bela Rao | X-17 | 15/04/2010 | 10,000.00 | Extended",
    "Mrs Zeba Khan | P-12 | 15/04/2010 | 20,000.00 | Prematured",
    "Mrs Zeba Khan | T-16 | 15/04/2010 | 10,000.00 | Transferred",
    "Shri Anil Kapoor | M-11 | 15/04/2010 | 10,000.00 | Matured",
    "Shri Anil Kapoor | N-20 | 01/04/2019 | 10,000.00 | Not Passed",
    "Shri Anil Kapoor | R-15 | 15/04/2010 | 10,000.00 | Normal",
    "Shri Chetan Das | G-18 | 15/04/2010 | 10,000.00 | Matured",
    "Shri Chetan Das | M-40001 | 15/04/2012 | 12,34,567.00 | Matured",
};

TEST_F(MisViewsTest, TheInterestViewListsEveryAccountThenOneAccountsDrawings)
{
    // Group mode is off, so the list covers both agencies and every status, running and not passed
    // included. Among the drawings the first cell counts rows: number 40002 is shown as 3.
    ui::BrowseWindow* w = shown(newMISInterestView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVMISIntTran");
    EXPECT_EQ(w->windowTitle().toStdString(), "MIS Interest Withdrawal View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "ssdbgAcInfo");
    interestAccountsShown(w, kEveryAccount);

    // Each drawing to the whole rupee, a half going to the even rupee.
    ASSERT_NO_FATAL_FAILURE(interestRowsShown(
        w, 15, {"1 | 15/05/2010 | 1,234.00", "2 | 15/06/2010 | 1,236.00", "3 | 15/07/2010 | 67.00"}));
    // Nothing here adds up: no totals line on either level.
    EXPECT_FALSE(w->detailTotals()->isVisibleTo(w));
    EXPECT_FALSE(w->totals()->isVisibleTo(w));

    // The totals are looked at again after the return, as going back to the accounts must not
    // bring their line up.
    w->ShowList();
    EXPECT_FALSE(w->totals()->isVisibleTo(w));
    EXPECT_FALSE(w->inDetail());
    ASSERT_NO_FATAL_FAILURE(noInterestRowsThenBack(w, 11, kEveryAccount, "no drawings"));
}

TEST_F(MisViewsTest, TheInterestViewsSubscriberIsChosenWithinTheFamily)
{
    ui::BrowseWindow* w = shown(newMISInterestView());
    // Bela is not of the family: nothing.
    subscriberChosenWithinFamily(w, "KAPOOR", {12, 16, 11, 20, 15}, "Mrs Zeba Khan", {12, 16}, "Kum Bela Rao");
    // Here the two pickers work together, unlike in the transfer view, where the subscriber
    // replaces the family. Bela is still chosen, so clearing the family turns her empty list into
    // her own accounts, E-13, T-19 and X-17.
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{13, 19, 17}));
}

TEST_F(MisViewsTest, TheInterestViewZoomsIntoADrawingAndShowsTheAccountsAfterIt)
{
    recordZoomsInto("frmMISIntTran");
    ui::BrowseWindow* w = shown(newMISInterestView());
    pick(w, "qdbFamily", "KAPOOR");
    current(w, 15);
    ASSERT_TRUE(w->Zoom());
    // The rows are loaded in full first, so that row 2, the third drawing counting from 0, exists
    // when it is made current.
    w->detailModel()->fetchAll();
    w->detailGrid()->setCurrentCell(2, 0);
    ASSERT_TRUE(w->Zoom());
    // The drawing's number comes first and the account's id second. Swapped, the form would look
    // for drawing 15 of account 40002.
    EXPECT_EQ(calls, std::vector<std::string>{"frmMISIntTran Menu 40002 15"});
    EXPECT_FALSE(w->isEnabled());

    // Added behind the waiting view: the three drawings from SetUp become four, which the last
    // check sees only if they are read afresh.
    addDrawing(15, 40003, "15/08/2010", "67");  // written meanwhile in the form
    closeZoomed();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail()) << "back on the accounts";
    EXPECT_EQ(keys(*w), (std::vector<long>{12, 16, 11, 20, 15})) << "with the same filter";
    current(w, 15);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()).size(), 4u);
}

TEST_F(MisViewsTest, EachViewOpensByItsMenuName)
{
    // Without this the names are unknown to openForm. Each window is then looked up by the same
    // name, so the menu name and the window's object name must stay equal.
    registerForms();
    for (const char* name : {"frmVMISBrTrOut", "frmVMISIntTran", "frmVMISMat"}) {
        ASSERT_TRUE(shell::openForm(name)) << name;
        EXPECT_NE(openWindow(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace kd::schemes::mis::testing

namespace kd::masters::testing {
// Stands in the suite's own namespace because the macro builds on names that the suite declared
// there. The scheme type lies in an unnamed namespace and can be reached only from this source
// file.
INSTANTIATE_TYPED_TEST_SUITE_P(Mis, SchemeViewsSuite, kd::schemes::mis::testing::MisViewsScheme);
}  // namespace kd::masters::testing
