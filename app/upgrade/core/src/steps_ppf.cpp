#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> ppfSteps() { return {}; }

}  // namespace kd::upgrade
