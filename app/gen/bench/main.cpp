// Runs every scheme's benchmarks, then each file's summary of ratios.

#include "scheme_bench.h"

#include <testsupport/qtapp.h>

#include <ui/fitform.h>

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kd::bench::schemes {
// Each scheme file's summary (declared here, defined in its file).
int SummarySB(const Reporter&);
int SummaryMIS(const kd::bench::Reporter&);
int SummarySCSS(const kd::bench::Reporter&);
int SummaryPPF(const kd::bench::Reporter&);
int SummaryDailyRD(const Reporter&);
int SummaryNSCKVP(const kd::bench::Reporter&);
int SummaryTD(const kd::bench::Reporter&);
int SummarySBInterest(const Reporter&);
int SummaryReports(const kd::bench::Reporter&);
int SummarySIS(const Reporter&);
int SummarySBPosting(const Reporter&);
}  // namespace kd::bench::schemes

namespace {

// The offscreen platform's notice on every window shown says nothing about the work.
void quietNotices(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains("propagateSizeHints") || msg.contains("does not support raise")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

// The offscreen platform's screen is 800 x 600 unless told otherwise, and a
// grid asks for no more room than its screen has: the windows would open
// narrower than on a screen that holds the main window. The screen is given
// the main window's size. The file it is described in, read as the program
// starts, is returned to be removed.
QString screenForMainWindow()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return {};
    const QString file =
        QDir(QDir::tempPath()).filePath(QStringLiteral("kd-bench-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    out.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                  .arg(kd::ui::kMainWindowSize.width())
                  .arg(kd::ui::kMainWindowSize.height())
                  .toUtf8());
    out.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietNotices);
    const QString screen = screenForMainWindow();
    kd::test::ensureApp();
    if (!screen.isEmpty()) QFile::remove(screen);
    // A filtered run leaves most summaries without their rows: they still
    // print, but only a failed benchmark fails the run.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0 && std::strcmp(argv[i] + 19, "all") != 0
            && argv[i][19] != '\0')
            filtered = true;
    kd::bench::Reporter reporter;
    int rc = kd::bench::runAll(argc, argv, reporter);
    using Summary = int (*)(const kd::bench::Reporter&);
    const Summary summaries[] = {
        kd::bench::schemes::SummarySB,
        kd::bench::schemes::SummaryMIS,
        kd::bench::schemes::SummarySCSS,
        kd::bench::schemes::SummaryPPF,
        kd::bench::schemes::SummaryDailyRD,
        kd::bench::schemes::SummaryNSCKVP,
        kd::bench::schemes::SummaryTD,
        kd::bench::schemes::SummarySBInterest,
        kd::bench::schemes::SummaryReports,
        kd::bench::schemes::SummarySIS,
        kd::bench::schemes::SummarySBPosting,
        nullptr,  // each scheme file adds its summary above this line
    };
    for (Summary s : summaries)
        if (s && s(reporter) != 0 && !filtered) rc = 1;
    return rc;
}
