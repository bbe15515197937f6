// The advance-cheque list view: the cheques of a period of due dates, by
// option, subscriber and account, sorted by a column and filtered by one
// column's typed value (the period and the agency kept).

#include "views_fixture.h"

#include <rd/services.h>
#include <rd/views.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/grid_popups.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

// Drives the cheque list window through its own widgets and compares what the grid then shows with
// lists written out by hand. The fixture fills the database with seven cheques on three accounts,
// and each test pins the clock before a window opens, because the default period is worked out
// from the current day. Input goes through option buttons, filter boxes, headings, sort buttons
// and the typed column filter; results come back as text rows, the title, the checked option and
// any recorded message. The enumerators are the zero-based grid columns, so their order must match
// the order in which the view lays them out.
enum { cName, cAcnt, cCount, cReceived, cAmount, cDeno, cDue, cDeposit, cExhaust, cReturn, cReturnDate };

class AdvChequeViewTest : public RdViewTest {
protected:
    void SetUp() override
    {
        RdViewTest::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so without this
        // check the inserts would go on against an unfinished fixture.
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Chitra Das");
        addAccount(10, 2, 500, ymd(2023, 6, 1), 1, 100, ymd(2023, 6, 1), "5010");
        addAccount(11, 3, 1000, ymd(2023, 8, 10), 1, 110, ymd(2023, 8, 10), "5011");
        addAccount(12, 4, 700, ymd(2023, 9, 15), 1, 120, ymd(2023, 9, 15), "5012");
        // Outside group mode this changes nothing in the expected lists: cheque 7, on this
        // account, still shows up in them.
        gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 12");  // another agency of the group
        // id, account, batch, received, amount, due, deposited, exhausting, returned (on)
        addCheque(1, 10, "5010", 3, ymd(2024, 1, 20), 500, ymd(2024, 2, 1), true, false);
        addCheque(2, 10, "5010", 3, ymd(2024, 1, 20), 500, ymd(2024, 3, 1), false, false);
        // Due on the last day of the period that the tests' usual clock of 15/03/2024 gives, as
        // cheque 1 is due on its first day, 01/02/2024. Together they show that both ends belong
        // to the list.
        addCheque(3, 10, "5010", 3, ymd(2024, 1, 20), 500, ymd(2024, 4, 30), false, true);
        addCheque(4, 11, "5011", 2, ymd(2024, 2, 5), 1000, ymd(2024, 3, 10), false, false, ymd(2024, 3, 12));
        addCheque(5, 11, "5011", 2, ymd(2024, 2, 5), 1000, ymd(2024, 4, 10), false, true);
        addCheque(6, 11, "5011", 1, ymd(2024, 2, 5), 1000, ymd(2024, 5, 10), false, false);  // after the period
        addCheque(7, 12, "5012", 1, ymd(2024, 2, 1), 700, ymd(2024, 3, 15), false, true);
    }
    void TearDown() override
    {
        // The window is destroyed before the base class tears down, so it cannot outlive anything
        // the base releases.
        view.reset();
        RdViewTest::TearDown();
    }

    // A zero returned date, the default, means the cheque was not returned. The flag and the date
    // both come from this one argument, so a row can never carry one without the other.
    static void addCheque(int id, int rdId, const std::string& acnt, int batch, dao::Date received, int amount,
                          dao::Date due, bool deposited, bool exhausting, dao::Date returned = dao::Date())
    {
        // Values bind by position: branch, bank and transaction are literals in the SQL, and the
        // twelve bound values must keep the order of the remaining columns. Return is bracketed
        // because it is a reserved word in SQL.
        gdbPos.execute("INSERT INTO RDAdvChq (Chq_Idno, RD_IdNo, Brnc_Sno, Acnt_No, NoOfChq, DateOfChqRec, Amnt, Chq_No, "
                       "Due_Date, Deposit, Exhaust, [Return], Return_Date, Bank_name, Tran_Idno) "
                       "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'SBI', 0)",
                       dao::opt::None,
                       {id, rdId, acnt, batch, received, rs(amount), 9000 + id, due, deposited, exhausting,
                        !returned.isZero(), returned.isZero() ? dao::Variant(dao::Null) : dao::Variant(returned)});
    }

