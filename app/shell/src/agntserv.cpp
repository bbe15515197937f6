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
#include <ostavik/restoreset.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace kd::AgntServ {

// What the agency's opening and its report file share.

dao::Workspace workspace() { return dao::Engine::instance().defaultWorkspace(); }

bool fileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

void closeDb(dao::Database& db)
{
    if (db && db.isOpen()) db.close();
    db = dao::Database();
}

void showEngineError(const dao::Error& e)
{
    widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
}

kit::ServiceSlot<DatabaseUpgrade> gDatabaseUpgrade{"AgntServ::databaseUpgrade"};
kit::ServiceSlot<AgencyReportEngine> gAgencyReportEngine{"AgntServ::agencyReportEngine"};
kit::ServiceSlot<ReportDefConversion> gReportDefConversion{"AgntServ::reportDefConversion"};
kit::ServiceSlot<SchemeFileUpkeep> gSchemeFileUpkeep{"AgntServ::schemeFileUpkeep"};

namespace {

// What a Jet file at the place of one of our files must hold to be that
// file: the tables every release has had in it (later ones the upgrade adds).
jet::ConvertOptions jetFileOfKind(data::FileKind kind)
{
    jet::ConvertOptions o;
    switch (kind) {
    case data::FileKind::Common:
        o.requiredTables = {"AGENT"};
        o.kind = "a common file";
        break;
    case data::FileKind::Agent:
        o.requiredTables = {"FAMILY", "INDIVIDUAL"};
        o.kind = "an agency file";
        break;
    case data::FileKind::Pos:
        o.requiredTables = {"RD_Main", "RD_Tran"};
        o.kind = "a scheme file";
        break;
    default: break;
    }
    return o;
}

// Opens a data file shared and read-write; a file the engine reports damaged
// is repaired and opened again. An older installation's Jet file is first
// converted into one of ours (its stamp comes along, so the upgrade that
// follows brings it forward); one that cannot be converted (damaged, or not
// the file of that kind at all) is refused as a damaged file is, untouched,
// never "repaired" into an empty file.
dao::Database openRepairing(const std::string& path, data::FileKind kind)
{
    const std::string password = data::databasePassword(kind);
    dao::OpenOptions o;
    o.password = password;
    if (fileExists(path)) data::setAttributesNormal(path);
    if (jet::looksLikeJetFile(path)) {
        try {
            jet::convertJetFile(path, password, jetFileOfKind(kind));
        } catch (const jet::SourceError& e) {
            throw dao::Error(dao::err::DatabaseCorrupt, "DAO.Workspace", e.what());
        }
    }
    try {
        return workspace().openDatabase(path, o);
    } catch (const dao::Error& e) {
        if (e.number() != dao::err::DatabaseCorrupt) throw;
    }
    dao::Engine::instance().repairDatabase(path, password);
    return workspace().openDatabase(path, o);
}

// A restore killed while it replaced files of the data folder is finished
// or undone before any of them is opened; the user hears when files were put
// back. One still running, or whose files someone has open, waits.
void settleRestoreIn(const std::string& file)
{
    try {
        const std::string text = backup::settledRestoreMessage(
            backup::settleInterruptedRestore(std::filesystem::path(file).parent_path()));
        if (!text.empty()) widgets::MsgBox(text, widgets::msgbox::Information, widgets::kProgramTitleCaps);
    } catch (const std::exception&) {
        // Settled at a later opening.
    }
}

std::string textOf(const dao::Recordset& rs, const char* field)
{
    try {
        const dao::Variant v = rs.value(field);
        if (v.isNull() || v.isEmpty()) return {};
        return dao::trim(v.toString());
    } catch (const dao::Error&) {
        return {};
    }
}

long longOf(const dao::Recordset& rs, const char* field)
{
    try {
        const dao::Variant v = rs.value(field);
        return v.isNull() || v.isEmpty() ? 0 : v.toLong();
    } catch (const dao::Error&) {
        return 0;
    }
}

bool flagOf(const dao::Recordset& rs, const char* field)
{
    try {
        const dao::Variant v = rs.value(field);
        return !v.isNull() && !v.isEmpty() && v.toBool();
    } catch (const dao::Error&) {
        return false;
    }
}

// A date is valid when it is set and lies after 31/12/1899 and before 31/12/2199.
bool validDate(const dao::Variant& v, dao::Date& out)
{
    if (v.isNull() || v.isEmpty()) return false;
    try {
        const dao::Date d = v.toDate();
        if (d <= baseDate() || d >= dao::Date::fromYmd(2199, 12, 31)) return false;
        out = d;
        return true;
    } catch (const dao::Error&) {
        return false;
    }
}

dao::Date dateOf(const dao::Recordset& rs, const char* field, dao::Date fallback)
{
    dao::Date d;
    try {
        if (validDate(rs.value(field), d)) return d;
    } catch (const dao::Error&) {
    }
    return fallback;
}

void loadAgencyRow(const dao::Recordset& rs)
{
    gnAgntSno = static_cast<std::int16_t>(longOf(rs, "Agnt_Sno"));
    gsAgntName = textOf(rs, "Agnt_Name");
    gnAgntAgrp = static_cast<int>(longOf(rs, "Agnt_Agrp"));
    gsAgntAdd1 = textOf(rs, "Agnt_Add1");
    gsAgntAdd2 = textOf(rs, "Agnt_Add2");
    gsAgntAdd3 = textOf(rs, "Agnt_Add3");
    gsAgntAdd4 = textOf(rs, "Agnt_Add4");
    gsAgntPhnO = textOf(rs, "Agnt_PhnO");
    gsAgntPhnR = textOf(rs, "Agnt_PhnR");
    gsAgntMobil = textOf(rs, "Agnt_Mobil");
    gsAgntPagNo = textOf(rs, "Agnt_PagNo");
    gsAgntEMail = textOf(rs, "Agnt_EMail");
    gsAgntFaxNo = textOf(rs, "Agnt_FaxNo");
    gsAgntCode = textOf(rs, "Agnt_Code");
    gnAgntCity = static_cast<int>(longOf(rs, "Agnt_City"));
    gnAgntBrncSno = static_cast<int>(longOf(rs, "Brnc_Sno"));
    gsAgntBrncName.clear();
    gsAgntBrncLccd.clear();
    if (gnAgntBrncSno != 0) {
        try {
            dao::Recordset b = gdbCommon.openRecordset("BRANCH", dao::RecordsetType::Table, dao::opt::ReadOnly);
            b.setIndex("O_BRNC_SNO");
            b.seek("=", {static_cast<std::int16_t>(gnAgntBrncSno)});
            if (!b.noMatch()) {
                gsAgntBrncName = textOf(b, "Brnc_Name");
                gsAgntBrncLccd = textOf(b, "Brnc_Lccd");
            }
            b.close();
        } catch (const dao::Error&) {
        }
    }
    gbPnltyRound = flagOf(rs, "Pnlty_Round");
    gbRDPnltyRule = flagOf(rs, "RD_Pnlty_1To15Upto15_16ToLast_UptoLast");
    gbTDSRound = flagOf(rs, "TDS_Round");
    gcStampVal = dao::Currency::fromWhole(1);
    try {
        const dao::Variant v = rs.value("Stamp_Val");
        if (!v.isNull() && !v.isEmpty() && v.toCurrency() != dao::Currency()) gcStampVal = v.toCurrency();
    } catch (const dao::Error&) {
    }
    gdAgntLicEd = dateOf(rs, "Agnt_LicED", dao::Date());
    gdFinYearB = dateOf(rs, "Fin_Yearb", baseDate());
    gdFinYearC = dateOf(rs, "Fin_YearC", baseDate());
    gbAgntAsk1 = flagOf(rs, "Agnt_Ask1");
    gbAgntAsk2 = flagOf(rs, "Agnt_Ask2");
    gbAgntAskECS = flagOf(rs, "Agnt_AskECS");
    gbMultiLang = false;
    gbPrHindiName = false;
    gsRptLanguage = textOf(rs, "Ind_Language");
    if (gsRptLanguage.empty()) gsRptLanguage = gsLanguage;
}

}  // namespace

