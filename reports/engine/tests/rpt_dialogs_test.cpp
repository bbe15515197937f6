// The definition chooser and the page control dialog, driven as a user
// would (without showing them).
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_message.h>

#include "rpt_db_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// Installs a message handler for as long as the object lives, so no box waits for a click. Each
// message is kept as "title|text" and answered with Ok. The handler holds a pointer to this
// object, which is why the destructor takes it out again.
struct Messages {
    std::vector<std::string> texts;
    Messages()
    {
        setRptMessageHandler([this](const std::string& t, int, const std::string& title) {
            texts.push_back(title + "|" + t);
            return msgresult::Ok;
        });
    }
    ~Messages() { setRptMessageHandler({}); }
};

}  // namespace

// ---- page control ---------------------------------------------------------

struct PageControlFixture : ::testing::Test {
    // The same object the engine is given in SetUp, so a test can change the printers between
    // dialogs and read back what a dialog wrote.
    std::shared_ptr<RptFixedPrinter> printer;
    Messages msgs;
    void SetUp() override
    {
        // The application object has to exist before a test builds its first widget.
        kd::test::ensureApp();
        printer = std::make_shared<RptFixedPrinter>();
        printer->printers = {"Laser", "PDF"};
        printer->current = "PDF";
        setRptPrinter(printer);
    }
    // Drops the engine's share of the printer, so the next test does not start with this one's
    // settings.
    void TearDown() override { setRptPrinter(nullptr); }
};

TEST_F(PageControlFixture, PrinterSetupListsThePrintersAndMakesTheChoiceCurrent)
{
    // The PDF printer stands in the middle here, so finding it last below shows that the dialog
    // reorders the list.
    printer->printers = {"Laser", "PDF", "Counter"};
    printer->current = "Counter";
    printer->SetPaperSize(5);
    printer->SetOrientation(2);
    frmRptPrinterSetup dlg;
    dlg.Load();
    std::vector<std::string> names;
    for (int i = 0; i < dlg.cboPrinter->count(); ++i)
        names.push_back(dlg.cboPrinter->itemText(i).toStdString());
    // the PDF printer last, once
    EXPECT_EQ(names, (std::vector<std::string>{"Laser", "Counter", "PDF"}));
    EXPECT_EQ(dlg.cboPrinter->currentText(), "Counter");
    EXPECT_EQ(dlg.cboPaper->currentText(), "Legal 8 1/2 x 14 in");
    EXPECT_TRUE(dlg.optLandscape->isChecked());

    // cancelled: nothing changes
    dlg.cboPrinter->setCurrentText("Laser");
    // Choosing in the combo box writes nothing by itself. Closing without OK must leave the
    // printer on Counter.
    dlg.reject();
    EXPECT_FALSE(dlg.Result());
    EXPECT_EQ(printer->current, "Counter");

    // A second dialog starts from the printer's state again: Counter, paper 5, landscape.
    frmRptPrinterSetup again;
    again.Load();
    again.cboPrinter->setCurrentText("Laser");
    // the paper chosen stays when the next printer offers it too
    EXPECT_EQ(again.cboPaper->currentText(), "Legal 8 1/2 x 14 in");
    // The entries carry the paper code as item data, so the paper is picked by its code and not by
    // its text.
    again.cboPaper->setCurrentIndex(again.cboPaper->findData(9));
    again.optPortrait->setChecked(true);
    // OK writes all three choices at once: the printer's name, the paper and the orientation.
    again.cmdOk_Click();
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(printer->current, "Laser");
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->Orientation(), 1);
}

