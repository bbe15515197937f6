#pragma once
// What the four account steps (MIS, NSC/KVP, RD, TD) share beyond the
// import's rules: the source columns they need, found once per table, and
// the agent, client and branch an account row names.

#include <upkeep/import.h>

#include <jet/source.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::upkeep::import::acct {

// The cell of `row` at `column`, Null past the row's end.
const jet::Cell& cellOf(const std::vector<jet::Cell>& row, int column);

// The agent, client and branch an account goes to.
struct Owner {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int16_t brncSno = 0;
};

// A source row: its table and its index there (0 for the first row; the
// notes count from 1).
struct SourceRow {
    const std::string& table;
    std::size_t index = 0;
};

// The agent and client found by name; nullopt, with a note for each name
// that finds nothing, when either is missing.
std::optional<Owner> findAgentAndClient(ImportFiles& files, ImportReport& report, const SourceRow& at,
                                        const std::string& agentName, const std::string& clientName);
// A branch found by name; nullopt, with a note, when none is.
std::optional<std::int16_t> findBranchNamed(ImportFiles& files, ImportReport& report, const SourceRow& at,
                                            const std::string& branchName);

// A required date or amount the cell does not hold: the note says which.
void noteMissing(ImportReport& report, const SourceRow& at, const std::string& what);

// A text as the target column `column` of `target` holds it: blanks around
// it dropped and cut to the column's width; a text that had to be cut is noted.
std::string fitted(ImportReport& report, const SourceRow& at, const std::string& what, const std::string& text,
                   const dao::TableDesc& target, const std::string& column);

// The parts of a key for the rows imported before, as text.
std::string keyOf(const std::vector<std::string>& parts);
std::string keyDate(dao::Date d);

}  // namespace kd::upkeep::import::acct