kit::ServiceSlot<DatabaseUpgrade>& databaseUpgrade() { return gDatabaseUpgrade; }
kit::ServiceSlot<AgencyReportEngine>& agencyReportEngine() { return gAgencyReportEngine; }
kit::ServiceSlot<ReportDefConversion>& reportDefConversion() { return gReportDefConversion; }
kit::ServiceSlot<SchemeFileUpkeep>& schemeFileUpkeep() { return gSchemeFileUpkeep; }

// ---------------------------------------------------------------------------

int OpenCommonDatabase()
{
    int result = gnSelAgntSno;
    try {
        closeDb(gdbCommon);
        settleRestoreIn(gsCommonFile);
        gdbCommon = openRepairing(gsCommonFile, data::FileKind::Common);
    } catch (const dao::Error& e) {
        showEngineError(e);
    }
    try {
        if (gDatabaseUpgrade && gdbCommon && !gDatabaseUpgrade->checkCommonDbVersion()) {
            // A newer program's file: nothing more of it is read or written,
            // and the start ends (main() then ends the program).
            closeDb(gdbCommon);
            return kProgramEnds;
        }
    } catch (const dao::Error& e) {
        showEngineError(e);
    }
    try {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        rs.moveLast();
        result = static_cast<int>(rs.value("Agnt_Sno").toLong());
        rs.close();
    } catch (const dao::Error& e) {
        showEngineError(e);
    }
    gnAgencyMenuState = result;
    if (!QDir().mkpath(QString::fromStdString(gsDataFolder)))
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Unable to Create Data Directory");
    return result;
}

