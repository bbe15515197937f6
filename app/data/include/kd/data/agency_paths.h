#pragma once
// The two remaining single-file path setters of an agency group (the others
// are in paths.h) and the current-agency test of a record's agency number.

#include <cstdint>
#include <string>

namespace kd::data::ComnConvZenw {

void SetAgentDbPath(const std::string& nn);   // gsAgentFile: <data>/AGENT<nn>.QDW
void SetExportDbPath(const std::string& nn);  // gsExportFile: <data>/ExpoD<nn>.QDW

// In group mode true only for the current agency's number; outside group
// mode every record belongs to the one agency.
bool IsCurrentAgency(std::int16_t agntSno);

}  // namespace kd::data::ComnConvZenw
