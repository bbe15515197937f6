/*
 * Builds the database files of one agency: the agent file with its tables, placeholder rows and
 * links, a report file copied from a template, and a scheme file. CreateAgencyFiles drives this,
 * running the table definers in one commit, then linking, copying and creating the scheme file,
 * and it removes what it made when a step throws. The definers take their layouts from
 * agencyTable, and some add a first row through addRow. Paths and open databases travel in globals
 * such as gsAgentFile, gsPosFile, gdbAgent and gdbPos, so the path setters must run before the
 * functions that read them.
 */
#include <kd/data/agency_file.h>
#include <kd/data/holder_marks.h>
#include <kd/data/holiday_calendar.h>

#include <kd/data/agency_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/schema.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/sysadmn.h>

#include <dao/error.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The password follows from the file kind, so the caller names the kind and does not handle the
// password itself.
dao::Database openFile(const std::string& path, kd::data::FileKind kind) {
    dao::OpenOptions options;
    options.password = kd::data::databasePassword(kind);
    return dao::Engine::instance().defaultWorkspace().openDatabase(path, options);
}

// A new file's tables, indexes and first rows in one commit of its workspace:
// one disk sync for the file instead of one per table, index and row. Inside
// a transaction the caller holds, the work nests in it.
void inOneCommit(dao::Database& db, const std::function<void()>& work) {
    dao::inTransaction(db.workspace(), work);
}

}  // namespace

namespace kd::data::modLic2Cret {

namespace {

using I16 = std::int16_t;
using U8 = std::uint8_t;

// Serial 0 is 30/12/1899, so serial 1 is the day after. AddPolicyDefault writes this to the date
// fields in place of Null, so a Null test does not find an unset date there.
const dao::Date kNoDate = dao::Date::fromSerial(1.0);  // 31/12/1899

// The prefix tells these stages from the one CreateSchemeDatabase reports with "scheme: ".
void step(const std::string& name) {
    creationStep("agency: " + name);
}

// One placeholder row: opens the table, adds a row, lets `set` fill it.
void addRow(dao::Database& db, const std::string& table, const std::function<void(dao::Recordset&)>& set) {
    dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table);
    rs.addNew();
    set(rs);
    // The row is stored only here: if `set` throws, this line is not reached and the new row is
    // dropped.
    rs.update();
    rs.close();
}

// <program folder>/DOFREL.MDB, found whatever the letter case of the shipped name.
std::string reportTemplatePath() {
    const std::string folder = programFolder();
    std::error_code ec;
    // With an error_code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and the fallback path is returned.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (sameName(entry.path().filename().string(), "DOFREL.MDB")) return entry.path().string();
    // No match still yields a path, so CopyReportFile can name it in its "File not found" error.
    return joinPath(folder, "DOFREL.MDB");
}

}  // namespace

// ---- definers -------------------------------------------------------------

