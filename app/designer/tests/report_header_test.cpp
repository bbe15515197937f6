// The report header dialog driven headless over a scratch report file: the
// parts tree, the printer check, the checks of Ok and what it writes, the
// question on leaving, and the windows it opens.
#include <designer/designer.h>
#include <designer/report_header.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_main.h>

#include <widgets/messages.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

using kd::designer::DesignerOutcome;
using kd::designer::designerWindows;
using kd::designer::frmRptReport;

namespace {

// 700 is stored for two users: the copy of user 2 supplies the names that count as duplicates and
// the definition the chooser opens. It also carries custom sizes with the custom flag off. 710,
// 720 and 730 vary the groups for the tree: three levels, one level, and two with no section
// before the outer one.
const char* kHeaderDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
5            | Old Plotter

# no groups; section 4 is used by no part
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pay-in List
Rpt_Short = PIL
Printer_Code = 5
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2
Page_Footer = 3
Rpt_Squeese = False
Custom_SizedPaper = False
Custom_Width = 12345
Custom_Height = 777

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Head     | 400     | -1                | False
2      | Lines    | 300     | -1                | False
3      | Foot     | 200     | -1                | False
4      | Spare    | 100     | -1                | False

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Other List
Rpt_Short = OTH
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Lines    | 300     | -1                | False

# three group levels, custom paper
@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Grouped
Rpt_Short = GRP
Printer_Code = 1
PaperSize_Code = 256
Rpt_Header = 1
Rpt_Details = 8
Rpt_Footer = 9
Custom_SizedPaper = True
Custom_Width = 12243
Custom_Height = 15842

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | One      | 2          | 3
2        | 20     | Two      | 4          | 5
3        | 30     | Three    | 6          | 7

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | RH       | 100     | -1                | False
2      | B1       | 100     | -1                | False
3      | A1       | 100     | -1                | False
4      | B2       | 100     | -1                | False
5      | A2       | 100     | -1                | False
6      | B3       | 100     | -1                | False
7      | A3       | 100     | -1                | False
8      | Det      | 100     | -1                | False
9      | RF       | 100     | -1                | False

# one group
@identity Rpt_ID=720 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = One Group
Rpt_Short = ONE
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 4

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | One      | 2          | 3

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | PH       | 100     | -1                | False
2      | B1       | 100     | -1                | False
3      | A1       | 100     | -1                | False
4      | Det      | 100     | -1                | False

# two groups, the outer one without a before-group section
@identity Rpt_ID=730 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = No Outer Head
Rpt_Short = NOH
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 6

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | One      | 0          | 3
2        | 20     | Two      | 4          | 5

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
3      | A1       | 100     | -1                | False
4      | B2       | 100     | -1                | False
5      | A2       | 100     | -1                | False
6      | Det      | 100     | -1                | False
)";

// Runs the dialog on a scratch database with scripted answers to its message boxes, and keeps the
// shared table of designer windows from carrying anything over between tests.
struct ReportHeaderTest : quillon_test::RptDbFixture {
    std::string definitions() const override { return kHeaderDefinitions; }

    kd::widgets::ScriptedAnswers answers;
    kd::designer::DesignerWindows savedWindows;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        savedWindows = designerWindows();
        designerWindows() = {};
    }
    void TearDown() override
    {
        designerWindows() = savedWindows;
        RptDbFixture::TearDown();
    }

    // The dialog opened as Altr opens it, but shown without waiting.
    std::unique_ptr<frmRptReport> open(std::int16_t id, std::int16_t user = 1)
    {
        auto f = std::make_unique<frmRptReport>();
        // The definition must exist for this user, as the helper goes on to show the dialog either
        // way. The last argument is the draft flag, which is off here; the test of the full report
        // turns it on.
        EXPECT_TRUE(f->Load(main, id, 0, user, nullptr, false));
        f->show();
        return f;
    }
    // Reads one column of a header row as text, so numbers and flags are compared as "6" or
    // "True". The column name is joined into the statement because SQL can't bind a name; the id
    // and the user are bound as values.
    std::string stored(const std::string& column, std::int16_t id = 700, std::int16_t user = 1)
    {
        return scalar("SELECT " + column + " FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = 0 AND Rpt_UserID = ?",
                      {dao::Variant(id), dao::Variant(user)})
            .toString();
    }
    // Gives a missing node and a node without a parent different marks, so that a failure shows
    // which of the two it was.
    static std::string parentKey(frmRptReport& f, const QString& key)
    {
        QTreeWidgetItem* n = f.Node(key);
        if (!n) return "<missing>";
        return n->parent() ? frmRptReport::NodeKey(n->parent()).toStdString() : std::string("<root>");
    }
};

