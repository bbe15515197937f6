#pragma once
// The despatch register (DESPATCH_DBF of the agency file): one row for each
// general letter sent on paper, keyed by the report, the letter type, the
// day and the addressee. A family's letter is kept apart from an
// individual's of the same number (Indv_PostN "F"), so a family number is
// only ever compared with family numbers.

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kd::letters {

inline constexpr std::int16_t kRptGenLetter = 950;

enum class DespatchKind { Individual, Family };

// One letter that went to the printer.
struct DespatchEntry {
    std::int32_t sno = 0;  // Indv_Sno, or the family's Fmly_Sno
    std::string name;      // the addressee's name as stored
};

// What every row of one printer run shares.
struct DespatchRun {
    std::int16_t userId = 0;     // the letter type: the user number of its definition of 950
    std::string letterName;      // the letter type's name (Repo_Name)
    dao::Date date;              // the report date (Desp_Date)
    DespatchKind kind = DespatchKind::Individual;
    dao::Currency stampVal;
};

// Writes the run's rows in one transaction: an addressee who already has a
// row of the same letter type, date and kind gets it rewritten, anyone else
// a new row. Nothing is written when any row fails.
void WriteDespatchRows(dao::Database& db, const DespatchRun& run, const std::vector<DespatchEntry>& entries);

// The numbers of the addressees of `kind` the register holds a letter of
// type `userId` for, dated within the calendar year `year`.
std::set<std::int32_t> DespatchedInYear(dao::Database& db, std::int16_t userId, int year, DespatchKind kind);

}  // namespace kd::letters
