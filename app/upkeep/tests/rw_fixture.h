#pragma once
// Agency 01 of the masters' scratch data folder (its three files made by the
// program's own creation routines and open), with the rows a rewriting test
// writes into them.

#include "agency_fixture.h"

#include <upkeep/rewrite.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <gtest/gtest.h>
#include <testsupport/table_rows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace kd::upkeep::testing {

class RewriteTest : public kd::masters::testing::AgencyTest {
protected:
    void SetUp() override {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        gsAgentFile = gsDataFolder + "/AGENT01.QDW";
        gsPosFile = gsDataFolder + "/POS01.QDW";
        ASSERT_TRUE(gdbPos.hasTable("INDIVIDUAL"));
        addClient(5, "Asha Verma");
        // The rebuilds read the rates, as the running program has them open.
        createRatesTables();
    }

    static void pos(const std::string& sql, const std::vector<dao::Variant>& params = {}) {
        gdbPos.execute(sql, dao::opt::FailOnError, params);
    }
    // Rows for most steps: PPF and RD rows without their parent, a deposit
    // of no amount, two lots, an RD account of a gone agent (77) and one of a
    // branch (7) the master lacks.
    static void addWholeRunRows() {
        pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno) VALUES (1, 5), (2, 99)");
        pos("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Amt) VALUES (1, 1, 500), (2, 2, 500), (3, 1, 200)");
        pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno, Brnc_Sno) VALUES (10, 5, 1, 7), (11, 5, 77, 1)");
        pos("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Type, Tran_Amt, Form_Grp) VALUES "
            "(1, 10, 1, 500, 1), (2, 10, 1, 0, 0), (3, 11, 1, 500, 2)");
        pos("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date) VALUES (1, ?), (2, ?)",
            {dmy("10/04/2024"), dmy("10/04/2024")});
    }
    // The SB rate: 4% from 2001.
    static void addSBRate() {
        gdbRates.execute("INSERT INTO SB_IntRates (Date_efrom, Int_Rate) VALUES (?, 4)", dao::opt::FailOnError,
                         {dmy("01/04/2001")});
    }
    static dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }
    static dao::Currency rs(const char* text) { return *dao::Currency::parse(text); }
    static std::vector<std::string> rows(dao::Database& db, const std::string& table,
                                         const std::string& orderBy) {
        return kd::test::tableRows(db, table, orderBy);
    }

    // Every row of every table of the file's own (links are their files'),
    // each "table|row", sorted: a compaction may store rows in another order.
    static std::vector<std::string> dumpFile(dao::Database& db) {
        std::vector<std::string> out;
        for (const dao::TableDef& t : db.tableDefs()) {
            if (t.isAttached() || dao::upper(t.name()).rfind("MSYS", 0) == 0) continue;
            for (const std::string& r : kd::test::tableRows(db, dao::bracketName(t.name())))
                out.push_back(t.name() + "|" + r);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The three files the run works on, scheme file first.
    static std::vector<std::vector<std::string>> dumpAgency() {
        return {dumpFile(gdbPos), dumpFile(gdbAgent), dumpFile(gdbCommon)};
    }
    // The lines of `a` not in `b`, for a failure's message.
    static std::string missingFrom(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        std::vector<std::string> d;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
        std::string out;
        for (std::size_t i = 0; i < d.size() && i < 8; ++i) out += d[i] + "\n";
        return out;
    }

    // What the window's progress shows, kept for the test to read.
    struct Seen : RewriteProgress {
        std::vector<int> items;
        int overall = 0;
        void stepBegins(int, const std::string&, int item) override {
            if (item >= 0) items.push_back(item);
        }
        void stepEnds(int, int value) override { overall = value; }
    };
    static RewriteResult run(bool recalcPPF = false, const std::function<void(int)>& before = {}) {
        Seen seen;
        RewriteAnswers a;
        a.recalculatePPF = recalcPPF;
        return RunRewriting(a, seen, before);
    }
};

}  // namespace kd::upkeep::testing