    // The new window is built before the assignment destroys the previous one, so for a moment
    // both exist. Calling this repeatedly in a test is how a case gets a window with no leftover
    // filter or option.
    void open() { view = openView(newRDAdvChequeView()); }

    // A row as the grid shows it; a tick cell as "x" or "-".
    std::string row(int r) const
    {
        std::string out;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex i = view->model()->index(r, c);
            const QVariant tick = i.data(Qt::CheckStateRole);
            // A cell counts as a tick cell when the model has a check state for it; otherwise the
            // displayed text is taken, so dates and amounts are compared in their formatted form.
            const std::string cell = tick.isValid() ? (tick.toInt() == Qt::Checked ? "x" : "-")
                                                    : view->grid()->item(r, c)->text().toStdString();
            // The bar goes before each cell but the first, so an empty last cell still leaves its
            // bar: a cheque that was not returned ends in "-|".
            out += (c ? "|" : "") + cell;
        }
        return out;
    }
    std::vector<std::string> rows() const
    {
        // Runs before the row count is read, so that the loop also covers the rows it brings in.
        view->model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < view->grid()->rowCount(); ++r) out.push_back(row(r));
        return out;
    }
    // Each row's account and due date.
    std::vector<std::string> dues() const
    {
        view->model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < view->grid()->rowCount(); ++r)
            out.push_back(view->grid()->item(r, cAcnt)->text().toStdString() + " " +
                          view->grid()->item(r, cDue)->text().toStdString());
        return out;
    }
    std::string title() const { return view->windowTitle().toStdString(); }
    // Gives null when no child has that object name, and the tests use the result directly, so the
    // names passed must match those in the window.
    QRadioButton* option(const char* name) const { return view->findChild<QRadioButton*>(name); }
    QLineEdit* box(const char* name) const { return view->findChild<QLineEdit*>(name); }
    // The typed column filter: right-click on the column, type, Enter.
    void filterFor(int column, const QString& text)
    {
        // On an empty list there is no row 0 to make current, which happens in the agency group
        // test; the column is therefore also passed to the popup explicitly.
        view->grid()->setCurrentCell(0, column);
        // A failed assertion here leaves only this helper. The calling test carries on and
        // compares its list without the filter having been typed.
        ASSERT_TRUE(view->popups()->openRightClick(column, view->grid()->mapToGlobal(QPoint(20, 20))));
        QTest::keyClicks(view->popups()->filterInput(), text);
        QTest::keyClick(view->popups()->filterInput(), Qt::Key_Return);
    }

    std::unique_ptr<ui::BrowseWindow> view;
};

// Of the seven cheques, number 1 is missing because it is deposited and number 6 because it is due
// on 10/05/2024, after the period. The returned cheque 4 stays in: being returned does not take it
// out of the non-deposited list.
TEST_F(AdvChequeViewTest, OpensOnTheNonDepositedChequesFromLastMonthToNextByNameThenDueDate)
{
    // Set before the window opens, since the period is taken from this day: March gives 01/02/2024
    // to 30/04/2024.
    dao::ClockScope clock(ymd(2024, 3, 15));
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "Anil Kapoor|5010|3|20/01/2024|500.00|500.00|01/03/2024|-|-|-|",
                          "Anil Kapoor|5010|3|20/01/2024|500.00|500.00|30/04/2024|-|x|-|",
                          "Bela Rao|5011|2|05/02/2024|1,000.00|1,000.00|10/03/2024|-|-|x|12/03/2024",
                          "Bela Rao|5011|2|05/02/2024|1,000.00|1,000.00|10/04/2024|-|x|-|",
                          "Chitra Das|5012|1|01/02/2024|700.00|700.00|15/03/2024|-|x|-|",
                      }));
    EXPECT_EQ(title(), "RD Advance Cheques View List-Order by Subscriber Name");
    // Grouped as every list's amounts.
    EXPECT_EQ(view->totals()->text(cAmount).toStdString(), "3,700.00");
    EXPECT_EQ(view->rowsLabel()->text().toStdString(), "5 rows");
    EXPECT_TRUE(option("optNonDep")->isChecked());
    EXPECT_EQ(view->grid()->objectName().toStdString(), "ssdbgAcInfo");
    // The trailing blanks are part of the heading text and are compared exactly.
    EXPECT_EQ(view->model()->headerData(cAmount, Qt::Horizontal).toString().toStdString(), "Amount   ");
    EXPECT_EQ(view->model()->headerData(cDeno, Qt::Horizontal).toString().toStdString(), "Deno.      ");
    EXPECT_EQ(answers.count(), 0u);
}

