/*
 * Turns comma-separated text files, one for each table, into a rates database. readRatesSource
 * finds the table from the file's name, reads a header of field names and converts each later line
 * through ratesValue; addRatesSourceRows then writes those rows to the open database.
 * buildRatesDatabase drives both: it reads and checks every source first, and only then creates
 * the file, its tables and, in one transaction, the rows. Failures in a source's text or rows
 * surface as RatesSourceError carrying the file and line.
 */
#include <kd/data/rates_source.h>

#include <dao/error.h>
#include <dao/text.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>

namespace kd::data::rates {

RatesSourceError::RatesSourceError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file_(file), line_(line)
{
}

namespace {

// The carriage return is trimmed as well, because the sources are opened in binary mode and a line
// ending in CR LF keeps its CR after getline.
std::string trimRatesField(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// There is no quoting: a comma always separates, so a text value cannot contain one. Empty fields
// are kept, a trailing one too: "a,,b," gives four fields, and the count can then be checked
// against the header.
std::vector<std::string> splitRatesLine(const std::string& line)
{
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        out.push_back(trimRatesField(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// The whole text must be consumed, so "12x" and "+5" fail, as does a number too large for long
// long.
bool wholeNumber(const std::string& text, long long& out)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool realNumber(const std::string& text, double& out)
{
    // The pattern is checked first because from_chars alone would also take "1e3", "inf" and
    // "nan".
    static const std::regex plain(R"(-?[0-9]+(\.[0-9]+)?)");
    if (!std::regex_match(text, plain)) return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// The text of one field as its type holds it; the error names what was wanted.
dao::Variant ratesValue(const FieldDesc& f, const std::string& text, const std::string& file, int line)
{
    using T = dao::DataType;
    // An empty field becomes Null for any type, before any format is checked.
    if (text.empty()) return dao::Null;
    auto refuse = [&](const std::string& wanted) {
        throw RatesSourceError(file, line, f.name + ": \"" + text + "\" is not " + wanted);
    };
    switch (f.type) {
    case T::Date: {
        static const std::regex dmy(R"([0-9]{2}/[0-9]{2}/[0-9]{4})");
        // Day and month need two digits, so "1/4/2020" is refused. The pattern tests only the
        // shape; fromDmy then decides whether such a day exists. refuse throws, so the dereference
        // below is reached only with a date.
        if (!std::regex_match(text, dmy)) refuse("a date dd/mm/yyyy");
        const auto d = dao::Date::fromDmy(text);
        if (!d) refuse("a date dd/mm/yyyy");
        return *d;
    }
    case T::Byte:
    case T::Integer:
    case T::Long: {
        long long v = 0;
        // The limits are those of the stored type, checked in long long before the cast, so 300
        // for a Byte is refused instead of wrapping to 44.
        const long long lo = f.type == T::Byte ? 0 : f.type == T::Integer ? std::numeric_limits<std::int16_t>::min()
                                                                         : std::numeric_limits<std::int32_t>::min();
        const long long hi = f.type == T::Byte ? 255 : f.type == T::Integer ? std::numeric_limits<std::int16_t>::max()
                                                                           : std::numeric_limits<std::int32_t>::max();
        if (!wholeNumber(text, v) || v < lo || v > hi)
            refuse("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        if (f.type == T::Byte) return static_cast<std::uint8_t>(v);
        if (f.type == T::Integer) return static_cast<std::int16_t>(v);
        return static_cast<int>(v);
    }
    case T::Single:
    case T::Double: {
        double v = 0;
        if (!realNumber(text, v)) refuse("a number");
        if (f.type == T::Single) return static_cast<float>(v);
        return v;
    }
    case T::Currency: {
        // A fifth decimal is refused, not rounded, because Currency holds four.
        static const std::regex money(R"(-?[0-9]+(\.[0-9]{1,4})?)");
        if (!std::regex_match(text, money)) refuse("an amount with at most four decimals");
        return *dao::Currency::parse(text);
    }
    case T::Text:
        // The length is counted in bytes, and a size of 0 sets no limit.
        if (f.size > 0 && static_cast<int>(text.size()) > f.size)
            refuse("text of at most " + std::to_string(f.size) + " characters");
        return text;
    default: throw RatesSourceError(file, line, f.name + ": its type is not kept in the text sources");
    }
}

}  // namespace

RatesSource readRatesSource(const std::string& path)
{
    RatesSource src;
    src.file = path;
    const std::string tableName = std::filesystem::path(path).stem().string();
    src.table = ratesTable(tableName);
    if (!src.table) throw RatesSourceError(path, 0, "the rates database has no table " + tableName);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RatesSourceError(path, 0, "cannot be read");

    std::vector<const FieldDesc*> descs;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++line;
        const std::string t = trimRatesField(text);
        if (t.empty() || t[0] == '#') continue;
        auto cells = splitRatesLine(t);
        // The first line that is neither blank nor a comment is the header. Its fields may come in
        // any order and may leave some out; descs keeps that order for converting the cells of
        // later rows.
        if (descs.empty()) {
            for (const auto& name : cells) {
                const FieldDesc* f = src.table->field(name);
                if (!f) throw RatesSourceError(path, line, src.table->name + " has no field \"" + name + "\"");
                // Comparing descriptors rather than names catches any two header names that
                // resolve to the same field.
                for (const auto* seen : descs)
                    if (seen == f) throw RatesSourceError(path, line, "field " + f->name + " is named twice");
                descs.push_back(f);
                src.fields.push_back(f->name);
            }
            continue;
        }
        if (cells.size() != descs.size())
            throw RatesSourceError(path, line,
                                   std::to_string(cells.size()) + " fields where the header names " +
                                       std::to_string(descs.size()));
        RatesSourceRow row;
        row.line = line;
        for (std::size_t i = 0; i < cells.size(); ++i) row.values.push_back(ratesValue(*descs[i], cells[i], path, line));
        src.rows.push_back(std::move(row));
    }
    // A header with no rows under it is accepted and leaves the table empty.
    if (descs.empty()) throw RatesSourceError(path, line, "no header line of field names");
    return src;
}

void addRatesSourceRows(dao::Database& db, const RatesSource& src)
{
    dao::Recordset rs = db.openRecordset(src.table->name, dao::RecordsetType::Dynaset);
    for (const auto& row : src.rows) {
        // A row the database refuses, for example a second one of the same date under a unique
        // index, is reported with the line it came from.
        try {
            rs.addNew();
            for (std::size_t i = 0; i < src.fields.size(); ++i) rs.setValue(src.fields[i], row.values[i]);
            rs.update();
        } catch (const dao::Error& e) {
            throw RatesSourceError(src.file, row.line, "refused: " + e.description());
        }
    }
    rs.close();
}

void buildRatesDatabase(const std::string& outPath, const std::vector<std::string>& sources,
                        const std::string& password)
{
    // A stale file must not outlive a failed build.
    std::remove(outPath.c_str());
    std::vector<RatesSource> read;
    for (const auto& s : sources) {
        // All sources are read before the database is created, so a bad line leaves no half-built
        // file behind.
        read.push_back(readRatesSource(s));
        for (std::size_t i = 0; i + 1 < read.size(); ++i)
            if (read[i].table == read.back().table)
                throw RatesSourceError(s, 0, "a second source of " + read.back().table->name + " (" + read[i].file + ")");
    }

    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    dao::Database db = ws.createDatabase(outPath, password);
    try {
        for (const auto& desc : ratesTables()) dao::createTable(db, desc);
        ws.beginTrans();  // one write for the whole file, not one per row
        for (const auto& src : read) addRatesSourceRows(db, src);
        ws.commitTrans();
    } catch (...) {
        // A failure while the tables are being created comes before beginTrans, when there is
        // nothing to roll back. The database is closed before the removal because Windows will not
        // delete a file that is open.
        if (ws.inTransaction()) ws.rollback();
        db.close();
        std::remove(outPath.c_str());
        throw;
    }
    db.close();
}

}  // namespace kd::data::rates
