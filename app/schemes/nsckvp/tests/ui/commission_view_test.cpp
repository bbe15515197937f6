// The commission and incentive views: the purchases of a month, a quarter
// and a financial year with their amount and commission (each at the rate of
// its own date, rounded to the even rupee), only the chosen kind's lists
// counting, the agency's own in group mode; a year's four quarters, its
// total and the incentive at the threshold.

#include "views_fixture.h"

#include <nsckvp/commission_view.h>
#include <nsckvp/incentive_view.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::keys;
using masters::testing::rowTexts;

// Common ground for both views: the rates tables exist but have no rows, and no purchases are
// added. Derived fixtures put in their own, while a test on this class itself sees the views
// without any.
class PeriodViewTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
    }
    // A rate holds from its date until the next row's date, and the first row also serves dates
    // before it.
    static void addNscRate(dao::Date wef, double commission, double incentive)
    {
        gdbRates.execute("INSERT INTO NSCCommIncRates (NSC_DateWef, NSC_CommRates, NSC_IncenRates) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {wef, commission, incentive});
    }
    static void addKvpRate(dao::Date wef, double commission)
    {
        gdbRates.execute("INSERT INTO KVPCommIncRates (KVP_DateWef, KVP_CommRates, KVP_IncenRates) VALUES (?, ?, 0)",
                         dao::opt::FailOnError, {wef, commission});
    }
    // Chooses `text` in filter `i` as the user does.
    static void pick(ui::BrowseWindow& w, int i, const char* text)
    {
        auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
        ASSERT_NE(list, nullptr);
        const int at = list->findText(text);
        // Stops before an index of -1 would clear the list's selection. Being fatal in a helper,
        // it returns from pick only; the calling test goes on.
        ASSERT_GE(at, 0) << text;
        list->setCurrentIndex(at);
        // Setting the index in code does not raise activated, which Qt keeps for a choice made by
        // the user, so it is raised by hand.
        emit list->activated(at);
    }
    static std::vector<std::string> entries(ui::BrowseWindow& w, int i)
    {
        std::vector<std::string> out;
        auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
        // If the control is no combo box the result is empty, and the caller's comparison fails
        // instead of the test crashing.
        for (int k = 0; list && k < list->count(); ++k) out.push_back(list->itemText(k).toStdString());
        return out;
    }
};

// NSC commission 1% to 31.3.2023, 0.5% from 1.4.2023; KVP 2% from 1.3.2023,
// so January's KVP takes the first rate.
//   trans holder type amount date        agency
//   201   Anil   NSC  1000   10/01/2023  1       10.00
//   202   Zeba   KVP  125    31/01/2023  1        2.50
//   203   Bela   IVP  50     15/02/2023  1        1.00 (the KVP rate)
//   204   Chetan NSC  500    01/04/2023  2        2.50
//   205   (99)   NSC  100    20/01/2023  1       not on file: left out
//   206   Anil   NSC  2000   29/02/2024  1       10.00
class CommissionViewTest : public PeriodViewTest {
protected:
    void SetUp() override
    {
        PeriodViewTest::SetUp();
        if (HasFatalFailure()) return;
        addNscRate(ymd(2022, 6, 1), 1.0, 0);
        addNscRate(ymd(2023, 4, 1), 0.5, 0);
        // The only KVP rate starts after both 202 and 203 were bought, so these two test the rule
        // for dates before the first rate.
        addKvpRate(ymd(2023, 3, 1), 2.0);
        addPurchase({201, 2, 2, 1, std::string("R1"), 1, "1000", ymd(2023, 1, 10)});
        // Bought at 16:00 on the last day of January: an upper limit of midnight at the start of
        // that day would lose it.
        addPurchase({202, 3, 3, 1, std::string("K2"), 2, "125", dao::Date::fromYmdHms(2023, 1, 31, 16, 0, 0)});
        addPurchase({203, 4, 4, 1, std::string("I3"), 1, "50", ymd(2023, 2, 15)});
        addPurchase({204, 6, 2, 1, std::string("R4"), 1, "500", ymd(2023, 4, 1), 2});
        // Holder 99 is not on file. January's expected amount, 1,125.00, is 1000 + 125 without
        // this 100.
        addPurchase({205, 99, 2, 1, std::string("R5"), 1, "100", ymd(2023, 1, 20)});
        // On the leap day, so February 2024 has to run to the 29th.
        addPurchase({206, 2, 2, 1, std::string("R6"), 2, "2000", ymd(2024, 2, 29)});
    }
    // Both texts are empty until a period has been listed, and "0.00" once one was listed without
    // purchases.
    static std::pair<std::string, std::string> sums(frmViewNKICommission& w)
    {
        return {w.lblTotAmt()->text().toStdString(), w.lblCommAmt()->text().toStdString()};
    }
    static void option(frmViewNKICommission& w, const char* name)
    {
        QTest::mouseClick(w.findChild<QRadioButton*>(name), Qt::LeftButton);
    }
};

