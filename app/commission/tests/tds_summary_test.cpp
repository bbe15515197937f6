// The yearly TDS summary over receipts written as rows.
#include "../../schemes/sb/tests/sb_fixture.h"

#include <commission/tds_summary.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_rates.h>
#include <kd/data/work_tables.h>

#include <memory>

namespace kd::commission {
namespace {

// Checks RebuildTDSSmry by writing receipts and rates, rebuilding into a work table and comparing
// every row as one line of text. Receipts go into gdbPos and rates into gdbRates; rebuilt() then
// runs the rebuild and reads the table back through summary(). The expected rows show tax worked
// out on each day's net receipts at that day's rate, added up per financial year and rate, and
// charged only once income passes the yearly amount. A test may change receipts between rebuilds,
// because the next rebuild reads them again.
class TdsSummary : public kd::schemes::testing::SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        // Made after the base SetUp because it is created on gdbPos, under a name of its own that
        // the tests pass to the rebuild.
        table_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    }
    void TearDown() override
    {
        // Released before the base TearDown, the reverse of SetUp, so the table goes before the
        // fixture it was made on.
        table_.reset();
        SchemeFiles::TearDown();
    }
    static void shipped() { addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"TDS_Rate"}); }
    static void rate(const std::string& from, double r, double cess, const std::string& minimum)
    {
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate, Min_TDSAmt) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {dmy(from), r, cess, rs(minimum)});
    }
    static void comm(const std::string& date, const std::string& amount, dao::Database& db = gdbPos)
    {
        // An empty date is stored as Null, which is how a test makes an undated receipt. The db
        // argument lets a second connection write the receipt instead of gdbPos.
        db.execute("INSERT INTO Comm_Recv (Recv_Date, Recv_Amt) VALUES (?, ?)", dao::opt::FailOnError,
                   {date.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(date)), rs(amount)});
    }
    static void incv(const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO Incv_Recv (Recv_Date, Recv_Amt) VALUES (?, ?)", dao::opt::FailOnError,
                       {date.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(date)), rs(amount)});
    }
    // "2010-2011 rate min | comm incv income | tds", in year and rate order.
    static std::vector<std::string> summary(const std::string& table, dao::Database& db = gdbPos)
    {
        // The tests compare whole vectors, so the order must be fixed. Within a year the lower
        // rate comes first, whichever took effect earlier.
        dao::Recordset r = db.openRecordset("SELECT * FROM " + dao::bracketName(table) +
                                                " ORDER BY FinYearB, TDS_Rate",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::vector<std::string> out;
        for (; !r.eof(); r.moveNext()) {
            const auto cur = [&](const char* f) { return r.value(f).toCurrency().toString(); };
            // The rate is read as a double and passed through Currency so that it prints as the
            // amounts do: "10", where std::to_string would give "10.000000".
            out.push_back(std::to_string(r.value("FinYearB").toLong()) + "-" +
                          std::to_string(r.value("FinYearE").toLong()) + " " +
                          dao::Currency::fromDouble(r.value("TDS_Rate").toDouble()).toString() + " " +
                          cur("Min_TDSAmt") + " | " + cur("Comm_Recv") + " " + cur("Incv_Recv") + " " +
                          cur("Income") + " | " + cur("TDS_DUD"));
        }
        r.close();
        return out;
    }
    std::vector<std::string> rebuilt()
    {
        RebuildTDSSmry(gdbPos, table_->name());
        return summary(table_->name());
    }
    std::unique_ptr<data::WorkTable> table_;
};

TEST(FinancialYear, SplitsAtTheEndOfMarch)
{
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("31/03/2011")).begin, 2010);
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("31/03/2011")).end, 2011);
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("01/04/2011")).begin, 2011);
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("01/04/2011")).end, 2012);
    // April to December begin in their own calendar year and January to March in the one before,
    // so December 2011 and January 2012 both give 2011.
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("31/12/2011")).begin, 2011);
    EXPECT_EQ(finYearOf(*dao::Date::fromDmy("01/01/2012")).begin, 2011);
}

TEST_F(TdsSummary, ReceiptsEitherSideOfTheYearEndFallInTheirYears)
{
    rate("01/04/2009", 10, 0, "0");
    comm("31/03/2011", "100");
    comm("01/04/2011", "200");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"2010-2011 10 0 | 100 0 100 | 10",
                                                   "2011-2012 10 0 | 200 0 200 | 20"}));
}

