// Tokens answered from the report class's own state: the class each row
// reaches is the one printing, its state as the rows walked so far left it.

#include "data_fixture.h"

#include <ui/rpt_own.h>
#include <ui/rptclass.h>

#include <kd/data/db_helpers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::ui {
namespace {

// Prints a running total and a heading that come from the report object, not from a column. The
// tokens of ownTokDescription() are given the printing OwnTokRpt each time they are asked. Each
// copy sets the total back to zero, and each row is added before its tokens are read, so RUNNING
// already includes the current row. The heading is set from outside and stays the same for all
// rows.
class OwnTokRpt : public clsSchemeRpt {
public:
    // Own_Rows holds just Own_Id and Amt, so there is no agency column that a condition could
    // name.
    explicit OwnTokRpt(quillon::RptDescription d) : clsSchemeRpt(std::move(d), gdbAgent) { setAgencyColumn(""); }
    std::string heading;
    dao::Currency total;

protected:
    void startCopy() override { total = dao::Currency(); }
    void accumulateRow() override { total += data::curOf(Value("Amt")); }
};

quillon::RptDescription ownTokDescription()
{
    quillon::RptDescription d;
    d.reportId = 9131;
    d.rows.sql = "SELECT Own_Id, Amt FROM Own_Rows";
    d.rows.defaultOrder = "Own_Id";
    // The function captures nothing: the report arrives as r, so the description can be built
    // before any report exists.
    d.tokens.push_back(rptOwn<OwnTokRpt>("RUNNING", [](OwnTokRpt& r) { return r.total; }));
    d.tokens.push_back(rptOwn<OwnTokRpt>("HEADING", [](OwnTokRpt& r) { return "Upto " + r.heading; }));
    return d;
}

class RptOwnTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        gdbAgent.execute("CREATE TABLE Own_Rows (Own_Id INTEGER, Amt CURRENCY)");
        for (const auto& [id, amt] : {std::pair{1, "100.50"}, {2, "20"}, {3, "3.25"}})
            gdbAgent.execute("INSERT INTO Own_Rows VALUES (?, ?)", dao::opt::FailOnError,
                             {id, *dao::Currency::parse(amt)});
    }
};

TEST_F(RptOwnTest, ATokenReadsThePrintingClassAsItsRowsLeaveIt)
{
    OwnTokRpt r(ownTokDescription());
    r.heading = "March";
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);
    std::vector<std::string> running, headings;
    // Reading comes before moving on: 100.50, then 20 more is 120.5, then 3.25 more is 123.75. The
    // third MoveNext steps past the last row and must add nothing.
    for (int i = 0; i < 3; ++i) {
        running.push_back(r.GetFldValue("RUNNING").toString());
        headings.push_back(r.GetFldValue("HEADING").toString());
        r.MoveNext(n);
    }
    EXPECT_EQ(running, (std::vector<std::string>{"100.5", "120.5", "123.75"}));
    EXPECT_EQ(headings, (std::vector<std::string>{"Upto March", "Upto March", "Upto March"}));
}

}  // namespace
}  // namespace kd::ui
