/*
 * Carries painting operations to a QPainter, at once or through a second thread. While no thread
 * runs, a font is set directly with the caller's own drawing state. Once one runs, operations
 * gather in a batch that is handed over under the mutex, and the thread draws the batches in order
 * with fonts and glyphs of its own. Stopping queues what is left, waits for the thread and leaves
 * any exception it met for the caller.
 */
#include <quillon/paint_queue.h>

#include <quillon/device_text.h>
#include <quillon/kept_glyphs.h>

namespace quillon {

// What the drawing side keeps: the fonts it made from their descriptions,
// and the glyphs of the texts drawn in each.
struct PaintQueue::Drawing {
    std::vector<std::pair<DeviceFont, QFont>> fonts;
    KeptGlyphs glyphs;

    // A font's index here is also its slot in the kept glyphs, so entries must not be removed or
    // reordered. The returned reference holds only until another font is added.
    const QFont& use(const DeviceFont& key, const QFont* given)
    {
        std::size_t i = 0;
        while (i < fonts.size() && !(fonts[i].first == key))
            ++i;
        if (i == fonts.size())
            fonts.emplace_back(key, given ? *given : twipsFont(key));
        glyphs.setFont(int(i));
        return fonts[i].second;
    }
};

PaintQueue::PaintQueue() : direct_(std::make_unique<Drawing>()) {}

// Destroying a std::thread that is still joinable ends the program, so it is joined here first.
PaintQueue::~PaintQueue() { stop(true, {}); }

void PaintQueue::setPainter(QPainter* painter)
{
    painter_ = painter;
    // A new painter has its own font: none is known until one is set.
    direct_->glyphs.setFont(-1);
}

void PaintQueue::setFont(const DeviceFont& key, const QFont& font)
{
    // Only the key travels: the drawing thread builds its own QFont from it.
    if (thread_.joinable()) {
        put(Font{key});
        return;
    }
    if (painter_)
        painter_->setFont(direct_->use(key, &font));
}

void PaintQueue::make(QPainter& p, Op&& op, Drawing& drawing)
{
    struct Maker {
        QPainter& p;
        Drawing& drawing;
        void operator()(BackgroundMode& o) const { p.setBackgroundMode(o.mode); }
        void operator()(Transform& o) const
        {
            p.setWorldTransform(o.t);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        }
        void operator()(Fill& o) const { p.fillRect(o.r, o.c); }
        void operator()(LinePen& o) const
        {
            p.setPen(o.pen);
            p.setBrush(Qt::NoBrush);
        }
        void operator()(TextPen& o) const { p.setPen(o.c); }
        void operator()(Rect& o) const { p.drawRect(o.r); }
        void operator()(LineTo& o) const { p.drawLine(o.a, o.b); }
        void operator()(Image& o) const { p.drawImage(o.r, o.image); }
        void operator()(Font& o) const { p.setFont(drawing.use(o.key, nullptr)); }
        void operator()(Text& o) const { drawing.glyphs.drawText(p, o.at, o.text); }
        void operator()(Clip& o) const { p.setClipRect(o.r); }
        void operator()(NoClip&) const { p.setClipping(false); }
        void operator()(Call& o) const { o.f(p); }
    };
    std::visit(Maker{p, drawing}, op);
}

void PaintQueue::startThread()
{
    if (thread_.joinable() || !painter_)
        return;
    ending_ = dropping_ = false;
    failed_ = nullptr;
    thread_ = std::thread([this] { drawQueued(); });
}

// The batch filled goes to the drawing thread; while it is far behind, the
// layout waits for it.
void PaintQueue::handOver()
{
    std::unique_lock lock(mutex_);
    // A failed drawing thread takes no more batches, so dropping also ends this wait; otherwise
    // the layout would hang on a full queue.
    changed_.wait(lock, [this] { return queued_.size() < kBatchesQueued || dropping_; });
    if (dropping_) {
        filling_.clear();
        return;
    }
    queued_.push_back(std::move(filling_));
    // Batches already drawn come back emptied, so their storage can serve again.
    if (!spare_.empty()) {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    } else {
        filling_ = Batch{};
    }
    filling_.reserve(kBatchOps);
    changed_.notify_all();
}

void PaintQueue::drawQueued()
{
    // The thread's own fonts and glyphs, let go on this thread.
    Drawing drawing;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !queued_.empty() || ending_ || dropping_; });
            // Ending alone does not stop the thread while batches remain: they are drawn first.
            // Dropping stops it at once.
            if (dropping_ || queued_.empty())
                return;
            batch = std::move(queued_.front());
            queued_.pop_front();
            changed_.notify_all();
        }
        // An exception leaving a thread's function would end the program, so it is kept for finish
        // to rethrow on the caller's thread.
        try {
            for (Op& op : batch)
                make(*painter_, std::move(op), drawing);
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                failed_ = std::current_exception();
                dropping_ = true;
                queued_.clear();
                changed_.notify_all();
            }
            // Ended here, while this thread's fonts are alive.
            if (painter_->isActive())
                painter_->end();
            return;
        }
        batch.clear();
        std::lock_guard lock(mutex_);
        if (spare_.size() < 2)
            spare_.push_back(std::move(batch));
    }
}

// The last call runs on the drawing thread, as a batch of its own behind everything queued, or
// directly if there is no thread. It still runs when the queue is dropped, but not after a drawing
// failure. A batch already being drawn is not interrupted.
void PaintQueue::stop(bool dropQueued, const PainterCall& last)
{
    if (!thread_.joinable()) {
        if (last && painter_)
            last(*painter_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (dropQueued) {
            queued_.clear();
            filling_.clear();
        }
        if (!filling_.empty() && !dropping_)
            queued_.push_back(std::move(filling_));
        if (last && !dropping_) {
            Batch end;
            end.emplace_back(Call{last});
            queued_.push_back(std::move(end));
        }
        ending_ = true;
        changed_.notify_all();
    }
    thread_.join();
    // After the join nothing else touches these, so no lock is taken.
    filling_.clear();
    queued_.clear();
    spare_.clear();
}

void PaintQueue::finish(const PainterCall& last)
{
    stop(false, last);
    // Taken out before it is thrown, so one failure is reported once.
    if (std::exception_ptr failed = std::exchange(failed_, nullptr))
        std::rethrow_exception(failed);
}

void PaintQueue::abandon(const PainterCall& last)
{
    stop(true, last);
    failed_ = nullptr;
}

}  // namespace quillon
