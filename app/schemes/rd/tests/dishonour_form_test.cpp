// The dishonoured-cheque window: the user's tick posted on Ok, a refusal
// told after its rollback with the window kept, and the account filter.
#include "form_keys.h"
#include "dishonour_fixture.h"
#include "../../../ui/tests/cheque_window_driver.h"

#include <rd/deposit.h>
#include <rd/dishonour.h>
#include <rd/dishonour_form.h>

#include <ui/entrygrid.h>
#include <ui/grid_popups.h>
#include <ui/gridmask.h>
#include <ui/libmisc.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>
#include <testsupport/waits.h>

#include <dao/clock.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;
using masters::testing::child;
using masters::testing::click;

// Each test starts with the window open on two cheques, Asha's 4711 for 100 and Bina's 9000 for
// 50. Tests change cells through the grid's model or through real clicks and keys, press Ok, then
// compare the window, the queued message answers and the stored rows. A refused Ok must leave the
// window up with its ticks, and a successful one destroys it.
class DhFormTest : public RdTwoHoldersTest {
protected:
    void SetUp() override
    {
        RdTwoHoldersTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before more rows are added on top of a broken fixture.
        if (HasFatalFailure()) return;
        addHolderAccounts(100, 50, ymd(2023, 12, 10));
        // Both cheques are posted before the window is made, because it lists what is stored when
        // it opens. A test that changes the tables afterwards calls FillChequeGrid() to see the
        // change.
        asha = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
        bina = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 9), 50, "9000");
        form = new frmRDChequeDisHonour;
        form->show();
        form->activateWindow();
        // Focus and typed keys reach the controls only in an active window, so no test body runs
        // until this one is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        // The pointer is already null when Ok has closed the window. Otherwise the window goes
        // first, while the base fixture it works on still stands.
        if (form) delete form.data();
        RdTest::TearDown();
    }
    // Looked up afresh at each use, because an order or a filter moves a transaction to another
    // row.
    int rowOf(std::int32_t tranId) const { return rowOfTran(form->grid()->entryModel(), tranId); }
    std::vector<std::int32_t> listed() const { return ui::testing::chequesListed(form); }
    // n more cheques of Asha's (transactions 5000 on), spread over the first
    // `days` days of December 2023, all before her January one.
    void addAshasDecemberCheques(int n, int days)
    {
        // Transaction 5000 + i falls on day 1 + i % days: with 20 days, i = 23 gives 5023 on the
        // 4th. The rows go straight into RD_Tran and not through RDDeposit, so this statement
        // leaves account 10's row in RD_Main as it was. `days` must stay within December's 31.
        for (int i = 0; i < n; ++i)
            gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                           "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Chk_No, Form_Grp, IsDisHonoured) "
                           "VALUES (10, ?, ?, 100, 0, 1, 0, 0, 0, 3, 'F', 0, 0)",
                           dao::opt::None, {5000 + i, ymd(2023, 12, 1 + i % days)});
    }
    // Right-clicks the cell of that transaction and picks the menu item by object name. Tests pass
    // a null item to leave the pop-up open, then read its menu or type in its filter box. The
    // transaction must be in the current list.
    void rightChoose(std::int32_t tranId, int column, const char* item)
    {
        ui::testing::chequeRightChoose(form, tranId, column, item);
    }
    static QAction* menuItem(QMenu* menu, const char* name)
    {
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
        // A wrong name fails the test with that name in the message, where a null action would
        // crash at trigger().
        throw std::runtime_error(std::string("no item ") + name);
    }
    // The grid's columns.
    enum { cName = 2, cCheque = 4, cAmount = 5, cDepoDate = 6, cFlag = 7, cDhDate = 8 };
    // A QPointer turns null when the window is destroyed, which is how the tests tell a closed
    // window from one kept open.
    QPointer<frmRDChequeDisHonour> form;
    std::int32_t asha = 0, bina = 0;
};

