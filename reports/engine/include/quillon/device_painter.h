#pragma once
// A device that draws on a QPainter whose coordinates are twips. The screen
// preview, the Qt printer and page images use it.

#include <quillon/device.h>
#include <quillon/paint_queue.h>

#include <QPainter>
#include <QTransform>

#include <memory>
#include <vector>

namespace quillon {

class PainterDevice : public OutputDevice {
public:
    PainterDevice() = default;

    // The painter to draw on and the transform from page twips to its device
    // (for a 1440-dpi surface, the identity). Null painter: nothing is drawn.
    void SetPainter(QPainter* painter, const QTransform& twipsToDevice);
    QPainter* Painter() const { return painter_; }

    void SetWidth(int v) override;
    void SetHeight(int v) override;
    void SetScaleLeft(float v) override;
    void SetScaleTop(float v) override;
    void SetScaleWidth(float v) override;
    void SetScaleHeight(float v) override;
    void SetDrawWidth(int v) override;

    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    // The font as set: the drawing and measuring read it in place, so no
    // painter device answers another.
    DeviceFont Font() const final { return fontAsSet(); }
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;
    void PrintText(const QString& text) override;

protected:
    // Draws a text at CurrentX, CurrentY (top of the text) in the current font
    // and colour.
    void drawText(const QString& text);
    // `count` equal lines, each `step` on from the one before (the dots of a
    // dotted rule): one dashed stroke when they lie along one line.
    void drawLineRun(float x1, float y1, float x2, float y2, Colour colour, float stepX, float stepY, int count);
    void updateTransform();
    // A device for paper: the page the run lays out is the whole sheet it
    // was drawn for, drawn into the sheet's printable area.
    void setFitToPrintable(bool on) { fitToPrintable_ = on; updateTransform(); }
    void setOpaque(bool on);
    // Plain lines wait to be drawn while they continue a run of equal steps
    // (a paged device, where nothing looks at the surface before the page is
    // done); anything else drawn, and the end of a page, draws the run first.
    void setBatchLines(bool on) { batchLines_ = on; }
    void flushLines();
    // What lines, boxes, pictures and texts cover of the page; a new page
    // forgets them.
    void noteDrawn(const QRectF& area);
    void forgetDrawn();
    // Takes off the clip a text left on.
    void unclip();
    bool drawnWithin(const QRectF& area) const;
    // The painter's calls, made at once or on a thread of their own.
    PaintQueue& paintQueue() { return paint_; }

private:
    // A font as drawn: its metrics, measured once a run.
    struct FontInfo {
        DeviceFont key;
        QFont font;
        qreal ascent = 0, lineHeight = 0;
        // How far the ink of a plain ASCII text reaches above and below its baseline.
        qreal inkAscent = 0, inkDescent = 0;
    };
    const FontInfo& fontInfo(const DeviceFont& f);
    qreal penWidth() const;

    QPainter* painter_ = nullptr;
    PaintQueue paint_;
    QTransform base_;
    bool fitToPrintable_ = false;
    // The font last set on the painter; texts come in long runs of one font.
    const FontInfo* drawnFont_ = nullptr;
    std::vector<std::unique_ptr<FontInfo>> fonts_;
    bool opaque_ = false;  // the painter's background mode
    // The clip a text set, kept on while the texts after it want the same
    // (the cells of one printed line): anything else drawn takes it off.
    bool clipped_ = false;
    QRectF clip_;
    void setTextClip(const QRectF& clip);
    // What is drawn on the page, by bands of its height: a text asks only
    // the bands it lies in, not everything on the page.
    std::vector<std::vector<QRectF>> drawn_;
    struct LineRun {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, stepX = 0, stepY = 0;
        Colour colour = 0;
        std::uint32_t count = 0;
    };
    LineRun run_;
    bool batchLines_ = false;
    Colour drawnColour_ = 0;
    bool colourSet_ = false;
};

}  // namespace quillon