struct HeaderNode {
    const char* key;
    const char* parent;
    const char* text;
};

void expectHeaderTree(frmRptReport& f, const std::vector<HeaderNode>& nodes)
{
    int count = 0;
    // Counts nodes at every depth, so a surplus node fails even though the loop below looks up
    // just the expected ones. The order is not checked here; the tests do that through
    // NodeSections.
    for (QTreeWidgetItemIterator it(f.ReportInfo); *it; ++it) ++count;
    EXPECT_EQ(count, static_cast<int>(nodes.size()));
    for (const HeaderNode& n : nodes) {
        QTreeWidgetItem* item = f.Node(n.key);
        // A failed ASSERT leaves this helper and not the test that called it, and stops the null
        // item from being used on the next line.
        ASSERT_NE(item, nullptr) << n.key;
        EXPECT_EQ(item->text(0).toStdString(), n.text) << n.key;
        EXPECT_EQ(ReportHeaderTest::parentKey(f, n.key), n.parent) << n.key;
    }
}

TEST_F(ReportHeaderTest, TreeWithoutGroupsListsDetailsAtTheRootAndUnusedSectionsLast)
{
    auto f = open(700);
    // With no groups the details take the key "GD" themselves. Section 4 is referred to by no part
    // of the report and still gets a node, keyed by its id and named "EX-" plus its section name.
    expectHeaderTree(*f, {{"PH", "<root>", "Page Header"},
                          {"GD", "<root>", "Report Details"},
                          {"PF", "<root>", "Page Footer"},
                          {"EX-4", "<root>", "EX-Spare"}});
    EXPECT_EQ(f->NodeSections(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(f->ReportInfo->indexOfTopLevelItem(f->Node("GD")), 1);
    EXPECT_EQ(f->ReportInfo->indexOfTopLevelItem(f->Node("EX-4")), 3);
}

TEST_F(ReportHeaderTest, TreeWithThreeGroupsNestsEachLevelUnderTheBeforeNodeAbove)
{
    auto f = open(710);
    // With groups "GD" is the outermost before node, and a deeper level adds "GH" to the key of
    // the one above. An outer after node is added straight after its before node, but the
    // innermost one follows the details. That is why the sections below run 6, 8, 7 at the end of
    // the nesting.
    expectHeaderTree(*f, {{"RH", "<root>", "Report Header"},
                          {"GD", "<root>", "Before Group 1"},
                          {"GDF", "<root>", "After Group 1"},
                          {"GDGH", "GD", "Before Group 2"},
                          {"GDGF", "GD", "After Group 2"},
                          {"GDGHGH", "GDGH", "Before Group 3"},
                          {"GDGHGD", "GDGH", "Report Details"},
                          {"GDGHGF", "GDGH", "After Group 3"},
                          {"RF", "<root>", "Report Footer"}});
    // in the order the nodes were added
    EXPECT_EQ(f->NodeSections(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 8, 7, 9}));
    // Both before nodes that have children are open from the start, so the details are in view
    // without a click.
    EXPECT_TRUE(f->Node("GD")->isExpanded());
    EXPECT_TRUE(f->Node("GDGH")->isExpanded());
}

TEST_F(ReportHeaderTest, TreeWithOneGroupHangsDetailsUnderItsBeforeNode)
{
    auto f = open(720);
    // The single group is the innermost one as well, so its after node is added once the details
    // are in place: sections 1, 2, 4, 3. The details are now "GDGD", since "GD" belongs to the
    // group.
    expectHeaderTree(*f, {{"PH", "<root>", "Page Header"},
                          {"GD", "<root>", "Before Group 1"},
                          {"GDGD", "GD", "Report Details"},
                          {"GDF", "<root>", "After Group 1"}});
    EXPECT_EQ(f->NodeSections(), (std::vector<std::int32_t>{1, 2, 4, 3}));
}

TEST_F(ReportHeaderTest, LevelsUnderAMissingBeforeNodeHangWhereThatLevelHangs)
{
    auto f = open(730);
    // Group 1 has 0 for its before section, so there is no "GD" node to hang the next level on and
    // its nodes move up to the root. Their keys keep the nested form, "GDGH" and not "GD", so a
    // key tells the level but not the depth in the tree.
    expectHeaderTree(*f, {{"GDF", "<root>", "After Group 1"},
                          {"GDGH", "<root>", "Before Group 2"},
                          {"GDGD", "<root>", "Report Details"},
                          {"GDGF", "<root>", "After Group 2"}});
    EXPECT_EQ(f->NodeSections(), (std::vector<std::int32_t>{3, 4, 6, 5}));
}

TEST_F(ReportHeaderTest, FillsTheControlsFromTheDefinition)
{
    auto f = open(700);
    EXPECT_EQ(f->txtRptName->text(), "Pay-in List");
    EXPECT_EQ(f->txtRptShort->text(), "PIL");
    EXPECT_EQ(f->cboPrinter->currentText(), "Old Plotter");
    EXPECT_FALSE(f->chkSqueese->isChecked());
    EXPECT_FALSE(f->chkCustomSizedPaper->isChecked());
    // The stored width is 12345, but the custom flag is off, so the box shows zero.
    EXPECT_EQ(f->txtCustomPaperWidth->text(), "0.0000");
    EXPECT_EQ(f->txtPaperSize->text(), "A4 210 x 297 mm");
    EXPECT_EQ(f->cboPrinter->count(), 2);  // the installed printers
    // Filling the controls must not count as editing, or leaving an untouched dialog would raise
    // the question.
    EXPECT_FALSE(f->Unsaved());

    auto g = open(710);
    EXPECT_EQ(g->txtPaperSize->text(), "Custom Size");
    EXPECT_TRUE(g->chkCustomSizedPaper->isChecked());
    // Sizes are stored in twips and shown in inches with four decimals: 12243 / 1440 = 8.50208
    // shows as 8.5021, and 15842 / 1440 = 11.00139 as 11.0014.
    EXPECT_EQ(g->txtCustomPaperWidth->text(), "8.5021");
    EXPECT_EQ(g->txtCustomPaperHeight->text(), "11.0014");
}

TEST_F(ReportHeaderTest, PrinterCheckAcceptsTheLoadedOrAnInstalledPrinterAndRefusesOthers)
{
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
    };
    // An installed printer is found whatever the case and takes its installed spelling, so "laser"
    // becomes "Laser". The definition's own printer is accepted though not installed, but just as
    // it is spelled there, which is why "old plotter" is refused. After a refusal the box goes
    // back to the loaded name.
    for (const Case& c : {Case{"Old Plotter", true, "Old Plotter"},  // the definition's own, not installed
                          Case{"laser", true, "Laser"},
                          Case{"Nowhere", false, "Old Plotter"},
                          Case{"old plotter", false, "Old Plotter"}}) {
        auto f = open(700);
        // The message record belongs to the fixture and outlives the dialogs, so it is emptied for
        // each case before counting.
        answers.clear();
        f->cboPrinter->setEditText(c.typed);
        EXPECT_EQ(f->cboPrinter_LostFocus(), c.accepted) << c.typed;
        EXPECT_EQ(f->cboPrinter->currentText().toStdString(), c.shown) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(answers.count(), 0u) << c.typed;
        } else {
            ASSERT_EQ(answers.count(), 1u) << c.typed;
            EXPECT_EQ(answers.last().text, "Printer does not exist");
            EXPECT_EQ(answers.last().title, kd::widgets::kProgramTitle);
        }
    }
}

