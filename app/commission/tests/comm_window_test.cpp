// The Commission Maintenance window, opened from its menu item on scratch
// files: a row ticked and left is a receipt; the dialogs; Deselect All
// asked first and irregular receipts kept; the work table goes with it.
#include "../../schemes/sb/tests/agency_files.h"
#include "program_printouts.h"

#include <commission/comm_window.h>
#include <commission/services.h>

#include <dao/clock.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <shell/sysadmn.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <testsupport/qtapp.h>
#include <testsupport/waits.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace kd::commission {
namespace {

using dao::Variant;

class CommWindow : public kd::schemes::testing::WithAgency<> {
protected:
    // Signed in as the built-in login of an agency that asks no password:
    // recording receipts needs the administrator's right.
    struct Admin {
        Admin() { kd::glAdmnRight = 255; }
        ~Admin() { kd::glAdmnRight = 0; }
    } admin_;
    void SetUp() override
    {
        WithAgency::SetUp();
        kd::test::ensureApp();
        kd::data::modLic2Cret::CreateTblFAMILY(kd::gdbAgent);
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"RDCommIncRates", "NSCCommIncRates"});
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, "
                       "Agnt_Sno) VALUES (20, 1000, 1, ?, 'R20', 1, 71, 3)",
                       dao::opt::FailOnError, {dmy("01/01/2020")});
        for (int t : {200, 201})
            gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) "
                           "VALUES (20, ?, ?, 1000, 1)",
                           dao::opt::FailOnError, {t, dmy(t == 200 ? "10/06/2020" : "11/06/2020")});
        // An irregular receipt of the period.
        gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, "
                       "Recv_Date, Recv_Amt, IsExtra) VALUES (7, 5, 90000000, 90000000, ?, 0, ?, 25, True)",
                       dao::opt::FailOnError, {dmy("12/06/2020"), dmy("12/06/2020")});
    }

    // Opened as the File menu's item opens it.
    frmCommSmry* openFromMenu()
    {
        registerForms();
        const auto& table = shell::menuTable();
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [](const shell::MenuEntry& e) { return e.name == "mnuCommSmry"; });
        EXPECT_NE(entry, table.end());
        if (entry == table.end()) return nullptr;
        EXPECT_EQ(entry->target, "frmCommSmry");
        EXPECT_EQ(entry->caption, "&Commission Maintenance");
        if (!shell::openForm(entry->target, entry->call)) return nullptr;
        QApplication::processEvents();
        frmCommSmry* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmCommSmry*>(w); f && !shell::formClosed(f) && f != seen_) found = f;
        seen_ = found;
        return found;
    }
    static void prepare(frmCommSmry& w)
    {
        for (const char* box : {"chkRD", "chkNotRecv", "chkCorrectRecv", "chkWrongRecv"})
            w.findChild<QCheckBox*>(box)->setChecked(true);
        w.findChild<widgets::DateBox*>("mhdFrom")->setDate(dmy("01/06/2020"));
        w.findChild<widgets::DateBox*>("mhdUpto")->setDate(dmy("30/06/2020"));
    }
    static void click(frmCommSmry& w, const char* button) { w.findChild<QPushButton*>(button)->click(); }
    // Opened from the menu on June 2020 of every receipt state, its commission
    // worked out; `shown`: on screen and active, as the user clicks it.
    std::unique_ptr<frmCommSmry> openCalculated(bool shown = false)
    {
        std::unique_ptr<frmCommSmry> w(openFromMenu());
        if (!w) return w;
        prepare(*w);
        click(*w, "CmdCommission");
        if (shown) {
            w->show();
            QApplication::setActiveWindow(w.get());
        }
        return w;
    }
    static QString cell(frmCommSmry& w, int row, const char* column)
    {
        ui::EntryGridModel* m = w.grid()->entryModel();
        return m->displayText(row, m->columnOf(column));
    }
    static void tick(frmCommSmry& w, int row, bool on)
    {
        ui::EntryGridModel* m = w.grid()->entryModel();
        ASSERT_TRUE(m->setData(m->index(row, m->columnOf("Comm_Idno")), on ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole));
    }
    // A click on the row's Received box, as the user makes it.
    static void clickTick(frmCommSmry& w, int row)
    {
        ui::EntryGrid* g = w.grid();
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = g->visualRect(g->entryModel()->index(row, g->entryModel()->columnOf("Comm_Idno")));
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        opt.widget = g;
        const QRect box = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
    }
    static std::vector<std::string> receipts()
    {
        return rowsOf("Comm_Recv", "Comm_Idno");
    }
    static long rowsIn(const std::string& table)
    {
        return countOf("SELECT Count(*) AS N FROM " + dao::bracketName(table));
    }
    static long receiptCount() { return countOf("SELECT Count(*) AS N FROM Comm_Recv"); }

    QWidget* seen_ = nullptr;
};

