// The ledger engine: current postings of every type, closing years with
// their interest and loan interest, the deposit ceiling, bring-ups, the
// balances, and the closure's credit.
#include "ppf_fixture.h"
#include "service_doubles.h"

#include <ppf/closure.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace T = data::rules::PPFTranType;

class PPFEngine : public testing::PPFFilesAt8 {
protected:
    void SetUp() override
    {
        PPFFilesAt8::SetUp();
        addRate("01/12/2011", 8.6, 2);
        addRate("01/04/2012", 8.8, 2);
        addRate("01/04/2013", 8.7, 2);
    }
    void TearDown() override
    {
        kd::data::rules::ppfClosureCredit().clear();
        PPFFiles::TearDown();
    }

    static void editAccount(std::int32_t id, const std::function<void(PPFAccount&)>& change)
    {
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        change(a);
        dao::inTransaction(kd::gdbPos.workspace(), [&] { PPFAccount::record().update(kd::gdbPos, a); });
    }
    static std::vector<PPFYear> years(std::int32_t id) { return PPFYear::ofAccount(kd::gdbPos, id); }
    // The machine-made rows as "dd/mm/yyyy type amount".
    static std::vector<std::string> machineRows(std::int32_t id)
    {
        std::vector<std::string> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.machGen) out.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " + t.tranAmt.toString());
        return out;
    }
};

struct YearFigures {
    const char* begin;
    int depoCnt;
    const char* open;
    const char* depo;
    const char* interest;
    const char* loanInt;
    int fee;
    std::int32_t madeGoodBy;
    const char* close;
};

void expectYears(const std::vector<PPFYear>& got, const std::vector<YearFigures>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].begin);
        EXPECT_EQ(got[i].finYearB, PPFFiles::dmy(want[i].begin));
        EXPECT_EQ(got[i].depoCnt, want[i].depoCnt);
        EXPECT_EQ(got[i].openBal, PPFFiles::rs(want[i].open));
        EXPECT_EQ(got[i].depoAmt, PPFFiles::rs(want[i].depo));
        EXPECT_EQ(got[i].depoInt, PPFFiles::rs(want[i].interest));
        EXPECT_EQ(got[i].intDed, PPFFiles::rs(want[i].loanInt));
        EXPECT_EQ(got[i].pnltAmt, want[i].fee);
        EXPECT_EQ(got[i].tranId, want[i].madeGoodBy);
        EXPECT_EQ(got[i].closeBal, PPFFiles::rs(want[i].close));
    }
}

// Passed mid-month in July: the first year runs in calendar months from
// the pass day, so the 1000 paid on 15 July earns from August. Deposits on
// the 5th count in their own month, on the 6th from the next: 1000 in
// August, 4000 in September and October, 7000 for November to March,
// 44000 x 8 / 1200 = 293. A deposit two years later closes the years
// between, makes good the two years without deposits and keeps its back
// payment in its row; the 1000 paid back closes those years on their 500
// each, and the deposit earns interest on its own 2000.
TEST_F(PPFEngine, EmptyLedgerBroughtUpThroughDepositsAndMissedYears)
{
    const std::int32_t id = seedAccount("15/07/2008", "31/03/2024");
    EXPECT_EQ(PostPPFTran(posting(id, T::Deposit, "15/07/2008", "1000")), 1);
    PostPPFTran(posting(id, T::Deposit, "05/09/2008", "3000"));
    PostPPFTran(posting(id, T::Deposit, "06/10/2008", "3000"));
    expectYears(years(id), {{"01/04/2008", 3, "0", "7000", "293", "0", 0, 0, "7293"}});
    EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2009 11 293"}));

    PPFTranRecord late = posting(id, T::Deposit, "10/05/2011", "2000");
    late.penalty = rs("100");
    late.backPay = rs("1000");
    const std::int32_t n = PostPPFTran(late);
    EXPECT_EQ(n, 7);
    expectYears(years(id), {
                               {"01/04/2008", 3, "0", "7000", "293", "0", 0, 0, "7293"},
                               {"01/04/2009", 0, "7293", "500", "583", "0", 50, 7, "8376"},
                               {"01/04/2010", 0, "8376", "500", "670", "0", 50, 7, "9546"},
                               {"01/04/2011", 1, "9546", "2000", "920", "0", 0, 0, "12466"},
                           });
    EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2009 11 293", "31/03/2010 11 583",
                                                         "31/03/2011 11 670", "31/03/2012 11 920"}));
    PPFTransaction row;
    ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, row));
    EXPECT_EQ(row.tranAmt, rs("3000"));
    EXPECT_EQ(row.pnltAmt, rs("100"));
    EXPECT_EQ(row.chlnDate, dmy("10/05/2011"));
    EXPECT_EQ(row.finYear, "2011");
    EXPECT_FALSE(row.chkNo.has_value());
    EXPECT_EQ(storedAccount(id).totAmt, rs("12466"));
    EXPECT_EQ(storedAccount(id).noOfUse, 4);

    // A bring-up writes no row of its own and counts no use; the closed year
    // is the same, and the year it opens is closed as a posting into it
    // would: 12 x 12466 x 8.8 / 1200 = 1097.01.
    EXPECT_EQ(PostPPFTran(posting(id, kBringUpType, "01/04/2012", "0")), 0);
    const std::vector<PPFYear> after = years(id);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[3].closeBal, rs("12466"));
    EXPECT_EQ(after[4].openBal, rs("12466"));
    EXPECT_EQ(after[4].finYearE, dmy("31/03/2013"));
    EXPECT_EQ(after[4].depoInt, rs("1097"));
    EXPECT_EQ(after[4].closeBal, rs("13563"));
    EXPECT_EQ(storedAccount(id).totAmt, rs("13563"));
    EXPECT_EQ(storedAccount(id).noOfUse, 4);
    EXPECT_EQ(PPFTransaction::ofAccount(kd::gdbPos, id).size(), 9u);
    EXPECT_EQ(machineRows(id).back(), "31/03/2013 11 1097");
}

