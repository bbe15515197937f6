// SB transaction postings: the rebuild from the earlier date, a failure
// midway leaves nothing.
#include "schema_fixture.h"

#include <testsupport/table_rows.h>

#include <kd/data/rules_post_trans.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::data::rules {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid date, day first:
// "01/06/2024" is 1 June.
dao::Date ptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency ptRs(const std::string& text) { return *dao::Currency::parse(text); }

class PostTrans : public testing::SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        ASSERT_EQ(createSchemeFileTables(db), 0);
    }
    void TearDown() override
    {
        // A test that stops inside a transaction would leave it open on the shared default
        // workspace, so every level is rolled back before the base teardown.
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        // The rebuild set by a test may capture that test's locals by reference, so it must not
        // outlive the test.
        setSBQuarterRebuild({});
        SchemaTest::TearDown();
    }

    std::vector<std::string> tableRows(const std::string& table, const std::string& orderBy = {})
    {
        return kd::test::tableRows(db, table, orderBy);
    }
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(db, sql, params);
    }
};

TEST_F(PostTrans, APostingOnAMissingAccountIsAnError)
{
    // With no rebuild set SBTranApply throws std::logic_error, so a do-nothing one leaves the
    // missing account as the cause of the error.
    setSBQuarterRebuild([](std::int32_t, dao::Date, dao::Database&) {});
    SBTran t;
    t.sbIdNo = 9;
    t.tranType = 1;
    t.tranDate = ptDmy("01/06/2024");
    t.tranAmt = ptRs("10");
    EXPECT_THROW(SBTranApply(t, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SB_Tran").toLong(), 0);
}

TEST_F(PostTrans, SBRebuildsFromTheEarlierOfTheOldAndNewDates)
{
    std::vector<dao::Date> rebuilds;
    setSBQuarterRebuild([&](std::int32_t, dao::Date from, dao::Database&) { rebuilds.push_back(from); });
    db.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1)");
    SBTran t;
    t.sbIdNo = 1;
    t.tranType = 1;
    t.tranDate = ptDmy("10/05/2024");
    t.tranAmt = ptRs("100");
    // Keeping the returned number makes the next two calls edits of this same row, which therefore
    // have an old date to compare.
    t.tranIdNo = SBTranApply(t, db);
    // Moved later, from 10 May to 1 June: the rebuild starts at the old date, 10 May.
    t.tranDate = ptDmy("01/06/2024");
    SBTranApply(t, db);
    // Moved back, from 1 June to 10 May: now the new date is the earlier one.
    t.tranDate = ptDmy("10/05/2024");
    SBTranApply(t, db);
    EXPECT_EQ(rebuilds, (std::vector<dao::Date>{ptDmy("10/05/2024"), ptDmy("10/05/2024"), ptDmy("10/05/2024")}));
    setSBQuarterRebuild({});
    EXPECT_THROW(SBTranApply(t, db), std::logic_error);
}

TEST_F(PostTrans, AFailureMidwayLeavesNothingWritten)
{
    // The SB rebuild fails after the transaction row is written.
    setSBQuarterRebuild([](std::int32_t, dao::Date, dao::Database&) {
        throw dao::Error(dao::err::UpdateLocked, "rebuild", "locked");
    });
    // The account exists, so the error can only come from the rebuild.
    db.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1)");
    SBTran t;
    t.sbIdNo = 1;
    t.tranType = 1;
    t.tranDate = ptDmy("10/05/2024");
    t.tranAmt = ptRs("100");
    EXPECT_THROW(SBTranApply(t, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SB_Tran").toLong(), 0);
}

}  // namespace
}  // namespace kd::data::rules
