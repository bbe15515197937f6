// Savings-bank interest against the post office's rule: monthly minimum
// balance between the 10th and the month's end, the rate in force, the
// year's interest credited on 31 March.
#include "sb_interest_fixture.h"

#include <schemes/sb_closure.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <schemes/sb_postings.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>
#include <testsupport/other_desk.h>

#include <sqlite3.h>

#include <functional>

namespace kd::schemes::sb {
namespace {

class SBInterest : public testing::SBInterestFiles {};

TEST_F(SBInterest, QuarterStartsBeforeAndAfter)
{
    struct Case {
        const char* date;
        const char* prev;
        const char* next;
    };
    for (const Case& c : std::vector<Case>{{"15/02/2012", "01/10/2011", "01/04/2012"},
                                           {"01/04/2012", "01/01/2012", "01/07/2012"},
                                           {"30/09/2012", "01/04/2012", "01/10/2012"},
                                           {"31/12/2012", "01/07/2012", "01/01/2013"}}) {
        EXPECT_EQ(PrevQtrStart(dmy(c.date)), dmy(c.prev)) << c.date;
        EXPECT_EQ(NextQtrStart(dmy(c.date)), dmy(c.next)) << c.date;
    }
}

TEST_F(SBInterest, InterestForWholeMonthsAtTheRateBeforeTheEnd)
{
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* amount;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"a quarter at 4%: 15,000/1200 = 12.50 goes to the even 12", "01/01/2012", "01/04/2012", "1250", "12"},
        {"16,200/1200 = 13.50 goes to the even 14", "01/01/2012", "01/04/2012", "1350", "14"},
        {"the step ends in December: 4% from 1.12.2011", "01/10/2011", "01/01/2012", "10000", "100"},
        {"a rate dated the end itself is the next period's: 3.5%", "01/09/2011", "01/12/2011", "10000", "88"},
        {"16 February to 1 April is one whole month", "16/02/2012", "01/04/2012", "1200", "4"},
        {"31 January to 29 February is a month", "31/01/2012", "29/02/2012", "1200", "4"},
        {"before the first rate: nothing", "01/01/1990", "01/04/1990", "10000", "0"},
        {"less than a month: nothing", "05/03/2012", "01/04/2012", "10000", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSBIntForMonths(dmy(c.from), dmy(c.to), rs(c.amount)), rs(c.expected)) << c.what;
}

TEST_F(SBInterest, MonthlyMinimumBetweenTheTenthAndTheMonthEnd)
{
    struct Move {
        std::uint8_t type;
        const char* date;
        const char* amount;
    };
    struct Case {
        const char* what;
        const char* from;
        const char* opening;
        std::vector<Move> moves;
        const char* expected;
    };
    using T = std::uint8_t;
    const T dep = SBTranType::Deposit;
    const T wdl = SBTranType::Withdrawal;
    const T paid = SBTranType::MaturityWithdrawal;
    // A quarter's part of the year's interest is not rounded to the rupee.
    const std::vector<Case> cases{
        {"no transaction: three months, 12.50 as it stands", "01/01/2012", "1250", {}, "12.50"},
        {"a deposit on the 10th counts in its month", "01/01/2012", "0", {{dep, "10/01/2012", "1000"}}, "10"},
        {"one on the 11th only from the next month: two months", "01/01/2012", "0", {{dep, "11/01/2012", "1000"}},
         "6.6667"},
        {"a deposit on 20 January: February and March", "01/01/2012", "0", {{dep, "20/01/2012", "1000"}},
         "6.6667"},
        {"a withdrawal on the 25th lowers its own month", "01/01/2012", "1200", {{wdl, "25/02/2012", "600"}}, "8"},
        {"a closing payment lowers its month like a withdrawal", "01/01/2012", "1200", {{paid, "25/02/2012", "600"}},
         "8"},
        {"paid out on the 5th: nothing from that month on", "01/01/2012", "1200", {{paid, "05/02/2012", "1200"}}, "4"},
        // Money paid in and out after the 10th never took the balance below
        // the opening one, so the month keeps its whole minimum.
        {"in and out after the 10th: the lowest balance, not the net", "01/01/2012", "1000",
         {{dep, "15/01/2012", "500"}, {wdl, "20/01/2012", "500"}}, "10"},
        {"out then in after the 10th: the low point counts", "01/01/2012", "1000",
         {{wdl, "15/01/2012", "500"}, {dep, "20/01/2012", "500"}}, "8.3333"},
        {"a period from 16 February: its month is unknown on the 10th", "16/02/2012", "1200", {}, "4"},
        {"a period from 5 February: February's 10th is in it", "05/02/2012", "1200", {}, "8"},
        {"zero balance earns nothing", "01/01/2012", "0", {}, "0"},
        {"a deposit in the next quarter is not this one's", "01/01/2012", "1200", {{dep, "02/04/2012", "5000"}}, "12"},
    };
    addAccount(7, "01/01/2011");
    std::int32_t tranId = 100;
    for (const Case& c : cases) {
        kd::gdbPos.execute("DELETE FROM SB_Tran");
        for (const Move& m : c.moves) addMove(7, ++tranId, m.type, m.date, m.amount);
        addMove(8, ++tranId, dep, "01/01/2012", "99999");  // another account's money never counts
        EXPECT_EQ(GetSBQtrInt(7, dmy(c.from), dmy("31/03/2012"), rs(c.opening)), rs(c.expected)) << c.what;
    }
}

TEST_F(SBInterest, EachMonthTakesTheRateInForceOnItsLastDay)
{
    addSBRate("15/02/2012", 6.0);  // a made-up mid-quarter change
    addAccount(3, "01/01/2011");
    // January at 4% (4), February and March at 6% (6 each).
    EXPECT_EQ(GetSBQtrInt(3, dmy("01/01/2012"), dmy("31/03/2012"), rs("1200")), rs("16"));
}

TEST_F(SBInterest, TheYearsInterestIsCreditedOnThirtyFirstMarchOnceItHasCome)
{
    addAccount(1, "15/05/2011", "31/03/2011", "0");
    addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
    {
        // In February the year's interest is still to come: nothing credited.
        const dao::ClockScope february{dao::Date::fromYmdHms(2012, 2, 15, 10, 0, 0)};
        CalcSBQtrInt(1, dmy("01/02/2012"));
        expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                           {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                           {"01/10/2011", "10000", "0", "0", "0", "10000", false},
                           {"01/01/2012", "10000", "0", "0", "0", "10000", false}});
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 0);
        EXPECT_EQ(balanceOf(1), rs("10000"));
    }
    // After 31 March the next posting's rebuild credits it: June to November
    // at 3.5% (175.00) and December to March at 4% (133.33), 308.33 once.
    CalcSBQtrInt(1, dmy("15/04/2012"));
    expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                       {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/10/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/01/2012", "10000", "0", "0", "308", "10308", true},
                       {"01/04/2012", "10308", "0", "0", "0", "10308", false}});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11 AND Tran_Date = ?", {dmy("31/03/2012")}),
              1);
    // The balance is the ledger's, the credit included.
    EXPECT_EQ(balanceOf(1), rs("10308"));
    EXPECT_EQ(SBLedgerBalanceOn(1, dmy("31/12/2099")), rs("10308"));

    // A rebuild again writes the year's credit once.
    CalcSBQtrInt(1, dmy("01/06/2011"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 1);
    EXPECT_EQ(balanceOf(1), rs("10308"));
}

