// The shipped rows read as their readers read them: RD maturity values
// against the quarterly-compounding rule and the published schedule, the
// premature payout look-up, the interest-accrued factors and the KVP
// commission, at given dates.
#include <kd/data/rates_schema.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace kd::data::rates {
namespace {

std::string shippedRowsFile()
{
    const char* b = std::getenv("KD_BINARY_DIR");
    return std::string(b ? b : ".") + "/bin/VELTRARD.shipped.MDB";
}

class ShippedRows : public ::testing::Test {
protected:
    dao::Database db;
    void SetUp() override
    {
        dao::OpenOptions o;
        o.readOnly = true;
        o.password = KD_RATES_PASSWORD;
        db = dao::Engine::instance().createWorkspace().openDatabase(shippedRowsFile(), o);
    }
    void TearDown() override { db.close(); }

    static dao::Variant day(const char* dmy) { return *dao::Date::fromDmy(dmy); }

    // The premature look-up as the scheme rules make it: among the bands
    // holding the months held, of tables dated on or before the purchase, the
    // latest; payable / deposited x amount. nullopt where no band holds it.
    std::optional<double> premature(const std::string& table, const std::string& p, const std::string& dateField,
                                    const char* bought, int months, double amount)
    {
        dao::Recordset rs = db.openRecordset("SELECT * FROM " + table + " WHERE " + dateField + " <= ? AND " + p +
                                                 "_StartMonth <= ? AND " + p + "_EndMonth >= ? ORDER BY " + dateField,
                                             dao::RecordsetType::Snapshot, 0, {day(bought), months, months});
        if (rs.eof()) return std::nullopt;
        rs.moveLast();
        return rs.value(p + "_AmountPayable").toDouble() / rs.value(p + "_AmountDeposited").toDouble() * amount;
    }

