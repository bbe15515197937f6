// The PPF dishonoured-cheque window: the cheque deposits of the normal
// accounts listed, a tick posted on Ok with the window left open on what is
// stored, the tick taken back, and a refusal that keeps the ticks.
#include "ppf_ui_fixture.h"
#include "../../../../ui/tests/cheque_window_driver.h"

#include <ppf/dishonour_form.h>
#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <ui/entrygrid.h>

#include <ui/grid_popups.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <regex>

namespace kd::schemes::ppf::testing {
namespace {

// SetUp stores the accounts and their deposits first and opens the window last, so the list
// already holds them when a test begins. The tests change the grid through its model or its
// pop-ups, press Ok, and compare the tables before and after. The scripted answers stand in for
// the message boxes, and a count of 0 means that none came up. Cheques are known by the
// transaction number that posting returned, because row numbers move when the list is refilled,
// sorted or filtered.
class PPFDisHonourFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the tables are used.
        if (HasFatalFailure()) return;
        createRatesTables();
        addPPFRate(dmy("01/04/2020"), 7.1);
        addClient(2, "Bina Das");
        addClient(3, "Asha Rao");
        pdhAccount(1, 2, "101");
        pdhAccount(2, 3, "102");
        pdhAccount(3, 3, "103");
        bina = pdhCheque(1, "05/05/2023", "2000", "4711");
        asha = pdhCheque(2, "06/05/2023", "3000", "9000");
        matured = pdhCheque(3, "07/05/2023", "500", "5555");
        // A deposit in a listed account with none of the cheque fields set: it must stay out of
        // the list although its account is normal.
        PPFTranRecord cash;
        cash.type = 1;
        cash.ppfId = 2;
        cash.date = dmy("08/05/2023");
        cash.amount = *dao::Currency::parse("700");
        PostPPFTran(cash);
        // Account 3 is matured only after its cheque is stored, so there is a real cheque for the
        // list to leave out.
        gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 3", dao::opt::FailOnError);
        form = new frmPPfChequeDisHonour;
        form->show();
    }
    // Passed on 10/04/2023 with its opening 1000 in the year's row.
    static void pdhAccount(int id, int client, const std::string& acntNo)
    {
        addAccount(id, client, "10/04/2023", acntNo, "10/04/2023");
        // The year row must cover the dates of the cheques posted later (05/05/2023 to
        // 08/05/2023). Its 1000 and count of 1 are what remains once a cheque in the account is
        // dishonoured.
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt) "
                       "VALUES (?, ?, ?, 0, 1000, 1)",
                       dao::opt::FailOnError, {id, dmy("01/04/2023"), dmy("31/03/2024")});
    }
    static std::int32_t pdhCheque(int id, const std::string& date, const std::string& amount, const std::string& chkNo)
    {
        PPFTranRecord r;
        r.type = 1;
        r.ppfId = id;
        r.date = dmy(date);
        r.amount = *dao::Currency::parse(amount);
        r.depoBy = 3;
        r.chkBank = "State Bank";
        r.chkNo = chkNo;
        r.chkDate = dmy(date);
        r.bankSno = 4;
        return PostPPFTran(r);
    }
    int rowOf(std::int32_t tranId) const { return ui::testing::chequeRowOf(form, tranId); }
    std::vector<std::int32_t> listedTrans() const { return ui::testing::chequesListed(form); }
    void rightChoose(std::int32_t tranId, int column, const char* item)
    {
        ui::testing::chequeRightChoose(form, tranId, column, item);
    }
    void typeFilter(std::int32_t tranId, int column, const char* text)
    {
        // No item is named, so the pop-up is opened without a choice being made; the text then
        // goes into its filter box and Return applies it.
        rightChoose(tranId, column, nullptr);
        QTest::keyClicks(form->popups()->filterInput(), text);
        QTest::keyClick(form->popups()->filterInput(), Qt::Key_Return);
    }
    // Grid column positions for the right-click helpers; values are read from the model by field
    // name instead.
    enum { cName = 2, cCheque = 4, cAmount = 5, cDepoDate = 6 };
    // The ledger without the numbers of the year-end rows a close re-makes.
    static std::vector<std::string> ledger()
    {
        // Cuts the number out of a transaction row up to the next semicolon, so "Tran_Idno=12;"
        // and "Tran_Idno=15;" both vanish and re-made rows compare equal.
        static const std::regex number("Tran_Idno=[^;]*;");
        std::vector<std::string> out;
        for (const std::string& r : files()) out.push_back(r.rfind("PPF_Tran", 0) == 0 ? std::regex_replace(r, number, "") : r);
        // Sorted after the cut, so that a re-made row with a new number does not change the order
        // of the list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Recalculates the account from the start of the year and expects nothing to move: what Ok
    // posted must equal what a full recalculation gives.
    static void expectRecalculated(int id)
    {
        const std::vector<std::string> stored = ledger();
        ReCalcPPFAcnt(id, dmy("01/04/2023"));
        EXPECT_EQ(ledger(), stored);
    }
    static bool flagged(std::int32_t tranId)
    {
        return kd::test::scalarOf(gdbPos, "SELECT IsDisHonoured FROM PPF_Tran WHERE Tran_Idno = ?", {tranId}).toBool();
    }
    // Turns null if the window is deleted, which is how the tests see whether Ok left it alive.
    QPointer<frmPPfChequeDisHonour> form;
    std::int32_t bina = 0, asha = 0, matured = 0;
};

