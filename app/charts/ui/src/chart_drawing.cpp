/*
 * Builds the Qt drawing of a chart model, either in a caller's scene or as an image rendered from
 * such a scene. Title and footnote are placed first, because the room they leave is the chart's
 * area. Axes then join the chart before the series that attach to them, and the value scale comes
 * after the series, whose range it reads. Stored positions and point sizes become pixels through
 * one ratio, tpp, passed down to the helpers. Element ids under data key 0 and the "kdSeries"
 * property tie drawn objects back to the model.
 */
#include <charts/chart_drawing.h>

#include "chart_qt_map.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QEvent>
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

// An element's rectangle at the drawn size, in pixels; none unless all four
// corners are known. Stored corners count Y upwards from the bottom edge, as
// the shipped definitions have them.
std::optional<QRectF> drawnElementRect(const ElementLook& e, double height, double tpp)
{
    // With a corner unknown, callers fall back: a text goes to its default place, the legend stays
    // docked and the plot area is left to Qt.
    if (!e.minX || !e.minY || !e.maxX || !e.maxY) return std::nullopt;
    // Y is flipped, so maxY gives the top. With height 3000 and tpp 15, minY 300 and maxY 900
    // become pixel rows 180 and 140. normalized() puts corners stored in swapped order right.
    return QRectF(QPointF(*e.minX / tpp, (height - *e.maxY) / tpp), QPointF(*e.maxX / tpp, (height - *e.minY) / tpp))
        .normalized();
}

// Gives the top left corner for a text of this size, 4 pixels in from the sides and 2 from top and
// bottom. A text 100 wide at LocTopRight of a 400 pixel area starts at 296. Codes without a case,
// LocCustom among them, land at the bottom centre, so the caller replaces LocCustom beforehand.
QPointF drawnTextPlace(int loc, QSizeF text, QRectF area)
{
    const double left = area.left() + 4, right = area.right() - text.width() - 4;
    const double mid = area.center().x() - text.width() / 2;
    const double top = area.top() + 2, bottom = area.bottom() - text.height() - 2;
    const double midY = area.center().y() - text.height() / 2;
    switch (loc) {
    case LocTopLeft: return {left, top};
    case LocTop: return {mid, top};
    case LocTopRight: return {right, top};
    case LocLeft: return {left, midY};
    case LocRight: return {right, midY};
    case LocBottomLeft: return {left, bottom};
    case LocBottomRight: return {right, bottom};
    default: return {mid, bottom};
    }
}

// A title or footnote: a text item over its backdrop. The rectangle it takes.
QRectF drawnAddText(QGraphicsScene& scene, const ElementLook& box, const std::optional<FontLook>& font,
                    const std::string& text, int element, int defaultLoc, double defaultPoints, QRectF area,
                    double height, double tpp)
{
    // The null rectangle tells the caller that no room was taken.
    if (text.empty()) return {};
    auto* item = new QGraphicsSimpleTextItem(QString::fromStdString(text));
    item->setFont(qtmap::font(font, tpp, defaultPoints, qtmap::defaultFontBold(element)));
    item->setBrush(qtmap::fontColour(font));
    const QSizeF ts = item->boundingRect().size();
    QRectF r;
    const int loc = box.location.value_or(defaultLoc);
    // The stored corners count only together with LocCustom; with any other location they are
    // ignored.
    if (const auto custom = drawnElementRect(box, height, tpp); loc == LocCustom && custom) {
        r = *custom;
        item->setPos(r.center() - QPointF(ts.width() / 2, ts.height() / 2));
    } else {
        item->setPos(drawnTextPlace(loc == LocCustom ? defaultLoc : loc, ts, area));
        // Here the box follows the text's size, with 3 pixels to spare at the sides and 1 above
        // and below.
        r = QRectF(item->pos(), ts).adjusted(-3, -1, 3, 1);
    }
    // A pattern brush paints only its strokes, so the fill colour needs a rectangle of its own,
    // one Z step below the backdrop.
    if (box.fill && qtmap::isPatterned(*box.fill) && box.fill->colour) {
        auto* under = scene.addRect(r, Qt::NoPen, qtmap::colour(box.fill->colour, Qt::white));
        under->setZValue(9);
    }
    auto* back = scene.addRect(r, qtmap::framePen(box.frame, tpp), box.fill ? qtmap::brush(*box.fill) : Qt::NoBrush);
    // Items start at Z 0, so this keeps the text box above the chart, which is added to the scene
    // later.
    back->setZValue(10);
    back->setData(0, element);
    // The text rides on its backdrop, so moving the one moves the other.
    item->setData(0, element);
    // A child's position is relative to its parent. The backdrop item itself sits at 0,0, with r
    // as its shape, so the position set above still holds. This also brings the text into the
    // scene.
    item->setParentItem(back);
    return r;
}

