// The report maintenance form driven as a user would: new definitions,
// copies over a selected one, the shipped layout brought back, and the
// refusals that write nothing.
#include <designer/designer.h>
#include <designer/report_maint.h>

#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_message.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace kd::designer {
namespace {

using quillon_test::RptDbFixture;

// Report 700 is held under user numbers 0, 1 and 4. The gap after 1 matters: a new definition gets
// 5, the highest plus one, not the first free number. Only user 0 has sections and fields, so any
// field rows found later under 1 or 4 came from a copy. Only user 1 has an RptDefaults row. Report
// 710 provides a name belonging to another report, for the duplicate check.
const char* kMaintDefinitions = R"(
@table PaperSizes
PaperSize_Code | PaperSize_Name | Paper_Width | Paper_Height | Paper_ScaleWidth | Paper_ScaleHeight
300            | Narrow test    | 960         | 1200         | 960              | 1200

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = RD List
Rpt_Short = RDL
Printer_Code = 2
PaperSize_Code = 300
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text
1      | 1        | rptTEXT  | 1000     | 80       | 500      | 250      | Title
1      | 2        | rptTEXT  | 0        | 80       | 400      | 250      | Date

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = RD List A
Rpt_Short = RDLA
Printer_Code = 1
PaperSize_Code = 9

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=4
[Reports]
Rpt_Name = RD List B
Rpt_Short = RDLB
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Other report
Rpt_Short = OTH
Printer_Code = 1
PaperSize_Code = 9
)";

// Differs from the working definitions wherever a test has to tell them apart: three fields
// instead of two, paper 5, and Rpt_Draft set. Report 710 is included so that a list for report 700
// has something to leave out.
const char* kMaintShipped = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = RD List shipped
Rpt_Short = RDLS
Printer_Code = 1
PaperSize_Code = 5
Rpt_Draft = True

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text
1      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Shipped one
1      | 2        | rptTEXT  | 0        | 300      | 500      | 250      | Shipped two
1      | 3        | rptTEXT  | 0        | 600      | 500      | 250      | Shipped three

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Other shipped
Rpt_Short = OTHS
Printer_Code = 1
PaperSize_Code = 9
)";

// The report class of report 700.
struct MaintReportClass : quillon::clsRptIPrint {
    // The same number the tests pass to Load(), so the class and the requested report agree.
    MaintReportClass() { oRptID()->nRptID = 700; }
};

// Each test gets its own working database from kMaintDefinitions and a separate shipped database
// from kMaintShipped. The shipped path, the header dialog and the printer setup hook are shared
// outside the fixture, so TearDown() has to put them back.
struct MaintFixture : RptDbFixture {
    dao::ClockScope clock{dao::Date::fromYmd(2026, 3, 10)};
    MaintReportClass reportClass;
    // Collects the messages the form raises. A count of 0 after a click therefore means that
    // nothing was refused, and last() holds the latest text and title.
    widgets::ScriptedAnswers answers;
    std::string savedDofrel;

    std::string definitions() const override { return kMaintDefinitions; }

    // Builds the shipped database from the common shipped tables plus this file's own definitions,
    // then points gsDofrelFile at it. The text must be written and closed before the build reads
    // it.
    void SetUp() override
    {
        RptDbFixture::SetUp();
        std::vector<std::string> files = quillon_test::shippedTableFiles();
        const std::string f = dir.filePath("shipped.qdef").toStdString();
        QFile out(QString::fromStdString(f));
        out.open(QIODevice::WriteOnly);
        out.write(kMaintShipped);
        out.close();
        files.push_back(f);
        // Kept before the global is overwritten, so that TearDown() can restore it for tests that
        // run later in the same process.
        savedDofrel = kd::gsDofrelFile;
        kd::gsDofrelFile = dir.filePath("Dofrel.MDB").toStdString();
        quillon::rptBuildDefinitionDatabase(kd::gsDofrelFile, files, "t-secret");
        // Made read-only only after the build, which has to write it. From here on a Replace has
        // to manage with read access alone, and the Replace test checks that the mode is still
        // 0444 afterwards.
        std::filesystem::permissions(kd::gsDofrelFile, std::filesystem::perms(0444),
                                     std::filesystem::perm_options::replace);
    }
    // The hooks are cleared because tests install lambdas that capture their own locals or the
    // fixture. Left in place, they would refer to objects that no longer exist.
    void TearDown() override
    {
        designerWindows().header = nullptr;
        quillon::setRptPrinterSetupHook({});
        kd::gsDofrelFile = savedDofrel;
        RptDbFixture::TearDown();
    }

