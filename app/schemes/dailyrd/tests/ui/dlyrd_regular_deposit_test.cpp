// The Daily Deposit window driven headless: dues made up to the day and that
// day's listed, a tick filling the receipt from the due, Ok posting only the
// lines changed, the line refusals (input kept, nothing posted), a refused
// posting rolled back whole, a received due taken back after a question, a
// date ahead making no dues, the subscriber filter, and the window's own
// work table.
#include "dlyrd_view_fixture.h"

#include <dailyrd/postings.h>
#include <dailyrd/regular_deposit_form.h>

#include <kd/data/ledger_totals.h>
#include <kd/data/work_tables.h>
#include <testsupport/table_rows.h>
#include <testsupport/waits.h>

#include <dao/format.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <widgets/inputboxes.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using masters::testing::choose;

class DlyRDRegularDepositTest : public DlyRDViewTest {
protected:
    void SetUp() override
    {
        DlyRDViewTest::SetUp();
        if (HasFatalFailure()) return;
        registerForms();
        // Today is 15/03/2011. Account 11 (Anil) pays 20 a day from 13/03;
        // its first two days are posted (13/03 the opening, paid), the next
        // due is 15/03. Account 12 (Anil) pays 50 a day, ends 15/03, its
        // next due 15/03. Account 13 (Bela) 30 a day, 15/03 paid in cash.
        addDaily(11, 2, "13/03/2011", "20", "15/03/2011", "", "20");
        addDue(11, 101, "13/03/2011", "20", "13/03/2011", "20");
        addDue(11, 102, "14/03/2011", "20");
        addDaily(12, 2, "01/03/2011", "50", "15/03/2011", "15/03/2011", "0");
        addDaily(13, 4, "01/03/2011", "30", "16/03/2011", "", "30");
        addDue(13, 103, "15/03/2011", "30", "15/03/2011", "30", "cash");
    }

    void TearDown() override
    {
        if (form_) {
            form_->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form_.data();
        }
        DlyRDViewTest::TearDown();
    }

    static void addDaily(std::int32_t id, int holder, const char* start, const char* amount, const char* nextDue,
                         const char* end, const char* balance)
    {
        addDlyRDViewAccount({id, holder, "", start, start, "0", balance});
        gdbPos.execute("UPDATE DlyRD_Main SET Depo_Dur = 1, Init_Amt = ?, Due_Amt = ?, Due_Date = ?, End_Date = ? "
                       "WHERE DlyRD_IdNo = ?",
                       dao::opt::FailOnError,
                       {*dao::Currency::parse(amount), *dao::Currency::parse(amount), dmy(nextDue),
                        *end ? dao::Variant(dmy(end)) : dao::Variant(dao::Null), id});
    }
    // A due row, paid when `paidOn` is given.
    static void addDue(std::int32_t id, std::int32_t tranId, const char* due, const char* amount,
                       const char* paidOn = "", const char* paid = "0", const char* remark = "Regular Deposit")
    {
        gdbPos.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                       "Tran_Amt, Remark) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, tranId, dmy(due), *dao::Currency::parse(amount),
                        *paidOn ? dmy(paidOn) : dao::Date(), *dao::Currency::parse(paid), std::string(remark)});
    }

    frmDlyRDDeposit* open()
    {
        form_ = openByName<frmDlyRDDeposit>(kDlyRDDepositForm);
        return form_;
    }
    ui::EntryGridModel* rows() const { return form_->grid()->entryModel(); }
    int rowOf(std::int32_t account) const
    {
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (rows()->value(r, "DlyRD_IdNo").toLong() == account) return r;
        ADD_FAILURE() << "account " << account << " not listed";
        return 0;
    }
    // Cancel asks "Quit Y/N"; No keeps the window.
    void cancelAskedNoKeeps()
    {
        answers.no();
        click(form_, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u) << rdtSaid();
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        answers.clear();
        ASSERT_FALSE(form_.isNull());
    }
    // Toggles the tick of the account's line with Space, as the user does.
    void tick(std::int32_t account)
    {
        ui::EntryGrid* g = form_->grid();
        g->setFocus();
        g->setCurrentIndex(rows()->index(rowOf(account), rows()->columnOf("Depo_Recv")));
        QTest::keyClick(g, Qt::Key_Space);
    }
    // Types over a cell of the account's line.
    void typeCell(std::int32_t account, const char* column, const char* text)
    {
        ui::EntryGrid* g = form_->grid();
        g->setFocus();
        g->setCurrentIndex(rows()->index(rowOf(account), rows()->columnOf(column)));
        ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr) << "no editor on " << column;
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Types over the due date and leaves it by `key` (Tab or Enter).
    void typeDate(const char* text, Qt::Key key = Qt::Key_Tab)
    {
        auto* box = child<QLineEdit>(form_, "mhdDepoDate");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
    }
    std::string dateShown() const { return child<QLineEdit>(form_, "mhdDepoDate")->text().toStdString(); }
    // "account due" of each line listed, in account order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            out.push_back(std::to_string(rows()->value(r, "DlyRD_IdNo").toLong()) + " " +
                          rows()->value(r, "Due_Date").toDate().toDmy());
        std::sort(out.begin(), out.end());
        return out;
    }
    // "due paidOn amount remark" of a DlyRD_Tran row ("-" for no date).
    static std::string tranRow(std::int32_t tranId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM DlyRD_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {tranId});
        if (r.eof()) return "none";
        const dao::Date paid = r.value("Tran_Date").isNull() ? dao::Date() : r.value("Tran_Date").toDate();
        return r.value("Due_Date").toDate().toDmy() + " " + (paid.isZero() ? std::string("-") : paid.toDmy()) + " " +
               dao::format(r.value("Tran_Amt").toCurrency(), "0.00") + " " + r.value("Remark").toString();
    }
    static std::int32_t dueOn(std::int32_t account, const char* due)
    {
        return static_cast<std::int32_t>(kd::test::scalarOf(gdbPos,
                                                             "SELECT Tran_Idno FROM DlyRD_Tran WHERE DlyRD_IdNo = ? "
                                                             "AND Due_Date = ?",
                                                             {account, dmy(due)})
                                             .toLong());
    }
    static std::string balance(std::int32_t id)
    {
        return dao::format(
            kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}).toCurrency(),
            "0.00");
    }
    static long tranCount()
    {
        return kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM DlyRD_Tran", {}).toLong();
    }
    std::string rdtSaid()
    {
        std::string out;
        for (const auto& m : answers.messages()) out += "[" + m.text + "] ";
        return out;
    }
    std::string total() const { return child<QLineEdit>(form_, "mhrTotDepo")->text().toStdString(); }
    // "account received amount date" of each row of a list's copy, as SQLite holds them.
    static std::vector<std::string> copied(const std::string& table)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT DlyRD_IdNo || ' ' || Depo_Recv || ' ' || quote(Tran_Amt) || ' ' || Tran_Date AS Line FROM " +
                dao::bracketName(table) + " ORDER BY Tran_Idno",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) out.push_back(r.value("Line").toString());
        return out;
    }

    QPointer<frmDlyRDDeposit> form_;
};