void CreateTblFAMILY(dao::Database& db) {
    createDescribedTable(db, agencyTable("FAMILY"), [&] { AddFamilyDefault(db); });
}
// The shown-name index and the holder mark are added here as well, so a new file starts with what
// UpgradeAgencyFile brings to an older one. The table must exist before the index is built on it.
void CreateTblINDIVIDUAL(dao::Database& db) {
    createDescribedTable(db, agencyTable("INDIVIDUAL"), [&] { AddIndividualDefault(db); });
    AddIndividualShownNameIndex(db);
    AddHolderMark(db, clientHolderMarkedTable());
}
// IF NOT EXISTS makes a second call harmless. UpgradeAgencyFile names the same index and repeats
// the same expression, so a change to either has to be made in both places.
void AddIndividualShownNameIndex(dao::Database& db) {
    // The expression as the lists write it, so their ORDER BY walks it.
    db.execute("CREATE INDEX IF NOT EXISTS INDIVIDUAL__KD_SHOWN_NAME ON INDIVIDUAL (IfNull(Indv_NmPst, ''))",
               dao::opt::FailOnError);
}
// Adds the mark first, then probes for the shown-name index and builds it only when the probe
// throws. A file without INDIVIDUAL is left alone, since the index needs that table.
void UpgradeAgencyFile(dao::Database& db) {
    if (!db.hasTable("INDIVIDUAL")) return;
    // The mark the lists of every account key their kept set by.
    AddHolderMark(db, clientHolderMarkedTable());
    // The table's index list cannot show an index over an expression, and
    // sqlite_master read through the engine is not this file's: naming the
    // index is what tells, and preparing the read writes nothing.
    try {
        // SQLite refuses INDEXED BY when the named index is missing or cannot serve the query, and
        // that refusal is the answer sought. The ORDER BY repeats the index expression so that the
        // index can serve, and LIMIT 0 fetches no row.
        db.openRecordset("SELECT Indv_Sno FROM INDIVIDUAL INDEXED BY INDIVIDUAL__KD_SHOWN_NAME "
                         "ORDER BY IfNull(Indv_NmPst, '') LIMIT 0",
                         dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly)
            .close();
        return;
    } catch (const dao::Error&) {
        // "no such index": an older file.
    }
    // Any dao::Error from the probe leads here, not just a missing index. IF NOT EXISTS keeps the
    // call harmless when the index is there after all.
    AddIndividualShownNameIndex(db);
}
void CreateTblINDV_PADD(dao::Database& db) {
    createDescribedTable(db, agencyTable("INDV_PADD"));
}
void CreateTblINDV_OADD(dao::Database& db) {
    createDescribedTable(db, agencyTable("INDV_OADD"));
}
void CreateTblPROSP_CLIENT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("PROSP_CLIENT_DBF"), [&] { AddProspClientDefault(db); });
}
// One definer for two tables: true builds POLICY with its placeholder row, false builds DRMNT_DBF
// without one. createAgencyFileTableSet calls it once for each.
void CreateTblPOLICY(bool policy, dao::Database& db) {
    if (policy)
        createDescribedTable(db, agencyTable("POLICY"), [&] { AddPolicyDefault(db); });
    else
        createDescribedTable(db, agencyTable("DRMNT_DBF"));
}
void CreateTblFMHT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("FMHT_DBF"));
}
void CreateTblCHILD_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("CHILD_DBF"));
}
void CreateTblNMAS_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("NMAS_DBF"));
}
void CreateTblMEDD_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("MEDD_DBF"));
}
void CreateTblMDRMK_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("MDRMK_DBF"));
}
void CreateTblDOCTOR_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("DOCTOR_DBF"), [&] { AddDoctorDefault(db); });
}
void CreateTblTRAN_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("TRAN_DBF"));
}
void CreateTblTRAN_NARRDBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("TRAN_NARRDBF"));
}
void CreateTblPART_SURR(dao::Database& db) {
    createDescribedTable(db, agencyTable("PART_SURR"));
}
void CreateTblCOMM_SUMR_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("COMM_SUMR_DBF"));
}
void CreateTblSBFT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("SBFT_DBF"));
}
void CreateTblINDV_ECS(dao::Database& db) {
    createDescribedTable(db, agencyTable("INDV_ECS"));
}
void CreateTblAPPT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("APPT_DBF"));
}
// The layout is that of SUGST1_DBF whatever name the table gets. Without withPlaceholder no first
// row is added.
void CreateTblSUGST1_DBF(dao::Database& db, const std::string& tableName, bool withPlaceholder) {
    const TableDesc desc = renamedTable(agencyTable("SUGST1_DBF"), tableName);
    createDescribedTable(db, desc, [&] {
        if (withPlaceholder) AddSugst1Default(db);
    });
}
void CreateTblSUGST2_DBF(dao::Database& db, const std::string& tableName) {
    createDescribedTable(db, renamedTable(agencyTable("SUGST2_DBF"), tableName));
}
void CreateTblSUGST_PLAN(dao::Database& db, const std::string& tableName) {
    createDescribedTable(db, renamedTable(agencyTable("SUGST_PLAN"), tableName));
    AddSugstPlanDefault(db);
}
void CreateTblSUGST_FOLLOW(dao::Database& db, const std::string& tableName) {
    createDescribedTable(db, renamedTable(agencyTable("SUGST_FOLLOW"), tableName));
    AddSugstFollowDefault(db);
}
void CreateTblSUGST_RATE(dao::Database& db, const std::string& tableName) {
    createDescribedTable(db, renamedTable(agencyTable("SUGST_RATE"), tableName));
}