TEST_F(ReportHeaderTest, OkSavesTheHeaderAndEntersAnInstalledPrinterMissingFromPrinters)
{
    auto f = open(700);
    f->txtRptName->setText("  Pay-in List New  ");
    f->txtRptShort->setText("PIN");
    f->chkSqueese->setChecked(true);
    f->chkBGPrinting->setChecked(true);
    // Laser is installed but has no row in the Printers table, so saving must add one before the
    // header can refer to it. It gets code 6, one past the 5 of Old Plotter.
    f->cboPrinter->setEditText("Laser");
    f->cmdOk_Click();

    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->isVisible());
    // Action 1 means the dialog was left by a save. The refused and cancelled cases in the other
    // tests give 2.
    EXPECT_EQ(f->Outcome().nAction, 1);
    EXPECT_TRUE(f->Outcome().bModified);
    EXPECT_EQ(stored("Rpt_Name"), "Pay-in List New");
    EXPECT_EQ(stored("Rpt_Short"), "PIN");
    EXPECT_EQ(scalar("SELECT Printer_Code FROM Printers WHERE Printer_Name = 'Laser'").toLong(), 6);
    EXPECT_EQ(stored("Printer_Code"), "6");
    EXPECT_EQ(stored("Rpt_Squeese"), "True");
    EXPECT_EQ(stored("Rpt_EnableBGPrinting"), "True");
    // the sections come back as they were
    EXPECT_EQ(count("SELECT COUNT(*) FROM RptSections WHERE Rpt_ID = 700 AND Rpt_UserID = 1"), 4);
}

