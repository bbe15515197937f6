/*
 * Turns a report definition into a sketch of bands and items and shows it in a scrolling preview
 * dialog. drawLayout reduces the report to a LayoutDrawing measured in twips; painting and tool
 * tips then work from that alone, so the dialog keeps no reference to the report. Painters are
 * scaled down by kLayoutTwipsPerPixel and mouse positions scaled up by it, so both meet in the
 * same unit. The dialog's child widgets read its drawing, pointer and guide switch directly, while
 * the dialog moves and sizes them as it is scrolled or resized.
 */
#include <designer/layout_draw.h>
#include <designer/report_layout.h>

#include <designer/units.h>

#include <quillon/device.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <ui/fitform.h>

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace kd::designer {

namespace {

QString layoutDrawText(const quillon::clsRptField& f)
{
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString());
}

QColor layoutDrawColour(std::int32_t c)
{
    // -1 is no colour: the item shows in the surface's text colour
    if (c < 0) return Qt::black;
    return quillon::toQColor(static_cast<quillon::Colour>(c));
}

// State of one pass over a report. Bands are stacked in the order they are added, each at nextTop.
// The report and style are held by reference, so a run must not outlive them.
struct LayoutDrawRun {
    const quillon::clsRptReport& report;
    const LayoutStyle& style;
    LayoutDrawing out;
    double nextTop = 0;
    bool any = false;

    void band(const quillon::clsRptSection& s, const QString& caption, const QString& tip)
    {
        LayoutBand b;
        b.nSecID = s.nSecID;
        b.top = nextTop;
        b.height = s.iSecLen;
        b.captionTop = b.top + style.captionOffset;
        b.caption = caption;
        b.toolTip = tip;
        out.bands.push_back(b);
        // With a gap of 200, a band at 200 that is 1000 high ends at 1200 and puts the next one at
        // 1400. The items below take b.top, since nextTop has already moved on.
        nextTop = b.top + b.height + style.bandGap;
        items(s, b.top);
    }

    void bandById(std::int16_t id, const char* shortCaption, const char* longCaption)
    {
        // Zero or less means the report has no such section, so the lookup is skipped.
        if (id <= 0) return;
        // a reference to a section the definition lacks draws nothing
        const quillon::RptSectionPtr s = report.SectionById(id);
        if (s) band(*s, QString::fromLatin1(shortCaption), QString::fromLatin1(longCaption));
    }

    // The short caption and the tool tip of a band in print order.
    void printed(const ReportBandRef& ref)
    {
        const QString num = QString::number(ref.group);
        switch (ref.part) {
        case ReportBandPart::ReportHeader: return bandById(ref.nSecID, "R H", "Report Header");
        case ReportBandPart::ContPageHeader: return bandById(ref.nSecID, "C P H", "Cont. Page Header");
        case ReportBandPart::PageHeader: return bandById(ref.nSecID, "P H", "Page Header");
        case ReportBandPart::Details: return bandById(ref.nSecID, "D E T L", "Detail");
        case ReportBandPart::PageFooter: return bandById(ref.nSecID, "P F", "Page Footer");
        case ReportBandPart::ReportFooter: return bandById(ref.nSecID, "R F", "Report Footer");
        // Group captions carry the group number, for example "B F - 2", so they are built here
        // instead of going through the fixed captions of bandById.
        case ReportBandPart::BeforeGroup:
            if (const quillon::RptSectionPtr s = report.SectionById(ref.nSecID))
                band(*s, "B F - " + num, "Before Group - " + num);
            return;
        case ReportBandPart::AfterGroup:
            if (const quillon::RptSectionPtr s = report.SectionById(ref.nSecID))
                band(*s, "A F - " + num, "After Group - " + num);
            return;
        }
    }

    // Item positions are relative to their band. Zoom scales x positions, widths and label
    // heights, but not y positions or the vertical run of a line, because band heights aren't
    // zoomed either. At zoom 0.5 an item at x 1440, y 288 lands 720 right of itemLeft and 288
    // below the band's top.
    void items(const quillon::clsRptSection& s, double top)
    {
        const double f = style.zoom;
        const bool full = f == 1.0;
        for (const quillon::RptFieldPtr& fp : s.colRptFields()) {
            const quillon::clsRptField& fld = *fp;
            const int type = fld.iFldType;
            // Boxes and pictures are left out under every style; charts and sub-reports depend on
            // the style.
            if (type == quillon::rptBOX || type == quillon::rptPICTURE) continue;
            if (type == quillon::rptCHART && !style.drawCharts) continue;
            if (type == quillon::rptSUBREPORT && !style.drawSubReports) continue;
            LayoutItem it;
            it.colour = layoutDrawColour(fld.lForeColor);
            if (type == quillon::rptLINE) {
                it.kind = LayoutItem::Kind::Line;
                const double x1 = style.itemLeft + f * fld.iFldXPos;
                const double y1 = top + fld.iFldYPos;
                // For a line the two lengths are the distance to its other end, so an x length of
                // 0 gives an upright line.
                it.line = QLineF(x1, y1, x1 + f * fld.iFldXLen, y1 + fld.iFldYLen);
                // Widths are in screen pixels. A zoomed drawing uses 2; at full size the item's
                // default stays unless the style takes the width from the font size, which is then
                // raised to at least 1.
                if (!full)
                    it.lineWidth = 2;
                else if (style.lineWidthFromFontSize)
                    it.lineWidth = std::max<int>(1, fld.iFontSize);
                out.items.push_back(it);
                continue;
            }
            it.kind = LayoutItem::Kind::Label;
            it.rect = QRectF(style.itemLeft + f * fld.iFldXPos, top + fld.iFldYPos, f * fld.iFldXLen,
                             f * fld.iFldYLen);
            it.toolTip = type == quillon::rptSUBREPORT ? QStringLiteral("Sub-Report")
                                                       : QString::fromStdString(fld.sFldName);
            it.fontName = QString::fromStdString(fld.sFontName);
            it.fontPoints = fld.iFontSize;
            it.bold = fld.bFontBold;
            it.italic = fld.bFontItalic;
            it.underline = fld.bFontUnderline;
            it.strikeOut = fld.bFontStrikethru;
            if (type == quillon::rptTEXT) {
                it.text = layoutDrawText(fld);
            } else {
                // as many "X" as the item's width holds in its own font, so a
                // zoom keeps the count of the first drawing
                const QFont font = layoutFont(it);
                const double x = style.xWidth ? style.xWidth(font) : layoutXWidth(font);
                it.text = layoutXCaption(fld.iFldXLen, x);
            }
            // Must stay below the X count, which needs the item's own font size. A zoomed drawing
            // shows its labels at 10 points times the zoom, so 5 points at 0.5, whatever size the
            // item has.
            if (!full) it.fontPoints = 10.0 * f;
            out.items.push_back(it);
        }
    }
};

}  // namespace