TEST_F(DhFormTest, ATickedChequeIsPostedOnOkAndTheWindowCloses)
{
    ui::EntryGridModel* m = form->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(0, "Indv_NmPst").toString(), "Asha Rao");  // by name
    const int r = rowOf(bina);
    m->setValue(r, "IsDisHonoured", true);
    m->setValue(r, "DisHonouredDate", ymd(2024, 1, 18));
    click(form, "cmdOk");
    // Lets the closing run to its end, so that the null check below sees the window gone.
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toBool());
    EXPECT_EQ(scalarOf(gdbPos, "SELECT DisHonouredDate FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toDate().dateOnly().toDmy(),
              "18/01/2024");
    // Bina's opening instalment and her cheque of 50 made two instalments; the dishonour takes the
    // cheque's one back.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 11").toLong(), 1);
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {asha}).toBool());
    expectConsistent(10);
    expectConsistent(11);
}

TEST_F(DhFormTest, EveryCellOfAListedChequeHoldsWhatIsStored)
{
    // Marked in the table behind the window's back, then listed again: a cheque already marked
    // stays in the list and shows its date.
    gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1, DisHonouredDate = ? WHERE Tran_Idno = ?", dao::opt::None,
                   {ymd(2024, 1, 20), bina});
    ASSERT_TRUE(form->FillChequeGrid());
    ui::EntryGridModel* m = form->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 2);
    struct Shown {
        int rdId;
        std::int32_t tranId;
        const char *name, *acnt, *cheque;
        std::int64_t amount;
        const char* on;
        bool marked;
        const char* markedOn;  // "": none
    };
    const Shown want[] = {{10, asha, "Asha Rao", "555", "4711", 100, "08/01/2024", false, ""},
                          {11, bina, "Bina Das", "777", "9000", 50, "09/01/2024", true, "20/01/2024"}};
    // The expected rows stand in the list's opening order, by name, so the index serves for both
    // the grid and the array.
    for (int r = 0; r < 2; ++r) {
        const Shown& w = want[r];
        SCOPED_TRACE(w.name);
        EXPECT_EQ(m->value(r, "RD_Idno").toLong(), w.rdId);
        EXPECT_EQ(m->value(r, "Tran_Idno").toLong(), w.tranId);
        EXPECT_EQ(m->value(r, "Indv_NmPst").toString(), w.name);
        EXPECT_EQ(m->value(r, "Acnt_No").toString(), w.acnt);
        EXPECT_EQ(m->value(r, "Chk_No").toString(), w.cheque);
        EXPECT_EQ(m->value(r, "Tran_Amt").toCurrency(), rs(w.amount));
        EXPECT_EQ(m->value(r, "Tran_Date").toDate().toDmy(), w.on);
        EXPECT_EQ(m->value(r, "IsDisHonoured").toBool(), w.marked);
        const dao::Variant on = m->value(r, "DisHonouredDate");
        // An empty string in the table of expected rows means the cell must be null, not merely
        // show no text.
        if (*w.markedOn)
            EXPECT_EQ(on.toDate().toDmy(), w.markedOn);
        else
            EXPECT_TRUE(on.isNull());
        // Filling the grid must not count as an edit by the user.
        EXPECT_FALSE(m->isRowChanged(r));
    }
}

TEST_F(DhFormTest, AnAccountClosedSinceTheListIsRefusedAfterTheRollbackAndTheTicksStay)
{
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->setValue(rowOf(bina), "IsDisHonoured", true);
    // Asha's cheque could be posted by itself. It is ticked as well to show that one refused
    // account holds back the whole Ok, not just its own row.
    m->setValue(rowOf(asha), "IsDisHonoured", true);
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 11");  // closed at another desk
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    // The reply is queued before the click, since the message box is answered while the click is
    // still being handled.
    answers.ok();
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is Matured");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    // The snapshot was taken after the account was closed, so it differs only if the refused Ok
    // left something behind, such as Asha's mark.
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    EXPECT_TRUE(m->value(rowOf(asha), "IsDisHonoured").toBool());
    expectConsistent(10);
}

