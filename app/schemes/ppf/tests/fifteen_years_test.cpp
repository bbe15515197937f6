// One account over fifteen years and one extension block, worked out by hand
// from the published rates: passed mid-month on 15/06/2005, deposits on the
// 5th and the 6th, one crossing the ceiling and one year below the minimum,
// a loan repaid in part within 36 months and the rest after it, a
// withdrawal, first maturity 31/03/2021, then five years with deposits.
#include "ppf_fixture.h"

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/clock.h>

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
    const char* stored;  // the interest-bearing part the ledger keeps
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
    {"05/12/2011", FT::Deposit, "90000", "90000"},      // the ceiling is 100000 from 01/12/2011
    {"05/06/2012", FT::Deposit, "60000", "60000"},
    {"20/09/2012", FT::Withdrawal, "20000", "20000"},
    {"06/03/2013", FT::Deposit, "40000", "40000"},
    {"05/12/2013", FT::Deposit, "300", "300"},          // the year falls short of 500
    {"06/05/2014", FT::Deposit, "100000", "100000"},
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

// Interest month by month on the balance after the 5th, each period at the
// rate in force before the next begins; the first year from 15 June in
// periods of 15th to 15th, its last one 15 to 31 March. Loan interest at
// 31/03/2011 (43 months, 3000 outstanding): 20 months x 2000 x 1 per cent
// repaid within 36 months plus 44 months x 3000 x 6 per cent = 832000 units,
// 693 rupees, dated 31 March and so taken off March's balance. 2013-2014
// closes on its 300 and shows 500 with the fee 50.
const std::vector<FifteenYearRow> kFifteenYears{
    {"01/04/2005", "0", "30000", 2, "1533", "0", "0", "0", "0", "0", "31533"},
    {"01/04/2006", "31533", "55000", 2, "4889", "0", "0", "0", "0", "0", "91422"},
    {"01/04/2007", "91422", "50000", 2, "10180", "0", "5000", "0", "0", "0", "146602"},
    {"01/04/2008", "146602", "70000", 2, "15661", "0", "0", "2000", "0", "0", "234263"},
    {"01/04/2009", "234263", "60000", 1, "21941", "0", "0", "0", "0", "0", "316204"},
    {"01/04/2010", "316204", "70000", 2, "29292", "693", "0", "0", "0", "0", "414803"},
    {"01/04/2011", "414803", "90000", 1, "36760", "0", "0", "3000", "0", "0", "544563"},
    {"01/04/2012", "544563", "100000", 2, "51295", "0", "0", "0", "20000", "0", "675858"},
    {"01/04/2013", "675858", "500", 1, "58808", "0", "0", "0", "0", "50", "734966"},
    {"01/04/2014", "734966", "140000", 2, "71482", "0", "0", "0", "0", "0", "946448"},
    {"01/04/2015", "946448", "150000", 1, "95391", "0", "0", "0", "0", "0", "1191839"},
    {"01/04/2016", "1191839", "120000", 1, "103173", "0", "0", "0", "0", "0", "1415012"},
    {"01/04/2017", "1415012", "100000", 1, "115817", "0", "0", "0", "0", "0", "1630829"},
    {"01/04/2018", "1630829", "100000", 1, "130538", "0", "0", "0", "0", "0", "1861367"},
    {"01/04/2019", "1861367", "150000", 1, "151463", "0", "0", "0", "0", "0", "2162830"},
    {"01/04/2020", "2162830", "150000", 1, "163323", "0", "0", "0", "0", "0", "2476153"},
    {"01/04/2021", "2476153", "150000", 1, "186457", "0", "0", "0", "0", "0", "2812610"},
    {"01/04/2022", "2812610", "100000", 1, "205020", "0", "0", "0", "0", "0", "3117630"},
    {"01/04/2023", "3117630", "150000", 1, "231114", "0", "0", "0", "0", "0", "3498744"},
    {"01/04/2024", "3498744", "120000", 1, "256221", "0", "0", "0", "0", "0", "3874965"},
    {"01/04/2025", "3874965", "150000", 1, "285773", "0", "0", "0", "0", "0", "4310738"},
};

class FifteenYearAccount : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        addShippedRates();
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
            if (d >= begin && d <= end) trans.push_back({d, e.type, rs(e.stored), false});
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

}  // namespace
}  // namespace kd::schemes::ppf
