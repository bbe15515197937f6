// The copy-section dialog driven as a user would: the candidates of each
// mode, the list of targets, and the rows an Ok writes (or does not).
#include <designer/copy_section.h>
#include <designer/designer.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_model.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kd::designer {
namespace {

using namespace quillon;

// Each definition has its task. 700/1 has sections without fields. 700/2 has stored fields, and
// its "Name" row has the same text as a painted item. 700/3 is the one held open by the header
// dialog. 701 keeps its report header in section 5 instead of 1, and 702 has no header at all.
const char* kCopySecDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = First
Rpt_Short = F1
Rpt_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name
1      | Top of First
2      | Lines of First

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Second
Rpt_Short = F2
Rpt_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name
1      | Top of Second
2      | Lines of Second

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size | Fore_Color
1      | 1        | -1     | old top  | rptTEXT  | 10       | 10       | 10       | 10       | Gone     | Arial     | 8         | 0
2      | 1        | -1     | old      | rptTEXT  | 100      | 200      | 500      | 250      | Name     | Arial     | 8         | 255

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Open in the header dialog
Rpt_Short = F3
Rpt_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name
1      | Top of Third
2      | Lines of Third

@identity Rpt_ID=701 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Another report
Rpt_Short = A1
Rpt_Header = 5
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name
2      | Lines of Another
5      | Top of Another

@identity Rpt_ID=702 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = No header
Rpt_Short = N1
Rpt_Details = 2
[RptSections]
Sec_ID = 2
)";

// Prints report 700 only.
struct CopySecReportClass : clsRptIPrint {
    bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*) override { return vnRptID == 700; }
};

// Plays the designer with a painted section of three items. Tests either fill the dialog with
// prepareCopy() or prepareReplace() and call its slots directly, or open it modally, and then read
// the RptFields rows back from the database.
struct CopySection : quillon_test::RptDbFixture {
    std::string definitions() const override { return kCopySecDefinitions; }

    CopySecReportClass reportClass;
    clsRptSection painted;
    clsRptReport report;
    widgets::ScriptedAnswers answers;
    std::string dofrelBefore;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        // The dialog finds the report database through this hook, so it writes to the same one
        // that rows() reads.
        kd::designer::testing::useRptMain([this] { return main; });
        // Marks 700/0/3 as open in the header dialog. The tree tests expect exactly this
        // definition to be missing.
        definitionInHeaderDialog() = RptDefinitionKey{700, 0, 3};
        dofrelBefore = gsDofrelFile;
        gsDofrelFile = dbPath;  // its field list is the one consulted
        painted.nSecID = 1;
        painted.sSecName = "Top of First";
        report.nRptHeaderSecID = 1;
        report.nDetailsSecID = 2;
        // The three items stand for the three outcomes of a copy: one with a counterpart in
        // section 2 of 700/2, one that is new there, and one of a type that stays behind.
        item(1, rptTEXT, "Name");
        item(2, rptTEXT, "Fresh");
        item(3, rptSUBREPORT, "sub");  // never carried
    }
    void TearDown() override
    {
        // These settings outlive the fixture object, and the hook set in SetUp() holds this. They
        // are reset here, also after a failed ASSERT, before the base class clears up.
        agencyRptMain().clear();
        definitionInHeaderDialog().reset();
        gsDofrelFile = dofrelBefore;
        RptDbFixture::TearDown();
    }

    // The position, size, font and colour all differ from the stored rows, so each column shows
    // whether it was overwritten.
    void item(std::int16_t srNo, std::int16_t type, const std::string& text)
    {
        auto f = std::make_shared<clsRptField>();
        f->nFldSrNo = srNo;
        f->iFldType = type;
        f->sFldText = dao::Variant(text);
        f->sFldName = "new";
        f->iFldXPos = 900;
        f->iFldYPos = 40;
        f->iFldXLen = 1200;
        f->iFldYLen = 300;
        f->sFontName = "Courier New";
        f->iFontSize = 14;
        f->lForeColor = 128;
        painted.colRptFields().AddField(f);
    }

    // "srNo:text" per row of one section, by number.
    std::string rows(std::int16_t id, std::int16_t user, std::int16_t sec)
    {
        // Every row ends with a blank, so two rows read "1:Name 2:Fresh ", and a section without
        // rows gives an empty string.
        dao::Recordset rs = main->oReportDb().openRecordset(
            "Select Fld_SrNo, Fld_Text from RptFields Where Rpt_ID = ? AND Rpt_SubID = 0 AND Rpt_UserID = ? "
            "AND Sec_ID = ? Order By Fld_SrNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(id), dao::Variant(user), dao::Variant(sec)});
        std::string out;
        for (; !rs.eof(); rs.moveNext())
            out += std::to_string(rs.value("Fld_SrNo").toInt()) + ":" + rs.value("Fld_Text").toString() + " ";
        rs.close();
        return out;
    }

    // Every node of the tree: "key=caption", children indented by ">".
    static std::vector<std::string> nodes(QTreeWidget* tree)
    {
        std::vector<std::string> out;
        // Two levels are enough: definitions at the top and, in copy mode, their sections below.
        // In replace mode the definitions have no children.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            out.push_back(top->data(0, Qt::UserRole).toString().toStdString() + "=" + top->text(0).toStdString());
            for (int c = 0; c < top->childCount(); ++c)
                out.push_back(">" + top->child(c)->data(0, Qt::UserRole).toString().toStdString() + "="
                              + top->child(c)->text(0).toStdString());
        }
        return out;
    }
    // Finds a node by the key in its user data, "report sub user" with the section number added
    // for a section, and not by its caption. Gives nullptr if the tree has no such key.
    static QTreeWidgetItem* node(QTreeWidget* tree, const std::string& key)
    {
        for (QTreeWidgetItem* it : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            if (it->data(0, Qt::UserRole).toString().toStdString() == key) return it;
        return nullptr;
    }
    // One "first column|second column" per listed target, in the order shown. In replace mode the
    // second part is empty.
    static std::vector<std::string> entries(QTreeWidget* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(list->topLevelItem(i)->text(0).toStdString() + "|"
                          + list->topLevelItem(i)->text(1).toStdString());
        return out;
    }
};

