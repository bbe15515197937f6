/*
 * Records a report run as pages of small drawing items and replays those pages on a preview or a
 * printing device. clsRptOutput stands between the report and its target: it asks the target for
 * measurements, cursor, font and colour, and appends what is drawn to the current page of
 * clsRptPages. The store moves older finished pages to a temporary file and reads them back on
 * demand, while fonts and pictures stay in shared lists that items refer to by index. Replay sets
 * a page's geometry first and then draws its items in recorded order. StartPrinting and PrintRange
 * do nothing until EndDoc has marked the store complete.
 */
#include <quillon/device_pagestore.h>
#include <quillon/device_text.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace quillon {

// ---- clsRptPage ----

void clsRptPage::addText(RecordedItem item, const QString& text) { addText(item, text, false); }

void clsRptPage::addPrintedText(RecordedItem item, const QString& text) { addText(item, text, true); }

// Appends the text to the page's one byte buffer and lets the item remember offset and length.
// With 10 bytes already stored, a marked "Total" gets textAt 10 and textLen 6, and the buffer
// grows to 16.
void clsRptPage::addText(RecordedItem item, const QString& text, bool marked)
{
    item.nType = RecordedItem::Text;
    // Taken before the mark is pushed, so that the mark counts as part of the item's text and
    // comes back with it.
    item.textAt = std::uint32_t(texts.size());
    if (marked)
        texts.push_back(char(kPrintMark.unicode()));
    // Report texts are nearly all plain ASCII: copied byte by byte, no
    // conversion buffer.
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = c[i].unicode() < 0x80;
    // ASCII characters have the same single byte in UTF-8, so text() can decode the result of
    // either branch in the same way.
    if (ascii) {
        const std::size_t at = texts.size();
        texts.resize(at + std::size_t(n));
        for (qsizetype i = 0; i < n; ++i)
            texts[at + std::size_t(i)] = char(c[i].unicode());
    } else {
        // UTF-8 may need more bytes than the string has characters, "é" takes two, which is why
        // textLen is measured from the growth of the buffer and not taken from n.
        const QByteArray utf8 = text.toUtf8();
        texts.append(utf8.constData(), std::size_t(utf8.size()));
    }
    item.textLen = std::uint32_t(texts.size() - item.textAt);
    items.push_back(item);
}

// Gives a null string for an item that is not a text or whose range runs past the buffer. The sum
// is made in size_t, since offset and length are each 32 bits wide.
QString clsRptPage::text(const RecordedItem& item) const
{
    if (item.nType != RecordedItem::Text || std::size_t(item.textAt) + item.textLen > texts.size())
        return {};
    return QString::fromUtf8(texts.data() + item.textAt, qsizetype(item.textLen));
}

// Called once a page gets no more items, to give back what reserve and growth left over. Shrinking
// earlier would only make the next item allocate again.
void clsRptPage::shrink()
{
    items.shrink_to_fit();
    texts.shrink_to_fit();
}

// ---- clsRptPages ----