    // Counts the rows one definition owns in a table, always for sub-report 0. The table name is
    // joined into the SQL text, while the two numbers are bound as 16-bit values.
    long rows(const std::string& table, int user, int id = 700)
    {
        return count("SELECT COUNT(*) FROM " + table + " WHERE Rpt_ID = ? AND Rpt_SubId = 0 AND Rpt_UserID = ?",
                     {dao::Variant(std::int16_t(id)), dao::Variant(std::int16_t(user))});
    }
    // Reads one column of one definition of report 700. In a table with several rows per
    // definition, such as RptFields, the extra condition must narrow the result to one row; it is
    // appended to the WHERE clause as it stands, so it has to start with " AND ".
    dao::Variant column(const std::string& col, int user, const std::string& table = "Reports",
                        const std::string& more = {})
    {
        return scalar("SELECT " + col + " FROM " + table + " WHERE Rpt_ID = 700 AND Rpt_SubId = 0 AND Rpt_UserID = ?" +
                          more,
                      {dao::Variant(std::int16_t(user))});
    }
    // The grid row of a user number.
    static int rowOf(const frmRptMaint& f, int user)
    {
        // User numbers are not row positions: with the list 0, 1, 4, user 4 is at row 2. Looking
        // the row up keeps the tests independent of the grid's order; -1 means the user is not
        // listed.
        ui::EntryGridModel* m = f.SsDCopyFrom->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Rpt_UserId").toLong() == user) return r;
        return -1;
    }
    static std::vector<std::string> names(const frmRptMaint& f)
    {
        std::vector<std::string> out;
        // Joins the stored name with the displayed text of columns 2 and 3, printer and paper, so
        // a comparison covers the translation of codes into names as well as the order of the
        // rows.
        ui::EntryGridModel* m = f.SsDCopyFrom->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->value(r, "Rpt_Name").toString() + "|" + m->displayText(r, 2).toStdString() + "|" +
                          m->displayText(r, 3).toStdString());
        return out;
    }
};

TEST_F(MaintFixture, CreateListsTheReportClassesDefinitionsAndSavesUnderANewNumber)
{
    printer->current = "PDF";  // code 1
    frmRptMaint f(main);
    f.Load(frmRptMaint::Create, 700, 0, -1, &reportClass);
    EXPECT_EQ(f.windowTitle(), "Report Maintenance");
    // User 0 has printer code 2, which shows as an empty name, while its paper code 300 is found
    // in the PaperSizes table of the definitions.
    EXPECT_EQ(names(f), (std::vector<std::string>{"RD List||Narrow test", "RD List A|PDF|A4 210 x 297 mm",
                                                  "RD List B|PDF|A4 210 x 297 mm"}));
    EXPECT_EQ(f.cmdCopy->text(), "Create");
    // In Qt button text "&&" shows one ampersand, and the single "&" before "Paint" marks the
    // shortcut letter.
    EXPECT_EQ(f.cmdCopyPaint->text(), "Create && &Paint");
    EXPECT_FALSE(f.cmdCopy->isEnabled());
    EXPECT_FALSE(f.cmdCopyPaint->isEnabled());
    EXPECT_TRUE(f.txtRptName->isEnabled());
    EXPECT_EQ(f.txtPrinter->text(), "PDF");
    EXPECT_EQ(f.txtPaper->text(), "A4 210 x 297 mm");

    // The padding is deliberate: the stored values checked below must come out trimmed.
    f.txtRptName->setText("  Pay-in list  ");
    f.txtRptShort->setText(" PIL ");
    f.SelectRow(rowOf(f, 1));
    EXPECT_TRUE(f.cmdCopy->isEnabled());
    f.cmdCopy_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(f.outcome().nAction, 1);
    // Users 0, 1 and 4 exist, so the new number is 4 + 1 = 5.
    EXPECT_EQ(f.outcome().vnRptUserID, 5);
    EXPECT_TRUE(f.outcome().bModified);
    EXPECT_EQ(column("Rpt_Name", 5).toString(), "Pay-in list");
    EXPECT_EQ(column("Rpt_Short", 5).toString(), "PIL");
    EXPECT_EQ(column("Printer_Code", 5).toLong(), 1);
    EXPECT_EQ(column("PaperSize_Code", 5).toLong(), 9);
    EXPECT_FALSE(column("System_Created", 5).toBool());
    // the source is untouched
    EXPECT_EQ(column("Rpt_Name", 1).toString(), "RD List A");
}