// 700/3 is missing because the header dialog holds it, and reports 701 and 702 because the report
// class accepts only 700.
TEST_F(CopySection, CopyOffersTheSectionsOfTheReportClassButNotTheHeaderDialogsDefinition)
{
    frmRptCopySection dlg;
    ASSERT_TRUE(dlg.prepareCopy(&reportClass, painted));
    EXPECT_EQ(dlg.windowTitle(), "Select Report Section(s)");
    // isHidden() asks whether the widget itself was hidden. isVisible() would be false for every
    // child as long as the dialog has not been shown.
    EXPECT_FALSE(dlg.Frame1()->isHidden());
    EXPECT_TRUE(dlg.fraButton()->isHidden());
    // The painted definition and section are offered like any other.
    EXPECT_EQ(nodes(dlg.TV1()), (std::vector<std::string>{"700 0 1=First", ">700 0 1 1=Top of First",
                                                           ">700 0 1 2=Lines of First", "700 0 2=Second",
                                                           ">700 0 2 1=Top of Second", ">700 0 2 2=Lines of Second"}));
    EXPECT_EQ(answers.count(), 0u);
}

// Covers how the list of targets is kept: no duplicates, the order of adding until a sort, and no
// effect from the tick boxes in the tree.
TEST_F(CopySection, DoubleClicksListASectionOnceAndTakeItOut)
{
    frmRptCopySection dlg;
    ASSERT_TRUE(dlg.prepareCopy(&reportClass, painted));
    dlg.addTarget(node(dlg.TV1(), "700 0 2"));  // a definition node lists nothing
    dlg.addTarget(node(dlg.TV1(), "700 0 2 2"));
    dlg.addTarget(node(dlg.TV1(), "700 0 2 2"));
    dlg.addTarget(node(dlg.TV1(), "700 0 1 1"));
    EXPECT_EQ(entries(dlg.LV1()), (std::vector<std::string>{"Second|Lines of Second", "First|Top of First"}));
    EXPECT_EQ(dlg.targetKeys(), (std::vector<std::string>{"700 0 2 2", "700 0 1 1"}));

    dlg.sortList(0);  // ascending first, then the other way
    EXPECT_EQ(dlg.targetKeys(), (std::vector<std::string>{"700 0 1 1", "700 0 2 2"}));
    dlg.sortList(0);
    EXPECT_EQ(dlg.targetKeys(), (std::vector<std::string>{"700 0 2 2", "700 0 1 1"}));

    // After the second sort the first row is "700 0 2 2", so the section of First is the one that
    // stays.
    dlg.removeTarget(dlg.LV1()->topLevelItem(0));
    EXPECT_EQ(dlg.targetKeys(), std::vector<std::string>{"700 0 1 1"});
    dlg.removeTarget(nullptr);  // nothing selected: nothing happens
    EXPECT_EQ(dlg.targetKeys().size(), 1u);

    // A definition's tick ticks its sections; ticks choose nothing.
    node(dlg.TV1(), "700 0 1")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(node(dlg.TV1(), "700 0 1 2")->checkState(0), Qt::Checked);
    // The tick goes down to the definition's own sections and not to those of its neighbour.
    EXPECT_EQ(node(dlg.TV1(), "700 0 2 2")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dlg.targetKeys().size(), 1u);
}

