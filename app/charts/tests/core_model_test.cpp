/*
 * Tests how a stored chart definition becomes the model that is drawn. The tests start from a bare
 * chart row, put font, background, axis or series rows on it, build the model and check which
 * settings come through. Many checks are about absence: an optional left empty in the model means
 * the row gave nothing to apply. The last test goes the other way and stores a moved element in a
 * definition.
 */
#include <charts/chart_apply.h>

#include <gtest/gtest.h>

namespace kd::charts {
namespace {

using dao::Variant;

// The smallest definition that builds; two columns give two series.
ChartDefinition mdlBareChart()
{
    ChartDefinition d({1, 0, 0});
    ChartRow c;
    c.columns = 2;
    d.setChart(c);
    return d;
}

// A helper that returns a value can't use ASSERT, so a failed build is reported and an empty model
// handed back; the caller's checks then fail without reading an empty optional.
ChartModel mdlModelOf(const ChartDefinition& d, const ChartData* data = nullptr, SizeTwips size = kDesignedChartSize)
{
    ModelOutcome out = buildChartModel(d, data, size);
    EXPECT_TRUE(out.ok()) << out.message;
    return out.model.value_or(ChartModel{});
}

// With no axis row the value axis scales itself and has no maximum. Series get names numbered from
// 1, and the legend shows unless it is hidden.
TEST(ChartModelOfADefinition, ABareChartRowDrawsTheDefaults)
{
    const ChartModel m = mdlModelOf(mdlBareChart());
    EXPECT_FALSE(m.missing);
    EXPECT_EQ(m.type, Bar2d);
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(m.footnote, "");
    EXPECT_TRUE(m.legendShown);
    EXPECT_FALSE(m.stacked);
    EXPECT_FALSE(m.titleFont.has_value());
    EXPECT_FALSE(m.chart.fill.has_value());
    EXPECT_FALSE(m.yAxis.present);
    EXPECT_TRUE(m.yAxis.autoScale);
    EXPECT_FALSE(m.yAxis.max.has_value());
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[1].name, "Series 2");
    EXPECT_FALSE(m.series[0].styled);
    EXPECT_DOUBLE_EQ(m.size.width, 9225);
}

// Only the column count is missing; the name alone is not enough to build from.
TEST(ChartModelOfADefinition, AChartWithoutItsColumnCountIsRefused)
{
    ChartDefinition d({1, 0, 0});
    ChartRow c;
    c.name = "No columns";
    d.setChart(c);
    const ModelOutcome out = buildChartModel(d, nullptr, kDesignedChartSize);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message, "No of Columns can not be null.");
}

TEST(ChartModelOfADefinition, TextsTypeAndLegendFromTheChartRow)
{
    ChartDefinition d = mdlBareChart();
    ChartRow c = d.chart();
    c.type = Pie2d;
    c.title = "Title";
    c.footnote = "Foot";
    c.xAxisTitle = "Month";
    c.secYAxisTitle = "Count";
    c.hideLegend = true;
    c.stacking = true;
    d.setChart(c);
    const ChartModel m = mdlModelOf(d);
    EXPECT_EQ(m.type, Pie2d);
    EXPECT_EQ(m.title, "Title");
    EXPECT_EQ(m.footnote, "Foot");
    EXPECT_EQ(m.xAxis.title, "Month");
    // The Y axis title was not given and stays empty, although its two neighbours have one.
    EXPECT_EQ(m.yAxis.title, "");
    EXPECT_EQ(m.secYAxis.title, "Count");
    EXPECT_FALSE(m.legendShown);
    EXPECT_TRUE(m.stacked);
}

TEST(ChartModelOfADefinition, FontsKeepEveryAttributeTheRowSets)
{
    ChartDefinition d = mdlBareChart();
    FontRow f;
    f.element = ElTitle;
    f.name = "Arial";
    // Currency counts in ten-thousandths, so 125000 units are 12.5 points.
    f.size = dao::Currency::fromUnits(125000);
    f.bold = f.italic = true;
    f.underline = f.strikethru = true;
    f.colour = 0x336699;
    d.put(f);
    // The same variable makes a second row under another element; its name and size carry over,
    // and the four style marks are cleared.
    f.element = ElYAxisLabel;
    f.bold = f.italic = f.underline = f.strikethru = false;
    d.put(f);
    const ChartModel m = mdlModelOf(d);
    ASSERT_TRUE(m.titleFont);
    EXPECT_TRUE(m.titleFont->bold && m.titleFont->italic) << "bold with italic is both";
    EXPECT_TRUE(m.titleFont->underline && m.titleFont->strikeout) << "underline with strikethrough is both";
    EXPECT_DOUBLE_EQ(m.titleFont->size, 12.5);
    EXPECT_EQ(m.titleFont->colour, 0x336699u);
    ASSERT_TRUE(m.yAxis.labelFont);
    EXPECT_FALSE(m.yAxis.labelFont->bold || m.yAxis.labelFont->italic);
    EXPECT_FALSE(m.xAxis.labelFont.has_value());
}