TEST_F(MaintFixture, ACopyToAnotherPrinterIsFittedToIt)
{
    printer->current = "PDF";  // code 1, where the source is printer 2 on a 960-twip paper
    printer->SetOrientation(1);
    // The source paper is 960 wide, so the factor is 720 / 960 = 0.75. The title's position goes
    // from 1000 to 750 and its length from 500 to 375. The vertical position stays at 80, since
    // only the width is fitted.
    printer->SetScaleWidth(720);
    frmRptMaint f(main);
    f.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
    f.SelectRow(rowOf(f, 0));
    f.cmdCopy_Click();
    ASSERT_EQ(f.outcome().nAction, 1);
    EXPECT_EQ(column("Printer_Code", 4).toLong(), 1);
    EXPECT_EQ(column("PaperSize_Code", 4).toLong(), 9);
    EXPECT_EQ(column("Fld_XPos", 4, "RptFields", " AND Fld_Text = 'Title'").toDouble(), 750);
    EXPECT_EQ(column("Fld_XLen", 4, "RptFields", " AND Fld_Text = 'Title'").toDouble(), 375);
    EXPECT_EQ(column("Fld_YPos", 4, "RptFields", " AND Fld_Text = 'Title'").toDouble(), 80);
}

TEST_F(MaintFixture, CopyModeKeepsTheDestinationsIdentityAndNames)
{
    // "Laser" is not in Printers: the copied definition's printer and paper stay
    frmRptMaint f(main);
    f.Load(frmRptMaint::CopyLayout, 700, 0, 1, &reportClass);
    EXPECT_EQ(f.txtRptName->text(), "RD List A");
    EXPECT_EQ(f.txtRptShort->text(), "RDLA");
    EXPECT_EQ(f.cmdCopy->text(), "&Copy");
    EXPECT_EQ(f.cmdCopyPaint->text(), "&Copy && Paint");
    // A copy keeps the destination's names, so there is nothing to type here, unlike in Create
    // mode.
    for (QLineEdit* box : {f.txtRptName, f.txtRptShort, f.txtPrinter, f.txtPaper})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    f.SelectRow(rowOf(f, 0));
    f.cmdCopy_Click();
    EXPECT_EQ(f.outcome().nAction, 1);
    EXPECT_EQ(f.outcome().vnRptUserID, 1);
    EXPECT_FALSE(f.outcome().bModified);
    EXPECT_EQ(column("Rpt_Name", 1).toString(), "RD List A");
    EXPECT_EQ(column("Rpt_Short", 1).toString(), "RDLA");
    // Printer, paper and fields now come from user 0, while the names above are still user 1's.
    // With no printer change the title also stays at 1000, unscaled.
    EXPECT_EQ(column("Printer_Code", 1).toLong(), 2);
    EXPECT_EQ(column("PaperSize_Code", 1).toLong(), 300);
    EXPECT_EQ(rows("RptFields", 1), 2);
    EXPECT_EQ(column("Fld_XPos", 1, "RptFields", " AND Fld_Text = 'Title'").toDouble(), 1000);
    // no new number drawn, the user's default of that definition kept
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 700"), 3);
    EXPECT_EQ(rows("RptDefaults", 1), 1);

    // the paper box names the destination's paper, the printer box the current printer
    frmRptMaint g(main);
    g.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
    EXPECT_EQ(g.txtPaper->text(), "A4 210 x 297 mm");
    g.SelectRow(rowOf(g, 0));
    g.cmdCopy_Click();
    frmRptMaint h(main);
    h.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
    EXPECT_EQ(h.txtPaper->text(), "Narrow test");
    EXPECT_EQ(h.txtPrinter->text(), "Laser");
}

