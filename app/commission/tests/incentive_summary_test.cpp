// The incentive summary over deposits and receipts written as rows.
#include "../../schemes/sb/tests/sb_fixture.h"

#include <commission/incentive_summary.h>
#include <rd/deposit_incentive.h>

#include <kd/data/current_agency.h>
#include <kd/data/periods.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/work_tables.h>

#include <memory>

namespace kd::commission {
namespace {

class IncvSummary : public kd::schemes::testing::SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        staging_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvStagingDesc());
        summary_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvSummaryDesc());
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gnAgntSno = 0;
        staging_.reset();
        summary_.reset();
        SchemeFiles::TearDown();
    }
    IncvTables tables() const { return {staging_->name(), summary_->name()}; }

    static void rdRate(const std::string& from, double incentive)
    {
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, ?)",
                         dao::opt::FailOnError, {dmy(from), incentive});
    }
    static void fdRate(const std::string& from, double incentive)
    {
        gdbRates.execute("INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, 0.5, ?)",
                         dao::opt::FailOnError, {dmy(from), incentive});
    }
    static void rdAccount(int id, const std::string& passed, int status, int agency = 1)
    {
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status) VALUES (?, ?, "
                       "?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, agency, id * 10, "RD" + std::to_string(id), dmy(passed), status});
    }
    static void rdDeposit(int account, const std::string& date, const std::string& amount, bool dishonoured = false)
    {
        static int tran = 0;
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, 1, ?)",
                       dao::opt::FailOnError, {++tran, account, dmy(date), rs(amount), dishonoured});
    }
    static void ppfAccount(int id, const std::string& passed, int status)
    {
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date, Acnt_Status) VALUES "
                       "(?, 1, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, id * 10, "PPF" + std::to_string(id), dmy(passed), status});
    }
    static void ppfDeposit(int account, const std::string& date, const std::string& amount, bool dishonoured)
    {
        gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES (?, ?, "
                       "?, 1, ?)",
                       dao::opt::FailOnError, {account, dmy(date), rs(amount), dishonoured});
    }
    static void fdAccount(int id, const std::string& passed, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
                       "(?, 1, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError, {id, id * 10, "TD" + std::to_string(id), dmy(passed), rs(amount)});
    }
    static void purchase(int type, const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO NSCKVPTransaction (NK_Type, Agnt_Sno, Indv_Sno, NK_Date, NK_Amount) VALUES (?, 1, "
                       "7, ?, ?)",
                       dao::opt::FailOnError, {type, dmy(date), rs(amount)});
    }
    static void receipt(int id, int scheme, int year, int quarter, const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt) VALUES (?, ?, "
                       "?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, scheme, year, quarter, dmy(date), rs(amount)});
    }
    // "scheme year/quarter new deposit due | id date amount" per summary row.
    static std::vector<std::string> summaryOf(const std::string& table, dao::Database& db = gdbPos)
    {
        dao::Recordset r = db.openRecordset("SELECT * FROM " + dao::bracketName(table) +
                                                " ORDER BY Scheme, [Year], Quarter",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::vector<std::string> out;
        for (; !r.eof(); r.moveNext()) {
            const auto text = [&](const char* f) {
                const dao::Variant v = r.value(f);
                if (v.isNull()) return std::string("-");
                if (v.isDate()) return v.toDate().toDmy();
                return std::string(f).find("Amt") != std::string::npos ? v.toCurrency().toString()
                                                                       : std::to_string(v.toLong());
            };
            out.push_back(text("Scheme") + " " + text("Year") + "/" + text("Quarter") + " " + text("New_Acnt") + " " +
                          text("Depo_Amt") + " " + text("Incv_DueAmt") + " | " + text("Incv_Idno") + " " +
                          text("Recv_Date") + " " + text("Recv_Amt"));
        }
        r.close();
        return out;
    }
    // One passed account at 1%: 1,000 in January, a dishonoured 700, 300 in April.
    static void oneAccountsDeposits()
    {
        rdRate("01/01/2000", 1);
        rdAccount(1, "10/01/2012", 1);
        rdDeposit(1, "10/01/2012", "1000");
        rdDeposit(1, "11/01/2012", "700", true);
        rdDeposit(1, "01/04/2012", "300");
    }
    std::vector<std::string> rebuilt()
    {
        RebuildIncvSmry(gdbPos, tables());
        return summaryOf(summary_->name());
    }

    std::unique_ptr<data::WorkTable> staging_, summary_;
};

TEST(IncvQuarters, CalendarQuartersAndTheirBounds)
{
    EXPECT_EQ(calQuarter(3), 1);
    EXPECT_EQ(calQuarter(4), 2);
    EXPECT_EQ(calQuarter(9), 3);
    EXPECT_EQ(calQuarter(12), 4);
    EXPECT_EQ(quarterFirstDay(2012, 3).toDmy(), "01/07/2012");
    EXPECT_EQ(quarterLastDay(2012, 1).toDmy(), "31/03/2012");
    EXPECT_EQ(quarterLastDay(2012, 2).toDmy(), "30/06/2012");
    EXPECT_EQ(quarterLastDay(2012, 4).toDmy(), "31/12/2012");
}

TEST_F(IncvSummary, DepositsFallInTheirCalendarQuartersAtTheRateOfTheQuartersLastDay)
{
    rdRate("01/01/2000", 1);
    // From 15 February 2012 2 %, from 15 October 2012 3 %: January's and
    // March's deposits earn the 2 % of 31 March 2012, April's the 2 % of
    // 30 June, December's the 3 % of 31 December.
    rdRate("15/02/2012", 2);
    rdRate("15/10/2012", 3);
    rdAccount(1, "10/01/2012", 1);
    rdDeposit(1, "10/01/2012", "1000");
    rdDeposit(1, "31/03/2012", "500");
    rdDeposit(1, "01/04/2012", "300");
    rdDeposit(1, "31/12/2012", "200");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 2012/1 1 1500 30 | - - -", "5 2012/2 0 300 6 | - - -",
                                                   "5 2012/4 0 200 6 | - - -"}));
}