// A window's rows go with it; its table is kept, empty, for the next window.
TEST_F(CommWindow, TheMenuOpensANewWindowEachTimeAndItsRowsGoWithIt)
{
    QPointer<frmCommSmry> a = openFromMenu();
    ASSERT_FALSE(a.isNull());
    QPointer<frmCommSmry> b = openFromMenu();
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a->windowTitle(), "Commission Maintenance");
    EXPECT_NE(a->workTable(), b->workTable());
    const std::string table = a->workTable();
    prepare(*a);
    click(*a, "CmdCommission");
    EXPECT_EQ(rowsIn(table), 3);
    delete b.data();
    delete a.data();
    EXPECT_EQ(rowsIn(table), 0);
    std::unique_ptr<frmCommSmry> c(openFromMenu());
    ASSERT_TRUE(c);
    EXPECT_EQ(rowsIn(c->workTable()), 0);
    prepare(*c);
    click(*c, "CmdCommission");
    EXPECT_EQ(rowsIn(c->workTable()), 3);
}

// The window's rows live beside the scheme file, never in it: another
// workspace on the file finds no such table. Another period worked out
// after a receipt leaves none of the first period's deposits, and a tick
// there is its own deposit's receipt, in the window's table and on file.
TEST_F(CommWindow, ItsRowsStayOutOfTheFileAndAnotherPeriodListsOnlyItsOwn)
{
    // Today comes after every receipt it records.
    const dao::ClockScope today{dmy("31/07/2020")};
    gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (20, 202, ?, 500, 1)",
                   dao::opt::FailOnError, {dmy("05/07/2020")});
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w(openFromMenu());
    ASSERT_TRUE(w);
    const std::string table = w->workTable();
    prepare(*w);
    click(*w, "CmdCommission");
    ASSERT_EQ(w->grid()->entryModel()->rowCount(), 3);
    EXPECT_EQ(rowsIn(table), 3);
    {
        dao::Workspace other = dao::Engine::instance().createWorkspace();
        dao::Database file = other.openDatabase(gdbPos.name());
        EXPECT_FALSE(file.hasTable(table));
        file.close();
    }
    ui::EntryGridModel* m = w->grid()->entryModel();
    w->grid()->setCurrentIndex(m->index(0, m->columnOf("Comm_Idno")));
    tick(*w, 0, true);
    ASSERT_TRUE(w->grid()->commitRow());
    EXPECT_EQ(receiptCount(), 2);

    w->findChild<widgets::DateBox*>("mhdFrom")->setDate(dmy("01/07/2020"));
    w->findChild<widgets::DateBox*>("mhdUpto")->setDate(dmy("31/07/2020"));
    click(*w, "CmdCommission");
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(cell(*w, 0, "Depo_Date"), "05/07/2020");
    EXPECT_EQ(cell(*w, 0, "Comm_DueAmt"), "20.00");
    // The July deposit and the irregular receipt, kept whatever the period.
    EXPECT_EQ(rowsIn(table), 2);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(table) + " WHERE Tran_Idno = 200 OR Tran_Idno = 201"),
              0);
    w->grid()->setCurrentIndex(m->index(0, m->columnOf("Comm_Idno")));
    tick(*w, 0, true);
    ASSERT_TRUE(w->grid()->commitRow());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Tran_Idno = 202 "
                      "AND Recv_Amt = 20 AND Recv_Date = ?",
                      {dmy("05/07/2020")}),
              1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(table) +
                      " WHERE Tran_Idno = 202 AND Recv_Amt = 20 AND NOT Comm_Idno = 0"),
              1);
    EXPECT_EQ(receiptCount(), 3);
    EXPECT_EQ(answers.count(), 0u);
}

