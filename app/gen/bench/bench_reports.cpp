// Real reports on a generated agency printed to PDF through the engine,
// against raw QPainter drawing the same pages (the engine's own texts, fonts,
// positions, rules and boxes, recorded once) to a QPdfWriter in the same run: the RD account list, the MIS list and the RD ledger of every
// account, whose raw side first reads the ledger's rows with plain SQLite
// as the pages print them. Each side runs once untimed, then the sides
// alternate run by run. Each prints its time, pages and memory (the peak of
// the run and what it added); the summary prints the ratios.

#include "scheme_bench.h"

#include <agency_generator.h>

#include <mis/rpt_holder_list.h>
#include <rd/rpt_holder_lists.h>
#include <rd/rpt_ledger.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <quillon/device_pdf.h>
#include <quillon/device_text.h>
#include <quillon/kept_glyphs.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_platform.h>

#include <reporttest/golden_pages.h>

#include <testsupport/qtapp.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <unordered_map>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace kd::bench::schemes {

namespace {

using Clock = std::chrono::steady_clock;

double statusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

// Processor time of every thread of the process so far (ms): the engine
// draws its pages on a thread of its own, which a thread's clock misses.
double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The peak from here on is the next run's own.
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The agency, made once for every report: scale 1 is the large agency
// (25,000 RD accounts); KD_BENCH_REPORT_SCALE picks another size.
struct Agency {
    // Removed as the process ends: at full size it is hundreds of megabytes.
    std::filesystem::path dir = bench::scratchFolder("kd-reports-bench-");
    gen::GenCounts counts;
    std::unique_ptr<reporttest::ReportLayouts> layouts;
    std::string pdfFolder;
};

Agency& agency()
{
    static Agency* a = [] {
        auto* made = new Agency;
        double scale = bench::sized(1.0, 0.002);
        if (const char* s = std::getenv("KD_BENCH_REPORT_SCALE")) scale = std::atof(s);
        gen::GenOptions opt;
        opt.scale = scale;
        gen::CreateGeneratedAgency(made->dir.string(), opt.asOf);
        made->counts = gen::PopulateAgency(opt);
        // The interest columns read the rates, as the program's start-up opens them.
        data::ComnConvZenw::OpenRatesDatabase();
        made->layouts = std::make_unique<reporttest::ReportLayouts>();
        made->pdfFolder = (made->dir / "pdf").string();
        return made;
    }();
    return *a;
}

using MakeReport = std::function<quillon::RptIPrintPtr()>;

// The ledger of every account, noting when its second page starts: the
// moment a preview could show the first.
class TimedLedger : public kd::schemes::rd::clsPrRDLedger {
public:
    Clock::time_point firstPageDone{};
    void NewPage(std::int32_t iNewPageNumber) override
    {
        if (iNewPageNumber == 2 && firstPageDone == Clock::time_point{}) firstPageDone = Clock::now();
        clsPrRDLedger::NewPage(iNewPageNumber);
    }
};

const std::map<std::string, MakeReport>& reports()
{
    static const std::map<std::string, MakeReport> all = {
        {"RdAccountList", [] { return std::make_shared<kd::schemes::rd::clsPrRDAccount>(); }},
        {"MisList", [] { return std::make_shared<kd::schemes::mis::clsPrMISAcnt>(); }},
        {"RdLedger",
         [] {
             auto r = std::make_shared<TimedLedger>();
             r->iGrpOrder = 1;
             for (std::int32_t id = agency().counts.firstRdId; id <= agency().counts.lastRdId; ++id)
                 r->rdIds.push_back(id);
             r->oRptID()->nRptID = kd::schemes::rd::clsPrRDLedger::kReportId;
             return quillon::RptIPrintPtr(r);
         }},
    };
    return all;
}

bool firstRunOf(const std::string& side);

void reportToPdf(benchmark::State& state, const std::string& name)
{
    test::ensureApp();
    Agency& a = agency();
    int pages = 0;
    if (firstRunOf(name)) QFile::remove(QString::fromStdString(reporttest::printToPdf(*a.layouts, reports().at(name)(), a.pdfFolder)));
    for (auto _ : state) {
        const double before = statusMiB("VmRSS:");
        resetPeak();
        std::string pdf;
        const quillon::RptIPrintPtr report = reports().at(name)();
        const Clock::time_point start = Clock::now();
        const double cpuBefore = processCpuMs();
        try {
            // The device counts its pages as it makes them: nothing reads the file back.
            pdf = reporttest::printToPdf(*a.layouts, report, a.pdfFolder, {}, &pages);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        state.counters["all_cpu_ms"] = processCpuMs() - cpuBefore;
        state.counters["peak_MiB"] = statusMiB("VmHWM:");
        state.counters["added_MiB"] = statusMiB("VmHWM:") - before;
        if (const auto* timed = dynamic_cast<const TimedLedger*>(report.get());
            timed && timed->firstPageDone != Clock::time_point{})
            state.counters["first_page_ms"] =
                std::chrono::duration<double, std::milli>(timed->firstPageDone - start).count();
        // With KD_KEEP_PDF_DIR set, the file stays for a look or a comparison.
        reporttest::keepPdf(pdf, name);
        QFile::remove(QString::fromStdString(pdf));
        state.ResumeTiming();
        if (pdf.empty() || pages <= 0) state.SkipWithError("the report printed no pages");
    }
    state.counters["pages"] = pages;
}

// The same report to the preview window: its memory should stay flat in the
// number of pages, as the PDF's does.
void reportToPreview(benchmark::State& state, const std::string& name)
{
    test::ensureApp();
    Agency& a = agency();
    reporttest::PreviewRun run;
    for (auto _ : state) {
        const double before = statusMiB("VmRSS:");
        resetPeak();
        try {
            run = reporttest::printToPreview(*a.layouts, reports().at(name)());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.counters["peak_MiB"] = statusMiB("VmHWM:");
        state.counters["added_MiB"] = statusMiB("VmHWM:") - before;
        if (run.pages <= 0) state.SkipWithError("the preview showed no pages");
    }
    state.counters["pages"] = run.pages;
    state.counters["spooled"] = run.spooled;
    state.counters["slowest_page_ms"] = run.slowestPageMs;
}

void BM_Report_RdLedger_Preview(benchmark::State& s) { reportToPreview(s, "RdLedger"); }

// A PDF device that also keeps what it draws, item by item, in a page store:
// the run it records is a real PDF run, so the store holds the very texts,
// fonts, positions, rules and boxes of the engine's own pages.
class RecordingPdf : public quillon::PdfWriterDevice {
public:
    using PdfWriterDevice::PdfWriterDevice;
    std::shared_ptr<quillon::clsRptPages> pages = [] {
        // Held whole in memory: the raw side must not pay for reading pages back.
        auto all = std::make_shared<quillon::clsRptPages>();
        all->SetPagesInMemory(std::numeric_limits<int>::max());
        return all;
    }();

    float TextHeight(const QString& text) override
    {
        if (quillon::isPrintCommand(text)) pages->Current().addText(textItem(), text);
        return PdfWriterDevice::TextHeight(text);
    }
    void PrintText(const QString& text) override
    {
        pages->Current().addPrintedText(textItem(), text);
        PdfWriterDevice::PrintText(text);
    }
    void Line(int flags, float x1, float y1, float x2, float y2, quillon::Colour colour) override
    {
        noteGeometry();
        const auto kind = flags == quillon::linekind::Box         ? quillon::RecordedItem::Box
                          : flags == quillon::linekind::FilledBox ? quillon::RecordedItem::FilledBox
                                                                  : quillon::RecordedItem::Line;
        auto& items = pages->Current().items;
        bool more = false;
        if (!items.empty()) {
            quillon::RecordedItem& last = items.back();
            more = last.nType == kind && last.ShapeLen == x2 && last.ShapeHeight == y2 && last.lForeColor == colour
                   && quillon::continuesLineRun(last.ShapeXPos, last.ShapeYPos, last.stepX, last.stepY, last.repeat, x1, y1);
        }
        if (!more) {
            quillon::RecordedItem item;
            item.nType = kind;
            item.ShapeXPos = x1;
            item.ShapeYPos = y1;
            item.ShapeLen = x2;
            item.ShapeHeight = y2;
            item.lForeColor = colour;
            items.push_back(item);
        }
        PdfWriterDevice::Line(flags, x1, y1, x2, y2, colour);
    }
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override
    {
        noteGeometry();
        quillon::RecordedItem item;
        item.nType = quillon::RecordedItem::Picture;
        item.ShapeXPos = x;
        item.ShapeYPos = y;
        item.ShapeLen = width;
        item.ShapeHeight = height;
        item.repeat = std::uint32_t(pages->addPicture(picture));
        pages->Current().items.push_back(item);
        PdfWriterDevice::PaintPicture(picture, x, y, width, height);
    }
    void SetDocumentName(const QString& v) override
    {
        PdfWriterDevice::SetDocumentName(v);
        title = v;
    }
    QString title;
    void NewPage() override
    {
        noteGeometry();
        PdfWriterDevice::NewPage();
        pages->AddPage();
        noted_ = false;
        noteGeometry();
    }
    void EndDoc() override
    {
        PdfWriterDevice::EndDoc();
        pages->MarkComplete();
    }

private:
    quillon::RecordedItem textItem()
    {
        noteGeometry();
        quillon::RecordedItem item;
        item.ShapeXPos = CurrentX();
        item.ShapeYPos = CurrentY();
        item.font = std::int16_t(pages->internFont(Font()));
        item.lForeColor = ForeColor();
        return item;
    }
    // A page takes the paper in force when its first thing is drawn.
    void noteGeometry()
    {
        if (noted_) return;
        auto& g = pages->Current().geometry;
        g.Width = Width();
        g.Height = Height();
        g.ScaleWidth = ScaleWidth();
        g.ScaleHeight = ScaleHeight();
        g.Orientation = Orientation();
        g.PaperSize = PaperSize();
        noted_ = true;
    }
    bool noted_ = false;
};

// The installed platform, but the PDF printer is the recording one.
class RecordingPlatform : public quillon::RptPlatform {
public:
    explicit RecordingPlatform(std::shared_ptr<quillon::RptPlatform> inner) : inner_(std::move(inner)) {}
    std::vector<std::string> PrinterNames() const override { return inner_->PrinterNames(); }
    std::string DefaultPrinter() const override { return inner_->DefaultPrinter(); }
    int DefaultPaper(const std::string& p) const override { return inner_->DefaultPaper(p); }
    std::vector<quillon::RptPrinterPaper> PrinterPapers(const std::string& p) const override { return inner_->PrinterPapers(p); }
    std::string PrinterModel(const std::string& p) const override { return inner_->PrinterModel(p); }
    std::shared_ptr<quillon::OutputDevice> CreatePrinterDevice(const QString&, const QString& pdfPath) override
    {
        device = std::make_shared<RecordingPdf>(pdfPath);
        return device;
    }
    std::shared_ptr<RecordingPdf> device;

private:
    std::shared_ptr<quillon::RptPlatform> inner_;
};

// The engine's own pages of a report, recorded once (outside any clock) from
// a real PDF run, with the pages that run made.
struct Recorded {
    std::shared_ptr<quillon::clsRptPages> pages;
    QString title;
    int pdfPages = 0;
};

const Recorded& recordedOf(const std::string& name)
{
    static std::map<std::string, Recorded> kept;
    auto it = kept.find(name);
    if (it != kept.end()) return it->second;
    Agency& a = agency();
    const std::shared_ptr<quillon::RptPlatform> saved = quillon::rptPlatformPtr();
    auto recording = std::make_shared<RecordingPlatform>(saved);
    quillon::setRptPlatform(recording);
    Recorded r;
    try {
        const std::string pdf = reporttest::printToPdf(*a.layouts, reports().at(name)(), a.pdfFolder, {}, &r.pdfPages);
        QFile::remove(QString::fromStdString(pdf));
    } catch (...) {
        quillon::setRptPlatform(saved);
        throw;
    }
    quillon::setRptPlatform(saved);
    if (recording->device) {
        r.pages = recording->device->pages;
        r.title = recording->device->title;
    }
    return kept.emplace(name, std::move(r)).first->second;
}

// A recorded font as the raw replay draws it: the font and the measures
// its texts are placed by.
struct RawReplayFont {
    QFont font;
    qreal ascent = 0, lineHeight = 0;
};

std::vector<RawReplayFont> rawReplayFonts(const quillon::clsRptPages& pages)
{
    std::vector<RawReplayFont> fonts;
    for (const quillon::DeviceFont& f : pages.fonts()) {
        RawReplayFont one{quillon::twipsFont(f)};
        const QFontMetricsF fm(one.font);
        one.ascent = fm.ascent();
        one.lineHeight = fm.height();
        fonts.push_back(one);
    }
    return fonts;
}

// The page's paper on the writer, its margins the writer's least.
void rawReplayPaper(QPdfWriter& pdf, const quillon::PageGeometry& g)
{
    const QPageLayout paper = quillon::rptPageLayout(g.PaperSize, g.Orientation, g.Width, g.Height);
    pdf.setPageSize(paper.pageSize());
    pdf.setPageOrientation(paper.orientation());
    QPageLayout current = pdf.pageLayout();
    current.setUnits(QPageLayout::Point);
    pdf.setPageLayout(quillon::rptPageLayout(g.PaperSize, g.Orientation, g.Width, g.Height, current.minimumMargins()));
}

// What the painter was last given for text, set again only when it changes.
struct RawReplayTextState {
    // Each text shaped once per font, as the engine draws them.
    quillon::KeptGlyphs glyphs;
    int lastFont = -1;
    bool textPen = false;
    quillon::Colour textColour = 0;
};

// A text at the baseline of its font, line by line when it holds breaks.
void rawReplayText(QPainter& p, const quillon::clsRptPage& page, const quillon::RecordedItem& item,
                   const std::vector<RawReplayFont>& fonts, RawReplayTextState& state)
{
    if (item.font != state.lastFont) {
        p.setFont(fonts[std::size_t(item.font)].font);
        state.glyphs.setFont(item.font);
        state.lastFont = item.font;
    }
    if (!state.textPen || state.textColour != item.lForeColor) {
        p.setPen(quillon::toQColor(item.lForeColor));
        state.textColour = item.lForeColor;
        state.textPen = true;
    }
    const RawReplayFont& f = fonts[std::size_t(item.font)];
    const QString text = QString::fromUtf8(page.texts.data() + item.textAt + 1, qsizetype(item.textLen) - 1);
    qreal y = qreal(item.ShapeYPos) + f.ascent;
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        state.glyphs.drawText(p, QPointF(qreal(item.ShapeXPos), y), text);
        return;
    }
    for (const QString& line : quillon::splitTextLines(text)) {
        state.glyphs.drawText(p, QPointF(qreal(item.ShapeXPos), y), line);
        y += f.lineHeight;
    }
}

// A box, picture, rule or repeated box; `pen` is the width of a line.
void rawReplayShape(QPainter& p, const quillon::clsRptPages& pages, const quillon::RecordedItem& item, qreal pen)
{
    const QPointF at(qreal(item.ShapeXPos), qreal(item.ShapeYPos));
    const QColor c = quillon::toQColor(item.lForeColor);
    if (item.nType == quillon::RecordedItem::FilledBox) {
        p.fillRect(QRectF(at, QSizeF(qreal(item.ShapeLen), qreal(item.ShapeHeight))).normalized(), c);
        return;
    }
    if (item.nType == quillon::RecordedItem::Picture) {
        p.drawImage(QRectF(at, QSizeF(qreal(item.ShapeLen), qreal(item.ShapeHeight))), pages.picture(int(item.repeat)));
        return;
    }
    QPen line(c);
    line.setWidthF(pen);
    p.setBrush(Qt::NoBrush);
    if (item.nType == quillon::RecordedItem::Box) {
        p.setPen(line);
        for (std::uint32_t k = 0; k < item.repeat; ++k)
            p.drawRect(QRectF(at + QPointF(qreal(item.stepX) * k, qreal(item.stepY) * k),
                              QSizeF(qreal(item.ShapeLen), qreal(item.ShapeHeight))).normalized());
        return;
    }
    const QPointF along(qreal(item.ShapeLen), qreal(item.ShapeHeight));
    if (item.repeat > 1) {
        // A dotted rule: one dashed stroke, as the engine draws it.
        const qreal len = std::hypot(along.x(), along.y());
        const qreal step = std::hypot(qreal(item.stepX), qreal(item.stepY));
        if (len > 0 && step > len) line.setDashPattern({len / pen, (step - len) / pen});
        p.setPen(line);
        p.drawLine(at, at + QPointF(qreal(item.stepX), qreal(item.stepY)) * (item.repeat - 1) + along);
        return;
    }
    p.setPen(line);
    p.drawLine(at, at + along);
}

// Raw QPainter: the recorded items drawn with plain calls onto a QPdfWriter
// set as the engine sets its own (resolution, title, creator, each page's
// paper), texts at the baseline of their font, each text's glyphs kept per
// font as the engine keeps them.
int replayRaw(const quillon::clsRptPages& pages, const QString& title, const QString& path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(1200);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Quillon"));
    const std::vector<RawReplayFont> fonts = rawReplayFonts(pages);
    rawReplayPaper(pdf, pages.Page(1)->geometry);
    QPainter p;
    if (!p.begin(&pdf)) return 0;
    // The hints the engine draws with; kept glyphs are drawn only under them.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const qreal toDevice = 1200.0 / 1440.0;
    const qreal pen = 1440.0 / 1200.0;
    RawReplayTextState state;
    for (int n = 1; n <= pages.Count(); ++n) {
        const quillon::RptPageHandle held = pages.Page(n);
        const quillon::clsRptPage& page = *held;
        if (n > 1) {
            rawReplayPaper(pdf, page.geometry);
            pdf.newPage();
        }
        const quillon::PageGeometry& g = page.geometry;
        QTransform t;
        t.scale(qreal(g.Width) / qreal(g.ScaleWidth != 0 ? g.ScaleWidth : float(g.Width)),
                qreal(g.Height) / qreal(g.ScaleHeight != 0 ? g.ScaleHeight : float(g.Height)));
        p.setWorldTransform(t * QTransform::fromScale(toDevice, toDevice));
        state.textPen = false;
        for (const quillon::RecordedItem& item : page.items) {
            if (item.nType == quillon::RecordedItem::Text) {
                rawReplayText(p, page, item, fonts, state);
                continue;
            }
            state.textPen = false;
            rawReplayShape(p, pages, item, pen);
        }
    }
    p.end();
    return pages.Count();
}

// What the raw side reads of a report's rows before drawing, as the engine
// reads them: the lists' accounts with their holders, the account list's
// balances adding up every instalment of the agency, and the ledger's every
// instalment. Returns the rows read.
using RawRead = long (*)();

// The scheme file with the agency file attached as "agent", as the layer opens them.
sqlite3* rawReportFiles()
{
    sqlite3* raw = openRawLikeLayer(gdbPos.name());
    const std::string agent = "file:" + gdbAgent.name() + "?mode=ro";
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(raw, "ATTACH ? AS agent", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, agent.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE) {
        sqlite3_close(raw);
        return nullptr;
    }
    kd::bench::rawPageCache(raw);
    return raw;
}

// Each column read as the value it is, as a page prints it.
struct RawCells {
    std::size_t bytes = 0;
    void operator()(sqlite3_stmt* st, int i)
    {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: bytes += static_cast<std::size_t>(sqlite3_column_int64(st, i) & 1); break;
        case SQLITE_FLOAT: bytes += sqlite3_column_double(st, i) > 0 ? 1 : 0; break;
        case SQLITE_TEXT:
            sqlite3_column_text(st, i);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, i));
            break;
        default: break;
        }
    }
};

