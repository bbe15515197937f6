// Index lists of the agency data file's tables and of the common data file's
// own tables, their index routines, and the re-index of both files.
#include <kd/data/indexes.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/schema.h>

#include <dao/text.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

namespace kd::data {

namespace {

using IndexTable = std::vector<std::pair<std::string, std::vector<IndexDesc>>>;

// Compares names without regard to case and returns the first match. A name that is not listed
// gives an empty list and no error, so a mistyped table name simply ends up with no indexes.
const std::vector<IndexDesc>& lookup(const IndexTable& table, std::string_view name) {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::vector<IndexDesc> none;
    for (const auto& [t, list] : table) {
        if (dao::iequals(t, name)) return list;
    }
    return none;
}

// SUGST2_DBF's further indexes, made only when a caller asks for them.
const std::vector<IndexDesc>& sugst2QuoteRunIndex() {
    // Kept out of agencyTable on purpose of its use: code that asks for the SUGST2_DBF list by
    // name, such as ReIndexSUGST2_DBF, does not get this entry.
    static const std::vector<IndexDesc> list{
        Idx("O_SUGST2_QNO_RUNDT_LNUM", "Quote_No;Run_Date;Comp_Sno;Plcy_LNum;Indv_Sno", false, false),
    };
    return list;
}
// Separate from the quote-and-run index because CreateIdxSUGST2_DBF takes one flag for each of the
// two lists.
const std::vector<IndexDesc>& sugst2NameIndexes() {
    static const std::vector<IndexDesc> list{
        Idx("O_SUGST2_INDV_NAME", "Indv_Name", false, false),
        Idx("O_SUGST2_QUOT_SRNO", "Quot_SrNo", false, false),
    };
    return list;
}

// One entry for each table of the agency file, read by both the CreateIdx and the ReIndex
// functions, so a change here reaches new and rebuilt tables alike. Fields are separated by
// semicolons in key order: "Fmly_Name;Fmly_PostN" sorts by name and then by Fmly_PostN. As in DAO,
// a leading minus makes a field descending and a plus ascending. Index names are unique only
// within a table: O_INDV_NAME occurs in INDIVIDUAL, ADDRESS and TEMPADD.
const IndexTable& agencyTable() {
    static const IndexTable table{
        {"FAMILY",
         {
             Idx("O_FMLY_SNO", "Fmly_Sno", false, false),
             Idx("O_FMLY_NAME", "Fmly_Name;Fmly_PostN", false, false),
             Idx("O_FMLY_NMPST", "Fmly_NmPst", false, false),
             Idx("O_FMLY_CITY", "Fmly_City;City_Locat;Fmly_Name;Fmly_PostN", false, false),
             Idx("O_FMLY_SCHEDULE_NO", "Fmly_ScheduleNo", false, false),
         }},
        {"INDIVIDUAL",
         {
             Idx("O_INDV_SNO", "Indv_Sno", false, false),
             Idx("O_INDV_NAME", "Indv_Name;Indv_PostN;Indv_Expir", false, false),
             Idx("O_INDV_NMPST", "Indv_NmPst", false, false),
             Idx("O_INDV_FMLY_SNO", "Fmly_Sno;FmlySno_Id", false, false),
             Idx("O_INDV_CITY", "Indv_City;City_Locat;Indv_Name;Indv_PostN", false, false),
             Idx("O_INDV_DOB_MMDD", "IndvDob_MmDd;Indv_Name;Indv_PostN", false, false),
             Idx("O_INDV_DOM_MMDD", "IndvDoM_MmDd;Indv_Name;Indv_PostN", false, false),
             Idx("O_INDV_DOBAC_MMDD", "IndvDobAc_MmDd;Indv_Name;Indv_PostN", false, false),
             Idx("O_INDV_DOBAC2", "-Indv_DobAc;Indv_Name;Indv_PostN", false, false),
             Idx("O_INDV_HSNO", "Indv_HSno", false, false),
         }},
        {"INDV_OADD",
         {
             Idx("O_INDVA_SNO", "Indv_Sno;Chng_Date;Indv_MorP", false, false),
             Idx("O_INDVA_NAME", "Indv_Name;Indv_PostN;Chng_Date;Indv_MorP", false, false),
         }},
        {"INDV_PADD",
         {
             Idx("O_INDVPADD_SNO", "Indv_Sno", false, false),
         }},
        {"INDV_ECS",
         {
             Idx("O_ECS_INDV_SNO", "Indv_Sno", false, false),
             Idx("O_ECS_IDNO", "ECS_IdNo", false, false),
             Idx("O_ECS_INDV_ECS", "Indv_Sno;ECS_IdNo", false, false),
         }},
        {"APPT_DBF",
         {
             Idx("O_APPT_SNO", "Clnt_Sno;Appt_Date;Appt_Time", false, false),
             Idx("O_APPT_DATE", "Appt_Date;Appt_Time;Clnt_Sno", false, false),
         }},
        {"DESPATCH_DBF",
         {
             Idx("O_RPTID_USERID_DATE_INDV", "Rpt_Id;User_ID;Desp_Date;Indv_Sno", false, false),
             Idx("O_DESPATCH_INDVNAME", "Indv_Name;Desp_Date;Repo_Name", false, false),
             Idx("O_DESPATCH_DESPDATE", "Desp_Date;Indv_Name;Repo_Name", false, false),
             Idx("O_DESPATCH_REPONAME", "Repo_Name;Indv_Name;Desp_Date", false, false),
         }},
        {"ADDRESS",
         {
             Idx("O_INDV_NAME", "+Indv_Name;+Indv_PostN", false, false),
             Idx("O_INDV_SNO", "Indv_Sno", false, false),
         }},
        {"TEMPADD",
         {
             Idx("O_INDV_NAME", "+Indv_Name;+Indv_PostN", false, false),
             Idx("O_INDV_SNO", "Indv_Sno", false, false),
         }},
        {"PROSP_CLIENT_DBF",
         {
             Idx("O_PROSP_SNO", "Prosp_Sno", false, false),
             Idx("O_PROSP_NAME", "Prosp_Name;Prosp_Post", false, false),
             Idx("O_PROSP_CITY", "Prosp_City;Prosp_Loca;Prosp_Name;Prosp_Post", false, false),
             Idx("O_PROSP_INDVSNO", "Indv_Sno;Prosp_Sno", false, false),
         }},
        {"POLICY",
         {
             Idx("O_PLCY_SNO", "Plcy_Sno", false, false),
             Idx("O_PLCY_CDATE", "Plcy_CDate;Comp_Sno;Plcy_LNum;Prop_Date;Plcy_PNum;Prop_FYear", false,
                 false),
             Idx("O_PLCY_PNUM", "Comp_Sno;Plcy_PNum;Prop_FYear", false, false),
             Idx("O_PLCY_INDV1", "Plcy_Indv1;Agnt_Sno;Plcy_CDate;Comp_Sno;Plcy_LNum", false, false),
             Idx("O_PLCY_LNUM", "Comp_Sno;Plcy_LNum", false, false),
             Idx("O_PLCY_MDATE", "Plcy_MDate", false, false),
             Idx("O_PLCY_FUPM", "Plcy_Fupm;Comp_Sno;Plcy_LNum", false, false),
             Idx("O_PLCY_SBFUP", "Plcy_SbFup", false, false),
             Idx("O_PLCY_INDV2", "Plcy_Indv2;Agnt_Sno;Plcy_CDate;Comp_Sno;Plcy_LNum", false, false),
             Idx("O_PLCY_COMPL_DATE", "Compl_Date;Comp_Sno;Plcy_LNum", false, false),
             Idx("O_PLCY_PASS", "Plcy_PASs;Comp_Sno;Plcy_LNum;Plcy_CDate", false, false),
         }},
        {"DRMNT_DBF",
         {
             Idx("O_DRMNT_PLCYINDV1", "Plcy_Indv1;Agnt_Sno", false, false),
             Idx("O_DRMNT_PLCYLNUM", "Comp_Sno;Plcy_LNum", false, false),
         }},
        {"FMHT_DBF",
         {
             Idx("O_FMHT_INDVSNO", "Indv_Sno", false, false),
         }},
        {"CHILD_DBF",
         {
             Idx("O_CHILD_INDVSNO", "Indv_Sno;Child_Sno", false, false),
             Idx("O_CHILD_DOB", "Child_Dob;Child_Name", false, false),
             Idx("O_CHILD_DOB_MMDD", "ChildDob_MmDd;Child_Name", false, false),
         }},
        {"NMAS_DBF",
         {
             Idx("O_NMAS_PLCYSNO", "Plcy_Sno;NmAs_Sno", false, false),
         }},
        {"MEDD_DBF",
         {
             Idx("O_MEDD_INDVSNO", "Indv_Sno", false, false),
         }},
        {"MDRMK_DBF",
         {
             Idx("O_MDRMK_INDVSNO", "Indv_Sno;Remk_Sno", false, false),
         }},
        {"DOCTOR_DBF",
         {
             Idx("O_DOCTOR_SNO", "Docr_Sno", false, false),
             Idx("O_DOCTOR_NAME", "Docr_Name;Docr_PostN", false, false),
             Idx("O_DOCTOR_CITY", "Docr_City;City_Locat;Docr_Name;Docr_PostN", false, false),
             Idx("O_DOCTOR_LIMIT", "Docr_Limit;Docr_Name;Docr_PostN", false, false),
         }},
        {"TRAN_DBF",
         {
             Idx("O_TRAN_PLCYINDV1", "Plcy_INum;Agnt_Sno;Comp_Sno;Plcy_No;Prem_DDate;Prem_CDate", false,
                 false),
             Idx("O_TRAN_PRSB_PLCY_NO", "Plcy_PrSb;Comp_Sno;Plcy_No;Prem_DDate", false, false),
             Idx("O_TRAN_PREMCDATE", "Prem_CDate;Comp_Sno;Plcy_No;Prem_DDate", false, false),
             Idx("O_TRAN_PRSB_PLCY_NO2",
                 "Plcy_PrSb;Comm_PendRcvd;Tran_Type;PremCDate_YyyyMm;YrOf_Plcy;Comp_Sno;Plcy_No", false,
                 false),
             Idx("O_TRAN_PRSB_PLCY_NO3", "Plcy_PrSb;Agnt_Sno;Comm_BillD;Comm_BillN", false, false),
             Idx("O_TRAN_PRSB_PROP_NO", "Plcy_PrSb;Comp_Sno;Prop_No;Prop_FYear;Prem_DDate", false, false),
             Idx("O_TRAN_PRSB_COMM_BILLD",
                 "Plcy_PrSb;Comm_PendRcvd;Tran_Type;Comm_BillD;YrOf_Plcy;Comp_Sno;Plcy_No", false, false),
         }},
        {"TRAN_NARRDBF",
         {
             Idx("O_TRAN_PLCYINDV1", "Plcy_INum;Comp_Sno;Plcy_No;Prem_DDate;Prem_CDate", false, false),
             Idx("O_TRAN_PRSB_PLCY_NO", "Plcy_PrSb;Comp_Sno;Plcy_No;Tran_Type;Prem_DDate;Prem_CDate", false,
                 false),
             Idx("O_TRAN_PRSB_PROP_NO",
                 "Plcy_PrSb;Comp_Sno;Prop_No;Prop_FYear;Tran_Type;Prem_DDate;Prem_CDate", false, false),
         }},
        {"COMM_SUMR_DBF",
         {
             Idx("O_CSUMR_AGNTSNO", "Agnt_Sno;Sumr_BillD;Sumr_BillN;CSumr_Idno;CSumr_Srno", false, false),
             Idx("O_CSUMR_IDNO", "CSumr_Idno;CSumr_Srno", false, false),
         }},
        {"SBFT_DBF",
         {
             Idx("O_SBFT_INDCODE", "Ind_Code;Comp_Sno;Pol_No", false, false),
             Idx("O_SBFT_INDVNAME", "Indv_Name;Indv_PostN;Comp_Sno;Pol_No", false, false),
             Idx("O_SBFT_POLNO_DDATE", "Comp_Sno;Pol_No;Due_Date", false, false),
         }},
        {"SBNFT_DBF",
         {
             Idx("O_SBNFT_INDVNAME", "Indv_Name;Indv_PostN;Comp_Sno;Plcy_LNum;Plcy_SbFup", false, false),
             Idx("O_SBNFT_PLCYSBFUP", "Plcy_SbFup;Comp_Sno;Plcy_LNum", false, false),
             Idx("O_SBNFT_PLCYLNUM", "Comp_Sno;Plcy_LNum;Plcy_Indv1;Plcy_SbFup", false, false),
         }},
        {"SUGST1_DBF",
         {
             Idx("O_SUGST1_INDVSNO", "Indv_Sno;Quote_No", false, false),
             Idx("O_SUGST1_QUOTENO", "Quote_No", false, false),
             Idx("O_SmplCmpr_QtNo", "SmplCmpr_QtNo", false, false, true),
         }},
        {"SUGST2_DBF",
         {
             Idx("O_SUGST2_INDVSNO", "Indv_Sno;Quote_No;Run_Date;Matu_Date", false, false),
             Idx("O_SUGST2_PLCYLNUM", "Comp_Sno;Plcy_LNum;Quote_No", false, false),
             Idx("O_SUGST2_FMLYSNO", "Fmly_Sno;Quote_No;Run_Date;Matu_Date", false, false),
         }},
        {"SUGST_PLAN",
         {
             Idx("O_SP_INDVSNO", "Indv_Sno;Quot_SrNo;Run_Date", false, false),
             Idx("O_SP_RUNDT_INDV", "Run_Date;Indv_Sno", false, false),
             Idx("O_SP_COMP_QUOT_SRNO", "Comp_Sno;Quot_SrNo", false, false),
             Idx("O_SP_QUOT_SRNO", "Quot_SrNo", false, false),
         }},
        {"SUGST_RATE",
         {
             Idx("O_SUGSTRATE_QUOTE_COMP", "Quote_No;Comp_Sno", false, false),
         }},
        {"PACODE_DBF",
         {
             Idx("O_PACODE_PASNO", "Pa_Sno", false, false),
             Idx("O_PACODE_PAORGN", "Pa_Orgn;Plcy_PASs", false, false),
             Idx("O_PACODE_PASSS", "Plcy_PASs;Pa_Orgn", false, false),
         }},
        {"TASK_DBF",
         {
             Idx("O_TASK_DEPT", "Task_Dept;Task_DueOn", false, false),
             Idx("O_TASK_DUEON", "Task_DueOn;Task_Dept", false, false),
             Idx("O_TASK_RMDT", "Task_RmDt;Task_Dept", false, false),
             Idx("O_TASK_INDVN", "Task_IndvN;Task_DueOn", false, false),
         }},
        {"TDEPT_DBF",
         {
             Idx("O_TDEPT_CODE", "TDept_Code", false, false),
             Idx("O_TDEPT_NAME", "TDept_Name", false, false),
         }},
        {"QUOTE_DBF",
         {
             Idx("O_QUOTE_INDVSNO", "Indv_Sno", false, false),
             Idx("O_QUOTE_INDVNAME", "Indv_Name;Indv_PostN", false, false),
             Idx("O_QUOTE_FMLYSNO", "Fmly_Sno;FmlySno_Id", false, false),
         }},
        {"LOAN_DBF",
         {
             Idx("O_LOAN_INDVSNO", "Indv_Sno;Comp_Sno;Plcy_LNum;Depo_Date", false, false),
             Idx("O_LOAN_DEPODATE", "Depo_Date;Indv_Sno;Comp_Sno;Plcy_LNum", false, false),
         }},
        {"SYS_ADMN",
         {
             Idx("O_ADMN_CODE", "User_Code", true, true),
             Idx("O_ADMN_LOGIN", "User_Login", false, true),
         }},
    };
    return table;
}

// The common file's counterpart of agencyTable. Other code relies on these names and column
// orders: the help look-ups set O_GHLP_TYPE_CODE and seek with the type first and the code second,
// so renaming that index or swapping its columns breaks them. BRANCH and BranchMaster are two
// tables with equal index lists, and a change to one does not carry over to the other.
const IndexTable& commonTable() {
    static const IndexTable table{
        {"AGENT",
         {
             Idx("O_AGNT_SNO", "Agnt_Sno", false, false),
             Idx("O_AGNT_NAME", "Agnt_Name", false, false),
             Idx("O_AGNT_CODE", "Agnt_Code", false, false),
         }},
        {"BRANCH",
         {
             Idx("O_BRNC_SNO", "Brnc_Sno", false, false),
             Idx("O_BRNC_NAME", "Brnc_Name", false, false),
         }},
        {"BranchMaster",
         {
             Idx("O_BRNC_SNO", "Brnc_Sno", false, false),
             Idx("O_BRNC_NAME", "Brnc_Name", false, false),
         }},
        {"CAPTION_DBF",
         {
             Idx("O_CAPT_SNO", "Capt_Sno", false, false),
             Idx("O_CAPT_NAME", "Caption_L1", false, false),
         }},
        {"GENE_HELP",
         {
             Idx("O_GHLP_CODE", "Help_Code", false, false),
             Idx("O_GHLP_DESC", "Help_Desc", false, false),
             Idx("O_GHLP_TYPE_DESC", "Help_Type;Help_Desc", false, false),
             Idx("O_GHLP_TYPE_CODE", "Help_Type;Help_Code", false, false),
             Idx("O_GHLP_SHORT", "Help_Short", false, false),
             Idx("O_GHLP_TYPE_SHORT", "Help_Type;Help_Short", false, false),
         }},
        {"COMBI_NMAST",
         {
             Idx("O_COMBI_PLAN_ID", "Combi_Plan_Id", false, false),
             Idx("O_COMBI_PLAN_NAME", "Combi_Plan_Name", false, false),
         }},
        {"COMBI_COMBINATION",
         {
             Idx("O_COMBI_COMBI_PLAN_IDSR", "Combi_Plan_Id;Combi_Plan_SrNo", false, false),
         }},
    };
    return table;
}

// Runs one table's rebuild: `work`, the table's name for the report, and
// whether its failure is reported at all.
using ReIndexStep = std::function<void(const char* table, const std::function<void()>& work, bool reported)>;

// The re-index of one file in one transaction: a single commit for every
// index dropped and made (one disk sync, not one per index), and all or
// nothing. A table missing from the file is reported and passed over (there
// is nothing of it to undo); a table that fails part-way undoes the whole
// file, which then keeps every index it had. Inside a transaction the caller
// holds, this one nests in it and the caller's commit decides the rest.
ReIndexResult reindexFile(dao::Database& db, const std::function<void(const ReIndexStep&)>& steps) {
    // Collects one line for each reported failure. It is returned in every case; exceptions
    // derived from std::exception do not leave this function once the transaction has begun,
    // unless a rollback in the last handler throws.
    ReIndexResult result;
    // Set when a table that does exist could not be rebuilt. It is looked at only after all steps
    // have run, so the report names every failing table and not just the first.
    bool broken = false;
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    bool pending = true;  // our level is still open
    // Handed to the caller's steps, which call it once for each table. It catches the failure of
    // one table so that the next still gets its turn.
    const ReIndexStep run = [&](const char* table, const std::function<void()>& work, bool reported) {
        try {
            work();
        } catch (const std::exception& e) {
            // With reporting off the exception ends here: no line is added and the broken mark
            // stays as it was, so this failure alone does not stop the commit.
            if (reported) {
                result.failures.push_back(std::string(table) + ": " + e.what());
                // Tells the two outcomes apart. If LOAN_DBF is absent, a line is added and the
                // other tables' new indexes are still committed. If POLICY exists but fails, a
                // line is added and the whole file is rolled back, the tables that succeeded
                // included.
                if (ComnConvZenw::TableExists(db, table)) broken = true;
            }
        }
    };
    try {
        steps(run);
        if (broken) {
            // Cleared before the rollback, so that if the rollback itself throws, the handler
            // below does not try a second one on the same level.
            pending = false;
            ws.rollback();
        } else {
            ws.commitTrans();  // a commit that fails leaves the level open
            pending = false;
        }
    } catch (const std::exception& e) {
        // Reached by a failed commit, a failed rollback or an exception from the steps outside
        // run. Only a level still open is rolled back here.
        if (pending) ws.rollback();
        // No single table is to blame at this point, so the line carries the file's name without
        // its folder.
        result.failures.push_back(std::filesystem::path(db.name()).filename().string() + ": " + e.what());
    }
    return result;
}

}  // namespace

// The way to the agency lists from outside. TEMPADD and SYS_ADMN have a list but no CreateIdx
// function of their own, so their indexes are reached by name here. The reference stays valid for
// the rest of the program.
const std::vector<IndexDesc>& agencyFileIndexes(std::string_view table) {
    return lookup(agencyTable(), table);
}
// Knows the common file's tables only: asking for "POLICY" here gives an empty list, as asking for
// "AGENT" does in agencyFileIndexes.
const std::vector<IndexDesc>& commonFileIndexes(std::string_view table) {
    return lookup(commonTable(), table);
}

}  // namespace kd::data

