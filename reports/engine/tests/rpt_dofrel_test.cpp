// The shipped definitions: the text format, and the Dofrel.MDB the build
// makes from it.
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_schema.h>

#include "rpt_db_fixture.h"

#include <QFileInfo>

#include <map>

using namespace quillon;

namespace {

std::string value(const RptDefRow& r, const std::string& col)
{
    for (const auto& kv : r.values)
        if (kv.first == col)
            return kv.second;
    return "<none>";
}

// Looks under KD_BINARY_DIR; with that variable unset the path is ./bin/Dofrel.MDB, relative to
// the directory the tests run in.
std::string builtDofrel()
{
    const char* b = std::getenv("KD_BINARY_DIR");
    return std::string(b ? b : ".") + "/bin/Dofrel.MDB";
}

// Works on a copy: loading opens the file for writing.
struct DofrelFixture : ::testing::Test {
    // Removed with its contents when the fixture is destroyed. That is after TearDown, so the
    // fixture has let go of main before the copy is deleted.
    QTemporaryDir dir;
    std::string copy;
    std::shared_ptr<clsRptMain> main;
    void SetUp() override
    {
        kd::test::ensureApp();
        // A failed ASSERT leaves SetUp early and gtest skips the test body, but TearDown still
        // runs. main is then null, and resetting a null shared_ptr does nothing.
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(builtDofrel()))) << builtDofrel();
        copy = dir.filePath("Dofrel.MDB").toStdString();
        ASSERT_TRUE(QFile::copy(QString::fromStdString(builtDofrel()), QString::fromStdString(copy)));
        // Set through the class, before any object exists, because Init below already has to open
        // the copy with it.
        clsRptMain::SetReportDbPassword(KD_DOFREL_PASSWORD);
        main = std::make_shared<clsRptMain>();
        main->Init(copy);
    }
    void TearDown() override { main.reset(); }
};

}  // namespace

TEST(RptDefText, IdentityAndNumbering)
{
    // Gives six rows: one from [Reports], three from the @table lines and one from each of the
    // last two blocks. @identity fills in the ids a row does not state itself.
    auto rows = rptParseDefinitionText(R"(
@identity Rpt_ID=42 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = "  padded  "
@table RptFields
Sec_ID | Fld_Type | Fld_Text
1      | rptTEXT  | a
2      | rptTEXT  | b
1      | rptLINE  |
[RptFieldList]
Sec_ID = 1
Fld_Text = X
[RptFields]
Rpt_UserID = 9
Sec_ID = 1
)",
                                       "t.qdef");
    // Fatal on a mismatch, since the checks below index up to rows[5].
    ASSERT_EQ(rows.size(), 6u);
    // The quotes are still part of the value at this stage, and the blanks inside them are kept.
    EXPECT_EQ(value(rows[0], "Rpt_Name"), "\"  padded  \"");
    EXPECT_EQ(value(rows[0], "Rpt_UserID"), "3");
    // items numbered per section, item ids per definition
    EXPECT_EQ(value(rows[1], "Fld_SrNo"), "1");
    // The table's sections run 1, 2, 1. rows[2] opens section 2 and gets number 1; rows[3] is the
    // second item of section 1 and gets 2, while its Fld_Id is 3 as the third item of the
    // definition.
    EXPECT_EQ(value(rows[2], "Fld_SrNo"), "1");
    EXPECT_EQ(value(rows[3], "Fld_SrNo"), "2");
    EXPECT_EQ(value(rows[3], "Fld_Id"), "3");
    // the field list is kept under user 0
    EXPECT_EQ(value(rows[4], "Rpt_ID"), "42");
    EXPECT_EQ(value(rows[4], "Rpt_UserID"), "0");
    // a row's own identity column wins
    EXPECT_EQ(value(rows[5], "Rpt_UserID"), "9");
    // Section 1 already has two items under user 3, yet this row is numbered 1: user 9 makes it
    // part of another definition with a count of its own.
    EXPECT_EQ(value(rows[5], "Fld_SrNo"), "1");
}