// The loan definers go through replaceTable, so calling this on a file that already has these
// tables discards their rows.
void CreateLoanTables(dao::Database& db) {
    CreateTblLoan_Head(db);
    CreateTblLoan_Detl(db);
}

// The old table has to go first, because a table cannot be appended under a name already in use.
static void replaceTable(dao::Database& db, const TableDesc& desc) {
    if (ComnConvZenw::TableExists(db, desc.name)) db.deleteTableDef(desc.name);
    appendTable(db, desc);
}
void CreateTblLoan_Head(dao::Database& db) {
    replaceTable(db, agencyTable("Loan_Head"));
}
void CreateTblLoan_Detl(dao::Database& db) {
    replaceTable(db, agencyTable("Loan_Detl"));
}

void CreateTblPACODE_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("PACODE_DBF"), [&] { AddPaCodeDefault(db); });
}
void CreateTblDESPATCH_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("DESPATCH_DBF"));
}
void CreateTblSBNFT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("SBNFT_DBF"));
}
void CreateTblTASK_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("TASK_DBF"));
}
void CreateTblTDEPT_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("TDEPT_DBF"), [&] { AddTDeptDefault(db); });
}
void CreateTblQUOTE_DBF(dao::Database& db, const std::string& tableName) {
    createDescribedTable(db, renamedTable(agencyTable("QUOTE_DBF"), tableName));
}

// withState picks the TEMPADD layout, otherwise ADDRESS is used; tableName only sets the name in
// the file. So false with "ADDRESS" and true with "TEMPADD" give each table its own layout under
// its own name.
void CreateTblAddressBook(dao::Database& db, const std::string& tableName, bool withState) {
    const TableDesc desc = renamedTable(agencyTable(withState ? "TEMPADD" : "ADDRESS"), tableName);
    // Every step is tried on its own: an existing table is left untouched.
    const dao::BuildStep quietly = [](const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const std::exception&) {
            // The exception stops here, and whoever runs the step learns of the failure from the
            // result alone.
            return false;
        }
    };
    dao::TableDef def = dao::defineTable(db, desc, quietly);
    if (!def) return;  // the indexes would only reach a definition outside the file
    // Each index gets a call of its own, so one that fails is skipped and those after it are still
    // tried.
    for (const IndexDesc& index : desc.indexes) quietly([&] { appendIndexes(def, {index}); });
}

void CreateTblLOAN_DBF(dao::Database& db) {
    createDescribedTable(db, agencyTable("LOAN_DBF"));
}

// ---- placeholder rows -----------------------------------------------------

void AddFamilyDefault(dao::Database& db) {
    addRow(db, "FAMILY", [](dao::Recordset& rs) {
        rs.setValue("Fmly_Sno", 1);
        rs.setValue("Fmly_Name", "** * New Group * **");
        for (const char* f : {"Fmly_Title", "Fmly_INum", "Fmly_City", "City_Locat"}) rs.setValue(f, I16{0});
        // The text fields start as empty strings instead of being left unset.
        for (const char* f :
             {"Fmly_PostN", "Fmly_NmPst", "Fmly_Add1", "Fmly_Add2", "Fmly_Add3", "Fmly_Add4", "Fmly_PhnR",
              "Fmly_PhnO", "Fmly_Mobil", "Fmly_PagNo", "Fmly_EMail", "Fmly_FaxNo", "Fmly_Sele", "Fmly_NameH",
              "Fmly_PostNH", "Fmly_Add1H", "Fmly_Add2H", "Fmly_Add3H", "Fmly_Add4H"})
            rs.setValue(f, "");
    });
}

// Indv_NmPst is not set here. If it is Null in this row, the shown-name index files the row under
// the empty string, because its expression wraps the field in IfNull.
void AddIndividualDefault(dao::Database& db) {
    addRow(db, "INDIVIDUAL", [](dao::Recordset& rs) {
        rs.setValue("Indv_Sno", 1);
        rs.setValue("Indv_Name", "** * New Individual * **");
        rs.setValue("Indv_PostN", "");
    });
}