// The report's files opened as the layer opens them, `read` run on them with
// the cells it reads, then closed. Returns the rows `read` says it read.
template <class Read>
long onReportFiles(const Read& read)
{
    sqlite3* raw = rawReportFiles();
    if (!raw) return -1;
    RawCells cell;
    const long rows = read(raw, cell);
    sqlite3_close(raw);
    benchmark::DoNotOptimize(cell.bytes);
    return rows;
}

// Each account row's columns read, and what `looked` finds for its id (the
// first column). Returns the rows read.
template <class Look>
long accountRowsRead(RawStmt& accounts, int columns, RawCells& cell, const Look& looked)
{
    long rows = 0;
    while (accounts.row()) {
        for (int c = 0; c < columns; ++c) cell(accounts.st, c);
        cell.bytes += looked(sqlite3_column_int64(accounts.st, 0));
        ++rows;
    }
    accounts.reset();
    return rows;
}

// The ledger's rows as plain SQLite gives them in the print's order: the
// accounts with their holders by holder, account number and id (one
// statement), then each account's transactions in date order through
// RD_Tran's index (one statement prepared once), every column the pages
// print read as the value it is.
long rawLedgerRows()
{
    return onReportFiles([](sqlite3* raw, RawCells& cell) {
        long rows = 0;
        RawStmt accounts(raw,
                         "SELECT m.RD_IdNo, m.Acnt_No, m.Card_No, m.Deno_Amt, m.Pass_Date, i.Indv_Name, i.Indv_NmPst "
                         "FROM RD_Main AS m INNER JOIN agent.INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
                         "WHERE m.RD_IdNo BETWEEN ? AND ? "
                         "ORDER BY i.Indv_NmPst, m.Indv_Sno, m.iAcnt_No, m.RD_IdNo");
        RawStmt trans(raw,
                      "SELECT Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, Rebate_Amt, Depo_By, "
                      "Chk_No, Chk_Date, IsDisHonoured, DisHonouredDate FROM RD_Tran WHERE RD_Idno = ? "
                      "ORDER BY Tran_Date, Tran_Idno");
        accounts.integer(1, agency().counts.firstRdId);
        accounts.integer(2, agency().counts.lastRdId);
        while (accounts.row()) {
            for (int c = 0; c < 7; ++c) cell(accounts.st, c);
            trans.integer(1, sqlite3_column_int64(accounts.st, 0));
            while (trans.row()) {
                for (int c = 0; c < 12; ++c) cell(trans.st, c);
                ++rows;
            }
            trans.reset();
        }
        accounts.reset();
        return rows;
    });
}

