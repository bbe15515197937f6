// The SCSS account view: its lines and cells for every opening of the Views
// menu (all, one individual, one family, a range of start dates), the count,
// group mode, sorting by the marked column, Zoom into the account form by
// name (the view waiting disabled, listing again after it with its sort),
// and the road through the date dialog.

#include "scss_view_fixture.h"
#include "account_view_suite.h"

#include <scss/views.h>

#include <nsckvp/date_dialog.h>

#include <shell/forms.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

constexpr int kSavHolder = 0, kSavAcntNo = 1, kSavStart = 2, kSavAmount = 3, kSavStatus = 4;

// Anil (2), Zeba (3) of KAPOOR; Bela (4), Chetan (6) of none; Anita (7) of D'SOUZA.
//   id     holder  A/c No  start              deposit      status               agency
//   101    Anil    9       15/04/2015          1,00,000    1 Normal             1
//   102    Zeba    10      20/05/2015         15,00,000    3 Matured            1
//   103    Bela    100     01/06/2016 11:45       50,000   0 Not Passed         1
//   104    Chetan  77      10/07/2015          2,00,000    1 Normal             2
//   105    Anita   2       15/01/2015          3,00,000    1 extended to 2023   1
//   106    (98)    5       01/02/2016             1,000    1 holder not on file 1
//   107    Anil    300     01/03/2016          (none)      9 (no such code)     1
//   50000  Anita   30      01/02/2016            30,000    6 Extended (old code) 1
class ScssAccountViewTest : public ScssViewTest {
protected:
    void SetUp() override
    {
        ScssViewTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({101, 2, "9", "15/04/2015", "100000"});
        addAccount({102, 3, "10", "20/05/2015", "1500000", 3, "19/05/2020", "1500000"});
        addAccount({103, 4, "100", "01/06/2016", "50000", 0});
        gdbPos.execute("UPDATE SCSS_MAIN SET Open_Date = ? WHERE SCSS_IdNo = 103", dao::opt::FailOnError,
                       {dao::Date::fromYmdHms(2016, 6, 1, 11, 45, 0)});
        addAccount({104, 6, "77", "10/07/2015", "200000", 1, nullptr, nullptr, 2});
        addAccount({105, 7, "2", "15/01/2015", "300000"});
        markExtended(105, "14/01/2020", "14/01/2023", "10/01/2020");
        addAccount({106, 98, "5", "01/02/2016", "1000"});
        addAccount({107, 2, "300", "01/03/2016", nullptr, 9});
        addAccount({50000, 7, "30", "01/02/2016", "30000", 6});
    }
    static std::string count(frmViewSCSSAcnt& w)
    {
        return w.findChild<QLabel*>("lblTotalSCSSAccounts")->text().toStdString();
    }
};

struct ScssAccountViewScheme {
    using Fixture = ScssAccountViewTest;
    using View = frmViewSCSSAcnt;
    static constexpr const char* accountForm = kScssAccountForm;
    static constexpr int holderWithoutAccounts = 9;
    static inline const std::vector<masters::testing::SortCase> sorts = {
                       // By the holder's name (Anil, Anita, Bela, Chetan, Zeba), not the posting name shown.
                       {kSavHolder, "cmdAscen", {101, 107, 105, 50000, 103, 104, 102}},
                       {kSavHolder, "cmdDesc", {102, 104, 103, 105, 50000, 101, 107}},
                       // By the account number's value: 2, 9, 10, 30, 77, 100, 300.
                       {kSavAcntNo, "cmdAscen", {105, 101, 102, 50000, 104, 103, 107}},
                       {kSavAcntNo, "cmdDesc", {107, 103, 104, 50000, 102, 101, 105}},
                       {kSavStart, "cmdAscen", {105, 101, 102, 104, 50000, 107, 103}},
                       // The account with no deposit last.
                       {kSavAmount, "cmdDesc", {102, 105, 104, 101, 103, 50000, 107}},
                       // By the status code: Not Passed (0) first, the unknown 9 last.
                       {kSavStatus, "cmdAscen", {103, 101, 104, 105, 102, 50000, 107}},
                   };
    static constexpr const char* unmarkedButton = "cmdAscen";
    static inline const std::vector<long> unmarkedIds = {101, 102, 103, 104, 105, 107, 50000};
};