// The year's interest is worked once on its months' lowest balances and
// rounded once to the nearest rupee; under Re 1 nothing is credited. Each
// case says what rounding quarter by quarter used to credit.
TEST_F(SBInterest, TheYearsCreditIsItsInterestRoundedOnce)
{
    const dao::ClockScope april2013{dao::Date::fromYmdHms(2013, 4, 15, 10, 0, 0)};
    struct Move {
        std::uint8_t type;
        const char* date;
        const char* amount;
    };
    struct Case {
        const char* what;
        const char* start;
        const char* editDate;
        std::vector<Move> moves;
        std::vector<std::string> credits;
        const char* balance;
    };
    using T = std::uint8_t;
    const T dep = SBTranType::Deposit;
    const T wdl = SBTranType::Withdrawal;
    const std::vector<Case> cases{
        {"2,080 all year at 4%: 83.20 (by quarters 4 x 21 = 84)", "01/04/2012", "31/03/2012",
         {{dep, "01/04/2012", "2080"}}, {"31/03/2013 83"}, "2163"},
        {"20 all year: 0.80 is under Re 1, nothing credited", "01/04/2012", "31/03/2012",
         {{dep, "01/04/2012", "20"}}, {}, "20"},
        // April-September 2,080, October-December 3,080, January-March 2,580:
        // 29,460 bear 98.20 (by quarters 21 + 21 + 31 + 26 = 99).
        {"balances changing in the year", "01/04/2012", "31/03/2012",
         {{dep, "05/04/2012", "2080"}, {dep, "20/09/2012", "1000"}, {wdl, "15/01/2013", "500"}},
         {"31/03/2013 98"}, "2678"},
        // 1,200 for twelve months and 150 more in March: 48.50 (by quarters 48).
        {"a half rupee goes up", "01/04/2012", "31/03/2012", {{dep, "01/04/2012", "1200"}, {dep, "05/03/2013", "150"}},
         {"31/03/2013 49"}, "1399"},
        // April-November at 3.5% (48.77) and December-March at 4% (27.87) on
        // 2,090: 76.63 (by quarters 18 + 18 + 19 + 21 = 76); the next year
        // 2,167 at 4%: 86.68 (by quarters 88).
        {"a year across the rate change of 1.12.2011", "01/04/2011", "31/03/2011", {{dep, "05/04/2011", "2090"}},
         {"31/03/2012 77", "31/03/2013 87"}, "2254"},
    };
    std::int32_t id = 40;
    std::int32_t tranId = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        addAccount(id, c.start, c.editDate, "0");
        for (const Move& m : c.moves) addMove(id, ++tranId, m.type, m.date, m.amount);
        CalcSBQtrInt(id, dmy(c.moves.front().date));
        EXPECT_EQ(creditsOf(id), c.credits);
        EXPECT_EQ(balanceOf(id), rs(c.balance));
        EXPECT_EQ(SBLedgerBalanceOn(id, dmy("31/12/2099")), rs(c.balance));
    }
}

// The quarterly rows carry the year's one credit on the January-March row.
TEST_F(SBInterest, TheQuartersCarryTheYearsOneCredit)
{
    const dao::ClockScope april2013{dao::Date::fromYmdHms(2013, 4, 15, 10, 0, 0)};
    addAccount(1, "01/04/2012", "31/03/2012", "0");
    addMove(1, 1, SBTranType::Deposit, "01/04/2012", "2080");
    CalcSBQtrInt(1, dmy("01/04/2012"));
    expectQuarters(1, {{"01/04/2012", "0", "2080", "0", "0", "2080", false},
                       {"01/07/2012", "2080", "0", "0", "0", "2080", false},
                       {"01/10/2012", "2080", "0", "0", "0", "2080", false},
                       {"01/01/2013", "2080", "0", "0", "83", "2163", true}});
}

// Paid out in the year: what its months earned since 31 March is credited on
// the closing day under the same rule.
TEST_F(SBInterest, AClosingCreditsThePartYearRoundedOnce)
{
    const dao::ClockScope april2013{dao::Date::fromYmdHms(2013, 4, 15, 10, 0, 0)};
    struct Case {
        const char* what;
        const char* deposit;
        const char* balance;
    };
    // Closed on 20/12/2012: April to November earn, December earns nothing.
    const std::vector<Case> cases{
        {"2,080 for eight months: 55.47 (by quarters 21 + 21 + 14 = 56)", "2080", "2135"},
        {"20 for eight months: 0.53 is under Re 1", "20", "20"},
    };
    std::int32_t id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        addAccount(id, "01/04/2012", "31/03/2012", "0");
        addMove(id, id * 10, SBTranType::Deposit, "05/04/2012", c.deposit);
        CalcSBQtrInt(id, dmy("05/04/2012"));
        EXPECT_EQ(SBClosingBalance(id, dmy("20/12/2012")), rs(c.balance));
    }
}