// Three rows, three outcomes. The chart's null styles drop the colour, width and border colour it
// stores. The legend keeps its fill, but a single border has no use for a space colour. The plot's
// double border does use one, and its pattern -1 becomes 0.
TEST(ChartModelOfADefinition, FillsAndFramesShowOnlyWhatTheirStyleShows)
{
    ChartDefinition d = mdlBareChart();
    BackdropRow b;
    b.element = ElChart;
    b.style = FillNull;
    b.colour = 0xFF;
    b.borderStyle = BorderNull;
    b.borderWidth = 3;
    b.borderColour = 0xFF00;
    d.put(b);
    // Clears the last row's values, so that none of them reach the legend.
    b = {};
    b.element = ElLegend;
    b.colour = 0xFF;  // style Null: the drawing's solid fill takes it
    b.borderStyle = BorderSingle;
    b.borderWidth = 2;
    b.spaceColour = 0xFF0000;
    d.put(b);
    b = {};
    b.element = ElPlot;
    b.style = FillHatched;
    b.pattern = -1;  // "no pattern" as the backdrop tab stores it
    b.patternColour = 0x00FF00;
    b.borderStyle = BorderDouble;
    b.spaceColour = 0xFF0000;
    d.put(b);
    const ChartModel m = mdlModelOf(d);
    // Fill and frame exist even under null styles; it is their contents that are empty.
    ASSERT_TRUE(m.chart.fill && m.chart.frame);
    EXPECT_FALSE(m.chart.fill->colour.has_value());
    EXPECT_FALSE(m.chart.frame->width || m.chart.frame->colour);
    ASSERT_TRUE(m.legend.fill && m.legend.frame);
    EXPECT_EQ(m.legend.fill->colour, 0xFFu);
    EXPECT_EQ(m.legend.frame->width, 2);
    EXPECT_FALSE(m.legend.frame->spaceColour.has_value());
    ASSERT_TRUE(m.plot.fill && m.plot.frame);
    EXPECT_EQ(m.plot.fill->pattern, 0);
    EXPECT_EQ(m.plot.fill->patternColour, 0x00FF00u);
    EXPECT_EQ(m.plot.frame->spaceColour, 0xFF0000u);
    EXPECT_TRUE(m.plot.manualLayout);
}

// Places are stored with the chart size they were made for. Drawn 3000 wide against a stored 6000,
// X is halved, so 1000 to 5000 becomes 500 to 2500; the heights are both 4000 and Y stays.
TEST(ChartModelOfADefinition, StoredPlacesScaleToTheDrawnSize)
{
    ChartDefinition d = mdlBareChart();
    BackdropRow b;
    b.element = ElLegend;
    b.locType = LocCustom;
    b.minX = 1000;
    b.maxX = 5000;
    b.minY = 400;
    b.maxY = 2000;
    b.chartWidth = 6000;
    b.chartHeight = 4000;
    d.put(b);
    // Keeps the legend's corners; only the stored width changes, so Y must still be placed at 400
    // when X is not.
    b.element = ElTitle;
    b.chartWidth = 0;  // no width stored: the X corners are not placed
    d.put(b);
    b.element = ElFootNote;
    b.chartWidth.reset();
    b.chartHeight.reset();
    d.put(b);
    const ChartModel m = mdlModelOf(d, nullptr, {3000, 4000});
    EXPECT_EQ(m.legend.location, LocCustom);
    EXPECT_EQ(m.legend.minX, 500);
    EXPECT_EQ(m.legend.maxX, 2500);
    EXPECT_EQ(m.legend.minY, 400);
    EXPECT_EQ(m.legend.maxY, 2000);
    EXPECT_FALSE(m.titleBox.minX || m.titleBox.maxX);
    EXPECT_EQ(m.titleBox.minY, 400);
    EXPECT_FALSE(m.footnoteBox.minX || m.footnoteBox.minY || m.footnoteBox.maxY);
}

