#pragma once
// The names and codes a chart definition is made of: element ids and names,
// the chart types and their list positions, fill, pattern, line, border,
// location and series-type lists, colours and the fit of a size to a ratio.
// Stored values are the codes listed here; nothing here keeps state.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kd::charts {

// Element ids as the chart tables store them (Chrt_Element_ID); 0 is none.
enum Element : std::uint8_t {
    ElNone = 0,
    ElChart = 1,
    ElPlot = 2,
    ElTitle = 3,
    ElFootNote = 4,
    ElLegend = 5,
    ElXAxis = 6,
    ElXAxisTitle = 7,
    ElXAxisLabel = 8,
    ElYAxis = 9,
    ElYAxisTitle = 10,
    ElYAxisLabel = 11,
    ElSecYAxis = 12,
    ElSecYAxisTitle = 13,
    ElSecYAxisLabel = 14,
    ElSeries = 15,
};
constexpr std::uint8_t kLastElement = 15;

// The id whose name is exactly `name` (letter case counts); 0 when none.
std::uint8_t GetElmntID(std::string_view name);
// The name of ids 1 to 15; "" otherwise.
std::string GetElmntName(int id);

// The element of a part the user picked on a drawn chart: part type and its
// first index (for axis parts the axis: 0 X, 1 Y). 0 when no element.
enum class PartType : std::uint8_t {
    Chart = 0, Title = 1, FootNote = 2, Legend = 3, Plot = 4, Series = 5,
    Axis = 9, AxisLabel = 10, AxisTitle = 11,
};
std::uint8_t GetElmntFrmPart(int partType, int firstIndex);

// Chart type codes (Charts.Chrt_Type).
enum ChartType : std::uint8_t {
    Bar3d = 0, Bar2d = 1, Line3d = 2, Line2d = 3, Area3d = 4, Area2d = 5,
    Step3d = 6, Step2d = 7, Combination3d = 8, Combination2d = 9, Pie2d = 14, XY2d = 16,
};
// Code <-> position in the chart-type list; an unknown one gives 0.
std::uint8_t ChrtTypeToIdx(int code);
std::uint8_t ChrtTypeFrmIdx(int position);

// The lists in the order they are shown; a position is the stored code
// (chart types and series types excepted, see their converters).
const std::vector<std::string>& chartTypeNames();     // 12
const std::vector<std::string>& fillStyleNames();     // 4: Null, Solid, Pattern, Hatched
const std::vector<std::string>& patternNames();       // 18, fill style 2
const std::vector<std::string>& hatchNames();         // 6, fill style 3
const std::vector<std::string>& lineStyleNames();     // 9, 0 "Null" is no line
const std::vector<std::string>& borderStyleNames();   // 5
const std::vector<std::string>& locationNames();      // 9, 8 "Custom"
const std::vector<std::string>& seriesTypeNames();    // 10

// Fill styles (Style), border styles (Brdr_Style), locations (Loc_Type).
enum FillStyle : std::int16_t { FillNull = 0, FillSolid = 1, FillPattern = 2, FillHatched = 3 };
enum BorderStyle : std::int16_t { BorderNull = 0, BorderSingle = 1, BorderDouble = 2, BorderThickInner = 3, BorderThickOuter = 4 };
enum Location : std::int16_t {
    LocTopLeft = 0, LocTop = 1, LocTopRight = 2, LocLeft = 3, LocRight = 4,
    LocBottomLeft = 5, LocBottom = 6, LocBottomRight = 7, LocCustom = 8,
};

// The patterns (style 2) or hatches (style 3) a fill style offers; an empty
// list for any other style (a shown list is then left as it is).
const std::vector<std::string>& patternsForStyle(int fillStyle);

// Series type codes (ChrtSeries.Type) <-> position in the series-type list
// (0 3dBar 0, 1 2dBar 1, 2 3dLine 5, ... 8 2dXY 11, 9 2dPie 24). An unknown
// code gives position 0, an unknown position code 0.
int seriesTypeToIdx(int code);
int seriesTypeFrmIdx(int position);

// Colours are stored as red + 256 * green + 65536 * blue.
int GetRed(std::uint32_t colour);
int GetGreen(std::uint32_t colour);
int GetBlue(std::uint32_t colour);
std::uint32_t rgbColour(int red, int green, int blue);

// A size in twips fitted to height/width = ratio by shrinking one side: the
// height to width * ratio when the size is as tall as the ratio or taller,
// else the width to height / ratio. A zero width or height, or a ratio of 0
// or less, leaves the size as it is (nothing to fit to).
struct SizeTwips {
    double width = 0;
    double height = 0;
    bool operator==(const SizeTwips&) const = default;
};
SizeTwips FitToHgtUponWdth(double ratio, SizeTwips size);

// The chart's designed size; a printed picture starts from it.
constexpr SizeTwips kDesignedChartSize{9225, 6585};

}  // namespace kd::charts
