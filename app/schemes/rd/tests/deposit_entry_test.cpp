// What the deposit window reads of an account's deposits and advance
// cheques: the latest deposit, the deposits of a month, the dues still to
// collect and the cheque paying the due month. Dishonoured deposits, other
// transactions and other accounts never count.
#include "rd_deposit_fixture.h"
#include "rd_fixture.h"

#include <rd/deposit_entry.h>

namespace kd::schemes::rd::testing {
namespace {

// Currency counts in ten-thousandths of a rupee and a paisa is a hundredth, hence the factor of
// 100: 135 paise are 13500 units, or Rs 1.35.
dao::Currency paise(std::int64_t p) { return dao::Currency::fromUnits(p * 100); }

// Gives account 10 a mix of rows that count and rows that must not, with account 11 beside it to
// catch a query that forgets the account.
class DepositEntryTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        // Account 10 opened 10/12/2023 with deposit 100; account 11 beside it.
        addAccount(10, 7, 100, ymd(2023, 12, 10), 1, 100, dao::Date(), "RD10");
        addAccount(11, 7, 100, ymd(2023, 12, 10), 1, 200, dao::Date(), "RD11");
        struct Row {
            int rd, tran;
            dao::Date on;
            int type;
            double amount, penalty, rebate, due;
            bool dishonoured;
        };
        // Type 1 is a deposit and type 2 a withdrawal. The dishonoured rows 103 and 105 and the
        // withdrawal 106 carry figures of their own, so counting one of them by mistake would
        // change a total or the latest number.
        for (const Row& r : {Row{10, 101, ymd(2024, 1, 10), 1, 100, 1.25, 0.5, 0, false},
                             Row{10, 102, ymd(2024, 1, 20), 1, 200, 0.1, 0.2, 30, false},
                             Row{10, 103, ymd(2024, 1, 25), 1, 500, 3, 3, 40, true},
                             Row{10, 106, ymd(2024, 1, 26), 2, 700, 0, 0, 0, false},
                             Row{10, 104, ymd(2024, 2, 1), 1, 100, 0, 0, 5, false},
                             Row{10, 105, ymd(2024, 2, 5), 1, 100, 0, 0, 9, true},
                             Row{11, 201, ymd(2024, 2, 9), 1, 100, 2, 2, 11, false}})
            gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                           "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, Due_Collection, IsDisHonoured) "
                           "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, 2, 0, ?, ?)",
                           dao::opt::None,
                           {r.rd, r.tran, r.on, dao::Currency::fromDouble(r.amount), r.type, r.penalty, r.rebate,
                            dao::Currency::fromDouble(r.due), r.dishonoured ? 1 : 0});
    }

    // The cheque date is made the same as the due date, and the amount is 200 for two months. The
    // two flags decide whether the cheque can still be used: either one set rules it out.
    static void addCheque(int rd, const char* acntNo, int chqId, int chqNo, dao::Date due, bool deposited,
                          bool returned)
    {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_Idno, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, "
                       "Amnt, NoOfMonths, Bank_name, Deposit, [Return], Tran_Idno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, "
                       "'SBI', ?, ?, 0)",
                       dao::opt::None,
                       {rd, acntNo, chqId, chqNo, due, due, ymd(2023, 12, 1), rs(200), deposited ? 1 : 0,
                        returned ? 1 : 0});
    }
};

TEST_F(DepositEntryTest, TheLatestDepositIsTheNewestHonouredOne)
{
    // 105 is later but dishonoured; 106 is a withdrawal.
    EXPECT_EQ(RDLatestDepositId(gdbPos, 10), 104);
    EXPECT_EQ(RDLatestDepositId(gdbPos, 11), 201);
    // Account 12 has no rows; the answer is 0, which no stored deposit here has as its number.
    EXPECT_EQ(RDLatestDepositId(gdbPos, 12), 0);
}

TEST_F(DepositEntryTest, AStoredDepositIsFoundOnlyUnderItsOwnAccount)
{
    const std::optional<RDTransaction> t = RDStoredDeposit(gdbPos, 10, 102);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tranAmt, rs(200));
    // The due can be null in the table, so it arrives as an optional and is read as zero when it
    // is absent.
    EXPECT_EQ(t->dueCollection.value_or(dao::Currency()), rs(30));
    // Deposit 102 exists, but under account 10: the number alone is not enough.
    EXPECT_FALSE(RDStoredDeposit(gdbPos, 11, 102));
    // 0 stands for no deposit at all and finds nothing, just like the unknown number below.
    EXPECT_FALSE(RDStoredDeposit(gdbPos, 10, 0));
    EXPECT_FALSE(RDStoredDeposit(gdbPos, 10, 999));
}