// An account untouched for years: the next rebuild brings it up to the last
// quarter ended before today.
TEST_F(SBInterest, ARebuildBringsInterestUpToTheLastEndedQuarter)
{
    addAccount(2, "10/01/2011");
    kd::gdbPos.execute("UPDATE SB_Main SET Acnt_Bal = 55 WHERE SB_IdNo = 2");
    addMove(2, 1, SBTranType::Deposit, "10/01/2011", "1200");
    CalcSBQtrInt(2, dmy("10/01/2011"));
    // 2011 Jan-Mar: 1,200 x 3.5% x 3 / 12 = 10.50, a half going up: 11. April
    // 2011 to March 2012 on 1,211: eight months at 3.5% (28.26) and four at
    // 4% (16.15), 44.40 once: 44 (rounded by quarters it came to 45).
    expectQuarters(2, {{"01/01/2011", "0", "1200", "0", "11", "1211", true},
                       {"01/04/2011", "1211", "0", "0", "0", "1211", false},
                       {"01/07/2011", "1211", "0", "0", "0", "1211", false},
                       {"01/10/2011", "1211", "0", "0", "0", "1211", false},
                       {"01/01/2012", "1211", "0", "0", "44", "1255", true}});
    EXPECT_EQ(balanceOf(2), rs("1255"));
}

TEST_F(SBInterest, AnAccountWithoutTransactionsHoldsItsEdit)
{
    // Opened after today: nothing to build, and the balance is the ledger's.
    addAccount(2, "10/07/2012", "30/06/2012", "0");
    kd::gdbPos.execute("UPDATE SB_Main SET Acnt_Bal = 55 WHERE SB_IdNo = 2");
    CalcSBQtrInt(2, dmy("01/12/2011"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
    EXPECT_EQ(balanceOf(2), rs("0"));
}

TEST_F(SBInterest, ABalanceEditStartsItsQuarterTheDayAfter)
{
    struct Case {
        const char* what;
        const char* editDate;
        const char* from;
        std::vector<QuarterRow> quarters;
        const char* balance;
    };
    const std::vector<Case> cases{
        // 16 February on 5,000: March alone earns (16.67 to 17), credited 31 March.
        {"mid-quarter edit", "15/02/2012", "01/01/2012", {{"01/01/2012", "5000", "0", "0", "17", "5017", true}},
         "5017"},
        // Edited on the quarter's last day: the ledger starts with the next
        // quarter, which opens on it; the edit's own quarter is not written.
        {"edit on the quarter's last day", "31/03/2012", "01/04/2012",
         {{"01/04/2012", "5000", "0", "0", "0", "5000", false}}, "5000"},
    };
    std::int32_t id = 20;
    for (const Case& c : cases) {
        ++id;
        addAccount(id, "01/01/2012", c.editDate, "5000");
        CalcSBQtrInt(id, dmy(c.from));
        SCOPED_TRACE(c.what);
        expectQuarters(id, c.quarters);
        EXPECT_EQ(balanceOf(id), rs(c.balance));
    }
}

// The ledger is the edit and the rows after it: the quarters built before
// the edit go with their credits, and a deposit on the edit day is in it.
TEST_F(SBInterest, QuartersBeforeTheEditLeaveTheLedger)
{
    addAccount(1, "01/04/2011", "31/03/2011", "0");
    addMove(1, 1, SBTranType::Deposit, "05/04/2011", "10000");
    CalcSBQtrInt(1, dmy("01/03/2012"));
    ASSERT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 4);
    kd::gdbPos.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = 5000 WHERE SB_IdNo = 1",
                       dao::opt::FailOnError, {dmy("15/02/2012")});
    addMove(1, 2, SBTranType::Deposit, "15/02/2012", "700");
    CalcSBQtrInt(1, dmy("15/02/2012"));
    expectQuarters(1, {{"01/01/2012", "5000", "0", "0", "17", "5017", true}});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 1);
    EXPECT_EQ(balanceOf(1), rs("5017"));
    EXPECT_EQ(SBLedgerBalanceOn(1, dmy("31/03/2012")), rs("5017"));
}

TEST_F(SBInterest, AnUnknownAccountIsAnErrorAndWritesNothing)
{
    try {
        CalcSBQtrInt(99, dmy("01/01/2012"));
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Invalid Account");
    }
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
}

// The credit's number cannot be drawn in the last quarter: the quarters
// already rewritten go back too.
TEST_F(SBInterest, AFailureMidwayLeavesNothingWritten)
{
    addAccount(1, "01/04/2011", "31/03/2011", "0");
    addMove(1, 1, SBTranType::Deposit, "01/04/2011", "10000");
    const auto quartersBefore = rowsOf("SB_Quarter", "SB_IdNo, Start_Date");
    const auto mainBefore = rowsOf("SB_Main", "SB_IdNo");
    addMove(5, 2147483647, SBTranType::Deposit, "01/04/2011", "1");
    const auto tranBefore = rowsOf("SB_Tran", "Tran_IdNo");
    EXPECT_THROW(CalcSBQtrInt(1, dmy("01/03/2012")), dao::Error);
    EXPECT_EQ(rowsOf("SB_Quarter", "SB_IdNo, Start_Date"), quartersBefore);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), mainBefore);
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo"), tranBefore);
}