void OpenAgntMastDataBase()
{
    if (gbAgencyOpen) {
        closeDb(gdbAgent);
        closeDb(gdbPos);
    }
    gbAgencyOpen = true;
    try {
        if (gAgencyReportEngine) gAgencyReportEngine->openReportEngine(gsReportFile, shell::mainWindowWidget());
        gdbAgent = openRepairing(gsAgentFile, data::FileKind::Agent);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_NmPst = '' WHERE Indv_NmPst IS NULL");
        gdbPos = openRepairing(gsPosFile, data::FileKind::Pos);
        data::modHolidayPO::CheckHolidaysDefined();
        RelinkAttachedTables(gdbAgent, gsDataFolder, ".QDW");
        RelinkAttachedTables(gdbPos, gsDataFolder, ".QDW");
    } catch (const dao::Error& e) {
        if (!fileExists(gsAgentFile)) gbAgencyOpen = false;
        widgets::MsgBox("AgntServ:OpenAgntMastDataBase. Err No. " + std::to_string(e.number()) + "\n" +
                            e.description(),
                        widgets::msgbox::Critical, widgets::kProgramTitleCaps);
        throw;
    }
}

namespace {

// The agency's row of the common file into the program's state; false (after
// a message) when there is no such agency or its group is missing.
bool readAgencyRow(int agntSno)
{
    dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
    rs.setIndex("O_AGNT_SNO");
    rs.seek("=", {static_cast<std::int16_t>(agntSno)});
    if (rs.noMatch()) {
        rs.close();
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Agency " + std::to_string(agntSno) + " does not exist.");
        return false;
    }
    loadAgencyRow(rs);
    if (gnAgntAgrp != 2) {
        gbGroupMode = gbGroupModeB = true;
        gnDataAgntSno = static_cast<std::int16_t>(gnAgntAgrp);
        rs.seek("=", {static_cast<std::int16_t>(gnAgntAgrp)});
        if (rs.noMatch()) {
            rs.close();
            ui::modLibMisc::ShowSysError("Stor_Grup", 8190);
            return false;
        }
    } else {
        gbGroupMode = gbGroupModeB = false;
        gnDataAgntSno = gnAgntSno;
    }
    try {
        const dao::Variant v = rs.value("Ver_No");
        gcVerNo = v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
    } catch (const dao::Error&) {
        gcVerNo = dao::Currency();
    }
    rs.close();
    return true;
}

// The agency's number for its data files, and their paths; false (after a
// message) when the number does not fit.
bool setAgencyFilePaths()
{
    gsAgntNo = GetAgencyNoText(gnDataAgntSno);
    if (gsAgntNo.empty()) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Agency group " + std::to_string(gnDataAgntSno) +
                                                  " has a number too large for its data files.");
        return false;
    }
    data::ComnConvZenw::SetAgencyFilePaths(gsAgntNo);
    data::ComnConvZenw::SetReportDbPath(gsAgntNo);
    data::ComnConvZenw::SetPosDbPath(gsAgntNo);
    return true;
}

