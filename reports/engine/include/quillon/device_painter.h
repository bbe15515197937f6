#pragma once
// A device that draws on a QPainter whose coordinates are twips. The screen
// preview, the Qt printer and page images use it.

#include <quillon/device.h>

#include <QPainter>
#include <QTransform>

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

private:
    QPainter* painter_ = nullptr;
    QTransform base_;
    // The font last set on the painter; texts come in long runs of one font.
    DeviceFont drawnFont_;
    bool fontSet_ = false;
    qreal ascent_ = 0, lineHeight_ = 0;
    Colour drawnColour_ = 0;
    bool colourSet_ = false;
};

}  // namespace quillon
