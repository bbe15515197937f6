#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> instructionSteps() { return {}; }

}  // namespace kd::upgrade
