// The collection-due view: the deposits not dishonoured with an amount still
// to collect, by deposit date and the RD filter panel, sorted by the marked
// columns.

#include "views_fixture.h"

#include <rd/services.h>
#include <rd/views.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;

// Checks which deposits the collection-due list shows, in what order and with what totals, against
// three accounts that SetUp writes to the test database. open() puts a fresh window in `view`, the
// tests drive it with typed dates, panel entries and heading clicks, and the keys they read back
// are deposit numbers (Tran_Idno). The accounts differ in holder, city and account number, so each
// panel entry tried leaves a different set. gbGroupMode is a global, and the test that sets it
// puts it back.
class CollectionDueViewTest : public RdViewTest {
protected:
    void SetUp() override
    {
        RdViewTest::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so it is checked here before
        // rows go into a database that may not be ready.
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addFamily(2, "Rao Family");
        addCity(21, "Agra");
        addCity(22, "Delhi");
        addHolder(7, "Asha Rao", "Asha Rao Kanpur", 2, 21, 0);
        addHolder(8, "Vikram Rao", "Vikram Rao Agra", 2, 22, 0);
        // Her city code is 21, Agra, though her posting name ends in Delhi: the city filter must
        // go by the code. Family 0 keeps her out of the Rao Family.
        addHolder(9, "Meena Iyer", "Meena Iyer Delhi", 0, 21, 0);
        account(40, 7, 500, ymd(2023, 4, 1), 1, "D40");
        account(41, 8, 1000, ymd(2023, 5, 2), 2, "D41");
        account(42, 9, 200, ymd(2023, 6, 3), 1, "D42");
        gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 42");  // another agency of the group
        // tran, account, type, date, amount, penalty, rebate, due, dishonoured
        tran(401, 40, 1, ymd(2024, 1, 10), 500, 10, 0, 300);
        // Shares its date with 411, so the account number has to settle their order. The net
        // deposit is 1000 + 0 - 5 = 995.00.
        tran(402, 40, 1, ymd(2024, 2, 10), 1000, 0, 5, 1000);
        tran(403, 40, 1, ymd(2024, 3, 10), 500, 0, 0, 0);        // nothing due
        tran(404, 40, 1, ymd(2024, 2, 12), 500, 0, 0, 200, true);  // dishonoured
        tran(405, 40, 2, ymd(2024, 2, 15), 500, 0, 0, 100);       // a withdrawal
        tran(411, 41, 1, ymd(2024, 2, 10), 1000, 0, 0, 250);
        // Numbered after 411 but dated before the other listed deposits, so a list in number order
        // would not pass.
        tran(412, 41, 1, ymd(2024, 1, 5), 2000, 0, 0, 2000);
        tran(421, 42, 1, ymd(2024, 1, 20), 200, 0, 0, 50);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down; left to the member's destructor it
        // would outlive TearDown.
        view.reset();
        RdViewTest::TearDown();
    }

    static void account(int rdId, int client, std::int64_t deno, dao::Date pass, int branch, const std::string& acntNo)
    {
        addViewAccount(rdId, client, deno, pass, 1, acntNo, "C" + std::to_string(rdId), 1, branch);
    }
    // Deposit numbers start at 401, 411 and 421 because addViewAccount already uses rdId * 10 for
    // the account's own transaction. The deposit's number comes first here, but the account's
    // comes first in the INSERT.
    static void tran(int id, int rdId, int type, dao::Date on, int amount, int penalty, int rebate, int due,
                     bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, Due_Collection) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, 1, 0, ?, ?)",
                       dao::opt::None, {rdId, id, on, rs(amount), type, penalty, rebate, dishonoured, rs(due)});
    }

    // The new window is opened before the assignment destroys the old one, so a loop that calls
    // this again starts each case with an unfiltered panel.
    void open() { view = openView(newRDCollectionDueView()); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(view.get(), name); }
    // The click lands 5 pixels inside the section's left edge, on the viewport, which is where a
    // header takes its mouse events. Pass ControlModifier to add a column to the marked ones or
    // take it off.
    void clickHeading(int column, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView* h = view->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, modifiers, QPoint(h->sectionViewportPosition(column) + 5, 5));
    }

    std::unique_ptr<ui::BrowseWindow> view;
};