// Runs the four combinations of the two ticks on one stored row. Position and size go together
// under one tick, font and colour under the other.
TEST_F(CopySection, OkMergesIntoTheListedSectionsUnderTheOverwriteTicks)
{
    struct Case {
        bool font, position;
        const char* kept;  // the matched row: XPos YPos XLen YLen | Font Size Fore
    } cases[] = {
        {false, false, "100 200 500 250 | Arial 8 255"},
        {false, true, "900 40 1200 300 | Arial 8 255"},
        {true, false, "100 200 500 250 | Courier New 14 128"},
        {true, true, "900 40 1200 300 | Courier New 14 128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font ? "font" : "-") + (c.position ? " position" : " -"));
        main->OpenReportDb(false);  // the engine holds the file read-only between writes
        // Each case starts from the same stored row, because the case before may have overwritten
        // its position and font.
        main->oReportDb().execute("Update RptFields Set Fld_XPos = 100, Fld_YPos = 200, Fld_XLen = 500, "
                                  "Fld_YLen = 250, Font_Name = 'Arial', Font_Size = 8, Fore_Color = 255 "
                                  "Where Rpt_ID = 700 AND Rpt_UserID = 2 AND Sec_ID = 2");
        // "Fresh" was added by the case before. It is deleted so that every case has to insert it
        // again.
        main->oReportDb().execute("Delete from RptFields Where Rpt_ID = 700 AND Rpt_UserID = 2 AND Fld_Text = 'Fresh'");
        main->OpenReportDb(true);
        answers.clear();
        frmRptCopySection dlg;
        ASSERT_TRUE(dlg.prepareCopy(&reportClass, painted));
        dlg.addTarget(node(dlg.TV1(), "700 0 2 2"));
        dlg.chkFontOverwrite()->setChecked(c.font);
        dlg.chkPositionOverwrite()->setChecked(c.position);
        QTest::mouseClick(dlg.cmdOk(), Qt::LeftButton);

        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Export Completed.");
        EXPECT_EQ(answers.last().title, widgets::kProgramTitle);
        EXPECT_TRUE(dlg.written());
        EXPECT_EQ(rows(700, 2, 2), "1:Name 2:Fresh ");  // the sub-report item stays behind
        dao::Recordset rs = main->oReportDb().openRecordset(
            "Select * from RptFields Where Rpt_ID = 700 AND Rpt_UserID = 2 AND Sec_ID = 2 AND Fld_SrNo = 1",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        ASSERT_FALSE(rs.eof());
        auto v = [&](const char* col) { return rs.value(col).toString(); };
        EXPECT_EQ(v("Fld_XPos") + " " + v("Fld_YPos") + " " + v("Fld_XLen") + " " + v("Fld_YLen") + " | "
                      + v("Font_Name") + " " + v("Font_Size") + " " + v("Fore_Color"),
                  c.kept);
        // The name changes from "old" to "new" in all four cases, so neither tick guards it.
        EXPECT_EQ(v("Fld_Name"), "new");
        rs.close();
        // the dialog stays open with its list for another Ok
        EXPECT_EQ(dlg.targetKeys(), std::vector<std::string>{"700 0 2 2"});
        // nothing else changed
        EXPECT_EQ(rows(700, 1, 2), "");
        // The header section of the same definition keeps its row: only the listed section is
        // written.
        EXPECT_EQ(rows(700, 2, 1), "1:Gone ");
    }
}

// Goes through three refusals in turn: no target, a field list that cannot be opened, and a
// section with nothing to carry.
TEST_F(CopySection, OkRefusesAnEmptyListAndReportsAFailureWithNothingWritten)
{
    frmRptCopySection dlg;
    ASSERT_TRUE(dlg.prepareCopy(&reportClass, painted));
    dlg.cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "There is no section selected to process");

    // A field list that cannot be read: the copy fails as a whole.
    dlg.addTarget(node(dlg.TV1(), "700 0 1 2"));
    dlg.addTarget(node(dlg.TV1(), "700 0 2 2"));
    // Only the field list becomes unreachable. The report database stays open, so the rows can
    // still be checked afterwards. TearDown() puts the path back if the test stops early.
    gsDofrelFile = dir.filePath("missing.MDB").toStdString();
    dlg.cmdOk_Click();
    ASSERT_EQ(answers.count(), 2u);
    const std::string lead = "Could not Export Section Fields to selected Section(s).\nError: ";
    EXPECT_EQ(answers.last().text.substr(0, lead.size()), lead);
    EXPECT_GT(answers.last().text.size(), lead.size());  // with the reason
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    EXPECT_FALSE(dlg.written());
    EXPECT_EQ(rows(700, 1, 2), "");
    EXPECT_EQ(rows(700, 2, 2), "1:Name ");

    // Only a sub-report item to carry: nothing written, an empty reason.
    gsDofrelFile = dbPath;
    // A sub-report item is left out of a copy, so for this section nothing remains to be written.
    clsRptSection onlySub;
    auto f = std::make_shared<clsRptField>();
    f->iFldType = rptSUBREPORT;
    f->sFldText = dao::Variant(std::string("sub"));
    onlySub.colRptFields().AddField(f);
    frmRptCopySection again;
    ASSERT_TRUE(again.prepareCopy(&reportClass, onlySub));
    again.addTarget(node(again.TV1(), "700 0 1 2"));
    again.cmdOk_Click();
    // Compared with the bare lead text as a whole, so any reason added after "Error: " would fail
    // here.
    EXPECT_EQ(answers.last().text, lead);
    EXPECT_EQ(rows(700, 1, 2), "");
}

// An empty tree is no error when preparing. The refusal comes only at Ok, with the same message as
// for an empty list.
TEST_F(CopySection, AReportClassThatPrintsNoStoredDefinitionGetsAnEmptyTree)
{
    struct NoneCompatible : clsRptIPrint {
        bool IsCompatibleRptID(std::int16_t, std::int32_t*, std::int16_t*) override { return false; }
    } none;
    frmRptCopySection dlg;
    ASSERT_TRUE(dlg.prepareCopy(&none, painted));
    EXPECT_EQ(dlg.TV1()->topLevelItemCount(), 0);
    dlg.cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "There is no section selected to process");
}