TEST_F(ReportHeaderTest, CustomSizesKeepTheirTwipsUnlessEdited)
{
    struct Case {
        const char* width;  // nullptr: left as shown
        const char* wantWidth;
    };
    // The untouched case must come first, because the rounds save to the same definition and the
    // later ones replace the 12243. Typed inches become twips, 9 * 1440 = 12960, and blanks around
    // a number are ignored, so " 8.5 " gives 12240.
    for (const Case& c : {Case{nullptr, "12243"}, Case{"9", "12960"}, Case{" 8.5 ", "12240"}}) {
        auto f = open(710);
        if (c.width) f->txtCustomPaperWidth->setText(c.width);
        f->cmdOk_Click();
        EXPECT_EQ(answers.count(), 0u);
        // Editing the width must leave the height alone, so the height is checked in each round as
        // well.
        EXPECT_EQ(stored("Custom_Width", 710), c.wantWidth) << (c.width ? c.width : "as shown");
        EXPECT_EQ(stored("Custom_Height", 710), "15842");
    }
}

TEST_F(ReportHeaderTest, SizesTypedWithoutCustomPaperGoToTheModelWithTheFlagOff)
{
    auto f = open(700);
    f->txtCustomPaperWidth->setText("2");
    f->cmdOk_Click();
    // The typed width reaches the model, 2 * 1440 = 2880, even with the custom flag off. The
    // height there is 0 although 777 is stored, in line with the zero sizes the dialog shows for
    // such a definition.
    EXPECT_EQ(f->Report()->lCustomPaperWidth, 2880);
    EXPECT_EQ(f->Report()->lCustomPaperHeight, 0);
    EXPECT_FALSE(f->Report()->bCustomSizedPaper);
    EXPECT_EQ(stored("Custom_SizedPaper"), "False");
    // the store keeps no size for a paper that is not custom
    EXPECT_EQ(stored("Custom_Width"), "0");
}

TEST_F(ReportHeaderTest, TickingCustomPaperStoresTheTypedSizes)
{
    auto f = open(700);
    // The box has to be ticked for the sizes to be stored. 8 * 1440 = 11520 and 11.25 * 1440 =
    // 16200.
    f->chkCustomSizedPaper->setChecked(true);
    f->txtCustomPaperWidth->setText("8");
    f->txtCustomPaperHeight->setText("11.25");
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(stored("Custom_SizedPaper"), "True");
    EXPECT_EQ(stored("Custom_Width"), "11520");
    EXPECT_EQ(stored("Custom_Height"), "16200");
}