// The later two cases cross a year end, one backwards and one forwards. From 31/01/2024 the period
// must end on 29/02/2024, the last day of a shorter month, so the day number cannot simply be
// carried over.
TEST_F(AdvChequeViewTest, ThePeriodRunsFromTheFirstOfLastMonthToTheEndOfNextMonthOnAnyDay)
{
    const struct {
        dao::Date today;
        const char* from;
        const char* to;
    } cases[] = {
        {ymd(2024, 3, 15), "01/02/2024", "30/04/2024"},
        {ymd(2024, 1, 31), "01/12/2023", "29/02/2024"},
        {ymd(2023, 12, 1), "01/11/2023", "31/01/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toDmy());
        // Scoped to the loop body, so each case's clock is gone before the next one is set.
        dao::ClockScope clock(c.today);
        open();
        EXPECT_EQ(box("MhdPerFrom")->text().toStdString(), c.from);
        EXPECT_EQ(box("MhdPerTo")->text().toStdString(), c.to);
    }
}

// The exhausting option goes by its flag alone and the "all" option adds the deposited cheque 1,
// giving six rows; cheque 6 stays out of each list because of its due date. The option chosen on
// opening comes last, so its list and its own title wording are checked after a real change back.
TEST_F(AdvChequeViewTest, EachOptionListsItsChequesOfThePeriod)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    open();
    const struct {
        const char* option;
        std::vector<std::string> dues;
        const char* title;
    } cases[] = {
        {"optDep", {"5010 01/02/2024"}, "RD Advance Cheques-order by Subscriber Name"},
        {"optAll",
         {"5010 01/02/2024", "5010 01/03/2024", "5010 30/04/2024", "5011 10/03/2024", "5011 10/04/2024",
          "5012 15/03/2024"},
         "RD Advance Cheques-order by Subscriber Name"},
        {"optExhaust", {"5010 30/04/2024", "5011 10/04/2024", "5012 15/03/2024"},
         "RD Advance Cheques-order by Subscriber Name"},
        {"optNonDep", {"5010 01/03/2024", "5010 30/04/2024", "5011 10/03/2024", "5011 10/04/2024", "5012 15/03/2024"},
         "RD Advance Cheques View List-Order by Subscriber Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        option(c.option)->click();
        EXPECT_EQ(dues(), c.dues);
        EXPECT_EQ(title(), c.title);
    }
}

TEST_F(AdvChequeViewTest, SubscriberAndAccountNumberNarrowTogether)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    open();
    widgets::QDBCombo* subscriber = view->filterCombo(2);
    ASSERT_NE(subscriber, nullptr);
    // Confirms that index 2 really is the subscriber box before anything is typed into it.
    EXPECT_EQ(subscriber->objectName().toStdString(), "qdbSubscriber");
    subscriber->setFocus();
    QTest::keyClicks(subscriber, "Bela Rao");
    subscriber->closeList();
    leave(subscriber);
    // Account 5011 has a third cheque, due 10/05/2024; the subscriber filter works within the
    // period and does not bring it in.
    EXPECT_EQ(dues(), (std::vector<std::string>{"5011 10/03/2024", "5011 10/04/2024"}));

    // Both conditions: Bela holds no account 5010.
    kd::test::typeInto(box("txtFilterAcntNo"), " 5010 ");
    leave(box("txtFilterAcntNo"));
    EXPECT_EQ(dues(), (std::vector<std::string>{}));

    subscriber->setFocus();
    // Emptying the box lifts the subscriber condition, while the account number typed earlier
    // stays in force.
    subscriber->selectAll();
    QTest::keyClick(subscriber, Qt::Key_Delete);
    leave(subscriber);
    // Rows for 5010 appear although the box was given " 5010 ", so blanks around the number do not
    // stop it from matching.
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 01/03/2024", "5010 30/04/2024"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(AdvChequeViewTest, TheButtonsAndAHeadingSortByAColumnAndResetGoesBackToTheOptionsOrder)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    open();
    // The sort buttons act on the column of the current cell, so it has to be set before the
    // click.
    view->grid()->setCurrentCell(0, cDue);
    QTest::mouseClick(view->cmdDescending(), Qt::LeftButton);
    // The order shows that due dates sort as dates. Sorted as dd/MM/yyyy text, 15/03/2024 would
    // come ahead of 10/04/2024.
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 30/04/2024", "5011 10/04/2024", "5012 15/03/2024",
                                                "5011 10/03/2024", "5010 01/03/2024"}));
    EXPECT_EQ(title(), "RD Advance Cheques View List-Descending Order By Due Date");

    // A heading orders ascending by its column at once.
    QHeaderView* h = view->grid()->horizontalHeader();
    // The click lands five pixels inside the account heading, in viewport coordinates, so it still
    // hits that section if the grid is scrolled sideways. The current cell is left on another
    // column, which shows that the heading decides the sort.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(cAcnt) + 5, 5));
    EXPECT_EQ(dues().front(), "5010 01/03/2024");
    EXPECT_EQ(dues().back(), "5012 15/03/2024");
    EXPECT_EQ(title(), "RD Advance Cheques View List-Ascending Order By Account No.");

    view->grid()->setCurrentCell(0, cAmount);
    QTest::mouseClick(view->cmdDescending(), Qt::LeftButton);
    // Only the account is compared, because two cheques share the top amount. Sorted as text,
    // "700" would lead and 5012 would be first.
    EXPECT_EQ(dues().front().substr(0, 4), "5011");  // 1000 before 700 and 500: as numbers

    // Drops the column sort and returns to the order by name and then due date, with the option's
    // title.
    QTest::mouseClick(view->cmdRefresh(), Qt::LeftButton);
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 01/03/2024", "5010 30/04/2024", "5011 10/03/2024",
                                                "5011 10/04/2024", "5012 15/03/2024"}));
    EXPECT_EQ(title(), "RD Advance Cheques View List-Order by Subscriber Name");
}