TEST_F(PageControlFixture, NewParametersRoundTrip)
{
    clsRptPrintParams p;
    frmRptPageControl dlg;
    dlg.Load(p);
    EXPECT_EQ(dlg.mhCopies->text(), "1");
    EXPECT_EQ(dlg.txtStartPage->text(), "1");
    EXPECT_EQ(dlg.txtBeginPage->text(), "1");
    // An empty end box means "to the end of the report". WriteBack turns it into rptPAGE_TO_END
    // below.
    EXPECT_EQ(dlg.txtEndPage->text(), "");
    EXPECT_EQ(dlg.cboPrint->currentText(), "Print to Printer");
    // Four outputs while a printer other than the PDF one is listed; OutputChoice shows the list
    // with three.
    EXPECT_EQ(dlg.cboPrint->count(), 4);
    dlg.cmdOk_Click();
    ASSERT_TRUE(dlg.Result());
    p.sPrintFileName = "kept";
    clsRptPrintParams out = p;
    dlg.WriteBack(out);
    EXPECT_EQ(out.iPageUpto, rptPAGE_TO_END);
    EXPECT_EQ(out.iPageFrom, 1);
    EXPECT_EQ(out.iPageStart, 1);
    EXPECT_EQ(out.iCopies, 1);
    // Output to the printer has no flag checked here: it shows as these four all being false.
    EXPECT_FALSE(out.bPrintToScreen || out.bPrintToFile || out.bPrintDraft || out.bPrintToExcel);
}

TEST_F(PageControlFixture, OkChecksThePageBoxes)
{
    struct Case {
        const char *start, *begin, *end;
        const char* message;  // "" when OK closes
        // The wanted numbers are read only when OK closes the dialog, so the refused cases leave
        // them 0.
        int wantStart, wantBegin, wantEnd;
    } cases[] = {
        {"0", "1", "", "Page Control|Starting Page No. Should be Between 1, 9999", 0, 0, 0},
        {"10000", "1", "", "Page Control|Starting Page No. Should be Between 1, 9999", 0, 0, 0},
        {"1", "10000", "", "Page Control|Beginning Page No. Should be Between 1, 9999", 0, 0, 0},
        {"1", "5", "2", "Page Control|Ending Page No. Should be Between 5, 9999", 0, 0, 0},
        {"", "", "", "", 1, 1, rptPAGE_TO_END},
        {"1", "1", "9999", "", 1, 1, 9999},
        {"3", "", "7", "", 3, 3, 7},
        {"2", "4", "4", "", 2, 4, 4},
    };
    // An empty begin box takes the start page: "3", "", "7" gives start 3, from 3, up to 7. The
    // end may equal the begin page, as in 2, 4, 4, but not lie below it: with begin 5 and end 2
    // the message names 5 as the lower bound.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.begin + "/" + c.end);
        // The recorder outlives the cases, so it is emptied for the count of one message to hold
        // for each case alone.
        msgs.texts.clear();
        clsRptPrintParams p;
        // Three copies differ from the default of 1. As `out` below starts fresh, the 3 can only
        // have come through the dialog.
        p.iCopies = 3;
        frmRptPageControl dlg;
        dlg.Load(p);
        dlg.txtStartPage->setText(c.start);
        dlg.txtBeginPage->setText(c.begin);
        dlg.txtEndPage->setText(c.end);
        // None of the leave handlers is called before this, so the cases cover the checks OK makes
        // itself.
        dlg.cmdOk_Click();
        if (*c.message) {
            EXPECT_FALSE(dlg.Result());
            // Exactly one message: OK stops at the first box it refuses. The assertion also guards
            // the index on the next line.
            ASSERT_EQ(msgs.texts.size(), 1u);
            EXPECT_EQ(msgs.texts[0], c.message);
        } else {
            ASSERT_TRUE(dlg.Result());
            clsRptPrintParams out;
            dlg.WriteBack(out);
            EXPECT_EQ(out.iPageStart, c.wantStart);
            EXPECT_EQ(out.iPageFrom, c.wantBegin);
            EXPECT_EQ(out.iPageUpto, c.wantEnd);
            EXPECT_EQ(out.iCopies, 3);
        }
    }
}

