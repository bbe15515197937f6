// The RD commission view: the honoured instalment deposits of a month, a
// quarter of a calendar year or a financial year (both ends counting; no
// dishonoured deposit, withdrawal or repayment), each earning the rate in
// force on its own date (the first row's before every row), only the total
// rounded to the even rupee; the agency's own in group mode, the year lists
// spanning every agency's deposits.

#include "rd_fixture.h"

#include "browse_rows.h"
#include "period_view_driving.h"

#include <rd/commission_view.h>

#include <dao/clock.h>

#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::clickOption;
using masters::testing::expectPeriods;
using masters::testing::keys;
using masters::testing::PeriodCase;
using masters::testing::periodEntries;
using masters::testing::periodSums;
using masters::testing::pickPeriod;
using masters::testing::rowTexts;
namespace PF = ui::PeriodFilter;

// Commission 3% from 1.4.2009, 4% from 1.1.2010.
//   tran acnt date        type          amount               agency
//   1    81   01/02/2012  deposit       2500.00 -> 100.0000  1
//   2    81   29/02/2012  deposit        312.50 ->  12.5000  1
//   3    81   01/03/2012  deposit       1000.00              1   the day after February
//   4    82   10/02/2012  deposit         25.00 ->   1.0000  2
//   5    81   28/02/2011  deposit       1000.00 ->  40.0000  1
//   6    81   15/02/2012  dishonoured    999.00              1   never
//   7    81   20/02/2012  withdrawal    5000.00              1   never
//   8    81   20/02/2012  repayment      700.00              1   never
//   9    81   01/01/2010  deposit       1000.00 ->  40.0000  1   on the 4% row's date
//   10   81   31/03/2010  deposit        500.00 ->  20.0000  1
//   11   81   01/04/2009  deposit        200.00 ->   6.0000  1
//   12   81   15/06/2008  deposit        100.00 ->   3.0000  1   before every rate row
//   13   81   20/11/2013  withdrawal    5000.00              1   does not widen the years
class RdCommissionViewTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addRate(ymd(2009, 4, 1), 3.0);
        addRate(ymd(2010, 1, 1), 4.0);
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addAccount(81, 2, 1, "1001");
        addAccount(82, 3, 2, "2002");
        addTran(1, 81, ymd(2012, 2, 1), RDTran::Deposit, "2500");
        addTran(2, 81, dao::Date::fromYmdHms(2012, 2, 29, 16, 0, 0), RDTran::Deposit, "312.50");
        addTran(3, 81, ymd(2012, 3, 1), RDTran::Deposit, "1000");
        addTran(4, 82, ymd(2012, 2, 10), RDTran::Deposit, "25");
        addTran(5, 81, ymd(2011, 2, 28), RDTran::Deposit, "1000");
        addTran(6, 81, ymd(2012, 2, 15), RDTran::Deposit, "999", true);
        addTran(7, 81, ymd(2012, 2, 20), RDTran::Withdrawal, "5000");
        addTran(8, 81, ymd(2012, 2, 20), RDTran::Repayment, "700");
        addTran(9, 81, ymd(2010, 1, 1), RDTran::Deposit, "1000");
        addTran(10, 81, ymd(2010, 3, 31), RDTran::Deposit, "500");
        addTran(11, 81, ymd(2009, 4, 1), RDTran::Deposit, "200");
        addTran(12, 81, ymd(2008, 6, 15), RDTran::Deposit, "100");
        addTran(13, 81, ymd(2013, 11, 20), RDTran::Withdrawal, "5000");
    }
    void TearDown() override
    {
        gbGroupMode = false;
        RdTest::TearDown();
    }
    static void addRate(dao::Date wef, double commission)
    {
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, ?, 0)",
                         dao::opt::FailOnError, {wef, commission});
    }
    static void addAccount(int id, int client, int agency, const char* acntNo)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Status) "
                       "VALUES (?, ?, 1, ?, ?, 1)",
                       dao::opt::FailOnError, {agency, client, id, std::string(acntNo)});
    }
    static void addTran(int tranId, int id, dao::Date date, int type, const char* amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, tranId, date, *dao::Currency::parse(amount), type, dishonoured});
    }
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

