// The ASLAAS-6 schedule's figures: the cut of cash deposits above the
// agency's limit and the commission and TDS of a schedule at the shipped
// rates of the lot's date.

#include "rd_fixture.h"

#include <rd/aslaas_schedule.h>

#include <kd/data/rates_source.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

dao::Currency asCur(const char* s) { return *dao::Currency::parse(s); }

struct SplitCase {
    const char* name;
    std::int64_t limit;
    std::int64_t deno;
    std::int64_t amount;
    std::uint8_t depoBy;
    // Expected parts: amount, narration, sub-schedule
    std::vector<std::tuple<std::int64_t, std::string, int>> parts;
};

// gtest prints a case by this, not as a dump of its bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name << " (limit " << c.limit << ", instalment " << c.deno << ", amount " << c.amount << ", by "
        << int(c.depoBy) << ")";
}

class AslaasSplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(AslaasSplitTable, OneLineCutIntoParts)
{
    const SplitCase& c = GetParam();
    const AslaasLine line{.formGrp = 7, .tranId = 70, .acntKey = "200", .deno = rs(c.deno), .amount = rs(c.amount),
                          .penalty = rs(15), .rebate = rs(4), .depoBy = c.depoBy};
    const AslaasSplit s = splitAslaasLots({line}, rs(c.limit));
    ASSERT_TRUE(s.refusal.empty());
    ASSERT_EQ(s.parts.size(), c.parts.size());
    dao::Currency sum;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const AslaasPart& p = s.parts[i];
        SCOPED_TRACE("part " + std::to_string(i + 1));
        EXPECT_EQ(p.amount, rs(std::get<0>(c.parts[i])));
        EXPECT_EQ(p.narr, std::get<1>(c.parts[i]));
        EXPECT_EQ(p.currSub, std::get<2>(c.parts[i]));
        EXPECT_EQ(p.subCount, static_cast<int>(c.parts.size()));
        const bool last = i + 1 == c.parts.size();
        // The fee and the rebate go with the last part only.
        EXPECT_EQ(p.penalty, last ? rs(15) : rs(0));
        EXPECT_EQ(p.rebate, last ? rs(4) : rs(0));
        sum += p.amount;
    }
    EXPECT_EQ(sum, rs(c.amount));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AslaasSplitTable,
    ::testing::Values(
        SplitCase{"above_limit_5000", 10000, 5000, 25000, 2,
                  {{10000, "1/3 Conti.", 1}, {10000, "2/3 Conti.", 2}, {5000, "3/3", 3}}},
        SplitCase{"three_thousand_a_month", 10000, 3000, 21000, 2,
                  {{9000, "1/3 Conti.", 1}, {9000, "2/3 Conti.", 2}, {3000, "3/3", 3}}},
        SplitCase{"four_thousand_a_month", 10000, 4000, 20000, 2,
                  {{8000, "1/3 Conti.", 1}, {8000, "2/3 Conti.", 2}, {4000, "3/3", 3}}},
        SplitCase{"at_limit_stays_whole", 10000, 5000, 10000, 2, {{10000, "", 1}}},
        SplitCase{"below_limit_stays_whole", 10000, 1000, 6000, 2, {{6000, "", 1}}},
        SplitCase{"cheque_never_split", 10000, 5000, 60000, 3, {{60000, "", 1}}},
        SplitCase{"draft_never_split", 10000, 5000, 30000, 4, {{30000, "", 1}}},
        // The part size is the agency's limit, not a fixed 10,000.
        SplitCase{"higher_limit_whole", 25000, 5000, 20000, 2, {{20000, "", 1}}},
        SplitCase{"higher_limit_split", 25000, 5000, 30000, 2, {{25000, "1/2 Conti.", 1}, {5000, "2/2", 2}}},
        SplitCase{"lower_limit", 4000, 1500, 9000, 2,
                  {{3000, "1/3 Conti.", 1}, {3000, "2/3 Conti.", 2}, {3000, "3/3", 3}}},
        // An instalment above the limit: parts of the limit, the rest last.
        SplitCase{"instalment_above_limit", 10000, 12000, 24000, 2,
                  {{10000, "1/3 Conti.", 1}, {10000, "2/3 Conti.", 2}, {4000, "3/3", 3}}},
        SplitCase{"instalment_above_limit_whole_parts", 5000, 6000, 12000, 2,
                  {{5000, "1/3 Conti.", 1}, {5000, "2/3 Conti.", 2}, {2000, "3/3", 3}}}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(AslaasSplit, PartSizeIsTheMostWholeInstalmentsTheLimitHolds)
{
    const struct {
        std::int64_t deno, limit, size;
    } cases[] = {{5000, 10000, 10000}, {3000, 10000, 9000}, {4000, 10000, 8000}, {10000, 10000, 10000},
                 {12000, 10000, 10000}, {700, 2500, 2100}, {0, 2500, 2500}};
    for (const auto& c : cases)
        EXPECT_EQ(aslaasPartSize(rs(c.deno), rs(c.limit)), rs(c.size)) << c.deno << " in " << c.limit;
}

TEST(AslaasSplit, LimitOfZeroOrLessIsRefused)
{
    const AslaasLine line{.formGrp = 1, .tranId = 1, .acntKey = "1", .deno = rs(500), .amount = rs(500)};
    for (const dao::Currency limit : {rs(0), rs(-10000)}) {
        const AslaasSplit s = splitAslaasLots({line}, limit);
        EXPECT_EQ(s.refusal,
                  "The ASLAAS cash limit of the agency is not set.\nEnter it in the agency's RD details before "
                  "printing the schedule.");
        EXPECT_TRUE(s.parts.empty());
    }
}

// A lot with two cash lines above the limit, a cheque above it and two small
// deposits; another lot untouched. Every split line is cut once, its earlier
// parts take their own sub-schedules in account order, and the last
// sub-schedule holds every last part with the lot's other lines, so it prints
// as one group.
TEST(AslaasSplit, SubSchedulesOfALotWithTwoSplitsAndACheque)
{
    const std::vector<AslaasLine> lines = {
        {.formGrp = 7, .tranId = 1, .acntKey = "300", .deno = rs(1000), .amount = rs(2000)},
        {.formGrp = 7, .tranId = 2, .acntKey = "200", .deno = rs(5000), .amount = rs(25000), .penalty = rs(50)},
        {.formGrp = 7, .tranId = 3, .acntKey = "100", .deno = rs(1000), .amount = rs(1000)},
        {.formGrp = 7, .tranId = 4, .acntKey = "250", .deno = rs(4000), .amount = rs(12000), .rebate = rs(40)},
        {.formGrp = 7, .tranId = 5, .acntKey = "150", .deno = rs(5000), .amount = rs(40000), .depoBy = 3},
        {.formGrp = 8, .tranId = 6, .acntKey = "120", .deno = rs(500), .amount = rs(500)},
    };
    const AslaasSplit s = splitAslaasLots(lines, rs(10000));
    ASSERT_TRUE(s.refusal.empty());
    struct Row {
        std::int32_t tran;
        int currSub;
        std::int64_t amount;
        std::string narr;
        std::int64_t penalty, rebate;
    };
    const std::vector<Row> want = {
        {2, 1, 10000, "1/3 Conti.", 0, 0}, {2, 2, 10000, "2/3 Conti.", 0, 0}, {4, 3, 8000, "1/2 Conti.", 0, 0},
        {3, 4, 1000, "", 0, 0},           {5, 4, 40000, "", 0, 0},           {2, 4, 5000, "3/3", 50, 0},
        {4, 4, 4000, "2/2", 0, 40},       {1, 4, 2000, "", 0, 0},            {6, 1, 500, "", 0, 0},
    };
    ASSERT_EQ(s.parts.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const AslaasPart& p = s.parts[i];
        EXPECT_EQ(lines[p.line].tranId, want[i].tran);
        EXPECT_EQ(p.currSub, want[i].currSub);
        EXPECT_EQ(p.amount, rs(want[i].amount));
        EXPECT_EQ(p.narr, want[i].narr);
        EXPECT_EQ(p.penalty, rs(want[i].penalty));
        EXPECT_EQ(p.rebate, rs(want[i].rebate));
    }
}

// Commission (4% throughout) and TDS on it at the shipped rates: 5% up to
// 30/09/2024, 2% from 01/10/2024; 10% in 2015.
class AslaasCommissionTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        const char* src = std::getenv("KD_SOURCE_DIR");
        ASSERT_NE(src, nullptr);
        const std::string dir = std::string(src) + "/data/rates/";
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        data::rates::buildRatesDatabase(gsRatesFile, {dir + "RDCommIncRates.csv", dir + "TDS_Rate.csv"},
                                        data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }
};