void AddProspClientDefault(dao::Database& db) {
    addRow(db, "PROSP_CLIENT_DBF", [](dao::Recordset& rs) {
        rs.setValue("Prosp_Sno", 1);
        rs.setValue("Prosp_Name", "** New Prospective Client * **");
        rs.setValue("Refr_Name", "");
    });
}

// Each loop hands over values of one C++ type: I16, int, U8, Currency, bool, date or text. A field
// added here belongs in the loop whose type fits it; a bare 0 is an int.
void AddPolicyDefault(dao::Database& db) {
    addRow(db, "POLICY", [](dao::Recordset& rs) {
        rs.setValue("Plcy_Sno", 1);
        rs.setValue("Plcy_PNam", "** * New Policy * **");
        // This is a single blank, not an empty string, so a test for empty text does not match it.
        rs.setValue("Annu_Mode", " ");
        // The policy number is text, while Plcy_LNum further down is a double.
        rs.setValue("Plcy_PNum", "0");
        for (const char* f :
             {"Agnt_Sno", "Comp_Sno", "Brnc_Sno", "Plcy_PTbl", "Plcy_PMod", "Plcy_Tbl", "Plcy_Mode",
              "Plcy_ApCd1", "Plcy_ApCd2", "Plcy_StCd", "Plcy_MdCd", "Rebat_Catg", "Plcy_PStat"})
            rs.setValue(f, I16{0});
        for (const char* f : {"Plcy_Indv1", "Plcy_Indv2", "Plcy_NmAs", "TaxBenf_Sn"}) rs.setValue(f, 0);
        for (const char* f : {"Plcy_PTrm", "Plcy_PPTrm", "Plcy_DefrPerd", "Plcy_PAge", "Plcy_Term",
                              "Optn_1Or2", "Plcy_EAge1", "Plcy_EAge2", "Conv_Code"})
            rs.setValue(f, U8{0});
        rs.setValue("Plcy_LNum", 0.0);
        for (const char* f : {"Plcy_PSum", "Plcy_PPrm", "Plcy_PdAmt", "Plcy_DABA", "Plcy_SAss", "Plcy_PAmt",
                              "Basic_Prem", "Matu_Amt", "Plcy_AAmt", "Plcy_PLAmt", "Plcy_LBal", "Loan_IRat",
                              "Plcy_AnAmt", "Plcy_EPmR", "Plcy_NpRat", "Plcy_PBAmt"})
            rs.setValue(f, dao::Currency());
        for (const char* f : {"Plcy_PbDt", "With_LifeC", "Plcy_Loan", "Plcy_SvBn", "Plcy_EPrm", "Plcy_NpDtc",
                              "Plcy_BPay", "Term_Ridr"})
            rs.setValue(f, false);
        for (const char* f : {"Prop_Date", "Desir_CDat", "Plcy_PDate", "Plcy_CDate", "Compl_Date",
                              "Plcy_LnDt", "Plcy_ItDd", "Plcy_IsDd", "Annu_Date", "Plcy_SDate", "Plcy_NpDt",
                              "Plcy_BDate", "Plcy_Fupm", "Plcy_SbFup", "Plcy_LDate", "Plcy_MDate"})
            rs.setValue(f, kNoDate);
        for (const char* f :
             {"Prop_FYear", "Plcy_LNumA", "Pens_Optn", "Plcy_PASs", "Plcy_UDes", "Plcy_Rem1", "Plcy_Rem2"})
            rs.setValue(f, "");
    });
}

void AddDoctorDefault(dao::Database& db) {
    addRow(db, "DOCTOR_DBF", [](dao::Recordset& rs) {
        rs.setValue("Docr_Sno", 1);
        rs.setValue("Docr_Name", "** * New Doctor * **");
        rs.setValue("Comp_Sno", 0);
        rs.setValue("Docr_PostN", "");
    });
}

void AddSugst1Default(dao::Database& db) {
    addRow(db, "SUGST1_DBF", [](dao::Recordset& rs) {
        rs.setValue("Indv_Sno", 1);
        rs.setValue("Quote_No", "1");
    });
}

