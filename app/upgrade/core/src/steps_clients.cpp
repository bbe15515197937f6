/*
 * Fits the client conversion functions to the one signature a NamedStep needs and lists them under
 * their step names. Each wrapper picks the files its function works on from StepFiles, and the
 * conversions that report progress get a callback leading to f.say.
 */
#include <upgrade/steps.h>

#include <upgrade/client_steps.h>

#include <array>

namespace kd::upgrade {

namespace {

ClientSay clSay(StepFiles& f)
{
    // The callback holds f by reference, so it must not be kept beyond the step that made it.
    return [&f](const std::string& text) { f.say(text); };
}

void clUpgradeIndividualFields(StepFiles& f) { modLic_Conv::UpgradeIndividualFields(f.agent, clSay(f)); }
void clUpgradeFamilyFields(StepFiles& f) { modLic_Conv::UpgradeFamilyFields(f.agent, clSay(f)); }
void clConvertIndividualTable(StepFiles& f) { modLic_Conv::ConvertIndividualTable(f.agent, clSay(f)); }
void clConvertChildTable(StepFiles& f) { modLic_Conv::ConvertChildTable(f.agent, clSay(f)); }
void clConvertIndvPaddTable(StepFiles& f) { modLic_Conv::ConvertIndvPaddTable(f.agent, clSay(f)); }
void clConvertDespatchTable(StepFiles& f) { modLic_Conv::ConvertDespatchTable(f.agent, clSay(f)); }
// This step takes the scheme file as well as the agent file; the others here use the agent file
// alone.
void clLinkFamilyTable(StepFiles& f) { modLic_Conv::LinkFamilyTable(f.pos, f.agent); }
void clReindexFamily(StepFiles& f) { modLic2Indx::ReindexFamily(f.agent); }

// findStep compares these names letter for letter, so a changed spelling makes its lookup fail.
constexpr std::array kClSteps{
    NamedStep{"modLic_Conv.UpgradeIndividualFields", clUpgradeIndividualFields},
    NamedStep{"modLic_Conv.UpgradeFamilyFields", clUpgradeFamilyFields},
    NamedStep{"modLic_Conv.ConvertIndividualTable", clConvertIndividualTable},
    NamedStep{"modLic_Conv.ConvertChildTable", clConvertChildTable},
    NamedStep{"modLic_Conv.ConvertIndvPaddTable", clConvertIndvPaddTable},
    NamedStep{"modLic_Conv.ConvertDespatchTable", clConvertDespatchTable},
    NamedStep{"modLic_Conv.LinkFamilyTable", clLinkFamilyTable},
    NamedStep{"modLic2Indx.ReindexFamily", clReindexFamily},
};

}  // namespace

std::span<const NamedStep> clientFileSteps() { return kClSteps; }

}  // namespace kd::upgrade
