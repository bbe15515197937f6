#pragma once
// The PPF financial-year rebuild as the agency upgrade runs it: inside the
// upgrade's transaction, asking nothing, every edited interest credit kept,
// over every account of the files (an agency group's files are upgraded
// once for all its agencies).

#include <upgrade/steps.h>

#include <memory>

namespace kd::upkeep {

std::shared_ptr<upgrade::PPFYearRebuild> makeUpgradePPFYearRebuild();

}  // namespace kd::upkeep
