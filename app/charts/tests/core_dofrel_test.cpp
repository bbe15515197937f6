// The shipped definitions file holds the chart tables, the element names
// and the sample chart.
#include <charts/chart_apply.h>
#include <charts/definition.h>
#include <charts/vocabulary.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kd::charts {
namespace {

// Opens the built definitions file read-only, so these tests can't alter what is shipped. The
// build directory comes from KD_BINARY_DIR; without it the tests fail and are not skipped.
class ShippedCharts : public ::testing::Test {
protected:
    dao::Database db;
    void SetUp() override
    {
        const char* bin = std::getenv("KD_BINARY_DIR");
        ASSERT_TRUE(bin);
        const std::string path = std::string(bin) + "/bin/Dofrel.MDB";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        dao::OpenOptions o;
        o.readOnly = true;
        o.password = KD_CHARTS_DOFREL_PASSWORD;
        db = dao::Engine::instance().createWorkspace().openDatabase(path, o);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when db was never opened.
        if (db) db.close();
    }
};

TEST_F(ShippedCharts, ElementNamesAreTheVocabularys)
{
    dao::Recordset rs = db.openRecordset("SELECT Chrt_Element_ID, Chrt_Element_Name FROM ChrtElements ORDER BY Chrt_Element_ID",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    int n = 0;
    // n counts along with the ordered rows, so a gap or a repeated id shows up as a mismatch.
    for (; !rs.eof(); rs.moveNext()) {
        ++n;
        EXPECT_EQ(rs.field(0).value().toInt(), n);
        EXPECT_EQ(rs.field(1).value().toString(), GetElmntName(n));
    }
    rs.close();
    // Needed because an empty or shortened table would pass the loop.
    EXPECT_EQ(n, 15);
}

TEST_F(ShippedCharts, TheSampleChartIsShippedAndDraws)
{
    const std::optional<ChartDefinition> d = readChartDefinition(db, {9002, 0, 0});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->chart().name, "Monthly deposits");
    EXPECT_FALSE(d->chart().userModified);
    EXPECT_EQ(d->rows(ChartTable::Series).size(), 2u);
    // No data is passed, so the sample has to build from its definition alone.
    const ModelOutcome m = buildChartModel(*d, nullptr, kDesignedChartSize);
    ASSERT_TRUE(m.ok()) << m.message;
    EXPECT_EQ(m.model->title, "Deposits by month");
    EXPECT_EQ(m.model->legend.location, LocRight);
    EXPECT_EQ(m.model->yAxis.divisions, 5);
    // 10053171 is 0x996633: red 0x33, green 0x66, blue 0x99.
    EXPECT_EQ(m.model->series[0].fill->colour, 10053171u);
}

}  // namespace
}  // namespace kd::charts