// The yearly ceiling of 150000: the part above it bears no interest, stays
// out of the year's deposits and the walk, and a back payment stays in the
// row; an extension block without deposits takes the whole deposit so.
TEST_F(PPFEngine, DepositCrossingTheCeilingIsSplit)
{
    struct Case {
        const char* what;
        const char* held;
        const char* deposit;
        const char* penalty;
        const char* backPay;
        std::int16_t depoBy;
        bool withoutDeposits;
        const char* tranAmt;
        const char* nonBearing;
        const char* chkAmt;
        const char* depoAmt;
        int depoCnt;
        const char* interest;
    };
    const std::vector<Case> cases{
        {"split, cash", "130000", "40000", "0", "0", 2, false, "20000", "20000", "0", "150000", 1, "1305"},
        {"split keeps the back payment", "130000", "40000", "50", "500", 3, false, "20500", "20000", "40550",
         "150000", 1, "1338"},
        {"within the ceiling", "100000", "20000", "50", "500", 3, false, "20500", "0", "20550", "120000", 1, "1338"},
        {"ceiling already reached", "150000", "1000", "0", "0", 2, false, "0", "1000", "0", "150000", 0, "0"},
        {"under a rupee: no row, yet counted", "100000", "0.40", "0", "0", 2, false, "", "0", "", "100000.40", 1,
         "0"},
        {"extension without deposits", "0", "5000", "0", "0", 2, true, "0", "5000", "0", "0", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = c.withoutDeposits ? seedAccount("01/04/1998", "31/03/2018", 1, "1W/")
                                                  : seedAccount("01/04/2005", "31/03/2021");
        seedYear(id, "01/04/2014", "0", c.held);
        PPFTranRecord r = posting(id, T::Deposit, "10/06/2014", c.deposit);
        r.penalty = rs(c.penalty);
        r.backPay = rs(c.backPay);
        r.depoBy = c.depoBy;
        r.chkNo = "112233";
        r.chkBank = "Canara";
        r.chkDate = dmy("09/06/2014");
        r.bankSno = 4;
        const std::int32_t n = PostPPFTran(r);
        PPFTransaction row;
        if (!*c.tranAmt) {
            EXPECT_EQ(n, 0);
            EXPECT_TRUE(PPFTransaction::ofAccount(kd::gdbPos, id).empty());
        } else {
            ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, row));
            EXPECT_EQ(row.tranAmt, rs(c.tranAmt));
            EXPECT_EQ(row.nonIntBarAmt, rs(c.nonBearing));
            EXPECT_EQ(row.chkAmt, rs(c.chkAmt));
            EXPECT_EQ(row.bankSno, c.depoBy < 3 ? 0 : 4);
            EXPECT_EQ(row.chkNo.has_value(), c.depoBy >= 3);
        }
        const std::vector<PPFYear> y = years(id);
        ASSERT_EQ(y.size(), 1u);
        EXPECT_EQ(y[0].depoAmt, rs(c.depoAmt));
        EXPECT_EQ(y[0].depoCnt, c.depoCnt);
        EXPECT_EQ(y[0].depoInt, rs(c.interest));
        EXPECT_EQ(storedAccount(id).nonIntBarBal, rs(c.nonBearing));
        EXPECT_EQ(storedAccount(id).noOfUse, 1);
    }
}

