/*
 * Seeds the databases for the cash-flow tests and puts the globals it changes back afterwards.
 * SetUp builds on the agency fixture, writing the family and holders to gdbAgent and the accounts
 * with their movements to gdbPos. It leaves Cash_Flow itself unmade: a test calls filled() once
 * its own extra rows are in, and again after adding more.
 */
#pragma once
// A fresh agency 01 with two clients of one family and one of none, and
// their movements under RD, TD and PPF in 2010 and 2011, made into the
// scheme file's Cash_Flow as ReBuild makes them.

#include "../../masters/tests/agency_fixture.h"

#include <crossscheme/cash_flow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {

// Takes the day first, and the text must parse, since the result is dereferenced unchecked.
inline dao::Variant cfDay(const char* text) { return dao::Variant(*dao::Date::fromDmy(text)); }
inline dao::Variant cfRs(const char* text) { return dao::Variant(*dao::Currency::parse(text)); }

class CashFlowTest : public masters::testing::AgencyTest {
protected:
    // In place before SetUp runs. February 2011 has no seeded movement, so a view of the current
    // month starts empty.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2011, 2, 15, 10, 0, 0)};
    // Read at construction, so TearDown restores the right values even when SetUp returns early.
    std::string savedName_ = gsAgntName, savedAdd1_ = gsAgntAdd1;

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function; without this check the
        // inserts would still run.
        if (HasFatalFailure()) return;
        // A group's file: another agency's business sits beside this one's.
        gbGroupMode = true;
        gsAgntName = "Sharma Savings Agency";
        gsAgntAdd1 = "14 Station Road";
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'KAPOOR', 'KAPOOR')",
                         dao::opt::FailOnError);
        holder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        holder(3, "Zeba Kapoor", "Mrs Zeba Kapoor", 5);
        holder(6, "Chetan Das", "Shri Chetan Das", 0);
        pos("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Deno_Amt, Status) "
            "VALUES (1, 1, 2, 'RD11', ?, 500, 1)",
            {cfDay("15/01/2010")});
        // Date, type, amount. Types 1 and 3 come out as money in, 2 as money out and 4 as other,
        // so December 2010 shows 800.00 in and 24.50 other.
        const char* rd[][3] = {{"15/01/2010", "1", "500"},   {"15/02/2010", "1", "500"},  {"15/11/2010", "2", "800"},
                               {"15/12/2010", "3", "800"},   {"15/12/2010", "4", "24.50"}, {"15/01/2011", "1", "500"}};
        // Movements get numbers 1 to 6; a test adding its own must start at 7.
        int n = 0;
        for (const auto& t : rd)
            pos("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
                "VALUES (1, ?, ?, ?, ?, False)",
                {++n, cfDay(t[0]), std::stoi(t[1]), cfRs(t[2])});
        // The deposit has no opening movement: its 10,000 in comes from this row's Pass_Date and
        // FD_Amt.
        pos("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) "
            "VALUES (4, 1, 3, 'TD7', ?, 10000, 1)",
            {cfDay("01/10/2010")});
        pos("INSERT INTO FD_Tran (FD_Idno, Tran_Date, Tran_Amt) VALUES (4, ?, 725)", {cfDay("30/09/2011")});
        // The opening amount and the movement below together give one Cash_Flow row of 1,000, not
        // two.
        pos("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date, Open_Amt, Acnt_Status) "
            "VALUES (9, 1, 6, 'PPF3', ?, 1000, 1)",
            {cfDay("05/04/2010")});
        pos("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
            "VALUES (9, 1, ?, 1, 1000, False)",
            {cfDay("05/04/2010")});
        // Another agency's account in the same file.
        pos("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, MIS_Amt, Status) "
            "VALUES (3, 2, 6, 'MIS9', ?, 4500, 1)",
            {cfDay("10/10/2010")});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gsAgntName = savedName_;
        gsAgntAdd1 = savedAdd1_;
        AgencyTest::TearDown();
    }

    static void pos(const std::string& sql, const std::vector<dao::Variant>& values)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, values);
    }
    static void holder(int sno, const char* name, const char* withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, std::string(name), std::string(withPost), family});
    }
    // The query must name its result N and return a row.
    static long countOf(const std::string& sql)
    {
        dao::Recordset r = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const long n = r.value("N").toLong();
        r.close();
        return n;
    }
    // Agency 1's movements made into Cash_Flow.
    static std::string filled()
    {
        FillCashFlow(gdbPos, kCashFlowTable, 1L);
        return kCashFlowTable;
    }
};

}  // namespace kd::crossscheme::testing