// A period whose From is after its Upto is refused with a message, the list
// shown before and the receipts kept; a period of one day lists that day.
TEST_F(CommWindow, APeriodFromAfterItsUptoIsRefusedAndOneDayIsAPeriod)
{
    std::unique_ptr<frmCommSmry> w(openFromMenu());
    ASSERT_TRUE(w);
    const std::string table = w->workTable();
    prepare(*w);
    auto* from = w->findChild<widgets::DateBox*>("mhdFrom");
    auto* upto = w->findChild<widgets::DateBox*>("mhdUpto");
    ui::EntryGridModel* m = w->grid()->entryModel();
    {
        widgets::ScriptedAnswers answers;
        answers.ok();
        from->setDate(dmy("30/06/2020"));
        upto->setDate(dmy("01/06/2020"));
        click(*w, "CmdCommission");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "From date cannot be later than Upto date.");
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_EQ(rowsIn(table), 0);
    }
    widgets::ScriptedAnswers answers;
    from->setDate(dmy("01/06/2020"));
    upto->setDate(dmy("30/06/2020"));
    click(*w, "CmdCommission");
    ASSERT_EQ(m->rowCount(), 3);
    answers.ok();
    from->setDate(dmy("11/06/2020"));
    upto->setDate(dmy("10/06/2020"));
    click(*w, "CmdCommission");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "From date cannot be later than Upto date.");
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(w->list().totals.iIrRegular, rs("25"));
    EXPECT_EQ(receiptCount(), 1);

    from->setDate(dmy("10/06/2020"));
    upto->setDate(dmy("10/06/2020"));
    click(*w, "CmdCommission");
    EXPECT_EQ(answers.count(), 1u);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(cell(*w, 0, "Depo_Date"), "10/06/2020");
    EXPECT_EQ(cell(*w, 0, "Comm_DueAmt"), "40.00");
}

// A period's deposits run long: the list opens with fifteen rows in view,
// the window still within a 1280 x 900 screen below the main window's bars.
TEST_F(CommWindow, OpensWithFifteenRowsOfTheListInView)
{
    QPointer<frmCommSmry> w = openFromMenu();
    ASSERT_FALSE(w.isNull());
    w->show();
    QApplication::processEvents();
    ui::EntryGrid* g = w->grid();
    const int rowHeight = g->verticalHeader()->defaultSectionSize();
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(g->viewport()->height() / rowHeight, 15) << g->viewport()->height() << " / " << rowHeight;
    EXPECT_LE(w->height(), 760);
    EXPECT_LE(w->width(), 1280);
    delete w.data();
}

// A large agency over many years: over a million deposits (964,834 in
// nine years of the generated agency) to 1,62,13,48,400.00. Each shows
// whole on its one line, in the font its grid draws it in.
TEST_F(CommWindow, ALargeAgencysSerialsAndTotalsShowWhole)
{
    QPointer<frmCommSmry> w = openFromMenu();
    ASSERT_FALSE(w.isNull());
    w->show();
    QApplication::processEvents();
    struct Case {
        ui::EntryGrid* grid;
        const char* column;
        const char* figure;
    };
    auto* totals = w->findChild<ui::EntryGrid*>("grdSmry");
    ASSERT_TRUE(totals);
    for (const Case& c : {Case{w->grid(), "SrNo", "1234567"}, Case{totals, "iDeposit", "1,62,13,48,400.00"},
                          Case{totals, "iCommission", "4,05,04,614.50"}, Case{totals, "iNotRecv", "4,05,04,614.50"}}) {
        const int col = c.grid->entryModel()->columnOf(c.column);
        ASSERT_GE(col, 0) << c.column;
        const int room = c.grid->columnWidth(col) - 2 * c.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 2;
        EXPECT_LE(QFontMetrics(c.grid->font()).horizontalAdvance(QString::fromLatin1(c.figure)), room) << c.column;
    }
    EXPECT_LE(w->width(), 1280);
    delete w.data();
}