// Names are compared without outer blanks and without regard to case, so " Other List " and "OTHER
// LIST" both collide with the report of user 2. A width that is no number is refused even with
// custom paper unticked.
TEST_F(ReportHeaderTest, OkRefusesBadInputWithItsMessageAndWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void(frmRptReport&)> edit;
        const char* message;
        const char* title;  // "" = the dialog's caption
    };
    const std::vector<Case> cases = {
        {"blank name", [](frmRptReport& f) { f.txtRptName->setText("   "); }, "Report Name Can't be Blank!", ""},
        {"name of another", [](frmRptReport& f) { f.txtRptName->setText(" Other List "); },
         "Report Name Can't be Duplicate!", ""},
        {"name of another in capitals", [](frmRptReport& f) { f.txtRptName->setText("OTHER LIST"); },
         "Report Name Can't be Duplicate!", ""},
        {"blank short", [](frmRptReport& f) { f.txtRptShort->setText(""); }, "Report Short Name Can't be Blank!", ""},
        {"short of another", [](frmRptReport& f) { f.txtRptShort->setText("OTH"); },
         "Report Short Name Can't be Duplicate!", ""},
        {"custom height 0",
         [](frmRptReport& f) {
             // Ticks custom paper and gives a good width, so that the height, still 0, is what
             // gets refused.
             f.chkCustomSizedPaper->setChecked(true);
             f.txtCustomPaperWidth->setText("8");
         },
         "Invalid paper Height", kd::widgets::kProgramTitle},
        {"custom width negative",
         [](frmRptReport& f) {
             // The height is made valid first, so that the negative width is the one thing left to
             // refuse.
             f.chkCustomSizedPaper->setChecked(true);
             f.txtCustomPaperHeight->setText("11");
             f.txtCustomPaperWidth->setText("-1");
         },
         " Invalid paper Width", kd::widgets::kProgramTitle},
        {"width no number", [](frmRptReport& f) { f.txtCustomPaperWidth->setText("abc"); }, " Invalid paper Width",
         kd::widgets::kProgramTitle},
    };
    for (const Case& c : cases) {
        auto f = open(700);
        // The new name makes an unwanted save visible in the database. It is typed before the
        // case's own edit, so the cases about the name can replace it.
        f->txtRptName->setText("Renamed");  // would be written by a save
        c.edit(*f);
        // Cleared after the edit and before OK, so that the single message counted below is the
        // one from OK.
        answers.clear();
        f->cmdOk_Click();
        ASSERT_EQ(answers.count(), 1u) << c.what;
        EXPECT_EQ(answers.last().text, c.message) << c.what;
        // Messages about names carry the dialog's caption, and those about paper sizes the
        // program's title. An empty title in the table stands for the caption.
        EXPECT_EQ(answers.last().title, *c.title ? std::string(c.title) : f->windowTitle().toStdString()) << c.what;
        EXPECT_TRUE(f->isVisible()) << c.what;
        EXPECT_EQ(f->Outcome().nAction, 2) << c.what;
        EXPECT_EQ(stored("Rpt_Name"), "Pay-in List") << c.what;
        // The dialog is still open with edits, so Cancel will ask. The answer has to be queued
        // before the click.
        answers.yes();  // leave without saving
        f->cmdCancel_Click();
    }
}

TEST_F(ReportHeaderTest, PrinterIsCheckedWhenTheFocusLeavesIt)
{
    auto f = open(700);
    f->activateWindow();
    // Qt gives the keyboard focus to a widget only in the active window, so the window is
    // activated and the events are processed before the focus is relied on.
    QApplication::setActiveWindow(f.get());
    f->cboPrinter->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->cboPrinter->hasFocus());
    f->cboPrinter->setEditText("Nowhere");
    // Moving the focus away is what sets off the printer check here; the test doesn't call it
    // directly. The wrong name is then replaced by the loaded one.
    f->txtRptName->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Printer does not exist");
    EXPECT_EQ(f->cboPrinter->currentText(), "Old Plotter");
}

TEST_F(ReportHeaderTest, ADefinitionThatCannotBeLoadedIsSaidAndNotOpened)
{
    // This record is shared by the whole program, so it is emptied first. The check below then
    // shows that a failed load did not fill it.
    kd::designer::definitionInHeaderDialog().reset();
    frmRptReport f;
    // No definition 700 is stored for user 99, so Load must say so and return false.
    EXPECT_FALSE(f.Load(main, 700, 0, 99, nullptr, false));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("could not be opened"), std::string::npos);
    EXPECT_FALSE(kd::designer::definitionInHeaderDialog().has_value());
    EXPECT_EQ(f.Outcome().nAction, 2);
    EXPECT_FALSE(f.Outcome().bModified);
}

TEST_F(ReportHeaderTest, OwnNameWithBlanksPassesTheDuplicateCheck)
{
    auto f = open(700);
    // Two rules meet here: blanks are trimmed before the comparison, and the definition's own
    // stored names do not count as duplicates. Without the second a report could not be saved
    // under the name it has.
    f->txtRptName->setText("  Pay-in List ");
    f->txtRptShort->setText(" PIL");
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(f->Outcome().nAction, 1);
    EXPECT_EQ(stored("Rpt_Name"), "Pay-in List");
}

