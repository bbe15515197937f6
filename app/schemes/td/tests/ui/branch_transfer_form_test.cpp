// The TD branch transfer window driven headless: the list of running
// accounts, the refusals with their messages and nothing written, a move
// written and the list without it, a recorded move changed or taken back
// (after the question) from the view's opening, and the menu's ways in.
#include "td_transfer_fixture.h"

#include <td/branch_transfer_form.h>

#include <kd/data/account_transfer.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

namespace kd::schemes::td::testing {
namespace {

// Starts each test with two clients and one running account, 30, held by client 7 at branch 2
// (Mall Road), passed on 15/04/2010 and maturing on 14/04/2013. The tests add accounts or alter
// this one. Results are read back as short texts: account(30) gives status/branch, so "2/13" is a
// transferred account now at branch 13, and move(30) gives the old branch and the transfer date,
// or "none" without a row.
class TDBranchTransferFormTest : public TDTransferWindowTest {
protected:
    void SetUp() override
    {
        TDTransferWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this one has to
        // stop by itself before it writes to tables that may not be there.
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bela Iyer");
        addDeposit({.id = 30, .client = 7, .acntNo = "T30"});
    }
};

TEST_F(TDBranchTransferFormTest, ListsRunningAccountsByNameThenNumber)
{
    // Bela's accounts in text order of their numbers (10 before 9), Asha's first.
    addDeposit({.id = 31, .client = 8, .acntNo = "9", .amount = 123456});
    addDeposit({.id = 32, .client = 8, .acntNo = "10", .term = 5, .wdrl = "14/04/2015"});
    // Never listed: not passed, transferred, closed, extended, and id 0.
    for (int status : {0, 2, 3, 4, 5, 6}) addDeposit({.id = 40 + status, .client = 7, .acntNo = "S", .status = status});
    // Holder and status are those account 30 is listed with, so the id alone keeps this one out.
    addDeposit({.id = 0, .client = 7, .acntNo = "Z"});

    auto* f = openShown<frmFDBranchTransfer>();
    EXPECT_EQ(f->windowTitle(), "FD Transfer Branch");
    EXPECT_TRUE(f->grid()->isColumnHidden(kIdColumn));
    // Asha's 30 comes first although Bela's accounts were added with other ids; within Bela, "10"
    // (id 32) sorts before "9" (id 31) because the numbers compare as text.
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"30", "32", "31"}));
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3"}));
    // The amount without grouping; the term and status by name.
    using R = std::vector<std::string>;
    EXPECT_EQ(rowCells(f, 2, kIdColumn), (R{"3", "Bela Iyer", "01/04/2010", "1,23,456.00", "Normal", "Three Year"}));
    EXPECT_EQ(f->grid()->item(1, 5)->text().toStdString(), "Five Year");
    EXPECT_TRUE(child<QPushButton>(f, "cmdZoom")->isEnabled());
    // OK and Delete act on an opened account, so both stay off while only the list is shown.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

TEST_F(TDBranchTransferFormTest, TheAccountNumberFilterMatchesTheWholeNumberQuoteAndAll)
{
    addDeposit({.id = 31, .client = 8, .acntNo = "O'5"});
    addDeposit({.id = 32, .client = 8, .acntNo = "O'55"});
    auto* f = openShown<frmFDBranchTransfer>();
    struct Case {
        const char* typed;
        std::vector<std::string> ids;
    };
    // "O'" begins both numbers yet lists nothing, which rules out a prefix match. The blanks
    // around " O'55 " are ignored, and an empty box lifts the filter. The quote must reach the
    // query as data, or these lookups would break.
    for (const Case& c : {Case{"O'5", {"31"}}, Case{" O'55 ", {"32"}}, Case{"O'", {}}, Case{"", {"30", "31", "32"}}}) {
        type(f, "txtFilterAcntNo", c.typed);
        // Tab takes the focus out of the box, and the list is checked only after that.
        QTest::keyClick(child<QLineEdit>(f, "txtFilterAcntNo"), Qt::Key_Tab);
        EXPECT_EQ(listed(f, kIdColumn), c.ids) << c.typed;
        EXPECT_EQ(child<QPushButton>(f, "cmdZoom")->isEnabled(), !c.ids.empty()) << c.typed;
    }
}