// The account list's rows as plain SQLite gives them: every account's
// balance first, its paid deposits added up exactly in one pass of RD_Tran's
// index by account, and for the accounts with a penalty or rebate those
// rows' pairs, each rounded to the paisa; then the accounts with their
// holders in the print's order (one statement), each row's balance looked
// up. Returns the accounts read.
long rawAccountListRows()
{
    return onReportFiles([](sqlite3* raw, RawCells& cell) {
        constexpr const char* paid = "Tran_Type = 1 AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";
        std::unordered_map<std::int64_t, std::int64_t> balances;
        balances.reserve(static_cast<std::size_t>(agency().counts.lastRdId - agency().counts.firstRdId + 1));
        std::vector<std::int64_t> carrying;
        RawStmt sums(raw, (std::string("SELECT RD_Idno, Sum(CASE WHEN ") + paid +
                           " THEN CAST(round(Tran_Amt * 10000) AS INTEGER) END), Max(Pnlt_Amt <> 0 OR Rebate_Amt <> 0) "
                           "FROM RD_Tran GROUP BY RD_Idno")
                              .c_str());
        while (sums.row()) {
            balances.emplace(sqlite3_column_int64(sums.st, 0), sqlite3_column_int64(sums.st, 1));
            if (sqlite3_column_int(sums.st, 2) != 0) carrying.push_back(sqlite3_column_int64(sums.st, 0));
        }
        sums.reset();
        RawStmt pairs(raw, (std::string("SELECT Pnlt_Amt, Rebate_Amt, Count(*) FROM RD_Tran WHERE RD_Idno = ? AND ") +
                            paid + " AND (Pnlt_Amt <> 0 OR Rebate_Amt <> 0) GROUP BY Pnlt_Amt, Rebate_Amt")
                               .c_str());
        const auto paise = [](double v) { return static_cast<std::int64_t>(std::llround(static_cast<float>(v) * 100.0)); };
        for (const std::int64_t id : carrying) {
            pairs.integer(1, id);
            while (pairs.row())
                balances[id] += (paise(sqlite3_column_double(pairs.st, 0)) - paise(sqlite3_column_double(pairs.st, 1))) *
                                100 * sqlite3_column_int64(pairs.st, 2);
            pairs.reset();
        }
        RawStmt accounts(raw,
                         "SELECT m.RD_IdNo, m.Acnt_No, m.Card_No, m.Pass_Date, m.Status, m.Mat_Date, m.AcMat_Date, "
                         "m.Mat_Amt, m.Deno_Amt, i.Indv_Name, i.Indv_Add1, i.Indv_Add2, i.Indv_City "
                         "FROM RD_Main AS m INNER JOIN agent.INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
                         "ORDER BY i.Indv_Name, m.Pass_Date, m.iAcnt_No, m.RD_IdNo");
        return accountRowsRead(accounts, 13, cell, [&](std::int64_t id) {
            const auto b = balances.find(id);
            return b == balances.end() ? std::size_t{0} : static_cast<std::size_t>(b->second & 1);
        });
    });
}

