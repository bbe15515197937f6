/*
 * Reads report definitions from text files and writes them into the definition tables of a
 * database. rptBuildDefinitionDatabase creates the database and its tables, then
 * rptLoadDefinitionFiles parses the files and stores their rows. DefTextParser checks table and
 * column names while reading but keeps values as text; after it, missing identity columns are
 * filled in and items numbered. Values are converted to the column's type only when a row is
 * written, so each row carries its file and line for error messages.
 */
#include <dao/text.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <quillon/rpt_schema.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace quillon {

namespace {

using dao::DataType;
using dao::Variant;


using dao::upper;

// Puts the place in front, as in "a.txt:12: unknown table X". Being noreturn, it can end a branch
// of a function that has to return a value, as convert does.
[[noreturn]] void fault(const std::string& file, int line, const std::string& msg)
{
    throw RptDefError(file + ":" + std::to_string(line) + ": " + msg);
}

const dao::TableDesc* tableNamed(const std::string& name)
{
    // Case is ignored, and null means unknown. The parser tests for null when it meets a table
    // name, so later steps use the result for the same name without testing again.
    for (const auto& t : rptDefinitionTables())
        if (upper(t.name) == upper(name))
            return &t;
    // a shipped file of an older release may carry the items of layout 105
    if (upper(name) == upper(rptOlderLayoutItemsTable().name))
        return &rptOlderLayoutItemsTable();
    return nullptr;
}

const dao::FieldDesc* columnNamed(const dao::TableDesc& t, const std::string& name)
{
    return t.field(name);
}

const std::map<std::string, long>& engineNames()
{
    // The keys must be in capitals, because convert looks a value up in its upper-case form.
    static const std::map<std::string, long> names = {
        {"RPTTEXT", rptTEXT}, {"RPTFIELD", rptFIELD}, {"RPTUDF", rptUDF},
        {"RPTSERIALNUMBER", rptSERIALNUMBER}, {"RPTPAGENUMBER", rptPAGENUMBER}, {"RPTMEMO", rptMEMO},
        {"RPTLINE", rptLINE}, {"RPTBOX", rptBOX}, {"RPTPICTURE", rptPICTURE},
        {"RPTSUBREPORT", rptSUBREPORT}, {"RPTNEXTPAGE", rptNEXTPAGE}, {"RPTCHART", rptCHART},
        {"RPTRUNTIME", rptRUNTIME},
        {"RPTFLD_VERT_ALIGN_TOP", rptFLD_VERT_ALIGN_TOP}, {"RPTFLD_VERT_ALIGN_BOTTOM", rptFLD_VERT_ALIGN_BOTTOM},
        {"RPTFLD_VERT_ALIGN_CENTER", rptFLD_VERT_ALIGN_CENTER},
        {"RPTFLD_HORZ_ALIGN_LEFT", rptFLD_HORZ_ALIGN_LEFT}, {"RPTFLD_HORZ_ALIGN_RIGHT", rptFLD_HORZ_ALIGN_RIGHT},
        {"RPTFLD_HORZ_ALIGN_CENTER", rptFLD_HORZ_ALIGN_CENTER},
    };
    return names;
}

// Columns whose 0 is stored as Null (as the definition store writes them).
bool zeroIsNull(const std::string& table, const std::string& column)
{
    static const std::set<std::string> reportCols = {"RPT_HEADER", "RPT_FOOTER", "PAGE_HEADER",
                                                     "CPAGE_HEADER", "PAGE_FOOTER", "RPT_DETAILS"};
    const std::string t = upper(table), c = upper(column);
    if (t == "REPORTS")
        return reportCols.count(c) > 0;
    if (t == "RPTGROUPS")
        return c == "GRP_BEFORE" || c == "GRP_AFTER";
    if (t == "RPTFIELDS") {
        // The lookup is made for each column of RptFields, including those without a property
        // entry, so p may be null.
        const RptFieldProperty* p = rptFieldProperty(column);
        return p && p->column && p->rule == RptColumnRule::ZeroIsNull;
    }
    return false;
}

bool parseWhole(const std::string& s, long long& out)
{
    try {
        std::size_t used = 0;
        // Only the digits go to stoll, so the two characters of the prefix are added back to the
        // count: "0x1F" reads 2, plus 2, which equals its length of 4.
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
            out = std::stoll(s.substr(2), &used, 16), used += 2;
        else
            out = std::stoll(s, &used, 10);
        // Requiring the whole text to be used rejects "12abc", where reading stops after 2 of 5
        // characters. Empty or too large input makes stoll throw and gives false as well.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

Variant convert(const dao::FieldDesc& col, const std::string& raw, const RptDefRow& row)
{
    std::string s = raw;
    // Tested before the quotes are removed, so a bare NULL is a Null while "NULL" in quotes is the
    // four-letter text. Quotes also keep blanks at the ends, which trimming would otherwise have
    // removed.
    if (upper(s) == "NULL")
        return Variant(dao::Null);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    // Accepts an engine name such as rptLINE or a number. The range is checked before the caller
    // narrows the result, so 256 for a Byte column is an error and does not wrap to 0.
    auto whole = [&](long long lo, long long hi) {
        long long n = 0;
        auto it = engineNames().find(upper(s));
        if (it != engineNames().end())
            n = it->second;
        else if (!parseWhole(s, n))
            fault(row.file, row.line, std::string("column ") + col.name + ": not a whole number: " + s);
        if (n < lo || n > hi)
            fault(row.file, row.line, std::string("column ") + col.name + ": out of range: " + s);
        return n;
    };
    switch (col.type) {
    case DataType::Boolean: {
        std::string u = upper(s);
        if (u == "TRUE" || u == "YES" || u == "-1" || u == "1")
            return Variant(true);
        if (u == "FALSE" || u == "NO" || u == "0")
            return Variant(false);
        fault(row.file, row.line, std::string("column ") + col.name + ": not True/False: " + s);
    }
    case DataType::Byte:
        return Variant(static_cast<std::uint8_t>(whole(0, 255)));
    case DataType::Integer:
        return Variant(static_cast<std::int16_t>(whole(-32768, 32767)));
    case DataType::Long:
        return Variant(static_cast<int>(whole(-2147483648LL, 2147483647LL)));
    case DataType::Single:
    case DataType::Double: {
        try {
            std::size_t used = 0;
            double d = std::stod(s, &used);
            // Thrown only to reach the catch below, so that "1.5x" gives the same message as text
            // that stod cannot read at all.
            if (used != s.size())
                throw 0;
            return col.type == DataType::Single ? Variant(static_cast<float>(d)) : Variant(d);
        } catch (...) {
            fault(row.file, row.line, std::string("column ") + col.name + ": not a number: " + s);
        }
    }
    case DataType::Currency: {
        // Parsed straight from the text, not through a double, which could not hold most decimal
        // fractions exactly.
        const std::optional<dao::Currency> c = dao::Currency::parse(s);
        if (!c)
            fault(row.file, row.line, std::string("column ") + col.name + ": not a number: " + s);
        return Variant(*c);
    }
    case DataType::Text:
    case DataType::Memo:
        // The limit counts bytes, not characters, so accented letters in UTF-8 use up more of it.
        // Memo columns and a size of 0 are not checked.
        if (col.size > 0 && col.type == DataType::Text && static_cast<int>(s.size()) > col.size)
            fault(row.file, row.line, std::string("column ") + col.name + ": longer than " + std::to_string(col.size));
        return Variant(s);
    default:
        fault(row.file, row.line, std::string("column ") + col.name + ": cannot be given in text");
    }
}

Variant defaultFor(const dao::FieldDesc& col)
{
    // The column's own default comes first, then the zero or empty value of its type, and Null for
    // the remaining types.
    if (!col.defaultValue.isEmpty())
        return col.defaultValue;
    switch (col.type) {
    case DataType::Boolean:
        return Variant(false);
    case DataType::Byte:
        return Variant(std::uint8_t(0));
    case DataType::Integer:
        return Variant(std::int16_t(0));
    case DataType::Long:
        return Variant(0);
    case DataType::Single:
        return Variant(0.0f);
    case DataType::Double:
        return Variant(0.0);
    case DataType::Currency:
        return Variant(dao::Currency());
    case DataType::Text:
    case DataType::Memo:
        return Variant(std::string());
    default:
        return Variant(dao::Null);
    }
}

bool isDefinitionTable(const std::string& t)
{
    // These tables take the full identity of a definition. RptFieldList is absent because
    // defTextApplyIdentity fills it by a rule of its own.
    const std::string u = upper(t);
    return u == "REPORTS" || u == "RPTGROUPS" || u == "RPTSECTIONS" || u == "RPTFIELDS" || u == "RPTDEFAULTS" ||
           u == "RPTFIELDS105";
}

bool hasColumn(const RptDefRow& r, const std::string& name)
{
    // Names are compared without regard to case, so Rpt_SubId and Rpt_SubID are the same column.
    return std::any_of(r.values.begin(), r.values.end(),
                       [&](const auto& kv) { return upper(kv.first) == upper(name); });
}

std::string valueOf(const RptDefRow& r, const std::string& name)
{
    // An absent column and one given without a value both yield an empty string; hasColumn tells
    // them apart.
    for (const auto& kv : r.values)
        if (upper(kv.first) == upper(name))
            return kv.second;
    return {};
}

using DefTextPairs = std::vector<std::pair<std::string, std::string>>;

// Reads the text line by line: directives, [Table] rows of Column = value
// lines, and @table blocks of |-separated cells under a header line.
struct DefTextParser {
    const std::string& fileName;
    // rows and rowIdentity run in parallel: entry i of one belongs to entry i of the other, so
    // whatever adds to one must add to the other.
    std::vector<RptDefRow> rows;
    DefTextPairs identity;
    std::vector<DefTextPairs> rowIdentity;  // the identity in force when each row began
    // Decides how a plain line is read: as Column = value, as cells, or as an error when no row or
    // table has been started.
    enum class Mode { None, Row, Table } mode = Mode::None;
    std::string tableName;
    std::vector<std::string> header;

    void directive(const std::string& t, int n)
    {
        std::istringstream ws(t);
        std::string word;
        ws >> word;
        if (word == "@identity") {
            // A new identity replaces the previous one entirely, while rows already read keep the
            // copy stored with them. Pairs are separated by blanks, so a value here cannot contain
            // one.
            identity.clear();
            std::string kv;
            while (ws >> kv) {
                auto eq = kv.find('=');
                if (eq == std::string::npos)
                    fault(fileName, n, "@identity needs Column=value pairs");
                identity.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
            }
            for (const char* need : {"Rpt_ID", "Rpt_SubId", "Rpt_UserID"})
                if (std::none_of(identity.begin(), identity.end(),
                                 [&](const auto& p) { return upper(p.first) == upper(need); }))
                    fault(fileName, n, std::string("@identity lacks ") + need);
            // Ends the current row or table, so that further lines need a new header and cannot
            // slip into a row begun under the old identity.
            mode = Mode::None;
        } else if (word == "@table") {
            ws >> tableName;
            if (!tableNamed(tableName))
                fault(fileName, n, "unknown table " + tableName);
            // An empty header makes tableLine take the next line as column names.
            header.clear();
            mode = Mode::Table;
        } else {
            fault(fileName, n, "unknown directive " + word);
        }
    }

    void rowHeader(const std::string& t, int n)
    {
        if (t.back() != ']')
            fault(fileName, n, "a row header is [Table]");
        tableName = dao::trimWhite(t.substr(1, t.size() - 2));
        if (!tableNamed(tableName))
            fault(fileName, n, "unknown table " + tableName);
        // Stores the table's own spelling, whatever case the file used, because the loader
        // compares this name exactly with that of the older items table.
        rows.push_back({tableNamed(tableName)->name, {}, fileName, n});
        rowIdentity.push_back(identity);
        mode = Mode::Row;
    }

    void rowLine(const std::string& t, int n)
    {
        // The first equals sign divides the line, so a value may contain more of them: "Fld_Text =
        // a=b" gives "a=b".
        auto eq = t.find('=');
        if (eq == std::string::npos)
            fault(fileName, n, "expected Column = value");
        std::string col = dao::trimWhite(t.substr(0, eq));
        if (!columnNamed(*tableNamed(tableName), col))
            fault(fileName, n, "table " + tableName + " has no column " + col);
        if (hasColumn(rows.back(), col))
            fault(fileName, n, "column " + col + " given twice");
        rows.back().values.emplace_back(col, dao::trimWhite(t.substr(eq + 1)));
    }

    void tableLine(const std::string& t, int n)
    {
        std::vector<std::string> cells;
        std::stringstream cs(t);
        std::string cell;
        while (std::getline(cs, cell, '|'))
            cells.push_back(dao::trimWhite(cell));
        // getline does not report an empty last cell: "a|b|" yields two cells, and this adds the
        // third. Without it, a row that ends in an empty cell would fail the count below.
        if (!t.empty() && t.back() == '|')
            cells.emplace_back();
        if (header.empty()) {
            for (const auto& c : cells)
                if (!columnNamed(*tableNamed(tableName), c))
                    fault(fileName, n, "table " + tableName + " has no column " + c);
            header = cells;
            return;
        }
        if (cells.size() != header.size())
            fault(fileName, n, "expected " + std::to_string(header.size()) + " cells");
        RptDefRow r{tableNamed(tableName)->name, {}, fileName, n};
        // An empty cell still counts as given, so the column gets no default: a number column then
        // fails in convert, and Null has to be written out as NULL.
        for (std::size_t i = 0; i < cells.size(); ++i)
            r.values.emplace_back(header[i], cells[i]);
        rows.push_back(std::move(r));
        rowIdentity.push_back(identity);
    }

    void line(const std::string& t, int n)
    {
        // Needs a line that is not empty, which rptParseDefinitionText ensures. The two markers
        // are tested before the mode, so a table row whose first cell begins with @ or [ would be
        // taken for a directive or a row header.
        if (t[0] == '@')
            directive(t, n);
        else if (t[0] == '[')
            rowHeader(t, n);
        else if (mode == Mode::Row)
            rowLine(t, n);
        else if (mode == Mode::Table)
            tableLine(t, n);
        else
            fault(fileName, n, "text outside a row");
    }
};

// Each row takes the identity in force where it began, unless it names its own.
void defTextApplyIdentity(std::vector<RptDefRow>& rows, const std::vector<DefTextPairs>& rowIdentity)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RptDefRow& r = rows[i];
        const DefTextPairs& id = rowIdentity[i];
        // Before the first @identity there is nothing to fill in, and a row must name its own
        // keys.
        if (id.empty())
            continue;
        if (isDefinitionTable(r.table)) {
            for (const auto& kv : id)
                if (!hasColumn(r, kv.first))
                    r.values.push_back(kv);
        } else if (upper(r.table) == "RPTFIELDLIST") {
            // Field list rows take just the report number from the identity; sub-report and user
            // are 0 unless the row gives them. The temporary row only lets valueOf search the
            // pairs.
            if (!hasColumn(r, "Rpt_ID"))
                r.values.emplace_back("Rpt_ID", valueOf(RptDefRow{"", id, "", 0}, "Rpt_ID"));
            if (!hasColumn(r, "Rpt_SubID"))
                r.values.emplace_back("Rpt_SubID", "0");
            if (!hasColumn(r, "Rpt_UserID"))
                r.values.emplace_back("Rpt_UserID", "0");
        }
    }
}

// Items are numbered within their section and their definition; a text item
// without a name is named by its text.
void defTextNumberItems(std::vector<RptDefRow>& rows)
{
    std::map<std::string, int> srNo;   // per section
    std::map<std::string, int> fldId;  // per definition
    for (auto& r : rows) {
        if (upper(r.table) != "RPTFIELDS")
            continue;
        const std::string key = valueOf(r, "Rpt_ID") + "/" + valueOf(r, "Rpt_SubID") + "/"
                              + valueOf(r, "Rpt_UserID");
        const std::string sec = key + "/" + valueOf(r, "Sec_ID");
        // Both counters advance even when an item brings its own numbers, so the next one is
        // numbered by its position. Two items in section 1 and one in section 2 get Fld_SrNo 1, 2,
        // 1 and Fld_Id 1, 2, 3.
        ++fldId[key];
        ++srNo[sec];
        if (!hasColumn(r, "Fld_SrNo"))
            r.values.emplace_back("Fld_SrNo", std::to_string(srNo[sec]));
        if (!hasColumn(r, "Fld_Id"))
            r.values.emplace_back("Fld_Id", std::to_string(fldId[key]));
        // A text item is named by its text, the name the designer's item
        // grid shows and asks of every text item.
        const std::string type = valueOf(r, "Fld_Type");
        if ((type == "rptTEXT" || type == "1001") && valueOf(r, "Fld_Name").empty()) {
            std::string text = valueOf(r, "Fld_Text");
            // the name column is shorter than a text may be: cut at a whole character
            std::size_t cut = columnNamed(*tableNamed("RptFields"), "Fld_Name")->size;
            // UTF-8 continuation bytes have the top bits 10, and the cut moves back past them.
            // With a limit of 50 and a two-byte letter at bytes 49 and 50, byte 50 is such a byte,
            // so the text is cut to 49 bytes and the letter dropped whole.
            if (text.size() > cut) {
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
                text.resize(cut);
            }
            // A name that was given but empty is filled in place, so the column does not appear
            // twice in the row.
            if (hasColumn(r, "Fld_Name")) {
                for (auto& kv : r.values)
                    if (upper(kv.first) == "FLD_NAME")
                        kv.second = text;
            } else if (!text.empty()) {
                r.values.emplace_back("Fld_Name", text);
            }
        }
    }
}

}  // namespace

