// A described report's current row read into a record through its row map:
// each column by its rule, a Null as the rule's none, and nothing once the
// walk is past the last row.

#include "data_fixture.h"

#include <ui/report_record.h>
#include <ui/rptclass.h>

#include <dao/rowmap.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::ui {
namespace {

struct RepRecRow {
    std::int32_t id = -1;
    dao::Currency amount = dao::Currency::fromWhole(7);
    dao::Date passed;
    std::string name = "unset";

    static const dao::RowMap<RepRecRow>& rowMap() {
        static const dao::RowMap<RepRecRow> map = dao::RowMap<RepRecRow>()
                                                      .add("Rr_Id", &RepRecRow::id)
                                                      .add("Rr_Amt", &RepRecRow::amount)
                                                      .add("Rr_Pass", &RepRecRow::passed)
                                                      .add("Rr_Name", &RepRecRow::name);
        return map;
    }
};

class ReportRecordTest : public kd::test::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        gdbAgent.execute(
            "CREATE TABLE Rr_Main (Rr_Id INTEGER, Rr_Amt CURRENCY, Rr_Pass DATETIME, Rr_Name TEXT)");
        gdbAgent.execute(
            "INSERT INTO Rr_Main VALUES (?, ?, ?, ?)", dao::opt::FailOnError,
            {3, *dao::Currency::parse("1250.75"), dao::Date::fromYmd(2021, 4, 5), std::string("Asha")});
        gdbAgent.execute("INSERT INTO Rr_Main VALUES (4, NULL, NULL, NULL)");
    }
};

TEST_F(ReportRecordTest, EachRowReadsByTheMapAndNullsAsTheRuleSays) {
    quillon::RptDescription d;
    d.rows.sql = "SELECT Rr_Id, Rr_Amt, Rr_Pass, Rr_Name FROM Rr_Main";
    d.rows.defaultOrder = "Rr_Id";
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);

    const RepRecRow first = reportRecord(r, RepRecRow::rowMap());
    EXPECT_EQ(first.id, 3);
    EXPECT_EQ(first.amount, *dao::Currency::parse("1250.75"));
    EXPECT_EQ(first.passed.toDmy(), "05/04/2021");
    EXPECT_EQ(first.name, "Asha");

    r.MoveNext(n);
    // Nulls read as none, not as the record's own starting values.
    const RepRecRow second = reportRecord(r, RepRecRow::rowMap());
    EXPECT_EQ(second.id, 4);
    EXPECT_EQ(second.amount, dao::Currency());
    EXPECT_TRUE(second.passed.isZero());
    EXPECT_EQ(second.name, "");

    // Only the columns of a narrowed map are read; the others keep their start.
    const RepRecRow some = reportRecord(r, RepRecRow::rowMap().only({"Rr_Id"}));
    EXPECT_EQ(some.id, 4);
    EXPECT_EQ(some.name, "unset");

    r.MoveNext(n);
    ASSERT_TRUE(r.tblSource()->Eof());
    const RepRecRow past = reportRecord(r, RepRecRow::rowMap().only({"Rr_Id"}));
    EXPECT_EQ(past.id, 0);
    r.EndPrint(false);
    r.Unload(false);
}

}  // namespace
}  // namespace kd::ui
