// The six tabs of the chart property sheet as descriptions: each control
// and the column of its element's row.

#include <charts/frm_chrt_prop.h>

namespace kd::charts {

namespace {

using K = SheetField::Kind;

// These overloads read a row's member into a Variant, with Null for an unset optional. The
// member's type picks the overload, so a column of a new type needs one here and a matching
// sheetTake below.
dao::Variant sheetValue(bool b) { return dao::Variant(b); }
dao::Variant sheetValue(const std::optional<std::int16_t>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }
dao::Variant sheetValue(const std::optional<std::int32_t>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }
dao::Variant sheetValue(const std::optional<double>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }
dao::Variant sheetValue(const std::optional<std::string>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }
dao::Variant sheetValue(const std::optional<dao::Currency>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }

// A flag has no unset state, so Null and Empty both switch it off.
void sheetTake(bool& m, const dao::Variant& v) { m = !v.isNull() && !v.isEmpty() && v.toBool(); }
// For the numeric members Null and Empty both clear the column. The cast to 16 bits does not check
// the range, so the value has to lie between -32768 and 32767.
void sheetTake(std::optional<std::int16_t>& m, const dao::Variant& v)
{
    m = v.isNull() || v.isEmpty() ? std::nullopt : std::optional<std::int16_t>(static_cast<std::int16_t>(v.toLong()));
}
void sheetTake(std::optional<std::int32_t>& m, const dao::Variant& v)
{
    m = v.isNull() || v.isEmpty() ? std::nullopt : std::optional<std::int32_t>(v.toLong());
}
void sheetTake(std::optional<double>& m, const dao::Variant& v)
{
    m = v.isNull() || v.isEmpty() ? std::nullopt : std::optional<double>(v.toDouble());
}
// Text keeps the two apart: Null clears the column, while Empty stores a string of no characters.
void sheetTake(std::optional<std::string>& m, const dao::Variant& v)
{
    m = v.isNull() ? std::nullopt : std::optional<std::string>(v.isEmpty() ? std::string() : v.toString());
}
// The amount passes through a double on its way to Currency, unlike in sheetValue, which wraps the
// Currency itself.
void sheetTake(std::optional<dao::Currency>& m, const dao::Variant& v)
{
    m = v.isNull() || v.isEmpty() ? std::nullopt : std::optional<dao::Currency>(dao::Currency::fromDouble(v.toDouble()));
}

// How a tab finds, makes and writes its element's row.
template <class Row>
struct SheetRows {
    // Gives no value when the element has no row of its own; that is a normal state, not an error.
    std::function<std::optional<Row>(const ChartDefinition&, int)> find;
    // Must fill in the key, since put receives only the row and no key beside it.
    std::function<Row(int)> make;
    std::function<void(ChartDefinition&, const Row&)> put;
    // Returns a copy, so a change reaches the definition only through put. The argument of
    // value_or is evaluated even when a row was found, so make has to be cheap and free of side
    // effects.
    Row of(const ChartDefinition& d, int key) const { return find(d, key).value_or(make(key)); }
};

// Ties one control to one column of a row type. The member pointer names the column and its type M
// selects the sheetValue and sheetTake overloads, so a field needs no code of its own.
template <class Row, class M>
SheetField sheetBound(K kind, std::string name, std::string caption, const SheetRows<Row>& rows, M Row::*member,
                      std::vector<std::string> entries = {})
{
    SheetField f;
    f.kind = kind;
    f.name = std::move(name);
    f.caption = std::move(caption);
    f.entries = std::move(entries);
    // Reading an element without a row shows the column as make leaves it and adds nothing to the
    // definition. The lambda holds its own copy of rows, so the field does not depend on the
    // caller's object.
    f.get = [rows, member](const ChartDefinition& d, int key) { return sheetValue(rows.of(d, key).*member); };
    // The row is fetched afresh on each write, so the other columns keep their current values.
    // Setting Width to 3 on an element without a row makes one with its key, sets that column and
    // puts the whole row.
    f.set = [rows, member](ChartDefinition& d, int key, const dao::Variant& v) {
        Row r = rows.of(d, key);
        sheetTake(r.*member, v);
        rows.put(d, r);
    };
    return f;
}

// A list whose position is not the stored code (chart and series types).
template <class Row>
SheetField sheetCodedList(std::string name, std::string caption, const SheetRows<Row>& rows,
                          std::optional<std::int16_t> Row::*member, std::vector<std::string> entries,
                          std::function<int(int)> toPos, std::function<int(int)> fromPos, int nullCode)
{
    SheetField f;
    f.kind = K::List;
    f.name = std::move(name);
    f.caption = std::move(caption);
    f.entries = std::move(entries);
    // An unset code is shown as nullCode, so the list has a position to select even when nothing
    // is stored.
    f.get = [rows, member, toPos, nullCode](const ChartDefinition& d, int key) {
        return dao::Variant(toPos((rows.of(d, key).*member).value_or(static_cast<std::int16_t>(nullCode))));
    };
    f.set = [rows, member, fromPos](ChartDefinition& d, int key, const dao::Variant& v) {
        Row r = rows.of(d, key);
        // Null goes to fromPos as position -1, so that function must have an answer for it. The
        // column always ends up with a code; unlike a plain list, this one cannot clear it.
        r.*member = static_cast<std::int16_t>(fromPos(v.isNull() ? -1 : v.toLong()));
        rows.put(d, r);
    };
    return f;
}

// A definition has exactly one chart row, so the key is ignored and find always succeeds.
const SheetRows<ChartRow> kSheetChart{[](const ChartDefinition& d, int) { return std::optional<ChartRow>(d.chart()); },
                                      [](int) { return ChartRow{}; },
                                      [](ChartDefinition& d, const ChartRow& r) { d.setChart(r); }};
// A new row gets its element id here. Without it, put could not tell the legend's backdrop from
// the title's.
const SheetRows<BackdropRow> kSheetBackdrop{
    [](const ChartDefinition& d, int k) { return d.backdrop(k); },
    [](int k) { BackdropRow r; r.element = static_cast<std::int16_t>(k); return r; },
    [](ChartDefinition& d, const BackdropRow& r) { d.put(r); }};
const SheetRows<FontRow> kSheetFont{[](const ChartDefinition& d, int k) { return d.font(k); },
                                    [](int k) { FontRow r; r.element = static_cast<std::int16_t>(k); return r; },
                                    [](ChartDefinition& d, const FontRow& r) { d.put(r); }};
const SheetRows<AxisRow> kSheetAxis{[](const ChartDefinition& d, int k) { return d.axis(k); },
                                    [](int k) { AxisRow r; r.element = static_cast<std::int16_t>(k); return r; },
                                    [](ChartDefinition& d, const AxisRow& r) { d.put(r); }};
// Series rows are keyed by the series number, counted from 1, not by an element id.
const SheetRows<SeriesRow> kSheetSeries{[](const ChartDefinition& d, int k) { return d.series(k); },
                                        [](int k) { SeriesRow r; r.number = static_cast<std::int16_t>(k); return r; },
                                        [](ChartDefinition& d, const SeriesRow& r) { d.put(r); }};

// The Text tab's element names its column of the Charts row.
std::optional<std::string> ChartRow::* sheetTextColumn(int element)
{
    // Any id without a case ends at the secondary Y axis title, so this is meant for the five keys
    // of the Text tab alone.
    switch (element) {
    case ElTitle: return &ChartRow::title;
    case ElFootNote: return &ChartRow::footnote;
    case ElXAxisTitle: return &ChartRow::xAxisTitle;
    case ElYAxisTitle: return &ChartRow::yAxisTitle;
    default: return &ChartRow::secYAxisTitle;
    }
}

std::function<std::vector<int>(const ChartDefinition&)> sheetFixedKeys(std::vector<int> keys)
{
    // The list is captured by copy and the definition ignored; this gives fixed tabs the same kind
    // of function as the Series tab, whose keys depend on the chart.
    return [keys](const ChartDefinition&) { return keys; };
}

std::string sheetElementName(int id) { return GetElmntName(id); }

// Fields shown together in a frame, and within it one pen set of several.
SheetField framed(SheetField f, std::string frame, std::string set = {})
{
    // The field comes in by value and goes out changed, so framed can wrap sheetBound directly
    // inside a tab's list. Without a third argument penSet is empty.
    f.frame = std::move(frame);
    f.penSet = std::move(set);
    return f;
}

// The chart's name, type, legend and stacking.
SheetTabDesc sheetGeneralTab()
{
    SheetTabDesc gen;
    gen.caption = "General";
    // One key is enough, as there is only one chart row; the 0 is never looked at. For the same
    // reason the tab sets no element list and no default box.
    gen.keys = sheetFixedKeys({0});
    // The chart type goes through a coded list because its stored codes do not follow the order of
    // chartTypeNames(). A chart without a type is shown as Bar2d.
    gen.fields = {
        sheetBound(K::Text, "txtChrtName", "Chart Name", kSheetChart, &ChartRow::name),
        sheetCodedList("cmbChrtType", "Chart Type", kSheetChart, &ChartRow::type, chartTypeNames(),
                       [](int c) { return int(ChrtTypeToIdx(c)); }, [](int p) { return int(ChrtTypeFrmIdx(p)); },
                       Bar2d),
        sheetBound(K::Check, "chkHideLgnd", "Hide Legend", kSheetChart, &ChartRow::hideLegend),
        sheetBound(K::Check, "chkStacking", "Stacking", kSheetChart, &ChartRow::stacking),
    };
    return gen;
}

// The texts of the title, the foot note and the axes.
SheetTabDesc sheetTextTab()
{
    SheetTabDesc text;
    text.caption = "Text";
    text.listName = "cmbTxtElmNm";
    text.keys = sheetFixedKeys({ElFootNote, ElTitle, ElXAxisTitle, ElYAxisTitle, ElSecYAxisTitle});
    text.keyName = sheetElementName;
    // This field is built by hand because its column changes with the key, while sheetBound takes
    // one fixed member.
    SheetField t;
    t.kind = K::Text;
    t.name = "txtTxtText";
    t.caption = "Text";
    // For ElTitle this reads the title column of the chart row, for ElFootNote the footnote
    // column, and so on through sheetTextColumn.
    t.get = [](const ChartDefinition& d, int key) { return sheetValue(d.chart().*sheetTextColumn(key)); };
    t.set = [](ChartDefinition& d, int key, const dao::Variant& v) {
        // The whole chart row is copied, changed in one column and set back, so the other texts
        // and the General tab's columns survive.
        ChartRow r = d.chart();
        sheetTake(r.*sheetTextColumn(key), v);
        d.setChart(r);
    };
    // The texts are columns of the chart row, not rows per element, so this tab names no table and
    // has no hasRow.
    text.fields = {t};
    return text;
}

// The backdrop of each element: fill, pattern, border and place.
SheetTabDesc sheetBackdropTab()
{
    SheetTabDesc back;
    back.caption = "BackDrop";
    back.listName = "cmbBkDrpElmNm";
    back.keys = sheetFixedKeys({ElChart, ElFootNote, ElLegend, ElPlot, ElTitle});
    back.keyName = sheetElementName;
    back.defaultName = "chkBkDrpDflt";
    back.table = ChartTable::Backdrops;
    // Tells an element with a stored row from one showing only the values that make gives; the
    // fields themselves read the same way in both cases.
    back.hasRow = [](const ChartDefinition& d, int k) { return d.backdrop(k).has_value(); };
    // The lists here write the value they are given unchanged, so the order of names in
    // fillStyleNames() and its fellows has to be the order of the stored codes. The captions
    // Style, Color and Width occur more than once, and the frame tells them apart.
    back.fields = {
        framed(sheetBound(K::List, "cmbBkDrpIntStyl", "Style", kSheetBackdrop, &BackdropRow::style, fillStyleNames()),
               "Interior"),
        framed(sheetBound(K::Colour, "txtBkDrpIntClr", "Color", kSheetBackdrop, &BackdropRow::colour), "Interior"),
        framed(sheetBound(K::List, "cmbBkDrpIntPtrn", "Pattern", kSheetBackdrop, &BackdropRow::pattern,
                          patternNames()),
               "Interior"),
        framed(sheetBound(K::Colour, "txtBkDrpPtrnClr", "Pattern Color", kSheetBackdrop,
                          &BackdropRow::patternColour),
               "Interior"),
        framed(sheetBound(K::List, "cmbBkDrpBrdStyl", "Style", kSheetBackdrop, &BackdropRow::borderStyle,
                          borderStyleNames()),
               "Border"),
        framed(sheetBound(K::Colour, "txtBkDrpBrdClr", "Color", kSheetBackdrop, &BackdropRow::borderColour),
               "Border"),
        framed(sheetBound(K::Int, "mhiBkDrpBrdrWdth", "Width", kSheetBackdrop, &BackdropRow::borderWidth), "Border"),
        framed(sheetBound(K::Colour, "txtBkDrpBrdSpcClr", "Space Color", kSheetBackdrop, &BackdropRow::spaceColour),
               "Border"),
        framed(sheetBound(K::List, "cmbLocation", "Location", kSheetBackdrop, &BackdropRow::locType,
                          locationNames()),
               "Location"),
        framed(sheetBound(K::Int, "mhiMinX", "Min X", kSheetBackdrop, &BackdropRow::minX), "Location"),
        framed(sheetBound(K::Int, "mhiMinY", "Min Y", kSheetBackdrop, &BackdropRow::minY), "Location"),
        framed(sheetBound(K::Int, "mhiMaxX", "Max X", kSheetBackdrop, &BackdropRow::maxX), "Location"),
        framed(sheetBound(K::Int, "mhiMaxY", "Max Y", kSheetBackdrop, &BackdropRow::maxY), "Location"),
    };
    // Links the interior Style, by its index 0, to the list of its patterns. A field put in front
    // of it would take over the link, so this index must move with the list.
    back.fields[0].patternList = "cmbBkDrpIntPtrn";
    return back;
}

// The font of each element.
SheetTabDesc sheetFontTab()
{
    SheetTabDesc font;
    font.caption = "Font";
    font.listName = "cmbFontElmNm";
    // Axis titles and axis labels are separate elements with separate font rows. The chart and
    // plot have backdrops but no entry here.
    font.keys = sheetFixedKeys({ElFootNote, ElLegend, ElTitle, ElXAxisLabel, ElXAxisTitle, ElYAxisLabel,
                                ElYAxisTitle, ElSecYAxisLabel, ElSecYAxisTitle});
    font.keyName = sheetElementName;
    font.defaultName = "chkFontDeflt";
    font.table = ChartTable::Fonts;
    font.hasRow = [](const ChartDefinition& d, int k) { return d.font(k).has_value(); };
    // The four check boxes are plain flags, so a new row has them in one of two states, while an
    // optional column can also be left unset.
    font.fields = {
        sheetBound(K::Text, "txtFontName", "Font", kSheetFont, &FontRow::name),
        sheetBound(K::Real, "mhiFontSize", "Size", kSheetFont, &FontRow::size),
        sheetBound(K::Check, "chkFontBold", "Bold", kSheetFont, &FontRow::bold),
        sheetBound(K::Check, "chkFontItalic", "Italic", kSheetFont, &FontRow::italic),
        sheetBound(K::Check, "chkFontUnderline", "Underline", kSheetFont, &FontRow::underline),
        sheetBound(K::Check, "chkFontStrikethru", "Strikethrough", kSheetFont, &FontRow::strikethru),
        sheetBound(K::Colour, "txtFontColor", "Color", kSheetFont, &FontRow::colour),
    };
    return font;
}

// The axes' lines, grids and divisions.
SheetTabDesc sheetAxisTab()
{
    SheetTabDesc axis;
    axis.caption = "Axis";
    axis.listName = "cmbAxis";
    // The three axes share the fields below; the key alone decides whose row is read or written.
    axis.keys = sheetFixedKeys({ElXAxis, ElYAxis, ElSecYAxis});
    axis.keyName = sheetElementName;
    axis.defaultName = "chkAxisDflt";
    axis.table = ChartTable::Axes;
    axis.hasRow = [](const ChartDefinition& d, int k) { return d.axis(k).has_value(); };
    // Two columns each are called Color and Width, one pair for the axis line and one for the
    // grid, so the frame names are needed to tell them apart.
    axis.fields = {
        framed(sheetBound(K::Colour, "txtAxsClr", "Color", kSheetAxis, &AxisRow::axisColour), "Axis Properties"),
        framed(sheetBound(K::Int, "mhiAxsWdth", "Width", kSheetAxis, &AxisRow::axisWidth), "Axis Properties"),
        framed(sheetBound(K::Check, "chkHideScale", "Hide Scale", kSheetAxis, &AxisRow::hideScale),
               "Axis Properties"),
        framed(sheetBound(K::List, "cmbAxsGrdStyl", "Style", kSheetAxis, &AxisRow::gridStyle, lineStyleNames()),
               "Grid Line Properties"),
        framed(sheetBound(K::Colour, "txtAxsGrdClr", "Color", kSheetAxis, &AxisRow::gridColour),
               "Grid Line Properties"),
        framed(sheetBound(K::Int, "mhiAxsGrdWdth", "Width", kSheetAxis, &AxisRow::gridWidth),
               "Grid Line Properties"),
        // The caption is the X axis's; the Y axis's one count reads "Divisions".
        framed(sheetBound(K::Int, "mhiDivisions", "Divisions per Label", kSheetAxis, &AxisRow::divisions),
               "Divisions"),
        framed(sheetBound(K::Int, "mhiDivPerTic", "Divisions per Tick", kSheetAxis, &AxisRow::divPerTick),
               "Divisions"),
    };
    return axis;
}

// Each series' type, fill, lines and guide lines.
SheetTabDesc sheetSeriesTab()
{
    SheetTabDesc series;
    series.caption = "Series";
    series.listName = "cmbSeriesNo";
    // One key per data column: 3 columns give 1, 2 and 3, and an unset count gives an empty list.
    // It is worked out from the definition on each call, so it follows a changed count, and series
    // without a row are listed too.
    series.keys = [](const ChartDefinition& d) {
        std::vector<int> k;
        for (int i = 1; i <= d.chart().columns.value_or(0); ++i) k.push_back(i);
        return k;
    };
    series.keyName = [](int n) { return std::to_string(n); };
    series.defaultName = "chkSeriesDflt";
    series.table = ChartTable::Series;
    series.hasRow = [](const ChartDefinition& d, int k) { return d.series(k).has_value(); };
    // The Lines frame holds three pens with the same captions, told apart by their set: Line,
    // Border Line and Guide Line. The border style takes its names from lineStyleNames(), not from
    // borderStyleNames() as a backdrop does. A series without a type is shown as code 1.
    series.fields = {
        sheetBound(K::Check, "chkHideSeries", "Hide Series", kSheetSeries, &SeriesRow::hidden),
        sheetBound(K::Check, "chkSersShowMarkers", "Show Markers", kSheetSeries, &SeriesRow::markers),
        sheetBound(K::Check, "chkSrsShowGuideLine", "Show GuideLines", kSheetSeries, &SeriesRow::guideLines),
        sheetCodedList("cmbSersType", "Type", kSheetSeries, &SeriesRow::type, seriesTypeNames(),
                       [](int c) { return seriesTypeToIdx(c); }, [](int p) { return seriesTypeFrmIdx(p); }, 1),
        framed(sheetBound(K::List, "cmbSrsIntStyle", "Style", kSheetSeries, &SeriesRow::style, fillStyleNames()),
               "Interior"),
        framed(sheetBound(K::Colour, "txtSrsIntClr", "Color", kSheetSeries, &SeriesRow::colour), "Interior"),
        framed(sheetBound(K::List, "cmbSrsIntPtrn", "Pattern", kSheetSeries, &SeriesRow::pattern, patternNames()),
               "Interior"),
        framed(sheetBound(K::Colour, "txtSrsIntPtrnClr", "Pattern Color", kSheetSeries, &SeriesRow::patternColour),
               "Interior"),
        framed(sheetBound(K::List, "cmbSersLineStyl", "Style", kSheetSeries, &SeriesRow::lineStyle,
                          lineStyleNames()),
               "Lines", "Line"),
        framed(sheetBound(K::Colour, "txtSersLineClr", "Color", kSheetSeries, &SeriesRow::lineColour), "Lines",
               "Line"),
        framed(sheetBound(K::Int, "mhiSersLineWdth", "Width", kSheetSeries, &SeriesRow::lineWidth), "Lines", "Line"),
        framed(sheetBound(K::List, "cmbSrsBrdrStyl", "Style", kSheetSeries, &SeriesRow::borderStyle,
                          lineStyleNames()),
               "Lines", "Border Line"),
        framed(sheetBound(K::Colour, "txtSersBrdrLineClr", "Color", kSheetSeries, &SeriesRow::borderColour), "Lines",
               "Border Line"),
        framed(sheetBound(K::Int, "mhiSersBrdrLinWidth", "Width", kSheetSeries, &SeriesRow::borderWidth), "Lines",
               "Border Line"),
        framed(sheetBound(K::List, "cmbSersGuideLineStyl", "Style", kSheetSeries, &SeriesRow::guideStyle,
                          lineStyleNames()),
               "Lines", "Guide Line"),
        framed(sheetBound(K::Colour, "txtSersGuideLineClr", "Color", kSheetSeries, &SeriesRow::guideColour),
               "Lines", "Guide Line"),
        framed(sheetBound(K::Int, "mhiSrsGuideLineWdth", "Width", kSheetSeries, &SeriesRow::guideWidth), "Lines",
               "Guide Line"),
    };
    // Index 4 is the interior Style, after three check boxes and the type list. As on the backdrop
    // tab, the number must follow any change in the order above.
    series.fields[4].patternList = "cmbSrsIntPtrn";
    return series;
}

std::vector<SheetTabDesc> makeSheetTabs()
{
    // The order here is the order in which callers receive the tabs.
    return {sheetGeneralTab(), sheetTextTab(), sheetBackdropTab(), sheetFontTab(), sheetAxisTab(), sheetSeriesTab()};
}

}  // namespace

const std::vector<SheetTabDesc>& chartSheetTabs()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // tabs copy the row accessors defined above, so the first call must come after this file's
    // namespace-level constants are initialised, not from another file's static initialiser.
    static const std::vector<SheetTabDesc> tabs = makeSheetTabs();
    return tabs;
}

}  // namespace kd::charts
