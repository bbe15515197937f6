// The layouts that carry an address block, column by column: names, types
// and sizes in creation order, so sharing the block between descriptions
// leaves every created table as it was.

#include <kd/data/agency_tables.h>
#include <kd/data/common_tables.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kd::data {
namespace {

std::string layoutLine(const TableDesc& d)
{
    std::string line;
    for (const FieldDesc& f : d.fields) {
        if (!line.empty()) line += ",";
        line += f.name + ":" + std::to_string(static_cast<int>(f.type));
        if (f.size) line += ":" + std::to_string(f.size);
    }
    return line;
}

std::vector<TableDesc> everyDescribedLayout()
{
    std::vector<TableDesc> all = agencyFileTables();
    for (const TableDesc& d : commonFileTables()) all.push_back(d);
    for (const TableDesc* d : tables::schemeFileTables()) all.push_back(*d);
    for (const TableDesc* d : {&tables::AgentMaster(), &tables::BranchMaster(), &tables::FamilyMaster(),
                               &tables::Bank_Mast(), &tables::tmpSISMaster()})
        all.push_back(*d);
    return all;
}

TEST(AddressLayouts, TablesWithAddressBlocksKeepTheirColumns)
{
    const std::map<std::string, std::string> expected = {
#include "address_layouts.inc"
    };
    std::map<std::string, std::string> actual;
    for (const TableDesc& d : everyDescribedLayout())
        if (expected.count(d.name)) actual[d.name] = layoutLine(d);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, line] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(actual[name], line);
    }
}

}  // namespace
}  // namespace kd::data