std::vector<RptDefRow> rptParseDefinitionText(const std::string& text, const std::string& fileName)
{
    DefTextParser parser{fileName};
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and # lines are skipped, so that messages show the line number an
        // editor shows. A # further along a line is part of the value.
        ++n;
        std::string t = dao::trimWhite(line);
        if (t.empty() || t[0] == '#')
            continue;
        parser.line(t, n);
    }
    // The identity must be applied before numbering, because the counters are kept per report,
    // sub-report and user, which many rows get only from the identity.
    defTextApplyIdentity(parser.rows, parser.rowIdentity);
    defTextNumberItems(parser.rows);
    // A member of a local object is not moved on return by itself; without std::move the rows
    // would be copied.
    return std::move(parser.rows);
}

void rptLoadDefinitionFiles(dao::Database& db, const std::vector<std::string>& files)
{
    // All files are read and parsed before the database is touched, so a syntax error in the last
    // file leaves nothing written from the first.
    std::vector<RptDefRow> all;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in)
            throw RptDefError(f + ": cannot be read");
        std::stringstream ss;
        ss << in.rdbuf();
        auto rows = rptParseDefinitionText(ss.str(), f);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // The older layout's items are made only where a file carries them.
    const dao::TableDesc& older = rptOlderLayoutItemsTable();
    if (!db.hasTable(older.name) &&
        std::any_of(all.begin(), all.end(), [&](const RptDefRow& r) { return r.table == older.name; }))
        dao::createTable(db, older);
    dao::Workspace ws = db.workspace();
    // The rows of all files go through one transaction call, and a bad value or refused row leaves
    // it by an exception.
    dao::inTransaction(ws, [&] {
        std::map<std::string, dao::Recordset> open;
        for (const auto& r : all) {
            const dao::TableDesc& t = *tableNamed(r.table);
            // Each table is opened once, at its first row, and kept open for later ones, as rows
            // of different tables may be mixed.
            auto it = open.find(t.name);
            if (it == open.end())
                it = open.emplace(t.name, db.openRecordset(t.name, dao::RecordsetType::Table)).first;
            dao::Recordset& rs = it->second;
            rs.addNew();
            // Runs over the table's columns and not the row's, so a column the file leaves out
            // still gets its default.
            for (const auto& col : t.fields) {
                Variant v = defaultFor(col);
                for (const auto& kv : r.values)
                    if (upper(kv.first) == upper(col.name))
                        v = convert(col, kv.second, r);
                // Comes after default and conversion, so a 0 that was written in the file and one
                // that was filled in are both stored as Null.
                if (zeroIsNull(t.name, col.name) && !v.isNull() && v.toLong() == 0)
                    v = Variant(dao::Null);
                // Binary columns are left unset. One given a value other than NULL never gets this
                // far, as convert refuses it.
                if (col.type == DataType::LongBinary || col.type == DataType::Binary)
                    continue;
                rs.setValue(col.name, v);
            }
            try {
                rs.update();
            } catch (const dao::Error& e) {
                // The pending new record is dropped before the error goes on, now with the file
                // and line of the row that caused it.
                rs.cancelUpdate();
                fault(r.file, r.line, std::string("row of ") + t.name + " refused: " + e.description());
            }
        }
        for (auto& kv : open)
            kv.second.close();
    });
}

void rptBuildDefinitionDatabase(const std::string& outPath, const std::vector<std::string>& files,
                                const std::string& password, const std::string& version)
{
    // An existing file at this path is removed first, so the result holds nothing but the given
    // definitions. A failure is ignored, as the file often does not exist.
    std::remove(outPath.c_str());
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    dao::Database db = ws.createDatabase(outPath, password);
    try {
        rptCreateDefinitionTables(db);
        rptLoadDefinitionFiles(db, files);
        if (!version.empty()) db.setProperty("VersionNo", dao::Variant(version));
    } catch (...) {
        // The database is closed before its file is removed, since some systems do not delete an
        // open file. A failed build thus leaves no half-filled database for someone to pick up.
        db.close();
        std::remove(outPath.c_str());
        throw;
    }
    db.close();
}

}  // namespace quillon