TEST_F(PPFDisHonourFormTest, ListsTheChequeDepositsOfNormalAccountsByNameAndByAccountNumber)
{
    EXPECT_EQ(form->objectName(), "frmPPfChequeDisHonour");
    EXPECT_EQ(form->windowTitle(), "Entry Of PPF DisHonoured Cheques");
    // Asha before Bina; the matured account's cheque and the cash deposits are left out.
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{asha, bina}));
    ui::EntryGridModel* m = form->grid()->entryModel();
    EXPECT_EQ(m->value(0, "Acnt_No").toString(), "102");
    EXPECT_EQ(m->value(0, "Chk_No").toString(), "9000");
    EXPECT_EQ(m->value(0, "Tran_Amt").toCurrency(), *dao::Currency::parse("3000"));
    auto* acnt = child<QLineEdit>(form, "txtFilterAcntNo");
    // The number typed is read as a number.
    for (const char* typed : {" 101 ", "0101"}) {
        SCOPED_TRACE(typed);
        acnt->setText(typed);
        // setText does not emit editingFinished, so the signal that refilters the list is sent by
        // hand.
        emit acnt->editingFinished();
        EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina}));
    }
    // The number is emptied before the name is tried, since 101 is not an account of Asha Rao. Her
    // matured account 103 stays out under the name filter too.
    acnt->setText("");
    emit acnt->editingFinished();
    choose(form, "qdbSubscriber", "Asha Rao");
    emit child<widgets::QDBCombo>(form, "qdbSubscriber")->editingFinished();
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{asha}));
}

TEST_F(PPFDisHonourFormTest, OkPostsTheTickStaysOpenOnTheStoredRowsAndTheUntickRestoresTheSameRow)
{
    const std::vector<std::string> before = ledger();
    const dao::Currency totBefore = acc(1, "Tot_Amt").toCurrency();
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->setValue(rowOf(bina), "IsDisHonoured", true);
    m->setValue(rowOf(bina), "DisHonouredDate", dmy("20/05/2023"));
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(flagged(bina));
    EXPECT_FALSE(flagged(asha));
    // The 2000 cheque no longer counts in the year: the amount is the 1000 the account started
    // with, and the count is 1.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Depo_Amt FROM PPF_FinYr WHERE PPF_Idno = 1").toCurrency(),
              *dao::Currency::parse("1000"));
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Depo_Cnt FROM PPF_FinYr WHERE PPF_Idno = 1").toLong(), 1);
    EXPECT_NE(acc(1, "Tot_Amt").toCurrency(), totBefore);
    expectRecalculated(1);
    // The refilled list shows the stored mark and date, changed no more.
    const int r = rowOf(bina);
    ASSERT_GE(r, 0);
    EXPECT_TRUE(m->value(r, "IsDisHonoured").toBool());
    EXPECT_EQ(m->value(r, "DisHonouredDate").toDate().dateOnly().toDmy(), "20/05/2023");
    EXPECT_FALSE(m->isRowChanged(r));

    // Only the tick is taken back here. The date is left in the row, and Ok itself has to clear
    // it, as the last check of the test shows.
    m->setValue(r, "IsDisHonoured", false);
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(flagged(bina));  // the same number, back
    // The ledger comparison ignores transaction numbers, so the line above, which looks the cheque
    // up by its old number, is what shows that the row was kept and not re-made.
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(m->value(rowOf(bina), "DisHonouredDate").isNull());
}

