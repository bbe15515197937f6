#pragma once
// modDWLanCtrl: the next-number table LAN_CTRL of the common file. Several
// workstations (processes) draw numbers of the shared masters from it; a
// number is never handed out twice. CreateLanCtrl (common_file.h) makes the
// table; this module draws numbers, writes and removes a file owner's
// counters and rebuilds every counter from the data.
//
// Messages go through kd::data::showMessage (paths.h).

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::data::modDWLanCtrl {

// Table codes (Tabl_Code).
namespace LanTablCode {
constexpr std::uint8_t Agent = 1;
constexpr std::uint8_t Branch = 2;
constexpr std::uint8_t GeneHelp = 3;
constexpr std::uint8_t CommSumr = 4;
constexpr std::uint8_t Family = 5;
constexpr std::uint8_t Individual = 6;
constexpr std::uint8_t Policy = 7;
constexpr std::uint8_t Prospect = 8;
constexpr std::uint8_t SugstPlan = 9;
constexpr std::uint8_t Quotation = 10;
constexpr std::uint8_t Spare = 11;
}  // namespace LanTablCode

// Appends O_AGNT_GRP_TABL_FLTCODE (not primary, not unique) to a definition.
void CreateLanCtrlIndex(dao::TableDef& def);

// The next number of counter (table code, field code); with `increment` the
// counter moves one on. Codes 1, 2, 3 and 11 are shared by every agency, the
// others belong to gnDataAgntSno. Returns 0 on failure: "Invalid Lan Update"
// when the counter row is missing, the engine's description for any other
// error. Taking the number is one compare-and-set on the row, retried while
// another process holds or changes it, so two processes never get the same
// number. Inside the caller's transaction the row stays locked until it ends;
// a conflict that cannot clear while that transaction holds its reads gives
// up with 0 (the caller rolls back) instead of waiting for ever.
std::int32_t GetNextId(std::uint8_t tablCode, std::uint8_t fieldCode, bool increment,
                       dao::Database& db = gdbCommon);

// Writes owner's counters of codes 4 to 10 with their first values (1 for
// code 4, 2 for the others), replacing rows it already has. For a new owner.
void InitGroupLanRows(std::int16_t owner, dao::Database& db = gdbCommon);

// Removes every counter row of `owner`. A failure is shown, not raised:
// false then, and the rows may still be there.
bool DeleteGroupLanRows(std::int16_t owner, dao::Database& db = gdbCommon);

// Sets every counter above the largest number its table holds, for the common
// file (codes 1 and 2) and every file owner's agency file (codes 4 to 10).
// A counter is never lowered: numbers drawn but not (yet) stored stay used.
// The run is one transaction on a connection of its own that holds the
// table's write lock from the start, so it waits for draws in progress
// (in other processes' transactions too) and no number is drawn while it
// runs; on an error nothing of it is kept. Opens gsCommonFile itself.
// A rebuild passes over an owner whose agency file is unchanged since the
// last rebuild of this program run while none of its counters went down.
void RebuildLanCtrl();
// Forgets what earlier rebuilds saw: the next one reads every owner's file,
// as the first of a program run does.
void ForgetRebuiltOwners();

}  // namespace kd::data::modDWLanCtrl