// Incentive Maintenance and the RD incentive view, side by side: the rate
// went from 0.5 % to 1 % on 1 December 2010. Maintenance prices each quarter
// on its own last day (June 2010 at 0.5 %, March 2011 at 1 %); the view
// prices the year's total at the 1 % of 31 March 2011.
TEST_F(IncvSummary, MaintenancePricesEachQuarterOnItsLastDayTheViewTheYearOnItsLast)
{
    rdRate("01/04/2009", 0.5);
    rdRate("01/12/2010", 1);
    rdAccount(1, "15/05/2010", 1);
    rdDeposit(1, "20/02/2010", "4000");
    rdDeposit(1, "15/05/2010", "10000");
    rdDeposit(1, "20/01/2011", "5000");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 2010/1 0 4000 20 | - - -", "5 2010/2 1 10000 50 | - - -",
                                                   "5 2011/1 0 5000 50 | - - -"}));
    const auto maintenanceOfYear = [&](int firstYear) {
        const dao::Date from = dao::Date::fromYmd(firstYear, 4, 1), next = dao::Date::fromYmd(firstYear + 1, 4, 1);
        dao::Currency due;
        dao::Recordset r = gdbPos.openRecordset("SELECT [Year], Quarter, Incv_DueAmt FROM " +
                                                    dao::bracketName(summary_->name()),
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            const dao::Date first = quarterFirstDay(r.value("Year").toLong(), r.value("Quarter").toLong());
            if (first >= from && first < next) due += r.value("Incv_DueAmt").toCurrency();
        }
        r.close();
        return due;
    };
    const auto viewOfYear = [](int firstYear) {
        dao::QueryParams params;
        data::addYearQuarterParams(params, firstYear, std::nullopt);
        const dao::BoundQuery b = dao::bindQuery(schemes::rd::incentiveQuartersSql(), params);
        dao::Recordset r = gdbPos.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        dao::Currency total;
        for (; !r.eof(); r.moveNext())
            if (!r.value("Deposit").isNull()) total += r.value("Deposit").toCurrency();
        r.close();
        return schemes::rd::yearIncentive(total, firstYear + 1);
    };
    EXPECT_EQ(viewOfYear(2010), rs("150"));
    EXPECT_EQ(maintenanceOfYear(2010), rs("100"));
    EXPECT_EQ(viewOfYear(2009), rs("20"));
    EXPECT_EQ(maintenanceOfYear(2009), rs("20"));
}

TEST_F(IncvSummary, OnlyHonouredDepositsOfPassedAccountsCount)
{
    rdRate("01/01/2000", 1);
    gdbRates.execute("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, 1, 1)",
                     dao::opt::FailOnError, {dmy("01/01/2000")});
    rdAccount(1, "05/05/2012", 3);  // matured: still counts
    rdDeposit(1, "05/05/2012", "1000");
    // A dishonoured instalment is left out, as the RD incentive view leaves it.
    rdDeposit(1, "06/05/2012", "700", true);
    rdAccount(2, "07/05/2012", 0);  // not passed: neither deposits nor a new account
    rdDeposit(2, "07/05/2012", "900");
    // Opened in a quarter without deposits: counted there, no row of its own.
    rdAccount(3, "01/08/2012", 1);
    rdDeposit(3, "01/10/2012", "100");
    ppfAccount(4, "02/05/2012", 1);
    ppfDeposit(4, "02/05/2012", "1250", false);
    ppfDeposit(4, "03/05/2012", "400", true);
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 2012/2 1 1000 10 | - - -", "5 2012/4 0 100 1 | - - -",
                                                   "6 2012/2 1 1250 12.5 | - - -"}));
}

// A file made before the index of the honoured deposits, and the one of the
// accounts by opening day, sums as before without them (a statement naming
// a missing index would fail), gets them as it opens, and sums alike with
// them. Few accounts fail the test, so every honoured deposit is summed and
// theirs taken away.
TEST_F(IncvSummary, AFileWithoutTheIndexesOfTheSumsSumsAlikeAndGetsThemAsItOpens)
{
    oneAccountsDeposits();
    // Not a deposit: not summed.
    gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (900, 1, ?, 5000, "
                   "2)",
                   dao::opt::FailOnError, {dmy("12/01/2012")});
    rdAccount(2, "07/05/2012", 0);
    rdDeposit(2, "07/05/2012", "900");
    // Opened in a quarter of no deposit: no line of their own.
    for (int id : {3, 4, 5}) rdAccount(id, "15/08/2012", 1);
    for (const auto& [table, index] : {std::pair{"RD_Tran", "O_RD_TRAN_HONOURED"}, std::pair{"RD_Main", "O_RD_PASS"}}) {
        dao::TableDef td = gdbPos.tableDef(table);
        td.deleteIndex(index);
        ASSERT_FALSE(gdbPos.tableDef(table).hasIndex(index));
    }
    const std::vector<std::string> sums{"5 2012/1 1 1000 10 | - - -", "5 2012/2 0 300 3 | - - -"};
    EXPECT_EQ(rebuilt(), sums);

    data::DBCreate::UpgradeSchemeFile(gdbPos);
    EXPECT_TRUE(gdbPos.tableDef("RD_Tran").hasIndex("O_RD_TRAN_HONOURED"));
    EXPECT_TRUE(gdbPos.tableDef("RD_Main").hasIndex("O_RD_PASS"));
    EXPECT_EQ(rebuilt(), sums);
}

