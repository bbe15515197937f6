#include <quillon/rpt_convert.h>

#include <quillon/rpt_copy_names.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_schema.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>
#include <sorvik/versions.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace quillon {

namespace {

namespace fs = std::filesystem;

using ConvValues = std::vector<std::pair<std::string, dao::Variant>>;
using ConvRow = std::map<std::string, dao::Variant>;

// Every definition table carries Flag: 1 new, 2 changed, 3 withdrawn.
constexpr int kConvFlagWithdrawn = 3;
// Codes and ids are 16-bit numbers in every definition.
constexpr long kConvMaxCode = 32767;

std::string convUpper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const dao::TableDesc& convDesc(const std::string& table)
{
    for (const dao::TableDesc& t : rptDefinitionTables())
        if (convUpper(t.name) == convUpper(table)) return t;
    dao::raise(3078, "Report Conversion", table);
}

// The columns of `table` both files have, in the agency file's order.
std::vector<std::string> convSharedColumns(const dao::Database& user, const dao::Database& shipped,
                                           const std::string& table)
{
    std::vector<std::string> cols;
    const dao::TableDef s = shipped.tableDef(table);
    for (const dao::Field& f : user.tableDef(table).fields())
        if (s.hasField(f.name())) cols.push_back(f.name());
    return cols;
}

// Rows of a shipped table; the WHERE text is fixed by the caller, never input.
std::vector<ConvRow> convReadRows(dao::Database& db, const std::string& table, const std::string& where,
                                  const std::vector<std::string>& cols, const std::string& order = {},
                                  const std::vector<dao::Variant>& args = {})
{
    std::string list;
    for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
    std::vector<ConvRow> rows;
    dao::Recordset rs = db.openRecordset("SELECT " + list + " FROM " + dao::bracketName(table) + where + order,
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        ConvRow r;
        for (const std::string& c : cols) r[c] = rs.value(c);
        rows.push_back(std::move(r));
    }
    rs.close();
    return rows;
}

const char* const kConvFlaggedNewOrChanged = " WHERE Flag = 1 OR Flag = 2";
const char* const kConvFlaggedWithdrawn = " WHERE Flag = 3";

// Writes `content` into the row with `key`, or adds the row with both.
void convUpsert(dao::Database& db, const std::string& table, const ConvValues& key, const ConvValues& content)
{
    if (!content.empty() && db.editRow(table, content, key) > 0) return;
    if (content.empty()) {
        std::string where;
        std::vector<dao::Variant> args;
        for (const auto& [c, v] : key) {
            where += (where.empty() ? " WHERE " : " AND ") + dao::bracketName(c) + " = ?";
            args.push_back(v);
        }
        dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS n FROM " + dao::bracketName(table) + where,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
        const bool found = rs.value("n").toLong() > 0;
        rs.close();
        if (found) return;
    }
    ConvValues all = key;
    all.insert(all.end(), content.begin(), content.end());
    db.addRow(table, all);
}

long convScalar(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& args = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    const dao::Variant v = rs.eof() ? dao::Variant() : rs.value("n");
    rs.close();
    return v.isNull() || v.isEmpty() ? -1 : v.toLong();
}

// The next code of a table: its highest plus one, `first` when it is empty;
// past the 16-bit range the stage is refused, naming the table.
long convNextCode(dao::Database& db, const std::string& table, const std::string& column, long first)
{
    const long top = convScalar(db, "SELECT MAX(" + dao::bracketName(column) + ") AS n FROM " + dao::bracketName(table));
    const long next = top < 0 ? first : top + 1;
    if (next > kConvMaxCode)
        throw dao::Error(dao::err::Overflow, "Report Conversion",
                         "No free number is left in " + table + " (" + column + " would pass " +
                             std::to_string(kConvMaxCode) + ")");
    return next;
}

// A stored number, 0 for Null (a Flag or type never written).
long convLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

bool convIsKey(const std::string& c, const std::vector<std::string>& key)
{
    for (const std::string& k : key)
        if (convUpper(k) == convUpper(c)) return true;
    return false;
}

// An item as the pairing of older layouts reads it (agency or shipped).
struct ConvOlderItem {
    long rowId = 0;
    long id = 0, sub = 0, userId = 0, sec = 0, type = 0, fldId = 0;
    std::optional<std::string> text;  // none for Null
    std::optional<double> x, y;
};

std::vector<ConvOlderItem> convReadOlderItems(dao::Database& db, const std::string& table, const std::string& tail)
{
    std::vector<ConvOlderItem> items;
    dao::Recordset rs = db.openRecordset("SELECT rowid AS Conv_Row, Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_Type, "
                                         "Fld_Text, Fld_XPos, Fld_YPos, Fld_Id FROM " + dao::bracketName(table) + tail,
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const auto number = [](const dao::Variant& v) {
        return v.isNull() || v.isEmpty() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    for (; !rs.eof(); rs.moveNext()) {
        ConvOlderItem i;
        i.rowId = convLong(rs.value("Conv_Row"));
        i.id = convLong(rs.value("Rpt_ID"));
        i.sub = convLong(rs.value("Rpt_SubID"));
        i.userId = convLong(rs.value("Rpt_UserID"));
        i.sec = convLong(rs.value("Sec_ID"));
        i.type = convLong(rs.value("Fld_Type"));
        i.fldId = convLong(rs.value("Fld_Id"));
        const dao::Variant t = rs.value("Fld_Text");
        if (!t.isNull() && !t.isEmpty()) i.text = t.toString();
        i.x = number(rs.value("Fld_XPos"));
        i.y = number(rs.value("Fld_YPos"));
        items.push_back(std::move(i));
    }
    rs.close();
    return items;
}

template <class T>
int convCompareOpt(const std::optional<T>& a, const std::optional<T>& b)
{
    // Null sorts first, as in the engine's indexes
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

int convCompareLongs(std::initializer_list<std::pair<long, long>> pairs)
{
    for (const auto& [a, b] : pairs)
        if (a != b) return a < b ? -1 : 1;
    return 0;
}

// The order the agency's items are walked in for the text pairing: report,
// variant, user, section, text.
int convCompareByText(const ConvOlderItem& a, const ConvOlderItem& b)
{
    const int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.userId, b.userId}, {a.sec, b.sec}});
    return c ? c : convCompareOpt(a.text, b.text);
}

// The shipped items sought by text: report, variant, section, text, and the
// user number last, so that a seek finds the lowest user number holding the
// text (our shipped definitions are numbered from 1, not 0).
int convCompareShippedText(const ConvOlderItem& a, const ConvOlderItem& b)
{
    int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.sec, b.sec}});
    if (!c) c = convCompareOpt(a.text, b.text);
    return c ? c : convCompareLongs({{a.userId, b.userId}});
}

// The shipped items sought by place: report, variant, section, Y, X, user.
int convCompareShippedPlace(const ConvOlderItem& a, const ConvOlderItem& b)
{
    int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.sec, b.sec}});
    if (!c) c = convCompareOpt(a.y, b.y);
    if (!c) c = convCompareOpt(a.x, b.x);
    return c ? c : convCompareLongs({{a.userId, b.userId}});
}

constexpr long kConvAnyUser = std::numeric_limits<long>::min();

// The lowest variant of each shipped report and the lowest user number of
// each shipped variant.
struct ConvShippedKeys {
    std::map<long, long> sub;
    std::map<std::pair<long, long>, long> user;
    bool lowestSub(long id, long s) const
    {
        const auto it = sub.find(id);
        return it != sub.end() && it->second == s;
    }
    bool lowestUser(long id, long s, long u) const
    {
        const auto it = user.find({id, s});
        return it != user.end() && it->second == u;
    }
};

ConvShippedKeys convShippedReportKeys(dao::Database& db)
{
    ConvShippedKeys k;
    dao::Recordset rs = db.openRecordset("SELECT Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const long id = convLong(rs.value("Rpt_ID")), s = convLong(rs.value("Rpt_SubId")),
                   u = convLong(rs.value("Rpt_UserID"));
        const auto si = k.sub.find(id);
        if (si == k.sub.end() || s < si->second) k.sub[id] = s;
        const auto ui = k.user.find({id, s});
        if (ui == k.user.end() || u < ui->second) k.user[{id, s}] = u;
    }
    rs.close();
    return k;
}