TEST_F(MaintFixture, AFailedSaveSaysWhyAndKeepsTheFormOpen)
{
    frmRptMaint f(main);
    f.Load(frmRptMaint::Create, 700, 0, -1, &reportClass);
    f.txtRptName->setText("Fresh");
    f.txtRptShort->setText("FR");
    f.SelectRow(rowOf(f, 4));
    {
        // the picked definition goes before the save
        dao::OpenOptions o;
        o.password = "t-secret";
        dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
        db.execute("DELETE FROM Reports WHERE Rpt_ID = 700 AND Rpt_UserID = 4");
        db.close();
    }
    f.cmdCopy_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Report Maintenance");
    // rfind() with position 0 matches only at the start of the text, so the test fixes the first
    // line and leaves the reason after it open.
    EXPECT_EQ(answers.last().text.rfind("The report definition could not be saved.\n", 0), 0u) << answers.last().text;
    EXPECT_EQ(f.outcome().nAction, 0);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.txtRptName->text(), "Fresh");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 700"), 2);
    // another pick saves
    f.SelectRow(rowOf(f, 1));
    f.cmdCopy_Click();
    EXPECT_EQ(f.outcome().nAction, 1);
    // With user 4 deleted the highest number left is 1, so the new one is 2. The failed attempt
    // has not used up a number.
    EXPECT_EQ(f.outcome().vnRptUserID, 2);
}

TEST_F(MaintFixture, AMissingShippedFileListsNothing)
{
    // The folder "none" is never created, so there is no database at this path to open.
    kd::gsDofrelFile = dir.filePath("none/Dofrel.MDB").toStdString();
    frmRptMaint f(main);
    f.Load(frmRptMaint::Replace, 700, 0, 1, nullptr);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("The report definitions could not be listed.\n", 0), 0u) << answers.last().text;
    EXPECT_EQ(f.SsDCopyFrom->entryModel()->rowCount(), 0);
    EXPECT_FALSE(f.cmdCopy->isEnabled());
    // The form is still usable after the failed listing: it can be cancelled in the usual way and
    // reports 2.
    f.cmdCancel_Click();
    EXPECT_EQ(f.outcome().nAction, 2);
    EXPECT_EQ(column("Rpt_Name", 1).toString(), "RD List A");
}

TEST_F(MaintFixture, WithoutAnAgencyTheChoosersButtonsSaySo)
{
    agencyRptMain().clear();
    // With no agency there is no form and so no outcome: the result is nullopt, which a caller can
    // tell from a form closed with nAction 0.
    EXPECT_EQ(openReportMaintenance(frmRptMaint::Create, 700, 0, -1, false, &reportClass), std::nullopt);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No agency is open.");
}

TEST_F(MaintFixture, RefusalsSayWhyAndWriteNothing)
{
    struct Case {
        frmRptMaint::Mode mode;
        int destUser;
        const char* name;
        const char* shortName;
        int pickUser;  // -1: no row picked
        const char* message;
    } cases[] = {
        {frmRptMaint::Create, -1, "   ", "X", 1, "Report Name Can't be Blank!"},
        {frmRptMaint::Create, -1, " rd list a ", "X", 1, "Report Name Can't be Duplicate!"},
        {frmRptMaint::Create, -1, "Other Report", "X", 1, "Report Name Can't be Duplicate!"},
        {frmRptMaint::Create, -1, "Fresh", "  ", 1, "Report Short Name Can't be Blank!"},
        {frmRptMaint::Create, -1, "Fresh", "rdlb", 1, "Report Short Name Can't be Duplicate!"},
        {frmRptMaint::Create, -1, "Fresh", "FR", -1, "Select the Report Definition to Copy From"},
        {frmRptMaint::CopyLayout, 4, "", "", -1, "Select the Report Definition to Copy From"},
        {frmRptMaint::CopyLayout, 4, "", "", 4, "Report Can't be Copied from it self!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" / ") + c.name);
        // The recorder outlives each round, so it is emptied here; otherwise the count of 1 below
        // would fail from the second case on.
        answers.clear();
        frmRptMaint f(main);
        f.Load(c.mode, 700, 0, c.destUser, &reportClass);
        if (c.mode == frmRptMaint::Create) {
            f.txtRptName->setText(c.name);
            f.txtRptShort->setText(c.shortName);
        }
        if (c.pickUser >= 0) f.SelectRow(rowOf(f, c.pickUser));
        // a form with no row picked has its buttons off; the check still holds
        f.cmdCopy_Click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "Report Maintenance");
        EXPECT_EQ(f.outcome().nAction, 0);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 700"), 3);
        // User 4 is the destination in the copy cases, so its name and its lack of fields show
        // that nothing was written before the refusal.
        EXPECT_EQ(column("Rpt_Name", 4).toString(), "RD List B");
        EXPECT_EQ(rows("RptFields", 4), 0);
        // The text stays exactly as typed, blanks included, so the user can correct it.
        if (c.mode == frmRptMaint::Create) { EXPECT_EQ(f.txtRptName->text(), c.name); }
    }
}