LayoutDrawing drawLayout(const quillon::clsRptReport& report, const LayoutStyle& style)
{
    LayoutDrawRun run{report, style, {}, style.firstTop};
    if (style.printOrder) {
        // the one print order, which the report painter's bands follow too
        for (const ReportBandRef& ref : reportBandOrder(report)) run.printed(ref);
    } else {
        // Here the bands follow the report's own section list, captioned with the section names
        // and without tool tips.
        for (const quillon::RptSectionPtr& s : report.colSections())
            run.band(*s, QString::fromStdString(s->sSecName), {});
    }
    LayoutDrawing d = std::move(run.out);
    d.width = style.width;
    // For a last band at 1400 that is 600 high, with heightBelow 600, measuring from the band's
    // end gives 2600 and measuring from its top gives 2000. Without bands the first way gives
    // heightBelow alone, the second adds firstTop.
    if (style.heightFromBandEnd) {
        const double end = d.bands.empty() ? 0 : d.bands.back().top + d.bands.back().height;
        d.height = end + style.heightBelow;
    } else {
        d.height = (d.bands.empty() ? style.firstTop : d.bands.back().top) + style.heightBelow;
    }
    return d;
}

// Expects a painter already scaled to twips. Pen width 0 is cosmetic in Qt: the outline stays one
// pixel wide at any scale.
void paintLayoutBands(QPainter& p, const LayoutDrawing& d, double left, double width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(128, 128, 128), 0));
    for (const LayoutBand& b : d.bands) p.drawRect(QRectF(left, b.top, width, b.height));
    p.restore();
}

