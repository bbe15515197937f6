// Layouts of the common data file's own tables (Common.QDW) and of the
// sibling product's tables that share it. The index lists of AGENT, BRANCH,
// CAPTION_DBF, GENE_HELP and the two plan tables belong to their re-index
// routines; the others are only ever made here.

#include "tables_groups.h"

#include <kd/data/common_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/indexes.h>

#include <stdexcept>
#include <string>

namespace kd::data {

namespace {

using T = dao::DataType;

std::vector<FieldDesc> fields_AGENT() {
    return layout({
        Dflt(Fld("Comp_Sno", T::Integer), 0),
        Fld("Othr_Plcy", T::Long),
        Fld("Agnt_Sno", T::Integer),
        Fld("Agnt_Agrp", T::Integer),
        Fld("Brnc_Sno", T::Integer),
        Text("Agnt_Code", 10),
        Text("Agnt_Name", 30),
        addressLines("Agnt_Add", 40),
        Text("Agnt_PhnO", 20),
        Text("Agnt_PhnR", 20),
        Text("Agnt_Mobil", 20),
        Text("Agnt_PagNo", 20),
        Text("Agnt_EMail", 30),
        Text("Agnt_FaxNo", 20),
        Fld("ACapt_Sno", T::Integer),
        Fld("Stamp_Val", T::Currency),
        Fld("Agnt_PNum", T::Long),
        Fld("Nrml_Plcy", T::Long),
        Fld("Serv_Plcy", T::Long),
        Fld("Recd_Plcy", T::Long),
        Fld("Trfr_Plcy", T::Long),
        Fld("Agnt_City", T::Integer),
        Fld("Fin_YearB", T::Date),
        Fld("Fin_YearC", T::Date),
        Fld("Ver_No", T::Currency),
        Fld("Ver_Major", T::Integer),
        Fld("Ver_Minor", T::Integer),
        Fld("Ver_Revision", T::Integer),
        Fld("Agnt_Ask1", T::Boolean),
        Fld("Agnt_Ask2", T::Boolean),
        Fld("Agnt_Ask3", T::Boolean),
        Fld("Agnt_Ask4", T::Boolean),
        Fld("Agnt_Ask5", T::Boolean),
        Fld("Agnt_AskECS", T::Boolean),
        Fld("Agnt_Title", T::Integer),
        Text("Agnt_PinCd", 6),
        Fld("Agnt_DOB", T::Date),
        Text("Agnt_Sex", 1),
        Fld("Agnt_AptDt", T::Date),
        Text("Agnt_EduQ", 15),
        Text("Agnt_BldG", 15),
        Text("Agnt_ProfQ", 15),
        Fld("Agnt_BnkSno", T::Integer),
        Text("Agnt_LicNo", 15),
        Fld("Agnt_LicED", T::Date),
        Fld("Agnt_Priot", T::Integer),
        Fld("Agnt_Club", T::Integer),
        Fld("Agnt_Class", T::Integer),
        Fld("Agnt_Appntd", T::Boolean),
        Fld("DO_Sno", T::Integer),
        Text("DO_Code", 20),
        Fld("DO_Tour", T::Boolean),
        Fld("Conv_Mode", T::Integer),
        Text("Agnt_Note", 50),
        Fld("Agnt_Since", T::Date),
        Fld("Agnt_Qual_Since", T::Date),
        Fld("Under_DO", T::Boolean),
        Fld("Agnt_Logo", T::LongBinary),
        Dflt(Fld("Tran_Upto", T::Date), dao::Date()),
        Dflt(Fld("Agnt_Qfcm", T::Long), 0),
        Text("Agnt_NameH", 40),
        addressLines("Agnt_Add", 50, "H"),
        Fld("Multi_Lang", T::Boolean),
        Text("Ind_Language", 10),
        Fld("Pr_HindiName", T::Boolean),
        Fld("Pnlty_Round", T::Boolean),
        Fld("RD_Pnlty_1To15Upto15_16ToLast_UptoLast", T::Boolean),
        Fld("TDS_Round", T::Boolean),
    });
}

std::vector<FieldDesc> fields_BRANCH() {
    return layout({
        Fld("Comp_Sno", T::Integer), Fld("Brnc_Sno", T::Integer), Text("Brnc_LcCd", 6),
        Text("Brnc_Name", 15),       addressLines("Brnc_Add", 30),       Text("Brnc_DsCd", 30),
        Text("Brnc_Mobil", 20),      Text("Brnc_PagNo", 20),      Text("Brnc_EMail", 30),
        Text("Brnc_FaxNo", 20),
    });
}

std::vector<FieldDesc> fields_CAPTION_DBF() {
    return {
        Fld("Capt_Sno", T::Integer),
        Text("Caption_L1", 76),
        Text("Caption_L2", 76),
    };
}

std::vector<FieldDesc> fields_TORV_MISC() {
    return {
        Fld("Agnt_Agrp", T::Byte),  Fld("Stamp_Val", T::Currency), Fld("Capt_Sno", T::Integer),
        Fld("Prnt_Lines", T::Byte), Fld("PGist_Line", T::Byte),    Fld("Epson1_IBM", T::Byte),
        Fld("Big0_Small", T::Byte), Fld("Norm0_Comp", T::Byte),
    };
}

std::vector<FieldDesc> fields_GENE_HELP() {
    return {
        Fld("Help_Type", T::Byte),  Fld("Help_Code", T::Integer), Text("Help_Desc", 30),
        Text("Help_Short", 5),      Text("Help_DescH", 40),       Text("Help_ShortH", 8),
        Fld("Order_Code", T::Byte), Fld("Plcy_NoDigt", T::Byte),
    };
}

std::vector<FieldDesc> fields_LAN_CTRL() {
    return {
        Fld("Agnt_Agrp", T::Integer),
        Fld("Tabl_Code", T::Byte),
        Fld("Flt_Code", T::Byte),
        Fld("Next_ID", T::Long),
    };
}

std::vector<IndexDesc> indexes_LAN_CTRL() {
    return {
        Idx("O_AGNT_GRP_TABL_FLTCODE", "Agnt_Agrp;Tabl_Code;Flt_Code", false, false),
    };
}

std::vector<FieldDesc> fields_Do_Target() {
    return {
        Fld("Comp_Sno", T::Integer),           Fld("DoTarget_From", T::Date),
        Fld("DoTarget_Upto", T::Date),         Fld("DoTarget_SA", T::Currency),
        Fld("DoTarget_Prem", T::Currency),     Fld("DoTarget_NoOFLives", T::Long),
        Fld("DoTarget_NoOFPols", T::Long),     Fld("DoTarget_Income", T::Currency),
        Fld("DoAchieved_SA", T::Currency),     Fld("DoAchieved_Prem", T::Currency),
        Fld("DoAchieved_NoOFLives", T::Long),  Fld("DoAchieved_NoOFPols", T::Long),
        Fld("DoAchieved_Income", T::Currency), Fld("DoDiff_SA", T::Currency),
        Fld("DoDiff_Prem", T::Currency),       Fld("DoDiff_NoOFLives", T::Long),
        Fld("DoDiff_NoOFPols", T::Long),       Fld("DoDiff_Income", T::Currency),
    };
}

std::vector<IndexDesc> indexes_Do_Target() {
    return {
        Idx("O_DOTARGET_DATE", "DoTarget_From;DoTarget_Upto", false, false),
    };
}

std::vector<FieldDesc> fields_AgentTarget() {
    return {
        Fld("Comp_Sno", T::Integer),
        Fld("Agnt_Sno", T::Integer),
        Text("Agnt_Code", 10),
        Fld("AgTarget_From", T::Date),
        Fld("AgTarget_Upto", T::Date),
        Text("AgTarget_YyyyMm", 6),
        Fld("AgTarget_SA", T::Currency),
        Fld("AgTarget_Prem", T::Currency),
        Fld("AgTarget_NoOfLives", T::Long),
        Fld("AgTarget_NoOfPols", T::Long),
        Fld("AgTarget_Income", T::Currency),
        Fld("AgAchieved_SA", T::Currency),
        Fld("AgAchieved_Prem", T::Currency),
        Fld("AgAchieved_NoOfLives", T::Long),
        Fld("AgAchieved_NoOfPols", T::Long),
        Fld("AgAchieved_Income", T::Currency),
        Fld("AgDiff_SA", T::Currency),
        Fld("AgDiff_Prem", T::Currency),
        Fld("AgDiff_NoOfLives", T::Long),
        Fld("AgDiff_NoOfPols", T::Long),
        Fld("AgDiff_Income", T::Currency),
    };
}

std::vector<FieldDesc> fields_BV() {
    return {
        Fld("S_No", T::Integer),          Fld("Dt_From", T::Date),
        Fld("Dt_Upto", T::Date),          Text("Agent_Code", 10),
        Fld("Agent_Sno", T::Integer),     Fld("No_of_Lives", T::Long),
        Fld("No_of_Policy", T::Long),     Fld("Total_SA", T::Currency),
        Fld("Total_FYPrem", T::Currency), Fld("Total_RenPrem", T::Currency),
        Fld("FY_Laps", T::Long),          Fld("SY_Laps", T::Long),
        Fld("TY_Laps", T::Long),          Fld("SubY_Laps", T::Long),
        Fld("FY_Laps_Prem", T::Currency), Fld("SY_Laps_Prem", T::Currency),
        Fld("TY_Laps_Prem", T::Currency), Fld("SubY_Laps_Prem", T::Currency),
        Fld("FYComm", T::Currency),       Fld("FYRComm", T::Currency),
        Fld("LivesInForce", T::Long),     Fld("Agnt_Club", T::Byte),
    };
}

std::vector<FieldDesc> fields_LAPS() {
    return {
        Fld("Agent_Sno", T::Integer), Fld("Dt_From", T::Date),      Fld("Dt_Upto", T::Date),
        Fld("Indv_Sno", T::Long),     Text("Indv_Name", 40),        Fld("Indv_DOC", T::Date),
        Fld("Indv_Plan", T::Integer), Text("Indv_Type", 2),         Fld("Indv_Term", T::Byte),
        Fld("Indv_ppTrm", T::Byte),   Fld("Indv_Mode", T::Integer), Fld("Plcy_LNum", T::Long),
        Fld("Sum_Ass", T::Currency),  Fld("PremAmt", T::Currency),  Fld("Indv_FUP", T::Date),
        Text("Remarks", 50),
    };
}

std::vector<FieldDesc> fields_EDITED_CLUB_DATA() {
    return {
        Fld("Agent_Sno", T::Integer), Fld("Dt_From", T::Date),      Fld("Dt_Upto", T::Date),
        Fld("No_of_Lives", T::Long),  Fld("Total_SA", T::Currency), Fld("FYComm", T::Currency),
        Fld("FYRComm", T::Currency),  Fld("LivesInForce", T::Long), Fld("Agnt_Club", T::Byte),
    };
}

std::vector<IndexDesc> indexes_EDITED_CLUB_DATA() {
    return {
        Idx("O_FROM_AGNT_SNO", "Dt_From;Agent_Sno", false, false),
        Idx("O_AGNT_SNO_FROM", "Agent_Sno;Dt_From", false, false),
    };
}

std::vector<FieldDesc> fields_COMBI_NMAST() {
    return {
        Fld("Combi_Plan_Id", T::Integer),
        Text("Combi_Plan_Name", 35),
        Fld("Combi_Efft_From", T::Date),
        Fld("Combi_Efft_Upto", T::Date),
        Fld("Combi_Multi_Company", T::Boolean),
        Fld("Combi_Flexible_Term", T::Boolean),
        Fld("Combi_Visible", T::Boolean),
        Fld("Combi_CalcBySAOrPrem", T::Boolean),
        Fld("Combi_Min_Total_SA", T::Currency),
        Fld("Combi_Min_Total_Prem", T::Currency),
        Text("Combi_Remarks", 50),
    };
}

std::vector<FieldDesc> fields_COMBI_COMBINATION() {
    return {
        Fld("Combi_Plan_Id", T::Integer),
        Fld("Combi_Plan_SrNo", T::Integer),
        Fld("CP_Comp_Sno", T::Integer),
        Fld("CP_Plcy_Tbl", T::Integer),
        Text("CP_Plcy_Type", 1),
        Fld("CP_Plcy_Term", T::Byte),
        Fld("CP_Plcy_PPTrm", T::Byte),
        Fld("CP_Flexible_Term", T::Boolean),
        Fld("CP_CalcBySAOrPrem", T::Boolean),
        Fld("CP_SA_PrCntg", T::Currency),
        Fld("CP_Prmm_PrCntg", T::Currency),
        Fld("CP_Plcy_EAge1", T::Byte),
        Fld("CP_Add_This_Plan", T::Boolean),
    };
}

std::vector<IndexDesc> indexes_BV() {
    return {
        Idx("O_SNO", "S_No", false, false),
        Idx("O_FROM_AGNT_SNO", "Dt_From;Agent_Sno", false, false),
        Idx("O_AGNT_SNO_FROM", "Agent_Sno;Dt_From", false, false),
    };
}

std::vector<IndexDesc> indexes_LAPS() {
    return {
        Idx("O_FROM_AGNT_SNO", "Dt_From;Agent_Sno;Plcy_LNum", false, false),
        Idx("O_AGNT_SNO_FROM", "Agent_Sno;Dt_From;Plcy_LNum", false, false),
    };
}

// The summary and the monthly agent-target tables share one layout; only the
// monthly one has the month field.
std::vector<FieldDesc> agentTargetFields(bool monthly) {
    std::vector<FieldDesc> f;
    for (auto& fd : fields_AgentTarget())
        if (monthly || !sameName(fd.name, "AgTarget_YyyyMm")) f.push_back(fd);
    return f;
}

TableDesc make(const std::string& name, std::vector<FieldDesc> fields, std::vector<IndexDesc> indexes) {
    return TableDesc{name, std::move(fields), std::move(indexes), {}};
}

}  // namespace

const TableDesc& tblAGENT() {
    static const TableDesc d = make("AGENT", fields_AGENT(), commonFileIndexes("AGENT"));
    return d;
}
const TableDesc& tblBRANCH() {
    static const TableDesc d = make("BRANCH", fields_BRANCH(), commonFileIndexes("BRANCH"));
    return d;
}
const TableDesc& tblCAPTION_DBF() {
    static const TableDesc d = make("CAPTION_DBF", fields_CAPTION_DBF(), commonFileIndexes("CAPTION_DBF"));
    return d;
}
const TableDesc& tblTORV_MISC() {
    static const TableDesc d = make("TORV_MISC", fields_TORV_MISC(), {});
    return d;
}
const TableDesc& tblGENE_HELP() {
    static const TableDesc d = make("GENE_HELP", fields_GENE_HELP(), commonFileIndexes("GENE_HELP"));
    return d;
}
const TableDesc& tblLAN_CTRL() {
    static const TableDesc d = make("LAN_CTRL", fields_LAN_CTRL(), indexes_LAN_CTRL());
    return d;
}
const TableDesc& tblDo_Target() {
    static const TableDesc d = make("Do_Target", fields_Do_Target(), indexes_Do_Target());
    return d;
}
const TableDesc& tblDo_Agent_Target_Summary() {
    static const TableDesc d =
        make("Do_Agent_Target_Summary", agentTargetFields(false),
             {Idx("O_AGNT_CODE_FROM_UPTO", "Agnt_Code;AgTarget_From;AgTarget_Upto", false, false),
              Idx("O_AGNT_SNO_FROM_UPTO", "Agnt_Sno;AgTarget_From;AgTarget_Upto", false, false)});
    return d;
}
TableDesc agentTargetTable(const std::string& name) {
    return make(name, agentTargetFields(true),
                {Idx("O_AGNT_CODE_FROM_UPTO", "Agnt_Code;AgTarget_From;AgTarget_Upto", false, false),
                 Idx("O_AGNT_CODE_FROM_UPTO_MONTH", "Agnt_Code;AgTarget_From;AgTarget_Upto;AgTarget_YyyyMm",
                     false, false),
                 Idx("O_AGNT_SNO_FROM_UPTO_MONTH", "Agnt_Sno;AgTarget_From;AgTarget_Upto;AgTarget_YyyyMm",
                     false, false),
                 Idx("O_AGNT_SNO_MONTH", "Agnt_Sno;AgTarget_YyyyMm", false, false)});
}
TableDesc businessSummaryTable(const std::string& name, bool withCommission) {
    auto f = fields_BV();
    if (!withCommission) f.resize(18);
    return make(name, std::move(f), indexes_BV());
}
TableDesc policyListTable(const std::string& name) {
    return make(name, fields_LAPS(), indexes_LAPS());
}
TableDesc clubDataTable(const std::string& name) {
    return make(name, fields_EDITED_CLUB_DATA(), indexes_EDITED_CLUB_DATA());
}
const TableDesc& tblCOMBI_NMAST() {
    static const TableDesc d = make("COMBI_NMAST", fields_COMBI_NMAST(), commonFileIndexes("COMBI_NMAST"));
    return d;
}
const TableDesc& tblCOMBI_COMBINATION() {
    static const TableDesc d =
        make("COMBI_COMBINATION", fields_COMBI_COMBINATION(), commonFileIndexes("COMBI_COMBINATION"));
    return d;
}

std::vector<TableDesc> commonFileTables() {
    std::vector<TableDesc> t = {tblDo_Target(),
                                tblDo_Agent_Target_Summary(),
                                agentTargetTable("DO_AGENT_TARGET"),
                                tblAGENT(),
                                tblGENE_HELP(),
                                tblBRANCH(),
                                tblCAPTION_DBF(),
                                tblTORV_MISC(),
                                tblLAN_CTRL(),
                                tblCOMBI_NMAST(),
                                tblCOMBI_COMBINATION()};
    t.push_back(businessSummaryTable("DO_FIN_YEAR_BV", true));
    for (const char* n : {"DO_AGENCY_YEAR_BV", "DO_APPR_YEAR_BV", "DO_CAL_YEAR_BV"})
        t.push_back(businessSummaryTable(n, false));
    for (const char* n : {"DO_FIN_YEAR_LAPS", "DO_AGENCY_YEAR_LAPS", "DO_APPR_YEAR_LAPS", "DO_CAL_YEAR_LAPS"})
        t.push_back(policyListTable(n));
    t.push_back(clubDataTable("EDITED_CLUB_DATA"));
    return t;
}

}  // namespace kd::data
