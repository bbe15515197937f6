#pragma once
// Work tables a window makes in a shared data file for the length of its
// work (the RD lot entry's, for one): each is named after its owner's token,
// and the owner's process holds a lock on "kd-live-<token>.lck" beside the
// file while it runs. A table whose owner no longer runs (killed, crashed)
// is dropped when the agency opens.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <string>

namespace kd::data {

// The name prefix of the RD lot entry's work tables in the scheme file.
inline constexpr const char* kLotWorkTablePrefix = "TmpRD_Lot_";
// The name prefix of the report classes' work tables in the scheme file.
inline constexpr const char* kRptWorkTablePrefix = "TmpRpt_";
// The name prefix of the Daily RD regular-deposit lists' work tables.
inline constexpr const char* kDlyRDDepoWorkPrefix = "TmpDlyRD_Depo_";

// A fresh name "<prefix><token>_<n>" for a work table in `db`, no other
// window's, of this workstation or another. The owner's lock is taken before
// the name is given; throws when it cannot be (the table would look
// abandoned to every other user).
std::string freshWorkTableName(const dao::Database& db, const std::string& prefix);

// Drops the work tables of `db` named with `prefix` whose owner no longer
// runs, and the lock files such owners left in its folder; the number of
// tables dropped. All in one transaction: when it fails (another user
// writing) nothing is dropped, and the next opening tries again.
int dropLeftoverWorkTables(dao::Database& db, const std::string& prefix);

// Where a work table is kept: in the file, or, when only its owner's handle
// reads it, as a scratch table of that handle (dao's appendScratchTableDef),
// whose writes never wait on the disk.
enum class WorkTableKept { InFile, Scratch };

// A work table for as long as its owner keeps it: made from `desc` under a
// fresh name (freshWorkTableName), dropped when it goes. A report class makes
// one per run, so two windows printing at once never share rows. A scratch
// table is emptied when its owner goes and kept for the next owner of the
// same description on the same handle, who takes it empty, indexed as the
// description says: no definition of the handle changes.
class WorkTable {
public:
    WorkTable(dao::Database db, const std::string& prefix, TableDesc desc,
              WorkTableKept kept = WorkTableKept::InFile);
    ~WorkTable();
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    const std::string& name() const { return name_; }

private:
    dao::Database db_;
    std::string name_;
    std::string shape_;  // a scratch table's description, "" for one in the file
};

}  // namespace kd::data
