#pragma once
// Rewriting: the repair of the open agency's three files (scheme, agency,
// common). Missing values get their defaults, the agency's own files are
// compacted and relinked, rows whose parent is gone are removed scheme by
// scheme, the PPF ledgers, RD balances and lots are rebuilt, placeholder
// branches are added and the rows of agents that no longer exist go.
//
// The user sees first what the run will remove (surveyRewriting) and gives
// every answer before anything is written; a copy of the agency's files is
// taken, then each step is one transaction. When a step fails the copy is
// put back, so the files are as they were before the run. A run that was cut
// off (a crash, a kill) leaves its copy marked; the next run keeps that copy
// (the files before the first run) instead of copying half-rewritten files
// over it, and a run that completes clears the mark.

#include <upkeep/rebuilds.h>

#include <dao/dao.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::upkeep {

// True while a rewriting run lasts.
extern bool gbRewriting;

// The items of the window's list, in the order the run ticks them.
const std::vector<std::string>& rewritingItems();
// The number of steps of a run; the overall bar runs to this plus one.
int rewritingStepCount();

// What a run would remove, counted before anything is written.
struct RewriteCount {
    std::string table;
    long rows = 0;
};
struct RewriteSurvey {
    std::vector<RewriteCount> orphans;  // every table the orphan steps clean, in run order
    long zeroAmountDeposits = 0;        // RD_Tran rows of no amount
    long deletedAgentRows = 0;          // rows of agents that no longer exist
    bool missingUpgradeTables = false;  // the scheme file lacks SISMaster or RDAdvChq

    long orphanTotal() const;
    // One line per table that loses rows, then the zero-amount deposits.
    std::vector<std::string> lines() const;
};
RewriteSurvey surveyRewriting();

// The user's answers, all given before the run begins.
struct RewriteAnswers {
    bool recalculatePPF = false;  // re-post every PPF deposit
    PPFYearAnswers ppfYears;      // the edited interest credits of the year rebuild (PPFYearQuestions)
};

// What each step did.
struct RewriteStepReport {
    int step = 0;
    std::string status;
    long changed = 0;  // rows written, removed or added
    std::string note;  // what else the user should know
};
struct RewriteResult {
    bool done = false;  // every step finished
    std::vector<RewriteStepReport> steps;
    std::string failedStep;  // the status text of the step that failed
    std::string error;       // why it failed
    bool restored = false;   // the copy taken before the run was put back
    bool revisionsLowered = false;
    std::string copyFolder;  // where the copy of the files is kept
    bool copyKept = false;   // an earlier run had not completed: its copy (of the files before it) was kept
};

// What the window shows while a run goes on; it never asks anything.
class RewriteProgress {
public:
    virtual ~RewriteProgress() = default;
    // Before a step's work: its status text and the list item it ticks (-1: none).
    virtual void stepBegins(int step, const std::string& status, int item) {}
    // After it: the overall bar's value.
    virtual void stepEnds(int step, int overall) {}
    // A rebuild's progress over the accounts, and its caption text.
    virtual void accountProgress(int done, int total, const std::string& caption) {}
};

// The whole run. The open agency's files are gdbPos, gdbAgent and gdbCommon
// (kd/data/databases.h) at the paths of kd/data/paths.h; the run reopens
// them shared after the compaction and again after putting a copy back.
// `beforeStep` is called as each step begins, outside its transaction (a
// test fails a step there).
RewriteResult RunRewriting(const RewriteAnswers& answers, RewriteProgress& progress,
                           const std::function<void(int step)>& beforeStep = {});

// ---- the steps, each inside the caller's write transaction ----------------

// Sets every Null of the file's own tables (links, system and work tables
// passed over) to its type's default; the unset date for dates. Rows changed.
long FillNullDefaults(dao::Database& db);
// The same over the tables named (those a rebuild has just written).
long FillNullDefaults(dao::Database& db, const std::vector<std::string>& tables);
// SB accounts of no known balance (Acnt_Bal Null) are marked for the rebuild
// of their whole ledger, before the Nulls get their defaults. Rows marked.
long MarkUnknownSBBalances(dao::Database& pos);

// The revision stamp of the open agency's own AGENT rows (the owner's and
// those of its group) goes back to 110 when it lies in 156 to 163, so that
// its next opening upgrades it again. Rows lowered.
long LowerAgencyRevisions(dao::Database& common, long ownerAgntSno);

// Drops the program's own work tables whose windows no longer run.
int DropTempTables(dao::Database& pos);

// Every positive branch number the table uses gets a BranchMaster row
// (GetBranchName adds the placeholder). Rows added.
long RepairBranchRefs(dao::Database& pos, const std::string& table);


}  // namespace kd::upkeep
