#pragma once
// Small look-ups many parts of the program use: whether a recordset has a
// field, and a family's name or one field of its row.

#include <dao/dao.h>

#include <string>

namespace kd::modLicCons {
// True when the recordset has a field of that name (letter case ignored,
// nothing else: a trailing blank makes another name).
bool HasField(const dao::Recordset& rs, const std::string& name);
}  // namespace kd::modLicCons

namespace kd::modNSC_Previous {
// Fmly_Name of the family (agency file), "" when there is none.
std::string GetFmlyName(long familyNo);
// One field of the family's row, without leading and trailing blanks; ""
// when there is no such family. A field FAMILY lacks goes to the caller.
std::string GetFmlyField(long familyNo, const std::string& fieldName);
}  // namespace kd::modNSC_Previous
