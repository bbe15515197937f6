#pragma once
// The upgrade's steps: each a routine the ladder's rows call by name. The
// driver runs a step inside one write transaction over the files it is
// given; the step itself never begins or commits a transaction and never
// asks the user anything. A step that fails throws (dao::Error or
// StepError): the driver rolls the step back, names it and its file, and
// writes no stamp, so the next opening tries it again. Every step is
// idempotent: run twice, it leaves what one run leaves.

#include <dao/dao.h>
#include <kit/services.h>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace kd::upgrade {

// The files a step works on. Common-file steps (run at start) have only
// `common`; agency steps have all three, open and relinked.
struct StepFiles {
    dao::Workspace ws;
    dao::Database common;
    dao::Database agent;
    dao::Database pos;
    long ownerAgntSno = 0;  // the data-file owner's AGENT row
    // Progress text for the status line; may be empty.
    std::function<void(const std::string&)> progress;

    void say(const std::string& text) const
    {
        if (progress) progress(text);
    }
};

// A failure a step finds in the data itself (a row not stored, a table it
// cannot rebuild); what() says what and where.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using StepRun = void (*)(StepFiles&);

struct NamedStep {
    const char* name;  // as the ladder's rows call it
    StepRun run;
};

// The steps of each group, by the routine names the ladder uses.
std::span<const NamedStep> commonFileSteps();   // the common file
std::span<const NamedStep> clientFileSteps();   // the agency (client) file
std::span<const NamedStep> holderSteps();       // joint holders and nominees
std::span<const NamedStep> rdSteps();
std::span<const NamedStep> ppfSteps();
std::span<const NamedStep> certificateSteps();  // NSC/KVP, TD and MIS
std::span<const NamedStep> instructionSteps();  // standing instructions, SELF, Daily RD, SCSS, holidays
std::span<const NamedStep> commissionSteps();   // commission, narration, nominee guardians, banks

// A step by name from any group; nullptr when none has it.
StepRun findStep(const std::string& name);

// The PPF financial-year rebuild of the rewriting, run by the ladder
// without questions (edited interest credits kept).
struct PPFYearRebuild {
    virtual ~PPFYearRebuild() = default;
    virtual void rebuildPPFYears(StepFiles& files) = 0;
};

struct Hooks {
    kit::ServiceSlot<PPFYearRebuild> rebuildPPFYears{"upgrade::hooks().rebuildPPFYears"};
};
Hooks& hooks();

}  // namespace kd::upgrade
