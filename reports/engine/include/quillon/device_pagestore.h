#pragma once
// The page store: in a preview run it is the engine's drawing device. It keeps
// every page as a list of device-neutral drawing commands, lets the preview
// show them while the run goes on, and prints them again on another device.
//
// The recorded pages are shared: the preview window takes a reference, so they
// outlive the run (EndDoc does not wait for the window to close).
//
// A long run makes thousands of pages: beyond the last few, finished pages go
// to a spool file of the run and are read back when asked for, so memory does
// not grow with the page count. Pictures and fonts stay in memory.

#include <quillon/device.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTemporaryFile;

namespace quillon {

// One drawing command of a recorded page. Kept small: a long preview holds
// thousands of pages of them.
struct RecordedItem {
    enum Kind : std::uint8_t { Text = 0, Line = 1, Box = 2, FilledBox = 3, Picture = 4 };
    Kind nType = Text;
    std::int16_t font = -1;  // text: index into clsRptPages::fonts()
    Colour lForeColor = 0;
    float ShapeXPos = 0, ShapeYPos = 0;  // twips
    float ShapeLen = 0, ShapeHeight = 0; // lines, boxes, pictures
    // Lines and boxes: the same shape drawn `repeat` times, each one moved by
    // (stepX, stepY) from the one before (the dots of a dotted rule). Replay
    // draws each of them. Pictures: `repeat` is the index into
    // clsRptPages::pictures().
    std::uint32_t repeat = 1;
    float stepX = 0, stepY = 0;
    // Text: where its UTF-8 bytes lie in the page's text (clsRptPage::text),
    // as it arrived, with its leading backtick.
    std::uint32_t textAt = 0, textLen = 0;
};

// Page geometry in force when the page was drawn.
struct PageGeometry {
    int Width = 11906, Height = 16838;
    float ScaleWidth = 11906, ScaleHeight = 16838;
    int Orientation = orientation::Portrait;
    int PaperSize = 9;
};

struct clsRptPage {
    PageGeometry geometry;
    std::vector<RecordedItem> items;
    std::string texts;  // every text item's bytes, one after another

    // Adds a text item carrying `text`.
    void addText(RecordedItem item, const QString& text);
    // The same for a text handed over without its print mark: kept with it.
    void addPrintedText(RecordedItem item, const QString& text);
    // A text item's text.
    QString text(const RecordedItem& item) const;
    // Gives back the room kept for more items once the page is done.
    void shrink();

private:
    void addText(RecordedItem item, const QString& text, bool marked);
};

// A recorded page as asked for: it stays valid while held, even when the
// store lets go of its own copy.
using RptPageHandle = std::shared_ptr<const clsRptPage>;

// The recorded pages of one run, numbered from 1. Signals tell a viewer that
// pages arrived or that the document is complete.
class clsRptPages : public QObject {
    Q_OBJECT
public:
    clsRptPages();
    ~clsRptPages() override;

    int Count() const { return int(slots_.size()); }
    // Pages finished so far (all of them once complete).
    int FinishedCount() const { return complete_ ? Count() : Count() - 1; }
    // Page n (1..Count()), read back from the spool when it is there. An
    // empty page when n is out of range or the spool cannot be read.
    RptPageHandle Page(int n) const;
    // The page being recorded: always in memory.
    clsRptPage& Current() { return *slots_.back().page; }

    // Where the spool file goes (the system temp folder unless set); set
    // before the first page is spooled. A folder that cannot take the file
    // keeps every page in memory.
    void SetSpoolFolder(const QString& folder) { spoolFolder_ = folder; }
    // How many finished pages are kept in memory before the oldest is spooled.
    void SetPagesInMemory(int n) { keepInMemory_ = n < 0 ? 0 : n; }
    // The spool file's path, "" while none is open.
    QString SpoolFileName() const;
    // Pages held in the spool rather than in memory.
    int SpooledCount() const { return spooled_; }
    // The spool could not be opened or written: pages stay in memory.
    bool SpoolFailed() const { return spoolFailed_; }
    bool Complete() const { return complete_; }
    bool Killed() const { return killed_; }
    // The report's name, which titles what the pages are printed to.
    void SetTitle(const QString& title) { title_ = title; }
    QString Title() const { return title_; }

    // The page last shown in the preview, 1 at start.
    int ShownPage() const { return shown_; }
    void SetShownPage(int n) { shown_ = n; }

    const std::vector<DeviceFont>& fonts() const { return fonts_; }
    const DeviceFont& font(int index) const { return fonts_.at(std::size_t(index)); }
    int internFont(const DeviceFont& f);
    const QImage& picture(int index) const { return pictures_.at(std::size_t(index)); }
    int pictureCount() const { return int(pictures_.size()); }
    int addPicture(const QImage& picture);

    void AddPage();
    void MarkComplete();
    void MarkKilled();

signals:
    void pageAdded(int count);
    void completed(int count);
    void killed();

private:
    struct Slot {
        std::shared_ptr<clsRptPage> page;  // null once spooled
        std::int64_t at = -1;              // offset in the spool
        std::uint32_t size = 0;
    };
    void spoolFinished();
    bool spoolPage(Slot& slot);
    RptPageHandle readBack(int n) const;

