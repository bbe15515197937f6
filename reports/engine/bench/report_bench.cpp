// The whole print run on a large report: 60,000 detail rows laid out into
// 2,000 pages (30 rows a page), once into the preview's page store and once
// to a PDF through the Qt printer device; beside it raw QPainter drawing the
// same pages to a QPdfWriter. Reports time per page, peak memory and, for the
// preview, when the first page was complete.
#include "pdf_compare.h"

#include <quillon/device_pagestore.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_screen.h>
#include <quillon/preview_window.h>
#include <quillon/device_text.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <dao/format.h>

#include <benchmark/benchmark.h>

#include <testsupport/bench.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

// Both sides derive their row height from this number, so they break pages at the same rows.
constexpr int kRowsPerPage = 30;
// 2,000 pages; three when run small.
const int kRows = kd::bench::sized(60000, 3 * kRowsPerPage);
// Each repetition gives one time, from which printPdfRatios takes min, median and max.
const int kRepeats = kd::bench::sized(5, 1);

using kd::test::ensureApp;

// Resident and peak resident memory of the process, MiB.
double statusMiB(const char* key)
{
    // A line reads like "VmHWM:   123456 kB". The key is passed with its colon, stod skips the
    // blanks and stops at the unit, and KiB / 1024 gives MiB. A key that is not found gives 0.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

// Holds no data, just a row number from 0 that reaches the end at kRows. The texts and amounts are
// computed from pos in StatementReport::GetFldValue, so the benchmark spends no time on a
// database.
class Rows : public clsRptSource {
public:
    int pos = 0;
    bool IsEmpty() const override { return false; }
    bool Eof() const override { return pos >= kRows; }
    double PercentPosition() const override { return 100.0 * pos / kRows; }
    dao::Variant Value(const std::string&) const override { return pos; }
    void MoveFirst() override { pos = 0; }
    void MoveNext() override { ++pos; }
    void MoveLast() override { pos = kRows - 1; }
};

// An account statement: serial, account, name, date, deposit, balance.
class StatementReport : public clsRptIPrint {
public:
    // Shared with the engine through tblSource: the engine's moves and GetFldValue work on the
    // same position.
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    // Running total, raised each time the balance field is asked for. The figures are right as
    // long as that happens once a row, in row order.
    double balance = 0;
    // Set by runStatement just before PrintIt; firstPageMs is counted from here.
    Clock::time_point start;
    double firstPageMs = 0;
    std::shared_ptr<clsRptPages> pages;  // what the preview window keeps

    bool Load() override { return true; }
    // Page 1 is complete (and shown by the preview) when page 2 starts.
    void NewPage(std::int32_t n) override
    {
        // A report of a single page never gets past this test, leaving firstPageMs at 0 and pages
        // null. Even the small run has three pages.
        if (n != 2)
            return;
        firstPageMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (auto store = oReport()->oRptPrMain().oRptOutput)
            pages = store->Pages();
    }
    void InitPrint(std::string&, std::string&, std::string&) override
    {
        // Position and balance go back to the start before the source is handed over, so a second
        // print of the same report would give the same figures.
        rows->pos = 0;
        balance = 0;
        tblSource(rows);
    }
    void MoveFirst(std::int32_t&) override { rows->MoveFirst(); }
    void MoveNext(std::int32_t&) override { rows->MoveNext(); }
    dao::Variant GetFldValue(const std::string& s) override
    {
        // The first letter of the field's text in statementDefinition picks the value: ACCOUNT,
        // NAME, DATE, MONEY or BALANCE. A new column needs a letter of its own. drawRawStatement
        // repeats these formulas, and they must stay alike because the words of both PDFs are
        // compared.
        const int r = rows->pos;
        switch (s[0]) {
        case 'A': return "RD/" + std::to_string(100000 + r);
        case 'N': return "Depositor number " + std::to_string(r % 997);
        // Days stop at 28, so the date exists in any month. Row 100 gives month 1 + 4 and day 1 +
        // 16, which is 17 May 2026.
        case 'D': return dao::Date::serial(2026, 1 + r % 12, 1 + r % 28);
        // The remainder is taken first: row 53 gives 500 + 3 * 100 = 800, and the deposits run
        // from 500 to 5,400.
        case 'M': return dao::Currency::fromWhole(500 + r % 50 * 100);
        // Rows 0, 1 and 2 deposit 500, 600 and 700, so their balances are 500, 1,100 and 1,800.
        case 'B': balance += 500 + r % 50 * 100; return dao::Currency::fromDouble(balance);
        default: return dao::Empty;
        }
    }
};

RptReportPtr statementDefinition(float pageSpace)
{
    auto r = std::make_shared<clsRptReport>();
    r->nRptID = 1;
    const std::int16_t header = 600, footer = 400;
    // The cast cuts the fraction off, which is what makes 30 rows fit. For a page of 16,838 twips,
    // 15,838 / 30 = 527.9 becomes 527, and 30 rows take 15,810. At 528 they would need 15,840, and
    // the last row would no longer fit.
    const auto rowLen = static_cast<std::int16_t>((pageSpace - header - footer) / kRowsPerPage);
    auto ph = r->colSections().Add(1, "Page header", header);
    ph->colRptFields().Add({.nFldSrNo = 1, .iFldType = rptTEXT, .iFldXPos = 0, .iFldYPos = 0,
                            .iFldXLen = 6000, .iFldYLen = 300, .sFldText = "Statement of accounts",
                            .bFldPrintable = true, .sFontName = "Arial", .iFontSize = 12, .bFontBold = true});
    ph->colRptFields().Add({.nFldSrNo = 2, .iFldType = rptPAGENUMBER, .iFldXPos = 8000, .iFldYPos = 0,
                            .iFldXLen = 2000, .iFldYLen = 300, .sFldText = "Page ", .bFldPrintable = true,
                            .nFldHorzAlign = rptFLD_HORZ_ALIGN_RIGHT});
    // A dotted rule: every dot is a line of its own on the device.
    ph->colRptFields().Add({.nFldSrNo = 3, .iFldType = rptLINE, .iFldXPos = 0, .iFldYPos = 500,
                            .iFldXLen = 10000, .iFldYLen = 0, .bFldPrintable = true,
                            .iBorderStyle = LineDotted});
    auto det = r->colSections().Add(2, "Detail", rowLen);
    det->bSectionSqz = false;
    // Positions and widths are in twips and appear again in the cells table of drawRawStatement; a
    // column moved here has to move there too.
    struct Col {
        std::int16_t type;
        const char* text;
        std::int16_t x, w;
        const char* format;
        std::uint8_t align;
    } cols[] = {
        {rptSERIALNUMBER, "X", 0, 700, "", rptFLD_HORZ_ALIGN_RIGHT},
        {rptUDF, "ACCOUNT", 900, 1500, "", rptFLD_HORZ_ALIGN_LEFT},
        {rptUDF, "NAME", 2500, 3000, "", rptFLD_HORZ_ALIGN_LEFT},
        {rptUDF, "DATE", 5600, 1300, "dd/mm/yyyy", rptFLD_HORZ_ALIGN_LEFT},
        {rptUDF, "MONEY", 7000, 1400, "#,##,##0.00", rptFLD_HORZ_ALIGN_RIGHT},
        {rptUDF, "BALANCE", 8500, 1500, "#,##,##0.00", rptFLD_HORZ_ALIGN_RIGHT},
    };
    // Numbers the fields within this section: the six columns get 1 to 6 and the rule below them
    // 7. The other sections start again at 1.
    std::int16_t n = 1;
    for (const auto& c : cols)
        det->colRptFields().Add({.nFldSrNo = n++, .iFldType = c.type, .iFldXPos = c.x, .iFldYPos = 0,
                                 .iFldXLen = c.w, .iFldYLen = 240, .sFldText = c.text,
                                 .sFldFormat = c.format, .bFldPrintable = true,
                                 .nFldHorzAlign = c.align, .sFontName = "Times New Roman", .iFontSize = 9});
    det->colRptFields().Add({.nFldSrNo = n++, .iFldType = rptLINE, .iFldXPos = 0, .iFldYPos = 300,
                             .iFldXLen = 10000, .iFldYLen = 0, .bFldPrintable = true});
    auto pf = r->colSections().Add(3, "Page footer", footer);
    pf->bBottomAlign = true;
    pf->colRptFields().Add({.nFldSrNo = 1, .iFldType = rptTEXT, .iFldXPos = 0, .iFldYPos = 0,
                            .iFldXLen = 6000, .iFldYLen = 240, .sFldText = "Kalvo Dunet",
                            .bFldPrintable = true, .sFontName = "Arial", .iFontSize = 8});
    // These are the numbers passed to Add above; they tell the engine which part each section
    // plays.
    r->nPageHeaderSecID = 1;
    r->nDetailsSecID = 2;
    r->nPageFooterSecID = 3;
    return r;
}

// Stands between the engine and the machine: it hands out the built-in definition and makes the
// output device when asked. pdfPath and pageSpace must be set before PrintIt, because
// LoadDefinition and PlatformPrinter read them during the run. With pageSpace left at 0 the row
// height would come out negative.
class BenchEnv : public RptRunEnv {
public:
    QString pdfPath;
    std::shared_ptr<OutputDevice> printer;
    std::shared_ptr<OutputDevice> screen;
    float pageSpace = 0;

    RptReportPtr LoadDefinition(const clsRptID&) override { return statementDefinition(pageSpace); }
    // A fixed answer, so the run does not depend on the printers set up on the machine.
    int InstalledPrinterCount() const override { return 1; }
    std::shared_ptr<OutputDevice> PlatformPrinter() override
    {
        printer = std::make_shared<QtPrinterDevice>(QStringLiteral("PDF"), pdfPath);
        return printer;
    }
    // The real preview window (offscreen): it shows page 1 as soon as it is
    // complete and takes over the recorded pages.
    std::shared_ptr<OutputDevice> CreateScreen(std::function<void()>, std::unique_ptr<RptProgressDisplay>&) override
    {
        auto s = clsRptScreen::Create(nullptr);
        window = s->PreviewForm();
        screen = s;
        return s;
    }
    // Becomes null by itself when the window is destroyed, and stays null when no screen was
    // created, so runStatement can test it before use.
    QPointer<frmRptPreview> window;
    std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams&) override { return nullptr; }
    std::shared_ptr<OutputDevice> CreateDraft() override { return nullptr; }
};

