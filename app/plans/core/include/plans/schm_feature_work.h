#pragma once
// The other scheme-feature sheet of an NSC or KVP suggestion: one row per
// premature-payout band in force on the proposed date, each repeating the
// suggestion, the agent and the maturity pair of the last band. The rows go
// into a work table of the print's own (never a table the workstations
// share), which its layout reads in the order they were added.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::plans {

// The work table's layout; the print makes it under a name of its own run.
// SuggNum is a 32-bit number: suggestion numbers run past 32767.
data::TableDesc schmFeatureWorkTable();

// The scheme's full name by its code; "" for a code without one.
std::string SchemeFullName(std::int32_t schemeCode);

// Fills `table` of `db` for the suggestion numbered `suggestionNo`, in the
// caller's transaction. False when there is no such suggestion or no band
// set is in force on its proposed date (nothing is then added).
bool FillTempSchmFeature(dao::Database& db, const std::string& table, std::int32_t suggestionNo);

}  // namespace kd::plans
