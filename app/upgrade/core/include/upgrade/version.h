#pragma once
// The version stamp of the data files: three 16-bit fields of the common
// AGENT table (Ver_Major, Ver_Minor, Ver_Revision), Null in rows older than
// the fields. Row 1 stamps the common file; a data-file owner's row and its
// group members' rows stamp that owner's agency and scheme files.

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::upgrade {

struct Stamp {
    std::optional<std::int16_t> major, minor, revision;

    bool anyNull() const { return !major || !minor || !revision; }
    bool operator==(const Stamp&) const = default;
};

// A stamp of three numbers (none Null).
Stamp stampOf(int major, int minor, int revision);
// The running program's version as a stamp (data::programVersion()).
Stamp programStamp();
// "1.2.0"; a Null field shows as "Null".
std::string stampText(const Stamp& s);

// The stamp of the current row of an AGENT recordset.
Stamp readStamp(const dao::Recordset& agent);
// Writes the program's version into the current row when any field is Null
// or differs; answers whether it wrote. The recordset stays on the row.
bool StoreDbVersion(dao::Recordset& agent);

// True when `stored` was written by a newer program than `program`: major
// first, then minor, then revision. A Null field counts as 0.
bool newerThan(const Stamp& stored, const Stamp& program);
// The refusal shown for a common file a newer program stamped.
std::string refusalText(const Stamp& stored);

}  // namespace kd::upgrade
