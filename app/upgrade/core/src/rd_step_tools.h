#pragma once
// What the RD and PPF steps share: fields and indexes added from the
// tables' descriptions only when missing, a table a step cannot do without,
// and an account number read as a number.

#include <upgrade/steps.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace kd::upgrade::rdtools {

// A table the step has to work on: StepError naming it and the file when
// the file lacks it.
void requireTable(dao::Database& db, const std::string& table);

// The stored field's type; nullopt when the table or the field is missing.
std::optional<dao::DataType> storedType(dao::Database& db, const std::string& table,
                                        const std::string& field);

// The stored layout (data::storedLayout) less the named work columns.
dao::TableDesc layoutWithout(dao::Database& db, const std::string& table,
                             std::initializer_list<const char*> gone);

// The field of a description by name, without regard to case; nullptr when none.
dao::FieldDesc* fieldIn(dao::TableDesc& desc, const std::string& name);

// An account number (text) as the number the lists sort by: digits only,
// blanks around allowed; Null for anything else.
dao::Variant accountNumber(const dao::Variant& acntNo);

}  // namespace kd::upgrade::rdtools