TEST_F(DlyRDRegularDepositTest, OpeningMakesTheDuesUpToTodayAndListsTodaysReceivedOnesTicked)
{
    open();
    ASSERT_NE(form_, nullptr);
    EXPECT_EQ(form_->windowTitle().toStdString(), "Daily Deposit");
    // 15/03 made for 11 and 12; 13 is not due till 16/03.
    EXPECT_EQ(tranCount(), 5);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Due_Date FROM DlyRD_Main WHERE DlyRD_IdNo = 11", {}).toDate().toDmy(),
              "16/03/2011");
    ASSERT_EQ(rows()->rowCount(), 3);
    EXPECT_EQ(rows()->value(rowOf(11), "AcNo").toString(), "000011");
    EXPECT_EQ(rows()->displayText(rowOf(11), rows()->columnOf("Indv_Name")).toStdString(), "Shri Anil Kapoor");
    EXPECT_FALSE(rows()->value(rowOf(11), "Depo_Recv").toBool());
    EXPECT_TRUE(rows()->value(rowOf(13), "Depo_Recv").toBool());
    EXPECT_EQ(total(), "30.00");
}

TEST_F(DlyRDRegularDepositTest, ATickFillsTheReceiptAndOkPostsOnlyTheChangedLine)
{
    open();
    tick(11);
    EXPECT_EQ(rows()->value(rowOf(11), "Tran_Amt").toCurrency(), *dao::Currency::parse("20"));
    EXPECT_EQ(rows()->value(rowOf(11), "Tran_Date").toDate().toDmy(), "15/03/2011");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 15/03/2011 20.00 Regular Deposit");
    EXPECT_EQ(balance(11), "40.00");
    // Account 13's paid line was listed but not changed: left as it was.
    EXPECT_EQ(tranRow(103), "15/03/2011 15/03/2011 30.00 cash");
    EXPECT_EQ(balance(13), "30.00");
    EXPECT_EQ(total(), "50.00");
    EXPECT_FALSE(form_->changed());
}

TEST_F(DlyRDRegularDepositTest, AnAmountTypedOverTheDueIsPosted)
{
    open();
    tick(11);
    typeCell(11, "Tran_Amt", "1250");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 15/03/2011 1250.00 Regular Deposit");
    EXPECT_EQ(balance(11), "1270.00");
    // The total is grouped as every amount of the program.
    EXPECT_EQ(total(), "1,280.00");
}

