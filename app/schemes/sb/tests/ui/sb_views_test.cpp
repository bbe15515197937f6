// The SB account and ledger views on a small agency: their rows, order and
// cells, the subscriber picker (a name with a quote too), group mode, and
// Zoom opening the entry form by name with its Menu arguments (a recording
// stand-in for the form), the list read again after it.

#include "sb_view_fixture.h"

#include <sb/views.h>

#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

//   id     holder  A/c No  start       status  bal. edit           balance   opening tran  agency  branch
//   31     Anil    S-31    10/04/2019  1       31/03/2019  0       1,220.00  101           1  (never edited)
//   32     Zeba    S-32    01/05/2018  3       30/06/2020  5,000   0.00      0             1
//   33     Anita   S-33    01/07/2019  2       30/06/2019  0       12,34,567.50  0         1       Civil Lines (moved twice)
//   40001  Chetan  S-40001 01/01/2020  1       31/03/2020  2,500   2,500.00  0             2
//   34     Bela    S-34    01/07/2019  4       30/06/2019  0       0.00      0             1
//   35     Chetan  S-35    01/07/2019  2       30/06/2019  0       0.00      0             2       Mall Road
class SbViewsTest : public SbViewTest {
protected:
    void SetUp() override
    {
        SbViewTest::SetUp();
        if (HasFatalFailure()) return;
        // The edit date, 31/03/2019, is before the start, 10/04/2019, so the views treat this
        // account as never edited. Account 33 does the same with a date one day before its start.
        addSbAccountRow({31, 2, "S-31", "10/04/2019", 1, "31/03/2019", "0", "1220", 101});
        addSbAccountRow({32, 3, "S-32", "01/05/2018", 3, "30/06/2020", "5000", "0"});
        addSbAccountRow({33, 7, "S-33", "01/07/2019", 2, "30/06/2019", "0", "1234567.50", 0, 1, 30012});
        addSbAccountRow({40001, 6, "S-40001", "01/01/2020", 1, "31/03/2020", "2500", "2500", 0, 2});
        addSbAccountRow({34, 4, "S-34", "01/07/2019", 4, "30/06/2019", "0", "0"});
        addSbAccountRow({35, 6, "S-35", "01/07/2019", 2, "30/06/2019", "0", "0", 0, 2, 30011});
        addSbViewMove(33, 30011, "01/02/2020");
        // The second move of account 33, so the transfer view has to list the account twice.
        addSbViewMove(33, 99, "01/03/2021");  // a branch the common file lacks
        addSbViewMove(35, 30012, "01/06/2020");
        // Another scheme's move of an account of the same id is no SB move.
        addSbViewMove(31, 30012, "01/01/2020", 8);
        // With the interest row the transactions come to 1000 + 500 - 300 + 20 = 1220, equal to
        // the stored balance, so the account view and the ledger view agree on this account.
        addSbViewTran(31, 101, 1, "10/04/2019", "1000");
        addSbViewTran(31, 102, 1, "15/05/2019", "500");
        addSbViewTran(31, 40002, 5, "20/06/2019", "300");
        addSbViewTran(31, 104, 11, "31/03/2020", "20");
        // Both rows are dated before the balance edit of 30/06/2020, so the ledger balance must
        // leave them out. The second, of type 51, is the closing row that a later test zooms into.
        addSbViewTran(32, 105, 1, "01/05/2018", "700");
        addSbViewTran(32, 106, 51, "01/06/2020", "700");
    }
};

TEST_F(SbViewsTest, TheAccountViewListsEveryAccountWithItsStoredBalanceAndLastEdit)
{
    ui::BrowseWindow* w = shown(newSBAccountView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVSBAcnt");
    EXPECT_EQ(w->windowTitle().toStdString(), "SB Accounts View");
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Sr.", "Individual", "Acnt No", "Start Date", "Status",
                                                              "Bal. Edit Date", "Bal. Edit Amt.", "A/c Balance",
                                                              "Edit A/c Bal"}));
    // By holder; an edit dated before the start is no edit; the button cells hold no text.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Kum Bela Rao | S-34 | 01/07/2019 | Prematured |  | 0.00 | 0.00 | ",
                  "2 | Mrs Zeba Khan | S-32 | 01/05/2018 | Matured | 30/06/2020 | 5,000.00 | 0.00 | ",
                  "3 | Shri Anil Kapoor | S-31 | 10/04/2019 | Normal |  | 0.00 | 1,220.00 | ",
                  "4 | Shri Chetan Das | S-35 | 01/07/2019 | Transferred |  | 0.00 | 0.00 | ",
                  "5 | Shri Chetan Das | S-40001 | 01/01/2020 | Normal | 31/03/2020 | 2,500.00 | 2,500.00 | ",
                  "6 | Smt Anita D'Souza | S-33 | 01/07/2019 | Transferred |  | 0.00 | 12,34,567.50 | ",
              }));
    // The holder's full name with its title sets the order: Kum, Mrs, Shri, Smt. Account 40001 was
    // inserted before 34 and 35, so insertion order would not give this list.
    EXPECT_EQ(keys(*w), (std::vector<long>{34, 32, 31, 35, 40001, 33}));
}

