// The RD deposit view: which accounts it lists, an account's deposits with
// the balance after each and their lot, one month's deposits, and the zoom
// into the deposit window.
#include "rd_deposit_fixture.h"

#include <rd/deposit_view.h>

#include <ui/browseview.h>

#include <algorithm>

namespace kd::schemes::rd::testing {
namespace {

// Fixture for one view at a time. The helpers write rows straight into the tables, so a test adds
// its accounts and deposits, settles them, and then opens the view that reads them.
class DepositViewTest : public RdDepositTest {
protected:
    void TearDown() override
    {
        // A test that deleted its view leaves the pointer null, and there is nothing to do. The
        // deposit window is reached through the view, so it has to go first.
        if (view) {
            if (view->depositWindow()) delete view->depositWindow();
            delete view.data();
        }
        RdDepositTest::TearDown();
    }
    frmViewRDDeposit* openView()
    {
        // The fixture keeps a single pointer, so a view opened earlier must be deleted before this
        // is called again; TearDown would not find it.
        view = frmViewRDDeposit::accountsView();
        view->show();
        // Qt gives keyboard focus to widgets of the active window, and the tests depend on focus
        // moving out of a picker.
        QApplication::setActiveWindow(view);
        return view;
    }
    // Writes a transaction row and leaves RD_Main untouched, so settle must follow the last
    // deposit. Type 1 is a regular deposit, type 2 a withdrawal, and lot 0 means the deposit is in
    // no lot.
    static void addDeposit(int rdId, int tranId, dao::Date d, std::int64_t amount, int type = 1, bool dishonoured = false,
                           int lot = 0, std::int64_t penalty = 0)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, Due_Collection) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?, 0, 0, 2, ?, ?, 0)",
                       dao::opt::None, {rdId, tranId, d, rs(amount), type, static_cast<double>(penalty), lot, dishonoured});
    }
    // The account row as its deposits leave it.
    static void settle(int rdId)
    {
        // Derived from the account's rows as they stand now. A deposit added after this call would
        // leave the balance, the instalment count and the follow-up date in RD_Main behind.
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, Deno_Cnt = ?, FUP_Date = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {d.regularBal, d.denoCnt, d.fupDate, rdId});
    }
    ui::BrowseGrid* grid(const char* name) { return child<ui::BrowseGrid>(view, name); }
    ui::BrowseGrid* accounts() { return grid("SSDBGAcInfo"); }
    // The item is dereferenced as it comes, so the row must already be loaded: check the row count
    // before reading a cell.
    std::string cell(const char* gridName, int row, int col) { return grid(gridName)->item(row, col)->text().toStdString(); }
    // Reads the loaded rows, not the full result: with two rows a page and four matches it returns
    // two until more are fetched. Column 1 is the account number, column 0 the holder's name.
    std::vector<std::string> listed(int col = 1)
    {
        std::vector<std::string> out;
        for (int r = 0; r < view->accountRows(); ++r) out.push_back(cell("SSDBGAcInfo", r, col));
        return out;
    }

    // Becomes null by itself when the view is deleted, which lets a test delete the view in a loop
    // without TearDown deleting it twice.
    QPointer<frmViewRDDeposit> view;
};

