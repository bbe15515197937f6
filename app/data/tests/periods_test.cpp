// The periods business is reckoned by: months, calendar quarters and
// financial years with their labels, a date column's span, the condition
// narrowing rows to a period, and a year's four quarter sums.

#include "lookup_fixture.h"

#include <kd/data/periods.h>

#include <gtest/gtest.h>

#include <vector>

namespace kd::data {
namespace {

dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

// Each row holds a period already worked out and the first and last day it must have. Both days
// belong to the period.
TEST(Periods, MonthsQuartersAndFinancialYears)
{
    struct Case {
        const char* name;
        std::optional<Period> got;
        dao::Date first, last;
    };
    const Case cases[] = {
        {"February of a leap year", monthPeriod(2, 2024), ymd(2024, 2, 1), ymd(2024, 2, 29)},
        {"February of another year", monthPeriod(2, 2023), ymd(2023, 2, 1), ymd(2023, 2, 28)},
        {"April", monthPeriod(4, 2023), ymd(2023, 4, 1), ymd(2023, 4, 30)},
        {"December", monthPeriod(12, 2023), ymd(2023, 12, 1), ymd(2023, 12, 31)},
        {"April-June", quarterPeriod(1, 2011), ymd(2011, 4, 1), ymd(2011, 6, 30)},
        {"July-September", quarterPeriod(2, 2011), ymd(2011, 7, 1), ymd(2011, 9, 30)},
        {"October-December", quarterPeriod(3, 2011), ymd(2011, 10, 1), ymd(2011, 12, 31)},
        // The calendar quarter of the year chosen, not of the financial year.
        {"January-March", quarterPeriod(4, 2011), ymd(2011, 1, 1), ymd(2011, 3, 31)},
        {"2010 - 2011", finYearPeriod(2010), ymd(2010, 4, 1), ymd(2011, 3, 31)},
    };
    for (const Case& c : cases) {
        // The period is optional, so it is checked before it is dereferenced, and the test stops
        // if there is none.
        ASSERT_TRUE(c.got) << c.name;
        EXPECT_EQ(c.got->first, c.first) << c.name;
        EXPECT_EQ(c.got->last, c.last) << c.name;
    }
    // Month and quarter numbers count from 1. A number outside the range gives no period instead
    // of running over into the next year.
    EXPECT_FALSE(monthPeriod(0, 2023));
    EXPECT_FALSE(monthPeriod(13, 2023));
    EXPECT_FALSE(quarterPeriod(5, 2023));
    // The name lists count from 0, one less than the numbers passed to quarterPeriod and
    // monthPeriod: entry 3 is quarter 4, and entry 8 is month 9.
    EXPECT_EQ(periodQuarterNames()[3], "January-March");
    EXPECT_EQ(periodMonthNames()[8], "September");
}

TEST(Periods, FinancialYearLabels)
{
    // The financial year turns on 1 April: the last day of March 2011 still belongs to the year
    // begun in 2010, and the next day opens a new one.
    EXPECT_EQ(finYearLabel(ymd(2011, 3, 31)), "2010 - 2011");
    EXPECT_EQ(finYearLabel(ymd(2011, 4, 1)), "2011 - 2012");
    // Both ends count with the whole financial year they fall in. 31 March 2010 brings in 2009 -
    // 2010 and 1 April 2012 brings in 2012 - 2013, which makes four labels for little more than
    // two years.
    EXPECT_EQ(finYearLabels(ymd(2010, 3, 31), ymd(2012, 4, 1)),
              (std::vector<std::string>{"2009 - 2010", "2010 - 2011", "2011 - 2012", "2012 - 2013"}));
    EXPECT_EQ(finYearLabels(ymd(2020, 5, 1), ymd(2020, 6, 1)), (std::vector<std::string>{"2020 - 2021"}));
    struct Case {
        const char* label;
        std::optional<int> year;
    };
    // Reading a label back is strict: the second year must follow the first, and the dash needs
    // its blanks. Only blanks around the whole label are forgiven.
    const Case cases[] = {{"2010 - 2011", 2010}, {" 2010 - 2011 ", 2010}, {"2010 - 2012", std::nullopt},
                          {"2010-2011", std::nullopt}, {"20x0 - 2011", std::nullopt}, {"", std::nullopt},
                          {"April", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(finYearOfLabel(c.label), c.year) << c.label;
}

// Deposits of two agents; one carries a time on a quarter's last day.
//   id agent kind date              amount
//   1  3     1    01/04/2022        100.00
//   2  3     1    30/06/2022 18:00  200.00
//   3  3     1    01/07/2022        400.00
//   4  4     1    15/12/2022        800.00
//   5  3     0    20/01/2023       1600.00   (kind 0: left out by the condition)
//   6  3     1    31/03/2023       3200.00
//   7  3     1    01/04/2023       6400.00   (the next year)
class PeriodRows : public testing::LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the lines below would go on to use a database that may not be open.
        if (HasFatalFailure()) return;
        dao::TableDef def = gdbAgent.createTableDef("DEPO");
        def.appendField(def.createField("Id", dao::DataType::Long));
        def.appendField(def.createField("Agent", dao::DataType::Long));
        def.appendField(def.createField("Kind", dao::DataType::Byte));
        def.appendField(def.createField("Dt", dao::DataType::Date));
        def.appendField(def.createField("Amt", dao::DataType::Currency));
        gdbAgent.appendTableDef(def);
        struct Row {
            int id, agent, kind;
            dao::Date date;
            const char* amount;
        };
        // Each amount is twice the one before, so a sum tells which rows went into it: 300 can
        // only be rows 1 and 2.
        const Row rows[] = {
            {1, 3, 1, ymd(2022, 4, 1), "100"},    {2, 3, 1, dao::Date::fromYmdHms(2022, 6, 30, 18, 0, 0), "200"},
            {3, 3, 1, ymd(2022, 7, 1), "400"},    {4, 4, 1, ymd(2022, 12, 15), "800"},
            {5, 3, 0, ymd(2023, 1, 20), "1600"},  {6, 3, 1, ymd(2023, 3, 31), "3200"},
            {7, 3, 1, ymd(2023, 4, 1), "6400"},
        };
        for (const Row& r : rows)
            gdbAgent.execute("INSERT INTO DEPO (Id, Agent, Kind, Dt, Amt) VALUES (?, ?, ?, ?, ?)", dao::opt::FailOnError,
                             {r.id, r.agent, r.kind, r.date, *dao::Currency::parse(r.amount)});
    }

    // The condition uses named parameters. bindQuery turns them into the statement and the list of
    // values that openRecordset takes, and the order by Id makes the result comparable with a
    // fixed list.
    static std::vector<long> ids(const std::string& where, const dao::QueryParams& params)
    {
        const dao::BoundQuery b = dao::bindQuery("SELECT Id FROM DEPO WHERE " + where + " ORDER BY Id", params);
        dao::Recordset rs = gdbAgent.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        std::vector<long> out;
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.value("Id").toLong());
        rs.close();
        return out;
    }
    // Gives each quarter as label=sum. The extra condition refers to the table as t, the alias
    // that yearQuartersSql gives it, and the order by QNo is added here.
    static std::vector<std::string> quarters(std::optional<int> year, std::optional<std::int32_t> agent)
    {
        dao::QueryParams params;
        addYearQuarterParams(params, year, agent);
        const dao::BoundQuery b =
            dao::bindQuery(yearQuartersSql("DEPO", "Dt", "Amt", "Agent", "t.Kind <> 0") + " ORDER BY QNo", params);
        dao::Recordset rs = gdbAgent.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        std::vector<std::string> out;
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Quarter").toString() + "=" + rs.value("Deposit").toCurrency().toString());
        rs.close();
        return out;
    }
};

TEST_F(PeriodRows, SpanOfADateColumn)
{
    // dateSpan reads the columns named First and Last, so the query has to supply both aliases.
    // Over all rows they come from rows 1 and 7.
    const std::optional<Period> all = dateSpan(gdbAgent, "SELECT Min(Dt) AS First, Max(Dt) AS Last FROM DEPO");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->first, ymd(2022, 4, 1));
    EXPECT_EQ(all->last, ymd(2023, 4, 1));
    const std::optional<Period> one = dateSpan(
        gdbAgent, "SELECT Min(Dt) AS First, Max(Dt) AS Last FROM DEPO WHERE Agent = :A", {{"A", 4}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->first, ymd(2022, 12, 15));
    EXPECT_EQ(one->last, ymd(2022, 12, 15));
    // Agent 9 has no deposits. The query still returns one row, with Null in both columns, and
    // that must be reported as no span.
    EXPECT_FALSE(dateSpan(gdbAgent, "SELECT Min(Dt) AS First, Max(Dt) AS Last FROM DEPO WHERE Agent = :A", {{"A", 9}}));
}

TEST_F(PeriodRows, ConditionKeepsBothDaysWholeAndTheAgent)
{
    struct Case {
        const char* name;
        std::optional<Period> period;
        std::optional<std::int32_t> agent;
        std::vector<long> ids;
    };
    // The quarter ends on 30 June 2022 and row 2 is at 18:00 that day, so a comparison with the
    // bare date would lose it. Agent 3 leaves out row 4. Row 5 stays in, as Kind plays no part in
    // this condition. No period selects no rows, although "Id > 0" alone matches them all.
    const Case cases[] = {
        // The last day's evening counts.
        {"April-June 2022", quarterPeriod(1, 2022), std::nullopt, {1, 2}},
        {"2022 - 2023", finYearPeriod(2022), std::nullopt, {1, 2, 3, 4, 5, 6}},
        {"2022 - 2023, agent 3", finYearPeriod(2022), 3, {1, 2, 3, 5, 6}},
        {"no period", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::string where = "Id > 0";
        dao::QueryParams params;
        // Condition and parameters are extended together, so both must be handed on to the query
        // as a pair.
        addPeriodCondition(where, params, "Dt", c.period, "Agent", c.agent, "T");
        EXPECT_EQ(ids(where, params), c.ids) << c.name;
    }
}

TEST_F(PeriodRows, YearQuarterSumsOfTheRowsThatMeetTheCondition)
{
    // The year is the financial one, so its January to March falls in 2023, unlike
    // quarterPeriod(4, 2022), which means January to March 2022. That quarter gives 3200 without
    // the 1600 of row 5, whose kind is 0.
    EXPECT_EQ(quarters(2022, std::nullopt),
              (std::vector<std::string>{" April - June=300", " July - Sept=400", " Oct -  Dec=800",
                                        " Jan - March=3200"}));
    // Row 4 was the only deposit from October to December and belongs to agent 4. For agent 3 the
    // quarter still has its line, with 0, so a year gives four lines in every case here.
    EXPECT_EQ(quarters(2022, 3), (std::vector<std::string>{" April - June=300", " July - Sept=400",
                                                           " Oct -  Dec=0", " Jan - March=3200"}));
    EXPECT_EQ(quarters(2023, std::nullopt), (std::vector<std::string>{" April - June=6400", " July - Sept=0",
                                                                      " Oct -  Dec=0", " Jan - March=0"}));
    // No year: four empty quarters.
    EXPECT_EQ(quarters(std::nullopt, std::nullopt), (std::vector<std::string>{" April - June=0", " July - Sept=0",
                                                                              " Oct -  Dec=0", " Jan - March=0"}));
}

}  // namespace
}  // namespace kd::data