void upkeepAgencyReportFile()
{
    // The engine of the agency opened before holds its report file read-only;
    // the upkeep writes to the file, and a new engine is bound afterwards.
    if (gAgencyReportEngine) gAgencyReportEngine->releaseReportEngine();
    try {
        UpkeepReportFile();
    } catch (const std::exception& e) {
        // The agency works without its report layouts; printing says so itself.
        widgets::MsgBox(e.what(), widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
    }
}

// The scheme and agency files opened and brought forward; false when the
// agency was closed again (after a message).
bool openAgencyFiles(int agntSno)
{
    try {
        if (!fileExists(gsPosFile)) {
            data::modLic2Cret::CreateSchemeFile(gsAgntNo);
            closeDb(gdbPos);
        }
        try {
            OpenAgntMastDataBase();
        } catch (const dao::Error&) {
            // It has said what went wrong (a wrong password, a damaged file):
            // one message is enough.
            CloseAgency();
            return false;
        }
        // A file made by an older release is brought to the current layout:
        // by the version check's ladder when the program has it.
        if (!gDatabaseUpgrade) data::DBCreate::UpgradeSchemeFile(gdbPos);
        try {
            data::modLic2Cret::UpgradeAgencyFile(gdbAgent);
        } catch (const dao::Error&) {
            // Another user is writing the agency file: it is upgraded at a later opening.
        }
        try {
            // Work tables of lot windows and reports whose process was killed.
            data::dropLeftoverWorkTables(gdbPos, data::kLotWorkTablePrefix);
            data::dropLeftoverWorkTables(gdbPos, data::kRptWorkTablePrefix);
            data::dropLeftoverWorkTables(gdbPos, data::kDlyRDDepoWorkPrefix);
        } catch (const dao::Error&) {
            // Another user is writing the file: they go at a later opening.
        }
        if (gDatabaseUpgrade && !gDatabaseUpgrade->checkAgencyDbVersion()) {
            // It has said which step failed; the files are left as they were.
            CloseAgency();
            return false;
        }
        try {
            if (gSchemeFileUpkeep) gSchemeFileUpkeep->schemeFileOpened();
        } catch (const dao::Error&) {
            // Another user is writing the file: the upkeep waits for a later opening.
        }
        if (gnDataAgntSno != 2) AgntSrvN::ActivateAgent(agntSno);
    } catch (const dao::Error& e) {
        if (gbAgencyOpen) showEngineError(e);
        CloseAgency();
        return false;
    }
    return true;
}

// The steps of opening; false (after a message) when the agency cannot be
// opened. A failure leaves no agency half open.
bool openAgency(int agntSno)
{
    widgets::BusyCursor busy;
    if (!readAgencyRow(agntSno) || !setAgencyFilePaths()) return false;
    settleRestoreIn(gsAgentFile);
    upkeepAgencyReportFile();
    if (!openAgencyFiles(agntSno)) return false;
    if (auto* host = shell::menuHost()) host->setMenuChecked("mnuAskLoginPassword", gbAgntAsk1);
    return true;
}

}  // namespace