// Loans at the shipped table's per cent (1 before December 2011, 2 after),
// repayments within and after 36 months, and loan-interest payments, all in
// one unit: amount x months x per cent, 1200 to the rupee.
TEST_F(PPFEngine, LoanRepaymentsAndInterestPayments)
{
    struct Step {
        std::int16_t type;
        const char* date;
        const char* amount;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int loanPoss;
        const char* balAmt;
        const char* lstPayBal;
        const char* lstRepay;  // "" for none
        const char* intBal;
        const char* intDud;    // "" for none
        int intPayCnt;
    };
    const std::vector<Case> cases{
        {"taken", {{T::LoanTaken, "10/06/2010", "10000"}}, 1, "10000", "10000", "", "0", "", 0},
        {"repaid in full within 36 months at 1 per cent: 10000 x 22",
         {{T::LoanTaken, "10/06/2010", "10000"}, {T::LoanRepay, "20/03/2012", "10000"}},
         2, "0", "0", "20/03/2012", "220000", "01/04/2012", 0},
        {"a loan of 2012 at 2 per cent: 10000 x 14 x 2",
         {{T::LoanTaken, "10/01/2012", "10000"}, {T::LoanRepay, "15/02/2013", "10000"}},
         2, "0", "0", "15/02/2013", "280000", "01/03/2013", 0},
        {"part within, rest after 36 months: 4000 x 12 x 1 + 6000 x 39 x 6",
         {{T::LoanTaken, "10/06/2010", "10000"},
          {T::LoanRepay, "05/05/2011", "4000"},
          {T::LoanRepay, "20/08/2013", "6000"}},
         2, "0", "6000", "05/05/2011", "1452000", "01/09/2013", 0},
        {"then the interest paid: less than a rupee left is nothing",
         {{T::LoanTaken, "10/06/2010", "10000"},
          {T::LoanRepay, "05/05/2011", "4000"},
          {T::LoanRepay, "20/08/2013", "6000"},
          {T::LoanIntPay, "10/09/2013", "1210"}},
         2, "0", "6000", "05/05/2011", "0", "01/09/2013", 1},
        {"part paid within 36 months leaves the rest running",
         {{T::LoanTaken, "10/06/2010", "10000"}, {T::LoanRepay, "05/05/2011", "4000"}},
         1, "6000", "6000", "05/05/2011", "0", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
        seedYear(id, "01/04/2010", "50000");
        for (const Step& s : c.steps) PostPPFTran(posting(id, s.type, s.date, s.amount));
        const PPFAccount a = storedAccount(id);
        EXPECT_EQ(a.loanPoss, c.loanPoss);
        EXPECT_EQ(a.loanAmt, rs(c.steps[0].amount));
        EXPECT_EQ(a.loanStDate, dmy(c.steps[0].date));
        EXPECT_EQ(a.balAmt, rs(c.balAmt));
        EXPECT_EQ(a.lstPayBalAmt, rs(c.lstPayBal));
        EXPECT_EQ(a.lstRepayDate, *c.lstRepay ? dmy(c.lstRepay) : dao::Date());
        EXPECT_EQ(a.intBal, rs(c.intBal));
        EXPECT_EQ(a.intDudDate, *c.intDud ? dmy(c.intDud) : dao::Date());
        EXPECT_EQ(a.intPayCnt, c.intPayCnt);
        EXPECT_EQ(a.noOfUse, static_cast<int>(c.steps.size()));
        // No balance outstanding past 36 months at a year end: no deduction.
        for (const PPFYear& y : years(id)) EXPECT_EQ(y.intDed, rs("0")) << y.finYearB.toDmy();
    }
}

TEST_F(PPFEngine, RepaymentAfterAYearEndChargeCostsTheBalanceBeforeIt)
{
    const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
    seedYear(id, "01/04/2010", "50000");
    PostPPFTran(posting(id, T::LoanTaken, "10/06/2010", "10000"));
    PostPPFTran(posting(id, T::LoanRepay, "20/06/2014", "5000"));
    // 31/03/2014 charges June 2010 to March 2014: 6 x 10000 x 46 / 1200 = 2300.
    // The repayment adds April to June on the 10000 outstanding then
    // (6 x 10000 x 3 = 180000 units), and the year's end July to March on
    // the 5000 left (6 x 5000 x 9 = 270000): 450000 units, 375.
    std::map<std::string, dao::Currency> deducted;
    for (const PPFYear& y : years(id)) deducted[y.finYearB.toDmy()] = y.intDed;
    EXPECT_EQ(deducted["01/04/2013"], rs("2300"));
    EXPECT_EQ(deducted["01/04/2014"], rs("375"));
    // The year is still open: April to June stays owed from July on.
    const PPFAccount a = storedAccount(id);
    EXPECT_EQ(a.balAmt, rs("5000"));
    EXPECT_EQ(a.intBal, rs("180000"));
    EXPECT_EQ(a.intDudDate, dmy("01/07/2014"));
}

// A posting earlier in the open year already closed it with a loan charge to
// its 31 March; a repayment after it must still cost the months before it.
// The recalculation, replaying nothing, keeps the same figures.
TEST_F(PPFEngine, RepaymentAfterAnEarlierPostingInTheOpenYearKeepsItsMonths)
{
    struct Case {
        const char* what;
        const char* taken;
        const char* dedBefore;  // 2013-14
        const char* dedOpen;    // 2014-15
        const char* intBal;
    };
    const std::vector<Case> cases{
        // 2013-14 charged June 2010 to March 2014 (2300); then April to June
        // on 10000 (180000 units) and July to March on 5000 (270000): 375.
        {"charged to March before", "10/06/2010", "2300", "375", "180000"},
        // 33 months at 31/03/2014, nothing charged; the repayment charges
        // 6 x 10000 x 37 (June 2011 to July 2014) = 2220000 units, plus
        // 270000: 2490000, 2075.
        {"never charged before", "10/06/2011", "0", "2075", "2220000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
        seedYear(id, "01/04/2010", "50000");
        PostPPFTran(posting(id, T::LoanTaken, c.taken, "10000"));
        PostPPFTran(posting(id, T::Deposit, "05/04/2014", "1000"));
        PostPPFTran(posting(id, T::LoanRepay, "20/06/2014", "5000"));
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "posted" : "recalculated");
            std::map<std::string, dao::Currency> deducted;
            for (const PPFYear& y : years(id)) deducted[y.finYearB.toDmy()] = y.intDed;
            EXPECT_EQ(deducted["01/04/2013"], rs(c.dedBefore));
            EXPECT_EQ(deducted["01/04/2014"], rs(c.dedOpen));
            EXPECT_EQ(storedAccount(id).intBal, rs(c.intBal));
            EXPECT_EQ(storedAccount(id).intDudDate, dmy("01/07/2014"));
            ReCalcPPFAcnt(id, dmy("01/04/2010"));
        }
    }
}

