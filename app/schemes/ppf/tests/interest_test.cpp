// Year interest on the balance after the 5th, the rate before the date, and
// loan interest due.
#include "ppf_fixture.h"

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace T = data::rules::PPFTranType;

// Adds nothing to the shared fixture and only gives these tests their own suite name. Year
// interest is tested twice, from stored accounts, years and rates through CalcFinYrInt and without
// tables through YearInterest, which is handed its transactions and a rate function. Loan interest
// is likewise tested on a LoanState built by hand and on a stored row.
class PPFInterest : public PPFFiles {};

// One transaction in text form, handed field by field to addTran. A dishonoured one is stored like
// the others, so leaving it out is up to the calculation.
struct TranRow {
    const char* date;
    std::int16_t type;
    const char* amount;
    bool dishonoured;
};

TEST_F(PPFInterest, YearInterestMonthByMonth)
{
    // The last argument is the loan percent of the row, which plays no part in year interest; the
    // middle one is the yearly rate.
    addRate("01/03/2003", 8.0, 1);
    addRate("01/12/2011", 8.6, 2);
    addRate("01/04/2012", 8.8, 2);
    addRate("01/04/2013", 8.7, 2);
    struct Case {
        const char* what;
        const char* pass;
        const char* yearStart;
        const char* yearEnd;
        const char* open;
        std::vector<TranRow> trans;
        const char* upTo;
        const char* interest;
    };
    // A month earns on its lowest balance after the 5th. With 12000 at 8.7, the deposit of 5 June
    // earns ten months and that of 6 September six: 1044 + 72.50 + 43.50 = 1160. The withdrawal of
    // 28 October already costs October: 6 months on 10000 and 6 on 8000 give 400 + 320 = 720. In
    // the rate case December is the first month at 8.6 and the row of 01/04/2012 does not reach
    // March: 8 x 80 + 4 x 86 = 984.
    const std::vector<Case> cases{
        {"no transactions: 12 x 66.6667", "01/04/2005", "01/04/2010", "31/03/2011", "10000", {}, "31/03/2011", "800"},
        {"deposit on the 5th counts that month, on the 6th from the next",
         "01/04/2005",
         "01/04/2013",
         "31/03/2014",
         "12000",
         {{"05/06/2013", T::Deposit, "1000", false}, {"06/09/2013", T::Deposit, "1000", false}},
         "31/03/2014",
         "1160"},
        {"withdrawal on the 28th lowers its own month",
         "01/04/2005",
         "01/04/2010",
         "31/03/2011",
         "10000",
         {{"28/10/2010", T::Withdrawal, "2000", false}},
         "31/03/2011",
         "720"},
        {"dishonoured deposit, loan-interest payment and interest credit do not count",
         "01/04/2005",
         "01/04/2010",
         "31/03/2011",
         "10000",
         {{"02/04/2010", T::Deposit, "5000", true},
          {"03/05/2010", T::LoanIntPay, "300", false},
          {"01/06/2010", T::IntCredit, "100", false}},
         "31/03/2011",
         "800"},
        {"loan taken is a debit, repayment on the 1st a credit",
         "01/04/2005",
         "01/04/2010",
         "31/03/2011",
         "10000",
         {{"20/04/2010", T::LoanTaken, "3000", false}, {"01/10/2010", T::LoanRepay, "3000", false}},
         "31/03/2011",
         "680"},
        {"up to a closing date: the periods that start by then",
         "01/04/2005",
         "01/04/2010",
         "31/03/2011",
         "10000",
         {},
         "15/09/2010",
         "400"},
        {"rate changes: the row dated on the look-up day waits a period",
         "01/04/2005",
         "01/04/2011",
         "31/03/2012",
         "12000",
         {},
         "31/03/2012",
         "984"},
        {"mid-month pass: June earns nothing on the 20th's deposit, July to March on 6000",
         "20/06/2010",
         "01/04/2010",
         "31/03/2011",
         "0",
         {{"20/06/2010", T::Deposit, "5000", false},
          {"03/07/2010", T::Deposit, "1000", false},
          {"05/04/2011", T::Deposit, "2000", false}},
         "31/03/2011",
         "360"},
    };
    // Each case has its own account, so transactions of one case cannot enter another; the rates
    // are shared by all.
    std::int32_t id = 1;
    for (const Case& c : cases) {
        addAccount(id, c.pass);
        addYear(id, c.yearStart, c.yearEnd, c.open);
        for (const TranRow& t : c.trans) addTran(id, t.date, t.type, t.amount, t.dishonoured);
        // Starts at a value no case expects, so a call that leaves the result unset shows up.
        dao::Currency interest = rs("-1");
        EXPECT_EQ(CalcFinYrInt(dmy(c.upTo), dmy(c.yearStart), id, interest), "") << c.what;
        EXPECT_EQ(interest, rs(c.interest)) << c.what;
        ++id;
    }
}