// The SB form's posting: the transaction and the rebuild in one write
// transaction; deleting it and rebuilding from its date gives the files back.
TEST_F(SBInterest, APostingAndItsRemovalLeaveTheFilesAsBefore)
{
    addAccount(1, "01/04/2011", "31/03/2011", "0");
    SBTran first{.sbIdNo = 1, .tranType = SBTranType::Deposit, .tranDate = dmy("05/04/2011"), .tranAmt = rs("10000")};
    const std::int32_t firstId = SBTranApply(first);
    EXPECT_EQ(firstId, 1);
    SBTran later = first;
    later.tranDate = dmy("20/03/2012");
    later.tranAmt = rs("100");
    const std::int32_t laterId = SBTranApply(later);
    const auto quarters = rowsOf("SB_Quarter", "SB_IdNo, Start_Date");
    const auto trans = rowsOf("SB_Tran", "Tran_IdNo");
    const auto main = rowsOf("SB_Main", "SB_IdNo");
    ASSERT_EQ(quarters.size(), 4u);

    SBTran extra = first;
    extra.tranType = SBTranType::Withdrawal;
    extra.tranDate = dmy("25/07/2011");
    extra.tranAmt = rs("4000");
    const std::int32_t extraId = SBTranApply(extra);
    EXPECT_NE(extraId, laterId);
    EXPECT_NE(rowsOf("SB_Quarter", "SB_IdNo, Start_Date"), quarters);
    // 6,100 and the year's interest: 87.50 (3.5% on 10,000 to June), 87.50
    // (on 6,000 July to November), 80 (4% from December): 255.
    EXPECT_EQ(balanceOf(1), rs("6355"));

    // Moving it changes the figures; removing it restores them.
    extra.tranIdNo = extraId;
    extra.tranDate = dmy("25/01/2012");
    EXPECT_EQ(SBTranApply(extra), extraId);
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        kd::gdbPos.execute("DELETE FROM SB_Tran WHERE Tran_IdNo = ?", dao::opt::FailOnError, {extraId});
        CalcSBQtrInt(1, dmy("25/01/2012"));
    });
    EXPECT_EQ(rowsOf("SB_Quarter", "SB_IdNo, Start_Date"), quarters);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), main);
    // The credit may carry a new number; its row is the same otherwise.
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo").size(), trans.size());
}

TEST_F(SBInterest, APostingOnAMissingAccountIsAnErrorAndWritesNothing)
{
    addAccount(1, "01/04/2011");
    const SBTran t{.sbIdNo = 9, .tranType = SBTranType::Deposit, .tranDate = dmy("01/06/2011"), .tranAmt = rs("10")};
    EXPECT_THROW(SBTranApply(t), dao::Error);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran"), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
}

// A deposit moved a year later: the quarters it leaves are rebuilt from its
// old date, so the year it left earns nothing and credits nothing.
TEST_F(SBInterest, ARewrittenPostingRebuildsFromTheEarlierOfItsOldAndNewDates)
{
    addAccount(1, "01/04/2011");
    SBTran moved{.sbIdNo = 1, .tranType = SBTranType::Deposit, .tranDate = dmy("05/04/2011"), .tranAmt = rs("10000")};
    moved.tranIdNo = SBTranApply(moved);
    SBTran later = moved;
    later.tranIdNo = 0;
    later.tranDate = dmy("20/06/2012");
    later.tranAmt = rs("100");
    SBTranApply(later);
    // 233.33 at 3.5% to November and 133.33 at 4% from December: 367
    // credited on 31/03/2012.
    EXPECT_EQ(balanceOf(1), rs("10467"));

    moved.tranDate = dmy("10/05/2012");
    EXPECT_EQ(SBTranApply(moved), 1);
    expectQuarters(1, {{"01/04/2011", "0", "0", "0", "0", "0", false},
                       {"01/07/2011", "0", "0", "0", "0", "0", false},
                       {"01/10/2011", "0", "0", "0", "0", "0", false},
                       {"01/01/2012", "0", "0", "0", "0", "0", false},
                       {"01/04/2012", "0", "10100", "0", "0", "10100", false}});
    EXPECT_EQ(balanceOf(1), rs("10100"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 0);
}

// The rewrite is saved, then the year's credit cannot draw its number: the
// rewrite goes back with the quarters.
TEST_F(SBInterest, APostingWhoseRebuildFailsLeavesNothingWritten)
{
    addAccount(1, "01/04/2011");
    CalcSBQtrInt(1, dmy("01/03/2012"));
    addMove(1, 2147483647, SBTranType::Deposit, "05/04/2011", "10000");
    const auto tranBefore = rowsOf("SB_Tran", "Tran_IdNo");
    const auto mainBefore = rowsOf("SB_Main", "SB_IdNo");
    const auto quartersBefore = rowsOf("SB_Quarter", "SB_IdNo, Start_Date");
    ASSERT_EQ(quartersBefore.size(), 4u);
    const SBTran t{.sbIdNo = 1,
                   .tranIdNo = 2147483647,
                   .tranType = SBTranType::Deposit,
                   .tranDate = dmy("05/04/2011"),
                   .tranAmt = rs("20000")};
    EXPECT_THROW(SBTranApply(t), dao::Error);
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo"), tranBefore);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), mainBefore);
    EXPECT_EQ(rowsOf("SB_Quarter", "SB_IdNo, Start_Date"), quartersBefore);
}

// A year-end run over many accounts in the caller's transaction: each
// account gets what its own rebuild gives, the quarters before an edit
// leave as they would.
TEST_F(SBInterest, ARunCreditsEachAccountAsItsOwnRebuildWould)
{
    addAccount(1, "15/05/2011", "", "0");
    addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
    addAccount(2, "15/05/2011", "", "0");
    addMove(2, 2, SBTranType::Deposit, "15/05/2011", "20000");
    addAccount(3, "01/04/2011", "31/03/2011", "0");
    addMove(3, 3, SBTranType::Deposit, "05/04/2011", "10000");
    CalcSBQtrInt(3, dmy("01/03/2012"));
    ASSERT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 3"), 4);
    kd::gdbPos.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = 5000 WHERE SB_IdNo = 3",
                       dao::opt::FailOnError, {dmy("15/02/2012")});

    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        SBInterestRun run;
        run.rebuild(1, dmy("15/04/2012"));
        run.rebuild(2, dmy("15/04/2012"));
        run.rebuild(3, dmy("15/02/2012"));
    });
    // June to November at 3.5% and December to March at 4%: 308.33 and 616.67.
    expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                       {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/10/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/01/2012", "10000", "0", "0", "308", "10308", true},
                       {"01/04/2012", "10308", "0", "0", "0", "10308", false}});
    expectQuarters(2, {{"01/04/2011", "0", "20000", "0", "0", "20000", false},
                       {"01/07/2011", "20000", "0", "0", "0", "20000", false},
                       {"01/10/2011", "20000", "0", "0", "0", "20000", false},
                       {"01/01/2012", "20000", "0", "0", "617", "20617", true},
                       {"01/04/2012", "20617", "0", "0", "0", "20617", false}});
    expectQuarters(3, {{"01/01/2012", "5000", "0", "0", "17", "5017", true}});
    EXPECT_EQ(balanceOf(1), rs("10308"));
    EXPECT_EQ(balanceOf(2), rs("20617"));
    EXPECT_EQ(balanceOf(3), rs("5017"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 3);
}

