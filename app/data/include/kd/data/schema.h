#pragma once
// Building described tables into a data file, the way every table routine
// does it: a new definition, its fields in order, the append to the file, then
// the indexes. A failing step writes one line to the error log and the build
// goes on with the next step; the index step stops at its first failing index.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::data {

// Runs the steps of one table routine: each failing step is logged with the
// routine's label ("<number> : <description><label>") and skipped.
class SchemaSteps {
public:
    explicit SchemaSteps(std::string logLabel);

    // Runs one step; false (after logging) when it threw.
    bool run(const std::function<void()>& step);
    // True while no step has failed.
    bool ok() const { return failures_ == 0; }
    int failures() const { return failures_; }
    const std::string& label() const { return label_; }

private:
    std::string label_;
    int failures_ = 0;
};

// The log text of an error: "<number> : <description><label>".
std::string errLogMessage(const std::exception& error, const std::string& label);

// Creates and appends one field (size for Text, allow-zero-length for Text
// and Memo, the counter attribute); the index routine appends indexes in
// order and stops at its first failing one (thrown to the caller).
using dao::appendField;
using dao::appendIndexes;

// The first half of a table routine: names a new definition, appends the
// fields and appends the definition to the file, each a logged step. Answers
// the stored definition, or an unset one when the table could not be appended.
dao::TableDef defineTable(dao::Database& db, const TableDesc& desc, SchemaSteps& steps);

// The same without the log: the first failure is thrown to the caller (for
// definers whose errors go to their caller). Answers the stored definition.
using dao::appendTable;

// The whole table routine: defineTable, then the index step. True when no step
// failed. A table that exists already stays as it is (one log line).
bool buildTable(dao::Database& db, const TableDesc& desc);

// Rebuilds the indexes of a stored table: all its indexes are dropped, then the
// listed ones are made again. Rows are untouched. Errors go to the caller.
using dao::rebuildIndexes;

// Differences between a stored table and its description (field names, order,
// types, Text sizes and zero-length flags; index names, keys and flags).
// Empty when the table matches.
std::vector<std::string> compareWithDescription(dao::Database& db, const TableDesc& desc);

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

// Deletes every index of the definition: the count is read once and the first
// index is deleted that many times. Errors go to the caller; deletions made
// before an error stand.
void DropAllIndexes(dao::TableDef& tableDef);

}  // namespace kd::data::ComnConvZenw

namespace kd::data::DBCreate {

// True when the named table of the database can be opened; false on any error.
bool TableExists(dao::Database& db, const std::string& tableName);

// Progress of a row copy: the main window's progress bar in the program.
struct CopyProgress {
    std::function<void(long maximum)> show;
    std::function<void(long value)> setValue;
    std::function<void()> hide;  // also resets the value to 0
};

// Copies every row of `source` into `target` of the same database, field by
// field by name; a value or a row that cannot be stored is skipped, and the
// copy goes on. Answers the number of source rows visited.
long CopyTableRows(dao::Database& db, const std::string& targetTable, const std::string& sourceTable,
                   const CopyProgress& progress = {});

}  // namespace kd::data::DBCreate