// A file whose honoured deposits' index holds their date and amount alone has
// it made again as it opens: a span's sum is then read from the index alone,
// where the older one sent SQLite to the table for every deposit.
TEST_F(IncvSummary, TheHonouredDepositsSumIsReadFromTheirIndexAlone)
{
    oneAccountsDeposits();
    const std::string sum = "SELECT Sum(tr.Tran_Amt) " + schemes::rd::honouredDepositsSql(gdbPos) +
                            " AND tr.Tran_Date >= ? AND tr.Tran_Date < ?";
    const auto plan = [&] {
        dao::Recordset rs = gdbPos.openRecordset("EXPLAIN QUERY PLAN " + sum, dao::RecordsetType::Snapshot,
                                                 dao::opt::None, {dmy("01/01/2012"), dmy("01/07/2012")});
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        rs.close();
        return steps;
    };
    EXPECT_NE(plan().find("USING COVERING INDEX RD_Tran__O_RD_TRAN_HONOURED"), std::string::npos) << plan();

    dao::TableDef td = gdbPos.tableDef("RD_Tran");
    td.deleteIndex("O_RD_TRAN_HONOURED");
    dao::appendIndexes(td, {dao::PartIdx("O_RD_TRAN_HONOURED", "Tran_Date;Tran_Amt",
                                         "Tran_Type = 1 AND Coalesce(IsDisHonoured, 0) = 0")});
    EXPECT_EQ(plan().find("COVERING"), std::string::npos) << plan();

    data::DBCreate::UpgradeSchemeFile(gdbPos);
    EXPECT_NE(plan().find("USING COVERING INDEX RD_Tran__O_RD_TRAN_HONOURED"), std::string::npos) << plan();
    dao::Recordset got = gdbPos.openRecordset(sum, dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                              {dmy("01/01/2012"), dmy("01/07/2012")});
    EXPECT_EQ(got.field(0).value().toCurrency(), rs("1300"));
    got.close();
}

// Each deposit lands in the quarter of its own day: the first and last day of
// a month, 31 March and 1 April, 31 December and 1 January, a deposit kept
// with a time of day; a dishonoured PPF cheque, a PPF deposit of no account
// and one of an account not passed stay out; purchases and time deposits
// count an account opened each, two on one day two.
TEST_F(IncvSummary, DepositsOnTheQuartersEdgesFallInTheirOwnQuarters)
{
    rdRate("01/01/2000", 10);
    fdRate("01/01/2000", 1);
    gdbRates.execute("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, 1, 1)",
                     dao::opt::FailOnError, {dmy("01/01/2000")});
    rdAccount(1, "01/03/2012", 1);
    rdDeposit(1, "01/03/2012", "100");
    // 31 March late in the day is still the first quarter.
    gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (800, 1, ?, 200, "
                   "1)",
                   dao::opt::FailOnError, {dao::Date::fromSerial(dmy("31/03/2012").serialValue() + 0.75)});
    rdDeposit(1, "01/04/2012", "400");
    rdDeposit(1, "31/12/2012", "800");
    rdDeposit(1, "01/01/2013", "1600");
    ppfAccount(2, "01/05/2012", 1);
    ppfDeposit(2, "01/05/2012", "1000", false);
    ppfDeposit(2, "31/05/2012", "2000", false);
    ppfDeposit(2, "30/06/2012", "4000", true);  // dishonoured
    ppfDeposit(2, "01/07/2012", "500", false);
    ppfDeposit(99, "15/05/2012", "7000", false);  // no account 99
    ppfAccount(3, "10/05/2012", 0);
    ppfDeposit(3, "10/05/2012", "3000", false);  // not passed
    purchase(2, "31/03/2012", "100");
    purchase(2, "31/03/2012", "300");
    purchase(2, "01/04/2012", "50");
    fdAccount(4, "30/09/2012", "1000");
    fdAccount(5, "01/10/2012", "2000");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{
                             "2 2012/1 2 400 0 | - - -", "2 2012/2 1 50 0 | - - -", "5 2012/1 1 300 30 | - - -",
                             "5 2012/2 0 400 40 | - - -", "5 2012/4 0 800 80 | - - -", "5 2013/1 0 1600 160 | - - -",
                             "6 2012/2 1 3000 30 | - - -", "6 2012/3 0 500 5 | - - -", "7 2012/3 1 1000 10 | - - -",
                             "7 2012/4 1 2000 20 | - - -"}));
}

// Deposits fifty years apart: every quarter between is looked at, more than
// one statement takes, and only those holding deposits have a row.
TEST_F(IncvSummary, DepositsDecadesApartEachKeepTheirQuarter)
{
    rdRate("01/01/1900", 10);
    rdAccount(1, "15/02/1960", 1);
    rdDeposit(1, "15/02/1960", "100");
    rdDeposit(1, "20/08/1987", "250");
    rdDeposit(1, "30/11/2012", "1000");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 1960/1 1 100 10 | - - -", "5 1987/3 0 250 25 | - - -",
                                                   "5 2012/4 0 1000 100 | - - -"}));
}

TEST_F(IncvSummary, TimeDepositsBeforeTheirFirstRateEarnNothingAndPurchasesShareTheNscRate)
{
    fdRate("01/04/2012", 1);
    fdAccount(1, "31/03/2012", "5000");
    fdAccount(2, "01/04/2012", "3000");
    gdbRates.execute("INSERT INTO NSCCommIncRates (NSC_DateWef, NSC_CommRates, NSC_IncenRates) VALUES (?, 0.5, 0.25)",
                     dao::opt::FailOnError, {dmy("01/01/2000")});
    purchase(2, "10/02/2012", "1000");
    purchase(3, "11/02/2012", "2000");
    purchase(3, "12/02/2012", "2000");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"2 2012/1 1 1000 2.5 | - - -", "3 2012/1 2 4000 10 | - - -",
                                                   "7 2012/1 1 5000 0 | - - -", "7 2012/2 1 3000 30 | - - -"}));
}

TEST_F(IncvSummary, ReceiptsLandOnTheirQuarterAndARebuildReplacesEverything)
{
    rdRate("01/01/2000", 10);
    rdAccount(1, "10/01/2012", 1);
    rdDeposit(1, "10/01/2012", "1000");
    rdDeposit(1, "10/04/2012", "1000");
    receipt(1, 5, 2012, 1, "20/04/2012", "120");
    receipt(2, 5, 2013, 1, "20/04/2013", "50");  // no deposits that quarter: shown nowhere
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 2012/1 1 1000 100 | 1 20/04/2012 120",
                                                   "5 2012/2 0 1000 100 | - - -"}));
    const std::string staged = "SELECT Count(*) AS N FROM " + dao::bracketName(staging_->name());
    StageIncvDeposits(gdbPos, tables());
    EXPECT_EQ(countOf(staged), 2);
    gdbPos.execute("DELETE FROM Incv_Recv", dao::opt::FailOnError);
    rdDeposit(1, "10/05/2012", "500");
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{"5 2012/1 1 1000 100 | - - -", "5 2012/2 0 1500 150 | - - -"}));
    // The staged deposits of before go with it.
    EXPECT_EQ(countOf(staged), 0);
    StageIncvDeposits(gdbPos, tables());
    EXPECT_EQ(countOf(staged), 3);
}

