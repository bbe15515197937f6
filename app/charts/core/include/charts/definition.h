#pragma once
// A chart definition's rows: one Charts row and the rows of its axes,
// element backdrops, element fonts and series, each keyed by the chart key.
// A row is kept with every column of its table (columns this code does not
// know, such as Flag, go through unchanged); the typed rows below read and
// write the columns the charts use through one row map each.

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#include <dao/tabledesc.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kd::charts {

struct ChartKey {
    std::int16_t id = 0;
    std::int16_t subId = 0;
    std::int16_t userId = 0;
    bool operator==(const ChartKey&) const = default;
    // "7.0.2", as messages name a chart.
    std::string text() const;
};

// The five tables of a chart's rows, in the order the rows are copied and
// written.
enum class ChartTable { Charts, Backdrops, Fonts, Axes, Series };
const std::vector<ChartTable>& chartTables();
// Its description (one of the report-definition tables).
const dao::TableDesc& chartTableDesc(ChartTable table);
// The column a detail row is keyed by within its chart (Chrt_Element_ID or
// Chrt_Series_No); "" for Charts.
const char* chartRowKeyColumn(ChartTable table);

// Typed rows. A Null column reads as an empty optional (or false) and an
// empty optional writes Null.
struct ChartRow {
    std::optional<std::string> name;
    std::optional<std::int16_t> type;  // ChartType; Null draws 2D bar
    bool stacking = false;
    bool hideLegend = false;
    std::optional<std::string> title, footnote, xAxisTitle, yAxisTitle, secYAxisTitle;
    std::optional<std::int16_t> columns;  // No_of_Cols
    bool userModified = false;
};
struct AxisRow {
    std::int16_t element = 0;  // 6, 9 or 12
    std::optional<std::int32_t> axisWidth, axisColour;
    bool hideScale = false;
    std::optional<std::int16_t> gridStyle;
    std::optional<std::int32_t> gridColour, gridWidth;
    std::optional<std::int32_t> divisions, divPerTick;
};
struct BackdropRow {
    std::int16_t element = 0;  // 1 to 5
    std::optional<std::int16_t> style;
    std::optional<std::int32_t> colour;
    std::optional<std::int16_t> pattern;
    std::optional<std::int32_t> patternColour;
    std::optional<std::int16_t> borderStyle;
    std::optional<std::int32_t> borderWidth, borderColour, spaceColour;
    std::optional<std::int16_t> locType;
    std::optional<double> minX, minY, maxX, maxY;
    std::optional<double> chartHeight, chartWidth;  // twips the rectangle was taken at
};
struct FontRow {
    std::int16_t element = 0;  // 3, 4, 5, 7, 8, 10, 11, 13, 14
    std::optional<std::string> name;
    std::optional<dao::Currency> size;
    bool bold = false, italic = false, underline = false, strikethru = false;
    std::optional<std::int32_t> colour;
};
struct SeriesRow {
    std::int16_t number = 0;  // from 1
    bool hidden = false;
    bool markers = false;
    std::optional<std::int16_t> type;
    std::optional<std::int16_t> style;
    std::optional<std::int32_t> colour;
    std::optional<std::int16_t> pattern;
    std::optional<std::int32_t> patternColour;
    std::optional<std::int16_t> borderStyle;
    std::optional<std::int32_t> borderWidth, borderColour;
    std::optional<std::int16_t> lineStyle;
    std::optional<std::int32_t> lineWidth, lineColour;
    bool guideLines = false;
    std::optional<std::int16_t> guideStyle;
    std::optional<std::int32_t> guideWidth, guideColour;
};

const dao::RowMap<ChartRow>& chartRowMap();
const dao::RowMap<AxisRow>& axisRowMap();
const dao::RowMap<BackdropRow>& backdropRowMap();
const dao::RowMap<FontRow>& fontRowMap();
const dao::RowMap<SeriesRow>& seriesRowMap();

// One chart's rows.
class ChartDefinition {
public:
    ChartDefinition() = default;
    explicit ChartDefinition(ChartKey key);

    const ChartKey& key() const { return key_; }
    // Gives every row the key (a chart copied under another user id).
    void rekey(ChartKey key);

    ChartRow chart() const;
    void setChart(const ChartRow& row);

    std::optional<AxisRow> axis(int element) const;
    std::optional<BackdropRow> backdrop(int element) const;
    std::optional<FontRow> font(int element) const;
    std::optional<SeriesRow> series(int number) const;
    // Writes the row (added when missing); other columns of a row kept.
    void put(const AxisRow& row);
    void put(const BackdropRow& row);
    void put(const FontRow& row);
    void put(const SeriesRow& row);
    // "Take Default": the element or series goes back to the chart's own
    // settings. True when there was a row.
    bool remove(ChartTable table, int keyValue);

    // The rows of a table by their key within the chart, every column.
    const std::map<int, dao::RowValues>& rows(ChartTable table) const;
    const dao::RowValues& chartValues() const { return chart_; }
    // A whole row as read (every column); the key columns are set from key().
    void putValues(ChartTable table, dao::RowValues values);

    bool operator==(const ChartDefinition& other) const;

private:
    std::map<int, dao::RowValues>& rowsOf(ChartTable table);
    dao::RowValues keyed(ChartTable table, dao::RowValues values, int keyValue) const;

    ChartKey key_;
    dao::RowValues chart_;
    std::map<int, dao::RowValues> backdrops_, fonts_, axes_, series_;
};

// The stored rows of a chart; nullopt when it has no Charts row.
std::optional<ChartDefinition> readChartDefinition(dao::Database& db, const ChartKey& key);

// Replaces the stored rows of definition.key() by the definition's rows
// (deletes, then inserts; SQL values bound). The caller holds the
// transaction.
void writeChartDefinition(dao::Database& db, const ChartDefinition& definition);

// "Chart with ID 7.0.2 not found in DataBase.\nCan not Initiate."
std::string chartNotFoundText(const ChartKey& key);
// The title of every chart message.
inline constexpr const char* kChartMsgTitle = "Chart Engine";

}  // namespace kd::charts
