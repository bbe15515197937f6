/*
 * Gives a test that derives from it a fixed date and a small set of known clients to print letters
 * for. SetUp lets the base fixture run first, since the inserts go to the gdbPos and gdbAgent it
 * leaves ready, then brings the scheme tables up to date and fills in the people. TearDown fails
 * the test for a message left in `answers`, so a test that expects one has to read it and clear
 * it.
 */
#pragma once
// An agency 01 on 15/06/2024 with a branch, three clients with their
// addresses and two families, for the deposit slips and thanks letters.

#include "agency_fixture.h"

#include <kd/data/current_agency.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::letters::testing {

// The text must be a valid day/month/year date, as the parsed result is used without a check.
inline dao::Date slDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency slMoney(const char* text) { return *dao::Currency::parse(text); }

class SlipFiles : public masters::testing::AgencyTest {
protected:
    // A member rather than a local of SetUp, so the date holds until after TearDown.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so without this the
        // inserts would run on a half-made agency.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        gsAgntName = "Ramesh Sharma";
        addBranch(1, "Mall Road");
        addClient(2, "Shri Anil Kapoor");
        addClient(3, "Mrs Zeba Khan");
        addClient(4, "Kum Asha Verma");
        address(2, "12 Park Street", "Civil Lines", "Kanpur", "208001");
        address(3, "4 Lal Bagh", "", "Lucknow", "226001");
        address(4, "7 Mall Road", "Sadar", "Kanpur", "208004");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'KAPOOR', 'KAPOOR')",
                         dao::opt::FailOnError);
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (7, 'VERMA', 'VERMA')",
                         dao::opt::FailOnError);
        // Two clients with different surnames share family 5, which gives family-wise letters a
        // group of two members, while family 7 has one.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno IN (2, 3)", dao::opt::FailOnError);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 7 WHERE Indv_Sno = 4", dao::opt::FailOnError);
    }
    void TearDown() override
    {
        // A global, put back so that a test that sets it does not change the next one.
        gbGroupMode = false;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }
    static void run(const std::string& sql, const std::vector<dao::Variant>& args)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, args);
    }
    static void address(int sno, const char* a1, const char* a2, const char* a3, const char* a4)
    {
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = ?, Indv_Add2 = ?, Indv_Add3 = ?, Indv_Add4 = ? WHERE "
                         "Indv_Sno = ?",
                         dao::opt::FailOnError, {a1, a2, a3, a4, sno});
    }
};

}  // namespace kd::letters::testing
