#pragma once
// Mailing labels packed a row of the sheet at a time: a work table with, for
// each label position across, the six lines of one client (name, four
// address lines, city code), so the label report prints one work row per
// row of labels.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::letters {

// Whose columns the rows carry: INDIVIDUAL's (Indv_Name ... Indv_City) or
// FAMILY's (Fmly_Name ... Fmly_City).
enum class MailRowKind : std::uint8_t { Individual, Family };

// The six line columns of a kind, in line order.
const std::array<std::string, 6>& mailLineColumns(MailRowKind kind);
// The work column of `line` (0 to 5) at label position `position` (from 1):
// the line's column followed by the position (Indv_Name2).
std::string mailWorkColumn(MailRowKind kind, int line, int position);

// The work table: Seq (the sheet row, from 1), then position 1's six
// columns, position 2's, ... (names 30 wide, the city 15).
data::TableDesc labelWorkTableDesc(MailRowKind kind, int across);

// Copies the rows of `source` from where it stands, `across` to a work row,
// into `table` of `db` (one statement a row, every value bound); a line
// column the source lacks stays Null. The number of work rows written.
// Throws dao::Error when a row cannot be written.
int packLabelRows(dao::Recordset& source, dao::Database& db, const std::string& table, MailRowKind kind,
                  int across);

}  // namespace kd::letters