void paintLayoutItems(QPainter& p, const LayoutDrawing& d)
{
    p.save();
    for (const LayoutItem& it : d.items) {
        if (it.kind == LayoutItem::Kind::Line) {
            // the width is in pixels of the screen, whatever the painter's scale
            QPen pen(it.colour, it.lineWidth * kLayoutTwipsPerPixel);
            // Qt's default square cap would lengthen the line by half its width at both ends.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(it.line);
            continue;
        }
        if (it.text.isEmpty()) continue;
        p.setFont(layoutFont(it));
        p.setPen(it.colour);
        // the label sizes itself to its text: nothing of it is cut at the item's size
        p.drawText(QRectF(it.rect.left(), it.rect.top(), 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   it.text);
    }
    p.restore();
}

// Searches from the last item back, because later items are painted over earlier ones and the
// topmost should answer. An item without a tip lets the one beneath it answer. The hit area is the
// item's own rectangle, not its drawn text, which may run beyond it.
QString layoutToolTipAt(const LayoutDrawing& d, const QPointF& twips)
{
    for (auto it = d.items.rbegin(); it != d.items.rend(); ++it)
        if (it->kind == LayoutItem::Kind::Label && it->rect.contains(twips) && !it->toolTip.isEmpty())
            return it->toolTip;
    return {};
}

// Leaves the painter scaled, so the caller goes on drawing in twips. The font size is set in
// pixels because those count in the painter's scaled units: 160 of them are 160 twips, at 20 twips
// to the point.
void beginLayoutCaptions(QPainter& p, const QWidget& surface, bool bold)
{
    p.scale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel);
    QFont f = surface.font();
    f.setPixelSize(160);  // 8 points
    f.setBold(bold);
    p.setFont(f);
}

// Returns true for every tool tip event, even where there is nothing to show, so the caller
// doesn't pass it on. An empty result also hides the tip left from the previous item. The surface
// must show the drawing from its own top left corner, since only the scale is applied to the
// position.
bool showLayoutToolTip(QWidget* surface, QEvent* e, const LayoutDrawing& d)
{
    if (e->type() != QEvent::ToolTip) return false;
    auto* he = static_cast<QHelpEvent*>(e);
    const QString tip = layoutToolTipAt(d, QPointF(he->pos()) * kLayoutTwipsPerPixel);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(he->globalPos(), tip, surface);
    return true;
}


namespace {

// Halves round away from zero on both sides, so negative scroll positions round like positive
// ones.
int layoutDrawPx(double twips) { return static_cast<int>(std::lround(twips / kLayoutTwipsPerPixel)); }
constexpr double kLayoutDrawRulerDepth = 300;  // twips

}  // namespace

