// The SB transaction window driven headless: the list and its count, an
// account not Normal told by its status, a deposit by cheque and one in cash
// written with their instruments, the refusals told with nothing written,
// Menu on a stored transaction changed (its instrument kept) or deleted after
// the question, PopUp's one account number, the dues part's hooks run
// inside the posting's transaction, and the window opening centred in the
// main window however it is opened.
#include "sb_tran_fixture.h"
#include "view_driving.h"

#include <shell/mainwindow.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace kd::schemes::sb::testing {
namespace {

class SbTranForm : public SbTranUiTest {
protected:
    static bool enabled(QWidget* f, const char* name) { return child<QWidget>(f, name)->isEnabled(); }
    static void pickMode(QWidget* f, const char* mode)
    {
        chooseAfresh(f, "QDBDeposit", mode);
        leave(child<QWidget>(f, "QDBDeposit"));
    }
    static void withdrawal(QWidget* f) { child<QRadioButton>(f, "optWdrl")->setChecked(true); }
};

TEST_F(SbTranForm, ListsTheAccountsAndTellsTheStatusOfOneNotNormal)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Transaction");
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"01/04/2020", "10/04/2020", "01/05/2020", "01/04/2020"}));
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"SB-101", "SB-101", "SB-102", "SB-400"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"Normal", "Normal", "Matured", "Transferred"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"5,000.00", "500.00", "0.00", "300.00"}));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "3", "2", "40000"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(5));
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "4 SB A/cs");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisibleTo(f));

    const auto before = sbLedgerRows();
    for (auto [id, status] : {std::pair{2, "Status is :Matured"}, std::pair{40000, "Status is :Transferred"}}) {
        zoomInto(f, id, 5);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{status});
        EXPECT_FALSE(f->inDetail());
        EXPECT_EQ(listed(f, 5).size(), 4U);
    }
    EXPECT_EQ(sbLedgerRows(), before);

    sbtZoom(f, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "txtAcStDate"), "01/04/2020");
    EXPECT_EQ(moneyIn(f, "txtAcntBal"), "5000");
    EXPECT_EQ(text(f, "QDBSubscriber"), "Shri Anil Kapoor");
    EXPECT_EQ(f->accountNo(), "SB-101");
    EXPECT_TRUE(child<QRadioButton>(f, "optDepo")->isChecked());
    EXPECT_EQ(text(f, "QDBDeposit"), "Cash");
    for (const char* box : {"txtChqNo", "mhdChqDate", "txtBankName", "qdbBankCode"}) EXPECT_FALSE(enabled(f, box)) << box;
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_FALSE(enabled(f, "cmdDelete"));
    EXPECT_FALSE(child<QWidget>(f, "txtFilterAcntNo")->isVisibleTo(f));
}

// The window reads the clients from the agent file by its path: a ']' in the
// folder's name is no end of that name.
class SbTranFormOddFolder : public SbTranForm {
protected:
    std::string dataFolderName() const override { return "Data]1 [x]"; }
};

TEST_F(SbTranFormOddFolder, ListsAndOpensTheAccountsOfAFolderWhosePathHoldsABracket)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"SB-101", "SB-101", "SB-102", "SB-400"}));
    sbtZoom(f, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "QDBSubscriber"), "Shri Anil Kapoor");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
}

