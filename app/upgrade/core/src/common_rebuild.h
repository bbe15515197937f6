#pragma once
// What the upgrade's own steps share: a table brought to its description
// through the shared rebuild, with the old fields it may leave behind named;
// values given where a copied row has none; fields and indexes added only
// where they are missing.

#include <kd/data/table_rebuild.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <string>
#include <vector>

namespace kd::upgrade {

struct CommonRebuildPlan {
    kd::data::RebuildOptions options;
    // Old fields that are not carried over; any other old field the new
    // layout lacks fails the step, since its values would be lost.
    std::vector<std::string> dropped;
    bool dropAnyExtra = false;  // every old field the new layout lacks is left behind
};

// Brings the table to its description, rows moved by name in one statement.
// A table the file lacks (and no work copy of it) is made anew, empty.
void commonRebuild(dao::Database& db, const dao::TableDesc& desc, const CommonRebuildPlan& plan);

// `value` in `field` of every row that holds Null there.
void commonFillNull(dao::Database& db, const std::string& table, const std::string& field,
                    const dao::Variant& value);

// Appends the described fields the table lacks (letter case ignored), in the
// order given; answers whether any was added.
bool commonAddMissingFields(dao::TableDef& td, const std::vector<dao::FieldDesc>& fields);

// Appends the described indexes the table lacks, by name; indexes already
// there stay as they are.
void commonAddMissingIndexes(dao::Database& db, const std::string& table,
                             const std::vector<dao::IndexDesc>& indexes);


}  // namespace kd::upgrade
