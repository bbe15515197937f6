#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> commonFileSteps() { return {}; }

}  // namespace kd::upgrade