namespace kd::data::modLic2Indx {

// The pattern of the CreateIdx functions: the caller passes the definition of a table, and the
// table's listed indexes are appended to it. No database is opened here. Because the ReIndex
// functions read the same lists, a new table and a rebuilt one get the same standing indexes.
void CreateIdxFAMILY(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("FAMILY"));
}
// Among these is O_INDV_SNO, which GetIndvNmPst sets by name before it seeks a person; a table
// made without it cannot serve that look-up.
void CreateIdxINDIVIDUAL(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("INDIVIDUAL"));
}
// Chng_Date follows the person in both indexes, so the rows of one person, or of one name, come in
// order of change.
void CreateIdxINDV_OADD(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("INDV_OADD"));
}
void CreateIdxINDV_PADD(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("INDV_PADD"));
}
// INDV_ECS has no ReIndex function and is not among the steps of ReIndexAgencyFile; a change to
// its list reaches only tables whose definition passes through here. The same holds for ADDRESS,
// MDRMK_DBF and SUGST_RATE.
void CreateIdxINDV_ECS(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("INDV_ECS"));
}
// Two indexes over the same three fields, one led by the client and one by the date, serve a
// client's appointments and a day's appointments.
void CreateIdxAPPT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("APPT_DBF"));
}
// Three of the four indexes hold the same three fields, each with a different one in front, so the
// despatch list can be read in order of name, date or report.
void CreateIdxDESPATCH_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("DESPATCH_DBF"));
}
// The list is a separate copy of the one for TEMPADD; the two are equal now, and a change meant
// for both has to be made in both entries.
void CreateIdxADDRESS(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("ADDRESS"));
}
void CreateIdxPROSP_CLIENT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("PROSP_CLIENT_DBF"));
}
// The number indexes begin with Comp_Sno, so a policy number has to be sought together with its
// Comp_Sno; the number alone does not match the front of the key.
void CreateIdxPOLICY(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("POLICY"));
}
void CreateIdxDRMNT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("DRMNT_DBF"));
}
void CreateIdxFMHT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("FMHT_DBF"));
}
void CreateIdxCHILD_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("CHILD_DBF"));
}
void CreateIdxNMAS_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("NMAS_DBF"));
}
void CreateIdxMEDD_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("MEDD_DBF"));
}
void CreateIdxMDRMK_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("MDRMK_DBF"));
}
void CreateIdxDOCTOR_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("DOCTOR_DBF"));
}
// Five of the seven indexes begin with Plcy_PrSb. A search that does not give that field can start
// only from O_TRAN_PLCYINDV1, by Plcy_INum, or O_TRAN_PREMCDATE, by Prem_CDate.
void CreateIdxTRAN_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("TRAN_DBF"));
}
// Three index names are shared with TRAN_DBF, but their fields differ: O_TRAN_PRSB_PLCY_NO has
// Tran_Type before Prem_DDate here and no Tran_Type there. A seek written for one table therefore
// does not fit the other.
void CreateIdxTRAN_NARRDBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("TRAN_NARRDBF"));
}
void CreateIdxCOMM_SUMR_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("COMM_SUMR_DBF"));
}
void CreateIdxSBFT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("SBFT_DBF"));
}
void CreateIdxSBNFT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("SBNFT_DBF"));
}
void CreateIdxSUGST1_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("SUGST1_DBF"));
}
// The three standing indexes are always added, and each flag adds its own list: the first flag
// alone gives four indexes, the second alone five, both together six. The two flags are
// independent of each other.
void CreateIdxSUGST2_DBF(dao::TableDef& tableDef, bool withQuoteRunIndex, bool withNameIndexes) {
    appendIndexes(tableDef, agencyFileIndexes("SUGST2_DBF"));
    if (withQuoteRunIndex) appendIndexes(tableDef, sugst2QuoteRunIndex());
    if (withNameIndexes) appendIndexes(tableDef, sugst2NameIndexes());
}

