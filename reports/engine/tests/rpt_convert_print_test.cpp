// A user's copy of a shipped report, converted to the shipped changes, prints
// with the new layout and the user's own items.

#include <quillon/rpt_convert.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_described.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>

#include <reporttest/golden_pages.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Converts a user's copy of report 9007 against a newer shipped definition, then prints the
// converted copy and compares the pages with a golden set. Both definitions are held as text: the
// shipped one is built into a database file in the layouts' own folder, and the copy is what
// ReportLayouts is made from. The order matters: the report file is closed, converted and opened
// again before the report is printed from it.
const char* const kConvPrintCopy = R"(
@identity Rpt_ID=9007 Rpt_SubId=0 Rpt_UserID=5
[Reports]
Rpt_Name = My pass book list
Rpt_Short = MYPB
Printer_Code = 1
PaperSize_Code = 9
Rpt_Header = 1
Rpt_Details = 2
Rpt_Org_UserId = 1

@table RptSections
Sec_ID | Sec_Name      | Sec_Len
1      | Report header | 600
2      | Details       | 0

@table RptFields
Sec_ID | Fld_Id | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text       | Fld_Printable
1      | 1      | rptTEXT  | 720      | 120      | 6000     | 300      | Pass book list | True
1      | 2      | rptTEXT  | 7000     | 120      | 3000     | 300      | Agent's own    | True
)";

// The flags carry the change: item 1 is marked 2 and item 3 is marked 1. Item 3 starts at 700 and
// is 300 high, so it ends at 1000, past the copy's header length of 600 but within the shipped
// 1200.
const char* const kConvPrintShipped = R"(
@identity Rpt_ID=9007 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pass book list
Rpt_Short = PB
Printer_Code = 1
PaperSize_Code = 9
Rpt_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name      | Sec_Len | Flag
1      | Report header | 1200    | 2
2      | Details       | 0       | 0

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text              | Fld_Printable | Flag
1      | 1      | 1        | rptTEXT  | 720      | 120      | 6000     | 300      | Pass Book Statement   | True          | 2
1      | 3      | 2        | rptTEXT  | 720      | 700      | 6000     | 300      | Accounts of the agent | True          | 1
)";

TEST(RptConvertPrint, ConvertedCopyPrintsTheShippedChanges)
{
    quillon::setRptMessageHandler([](const std::string&, int style, const std::string&) {
        return quillon::rptDefaultAnswer(style);
    });
    kd::reporttest::ReportLayouts layouts({kConvPrintCopy});
    const std::string shipped = layouts.folder() + "/Dofrel.MDB";
    const std::string source = layouts.folder() + "/shipped.qdef";
    std::ofstream(source) << kConvPrintShipped;
    quillon::rptBuildDefinitionDatabase(shipped, {source}, quillon::clsRptMain::ReportDbPassword(), "3.0.122");

    // the engine lets go of the file for the run, as at an agency's opening
    layouts.main()->CloseReportDb();
    const quillon::RptConversionResult r = quillon::clsRptConv(shipped, layouts.path()).ConvertMDBs(true);
    layouts.main()->OpenReportDb(true);
    // Put back before the first ASSERT, which would leave the test at once and the handler in
    // place for whatever runs next in the process.
    quillon::setRptMessageHandler({});
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;

    quillon::RptDescription d;
    d.reportId = 9007;
    // One row with no table behind it, so the empty database made below is enough to print from.
    d.rows.sql = "SELECT 1 AS ONE";
    dao::Database rows = dao::Engine::instance().defaultWorkspace().createDatabase(layouts.folder() + "/Rows.QDW");
    auto report = std::make_shared<quillon::clsRptDescribed>(d, rows);
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report);
    kd::reporttest::expectGoldenPages(KD_REPORTS_GOLDEN_DIR, "rpt_convert_copy", pages);
    rows.close();
}

}  // namespace