TEST_F(MaintFixture, ReplaceListsTheShippedDefinitionsAndBringsTheLayoutBack)
{
    frmRptMaint f(main);
    f.Load(frmRptMaint::Replace, 700, 0, 1, nullptr);
    // Only report 700 is listed, although the shipped database also holds 710. The row is the
    // shipped one, not user 0's "RD List" from the working database.
    EXPECT_EQ(names(f), (std::vector<std::string>{"RD List shipped|PDF|Legal 8 1/2 x 14 in"}));
    EXPECT_EQ(f.txtRptName->text(), "RD List A");
    f.SelectRow(0);
    f.cmdCopy_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(f.outcome().nAction, 1);
    EXPECT_EQ(f.outcome().vnRptUserID, 1);
    EXPECT_FALSE(f.outcome().bModified);
    EXPECT_EQ(column("Rpt_Name", 1).toString(), "RD List A");
    EXPECT_EQ(column("Rpt_Short", 1).toString(), "RDLA");
    EXPECT_EQ(column("Printer_Code", 1).toLong(), 1);
    // The layout is the shipped one: paper 9 becomes 5, the draft flag is set and three fields
    // appear where user 1 had none. The names checked above remain the user's own.
    EXPECT_EQ(column("PaperSize_Code", 1).toLong(), 5);
    EXPECT_TRUE(column("Rpt_Draft", 1).toBool());
    EXPECT_EQ(rows("RptFields", 1), 3);
    // a replace keeps the user's default choice of the definition
    EXPECT_EQ(rows("RptDefaults", 1), 1);
    EXPECT_EQ(std::filesystem::status(kd::gsDofrelFile).permissions(), std::filesystem::perms(0444));
}

TEST_F(MaintFixture, CancelAndTheCloseBoxReportNothingMade)
{
    {
        frmRptMaint f(main);
        f.Load(frmRptMaint::Create, 700, 0, -1, &reportClass);
        f.txtRptName->setText("Fresh");
        f.cmdCancel_Click();
        // The Cancel button reports 2, while closing through reject() in the second block leaves
        // 0. In both cases the user number is the one passed to Load().
        EXPECT_EQ(f.outcome().nAction, 2);
        EXPECT_EQ(f.outcome().vnRptUserID, -1);
        EXPECT_FALSE(f.outcome().bModified);
    }
    {
        frmRptMaint f(main);
        f.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
        f.reject();
        EXPECT_EQ(f.outcome().nAction, 0);
        EXPECT_EQ(f.outcome().vnRptUserID, 4);
        EXPECT_FALSE(f.outcome().bModified);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 700"), 3);
}

TEST_F(MaintFixture, CreateAndPaintOpensTheHeaderDialogOnTheSavedDefinition)
{
    // Several starting values are the opposite of what is expected, such as sub -1, draft true and
    // formEnabled true, so a value the hook never set cannot pass the checks.
    struct Seen {
        int calls = 0;
        std::int16_t id = 0, user = 0;
        std::int32_t sub = -1;
        quillon::clsRptIPrint* iprint = nullptr;
        bool draft = true;
        long storedThen = 0;
        bool formEnabled = true;
    } seen;
    frmRptMaint f(main);
    designerWindows().header = [&](std::int16_t id, std::int32_t sub, std::int16_t user, quillon::clsRptIPrint* ip,
                                   bool draft, QWidget* parent) {
        ++seen.calls;
        seen.id = id;
        seen.sub = sub;
        seen.user = user;
        seen.iprint = ip;
        seen.draft = draft;
        // Counted while the dialog is being opened: a 1 here proves that the definition was stored
        // before painting began, not afterwards.
        seen.storedThen = rows("Reports", user);
        // The parent's state is also taken during the call, because the maintenance form has to be
        // disabled while the header dialog is up.
        seen.formEnabled = parent && parent->isEnabled();
        return DesignerOutcome{1, true};
    };
    f.Load(frmRptMaint::Create, 700, 0, -1, &reportClass);
    f.txtRptName->setText("Painted");
    f.txtRptShort->setText("PNT");
    f.SelectRow(rowOf(f, 4));
    f.cmdCopyPaint_Click();
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.id, 700);
    EXPECT_EQ(seen.sub, 0);
    EXPECT_EQ(seen.user, 5);
    EXPECT_EQ(seen.iprint, &reportClass);
    EXPECT_FALSE(seen.draft);
    EXPECT_EQ(seen.storedThen, 1);
    EXPECT_FALSE(seen.formEnabled);
    EXPECT_EQ(f.outcome().nAction, 1);
    EXPECT_EQ(f.outcome().vnRptUserID, 5);
    EXPECT_TRUE(f.outcome().bModified);
}