TEST_F(DepositEntryTest, TheDepositsOfAMonth)
{
    struct Case {
        const char* what;
        // The deposit to leave out, so that one being changed is not counted beside its own new
        // version; 0 leaves none out.
        std::int32_t leaving;
        // Any day of the month serves: asked with 1 January, the query still finds the deposit of
        // the 20th.
        dao::Date day;
        long count;
        std::int64_t amount, penalty, rebate;  // paise
    };
    // January counts 101 and 102: 100 + 200 rupees, penalty 1.25 + 0.10 = 1.35, rebate 0.50 + 0.20
    // = 0.70. Leaving out 101 keeps only 102's figures. The opening month finds the 100 that was
    // stored with the account itself.
    for (const Case& c : {Case{"January, the dishonoured and the withdrawal left out", 0, ymd(2024, 1, 31), 2, 30000, 135, 70},
                          Case{"January without the deposit being changed", 101, ymd(2024, 1, 1), 1, 20000, 10, 20},
                          Case{"February of this account only", 0, ymd(2024, 2, 29), 1, 10000, 0, 0},
                          Case{"the opening month", 0, ymd(2023, 12, 31), 1, 10000, 0, 0},
                          Case{"a month with none", 0, ymd(2024, 3, 10), 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        const RDMonthDeposits m = RDDepositsOfMonth(gdbPos, 10, c.leaving, c.day);
        EXPECT_EQ(m.count, c.count);
        EXPECT_EQ(m.amount, paise(c.amount));
        EXPECT_EQ(m.penalty, paise(c.penalty));
        EXPECT_EQ(m.rebate, paise(c.rebate));
    }
}

TEST_F(DepositEntryTest, PendingCollectionLeavesOutDishonouredDeposits)
{
    // 30 of deposit 102 and 5 of 104; the 40 and the 9 belong to dishonoured deposits.
    EXPECT_EQ(RDPendingCollection(gdbPos, 10), rs(35));
    EXPECT_EQ(RDPendingCollection(gdbPos, 11), rs(11));
    EXPECT_EQ(RDPendingCollection(gdbPos, 12), dao::Currency());
}

TEST_F(DepositEntryTest, TheChequeOfTheDueMonthIsTheFirstUnusedOneOfThatDay)
{
    const dao::Date due = ymd(2024, 1, 10);
    // Cheques 31 and 30 fall on the right day with lower numbers than the one wanted, but the
    // first is already deposited and the second returned.
    addCheque(10, "RD10", 1, 31, due, true, false);
    addCheque(10, "RD10", 2, 30, due, false, true);
    // Cheque 33 is stored before 32, so the expected answer cannot come from the order in which
    // the rows were added.
    addCheque(10, "RD10", 4, 33, due, false, false);
    addCheque(10, "RD10", 3, 32, due, false, false);
    addCheque(10, "RD10", 5, 40, ymd(2024, 2, 10), false, false);
    // Unused and due the same day, but of account 11, so it must not be offered to account 10.
    addCheque(11, "RD11", 6, 50, due, false, false);

    const std::optional<RDAdvanceCheque> c = RDChequeDueOn(gdbPos, 10, due);
    ASSERT_TRUE(c);
    // Of the two usable cheques, 32 with id 3 comes before 33 with id 4.
    EXPECT_EQ(c->chqNo, 32);
    EXPECT_EQ(c->amount, rs(200));
    EXPECT_EQ(c->noOfMonths, 2);
    EXPECT_EQ(c->bank, "SBI");
    EXPECT_EQ(c->received, ymd(2023, 12, 1));
    EXPECT_EQ(RDChequeDueOn(gdbPos, 10, ymd(2024, 2, 10))->chqNo, 40);
    // No cheque falls on that day, which gives an empty result and not the nearest one.
    EXPECT_FALSE(RDChequeDueOn(gdbPos, 10, ymd(2024, 3, 10)));

    struct Case {
        const char* what;
        std::int32_t rd, chqNo;
        const char* acntNo;
        bool found;
    };
    // The account id, the cheque number and the account number must agree together. Cheque 33 is
    // unused, yet asked for under RD11 it is not found, and neither is account 11's cheque 50 when
    // asked for through account 10.
    for (const Case& k : {Case{"unused", 10, 33, "RD10", true}, Case{"used", 10, 31, "RD10", false},
                          Case{"returned", 10, 30, "RD10", false}, Case{"another number", 10, 33, "RD11", false},
                          Case{"another account's", 10, 50, "RD10", false}, Case{"none such", 10, 99, "RD10", false}}) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(RDUnusedCheque(gdbPos, k.rd, k.chqNo, k.acntNo).has_value(), k.found);
    }
}

// The month's figures with the deposit typed, over the rebate rates of the
// deposit fixture (per 10 of instalment: 1.00 for six months ahead, 4.00 for
// a year) and a penalty of 1 % of the instalment for each month late.
class DepositFiguresTest : public RdDepositTest {};

TEST_F(DepositFiguresTest, TheDepositsShareOfItsMonth)
{
    struct Case {
        const char* what;
        std::int64_t deno;
        long months;
        dao::Date due, on;
        RDMonthDeposits others;
        bool reposting, gap;
        // The month without this deposit, the month with it, and the difference between the two,
        // which is the deposit's own share.
        RDMonthFigures before, with, deposit;  // in paise
    };
    // Takes the rebate before the penalty. In the cases below the net is the amount less the
    // rebate plus the penalty, such as 60000 - 1000 = 59000.
    const auto m = [](long months, std::int64_t amount, std::int64_t rebate, std::int64_t penalty, std::int64_t net) {
        return RDMonthFigures{months, paise(amount), paise(rebate), paise(penalty), paise(net)};
    };
    const RDMonthDeposits none;
    const RDMonthDeposits oneOfHundred{1, rs(100), dao::Currency(), dao::Currency()};
    // The penalty is 1 % of the instalment per month of delay. With 500 due from January and paid
    // in April, the three instalments are 3, 2 and 1 months late: 15 + 10 + 5 = 30 rupees. The
    // last two cases differ only in where the month's run starts. Stepping back from December by
    // the other deposit's one month gives November, one month late, so 1 rupee; by the re-posted
    // deposit's own two months it gives October, so 2 + 1 = 3 rupees.
    const Case cases[] = {
        {"on time", 100, 1, ymd(2026, 12, 10), ymd(2026, 12, 10), none, false, false, m(0, 0, 0, 0, 0),
         m(1, 10000, 0, 0, 10000), m(1, 10000, 0, 0, 10000)},
        {"three months late: 15 + 10 + 5", 500, 3, ymd(2010, 1, 5), ymd(2010, 4, 20), none, false, false,
         m(0, 0, 0, 0, 0), m(3, 150000, 0, 3000, 153000), m(3, 150000, 0, 3000, 153000)},
        {"the same late months skipped", 500, 3, ymd(2010, 1, 5), ymd(2010, 4, 20), none, false, true,
         m(0, 0, 0, 0, 0), m(3, 150000, 0, 0, 150000), m(3, 150000, 0, 0, 150000)},
        {"six months ahead earn the rebate", 100, 6, ymd(2026, 12, 10), ymd(2026, 12, 10), none, false, false,
         m(0, 0, 0, 0, 0), m(6, 60000, 1000, 0, 59000), m(6, 60000, 1000, 0, 59000)},
        // Five months alone earn nothing: with the month's earlier one they are six.
        {"the month's earlier deposit counts", 100, 5, ymd(2027, 1, 10), ymd(2026, 12, 20), oneOfHundred, false, false,
         m(1, 10000, 0, 0, 10000), m(6, 60000, 1000, 0, 59000), m(5, 50000, 1000, 0, 49000)},
        // The month began with the other deposit's due month: November.
        {"a new deposit after another", 100, 2, ymd(2026, 12, 10), ymd(2026, 12, 20), oneOfHundred, false, false,
         m(1, 10000, 0, 0, 10000), m(3, 30000, 0, 100, 30100), m(2, 20000, 0, 100, 20100)},
        // A stored deposit's own months were due first: from October.
        {"a stored deposit re-posted", 100, 2, ymd(2026, 12, 10), ymd(2026, 12, 20), oneOfHundred, true, false,
         m(1, 10000, 0, 0, 10000), m(3, 30000, 0, 300, 30300), m(2, 20000, 0, 300, 20300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RDDepositFigures f =
            RDFiguresOfDeposit(rs(c.deno), c.months, c.due, c.on, c.others, c.reposting, c.gap, false, false);
        // Both sides are compared field by field, since a wrong rebate and a wrong penalty could
        // cancel out in the net.
        for (const auto& [got, want] : {std::pair{f.before, c.before}, {f.with, c.with}, {f.deposit, c.deposit}}) {
            EXPECT_EQ(got.months, want.months);
            EXPECT_EQ(got.amount, want.amount);
            EXPECT_EQ(got.rebate, want.rebate);
            EXPECT_EQ(got.penalty, want.penalty);
            EXPECT_EQ(got.net, want.net);
        }
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
