/*
 * Keeps one chart's rows from five tables in memory and moves them between database and typed
 * records. readChartDefinition fills a ChartDefinition with raw column values, the typed getters
 * and put methods translate them through the row maps, and writeChartDefinition replaces the
 * stored rows with them. Because the raw rows are kept, columns without a typed field survive a
 * read, edit and write. The class stamps its own key on the rows it stores, so they agree on which
 * chart they belong to.
 */
#include <charts/definition.h>

#include <dao/error.h>
#include <quillon/rpt_schema.h>

#include <stdexcept>

namespace kd::charts {

namespace {
constexpr const char* kChrtId = "Chrt_ID";
constexpr const char* kChrtSub = "Chrt_Sub_ID";
constexpr const char* kChrtUser = "Chrt_User_ID";

// A value outside the enum falls through to the empty name, for which chartTableDesc finds no
// ordinary table and throws.
const char* chrtTableName(ChartTable t)
{
    switch (t) {
    case ChartTable::Charts: return "Charts";
    case ChartTable::Backdrops: return "ChrtElementsBkgrnd";
    case ChartTable::Fonts: return "ChrtElementsFont";
    case ChartTable::Axes: return "ChrtAxes";
    case ChartTable::Series: return "ChrtSeries";
    }
    return "";
}

// Overwrites the three key columns or adds them where they are absent, so it serves both new and
// loaded rows.
void chrtSetKey(dao::RowValues& v, const ChartKey& key)
{
    v[kChrtId] = dao::Variant(key.id);
    v[kChrtSub] = dao::Variant(key.subId);
    v[kChrtUser] = dao::Variant(key.userId);
}

// The values a row map gives, laid over a row's other columns.
template <class Rec>
void chrtLayOver(dao::RowValues& row, const dao::RowMap<Rec>& map, const Rec& rec)
{
    // Only mapped columns are replaced; others already in the row stay as they were read. Moving
    // is fine because the values come from a temporary.
    for (auto& [column, value] : map.toValues(rec)) row[column] = std::move(value);
}

// Gives the typed form of one detail row. No row under the number gives nullopt, which lets a
// caller tell an absent element from one whose columns are null.
template <class Rec>
std::optional<Rec> chrtTyped(const std::map<int, dao::RowValues>& rows, int keyValue, const dao::RowMap<Rec>& map)
{
    auto it = rows.find(keyValue);
    if (it == rows.end()) return std::nullopt;
    Rec rec;
    map.fromValues(it->second, rec);
    return rec;
}

// The order of the placeholders must match chrtKeyParams below: id, sub-id, user id.
const std::string kChrtKeyCondition = " WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?";
std::vector<dao::Variant> chrtKeyParams(const ChartKey& key)
{
    return {dao::Variant(key.id), dao::Variant(key.subId), dao::Variant(key.userId)};
}
}  // namespace

// Key 12, 3, 1 reads "12.3.1".
std::string ChartKey::text() const
{
    return std::to_string(id) + "." + std::to_string(subId) + "." + std::to_string(userId);
}

// Charts must stay first: readChartDefinition walks this order and gives up on a missing chart row
// before it reads any details.
const std::vector<ChartTable>& chartTables()
{
    static const std::vector<ChartTable> v = {ChartTable::Charts, ChartTable::Backdrops, ChartTable::Fonts,
                                              ChartTable::Axes, ChartTable::Series};
    return v;
}

// Looks the description up by table name among the report definition tables. A table not found
// there is a mistake in the program and not in the data, hence logic_error and not dao::Error.
const dao::TableDesc& chartTableDesc(ChartTable table)
{
    const std::string name = chrtTableName(table);
    for (const dao::TableDesc& t : quillon::rptDefinitionTables())
        if (t.name == name) return t;
    throw std::logic_error("chart table not described: " + name);
}

// Names the column that tells rows of one chart apart. Charts has a single row per key and so no
// such column; callers must handle the empty name, as keyed and putValues do by treating Charts
// first.
const char* chartRowKeyColumn(ChartTable table)
{
    switch (table) {
    case ChartTable::Charts: return "";
    case ChartTable::Series: return "Chrt_Series_No";
    default: return "Chrt_Element_ID";
    }
}

// Ties columns to typed fields, for reading and writing alike. The names must match those the
// database reports, since readChartDefinition files values under the field's own name. The chart
// key columns are left out because chrtSetKey looks after them. A column not listed here can still
// be loaded and saved, but typed code does not see it.
const dao::RowMap<ChartRow>& chartRowMap()
{
    static const dao::RowMap<ChartRow> m = dao::RowMap<ChartRow>()
                                               .add("Chrt_Name", &ChartRow::name)
                                               .add("Chrt_Type", &ChartRow::type)
                                               .add("Stacking", &ChartRow::stacking)
                                               .add("Hide_Legend", &ChartRow::hideLegend)
                                               .add("Ttl_Text", &ChartRow::title)
                                               .add("Foot_Text", &ChartRow::footnote)
                                               .add("X_Axis_Ttl_Text", &ChartRow::xAxisTitle)
                                               .add("Y_Axis_Ttl_Text", &ChartRow::yAxisTitle)
                                               .add("Sec_Y_Axis_Ttl_Text", &ChartRow::secYAxisTitle)
                                               .add("No_of_Cols", &ChartRow::columns)
                                               .add("Usr_Modified", &ChartRow::userModified);
    return m;
}

// The element id is mapped as a field and is also the number the row is filed under, so put takes
// it from the record.
const dao::RowMap<AxisRow>& axisRowMap()
{
    static const dao::RowMap<AxisRow> m = dao::RowMap<AxisRow>()
                                              .add("Chrt_Element_ID", &AxisRow::element)
                                              .add("Axis_Wdth", &AxisRow::axisWidth)
                                              .add("Axis_Color", &AxisRow::axisColour)
                                              .add("Hide_Axis_Scale", &AxisRow::hideScale)
                                              .add("GrdLine_Style", &AxisRow::gridStyle)
                                              .add("GrdLine_Color", &AxisRow::gridColour)
                                              .add("GrdLine_Wdth", &AxisRow::gridWidth)
                                              .add("Divisions", &AxisRow::divisions)
                                              .add("Div_per_Tic", &AxisRow::divPerTick);
    return m;
}

// One map serves all backdrop elements, including columns for the chart's height and width.
const dao::RowMap<BackdropRow>& backdropRowMap()
{
    static const dao::RowMap<BackdropRow> m = dao::RowMap<BackdropRow>()
                                                  .add("Chrt_Element_ID", &BackdropRow::element)
                                                  .add("Style", &BackdropRow::style)
                                                  .add("Color", &BackdropRow::colour)
                                                  .add("Pattern", &BackdropRow::pattern)
                                                  .add("Pttrn_Color", &BackdropRow::patternColour)
                                                  .add("Brdr_Style", &BackdropRow::borderStyle)
                                                  .add("Brdr_Wdth", &BackdropRow::borderWidth)
                                                  .add("Brdr_Color", &BackdropRow::borderColour)
                                                  .add("Space_Color", &BackdropRow::spaceColour)
                                                  .add("Loc_Type", &BackdropRow::locType)
                                                  .add("MinX", &BackdropRow::minX)
                                                  .add("MinY", &BackdropRow::minY)
                                                  .add("MaxX", &BackdropRow::maxX)
                                                  .add("MaxY", &BackdropRow::maxY)
                                                  .add("Chrt_Hgt", &BackdropRow::chartHeight)
                                                  .add("Chrt_Wdth", &BackdropRow::chartWidth);
    return m;
}

const dao::RowMap<FontRow>& fontRowMap()
{
    static const dao::RowMap<FontRow> m = dao::RowMap<FontRow>()
                                              .add("Chrt_Element_ID", &FontRow::element)
                                              .add("Font_Name", &FontRow::name)
                                              .add("Font_Size", &FontRow::size)
                                              .add("Font_Bold", &FontRow::bold)
                                              .add("Font_Italic", &FontRow::italic)
                                              .add("Font_Underline", &FontRow::underline)
                                              .add("Font_Strikethru", &FontRow::strikethru)
                                              .add("Fore_Color", &FontRow::colour);
    return m;
}

// Series rows are told apart by Chrt_Series_No, not by an element id as the other detail rows are.
const dao::RowMap<SeriesRow>& seriesRowMap()
{
    static const dao::RowMap<SeriesRow> m = dao::RowMap<SeriesRow>()
                                                .add("Chrt_Series_No", &SeriesRow::number)
                                                .add("Hide_Series", &SeriesRow::hidden)
                                                .add("Show_Markers", &SeriesRow::markers)
                                                .add("Type", &SeriesRow::type)
                                                .add("Style", &SeriesRow::style)
                                                .add("Color", &SeriesRow::colour)
                                                .add("Pattern", &SeriesRow::pattern)
                                                .add("Pttrn_Color", &SeriesRow::patternColour)
                                                .add("Brdr_Style", &SeriesRow::borderStyle)
                                                .add("Brdr_Wdth", &SeriesRow::borderWidth)
                                                .add("Brdr_Color", &SeriesRow::borderColour)
                                                .add("Line_style", &SeriesRow::lineStyle)
                                                .add("Line_Wdth", &SeriesRow::lineWidth)
                                                .add("Line_Color", &SeriesRow::lineColour)
                                                .add("Show_GuideLines", &SeriesRow::guideLines)
                                                .add("GuideLine_Style", &SeriesRow::guideStyle)
                                                .add("GuideLine_Wdth", &SeriesRow::guideWidth)
                                                .add("GuideLine_Color", &SeriesRow::guideColour);
    return m;
}

// A new definition starts with a Charts row that holds only its key columns, and with no detail
// rows.
ChartDefinition::ChartDefinition(ChartKey key) : key_(key)
{
    chrtSetKey(chart_, key_);
}

// Changes the rows in memory only; nothing is stored until writeChartDefinition runs. The element
// and series numbers stay, as they count within a chart. The rows must follow key_, because they
// are inserted with the key columns they carry.
void ChartDefinition::rekey(ChartKey key)
{
    key_ = key;
    chrtSetKey(chart_, key_);
    for (ChartTable t : {ChartTable::Backdrops, ChartTable::Fonts, ChartTable::Axes, ChartTable::Series})
        for (auto& [k, row] : rowsOf(t)) chrtSetKey(row, key_);
}

// The result is a copy, so edits take effect only when it is passed to setChart, as CopyChrt does
// for the new name.
ChartRow ChartDefinition::chart() const
{
    ChartRow r;
    chartRowMap().fromValues(chart_, r);
    return r;
}

void ChartDefinition::setChart(const ChartRow& row)
{
    // Laid over the old row, so unmapped Charts columns are kept.
    chrtLayOver(chart_, chartRowMap(), row);
    chrtSetKey(chart_, key_);
}

std::optional<AxisRow> ChartDefinition::axis(int element) const { return chrtTyped(axes_, element, axisRowMap()); }
std::optional<BackdropRow> ChartDefinition::backdrop(int element) const
{
    return chrtTyped(backdrops_, element, backdropRowMap());
}
std::optional<FontRow> ChartDefinition::font(int element) const { return chrtTyped(fonts_, element, fontRowMap()); }
std::optional<SeriesRow> ChartDefinition::series(int number) const { return chrtTyped(series_, number, seriesRowMap()); }

// Returns the values with this chart's key and, for detail tables, the row number written in,
// whatever they held before. The number is stored as 16 bits like the rest of the key.
dao::RowValues ChartDefinition::keyed(ChartTable table, dao::RowValues values, int keyValue) const
{
    chrtSetKey(values, key_);
    if (table != ChartTable::Charts) values[chartRowKeyColumn(table)] = dao::Variant(static_cast<std::int16_t>(keyValue));
    return values;
}

// Adds or updates by element: the index operator creates an empty row for a new one, while an
// existing row keeps its unmapped columns. Stamping comes last so that the key columns win over
// anything laid in. The other put overloads work the same way on their own tables.
void ChartDefinition::put(const AxisRow& row)
{
    dao::RowValues& v = axes_[row.element];
    chrtLayOver(v, axisRowMap(), row);
    // The row is moved through keyed's by-value parameter and assigned back, so it is never moved
    // onto itself.
    v = keyed(ChartTable::Axes, std::move(v), row.element);
}
void ChartDefinition::put(const BackdropRow& row)
{
    dao::RowValues& v = backdrops_[row.element];
    chrtLayOver(v, backdropRowMap(), row);
    v = keyed(ChartTable::Backdrops, std::move(v), row.element);
}
void ChartDefinition::put(const FontRow& row)
{
    dao::RowValues& v = fonts_[row.element];
    chrtLayOver(v, fontRowMap(), row);
    v = keyed(ChartTable::Fonts, std::move(v), row.element);
}
// Filed under the series number; putting a record whose number was changed adds a second row and
// leaves the old one until remove is called.
void ChartDefinition::put(const SeriesRow& row)
{
    dao::RowValues& v = series_[row.number];
    chrtLayOver(v, seriesRowMap(), row);
    v = keyed(ChartTable::Series, std::move(v), row.number);
}

// False means that nothing was removed: either there is no such row, or the Charts row was asked
// for, which a definition cannot be without.
bool ChartDefinition::remove(ChartTable table, int keyValue)
{
    if (table == ChartTable::Charts) return false;
    return rowsOf(table).erase(keyValue) > 0;
}

std::map<int, dao::RowValues>& ChartDefinition::rowsOf(ChartTable table)
{
    switch (table) {
    case ChartTable::Backdrops: return backdrops_;
    case ChartTable::Fonts: return fonts_;
    case ChartTable::Axes: return axes_;
    case ChartTable::Series: return series_;
    case ChartTable::Charts: break;
    }
    // Reached for Charts, whose one row lives in chart_ and not in a map. Callers must deal with
    // that table before they come here.
    throw std::logic_error("the Charts row is not keyed within the chart");
}

const std::map<int, dao::RowValues>& ChartDefinition::rows(ChartTable table) const
{
    // The cast only lets the const method share rowsOf, which changes nothing; the result is const
    // again. Asking for Charts throws.
    return const_cast<ChartDefinition*>(this)->rowsOf(table);
}

// Replaces a whole row with raw values, unlike put, which lays typed values over the old row. A
// column absent from the new values is therefore gone.
void ChartDefinition::putValues(ChartTable table, dao::RowValues values)
{
    if (table == ChartTable::Charts) {
        chrtSetKey(values, key_);
        chart_ = std::move(values);
        return;
    }
    auto it = values.find(chartRowKeyColumn(table));
    // Read before the values are moved away below. A missing, null or empty number files the row
    // under 0, and keyed then writes that 0 into the row. Of several rows with the same number the
    // last one put stays.
    const int k = (it == values.end() || it->second.isNull() || it->second.isEmpty()) ? 0 : it->second.toInt();
    rowsOf(table)[k] = keyed(table, std::move(values), k);
}

// Compares raw rows, so a difference in a column without a typed field counts too.
bool ChartDefinition::operator==(const ChartDefinition& o) const
{
    return key_ == o.key_ && chart_ == o.chart_ && backdrops_ == o.backdrops_ && fonts_ == o.fonts_ &&
           axes_ == o.axes_ && series_ == o.series_;
}

std::optional<ChartDefinition> readChartDefinition(dao::Database& db, const ChartKey& key)
{
    ChartDefinition def(key);
    for (ChartTable t : chartTables()) {
        // All columns are selected, mapped or not, so that writing the definition back does not
        // lose any.
        dao::Recordset rs = db.openRecordset(std::string("SELECT * FROM ") + chrtTableName(t) + kChrtKeyCondition,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, chrtKeyParams(key));
        // Only a missing Charts row means that there is no chart. Empty detail tables are normal
        // and simply leave their maps empty.
        if (t == ChartTable::Charts && rs.eof()) {
            rs.close();
            return std::nullopt;
        }
        for (; !rs.eof(); rs.moveNext()) {
            dao::RowValues v;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                dao::Field f = rs.field(i);
                v[f.name()] = f.value();
            }
            def.putValues(t, std::move(v));
            if (t == ChartTable::Charts) break;  // one row per key
        }
        rs.close();
    }
    return def;
}