    // The interest-accrued factor as the report reads it: the row of the
    // years elapsed dated last on or before the purchase; factor / Amount x amount.
    std::optional<double> accrued(const std::string& table, const char* bought, int afterYear, double amount)
    {
        dao::Recordset rs = db.openRecordset("SELECT * FROM " + table + " WHERE Date_efrom <= ? AND AfterYear = ? "
                                                 "ORDER BY Date_efrom",
                                             dao::RecordsetType::Snapshot, 0, {day(bought), afterYear});
        if (rs.eof()) return std::nullopt;
        rs.moveLast();
        return rs.value(table).toDouble() / rs.value("Amount").toDouble() * amount;
    }
};

// Maturity value of Rs 10 a month for 60 months, compounded quarterly: each
// instalment grows by (1 + r/400)^(1/3) a month.
double rdRuleValue(double rate)
{
    double v = 0;
    for (int k = 1; k <= 60; ++k) v += 10 * std::pow(1 + rate / 400, k / 3.0);
    return v;
}

TEST_F(ShippedRows, RdMaturityValuesArePublishedOrTheRule)
{
    // From 12.12.2019 the schedule is per Rs 100, stored divided by 10.
    const dao::Date per100From = *dao::Date::fromDmy("12/12/2019");
    // Published schedule figures (rates-history section 2, gazette rows):
    // stored as published, and the rule gives them to the paisa.
    const struct {
        const char* date;
        double published;  // per Rs 10
    } published[] = {
        {"01/01/1999", 811.15}, {"15/01/2000", 789.60}, {"01/03/2003", 728.90}, {"01/12/2011", 738.62},
        {"01/04/2012", 746.51}, {"01/04/2016", 726.97}, {"01/10/2018", 725.05}, {"01/07/2019", 723.14},
        {"12/12/2019", 723.138}, {"01/04/2020", 696.967},
    };
    struct Stored {
        dao::Date date;
        double rate;
        double value;
    };
    std::map<std::string, Stored> stored;
    dao::Recordset rs = db.openRecordset("SELECT Date_wef, RD_INTRATES, RD_AmountPayable FROM RDIntRates",
                                         dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Date d = rs.value("Date_wef").toDate();
        ASSERT_FALSE(rs.value("RD_AmountPayable").isNull()) << d.toDmy() << " has no maturity value";
        stored[d.toDmy()] = {d, rs.value("RD_INTRATES").toDouble(), rs.value("RD_AmountPayable").toDouble()};
    }
    rs.close();
    for (const auto& p : published) {
        SCOPED_TRACE(p.date);
        ASSERT_TRUE(stored.count(p.date));
        const Stored& s = stored[p.date];
        EXPECT_DOUBLE_EQ(s.value, p.published);
        const double unit = s.date >= per100From ? 10 : 1;
        EXPECT_NEAR(rdRuleValue(s.rate) * unit, p.published * unit, 0.005);
    }
    // Every other row is the rule to the paisa of its schedule's unit, but
    // for the figures the history records against it, shipped as it advises.
    const std::map<std::string, double> recorded{
        {"01/04/1992", 856.40},  // the only figure found for the period (formula 856.35)
        {"02/09/1993", 833.40},  // as published (formula 833.39)
        {"01/04/2014", 746.53},  // the gazette's figure for 1.4.2014-31.3.2016
        {"01/04/2015", 746.53},
    };
    for (const auto& [dmy, s] : stored) {
        SCOPED_TRACE(dmy);
        if (recorded.count(dmy)) {
            EXPECT_DOUBLE_EQ(s.value, recorded.at(dmy));
            continue;
        }
        const double unit = s.date >= per100From ? 10 : 1;
        EXPECT_NEAR(s.value, std::round(rdRuleValue(s.rate) * unit * 100) / (unit * 100), 1e-9);
    }
}

TEST_F(ShippedRows, PrematurePayoutsAtGivenDates)
{
    const struct {
        const char* table;
        const char* p;
        const char* dateField;
        const char* bought;
        int months;
        std::optional<double> per1000;
    } cases[] = {
        // KVP 2014: face value in the first year; savings interest (4%) for
        // the completed months to 2 1/2 years; then the published table.
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 5, 1000},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 20, 1000 + 1000 * 0.04 * 20 / 12},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 29, 1000 + 1000 * 0.04 * 29 / 12},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 30, 1201},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 60, 1443},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 99, 1798},
        {"KVPPremature", "KVP", "KVP_Date", "01/12/2014", 100, std::nullopt},  // matured
        // Bought before the relaunch: no table.
        {"KVPPremature", "KVP", "KVP_Date", "17/11/2014", 30, std::nullopt},
        // A quarter whose table was not read takes the latest before it.
        {"KVPPremature", "KVP", "KVP_Date", "01/07/2017", 36, 1246},
        // 1.7.2019, 113 months: the gazette's rows, not the garbled copy's.
        {"KVPPremature", "KVP", "KVP_Date", "01/08/2019", 96, 1667},
        {"KVPPremature", "KVP", "KVP_Date", "01/08/2019", 107, 1722},
        {"KVPPremature", "KVP", "KVP_Date", "01/08/2019", 112, 1778},
        // NSC IX, 8.7%: the notification's bands per 100, the 1.12.2011 table
        // read for 2012 purchases too; nothing beyond the rows read.
        {"NSCPremature_10", "N", "N_DATE", "01/12/2011", 36, 1231.40},
        {"NSCPremature_10", "N", "N_DATE", "01/04/2012", 71, 1491.30},
        {"NSCPremature_10", "N", "N_DATE", "01/04/2012", 24, 1080},
        {"NSCPremature_10", "N", "N_DATE", "01/04/2012", 72, std::nullopt},
        // NSC VIII: savings interest at the rate of the certificate's date.
        {"NSCPremature", "N", "N_DATE", "01/06/1995", 12, 1055},
        {"NSCPremature", "N", "N_DATE", "01/06/2000", 24, 1090},
        {"NSCPremature", "N", "N_DATE", "28/02/2003", 35, 1000 + 1000 * 0.035 * 35 / 12},
        {"NSCPremature", "N", "N_DATE", "01/01/2012", 12, 1040},
        {"NSCPremature", "N", "N_DATE", "01/01/2012", 36, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " bought " + c.bought + ", " + std::to_string(c.months) + " months");
        const auto got = premature(c.table, c.p, c.dateField, c.bought, c.months, 1000);
        ASSERT_EQ(got.has_value(), c.per1000.has_value());
        if (got) { EXPECT_NEAR(*got, *c.per1000, 1e-6); }
    }
}

