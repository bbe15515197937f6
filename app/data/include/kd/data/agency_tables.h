#pragma once
// The agency data file's own tables (AGENT<nn>.QDW), described once.

#include <kd/data/tabledesc.h>

#include <string>
#include <string_view>
#include <vector>

namespace kd::data {

// Every table of a new agency file in the order the creation makes them
// (the user table SYS_ADMN is not among them).
const std::vector<TableDesc>& agencyFileTables();

// One of them by name, letter case ignored; throws std::out_of_range when unknown.
const TableDesc& agencyTable(std::string_view name);

// A layout under another table name (definers that take the name).
TableDesc renamedTable(const TableDesc& layout, const std::string& name);

}  // namespace kd::data