TEST_F(CommWindow, ATickedRowLeftIsAReceiptOfTheDueCommission)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grid()->entryModel()->rowCount(), 3);
    EXPECT_EQ(cell(*w, 0, "Depo_Date"), "10/06/2020");
    EXPECT_EQ(cell(*w, 0, "Comm_Rate"), "4");
    EXPECT_EQ(cell(*w, 0, "Comm_DueAmt"), "40.00");
    EXPECT_EQ(cell(*w, 0, "Recv_Amt"), "");

    w->show();
    clickTick(*w, 0);
    EXPECT_EQ(cell(*w, 0, "Recv_Date"), "10/06/2020");
    EXPECT_EQ(cell(*w, 0, "Recv_Amt"), "40.00");
    // Left for the next row: stored.
    ui::EntryGrid* g = w->grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->entryModel()->index(1, 1)).center());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Comm_Idno = 8 AND Scheme = 5 AND Schm_Idno = 20 "
                      "AND Tran_Idno = 200 AND Recv_Amt = 40 AND Recv_Date = ? AND Agnt_Sno = 3",
                      {dmy("10/06/2020")}),
              1);
    EXPECT_EQ(receiptCount(), 2);

    click(*w, "CmdCommission");
    const CommTotals& t = w->list().totals;
    EXPECT_EQ(t.iRegular, rs("40"));
    EXPECT_EQ(t.iNotRecv, rs("40"));
    EXPECT_EQ(t.iIrRegular, rs("25"));
    ui::EntryGridModel* totals = w->totalsGrid()->entryModel();
    EXPECT_EQ(totals->displayText(0, totals->columnOf("iReceived")), "65.00");
    EXPECT_EQ(answers.count(), 0u);
}

// Closing the window with its close box stores the row being changed, as
// leaving it would: a tick is the deposit's receipt, an untick takes the
// stored receipt back. Nothing asked, and the window goes.
TEST_F(CommWindow, ClosingStoresTheTickOrUntickOfTheRowBeingChanged)
{
    gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, "
                   "Recv_Amt) VALUES (9, 5, 20, 201, ?, 1000, ?, 40)",
                   dao::opt::FailOnError, {dmy("11/06/2020"), dmy("15/06/2020")});
    struct Case {
        int row;             // 0: 10/06, not received; 1: 11/06, received on 15/06
        const char* stored;  // what Comm_Recv holds for the deposit after closing
        long receipts;       // rows of Comm_Recv after closing
    };
    for (const Case c : {Case{0, "10/06/2020 40", 3}, Case{1, "", 2}}) {
        widgets::ScriptedAnswers answers;
        QPointer<frmCommSmry> w = openFromMenu();
        ASSERT_FALSE(w.isNull());
        prepare(*w);
        click(*w, "CmdCommission");
        ASSERT_EQ(w->grid()->entryModel()->rowCount(), 3);
        w->show();
        QApplication::setActiveWindow(w);
        clickTick(*w, c.row);
        EXPECT_TRUE(w->close()) << c.row;
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull()) << c.row;
        seen_ = nullptr;  // the next window may take the same address
        std::string stored;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Recv_Date, Recv_Amt FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Tran_Idno = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {200 + c.row});
        if (!r.eof())
            stored = r.value("Recv_Date").toDate().toDmy() + " " + r.value("Recv_Amt").toCurrency().toString();
        r.close();
        EXPECT_EQ(stored, c.stored) << c.row;
        EXPECT_EQ(receiptCount(), c.receipts) << c.row;
        EXPECT_EQ(answers.count(), 0u) << c.row;
    }
}

// A row that cannot be stored as it stands keeps the window open on it, its
// refusal told and nothing written; put back (Escape), the window closes.
TEST_F(CommWindow, ClosingWithARefusedRowKeepsTheWindowOpenOnIt)
{
    widgets::ScriptedAnswers answers;
    QPointer<frmCommSmry> w = openFromMenu();
    ASSERT_FALSE(w.isNull());
    prepare(*w);
    click(*w, "CmdCommission");
    w->show();
    QApplication::setActiveWindow(w);
    clickTick(*w, 0);
    ui::EntryGridModel* m = w->grid()->entryModel();
    m->setValue(0, "Recv_Amt", Variant(rs("0")));
    EXPECT_FALSE(w->close());
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Recv. Amt."), std::string::npos) << answers.last().text;
    EXPECT_EQ(cell(*w, 0, "Recv_Amt"), "0.00");
    EXPECT_EQ(receiptCount(), 1);

    w->grid()->setFocus();
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(m->isRowChanged(0));
    EXPECT_TRUE(w->close());
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(receiptCount(), 1);
}