void AddPaCodeDefault(dao::Database& db) {
    addRow(db, "PACODE_DBF", [](dao::Recordset& rs) {
        rs.setValue("Pa_Sno", 1);
        rs.setValue("Pa_Orgn", "** New Organisation **");
        rs.setValue("Plcy_PASs", "* New Code");
    });
}

void AddTDeptDefault(dao::Database& db) {
    addRow(db, "TDEPT_DBF", [](dao::Recordset& rs) {
        rs.setValue("TDept_Code", 1);
        rs.setValue("TDept_Name", "* ** New Department ** *");
    });
}

void AddSugstPlanDefault(dao::Database& db) {
    addRow(db, "SUGST_PLAN", [](dao::Recordset& rs) {
        rs.setValue("Indv_Sno", 1);
        rs.setValue("Quot_SrNo", 1);
    });
}

void AddSugstFollowDefault(dao::Database& db) {
    addRow(db, "SUGST_FOLLOW", [](dao::Recordset& rs) { rs.setValue("Quot_SrNo", 1); });
}

// ---- the file set ---------------------------------------------------------

namespace {

// The agency file's tables, in the order a new file has always had them.
void createAgencyFileTableSet(dao::Database& db) {
    // This runs inside the commit that CreateAgencyFiles opens, so an exception from a definer
    // ends the set and reaches the catch block there.
    CreateTblFAMILY(db);
    CreateTblINDIVIDUAL(db);
    CreateTblINDV_PADD(db);
    CreateTblINDV_OADD(db);
    CreateTblPROSP_CLIENT_DBF(db);
    CreateTblPOLICY(true, db);
    CreateTblFMHT_DBF(db);
    CreateTblCHILD_DBF(db);
    CreateTblNMAS_DBF(db);
    CreateTblMEDD_DBF(db);
    CreateTblMDRMK_DBF(db);
    CreateTblDOCTOR_DBF(db);
    CreateTblTRAN_DBF(db);
    CreateTblTRAN_NARRDBF(db);
    CreateTblPART_SURR(db);
    CreateTblCOMM_SUMR_DBF(db);
    CreateTblSBFT_DBF(db);
    CreateTblPOLICY(false, db);
    CreateTblINDV_ECS(db);
    CreateTblAPPT_DBF(db);
    CreateTblSUGST1_DBF(db, "SUGST1_DBF", true);
    CreateTblSUGST2_DBF(db, "SUGST2_DBF");
    CreateTblSUGST_PLAN(db, "SUGST_PLAN");
    CreateTblSUGST_FOLLOW(db, "SUGST_FOLLOW");
    CreateTblSUGST_RATE(db, "SUGST_RATE");
    // A new file has no loan tables yet, so replaceTable has nothing to drop and just appends
    // them.
    CreateLoanTables(db);
    CreateTblPACODE_DBF(db);
    CreateTblDESPATCH_DBF(db);
    CreateTblSBNFT_DBF(db);
    CreateTblTASK_DBF(db);
    CreateTblTDEPT_DBF(db);
    CreateTblQUOTE_DBF(db, "QUOTE_DBF");
    // A failing build step of these two address tables is swallowed inside CreateTblAddressBook
    // and does not stop the rest of the set.
    CreateTblAddressBook(db, "ADDRESS", false);
    CreateTblAddressBook(db, "TEMPADD", true);
    CreateTblLOAN_DBF(db);
}

}  // namespace