void CloseRefusedAgency()
{
    // The report engine holds the agency's report file: it goes too.
    if (gAgencyReportEngine) gAgencyReportEngine->releaseReportEngine();
    modLicMain::SetAgencyMenu();
    CloseAgency();
}

void OpenAgency(int agntSno)
{
    try {
        openAgency(agntSno);
    } catch (const dao::Error& e) {
        showEngineError(e);
        CloseAgency();
    }
}

void CloseAgency()
{
    clearAgencyIdentity();
    modLicMain::SetMainCaption();
    modLicMain::ShowDataMenus(false);
    modLicMain::SetAgencyMenu();
    if (gbAgencyOpen) {
        closeDb(gdbAgent);
        closeDb(gdbPos);
        gbAgencyOpen = false;
    }
}

void SelectAgency(bool pick)
{
    if (pick) {
        gnSelAgntSno = 0;
        int serial = 0;
        if (!PickAgent(5, serial)) return;
        gnSelAgntSno = static_cast<std::int16_t>(serial);
    }
    OpenAgency(gnSelAgntSno);
    if (!gbAgencyOpen) return;
    // Nothing of the agency is offered before someone is signed in; a
    // sign-in (or the administrator's first password) given up closes it.
    if (pick && !SysAdmn::SignInToAgency()) {
        CloseRefusedAgency();
        return;
    }
    modLicMain::EnableAgencyMenus();
    if (!pick) return;

    // The day's appointments.
    try {
        const dao::Date today = dao::Date::today();
        dao::Recordset rs = gdbAgent.openRecordset("APPT_DBF", dao::RecordsetType::Table, dao::opt::ReadOnly);
        rs.setIndex("O_APPT_DATE");
        rs.seek(">=", {today});
        const bool due = !rs.noMatch() && rs.value("Appt_Date").toDate().dateOnly() == today;
        rs.close();
        if (due && shell::hasForm("modLicView.ViewAppointments")) {
            gdPeriodFrom = gdPeriodUpto = today;
            shell::openForm("modLicView.ViewAppointments",
                            {{}, {true, 1, today, today, 0, 0, true}, 0});
            gdPeriodFrom = gdFinYearB;
            gdPeriodUpto = gdFinYearC;
        }
    } catch (const dao::Error&) {
        // No appointment table in an old file: nothing to remind.
    }
}

// ---------------------------------------------------------------------------

bool GroupHasMembers(dao::Recordset& agents, int groupNo)
{
    const std::string here = agents.bookmark();
    bool found = false;
    for (agents.moveFirst(); !agents.eof(); agents.moveNext()) {
        if (longOf(agents, "Agnt_Agrp") == groupNo) {
            found = true;
            break;
        }
    }
    agents.setBookmark(here);
    return found;
}