TEST_F(CommissionViewTest, EachPeriodListsItsPurchasesAndTheirCommission)
{
    using namespace NkCommFilter;
    struct Case {
        const char* name;
        const char* option;
        // The picks are made in this order. The month or quarter comes first, because picking it
        // without a year brings no message, while a year picked first asks for the other; the test
        // expects no messages at all.
        std::vector<std::pair<int, const char*>> picks;
        std::vector<long> ids;
        const char* amount;
        const char* commission;
    };
    // The sum is rounded, not each line: for January-March 10.00 + 2.50 + 1.00 = 13.50 gives 14,
    // where lines rounded singly would give 10 + 2 + 1 = 13. A half goes to the even side, so
    // 12.50 becomes 12 and 2.50 becomes 2.
    const std::vector<Case> cases = {
        // 12.50 goes to the even rupee.
        {"January", "optMonthWise", {{Month, "January"}, {Year, "2023"}}, {201, 202}, "1,125.00", "12.00"},
        {"February of a leap year", "optMonthWise", {{Month, "February"}, {Year, "2024"}}, {206}, "2,000.00", "10.00"},
        // 13.50 goes to 14.
        {"January-March", "optQuarterWise", {{Quarter, "January-March"}, {QuarterYear, "2023"}}, {201, 202, 203},
         "1,175.00", "14.00"},
        {"April-June", "optQuarterWise", {{Quarter, "April-June"}, {QuarterYear, "2023"}}, {204}, "500.00", "2.00"},
        {"2022 - 2023", "optFinYear", {{FinYear, "2022 - 2023"}}, {201, 202, 203}, "1,175.00", "14.00"},
        // 2.50 + 10.00 = 12.50.
        {"2023 - 2024", "optFinYear", {{FinYear, "2023 - 2024"}}, {204, 206}, "2,500.00", "12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that no earlier choice or row is left in it.
        frmViewNKICommission w;
        w.show();
        option(w, c.option);
        for (const auto& [list, text] : c.picks) pick(w, list, text);
        EXPECT_EQ(keys(w), c.ids);
        EXPECT_EQ(sums(w), std::make_pair(std::string(c.amount), std::string(c.commission)));
        EXPECT_TRUE(w.grid()->isEnabled());
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(CommissionViewTest, ALineAndTheListsOffered)
{
    using namespace NkCommFilter;
    frmViewNKICommission w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "NSC/KVP Commission");
    // Nothing chosen yet: no kind, nothing listed, no message.
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(sums(w), std::make_pair(std::string(), std::string()));
    // The years come from the purchases' dates, after a blank entry for no choice.
    EXPECT_EQ(entries(w, Year), (std::vector<std::string>{"", "2023", "2024"}));
    // A financial year starts in April: 10/01/2023 belongs to 2022 - 2023 and 29/02/2024 to 2023 -
    // 2024.
    EXPECT_EQ(entries(w, FinYear), (std::vector<std::string>{"", "2022 - 2023", "2023 - 2024"}));
    // The quarters are in the order of the financial year, which puts January-March last.
    EXPECT_EQ(entries(w, Quarter),
              (std::vector<std::string>{"", "April-June", "July-September", "October-December", "January-March"}));
    option(w, "optMonthWise");
    pick(w, Month, "February");
    pick(w, Year, "2023");
    // Purchase 203 is the one dated February 2023. The first column is the row's place in the
    // list, not the purchase number.
    EXPECT_EQ(rowTexts(w, 0), (std::vector<std::string>{"1", "Kum Bela Rao", "IVP", "I3", "Mall Road", "15/02/2023",
                                                        "50.00"}));
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo.", "Subscriber", "Cer. Type", "Reg. No", "A/c Office Name",
                                                  "Deposit Date", "Amount"}));
}