TEST_F(DhFormTest, ADishonourDateBeforeTheDepositIsToldAndNothingIsWrittenUntilMended)
{
    // A fixed today keeps the result independent of the day the test is run.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2024, 3, 1, 10, 0, 0));
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->setValue(rowOf(bina), "IsDisHonoured", true);
    m->setValue(rowOf(bina), "DisHonouredDate", ymd(2024, 1, 8));  // paid in on the 9th
    const auto trans = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    const auto accounts = tableRows(gdbPos, "RD_Main", "RD_IdNo");
    answers.ok();
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(answers.count(), 1u);
    // The message names the cheque, the account and both dates, so the user can find the row to
    // mend among many.
    EXPECT_EQ(answers.last().text, "Cheque 9000 of a/c 777: the dishonour date 08/01/2024 is before its deposit date 09/01/2024.");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), trans);
    EXPECT_EQ(tableRows(gdbPos, "RD_Main", "RD_IdNo"), accounts);
    EXPECT_TRUE(m->value(rowOf(bina), "IsDisHonoured").toBool());

    // The limit itself is allowed: a cheque paid in on the 9th may be dishonoured on the 9th,
    // while the 8th was refused. The count of answers stays at one because this Ok has nothing to
    // tell.
    m->setValue(rowOf(bina), "DisHonouredDate", ymd(2024, 1, 9));
    click(form, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT DisHonouredDate FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toDate().dateOnly().toDmy(),
              "09/01/2024");
    expectConsistent(11);
}

TEST_F(DhFormTest, AFileLockedAtAnotherDeskIsToldAfterTheRollbackAndTheWindowKeepsTheTicks)
{
    // The other desk holds the file in two ways, and either must end in the same message with
    // nothing stored. The answers are cleared in each round so that the count of one holds for
    // both.
    for (const OtherDesk::Hold hold : {OtherDesk::Reading, OtherDesk::Writing}) {
        SCOPED_TRACE(hold == OtherDesk::Reading ? "reading" : "writing");
        answers.clear();
        ui::EntryGridModel* m = form->grid()->entryModel();
        m->setValue(rowOf(bina), "IsDisHonoured", true);
        m->setValue(rowOf(bina), "DisHonouredDate", ymd(2024, 1, 18));
        const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
        const auto accounts = tableRows(gdbPos, "RD_Main", "RD_IdNo");
        {
            // The hold lasts for this block only. It is released before the tables are compared
            // and before the second round opens its own.
            OtherDesk other(gsDataFolder + "/POS01.QDW", hold);
            answers.ok();
            click(form, "cmdOk");
            QApplication::processEvents();
        }
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text,
                  std::string("The dishonoured cheques could not be saved; nothing was stored.\n") + kLockedText);
        // A failed save is told as critical, unlike the refusals of a closed account or a wrong
        // date, which use the exclamation style.
        EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        // A transaction left open would take in whatever is written next on this connection, so
        // the rollback must be over by the time the user is back at the window.
        EXPECT_FALSE(gdbPos.workspace().inTransaction());
        EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
        EXPECT_EQ(tableRows(gdbPos, "RD_Main", "RD_IdNo"), accounts);
        EXPECT_TRUE(form->grid()->entryModel()->value(rowOf(bina), "IsDisHonoured").toBool());
    }
    // The desk gone, the same Ok posts the tick.
    click(form, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toBool());
    expectConsistent(11);
}

TEST_F(DhFormTest, AnAmountTheColumnCannotHoldIsRefusedAndTheListStays)
{
    // One value past either end of the currency range, a 64-bit count of ten-thousandths:
    // 9223372036854775807 / 10000 gives the upper limit in the message.
    for (const char* typed : {"1e300", "-1e20"}) {
        SCOPED_TRACE(typed);
        answers.clear();
        answers.ok();
        rightChoose(asha, cAmount, nullptr);
        QTest::keyClicks(form->popups()->filterInput(), typed);
        QTest::keyClick(form->popups()->filterInput(), Qt::Key_Return);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Out of range: enter an amount from -922,337,203,685,477.5808 to "
                                       "922,337,203,685,477.5807 for Chq. Amt.");
        // The refused filter is not applied at all: both cheques are still listed, in their order.
        EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha, bina}));
    }
}

