// The SB account and ledger views on a small agency: their rows, order and
// cells, the subscriber picker (a name with a quote too), group mode, and
// Zoom opening the entry form by name with its Menu arguments (a recording
// stand-in for the form), the list read again after it.

#include "sb_view_fixture.h"

#include <sb/views.h>

#include <QPushButton>

#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

//   id     holder  A/c No  start       status  bal. edit           balance   opening tran  agency
//   31     Anil    S-31    10/04/2019  1       31/03/2019  0       1,220.00  101           1  (never edited)
//   32     Zeba    S-32    01/05/2018  3       30/06/2020  5,000   0.00      0             1
//   33     Anita   S-33    01/07/2019  2       30/06/2019  0       12,34,567.50  0         1
//   40001  Chetan  S-40001 01/01/2020  1       31/03/2020  2,500   2,500.00  0             2
class SbViewsTest : public SbViewTest {
protected:
    void SetUp() override
    {
        SbViewTest::SetUp();
        if (HasFatalFailure()) return;
        addSbViewAccount({31, 2, "S-31", "10/04/2019", 1, "31/03/2019", "0", "1220", 101});
        addSbViewAccount({32, 3, "S-32", "01/05/2018", 3, "30/06/2020", "5000", "0"});
        addSbViewAccount({33, 7, "S-33", "01/07/2019", 2, "30/06/2019", "0", "1234567.50"});
        addSbViewAccount({40001, 6, "S-40001", "01/01/2020", 1, "31/03/2020", "2500", "2500", 0, 2});
        addSbViewTran(31, 101, 1, "10/04/2019", "1000");
        addSbViewTran(31, 102, 1, "15/05/2019", "500");
        addSbViewTran(31, 40002, 5, "20/06/2019", "300");
        addSbViewTran(31, 104, 11, "31/03/2020", "20");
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
                                                              "Bal. Edit Date", "Bal. Edit Amt.", "A/c Balance"}));
    // By holder; an edit dated before the start is no edit.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Mrs Zeba Khan | S-32 | 01/05/2018 | Matured | 30/06/2020 | 5,000.00 | 0.00",
                  "2 | Shri Anil Kapoor | S-31 | 10/04/2019 | Normal |  | 0.00 | 1,220.00",
                  "3 | Shri Chetan Das | S-40001 | 01/01/2020 | Normal | 31/03/2020 | 2,500.00 | 2,500.00",
                  "4 | Smt Anita D'Souza | S-33 | 01/07/2019 | Transferred |  | 0.00 | 12,34,567.50",
              }));
    EXPECT_EQ(keys(*w), (std::vector<long>{32, 31, 40001, 33}));
}

TEST_F(SbViewsTest, EachViewListsTheOpenAgencysAccountsAloneInGroupMode)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(keys(*shown(newSBAccountView())), (std::vector<long>{40001}));
    EXPECT_EQ(keys(*shown(newSBLedgerView())), (std::vector<long>{40001}));
    gnAgntSno = 1;
    EXPECT_EQ(keys(*shown(newSBAccountView())), (std::vector<long>{32, 31, 33}));
}

TEST_F(SbViewsTest, ASubscriberChosenListsThatClientsAccountsAlone)
{
    ui::BrowseWindow* w = shown(newSBAccountView());
    pick(w, "QDBSubscriber", "Smt Anita D'Souza");
    EXPECT_EQ(keys(*w), (std::vector<long>{33}));
    pick(w, "QDBSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{32, 31, 40001, 33}));
}

TEST_F(SbViewsTest, TheAccountViewZoomsIntoTheAccountFormByMenu)
{
    RecordingForm fake(kSbAccountForm);
    ui::BrowseWindow* w = shown(newSBAccountView());
    current(w, 40001);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 40001"});
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";
    fake.close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SbViewsTest, TheLedgerBalanceIsWhatTheTransactionsAddUpTo)
{
    ui::BrowseWindow* w = shown(newSBLedgerView());
    EXPECT_EQ(w->windowTitle().toStdString(), "SB A/c Ledger View");
    // Zeba's maturity withdrawal takes all; Anita's stored balance has no transaction behind it.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Mrs Zeba Khan | S-32 | 01/05/2018 | Matured | 0.00 | 30/06/2020 | 5,000.00",
                  "2 | Shri Anil Kapoor | S-31 | 10/04/2019 | Normal | 1,220.00 |  | 0.00",
                  "3 | Shri Chetan Das | S-40001 | 01/01/2020 | Normal | 0.00 | 31/03/2020 | 2,500.00",
                  "4 | Smt Anita D'Souza | S-33 | 01/07/2019 | Transferred | 0.00 |  | 0.00",
              }));
}

TEST_F(SbViewsTest, TheLedgerListsOneAccountsTransactionsAndZoomsIntoTheTransactionForm)
{
    RecordingForm fake(kSbTranForm);
    ui::BrowseWindow* w = shown(newSBLedgerView());
    current(w, 31);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | 10/04/2019 | Deposit | 1,000.00",
                  "2 | 15/05/2019 | Deposit | 500.00",
                  "3 | 20/06/2019 | Withdrawal | 300.00",
                  "4 | 31/03/2020 | Int. Credit | 20.00",
              }));
    // The opening deposit is the account form's.
    current(w, 101, true);
    EXPECT_FALSE(w->Zoom());
    EXPECT_EQ(answers.last().text, "Initial Deposit can't change from ledger");
    answers.clear();
    // An interest credit: nothing, no message.
    current(w, 104, true);
    EXPECT_FALSE(w->Zoom());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(fake.calls.empty());
    current(w, 40002, true);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 31 40002"});
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->grid()->isVisible()) << "back on the accounts";
}

}  // namespace
}  // namespace kd::schemes::sb::testing