TEST_F(CollectionDueViewTest, OpensOnEveryDueByDepositDateThenAccountWithItsTotals)
{
    open();
    EXPECT_EQ(view->windowTitle().toStdString(), "RD Collection Due View");
    EXPECT_TRUE(box("mhdFrom")->text().isEmpty());
    EXPECT_TRUE(box("mhdUpto")->text().isEmpty());
    // Fatal on a mismatch, since the row checks below index rows 0 to 4.
    ASSERT_EQ(keys(*view), (std::vector<long>{412, 401, 421, 402, 411}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowTexts(*view, 0), (R{"Vikram Rao Agra", "D41", "C41", "02/05/2023", "1,000.00", "05/01/2024", "2,000.00", "2,000.00"}));
    EXPECT_EQ(rowTexts(*view, 1), (R{"Asha Rao Kanpur", "D40", "C40", "01/04/2023", "500.00", "10/01/2024", "510.00", "300.00"}));
    EXPECT_EQ(rowTexts(*view, 2), (R{"Meena Iyer Delhi", "D42", "C42", "03/06/2023", "200.00", "20/01/2024", "200.00", "50.00"}));
    EXPECT_EQ(rowTexts(*view, 3), (R{"Asha Rao Kanpur", "D40", "C40", "01/04/2023", "500.00", "10/02/2024", "995.00", "1,000.00"}));
    EXPECT_EQ(rowTexts(*view, 4), (R{"Vikram Rao Agra", "D41", "C41", "02/05/2023", "1,000.00", "10/02/2024", "1,000.00", "250.00"}));
    // Totals are read by column number. Net: 2000 + 510 + 200 + 995 + 1000 = 4,705.00; still due:
    // 2000 + 300 + 50 + 1000 + 250 = 3,600.00.
    EXPECT_EQ(view->totals()->text(6).toStdString(), "4,705.00");
    EXPECT_EQ(view->totals()->text(7).toStdString(), "3,600.00");
    EXPECT_EQ(view->rowsLabel()->text().toStdString(), "5 rows");
    EXPECT_EQ(answers.count(), 0u);
}

// Longer than its page, the list is counted and totalled a few dues at a
// time by the deposit's number: the figures of the whole list.
TEST_F(CollectionDueViewTest, AListLongerThanItsPageCountsAndTotalsEveryDue)
{
    const ui::BrowseDesc d = rdCollectionDueViewDesc();
    ui::BrowseModel m(d);
    // Both sizes are set before the criteria, so the first read already stops at two of the five
    // rows.
    m.setPageRows(2);
    m.setCountPieceRows(2);
    m.setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.key(0).toLong(), 412);
    EXPECT_EQ(m.key(1).toLong(), 401);
    // The totals must cover all five deposits although two rows have been fetched.
    m.countTotals();
    // 401 and 402, 411 and 412, then 421 alone.
    EXPECT_EQ(m.countPieces(), 3);
    EXPECT_EQ(m.totalRows(), 5);
    EXPECT_EQ(m.totalText(6).toStdString(), "4,705.00");
    EXPECT_EQ(m.totalText(7).toStdString(), "3,600.00");
}