// The page height comes from the measuring device, while drawRawStatement has 16,838 written out;
// the two must agree for equal row heights.
float a4PageSpace()
{
    MeasuringDevice d;  // A4 portrait: the printer prints the whole page
    return static_cast<float>(d.Height());
}

void runStatement(benchmark::State& state, bool preview)
{
    ensureApp();
    QTemporaryDir dir;
    int pages = 0;
    double totalMs = 0;
    double firstPageMs = 0;
    int storedPages = 0;
    for (auto _ : state) {
        // Environment, engine and report are new in each iteration, so no position, balance or
        // window carries over.
        auto env = std::make_shared<BenchEnv>();
        env->pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
        env->pageSpace = a4PageSpace();
        auto pm = std::make_shared<clsRptPrMain>(nullptr, env);
        auto print = std::make_shared<clsRptPrint>();
        print->Attach(pm);
        auto report = std::make_shared<StatementReport>();
        report->oRptID()->nRptID = 1;
        // This switch alone separates the two engine benchmarks: true sends the run to the preview
        // window, false to the PDF printer.
        report->oRptPrintParams()->bPrintToScreen = preview;
        // Started after the set-up, so the times cover PrintIt alone.
        report->start = Clock::now();
        print->PrintIt(report, true);
        totalMs = std::chrono::duration<double, std::milli>(Clock::now() - report->start).count();
        firstPageMs = report->firstPageMs;
        pages = pm->iPgNum;
        // Null if the report never reached page 2 or there was no page store.
        storedPages = report->pages ? report->pages->Count() : 0;
        if (!preview) {
            state.counters["pdf_MiB"] = static_cast<double>(QFileInfo(env->pdfPath).size()) / (1024.0 * 1024.0);
            // QFile::copy does not overwrite, so the old file goes first; otherwise the comparison
            // would read the first repetition's PDF instead of the last one's.
            QFile::remove(kd_reports_bench::enginePdfPath());
            QFile::copy(env->pdfPath, kd_reports_bench::enginePdfPath());
        }
        // The preview window owns the pages now; measure with them alive.
        state.counters["peak_MiB"] = statusMiB("VmHWM:");
        // What is resident now, against the process-wide peak above, which also remembers earlier
        // benchmarks.
        state.counters["rss_MiB"] = statusMiB("VmRSS:");
        if (env->window) {
            state.counters["window_pages"] = env->window->TotalPages();
            // The window is closed and its pending events are handled before the next run starts.
            env->window->close();
            QCoreApplication::processEvents();
        }
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = pages ? totalMs / pages : 0;
    if (preview) {
        state.counters["stored_pages"] = storedPages;
        state.counters["first_page_ms"] = firstPageMs;
    }
}

}  // namespace

