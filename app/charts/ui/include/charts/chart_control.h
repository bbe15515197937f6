#pragma once
// The chart control: the settings a chart definition is applied to, drawn
// with Qt Charts. Stored codes stay the ones the definitions hold (chart
// types, brush, pen, frame and location codes); chartQtMap.h turns them into
// Qt settings, and where Qt Charts has no counterpart says what is drawn
// instead. Sizes and rectangles are in twips, origin top left.

#include <dao/value.h>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QChart;
class QGraphicsScene;

namespace kd::charts {

// Rows = data points, columns = series; row 0 is a label row when one of its
// cells past column 0 is not a number; column 0 holds the points' labels when
// one of its cells below the label row is not a number.
using ChartTable = std::vector<std::vector<dao::Variant>>;

// The designed size of a chart, twips.
inline constexpr double kChartDesignWidth = 9225;
inline constexpr double kChartDesignHeight = 6585;
// Pictures are drawn at this many twips a pixel (192 dots an inch).
inline constexpr double kTwipsPerPixel = 7.5;

struct ChartPen {
    int style = 1;  // 0 none .. 8 (line style codes)
    double width = 1;
    QColor color = Qt::black;
};

struct ChartBrush {
    int style = 1;  // 0 none, 1 solid, 2 pattern, 3 hatched
    QColor color = Qt::white;
    int pattern = 0;
    QColor patternColor = Qt::black;
};

struct ChartFrame {
    int style = 0;  // 0 none, 1 single, 2 double, 3 thick inner, 4 thick outer
    double width = 1;
    QColor color = Qt::black;
    QColor spaceColor = Qt::white;
};

struct ChartFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
};

// Chart, plot, title, footnote, legend (element ids 1 to 5).
struct ChartElement {
    std::optional<ChartBrush> brush;  // none: the control's default fill
    ChartFrame frame;
    int locType = -1;  // -1: the element's default place
    std::optional<QRectF> rect;
    ChartFont font;
};

struct ChartAxis {
    ChartPen line;
    bool hideScale = false;
    std::optional<ChartPen> grid;
    int divPerLabel = 1;
    int divPerTick = 1;
    bool autoScale = true;
    double maximum = 0;
    int majorDivisions = 0;  // 0: Qt's own
    QString title;
    ChartFont titleFont;
    ChartFont labelFont;
};

struct ChartSeries {
    bool hidden = false;
    bool markers = false;
    int type = -1;  // series type code; -1: as the chart type says
    std::optional<ChartBrush> brush;
    ChartPen edge{0, 1, Qt::black};
    std::optional<ChartPen> line;
    std::optional<ChartPen> guide;  // guide lines to both axes
};

struct ChartSettings {
    int chartType = 1;  // chart type code (1 = 2dBar)
    QString title;
    QString footnote;
    bool legendShown = true;
    int columnCount = 1;
    bool stacked = false;
    bool plotAuto = true;
    std::array<ChartElement, 6> elements;  // [1..5] used
    std::array<ChartAxis, 3> axes;         // X, Y, secondary Y
    std::map<int, ChartSeries> series;     // by series number, from 1
    ChartTable data;
    bool dataApplied = false;
};

// The drawing: a Qt Charts scene built from the settings at a size.
class ChartControl {
public:
    ChartControl();
    ~ChartControl();
    ChartControl(const ChartControl&) = delete;
    ChartControl& operator=(const ChartControl&) = delete;

    // Back to the defaults: a 2dBar chart of one series, no data.
    void reset();
    ChartSettings& settings() { return s_; }
    const ChartSettings& settings() const { return s_; }

    // Size in twips; starts at the designed size.
    QSizeF size() const { return size_; }
    void setSize(QSizeF twips) { size_ = twips; }

    // The data to draw; a table that is not rectangular is refused.
    bool setData(const ChartTable& data);
    // The Y axis maximum: the largest leading number of the data held, 0 at
    // least; 80 while no data has been applied.
    double valueAxisMaximum() const;

    // The chart drawn at its size, off screen.
    QImage picture() const;

    // A scene of the chart for a view, at the size given in pixels; the
    // caller owns it. The title, footnote and legend are items of their own
    // (elementItem), so moves are taken from them.
    QGraphicsScene* buildScene(QSizeF pixels) const;

private:
    ChartSettings s_;
    QSizeF size_{kChartDesignWidth, kChartDesignHeight};
};

// Draws the chart into a fresh scene: the chart item fills it, title and
// footnote are text items placed by their location. Items carry their
// element id as data(0).
void populateChartScene(const ChartSettings& s, QGraphicsScene& scene, QSizeF pixels, double twipsPerPixel);

// Data points of a table: its rows, less a label row.
int countDataPoints(const ChartTable& t);
bool hasLabelRow(const ChartTable& t);
bool hasLabelColumn(const ChartTable& t);

// Height/width fitting: shrinks one side of size so that height/width is
// ratio. A zero width or ratio leaves the size as it is.
QSizeF fitToHeightUponWidth(QSizeF size, double ratio);

// The size a printed picture is drawn at for a ratio (<= 0: designed size).
QSizeF pictureSizeFor(double ratio);

}  // namespace kd::charts
