#include <quillon/rpt_schema.h>

namespace quillon {

using dao::DataType;

namespace {
// Columns every definition table starts with.
std::vector<RptColumnDef> withKey(std::vector<RptColumnDef> rest)
{
    std::vector<RptColumnDef> cols = {
        {"Rpt_ID", DataType::Integer, 0, true},
        {"Rpt_SubId", DataType::Long, 0, true},
        {"Rpt_UserID", DataType::Integer, 0, true},
    };
    cols.insert(cols.end(), rest.begin(), rest.end());
    return cols;
}
RptColumnDef flag() { return {"Flag", DataType::Byte, 0, false, dao::Variant(std::uint8_t(0))}; }
}  // namespace

const std::vector<RptTableDef>& rptDefinitionTables()
{
    static const std::vector<RptTableDef> tables = {
        {"Reports",
         withKey({
             {"Rpt_Name", DataType::Text, 60, true},
             {"Rpt_Short", DataType::Text, 20, true},
             {"Printer_Code", DataType::Integer},
             {"PaperSize_Code", DataType::Integer},
             {"Rpt_LandScape", DataType::Boolean},
             {"Has_SubRpt", DataType::Boolean},
             {"Rpt_Header", DataType::Integer},
             {"Rpt_Footer", DataType::Integer},
             {"Page_Header", DataType::Integer},
             {"CPage_Header", DataType::Integer},
             {"Page_Footer", DataType::Integer},
             {"Rpt_Details", DataType::Integer},
             {"Rpt_Squeese", DataType::Boolean, 0, false, dao::Variant(true)},
             {"Rpt_EnableBGPrinting", DataType::Boolean},
             {"Rpt_Draft", DataType::Boolean},
             {"System_Created", DataType::Boolean},
             {"Rpt_Org_UserId", DataType::Integer, 0, false, dao::Variant(std::int16_t(-1))},
             {"RPT_LANGUAGE", DataType::Text, 50},
             {"Custom_SizedPaper", DataType::Boolean},
             {"Custom_Width", DataType::Long},
             {"Custom_Height", DataType::Long},
             flag(),
         }),
         {
             {"O_RPT_ID", "Rpt_ID;Rpt_SubId;Rpt_UserID", true, true},
             {"O_RPT_NAME", "Rpt_Name", true},
             {"O_RPT_SHORT", "Rpt_Short", true},
             {"O_RPT_ID_NAME", "Rpt_ID;Rpt_SubId;Rpt_Name"},
             {"O_RPT_ID_ORG_USERID", "Rpt_ID;Rpt_SubId;Rpt_Org_UserId"},
         }},
        {"RptGroups",
         withKey({
             {"Grp_SrNo", DataType::Byte, 0, true},
             {"Grp_ID", DataType::Integer},
             {"Grp_Name", DataType::Text, 50},
             {"Grp_Before", DataType::Integer},
             {"Grp_After", DataType::Integer},
             flag(),
         }),
         {
             {"O_RPTGrp_ID_SrNo", "Rpt_ID;Rpt_SubId;Rpt_UserID;Grp_SrNo", true},
             {"O_RPTGRP_ID_GRPID", "Rpt_ID;Rpt_SubId;Rpt_UserID;Grp_ID"},
         }},
        {"RptSections",
         withKey({
             {"Sec_ID", DataType::Integer, 0, true},
             {"Sec_Name", DataType::Text, 50},
             {"Sec_Len", DataType::Integer},
             {"Sec_Spaces", DataType::Integer},
             {"Sec_Attrib", DataType::Long},
             {"Section_BackColor", DataType::Long},
             {"Bottom_Align", DataType::Boolean},
             {"Section_Squeese", DataType::Boolean},
             {"Sec_OnSamePg", DataType::Boolean},
             flag(),
         }),
         {
             {"O_RPTSEC_ID_SECID", "Rpt_ID;Rpt_SubId;Rpt_UserID;Sec_ID", true},
             {"ReportsRptSections", "Rpt_ID;Rpt_SubId;Rpt_UserID"},
         }},
        {"RptFields",
         {
             {"Rpt_ID", DataType::Integer, 0, true},
             {"Rpt_SubID", DataType::Long, 0, true},
             {"Rpt_UserID", DataType::Integer, 0, true},
             {"Sec_ID", DataType::Integer, 0, true},
             {"Fld_SrNo", DataType::Integer},
             {"Fld_Name", DataType::Text, 50},
             {"Fld_Type", DataType::Integer},
             {"Fld_XPos", DataType::Single},
             {"Fld_YPos", DataType::Single},
             {"Fld_XLen", DataType::Single},
             {"Fld_YLen", DataType::Single},
             {"Fld_Text", DataType::Memo},
             {"Fld_Format", DataType::Text, 100},
             {"Floating_Dec", DataType::Text, 10},
             {"Fld_Printable", DataType::Boolean},
             {"Fld_Confirm", DataType::Boolean},
             {"Fld_NotOnFstPg", DataType::Boolean},
             {"Fld_NotOnLstPg", DataType::Boolean},
             {"Fld_VertAlign", DataType::Byte},
             {"Fld_HorzAlign", DataType::Byte},
             {"Fld_SetMask", DataType::Long, 0, true, dao::Variant(0)},
             {"Font_Name", DataType::Text, 50},
             {"Font_Size", DataType::Integer},
             {"Font_Bold", DataType::Boolean},
             {"Font_Italic", DataType::Boolean},
             {"Font_Underline", DataType::Boolean},
             {"Font_Strikethru", DataType::Boolean},
             {"Fore_Color", DataType::Long},
             {"SubRpt_ID", DataType::Integer},
             {"Flag", DataType::Byte},
             {"Back_Color", DataType::Long},
             {"BackColor_FixedLen", DataType::Boolean},
             {"Border_Style", DataType::Integer},
             {"Trim_Text", DataType::Boolean},
             {"SubRpt_SubID", DataType::Long},
             {"SubRpt_UserID", DataType::Integer},
             {"Fld_OnlyOnFstPg", DataType::Boolean},
             {"Fld_OnlyOnLstPg", DataType::Boolean},
             {"Word_Wrap", DataType::Boolean},
             {"Fld_Id", DataType::Integer},
         },
         {
             {"O_RPTFLD_ID_SECID_YPOS", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_YPos;Fld_SrNo"},
             {"O_RPTFLD_ID_SECID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID"},
             {"O_RPTFLD_ID_SECID_SRNO", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_SrNo"},
             {"O_RPTFLD_ID_SECID_FldText", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_Text"},
             {"O_RPTFLD_ID_SECID_FLDTYPE_FLDTEXT", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_Type;Fld_Text"},
             {"O_RPTFLD_ID_SECID_SUBID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;SubRpt_ID"},
         }},
        {"RptFieldList",
         {
             {"Rpt_ID", DataType::Integer, 0, true},
             {"Rpt_SubID", DataType::Long, 0, true},
             {"Rpt_UserID", DataType::Integer, 0, true},
             {"Sec_ID", DataType::Integer},
             {"Fld_Type", DataType::Integer},
             {"Fld_Text", DataType::Text, 100},
         },
         {
             {"O_RPTFLD_ID_SECID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID"},
         }},
        {"RptDefaults",
         withKey({
             {"Printer_Code", DataType::Integer, 0, true},
             {"PaperSize_Code", DataType::Integer, 0, true},
             flag(),
         }),
         {
             {"O_RPTDEF_ID_PR_PS", "Rpt_ID;Rpt_SubId;Printer_Code;PaperSize_Code", true},
             {"O_RPTDEF_ID", "Rpt_ID;Rpt_SubId;Rpt_UserID"},
         }},
        {"Printers",
         {
             {"Printer_Code", DataType::Integer, 0, true},
             {"Printer_Name", DataType::Text, 255, true},
             flag(),
         },
         {
             {"O_PR_NAME", "Printer_Name", true},
             {"O_PR_CODE", "Printer_Code", true},
         }},
        {"PaperSizes",
         {
             {"PaperSize_Code", DataType::Integer, 0, true},
             {"PaperSize_Name", DataType::Text, 64, true},
             {"Paper_Width", DataType::Long},
             {"Paper_Height", DataType::Long},
             {"Paper_ScaleWidth", DataType::Single},
             {"Paper_ScaleHeight", DataType::Single},
             flag(),
         },
         {
             {"O_PS_NAME", "PaperSize_Name", true},
             {"O_PS_CODE", "PaperSize_Code", true},
         }},
        {"RptFldTypes",
         {
             {"Fld_Type", DataType::Integer, 0, true},
             {"Type_Name", DataType::Text, 50},
             flag(),
         },
         {
             {"O_RPT_FLD_TYPE", "Fld_Type", true},
         }},
        {"RptID",
         {
             {"Rpt_ID", DataType::Integer, 0, true},
             {"Rpt_Name", DataType::Text, 60},
             {"Rpt_Short", DataType::Text, 20},
             flag(),
         },
         {
             {"O_RPT_ID", "Rpt_ID", true},
         }},
        {"RptImages",
         {
             {"Image_Code", DataType::Long, 0, true},
             {"Image_Name", DataType::Text, 255},
             {"Image_Data", DataType::LongBinary},
             flag(),
         },
         {
             {"PrimaryKey", "Image_Code", true, true},
             {"O_RPT_IMAGE_NAME", "Image_Name"},
         }},
        {"rptVersionNo",
         {
             {"VersionNo", DataType::Long},
         },
         {}},
    };
    return tables;
}

void rptCreateDefinitionTables(dao::Database& db)
{
    for (const auto& t : rptDefinitionTables()) {
        if (db.hasTable(t.name))
            continue;
        dao::TableDef td = db.createTableDef(t.name);
        for (const auto& c : t.columns) {
            dao::Field f = td.createField(c.name, c.type, c.size);
            f.setRequired(c.required);
            if (c.type == DataType::Text || c.type == DataType::Memo)
                f.setAllowZeroLength(true);
            if (!c.defaultValue.isEmpty())
                f.setDefaultValue(c.defaultValue);
            td.appendField(f);
        }
        db.appendTableDef(td);
        dao::TableDef created = db.tableDef(t.name);
        for (const auto& i : t.indexes) {
            dao::Index ix = created.createIndex(i.name);
            ix.setFields(i.fields);
            ix.setUnique(i.unique);
            ix.setPrimary(i.primary);
            created.appendIndex(ix);
        }
    }
}

}  // namespace quillon
