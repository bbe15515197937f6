/*
 * Describes the tables of a report definition database as data and creates those a database does
 * not have yet. Five builder functions each return one group of descriptors, rptDefinitionTables
 * joins them into a single list on first use, and rptCreateDefinitionTables walks that list. A
 * table added to a builder is therefore picked up by creation without further changes. The item
 * table of the older layout is derived from the RptFields descriptor and stays outside the list,
 * so it is not created along with the others.
 */
#include <quillon/rpt_schema.h>

namespace quillon {

using dao::DataType;
using dao::Dflt;
using dao::FieldDesc;
using dao::Fld;
using dao::Idx;
using dao::Memo;
using dao::Req;
using dao::TableDesc;
using dao::Text;

namespace {
// Columns every definition table starts with.
std::vector<FieldDesc> withKey(std::vector<FieldDesc> rest)
{
    // The key columns come first, so a table's own columns start at the fourth place: in Reports
    // that is Rpt_Name. The types fit the engine's arguments, a 16-bit report id, a 32-bit sub id
    // and a 16-bit user id. Rpt_SubId is spelled with a small d here, while RptFields and
    // RptFieldList write Rpt_SubID and for that reason list their key columns themselves.
    std::vector<FieldDesc> cols = {
        Req(Fld("Rpt_ID", DataType::Integer)),
        Req(Fld("Rpt_SubId", DataType::Long)),
        Req(Fld("Rpt_UserID", DataType::Integer)),
    };
    cols.insert(cols.end(), rest.begin(), rest.end());
    return cols;
}
// The default is built as an unsigned byte to fit the Byte column. Tables made with withKey have
// to call this themselves, as withKey adds only the key; withChartKey appends it on its own.
// RptFields declares its Flag column without this default, so a row added there gets no 0 from the
// definition.
FieldDesc flag() { return Dflt(Fld("Flag", DataType::Byte), dao::Variant(std::uint8_t(0))); }
// Columns every chart table starts with: the chart key.
std::vector<FieldDesc> withChartKey(std::vector<FieldDesc> rest)
{
    // Unlike the report key, the chart sub id is a 16-bit Integer. A report item names its chart
    // through SubRpt_SubID, which is a Long, so the sub id of a chart has to stay within -32768 to
    // 32767 even though the item's column could hold more.
    std::vector<FieldDesc> cols = {
        Req(Fld("Chrt_ID", DataType::Integer)),
        Req(Fld("Chrt_Sub_ID", DataType::Integer)),
        Req(Fld("Chrt_User_ID", DataType::Integer)),
    };
    cols.insert(cols.end(), rest.begin(), rest.end());
    // Added after the table's own columns, so Flag is the last column of these tables. An entry
    // passed to withChartKey must not list it as well, or the table would get the column twice.
    cols.push_back(flag());
    return cols;
}

// The report, its groups and its sections.
std::vector<TableDesc> rptSchemaReportAndSectionTables()
{
    // Groups and sections repeat the full report key and add a number of their own, Grp_SrNo or
    // Sec_ID, to tell the rows of one report apart. Grp_SrNo is a Byte, so it has to stay within 0
    // to 255. The column lists of the indexes are plain strings separated by semicolons: renaming
    // a column means changing each index that names it. Rpt_Squeese and Rpt_Org_UserId start as
    // true and -1; the other Boolean columns of Reports have no default here.
    return {
        {"Reports",
         withKey({
             Req(Text("Rpt_Name", 60)),
             Req(Text("Rpt_Short", 20)),
             Fld("Printer_Code", DataType::Integer),
             Fld("PaperSize_Code", DataType::Integer),
             Fld("Rpt_LandScape", DataType::Boolean),
             Fld("Has_SubRpt", DataType::Boolean),
             Fld("Rpt_Header", DataType::Integer),
             Fld("Rpt_Footer", DataType::Integer),
             Fld("Page_Header", DataType::Integer),
             Fld("CPage_Header", DataType::Integer),
             Fld("Page_Footer", DataType::Integer),
             Fld("Rpt_Details", DataType::Integer),
             Dflt(Fld("Rpt_Squeese", DataType::Boolean), dao::Variant(true)),
             Fld("Rpt_EnableBGPrinting", DataType::Boolean),
             Fld("Rpt_Draft", DataType::Boolean),
             Fld("System_Created", DataType::Boolean),
             Dflt(Fld("Rpt_Org_UserId", DataType::Integer), dao::Variant(std::int16_t(-1))),
             Text("RPT_LANGUAGE", 50),
             Fld("Custom_SizedPaper", DataType::Boolean),
             Fld("Custom_Width", DataType::Long),
             Fld("Custom_Height", DataType::Long),
             flag(),
         }),
         {
             Idx("O_RPT_ID", "Rpt_ID;Rpt_SubId;Rpt_UserID", true, true),
             Idx("O_RPT_NAME", "Rpt_Name", false, true),
             Idx("O_RPT_SHORT", "Rpt_Short", false, true),
             Idx("O_RPT_ID_NAME", "Rpt_ID;Rpt_SubId;Rpt_Name", false, false),
             Idx("O_RPT_ID_ORG_USERID", "Rpt_ID;Rpt_SubId;Rpt_Org_UserId", false, false),
         }},
        {"RptGroups",
         withKey({
             Req(Fld("Grp_SrNo", DataType::Byte)),
             Fld("Grp_ID", DataType::Integer),
             Text("Grp_Name", 50),
             Fld("Grp_Before", DataType::Integer),
             Fld("Grp_After", DataType::Integer),
             flag(),
         }),
         {
             Idx("O_RPTGrp_ID_SrNo", "Rpt_ID;Rpt_SubId;Rpt_UserID;Grp_SrNo", false, true),
             Idx("O_RPTGRP_ID_GRPID", "Rpt_ID;Rpt_SubId;Rpt_UserID;Grp_ID", false, false),
         }},
        {"RptSections",
         withKey({
             Req(Fld("Sec_ID", DataType::Integer)),
             Text("Sec_Name", 50),
             Fld("Sec_Len", DataType::Integer),
             Fld("Sec_Spaces", DataType::Integer),
             Fld("Sec_Attrib", DataType::Long),
             Fld("Section_BackColor", DataType::Long),
             Fld("Bottom_Align", DataType::Boolean),
             Fld("Section_Squeese", DataType::Boolean),
             Fld("Sec_OnSamePg", DataType::Boolean),
             flag(),
         }),
         {
             Idx("O_RPTSEC_ID_SECID", "Rpt_ID;Rpt_SubId;Rpt_UserID;Sec_ID", false, true),
             Idx("ReportsRptSections", "Rpt_ID;Rpt_SubId;Rpt_UserID", false, false),
         }},
    };
}

// The fields a report places and the list they are picked from.
std::vector<TableDesc> rptSchemaFieldTables()
{
    // Fld_Text is a Memo in RptFields but limited to 100 characters in RptFieldList, so a long
    // text fits the item and not the list. Positions and lengths are Single and keep fractions.
    // Fld_SetMask is required and starts at 0: SendSection combines the mask with the enabled
    // sets, and 0 matches none of them, which leaves the choice to the item's printable flag. Both
    // tables have an index called O_RPTFLD_ID_SECID, so an index name identifies an index only
    // together with its table.
    return {
        {"RptFields",
         {
             Req(Fld("Rpt_ID", DataType::Integer)),
             Req(Fld("Rpt_SubID", DataType::Long)),
             Req(Fld("Rpt_UserID", DataType::Integer)),
             Req(Fld("Sec_ID", DataType::Integer)),
             Fld("Fld_SrNo", DataType::Integer),
             Text("Fld_Name", 50),
             Fld("Fld_Type", DataType::Integer),
             Fld("Fld_XPos", DataType::Single),
             Fld("Fld_YPos", DataType::Single),
             Fld("Fld_XLen", DataType::Single),
             Fld("Fld_YLen", DataType::Single),
             Memo("Fld_Text"),
             Text("Fld_Format", 100),
             Text("Floating_Dec", 10),
             Fld("Fld_Printable", DataType::Boolean),
             Fld("Fld_Confirm", DataType::Boolean),
             Fld("Fld_NotOnFstPg", DataType::Boolean),
             Fld("Fld_NotOnLstPg", DataType::Boolean),
             Fld("Fld_VertAlign", DataType::Byte),
             Fld("Fld_HorzAlign", DataType::Byte),
             Dflt(Req(Fld("Fld_SetMask", DataType::Long)), dao::Variant(0)),
             Text("Font_Name", 50),
             Fld("Font_Size", DataType::Integer),
             Fld("Font_Bold", DataType::Boolean),
             Fld("Font_Italic", DataType::Boolean),
             Fld("Font_Underline", DataType::Boolean),
             Fld("Font_Strikethru", DataType::Boolean),
             Fld("Fore_Color", DataType::Long),
             Fld("SubRpt_ID", DataType::Integer),
             Fld("Flag", DataType::Byte),
             Fld("Back_Color", DataType::Long),
             Fld("BackColor_FixedLen", DataType::Boolean),
             Fld("Border_Style", DataType::Integer),
             Fld("Trim_Text", DataType::Boolean),
             Fld("SubRpt_SubID", DataType::Long),
             Fld("SubRpt_UserID", DataType::Integer),
             Fld("Fld_OnlyOnFstPg", DataType::Boolean),
             Fld("Fld_OnlyOnLstPg", DataType::Boolean),
             Fld("Word_Wrap", DataType::Boolean),
             Fld("Fld_Id", DataType::Integer),
         },
         {
             Idx("O_RPTFLD_ID_SECID_YPOS", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_YPos;Fld_SrNo", false, false),
             Idx("O_RPTFLD_ID_SECID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID", false, false),
             Idx("O_RPTFLD_ID_SECID_SRNO", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_SrNo", false, false),
             Idx("O_RPTFLD_ID_SECID_FldText", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_Text", false, false),
             Idx("O_RPTFLD_ID_SECID_FLDTYPE_FLDTEXT", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_Type;Fld_Text", false, false),
             Idx("O_RPTFLD_ID_SECID_SUBID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;SubRpt_ID", false, false),
         }},
        {"RptFieldList",
         {
             Req(Fld("Rpt_ID", DataType::Integer)),
             Req(Fld("Rpt_SubID", DataType::Long)),
             Req(Fld("Rpt_UserID", DataType::Integer)),
             Fld("Sec_ID", DataType::Integer),
             Fld("Fld_Type", DataType::Integer),
             Text("Fld_Text", 100),
             Fld("Fld_Id", DataType::Integer),
         },
         {
             Idx("O_RPTFLD_ID_SECID", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID", false, false),
         }},
    };
}

// Defaults, printers, paper, field types, numbering and images.
std::vector<TableDesc> rptSchemaSetupTables()
{
    // O_RPTDEF_ID_PR_PS leaves out Rpt_UserID, so rows of RptDefaults that differ only in the user
    // have the same key there. Printer_Code is a 16-bit Integer like the code FitToPrinter passes
    // on; that function uses 0 for a printer without a code, so a Printers row numbered 0 could
    // not be told from a missing one. Rpt_Name and Rpt_Short have the same widths in RptID as in
    // Reports, 60 and 20, and should change together so that a name fits both.
    return {
        {"RptDefaults",
         withKey({
             Req(Fld("Printer_Code", DataType::Integer)),
             Req(Fld("PaperSize_Code", DataType::Integer)),
             flag(),
         }),
         {
             Idx("O_RPTDEF_ID_PR_PS", "Rpt_ID;Rpt_SubId;Printer_Code;PaperSize_Code", false, true),
             Idx("O_RPTDEF_ID", "Rpt_ID;Rpt_SubId;Rpt_UserID", false, false),
         }},
        {"Printers",
         {
             Req(Fld("Printer_Code", DataType::Integer)),
             Req(Text("Printer_Name", 255)),
             flag(),
         },
         {
             Idx("O_PR_NAME", "Printer_Name", false, true),
             Idx("O_PR_CODE", "Printer_Code", false, true),
         }},
        {"PaperSizes",
         {
             Req(Fld("PaperSize_Code", DataType::Integer)),
             Req(Text("PaperSize_Name", 64)),
             Fld("Paper_Width", DataType::Long),
             Fld("Paper_Height", DataType::Long),
             Fld("Paper_ScaleWidth", DataType::Single),
             Fld("Paper_ScaleHeight", DataType::Single),
             flag(),
         },
         {
             Idx("O_PS_NAME", "PaperSize_Name", false, true),
             Idx("O_PS_CODE", "PaperSize_Code", false, true),
         }},
        {"RptFldTypes",
         {
             Req(Fld("Fld_Type", DataType::Integer)),
             Text("Type_Name", 50),
             flag(),
         },
         {
             Idx("O_RPT_FLD_TYPE", "Fld_Type", false, true),
         }},
        {"RptID",
         {
             Req(Fld("Rpt_ID", DataType::Integer)),
             Text("Rpt_Name", 60),
             Text("Rpt_Short", 20),
             flag(),
         },
         {
             Idx("O_RPT_ID", "Rpt_ID", false, true),
         }},
        {"RptImages",
         {
             Req(Fld("Image_Code", DataType::Long)),
             Text("Image_Name", 255),
             Fld("Image_Data", DataType::LongBinary),
             flag(),
         },
         {
             Idx("PrimaryKey", "Image_Code", true, true),
             Idx("O_RPT_IMAGE_NAME", "Image_Name", false, false),
         }},
        // Chart definitions: one Charts row per chart, and rows per element
        // (backdrop, font, axis) and per series; an element or series
        // without a row keeps the chart's defaults.
    };
}

// Charts, their axes and their elements' backgrounds.
std::vector<TableDesc> rptSchemaChartTables()
{
    // Each index here begins with the three chart key columns in the same order. Those three
    // values alone lead to one chart's row in Charts, and a Chrt_Element_ID is needed in addition
    // to reach a single axis or backdrop. No_of_Cols is required and starts at 1, so a chart row
    // stored without it still has one column; the default is built as a 16-bit value to fit the
    // Integer column.
    return {
        {"Charts",
         withChartKey({
             Text("Chrt_Name", 50),
             Fld("Chrt_Type", DataType::Integer),
             Fld("Stacking", DataType::Boolean),
             Fld("Hide_Legend", DataType::Boolean),
             Text("Ttl_Text", 255),
             Text("Foot_Text", 255),
             Text("X_Axis_Ttl_Text", 255),
             Text("Y_Axis_Ttl_Text", 255),
             Text("Sec_Y_Axis_Ttl_Text", 255),
             Dflt(Req(Fld("No_of_Cols", DataType::Integer)), dao::Variant(std::int16_t(1))),
             Dflt(Fld("Usr_Modified", DataType::Boolean), dao::Variant(false)),
         }),
         {
             Idx("O_CHRT_ID", "Chrt_ID;Chrt_Sub_ID;Chrt_User_ID", true, true),
             Idx("O_CHRT_NAME", "Chrt_ID;Chrt_Name", false, false),
         }},
        {"ChrtAxes",
         withChartKey({
             Req(Fld("Chrt_Element_ID", DataType::Integer)),
             Fld("Axis_Wdth", DataType::Long),
             Fld("Axis_Color", DataType::Long),
             Fld("Hide_Axis_Scale", DataType::Boolean),
             Fld("GrdLine_Style", DataType::Integer),
             Fld("GrdLine_Color", DataType::Long),
             Fld("GrdLine_Wdth", DataType::Long),
             Fld("Divisions", DataType::Long),
             Fld("Div_per_Tic", DataType::Long),
         }),
         {
             Idx("O_CHRTAXES_ID", "Chrt_ID;Chrt_Sub_ID;Chrt_User_ID;Chrt_Element_ID", true, true),
         }},
        {"ChrtElementsBkgrnd",
         withChartKey({
             Req(Fld("Chrt_Element_ID", DataType::Integer)),
             Fld("Style", DataType::Integer),
             Fld("Color", DataType::Long),
             Fld("Pattern", DataType::Integer),
             Fld("Pttrn_Color", DataType::Long),
             Fld("Brdr_Style", DataType::Integer),
             Fld("Brdr_Wdth", DataType::Long),
             Fld("Brdr_Color", DataType::Long),
             Fld("Space_Color", DataType::Long),
             Fld("Loc_Type", DataType::Integer),
             Fld("MinX", DataType::Single),
             Fld("MinY", DataType::Single),
             Fld("MaxX", DataType::Single),
             Fld("MaxY", DataType::Single),
             Fld("Chrt_Hgt", DataType::Single),
             Fld("Chrt_Wdth", DataType::Single),
         }),
         {
             Idx("O_CHRTBKGRND_ID", "Chrt_ID;Chrt_Sub_ID;Chrt_User_ID;Chrt_Element_ID", true, true),
         }},
    };
}

// Chart fonts, series and elements, and the definition's version.
std::vector<TableDesc> rptSchemaChartStyleAndVersionTables()
{
    // Font_Size is Currency here and Integer in RptFields, so a size such as 8.25 is kept exactly
    // for a chart element but not for a report item. The font rows use the same four-part key as
    // ChrtAxes and ChrtElementsBkgrnd, so one element id finds its row in each of them.
    // ChrtElements has no chart key because its names apply to all charts, and it therefore adds
    // flag() itself. rptVersionNo has neither key nor index.
    return {
        {"ChrtElementsFont",
         withChartKey({
             Req(Fld("Chrt_Element_ID", DataType::Integer)),
             Text("Font_Name", 50),
             Fld("Font_Size", DataType::Currency),
             Fld("Font_Bold", DataType::Boolean),
             Fld("Font_Italic", DataType::Boolean),
             Fld("Font_Underline", DataType::Boolean),
             Fld("Font_Strikethru", DataType::Boolean),
             Fld("Fore_Color", DataType::Long),
         }),
         {
             Idx("O_CHRTFONT_ID", "Chrt_ID;Chrt_Sub_ID;Chrt_User_ID;Chrt_Element_ID", true, true),
         }},
        {"ChrtSeries",
         withChartKey({
             Req(Fld("Chrt_Series_No", DataType::Integer)),
             Fld("Hide_Series", DataType::Boolean),
             Fld("Show_Markers", DataType::Boolean),
             Fld("Type", DataType::Integer),
             Fld("Style", DataType::Integer),
             Fld("Color", DataType::Long),
             Fld("Pattern", DataType::Integer),
             Fld("Pttrn_Color", DataType::Long),
             Fld("Brdr_Style", DataType::Integer),
             Fld("Brdr_Wdth", DataType::Long),
             Fld("Brdr_Color", DataType::Long),
             Fld("Line_style", DataType::Integer),
             Fld("Line_Wdth", DataType::Long),
             Fld("Line_Color", DataType::Long),
             Fld("Show_GuideLines", DataType::Boolean),
             Fld("GuideLine_Style", DataType::Integer),
             Fld("GuideLine_Wdth", DataType::Long),
             Fld("GuideLine_Color", DataType::Long),
         }),
         {
             Idx("O_CHRTSERIES_NO", "Chrt_ID;Chrt_Sub_ID;Chrt_User_ID;Chrt_Series_No", true, true),
         }},
        // The names of the chart elements (ids 1 to 15).
        {"ChrtElements",
         {
             Req(Fld("Chrt_Element_ID", DataType::Integer)),
             Text("Chrt_Element_Name", 50),
             flag(),
         },
         {
             Idx("O_CHRT_ELEMENT_ID", "Chrt_Element_ID", true, true),
         }},
        {"rptVersionNo",
         {
             Fld("VersionNo", DataType::Long),
         },
         {}},
    };
}
}  // namespace

const std::vector<TableDesc>& rptDefinitionTables()
{
    // Built once, on the first call, and initialised by one thread even if several arrive
    // together. Callers get a reference to the same list each time, so they can keep pointers to
    // its descriptors while the program runs.
    static const std::vector<TableDesc> tables = [] {
        std::vector<TableDesc> all;
        // The vector a builder returns lives until its loop ends and is then discarded, so its
        // descriptors can be moved out instead of copied. The order of these loops is the order in
        // which missing tables are created: 3 tables for report, groups and sections, then 2, 6, 3
        // and 4, 18 in all.
        for (TableDesc& t : rptSchemaReportAndSectionTables()) all.push_back(std::move(t));
        for (TableDesc& t : rptSchemaFieldTables()) all.push_back(std::move(t));
        for (TableDesc& t : rptSchemaSetupTables()) all.push_back(std::move(t));
        for (TableDesc& t : rptSchemaChartTables()) all.push_back(std::move(t));
        for (TableDesc& t : rptSchemaChartStyleAndVersionTables()) all.push_back(std::move(t));
        return all;
    }();
    return tables;
}

// Describes the older item table by copying RptFields and changing its name and indexes. A column
// added to RptFields therefore turns up here too; if the older layout must stay without it, it has
// to be taken out again in this function.
const TableDesc& rptOlderLayoutItemsTable()
{
    static const TableDesc t = [] {
        TableDesc items;
        // The match is by exact name. If RptFields were renamed in its builder, nothing would be
        // copied and the result would have no columns, without any error at this point.
        for (const TableDesc& d : rptDefinitionTables())
            if (d.name == "RptFields") items = d;
        items.name = "RptFields105";
        // Replaces all the copied indexes. O_RPTFLD_ID_SECID_YPOS keeps its name but ends in
        // Fld_XPos instead of Fld_SrNo. Take two items at the same height, number 1 at position
        // 900 and number 2 at position 100: the RptFields index puts number 1 first, this one
        // number 2.
        items.indexes = {
            Idx("O_RPTFLD_ID_SECID_FldText", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_Text", false, false),
            Idx("O_RPTFLD_ID_SECID_YPOS", "Rpt_ID;Rpt_SubID;Rpt_UserID;Sec_ID;Fld_YPos;Fld_XPos", false, false),
        };
        return items;
    }();
    return t;
}

// Only the names of existing tables are checked. A table that is already there keeps its columns
// and indexes, so a column added to a descriptor reaches new databases only and needs a separate
// step for existing ones. A repeated call creates just what is still missing, which also lets it
// carry on after an earlier call stopped with an error. It adds no rows itself, so the version
// number and the chart element names have to be stored separately.
void rptCreateDefinitionTables(dao::Database& db)
{
    for (const auto& t : rptDefinitionTables()) {
        if (!db.hasTable(t.name))
            dao::createTable(db, t);
    }
}

}  // namespace quillon
