/*
 * Brings a table to its description and fills or completes tables in place. commonRebuild checks
 * the stored fields against the plan before the shared rebuild moves a row, so a refusal leaves
 * the data as it was; the other functions expect the table to exist.
 */
#include "common_rebuild.h"

#include <upgrade/steps.h>

#include <kd/data/upgrade_helpers.h>

#include <algorithm>
#include <cctype>

namespace kd::upgrade {

namespace {

bool crSameName(const std::string& a, const std::string& b)
{
    // Sizes are compared first so that std::equal stays inside b; the cast keeps toupper defined
    // for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The old fields whose values the rebuild would drop without a word.
void crRefuseLostFields(dao::Database& db, const std::string& table, const dao::TableDesc& desc,
                        const CommonRebuildPlan& plan)
{
    if (plan.dropAnyExtra) return;
    for (const dao::Field& f : db.tableDef(table).fields()) {
        const std::string name = f.name();
        if (desc.field(name)) continue;
        if (std::find(plan.dropped.begin(), plan.dropped.end(), name) != plan.dropped.end()) continue;
        // The old name is the second of each pair: with {"Agnt_BnkSno", "Abnt_BnkSno"} a stored
        // Abnt_BnkSno passes.
        const bool renamed = std::any_of(plan.options.renamed.begin(), plan.options.renamed.end(),
                                         [&](const auto& r) { return crSameName(r.second, name); });
        if (renamed) continue;
        throw StepError(table + " has the field " + name + ", which the new layout of " + desc.name +
                        " lacks: its values would be lost");
    }
}

}  // namespace

void commonRebuild(dao::Database& db, const dao::TableDesc& desc, const CommonRebuildPlan& plan)
{
    const std::string work = plan.options.workName.empty() ? desc.name + "_OLD" : plan.options.workName;
    const bool hasTable = db.hasTable(desc.name);
    const bool hasWork = db.hasTable(work);
    // A work copy alone may hold the rows, so an empty table is made only when both are missing.
    if (!hasTable && !hasWork) {
        dao::createTable(db, desc);
        return;
    }
    if (hasTable) crRefuseLostFields(db, desc.name, desc, plan);
    // The work copy can have other fields than the table, so it is checked too.
    if (hasWork) crRefuseLostFields(db, work, desc, plan);
    kd::data::rebuildToDescription(db, desc, plan.options);
}

void commonFillNull(dao::Database& db, const std::string& table, const std::string& field,
                    const dao::Variant& value)
{
    // Names cannot be bound as parameters and are bracketed into the text; the value is bound.
    db.execute("UPDATE " + dao::bracketName(table) + " SET " + dao::bracketName(field) + " = ? WHERE " +
                   dao::bracketName(field) + " IS NULL",
               dao::opt::FailOnError, {value});
}

bool commonAddMissingFields(dao::TableDef& td, const std::vector<dao::FieldDesc>& fields)
{
    bool added = false;
    for (const dao::FieldDesc& f : fields) {
        if (kd::data::modLic_Conv::FieldExists(td, f.name)) continue;
        dao::appendField(td, f);
        added = true;
    }
    return added;
}

void commonAddMissingIndexes(dao::Database& db, const std::string& table,
                             const std::vector<dao::IndexDesc>& indexes)
{
    dao::TableDef td = db.tableDef(table);
    // Collected first and appended in one call, in the order of the description.
    std::vector<dao::IndexDesc> missing;
    for (const dao::IndexDesc& i : indexes)
        if (!td.hasIndex(i.name)) missing.push_back(i);
    dao::appendIndexes(td, missing);
}

}  // namespace kd::upgrade