// Goes through the header's eight controls one at a time, with a new dialog for each, so that a
// control whose change is not noticed fails under its own name.
TEST_F(ReportHeaderTest, EveryEditIsUnsavedAndLeavingAsks)
{
    struct Case {
        const char* what;
        std::function<void(frmRptReport&)> edit;
    };
    const std::vector<Case> cases = {
        {"name", [](frmRptReport& f) { f.txtRptName->setText("X"); }},
        {"short name", [](frmRptReport& f) { f.txtRptShort->setText("X"); }},
        {"printer", [](frmRptReport& f) { f.cboPrinter->setEditText("Laser"); }},
        {"squeeze", [](frmRptReport& f) { f.chkSqueese->setChecked(true); }},
        {"background", [](frmRptReport& f) { f.chkBGPrinting->setChecked(true); }},
        {"custom", [](frmRptReport& f) { f.chkCustomSizedPaper->setChecked(true); }},
        {"width", [](frmRptReport& f) { f.txtCustomPaperWidth->setText("3"); }},
        {"height", [](frmRptReport& f) { f.txtCustomPaperHeight->setText("3"); }},
    };
    for (const Case& c : cases) {
        auto f = open(700);
        c.edit(*f);
        EXPECT_TRUE(f->Unsaved()) << c.what;
        answers.clear();
        // Cancel uses up this No, so the dialog has to stay. A Yes is queued afterwards for the
        // close box, which makes two questions in all.
        answers.no();
        f->cmdCancel_Click();
        ASSERT_EQ(answers.count(), 1u) << c.what;
        EXPECT_EQ(answers.last().title, f->windowTitle().toStdString());
        EXPECT_TRUE(f->isVisible()) << c.what;  // not confirmed: stays open
        answers.yes();
        f->close();  // the close box asks too
        EXPECT_EQ(answers.count(), 2u) << c.what;
        EXPECT_FALSE(f->isVisible()) << c.what;
        EXPECT_EQ(f->Outcome().nAction, 2);
        EXPECT_FALSE(f->Outcome().bModified);
    }
    // Checked once after the loop: none of the eight abandoned edits may have reached the
    // database.
    EXPECT_EQ(stored("Rpt_Name"), "Pay-in List");
    EXPECT_EQ(stored("Rpt_Squeese"), "False");
}

TEST_F(ReportHeaderTest, CancelWithoutEditsAsksNothing)
{
    auto f = open(700);
    f->cmdCancel_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ReportHeaderTest, FieldDetailsNeedsASelectedPart)
{
    bool opened = false;
    designerWindows().sectionEdit = [&](std::uint8_t, std::int16_t, std::int32_t, std::int16_t,
                                        quillon::clsRptSection&, const QString&, QWidget*) {
        opened = true;
        return DesignerOutcome{};
    };
    auto f = open(700);
    // Leaves the tree without a selected part, so that the button has no section to work on.
    f->ReportInfo->clearSelection();
    f->cmdFields_Click();
    EXPECT_FALSE(opened);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please select a Section First");
    EXPECT_EQ(answers.last().title, "Field Details");
}

TEST_F(ReportHeaderTest, FieldDetailsEditsTheSelectedSectionAndOkSavesIt)
{
    struct Seen {
        int mode = 0, id = 0, user = 0, secId = 0;
        QString caption;
        bool dialogEnabled = true;
    } seen;
    frmRptReport* dialog = nullptr;
    designerWindows().sectionEdit = [&](std::uint8_t mode, std::int16_t id, std::int32_t, std::int16_t user,
                                        quillon::clsRptSection& s, const QString& caption, QWidget*) {
        seen = {mode, id, user, s.nSecID, caption, dialog->isEnabled()};
        // The section comes by reference from the dialog's own definition, so this length is what
        // the dialog's OK later writes.
        s.iSecLen = 999;
        // Action 2 together with a change checks that the header goes by bModified and not by the
        // action the window was left with.
        return DesignerOutcome{2, true};  // modified, whatever the action
    };
    auto f = open(700);
    dialog = f.get();
    // The caption given to the editor must show this typed name, not the stored one, although
    // nothing has been saved yet.
    f->txtRptName->setText("Pay-in Sheet");
    f->cmdOk->setFocus();
    f->ReportInfo->setCurrentItem(f->Node("EX-4"));
    f->cmdFields_Click();
    EXPECT_EQ(seen.mode, 2);
    EXPECT_EQ(seen.id, 700);
    EXPECT_EQ(seen.user, 1);
    EXPECT_EQ(seen.secId, 4);
    EXPECT_EQ(seen.caption, "EX-Spare-[Pay-in Sheet]");
    // The dialog is disabled while the editor runs and enabled again when it returns, so the
    // definition can't be edited from both at once.
    EXPECT_FALSE(seen.dialogEnabled);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->Unsaved());
    f->cmdOk_Click();
    EXPECT_EQ(count("SELECT Sec_Len FROM RptSections WHERE Rpt_ID = 700 AND Rpt_UserID = 1 AND Sec_ID = 4"), 999);
}

