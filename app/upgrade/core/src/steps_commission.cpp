#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> commissionSteps() { return {}; }

}  // namespace kd::upgrade