void drawnStyleAxis(QAbstractAxis* axis, const AxisLook& a, double tpp)
{
    if (a.axisPen) axis->setLinePen(qtmap::pen(*a.axisPen, tpp));
    axis->setLabelsVisible(!a.hideScale);
    // Grid style 0 means no grid. Without a stored grid pen the axis keeps Qt's own grid.
    if (a.gridPen) {
        axis->setGridLineVisible(a.gridPen->style != 0);
        axis->setGridLinePen(qtmap::pen(*a.gridPen, tpp, Qt::lightGray));
    }
    axis->setTitleText(QString::fromStdString(a.title));
    axis->setTitleFont(qtmap::font(a.titleFont, tpp));
    axis->setTitleBrush(qtmap::fontColour(a.titleFont));
    axis->setLabelsFont(qtmap::font(a.labelFont, tpp));
    axis->setLabelsColor(qtmap::fontColour(a.labelFont));
}

void drawnStyleLine(QLineSeries* line, const SeriesLook& sl, double tpp)
{
    // A visible line pen wins. Failing that, a solid fill lends its colour to the existing pen,
    // whose width and style stay; otherwise the pen is untouched.
    if (sl.line && sl.line->style != 0) {
        line->setPen(qtmap::pen(*sl.line, tpp, line->pen().color()));
    } else if (sl.fill && sl.fill->style == FillSolid && sl.fill->colour) {
        QPen p = line->pen();
        p.setColor(qtmap::colour(sl.fill->colour, p.color()));
        line->setPen(p);
    }
    line->setPointsVisible(sl.markers);
}

// An XY chart overrides whatever its series say, because its columns are read in pairs. Elsewhere
// a styled series follows its own type code, and an unstyled one its chart: in a combination,
// series 1 is bars and series 2 a line.
qtmap::Kind drawnKindOf(const ChartModel& m, const SeriesLook& sl)
{
    const qtmap::Kind chartKind = qtmap::kindOfChartType(m.type);
    if (chartKind == qtmap::Kind::XY) return chartKind;
    qtmap::Kind k = chartKind;
    if (sl.styled) k = qtmap::kindOfSeriesType(sl.type);
    else if (chartKind == qtmap::Kind::Combination) k = sl.number % 2 ? qtmap::Kind::Bar : qtmap::Kind::Line;
    // A pie series inside a chart of another type draws as bars.
    if (k == qtmap::Kind::Pie || k == qtmap::Kind::XY || k == qtmap::Kind::Combination) k = qtmap::Kind::Bar;
    return k;
}

// A pie draws the first series shown, a slice a point.
void drawnAddPie(QChart* chart, const ChartModel& m)
{
    auto* pie = new QPieSeries();
    for (const SeriesLook& sl : m.series) {
        // Hidden series are passed over until one is shown. If none is, the pie is still added,
        // without slices.
        if (sl.hidden) continue;
        // The viewer tells clicks on a series by this number.
        pie->setProperty("kdSeries", sl.number);
        for (std::size_t p = 0; p < sl.values.size(); ++p) {
            const QString label = p < m.categories.size() ? QString::fromStdString(m.categories[p])
                                                          : QString::number(p + 1);
            // A slice cannot have a negative share, so values below nought count as nought.
            pie->append(label, std::max(0.0, sl.values[p]));
        }
        break;
    }
    chart->addSeries(pie);
}