namespace {

// packPage and unpackPage copy these structs with memcpy, so a member such as a QString, which
// owns memory, must not be added to them.
static_assert(std::is_trivially_copyable_v<RecordedItem> && std::is_trivially_copyable_v<PageGeometry>,
              "pages are spooled byte for byte");

// The spool written straight to the file: a failed write leaves nothing
// pending in a buffer to fail the reads of pages spooled before it.
class SpoolFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

// One page in the spool: geometry, item and text counts, items, texts.
QByteArray packPage(const clsRptPage& page)
{
    const auto items = std::uint32_t(page.items.size());
    const auto texts = std::uint32_t(page.texts.size());
    QByteArray out;
    // The size has to be exact, because unpackPage refuses a block whose length differs from what
    // its two counts promise.
    out.resize(qsizetype(sizeof(PageGeometry) + 2 * sizeof(std::uint32_t) + items * sizeof(RecordedItem) + texts));
    char* at = out.data();
    std::memcpy(at, &page.geometry, sizeof(PageGeometry));
    at += sizeof(PageGeometry);
    std::memcpy(at, &items, sizeof items);
    at += sizeof items;
    std::memcpy(at, &texts, sizeof texts);
    at += sizeof texts;
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (items)
        std::memcpy(at, page.items.data(), items * sizeof(RecordedItem));
    at += items * sizeof(RecordedItem);
    if (texts)
        std::memcpy(at, page.texts.data(), texts);
    return out;
}

// Reads the fields in the order packPage wrote them. On false the geometry may already be
// overwritten, so the caller has to drop the page, as readBack does.
bool unpackPage(const QByteArray& in, clsRptPage& page)
{
    std::uint32_t items = 0, texts = 0;
    const std::size_t head = sizeof(PageGeometry) + 2 * sizeof(std::uint32_t);
    if (std::size_t(in.size()) < head)
        return false;
    const char* at = in.constData();
    std::memcpy(&page.geometry, at, sizeof(PageGeometry));
    at += sizeof(PageGeometry);
    std::memcpy(&items, at, sizeof items);
    at += sizeof items;
    std::memcpy(&texts, at, sizeof texts);
    at += sizeof texts;
    // Checked before anything is sized from the counts: a short read ends here instead of causing
    // a large allocation or a copy from beyond the block.
    if (std::size_t(in.size()) != head + std::size_t(items) * sizeof(RecordedItem) + texts)
        return false;
    page.items.resize(items);
    if (items)
        std::memcpy(page.items.data(), at, items * sizeof(RecordedItem));
    at += items * sizeof(RecordedItem);
    page.texts.assign(at, texts);
    return true;
}

// How many pages read back from the spool stay in recent_, which is ordered with the latest used
// first.
constexpr std::size_t kRecentPages = 8;

}  // namespace

// The store starts with one empty page, so a run can record before any AddPage, and a report
// without a page break still has page 1.
clsRptPages::clsRptPages() { slots_.push_back({std::make_shared<clsRptPage>()}); }

// The spool file goes with it.
clsRptPages::~clsRptPages() = default;

// Empty until the first page is spooled, because spoolPage creates the file only when it is
// needed.
QString clsRptPages::SpoolFileName() const { return spool_ ? spool_->fileName() : QString(); }

// Looks in memory first, then among the pages lately read back, then in the spool. Numbers start
// at 1, and a number out of range gives an empty page, so callers may use the handle without a
// null test. The handle shares ownership: a page stays valid for its holder after the store has
// let it go.
RptPageHandle clsRptPages::Page(int n) const
{
    if (n < 1 || n > Count())
        return std::make_shared<const clsRptPage>();
    if (const auto& page = slots_[std::size_t(n - 1)].page)
        return page;
    for (std::size_t i = 0; i < recent_.size(); ++i)
        if (recent_[i].first == n) {
            // Copied before the rotation, after which index i names a different entry.
            RptPageHandle found = recent_[i].second;
            // Moves the hit to the front and keeps the order of the others: with pages 7, 4, 9 and
            // a hit on 9, the list becomes 9, 7, 4.
            std::rotate(recent_.begin(), recent_.begin() + std::ptrdiff_t(i), recent_.begin() + std::ptrdiff_t(i) + 1);
            return found;
        }
    RptPageHandle read = readBack(n);
    // The last entry is the one unused for longest. Dropping it costs only another read, as its
    // bytes remain in the spool.
    if (recent_.size() >= kRecentPages)
        recent_.pop_back();
    recent_.insert(recent_.begin(), {n, read});
    return read;
}

// Meant for a slot whose page has gone to the spool; n must be in range already, as Page has
// checked.
RptPageHandle clsRptPages::readBack(int n) const
{
    const Slot& slot = slots_[std::size_t(n - 1)];
    auto page = std::make_shared<clsRptPage>();
    QByteArray bytes;
    if (spool_ && spool_->seek(slot.at))
        bytes = spool_->read(qint64(slot.size));
    // Without a spool file, or after a failed seek, bytes is still empty and shorter than the
    // header, so these failures end here together with short reads.
    if (!unpackPage(bytes, *page)) {
        qWarning("page %d could not be read back from the spool %s", n, qPrintable(SpoolFileName()));
        return std::make_shared<const clsRptPage>();
    }
    return page;
}