TEST_F(PPFDisHonourFormTest, AnAccountMaturedSinceTheListIsRefusedAndTheTicksStay)
{
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->setValue(rowOf(asha), "IsDisHonoured", true);
    m->setValue(rowOf(bina), "IsDisHonoured", true);
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 1", dao::opt::FailOnError);  // at another desk
    // Taken after the status change, so that any difference found later comes from Ok.
    const std::vector<std::string> before = files();
    // The reply has to be queued before the click, because the refusal comes up while Ok is being
    // handled.
    answers.ok();
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is Matured");
    // Asha's account is still normal and her row stands first, yet nothing of it is stored: one
    // refused row holds back the whole Ok.
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(m->value(rowOf(asha), "IsDisHonoured").toBool());
}

// The pop-ups sort and filter over the PPF tables; the names through the
// agency file's clients; in a group only the agency's own accounts.
TEST_F(PPFDisHonourFormTest, ThePopupsFilterAndSortThePPFChequesAndAGroupSeesItsOwn)
{
    const std::vector<std::int32_t> both{asha, bina};
    rightChoose(bina, cCheque, "lblFiltBySel");
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina}));
    rightChoose(bina, cName, "lblRemFilter");
    EXPECT_EQ(listedTrans(), both);
    // The row clicked only opens the pop-up; the typed text decides, so a click on Asha's row can
    // filter for Bina.
    typeFilter(asha, cName, "Bina Das");
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina}));
    EXPECT_EQ(form->windowTitle(), "Entry of PPF DisHonoured Cheques-Filter By Subscriber Name");
    rightChoose(bina, cName, "lblRemFilter");
    rightChoose(asha, cAmount, "lblFiltExcSel");
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina}));
    // With the amount condition still in force the list would be empty, because the cheque of
    // 06/05/2023 is the excluded 3000 one. Asha's row appearing shows that the new condition took
    // its place.
    typeFilter(bina, cDepoDate, "06/05/2023");  // replaces the last condition
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{asha}));
    rightChoose(asha, cName, "lblRemFilter");
    rightChoose(asha, cDepoDate, "lblAscen");
    // Deposit dates 05/05 and 06/05 put Bina first, the reverse of the order by name seen at the
    // start.
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina, asha}));
    EXPECT_EQ(form->windowTitle(), "Entry of PPF DisHonoured Cheques-Ascending Order By Depo. Date");
    EXPECT_EQ(answers.count(), 0u);

    // Account 2 moves to another agency, so in group mode its cheque must drop out of the list.
    gdbPos.execute("UPDATE PPF_Main SET Agnt_Sno = 2 WHERE PPF_Idno = 2", dao::opt::FailOnError);
    gbGroupMode = true;
    form->FillChequeGrid();
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{bina}));
    // A filter must not reach past the group: the name exists, but its account belongs to the
    // other agency.
    typeFilter(bina, cName, "Asha Rao");
    EXPECT_EQ(listedTrans(), (std::vector<std::int32_t>{}));
    // A global that outlives the window, so it is put back for the tests that run after this one.
    gbGroupMode = false;
}

TEST_F(PPFDisHonourFormTest, TheMenuNameOpensTheWindow)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPPfChequeDisHonour"));
    // The window from SetUp goes first; otherwise the search below could find it instead of the
    // one the menu name opened.
    delete form.data();
    EXPECT_TRUE(shell::openForm("frmPPfChequeDisHonour"));
    frmPPfChequeDisHonour* shown = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<frmPPfChequeDisHonour*>(w)) shown = f;
    ASSERT_NE(shown, nullptr);
    delete shown;
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