// The MIS list's rows as plain SQLite gives them: the joint holders' names
// once, by account, then the accounts with their holders, families and
// branches in the print's order (one statement), each row's joint names
// looked up. Returns the accounts read.
long rawMisListRows()
{
    return onReportFiles([](sqlite3* raw, RawCells& cell) {
        RawStmt attach(raw, "ATTACH ? AS common");
        attach.text(1, "file:" + gdbCommon.name() + "?mode=ro");
        attach.done();
        std::unordered_map<std::int64_t, std::string> joint;
        RawStmt holders(raw, "SELECT Schm_Idno, BH_Name, BH_Name_1 FROM BH_Holder WHERE Scheme = ? "
                             "ORDER BY Schm_Idno, BH_Srno");
        holders.integer(1, kd::data::rules::SchemeCode::MIS);
        while (holders.row()) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(holders.st, 1));
            joint.try_emplace(sqlite3_column_int64(holders.st, 0), name ? name : "");
        }
        holders.reset();
        RawStmt accounts(raw,
                         "SELECT m.MIS_IdNo, m.Acnt_No, m.Pass_Date, m.Open_Date, m.MIS_Amt, m.Mat_Date, m.Mat_Amt, "
                         "m.AcMat_Date, m.Status, i.Indv_Name, i.Indv_Add1, i.Indv_Add2, i.Indv_Add3, i.Indv_Add4, "
                         "f.Fmly_Name, b.Brnc_Name "
                         "FROM MIS_Main AS m CROSS JOIN agent.INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
                         "LEFT JOIN agent.FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno "
                         "LEFT JOIN common.BranchMaster AS b ON b.Brnc_Sno = m.Brnc_Sno "
                         "ORDER BY i.Indv_Name, m.Indv_Sno, CAST(m.Acnt_No AS INTEGER), m.Acnt_No, m.Pass_Date, "
                         "m.MIS_IdNo");
        return accountRowsRead(accounts, 16, cell, [&](std::int64_t id) {
            const auto j = joint.find(id);
            return j == joint.end() ? std::size_t{0} : j->second.size();
        });
    });
}

