// One account over fifteen years and one extension block, worked out by hand
// from the published rates: passed mid-month on 15/06/2005, deposits on the
// 5th and the 6th, one crossing the ceiling and one year below the minimum,
// a loan repaid in part within 36 months and the rest after it, a
// withdrawal, first maturity 31/03/2021, then five years with deposits.
#include "ppf_fixture.h"

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/clock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace FT = data::rules::PPFTranType;

struct FifteenYearEvent {
    const char* date;
    std::int16_t type;
    const char* amount;  // as paid or taken
    const char* stored;  // Tran_Amt: the interest-bearing part and any back payment
    const char* penalty = "0";
    const char* backPay = "0";
};

// In date order.
const std::vector<FifteenYearEvent> kFifteenYearEvents{
    {"15/06/2005", FT::Deposit, "10000", "10000"},      // the opening deposit on the pass date
    {"05/10/2005", FT::Deposit, "20000", "20000"},
    {"05/05/2006", FT::Deposit, "30000", "30000"},
    {"06/02/2007", FT::Deposit, "25000", "25000"},
    {"06/04/2007", FT::Deposit, "40000", "40000"},
    {"10/08/2007", FT::LoanTaken, "5000", "5000"},
    {"05/01/2008", FT::Deposit, "10000", "10000"},
    {"05/05/2008", FT::Deposit, "50000", "50000"},
    {"06/01/2009", FT::Deposit, "30000", "20000"},      // 10000 above the ceiling of 70000
    {"20/03/2009", FT::LoanRepay, "2000", "2000"},      // 19 months into the loan
    {"06/07/2009", FT::Deposit, "60000", "60000"},
    {"05/04/2010", FT::Deposit, "40000", "40000"},
    {"06/11/2010", FT::Deposit, "30000", "30000"},
    {"12/07/2011", FT::LoanRepay, "3000", "3000"},      // 47 months: the rest
    {"20/07/2011", FT::LoanIntPay, "60", "60"},         // April to July on it, at 6 per cent
    {"05/12/2011", FT::Deposit, "90000", "90000"},      // the ceiling is 100000 from 01/12/2011
    {"05/06/2012", FT::Deposit, "60000", "60000"},
    {"20/09/2012", FT::Withdrawal, "20000", "20000"},
    {"06/03/2013", FT::Deposit, "40000", "40000"},
    {"05/12/2013", FT::Deposit, "300", "300"},          // the year falls short of 500
    // Makes 2013-2014 good as the deposit form asks: the fee and the 200
    // that year lacked.
    {"06/05/2014", FT::Deposit, "100000", "100200", "50", "200"},
    {"05/03/2015", FT::Deposit, "40000", "40000"},
    {"05/04/2015", FT::Deposit, "150000", "150000"},
    {"06/06/2016", FT::Deposit, "120000", "120000"},
    {"05/07/2017", FT::Deposit, "100000", "100000"},
    {"06/10/2018", FT::Deposit, "100000", "100000"},
    {"05/12/2019", FT::Deposit, "150000", "150000"},
    {"05/05/2020", FT::Deposit, "150000", "150000"},
    {"05/04/2021", FT::Deposit, "150000", "150000"},    // first extension block, with deposits
    {"06/06/2022", FT::Deposit, "100000", "100000"},
    {"05/05/2023", FT::Deposit, "150000", "150000"},
    {"06/04/2024", FT::Deposit, "120000", "120000"},
    {"05/04/2025", FT::Deposit, "150000", "150000"},
};

// One PPF_FinYr row as worked by hand.
struct FifteenYearRow {
    const char* begin;
    const char* open;
    const char* depoAmt;  // a default year shows the minimum it was made good with
    int depoCnt;
    const char* interest;
    const char* loanInt;
    const char* loanAvail;
    const char* loanRepay;
    const char* wdrl;
    const char* fee;
    const char* close;
};