// A series drawn as bars: its values, fill and edge.
QBarSet* drawnBarSet(const SeriesLook& sl, const QString& name, double tpp)
{
    auto* set = new QBarSet(name);
    set->setProperty("kdSeries", sl.number);
    for (double v : sl.values) set->append(v);
    if (sl.fill) set->setBrush(qtmap::brush(*sl.fill, set->color()));
    if (sl.edge && sl.edge->style != 0) set->setPen(qtmap::pen(*sl.edge, tpp));
    return set;
}

void drawnAddSeries(QChart* chart, const ChartModel& m, QAbstractAxis* x, QValueAxis* y, double tpp)
{
    const qtmap::Kind kind = qtmap::kindOfChartType(m.type);
    if (kind == qtmap::Kind::Pie) {
        drawnAddPie(chart, m);
        return;
    }
    // All bar series share this one object, made at the first of them; separate objects would not
    // group or stack their bars with each other.
    QAbstractBarSeries* bars = nullptr;
    // Running total per category of the stacked series drawn as lines, steps or areas. Bars do not
    // add to it, since QStackedBarSeries stacks its own sets.
    std::vector<double> stackBase(m.categories.size(), 0.0);
    for (std::size_t i = 0; i < m.series.size(); ++i) {
        const SeriesLook& sl = m.series[i];
        if (sl.hidden) continue;
        const QString name = QString::fromStdString(sl.name);
        const qtmap::Kind k = drawnKindOf(m, sl);
        if (k == qtmap::Kind::Bar) {
            if (!bars)
                bars = m.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries())
                                 : static_cast<QAbstractBarSeries*>(new QBarSeries());
            bars->append(drawnBarSet(sl, name, tpp));
            continue;
        }
        auto* line = new QLineSeries();
        line->setName(name);
        line->setProperty("kdSeries", sl.number);
        if (k == qtmap::Kind::XY) {
            // Columns in pairs: this one the x values, the next the y values.
            if (i + 1 >= m.series.size()) {
                // The last column has no partner for its y values. The line is not yet in the
                // chart, so it has to be deleted here.
                delete line;
                break;
            }
            const auto& ys = m.series[i + 1].values;
            for (std::size_t p = 0; p < sl.values.size() && p < ys.size(); ++p) line->append(sl.values[p], ys[p]);
            // Skips the column just used as y values: four shown columns give two lines, from 0
            // with 1 and 2 with 3. Points beyond the shorter column are dropped.
            ++i;
        } else {
            for (std::size_t p = 0; p < sl.values.size(); ++p) {
                // Stacked values 10 and then 5 at one category draw at 10 and 15. Points beyond
                // the category count have no running total and start from nought.
                const double base = m.stacked && p < stackBase.size() ? stackBase[p] : 0.0;
                const double v = sl.values[p] + base;
                // Values 3 and 7 give the corners (0,3), (0.5,3), (0.5,7), (1,7). The first point
                // has no level before it, hence p > 0.
                if (k == qtmap::Kind::Step && p > 0) {
                    // A step holds the last level up to the middle, then rises.
                    line->append(static_cast<double>(p) - 0.5, line->at(line->count() - 1).y());
                    line->append(static_cast<double>(p) - 0.5, v);
                }
                line->append(static_cast<double>(p), v);
            }
        }
        drawnStyleLine(line, sl, tpp);
        QAbstractSeries* added = line;
        if (k == qtmap::Kind::Area) {
            QLineSeries* lower = nullptr;
            // The lower edge is the total before this series is added, so it must be copied before
            // stackBase grows below. Unstacked areas have no lower series.
            if (m.stacked) {
                lower = new QLineSeries();
                for (std::size_t p = 0; p < sl.values.size() && p < stackBase.size(); ++p)
                    lower->append(static_cast<double>(p), stackBase[p]);
            }
            auto* area = new QAreaSeries(line, lower);
            area->setName(name);
            area->setProperty("kdSeries", sl.number);
            if (sl.fill) area->setBrush(qtmap::brush(*sl.fill, area->color()));
            if (sl.edge && sl.edge->style != 0) area->setPen(qtmap::pen(*sl.edge, tpp));
            added = area;
        }
        chart->addSeries(added);
        // attachAxis works only once both the series and the axis are in the chart.
        added->attachAxis(x);
        added->attachAxis(y);
        if (m.stacked && k != qtmap::Kind::XY)
            for (std::size_t p = 0; p < sl.values.size() && p < stackBase.size(); ++p) stackBase[p] += sl.values[p];
    }
    // The bars join after the loop, when every set has been collected; the pointer stays null if
    // no series draws as bars.
    if (bars) {
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
    }
}

