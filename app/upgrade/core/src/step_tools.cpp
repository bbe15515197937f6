/*
 * Compares a stored table with its description and appends the one field or index asked for when
 * it is missing. The result of addDescribedField tells a caller whether the field is new, so
 * setEveryRow can be kept to new fields and leave older values alone.
 */
#include "step_tools.h"

#include <upgrade/steps.h>

#include <kd/data/upgrade_helpers.h>

namespace kd::upgrade::steptools {

const dao::FieldDesc& describedField(const dao::TableDesc& desc, const std::string& name)
{
    // The reference returned points into desc, so desc must outlive it.
    const dao::FieldDesc* f = desc.field(name);
    if (!f) throw StepError("The layout of " + desc.name + " has no field " + name + ".");
    return *f;
}

bool addDescribedField(dao::Database& db, const dao::TableDesc& desc, const std::string& name)
{
    // Unlike addMissingIndex, this does not test whether the table exists.
    dao::TableDef td = db.tableDef(desc.name);
    if (data::modLic_Conv::FieldExists(td, name)) return false;
    dao::appendField(td, describedField(desc, name));
    return true;
}

void setEveryRow(dao::Database& db, const std::string& table, const std::string& field, const dao::Variant& value)
{
    db.execute("UPDATE " + dao::bracketName(table) + " SET " + dao::bracketName(field) + " = ?", dao::opt::FailOnError,
               {value});
}

void addMissingIndex(dao::Database& db, const dao::TableDesc& desc, const std::string& name)
{
    if (!db.hasTable(desc.name)) return;
    dao::TableDef td = db.tableDef(desc.name);
    if (td.hasIndex(name)) return;
    // The description is consulted only once the index is known to be missing, so a name it lacks
    // throws only then.
    const dao::IndexDesc* index = desc.index(name);
    if (!index) throw StepError("The layout of " + desc.name + " has no index " + name + ".");
    dao::appendIndexes(td, {*index});
}

long rowCount(dao::Database& db, const std::string& table)
{
    dao::Recordset rs =
        db.openRecordset("SELECT COUNT(*) AS n FROM " + dao::bracketName(table), dao::RecordsetType::Snapshot);
    const long n = rs.value("n").toLong();
    rs.close();
    return n;
}

}  // namespace kd::upgrade::steptools