TEST_F(ScssAccountViewTest, AllListsEveryAccountWithItsHolderInEntryOrder)
{
    frmViewSCSSAcnt w(viewAll());
    w.show();
    EXPECT_EQ(w.objectName().toStdString(), "frmViewSCSSAcnt");
    EXPECT_EQ(w.windowTitle().toStdString(), "Senior Citizen Saving Accounts  Information");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "SSDBGAcView");
    // The holder not on file is left out.
    EXPECT_EQ(keys(w), (std::vector<long>{101, 102, 103, 104, 105, 107, 50000}));
    EXPECT_EQ(headings(w), (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Denomination", "Status"}));
    EXPECT_EQ(rowTexts(w, 0), (std::vector<std::string>{"Shri Anil Kapoor", "9", "15/04/2015", "1,00,000.00", "Normal"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"Mrs Zeba Khan", "10", "20/05/2015", "15,00,000.00", "Matured"}));
    // A time of day on the start is not shown.
    EXPECT_EQ(rowTexts(w, 2), (std::vector<std::string>{"Kum Bela Rao", "100", "01/06/2016", "50,000.00", "Not Passed"}));
    // Extended, the account is still passed: Normal.
    EXPECT_EQ(rowTexts(w, 4),
              (std::vector<std::string>{"Smt Anita D'Souza", "2", "15/01/2015", "3,00,000.00", "Normal"}));
    // No deposit stored and a status outside the codes: empty cells.
    EXPECT_EQ(rowTexts(w, 5), (std::vector<std::string>{"Shri Anil Kapoor", "300", "01/03/2016", "", ""}));
    EXPECT_EQ(rowTexts(w, 6)[kSavStatus], "Extended");
    EXPECT_EQ(count(w), "7 A/cs.");
    const std::vector<std::pair<const char*, const char*>> buttons = {{"cmdZoom", "        &Zoom"},
                                                                      {"cmdClose", "       &Close"},
                                                                      {"cmdAscen", "        &Ascending"},
                                                                      {"cmdDesc", "      &Descending"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = w.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text().toStdString(), caption) << name;
    }
    EXPECT_FALSE(w.cmdRefresh()->isVisible());
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SCSS_MAIN"), 8) << "the view writes nothing";
}

TEST_F(ScssAccountViewTest, EachOpeningListsItsAccounts)
{
    const dao::Variant none = dao::Null;
    struct Case {
        const char* name;
        masters::AccountViewChoice s;
        std::vector<long> ids;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"one individual, Show All", viewMenu(true, 7, false, none, none, 3), {105, 50000}, "2 A/cs."},
        // Both ends count.
        {"one individual, both ends of the range", viewMenu(true, 2, true, dmy("15/04/2015"), dmy("01/03/2016"), 3),
         {101, 107}, "2 A/cs."},
        {"one individual, a day short at both ends",
         viewMenu(true, 2, true, dmy("16/04/2015"), dmy("29/02/2016"), 3), {}, "0 A/cs."},
        // A time on the last day counts too.
        {"dates alone, the last day with a time", viewMenu(false, 0, true, dmy("01/03/2016"), dmy("01/06/2016"), 3),
         {103, 107}, "2 A/cs."},
        {"dates alone", viewMenu(false, 0, true, dmy("15/01/2015"), dmy("20/05/2015"), 3), {101, 102, 105},
         "3 A/cs."},
        {"one family", viewMenu(true, 5, false, none, none, 0), {101, 102, 107}, "3 A/cs."},
        {"a family named with a quote", viewMenu(true, 10, false, none, none, 0), {105, 50000}, "2 A/cs."},
        {"one family, one month", viewMenu(true, 10, true, dmy("01/02/2016"), dmy("29/02/2016"), 0), {50000},
         "1 A/cs."},
        {"a family without members", viewMenu(true, 9, false, none, none, 0), {}, "0 A/cs."},
        // Another view type names no one: the dates alone apply.
        {"another view type, dated", viewMenu(true, 7, true, dmy("01/02/2016"), dmy("31/12/2016"), 2),
         {103, 107, 50000}, "3 A/cs."},
        {"another view type, no dates", viewMenu(true, 7, false, none, none, 5),
         {101, 102, 103, 104, 105, 107, 50000}, "7 A/cs."},
    };
    for (const Case& c : cases) {
        frmViewSCSSAcnt w(c.s);
        EXPECT_EQ(keys(w), c.ids) << c.name;
        EXPECT_EQ(count(w), c.count) << c.name;
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(ScssAccountViewTest, GroupModeListsOnlyThisAgencysAccounts)
{
    gbGroupMode = true;
    frmViewSCSSAcnt w(viewAll());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 102, 103, 105, 107, 50000}));
    frmViewSCSSAcnt chetan(viewMenu(true, 6, false, dao::Null, dao::Null, 3));
    EXPECT_TRUE(keys(chetan).empty()) << "his account is another agency's";
    gnAgntSno = 2;
    frmViewSCSSAcnt other(viewAll());
    EXPECT_EQ(keys(other), (std::vector<long>{104}));
}