TEST_F(PPFEngine, LoanYearFieldsAndAWithdrawal)
{
    const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
    seedYear(id, "01/04/2010", "50000");
    PostPPFTran(posting(id, T::LoanTaken, "10/06/2010", "10000"));
    PostPPFTran(posting(id, T::LoanRepay, "05/05/2011", "4000"));
    PostPPFTran(posting(id, T::LoanRepay, "06/07/2011", "1000"));
    PostPPFTran(posting(id, T::Withdrawal, "28/10/2011", "2000"));
    const std::vector<PPFYear> y = years(id);
    ASSERT_EQ(y.size(), 2u);
    // 2 x 50000/150 + 10 x 40000/150 = 3333.3336.
    EXPECT_EQ(y[0].loanAvail, rs("10000"));
    EXPECT_EQ(y[0].depoInt, rs("3333"));
    EXPECT_EQ(y[0].closeBal, rs("43333"));
    EXPECT_EQ(y[1].openBal, rs("43333"));
    EXPECT_EQ(y[1].loanRepay, rs("5000"));
    EXPECT_EQ(y[1].wdrlAmt, rs("2000"));
    EXPECT_EQ(y[1].wdrlDate, dmy("28/10/2011"));
    EXPECT_EQ(storedAccount(id).balAmt, rs("5000"));
    EXPECT_EQ(storedAccount(id).lstRepayDate, dmy("06/07/2011"));
}

// A year-end with a loan outstanding past 36 months: 6 per cent on 10000
// for 46 months (June 2010 to April 2014) is 2760000 units, 2300 rupees.
// The deduction is dated 31 March, so it lowers March's balance; closing
// the same year again neither charges twice nor lowers it twice.
TEST_F(PPFEngine, LoanInterestDeductedOnceAtTheYearEnd)
{
    const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
    seedYear(id, "01/04/2013", "50000");
    editAccount(id, [](PPFAccount& a) {
        a.loanPoss = 1;
        a.loanStDate = dmy("10/06/2010");
        a.loanAmt = a.balAmt = a.lstPayBalAmt = rs("10000");
    });
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        PostYrEndInt(id);
        // 11 x 50000 x 8.7 / 1200 + 47700 x 8.7 / 1200 = 3987.5 + 345.825.
        expectYears(years(id), {{"01/04/2013", 0, "50000", "0", "4333", "2300", 0, 0, "52033"}});
        EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2014 11 4333", "31/03/2014 6 2300"}));
        // The year is still open: the account is not yet charged to March.
        EXPECT_TRUE(storedAccount(id).intDudDate.isZero());
        EXPECT_EQ(storedAccount(id).intBal, rs("0"));
        EXPECT_EQ(storedAccount(id).totAmt, rs("52033"));
    }
    PostPPFTran(posting(id, kBringUpType, "02/04/2014", "0"));
    std::vector<PPFYear> y = years(id);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].intDed, rs("2300"));
    EXPECT_EQ(storedAccount(id).intDudDate, dmy("01/04/2014"));
    EXPECT_EQ(y[1].openBal, rs("52033"));
    // The next year charges its own twelve months, March 2014 not again:
    // 6 x 10000 x 12 / 1200 = 600.
    PostPPFTran(posting(id, kBringUpType, "02/04/2015", "0"));
    y = years(id);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[1].intDed, rs("600"));
    EXPECT_EQ(storedAccount(id).intDudDate, dmy("01/04/2015"));
}

TEST_F(PPFEngine, LoanInterestPaymentKeepsOneUnit)
{
    struct Case {
        const char* intBal;
        const char* paid;
        const char* left;
    };
    const std::vector<Case> cases{
        {"120500", "100", "0"},      // 500 units: under half a rupee
        {"120500", "99", "1700"},    // more than a rupee left stays as it is
        {"121100", "100", "1200"},   // 1100 units round to one rupee, kept as units
        {"100000", "200", "0"},      // overpaid: never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.intBal) + " less " + c.paid);
        const std::int32_t id = seedAccount("01/04/2000", "31/03/2015");
        seedYear(id, "01/04/2013", "50000");
        editAccount(id, [&](PPFAccount& a) {
            a.loanPoss = 2;
            a.loanStDate = dmy("10/06/2010");
            a.loanAmt = rs("10000");
            a.intBal = rs(c.intBal);
            a.intDudDate = dmy("01/09/2013");
        });
        PostPPFTran(posting(id, T::LoanIntPay, "10/10/2013", c.paid));
        EXPECT_EQ(storedAccount(id).intBal, rs(c.left));
        EXPECT_EQ(storedAccount(id).intPayCnt, 1);
    }
}

