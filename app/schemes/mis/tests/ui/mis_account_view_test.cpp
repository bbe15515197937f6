// The MIS account view: the lines and cells of every opening of the Views
// menu, the count, group mode, sorting by the marked column (the holder's
// name, the account number's value), and Zoom into the account form opened
// by name, the view waiting disabled and listing again when it is done.

#include "mis_view_fixture.h"
#include "account_view_suite.h"

#include <mis/account_view.h>
#include <mis/services.h>

#include <shell/forms.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using masters::testing::doubleClickRow;
using masters::testing::zoomWaitsOnTheForm;
using masters::testing::expectSorts;
using masters::testing::headings;
using masters::testing::keysSortedBy;
using masters::testing::openViews;
using masters::testing::RecordingForm;
using masters::testing::viewAll;
using masters::testing::viewMenu;

constexpr int kHolder = 0, kAcntNo = 1, kStart = 2, kAmount = 3, kStatus = 4;

// Meera (21) and Arjun (22) are family 7; Kabir (23) has none; holder 98 is not on file.
//   id     holder  acnt  start              amount       status          agency
//   101    Meera   9     01/02/2019          4,50,000    1 Normal         1
//   102    Arjun   10    28/11/2011         12,34,567    3 Matured        1
//   103    Kabir   100   15/03/2019 11:45    1,50,000    0 Not Passed     1
//   105    Kabir   77    20/02/2019            30,000    1 Normal         2
//   106    (98)    5     01/02/2019             1,000    1                1   not listed
//   107    Arjun   300   10/06/2019          (none)      5 Expired        1
//   50000  Meera   2     31/03/2019            90,000    4 Prematured     1
class MisAccountViewTest : public MisViewTest {
protected:
    void SetUp() override
    {
        MisViewTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({101, 21, "9", dmy(1, 2, 2019), rupees("450000"), 1});
        addAccount({102, 22, "10", dmy(28, 11, 2011), rupees("1234567"), 3});
        addAccount({103, 23, "100", dao::Date::fromYmdHms(2019, 3, 15, 11, 45, 0), rupees("150000"), 0});
        addAccount({105, 23, "77", dmy(20, 2, 2019), rupees("30000"), 1, 2});
        addAccount({106, 98, "5", dmy(1, 2, 2019), rupees("1000"), 1});
        addAccount({107, 22, "300", dmy(10, 6, 2019), dao::Null, 5});
        addAccount({50000, 21, "2", dmy(31, 3, 2019), rupees("90000"), 4});
    }
    static std::string count(frmVMISAcnt& w)
    {
        return w.findChild<QLabel*>("lblTotalMISAccounts")->text().toStdString();
    }
};

struct MisAccountViewScheme {
    using Fixture = MisAccountViewTest;
    using View = frmVMISAcnt;
    static constexpr const char* accountForm = kMisAccountForm;
    static constexpr int holderWithoutAccounts = 8;
    static inline const std::vector<masters::testing::SortCase> sorts = {
        // By the holder's name (Arjun, Kabir, Meera), not the posting name shown.
        {kHolder, "cmdAscen", {102, 107, 103, 105, 101, 50000}},
        {kHolder, "cmdDesc", {101, 50000, 103, 105, 102, 107}},
        // By the account number's value: 2, 9, 10, 77, 100, 300.
        {kAcntNo, "cmdAscen", {50000, 101, 102, 105, 103, 107}},
        {kAcntNo, "cmdDesc", {107, 103, 105, 102, 101, 50000}},
        {kStart, "cmdAscen", {102, 101, 105, 103, 50000, 107}},
        // The account with no deposit last.
        {kAmount, "cmdDesc", {102, 101, 103, 50000, 105, 107}},
        // By the status code: Not Passed (0) first, Expired (5) last.
        {kStatus, "cmdAscen", {103, 101, 105, 102, 50000, 107}},
    };
    static constexpr const char* unmarkedButton = "cmdDesc";
    static inline const std::vector<long> unmarkedIds = {101, 102, 103, 105, 107, 50000};
};

