// The financial-year master driven as a user does: the years listed with the
// forced closing balances marked, a forced balance chosen, typed and stored
// (the loan reset and the ledger recalculated), the last year closed and the
// next opened, and the cases where it refuses or a write fails.
#include "agency_fixture.h"
#include "../edited_choice_double.h"
#include "ppf_ui_fixture.h"
#include "form_keys.h"

#include <ppf/finyear_form.h>
#include <ppf/recalc.h>
#include <ppf/services.h>
#include <ppf/status_view.h>

#include <masters/services.h>
#include <shell/mainwindow.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <memory>

#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Meant for literals in dd/mm/yyyy form that are known to be valid. The optional is dereferenced
// without a check, so text that does not parse is undefined behaviour rather than a failed test.
dao::Date fyDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency fyRs(const std::string& text) { return *dao::Currency::parse(text); }

// Each test runs on one client and one PPF account, number 7, and adds the years and transactions
// it needs. The form is opened directly with open(), or by its registered name, with or without
// the main window from openMain(). Expected rows are compared as strings, so a failure prints the
// whole row.
class FinYearFormTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // asked for here. Otherwise the inserts below would run against databases that were never
        // opened.
        if (HasFatalFailure()) return;
        // The rates table has to exist before addPPFRate() writes to it. The single rate added is
        // why every interest figure below is worked at 8 per cent.
        createRatesTables();
        // 8 per cent from March 2003 to November 2011, as published.
        addPPFRate(fyDmy("01/03/2003"), 8);
        // Number 4 is the Indv_Idno that addAccount() writes into the account, so the client and
        // the account must keep the same number for the name to be found.
        addClient(4, "Kamla Devi");
        // Passed on 01/04/2010: first maturity 31/03/2025.
        addAccount(7, "31/03/2025");
    }
    void TearDown() override
    {
        // The runner set by a test captures that test's local variables by reference. It is
        // dropped first, so that closing the windows below cannot call into variables that are
        // gone.
        masters::setModalRunner({});
        if (main) {
            // The forms are closed while their main window still exists, then the window itself
            // goes. The deferred deletes are run last, so a form waiting in deleteLater is
            // destroyed here and not in the middle of the next test.
            main->CloseAllForms();
            main->setQuitConfirmed(true);
            main->close();
            main.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // If the form went with the main window or deleted itself, the QPointer is already null
        // and this does nothing. Otherwise the test owns the form and must delete it.
        delete form.data();
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        shell::unregisterForm("frmVPPFAccountStautus");
        AgencyTest::TearDown();
    }

    static void addAccount(int id, const std::string& mat)
    {
        // The loan columns are filled with values other than zero or null (900, 1200, 2 and three
        // dates), so that a reset of the loan can be told from a loan left alone. The values
        // follow the order of the placeholders: passing, maturity, loan start, interest due, last
        // repayment.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Ldgr_FoNo, Pass_Date, Mat_Date, "
                       "Noof_Extn, Tot_Amt, Loan_Amt, LoanSt_Date, Int_Bal, IntPay_Cnt, IntDud_Date, LstRepay_Date) "
                       "VALUES (?, 1, 4, 'PPF-1001', 'LF-7', ?, ?, 0, 0, 900, ?, 1200, 2, ?, ?)",
                       dao::opt::FailOnError,
                       {id, fyDmy("01/04/2010"), fyDmy(mat), fyDmy("10/05/2010"), fyDmy("31/03/2011"), fyDmy("10/06/2010")});
    }
    // A year row: amounts as given, the rest 0.
    static void addYear(const std::string& begin, const std::string& open, const std::string& depo,
                        const std::string& interest, const std::string& close, bool forced = false,
                        const std::string& forcedLoan = "0")
    {
        // The year's end is worked out from its beginning: 01/04/2010 gives 31/03/2011. Only a
        // beginning on 1 April makes a full financial year.
        const dao::Date b = fyDmy(begin);
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, Depo_Int, "
                       "Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Misc_TDr, Misc_TCr, Loan_Avail, Loan_Repay, "
                       "Is_ForzenCB, Forzen_LoanBal) VALUES (7, ?, ?, 1, ?, ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, ?, ?)",
                       dao::opt::FailOnError,
                       {b, dao::Date::fromYmd(b.year() + 1, 3, 31), fyRs(open), fyRs(depo), fyRs(interest), fyRs(close),
                        forced, fyRs(forcedLoan)});
    }
    static void addDeposit(int tranId, const std::string& on, const std::string& amount)
    {
        // A plain deposit is type 1 with Mach_Gen 0, which is why trans() prints it without the
        // trailing M.
        gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, "
                       "IsDisHonoured, Mach_Gen, Edit_Amt) VALUES (7, ?, ?, ?, 1, 2, 0, 0, 0)",
                       dao::opt::FailOnError, {tranId, fyDmy(on), fyRs(amount)});
    }

    // A year-end interest credit the user edited to `amount`.
    static void addEditedCredit(int tranId, const std::string& on, const std::string& amount)
    {
        // Tran_Amt and Edit_Amt both hold the edited amount and ReCal_Int is set. This is the
        // state that makes the recalculation ask which amount to keep.
        gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, "
                       "IsDisHonoured, Mach_Gen, Edit_Amt, ReCal_Int) VALUES (7, ?, ?, ?, 11, 2, 0, 1, ?, 1)",
                       dao::opt::FailOnError, {tranId, fyDmy(on), fyRs(amount), fyRs(amount)});
    }
    // "Tran_Amt Edit_Amt ReCal_Int" of the interest credit on `on`.
    static std::string credit(const std::string& on)
    {
        // Only the first matching row is read, so a doubled credit would not show here. The test
        // that cares counts the type 11 rows itself.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT * FROM PPF_Tran WHERE PPF_Idno = 7 AND Tran_Type = 11 AND Tran_Date = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fyDmy(on)});
        if (r.eof()) return "<none>";
        const std::string out = r.value("Tran_Amt").toCurrency().toString() + " " +
                                r.value("Edit_Amt").toCurrency().toString() + " " +
                                (r.value("ReCal_Int").toBool() ? "1" : "0");
        r.close();
        return out;
    }
    // "begin open depo interest close forced forcedLoan" of each year.
    static std::vector<std::string> years()
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM PPF_FinYr WHERE PPF_Idno = 7 ORDER BY FinYearB",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        // Null is printed apart from zero, so a column that was never filled cannot pass for one
        // holding 0.
        const auto money = [&r](const char* f) {
            const dao::Variant v = r.value(f);
            return v.isNull() ? std::string("<null>") : v.toCurrency().toString();
        };
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("FinYearB").toDate().dateOnly().toDmy() + " " + money("Open_Bal") + " " +
                          money("Depo_Amt") + " " + money("Depo_Int") + " " + money("Close_Bal") + " " +
                          (r.value("Is_ForzenCB").toBool() ? "forced " : "open ") + money("Forzen_LoanBal"));
        r.close();
        return out;
    }
    // "type date amount machine-made" of the account's transactions.
    static std::vector<std::string> trans()
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM PPF_Tran WHERE PPF_Idno = 7 ORDER BY Tran_Date, Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        // The order is by date and then by number, so a year-end credit follows the deposits of
        // its year whatever number it was given.
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Type").toLong()) + " " +
                          r.value("Tran_Date").toDate().dateOnly().toDmy() + " " +
                          r.value("Tran_Amt").toCurrency().toString() + (r.value("Mach_Gen").toBool() ? " M" : ""));
        r.close();
        return out;
    }
    static std::vector<std::string> files()
    {
        // A picture of all three tables, taken before and after an action to prove that nothing
        // was written. Each table is read in key order, so two pictures differ only when the rows
        // do.
        std::vector<std::string> all = kd::test::tableRows(gdbPos, "PPF_Main", "PPF_Idno");
        for (std::string& r : kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB")) all.push_back(r);
        for (std::string& r : kd::test::tableRows(gdbPos, "PPF_Tran", "Tran_Idno")) all.push_back(r);
        return all;
    }
    static std::string accText(const std::string& field)
    {
        // The field name is joined into the SQL text, so this takes only column names written in
        // the test. Dates come back as dd/mm/yyyy and null as a marker, which lets a cleared date
        // be told from a kept one.
        const dao::Variant v = kd::test::scalarOf(gdbPos, "SELECT " + field + " FROM PPF_Main WHERE PPF_Idno = 7");
        if (v.isNull()) return "<null>";
        if (v.isDate()) return v.toDate().dateOnly().toDmy();
        return v.toString();
    }

    void open(int id = 7)
    {
        // The form has no parent here, so it stays alive until the test or TearDown deletes it. A
        // test that opens several in a loop must delete each one first, or the pointer to the
        // earlier form is lost.
        form = new frmPPFFinYrDtl;
        form->Menu(id);
    }
    ui::EntryGrid* grid() const { return child<ui::EntryGrid>(form, "GrdFinYr"); }
    std::string cell(int row, int column) const
    {
        // This is the text as the user sees it, with separators and decimals ("1,080.00"), unlike
        // the plain amounts years() reads from the table ("1080").
        return grid()->entryModel()->displayText(row, column).toStdString();
    }
    // A click on a line; with `add` the line joins those selected (Ctrl).
    void clickLine(int row, bool add = false)
    {
        // The click goes to the middle of the row's first cell, in viewport coordinates, so the
        // selection changes through the same mouse events a user causes.
        const QRect r = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier, r.center());
    }
    // The inputs' amounts ("1080", "0").
    std::string forcedCB() const { return child<widgets::RealBox>(form, "mhrFrozenCB")->currency().toString(); }
    std::string forcedLoan() const
    {
        return child<widgets::RealBox>(form, "mhrFrozenLoanBalance")->currency().toString();
    }
    // The frame counts as open when the group box is enabled. Qt disables the children of a
    // disabled box, so this one state governs the inputs and the buttons inside it.
    bool frameOn() const { return child<QGroupBox>(form, "fraFrozen")->isEnabled(); }
    void typeForced(const QString& cb, const QString& loan)
    {
        masters::testing::type(form, "mhrFrozenCB", cb);
        masters::testing::type(form, "mhrFrozenLoanBalance", loan);
    }

    // The program's main window at the tester's size, the PPF windows opening in it by name.
    void openMain()
    {
        // The names must be registered before any shell::openForm() call, which finds a form by
        // name only. The fixed size matters to the test that checks where the form is placed.
        registerForms();
        main = std::make_unique<frmAppMain>();
        main->resize(1280, 900);
        main->show();
        QApplication::processEvents();
    }
    // Gives null when the form stands alone or its parent is some other widget, so callers assert
    // the result before using it.
    QMdiSubWindow* frameOf(QWidget* w) const { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    // The grid's lines as "year deposit interest closing".
    std::vector<std::string> gridLines() const
    {
        std::vector<std::string> out;
        // Columns 0, 2, 6 and 8 are the ones a changed deposit alters, along with the year that
        // names the line.
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out.push_back(cell(r, 0) + " " + cell(r, 2) + " " + cell(r, 6) + " " + cell(r, 8));
        return out;
    }

    // A QPointer, because the form can be destroyed by its own closing or by the main window, and
    // the tests and TearDown must then see null rather than a dangling address.
    QPointer<frmPPFFinYrDtl> form;
    // Stays null unless the test calls openMain(), and TearDown relies on that to skip the closing
    // steps.
    std::unique_ptr<frmAppMain> main;
};