// Interest for each calendar month on the balance after the 5th, at the
// rate in force at the month's end; the first year from the pass date, so
// June 2005 earns nothing (the 10000 came on the 15th), July to September
// earn on 10000 and October to March on 30000: 210000 x 8 / 1200 = 1400. Loan interest at
// 31/03/2011 (43 months, 3000 outstanding): 20 months x 2000 x 1 per cent
// repaid within 36 months plus 44 months x 3000 x 6 per cent = 832000 units,
// 693 rupees, dated 31 March and so taken off March's balance. 2013-2014
// falls 200 short of 500; the deposit of 06/05/2014 pays it back with the
// fee 50, so 2013-2014 closes on the 500 it shows and 2014-2015 opens with
// the 200 and earns interest on the deposit's own 100000.
const std::vector<FifteenYearRow> kFifteenYears{
    {"01/04/2005", "0", "30000", 2, "1400", "0", "0", "0", "0", "0", "31400"},
    {"01/04/2006", "31400", "55000", 2, "4879", "0", "0", "0", "0", "0", "91279"},
    {"01/04/2007", "91279", "50000", 2, "10169", "0", "5000", "0", "0", "0", "146448"},
    {"01/04/2008", "146448", "70000", 2, "15649", "0", "0", "2000", "0", "0", "234097"},
    {"01/04/2009", "234097", "60000", 1, "21928", "0", "0", "0", "0", "0", "316025"},
    {"01/04/2010", "316025", "70000", 2, "29277", "693", "0", "0", "0", "0", "414609"},
    {"01/04/2011", "414609", "90000", 1, "36744", "0", "0", "3000", "0", "0", "544353"},
    {"01/04/2012", "544353", "100000", 2, "51276", "0", "0", "0", "20000", "0", "675629"},
    {"01/04/2013", "675629", "500", 1, "58788", "0", "0", "0", "0", "50", "734917"},
    {"01/04/2014", "734917", "140000", 2, "71478", "0", "0", "0", "0", "0", "946395"},
    {"01/04/2015", "946395", "150000", 1, "95386", "0", "0", "0", "0", "0", "1191781"},
    {"01/04/2016", "1191781", "120000", 1, "103168", "0", "0", "0", "0", "0", "1414949"},
    {"01/04/2017", "1414949", "100000", 1, "115812", "0", "0", "0", "0", "0", "1630761"},
    {"01/04/2018", "1630761", "100000", 1, "130533", "0", "0", "0", "0", "0", "1861294"},
    {"01/04/2019", "1861294", "150000", 1, "151458", "0", "0", "0", "0", "0", "2162752"},
    {"01/04/2020", "2162752", "150000", 1, "163318", "0", "0", "0", "0", "0", "2476070"},
    {"01/04/2021", "2476070", "150000", 1, "186451", "0", "0", "0", "0", "0", "2812521"},
    {"01/04/2022", "2812521", "100000", 1, "205014", "0", "0", "0", "0", "0", "3117535"},
    {"01/04/2023", "3117535", "150000", 1, "231107", "0", "0", "0", "0", "0", "3498642"},
    {"01/04/2024", "3498642", "120000", 1, "256214", "0", "0", "0", "0", "0", "3874856"},
    {"01/04/2025", "3874856", "150000", 1, "285765", "0", "0", "0", "0", "0", "4310621"},
};

// The same account with 20000 more deposited on 05/02/2018, back-dated after
// every other posting: 2017-2018 and the years after it as they become.
// 2017-2018 earns February and March on it at 7.6.
const std::vector<FifteenYearRow> kAfterBackDated{
    {"01/04/2017", "1414949", "120000", 2, "116066", "0", "0", "0", "0", "0", "1651015"},
    {"01/04/2018", "1651015", "100000", 1, "132113", "0", "0", "0", "0", "0", "1883128"},
    {"01/04/2019", "1883128", "150000", 1, "153188", "0", "0", "0", "0", "0", "2186316"},
    {"01/04/2020", "2186316", "150000", 1, "164991", "0", "0", "0", "0", "0", "2501307"},
    {"01/04/2021", "2501307", "150000", 1, "188243", "0", "0", "0", "0", "0", "2839550"},
    {"01/04/2022", "2839550", "100000", 1, "206933", "0", "0", "0", "0", "0", "3146483"},
    {"01/04/2023", "3146483", "150000", 1, "233163", "0", "0", "0", "0", "0", "3529646"},
    {"01/04/2024", "3529646", "120000", 1, "258415", "0", "0", "0", "0", "0", "3908061"},
    {"01/04/2025", "3908061", "150000", 1, "288122", "0", "0", "0", "0", "0", "4346183"},
};