TEST_F(DlyRDRegularDepositTest, ARefusedLineKeepsItsInputAndPostsNothing)
{
    struct Case {
        const char* what;
        std::int32_t account;
        const char* amount;  // typed over the receipt after ticking ("": not typed)
        bool pasted;         // put in as a paste would: the editor takes no minus sign
        const char* date;
        const char* message;
    };
    const std::vector<Case> cases{
        {"a negative amount", 11, "-5", true, "", "Invalid Deposit Amount"},
        {"a zero amount", 11, "0", false, "", "Invalid Deposit Amount"},
        {"no date", 11, "", false, " ", "Invalid Deposit Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        tick(c.account);
        if (c.pasted)
            rows()->setValue(rowOf(c.account), "Tran_Amt", *dao::Currency::parse(c.amount));
        else if (*c.amount)
            typeCell(c.account, "Tran_Amt", c.amount);
        if (*c.date) {
            rows()->setValue(rowOf(c.account), "Tran_Date", dao::Null);
        }
        answers.clear();
        click(form_, "cmdDeposit");
        ASSERT_EQ(answers.count(), 1u) << rdtSaid();
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
        EXPECT_TRUE(rows()->value(rowOf(c.account), "Depo_Recv").toBool()) << "the input is kept";
        EXPECT_EQ(tranRow(dueOn(c.account, "15/03/2011")), "15/03/2011 - 0.00 Regular Deposit");
        EXPECT_EQ(balance(11), "20.00");
        form_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete form_.data();
    }
}

// A receipt dated before its account started would be written and never
// counted (the opening balance stands from the start), one after today has
// not come: either is refused as its line is left and again at Ok, the
// input kept and nothing written. Account 11 started on 13/03/2011.
TEST_F(DlyRDRegularDepositTest, AReceiptBeforeTheStartOrAfterTodayIsRefusedAsItsLineIsLeft)
{
    struct Case {
        const char* what;
        const char* date;
        const char* message;
    };
    const std::vector<Case> cases{
        {"years before the start", "01/01/2010", kDlyRDRecdBeforeStart},
        {"the day before the start", "12/03/2011", kDlyRDRecdBeforeStart},
        {"tomorrow", "16/03/2011", kDlyRDRecdAhead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        tick(11);
        typeCell(11, "Tran_Amt", "25");
        typeCell(11, "Tran_Date", c.date);
        answers.clear();
        const int line = rowOf(11);
        QTest::keyClick(form_->grid(), line > 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(answers.count(), 1u) << rdtSaid();
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(form_->grid()->currentIndex().row(), line) << "the line stays";
        answers.clear();
        click(form_, "cmdDeposit");
        ASSERT_EQ(answers.count(), 1u) << rdtSaid();
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
        EXPECT_EQ(rows()->value(line, "Tran_Date").toDate().toDmy(), c.date) << "the input is kept";
        EXPECT_EQ(rows()->value(line, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(25));
        EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 - 0.00 Regular Deposit");
        EXPECT_EQ(balance(11), "20.00");
        form_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete form_.data();
    }
    // The start day itself and today are taken, and the balance is the rows' sum: 20 + 25 + 25.
    open();
    typeDate("14/03/2011");
    tick(11);
    typeCell(11, "Tran_Amt", "25");
    typeCell(11, "Tran_Date", "13/03/2011");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    typeDate("15/03/2011");
    tick(11);
    typeCell(11, "Tran_Amt", "25");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranRow(102), "14/03/2011 13/03/2011 25.00 Regular Deposit");
    EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 15/03/2011 25.00 Regular Deposit");
    EXPECT_EQ(balance(11), "70.00");
    EXPECT_EQ(dao::format(kd::test::scalarOf(gdbPos, "SELECT Sum(Tran_Amt) FROM DlyRD_Tran WHERE DlyRD_IdNo = 11", {})
                              .toCurrency(),
                          "0.00"),
              "70.00");
}

// The posting itself refuses such a receipt, and one with no date, however
// it came, before it writes anything: the good line beside it waits too.
TEST_F(DlyRDRegularDepositTest, APostingRefusesAReceiptOutsideItsAccountsDaysAndWritesNothing)
{
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("15/03/2011"));
    const std::int32_t due11 = dueOn(11, "15/03/2011"), due12 = dueOn(12, "15/03/2011");
    const long rowsBefore = tranCount();
    struct Case {
        const char* what;
        dao::Date date;
        const char* message;
    };
    const std::vector<Case> cases{
        {"before the start", dmy("12/03/2011"), "A/c No 000011: Recd. Date can't be before the A/c Start Date"},
        {"after today", dmy("16/03/2011"), "A/c No 000011: Recd. Date can't be after today"},
        {"no date", dao::Date(), "A/c No 000011: Invalid Deposit Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said = "nothing";
        try {
            list.post({{12, due12, true, dmy("15/03/2011"), *dao::Currency::parse("50")},
                       {11, due11, true, c.date, *dao::Currency::parse("25")}});
        } catch (const DlyRDDepoRefusal& e) {
            said = e.what();
        }
        EXPECT_EQ(said, c.message);
        EXPECT_EQ(tranRow(due11), "15/03/2011 - 0.00 Regular Deposit");
        EXPECT_EQ(tranRow(due12), "15/03/2011 - 0.00 Regular Deposit");
        EXPECT_EQ(balance(11), "20.00");
        EXPECT_EQ(balance(12), "0.00");
        EXPECT_EQ(tranCount(), rowsBefore);
    }
    list.post({{12, due12, true, dmy("15/03/2011"), *dao::Currency::parse("50")},
               {11, due11, true, dmy("13/03/2011"), *dao::Currency::parse("25")}});
    EXPECT_EQ(tranRow(due11), "15/03/2011 13/03/2011 25.00 Regular Deposit");
    EXPECT_EQ(balance(11), "45.00");
    EXPECT_EQ(balance(12), "50.00");
}

TEST_F(DlyRDRegularDepositTest, TheOpeningDueCannotBeTakenBack)
{
    open();
    typeDate("13/03/2011");
    ASSERT_EQ(rows()->rowCount(), 1);
    tick(11);
    click(form_, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Initial Deposit Information Can't Change!!!");
    answers.clear();
    EXPECT_EQ(tranRow(101), "13/03/2011 13/03/2011 20.00 Regular Deposit");
    // DeSelect All passes over it: nothing to post.
    form_->grid()->revertRow(0);
    click(form_, "cmdDeselect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_TRUE(rows()->value(0, "Depo_Recv").toBool());
}

TEST_F(DlyRDRegularDepositTest, ARefusedPostingUndoesTheWholeOkAndNamesTheAccount)
{
    open();
    // Two days on, a receipt of the 16th has come, but after account 12's end.
    const dao::ClockScope later(dao::Date::fromYmdHms(2011, 3, 17, 10, 0, 0));
    tick(11);
    tick(12);
    // Account 12 ends on 15/03: a receipt dated after it is refused.
    typeCell(12, "Tran_Date", "16/03/2011");
    click(form_, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, std::string("A/c No 000012: ") + kDlyRDEndDateRefusal);
    answers.clear();
    EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 - 0.00 Regular Deposit");
    EXPECT_EQ(tranRow(dueOn(12, "15/03/2011")), "15/03/2011 - 0.00 Regular Deposit");
    EXPECT_EQ(balance(11), "20.00");
    EXPECT_EQ(balance(12), "0.00");
    EXPECT_TRUE(rows()->value(rowOf(11), "Depo_Recv").toBool()) << "the input is kept";
    EXPECT_EQ(rows()->value(rowOf(12), "Tran_Date").toDate().toDmy(), "16/03/2011");
    // Mended, Ok goes through.
    typeCell(12, "Tran_Date", "15/03/2011");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(balance(11), "40.00");
    EXPECT_EQ(balance(12), "50.00");
}

TEST_F(DlyRDRegularDepositTest, UntickingAReceivedDueAsksBeforeTakingItBack)
{
    open();
    tick(13);
    EXPECT_EQ(rows()->value(rowOf(13), "Tran_Amt").toCurrency(), dao::Currency());
    answers.no();
    click(form_, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().title, "Save");
    EXPECT_EQ(answers.last().text, "1 received deposit(s) will be marked not received. Continue?");
    answers.clear();
    EXPECT_EQ(tranRow(103), "15/03/2011 15/03/2011 30.00 cash");
    EXPECT_EQ(balance(13), "30.00");

    answers.yes();
    click(form_, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    answers.clear();
    EXPECT_EQ(tranRow(103), "15/03/2011 - 0.00 cash");
    EXPECT_EQ(balance(13), "0.00");
    EXPECT_EQ(total(), "0.00");
}

TEST_F(DlyRDRegularDepositTest, ADateAheadMakesNoDuesAndAnEmptyBoxListsEveryDate)
{
    open();
    const long before = tranCount();
    typeDate("18/03/2011");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Due Date can't be after today");
    answers.clear();
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form_, "mhdDepoDate")) << "kept to be put right";
    EXPECT_EQ(dateShown(), "18/03/2011");
    EXPECT_EQ(tranCount(), before);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Due_Date FROM DlyRD_Main WHERE DlyRD_IdNo = 11", {}).toDate().toDmy(),
              "16/03/2011");
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_EQ(total(), "0.00");
    typeDate("");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranCount(), before);
    EXPECT_EQ(rows()->rowCount(), 5);
    // Today itself is no day ahead.
    typeDate("15/03/2011");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(rows()->rowCount(), 3);
}

// Back from every date to today: the list and its total are today's again,
// so Select All and Ok cannot reach another day's dues.
TEST_F(DlyRDRegularDepositTest, ADateTypedIntoTheEmptiedBoxListsThatDayAlone)
{
    open();
    typeDate("");
    ASSERT_EQ(rows()->rowCount(), 5);
    EXPECT_EQ(total(), "50.00") << "13/03's opening and 15/03's cash";
    typeDate("15/03/2011");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(dateShown(), "15/03/2011");
    EXPECT_EQ(lines(), (std::vector<std::string>{"11 15/03/2011", "12 15/03/2011", "13 15/03/2011"}));
    EXPECT_EQ(total(), "30.00");
    click(form_, "cmdSelect");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranRow(102), "14/03/2011 - 0.00 Regular Deposit") << "another day's due stays open";
    EXPECT_EQ(tranRow(dueOn(11, "15/03/2011")), "15/03/2011 15/03/2011 20.00 Regular Deposit");
}

// Every date's lines of a large agency run past 99,999: a seven-digit
// number shows whole, not "145...".
// A large agency's day holds thousands of dues: the list opens with fifteen
// lines and every column in view, the window within a 1280 x 900 screen.
TEST_F(DlyRDRegularDepositTest, OpensWithFifteenLinesOfTheListInView)
{
    open();
    form_->show();
    QApplication::processEvents();
    ui::EntryGrid* g = form_->grid();
    const int rowHeight = g->verticalHeader()->defaultSectionSize();
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(g->viewport()->height() / rowHeight, 15) << g->viewport()->height() << " / " << rowHeight;
    const ui::EntryGridModel* m = rows();
    int last = m->columnCount() - 1;
    while (last > 0 && g->isColumnHidden(last)) --last;
    ASSERT_EQ(m->column(last).name, "Tran_Amt");
    EXPECT_LE(g->columnViewportPosition(last) + g->columnWidth(last), g->viewport()->width()) << "every column whole";
    EXPECT_LE(form_->height(), 760);
    EXPECT_LE(form_->width(), 1280);
}

TEST_F(DlyRDRegularDepositTest, TheSrColumnHoldsASevenDigitNumber)
{
    open();
    ui::EntryGrid* g = form_->grid();
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    EXPECT_GE(g->columnWidth(rows()->columnOf("Sr")),
              QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("1234567")) + margins);
}