TEST_F(PPFInterest, MonthsWithoutARateInForceEarnNothing)
{
    // 8.0 from October's end on; a row without a rate from 1 January stops it again.
    addRate("01/10/2010", 8.0, 1);
    // Inserted by hand to leave the rate column out. The latest row decides even when it has no
    // rate: January to March do not fall back on the 8.0 of the row before. April to September
    // have no earlier row at all.
    kd::gdbRates.execute("INSERT INTO PPFIntCommRates (Date_wef, PPF_NoOfYear) VALUES (?, 15)", dao::opt::FailOnError,
                         {dmy("01/01/2011")});
    addAccount(1, "01/04/2005");
    addYear(1, "01/04/2010", "31/03/2011", "12000");
    dao::Currency interest = rs("-1");
    EXPECT_EQ(CalcFinYrInt(dmy("31/03/2011"), dmy("01/04/2010"), 1, interest), "");
    // October, November and December at 80.
    EXPECT_EQ(interest, rs("240"));
}

TEST_F(PPFInterest, YearNotFoundGivesNothing)
{
    addRate("01/03/2003", 8.0, 1);
    addAccount(1, "01/04/2005");
    addYear(1, "01/04/2010", "31/03/2011", "10000");
    // Starts at 5 to show that the result is set to 0 on this failure too, not left as the caller
    // had it.
    dao::Currency interest = rs("5");
    EXPECT_EQ(CalcFinYrInt(dmy("31/03/2012"), dmy("01/04/2011"), 1, interest), "Financial Year Not Found");
    EXPECT_EQ(interest, rs("0"));
}

TEST_F(PPFInterest, ThePureWalkRoundsTheYearHalfToEven)
{
    // 300 at 1 per cent: 0.25 a month, 3.00 a year; 150: 0.125 a month, 1.50
    // a year, which goes to 2; 450: 4.50 goes to 4.
    const auto flat = [](dao::Date) { return 1.0; };
    // Rounding is done once, on the year's total. Rounded month by month to whole rupees, all
    // three amounts would come to 0; rounded half up, 450 would give 5 instead of 4.
    EXPECT_EQ(YearInterest(rs("300"), dmy("01/04/2010"), dmy("31/03/2011"), {}, flat), rs("3"));
    EXPECT_EQ(YearInterest(rs("150"), dmy("01/04/2010"), dmy("31/03/2011"), {}, flat), rs("2"));
    EXPECT_EQ(YearInterest(rs("450"), dmy("01/04/2010"), dmy("31/03/2011"), {}, flat), rs("4"));
}

TEST_F(PPFInterest, ThePureWalkAfterAMidMonthPassStopsAtTheYearsEnd)
{
    // Given the next year's transactions and a higher rate from April, March
    // still ends the year at the March rate.
    const auto rates = [](dao::Date d) { return d <= dmy("01/04/2011") ? 8.0 : 12.0; };
    // The deposit of April 2011 lies past the year's end, so the walk itself must stop there and
    // cannot rely on the caller to leave it out. If March took the rate of 12, it would earn 60
    // instead of 40 and the year 380.
    const std::vector<InterestTran> trans{{dmy("20/06/2010"), T::Deposit, rs("5000"), false},
                                          {dmy("03/07/2010"), T::Deposit, rs("1000"), false},
                                          {dmy("05/04/2011"), T::Deposit, rs("2000"), false}};
    // June nothing (the 5000 came after the 5th), then July to March 6000 x 8 / 1200 = 40 each.
    EXPECT_EQ(YearInterest(rs("0"), dmy("20/06/2010"), dmy("31/03/2011"), trans, rates), rs("360"));
}

