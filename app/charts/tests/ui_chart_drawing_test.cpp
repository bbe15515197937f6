/*
 * Builds ChartModel values by hand and draws them with drawChartPicture or populateChartScene,
 * with no control or database in between. A test changes one or two fields of salesModel() and
 * looks at the pixels, or at the scene items, which carry their element number in data(0). Colours
 * in the model are stored with red in the low byte, while image pixels have red high, so the
 * expected colours are written in both forms. Custom boxes are in twips with Y counted up from the
 * bottom, the opposite of scene coordinates.
 */
#include "ui_fixture.h"

#include <charts/chart_drawing.h>

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>

#include <memory>

namespace kd::charts::testing {
namespace {

// Pixels of the picture that are not the white page.
int inkedPixels(const QImage& img)
{
    // Alpha is ignored here, so the count relies on the page being painted white: a transparent
    // black pixel would count as ink.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

int pixelsOfColour(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

SeriesLook drawnSeries(int number, std::string name, std::vector<double> values)
{
    SeriesLook s;
    s.number = number;
    s.name = std::move(name);
    s.values = std::move(values);
    return s;
}

// The model holds one entry per series with a value for each category, so the table is turned on
// its side: North is 10, 20, 1234.5 over Jan, Feb, Mar. Series numbers start at 1, although their
// places in the vector start at 0.
ChartModel salesModel()
{
    ChartModel m;
    m.columns = 2;
    m.categories = {"Jan", "Feb", "Mar"};
    m.series = {drawnSeries(1, "North", {10, 20, 1234.5}), drawnSeries(2, "South", {40, 30, 5})};
    m.dataApplied = true;
    return m;
}

// In 0x336699 the low byte 0x99 is red, 0x66 green and 0x33 blue. Were red and blue swapped in
// drawing, the counts of this colour would fall to 0.
const QRgb kBrown = qRgb(0x99, 0x66, 0x33);
// The same colour as stored: red in the low byte.
const Colour kBrownStored = 0x336699;

TEST_F(ChartUiTest, Picture_HasThePixelsOfTheSizeAsked)
{
    struct Case {
        SizeTwips size;
        int widthPx, heightPx;
    };
    const Case cases[] = {
        {{9225, 6585}, 1230, 878},
        {{9225, 4612.5}, 1230, 615},
        {{6585, 6585}, 878, 878},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size.height);
        ChartModel m = salesModel();
        m.size = k.size;
        // 9225 twips at 7.5 to the pixel make 1230 pixels. At 192 dots an inch that is 6.40625
        // inches, or about 162.7 mm, the same as 9225 / 1440 * 25.4.
        const QImage img = drawChartPicture(m);
        EXPECT_EQ(img.width(), k.widthPx);
        EXPECT_EQ(img.height(), k.heightPx);
        // 192 dots an inch, so a device scaling by the picture's own size
        // prints it at the twips asked.
        EXPECT_NEAR(img.widthMM(), k.size.width / 1440.0 * 25.4, 0.5);
    }
}

TEST_F(ChartUiTest, Picture_DrawsTheSeriesInTheirStoredColour)
{
    ChartModel m = salesModel();
    m.series[0].styled = true;
    m.series[0].type = 1;
    m.series[0].fill = FillLook{FillSolid, kBrownStored};
    const QImage img = drawChartPicture(m);
    EXPECT_GT(inkedPixels(img), img.width() * img.height() / 50);
    EXPECT_GT(pixelsOfColour(img, kBrown), 2000);

    // Only this flag differs from the picture before, so the fall to 0 is due to it.
    m.series[0].hidden = true;
    EXPECT_EQ(pixelsOfColour(drawChartPicture(m), kBrown), 0);
}

TEST_F(ChartUiTest, Picture_EveryChartTypeDrawsItsSeries)
{
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16}) {
        SCOPED_TRACE(type);
        ChartModel m = salesModel();
        m.type = type;
        // The copy keeps both series and their names and loses only values and categories, so the
        // difference in ink is the drawn data.
        ChartModel bare = m;
        for (SeriesLook& s : bare.series) s.values.clear();
        bare.categories.clear();
        const QImage img = drawChartPicture(m);
        if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) img.save(QStringLiteral("/tmp/chart_type_%1.png").arg(type));
        EXPECT_GT(inkedPixels(img), inkedPixels(drawChartPicture(bare)) + 1000);
    }
}

