#pragma once
// Marks that move whenever the accounts whose client is gone could change.
//
// Finding those accounts reads every account of the scheme file against the
// clients of the agency file. A list keeps the set it found, with the marks
// of both files at that time, and finds it again only once a mark moved.
// Each file keeps, per watched table, a mark that every write that could
// change the set (a row added or removed, its key or its client changed)
// moves to a new random value, by triggers stored in the file: every
// program and workstation writing it moves them.

#include <dao/dao.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::data {

// The watched tables of a scheme file, each with the columns whose change
// moves its mark (the account's id and its client).
struct HolderMarkedTable {
    const char* table;
    std::vector<std::string> columns;
};
const std::vector<HolderMarkedTable>& schemeHolderMarkedTables();
// The agency file's clients, by their number.
const HolderMarkedTable& clientHolderMarkedTable();

// Gives `db`'s `t.table` its mark and triggers when any is missing; writes
// nothing when they are there or the table is not. A file another user is
// writing raises the engine's error, nothing changed.
void AddHolderMark(dao::Database& db, const HolderMarkedTable& t);

// The mark of `table` in the file at `path` (any database of its workspace
// reads it), or none when the file lacks its mark or any of its triggers
// (a table rebuilt without them, a file of an older release): then nothing
// can be kept.
std::optional<long long> holderMark(dao::Database& db, const std::string& path, const std::string& table);

// The accounts of `table` (their `idColumn`) whose `subscriberColumn` names
// no client of the agency file at `agencyPath`, in the temporary table
// holderlessSetName(table) of `schemeDb`'s workspace: found again only when
// the two files' marks moved since it was last found (always, when either
// file has no mark).
void refreshHolderlessAccounts(dao::Database& schemeDb, const std::string& agencyPath, const std::string& table,
                               const std::string& idColumn, const std::string& subscriberColumn);
// The name `db`'s own file is attached under in its workspace ("" when it is not).
std::string attachedNameOf(dao::Database& db);

// "temp.<name>": the set's table, one column Id.
std::string holderlessSetName(const std::string& table);

}  // namespace kd::data
