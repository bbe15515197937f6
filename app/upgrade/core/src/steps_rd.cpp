#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> rdSteps() { return {}; }

}  // namespace kd::upgrade
