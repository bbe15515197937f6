#include <quillon/device_paged.h>
#include <quillon/rpt_paper.h>

#include <QPagedPaintDevice>

#include <stdexcept>

#include <sched.h>

namespace quillon {

namespace {

// The processors the calling thread may run on: a thread it starts may use
// the same ones.
int processorsOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 2;
    return CPU_COUNT(&set);
}

}  // namespace

void PagedPainterDevice::setTarget(QPagedPaintDevice* target, std::string startError)
{
    target_ = target;
    startError_ = std::move(startError);
}

float PagedPainterDevice::TwipsPerPixelX() const { return kTwipsPerInch / float(resolution()); }
float PagedPainterDevice::TwipsPerPixelY() const { return kTwipsPerInch / float(resolution()); }

void PagedPainterDevice::SetPaperSize(int v)
{
    OutputDevice::SetPaperSize(v);
    if (const RptPaperSize* paper = rptPaperByCode(v)) {
        const bool land = Orientation() == orientation::Landscape;
        const int w = land ? paper->heightTwips() : paper->widthTwips();
        const int h = land ? paper->widthTwips() : paper->heightTwips();
        SetWidth(w);
        SetHeight(h);
        SetScaleWidth(float(w));
        SetScaleHeight(float(h));
    }
}

void PagedPainterDevice::SetOrientation(int v)
{
    if (v == Orientation())
        return;
    OutputDevice::SetOrientation(v);
    const int w = Width(), h = Height();
    SetWidth(h);
    SetHeight(w);
    SetScaleWidth(float(h));
    SetScaleHeight(float(w));
}

// The layout for the next page: the stored paper, or the page size in twips
// for a paper the table does not know. The paper goes on first so that the
// target tells its unprintable edges for that paper: the page's margins are
// measured from the paper's edge and take those edges in, not add to them.
// The target is the drawing's: a drawing thread sets it in its turn.
void PagedPainterDevice::applyLayout(QPagedPaintDevice* target, int paperSize, int orientation, int width, int height)
{
    const QPageLayout paper = rptPageLayout(paperSize, orientation, width, height);
    target->setPageSize(paper.pageSize());
    target->setPageOrientation(paper.orientation());
    QPageLayout current = target->pageLayout();
    current.setUnits(QPageLayout::Point);
    target->setPageLayout(rptPageLayout(paperSize, orientation, width, height, current.minimumMargins()));
}

void PagedPainterDevice::begin()
{
    if (begun_)
        return;
    applyLayout(target_, PaperSize(), Orientation(), Width(), Height());
    if (!painter_.begin(target_))
        throw std::runtime_error(startError_);
    begun_ = true;
    const qreal scale = qreal(resolution()) / qreal(kTwipsPerInch);
    SetPainter(&painter_, QTransform::fromScale(scale, scale));
    setBatchLines(true);
    if (ownThread_ && processorsOfThisThread() > 1)
        paintQueue().startThread();
}

void PagedPainterDevice::NewPage()
{
    begin();
    flushLines();
    unclip();
    paintQueue().call([target = target_, paper = PaperSize(), o = Orientation(), w = Width(), h = Height()](QPainter&) {
        applyLayout(target, paper, o, w, h);
        target->newPage();
    });
    forgetDrawn();
    updateTransform();
    SetCurrentX(0);
    SetCurrentY(0);
    setPageNumber(Page() + 1);
}

namespace {

void endPaintedDocument(QPainter& p)
{
    if (p.isActive())
        p.end();
}

}  // namespace

void PagedPainterDevice::EndDoc()
{
    begin();
    flushLines();
    ended_ = true;
    try {
        paintQueue().finish(endPaintedDocument);
    } catch (...) {
        // A document that could not be drawn whole is not left half written.
        KillDoc();
        throw;
    }
}

void PagedPainterDevice::KillDoc()
{
    if (unfinished()) {
        flushLines();
        paintQueue().abandon([this](QPainter& p) {
            abortTarget();
            endPaintedDocument(p);
        });
    }
    ended_ = true;
}

void PagedPainterDevice::callOnTarget(const std::function<void()>& f)
{
    if (paintQueue().threaded())
        paintQueue().call([f](QPainter&) { f(); });
    else
        f();
}

void PagedPainterDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    begin();
    PainterDevice::Line(flags, x1, y1, x2, y2, colour);
}

void PagedPainterDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    begin();
    PainterDevice::PaintPicture(picture, x, y, width, height);
}

float PagedPainterDevice::TextHeight(const QString& text)
{
    if (isPrintCommand(text))
        begin();
    return PainterDevice::TextHeight(text);
}

void PagedPainterDevice::PrintText(const QString& text)
{
    begin();
    PainterDevice::PrintText(text);
}

}  // namespace quillon
