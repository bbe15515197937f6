// Start-up to an open agency and the pick of an agency, timed on the real
// start-up path (Startup, the agency list, AgntServ::SelectAgency), offscreen,
// with every message box answered by the message component. The data folders
// are made once per run through the real group creation (masters::StoreGroup),
// and a generated agency (KD_BENCH_SCALE, default 1) is opened as a user
// opens it. KD_BENCH_SMALL: two groups, one iteration, a tiny agency.
#include "wiring.h"

#include <agency_generator.h>

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/mainwindow.h>
#include <shell/selectdialog.h>
#include <shell/sysadmn.h>
#include <shell/startup.h>

#include <kd/data/common_file.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>
#include <masters/agency_record.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <dao/clock.h>

#include <benchmark/benchmark.h>
#include <testsupport/bench.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace kd;

// Answers the program's dialogs as soon as they are shown: the first row of
// the agency list is picked, the administrator's password is set once.
struct DialogAnswers : QObject {
    int picks = 0;
    QString agency;       // picked by name when set, else the first row
    QString password;     // the sign-in's password when set
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QDialog*>(o);
        if (!w) return false;
        if (w->objectName() == "frmAgntSele") {
            auto* d = static_cast<frmAgntSele*>(w);
            QTimer::singleShot(0, d, [this, d] {
                ++picks;
                d->setHighlightedRow(0);
                for (int r = 0; r < d->grid()->rowCount(); ++r)
                    if (!agency.isEmpty() && d->grid()->item(r, 0)->text() == agency) d->setHighlightedRow(r);
                d->cmdSelect()->click();
            });
        } else if (w->objectName() == "frmLoginSetup") {
            // the first start sets the administrator's password; later starts sign in with it
            auto* d = static_cast<frmLoginSetup*>(w);
            QTimer::singleShot(0, d, [this, d] {
                const bool login = d->windowTitle().endsWith(QStringLiteral(": Login"));
                const QString pw = password.isEmpty() ? QStringLiteral("bench123") : password;
                d->txtPassword(0)->setText(login ? QStringLiteral("root") : pw);
                d->txtPassword(1)->setText(pw);
                d->cmdOk()->click();
            });
        }
        return false;
    }
};

struct Folder {
    std::string prog;
    std::string data;
};

void closeProgram(std::unique_ptr<frmAppMain>& main)
{
    if (main) {
        main->CloseAllForms();
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
    }
    AgntServ::CloseAgency();
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A program folder and a data folder holding `groups` agency groups, made
// through the program's own group creation; kept for the whole run.
const Folder& folderWith(int groups)
{
    static std::map<int, Folder> made;
    auto it = made.find(groups);
    if (it != made.end()) return it->second;
    const fs::path root = fs::temp_directory_path() / ("kd_app_bench_" + std::to_string(::getpid())) /
                          ("g" + std::to_string(groups));
    fs::remove_all(root);
    Folder f{(root / "prog").string(), (root / "data").string()};
    fs::create_directories(f.prog);
    fs::create_directories(f.data);
    const char* bin = std::getenv("KD_BINARY_DIR");
    const fs::path built = fs::path(bin ? bin : BENCH_BINARY_DIR) / "bin" / "Dofrel.MDB";
    if (fs::exists(built)) {
        fs::copy_file(built, fs::path(f.prog) / "Dofrel.MDB");
    } else {
        dao::Database d = dao::Engine::instance().defaultWorkspace().createDatabase(f.prog + "/Dofrel.MDB");
        d.setProperty("VersionNo", kd::AgntServ::ProgramRptVersion());
        d.close();
    }
    LoadInstallationSettings(QString::fromStdString(f.prog));
    gsDataFolder = f.data;
    gsCommonFile = data::joinPath(f.data, "Common.QDW");
    data::createCommonFile(gsCommonFile);
    gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(gsCommonFile,
        {false, false, data::databasePassword(data::FileKind::Common)});
    double total = 0;
    for (int i = 1; i <= groups; ++i) {
        masters::GroupRecord g;
        g.name = "Group " + std::to_string(i);
        g.finYearB = dao::Date::fromYmd(2024, 4, 1);
        const auto t0 = std::chrono::steady_clock::now();
        // The new scheme file has no holidays yet: its check says so once,
        // answered here before it is asked.
        widgets::ScriptedAnswers holidayNotice;
        holidayNotice.ok();
        masters::StoreGroup(g, gdbCommon);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::printf("made %d group(s): %.0f ms per group\n", groups, total / groups);
    gdbCommon.close();
    return made.emplace(groups, f).first->second;
}

std::unique_ptr<frmAppMain> start(const Folder& f)
{
    return std::unique_ptr<frmAppMain>(
        Startup({"kalvodunet", QString::fromStdString(f.data)}, QString::fromStdString(f.prog)));
}

// From the program's start to the first group open and signed in. Each
// start knows nothing of earlier ones, as a new program run.
void BM_StartToOpenAgency(benchmark::State& state)
{
    const Folder& f = folderWith(static_cast<int>(state.range(0)));
    widgets::ScriptedAnswers answers;
    DialogAnswers dialogs;
    qApp->installEventFilter(&dialogs);
    for (auto _ : state) {
        state.PauseTiming();
        data::modDWLanCtrl::ForgetRebuiltOwners();
        state.ResumeTiming();
        std::unique_ptr<frmAppMain> main = start(f);
        if (!main || !gbAgencyOpen) {
            state.SkipWithError("no agency open after start-up");
            break;
        }
        state.PauseTiming();
        closeProgram(main);
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&dialogs);
}

// One pick from the agency list in a running program, to the agency open.
void BM_PickAgency(benchmark::State& state)
{
    const Folder& f = folderWith(static_cast<int>(state.range(0)));
    widgets::ScriptedAnswers answers;
    DialogAnswers dialogs;
    qApp->installEventFilter(&dialogs);
    std::unique_ptr<frmAppMain> main = start(f);
    for (auto _ : state) {
        AgntServ::SelectAgency(true);
        if (!gbAgencyOpen) state.SkipWithError("no agency open after the pick");
    }
    closeProgram(main);
    qApp->removeEventFilter(&dialogs);
}

// The part of a pick that rebuilds the next-number counters: the first of a
// program run (every owner's file read), and a later one.
void BM_RebuildCounters(benchmark::State& state)
{
    const Folder& f = folderWith(static_cast<int>(state.range(0)));
    const bool first = state.range(1) != 0;
    widgets::ScriptedAnswers answers;
    DialogAnswers dialogs;
    qApp->installEventFilter(&dialogs);
    std::unique_ptr<frmAppMain> main = start(f);
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            data::modDWLanCtrl::ForgetRebuiltOwners();
            state.ResumeTiming();
        }
        data::modDWLanCtrl::RebuildLanCtrl();
    }
    closeProgram(main);
    qApp->removeEventFilter(&dialogs);
}