// Quot_SrNo has an index of its own besides the one led by Comp_Sno, because a key that starts
// with Comp_Sno does not help a search by Quot_SrNo alone.
void CreateIdxSUGST_PLAN(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("SUGST_PLAN"));
}
void CreateIdxSUGST_RATE(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("SUGST_RATE"));
}
void CreateIdxPACODE_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("PACODE_DBF"));
}
void CreateIdxTASK_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("TASK_DBF"));
}
void CreateIdxTDEPT_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("TDEPT_DBF"));
}
void CreateIdxQUOTE_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("QUOTE_DBF"));
}
void CreateIdxLOAN_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, agencyFileIndexes("LOAN_DBF"));
}

// The pattern of the ReIndex functions that take a database: the table's listed indexes are
// rebuilt in the file passed in. No transaction is opened and nothing is caught here, so a single
// call leaves both to its caller; ReIndexAgencyFile gets them from reindexFile.
void ReIndexFAMILY(dao::Database& db) {
    rebuildIndexes(db, "FAMILY", agencyFileIndexes("FAMILY"));
}
// The forms without an argument work on the global agency database, which has to be open already.
// They are kept as overloads, so taking a function's address needs a pointer type that picks one
// of the two.
void ReIndexFAMILY() {
    ReIndexFAMILY(gdbAgent);
}
// Look-ups that set an index of INDIVIDUAL by name depend on this list, so an index dropped from
// it is no longer asked for when the table is rebuilt.
void ReIndexINDIVIDUAL(dao::Database& db) {
    rebuildIndexes(db, "INDIVIDUAL", agencyFileIndexes("INDIVIDUAL"));
}
void ReIndexINDIVIDUAL() {
    ReIndexINDIVIDUAL(gdbAgent);
}
void ReIndexINDV_PADD(dao::Database& db) {
    rebuildIndexes(db, "INDV_PADD", agencyFileIndexes("INDV_PADD"));
}
void ReIndexINDV_PADD() {
    ReIndexINDV_PADD(gdbAgent);
}
void ReIndexINDV_OADD(dao::Database& db) {
    rebuildIndexes(db, "INDV_OADD", agencyFileIndexes("INDV_OADD"));
}
void ReIndexINDV_OADD() {
    ReIndexINDV_OADD(gdbAgent);
}
void ReIndexPROSP_CLIENT_DBF(dao::Database& db) {
    rebuildIndexes(db, "PROSP_CLIENT_DBF", agencyFileIndexes("PROSP_CLIENT_DBF"));
}
void ReIndexPROSP_CLIENT_DBF() {
    ReIndexPROSP_CLIENT_DBF(gdbAgent);
}
// Eleven indexes are passed for this one table, more than for any other in the agency list.
void ReIndexPOLICY(dao::Database& db) {
    rebuildIndexes(db, "POLICY", agencyFileIndexes("POLICY"));
}
void ReIndexPOLICY() {
    ReIndexPOLICY(gdbAgent);
}
void ReIndexDRMNT_DBF(dao::Database& db) {
    rebuildIndexes(db, "DRMNT_DBF", agencyFileIndexes("DRMNT_DBF"));
}
void ReIndexDRMNT_DBF() {
    ReIndexDRMNT_DBF(gdbAgent);
}
void ReIndexFMHT_DBF(dao::Database& db) {
    rebuildIndexes(db, "FMHT_DBF", agencyFileIndexes("FMHT_DBF"));
}
void ReIndexFMHT_DBF() {
    ReIndexFMHT_DBF(gdbAgent);
}
void ReIndexCHILD_DBF(dao::Database& db) {
    rebuildIndexes(db, "CHILD_DBF", agencyFileIndexes("CHILD_DBF"));
}
void ReIndexCHILD_DBF() {
    ReIndexCHILD_DBF(gdbAgent);
}
void ReIndexNMAS_DBF(dao::Database& db) {
    rebuildIndexes(db, "NMAS_DBF", agencyFileIndexes("NMAS_DBF"));
}
void ReIndexNMAS_DBF() {
    ReIndexNMAS_DBF(gdbAgent);
}
void ReIndexMEDD_DBF(dao::Database& db) {
    rebuildIndexes(db, "MEDD_DBF", agencyFileIndexes("MEDD_DBF"));
}
void ReIndexMEDD_DBF() {
    ReIndexMEDD_DBF(gdbAgent);
}
void ReIndexDOCTOR_DBF(dao::Database& db) {
    rebuildIndexes(db, "DOCTOR_DBF", agencyFileIndexes("DOCTOR_DBF"));
}
void ReIndexDOCTOR_DBF() {
    ReIndexDOCTOR_DBF(gdbAgent);
}
// Called directly, a failure goes to the caller like that of any other table. Only the full
// re-index of the file keeps it out of the report.
void ReIndexTRAN_DBF(dao::Database& db) {
    rebuildIndexes(db, "TRAN_DBF", agencyFileIndexes("TRAN_DBF"));
}
void ReIndexTRAN_DBF() {
    ReIndexTRAN_DBF(gdbAgent);
}
void ReIndexTRAN_NARRDBF(dao::Database& db) {
    rebuildIndexes(db, "TRAN_NARRDBF", agencyFileIndexes("TRAN_NARRDBF"));
}
void ReIndexTRAN_NARRDBF() {
    ReIndexTRAN_NARRDBF(gdbAgent);
}
void ReIndexCOMM_SUMR_DBF(dao::Database& db) {
    rebuildIndexes(db, "COMM_SUMR_DBF", agencyFileIndexes("COMM_SUMR_DBF"));
}
void ReIndexCOMM_SUMR_DBF() {
    ReIndexCOMM_SUMR_DBF(gdbAgent);
}
void ReIndexSBFT_DBF(dao::Database& db) {
    rebuildIndexes(db, "SBFT_DBF", agencyFileIndexes("SBFT_DBF"));
}
void ReIndexSBFT_DBF() {
    ReIndexSBFT_DBF(gdbAgent);
}
void ReIndexSBNFT_DBF(dao::Database& db) {
    rebuildIndexes(db, "SBNFT_DBF", agencyFileIndexes("SBNFT_DBF"));
}
void ReIndexSBNFT_DBF() {
    ReIndexSBNFT_DBF(gdbAgent);
}
void ReIndexAPPT_DBF(dao::Database& db) {
    rebuildIndexes(db, "APPT_DBF", agencyFileIndexes("APPT_DBF"));
}
void ReIndexAPPT_DBF() {
    ReIndexAPPT_DBF(gdbAgent);
}
// O_SmplCmpr_QtNo is the one entry in the lists that passes a fifth argument to Idx; the rebuild
// hands it on within the same description that CreateIdxSUGST1_DBF uses.
void ReIndexSUGST1_DBF(dao::Database& db) {
    rebuildIndexes(db, "SUGST1_DBF", agencyFileIndexes("SUGST1_DBF"));
}
void ReIndexSUGST1_DBF() {
    ReIndexSUGST1_DBF(gdbAgent);
}
// Passes only the three standing indexes. The optional lists of CreateIdxSUGST2_DBF are not named
// here, whichever flags the table was made with.
void ReIndexSUGST2_DBF(dao::Database& db) {
    rebuildIndexes(db, "SUGST2_DBF", agencyFileIndexes("SUGST2_DBF"));
}
void ReIndexSUGST2_DBF() {
    ReIndexSUGST2_DBF(gdbAgent);
}
void ReIndexSUGST_PLAN(dao::Database& db) {
    rebuildIndexes(db, "SUGST_PLAN", agencyFileIndexes("SUGST_PLAN"));
}
void ReIndexSUGST_PLAN() {
    ReIndexSUGST_PLAN(gdbAgent);
}
void ReIndexPACODE_DBF(dao::Database& db) {
    rebuildIndexes(db, "PACODE_DBF", agencyFileIndexes("PACODE_DBF"));
}
void ReIndexPACODE_DBF() {
    ReIndexPACODE_DBF(gdbAgent);
}
void ReIndexDESPATCH_DBF(dao::Database& db) {
    rebuildIndexes(db, "DESPATCH_DBF", agencyFileIndexes("DESPATCH_DBF"));
}
void ReIndexDESPATCH_DBF() {
    ReIndexDESPATCH_DBF(gdbAgent);
}
void ReIndexTASK_DBF(dao::Database& db) {
    rebuildIndexes(db, "TASK_DBF", agencyFileIndexes("TASK_DBF"));
}
void ReIndexTASK_DBF() {
    ReIndexTASK_DBF(gdbAgent);
}
void ReIndexTDEPT_DBF(dao::Database& db) {
    rebuildIndexes(db, "TDEPT_DBF", agencyFileIndexes("TDEPT_DBF"));
}
void ReIndexTDEPT_DBF() {
    ReIndexTDEPT_DBF(gdbAgent);
}
void ReIndexQUOTE_DBF(dao::Database& db) {
    rebuildIndexes(db, "QUOTE_DBF", agencyFileIndexes("QUOTE_DBF"));
}
void ReIndexQUOTE_DBF() {
    ReIndexQUOTE_DBF(gdbAgent);
}
void ReIndexLOAN_DBF(dao::Database& db) {
    rebuildIndexes(db, "LOAN_DBF", agencyFileIndexes("LOAN_DBF"));
}
void ReIndexLOAN_DBF() {
    ReIndexLOAN_DBF(gdbAgent);
}

