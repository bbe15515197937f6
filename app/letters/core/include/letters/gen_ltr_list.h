#pragma once
// Who the general letters can go to: the agency's individuals (never the
// serial 1 placeholder), or family-wise the heads of families, narrowed by
// city, religion and categories and, when asked, without those the register
// already holds the chosen letter type for in the year.

#include <letters/despatch_register.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::letters {

struct GenLtrFilter {
    bool familyWise = true;
    std::int32_t city = -1;      // above 0: only that city (Indv_City)
    std::int32_t religion = -1;  // above 0: only that religion (Indv_Rlgn)
    // Set: only individuals of one of these categories (none: nobody).
    std::optional<std::vector<std::int32_t>> categories;
    // Above 0: leave out who had this letter type in `year`.
    std::int16_t excludeUserId = 0;
    int year = 0;
};

struct GenLtrListRow {
    std::int32_t sno = 0;  // Indv_Sno, or family-wise the family's Fmly_Sno
    std::string indvName;
    std::string fmlyName;  // family-wise only
};

// Ordered by the individual's name.
std::vector<GenLtrListRow> GenLtrListRows(dao::Database& db, const GenLtrFilter& filter);

// The letters' rows (rptletters' shape: Indv_Sno, Fmly_Sno, Fmly_Name,
// Indv_Name, Indv_Add1 to Indv_Add4) of the ticked individuals, or
// family-wise of the ticked families (a family's row carries its own number
// and name in Indv_Sno and Indv_Name as well).
dao::QueryDesc GenLtrRows(bool familyWise);

}  // namespace kd::letters
