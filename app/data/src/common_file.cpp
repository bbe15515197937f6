#include <kd/data/common_file.h>

#include <kd/data/agency_tables.h>
#include <kd/data/common_masters.h>
#include <kd/data/common_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>
#include <kd/data/schema.h>

#include <dao/error.h>

#include <filesystem>
#include <tuple>
#include <vector>

namespace kd::data {

namespace {

using I16 = std::int16_t;
using U8 = std::uint8_t;

dao::Recordset openTable(dao::Database& db, const std::string& name) {
    return db.openRecordset(name, dao::RecordsetType::Table);
}

}  // namespace

void createCommonFile(const std::string& path) {
    namespace fs = std::filesystem;
    auto ws = dao::Engine::instance().defaultWorkspace();
    gdbCommon = ws.createDatabase(path);
    try {
        ComnConvZenw::CreateCommonTables();
    } catch (...) {
        if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
        gdbCommon = dao::Database();
        std::error_code ec;
        fs::remove(path, ec);
        throw;
    }
}

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

void CreateCommonTables() {
    dao::Database& db = gdbCommon;
    modLic_Conv::EnsureCommonMasters(db);
    CreateTargetTables(db);
    CreateTblAGENT(db);
    CreateTblGENE_HELP(db);
    CreateTblBRANCH(db);
    CreateTblCAPTION_DBF(db);
    CreateTblTORV_MISC(db);
    creationStep("common: counters");
    // After GENE_HELP: each help type's counter starts above its highest code.
    modDWLanCtrl::CreateLanCtrl(db);
    modLic1Cret::CreateTblCOMBI_NMAST(db);
    modLic1Cret::CreateTblCOMBI_COMBINATION(db);
    modLic1Cret::CreateTblBV(db, "DO_FIN_YEAR_BV", true);
    for (const char* name : {"DO_AGENCY_YEAR_BV", "DO_APPR_YEAR_BV", "DO_CAL_YEAR_BV"})
        modLic1Cret::CreateTblBV(db, name, false);
    for (const char* name :
         {"DO_FIN_YEAR_LAPS", "DO_AGENCY_YEAR_LAPS", "DO_APPR_YEAR_LAPS", "DO_CAL_YEAR_LAPS"})
        modLic1Cret::CreateTblLaps(db, name);
    modLic1Cret::CreateTblClubData(db, "EDITED_CLUB_DATA");
    db.close();
}

void CreateTargetTables(dao::Database& db) {
    bool target = false, summary = false, monthly = false;
    for (const auto& def : db.tableDefs()) {
        const std::string name = def.name();
        if (sameName(name, "Do_Target")) target = true;
        if (sameName(name, "Do_Agent_Target_Summary")) summary = true;
        if (sameName(name, "DO_AGENT_TARGET")) monthly = true;
    }
    if (!target) modLic1Cret::CreateTblDo_Target(db);
    if (!summary) modLic1Cret::CreateTblDo_Agent_Target_Summary(db);
    if (!monthly) modLic1Cret::CreateTblAgentTarget(db, "DO_AGENT_TARGET");
}

void CreateTblAGENT(dao::Database& db) {
    createDescribedTable(db, tblAGENT(), [&] { AddDefaultAgents(db); });
}

void CreateTblGENE_HELP(dao::Database& db) {
    // The lists go into an indexed table: the writers seek by type and code.
    dao::TableDef def = appendTable(db, tblGENE_HELP());
    appendIndexes(def, tblGENE_HELP().indexes);
    WriteGeneralHelpLists(db);
    WriteAgentHelpLists(db);
    WriteSchemeHelpLists(db);
}

void CreateTblBRANCH(dao::Database& db) {
    createDescribedTable(db, tblBRANCH(), [&] { AddDefaultBranch(db); });
}

void CreateTblCAPTION_DBF(dao::Database& db) {
    createDescribedTable(db, tblCAPTION_DBF(), [&] { AddDefaultCaptions(db); });
}

void CreateTblTORV_MISC(dao::Database& db) {
    appendTable(db, tblTORV_MISC());
}

void AddDefaultAgents(dao::Database& db) {
    dao::Recordset rs = openTable(db, "AGENT");
    AddAgentRow(rs, 1, "* ** New AGENT ** *", 0, dao::Currency::fromWhole(1), 0);
    AddAgentRow(rs, 2, "*** Blank (New Group)**", 0, dao::Currency::fromWhole(1), 0);
    rs.close();
}

void AddAgentRow(dao::Recordset& rs, int agntSno, const std::string& agntName, int agntAgrp,
                 dao::Currency verNo, int compSno) {
    const dao::Date firstDay = dao::Date::fromSerial(1.0);  // 31/12/1899
    const ProgramVersion version = programVersion();
    rs.addNew();
    rs.setValue("Comp_Sno", static_cast<I16>(compSno));
    rs.setValue("Agnt_Sno", static_cast<I16>(agntSno));
    rs.setValue("Agnt_Agrp", static_cast<I16>(agntAgrp));
    rs.setValue("Brnc_Sno", I16{0});
    rs.setValue("Agnt_Code", "");
    rs.setValue("Agnt_Name", agntName);
    for (const char* f : {"Agnt_Add1", "Agnt_Add2", "Agnt_Add3", "Agnt_Add4", "Agnt_PhnO", "Agnt_PhnR"})
        rs.setValue(f, "");
    rs.setValue("ACapt_Sno", I16{2});
    rs.setValue("Stamp_Val", dao::Currency::fromWhole(1));
    for (const char* f : {"Agnt_PNum", "Nrml_Plcy", "Serv_Plcy", "Recd_Plcy", "Trfr_Plcy"}) rs.setValue(f, 0);
    rs.setValue("Agnt_City", I16{0});
    rs.setValue("Agnt_Class", I16{0});
    rs.setValue("Fin_YearB", firstDay);
    rs.setValue("Fin_YearC", firstDay);
    for (const char* f : {"Agnt_Ask1", "Agnt_Ask2", "Agnt_Ask3", "Agnt_Ask4", "Agnt_Ask5", "Agnt_AskECS"})
        rs.setValue(f, false);
    rs.setValue("Ver_Major", static_cast<I16>(version.major));
    rs.setValue("Ver_Minor", static_cast<I16>(version.minor));
    rs.setValue("Ver_Revision", static_cast<I16>(version.revision));
    rs.setValue("Ver_No", verNo);
    rs.setValue("Agnt_Since", dao::Date());
    rs.setValue("Agnt_Qual_Since", dao::Date());
    rs.setValue("Under_DO", false);
    rs.update();
    rs.setBookmark(rs.lastModified());
}

void AddDefaultBranch(dao::Database& db) {
    dao::Recordset rs = openTable(db, "BRANCH");
    rs.addNew();
    rs.setValue("Comp_Sno", I16{0});
    rs.setValue("Brnc_Sno", I16{1});
    rs.setValue("Brnc_Name", "** New Entry **");
    for (const char* f : {"Brnc_LcCd", "Brnc_Add1", "Brnc_Add2", "Brnc_Add3", "Brnc_Add4", "Brnc_DsCd"})
        rs.setValue(f, "");
    rs.update();
    rs.close();
}

void AddDefaultCaptions(dao::Database& db) {
    const std::string blank76(76, ' ');
    dao::Recordset rs = openTable(db, "CAPTION_DBF");
    AddCaptionRow(rs, 1, "** * New Caption Line -1", "** * New Caption Line -2");
    AddCaptionRow(rs, 2, "TORVANEL  AGENT", blank76);
    AddCaptionRow(rs, 3, blank76, blank76);
    AddCaptionRow(rs, 4, "The above statement is based on certain assumptions which are",
                  "liable to change according to Government/Corporation's policies");
    AddCaptionRow(rs, 5, "The Loyalty addition payable would depend on",
                  std::string(17, ' ') + "Corporation" + std::string(15, ' '));
    rs.close();
}

void AddCaptionRow(dao::Recordset& rs, int captSno, const std::string& line1, const std::string& line2) {
    rs.addNew();
    rs.setValue("Capt_Sno", static_cast<I16>(captSno));
    rs.setValue("Caption_L1", line1);
    rs.setValue("Caption_L2", line2);
    rs.update();
    rs.setBookmark(rs.lastModified());
}

bool HasCurrentAgentFields(bool& upgradeBranch, dao::Database& db) {
    static const char* const required[] = {"Agnt_AskECS",
                                           "Comp_Sno",
                                           "Tran_Upto",
                                           "Agnt_Qfcm",
                                           "Pr_HindiName",
                                           "Pnlty_Round",
                                           "RD_Pnlty_1To15Upto15_16ToLast_UptoLast",
                                           "TDS_Round"};
    bool present[8] = {};
    bool shortPNum = false;
    dao::Recordset rs = openTable(db, "AGENT");
    for (int i = 0; i < rs.fieldCount(); ++i) {
        dao::Field f = rs.field(i);
        const std::string name = f.name();
        for (int k = 0; k < 8; ++k)
            if (sameName(name, required[k])) present[k] = true;
        if (sameName(name, "Agnt_PNum") && f.type() == dao::DataType::Integer) shortPNum = true;
    }
    rs.close();
    upgradeBranch = !present[1];
    for (bool p : present)
        if (!p) return false;
    return !shortPNum;
}

void UpgradeCommonTables(dao::Database& db) {
    WriteGeneralHelpLists(db);
    WriteSchemeHelpLists(db);
    WriteAgentHelpLists(db);

    // Re-creating LAN_CTRL alone would drop the agency groups' counters and
    // could hand out numbers already in use; keep every old counter that is
    // ahead of its recomputed value.
    std::vector<std::tuple<I16, U8, U8, std::int32_t>> old;
    if (TableExists(db, "LAN_CTRL")) {
        dao::Recordset rs = db.openRecordset("SELECT Agnt_Agrp, Tabl_Code, Flt_Code, Next_ID FROM LAN_CTRL",
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            auto num = [&](const char* f) { return rs.value(f).isNull() ? 0 : rs.value(f).toLong(); };
            old.emplace_back(static_cast<I16>(num("Agnt_Agrp")), static_cast<U8>(num("Tabl_Code")),
                             static_cast<U8>(num("Flt_Code")), num("Next_ID"));
        }
        rs.close();
    }
    modDWLanCtrl::CreateLanCtrl(db);
    if (!old.empty()) {
        dao::Recordset rs = openTable(db, "LAN_CTRL");
        rs.setIndex("O_AGNT_GRP_TABL_FLTCODE");
        for (const auto& [agrp, tabl, flt, next] : old) {
            rs.seek("=", {agrp, tabl, flt});
            if (rs.noMatch()) {
                rs.addNew();
                rs.setValue("Agnt_Agrp", agrp);
                rs.setValue("Tabl_Code", tabl);
                rs.setValue("Flt_Code", flt);
                rs.setValue("Next_ID", next);
                rs.update();
            } else if (rs.value("Next_ID").toLong() < next) {
                rs.edit();
                rs.setValue("Next_ID", next);
                rs.update();
            }
        }
        rs.close();
    }
    // The recount opens the files on a connection of its own and takes their
    // write lock: inside a caller's transaction (an upgrade step) it waits
    // for that transaction's end instead of for its own lock.
    dao::afterTransactions([] { modDWLanCtrl::RebuildLanCtrl(); });
}

}  // namespace kd::data::ComnConvZenw