// Creates the agent, report and scheme files of group nn. On success the agent file is closed
// again, while gdbPos, opened by CreateSchemeFile, is not closed here. gbAgencyOpen is set to
// false and not set back, so the call does not mark the agency as open.
void CreateAgencyFiles(const std::string& nn) {
    // An empty number is refused before a path, a flag or a file is touched.
    if (nn.empty()) dao::raise(dao::err::InvalidArgument, "CreateAgencyFiles", "Invalid agency group number");
    ComnConvZenw::SetAgencyFilePaths(nn);
    gbAgencyOpen = false;

    // Files this call made, removed again when a later step fails.
    std::vector<std::string> made;
    // Empties both handles as well as closing them, so neither global still refers to a file that
    // is about to be removed.
    auto closeAll = [] {
        for (dao::Database* db : {&gdbAgent, &gdbPos}) {
            if (*db && db->isOpen()) db->close();
            *db = dao::Database();
        }
    };
    // This stands before the try block, and the path is recorded only afterwards. If creation
    // throws, no clean-up runs, so a file that was there before is not removed.
    gdbAgent = dao::Engine::instance().defaultWorkspace().createDatabase(gsAgentFile);
    made.push_back(gsAgentFile);
    try {
        dao::Database& db = gdbAgent;
        // The tables and the user setup share one commit, so the file does not get the one without
        // the other.
        inOneCommit(db, [&] {
            step("tables");
            createAgencyFileTableSet(db);
            step("users");
            modCretSysAdmn::CreateSysAdmn(db);
        });
        // AttachAgencyTables opens the file by path through a handle of its own, so this one is
        // closed first. db refers to gdbAgent, so the assignment empties db too.
        db.close();
        gdbAgent = dao::Database();

        step("links");
        modConnectMDBs::AttachAgencyTables();
        step("report");
        ComnConvZenw::SetReportDbPath(nn);
        // This must be asked before the copy, since afterwards the file exists either way. A
        // report file that was already there is neither overwritten nor listed for removal.
        const bool reportExisted = fs::exists(gsReportFile);
        if (!reportExisted) made.push_back(gsReportFile);
        CopyReportFile(nn, false);
        step("scheme");
        ComnConvZenw::SetPosDbPath(nn);
        // The check comes before the path is recorded, so an existing scheme file survives the
        // clean-up. The agent file, and a report file made by this call, are still removed.
        if (fs::exists(gsPosFile)) dao::raise(3204, "CreateAgencyFiles", gsPosFile);
        made.push_back(gsPosFile);
        CreateSchemeFile(nn);
        step("scheme links");
        // Both links go into gdbPos, so they have to wait until CreateSchemeFile has opened it.
        modConnectMDBs::AttachBankMast();
        modConnectMDBs::AttachBranchMaster();
    } catch (...) {
        // The databases are closed before the removal, because Windows does not normally delete a
        // file that is still open.
        closeAll();
        for (const auto& path : made) {
            std::error_code ec;
            // Paths are recorded before the report and scheme files are made, so a listed file may
            // not exist. The error_code form keeps a failed removal from throwing and hiding the
            // error that is passed on below.
            fs::remove(path, ec);
        }
        throw;
    }
}

// Points gsReportFile at group nn and fills it from the template. With overwrite false an existing
// report file is kept, and the call then succeeds even if the template is missing, because that
// return comes before the template check.
void CopyReportFile(const std::string& nn, bool overwrite) {
    const std::string source = reportTemplatePath();
    ComnConvZenw::SetReportDbPath(nn);
    if (!overwrite && fs::exists(gsReportFile)) return;
    if (!fs::exists(source)) throw dao::Error(53, "CopyReportFile", "File not found: " + source);
    // Without overwrite_existing, copy_file fails on a target that exists, which is the case when
    // overwrite is true and a report is already there.
    fs::copy_file(source, gsReportFile, fs::copy_options::overwrite_existing);
    // copy_file carries the permissions of the source over, so a read-only template would
    // otherwise leave a read-only report.
    setAttributesNormal(gsReportFile);
}

// The order matters: CreateSchemeDatabase creates the file at gsPosFile and opens it in gdbPos,
// and AttachSchemeTables links into gdbPos. gsAgentFile must already name the agent file of the
// same group, since two of the links point there and this function does not set it.
void CreateSchemeFile(const std::string& nn) {
    ComnConvZenw::SetPosDbPath(nn);
    modLic_Conv::CreateSchemeDatabase();
    AgntSrvN::AttachSchemeTables();
    modHolidayPO::CheckHolidaysDefined();
}

