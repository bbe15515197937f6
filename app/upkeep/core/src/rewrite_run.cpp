// The rewriting run: the copy of the files, the steps in their fixed order,
// each one transaction, and the copy put back when a step fails.
#include <upkeep/rewrite.h>
#include "rewrite_rules.h"

#include <ppf/rewrite.h>
#include <schemes/sb_interest.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/paths.h>
#include <kd/data/relink.h>
#include <kd/data/scheme_table.h>
#include <kd/data/scheme_tables.h>
#include <sorvik/libremote.h>

#include <dao/text.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kd::upkeep {

bool gbRewriting = false;

namespace {

namespace fs = std::filesystem;

// status text, list item ticked (-1 none), overall bar after the step
struct RwrStep {
    const char* status;
    int item;
    int overall;
};
const RwrStep kRwrSteps[] = {
    {"Removing Null Values.......", -1, 2},
    {"Repairing DataBase.......", -1, 4},
    {"PPF Main.......", 0, 5},
    {"PPF Transaction.......", 1, 6},
    {"PPF Financial Year.......", 2, 6},
    {"PPF Interest Re-Calculation.......", 25, 7},
    {"RD Main.......", 3, 8},
    {"RD Transaction.......", 4, 9},
    {"FD Main.......", 5, 10},
    {"FD Transaction.......", 6, 11},
    {"MIS Main.......", 7, 12},
    {"MIS Transaction.......", 8, 13},
    {"NSC KVP Transaction.......", 9, 14},
    {"KVP ConvertAB.......", 10, 15},
    {"NSC KVP Account.......", 11, 16},
    {"NSC KVP BookIssue.......", 12, 17},
    {"NSC KVP Nomination.......", 13, 18},
    {"NSC KVP Transfer.......", 14, 19},
    {"NSC KVP Transfer Branch.......", 15, 20},
    {"SB Main.......", 16, 21},
    {"SB Tran.......", 17, 22},
    {"SB Quarter.......", 18, 23},
    {"Nominee.......", 19, 24},
    {"Commission Received.......", 20, 25},
    {"Branch Transaction.......", 21, 26},
    {"Branch Master.......", 22, 27},
    {"Aslass Group.......", 23, 28},
    {"Remove Deleted Agent Entries.......", 24, 29},
};
constexpr int kRwrStepCount = static_cast<int>(sizeof(kRwrSteps) / sizeof(kRwrSteps[0]));

// The open agency's files: the three the run works on.
struct RwrFile {
    dao::Database* db;
    std::string path;
    data::FileKind kind;
};
std::vector<RwrFile> rwrFiles() {
    return {{&kd::gdbPos, gsPosFile, data::FileKind::Pos},
            {&kd::gdbAgent, gsAgentFile, data::FileKind::Agent},
            {&kd::gdbCommon, gsCommonFile, data::FileKind::Common}};
}

dao::Workspace rwrWorkspace() {
    return dao::Engine::instance().defaultWorkspace();
}

void rwrCloseFiles() {
    for (const RwrFile& f : rwrFiles())
        if (*f.db && f.db->isOpen()) f.db->close();
}

// Opens the three files again, shared, and points their links at them.
void rwrOpenFiles() {
    dao::Workspace ws = rwrWorkspace();
    for (const RwrFile& f : rwrFiles()) {
        if (*f.db && f.db->isOpen()) continue;
        dao::OpenOptions o;
        o.password = data::databasePassword(f.kind);
        *f.db = ws.openDatabase(f.path, o);
    }
    RelinkAttachedTables(kd::gdbAgent, gsDataFolder, ".QDW");
    RelinkAttachedTables(kd::gdbPos, gsDataFolder, ".QDW");
}

std::string rwrFileName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string rwrCopyFolder() {
    return (fs::path(gsDataFolder) / "BeforeRewriting").string();
}

// Beside the copy while a run that began from it has not completed: the
// files may then be half rewritten, and the copy is the only state before.
fs::path rwrUnderWayMark(const std::string& folder) {
    return fs::path(folder) / "Rewriting under way.txt";
}

bool rwrRunUnfinished(const std::string& folder) {
    std::error_code ec;
    return fs::exists(rwrUnderWayMark(folder), ec);
}

// Written and flushed to the disk before the first file is changed.
void rwrMarkUnderWay(const std::string& folder) {
    const fs::path mark = rwrUnderWayMark(folder);
    FILE* f = std::fopen(mark.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        const char text[] = "A rewriting of these files began and has not completed; the copy here is of the "
                            "files before it.\n";
        ok = std::fwrite(text, 1, sizeof text - 1, f) == sizeof text - 1 && std::fflush(f) == 0 &&
             ::fsync(::fileno(f)) == 0;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) throw std::runtime_error("The mark of the rewriting cannot be written in " + folder + ".");
}

void rwrClearUnderWay(const std::string& folder) {
    std::error_code ec;
    fs::remove(rwrUnderWayMark(folder), ec);
}

// A consistent copy of each file in the copy folder, made while no one has
// them open: the engine refuses a file another user holds, so the run is
// refused here, before anything is written. Each file is written whole
// beside its place and renamed into it, so the folder never holds part of a
// file.
void rwrTakeCopy(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("The folder " + folder + " for the copy of the files cannot be made.");
    rwrCloseFiles();
    try {
        for (const RwrFile& f : rwrFiles()) {
            const fs::path target = fs::path(folder) / rwrFileName(f.path);
            const fs::path part = target.string() + ".part";
            fs::remove(part, ec);
            dao::Engine::instance().compactDatabase(f.path, part.string(), data::databasePassword(f.kind));
            fs::rename(part, target);
        }
    } catch (...) {
        rwrOpenFiles();
        throw;
    }
    rwrOpenFiles();
}

// Puts the copy back, each file replaced in one rename by a complete copy.
void rwrPutCopyBack(const std::string& folder) {
    rwrCloseFiles();
    std::string failed;
    for (const RwrFile& f : rwrFiles()) {
        const fs::path copy = fs::path(folder) / rwrFileName(f.path);
        const fs::path beside = fs::path(f.path).string() + ".restore";
        std::error_code ec;
        fs::copy_file(copy, beside, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(beside, f.path, ec);
        if (ec) {
            fs::remove(beside, ec);
            failed += (failed.empty() ? "" : ", ") + rwrFileName(f.path);
        }
    }
    rwrOpenFiles();
    if (!failed.empty()) throw std::runtime_error("The copy of " + failed + " could not be put back.");
}

// The open agency's own files made compact (the common file is every
// agency's, and others' files are not this run's), then opened shared.
void rwrCompactOwnFiles() {
    rwrCloseFiles();
    sorvik::LibRemote lib;
    try {
        for (const RwrFile& f : rwrFiles())
            if (f.kind != data::FileKind::Common) lib.CompactDb(f.path, data::databasePassword(f.kind));
    } catch (...) {
        rwrOpenFiles();
        throw;
    }
    rwrOpenFiles();
}

bool rwrLacksUpgradeTables(dao::Database& pos) {
    return !pos.hasTable("SISMaster") || !pos.hasTable("RDAdvChq");
}

long rwrLong(const dao::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

long rwrZeroDeposits(dao::Database& pos) {
    if (!pos.hasTable("RD_Tran")) return 0;
    dao::Recordset rs = pos.openRecordset("SELECT COUNT(*) AS N FROM RD_Tran WHERE Tran_Amt = 0",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long n = rwrLong(rs.value("N"));
    rs.close();
    return n;
}

void rwrAddOwnerFields(dao::Database& pos) {
    if (!pos.hasTable("RD_Aslass_Grp")) return;
    dao::TableDef td = pos.tableDef("RD_Aslass_Grp");
    if (!td.hasField("Agnt_Sno")) td.appendField(td.createField("Agnt_Sno", dao::DataType::Long));
    if (!td.hasField("Brnc_Sno")) td.appendField(td.createField("Brnc_Sno", dao::DataType::Integer));
}

// SB accounts marked for a rebuild of their ledger.
long rwrSBMarked(dao::Database& pos) {
    if (!pos.hasTable("SB_Main") || !pos.tableDef("SB_Main").hasField(data::kSBRebuildColumn)) return 0;
    dao::Recordset rs = pos.openRecordset(std::string("SELECT COUNT(*) AS N FROM SB_Main WHERE ") +
                                              data::kSBRebuildColumn + " IS NOT NULL",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long n = rwrLong(rs.value("N"));
    rs.close();
    return n;
}

// Every step's work, inside its transaction; the rows it changed.
long rwrOrphanStep(int step) {
    long n = 0;
    for (const OrphanRule& r : orphanRulesOfStep(step)) n += removeOrphans(kd::gdbPos, r);
    return n;
}

// A rebuild's account-by-account progress on the window's second bar.
RebuildProgress rwrRebuildProgress(RewriteProgress& progress, const std::string& caption) {
    return [&progress, caption](const RebuildStep& s) {
        progress.accountProgress(s.done, s.total, caption + std::to_string(s.id));
    };
}

// What a rebuild did, in its step's line.
void rwrNoteRebuild(RewriteStepReport& rep, const RebuildReport& r) {
    std::string note =
        r.step + ": " + std::to_string(r.accounts) + " account(s), " + std::to_string(r.changed) + " changed";
    if (r.yearsDeleted > 0) note += ", " + std::to_string(r.yearsDeleted) + " year row(s) removed";
    if (r.transDeleted > 0) note += ", " + std::to_string(r.transDeleted) + " transaction(s) removed";
    if (r.textsFilled > 0) note += ", " + std::to_string(r.textsFilled) + " months text(s) filled";
    for (const std::string& n : r.notes) note += "; " + n;
    rep.changed += r.changed;
    rep.note += (rep.note.empty() ? "" : " ") + note + ".";
}

}  // namespace

const std::vector<std::string>& rewritingItems() {
    static const std::vector<std::string> items = {"PPF Main",
                                                   "PPF Transaction",
                                                   "PPF Financial Year",
                                                   "RD Main",
                                                   "RD Transaction",
                                                   "FD Main",
                                                   "FD Transaction",
                                                   "MIS Main",
                                                   "MIS Transaction",
                                                   "NSC KVP Transaction",
                                                   "KVP ConvertAB",
                                                   "NSC KVP Account",
                                                   "NSC KVP Book Issue",
                                                   "NSC KVP Nomination",
                                                   "NSC KVP Transfer",
                                                   "NSC KVP Transfer Branch",
                                                   "SB Main",
                                                   "SB Transaction",
                                                   "SB Quarter",
                                                   "Nominee",
                                                   "Commission Received",
                                                   "Branch Transaction",
                                                   "Branch Master",
                                                   "Update  Aslass Grp",
                                                   "Remove Deleted Agent Entries",
                                                   "PPF Interest Recalculate"};
    return items;
}

int rewritingStepCount() {
    return kRwrStepCount;
}

long RewriteSurvey::orphanTotal() const {
    long n = 0;
    for (const RewriteCount& c : orphans) n += c.rows;
    return n;
}

std::vector<std::string> RewriteSurvey::lines() const {
    std::vector<std::string> out;
    for (const RewriteCount& c : orphans)
        if (c.rows > 0)
            out.push_back(c.table + ": " + std::to_string(c.rows) + " row(s) without their parent");
    if (zeroAmountDeposits > 0)
        out.push_back("RD_Tran: " + std::to_string(zeroAmountDeposits) + " deposit(s) of no amount");
    if (deletedAgentRows > 0)
        out.push_back(std::to_string(deletedAgentRows) + " row(s) of agents that no longer exist");
    return out;
}

RewriteSurvey surveyRewriting() {
    RewriteSurvey s;
    s.missingUpgradeTables = rwrLacksUpgradeTables(kd::gdbPos);
    s.zeroAmountDeposits = rwrZeroDeposits(kd::gdbPos);
    // The removals done as the run does them, one after another (a gone
    // account takes its transactions with it), and all undone again.
    dao::Workspace ws = rwrWorkspace();
    ws.beginTrans({kd::gdbPos, kd::gdbCommon});
    try {
        for (const OrphanRule& r : orphanRules()) {
            const long n = removeOrphans(kd::gdbPos, r);
            if (!s.orphans.empty() && s.orphans.back().table == r.table)
                s.orphans.back().rows += n;
            else
                s.orphans.push_back({r.table, n});
        }
        s.deletedAgentRows = removeGoneAgentRows(kd::gdbPos, kd::gdbCommon);
    } catch (...) {
        ws.rollback();
        throw;
    }
    ws.rollback();
    return s;
}

namespace {

// RD's step: its orphans and zero deposits go, its balances are rebuilt.
long rwrRDStep(RewriteProgress& progress, RewriteStepReport& rep) {
    long n = rwrOrphanStep(8);
    // Counted and shown to the user before the run.
    kd::gdbPos.execute("DELETE FROM RD_Tran WHERE Tran_Amt = 0", dao::opt::FailOnError);
    n += kd::gdbPos.recordsAffected();
    // Dishonoured deposits stay so: the balances count only those that stand.
    rwrNoteRebuild(rep,
                   RebuildRDBalances(kd::gdbPos, rwrRebuildProgress(progress, "RD No "), currentAgencyRules()));
    FillNullDefaults(kd::gdbPos, {"RD_Main", "RD_Tran"});
    RenumberAslassGrp(kd::gdbPos);
    return n;
}

// One step of the run: what it changed, and its note, in rep.
void rwrRunStep(int step, dao::Workspace& ws, const RewriteAnswers& answers, RewriteProgress& progress,
                bool lacksTables, RewriteResult& result, RewriteStepReport& rep) {
    auto scheme = [&](auto&& work) {
        long n = 0;
        dao::inTransaction(ws, {kd::gdbPos}, [&] { n = work(); });
        return n;
    };
    auto ppfProgress = [&](const schemes::ppf::PPFRewriteStep& s) {
        progress.accountProgress(s.done, s.total,
                                 "PPF No " + std::to_string(s.ppfId) + " On Date :" + s.date.toDmy());
    };

    switch (step) {
        case 1:
            for (dao::Database* db : {&kd::gdbPos, &kd::gdbAgent, &kd::gdbCommon})
                dao::inTransaction(ws, {*db}, [&] {
                    // A balance not known is worked out again (step 22), not taken as nothing.
                    if (db == &kd::gdbPos) MarkUnknownSBBalances(*db);
                    rep.changed += FillNullDefaults(*db);
                });
            break;
        case 2:
            if (lacksTables) {
                dao::inTransaction(ws, {kd::gdbCommon}, [&] {
                    rep.changed += LowerAgencyRevisions(kd::gdbCommon, kd::gnDataAgntSno);
                });
                result.revisionsLowered = true;
                rep.note =
                    "The scheme file lacks tables of the upgrade: the agency is upgraded again when "
                    "next opened.";
            }
            rwrCompactOwnFiles();
            rep.changed += scheme([] { return static_cast<long>(DropTempTables(kd::gdbPos)); });
            // The daily ledger's kept totals made again from its rows: another
            // program's writes may have moved them wrongly.
            scheme([] {
                data::RebuildDlyRDLedgerTotals(kd::gdbPos);
                return 0L;
            });
            break;
        case 6:
            if (answers.recalculatePPF) {
                schemes::ppf::RewritePPFData(kd::gdbPos, kd::gdbRates, ppfProgress,
                                             currentAgencyRules());
                rep.note = "PPF deposits posted again.";
            }
            rwrNoteRebuild(
                rep, RebuildPPFYears(answers.ppfYears, kd::gdbPos, kd::gdbRates,
                                     rwrRebuildProgress(progress, "PPF No "), currentAgencyRules()));
            // The ledger rows the engine wrote again take the defaults every other row has.
            scheme([] {
                return FillNullDefaults(kd::gdbPos, {"PPF_Main", "PPF_Tran", "PPF_FinYr"});
            });
            break;
        case 8:
            rep.changed += scheme([&] { return rwrRDStep(progress, rep); });
            break;
        case 22:
            rep.changed = scheme([&] {
                long n = rwrOrphanStep(step);
                // The accounts of no known balance and those a rate change
                // marked: their ledgers, interest and balances as posting
                // leaves them, before the run says it is done.
                const long marked = rwrSBMarked(kd::gdbPos);
                if (marked > 0) {
                    schemes::sb::RebuildMarkedSBAccounts(kd::gdbPos, kd::gdbRates);
                    FillNullDefaults(kd::gdbPos, {"SB_Main", "SB_Tran", "SB_Quarter"});
                    rep.note = "SB balances worked out again: " + std::to_string(marked) + " account(s).";
                    n += marked;
                }
                return n;
            });
            break;
        case 26:
            dao::inTransaction(ws, {kd::gdbCommon}, [&] {
                using data::Scheme;
                for (const Scheme code : {Scheme::FD, Scheme::MIS, Scheme::PPF, Scheme::RD, Scheme::SB})
                    rep.changed += RepairBranchRefs(kd::gdbPos, data::scheme(code).mainTable);
                // The certificates' transfers and the standing instructions name branches too.
                for (const char* t : {"NscKvpTransfer", "SISMaster"}) rep.changed += RepairBranchRefs(kd::gdbPos, t);
            });
            break;
        case 27:
            rep.changed = scheme([] {
                rwrAddOwnerFields(kd::gdbPos);
                const RebuildReport r = FixAslassGrpOwners(kd::gdbPos);
                return r.changed + r.lotsRemoved;
            });
            break;
        case 28:
            dao::inTransaction(ws, {kd::gdbPos, kd::gdbCommon}, [&] {
                rep.changed = removeGoneAgentRows(kd::gdbPos, kd::gdbCommon);
                if (!kd::gdbPos.hasTable("Suggestive_Plan"))
                    data::modLic_Conv::CreateTblSuggestive_Plan(kd::gdbPos);
            });
            break;
        default:
            rep.changed = scheme([step] { return rwrOrphanStep(step); });
            break;
    }
}

}  // namespace

RewriteResult RunRewriting(const RewriteAnswers& answers, RewriteProgress& progress,
                           const std::function<void(int step)>& beforeStep) {
    struct Flag {
        Flag() { gbRewriting = true; }
        ~Flag() { gbRewriting = false; }
    } flag;
    RewriteResult result;
    result.copyFolder = rwrCopyFolder();
    // After a run that did not complete (a crash, a kill) the files may be
    // half rewritten: the copy taken before that run stays the copy.
    // This run's own copy, put back when one of its steps fails, is then
    // taken beside it: what was entered since that run is not lost.
    result.copyKept = rwrRunUnfinished(result.copyFolder);
    const std::string ownCopy =
        result.copyKept ? (fs::path(result.copyFolder) / "This run").string() : result.copyFolder;
    try {
        rwrTakeCopy(ownCopy);
        if (!result.copyKept) rwrMarkUnderWay(result.copyFolder);
    } catch (const std::exception& e) {
        result.failedStep = "Copy of the files";
        result.error = e.what();
        return result;
    }
    dao::Workspace ws = rwrWorkspace();
    const bool lacksTables = rwrLacksUpgradeTables(kd::gdbPos);

    for (int step = 1; step <= kRwrStepCount; ++step) {
        const RwrStep& info = kRwrSteps[step - 1];
        progress.stepBegins(step, info.status, info.item);
        RewriteStepReport rep;
        rep.step = step;
        rep.status = info.status;
        try {
            if (beforeStep) beforeStep(step);
            rwrRunStep(step, ws, answers, progress, lacksTables, result, rep);
        } catch (const std::exception& e) {
            result.failedStep = info.status;
            result.error = e.what();
            result.steps.push_back(rep);
            try {
                rwrPutCopyBack(ownCopy);
                // The files are as before this run; after a run that had
                // not completed they are still that run's, and its copy
                // stays marked.
                if (!result.copyKept) rwrClearUnderWay(result.copyFolder);
                result.restored = true;
            } catch (const std::exception& r) {
                result.error += std::string("\n") + r.what();
            }
            return result;
        }
        result.steps.push_back(rep);
        progress.stepEnds(step, info.overall);
    }
    rwrClearUnderWay(result.copyFolder);
    if (result.copyKept) {
        std::error_code ec;
        fs::remove_all(ownCopy, ec);
    }
    result.done = true;
    return result;
}

}  // namespace kd::upkeep
