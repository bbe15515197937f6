#include <kd/data/current_agency.h>

namespace kd {

std::int16_t gnAgntSno = 0;
std::int16_t gnDataAgntSno = 0;
std::int16_t gnSelAgntSno = 0;
bool gbGroupMode = false;
bool gbGroupModeB = false;

std::string gsAgntName;
std::string gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4;
std::string gsAgntPhnO, gsAgntPhnR;
std::string gsAgntMobil, gsAgntPagNo, gsAgntEMail, gsAgntFaxNo;
std::string gsAgntBrncName, gsAgntBrncLccd;

AgencyRules currentAgencyRules() { return {gnAgntSno, gbGroupMode}; }

}  // namespace kd