TEST_F(AslaasCommissionTest, RatesOfTheLotsDateOnBothSidesOfAChange)
{
    const struct {
        dao::Date date;
        std::int64_t amount, repay, fee, rebate;
        bool bearsTds, round;
        const char *commission, *tdsRate, *tds, *lotNet, *net, *lessCommission;
    } cases[] = {
        {ymd(2024, 9, 30), 10000, 0, 20, 10, true, false, "400", "5", "20", "9630", "9630", "9600"},
        {ymd(2024, 10, 1), 10000, 0, 20, 10, true, false, "400", "2", "8", "9618", "9618", "9600"},
        // Repayments earn no commission.
        {ymd(2024, 10, 1), 12500, 2500, 0, 0, true, false, "400", "2", "8", "12108", "12108", "12100"},
        {ymd(2015, 6, 1), 3333, 0, 0, 0, true, false, "133.32", "10", "13.33", "3213.01", "3213.01", "3199.68"},
        // With TDS rounding the schedule pays in whole rupees.
        {ymd(2015, 6, 1), 3333, 0, 0, 0, true, true, "133.32", "10", "13", "3212.68", "3213", "3200"},
        // A lot without TDS: no TDS whatever the date's rate.
        {ymd(2024, 9, 30), 10000, 0, 0, 0, false, false, "400", "0", "0", "9600", "9600", "9600"},
        {ymd(2015, 6, 1), 3333, 0, 0, 0, false, true, "133.32", "0", "0", "3199.68", "3200", "3200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toDmy() + " " + std::to_string(c.amount) + (c.round ? " rounded" : ""));
        const AslaasCommission f =
            aslaasCommission(c.date, rs(c.amount), rs(c.repay), rs(c.fee), rs(c.rebate), c.bearsTds, c.round);
        EXPECT_EQ(f.commission, asCur(c.commission));
        EXPECT_EQ(f.incentive, rs(0));
        EXPECT_EQ(f.tdsRate, asCur(c.tdsRate));
        EXPECT_EQ(f.tds, asCur(c.tds));
        EXPECT_EQ(f.lotNet, asCur(c.lotNet));
        EXPECT_EQ(f.net, asCur(c.net));
        EXPECT_EQ(f.lessCommission, asCur(c.lessCommission));
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
