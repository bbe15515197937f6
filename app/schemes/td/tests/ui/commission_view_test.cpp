// The TD commission view: the accounts passed in a month, a quarter or a
// financial year, whatever became of them later, with the amount deposited
// and the commission each earns at the rate of its own pass date, rounded to
// the even rupee; the year lists from the pass dates, the agency's own in
// group mode; "No Entry Found" for a period without accounts.

#include "td_view_fixture.h"
#include "period_view_driving.h"

#include <td/commission_view.h>
#include <td/incentive_view.h>
#include <td/services.h>

#include <shell/forms.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace kd::schemes::td::testing {
namespace {

using masters::testing::keys;
using masters::testing::rowTexts;
using namespace ui::PeriodFilter;

// Makes the rate tables but adds no rate and no account itself, so a test on the bare fixture
// states its own data. FdCommissionViewTest builds on it with two rates and ten accounts.
class TdPeriodViewTest : public TdViewsTest {
protected:
    void SetUp() override
    {
        TdViewsTest::SetUp();
        // A failed ASSERT in the base set-up leaves just that function. Without this check the
        // set-up would go on to create tables on a fixture that is not ready.
        if (HasFatalFailure()) return;
        createRatesTables();
    }
    // The shared panel drivers, under this file's names.
    static void pick(ui::BrowseWindow& w, int i, const char* text) { masters::testing::pickPeriod(w, i, text); }
    // Reads list i as text from top to bottom, the blank entry included, so the expected lists
    // begin with an empty string.
    static std::vector<std::string> entries(ui::BrowseWindow& w, int i)
    {
        return masters::testing::periodEntries(w, i);
    }
    static void option(QWidget& w, const char* name) { masters::testing::clickOption(w, name); }
};

// Commission 0.5% from 1.4.2009, 1% from 15.3.2011.
//   id  holder acnt pass              amount status          agency commission
//   21  Anil   A1   15/03/2009         1000  1 Normal        1       0.00 (before the first rate)
//   22  Zeba   A2   01/03/2011        10000  3 Matured       1      50.00
//   23  Bela   A3   31/03/2011 15:00  10000  2 Transferred   1     100.00
//   24  Anil   A4   01/01/2011         2000  4 Prematured    1      10.00
//   25  Zeba   A5   29/02/2012         3000  1               1      30.00
//   26  Bela   A6   (not passed)       9000  0               1      never
//   27  Anil   A7   15/04/2013         4000  1               2      40.00
//   28  (99)   A8   10/03/2011          500  1               1      holder not on file
//   29  Zeba   A9   28/02/2011          700  5 Expired       1       3.50
//   30  Bela   A10  20/01/2011         6000  1               2      30.00
class FdCommissionViewTest : public TdPeriodViewTest {
protected:
    void SetUp() override
    {
        TdPeriodViewTest::SetUp();
        if (HasFatalFailure()) return;
        // The second figure is the commission in percent, the third the incentive, which stays at
        // 0 because these tests read the commission alone.
        addRate(ymd(2009, 4, 1), 0.5, 0);
        addRate(ymd(2011, 3, 15), 1.0, 0);
        addAccount({21, 2, "A1", ymd(2009, 3, 10), ymd(2009, 3, 15), 1, "1000", 1});
        addAccount({22, 3, "A2", ymd(2011, 2, 25), ymd(2011, 3, 1), 2, "10000", 3, 2});
        // The time of day matters: a period whose end is compared as midnight of the 31st would
        // lose this account, and March 2011 would come to 10,000 instead of 20,000.
        addAccount({23, 4, "A3", ymd(2011, 3, 30), dao::Date::fromYmdHms(2011, 3, 31, 15, 0, 0), 1, "10000", 2});
        addAccount({24, 2, "A4", ymd(2010, 12, 28), ymd(2011, 1, 1), 5, "2000", 4});
        addAccount({25, 3, "A5", ymd(2012, 2, 20), ymd(2012, 2, 29), 1, "3000", 1});
        // The null pass date keeps this account out of every period although its other date lies
        // in March 2011, so its 9,000 must not turn up in any total.
        addAccount({26, 4, "A6", ymd(2011, 3, 10), dao::Null, 1, "9000", 0});
        // The last value is the agency, and the one before it is written out just to reach it.
        // Account 22 stops one value earlier, so the 2 at its end is not an agency.
        addAccount({27, 2, "A7", ymd(2013, 4, 10), ymd(2013, 4, 15), 1, "4000", 1, 1, 2});
        // No client stands behind holder 99, and this view leaves the account out: March 2011
        // totals 20,000.00, not 20,500.00, and its commission of 2.50 is missing as well.
        addAccount({28, 99, "A8", ymd(2011, 3, 9), ymd(2011, 3, 10), 1, "500", 1});
        addAccount({29, 3, "A9", ymd(2011, 2, 20), ymd(2011, 2, 28), 3, "700", 5});
        addAccount({30, 4, "A10", ymd(2011, 1, 19), ymd(2011, 1, 20), 1, "6000", 1, 1, 2});
    }
    // Both totals as the labels show them, the amount first. Comparing text keeps a label not yet
    // filled ("") apart from a period that comes to nothing ("0.00").
    static std::pair<std::string, std::string> sums(frmVFDComm& w)
    {
        return {w.lblTotAmt()->text().toStdString(), w.lblCommAmt()->text().toStdString()};
    }
};

TEST_F(FdCommissionViewTest, EachPeriodListsItsAccountsAndTheirCommission)
{
    struct Case {
        const char* name;
        const char* option;
        // Picked in this order. The month or quarter has to come before its year, because a year
        // picked first asks for the missing half and would leave a message behind.
        std::vector<std::pair<int, const char*>> picks;
        std::vector<long> ids;
        const char* amount;
        const char* commission;
    };
    // The ids are expected in the order of the pass dates, not of the ids: in January-March 2011
    // account 30 (20 January) stands before 29 (28 February), and 22 and 23 come last.
    const std::vector<Case> cases = {
        // Either side of the new rate, the first and the last day: 50.00 + 100.00.
        {"March 2011", "optMonthWise", {{Month, "March"}, {Year, "2011"}}, {22, 23}, "20,000.00", "150.00"},
        // 3.50 goes to the even rupee.
        {"February 2011", "optMonthWise", {{Month, "February"}, {Year, "2011"}}, {29}, "700.00", "4.00"},
        {"February of a leap year", "optMonthWise", {{Month, "February"}, {Year, "2012"}}, {25}, "3,000.00", "30.00"},
        // 10.00 + 30.00 + 3.50 + 50.00 + 100.00 = 193.50.
        {"January-March 2011", "optQuarterWise", {{Quarter, "January-March"}, {QuarterYear, "2011"}},
         {24, 30, 29, 22, 23}, "28,700.00", "194.00"},
        {"2008 - 2009, before the first rate", "optFinYear", {{FinYear, "2008 - 2009"}}, {21}, "1,000.00", "0.00"},
        {"2010 - 2011", "optFinYear", {{FinYear, "2010 - 2011"}}, {24, 30, 29, 22, 23}, "28,700.00", "194.00"},
        {"2013 - 2014, another agency's", "optFinYear", {{FinYear, "2013 - 2014"}}, {27}, "4,000.00", "40.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no list or figure is carried over from the period before.
        frmVFDComm w;
        w.show();
        option(w, c.option);
        for (const auto& [list, text] : c.picks) pick(w, list, text);
        EXPECT_EQ(keys(w), c.ids);
        EXPECT_EQ(sums(w), std::make_pair(std::string(c.amount), std::string(c.commission)));
        // A period without accounts disables the grid, so a filled one has to be seen enabled too.
        EXPECT_TRUE(w.grid()->isEnabled());
    }
    // Checked once after all the cases: a complete period raises no prompt, and neither does the
    // first of its two picks.
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(FdCommissionViewTest, ALineAndTheListsOffered)
{
    frmVFDComm w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "FD Commission Detail");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "ssdbgFDCommission");
    // Nothing chosen yet: no option set, every list closed, nothing listed, no message.
    for (const char* name : {"optMonthWise", "optQuarterWise", "optFinYear"}) {
        // Found by object name, and asserted before use so that a renamed button fails with its
        // name instead of crashing the run.
        auto* b = w.findChild<QRadioButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isChecked()) << name;
    }
    for (int list : {Month, Year, Quarter, QuarterYear, FinYear}) EXPECT_FALSE(w.filterControl(list)->isEnabled()) << list;
    std::vector<std::string> labels;
    // Each caption is found through its buddy, since two of them read "Year" and the text alone
    // could not tell which list they belong to. The outer loop fixes the order; a list without a
    // caption would leave the vector one entry short.
    for (int list : {Month, Year, Quarter, QuarterYear, FinYear})
        for (QLabel* l : w.panel()->findChildren<QLabel*>())
            if (l->buddy() == w.filterControl(list)) labels.push_back(l->text().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"Month", "Year", "Quarter", "Year", "Fin. Year"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    // The totals are blank here, not "0.00": nothing has been read yet.
    EXPECT_EQ(sums(w), std::make_pair(std::string(), std::string()));
    // The years run without a gap from the first pass date to the last. No account was passed in
    // 2010, yet it is offered, because it lies between 2009 and 2013.
    EXPECT_EQ(entries(w, Year), (std::vector<std::string>{"", "2009", "2010", "2011", "2012", "2013"}));
    EXPECT_EQ(entries(w, QuarterYear), entries(w, Year));
    // Financial years run from April to March, so the pass date 15/03/2009 opens the list with
    // 2008 - 2009. The years 2009 - 2010 and 2012 - 2013 hold no account and are offered all the
    // same.
    EXPECT_EQ(entries(w, FinYear), (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010", "2010 - 2011",
                                                             "2011 - 2012", "2012 - 2013", "2013 - 2014"}));
    option(w, "optMonthWise");
    pick(w, Month, "March");
    pick(w, Year, "2011");
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo.", "Subscriber", "Account No.", "A/c Office Name",
                                                  "Deposit Date", "Amount"}));
    // "Deposit Date" holds the pass date: account 22 also carries 25/02/2011, but 01/03/2011 is
    // shown. In the next row the time of 15:00 is dropped.
    EXPECT_EQ(rowTexts(w, 0),
              (std::vector<std::string>{"1", "Mrs Zeba Khan", "A2", "Civil Lines", "01/03/2011", "10,000.00"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"2", "Kum Bela Rao", "A3", "Mall Road", "31/03/2011", "10,000.00"}));
}