RawRead rawReadOf(const std::string& name)
{
    if (name == "MisList") return rawMisListRows;
    if (name == "RdLedger") return rawLedgerRows;
    if (name == "RdAccountList") return rawAccountListRows;
    return nullptr;
}

// One untimed run of each side before its first timed one: the first run
// of a process pays for fonts, code and the file's pages, which no later
// run does.
bool firstRunOf(const std::string& side)
{
    static std::set<std::string> done;
    return done.insert(side).second;
}

void rawToPdf(benchmark::State& state, const std::string& name)
{
    test::ensureApp();
    const Recorded& r = recordedOf(name);
    if (!r.pages || r.pages->Count() <= 0) {
        state.SkipWithError("the engine recorded no pages");
        return;
    }
    const QString path = QString::fromStdString(agency().pdfFolder) + QStringLiteral("/raw.pdf");
    const RawRead read = rawReadOf(name);
    int pages = 0;
    long rows = 0;
    if (firstRunOf(name + "Raw")) {
        if (read) read();
        replayRaw(*r.pages, r.title, path);
    }
    for (auto _ : state) {
        const double cpuBefore = processCpuMs();
        if (read) rows = read();
        pages = replayRaw(*r.pages, r.title, path);
        state.counters["all_cpu_ms"] = processCpuMs() - cpuBefore;
    }
    if (read && rows <= 0) state.SkipWithError("raw SQLite read none of the report's rows");
    if (read) state.counters["rows"] = static_cast<double>(rows);
    // Kept beside the engine's, to compare what each side drew.
    reporttest::keepPdf(path.toStdString(), name + "Raw");
    QFile::remove(path);
    state.counters["pages"] = pages;
    state.counters["engine_pages"] = r.pdfPages;
    if (pages <= 0) state.SkipWithError("raw QPainter drew no pages");
}

