/*
 * Sets the measured times and the finished PDFs of the two statement benchmarks side by side. The
 * benchmarks copy their last file to the two paths given here, which lie in one temporary
 * directory shared through a function-local static. After the runs printPdfRatios gathers the
 * times by benchmark name, prints the ratios, and then compares page counts and the words of up to
 * three pages. The times and sizes are for reading; a difference in content, or a page that cannot
 * be read, makes the result false.
 */
#include "pdf_compare.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kd_reports_bench {

namespace {

QTemporaryDir& keptPdfDir()
{
    // KD_BENCH_KEEP_PDF set: the files stay to be looked at.
    static QTemporaryDir dir = [] {
        // Made on the first call and destroyed at process exit, which removes the files unless
        // auto-removal is switched off here.
        QTemporaryDir d;
        d.setAutoRemove(qEnvironmentVariableIsEmpty("KD_BENCH_KEEP_PDF"));
        return d;
    }();
    return dir;
}

// The number of page objects in a PDF as Qt writes it.
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray all = f.readAll();
    // The lookahead keeps the page tree's "/Type /Pages" out of the count, as well as longer names
    // that begin with Page. Latin-1 maps each byte to one character, so the binary streams in the
    // file do no harm.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(all).count(page));
}

// The words of page n, sorted (the two sides may place them in another order).
QStringList pdfWords(const QString& path, int n, bool& ok)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                          QString::number(n), path, QStringLiteral("-")});
    // False when the tool does not start, runs longer than 60 seconds or exits with an error.
    ok = p.waitForFinished(60000) && p.exitCode() == 0;
    QStringList words = QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                          Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// Negative values mean that no run was measured; printPdfRatios tests the median for that.
struct Spread {
    double min = -1, median = -1, max = -1;
};

Spread spreadOf(const kd::bench::Reporter& r, const std::string& prefix)
{
    std::vector<double> v;
    // Registered options are appended to a benchmark's name after a slash, so both the bare name
    // and "name/..." count. Asking for the slash keeps out another benchmark whose name merely
    // starts the same way.
    for (const auto& [name, ts] : r.times)
        if (name == prefix || name.rfind(prefix + "/", 0) == 0)
            v.insert(v.end(), ts.begin(), ts.end());
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    // With 5 times this is index 2, the middle one; with an even number it is the upper of the two
    // in the middle.
    return {v.front(), v[v.size() / 2], v.back()};
}

}  // namespace

QString enginePdfPath() { return keptPdfDir().filePath(QStringLiteral("engine.pdf")); }
QString rawPdfPath() { return keptPdfDir().filePath(QStringLiteral("raw.pdf")); }

bool printPdfRatios(const kd::bench::Reporter& reporter)
{
    const char* engineName = "BM_Statement2000PagesToPdf";
    const char* rawName = "BM_RawQPainter2000PagesToPdf";
    const Spread e = spreadOf(reporter, engineName), r = spreadOf(reporter, rawName);
    if (e.median < 0 || r.median < 0)
        return true;  // a filter left one side out: nothing to set side by side
    std::printf("\nPDF of the statement, ms (min / median / max):\n");
    std::printf("  engine       %9.1f %9.1f %9.1f\n", e.min, e.median, e.max);
    std::printf("  raw QPainter %9.1f %9.1f %9.1f\n", r.min, r.median, r.max);
    const double eSize = double(QFileInfo(enginePdfPath()).size());
    const double rSize = double(QFileInfo(rawPdfPath()).size());
    std::printf("  engine/raw: medians' %s, best runs' %.2fx\n", kd::bench::ratioText(e.median, r.median).c_str(),
                e.min / r.min);
    std::printf("  file: engine %.2f MiB, raw %.2f MiB, ratio %.2f (goal at most 1.30)\n", eSize / 1048576.0,
                rSize / 1048576.0, rSize > 0 ? eSize / rSize : 0.0);

    const int ePages = pdfPageCount(enginePdfPath()), rPages = pdfPageCount(rawPdfPath());
    // Two unreadable files would both give -1 and look equal, so a count of 0 or less is refused
    // first.
    if (ePages <= 0 || ePages != rPages) {
        std::fprintf(stderr, "the two PDFs differ: %d pages against %d\n", ePages, rPages);
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        std::printf("  pages: %d on both sides (pdftotext missing: texts not compared)\n", ePages);
        return true;
    }
    // Short files repeat a page instead of asking for one that is not there: with one page this is
    // 1, 1, 1.
    for (int n : {1, std::min(2, ePages), ePages}) {
        bool okE = false, okR = false;
        const QStringList we = pdfWords(enginePdfPath(), n, okE), wr = pdfWords(rawPdfPath(), n, okR);
        // Two empty word lists would be equal too, so a page without words counts as a failure.
        if (!okE || !okR || we.isEmpty() || we != wr) {
            std::fprintf(stderr, "the two PDFs differ in the words of page %d (%lld against %lld words)\n", n,
                         static_cast<long long>(we.size()), static_cast<long long>(wr.size()));
            return false;
        }
    }
    if (!qEnvironmentVariableIsEmpty("KD_BENCH_KEEP_PDF"))
        std::printf("  kept: %s %s\n", qPrintable(enginePdfPath()), qPrintable(rawPdfPath()));
    std::printf("  pages: %d on both sides, same words on pages 1, 2 and the last\n", ePages);
    return true;
}

}  // namespace kd_reports_bench
