/*
 * Moves a table's branch values from BranchSno into Brnc_Sno, then rebuilds the table without the
 * old field. The values are copied by an UPDATE on the table as it stands, so they are in place
 * before the rebuild drops their source. The layout is read back only after that, so it includes a
 * Brnc_Sno appended here. Index keys are rewritten in the same layout, because they would
 * otherwise name a field that is gone.
 */
#include "sis_branch_field.h"

#include "step_tools.h"

#include <kd/data/table_rebuild.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

#include <algorithm>

namespace kd::upgrade::sis {

namespace {

// An index key ("+A;-B") naming BranchSno names Brnc_Sno instead.
std::string sisKeyRenamed(const std::string& key)
{
    // The sign stays in front: "+SISNo;-BranchSno" gives "+SISNo;-Brnc_Sno". Whole names are
    // compared, so a longer name containing BranchSno is left alone.
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = key.find(';', start);
        std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t name = part.find_first_not_of("+-");
        if (name != std::string::npos && dao::iequals(part.substr(name), "BranchSno"))
            part = part.substr(0, name) + "Brnc_Sno";
        out += part;
        if (end == std::string::npos) return out;
        out += ';';
        start = end + 1;
    }
}

}  // namespace

void replaceBranchSno(dao::Database& db, const std::string& table)
{
    if (!db.hasTable(table)) return;
    dao::TableDef td = db.tableDef(table);
    if (!data::modLic_Conv::FieldExists(td, "BranchSno")) return;
    const bool had = data::modLic_Conv::FieldExists(td, "Brnc_Sno");
    if (!had) dao::appendField(td, dao::Fld("Brnc_Sno", dao::DataType::Integer));
    // Rows with a Null BranchSno are skipped, so a Brnc_Sno held there already survives.
    db.execute("UPDATE " + dao::bracketName(table) + " SET Brnc_Sno = CInt(BranchSno) WHERE BranchSno IS NOT NULL",
               dao::opt::FailOnError);

    // The table made again without BranchSno; a Brnc_Sno added here takes its place.
    dao::TableDesc layout = steptools::storedLayout(db, table);
    auto& fields = layout.fields;
    const auto named = [&](const char* name) {
        return std::find_if(fields.begin(), fields.end(),
                            [&](const dao::FieldDesc& f) { return dao::iequals(f.name, name); });
    };
    if (!had) {
        // A copy, since the erase shifts the fields: A, BranchSno, B, Brnc_Sno ends as A,
        // Brnc_Sno, B.
        dao::FieldDesc branch = *named("Brnc_Sno");
        fields.erase(named("Brnc_Sno"));
        *named("BranchSno") = branch;
    } else {
        fields.erase(named("BranchSno"));
    }
    for (dao::IndexDesc& i : layout.indexes) i.key = sisKeyRenamed(i.key);
    data::rebuildToDescription(db, layout);
}

}  // namespace kd::upgrade::sis
