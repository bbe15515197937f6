// The deletion of user-made definitions, driven as a user would: the list,
// the question asked first, the rows a deletion removes, sub-reports still
// in use, and the agency opened again on closing.
#include <designer/designer.h>
#include <designer/user_report_delete.h>

#include <kd/data/paths.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include "rpt_db_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kd::designer {
namespace {

// 700/0/0 is shipped and prints the user's 730/0/4. The user's copy 700/0/3
// prints the user's 710/0/2 and is the default for Laser on A4. 720/0/1
// names neither a known printer nor a known paper.
const char* kRepoDelDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
2            | Laser

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Deposits
Rpt_Short = DEP
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
System_Created = True

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 730       | 0            | 4

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Deposits (mine)
Rpt_Short = DEP3
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 9
Has_SubRpt = True
Rpt_Details = 1
System_Created = False

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | Branch   | 1          | 0

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | Title    | 0         | 0            | 0
1      | 2        | rptSUBREPORT | 0        | 250      | 100      | 100      |          | 710       | 0            | 2

[RptDefaults]
Printer_Code = 2
PaperSize_Code = 9

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Deposit lines (mine)
Rpt_Short = DEPL2
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 20
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Lines    | 200

@identity Rpt_ID=720 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Odd paper
Rpt_Short = ODD
Printer_Code = 99
PaperSize_Code = 9999
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@identity Rpt_ID=730 Rpt_SubId=0 Rpt_UserID=4
[Reports]
Rpt_Name = Interest lines
Rpt_Short = INT4
Printer_Code = 1
PaperSize_Code = 9
System_Created = False
)";

struct ReportDeletion : quillon_test::RptDbFixture {
    std::string definitions() const override { return kRepoDelDefinitions; }

    widgets::ScriptedAnswers answers;
    std::vector<std::pair<int, int>> reopened;
    std::string dataFolderBefore, reportFileBefore;
    frmRepoDetete* form = nullptr;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        main.reset();  // the agency is closed: the form holds the file alone
        dataFolderBefore = gsDataFolder;
        reportFileBefore = gsReportFile;
        gsDataFolder = dir.path().toStdString();  // the fixture's file is Report01.QDW
    }
    void TearDown() override
    {
        if (form) {
            form->close();
            delete form;
        }
        gsDataFolder = dataFolderBefore;
        gsReportFile = reportFileBefore;
        RptDbFixture::TearDown();
    }

    frmRepoDetete* open()
    {
        form = new frmRepoDetete([this](int dataNo, int agencyNo) { reopened.emplace_back(dataNo, agencyNo); });
        EXPECT_TRUE(form->Menu("01", 7));
        form->setAttribute(Qt::WA_DeleteOnClose, false);  // the fixture deletes it
        return form;
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        ui::EntryGridModel* m = form->grdSView()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->value(r, "Rpt_Name").toString() + "|" + m->value(r, "Rpt_Short").toString() + "|"
                          + m->value(r, "Printer_Name").toString() + "|" + m->value(r, "PaperSize_Name").toString()
                          + "|" + std::to_string(m->value(r, "RptId").toLong()) + "/"
                          + std::to_string(m->value(r, "RptUserId").toLong()));
        return out;
    }
    void tick(const std::string& name)
    {
        ui::EntryGridModel* m = form->grdSView()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Rpt_Name").toString() == name) {
                m->setData(m->index(r, m->columnOf("Delete")), Qt::Checked, Qt::CheckStateRole);
                return;
            }
        ADD_FAILURE() << "not listed: " << name;
    }

    // Rows of one definition in each of its tables: Reports, RptGroups,
    // RptSections, RptFields, RptDefaults.
    std::string rowsOf(int id, int user)
    {
        // through the form's own hold: nobody else can open the file
        dao::Database& db = form->reportEngine()->oReportDb();
        std::string out;
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"}) {
            dao::Recordset rs = db.openRecordset(std::string("Select Count(*) from ") + t
                                                     + " Where Rpt_ID = ? AND Rpt_UserID = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                 {dao::Variant(id), dao::Variant(user)});
            out += std::to_string(rs.field(0).value().toLong());
            rs.close();
        }
        return out;
    }
};

