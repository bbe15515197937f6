#include <shell/lookups.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>

#include <dao/text.h>

namespace kd::modLicCons {

bool HasField(const dao::Recordset& rs, const std::string& name)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (data::sameName(rs.field(i).name(), name)) return true;
    return false;
}

}  // namespace kd::modLicCons

namespace kd::modNSC_Previous {

namespace {

// The family's value of `field`; a Null value reads as "".
std::string familyValue(long familyNo, const std::string& field)
{
    // The field name is a column name given by the program, never user input;
    // it is checked against the table before it goes into the statement.
    if (!gdbAgent.tableDef("FAMILY").hasField(field)) dao::raise(dao::err::ItemNotFoundInCollection, "GetFmlyField", field);
    dao::Recordset rs = gdbAgent.openRecordset("SELECT " + dao::bracketName(field) + " FROM Family WHERE Fmly_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None,
                                               {static_cast<int>(familyNo)});
    std::string v;
    if (!rs.eof()) {
        const dao::Variant x = rs.field(0).value();
        v = x.isNull() || x.isEmpty() ? std::string() : x.toString();
    }
    rs.close();
    return v;
}

}  // namespace

std::string GetFmlyName(long familyNo) { return familyValue(familyNo, "Fmly_Name"); }

std::string GetFmlyField(long familyNo, const std::string& fieldName)
{
    return dao::trim(familyValue(familyNo, fieldName));
}

}  // namespace kd::modNSC_Previous
