#pragma once
// What every import step shares: reading the other program's cells (text,
// dates, money), finding the open agency's agent, a branch or a client by
// name, knowing a row imported by an earlier run, and drawing new numbers
// inside the run's transaction as the forms draw them.

#include <upkeep/import.h>

#include <jet/source.h>

#include <dao/dao.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kd::upkeep::import {

// Names are stored cut to this many characters; a client is looked up by
// what was stored, so a longer source name still finds its client.
inline constexpr std::size_t kNameChars = 30;
// Brnc_Name's size: a branch is looked up as it was stored too.
inline constexpr std::size_t kBranchChars = 50;

// The position of a column the step reads by name; jet::SourceError naming
// the table and column when the source lacks it (the run then writes nothing).
int needColumn(const jet::Table& table, const std::string& column);
// A column read by position; the same error when the table is narrower.
int needPosition(const jet::Table& table, int position);

// The cell's text, "" for Null.
std::string cellText(const jet::Cell& cell);
// Characters (not bytes) of UTF-8 text.
std::size_t charCount(const std::string& text);
// Characters `from` (0-based) to `from + count` of UTF-8 text; shorter when it ends first.
std::string midChars(const std::string& text, std::size_t from, std::size_t count);
// A source name as the import stores it: its first kNameChars characters.
std::string storedName(const std::string& sourceName);

// A date cell in the reader's fixed form (jet::kDateFormat, years of one to
// four digits); nullopt for Null and for text that is no date.
std::optional<dao::Date> sourceDate(const jet::Cell& cell);
// Money or a number cell, exact (no binary fraction on the way); nullopt
// for Null and for text that is no number.
std::optional<dao::Currency> sourceMoney(const jet::Cell& cell);
// A whole number ("12", "12.00"); nullopt for Null, other text or a fraction.
std::optional<std::int64_t> sourceWhole(const jet::Cell& cell);

// Lookups by name: letter case and surrounding blanks ignored, the first row
// by number when several match, nullopt when none does (the step lists the
// source row in its notes and skips it, never takes another row's number).
// An agent of the open agency (files.agntSno, or a member of its group).
std::optional<std::int32_t> findAgent(ImportFiles& files, const std::string& name);
// A branch of BranchMaster by Brnc_Name (compared with its first kBranchChars characters).
std::optional<std::int32_t> findBranch(ImportFiles& files, const std::string& name);
// A client by Indv_NmPst, compared with the source name as it was stored (storedName).
std::optional<std::int32_t> findClient(ImportFiles& files, const std::string& sourceName);

// New numbers, drawn inside the run's transaction (the number and its row
// are kept or rolled back together); each throws dao::Error when no number
// can be drawn or it passes what the column holds.
// Families and clients count in the next-number table of the common file,
// as the family and client forms draw them.
std::int32_t nextFamilyId(ImportFiles& files);
std::int32_t nextClientId(ImportFiles& files);
// Branches as the branch form numbers them: the largest Brnc_Sno plus one.
std::int32_t nextBranchId(ImportFiles& files);
// (Accounts: NextMISId, NextFDId and the RD and NSC/KVP records' own draws on files.pos.)

// The rows a target table held before the run, counted by a key the step
// builds from what it writes. A source row whose key is still counted was
// imported by an earlier run: take() uses one up and the step skips the row.
// A key met more often in the source than in the table is written the
// extra times, so a source that grew since the last run brings only its new rows.
class PriorRows {
public:
    void add(const std::string& key) { ++counts_[key]; }
    // True (and one fewer left) when an earlier row of this key is left.
    bool take(const std::string& key);
    bool empty() const { return counts_.empty(); }

private:
    std::map<std::string, long> counts_;
};

// std::logic_error unless the run's transaction is open: a step never writes outside it.
void needRunTransaction(ImportFiles& files, const char* step);

// "no client Ram Lal (MIS row 4)": the note of a row a lookup could not place.
std::string unmatchedNote(const std::string& what, const std::string& name, const std::string& table, std::size_t row);

}  // namespace kd::upkeep::import
