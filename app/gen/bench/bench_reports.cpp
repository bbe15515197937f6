// Real reports on a generated agency printed to PDF through the engine,
// against raw QPainter drawing the same text lines to a QPdfWriter in the
// same run: the RD account list, the MIS list and the RD ledger of every
// account. Each prints its time, pages and memory (the peak of the run and
// what it added); the summary prints the ratios.

#include "scheme_bench.h"

#include <agency_generator.h>

#include <mis/rpt_holder_list.h>
#include <rd/rpt_holder_lists.h>
#include <rd/rpt_ledger.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>

#include <reporttest/golden_pages.h>

#include <testsupport/qtapp.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The peak from here on is the next run's own.
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The agency, made once for every report: scale 1 is the large agency
// (25,000 RD accounts); KD_BENCH_REPORT_SCALE picks another size.
struct Agency {
    QTemporaryDir dir;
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
        gen::CreateGeneratedAgency(made->dir.path().toStdString(), opt.asOf);
        made->counts = gen::PopulateAgency(opt);
        // The interest columns read the rates, as the program's start-up opens them.
        data::ComnConvZenw::OpenRatesDatabase();
        made->layouts = std::make_unique<reporttest::ReportLayouts>();
        made->pdfFolder = made->dir.filePath(QStringLiteral("pdf")).toStdString();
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

void reportToPdf(benchmark::State& state, const std::string& name)
{
    test::ensureApp();
    Agency& a = agency();
    int pages = 0;
    for (auto _ : state) {
        const double before = statusMiB("VmRSS:");
        resetPeak();
        std::string pdf;
        const quillon::RptIPrintPtr report = reports().at(name)();
        const Clock::time_point start = Clock::now();
        try {
            // The device counts its pages as it makes them: nothing reads the file back.
            pdf = reporttest::printToPdf(*a.layouts, report, a.pdfFolder, {}, &pages);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        state.counters["peak_MiB"] = statusMiB("VmHWM:");
        state.counters["added_MiB"] = statusMiB("VmHWM:") - before;
        if (const auto* timed = dynamic_cast<const TimedLedger*>(report.get());
            timed && timed->firstPageDone != Clock::time_point{})
            state.counters["first_page_ms"] =
                std::chrono::duration<double, std::milli>(timed->firstPageDone - start).count();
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

// The report's text lines ("x,y text" a page), printed once beside the runs.
const reporttest::PageLines& linesOf(const std::string& name)
{
    static std::map<std::string, reporttest::PageLines> kept;
    auto it = kept.find(name);
    if (it == kept.end()) it = kept.emplace(name, reporttest::printPages(*agency().layouts, reports().at(name)())).first;
    return it->second;
}

void rawToPdf(benchmark::State& state, const std::string& name)
{
    test::ensureApp();
    const reporttest::PageLines& lines = linesOf(name);
    const QString path = QString::fromStdString(agency().pdfFolder) + QStringLiteral("/raw.pdf");
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.scale(1200.0 / 1440.0, 1200.0 / 1440.0);  // twips
        QFont body(QStringLiteral("Liberation Serif"));
        body.setPixelSize(180);
        p.setFont(body);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (n > 0) pdf.newPage();
            for (const std::string& l : lines[n]) {
                const std::size_t comma = l.find(','), space = l.find(' ');
                if (comma == std::string::npos || space == std::string::npos) continue;
                const double x = std::atof(l.c_str());
                const double y = std::atof(l.c_str() + comma + 1);
                p.drawText(QPointF(x, y + 160), QString::fromUtf8(l.data() + space + 1, qsizetype(l.size() - space - 1)));
            }
        }
        p.end();
    }
    state.counters["pages"] = double(lines.size());
    if (lines.empty()) state.SkipWithError("no text lines to draw");
}

const int kRepeats = bench::sized(3, 1);

void BM_Report_RdAccountList_Pdf(benchmark::State& s) { reportToPdf(s, "RdAccountList"); }
void BM_Report_RdAccountList_Raw(benchmark::State& s) { rawToPdf(s, "RdAccountList"); }
void BM_Report_MisList_Pdf(benchmark::State& s) { reportToPdf(s, "MisList"); }
void BM_Report_MisList_Raw(benchmark::State& s) { rawToPdf(s, "MisList"); }
void BM_Report_RdLedger_Pdf(benchmark::State& s) { reportToPdf(s, "RdLedger"); }
void BM_Report_RdLedger_Raw(benchmark::State& s) { rawToPdf(s, "RdLedger"); }

BENCHMARK(BM_Report_RdAccountList_Pdf)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_RdAccountList_Raw)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_MisList_Pdf)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_MisList_Raw)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_RdLedger_Pdf)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_RdLedger_Raw)->Iterations(1)->Repetitions(kRepeats)->Unit(benchmark::kMillisecond);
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
        // The raw side draws the lines as the fixed-width recorder placed
        // them, so its page count may differ a little from the PDF's.
        const double rawPages = r.counter(raw, "pages");
        if (e.median <= 0 || q.median <= 0 || pages <= 0 || rawPages <= 0) {
            std::fprintf(stderr, "%s: the engine or raw QPainter printed nothing\n", name);
            rc = 1;
            continue;
        }
        std::printf("%-14s %6.0f pages (raw %.0f)  engine %.1f/%.1f/%.1f ms  raw QPainter %.1f/%.1f/%.1f ms (min/median/max)  "
                    "ratio %.2fx/%.2fx/%.2fx  peak %.0f MiB  added %.0f MiB\n",
                    name, pages, rawPages, e.min, e.median, e.max, q.min, q.median, q.max, e.min / q.min, e.median / q.median,
                    e.max / q.max, r.counter(pdf, "peak_MiB"), r.counter(pdf, "added_MiB"));
        if (r.counter(pdf, "first_page_ms") > 0)
            std::printf("%-14s first page after %.0f ms\n", name, r.counter(pdf, "first_page_ms"));
    }
    rc |= SummaryPreview(r);
    return rc;
}

}  // namespace kd::bench::schemes
