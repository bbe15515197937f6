// The MIS commission and incentive views: the accounts passed in a period
// (Status not 0), the commission of each at the rate of its pass date with
// only the total rounded; a financial year's quarters and the incentive at
// the rate of its last day, rounded to the even rupee. The shipped rate
// holds from 1.12.2011.

#include "mis_view_fixture.h"
#include "period_view_driving.h"

#include <mis/commission_view.h>
#include <mis/incentive_view.h>

#include <QLabel>
#include <QRadioButton>

namespace kd::schemes::mis::testing {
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

// Creates the rate tables but puts no commission rate in them, so each test or derived fixture
// chooses its own.
class MisPassedViewTest : public MisViewTest {
protected:
    void SetUp() override
    {
        MisViewTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts would run on a half-built fixture.
        if (HasFatalFailure()) return;
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        createRatesTables();
    }
    void TearDown() override
    {
        // The flag is global and outlives the fixture; resetting it here keeps it from reaching
        // the next test even when an assertion ends this one early.
        gbGroupMode = false;
        MisViewTest::TearDown();
    }
    // Filled by position: in account 62 the trailing 2, 1, 2 are status, agency and branch.
    struct Passed {
        std::int32_t id;
        int holder;
        const char* acntNo;
        dao::Date pass;
        const char* amount;
        int status = 1;
        int agency = 1;
        int branch = 1;
    };
    // The pass date is bound twice, as opening date and as pass date. It is written whatever the
    // status, so an account with status 0 still has one, and only its status can keep it out of a
    // period.
    static void addPassed(const Passed& a)
    {
        gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                       "MIS_Amt, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, std::string(a.acntNo), a.pass, a.pass,
                        *dao::Currency::parse(a.amount), a.status});
    }
};

// Commission 1%, incentive 0.5%, from 1.4.2009.
//   id  holder  passed      amount status        agency
//   61  Meera   05/02/2012    140  1              1
//   62  Arjun   29/02/2012    140  2 transferred  1
//   63  Kabir   01/03/2012   1220  1              1
//   64  Meera   15/06/2009   1100  3 matured      1
//   65  Arjun   31/12/2010   1300  1              1
//   66  Kabir   20/03/2012   9999  0 not passed   1
//   67  Meera   15/04/2012    500  1              2
class MisCommissionViewsTest : public MisPassedViewTest {
protected:
    void SetUp() override
    {
        MisPassedViewTest::SetUp();
        if (HasFatalFailure()) return;
        // Dated before the earliest pass date below, 15/06/2009, so this one row gives the rate
        // for every account here.
        gdbRates.execute("INSERT INTO MIS_IncCommRates (Date_EFROM, Comm_Rate, Incentive_Rate) VALUES (?, 1, 0.5)",
                         dao::opt::FailOnError, {dmy(1, 4, 2009)});
        addPassed({61, 21, "M-61", dmy(5, 2, 2012), "140"});
        // Passed on the leap day, with account 63 on the day after: the pair tests the end of
        // February, and this one also has the second branch.
        addPassed({62, 22, "M-62", dmy(29, 2, 2012), "140", 2, 1, 2});
        addPassed({63, 23, "M-63", dmy(1, 3, 2012), "1220"});
        addPassed({64, 21, "M-64", dmy(15, 6, 2009), "1100", 3});
        addPassed({65, 22, "M-65", dmy(31, 12, 2010), "1300"});
        // Falls inside January-March 2012, so counting it by mistake would raise that quarter from
        // 1,500.00 to 11,499.00.
        addPassed({66, 23, "M-66", dmy(20, 3, 2012), "9999", 0});
        addPassed({67, 21, "M-67", dmy(15, 4, 2012), "500", 1, 2});
    }
};

