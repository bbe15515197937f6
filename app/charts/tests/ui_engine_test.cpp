/*
 * Runs ViewerChartEngine as a report would: bind it to a stored chart, hand it data, then ask for
 * pictures at given ratios or open the viewer. The set-up stores two charts of one set, one of
 * them with a series row in a known colour that can be found again in the picture. The viewer test
 * drives the modal windows from timers, since the call that opens them does not return until they
 * close.
 */
#include "ui_fixture.h"

#include <charts/frm_sel_chart.h>
#include <charts/viewer_engine.h>

#include <QPushButton>
#include <QTimer>

namespace kd::charts::testing {
namespace {

const ChartKey kEngineChart{7, 0, 0};

class EngineTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        addChart(kEngineChart, "Sales");
        addChart({7, 0, 2}, "Copy");
        // Series 1 is visible, of type 1, with colour 0x336699. That colour is what brownPixels
        // looks for as 0x996633, the same bytes in image order.
        addRow("ChrtSeries", kEngineChart,
               {{"Chrt_Series_No", dao::Variant(std::int16_t(1))}, {"Hide_Series", dao::Variant(false)},
                {"Show_Markers", dao::Variant(false)}, {"Type", dao::Variant(std::int16_t(1))},
                {"Style", dao::Variant(std::int16_t(1))}, {"Color", dao::Variant(std::int32_t(0x336699))},
                {"Pattern", dao::Variant(std::int16_t(0))}, {"Pttrn_Color", dao::Variant(std::int32_t(0))},
                {"Brdr_Style", dao::Variant(std::int16_t(0))}, {"Brdr_Wdth", dao::Variant(std::int32_t(1))},
                {"Brdr_Color", dao::Variant(std::int32_t(0))}, {"Line_style", dao::Variant(std::int16_t(0))},
                {"Line_Wdth", dao::Variant(std::int32_t(1))}, {"Line_Color", dao::Variant(std::int32_t(0))}});
    }
    static int brownPixels(const QImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0x996633) ++n;
        return n;
    }
};

TEST_F(EngineTest, PictureHasTheItemsRatioFromTheDesignedSize)
{
    struct Case {
        double ratio;
        int w, h;
    };
    // The designed size is asked for again at the end, after the narrower and lower ones, so a
    // size left over in the engine from an earlier ratio would show.
    const Case cases[] = {{-1, 1230, 878}, {0, 1230, 878}, {0.5, 1230, 615}, {1, 878, 878}, {-1, 1230, 878}};
    ViewerChartEngine engine;
    ASSERT_TRUE(engine.bind(db, kEngineChart));
    engine.ApplyChartData({{"", "North", "South"}, {"Jan", 10, 40}, {"Feb", 20, 30}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        quillon::RptPicture pic = engine.GetChrtPic(c.ratio);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->size(), QSize(c.w, c.h));
    }
    // The stored series colour, 0x336699 as stored: red 0x99, green 0x66, blue 0x33.
    EXPECT_GT(brownPixels(*engine.GetChrtPic(0.5)), 1000);
}

TEST_F(EngineTest, BeforeInitNoPictureAndNoViewer)
{
    // Neither call may be used before bind; both answer with an empty result instead of failing.
    ViewerChartEngine engine;
    EXPECT_FALSE(engine.GetChrtPic(1));
    EXPECT_FALSE(engine.ShowChartForm(true, 1));
}

TEST_F(EngineTest, MissingChartIsToldOnceAndOpensNoViewer)
{
    ViewerChartEngine engine;
    widgets::ScriptedAnswers answers;
    // No chart with user number 9 is in the file, so the load fails, and the engine must still be
    // able to draw afterwards.
    engine.bind(db, {7, 0, 9});
    EXPECT_FALSE(engine.ShowChartForm(true, 1));
    // The engine told it at the load (through the report engine's messages);
    // no viewer opens to tell it again.
    EXPECT_EQ(answers.count(), 0u);
    // Printed as a frame of the asked size, never a blank.
    quillon::RptPicture pic = engine.GetChrtPic(0.5);
    ASSERT_TRUE(pic);
    // The height is 1845 * 0.5 = 922.5, rounded up to 923.
    EXPECT_EQ(pic->size(), QSize(1845, 923));
}

TEST_F(EngineTest, ViewerPickFollowsTheEngineEvenAfterCancel)
{
    ViewerChartEngine engine;
    ASSERT_TRUE(engine.bind(db, kEngineChart));
    widgets::ScriptedAnswers answers;
    bool viewerSeen = false;
    // Queued before ShowChartForm, because that call blocks in its own event loop, and the timer
    // fires inside it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmVuChart*>(w); v && v->isVisible()) {
                viewerSeen = true;
                // The same again one level down: cmdSelChart opens the second window and waits for
                // it, so its answers have to be queued before the click.
                QTimer::singleShot(0, [] {
                    for (QWidget* s : QApplication::topLevelWidgets())
                        if (auto* sel = qobject_cast<frmSelChart*>(s); sel && sel->isVisible()) {
                            // Row 0 is the chart {7, 0, 0} and row 1 the copy {7, 0, 2}, hence the
                            // user number 2 at the end, although the viewer is left by Cancel.
                            sel->grdChrts()->setCurrentCell(1, 1);
                            sel->grdChrts()->selectRow(1);
                            sel->cmdOK()->click();
                        }
                });
                v->cmdSelChart()->click();
                v->cmdCancel()->click();
            }
    });
    EXPECT_TRUE(engine.ShowChartForm(true, 0.5));
    EXPECT_TRUE(viewerSeen);
    EXPECT_EQ(engine.ChartSubId(), 0);
    EXPECT_EQ(engine.ChartUserId(), 2);
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::charts::testing
