/*
 * Turns a definition's typed rows and an optional data table into a ChartModel, and writes a moved
 * element's place back into its backdrop row. buildChartModel takes the Charts row first, then
 * settles the series list, and only then lays the axis, backdrop, font and series rows over it,
 * since series rows are matched by number to series that must already exist. The small converters
 * above it pass Null on as an unset optional or a look's default. Nothing is kept between calls:
 * the model under construction is handed from helper to helper.
 */
#include <charts/chart_apply.h>

#include <dao/text.h>

namespace kd::charts {

namespace {

// The mask keeps the three colour bytes and drops the top one, so a negative stored value still
// gives a colour: -1 becomes 0xFFFFFF.
Colour chrtColour(std::int32_t stored) { return static_cast<Colour>(stored) & 0xFFFFFFu; }
std::optional<Colour> chrtColour(const std::optional<std::int32_t>& stored)
{
    if (!stored) return std::nullopt;
    return chrtColour(*stored);
}

// Fill and frame of a backdrop or a series' points: a Null code keeps the
// drawing's default, and a colour counts only under a style that shows it.
FillLook chrtFill(const std::optional<std::int16_t>& style, const std::optional<std::int32_t>& colour,
                const std::optional<std::int16_t>& pattern, const std::optional<std::int32_t>& patternColour)
{
    // FillLook starts as solid, so a row with a Null style still takes its colour.
    FillLook f;
    if (style) f.style = *style;
    if (f.style != FillNull) f.colour = chrtColour(colour);
    if (f.style == FillPattern || f.style == FillHatched) {
        // "No pattern" is stored as -1 by some rows and 0 by others: both
        // mean the first entry of the list.
        f.pattern = pattern && *pattern > 0 ? *pattern : 0;
        f.patternColour = chrtColour(patternColour);
    }
    return f;
}

FontLook chrtFont(const FontRow& r)
{
    FontLook f;
    f.name = r.name.value_or("");
    f.size = r.size ? r.size->toDouble() : 0;
    // Every attribute the row sets shows: bold with italic is both.
    f.bold = r.bold;
    f.italic = r.italic;
    f.underline = r.underline;
    f.strikeout = r.strikethru;
    f.colour = chrtColour(r.colour);
    return f;
}

std::optional<PenLook> chrtPen(const std::optional<std::int16_t>& style, const std::optional<std::int32_t>& width,
                             const std::optional<std::int32_t>& colour)
{
    // A pen exists as soon as one of the three columns is set; the others keep PenLook's style 1
    // and width 1. Width 3 alone gives a line of style 1, width 3, without a colour.
    if (!style && !width && !colour) return std::nullopt;
    PenLook p;
    if (style) p.style = *style;
    if (width) p.width = *width;
    p.colour = chrtColour(colour);
    return p;
}

void chrtApplyBackdrop(ElementLook& look, const BackdropRow& r, const SizeTwips& size, bool placed)
{
    look.fill = chrtFill(r.style, r.colour, r.pattern, r.patternColour);
    // A Null border style leaves the frame unset, which keeps the drawing's default, while a
    // stored BorderNull gives a frame that says there is none. Width and colours are then not
    // carried over.
    if (r.borderStyle) {
        FrameLook fr;
        fr.style = *r.borderStyle;
        if (fr.style != BorderNull) {
            fr.width = r.borderWidth;
            fr.colour = chrtColour(r.borderColour);
            if (fr.style != BorderSingle) fr.spaceColour = chrtColour(r.spaceColour);
        }
        look.frame = fr;
    }
    if (!placed) return;
    // X corners scale by the widths and Y corners by the heights, each on its own. An X of 1845
    // stored at width 9225 comes to 3690 on a chart 18450 wide.
    look.minX = scaleCoordinate(r.minX, r.chartWidth, size.width);
    look.minY = scaleCoordinate(r.minY, r.chartHeight, size.height);
    look.maxX = scaleCoordinate(r.maxX, r.chartWidth, size.width);
    look.maxY = scaleCoordinate(r.maxY, r.chartHeight, size.height);
}

void chrtApplyAxis(AxisLook& axis, const AxisRow& r, const ChartData* data)
{
    axis.present = true;
    // An axis row has no style column for the axis line, so the pen keeps style 1 and is unset
    // only when width and colour are both Null.
    axis.axisPen = chrtPen(std::nullopt, r.axisWidth, r.axisColour);
    axis.hideScale = r.hideScale;
    axis.gridPen = chrtPen(r.gridStyle, r.gridWidth, r.gridColour);
    // A secondary Y axis matches neither branch: it stays on automatic scale, and its stored
    // divisions are not used.
    if (r.element == ElXAxis) {
        axis.autoScale = false;
        axis.divisions = r.divisions;
        axis.divPerTick = r.divPerTick;
    } else if (r.element == ElYAxis) {
        axis.autoScale = false;
        axis.divisions = r.divisions;
        axis.max = valueAxisMax(data);
    }
}

// The pointer leads into `m` itself, so it may be used only while that model stays in place; null
// means the element has no backdrop in the model.
ElementLook* chrtLookOf(ChartModel& m, int element)
{
    switch (element) {
    case ElChart: return &m.chart;
    case ElPlot: return &m.plot;
    case ElTitle: return &m.titleBox;
    case ElFootNote: return &m.footnoteBox;
    case ElLegend: return &m.legend;
    default: return nullptr;
    }
}

void chrtApplyFont(ChartModel& m, int element, const FontLook& f)
{
    switch (element) {
    case ElTitle: m.titleFont = f; break;
    case ElFootNote: m.footnoteFont = f; break;
    case ElLegend: m.legendFont = f; break;
    case ElXAxisTitle: m.xAxis.titleFont = f; break;
    case ElXAxisLabel: m.xAxis.labelFont = f; break;
    case ElYAxisTitle: m.yAxis.titleFont = f; break;
    case ElYAxisLabel: m.yAxis.labelFont = f; break;
    case ElSecYAxisTitle: m.secYAxis.titleFont = f; break;
    case ElSecYAxisLabel: m.secYAxis.labelFont = f; break;
    default: break;
    }
}

void chrtApplyData(ChartModel& m, const ChartData& data)
{
    // The loops below index every row by the first row's column count, which holds only for rows
    // of equal length.
    if (!data.valid()) return;
    m.dataApplied = true;
    const bool labels = data.hasLabelRow();
    const auto& cells = data.cells();
    const int cols = std::max(0, data.columnCount() - 1);
    // Series follow the data's columns (column 0 is each point's label);
    // No_of_Cols stands only when there is no data.
    m.series.resize(static_cast<std::size_t>(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c) {
        SeriesLook& s = m.series[static_cast<std::size_t>(c)];
        s.number = c + 1;
        // An empty name is a mark for buildChartModel, which fills in the numbered one.
        s.name = labels ? cells.front()[static_cast<std::size_t>(c + 1)].toString() : "";
    }
    for (std::size_t r = labels ? 1 : 0; r < cells.size(); ++r) {
        const dao::Variant& label = cells[r].front();
        // The number counts data points, not table rows: with a label row in front, a Null label
        // in the third row gives "2".
        m.categories.push_back(label.isNull() || label.isEmpty() ? std::to_string(m.categories.size() + 1)
                                                                  : label.toString());
        for (int c = 0; c < cols; ++c)
            m.series[static_cast<std::size_t>(c)].values.push_back(
                ChartData::leadingNumber(cells[r][static_cast<std::size_t>(c + 1)]));
    }
}

}  // namespace

std::optional<double> scaleCoordinate(const std::optional<double>& value, const std::optional<double>& storedSize,
                                      double currentSize)
{
    // Written as "not above 0" so that zero, negative and NaN sizes are all turned away before the
    // division.
    if (!value || !storedSize || !(*storedSize > 0)) return std::nullopt;
    return *value * currentSize / *storedSize;
}

double valueAxisMax(const ChartData* data)
{
    if (!data || !data->valid()) return 80;
    return data->maxValue();
}

ModelOutcome buildChartModel(const ChartDefinition& def, const ChartData* data, SizeTwips size)
{
    ModelOutcome out;
    const ChartRow row = def.chart();
    // Checked before the data is looked at, so a Null count refuses the chart even when the data
    // would decide the number of series.
    if (!row.columns) {
        out.message = "No of Columns can not be null.";
        return out;
    }
    ChartModel m;
    m.key = def.key();
    m.size = size;
    m.name = row.name.value_or("");
    m.type = row.type ? int{*row.type} : int{Bar2d};
    m.title = row.title.value_or("");
    m.footnote = row.footnote.value_or("");
    m.legendShown = !row.hideLegend;
    m.columns = *row.columns;
    m.xAxis.title = row.xAxisTitle.value_or("");
    m.yAxis.title = row.yAxisTitle.value_or("");
    m.secYAxis.title = row.secYAxisTitle.value_or("");
    m.stacked = row.stacking;

    // Series: the data's columns, else No_of_Cols empty ones.
    if (data && data->valid()) {
        chrtApplyData(m, *data);
    } else {
        // A count of zero or less gives a chart without series.
        for (int c = 1; c <= std::max(m.columns, 0); ++c) {
            SeriesLook s;
            s.number = c;
            m.series.push_back(s);
        }
    }
    // Runs after both branches, so it covers series without data, data without a label row and
    // empty label cells alike.
    for (SeriesLook& s : m.series)
        if (s.name.empty()) s.name = "Series " + std::to_string(s.number);

    for (const auto& [element, values] : def.rows(ChartTable::Axes)) {
        // The element comes from the same table's rows, and the dereferences below rely on axis()
        // finding that row.
        const std::optional<AxisRow> r = def.axis(element);
        if (element == ElXAxis) chrtApplyAxis(m.xAxis, *r, data);
        else if (element == ElYAxis) chrtApplyAxis(m.yAxis, *r, data);
        else if (element == ElSecYAxis) chrtApplyAxis(m.secYAxis, *r, data);
    }
    for (const auto& [element, values] : def.rows(ChartTable::Backdrops)) {
        ElementLook* look = chrtLookOf(m, element);
        if (!look) continue;  // kept in the rows, drawn by nobody
        const BackdropRow r = *def.backdrop(element);
        if (element == ElTitle || element == ElFootNote || element == ElLegend) look->location = r.locType;
        // A backdrop row for the plot is enough to fix its place, whatever its location code;
        // corners that cannot be scaled stay unset even then.
        if (element == ElPlot) look->manualLayout = true;
        chrtApplyBackdrop(*look, r, size, element != ElChart);
    }
    for (const auto& [element, values] : def.rows(ChartTable::Fonts)) chrtApplyFont(m, element, chrtFont(*def.font(element)));
    for (const auto& [number, values] : def.rows(ChartTable::Series)) {
        // Rows are numbered from 1 and may outlast the data: with two series, row 2 styles index 1
        // and row 3 is passed over.
        if (number < 1 || number > static_cast<int>(m.series.size())) continue;
        const SeriesRow r = *def.series(number);
        SeriesLook& s = m.series[static_cast<std::size_t>(number - 1)];
        s.styled = true;
        s.hidden = r.hidden;
        s.markers = r.markers;
        if (r.type) s.type = *r.type;
        s.fill = chrtFill(r.style, r.colour, r.pattern, r.patternColour);
        if (r.borderStyle) {
            PenLook edge;
            edge.style = *r.borderStyle;
            // Style 0 is still stored as an edge, so the drawing can tell "no line" from an edge
            // that was never set.
            if (edge.style != 0) {
                if (r.borderWidth) edge.width = *r.borderWidth;
                edge.colour = chrtColour(r.borderColour);
            }
            s.edge = edge;
        }
        // Unlike the edge, a line of style 0 or Null stays unset, even when the row has a width or
        // colour. Guide lines need their flag as well as a style.
        if (r.lineStyle && *r.lineStyle != 0) s.line = chrtPen(r.lineStyle, r.lineWidth, r.lineColour);
        if (r.guideLines && r.guideStyle && *r.guideStyle != 0)
            s.guideLines = chrtPen(r.guideStyle, r.guideWidth, r.guideColour);
    }
    out.model = std::move(m);
    return out;
}

ChartModel missingChartModel(const ChartKey& key, SizeTwips size)
{
    ChartModel m;
    m.key = key;
    m.size = size;
    m.missing = true;
    m.missingText = "Chart " + key.text() + " not found";
    m.legendShown = false;
    // With no columns and no series, the model carries only the key, the size and the text to
    // show.
    m.columns = 0;
    return m;
}

void storeElementLocation(ChartDefinition& def, int element, const RectTwips& rect, SizeTwips chartSize)
{
    // Starting from the existing row keeps its fill and frame; an element without a row gets one
    // with those columns Null.
    BackdropRow r = def.backdrop(element).value_or(BackdropRow{});
    r.element = static_cast<std::int16_t>(element);
    r.locType = LocCustom;
    r.minX = rect.minX;
    r.minY = rect.minY;
    r.maxX = rect.maxX;
    r.maxY = rect.maxY;
    // The size goes in with the corners because scaleCoordinate divides by it: drawn again at this
    // size, the rectangle comes back unchanged, and at another size it scales along.
    r.chartHeight = chartSize.height;
    r.chartWidth = chartSize.width;
    def.put(r);
}

std::string checkDefinition(const ChartDefinition& def)
{
    if (dao::trim(def.chart().name.value_or("")).empty()) return "Chrt Name can not be blank.";
    // Rows come in order of element id, so the message names the lowest one at fault.
    for (const auto& [element, values] : def.rows(ChartTable::Backdrops)) {
        const BackdropRow r = *def.backdrop(element);
        // An unset location differs from LocCustom too, so such rows are skipped.
        if (r.locType != LocCustom) continue;
        // A corner that is Null is not compared, and equal corners pass. When both directions are
        // wrong, the message speaks of X.
        const bool xBad = r.minX && r.maxX && *r.minX > *r.maxX;
        const bool yBad = r.minY && r.maxY && *r.minY > *r.maxY;
        if (xBad || yBad)
            return "The place of " + GetElmntName(element) + " is not valid: its Min " + (xBad ? "X" : "Y") +
                   " is past its Max " + (xBad ? "X" : "Y") + ".";
    }
    return {};
}

}  // namespace kd::charts
