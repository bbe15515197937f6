// The SELF views on a small agency: the agent's closing balance client by
// client (namesakes apart, the till date, group mode) with a client's dues
// as its detail, and the SELF transaction summary with its ledger zooming
// into the entry form by name.

#include "self_views_fixture.h"

#include "grouped_headings.h"

#include <shell/forms.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

// Dues (relationship, row, scheme, client, due day, amount, direction, confirmation, agency):
//   Anil 2:  1/2 SELF withdrawals 10/01 1,000 C, 10/02 1,000 C, 10/03 500 U; 1/3 a deposit 10/02 250 C
//   Anil 8:  2/1 SELF withdrawal 10/01 300 C (a namesake of Anil 2)
//   Zeba 3:  unconfirmed alone; Bela 4: 400 C, a deposit and another scheme's due left out
//   Chetan 6 of agency 2: 800 C
// Paid: Anil 2 1,000 on 10/01 and 200 on the unconfirmed 10/03; Anil 8 300; Bela 500.
class SelfClosingBalanceTest : public SelfViewTest {
protected:
    void SetUp() override
    {
        SelfViewTest::SetUp();
        if (HasFatalFailure()) return;
        addSelfDue({1, 2, 10, 2, "10/01/2021", "1000", "WITHDRAWAL", "CONFIRMED"});
        addSelfDue({1, 2, 10, 2, "10/02/2021", "1000", "WITHDRAWAL", "CONFIRMED"});
        addSelfDue({1, 2, 10, 2, "10/03/2021", "500", "WITHDRAWAL", "UNCONFIRMED"});
        addSelfDue({1, 3, 10, 2, "10/02/2021", "250", "DEPOSIT", "CONFIRMED"});
        addSelfDue({2, 1, 10, 8, "10/01/2021", "300", "WITHDRAWAL", "CONFIRMED"});
        addSelfDue({5, 1, 10, 3, "10/01/2021", "700", "WITHDRAWAL", "UNCONFIRMED"});
        addSelfDue({3, 1, 10, 4, "10/01/2021", "400", "WITHDRAWAL", "CONFIRMED"});
        addSelfDue({3, 2, 10, 4, "10/01/2021", "900", "DEPOSIT", "CONFIRMED"});
        addSelfDue({3, 3, 1, 4, "10/01/2021", "600", "WITHDRAWAL", "CONFIRMED"});
        addSelfDue({4, 1, 10, 6, "10/01/2021", "800", "WITHDRAWAL", "CONFIRMED", 2});
        addSelfAllocation({101, 1, 2, 10, 2, "WITHDRAWAL", "1000", "12/01/2021", "10/01/2021"});
        addSelfAllocation({102, 1, 2, 10, 2, "WITHDRAWAL", "200", "12/03/2021", "10/03/2021"});
        addSelfAllocation({103, 2, 1, 10, 8, "WITHDRAWAL", "300", "12/01/2021", "10/01/2021"});
        addSelfAllocation({104, 3, 1, 10, 4, "WITHDRAWAL", "500", "12/01/2021", "10/01/2021"});
    }
};

TEST_F(SelfClosingBalanceTest, ListsEachClientWithConfirmedWithdrawalDuesNamesakesApart)
{
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    EXPECT_EQ(w->objectName().toStdString(), "frmViewSelfPosCB");
    EXPECT_EQ(w->windowTitle().toStdString(), "Agent's Closing Balance");
    EXPECT_EQ(headings(w->model()),
              (std::vector<std::string>{"Sr.", "Individual", "Confirm", "UnConfirm", "Paid", "Balance"}));
    // Zeba has unconfirmed dues alone; deposits and other schemes' dues never count; overpaid is negative.
    EXPECT_EQ(shownRows(w->grid(), w->model()), (std::vector<std::string>{
                                                    "1 | Kum Bela Rao | 400.00 | 0.00 | 500.00 | -100.00",
                                                    "2 | Shri Anil Kapoor | 2,000.00 | 500.00 | 1,200.00 | 1,300.00",
                                                    "3 | Shri Anil Kapoor | 300.00 | 0.00 | 300.00 | 0.00",
                                                    "4 | Shri Chetan Das | 800.00 | 0.00 | 0.00 | 800.00",
                                                }));
    EXPECT_EQ(keys(*w), (std::vector<long>{4, 2, 8, 6}));
}