TEST_F(PageControlFixture, LeavingTheBoxes)
{
    clsRptPrintParams p;
    // An end page of 6 gives the begin page of 8 below something to pass.
    p.iPageUpto = 6;
    frmRptPageControl dlg;
    dlg.Load(p);
    dlg.txtStartPage->setText("");
    dlg.StartLeft();
    // An emptied start box goes back to 1.
    EXPECT_EQ(dlg.txtStartPage->text(), "1");
    // a new begin page beyond the end: the end goes (to the end of the report), start follows
    dlg.txtBeginPage->setText("8");
    // 8 is past the end of 6, so the end box is emptied instead of being raised to 8, and the
    // start page moves from 1 to 8.
    dlg.BeginLeft();
    EXPECT_EQ(dlg.txtEndPage->text(), "");
    EXPECT_EQ(dlg.txtStartPage->text(), "8");
    // an end below the begin page, or past the last page a box takes
    for (const char* bad : {"3", "10000"}) {
        dlg.txtEndPage->setText(bad);
        // With the begin page at 8, "3" is too low and "10000" is above 9999. Both are cleared,
        // not corrected, and no message is asked for.
        dlg.EndLeft();
        EXPECT_EQ(dlg.txtEndPage->text(), "") << bad;
    }
    // 9999 typed stays 9999
    dlg.txtEndPage->setText("9999");
    dlg.EndLeft();
    EXPECT_EQ(dlg.txtEndPage->text(), "9999");
    dlg.txtEndPage->setText("");
    dlg.EndLeft();
    EXPECT_EQ(dlg.txtEndPage->text(), "");
    // leaving the begin box unchanged keeps the start page the user typed
    dlg.txtStartPage->setText("20");
    // The begin box still holds the 8 it had when last left, so the start page must not be pulled
    // back from 20 to 8.
    dlg.BeginLeft();
    EXPECT_EQ(dlg.txtStartPage->text(), "20");
    dlg.txtBeginPage->setText("");
    dlg.BeginLeft();
    // An emptied begin box takes the start page, here 20, and not 1. OK treats an empty begin box
    // the same way.
    EXPECT_EQ(dlg.txtBeginPage->text(), "20");
}

// What the end box shows of the parameters held, and what OK writes back of it.
TEST_F(PageControlFixture, TheEndBoxKeepsWhatWasTyped)
{
    // "To the end" and a typed 9999 are two different values and must stay so on the way through
    // the box and back.
    struct Case {
        std::int32_t held;
        const char* shown;
    } cases[] = {{rptPAGE_TO_END, ""}, {9999, "9999"}, {12, "12"}};
    for (const Case& c : cases) {
        clsRptPrintParams p;
        p.iPageUpto = c.held;
        frmRptPageControl dlg;
        dlg.Load(p);
        EXPECT_EQ(dlg.txtEndPage->text(), c.shown) << c.held;
        dlg.cmdOk_Click();
        ASSERT_TRUE(dlg.Result());
        clsRptPrintParams out;
        // 5 is none of the held values, so a WriteBack that skipped the field would show.
        out.iPageUpto = 5;
        dlg.WriteBack(out);
        EXPECT_EQ(out.iPageUpto, c.held);
    }
}