TEST_F(DepositViewTest, ListsOnlyRunningAccountsAndFiltersThem)
{
    const dao::Date open = ymd(2024, 4, 5);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    addRunning(2, 3, 300, open, 1, 20, open, "RD200");
    addRunning(3, 2, 100, open, 1, 30, dao::Date(), "RD300");  // not passed
    addRunning(4, 3, 100, open, 1, 40, open, "RD400");
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 4");  // matured
    openView();
    EXPECT_EQ(view->windowTitle().toStdString(), "RD Deposit View");
    // Of the four accounts RD300 has no passing date and RD400 has status 3, which leaves RD100
    // and RD200.
    ASSERT_EQ(view->accountRows(), 2);
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 1), "RD100");
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 0), "Anil Kapoor");
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 4), "500.00");
    // The opening on 5 April counts as the first instalment, so the next one falls due a month
    // later.
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 7), "05/05/2024");
    EXPECT_EQ(cell("SSDBGAcInfo", 1, 1), "RD200");

    type(view, "txtAcntNo", "RD200");
    // Return in the box applies the filter; emptying the box and pressing Return again brings both
    // accounts back.
    QTest::keyClick(child<QWidget>(view, "txtAcntNo"), Qt::Key_Return);
    ASSERT_EQ(view->accountRows(), 1);
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 1), "RD200");
    type(view, "txtAcntNo", "");
    QTest::keyClick(child<QWidget>(view, "txtAcntNo"), Qt::Key_Return);
    EXPECT_EQ(view->accountRows(), 2);

    // Descending on the denomination column, its heading marked.
    view->model()->setMarkedColumns({4});
    click(view, "cmdDesc");
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 1), "RD100");
    // Marked again before the second click, so the result does not depend on the mark outliving
    // the reload. Ascending puts 300 (RD200) ahead of 500 (RD100).
    view->model()->setMarkedColumns({4});
    click(view, "cmdAscen");
    EXPECT_EQ(cell("SSDBGAcInfo", 0, 1), "RD200");
}

TEST_F(DepositViewTest, TheHoldersFamilyAndCityNarrowTheListWhichIsReadAPageAtATime)
{
    addClient(4, "Chand Mehta");
    addClient(5, "Devi Nair");
    for (const auto& [sno, name] : {std::pair{10, "Kapoor House"}, {11, "Rao House"}})
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)", dao::opt::None,
                         {sno, name, name});
    // The city picker takes its names from the GENE_HELP rows of type 11, and Indv_City holds
    // their code: 5 is Pune, 6 is Agra.
    for (const auto& [code, name] : {std::pair{5, "Pune"}, {6, "Agra"}})
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (11, ?, ?)", dao::opt::None,
                          {code, name});
    struct Holder {
        int client, family, city;
    };
    // Family 10 holds clients 2, 4 and 5, and city 5 holds clients 2, 3 and 5. Together they leave
    // 2 and 5, which are RD400 and RD100, so either filter being ignored would show.
    for (const Holder h : {Holder{2, 10, 5}, Holder{3, 11, 5}, Holder{4, 10, 6}, Holder{5, 10, 5}})
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = ?, Indv_City = ? WHERE Indv_Sno = ?", dao::opt::None,
                         {h.family, h.city, h.client});
    // Listed by the posting name, ordered by the full one.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_NmPst = 'Kapoor A' WHERE Indv_Sno = 2");
    const dao::Date open = ymd(2024, 4, 5);
    // Numbered against the holders' name order, which the list follows.
    addRunning(1, 5, 100, open, 1, 10, open, "RD100");
    addRunning(2, 4, 100, open, 1, 20, open, "RD200");
    addRunning(3, 3, 100, open, 1, 30, open, "RD300");
    addRunning(4, 2, 100, open, 1, 40, open, "RD400");
    openView();
    // A picker applies its filter when the focus leaves it, so it is given the focus first and
    // then left with Tab.
    auto leave = [this](const char* name) {
        child<QWidget>(view, name)->setFocus();
        QTest::keyClick(child<QWidget>(view, name), Qt::Key_Tab);
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD300", "RD200", "RD100"}));

    choose(view, "qdbFamily", "Kapoor House");
    leave("qdbFamily");
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD200", "RD100"}));
    choose(view, "qdbCity", "Pune");
    leave("qdbCity");
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD100"}));
    // Sorted by the names shown, Devi Nair would come before Kapoor A. The row stands first
    // because its full name is Anil Kapoor.
    EXPECT_EQ(listed(0), (std::vector<std::string>{"Kapoor A", "Devi Nair"}));
    // Emptying one picker lifts its own filter and keeps the other: RD300 returns, while RD200
    // stays out because its holder is in Agra.
    type(view, "qdbFamily", "");
    leave("qdbFamily");
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD300", "RD100"}));

    // Set before the city is cleared, because the reload that follows is the one read in pages of
    // two.
    view->accountList()->setPageRows(2);
    type(view, "qdbCity", "");
    leave("qdbCity");
    // The total counts all the matches, including those not loaded yet.
    EXPECT_EQ(view->accountList()->totalRows(), 4);
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD300"})) << "the first page only";
    view->accountList()->fetchMore();
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD400", "RD300", "RD200", "RD100"}));

    // The name heading sorts by the full name, as the list is ordered.
    view->model()->setMarkedColumns({0});
    click(view, "cmdDesc");
    // The page size is still two, so without fetching the rest the list would end after RD200.
    view->accountList()->fetchAll();
    EXPECT_EQ(listed(), (std::vector<std::string>{"RD100", "RD200", "RD300", "RD400"}));
}