TEST_F(MisAccountViewTest, AllListsEveryAccountWithItsHolderInEntryOrder)
{
    frmVMISAcnt w(viewAll());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "MIS Account View");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "SSDBGAcView");
    // The holder not on file is left out.
    EXPECT_EQ(keys(w), (std::vector<long>{101, 102, 103, 105, 107, 50000}));
    EXPECT_EQ(headings(w), (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Denomination", "Status"}));
    EXPECT_EQ(rowTexts(w, 0),
              (std::vector<std::string>{"Smt Meera Iyer", "9", "01/02/2019", "4,50,000.00", "Normal"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"Shri Arjun Iyer", "10", "28/11/2011", "12,34,567.00", "Matured"}));
    // A time of day on the start is not shown.
    EXPECT_EQ(rowTexts(w, 2),
              (std::vector<std::string>{"Dr Kabir Sen", "100", "15/03/2019", "1,50,000.00", "Not Passed"}));
    // No deposit stored: an empty cell.
    EXPECT_EQ(rowTexts(w, 4), (std::vector<std::string>{"Shri Arjun Iyer", "300", "10/06/2019", "", "Expired"}));
    EXPECT_EQ(rowTexts(w, 5)[kStatus], "Prematured");
    EXPECT_EQ(count(w), "6 MIS A/cs.");
    for (const char* name : {"cmdAscen", "cmdDesc", "cmdZoom", "cmdClose"})
        EXPECT_NE(w.findChild<QPushButton*>(name), nullptr) << name;
    EXPECT_FALSE(w.cmdRefresh()->isVisible());
}

TEST_F(MisAccountViewTest, EachOpeningListsItsAccounts)
{
    const dao::Variant none = dao::Null;
    struct Case {
        const char* name;
        masters::AccountViewChoice s;
        std::vector<long> ids;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"one individual, Show All", viewMenu(true, 21, false, none, none, 3), {101, 50000}, "2 MIS A/cs."},
        // Both ends count, a time on the last day too.
        {"one individual, both ends of the range", viewMenu(true, 23, true, dmy(20, 2, 2019), dmy(15, 3, 2019), 3),
         {103, 105}, "2 MIS A/cs."},
        {"one individual, a day short at both ends", viewMenu(true, 23, true, dmy(21, 2, 2019), dmy(14, 3, 2019), 3), {},
         "0 MIS A/cs."},
        {"dates alone", viewMenu(false, 0, true, dmy(1, 2, 2019), dmy(31, 3, 2019), 3), {101, 103, 105, 50000},
         "4 MIS A/cs."},
        {"one family", viewMenu(true, 7, false, none, none, 0), {101, 102, 107, 50000}, "4 MIS A/cs."},
        {"one family, one month", viewMenu(true, 7, true, dmy(1, 6, 2019), dmy(30, 6, 2019), 0), {107}, "1 MIS A/cs."},
        {"a family without members", viewMenu(true, 8, false, none, none, 0), {}, "0 MIS A/cs."},
        // Another view type names no one: the dates alone apply.
        {"another view type, dated", viewMenu(true, 21, true, dmy(1, 3, 2019), dmy(31, 3, 2019), 2), {103, 50000},
         "2 MIS A/cs."},
        {"another view type, no dates", viewMenu(true, 21, false, none, none, 5), {101, 102, 103, 105, 107, 50000},
         "6 MIS A/cs."},
    };
    for (const Case& c : cases) {
        frmVMISAcnt w(c.s);
        EXPECT_EQ(keys(w), c.ids) << c.name;
        EXPECT_EQ(count(w), c.count) << c.name;
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MisAccountViewTest, GroupModeListsOnlyThisAgencysAccounts)
{
    gbGroupMode = true;
    frmVMISAcnt w(viewAll());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 102, 103, 107, 50000}));
    frmVMISAcnt kabir(viewMenu(true, 23, false, dao::Null, dao::Null, 3));
    EXPECT_EQ(keys(kabir), (std::vector<long>{103}));
}

TEST_F(MisAccountViewTest, ZoomOpensTheAccountFormByNameAndListsAgainWhenItIsDone)
{
    RecordingForm fake(kMisAccountForm);
    frmVMISAcnt w(viewAll());
    w.show();
    w.model()->setMarkedColumns({kAcntNo});
    click(&w, "cmdAscen");
    // The account numbered above 32,767 is handed on whole.
    w.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    // The form changes one account, renumbers another and deletes a third.
    gdbPos.execute("UPDATE MIS_Main SET MIS_Amt = 95000 WHERE MIS_IdNo = 50000");
    gdbPos.execute("UPDATE MIS_Main SET Acnt_No = '1' WHERE MIS_IdNo = 103");
    gdbPos.execute("DELETE FROM MIS_Main WHERE MIS_IdNo = 105");
    EXPECT_EQ(keys(w), (std::vector<long>{50000, 101, 102, 105, 103, 107}));
    zoomWaitsOnTheForm(w, fake, {"Menu 50000"});
    // Read again, still by account number.
    EXPECT_EQ(keys(w), (std::vector<long>{103, 50000, 101, 102, 107}));
    EXPECT_EQ(rowTexts(w, 1), (std::vector<std::string>{"Smt Meera Iyer", "2", "31/03/2019", "95,000.00", "Prematured"}));
    EXPECT_EQ(count(w), "5 MIS A/cs.");

    // A double click zooms as well.
    doubleClickRow(w, 2);
    zoomWaitsOnTheForm(w, fake, {"Menu 50000", "Menu 101"});
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MisAccountViewTest, TheMenuAndTheDateDialogOpenItThroughTheFormTable)
{
    registerForms();
    struct Case {
        const char* name;
        std::vector<dao::Variant> args;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        // The menu's All.
        {"all", {false, 0, false, 0, 0, std::uint8_t{3}}, {101, 102, 103, 105, 107, 50000}},
        // The dialog's Date Wise for a family: chosen, code, dated, from, upto, view type.
        {"family, dated", {true, 7, true, dmy(1, 3, 2019), dmy(31, 3, 2019), std::uint8_t{0}}, {50000}},
        // Its Show All (or a blank date) for an individual: no dates, zero dates passed.
        {"individual, undated", {true, 23, false, dao::Date(), dao::Date(), std::uint8_t{3}}, {103, 105}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(shell::openForm("frmVMISAcnt", {"Menu", c.args})) << c.name;
        ASSERT_EQ(openViews<frmVMISAcnt>().size(), 1u) << c.name;
        EXPECT_EQ(keys(*openViews<frmVMISAcnt>().front()), c.ids) << c.name;
        delete openViews<frmVMISAcnt>().front();
    }
}

}  // namespace
}  // namespace kd::schemes::mis::testing

namespace kd::masters::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Mis, AccountViewSuite, kd::schemes::mis::testing::MisAccountViewScheme);
}  // namespace kd::masters::testing
