#pragma once
// What the relationship views' queries share: the clients' table in the
// agency file and, in group mode, the agent's own rows alone.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sis {

inline std::string sisClientsTable()
{
    return data::agencyClientsTable();
}

// " AND column = :param" in group mode, nothing otherwise.
inline std::string sisAgencyCondition(const std::string& column, const std::string& param)
{
    return gbGroupMode ? " AND " + column + " = :" + param : std::string();
}

inline void sisAgencyParam(dao::QueryParams& params, const std::string& param)
{
    if (gbGroupMode) params[param] = static_cast<std::int32_t>(gnAgntSno);
}

}  // namespace kd::schemes::sis
