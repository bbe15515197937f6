// The RD commission bill's arithmetic: a line's commission to the rupee with
// halves to even, the bill's commission once on the deposits of each rate,
// TDS and grand total with halves up, and the quarter a bill starts on.
#include <rd/comm_bill.h>

#include <gtest/gtest.h>

#include <vector>

namespace kd::schemes::rd {
namespace {

// The result of parsing is used unchecked here and in dmy, so the texts must be well formed.
dao::Currency money(const char* text) { return *dao::Currency::parse(text); }
dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }

// The line's commission comes from the function under test, already rounded to the rupee. That
// lets the totals tests show where the bill differs from the sum of its lines.
CommBillLine line(const char* deposit, const char* rate, int count = 1, const char* penalty = "0",
                  const char* rebate = "0")
{
    CommBillLine l;
    l.acCnt = count;
    l.depoAmt = money(deposit);
    l.commRate = money(rate);
    l.commission = commBillCommission(l.depoAmt, l.commRate);
    l.pnltAmt = money(penalty);
    l.rebateAmt = money(rebate);
    return l;
}

TEST(CommBill, LineCommissionIsWholeRupeesHalvesToEven)
{
    // 4.50 goes down to 4 and 5.50 up to 6, which plain halves-up would not give. A lot is rounded
    // once: two deposits of 500 at 0.5 % together make 5, while rounded singly they would make 2 +
    // 2 = 4.
    const struct {
        const char* deposit;
        const char* rate;
        const char* commission;
    } cases[] = {
        {"112.50", "4", "4"},    // 4.50
        {"137.50", "4", "6"},    // 5.50
        {"162.50", "4", "6"},    // 6.50
        {"112.75", "4", "5"},    // 4.51
        {"112.25", "4", "4"},    // 4.49
        {"1000", "0.5", "5"},    // one lot of two deposits of 500.00
        {"500", "0.5", "2"},     // 2.50: what each deposit alone would give
        {"0", "4", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commBillCommission(money(c.deposit), money(c.rate)), money(c.commission))
            << c.deposit << " at " << c.rate;
}

TEST(CommBill, TotalsRoundOnTheDepositsOfEachRate)
{
    // 4 %: 112.50 + 137.50 + 1010.00 + 260.00 = 1520.00 -> 60.80 -> 61 (the lines: 4 + 6 + 40 + 10 = 60).
    // 0.5 %: 1000.00 + 250.00 = 1250.00 -> 6.25 -> 6 (the lines: 5 + 1).
    const std::vector<CommBillLine> lines{line("112.50", "4"), line("137.50", "4", 1, "5"), line("1010", "4", 2),
                                          line("260", "4"), line("1000", "0.5", 2), line("250", "0.5", 1, "0", "2.50")};
    const CommBillTotals t = commBillTotals(lines, money("10"));
    // Adds the lines' counts, not the lines: 1 + 1 + 2 + 1 + 2 + 1.
    EXPECT_EQ(t.passBooks, 8);
    EXPECT_EQ(t.deposit, money("2770"));
    // 61 + 6, where adding the rounded lines would give 66.
    EXPECT_EQ(t.commission, money("67"));
    // The deposit less the commission, 2770 - 67. Penalty, rebate and TDS come in only at the
    // grand total.
    EXPECT_EQ(t.netDeposit, money("2703"));
    EXPECT_EQ(t.penalty, money("5"));
    EXPECT_EQ(t.rebate, money("2.50"));
    EXPECT_EQ(t.tds, money("7"));  // 6.70
    // 2703 + 7 + 5 - 2.50 = 2712.50, halves up.
    EXPECT_EQ(t.grandTotal, money("2713"));
}

TEST(CommBill, TdsAndGrandTotalRoundHalvesUp)
{
    // The commission stays at 45 and the net deposit at 1080, so the grand total is 1080 plus the
    // TDS. The first case tells the two roundings apart: 4.50 becomes 5 here, where halves to even
    // would give 4.
    const struct {
        const char* deposit;
        const char* tdsRate;
        const char* tds;
        const char* grand;
    } cases[] = {
        {"1125", "10", "5", "1085"},      // commission 45, TDS 4.50
        {"1125", "10.30", "5", "1085"},   // 4.635
        {"1125", "5.15", "2", "1082"},    // 2.3175
        {"1125", "0", "0", "1080"},
    };
    for (const auto& c : cases) {
        const CommBillTotals t = commBillTotals({line(c.deposit, "4")}, money(c.tdsRate));
        EXPECT_EQ(t.tds, money(c.tds)) << c.tdsRate;
        EXPECT_EQ(t.grandTotal, money(c.grand)) << c.tdsRate;
    }
    // Another rate changes the TDS and the grand total alone.
    CommBillTotals t = commBillTotals({line("1125", "4")}, money("10"));
    // Changes the totals in place. The new TDS is worked from the commission already held, 45 at 2
    // %, and replaces the old 5 in the grand total, which goes from 1085 to 1081.
    commBillRetax(t, money("2"));
    EXPECT_EQ(t.commission, money("45"));
    EXPECT_EQ(t.netDeposit, money("1080"));
    EXPECT_EQ(t.tds, money("1"));  // 0.90
    EXPECT_EQ(t.grandTotal, money("1081"));
}

TEST(CommBill, QuarterOfTheOpeningDay)
{
    // Besides a day in mid-quarter, the cases take the first and last days of quarters, 01/04,
    // 31/03 and 30/09, which must stay in their own quarter.
    const struct {
        const char* day;
        const char* from;
        const char* upto;
    } cases[] = {{"15/11/2026", "01/10/2026", "31/12/2026"}, {"31/03/2026", "01/01/2026", "31/03/2026"},
                 {"01/04/2026", "01/04/2026", "30/06/2026"}, {"30/09/2024", "01/07/2024", "30/09/2024"}};
    for (const auto& c : cases) {
        // The pair holds the quarter's first and last day, both part of it.
        const auto q = commBillQuarter(dmy(c.day));
        EXPECT_EQ(q.first.toDmy(), c.from) << c.day;
        EXPECT_EQ(q.second.toDmy(), c.upto) << c.day;
    }
}

}  // namespace
}  // namespace kd::schemes::rd
