#pragma once
// What the steps share: a field
// added only where the stored table lacks it (so a step run again, or on a
// file a newer release already brought forward, changes nothing), and a
// stored table read back as a description, so one column can change or go
// while every other column, the indexes and the rows stay.

#include <dao/dao.h>
#include <dao/tabledesc.h>
#include <kd/data/table_rebuild.h>

#include <string>

namespace kd::upgrade::steptools {

// The field `name` of the description; StepError when it has none.
const dao::FieldDesc& describedField(const dao::TableDesc& desc, const std::string& name);

// Appends the described field `name` to the stored table `desc.name` unless
// it has a field of that name (letter case ignored). True when appended.
bool addDescribedField(dao::Database& db, const dao::TableDesc& desc, const std::string& name);

// Gives `value` to `field` in every row of `table`.
void setEveryRow(dao::Database& db, const std::string& table, const std::string& field, const dao::Variant& value);

// The described index `name` on the stored table, when the table exists
// and has no index of that name.
void addMissingIndex(dao::Database& db, const dao::TableDesc& desc, const std::string& name);

// The stored table as it is: its fields in order and its indexes.
using data::storedLayout;

// The number of rows of a stored table.
long rowCount(dao::Database& db, const std::string& table);

}  // namespace kd::upgrade::steptools
