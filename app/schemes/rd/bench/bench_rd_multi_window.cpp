// A month's dues for every running RD account of a generated agency posted
// through the multiple-deposit window as a user posts them (the window
// opened, the month chosen, then Select All and Ok page after page, its
// questions answered) against the same accounts through the multiple-deposit
// posting with no window. Each side starts from its own copy of the same
// agency, with the agency's files open as the program holds them; afterwards
// both scheme files must hold the same rows. The sides run in turns, and
// the ratio is the median of each turn's own.
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  use that agency (its data/ folder)
//   KD_BENCH_SCALE=F                           else generate one at this scale (default 1)

#include <testsupport/bench_rows.h>

#include <agency_generator.h>

#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/multi_deposit.h>
#include <rd/multi_deposit_form.h>
#include <rd/services.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <masters/services.h>
#include <shell/agency_state.h>
#include <testsupport/bench.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kMwMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

const fs::path& mwDir()
{
    static fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("kd-rd-multi-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

void mwCloseAll()
{
    for (dao::Database* d : {&kd::gdbRates, &kd::gdbPos, &kd::gdbAgent, &kd::gdbCommon})
        if (*d && d->isOpen()) d->close();
}

// The folder holding the generated agency's data/ (and prog/ when generated here).
const fs::path& agencyRoot()
{
    static fs::path root = [] {
        if (const char* g = std::getenv("KD_GEN_DIR")) return fs::path(g);
        double scale = kd::bench::sized(1.0, 0.002);
        if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
        const fs::path r = mwDir() / "agency";
        fs::create_directories(r);
        kd::gen::CreateGeneratedAgency(r.string());
        kd::gen::GenOptions opt;
        opt.scale = scale;
        kd::gen::PopulateAgency(opt);
        mwCloseAll();
        return r;
    }();
    return root;
}

// A fresh copy of the agency under `name`, its common, agency and scheme
// files open in the program's workspace as after signing in.
std::string openCopy(const std::string& name)
{
    mwCloseAll();
    const fs::path to = mwDir() / name;
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(agencyRoot() / "data", to / "data", fs::copy_options::recursive);
    kd::gsDataFolder = (to / "data").string();
    kd::gsCommonFile = kd::gsDataFolder + "/Common.QDW";
    // The group's files are named by its number: AGENTnn.QDW, POSnn.QDW.
    for (const fs::directory_entry& e : fs::directory_iterator(to / "data")) {
        const std::string f = e.path().filename().string();
        if (f.size() == 9 && f.rfind("POS", 0) == 0 && f.substr(5) == ".QDW") kd::gsAgntNo = f.substr(3, 2);
    }
    kd::gsAgentFile = kd::gsDataFolder + "/AGENT" + kd::gsAgntNo + ".QDW";
    kd::gsPosFile = kd::gsDataFolder + "/POS" + kd::gsAgntNo + ".QDW";
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    kd::gdbCommon = ws.openDatabase(kd::gsCommonFile);
    kd::gdbAgent = ws.openDatabase(kd::gsAgentFile);
    kd::gdbPos = ws.openDatabase(kd::gsPosFile);
    // The agency the accounts belong to, in its group as the sign-in leaves it.
    dao::Recordset a = kd::gdbPos.openRecordset("SELECT Min(Agnt_Sno) AS N FROM RD_Main", dao::RecordsetType::Snapshot);
    const int agent = a.eof() || a.value("N").isNull() ? 1 : static_cast<int>(a.value("N").toLong());
    a.close();
    kd::gnAgntSno = kd::gnSelAgntSno = static_cast<std::int16_t>(agent);
    kd::gnDataAgntSno = static_cast<std::int16_t>(std::stoi(kd::gsAgntNo));
    kd::gbGroupMode = kd::gnAgntSno != kd::gnDataAgntSno;
    return kd::gsPosFile;
}

struct MwMonth {
    int year = 0, month = 0, count = 0;
};

// The month most running accounts are due in.
MwMonth busiestMonth()
{
    std::map<int, int> byMonth;
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT FUP_Date FROM RD_Main WHERE Status = 1 AND FUP_Date <= Mat_Date", dao::RecordsetType::Snapshot);
    for (; !r.eof(); r.moveNext()) {
        const dao::Date d = r.value("FUP_Date").toDate();
        ++byMonth[d.year() * 12 + d.month() - 1];
    }
    MwMonth best;
    for (const auto& [key, n] : byMonth)
        if (n > best.count) best = {key / 12, key % 12 + 1, n};
    return best;
}

// The day the deposits are made on: mid-month of the month posted.
dao::Date postingDay(const MwMonth& m) { return dao::Date::fromYmdHms(m.year, m.month, 15, 10, 0, 0); }

std::string gWindowFile, gPostingFile;

void BM_Month_Window(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gWindowFile = openCopy("window");
        const MwMonth m = busiestMonth();
        if (m.count == 0) {
            state.SkipWithError("no running account is due in any month");
            break;
        }
        dao::ClockScope clock(postingDay(m));
        // Without its files' versions the window would read the whole list after every page.
        if (kd::schemes::rd::RDMultiWrites().posVersion < 0) {
            state.SkipWithError("the scheme file's version cannot be read");
            break;
        }
        // Its questions answered as the user posting a month does: the cheque
        // total left as it is, the first advance cheque offered taken, the
        // loss of edits accepted; any other box is a failure.
        int asked = 0;
        std::vector<std::string> failures;
        const kd::widgets::Answerer before = kd::widgets::setAnswerer([&](const kd::widgets::Message& msg, std::string*) {
            ++asked;
            namespace mb = kd::widgets::msgbox;
            if (msg.text.rfind("Total Cheque Amount is", 0) == 0) return static_cast<int>(mb::No);
            if (msg.text.find("advance cheques due in") != std::string::npos) return static_cast<int>(mb::Yes);
            if (msg.text.find("will be lost") != std::string::npos) return static_cast<int>(mb::Yes);
            failures.push_back(msg.text);
            return static_cast<int>(mb::OK);
        });
        const kd::masters::ModalRunner modal = kd::masters::setModalRunner([&](QDialog* d) {
            failures.push_back("a dialog: " + d->objectName().toStdString());
            return static_cast<int>(QDialog::Rejected);
        });
        int pages = 0;
        int posted = 0;
        state.ResumeTiming();

        auto* w = new kd::schemes::rd::frmRDMultiDeposit;
        w->show();
        w->findChild<QComboBox*>("cmbYear")->setEditText(QString::number(m.year));
        w->findChild<QComboBox*>("cmbMonth")->setEditText(kMwMonths[m.month - 1]);
        const int due = w->dueCount();
        while (w->dueCount() > 0 && failures.empty()) {
            const int left = w->dueCount();
            w->findChild<QPushButton*>("cmdSelect")->click();
            w->findChild<QPushButton*>("cmdDeposit")->click();
            ++pages;
            posted += left - w->dueCount();
            if (w->dueCount() >= left) {
                failures.push_back("a page of Ok posted nothing");
                break;
            }
        }
        delete w;

        state.PauseTiming();
        kd::widgets::setAnswerer(before);
        kd::masters::setModalRunner(modal);
        mwCloseAll();
        if (!failures.empty()) state.SkipWithError(("the window: " + failures.front()).c_str());
        if (due != m.count) state.SkipWithError("the window listed another number of accounts than are due");
        state.counters["accounts"] = posted;
        state.counters["pages"] = pages;
        state.counters["questions"] = asked;
        state.ResumeTiming();
    }
}

void BM_Month_Posting(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gPostingFile = openCopy("posting");
        const MwMonth m = busiestMonth();
        if (m.count == 0) {
            state.SkipWithError("no running account is due in any month");
            break;
        }
        dao::ClockScope clock(postingDay(m));
        // The rows as the window's pages give them, read once, outside the time.
        kd::schemes::rd::RDMultiQuery q;
        q.agency = kd::schemes::rd::currentRDAgencyRules();
        q.year = m.year;
        q.month = m.month;
        const std::vector<dao::RowValues> list = kd::schemes::rd::RDMultiDueRows(q);
        std::vector<kd::schemes::rd::RDMultiPosting> postings;
        for (q.page = 0; static_cast<std::size_t>(q.page) * kd::schemes::rd::kRDMultiPageSize < list.size();
             ++q.page)
            for (dao::RowValues& row : kd::schemes::rd::RDMultiPageOf(list, q).rows) {
                kd::schemes::rd::RDMultiPosting p;
                p.mode = kd::schemes::rd::RDMultiMode::Regular;
                p.row = std::move(row);
                p.depoDate = dao::Date::serial(m.year, m.month, 15);
                p.chequeMarkDate = dao::Date::today().dateOnly();
                postings.push_back(std::move(p));
            }
        std::string failure;
        state.ResumeTiming();

        // A page's rows through one run, as the window's Ok posts them.
        std::optional<kd::schemes::rd::RDDepositRun> run;
        for (std::size_t i = 0; i < postings.size(); ++i) {
            const kd::schemes::rd::RDMultiPosting& p = postings[i];
            if (i % static_cast<std::size_t>(kd::schemes::rd::kRDMultiPageSize) == 0) run.emplace(kd::gdbPos);
            kd::schemes::rd::clsRDDeposit depo;
            depo.init(static_cast<std::int32_t>(p.row.at("RD_IdNo").toLong()), 0, false);
            try {
                kd::schemes::rd::RDMultiPostRow(depo, p, &*run);
            } catch (const std::exception& e) {
                failure = e.what();
                break;
            }
        }

        state.PauseTiming();
        mwCloseAll();
        if (!failure.empty()) state.SkipWithError(("the posting: " + failure).c_str());
        state.counters["accounts"] = static_cast<double>(postings.size());
        state.ResumeTiming();
    }
}


