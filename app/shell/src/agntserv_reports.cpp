// The agency's report-definition file: its version, and the shipped
// definitions brought into it.

#include <shell/agntserv.h>

#include "agntserv_shared.h"

#include <shell/agency_state.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/menuhost.h>
#include <shell/relink.h>
#include <shell/rights.h>
#include <shell/selectdialog.h>
#include <shell/sysadmn.h>

#include <kd/data/agency_file.h>
#include <kd/data/db_helpers.h>
#include <kd/data/lanctrl.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/work_tables.h>
#include <ui/libmisc.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/text.h>
#include <quillon/rpt_schema.h>
#include <jet/convert.h>
#include <jet/source.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace kd::AgntServ {

bool VersionOlder(const std::string& a, const std::string& b)
{
    auto parts = [](const std::string& v) {
        std::vector<long> p;
        std::stringstream ss(v);
        std::string item;
        while (std::getline(ss, item, '.')) {
            try {
                p.push_back(std::stol(item));
            } catch (...) {
                p.push_back(0);  // a part that is no number counts as 0
            }
        }
        p.resize(3, 0);
        return p;
    };
    const auto pa = parts(a), pb = parts(b);
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    return false;
}

namespace {

dao::Database openReportDb(const std::string& path)
{
    data::setAttributesNormal(path);
    dao::OpenOptions o;
    o.password = data::databasePassword(data::FileKind::Report);
    return workspace().openDatabase(path, o);
}

// A file the program never stamped (every copy of an unstamped shipped file)
// is taken as current: read as the oldest version, the upkeep would replace
// the users' own copies of the reports it refreshes.
std::string versionOf(const std::string& path)
{
    dao::Database db = openReportDb(path);
    std::string v = db.hasProperty("VersionNo") ? dao::trim(db.property("VersionNo").toString()) : std::string();
    db.close();
    return v.empty() ? ProgramRptVersion() : v;
}

}  // namespace

std::string ProgramRptVersion() { return KD_REPORT_VERSION; }
std::string GetShippedRptVersion() { return versionOf(gsDofrelFile); }
std::string GetAgencyRptVersion() { return versionOf(gsReportFile); }

void PurgeOldRptDefs(const std::string& agencyVersion)
{
    if (!VersionOlder(agencyVersion, "3.0.117")) return;
    dao::Database db = openReportDb(gsReportFile);
    for (int id : {487, 483, 484, 485, 486, 488, 489, 490, 491})
        db.execute("DELETE FROM Reports WHERE Rpt_Id = ?", dao::opt::None, {id});
    db.close();
}

namespace {

// The agency's own columns of a report table, for copying shipped rows into
// it: an older file may lack a column the shipped one has gained.
std::string rptCopyColumns(const dao::Database& db, const char* table)
{
    std::string cols;
    for (const dao::Field& f : db.tableDef(table).fields()) cols += (cols.empty() ? "" : ", ") + dao::bracketName(f.name());
    return cols;
}

// A definition's identity within one report.
using RptKey = std::pair<long, long>;  // Rpt_SubId, Rpt_UserId

std::set<RptKey> rptKeys(dao::Database& db, const std::string& from, const std::string& where,
                         const std::vector<dao::Variant>& args, const std::string& also = {})
{
    std::set<RptKey> keys;
    dao::Recordset rs = db.openRecordset("SELECT DISTINCT Rpt_SubId, Rpt_UserId FROM " + from + where + also,
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) keys.insert({rs.value("Rpt_SubId").toLong(), rs.value("Rpt_UserId").toLong()});
    rs.close();
    return keys;
}

}  // namespace