TEST_F(SbViewsTest, EachViewListsTheOpenAgencysAccountsAloneInGroupMode)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    // The agency is read when a view is opened, so each view here is made anew after the globals
    // change.
    EXPECT_EQ(keys(*shown(newSBAccountView())), (std::vector<long>{35, 40001}));
    EXPECT_EQ(keys(*shown(newSBLedgerView())), (std::vector<long>{35, 40001}));
    // Account 40001 is of the same agency but Normal, so the transfer view leaves it out.
    EXPECT_EQ(keys(*shown(newSBBranchTransferView())), (std::vector<long>{35}));
    EXPECT_TRUE(keys(*shown(newSBMaturityView())).empty());
    gnAgntSno = 1;
    EXPECT_EQ(keys(*shown(newSBAccountView())), (std::vector<long>{34, 32, 31, 33}));
    // Account 34 is also closed, but as Prematured (status 4); this view lists status 3.
    EXPECT_EQ(keys(*shown(newSBMaturityView())), (std::vector<long>{32}));
}

TEST_F(SbViewsTest, ASubscriberChosenListsThatClientsAccountsAlone)
{
    ui::BrowseWindow* w = shown(newSBAccountView());
    // The apostrophe in the name has to reach the query as data, or the choice would fail or list
    // nothing.
    pick(w, "QDBSubscriber", "Smt Anita D'Souza");
    EXPECT_EQ(keys(*w), (std::vector<long>{33}));
    // An empty choice lifts the restriction and brings back every account in the same order.
    pick(w, "QDBSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{34, 32, 31, 35, 40001, 33}));
}

TEST_F(SbViewsTest, TheStartDatesBoundTheListEachSideOnItsOwnAndInclusive)
{
    ui::BrowseWindow* w = shown(newSBAccountView());
    struct Case {
        const char* from;
        const char* upto;
        std::vector<long> listed;
    };
    // Accounts 33, 34 and 35 start on 01/07/2019 and 31 on 10/04/2019, so these bounds fall
    // exactly on start dates. An exclusive comparison on either side would drop accounts from the
    // first three cases.
    const std::vector<Case> cases = {
        {"01/07/2019", "", {34, 35, 40001, 33}},
        {"", "10/04/2019", {32, 31}},
        {"10/04/2019", "01/07/2019", {34, 31, 35, 33}},
        {"", "", {34, 32, 31, 35, 40001, 33}},
    };
    // Both boxes are typed afresh in each case, so no bound is left from the one before. The last
    // case empties both, which leaves the full list for the invalid date that follows.
    for (const Case& c : cases) {
        type(w, "mhdFrom", c.from);
        type(w, "mhdUpto", c.upto);
        leave(child<QLineEdit>(w, "mhdUpto"));
        EXPECT_EQ(keys(*w), c.listed) << c.from << " - " << c.upto;
    }
    // Not a date: said, and the list stays as it was.
    type(w, "mhdFrom", "31/31/2019");
    leave(child<QLineEdit>(w, "mhdFrom"));
    // An assertion that stops the test, because last() needs at least one answer recorded. The
    // count is a lower bound: only the text of the latest message matters.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    answers.clear();
    EXPECT_EQ(keys(*w), (std::vector<long>{34, 32, 31, 35, 40001, 33}));
}

TEST_F(SbViewsTest, TheAccountViewZoomsIntoTheAccountFormByMenu)
{
    // Takes the account form's name before the view zooms, since the view opens its form by name.
    // It records the calls it receives in place of doing any work.
    RecordingForm fake(kSbAccountForm);
    ui::BrowseWindow* w = shown(newSBAccountView());
    current(w, 40001);
    // Zoom acts on the current row, so account 40001 is made current first.
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 40001"});
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";
    fake.close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SbViewsTest, TheAccountViewsEditButtonOpensThatRowsBalanceEditWhateverItsStatus)
{
    RecordingForm fake(kSbBalanceEditForm);
    ui::BrowseWindow* w = shown(newSBAccountView());
    // Row 2 is Zeba's matured account.
    const int column = static_cast<int>(w->model()->desc().query.columns.size()) - 1;
    // The edit button sits in the last column, whose index comes from the view's own column list,
    // so a column added before it does not send the click astray. Row index 1 is the second row.
    const QRect cell = w->grid()->visualRect(w->model()->index(1, column));
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // grid.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 32"});
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the balance edit";
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    // A click elsewhere on a row opens nothing.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {},
                      w->grid()->visualRect(w->model()->index(1, 1)).center());
    // The count is still 1, the call made by the button earlier.
    EXPECT_EQ(fake.calls.size(), 1u);
}