void DeleteAgencyData(long n)
{
    dao::Database& pos = gdbPos;
    const std::vector<dao::Variant> p{static_cast<int>(n)};
    auto exists = [&](const char* table) { return data::ComnConvZenw::TableExists(pos, table); };
    auto run = [&](const std::string& sql) { pos.execute(sql, dao::opt::FailOnError, p); };

    if (exists("Cash_Flow")) run("DELETE FROM Cash_Flow WHERE Agnt_Sno = ?");
    if (exists("Commission")) run("DELETE FROM Commission WHERE Agnt_Sno = ?");

    // One scheme: its transactions (and further child tables), nominees and
    // joint holders of its accounts, RD's groups by agency, then its accounts.
    namespace code = data::rules::SchemeCode;
    auto deleteScheme = [&](std::uint8_t scheme) {
        const data::SchemeInfo& s = *data::findScheme(scheme);
        if (!exists(s.mainTable)) return;
        const std::string accounts =
            std::string("SELECT ") + s.idColumn + " FROM " + s.mainTable + " WHERE Agnt_Sno = ?";
        for (const char* child : s.tranTables)
            if (exists(child)) run(std::string("DELETE FROM ") + child + " WHERE " + s.idColumn + " IN (" + accounts + ")");
        for (const char* holders : {"Nominee", "BH_Holder"})
            if (exists(holders))
                run(std::string("DELETE FROM ") + holders + " WHERE Scheme = " + std::to_string(s.code) +
                    " AND Schm_IdNo IN (" + accounts + ")");
        if (scheme == code::RD && exists("RD_Aslass_Grp")) run("DELETE FROM RD_Aslass_Grp WHERE Agnt_Sno = ?");
        run(std::string("DELETE FROM ") + s.mainTable + " WHERE Agnt_Sno = ?");
    };
    for (std::uint8_t scheme : {code::DailyRD, code::FD, code::MIS}) deleteScheme(scheme);
    for (const char* t : {"KVPConvertAB", "NscKvpAccount", "NscKvpBookIssue", "NscKvpNomination", "NscKvpTransaction",
                          "NscKvpTransfer", "NscKvpTransferBranch"})
        if (exists(t)) run(std::string("DELETE FROM ") + t + " WHERE Agnt_Sno = ?");
    for (std::uint8_t scheme : {code::PPF, code::RD, code::SB, code::SCSS}) deleteScheme(scheme);
    for (const char* t : {"SISMaster", "SISTran", "Suggestive_Plan"})
        if (exists(t)) run(std::string("DELETE FROM ") + t + " WHERE Agnt_Sno = ?");
    if (data::ComnConvZenw::TableExists(gdbCommon, "AgentMaster"))
        gdbCommon.execute("DELETE FROM AgentMaster WHERE Agnt_Sno = ?", dao::opt::FailOnError, p);
}