// Rebuilds 28 tables: 27 through the step list and SYS_ADMN after them. The result is for the
// whole file, so one existing table that fails and is reported undoes the others' new indexes as
// well, although their steps ran without error.
ReIndexResult ReIndexAgencyFile(dao::Database& db) {
    // A table that fails (missing, in use, rows breaking a unique index) is
    // reported and the others still go on; the file commits once (see reindexFile).
    using Step = std::pair<const char*, void (*)(dao::Database&)>;
    // The name is not just a label: reindexFile prints it and also checks with it whether the
    // table exists, so it has to match the table its function rebuilds. The pointer type in Step
    // selects the overload that takes a database. A new ReIndex function takes part in the full
    // re-index only once it has a row here.
    static const Step steps[] = {
        {"FAMILY", &ReIndexFAMILY},
        {"INDIVIDUAL", &ReIndexINDIVIDUAL},
        {"INDV_PADD", &ReIndexINDV_PADD},
        {"INDV_OADD", &ReIndexINDV_OADD},
        {"PROSP_CLIENT_DBF", &ReIndexPROSP_CLIENT_DBF},
        {"POLICY", &ReIndexPOLICY},
        {"DRMNT_DBF", &ReIndexDRMNT_DBF},
        {"FMHT_DBF", &ReIndexFMHT_DBF},
        {"CHILD_DBF", &ReIndexCHILD_DBF},
        {"NMAS_DBF", &ReIndexNMAS_DBF},
        {"MEDD_DBF", &ReIndexMEDD_DBF},
        {"DOCTOR_DBF", &ReIndexDOCTOR_DBF},
        {"TRAN_DBF", &ReIndexTRAN_DBF},
        {"TRAN_NARRDBF", &ReIndexTRAN_NARRDBF},
        {"COMM_SUMR_DBF", &ReIndexCOMM_SUMR_DBF},
        {"SBFT_DBF", &ReIndexSBFT_DBF},
        {"SBNFT_DBF", &ReIndexSBNFT_DBF},
        {"APPT_DBF", &ReIndexAPPT_DBF},
        {"SUGST1_DBF", &ReIndexSUGST1_DBF},
        {"SUGST2_DBF", &ReIndexSUGST2_DBF},
        {"SUGST_PLAN", &ReIndexSUGST_PLAN},
        {"PACODE_DBF", &ReIndexPACODE_DBF},
        {"DESPATCH_DBF", &ReIndexDESPATCH_DBF},
        {"TASK_DBF", &ReIndexTASK_DBF},
        {"TDEPT_DBF", &ReIndexTDEPT_DBF},
        {"QUOTE_DBF", &ReIndexQUOTE_DBF},
        {"LOAN_DBF", &ReIndexLOAN_DBF},
    };
    // The lambda captures by reference, which holds because reindexFile calls it before returning.
    return reindexFile(db, [&](const ReIndexStep& run) {
        // TRAN_DBF belongs to an optional module: its failures pass silently.
        for (const auto& [table, step] : steps) {
            // Wrapped in a string_view so that the text is compared; two plain char pointers would
            // be compared by address.
            const bool reported = std::string_view(table) != "TRAN_DBF";
            // The copy into a capture of its own is needed because C++17 does not let a lambda
            // capture a structured binding by name.
            const auto work = [&, step = step] { step(db); };
            run(table, work, reported);
        }
        // SYS_ADMN has no ReIndex function, so its rebuild is written out here. It runs last, in
        // the same transaction, and its failure counts like that of any step.
        const auto admn = [&] { rebuildIndexes(db, "SYS_ADMN", agencyFileIndexes("SYS_ADMN")); };
        run("SYS_ADMN", admn, true);
    });
}