// An agency group shares the file: each agency's year is its own receipts,
// measured against the yearly amount alone.
TEST_F(TdsSummary, InAGroupEachAgencyHasItsOwnIncomeAndThreshold)
{
    rate("01/04/2025", 10, 0, "20000");
    const auto receipt = [](const char* table, int agency, const char* date, const char* amount) {
        // Written here rather than through comm() and incv() because those leave Agnt_Sno unset,
        // and this test depends on it.
        gdbPos.execute(std::string("INSERT INTO ") + table + " (Agnt_Sno, Recv_Date, Recv_Amt) VALUES (?, ?, ?)",
                       dao::opt::FailOnError, {agency, dmy(date), rs(amount)});
    };
    receipt("Comm_Recv", 1, "10/05/2025", "12000");
    receipt("Comm_Recv", 2, "10/05/2025", "6000");
    receipt("Incv_Recv", 2, "10/06/2025", "4000");
    struct Case {
        bool group;
        std::int16_t agency;
        std::string want;
    };
    // In group mode agency 2 has 6,000 + 4,000 = 10,000, below 20,000, so no tax. Outside it the
    // agency number is ignored: 12,000 + 6,000 + 4,000 = 22,000 passes the limit and the whole sum
    // is taxed, 2,200, not just the 2,000 above it.
    const Case cases[] = {
        {true, 1, "2025-2026 10 20000 | 12000 0 12000 | 0"},
        {true, 2, "2025-2026 10 20000 | 6000 4000 10000 | 0"},
        {false, 1, "2025-2026 10 20000 | 18000 4000 22000 | 2200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " " + std::to_string(c.agency));
        // The rebuild takes no agency argument; these two globals are what select the receipts it
        // counts.
        gbGroupMode = c.group;
        gnAgntSno = c.agency;
        EXPECT_EQ(rebuilt(), std::vector<std::string>{c.want});
    }
    // The globals outlive the fixture object, so they are put back for the tests that follow.
    // EXPECT_EQ does not leave the test on a mismatch, so this is still reached.
    gbGroupMode = false;
    gnAgntSno = 0;
}

TEST_F(TdsSummary, TaxKeepsFourDecimals)
{
    rate("01/04/2011", 10, 0, "0");
    // 10 % of 1,234.56 is 123.456; rounding to paise would give 123.46 and fail the comparison.
    comm("15/05/2011", "1234.56");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"2011-2012 10 0 | 1234.56 0 1234.56 | 123.456"}));
}

TEST_F(TdsSummary, DayCombinesCommissionAndIncentiveAndANegativeDayBearsNone)
{
    rate("01/04/2011", 10, 0, "0");
    // The 15th nets 150 and bears 15. Taxing the year's net of 130 instead would give 13, so the
    // expected 15 shows that the days are taxed separately.
    comm("15/05/2011", "100");
    incv("15/05/2011", "50");
    comm("16/05/2011", "-30");
    incv("16/05/2011", "10");
    // The 16th nets -20: no tax, yet its amounts count.
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"2011-2012 10 0 | 70 60 130 | 15"}));
}

TEST_F(TdsSummary, RateChangeWithinAYearGivesTwoRowsAndEarlyDaysRateNothing)
{
    rate("01/06/2016", 5, 0, "0");
    rate("01/10/2016", 2, 0, "0");
    comm("15/05/2016", "300");  // before every row
    comm("15/06/2016", "1000");
    comm("15/10/2016", "1000");
    // No rate starts in 2017, so the 2 % row of October 2016 still applies: 500 bears 10.
    comm("15/10/2017", "500");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"2016-2017 0 0 | 300 0 300 | 0", "2016-2017 2 0 | 1000 0 1000 | 20",
                                                   "2016-2017 5 0 | 1000 0 1000 | 50",
                                                   "2017-2018 2 0 | 500 0 500 | 10"}));
}

