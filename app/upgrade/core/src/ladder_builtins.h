#pragma once
// The services of the program that ladder rows call (not of a step group).

#include <upgrade/steps.h>

#include <span>
#include <string>

namespace kd::upgrade {

std::span<const NamedStep> ladderBuiltinSteps();

enum class StepFileKind { Common, Agent, Scheme };
// The file a step works on, to name it when the step fails.
StepFileKind ladderStepFile(const std::string& name);

}  // namespace kd::upgrade