ReIndexResult ReIndexAgencyFile() {
    return ReIndexAgencyFile(gdbAgent);
}

}  // namespace kd::data::modLic2Indx

namespace kd::data::modLic1Indx {

// From here on the same pattern is applied to the common file: lists come from commonFileIndexes,
// and the forms without an argument use gdbCommon.
void CreateIdxAGENT(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("AGENT"));
}
void CreateIdxBRANCH(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("BRANCH"));
}
// The index on Brnc_Sno belongs to the table GetBranchName reads by that number and extends with a
// row when a branch is unknown.
void CreateIdxBranchMaster(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("BranchMaster"));
}
void CreateIdxCAPTION_DBF(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("CAPTION_DBF"));
}
// The two COMBI tables get their indexes only through their definitions; ReIndexCommonFile has no
// step for them.
void CreateIdxCOMBI_NMAST(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("COMBI_NMAST"));
}
// The key is the plan and then the serial within it, so the parts of one plan lie together in
// order.
void CreateIdxCOMBI_COMBINATION(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("COMBI_COMBINATION"));
}

void ReIndexAGENT(dao::Database& db) {
    rebuildIndexes(db, "AGENT", commonFileIndexes("AGENT"));
}
void ReIndexAGENT() {
    ReIndexAGENT(gdbCommon);
}
void ReIndexBRANCH(dao::Database& db) {
    rebuildIndexes(db, "BRANCH", commonFileIndexes("BRANCH"));
}
void ReIndexBRANCH() {
    ReIndexBRANCH(gdbCommon);
}
// The table is spelled with different capitals in the two arguments. This makes no difference:
// SQLite ignores the case of table names, and the list is looked up by the other spelling, which
// matches its entry.
void ReIndexBranchMaster(dao::Database& db) {
    rebuildIndexes(db, "BRANCHMaster", commonFileIndexes("BranchMaster"));
}
void ReIndexBranchMaster() {
    ReIndexBranchMaster(gdbCommon);
}
void ReIndexCAPTION_DBF(dao::Database& db) {
    rebuildIndexes(db, "CAPTION_DBF", commonFileIndexes("CAPTION_DBF"));
}
void ReIndexCAPTION_DBF() {
    ReIndexCAPTION_DBF(gdbCommon);
}
// Rebuilds, among others, the index that every GENE_HELP seek depends on. Its CreateIdx
// counterpart stands in the modLicCretCons namespace, not beside this function.
void ReIndexGENE_HELP(dao::Database& db) {
    rebuildIndexes(db, "GENE_HELP", commonFileIndexes("GENE_HELP"));
}
void ReIndexGENE_HELP() {
    ReIndexGENE_HELP(gdbCommon);
}