// The creation of one more agency group (its AGENT row, counters and files).
void BM_CreateGroup(benchmark::State& state)
{
    const Folder& f = folderWith(1);
    widgets::ScriptedAnswers answers;
    DialogAnswers dialogs;
    qApp->installEventFilter(&dialogs);
    std::unique_ptr<frmAppMain> main = start(f);
    AgntServ::CloseAgency();
    int n = 0;
    for (auto _ : state) {
        masters::GroupRecord g;
        g.name = "More " + std::to_string(++n);
        g.finYearB = dao::Date::fromYmd(2024, 4, 1);
        masters::StoreGroup(g, gdbCommon);
    }
    closeProgram(main);
    qApp->removeEventFilter(&dialogs);
}

// A generated agency (made once per run through the program's writers),
// from the program's start to it open and signed in, on the generator's date.
struct GeneratedFolder {
    Folder folder;
    std::string agency;
};
const GeneratedFolder& generatedAgency()
{
    static const GeneratedFolder made = [] {
        double scale = kd::bench::sized(1.0, 0.002);
        if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
        const fs::path root = fs::temp_directory_path() / ("kd_app_bench_" + std::to_string(::getpid())) / "generated";
        fs::remove_all(root);
        fs::create_directories(root);
        kd::gen::GenOptions opt;
        opt.scale = scale;
        const auto t0 = std::chrono::steady_clock::now();
        const kd::gen::GeneratedAgency a =
            kd::gen::CreateGeneratedAgency(root.string(), opt.asOf);
        const kd::gen::GenCounts c = kd::gen::PopulateAgency(opt);
        for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon})
            if (*db && db->isOpen()) db->close();
        std::printf("generated agency at scale %g: %lld RD accounts, %lld instalments in %.1f s\n", scale,
                    static_cast<long long>(c.rdAccounts), static_cast<long long>(c.instalments),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        return GeneratedFolder{{a.programFolder, a.dataFolder}, a.agencyName};
    }();
    return made;
}

void BM_StartGeneratedAgency(benchmark::State& state)
{
    dao::ClockScope clock(kd::gen::DefaultAsOf());
    const GeneratedFolder& g = generatedAgency();
    widgets::ScriptedAnswers answers;
    DialogAnswers dialogs;
    dialogs.agency = QString::fromStdString(g.agency);
    dialogs.password = QString::fromLatin1(kd::gen::kAdminPassword);
    qApp->installEventFilter(&dialogs);
    for (auto _ : state) {
        state.PauseTiming();
        data::modDWLanCtrl::ForgetRebuiltOwners();
        state.ResumeTiming();
        std::unique_ptr<frmAppMain> main = start(g.folder);
        if (!main || !gbAgencyOpen || gsAgntName != g.agency) {
            state.SkipWithError("the generated agency did not open");
            break;
        }
        state.PauseTiming();
        closeProgram(main);
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&dialogs);
    if (answers.count() > 0) state.SkipWithError(("a box was shown: " + answers.last().text).c_str());
}

void registerAll()
{
    using kd::bench::sized;
    const int groups = sized(30, 2);
    const int iterations = sized(10, 1);
    benchmark::RegisterBenchmark("BM_StartToOpenAgency", BM_StartToOpenAgency)
        ->Arg(1)
        ->Arg(groups)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("BM_PickAgency", BM_PickAgency)->Arg(groups)->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark("BM_RebuildCounters", BM_RebuildCounters)
        ->ArgNames({"groups", "first"})
        ->Args({groups, 1})
        ->Args({groups, 0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("BM_CreateGroup", BM_CreateGroup)->Unit(benchmark::kMillisecond)->Iterations(sized(5, 1));
    benchmark::RegisterBenchmark("BM_StartGeneratedAgency", BM_StartGeneratedAgency)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sized(5, 1));
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform's notes about window hints would bury the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    kd::test::ensureApp();
    kd::WireProgram();
    registerAll();
    kd::bench::Reporter reporter;
    const int rc = kd::bench::runAll(argc, argv, reporter);
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("kd_app_bench_" + std::to_string(::getpid())), ec);
    return rc;
}