// The layout surface: grid, band rectangles, items and the guide lines.
class LayoutDrawSurface : public QWidget {
public:
    explicit LayoutDrawSurface(frmRptDraw* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        // Without tracking, move events arrive only while a button is held, and the guide lines
        // and ruler markers would stand still otherwise.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.scale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel);
        // The widget's size goes back to twips so that the grid reaches its far edges under the
        // scaled painter. The grid is drawn first, because bands, items and guides have to lie
        // over it.
        const double w = width() * kLayoutTwipsPerPixel, h = height() * kLayoutTwipsPerPixel;
        p.setPen(QPen(QColor(231, 231, 231), 0));
        // 144 twips are a tenth of an inch.
        for (double y = 0; y <= h; y += 144) p.drawLine(QLineF(0, y, w, y));
        for (double x = 0; x <= w; x += 144) p.drawLine(QLineF(x, 0, x, h));
        paintLayoutBands(p, form_->drawing_, frmRptDraw::kBandLeft, frmRptDraw::kBandWidth);
        paintLayoutItems(p, form_->drawing_);
        // Nothing is drawn until the first mouse move has set the pointer. The guides run from the
        // top and left edges just as far as the pointer, not across the whole surface.
        if (form_->guides_ && form_->pointerKnown_) {
            const QPointF pt = form_->pointer_;
            p.setPen(QPen(QColor(0, 128, 0), 0, Qt::DotLine));
            p.drawLine(QLineF(pt.x(), 0, pt.x(), pt.y()));  // LineScaleX
            p.drawLine(QLineF(0, pt.y(), pt.x(), pt.y()));  // LineScaleY
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The position is relative to the surface, not the view, so it is a layout position
        // however far the dialog is scrolled.
        form_->PointerAt(e->position() * kLayoutTwipsPerPixel);
    }
    bool event(QEvent* e) override
    {
        // Events other than tool tips must reach QWidget::event, which calls the paint and mouse
        // handlers.
        return showLayoutToolTip(this, e, form_->drawing_) || QWidget::event(e);
    }

private:
    frmRptDraw* form_;
};

// The caption column: one outline and one short caption per band.
class LayoutDrawCaptions : public QWidget {
public:
    explicit LayoutDrawCaptions(frmRptDraw* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Captions use the same vertical positions as the drawing, so this column lines up with
        // the surface only while both are moved by the same vertical offset.
        beginLayoutCaptions(p, *this, false);
        for (const LayoutBand& b : form_->drawing_.bands) {
            p.setPen(QPen(QColor(128, 128, 128), 0));
            p.drawRect(QRectF(0, b.top, frmRptDraw::kCaptionColumn - 30, b.height));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRectF(30, b.captionTop, frmRptDraw::kCaptionColumn - 60, std::max(b.height, 200.0)),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, b.caption);
        }
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            const double y = he->pos().y() * kLayoutTwipsPerPixel;
            // Only the height of the pointer counts. The lower edge is excluded: a band from 200
            // to 1200 answers at 1199 but not at 1200, and in the gap between bands the tip is
            // hidden.
            for (const LayoutBand& b : form_->drawing_.bands)
                if (y >= b.top && y < b.top + b.height) {
                    QToolTip::showText(he->globalPos(), b.toolTip, this);
                    return true;
                }
            QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

private:
    frmRptDraw* form_;
};

// A ruler in inches, with the pointer's marker.
void paintLayoutRuler(QPainter& p, bool top, double length, double depth, QFont font, const QColor& fore,
                      double cursor)
{
    // The font is a copy, so the widget's own is untouched. Like the captions it is sized in
    // twips: 140 make 7 points.
    font.setPixelSize(140);
    p.setFont(font);
    for (const LayoutRulerTick& t : layoutRulerTicks(length)) {
        // A tick without a colour of its own takes the text colour. It runs from the fraction
        // t.from of the depth to the edge next to the layout, so 0.5 fills the inner half of the
        // ruler.
        p.setPen(QPen(t.colour.isValid() ? t.colour : fore, 0));
        if (top)
            p.drawLine(QLineF(t.at, depth * t.from, t.at, depth));
        else
            p.drawLine(QLineF(depth * t.from, t.at, depth, t.at));
        // The zero mark gets no number. The others start 72 twips, a twentieth of an inch, before
        // their tick.
        if (t.inch > 0) {
            p.setPen(fore);
            const QPointF at = top ? QPointF(t.at - 72, 0) : QPointF(0, t.at - 72);
            p.drawText(QRectF(at, QSizeF(400, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QString::number(t.inch));
        }
    }
    // A negative cursor means the pointer isn't known yet, so no marker is drawn.
    if (cursor < 0) return;
    p.setPen(QPen(Qt::black, 0));  // linTop / linSide
    if (top)
        p.drawLine(QLineF(cursor, 0, cursor, depth));
    else
        p.drawLine(QLineF(0, cursor, depth, cursor));
}

class LayoutDrawRuler : public QWidget {
public:
    LayoutDrawRuler(frmRptDraw* form, bool top, QWidget* parent) : QWidget(parent), form_(form), top_(top)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.scale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel);
        const double length = (top_ ? width() : height()) * kLayoutTwipsPerPixel;
        const double depth = (top_ ? height() : width()) * kLayoutTwipsPerPixel;
        // The top ruler follows the pointer's x and the side ruler its y; -1 suppresses the marker
        // until the first move.
        paintLayoutRuler(p, top_, length, depth, font(), palette().color(QPalette::WindowText),
                         form_->pointerKnown_ ? (top_ ? form_->pointer_.x() : form_->pointer_.y()) : -1);
    }

private:
    frmRptDraw* form_;
    bool top_;
};

// The fixed style of the preview. Zoom and xWidth aren't set here, so the defaults of LayoutStyle
// apply. Items start at kBandLeft, the left edge used for the band outlines, so they stay inside
// their bands' frame.
LayoutStyle frmRptDraw::drawStyle()
{
    LayoutStyle s;
    s.printOrder = true;
    s.firstTop = 200;
    s.bandGap = 200;
    s.captionOffset = 20;
    s.itemLeft = kBandLeft;
    s.drawCharts = false;
    s.drawSubReports = true;
    s.lineWidthFromFontSize = false;
    s.width = kSurfaceWidth;
    s.heightBelow = 600;
    s.heightFromBandEnd = true;
    return s;
}

// The layout, the captions and both rulers sit inside container widgets. Scrolling moves these
// larger children, and the containers clip them to the visible part. All of them have Qt parents,
// which delete them.
frmRptDraw::frmRptDraw(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptDraw");
    setWindowTitle("Report Preview");
    picViewContainer = new QWidget(this);
    picViewContainer->setObjectName("picViewContainer");
    PicBack = new LayoutDrawSurface(this, picViewContainer);
    PicBack->setObjectName("PicBack");
    picSectionOutLine = new LayoutDrawCaptions(this, picViewContainer);
    picSectionOutLine->setObjectName("picSectionOutLine");
    picTopBack = new QWidget(this);
    picTopBack->setObjectName("picTopBack");
    picTop = new LayoutDrawRuler(this, true, picTopBack);
    picTop->setObjectName("picTop");
    picSideBack = new QWidget(this);
    picSideBack->setObjectName("picSideBack");
    picSide = new LayoutDrawRuler(this, false, picSideBack);
    picSide->setObjectName("picSide");
    vsbPainter = new QScrollBar(Qt::Vertical, this);
    vsbPainter->setObjectName("vsbPainter");
    hsbPainter = new QScrollBar(Qt::Horizontal, this);
    hsbPainter->setObjectName("hsbPainter");
    // The scroll bars count in twips: a step is a tenth of an inch, a page one inch. They stay
    // disabled until Load has something to scroll.
    for (QScrollBar* b : {vsbPainter, hsbPainter}) {
        b->setSingleStep(144);
        b->setPageStep(1440);
        b->setEnabled(false);
    }
    chkLines = new QCheckBox("Lines", this);
    chkLines->setObjectName("chkLines");
    chkLines->setToolTip("Guide lines (Ctrl+D on, Ctrl+H off)");
    connect(chkLines, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::PartiallyChecked) return;  // the grey state changes nothing
        guides_ = state == Qt::Checked;
        PicBack->update();
    });
    connect(vsbPainter, &QScrollBar::valueChanged, this, [this] { placeScrolled(); });
    connect(hsbPainter, &QScrollBar::valueChanged, this, [this] { placeScrolled(); });
    // Kept after the widgets are created, because a resize event runs arrange(), which uses them.
    resize(layoutDrawPx(12000), layoutDrawPx(8000));
}