TEST_F(SelfClosingBalanceTest, TheTillDateLeavesLaterDuesAndTheirPaymentsOut)
{
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    struct Case {
        const char* till;
        std::vector<std::string> anil;  // Anil 2's row, or none
        std::vector<long> listed;
    };
    const std::vector<Case> cases = {
        {"31/01/2021", {"1,000.00", "0.00", "1,000.00", "0.00"}, {4, 2, 8, 6}},
        {"15/03/2021", {"2,000.00", "500.00", "1,200.00", "1,300.00"}, {4, 2, 8, 6}},
        {"15/02/2021", {"2,000.00", "0.00", "1,000.00", "1,000.00"}, {4, 2, 8, 6}},
        {"09/01/2021", {}, {}},
        // Not a date: no bound, and nothing said.
        {"31/31/2021", {"2,000.00", "500.00", "1,200.00", "1,300.00"}, {4, 2, 8, 6}},
        {"", {"2,000.00", "500.00", "1,200.00", "1,300.00"}, {4, 2, 8, 6}},
    };
    for (const Case& c : cases) {
        type(w, "mhdUpto", c.till);
        leave(child<QLineEdit>(w, "mhdUpto"));
        ASSERT_EQ(keys(*w), c.listed) << c.till;
        EXPECT_EQ(w->grid()->isEnabled(), !c.listed.empty()) << c.till;
        if (c.anil.empty()) {
            ASSERT_EQ(answers.count(), 1u) << c.till;
            EXPECT_EQ(answers.last().text, "No Entry Found");
            answers.clear();
            continue;
        }
        const std::vector<std::string> row = masters::testing::rowTexts(*w, 1);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 6), c.anil) << c.till;
    }
}

TEST_F(SelfClosingBalanceTest, TheSubscriberAndGroupModeNarrowTheList)
{
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    pick(w, "qdbSubscriber", "Kum Bela Rao");
    EXPECT_EQ(keys(*w), (std::vector<long>{4}));
    pick(w, "qdbSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{4, 2, 8, 6}));
    w->close();
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(keys(*shown(newSelfClosingBalanceView())), (std::vector<long>{6}));
    // A payment another agency recorded on Anil's due is that agency's, not ours.
    addSelfAllocation({105, 1, 2, 10, 2, "WITHDRAWAL", "400", "12/02/2021", "10/02/2021", 2});
    gnAgntSno = 1;
    ui::BrowseWindow* own = shown(newSelfClosingBalanceView());
    EXPECT_EQ(keys(*own), (std::vector<long>{4, 2, 8}));
    EXPECT_EQ(masters::testing::rowTexts(*own, 1),
              (std::vector<std::string>{"2", "Shri Anil Kapoor", "2,000.00", "500.00", "1,200.00", "1,300.00"}));
}

TEST_F(SelfClosingBalanceTest, ZoomShowsTheClientsSelfDuesEachOnItsOwnLine)
{
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    current(w, 2);
    ASSERT_TRUE(w->Zoom());
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(w->detailGrid()->objectName().toStdString(), "SSDBGRelationshipDtl");
    // Either direction and confirmation; two dues on 10/02 stay apart.
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | 10/01/2021 | 1,000.00 | 1,000.00 | 0.00",
                  "1 | 10/02/2021 | 1,000.00 | 0.00 | 1,000.00",
                  "1 | 10/02/2021 | 250.00 | 0.00 | 250.00",
                  "1 | 10/03/2021 | 500.00 | 200.00 | 300.00",
              }));
    ASSERT_TRUE(w->cmdBack());
    w->cmdBack()->click();
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(keys(*w), (std::vector<long>{4, 2, 8, 6}));
    // The till date the list was read with bounds the detail too.
    type(w, "mhdUpto", "15/02/2021");
    leave(child<QLineEdit>(w, "mhdUpto"));
    current(w, 2);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | 10/01/2021 | 1,000.00 | 1,000.00 | 0.00",
                  "1 | 10/02/2021 | 1,000.00 | 0.00 | 1,000.00",
                  "1 | 10/02/2021 | 250.00 | 0.00 | 250.00",
              }));
}