// A name typed in a picker that is on none of its rows narrows nothing and
// says nothing: every running account is listed.
TEST_F(DepositViewTest, ANameOnNoListNarrowsNothing)
{
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (10, 'Kapoor House', 'Kapoor House')");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 10 WHERE Indv_Sno = 2");
    const dao::Date open = ymd(2024, 4, 5);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    addRunning(2, 3, 300, open, 1, 20, open, "RD200");
    openView();
    const auto leave = [this](const char* name) {
        child<QWidget>(view, name)->setFocus();
        QTest::keyClick(child<QWidget>(view, name), Qt::Key_Tab);
    };
    // A real family is picked first, to show that the filter works and to leave a choice that the
    // unknown name must replace.
    choose(view, "qdbFamily", "Kapoor House");
    leave("qdbFamily");
    ASSERT_EQ(listed(), (std::vector<std::string>{"RD100"}));
    for (const char* picker : {"qdbFamily", "qdbSubscriber", "qdbCity"}) {
        SCOPED_TRACE(picker);
        // For the family picker this overwrites Kapoor House. Keeping the old choice would still
        // list RD100 alone.
        type(view, picker, "Nobody At All");
        leave(picker);
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(listed(), (std::vector<std::string>{"RD100", "RD200"}));
        // Emptied again so that the next picker is tried with no other text standing.
        type(view, picker, "");
        leave(picker);
    }
}

TEST_F(DepositViewTest, AnAccountShowsItsRegularDepositsWithTheBalanceAfterEach)
{
    const dao::Date open = ymd(2024, 4, 5);
    // This also makes the opening deposit of 500, which is the first row expected below.
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    addDeposit(1, 11, ymd(2024, 5, 5), 1000, 1, false, 7, 5);
    addDeposit(1, 12, ymd(2024, 6, 1), 500, 1, true);   // dishonoured
    addDeposit(1, 13, ymd(2024, 6, 20), 2000, 2);       // a withdrawal
    addDeposit(1, 14, ymd(2024, 7, 5), 500);
    settle(1);
    // Lot 7 is the one given to the deposit of 5 May. Its text is built from the lot's day and
    // month and the serial padded to three digits: 5 April and 12 give Form-05/04-012.
    gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, Agnt_Sno, Form_Grp_SrNo) VALUES (7, ?, 1, 12)",
                   dao::opt::None, {ymd(2024, 4, 5)});
    openView();
    accounts()->setCurrentCell(0, 0);
    click(view, "cmdZoom");
    ASSERT_EQ(view->depositRows(), 3);
    struct Row {
        const char *date, *amount, *penalty, *balance, *lot, *total;
    };
    // The dishonoured deposit and the withdrawal are neither listed nor counted in the balance,
    // which runs 500, 1,500, 2,000. The penalty goes into the total, 1,000 + 5 = 1,005, but not
    // into the balance.
    const Row expected[] = {
        {"05/04/2024", "500.00", "0.00", "500.00", "--000", "500.00"},
        {"05/05/2024", "1,000.00", "5.00", "1,500.00", "Form-05/04-012", "1,005.00"},
        {"05/07/2024", "500.00", "0.00", "2,000.00", "--000", "500.00"},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell("ssdbgDeposit", r, 0), expected[r].date);
        EXPECT_EQ(cell("ssdbgDeposit", r, 1), expected[r].amount);
        EXPECT_EQ(cell("ssdbgDeposit", r, 3), expected[r].penalty);
        EXPECT_EQ(cell("ssdbgDeposit", r, 6), expected[r].balance);
        EXPECT_EQ(cell("ssdbgDeposit", r, 7), expected[r].lot);
        EXPECT_EQ(cell("ssdbgDeposit", r, 8), expected[r].total);
    }
    click(view, "cmdBack");
    EXPECT_EQ(view->accountRows(), 1);
    EXPECT_FALSE(child<QPushButton>(view, "cmdBack")->isEnabled());
    expectConsistent(1);
}