frmRptDraw::~frmRptDraw() = default;

// The order matters: the drawing gives the widget sizes, arrange() derives the scroll maxima from
// the drawing and the new minimum, and only then can the scroll values be set without being held
// to old limits.
void frmRptDraw::Load(const quillon::clsRptReport& report, const QString& reportName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    name_ = reportName;
    setWindowTitle("Preview - " + reportName);
    drawing_ = drawLayout(report, drawStyle());
    PicBack->resize(layoutDrawPx(drawing_.width), layoutDrawPx(drawing_.height));
    picSectionOutLine->resize(layoutDrawPx(kCaptionColumn), layoutDrawPx(drawing_.height));
    picTop->resize(layoutDrawPx(std::max(kSurfaceWidth, drawing_.width)), layoutDrawPx(kLayoutDrawRulerDepth));
    // 17280 twips are 12 inches, so the side ruler runs on past a shorter layout.
    picSide->resize(layoutDrawPx(kLayoutDrawRulerDepth), layoutDrawPx(std::max(17280.0, drawing_.height)));
    // A negative scroll value shifts the layout to the right. At the minimum it is shifted by the
    // full width of the caption column, which would otherwise cover its left edge.
    hsbPainter->setMinimum(static_cast<int>(-kCaptionColumn));
    arrange();
    hsbPainter->setValue(hsbPainter->minimum());  // the layout starts just right of the caption column
    vsbPainter->setValue(0);
    // setValue signals only a real change, so a bar already at its target moves nothing; this call
    // places the widgets in that case too.
    placeScrolled();
    QGuiApplication::restoreOverrideCursor();
    vsbPainter->setEnabled(true);
    hsbPainter->setEnabled(true);
    chkLines->setCheckState(Qt::Checked);
    guides_ = true;
    update();
}