std::string convBackupStem(const fs::path& user) { return user.stem().string() + "_"; }

}  // namespace

long rptLayoutNumber(long stored) { return stored > 0 && stored < 100 ? 105 : stored; }

std::string rptNextBackupName(const std::string& userFile)
{
    const fs::path user(userFile);
    const fs::path folder = user.parent_path().empty() ? fs::path(".") : user.parent_path();
    const std::string stem = convBackupStem(user);
    long highest = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() != stem.size() + 5 + 4 || name.compare(0, stem.size(), stem) != 0) continue;
        const std::string digits = name.substr(stem.size(), 5);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        highest = std::max(highest, std::stol(digits));
    }
    std::string number = std::to_string(highest + 1);
    number.insert(0, number.size() < 5 ? 5 - number.size() : 0, '0');
    return (folder / (stem + number + ".Tmp")).string();
}

// One run: both files open, the stages over them.
struct clsRptConv::Run {
    clsRptConv& conv;
    dao::Database user;
    dao::Database shipped;
    std::string previousVersion;  // the agency's VersionNo before the run
    bool hadVersion = false;      // the agency's file carried a VersionNo at all
    std::unique_ptr<RptProgressDisplay> progress;
    RptConversionResult& result;

    void line(int n, const std::string& text)
    {
        if (progress) progress->SetLine(n, QString::fromStdString(text));
    }
    void caption(const std::string& text)
    {
        line(2, text);
        line(3, {});
        if (progress) progress->SetPercent(0);
    }
    void percent(std::size_t done, std::size_t count)
    {
        if (progress && count) progress->SetPercent(100.0f * static_cast<float>(done) / static_cast<float>(count));
    }

    // A stage: its first line, its work, and on an engine error its prefix.
    void stage(const std::string& prefix, const std::string& title, const std::function<void()>& work)
    {
        try {
            if (!title.empty()) line(1, title);
            work();
            if (conv.failAt_ == prefix) dao::raise(3000, "Report Conversion", "Failure asked for by the check");
        } catch (const dao::Error& e) {
            throw StageFailed{prefix + e.description()};
        } catch (const std::exception& e) {
            throw StageFailed{prefix + e.what()};
        }
    }
    struct StageFailed {
        std::string text;
    };

    void readTableVersions()
    {
        pkgLayout() = rptLayoutNumber(convScalar(shipped, "SELECT MAX(VersionNo) AS n FROM rptVersionNo"));
        if (!user.hasTable("rptVersionNo")) dao::createTable(user, convDesc("rptVersionNo"));
        const long stored = convScalar(user, "SELECT MAX(VersionNo) AS n FROM rptVersionNo");
        if (stored < 0) user.addRow("rptVersionNo", {{"VersionNo", dao::Variant(0)}});
        userLayout() = rptLayoutNumber(stored < 0 ? 0 : stored);
    }
    long& pkgLayout() { return conv.pkgLayout_; }
    long& userLayout() { return conv.userLayout_; }

    // Tables the agency's file lacks are made from our own descriptions and
    // take the shipped rows whole.
    void copyMissingTables()
    {
        for (const dao::TableDesc& t : rptDefinitionTables()) {
            if (user.hasTable(t.name)) continue;
            dao::createTable(user, t);
            if (!shipped.hasTable(t.name)) continue;
            const std::vector<std::string> cols = convSharedColumns(user, shipped, t.name);
            for (const ConvRow& r : convReadRows(shipped, t.name, {}, cols)) {
                ConvValues v(r.begin(), r.end());
                user.addRow(t.name, v);
            }
        }
    }

    bool rebuildCondition() const
    {
        return conv.userLayout_ == 0 || (conv.userLayout_ < conv.pkgLayout_ && conv.pkgLayout_ == 101);
    }
    // Files older than 3.0.7 stored right as 2 and centre as 3; a file
    // without VersionNo was made by this program and never had them.
    bool horzAlignRemapDue() const { return hadVersion && sorvik::IsVersionHigher("3.0.7", previousVersion); }

    // Columns and indexes of every definition table as our descriptions
    // have them; the version-bound rebuilds of the report names and items.
    void alignTables()
    {
        for (const dao::TableDesc& t : rptDefinitionTables()) {
            line(1, t.name);
            dao::TableDef def = user.tableDef(t.name);
            for (const dao::FieldDesc& f : t.fields) {
                if (def.hasField(f.name)) continue;
                dao::appendField(def, f);
                if (!f.defaultValue.isEmpty())
                    user.execute("UPDATE " + dao::bracketName(t.name) + " SET " + dao::bracketName(f.name) + " = ?",
                                 dao::opt::FailOnError, {f.defaultValue});
            }
            // Older layouts stored the report names wider and the item mask
            // as a shorter number: the tables are made again to our columns.
            if ((t.name == "Reports" || t.name == "RptFields") && rebuildCondition()) def = rebuildTable(t);
            if (t.name == "RptFields" && horzAlignRemapDue()) {
                // In this order: the rows turned to 2 by the second are not seen by the first.
                user.execute("UPDATE RptFields SET Fld_HorzAlign = 0 WHERE Fld_HorzAlign = 2", dao::opt::FailOnError);
                user.execute("UPDATE RptFields SET Fld_HorzAlign = 2 WHERE Fld_HorzAlign = 3", dao::opt::FailOnError);
            }
            alignIndexes(def, t);
        }
    }

    // The table made again from its description, its rows copied with text
    // cut to the columns' sizes. Inside the run's transaction: a failure
    // leaves no half-made table behind.
    dao::TableDef rebuildTable(const dao::TableDesc& t)
    {
        const std::string old = t.name + "_Rebuild";
        dao::TableDef def = user.tableDef(t.name);
        dao::dropIndexes(def);
        def.setName(old);
        dao::TableDef fresh = dao::createTable(user, t);
        const dao::TableDef was = user.tableDef(old);
        std::string into, from;
        for (const dao::FieldDesc& f : t.fields) {
            if (!was.hasField(f.name)) continue;
            const std::string c = dao::bracketName(f.name);
            into += (into.empty() ? "" : ", ") + c;
            std::string v = f.type == dao::DataType::Text && f.size > 0 ? "substr(" + c + ", 1, " + std::to_string(f.size) + ")" : c;
            if (f.required && !f.defaultValue.isEmpty()) v = "COALESCE(" + v + ", ?)";
            from += (from.empty() ? "" : ", ") + v;
        }
        std::vector<dao::Variant> args;
        for (const dao::FieldDesc& f : t.fields)
            if (was.hasField(f.name) && f.required && !f.defaultValue.isEmpty()) args.push_back(f.defaultValue);
        user.execute("INSERT INTO " + dao::bracketName(t.name) + " (" + into + ") SELECT " + from + " FROM " +
                         dao::bracketName(old),
                     dao::opt::FailOnError, args);
        user.deleteTableDef(old);
        return user.tableDef(t.name);
    }

    static std::string indexKey(const dao::Index& i)
    {
        std::string k;
        for (const dao::IndexField& f : i.fieldList()) k += convUpper(f.name) + (f.descending ? "-;" : ";");
        return k;
    }
    // An index counts as there when one with the same fields and uniqueness is.
    void alignIndexes(dao::TableDef& def, const dao::TableDesc& t)
    {
        for (const dao::IndexDesc& d : t.indexes) {
            dao::Index want = def.createIndex(d.name);
            want.setFields(d.key);
            const std::string key = indexKey(want);
            const bool unique = d.unique || d.primary;
            bool found = false;
            for (const dao::Index& have : def.indexes())
                found = found || (indexKey(have) == key && have.unique() == unique);
            if (found) continue;
            if (def.hasIndex(d.name)) def.deleteIndex(d.name);
            dao::appendIndexes(def, {d});
        }
    }

