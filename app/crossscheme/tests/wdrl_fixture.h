/*
 * Sets up an agency's files with the clock held still, and gives tests short helpers that insert
 * certificates, MIS accounts and MIS drawings. SetUp adds branch 1 and clients 2 and 3, which the
 * helpers' rows refer to, so it has to run before any of them. The helpers write straight into the
 * tables through the global scheme database. TearDown turns group mode off and fails the test for
 * messages still recorded.
 */
#pragma once
// An agency 01 on 15/06/2024 with payouts of that day in every scheme the
// SB-7 form lists, some of another day, state or kind beside them.

#include "../../masters/tests/agency_fixture.h"

#include <kd/data/current_agency.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {

// The parsed date is dereferenced unchecked, so the text must be a valid day/month/year.
inline dao::Date wdDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class WdrlFiles : public masters::testing::AgencyTest {
protected:
    // Being a member, it is in force before SetUp begins and until TearDown has ended, so "today"
    // is 15/06/2024 throughout a test.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(1, "Mall Road");
        addClient(2, "Shri Anil Kapoor");
        addClient(3, "Mrs Zeba Khan");
    }
    void TearDown() override
    {
        gbGroupMode = false;
        // A test that expects a message has to call answers.clear() after checking it, or it fails
        // here.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }
    static void run(const std::string& sql, const std::vector<dao::Variant>& args)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, args);
    }
    // A certificate paid out (status 3, 4 or 5) or still held (1).
    static void certificate(int sno, int type, int holder, const std::string& regNo, int status,
                            const std::string& paidOn, const std::string& amount, int agency = 1)
    {
        run("INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Date, NK_RegNo, NK_Status, "
            "NK_PrematDate, NK_PrematAmt, NK_Amount, Brnc_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1000, 1)",
            {agency, holder, sno, type, wdDmy("10/01/2019"), regNo, status, wdDmy(paidOn), *dao::Currency::parse(amount)});
    }
    static void misAccount(int id, int holder, const std::string& acntNo, int status, const std::string& closedOn,
                           const std::string& amount)
    {
        // Closing date and amount go into AcMat_Date and AcMat_Amt; the deposit is a fixed 100000.
        run("INSERT INTO MIS_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, MIS_IdNo, Acnt_No, Pass_Date, MIS_Amt, Status, "
            "AcMat_Date, AcMat_Amt, Int_Bal) VALUES (1, ?, 1, ?, ?, ?, 100000, ?, ?, ?, 0)",
            {holder, id, acntNo, wdDmy("01/04/2019"), status, wdDmy(closedOn), *dao::Currency::parse(amount)});
    }
    static void misDrawing(int id, int tranId, const std::string& on, const std::string& amount)
    {
        run("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
            {id, tranId, wdDmy(on), *dao::Currency::parse(amount)});
    }
};

}  // namespace kd::crossscheme::testing
