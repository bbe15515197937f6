#include "core_fixture.h"

#include <charts/chart_print.h>
#include <charts/working_copy.h>

#include <quillon/rpt_message.h>

#include <QImage>

namespace kd::charts {
namespace {

using testing::ChartFile;
using dao::Variant;

// Both the message handler and the painter capture the fixture itself, so an engine made with
// painter() must not be used after the test object is gone.
class PrintedChart : public ChartFile {
protected:
    std::vector<std::string> messages;
    std::vector<ChartModel> painted;

    void SetUp() override
    {
        ChartFile::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the rows below would go into a file that may never have been made.
        if (HasFatalFailure()) return;
        quillon::setRptMessageHandler([this](const std::string& text, int, const std::string& title) {
            messages.push_back(title + ": " + text);
            return quillon::msgresult::Ok;
        });
        addChart({9, 0, 0}, "Shipped", {{"Ttl_Text", Variant(std::string("Sales"))}});
        addChart({9, 0, 1}, "Copy");
        addRow("ChrtAxes", {9, 0, 0}, {{"Chrt_Element_ID", Variant(std::int16_t(9))}, {"Divisions", Variant(4)}});
    }
    void TearDown() override
    {
        // The handler writes into this fixture's list; left installed, it would point at a
        // destroyed object once the test ends.
        quillon::setRptMessageHandler({});
        ChartFile::TearDown();
    }
    ChartPainter painter()
    {
        return [this](const ChartModel& m) {
            painted.push_back(m);
            // Fifteen twips make one pixel, and the cast cuts off the fraction: a model 9225 x
            // 4612.5 becomes 615 x 307, not 308.
            return std::make_shared<QImage>(static_cast<int>(m.size.width / 15), static_cast<int>(m.size.height / 15),
                                            QImage::Format_RGB32);
        };
    }
};

TEST_F(PrintedChart, ThePictureHasTheItemsRatioFromTheDesignedSize)
{
    ChartPrintEngine e(painter());
    ASSERT_TRUE(e.bind(db, {9, 0, 0}));
    // The ratio is height over width, and fitting only ever shrinks one side of the designed 9225
    // x 6585. At 0.5 the height drops to 9225 * 0.5 = 4612.5; at 1 the width drops to 6585. Zero
    // and negative ratios mean no fitting.
    const struct { double ratio, width, height; } cases[] = {
        {-1, 9225, 6585}, {0, 9225, 6585}, {-0.3, 9225, 6585}, {0.5, 9225, 4612.5}, {1, 6585, 6585},
        {-1, 9225, 6585},  // back to the designed size after a fitted one
    };
    for (const auto& c : cases) {
        const std::optional<ChartModel> m = e.modelAt(c.ratio);
        ASSERT_TRUE(m);
        EXPECT_DOUBLE_EQ(m->size.width, c.width) << c.ratio;
        EXPECT_DOUBLE_EQ(m->size.height, c.height) << c.ratio;
    }
    const quillon::RptPicture pic = e.GetChrtPic(0.5);
    ASSERT_TRUE(pic);
    // The six modelAt calls above build models without painting them; only GetChrtPic reaches the
    // painter.
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].title, "Sales");
    EXPECT_EQ(pic->width(), 615);
    EXPECT_EQ(pic->height(), 307);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintedChart, TheItemsTableReachesTheModel)
{
    ChartPrintEngine e(painter());
    ASSERT_TRUE(e.bind(db, {9, 0, 0}));
    // The first row is a header, an empty corner cell followed by the series names, and each later
    // row starts with its category. The largest value, 1234.5, becomes the top of the y axis.
    e.ApplyChartData({{"", "Sales"}, {"Jan", 1234.5}, {"Feb", 10}});
    std::optional<ChartModel> m = e.modelAt(-1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->categories, (std::vector<std::string>{"Jan", "Feb"}));
    EXPECT_EQ(m->yAxis.max, 1234.5);

    // A table of uneven rows is said and leaves the data as it was.
    e.ApplyChartData({{"", "Sales"}, {"Jan"}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Chart Engine: Data array is not valid.Can not apply.");
    EXPECT_EQ(e.modelAt(-1)->categories.size(), 2u);

    // A single value is no data; neither is the next chart's old data.
    e.ApplyDatatoChrt(Variant(std::string("12")));
    EXPECT_TRUE(e.modelAt(-1)->categories.empty());
    e.ApplyChartData({{"Mar", 3}});
    e.ChangeChrtID(9, 0, 1);
    EXPECT_TRUE(e.modelAt(-1)->categories.empty());
    EXPECT_EQ(e.modelAt(-1)->name, "Copy");
}

TEST_F(PrintedChart, AMissingKeyPrintsAFrameNamingItAndIsSaid)
{
    ChartPrintEngine e(painter());
    // A bind to a missing key answers false but still leaves the engine with its database and the
    // requested key. That is why it can go on to print a frame and, further down, move to another
    // chart without a new bind.
    EXPECT_FALSE(e.bind(db, {9, 0, 7}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Chart Engine: Chart with ID 9.0.7 not found in DataBase.\nCan not Initiate.");
    EXPECT_EQ(e.ChartSubId(), 0);
    EXPECT_EQ(e.ChartUserId(), 7) << "the requested key is kept";
    const std::optional<ChartModel> m = e.modelAt(0.5);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->missing);
    EXPECT_EQ(m->missingText, "Chart 9.0.7 not found");
    const quillon::RptPicture pic = e.GetChrtPic(0.5);
    ASSERT_TRUE(pic);
    EXPECT_TRUE(painted.empty()) << "no chart is drawn for a missing key";
    EXPECT_EQ(pic->width(), 1845);  // 9225 twips at 5 twips a pixel
    // The height is 4612.5 / 5 = 922.5 and comes out as 923, so the frame rounds where the test's
    // painter truncates.
    EXPECT_EQ(pic->height(), 923);
    // The left edge at half height lies on the frame line, while the point (10, 10) checked next
    // lies inside it on the background.
    EXPECT_EQ(pic->pixelColor(0, pic->height() / 2), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(pic->pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(messages.size(), 1u) << "said once, at the load";

    // The next chart of the run is found again.
    e.ChangeChrtID(9, 0, 0);
    EXPECT_FALSE(e.modelAt(-1)->missing);
}

// Without a bind there is no file to look in, so the engine reports failure by return value:
// false, an empty model or a null picture. A missing key is a different case, since that does give
// a picture.
TEST_F(PrintedChart, NothingBeforeInit)
{
    ChartPrintEngine e(painter());
    EXPECT_FALSE(e.rebind({9, 0, 0}));
    EXPECT_FALSE(e.applyData(ChartData({{"a", 1}})));
    EXPECT_FALSE(e.modelAt(1).has_value());
    EXPECT_EQ(e.GetChrtPic(1), nullptr);
    EXPECT_FALSE(e.initialised());
}

TEST_F(PrintedChart, ADefinitionThatCannotBeDrawnPrintsItsReasonOnce)
{
    // The file requires the column count, but a file of another program may
    // hold a chart row without one.
    dao::Database old = dao::Engine::instance().defaultWorkspace().createDatabase(path("Other.QDW"));
    // No_of_Cols may be null in this table, so the insert below, which leaves it out, is accepted.
    // The other four tables need only their key columns because they stay empty.
    old.execute("CREATE TABLE Charts (Chrt_ID SMALLINT, Chrt_Sub_ID SMALLINT, Chrt_User_ID SMALLINT, "
                "Chrt_Name VARCHAR(50), No_of_Cols SMALLINT)");
    for (const char* t : {"ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries"})
        old.execute(std::string("CREATE TABLE ") + t + " (Chrt_ID SMALLINT, Chrt_Sub_ID SMALLINT, Chrt_User_ID SMALLINT)");
    old.execute("INSERT INTO Charts (Chrt_ID, Chrt_Sub_ID, Chrt_User_ID, Chrt_Name) VALUES (9, 0, 0, 'No columns')");
    ChartPrintEngine e(painter());
    // The bind succeeds because the chart row exists; the null column count only matters once a
    // model is built from it.
    ASSERT_TRUE(e.bind(old, {9, 0, 0}));
    EXPECT_TRUE(e.GetChrtPic(1));
    EXPECT_TRUE(e.GetChrtPic(1));
    EXPECT_TRUE(painted.empty());
    EXPECT_EQ(e.modelAt(1)->missingText, "No of Columns can not be null.");
    // Two pictures and a model were asked for, yet the reason is reported once; a report that
    // repeats the chart would otherwise repeat the message.
    EXPECT_EQ(messages, (std::vector<std::string>{"Chart Engine: No of Columns can not be null."}));
    old.close();

    // A stored zero draws a chart of no series.
    db.execute("UPDATE Charts SET No_of_Cols = 0 WHERE Chrt_User_ID = 1");
    ASSERT_TRUE(e.bind(db, {9, 0, 1}));
    EXPECT_FALSE(e.modelAt(-1)->missing);
    EXPECT_TRUE(e.modelAt(-1)->series.empty());
}

TEST_F(PrintedChart, AFileWithoutChartTablesPrintsFramesAndSaysWhy)
{
    for (const char* t : {"Charts", "ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries"})
        db.execute(std::string("DROP TABLE ") + t);
    ChartPrintEngine e(painter());
    EXPECT_FALSE(e.bind(db, {9, 0, 0}));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix. The text after it comes from the database error
    // and is not pinned down here.
    EXPECT_EQ(messages[0].rfind("Chart Engine: Error : ", 0), 0u) << messages[0];
    EXPECT_TRUE(e.modelAt(1)->missing);
    EXPECT_TRUE(e.GetChrtPic(1));

    ChartWorkingCopy wc;
    std::string why;
    // The working copy hands the same kind of error back through its string argument, without the
    // engine's "Chart Engine: " title.
    EXPECT_FALSE(wc.load(db, {9, 0, 0}, &why));
    EXPECT_EQ(why.rfind("Error : ", 0), 0u) << why;
}

TEST_F(PrintedChart, TheModuleInstallsTheEngineAndTheCopier)
{
    installChartHooks(painter());
    EXPECT_TRUE(quillon::rptChartFactory());
    EXPECT_TRUE(quillon::rptChartCopier());
    std::unique_ptr<quillon::RptChartEngine> engine = quillon::rptChartFactory()();
    EXPECT_TRUE(dynamic_cast<ChartPrintEngine*>(engine.get()));
    // Factory and copier are global and the fixture's TearDown does not reset them, so they are
    // cleared here to keep them out of later tests.
    quillon::setRptChartFactory(nullptr);
    quillon::setRptChartCopier(nullptr);
}

TEST_F(PrintedChart, TheFactoryMakesOneEnginePerCall)
{
    const quillon::RptChartFactory f = chartFactory(painter());
    std::unique_ptr<quillon::RptChartEngine> a = f(), b = f();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetChrtPic(1), nullptr) << "not bound yet";
}

}  // namespace
}  // namespace kd::charts
