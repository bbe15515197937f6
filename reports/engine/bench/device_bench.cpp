// Device-side costs of a large report: recording 2,000 pages in the page
// store, and printing them from the store to a PDF.
#include <quillon/device_pagestore.h>
#include <quillon/device_qtprinter.h>

#include <benchmark/benchmark.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>

#include <sys/resource.h>

using namespace quillon;

namespace {

using kd::test::ensureApp;

// Linux gives ru_maxrss in KiB, hence the division. It is the peak of the whole process and does
// not fall again, so a benchmark that runs later also reports what an earlier one reached.
double peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

constexpr int kPages = 2000;
constexpr int kRowsOnPage = 30;  // 60,000 detail rows in all

// One page as the print run draws it: a heading, 30 rows of six cells with a
// rule under each, and a footer.
void drawReport(OutputDevice& d)
{
    const DeviceFont heading{QStringLiteral("Arial"), 12.0f, true};
    const DeviceFont body{QStringLiteral("Times New Roman"), 9.0f};
    for (int p = 1; p <= kPages; ++p) {
        // The device starts with its first page open, so 2,000 pages take 1,999 calls.
        if (p > 1)
            d.NewPage();
        d.SetFont(heading);
        d.SetCurrentX(720);
        d.SetCurrentY(720);
        d.TextHeight(QStringLiteral("`Collection Report"));
        d.SetFont(body);
        for (int r = 0; r < kRowsOnPage; ++r) {
            // The last row, r = 29, starts at 1440 + 29 * 420 = 13,620 and has its rule at 14,000,
            // clear of the footer at 15,000.
            const float y = 1440.0f + float(r) * 420.0f;
            // Counts on across pages: the first row of page 2 is 31 and the last of page 2,000 is
            // 60,000, so the numbered cells differ from row to row.
            const int n = (p - 1) * kRowsOnPage + r + 1;
            const QString cells[6] = {QString::number(n), QStringLiteral("RD-%1").arg(100000 + n),
                                      QStringLiteral("Depositor %1").arg(n), QStringLiteral("01/04/2025"),
                                      QStringLiteral("1,000.00"), QStringLiteral("%1.00").arg(n * 10)};
            for (int c = 0; c < 6; ++c) {
                d.SetCurrentX(720.0f + float(c) * 1700.0f);
                d.SetCurrentY(y);
                d.TextHeight(u'`' + cells[c]);
            }
            d.Line(linekind::Line, 720, y + 380, 10200, 0, 0xC0C0C0);
        }
        d.SetCurrentX(720);
        d.SetCurrentY(15000);
        d.TextHeight(QStringLiteral("`Page %1").arg(p));
    }
    d.EndDoc();
}

void BM_PageStoreRecord2000Pages(benchmark::State& state)
{
    ensureApp();
    double ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Built inside the timed span. The clock is read before the store goes out of scope, so
        // freeing the pages is not part of ms_per_page.
        clsRptOutput store;
        drawReport(store);
        benchmark::DoNotOptimize(store.Pages()->Count());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // ms is a sum over the iterations, so it is divided by them as well as by the pages.
    state.counters["ms_per_page"] = ms / double(kPages * state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PageStoreRecord2000Pages)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PdfFromPageStore2000Pages(benchmark::State& state)
{
    ensureApp();
    clsRptOutput store;
    // Recorded once, ahead of the loop, so the times below hold the printing alone.
    drawReport(store);
    QTemporaryDir dir;
    double ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QtPrinterDevice pdf(QStringLiteral("PDF"), dir.filePath(QStringLiteral("bench.pdf")));
        pdf.SetPaperSize(9);
        printRecordedPages(*store.Pages(), 1, store.Pages()->Count(), pdf);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_per_page"] = ms / double(kPages * state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PdfFromPageStore2000Pages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