TEST_F(PPFEngine, RefusalsAndAFailureMidwayLeaveNothingWritten)
{
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
    seedYear(id, "01/04/2009", "10000", "1000");
    addTran(id, "05/04/2009", T::Deposit, "1000");
    const auto before = [] {
        return std::vector<std::vector<std::string>>{rowsOf("PPF_Main", "PPF_Idno"),
                                                     rowsOf("PPF_Tran", "Tran_Idno"),
                                                     rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")};
    };
    const auto start = before();

    EXPECT_THROW(PostPPFTran(posting(id, T::Deposit, "31/03/2009", "500")), std::invalid_argument);
    EXPECT_THROW(PostPPFTran(posting(99, T::Deposit, "10/05/2011", "500")), dao::Error);
    EXPECT_EQ(before(), start);

    // The rates file gone after the deposit row is written and while the
    // first year closes: the row and every year go back.
    kd::gdbRates.close();
    EXPECT_ANY_THROW(PostPPFTran(posting(id, T::Deposit, "10/05/2011", "500")));
    EXPECT_EQ(before(), start);
}

// A year closed by a later posting is a default year when it missed its
// minimum: up to the 2002 year by its own deposits (the 2002 year counting
// those up to 15 November), later by what it holds, and only before the
// first maturity. Made good at the minimum and fee of the posting's date.
TEST_F(PPFEngine, DefaultYearsMadeGoodByThePostingThatClosesThem)
{
    struct Case {
        const char* what;
        const char* pass;
        const char* mat;
        int extensions;
        const char* extType;
        const char* yearB;
        const char* held;
        const char* depositDate;  // "" for none
        const char* deposit;
        const char* postingDate;
        const char* depoAfter;
        int fee;
    };
    const std::vector<Case> cases{
        {"2001 year, deposits under 100", "01/04/1999", "31/03/2014", 0, "", "01/04/2001", "50", "10/05/2001", "50",
         "10/05/2002", "100", 10},
        {"2001 year, a deposit of 150 held elsewhere", "01/04/1999", "31/03/2014", 0, "", "01/04/2001", "0",
         "10/05/2001", "150", "10/05/2002", "0", 0},
        {"2002 year, the only deposit after 15 November", "01/04/1999", "31/03/2014", 0, "", "01/04/2002", "400",
         "20/11/2002", "400", "10/05/2003", "500", 50},
        {"2002 year, a deposit before 15 November", "01/04/1999", "31/03/2014", 0, "", "01/04/2002", "400",
         "10/11/2002", "400", "10/05/2003", "400", 0},
        {"2005 year under the minimum", "01/04/1999", "31/03/2014", 0, "", "01/04/2005", "400", "", "0",
         "10/05/2006", "500", 50},
        {"2005 year after the first maturity", "01/04/1990", "31/03/2010", 1, "1D/", "01/04/2005", "400", "", "0",
         "10/05/2006", "400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = seedAccount(c.pass, c.mat, c.extensions, c.extType);
        seedYear(id, c.yearB, "1000", c.held);
        if (*c.depositDate) addTran(id, c.depositDate, T::Deposit, c.deposit);
        const std::int32_t n = PostPPFTran(posting(id, T::Deposit, c.postingDate, "600"));
        const std::vector<PPFYear> y = years(id);
        ASSERT_EQ(y.size(), 2u);
        EXPECT_EQ(y[0].depoAmt, rs(c.depoAfter));
        EXPECT_EQ(y[0].pnltAmt, c.fee);
        EXPECT_EQ(y[0].tranId, c.fee ? n : 0);
    }
}

// While the rewriting re-posts deposits, the first deposit of another
// financial year starts that year's interest-bearing total afresh.
TEST_F(PPFEngine, RewritingRestartsAYearsDepositsOnce)
{
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
    seedYear(id, "01/04/2014", "0", "150000");
    PPFRewriteState state{"2013 - 2014", 3};
    PostPPFTran(posting(id, T::Deposit, "10/06/2014", "1000"), kd::gdbPos, kd::gdbRates, &state);
    EXPECT_EQ(years(id)[0].depoAmt, rs("1000"));
    EXPECT_EQ(state.finYear, "2014 - 2015");
    EXPECT_EQ(state.count, 1);
    PostPPFTran(posting(id, T::Deposit, "10/07/2014", "2000"), kd::gdbPos, kd::gdbRates, &state);
    EXPECT_EQ(years(id)[0].depoAmt, rs("3000"));
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(storedAccount(id).nonIntBarBal, rs("0"));

    // Outside the rewriting the stored total stands: the deposit is over the ceiling.
    const std::int32_t other = seedAccount("01/04/2005", "31/03/2021");
    seedYear(other, "01/04/2014", "0", "150000");
    PostPPFTran(posting(other, T::Deposit, "10/06/2014", "1000"));
    EXPECT_EQ(years(other)[0].depoAmt, rs("150000"));
    EXPECT_EQ(storedAccount(other).nonIntBarBal, rs("1000"));
}

// The rewriting's count moves only with a posting that stays: one that
// fails while closing its year leaves the state and the ledger as they were.
TEST_F(PPFEngine, ARewritingPostingThatFailsLeavesItsStateAsItWas)
{
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
    seedYear(id, "01/04/2014", "0", "150000");
    const auto ledger = [] {
        return std::vector<std::vector<std::string>>{rowsOf("PPF_Main", "PPF_Idno"), rowsOf("PPF_Tran", "Tran_Idno"),
                                                     rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")};
    };
    const auto start = ledger();
    PPFRewriteState state{"2013 - 2014", 3};
    kd::gdbRates.close();
    EXPECT_ANY_THROW(PostPPFTran(posting(id, T::Deposit, "10/06/2014", "1000"), kd::gdbPos, kd::gdbRates, &state));
    EXPECT_EQ(state.finYear, "2013 - 2014");
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(ledger(), start);
}

// A forced closing balance is kept and carried; a posting on the latest
// year's 31 March closes nothing.
TEST_F(PPFEngine, ForcedYearCarriedAndYearEndDayClosesNothing)
{
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
    PPFYear forced;
    forced.ppfId = id;
    forced.finYearB = dmy("01/04/2010");
    forced.finYearE = dmy("31/03/2011");
    forced.openBal = rs("10000");
    forced.depoAmt = rs("1000");
    forced.closeBal = rs("9999");
    forced.isForzenCB = true;
    dao::inTransaction(kd::gdbPos.workspace(), [&] { PPFYear::record().insert(kd::gdbPos, forced); });

    PostPPFTran(posting(id, T::Deposit, "31/03/2011", "500"));
    std::vector<PPFYear> y = years(id);
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(y[0].depoAmt, rs("1500"));
    EXPECT_EQ(y[0].closeBal, rs("9999"));
    EXPECT_EQ(storedAccount(id).totAmt, rs("9999"));

    PostPPFTran(posting(id, kBringUpType, "01/04/2011", "0"));
    y = years(id);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].closeBal, rs("9999"));
    EXPECT_EQ(y[1].openBal, rs("9999"));
}

TEST_F(PPFEngine, BalancesAndLastYears)
{
    struct Case {
        const char* what;
        const char* lastBegin;
        bool lastForced;
        bool earlierForced;
        const char* balance;
    };
    // Latest year: open 10000, deposits 2000, repaid 500, withdrawn 300, loan
    // 1000, interest 700, Int_Ded and misc ignored; forced close 9999.
    const std::vector<Case> cases{
        {"year ending on the current year's end: no interest", "01/04/2012", false, false, "11200"},
        {"a year earlier: interest added", "01/04/2011", false, false, "11900"},
        {"forced: as stored", "01/04/2012", true, false, "9999"},
        {"only an earlier year forced: computed", "01/04/2012", false, true, "11200"},
    };
    const dao::Date currentEnd = dmy("31/03/2013");
    std::vector<std::int32_t> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
        ids.push_back(id);
        PPFYear early;
        early.ppfId = id;
        early.finYearB = dmy("01/04/2008");
        early.finYearE = dmy("31/03/2009");
        early.isForzenCB = c.earlierForced;
        PPFYear last;
        last.ppfId = id;
        last.finYearB = dmy(c.lastBegin);
        last.finYearE = FinYearEnd(last.finYearB);
        last.openBal = rs("10000");
        last.depoAmt = rs("2000");
        last.loanRepay = rs("500");
        last.wdrlAmt = rs("300");
        last.loanAvail = rs("1000");
        last.depoInt = rs("700");
        last.intDed = rs("40");
        last.miscTDr = rs("11");
        last.miscTCr = rs("13");
        last.closeBal = rs("9999");
        last.isForzenCB = c.lastForced;
        dao::inTransaction(kd::gdbPos.workspace(), [&] {
            PPFYear::record().insert(kd::gdbPos, early);
            PPFYear::record().insert(kd::gdbPos, last);
        });
        EXPECT_EQ(GetPPFBalance(id, currentEnd), rs(c.balance));
        EXPECT_EQ(GetLastFinYrB(id), dmy(c.lastBegin));
        EXPECT_EQ(GetLastFinYrE(id), FinYearEnd(dmy(c.lastBegin)));
        const dao::Date frozen = c.lastForced      ? dmy(c.lastBegin)
                                 : c.earlierForced ? dmy("01/04/2008")
                                                   : dao::Date();
        EXPECT_EQ(GetLastFrozenFinYrB(id), frozen);
    }
    EXPECT_EQ(GetPPFBalance(77, currentEnd), rs("0"));
    // Read together, each in the order asked, an id without years (or asked twice) as alone.
    EXPECT_EQ(GetPPFBalances({ids[3], 77, ids[1], ids[0], ids[2], ids[1]}, currentEnd),
              (std::vector<dao::Currency>{rs("11200"), rs("0"), rs("11900"), rs("11200"), rs("9999"), rs("11900")}));
    EXPECT_TRUE(GetPPFBalances({}, currentEnd).empty());
    EXPECT_TRUE(GetLastFinYrB(77).isZero());
    EXPECT_TRUE(GetLastFinYrE(77).isZero());
    EXPECT_TRUE(GetLastFrozenFinYrB(77).isZero());
}