TEST_F(SbViewsTest, CancelAsksQuitAndNoKeepsTheView)
{
    // Both views are opened before the loop body first runs, so the ledger view is already up
    // while the account view is being closed.
    for (ui::BrowseWindow* w : {shown(newSBAccountView()), shown(newSBLedgerView())}) {
        // Closing may delete the window. The guarded pointer turns null then, where the plain one
        // would dangle.
        QPointer<ui::BrowseWindow> alive(w);
        // The answer is set before the click because the question is asked while the click is
        // being handled.
        answers.no();
        w->cmdClose()->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().title, "Quit");
        EXPECT_EQ(answers.last().text, "Quit(Y/N)?");
        EXPECT_TRUE(w->isVisible());
        answers.clear();
        answers.yes();
        w->cmdClose()->click();
        // No event loop is running here, so a deletion asked for with deleteLater would stay
        // pending; this carries it out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!alive || !alive->isVisible());
        answers.clear();
    }
}

TEST_F(SbViewsTest, TheLedgerBalanceIsTheBalanceEditAndTheRowsAfterIt)
{
    ui::BrowseWindow* w = shown(newSBLedgerView());
    EXPECT_EQ(w->windowTitle().toStdString(), "SB A/c Ledger View");
    // Zeba's edit of 5,000 on 30/06/2020 stands: the rows before it are not hers any more.
    // Chetan's S-40001 has its edit alone; Anil's never-edited account adds up its rows.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Kum Bela Rao | S-34 | 01/07/2019 | Prematured | 0.00 |  | 0.00",
                  "2 | Mrs Zeba Khan | S-32 | 01/05/2018 | Matured | 5,000.00 | 30/06/2020 | 5,000.00",
                  "3 | Shri Anil Kapoor | S-31 | 10/04/2019 | Normal | 1,220.00 |  | 0.00",
                  "4 | Shri Chetan Das | S-35 | 01/07/2019 | Transferred | 0.00 |  | 0.00",
                  "5 | Shri Chetan Das | S-40001 | 01/01/2020 | Normal | 2,500.00 | 31/03/2020 | 2,500.00",
                  "6 | Smt Anita D'Souza | S-33 | 01/07/2019 | Transferred | 0.00 |  | 0.00",
              }));
}

TEST_F(SbViewsTest, TheLedgerListsOneAccountsTransactionsAndZoomsIntoTheTransactionForm)
{
    RecordingForm fake(kSbTranForm);
    ui::BrowseWindow* w = shown(newSBLedgerView());
    current(w, 31);
    // The first Zoom only goes down from the accounts to the transactions of account 31; a Zoom
    // from there is what opens a form.
    ASSERT_TRUE(w->Zoom());
    // The order is by date: transaction 40002 of 20/06/2019 stands before 104 of 31/03/2020.
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | 10/04/2019 | Deposit | 1,000.00",
                  "2 | 15/05/2019 | Deposit | 500.00",
                  "3 | 20/06/2019 | Withdrawal | 300.00",
                  "4 | 31/03/2020 | Int. Credit | 20.00",
              }));
    // The opening deposit is the account form's.
    current(w, 101, true);
    // Transaction 101 is the Init_TranId of account 31. The true passed to current picks the row
    // in the transactions grid, not the accounts grid.
    EXPECT_FALSE(w->Zoom());
    EXPECT_EQ(answers.last().text, "Initial Deposit can't change from ledger");
    answers.clear();
    // An interest credit: nothing, no message.
    current(w, 104, true);
    EXPECT_FALSE(w->Zoom());
    // This depends on the answers being cleared after the refusal above; otherwise that message
    // would still be counted.
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(fake.calls.empty());
    current(w, 40002, true);
    ASSERT_TRUE(w->Zoom());
    // The form is given the account id first and the transaction id second.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 31 40002"});
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->grid()->isVisible()) << "back on the accounts";
}