TEST_F(IncvSummary, InAnAgencyGroupOnlyThisAgencysBusinessIsStagedAndCounted)
{
    rdRate("01/01/2000", 1);
    rdAccount(1, "10/01/2012", 1, 1);
    rdDeposit(1, "10/01/2012", "1000");
    rdAccount(2, "11/01/2012", 1, 2);
    rdDeposit(2, "11/01/2012", "3000");
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(rebuilt(), std::vector<std::string>{"5 2012/1 1 3000 30 | - - -"});
}

// The month sums read the deposits apart from their accounts: a deposit whose
// account is not on file, a withdrawal, another agency's account in a group
// and an account not passed still stay out, and an account passed counts all
// its months.
TEST_F(IncvSummary, MonthSumsLeaveOutDepositsWithoutACountingAccount)
{
    rdRate("01/01/2000", 10);
    rdAccount(1, "10/01/2012", 1, 1);
    rdDeposit(1, "10/01/2012", "1000");
    rdDeposit(1, "31/03/2012", "400");
    rdDeposit(1, "01/04/2012", "600");
    rdDeposit(9, "15/01/2012", "7000");  // no account 9
    gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (900, 1, ?, "
                   "5000, 2)",
                   dao::opt::FailOnError, {dmy("20/01/2012")});
    rdAccount(2, "11/01/2012", 1, 2);
    rdDeposit(2, "11/01/2012", "3000");
    rdAccount(3, "12/02/2012", 0, 1);
    rdDeposit(3, "12/02/2012", "800");
    const auto challanOf = [] {
        IncvChoice c;
        c.schemes.fill(true);
        std::vector<std::string> out;
        for (const IncvChallanRow& r : incvChallanRows(gdbPos, incvChallanMonths(gdbPos, c)))
            out.push_back(std::to_string(r.month) + " " + r.amounts[3].toString());
        return out;
    };
    RebuildIncvSmry(gdbPos, tables());
    EXPECT_EQ(summaryOf(summary_->name()),
              (std::vector<std::string>{"5 2012/1 2 4400 440 | - - -", "5 2012/2 0 600 60 | - - -"}));
    EXPECT_EQ(challanOf(), (std::vector<std::string>{"1 4000", "3 400", "4 600"}));

    gbGroupMode = true;
    gnAgntSno = 1;
    RebuildIncvSmry(gdbPos, tables());
    EXPECT_EQ(summaryOf(summary_->name()),
              (std::vector<std::string>{"5 2012/1 1 1400 140 | - - -", "5 2012/2 0 600 60 | - - -"}));
    EXPECT_EQ(challanOf(), (std::vector<std::string>{"1 1000", "3 400", "4 600"}));
}

TEST_F(IncvSummary, TwoConnectionsRebuildTheirOwnTablesOnly)
{
    rdRate("01/01/2000", 1);
    rdAccount(1, "10/01/2012", 1);
    rdDeposit(1, "10/01/2012", "1000");
    dao::Database other = dao::Engine::instance().defaultWorkspace().openDatabase(gdbPos.name());
    {
        data::WorkTable theirStaging(other, data::kRptWorkTablePrefix, incvStagingDesc());
        data::WorkTable theirSummary(other, data::kRptWorkTablePrefix, incvSummaryDesc());
        RebuildIncvSmry(gdbPos, tables());
        rdDeposit(1, "10/02/2012", "500");
        RebuildIncvSmry(other, {theirStaging.name(), theirSummary.name()});
        EXPECT_EQ(summaryOf(summary_->name()), std::vector<std::string>{"5 2012/1 1 1000 10 | - - -"});
        EXPECT_EQ(summaryOf(theirSummary.name(), other), std::vector<std::string>{"5 2012/1 1 1500 15 | - - -"});
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Incv_Smry"), 0);
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Smry"), 0);
    }
    other.close();
}

TEST(IncvTotals, EachRowAddsToExactlyOneReceiptTotal)
{
    const auto rs = [](const char* t) { return *dao::Currency::parse(t); };
    IncvTotals t;
    t.add(rs("10000"), rs("100"), rs("120"));  // in excess
    t.add(rs("10000"), rs("100"), rs("80"));   // short
    t.add(rs("10000"), rs("100"), std::nullopt);
    t.add(rs("5000"), rs("50"), rs("50"));
    t.add(rs("5000"), rs("50"), rs("0"));  // removed receipt: not received
    EXPECT_EQ(t.deposit, rs("40000"));
    EXPECT_EQ(t.incentive, rs("400"));
    EXPECT_EQ(t.received, rs("250"));
    EXPECT_EQ(t.regular, rs("230"));
    EXPECT_EQ(t.excess, rs("20"));
    EXPECT_EQ(t.less, rs("20"));
    EXPECT_EQ(t.notReceived, rs("150"));
}