TEST_F(ReportHeaderTest, ChildThatChangedNothingLeavesNoQuestion)
{
    // The reverse of the case above: left with action 1 but with nothing modified, so the header
    // must stay clean and close without asking.
    designerWindows().sectionPaint = [&](std::uint8_t, std::int16_t, std::int32_t, std::int16_t, std::int16_t,
                                         quillon::clsRptSection&, quillon::clsRptReport&, quillon::clsRptIPrint*,
                                         const QString&, bool, QWidget*) { return DesignerOutcome{1, false}; };
    auto f = open(700);
    f->ReportInfo_NodeClick(f->Node("PH"));
    EXPECT_FALSE(f->Unsaved());
    f->cmdCancel_Click();
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ReportHeaderTest, TreeClickOpensTheSectionPainterOnThatPart)
{
    auto f = open(710);
    f->ReportInfo_NodeClick(f->Node("GDGHGD"));  // no painter yet: nothing happens
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(answers.count(), 0u);

    int secId = 0, paper = 0;
    QString caption;
    designerWindows().sectionPaint = [&](std::uint8_t, std::int16_t, std::int32_t, std::int16_t,
                                         std::int16_t nPaperSizeCode, quillon::clsRptSection& s,
                                         quillon::clsRptReport& r, quillon::clsRptIPrint*, const QString& c, bool,
                                         QWidget*) {
        secId = s.nSecID;
        paper = nPaperSizeCode;
        caption = c;
        // Compares addresses: the painter must get the dialog's own definition and not a copy, or
        // its changes would miss the later save.
        EXPECT_EQ(&r, f->Report());
        return DesignerOutcome{1, true};
    };
    f->ReportInfo_NodeClick(f->Node("GDGHGD"));
    // Section 8 is the details section of 710, found through the node's key three levels down. The
    // paper code 256 comes from the same definition.
    EXPECT_EQ(secId, 8);
    EXPECT_EQ(paper, 256);
    EXPECT_EQ(caption, "Report Details-[Grouped]");
    EXPECT_TRUE(f->Unsaved());
}

TEST_F(ReportHeaderTest, FullReportAndPreviewGetTheNameAsTyped)
{
    QString painted, drawn;
    std::string modelName;
    bool draftSeen = false;
    designerWindows().reportPaint = [&](std::uint8_t, quillon::clsRptReport&, std::int16_t, std::int32_t,
                                        std::int16_t, quillon::clsRptIPrint*, const QString& name, bool,
                                        bool bDraftType, QWidget*) {
        painted = name;
        draftSeen = bDraftType;
        return DesignerOutcome{2, false};
    };
    // The name has to be copied from the definition while the call runs, to show that the model
    // was brought up to date before the preview opened.
    designerWindows().draw = [&](std::uint8_t, const quillon::clsRptReport& r, std::int16_t, std::int32_t,
                                 std::int16_t, quillon::clsRptIPrint*, const QString& name, QWidget*) {
        drawn = name;
        modelName = r.sRptName;
    };
    // Opened by hand and not through the helper, because the draft flag must be on for the check
    // that it is passed to the full report.
    auto f = std::make_unique<frmRptReport>();
    ASSERT_TRUE(f->Load(main, 700, 0, 1, nullptr, true));
    f->show();
    // The blanks show the two paths apart: the windows get the text as typed for their caption,
    // while the model gets the trimmed name.
    f->txtRptName->setText(" Draft Name ");
    f->cmdCompleteReport_Click();
    f->cmdPreview_Click();
    EXPECT_EQ(painted, " Draft Name ");
    EXPECT_TRUE(draftSeen);
    EXPECT_EQ(drawn, " Draft Name ");
    EXPECT_EQ(modelName, "Draft Name");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(stored("Rpt_Name"), "Pay-in List");  // not saved
}

