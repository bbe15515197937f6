#pragma once
// Agency 01 of the masters' scratch data folder (its three files made by the
// program's own creation routines and open), with the rows a rewriting test
// writes into them.

#include "agency_fixture.h"

#include <upkeep/rewrite.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/table_rows.h>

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
    static dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }
    static dao::Currency rs(const char* text) { return *dao::Currency::parse(text); }
    static std::vector<std::string> rows(dao::Database& db, const std::string& table,
                                         const std::string& orderBy) {
        return kd::test::tableRows(db, table, orderBy);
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