    std::vector<Slot> slots_;
    std::unique_ptr<QTemporaryFile> spool_;
    QString spoolFolder_;
    QString title_;
    std::int64_t spoolEnd_ = 0;
    std::size_t nextToSpool_ = 0;
    int spooled_ = 0;
    int keepInMemory_ = 8;
    bool spoolFailed_ = false;
    // Pages lately read back, the latest first.
    mutable std::vector<std::pair<int, RptPageHandle>> recent_;
    std::vector<DeviceFont> fonts_;
    std::vector<QImage> pictures_;  // kept apart: few pages have any
    bool complete_ = false;
    bool killed_ = false;
    int shown_ = 1;
};

// Draws recorded page n on a device: each text through TextHeight with its
// backtick, lines and boxes through Line, pictures through PaintPicture. The
// device's colour, position and font are restored afterwards.
void renderRecordedPage(const clsRptPages& pages, int n, OutputDevice& device);

// Sets a device's paper, size and scale to a recorded page's.
void applyPageGeometry(const PageGeometry& geometry, OutputDevice& device);

// Progress of a print from the store; return false to abort after the page.
struct PrintProgress {
    std::function<void(int pageNo)> page;     // "Page : n"
    std::function<void(float percent)> value; // bar, 0..100
    std::function<bool()> keepGoing;          // false once the user cancelled
};

// Prints pages from..to (clipped to the recorded pages) on a device with a
// NewPage between consecutive pages, then EndDoc; KillDoc when aborted. The
// device's paper is set from each page's geometry. Returns the number of pages
// printed. An empty range prints nothing and ends the document.
int printRecordedPages(const clsRptPages& pages, int from, int to, OutputDevice& device,
                       const PrintProgress& progress = {});

// A target that shows the recorded pages itself (the preview's screen
// device): a run that draws on it hands it the pages when it starts.
class RptPageViewer {
public:
    virtual ~RptPageViewer() = default;
    virtual void AttachPages(const std::shared_ptr<clsRptPages>& pages) = 0;
};

class clsRptOutput : public OutputDevice {
public:
    clsRptOutput();
    ~clsRptOutput() override;

    // The device that measures and on which pages are shown (the screen device
    // in a preview run); kind 2 for the screen.
    void SetTarget(std::shared_ptr<OutputDevice> target, int kind = 2);
    void SetDocumentName(const QString& v) override;
    // Called with the number of pages so far at each new page and at the end.
    void SetPageNumberHandler(std::function<void(int)> handler) { onPageNumber_ = std::move(handler); }
    // Called at each new page after the page store's work, so the caller can
    // let the user interface breathe (the preview window paints page 1).
    void SetIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }

    std::shared_ptr<clsRptPages> Pages() const { return pages_; }

    // Preview navigation: shows a page on the target. PgNo/TotalPg as the
    // original's by-reference arguments.
    void PrintFirstPage(int& TotalPg);
    void PrintNextPage(int& PgNo, int& TotalPg);
    void PrintPreviousPage(int& PgNo, int& TotalPg);
    void PrintLastPage(int& TotalPg);
    void PrintPageNo(int& PgNo, int& TotalPg);

    // Printing recorded pages (only once the document is complete).
    void StartPrinting(OutputDevice& device, const PrintProgress& progress = {});
    void PrintCurrentPage(OutputDevice& device);
    void PrintRange(OutputDevice& device, int nPageFrom, int nPageTo, const PrintProgress& progress = {});

    // Contract: state is the target's; drawing is recorded.
    int Width() const override;
    void SetWidth(int v) override;
    int Height() const override;
    void SetHeight(int v) override;
    DeviceFont Font() const override;
    void SetFont(const DeviceFont& f) override;
    float CurrentX() const override;
    void SetCurrentX(float v) override;
    float CurrentY() const override;
    void SetCurrentY(float v) override;
    float ScaleLeft() const override;
    void SetScaleLeft(float v) override;
    float ScaleTop() const override;
    void SetScaleTop(float v) override;
    float ScaleWidth() const override;
    void SetScaleWidth(float v) override;
    float ScaleHeight() const override;
    void SetScaleHeight(float v) override;
    int DrawWidth() const override;
    void SetDrawWidth(int v) override;
    Colour ForeColor() const override;
    void SetForeColor(Colour v) override;
    int Page() const override;
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;
    QString DeviceName() const override;
    QString DriverName() const override;
    QString Port() const override;
    int Orientation() const override;
    void SetOrientation(int v) override;
    bool PrintsWholePage() const override;
    int PaperSize() const override;
    void SetPaperSize(int v) override;
    int Zoom() const override;
    void SetZoom(int v) override;
    int Copies() const override;
    void SetCopies(int v) override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;
    void PrintText(const QString& text) override;
    float ScaleX(float value, int fromMode, int toMode) override;
    float ScaleY(float value, int fromMode, int toMode) override;

private:
    void showPage(int n);
    OutputDevice& target() const;
    // A text item at the target's position, font and colour.
    RecordedItem textItem();

    std::shared_ptr<clsRptPages> pages_;
    std::shared_ptr<OutputDevice> target_;
    int targetKind_ = 0;
    bool firstPageShown_ = false;
    std::function<void(int)> onPageNumber_;
    std::function<void()> onIdle_;
};

}  // namespace quillon
