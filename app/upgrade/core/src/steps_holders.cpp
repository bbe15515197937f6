/*
 * Wraps the holder functions, which all work on f.pos, as named steps for findStep to look up.
 */
#include <upgrade/steps.h>

#include <upgrade/holder_steps.h>

#include <array>

namespace kd::upgrade {

namespace {

void hoAddHolderIndvSno(StepFiles& f) { modLic_Conv::AddHolderIndvSno(f.pos); }
void hoAddHolderNomineeFields(StepFiles& f) { DBCreate::AddHolderNomineeFields(f.pos); }
void hoFillNomineeDates(StepFiles& f) { DBCreate::FillNomineeDates(f.pos); }

constexpr std::array kHoSteps{
    NamedStep{"modLic_Conv.AddHolderIndvSno", hoAddHolderIndvSno},
    NamedStep{"DBCreate.AddHolderNomineeFields", hoAddHolderNomineeFields},
    NamedStep{"DBCreate.FillNomineeDates", hoFillNomineeDates},
};

}  // namespace

// The span only views kHoSteps, whose static lifetime keeps it valid after the return.
std::span<const NamedStep> holderSteps() { return kHoSteps; }

}  // namespace kd::upgrade