// Section 2 is the report's nDetailsSecID, which is not among the parts that can be replaced. The
// call returns False without opening the dialog.
TEST_F(CopySection, ReplaceIsRefusedForADetailSection)
{
    frmRptCopySection dlg;
    int over = 0;
    QObject::connect(&dlg, &frmRptCopySection::ProcessOver, [&] { ++over; });
    clsRptSection details;
    details.nSecID = 2;
    EXPECT_FALSE(dlg.PopupReplaceSection(&reportClass, report, details, 700, 0, 1, 2));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Only Report Header, Report Footer, \nContinuous Page Header, Page Header and Page "
                                   "Footer \ncan be used with option.");
    // ProcessOver is sent once even when the call is refused, so a caller that waits for it is not
    // left waiting.
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(dlg.isVisible());
}

// Section 5 is both the continuous page header and the page header here. The continuous one is
// asked first, so it gives the column and the name.
TEST_F(CopySection, ThePartOfASectionIsTheFirstEqualId)
{
    clsRptReport r;
    r.nRptHeaderSecID = 4;
    r.nContPgHeaderSecID = 5;
    r.nPageHeaderSecID = 5;
    r.nPageFooterSecID = 6;
    r.nRptFooterSecID = 7;
    r.nDetailsSecID = 8;
    struct Case {
        std::int16_t sec;
        const char* column;  // "" none
        const char* name;
    } cases[] = {{4, "Rpt_Header", "Report Header"},          {5, "CPage_Header", "Continuous Page Header"},
                 {6, "Page_Footer", "Page Footer"},           {7, "Rpt_Footer", "Report Footer"},
                 {8, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sec);
        const std::optional<CopySectionPart> p = copySectionPartOf(r, c.sec);
        // An empty column in the table means that no part is expected. Section 8 holds the details
        // and gives none.
        ASSERT_EQ(p.has_value(), *c.column != 0);
        if (p) {
            EXPECT_EQ(p->column, c.column);
            EXPECT_EQ(p->name, c.name);
        }
    }
}