TEST_F(PageControlFixture, OutputChoice)
{
    // Three outputs are flagged at once to show which one wins: the screen. WriteBack then clears
    // the other two, so one choice remains.
    clsRptPrintParams p;
    p.bPrintToScreen = true;
    p.bPrintToFile = true;
    p.bPrintToExcel = true;
    p.sPrintFileName = "x.rtf";
    {
        frmRptPageControl dlg;
        dlg.Load(p);
        EXPECT_EQ(dlg.cboPrint->currentText(), "Print to Screen");
        dlg.cmdOk_Click();
        clsRptPrintParams out = p;
        dlg.WriteBack(out);
        EXPECT_TRUE(out.bPrintToScreen);
        EXPECT_FALSE(out.bPrintToFile);
        EXPECT_FALSE(out.bPrintToExcel);
        // The file name survives although the output is not a file.
        EXPECT_EQ(out.sPrintFileName, "x.rtf");
    }
    {
        frmRptPageControl dlg;
        dlg.Load(p);
        dlg.cboPrint->setCurrentText("Draft Printing");
        dlg.cmdCancel_Click();
        EXPECT_FALSE(dlg.Result());
    }
    // no printer but the program's own PDF one: three entries, the printer's
    // choice moves to the screen
    printer->printers = {"PDF"};
    clsRptPrintParams q;
    // Made after the printer list was cut down to the PDF one, so that its output list is built
    // from the new printers.
    frmRptPageControl dlg;
    dlg.Load(q);
    EXPECT_EQ(dlg.cboPrint->count(), 3);
    EXPECT_EQ(dlg.cboPrint->currentText(), "Print to Screen");
    dlg.cmdPrintSetup_Click();
    // The messages were not cleared in this test, so a count of one also shows that the dialogs
    // above raised none.
    ASSERT_EQ(msgs.texts.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the text is compared in full by
    // TheNoPrinterBoxSpeaksOfThisSystem.
    EXPECT_EQ(msgs.texts[0].rfind("Printing Error|There is no default printer.\n", 0), 0u);
}

TEST_F(PageControlFixture, HelpShowsTopic25)
{
    int topic = 0;
    setRptHelpHandler([&](int t) { topic = t; });
    frmRptPageControl dlg;
    dlg.cmdHelp_Click();
    // The handler refers to the local `topic`, so it is removed before that goes out of scope.
    setRptHelpHandler({});
    EXPECT_EQ(topic, 25);
}

// ---- definition chooser ---------------------------------------------------

namespace {
// Report 900 has three definitions, for users 2, 4 and 6. User 4 names printer 7, which the
// Printers table lacks, and user 6 names paper 99, which has no known name. Report 901 is there to
// be left out of the list. The one default row gives user 4 for printer 3 (Laser) on paper 9.
const char* kChooserDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
3            | Laser

@table Reports
Rpt_ID | Rpt_SubId | Rpt_UserID | Rpt_Name      | Rpt_Short | Printer_Code | PaperSize_Code | RPT_LANGUAGE | Rpt_Draft | Rpt_LandScape
900    | 0         | 2          | Deposits A4   | D-A4      | 3            | 9              | ENGLISH      | False     | False
900    | 0         | 4          | Deposits wide | D-W       | 7            | 5              | HINDI        | False     | True
900    | 0         | 6          | Deposits dot  | D-DOT     | 1            | 99             | ENGLISH      | True      | False
901    | 0         | 1          | Other         | O         | 1            | 9              | ENGLISH      | False     | False

[RptDefaults]
Rpt_ID = 900
Rpt_SubId = 0
Rpt_UserID = 4
Printer_Code = 3
PaperSize_Code = 9
)";

struct ChooserFixture : RptDbFixture {
    Messages msgs;
    std::string definitions() const override { return kChooserDefinitions; }
    void SetUp() override
    {
        // The base comes first: the printer changed below belongs to it. Laser with paper 9 is the
        // pair the default row is stored for.
        RptDbFixture::SetUp();
        printer->current = "Laser";
        printer->SetPaperSize(9);
    }
    void TearDown() override
    {
        // The designer functions are static and those of a test refer to its locals, so they are
        // dropped before the next test can reach them.
        frmRptDefinition::SetDesigner({});
        RptDbFixture::TearDown();
    }
    clsRptID id(std::int16_t user, std::int16_t rpt = 900)
    {
        clsRptID i;
        i.nRptID = rpt;
        i.nRptUserId = user;
        return i;
    }
    // The row and column must exist and hold an item, since the pointer is used unchecked. Tests
    // that read cells assert the row count first.
    static QString cell(const frmRptDefinition& d, int row, int col)
    {
        return d.SsDRptUserID->item(row, col)->text();
    }
};
}  // namespace

TEST_F(ChooserFixture, ListsTheDefinitionsOfTheReport)
{
    frmRptDefinition d(main);
    // With true as the second argument the user of the given id is selected; with false the stored
    // default is looked up. The last argument decides whether New, Modify and Copy are offered.
    d.Load(id(2), true, false, nullptr, true);
    ASSERT_EQ(d.SsDRptUserID->rowCount(), 3);
    EXPECT_EQ(cell(d, 0, 0), "Deposits A4");
    EXPECT_EQ(cell(d, 0, 2), "Laser");
    EXPECT_EQ(cell(d, 0, 3), "A4 210 x 297 mm");
    EXPECT_EQ(cell(d, 1, 2), "");  // printer 7 unknown
    EXPECT_EQ(cell(d, 2, 3), "");  // paper 99 unknown
    EXPECT_EQ(cell(d, 1, 6), "HINDI");
    EXPECT_EQ(cell(d, 2, 7), "True");
    // A hidden column keeps its index, so the language is still column 6 and the draft flag column
    // 7.
    EXPECT_TRUE(d.SsDRptUserID->isColumnHidden(5));
    EXPECT_EQ(d.txtPrinterName->text(), "Laser");
    EXPECT_EQ(d.txtPapersize->text(), "A4 210 x 297 mm");
    EXPECT_TRUE(d.txtPrinterName->isReadOnly());
    EXPECT_EQ(d.SelectedUserId(), 2);
    EXPECT_FALSE(d.SsRptDefault->isChecked());
    EXPECT_TRUE(msgs.texts.empty());
}

