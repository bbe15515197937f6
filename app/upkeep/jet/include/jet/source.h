#pragma once
// The other program's tables as the import and the upgrade read them: from
// a Jet file through libmdb (read-only), or from tables in memory in tests.

#include <dao/value.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::jet {

// One cell as the file holds it, as text (dates in kDateFormat, Currency and
// numbers as the reader renders them, Booleans "1"/"0"); nullopt for Null.
using Cell = std::optional<std::string>;

// Dates and times come out of the reader in this one format, whatever the locale.
inline constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

struct Table {
    std::string name;
    std::vector<std::string> columns;  // in the file's order
    std::vector<std::vector<Cell>> rows;
    // Each column's type and, for Text, its size in characters, in the order
    // of columns; a table given in memory may leave them empty (all Text).
    std::vector<dao::DataType> types;
    std::vector<int> sizes;
    std::vector<bool> counters;  // the file numbers the column's new rows itself

    // Position of a column by name (letter case ignored), or -1.
    int column(const std::string& name) const;
};

// A file that cannot be read (not Jet, wants a password, damaged) or a table
// it lacks; what() names the file or the table.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Source {
public:
    virtual ~Source() = default;
    virtual std::vector<std::string> tableNames() const = 0;
    // Every row of a table, in stored order; SourceError when it is missing.
    virtual Table readTable(const std::string& name) const = 0;
    bool hasTable(const std::string& name) const;
};

// Tables given whole (tests, and files already read).
class MemorySource final : public Source {
public:
    void add(Table table);
    std::vector<std::string> tableNames() const override;
    Table readTable(const std::string& name) const override;

private:
    std::vector<Table> tables_;
};

// How much a Jet file's reading may take. libmdb cannot be stopped from
// inside and a damaged file can send it into a loop that eats memory and
// writes warnings without end, so the file is read by a child process held to
// these, and refused by name past any of them. A sound file prints next to no
// warnings; an agency's file of many years reads in a few seconds.
struct ReadLimits {
    std::chrono::milliseconds wall{std::chrono::seconds(120)};
    std::chrono::seconds cpu{120};
    std::size_t memory = std::size_t{1} << 30;   // beyond what the process had when it began
    std::size_t warnings = std::size_t{1} << 20;  // bytes of libmdb's own complaints
};
ReadLimits readLimits();
void setReadLimits(const ReadLimits& limits);

// Opens a Jet file read-only and reads its tables; SourceError naming the file
// when it cannot, when it is protected by a password, or when it is damaged
// (its catalog lists fewer objects than it holds, or its reading passes the
// limits above). A table whose rows read are not the count its definition
// states is refused by name when it is read.
std::unique_ptr<Source> openJetFile(const std::string& path);
// The same for a file of our own installation: it may carry `password`
// (or none); any other password is refused by name.
std::unique_ptr<Source> openJetFile(const std::string& path, const std::string& password);

// Whether the file's first page is a Jet (or later Access) header.
bool looksLikeJetFile(const std::string& path);

}  // namespace kd::jet