namespace {

// Moves a file aside (name + ".deleting") so that it can be put back when
// the deletion of the rows fails; "" when the file is not there.
std::string setAside(const std::string& path)
{
    if (!fileExists(path)) return {};
    const QString from = QString::fromStdString(path);
    const QString to = from + ".deleting";
    QFile::remove(to);
    if (!QFile::rename(from, to)) dao::raise(dao::err::FileInUse, "AgntServ:DeleteAgency", path);
    return to.toStdString();
}

void putBack(const std::string& aside, const std::string& path)
{
    if (!aside.empty()) QFile::rename(QString::fromStdString(aside), QString::fromStdString(path));
}

// A group: its row, its next-number rows and its AgentMaster rows go in one
// transaction; its agency and scheme files are set aside first and removed
// only after the commit (put back when anything fails).
bool deleteGroup(int sno)
{
    const std::string nn = GetAgencyNoText(sno);
    if (gAgencyReportEngine) gAgencyReportEngine->releaseReportEngine();
    closeDb(gdbAgent);
    closeDb(gdbPos);
    gbAgencyOpen = false;
    const std::string agentFile = data::joinPath(gsDataFolder, "AGENT" + nn + ".QDW");
    const std::string posFile = data::joinPath(gsDataFolder, "POS" + nn + ".QDW");
    std::string agentAside, posAside;
    try {
        agentAside = setAside(agentFile);
        posAside = setAside(posFile);
        dao::inTransaction(workspace(), [&] {
            gdbCommon.execute("DELETE FROM AGENT WHERE Agnt_Sno = ?", dao::opt::FailOnError,
                              {static_cast<std::int16_t>(sno)});
            // The counter deletion shows its own failure without raising one:
            // raise here so nothing is committed while its rows remain.
            if (!data::modDWLanCtrl::DeleteGroupLanRows(static_cast<std::int16_t>(sno), gdbCommon))
                dao::raise(dao::err::UpdateLocked, "AgntServ:DeleteAgency", "LAN_CTRL");
            if (data::ComnConvZenw::TableExists(gdbCommon, "AgentMaster"))
                gdbCommon.execute("DELETE FROM AgentMaster WHERE Agnt_Sno = ?", dao::opt::FailOnError,
                                  {static_cast<std::int16_t>(sno)});
        });
    } catch (const dao::Error& e) {
        putBack(agentAside, agentFile);
        putBack(posAside, posFile);
        widgets::MsgBox("The agency group could not be deleted.\n" + e.description(), widgets::msgbox::Critical,
                        widgets::kProgramTitleCaps);
        return false;
    }
    if (!agentAside.empty()) QFile::remove(QString::fromStdString(agentAside));
    if (!posAside.empty()) QFile::remove(QString::fromStdString(posAside));
    return true;
}

// A member agency: its row and its data inside the group's files, in one transaction.
bool deleteMember(int sno)
{
    try {
        if (!gdbPos || !gdbPos.isOpen()) dao::raise(dao::err::ObjectClosed, "AgntServ:DeleteAgency");
        dao::inTransaction(workspace(), [&] {
            gdbCommon.execute("DELETE FROM AGENT WHERE Agnt_Sno = ?", dao::opt::FailOnError,
                              {static_cast<std::int16_t>(sno)});
            DeleteAgencyData(sno);
        });
    } catch (const dao::Error& e) {
        widgets::MsgBox("The agency could not be deleted.\n" + e.description(), widgets::msgbox::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

}  // namespace

bool DeleteAgency(int groupNo)
{
    const int sno = gnSelAgntSno;
    bool deleted = false;
    {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        rs.seek("=", {static_cast<std::int16_t>(sno)});
        if (rs.noMatch()) {
            rs.close();
            return false;
        }
        if (longOf(rs, "Agnt_PNum") != 0) {
            rs.close();
            widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Policy Exists ...cannot be deleted !!!");
            return false;
        }
        const bool hasMembers = groupNo == 2 && GroupHasMembers(rs, sno);
        rs.close();
        if (groupNo == 2) {
            if (hasMembers) {
                widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Agency Exist under this Group");
                return false;
            }
            if (!widgets::goUiHelper().DeleteConfirm("Agency Deletion", "of " + gsAgntName)) return false;
            deleted = deleteGroup(sno);
        } else {
            deleted = deleteMember(sno);
        }
    }
    try {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        rs.moveLast();
        gnAgencyMenuState = static_cast<int>(longOf(rs, "Agnt_Sno"));
        rs.close();
    } catch (const dao::Error& e) {
        showEngineError(e);
    }
    if (!deleted) return false;
    CloseAgency();
    return true;
}

}  // namespace kd::AgntServ

namespace kd {

bool PickAgent(int mode, int& serial)
{
    frmAgntSele dlg(shell::mainWindowWidget());
    const int chosen = dlg.Menu(mode, false, serial);
    if (!gbAgntSelected) return false;
    serial = chosen;
    return true;
}

void CreateAgency()
{
    // An agency that is open stays open: the agency form hands back what it
    // changes of it when it closes.
    agencyBeforeCreation() = AgencyInHand::current();
    gsAgntNo = "00";
    gnSelAgntSno = 1;
    modLicMain::SetMainCaption();
    const bool shown = shell::openForm("frmAgency");
    // The form took it over as it started; what is left was taken by nobody.
    if (!shown && agencyBeforeCreation()) agencyBeforeCreation()->restore();
    agencyBeforeCreation().reset();
}

void ModifyAgency()
{
    int serial = gnSelAgntSno;
    if (!PickAgent(2, serial)) {
        AgntServ::CloseAgency();
        return;
    }
    gnSelAgntSno = static_cast<std::int16_t>(serial);
    AgntServ::OpenAgency(gnSelAgntSno);
    if (!gbAgencyOpen) return;
    modLicMain::SetMainCaption();
    // The same sign-in as opening an agency; the right is then the one of
    // the user who has just signed in.
    if (SysAdmn::SignInToAgency() && shell::checkRight("@ModifyAgency", shell::GuardPoint::AfterSignIn)) {
        modLicMain::EnableAgencyMenus();
        shell::openForm("frmAgency");
        return;
    }
    AgntServ::CloseRefusedAgency();
}

}  // namespace kd