// What the look-ups rely on and no form enforces: within one date the bands
// do not overlap and the deposited amount is not 0.
TEST_F(ShippedRows, PrematureBandsOfADateDoNotOverlap)
{
    const struct {
        const char* table;
        const char* p;
        const char* dateField;
    } tables[] = {{"KVPPremature", "KVP", "KVP_Date"}, {"NSCPremature", "N", "N_DATE"}, {"NSCPremature_10", "N", "N_DATE"}};
    for (const auto& t : tables) {
        const std::string p = t.p;
        dao::Recordset rs = db.openRecordset(std::string("SELECT * FROM ") + t.table + " ORDER BY " + t.dateField + ", " +
                                                 p + "_StartMonth",
                                             dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof()) << t.table;
        std::string lastDate;
        int lastEnd = -1;
        for (; !rs.eof(); rs.moveNext()) {
            const std::string d = rs.value(t.dateField).toDate().toDmy();
            const int start = rs.value(p + "_StartMonth").toLong();
            const int end = rs.value(p + "_EndMonth").toLong();
            SCOPED_TRACE(std::string(t.table) + " " + d + " " + std::to_string(start));
            EXPECT_LE(start, end);
            EXPECT_NE(rs.value(p + "_AmountDeposited").toDouble(), 0);
            EXPECT_GE(rs.value(p + "_AmountPayable").toDouble(), rs.value(p + "_AmountDeposited").toDouble());
            if (d == lastDate) { EXPECT_EQ(start, lastEnd + 1) << "bands overlap or leave a gap"; }
            lastDate = d;
            lastEnd = end;
        }
    }
}

TEST_F(ShippedRows, InterestAccruedAtGivenDates)
{
    const struct {
        const char* table;
        const char* bought;
        int afterYear;
        double amount;
        std::optional<double> expected;
    } cases[] = {
        // NSC VIII as the rules publish the years: 12.40, ..., 22.40 per 100.
        {"NSC_Factor", "01/06/1990", 0, 100, 12.40},
        {"NSC_Factor", "01/06/1990", 5, 100, 22.40},
        {"NSC_Factor", "01/06/1990", 6, 100, std::nullopt},  // a six-year certificate
        {"NSC_Factor", "01/01/2012", 4, 1000, 119.20},
        // Bought 15.3.2005, reported for 2007-2008: the fourth year of an 8%
        // certificate of 1.3.2003, half-yearly: 1000 x (1.04^8 - 1.04^6).
        {"NSC_Factor", "15/03/2005", 3, 1000, 1000 * (std::pow(1.04, 8) - std::pow(1.04, 6))},
        // From 1.4.2016 yearly compounding: 7.7% of 1000 in the first year.
        {"NSC_Factor", "01/04/2023", 0, 1000, 77},
        {"NSC_Factor", "01/04/2023", 1, 1000, 82.93},
        // KVP doubling in 115 months: the first year 1000 x (2^(12/115) - 1);
        // the last, part year takes the rounding of the years before it.
        {"KVP_Factor", "01/04/2023", 0, 1000, 1000 * (std::pow(2.0, 12 / 115.0) - 1)},
        {"KVP_Factor", "01/04/2023", 9, 1000, 2000 - 1000 * std::pow(2.0, 108 / 115.0)},
        // After maturity 0, not an older row's later year: 124 months from 1.4.2020.
        {"KVP_Factor", "01/04/2023", 10, 1000, 0},
        {"KVP_Factor", "01/04/2020", 10, 1000, 2000 - 1000 * std::pow(2.0, 120 / 124.0)},
        {"KVP_Factor", "01/04/2023", 11, 1000, std::nullopt},
        {"NSC_Factor", "01/01/2012", 5, 1000, 0},
        // RD at 7.3%: the first year of Rs 1000 a month.
        {"RD_Factor", "01/10/2018", 0, 1000, 482.26},
        {"RD_Factor", "01/10/2018", 0, 10, 4.8226},
        {"RD_Factor", "01/01/1990", 0, 1000, std::nullopt},  // before the first row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " bought " + c.bought + " year " + std::to_string(c.afterYear));
        const auto got = accrued(c.table, c.bought, c.afterYear, c.amount);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        const bool lastYear = std::string(c.table) == "KVP_Factor" && c.afterYear >= 9;
        if (got) { EXPECT_NEAR(*got, *c.expected, lastYear ? 0.05 : 0.005); }
    }
}