// Rebuilds five tables under the same all-or-nothing rule as the agency file. No table is exempt
// from the report here: a file without CAPTION_DBF yields a line for it while the other four are
// still committed.
ReIndexResult ReIndexCommonFile(dao::Database& db) {
    using Step = std::pair<const char*, void (*)(dao::Database&)>;
    static const Step steps[] = {
        {"AGENT", &ReIndexAGENT},
        {"BRANCH", &ReIndexBRANCH},
        {"BranchMaster", &ReIndexBranchMaster},
        {"CAPTION_DBF", &ReIndexCAPTION_DBF},
        {"GENE_HELP", &ReIndexGENE_HELP},
    };
    return reindexFile(db, [&](const ReIndexStep& run) {
        for (const auto& [table, step] : steps) {
            // As in ReIndexAgencyFile, the step is copied into the capture, while db is used by
            // reference.
            const auto work = [&, step = step] { step(db); };
            run(table, work, true);
        }
    });
}

ReIndexResult ReIndexCommonFile() {
    return ReIndexCommonFile(gdbCommon);
}

}  // namespace kd::data::modLic1Indx

namespace kd::data::modLicCretCons {

// Uses the same six entries as ReIndexGENE_HELP, among them O_GHLP_TYPE_CODE, without which the
// help functions cannot seek.
void CreateIdxGENE_HELP(dao::TableDef& tableDef) {
    appendIndexes(tableDef, commonFileIndexes("GENE_HELP"));
}

// Removes all rows with this number; a number that matches none deletes nothing. The number is
// bound as a parameter, not joined into the text.
void DeleteAgentMasterRows(dao::Database& db, int agntSno) {
    db.execute("DELETE FROM AgentMaster WHERE Agnt_Sno = ?", dao::opt::None, {agntSno});
}

}  // namespace kd::data::modLicCretCons

