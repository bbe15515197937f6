// The PPF commission and incentive views: the honoured deposits of a period
// (no other transaction), each deposit's commission rounded to the rupee
// before the total is, the count of deposits listed, the sort buttons; a
// financial year's quarters and the incentive at the rate of its last day.

#include "ppf_views_fixture.h"
#include "period_view_driving.h"

#include <ppf/commission_view.h>
#include <ppf/incentive_view.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::ppf::testing {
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
//   tran acnt holder date        type amount               agency
//   1001  11  Anil   05/02/2012  dep   140.00 -> 1          1
//   1002  12  Zeba   29/02/2012  dep   140.00 -> 1          1
//   1003  11  Anil   01/03/2012  dep   250.00 -> 2 (2.50)   1
//   1004  12  Zeba   10/03/2012  dep   350.00 -> 4 (3.50)   1
//   1005  11  Anil   15/05/2012  withdrawal 5000            1
//   1006  12  Zeba   10/04/2012  dep  1000.00 dishonoured   1
//   1007  13  Bela   25/03/2012  dep   500.00 -> 5          2
//   1008  11  Anil   15/03/2009  dep   300.00 -> 3 (before the first rate: its rate)
//   1009  11  Anil   10/06/2010  dep  1100.00               1
//   1010  11  Anil   31/03/2010  dep  1100.00               1
class PPFCommissionViewsTest : public PPFViewTest {
protected:
    void SetUp() override
    {
        PPFViewTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addRate(ymd(2009, 4, 1), 1.0, 0.5);
        addRate(ymd(2010, 12, 1), 1.0, 1.0);
        addAccount({11, 2, "101", ymd(2009, 3, 1), ymd(2009, 3, 2), 1, 1, 1, "0"});
        addAccount({12, 3, "25", ymd(2011, 4, 1), ymd(2011, 4, 2), 1, 2, 1, "0"});
        addAccount({13, 4, "7", ymd(2011, 4, 1), ymd(2011, 4, 2), 1, 1, 2, "0"});
        addTran({1001, 11, ymd(2012, 2, 5), 1, "140"});
        addTran({1002, 12, ymd(2012, 2, 29), 1, "140"});
        addTran({1003, 11, ymd(2012, 3, 1), 1, "250"});
        addTran({1004, 12, ymd(2012, 3, 10), 1, "350"});
        addTran({1005, 11, ymd(2012, 5, 15), 3, "5000"});
        addTran({1006, 12, ymd(2012, 4, 10), 1, "1000", 2, true});
        addTran({1007, 13, ymd(2012, 3, 25), 1, "500"});
        addTran({1008, 11, ymd(2009, 3, 15), 1, "300"});
        addTran({1009, 11, ymd(2010, 6, 10), 1, "1100"});
        addTran({1010, 11, ymd(2010, 3, 31), 1, "1100"});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        PPFViewTest::TearDown();
    }
    static void addRate(dao::Date wef, double commission, double incentive)
    {
        gdbRates.execute("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {wef, commission, incentive});
    }
    static std::vector<std::string> sums(frmViewPPFCommission& w)
    {
        std::vector<std::string> out = periodSums(w);
        out.push_back(w.lblTotalPPFAcs()->text().toStdString());
        return out;
    }
};

TEST_F(PPFCommissionViewsTest, EachPeriodListsItsDepositsAndTheirCommission)
{
    const std::vector<PeriodCase> cases = {
        // 29 days in February 2012; 1 + 1, not 2.80 rounded.
        {"February 2012", false, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2012"}}, {1001, 1002},
         {"280.00", "2.00", "2 PPF A/cs."}},
        // 2.50 to 2, 3.50 to 4; neither the withdrawal nor the dishonoured deposit.
        {"March 2012", false, "optMonthWise", {{PF::Month, "March"}, {PF::Year, "2012"}}, {1003, 1004, 1007},
         {"1,100.00", "11.00", "3 PPF A/cs."}},
        {"March 2012, group mode", true, "optMonthWise", {{PF::Month, "March"}, {PF::Year, "2012"}}, {1003, 1004},
         {"600.00", "6.00", "2 PPF A/cs."}},
        // Five deposits of three accounts count five.
        {"January-March 2012", false, "optQuarterWise", {{PF::Quarter, "January-March"}, {PF::QuarterYear, "2012"}},
         {1001, 1002, 1003, 1004, 1007}, {"1,380.00", "13.00", "5 PPF A/cs."}},
        {"2008 - 2009, before the first rate", false, "optFinYear", {{PF::FinYear, "2008 - 2009"}}, {1008},
         {"300.00", "3.00", "1 PPF A/cs."}},
    };
    expectPeriods<frmViewPPFCommission>(cases, sums);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(PPFCommissionViewsTest, ALongPeriodCountsEveryDepositNotThePageRead)
{
    // 205 deposits of 100.00 in July 2011: more than one page of the list.
    for (int i = 0; i < 205; ++i) addTran({2000 + i, 11, ymd(2011, 7, 1 + i % 28), 1, "100"});
    frmViewPPFCommission w;
    w.show();
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Month, "July");
    pickPeriod(w, PF::Year, "2011");
    for (int i = 0; i < 50 && w.countsPending(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(w.countsPending());
    EXPECT_EQ(sums(w), (std::vector<std::string>{"20,500.00", "205.00", "205 PPF A/cs."}));
}

TEST_F(PPFCommissionViewsTest, OpensMonthWiseWithTheListsOfEveryAgencysDeposits)
{
    gbGroupMode = true;
    frmViewPPFCommission w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "PPF Commission View");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "ssdbgPPFCommission");
    EXPECT_EQ(w.findChild<QLabel*>("lblTotalPPFAcs"), w.lblTotalPPFAcs());
    EXPECT_TRUE(w.findChild<QRadioButton*>("optMonthWise")->isChecked());
    EXPECT_TRUE(w.filterControl(PF::Month)->isEnabled());
    EXPECT_FALSE(w.filterControl(PF::FinYear)->isEnabled());
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(sums(w), (std::vector<std::string>{"", "", ""}));
    // Neither the dishonoured deposit of April 2012 nor the withdrawal of May widens them.
    EXPECT_EQ(periodEntries(w, PF::Year), (std::vector<std::string>{"", "2009", "2010", "2011", "2012"}));
    EXPECT_EQ(periodEntries(w, PF::FinYear),
              (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"}));
    pickPeriod(w, PF::Month, "February");
    pickPeriod(w, PF::Year, "2012");
    EXPECT_EQ(rowTexts(w, 0),
              (std::vector<std::string>{"1", "Shri Anil Kapoor", "101", "Mall Road", "05/02/2012", "140.00"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"2", "Mrs Zeba Khan", "25", "Civil Lines", "29/02/2012", "140.00"}));
    // February 2011: nothing.
    pickPeriod(w, PF::Year, "2011");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.grid()->isEnabled());
    EXPECT_EQ(sums(w), (std::vector<std::string>{"0.00", "0.00", "0 PPF A/cs."}));
}

// The buttons sort by the first marked column's key, and the order holds for
// the next period chosen.
TEST_F(PPFCommissionViewsTest, TheSortOrderHoldsForTheNextPeriod)
{
    frmViewPPFCommission w;
    w.show();
    QHeaderView* header = w.grid()->horizontalHeader();
    auto mark = [&](int c) {
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    pickPeriod(w, PF::Month, "March");
    pickPeriod(w, PF::Year, "2012");
    ASSERT_EQ(keys(w), (std::vector<long>{1003, 1004, 1007}));
    struct Case {
        const char* what;
        int column;
        const char* button;
        std::vector<long> listed;
    };
    const Case cases[] = {
        {"subscriber by name: Anil, Bela, Zeba", 1, "cmdAscen", {1003, 1007, 1004}},
        {"account number by value: 7, 25, 101", 2, "cmdAscen", {1007, 1004, 1003}},
        {"amount, largest first", 5, "cmdDesc", {1007, 1004, 1003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mark(c.column);
        QTest::mouseClick(w.findChild<QPushButton*>(c.button), Qt::LeftButton);
        EXPECT_EQ(keys(w), c.listed);
        EXPECT_EQ(rowTexts(w, 0)[0], "1");
    }
    // The quarter, numbered afresh, by amount largest first.
    clickOption(w, "optQuarterWise");
    pickPeriod(w, PF::Quarter, "January-March");
    pickPeriod(w, PF::QuarterYear, "2012");
    EXPECT_EQ(keys(w), (std::vector<long>{1007, 1004, 1003, 1001, 1002}));
    EXPECT_EQ(rowTexts(w, 4)[0], "5");
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(PPFCommissionViewsTest, IncentiveOfEachYearAtTheRateOfItsLastDay)
{
    const std::vector<YearCase> cases = {
        // 1% (in force on 31.3.2012) of 1,380.00 is 13.80.
        {false, "2011 - 2012", {"0.00", "0.00", "0.00", "1,380.00", "1,380.00", "14.00"}},
        {true, "2011 - 2012", {"0.00", "0.00", "0.00", "880.00", "880.00", "9.00"}},
        // A year ending before the first rate takes the first row's 0.5%: 1.50 to 2.
        {false, "2008 - 2009", {"0.00", "0.00", "0.00", "300.00", "300.00", "2.00"}},
        // 0.5% in force on 31.3.2010: 5.50 to 6; the whole of 2010 - 2011 at the 1% of its last day.
        {false, "2009 - 2010", {"0.00", "0.00", "0.00", "1,100.00", "1,100.00", "6.00"}},
        {false, "2010 - 2011", {"1,100.00", "0.00", "0.00", "0.00", "1,100.00", "11.00"}},
    };
    const std::vector<std::string> years = {"", "2008 - 2009", "2009 - 2010", "2010 - 2011", "2011 - 2012"};
    expectYears<frmViewPPFIncentive>(cases, {"PPF Incentive", years});
    EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