TEST_F(RdCommissionViewTest, EachPeriodListsItsDepositsAndTheirCommission)
{
    const std::vector<PeriodCase> cases = {
        // 29 days; 100 + 12.5 + 1 = 113.5 to 114; neither the dishonoured
        // deposit, the withdrawal nor the repayment.
        {"February 2012", false, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2012"}}, {1, 4, 2},
         {"2,837.50", "114.00"}},
        // The group's other agency left out: 112.5 to 112.
        {"February 2012, group mode", true, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2012"}}, {1, 2},
         {"2,812.50", "112.00"}},
        // 1,000.00 at 4%: 40.00; 28 days.
        {"February 2011", false, "optMonthWise", {{PF::Month, "February"}, {PF::Year, "2011"}}, {5},
         {"1,000.00", "40.00"}},
        // Of 2010 itself; the deposit on the 4% row's date earns 4%.
        {"January-March 2010", false, "optQuarterWise", {{PF::Quarter, "January-March"}, {PF::QuarterYear, "2010"}},
         {9, 10}, {"1,500.00", "60.00"}},
        // Both bounds listed.
        {"2009 - 2010", false, "optFinYear", {{PF::FinYear, "2009 - 2010"}}, {11, 9, 10}, {"1,700.00", "66.00"}},
        // Before every rate row: the first row's 3%.
        {"2008 - 2009", false, "optFinYear", {{PF::FinYear, "2008 - 2009"}}, {12}, {"100.00", "3.00"}},
    };
    expectPeriods<frmViewRDCommission>(cases, periodSums);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(RdCommissionViewTest, OpensWithNoKindAndTheListsOfEveryAgencysDeposits)
{
    gbGroupMode = true;
    frmViewRDCommission w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "RD Commission");
    EXPECT_EQ(w.grid()->objectName().toStdString(), "ssdbgRDCommission");
    EXPECT_EQ(w.cmdClose()->text().toStdString(), "      &Close");
    for (const char* o : {"optMonthWise", "optQuarterWise", "optFinYear"})
        EXPECT_FALSE(w.findChild<QRadioButton*>(o)->isChecked()) << o;
    for (int list : {PF::Month, PF::Year, PF::Quarter, PF::QuarterYear, PF::FinYear})
        EXPECT_FALSE(w.filterControl(list)->isEnabled()) << list;
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"", ""}));
    // The withdrawal of 2013 does not widen them.
    EXPECT_EQ(periodEntries(w, PF::Year), (std::vector<std::string>{"", "2008", "2009", "2010", "2011", "2012"}));
    EXPECT_EQ(periodEntries(w, PF::FinYear), (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010",
                                                                        "2010 - 2011", "2011 - 2012"}));
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Month, "February");
    pickPeriod(w, PF::Year, "2012");
    EXPECT_EQ(rowTexts(w, 0),
              (std::vector<std::string>{"1", "Anil Kapoor", "1001", "Mall Road", "01/02/2012", "2,500.00"}));
    EXPECT_EQ(rowTexts(w, 1),
              (std::vector<std::string>{"2", "Anil Kapoor", "1001", "Mall Road", "29/02/2012", "312.50"}));
    // May of the year chosen: nothing.
    pickPeriod(w, PF::Month, "May");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.grid()->isEnabled());
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"0.00", "0.00"}));
}

// A long office name and every other text of the listed rows show whole,
// and the window is wide enough for all the columns.
TEST_F(RdCommissionViewTest, EveryColumnShowsItsLongestTextWhole)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = 'Punjab National Bank Ludhiana' WHERE Brnc_Name = 'Mall Road'");
    frmViewRDCommission w;
    w.show();
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Month, "February");
    pickPeriod(w, PF::Year, "2012");
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    ASSERT_EQ(rowTexts(w, 0)[3], "Punjab National Bank Ludhiana");
    const QTableView* g = w.grid();
    const QFontMetrics fm(g->font());
    for (int r = 0; r < g->model()->rowCount(); ++r)
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString text = g->model()->index(r, c).data().toString();
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(text) + 6) << text.toStdString();
        }
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
}

// The years offered run from the first to the last honoured deposit of an
// account: a dishonoured one before them and one of no account after them
// do not widen them.
TEST_F(RdCommissionViewTest, TheYearsSpanOnlyHonouredDepositsOfAccounts)
{
    addTran(14, 81, ymd(2007, 5, 1), RDTran::Deposit, "100", true);
    addTran(15, 99, ymd(2014, 1, 1), RDTran::Deposit, "100");
    frmViewRDCommission w;
    EXPECT_EQ(periodEntries(w, PF::Year), (std::vector<std::string>{"", "2008", "2009", "2010", "2011", "2012"}));
    EXPECT_EQ(periodEntries(w, PF::FinYear), (std::vector<std::string>{"", "2008 - 2009", "2009 - 2010",
                                                                        "2010 - 2011", "2011 - 2012"}));
}

// A year left without its month asks for the month and keeps what is shown.
TEST_F(RdCommissionViewTest, AnIncompletePeriodAsksAndKeepsTheFigures)
{
    frmViewRDCommission w;
    w.show();
    clickOption(w, "optFinYear");
    pickPeriod(w, PF::FinYear, "2010 - 2011");
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"1,000.00", "40.00"}));
    clickOption(w, "optMonthWise");
    pickPeriod(w, PF::Year, "2012");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Month"}));
    EXPECT_EQ(keys(w), (std::vector<long>{5}));
    EXPECT_EQ(periodSums(w), (std::vector<std::string>{"1,000.00", "40.00"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