TEST_F(DhFormTest, TheAccountFilterListsThatAccountOnly)
{
    QLineEdit* acnt = child<QLineEdit>(form, "txtFilterAcntNo");
    acnt->setFocus();
    // The blanks round the number are typed on purpose: account 777 must be found without them.
    QTest::keyClicks(acnt, " 777 ");
    QTest::keyClick(acnt, Qt::Key_Return);
    ui::EntryGridModel* m = form->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "Tran_Idno").toLongLong(), bina);
}

TEST_F(DhFormTest, TheHeadingPopupOrdersByTheStoredAmountNotItsTextAndTicksNothing)
{
    // As text "100.00" comes before "50.00"; as amounts 50 comes first.
    QHeaderView* head = form->grid()->horizontalHeader();
    // The click lands 5 pixels inside the heading, halfway down, with the section's position taken
    // as scrolled. The amount comes last, so the order chosen next applies to it and not to the
    // tick column.
    for (const int column : {int(cFlag), int(cAmount)})
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(column) + 5, head->height() / 2));
    QMenu* menu = form->popups()->headClickMenu();
    ASSERT_TRUE(menu->isVisible());
    menuItem(menu, "lblAscending")->trigger();
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina, asha}));
    EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Ascending Order By Chq. Amt.     ");
    // The tick column's heading opened its pop-up only: no row was ticked.
    for (int r = 0; r < 2; ++r) EXPECT_FALSE(form->grid()->entryModel()->value(r, "IsDisHonoured").toBool());

    // Names descending give the same list as amounts ascending, Bina before Asha, so the caption
    // is what shows that this second choice took effect.
    rightChoose(asha, cName, "lblDescen");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina, asha}));
    EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Descending Order By Subscriber Name");
    // The hidden columns are never offered.
    EXPECT_FALSE(form->popups()->openRightClick(1, QPoint(5, 5)));
}

// A day that does not exist typed in a dishonour date: a heading's order is
// told once to mend it and changes nothing, neither the list nor its title,
// and Ok posts nothing; mended, the same choice orders the list and keeps
// the mark, nothing posted.
TEST_F(DhFormTest, ABadDateInACellIsToldOnceAndHoldsTheOrderAndOkUntilMended)
{
    ui::EntryGrid* g = form->grid();
    ui::EntryGridModel* m = g->entryModel();
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    const std::string opened = form->windowTitle().toStdString();
    ASSERT_EQ(opened, "Entry of RD DisHonoured Cheques-Ascending Order By Subscriber Name");
    // Leaves the typed text in an open editor, uncommitted, as a user would before clicking
    // elsewhere. Moving to the cell may open the editor by itself, so edit() is called only if it
    // has not. The timer wait lets the delayed focus step pass before the keys arrive, and
    // selectAll() makes them replace the old text. An ASSERT in here leaves the lambda, not the
    // test.
    auto typeDate = [&](const char* text) {
        g->setFocus();
        const QModelIndex cell = g->model()->index(rowOf(bina), cDhDate);
        g->setCurrentIndex(cell);
        if (!g->openEditor()) static_cast<QAbstractItemView*>(g)->edit(cell);  // F2 on the cell already current
        ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    // Clicking a heading takes the user out of the open editor, so the unfinished date has to be
    // dealt with before the list can be ordered again.
    auto chooseChequeDescending = [&] {
        QHeaderView* head = g->horizontalHeader();
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(cCheque) + 5, head->height() / 2));
        QMenu* menu = form->popups()->headClickMenu();
        ASSERT_TRUE(menu->isVisible());
        menuItem(menu, "lblDescending")->trigger();
        QApplication::processEvents();
    };
    // Typed without slashes, this is 31/02/2026, a day that does not exist.
    typeDate("31022026");
    // Two replies are queued though one message is expected: a second message would then be
    // answered and show up in the count.
    answers.ok();
    answers.ok();
    chooseChequeDescending();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date in DisHon. Date (dd/MM/yyyy).");
    EXPECT_EQ(form->windowTitle().toStdString(), opened);
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha, bina}));
    EXPECT_EQ(m->value(0, "Tran_Idno").toLongLong(), asha);
    // Ok posts nothing either (no mark dated today instead): told again, the window stays.
    answers.ok();
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Enter a valid date in DisHon. Date (dd/MM/yyyy).");
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);

    // The same cell is mended to 18/01/2024. The count of answers staying at two shows that the
    // order now goes through with nothing told.
    typeDate("18012024");
    chooseChequeDescending();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(form->windowTitle().toStdString(), "Entry of RD DisHonoured Cheques-Descending Order By Cheque No.");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina, asha}));  // cheque 9000, then 4711
    // Bina's row has moved to the top and its date came along, though the table still holds no
    // mark.
    EXPECT_EQ(m->value(0, "DisHonouredDate").toDate().toDmy(), "18/01/2024");
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
}