TEST_F(ScssAccountViewTest, ZoomOpensTheAccountFormByNameAndListsAgainWhenItIsDone)
{
    RecordingForm fake(kScssAccountForm);
    frmViewSCSSAcnt w(viewAll());
    w.show();
    w.model()->setMarkedColumns({kSavAcntNo});
    click(&w, "cmdAscen");
    // The account numbered above 32,767 is handed on whole.
    w.grid()->setCurrentCell(3, 0);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    // The form changes one account, renumbers another and deletes a third.
    gdbPos.execute("UPDATE SCSS_MAIN SET SCSS_Amt = 45000 WHERE SCSS_IdNo = 50000");
    gdbPos.execute("UPDATE SCSS_MAIN SET Acnt_No = '1' WHERE SCSS_IdNo = 103");
    gdbPos.execute("DELETE FROM SCSS_MAIN WHERE SCSS_IdNo = 104");
    zoomWaitsOnTheForm(w, fake, {"Menu 50000"});
    // Read again, still by account number.
    EXPECT_EQ(keys(w), (std::vector<long>{103, 105, 101, 102, 50000, 107}));
    EXPECT_EQ(rowTexts(w, 4), (std::vector<std::string>{"Smt Anita D'Souza", "30", "01/02/2016", "45,000.00", "Extended"}));
    EXPECT_EQ(count(w), "6 A/cs.");

    // A double click zooms as well.
    doubleClickRow(w, 2);
    zoomWaitsOnTheForm(w, fake, {"Menu 50000", "Menu 101"});
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(ScssAccountViewTest, TheMenuAndTheDateDialogOpenItThroughTheFormTable)
{
    registerForms();
    const shell::MenuEntry* all = shell::findMenuEntry("mnuViewSubMnuSCSSAc(0)");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->target, "frmViewSCSSAcnt");
    ASSERT_TRUE(shell::openForm(all->target, all->call));
    ASSERT_EQ(openViews<frmViewSCSSAcnt>().size(), 1u);
    EXPECT_EQ(keys(*openViews<frmViewSCSSAcnt>().front()), (std::vector<long>{101, 102, 103, 104, 105, 107, 50000}));
    delete openViews<frmViewSCSSAcnt>().front();

    struct Case {
        const char* name;
        std::int32_t client;
        bool chosen;
        int viewType;
        const char* from;  // nullptr: Show All
        const char* upto;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        {"Individual Wise, Date Wise", 7, true, 3, "15/01/2015", "15/01/2015", {105}},
        {"Individual Wise, Show All", 7, true, 3, nullptr, nullptr, {105, 50000}},
        {"Family Wise, Date Wise", 5, true, 0, "15/04/2015", "01/03/2016", {101, 102, 107}},
        {"Date Wise alone", 0, false, 3, "01/02/2016", "01/06/2016", {103, 107, 50000}},
    };
    for (const Case& c : cases) {
        nsckvp::frmViewNKIDate* d =
            nsckvp::askViewDates(11, c.client, c.chosen, static_cast<std::uint8_t>(c.viewType));
        ASSERT_EQ(d->frmeDate()->title().toStdString(), "A/c Start Date") << c.name;
        if (c.from) {
            type(d, "txtStartDate", c.from);
            type(d, "txtEndDate", c.upto);
            QTest::mouseClick(d->cmdShow(), Qt::LeftButton);
        } else {
            QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
        }
        QApplication::processEvents();
        ASSERT_EQ(openViews<frmViewSCSSAcnt>().size(), 1u) << c.name;
        EXPECT_EQ(keys(*openViews<frmViewSCSSAcnt>().front()), c.ids) << c.name;
        delete openViews<frmViewSCSSAcnt>().front();
    }
    EXPECT_TRUE(answers.messages().empty());
}

}  // namespace
}  // namespace kd::schemes::scss::testing

namespace kd::masters::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Scss, AccountViewSuite, kd::schemes::scss::testing::ScssAccountViewScheme);
}  // namespace kd::masters::testing
