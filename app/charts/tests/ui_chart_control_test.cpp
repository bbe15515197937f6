/*
 * Feeds a small sales table to ChartControl, draws it as a picture or a scene and checks what
 * comes out. The table's first row names the series and its first column the points; setData takes
 * it, settings() is altered by hand, and picture() or buildScene() draws the result. Drawn data is
 * judged by counting pixels, not by comparing whole images, so small differences in fonts or
 * smoothing do not matter. The free functions for sizes and tables are checked on worked values.
 */
#include "ui_fixture.h"

#include <charts/chart_control.h>

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <gtest/gtest.h>

#include <cmath>

namespace kd::charts::testing {
namespace {

// Pixels of the picture that are not the white page.
int inkedPixels(const QImage& img)
{
    // A fully transparent pixel is not ink either, whatever its colour bits say.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255) && qAlpha(img.pixel(x, y)) != 0) ++n;
    return n;
}

int pixelsOfColour(const QImage& img, QRgb colour)
{
    // Alpha is masked off and the match is exact, so blended edge pixels are left out and the
    // count is a little under the area drawn.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

ChartTable salesTable()
{
    return {{"", "North", "South"}, {"Jan", 10, 40}, {"Feb", 20, 30}, {"Mar", 1234.5, 5}};
}

TEST_F(ChartUiTest, Picture_SizeFollowsTheRatioAskedFromTheDesignedSize)
{
    struct Case {
        double ratio;
        double widthTwips, heightTwips;
        int widthPx, heightPx;
    };
    // Ratios -1 and 0 keep the designed size. At 0.5 the height becomes 9225 * 0.5 = 4612.5; at 1
    // it would be 9225, more than the designed 6585, so the width comes down to 6585 instead. A
    // pixel is 7.5 twips: 9225 / 7.5 = 1230.
    const Case cases[] = {
        {-1, 9225, 6585, 1230, 878},
        {0, 9225, 6585, 1230, 878},
        {0.5, 9225, 4612.5, 1230, 615},
        {1, 6585, 6585, 878, 878},
    };
    ChartControl c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ratio);
        const QSizeF s = pictureSizeFor(k.ratio);
        EXPECT_DOUBLE_EQ(s.width(), k.widthTwips);
        EXPECT_DOUBLE_EQ(s.height(), k.heightTwips);
        c.setSize(s);
        const QImage img = c.picture();
        EXPECT_EQ(img.width(), k.widthPx);
        EXPECT_EQ(img.height(), k.heightPx);
    }
}

TEST_F(ChartUiTest, Picture_FitShrinksOneSideOnlyAndGuardsZero)
{
    EXPECT_EQ(fitToHeightUponWidth({4000, 3000}, 0.5), QSizeF(4000, 2000));
    EXPECT_EQ(fitToHeightUponWidth({4000, 1000}, 0.5), QSizeF(2000, 1000));
    EXPECT_EQ(fitToHeightUponWidth({0, 1000}, 0.5), QSizeF(0, 1000));
    EXPECT_EQ(fitToHeightUponWidth({4000, 1000}, 0), QSizeF(4000, 1000));
}

TEST_F(ChartUiTest, Picture_DrawsTheDataNotABlankPage)
{
    ChartControl c;
    c.settings().columnCount = 2;
    ASSERT_TRUE(c.setData(salesTable()));
    c.settings().series[1].brush = ChartBrush{1, QColor(0x99, 0x66, 0x33)};
    const QImage img = c.picture();
    EXPECT_GT(inkedPixels(img), img.width() * img.height() / 50);
    // The first series' bars in their colour: a fair patch of the picture.
    EXPECT_GT(pixelsOfColour(img, qRgb(0x99, 0x66, 0x33)), 2000);
}

TEST_F(ChartUiTest, Picture_HiddenSeriesIsNotDrawn)
{
    ChartControl c;
    ASSERT_TRUE(c.setData(salesTable()));
    c.settings().series[1].brush = ChartBrush{1, QColor(0x99, 0x66, 0x33)};
    c.settings().series[1].hidden = true;
    EXPECT_EQ(pixelsOfColour(c.picture(), qRgb(0x99, 0x66, 0x33)), 0);
}

TEST_F(ChartUiTest, Picture_EveryChartTypeDrawsItsSeries)
{
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16}) {
        SCOPED_TRACE(type);
        ChartControl c;
        c.settings().chartType = type;
        // The same chart without points: axes and legend only.
        ASSERT_TRUE(c.setData({{"", "North", "South"}}));
        // The axes and legend are counted first, so the 1000 pixels asked for below must come from
        // the data.
        const int bare = inkedPixels(c.picture());
        ASSERT_TRUE(c.setData(salesTable()));
        const QImage img = c.picture();
        if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) img.save(QStringLiteral("/tmp/chart_type_%1.png").arg(type));
        EXPECT_GT(inkedPixels(img), bare + 1000);
    }
}

