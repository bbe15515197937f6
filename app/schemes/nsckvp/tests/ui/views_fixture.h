/*
 * Gives each test a small, known set of master rows and helpers for adding its own purchases.
 * SetUp lets the base fixture make the agency first, then brings the scheme file up to date and
 * writes branches, help names, families and holders; purchases are left to the test. Messages the
 * program shows gather in the base's answers, and a test must take those it expects, since
 * TearDown fails it for any that remain.
 */
#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with holders, families, branches, certificate names and NSC/KVP purchases
// written as rows, for the purchase view and the nomination report form.

#include "agency_fixture.h"
#include "browse_rows.h"

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::nsckvp::testing {

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

class NkViewsTest : public masters::testing::AgencyTest {
protected:
    // A fixed present, in force from before SetUp until the fixture is destroyed, so results that
    // depend on today do not change with the day the tests run.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal assertion in the base's SetUp only returns from that function, so without this
        // check the inserts would run against files that may not be open.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        // Clears both help types first, so exactly the five rows below stand for them, whatever
        // the new file came with.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (18, 21)");
        for (const auto& [type, code, name] : std::vector<std::tuple<int, int, std::string>>{
                 {21, 2, "NSC"}, {21, 3, "KVP"}, {21, 4, "IVP"}, {18, 1, "Single"}, {18, 2, "Joint A"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, name});
        // Fmly_INum is written by hand to match holders 2 and 3 below; addHolder does not update
        // it.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'KAPOOR', 'KAPOOR', 2)");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (9, 'EMPTY', 'EMPTY', 0)");
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0);
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0);
    }
    void TearDown() override
    {
        // A global that outlives the test, so it is reset here for the next one.
        gbGroupMode = false;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, withPost, family});
    }

    // Filled by position: {105, 4, 2, 1, "R5", 1, "700", date, 2} is holder 4, type 2, holding 1,
    // branch 1, agency 2.
    struct Purchase {
        std::int32_t transSno;
        int holder, type, holding;
        dao::Variant regNo;  // Null: none written
        int branch;
        const char* amount;
        dao::Date date;
        int agency = 1;
    };
    // Does not look up the holder, so a test can write a purchase whose holder is not on file. The
    // amount must be text that Currency::parse accepts.
    static void addPurchase(const Purchase& p)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, "
                       "NK_AccountType, NK_RegNo, NK_Amount, NK_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {p.transSno, p.agency, p.holder, p.branch, p.type, p.holding, p.regNo,
                        *dao::Currency::parse(p.amount), p.date});
    }

    // The texts of the messages shown, then forgets them.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

}  // namespace kd::schemes::nsckvp::testing