// More ids than one statement is given at a time: those past the first
// piece are read too, each beside its own id.
TEST_F(PPFEngine, BalancesOfManyAccountsReadInPieces)
{
    // Accounts 1001-1600, each with one ended year of its id in rupees (Open_Bal) and 5 of interest.
    kd::gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 1600) "
                       "INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, Depo_Int, "
                       "Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, Is_ForzenCB) "
                       "SELECT i, ?, ?, 0, i, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM n",
                       dao::opt::FailOnError, {dmy("01/04/2011"), dmy("31/03/2012")});
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1600; id >= 1001; --id) ids.push_back(id);
    const std::vector<dao::Currency> got = GetPPFBalances(ids, dmy("31/03/2013"));
    ASSERT_EQ(got.size(), 600u);
    EXPECT_EQ(got[0], rs("1605"));    // 1600
    EXPECT_EQ(got[499], rs("1106"));  // 1101, the last of the first piece
    EXPECT_EQ(got[500], rs("1105"));  // 1100, the first of the next
    EXPECT_EQ(got[599], rs("1006"));  // 1001
}

// Closed before maturity in May 2012: the ledger comes up to 1 April 2012,
// crediting 2010-11 and 2011-12; undoing the closure keeps those credits.
TEST_F(PPFEngine, ClosureCreditsTheCompletedYearsAndUndoKeepsThem)
{
    kd::data::rules::ppfClosureCredit().provide(std::make_shared<kd::test::FakeCloseCredit>([](std::int32_t ppfId, dao::Date creditDate, dao::Database& db) {
        PPFCloseCredit(ppfId, creditDate, db);
    }));
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2021");
    seedYear(id, "01/04/2010", "10000", "1000");
    addTran(id, "05/04/2010", T::Deposit, "1000");

    data::rules::PPFCloseApply(id, dmy("20/05/2012"), rs("13000"));
    // 2010-11: 12 x 11000/150 = 880. 2011-12: 8 x 11880 x 8/1200 + 4 x
    // 11880 x 8.6/1200 = 974.16; no deposit before maturity: made good.
    const std::vector<YearFigures> credited{
        {"01/04/2010", 0, "10000", "1000", "880", "0", 0, 0, "11880"},
        {"01/04/2011", 0, "11880", "500", "974", "0", 50, 0, "12854"},
        {"01/04/2012", 0, "12854", "0", "0", "0", 0, 0, "0"},
    };
    expectYears(years(id), credited);
    EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2011 11 880", "31/03/2012 11 974"}));
    EXPECT_EQ(storedAccount(id).acntStatus, data::rules::AcntStatus::Prematured);
    EXPECT_EQ(storedAccount(id).matAmt, rs("13000"));
    EXPECT_EQ(storedAccount(id).noOfUse, 1);

    data::rules::PPFCloseUndo(id);
    expectYears(years(id), credited);
    EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2011 11 880", "31/03/2012 11 974"}));
    EXPECT_NE(storedAccount(id).acntStatus, data::rules::AcntStatus::Prematured);
}