// What a side left in its scheme file: the accounts, their deposits and advance cheques.
std::vector<std::string> mwContent(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT * FROM RD_Main ORDER BY RD_IdNo", "SELECT * FROM RD_Tran ORDER BY Tran_Idno",
                            "SELECT * FROM RDAdvChq ORDER BY RD_IdNo, Chq_No", "SELECT * FROM SISTran ORDER BY 1"});
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    agencyRoot();
    // In turns: a month is 44,000 syncs, and the disk's load drifts more
    // between two single runs than the window adds.
    kd::bench::registerPairs("BM_Month_Window", BM_Month_Window, "BM_Month_Posting", BM_Month_Posting,
                             kd::bench::sized(3, 1));
    kd::bench::Reporter reporter;
    int rc = kd::bench::runAll(argc, argv, reporter);
    const double window = reporter.median("BM_Month_Window"), posting = reporter.median("BM_Month_Posting");
    if (window > 0 && posting > 0) {
        const double n = reporter.counter("BM_Month_Posting", "accounts");
        std::printf("\nmultiple-deposit window / the posting alone, %.0f accounts in %.0f pages\n", n,
                    reporter.counter("BM_Month_Window", "pages"));
        std::printf("  medians %9.1f ms vs %9.1f ms  (%.3f vs %.3f ms an account)  pairs' %s  processor %.2fx\n",
                    window, posting, window / n, posting / n,
                    kd::bench::ratioText(reporter.pairedRatio("BM_Month_Window", "BM_Month_Posting"), 1.0).c_str(),
                    reporter.pairedRatio("BM_Month_Window", "BM_Month_Posting", true));
        const bool same = !gWindowFile.empty() && mwContent(gWindowFile) == mwContent(gPostingFile);
        std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    std::error_code ec;
    fs::remove_all(mwDir(), ec);
    return rc;
}