// The unnamed parameters have no effect here. exec() returns only when the dialog is closed, so
// the form can live on the stack.
void frmRptDraw::PopUp(std::uint8_t, const quillon::clsRptReport& voReport, std::int16_t, std::int32_t, std::int16_t,
                       quillon::clsRptIPrint*, const QString& vReportName, QWidget* parent)
{
    frmRptDraw form(parent);
    form.Load(voReport, vReportName);
    ui::FitFormAtLoad(&form);
    form.exec();
}

void frmRptDraw::PointerAt(const QPointF& twips)
{
    pointer_ = twips;
    pointerKnown_ = true;
    // Passing all three texts to one arg() call replaces the markers in a single pass, so a "%2"
    // inside the report name stays as it is.
    setWindowTitle(QString("Preview - %1        [X=%2 Y=%3]")
                       .arg(name_, unitText(twips.x(), kTwipsPerInch, 4), unitText(twips.y(), kTwipsPerInch, 4)));
    PicBack->update();
    picTop->update();
    picSide->update();
}

// Captions and side ruler follow only the vertical bar and the top ruler only the horizontal one,
// so each stays at its edge while the layout moves both ways. A vertical value of 1440 moves the
// layout up by one inch.
void frmRptDraw::placeScrolled()
{
    const int v = layoutDrawPx(vsbPainter->value());
    const int h = layoutDrawPx(hsbPainter->value());
    PicBack->move(-h, -v);
    picSectionOutLine->move(0, -v);
    picSide->move(0, -v);
    picTop->move(-h, 0);
}

// Places the fixed parts around the view and recomputes the scroll limits, so it has to run after
// a change of the dialog's size or of the drawing.
void frmRptDraw::arrange()
{
    const int ruler = layoutDrawPx(kLayoutDrawRulerDepth);
    const int sbw = vsbPainter->sizeHint().width();
    const int sbh = hsbPainter->sizeHint().height();
    const int column = layoutDrawPx(kCaptionColumn);
    // At least one pixel more than the caption column, so the horizontal bar, which starts to the
    // right of that column, never gets a width of zero.
    const int viewW = std::max(column + 1, width() - ruler - sbw);
    const int viewH = std::max(1, height() - ruler - sbh);
    picTopBack->setGeometry(ruler, 0, viewW, ruler);
    picSideBack->setGeometry(0, ruler, ruler, viewH);
    picViewContainer->setGeometry(ruler, ruler, viewW, viewH);
    vsbPainter->setGeometry(ruler + viewW, ruler, sbw, viewH);
    hsbPainter->setGeometry(ruler + column, ruler + viewH, viewW - column, sbh);
    chkLines->setGeometry(0, ruler + viewH, ruler + column, sbh);
    const int viewWt = static_cast<int>(viewW * kLayoutTwipsPerPixel);
    const int viewHt = static_cast<int>(viewH * kLayoutTwipsPerPixel);
    // At the maximum the far edge of the layout meets the edge of the view: 12000 high in a view
    // of 9000 scrolls to 3000. A layout smaller than the view gets its minimum as maximum and
    // can't scroll.
    hsbPainter->setMaximum(std::max(hsbPainter->minimum(), static_cast<int>(drawing_.width) - viewWt));
    vsbPainter->setMaximum(std::max(vsbPainter->minimum(), static_cast<int>(drawing_.height) - viewHt));
    // The layout slides beneath the caption column when scrolled to the left, so the column has to
    // be on top.
    picSectionOutLine->raise();
}

void frmRptDraw::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // If a larger window lowers a maximum below the current value, Qt pulls the value back and its
    // signal moves the widgets along.
    arrange();
}

// Both shortcuts go through the check box, so the tick, guides_ and the repaint stay in step. The
// modifiers must be Ctrl alone; Ctrl+Shift+D goes on to QDialog.
void frmRptDraw::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_D) {
        chkLines->setCheckState(Qt::Checked);
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_H) {
        chkLines->setCheckState(Qt::Unchecked);
        return;
    }
    QDialog::keyPressEvent(e);  // Esc closes
}

}  // namespace kd::designer
