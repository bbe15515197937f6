/*
 * Tests copying a chart within one definition file, then copying a report whose chart item has to
 * receive a chart of its own. The first group calls CopyChrt on rows written by its fixture and
 * reads the tables back. The second registers copyChartForReport with the report store and lets
 * the store call it during a report copy. Both groups also check that no transaction is left open.
 */
#include "core_fixture.h"

#include <charts/chart_copy.h>

#include <quillon/rpt_chart.h>
#include <quillon/rpt_paint.h>

#include "rpt_db_fixture.h"

namespace kd::charts {
namespace {

using testing::ChartFile;
using dao::Variant;

// Only 5.1.1 gets detail rows (one background, one font, one series and no axis), so a copy of it
// shows both that rows are carried over and that an empty table stays empty.
class ChartCopies : public ChartFile {
protected:
    void SetUp() override
    {
        ChartFile::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only; without this check
        // the rows below would go into a database that may not be there.
        if (HasFatalFailure()) return;
        // The set 5.1: user ids 0, 1 and 3; another sub-id with a higher one.
        addChart({5, 1, 0}, "Shipped", {{"Usr_Modified", Variant(false)}, {"Flag", Variant(std::uint8_t(1))}});
        addChart({5, 1, 1}, "Mine", {{"Usr_Modified", Variant(true)}});
        addChart({5, 1, 3}, "Later");
        addChart({5, 2, 8}, "Other sub-id");
        addRow("ChrtElementsBkgrnd", {5, 1, 1}, {{"Chrt_Element_ID", Variant(std::int16_t(5))},
                                                 {"Loc_Type", Variant(std::int16_t(8))}, {"MinX", Variant(100.0f)}});
        addRow("ChrtElementsFont", {5, 1, 1}, {{"Chrt_Element_ID", Variant(std::int16_t(3))},
                                               {"Font_Name", Variant(std::string("Arial"))}});
        addRow("ChrtSeries", {5, 1, 1}, {{"Chrt_Series_No", Variant(std::int16_t(2))}, {"Type", Variant(std::int16_t(24))}});
    }
};

// The highest user id under 5.1 is 3, so the copy becomes 5.1.4. User id 8 belongs to sub-id 2 and
// must not push the number up to 9.
TEST_F(ChartCopies, ACopyTakesTheNextUserIdOfItsSubIdAndEveryRow)
{
    const std::int16_t user = CopyChrt(db, {5, 1, 1}, "Mine again");
    EXPECT_EQ(user, 4);
    const ChartKey copy{5, 1, 4};
    EXPECT_EQ(value("Charts", "Chrt_Name", copy).toString(), "Mine again");
    EXPECT_TRUE(value("Charts", "Usr_Modified", copy).toBool()) << "carried as it is";
    EXPECT_EQ(count("ChrtElementsBkgrnd", copy), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(value("ChrtElementsBkgrnd", "MinX", copy).toDouble()), 100.0f);
    EXPECT_EQ(count("ChrtElementsFont", copy), 1);
    EXPECT_EQ(value("ChrtSeries", "Type", copy).toInt(), 24);
    EXPECT_EQ(count("ChrtAxes", copy), 0) << "no axis rows, none copied";
    EXPECT_EQ(count("ChrtSeries", {5, 1, 1}), 1) << "the source keeps its rows";
    EXPECT_FALSE(dao::anyTransactionOpen());

    // Gaps are not filled: the next copy goes above the highest.
    EXPECT_EQ(CopyChrt(db, {5, 1, 0}), 5);
    // The flag was set on 5.1.0 alone, so finding it here shows that this copy came from that
    // source and not from 5.1.1.
    EXPECT_EQ(value("Charts", "Flag", {5, 1, 5}), Variant(std::uint8_t(1)));
}

// Spaces alone count as blank, yet a name with text in it keeps its outer spaces.
TEST_F(ChartCopies, ABlankNameIsCopyAndTheSourcesName)
{
    EXPECT_EQ(copyName("", "Mine"), "Copy_Mine");
    EXPECT_EQ(copyName("   ", "Mine"), "Copy_Mine");
    EXPECT_EQ(copyName(" Spaced ", "Mine"), " Spaced ") << "a given name goes as typed";
    const std::int16_t user = CopyChrt(db, {5, 1, 0}, "  ");
    EXPECT_EQ(value("Charts", "Chrt_Name", {5, 1, user}).toString(), "Copy_Shipped");
}

TEST_F(ChartCopies, AMissingSourceIsSaidAndNothingWritten)
{
    // Caught by hand and not with EXPECT_THROW, because the wording, with the full key in it, is
    // checked as well.
    try {
        CopyChrt(db, {5, 9, 0});
        ADD_FAILURE() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Chart with ID 5.9.0 not found in DataBase.\nCan not Initiate.");
    }
    EXPECT_EQ(count("Charts", {5, 9, 1}), 0);
    EXPECT_FALSE(dao::anyTransactionOpen());
}

// CopyChrt has to leave the final word to a transaction its caller already holds: 5.1.4 is handed
// out, then gone after the rollback.
TEST_F(ChartCopies, InsideTheCallersTransactionACopyGoesBackWithIt)
{
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    EXPECT_EQ(CopyChrt(db, {5, 1, 0}, "Dropped"), 4);
    ws.rollback();
    EXPECT_EQ(count("Charts", {5, 1, 4}), 0);
}

// The report store's copies: a definition copied with its chart item gets
// a chart of its own (the store copies charts of definitions that have
// sub-reports; the others share theirs).
const char* kChartReport = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Chart report
Rpt_Short = CHR
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | SubRpt_SubID | SubRpt_UserID | Fld_Printable
1      | 1        | rptCHART     | 0        | 0        | 2000     | 1000     | 55       | 0         | 2            | 3             | True
1      | 2        | rptSUBREPORT | 0        | 1000     | 100      | 100      |          | 800       | 0            | 0             | True

@identity Rpt_ID=800 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Sub list
Rpt_Short = SUBL
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 200

@table Charts
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Name | No_of_Cols
55      | 2           | 0            | Shipped   | 1
55      | 2           | 3            | Users     | 2

@table ChrtAxes
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Element_ID | Divisions
55      | 2           | 3            | 9               | 4
)";

// Loads the two reports above: 700 holds a chart item for chart 55.2.3 and a sub-report item for
// 800. Chart 55.2 has user ids 0 and 3.
struct StoreCopies : quillon_test::RptDbFixture {
    std::string definitions() const override { return kChartReport; }
    void TearDown() override
    {
        // The copier is registered through a free function, not on the fixture, so it would
        // outlast this test if it were not cleared.
        quillon::setRptChartCopier(nullptr);
        RptDbFixture::TearDown();
    }
    // Gives the first field of the first row, or Null when the query finds nothing. The value is
    // taken before the recordset closes.
    dao::Variant scalar(const std::string& sql)
    {
        dao::Recordset rs = main->oReportDb().openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        return v;
    }
};

// Follows one copy through the store: the new report's chart item must point at user id 4, one
// above the highest (3), and chart 55.2.4 must exist with its axis row.
TEST_F(StoreCopies, ACopiedDefinitionGetsItsOwnChart)
{
    quillon::setRptChartCopier(copyChartForReport);
    quillon::RptReportPtr r;
    // Starts below zero, so the check after the copy fails if the store never fills it in.
    std::int16_t user = -1;
    main->RptPaintOpen(r)->Copy(700, 0, 0, 700, 0, user, "Chart report copy", "CHRC", 0, 0);
    ASSERT_GT(user, 0);
    const dao::Variant chartUser = scalar("SELECT SubRpt_UserID FROM RptFields WHERE Rpt_ID = 700 AND Rpt_UserID = " +
                                          std::to_string(user) + " AND Fld_Type = 1012");
    EXPECT_EQ(chartUser.toLong(), 4);
    // The name shows that the copier passes no name of its own, which brings in the "Copy_" rule.
    EXPECT_EQ(scalar("SELECT Chrt_Name FROM Charts WHERE Chrt_ID = 55 AND Chrt_Sub_ID = 2 AND Chrt_User_ID = 4").toString(),
              "Copy_Users");
    EXPECT_EQ(scalar("SELECT Divisions FROM ChrtAxes WHERE Chrt_ID = 55 AND Chrt_Sub_ID = 2 AND Chrt_User_ID = 4").toLong(), 4);
    EXPECT_FALSE(dao::anyTransactionOpen());
}

TEST_F(StoreCopies, ASubIdBeyondAChartKeyIsRefusedNotCut)
{
    // 65538 would be sub-id 2 once cut to 16 bits: the copy of another chart.
    EXPECT_THROW(copyChartForReport(*main, 55, 65538, 3), dao::Error);
    // Still the two charts of the definition text, so the refusal came before a row was written.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Charts").toLong(), 2);
}

}  // namespace
}  // namespace kd::charts

