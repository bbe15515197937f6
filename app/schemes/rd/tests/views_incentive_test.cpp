// The RD incentive view: a financial year's honoured deposits quarter by
// quarter (both ends of each quarter counting; no dishonoured deposit, no
// withdrawal or repayment), their grand total and the incentive at the
// rate of the year's last day, rounded to the even rupee; the agency's own
// in group mode, the year list spanning every agency's deposits.

#include "rd_fixture.h"

#include "browse_rows.h"
#include "period_view_driving.h"

#include <rd/incentive_view.h>

#include <dao/clock.h>

#include <QLabel>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::expectYears;
using masters::testing::periodEntries;
using masters::testing::pickPeriod;
using masters::testing::quarterFigures;
using masters::testing::YearCase;

// Incentive 0.5% from 1.4.2009, 1% from 1.12.2010.
//   tran acnt date        type          amount  agency
//   1    71   01/04/2010  deposit         1000  1   first quarter of 2010 - 2011
//   2    71   30/06/2010  deposit          100  1   first
//   3    71   01/07/2010  deposit          200  1   second
//   4    71   31/03/2011  deposit          300  1   fourth
//   5    71   01/04/2011  deposit           50  1   2011 - 2012
//   6    71   10/05/2012  dishonoured      999  1   never
//   7    71   20/11/2012  withdrawal      5000  1   never
//   8    72   15/12/2010  deposit          400  2   third, not in group mode
//   9    71   15/05/2008  deposit         1100  1   2008 - 2009, before the first rate
class RdIncentiveViewTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addRate(dao::Date::fromYmd(2009, 4, 1), 0.5);
        addRate(dao::Date::fromYmd(2010, 12, 1), 1.0);
        addAccount(71, 1);
        addAccount(72, 2);
        addTran(1, 71, dao::Date::fromYmd(2010, 4, 1), 1, "1000");
        addTran(2, 71, dao::Date::fromYmd(2010, 6, 30), 1, "100");
        addTran(3, 71, dao::Date::fromYmd(2010, 7, 1), 1, "200");
        addTran(4, 71, dao::Date::fromYmdHms(2011, 3, 31, 16, 0, 0), 1, "300");
        addTran(5, 71, dao::Date::fromYmd(2011, 4, 1), 1, "50");
        addTran(6, 71, dao::Date::fromYmd(2012, 5, 10), 1, "999", true);
        addTran(7, 71, dao::Date::fromYmd(2012, 11, 20), 2, "5000");
        addTran(8, 72, dao::Date::fromYmd(2010, 12, 15), 1, "400");
        addTran(9, 71, dao::Date::fromYmd(2008, 5, 15), 1, "1100");
    }
    void TearDown() override
    {
        gbGroupMode = false;
        RdTest::TearDown();
    }
    static void addRate(dao::Date wef, double incentive)
    {
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, ?)",
                         dao::opt::FailOnError, {wef, incentive});
    }
    static void addAccount(int id, int agency)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Status) "
                       "VALUES (?, 1, 1, ?, ?, 1)",
                       dao::opt::FailOnError, {agency, id, std::to_string(id)});
    }
    static void addTran(int tranId, int id, dao::Date date, int type, const char* amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, tranId, date, *dao::Currency::parse(amount), type, dishonoured});
    }
};

TEST_F(RdIncentiveViewTest, QuartersTotalAndIncentiveOfEachYear)
{
    const std::vector<YearCase> cases = {
        // The 1% of 31.3.2011 for the whole year, though 0.5% was in force until November.
        {false, "2010 - 2011", {"1,100.00", "200.00", "400.00", "300.00", "2,000.00", "20.00"}},
        {true, "2010 - 2011", {"1,100.00", "200.00", "0.00", "300.00", "1,600.00", "16.00"}},
        // 0.50 to the even rupee: nothing.
        {false, "2011 - 2012", {"50.00", "0.00", "0.00", "0.00", "50.00", "0.00"}},
        // Ending before the first rate: the first row's 0.5%, 5.50 to 6.
        {false, "2008 - 2009", {"1,100.00", "0.00", "0.00", "0.00", "1,100.00", "6.00"}},
    };
    // Neither the dishonoured deposit of 2012 nor the withdrawal widens the years.
    const std::vector<std::string> years = {"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"};
    expectYears<frmViewRDIncentive>(cases, {"RD Incentive", years, true});
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(RdIncentiveViewTest, ABlankYearAsksAndKeepsTheFigures)
{
    frmViewRDIncentive w;
    w.show();
    pickPeriod(w, 0, "2010 - 2011");
    pickPeriod(w, 0, "");
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages().front().text, " Please select the Financial Year");
    answers.clear();
    EXPECT_EQ(quarterFigures(w),
              (std::vector<std::string>{"1,100.00", "200.00", "400.00", "300.00", "2,000.00", "20.00"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
