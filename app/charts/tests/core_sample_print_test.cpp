// The sample definition with a chart item printed through the charts'
// engine: the picture's size and place on the page, and a chart key the file
// lacks printed as a frame that names it.
#include <charts/chart_print.h>

#include <quillon/rpt_chart.h>
#include <quillon/rpt_described.h>
#include <quillon/rpt_message.h>

#include <reporttest/golden_pages.h>

#include <QImage>
#include <gtest/gtest.h>

namespace kd::charts {
namespace {

// A layout whose single chart item names chart 9099, for which it supplies no chart row. The item
// is 6000 x 2000 and sits in the report header; the details section has no height.
const char* kMissingChartReport = R"(
@identity Rpt_ID=9003 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Missing chart
Rpt_Short = NOCHRT
Printer_Code = 1
PaperSize_Code = 9
Rpt_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name      | Sec_Len
1      | Report header | 3000
2      | Details       | 0

@table RptFields
Sec_ID | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Fld_Printable
1      | rptCHART | 1440     | 100      | 6000     | 2000     | 9099     | True
)";

// Here the tests do not create the engine themselves: the report run obtains it from the installed
// factory. The fixture therefore installs the factory and message handler before each test and
// removes both afterwards, as their lambdas write into its lists.
class SampleChartPrint : public ::testing::Test {
protected:
    std::vector<std::string> messages;
    std::vector<ChartModel> painted;
    dao::Database rowsDb;

    void SetUp() override
    {
        quillon::setRptMessageHandler([this](const std::string& text, int, const std::string& title) {
            messages.push_back(title + ": " + text);
            return quillon::msgresult::Ok;
        });
        quillon::setRptChartFactory(chartFactory([this](const ChartModel& m) {
            painted.push_back(m);
            return std::make_shared<QImage>(static_cast<int>(m.size.width / 15), static_cast<int>(m.size.height / 15),
                                            QImage::Format_RGB32);
        }));
    }
    void TearDown() override
    {
        // The rows database exists only if the test called report(), so an unset one is skipped.
        if (rowsDb) rowsDb.close();
        quillon::setRptChartFactory(nullptr);
        quillon::setRptMessageHandler({});
    }
    quillon::RptIPrintPtr report(reporttest::ReportLayouts& layouts, std::int16_t id)
    {
        quillon::RptDescription d;
        d.reportId = id;
        d.rows.sql = "SELECT 1 AS ONE";
        // The token tells which chart item wants data. Only "9002" gets a table, two series over
        // three months; other tokens get an empty one, which carries no data.
        d.chartData = [](quillon::clsRptDescribed&, const std::string& token) -> quillon::RptChartTable {
            if (token != "9002") return {};
            return {{"", "Deposits", "Withdrawals"}, {"Apr", 1200, 300}, {"May", 1500, 450}, {"Jun", 900, 1000}};
        };
        // The rows come from a file of the test's own: one row, no column.
        if (!rowsDb) rowsDb = dao::Engine::instance().defaultWorkspace().createDatabase(layouts.folder() + "/Rows.QDW");
        return std::make_shared<quillon::clsRptDescribed>(d, rowsDb);
    }
};

TEST_F(SampleChartPrint, TheChartFillsItsItemAtTheItemsRatio)
{
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPagesWithPictures(layouts, report(layouts, 9002));
    reporttest::expectGoldenPages(KD_CHARTS_CORE_GOLDEN_DIR, "sample_chart", pages);
    ASSERT_EQ(painted.size(), 1u);
    const ChartModel& m = painted.front();
    EXPECT_DOUBLE_EQ(m.size.width, 9225);  // item 9000 x 4500: ratio 0.5
    EXPECT_DOUBLE_EQ(m.size.height, 4612.5);
    EXPECT_EQ(m.title, "Deposits by month");
    EXPECT_EQ(m.categories, (std::vector<std::string>{"Apr", "May", "Jun"}));
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[1].name, "Withdrawals");
    // The axis top is the largest value over both series: May's deposits of 1500, above the
    // highest withdrawal of 1000.
    EXPECT_EQ(m.yAxis.max, 1500.0);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(SampleChartPrint, AMissingChartPrintsAFrameAndIsSaid)
{
    reporttest::ReportLayouts layouts({kMissingChartReport});
    const reporttest::PageLines pages = reporttest::printPagesWithPictures(layouts, report(layouts, 9003));
    reporttest::expectGoldenPages(KD_CHARTS_CORE_GOLDEN_DIR, "missing_chart", pages);
    // The frame is drawn without the painter, so the golden page shows a picture although no model
    // was recorded.
    EXPECT_TRUE(painted.empty());
    // The item's text gives just 9099; the other two parts of the key come out as zero.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Chart Engine: Chart with ID 9099.0.0 not found in DataBase.\nCan not Initiate."}));
}

}  // namespace
}  // namespace kd::charts