// Writes one page at the end of the spool and releases it from memory. It returns true only after
// a full write; on failure the slot keeps its page, and spoolFailed_ stops all later attempts.
bool clsRptPages::spoolPage(Slot& slot)
{
    if (spoolFailed_)
        return false;
    if (!spool_) {
        const QString folder = spoolFolder_.isEmpty() ? QDir::tempPath() : spoolFolder_;
        auto file = std::make_unique<SpoolFile>(QDir(folder).filePath(QStringLiteral("kd-pages-XXXXXX.spool")));
        if (!file->openUnbuffered()) {
            qWarning("no spool file in %s: the preview keeps its pages in memory", qPrintable(folder));
            spoolFailed_ = true;
            return false;
        }
        // Handed over only once open, so readBack and SpoolFileName do not meet a file that failed
        // to open.
        spool_ = std::move(file);
    }
    const QByteArray bytes = packPage(*slot.page);
    // The seek is needed for each page, because readBack moves the position of the same file. A
    // write shorter than the page counts as a failure.
    if (!spool_->seek(spoolEnd_) || spool_->write(bytes) != bytes.size()) {
        // Disk full: what is spooled stays readable, the rest stays here.
        qWarning("the spool %s could not be written: the preview keeps its pages in memory",
                 qPrintable(SpoolFileName()));
        spoolFailed_ = true;
        return false;
    }
    // The position is noted before the end moves on: with spoolEnd_ at 1000, a page of 400 bytes
    // gets at 1000 and size 400, and the next one starts at 1400. After a failed write spoolEnd_
    // has not moved.
    slot.at = spoolEnd_;
    slot.size = std::uint32_t(bytes.size());
    spoolEnd_ += bytes.size();
    slot.page.reset();
    ++spooled_;
    return true;
}

// Finished pages beyond the last few in memory go to the spool, oldest first.
void clsRptPages::spoolFinished()
{
    const auto finished = std::size_t(FinishedCount());
    // With 10 finished pages and 4 to keep, slots 0 to 5 are spooled and 6 to 9 stay. The kept
    // number is added on the left, since subtracting it from an unsigned count would wrap while
    // there are few pages.
    while (!spoolFailed_ && nextToSpool_ + std::size_t(keepInMemory_) < finished) {
        if (!spoolPage(slots_[nextToSpool_]))
            return;
        ++nextToSpool_;
    }
}

// Returns the index of an equal font, adding it if there is none. Recorded items hold these
// indices, so entries must not be removed or reordered.
int clsRptPages::internFont(const DeviceFont& f)
{
    // Runs switch among a handful of fonts; the last one is the usual hit.
    if (!fonts_.empty() && fonts_.back() == f)
        return int(fonts_.size()) - 1;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == f)
            return int(i);
    fonts_.push_back(f);
    return int(fonts_.size()) - 1;
}

// Compares only with the picture added last. Copies of one QImage share a cache key, while the
// same file loaded twice gives two keys and is stored twice.
int clsRptPages::addPicture(const QImage& picture)
{
    // A chart or logo repeated on every page is one shared image.
    if (!pictures_.empty() && pictures_.back().cacheKey() == picture.cacheKey())
        return int(pictures_.size()) - 1;
    pictures_.push_back(picture);
    return int(pictures_.size()) - 1;
}

// Closes the current page and opens the next.
void clsRptPages::AddPage()
{
    clsRptPage& done = Current();
    done.shrink();
    auto next = std::make_shared<clsRptPage>();
    // The setters of clsRptOutput write geometry only when the report changes it, so the new page
    // must inherit the values that still hold.
    next->geometry = done.geometry;
    // About as many items as the page before: no growing by doubling.
    next->items.reserve(done.items.size());
    next->texts.reserve(done.texts.size());
    slots_.push_back({std::move(next)});
    spoolFinished();
    // Sent last, so that a slot asking for pages finds the new one in place.
    emit pageAdded(Count());
}

// A second call does nothing, so completed is sent once. The flag is set before the signal, for
// slots that look at it.
void clsRptPages::MarkComplete()
{
    if (complete_)
        return;
    complete_ = true;
    Current().shrink();
    emit completed(Count());
}

// Leaves the pages and complete_ as they are, so the pages recorded so far can still be shown.
void clsRptPages::MarkKilled()
{
    killed_ = true;
    emit killed();
}

// ---- replay ----