// The buttons as the view always had them, left to right: the order
// buttons only over the accounts, Back only over a deposit list.
TEST_F(DepositViewTest, TheButtonsStandInTheirOrderAndTheOrderButtonsBelongToTheAccounts)
{
    const dao::Date open = ymd(2024, 4, 5);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    openView();
    // Collects the visible buttons and sorts them by their x position in the view's coordinates,
    // so the result is the order on screen and not the order of the names in this loop.
    const auto shown = [this] {
        std::vector<std::pair<int, std::string>> at;
        for (const char* name : {"cmdAscen", "cmdDesc", "cmdZoom", "cmdBack", "cmdClose"}) {
            auto* b = child<QPushButton>(view, name);
            if (b->isVisibleTo(view)) at.push_back({b->mapTo(view, QPoint(0, 0)).x(), b->text().toStdString()});
        }
        std::sort(at.begin(), at.end());
        std::vector<std::string> texts;
        for (const auto& [x, text] : at) texts.push_back(text);
        return texts;
    };
    // Lets the pending layout work run first; the positions read before it could be out of date.
    QApplication::processEvents();
    // Back is visible over the accounts too; there it is disabled rather than hidden.
    EXPECT_EQ(shown(), (std::vector<std::string>{"&Ascending", "&Descending", "&Zoom", "Back", "C&lose"}));
    accounts()->setCurrentCell(0, 0);
    click(view, "cmdZoom");
    ASSERT_EQ(view->depositRows(), 1);
    QApplication::processEvents();
    EXPECT_EQ(shown(), (std::vector<std::string>{"&Zoom", "Back", "C&lose"}));
    EXPECT_FALSE(child<QWidget>(view, "fraSpecify")->isVisibleTo(view));
    click(view, "cmdBack");
    QApplication::processEvents();
    EXPECT_EQ(shown(), (std::vector<std::string>{"&Ascending", "&Descending", "&Zoom", "Back", "C&lose"}));
    EXPECT_TRUE(child<QWidget>(view, "fraSpecify")->isVisibleTo(view));
}

TEST_F(DepositViewTest, AMonthShowsThatMonthsDepositsOnlyAndZoomsNowhere)
{
    const dao::Date open = ymd(2024, 4, 5);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    addDeposit(1, 11, ymd(2024, 5, 5), 500);
    addDeposit(1, 12, ymd(2024, 5, 28), 500);
    addDeposit(1, 13, ymd(2024, 6, 1), 500);
    settle(1);
    view = new frmViewRDDeposit;
    // The day does not matter: 17 May selects the whole of May, so the deposits of the 5th and the
    // 28th are listed, and those of April and June are not.
    view->MenuMonthDepo(1, ymd(2024, 5, 17));
    view->show();
    ASSERT_EQ(view->depositRows(), 2);
    EXPECT_EQ(cell("ssdbgDeposit", 0, 0), "05/05/2024");
    EXPECT_EQ(cell("ssdbgDeposit", 1, 0), "28/05/2024");
    // The balance starts afresh with the month: 500 + 500, without the 500 paid at the opening in
    // April.
    EXPECT_EQ(cell("ssdbgDeposit", 1, 6), "1,000.00");
    EXPECT_FALSE(child<QPushButton>(view, "cmdZoom")->isVisibleTo(view));
    // Called directly because the button is hidden; the row must refuse to zoom by itself as well.
    view->zoomRow(1);
    EXPECT_EQ(view->depositWindow(), nullptr);
    expectConsistent(1);
}

