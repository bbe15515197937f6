// The rewriting window run headless on a scratch agency: Ok asks first,
// then runs, ticks its list itself and says what it did.
#include "rw_fixture.h"

#include <upkeep/frm_rewiting.h>

#include <widgets/messages.h>

#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace kd::upkeep::testing {
namespace {

// Each test gets a real window on the scratch agency with two PPF_Main rows, one of them an
// orphan, so the survey has exactly one row to offer for removal.
class RewritingWindowTest : public RewriteTest {
protected:
    void SetUp() override {
        RewriteTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the insert would run on a half-built agency.
        if (HasFatalFailure()) return;
        // Account 2's client is gone.
        pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno) VALUES (1, 5), (2, 99)");
        form_ = new frmRewiting;
        form_->setAttribute(Qt::WA_DeleteOnClose);
        form_->show();
    }
    void TearDown() override {
        // A window that has already deleted itself leaves the QPointer null, and deleting null
        // does nothing.
        delete form_.data();
        RewriteTest::TearDown();
    }
    void clickOk() { form_->findChild<QPushButton*>("cmdOk")->click(); }

    QPointer<frmRewiting> form_;
};

TEST_F(RewritingWindowTest, OkAsksFirstThenRunsEveryStepAndSaysWhatItDid) {
    auto* list = form_->findChild<QListWidget*>("lstTables");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 26);
    EXPECT_EQ(list->item(23)->text().toStdString(), "Update  Aslass Grp");
    // The list shows progress only: the user cannot tick an item.
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(form_->findChild<QPushButton*>("cmdOk")->text().toStdString(), "      &Ok");

    widgets::ScriptedAnswers answers;
    // One answer for each box in turn: yes to the removal, no to recalculating interest, OK to the
    // closing report.
    answers.yes().no().ok();
    std::vector<int> ticked;
    // The ticks are read while the Done box is up, because the window closes as soon as the click
    // handler gets control back.
    answers.onMessage([&](const widgets::Message& m) {
        if (m.text.rfind("Done", 0) != 0) return;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) ticked.push_back(i);
    });
    clickOk();
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_NE(answers.messages()[0].text.find("PPF_Main: 1 row(s) without their parent"), std::string::npos)
        << answers.messages()[0].text;
    EXPECT_EQ(answers.messages()[1].text, "Want To Recalculate Interest of PPF A/C's ");
    EXPECT_EQ(answers.messages()[1].title, "Re Calculate Interest of PPF");
    EXPECT_EQ(answers.messages()[2].title, "Rewriting...");
    EXPECT_EQ(answers.messages()[2].text.rfind("Done.....", 0), 0u);
    EXPECT_NE(answers.messages()[2].text.find("PPF Main: 1 row(s)"), std::string::npos)
        << answers.messages()[2].text;
    EXPECT_EQ(ticked.size(), 26u);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Main"), 1);
    // WA_DeleteOnClose schedules the deletion instead of doing it at once, so a window that is
    // hidden but still allocated passes as well as one already gone.
    QApplication::processEvents();
    EXPECT_TRUE(form_.isNull() || !form_->isVisible());
    EXPECT_FALSE(gbRewriting);
}

TEST_F(RewritingWindowTest, NoToWhatWouldBeRemovedChangesNothingAndKeepsTheWindowOpen) {
    widgets::ScriptedAnswers answers;
    answers.no();
    clickOk();
    // A single box shows that the interest question was not reached after the refusal.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Main"), 2);
    ASSERT_FALSE(form_.isNull());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(form_->findChild<QPushButton*>("cmdOk")->isEnabled());
}

TEST_F(RewritingWindowTest, AFailedRunSaysWhereAndThatTheFilesAreAsBefore) {
    // Another user holds the scheme file: the run is refused before it writes.
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database held = other.openDatabase(gsPosFile);
    widgets::ScriptedAnswers answers;
    answers.yes().no().ok();
    clickOk();
    held.close();
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.messages()[2].text.find("Done"), std::string::npos);
    EXPECT_NE(answers.messages()[2].text.find("Rewriting stopped at"), std::string::npos)
        << answers.messages()[2].text;
    // The window words it this way when the result holds no step reports and no restore was made.
    EXPECT_NE(answers.messages()[2].text.find("Nothing was changed."), std::string::npos)
        << answers.messages()[2].text;
    // Both rows remain, the orphan too, although its removal had been agreed to.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Main"), 2);
}

}  // namespace
}  // namespace kd::upkeep::testing
