// The nominee report of one account: its description for a scheme, its one
// condition, and what Ok of its form prints.

#include "data_fixture.h"
#include "recording_rpt_engine.h"

#include <ui/rpt_nominee_one.h>

#include <kd/data/rules_codes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

// Checks the nominee report of a single account in three steps: the description built for a
// scheme, the condition that narrows its rows, and the start function that Ok of a form runs. The
// first two are judged by their SQL text, token names and bound values, without reading a table.
// For the third, run() puts the ticked accounts and the holder into a request under the names the
// start function was made with. The start function fills a report from them and prints it through
// the recording engine, whose list the tests then read back.
std::vector<std::string> oneNomTokenNames(const quillon::RptDescription& d)
{
    std::vector<std::string> out;
    for (const auto& t : d.tokens) out.push_back(t.token);
    return out;
}

// The description is left empty because the recording engine keeps the report itself and the tests
// read just these two fields. The start function is handed GetAcId as a member pointer but not
// GetIndvCode, so that field has to keep its name.
struct OneNomTestRpt : clsSchemeRpt {
    OneNomTestRpt() : clsSchemeRpt(quillon::RptDescription{}, gdbAgent) {}
    // Starts at 0, so the -1 expected for a null holder can come from nowhere but the start
    // function.
    std::int32_t GetIndvCode = 0;
    std::int32_t GetAcId = 0;
};

class OneAccountNomineeTest : public kd::test::DataFixture {
protected:
    std::shared_ptr<testing::RecordingRptEngine> engine = std::make_shared<testing::RecordingRptEngine>();

    // The keys "grdAc" and "cboHolder" must match the names given to oneAccountNomineeStart, or
    // the start function finds neither value. The request takes a plain pointer to the engine; the
    // fixture keeps ownership.
    void run(const RptStart& start, std::vector<dao::Variant> ticked, const dao::Variant& holder)
    {
        RptRequest request;
        request.engine = engine.get();
        request.values.setTicked("grdAc", std::move(ticked));
        request.values.set("cboHolder", holder);
        start(request);
    }
    // An index past the end or a report of another class throws here, so a wrong print fails the
    // test instead of reading a wrong object.
    OneNomTestRpt& printed(std::size_t i) { return dynamic_cast<OneNomTestRpt&>(*engine->printed.at(i)); }
};

TEST_F(OneAccountNomineeTest, TheDescriptionIsTheSchemesReportWithItsOwnItemsLast)
{
    const auto sb = oneAccountNomineeDescription({.scheme = data::rules::SchemeCode::SB,
                                                  .caption = "SB Nominee Detail",
                                                  .accountColumns = {"Acnt_Bal"},
                                                  .accountTokens = {quillon::rptColumn("ACNTBAL", "Acnt_Bal")},
                                                  .reportDate = true});
    EXPECT_EQ(sb.reportId, 1402);
    EXPECT_EQ(sb.captions[0], "SB Nominee Detail");
    // The column was given as plain Acnt_Bal and comes out with the scheme's main table in front,
    // as Card_No does for RD below.
    EXPECT_NE(sb.rows.sql.find("SB_Main.Acnt_Bal"), std::string::npos);
    EXPECT_NE(sb.rows.sql.find("Nominee.Scheme = 1"), std::string::npos);
    const auto sbNames = oneNomTokenNames(sb);
    // Guards the index 1 below and the range that later drops the first and the last name.
    ASSERT_GE(sbNames.size(), 3u);
    EXPECT_EQ(sbNames.front(), "RPTDATE");
    EXPECT_EQ(sbNames[1], "SUBSCRIBERNAME");
    EXPECT_EQ(sbNames.back(), "ACNTBAL");

    // Without the day asked, the shared items come first.
    const auto rd = oneAccountNomineeDescription(
        {.scheme = data::rules::SchemeCode::RD, .caption = "RD Nomination", .accountColumns = {"Card_No"}});
    EXPECT_EQ(rd.reportId, 1151);
    EXPECT_NE(rd.rows.sql.find("RD_Main.Card_No"), std::string::npos);
    const auto rdNames = oneNomTokenNames(rd);
    ASSERT_FALSE(rdNames.empty());
    EXPECT_EQ(rdNames.front(), "SUBSCRIBERNAME");
    // The same shared items; the SB report adds the day and its balance.
    EXPECT_EQ(sbNames.size(), rdNames.size() + 2);
    // With n shared names the SB list is RPTDATE, the n names, ACNTBAL. Cutting one from each end
    // has to give the RD list in the same order.
    EXPECT_EQ(std::vector<std::string>(sbNames.begin() + 1, sbNames.end() - 1), rdNames);

    // A scheme without a nominee report gives report number 0 rather than throwing.
    EXPECT_EQ(oneAccountNomineeDescription({.scheme = 250, .caption = "None"}).reportId, 0);
}