TEST_F(CollectionDueViewTest, TheDepositDatesBoundEachSideIncludingTheDayItself)
{
    // In the reversed pair, 402 and 411 of 10/02/2024 lie between the two dates, so a view that
    // swapped the bounds would list them and fail.
    const struct {
        const char* from;
        const char* upto;
        std::vector<long> ids;
    } cases[] = {
        {"10/01/2024", "", {401, 421, 402, 411}},
        {"", "10/01/2024", {412, 401}},
        {"10/02/2024", "10/02/2024", {402, 411}},
        {"11/02/2024", "09/02/2024", {}},  // Upto before From: nothing
        {"", "", {412, 401, 421, 402, 411}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        open();
        setPanel(*view, "mhdFrom", c.from);
        setPanel(*view, "mhdUpto", c.upto);
        EXPECT_EQ(keys(*view), c.ids);
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(CollectionDueViewTest, TheSameDateAgainDoesNotReadTheListAndABadDateIsRefused)
{
    open();
    // Attached after opening, so the first fill of the list is not counted.
    QSignalSpy reloads(view->model(), &ui::BrowseModel::reloaded);
    setPanel(*view, "mhdFrom", "10/02/2024");
    EXPECT_EQ(reloads.count(), 1);
    // Collected meanwhile elsewhere: the same date again shows the list as it was.
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = 0 WHERE Tran_Idno = 402");
    setPanel(*view, "mhdFrom", "10/02/2024");
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(keys(*view), (std::vector<long>{402, 411}));
    // A changed date does read again. The bound of 09/02/2024 would still admit 402, but its due
    // is now 0, so 411 alone remains.
    setPanel(*view, "mhdFrom", "09/02/2024");
    EXPECT_EQ(reloads.count(), 2);
    EXPECT_EQ(keys(*view), (std::vector<long>{411}));

    // February has no 31st: the entry brings one message and the rows stay as the last accepted
    // dates left them.
    setPanel(*view, "mhdUpto", "31/02/2024");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    EXPECT_EQ(keys(*view), (std::vector<long>{411}));
}

TEST_F(CollectionDueViewTest, ThePanelNarrowsTheList)
{
    // The spaces around D40 must be dropped before comparing. Branch 2 holds account 41 alone,
    // hence 412 and 411.
    const struct {
        const char* control;
        const char* entry;
        std::vector<long> ids;
    } cases[] = {
        {"qdbFamily", "Rao Family", {412, 401, 402, 411}},
        {"qdbSubscriber", "Meena Iyer Delhi", {421}},
        {"qdbBrnch", "Civil Lines", {412, 411}},
        {"txtAcntNo", " D40 ", {401, 402}},
        {"qdbCity", "Agra", {401, 421, 402}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        open();
        setPanel(*view, c.control, c.entry);
        EXPECT_EQ(keys(*view), c.ids);
    }
    open();
    EXPECT_EQ(child<QWidget>(view.get(), "txtAcntNo"), view->filterControl(1));  // the account number first
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(CollectionDueViewTest, TheButtonsSortByEveryMarkedColumnOrGoBackToTheDefaultOrder)
{
    open();
    // Account number, then net deposit, both descending.
    clickHeading(1);
    // Control adds a second column to the one already marked, and markedColumns gives them in the
    // order clicked.
    clickHeading(6, Qt::ControlModifier);
    EXPECT_EQ(view->model()->markedColumns(), (std::vector<int>{1, 6}));
    QTest::mouseClick(view->cmdDescending(), Qt::LeftButton);
    // D42 first, then D41 with nets 2,000.00 and 1,000.00, then D40 with 995.00 and 510.00.
    EXPECT_EQ(keys(*view), (std::vector<long>{421, 412, 411, 402, 401}));
    // Holder, then deposit date, ascending.
    clickHeading(0);
    // The plain click on column 0 has dropped the marks on 1 and 6; with those kept, the account
    // number would still lead the order.
    clickHeading(5, Qt::ControlModifier);
    QTest::mouseClick(view->cmdAscending(), Qt::LeftButton);
    EXPECT_EQ(keys(*view), (std::vector<long>{401, 402, 421, 412, 411}));
    // Nothing marked: the default order.
    clickHeading(5, Qt::ControlModifier);
    // Control on a marked heading takes its mark off, so after both clicks none is left.
    clickHeading(0, Qt::ControlModifier);
    EXPECT_TRUE(view->model()->markedColumns().empty());
    QTest::mouseClick(view->cmdAscending(), Qt::LeftButton);
    EXPECT_EQ(keys(*view), (std::vector<long>{412, 401, 421, 402, 411}));
}

TEST_F(CollectionDueViewTest, InAnAgencyGroupOnlyTheCurrentAgencysDepositsAppear)
{
    // Set before the window opens, because the list is read on opening. 421 drops out since SetUp
    // gave account 42 to agency 2.
    gbGroupMode = true;
    open();
    EXPECT_EQ(keys(*view), (std::vector<long>{412, 401, 402, 411}));
    // The flag is global and would carry over into later tests.
    gbGroupMode = false;
}

TEST_F(CollectionDueViewTest, TheViewsMenuOpensIt)
{
    // The forms are registered first, then opened with the menu entry's own target and call, so
    // the entry itself is tested too.
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmViewRDCollectionDue");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    ui::BrowseWindow* opened = nullptr;
    // allWidgets also finds a window that has a parent, which topLevelWidgets could miss.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmViewRDCollectionDue") opened = qobject_cast<ui::BrowseWindow*>(w);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->grid()->rowCount(), 5);
    // This window was not opened through `view`, so the test has to delete it.
    delete opened;
}

}  // namespace
}  // namespace kd::schemes::rd::testing