class FifteenYearAccount : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        addShippedRates();
    }
    static constexpr std::int32_t kAccount = 1;

    // The account as saved when passed: its first year opening at 0.
    static void openAccount()
    {
        dao::inTransaction(kd::gdbPos.workspace(), [] {
            PPFAccount a;
            a.openDate = dmy("15/06/2005");
            a.passDate = dmy("15/06/2005");
            a.matDate = dmy("31/03/2021");
            PPFAccount::record().insert(kd::gdbPos, a);
            PPFYear y;
            y.ppfId = a.ppfId;
            y.finYearB = dmy("01/04/2005");
            y.finYearE = dmy("31/03/2006");
            PPFYear::record().insert(kd::gdbPos, y);
        });
    }
    // Extended at maturity for five years with deposits.
    static void extendWithDeposits()
    {
        kd::gdbPos.execute("UPDATE PPF_Main SET Noof_Extn = 1, Mat_Date = ?, Ext_Type = '1D/' WHERE PPF_Idno = ?",
                           dao::opt::FailOnError, {dmy("31/03/2026"), kAccount});
    }
    static PPFTranRecord recordOf(const FifteenYearEvent& e)
    {
        PPFTranRecord rec = posting(kAccount, e.type, e.date, e.amount);
        rec.penalty = rs(e.penalty);
        rec.backPay = rs(e.backPay);
        return rec;
    }
    // Posts every event in date order; `after` runs after each posting.
    // Returns the Tran_Idno of each posting.
    template <class After>
    static std::vector<std::int32_t> postAll(After after)
    {
        std::vector<std::int32_t> ids;
        for (const FifteenYearEvent& e : kFifteenYearEvents) {
            if (dmy(e.date) > dmy("31/03/2021") && stored().noofExtn == 0) extendWithDeposits();
            ids.push_back(PostPPFTran(recordOf(e)));
            after(e);
        }
        return ids;
    }
    static PPFAccount stored()
    {
        PPFAccount a;
        EXPECT_TRUE(PPFAccount::find(kd::gdbPos, kAccount, a));
        return a;
    }
    // The stored years from the first of `figures` to its last, against them.
    static void expectYears(const std::vector<FifteenYearRow>& figures)
    {
        const dao::Date from = dmy(figures.front().begin);
        const dao::Date to = dmy(figures.back().begin);
        std::vector<PPFYear> years = PPFYear::ofAccount(kd::gdbPos, kAccount);
        years.erase(std::remove_if(years.begin(), years.end(),
                                   [&](const PPFYear& y) { return y.finYearB < from || y.finYearB > to; }),
                    years.end());
        ASSERT_EQ(years.size(), figures.size());
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const FifteenYearRow& f = figures[i];
            const PPFYear& y = years[i];
            SCOPED_TRACE(f.begin);
            EXPECT_EQ(y.finYearB, dmy(f.begin));
            EXPECT_EQ(y.finYearE, FinYearEnd(dmy(f.begin)));
            EXPECT_EQ(y.openBal, rs(f.open));
            EXPECT_EQ(y.depoAmt, rs(f.depoAmt));
            EXPECT_EQ(y.depoCnt, f.depoCnt);
            EXPECT_EQ(y.depoInt, rs(f.interest));
            EXPECT_EQ(y.intDed, rs(f.loanInt));
            EXPECT_EQ(y.loanAvail, rs(f.loanAvail));
            EXPECT_EQ(y.loanRepay, rs(f.loanRepay));
            EXPECT_EQ(y.wdrlAmt, rs(f.wdrl));
            EXPECT_EQ(y.pnltAmt, std::stoi(f.fee));
            EXPECT_EQ(y.closeBal, rs(f.close));
        }
    }
    // The account's transactions as amounts by date and type (machine-made
    // rows are re-made under new numbers, so numbers are left out).
    static std::vector<std::string> ledgerLines()
    {
        std::vector<std::string> lines;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, kAccount))
            lines.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " +
                            t.tranAmt.toString() + " " + t.nonIntBarAmt.toString() + (t.machGen ? " m" : ""));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // Everything the recalculation may touch.
    static std::vector<std::string> snapshot()
    {
        std::vector<std::string> all = rowsOf("PPF_FinYr", "FinYearB");
        const std::vector<std::string> lines = ledgerLines();
        all.insert(all.end(), lines.begin(), lines.end());
        const std::vector<std::string> main = rowsOf("PPF_Main", "PPF_Idno");
        all.insert(all.end(), main.begin(), main.end());
        return all;
    }

    // Nothing here may read today's date; a clock far from the account's
    // years shows it if something does.
    dao::ClockScope clock_{*dao::Date::fromDmy("01/01/2031")};
};