TEST_F(SelfClosingBalanceTest, ToPayHeadsItsTwoColumnsOkDoesNothingAndEachStateShowsItsOwnButton)
{
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    EXPECT_EQ(masters::testing::groupedHeadings(w->groupHeader(), w->grid()),
              (std::vector<std::string>{"To Pay: Confirm | UnConfirm"}));
    EXPECT_TRUE(masters::testing::groupLineOnHeadings(w->groupHeader(), w->grid()));
    auto* ok = w->button("cmdOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().trimmed().toStdString(), "&Ok");
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    auto* duesCaption = child<QLabel>(w, "lblRelationshipDtl");
    ASSERT_NE(duesCaption, nullptr);
    // The list: Zoom, no Back, no dues caption.
    auto expectState = [&](bool dues) {
        EXPECT_EQ(w->inDetail(), dues);
        EXPECT_EQ(w->cmdZoom()->isVisible(), !dues) << dues;
        EXPECT_EQ(w->cmdBack()->isVisible(), dues) << dues;
        EXPECT_EQ(duesCaption->isVisible(), dues) << dues;
    };
    expectState(false);
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_EQ(w->cmdZoom()->text().trimmed().toStdString(), "&Zoom");
    // Ok neither closes, nor asks, nor reads the list again.
    current(w, 2);
    ok->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(keys(*w), (std::vector<long>{4, 2, 8, 6}));
    // A client's dues: Back, no Zoom, under their caption.
    current(w, 2);
    ASSERT_TRUE(w->Zoom());
    expectState(true);
    EXPECT_TRUE(w->cmdBack()->isEnabled());
    EXPECT_EQ(w->cmdBack()->text().trimmed().toStdString(), "&Back");
    EXPECT_EQ(duesCaption->text().toStdString(), "RD-MIS-SB RelationShip Dues Detail");
    w->cmdBack()->click();
    expectState(false);
}

TEST_F(SelfClosingBalanceTest, NoClientToListIsSaidAndTheEmptyListHasNothingToZoomInto)
{
    gdbPos.execute("DELETE FROM SISTran WHERE Confirmation = 'CONFIRMED'", dao::opt::FailOnError);
    ui::BrowseWindow* w = shown(newSelfClosingBalanceView());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
    EXPECT_EQ(keys(*w), std::vector<long>{});
    EXPECT_FALSE(w->Zoom());
    EXPECT_FALSE(w->inDetail());
}

// Relationship rows (SNo, relationship, row, scheme, client, from, upto, agency):
//   11: 1/2 SELF of Anil 2 with two SELF transactions (receipt 1,000, payment 300)
//   12: 1/1 an RD row of Anil 2, not listed; 13: 2/1 SELF of Anil 8, a SELF transaction and no allocation
//   14: 3/1 SELF of Bela 4 in agency 2, paid 700 and received 200
//   15: 5/1 SELF of Chetan 6 with allocations but no SELF transaction
class SelfTranViewTest : public SelfViewTest {
protected:
    void SetUp() override
    {
        SelfViewTest::SetUp();
        if (HasFatalFailure()) return;
        addSelfRelationRow({11, 1, 2, 10, 2, "01/01/2021", "31/12/2021"});
        addSelfRelationRow({12, 1, 1, 1, 2, "01/01/2021", "31/12/2021"});
        addSelfRelationRow({13, 2, 1, 10, 8, "01/02/2021", "31/01/2022"});
        addSelfRelationRow({14, 3, 1, 10, 4, "01/03/2021", "28/02/2022", 2});
        addSelfRelationRow({15, 5, 1, 10, 6, "01/03/2021", "28/02/2022"});
        addSelfTran(40001, 2, 1, "1000", "05/01/2021");
        addSelfTran(40002, 2, 1, "300", "10/02/2021");
        addSelfTran(40003, 8, 2, "100", "10/02/2021");
        addSelfTran(40004, 4, 3, "700", "01/03/2021");
        addSelfTran(40005, 4, 3, "200", "02/03/2021");
        addSelfAllocation({40001, 1, 2, 10, 2, "DEPOSIT", "1000", "05/01/2021", "10/01/2021"});
        addSelfAllocation({40002, 1, 2, 10, 2, "WITHDRAWAL", "300", "10/02/2021", "10/02/2021"});
        // The RD side of relationship 1: not SELF money.
        addSelfAllocation({501, 1, 1, 1, 2, "DEPOSIT", "5000", "10/01/2021", "10/01/2021"});
        addSelfAllocation({40004, 3, 1, 10, 4, "WITHDRAWAL", "700", "01/03/2021", "01/03/2021", 2});
        addSelfAllocation({40005, 3, 1, 10, 4, "DEPOSIT", "200", "02/03/2021", "01/03/2021", 2});
        addSelfAllocation({40006, 5, 1, 10, 6, "DEPOSIT", "100", "02/03/2021", "01/03/2021"});
    }
};

TEST_F(SelfTranViewTest, TheSummaryListsSelfRowsWithSelfTransactionsAndTheirNetAmount)
{
    ui::BrowseWindow* w = shown(newSelfTranView());
    EXPECT_EQ(w->objectName().toStdString(), "frmViewSelfTran");
    EXPECT_EQ(w->windowTitle().toStdString(), "SELF A/c Transaction View");
    EXPECT_EQ(headings(w->model()),
              (std::vector<std::string>{"Sr.", "Individual", "Relationship No", "Effective From Date",
                                        "Effective Upto Date", "Amount Deposited"}));
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Kum Bela Rao | 3 | 01/03/2021 | 28/02/2022 | -500.00",
                  "2 | Shri Anil Kapoor | 1 | 01/01/2021 | 31/12/2021 | 700.00",
                  "3 | Shri Anil Kapoor | 2 | 01/02/2021 | 31/01/2022 | 0.00",
              }));
    EXPECT_EQ(keys(*w), (std::vector<long>{14, 11, 13}));
    pick(w, "qdbSubscriber", "Kum Bela Rao");
    EXPECT_EQ(keys(*w), (std::vector<long>{14}));
    w->close();
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(keys(*shown(newSelfTranView())), (std::vector<long>{14}));
}

