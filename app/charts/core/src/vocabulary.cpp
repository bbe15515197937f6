/*
 * Translates between the codes a chart definition stores and the names and list positions that go
 * with them, and does small colour and size sums. Paired functions run in opposite directions over
 * one ordering, so moving a table entry changes what a stored number selects. Codes, names and
 * positions outside a table get a neutral answer (0, ElNone, empty text or an empty list), not an
 * error.
 */
#include <charts/vocabulary.h>

#include <array>

namespace kd::charts {

namespace {
// The index is the element id; the blank at 0 keeps "Chart" at 1 and "Series" at 15.
const std::array<const char*, 16> kElementNames = {
    "",        "Chart",  "Plot",         "Title",        "FootNote",   "Legend",
    "X-Axis",  "X-Axis-Title", "X-Axis-Label", "Y-Axis", "Y-Axis-Title", "Y-Axis-Label",
    "Sec-Y-Axis", "Sec-Y-Axis-Title", "Sec-Y-Axis-Label", "Series",
};
// Series-type list position -> the stored code.
const std::array<int, 10> kSeriesTypeCodes = {0, 1, 5, 6, 7, 8, 9, 10, 11, 24};
}  // namespace

std::uint8_t GetElmntID(std::string_view name)
{
    // Starts at 1 so that an empty name cannot match the blank slot; it ends as ElNone, like an
    // unknown name.
    for (std::uint8_t id = 1; id <= kLastElement; ++id)
        if (name == kElementNames[id]) return id;
    return ElNone;
}

std::string GetElmntName(int id)
{
    if (id < 1 || id > kLastElement) return {};
    return kElementNames[static_cast<std::size_t>(id)];
}

// firstIndex counts for parts 9 to 11 alone: part 9 with index 1 is the Y axis, with index 2
// ElNone.
std::uint8_t GetElmntFrmPart(int partType, int firstIndex)
{
    auto byAxis = [firstIndex](std::uint8_t x, std::uint8_t y) -> std::uint8_t {
        return firstIndex == 0 ? x : firstIndex == 1 ? y : std::uint8_t{ElNone};
    };
    switch (partType) {
    case 0: return ElChart;
    case 1: return ElTitle;
    case 2: return ElFootNote;
    case 3: return ElLegend;
    case 4: return ElPlot;
    case 5: return ElSeries;
    case 9: return byAxis(ElXAxis, ElYAxis);
    case 10: return byAxis(ElXAxisLabel, ElYAxisLabel);
    case 11: return byAxis(ElXAxisTitle, ElYAxisTitle);
    default: return ElNone;
    }
}

// Codes 0 to 9 are their own positions. An unknown code gives 0, which is also the position of
// "3dBar", so the caller can't tell the two apart.
std::uint8_t ChrtTypeToIdx(int code)
{
    if (code >= 0 && code <= 9) return static_cast<std::uint8_t>(code);
    if (code == Pie2d) return 10;
    if (code == XY2d) return 11;
    return 0;
}

std::uint8_t ChrtTypeFrmIdx(int position)
{
    if (position >= 0 && position <= 9) return static_cast<std::uint8_t>(position);
    if (position == 10) return Pie2d;
    if (position == 11) return XY2d;
    return 0;
}

// The order has to agree with ChrtTypeToIdx and ChrtTypeFrmIdx. The series list ends the other way
// round, 2dXY before 2dPie.
const std::vector<std::string>& chartTypeNames()
{
    static const std::vector<std::string> v = {"3dBar",  "2dBar",  "3dLine", "2dLine",        "3dArea",        "2dArea",
                                               "3dStep", "2dStep", "3dCombination", "2dCombination", "2dPie", "2dXY"};
    return v;
}

const std::vector<std::string>& fillStyleNames()
{
    static const std::vector<std::string> v = {"Null", "Solid", "Pattern", "Hatched"};
    return v;
}

const std::vector<std::string>& patternNames()
{
    static const std::vector<std::string> v = {
        "94percent", "88percent", "75percent", "50percent", "25percent", "BoldHorizontal",
        "BoldVertical", "BoldDownDiagonal", "BoldUpDiagonal", "Checks", "Weave", "Horizontal",
        "Vertical", "DownDiagonal", "UpDiagonal", "Grid", "Trellis", "InvertedTrellis"};
    return v;
}

const std::vector<std::string>& hatchNames()
{
    static const std::vector<std::string> v = {"Horizontal", "Vertical", "DownDiagonal",
                                               "UpDiagonal", "Cross",    "DiagonalCross"};
    return v;
}

const std::vector<std::string>& lineStyleNames()
{
    static const std::vector<std::string> v = {"Null",    "Solid",      "Dashed",  "Dotted",    "DashDot",
                                               "DashDotDot", "Ditted", "DashDit", "DashDitDit"};
    return v;
}

const std::vector<std::string>& borderStyleNames()
{
    static const std::vector<std::string> v = {"Null", "SingleLine", "DoubleLine", "ThickInner", "ThickOuter"};
    return v;
}

const std::vector<std::string>& locationNames()
{
    static const std::vector<std::string> v = {"Top Left",    "Top",    "Top Right",    "Left",  "Right",
                                               "Bottom Left", "Bottom", "Bottom Right", "Custom"};
    return v;
}

const std::vector<std::string>& seriesTypeNames()
{
    static const std::vector<std::string> v = {"3dBar",  "2dBar",  "3dLine", "2dLine", "3dArea",
                                               "2dArea", "3dStep", "2dStep", "2dXY",   "2dPie"};
    return v;
}

// One position means different things per style: 0 is "94percent" under FillPattern but
// "Horizontal" under FillHatched.
const std::vector<std::string>& patternsForStyle(int fillStyle)
{
    static const std::vector<std::string> none;
    if (fillStyle == FillPattern) return patternNames();
    if (fillStyle == FillHatched) return hatchNames();
    return none;
}

// The codes have gaps, so the table is searched: code 5 is at position 2, while the unlisted code
// 2 gives 0.
int seriesTypeToIdx(int code)
{
    for (std::size_t i = 0; i < kSeriesTypeCodes.size(); ++i)
        if (kSeriesTypeCodes[i] == code) return static_cast<int>(i);
    return 0;
}

int seriesTypeFrmIdx(int position)
{
    if (position < 0 || position >= static_cast<int>(kSeriesTypeCodes.size())) return 0;
    return kSeriesTypeCodes[static_cast<std::size_t>(position)];
}

// Red is the lowest byte, then green, then blue: 0x996633 splits into red 0x33, green 0x66 and
// blue 0x99.
int GetRed(std::uint32_t colour) { return static_cast<int>(colour % 256); }
int GetGreen(std::uint32_t colour) { return static_cast<int>(((colour & ~0xFFu) / 256) % 256); }
int GetBlue(std::uint32_t colour) { return static_cast<int>((colour & 0xFF0000u) / 65536); }

// Keeps the low byte of each part, so 256 becomes 0 and cannot spill into the next colour.
std::uint32_t rgbColour(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

// ratio is height over width, and the side that is too long is cut: at 0.5, 1000 x 800 becomes
// 1000 x 500, and 1000 x 400 becomes 800 x 400.
SizeTwips FitToHgtUponWdth(double ratio, SizeTwips size)
{
    // A zero side or ratio has nothing to fit to; dividing would fail.
    if (!(ratio > 0) || !(size.width > 0) || !(size.height > 0)) return size;
    const float shape = static_cast<float>(size.height) / static_cast<float>(size.width);
    if (shape < static_cast<float>(ratio))
        size.width = size.height / ratio;
    else
        size.height = size.width * ratio;
    return size;
}

}  // namespace kd::charts