void drawnMissingFrame(const ChartModel& m, QGraphicsScene& scene, QSizeF pixels)
{
    scene.setBackgroundBrush(Qt::white);
    // The half pixel inset keeps the one pixel outline inside the picture: at 400 by 300 it runs
    // from 0.5 to 399.5 and 299.5.
    auto* frame = scene.addRect(QRectF(QPointF(0.5, 0.5), pixels - QSizeF(1, 1)), QPen(Qt::black), Qt::NoBrush);
    frame->setData(0, ElChart);
    auto* text = new QGraphicsSimpleTextItem(QString::fromStdString(m.missingText));
    QFont f(QStringLiteral("Arial"));
    // The text is a twentieth of the height, 15 pixels at 300, but never under 8.
    f.setPixelSize(std::max(8, static_cast<int>(pixels.height() / 20)));
    text->setFont(f);
    text->setPos(QPointF(pixels.width(), pixels.height()) / 2 -
                 QPointF(text->boundingRect().width(), text->boundingRect().height()) / 2);
    scene.addItem(text);
}

}  // namespace

QSize picturePixels(SizeTwips size)
{
    // At least one pixel each way, since an image without width or height is null and cannot be
    // painted on.
    return {std::max(1, static_cast<int>(std::lround(size.width / kTwipsPerPixel))),
            std::max(1, static_cast<int>(std::lround(size.height / kTwipsPerPixel)))};
}