TEST_F(SbViewsTest, TheLedgersClosingRowZoomsIntoTheClosingWindow)
{
    // Both forms are replaced, so the test can show that the closing row opens one and leaves the
    // other uncalled.
    RecordingForm closing(kSbMaturityForm);
    RecordingForm tran(kSbTranForm);
    ui::BrowseWindow* w = shown(newSBLedgerView());
    current(w, 32);
    ASSERT_TRUE(w->Zoom());
    // Transaction 106 is the row of type 51; its type sends the zoom to the closing window, which
    // gets the account id alone.
    current(w, 106, true);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(closing.calls, std::vector<std::string>{"Menu 32"});
    EXPECT_TRUE(tran.calls.empty());
    closing.close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SbViewsTest, TheTransferViewListsEachMoveOfATransferredAccount)
{
    ui::BrowseWindow* w = shown(newSBBranchTransferView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVSBBrncTran");
    EXPECT_EQ(w->windowTitle().toStdString(), "SB Branch Transfer View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGAcStatus");
    // There is one line per move, and those of account 33 come in date order. The fifth column is
    // the account's present branch, so both its lines say Civil Lines. Branch 99 has no name and
    // is shown with its number. Account 31 is missing: it is Normal and its only move belongs to
    // scheme 8.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "Shri Chetan Das | S-35 | 01/07/2019 | Civil Lines | Mall Road | 01/06/2020",
                  "Smt Anita D'Souza | S-33 | 01/07/2019 | Mall Road | Civil Lines | 01/02/2020",
                  "Smt Anita D'Souza | S-33 | 01/07/2019 | Unknown Branch99 | Civil Lines | 01/03/2021",
              }));
    // A family lists its members' accounts, a subscriber chosen replaces it.
    pick(w, "qdbFamily", "D'SOUZA");
    // The key of a line is the account id and not the move, so an account moved twice gives the
    // same key twice.
    EXPECT_EQ(keys(*w), (std::vector<long>{33, 33}));
    pick(w, "QDBSubscriber", "Shri Chetan Das");
    // Chetan is of no family, so listing his account shows that D'SOUZA no longer restricts the
    // view.
    EXPECT_EQ(keys(*w), (std::vector<long>{35}));
    pick(w, "QDBSubscriber", "");
    pick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
    // With no line to open, Zoom is disabled.
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
}

TEST_F(SbViewsTest, TheTransferAndMaturityViewsZoomIntoTheirFormsByMenu)
{
    RecordingForm transfer(kSbTransferForm);
    // Both names are taken up front, as the two views are driven one after the other in this test.
    RecordingForm maturity(kSbMaturityForm);
    ui::BrowseWindow* t = shown(newSBBranchTransferView());
    current(t, 35);
    ASSERT_TRUE(t->Zoom());
    EXPECT_EQ(transfer.calls, std::vector<std::string>{"Menu 35"});
    // The form takes the move back: once it is over the list is read again.
    gdbPos.execute("DELETE FROM Branch_Tran WHERE Schm_Idno = 35 AND Scheme = 1", dao::opt::FailOnError);
    // The recording form writes nothing, so the test itself makes the changes that taking the move
    // back would make. They come before close(), since the view reads its list again when the form
    // is over.
    gdbPos.execute("UPDATE SB_Main SET Status = 1 WHERE SB_IdNo = 35", dao::opt::FailOnError);
    transfer.close();
    EXPECT_TRUE(t->isEnabled());
    // Account 35 is gone without the view being reopened, and the two moves of account 33 stay.
    EXPECT_EQ(keys(*t), (std::vector<long>{33, 33}));

    ui::BrowseWindow* m = shown(newSBMaturityView());
    EXPECT_EQ(m->objectName().toStdString(), "frmVSBMat");
    EXPECT_EQ(m->grid()->objectName().toStdString(), "SSDBGMatInfo");
    // Matured alone; the prematured account is not listed.
    EXPECT_EQ(shownRows(m->grid(), m->model()),
              (std::vector<std::string>{"Mrs Zeba Khan | S-32 | 01/05/2018 | Matured"}));
    current(m, 32);
    ASSERT_TRUE(m->Zoom());
    EXPECT_EQ(maturity.calls, std::vector<std::string>{"Menu 32"});
    EXPECT_FALSE(m->isEnabled());
    // The closing taken back in the form: the account leaves the list.
    gdbPos.execute("UPDATE SB_Main SET Status = 1, End_TranId = 0 WHERE SB_IdNo = 32", dao::opt::FailOnError);
    maturity.close();
    EXPECT_TRUE(m->isEnabled());
    // Zeba's was the only matured account, so with its status back at 1 the list is empty and Zoom
    // is disabled.
    EXPECT_TRUE(keys(*m).empty());
    EXPECT_FALSE(m->cmdZoom()->isEnabled());
}

}  // namespace
}  // namespace kd::schemes::sb::testing
