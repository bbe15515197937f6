// The deletion of user-made definitions, driven as a user would: the list,
// the question asked first, the rows a deletion removes, sub-reports still
// in use, and the agency opened again on closing.
#include <designer/designer.h>
#include <designer/user_report_delete.h>

#include <kd/data/paths.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include "user_defs_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kd::designer {
namespace {

using quillon_test::kNoRows;
using quillon_test::kOdd;
using quillon_test::kParent;
using quillon_test::kParentRows;
using quillon_test::kShippedsSub;
using quillon_test::kSub;
using quillon_test::kSubRows;
using quillon_test::kOddRows;

// The file the engine's tests delete from, driven through the form.
struct ReportDeletion : quillon_test::UserDefsFixture {
    widgets::ScriptedAnswers answers;
    // One pair of data number and agency number for each time the form asks for the agency to be
    // opened again.
    std::vector<std::pair<int, int>> reopened;
    std::string dataFolderBefore, reportFileBefore;
    // Owned by the fixture once open() has run; null in tests that build their own form or none.
    frmRepoDetete* form = nullptr;

    void SetUp() override
    {
        // The base must come first: it prepares the file and opens main, which the next line lets
        // go. While main held the file, the form could not open it exclusively.
        UserDefsFixture::SetUp();
        main.reset();  // the agency is closed: the form holds the file alone
        dataFolderBefore = gsDataFolder;
        reportFileBefore = gsReportFile;
        gsDataFolder = dir.path().toStdString();  // the fixture's file is Report01.QDW
    }
    void TearDown() override
    {
        if (form) {
            // Closing calls the reopening callback, which writes to `reopened`, so it has to
            // happen while the fixture is whole. It also lets go of the file before the base class
            // cleans up.
            form->close();
            delete form;
        }
        gsDataFolder = dataFolderBefore;
        gsReportFile = reportFileBefore;
        UserDefsFixture::TearDown();
    }

    frmRepoDetete* open()
    {
        form = new frmRepoDetete([this](int dataNo, int agencyNo) { reopened.emplace_back(dataNo, agencyNo); });
        EXPECT_TRUE(form->Menu("01", 7));
        // Without this the form would delete itself when a test closes it, and TearDown would use
        // and delete a dangling pointer.
        form->setAttribute(Qt::WA_DeleteOnClose, false);  // the fixture deletes it
        return form;
    }

    // Each row as name|short name|printer|paper|report id/user id, in list order. Missing values
    // leave empty places, as in "Odd paper|ODD|||720/1".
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
                // Sets the check state through the model, the way a tick in the grid arrives, and
                // stops at the first row with that name.
                m->setData(m->index(r, m->columnOf("Delete")), Qt::Checked, Qt::CheckStateRole);
                return;
            }
        // Marks the test as failed but does not stop it, so later checks still run.
        ADD_FAILURE() << "not listed: " << name;
    }

    // Rows of the definition in each of its tables, through the form's own
    // hold: nobody else can open the file.
    std::vector<long> rowsOf(const quillon::RptDefinitionKey& k) { return rowsIn(form->reportEngine()->oReportDb(), k); }
};

TEST_F(ReportDeletion, ListsTheUsersOwnDefinitionsOnly)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Deletion of Reports");
    // Compared as a whole, so the order counts too: ids ascending from 700 to 760. The shipped
    // report "Deposits", which a later test meets as a user of "Interest lines", must not appear.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Deposits (mine)|DEP3|Laser|A4 210 x 297 mm|700/3",
                                                  "Deposit lines (mine)|DEPL2|Laser|Envelope #10 4 1/8 x 9 1/2 in|710/2",
                                                  "Odd paper|ODD|||720/1", "Interest lines|INT4|PDF|A4 210 x 297 mm|730/4",
                                                  "Bonus lines copy|BON6|PDF|A4 210 x 297 mm|750/6",
                                                  "Bonus|BON|PDF|A4 210 x 297 mm|760/1"}));
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 6");
    EXPECT_TRUE(form->grdSView()->entryModel()->tickedRows("Delete").empty());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ReportDeletion, TheFileIsHeldExclusivelyAndTheAgencyReopensOnClosing)
{
    open();
    try {
        auto other = std::make_shared<quillon::clsRptMain>();
        other->Init(dbPath);
        // Reached when the second opening succeeds; without it a file that is not locked would
        // pass unnoticed.
        ADD_FAILURE() << "opened while the form holds it";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::FileAlreadyExclusive);
    }
    // Empty before the click and a single pair after it: the agency is reopened on closing, once,
    // and "01" arrives as the number 1.
    EXPECT_TRUE(reopened.empty());
    QTest::mouseClick(form->cmdCancel2(), Qt::LeftButton);
    EXPECT_EQ(reopened, (std::vector<std::pair<int, int>>{{1, 7}}));
    // the file is free again for the agency
    auto after = std::make_shared<quillon::clsRptMain>();
    // Succeeds only if closing the form has released its exclusive hold.
    EXPECT_NO_THROW(after->Init(dbPath));
}