// The shipped rows: rate, cess and the yearly amount free of tax on both
// sides of each change.
TEST_F(TdsSummary, ShippedRatesCessAndThresholds)
{
    shipped();
    // Each case is a single receipt, so its amount is the year's income. An amount equal to the
    // limit bears nothing and 0.01 more makes all of it taxable: 2,500.01 at 10 % with 3 % cess is
    // 257.50103, held to four decimals as 257.501.
    struct Case {
        const char* date;
        const char* amount;
        const char* row;
    } cases[] = {
        // 5 % to 31.5.2007 with 3 % cess; 10 % from 1.6.2007, cess to 2008-09.
        {"31/05/2007", "3000", "2007-2008 5 2500 | 3000 0 3000 | 154.5"},
        {"15/06/2007", "3000", "2007-2008 10 2500 | 3000 0 3000 | 309"},
        {"15/06/2008", "2500", "2008-2009 10 2500 | 2500 0 2500 | 0"},
        {"15/06/2008", "2500.01", "2008-2009 10 2500 | 2500.01 0 2500.01 | 257.501"},
        {"15/06/2009", "3000", "2009-2010 10 2500 | 3000 0 3000 | 300"},
        // Rs 5,000 from 1.7.2010.
        {"30/06/2010", "3000", "2010-2011 10 2500 | 3000 0 3000 | 300"},
        {"15/07/2010", "5000", "2010-2011 10 5000 | 5000 0 5000 | 0"},
        {"15/07/2010", "5000.01", "2010-2011 10 5000 | 5000.01 0 5000.01 | 500.001"},
        // 5 % and Rs 15,000 from 1.6.2016.
        {"31/05/2016", "6000", "2016-2017 10 5000 | 6000 0 6000 | 600"},
        {"15/06/2016", "15000", "2016-2017 5 15000 | 15000 0 15000 | 0"},
        {"15/06/2016", "15000.01", "2016-2017 5 15000 | 15000.01 0 15000.01 | 750.0005"},
        // Rs 20,000 from 1.4.2025.
        {"31/03/2025", "15000.01", "2024-2025 2 15000 | 15000.01 0 15000.01 | 300.0002"},
        {"15/04/2025", "20000", "2025-2026 2 20000 | 20000 0 20000 | 0"},
        {"15/04/2025", "20000.01", "2025-2026 2 20000 | 20000.01 0 20000.01 | 400.0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.amount);
        // Without this the earlier cases' receipts would stay and add rows or income to the one
        // expected row.
        gdbPos.execute("DELETE FROM Comm_Recv");
        comm(c.date, c.amount);
        EXPECT_EQ(rebuilt(), std::vector<std::string>{c.row});
    }
}

TEST_F(TdsSummary, ShippedRowInForceCarriesCessAndThreshold)
{
    shipped();
    const data::rules::TdsTerms before = data::rules::TdsTermsOn(dmy("30/06/2010"));
    const data::rules::TdsTerms after = data::rules::TdsTermsOn(dmy("01/07/2010"));
    // An assertion that ends the test, since the values compared below mean little unless both
    // dates found a rate row.
    ASSERT_TRUE(before.inForce() && after.inForce());
    EXPECT_EQ(before.rate, rs("10"));
    EXPECT_EQ(before.threshold, rs("2500"));
    EXPECT_EQ(after.threshold, rs("5000"));
    EXPECT_EQ(after.from, dmy("01/07/2010"));
    EXPECT_EQ(data::rules::TdsTermsOn(dmy("31/03/2009")).cessRate, rs("3"));
    // 10 % with 3 % cess on it deducts 10.30 %: 103.00 of 1,000.
    EXPECT_EQ(data::rules::TdsTermsOn(dmy("31/03/2009")).rateWithCess(), rs("10.3"));
    // The 1,000 is below the 2,500 yearly amount seen in the 2008-2009 rows above, yet 103 is
    // deducted: deductedOn applies rate and cess only, and comparing with the threshold is left to
    // its caller.
    EXPECT_EQ(data::rules::TdsTermsOn(dmy("31/03/2009")).deductedOn(rs("1000")), rs("103"));
    EXPECT_EQ(data::rules::TdsTermsOn(dmy("01/04/2009")).cessRate, rs("0"));
    // A date before the first shipped row gives terms that are not in force and deduct zero,
    // rather than an error.
    EXPECT_FALSE(data::rules::TdsTermsOn(dmy("30/09/1991")).inForce());
    EXPECT_EQ(data::rules::TdsTermsOn(dmy("30/09/1991")).deductedOn(rs("1000")), rs("0"));
}

TEST_F(TdsSummary, UndatedReceiptsFormARowOfTheirOwn)
{
    rate("01/04/2011", 10, 0, "0");
    // With no date there is neither a year nor a rate to look up, so both receipts land in one row
    // with years 0-0, rate 0 and no tax, while their 40 + 5 still counts as income.
    comm("", "40");
    incv("", "5");
    comm("15/05/2011", "100");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"0-0 0 0 | 40 5 45 | 0", "2011-2012 10 0 | 100 0 100 | 10"}));
}

TEST_F(TdsSummary, NoReceiptsLeaveTheTableEmptyAndARebuildReplacesTheRows)
{
    EXPECT_TRUE(rebuilt().empty());
    rate("01/04/2011", 10, 0, "0");
    comm("15/05/2011", "100");
    // Run twice on purpose: a rebuild that added to the old rows would leave a second row or a
    // doubled 200.
    rebuilt();
    EXPECT_EQ(rebuilt(), std::vector<std::string>{"2011-2012 10 0 | 100 0 100 | 10"});
}

TEST_F(TdsSummary, TwoConnectionsRebuildTheirOwnTablesOnly)
{
    rate("01/04/2011", 10, 0, "0");
    comm("15/05/2011", "100");
    // A second connection to the same file, so both see the same receipts while each fills its own
    // work table.
    dao::Database other = dao::Engine::instance().defaultWorkspace().openDatabase(gdbPos.name());
    {
        data::WorkTable theirs(other, data::kRptWorkTablePrefix, tdsSummaryDesc());
        ASSERT_NE(theirs.name(), table_->name());
        RebuildTDSSmry(gdbPos, table_->name());
        // Added after the first table was built and before the second, so the first must keep 100
        // and tax 10 while the second shows 100 + 50 = 150 and tax 15.
        comm("15/06/2011", "50", other);
        RebuildTDSSmry(other, theirs.name());
        EXPECT_EQ(summary(table_->name()), std::vector<std::string>{"2011-2012 10 0 | 100 0 100 | 10"});
        EXPECT_EQ(summary(theirs.name(), other), std::vector<std::string>{"2011-2012 10 0 | 150 0 150 | 15"});
        // The rebuild writes only to the table it is given, so TDS_Smry stays empty.
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM TDS_Smry"), 0);
    }
    // The inner block has ended by now, so the second work table is gone before its connection
    // closes.
    other.close();
}

}  // namespace
}  // namespace kd::commission
