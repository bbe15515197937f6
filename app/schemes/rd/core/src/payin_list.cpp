/*
 * Builds the SQL test for the kinds of deposit to list; three equal flags let every row through,
 * whatever its amounts.
 */
#include <rd/payin_list.h>

namespace kd::schemes::rd {

std::string payInKindCondition(const std::string& t)
{
    const std::string p = t + "Pnlt_Amt";
    const std::string r = t + "Rebate_Amt";
    return "((:Regular = :Penalty AND :Penalty = :Rebate)"
           " OR (:Regular <> 0 AND " + p + " = 0 AND " + r + " = 0)"
           " OR (:Penalty <> 0 AND " + p + " > 0)"
           " OR (:Rebate <> 0 AND " + r + " > 0))";
}

}  // namespace kd::schemes::rd