// A text item without a name is named by its text, cut to the name column
// at a whole character; other items and given names are left alone.
TEST(RptDefText, TextItemsAreNamedByTheirText)
{
    // The letters fill bytes 1 to 49 and the two-byte character takes 50 and 51. A plain cut at 50
    // bytes would keep half of it, so the expected name ends after 49.
    const std::string longText = std::string(49, 'a') + "\xC3\xA9" + "tail";  // e-acute across the 50th byte
    auto rows = rptParseDefinitionText("@identity Rpt_ID=42 Rpt_SubId=0 Rpt_UserID=0\n"
                                       "@table RptFields\n"
                                       "Sec_ID | Fld_Type | Fld_Name | Fld_Text\n"
                                       "1      | rptTEXT  |          | Balance\n"
                                       "1      | rptTEXT  | Own      | Shown\n"
                                       "1      | rptUDF   |          | NAME\n"
                                       "1      | rptTEXT  |          | " + longText + "\n",
                                       "t.qdef");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(value(rows[0], "Fld_Name"), "Balance");
    EXPECT_EQ(value(rows[1], "Fld_Name"), "Own");
    EXPECT_EQ(value(rows[2], "Fld_Name"), "");
    EXPECT_EQ(value(rows[3], "Fld_Name"), std::string(49, 'a'));
}

TEST(RptDefText, FaultsNameFileAndLine)
{
    // The second string is how the message must begin: file, line counted from 1 and, in most
    // cases, the reason. A column given twice is reported at its second line.
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"[Nothing]\n", "bad.qdef:1:"},
        {"[Reports]\nRpt_Nmae = x\n", "bad.qdef:2: table Reports has no column"},
        {"[Reports]\nRpt_Name = a\nRpt_Name = b\n", "bad.qdef:3: column Rpt_Name given twice"},
        {"Rpt_Name = x\n", "bad.qdef:1: text outside a row"},
        {"@table Printers\nPrinter_Code | Printer_Name\n1 | a | b\n", "bad.qdef:3: expected 2 cells"},
        {"@identity Rpt_ID=1 Rpt_SubId=0\n", "bad.qdef:1: @identity lacks Rpt_UserID"},
        {"@include other\n", "bad.qdef:1: unknown directive"},
    };
    for (const Case& c : cases) {
        try {
            rptParseDefinitionText(c.text, "bad.qdef");
            // Reached only if the parser did not throw. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RptDefError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test and the rest of the message is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
        }
    }
}

TEST(RptDefText, ValuesAreCheckedWhenLoaded)
{
    QTemporaryDir dir;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[Printers]\nPrinter_Code = 70000\nPrinter_Name = x\n", "Printer_Code: out of range"},
        {"[Printers]\nPrinter_Code = seven\nPrinter_Name = x\n", "Printer_Code: not a whole number"},
        {"[Reports]\nRpt_ID=1\nRpt_SubId=0\nRpt_UserID=1\nRpt_Name=a\nRpt_Short=b\nRpt_Draft = maybe\n",
         "Rpt_Draft: not True/False"},
        {"[Reports]\nRpt_ID=1\nRpt_SubId=0\nRpt_UserID=1\nRpt_Name=a\nRpt_Short=123456789012345678901\n",
         "Rpt_Short: longer than 20"},
        {"[Printers]\nPrinter_Code = 1\nPrinter_Name = a\n[Printers]\nPrinter_Code = 1\nPrinter_Name = b\n",
         "t.qdef:4: row of Printers refused"},
    };
    // Names the outputs x0.mdb, x1.mdb and so on, so the existence check of one case cannot be
    // answered by the file of another.
    int n = 0;
    for (const Case& c : cases) {
        std::string file = dir.filePath("t.qdef").toStdString();
        QFile f(QString::fromStdString(file));
        // Opening for writing only truncates, so t.qdef can be reused without remains of a longer
        // earlier case. The close below flushes the text before the build reads the file by name.
        f.open(QIODevice::WriteOnly);
        f.write(c.text);
        f.close();
        std::string out = dir.filePath(QString("x%1.mdb").arg(n++)).toStdString();
        try {
            rptBuildDefinitionDatabase(out, {file}, "");
            ADD_FAILURE() << "built: " << c.text;
        } catch (const RptDefError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out))) << "a failed build leaves no file";
    }
}

// The file the build makes holds the tables exactly as described: fields in
// order with their types, sizes, required flags and counters, and every index.
TEST_F(DofrelFixture, BuiltTablesMatchTheirDescriptions)
{
    dao::Database& db = main->oReportDb();
    for (const dao::TableDesc& t : rptDefinitionTables()) {
        const dao::TableCheck check = dao::checkTable(db, t);
        // EXPECT lets the loop go on, so one differing table does not hide the ones after it.
        EXPECT_TRUE(check.matches()) << t.name << ": " << ::testing::PrintToString(check.differences);
    }
}

