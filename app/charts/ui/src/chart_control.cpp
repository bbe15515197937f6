/*
 * Draws chart settings and their data table as a Qt Charts scene, or renders that scene into an
 * image. ChartControl holds both; buildScene and picture go through populateChartScene and differ
 * mainly in the twips per pixel they pass. There the title and footnote are placed first, the
 * chart gets the space they leave, the table is split into series attached to the axes, and only
 * then are ranges, legend and plot rectangle fixed. Elements are numbered 1 chart, 2 plot, 3
 * title, 4 footnote, 5 legend, and series count from 1. Until data are applied a made-up sample is
 * drawn.
 */
#include <charts/chart_control.h>

#include "chart_qt_map.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kd::charts {

namespace {

// Blank cells count as 0. Text such as "12 kg" gives 12, while text without a leading number, or
// with one too large for a double, makes std::stod throw and also ends as 0, so one bad cell
// cannot stop the drawing.
double chartCellNumber(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return 0;
    if (v.isNumeric()) return v.toDouble();
    // Text counts by its leading number, as the data array's cells are read.
    const std::string s = v.toString();
    std::size_t used = 0;
    try {
        return std::stod(s, &used);
    } catch (...) {
        return 0;
    }
}

// Null passes as a number so that a gap in the first row or column is not taken for a label.
bool chartCellIsNumber(const dao::Variant& v) { return v.isNull() || v.isNumeric(); }

QString chartCellText(const dao::Variant& v) { return QString::fromStdString(v.isNull() ? std::string() : v.toString()); }

// What the table holds, read once: point labels, series names and values
// (one vector a series column).
struct ChartDataView {
    QStringList categories;
    QStringList names;
    std::vector<std::vector<double>> values;
};

// Needs rows of equal length, as setData ensures, since the first row's width indexes all of them.
// With the rows {"Month", "A", "B"} and {"Jan", 1, 2}, the categories become Jan, the names A and
// B, and the values {1} and {2}.
ChartDataView chartReadData(const ChartSettings& s)
{
    ChartDataView d;
    const ChartTable& t = s.data;
    if (!s.dataApplied) {
        // No data yet: a sample the user can style (the designer's view).
        const int cols = std::max(1, s.columnCount);
        for (int p = 0; p < 5; ++p) d.categories << QString::number(p + 1);
        for (int c = 0; c < cols; ++c) {
            d.names << QStringLiteral("C%1").arg(c + 1);
            std::vector<double> v;
            // Fixed arithmetic, so the sample looks the same at each redraw: the first series is
            // 10, 66, 50, 34, 18. The remainder is at most 8, which keeps values at or below 74,
            // under the 80 that valueAxisMaximum gives for the sample.
            for (int p = 0; p < 5; ++p) v.push_back(10.0 + ((p * 7 + c * 11) % 9) * 8.0);
            d.values.push_back(v);
        }
        return d;
    }
    if (t.empty()) return d;
    const bool labelRow = hasLabelRow(t);
    const bool labelCol = hasLabelColumn(t);
    const std::size_t firstRow = labelRow ? 1 : 0;
    const std::size_t firstCol = labelCol ? 1 : 0;
    const std::size_t cols = t.front().size();
    for (std::size_t r = firstRow; r < t.size(); ++r)
        d.categories << (labelCol ? chartCellText(t[r][0]) : QString::number(r - firstRow + 1));
    for (std::size_t c = firstCol; c < cols; ++c) {
        d.names << (labelRow ? chartCellText(t[0][c]) : QStringLiteral("C%1").arg(c - firstCol + 1));
        std::vector<double> v;
        for (std::size_t r = firstRow; r < t.size(); ++r) v.push_back(chartCellNumber(t[r][c]));
        d.values.push_back(v);
    }
    return d;
}

// A series without settings of its own gets a shared default object, so callers can read the
// result without a check. The reference otherwise points into the settings and lives only as long
// as they do.
const ChartSeries& chartSeriesOf(const ChartSettings& s, int number)
{
    static const ChartSeries none;
    const auto it = s.series.find(number);
    return it == s.series.end() ? none : it->second;
}

void chartStyleLine(QLineSeries* line, const ChartSeries& cs, double tpp)
{
    // The series' own line wins; without one, a brush of style 1 lends its colour and the pen
    // keeps its other properties.
    if (cs.line && cs.line->style != 0) line->setPen(qtmap::pen(*cs.line, tpp));
    else if (cs.brush && cs.brush->style == 1) {
        QPen p = line->pen();
        p.setColor(cs.brush->color);
        line->setPen(p);
    }
    line->setPointsVisible(cs.markers);
}

// Top-left corner for a text of the given size at one of eight places: 0 to 2 along the top, 3 and
// 4 at the sides, 5 to 7 along the bottom. A text 100 wide in an area 800 wide starts at 4, 350 or
// 696.
QPointF chartTextPlace(int loc, QSizeF text, QRectF area)
{
    const double left = area.left() + 4, right = area.right() - text.width() - 4;
    const double mid = area.center().x() - text.width() / 2;
    const double top = area.top() + 2, bottom = area.bottom() - text.height() - 2;
    const double midY = area.center().y() - text.height() / 2;
    switch (loc) {
    case 0: return {left, top};
    case 1: return {mid, top};
    case 2: return {right, top};
    case 3: return {left, midY};
    case 4: return {right, midY};
    case 5: return {left, bottom};
    case 7: return {right, bottom};
    default: return {mid, bottom};  // 6
    }
}

QRectF chartPixelRect(const QRectF& twips, double tpp)
{
    // normalized() turns a rectangle with negative width or height into the same area with
    // positive ones, which the callers' size tests and geometry calls rely on.
    return QRectF(twips.left() / tpp, twips.top() / tpp, twips.width() / tpp, twips.height() / tpp).normalized();
}

// A title or footnote: a text item over an optional backdrop rectangle.
QRectF chartAddText(QGraphicsScene& scene, const ChartSettings& s, int element, const QString& text, int defaultLoc,
                   QRectF area, double tpp)
{
    // The null rectangle tells populateChartScene that no space has to be kept for this text.
    if (text.isEmpty()) return {};
    const ChartElement& e = s.elements[element];
    auto* item = new QGraphicsSimpleTextItem(text);
    item->setFont(qtmap::font(e.font, tpp));
    item->setBrush(e.font.color);
    const QSizeF ts = item->boundingRect().size();
    QRectF box;
    // Place 8 centres the text in its stored rectangle. Without that rectangle, or with a negative
    // place, the default place is used and the box is derived from the text's size.
    if (e.locType == 8 && e.rect) {
        box = chartPixelRect(*e.rect, tpp);
        item->setPos(box.center() - QPointF(ts.width() / 2, ts.height() / 2));
    } else {
        const int loc = e.locType >= 0 && e.locType < 8 ? e.locType : defaultLoc;
        item->setPos(chartTextPlace(loc, ts, area));
        box = QRectF(item->pos(), ts).adjusted(-2, -1, 2, 1);
    }
    auto* back = new QGraphicsRectItem(box);
    back->setPen(qtmap::framePen(e.frame, tpp));
    back->setBrush(Qt::NoBrush);
    if (e.brush) {
        // For these two styles the plain colour goes on a separate rectangle underneath, so it
        // shows through wherever the mapped brush leaves gaps. Z values 9, 10 and 11 keep the
        // order fill, backdrop, text.
        if (e.brush->style == 2 || e.brush->style == 3) {
            auto* under = new QGraphicsRectItem(box);
            under->setPen(Qt::NoPen);
            under->setBrush(e.brush->color);
            under->setZValue(9);
            scene.addItem(under);
        }
        back->setBrush(qtmap::brush(*e.brush));
    }
    back->setZValue(10);
    // Backdrop and text both carry the element number, so a pick on either finds the same element.
    back->setData(0, element);
    item->setZValue(11);
    item->setData(0, element);
    item->setParentItem(nullptr);
    scene.addItem(back);
    scene.addItem(item);
    return box;
}

void chartStyleAxis(QAbstractAxis* axis, const ChartAxis& a, double tpp)
{
    axis->setLinePen(qtmap::pen(a.line, tpp));
    axis->setLabelsVisible(!a.hideScale);
    // An axis without grid settings keeps Qt's default grid; style 0 switches the grid off.
    if (a.grid) {
        axis->setGridLineVisible(a.grid->style != 0);
        axis->setGridLinePen(qtmap::pen(*a.grid, tpp));
    }
    axis->setTitleText(a.title);
    axis->setTitleFont(qtmap::font(a.titleFont, tpp));
    axis->setTitleBrush(a.titleFont.color);
    axis->setLabelsFont(qtmap::font(a.labelFont, tpp));
    axis->setLabelsColor(a.labelFont.color);
}

// The axes must already be on the chart, because Qt refuses to attach a series to an axis the
// chart does not know. For a pie x is null, and the function returns before touching either axis.
void chartAddSeries(QChart* chart, const ChartSettings& s, const ChartDataView& d, QAbstractAxis* x, QValueAxis* y,
                    double tpp)
{
    const qtmap::Kind kind = qtmap::kindOfChartType(s.chartType);
    if (kind == qtmap::Kind::Pie) {
        auto* pie = new QPieSeries();
        // A pie draws the first series shown, a slice a point.
        for (std::size_t c = 0; c < d.values.size(); ++c) {
            if (chartSeriesOf(s, static_cast<int>(c) + 1).hidden) continue;
            for (std::size_t p = 0; p < d.values[c].size(); ++p)
                pie->append(d.categories.value(static_cast<int>(p)), std::max(0.0, d.values[c][p]));
            break;
        }
        chart->addSeries(pie);
        return;
    }
    QAbstractBarSeries* bars = nullptr;
    std::vector<double> stackBase(d.categories.size(), 0.0);
    // XY data come in column pairs, x then y. Five columns give series 1 from the first two and
    // series 2 from the next two; the loop condition drops the unpaired fifth.
    const std::size_t step = kind == qtmap::Kind::XY ? 2 : 1;
    for (std::size_t c = 0; c + (step - 1) < d.values.size(); c += step) {
        const int number = static_cast<int>(c / step) + 1;
        const ChartSeries& cs = chartSeriesOf(s, number);
        // Skipping here also leaves a hidden series out of the stack, so the series after it close
        // the gap.
        if (cs.hidden) continue;
        qtmap::Kind k = kind;
        // A series' own type overrides the chart's, except in XY charts, where the columns are
        // paired. In a combination chart the rest alternate: odd numbers are bars, even ones
        // lines. Pie or combination cannot apply to a single series and falls back to bars.
        if (cs.type >= 0 && kind != qtmap::Kind::XY) k = qtmap::kindOfSeriesType(cs.type);
        else if (kind == qtmap::Kind::Combination) k = number % 2 ? qtmap::Kind::Bar : qtmap::Kind::Line;
        if (k == qtmap::Kind::Pie || k == qtmap::Kind::Combination) k = qtmap::Kind::Bar;
        const auto& vals = d.values[c];
        if (k == qtmap::Kind::Bar) {
            // All bar sets share one series object, so Qt groups or stacks them per category. It
            // is created at the first bar series and added to the chart after the loop.
            if (!bars) {
                bars = s.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries())
                                 : static_cast<QAbstractBarSeries*>(new QBarSeries());
            }
            auto* set = new QBarSet(d.names.value(static_cast<int>(c)));
            for (double v : vals) set->append(v);
            if (cs.brush) set->setBrush(qtmap::brush(*cs.brush));
            if (cs.edge.style != 0) set->setPen(qtmap::pen(cs.edge, tpp));
            bars->append(set);
            continue;
        }
        auto* line = new QLineSeries();
        line->setName(d.names.value(static_cast<int>(c)));
        if (k == qtmap::Kind::XY) {
            const auto& ys = d.values[c + 1];
            for (std::size_t p = 0; p < vals.size(); ++p) line->append(vals[p], ys[p]);
        } else {
            for (std::size_t p = 0; p < vals.size(); ++p) {
                // Lines use the point index as x because a bar category axis centres its
                // categories on 0, 1, 2 and so on. Stacked values start at the sum of the earlier
                // line, step and area series; bars do not add to that sum.
                const double v = vals[p] + (s.stacked ? stackBase[p] : 0.0);
                // Each step changes level halfway between two points: values 3 and 5 give (0,3),
                // (0.5,3), (0.5,5), (1,5).
                if (k == qtmap::Kind::Step && p > 0) line->append(static_cast<double>(p) - 0.5, line->at(line->count() - 1).y());
                if (k == qtmap::Kind::Step) {
                    if (p > 0) line->append(static_cast<double>(p) - 0.5, v);
                    line->append(static_cast<double>(p), v);
                } else {
                    line->append(static_cast<double>(p), v);
                }
            }
        }
        chartStyleLine(line, cs, tpp);
        if (k == qtmap::Kind::Area) {
            QLineSeries* lower = nullptr;
            // A stacked area is bounded below by the sum before it: 3 followed by 4 fills from 3
            // to 7. Without a lower line Qt fills down to the axis. The sums must therefore grow
            // only after this block.
            if (s.stacked) {
                lower = new QLineSeries();
                for (std::size_t p = 0; p < vals.size(); ++p) lower->append(static_cast<double>(p), stackBase[p]);
            }
            auto* area = new QAreaSeries(line, lower);
            area->setName(line->name());
            if (cs.brush) area->setBrush(qtmap::brush(*cs.brush));
            if (cs.edge.style != 0) area->setPen(qtmap::pen(cs.edge, tpp));
            chart->addSeries(area);
            area->attachAxis(x);
            area->attachAxis(y);
        } else {
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        if (s.stacked)
            for (std::size_t p = 0; p < vals.size() && p < stackBase.size(); ++p) stackBase[p] += vals[p];
    }
    if (bars) {
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
    }
}

}  // namespace

