#pragma once
// The painter calls of a drawing device. They go straight to a QPainter, or,
// once a thread of their own is started, they are queued and that thread
// makes them in the same order: a long document is laid out while the pages
// already laid out are drawn. The queue holds a few thousand calls at most,
// so a long document takes no more memory than a short one.

#include <quillon/device.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QTransform>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace quillon {

class PaintQueue {
public:
    using PainterCall = std::function<void(QPainter&)>;

    PaintQueue();
    ~PaintQueue();
    PaintQueue(const PaintQueue&) = delete;
    PaintQueue& operator=(const PaintQueue&) = delete;

    // The painter drawn on. Set only while no thread draws.
    void setPainter(QPainter* painter);
    // From now on the calls are made on a thread of their own.
    void startThread();
    bool threaded() const { return thread_.joinable(); }
    // Waits until every call queued is made, then `last` (the painter's
    // end), then the thread stops. The end is made where the drawing was:
    // the fonts the document holds are that thread's. What the thread could
    // not do is thrown here.
    void finish(const PainterCall& last);
    // Drops what is still queued, makes `last`, and stops the thread.
    void abandon(const PainterCall& last);

    void setBackgroundMode(Qt::BGMode mode) { put(BackgroundMode{mode}); }
    // The world transform, with the render hints every page is drawn with.
    void setTransform(const QTransform& t) { put(Transform{t}); }
    void fillRect(const QRectF& r, const QColor& c) { put(Fill{r, c}); }
    // A line's or a box's pen, with no brush.
    void setLinePen(const QPen& pen) { put(LinePen{pen}); }
    void setTextPen(const QColor& c) { put(TextPen{c}); }
    void drawRect(const QRectF& r) { put(Rect{r}); }
    void drawLine(const QPointF& a, const QPointF& b) { put(LineTo{a, b}); }
    void drawImage(const QRectF& r, const QImage& image) { put(Image{r, image}); }
    // The font is made again from its description where it is drawn: a font
    // is never shared between threads.
    void setFont(const DeviceFont& key, const QFont& font);
    void drawText(const QPointF& at, const QString& text) { put(Text{at, text}); }
    void setClipRect(const QRectF& r) { put(Clip{r}); }
    void unclip() { put(NoClip{}); }
    // Anything else done to the painter or its device (a new page, its
    // paper), in its turn.
    void call(PainterCall f) { put(Call{std::move(f)}); }

private:
    struct BackgroundMode { Qt::BGMode mode; };
    struct Transform { QTransform t; };
    struct Fill { QRectF r; QColor c; };
    struct LinePen { QPen pen; };
    struct TextPen { QColor c; };
    struct Rect { QRectF r; };
    struct LineTo { QPointF a, b; };
    struct Image { QRectF r; QImage image; };
    struct Font { DeviceFont key; };
    struct Text { QPointF at; QString text; };
    struct Clip { QRectF r; };
    struct NoClip {};
    struct Call { PainterCall f; };
    using Op = std::variant<BackgroundMode, Transform, Fill, LinePen, TextPen, Rect, LineTo, Image, Font, Text, Clip,
                            NoClip, Call>;
    using Batch = std::vector<Op>;

    // Made at once, or queued while a thread draws.
    template <class T>
    void put(T&& op)
    {
        if (!thread_.joinable()) {
            if (painter_)
                make(*painter_, Op(std::forward<T>(op)), *direct_);
            return;
        }
        filling_.emplace_back(std::forward<T>(op));
        if (filling_.size() >= kBatchOps)
            handOver();
    }
    // What the drawing side keeps: the fonts it made and the glyphs of the
    // texts it drew in each (src/paint_queue.cpp).
    struct Drawing;
    // A font is queued only while a thread draws; in place it is set at once.
    static void make(QPainter& p, Op&& op, Drawing& drawing);
    void handOver();
    void drawQueued();
    void stop(bool dropQueued, const PainterCall& last);

    static constexpr std::size_t kBatchOps = 1024;
    static constexpr std::size_t kBatchesQueued = 16;

    QPainter* painter_ = nullptr;
    std::unique_ptr<Drawing> direct_;
    Batch filling_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queued_;
    std::vector<Batch> spare_;
    bool ending_ = false;
    bool dropping_ = false;
    std::exception_ptr failed_;
};

}  // namespace quillon
