// The conversion window, offscreen: a path typed, Start Conversion clicked,
// the dry run's counts asked about before anything is written, and the rows
// written only on Yes.

#include "imp_acct_fixture.h"

#include <upkeep/conversion_form.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace kd::upkeep::testing {
namespace {

namespace msgbox = widgets::msgbox;

// Drives the conversion window through its own controls against tables in memory, with the message
// boxes answered from a script. SetUp fills the layout with one customer, one MIS and one TD row
// and gives the form an opener that serves them. start() then types a path and clicks, which leads
// to a dry run, a question and, on Yes, the real run. The tests read the outcome from the recorded
// messages, the form's summary and progress bar, and row counts in the agency's files.
class ImpConversionForm : public ImpAcctTest {
protected:
    void SetUp() override
    {
        ImpAcctTest::SetUp();
        if (HasFatalFailure()) return;
        addRDRate("01/04/2004", 736.97);
        impRow(layout.customer, {{"Name1", "Kamla Bai"}, {"address", "7 Ring Road"}, {"POSTOFFICE", "Dadar"}});
        IaMisRow mis;
        mis.client = "Ram Lal";
        mis.branch = "Girgaon";
        layout.mis = iaMisTable({mis});
        IaTdRow td;
        td.client = "Nobody Known";  // made a client by the families step, so found
        layout.td = iaTdTable({td});
        form = new frmConversion;
        // The source is built from layout each time the form opens a path, so a test may change a
        // table after SetUp and the next start() sees it. The path is recorded before the throw,
        // and any path holding "broken" is refused.
        form->setSourceOpener([this](const std::string& path) -> std::unique_ptr<jet::Source> {
            opened = path;
            if (path.find("broken") != std::string::npos) throw jet::SourceError(path + " is not a Jet database");
            auto s = std::make_unique<jet::MemorySource>(layout.source());
            return s;
        });
        form->show();
        // Notes for each message box whether a transaction was open while it showed. A box waits
        // for the user, and an open transaction would wait with it.
        answers.onMessage([this](const widgets::Message&) { inTransaction.push_back(dao::anyTransactionOpen()); });
    }
    void TearDown() override
    {
        // The form goes before the base fixture takes down what it stands on. If SetUp returned
        // early the pointer is null and the delete does nothing.
        delete form.data();
        ImpAcctTest::TearDown();
    }
    void start(const QString& path)
    {
        // keyClicks adds to what the box holds, so a second start() in one test would otherwise
        // join two paths.
        form->TxtDataPath->clear();
        QTest::keyClicks(form->TxtDataPath, path);
        QTest::mouseClick(form->cmdStartConversion, Qt::LeftButton);
    }
    long families() { return count(gdbAgent, "SELECT Count(*) FROM FAMILY"); }

    ImpSourceLayout layout;
    QPointer<frmConversion> form;
    widgets::ScriptedAnswers answers;
    std::vector<bool> inTransaction;
    std::string opened;
};

TEST_F(ImpConversionForm, OpensWithItsControls)
{
    EXPECT_EQ(form->windowTitle(), "Conversion");
    EXPECT_EQ(form->CmdSelectDataPath->text(), "...");
    EXPECT_EQ(form->cmdStartConversion->text(), "Start Conversion");
    EXPECT_EQ(form->cmdClose->text(), "Close");
    EXPECT_EQ(form->findChild<QLabel*>("Label2")->text(), "Data Path");
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_EQ(form->pbAll->maximum(), 7);
}

TEST_F(ImpConversionForm, DryRunAskedThenTheRealRunOnYes)
{
    // Yes is for the question after the dry run, OK for the closing message; the two answers match
    // the two messages counted below.
    answers.yes().ok();
    start("D:/Old Agent/DATA.MDB");
    EXPECT_EQ(opened, "D:/Old Agent/DATA.MDB");
    ASSERT_EQ(answers.count(), 2u);
    const widgets::Message& ask = answers.messages()[0];
    EXPECT_EQ(ask.title, "Data Import from DATA.MDB to Kalvo Dunet");
    EXPECT_EQ(ask.style, msgbox::YesNo | msgbox::Question);
    // Three families from three rows: Kamla Bai from Customer, Ram Lal from MIS and Nobody Known
    // from TD.
    EXPECT_NE(ask.text.find("Family: 3 to import\n"), std::string::npos) << ask.text;
    EXPECT_NE(ask.text.find("Branch Master: 2 to import\n"), std::string::npos) << ask.text;
    EXPECT_NE(ask.text.find("MIS: 1 to import\n"), std::string::npos) << ask.text;
    EXPECT_EQ(answers.messages()[1].text, "Conversion Complete...");
    EXPECT_EQ(answers.messages()[1].title, "Kalvo Dunet");
    for (bool open : inTransaction) EXPECT_FALSE(open);  // no box inside the run's transaction

    // The three imported and the one the agency starts with.
    EXPECT_EQ(families(), 4);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM MIS_Main"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM FD_Main"), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Name IN ('Dadar', 'Girgaon')"), 2);
    EXPECT_EQ(form->pbAll->value(), 7);
    EXPECT_EQ(form->Label1->text(), " FD Table Complete");
    ASSERT_GT(form->lstSummary->count(), 0);
    EXPECT_EQ(form->lstSummary->item(0)->text(), "Family: 3 imported");
    // The copy was taken before the run: it holds the files as they were.
    const QString last = form->lstSummary->item(form->lstSummary->count() - 1)->text();
    ASSERT_TRUE(last.startsWith("Copy of the files before the import: ")) << last.toStdString();
    // What follows the fixed prefix is the folder's path, used below to open the copied agent
    // file.
    const std::string folder = last.mid(QString("Copy of the files before the import: ").size()).toStdString();
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database copy = other.openDatabase(folder + "/AGENT01.QDW");
    // Only the agency's own family, against four in the live file: the copy does not hold the
    // run's rows.
    EXPECT_EQ(count(copy, "SELECT Count(*) FROM FAMILY"), 1);
    copy.close();