int countDataPoints(const ChartTable& t)
{
    if (t.empty()) return 0;
    return static_cast<int>(t.size()) - (hasLabelRow(t) ? 1 : 0);
}

bool hasLabelRow(const ChartTable& t)
{
    if (t.empty()) return false;
    // The corner cell is skipped, since it may caption a label column. A table of one column thus
    // has no label row, and one text cell further right is enough to make the first row labels.
    for (std::size_t c = 1; c < t.front().size(); ++c)
        if (!chartCellIsNumber(t.front()[c])) return true;
    return false;
}

bool hasLabelColumn(const ChartTable& t)
{
    // A lone column is always data. The check starts below the label row, so a caption such as
    // "Year" over numeric years does not make a label column.
    if (t.empty() || t.front().size() < 2) return false;
    for (std::size_t r = hasLabelRow(t) ? 1 : 0; r < t.size(); ++r)
        if (!chartCellIsNumber(t[r][0])) return true;
    return false;
}

// Shrinks one side to reach height/width = ratio and enlarges neither. 9000 x 6000 becomes 6000 x
// 6000 for ratio 1 and 9000 x 4500 for 0.5. Comparing as float keeps tiny rounding differences
// from deciding the branch. Zero width or ratio returns the size unchanged.
QSizeF fitToHeightUponWidth(QSizeF size, double ratio)
{
    const float h = static_cast<float>(size.height()), w = static_cast<float>(size.width());
    if (w == 0 || ratio == 0) return size;
    if (static_cast<float>(h / w) < static_cast<float>(ratio)) return {h / ratio, size.height()};
    return {size.width(), w * ratio};
}

