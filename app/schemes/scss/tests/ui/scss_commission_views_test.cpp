// The SCSS commission and incentive views: the accounts passed in a period
// (Status not 0, whatever became of them later), the commission of each at
// the rate of its pass date with only the total rounded, nothing before the
// first rate; a financial year's quarters and the incentive at the rate of
// its last day. The published rates hold either side of 1.12.2011.

#include "scss_view_fixture.h"
#include "period_view_driving.h"

#include <scss/commission_view.h>
#include <scss/incentive_view.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::scss::testing {
namespace {

using masters::testing::clickOption;
using masters::testing::expectPeriods;
using masters::testing::expectYears;
using masters::testing::PeriodCase;
using masters::testing::periodEntries;
using masters::testing::periodSums;
using masters::testing::pickPeriod;
using masters::testing::quarterFigures;
using masters::testing::YearCase;
namespace PF = ui::PeriodFilter;

// Commission 1% from 1.4.2009; incentive 0.5% from then, 1% from 1.12.2010.
//   id  holder  passed      amount status        agency
//   51  Anil    05/02/2012    140  1              1
//   52  Zeba    29/02/2012    140  3 matured      1
//   53  Bela    01/03/2012    250  1              1
//   54  Chetan  10/04/2012   1000  0 not passed   1
//   55  Anil    15/03/2009   5000  1 (before the first rate: nothing)
//   56  Zeba    20/03/2012    350  2 transferred  2
//   57  Bela    31/03/2010   1100  4 prematured   1
//   58  Anil    10/06/2010   1300  1              1
class ScssCommissionViewsTest : public ScssViewTest {
protected:
    void SetUp() override
    {
        ScssViewTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addRate("01/04/2009", 1.0, 0.5);
        addRate("01/12/2010", 1.0, 1.0);
        addAccount({51, 2, "S-51", "05/02/2012", "140"});
        addAccount({52, 3, "S-52", "29/02/2012", "140", 3, "01/03/2017", "140", 1, 30012});
        addAccount({53, 4, "S-53", "01/03/2012", "250"});
        addAccount({54, 6, "S-54", "10/04/2012", "1000", 0});
        addAccount({55, 2, "S-55", "15/03/2009", "5000"});
        addAccount({56, 3, "S-56", "20/03/2012", "350", 2, nullptr, nullptr, 2});
        addAccount({57, 4, "S-57", "31/03/2010", "1100", 4, "31/03/2012", "1100"});
        addAccount({58, 2, "S-58", "10/06/2010", "1300"});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        ScssViewTest::TearDown();
    }
    static void addRate(const char* wef, double commission, double incentive)
    {
        gdbRates.execute("INSERT INTO SCSS_IncCommRates (Date_EFROM, Comm_Rate, Incentive_Rate) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {dmy(wef), commission, incentive});
    }
};

TEST_F(ScssCommissionViewsTest, EachPeriodListsItsAccountsAndTheirCommission)
{
    const std::vector<PeriodCase> cases = {
        // 1.40 + 1.40 = 2.80, rounded once: 3.
        {"February 2012", false, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2012"}}, {51, 52}, {"280.00", "3.00"}},
        {"March 2012", false, "optMonthWise", {{PF::Month, "March"}, {PF::Year, "2012"}}, {53, 56}, {"600.00", "6.00"}},
        // 2.50 to the even rupee.
        {"March 2012, group mode", true, "optMonthWise", {{PF::Month, "March"}, {PF::Year, "2012"}}, {53}, {"250.00", "2.00"}},
        {"January-March 2012", false, "optQuarterWise", {{PF::Quarter, "January-March"}, {PF::QuarterYear, "2012"}},
         {51, 52, 53, 56}, {"880.00", "9.00"}},
        {"2008 - 2009, before the first rate", false, "optFinYear", {{PF::FinYear, "2008 - 2009"}}, {55},
         {"5,000.00", "0.00"}},
    };
    expectPeriods<frmViewSCSSComm>(cases, periodSums);
}

TEST_F(ScssCommissionViewsTest, ALineTheListsAndAPeriodWithout)
{
    gbGroupMode = true;
    frmViewSCSSComm w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Senior Citizen Scheme Agent Commission ");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "ssdbgSCSSCommission");
    // No kind chosen at first.
    for (const char* name : {"optMonthWise", "optQuarterWise", "optFinYear"})
        EXPECT_FALSE(w.findChild<QRadioButton*>(name)->isChecked()) << name;
    // Every agency's pass dates; not the account never passed (April 2012).
    EXPECT_EQ(periodEntries(w, PF::Year), (std::vector<std::string>{"", "2009", "2010", "2011", "2012"}));
    EXPECT_EQ(periodEntries(w, PF::FinYear),
              (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"}));
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Month, "February");
    pickPeriod(w, PF::Year, "2012");
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"2", "Mrs Zeba Khan", "S-52", "Civil Lines", "29/02/2012", "140.00"}));
    pickPeriod(w, PF::Year, "2011");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"0.00", "0.00"}));
    pickPeriod(w, PF::Month, "");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Month"}));
}

TEST_F(ScssCommissionViewsTest, IncentiveOfEachYearAtTheRateOfItsLastDay)
{
    const std::vector<YearCase> cases = {
        // 1% of 880.00 is 8.80.
        {false, "2011 - 2012", {"0.00", "0.00", "0.00", "880.00", "880.00", "9.00"}},
        {true, "2011 - 2012", {"0.00", "0.00", "0.00", "530.00", "530.00", "5.00"}},
        // Ending before the first rate: nothing.
        {false, "2008 - 2009", {"0.00", "0.00", "0.00", "5,000.00", "5,000.00", "0.00"}},
        // 0.5% of 1,100.00 is 5.50, to 6; the whole of 2010 - 2011 at the 1% of its last day.
        {false, "2009 - 2010", {"0.00", "0.00", "0.00", "1,100.00", "1,100.00", "6.00"}},
        {false, "2010 - 2011", {"1,300.00", "0.00", "0.00", "0.00", "1,300.00", "13.00"}},
    };
    const std::vector<std::string> years = {"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"};
    expectYears<frmViewSCSSInce>(cases, {"Senior Citizen Agent Incentive", years});
}

// The shipped rows: 0.5% up to 30.11.2011, nil from 1.12.2011, as published.
class ScssShippedCommissionTest : public ScssViewTest {
protected:
    void SetUp() override
    {
        ScssViewTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"SCSS_IncCommRates"});
        addAccount({81, 2, "P-81", "30/11/2011", "100000"});
        addAccount({82, 3, "P-82", "01/12/2011", "100000"});
    }
};

TEST_F(ScssShippedCommissionTest, ThePublishedRatesEitherSideOfDecember2011)
{
    const struct {
        const char* month;
        const char* commission;
    } cases[] = {{"November", "500.00"}, {"December", "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        frmViewSCSSComm w;
        w.show();
        clickOption(w, "optMonthWise");
        pickPeriod(w, PF::Month, c.month);
        pickPeriod(w, PF::Year, "2011");
        EXPECT_EQ(periodSums(w), (std::vector<std::string>{"1,00,000.00", c.commission}));
    }
}

}  // namespace
}  // namespace kd::schemes::scss::testing