// Quarterly rows: one correct, one in excess, one short, one never received,
// one whose receipt was taken away (stored as 0).
TEST_F(IncvSummary, ReceiptBoxesPickTheirRowsAndReports)
{
    const char* rows[] = {"(1, 5, 2012, 1, 100, 100)", "(2, 5, 2012, 2, 100, 120)", "(3, 5, 2012, 3, 100, 80)",
                          "(Null, 5, 2012, 4, 100, Null)", "(0, 5, 2013, 1, 100, 0)"};
    for (const char* r : rows)
        gdbPos.execute("INSERT INTO " + dao::bracketName(summary_->name()) +
                           " (Incv_Idno, Scheme, [Year], Quarter, Incv_DueAmt, Recv_Amt) VALUES " + r,
                       dao::opt::FailOnError);
    struct Case {
        bool correct, notReceived, wrong;
        std::vector<std::string> shown;  // year/quarter
        int report;
        std::string name;
    } cases[] = {
        {true, true, true, {"2012/1", "2012/2", "2012/3", "2012/4", "2013/1"}, 1258, "Incentive Summary"},
        {true, false, true, {"2012/1", "2012/2", "2012/3"}, 1258, "Incentive Recieved"},
        {true, true, false, {"2012/1", "2012/4", "2013/1"}, 1261, "Incentive Correct Received Or Not Received"},
        {false, true, true, {"2012/2", "2012/3", "2012/4", "2013/1"}, 1258, "Incentive Wrong Received or Not Received"},
        {false, false, true, {"2012/2", "2012/3"}, 1258, "Wrong Incentive Report"},
        {true, false, false, {"2012/1"}, 1260, "Correct Incentive Received"},
        {false, true, false, {"2012/4", "2013/1"}, 1259, "Incentive Not Received"},
        {false, false, false, {}, 0, ""},
    };
    for (const Case& c : cases) {
        IncvChoice choice;
        choice.mode = IncvMode::Quarterly;
        choice.schemes.fill(true);
        choice.correct = c.correct;
        choice.notReceived = c.notReceived;
        choice.wrong = c.wrong;
        std::vector<std::string> shown;
        for (const IncvQuarterRow& r : incvQuarterRows(gdbPos, tables(), incvFilter(choice)))
            shown.push_back(std::to_string(r.year) + "/" + std::to_string(r.quarter));
        EXPECT_EQ(shown, c.shown) << c.correct << c.notReceived << c.wrong;
        const std::optional<IncvReport> rpt = incvReportOf(choice, 0);
        EXPECT_EQ(rpt ? rpt->id : 0, c.report) << c.correct << c.notReceived << c.wrong;
        EXPECT_EQ(rpt && rpt->name ? *rpt->name : "", c.name);
    }
}

TEST_F(IncvSummary, ChallanMonthsFollowTheTickedSchemesButShowEverySchemesAmounts)
{
    rdRate("01/01/2000", 1);
    rdAccount(1, "10/01/2012", 1);
    rdDeposit(1, "10/01/2012", "1000");
    fdRate("01/01/2000", 1);
    fdAccount(2, "20/01/2012", "5000");
    fdAccount(3, "20/02/2012", "3000");
    fdAccount(4, "20/04/2012", "2000");
    RebuildIncvSmry(gdbPos, tables());
    IncvChoice c;
    c.schemes = {false, false, false, true, false, false, false};  // RD only
    std::vector<IncvChallanRow> rows = incvChallanRows(gdbPos, incvChallanMonths(gdbPos, c));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].month, 1);
    EXPECT_EQ(rows[0].amounts[3].toString(), "1000");
    EXPECT_EQ(rows[0].amounts[4].toString(), "5000");
    EXPECT_EQ(rows[0].total.toString(), "6000");
    // A year and quarter chosen: that quarter's months only.
    c.schemes.fill(true);
    c.yearFrom = 2012;
    c.quarter = 1;
    rows = incvChallanRows(gdbPos, incvChallanMonths(gdbPos, c));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].month, 2);
    EXPECT_EQ(rows[1].total.toString(), "3000");
    const std::array<IncvChallanCell, 7> cells = incvChallanSummary(gdbPos, tables(), 2012, 1);
    EXPECT_EQ(cells[3].deposit->toString(), "1000");
    EXPECT_EQ(cells[4].deposit->toString(), "8000");
    EXPECT_EQ(cells[4].incentive->toString(), "80");
    EXPECT_FALSE(cells[0].deposit.has_value());
}