// A row's years add up to its maturity value: the factors and the interest
// tables agree for every date.
TEST_F(ShippedRows, FactorYearsAddUpToTheMaturityValue)
{
    const struct {
        const char* factor;
        const char* source;  // one row a date: date, face, maturity value, years
        double tolerance;
    } tables[] = {
        {"NSC_Factor",
         "SELECT NSC_InterestDate AS d, NSC_Amount AS face, NSC_MaturityValue AS mv, NSC_NoOfYears AS yrs "
         "FROM NSCInterestRates",
         0},
        {"KVP_Factor",
         "SELECT KVP_InterestDate AS d, KVP_Amount AS face, KVP_MaturityValue AS mv, KVP_NoOfYears AS yrs "
         "FROM KVPInterestRates",
         0},
        // Rs 1000 a month for 60 months.
        {"RD_Factor",
         "SELECT Date_wef AS d, 60000 AS face, RD_AmountPayable * 100 AS mv, RD_NoOfYears AS yrs FROM RDIntRates", 0},
    };
    // The NSC VIII years as the rules print them fall short of the printed
    // maturity value on two dates (rates-history section 5).
    const std::map<std::string, double> nscShort{{"15/01/2000", 0.80}, {"01/03/2002", 0.10}};
    for (const auto& t : tables) {
        dao::Recordset src = db.openRecordset(t.source, dao::RecordsetType::Snapshot);
        ASSERT_FALSE(src.eof()) << t.factor;
        for (; !src.eof(); src.moveNext()) {
            const dao::Variant d = src.value("d");
            const std::string dmy = d.toDate().toDmy();
            SCOPED_TRACE(std::string(t.factor) + " " + dmy);
            dao::Recordset f = db.openRecordset(std::string("SELECT AfterYear, ") + t.factor + " AS x, Amount FROM " +
                                                    t.factor + " WHERE Date_efrom = ? ORDER BY AfterYear",
                                                dao::RecordsetType::Snapshot, 0, {d});
            double sum = 0;
            int rows = 0;
            const int term = static_cast<int>(std::ceil(src.value("yrs").toDouble() - 1e-9));
            for (; !f.eof(); f.moveNext(), ++rows) {
                EXPECT_EQ(f.value("AfterYear").toLong(), rows);
                EXPECT_EQ(f.value("Amount").toDouble(), 1000);
                const double x = f.value("x").toDouble();
                if (rows < term)
                    EXPECT_GT(x, 0) << "year " << rows;
                else
                    EXPECT_EQ(x, 0) << "year " << rows << " is after the term";
                sum += x;
            }
            EXPECT_GE(rows, term);
            double gain = src.value("mv").toDouble() - src.value("face").toDouble();
            if (std::string(t.factor) == "NSC_Factor" && nscShort.count(dmy)) gain -= nscShort.at(dmy);
            EXPECT_NEAR(sum, gain, 1e-6);
        }
    }
}

TEST_F(ShippedRows, KvpCommissionFromTheRelaunch)
{
    auto commission = [&](const char* date) -> std::optional<double> {
        dao::Recordset rs = db.openRecordset("SELECT KVP_CommRates FROM KVPCommIncRates WHERE KVP_DateWef <= ? "
                                             "ORDER BY KVP_DateWef DESC",
                                             dao::RecordsetType::Snapshot, 0, {day(date)});
        if (rs.eof()) return std::nullopt;
        return rs.value("KVP_CommRates").toDouble();
    };
    // 1% until 30/11/2011; not sold, nil, until the relaunch.
    EXPECT_NEAR(commission("30/11/2011").value_or(-1), 1.0, 1e-6);
    EXPECT_NEAR(commission("17/11/2014").value_or(-1), 0.0, 1e-6);
    EXPECT_NEAR(commission("18/11/2014").value_or(-1), 0.5, 1e-6);
    // Before the blog's 15.9.2017 too: the ministry paid it from 2015.
    EXPECT_NEAR(commission("01/08/2015").value_or(-1), 0.5, 1e-6);
    EXPECT_NEAR(commission("01/04/2025").value_or(-1), 0.5, 1e-6);
}

}  // namespace
}  // namespace kd::data::rates