TEST_F(FdCommissionViewTest, GroupModeLeavesOtherAgenciesOutOfTheListsToo)
{
    // Set before the window is made, so that the year lists as well as the figures are read in
    // group mode.
    gbGroupMode = true;
    frmVFDComm w;
    w.show();
    // 2013 goes because its one account belongs to agency 2. 2011 stays although account 30 is
    // left out, since other accounts of agency 1 were passed in it.
    EXPECT_EQ(entries(w, Year), (std::vector<std::string>{"", "2009", "2010", "2011", "2012"}));
    EXPECT_EQ(entries(w, FinYear),
              (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"}));
    // The other agency's account of January 2011 is left out: 10.00 + 3.50 + 50.00 + 100.00 = 163.50.
    option(w, "optFinYear");
    pick(w, FinYear, "2010 - 2011");
    EXPECT_EQ(keys(w), (std::vector<long>{24, 29, 22, 23}));
    EXPECT_EQ(sums(w), std::make_pair(std::string("22,700.00"), std::string("164.00")));
    option(w, "optQuarterWise");
    pick(w, Quarter, "April-June");
    pick(w, QuarterYear, "2012");
    // One message for the two picks: the quarter alone, with its year still blank, says nothing.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.grid()->isEnabled());
    // An empty period that was read shows zeros, unlike the blank labels of a window just opened.
    EXPECT_EQ(sums(w), std::make_pair(std::string("0.00"), std::string("0.00")));
    // A later period with accounts enables the grid again.
    pick(w, Quarter, "January-March");
    // The year 2012 is still set, so changing the quarter alone completes a period and reads it at
    // once.
    EXPECT_EQ(keys(w), (std::vector<long>{25}));
    EXPECT_TRUE(w.grid()->isEnabled());
}

TEST_F(FdCommissionViewTest, AnIncompletePeriodAsksForWhatIsMissing)
{
    struct Case {
        const char* option;
        std::vector<std::pair<int, const char*>> picks;
        const char* prompt;
    };
    const std::vector<Case> cases = {
        {"optMonthWise", {{Year, "2011"}}, " Please select the Month"},
        {"optMonthWise", {{Month, "March"}, {Year, ""}}, " Please select the Year"},
        {"optQuarterWise", {{QuarterYear, "2011"}}, " Please select the Quarter"},
        {"optFinYear", {{FinYear, ""}}, " Please select the Financial Year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        frmVFDComm w;
        w.show();
        option(w, c.option);
        for (const auto& [list, text] : c.picks) pick(w, list, text);
        // The whole list is compared, so a second prompt would fail too. In the case with March
        // picked first, the month draws no prompt of its own. The leading space belongs to the
        // text.
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(w.grid()->rowCount(), 0);
    }
}

// A choice left incomplete asks for what is missing and changes nothing
// shown; another kind chosen empties and closes the other lists alone.
TEST_F(FdCommissionViewTest, AnIncompleteChoiceOrAnotherKindKeepsTheFiguresShown)
{
    frmVFDComm w;
    w.show();
    option(w, "optMonthWise");
    pick(w, Month, "March");
    pick(w, Year, "2011");
    // Asserted, not just expected: the steps below prove that these rows stay, which means nothing
    // if they were not there to begin with.
    ASSERT_EQ(keys(w), (std::vector<long>{22, 23}));
    const auto shown = std::make_pair(std::string("20,000.00"), std::string("150.00"));
    ASSERT_EQ(sums(w), shown);

    struct Step {
        const char* name;
        int list;
        const char* text;
        const char* prompt;
    };
    // The order counts, as each step starts from what the last one left. After the first two both
    // lists are blank, so picking 2011 leaves the month as the one thing missing.
    const Step steps[] = {
        {"a blank year", Year, "", " Please select the Year"},
        {"a blank month", Month, "", " Please select the Month"},
        {"a year without its month", Year, "2011", " Please select the Month"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        pick(w, st.list, st.text);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{st.prompt});
        EXPECT_EQ(keys(w), (std::vector<long>{22, 23}));
        EXPECT_EQ(sums(w), shown);
        // A prompt must not be treated like an empty period, which would clear the rows and
        // disable the grid.
        EXPECT_TRUE(w.grid()->isEnabled());
    }

    // The month given again completes the period: the same figures, read again.
    pick(w, Month, "March");
    ASSERT_EQ(keys(w), (std::vector<long>{22, 23}));
    // Changing the kind alone reads nothing: the March figures stay until the quarter and its year
    // are both given.
    option(w, "optQuarterWise");
    EXPECT_EQ(keys(w), (std::vector<long>{22, 23}));
    EXPECT_EQ(sums(w), shown);
    auto* month = qobject_cast<QComboBox*>(w.filterControl(Month));
    auto* year = qobject_cast<QComboBox*>(w.filterControl(Year));
    ASSERT_NE(month, nullptr);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(month->currentText().toStdString(), "");
    EXPECT_EQ(year->currentText().toStdString(), "");
    EXPECT_FALSE(month->isEnabled());
    EXPECT_FALSE(year->isEnabled());
    EXPECT_TRUE(w.filterControl(Quarter)->isEnabled());
    EXPECT_TRUE(w.filterControl(QuarterYear)->isEnabled());
    EXPECT_FALSE(w.filterControl(FinYear)->isEnabled());

    // The new kind's own period replaces them.
    pick(w, Quarter, "January-March");
    pick(w, QuarterYear, "2012");
    EXPECT_EQ(keys(w), (std::vector<long>{25}));
    EXPECT_EQ(sums(w), std::make_pair(std::string("3,000.00"), std::string("30.00")));
    // The prompts of the steps were taken out as they came, so this covers everything after them:
    // completing the month, changing the kind and reading the quarter.
    EXPECT_TRUE(answers.messages().empty());
}

// The total commission to the whole rupee, a half to the even one.
TEST_F(FdCommissionViewTest, TheCommissionIsRoundedToTheEvenRupee)
{
    struct Case {
        const char* amount;  // at 1%
        const char* commission;
    };
    // The exact figures are 1,234.50, 1,235.50 and 1,234.51. The first half goes down and the
    // second up, which tells this rounding from always rounding a half up (1,235.00 for the
    // first); the third is past the half and goes to the nearer rupee.
    const Case cases[] = {{"123450", "1,234.00"}, {"123550", "1,236.00"}, {"123451", "1,235.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The id is used again in each case, so the account of the case before must go first. In
        // the first case there is nothing to delete.
        gdbPos.execute("DELETE FROM FD_Main WHERE FD_IdNo = 50");
        addAccount({50, 2, "R1", ymd(2012, 6, 1), ymd(2012, 6, 15), 1, c.amount, 1});
        frmVFDComm w;
        w.show();
        option(w, "optMonthWise");
        pick(w, Month, "June");
        pick(w, Year, "2012");
        // June 2012 holds no other account of the fixture, so the commission below comes from this
        // amount alone.
        EXPECT_EQ(keys(w), std::vector<long>{50});
        EXPECT_EQ(w.lblCommAmt()->text().toStdString(), c.commission);
    }
}

TEST_F(TdPeriodViewTest, NoPassedAccountLeavesTheYearListsEmpty)
{
    addAccount({61, 2, "N1", ymd(2011, 3, 10), dao::Null, 1, "9000", 0});
    // Another agency's passed account, out of sight in group mode.
    addAccount({62, 2, "N2", ymd(2011, 3, 10), ymd(2011, 3, 11), 1, "9000", 1, 1, 2});
    gbGroupMode = true;
    // Neither window is shown in this test; the lists can be read without that.
    frmVFDComm c;
    EXPECT_EQ(entries(c, Year), (std::vector<std::string>{""}));
    EXPECT_EQ(entries(c, QuarterYear), (std::vector<std::string>{""}));
    EXPECT_EQ(entries(c, FinYear), (std::vector<std::string>{""}));
    // The incentive view has a single list, number 0, filled by the same rule.
    frmVFDInsentive i;
    EXPECT_EQ(entries(i, 0), (std::vector<std::string>{""}));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(TdPeriodViewTest, TheMenusOpenBothViewsThroughTheFormTable)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmVFDComm"));
    ASSERT_TRUE(shell::openForm("frmVFDInsentive"));
    std::vector<std::string> names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmVFDComm*>(w) || qobject_cast<frmVFDInsentive*>(w)) names.push_back(w->objectName().toStdString());
    // Qt gives the top-level windows in no set order, so the names are sorted before they are
    // compared. A window opened twice would show up as a name too many.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frmVFDComm", "frmVFDInsentive"}));
    // The form table is reached through free functions, not through the fixture, so the names
    // registered above are taken out here.
    for (const std::string& name : tdFormNames()) shell::unregisterForm(name);
}

}  // namespace
}  // namespace kd::schemes::td::testing