TEST_F(ChooserFixture, PreselectsTheDefaultOrTheFirst)
{
    {
        frmRptDefinition d(main);
        d.Load(id(2), false, false, nullptr, true);  // default lookup: user 4 on Laser/A4
        // The default wins over the user 2 in the id that was passed.
        EXPECT_EQ(d.SelectedUserId(), 4);
        EXPECT_EQ(d.SsDRptUserID->currentRow(), 1);
    }
    {
        frmRptDefinition d(main);
        d.Load(id(5), true, false, nullptr, true);  // not among the definitions
        // User 5 has no definition of report 900, so the first row, user 2, is selected without a
        // message.
        EXPECT_EQ(d.SelectedUserId(), 2);
        EXPECT_EQ(d.SsDRptUserID->currentRow(), 0);
        d.SelectRow(2);
        EXPECT_EQ(d.SelectedUserId(), 6);
    }
    {
        // no definition at all: empty grid, OK keeps the user id
        clsRptID none = id(5, 950);
        frmRptDefinition d(main);
        d.Load(none, false, false, nullptr, true);
        EXPECT_EQ(d.SsDRptUserID->rowCount(), 0);
        // Nothing was cleared in between, so the one message belongs to this load and the two
        // dialogs above raised none.
        ASSERT_EQ(msgs.texts.size(), 1u);
        EXPECT_NE(msgs.texts[0].find("Given Printer and PaperSize Report Definition does not exist"), std::string::npos);
        d.CmdOK_Click();
        EXPECT_TRUE(d.Result());
        EXPECT_EQ(d.SelectedUserId(), 5);
    }
}

TEST_F(ChooserFixture, SetAsDefaultWritesOneRow)
{
    frmRptDefinition d(main);
    d.Load(id(2), true, false, nullptr, true);
    // Changed after Load: the default is stored for the paper the printer has when the box is
    // ticked, here 5, not for the one it had when the list was filled.
    printer->SetPaperSize(5);
    d.SelectRow(0);
    d.SsRptDefault->setChecked(true);
    d.SelectRow(2);
    // The helper returns the value the query selects, so this 2 is a user id. Moving to row 2
    // alone has not rewritten the default.
    EXPECT_EQ(count("select Rpt_UserID from RptDefaults where Rpt_ID = 900 and Printer_Code = 3 and PaperSize_Code = 5"), 2);
    d.SsRptDefault->setChecked(false);  // unchecking deletes nothing
    EXPECT_EQ(count("select count(*) from RptDefaults where Rpt_ID = 900 and PaperSize_Code = 5"), 1);
    d.SsRptDefault->setChecked(true);
    // Ticking again with row 2 selected replaces the row of user 2 with user 6, so there is still
    // one row for this printer and paper.
    EXPECT_EQ(count("select count(*) from RptDefaults where Rpt_ID = 900 and PaperSize_Code = 5"), 1);
    EXPECT_EQ(count("select Rpt_UserID from RptDefaults where Rpt_ID = 900 and PaperSize_Code = 5"), 6);
    // the default of the other paper is untouched
    EXPECT_EQ(count("select Rpt_UserID from RptDefaults where Rpt_ID = 900 and PaperSize_Code = 9"), 4);
}

TEST_F(ChooserFixture, OkAndCancel)
{
    clsRptID i = id(2);
    frmRptDefinition d(main);
    d.Load(i, true, false, nullptr, true);
    d.SelectRow(1);
    d.CmdCancel_Click();
    EXPECT_FALSE(d.Result());
    // A fresh dialog from the same id, so the row chosen before Cancel plays no part.
    frmRptDefinition e(main);
    e.Load(i, true, false, nullptr, true);
    e.SelectRow(2);
    e.CmdOK_Click();
    EXPECT_TRUE(e.Result());
    EXPECT_EQ(e.SelectedUserId(), 6);
}