TEST_F(CommissionViewTest, OnlyTheChosenKindsListsCount)
{
    using namespace NkCommFilter;
    frmViewNKICommission w;
    w.show();
    option(w, "optMonthWise");
    pick(w, Month, "January");
    pick(w, Year, "2023");
    ASSERT_EQ(keys(w), (std::vector<long>{201, 202}));
    // Another kind empties and closes the month's lists; the month's rows stay
    // until the new kind's own lists are full.
    option(w, "optQuarterWise");
    // Choice 0 is the blank entry.
    EXPECT_EQ(w.choice(Month), 0);
    EXPECT_FALSE(w.filterControl(Month)->isEnabled());
    EXPECT_TRUE(w.filterControl(Quarter)->isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{201, 202}));
    // The year alone does not complete a quarter, so the user is asked for the quarter and the
    // listing is left as it was.
    pick(w, QuarterYear, "2023");
    EXPECT_EQ(keys(w), (std::vector<long>{201, 202}));
    // Taking the messages also empties the recorder, which the check at the end of the test relies
    // on.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Quarter"}));
    // A month set in the closed list does not narrow the quarter.
    w.setChoice(Month, 4);
    pick(w, Quarter, "January-March");
    EXPECT_EQ(keys(w), (std::vector<long>{201, 202, 203}));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(CommissionViewTest, GroupModeAndAPeriodWithoutPurchases)
{
    using namespace NkCommFilter;
    // Set before the window is made. From here on purchase 204, of agency 2, is not counted.
    gbGroupMode = true;
    frmViewNKICommission w;
    w.show();
    // The year lists still span every agency's purchases.
    option(w, "optFinYear");
    pick(w, FinYear, "2023 - 2024");
    // Without group mode this year also lists 204; now 206 alone gives 2,000.00 and, at 0.5%,
    // 10.00.
    EXPECT_EQ(keys(w), (std::vector<long>{206}));
    EXPECT_EQ(sums(w), std::make_pair(std::string("2,000.00"), std::string("10.00")));
    option(w, "optMonthWise");
    // The one purchase of April 2023 is 204, so in group mode the month has nothing to list.
    pick(w, Month, "April");
    pick(w, Year, "2023");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.grid()->isEnabled());
    // Zeros, not empty texts: the period was looked up and came to nothing.
    EXPECT_EQ(sums(w), std::make_pair(std::string("0.00"), std::string("0.00")));
    // A later period with purchases enables the grid again.
    pick(w, Month, "January");
    // The year is still 2023, so picking the month was enough to list again.
    EXPECT_EQ(keys(w), (std::vector<long>{201, 202}));
    EXPECT_TRUE(w.grid()->isEnabled());
}

// A pick that leaves the period incomplete names what is missing, once; the
// list stays empty.
TEST_F(CommissionViewTest, AnIncompletePeriodAsksForWhatIsMissing)
{
    using namespace NkCommFilter;
    struct Case {
        const char* name;
        const char* option;
        std::vector<std::pair<int, const char*>> picks;
        const char* prompt;
    };
    // In the rows with two picks the first one is complete as far as it goes and must stay silent;
    // only clearing the year afterwards asks. Choosing the blank entry counts as a pick and asks
    // as well.
    const std::vector<Case> cases = {
        {"a year without a month", "optMonthWise", {{Year, "2023"}}, " Please select the Month"},
        {"a month, then no year", "optMonthWise", {{Month, "January"}, {Year, ""}}, " Please select the Year"},
        {"no month", "optMonthWise", {{Month, ""}}, " Please select the Month"},
        {"a year without a quarter", "optQuarterWise", {{QuarterYear, "2023"}}, " Please select the Quarter"},
        {"a quarter, then no year", "optQuarterWise", {{Quarter, "April-June"}, {QuarterYear, ""}},
         " Please select the Year"},
        {"no financial year", "optFinYear", {{FinYear, ""}}, " Please select the Financial Year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmViewNKICommission w;
        w.show();
        option(w, c.option);
        for (const auto& [list, text] : c.picks) pick(w, list, text);
        // Exactly one message for the whole row of picks, so a prompt at both steps would fail
        // here.
        ASSERT_EQ(answers.count(), 1u);
        // The style is a set of bits, so the other bits are masked off before comparing.
        EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
        // Also empties the recorder, without which the next case would count this message again.
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(w.grid()->rowCount(), 0);
    }
}

TEST_F(PeriodViewTest, NoPurchaseAtAllLeavesTheYearListsEmpty)
{
    // Neither window is shown: the lists are already filled when the view has been constructed,
    // and the blank entry is there even without purchases.
    frmViewNKICommission c;
    EXPECT_EQ(entries(c, NkCommFilter::Year), (std::vector<std::string>{""}));
    EXPECT_EQ(entries(c, NkCommFilter::FinYear), (std::vector<std::string>{""}));
    frmViewNKIIncentive i;
    EXPECT_EQ(entries(i, 0), (std::vector<std::string>{""}));
    EXPECT_TRUE(answers.messages().empty());
}

// NSC incentive 0.5% from 1.5.2023 (the first row, after the year's end), 1% from 1.6.2023.
//   trans type amount    date              agency quarter of 2022 - 2023
//   301   NSC  40000     01/04/2022        1      first
//   302   KVP  30000     30/09/2022        1      second
//   303   NSC  5000      15/12/2022        2      third
//   304   IVP  30000     31/03/2023 14:30  1      fourth
//   305   NSC  0.01      01/04/2023        1      (2023 - 2024)
class IncentiveViewTest : public PeriodViewTest {
protected:
    void SetUp() override
    {
        PeriodViewTest::SetUp();
        if (HasFatalFailure()) return;
        // Both rates start after 31/03/2023, so the year 2022 - 2023 has none of its own and takes
        // the first, 0.5%.
        addNscRate(ymd(2023, 5, 1), 1.0, 0.5);
        addNscRate(ymd(2023, 6, 1), 1.0, 1.0);
        addPurchase({301, 2, 2, 1, std::string("R1"), 1, "40000", ymd(2022, 4, 1)});
        addPurchase({302, 3, 3, 1, std::string("K2"), 1, "30000", ymd(2022, 9, 30)});
        // Agency 2: group mode leaves this one out, which takes the year from 105000 to exactly
        // 100000.
        addPurchase({303, 4, 2, 1, std::string("R3"), 1, "5000", ymd(2022, 12, 15), 2});
        // In the afternoon of the year's last day, so it tests that the whole day belongs to the
        // fourth quarter.
        addPurchase({304, 6, 4, 1, std::string("I4"), 1, "30000", dao::Date::fromYmdHms(2023, 3, 31, 14, 30, 0)});
        // The smallest amount, on the first day of the next year. It puts 2023 - 2024 in the list
        // with a total far below the threshold.
        addPurchase({305, 2, 2, 1, std::string("R5"), 1, "0.01", ymd(2023, 4, 1)});
    }
    // The amount column of each quarter's row, then the total and the incentive. Before a year is
    // chosen the grid has no rows, so only the two empty label texts come back.
    static std::vector<std::string> figures(frmViewNKIIncentive& w)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(rowTexts(w, r)[1]);
        out.push_back(w.lblGrandTotal()->text().toStdString());
        out.push_back(w.lblTotIncentive()->text().toStdString());
        return out;
    }
};