// Replace mode lists whole definitions of all reports. The part follows from painted.nSecID, 1,
// which is the report header in report.
TEST_F(CopySection, ReplaceOffersEveryDefinitionWithThePartAndAsksFirst)
{
    frmRptCopySection dlg;
    ASSERT_TRUE(dlg.prepareReplace(report, painted, 1));
    EXPECT_EQ(dlg.windowTitle(), "Select Report(s) to Replace Top of First");
    EXPECT_TRUE(dlg.Frame1()->isHidden());
    EXPECT_FALSE(dlg.fraButton()->isHidden());
    // Other reports too; not one without a report header, nor the header dialog's.
    EXPECT_EQ(nodes(dlg.TV1()),
              (std::vector<std::string>{"700 0 1 1=First", "700 0 2 1=Second", "701 0 1 5=Another report"}));

    dlg.addTarget(node(dlg.TV1(), "701 0 1 5"));
    EXPECT_EQ(entries(dlg.LV1()), std::vector<std::string>{"Another report|"});
    // 701 is already in the list. After adding all, each definition is there once and in the order
    // of the tree.
    dlg.cmdAddAll_Click();
    EXPECT_EQ(dlg.targetKeys(), (std::vector<std::string>{"700 0 1 1", "700 0 2 1", "701 0 1 5"}));
    dlg.cmdRemoveAll_Click();
    EXPECT_TRUE(dlg.targetKeys().empty());
    dlg.addTarget(node(dlg.TV1(), "700 0 2 1"));
    dlg.addTarget(node(dlg.TV1(), "701 0 1 5"));

    // The answer is set before the click, because the question is asked and answered inside
    // cmdOk_Click().
    answers.no();
    dlg.cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Are you sure you want to replace Report Header of selected reports?");
    EXPECT_EQ(rows(700, 2, 1), "1:Gone ");
    EXPECT_FALSE(dlg.written());
    // A No keeps the list, so the user can press Ok again without choosing anew.
    EXPECT_EQ(dlg.targetKeys().size(), 2u);

    answers.yes();
    dlg.cmdOk_Click();
    // One message from the refused attempt, then the question again and the final notice.
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().text, "Replace Completed.");
    EXPECT_TRUE(dlg.written());
    // "Gone" had no counterpart in the painted section and has disappeared. Replacing clears the
    // old fields, where a copy merges into them.
    EXPECT_EQ(rows(700, 2, 1), "1:Name 2:Fresh ");
    // The painted section has the number 1, but its fields go to section 5, where 701 keeps its
    // report header.
    EXPECT_EQ(rows(701, 1, 5), "1:Name 2:Fresh ");
    EXPECT_EQ(rows(700, 1, 1), "");  // not listed: untouched
    EXPECT_EQ(rows(700, 2, 2), "1:Name ");
}

// PopUp() reports whether something was written and not which button closed the dialog: both cases
// end with Cancel.
TEST_F(CopySection, TheModalOpeningReturnsWhetherAnOkWrote)
{
    // The order matters. The case without Ok expects an empty section and has to run before the
    // one that fills it.
    struct Case {
        bool ok;
        bool expected;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ok);
        frmRptCopySection dlg;
        // Started before PopUp() because that call blocks. The callback runs inside the modal
        // loop.
        QTimer::singleShot(0, &dlg, [&] {
            if (c.ok) {
                dlg.addTarget(node(dlg.TV1(), "700 0 1 2"));
                QTest::mouseClick(dlg.cmdOk(), Qt::LeftButton);
            }
            // Needed after an Ok too, since the dialog stays open after writing and PopUp() would
            // not return.
            QTest::mouseClick(dlg.cmdCancel(), Qt::LeftButton);
        });
        EXPECT_EQ(dlg.PopUp(&reportClass, painted, 700, 0, 1), c.expected);
        EXPECT_EQ(rows(700, 1, 2), c.expected ? "1:Name 2:Fresh " : "");
    }
}

}  // namespace
}  // namespace kd::designer