// A long month: every row far down the list shows its own deposit and due,
// and a tick there is that deposit's receipt.
TEST_F(CommWindow, ARowFarDownAMonthOfManyDepositsIsItsOwnDeposit)
{
    // Today comes after every receipt it records.
    const dao::ClockScope today{dmy("31/07/2020")};
    for (int t = 1000; t < 1250; ++t)
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) "
                       "VALUES (20, ?, ?, ?, 1)",
                       dao::opt::FailOnError, {t, dmy("20/06/2020"), t == 1199 ? 500 : 1000});
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated();
    ASSERT_TRUE(w);
    ui::EntryGridModel* m = w->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 253);
    // 10/06, 11/06, the irregular receipt of 12/06, then the 20th's in the order stored.
    EXPECT_EQ(cell(*w, 202, "SrNo"), "203");
    EXPECT_EQ(cell(*w, 202, "Depo_Date"), "20/06/2020");
    EXPECT_EQ(m->value(202, "Tran_Idno").toLong(), 1199);
    EXPECT_EQ(cell(*w, 202, "Depo_Amt"), "500.00");
    EXPECT_EQ(cell(*w, 202, "Comm_DueAmt"), "20.00");
    EXPECT_EQ(m->value(252, "Tran_Idno").toLong(), 1249);
    EXPECT_EQ(cell(*w, 252, "SrNo"), "253");
    EXPECT_EQ(cell(*w, 2, "Recv_Amt"), "25.00");

    w->grid()->setCurrentIndex(m->index(202, m->columnOf("Comm_Idno")));
    tick(*w, 202, true);
    ASSERT_TRUE(w->grid()->commitRow());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Tran_Idno = 1199 "
                      "AND Recv_Amt = 20 AND Recv_Date = ?",
                      {dmy("20/06/2020")}),
              1);
    EXPECT_EQ(answers.count(), 0u);
}

// A received amount that is no amount is refused where it is typed, with
// the message, and never stored as another amount: "1,0.0" is not 10.00 nor
// "2,40" 240.00, "1e3" not 13.00, and fourteen digits are past what the box
// holds. Put right, it is stored as typed.
TEST_F(CommWindow, AnAmountThatIsNoAmountIsRefusedNotStoredAsAnother)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated(true);
    ASSERT_TRUE(w);
    clickTick(*w, 0);
    ASSERT_EQ(cell(*w, 0, "Recv_Amt"), "40.00");
    ui::EntryGrid* g = w->grid();
    ui::EntryGridModel* m = g->entryModel();
    const auto typeAmount = [&](const char* text) -> QWidget* {
        g->setCurrentIndex(m->index(0, m->columnOf("Recv_Amt")));
        EXPECT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        EXPECT_NE(box, nullptr) << text;
        if (!box) return nullptr;
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        return box;
    };
    for (const char* typed : {"1,0.0", "2,40", "1e3", "99999999999999"}) {
        const std::size_t before = answers.count();
        ASSERT_NE(typeAmount(typed), nullptr);
        ASSERT_EQ(answers.count(), before + 1) << typed;
        EXPECT_NE(answers.last().text.find("Recv. Amt."), std::string::npos) << answers.last().text;
        EXPECT_EQ(cell(*w, 0, "Recv_Amt").toStdString(), typed);
        // Nor does leaving the row store it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(1, 1)).center());
        EXPECT_GT(answers.count(), before + 1) << typed;
        EXPECT_EQ(g->currentIndex().row(), 0) << typed;
        EXPECT_EQ(receiptCount(), 1) << typed;  // the irregular receipt alone
    }
    const std::size_t before = answers.count();
    ASSERT_NE(typeAmount("10.00"), nullptr);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(1, 1)).center());
    EXPECT_EQ(answers.count(), before);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Tran_Idno = 200 "
                      "AND Recv_Amt = 10"),
              1);
}

