#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> holderSteps() { return {}; }

}  // namespace kd::upgrade