TEST_F(ReportDeletion, ListsTheUsersOwnDefinitionsOnly)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Deletion of Reports");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Deposits (mine)|DEP3|Laser|A4 210 x 297 mm|700/3",
                                                  "Deposit lines (mine)|DEPL2|Laser|Envelope #10 4 1/8 x 9 1/2 in|710/2",
                                                  "Odd paper|ODD|||720/1", "Interest lines|INT4|PDF|A4 210 x 297 mm|730/4"}));
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 4");
    EXPECT_TRUE(form->grdSView()->entryModel()->tickedRows("Delete").empty());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ReportDeletion, TheFileIsHeldExclusivelyAndTheAgencyReopensOnClosing)
{
    open();
    try {
        auto other = std::make_shared<quillon::clsRptMain>();
        other->Init(dbPath);
        ADD_FAILURE() << "opened while the form holds it";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::FileAlreadyExclusive);
    }
    EXPECT_TRUE(reopened.empty());
    QTest::mouseClick(form->cmdCancel2(), Qt::LeftButton);
    EXPECT_EQ(reopened, (std::vector<std::pair<int, int>>{{1, 7}}));
    // the file is free again for the agency
    auto after = std::make_shared<quillon::clsRptMain>();
    EXPECT_NO_THROW(after->Init(dbPath));
}

TEST_F(ReportDeletion, AFileThatCannotBeOpenedIsSaidAndTheAgencyReopened)
{
    auto holder = std::make_shared<quillon::clsRptMain>();
    holder->InitExclusive(dbPath);  // another user has it
    frmRepoDetete f([this](int dataNo, int agencyNo) { reopened.emplace_back(dataNo, agencyNo); });
    EXPECT_FALSE(f.Menu("01", 7));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    EXPECT_EQ(reopened, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ReportDeletion, DeleteAsksFirstAndRemovesEveryRowOfTheDefinition)
{
    open();
    ASSERT_EQ(rowsOf(720, 1), "10100");
    // Nothing ticked: nothing asked, nothing deleted.
    form->cmdDelete_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 4");

    tick("Odd paper");
    answers.no();
    QTest::mouseClick(form->cmdDelete(), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Are you sure you want to delete the selected report?");
    EXPECT_EQ(answers.last().title, "Deletion of Reports");
    EXPECT_EQ(rowsOf(720, 1), "10100");
    EXPECT_EQ(form->grdSView()->entryModel()->tickedRows("Delete").size(), 1u);  // the tick stays

    answers.yes();
    QTest::mouseClick(form->cmdDelete(), Qt::LeftButton);
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(rowsOf(720, 1), "00000");
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 3");
    EXPECT_EQ(rowsOf(700, 3), "11121");  // the others stay
}

TEST_F(ReportDeletion, ASubReportStillUsedGoesOnlyWithTheReportsThatUseIt)
{
    open();
    tick("Deposit lines (mine)");
    answers.yes().no();
    form->cmdDelete_Click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "These sub-reports are used by other reports:\n\"Deposit lines (mine)\" is used by "
                                   "\"Deposits (mine)\"\nDelete the reports that use them as well?");
    EXPECT_EQ(rowsOf(710, 2), "10100");
    EXPECT_EQ(rowsOf(700, 3), "11121");

    answers.clear();
    answers.yes().yes();
    form->cmdDelete_Click();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(rowsOf(710, 2), "00000");
    EXPECT_EQ(rowsOf(700, 3), "00000");  // its default row too
    EXPECT_EQ(listed(), (std::vector<std::string>{"Odd paper|ODD|||720/1", "Interest lines|INT4|PDF|A4 210 x 297 mm|730/4"}));
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 2");
}

TEST_F(ReportDeletion, ASubReportOfAShippedReportIsNeverDeleted)
{
    open();
    tick("Interest lines");
    tick("Odd paper");
    answers.yes();
    form->cmdDelete_Click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "These sub-reports are used by reports shipped with the program and cannot be "
                                   "deleted:\n\"Interest lines\" is used by \"Deposits\"\n");
    // one refusal keeps the whole choice
    EXPECT_EQ(rowsOf(730, 4), "10000");
    EXPECT_EQ(rowsOf(720, 1), "10100");
    EXPECT_EQ(form->grdSView()->entryModel()->tickedRows("Delete").size(), 2u);
}

TEST_F(ReportDeletion, InstalledUnderItsFormName)
{
    installDesigner();
    const std::vector<std::string>& names = designerFormNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "frmRepoDetete"), names.end());
    EXPECT_TRUE(shell::hasForm("frmRepoDetete"));
}

}  // namespace
}  // namespace kd::designer
