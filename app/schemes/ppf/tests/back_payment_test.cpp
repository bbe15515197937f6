// A deposit that makes good a missed year: the back payment it carries is
// the subscriber's money and reaches the missed year's closing balance and
// every later one; the recalculation and the rewriting keep it there.
#include "ppf_fixture.h"
#include "ppf_ledger_figures.h"

#include <ppf/engine.h>
#include <ppf/maturity_value.h>
#include <ppf/recalc.h>
#include <ppf/records.h>
#include <ppf/rewrite.h>

#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace BT = data::rules::PPFTranType;

class PPFBackPayment : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        if (HasFatalFailure()) return;
        addRate("01/04/2000", 8, 1);
    }

    // Passed on 01/04/2012 with 1000, as passing leaves an account: the
    // first year holds the opening deposit, which is its first transaction.
    static void openedWith1000(std::int32_t id)
    {
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
            PPFAccount a;
            a.ppfId = id;
            a.agntSno = 1;
            a.indvId = id;
            a.openDate = a.passDate = dmy("01/04/2012");
            a.matDate = dmy("31/03/2028");
            a.openAmt = a.totAmt = rs("1000");
            a.noOfUse = 1;
            a.acntStatus = 1;
            kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (?)", dao::opt::FailOnError, {id});
            PPFAccount::record().update(kd::gdbPos, a);
            PPFYear y;
            y.ppfId = id;
            y.finYearB = dmy("01/04/2012");
            y.finYearE = dmy("31/03/2013");
            y.depoCnt = 1;
            y.depoAmt = a.openAmt;
            PPFYear::record().insert(kd::gdbPos, y);
            PPFTransaction t;
            t.ppfId = id;
            t.tranDate = a.passDate;
            t.tranAmt = a.openAmt;
            t.tranType = BT::Deposit;
            t.depoBy = 2;
            t.finYear = "2012";
            PPFTransaction::record().insert(kd::gdbPos, t);
        });
    }
    static std::int32_t deposit(std::int32_t id, const std::string& date, const std::string& amount,
                                const std::string& penalty = "0", const std::string& back = "0")
    {
        PPFTranRecord r = posting(id, BT::Deposit, date, amount);
        r.penalty = rs(penalty);
        r.backPay = rs(back);
        return PostPPFTran(r);
    }
    // What the recalculation and the rewriting may change, numbers left out.
    static std::vector<std::string> figures(std::int32_t id) { return testing::ledgerFigures(id, kd::gdbPos); }

    dao::ClockScope clock_{*dao::Date::fromDmy("01/01/2031")};
};

// 8 per cent throughout; 2012-2013 earns 80 on its 1000 and closes on 1080.
// 2013-2014 falls short of 500; the deposit of 2000 on 10/06/2014 closes it
// and earns from July. Paid back, the missed year closes on 500 and the next
// opens with it; without a back payment it closes on its own deposits.
TEST_F(PPFBackPayment, MissedYearClosesOnWhatWasPaidForIt)
{
    struct Case {
        const char* what;
        const char* own;  // deposited in 2013-2014 on 05/05/2013, "" for none
        const char* penalty;
        const char* back;
        const char* storedDeposit;  // Tran_Amt of the making-good deposit
        const char* missedInterest;
        const char* missedClose;  // and the next year's opening balance
        const char* nextInterest;
        const char* nextClose;  // and Tot_Amt
        const char* balance;    // GetPPFBalance while 2014-2015 runs
        const char* value;      // closed on 30/06/2014: with April to June's interest
    };
    const std::vector<Case> cases{
        {"short by 200, paid back", "300", "50", "200", "2200", "108", "1688", "255", "3943", "3688", "3722"},
        {"nothing deposited, 500 paid back", "", "50", "500", "2500", "86", "1666", "253", "3919", "3666", "3699"},
        {"short by 200, made good without a back payment", "300", "0", "0", "2000", "108", "1488", "239", "3727",
         "3488", "3518"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openedWith1000(++id);
        if (*c.own) deposit(id, "05/05/2013", c.own);
        const std::int32_t n = deposit(id, "10/06/2014", "2000", c.penalty, c.back);

        PPFTransaction row;
        ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, row));
        EXPECT_EQ(row.tranAmt, rs(c.storedDeposit));
        const std::vector<PPFYear> y = PPFYear::ofAccount(kd::gdbPos, id);
        ASSERT_EQ(y.size(), 3u);
        EXPECT_EQ(y[0].closeBal, rs("1080"));
        EXPECT_EQ(y[1].depoAmt, rs("500"));
        EXPECT_EQ(y[1].pnltAmt, 50);
        EXPECT_EQ(y[1].tranId, n);
        EXPECT_EQ(y[1].depoInt, rs(c.missedInterest));
        EXPECT_EQ(y[1].closeBal, rs(c.missedClose));
        EXPECT_EQ(y[2].openBal, rs(c.missedClose));
        EXPECT_EQ(y[2].depoAmt, rs("2000"));
        EXPECT_EQ(y[2].depoInt, rs(c.nextInterest));
        EXPECT_EQ(y[2].closeBal, rs(c.nextClose));
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        EXPECT_EQ(a.totAmt, rs(c.nextClose));
        EXPECT_EQ(GetPPFBalance(id, dmy("31/03/2015")), rs(c.balance));
        EXPECT_EQ(GetPPFBalance(id, dmy("31/03/2016")), rs(c.nextClose));
        EXPECT_EQ(GetPPFMatValue(id, dmy("30/06/2014")), rs(c.value));

        const std::vector<std::string> posted = figures(id);
        ReCalcPPFAcnt(id, dmy("01/04/2012"));
        EXPECT_EQ(figures(id), posted) << "recalculated";
        RewritePPFData(kd::gdbPos, kd::gdbRates, {}, AgencyRules{1, false});
        EXPECT_EQ(figures(id), posted) << "rewritten";
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
