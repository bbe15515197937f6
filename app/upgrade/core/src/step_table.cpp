/*
 * Finds a step's function by exact name, searching the groups in their listed order, and holds the
 * single Hooks object that hooks() returns by reference.
 */
#include <upgrade/steps.h>

namespace kd::upgrade {

StepRun findStep(const std::string& name)
{
    using Group = std::span<const NamedStep> (*)();
    static constexpr Group groups[] = {commonFileSteps, clientFileSteps,  holderSteps,       rdSteps,
                                       ppfSteps,        certificateSteps, instructionSteps, commissionSteps};
    for (Group g : groups)
        for (const NamedStep& s : g())
            if (name == s.name) return s.run;
    // An unknown name is no exception here; the caller has to test for nullptr.
    return nullptr;
}

namespace {
Hooks gHooks;  // its slots are listed from the program's start
}  // namespace

Hooks& hooks() { return gHooks; }

}  // namespace kd::upgrade