// KD_BENCH_REPORT_REPEATS runs each side more times, for a steadier spread
// or a profile of the report alone.
int reportRepeats()
{
    if (const char* r = std::getenv("KD_BENCH_REPORT_REPEATS"); r && std::atoi(r) > 0) return std::atoi(r);
    return bench::sized(5, 1);
}
const int kRepeats = reportRepeats();

void BM_Report_RdAccountList_Pdf(benchmark::State& s) { reportToPdf(s, "RdAccountList"); }
void BM_Report_RdAccountList_Raw(benchmark::State& s) { rawToPdf(s, "RdAccountList"); }
void BM_Report_MisList_Pdf(benchmark::State& s) { reportToPdf(s, "MisList"); }
void BM_Report_MisList_Raw(benchmark::State& s) { rawToPdf(s, "MisList"); }
void BM_Report_RdLedger_Pdf(benchmark::State& s) { reportToPdf(s, "RdLedger"); }
void BM_Report_RdLedger_Raw(benchmark::State& s) { rawToPdf(s, "RdLedger"); }

// Each report's engine and raw runs side by side, a pair at a time: run
// after run of one side, then of the other, the machine's load moved
// between them and the ratio with it (1.44x, then 0.98x).
const bool kPairsRegistered = [] {
    bench::registerPairs("BM_Report_RdAccountList_Pdf", BM_Report_RdAccountList_Pdf, "BM_Report_RdAccountList_Raw",
                         BM_Report_RdAccountList_Raw, kRepeats);
    bench::registerPairs("BM_Report_MisList_Pdf", BM_Report_MisList_Pdf, "BM_Report_MisList_Raw", BM_Report_MisList_Raw,
                         kRepeats);
    bench::registerPairs("BM_Report_RdLedger_Pdf", BM_Report_RdLedger_Pdf, "BM_Report_RdLedger_Raw",
                         BM_Report_RdLedger_Raw, kRepeats);
    return true;
}();
BENCHMARK(BM_Report_RdLedger_Preview)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The preview's peak beside the same report's to PDF.
int SummaryPreview(const Reporter& r)
{
    const double pages = r.counter("BM_Report_RdLedger_Preview", "pages");
    if (pages <= 0) {
        std::fprintf(stderr, "RdLedger: the preview showed nothing\n");
        return 1;
    }
    std::printf("%-14s %6.0f pages to the preview (%.0f spooled)  peak %.0f MiB  added %.0f MiB  (PDF peak %.0f MiB)  "
                "slowest page shown %.1f ms\n",
                "RdLedger", pages, r.counter("BM_Report_RdLedger_Preview", "spooled"),
                r.counter("BM_Report_RdLedger_Preview", "peak_MiB"), r.counter("BM_Report_RdLedger_Preview", "added_MiB"),
                r.counter("BM_Report_RdLedger_Pdf", "peak_MiB"), r.counter("BM_Report_RdLedger_Preview", "slowest_page_ms"));
    return 0;
}