TEST_F(FinYearFormTest, OpeningShowsTheAccountAndOneLinePerYearWithTheForcedBalancesMarked)
{
    addYear("01/04/2010", "0", "1000", "80", "1080");
    // The closing balance of 5000 is deliberately not what the other columns add up to (1080 +
    // 2000 = 3080), as is natural for a forced one. The grid is expected to show it as stored.
    addYear("01/04/2011", "1080", "2000", "0", "5000", true, "300");
    open();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Financial Year Master");
    EXPECT_EQ(child<QLineEdit>(form, "txtIndvName")->text().trimmed(), "Kamla Devi");
    EXPECT_EQ(child<QLineEdit>(form, "txtAcNo")->text(), "PPF-1001");
    EXPECT_EQ(child<QLineEdit>(form, "txtLedgNo")->text(), "LF-7");
    EXPECT_EQ(child<QLineEdit>(form, "mhdAcSDate")->text(), "01/04/2010");
    EXPECT_EQ(child<QLineEdit>(form, "mhdMatDate")->text(), "31/03/2025");
    EXPECT_EQ(child<QLabel>(form, "Label3")->text().toStdString(),
              " If you do not wish to enter all transactions for old year(s) then you can set the closing balance(s), "
              "by forcefully editing the closing balance of the desired year(s). The last edited balance will be "
              "considered for future calculations.");
    EXPECT_FALSE(frameOn());

    ASSERT_EQ(grid()->model()->rowCount(), 2);
    std::vector<std::string> first, second;
    // Columns 0 to 8 are the visible ones. Column 7 is the forced loan balance: a dash on an
    // ordinary year, 300.00 on the forced one.
    for (int c = 0; c < 9; ++c) {
        first.push_back(cell(0, c));
        second.push_back(cell(1, c));
    }
    EXPECT_EQ(first, (std::vector<std::string>{"2010 - 2011", "0.00", "1,000.00", "0.00", "0.00", "0.00", "80.00", "  -  ",
                                           "1,080.00"}));
    EXPECT_EQ(second, (std::vector<std::string>{"2011 - 2012", "1,080.00", "2,000.00", "0.00", "0.00", "0.00", "0.00",
                                            "300.00", "5,000.00"}));
    EXPECT_TRUE(grid()->isColumnHidden(9));
    EXPECT_TRUE(grid()->isColumnHidden(10));
    // Only the forced closing balance is drawn in the legend's colours.
    const auto ground = [this](int row, int column) {
        return grid()->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(ground(1, 8), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(grid()->model()->index(1, 8).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // Validity is checked on the variant itself: an ordinary cell must supply no colour at all,
    // not merely a different one.
    EXPECT_FALSE(grid()->model()->index(0, 8).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grid()->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(answers.count(), 0u);
}

// The forced balance's inputs and its two buttons are worked only while the
// frame is open: closed, none of them takes a click or a key.
TEST_F(FinYearFormTest, TheFrameClosedLeavesItsInputsAndButtonsOff)
{
    addYear("01/04/2010", "0", "1000", "80", "1080");
    open();
    const std::vector<const char*> inFrame{"mhrFrozenCB", "mhrFrozenLoanBalance", "cmdGetCalculated", "cmdUpdate"};
    for (const char* name : inFrame) EXPECT_FALSE(child<QWidget>(form, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QWidget>(form, "cmdEdit")->isEnabled());
    EXPECT_TRUE(child<QWidget>(form, "cmdNextYear")->isEnabled());
    // Edit works on the selected line, so one has to be chosen before the button is pressed.
    clickLine(0);
    click(form, "cmdEdit");
    ASSERT_TRUE(frameOn());
    for (const char* name : inFrame) EXPECT_TRUE(child<QWidget>(form, name)->isEnabled()) << name;
    // The legend is read, never typed in.
    auto* legend = child<QLineEdit>(form, "Text1");
    EXPECT_EQ(legend->text(), "####  **** Indicate Forced Balance.");
    EXPECT_TRUE(legend->isReadOnly());
}

TEST_F(FinYearFormTest, AMissingAccountIsRefusedWithItsMessage)
{
    open(99);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The PPF account was not found.");
    // Either outcome is accepted: the form may have deleted itself, which leaves the pointer null,
    // or it may still exist but must not be showing.
    EXPECT_TRUE(!form || !form->isVisible());
}

TEST_F(FinYearFormTest, ClickingALineShowsAForcedBalanceAndOnlyEditOnOneLineOpensTheFrame)
{
    // One ordinary year and one forced year, so that moving between the lines shows both what the
    // inputs display and what closes the frame.
    addYear("01/04/2010", "0", "1000", "80", "1080");
    addYear("01/04/2011", "1080", "2000", "0", "5000", true, "300");
    open();
    // A forced line shows what was forced, in the frame still closed.
    clickLine(1);
    EXPECT_EQ(forcedCB(), "5000");
    EXPECT_EQ(forcedLoan(), "300");
    EXPECT_FALSE(frameOn());
    // An ordinary line shows nothing forced.
    clickLine(0);
    EXPECT_EQ(forcedCB(), "0");
    EXPECT_EQ(forcedLoan(), "0");
    EXPECT_FALSE(frameOn());

    // Both lines chosen: Edit opens nothing.
    clickLine(1, true);
    click(form, "cmdEdit");
    EXPECT_FALSE(frameOn());

    // One line: the frame opens, and a click back on that line keeps what was typed.
    clickLine(0);
    click(form, "cmdEdit");
    EXPECT_TRUE(frameOn());
    typeForced("4321", "10");
    clickLine(0);
    EXPECT_TRUE(frameOn());
    EXPECT_EQ(forcedCB(), "4321");
    // Another line closes the frame and forgets the year being edited.
    clickLine(1);
    EXPECT_FALSE(frameOn());
    // Going back to the first line must not reopen the frame or bring back 4321. Moving away has
    // dropped the edit, and the line shows its own stored state again.
    clickLine(0);
    EXPECT_FALSE(frameOn());
    EXPECT_EQ(forcedCB(), "0");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(FinYearFormTest, GetCalculatedPutsTheYearsComputedClosingBalanceWithoutStoringIt)
{
    // The stored interest is stale: the year earned 80 on 1000 deposited on 01/04/2010 at 8 per cent.
    addYear("01/04/2010", "0", "1000", "0", "1000");
    addDeposit(1, "01/04/2010", "1000");
    open();
    // Taken once the form is open, so the comparison covers just the clicks that follow. The
    // computed 1080 may reach the input, while the stored closing balance stays 1000.
    const std::vector<std::string> before = files();
    clickLine(0);
    click(form, "cmdEdit");
    click(form, "cmdGetCalculated");
    EXPECT_EQ(forcedCB(), "1080");
    EXPECT_EQ(files(), before);
}

// In each case 5000 is forced on 2010 - 2011, whose own interest stays 80. The next year opens at
// 5000, and 5000 + 2000 at 8 per cent earns 560, closing at 7560. In the third case that year is
// itself forced, so it keeps 6000 although the 560 is still recorded.
TEST_F(FinYearFormTest, UpdateStoresTheForcedBalanceResetsTheLoanOfTheLatestForcedYearAndRecalculates)
{
    struct Case {
        const char* name;
        bool laterForced;  // 2011-12 forced before (to 6000, loan 0)
        const char* loan;  // typed with the forced 5000 of 2010-11
        std::vector<std::string> years;
        std::string loanFields;  // Loan_Amt LoanSt_Date LstRepay_Date Int_Bal IntPay_Cnt IntDud_Date
    } cases[] = {
        {"no loan", false, "0",
         {"01/04/2010 0 1000 80 5000 forced 0", "01/04/2011 5000 2000 560 7560 open 0"},
         "0 <null> <null> 0 0 <null>"},
        {"a loan at the forcing", false, "400",
         {"01/04/2010 0 1000 80 5000 forced 400", "01/04/2011 5000 2000 560 7560 open 0"},
         "400 01/04/2010 <null> 0 0 <null>"},
        // An older year than the latest forced one leaves the account's loan as it was.
        {"older than the latest forced", true, "400",
         {"01/04/2010 0 1000 80 5000 forced 400", "01/04/2011 5000 2000 560 6000 forced 0"},
         "900 10/05/2010 10/06/2010 1200 2 31/03/2011"},
    };
    // Both years have ended by this date, so the recalculation works out interest for both of
    // them.
    const dao::ClockScope clock{fyDmy("15/06/2012")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty tables. The account is added again too, because the case
        // before may have reset its loan columns and the third case expects the original ones.
        gdbPos.execute("DELETE FROM PPF_FinYr");
        gdbPos.execute("DELETE FROM PPF_Tran");
        gdbPos.execute("DELETE FROM PPF_Main");
        addAccount(7, "31/03/2025");
        addYear("01/04/2010", "0", "1000", "80", "1080");
        if (c.laterForced)
            addYear("01/04/2011", "1080", "2000", "0", "6000", true, "0");
        else
            addYear("01/04/2011", "1080", "2000", "0", "3080");
        addDeposit(1, "01/04/2010", "1000");
        addDeposit(2, "01/04/2011", "2000");
        open();
        clickLine(0);
        click(form, "cmdEdit");
        typeForced("5000", c.loan);
        click(form, "cmdUpdate");
        // A successful update is silent: no question and no message.
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(years(), c.years);
        // With a loan typed in, the account restarts from that amount, dated at the beginning of
        // the forced year, with the interest and repayment fields emptied. With 0 the start date
        // is null as well.
        EXPECT_EQ(accText("Loan_Amt") + " " + accText("LoanSt_Date") + " " + accText("LstRepay_Date") + " " +
                      accText("Int_Bal") + " " + accText("IntPay_Cnt") + " " + accText("IntDud_Date"),
                  c.loanFields);
        // The inputs are cleared, the frame closed and the grid shows the new balances.
        EXPECT_FALSE(frameOn());
        // The input goes back to 0 although the line now holds a forced 5000: the values are
        // cleared after storing, not loaded again from the line.
        EXPECT_EQ(forcedCB(), "0");
        EXPECT_EQ(cell(0, 8), "5,000.00");
        EXPECT_EQ(cell(1, 1), "5,000.00");
        delete form.data();
    }
}

TEST_F(FinYearFormTest, AddNewYearClosesTheLastYearWithItsInterestAndOpensTheNextWithItsBalance)
{
    // The last year ended on 31/03/2011, so on this date it may be closed.
    const dao::ClockScope clock{fyDmy("15/06/2011")};
    // 1000 on 01/04/2010 earns 12 months at 8 per cent: 80.
    addYear("01/04/2010", "0", "1000", "0", "1000");
    addDeposit(1, "01/04/2010", "1000");
    open();
    click(form, "cmdNextYear");
    EXPECT_EQ(answers.count(), 0u);
    // The closed year is not forced: a later recalculation still works it out.
    EXPECT_EQ(years(), (std::vector<std::string>{"01/04/2010 0 1000 80 1080 open 0", "01/04/2011 1080 0 0 0 open 0"}));
    // Closing posts the interest as a machine-made type 11 transaction on the last day of the
    // year. The account's total then becomes 1000 + 80 = 1080, the same figure the new year opens
    // with.
    EXPECT_EQ(trans(), (std::vector<std::string>{"1 01/04/2010 1000", "11 31/03/2011 80 M"}));
    EXPECT_EQ(accText("Tot_Amt"), "1080");
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), "2011 - 2012");
    EXPECT_EQ(cell(1, 1), "1,080.00");
}

TEST_F(FinYearFormTest, AddNewYearAfterAForcedYearCarriesTheForcedBalanceAndPostsNoInterest)
{
    const dao::ClockScope clock{fyDmy("15/06/2011")};
    // The stored interest is 0 and the deposit would earn 80, so a calculation that wrongly ran
    // would show. The year must keep 0 and 5000, and the next must open at 5000 rather than 1080.
    // The forced loan of 250 stays on its own year.
    addYear("01/04/2010", "0", "1000", "0", "5000", true, "250");
    addDeposit(1, "01/04/2010", "1000");
    open();
    click(form, "cmdNextYear");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(years(),
              (std::vector<std::string>{"01/04/2010 0 1000 0 5000 forced 250", "01/04/2011 5000 0 0 0 open 0"}));
    EXPECT_EQ(trans(), (std::vector<std::string>{"1 01/04/2010 1000"}));
}

TEST_F(FinYearFormTest, AddNewYearLeavesAYearStillRunningOrReachingTheMaturityAlone)
{
    struct Case {
        const char* today;
        const char* maturity;
    } cases[] = {
        {"30/03/2011", "31/03/2025"},  // the year ends tomorrow
        {"15/06/2011", "31/03/2011"},  // the year ends on the maturity
        {"15/06/2011", "30/03/2011"},  // and after it
    };
    addYear("01/04/2010", "0", "1000", "0", "1000");
    addDeposit(1, "01/04/2010", "1000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today + std::string(" ") + c.maturity);
        // The clock is set inside the loop, so each case has its own date and the scope ends
        // before the next one begins.
        const dao::ClockScope clock{fyDmy(c.today)};
        gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ? WHERE PPF_Idno = 7", dao::opt::FailOnError, {fyDmy(c.maturity)});
        const std::vector<std::string> before = files();
        open();
        click(form, "cmdNextYear");
        // The button does nothing and says nothing in these cases. This differs from an account
        // without years, which gets a message.
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        delete form.data();
    }
}

TEST_F(FinYearFormTest, AddNewYearOnAnAccountWithoutYearsSaysSoAndWritesNothing)
{
    const dao::ClockScope clock{fyDmy("15/06/2011")};
    open();
    ASSERT_TRUE(form->isVisible());
    // An account with no years still opens, with an empty grid. It is only the closing that has
    // nothing to work on.
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    const std::vector<std::string> before = files();
    click(form, "cmdNextYear");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This account has no financial year to close.");
    EXPECT_EQ(files(), before);
}

TEST_F(FinYearFormTest, AnEditedInterestCreditIsAskedAboutBeforeTheYearIsClosed)
{
    struct Case {
        const char* name;
        bool keepEdited;
        std::vector<std::string> years;
        std::string credit;  // Tran_Amt Edit_Amt ReCal_Int of the year's credit
    } cases[] = {
        {"the edited amount kept", true,
         {"01/04/2010 0 1000 95 1095 open 0", "01/04/2011 1095 0 0 0 open 0"}, "95 95 1"},
        {"the calculated interest kept", false,
         {"01/04/2010 0 1000 80 1080 open 0", "01/04/2011 1080 0 0 0 open 0"}, "80 0 1"},
    };
    const dao::ClockScope clock{fyDmy("15/06/2011")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a second year and a rewritten credit behind, so the years and
        // transactions are put back before the next. The account row is not used in the comparison
        // and stays.
        gdbPos.execute("DELETE FROM PPF_FinYr");
        gdbPos.execute("DELETE FROM PPF_Tran");
        addYear("01/04/2010", "0", "1000", "0", "1000");
        addDeposit(1, "01/04/2010", "1000");
        addEditedCredit(2, "31/03/2011", "95");
        std::vector<std::string> asked;
        editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
            // Asked with nothing half-written.
            EXPECT_FALSE(dao::anyTransactionOpen());
            asked.push_back(q.yearEnd.toDmy() + " " + q.recalculated.toString() + " " + q.stored.toString());
            // Returning the stored 95 closes the year at 1095. Returning the recalculated 80
            // closes it at 1080 and sets Edit_Amt to 0, while ReCal_Int stays set in both cases.
            return c.keepEdited ? q.stored : q.recalculated;
        }));
        open();
        click(form, "cmdNextYear");
        // The provider holds references to variables of this loop pass, so it is removed before
        // they go out of scope.
        editedInterestChoice().clear();
        EXPECT_EQ(asked, (std::vector<std::string>{"31/03/2011 80 95"}));
        EXPECT_EQ(years(), c.years);
        // The existing credit must be reused or replaced. A second one beside it would credit the
        // year's interest twice.
        EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM PPF_Tran WHERE Tran_Type = 11").toLong(), 1);
        EXPECT_EQ(credit("31/03/2011"), c.credit);
        delete form.data();
    }
}

TEST_F(FinYearFormTest, ForcingAsksAboutALaterEditedCreditAsTheForcedBalanceLeavesIt)
{
    const dao::ClockScope clock{fyDmy("15/06/2012")};
    addYear("01/04/2010", "0", "1000", "80", "1080");
    addYear("01/04/2011", "1080", "2000", "700", "3780");
    addDeposit(1, "01/04/2010", "1000");
    addDeposit(2, "01/04/2011", "2000");
    // Only the later year carries an edited credit, so exactly one question is expected, although
    // the balance is forced on the year before.
    addEditedCredit(3, "31/03/2012", "700");
    std::vector<std::string> asked;
    editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
        asked.push_back(q.yearEnd.toDmy() + " " + q.recalculated.toString() + " " + q.stored.toString());
        return q.stored;
    }));
    open();
    clickLine(0);
    click(form, "cmdEdit");
    typeForced("5000", "0");
    click(form, "cmdUpdate");
    editedInterestChoice().clear();
    // 7000 at 8 per cent from the forced 5000, not 3080 from the old balance.
    EXPECT_EQ(asked, (std::vector<std::string>{"31/03/2012 560 700"}));
    // The user keeps 700, so the later year closes at 5000 + 2000 + 700 = 7700 and not at the 7560
    // that the calculated 560 would give.
    EXPECT_EQ(years(), (std::vector<std::string>{"01/04/2010 0 1000 80 5000 forced 0",
                                                 "01/04/2011 5000 2000 700 7700 open 0"}));
    EXPECT_EQ(credit("31/03/2012"), "700 700 1");
}