// Enter in the date box takes the date as leaving it does: the day typed is
// shown and listed, one that is no date refused with the list kept.
TEST_F(DlyRDRegularDepositTest, EnterInTheDateBoxListsTheDayAsTabDoes)
{
    open();
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter");
        typeDate("14032011", enter);
        EXPECT_EQ(answers.count(), 0u) << rdtSaid();
        EXPECT_EQ(dateShown(), "14/03/2011");
        EXPECT_EQ(lines(), (std::vector<std::string>{"11 14/03/2011"}));
        typeDate("31022011", enter);
        ASSERT_EQ(answers.count(), 1u) << rdtSaid();
        EXPECT_EQ(answers.last().text, "Invalid Date");
        answers.clear();
        EXPECT_EQ(dateShown(), "31022011") << "the text stays to be put right";
        EXPECT_EQ(lines(), (std::vector<std::string>{"11 14/03/2011"}));
        typeDate("15/03/2011", enter);
        EXPECT_EQ(answers.count(), 0u) << rdtSaid();
        EXPECT_EQ(lines(), (std::vector<std::string>{"11 15/03/2011", "12 15/03/2011", "13 15/03/2011"}));
    }
}

// The work table holds the day's rows only, and every day's with the box empty.
TEST_F(DlyRDRegularDepositTest, TheWorkTableHoldsTheDaysRowsAlone)
{
    open();
    const auto copied = [&] {
        return kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM " + dao::bracketName(form_->list().tableName()), {})
            .toLong();
    };
    EXPECT_EQ(tranCount(), 5);
    EXPECT_EQ(copied(), 3);
    typeDate("14/03/2011");
    EXPECT_EQ(copied(), 1);
    typeDate("");
    EXPECT_EQ(copied(), 5);
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
}

// A list asked for a day its copy does not hold lists none of the copy's
// lines; a copy of every day lists each day's own.
TEST_F(DlyRDRegularDepositTest, AListOfAnotherDayThanItsCopyListsThatDayAlone)
{
    struct Case {
        const char* copy;  // "" for every day
        const char* asked;
        long lines;
        const char* total;
        long unpaid;  // what Select All would store
    };
    for (const Case& c : {Case{"15/03/2011", "15/03/2011", 3, "30.00", 2}, Case{"15/03/2011", "14/03/2011", 0, "0.00", 0},
                          Case{"", "13/03/2011", 1, "20.00", 0}, Case{"", "14/03/2011", 1, "0.00", 1},
                          Case{"", "15/03/2011", 3, "30.00", 2}}) {
        SCOPED_TRACE(std::string(c.copy) + " asked " + c.asked);
        DlyRDDepositList list(gdbPos, 0);
        list.openDate(*c.copy ? std::optional<dao::Date>(dmy(c.copy)) : std::nullopt);
        DlyRDDepoFilter f;
        f.dueDate = dmy(c.asked);
        const DlyRDDepoTally t = list.tally(f);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_EQ(dao::format(t.total, "0.00"), c.total);
        EXPECT_EQ(static_cast<long>(list.rows(f).size()), c.lines);
        // Select All stores nothing of another day.
        EXPECT_EQ(list.sweepOf(f, true).lines, c.unpaid);
    }
}

// Until a line is stored the list reads the agency's rows; what it reads is
// what the copy it then makes gives, line for line and value for value.
TEST_F(DlyRDRegularDepositTest, TheLinesReadBeforeTheCopyAreTheCopysLines)
{
    addDue(13, 110, "15/03/2011", "30");
    struct Case {
        const char* day;  // "" for every day
        std::int32_t subscriber;
        int first, count;
        std::vector<std::int32_t> accounts;  // each line's, in the list's order
        const char* total;
    };
    // The dues made on opening are numbered after 110.
    for (const Case& c : {Case{"15/03/2011", -1, 0, -1, {13, 13, 11, 12}, "30.00"},
                          Case{"15/03/2011", -1, 1, 2, {13, 11}, "30.00"},
                          Case{"15/03/2011", 2, 0, 5, {11, 12}, "0.00"},
                          Case{"15/03/2011", -1, 4, 2, {}, "30.00"},
                          Case{"", -1, 0, 3, {11, 11, 13}, "50.00"}}) {
        SCOPED_TRACE(std::string(c.day) + " from " + std::to_string(c.first));
        const std::optional<dao::Date> day = *c.day ? std::optional<dao::Date>(dmy(c.day)) : std::nullopt;
        DlyRDDepositList read(gdbPos, 0), copy(gdbPos, 0);
        read.openDate(day);
        copy.openDate(day);
        DlyRDDepoFilter f;
        f.dueDate = day;
        f.subscriber = c.subscriber;
        const std::vector<dao::RowValues> before = read.rows(f, c.first, c.count);
        const DlyRDDepoTally tally = read.tally(f);
        EXPECT_FALSE(read.copied());
        ASSERT_FALSE(copy.tableName().empty());
        ASSERT_TRUE(copy.copied());
        std::vector<std::int32_t> accounts;
        for (const dao::RowValues& r : before) accounts.push_back(static_cast<std::int32_t>(r.at("DlyRD_IdNo").toLong()));
        EXPECT_EQ(accounts, c.accounts);
        EXPECT_EQ(dao::format(tally.total, "0.00"), c.total);
        EXPECT_EQ(tally.lines, copy.tally(f).lines);
        EXPECT_EQ(tally.total, copy.tally(f).total);
        const std::vector<dao::RowValues> after = copy.rows(f, c.first, c.count);
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].size(), after[i].size()) << "line " << i;
            for (const auto& [name, value] : after[i]) {
                const auto it = before[i].find(name);
                ASSERT_NE(it, before[i].end()) << name;
                EXPECT_TRUE(it->second == value) << "line " << i << " " << name << ": " << it->second.toString()
                                                 << " against the copy's " << value.toString();
            }
        }
        EXPECT_TRUE(read.changes().empty());
    }
}