TEST_F(ChooserFixture, DesignerFormsReportBack)
{
    std::vector<std::string> calls;
    // Two functions: the first opens the form for New and Copy and returns the user id to select,
    // or nothing; the second opens Modify and returns nothing.
    frmRptDefinition::SetDesigner({
        [&](int mode, std::int16_t rpt, std::int32_t, std::int16_t user, bool, clsRptIPrint*) -> std::optional<std::int16_t> {
            calls.push_back("maint " + std::to_string(mode) + " " + std::to_string(rpt) + " " + std::to_string(user));
            if (mode == frmRptDefinition::MaintCopy) {
                // the copy is saved as user 8 and is to be selected
                main->OpenReportDb(false);
                // The row has to be stored before 8 is returned, because the chooser fills its
                // list again and looks for that user there.
                main->oReportDb().execute("insert into Reports (Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Name, Rpt_Short) "
                                          "values (900, 0, 8, 'Copy', 'C8')");
                main->OpenReportDb(true);
                return std::int16_t(8);
            }
            return std::nullopt;
        },
        [&](std::int16_t, std::int32_t, std::int16_t user, clsRptIPrint*, bool draft) {
            calls.push_back("modify " + std::to_string(user) + (draft ? " draft" : ""));
        },
    });
    frmRptDefinition d(main);
    d.Load(id(2), true, false, nullptr, true);
    d.SelectRow(2);
    d.cmdModify_Click();
    EXPECT_EQ(d.SsDRptUserID->currentRow(), 2);  // the same row again
    d.cmdCopy_Click();
    // The three definitions of report 900 and the copy just stored.
    EXPECT_EQ(d.SsDRptUserID->rowCount(), 4);
    EXPECT_EQ(d.SelectedUserId(), 8);
    d.cmdNew_Click();  // reports nothing to select: the previous choice stays
    EXPECT_EQ(d.SelectedUserId(), 8);
    // The chooser must be usable again once the designer's forms have returned.
    EXPECT_TRUE(d.isEnabled());
    // Modify is told that row 2 is a draft definition. Copy passes the selected user 6, while New
    // passes -1 as it starts from no definition.
    EXPECT_EQ(calls, (std::vector<std::string>{"modify 6 draft", "maint 2 900 6", "maint 1 900 -1"}));
}

TEST_F(ChooserFixture, ReportNumberZero)
{
    // Reaching this function fails the test: with report number 0, Copy has to stop at its
    // message.
    frmRptDefinition::SetDesigner({[](int, std::int16_t, std::int32_t, std::int16_t, bool, clsRptIPrint*) {
                                       ADD_FAILURE() << "opened a form without a report";
                                       return std::optional<std::int16_t>();
                                   },
                                   {}});
    frmRptDefinition d(main);
    d.Load(id(0, 0), true, false, nullptr, true);
    d.cmdRepoDefault_Click();
    EXPECT_FALSE(d.Result());
    d.cmdCopy_Click();
    // One message for each button, so loading with report number 0 raised none itself.
    ASSERT_EQ(msgs.texts.size(), 2u);
    EXPECT_EQ(msgs.texts[0], "Quillon|No Report Selected!!!");
    EXPECT_EQ(msgs.texts[1], "Quillon|No Report Selected to Copy!!!");
    EXPECT_FALSE(d.Result());
}