// Accepted due dates lie strictly inside the period: 01/02/2024 and 30/04/2024 are refused,
// although cheques due on those days can be listed. A date must also exist in the calendar, so
// 31/02/2024 is refused despite its shape. "no" under the exhaust column is an ordinary filter,
// while "yes" there switches the option, and so brings back that option's own conditions.
TEST_F(AdvChequeViewTest, ATypedColumnFilterKeepsThePeriodOnlyOrIsRefusedWithItsMessage)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    // The list of the option chosen on opening, which a refused value must leave untouched.
    const std::vector<std::string> start{"5010 01/03/2024", "5010 30/04/2024", "5011 10/03/2024", "5011 10/04/2024",
                                         "5012 15/03/2024"};
    const struct {
        int column;
        const char* typed;
        std::vector<std::string> dues;  // the list after it (unchanged when refused)
        const char* message;            // "" when none
        const char* chosen;             // the option chosen after it
    } cases[] = {
        // Deposited and not: the option's condition is dropped, the period kept.
        {cName, "Anil Kapoor", {"5010 01/02/2024", "5010 01/03/2024", "5010 30/04/2024"}, "", "optNonDep"},
        {cAcnt, "5011", {"5011 10/03/2024", "5011 10/04/2024"}, "", "optNonDep"},
        {cCount, "2", {"5011 10/03/2024", "5011 10/04/2024"}, "", "optNonDep"},
        {cReceived, "20/01/2024", {"5010 01/02/2024", "5010 01/03/2024", "5010 30/04/2024"}, "", "optNonDep"},
        {cAmount, "700", {"5012 15/03/2024"}, "", "optNonDep"},
        {cDeno, "1000", {"5011 10/03/2024", "5011 10/04/2024"}, "", "optNonDep"},
        {cDue, "10/03/2024", {"5011 10/03/2024"}, "", "optNonDep"},
        {cExhaust, "no", {"5010 01/02/2024", "5010 01/03/2024", "5011 10/03/2024"}, "", "optNonDep"},
        {cReturn, "yes", {"5011 10/03/2024"}, "", "optNonDep"},
        {cReturnDate, "12/03/2024", {"5011 10/03/2024"}, "", "optNonDep"},
        // Deposit and Exhaust "yes" choose the option instead.
        {cDeposit, "yes", {"5010 01/02/2024"}, "", "optDep"},
        {cExhaust, "yes", {"5010 30/04/2024", "5011 10/04/2024", "5012 15/03/2024"}, "", "optExhaust"},
        // Refused: the list stays as it was.
        {cDue, "01/02/2024", start, "Enter the Date B/W 01/02/2024 To 30/04/2024", "optNonDep"},
        {cDue, "30/04/2024", start, "Enter the Date B/W 01/02/2024 To 30/04/2024", "optNonDep"},
        {cReturnDate, "31/02/2024", start, "Enter the Date In dd/MM/yyyy Format", "optNonDep"},
        {cDeposit, "Yes", start, "Enter The value Yes/No", "optNonDep"},
        {cExhaust, "maybe", start, "Enter The value Yes/No", "optNonDep"},
        {cReturn, "y", start, "Enter The value Yes/No", "optNonDep"},
        {cAmount, "five hundred", start, "Enter a number for Amount", "optNonDep"},
        {cReceived, "20-01", start, "Enter the Date In dd/MM/yyyy Format", "optNonDep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
        // A fresh window for each case keeps one case's filter or option from affecting the next.
        // The recorded messages do not belong to the window, so they are cleared separately.
        open();
        answers.clear();
        filterFor(c.column, c.typed);
        EXPECT_EQ(dues(), c.dues);
        if (*c.message) {
            // Fatal on purpose, so that the last message is read only when there is exactly one.
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
        // After an ordinary column filter the opening option stays checked even when the list
        // holds a deposited cheque, so the button alone does not tell which conditions are in
        // force.
        EXPECT_TRUE(option(c.chosen)->isChecked());
    }
}

TEST_F(AdvChequeViewTest, AfterAColumnFilterResetAndAnOptionGoBackToTheOptionsList)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    open();
    filterFor(cAcnt, "5011");
    EXPECT_EQ(title(), "RD Advance Cheques View List-Filter By Filter By-Account No.");
    QTest::mouseClick(view->cmdRefresh(), Qt::LeftButton);
    // Five rows instead of the two of account 5011 show that the column filter is gone.
    EXPECT_EQ(dues().size(), 5u);
    filterFor(cAcnt, "5011");
    // The option replaces the column filter and is not combined with it; otherwise only the 5011
    // cheque due on 10/04/2024 would remain.
    option("optExhaust")->click();
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 30/04/2024", "5011 10/04/2024", "5012 15/03/2024"}));
}