// A rebuild from a later year than the stored quarters reach goes back to
// the start of the last stored one's year and opens on that quarter's
// stored balance.
TEST_F(SBInterest, ARebuildPastTheStoredYearsOpensOnTheLastStoredYear)
{
    addAccount(1, "15/05/2010", "", "0");
    addMove(1, 1, SBTranType::Deposit, "15/05/2010", "10000");
    CalcSBQtrInt(1, dmy("15/05/2010"));
    ASSERT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1"), 8);
    // The opening of April 2011 as stored is what the rebuild starts from.
    kd::gdbPos.execute("UPDATE SB_Quarter SET Open_Bal = 10300 WHERE SB_IdNo = 1 AND Start_Date = ?",
                       dao::opt::FailOnError, {dmy("01/04/2011")});
    CalcSBQtrInt(1, dmy("15/05/2013"));
    // 10300 through the year: April to November at 3.5% (240.33), December
    // to March at 4% (137.33), 377.67 credited as 378; the year after is
    // not yet credited.
    expectQuarters(1, {{"01/04/2010", "0", "10000", "0", "0", "10000", false},
                       {"01/07/2010", "10000", "0", "0", "0", "10000", false},
                       {"01/10/2010", "10000", "0", "0", "0", "10000", false},
                       {"01/01/2011", "10000", "0", "0", "292", "10292", true},
                       {"01/04/2011", "10300", "0", "0", "0", "10300", false},
                       {"01/07/2011", "10300", "0", "0", "0", "10300", false},
                       {"01/10/2011", "10300", "0", "0", "0", "10300", false},
                       {"01/01/2012", "10300", "0", "0", "378", "10678", true},
                       {"01/04/2012", "10678", "0", "0", "0", "10678", false},
                       {"01/07/2012", "10678", "0", "0", "0", "10678", false},
                       {"01/10/2012", "10678", "0", "0", "0", "10678", false},
                       {"01/01/2013", "10678", "0", "0", "0", "10678", false},
                       {"01/04/2013", "10678", "0", "0", "0", "10678", false}});
    EXPECT_EQ(balanceOf(1), rs("10678"));
}

// On its own a run's rebuild is its own transaction: an unknown account
// writes nothing and the run goes on.
TEST_F(SBInterest, ARunOutsideATransactionGoesOnPastAnUnknownAccount)
{
    addAccount(1, "15/05/2011", "", "0");
    addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
    SBInterestRun run;
    try {
        run.rebuild(99, dmy("15/04/2012"));
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Invalid Account");
    }
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
    run.rebuild(1, dmy("15/04/2012"));
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
    EXPECT_EQ(balanceOf(1), rs("10308"));
    EXPECT_EQ(creditsOf(1), (std::vector<std::string>{"31/03/2012 308"}));
}

// A rebuild on its own writes the scheme file alone: another workstation
// writing the rates file at that moment does not hold it up.
TEST_F(SBInterest, ARebuildOnItsOwnIsNotHeldUpByAWriterOfTheRatesFile)
{
    const struct {
        const char* way;
        std::function<void()> rebuild;
    } ways[] = {
        {"CalcSBQtrInt", [] { CalcSBQtrInt(2, dmy("10/01/2011")); }},
        {"a run's rebuild", [] { SBInterestRun().rebuild(2, dmy("10/01/2011")); }},
        {"the marked accounts' rebuild", [] {
             kd::gdbPos.execute(std::string("UPDATE SB_Main SET ") + kSBRebuildColumn + " = ? WHERE SB_IdNo = 2",
                                dao::opt::FailOnError, {dmy("10/01/2011")});
             RebuildMarkedSBAccounts();
         }},
    };
    addAccount(2, "10/01/2011");
    addMove(2, 1, SBTranType::Deposit, "10/01/2011", "1200");
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        kd::gdbPos.execute("DELETE FROM SB_Quarter");
        kd::gdbPos.execute("DELETE FROM SB_Tran WHERE Tran_Type = 11");
        kd::gdbPos.execute("UPDATE SB_Main SET Acnt_Bal = 0");
        try {
            const kd::test::OtherDesk other(kd::gdbRates.name(), kd::test::OtherDesk::Writing);
            w.rebuild();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(creditsOf(2), (std::vector<std::string>{"31/03/2011 11", "31/03/2012 44"}));
        EXPECT_EQ(balanceOf(2), rs("1255"));
    }
}

// Inside the caller's transaction a failing account takes the whole run
// back with it: the accounts rebuilt before it too.
TEST_F(SBInterest, AFailureInARunLeavesNothingOfTheRunWritten)
{
    addAccount(1, "01/04/2011", "31/03/2011", "0");
    addMove(1, 1, SBTranType::Deposit, "01/04/2011", "10000");
    addAccount(2, "01/04/2011", "31/03/2011", "0");
    addMove(2, 2, SBTranType::Deposit, "01/04/2011", "10000");
    addMove(5, 2147483647, SBTranType::Deposit, "01/04/2011", "1");
    const auto quartersBefore = rowsOf("SB_Quarter", "SB_IdNo, Start_Date");
    const auto mainBefore = rowsOf("SB_Main", "SB_IdNo");
    const auto tranBefore = rowsOf("SB_Tran", "Tran_IdNo");
    EXPECT_THROW(dao::inTransaction(kd::gdbPos.workspace(),
                                    [&] {
                                        SBInterestRun run;
                                        run.rebuild(1, dmy("01/01/2012"));
                                        run.rebuild(2, dmy("01/03/2012"));
                                    }),
                 dao::Error);
    EXPECT_EQ(rowsOf("SB_Quarter", "SB_IdNo, Start_Date"), quartersBefore);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), mainBefore);
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo"), tranBefore);
}

