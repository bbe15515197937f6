#pragma once
// Names for a definition brought from one definition file into another:
// "<base>-New-n" / "<short>-Nn", free in both files, or the names of an
// earlier copy of the same source user number in the target.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace quillon {

void MakeNewUserReportName(std::int16_t nRptID, std::int32_t& nRptSubID, std::string& sReportName,
                           std::string& sRepoShortName, dao::Database& dbSource, dao::Database& dbTarget,
                           std::int16_t nRptUserIdSrc);

}  // namespace quillon