TEST_F(ChooserFixture, WithoutNewModifyCopyAndWithoutPrinter)
{
    printer->printers.clear();
    frmRptDefinition d(main);
    d.Load(id(2), true, false, nullptr, false);
    // The dialog is not shown here, so isVisible would be false for every button. isHidden tells
    // whether this one was hidden on purpose.
    EXPECT_TRUE(d.cmdNew->isHidden());
    EXPECT_TRUE(d.cmdModify->isHidden());
    EXPECT_TRUE(d.cmdCopy->isHidden());
    EXPECT_FALSE(d.cmdRepoDefault->isHidden());
    EXPECT_FALSE(d.SsRptDefault->isHidden());
    // Without a printer there is nothing to store a default for: the box stays in view but cannot
    // be ticked.
    EXPECT_FALSE(d.SsRptDefault->isEnabled());
    EXPECT_FALSE(d.cmdPrinterSetup->isEnabled());
    // The definitions are listed even without a printer.
    EXPECT_EQ(d.SsDRptUserID->rowCount(), 3);
    ASSERT_EQ(msgs.texts.size(), 1u);
    EXPECT_EQ(msgs.texts[0].rfind("Printing Error|There is no default printer.", 0), 0u);
}

TEST_F(ChooserFixture, PrinterSetupRefreshesTheBoxes)
{
    // The hook stands in for the setup dialog and plays a user who changes both printer and paper.
    setRptPrinterSetupHook([this](QWidget*) {
        printer->current = "PDF";
        printer->SetPaperSize(5);
    });
    frmRptDefinition d(main);
    d.Load(id(2), true, false, nullptr, true);
    d.cmdPrinterSetup_Click();
    setRptPrinterSetupHook({});
    EXPECT_EQ(d.txtPrinterName->text(), "PDF");
    EXPECT_EQ(d.txtPapersize->text(), "Legal 8 1/2 x 14 in");
    // Another printer and paper do not move the selection to another definition.
    EXPECT_EQ(d.SelectedUserId(), 2);
}

// Printer Setup opened for a definition shows the orientation it prints
// in: a landscape one Landscape though the printer is set to portrait, and
// leaving it so does not turn the printer for every other report.
TEST_F(ChooserFixture, PrinterSetupShowsTheChosenDefinitionsOrientation)
{
    struct Case {
        int row;
        bool landscape;
    };
    // Row 1 is user 4's landscape definition, row 0 user 2's portrait one. The printer is put back
    // to portrait for each.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.row);
        printer->SetOrientation(orientation::Portrait);
        frmRptDefinition d(main);
        d.Load(id(2), true, false, nullptr, true);
        d.SelectRow(c.row);
        bool opened = false, shownLandscape = false;
        // The click below opens a modal dialog and does not return until it closes. The timer
        // fires inside that dialog's event loop, reads the option and presses OK, which lets the
        // click return.
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<frmRptPrinterSetup*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            opened = true;
            shownLandscape = dlg->optLandscape->isChecked();
            dlg->cmdOk_Click();
        });
        d.cmdPrinterSetup_Click();
        // Without this the portrait case would pass even if no dialog had opened, since
        // shownLandscape starts as false.
        ASSERT_TRUE(opened);
        EXPECT_EQ(shownLandscape, c.landscape);
        // OK was pressed with Landscape showing in the first case, and the printer must still be
        // on portrait.
        EXPECT_EQ(printer->Orientation(), orientation::Portrait);
    }
}

// A machine that prints only to PDF: the PDF printer is the default, so a
// definition can be made and copied for it, and nothing is refused.
TEST_F(ChooserFixture, WithOnlyThePdfPrinterNewAndCopyStayOpen)
{
    printer->printers = {kRptPdfPrinterName};
    printer->current = kRptPdfPrinterName;
    frmRptDefinition d(main);
    d.Load(id(2), true, false, nullptr, true);
    // An empty printer list raises a message on Load; a list holding just the PDF printer does
    // not.
    EXPECT_TRUE(msgs.texts.empty());
    EXPECT_TRUE(d.cmdNew->isEnabled());
    EXPECT_TRUE(d.cmdCopy->isEnabled());
    EXPECT_EQ(d.txtPrinterName->text(), "PDF");
}

// Where a printer is asked for and there is none, the box speaks of this
// system, not of another's Start menu.
TEST_F(ChooserFixture, TheNoPrinterBoxSpeaksOfThisSystem)
{
    rptNoPrinterMessage();
    ASSERT_EQ(msgs.texts.size(), 1u);
    EXPECT_EQ(msgs.texts[0], "Printing Error|There is no default printer.\nReports are saved as PDF files. To print on paper, add a "
                             "printer in this system's printer settings and make it the default.");
}
