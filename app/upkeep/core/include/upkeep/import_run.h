#pragma once
// The import run: the source checked for its seven tables, the seven steps
// in their order inside one transaction over the three files, kept whole or
// not at all. A dry run is the same run rolled back: its counts and notes
// are what the user is shown before agreeing. A copy of the files is taken
// before the real run.

#include <upkeep/import.h>

#include <jet/source.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::upkeep {

// The tables the other program's file must hold, in the order they are opened.
const std::vector<std::string>& importSourceTables();
// jet::SourceError naming the first of them the source lacks, and the
// file (`file`, as the user gave it) when one is given.
void checkImportSource(const jet::Source& source, const std::string& file = {});

// The steps as the window shows them: status line while each runs and when it ends.
struct ImportStepText {
    std::string running;
    std::string done;
};
const std::vector<ImportStepText>& importStepTexts();  // seven, in run order

struct ImportRunResult {
    // The run went through all seven steps; a real run's rows are kept only then.
    bool completed = false;
    std::vector<ImportReport> reports;  // one per step that finished
    std::string failure;                // what stopped it; empty when it went through
};

// Called before a step (steps done so far, its running text) and after it
// (its number, its done text).
using ImportProgress = std::function<void(int stepsDone, const std::string& status)>;

// Runs the seven steps in one transaction over files.common, files.agent and
// files.pos; a dry run rolls back whatever happened. A failure (a source
// table or column missing, a row the files refuse) rolls everything back and
// is answered in `failure`, never thrown. Refused (failure) while a
// transaction of the workspace is open: the run must be its own.
ImportRunResult RunImport(const jet::Source& source, ImportFiles& files, bool dryRun,
                          const ImportProgress& progress = {});

// Copies the three files, whole as committed, into a new folder under
// `parent` named after the clock ("Import copy 2026-12-29 15-40-00");
// returns that folder. dao::Error when a copy cannot be written.
std::string CopyImportFiles(const ImportFiles& files, const std::string& parent);

// A run's counts and notes as lines for the user, the notes after the
// counts: "to import" after a dry run, "imported" after the real one.
std::vector<std::string> importSummary(const ImportRunResult& result, bool dryRun);

}  // namespace kd::upkeep