// The received amount is edited as money, with two decimals, as the cell
// shows it; an amount of four decimals (a due copied by the tick) opens
// whole and, left untyped, is stored as it was.
TEST_F(CommWindow, TheReceivedAmountIsEditedWithTwoDecimals)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated(true);
    ASSERT_TRUE(w);
    ui::EntryGrid* g = w->grid();
    ui::EntryGridModel* m = g->entryModel();
    struct Case {
        const char* amount;
        const char* cell;    // as the cell shows it
        const char* editor;  // as its editor opens
    };
    clickTick(*w, 0);
    ASSERT_TRUE(m->value(0, "Comm_Idno").toBool());
    for (const Case c : {Case{"40", "40.00", "40.00"}, Case{"12.5", "12.50", "12.50"}, Case{"1.665", "1.665", "1.665"}}) {
        m->setValue(0, "Recv_Amt", Variant(rs(c.amount)));
        EXPECT_EQ(cell(*w, 0, "Recv_Amt"), c.cell);
        g->setCurrentIndex(m->index(0, m->columnOf("Recv_Amt")));
        ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr) << c.amount;
        EXPECT_EQ(box->text().toStdString(), c.editor);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(m->value(0, "Recv_Amt").toCurrency(), rs(c.amount));
        ASSERT_TRUE(g->commitRow()) << c.amount;
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND "
                          "Tran_Idno = 200 AND Recv_Amt = ?",
                          {Variant(rs(c.amount))}),
                  1)
            << c.amount;
    }
    // Typed, the amount is taken as typed.
    g->setCurrentIndex(m->index(0, m->columnOf("Recv_Amt")));
    ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
    auto* box = qobject_cast<QLineEdit*>(g->openEditor());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "48.25");
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(g->commitRow());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Tran_Idno = 200 AND Recv_Amt = 48.25"), 1);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(CommWindow, AReceiptBeforeItsDepositIsRefusedAndNothingIsStored)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated();
    ASSERT_TRUE(w);
    tick(*w, 0, true);
    ui::EntryGridModel* m = w->grid()->entryModel();
    m->setValue(0, "Recv_Date", Variant(dmy("09/06/2020")));
    w->grid()->setCurrentIndex(m->index(0, 1));
    EXPECT_FALSE(w->grid()->commitRow());
    ASSERT_GE(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Recv. Date"), std::string::npos) << answers.last().text;
    EXPECT_EQ(receiptCount(), 1);
}

// Typed as the user types it: a receipt after today is refused as one before
// the deposit is, the cell keeps what it held and leaving the row stores
// nothing; today itself is a receipt day.
TEST_F(CommWindow, AReceiptDatedAfterTodayIsRefusedAndNothingIsStored)
{
    const dao::ClockScope today{dmy("03/01/2027")};
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated(true);
    ASSERT_TRUE(w);
    ui::EntryGrid* g = w->grid();
    ui::EntryGridModel* m = g->entryModel();
    clickTick(*w, 0);
    ASSERT_EQ(cell(*w, 0, "Recv_Date"), "10/06/2020");
    const auto typeDate = [&](const char* text) {
        g->setCurrentIndex(m->index(0, m->columnOf("Recv_Date")));
        ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr) << text;
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    for (const char* typed : {"15/08/2099", "04/01/2027"}) {
        SCOPED_TRACE(typed);
        const std::size_t before = answers.count();
        typeDate(typed);
        ASSERT_EQ(answers.count(), before + 1);
        EXPECT_EQ(answers.last().text, "Invalid Commission Receiving Date: the Recv. Date is after today.");
        // The cell stays in editing for a right date, as any refused cell does.
        EXPECT_NE(g->openEditor(), nullptr);
        EXPECT_EQ(g->currentIndex(), m->index(0, m->columnOf("Recv_Date")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(1, 1)).center());
        EXPECT_GT(answers.count(), before + 1);
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(receiptCount(), 1);  // the irregular receipt alone
    }
    const std::size_t before = answers.count();
    typeDate("03/01/2027");
    EXPECT_EQ(answers.count(), before);
    ASSERT_TRUE(g->commitRow());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Tran_Idno = 200 "
                      "AND Recv_Date = ? AND Recv_Amt = 40",
                      {dmy("03/01/2027")}),
              1);
}

