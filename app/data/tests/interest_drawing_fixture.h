/*
 * Each test begins with scheme tables created in db and a second database, reached through the
 * global gdbRates, that holds one 8 % rate per scheme. A test then stores an account with addFD or
 * addMIS, runs the drawing under test, and reads the outcome back through tableRows, scalar or
 * marked. The holidays list steers the calendar, so a test shifts due dates by filling it. The
 * providers and gdbRates outlive the fixture object, which is why TearDown clears them before the
 * base class finishes.
 */
#pragma once
// A scratch scheme file and rates database for the interest drawings: a
// two-year TD and an MIS with its standing-instruction dues. The dues are
// marked only once a test installs the standing-instruction package.

#include "schema_fixture.h"
#include "service_doubles.h"

#include <testsupport/table_rows.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_tables.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kd::data::rules::drawings {

// Empty text gives a default Date; other text must be a valid day/month/year date, since the parse
// result is dereferenced directly.
inline dao::Date ipDmy(const std::string& text) { return text.empty() ? dao::Date() : *dao::Date::fromDmy(text); }
inline dao::Currency ipRs(const std::string& text) { return *dao::Currency::parse(text); }

class InterestDrawings : public kd::data::testing::SchemaTest {
protected:
    // Read each time the calendar step runs, so a test may add dates after SetUp, in any order.
    std::vector<dao::Date> holidays;

    void SetUp() override
    {
        kd::data::testing::SchemaTest::SetUp();
        ASSERT_EQ(createSchemeFileTables(db), 0);
        gdbRates = dao::Engine::instance().defaultWorkspace().createDatabase(path("VELTRARD.MDB"));
        for (const TableDesc& t : rates::ratesTables()) createDescribedTable(gdbRates, t);
        addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")},
                                     {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(2))},
                                     {"Int_Rate", dao::Variant(8.0F)},
                                     {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(1))},
                                     {"ReducePercentForPreMature", dao::Currency()}});
        addRate("MIS_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")}, {"Int_Rate", 8.0}});
        // Moves due back a day at a time past listed holidays: with 14/03 and 15/03 listed, 15/03
        // becomes 13/03. The result then compares tranDate with the moved date.
        kd::data::holidayCalendar().provide(kd::test::holidayStep([this](dao::Date& due, dao::Date tranDate) {
            while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
            return tranDate >= due;
        }));
    }
    void TearDown() override
    {
        // A test that stops midway can leave nested transactions open, so each level is rolled
        // back before the rates database is closed.
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        // The calendar step captures this fixture, so it must go before the object does.
        kd::data::holidayCalendar().clear();
        kd::data::rules::scssInterestRules().clear();
        kd::data::rules::sisDueMarking().clear();
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        kd::data::testing::SchemaTest::TearDown();
    }

    static void addRate(const std::string& table, const dao::RowValues& row)
    {
        dao::Recordset rs = gdbRates.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        for (const auto& [field, value] : row) rs.setValue(field, value);
        rs.update();
        rs.close();
    }
    std::vector<std::string> tableRows(const std::string& table, const std::string& orderBy = {})
    {
        return kd::test::tableRows(db, table, orderBy);
    }
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(db, sql, params);
    }
    // A two-year TD of 10,000 at 8 % paid yearly (800 a year), as the opening form leaves it.
    void addFD()
    {
        // Mat_IntBal is two years of 800, and the zero Int_Bal with a default IntDate_Upto means
        // no interest is drawn yet.
        db.execute("INSERT INTO FD_Main (FD_IdNo, Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, Int_Bal,"
                   " IntDate_Upto, Mat_IntBal) VALUES (1, ?, 2, 10000, 1, ?, 0, ?, 1600)",
                   dao::opt::FailOnError, {ipDmy("01/10/2010"), ipDmy("30/09/2012"), dao::Date()});
    }
    // An MIS of 1,00,000 at 8 %: 666.67 a month, paid as 667; its dues and a
    // relationship's SB and SELF lines, plus lines that are not its own.
    void addMIS()
    {
        db.execute("INSERT INTO MIS_Main (MIS_IdNo, Acnt_No, Pass_Date, MIS_Amt, Status, Int_Bal, IntDate_Upto)"
                   " VALUES (1, 'MIS1', ?, 100000, 1, 0, ?)",
                   dao::opt::FailOnError, {ipDmy("15/01/2010"), dao::Date()});
        // Both masters have Account_Type 8, so only Account_IdNo tells them apart.
        db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, Account_Type, Account_IdNo) VALUES (1, 7, 8, 'MIS1')");
        db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, Account_Type, Account_IdNo) VALUES (2, 9, 8, 'MIS2')");
        for (const char* due : {"15/02/2012", "15/03/2012", "15/04/2012", "15/05/2012", "15/06/2012"}) {
            // Pairs of SISNo and Account_Type, giving 25 undeposited lines over the five dates.
            // All carry SISIdNo 1, so SISNo is what separates the lines of 7 from that of 9.
            const std::vector<std::pair<int, int>> lines{{7, 8}, {7, 1}, {7, 10}, {7, 5}, {9, 1}};
            for (const auto& [sis, type] : lines)
                db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, IsDeposited,"
                           " Confirmation) VALUES (?, 1, ?, ?, ?, ?, 'UNCONFIRMED')",
                           dao::opt::FailOnError,
                           {sis, static_cast<std::uint8_t>(type),
                            std::string(type == 8 ? "MIS1" : sis == 9 ? "SB9" : "SB7"), ipDmy(due), false});
        }
    }
    // The condition is pasted into the SQL and must not be empty; its values are bound from
    // params. Right after addMIS, "SISNo = ?" with 7 counts 20.
    long marked(const std::string& where, const std::vector<dao::Variant>& params = {})
    {
        return scalar("SELECT Count(*) FROM SISTran WHERE " + where, params).toLong();
    }
};

}  // namespace kd::data::rules::drawings