TEST_F(SbTranForm, AChequeDepositIsWrittenWithItsInstrumentThenTheHoldersAccountsAreListed)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 1);
    type(f, "mhdTranDate", "01/06/2020");
    type(f, "mhrTranAmt", "1000");
    pickMode(f, "Cheque");
    // The instrument's date starts at the account's start.
    EXPECT_EQ(text(f, "mhdChqDate"), "01/04/2020");
    EXPECT_EQ(child<QLabel>(f, "lblChqNo")->text().toStdString(), "Cheque NO.");
    for (const char* box : {"txtChqNo", "mhdChqDate", "txtBankName", "qdbBankCode"}) EXPECT_TRUE(enabled(f, box)) << box;
    type(f, "txtChqNo", "004512");
    type(f, "mhdChqDate", "30/05/2020");
    type(f, "txtBankName", "Bank of Baroda, Civil Lines");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});

    EXPECT_EQ(f->lastSavedId(), 7);
    EXPECT_EQ(tranCell(7, "SB_IdNo").toLong(), 1);
    EXPECT_EQ(tranCell(7, "Tran_Type").toLong(), 1);
    EXPECT_EQ(dmyOf(tranCell(7, "Tran_Date")), "01/06/2020");
    EXPECT_EQ(tranCell(7, "Tran_Amt").toCurrency().toString(), "1000");
    EXPECT_EQ(tranCell(7, "Depo_By").toLong(), 3);
    EXPECT_EQ(tranCell(7, "Chk_No").toString(), "004512");
    EXPECT_EQ(dmyOf(tranCell(7, "Chk_Date")), "30/05/2020");
    EXPECT_EQ(tranCell(7, "Chk_Bank").toString(), "Bank of Baroda, Civil Lines");
    EXPECT_EQ(tranCell(7, "Bank_Sno").toLong(), -1);
    EXPECT_EQ(balanceOf(1), "6000");

    // Back on the list, Anil's accounts alone; the next one is a new transaction.
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f->transactionId(), 0);
}

TEST_F(SbTranForm, ABankChosenFillsTheNameAndCashEmptiesTheInstrument)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 1);
    type(f, "mhdTranDate", "02/06/2020");
    type(f, "mhrTranAmt", "250");
    pickMode(f, "Demand Draft");
    EXPECT_EQ(child<QLabel>(f, "lblChqNo")->text().toStdString(), "DD NO.");
    EXPECT_EQ(child<QLabel>(f, "lblChqdate")->text().toStdString(), "DD Date");
    chooseAfresh(f, "qdbBankCode", "CNRB");
    leave(child<QWidget>(f, "qdbBankCode"));
    EXPECT_EQ(text(f, "txtBankName"), "Canara Bank");
    type(f, "txtChqNo", "DD-77");

    pickMode(f, "Cash");
    for (const char* box : {"txtChqNo", "mhdChqDate", "txtBankName"}) {
        EXPECT_FALSE(enabled(f, box)) << box;
        EXPECT_EQ(text(f, box), "") << box;
    }
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(7, "Depo_By").toLong(), 2);
    EXPECT_EQ(tranCell(7, "Chk_No").toString(), "");
    EXPECT_EQ(tranCell(7, "Chk_Bank").toString(), "");
    EXPECT_EQ(dmyOf(tranCell(7, "Chk_Date")), "");
    EXPECT_EQ(tranCell(7, "Bank_Sno").toLong(), 0);
    EXPECT_EQ(balanceOf(1), "5250");
}

TEST_F(SbTranForm, RefusalsAreToldAndWriteNothing)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 3);
    okRefusesEach(f,
                  {
                      {{{"mhdTranDate", ""}, {"mhrTranAmt", "100"}}, "Invalid Transaction Date"},
                      {{{"mhdTranDate", "09/04/2020"}}, "Invalid Transaction Date"},
                      {{{"mhdTranDate", "16/06/2020"}}, "Transaction Date can't be after today"},
                      {{{"mhdTranDate", "10/04/2020"}, {"mhrTranAmt", "0"}}, "Invalid Amount"},
                  },
                  sbLedgerRows);
    // A back-dated withdrawal the later one would take below 0.
    withdrawal(f);
    okRefusesEach(f,
                  {
                      {{{"mhdTranDate", "15/05/2020"}, {"mhrTranAmt", "600"}},
                       "Balance would fall below 0 on 20/05/2020 (-100.00)"},
                      {{{"mhdTranDate", "15/06/2020"}, {"mhrTranAmt", "500.50"}},
                       "Balance would fall below 0 on 15/06/2020 (-0.50)"},
                  },
                  sbLedgerRows);
    pickMode(f, "Pay Order");
    type(f, "txtChqNo", "");
    okRefusesEach(f, {{{{"mhrTranAmt", "100"}}, "Enter the Pay Order No."}}, sbLedgerRows);
    type(f, "txtChqNo", "PO-1");
    okRefusesEach(f, {{{}, "Enter the Bank Name"}}, sbLedgerRows);

    // The whole balance can be drawn.
    pickMode(f, "Cash");
    type(f, "mhrTranAmt", "500");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(7, "Tran_Type").toLong(), 5);
    EXPECT_EQ(balanceOf(3), "0");
}