int SummaryReports(const Reporter& r)
{
    int rc = 0;
    for (const char* name : {"RdAccountList", "MisList", "RdLedger"}) {
        const std::string pdf = std::string("BM_Report_") + name + "_Pdf";
        const std::string raw = std::string("BM_Report_") + name + "_Raw";
        const Spread e = spreadOf(r, pdf), q = spreadOf(r, raw);
        const double pages = r.counter(pdf, "pages");
        // The raw side replays the engine's own recorded pages: the same count.
        const double rawPages = r.counter(raw, "pages");
        if (e.median <= 0 || q.median <= 0 || pages <= 0 || rawPages <= 0) {
            std::fprintf(stderr, "%s: the engine or raw QPainter printed nothing\n", name);
            rc = 1;
            continue;
        }
        if (rawPages != pages || r.counter(raw, "engine_pages") != pages) {
            std::fprintf(stderr, "%s: the engine printed %.0f pages, raw QPainter %.0f\n", name, pages, rawPages);
            rc = 1;
        }
        std::printf("%-14s %6.0f pages (raw %.0f)  engine %.1f/%.1f/%.1f ms  raw %.1f/%.1f/%.1f ms (min/median/max)  "
                    "pairs' %s  peak %.0f MiB  added %.0f MiB\n",
                    name, pages, rawPages, e.min, e.median, e.max, q.min, q.median, q.max,
                    ratioText(r.pairedRatio(pdf, raw), 1.0).c_str(), r.counter(pdf, "peak_MiB"), r.counter(pdf, "added_MiB"));
        // Every thread's processor time, of the last run of each: what the
        // ratio tends to when other work leaves the engine one processor.
        if (r.counter(pdf, "all_cpu_ms") > 0 && r.counter(raw, "all_cpu_ms") > 0)
            std::printf("%-14s processor time of all threads: engine %.0f ms, raw %.0f ms (%.2fx)\n", name,
                        r.counter(pdf, "all_cpu_ms"), r.counter(raw, "all_cpu_ms"),
                        r.counter(pdf, "all_cpu_ms") / r.counter(raw, "all_cpu_ms"));
        if (r.counter(raw, "rows") > 0)
            std::printf("%-14s raw side: plain SQLite read its %.0f rows, then QPainter drew the pages\n", name,
                        r.counter(raw, "rows"));
        if (r.counter(pdf, "first_page_ms") > 0)
            std::printf("%-14s first page after %.0f ms\n", name, r.counter(pdf, "first_page_ms"));
    }
    rc |= SummaryPreview(r);
    return rc;
}

}  // namespace kd::bench::schemes