TEST_F(DhFormTest, AColumnFilterReplacesTheLastOneAndRemovingItKeepsTheOrder)
{
    const std::int32_t ashaFeb = chequeDeposit(10, ymd(2024, 2, 10), ymd(2024, 2, 8), 100, "4712");
    // The February cheque was posted after the window opened, so the list is read again.
    form->FillChequeGrid();
    rightChoose(asha, cDepoDate, "lblDescen");
    // Latest first: 08/02, 09/01, 08/01.
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{ashaFeb, bina, asha}));

    rightChoose(asha, cCheque, nullptr);
    EXPECT_EQ(form->popups()->rightClickMenu()->actions().first()->text().toStdString(), "Cheque No.");
    menuItem(form->popups()->rightClickMenu(), "lblFiltBySel")->trigger();
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Descending Order By Depo. Date")
        << "only a typed filter names itself in the caption";
    // Both of Asha's cheques come back. Had the filter on cheque 4711 stayed, her February one
    // would still be hidden.
    rightChoose(asha, cName, "lblFiltBySel");  // by name now, not name and cheque
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{ashaFeb, asha}));
    // Leaves out the amount 100, which both of Asha's cheques have. With the name filter still on,
    // nothing would be left; Bina's 50 shows that it was replaced.
    rightChoose(asha, cAmount, "lblFiltExcSel");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina}));

    // Filter For: a typed date, bound as a date.
    rightChoose(bina, cDepoDate, nullptr);
    QLineEdit* input = form->popups()->filterInput();
    // Read day first this is 8 February, the date of Asha's second cheque; read month first it
    // would match nothing.
    QTest::keyClicks(input, "08/02/2024");
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{ashaFeb}));
    EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Filter By Depo. Date");

    // Removing the filter brings back the three cheques in the date order chosen at the start, not
    // in the opening order by name.
    rightChoose(ashaFeb, cName, "lblRemFilter");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{ashaFeb, bina, asha}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(DhFormTest, AnEmptyDishonourDateAsksForADateAndExcludingItKeepsTheMarkedRows)
{
    // Bina's cheque is marked through the posting function itself, so one row has a date and the
    // other an empty one.
    RDPostDisHonour({{bina, true, ymd(2024, 1, 20)}});
    form->FillChequeGrid();
    answers.ok();
    // The chosen cell is empty, so there is no date to filter by: the user is asked for one and
    // the list stays whole.
    rightChoose(asha, cDhDate, "lblFiltBySel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the Date In dd/MM/yyyy Format");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha, bina}));
    // A typed text that is not a date: the same message, the caption says what was asked.
    answers.ok();
    rightChoose(asha, cDhDate, nullptr);
    QTest::keyClicks(form->popups()->filterInput(), "31/02/2024");
    QTest::keyClick(form->popups()->filterInput(), Qt::Key_Return);
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Enter the Date In dd/MM/yyyy Format");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha, bina}));
    // The caption changes even though the filter was refused, so it cannot be taken as proof that
    // the list is filtered.
    EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Filter By DisHon. Date (dd/MM/yyyy)");

    // Excluding works on the empty cell where filtering by it did not: it keeps the rows that have
    // a date.
    rightChoose(asha, cDhDate, "lblFiltExcSel");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina}));
    // Excluding a ticked cell leaves the unticked rows.
    rightChoose(bina, cFlag, "lblFiltExcSel");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha}));
    // The tick column takes a typed filter too, and the word True finds the ticked row.
    rightChoose(asha, cFlag, nullptr);
    QTest::keyClicks(form->popups()->filterInput(), "True");
    QTest::keyClick(form->popups()->filterInput(), Qt::Key_Return);
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{bina}));
}