TEST_F(DofrelFixture, FixedTablesMatchTheEngine)
{
    dao::Database& db = main->oReportDb();
    for (const dao::TableDesc& t : rptDefinitionTables()) {
        // Fatal, so that tableDef is not asked for a table that is absent.
        ASSERT_TRUE(db.hasTable(t.name)) << t.name;
        dao::TableDef td = db.tableDef(t.name);
        for (const dao::IndexDesc& i : t.indexes)
            EXPECT_TRUE(td.hasIndex(i.name)) << t.name << "." << i.name;
    }

    // Holds pointers, not copies, so the list behind rptPaperSizes must stay alive until the last
    // comparison below.
    std::map<int, const RptPaperSize*> papers;
    for (const auto& p : rptPaperSizes())
        papers[p.code] = &p;
    dao::Recordset rs = db.openRecordset("select * from PaperSizes order by PaperSize_Code",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    std::size_t rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        int code = rs.value("PaperSize_Code").toInt();
        ASSERT_TRUE(papers.count(code)) << "paper " << code << " unknown to the engine";
        const RptPaperSize& p = *papers[code];
        EXPECT_EQ(rs.value("PaperSize_Name").toString(), p.name);
        EXPECT_EQ(rs.value("Paper_Width").toLong(), p.widthTwips()) << code;
        EXPECT_EQ(rs.value("Paper_Height").toLong(), p.heightTwips()) << code;
        EXPECT_FLOAT_EQ(static_cast<float>(rs.value("Paper_ScaleWidth").toDouble()), p.widthTwips()) << code;
        EXPECT_FLOAT_EQ(static_cast<float>(rs.value("Paper_ScaleHeight").toDouble()), p.heightTwips()) << code;
    }
    rs.close();
    // The loop proves that each row is known to the engine. With no code repeated in the table,
    // equal counts also prove that no engine paper is missing from it.
    EXPECT_EQ(rows, papers.size());

    // The list is written out by hand, so a new item type is checked only once it is added here.
    for (int type : {rptTEXT, rptFIELD, rptUDF, rptSERIALNUMBER, rptPAGENUMBER, rptMEMO, rptLINE, rptBOX,
                     rptPICTURE, rptSUBREPORT, rptNEXTPAGE, rptCHART, rptRUNTIME}) {
        dao::Recordset t = db.openRecordset("select Type_Name from RptFldTypes where Fld_Type = ?",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(type)});
        EXPECT_FALSE(t.eof()) << "no name for item type " << type;
        t.close();
    }
    EXPECT_EQ(main->GetPrinterCode("PDF").toInt(), 1);
}

TEST_F(DofrelFixture, SampleDefinitionLoads)
{
    RptReportPtr r;
    // r goes in empty and is read only after Store, so these two calls together have to fill it.
    RptPaintPtr p = main->RptPaintOpen(r);
    p->Store(2, 9001, 0, 1);
    EXPECT_EQ(r->sRptName, "Sample account list");
    EXPECT_EQ(r->nPaperSizeCode, 9);
    EXPECT_EQ(r->iTotalGroups(), 2);
    EXPECT_EQ(r->colGroups().Item(2)->nGrpAfterSecID, 0);
    EXPECT_EQ(r->colSections().Count(), 8);
    const clsRptSection& det = *r->SectionById(r->nDetailsSecID);
    // Items count from 1, so Item(4) below is the last of the four; the ASSERT stops the test
    // before it could ask past the end.
    ASSERT_EQ(det.colRptFields().Count(), 4);
    EXPECT_EQ(det.colRptFields().Item(1)->iFldType, rptSERIALNUMBER);
    EXPECT_EQ(det.colRptFields().Item(4)->sFldFormat, "#,##,##0.00");
    EXPECT_EQ(det.colRptFields().Item(4)->nFldHorzAlign, rptFLD_HORZ_ALIGN_RIGHT);
    const clsRptField& page = *r->SectionById(r->nPageFooterSecID)->colRptFields().Item(1);
    EXPECT_EQ(page.sFldText.toString(), "Page ");
    EXPECT_EQ(main->GetFirstReportUserID(9001, 0), 1);

    std::vector<std::string> names = main->GetFieldList(copy, 9001, 3, rptUDF);
    // Sorted so that the order of the answer does not matter; comparing whole vectors still
    // catches a name too many or too few.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BALANCE", "REMARK"}));
}