TEST_F(ReportDeletion, AFileThatCannotBeOpenedIsSaidAndTheAgencyReopened)
{
    auto holder = std::make_shared<quillon::clsRptMain>();
    // Kept alive to the end of the test, so the file is still locked when Menu tries it.
    holder->InitExclusive(dbPath);  // another user has it
    frmRepoDetete f([this](int dataNo, int agencyNo) { reopened.emplace_back(dataNo, agencyNo); });
    EXPECT_FALSE(f.Menu("01", 7));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    // The agency was closed before the form came up, so a failed opening has to call back as well
    // or the user would be left without it.
    EXPECT_EQ(reopened, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ReportDeletion, DeleteAsksFirstAndRemovesEveryRowOfTheDefinition)
{
    open();
    ASSERT_EQ(rowsOf(kOdd), kOddRows);
    // Nothing ticked: nothing asked, nothing deleted.
    form->cmdDelete_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 6");

    tick("Odd paper");
    // The answer is queued before the click because the question is asked, and answered, inside
    // it.
    answers.no();
    QTest::mouseClick(form->cmdDelete(), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Are you sure you want to delete the selected report?");
    EXPECT_EQ(answers.last().title, "Deletion of Reports");
    EXPECT_EQ(rowsOf(kOdd), kOddRows);
    EXPECT_EQ(form->grdSView()->entryModel()->tickedRows("Delete").size(), 1u);  // the tick stays

    // The tick survived the No, so the same choice is deleted without ticking again.
    answers.yes();
    QTest::mouseClick(form->cmdDelete(), Qt::LeftButton);
    // The list was not cleared, so this counts the earlier question and the new one.
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(rowsOf(kOdd), kNoRows);
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 5");
    EXPECT_EQ(rowsOf(kParent), kParentRows);  // the others stay
}

// Two questions follow each other: the general one, then whether the reports using the sub-report
// should go as well. No to the second cancels the whole deletion in spite of the first Yes.
TEST_F(ReportDeletion, ASubReportStillUsedGoesOnlyWithTheReportsThatUseIt)
{
    open();
    tick("Deposit lines (mine)");
    answers.yes().no();
    form->cmdDelete_Click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "These sub-reports are used by other reports:\n\"Deposit lines (mine)\" is used by "
                                   "\"Deposits (mine)\"\nDelete the reports that use them as well?");
    EXPECT_EQ(rowsOf(kSub), kSubRows);
    EXPECT_EQ(rowsOf(kParent), kParentRows);

    answers.clear();
    // The tick is still set from the first attempt. Two Yes answers remove the sub-report and its
    // parent, though just the sub-report was ticked, so the total falls from 6 to 4.
    answers.yes().yes();
    form->cmdDelete_Click();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(rowsOf(kSub), kNoRows);
    EXPECT_EQ(rowsOf(kParent), kNoRows);  // its default row too
    EXPECT_EQ(listed(), (std::vector<std::string>{"Odd paper|ODD|||720/1", "Interest lines|INT4|PDF|A4 210 x 297 mm|730/4",
                                                  "Bonus lines copy|BON6|PDF|A4 210 x 297 mm|750/6",
                                                  "Bonus|BON|PDF|A4 210 x 297 mm|760/1"}));
    EXPECT_EQ(form->lblTotalReport()->text(), "Total Rec. : 4");
}

TEST_F(ReportDeletion, ASubReportOfAShippedReportIsNeverDeleted)
{
    open();
    tick("Interest lines");
    tick("Odd paper");
    answers.yes();
    form->cmdDelete_Click();
    // One answer was queued but two messages are counted: the second is a refusal, not a question
    // with a choice.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "These sub-reports are used by reports shipped with the program and cannot be "
                                   "deleted:\n\"Interest lines\" is used by \"Deposits\"\n");
    // one refusal keeps the whole choice
    EXPECT_EQ(rowsOf(kShippedsSub), (std::vector<long>{1, 0, 0, 0, 0}));
    // "Odd paper" could be deleted by itself, yet it stays because it was ticked together with the
    // refused one.
    EXPECT_EQ(rowsOf(kOdd), kOddRows);
    EXPECT_EQ(form->grdSView()->entryModel()->tickedRows("Delete").size(), 2u);
}

TEST_F(ReportDeletion, InstalledUnderItsFormName)
{
    // Registers the designer's forms, so it has to run before hasForm is asked.
    installDesigner();
    const std::vector<std::string>& names = designerFormNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "frmRepoDetete"), names.end());
    EXPECT_TRUE(shell::hasForm("frmRepoDetete"));
}

}  // namespace
}  // namespace kd::designer