// The ledger as the program wires it into a closure: brought up to the
// credit date, then ended at the closing date.
void provideLedgerClosure()
{
    kd::data::rules::ppfClosureCredit().provide(std::make_shared<kd::test::FakeCloseCredit>(
        [](std::int32_t ppfId, dao::Date credit, dao::Database& db) { PPFCloseCredit(ppfId, credit, db); },
        [](std::int32_t ppfId, dao::Date closing, dao::Database& db) { PPFCloseEnd(ppfId, closing, db); }));
}

// Opened 24/12/2010: the fifteenth full year after 2010-11 ends on
// 31/03/2026, so the account matures on 1 April 2026. A closure on that
// last day is still before maturity, in the check and in the status written.
TEST_F(PPFEngine, TheAccountMaturesOnTheFirstAprilAfterItsFifteenthYear)
{
    provideLedgerClosure();
    struct Case {
        const char* closing;
        ClosingDateCheck check;
        std::int16_t status;
    };
    for (const Case& c :
         {Case{"30/03/2026", ClosingDateCheck::Premature, data::rules::AcntStatus::Prematured},
          Case{"31/03/2026", ClosingDateCheck::Premature, data::rules::AcntStatus::Prematured},
          Case{"01/04/2026", ClosingDateCheck::Matured, data::rules::AcntStatus::Matured}}) {
        SCOPED_TRACE(c.closing);
        const std::int32_t id = seedAccount("24/12/2010", "31/03/2026");
        seedYear(id, "01/04/2025", "100000");
        EXPECT_EQ(PPFClosingDateCheck(id, dmy(c.closing)), c.check);
        ASSERT_TRUE(ClosePPFAccount(id, dmy(c.closing)).has_value());
        EXPECT_EQ(storedAccount(id).acntStatus, c.status);
    }
}