TEST_F(MisCommissionViewsTest, EachPeriodListsItsAccountsAndTheirCommission)
{
    // The quarter adds 1.40, 1.40 and 12.20 to 15.00; rounding each account first would give 1 + 1
    // + 12 = 14. February would likewise come to 2 instead of 3.
    const std::vector<PeriodCase> cases = {
        // 1.40 + 1.40 = 2.80, rounded once: 3.
        {"February 2012", false, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2012"}}, {61, 62},
         {"280.00", "3.00"}},
        {"January-March 2012", false, "optQuarterWise", {{PF::Quarter, "January-March"}, {PF::QuarterYear, "2012"}},
         {61, 62, 63}, {"1,500.00", "15.00"}},
        {"2012 - 2013", false, "optFinYear", {{PF::FinYear, "2012 - 2013"}}, {67}, {"500.00", "5.00"}},
        {"2010 - 2011", true, "optFinYear", {{PF::FinYear, "2010 - 2011"}}, {65}, {"1,300.00", "13.00"}},
    };
    expectPeriods<frmVMISComm>(cases, periodSums);
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MisCommissionViewsTest, OpensYearWiseAndLeavesOtherAgenciesOutInGroupMode)
{
    gbGroupMode = true;
    frmVMISComm w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "MIS Commission View");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "ssdbgMISCommission");
    EXPECT_TRUE(w.findChild<QRadioButton*>("optFinYear")->isChecked());
    EXPECT_TRUE(w.filterControl(PF::FinYear)->isEnabled());
    EXPECT_FALSE(w.filterControl(PF::Month)->isEnabled());
    // The other agency's account of 2012 - 2013 widens the list, not the sums.
    EXPECT_EQ(periodEntries(w, PF::FinYear), (std::vector<std::string>{"", "2009 - 2010", "2010 - 2011",
                                                                       "2011 - 2012", "2012 - 2013"}));
    // Account 67 is the only one passed in this year and belongs to agency 2, so the year is
    // offered but has no entry to show.
    pickPeriod(w, PF::FinYear, "2012 - 2013");
    EXPECT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages().front().text, "No Entry Found");
    // Emptied so that the count of one further down covers only the message for the blank year.
    answers.clear();
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"0.00", "0.00"}));
    pickPeriod(w, PF::FinYear, "2011 - 2012");
    // Rows count from 0, so this is the second one, with serial number 2.
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"2", "Shri Arjun Iyer", "M-62", "Civil Lines", "29/02/2012", "140.00"}));
    // Choosing the blank year only brings the message: the sums checked below are still those of
    // 2011 - 2012, 140 + 140 + 1,220 and its 1%.
    pickPeriod(w, PF::FinYear, "");
    // A fatal check, because front() on an empty list would be undefined.
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages().front().text, " Please select the Financial Year");
    answers.clear();
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"1,500.00", "15.00"}));
}

// 0.5% of 1,100.00, 1,300.00 and 1,500.00: 5.50, 6.50 and 7.50 to the even rupee.
TEST_F(MisCommissionViewsTest, IncentiveOfEachYearToTheEvenRupee)
{
    // The figures are four quarters from April, the year's total and the incentive: 15/06/2009
    // lands in the first quarter, 31/12/2010 in the third. The 6.50 of 2010 - 2011 tells even
    // rounding from rounding halves up, which would give 7; the other two years tell it from
    // rounding halves down. In the last case the year's only account belongs to agency 2, so all
    // figures are zero.
    const std::vector<YearCase> cases = {
        {false, "2009 - 2010", {"1,100.00", "0.00", "0.00", "0.00", "1,100.00", "6.00"}},
        {false, "2010 - 2011", {"0.00", "0.00", "1,300.00", "0.00", "1,300.00", "6.00"}},
        {false, "2011 - 2012", {"0.00", "0.00", "0.00", "1,500.00", "1,500.00", "8.00"}},
        {true, "2012 - 2013", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    expectYears<frmVMISInsentive>(cases, {"MIS Incentive View", std::nullopt});
    EXPECT_TRUE(answers.messages().empty());
}

// The shipped row: 0.5% from 1.12.2011 (and nothing shipped before it).
TEST_F(MisPassedViewTest, TheShippedRateFromDecember2011)
{
    // Uses the base fixture so that the 1% row from 2009 is absent and the result can only come
    // from the shipped rate.
    addShippedRates({"MIS_IncCommRates"});
    // Passed on the very day the rate starts, which shows that the first day counts: 0.5% of
    // 1,00,000 is 500.
    addPassed({91, 21, "M-91", dmy(1, 12, 2011), "100000"});
    frmVMISComm w;
    w.show();
    // The view opens year-wise with the month box disabled, so the option has to be chosen before
    // a month can be picked.
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Month, "December");
    pickPeriod(w, PF::Year, "2011");
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"1,00,000.00", "500.00"}));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