TEST_F(TDBranchTransferFormTest, RefusesThenMovesTheAccountAndListsTheRest)
{
    addDeposit({.id = 31, .client = 8, .acntNo = "T31"});
    auto* f = openShown<frmFDBranchTransfer>();
    // zoomInto can fail fatally inside itself, which would not end this test; the wrapper does, so
    // nothing below works on an account that never opened.
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), "Single Holder");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtDuration")->text(), "Three Year");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("15/04/2010"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("14/04/2013"));
    // In detail the filter box doubles as the display of the open account's number, and it is
    // locked with the subscriber picker so that the list cannot change underneath.
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcntNo")->text(), "T30");
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_FALSE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // Taken once before the refusals: each of them must leave the files exactly as they were here.
    const std::vector<std::string> before = files();
    struct Step {
        const char* branch;  // "": none chosen
        const char* date;
        std::string message;
    };
    // The accepted dates run from the pass date, 15/04/2010, to maturity, 14/04/2013, and not past
    // today, 15/06/2012. The second and third steps miss that range by one day at either end.
    // 15/04/2013 is also after today but gets the range message, so the range is checked before
    // today is.
    for (const Step& s : {Step{"", "01/01/2011", "Invalid Branch"}, Step{"Civil Lines", "14/04/2010", "Invalid Transfer Date"},
                          Step{"Civil Lines", "15/04/2013", "Invalid Transfer Date"},
                          Step{"Civil Lines", "31/02/2011", "Invalid Transfer Date"},
                          Step{"Civil Lines", "16/06/2012", "Transfer Date can't be after today"},  // tomorrow
                          Step{"Civil Lines", "", "Invalid Transfer Date"},
                          Step{"Mall Road", "01/01/2011", data::kSameBranchRefusal}}) {
        // The step without a branch leaves the picker untouched, so it has to come first: later
        // steps choose a branch and nothing clears it again.
        if (*s.branch) chooseAfresh(f, "QDBBranch", s.branch);
        type(f, "mhdTDate", s.date);
        // Forgets the previous step's message, so that the count of one below belongs to this
        // click.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << s.message;
        EXPECT_EQ(answers.last().text, s.message);
        EXPECT_EQ(files(), before) << s.message;
        EXPECT_TRUE(f->inDetail()) << s.message;
    }

    chooseAfresh(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "15/04/2010");  // the pass date itself
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // Status went from 1 to 2 and the branch from 2 to 13; the branch left behind, 2, survives
    // only in the move row checked next.
    EXPECT_EQ(account(30), "2/13");
    EXPECT_EQ(move(30), "2 15/04/2010");
    EXPECT_TRUE(kd::test::scalarOf(gdbPos, "SELECT BrDt_From FROM Branch_Tran WHERE Schm_Idno = 30").isNull());
    // Back in the list, which no longer holds the account moved.
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"31"});
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    // The box showed "T30" in detail. Were that text left behind, it would filter the list down to
    // an account no longer in it, and 31 would not appear.
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcntNo")->text(), "") << "no number filter in force";
    EXPECT_TRUE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled());

    // The next one, on its maturity date, today.
    const dao::ClockScope maturityDay{dmy("14/04/2013")};
    // With the clock moved on, 14/04/2013 is both the last day of the term and today, so the two
    // upper limits are met exactly. Under the fixture's own day the same date would be refused as
    // being after today.
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kIdColumn));
    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "14/04/2013");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(account(31), "2/14");
    EXPECT_EQ(move(31), "2 14/04/2013");
    // Both accounts are now transferred, so the list is empty and there is no row left to zoom
    // into.
    EXPECT_TRUE(listed(f, kIdColumn).empty());
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
}

