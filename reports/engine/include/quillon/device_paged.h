#pragma once
// A device that draws page by page on a QPagedPaintDevice (a QPdfWriter, a
// QPrinter): the painter, the paper and orientation, page breaks and the end
// or abandoning of the document. The target is only started by the first
// drawing, so the page set up before it is the first page's.

#include <quillon/device_painter.h>

#include <QPainter>

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace quillon {

class PagedPainterDevice : public PainterDevice {
public:
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;
    // Page size and scale follow the paper; the run may then set them itself.
    void SetPaperSize(int v) override;
    void SetOrientation(int v) override;

    void NewPage() override;
    void EndDoc() override;
    // Ends the painter of a document under way; the output itself is the
    // subclass's to discard.
    void KillDoc() override;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float TextHeight(const QString& text) override;
    void PrintText(const QString& text) override;
    bool PrintsWholePage() const override { return true; }
    // Its pages are being drawn on a thread of their own.
    bool drawingOnOwnThread() { return paintQueue().threaded(); }

protected:
    PagedPainterDevice() { setFitToPrintable(true); }

    // The device to draw on (owned by the subclass) and what to say when it
    // cannot be started.
    void setTarget(QPagedPaintDevice* target, std::string startError);
    // Dots per inch of the target.
    virtual int resolution() const = 0;
    // The pages are drawn on a thread of their own while the run lays out
    // the next: for a target no window or dialog looks at while it is drawn.
    // A process that may use one processor only draws in place: there the
    // thread would only take turns with the layout, at a cost to each call.
    void setDrawnOnOwnThread(bool on) { ownThread_ = on; }
    // Something done to the target (its title): at once, or in its turn
    // when a thread draws.
    void callOnTarget(const std::function<void()>& f);
    // What the target does when a document under way is abandoned (a print
    // job aborted), just before the painter ends, where the drawing is.
    virtual void abortTarget() {}
    // Started and neither ended nor abandoned: a subclass's destructor
    // abandons such a document.
    bool unfinished() const { return begun_ && !ended_; }

private:
    static void applyLayout(QPagedPaintDevice* target, int paperSize, int orientation, int width, int height);
    void begin();

    QPagedPaintDevice* target_ = nullptr;
    std::string startError_;
    QPainter painter_;
    bool begun_ = false;
    bool ended_ = false;
    bool ownThread_ = false;
};

}  // namespace quillon