QSizeF pictureSizeFor(double ratio)
{
    const QSizeF designed(kChartDesignWidth, kChartDesignHeight);
    return ratio > 0 ? fitToHeightUponWidth(designed, ratio) : designed;
}

ChartControl::ChartControl() { reset(); }
ChartControl::~ChartControl() = default;

void ChartControl::reset()
{
    // Copied first, because the assignment below replaces the whole settings object, data
    // included.
    const ChartTable data = s_.data;
    const bool applied = s_.dataApplied;
    s_ = ChartSettings{};
    s_.elements[3].font.size = 14;
    s_.elements[3].font.bold = true;
    // The data stay with the control, as a definition applied again keeps them.
    s_.data = data;
    s_.dataApplied = applied;
}

bool ChartControl::setData(const ChartTable& data)
{
    // Refuses a ragged table before anything is stored, so the old data stay in place. An empty
    // table is accepted and replaces the sample with an empty chart.
    for (const auto& row : data)
        if (row.size() != data.front().size()) return false;
    s_.data = data;
    s_.dataApplied = true;
    return true;
}

double ChartControl::valueAxisMaximum() const
{
    if (!s_.dataApplied) return 80;
    double m = 0;
    for (const auto& row : s_.data)
        for (const auto& cell : row) m = std::max(m, chartCellNumber(cell));
    return m;
}

