/*
 * Holds the shared rules of the import steps: reading source cells, matching names to stored
 * records, drawing new numbers and recognising rows imported before. Cell readers return an empty
 * result for a value they cannot use, leaving the caller to decide, while a missing column throws
 * because no row could then be read. Names are cut to the stored length and compared trimmed and
 * in upper case. Lengths are counted in UTF-8 characters, not bytes, so a cut never falls inside a
 * character.
 */
#include <upkeep/import_rules.h>

#include <kd/data/lanctrl.h>

#include <dao/text.h>

#include <cstdio>
#include <stdexcept>

namespace kd::upkeep::import {

namespace {

// UTF-8 bytes after the first of a character have the bits 10xxxxxx. For the bytes C3 A9, the
// second gives 0x80 under the mask and the first gives 0xC0.
bool irContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character `n` (or the size when the text is shorter).
std::size_t irByteOf(const std::string& text, std::size_t n)
{
    std::size_t i = 0;
    while (i < text.size() && n > 0) {
        // Steps over the lead byte, then over its continuation bytes. With a two-byte character
        // followed by "a", n = 1 gives offset 2.
        ++i;
        while (i < text.size() && irContinuation(static_cast<unsigned char>(text[i]))) ++i;
        --n;
    }
    return i;
}

std::optional<std::int32_t> irFirstNumber(dao::Database& db, const std::string& sql,
                                          const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::optional<std::int32_t> n;
    // An aggregate such as max() over an empty table still returns a row, holding null, so both
    // cases must be tested.
    if (!rs.eof() && !rs.field(0).value().isNull()) n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

// Has to fold names the same way as upper(trim(...)) in the queries below, or equal names stop
// matching.
std::string irKey(const std::string& name) { return dao::upper(dao::trim(name)); }

}  // namespace

int needColumn(const jet::Table& table, const std::string& column)
{
    const int at = table.column(column);
    if (at < 0) throw jet::SourceError("Table " + table.name + " has no column " + column);
    return at;
}

// Takes a position counted from zero but reports it counted from one: a missing position 10 is
// told as column 11.
int needPosition(const jet::Table& table, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= table.columns.size())
        throw jet::SourceError("Table " + table.name + " has no column " + std::to_string(position + 1));
    return position;
}

std::string cellText(const jet::Cell& cell) { return cell ? *cell : std::string(); }

std::size_t charCount(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!irContinuation(c)) ++n;
    return n;
}

// Positions count from zero: from 2, count 3 of "abcdef" is "cde". A start past the end gives an
// empty string, and a short text gives what is left.
std::string midChars(const std::string& text, std::size_t from, std::size_t count)
{
    const std::size_t begin = irByteOf(text, from);
    const std::size_t end = begin + irByteOf(text.substr(begin), count);
    return text.substr(begin, end - begin);
}

std::string storedName(const std::string& sourceName) { return midChars(sourceName, 0, kNameChars); }

