// The whole print run on a large report: 60,000 detail rows laid out into
// 2,000 pages (30 rows a page), once into the preview's page store and once
// to a PDF through the Qt printer device. Reports time per page, peak memory
// and, for the preview, when the first page was complete.
#include <quillon/device_pagestore.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_screen.h>
#include <quillon/preview_window.h>
#include <quillon/device_text.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <benchmark/benchmark.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 60000;
constexpr int kRowsPerPage = 30;

using kd::test::ensureApp;

// Resident and peak resident memory of the process, MiB.
double statusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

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
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    double balance = 0;
    Clock::time_point start;
    double firstPageMs = 0;
    std::shared_ptr<clsRptPages> pages;  // what the preview window keeps

    bool Load() override { return true; }
    // Page 1 is complete (and shown by the preview) when page 2 starts.
    void NewPage(std::int16_t n) override
    {
        if (n != 2)
            return;
        firstPageMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (auto store = oReport()->oRptPrMain().oRptOutput)
            pages = store->Pages();
    }
    void InitPrint(std::string&, std::string&, std::string&) override
    {
        rows->pos = 0;
        balance = 0;
        tblSource(rows);
    }
    void MoveFirst(std::int32_t&) override { rows->MoveFirst(); }
    void MoveNext(std::int32_t&) override { rows->MoveNext(); }
    dao::Variant GetFldValue(const std::string& s) override
    {
        const int r = rows->pos;
        switch (s[0]) {
        case 'A': return "RD/" + std::to_string(100000 + r);
        case 'N': return "Depositor number " + std::to_string(r % 997);
        case 'D': return dao::Date::serial(2026, 1 + r % 12, 1 + r % 28);
        case 'M': return dao::Currency::fromWhole(500 + r % 50 * 100);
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
    r->nPageHeaderSecID = 1;
    r->nDetailsSecID = 2;
    r->nPageFooterSecID = 3;
    return r;
}

class BenchEnv : public RptRunEnv {
public:
    QString pdfPath;
    std::shared_ptr<OutputDevice> printer;
    std::shared_ptr<OutputDevice> screen;
    float pageSpace = 0;

    RptReportPtr LoadDefinition(const clsRptID&) override { return statementDefinition(pageSpace); }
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
    QPointer<frmRptPreview> window;
    std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams&) override { return nullptr; }
    std::shared_ptr<OutputDevice> CreateDraft() override { return nullptr; }
};

float a4PageSpace()
{
    MeasuringDevice d;  // A4 portrait, scale = page: space = height - 600
    return static_cast<float>(d.Height()) - 600.0f;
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
        auto env = std::make_shared<BenchEnv>();
        env->pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
        env->pageSpace = a4PageSpace();
        auto pm = std::make_shared<clsRptPrMain>(nullptr, env);
        auto print = std::make_shared<clsRptPrint>();
        print->Attach(pm);
        auto report = std::make_shared<StatementReport>();
        report->oRptID()->nRptID = 1;
        report->oRptPrintParams()->bPrintToScreen = preview;
        report->start = Clock::now();
        print->PrintIt(report, true);
        totalMs = std::chrono::duration<double, std::milli>(Clock::now() - report->start).count();
        firstPageMs = report->firstPageMs;
        pages = pm->iPgNum;
        storedPages = report->pages ? report->pages->Count() : 0;
        if (!preview)
            state.counters["pdf_MiB"] = static_cast<double>(QFileInfo(env->pdfPath).size()) / (1024.0 * 1024.0);
        // The preview window owns the pages now; measure with them alive.
        state.counters["peak_MiB"] = statusMiB("VmHWM:");
        state.counters["rss_MiB"] = statusMiB("VmRSS:");
        if (env->window) {
            state.counters["window_pages"] = env->window->TotalPages();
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

static void BM_Statement2000PagesToPdf(benchmark::State& state) { runStatement(state, false); }
static void BM_Statement2000PagesToPageStore(benchmark::State& state) { runStatement(state, true); }

BENCHMARK(BM_Statement2000PagesToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statement2000PagesToPageStore)->Iterations(1)->Unit(benchmark::kMillisecond);