namespace {

// The chart over its area: its backdrop pattern, its frame and its plot area's.
QChart* drawnNewChart(const ChartModel& m, const QRectF& chartArea, double tpp)
{
    auto* chart = new QChart();
    chart->setData(0, ElChart);
    chart->setGeometry(chartArea);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Only a pattern is painted here. A plain colour is already the scene's background, which
    // NoBrush lets show through.
    chart->setBackgroundBrush(m.chart.fill && qtmap::isPatterned(*m.chart.fill) ? qtmap::brush(*m.chart.fill)
                                                                              : QBrush(Qt::NoBrush));
    chart->setBackgroundPen(qtmap::framePen(m.chart.frame, tpp));
    if (m.plot.fill) {
        // A null fill hides the plot background unless a frame needs it, because Qt draws the two
        // together.
        chart->setPlotAreaBackgroundVisible(m.plot.fill->style != FillNull || m.plot.frame);
        chart->setPlotAreaBackgroundBrush(qtmap::brush(*m.plot.fill));
    }
    if (m.plot.frame) {
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundPen(qtmap::framePen(m.plot.frame, tpp));
        // The frame has just turned the background on; without this it would bring a fill the
        // model does not have.
        if (!m.plot.fill) chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    }
    return chart;
}

// The category (or value) axis along the bottom and the value axis on the left.
void drawnAddAxes(QChart* chart, const ChartModel& m, qtmap::Kind kind, QAbstractAxis*& x, QValueAxis*& y, double tpp)
{
    y = new QValueAxis();
    if (kind == qtmap::Kind::XY) {
        x = new QValueAxis();
    } else {
        auto* cat = new QBarCategoryAxis();
        // The longer of the first series and the category list sets the number of places. Three
        // points with two names give a third category called 3, and a blank name also becomes its
        // number.
        const std::size_t points = m.series.empty() ? m.categories.size() : m.series.front().values.size();
        for (std::size_t p = 0; p < std::max(points, m.categories.size()); ++p)
            cat->append(p < m.categories.size() && !m.categories[p].empty()
                            ? QString::fromStdString(m.categories[p])
                            : QString::number(p + 1));
        // Without data points the axis still stands under the plot with its
        // title: an axis without categories is not laid out at all.
        if (cat->count() == 0) cat->append(QStringLiteral(" "));
        x = cat;
    }
    drawnStyleAxis(x, m.xAxis, tpp);
    drawnStyleAxis(y, m.yAxis, tpp);
    // The chart takes ownership of both axes here, before any series is attached to them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
}

// The value axis's range as set, else from nought; and the secondary axis beside it.
void drawnScaleValueAxis(QChart* chart, const ChartModel& m, QValueAxis* y, double tpp)
{
    if (m.yAxis.present && !m.yAxis.autoScale && m.yAxis.max) {
        // A set maximum fixes the top only; the bottom still drops below nought for negative
        // values. Data from -20 with a maximum of 100 gives -20 to 100.
        y->setRange(std::min(0.0, y->min()), *m.yAxis.max);
        // Ticks stand at both ends, so 5 divisions need 6 of them.
        if (m.yAxis.divisions && *m.yAxis.divisions > 0) y->setTickCount(*m.yAxis.divisions + 1);
    } else if (y->min() > 0) {
        // Values from 40 to 90 are thus shown on a scale starting at 0.
        y->setMin(0);
    }
    // No values at all: a scale of nought to nought is not drawn, title and all.
    if (y->max() <= y->min()) y->setRange(y->min(), y->min() + 80);
    if (m.secYAxis.present || !m.secYAxis.title.empty()) {
        auto* sec = new QValueAxis();
        drawnStyleAxis(sec, m.secYAxis, tpp);
        // No series attaches to the secondary axis. It repeats the main one's range, so it must be
        // set after that range is final.
        sec->setRange(y->min(), y->max());
        chart->addAxis(sec, Qt::AlignRight);
    }
}

// The legend's font, fill, frame and side; gives the location it was set to.
int drawnStyleLegend(QLegend* legend, const ChartModel& m, double tpp)
{
    legend->setVisible(m.legendShown);
    legend->setFont(qtmap::font(m.legendFont, tpp));
    legend->setLabelColor(qtmap::fontColour(m.legendFont));
    if (m.legend.fill) {
        legend->setBackgroundVisible(true);
        legend->setBrush(qtmap::brush(*m.legend.fill));
    }
    if (m.legend.frame) {
        legend->setBackgroundVisible(true);
        legend->setPen(qtmap::framePen(m.legend.frame, tpp));
        if (!m.legend.fill) legend->setBrush(Qt::NoBrush);
    }
    const int legendLoc = m.legend.location.value_or(LocRight);
    // A custom legend is docked on the right for now. The location is returned unchanged, so the
    // caller can tell that it still has to be moved.
    legend->setAlignment(qtmap::legendSide(legendLoc == LocCustom ? LocRight : legendLoc));
    legend->setData(0, ElLegend);
    return legendLoc;
}

}  // namespace

