// Every window the menus open, on a copy of the generated agency started
// through the program's own start-up and signed in as the administrator:
// each item of the assembled command table that opens a registered form or
// routine is clicked as the main window clicks it, and timed until its window
// (or the pick list or dialog it shows first) is on screen with its lists'
// first page, count and totals (goal: 150 ms). The table is the command
// table itself, so a window a module adds is timed without a line here.
//
// Left out: the main window's own commands (window arrangement, agency
// selection, passwords) and the two that work on the files as they open
// (File > Rewriting, File > Conversion). A dialog the window shows first (a
// pick list, a date range) is closed unanswered once shown: its time is the
// window's.
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  copy and use that agency
//   otherwise                                  one generated here at KD_BENCH_SCALE (default 1)

#include "wiring.h"
#include "tests/generated_start.h"

#include "../list_bench.h"

#include <agency_generator.h>

#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/databases.h>
#include <kd/data/lanctrl.h>
#include <testsupport/bench.h>
#include <testsupport/qtapp.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace kd;

constexpr int kOpenRuns = 3;
constexpr double kGoalMs = 150;
// A window slower than this at its first opening is not opened again.
constexpr double kOnceOverMs = 3000;

// Targets that work on the open agency's files rather than show them.
const std::set<std::string> kNotTimed = {"frmRewiting", "frmConversion"};

fs::path scratch()
{
    static const fs::path p = [] {
        fs::path d = fs::temp_directory_path() / ("kd-menu-windows-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return p;
}

// The agency's folders: KD_GEN_DIR's copied (its lock files left behind),
// else one generated here.
gen::GeneratedAgency makeAgency()
{
    const fs::path root = scratch() / "agency";
    if (const char* g = std::getenv("KD_GEN_DIR"); g && *g) {
        fs::create_directories(root);
        for (const char* sub : {"data", "prog"}) {
            fs::create_directories(root / sub);
            for (const auto& f : fs::directory_iterator(fs::path(g) / sub))
                if (f.is_regular_file() && f.path().extension() != ".lck")
                    fs::copy_file(f.path(), root / sub / f.path().filename());
        }
        gen::GeneratedAgency a;
        a.programFolder = (root / "prog").string();
        a.dataFolder = (root / "data").string();
        a.agencyName = "Ramesh Sharma";
        return a;
    }
    fs::create_directories(root);
    gen::GeneratedAgency a = gen::CreateGeneratedAgency(root.string());
    gen::GenOptions opt;
    double scale = 1.0;
    if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
    opt.scale = bench::sized(scale, 0.002);
    gen::PopulateAgency(opt);
    for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates})
        if (*d && d->isOpen()) d->close();
    return a;
}


std::unique_ptr<frmAppMain> gMain;

struct Timed {
    const shell::MenuEntry* entry = nullptr;
    std::string path;    // the menus above it and its caption
    std::string shown;   // what showed: the window's title (a dialog's, when one came first)
    std::string box;     // the first message box, if any
    std::vector<double> ms;
};
std::vector<Timed> gTimed;

std::string plain(std::string caption)
{
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return caption;
}

// Reachable by the user: an item shown and enabled with every menu above it.
bool reachable(const shell::MenuEntry& e)
{
    if (e.kind != shell::MenuKind::Item || e.target.empty() || e.target[0] == '@' || kNotTimed.count(e.target) ||
        !shell::hasForm(e.target))
        return false;
    for (const shell::MenuEntry* m = &e; m; m = shell::findMenuEntry(m->parent))
        if (!gMain->menuEnabled(m->name) || !gMain->menuVisible(m->name)) return false;
    return true;
}

std::string menuPath(const shell::MenuEntry& e)
{
    std::string p = plain(e.caption);
    for (const shell::MenuEntry* m = shell::findMenuEntry(e.parent); m; m = shell::findMenuEntry(m->parent))
        p = plain(m->caption) + " > " + p;
    return p;
}

std::set<QWidget*> openWindows()
{
    std::set<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) s.insert(w);
    for (QMdiSubWindow* sub : gMain->mdiArea()->subWindowList()) s.insert(sub);
    return s;
}

// The window (a top-level one or the main window's child) opened since `before`.
QWidget* newWindow(const std::set<QWidget*>& before)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != gMain.get() && !before.count(w)) return w;
    for (QMdiSubWindow* sub : gMain->mdiArea()->subWindowList())
        if (!before.count(sub)) return sub;
    return nullptr;
}

void closeNew(const std::set<QWidget*>& before)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != gMain.get() && !before.count(w)) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        }
    gMain->CloseAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// One click on the item: the time until what it opened is on screen with