TEST_F(DepositViewTest, ADepositZoomsIntoTheDepositWindowChangeableOnlyWhenLatest)
{
    const dao::Date open = monthFromNow(-3, 1);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    addDeposit(1, 11, monthFromNow(-2, 1), 500);
    // Twice the instalment, so this deposit pays for two months at once.
    addDeposit(1, 12, monthFromNow(-1, 1), 1000);
    settle(1);
    struct Case {
        int row;
        bool changeable;
        // Four instalments are paid in all: one at the opening, one in the next month and two in
        // the last deposit. Counted from three months back, the account is next due one month
        // ahead. Taking back the latest deposit's two gives last month; the older deposits show
        // the account's present due date.
        dao::Date dueShown;
    };
    // The latest deposit shows the due date it was taken against: two instalments back.
    const Case cases[] = {{2, true, monthFromNow(-1, 1)}, {1, false, monthFromNow(1, 1)}, {0, false, monthFromNow(1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openView();
        accounts()->setCurrentCell(0, 0);
        click(view, "cmdZoom");
        ASSERT_EQ(view->depositRows(), 3);
        grid("ssdbgDeposit")->setCurrentCell(c.row, 0);
        // The same button goes one level deeper on each use: from the account to its deposits,
        // then from the selected deposit to its window.
        click(view, "cmdZoom");
        frmRDMlyDeposit* w = view->depositWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(view->isEnabled()) << "the view waits for the deposit window";
        EXPECT_TRUE(w->accountShown());
        EXPECT_EQ(child<QLineEdit>(w, "txtAcntNo")->text().toStdString(), "RD100");
        EXPECT_EQ(child<widgets::DateBox>(w, "MhDDueDate")->date(), c.dueShown);
        EXPECT_EQ(child<QPushButton>(w, "cmdPostDeposit")->isEnabled(), c.changeable);
        EXPECT_EQ(child<QPushButton>(w, "cmdDelete")->isEnabled(), c.changeable);
        EXPECT_FALSE(child<QPushButton>(w, "cmdBack")->isVisibleTo(w));
        w->close();
        EXPECT_TRUE(view->isEnabled());
        EXPECT_EQ(view->accountRows(), 1) << "back on the accounts";
        EXPECT_FALSE(child<QPushButton>(view, "cmdBack")->isEnabled());
        expectConsistent(1);
        // Window before view, as in TearDown. Deleting the view also clears the fixture's pointer,
        // so the next case can open a new one.
        delete w;
        delete view.data();
    }
}

TEST_F(DepositViewTest, TheDepositWindowOpensTheMonthOnlyWhenItAlreadyHoldsDeposits)
{
    const dao::Date open = monthFromNow(-1, 1);
    addRunning(1, 2, 500, open, 1, 10, open, "RD100");
    // This puts a deposit of RD100 in the current month, while RD200 has nothing after its opening
    // last month.
    addDeposit(1, 11, monthFromNow(0, 1), 500);
    settle(1);
    addRunning(2, 2, 500, open, 1, 20, open, "RD200");
    struct Case {
        const char* acntNo;
        bool opens;
    };
    for (const Case c : {Case{"RD100", true}, Case{"RD200", false}}) {
        SCOPED_TRACE(c.acntNo);
        // Qualified because the local date named open hides the fixture's method.
        RdDepositTest::open();
        pick(c.acntNo);
        // The date entered is the 2nd and the deposit stands on the 1st: what counts is the month,
        // not the day.
        enter(monthFromNow(0, 2), 1);
        const auto before = QApplication::topLevelWidgets().size();
        click(form, "cmdDetails");
        frmViewRDDeposit* month = nullptr;
        // The form hands back no pointer to the month view, so it is looked for among the
        // top-level windows, passing over hidden ones.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewRDDeposit*>(w); v && !v->isHidden()) month = v;
        EXPECT_EQ(month != nullptr, c.opens);
        if (month) {
            EXPECT_EQ(month->depositRows(), 1);
            EXPECT_EQ(month->findChild<ui::BrowseGrid*>("ssdbgDeposit")->item(0, 0)->text(), dmyText(monthFromNow(0, 1)));
            delete month;
        } else {
            // An unchanged count shows that no view was created and left hidden, which the search
            // above would have passed over.
            EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
        }
        delete form.data();
        expectConsistent(1);
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