// A row for the Y axis switches automatic scaling off and fixes the maximum from the data, or at
// 80 without any. The X axis has a row too but gets no maximum.
TEST(ChartModelOfADefinition, AValueAxisRowSetsItsScale)
{
    ChartDefinition d = mdlBareChart();
    AxisRow a;
    a.element = ElYAxis;
    a.divisions = 5;
    a.gridStyle = 3;
    a.gridColour = 0xC0C0C0;
    d.put(a);
    a = {};
    a.element = ElXAxis;
    a.divisions = 2;
    a.divPerTick = 1;
    a.hideScale = true;
    d.put(a);
    ChartModel m = mdlModelOf(d);
    EXPECT_FALSE(m.yAxis.autoScale);
    EXPECT_EQ(m.yAxis.max, 80.0) << "no data";
    EXPECT_EQ(m.yAxis.divisions, 5);
    ASSERT_TRUE(m.yAxis.gridPen);
    EXPECT_EQ(m.yAxis.gridPen->style, 3);
    EXPECT_EQ(m.xAxis.divPerTick, 1);
    EXPECT_TRUE(m.xAxis.hideScale);
    EXPECT_FALSE(m.xAxis.max.has_value());
    EXPECT_FALSE(m.secYAxis.present);

    // The first row becomes the series names and column 0 the categories; the largest number,
    // 1234.5, becomes the top of the scale.
    const ChartData data({{"", "A", "B"}, {"Jan", 1234.5, 3}, {"Feb", 12, 4}});
    m = mdlModelOf(d, &data);
    EXPECT_EQ(m.yAxis.max, 1234.5);
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[0].name, "A");
    EXPECT_EQ(m.series[0].values, (std::vector<double>{1234.5, 12}));
    EXPECT_EQ(m.categories, (std::vector<std::string>{"Jan", "Feb"}));
    EXPECT_TRUE(m.dataApplied);
}

// Style 0 means different things here: it removes the line, though width and colour are set, but a
// border of style 0 still gives an edge.
TEST(ChartModelOfADefinition, SeriesRowsStyleTheirSeries)
{
    ChartDefinition d = mdlBareChart();
    SeriesRow s;
    s.number = 1;
    s.type = 6;
    s.style = FillSolid;
    s.colour = 0x0000FF;
    s.borderStyle = 0;
    s.borderWidth = 4;
    s.lineStyle = 0;
    s.lineWidth = 3;
    s.lineColour = 0xFF;
    s.guideLines = true;
    s.guideStyle = 2;
    s.guideWidth = 1;
    d.put(s);
    // Line width 3 and the guide style are left over from series 1. The width must show once the
    // line style is 1, and the guide style must not while guide lines are off.
    s.number = 2;
    s.lineStyle = 1;
    s.guideLines = false;
    s.hidden = true;
    d.put(s);
    s.number = 7;  // no such column: kept, not drawn
    d.put(s);
    const ChartModel m = mdlModelOf(d);
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_TRUE(m.series[0].styled);
    EXPECT_EQ(m.series[0].type, 6);
    EXPECT_FALSE(m.series[0].line.has_value()) << "line style 0 leaves the line as drawn";
    ASSERT_TRUE(m.series[0].edge);
    EXPECT_EQ(m.series[0].edge->style, 0);
    // The row never sets a border colour, so the edge has none to pass on.
    EXPECT_FALSE(m.series[0].edge->colour.has_value());
    ASSERT_TRUE(m.series[0].guideLines);
    EXPECT_EQ(m.series[0].guideLines->style, 2);
    ASSERT_TRUE(m.series[1].line);
    EXPECT_EQ(m.series[1].line->width, 3);
    EXPECT_FALSE(m.series[1].guideLines.has_value());
    EXPECT_TRUE(m.series[1].hidden);
}

TEST(ChartModelOfADefinition, AMovedElementIsStoredAsACustomPlace)
{
    ChartDefinition d = mdlBareChart();
    BackdropRow b;
    b.element = ElLegend;
    b.style = FillSolid;
    b.colour = 0x123456;
    d.put(b);
    // The chart size is stored beside the corners, since a later build needs it to scale them to
    // another drawing size.
    storeElementLocation(d, ElLegend, {100, 6285, 1100, 6385}, {9225, 6585});
    const BackdropRow got = *d.backdrop(ElLegend);
    EXPECT_EQ(got.locType, LocCustom);
    EXPECT_EQ(got.minX, 100);
    EXPECT_EQ(got.minY, 6285);
    EXPECT_EQ(got.chartWidth, 9225);
    EXPECT_EQ(got.chartHeight, 6585);
    EXPECT_EQ(got.colour, 0x123456) << "the fill stays";
    // The plot has no row yet, so storing its place has to create one.
    storeElementLocation(d, ElPlot, {0, 0, 10, 10}, {9225, 6585});
    EXPECT_TRUE(d.backdrop(ElPlot));
}

}  // namespace
}  // namespace kd::charts