TEST_F(FinYearFormTest, AWriteThatFailsMidwayLeavesNothingWrittenAndSaysWhy)
{
    struct Case {
        const char* button;
        const char* message;
    } cases[] = {
        {"cmdNextYear", "The new financial year could not be added; nothing was changed."},
        {"cmdUpdate", "The forced closing balance could not be stored; nothing was changed."},
    };
    const dao::ClockScope clock{fyDmy("15/06/2011")};
    addYear("01/04/2010", "0", "1000", "0", "1000");
    addDeposit(1, "01/04/2010", "1000");
    // The edited credit is there to make both buttons ask their question, because the answer is
    // the moment at which this test takes the rates away.
    addEditedCredit(2, "31/03/2011", "95");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The case before has dropped the table, so it is built again from its description and
        // given its rate. Without this the second case would already fail when working out the
        // question.
        gdbRates.execute("DROP TABLE IF EXISTS PPFIntCommRates");
        for (const data::TableDesc& t : data::rates::ratesTables())
            if (t.name == "PPFIntCommRates") data::createDescribedTable(gdbRates, t);
        addPPFRate(fyDmy("01/03/2003"), 8);
        // The rates go between the question and the write: the year rows
        // (and the forced balance) are written before the interest needs a rate.
        editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([](const EditedCredit& q) {
            gdbRates.execute("DROP TABLE PPFIntCommRates");
            return q.stored;
        }));
        open();
        const std::vector<std::string> before = files();
        if (std::string(c.button) == "cmdUpdate") {
            clickLine(0);
            click(form, "cmdEdit");
            typeForced("5000", "300");
        }
        // Clears the message of the case before, so that the count of one below belongs to this
        // button alone.
        answers.clear();
        click(form, c.button);
        editedInterestChoice().clear();
        EXPECT_FALSE(dao::anyTransactionOpen());
        ASSERT_EQ(answers.count(), 1u);
        // Only the beginning is compared, since the reason for the failure may follow the fixed
        // sentence. The full text is printed when the check fails.
        EXPECT_EQ(answers.last().text.rfind(c.message, 0), 0u) << answers.last().text;
        // The rows written before the failure must have been rolled back: all three tables equal
        // the picture taken before the click, and the grid shows no added year.
        EXPECT_EQ(files(), before);
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        delete form.data();
    }
}