// The summary summed as the deposits are read and the challan read from the
// deposits must give what the staged deposits give: NSC and KVP apart by their type, a dishonoured deposit and
// an account not passed left out, two deposits of a month summed.
TEST_F(IncvSummary, SummedQuartersGiveTheSameSummaryAndChallanAsTheStagedDeposits)
{
    rdRate("01/01/2000", 10);
    fdRate("01/01/2000", 1);
    rdAccount(1, "10/01/2012", 1);
    rdDeposit(1, "10/01/2012", "1000");
    rdDeposit(1, "25/01/2012", "500");
    rdDeposit(1, "05/02/2012", "300");
    rdDeposit(1, "06/02/2012", "700", true);
    rdDeposit(1, "10/04/2012", "200");
    rdAccount(2, "15/01/2012", 0);
    rdDeposit(2, "15/01/2012", "9000");
    purchase(2, "03/01/2012", "100");
    purchase(3, "04/01/2012", "200");
    fdAccount(3, "20/01/2012", "5000");
    const std::vector<std::string> summary = {"2 2012/1 1 100 0 | - - -", "3 2012/1 1 200 0 | - - -",
                                              "5 2012/1 1 1800 180 | - - -", "5 2012/2 0 200 20 | - - -",
                                              "7 2012/1 1 5000 50 | - - -"};
    // Month, NSC, KVP, RD, FD, total.
    const std::vector<std::string> challan = {"1 100 200 1500 5000 6800", "2 0 0 300 0 300", "4 0 0 200 0 200"};
    const auto challanOf = [] {
        IncvChoice c;
        c.schemes.fill(true);
        std::vector<std::string> out;
        for (const IncvChallanRow& r : incvChallanRows(gdbPos, incvChallanMonths(gdbPos, c)))
            out.push_back(std::to_string(r.month) + " " + r.amounts[0].toString() + " " + r.amounts[1].toString() +
                          " " + r.amounts[3].toString() + " " + r.amounts[4].toString() + " " + r.total.toString());
        return out;
    };
    const std::string staged = "SELECT Count(*) AS N FROM " + dao::bracketName(staging_->name());

    EXPECT_EQ(challanOf(), challan);
    StageIncvDeposits(gdbPos, tables());
    EXPECT_EQ(countOf(staged), 7);
    EXPECT_EQ(rebuilt(), summary);
    // The deposits themselves only when asked for: a rebuild empties them.
    EXPECT_EQ(countOf(staged), 0);
    StageIncvDeposits(gdbPos, tables());
    EXPECT_EQ(countOf(staged), 7);
    EXPECT_EQ(summaryOf(summary_->name()), summary);
    // The staged rows' quarters and sums are the summary's.
    dao::Recordset r = gdbPos.openRecordset("SELECT Scheme, Year(Depo_Date) AS Y, Tran_Idno AS Q, Sum(Depo_Amt) AS A "
                                            "FROM " + dao::bracketName(staging_->name()) +
                                                " GROUP BY Scheme, Year(Depo_Date), Tran_Idno ORDER BY 1, 2, 3",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    std::vector<std::string> stagedSums;
    for (; !r.eof(); r.moveNext())
        stagedSums.push_back(std::to_string(r.value("Scheme").toLong()) + " " + std::to_string(r.value("Y").toLong()) +
                             "/" + std::to_string(r.value("Q").toLong()) + " " + r.value("A").toCurrency().toString());
    r.close();
    EXPECT_EQ(stagedSums, (std::vector<std::string>{"2 2012/1 100", "3 2012/1 200", "5 2012/1 1800", "5 2012/2 200",
                                                    "7 2012/1 5000"}));
}

// The months and years are found one look at a time past the deposits that
// do not count: a dishonoured one, one of an account not passed, in a group
// one of another agency.
TEST_F(IncvSummary, ChallanMonthsAndYearsSkipTheDepositsThatDoNotCount)
{
    rdAccount(1, "15/12/2011", 1);
    rdDeposit(1, "15/12/2011", "500");
    rdDeposit(1, "20/01/2012", "700", true);
    rdDeposit(1, "31/12/2012", "250");
    rdDeposit(1, "05/05/2013", "300");
    rdAccount(2, "10/03/2012", 0);
    rdDeposit(2, "10/03/2012", "900");
    rdDeposit(2, "10/03/2014", "900");
    rdAccount(3, "10/08/2013", 1, 2);
    rdDeposit(3, "10/08/2013", "400");
    fdAccount(4, "20/02/2012", "5000");
    // Year, month, RD, FD, total.
    const auto challanOf = [](const IncvChoice& c) {
        std::vector<std::string> out;
        for (const IncvChallanRow& r : incvChallanRows(gdbPos, incvChallanMonths(gdbPos, c)))
            out.push_back(std::to_string(r.year) + "/" + std::to_string(r.month) + " " + r.amounts[3].toString() +
                          " " + r.amounts[4].toString() + " " + r.total.toString());
        return out;
    };
    IncvChoice rd;
    rd.schemes = {false, false, false, true, false, false, false};
    EXPECT_EQ(challanOf(rd), (std::vector<std::string>{"2011/12 500 0 500", "2012/12 250 0 250", "2013/5 300 0 300",
                                                       "2013/8 400 0 400"}));
    IncvChoice all;
    all.schemes.fill(true);
    EXPECT_EQ(challanOf(all), (std::vector<std::string>{"2011/12 500 0 500", "2012/2 0 5000 5000",
                                                        "2012/12 250 0 250", "2013/5 300 0 300", "2013/8 400 0 400"}));
    // The last quarter of 2012: December's deposit alone.
    all.yearFrom = 2012;
    all.quarter = 4;
    EXPECT_EQ(challanOf(all), (std::vector<std::string>{"2012/12 250 0 250"}));
    EXPECT_EQ(incvDepositYears(gdbPos), (std::vector<int>{2011, 2012, 2013}));

    gbGroupMode = true;
    gnAgntSno = 1;
    EXPECT_EQ(challanOf(rd), (std::vector<std::string>{"2011/12 500 0 500", "2012/12 250 0 250", "2013/5 300 0 300"}));
    gnAgntSno = 2;
    EXPECT_EQ(challanOf(rd), (std::vector<std::string>{"2013/8 400 0 400"}));
    EXPECT_EQ(incvDepositYears(gdbPos), (std::vector<int>{2013}));
}

// Deposits whose account does not count, beside those that do: one not
// passed, another agency's (in a group), a number two accounts hold, a
// dishonoured one, a withdrawal, numbers of no account (between two, below
// and above every one, a fraction, none) and, in July, an amount left out
// beside a counted deposit without one.
class IncvUncounted : public IncvSummary {
protected:
    void SetUp() override
    {
        IncvSummary::SetUp();
        rdRate("01/01/2000", 10);
        rdAccount(1, "01/01/2013", 1, 1);
        rdAccount(2, "05/01/2013", 3, 1);
        rdAccount(3, "10/02/2013", 0, 1);
        rdAccount(4, "11/02/2013", 1, 2);
        rdAccount(7, "12/01/2013", 1, 1);
        rdAccount(7, "12/01/2013", 1, 2);
        // Accounts without deposits: few of the accounts fail the test.
        for (int id = 20; id < 28; ++id) rdAccount(id, "01/06/2010", 1, 1);
        rdDeposit(1, "02/01/2013", "1000");
        rdDeposit(1, "15/01/2013", "500", true);
        rdDeposit(1, "03/04/2013", "1000");
        rdDeposit(2, "06/01/2013", "250.50");
        rdDeposit(3, "10/02/2013", "900");
        rdDeposit(4, "11/02/2013", "400");
        rdDeposit(7, "12/01/2013", "700");
        rdDeposit(9, "20/01/2013", "8000");
        rdDeposit(0, "23/01/2013", "40");
        rdDeposit(100, "24/03/2013", "60");
        rdDeposit(9, "05/07/2013", "70");
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (9000, NULL, ?, "
                       "6000, 1), (9001, 1.5, ?, 3000, 1), (9002, 1, ?, 5000, 2), (9003, 1, ?, NULL, 1)",
                       dao::opt::FailOnError, {dmy("21/01/2013"), dmy("22/01/2013"), dmy("25/01/2013"), dmy("05/07/2013")});
    }
    static std::vector<std::string> detailMonths(std::optional<std::string> from = {}, std::optional<std::string> upto = {})
    {
        IncvChoice c;
        c.mode = IncvMode::Detailed;
        c.schemes = {false, false, false, true, false, false, false};
        if (from) c.from = dmy(*from);
        if (upto) c.upto = dmy(*upto);
        const std::vector<IncvDetailMonth> months = incvDetailMonths(gdbPos, c);
        std::vector<std::string> out;
        for (const IncvDetailMonth& m : months)
            out.push_back(std::to_string(m.month.month) + " " + std::to_string(m.rows) + " " + m.amount.toString());
        // The list's rows are the ones counted.
        for (const IncvDetailRow& r : incvDetailPage(gdbPos, c, months, 0, 50))
            out.push_back(r.acntNo + " " + r.depoDate.toDmy() + " " + r.amount.toString());
        return out;
    }
};

TEST_F(IncvUncounted, EachDepositOfACountingAccountIsSummedOnceAndNoOther)
{
    const struct {
        bool group;
        int agency;
        std::vector<std::string> summary, detailed;
    } cases[] = {
        {false, 0,
         {"5 2013/1 5 2350.5 235.05 | - - -", "5 2013/2 0 1000 100 | - - -"},
         {"1 3 1950.5", "2 1 400", "4 1 1000", "7 1 0", "RD1 02/01/2013 1000", "RD2 06/01/2013 250.5",
          "RD7 12/01/2013 700", "RD4 11/02/2013 400", "RD1 03/04/2013 1000", "RD1 05/07/2013 0"}},
        {true, 1,
         {"5 2013/1 3 1950.5 195.05 | - - -", "5 2013/2 0 1000 100 | - - -"},
         {"1 3 1950.5", "4 1 1000", "7 1 0", "RD1 02/01/2013 1000", "RD2 06/01/2013 250.5", "RD7 12/01/2013 700",
          "RD1 03/04/2013 1000", "RD1 05/07/2013 0"}},
        // Most accounts are another agency's: each deposit's account is tested instead.
        {true, 2,
         {"5 2013/1 2 1100 110 | - - -"},
         {"1 1 700", "2 1 400", "RD7 12/01/2013 700", "RD4 11/02/2013 400"}},
    };
    for (const auto& c : cases) {
        gbGroupMode = c.group;
        gnAgntSno = c.agency;
        RebuildIncvSmry(gdbPos, tables());
        EXPECT_EQ(summaryOf(summary_->name()), c.summary) << c.agency;
        EXPECT_EQ(detailMonths(), c.detailed) << c.agency;
    }
}

TEST_F(IncvUncounted, ADetailedSpanTakesAwayOnlyItsOwnDeposits)
{
    EXPECT_EQ(detailMonths("01/01/2013", "30/04/2013"),
              (std::vector<std::string>{"1 3 1950.5", "2 1 400", "4 1 1000", "RD1 02/01/2013 1000",
                                        "RD2 06/01/2013 250.5", "RD7 12/01/2013 700", "RD4 11/02/2013 400",
                                        "RD1 03/04/2013 1000"}));
    EXPECT_EQ(detailMonths("01/02/2013", "28/02/2013"), (std::vector<std::string>{"2 1 400", "RD4 11/02/2013 400"}));
}

// The detailed list's count and total, read without its months, and its
// pages near either end read from that end: the same deposits as the months
// count, whichever way each deposit's account is tested.
TEST_F(IncvUncounted, TheDetailedCountTotalAndEndPagesHoldOnlyTheCountingDeposits)
{
    const struct {
        bool group;
        int agency;
        std::optional<std::string> from, upto;
        std::int64_t rows;
        std::string total;
        std::vector<std::string> page;
    } cases[] = {
        // 1,000 + 250.50 + 700 + 400 + 1,000 and July's deposit without an amount.
        {false, 0, {}, {}, 6, "3350.5",
         {"RD1 02/01/2013 1000", "RD2 06/01/2013 250.5", "RD7 12/01/2013 700", "RD4 11/02/2013 400",
          "RD1 03/04/2013 1000", "RD1 05/07/2013 0"}},
        // A narrow span tests each deposit's account.
        {false, 0, "01/02/2013", "28/02/2013", 1, "400", {"RD4 11/02/2013 400"}},
        {false, 0, "01/01/2013", "30/04/2013", 5, "3350.5",
         {"RD1 02/01/2013 1000", "RD2 06/01/2013 250.5", "RD7 12/01/2013 700", "RD4 11/02/2013 400",
          "RD1 03/04/2013 1000"}},
        {true, 1, {}, {}, 5, "2950.5",
         {"RD1 02/01/2013 1000", "RD2 06/01/2013 250.5", "RD7 12/01/2013 700", "RD1 03/04/2013 1000",
          "RD1 05/07/2013 0"}},
        // Most accounts another agency's: each deposit's account is tested.
        {true, 2, {}, {}, 2, "1100", {"RD7 12/01/2013 700", "RD4 11/02/2013 400"}},
    };
    for (const auto& k : cases) {
        gbGroupMode = k.group;
        gnAgntSno = k.agency;
        IncvChoice c;
        c.mode = IncvMode::Detailed;
        c.schemes = {false, false, false, true, false, false, false};
        if (k.from) c.from = dmy(*k.from);
        if (k.upto) c.upto = dmy(*k.upto);
        const IncvDetailTotal t = incvDetailTotal(gdbPos, c);
        EXPECT_EQ(t.rows, k.rows) << k.agency << " " << k.from.value_or("");
        EXPECT_EQ(t.amount.toString(), k.total) << k.agency << " " << k.from.value_or("");
        // The whole list as one page, then its last two rows alone, read from the end.
        const auto lines = [&](int first, int count) {
            std::vector<std::string> out;
            const std::optional<std::vector<IncvDetailRow>> page = incvDetailEndPage(gdbPos, c, t.rows, first, count);
            if (!page) return std::vector<std::string>{"none"};
            for (const IncvDetailRow& r : *page)
                out.push_back(r.acntNo + " " + r.depoDate.toDmy() + " " + r.amount.toString());
            return out;
        };
        EXPECT_EQ(lines(0, 100), k.page) << k.agency << " " << k.from.value_or("");
        const int last = static_cast<int>(k.rows) - 2;
        if (last >= 0) {
            EXPECT_EQ(lines(last, 100), std::vector<std::string>(k.page.end() - 2, k.page.end())) << k.agency;
        }
    }
}

// A page read knowing which schemes' sources hold none of the list's rows
// still holds every row of the others: RD, NSC and TD each left without a
// row in turn by the span, from either end and by its months.
TEST_F(IncvSummary, ADetailedPageSkipsOnlyTheSourcesCountedEmpty)
{
    rdAccount(1, "01/01/2013", 1);
    rdDeposit(1, "05/01/2013", "100");
    rdDeposit(1, "05/03/2013", "300");
    purchase(2, "06/01/2013", "1000");
    purchase(3, "06/02/2013", "2000");
    fdAccount(1, "07/02/2013", "5000");
    fdAccount(2, "07/03/2013", "6000");
    const struct {
        std::string from, upto;
        std::vector<std::string> rows;
    } cases[] = {
        {"01/01/2013", "31/03/2013",
         {"5 RD1 05/01/2013 100", "2 0 06/01/2013 1000", "3 0 06/02/2013 2000", "7 TD1 07/02/2013 5000",
          "5 RD1 05/03/2013 300", "7 TD2 07/03/2013 6000"}},
        // No purchase in March, no RD deposit in February, no TD in January.
        {"01/03/2013", "31/03/2013", {"5 RD1 05/03/2013 300", "7 TD2 07/03/2013 6000"}},
        {"01/02/2013", "28/02/2013", {"3 0 06/02/2013 2000", "7 TD1 07/02/2013 5000"}},
        {"01/01/2013", "31/01/2013", {"5 RD1 05/01/2013 100", "2 0 06/01/2013 1000"}},
    };
    for (const auto& k : cases) {
        IncvChoice c;
        c.mode = IncvMode::Detailed;
        c.schemes = {true, true, false, true, true, false, false};
        c.from = dmy(k.from);
        c.upto = dmy(k.upto);
        const IncvDetailTotal t = incvDetailTotal(gdbPos, c);
        ASSERT_EQ(t.rows, static_cast<std::int64_t>(k.rows.size())) << k.from;
        const auto lines = [](const std::vector<IncvDetailRow>& page) {
            std::vector<std::string> out;
            for (const IncvDetailRow& r : page)
                out.push_back(std::to_string(r.scheme) + " " + r.acntNo + " " + r.depoDate.toDmy() + " " +
                              r.amount.toString());
            return out;
        };
        const std::optional<std::vector<IncvDetailRow>> whole =
            incvDetailEndPage(gdbPos, c, t.rows, 0, 100, t.emptySources);
        ASSERT_TRUE(whole.has_value()) << k.from;
        EXPECT_EQ(lines(*whole), k.rows) << k.from;
        const int last = static_cast<int>(t.rows) - 1;
        const std::optional<std::vector<IncvDetailRow>> end =
            incvDetailEndPage(gdbPos, c, t.rows, last, 100, t.emptySources);
        ASSERT_TRUE(end.has_value()) << k.from;
        EXPECT_EQ(lines(*end), std::vector<std::string>{k.rows.back()}) << k.from;
        EXPECT_EQ(lines(incvDetailPage(gdbPos, c, incvDetailMonths(gdbPos, c), 0, 100, t.emptySources)), k.rows)
            << k.from;
    }
}

// An RD deposit dated day 0 (30/12/1899) has no date the list keeps: it is
// neither counted nor read, so the list holds no row it cannot fill.
TEST_F(IncvSummary, ADetailedDepositOnDayNoughtIsNeitherCountedNorListed)
{
    rdAccount(1, "01/01/2013", 1);
    rdDeposit(1, "30/12/1899", "300");
    rdDeposit(1, "02/01/2013", "1000");
    IncvChoice c;
    c.mode = IncvMode::Detailed;
    c.schemes = {false, false, false, true, false, false, false};
    const IncvDetailTotal t = incvDetailTotal(gdbPos, c);
    EXPECT_EQ(t.rows, 1);
    EXPECT_EQ(t.amount.toString(), "1000");
    const std::optional<std::vector<IncvDetailRow>> page = incvDetailEndPage(gdbPos, c, t.rows, 0, 100);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->front().depoDate.toDmy(), "02/01/2013");
    const std::vector<IncvDetailMonth> months = incvDetailMonths(gdbPos, c);
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0].rows, 1);
}