// 2018-2019 at the shipped rates: 7.6 from April to September, 8.0 from
// October to March. Each calendar month earns at its own rate on its balance
// after the 5th, whatever day the account was passed: 1,50,000 for the whole
// year earns 150000 x (6 x 7.6 + 6 x 8.0) / 1200 = 11700.
TEST_F(PPFInterest, ARateChangeYearIsWalkedInCalendarMonths)
{
    addShippedRates();
    struct Case {
        const char* what;
        const char* pass;
        const char* yearStart;
        const char* open;
        std::vector<TranRow> trans;
        const char* interest;
    };
    // Being passed on the 10th and paying on the 6th cost the same single month, April at 7.6:
    // 11700 - 950 = 10750. The account of earlier years earns on its opening balance alone, 20000
    // x 93.6 / 1200 = 1560.
    const std::vector<Case> cases{
        {"passed and paid on the 5th", "05/04/2018", "01/04/2018", "0",
         {{"05/04/2018", T::Deposit, "150000", false}}, "11700"},
        {"passed and paid on 1 April", "01/04/2018", "01/04/2018", "0",
         {{"01/04/2018", T::Deposit, "150000", false}}, "11700"},
        // April lost: 150000 x (5 x 7.6 + 6 x 8.0) / 1200.
        {"passed and paid on the 10th", "10/04/2018", "01/04/2018", "0",
         {{"10/04/2018", T::Deposit, "150000", false}}, "10750"},
        {"paid on the 6th, passed on 1 April", "01/04/2018", "01/04/2018", "0",
         {{"06/04/2018", T::Deposit, "150000", false}}, "10750"},
        // 100000 x 93.6 / 1200 = 7800; the 50000 of 3 October earns October
        // to March at 8.0: 2000.
        {"a deposit on 3 October earns from October", "05/04/2018", "01/04/2018", "0",
         {{"05/04/2018", T::Deposit, "100000", false}, {"03/10/2018", T::Deposit, "50000", false}}, "9800"},
        {"an account of earlier years", "05/04/2015", "01/04/2018", "20000", {}, "1560"},
        // 7.1 all year: 150000 x 7.1 / 100.
        {"a year without a change", "05/04/2021", "01/04/2021", "0",
         {{"05/04/2021", T::Deposit, "150000", false}}, "10650"},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        addAccount(id, c.pass);
        addYear(id, c.yearStart, FinYearEnd(dmy(c.yearStart)).toDmy(), c.open);
        for (const TranRow& t : c.trans) addTran(id, t.date, t.type, t.amount, t.dishonoured);
        dao::Currency interest = rs("-1");
        EXPECT_EQ(CalcFinYrInt(FinYearEnd(dmy(c.yearStart)), dmy(c.yearStart), id, interest), "") << c.what;
        EXPECT_EQ(interest, rs(c.interest)) << c.what;
        ++id;
    }
}

TEST_F(PPFInterest, ShippedRatesStrictlyBeforeTheDateAndLoanPercentOnIt)
{
    addShippedRates();
    struct Case {
        const char* date;
        double rate;
        double loanPercent;
    };
    // The dates sit on both sides of each change because the two look-ups differ by a day. On
    // 01/12/2011 the loan percent is already 2 while the interest rate is still 8.0; the 8.6 of
    // that same row shows from 02/12/2011.
    const std::vector<Case> cases{
        {"01/03/2003", 9.0, 1}, {"02/03/2003", 8.0, 1}, {"30/11/2011", 8.0, 1}, {"01/12/2011", 8.0, 2},
        {"02/12/2011", 8.6, 2}, {"01/04/2012", 8.6, 2}, {"02/04/2012", 8.8, 2}, {"11/12/2019", 7.9, 2},
        {"12/12/2019", 7.9, 1}, {"01/04/2020", 7.9, 1}, {"02/04/2020", 7.1, 1}, {"01/05/2025", 7.1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PPFIntRate(dmy(c.date)), c.rate) << c.date;
        EXPECT_DOUBLE_EQ(PPFLoanPercent(dmy(c.date)), c.loanPercent) << c.date;
    }
}