// its lists counted. A window that waits on the user (a modal dialog, a
// modal form) is timed from within its own loop and closed there.
double openOnce(Timed& t, widgets::ScriptedAnswers& answers)
{
    const shell::MenuEntry& e = *t.entry;
    const std::set<QWidget*> before = openWindows();
    answers.clear();
    QElapsedTimer clock;
    double ms = -1;
    bool inside = true;
    std::string shown;
    QTimer waits;
    waits.setInterval(0);
    QObject::connect(&waits, &QTimer::timeout, [&] {
        if (!inside || ms >= 0) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w) w = newWindow(before);
        if (!w) return;
        while (bench::lists::countsPending(w)) QApplication::processEvents();
        ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        shown = w->windowTitle().toStdString();
        waits.stop();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    waits.start();
    clock.start();
    try {
        shell::openForm(e.target, e.call);
    } catch (const std::exception& x) {
        t.box = std::string("error: ") + x.what();
    }
    inside = false;
    waits.stop();
    if (ms < 0) {
        QApplication::processEvents();
        while (bench::lists::countsPending(gMain.get())) QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != gMain.get() && !before.count(w))
                while (bench::lists::countsPending(w)) QApplication::processEvents();
        ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (QWidget* w = newWindow(before)) shown = w->windowTitle().toStdString();
    }
    if (!shown.empty()) t.shown = shown;
    if (t.box.empty() && answers.count() > 0) t.box = answers.messages().front().text;
    closeNew(before);
    return ms;
}

widgets::ScriptedAnswers* gAnswers = nullptr;

void registerWindows()
{
    for (const shell::MenuEntry& e : shell::menuTable()) {
        if (!reachable(e)) continue;
        Timed t;
        t.entry = &e;
        t.path = menuPath(e);
        gTimed.push_back(t);
    }
    for (std::size_t i = 0; i < gTimed.size(); ++i) {
        benchmark::RegisterBenchmark(("BM_Open/" + gTimed[i].entry->name).c_str(),
                                     [i](benchmark::State& state) {
                                         Timed& t = gTimed[i];
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             if (!t.ms.empty() && t.ms.front() > kOnceOverMs) {
                                                 state.ResumeTiming();
                                                 continue;
                                             }
                                             state.ResumeTiming();
                                             const double ms = openOnce(t, *gAnswers);
                                             state.PauseTiming();
                                             t.ms.push_back(ms);
                                             state.ResumeTiming();
                                         }
                                         if (t.box.rfind("error: ", 0) == 0) state.SkipWithError(t.box.c_str());
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(bench::sized(kOpenRuns, 1));
    }
}

double median(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void quietNotices(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains("propagateSizeHints")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietNotices);
    test::ensureApp();
    const dao::ClockScope clock(gen::DefaultAsOf());
    int rc = 1;
    {
        const gen::GeneratedAgency agency = makeAgency();
        WireProgram();
        widgets::ScriptedAnswers answers;
        gAnswers = &answers;
        // The first opening brings the files forward (indexes made once): not timed.
        kd::GenStartAnswers start;
        gMain = kd::StartGeneratedProgram(agency, QString::fromStdString(agency.agencyName), start);
        if (!gMain || !gbAgencyOpen) {
            std::fprintf(stderr, "the agency did not open\n");
            return 1;
        }
        gMain->show();
        QApplication::processEvents();
        registerWindows();
        bench::Reporter reporter;
        rc = bench::runAll(argc, argv, reporter);

        std::printf("\nwindows opened from the menus (goal: on screen with their first page within %.0f ms)\n", kGoalMs);
        std::printf("%-70s %-22s %9s  %s\n", "menu item", "opens", "ms", "verdict");
        int over = 0;
        for (const Timed& t : gTimed) {
            const double ms = median(t.ms);
            if (ms < 0) continue;
            const bool ok = ms <= kGoalMs;
            over += ok ? 0 : 1;
            std::string target = t.entry->target;
            if (!t.entry->call.method.empty()) target += "." + t.entry->call.method;
            std::printf("%-70s %-22s %9.1f  %s%s%s%s\n", t.path.substr(0, 70).c_str(), target.substr(0, 22).c_str(), ms,
                        ok ? "ok" : "OVER 150 ms", t.shown.empty() ? "  (no window)" : "",
                        t.box.empty() ? "" : "  box: ", t.box.substr(0, 60).c_str());
        }
        std::printf("%zu windows, %d over %.0f ms\n", gTimed.size(), over, kGoalMs);
        gMain.reset();
        QApplication::processEvents();
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates})
            if (*d && d->isOpen()) d->close();
    }
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    return rc;
}