// Replaces by deleting all rows under the key and inserting the ones in memory, so a row dropped
// with remove disappears from the database as well. It opens no transaction itself; a caller that
// must not leave a half-written chart wraps the call in one, as CopyChrt does.
void writeChartDefinition(dao::Database& db, const ChartDefinition& definition)
{
    const ChartKey& key = definition.key();
    // Details first, the Charts row last, as a reader expects the chart row
    // to stand for a whole chart.
    for (ChartTable t : {ChartTable::Backdrops, ChartTable::Fonts, ChartTable::Axes, ChartTable::Series,
                         ChartTable::Charts})
        db.execute(std::string("DELETE FROM ") + chrtTableName(t) + kChrtKeyCondition, dao::opt::FailOnError, chrtKeyParams(key));
    auto insert = [&db](ChartTable t, const dao::RowValues& row) {
        std::vector<std::pair<std::string, dao::Variant>> values(row.begin(), row.end());
        db.addRow(chrtTableName(t), values);
    };
    // The inserts start with the Charts row, and the details follow in the order of the list
    // below.
    insert(ChartTable::Charts, definition.chartValues());
    for (ChartTable t : {ChartTable::Backdrops, ChartTable::Fonts, ChartTable::Axes, ChartTable::Series})
        for (const auto& [k, row] : definition.rows(t)) insert(t, row);
}

// Shared by the copy and print code, so a missing chart reads the same in both.
std::string chartNotFoundText(const ChartKey& key)
{
    return "Chart with ID " + key.text() + " not found in DataBase.\nCan not Initiate.";
}

}  // namespace kd::charts