namespace kd::data::modDWLanCtrl {

void CreateLanCtrl(dao::Database& db) {
    if (ComnConvZenw::TableExists(db, "LAN_CTRL")) db.deleteTableDef("LAN_CTRL");
    dao::TableDef def = appendTable(db, tblLAN_CTRL());
    appendIndexes(def, tblLAN_CTRL().indexes);

    std::vector<std::pair<U8, std::int32_t>> helpTypes;
    {
        dao::Recordset q = db.openRecordset(
            "SELECT Help_Type, Max(Help_Code) AS MaxCode FROM GENE_HELP GROUP BY Help_Type ORDER BY "
            "Help_Type",
            dao::RecordsetType::Snapshot);
        for (; !q.eof(); q.moveNext())
            helpTypes.emplace_back(static_cast<U8>(q.value("Help_Type").toLong()),
                                   q.value("MaxCode").toLong() + 1);
        q.close();
    }
    dao::Recordset rs = db.openRecordset("LAN_CTRL", dao::RecordsetType::Table);
    auto add = [&rs](U8 tabl, U8 flt, std::int32_t next) {
        rs.addNew();
        rs.setValue("Agnt_Agrp", I16{0});
        rs.setValue("Tabl_Code", tabl);
        rs.setValue("Flt_Code", flt);
        rs.setValue("Next_ID", next);
        rs.update();
    };
    add(1, 0, 3);
    add(2, 0, 2);
    add(11, 0, 2);
    for (const auto& [type, next] : helpTypes) add(3, type, next);
    rs.close();
}

}  // namespace kd::data::modDWLanCtrl