TEST_F(ChartUiTest, Picture_RaggedTableIsRefusedAndTheOldDataKept)
{
    ChartControl c;
    ASSERT_TRUE(c.setData(salesTable()));
    EXPECT_FALSE(c.setData({{1, 2}, {3}}));
    EXPECT_EQ(c.settings().data.size(), 4u);
}

TEST_F(ChartUiTest, Data_LabelRowAndPointCount)
{
    const ChartTable numbers = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}};
    EXPECT_FALSE(hasLabelRow(numbers));
    EXPECT_EQ(countDataPoints(numbers), 4);
    // One text cell past the corner makes the whole first row labels, which leaves three of the
    // four rows as points.
    const ChartTable labelled = {{1, "A", 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}};
    EXPECT_TRUE(hasLabelRow(labelled));
    EXPECT_EQ(countDataPoints(labelled), 3);
    // The corner cell is never looked at.
    EXPECT_FALSE(hasLabelRow({{"x", 1}, {2, 3}}));
}

TEST_F(ChartUiTest, Data_ValueAxisMaximum)
{
    ChartControl c;
    EXPECT_DOUBLE_EQ(c.valueAxisMaximum(), 80);
    ASSERT_TRUE(c.setData(salesTable()));
    EXPECT_DOUBLE_EQ(c.valueAxisMaximum(), 1234.5);
    // With negative values only, the maximum stops at 0.
    ASSERT_TRUE(c.setData({{-1, -2}, {-3, -4}}));
    EXPECT_DOUBLE_EQ(c.valueAxisMaximum(), 0);
    // Text counts by its leading number.
    ASSERT_TRUE(c.setData({{"", "A"}, {"p", "250 units"}}));
    EXPECT_DOUBLE_EQ(c.valueAxisMaximum(), 250);
}

TEST_F(ChartUiTest, Scene_CustomTitleRectangleScalesWithTheControl)
{
    ChartControl c;
    c.settings().title = "Sales";
    c.settings().elements[3].locType = 8;
    // 1000..3000 twips across in a control 3000 wide, drawn 300 px wide.
    c.settings().elements[3].rect = QRectF(1000, 0, 2000, 600);
    c.setSize({3000, 2000});
    // The caller owns the scene that buildScene returns. The title spans 1000 to 3000 of 3000
    // twips, so its centre is 2000 / 3000 * 300 = 200 px. Down the page it is 300 / 2000 * 200 =
    // 30 px, counted from the top.
    std::unique_ptr<QGraphicsScene> scene(c.buildScene({300, 200}));
    QGraphicsSimpleTextItem* title = nullptr;
    for (QGraphicsItem* it : scene->items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(it); t && t->data(0).toInt() == 3) title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Sales");
    const QPointF centre = title->mapToScene(title->boundingRect().center());
    EXPECT_NEAR(centre.x(), 200, 1);
    EXPECT_NEAR(centre.y(), 30, 1);
}

}  // namespace
}  // namespace kd::charts::testing