void renderRecordedPage(const clsRptPages& pages, int n, OutputDevice& device)
{
    if (n < 1 || n > pages.Count())
        return;
    // A preview may be replayed in the middle of a run, and the recorder reads cursor, font and
    // colour from that same device. Without saving and restoring them, the next recorded item
    // would take the values of the last replayed one.
    const Colour savedColour = device.ForeColor();
    const float savedX = device.CurrentX();
    const float savedY = device.CurrentY();
    const DeviceFont savedFont = device.Font();

    // No font has index -1, so the first text sets its font; after that SetFont is called only
    // when the index changes.
    int lastFont = -1;
    // The handle must live through the loop: page refers into it, and the store may drop its own
    // share of a page that was read back.
    const RptPageHandle held = pages.Page(n);
    const clsRptPage& page = *held;
    for (const RecordedItem& item : page.items) {
        switch (item.nType) {
        case RecordedItem::Text:
            device.SetCurrentX(item.ShapeXPos);
            device.SetCurrentY(item.ShapeYPos);
            device.SetForeColor(item.lForeColor);
            if (item.font != lastFont) {
                device.SetFont(pages.font(item.font));
                lastFont = item.font;
            }
            // Called to draw, not to measure, so the result is dropped: the stored strings are
            // print commands or carry the print mark.
            device.TextHeight(page.text(item));
            break;
        case RecordedItem::Line:
        case RecordedItem::Box:
        case RecordedItem::FilledBox: {
            const int flags = item.nType == RecordedItem::Box         ? linekind::Box
                              : item.nType == RecordedItem::FilledBox ? linekind::FilledBox
                                                                      : linekind::Line;
            // Unfolds a run of equal lines: x 100, stepX 30 and repeat 4 draw at 100, 130, 160 and
            // 190. Length and height are the same for each.
            for (std::uint32_t k = 0; k < item.repeat; ++k)
                device.Line(flags, item.ShapeXPos + item.stepX * float(k), item.ShapeYPos + item.stepY * float(k),
                            item.ShapeLen, item.ShapeHeight, item.lForeColor);
            break;
        }
        case RecordedItem::Picture:
            // For a picture, repeat holds the index in the store's picture list, not a count.
            device.PaintPicture(pages.picture(int(item.repeat)), item.ShapeXPos, item.ShapeYPos, item.ShapeLen, item.ShapeHeight);
            break;
        }
    }

    device.SetForeColor(savedColour);
    device.SetCurrentX(savedX);
    device.SetCurrentY(savedY);
    device.SetFont(savedFont);
}

// Orientation and paper go first because their setters may change the sizes: PagedPainterDevice
// swaps width and height on a turn and sets both from a known paper. The page's own sizes come
// last and win. Each value is compared with the device as it is by then, so a portrait 12240 by
// 15840 turned for a 15840 by 12240 page needs no SetWidth or SetHeight.
void applyPageGeometry(const PageGeometry& g, OutputDevice& device)
{
    if (device.Orientation() != g.Orientation)
        device.SetOrientation(g.Orientation);
    if (device.PaperSize() != g.PaperSize)
        device.SetPaperSize(g.PaperSize);
    if (device.Width() != g.Width)
        device.SetWidth(g.Width);
    if (device.Height() != g.Height)
        device.SetHeight(g.Height);
    if (device.ScaleWidth() != g.ScaleWidth)
        device.SetScaleWidth(g.ScaleWidth);
    if (device.ScaleHeight() != g.ScaleHeight)
        device.SetScaleHeight(g.ScaleHeight);
}

int printRecordedPages(const clsRptPages& pages, int from, int to, OutputDevice& device,
                       const PrintProgress& progress)
{
    // The range is cut to the pages there are: 0 to 99 of a 12 page report becomes 1 to 12.
    from = std::max(from, 1);
    to = std::min(to, pages.Count());
    // Nothing to draw, yet the document is still ended so that the device can finish it.
    if (from > to) {
        device.EndDoc();
        return 0;
    }
    // Must come before the first drawing call, since a paged device takes its layout when it
    // begins the document.
    applyPageGeometry(pages.Page(from)->geometry, device);
    int printed = 0;
    bool aborted = false;
    for (int a = from; a <= to; ++a) {
        if (progress.page)
            progress.page(a);
        renderRecordedPage(pages, a, device);
        ++printed;
        // Printing pages 3 to 7 reports 0 after page 3, 50 after page 5 and 100 after page 7. A
        // single page reports nothing here, as the division would be by zero.
        if (progress.value && to > from)
            progress.value(float(a - from) / float(to - from) * 100.0f);
        // Asked after each page, so at least one page is drawn, and a stop after the last page
        // still kills the document.
        if (progress.keepGoing && !progress.keepGoing()) {
            aborted = true;
            break;
        }
        if (a < to) {
            // The next page's geometry is set before NewPage, which lays out the new sheet from
            // the values it finds; the other way round, it would get the previous page's paper.
            // The last page has no NewPage after it, which would add an empty sheet.
            applyPageGeometry(pages.Page(a + 1)->geometry, device);
            device.NewPage();
        }
    }
    if (aborted)
        device.KillDoc();
    else
        device.EndDoc();
    return printed;
}

