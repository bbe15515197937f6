/*
 * Redraws a painter model from scratch as graphics items, in twips. The canvas, grid and
 * printable-width marker take negative z values, and the model's items follow in list order with
 * rising ones. Each item is turned into one top-level graphics item according to its type; a
 * picture or a caption hangs below its frame as a child. The text helpers measure with both the
 * screen font and the print device's font, built from the same field by two parallel converters.
 */
#include "painter_scene.h"

#include <designer/layout_geometry.h>
#include <designer/layout_draw.h>

#include <quillon/device.h>
#include <quillon/device_text.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace kd::designer {

namespace {

// A negative colour means none was set and gives black, which suits lines and text. Callers
// filling a background test for a negative value first, to get white or no fill instead.
QColor psColour(std::int32_t c)
{
    return c < 0 ? QColor(Qt::black) : quillon::toQColor(static_cast<quillon::Colour>(c));
}

LayoutItem psFontOf(const quillon::clsRptField& f)
{
    LayoutItem it;
    it.fontName = QString::fromStdString(f.sFontName);
    it.fontPoints = f.iFontSize > 0 ? f.iFontSize : 10;
    it.bold = f.bFontBold;
    it.italic = f.bFontItalic;
    it.underline = f.bFontUnderline;
    it.strikeOut = f.bFontStrikethru;
    return it;
}

// Must stay in step with psFontOf, including the 10 point default, or the screen and print
// measurements would describe different fonts. An empty name leaves DeviceFont's own default name.
quillon::DeviceFont psDeviceFont(const quillon::clsRptField& f)
{
    quillon::DeviceFont d;
    if (!f.sFontName.empty()) d.Name = QString::fromStdString(f.sFontName);
    d.Size = f.iFontSize > 0 ? f.iFontSize : 10;
    d.Bold = f.bFontBold;
    d.Italic = f.bFontItalic;
    d.Underline = f.bFontUnderline;
    d.Strikethrough = f.bFontStrikethru;
    return d;
}

Qt::PenStyle psLineStyle(std::int16_t borderStyle)
{
    switch (borderStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

}  // namespace

double painterTextWidth(const QString& text, const quillon::clsRptField& item)
{
    const double screen = QFontMetricsF(layoutFont(psFontOf(item))).horizontalAdvance(text);
    return std::max<double>(screen, quillon::measureTextWidth(psDeviceFont(item), text));
}

double painterTextHeight(const QString& text, const quillon::clsRptField& item)
{
    const QFontMetricsF m(layoutFont(psFontOf(item)));
    // At least one line is counted, so an empty text still has the height of a line.
    const double lines = std::max<qsizetype>(1, quillon::splitTextLines(text).size());
    return std::max<double>(m.height() * lines, quillon::measureTextHeight(psDeviceFont(item), text));
}

QString painterCaption(const quillon::clsRptField& f, const PainterSceneStyle& style)
{
    if (f.iFldType == quillon::rptSUBREPORT && style.subReportCaption) return QStringLiteral("Sub-Report");
    return labelCaptionOf(f, style.measure);
}

void drawPainterItems(QGraphicsScene& scene, const PainterModel& model, const PainterSceneStyle& style)
{
    // This deletes the scene's items, so pointers to graphics items from an earlier drawing are
    // invalid afterwards.
    scene.clear();
    const double w = model.canvasWidth(), h = model.canvasHeight();
    const std::int32_t back = model.section().lSectionBackColor;
    scene.addRect(QRectF(0, 0, w, h), Qt::NoPen, back < 0 ? QColor(Qt::white) : psColour(back))->setZValue(-3);
    if (style.grid) {
        // A pen of width 0 is cosmetic in Qt: it stays one pixel wide at any zoom, where a width
        // of 1 would mean one twip. Lines fall on every multiple of 144, so a height of 1440 gets
        // 11 horizontal ones, both ends included.
        const QPen grid(QColor(231, 231, 231), 0);
        for (double y = 0; y <= h; y += 144) scene.addLine(QLineF(0, y, w, y), grid)->setZValue(-2);
        for (double x = 0; x <= w; x += 144) scene.addLine(QLineF(x, 0, x, h), grid)->setZValue(-2);
    }
    if (style.printableWidth > 0)  // LineScale: the printable width
        scene.addLine(QLineF(style.printableWidth, 0, style.printableWidth, h), QPen(Qt::black, 0, Qt::DotLine))
            ->setZValue(-1);

    double z = 0;
    for (const PainterKey& key : model.items()) {
        // Relies on the model finding an item for every key it lists; the result is dereferenced
        // unchecked.
        const quillon::clsRptField& f = *model.item(key);
        const int type = f.iFldType;
        QGraphicsItem* shown = nullptr;
        QString tag;
        if (type == quillon::rptLINE) {
            // For a line, iFontSize holds the thickness in pixels, with 1 as the least: 0 gives
            // one pixel's worth of twips, 3 gives three.
            QPen pen(psColour(f.lForeColor), std::max<int>(1, f.iFontSize) * kLayoutTwipsPerPixel,
                     psLineStyle(f.BorderStyle));
            // Qt's default square cap would lengthen the line by half its thickness at both ends.
            pen.setCapStyle(Qt::FlatCap);
            shown = scene.addLine(QLineF(f.iFldXPos, f.iFldYPos, f.iFldXPos + f.iFldXLen, f.iFldYPos + f.iFldYLen),
                                  pen);
            tag = "Line";
        } else if (type == quillon::rptBOX) {
            shown = scene.addRect(QRectF(f.iFldXPos, f.iFldYPos, f.iFldXLen, f.iFldYLen),
                                  QPen(psColour(f.lForeColor), 0),
                                  f.lBackColor < 0 ? QBrush(Qt::NoBrush) : QBrush(psColour(f.lBackColor)));
            tag = "Box";
        } else if (type == quillon::rptPICTURE || type == quillon::rptCHART) {
            const QRectF r(f.iFldXPos, f.iFldYPos, f.iFldXLen, f.iFldYLen);
            auto* frame = scene.addRect(r, QPen(Qt::gray, 0, Qt::DashLine));
            // The null check also keeps the scale below from dividing by a zero size. Without a
            // picture, just the dashed frame shows.
            if (type == quillon::rptPICTURE && f.objPicture && !f.objPicture->isNull()) {
                auto* pic = new QGraphicsPixmapItem(QPixmap::fromImage(*f.objPicture), frame);
                pic->setPos(r.topLeft());
                pic->setTransformationMode(Qt::SmoothTransformation);
                // Stretches the picture to fill the frame, each axis on its own: 200 pixels across
                // a frame of 3000 twips scale by 15. Proportions are not kept.
                pic->setTransform(QTransform::fromScale(r.width() / f.objPicture->width(),
                                                        r.height() / f.objPicture->height()));
            }
            frame->setToolTip(QString::fromStdString(f.sFldName));
            shown = frame;
            tag = type == quillon::rptPICTURE ? "Picture" : "Chart";
        } else {
            const QString caption = painterCaption(f, style);
            // Only a text item uses its stored height; fields and sub-reports are as high as their
            // caption measures.
            const double height = type == quillon::rptTEXT ? f.iFldYLen : style.measure.height(caption, f);
            const QRectF r(f.iFldXPos, f.iFldYPos, f.iFldXLen, height);
            auto* box = scene.addRect(r, f.BorderStyle != 0 ? QPen(Qt::black, 0) : QPen(Qt::NoPen),
                                      f.lBackColor < 0 ? QBrush(Qt::NoBrush) : QBrush(psColour(f.lBackColor)));
            auto* text = new QGraphicsSimpleTextItem(caption, box);
            text->setFont(layoutFont(psFontOf(f)));
            text->setBrush(psColour(f.lForeColor));
            double left = r.left();
            const double tw = style.measure.width(caption, f);
            // 1 aligns right, 2 centres, and other values stay left. In a box from 1000 to 3000, a
            // text 800 wide starts at 2200 or 1600. Nothing clips it: at 2400 wide and
            // right-aligned it starts at 600, outside the box.
            if (f.nFldHorzAlign == 1) left = r.right() - tw;
            if (f.nFldHorzAlign == 2) left = r.left() + (r.width() - tw) / 2;
            text->setPos(left, r.top());
            box->setToolTip(QString::fromStdString(f.sFldName));
            shown = box;
            tag = type == quillon::rptTEXT ? "Text" : type == quillon::rptSUBREPORT ? "SubReport" : "Field";
        }
        // each item lies above those drawn before it, so a label covers an earlier box
        z += 1;
        // The data goes on the top-level item alone. Code that finds the child text or pixmap
        // under the pointer has to go up to its parent to read it.
        shown->setData(0, key.nFldSrNo);
        shown->setData(1, tag);
        shown->setZValue(z);
    }
}

}  // namespace kd::designer
