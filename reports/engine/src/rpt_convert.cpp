#include "rpt_convert_run.h"

#include <algorithm>
#include <map>
#include <set>

namespace quillon {

namespace {

const dao::TableDesc& convDesc(const std::string& table)
{
    for (const dao::TableDesc& t : rptDefinitionTables())
        if (convUpper(t.name) == convUpper(table)) return t;
    dao::raise(3078, "Report Conversion", table);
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

void clsRptConv::Run::line(int n, const std::string& text)
{
    if (progress) progress->SetLine(n, QString::fromStdString(text));
}

void clsRptConv::Run::caption(const std::string& text)
{
    line(2, text);
    line(3, {});
    if (progress) progress->SetPercent(0);
}

void clsRptConv::Run::percent(std::size_t done, std::size_t count)
{
    if (progress && count) progress->SetPercent(100.0f * static_cast<float>(done) / static_cast<float>(count));
}

// A stage: its first line, its work, and on an engine error its prefix.
void clsRptConv::Run::stage(const std::string& prefix, const std::string& title, const std::function<void()>& work)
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

void clsRptConv::Run::readTableVersions()
{
    pkgLayout() = rptLayoutNumber(convScalar(shipped, "SELECT MAX(VersionNo) AS n FROM rptVersionNo"));
    if (!user.hasTable("rptVersionNo")) dao::createTable(user, convDesc("rptVersionNo"));
    const long stored = convScalar(user, "SELECT MAX(VersionNo) AS n FROM rptVersionNo");
    if (stored < 0) user.addRow("rptVersionNo", {{"VersionNo", dao::Variant(0)}});
    userLayout() = rptLayoutNumber(stored < 0 ? 0 : stored);
}

// Tables the agency's file lacks are made from our own descriptions and
// take the shipped rows whole.
void clsRptConv::Run::copyMissingTables()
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

bool clsRptConv::Run::rebuildCondition() const
{
    return conv.userLayout_ == 0 || (conv.userLayout_ < conv.pkgLayout_ && conv.pkgLayout_ == 101);
}

// Columns and indexes of every definition table as our descriptions
// have them; the version-bound rebuilds of the report names and items.
void clsRptConv::Run::alignTables()
{
    for (const dao::TableDesc& t : rptDefinitionTables()) {
        line(1, t.name);
        dao::TableDef def = user.tableDef(t.name);
        for (const dao::FieldDesc& f : t.fields) {
            if (def.hasField(f.name)) continue;
            dao::appendField(def, f);
            fillAddedColumn(t.name, f);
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
dao::TableDef clsRptConv::Run::rebuildTable(const dao::TableDesc& t)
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

// The rows already there get a starting value in a column just added: the
// colours none, the squeeze on, the sub-report keys 0, a paper's scale its
// own size; any other column its default, where it has one a row can hold.
void clsRptConv::Run::fillAddedColumn(const std::string& table, const dao::FieldDesc& f)
{
    static const std::map<std::string, dao::Variant> kByName = {
        {"BACK_COLOR", dao::Variant(-1)},          {"BACKCOLOR_FIXEDLEN", dao::Variant(false)},
        {"BORDER_STYLE", dao::Variant(0)},         {"TRIM_TEXT", dao::Variant(false)},
        {"SECTION_BACKCOLOR", dao::Variant(-1)},   {"SECTION_SQUEESE", dao::Variant(true)},
        {"RPT_ENABLEBGPRINTING", dao::Variant(false)}, {"RPT_SQUEESE", dao::Variant(true)},
        {"SUBRPT_SUBID", dao::Variant(0)},         {"SUBRPT_USERID", dao::Variant(0)},
        {"RPT_ORG_USERID", dao::Variant(-1)},
    };
    // each row its own paper's size
    static const std::map<std::string, std::string> kFromColumn = {{"PAPER_SCALEWIDTH", "Paper_Width"},
                                                                   {"PAPER_SCALEHEIGHT", "Paper_Height"}};
    const std::string set = "UPDATE " + dao::bracketName(table) + " SET " + dao::bracketName(f.name) + " = ";
    const std::string upper = convUpper(f.name);
    if (const auto c = kFromColumn.find(upper); c != kFromColumn.end()) {
        user.execute(set + dao::bracketName(c->second), dao::opt::FailOnError);
        return;
    }
    if (const auto v = kByName.find(upper); v != kByName.end()) {
        user.execute(set + "?", dao::opt::FailOnError, {v->second});
        return;
    }
    const bool holdsADefault = f.type != dao::DataType::Memo && f.type != dao::DataType::LongBinary &&
                               f.type != dao::DataType::Date;
    if (holdsADefault && !f.defaultValue.isEmpty() && !f.defaultValue.isNull())
        user.execute(set + "?", dao::opt::FailOnError, {f.defaultValue});
}

// First the shipped indexes by name: one missing is made, one of that name
// whose keys or rules differ is made again (the order of its fields aside);
// then an index the shipped table does not have is removed.
void clsRptConv::Run::alignIndexes(dao::TableDef& def, const dao::TableDesc& t)
{
    auto fieldSet = [](const std::vector<dao::IndexField>& fields) {
        std::set<std::string> names;
        for (const dao::IndexField& f : fields) names.insert(convUpper(f.name));
        return names;
    };
    for (const dao::IndexDesc& d : t.indexes) {
        dao::Index want = def.createIndex(d.name);
        want.setFields(d.key);
        const std::vector<dao::IndexField> wantFields = want.fieldList();
        bool same = false;
        std::string haveName;
        for (const dao::Index& have : def.indexes()) {
            if (convUpper(have.name()) != convUpper(d.name)) continue;
            haveName = have.name();
            const std::vector<dao::IndexField> haveFields = have.fieldList();
            same = have.unique() == (d.unique || d.primary) && have.primary() == d.primary &&
                   have.ignoreNulls() == d.ignoreNulls && have.required() == d.required &&
                   haveFields.size() == wantFields.size() && fieldSet(haveFields) == fieldSet(wantFields);
            break;
        }
        if (same) continue;
        if (!haveName.empty()) def.deleteIndex(haveName);
        dao::appendIndexes(def, {d});
    }
    for (const dao::Index& have : def.indexes()) {
        const std::string name = convUpper(have.name());
        const bool shipped = std::any_of(t.indexes.begin(), t.indexes.end(),
                                         [&](const dao::IndexDesc& d) { return convUpper(d.name) == name; });
        if (!shipped) def.deleteIndex(have.name());
    }
}

// Printers match by name, letter case aside; a new one takes the
// agency's next code (1 in an empty table).
void clsRptConv::Run::mergePrinters()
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
void clsRptConv::Run::mergeByKey(const std::string& table, const std::vector<std::string>& key)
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

// The users' copies (Rpt_Org_UserId names the shipped user id), and the
// shipped definitions as the agency holds them (System_Created, no
// source of their own: they follow themselves). The agent's own reports
// follow nothing.
std::vector<clsRptConv::Run::Copy> clsRptConv::Run::followers()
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
void clsRptConv::Run::mergeReports()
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
void clsRptConv::Run::markSystemCreatedReports()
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
bool clsRptConv::Run::holdsShippedItems(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& uid)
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
long clsRptConv::Run::nextFreeUserId(const dao::Variant& id, const dao::Variant& sub)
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

void clsRptConv::Run::addShippedReport(const ConvRow& r, long newId)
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
void clsRptConv::Run::mergeCopies(const std::string& table, const std::string& itemKey)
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
void clsRptConv::Run::mergeFields()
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

void clsRptConv::Run::runStages()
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