// What is no amount is refused on Tab and on every Ok after it, never stored
// as another amount: not "1e3" as 13, nor twelve digits past what the box
// holds. An amount as agents write it ("1,000/-") is taken.
TEST_F(SbTranForm, ADepositThatIsNoAmountIsNeverStored)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 1);
    const auto before = sbLedgerRows();
    type(f, "mhdTranDate", "01/06/2020");
    for (const char* typed : {"1e3", "999999999999", "99,99,99,99,99,99,999.00"}) {
        SCOPED_TRACE(typed);
        type(f, "mhrTranAmt", typed);
        QTest::keyClick(child<QLineEdit>(f, "mhrTranAmt"), Qt::Key_Tab);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Amount"});
        EXPECT_EQ(text(f, "mhrTranAmt"), typed);
        for (int press = 0; press < 2; ++press) {
            click(f, "cmdOk");
            EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Amount"});
            EXPECT_EQ(sbLedgerRows(), before);
            EXPECT_TRUE(f->inDetail());
        }
    }
    type(f, "mhrTranAmt", "1,000/-");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(7, "Tran_Amt").toCurrency().toString(), "1000");
    EXPECT_EQ(balanceOf(1), "6000");
}

TEST_F(SbTranForm, MenuChangesAStoredTransactionKeepingItsNumberAndInstrument)
{
    SBTran t;
    t.sbIdNo = 3;
    t.tranType = 1;
    t.tranDate = dmy("01/06/2020");
    t.tranAmt = *dao::Currency::parse("700");
    t.depoBy = 4;
    t.chkNo = "DD-9081";
    t.chkDate = dmy("30/05/2020");
    t.chkBank = "Canara Bank";
    t.bankSno = 7;
    const std::int32_t id = SBTranApply(t);
    ASSERT_EQ(id, 7);

    frmSBtran* f = openTranMenu(3, id);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmSBtran::ProcessOver);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->transactionId(), id);
    EXPECT_FALSE(enabled(f, "QDBSubscriber"));
    EXPECT_EQ(text(f, "mhdTranDate"), "01/06/2020");
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "700");
    EXPECT_EQ(text(f, "QDBDeposit"), "Demand Draft");
    EXPECT_EQ(child<QLabel>(f, "lblChqNo")->text().toStdString(), "DD NO.");
    EXPECT_EQ(text(f, "txtChqNo"), "DD-9081");
    EXPECT_EQ(text(f, "mhdChqDate"), "30/05/2020");
    EXPECT_EQ(text(f, "txtBankName"), "Canara Bank");
    EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbBankCode")->Value().toLong(), 7);
    EXPECT_TRUE(enabled(f, "txtChqNo"));
    EXPECT_TRUE(enabled(f, "cmdDelete"));

    type(f, "mhrTranAmt", "900");
    QPointer<frmSBtran> alive(f);
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(id, "Tran_Amt").toCurrency().toString(), "900");
    EXPECT_EQ(tranCell(id, "Depo_By").toLong(), 4);
    EXPECT_EQ(tranCell(id, "Chk_No").toString(), "DD-9081");
    EXPECT_EQ(tranCell(id, "Chk_Bank").toString(), "Canara Bank");
    EXPECT_EQ(tranCell(id, "Bank_Sno").toLong(), 7);
    EXPECT_EQ(countOf("SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = 3"), 4);
    EXPECT_EQ(balanceOf(3), "1400");
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(SbTranForm, DeleteAsksFirstThenRemovesTheRowAndRebuildsTheAccount)
{
    frmSBtran* f = openTranMenu(1, 1);
    ASSERT_NE(f, nullptr);
    // The opening deposit is the account form's.
    const auto before = sbLedgerRows();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"The opening deposit is changed in the account form"});
    EXPECT_EQ(sbLedgerRows(), before);
    f->close();

    sbtMove(1, 7, 5, "05/06/2020", "1200");
    CalcSBQtrInt(1, dmy("05/06/2020"));
    ASSERT_EQ(balanceOf(1), "3800");
    f = openTranMenu(1, 7);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(child<QRadioButton>(f, "optWdrl")->isChecked());
    QSignalSpy over(f, &frmSBtran::ProcessOver);
    QPointer<frmSBtran> alive(f);
    deleteAsksFirst(f, "Delete this transaction?", sbLedgerRows, over);
    EXPECT_TRUE(tranCell(7, "Tran_IdNo").isNull());
    EXPECT_EQ(balanceOf(1), "5000");
    EXPECT_EQ(countOf("SELECT Sum(Wdrl_Amt) FROM SB_Quarter WHERE SB_IdNo = 1"), 0);
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(SbTranForm, ADeleteThatWouldTakeALaterDayBelowZeroIsRefused)
{
    frmSBtran* f = openTranMenu(3, 4);
    ASSERT_NE(f, nullptr);
    const auto before = sbLedgerRows();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Balance would fall below 0 on 20/05/2020 (-500.00)"});
    EXPECT_EQ(sbLedgerRows(), before);
    EXPECT_TRUE(f->inDetail());
    // A cut below 500 is refused too; one to 600 is taken.
    okRefusesEach(f, {{{{"mhrTranAmt", "499"}}, "Balance would fall below 0 on 20/05/2020 (-1.00)"}}, sbLedgerRows);
    type(f, "mhrTranAmt", "600");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(balanceOf(3), "100");
}

