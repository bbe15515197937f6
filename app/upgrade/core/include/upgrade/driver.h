#pragma once
// The checks of the data files' versions and the driver of their steps.
//
// Each step runs in one write transaction over the files it may touch (the
// common file for the common check; common, agency and scheme files for an
// agency), begun with their write locks: a lock held elsewhere is waited out
// a few times, then reported. A failed step is rolled back, named with its
// file in ErrLog.txt and in the result, no later step runs, and no stamp is
// written: the next start or opening tries again. The stamps are written,
// in a transaction of their own, only once every step has committed.

#include <upgrade/ladder.h>
#include <upgrade/steps.h>
#include <upgrade/version.h>

#include <dao/dao.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kd::upgrade {

struct UpgradeOptions {
    // Steps looked up before every other (tests break a ladder with them);
    // one with no routine stands for a step this program lacks.
    std::vector<NamedStep> extraSteps;
    // How often a transaction refused for another user's lock is begun again.
    int lockRetries = 3;
    // Progress texts for the status line.
    std::function<void(const std::string&)> progress;
};

// A step by the name the ladder calls it: the test's extra steps, the step
// groups, the program's own services the rows call, then the groups again by
// the routine's name without its module.
StepRun resolveStep(const std::string& name, std::span<const NamedStep> extra = {});
// The names of everyLadderStep() that resolveStep cannot find.
std::vector<std::string> unknownLadderSteps();

struct StepFailure {
    std::string step;  // as the ladder names it
    std::string file;  // the file it worked on
    std::string what;
    // The message for the user, said after the transaction ended.
    std::string message() const;
};

// ---- the common file, at start
enum class CommonVerdict {
    Current,  // brought forward and stamped as needed; start-up goes on
    Refused,  // stamped by a newer program: the program ends
    Failed,   // a step failed (rolled back, not stamped); start-up goes on
};
struct CommonCheck {
    CommonVerdict verdict = CommonVerdict::Current;
    Stamp stored;              // what row 1 carried
    std::vector<int> rowsRun;  // the version rows run
    bool stamped = false;
    std::string refusal;  // Refused: the text to show
    StepFailure failure;  // Failed
};
CommonCheck CheckCommonDbVersion(dao::Database& common, const UpgradeOptions& options = {});

// ---- an agency's files, at its opening
struct AgencyFiles {
    dao::Database common;
    dao::Database agent;
    dao::Database pos;
    long selAgntSno = 0;   // the agency being opened: its stamp is read
    long dataAgntSno = 0;  // the data-file owner: it and its group are stamped
};

struct LadderRun {
    bool ok = true;
    bool structural = false;   // a structural row ran
    std::vector<int> rowsRun;  // in order
    std::vector<std::string> stepsRun;
    StepFailure failure;  // !ok
};
// Runs the rows `stamp` calls for (a 0.1.0 file whose tables match their
// descriptions skips the older program's rows), stopping at the first step
// that fails. `structural` is only ever set.
LadderRun UpgradeAgencyDb(const AgencyFiles& files, const Stamp& stamp, bool& structural,
                          const UpgradeOptions& options = {});

struct AgencyCheck {
    bool ok = true;  // false: the agency must not open
    Stamp stored;
    LadderRun ladder;
    bool ownerMissing = false;  // "Error Main_Agnt not found": opens, nothing stamped
    std::vector<long> stampedRows;
    StepFailure failure;
};
AgencyCheck CheckAgencyDbVersion(const AgencyFiles& files, const UpgradeOptions& options = {});

// The tables of this program's files, as their descriptions have them:
// what tells a 0.1.0 file that needs nothing but its stamp.
bool commonFileMatches(dao::Database& common);
bool agencyFilesMatch(dao::Database& agent, dao::Database& pos);

}  // namespace kd::upgrade