// ---- clsRptOutput ----

clsRptOutput::clsRptOutput()
    : pages_(std::make_shared<clsRptPages>()), target_(std::make_shared<MeasuringDevice>())
{
}

clsRptOutput::~clsRptOutput() = default;

void clsRptOutput::SetTarget(std::shared_ptr<OutputDevice> target, int kind)
{
    // A null target is replaced by a measuring device, so target() can dereference without a test.
    target_ = target ? std::move(target) : std::make_shared<MeasuringDevice>();
    targetKind_ = kind;
    // The page being recorded takes over the new target's geometry, as later changes are written
    // to it one by one.
    auto& g = pages_->Current().geometry;
    g.Width = target_->Width();
    g.Height = target_->Height();
    g.ScaleWidth = target_->ScaleWidth();
    g.ScaleHeight = target_->ScaleHeight();
    g.Orientation = target_->Orientation();
    g.PaperSize = target_->PaperSize();
    // A preview: the window shares the pages, and the run lets the window
    // paint and take clicks at each page.
    if (auto* viewer = dynamic_cast<RptPageViewer*>(target_.get())) {
        viewer->AttachPages(pages_);
        // An idle callback that was set before is kept.
        if (!onIdle_)
            onIdle_ = [] { QCoreApplication::processEvents(); };
    }
}

OutputDevice& clsRptOutput::target() const { return *target_; }

void clsRptOutput::SetDocumentName(const QString& v)
{
    OutputDevice::SetDocumentName(v);
    pages_->SetTitle(v);
}

// Makes page n the shown one and redraws the target with it. The target keeps that page's geometry
// afterwards, while cursor, font and colour are put back by the replay.
void clsRptOutput::showPage(int n)
{
    pages_->SetShownPage(n);
    applyPageGeometry(pages_->Page(n)->geometry, target());
    target().ClearPage();
    renderRecordedPage(*pages_, n, target());
}

void clsRptOutput::PrintFirstPage(int& TotalPg)
{
    showPage(1);
    TotalPg = pages_->Count();
}

void clsRptOutput::PrintNextPage(int& PgNo, int& TotalPg)
{
    // On the last page this shows the last page again: with 5 pages and 5 shown, PgNo comes back
    // as 5.
    showPage(std::min(pages_->ShownPage() + 1, pages_->Count()));
    PgNo = pages_->ShownPage();
    TotalPg = pages_->Count();
}

void clsRptOutput::PrintPreviousPage(int& PgNo, int& TotalPg)
{
    // Stops at page 1 in the same way.
    showPage(std::max(pages_->ShownPage() - 1, 1));
    PgNo = pages_->ShownPage();
    TotalPg = pages_->Count();
}

void clsRptOutput::PrintLastPage(int& TotalPg)
{
    showPage(pages_->Count());
    TotalPg = pages_->Count();
}

void clsRptOutput::PrintPageNo(int& PgNo, int& TotalPg)
{
    // An impossible number falls back to the shown page and the caller's variable is corrected: 12
    // of 10 pages with page 3 shown gives 3.
    if (PgNo < 1 || PgNo > pages_->Count())
        PgNo = pages_->ShownPage();
    showPage(PgNo);
    TotalPg = pages_->Count();
}

void clsRptOutput::StartPrinting(OutputDevice& device, const PrintProgress& progress)
{
    // While the run is still going the device is not touched at all, not even to end a document.
    if (!pages_->Complete())
        return;
    printRecordedPages(*pages_, 1, pages_->Count(), device, progress);
}