TEST_F(ReportHeaderTest, TheOpenDefinitionIsKnownWhileTheDialogIsOpen)
{
    // A reference to the shared record, so the later checks see it change as the dialog opens and
    // closes. It is emptied first, so that a value in it must come from this dialog.
    auto& open_ = kd::designer::definitionInHeaderDialog();
    open_.reset();
    auto f = open(720);
    ASSERT_TRUE(open_.has_value());
    EXPECT_EQ(open_->nRptID, 720);
    EXPECT_EQ(open_->nRptUserId, 1);
    // Nothing was edited, so the dialog closes without a question, and closing must empty the
    // record.
    f->cmdCancel_Click();
    EXPECT_FALSE(open_.has_value());
}

// Answers the header dialog once it is up and modal.
struct HeaderAnswer {
    // The call that opens the dialog blocks in its own event loop, so the test can't go on to
    // press buttons. A timer still fires inside that loop, which is how the dialog gets its
    // answer.
    QTimer poll;
    int polls = 0;
    std::string seenName;
    explicit HeaderAnswer(std::function<void(frmRptReport&)> act)
    {
        // The timer is a member and the sender of the signal, so the connection ends with this
        // object and the captured pointer can't outlive it.
        QObject::connect(&poll, &QTimer::timeout, [this, act] {
            auto* f = dynamic_cast<frmRptReport*>(QApplication::activeModalWidget());
            if (!f) {
                // Up to 200 looks at 10 ms apart, about two seconds, are allowed to find no header
                // dialog. A modal window of another kind counts as none, since the cast gives
                // null.
                if (++polls > 200) poll.stop();
                return;
            }
            // Stopped before acting, because act may run an event loop of its own, in which
            // another tick would act a second time.
            poll.stop();
            // Read before act, which may change the text or close the dialog. An empty name
            // afterwards tells the test that no dialog was found.
            seenName = f->txtRptName->text().toStdString();
            act(*f);
        });
        poll.start(10);
    }
};

TEST_F(ReportHeaderTest, InstalledWindowsOpenModallyOnTheAgencyFile)
{
    kd::designer::testing::useRptMain([this] { return main; });
    // Fills the shared table with the real windows in place of the empty one from SetUp. They take
    // their report file from the function set just before.
    kd::designer::installDesigner();
    ASSERT_TRUE(designerWindows().header);
    DesignerOutcome o;
    {
        // Must be created before the call below, which returns only when the dialog has been
        // closed.
        HeaderAnswer a([](frmRptReport& f) {
            f.txtRptShort->setText("PAY");
            f.cmdOk_Click();
        });
        o = designerWindows().header(700, 0, 1, nullptr, false, nullptr);
        EXPECT_EQ(a.seenName, "Pay-in List");
    }
    EXPECT_EQ(o.nAction, 1);
    EXPECT_TRUE(o.bModified);
    EXPECT_EQ(stored("Rpt_Short"), "PAY");

    // the chooser's Modify opens it on the selected definition
    {
        quillon::frmRptDefinition chooser(main);
        quillon::clsRptID id;
        id.nRptID = 700;
        id.nRptUserId = 2;
        chooser.Load(id, true, false, nullptr, true);
        // Makes sure the row of user 2 is the selected one, because user 1 has a definition with
        // the same id and the names are how the two are told apart below.
        ASSERT_EQ(chooser.SelectedUserId(), 2);
        HeaderAnswer a([](frmRptReport& f) { f.cmdCancel_Click(); });
        // Blocks like the direct call did. Nothing is edited, so Cancel closes the dialog without
        // a question, and the chooser must be usable again afterwards.
        chooser.cmdModify_Click();
        EXPECT_EQ(a.seenName, "Other List");
        EXPECT_TRUE(chooser.isEnabled());
    }
    // The chooser's designer and the agency's main object are kept outside the window table, so
    // TearDown does not reset them. They are put back here so that later tests do not find this
    // test's file.
    quillon::frmRptDefinition::SetDesigner({});
    kd::designer::agencyRptMain().clear();
}

}  // namespace