void populateChartScene(const ChartModel& m, QGraphicsScene& scene, QSizeF pixels)
{
    const QRectF all(QPointF(0, 0), pixels);
    scene.setSceneRect(all);
    if (m.missing) {
        drawnMissingFrame(m, scene, pixels);
        return;
    }
    // Twips per pixel at the drawn size: 6000 twips over 400 pixels is 15, over 800 it is 7.5,
    // which doubles fonts and positions. The fallback avoids a ratio of nought, by which the
    // helpers would divide.
    const double tpp = pixels.width() > 0 && m.size.width > 0 ? m.size.width / pixels.width() : kTwipsPerPixel;

    // The chart's own backdrop: its fill under everything, a pattern over it.
    QColor sceneFill = Qt::white;
    if (m.chart.fill && m.chart.fill->style != FillNull) sceneFill = qtmap::colour(m.chart.fill->colour, Qt::white);
    scene.setBackgroundBrush(sceneFill);

    QRectF chartArea = all;
    const QRectF titleBox =
        drawnAddText(scene, m.titleBox, m.titleFont, m.title, ElTitle, LocTop, qtmap::defaultFontPoints(ElTitle), all,
                     m.size.height, tpp);
    const QRectF footBox =
        drawnAddText(scene, m.footnoteBox, m.footnoteFont, m.footnote, ElFootNote, LocBottom,
                     qtmap::defaultFontPoints(ElFootNote), all, m.size.height, tpp);
    const int titleLoc = m.titleBox.location.value_or(LocTop);
    const int footLoc = m.footnoteBox.location.value_or(LocBottom);
    // Only a title along the top takes room: if its box ends at pixel 24, the chart starts there.
    // A custom place leaves the area whole, and the footnote follows the same rule at the bottom.
    if (!titleBox.isNull() && titleLoc <= LocTopRight) chartArea.setTop(titleBox.bottom());
    if (!footBox.isNull() && footLoc >= LocBottomLeft && footLoc <= LocBottomRight) chartArea.setBottom(footBox.top());

    QChart* chart = drawnNewChart(m, chartArea, tpp);

    const qtmap::Kind kind = qtmap::kindOfChartType(m.type);
    QAbstractAxis* x = nullptr;
    QValueAxis* y = nullptr;
    // A pie has no axes, so x and y stay null. The series code returns before using them, and the
    // scaling below is skipped.
    if (kind != qtmap::Kind::Pie) drawnAddAxes(chart, m, kind, x, y, tpp);
    drawnAddSeries(chart, m, x, y, tpp);
    if (y) drawnScaleValueAxis(chart, m, y, tpp);

    QLegend* legend = chart->legend();
    const int legendLoc = drawnStyleLegend(legend, m, tpp);
    scene.addItem(chart);
    if (const auto r = drawnElementRect(m.legend, m.size.height, tpp); m.legendShown && legendLoc == LocCustom && r) {
        // Once detached, the legend is no longer placed by the chart's layout, which would undo
        // the geometry set next.
        legend->detachFromChart();
        // Geometry is relative to the chart, while the rectangle is relative to the picture. With
        // the chart starting at row 24, a legend at row 100 belongs at 76.
        legend->setGeometry(r->translated(-chartArea.topLeft()));
        legend->update();
    }
    // A rectangle of a pixel or less leaves the plot area to Qt's layout.
    if (const auto r = drawnElementRect(m.plot, m.size.height, tpp); m.plot.manualLayout && r && r->width() > 1 && r->height() > 1)
        chart->setPlotArea(r->translated(-chartArea.topLeft()));
    // Qt Charts lays out its axes and legend on posted layout and polish
    // requests, and a picture is drawn before any event loop runs. Only
    // those are delivered here: other queued work is not the drawing's to run.
    const auto layOut = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    layOut();
    // Activating lays the chart out at once, which can post further requests; the second delivery
    // handles those.
    if (chart->layout()) chart->layout()->activate();
    layOut();
}

QImage drawChartPicture(const ChartModel& model)
{
    const QSize px = picturePixels(model.size);
    QGraphicsScene scene;
    populateChartScene(model, scene, QSizeF(px));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    // An inch has 1440 twips and a metre 1/0.0254 inches. At 15 twips a pixel this would be 96
    // dots an inch, or 3780 a metre.
    const int dpm = static_cast<int>(std::lround(1440.0 / kTwipsPerPixel / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(px)), scene.sceneRect());
    // The painter must let go of the image before it is handed to the caller.
    painter.end();
    return img;
}

quillon::RptPicture paintChartPicture(const ChartModel& model)
{
    return std::make_shared<QImage>(drawChartPicture(model));
}

}  // namespace kd::charts