TEST_F(SelfTranViewTest, TheLedgerListsEachAllocationAsAReceiptOrAPayment)
{
    ui::BrowseWindow* w = shown(newSelfTranView());
    current(w, 11);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(w->detailGrid()->objectName().toStdString(), "GrdLedger");
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | 05/01/2021 | Receipt(Paid by client) | 1,000.00",
                  "2 | 10/02/2021 | Payment(Paid to client) | 300.00",
              }));
    w->cmdBack()->click();
    // A row with no allocation: an empty ledger with nothing to zoom into.
    current(w, 13);
    ASSERT_TRUE(w->Zoom());
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(w->detailModel()->rowCount(), 0);
    EXPECT_FALSE(w->Zoom());
}

TEST_F(SelfTranViewTest, ALedgerLineOpensTheEntryFormAndTheSummaryComesBackAfter)
{
    ui::BrowseWindow* w = shown(newSelfTranView());
    {
        RecordingForm fake(kSelfEntryForm);
        current(w, 11);
        ASSERT_TRUE(w->Zoom());
        current(w, 40002, true);
        ASSERT_TRUE(w->Zoom());
        EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 1 40002"});
        EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";
        fake.close();
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(w->inDetail());
        EXPECT_EQ(keys(*w), (std::vector<long>{14, 11, 13}));
    }
    // The entry form not yet built: said, and nothing opens.
    current(w, 11);
    ASSERT_TRUE(w->Zoom());
    current(w, 40001, true);
    EXPECT_FALSE(w->Zoom());
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This form is not yet available.");
    answers.clear();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SelfClosingBalanceTest, CancelAsksBeforeTheViewCloses)
{
    QPointer<ui::BrowseWindow> cb = shown(newSelfClosingBalanceView());
    cancelAsksQuit(cb);
    EXPECT_TRUE(cb.isNull() || !cb->isVisible());
    QPointer<ui::BrowseWindow> tran = shown(newSelfTranView());
    answers.no();
    click(tran, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit(Y/N)?");
    answers.clear();
    EXPECT_TRUE(tran->isVisible());
    answers.yes();
    click(tran, "cmdCancel");
    answers.clear();
    EXPECT_TRUE(tran.isNull() || !tran->isVisible());
}

TEST_F(SelfClosingBalanceTest, BothViewsOpenFromTheFormTableUnderTheMenusNames)
{
    registerForms();
    for (const char* name : {"frmViewSelfPosCB", "frmViewSelfTran"}) {
        ui::BrowseWindow* w = masters::testing::openView(name);
        ASSERT_NE(w, nullptr) << name;
        w->close();
    }
}

}  // namespace
}  // namespace kd::schemes::sis::testing