TEST_F(PPFInterest, LoanInterestDue)
{
    struct Case {
        const char* what;
        LoanState loan;
        const char* date;
        double percent;
        const char* units;
        const char* rupees;
    };
    const dao::Date zero;
    // Units are amount x months x percent, and 1200 of them make a rupee. Months count both the
    // first and the last: June 2010 to June 2013 is 37. In the first part-repaid case the 6000
    // paid back by May 2011 costs 6000 x 12 x 1 = 72000, the 4000 still owed 6 x 4000 x 38 =
    // 912000, together 984000 units or 820 rupees. The loan charged before adds four months to
    // what it carries: 1200 + 6 x 5000 x 4 = 121200.
    const std::vector<Case> cases{
        {"35 months old: nothing yet", {dmy("15/06/2010"), rs("5000"), rs("5000"), rs("0"), zero, zero, rs("5000")},
         "20/05/2013", 1, "0", "0"},
        {"36 months, nothing repaid: 6 x 5000 x 37",
         {dmy("15/06/2010"), rs("5000"), rs("5000"), rs("0"), zero, zero, rs("5000")}, "20/06/2013", 1, "1110000",
         "925"},
        {"repaid in part within 36 months at 1 per cent",
         {dmy("10/06/2010"), rs("10000"), rs("4000"), rs("0"), zero, dmy("05/05/2011"), rs("4000")}, "15/07/2013",
         1, "984000", "820"},
        {"repaid in part within 36 months at 2 per cent",
         {dmy("10/06/2012"), rs("10000"), rs("4000"), rs("0"), zero, dmy("05/05/2013"), rs("4000")}, "15/07/2015",
         2, "1056000", "880"},
        {"charged before: carried plus 6 per cent from the charge",
         {dmy("15/06/2010"), rs("10000"), rs("5000"), rs("1200"), dmy("31/03/2014"), zero, rs("5000")},
         "15/06/2014", 1, "121200", "101"},
        {"fully repaid: nothing whatever its age",
         {dmy("15/06/2005"), rs("10000"), rs("0"), rs("0"), zero, dmy("10/03/2006"), rs("0")}, "15/06/2014", 1,
         "0", "0"},
        {"no loan", {zero, rs("0"), rs("0"), rs("0"), zero, zero, rs("0")}, "15/06/2014", 1, "0", "0"},
    };
    for (const Case& c : cases) {
        // The sum stays in units until the end and is divided once, so parts of a rupee are not
        // lost between the portions of a loan.
        const dao::Currency due = LoanIntDue(c.loan, dmy(c.date), c.percent);
        EXPECT_EQ(due, rs(c.units)) << c.what;
        EXPECT_EQ(LoanUnitsToRupees(due), rs(c.rupees)) << c.what;
    }
}

TEST_F(PPFInterest, LoanUnitsToRupeesHalvesToEvenNeverNegative)
{
    EXPECT_EQ(LoanUnitsToRupees(rs("1800")), rs("2"));  // 1.5
    EXPECT_EQ(LoanUnitsToRupees(rs("3000")), rs("2"));  // 2.5
    EXPECT_EQ(LoanUnitsToRupees(rs("4200")), rs("4"));  // 3.5
    EXPECT_EQ(LoanUnitsToRupees(rs("110000")), rs("92"));  // 91.67
    // A negative sum gives 0, not -2.
    EXPECT_EQ(LoanUnitsToRupees(rs("-2400")), rs("0"));
    EXPECT_EQ(LoanUnits(rs("10000"), 22, 1), rs("220000"));
    EXPECT_EQ(LoanUnits(rs("6000"), 39, 6), rs("1404000"));
}

TEST_F(PPFInterest, StoredLoanTakesThePercentOfTheLoansDate)
{
    addRate("01/03/2003", 8.0, 1);
    addRate("01/12/2011", 8.6, 2);
    addRate("12/12/2019", 7.9, 1);
    // The loan is always 10000 with 4000 left after the last repayment. The percent is not stored
    // with it, so GetLoanIntDue has to find it in the rates by the loan's start date.
    const auto addLoan = [](std::int32_t id, const char* start, const char* repay) {
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, LoanSt_Date, Loan_Amt, Bal_Amt, Int_Bal, LstRepay_Date, "
                           "LstPayBal_Amt) VALUES (?, ?, 10000, 4000, 0, ?, 4000)",
                           dao::opt::FailOnError, {id, dmy(start), dmy(repay)});
    };
    // Loans 1 and 2 start one day apart, on either side of the row of 01/12/2011. The later start
    // saves a month but doubles the percent on the 6000 repaid: 6000 x 12 x 1 = 72000 against 6000
    // x 11 x 2 = 132000.
    addLoan(1, "30/11/2011", "05/10/2012");  // 6000 repaid: 12 months at 1 per cent
    addLoan(2, "01/12/2011", "05/10/2012");  // 11 months at 2 per cent
    addLoan(3, "12/12/2019", "05/10/2020");  // 11 months at 1 per cent again
    // Only the id is given, so the loan columns get no value from the test; such a row must count
    // as having no loan.
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (4)", dao::opt::FailOnError);
    // 72000 + 6 x 4000 x 40; 132000 + 6 x 4000 x 39; 66000 + 6 x 4000 x 39.
    EXPECT_EQ(GetLoanIntDue(1, dmy("15/02/2015")), rs("1032000"));
    EXPECT_EQ(GetLoanIntDue(2, dmy("15/02/2015")), rs("1068000"));
    EXPECT_EQ(GetLoanIntDue(3, dmy("15/02/2023")), rs("1002000"));
    EXPECT_EQ(GetLoanIntDue(4, dmy("15/02/2015")), rs("0"));  // no loan
    EXPECT_EQ(GetLoanIntDue(5, dmy("15/02/2015")), rs("0"));  // no account
}

}  // namespace
}  // namespace kd::schemes::ppf