    // Again: the dry run finds nothing new.
    answers.clear();
    answers.yes().ok();
    start("D:/Old Agent/DATA.MDB");
    ASSERT_GE(answers.count(), 1u);
    // The same three source rows now count as imported before, so the family count below stays at
    // four.
    EXPECT_NE(answers.messages()[0].text.find("Family: 0 to import, 3 imported before"), std::string::npos);
    EXPECT_EQ(families(), 4);
}

TEST_F(ImpConversionForm, NoWritesNothing)
{
    answers.no();
    start("D:/DATA.MDB");
    // The question is the only box: after No there is no closing message to answer.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(families(), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Name = 'Dadar'"), 0);
    EXPECT_EQ(form->lstSummary->item(0)->text(), "Family: 3 to import");  // the counts stay shown
    EXPECT_EQ(form->Label1->text(), "Nothing imported");
    // No copy either.
    for (const auto& e : std::filesystem::directory_iterator(gsDataFolder))
        EXPECT_EQ(e.path().filename().string().rfind("Import copy", 0), std::string::npos);
}

TEST_F(ImpConversionForm, RefusalsSayWhyAndWriteNothing)
{
    struct Case {
        QString path;
        const char* text;
        const char* title;
    };
    // Only the PPF table's name changes, so the file opens as a Jet source and is refused at the
    // check for its tables. The three cases thus stop at different points: no path at all, a file
    // that does not open, and a file with the wrong tables. With no path the title names no file.
    layout.ppf.name = "PPF_OLD";  // the file lacks one of its tables
    const Case cases[] = {
        {"", "Select the database Path", "Data Import to Kalvo Dunet"},
        {"D:/broken.mdb", "D:/broken.mdb is not a Jet database.\nNothing was imported.",
         "Data Import from broken.mdb to Kalvo Dunet"},
        {"D:/DATA.MDB",
         "D:/DATA.MDB does not hold the other program's data: it has no table PPF. Choose the data file of that "
         "program.\nNothing was imported.",
         "Data Import from DATA.MDB to Kalvo Dunet"},
    };
    for (const Case& c : cases) {
        // Drops the messages of the case before, so the count of one below belongs to this case
        // alone.
        answers.clear();
        start(c.path);
        ASSERT_EQ(answers.count(), 1u) << c.text;
        EXPECT_EQ(answers.last().text, c.text);
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Critical);
    }
    EXPECT_EQ(families(), 1);
}

TEST_F(ImpConversionForm, AFailingRunSaysSoAndKeepsNothing)
{
    IaMisRow bad;
    bad.client = "Ram Lal";
    layout.mis = iaMisTable({bad});
    // The heading is changed and the row stays, so the table is found by name and the fault shows
    // only when a step looks up the column. No answer is scripted, and the single box is the
    // refusal, so the failure comes before the question is asked.
    layout.mis.columns[3] = "ACCOUNT_NUMBER";  // the MIS step cannot read its account numbers
    start("D:/DATA.MDB");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Critical);
    // rfind from position 0 tests that the text starts with this line; the reason that follows it
    // is left open.
    EXPECT_EQ(answers.last().text.rfind("The file cannot be imported:\n", 0), 0u) << answers.last().text;
    EXPECT_EQ(families(), 1);
    EXPECT_EQ(answers.last().text.find("Conversion Complete"), std::string::npos);
    EXPECT_EQ(form->pbAll->value(), 0);
}

}  // namespace
}  // namespace kd::upkeep::testing