TEST_F(MaintFixture, CopyAndPaintWithoutAHeaderDialogStillSaves)
{
    frmRptMaint f(main);
    f.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
    f.SelectRow(rowOf(f, 0));
    // No header dialog is installed in this test, so the paint step has nothing to open. The copy
    // must still go through, bringing user 0's two fields to user 4.
    f.cmdCopyPaint_Click();
    EXPECT_EQ(f.outcome().nAction, 1);
    EXPECT_EQ(rows("RptFields", 4), 2);
}

TEST_F(MaintFixture, PrinterSetupShowsThePrinterChosen)
{
    frmRptMaint f(main);
    f.Load(frmRptMaint::CopyLayout, 700, 0, 4, &reportClass);
    EXPECT_EQ(f.txtPrinter->text(), "Laser");
    // typing in the printer box does not change the printer
    f.txtPrinter->setText("Elsewhere");
    EXPECT_EQ(f.txtPrinter->text(), "Laser");

    // A hook that leaves the printer alone acts as a cancelled setup, so both boxes must keep
    // their text.
    quillon::setRptPrinterSetupHook([](QWidget*) {});  // cancelled
    f.cmdPrinterSetup_Click();
    EXPECT_EQ(f.txtPrinter->text(), "Laser");
    EXPECT_EQ(f.txtPaper->text(), "A4 210 x 297 mm");
    EXPECT_TRUE(f.txtPrinter->isEnabled());

    quillon::setRptPrinterSetupHook([this](QWidget*) {
        printer->current = "PDF";
        printer->SetPaperSize(5);
    });
    f.cmdPrinterSetup_Click();
    EXPECT_EQ(f.txtPrinter->text(), "PDF");
    EXPECT_EQ(f.txtPaper->text(), "Legal 8 1/2 x 14 in");
    // the printer chosen is the one the copy is made for
    f.SelectRow(rowOf(f, 1));
    f.cmdCopy_Click();
    EXPECT_EQ(column("Printer_Code", 4).toLong(), 1);
    // The source, user 1, is on paper 9. The stored 5 therefore comes from the printer setup, not
    // from the copied definition.
    EXPECT_EQ(column("PaperSize_Code", 4).toLong(), 5);
}

TEST_F(MaintFixture, TheChoosersNewSelectsTheDefinitionMade)
{
    installDesigner();
    // The chooser opens the maintenance form itself, so the report object has to be supplied this
    // way instead of through a constructor argument.
    kd::designer::testing::useRptMain([this] { return main; });
    quillon::clsRptID id;
    id.nRptID = 700;
    id.nRptSubID = 0;
    id.nRptUserId = 1;
    quillon::frmRptDefinition chooser(main);
    chooser.Load(id, true, false, &reportClass, true);
    EXPECT_EQ(chooser.SelectedUserId(), 1);
    bool drove = false;
    // Queued before cmdNew_Click(), which does not return while the modal form is open. The timer
    // fires inside that form's event loop and fills it in from there.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* maint = dynamic_cast<frmRptMaint*>(f);
        // If some other window is active, drove stays false and the ASSERT below reports it.
        if (!maint) return;
        drove = true;
        maint->txtRptName->setText("From the chooser");
        maint->txtRptShort->setText("FTC");
        maint->SelectRow(rowOf(*maint, 0));
        maint->cmdCopy_Click();
        if (maint->isVisible()) maint->reject();  // a refused save must not leave the test waiting
    });
    chooser.cmdNew_Click();
    // Cleared ahead of the ASSERT, which leaves the test at once when it fails and would otherwise
    // skip this step.
    agencyRptMain().clear();
    ASSERT_TRUE(drove);
    EXPECT_TRUE(chooser.isEnabled());
    // The chooser started on user 1; it must have taken the new number from the form's outcome and
    // moved its selection there.
    EXPECT_EQ(chooser.SelectedUserId(), 5);
    EXPECT_EQ(column("Rpt_Name", 5).toString(), "From the chooser");
}

}  // namespace
}  // namespace kd::designer