// What is taken away is every honoured deposit of no counting account; with
// many accounts failing the test, or a narrow span, nothing is offered.
TEST_F(IncvUncounted, TheDepositsTakenAwayAreThoseOfNoCountingAccount)
{
    const std::optional<std::vector<schemes::rd::DepositRows>> pieces =
        schemes::rd::uncountedDeposits(gdbPos, "m.Status > 0", {});
    ASSERT_TRUE(pieces.has_value());
    long rows = 0;
    dao::Currency sum;
    for (const schemes::rd::DepositRows& p : *pieces) {
        dao::Recordset r = gdbPos.openRecordset("SELECT Count(*) AS N, Sum(tr.Tran_Amt) AS A " + p.sql,
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, p.params);
        rows += r.value("N").toLong();
        if (!r.value("A").isNull()) sum += r.value("A").toCurrency();
        r.close();
    }
    // 900 + 8,000 + 40 + 60 + 70 + 6,000 + 3,000.
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(sum.toString(), "18070");
    EXPECT_FALSE(schemes::rd::uncountedDeposits(gdbPos, "m.Status > 0", {}, 0.1).has_value());
    EXPECT_FALSE(schemes::rd::uncountedDeposits(gdbPos, "m.Agnt_Sno = ?", {2}).has_value());
}

}  // namespace
}  // namespace kd::commission