// Removes the agent and scheme files of group nn; the report file is not touched. Each database is
// closed before its file goes. These removals throw on failure, so an agent file that cannot be
// deleted leaves the scheme file in place.
void DeleteAgencyFiles(const std::string& nn) {
    ComnConvZenw::SetAgencyFilePaths(nn);
    ComnConvZenw::SetPosDbPath(nn);
    if (gdbAgent && gdbAgent.isOpen()) gdbAgent.close();
    if (fs::exists(gsAgentFile)) fs::remove(gsAgentFile);
    if (gdbPos && gdbPos.isOpen()) gdbPos.close();
    if (fs::exists(gsPosFile)) fs::remove(gsPosFile);
    gbAgencyOpen = false;
}

}  // namespace kd::data::modLic2Cret

namespace kd::data::modLic_Conv {

// Needs gsPosFile to be set, and leaves the new file open in gdbPos.
void CreateSchemeDatabase() {
    gdbPos = dao::Engine::instance().defaultWorkspace().createDatabase(gsPosFile);
    creationStep("scheme: tables");
    // The count is carried out of the commit and raised only after it. A failure therefore leaves
    // the file on disk and open, and CreateAgencyFiles closes and removes it. The upgrade step is
    // skipped when a table is missing.
    int failed = 0;
    inOneCommit(gdbPos, [&] {
        failed = createSchemeFileTables(gdbPos);
        // A new file takes the layout the program reads, as an opened one does.
        if (failed == 0) DBCreate::UpgradeSchemeFile(gdbPos);
    });
    if (failed > 0)
        dao::raise(
            dao::err::InvalidOperation, "CreateSchemeDatabase",
            std::to_string(failed) + " table(s) of the scheme file could not be created; see ErrLog.txt");
}

// Makes a linked table: the rows stay in the database that `connect` names. Errors go to the
// caller, unlike in AttachTable.
void CreateAttachedTable(dao::Database& db, const std::string& localName, const std::string& connect,
                         const std::string& sourceTable) {
    dao::TableDef def = db.createTableDef(localName, 0, sourceTable, connect);
    db.appendTableDef(def);
}

}  // namespace kd::data::modLic_Conv

namespace kd::data::modConnectMDBs {

// For links that may be absent without stopping the work. The caller gets no sign of a failure.
void AttachTable(dao::Database& db, const std::string& localName, const std::string& connect,
                 const std::string& sourceTable) {
    try {
        modLic_Conv::CreateAttachedTable(db, localName, connect, sourceTable);
    } catch (...) {
        // A missing source is skipped; the opening of an agency relinks.
    }
}

// Works on its own handle, because CreateAgencyFiles has closed gdbAgent by now. TABLE_DBF comes
// from the rates file, the other three from the common file.
void AttachAgencyTables() {
    dao::Database db = openFile(gsAgentFile, FileKind::Agent);
    for (const char* t : {"AGENT", "BRANCH", "GENE_HELP"}) AttachTable(db, t, ";DATABASE=" + gsCommonFile, t);
    AttachTable(db, "TABLE_DBF", ";DATABASE=" + gsRatesFile, "TABLE_DBF");
    db.close();
}

void AttachBankMast() {
    AttachTable(gdbPos, "Bank_Mast", ";DATABASE=" + gsCommonFile, "Bank_Mast");
}

void AttachBranchMaster() {
    AttachTable(gdbPos, "BranchMaster", ";DATABASE=" + gsCommonFile, "BranchMaster");
}

}  // namespace kd::data::modConnectMDBs

namespace kd::data::AgntSrvN {

// Calls CreateAttachedTable directly, so a link that fails throws. Under CreateAgencyFiles that
// undoes the whole creation, whereas a failed Bank_Mast or BranchMaster link is passed over.
void AttachSchemeTables() {
    for (const char* t : {"AGENT", "BRANCH", "GENE_HELP"})
        modLic_Conv::CreateAttachedTable(gdbPos, t, ";DATABASE=" + gsCommonFile, t);
    for (const char* t : {"INDIVIDUAL", "FAMILY"})
        modLic_Conv::CreateAttachedTable(gdbPos, t, ";DATABASE=" + gsAgentFile, t);
}

}  // namespace kd::data::AgntSrvN

namespace kd::data::modHolidayPO {

// Does nothing when no holiday calendar is set.
void CheckHolidaysDefined() {
    if (HolidayCalendar* c = holidayCalendar().get()) c->checkHolidaysDefined();
}

}  // namespace kd::data::modHolidayPO
