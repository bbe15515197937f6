// Money of an RD account is not posted on a day that has not come: each
// posting refuses a date after today inside its own transaction, whoever
// calls it, and stores nothing; the same posting on today goes through.
#include "rd_fixture.h"

#include <rd/closure_form.h>
#include <rd/deposit.h>
#include <rd/repayment.h>
#include <rd/withdrawal.h>

#include <dao/clock.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

class DateAheadTest : public RdTest {
protected:
    // 03/01/2027 on the program's clock.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2027, 1, 3, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        // Passed 22/06/2022, matures 21/06/2027, Rs 100 a month and 55 paid by 22/12/2026.
        addAccount(20, 7, 100, ymd(2022, 6, 22), 55, 500, ymd(2022, 6, 22), "1010855");
        // The same, with 500 withdrawn on 01/12/2026 still to repay.
        addAccount(21, 7, 100, ymd(2022, 6, 22), 55, 600, ymd(2022, 6, 22), "1010856");
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (21, 601, ?, ?, 0, 2, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {ymd(2026, 12, 1), rs(500)});
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = ?, Wdrl_Bal = 500, Wdrl_Poss = Wdrl_Poss - ?, "
                       "WdInt_Bal = 0, Lst_Inst = 0 WHERE RD_IdNo = 21",
                       dao::opt::None, {ymd(2026, 12, 1), rs(500), rs(500)});
    }

    static RDRepaymentEntry repayment(dao::Date on, std::int64_t amount)
    {
        RDRepaymentEntry e;
        e.instalment = rs(amount);
        e.date = on;
        return e;
    }
    static void deposit(int rdId, dao::Date on)
    {
        clsRDDeposit d({}, gdbPos);
        d.init(rdId, 0);
        RDDepositArgs a;
        a.dueDate = d.account("FUP_Date").toDate().dateOnly();
        a.depoDate = on;
        a.amount = rs(100);
        d.RDDeposit(a);
    }
};

// Tomorrow is refused by every posting with its own words, nothing stored;
// today goes through, so the day alone decides.
TEST_F(DateAheadTest, EachPostingRefusesTomorrowAndTakesToday)
{
    const dao::Date today = ymd(2027, 1, 3);
    const dao::Date tomorrow = ymd(2027, 1, 4);
    struct Case {
        const char* what;
        std::function<void(dao::Date)> post;
        std::string refusal;
    };
    const Case cases[] = {
        {"withdrawal", [](dao::Date d) { PostRDWithdrawal(gdbPos, 20, d, rs(1000)); },
         "Withdrawal Date can't be after today"},
        {"repayment", [](dao::Date d) { RDRepayPostNew(21, repayment(d, 200)); }, "Current Date can't be after today"},
        {"deposit", [](dao::Date d) { deposit(20, d); }, "Deposit Date can't be after today"},
        {"closing", [](dao::Date d) { CloseRDAccount(gdbPos, 20, d, rs(5000)); }, "Maturity Date can't be after today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = files();
        try {
            c.post(tomorrow);
            ADD_FAILURE() << "posted on a day that has not come";
        } catch (const RDPostingRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
        EXPECT_EQ(files(), before);
        EXPECT_NO_THROW(c.post(today));
        EXPECT_NE(files(), before);
    }
    expectConsistent(20);
    expectConsistent(21);
}

// A repayment row changed to a day ahead keeps its date and amount.
TEST_F(DateAheadTest, AStoredRepaymentIsNotMovedAhead)
{
    const RDRepayPosted posted = RDRepayPostNew(21, repayment(ymd(2027, 1, 2), 200));
    ASSERT_GT(posted.repaymentTranId, 0);
    const std::vector<std::string> before = files();
    try {
        RDRepayPostChange(21, posted.repaymentTranId, repayment(ymd(2027, 5, 1), 300));
        ADD_FAILURE() << "changed to a day that has not come";
    } catch (const RDPostingRefused& e) {
        EXPECT_EQ(std::string(e.what()), kRepayDateAhead);
    }
    EXPECT_EQ(files(), before);
}

// What the windows ask before posting: a day ahead is told before the term's
// own bounds, so a day past maturity that has not come either is told so.
TEST_F(DateAheadTest, TheWindowsChecksTellADayAheadFirst)
{
    struct Case {
        dao::Date day;
        const char* withdrawal;
        const char* closing;
    };
    for (const Case& c : {
             Case{ymd(2027, 1, 3), "", ""},
             Case{ymd(2027, 1, 4), kWdDateAhead, kClDateAhead},
             Case{ymd(2027, 5, 1), kWdDateAhead, kClDateAhead},
             Case{ymd(2027, 6, 22), kWdDateAhead, kClDateAhead},  // past maturity too
         }) {
        EXPECT_EQ(RDWithdrawalRefusal(gdbPos, 20, c.day, rs(1000), rs(2750)), c.withdrawal) << c.day.toDmy();
        EXPECT_EQ(RDClosingDateRefusal(gdbPos, 20, c.day, false), c.closing) << c.day.toDmy();
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
