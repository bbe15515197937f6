// "Advanced Properties" of a chart item: the chart editor on the item's
// chart, the item following the chart the user ended on.
#include <designer/chart_editor.h>

#include <quillon/rpt_chart.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

// What FakeEditor was asked to do. It lives in the fixture because the factory gives the editor
// away in a unique_ptr; its starting values differ from those the first test expects, so a call
// that never came shows up.
struct EditorLog {
    std::int16_t id = -1;
    std::int32_t sub = -1;
    std::int16_t user = -1;
    double ratio = 0;
    bool shown = false;
};

// An editor that "shows" the chart and ends on user copy 5 of sub-id 2.
struct FakeEditor : quillon::RptChartEngine {
    EditorLog* log;
    bool hasWindow;
    FakeEditor(EditorLog* l, bool window) : log(l), hasWindow(window) {}
    void Init(quillon::clsRptMain*, std::int16_t id, std::int32_t sub, std::int16_t user) override
    {
        log->id = id;
        log->sub = sub;
        log->user = user;
    }
    void ChangeChrtID(std::int16_t, std::int32_t, std::int16_t) override {}
    void ApplyDatatoChrt(const dao::Variant&) override {}
    void ApplyChartData(const quillon::RptChartTable&) override {}
    quillon::RptPicture GetChrtPic(double) override { return nullptr; }
    bool ShowChartForm(bool modal, double ratio) override
    {
        // Stores the modal argument, so the check on shown also proves that the editor was opened
        // modally.
        log->shown = modal;
        log->ratio = ratio;
        return hasWindow;
    }
    std::int16_t ChartSubId() const override { return 2; }
    std::int16_t ChartUserId() const override { return 5; }
};

struct ChartEditorTest : ::testing::Test {
    EditorLog log;
    quillon::clsRptMain main;
    quillon::clsRptField item;
    void SetUp() override
    {
        // The chart id is held as text; the first test expects it to reach Init as the number 7.
        item.sFldText = std::string("7");
        item.nSubRpt_SubID = 0;
        item.nSubRpt_UserID = 1;
    }
    // The factory outlives the fixture and captures its this pointer, so it is removed here;
    // NoEditorOrNoWindowLeavesTheItem also counts on starting without one.
    void TearDown() override { quillon::setRptChartFactory(nullptr); }
    void install(bool window)
    {
        quillon::setRptChartFactory([this, window] { return std::make_unique<FakeEditor>(&log, window); });
    }
};

TEST_F(ChartEditorTest, ItemFollowsTheChartTheEditorEndedOn)
{
    install(true);
    EXPECT_TRUE(openChartEditor(main, item, 0.75));
    EXPECT_EQ(log.id, 7);
    EXPECT_EQ(log.sub, 0);
    EXPECT_EQ(log.user, 1);
    EXPECT_TRUE(log.shown);
    EXPECT_DOUBLE_EQ(log.ratio, 0.75);
    // The 2 and 5 come from ChartSubId and ChartUserId and replace the 0 and 1 of SetUp.
    EXPECT_EQ(item.nSubRpt_SubID, 2);
    EXPECT_EQ(item.nSubRpt_UserID, 5);
}

TEST_F(ChartEditorTest, NoEditorOrNoWindowLeavesTheItem)
{
    // No factory is installed yet; the second call has an editor, whose ShowChartForm returns
    // false.
    EXPECT_FALSE(openChartEditor(main, item, 1));
    install(false);
    EXPECT_FALSE(openChartEditor(main, item, 1));
    EXPECT_EQ(item.nSubRpt_SubID, 0);
    EXPECT_EQ(item.nSubRpt_UserID, 1);
}

}  // namespace
}  // namespace kd::designer
