#pragma once
// The tables of the rates database (VELTRARD.MDB in the program folder, made
// and kept up to date from the shipped VELTRARD.shipped.MDB), each described
// once. The build of the shipped file, the start-up's merge, its checks and
// the rate forms read the layouts here.

#include <kd/data/tabledesc.h>

#include <string>
#include <vector>

namespace kd::data::rates {

// Every table of the rates database, in the order the build creates them.
const std::vector<TableDesc>& ratesTables();

// By name, without regard to case; nullptr when the rates database has no
// such table.
const TableDesc* ratesTable(const std::string& name);

}  // namespace kd::data::rates