    // Printers match by name, letter case aside; a new one takes the
    // agency's next code (1 in an empty table).
    void mergePrinters()
    {
        caption("Adding Records");
        const auto rows = convReadRows(shipped, "Printers", kConvFlaggedNewOrChanged, {"Printer_Name"});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const dao::Variant name = rows[i].at("Printer_Name");
            const long code = convScalar(user, "SELECT MIN(Printer_Code) AS n FROM Printers WHERE UPPER(Printer_Name) = UPPER(?)",
                                         {name});
            if (code >= 0)
                user.editRow("Printers", {{"Printer_Name", name}}, {{"Printer_Code", dao::Variant(code)}});
            else
                user.addRow("Printers", {{"Printer_Code", dao::Variant(convNextCode(user, "Printers", "Printer_Code", 1))},
                                         {"Printer_Name", name}});
            percent(i + 1, rows.size());
        }
    }

    // Rows matched by key columns; the other shared columns are written.
    void mergeByKey(const std::string& table, const std::vector<std::string>& key)
    {
        caption("Adding Records");
        std::vector<std::string> cols = convSharedColumns(user, shipped, table);
        const auto rows = convReadRows(shipped, table, kConvFlaggedNewOrChanged, cols);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ConvValues k, content;
            for (const std::string& c : cols) {
                if (convUpper(c) == "FLAG") continue;
                (convIsKey(c, key) ? k : content).emplace_back(c, rows[i].at(c));
            }
            convUpsert(user, table, k, content);
            percent(i + 1, rows.size());
        }
    }

    // A definition of the agency's file and the shipped one it follows.
    struct Copy {
        dao::Variant id, sub, userId, org;
    };
    // The users' copies (Rpt_Org_UserId names the shipped user id), and the
    // shipped definitions as the agency holds them (System_Created, no
    // source of their own: they follow themselves). The agent's own reports
    // follow nothing.
    std::vector<Copy> followers()
    {
        std::vector<Copy> out;
        dao::Recordset rs = user.openRecordset(
            "SELECT Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Org_UserId, System_Created FROM Reports "
            "ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant org = rs.value("Rpt_Org_UserId");
            const bool copy = !org.isNull() && !org.isEmpty() && org.toLong() != -1;
            const dao::Variant sys = rs.value("System_Created");
            const bool shippedOne = !copy && !sys.isNull() && !sys.isEmpty() && sys.toBool();
            if (copy || shippedOne)
                out.push_back({rs.value("Rpt_ID"), rs.value("Rpt_SubId"), rs.value("Rpt_UserID"),
                               copy ? org : rs.value("Rpt_UserID")});
        }
        rs.close();
        return out;
    }

    // New and changed shipped reports: one the agency holds under its key
    // as shipped takes the layout columns; one it lacks, or whose key the
    // agent's own report holds, is added whole under the pair's next free
    // user id, with "-New-n" names when its names are taken.
    void mergeReports()
    {
        caption("Adding Records");
        static const std::vector<std::string> layout = {
            "Printer_Code", "PaperSize_Code", "Rpt_Header", "Rpt_Footer", "Page_Header", "CPage_Header",
            "Page_Footer",  "Rpt_Details",    "Has_SubRpt", "Rpt_Squeese", "Rpt_EnableBGPrinting",
            "Rpt_LandScape", "Rpt_Draft",     "System_Created"};
        const std::vector<std::string> cols = convSharedColumns(user, shipped, "Reports");
        const auto rows =
            convReadRows(shipped, "Reports", kConvFlaggedNewOrChanged, cols, " ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ConvRow& r = rows[i];
            const dao::Variant id = r.at("Rpt_ID"), sub = r.at("Rpt_SubId"), uid = r.at("Rpt_UserID");
            dao::Recordset rs = user.openRecordset(
                "SELECT System_Created FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, uid});
            const bool held = !rs.eof();
            const bool asShipped = held && !rs.value("System_Created").isNull() && rs.value("System_Created").toBool();
            rs.close();
            // Where the agent's own report holds the key, an earlier release's
            // run placed the shipped one beside it, following its shipped id.
            const long beside =
                held && !asShipped
                    ? convScalar(user,
                                 "SELECT MIN(Rpt_UserID) AS n FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND "
                                 "Rpt_Org_UserId = ? AND Rpt_UserID <> ? AND System_Created = ?",
                                 {id, sub, uid, uid, dao::Variant(true)})
                    : -1;
            if (asShipped || beside >= 0) {
                ConvValues v;
                for (const std::string& c : layout)
                    if (r.count(c)) v.emplace_back(c, r.at(c));
                user.editRow("Reports", v,
                             {{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", asShipped ? uid : dao::Variant(beside)}});
            } else {
                addShippedReport(r, held ? nextFreeUserId(id, sub) : convLong(uid));
            }
            percent(i + 1, rows.size());
        }
    }

    // A definition of the agency's file counts as shipped (System_Created)
    // only where it is a copy of a new or changed shipped one beyond its
    // name: the same key and name, following no other definition, and every
    // item the earlier release shipped there (all but the new ones) found
    // under its section, id and type, the unchanged ones with their text. An
    // agent's own report of a shipped name fails that and stays the agent's:
    // the merge and the later refreshes never write over it. A marked one
    // that followed nothing takes the shipped definition as its source.
    void markSystemCreatedReports()
    {
        caption("Updating System Created Reports");
        const auto rows = convReadRows(shipped, "Reports", kConvFlaggedNewOrChanged,
                                       {"Rpt_ID", "Rpt_SubId", "Rpt_UserID", "Rpt_Name", "Rpt_Org_UserId"},
                                       " ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ConvRow& s = rows[i];
            percent(i + 1, rows.size());
            const dao::Variant id = s.at("Rpt_ID"), sub = s.at("Rpt_SubId"), uid = s.at("Rpt_UserID");
            dao::Recordset rs = user.openRecordset(
                "SELECT Rpt_Org_UserId, System_Created FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? "
                "AND Rpt_Name = ? COLLATE NOCASE",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, uid, s.at("Rpt_Name")});
            const bool found = !rs.eof();
            const dao::Variant org = found ? rs.value("Rpt_Org_UserId") : dao::Variant();
            const dao::Variant sys = found ? rs.value("System_Created") : dao::Variant();
            rs.close();
            if (!found || (!sys.isNull() && !sys.isEmpty() && sys.toBool())) continue;
            const bool followsNothing = org.isNull() || org.isEmpty() || org.toLong() == -1;
            if (!followsNothing && org.toLong() != convLong(uid)) continue;
            if (!holdsShippedItems(id, sub, uid)) continue;
            ConvValues v{{"System_Created", dao::Variant(true)}};
            if (followsNothing) {
                const dao::Variant so = s.at("Rpt_Org_UserId");
                v.emplace_back("Rpt_Org_UserId", so.isNull() || so.isEmpty() || so.toLong() == -1 ? uid : so);
            }
            user.editRow("Reports", v, {{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", uid}});
        }
    }

    // Whether the agency's definition holds the shipped one's earlier items
    // (at least one: with nothing to compare, a name proves nothing).
    bool holdsShippedItems(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& uid)
    {
        const auto items = convReadRows(shipped, "RptFields",
                                        " WHERE Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND (Flag IS NULL OR Flag <> 1)",
                                        {"Sec_ID", "Fld_Id", "Fld_Type", "Fld_Text", "Flag"}, {}, {id, sub, uid});
        if (items.empty()) return false;
        for (const ConvRow& it : items) {
            const bool unchanged = convLong(it.at("Flag")) == 0;
            const long n = convScalar(user,
                                      std::string("SELECT COUNT(*) AS n FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND "
                                                  "Rpt_UserID = ? AND Sec_ID = ? AND Fld_Id = ? AND Fld_Type = ?") +
                                          (unchanged ? " AND Fld_Text IS ?" : ""),
                                      unchanged ? std::vector<dao::Variant>{id, sub, uid, it.at("Sec_ID"), it.at("Fld_Id"),
                                                                            it.at("Fld_Type"), it.at("Fld_Text")}
                                                : std::vector<dao::Variant>{id, sub, uid, it.at("Sec_ID"), it.at("Fld_Id"),
                                                                            it.at("Fld_Type")});
            if (n <= 0) return false;
        }
        return true;
    }

    // Above every id the agency uses for the pair and none the shipped file uses.
    long nextFreeUserId(const dao::Variant& id, const dao::Variant& sub)
    {
        const long top = convScalar(user, "SELECT MAX(Rpt_UserID) AS n FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ?",
                                    {id, sub});
        long next = top < 0 ? 0 : top + 1;
        while (convScalar(shipped,
                          "SELECT COUNT(*) AS n FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
                          {id, sub, dao::Variant(next)}) > 0)
            ++next;
        if (next > kConvMaxCode)
            throw dao::Error(dao::err::Overflow, "Report Conversion", "No free user number is left in Reports");
        return next;
    }

    void addShippedReport(const ConvRow& r, long newId)
    {
        const dao::Variant id = r.at("Rpt_ID"), sub = r.at("Rpt_SubId"), uid = r.at("Rpt_UserID");
        std::string name = r.at("Rpt_Name").toString(), shortName = r.at("Rpt_Short").toString();
        const bool nameTaken =
            convScalar(user, "SELECT COUNT(*) AS n FROM Reports WHERE Rpt_Name = ? COLLATE NOCASE OR Rpt_Short = ? COLLATE NOCASE",
                       {dao::Variant(name), dao::Variant(shortName)}) > 0;
        if (nameTaken) {
            std::int32_t subId = sub.toLong();
            MakeNewUserReportName(static_cast<std::int16_t>(id.toLong()), subId, name, shortName, shipped, user,
                                  static_cast<std::int16_t>(uid.toLong()));
        }
        ConvValues row;
        for (const auto& [c, v] : r) {
            if (convUpper(c) == "FLAG") continue;
            if (c == "Rpt_UserID") row.emplace_back(c, dao::Variant(newId));
            else if (c == "Rpt_Name") row.emplace_back(c, dao::Variant(name));
            else if (c == "Rpt_Short") row.emplace_back(c, dao::Variant(shortName));
            // under another id it follows the shipped one, so later releases find it
            else if (c == "Rpt_Org_UserId" && newId != convLong(uid) && (v.isNull() || v.isEmpty() || v.toLong() == -1))
                row.emplace_back(c, uid);
            else row.emplace_back(c, v);
        }
        user.addRow("Reports", row);
        // the whole definition comes with it
        for (const char* t : {"RptSections", "RptGroups", "RptFields", "RptDefaults"}) {
            const std::vector<std::string> cols = convSharedColumns(user, shipped, t);
            const std::string subCol = std::string(t) == "RptFields" ? "Rpt_SubID" : "Rpt_SubId";
            std::string list;
            for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
            std::vector<ConvValues> parts;
            dao::Recordset rs = shipped.openRecordset("SELECT " + list + " FROM " + t + " WHERE Rpt_ID = ? AND " + subCol +
                                                          " = ? AND Rpt_UserID = ?",
                                                      dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, uid});
            for (; !rs.eof(); rs.moveNext()) {
                ConvValues v;
                for (const std::string& c : cols)
                    v.emplace_back(c, convUpper(c) == "RPT_USERID" ? dao::Variant(newId) : rs.value(c));
                parts.push_back(std::move(v));
            }
            rs.close();
            for (const ConvValues& v : parts) user.addRow(t, v);
        }
    }

    // Copies and shipped definitions take the new and changed sections or
    // groups of the shipped definition they follow.
    void mergeCopies(const std::string& table, const std::string& itemKey)
    {
        caption("Adding Records");
        const std::vector<Copy> copies = followers();
        std::vector<std::string> cols = convSharedColumns(user, shipped, table);
        std::string list;
        for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const Copy& c = copies[i];
            dao::Recordset rs = shipped.openRecordset(
                "SELECT " + list + " FROM " + dao::bracketName(table) +
                    " WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? AND (Flag = 1 OR Flag = 2) ORDER BY " +
                    dao::bracketName(itemKey),
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {c.id, c.sub, c.org});
            for (; !rs.eof(); rs.moveNext()) {
                ConvValues k{{"Rpt_ID", c.id}, {"Rpt_SubId", c.sub}, {"Rpt_UserID", c.userId}, {itemKey, rs.value(itemKey)}};
                ConvValues content;
                for (const std::string& col : cols)
                    if (!convIsKey(col, {"Rpt_ID", "Rpt_SubId", "Rpt_UserID", itemKey, "Flag"}))
                        content.emplace_back(col, rs.value(col));
                convUpsert(user, table, k, content);
            }
            rs.close();
            percent(i + 1, copies.size());
        }
    }

    // The users' copies take the new and changed items of the shipped
    // definition they follow, paired by section and Fld_Id; an item new to
    // a copy is numbered on from its section's highest serial. Withdrawn
    // items go from the definitions they were shipped in.
    void mergeFields()
    {
        assignFieldIds();
        caption("Adding Records");
        const std::vector<Copy> copies = followers();
        const std::vector<std::string> cols = convSharedColumns(user, shipped, "RptFields");
        const std::vector<std::string> kept = {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID", "Fld_Id", "Fld_SrNo", "Flag"};
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const Copy& c = copies[i];
            std::vector<ConvRow> items;
            {
                std::string list;
                for (const std::string& col : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(col);
                dao::Recordset rs = shipped.openRecordset(
                    "SELECT " + list +
                        " FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND (Flag = 1 OR Flag = 2) "
                        "ORDER BY Sec_ID, Fld_SrNo, Fld_Id",
                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {c.id, c.sub, c.org});
                for (; !rs.eof(); rs.moveNext()) {
                    ConvRow r;
                    for (const std::string& col : cols) r[col] = rs.value(col);
                    items.push_back(std::move(r));
                }
                rs.close();
            }
            for (const ConvRow& item : items) {
                ConvValues content;
                for (const std::string& col : cols) {
                    if (convIsKey(col, kept)) continue;
                    dao::Variant v = item.at(col);
                    const bool blank = v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty());
                    if (convUpper(col) == "FONT_NAME" && blank) v = dao::Variant(std::string("Arial"));
                    else if (convIsKey(col, {"Fld_Name", "Fld_Text", "Fld_Format", "Floating_Dec"}) && blank)
                        v = dao::Variant(std::string());
                    else if (convUpper(col) == "SUBRPT_ID" && blank)
                        continue;  // a copy keeps its own sub-report when the shipped item names none
                    content.emplace_back(col, v);
                }
                const ConvValues key{{"Rpt_ID", c.id}, {"Rpt_SubID", c.sub}, {"Rpt_UserID", c.userId},
                                     {"Sec_ID", item.at("Sec_ID")}, {"Fld_Id", item.at("Fld_Id")}};
                if (user.editRow("RptFields", content, key) > 0) continue;
                ConvValues row = key;
                row.emplace_back("Fld_SrNo", dao::Variant(nextFieldSrNo(c.id, c.sub, c.userId, item.at("Sec_ID"))));
                row.emplace_back("Flag", item.at("Flag"));
                row.insert(row.end(), content.begin(), content.end());
                user.addRow("RptFields", row);
            }
            percent(i + 1, copies.size());
        }
        for (const ConvRow& r : convReadRows(shipped, "RptFields", kConvFlaggedWithdrawn,
                                             {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID", "Fld_Text"}))
            user.execute("DELETE FROM RptFields WHERE rowid = (SELECT MIN(rowid) FROM RptFields WHERE Rpt_ID = ? AND "
                         "Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? AND Fld_Text = ?)",
                         dao::opt::FailOnError,
                         {r.at("Rpt_ID"), r.at("Rpt_SubID"), r.at("Rpt_UserID"), r.at("Sec_ID"), r.at("Fld_Text")});
        // A picture item names its picture by number; any other text names none.
        user.execute("DELETE FROM RptFields WHERE Fld_Type = 1009 AND (Fld_Text IS NULL OR trim(Fld_Text) = '' OR "
                     "trim(Fld_Text) GLOB '*[^0-9]*')",
                     dao::opt::FailOnError);
    }

    // Files of layouts before 105 hold items without Fld_Id: each takes the
    // id of its counterpart among the shipped items of layout 105
    // (RptFields105), tried by key, by text, by position and by text within
    // the variant and then the report; an item left unpaired takes its
    // serial negated. Without that table nothing can be paired and the
    // items stay as they are.
    void assignFieldIds()
    {
        if (rptLayoutNumber(conv.userLayout_) >= 105 || !shipped.hasTable("RptFields105")) return;
        caption("Inserting Fields ID");
        user.execute("UPDATE RptFields SET SubRpt_SubID = 0 WHERE SubRpt_SubID IS NULL AND Fld_Type = 1012",
                     dao::opt::FailOnError);
        user.execute("UPDATE RptFields SET Fld_Id = 0 WHERE Fld_Id IS NULL", dao::opt::FailOnError);
        pairItemsByKey();
        const std::vector<ConvOlderItem> older = convReadOlderItems(shipped, "RptFields105", " ORDER BY rowid");
        std::vector<ConvOlderItem> open = convReadOlderItems(user, "RptFields", " WHERE Fld_Id = 0 ORDER BY rowid");
        pairItemsByText(open, older);
        pairItemsByPosition(open, older);
        const ConvShippedKeys keys = convShippedReportKeys(shipped);
        // within the variant: its lowest user number's items
        std::vector<const ConvOlderItem*> lowestUser, lowestVariant;
        for (const ConvOlderItem& s : older) {
            if (!keys.lowestUser(s.id, s.sub, s.userId)) continue;
            lowestUser.push_back(&s);
            if (keys.lowestSub(s.id, s.sub)) lowestVariant.push_back(&s);
        }
        pairItemsJoined(open, lowestUser, true);
        pairItemsJoined(open, lowestVariant, false);
        user.execute("UPDATE RptFields SET Fld_Id = -Fld_SrNo WHERE Fld_Id = 0", dao::opt::FailOnError);
    }

    // The k-th shipped item of a key, in stored order, goes to the k-th
    // agency item of that key still without an id.
    void pairItemsByKey()
    {
        const std::vector<std::string> cols = {"Rpt_ID",    "Rpt_SubID", "Rpt_UserID",   "Sec_ID", "Fld_Type",
                                               "Fld_Text",  "SubRpt_ID", "SubRpt_SubID", "Fld_Id"};
        const auto rows = convReadRows(shipped, "RptFields105", {}, cols, " ORDER BY rowid");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ConvRow& r = rows[i];
            const long type = convLong(r.at("Fld_Type"));
            std::vector<std::string> key = {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID"};
            if (type == 1010) {
                key.push_back("SubRpt_ID");
            } else if (type == 1012) {
                key.push_back("Fld_Text");
                key.push_back("SubRpt_SubID");
            } else {
                key.push_back("Fld_Type");
                key.push_back("Fld_Text");
            }
            std::string where;
            std::vector<dao::Variant> args{r.at("Fld_Id")};
            for (const std::string& k : key) {
                where += " AND " + k + " = ?";
                args.push_back(r.at(k));
            }
            user.execute("UPDATE RptFields SET Fld_Id = ? WHERE rowid = (SELECT MIN(rowid) FROM RptFields WHERE Fld_Id = 0" +
                             where + ")",
                         dao::opt::FailOnError, args);
            percent(i + 1, rows.size());
        }
    }

    void giveFieldId(ConvOlderItem& item, const ConvOlderItem& from)
    {
        user.execute("UPDATE RptFields SET Fld_Id = ? WHERE rowid = ?", dao::opt::FailOnError,
                     {dao::Variant(from.fldId), dao::Variant(item.rowId)});
        item.fldId = from.fldId;
    }

    // The n-th agency item with a text in a section takes the id of the n-th
    // shipped item with that text there (of the lowest user number holding
    // it), of the same variant when that variant has the text, else of
    // variant 0: the users' copies pair with the shipped definition. The
    // agency item's type is not compared.
    void pairItemsByText(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older)
    {
        std::vector<const ConvOlderItem*> byText;
        for (const ConvOlderItem& s : older) byText.push_back(&s);
        std::stable_sort(byText.begin(), byText.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
            return convCompareShippedText(*a, *b) < 0;
        });
        std::vector<ConvOlderItem*> walk;
        for (ConvOlderItem& u : open) walk.push_back(&u);
        std::stable_sort(walk.begin(), walk.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
            return convCompareByText(*a, *b) < 0;
        });
        const auto seek = [&](const ConvOlderItem& key) {
            return std::lower_bound(byText.begin(), byText.end(), &key, [](const ConvOlderItem* s, const ConvOlderItem* k) {
                return convCompareShippedText(*s, *k) < 0;
            });
        };
        const auto same = [](const ConvOlderItem& s, long id, long sub, long sec, const std::string& text) {
            return s.id == id && s.sub == sub && s.sec == sec && s.text && *s.text == text;
        };
        long n = 0;
        for (std::size_t i = 0; i < walk.size(); ++i) {
            ConvOlderItem& u = *walk[i];
            percent(i + 1, walk.size());
            if (!u.text || u.text->empty()) continue;
            const bool continues = i > 0 && convCompareByText(*walk[i - 1], u) == 0;
            n = continues ? n + 1 : 1;
            const std::string& text = *u.text;
            // texts with both quotation marks were never sought: the joined passes take them
            if (text.find('\'') != std::string::npos && text.find('"') != std::string::npos) continue;
            ConvOlderItem key = u;
            key.userId = kConvAnyUser;
            auto it = seek(key);
            long variant = u.sub;
            if (it == byText.end() || !same(**it, u.id, u.sub, u.sec, text)) {
                variant = 0;
                key.sub = 0;
                it = seek(key);
            }
            if (it == byText.end() || !same(**it, u.id, variant, u.sec, text)) continue;
            const long firstUser = (*it)->userId;
            bool early = false;
            for (long k = 1; k < n && !early; ++k) {
                ++it;
                early = it == byText.end() || !same(**it, u.id, variant, u.sec, text);
            }
            if (!early && (*it)->userId == firstUser) giveFieldId(u, **it);
        }
    }

    // An item at the place of a shipped one of its type: of its own user
    // number, else of the variant's lowest user number there, else of
    // variant 0's. An exact match of another type leaves the item for the
    // joined passes. Places are compared as stored.
    void pairItemsByPosition(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older)
    {
        std::vector<const ConvOlderItem*> byPlace;
        for (const ConvOlderItem& s : older) byPlace.push_back(&s);
        std::stable_sort(byPlace.begin(), byPlace.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
            return convCompareShippedPlace(*a, *b) < 0;
        });
        const auto seek = [&](const ConvOlderItem& key) {
            return std::lower_bound(byPlace.begin(), byPlace.end(), &key, [](const ConvOlderItem* s, const ConvOlderItem* k) {
                return convCompareShippedPlace(*s, *k) < 0;
            });
        };
        const auto samePlace = [](const ConvOlderItem& s, const ConvOlderItem& u) {
            return s.id == u.id && s.sec == u.sec && s.y && u.y && *s.y == *u.y && s.x && u.x && *s.x == *u.x;
        };
        for (std::size_t i = 0; i < open.size(); ++i) {
            ConvOlderItem& u = open[i];
            percent(i + 1, open.size());
            if (u.fldId != 0 || !u.x || !u.y) continue;
            auto it = seek(u);
            if (it != byPlace.end() && samePlace(**it, u) && (*it)->sub == u.sub && (*it)->userId == u.userId) {
                if ((*it)->type == u.type) giveFieldId(u, **it);
                continue;
            }
            ConvOlderItem key = u;
            key.userId = kConvAnyUser;
            it = seek(key);
            if (it != byPlace.end() && (*it)->sub == u.sub && samePlace(**it, u) && (*it)->type == u.type) {
                giveFieldId(u, **it);
                continue;
            }
            key.sub = 0;
            it = seek(key);
            if (it != byPlace.end() && (*it)->sub == 0 && samePlace(**it, u) && (*it)->type == u.type) giveFieldId(u, **it);
        }
    }

    // Items of any user number with the report, section, type and a text
    // that is not blank of a shipped item: within the variant, or (for the
    // report's lowest variant) across variants. Of several shipped items the
    // first stored gives the id.
    void pairItemsJoined(std::vector<ConvOlderItem>& open, const std::vector<const ConvOlderItem*>& from,
                         bool sameVariant)
    {
        for (ConvOlderItem& u : open) {
            if (u.fldId != 0 || !u.text || u.text->find_first_not_of(' ') == std::string::npos) continue;
            for (const ConvOlderItem* s : from) {
                if (s->id == u.id && (!sameVariant || s->sub == u.sub) && s->sec == u.sec && s->type == u.type &&
                    s->text == u.text) {
                    giveFieldId(u, *s);
                    break;
                }
            }
        }
    }

    // The serial after the section's highest, 1 in an empty section.
    long nextFieldSrNo(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& userId, const dao::Variant& sec)
    {
        const long top = convScalar(user,
                                    "SELECT MAX(Fld_SrNo) AS n FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND "
                                    "Rpt_UserID = ? AND Sec_ID = ?",
                                    {id, sub, userId, sec});
        const long next = top < 0 ? 1 : top + 1;
        if (next > kConvMaxCode)
            throw dao::Error(dao::err::Overflow, "Report Conversion", "No free item number is left in RptFields");
        return next;
    }

    // Reports the user made on a shipped number (no shipped source, not
    // shipped themselves) take the new section assignment of the shipped
    // definition of that number, its missing sections and sub-reports, the
    // names and flags of the items they share with it, and its groups.
    void checkUserDefinedReports()
    {
        static const std::vector<std::string> assigned = {"Rpt_Header", "Rpt_Footer", "Page_Header", "CPage_Header",
                                                          "Page_Footer", "Rpt_Details", "Has_SubRpt"};
        std::vector<std::string> cols = {"Rpt_ID", "Rpt_SubId", "Rpt_UserID"};
        cols.insert(cols.end(), assigned.begin(), assigned.end());
        const auto shippedReports =
            convReadRows(shipped, "Reports", kConvFlaggedNewOrChanged, cols, " ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID");
        if (shippedReports.empty()) return;
        struct Own {
            dao::Variant id, sub, userId;
        };
        std::vector<Own> own;
        {
            dao::Recordset rs = user.openRecordset(
                "SELECT Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports WHERE (Rpt_Org_UserId IS NULL OR Rpt_Org_UserId = -1) "
                "AND (System_Created IS NULL OR System_Created = ?) ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(false)});
            for (; !rs.eof(); rs.moveNext()) own.push_back({rs.value("Rpt_ID"), rs.value("Rpt_SubId"), rs.value("Rpt_UserID")});
            rs.close();
        }
        if (own.empty()) return;
        line(1, "Reports");
        caption("Checking User Defined Reports");
        std::set<std::pair<long, long>> done;
        for (std::size_t i = 0; i < shippedReports.size(); ++i) {
            const ConvRow& model = shippedReports[i];
            const std::pair<long, long> pair{convLong(model.at("Rpt_ID")), convLong(model.at("Rpt_SubId"))};
            // the first shipped definition of a number is the model
            if (!done.insert(pair).second) continue;
            for (const Own& o : own) {
                if (convLong(o.id) != pair.first || convLong(o.sub) != pair.second) continue;
                ConvValues a;
                for (const std::string& c : assigned) a.emplace_back(c, model.at(c));
                user.editRow("Reports", a, {{"Rpt_ID", o.id}, {"Rpt_SubId", o.sub}, {"Rpt_UserID", o.userId}});
                copyModelSections(model, o.userId);
                copyModelGroups(model, o.userId);
            }
            percent(i + 1, shippedReports.size());
        }
    }

    void copyModelSections(const ConvRow& model, const dao::Variant& userId)
    {
        const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
        const std::vector<std::string> cols = {"Sec_ID",     "Sec_Name",          "Sec_Len",        "Sec_Spaces",
                                               "Sec_Attrib", "Bottom_Align",      "Section_BackColor", "Section_Squeese"};
        std::string list;
        for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + c;
        std::vector<ConvRow> sections;
        {
            dao::Recordset rs = shipped.openRecordset(
                "SELECT " + list + " FROM RptSections WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? ORDER BY Sec_ID",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID")});
            for (; !rs.eof(); rs.moveNext()) {
                ConvRow r;
                for (const std::string& c : cols) r[c] = rs.value(c);
                sections.push_back(std::move(r));
            }
            rs.close();
        }
        for (const ConvRow& sec : sections) {
            const ConvValues key{{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", userId}, {"Sec_ID", sec.at("Sec_ID")}};
            // a section the user has keeps its size and colours
            if (user.editRow("RptSections", {{"Sec_Name", sec.at("Sec_Name")}, {"Bottom_Align", sec.at("Bottom_Align")}},
                             key) == 0) {
                ConvValues row = key;
                for (const std::string& c : cols)
                    if (c != "Sec_ID") row.emplace_back(c, sec.at(c));
                user.addRow("RptSections", row);
            }
            copyModelItems(model, userId, sec.at("Sec_ID"));
        }
    }

    void copyModelItems(const ConvRow& model, const dao::Variant& userId, const dao::Variant& secId)
    {
        const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
        const std::vector<std::string> cols = convSharedColumns(user, shipped, "RptFields");
        std::vector<ConvRow> items;
        {
            std::string list;
            for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
            dao::Recordset rs = shipped.openRecordset(
                "SELECT " + list +
                    " FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? ORDER BY Fld_SrNo",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID"), secId});
            for (; !rs.eof(); rs.moveNext()) {
                ConvRow r;
                for (const std::string& c : cols) r[c] = rs.value(c);
                items.push_back(std::move(r));
            }
            rs.close();
        }
        const auto blankText = [](const dao::Variant& v) {
            return v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty()) ? dao::Variant(std::string()) : v;
        };
        for (const ConvRow& item : items) {
            const long type = convLong(item.at("Fld_Type"));
            if (type == 1007 || type == 1008) continue;  // lines and boxes are the user's own drawing
            const bool subReport = type == 1010;
            const std::string match = subReport ? "SubRpt_ID" : "Fld_Id";
            const ConvValues key{{"Rpt_ID", id}, {"Rpt_SubID", sub}, {"Rpt_UserID", userId}, {"Sec_ID", secId},
                                 {match, item.at(match)}};
            if (convLong(item.at("Flag")) == kConvFlagWithdrawn) {
                user.execute("DELETE FROM RptFields WHERE rowid = (SELECT MIN(rowid) FROM RptFields WHERE Rpt_ID = ? AND "
                             "Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? AND " + match + " = ?)",
                             dao::opt::FailOnError, {id, sub, userId, secId, item.at(match)});
                continue;
            }
            const ConvValues update{{"Fld_Name", blankText(item.at("Fld_Name"))},
                                    {"Fld_Confirm", item.at("Fld_Confirm")},
                                    {"Fld_NotOnFstPg", item.at("Fld_NotOnFstPg")},
                                    {"Fld_NotOnLstPg", item.at("Fld_NotOnLstPg")},
                                    {"Fld_SetMask", item.at("Fld_SetMask")},
                                    {"SubRpt_ID", item.at("SubRpt_ID")},
                                    {"SubRpt_SubID", item.at("SubRpt_SubID")},
                                    {"SubRpt_UserID", item.at("SubRpt_UserID")}};
            if (user.editRow("RptFields", update, key) > 0 || !subReport) continue;
            ConvValues row{{"Rpt_ID", id}, {"Rpt_SubID", sub}, {"Rpt_UserID", userId}, {"Sec_ID", secId},
                           {"Fld_SrNo", dao::Variant(nextFieldSrNo(id, sub, userId, secId))}};
            for (const std::string& c : cols) {
                if (convIsKey(c, {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID", "Fld_SrNo", "Fld_Id", "Fld_OnlyOnFstPg",
                                  "Fld_OnlyOnLstPg", "Word_Wrap"}))
                    continue;
                dao::Variant v = item.at(c);
                if (convIsKey(c, {"Fld_Name", "Fld_Text", "Fld_Format", "Floating_Dec"})) v = blankText(v);
                if (convUpper(c) == "FONT_NAME" && blankText(v).toString().empty()) v = dao::Variant(std::string("Arial"));
                row.emplace_back(c, v);
            }
            user.addRow("RptFields", row);
        }
    }

    void copyModelGroups(const ConvRow& model, const dao::Variant& userId)
    {
        const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
        dao::Recordset rs = shipped.openRecordset(
            "SELECT Grp_SrNo, Grp_ID, Grp_Name, Grp_Before, Grp_After FROM RptGroups WHERE Rpt_ID = ? AND Rpt_SubId = ? "
            "AND Rpt_UserID = ? ORDER BY Grp_SrNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID")});
        std::vector<std::pair<ConvValues, ConvValues>> groups;
        for (; !rs.eof(); rs.moveNext())
            groups.push_back({{{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", userId}, {"Grp_SrNo", rs.value("Grp_SrNo")}},
                              {{"Grp_ID", rs.value("Grp_ID")},
                               {"Grp_Name", rs.value("Grp_Name")},
                               {"Grp_Before", rs.value("Grp_Before")},
                               {"Grp_After", rs.value("Grp_After")}}});
        rs.close();
        for (const auto& [k, v] : groups) convUpsert(user, "RptGroups", k, v);
    }

    // Pictures match by name; a new one takes the next code (101 in an
    // empty table). Withdrawn names go, letter case aside.
    void mergeImages()
    {
        caption("Adding Records");
        const auto rows = convReadRows(shipped, "RptImages", kConvFlaggedNewOrChanged, {"Image_Name", "Image_Data"});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const dao::Variant name = rows[i].at("Image_Name");
            const long code =
                convScalar(user, "SELECT MIN(Image_Code) AS n FROM RptImages WHERE Image_Name = ?", {name});
            if (code >= 0)
                user.editRow("RptImages", {{"Image_Data", rows[i].at("Image_Data")}}, {{"Image_Code", dao::Variant(code)}});
            else
                user.addRow("RptImages", {{"Image_Code", dao::Variant(convNextCode(user, "RptImages", "Image_Code", 101))},
                                          {"Image_Name", name},
                                          {"Image_Data", rows[i].at("Image_Data")}});
            percent(i + 1, rows.size());
        }
        caption("Removing Records");
        for (const ConvRow& r : convReadRows(shipped, "RptImages", kConvFlaggedWithdrawn, {"Image_Name"}))
            user.execute("DELETE FROM RptImages WHERE UPPER(Image_Name) = UPPER(?)", dao::opt::FailOnError,
                         {r.at("Image_Name")});
    }

    // New and changed shipped charts: a chart the user changed keeps its
    // look (its titles and type, and its elements and series), but takes
    // the shipped number of series; surplus series go.
    void mergeCharts()
    {
        mergeByKey("ChrtElements", {"Chrt_Element_ID"});
        static const std::vector<std::string> guarded = {"Chrt_Name",       "Chrt_Type",       "Stacking",
                                                         "Hide_Legend",     "Ttl_Text",        "Foot_Text",
                                                         "X_Axis_Ttl_Text", "Y_Axis_Ttl_Text", "Sec_Y_Axis_Ttl_Text"};
        static const std::vector<std::string> chartKey = {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID"};
        std::vector<std::string> cols = chartKey;
        cols.insert(cols.end(), guarded.begin(), guarded.end());
        cols.push_back("No_of_Cols");
        caption("Adding Records");
        const auto charts = convReadRows(shipped, "Charts", kConvFlaggedNewOrChanged, cols,
                                         " ORDER BY Chrt_ID, Chrt_Sub_ID, Chrt_User_ID");
        for (std::size_t i = 0; i < charts.size(); ++i) {
            const ConvRow& c = charts[i];
            const ConvValues key{{"Chrt_ID", c.at("Chrt_ID")}, {"Chrt_Sub_ID", c.at("Chrt_Sub_ID")},
                                 {"Chrt_User_ID", c.at("Chrt_User_ID")}};
            dao::Recordset rs = user.openRecordset(
                "SELECT Usr_Modified, No_of_Cols FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {c.at("Chrt_ID"), c.at("Chrt_Sub_ID"), c.at("Chrt_User_ID")});
            const bool found = !rs.eof();
            const dao::Variant modified = found ? rs.value("Usr_Modified") : dao::Variant(false);
            const long cols0 = found ? convLong(rs.value("No_of_Cols")) : 0;
            rs.close();
            ConvValues content;
            if (!modified.isNull() && !modified.isEmpty() && !modified.toBool())
                for (const std::string& g : guarded) content.emplace_back(g, c.at(g));
            content.emplace_back("No_of_Cols", c.at("No_of_Cols"));
            if (found) {
                user.editRow("Charts", content, key);
                if (cols0 > convLong(c.at("No_of_Cols")))
                    user.execute("DELETE FROM ChrtSeries WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ? AND "
                                 "Chrt_Series_No > ?",
                                 dao::opt::FailOnError,
                                 {c.at("Chrt_ID"), c.at("Chrt_Sub_ID"), c.at("Chrt_User_ID"), c.at("No_of_Cols")});
            } else {
                content.emplace_back("Usr_Modified", dao::Variant(false));
                ConvValues row = key;
                row.insert(row.end(), content.begin(), content.end());
                user.addRow("Charts", row);
            }
            percent(i + 1, charts.size());
        }
        for (const auto& [table, part] : std::vector<std::pair<std::string, std::string>>{
                 {"ChrtAxes", "Chrt_Element_ID"},
                 {"ChrtElementsBkgrnd", "Chrt_Element_ID"},
                 {"ChrtElementsFont", "Chrt_Element_ID"},
                 {"ChrtSeries", "Chrt_Series_No"}})
            mergeChartParts(table, part);
    }

    // A part is written only to a chart the user has and has not changed.
    void mergeChartParts(const std::string& table, const std::string& part)
    {
        caption("Adding Records");
        const std::vector<std::string> cols = convSharedColumns(user, shipped, table);
        const auto rows = convReadRows(shipped, table, kConvFlaggedNewOrChanged, cols,
                                       " ORDER BY Chrt_ID, Chrt_Sub_ID, Chrt_User_ID, " + part);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ConvRow& r = rows[i];
            dao::Recordset rs = user.openRecordset(
                "SELECT Usr_Modified FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {r.at("Chrt_ID"), r.at("Chrt_Sub_ID"), r.at("Chrt_User_ID")});
            const bool unchanged = !rs.eof() && !rs.value("Usr_Modified").isNull() && !rs.value("Usr_Modified").isEmpty() &&
                                   !rs.value("Usr_Modified").toBool();
            rs.close();
            if (unchanged) {
                ConvValues k, content;
                for (const std::string& c : cols) {
                    if (convUpper(c) == "FLAG") continue;
                    (convIsKey(c, {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", part}) ? k : content).emplace_back(c, r.at(c));
                }
                convUpsert(user, table, k, content);
            }
            percent(i + 1, rows.size());
        }
    }

    // The withdrawn chart rows go, except those of charts the user changed:
    // those stay and are named to the user.
    void deleteWithdrawnChartRows()
    {
        static const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
            {"ChrtSeries", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Series_No"}},
            {"ChrtAxes", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
            {"ChrtElementsFont", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
            {"ChrtElementsBkgrnd", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
            {"ChrtElements", {"Chrt_Element_ID"}},
            {"Charts", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID"}},
        };
        std::set<std::string> kept;
        for (const auto& [table, key] : tables) {
            const auto rows = convReadRows(shipped, table, kConvFlaggedWithdrawn, key);
            if (rows.empty()) continue;
            caption("Deleting Records");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const ConvRow& r = rows[i];
                if (key.size() >= 3) {
                    dao::Recordset rs = user.openRecordset(
                        "SELECT Chrt_Name FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ? AND "
                        "Usr_Modified = ?",
                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                        {r.at("Chrt_ID"), r.at("Chrt_Sub_ID"), r.at("Chrt_User_ID"), dao::Variant(true)});
                    const bool changed = !rs.eof();
                    if (changed) kept.insert(rs.value("Chrt_Name").toString());
                    rs.close();
                    if (changed) continue;
                }
                std::string where;
                std::vector<dao::Variant> args;
                for (const std::string& k : key) {
                    where += (where.empty() ? " WHERE " : " AND ") + k + " = ?";
                    args.push_back(r.at(k));
                }
                user.execute("DELETE FROM " + dao::bracketName(table) + " WHERE rowid = (SELECT MIN(rowid) FROM " +
                                 dao::bracketName(table) + where + ")",
                             dao::opt::FailOnError, args);
                percent(i + 1, rows.size());
            }
        }
        result.keptCharts.assign(kept.begin(), kept.end());
    }

    void runStages()
    {
        stage("Process Mdb: ", {}, [&] {
            readTableVersions();
            copyMissingTables();
        });
        stage("Table Fields: ", {}, [&] { alignTables(); });
        stage("Printers: ", "Printer", [&] { mergePrinters(); });
        stage("Paper Sizes : ", "PaperSizes", [&] { mergeByKey("PaperSizes", {"PaperSize_Code"}); });
        stage("Report Field Types: ", "Report Field Types", [&] { mergeByKey("RptFldTypes", {"Fld_Type"}); });
        stage("Report ID: ", "Report IDs", [&] { mergeByKey("RptID", {"Rpt_ID"}); });
        // Before the merge, which takes a marked definition for the shipped one.
        stage("Checking System Created Reports: ", "Checking System Created Reports",
              [&] { markSystemCreatedReports(); });
        stage("Reports: ", "Reports", [&] { mergeReports(); });
        stage("Sections: ", "Report Sections", [&] { mergeCopies("RptSections", "Sec_ID"); });
        stage("Groups: ", "Report Groups", [&] { mergeCopies("RptGroups", "Grp_SrNo"); });
        stage("Fields: ", "Report Fields", [&] { mergeFields(); });
        stage("Images : ", "Report Images", [&] { mergeImages(); });
        stage("Charts: ", "Charts", [&] {
            mergeCharts();
            deleteWithdrawnChartRows();
        });
        stage("User Defined Reports: ", {}, [&] { checkUserDefinedReports(); });
        stage("Process Mdb: ", {}, [&] {
            user.setProperty("VersionNo", shipped.property("VersionNo"));
            user.execute("UPDATE rptVersionNo SET VersionNo = ?", dao::opt::FailOnError, {dao::Variant(conv.pkgLayout_)});
        });
    }
};

clsRptConv::clsRptConv(std::string shippedFile, std::string userFile)
    : shippedFile_(std::move(shippedFile)), userFile_(std::move(userFile))
{
}

const std::vector<std::string>& clsRptConv::StagePrefixes()
{
    static const std::vector<std::string> p = {"Process Mdb: ", "Table Fields: ", "Printers: ",  "Paper Sizes : ",
                                               "Report Field Types: ", "Report ID: ",
                                               "Checking System Created Reports: ", "Reports: ", "Sections: ", "Groups: ",
                                               "Fields: ", "Images : ", "Charts: ",
                                               "User Defined Reports: "};
    return p;
}

namespace {

std::string convVersionText(const dao::Database& db)
{
    return db.hasProperty("VersionNo") ? db.property("VersionNo").toString() : std::string();
}

void convCloseQuietly(dao::Database& db)
{
    try {
        if (db && db.isOpen()) db.close();
    } catch (...) {
    }
}

// The converted file is compacted in place through a scratch copy; a failure
// leaves it converted and says why.
void convCompactConverted(const std::string& userFile, RptConversionResult& result)
{
    const std::string target = userFile + ".compacting";
    try {
        std::error_code ec;
        fs::remove(target, ec);
        dao::Engine::instance().compactDatabase(userFile, target, clsRptMain::ReportDbPassword());
        fs::rename(target, userFile);
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(target, ec);
        result.compactError = e.what();
    }
}

// The backup's name always; then what failed, the charts kept as changed,
// and a compaction that did not happen.
void convTellOutcome(const RptConversionResult& result, bool displayErrMsg)
{
    rptMsgBox("Your Original Report Database is copied to File : " + result.backup +
                  "\r\n\r\nIn case of any problem you find in Conversion or Printing Reports, \r\n"
                  "Please submit this file for further Analysis.",
              msgstyle::Information);
    if (!result.ok && displayErrMsg)
        rptMsgBox("Unable to run conversion. You may experience errors while running reports.\r\n\r\n"
                  "Error Description : " +
                      result.failure +
                      "\r\n\r\nThe report file is left as it was; the conversion is tried again at the next opening.",
                  msgstyle::Critical, "Report Conversion");
    if (result.ok && !result.keptCharts.empty()) {
        std::string names;
        for (const std::string& n : result.keptCharts) names += "\r\n" + n;
        rptMsgBox("These charts you changed are no longer shipped and were kept as they are:" + names,
                  msgstyle::Information, "Report Conversion");
    }
    if (!result.compactError.empty())
        rptMsgBox("The report file is converted but could not be compacted.\r\n\r\nError Description : " +
                      result.compactError,
                  msgstyle::Exclamation, "Report Conversion");
}

}  // namespace

RptConversionResult clsRptConv::ConvertMDBs(bool displayErrMsg, QWidget* host)
{
    RptConversionResult result;
    // Without shipped definitions there is nothing to bring in.
    std::error_code missing;
    if (!fs::exists(shippedFile_, missing)) return result;
    dao::Workspace ws = clsRptMain::Workspace();
    dao::OpenOptions ro;
    ro.readOnly = true;
    ro.password = clsRptMain::ReportDbPassword();
    dao::OpenOptions rw;
    rw.password = clsRptMain::ReportDbPassword();

    Run run{*this, {}, {}, {}, false, nullptr, result};
    run.shipped = ws.openDatabase(shippedFile_, ro);
    try {
        run.user = ws.openDatabase(userFile_, rw);
        const std::string shippedVersion = convVersionText(run.shipped);
        run.hadVersion = run.user.hasProperty("VersionNo");
        run.previousVersion = convVersionText(run.user);
        // A shipped file without a version cannot be newer than anything.
        const bool due = !shippedVersion.empty() &&
                         (run.previousVersion.empty() || sorvik::IsVersionHigher(shippedVersion, run.previousVersion));
        if (!due) {
            convCloseQuietly(run.user);
            convCloseQuietly(run.shipped);
            return result;
        }
        result.ran = true;
        // The engine's own host may belong to a window closed since: only the
        // caller's is taken.
        run.progress = rptPlatform().CreateProgressWindow(host, {});
        if (run.progress) {
            run.progress->SetTitle("Report Conversion");
            run.progress->SetCancellable(false);
        }
        result.backup = rptNextBackupName(userFile_);
        run.user.copyTo(result.backup);
        try {
            dao::inTransaction(ws, {run.user}, [&] { run.runStages(); });
        } catch (const Run::StageFailed& f) {
            result.ok = false;
            result.failure = f.text;
        } catch (const dao::Error& e) {
            result.ok = false;
            result.failure = "Process Mdb: " + e.description();
        }
    } catch (...) {
        if (run.progress) run.progress->Close();
        convCloseQuietly(run.user);
        convCloseQuietly(run.shipped);
        throw;
    }
    convCloseQuietly(run.user);
    convCloseQuietly(run.shipped);

    if (result.ok) {
        run.line(1, "Compacting Database");
        run.caption({});
        convCompactConverted(userFile_, result);
    }
    if (run.progress) run.progress->Close();
    run.progress.reset();

    convTellOutcome(result, displayErrMsg);
    return result;
}

}  // namespace quillon
