#pragma once
// Small database helpers used all over the program: record count, table and
// index tests, and the opening of the rates database.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kd::data {

// A column's value with Null and empty read as nothing: zero money, the zero
// date, 0, "". The day drops any time the column holds.
inline dao::Currency curOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
inline dao::Date dateOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly(); }
inline std::int32_t longOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
inline std::string textOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Table, field and file names compare without regard to case.
bool sameName(std::string_view a, std::string_view b);

// Clears a file's read-only mark; throws error 53 when the file is missing.
void setAttributesNormal(const std::string& path);

// A table definer of the common and agency files: appends the described
// table, lets `rows` write its default rows, then makes its indexes. Errors
// go to the caller.
void createDescribedTable(dao::Database& db, const TableDesc& desc, const std::function<void()>& rows = {});

// What a window tells when its posting failed for a reason of the files (a
// lock another workstation holds, a file that cannot be written): `lead`
// says what was not done; the posting was rolled back.
inline std::string failedPostingText(const std::string& lead, const std::exception& e)
{
    const auto* layer = dynamic_cast<const dao::Error*>(&e);
    return lead + "\n" + (layer ? layer->description() : std::string(e.what()));
}

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

// Number of records; leaves the recordset on its last record. Never throws:
// a failure is shown to the user and counts 0.
long RecordCount(dao::Recordset& rs);

// True when the database has a table (linked and system tables included) of
// that name, letter case ignored. Errors go to the caller.
bool TableExists(dao::Database& db, const std::string& tableName);

// True when the definition has an index of that name, letter case ignored.
bool IndexExists(dao::TableDef& tableDef, const std::string& indexName);

// Opens gsRatesFile into gdbRates with the rates password; a damaged file is
// repaired once. The shipped rates beside it (rates_merge.h) are taken in
// first. Never throws; gdbRates stays unset when the open fails.
void OpenRatesDatabase();

}  // namespace kd::data::ComnConvZenw
