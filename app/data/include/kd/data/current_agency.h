#pragma once
// The current agency as the shell sets it when an agency is opened: its
// number, the owner of its data files, the group flags and the texts its
// reports print in their headers. Shared by the next-number table, the
// record filters and the report header fields. The agent's values per
// scheme are in scheme_agency.h.

#include <cstdint>
#include <string>

namespace kd {

extern std::int16_t gnAgntSno;      // the agency opened
extern std::int16_t gnDataAgntSno;  // owner of its data files: its group, else itself
extern std::int16_t gnSelAgntSno;   // the agency being picked in the agency selection list
extern bool gbGroupMode;            // the agency belongs to an agency group
extern bool gbGroupModeB;

extern std::string gsAgntName;
extern std::string gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4;
extern std::string gsAgntPhnO, gsAgntPhnR;
extern std::string gsAgntMobil, gsAgntPagNo, gsAgntEMail, gsAgntFaxNo;
extern std::string gsAgntBrncName, gsAgntBrncLccd;

// The open agency's rules a posting follows, handed to it as a value so
// that the posting reads no global and a test states them.
struct AgencyRules {
    std::int16_t agntSno = 0;  // the agency the rows are written for
    bool groupMode = false;    // its files are shared by an agency group
};
AgencyRules currentAgencyRules();

}  // namespace kd