TEST_F(IncentiveViewTest, QuartersTotalAndIncentiveOfEachYear)
{
    struct Case {
        bool group;
        const char* year;
        std::vector<std::string> figures;
    };
    // 40000 + 30000 + 5000 + 30000 = 105000, and 0.5% of that is 525. Without agency 2 the third
    // quarter is 0.00 and 0.5% of 100000 is 500. Amounts are grouped the Indian way, as in
    // 1,05,000.00.
    const Case cases[] = {
        {false, "2022 - 2023", {"40,000.00", "30,000.00", "5,000.00", "30,000.00", "1,05,000.00", "525.00"}},
        // Exactly 1,00,000 earns the incentive.
        {true, "2022 - 2023", {"40,000.00", "30,000.00", "0.00", "30,000.00", "1,00,000.00", "500.00"}},
        // Below 1,00,000: none.
        {false, "2023 - 2024", {"0.01", "0.00", "0.00", "0.00", "0.01", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << " group " << c.group);
        // Set in every case, off as well as on, since the flag is a global and would carry over
        // from the case before.
        gbGroupMode = c.group;
        frmViewNKIIncentive w;
        w.show();
        // The years offered are the same in both modes.
        EXPECT_EQ(entries(w, 0), (std::vector<std::string>{"", "2022 - 2023", "2023 - 2024"}));
        EXPECT_EQ(figures(w), (std::vector<std::string>{"", ""}));
        pick(w, 0, c.year);
        EXPECT_EQ(figures(w), c.figures);
    }
}

TEST_F(IncentiveViewTest, QuarterCaptionsAndAYearChosenAgain)
{
    frmViewNKIIncentive w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "NSC/KVP Incentive");
    pick(w, 0, "2023 - 2024");
    std::vector<std::string> quarters;
    for (int r = 0; r < w.grid()->rowCount(); ++r) quarters.push_back(rowTexts(w, r)[0]);
    // The blanks inside and before the captions are part of the text compared.
    EXPECT_EQ(quarters, (std::vector<std::string>{" April - June", " July - Sept", " Oct -  Dec", " Jan - March"}));
    // A year below the threshold after one above it shows 0.00, not the last incentive.
    pick(w, 0, "2022 - 2023");
    EXPECT_EQ(w.lblTotIncentive()->text().toStdString(), "525.00");
    pick(w, 0, "2023 - 2024");
    EXPECT_EQ(w.lblTotIncentive()->text().toStdString(), "0.00");
    // The blank entry: asked for, and the year's figures stay.
    pick(w, 0, "");
    EXPECT_EQ(figures(w), (std::vector<std::string>{"0.01", "0.00", "0.00", "0.00", "0.01", "0.00"}));
    // The one message of this test: the two years picked earlier asked for nothing.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Financial Year"}));
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