namespace kd::data {

// Asks first, then re-indexes the common file and after it the agency file, each in its own
// transaction: if the agency file is rolled back, the common file's new indexes stay. False means
// either that the user declined or that something failed; only the message to tell shows which,
// since nothing is told after a refusal.
bool ReIndexCommand(dao::Database& common, dao::Database& agency,
                    const std::function<bool(const std::string& question)>& askYesNo,
                    const std::function<void(const std::string& message)>& tell) {
    // Without a question callback nothing is re-indexed, as if the answer had been no.
    if (!askYesNo || !askYesNo("ReIndex Tables ?")) return false;
    ReIndexResult result = modLic1Indx::ReIndexCommonFile(common);
    // Runs whatever the common file's outcome was, so that one report covers both files.
    ReIndexResult agencyResult = modLic2Indx::ReIndexAgencyFile(agency);
    // The agency lines go behind the common ones, and success below depends on both files
    // together.
    result.failures.insert(result.failures.end(), agencyResult.failures.begin(), agencyResult.failures.end());
    if (result.ok()) {
        if (tell) tell("ReIndexing completed");
        return true;
    }
    std::string message = "ReIndexing could not rebuild:";
    // One line for each failure under the heading, such as "LOAN_DBF: " followed by the error's
    // own text.
    for (const std::string& f : result.failures) message += "\n" + f;
    // The message callback may be empty; the caller then has only the return value to go by.
    if (tell) tell(message);
    return false;
}

}  // namespace kd::data