TEST_F(ChartUiTest, Picture_MissingChartIsAnEmptyFrameNamingTheKey)
{
    ChartModel m;
    m.missing = true;
    m.missingText = "Chart 7.0.2 not found";
    m.size = {9225, 4612.5};
    const QImage img = drawChartPicture(m);
    EXPECT_EQ(img.size(), QSize(1230, 615));
    // The frame: the corners are inked, the middle band holds the text only.
    EXPECT_NE(img.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(img.pixel(1229, 614) & 0xFFFFFF, 0xFFFFFFu);
    const int ink = inkedPixels(img);
    // A frame one pixel thick has 2 * (1230 + 615) - 4 = 3686 pixels, so passing 3690 takes more
    // than that. The upper bound, a tenth of the area, rules out a filled page.
    EXPECT_GT(ink, 2 * (1230 + 615));
    EXPECT_LT(ink, 1230 * 615 / 10);

    QGraphicsScene scene;
    populateChartScene(m, scene, QSizeF(1230, 615));
    bool named = false;
    for (QGraphicsItem* it : scene.items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(it)) named = t->text() == "Chart 7.0.2 not found";
    EXPECT_TRUE(named);
}

TEST_F(ChartUiTest, Picture_BackdropFillAndFrameFromTheModel)
{
    ChartModel m = salesModel();
    m.chart.fill = FillLook{FillSolid, 0x00FFFF};  // yellow
    const QImage img = drawChartPicture(m);
    // Most of the picture is the chart's yellow backdrop.
    EXPECT_GT(pixelsOfColour(img, qRgb(0xFF, 0xFF, 0x00)), img.width() * img.height() / 3);

    // The colour stays in the model while the style says no fill, so the style alone must decide.
    m.chart.fill = FillLook{FillNull, 0x00FFFF};
    EXPECT_EQ(pixelsOfColour(drawChartPicture(m), qRgb(0xFF, 0xFF, 0x00)), 0);
}

// Returns the topmost match, since items() lists from the top of the stack down, or null. With
// text set, other kinds of item under the same number are passed over. An item without data(0)
// reads as 0, so element 0 would match untagged items too.
QGraphicsItem* drawnItemOf(QGraphicsScene& scene, int element, bool text)
{
    for (QGraphicsItem* it : scene.items())
        if (it->data(0).toInt() == element && (!text || dynamic_cast<QGraphicsSimpleTextItem*>(it))) return it;
    return nullptr;
}

TEST_F(ChartUiTest, Scene_CustomTitleRectangleAtTheDrawnSize)
{
    ChartModel m = salesModel();
    m.title = "Sales";
    m.titleBox.location = LocCustom;
    // Twips at the drawn size (the model has scaled them already).
    m.titleBox.minX = 1000;
    m.titleBox.minY = 0;
    m.titleBox.maxX = 3000;
    m.titleBox.maxY = 600;
    m.size = {3000, 2000};
    QGraphicsScene scene;
    populateChartScene(m, scene, QSizeF(300, 200));
    // The static cast holds because a search with text set returns a simple text item or null.
    auto* title = static_cast<QGraphicsSimpleTextItem*>(drawnItemOf(scene, ElTitle, true));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Sales");
    const QPointF centre = title->mapToScene(title->boundingRect().center());
    EXPECT_NEAR(centre.x(), 200, 1);
    // Y counts up from the bottom: 0..600 of 2000 is the bottom band.
    EXPECT_NEAR(centre.y(), 170, 1);
}

TEST_F(ChartUiTest, Scene_CustomLegendIsPlacedAtItsRectangle)
{
    ChartModel m = salesModel();
    m.legend.location = LocCustom;
    m.legend.minX = 150;
    m.legend.minY = 300;
    m.legend.maxX = 1500;
    m.legend.maxY = 1200;
    m.size = {9225, 6585};
    QGraphicsScene scene;
    populateChartScene(m, scene, QSizeF(1230, 878));
    auto* legend = dynamic_cast<QLegend*>(drawnItemOf(scene, ElLegend, false));
    ASSERT_NE(legend, nullptr);
    // One pixel is 9225 / 1230 = 7.5 twips: left 150 / 7.5 = 20, width 1350 / 7.5 = 180. The top
    // edge comes from maxY, (6585 - 1200) / 7.5 = 718, because Y counts upwards. The legend's
    // rectangle is in its own coordinates and has to be mapped first.
    const QRectF r = legend->mapRectToScene(legend->boundingRect());
    EXPECT_NEAR(r.left(), 20, 1);
    EXPECT_NEAR(r.top(), (6585 - 1200) / 7.5, 1);
    EXPECT_NEAR(r.width(), 180, 1);
}

}  // namespace
}  // namespace kd::charts::testing
