#pragma once
// Bringing a stored table to its description when a field's type or size
// must change: the rows move to a table of the described layout.

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::data {

struct RebuildOptions {
    // Described columns filled from an old column of another name: (new, old).
    std::vector<std::pair<std::string, std::string>> renamed;
    // Described columns given one value in every row moved: (new, value).
    // A fill wins over an old column of the same name.
    std::vector<std::pair<std::string, dao::Variant>> fills;
    // The work copy's name while the rows move; empty: "<table>_OLD".
    std::string workName;
};

// One transaction: the stored table becomes the work copy, the described
// table is made with its indexes, the rows move by the names both layouts
// share (plus `renamed` and `fills`) in one INSERT ... SELECT, and the work
// copy goes. A row the new layout refuses fails the whole rebuild, and the
// table stays as it was. A work copy left by an older program's cut-off
// rebuild holds rows that may exist nowhere else: it is restored into a
// missing or empty table first, and kept as it is beside a table with rows.
void rebuildToDescription(dao::Database& db, const dao::TableDesc& desc, const RebuildOptions& options = {});

// The stored table as a description: its fields in order (type, Text size,
// zero-length, required, counter, default) and its indexes. A field's type
// changes, or a work column goes, by editing this and rebuilding to it.
// 3265 when the table is missing.
dao::TableDesc storedLayout(dao::Database& db, const std::string& table);

}  // namespace kd::data
