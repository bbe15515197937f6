// The TD account view: what each opening of the Views menu lists, in
// account-number order as text, a line's cells, group mode, sorting by the
// marked column, and Zoom into the account form opened by name, the view
// waiting disabled and listing again, still sorted, when the form closes.

#include "td_view_fixture.h"
#include "form_keys.h"
#include "account_view_helpers.h"

#include <td/account_view.h>
#include <td/services.h>

#include <shell/forms.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace kd::schemes::td::testing {
namespace {

using masters::testing::click;
using masters::testing::doubleClickRow;
using masters::testing::zoomWaitsOnTheForm;
using masters::testing::expectSorts;
using masters::testing::headings;
using masters::testing::keysSortedBy;
using masters::testing::keys;
using masters::testing::openViews;
using masters::testing::RecordingForm;
using masters::testing::rowTexts;
using masters::testing::viewAll;
using masters::testing::viewMenu;

constexpr int kSubscriber = 0, kDenomination = 4;

// Anil (2) and Zeba (3) are family 5; Bela (4) has none; holder 99 is not on file.
//   id     holder acnt  start             term amount  status         agency
//   11     Anil   9     01/04/2023        1     5000   1 Normal        1
//   12     Zeba   10    15/05/2023        5    20000   3 Matured       1
//   13     Bela   100   31/05/2023 14:30  2     1000   0 Not Passed    1
//   40000  Anil   2     01/06/2023        3    15000   2 Transferred   1
//   15     Bela   55    20/04/2023        1     3000   1 Normal        2
//   16     (99)   7     01/04/2023        1      100   1               1   not listed
//   17     Zeba   300   10/07/2023 16:00  4     8000   9 (no name)     1
class AccountViewTest : public TdViewsTest {
protected:
    void SetUp() override
    {
        TdViewsTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({11, 2, "9", ymd(2023, 4, 1), ymd(2023, 4, 5), 1, "5000", 1});
        addAccount({12, 3, "10", ymd(2023, 5, 15), ymd(2023, 5, 16), 5, "20000", 3, 2});
        addAccount({13, 4, "100", dao::Date::fromYmdHms(2023, 5, 31, 14, 30, 0), dao::Null, 2, "1000", 0});
        addAccount({40000, 2, "2", ymd(2023, 6, 1), ymd(2023, 6, 2), 3, "15000", 2});
        addAccount({15, 4, "55", ymd(2023, 4, 20), ymd(2023, 4, 21), 1, "3000", 1, 1, 2});
        addAccount({16, 99, "7", ymd(2023, 4, 1), ymd(2023, 4, 2), 1, "100", 1});
        addAccount({17, 3, "300", dao::Date::fromYmdHms(2023, 7, 10, 16, 0, 0), ymd(2023, 7, 11), 4, "8000", 9});
    }
};

TEST_F(AccountViewTest, AllListsEveryAccountByAccountNumberAsText)
{
    frmViewFDAccount w(viewAll());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "FD Account View");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "SSDBGAcView");
    // 10 before 100 before 2 before 9; the holder not on file is left out.
    EXPECT_EQ(keys(w), (std::vector<long>{12, 13, 40000, 17, 15, 11}));
    EXPECT_EQ(headings(w),
              (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Duration", "Denomination", "Status"}));
    EXPECT_EQ(rowTexts(w, 0),
              (std::vector<std::string>{"Mrs Zeba Khan", "10", "15/05/2023", "5", "20,000.00", "Matured"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"Kum Bela Rao", "100", "31/05/2023", "2", "1,000.00", "Not Passed"}));
    EXPECT_EQ(rowTexts(w, 2)[5], "Transferred");
    // A status outside the names shows none.
    EXPECT_EQ(rowTexts(w, 3), (std::vector<std::string>{"Mrs Zeba Khan", "300", "10/07/2023", "4", "8,000.00", ""}));
    for (const char* name : {"cmdAscen", "cmdDesc", "cmdZoom", "cmdClose"})
        EXPECT_NE(w.findChild<QPushButton*>(name), nullptr) << name;
    EXPECT_FALSE(w.cmdRefresh()->isVisible());
}

TEST_F(AccountViewTest, EachOpeningListsItsAccounts)
{
    const dao::Variant none = dao::Null;
    struct Case {
        const char* name;
        masters::AccountViewChoice s;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        {"one individual, every start date", viewMenu(true, 2, false, none, none, 3), {40000, 11}},
        // The last day counts whole, a time on it too.
        {"one individual, both ends of the range", viewMenu(true, 3, true, ymd(2023, 5, 15), ymd(2023, 7, 10), 3), {12, 17}},
        {"one individual, a day short", viewMenu(true, 3, true, ymd(2023, 5, 16), ymd(2023, 7, 9), 3), {}},
        {"dates alone", viewMenu(false, 0, true, ymd(2023, 4, 20), ymd(2023, 5, 31), 3), {12, 13, 15}},
        {"one family", viewMenu(true, 5, false, none, none, 0), {12, 40000, 17, 11}},
        {"one family, one month", viewMenu(true, 5, true, ymd(2023, 6, 1), ymd(2023, 6, 30), 0), {40000}},
        {"a family without members", viewMenu(true, 9, false, none, none, 0), {}},
        {"another view type filters no one", viewMenu(true, 2, false, none, none, 7), {12, 13, 40000, 17, 15, 11}},
    };
    for (const Case& c : cases) {
        frmViewFDAccount w(c.s);
        EXPECT_EQ(keys(w), c.ids) << c.name;
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(AccountViewTest, GroupModeListsOnlyThisAgencysAccounts)
{
    gbGroupMode = true;
    frmViewFDAccount w(viewAll());
    EXPECT_EQ(keys(w), (std::vector<long>{12, 13, 40000, 17, 11}));
    frmViewFDAccount bela(viewMenu(true, 4, false, dao::Null, dao::Null, 3));
    EXPECT_EQ(keys(bela), (std::vector<long>{13}));
}

TEST_F(AccountViewTest, SortsByTheMarkedColumn)
{
    frmViewFDAccount w(viewAll());
    w.show();
    expectSorts(w, {
        // By the holder's name (Anil, Bela, Zeba), not the posting name shown.
        {kSubscriber, "cmdAscen", {11, 40000, 13, 15, 12, 17}},
        {kSubscriber, "cmdDesc", {12, 17, 13, 15, 11, 40000}},
        {2, "cmdAscen", {11, 15, 12, 13, 40000, 17}},
        {3, "cmdDesc", {12, 17, 40000, 13, 11, 15}},
        {kDenomination, "cmdDesc", {12, 40000, 17, 11, 15, 13}},
        // By the status code: Not Passed (0) first, the unnamed 9 last.
        {5, "cmdAscen", {13, 11, 15, 40000, 12, 17}},
    });
    // Nothing marked: back to the account-number order.
    EXPECT_EQ(keysSortedBy(w, {}, "cmdAscen"), (std::vector<long>{12, 13, 40000, 17, 15, 11}));
}

TEST_F(AccountViewTest, ZoomOpensTheAccountFormByNameAndListsAgainWhenItCloses)
{
    RecordingForm fake(kFdAccountForm);
    frmViewFDAccount w(viewAll());
    w.show();
    w.model()->setMarkedColumns({kDenomination});
    click(&w, "cmdDesc");
    // The account numbered above 32,767 is handed on whole.
    w.grid()->setCurrentCell(1, 1);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    // The form changes an amount before it closes.
    gdbPos.execute("UPDATE FD_Main SET FD_Amt = 50000 WHERE FD_IdNo = 13");
    EXPECT_EQ(keys(w), (std::vector<long>{12, 40000, 17, 11, 15, 13}));
    zoomWaitsOnTheForm(w, fake, {"Menu 40000"});
    // Read again, still largest first.
    EXPECT_EQ(keys(w), (std::vector<long>{13, 12, 40000, 17, 11, 15}));
    EXPECT_EQ(rowTexts(w, 0)[kDenomination], "50,000.00");

    // A double click zooms as well.
    doubleClickRow(w, 2);
    zoomWaitsOnTheForm(w, fake, {"Menu 40000", "Menu 40000"});
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(AccountViewTest, ZoomOnAnEmptyListOpensNothing)
{
    masters::testing::expectZoomOnAnEmptyListOpensNothing<frmViewFDAccount>(kFdAccountForm, 9);
}

TEST_F(AccountViewTest, WithoutTheAccountFormZoomSaysSoAndTheViewStaysUsable)
{
    shell::unregisterForm(kFdAccountForm);
    frmViewFDAccount w(viewAll());
    w.show();
    w.grid()->setCurrentCell(0, 0);
    EXPECT_FALSE(w.Zoom());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"This form is not yet available."}));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(AccountViewTest, TheMenusOpenItThroughTheFormTable)
{
    registerForms();
    // As the menu's "All" passes them.
    ASSERT_TRUE(shell::openForm("frmViewFDAccount", {"Menu", {false, 0, false, 0, 0, std::uint8_t{3}}}));
    ASSERT_EQ(openViews<frmViewFDAccount>().size(), 1u);
    EXPECT_EQ(keys(*openViews<frmViewFDAccount>().front()), (std::vector<long>{12, 13, 40000, 17, 15, 11}));
    delete openViews<frmViewFDAccount>().front();
    // As the date dialog passes them for a family: chosen, code, dated, from, upto, view type.
    ASSERT_TRUE(shell::openForm("frmViewFDAccount",
                                {"Menu", {true, 5, true, ymd(2023, 5, 1), ymd(2023, 6, 1), std::uint8_t{0}}}));
    ASSERT_EQ(openViews<frmViewFDAccount>().size(), 1u);
    EXPECT_EQ(keys(*openViews<frmViewFDAccount>().front()), (std::vector<long>{12, 40000}));
    delete openViews<frmViewFDAccount>().front();
    // An individual with no valid dates: every start date.
    ASSERT_TRUE(shell::openForm("frmViewFDAccount",
                                {"Menu", {true, 3, false, dao::Date(), dao::Date(), std::uint8_t{3}}}));
    ASSERT_EQ(openViews<frmViewFDAccount>().size(), 1u);
    EXPECT_EQ(keys(*openViews<frmViewFDAccount>().front()), (std::vector<long>{12, 17}));
    delete openViews<frmViewFDAccount>().front();
    for (const std::string& name : tdFormNames()) shell::unregisterForm(name);
}

}  // namespace
}  // namespace kd::schemes::td::testing
