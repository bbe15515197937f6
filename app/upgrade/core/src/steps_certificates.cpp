#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> certificateSteps() { return {}; }

}  // namespace kd::upgrade
