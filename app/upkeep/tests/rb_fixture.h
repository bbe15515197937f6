/*
 * Inserts scheme rows straight through the shared gdbPos handle and reads them back as plain
 * values, so that a test can set up a state, run a rebuild and compare. The helpers write only
 * what they are given plus fixed fillers; they derive no balances, and rows that belong together
 * must be added one by one. SetUp has to succeed first, since it opens the rates the rebuilds work
 * from. Single-value readers answer narrow checks, while the table dump serves whole-state
 * comparisons before and after a run.
 */
#pragma once
// A fresh agency 01 with the shipped PPF and RD rates, PPF and RD rows
// written as the other program's files or an older version leave them, the
// clock set, and every table of the scheme file read back as text so that a
// test can tell a rebuild that changed nothing.

#include "agency_fixture.h"

#include <kd/data/databases.h>
#include <kd/data/rates_schema.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::upkeep::testing {

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }
inline dao::Currency rs(std::int64_t r) { return dao::Currency::fromWhole(r); }

// Day comes first: "01/04/2006" is 1 April 2006. The text must be a valid date.
inline dao::Date rbDmy(const std::string& text) { return dao::Date::fromDmy(text).value(); }
// Takes fractions such as "9247.98", which rs() cannot express. The text must be a valid amount.
inline dao::Currency rbRs(const std::string& text) { return *dao::Currency::parse(text); }