// The new branch may be any branch on file, branch 1 too.
TEST_F(TDBranchTransferFormTest, TheNewBranchPickerOffersEveryBranch)
{
    // Clears whatever row holds number 1, so that addBranch can put a named branch there.
    gdbCommon.execute("DELETE FROM BranchMaster WHERE Brnc_Sno = 1");
    addBranch(1, "Head Post Office");
    auto* f = openShown<frmFDBranchTransfer>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    // Codes are collected instead of names, so that the check rests on the branch numbers an
    // account would be given.
    std::vector<long> offered;
    for (const auto& r : child<widgets::QDBCombo>(f, "QDBBranch")->rows()) offered.push_back(r.code.toLong());
    std::sort(offered.begin(), offered.end());
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), 1L) != offered.end()) << "branch 1 offered";
    for (long b : {2L, 13L, 14L}) EXPECT_TRUE(std::find(offered.begin(), offered.end(), b) != offered.end()) << b;

    chooseAfresh(f, "QDBBranch", "Head Post Office");
    type(f, "mhdTDate", "01/01/2011");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(account(30), "2/1");
    EXPECT_EQ(move(30), "2 01/01/2011");
}

// An account removed by another window while it is shown here is refused
// in words, and nothing is written.
TEST_F(TDBranchTransferFormTest, AnAccountRemovedMeanwhileIsRefusedAsInvalid)
{
    auto* f = openShown<frmFDBranchTransfer>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    // Deletes the row after the window has loaded it, so the window still shows an account the
    // file no longer has and OK has to look again.
    gdbPos.execute("DELETE FROM FD_Main WHERE FD_IdNo = 30");
    // The snapshot follows the deletion; taken earlier, it would differ by the deleted row and
    // prove nothing about the refusal.
    const std::vector<std::string> before = files();
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/01/2011");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Account");
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(TDBranchTransferFormTest, ARecordedMoveIsChangedFromTheViewsOpening)
{
    // Sets up by hand what a finished move leaves: the account transferred and at branch 13, and a
    // move row that remembers branch 2.
    gdbPos.execute("UPDATE FD_Main SET Status = 2, Brnc_Sno = 13 WHERE FD_IdNo = 30");
    addMove(30, 2, "15/08/2011");
    auto* f = new frmFDBranchTransfer;
    QSignalSpy over(f, &frmFDBranchTransfer::ProcessOver);
    // Becomes null if the window is deleted when it closes, which a plain pointer would not show.
    QPointer<QWidget> alive = f;
    // Menu with an account id goes straight to the detail, without passing through the list.
    f->Menu(30);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isVisible());
    expectRecordedMove(f, "Mall Road", 13, dmy("15/08/2011"));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());

    // Back to the branch it came from is no move.
    chooseAfresh(f, "QDBBranch", "Mall Road");
    // The account stands at branch 13, so choosing branch 2 does differ from its present branch.
    // It is refused because the comparison is with the old branch kept in the move row.
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, data::kSameBranchRefusal);
    EXPECT_EQ(account(30), "2/13");

    chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "01/02/2012");
    click(f, "cmdOk");
    // The messages were not cleared, so a count still at one means that this OK raised none.
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(account(30), "2/14");
    // The old branch stays 2, where the account first came from, and does not become 13, the
    // branch the earlier move had given it. Only the date and the account's branch change.
    EXPECT_EQ(move(30), "2 01/02/2012") << "Old_Brch kept";
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM Branch_Tran").toLong(), 1);
    // Runs pending events, so that closing the window can finish before its state is checked.
    QApplication::processEvents();
    // The pointer is tested before it is used: the window may be gone altogether or merely hidden,
    // and either counts as closed.
    EXPECT_TRUE(!alive || !alive->isVisible()) << "done: the view reads its list again";
    EXPECT_EQ(over.count(), 1);
}

