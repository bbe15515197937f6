#pragma once
// Small services of the database upgrade that table creation shares: the
// program's error log and the field test of a table definition.

#include <dao/dao.h>

#include <string>

namespace kd::data::modLic_Conv {

// Appends one line to ErrLog.txt in the program folder:
//   "<message>, Date:<dd/mm/yyyy>,<hh:mm:ss>"  (quotes included, CR LF ended)
// A read-only log is made writable first. It is called from inside failure
// handling, so it never throws; it answers whether the line was written.
bool WriteErrLog(const std::string& message);

// True when the definition has a field of that name; letter case is ignored,
// nothing else is (a trailing blank makes another name).
bool FieldExists(const dao::TableDef& tableDef, const std::string& fieldName);

}  // namespace kd::data::modLic_Conv

namespace kd::data {

// Full path of the error log.
std::string errLogPath();

}  // namespace kd::data