// The names live in the agency file: a name typed in the filter keeps the
// cheques of the clients who have it, and a name nobody has lists nothing.
TEST_F(DhFormTest, ANameTypedInTheFilterKeepsThatClientsChequesAndAnUnknownNameNone)
{
    const struct {
        const char* typed;
        std::vector<std::int32_t> listed;
    } cases[] = {{"Bina Das", {bina}}, {"Asha Rao", {asha}}, {"Nobody", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rightChoose(asha, cName, nullptr);
        QLineEdit* input = form->popups()->filterInput();
        QTest::keyClicks(input, c.typed);
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(form->windowTitle(), "Entry of RD DisHonoured Cheques-Filter By Subscriber Name");
        // With nothing listed there is no row to right-click for removing the filter, so the
        // unknown name has to be the last case.
        if (c.listed.empty()) break;
        rightChoose(c.listed.front(), cName, "lblRemFilter");
        EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha, bina}));
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(DhFormTest, InAnAgencyGroupNoColumnFilterShowsAnotherAgencysCheques)
{
    // Bina's account moves to another agency. The list is then read again in group mode and must
    // show Asha's cheque alone.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");
    gbGroupMode = true;
    form->FillChequeGrid();
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{asha}));
    // Excluding the one cheque in view must give an empty list. If the filter took the place of
    // the agency limit, Bina's cheque would appear here.
    rightChoose(asha, cCheque, "lblFiltExcSel");
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{}));
    // Called directly, because an empty list has no row to right-click.
    form->popups()->onRemove();
    rightChoose(asha, cName, nullptr);
    QTest::keyClicks(form->popups()->filterInput(), "Bina Das");
    QTest::keyClick(form->popups()->filterInput(), Qt::Key_Return);
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{}));
    // The flag is global and has to be put back for the tests that follow. The checks above are
    // EXPECTs, so a failed one still reaches this line.
    gbGroupMode = false;
}

TEST_F(DhFormTest, TicksOutliveASortAndOkPostsTheOnesAFilterHides)
{
    // No date is typed in this test, so the stored dishonour date must come from this clock.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 1, 31, 10, 0, 0));
    ui::EntryGrid* g = form->grid();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rowOf(bina), cFlag));
    // The space bar ticks the current cell, so this goes the user's way and not through
    // setValue().
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_TRUE(g->entryModel()->value(rowOf(bina), "IsDisHonoured").toBool());
    rightChoose(asha, cAmount, "lblAscen");
    EXPECT_TRUE(g->entryModel()->value(rowOf(bina), "IsDisHonoured").toBool());
    // Bina's ticked row is now out of sight, yet the Ok below must still post it.
    rightChoose(asha, cCheque, "lblFiltBySel");
    ASSERT_EQ(listed(), (std::vector<std::int32_t>{asha}));
    click(form, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toBool());
    EXPECT_EQ(scalarOf(gdbPos, "SELECT DisHonouredDate FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toDate().toDmy(),
              "31/01/2027");  // today
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {asha}).toBool());
    expectConsistent(10);
    expectConsistent(11);
}