// Lines without a whole number of their own (none, a text one reading as
// two, a fraction, one too large) cannot be found again by their numbers: the list is read from the copy,
// every line in it, those without a number first.
TEST_F(DlyRDRegularDepositTest, LinesWithoutAWholeNumberAreListedFromTheCopy)
{
    const dao::Date day = dmy("15/03/2011");
    // The opening numbers the day's dues of 11 and 12 after 103, in account order.
    DlyRDDepositList(gdbPos, 0).openDate(day);
    const auto number = [&](std::int32_t account, const std::string& sql) {
        gdbPos.execute("UPDATE DlyRD_Tran SET Tran_Idno = " + sql + " WHERE DlyRD_IdNo = ? AND Due_Date = ?",
                       dao::opt::FailOnError, {account, day});
    };
    struct Case {
        const char* why;
        std::vector<std::pair<std::int32_t, const char*>> numbers;  // account, its line's number (SQL)
        std::vector<std::int32_t> accounts;                          // each line's, in the list's order
    };
    for (const Case& c : {Case{"the last line none", {{13, "NULL"}}, {13, 11, 12}},
                          Case{"a middle line none", {{12, "NULL"}}, {12, 13, 11}},
                          Case{"one none, one as two", {{12, "NULL"}, {11, "'104,106'"}}, {12, 13, 11}},
                          Case{"the last none, one as two", {{13, "NULL"}, {11, "'104,106'"}}, {13, 12, 11}},
                          Case{"one a fraction", {{11, "104.5"}}, {13, 11, 12}},
                          Case{"one past a line number's kind", {{11, "5000000000"}}, {13, 12, 11}}}) {
        SCOPED_TRACE(c.why);
        for (const auto& [account, sql] : c.numbers) number(account, sql);
        DlyRDDepositList read(gdbPos, 0);
        read.openDate(day);
        DlyRDDepoFilter f;
        f.dueDate = day;
        EXPECT_EQ(read.tally(f).lines, 3);
        EXPECT_EQ(dao::format(read.tally(f).total, "0.00"), "30.00");
        std::vector<std::int32_t> accounts;
        for (const dao::RowValues& r : read.rows(f, 0, 10))
            accounts.push_back(static_cast<std::int32_t>(r.at("DlyRD_IdNo").toLong()));
        EXPECT_EQ(accounts, c.accounts);
        number(11, "104");
        number(12, "105");
        number(13, "103");
    }
}

// A copy made by a line stored inside the caller's transaction goes with it
// when that is rolled back: the list reads the posted rows again, and the
// next line stored makes the copy afresh.
TEST_F(DlyRDRegularDepositTest, ACopyRolledBackWithItsCallersWorkIsMadeAgain)
{
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("15/03/2011"));
    const std::int32_t due11 = dueOn(11, "15/03/2011");
    const DlyRDDepoFilter f{dmy("15/03/2011"), -1, -1, {}, false};
    EXPECT_EQ(dao::format(list.total(f), "0.00"), "30.00");
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    list.store(due11, true, dmy("15/03/2011"), *dao::Currency::parse("20"));
    EXPECT_TRUE(list.copied());
    EXPECT_EQ(dao::format(list.total(f), "0.00"), "50.00");
    ws.rollback();
    EXPECT_FALSE(list.copied());
    EXPECT_EQ(dao::format(list.total(f), "0.00"), "30.00");
    EXPECT_TRUE(list.changes().empty());
    list.store(due11, true, dmy("15/03/2011"), *dao::Currency::parse("20"));
    EXPECT_TRUE(list.copied());
    EXPECT_EQ(dao::format(list.total(f), "0.00"), "50.00");
    ASSERT_EQ(list.changes().size(), 1u);
    EXPECT_EQ(list.changes().front().tranId, due11);
}

// A copy rolled back after the list held another day's finds the table as
// the new day left it, empty: none of the other day's lines is listed.
TEST_F(DlyRDRegularDepositTest, ACopyRolledBackAfterAnotherDaysCopyListsTheNewDayAlone)
{
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("13/03/2011"));
    ASSERT_FALSE(list.tableName().empty());
    list.openDate(dmy("14/03/2011"));
    const DlyRDDepoFilter f{dmy("14/03/2011"), -1, -1, {}, false};
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    ASSERT_FALSE(list.tableName().empty());
    ws.rollback();
    EXPECT_FALSE(list.copied());
    const std::vector<dao::RowValues> rows = list.rows(f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at("Tran_Idno").toLong(), 102);
    EXPECT_EQ(dao::format(list.total(f), "0.00"), "0.00");
}

