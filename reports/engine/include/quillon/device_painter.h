#pragma once
// A device that draws on a QPainter whose coordinates are twips. The screen
// preview, the Qt printer and page images use it.

#include <quillon/device.h>

#include <QPainter>
#include <QTransform>

#include <utility>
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

    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;

protected:
    // Draws a text at CurrentX, CurrentY (top of the text) in the current font
    // and colour.
    void drawText(const QString& text);
    void updateTransform();
    void setOpaque(bool on);
    // What lines, boxes and pictures cover of the page (top and bottom); a
    // new page forgets them.
    void noteDrawn(qreal top, qreal bottom);
    void forgetDrawn();
    bool drawnWithin(qreal top, qreal bottom) const;

private:
    QPainter* painter_ = nullptr;
    QTransform base_;
    // The font last set on the painter; texts come in long runs of one font.
    DeviceFont drawnFont_;
    bool fontSet_ = false;
    qreal ascent_ = 0, lineHeight_ = 0;
    // How far the ink of a plain ASCII text reaches above and below its baseline.
    qreal inkAscent_ = 0, inkDescent_ = 0;
    bool opaque_ = false;  // the painter's background mode
    std::vector<std::pair<qreal, qreal>> drawn_;
    Colour drawnColour_ = 0;
    bool colourSet_ = false;
};

}  // namespace quillon