// A long list is read as it scrolls into view: its order is that of the
// whole list, and a tick past the first page is posted on Ok.
TEST_F(DhFormTest, ALongListIsReadAsItScrollsAndATickPastItsFirstPageIsPosted)
{
    // Listed by name, then date, then transaction.
    addAshasDecemberCheques(150, 20);
    // Builds the expected order by hand: the first day gives 5000, 5020 ... 5140, the next 5001,
    // 5021 ... 5141. Asha's January cheque follows her December ones, and Bina's comes last by
    // name.
    std::vector<std::int32_t> want;
    for (int day = 0; day < 20; ++day)
        for (int i = day; i < 150; i += 20) want.push_back(5000 + i);
    want.push_back(asha);
    want.push_back(bina);
    form->FillChequeGrid();
    ui::EntryGrid* g = form->grid();
    ui::EntryGridModel* m = g->entryModel();
    QApplication::processEvents();
    // The row count is that of the whole list, 150 + 2, even while the last rows are still unread.
    ASSERT_EQ(m->rowCount(), 152);
    EXPECT_FALSE(m->isRowRead(151)) << "the last rows are read only when they come into view";
    g->scrollToBottom();
    QApplication::processEvents();
    EXPECT_TRUE(m->isRowRead(151));
    EXPECT_EQ(m->value(151, "Indv_NmPst").toString(), "Bina Das");
    EXPECT_EQ(m->value(150, "Tran_Idno").toLongLong(), asha);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(151, cFlag));
    QTest::keyClick(g, Qt::Key_Space);
    m->setValue(151, "DisHonouredDate", ymd(2024, 1, 18));
    // Checked with the tick already set: reading the remaining rows must neither change the order
    // nor lose the mark.
    EXPECT_EQ(listed(), want);
    click(form, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toBool());
    // Exactly one mark in the table: none of the other 151 rows was posted along with the ticked
    // one.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE IsDisHonoured <> 0").toLong(), 1);
    expectConsistent(11);
}

// Pages read out of turn (the end first, then the middle) are each the
// stretch of the list they stand for: a page reads on only from the row
// just before it.
TEST_F(DhFormTest, PagesReadOutOfTurnKeepTheListsOrder)
{
    addAshasDecemberCheques(250, 10);
    form->FillChequeGrid();
    ui::EntryGrid* g = form->grid();
    ui::EntryGridModel* m = g->entryModel();
    QApplication::processEvents();
    // With 25 cheques on each of ten days, row r below 250 holds transaction 5000 + r / 25 + 10 *
    // (r % 25). Row 199 gives 7 + 240, so 5247.
    ASSERT_EQ(m->rowCount(), 252);
    ASSERT_FALSE(m->isRowRead(100));
    // Rows 200.. then 100..: 25 cheques a day, the 1st's in rows 0-24, the 2nd's in 25-49, ...
    EXPECT_EQ(m->value(251, "Tran_Idno").toLongLong(), bina);
    EXPECT_EQ(m->value(250, "Tran_Idno").toLongLong(), asha);
    EXPECT_EQ(m->value(249, "Tran_Idno").toLongLong(), 5249);  // the 10th's last
    EXPECT_EQ(m->value(200, "Tran_Idno").toLongLong(), 5008);  // the 9th's first
    // Reading the end did not read what lies between: the middle rows wait until one of them is
    // asked for.
    EXPECT_FALSE(m->isRowRead(150));
    EXPECT_EQ(m->value(100, "Tran_Idno").toLongLong(), 5004);  // the 5th's first
    EXPECT_EQ(m->value(199, "Tran_Idno").toLongLong(), 5247);  // the 8th's last
    EXPECT_EQ(m->value(99, "Tran_Idno").toLongLong(), 5243);   // the 4th's last
    EXPECT_EQ(m->value(0, "Tran_Idno").toLongLong(), 5000);
}