TEST_F(TDBranchTransferFormTest, DeleteAsksFirstThenTakesTheMoveBack)
{
    gdbPos.execute("UPDATE FD_Main SET Status = 2, Brnc_Sno = 13 WHERE FD_IdNo = 30");
    addMove(30, 2, "15/08/2011");
    auto* f = new frmFDBranchTransfer;
    QSignalSpy over(f, &frmFDBranchTransfer::ProcessOver);
    f->Menu(30);
    const std::vector<std::string> before = files();
    // Sets the reply before the click, because the question is asked and answered while the click
    // is being handled.
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->isVisible());
    // ProcessOver tells the opener that the work is finished, so a declined question must not send
    // it.
    EXPECT_EQ(over.count(), 0);

    answers.yes();
    click(f, "cmdDelete");
    // One question for each click and nothing after the second, so the deletion itself raised no
    // message.
    EXPECT_EQ(answers.count(), 2u);
    // The status returns to 1 and the branch to 2, taken from the move row before that row is
    // removed.
    EXPECT_EQ(account(30), "1/2");
    EXPECT_EQ(move(30), "none");
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(TDBranchTransferFormTest, AClosedAccountIsNotOpened)
{
    for (int status : {3, 4, 5}) {
        // Reuses account 30 with a new status on each round; the window is made afterwards, so it
        // reads that status when Menu opens it.
        gdbPos.execute("UPDATE FD_Main SET Status = ? WHERE FD_IdNo = 30", dao::opt::FailOnError, {status});
        auto* f = new frmFDBranchTransfer;
        f->Menu(30);
        EXPECT_FALSE(f->inDetail()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << status;
        // The list face, usable: its filters open and the list in view.
        EXPECT_TRUE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled()) << status;
        EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled()) << status;
        EXPECT_TRUE(f->grid()->isVisible()) << status;
        // Zero means no account is held, so nothing of the refused one lingers behind the list.
        EXPECT_EQ(f->account(), 0) << status;
        // Nothing else owns this window, and the next status must start with a fresh one.
        delete f;
    }
    // Over all three statuses the account is turned away silently, without a message.
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TDBranchTransferFormTest, GroupModeListsAndOpensOnlyTheAgencysOwnAccounts)
{
    // Running like account 30 but under agent 2, so only the agency can keep it out of the list.
    addDeposit({.id = 31, .client = 8, .acntNo = "G31", .agent = 2});
    gbGroupMode = true;
    gnAgntSno = 1;
    auto* f = openShown<frmFDBranchTransfer>();
    EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"30"});
    auto* g = new frmFDBranchTransfer;
    // Asking for the id directly must meet the same limit as the list; otherwise a caller could
    // open another agency's account by its number.
    g->Menu(31);
    EXPECT_FALSE(g->inDetail());
    EXPECT_FALSE(child<QPushButton>(g, "cmdOk")->isEnabled());
}

TEST_F(TDBranchTransferFormTest, TheMenusEntryOpensTheListAndTheViewsCallOpensTheAccount)
{
    // openForm finds windows by name, so the names have to be registered first.
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmFDBranchTransfer");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    std::vector<frmFDBranchTransfer*> shown;
    // openForm reports only success or failure, so the window it made is looked up among the
    // application's widgets.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmFDBranchTransfer*>(w)) shown.push_back(t);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->inDetail());
    EXPECT_EQ(listed(shown[0], kIdColumn), std::vector<std::string>{"30"});

    gdbPos.execute("UPDATE FD_Main SET Status = 2, Brnc_Sno = 13 WHERE FD_IdNo = 30");
    addMove(30, 2, "15/08/2011");
    // The same window by name, but with a method and one argument: this amounts to Menu(30), which
    // lands in the detail.
    shell::FormCall call;
    call.method = "Menu";
    call.args = {dao::Variant(30)};
    ASSERT_TRUE(shell::openForm("frmFDBranchTransfer", call));
    QApplication::processEvents();
    frmFDBranchTransfer* opened = nullptr;
    // The first window is still open, so it is skipped to find the one this call made.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmFDBranchTransfer*>(w); t && t != shown[0]) opened = t;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->inDetail());
    EXPECT_EQ(opened->account(), 30);
}

}  // namespace
}  // namespace kd::schemes::td::testing
