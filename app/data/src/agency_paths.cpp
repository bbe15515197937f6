/*
 * Builds the agent and export file paths from an agency number and tells whether an agency is the
 * current one.
 */
#include <kd/data/agency_paths.h>

#include <kd/data/current_agency.h>
#include <kd/data/paths.h>

namespace kd::data::ComnConvZenw {

void SetAgentDbPath(const std::string& nn) { gsAgentFile = joinPath(gsDataFolder, "AGENT" + nn + ".QDW"); }

void SetExportDbPath(const std::string& nn) { gsExportFile = joinPath(gsDataFolder, "ExpoD" + nn + ".QDW"); }

// Outside both group modes each number counts as current.
bool IsCurrentAgency(std::int16_t agntSno) {
    if (gbGroupMode || gbGroupModeB) return agntSno == gnAgntSno;
    return true;
}

}  // namespace kd::data::ComnConvZenw