std::optional<dao::Date> sourceDate(const jet::Cell& cell)
{
    if (!cell) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const std::string t = dao::trim(*cell);
    // The reader writes jet::kDateFormat; a date without its time is taken too.
    if (std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6) {
        // %n gives the number of characters read, so trailing text after a valid date makes the
        // whole cell unusable.
        if (static_cast<std::size_t>(used) != t.size()) return std::nullopt;
    } else if (std::sscanf(t.c_str(), "%d-%d-%d%n", &y, &mo, &d, &used) == 3) {
        if (static_cast<std::size_t>(used) != t.size()) return std::nullopt;
        h = mi = s = 0;
    } else {
        return std::nullopt;
    }
    // Month and day are left to fromYmdHms, whose error is caught below. A two-digit year such as
    // 20 is refused, not completed.
    if (y < 100 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    try {
        return dao::Date::fromYmdHms(y, mo, d, h, mi, s);
    } catch (const dao::Error&) {
        return std::nullopt;  // 31/02 and the like
    }
}

std::optional<dao::Currency> sourceMoney(const jet::Cell& cell)
{
    if (!cell) return std::nullopt;
    try {
        return dao::Currency::parse(*cell);
    } catch (const dao::Error&) {
        return std::nullopt;  // past what Currency holds
    }
}

// Goes through Currency, so it shares that type's range: "12" gives 12, while "12.5" gives
// nothing.
std::optional<std::int64_t> sourceWhole(const jet::Cell& cell)
{
    const std::optional<dao::Currency> c = sourceMoney(cell);
    if (!c || c->units() % dao::Currency::Scale != 0) return std::nullopt;
    return c->units() / dao::Currency::Scale;
}

std::optional<std::int32_t> findAgent(ImportFiles& files, const std::string& name)
{
    // Only the open agency's own agents: an agent of the same name in another
    // agency of the installation is not this account's.
    return irFirstNumber(files.common,
                         "SELECT Agnt_Sno FROM AGENT WHERE upper(trim(Agnt_Name)) = ? AND (Agnt_Sno = ? OR Agnt_Agrp = ?)"
                         " ORDER BY Agnt_Sno",
                         {dao::Variant(irKey(name)), dao::Variant(static_cast<int>(files.agntSno)),
                          dao::Variant(static_cast<int>(files.agntSno))});
}

// The name is cut to kBranchChars before the comparison. Among branches of the same name the
// lowest number wins.
std::optional<std::int32_t> findBranch(ImportFiles& files, const std::string& name)
{
    return irFirstNumber(files.common,
                         "SELECT Brnc_Sno FROM BranchMaster WHERE upper(trim(Brnc_Name)) = ? ORDER BY Brnc_Sno",
                         {dao::Variant(irKey(midChars(name, 0, kBranchChars)))});
}

std::optional<std::int32_t> findClient(ImportFiles& files, const std::string& sourceName)
{
    // Stored as the first 30 characters and, by the client record, with a
    // blank before its (empty) post name: compared trimmed.
    return irFirstNumber(files.agent,
                         "SELECT Indv_Sno FROM INDIVIDUAL WHERE upper(trim(Indv_NmPst)) = ? ORDER BY Indv_Sno",
                         {dao::Variant(irKey(storedName(sourceName)))});
}

std::int32_t nextFamilyId(ImportFiles& files)
{
    namespace lan = data::modDWLanCtrl;
    const std::int32_t n = lan::GetNextId(lan::LanTablCode::Family, 0, true, files.common);
    // Family numbers are 16 bits on the forms; 1 is the new file's placeholder.
    if (n <= 1 || n > 32767) dao::raise(3052, "Import:nextFamilyId", "No family number could be drawn.");
    return n;
}

std::int32_t nextClientId(ImportFiles& files)
{
    namespace lan = data::modDWLanCtrl;
    const std::int32_t n = lan::GetNextId(lan::LanTablCode::Individual, 0, true, files.common);
    // No upper limit here, unlike the family number, since client numbers are kept in 32 bits.
    if (n <= 1) dao::raise(3052, "Import:nextClientId", "No client number could be drawn.");
    return n;
}

std::int32_t nextBranchId(ImportFiles& files)
{
    // An empty table gives null, then 0, so the first branch is 1. The number is not reserved: the
    // branch must be stored before the next call, or the same number comes back.
    const std::int32_t n = irFirstNumber(files.common, "SELECT max(Brnc_Sno) FROM BranchMaster", {}).value_or(0) + 1;
    if (n > 32767) dao::raise(6, "Import:nextBranchId", "No branch number is left.");
    return n;
}

// Uses up one stored row per call. A key counted twice answers true, true and then false, so extra
// copies in the source are seen as new.
bool PriorRows::take(const std::string& key)
{
    const auto it = counts_.find(key);
    if (it == counts_.end()) return false;
    if (--it->second == 0) counts_.erase(it);
    return true;
}

// Guards against a caller's mistake, hence a logic_error and not a source error.
void needRunTransaction(ImportFiles& files, const char* step)
{
    if (!files.ws || !files.ws.inTransaction())
        throw std::logic_error(std::string("Import ") + step + " runs only inside the run's transaction");
}

// The row index counts from zero and is shown from one: index 4 of MIS with an empty branch name
// reads "no branch (blank) (MIS row 5)".
std::string unmatchedNote(const std::string& what, const std::string& name, const std::string& table, std::size_t row)
{
    return "no " + what + " " + (name.empty() ? std::string("(blank)") : name) + " (" + table + " row " +
           std::to_string(row + 1) + ")";
}

}  // namespace kd::upkeep::import