TEST_F(OneAccountNomineeTest, TheConditionKeepsToTheAccountWhateverItsNumber)
{
    struct Case {
        std::uint8_t scheme;
        std::int32_t account;
        std::string where;
    };
    for (const Case& c : std::vector<Case>{{data::rules::SchemeCode::SB, 3, "SB_IdNo = :NomineeAccount"},
                                           // 0 is an account too: never every account.
                                           {data::rules::SchemeCode::RD, 0, "RD_IdNo = :NomineeAccount"},
                                           {250, 3, "0 = 1"}}) {
        // A new filter for each case, since conditions add up in one filter and an earlier account
        // would still be found in the text.
        RptFilter f;
        oneAccountNomineeCondition(f, c.scheme, c.account);
        EXPECT_NE(f.where().find(c.where), std::string::npos) << f.where();
        // The account is bound as a parameter, not written into the SQL. For scheme 250 the
        // condition is already false for every row, so no parameter is looked up.
        if (c.scheme != 250) { EXPECT_EQ(f.params().at("NomineeAccount").toLong(), c.account); }
    }
}

TEST_F(OneAccountNomineeTest, OkPrintsTheFirstTickedAccountWithItsHolder)
{
    const RptStart each = oneAccountNomineeStart<OneNomTestRpt, &OneNomTestRpt::GetAcId>("grdAc", "cboHolder");
    // With nothing ticked the start function returns without printing, even though a holder is
    // chosen.
    run(each, {}, dao::Variant(4));
    EXPECT_TRUE(engine->printed.empty());

    // First means first in the ticked list, not the lowest number: of 9 and 7 it is 9 that prints,
    // and 7 is ignored.
    run(each, {dao::Variant(9), dao::Variant(7)}, dao::Variant(4));
    // A null holder reaches the report as -1, the number for no holder, and the account still
    // prints.
    run(each, {dao::Variant(5)}, dao::Variant(dao::NullT{}));
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(printed(0).GetAcId, 9);
    EXPECT_EQ(printed(0).GetIndvCode, 4);
    EXPECT_EQ(printed(1).GetAcId, 5);
    EXPECT_EQ(printed(1).GetIndvCode, -1);
    // Each run a new report, the one printed before left as it printed.
    EXPECT_NE(engine->printed[0], engine->printed[1]);

    // The third argument makes the start function keep one report and fill it again for each
    // print, where the two prints above had a report each.
    const RptStart kept = oneAccountNomineeStart<OneNomTestRpt, &OneNomTestRpt::GetAcId>("grdAc", "cboHolder", true);
    engine->clearPrints();
    run(kept, {}, dao::Variant(4));
    run(kept, {dao::Variant(9)}, dao::Variant(4));
    run(kept, {dao::Variant(5)}, dao::Variant(2));
    ASSERT_EQ(engine->printed.size(), 2u);
    // Both entries are the same object, so account 9 and holder 4 of the first print are already
    // overwritten by 5 and 2. That is why the values are read after the last print only.
    EXPECT_EQ(engine->printed[0], engine->printed[1]);
    EXPECT_EQ(printed(1).GetAcId, 5);
    EXPECT_EQ(printed(1).GetIndvCode, 2);
}

}  // namespace
}  // namespace kd::ui
