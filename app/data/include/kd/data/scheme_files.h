#pragma once
// Every agency group's scheme file (POS<nn>.QDW in the data folder): the
// data-file owners of the common file's AGENT table whose file exists. What
// holds for all agencies (a branch in use, a rate change to mark) walks them.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <functional>
#include <string>

namespace kd::data {

// Calls `fn` with each scheme file and its group's number text, in the order
// of the owners' numbers, until it returns false. The open one (gdbPos) is
// passed as it is; the others are opened for the call (read-only when asked)
// in gdbCommon's workspace, so a caller's transaction spans them, and closed
// after. False when `fn` stopped the walk.
bool ForEachSchemeFile(const std::function<bool(dao::Database& db, const std::string& nn)>& fn, bool readOnly);

// SB_Main's rate-change mark: the first day whose interest a later change of
// the SB rates altered. Set by the rate table's saves, read and cleared by
// each account's next rebuild.
inline constexpr const char* kSBRebuildColumn = "Rebuild_From";

// Marks every SB account of `db` still running for rebuild from `from` (an
// earlier mark is kept; a closed or transferred account is left as it is). A file without the column or the table is left as it is.
void MarkSBRateChange(dao::Date from, dao::Database& db = kd::gdbPos);

// The same in every agency's scheme file; outside any transaction, as the
// files it opens are no part of one begun before.
void MarkSBRateChangeEverywhere(dao::Date from);

}  // namespace kd::data