// Ordered by a heading, pages read out of turn (the end first, then the
// middle, where one date's cheques run across the page boundary) are each
// the stretch of the ordered list they stand for.
TEST_F(DhFormTest, AHeadingsOrderReadsPagesOutOfTurnAsTheOrderedList)
{
    addAshasDecemberCheques(250, 10);  // 5000 + i on the (1 + i % 10)th, 100 each
    // Cheques of one date follow their transaction numbers in both directions of the order. By
    // date descending, rows 99 to 101 are 5226, 5236 and 5246, all of the 7th, and row 102 starts
    // the 6th with 5005. A page that went on by date alone would repeat or skip some of these.
    const struct {
        int column;
        Qt::SortOrder order;
        const char* title;
        std::vector<std::pair<int, std::int32_t>> rows;  // read in this turn: row, its transaction
    } cases[] = {
        // Bina's 09/01/2024, Asha's 08/01/2024, then the 10th's 5009, 5019 ... down to the 1st's ... 5240.
        {cDepoDate, Qt::DescendingOrder, "Descending Order By Depo. Date",
         {{251, 5240}, {200, 5232}, {100, 5236}, {101, 5246}, {102, 5005}, {99, 5226}, {2, 5009}}},
        // Bina's 50 first, then the 100s by date: the 1st's 5000, 5010 ..., the 10th's ... 5249, Asha's last.
        {cAmount, Qt::AscendingOrder, "Ascending Order By Chq. Amt.     ",
         {{250, 5249}, {200, 5247}, {100, 5243}, {101, 5004}, {199, 5237}, {99, 5233}, {1, 5000}}},
    };
    QHeaderView* head = form->grid()->horizontalHeader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(c.column) + 5, head->height() / 2));
        QMenu* menu = form->popups()->headClickMenu();
        ASSERT_TRUE(menu->isVisible());
        menuItem(menu, c.order == Qt::AscendingOrder ? "lblAscending" : "lblDescending")->trigger();
        EXPECT_EQ(form->windowTitle(), QString("Entry of RD DisHonoured Cheques-") + c.title);
        ui::EntryGridModel* m = form->grid()->entryModel();
        ASSERT_EQ(m->rowCount(), 252);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // The first two rows of each case lie at the end of the list and the third in the
            // middle. Keep that order when adding rows, or this check is made after the middle has
            // been read.
            if (i == 2) {
                EXPECT_FALSE(m->isRowRead(150)) << "the middle page is read only when looked at";
            }
            EXPECT_EQ(m->value(c.rows[i].first, "Tran_Idno").toLongLong(), c.rows[i].second) << "row " << c.rows[i].first;
        }
    }
    const ui::EntryGridModel* m = form->grid()->entryModel();
    // These follow the second case, by amount: Bina's 50 comes first, and Asha's January cheque is
    // the latest of the 100s.
    EXPECT_EQ(m->value(251, "Tran_Idno").toLongLong(), asha);
    EXPECT_EQ(m->value(0, "Tran_Idno").toLongLong(), bina);
}

TEST_F(DhFormTest, EnterMovesOnAndTheControlWithTheFocusIsColoured)
{
    auto* sub = child<widgets::QDBCombo>(form, "QDBSubscriber");
    QLineEdit* acnt = child<QLineEdit>(form, "txtFilterAcntNo");
    sub->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(sub->BackColor(), ui::modLibMisc::kFocusColour);
    // Return must both move the focus to the account box and hand the colour over, so the box just
    // left is checked as well as the new one.
    QTest::keyClick(sub, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), acnt);
    EXPECT_NE(sub->BackColor(), ui::modLibMisc::kFocusColour);
    EXPECT_EQ(acnt->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);
    QTest::keyClick(acnt, Qt::Key_Return);
    // Where the focus goes next is left open; what counts is that Return takes it out of the
    // account box and the colour goes with it.
    EXPECT_NE(QApplication::focusWidget(), acnt);
    EXPECT_NE(acnt->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