// Closed at maturity on 11/04/2026, reopened (the reopening closes 2026-27
// as any latest year: 130440 x 8.7% = 11348 on 31/03/2027), closed again on
// 30/12/2026: the 2027 credit is not in the amount paid, so it goes and
// 2026-27 stays open at its opening balance.
TEST_F(PPFEngine, ClosingAgainLaterInTheYearTakesOffTheReopenedYearsCredit)
{
    // Closings are paid on a day that has come: the last of them is today.
    const dao::ClockScope clock(dmy("30/12/2026"));
    provideLedgerClosure();
    const std::int32_t id = seedAccount("24/12/2010", "31/03/2026");  // first maturity 31/03/2026
    seedYear(id, "01/04/2025", "100000");
    PostPPFTran(posting(id, T::Deposit, "05/04/2025", "20000"));  // 120000 x 8.7% = 10440
    ASSERT_TRUE(ClosePPFAccount(id, dmy("11/04/2026")).has_value());
    data::rules::PPFCloseUndo(id);
    PostYrEndInt(id);
    ASSERT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2026 11 10440", "31/03/2027 11 11348"}));
    ASSERT_EQ(PPFClosingDateCheck(id, dmy("30/12/2026")), ClosingDateCheck::Matured);

    const std::optional<dao::Currency> paid = ClosePPFAccount(id, dmy("30/12/2026"));
    ASSERT_TRUE(paid.has_value());
    // April to December on 130440: 9 x 130440 x 8.7 / 1200 = 8511.21.
    EXPECT_EQ(*paid, rs("138951"));
    EXPECT_EQ(machineRows(id), (std::vector<std::string>{"31/03/2026 11 10440"}));
    expectYears(years(id), {{"01/04/2025", 1, "100000", "20000", "10440", "0", 0, 0, "130440"},
                            {"01/04/2026", 0, "130440", "0", "0", "0", 0, 0, "130440"}});
    const PPFAccount a = storedAccount(id);
    EXPECT_EQ(a.acntStatus, data::rules::AcntStatus::Matured);
    EXPECT_EQ(a.matDate, dmy("30/12/2026"));
    EXPECT_EQ(a.matAmt, *paid);
    EXPECT_EQ(a.totAmt, rs("130440"));
}

// A deposit in the closing year closes that year ahead, to its 31 March;
// closed within the year (at maturity, or before it in February when the
// closure brings nothing up), the year's credit goes and the year stays
// open at its opening balance and deposit.
TEST_F(PPFEngine, AClosureEndsTheLedgerAtTheClosingDate)
{
    // Closings are paid on a day that has come: the last of them is today.
    const dao::ClockScope clock(dmy("30/12/2026"));
    provideLedgerClosure();
    struct Case {
        const char* pass;
        const char* year;
        const char* deposit;
        const char* credit;  // the year-end row the deposit made
        const char* closing;
        std::int16_t status;
        const char* paid;
    };
    for (const Case& c : {Case{"24/12/2010", "01/04/2026", "05/05/2026", "31/03/2027 11 9498", "30/12/2026",
                               data::rules::AcntStatus::Matured, "117105"},
                          Case{"24/12/2015", "01/04/2025", "05/05/2025", "31/03/2026 11 9498", "15/02/2026",
                               data::rules::AcntStatus::Prematured, "118700"}}) {
        SCOPED_TRACE(c.closing);
        const std::int32_t id = seedAccount(c.pass);
        seedYear(id, c.year, "100000");
        // April on 100000, May to March on 110000: 1310000 x 8.7 / 1200 = 9497.50.
        // Paid, the months up to the closing one: to December 980000 x 8.7 /
        // 1200 = 7105, to February 1200000 x 8.7 / 1200 = 8700.
        PostPPFTran(posting(id, T::Deposit, c.deposit, "10000"));
        ASSERT_EQ(machineRows(id), (std::vector<std::string>{c.credit}));
        ASSERT_NE(PPFClosingDateCheck(id, dmy(c.closing)), ClosingDateCheck::TranAfter);

        const std::optional<dao::Currency> paid = ClosePPFAccount(id, dmy(c.closing));
        ASSERT_TRUE(paid.has_value());
        EXPECT_EQ(*paid, rs(c.paid));
        EXPECT_TRUE(machineRows(id).empty());
        expectYears(years(id), {{c.year, 1, "100000", "10000", "0", "0", 0, 0, "110000"}});
        const PPFAccount a = storedAccount(id);
        EXPECT_EQ(a.acntStatus, c.status);
        EXPECT_EQ(a.matAmt, *paid);
        EXPECT_EQ(a.totAmt, rs("110000"));
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