TEST_F(FifteenYearAccount, PassDateGivesTheFirstMaturity)
{
    EXPECT_EQ(data::rules::PPFFirstMaturity(dmy("15/06/2005")), dmy("31/03/2021"));
}

TEST_F(FifteenYearAccount, EveryYearsInterestAsWorkedByHand)
{
    const auto rate = [](dao::Date d) { return PPFIntRate(d); };
    for (const FifteenYearRow& y : kFifteenYears) {
        const dao::Date begin = dmy(y.begin);
        const dao::Date end = FinYearEnd(begin);
        std::vector<InterestTran> trans;
        for (const FifteenYearEvent& e : kFifteenYearEvents) {
            const dao::Date d = dmy(e.date);
            // A back payment is already in the opening balance.
            if (d >= begin && d <= end) trans.push_back({d, e.type, rs(e.stored) - rs(e.backPay), false});
        }
        // The machine-made rows of the year: the loan-interest deduction is a
        // debit, the interest credit does not count.
        trans.push_back({end, FT::LoanIntDeduction, rs(y.loanInt), false});
        trans.push_back({end, FT::IntCredit, rs(y.interest), false});
        const dao::Date walkStart = begin < dmy("15/06/2005") ? dmy("15/06/2005") : begin;
        EXPECT_EQ(YearInterest(rs(y.open), walkStart, end, trans, rate), rs(y.interest)) << y.begin;
    }
}

TEST_F(FifteenYearAccount, LoanInterestOnlyAfterThirtySixMonths)
{
    // The loan as it stands after the repayment of 20/03/2009.
    const LoanState loan{dmy("10/08/2007"), rs("5000"), rs("3000"), rs("0"), dao::Date(), dmy("20/03/2009"),
                         rs("3000")};
    const double percent = PPFLoanPercent(dmy("10/08/2007"));
    EXPECT_DOUBLE_EQ(percent, 1.0);
    EXPECT_EQ(LoanIntDue(loan, dmy("31/03/2010"), percent), rs("0"));
    EXPECT_EQ(LoanIntDue(loan, dmy("31/03/2011"), percent), rs("832000"));
    EXPECT_EQ(LoanUnitsToRupees(rs("832000")), rs("693"));
}

