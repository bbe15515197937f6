/*
 * Small helpers for the RD steps: checks on what a database holds, edits to a table's description,
 * and the reading of an account number. Apart from requireTable, which throws, they answer absence
 * with an empty value.
 */
#include "rd_step_tools.h"

#include <kd/data/table_rebuild.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

#include <algorithm>

#include <cctype>

namespace kd::upgrade::rdtools {

void requireTable(dao::Database& db, const std::string& table) {
    if (!db.hasTable(table)) throw StepError("The table " + table + " is missing from " + db.name() + ".");
}

// Empty for a missing table and a missing field alike; the caller cannot tell which it was.
std::optional<dao::DataType> storedType(dao::Database& db, const std::string& table,
                                        const std::string& field) {
    if (!db.hasTable(table)) return std::nullopt;
    dao::TableDef td = db.tableDef(table);
    if (!td.hasField(field)) return std::nullopt;
    return td.field(field).type();
}

// Changes only the description in memory; the stored table stays as it is until a rebuild uses the
// result.
dao::TableDesc layoutWithout(dao::Database& db, const std::string& table,
                             std::initializer_list<const char*> gone) {
    dao::TableDesc d = data::storedLayout(db, table);
    std::erase_if(d.fields, [&](const dao::FieldDesc& f) {
        return std::any_of(gone.begin(), gone.end(), [&](const char* g) { return dao::iequals(f.name, g); });
    });
    return d;
}

// Points into desc.fields, so adding or erasing a field can leave the pointer dangling.
dao::FieldDesc* fieldIn(dao::TableDesc& desc, const std::string& name) {
    for (dao::FieldDesc& f : desc.fields)
        if (dao::iequals(f.name, name)) return &f;
    return nullptr;
}

// Text " 00123 " becomes 123, while "12A", blanks and values not held as text become Null.
dao::Variant accountNumber(const dao::Variant& acntNo) {
    if (!acntNo.isText()) return dao::Null;
    const std::string& s = std::get<std::string>(acntNo.storage());
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return dao::Null;
    const auto last = s.find_last_not_of(' ');
    const std::string digits = s.substr(first, last - first + 1);
    // Fifteen digits are what a Double holds exactly.
    if (digits.size() > 15) return dao::Null;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return dao::Null;
    return dao::Variant(static_cast<double>(std::stoll(digits)));
}

}  // namespace kd::upgrade::rdtools
