// Items printing what the report class keeps: a member, a getter, a
// callable, as an amount, and blank off the rows.

#include "data_fixture.h"

#include <ui/rpt_class_tokens.h>
#include <ui/rptclass.h>

#include <kd/data/db_helpers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::ui {
namespace {

// A class keeping a figure it adds up row by row, as a list's totals do.
class ClassTokRpt : public clsSchemeRpt {
public:
    explicit ClassTokRpt(quillon::RptDescription d) : clsSchemeRpt(std::move(d), gdbAgent) { setAgencyColumn(""); }
    std::string heading = "Mall Road";
    dao::Currency total() const { return total_; }
    // Adds ten lakh a call. The test calls it by hand, and the 0.00 read after MoveFirst shows
    // that reaching the first row does not.
    void OnDetail() override { total_ += dao::Currency::fromWhole(1000000); }

private:
    dao::Currency total_;
};

class RptClassTokensTest : public kd::test::DataFixture {};

// A class adding up its rows as the engine walks them, not on the item's call.
class RunningTokRpt : public clsSchemeRpt {
public:
    explicit RunningTokRpt(quillon::RptDescription d) : clsSchemeRpt(std::move(d), gdbAgent) { setAgencyColumn(""); }
    std::string heading;
    dao::Currency total;

protected:
    // Each copy starts its own sum; without the reset a second copy would carry on from the first
    // one's total.
    void startCopy() override { total = dao::Currency(); }
    // Value gives the current row's column, so the sum is right only if this runs once for each
    // row walked.
    void accumulateRow() override { total += data::curOf(Value("Amt")); }
};

TEST_F(RptClassTokensTest, ItemsPrintTheClassesMembersGettersAndAmountsAndBlankOffTheRows)
{
    quillon::RptDescription d;
    d.rows.sql = "SELECT 1 AS Seq, 'A-1' AS Acnt_No UNION ALL SELECT 2, 'A-2'";
    d.rows.defaultOrder = "Seq";
    // An of item takes a member or a callable, amountOf prints money with grouping and two
    // decimals, and onRow is tied to a column of the rows. The items hold no figures of their own:
    // a read goes to the report object.
    d.tokens = {rpttok::of<ClassTokRpt>("HEAD", &ClassTokRpt::heading),
                rpttok::amountOf<ClassTokRpt>("TOTAL", &ClassTokRpt::total),
                rpttok::of<ClassTokRpt>("NOWORDS", [](ClassTokRpt& c) { return c.heading + " Branch"; }),
                rpttok::onRow<ClassTokRpt>("ACNT", "Acnt_No", [](ClassTokRpt& c) { return c.Value("Acnt_No"); })};
    ClassTokRpt r(d);
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);
    EXPECT_EQ(r.Token("HEAD").toString(), "Mall Road");
    EXPECT_EQ(r.Token("NOWORDS").toString(), "Mall Road Branch");
    EXPECT_EQ(r.Token("ACNT").toString(), "A-1");
    EXPECT_EQ(r.Token("TOTAL").toString(), "0.00");
    r.OnDetail();
    r.OnDetail();
    // Indian grouping of the figure as it stands when the item prints.
    EXPECT_EQ(r.Token("TOTAL").toString(), "20,00,000.00");
    // Changed after InitPrint and after the first read, so a heading stored with the item would
    // still read Mall Road.
    r.heading = "Civil Lines";
    EXPECT_EQ(r.Token("HEAD").toString(), "Civil Lines");
    r.MoveNext(n);
    EXPECT_EQ(r.Token("ACNT").toString(), "A-2");
    r.MoveNext(n);
    ASSERT_TRUE(r.tblSource()->Eof());
    // Past the last row the onRow item is blank, not the last row's A-2.
    EXPECT_EQ(r.Token("ACNT").toString(), "");
    r.EndPrint(false);
    r.Unload(false);
}

TEST_F(RptClassTokensTest, AnItemReadsTheClassAsTheRowsWalkedSoFarLeftIt)
{
    gdbAgent.execute("CREATE TABLE Own_Rows (Own_Id INTEGER, Amt CURRENCY)");
    for (const auto& [id, amt] : {std::pair{1, "100.50"}, {2, "20"}, {3, "3.25"}})
        gdbAgent.execute("INSERT INTO Own_Rows VALUES (?, ?)", dao::opt::FailOnError, {id, *dao::Currency::parse(amt)});
    quillon::RptDescription d;
    d.reportId = 9131;
    d.rows.sql = "SELECT Own_Id, Amt FROM Own_Rows";
    d.rows.defaultOrder = "Own_Id";
    // A plain of item, unlike amountOf, leaves the amount without padding: 100.50 reads as 100.5.
    d.tokens = {rpttok::of<RunningTokRpt>("RUNNING", &RunningTokRpt::total),
                rpttok::of<RunningTokRpt>("HEADING", [](RunningTokRpt& r) { return "Upto " + r.heading; })};
    RunningTokRpt r(d);
    r.heading = "March";
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);
    std::vector<std::string> running, headings;
    for (int i = 0; i < 3; ++i) {
        // A row is already in the sum when its items are read: 100.50 on the first, 100.50 + 20 =
        // 120.50 on the second, and 120.50 + 3.25 = 123.75 on the third.
        running.push_back(r.GetFldValue("RUNNING").toString());
        headings.push_back(r.GetFldValue("HEADING").toString());
        r.MoveNext(n);
    }
    EXPECT_EQ(running, (std::vector<std::string>{"100.5", "120.5", "123.75"}));
    EXPECT_EQ(headings, (std::vector<std::string>{"Upto March", "Upto March", "Upto March"}));
}

}  // namespace
}  // namespace kd::ui