TEST_F(AdvChequeViewTest, InAnAgencyGroupOnlyTheCurrentAgencysChequesAreListedOnEveryRoad)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    // A global that outlives the test, set before the window opens and put back at the end. No
    // assertion in this body returns early, so the last line is reached even when a comparison
    // fails.
    gbGroupMode = true;
    open();
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 01/03/2024", "5010 30/04/2024", "5011 10/03/2024",
                                                "5011 10/04/2024"}));
    // The other agency's cheque matches the typed due date, and stays out.
    filterFor(cDue, "15/03/2024");
    // Cheque 7 is due on exactly that day, so without the agency condition it would be the single
    // row here.
    EXPECT_EQ(dues(), (std::vector<std::string>{}));
    // Typed while the list is empty. The new filter replaces the due date filter, so rows come
    // back, among them the deposited cheque 1.
    filterFor(cExhaust, "no");
    EXPECT_EQ(dues(), (std::vector<std::string>{"5010 01/02/2024", "5010 01/03/2024", "5011 10/03/2024"}));
    gbGroupMode = false;
}

TEST_F(AdvChequeViewTest, TheViewsMenuOpensANewListEachTime)
{
    dao::ClockScope clock(ymd(2024, 3, 15));
    // Comes before the menu entry is used, so that the form it names can be opened.
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmViewRdAdvChqList");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    std::vector<ui::BrowseWindow*> opened;
    // The windows are found by searching the application's widgets, since this test never goes
    // through the fixture's own view pointer. A widget with the right name but another class goes
    // in as null, so it fails the null check below and is not silently passed over.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmViewRdAdvChqList") opened.push_back(qobject_cast<ui::BrowseWindow*>(w));
    ASSERT_EQ(opened.size(), 2u);
    for (ui::BrowseWindow* w : opened) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->grid()->rowCount(), 5);
    }
    // These windows are not owned by the fixture, so the test deletes them itself, before the base
    // class tears down.
    for (ui::BrowseWindow* w : opened) delete w;
}

}  // namespace
}  // namespace kd::schemes::rd::testing
