/*
 * Moves the GENE_HELP table to its described layout and supplies code rows it may lack.
 * UpgradeGeneHelpFields appends fields in place, UpgradeGeneHelpShort tells whether the stored
 * layout is still an old one, and ConvertGeneHelpTable rebuilds the whole table. The code-list
 * refresh comes last in either route, since it needs the fields and indexes the earlier calls put
 * there.
 */
#include <upgrade/common_steps.h>

#include "common_rebuild.h"
#include "step_tools.h"

#include <kd/data/common_file.h>
#include <kd/data/common_tables.h>
#include <kd/data/upgrade_helpers.h>

#include <cstdint>

namespace kd::upgrade::modLic_Conv {

namespace {

struct CgCodeRow {
    std::uint8_t type;
    std::int16_t code;
    const char* desc;
    const char* shortName;
};

// The SCSS account window's citizen types (46) and holding types (47).
constexpr CgCodeRow kCgRetirementRows[] = {
    {46, 2, "Retired", "RET"},
    {46, 3, "Voluntary Retired", "VRS"},
    {46, 4, "Special Voluntary Retired", "SVRS"},
    {47, 2, "Individual Capacity", "INCAP"},
    {47, 3, "Jointly With Spouse", "JWSPO"},
};

// The code-list refresh seeks by type and code and writes every field of
// the current layout, so it needs both the fields and the index.
void cgRefreshCodeLists(dao::Database& common)
{
    commonAddMissingIndexes(common, "GENE_HELP", kd::data::tblGENE_HELP().indexes);
    kd::data::ComnConvZenw::UpgradeCommonTables(common);
}

}  // namespace

// Only answers a question and changes nothing: true means a rebuild is due, because Help_Short is
// missing or Help_Type is still Integer. The type is asked for only once the field is known to
// exist.
bool UpgradeGeneHelpShort(dao::Database& common)
{
    const dao::TableDef td = common.tableDef("GENE_HELP");
    const bool hasShort = kd::data::modLic_Conv::FieldExists(td, "Help_Short");
    const bool integerType =
        kd::data::modLic_Conv::FieldExists(td, "Help_Type") && td.field("Help_Type").type() == dao::DataType::Integer;
    return !hasShort || integerType;
}

void ConvertGeneHelpTable(dao::Database& common)
{
    // The empty plan names no dropped or renamed fields, so an old field without a place in the
    // new layout fails the step.
    commonRebuild(common, kd::data::tblGENE_HELP(), {});
    commonFillNull(common, "GENE_HELP", "Plcy_NoDigt", std::uint8_t{0});
    cgRefreshCodeLists(common);
}

void UpgradeGeneHelpFields(dao::Database& common)
{
    const dao::TableDesc& desc = kd::data::tblGENE_HELP();
    dao::TableDef td = common.tableDef("GENE_HELP");
    using kd::data::modLic_Conv::FieldExists;
    // Remembered before the field is appended, because the refresh at the end still has to know
    // that it was missing.
    const bool orderCode = !FieldExists(td, "Order_Code");
    if (orderCode) commonAddMissingFields(td, {steptools::describedField(desc, "Order_Code")});
    // The 8 for type 32, code 2 is written only when the field is new; on a later run a changed
    // value stays.
    if (!FieldExists(td, "Plcy_NoDigt")) {
        commonAddMissingFields(td, {steptools::describedField(desc, "Plcy_NoDigt")});
        commonFillNull(common, "GENE_HELP", "Plcy_NoDigt", std::uint8_t{0});
        common.execute("UPDATE GENE_HELP SET Plcy_NoDigt = ? WHERE Help_Type = ? AND Help_Code = ?",
                       dao::opt::FailOnError, {std::uint8_t{8}, std::uint8_t{32}, std::int16_t{2}});
    }
    // Help_DescH decides for the pair.
    if (!FieldExists(td, "Help_DescH")) {
        commonAddMissingFields(td, {steptools::describedField(desc, "Help_DescH"), steptools::describedField(desc, "Help_ShortH")});
        commonFillNull(common, "GENE_HELP", "Help_DescH", " ");
        commonFillNull(common, "GENE_HELP", "Help_ShortH", " ");
    }
    // After every group: the refresh writes the later fields too. A table
    // still in its old layout is rebuilt next, and refreshed there.
    if (orderCode && !UpgradeGeneHelpShort(common)) cgRefreshCodeLists(common);
}

void AddGeneHelpRetirement(dao::Database& common)
{
    for (const CgCodeRow& r : kCgRetirementRows) {
        dao::Recordset rs = common.openRecordset(
            "SELECT COUNT(*) AS n FROM GENE_HELP WHERE Help_Type = ? AND Help_Code = ?", dao::RecordsetType::Snapshot,
            dao::opt::None, {r.type, r.code});
        // Each row is tested by itself, so a table holding some of them gets just the others, and
        // a text already stored is kept.
        const bool present = rs.value("n").toLong() > 0;
        rs.close();
        if (present) continue;
        common.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc, Help_Short) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {r.type, r.code, r.desc, r.shortName});
    }
}

}  // namespace kd::upgrade::modLic_Conv