// Credits take the numbers after the file's largest, one after another;
// a rebuild that takes back the year's credit gives its number again.
TEST_F(SBInterest, CreditsAreNumberedAfterTheLargestAsTheyAreWritten)
{
    addAccount(1, "15/05/2010", "", "0");
    addMove(1, 7, SBTranType::Deposit, "15/05/2010", "10000");
    auto creditNumbered = [](std::int32_t tranId, const char* day) {
        return countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11 AND Tran_IdNo = ? AND Tran_Date = ?",
                       {tranId, dmy(day)});
    };
    CalcSBQtrInt(1, dmy("15/05/2010"));
    EXPECT_EQ(creditNumbered(8, "31/03/2011"), 1);
    EXPECT_EQ(creditNumbered(9, "31/03/2012"), 1);
    EXPECT_EQ(creditsOf(1), (std::vector<std::string>{"31/03/2011 292", "31/03/2012 377"}));

    CalcSBQtrInt(1, dmy("15/05/2011"));
    EXPECT_EQ(creditNumbered(8, "31/03/2011"), 1);
    EXPECT_EQ(creditNumbered(9, "31/03/2012"), 1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 2);
    EXPECT_EQ(balanceOf(1), rs("10669"));
}

// A withdrawal posted in a run is the same row and the same quarters as
// one posted on its own: the quarter's withdrawals, closing and balance.
TEST_F(SBInterest, AWithdrawalPostedInARunRebuildsAsOnItsOwn)
{
    // The year's credit behind it (31/03/2012), a deposit in today's quarter.
    addAccount(1, "15/05/2011", "", "0");
    addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
    CalcSBQtrInt(1, dmy("15/05/2011"));
    addMove(1, 3, SBTranType::Deposit, "12/04/2012", "500");
    CalcSBQtrInt(1, dmy("12/04/2012"));
    std::int32_t id = 0;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        SBInterestRun run;
        SBTran t;
        t.sbIdNo = 1;
        t.tranType = SBTranType::Withdrawal;
        t.tranDate = dmy("14/06/2012");
        t.tranAmt = rs("1000");
        t.chkNo = "123";  // cash keeps no instrument
        id = SBTranApply(t, run);
    });
    EXPECT_EQ(id, 5);  // the year's credit, written again after the deposit 3, took 4
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_IdNo = 5 AND SB_IdNo = 1 AND Tran_Type = 5"
                      " AND Tran_Date = ? AND Tran_Amt = 1000 AND Depo_By = 2 AND Chk_No = '' AND Chk_Bank = ''"
                      " AND Chk_Date IS NULL AND Bank_Sno = 0",
                      {dmy("14/06/2012")}),
              1);
    expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                       {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/10/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/01/2012", "10000", "0", "0", "308", "10308", true},
                       {"01/04/2012", "10308", "500", "1000", "0", "9808", false}});
    EXPECT_EQ(balanceOf(1), rs("9808"));
}

// The account's quarter rows and balance as stored, each value quoted with its type.
std::vector<std::string> storedFigures(std::int32_t id)
{
    std::vector<std::string> out;
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT quote(Start_Date) || ' ' || quote(Open_Bal) || ' ' || quote(Depo_Amt) || ' ' || quote(Wdrl_Amt) || ' ' ||"
        " quote(IntCr_Amt) || ' ' || quote(End_Date) || ' ' || quote(Clos_Bal) || ' ' || quote(IntCr_TranId) AS L"
        " FROM SB_Quarter WHERE SB_IdNo = ? UNION ALL SELECT 'balance ' || quote(Acnt_Bal) || ' ' ||"
        " quote(Rebuild_From) FROM SB_Main WHERE SB_IdNo = ? ORDER BY 1",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, id});
    for (; !r.eof(); r.moveNext()) out.push_back(r.value("L").toString());
    r.close();
    return out;
}