void populateChartScene(const ChartSettings& s, QGraphicsScene& scene, QSizeF pixels, double tpp)
{
    const QRectF all(QPointF(0, 0), pixels);
    scene.setSceneRect(all);
    const ChartElement& whole = s.elements[1];
    QColor sceneFill = Qt::white;
    if (whole.brush && whole.brush->style != 0) sceneFill = whole.brush->color;
    scene.setBackgroundBrush(sceneFill);

    QRectF chartArea = all;
    const QRectF titleBox = chartAddText(scene, s, 3, s.title, 1, all, tpp);
    const QRectF footBox = chartAddText(scene, s, 4, s.footnote, 6, all, tpp);
    // Only a text in its usual band takes height from the chart; a negative place means the
    // default, top for the title and bottom for the footnote. A text placed elsewhere may lie over
    // the chart.
    const auto inTopBand = [&](int el) { return s.elements[el].locType < 0 || (s.elements[el].locType <= 2); };
    const auto inBottomBand = [&](int el) {
        return s.elements[el].locType < 0 || (s.elements[el].locType >= 5 && s.elements[el].locType <= 7);
    };
    if (!titleBox.isNull() && inTopBand(3)) chartArea.setTop(titleBox.bottom());
    if (!footBox.isNull() && inBottomBand(4)) chartArea.setBottom(footBox.top());

    auto* chart = new QChart();
    chart->setData(0, 1);
    chart->setGeometry(chartArea);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundBrush(Qt::NoBrush);
    // Only styles 2 and 3 need a brush on the chart itself; for other styles the scene's
    // background colour shows through.
    if (whole.brush && (whole.brush->style == 2 || whole.brush->style == 3))
        chart->setBackgroundBrush(qtmap::brush(*whole.brush));
    chart->setBackgroundPen(qtmap::framePen(whole.frame, tpp));

    const ChartElement& plot = s.elements[2];
    if (plot.brush) {
        chart->setPlotAreaBackgroundVisible(plot.brush->style != 0);
        chart->setPlotAreaBackgroundBrush(qtmap::brush(*plot.brush));
        chart->setPlotAreaBackgroundPen(qtmap::framePen(plot.frame, tpp));
    }

    const ChartDataView d = chartReadData(s);
    const bool pie = qtmap::kindOfChartType(s.chartType) == qtmap::Kind::Pie;
    const bool xy = qtmap::kindOfChartType(s.chartType) == qtmap::Kind::XY;
    QAbstractAxis* x = nullptr;
    auto* y = new QValueAxis();
    if (!pie) {
        if (xy) {
            x = new QValueAxis();
        } else {
            auto* cat = new QBarCategoryAxis();
            cat->append(d.categories);
            x = cat;
        }
        chartStyleAxis(x, s.axes[0], tpp);
        chartStyleAxis(y, s.axes[1], tpp);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
    }
    chartAddSeries(chart, s, d, x, y, tpp);
    if (!pie) {
        if (!s.axes[1].autoScale) {
            // Has to follow chartAddSeries, since y->min() reflects the data only once series are
            // attached. The minimum stays below zero when values do.
            y->setRange(std::min(0.0, y->min()), s.axes[1].maximum);
            // Both ends of the axis carry a tick, so 4 divisions need 5 ticks.
            if (s.axes[1].majorDivisions > 0) y->setTickCount(s.axes[1].majorDivisions + 1);
        } else if (y->min() > 0) {
            y->setMin(0);
        }
        if (!s.axes[2].title.isEmpty()) {
            auto* sec = new QValueAxis();
            chartStyleAxis(sec, s.axes[2], tpp);
            // No series is attached to this right-hand axis; it repeats the left one's range and
            // so must come after that range is settled.
            sec->setRange(y->min(), y->max());
            chart->addAxis(sec, Qt::AlignRight);
        }
    } else {
        // For a pie this axis was not added to the chart, so the chart does not own it.
        delete y;
    }

    QLegend* legend = chart->legend();
    const ChartElement& le = s.elements[5];
    legend->setVisible(s.legendShown);
    legend->setFont(qtmap::font(le.font, tpp));
    legend->setLabelColor(le.font.color);
    if (le.brush) {
        legend->setBackgroundVisible(le.brush->style != 0 || le.frame.style != 0);
        legend->setBrush(qtmap::brush(*le.brush));
    }
    legend->setPen(qtmap::framePen(le.frame, tpp));
    // Qt draws the legend's frame only together with its background, so a frame alone must switch
    // the background on.
    if (le.frame.style != 0) legend->setBackgroundVisible(true);
    legend->setAlignment(qtmap::legendSide(le.locType < 0 ? 4 : le.locType));
    scene.addItem(chart);
    if (s.legendShown && le.locType == 8 && le.rect) {
        // Detached, the legend is no longer positioned by the chart's layout. Its geometry is
        // relative to the chart item: a place at (700, 100) with the chart starting at (0, 30)
        // becomes (700, 70).
        legend->detachFromChart();
        legend->setGeometry(chartPixelRect(*le.rect, tpp).translated(-chartArea.topLeft()));
        legend->update();
    }
    legend->setData(0, 5);
    if (!s.plotAuto && plot.rect) {
        const QRectF r = chartPixelRect(*plot.rect, tpp).translated(-chartArea.topLeft());
        // A rectangle of a pixel or less is ignored and the plot keeps its automatic layout.
        if (r.width() > 1 && r.height() > 1) chart->setPlotArea(r);
    }
    // Qt Charts lays out its axes and legend on posted events; a picture is
    // drawn before any event loop runs.
    QCoreApplication::sendPostedEvents();
    // Activating the layout can post further events, hence the second flush. Both flushes deliver
    // events for all objects of this thread, not just the chart's.
    if (chart->layout()) chart->layout()->activate();
    QCoreApplication::sendPostedEvents();
}

QGraphicsScene* ChartControl::buildScene(QSizeF pixels) const
{
    auto* scene = new QGraphicsScene();
    // Scaling by width makes fonts and pens follow the view's size; pixels should therefore keep
    // the model's height/width. The caller owns the returned scene.
    const double tpp = pixels.width() > 0 ? size_.width() / pixels.width() : kTwipsPerPixel;
    populateChartScene(s_, *scene, pixels, tpp);
    return scene;
}

QImage ChartControl::picture() const
{
    // 9225 x 6585 twips give 1230 x 878 pixels. At least one pixel is kept, because a painter
    // cannot open on an empty image.
    const QSize px(std::max(1, static_cast<int>(std::lround(size_.width() / kTwipsPerPixel))),
                   std::max(1, static_cast<int>(std::lround(size_.height() / kTwipsPerPixel))));
    QGraphicsScene scene;
    populateChartScene(s_, scene, QSizeF(px), kTwipsPerPixel);
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    // 1440 / 7.5 is 192 dots an inch, or 7559 a metre, so the image keeps the chart's physical
    // size.
    const int dpm = static_cast<int>(std::lround(1440.0 / kTwipsPerPixel / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(px)), scene.sceneRect());
    painter.end();
    return img;
}

}  // namespace kd::charts