// The window opens without copying the day; the first line stored copies it.
TEST_F(DlyRDRegularDepositTest, TheWindowCopiesTheDayAtTheFirstLineStored)
{
    open();
    EXPECT_FALSE(form_->list().copied());
    EXPECT_EQ(total(), "30.00");
    tick(11);
    QTest::keyClick(form_->grid(), rowOf(11) > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_TRUE(form_->list().copied());
    EXPECT_EQ(total(), "50.00");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(balance(11), "40.00");
}

// A tick stored as its line is left moves the total at once, Ok or not.
TEST_F(DlyRDRegularDepositTest, LeavingATickedLineShowsTheNewTotal)
{
    open();
    // To the line above, or below for the first.
    const auto leave = [&](std::int32_t account) {
        QTest::keyClick(form_->grid(), rowOf(account) > 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_NE(form_->grid()->currentIndex().row(), rowOf(account));
    };
    tick(11);
    EXPECT_EQ(total(), "30.00") << "not stored yet";
    leave(11);
    EXPECT_EQ(total(), "50.00");
    tick(12);
    leave(12);
    EXPECT_EQ(total(), "100.00");
    EXPECT_EQ(balance(11), "20.00") << "nothing posted before Ok";
}

TEST_F(DlyRDRegularDepositTest, ADateAfter2099IsRefused)
{
    open();
    typeDate("01/01/2100");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Invalid Due Deposit Date");
    answers.clear();
    EXPECT_EQ(rows()->rowCount(), 3) << "the list stays";
}

TEST_F(DlyRDRegularDepositTest, ChangingTheDateWithEditsAsksToSaveThem)
{
    open();
    tick(11);
    answers.yes();
    typeDate("14/03/2011");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Save Changes?");
    answers.clear();
    EXPECT_EQ(balance(11), "40.00");
    ASSERT_EQ(rows()->rowCount(), 1);
    tick(11);
    answers.no();
    typeDate("15/03/2011");
    answers.clear();
    EXPECT_EQ(tranRow(102), "14/03/2011 - 0.00 Regular Deposit") << "No drops the edit";
    // Saved on the way and the rest dropped: nothing typed is left, so Cancel asks only to quit.
    answers.yes();
    click(form_, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
}

TEST_F(DlyRDRegularDepositTest, TheSubscriberFilterListsEveryAccountOfTheSubscriber)
{
    open();
    choose(form_, "qdbSubscriber", "Shri Anil Kapoor");
    QTest::keyClick(child<QLineEdit>(form_, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(rows()->rowCount(), 2);
    EXPECT_EQ(rows()->value(0, "DlyRD_IdNo").toLong(), 11);
    EXPECT_EQ(rows()->value(1, "DlyRD_IdNo").toLong(), 12);
    EXPECT_EQ(total(), "0.00");
    // A line ticked under the filter outlives the filter's change.
    tick(11);
    masters::testing::chooseAfresh(form_, "qdbSubscriber", "Kum Bela Rao");
    QTest::keyClick(child<QLineEdit>(form_, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(rows()->rowCount(), 1);
    masters::testing::type(form_, "qdbSubscriber", "");
    QTest::keyClick(child<QLineEdit>(form_, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(rows()->rowCount(), 3);
    EXPECT_TRUE(rows()->value(rowOf(11), "Depo_Recv").toBool());
    EXPECT_EQ(total(), "50.00");
}

// A closed window's table goes back emptied: the next window takes it.
TEST_F(DlyRDRegularDepositTest, EachWindowHasItsOwnWorkTableEmptiedOnClose)
{
    open();
    const std::string first = form_->list().tableName();
    QPointer<frmDlyRDDeposit> one = form_;
    open();
    const std::string second = form_->list().tableName();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(data::kDlyRDDepoWorkPrefix, 0), 0u) << first;
    answers.yes();
    click(one, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
    const auto rowsIn = [](const std::string& table) {
        dao::Recordset rs = gdbPos.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(table),
                                                 dao::RecordsetType::ForwardOnly);
        return rs.field(0).value().toLong();
    };
    EXPECT_EQ(rowsIn(first), 0);
    const long dues = rowsIn(second);
    EXPECT_GT(dues, 0);
    open();
    EXPECT_EQ(form_->list().tableName(), first);
    EXPECT_EQ(rowsIn(first), dues);
    EXPECT_EQ(rows()->rowCount(), dues);
}

TEST_F(DlyRDRegularDepositTest, SelectAllLeavesLinesWithAnAmountAndDeselectAllAsksForTheReceivedOnes)
{
    open();
    tick(11);
    typeCell(11, "Tran_Amt", "25");
    click(form_, "cmdSelect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(rows()->value(rowOf(11), "Tran_Amt").toCurrency(), *dao::Currency::parse("25"));
    EXPECT_EQ(rows()->value(rowOf(12), "Tran_Amt").toCurrency(), *dao::Currency::parse("50"));
    EXPECT_EQ(total(), "105.00");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(balance(11), "45.00");
    EXPECT_EQ(balance(12), "50.00");
    EXPECT_EQ(tranRow(103), "15/03/2011 15/03/2011 30.00 cash") << "already received: not posted again";

    click(form_, "cmdDeselect");
    EXPECT_EQ(total(), "0.00");
    answers.yes();
    click(form_, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "3 received deposit(s) will be marked not received. Continue?");
    answers.clear();
    EXPECT_EQ(balance(11), "20.00");
    EXPECT_EQ(balance(12), "0.00");
    EXPECT_EQ(balance(13), "0.00");
}

// Lines Select All cannot receive (a due of nothing, an extra deposit taken
// below nothing) are left as they are, unasked; every other open line of
// every date is received, and the lines, the total and the copy agree.
TEST_F(DlyRDRegularDepositTest, SelectAllLeavesTheLinesItCannotReceiveAsTheyAre)
{
    addDue(13, 110, "15/03/2011", "0");
    gdbPos.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, "
                   "Remark) VALUES (13, 120, 1, ?, 0, ?, -5, 'Extra')",
                   dao::opt::FailOnError, {dao::Date(), dmy("10/03/2011")});
    open();
    typeDate("");
    ASSERT_EQ(rows()->rowCount(), 7);
    click(form_, "cmdSelect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    const std::string due11 = std::to_string(dueOn(11, "15/03/2011")), due12 = std::to_string(dueOn(12, "15/03/2011"));
    std::vector<std::string> shown;
    for (int r = 0; r < rows()->rowCount(); ++r)
        shown.push_back(std::to_string(rows()->value(r, "Tran_Idno").toLong()) + " " +
                        (rows()->value(r, "Depo_Recv").toBool() ? "ticked " : "open ") +
                        dao::format(rows()->value(r, "Tran_Amt").toCurrency(), "0.00"));
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected{"101 ticked 20.00", "102 ticked 20.00", "103 ticked 30.00", "110 open 0.00",
                                      "120 open -5.00",   due11 + " ticked 20.00", due12 + " ticked 50.00"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(total(), "135.00");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Sum(Tran_Amt) FROM " + dao::bracketName(form_->list().tableName()), {})
                  .toCurrency(),
              *dao::Currency::parse("135"));
    EXPECT_EQ(rows()->changedRows().size(), 0u) << "nothing left pending in the grid";
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(tranRow(102), "14/03/2011 14/03/2011 20.00 Regular Deposit");
    EXPECT_EQ(tranRow(110), "15/03/2011 - 0.00 Regular Deposit");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno = 120", {}).toCurrency(),
              *dao::Currency::parse("-5"));
}

// Select All receives each open line as due, Deselect All clears them all,
// the received one included; the copy holds what a line stored alone would.
TEST_F(DlyRDRegularDepositTest, SelectAllAndDeselectAllStoreEveryLineOfTheCopy)
{
    open();
    const std::string table = form_->list().tableName();
    click(form_, "cmdSelect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    // 13 was received before: left as the list copied it.
    EXPECT_EQ(copied(table), (std::vector<std::string>{"13 1 30.0 2011-03-15", "11 -1 20.0 2011-03-15",
                                                       "12 -1 50.0 2011-03-15"}));
    EXPECT_EQ(total(), "100.00");
    click(form_, "cmdDeselect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(copied(table), (std::vector<std::string>{"13 0 0.0 1899-12-30", "11 0 0.0 1899-12-30",
                                                       "12 0 0.0 1899-12-30"}));
    EXPECT_EQ(total(), "0.00");
    EXPECT_FALSE(rows()->value(rowOf(13), "Depo_Recv").toBool());
    EXPECT_TRUE(rows()->value(rowOf(13), "Tran_Date").isNull());
}

// Lines stored all at once keep the rule of a line stored alone: a line
// with nothing due or no due day is not received, and a receipt takes the
// due's day without its hour.
TEST_F(DlyRDRegularDepositTest, LinesStoredAllAtOnceKeepTheRuleOfALine)
{
    addDue(13, 110, "15/03/2011", "0");
    addDue(13, 111, "15/03/2011", "12.3456");
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("15/03/2011"));
    const std::int32_t due11 = dueOn(11, "15/03/2011"), due12 = dueOn(12, "15/03/2011");
    // 12's due carries an hour; 111's has lost its day.
    gdbPos.execute("UPDATE " + dao::bracketName(list.tableName()) + " SET Due_Date = ? WHERE Tran_Idno = ?",
                   dao::opt::FailOnError, {dao::Date::fromYmdHms(2011, 3, 15, 16, 45, 0), due12});
    gdbPos.execute("UPDATE " + dao::bracketName(list.tableName()) + " SET Due_Date = Null WHERE Tran_Idno = 111",
                   dao::opt::FailOnError);
    list.storeAll({due11, due12, 110, 111}, true);
    EXPECT_EQ(copied(list.tableName()),
              (std::vector<std::string>{"13 1 30.0 2011-03-15", "13 0 0.0 1899-12-30", "13 0 0.0 1899-12-30",
                                        "11 -1 20.0 2011-03-15", "12 -1 50.0 2011-03-15"}));
    EXPECT_EQ(list.total({}), *dao::Currency::parse("100"));
    list.storeAll({103, due12}, false);
    EXPECT_EQ(copied(list.tableName()),
              (std::vector<std::string>{"13 0 0.0 1899-12-30", "13 0 0.0 1899-12-30", "13 0 0.0 1899-12-30",
                                        "11 -1 20.0 2011-03-15", "12 0 0.0 1899-12-30"}));
    list.storeAll({}, true);
    EXPECT_EQ(list.total({}), *dao::Currency::parse("20"));
}

// The posting moves the ledger's kept totals once for all its lines, to what
// the rows then sum; one refused part way leaves them, the rows and their
// triggers as they were; a plain write after it moves them as ever.
TEST_F(DlyRDRegularDepositTest, APostingMovesTheKeptLedgerTotalsAsItsRowsSum)
{
    ASSERT_TRUE(data::hasDlyRDLedgerTotals(gdbPos));
    // All time, or of the year 2010 - 2011, which every row here is dated in.
    const auto deposits = [](std::optional<int> year = std::nullopt) {
        const std::optional<data::DlyRDLedgerTotals> t =
            data::keptDlyRDLedgerTotals(gdbPos, gdbAgent.name(), std::nullopt, year);
        return t ? dao::format(t->deposits, "0.00") : std::string("none");
    };
    // The deposits the ledger sums: each account's rows from its forced day on.
    const auto rowsSum = [] {
        return dao::format(kd::test::scalarOf(gdbPos,
                                              "SELECT Sum(t.Tran_Amt) FROM DlyRD_Tran AS t JOIN DlyRD_Main AS m ON "
                                              "m.DlyRD_IdNo = t.DlyRD_IdNo WHERE t.Tran_Type = 1 AND "
                                              "t.Tran_Date >= m.ForceOB_Date")
                               .toCurrency(),
                           "0.00");
    };
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("15/03/2011"));
    // 13/03's 20 and 15/03's 30 (in cash).
    EXPECT_EQ(deposits(), "50.00");
    const std::int32_t due11 = dueOn(11, "15/03/2011"), due12 = dueOn(12, "15/03/2011");
    list.post({{11, due11, true, dmy("15/03/2011"), *dao::Currency::parse("20")},
               {12, due12, true, dmy("15/03/2011"), *dao::Currency::parse("50")},
               {13, 103, false, dao::Date(), dao::Currency()},
               {13, 900, true, dmy("15/03/2011"), *dao::Currency::parse("7.50")}});
    EXPECT_EQ(rowsSum(), "97.50");
    EXPECT_EQ(deposits(), "97.50");
    EXPECT_EQ(deposits(2010), "97.50");
    EXPECT_TRUE(data::hasDlyRDLedgerTotals(gdbPos));
    // 14/03 paid, then a line of no amount refused: nothing of it stays.
    EXPECT_THROW(list.post({{11, 102, true, dmy("14/03/2011"), *dao::Currency::parse("20")},
                            {12, due12, true, dmy("15/03/2011"), dao::Currency()}}),
                 DlyRDDepoRefusal);
    EXPECT_EQ(tranRow(102), "14/03/2011 - 0.00 Regular Deposit");
    EXPECT_EQ(deposits(), "97.50");
    EXPECT_EQ(deposits(2010), "97.50");
    EXPECT_TRUE(data::hasDlyRDLedgerTotals(gdbPos));
    gdbPos.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = 20 WHERE Tran_Idno = 102", dao::opt::FailOnError,
                   {dmy("14/03/2011")});
    EXPECT_EQ(rowsSum(), "117.50");
    EXPECT_EQ(deposits(), "117.50");
    EXPECT_EQ(deposits(2010), "117.50");
}

// An id two accounts share counts its rows once for each in the kept
// totals, which the posting leaves to the file's triggers: they come to what
// the rows sum all the same.
TEST_F(DlyRDRegularDepositTest, APostingOverAnIdTwoAccountsShareStillMovesTheTotalsRight)
{
    DlyRDDepositList list(gdbPos, 0);
    list.openDate(dmy("15/03/2011"));
    const std::int32_t due11 = dueOn(11, "15/03/2011"), due12 = dueOn(12, "15/03/2011");
    gdbPos.execute("INSERT INTO DlyRD_Main SELECT * FROM DlyRD_Main WHERE DlyRD_IdNo = 12", dao::opt::FailOnError);
    list.post({{11, due11, true, dmy("15/03/2011"), *dao::Currency::parse("20")},
               {12, due12, true, dmy("15/03/2011"), *dao::Currency::parse("50")}});
    const std::optional<data::DlyRDLedgerTotals> t = data::keptDlyRDLedgerTotals(gdbPos, gdbAgent.name(), std::nullopt);
    ASSERT_TRUE(t);
    // 50 before (13/03's 20, 15/03's 30), then 20, and 50 for each account of id 12.
    EXPECT_EQ(dao::format(t->deposits, "0.00"), "170.00");
    EXPECT_EQ(t->accounts, 4);
}

TEST_F(DlyRDRegularDepositTest, TheChosenHeadingsSortTheList)
{
    open();
    std::vector<long> listed;
    const auto order = [&] {
        listed.clear();
        for (int r = 0; r < rows()->rowCount(); ++r) listed.push_back(rows()->value(r, "DlyRD_IdNo").toLong());
        return listed;
    };
    ASSERT_EQ(order(), (std::vector<long>{13, 11, 12})) << "as the rows were made";
    click(form_, "cmdDesc");
    EXPECT_EQ(order(), (std::vector<long>{13, 11, 12})) << "nothing chosen: left as it is";
    form_->grid()->setChosenColumns({rows()->columnOf("AcNo")});
    click(form_, "cmdDesc");
    EXPECT_EQ(order(), (std::vector<long>{13, 12, 11}));
    click(form_, "cmdAscen");
    EXPECT_EQ(order(), (std::vector<long>{11, 12, 13}));
    // By subscriber number (Anil 2 before Bela 4), then as made.
    form_->grid()->setChosenColumns({rows()->columnOf("Indv_Name")});
    click(form_, "cmdDesc");
    EXPECT_EQ(order(), (std::vector<long>{13, 11, 12}));
}

TEST_F(DlyRDRegularDepositTest, AFamilyListsItsMembersAccountsAndAnEmptyOneNothing)
{
    struct Case {
        const char* family;
        std::vector<long> accounts;
    };
    const std::vector<Case> cases{{"KAPOOR", {11, 12}}, {"EMPTY", {}}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        masters::testing::chooseAfresh(form_, "qdbFamily", c.family);
        QTest::keyClick(child<QLineEdit>(form_, "qdbFamily"), Qt::Key_Tab);
        std::vector<long> listed;
        for (int r = 0; r < rows()->rowCount(); ++r) listed.push_back(rows()->value(r, "DlyRD_IdNo").toLong());
        EXPECT_EQ(listed, c.accounts);
    }
}

TEST_F(DlyRDRegularDepositTest, InAnAgencyGroupOnlyTheAgencysAccountsAreListed)
{
    addDaily(14, 6, "01/03/2011", "10", "15/03/2011", "", "0");
    gdbPos.execute("UPDATE DlyRD_Main SET Agnt_Sno = 2 WHERE DlyRD_IdNo = 14", dao::opt::FailOnError);
    const bool wasGroup = gbGroupMode;
    gbGroupMode = true;
    open();
    gbGroupMode = wasGroup;
    EXPECT_NE(dueOn(14, "15/03/2011"), 0) << "its dues are made all the same";
    for (int r = 0; r < rows()->rowCount(); ++r) EXPECT_NE(rows()->value(r, "DlyRD_IdNo").toLong(), 14);
    EXPECT_EQ(rows()->rowCount(), 3);
}

TEST_F(DlyRDRegularDepositTest, CancelWithEditsAsksToSaveThem)
{
    open();
    tick(11);
    cancelAskedNoKeeps();
    answers.yes().yes();
    click(form_, "cmdCancel");
    ASSERT_EQ(answers.count(), 2u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Save Changes?");
    answers.clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
    EXPECT_EQ(balance(11), "40.00");
}

// Cancel after an Ok asks "Quit Y/N" as ever; with nothing typed since,
// Yes closes without asking to save.
TEST_F(DlyRDRegularDepositTest, CancelAfterAnOkAsksQuitYN)
{
    open();
    tick(11);
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    cancelAskedNoKeeps();
    typeCell(11, "Tran_Amt", "25");
    click(form_, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    answers.yes();
    click(form_, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
    EXPECT_EQ(balance(11), "45.00");
}

// Ticks all taken back again leave nothing to save: Cancel asks only to quit.
TEST_F(DlyRDRegularDepositTest, CancelAfterSelectAllAndDeselectAllAsksNothingToSave)
{
    open();
    // 14/03 lists account 11's one due, not received.
    typeDate("14/03/2011");
    ASSERT_EQ(rows()->rowCount(), 1);
    click(form_, "cmdSelect");
    EXPECT_EQ(total(), "20.00");
    click(form_, "cmdDeselect");
    EXPECT_EQ(total(), "0.00");
    answers.yes();
    click(form_, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u) << rdtSaid();
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
    EXPECT_EQ(tranRow(102), "14/03/2011 - 0.00 Regular Deposit");
}

// Under a subscriber, Select All and Deselect All store that subscriber's
// lines alone; the others' stay in the copy as they were.
TEST_F(DlyRDRegularDepositTest, SelectAllAndDeselectAllKeepToTheListedLines)
{
    open();
    const std::string table = form_->list().tableName();
    choose(form_, "qdbSubscriber", "Kum Bela Rao");
    QTest::keyClick(child<QLineEdit>(form_, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(rows()->rowCount(), 1);
    click(form_, "cmdDeselect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(copied(table), (std::vector<std::string>{"13 0 0.0 1899-12-30", "11 0 0.0 1899-12-30",
                                                       "12 0 0.0 1899-12-30"}));
    EXPECT_EQ(total(), "0.00");
    masters::testing::chooseAfresh(form_, "qdbSubscriber", "Shri Anil Kapoor");
    QTest::keyClick(child<QLineEdit>(form_, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(rows()->rowCount(), 2);
    click(form_, "cmdSelect");
    EXPECT_EQ(answers.count(), 0u) << rdtSaid();
    EXPECT_EQ(copied(table), (std::vector<std::string>{"13 0 0.0 1899-12-30", "11 -1 20.0 2011-03-15",
                                                       "12 -1 50.0 2011-03-15"}));
    EXPECT_EQ(total(), "70.00");
    EXPECT_TRUE(rows()->value(1, "Depo_Recv").toBool());
    EXPECT_EQ(rows()->value(1, "Tran_Amt").toCurrency(), *dao::Currency::parse("50"));
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