namespace {

// The statement's pages drawn by hand, as a program without the engine would:
// the same texts, rules, fonts and positions on A4 at the PDF's resolution.
void drawRawStatement(const QString& path, int& pages)
{
    QPdfWriter pdf(path);
    // Resolution, paper size and margins are set before the painter starts on the first page. Zero
    // margins put the origin at the corner of the paper.
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    // A twip is 1/1440 inch and a dot 1/1200, so the 10,000 twips of a rule become about 8,333
    // dots.
    const qreal toDevice = 1200.0 / 1440.0;
    p.scale(toDevice, toDevice);  // twips from here on
    auto font = [](const char* family, int points, bool bold) {
        QFont f(QString::fromLatin1(family));
        // A point is 20 twips, so 9 points are 180 units on the scaled painter. A size set in
        // points would be converted by the device's resolution and then scaled once more.
        f.setPixelSize(points * 20);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        return f;
    };
    // The definition asks for Arial and Times New Roman; the Liberation faces have the same
    // character widths.
    const QFont heading = font("Liberation Sans", 12, true);
    const QFont small = font("Liberation Serif", 10, false);  // the page number: the default font
    const QFont body = font("Liberation Serif", 9, false);
    const QFont foot = font("Liberation Sans", 8, false);
    const QFontMetricsF hm(heading), sm(small), bm(body), fm(foot);
    const qreal pageH = 16838, header = 600, footer = 400;
    // Rounded down like the cast in statementDefinition, which gives the same 527 twips.
    const qreal rowLen = std::floor((pageH - header - footer) / kRowsPerPage);
    // 1.2 twips are exactly one dot at this resolution.
    QPen rule(Qt::black, 1.2);
    QPen dotted = rule;
    // Dash lengths count in pen widths: 30 / 1.2 = 25 widths make 30 twips of line, then 30 of
    // gap. The flat cap matters, since Qt's default square cap would lengthen each dash by half a
    // width at both ends.
    dotted.setDashPattern({30 / 1.2, 30 / 1.2});
    dotted.setCapStyle(Qt::FlatCap);
    struct Cell {
        qreal x, w;
        bool right;
    } const cells[6] = {{0, 700, true},     {900, 1500, false},  {2500, 3000, false},
                        {5600, 1300, false}, {7000, 1400, true}, {8500, 1500, true}};
    double balance = 0;
    int row = 0;
    pages = 0;
    while (row < kRows) {
        // The painter begins on an open page, so newPage is due from the second page on. pages
        // ends as the number of pages drawn.
        if (pages++ > 0)
            pdf.newPage();
        p.setFont(heading);
        p.setPen(Qt::black);
        // drawText takes the baseline, so the ascent is added to put the top of the text at the
        // wanted height; the other texts do the same.
        p.drawText(QPointF(0, hm.ascent()), QStringLiteral("Statement of accounts"));
        p.setFont(small);
        const QString pageNo = QStringLiteral("Page %1").arg(pages);
        p.drawText(QPointF(10000 - sm.horizontalAdvance(pageNo), sm.ascent()), pageNo);
        p.setPen(dotted);
        p.drawLine(QPointF(0, 500), QPointF(10000, 500));
        p.setFont(body);
        // Stops at a full page or at the last row, so a row count that is no multiple of 30 would
        // leave a shorter last page.
        for (int i = 0; i < kRowsPerPage && row < kRows; ++i, ++row) {
            const qreal y = header + i * rowLen;
            // Added before the texts are built, because a row's balance includes its own deposit,
            // as in GetFldValue.
            balance += 500 + row % 50 * 100;
            const QString texts[6] = {
                QString::number(row + 1),
                QStringLiteral("RD/%1").arg(100000 + row),
                QStringLiteral("Depositor number %1").arg(row % 997),
                QString::fromStdString(dao::format(dao::Date::serial(2026, 1 + row % 12, 1 + row % 28), "dd/mm/yyyy")),
                QString::fromStdString(dao::format(dao::Currency::fromWhole(500 + row % 50 * 100), "#,##,##0.00")),
                QString::fromStdString(dao::format(dao::Currency::fromDouble(balance), "#,##,##0.00")),
            };
            p.setPen(Qt::black);
            for (int c = 0; c < 6; ++c) {
                // Right-aligned texts end at x + w: a balance starts at 8,500 + 1,500 less its
                // width, so its last digit stands at 10,000.
                const qreal x = cells[c].right ? cells[c].x + cells[c].w - bm.horizontalAdvance(texts[c]) : cells[c].x;
                p.drawText(QPointF(x, y + bm.ascent()), texts[c]);
            }
            p.setPen(rule);
            p.drawLine(QPointF(0, y + 300), QPointF(10000, y + 300));
        }
        p.setFont(foot);
        p.setPen(Qt::black);
        p.drawText(QPointF(0, pageH - footer + fm.ascent()), QStringLiteral("Kalvo Dunet"));
    }
    // Ending the painter finishes the PDF, so the caller's time includes writing it and the size
    // read afterwards is that of the whole file.
    p.end();
}

}  // namespace

