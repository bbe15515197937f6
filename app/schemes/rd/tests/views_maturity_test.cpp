// The maturity-detail view: the closed RD accounts with their closing, in
// holder order, narrowed by the panel; Zoom opens the maturity window on the
// account and the list is filled again when that window closes.
#include "views_fixture.h"

#include <rd/closure_form.h>
#include <rd/services.h>
#include <rd/view_maturity.h>

#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Checks the list of closed accounts: its order, totals, panel filters, heading sorts and the
// round trip through Zoom. SetUp adds the shared holders, each test writes its accounts with
// matAccount or matAccounts and must do so before matOpen reads them, and the keys compared are
// account numbers (RD_IdNo). Windows from matOpen belong to the test, while those opened by Zoom
// or the menu are left to TearDown. Statuses 3 and 4 are the ones expected in the list.
class MaturityViewTest : public RdViewTest {
protected:
    void SetUp() override
    {
        RdViewTest::SetUp();
        if (HasFatalFailure()) return;
        addPanelHolders();
    }
    void TearDown() override
    {
        // Runs before the base TearDown, so that no window opened by Zoom or the menu is still
        // there when the fixture goes.
        deleteOpenForms<frmRDPrematurity, ui::BrowseWindow>();
        RdViewTest::TearDown();
    }
    // The one maturity window open (null when none or several).
    static frmRDPrematurity* matZoomed()
    {
        frmRDPrematurity* found = nullptr;
        int n = 0;
        // The comma keeps both the assignment and the count under the `if`. Hidden windows are
        // skipped, so one that is closed but not yet deleted does not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmRDPrematurity*>(w); f && f->isVisible()) found = f, ++n;
        return n == 1 ? found : nullptr;
    }
    // An account of Rs `deno` a month passed on `pass`, in `status`, closed on
    // `closed` for `paid` (no closing for status 0 to 2).
    static void matAccount(int rdId, int client, const std::string& acnt, const std::string& card, dao::Date pass,
                           int status, dao::Date closed = {}, dao::Currency paid = {}, std::int64_t deno = 100)
    {
        // addViewAccount writes an account without closing details, so the UPDATE adds them; a
        // zero date is stored as Null, not as a date.
        addViewAccount(rdId, client, deno, pass, 12, acnt, card, status);
        gdbPos.execute("UPDATE RD_Main SET AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {closed.isZero() ? dao::Variant(dao::Null) : dao::Variant(closed), paid, rdId});
    }
    // Five closed accounts and one of every other status.
    static void matAccounts()
    {
        // Accounts 32 and 33 share number 100 and card 10 but differ in holder and start date,
        // which leaves the start date to decide between them.
        matAccount(30, 7, "99", "5", ymd(2015, 1, 10), 3, ymd(2020, 1, 9), rs(1234567), 500);
        matAccount(31, 9, "100", "7", ymd(2015, 2, 10), 4, ymd(2019, 6, 1), rs(30000));
        matAccount(32, 9, "100", "10", ymd(2016, 3, 10), 3, ymd(2021, 3, 9), *dao::Currency::parse("45000.50"));
        matAccount(33, 7, "100", "10", ymd(2014, 3, 10), 3, ymd(2019, 3, 9), rs(1000));
        matAccount(34, 8, "1", "1", ymd(2015, 1, 10), 4, ymd(2018, 1, 9), rs(2500));
        // Account 34 is the one closed account outside branch 1, so the branch filter has a single
        // answer.
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2 WHERE RD_IdNo = 34");
        int id = 40;
        // These become accounts 40 to 44, numbered S0, S1, S2, S5 and S6. They have no closing
        // date, and none may appear in the list.
        for (int status : {0, 1, 2, 5, 6}) matAccount(id++, 8, "S" + std::to_string(status), "", ymd(2015, 1, 10), status);
    }
    // fetchAll brings in every page, so row counts and texts read from the grid cover the whole
    // list.
    static std::unique_ptr<ui::BrowseWindow> matOpen()
    {
        auto w = openView(newRDMaturityView());
        w->model()->fetchAll();
        return w;
    }
};

TEST_F(MaturityViewTest, ListsClosedAccountsByHolderThenAccountCardAndStartAsText)
{
    matAccounts();
    const auto w = matOpen();
    EXPECT_EQ(w->windowTitle().toStdString(), "RD Maturity Detail");
    EXPECT_EQ(w->objectName().toStdString(), "frmViewRDMatDet");
    ASSERT_EQ(w->grid()->objectName().toStdString(), "SSDBGMatInfo");
    // "100" before "99" and card "10" before "7": text order; the two 100/10
    // accounts by their start dates; both Asha Raos before Binod Das.
    EXPECT_EQ(accountCards(*w), (std::vector<std::string>{"100/10", "100/10", "100/7", "99/5", "1/1"}));
    // 33 started on 10/03/2014 and 32 on 10/03/2016. 33 belongs to the Pune holder and still comes
    // first, so the order goes by the bare name, not the posting name, which would put Agra ahead.
    EXPECT_EQ(w->model()->key(0).toLong(), 33);
    EXPECT_EQ(w->model()->key(1).toLong(), 32);
    EXPECT_EQ(rowTexts(*w, 3), (std::vector<std::string>{"Asha Rao, Pune", "99", "5", "10/01/2015", "500.00",
                                                         "09/01/2020", "12,34,567.00"}));
    EXPECT_EQ(rowTexts(*w, 1), (std::vector<std::string>{"Asha Rao, Agra", "100", "10", "10/03/2016", "100.00",
                                                         "09/03/2021", "45,000.50"}));
    EXPECT_EQ(w->model()->totalRows(), 5);
    // 1,000 + 45,000.50 + 30,000 + 12,34,567 + 2,500 = 13,13,067.50, with the digits grouped in
    // lakhs.
    EXPECT_EQ(w->totals()->text(6).toStdString(), "13,13,067.50");
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MaturityViewTest, InAnAgencyGroupOnlyTheCurrentAgencysAccounts)
{
    matAccount(30, 7, "A1", "1", ymd(2015, 1, 10), 3, ymd(2020, 1, 9), rs(6000));
    matAccount(31, 8, "B1", "1", ymd(2015, 1, 10), 3, ymd(2020, 1, 9), rs(6000));
    // addViewAccount takes no agency, so the second account is moved to agency 2 afterwards.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 31");
    const struct {
        bool groupMode;
        std::vector<std::string> listed;
    } cases[] = {{false, {"A1/1", "B1/1"}}, {true, {"A1/1"}}};
    for (const auto& c : cases) {
        // Set before matOpen, as the list is read on opening; each round has its own window.
        gbGroupMode = c.groupMode;
        const auto w = matOpen();
        EXPECT_EQ(accountCards(*w), c.listed) << "group mode " << c.groupMode;
    }
    gbGroupMode = false;
}

TEST_F(MaturityViewTest, NoClosedAccountLeavesTheGridEmptyAndZoomOff)
{
    // An account of status 1 exists, so the grid is empty because of the status and not for want
    // of accounts.
    matAccount(40, 7, "A1", "1", ymd(2015, 1, 10), 1);
    const auto w = matOpen();
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    // Called directly, past the disabled button: with no row to open it must return false and show
    // no message.
    EXPECT_FALSE(w->Zoom());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MaturityViewTest, EachPanelValueNarrowsTheList)
{
    matAccounts();
    struct Set {
        const char* control;
        const char* entry;
    };
    // The entries of one case are applied together; with no entries the whole list is expected.
    struct Case {
        std::vector<Set> set;
        std::vector<long> ids;
    };
    // The account box takes a whole number: "9" does not find 99, but spaces around 99 are
    // ignored. City and locality must both match: Agra gives 32, 31 and 34, Civil Lines gives 33,
    // 30 and 34, and together they leave 34.
    const Case cases[] = {
        {{}, {33, 32, 31, 30, 34}},
        {{{"qdbFamily", "Rao Family"}}, {33, 30}},
        {{{"qdbFamily", "No Members"}}, {}},
        {{{"qdbSubscriber", "Binod Das, Agra"}}, {34}},
        // The subscriber wins over the family, even outside it.
        {{{"qdbFamily", "Rao Family"}, {"qdbSubscriber", "Asha Rao, Agra"}}, {32, 31}},
        {{{"qdbBrnch", "Civil Lines"}}, {34}},
        {{{"txtAcntNo", "  99 "}}, {30}},
        {{{"txtAcntNo", "9"}}, {}},
        {{{"txtAcntNo", "1' OR '1'='1"}}, {}},
        {{{"qdbCity", "Agra"}}, {32, 31, 34}},
        {{{"qdbLocality", "Civil Lines"}}, {33, 30, 34}},
        {{{"qdbCity", "Agra"}, {"qdbLocality", "Civil Lines"}}, {34}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const Set& s : c.set) name += std::string(s.control) + "=" + s.entry + " ";
        SCOPED_TRACE(name);
        const auto w = matOpen();
        // Each entry is left with Tab before the next is made, so in the two-entry cases the
        // second meets a list already narrowed by the first.
        for (const Set& s : c.set) setPanel(*w, s.control, s.entry);
        EXPECT_EQ(keys(*w), c.ids);
        // Zoom has to follow the filter, going off when it leaves no row.
        EXPECT_EQ(w->cmdZoom()->isEnabled(), !c.ids.empty());
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MaturityViewTest, AHeadingSortsByItsColumnThenTheOtherWay)
{
    matAccounts();
    const auto w = matOpen();
    QHeaderView* h = w->grid()->horizontalHeader();
    auto clickHeading = [&](int column) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
    };
    // The steps share one window, so each depends on the sort before it: a new column starts
    // ascending and a second click on it reverses. As text, 12,34,567.00 would come before
    // 2,500.00, and the closing date 01/06/2019 before 09/01/2018. The last step reverses the full
    // default order, including the rows of equal holder name.
    const struct {
        int column;
        std::vector<long> ids;
    } steps[] = {
        {6, {33, 34, 31, 32, 30}},  // the amount as a number: 1,000.00 first, 12,34,567.00 last
        {6, {30, 32, 31, 34, 33}},
        {5, {34, 33, 31, 30, 32}},  // closing dates
        {0, {33, 32, 31, 30, 34}},  // the holder: the list's own order
        {0, {34, 30, 31, 32, 33}},
    };
    for (const auto& s : steps) {
        clickHeading(s.column);
        EXPECT_EQ(keys(*w), s.ids) << "column " << s.column;
    }
}

TEST_F(MaturityViewTest, ZoomOpensTheMaturityWindowOnTheRowsAccountAndTheListIsReadAgainWhenItCloses)
{
    // Fixes today at 1 June 2022, later than every closing date in the data, whatever day the test
    // runs.
    const dao::ClockScope clock{dao::Date::fromYmdHms(2022, 6, 1, 10, 0, 0)};
    const struct {
        const char* what;
        bool deleteClosing;
        std::vector<std::string> listedAfter;
        long statusAfter;
    } cases[] = {
        // Delete takes the closing back and closes the window: the account leaves the list.
        {"delete", true, {"100/10", "100/10", "100/7", "1/1"}, 1},
        // Cancel, "Quit Y/N" answered Yes: the closing stands.
        {"cancel", false, {"100/10", "100/10", "100/7", "99/5", "1/1"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied because matAccounts inserts the same account numbers each round,
        // and the delete case has changed account 30.
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        matAccounts();
        std::unique_ptr<ui::BrowseWindow> w(newRDMaturityView());
        w->show();
        w->model()->fetchAll();
        // Zoom works on the current row, and fetchAll above makes sure that row 3 exists.
        w->grid()->setCurrentCell(3, 0);  // 99/5, account 30
        click(w.get(), "cmdZoom");
        frmRDPrematurity* f = matZoomed();
        ASSERT_NE(f, nullptr);
        // A QPointer turns null when its window is deleted, so it can still be tested after the
        // closing, when `f` may dangle.
        QPointer<QWidget> zoomed = f;
        EXPECT_EQ(f->account(), 30);
        EXPECT_TRUE(f->inDetail());
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdPreMatDate")->date(), ymd(2020, 1, 9));
        EXPECT_FALSE(w->isEnabled()) << "the view waits for the window";
        if (c.deleteClosing) {
            click(f, "cmdDelete");
        } else {
            // The answer is given before the click, because the question comes up while the click
            // is being handled.
            answers.yes();
            click(f, "cmdCancel");
        }
        // Lets events queued by the closing run before the view is examined.
        QApplication::processEvents();
        // Either outcome will do: the window deleted, or merely hidden.
        EXPECT_TRUE(!zoomed || !zoomed->isVisible());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(accountCards(*w), c.listedAfter);
        // The stored status confirms what the list shows: 1 once the closing is taken back, 3 when
        // it stands.
        EXPECT_EQ(acc(30, "Status").toLong(), c.statusAfter);
        // Clears this round's maturity window, since matZoomed expects exactly one in the next.
        deleteOpenForms<frmRDPrematurity>();
    }
}

TEST_F(MaturityViewTest, TheViewsMenuOpensANewViewEachTime)
{
    registerForms();
    matAccounts();
    // Opened twice on purpose: the second call must make another window, not bring the first one
    // forward.
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(shell::openForm("frmViewRDMatDet", {}));
    QApplication::processEvents();
    int views = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ui::BrowseWindow*>(w); v && v->objectName() == "frmViewRDMatDet") {
            ++views;
            // Each window has its own model, so each is fetched in full before its rows are
            // counted.
            v->model()->fetchAll();
            EXPECT_EQ(v->grid()->rowCount(), 5);
        }
    EXPECT_EQ(views, 2);
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