TEST_F(SbTranForm, MenuOnAnAccountNotNormalTellsItsStatusAndCloses)
{
    QSignalSpy* over = nullptr;
    bool ended = false;
    shell::FormCall c;
    c.method = "Menu";
    c.args = {dao::Variant(40000), dao::Variant(6)};
    EXPECT_TRUE(shell::openFormThen("frmSBtran", c, [&ended] { ended = true; }));
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Transferred"});
    EXPECT_TRUE(ended);
    (void)over;
}

TEST_F(SbTranForm, PopUpListsTheAccountsOfOneNumber)
{
    struct Case {
        const char* acntNo;
        std::vector<std::string> ids;
        const char* count;
    } cases[] = {
        {"SB-101", {"1", "3"}, "2 SB A/cs"},
        {"SB-400", {"40000"}, "1 SB A/cs"},
        {"SB-999' OR 'a'='a", {}, "0 SB A/cs"},
    };
    for (const Case& k : cases) {
        shell::FormCall c;
        c.method = "PopUp";
        c.args = {dao::Variant(std::string(k.acntNo))};
        frmSBtran* f = openByName<frmSBtran>("frmSBtran", c);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(listed(f, 5), k.ids) << k.acntNo;
        EXPECT_EQ(text(f, "txtFilterAcntNo"), k.acntNo);
        EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), k.count);
        EXPECT_EQ(enabled(f, "cmdZoom"), !k.ids.empty()) << k.acntNo;
        delete f;
    }
}

// The ledger view asks for a row taken back at another desk meanwhile: what
// is typed is a new transaction of the account.
TEST_F(SbTranForm, MenuOnARowGoneMeanwhileEntersANewOne)
{
    frmSBtran* f = openTranMenu(3, 99);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->transactionId(), 0);
    EXPECT_FALSE(enabled(f, "cmdDelete"));
    type(f, "mhdTranDate", "05/06/2020");
    type(f, "mhrTranAmt", "75");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(7, "Tran_Amt").toCurrency().toString(), "75");
    EXPECT_EQ(balanceOf(3), "575");
}

