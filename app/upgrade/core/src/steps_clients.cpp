#include <upgrade/steps.h>

namespace kd::upgrade {

std::span<const NamedStep> clientFileSteps() { return {}; }

}  // namespace kd::upgrade