// The helpers are static and reach the database through globals, so static builders in derived
// fixtures can call them too. A derived fixture with its own TearDown must still call this one.
class RbTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so without this check the setup
        // would go on over a base that failed.
        if (HasFatalFailure()) return;
        clock_ = std::make_unique<dao::ClockScope>(ymd(2026, 12, 1));
        data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
        // The rates file must exist before it is opened here, and gdbRates must be open before the
        // rows below are added to it.
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
        for (const char* table : {"/RDIntRates.csv", "/PPFIntCommRates.csv"})
            data::rates::addRatesSourceRows(gdbRates,
                                            data::rates::readRatesSource(std::string(KD_UPKEEP_SHIPPED_RATES) + table));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. When SetUp returned early the pointer is empty and
        // the reset does nothing.
        clock_.reset();
        AgencyTest::TearDown();
    }

    // ---- PPF ----
    static void ppfAccount(int id, const std::string& pass, const std::string& mat = "", int status = 1, int agent = 1)
    {
        // The pass date also serves as the opening date, and an empty maturity text is stored as
        // Null. Tot_Amt starts at 0, so any other value found later was put there by the code
        // under test.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Pass_Date, Open_Date, Mat_Date, Acnt_Status, Tot_Amt, "
                       "Open_Amt, Mat_Amt, Non_IntBarBal) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
                       dao::opt::FailOnError,
                       {id, agent, rbDmy(pass), rbDmy(pass), mat.empty() ? dao::Variant(dao::Null) : dao::Variant(rbDmy(mat)),
                        status});
    }
    static void ppfYear(int id, const std::string& begin, const std::string& open, bool frozen = false,
                        const std::string& close = "0")
    {
        // The year's end is worked out from the calendar year of its start: 01/04/2006 gives
        // 31/03/2007. The start must therefore be a 1 April for the row to span one financial
        // year.
        const dao::Date b = rbDmy(begin);
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, Depo_Int, "
                       "Int_Ded, Close_Bal, Is_ForzenCB, Wdrl_Amt, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr) "
                       "VALUES (?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 0, 0, 0, 0, 0)",
                       dao::opt::FailOnError,
                       {id, b, dao::Date::fromYmd(b.year() + 1, 3, 31), rbRs(open), rbRs(close), frozen});
    }
    static void ppfTran(int tranId, int id, const std::string& date, int type, const std::string& amount,
                        bool dishonoured = false, bool machGen = false)
    {
        // Edit_Amt and ReCal_Int start at 0; a test that needs an edited credit updates the row
        // afterwards.
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, ReCal_Int, "
                       "Mach_Gen, IsDisHonoured, Depo_By) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, 2)",
                       dao::opt::FailOnError, {tranId, id, rbDmy(date), type, rbRs(amount), machGen, dishonoured});
    }
    // The account's transactions as "dd/mm/yyyy type amount", by number.
    static std::vector<std::string> ppfTrans(int id)
    {
        std::vector<std::string> out;
        // The date orders the rows and Tran_Idno only settles ties within a day, so a year-end row
        // that gets a new number keeps its place among other days.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Tran_Date, Tran_Type, Tran_Amt FROM PPF_Tran WHERE PPF_Idno = ? ORDER BY Tran_Date, Tran_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("Tran_Date").toDate().toDmy() + " " + std::to_string(r.value("Tran_Type").toLong()) +
                          " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    static std::vector<std::string> ppfYears(int id)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT FinYearB FROM PPF_FinYr WHERE PPF_IdNo = ? ORDER BY FinYearB",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !r.eof(); r.moveNext()) out.push_back(r.value("FinYearB").toDate().toDmy());
        r.close();
        return out;
    }
    static dao::Variant ppfMain(int id, const std::string& field)
    {
        // The field name becomes part of the SQL and must be a real column; only the id is bound.
        // A missing account and a Null column both come back as Null.
        dao::Recordset r = gdbPos.openRecordset("SELECT " + field + " FROM PPF_Main WHERE PPF_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {id});
        const dao::Variant v = r.eof() ? dao::Variant(dao::Null) : r.value(field);
        r.close();
        return v;
    }

    // ---- RD ----
    static void rdAccount(int id, int deno, const std::string& open, const std::string& pass,
                          const std::string& extnType = "", int agent = 1)
    {
        // Count 99, balances and maturity of 1 and a due date in 2001 are values a rebuild would
        // replace: an account it skipped still shows 99.
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Open_Date, Pass_Date, Deno_Amt, "
                       "Deno_Cnt, Regular_Bal, IrRegular_Bal, FUP_Date, Mat_Amt, Extn_Type, Status) "
                       "VALUES (?, ?, 1, 1, ?, ?, ?, 99, 1, 1, ?, 1, ?, 1)",
                       dao::opt::FailOnError,
                       {id, agent, rbDmy(open), pass.empty() ? dao::Variant(dao::Null) : dao::Variant(rbDmy(pass)),
                        rs(deno), ymd(2001, 1, 1), extnType});
    }
    static void rdDeposit(int tranId, int id, const std::string& date, const std::string& amount, int gap = 0,
                          const std::string& forMnth = "", bool dishonoured = false, const std::string& irregular = "0")
    {
        // The irregular amount is the last parameter but is bound before the gap, following the
        // column list. Form_Grp is 0, meaning no lot, until a test assigns one.
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Type, Tran_Amt, IrRegular_Amt, Gap_Mnth, "
                       "For_Mnth, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 0, ?)",
                       dao::opt::FailOnError,
                       {tranId, id, rbDmy(date), rbRs(amount), rbRs(irregular), gap, forMnth, dishonoured});
    }
    static dao::Variant rdMain(int id, const std::string& field)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {id});
        const dao::Variant v = r.eof() ? dao::Variant(dao::Null) : r.value(field);
        r.close();
        return v;
    }
    static std::string forMnth(int tranId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT For_Mnth FROM RD_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {tranId});
        // A missing deposit, a Null and an empty text all read as "".
        const std::string s = r.eof() || r.value("For_Mnth").isNull() ? std::string() : r.value("For_Mnth").toString();
        r.close();
        return s;
    }

    // Every row of the tables, as text in a fixed order; the engine's
    // year-end rows (Mach_Gen) without their numbers, which it draws anew
    // each time it recalculates.
    static std::string dumpTables(const std::vector<std::string>& tables)
    {
        std::string out;
        for (const std::string& t : tables) {
            std::vector<std::string> rows;
            dao::Recordset r = gdbPos.openRecordset("SELECT * FROM " + t, dao::RecordsetType::Snapshot, dao::opt::None);
            for (; !r.eof(); r.moveNext()) {
                // The flag needs its own pass over the fields, because Mach_Gen may come after
                // Tran_Idno. A table without that column leaves it false, and its rows keep every
                // field.
                bool machine = false;
                for (int i = 0; i < r.fieldCount(); ++i)
                    if (r.field(i).name() == "Mach_Gen") machine = !r.field(i).value().isNull() && r.field(i).value().toBool();
                std::string row;
                for (int i = 0; i < r.fieldCount(); ++i) {
                    if (machine && r.field(i).name() == "Tran_Idno") continue;
                    const dao::Variant v = r.field(i).value();
                    // Null is spelled out so that it differs from an empty text: 1, Null and ""
                    // give "1|<null>||".
                    row += (v.isNull() ? std::string("<null>") : v.toString()) + "|";
                }
                rows.push_back(row);
            }
            r.close();
            // Sorting the finished texts makes the result independent of the order in which rows
            // are stored. Duplicates stay, so a row written twice still shows as a difference.
            std::sort(rows.begin(), rows.end());
            out += t + "\n";
            for (const std::string& row : rows) out += row + "\n";
        }
        return out;
    }

private:
    // Held by pointer so that the set time starts within SetUp and can end before the base class
    // tears down.
    std::unique_ptr<dao::ClockScope> clock_;
};

}  // namespace kd::upkeep::testing
