#pragma once
// The installation's rates file and the shipped one. The build writes the
// shipped rows to VELTRARD.shipped.MDB beside the program; the program reads,
// and the user edits, VELTRARD.MDB. At start-up the shipped rows are taken
// into the installation's file without undoing the user's own changes: the
// file remembers, per table and key, the shipped row it last took in, and a
// newer shipped row replaces a user's row only while that row still equals
// what was shipped before.

#include <kd/data/rates_schema.h>

#include <string>
#include <vector>

namespace kd::data::rates {

// The name of the shipped file, beside the installation's rates file.
inline constexpr const char* kShippedRatesName = "VELTRARD.shipped.MDB";
// The installation file's private record of the shipped rows it took in:
// table, key text and row text as last taken in. Named as a system table
// (MSys...), which the checks of the file's described tables pass by.
inline constexpr const char* kShippedBaselineTable = "MSysShippedRates";

// The shipped file that belongs to an installation's rates file.
std::string shippedRatesFileFor(const std::string& installedFile);

// The fields a table's shipped rows are matched by: the fields of its first
// unique index, the effective date (and year) for the tables the forms keep
// one row a date without an index, else the whole row.
std::vector<std::string> ratesMergeKey(const TableDesc& desc);

struct RatesMergeResult {
    bool created = false;  // the installation's file was made from the shipped one
    int inserted = 0;      // shipped rows new to the file
    int replaced = 0;      // changed shipped rows over rows the user left as shipped
    int removed = 0;       // rows no longer shipped, which the user left as shipped
    int keptUser = 0;      // shipped changes held back by a row of the user's own
    std::vector<std::string> tablesCreated;
    std::vector<std::string> fieldsAdded;  // "Table.Field"
    bool changedAnything() const
    {
        return created || inserted || replaced || removed || !tablesCreated.empty() || !fieldsAdded.empty();
    }
};

// Brings the installation's rates file up to the shipped one. A missing file
// is made with every described table and the shipped rows. Otherwise, per
// table and key: a shipped row new to the record is added unless the user
// has a row of that key; a changed shipped row replaces the user's row only
// while it still equals the row last taken in; a row the user deleted is not
// brought back; a row no longer shipped goes only while the user left it as
// shipped. Described tables and fields the file lacks are added. All of it
// is one transaction: on failure the file is as it was, and a file this call
// made is removed. Nothing is written when the shipped rows are those last
// taken in. Throws dao::Error.
RatesMergeResult takeInShippedRates(const std::string& shippedFile, const std::string& installedFile,
                                    const std::string& password);

}  // namespace kd::data::rates