TEST_F(FinYearFormTest, ZoomOpensTheStatusViewOnTheAccount)
{
    addYear("01/04/2010", "0", "1000", "80", "1080");
    std::vector<shell::FormCall> calls;
    // A recorder stands in for the status view, so the test sees the exact call, method Menu with
    // the account number as its one argument, without opening the real window.
    shell::registerForm("frmVPPFAccountStautus", [&calls](const shell::FormCall& c) { calls.push_back(c); });
    open();
    click(form, "cmdZoom");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "Menu");
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0].toLong(), 7);
}

// The ledger changed through the status view (its edit form) is what the
// master shows once it is back in front, and again once the view is closed.
TEST_F(FinYearFormTest, ChangesMadeThroughTheStatusViewShowWhenTheMasterComesBackInFront)
{
    const dao::ClockScope clock{fyDmy("15/06/2012")};
    // 1000 opening 2010 - 2011 earns 80; 1080 + 2920 in 2011 - 2012 earns 320.
    addYear("01/04/2010", "0", "1000", "80", "1080");
    addYear("01/04/2011", "1080", "2920", "320", "4320");
    addDeposit(1, "01/04/2010", "1000");
    addDeposit(2, "01/04/2011", "2920");
    // The insert in addAccount() does not name Acnt_Status, so this test sets it before the status
    // view is used.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 1 WHERE PPF_Idno = 7", dao::opt::FailOnError);
    openMain();
    ASSERT_TRUE(shell::openForm("frmPPFFinYrDtl", {"Menu", {dao::Variant(7)}, 0}));
    QApplication::processEvents();
    form = main->findChild<frmPPFFinYrDtl*>();
    ASSERT_TRUE(form);
    EXPECT_EQ(gridLines(), (std::vector<std::string>{"2010 - 2011 1,000.00 80.00 1,080.00",
                                                     "2011 - 2012 2,920.00 320.00 4,320.00"}));

    click(form, "cmdZoom");
    QApplication::processEvents();
    QPointer<frmVPPFAccountStautus> view = main->findChild<frmVPPFAccountStautus*>();
    ASSERT_TRUE(view);
    std::function<void(QDialog*)> drive;
    // Replaces the modal loop, which would otherwise wait for a user. It shows the dialog, lets
    // the current drive function work it, and rejects it if it is still visible, so a step that
    // did not close the dialog cannot hang the test.
    masters::setModalRunner([&drive](QDialog* d) {
        d->show();
        drive(d);
        if (d->isVisible()) d->reject();
        d->hide();
        return d->result();
    });
    // The 2011 deposit made 3920: 5000 earns 400.
    drive = [](QDialog* d) {
        masters::testing::type(d, "mhrTranAmt", "3920");
        click(d, "cmdOk");
    };
    ASSERT_EQ(view->grid()->rowCount(), 2);
    view->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(view->Zoom());
    // Confirms that the ledger itself has changed (1080 + 3920 + 400 = 5400) before the grid is
    // looked at, so a failure further down points at the refreshing and not at the edit.
    ASSERT_EQ(years()[1], "01/04/2011 1080 3920 400 5400 open 0");
    shell::activateForm(form);
    QApplication::processEvents();
    EXPECT_EQ(gridLines(), (std::vector<std::string>{"2010 - 2011 1,000.00 80.00 1,080.00",
                                                     "2011 - 2012 3,920.00 400.00 5,400.00"}));

    // The deposit deleted from the view, which is then closed: 1080 earns 86 (86.40 to the rupee).
    shell::activateForm(view);
    QApplication::processEvents();
    drive = [](QDialog* d) { click(d, "cmdDelete"); };
    // The confirmations are queued before Zoom(), because the deletion asks its questions while
    // that call is still running.
    answers.yes().yes();
    view->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(view->Zoom());
    // With the deposit gone, only the 2010 deposit and the credit of the second year remain. The
    // opening 1080 still earns interest: 1080 + 86 = 1166.
    ASSERT_EQ(trans(), (std::vector<std::string>{"1 01/04/2010 1000", "11 31/03/2012 86 M"}));
    view->close();
    // Gives the event loop time to carry out the view's deletion after closing. The null pointer
    // checked next proves the view is really gone, and the master is not activated by hand this
    // time.
    QTest::qWait(20);
    ASSERT_FALSE(view);
    EXPECT_EQ(gridLines(), (std::vector<std::string>{"2010 - 2011 1,000.00 80.00 1,080.00",
                                                     "2011 - 2012 0.00 86.00 1,166.00"}));
}

