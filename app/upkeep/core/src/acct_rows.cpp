/*
 * Turns the names, texts and dates of one account row into what the target files can hold. The
 * name lookups answer numbers of the open files, and the text and key helpers shape what is stored
 * or compared. Nothing here writes a table: what goes wrong with a row is added to the report's
 * notes, with the table and row it came from, and a name not found comes back as nullopt.
 */
#include "acct_rows.h"

#include <upkeep/import_rules.h>

#include <stdexcept>

namespace kd::upkeep::import::acct {

namespace {

std::string acctTrimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    // Text of blanks only must leave here: substr from npos would throw std::out_of_range.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The index counts from 0 and the note from 1: index 3 of MIS reads " (MIS row 4)".
std::string acctWhere(const SourceRow& at)
{
    return " (" + at.table + " row " + std::to_string(at.index + 1) + ")";
}

}  // namespace

const jet::Cell& cellOf(const std::vector<jet::Cell>& row, int column)
{
    // Static, since the function answers a reference and this one must outlive the call.
    static const jet::Cell acctNull;
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return acctNull;
    return row[static_cast<std::size_t>(column)];
}

std::optional<Owner> findAgentAndClient(ImportFiles& files, ImportReport& report, const SourceRow& at,
                                        const std::string& agentName, const std::string& clientName)
{
    const std::optional<std::int32_t> agent = findAgent(files, agentName);
    if (!agent) report.notes.push_back(unmatchedNote("agent", agentName, at.table, at.index));
    const std::optional<std::int32_t> client = findClient(files, clientName);
    if (!client) report.notes.push_back(unmatchedNote("client", clientName, at.table, at.index));
    // Tested only after both lookups, so a row with two unknown names gets both notes at once. On
    // success brncSno is still 0; findBranchNamed finds the branch separately.
    if (!agent || !client) return std::nullopt;
    Owner o;
    o.agntSno = *agent;
    o.indvSno = *client;
    return o;
}

std::optional<std::int16_t> findBranchNamed(ImportFiles& files, ImportReport& report, const SourceRow& at,
                                            const std::string& branchName)
{
    const std::optional<std::int32_t> branch = findBranch(files, branchName);
    if (!branch) {
        report.notes.push_back(unmatchedNote("branch", branchName, at.table, at.index));
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*branch);
}

void noteMissing(ImportReport& report, const SourceRow& at, const std::string& what)
{
    report.notes.push_back("no " + what + acctWhere(at));
}

std::string fitted(ImportReport& report, const SourceRow& at, const std::string& what, const std::string& text,
                   const dao::TableDesc& target, const std::string& column)
{
    const dao::FieldDesc* f = target.field(column);
    // A wrong column name is a mistake in the calling code, not in the source data, so it throws
    // and is not noted.
    if (!f) throw std::logic_error(target.name + " has no column " + column);
    const auto width = static_cast<std::size_t>(f->size);
    const std::string t = acctTrimmed(text);
    // Width is compared in characters, not bytes, so accented or Indian text is not cut early.
    if (charCount(t) <= width) return t;
    const std::string cut = midChars(t, 0, width);
    report.notes.push_back(what + " " + t + " cut to " + cut + acctWhere(at));
    return cut;
}

std::string keyOf(const std::vector<std::string>& parts)
{
    std::string key;
    for (const std::string& p : parts) {
        key += p;
        // The separator keeps the parts apart: without it {"AB", "C"} and {"A", "BC"} would give
        // the same key.
        key += '\x1f';
    }
    return key;
}

// The time of day is dropped, so two values of the same day give the same key.
std::string keyDate(dao::Date d) { return d.dateOnly().toIso(); }

}  // namespace kd::upkeep::import::acct