// The function names of this benchmark and the raw one are the names printPdfRatios looks up as
// strings. If one is renamed here alone, its times are not found and the comparison is skipped
// without an error.
static void BM_Statement2000PagesToPdf(benchmark::State& state) { runStatement(state, false); }
static void BM_Statement2000PagesToPageStore(benchmark::State& state) { runStatement(state, true); }

static void BM_RawQPainter2000PagesToPdf(benchmark::State& state)
{
    ensureApp();
    QTemporaryDir dir;
    int pages = 0;
    double ms = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("raw.pdf"));
        const auto t0 = Clock::now();
        // Writer, painter and file output all fall inside the timed span, as the engine's device
        // does within PrintIt.
        drawRawStatement(path, pages);
        ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.counters["pdf_MiB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
        QFile::remove(kd_reports_bench::rawPdfPath());
        QFile::copy(path, kd_reports_bench::rawPdfPath());
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = pages ? ms / pages : 0;
}

// One iteration per repetition makes each time a whole print run. In this order the preview comes
// last, so the pages it keeps in memory do not raise the peak reported for the PDF runs.
BENCHMARK(BM_Statement2000PagesToPdf)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainter2000PagesToPdf)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statement2000PagesToPageStore)->Iterations(1)->Unit(benchmark::kMillisecond);