// Prints the shown page as a document of its own. It does not ask for a complete store, so it also
// works during a run.
void clsRptOutput::PrintCurrentPage(OutputDevice& device)
{
    applyPageGeometry(pages_->Page(pages_->ShownPage())->geometry, device);
    renderRecordedPage(*pages_, pages_->ShownPage(), device);
    device.EndDoc();
}

void clsRptOutput::PrintRange(OutputDevice& device, int nPageFrom, int nPageTo, const PrintProgress& progress)
{
    if (!pages_->Complete())
        return;
    printRecordedPages(*pages_, nPageFrom, nPageTo, device, progress);
}

// Forwarded state. Geometry is also kept with the page being recorded, so a
// later print from the store sets the same paper.

int clsRptOutput::Width() const { return target().Width(); }
// The value is read back from the target, so the page stores the size the target really has, even
// if that differs from v.
void clsRptOutput::SetWidth(int v) { target().SetWidth(v); pages_->Current().geometry.Width = target().Width(); }
int clsRptOutput::Height() const { return target().Height(); }
void clsRptOutput::SetHeight(int v) { target().SetHeight(v); pages_->Current().geometry.Height = target().Height(); }
DeviceFont clsRptOutput::Font() const { return target().Font(); }
void clsRptOutput::SetFont(const DeviceFont& f) { target().SetFont(f); }
float clsRptOutput::CurrentX() const { return target().CurrentX(); }
void clsRptOutput::SetCurrentX(float v) { target().SetCurrentX(v); }
float clsRptOutput::CurrentY() const { return target().CurrentY(); }
void clsRptOutput::SetCurrentY(float v) { target().SetCurrentY(v); }
float clsRptOutput::ScaleLeft() const { return target().ScaleLeft(); }
void clsRptOutput::SetScaleLeft(float v) { target().SetScaleLeft(v); }
float clsRptOutput::ScaleTop() const { return target().ScaleTop(); }
void clsRptOutput::SetScaleTop(float v) { target().SetScaleTop(v); }
float clsRptOutput::ScaleWidth() const { return target().ScaleWidth(); }
void clsRptOutput::SetScaleWidth(float v)
{
    target().SetScaleWidth(v);
    pages_->Current().geometry.ScaleWidth = target().ScaleWidth();
}
float clsRptOutput::ScaleHeight() const { return target().ScaleHeight(); }
void clsRptOutput::SetScaleHeight(float v)
{
    target().SetScaleHeight(v);
    pages_->Current().geometry.ScaleHeight = target().ScaleHeight();
}
int clsRptOutput::DrawWidth() const { return target().DrawWidth(); }
void clsRptOutput::SetDrawWidth(int v) { target().SetDrawWidth(v); }
Colour clsRptOutput::ForeColor() const { return target().ForeColor(); }
void clsRptOutput::SetForeColor(Colour v) { target().SetForeColor(v); }
int clsRptOutput::Page() const { return target().Page(); }
float clsRptOutput::TwipsPerPixelX() const { return target().TwipsPerPixelX(); }
float clsRptOutput::TwipsPerPixelY() const { return target().TwipsPerPixelY(); }
QString clsRptOutput::DeviceName() const { return target().DeviceName(); }
QString clsRptOutput::DriverName() const { return target().DriverName(); }
QString clsRptOutput::Port() const { return target().Port(); }
int clsRptOutput::Orientation() const { return target().Orientation(); }
bool clsRptOutput::PrintsWholePage() const { return target().PrintsWholePage(); }
void clsRptOutput::SetOrientation(int v)
{
    target().SetOrientation(v);
    pages_->Current().geometry.Orientation = target().Orientation();
}
int clsRptOutput::PaperSize() const { return target().PaperSize(); }
void clsRptOutput::SetPaperSize(int v)
{
    target().SetPaperSize(v);
    pages_->Current().geometry.PaperSize = v;
}
int clsRptOutput::Zoom() const { return target().Zoom(); }
void clsRptOutput::SetZoom(int v) { target().SetZoom(v); }
int clsRptOutput::Copies() const { return target().Copies(); }
void clsRptOutput::SetCopies(int v) { target().SetCopies(v); }

float clsRptOutput::TextWidth(const QString& text) { return target().TextWidth(text); }