TEST_F(FifteenYearAccount, PostedInDateOrderEveryYearAsWorkedByHand)
{
    openAccount();
    const std::vector<std::int32_t> ids = postAll([](const FifteenYearEvent& e) {
        if (std::string(e.date) != "12/07/2011") return;
        // Charged to 31/03/2011 at that year's end; April to July 2011 on
        // the 3000 repaid is 4 x 3000 x 6 units, owed apart from the ledger.
        const PPFAccount a = stored();
        EXPECT_EQ(a.balAmt, rs("0"));
        EXPECT_EQ(a.loanPoss, 2);
        EXPECT_EQ(a.intBal, rs("72000"));
        EXPECT_EQ(a.intDudDate, dmy("01/08/2011"));
    });
    EXPECT_EQ(PPFYear::ofAccount(kd::gdbPos, kAccount).size(), 21U);
    expectYears(kFifteenYears);

    // The short year was made good by the posting that closed it.
    PPFYear shortYear;
    ASSERT_TRUE(PPFYear::find(kd::gdbPos, kAccount, dmy("01/04/2013"), shortYear));
    const auto closing = std::find_if(kFifteenYearEvents.begin(), kFifteenYearEvents.end(),
                                      [](const FifteenYearEvent& e) { return std::string(e.date) == "06/05/2014"; });
    EXPECT_EQ(shortYear.tranId, ids[static_cast<std::size_t>(closing - kFifteenYearEvents.begin())]);
    EXPECT_NE(shortYear.tranId, 0);

    // One machine-made credit per year on its 31 March, one loan-interest
    // deduction, and the deposit above the ceiling split off.
    std::vector<std::string> machine;
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, kAccount)) {
        if (t.tranType == FT::IntCredit || t.tranType == FT::LoanIntDeduction) {
            EXPECT_TRUE(t.machGen) << t.tranDate.toDmy();
            machine.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " +
                              t.tranAmt.toString());
        }
        if (t.tranDate == dmy("06/01/2009")) {
            EXPECT_EQ(t.tranAmt, rs("20000"));
            EXPECT_EQ(t.nonIntBarAmt, rs("10000"));
        }
        if (t.tranDate == dmy("06/05/2014")) {
            EXPECT_EQ(t.tranAmt, rs("100200"));
            EXPECT_EQ(t.pnltAmt, rs("50"));
        }
    }
    std::vector<std::string> expected;
    for (const FifteenYearRow& y : kFifteenYears) {
        const std::string end = FinYearEnd(dmy(y.begin)).toDmy();
        expected.push_back(end + " 11 " + rs(y.interest).toString());
        if (rs(y.loanInt) > dao::Currency()) expected.push_back(end + " 6 " + rs(y.loanInt).toString());
    }
    std::sort(machine.begin(), machine.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(machine, expected);

    const PPFAccount a = stored();
    EXPECT_EQ(a.nonIntBarBal, rs("10000"));
    EXPECT_EQ(a.totAmt, rs("4310621"));
    EXPECT_EQ(a.balAmt, rs("0"));
    EXPECT_EQ(a.loanPoss, 2);
    EXPECT_EQ(a.intBal, rs("0"));
    EXPECT_EQ(a.intPayCnt, 1);
    EXPECT_EQ(a.noOfUse, 33);
    // The last year's interest counts once its year has ended.
    EXPECT_EQ(GetPPFBalance(kAccount, dmy("31/03/2027")), rs("4310621"));
    EXPECT_EQ(GetPPFBalance(kAccount, dmy("31/03/2026")), rs("4024856"));
}

TEST_F(FifteenYearAccount, RecalculatingFromTheFirstYearAfterEveryPostingChangesNothing)
{
    openAccount();
    postAll([](const FifteenYearEvent& e) {
        const std::vector<std::string> before = snapshot();
        ReCalcPPFAcnt(kAccount, dmy("01/04/2005"));
        EXPECT_EQ(snapshot(), before) << "after the posting of " << e.date;
    });
    expectYears(kFifteenYears);
}

TEST_F(FifteenYearAccount, BackDatedDepositCarriesIntoTheLaterYears)
{
    openAccount();
    postAll([](const FifteenYearEvent&) {});
    PPFTranRecord rec = recordOf({"05/02/2018", FT::Deposit, "20000", "20000"});
    EXPECT_GT(PostBackDatedTran(rec), 0);

    // The years before it stand as they were.
    expectYears(std::vector<FifteenYearRow>(kFifteenYears.begin(), kFifteenYears.begin() + 12));
    expectYears(kAfterBackDated);
    EXPECT_EQ(PPFYear::ofAccount(kd::gdbPos, kAccount).size(), 21U);
    EXPECT_EQ(stored().totAmt, rs("4346183"));

    const std::vector<std::string> before = snapshot();
    ReCalcPPFAcnt(kAccount, dmy("01/04/2005"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace kd::schemes::ppf