TEST_F(SbTranForm, TheHooksRunInsideThePostingsTransaction)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    std::vector<std::string> heard;
    f->setSaveHook([&heard, f](dao::Database& db, std::int32_t tranId) {
        heard.push_back("saved " + std::to_string(tranId) + (db.workspace().inTransaction() ? " inside" : " outside") +
                        " " + f->accountNo() + " " + f->tranDate().toDmy() + " " + f->tranAmount().toString());
        // The row is there already.
        heard.push_back("row " + std::to_string(countOf("SELECT Count(*) FROM SB_Tran WHERE Tran_IdNo = ?", {tranId})));
    });
    sbtZoom(f, 3);
    type(f, "mhdTranDate", "03/06/2020");
    type(f, "mhrTranAmt", "50");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(heard, (std::vector<std::string>{"saved 7 inside SB-101 03/06/2020 50", "row 1"}));

    // A hook that fails takes the save back with it.
    f->setSaveHook([](dao::Database&, std::int32_t) { throw std::runtime_error("the dues could not be settled"); });
    const auto before = sbLedgerRows();
    sbtZoom(f, 3);
    type(f, "mhdTranDate", "04/06/2020");
    type(f, "mhrTranAmt", "60");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{
                                  "The transaction could not be saved; nothing was stored.\nthe dues could not be settled"});
    EXPECT_EQ(sbLedgerRows(), before);
    EXPECT_TRUE(f->inDetail());
    f->close();

    frmSBtran* m = openTranMenu(3, 7);
    ASSERT_NE(m, nullptr);
    std::vector<std::string> deleted;
    m->setDeleteHook([&deleted](dao::Database& db, std::int32_t tranId) {
        deleted.push_back(std::to_string(tranId) + (db.workspace().inTransaction() ? " inside" : " outside") +
                          " rows " + std::to_string(countOf("SELECT Count(*) FROM SB_Tran WHERE Tran_IdNo = ?", {tranId})) +
                          " balance " + balanceOf(3));
    });
    answers.yes();
    click(m, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Delete this transaction?"});
    EXPECT_EQ(deleted, (std::vector<std::string>{"7 inside rows 0 balance 500"}));
}

TEST_F(SbTranForm, CancelAsksFirst)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    QPointer<frmSBtran> alive(f);
    cancelAsksQuit(f);
    EXPECT_FALSE(alive && alive->isVisible());
}

// However it is opened in the program's 1280 x 900 main window (the ledger
// view's Zoom on a deposit, the menu's list, the list of one account
// number), the window opens centred in the area of child windows, inside it;
// an account opened from the list keeps it inside.
TEST_F(SbTranForm, OpensCentredInTheMainWindowsAreaHoweverItIsOpened)
{
    enum class Way { LedgerZoom, Menu, PopUp };
    auto main = std::make_unique<frmAppMain>();
    main->resize(1280, 900);
    main->show();
    QApplication::processEvents();
    answers.clear();  // the first run's question on stretching windows
    for (Way way : {Way::LedgerZoom, Way::Menu, Way::PopUp}) {
        SCOPED_TRACE(static_cast<int>(way));
        if (way == Way::LedgerZoom) {
            // Zeba's SB-101: the deposit of 1,000 on 01/05/2020.
            ASSERT_TRUE(shell::openForm("frmVSBLedger", {}));
            auto* view = main->findChild<ui::BrowseWindow*>();
            ASSERT_TRUE(view);
            masters::testing::current(view, 3);
            ASSERT_TRUE(view->Zoom());
            masters::testing::current(view, 4, true);
            ASSERT_TRUE(view->Zoom());
        } else if (way == Way::Menu) {
            ASSERT_TRUE(shell::openForm("frmSBtran", {}));
        } else {
            ASSERT_TRUE(shell::openForm("frmSBtran", {"PopUp", {dao::Variant(std::string("SB-101"))}, 0}));
        }
        QTest::qWait(20);
        auto* f = main->findChild<frmSBtran*>();
        ASSERT_TRUE(f);
        auto* frame = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_TRUE(frame);
        const QRect area = main->mdiArea()->viewport()->rect();
        EXPECT_GT(area.width(), 1000);
        if (way == Way::LedgerZoom) {
            ASSERT_TRUE(f->transactionId() == 4 && f->tranAmountBox()->isVisible()) << "the deposit in view";
        }
        const QPoint centre = frame->geometry().center();
        EXPECT_LE(std::abs(centre.x() - area.center().x()), 3) << frame->geometry().x() << " of " << area.width();
        EXPECT_LE(std::abs(centre.y() - area.center().y()), 3) << frame->geometry().y() << " of " << area.height();
        EXPECT_TRUE(area.contains(frame->geometry()));
        if (way == Way::Menu) {
            const int listHeight = frame->height();
            sbtZoom(f, 3);
            QTest::qWait(20);
            ASSERT_TRUE(f->tranAmountBox()->isVisible());
            EXPECT_GE(frame->height(), listHeight);
            EXPECT_TRUE(area.contains(frame->geometry()));
        }
        ASSERT_TRUE(main->CloseAllForms());
        QTest::qWait(20);
    }
    main->setQuitConfirmed(true);
    main->close();
}

}  // namespace
}  // namespace kd::schemes::sb::testing