void RefreshRptDef(const std::string& version, const std::string& agencyVersion, const std::string& shippedFile,
                   const std::string& agencyFile, long reportId, bool allUsers, long userId)
{
    if (!VersionOlder(agencyVersion, version)) return;
    if (!allUsers && userId < 0) return;
    std::string where = " WHERE Rpt_ID = ?";
    std::vector<dao::Variant> args{dao::Variant(reportId)};
    if (!allUsers) {
        where += " AND Rpt_UserId = ?";
        args.emplace_back(userId);
    }
    const bool fieldList = allUsers || userId == 0;
    const char* tables[] = {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"};
    const std::string shipped = dao::bracketName(shippedFile) + ".";
    dao::Database db = openReportDb(agencyFile);
    try {
        // Only shipped definitions are replaced: a user's own (made or
        // changed, System_Created not True) stays with every row of it, and
        // a shipped row with the same identity is not copied over it.
        const std::set<RptKey> kept =
            rptKeys(db, "Reports", where, args, " AND (System_Created = False OR System_Created IS NULL)");
        // Read before the transaction: the shipped file is joined to this one
        // on its first use, which a transaction does not allow.
        std::map<std::string, std::set<RptKey>> shippedKeys;
        for (const char* t : tables) shippedKeys[t] = rptKeys(db, shipped + t, where, args);
        dao::inTransaction(workspace(), {db}, [&] {
            for (auto t = std::rbegin(tables); t != std::rend(tables); ++t) {
                if (std::string(*t) == "RptFieldList" && !fieldList) continue;
                for (const RptKey& k : rptKeys(db, *t, where, args)) {
                    if (kept.count(k)) continue;
                    db.execute(std::string("DELETE FROM ") + *t + " WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserId = ?",
                               dao::opt::FailOnError, {dao::Variant(reportId), dao::Variant(k.first), dao::Variant(k.second)});
                }
            }
            for (const char* t : tables) {
                if (std::string(t) == "RptFieldList" && !fieldList) continue;
                const std::string cols = rptCopyColumns(db, t);
                for (const RptKey& k : shippedKeys[t]) {
                    if (kept.count(k)) continue;
                    db.execute(std::string("INSERT INTO ") + t + " (" + cols + ") SELECT " + cols + " FROM " + shipped + t +
                                   " WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserId = ?",
                               dao::opt::FailOnError, {dao::Variant(reportId), dao::Variant(k.first), dao::Variant(k.second)});
                }
            }
            // A report the file never had needs its name in the list too.
            if (!shippedKeys["Reports"].empty())
                db.execute("INSERT INTO RptID SELECT * FROM " + shipped +
                               "RptID WHERE Rpt_ID = ? AND Rpt_ID NOT IN (SELECT Rpt_ID FROM RptID)",
                           dao::opt::FailOnError, {dao::Variant(reportId)});
        });
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
}

void DropDuplicateSubRptFields(const std::string& agencyVersion)
{
    if (!VersionOlder(agencyVersion, GetShippedRptVersion())) return;
    dao::Database db = openReportDb(gsReportFile);
    dao::Recordset rs = db.openRecordset(
        "SELECT * From RptFields Where SubRpt_Id > 0 ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserId, Sec_ID, SubRpt_ID, "
        "Fld_SrNo;",
        dao::RecordsetType::Dynaset);
    auto key = [&] {
        std::string k;
        for (const char* f : {"Rpt_ID", "Rpt_SubId", "Rpt_UserId", "Sec_Id", "SubRpt_ID"})
            k += rs.value(f).toString() + "|";
        return k;
    };
    if (!rs.eof()) {
        rs.moveFirst();
        std::string current = key();
        std::string mark = rs.bookmark();
        rs.moveNext();
        while (!rs.eof()) {
            const std::string next = key();
            const std::string nextMark = rs.bookmark();
            if (next == current) {
                rs.setBookmark(mark);
                rs.deleteRecord();
                rs.setBookmark(nextMark);
            }
            current = next;
            mark = nextMark;
            rs.moveNext();
        }
    }
    rs.close();
    db.close();
}

void AddShippedRptDefs(const std::string& shippedFile, const std::string& agencyFile)
{
    dao::Database db = openReportDb(agencyFile);
    const std::string shipped = dao::bracketName(shippedFile) + ".";
    std::vector<long> missing;
    {
        dao::Recordset rs = db.openRecordset("SELECT DISTINCT Rpt_ID FROM " + shipped +
                                                 "Reports WHERE Rpt_ID NOT IN (SELECT Rpt_ID FROM Reports) "
                                                 "ORDER BY Rpt_ID",
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) missing.push_back(rs.value("Rpt_ID").toLong());
        rs.close();
    }
    if (!missing.empty()) {
        dao::inTransaction(workspace(), {db}, [&] {
            for (long id : missing) {
                for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
                    const std::string cols = rptCopyColumns(db, t);
                    db.execute(std::string("INSERT INTO ") + t + " (" + cols + ") SELECT " + cols + " FROM " + shipped +
                                   t + " WHERE Rpt_ID = ?",
                               dao::opt::None, {id});
                }
                db.execute("INSERT INTO RptID SELECT * FROM " + shipped +
                               "RptID WHERE Rpt_ID = ? AND Rpt_ID NOT IN (SELECT Rpt_ID FROM RptID)",
                           dao::opt::None, {id});
            }
        });
    }
    db.close();
}

void AddShippedCharts(const std::string& shippedFile, const std::string& agencyFile)
{
    // A shipped file without charts (an older one) has none to bring; the
    // agency's file still gets the tables.
    bool shippedHasCharts = true;
    {
        dao::OpenOptions o;
        o.readOnly = true;
        o.password = data::databasePassword(data::FileKind::Report);
        dao::Database shippedDb = workspace().openDatabase(shippedFile, o);
        for (const char* t : {"Charts", "ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries", "ChrtElements"})
            shippedHasCharts = shippedHasCharts && shippedDb.hasTable(t);
        shippedDb.close();
    }
    dao::Database db = openReportDb(agencyFile);
    try {
        // A file from before charts lacks their tables.
        quillon::rptCreateDefinitionTables(db);
        if (!shippedHasCharts) {
            db.close();
            return;
        }
        const std::string shipped = dao::bracketName(shippedFile) + ".";
        const std::string missing = " WHERE NOT EXISTS (SELECT 1 FROM Charts c WHERE c.Chrt_ID = s.Chrt_ID AND "
                                    "c.Chrt_Sub_ID = s.Chrt_Sub_ID AND c.Chrt_User_ID = s.Chrt_User_ID)";
        // Read before the transaction, which then finds the shipped file
        // at hand; nothing to bring, no transaction.
        long wanted = 0;
        for (const std::string& sql :
             {"SELECT COUNT(*) FROM " + shipped + "Charts s" + missing,
              "SELECT COUNT(*) FROM " + shipped +
                  "ChrtElements s WHERE s.Chrt_Element_ID NOT IN (SELECT Chrt_Element_ID FROM ChrtElements)"}) {
            dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            wanted += rs.field(0).value().toLong();
            rs.close();
        }
        if (wanted > 0) dao::inTransaction(workspace(), {db}, [&] {
            // Details first: their chart row is what makes a chart the agency's.
            // A stray detail row of a chart the file lacks keeps its place.
            const std::pair<const char*, const char*> tables[] = {{"ChrtElementsBkgrnd", "Chrt_Element_ID"},
                                                                  {"ChrtElementsFont", "Chrt_Element_ID"},
                                                                  {"ChrtAxes", "Chrt_Element_ID"},
                                                                  {"ChrtSeries", "Chrt_Series_No"},
                                                                  {"Charts", nullptr}};
            for (const auto& [t, k] : tables) {
                const std::string cols = rptCopyColumns(db, t);
                std::string stray;
                if (k)
                    stray = std::string(" AND NOT EXISTS (SELECT 1 FROM ") + t + " d WHERE d.Chrt_ID = s.Chrt_ID AND " +
                            "d.Chrt_Sub_ID = s.Chrt_Sub_ID AND d.Chrt_User_ID = s.Chrt_User_ID AND d." + k + " = s." + k +
                            ")";
                db.execute(std::string("INSERT INTO ") + t + " (" + cols + ") SELECT " + cols + " FROM " + shipped + t +
                               " s" + missing + stray,
                           dao::opt::FailOnError);
            }
            const std::string cols = rptCopyColumns(db, "ChrtElements");
            db.execute("INSERT INTO ChrtElements (" + cols + ") SELECT " + cols + " FROM " + shipped +
                           "ChrtElements s WHERE s.Chrt_Element_ID NOT IN (SELECT Chrt_Element_ID FROM ChrtElements)",
                       dao::opt::FailOnError);
        });
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
}

void MoveRptDefs(const std::string& version, const std::string& agencyVersion, const std::string& agencyFile,
                 long from, long to)
{
    if (!VersionOlder(agencyVersion, version)) return;
    dao::Database db = openReportDb(agencyFile);
    try {
        // A file without reports has nothing to move.
        const bool taken =
            !db.hasTable("Reports") || !rptKeys(db, "Reports", " WHERE Rpt_ID = ?", {dao::Variant(to)}).empty();
        if (!taken)
            dao::inTransaction(workspace(), {db}, [&] {
                for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields", "RptID"})
                    if (db.hasTable(t))
                        db.execute(std::string("UPDATE ") + t + " SET Rpt_ID = ? WHERE Rpt_ID = ?",
                                   dao::opt::FailOnError, {dao::Variant(to), dao::Variant(from)});
            });
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
}

void UpkeepReportFile()
{
    std::string v;
    if (fileExists(gsReportFile)) {
        v = GetAgencyRptVersion();
        PurgeOldRptDefs(v);
        const bool converted =
            !gReportDefConversion || gReportDefConversion->convertReportDefs(gsDofrelFile, gsReportFile);
        // After a failed conversion the file stays as it was for the next opening's.
        if (converted && fileExists(gsDofrelFile)) {
            RefreshRptDef("3.0.82", v, gsDofrelFile, gsReportFile, 1170, true);
            RefreshRptDef("3.0.82", v, gsDofrelFile, gsReportFile, 1174, true);
            // Shipped since 3.0.117: the RD account list and PPF loan list
            // layouts, and the TDS statement the older files have in its old form.
            for (long id : {1152L, 1204L, 1265L}) RefreshRptDef("3.0.118", v, gsDofrelFile, gsReportFile, id, true);
            // The MIS interest withdrawal form left 1360 to the TD / MIS commission bill.
            MoveRptDefs("3.0.119", v, gsReportFile, 1360, 1362);
            AddShippedRptDefs(gsDofrelFile, gsReportFile);
            AddShippedCharts(gsDofrelFile, gsReportFile);
        }
    } else {
        data::modLic2Cret::CopyReportFile(gsAgntNo, false);
        v = GetAgencyRptVersion();
    }
    if (fileExists(gsDofrelFile)) DropDuplicateSubRptFields(v);
}

void ReopenAgency(int dataNo, int agencyNo)
{
    gnDataAgntSno = static_cast<std::int16_t>(dataNo);
    gnSelAgntSno = static_cast<std::int16_t>(agencyNo);
    SelectAgency(false);
}

void DeleteUserReports()
{
    const int dataNo = gnDataAgntSno;
    const int agencyNo = gnSelAgntSno;
    auto openAgain = [&] { ReopenAgency(dataNo, agencyNo); };
    // Without its file the agency has no report of its own: nothing to delete
    // (the opening copies the shipped definitions again).
    if (!fileExists(gsReportFile)) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "There is no any user created / modified report");
        openAgain();
        return;
    }
    long count = 0;
    bool read = false;
    dao::Database db;
    try {
        if (gAgencyReportEngine) gAgencyReportEngine->releaseReportEngine();
        CloseAgency();
        data::setAttributesNormal(gsReportFile);
        dao::OpenOptions o;
        o.exclusive = true;
        o.password = data::databasePassword(data::FileKind::Report);
        db = workspace().openDatabase(gsReportFile, o);
        dao::Recordset rs =
            db.openRecordset("Select * from Reports Where System_Created = False", dao::RecordsetType::Snapshot);
        if (!rs.eof()) rs.moveLast();
        count = rs.recordCount();
        rs.close();
        read = true;
    } catch (const dao::Error& e) {
        // The file could not be read (another workstation holds it): that
        // is no answer about its reports.
        showEngineError(e);
    }
    // Let go before the form opens the file exclusively itself.
    closeDb(db);
    if (count > 0 && shell::hasForm("frmRepoDetete")) {
        shell::openForm("frmRepoDetete", {"Menu", {GetAgencyNoText(dataNo), agencyNo}, 0});
        return;
    }
    if (read && count == 0)
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "There is no any user created / modified report");
    openAgain();
}

}  // namespace kd::AgntServ