// Opened from the account list (still open behind it), the master opens at
// the area's top left, not in the corner the list leaves free.
TEST_F(FinYearFormTest, OpensAtTheTopLeftOfTheMainWindowsArea)
{
    addYear("01/04/2010", "0", "1000", "80", "1080");
    openMain();
    // The account list is opened first and left open, so the area is not empty when the master is
    // placed.
    ASSERT_TRUE(shell::openForm("frmViewPPFAcnt", {"MenuFinYr", {}, 0}));
    ASSERT_TRUE(shell::openForm("frmPPFFinYrDtl", {"Menu", {dao::Variant(7)}, 0}));
    QApplication::processEvents();
    QTest::qWait(20);
    form = main->findChild<frmPPFFinYrDtl*>();
    ASSERT_TRUE(form);
    QMdiSubWindow* frame = frameOf(form);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    // The whole frame must also fit inside the visible area of the 1280 by 900 window. Its height
    // is printed if it does not.
    EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(frame->geometry())) << frame->geometry().height();
}

TEST_F(FinYearFormTest, TheFormOpensByItsNameWithTheAccount)
{
    addYear("01/04/2010", "0", "1000", "80", "1080");
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPPFFinYrDtl"));
    ASSERT_TRUE(shell::openForm("frmPPFFinYrDtl", {"Menu", {dao::Variant(7)}, 0}));
    frmPPFFinYrDtl* shown = nullptr;
    // No main window exists in this test, so the form opens as a window of its own and is looked
    // for among the application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmPPFFinYrDtl*>(w)) shown = f;
    ASSERT_NE(shown, nullptr);
    // Handed to the fixture so that TearDown deletes it, since nothing else here holds the form
    // that the registry created.
    form = shown;
    EXPECT_EQ(shown->account(), 7);
    EXPECT_EQ(child<ui::EntryGrid>(shown, "GrdFinYr")->model()->rowCount(), 1);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