// A new row posted in a run moves its quarter on by the amount when it is
// the account's latest; the figures are those a rebuild of the account
// stores, to the byte, whichever way the run took.
TEST_F(SBInterest, ANewRowInARunStoresWhatTheRebuildWould)
{
    using Q = QuarterRow;
    struct Move {
        std::uint8_t type;
        const char* date;
        const char* amount;
    };
    struct Case {
        const char* what;
        const char* today;
        std::vector<Move> before;  // each rebuilt as posted
        Move posted;
        Q last;  // the posted row's quarter
        std::size_t quarters;
        Move unrebuilt{};  // written after those, its quarter not yet rebuilt
    };
    const std::uint8_t dep = SBTranType::Deposit, wdl = SBTranType::Withdrawal;
    const std::vector<Case> cases{
        {"a withdrawal in a quarter already stored", "15/06/2012", {{dep, "12/04/2012", "500"}},
         {wdl, "14/06/2012", "1000"}, {"01/04/2012", "10308", "500", "1000", "0", "9808", false}, 5},
        {"a deposit in a quarter already stored", "15/06/2012", {{wdl, "12/04/2012", "500"}},
         {dep, "14/06/2012", "250.50"}, {"01/04/2012", "10308", "250.50", "500", "0", "10058.50", false}, 5},
        {"the quarter's first row opens on the last quarter's close", "15/08/2012", {},
         {wdl, "10/08/2012", "1000"}, {"01/07/2012", "10308", "0", "1000", "0", "9308", false}, 6},
        {"a row on the day of the quarter's latest", "15/08/2012", {{dep, "10/08/2012", "500"}},
         {wdl, "10/08/2012", "1000"}, {"01/07/2012", "10308", "500", "1000", "0", "9808", false}, 6},
        {"a row before a later one: rebuilt", "15/08/2012", {{dep, "12/08/2012", "500"}},
         {wdl, "10/08/2012", "1000"}, {"01/07/2012", "10308", "500", "1000", "0", "9808", false}, 6},
        {"the first row after the year's credit: rebuilt", "15/06/2012", {}, {wdl, "14/06/2012", "1000"},
         {"01/04/2012", "10308", "0", "1000", "0", "9308", false}, 5},
        {"a later row not in its quarter yet: rebuilt", "25/06/2012", {{dep, "12/04/2012", "500"}},
         {wdl, "14/06/2012", "1000"}, {"01/04/2012", "10308", "700", "1000", "0", "10008", false}, 5,
         {dep, "16/06/2012", "200"}},
    };
    // The rows around the new one read by the run itself, counted by the
    // balance check and handed on, or counted for another day (which the run
    // must not take: five days on, every case's later row lies behind it).
    enum class Counts { ReadByRun, Handed, OtherDay };
    std::int32_t id = 0, tranId = 100;
    for (const Counts counts : {Counts::ReadByRun, Counts::Handed, Counts::OtherDay})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(counts == Counts::ReadByRun ? "read by the run"
                     : counts == Counts::Handed  ? "handed on"
                                                 : "counted for another day");
        const dao::ClockScope day{dmy(c.today)};
        ++id;
        addAccount(id, "15/05/2011", "", "0");
        addMove(id, ++tranId, SBTranType::Deposit, "15/05/2011", "10000");
        CalcSBQtrInt(id, dmy("15/05/2011"));
        for (const Move& m : c.before) {
            addMove(id, ++tranId, m.type, m.date, m.amount);
            CalcSBQtrInt(id, dmy(m.date));
        }
        if (c.unrebuilt.date) addMove(id, ++tranId, c.unrebuilt.type, c.unrebuilt.date, c.unrebuilt.amount);
        tranId += 10;  // room for the credits the rebuilds write
        dao::inTransaction(kd::gdbPos.workspace(), [&] {
            SBInterestRun run;
            SBTran t;
            t.sbIdNo = id;
            t.tranType = c.posted.type;
            t.tranDate = dmy(c.posted.date);
            t.tranAmt = rs(c.posted.amount);
            SBRowsAround around;
            if (counts != Counts::ReadByRun) {
                SBAccount acct;
                ASSERT_TRUE(SBAccount::find(kd::gdbPos, id, acct));
                SBTran asked = t;
                if (counts == Counts::OtherDay) asked.tranDate = t.tranDate.addDays(5);
                EXPECT_EQ(SBTranBalanceRefusal(asked, acct, kd::gdbPos, &around), "");
                EXPECT_EQ(around.sbId, id);
            }
            SBTranApply(t, run, counts == Counts::ReadByRun ? nullptr : &around);
        });
        const std::vector<std::string> posted = storedFigures(id);
        ASSERT_EQ(posted.size(), c.quarters + 1);
        // The year's credit of 31/03/2012 stands before every posted quarter.
        EXPECT_EQ(posted[3].substr(0, 12), "'2012-01-01'") << posted[3];
        EXPECT_NE(posted[3].find(" 308.0 "), std::string::npos) << posted[3];
        EXPECT_EQ(balanceOf(id), rs(c.last.close));
        CalcSBQtrInt(id, dmy(c.posted.date));
        EXPECT_EQ(storedFigures(id), posted);
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, Clos_Bal, IntCr_TranId FROM SB_Quarter WHERE SB_IdNo = ?"
            " AND Start_Date = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, dmy(c.last.start)});
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value("Open_Bal").toCurrency(), rs(c.last.open));
        EXPECT_EQ(r.value("Depo_Amt").toCurrency(), rs(c.last.depo));
        EXPECT_EQ(r.value("Wdrl_Amt").toCurrency(), rs(c.last.wdrl));
        EXPECT_EQ(r.value("IntCr_Amt").toCurrency(), rs(c.last.credit));
        EXPECT_EQ(r.value("Clos_Bal").toCurrency(), rs(c.last.close));
        EXPECT_EQ(r.value("IntCr_TranId").toLong(), 0);
        r.close();
    }
}