TEST_F(CommWindow, DeselectAllAsksFirstAndKeepsIrregularReceipts)
{
    gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, "
                   "Recv_Amt) VALUES (9, 5, 20, 201, ?, 1000, ?, 40)",
                   dao::opt::FailOnError, {dmy("11/06/2020"), dmy("15/06/2020")});
    std::unique_ptr<frmCommSmry> w = openCalculated();
    ASSERT_TRUE(w);
    {
        widgets::ScriptedAnswers answers;
        answers.no();
        click(*w, "cmdDeselect");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(receiptCount(), 2);  // No: nothing taken back
    }
    {
        widgets::ScriptedAnswers answers;
        answers.yes();
        click(*w, "cmdDeselect");
        EXPECT_EQ(answers.count(), 1u);
    }
    EXPECT_EQ(receipts().size(), 1u);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Comm_Idno = 7"), 1);
    EXPECT_EQ(w->list().totals.iIrRegular, rs("25"));
    EXPECT_EQ(w->list().totals.iRegular, rs("0"));

    // Select All: asked, then both deposits received at 40.
    widgets::ScriptedAnswers answers;
    answers.yes();
    click(*w, "cmdSelect");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Scheme = 5 AND Schm_Idno = 20 AND Recv_Amt = 40 "
                      "AND Agnt_Sno = 3"),
              2);
    EXPECT_EQ(w->list().totals.iRegular, rs("80"));
}

TEST_F(CommWindow, TheFilterClosedWithoutOkLeavesIrregularRowsListed)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmCommSmry> w = openCalculated();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->list().rows.size(), 3u);
    QPushButton* filter = w->findChild<QPushButton*>("cmdWrngCommFilter");
    filter->click();
    ASSERT_NE(w->openFilter(), nullptr);
    EXPECT_EQ(filter->text(), "Show All");
    w->openFilter()->close();  // the close box
    QApplication::processEvents();
    click(*w, "CmdCommission");
    EXPECT_EQ(w->list().rows.size(), 3u);
    EXPECT_EQ(filter->text(), "Wrong Comm. Filter");

    // OK with ">=" 40 and irregular rows off: the unpaid deposits only.
    filter->click();
    frmFltrWrongComm* d = w->openFilter();
    ASSERT_NE(d, nullptr);
    d->findChild<QComboBox*>("cmbSmbl1")->setCurrentText(">=");
    d->findChild<widgets::RealBox*>("mhrFltrAmt1")->setCurrency(rs("40"));
    d->findChild<QCheckBox*>("chkExtraCommission")->setChecked(false);
    d->ok();
    QApplication::processEvents();
    EXPECT_EQ(w->list().rows.size(), 2u);
    EXPECT_EQ(filter->text(), "Show All");
    filter->click();  // Show All
    EXPECT_EQ(w->list().rows.size(), 3u);
    EXPECT_EQ(filter->text(), "Wrong Comm. Filter");
    EXPECT_EQ(answers.count(), 0u);
}

// Print with the program's own printouts: the listed rows' summary goes to
// the preview unasked; the certificate asks its month first, and cancelled
// prints nothing.
TEST_F(CommWindow, PrintPreviewsTheSummaryAndTheCertificateAsksFirst)
{
    const testing::ProgramPrintouts printouts;  // left after the window goes
    const auto& engine = printouts.engine;
    std::unique_ptr<frmCommSmry> w(openFromMenu());
    ASSERT_TRUE(w);
    prepare(*w);
    {
        widgets::ScriptedAnswers answers;
        click(*w, "cmdPrint");
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(engine->printed.size(), 1u);
        EXPECT_EQ(engine->ids[0].nRptID, 1254);
        EXPECT_EQ(w->reportTitle(), "Commission Summary");
    }
    // The certificate's dialog cancelled: nothing printed.
    w->findChild<QCheckBox*>("chkSASCommCert")->setChecked(true);
    EXPECT_EQ(w->reportNumber(), 1276);
    widgets::ScriptedAnswers answers;
    QTimer::singleShot(0, [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmPrSASCommCert") t->findChild<QPushButton*>("cmdCancel")->click();
    });
    click(*w, "cmdPrint");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(engine->printed.size(), 1u);
}

}  // namespace
}  // namespace kd::commission
