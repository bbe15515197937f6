#pragma once
// A chart as plain data, ready to draw: what a definition and its data come
// to once every stored code and Null rule has been read. The drawing (Qt
// Charts, in the windows' library) turns this into a picture and knows no
// table; this knows no drawing library. Sizes and rectangles are twips of
// the chart being drawn, colours 0xBBGGRR as stored.

#include <charts/definition.h>
#include <charts/vocabulary.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::charts {

using Colour = std::uint32_t;  // red + 256 * green + 65536 * blue

struct PenLook {
    int style = 1;  // line style code, 0 no line
    int width = 1;
    std::optional<Colour> colour;  // none: the drawing's default
};

struct FillLook {
    int style = FillSolid;  // FillStyle
    std::optional<Colour> colour;
    int pattern = 0;  // pattern (style 2) or hatch (style 3) index
    std::optional<Colour> patternColour;
};

struct FrameLook {
    int style = BorderNull;  // BorderStyle
    std::optional<int> width;
    std::optional<Colour> colour;
    std::optional<Colour> spaceColour;  // between the lines of a frame of two lines
};

struct FontLook {
    std::string name;
    double size = 0;  // points
    bool bold = false, italic = false, underline = false, strikeout = false;
    std::optional<Colour> colour;
};

struct RectTwips {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool operator==(const RectTwips&) const = default;
};

// An element's backdrop: fill, frame and (title, footnote, legend, plot)
// its place. Unset members keep the drawing's defaults.
struct ElementLook {
    std::optional<FillLook> fill;
    std::optional<FrameLook> frame;
    std::optional<int> location;  // Location; title, footnote and legend
    // Corners scaled to the drawn size; a corner the stored row cannot
    // scale (no size stored beside it) stays unset.
    std::optional<double> minX, minY, maxX, maxY;
    bool manualLayout = false;  // the plot: its place is given, not worked out
};

struct AxisLook {
    bool present = false;  // the definition has a row for the axis
    std::string title;
    std::optional<FontLook> titleFont, labelFont;
    std::optional<PenLook> axisPen, gridPen;
    bool hideScale = false;
    // X axis: divisions per label and per tick; Y axis: major divisions.
    std::optional<int> divisions, divPerTick;
    bool autoScale = true;
    std::optional<double> max;  // Y axis with a row: the top of the scale
};

struct SeriesLook {
    int number = 0;          // from 1: the data column
    std::string name;        // the label row's cell, else "Series n"
    std::vector<double> values;  // one per data point
    bool styled = false;     // a series row exists
    bool hidden = false;
    bool markers = false;
    int type = 1;            // series type code (ChrtSeries.Type)
    std::optional<FillLook> fill;
    std::optional<PenLook> edge;
    std::optional<PenLook> line;
    std::optional<PenLook> guideLines;  // on both axes together
};

struct ChartModel {
    ChartKey key;
    // The chart's key was not in the database: draw an empty frame with
    // `missingText` (the chart key), no chart.
    bool missing = false;
    std::string missingText;

    std::string name;
    int type = Bar2d;  // ChartType
    bool stacked = false;
    bool legendShown = true;
    int columns = 1;  // No_of_Cols
    std::string title, footnote;
    std::optional<FontLook> titleFont, footnoteFont, legendFont;

    ElementLook chart, plot, titleBox, footnoteBox, legend;
    AxisLook xAxis, yAxis, secYAxis;

    std::vector<std::string> categories;  // column 0 of each data point
    std::vector<SeriesLook> series;        // 1..columns
    bool dataApplied = false;

    SizeTwips size = kDesignedChartSize;  // the size drawn at
};

}  // namespace kd::charts