// Withdrawals posted as a standing-instruction run posts them: the account
// found and checked by the run, what the check counted handed on. The
// quarter's row is moved as it stands: the first of its start onto every
// row of that start, an empty credit written as none, a second withdrawal
// of the day on the row the first opened.
TEST_F(SBInterest, ARunsWithdrawalsMoveTheQuarterRowsAsTheyStand)
{
    struct Case {
        const char* what;
        const char* today;
        const char* before;  // a deposit rebuilt before the run ("" for none)
        const char* stored;  // SQL run on account 1's rows before the run ("" for none)
        std::vector<std::pair<const char*, const char*>> withdrawals;  // date, amount
        std::vector<std::string> quarters;  // from 01/04/2012 on, as stored
        const char* balance;
        bool asRebuilt;  // a rebuild afterwards stores the same
        const char* lastClosingExact = "";  // the last quarter's closing, stored as the double of its paise
    };
    const std::vector<Case> cases{
        {"two on one day, the first opening the quarter", "15/08/2012", "", "",
         {{"10/08/2012", "1000"}, {"10/08/2012", "500"}},
         {"'2012-04-01' 10308.0 0.0 0.0 0.0 '2012-06-30' 10308.0 0",
          "'2012-07-01' 10308.0 0.0 1500.0 0.0 '2012-09-30' 8808.0 0"},
         "8808", true},
        {"two days apart in a stored quarter", "25/06/2012", "12/04/2012", "",
         {{"14/06/2012", "1000"}, {"20/06/2012", "2000.50"}},
         {"'2012-04-01' 10308.0 500.0 3000.5 0.0 '2012-06-30' 7807.5 0"}, "7807.50", true},
        // 10308 - 10307.70 and then 0.10 less, in doubles, miss 0.30 and 0.20.
        {"down to paise, the quarter's first row", "15/08/2012", "", "", {{"10/08/2012", "10307.70"}},
         {"'2012-04-01' 10308.0 0.0 0.0 0.0 '2012-06-30' 10308.0 0",
          "'2012-07-01' 10308.0 0.0 10307.7 0.0 '2012-09-30' 0.3 0"},
         "0.30", true, "0.30"},
        {"down to paise, the quarter's first row and then its second", "15/08/2012", "", "",
         {{"10/08/2012", "10307.70"}, {"10/08/2012", "0.10"}},
         {"'2012-04-01' 10308.0 0.0 0.0 0.0 '2012-06-30' 10308.0 0",
          "'2012-07-01' 10308.0 0.0 10307.8 0.0 '2012-09-30' 0.2 0"},
         "0.20", true, "0.20"},
        {"the quarter stored twice", "15/06/2012", "12/04/2012",
         "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, End_Date, Clos_Bal,"
         " IntCr_TranId) VALUES (1, '2012-04-01', 1, 2, 3, 0, '2012-06-30', 0, 0)",
         {{"14/06/2012", "1000"}},
         {"'2012-04-01' 10308.0 500.0 1000.0 0.0 '2012-06-30' 9808.0 0",
          "'2012-04-01' 10308.0 500.0 1000.0 0.0 '2012-06-30' 9808.0 0"},
         "9808", false},
        // Rows the quarter's move can't account for: the account is rebuilt instead.
        {"a quarter stored after it", "15/06/2012", "12/04/2012",
         "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, End_Date, Clos_Bal,"
         " IntCr_TranId) VALUES (1, '2012-07-01', 10808, 0, 0, 0, '2012-09-30', 10808, 0)",
         {{"14/06/2012", "1000"}},
         {"'2012-04-01' 10308.0 500.0 1000.0 0.0 '2012-06-30' 9808.0 0",
          "'2012-07-01' 9808.0 0.0 0.0 0.0 '2012-09-30' 9808.0 0"},
         "9808", true},
        {"its credit columns empty", "15/06/2012", "12/04/2012",
         "UPDATE SB_Quarter SET IntCr_Amt = NULL, IntCr_TranId = NULL WHERE SB_IdNo = 1 AND Start_Date = '2012-04-01'",
         {{"14/06/2012", "1000"}},
         {"'2012-04-01' 10308.0 500.0 1000.0 0.0 '2012-06-30' 9808.0 0"}, "9808", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kd::gdbPos.execute("DELETE FROM SB_Quarter", dao::opt::FailOnError);
        kd::gdbPos.execute("DELETE FROM SB_Tran", dao::opt::FailOnError);
        kd::gdbPos.execute("DELETE FROM SB_Main", dao::opt::FailOnError);
        const dao::ClockScope day{dmy(c.today)};
        addAccount(1, "15/05/2011", "", "0");
        addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
        CalcSBQtrInt(1, dmy("15/05/2011"));
        if (*c.before) {
            addMove(1, 2, SBTranType::Deposit, c.before, "500");
            CalcSBQtrInt(1, dmy(c.before));
        }
        if (*c.stored) kd::gdbPos.execute(c.stored, dao::opt::FailOnError);
        dao::inTransaction(kd::gdbPos.workspace(), [&] {
            SBInterestRun run;
            for (const auto& [date, amount] : c.withdrawals) {
                SBAccount acct;
                ASSERT_TRUE(SBAccountFind(run, 1, acct));
                const SBTran t{.sbIdNo = 1, .tranType = SBTranType::Withdrawal, .tranDate = dmy(date),
                               .tranAmt = rs(amount)};
                SBRowsAround around;
                ASSERT_EQ(SBTranBalanceRefusal(t, acct, run, &around), "");
                SBTranApply(t, run, &around);
            }
        });
        std::vector<std::string> posted = storedFigures(1);
        std::vector<std::string> fromApril;
        for (const std::string& line : posted)
            if (line >= "'2012-04-01'" && line.front() == '\'') fromApril.push_back(line);
        EXPECT_EQ(fromApril, c.quarters);
        EXPECT_EQ(balanceOf(1), rs(c.balance));
        // Compared as stored: a sum drifted in doubles is no longer equal to the amount's own double.
        if (*c.lastClosingExact) {
            EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1 AND Clos_Bal = ? AND Start_Date ="
                              " (SELECT Max(Start_Date) FROM SB_Quarter WHERE SB_IdNo = 1)",
                              {rs(c.lastClosingExact)}),
                      1);
        }
        if (c.asRebuilt) {
            CalcSBQtrInt(1, dmy(c.withdrawals.front().first));
            EXPECT_EQ(storedFigures(1), posted);
        }
    }
}

// With the year's credit still to come a rebuild starts at its own quarter,
// on that quarter's stored opening; once 31 March has come, it goes back to
// the year's start and every quarter's opening is worked again.
TEST_F(SBInterest, ARebuildBeforeTheYearsCreditStartsAtItsOwnQuarter)
{
    {
        const dao::ClockScope february{dao::Date::fromYmdHms(2012, 2, 15, 10, 0, 0)};
        addAccount(1, "15/05/2011", "", "0");
        addMove(1, 1, SBTranType::Deposit, "15/05/2011", "10000");
        CalcSBQtrInt(1, dmy("15/05/2011"));
        kd::gdbPos.execute("UPDATE SB_Quarter SET Open_Bal = 10100, Clos_Bal = 10100 WHERE SB_IdNo = 1 AND Start_Date = ?",
                           dao::opt::FailOnError, {dmy("01/10/2011")});
        addMove(1, 2, SBTranType::Deposit, "05/01/2012", "500");
        CalcSBQtrInt(1, dmy("05/01/2012"));
        expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                           {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                           {"01/10/2011", "10100", "0", "0", "0", "10100", false},
                           {"01/01/2012", "10100", "500", "0", "0", "10600", false}});
        EXPECT_EQ(balanceOf(1), rs("10600"));
    }
    // June to November at 3.5% (175.00), December at 4% (33.33), January
    // to March on 10500 at 4% (105.00): 313.33, credited as 313.
    const dao::ClockScope april{dao::Date::fromYmdHms(2012, 4, 15, 10, 0, 0)};
    CalcSBQtrInt(1, dmy("05/01/2012"));
    expectQuarters(1, {{"01/04/2011", "0", "10000", "0", "0", "10000", false},
                       {"01/07/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/10/2011", "10000", "0", "0", "0", "10000", false},
                       {"01/01/2012", "10000", "500", "0", "313", "10813", true}});
    EXPECT_EQ(balanceOf(1), rs("10813"));
}

}  // namespace
}  // namespace kd::schemes::sb