// Serves two purposes: ordinary text is measured by the target, while a print command is recorded
// for replay and takes no height.
float clsRptOutput::TextHeight(const QString& text)
{
    if (!isPrintCommand(text))
        return target().TextHeight(text);
    pages_->Current().addText(textItem(), text);
    return 0.0f;
}

// Stored with the print mark, because replay has only TextHeight for texts and the mark sets this
// one apart from text to be measured.
void clsRptOutput::PrintText(const QString& text) { pages_->Current().addPrintedText(textItem(), text); }

// Takes cursor, font and colour from the target as they are now, since the report may change them
// before the next text. Type, offset and length are filled in by addText.
RecordedItem clsRptOutput::textItem()
{
    RecordedItem item;
    item.ShapeXPos = target().CurrentX();
    item.ShapeYPos = target().CurrentY();
    // The index is kept in 16 bits, so it must not pass 32767.
    item.font = std::int16_t(pages_->internFont(target().Font()));
    item.lForeColor = target().ForeColor();
    return item;
}

void clsRptOutput::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    // Flags other than Box and FilledBox are recorded as a plain line.
    const auto kind = flags == linekind::Box         ? RecordedItem::Box
                      : flags == linekind::FilledBox ? RecordedItem::FilledBox
                                                     : RecordedItem::Line;
    // A dotted rule is kept as one item.
    auto& items = pages_->Current().items;
    // Only the last item can be continued, so a text or picture in between starts a new one and
    // the drawing order is kept. The run test comes last because it works on the item's step and
    // repeat, which matter only when kind, size and colour agree.
    if (!items.empty()) {
        RecordedItem& last = items.back();
        if (last.nType == kind && last.ShapeLen == x2 && last.ShapeHeight == y2 && last.lForeColor == colour
            && continuesLineRun(last.ShapeXPos, last.ShapeYPos, last.stepX, last.stepY, last.repeat, x1, y1))
            return;
    }
    RecordedItem item;
    item.nType = kind;
    item.ShapeXPos = x1;
    item.ShapeYPos = y1;
    item.ShapeLen = x2;
    item.ShapeHeight = y2;
    item.lForeColor = colour;
    pages_->Current().items.push_back(std::move(item));
}

void clsRptOutput::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    RecordedItem item;
    item.nType = RecordedItem::Picture;
    item.ShapeXPos = x;
    item.ShapeYPos = y;
    item.ShapeLen = width;
    item.ShapeHeight = height;
    // The image stays in the store's list and the item carries just its index, which keeps items
    // plain bytes for the spool.
    item.repeat = std::uint32_t(pages_->addPicture(picture));
    pages_->Current().items.push_back(std::move(item));
}

float clsRptOutput::ScaleX(float value, int fromMode, int toMode)
{
    target().ScaleX(value, fromMode, toMode);
    return 0.0f;
}

float clsRptOutput::ScaleY(float value, int fromMode, int toMode)
{
    target().ScaleY(value, fromMode, toMode);
    return 0.0f;
}

void clsRptOutput::NewPage()
{
    // The first page break means page 1 is finished and can be shown. The new page has just copied
    // its geometry, so showing page 1 does not change the target's geometry for the run.
    pages_->AddPage();
    if (!firstPageShown_) {
        showPage(1);
        firstPageShown_ = true;
    }
    if (onPageNumber_)
        onPageNumber_(pages_->Count());
    // Done after showPage, whose replay puts the old cursor back; the new page has to start at the
    // top left.
    target().SetCurrentX(0);
    target().SetCurrentY(0);
    // Comes last, because events handled here may turn pages or start other calls on this object,
    // and by now page and cursor are settled.
    if (onIdle_)
        onIdle_();
}

void clsRptOutput::EndDoc()
{
    pages_->MarkComplete();
    // A report of one page gets here without any NewPage, so its page is shown and its number
    // reported now.
    if (!firstPageShown_) {
        showPage(1);
        firstPageShown_ = true;
        if (onPageNumber_)
            onPageNumber_(1);
    }
    // The preview window holds the pages from here on; the run goes on.
}

// The store is marked first, so listeners hear of the end before the target drops its document.
// The recorded pages are kept.
void clsRptOutput::KillDoc()
{
    pages_->MarkKilled();
    target().KillDoc();
}

}  // namespace quillon
