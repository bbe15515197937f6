// The real window, offscreen: choose the folder, Start, read the rows.
#include <nilsweep/frmnilsweep.h>

#include <kd/data/databases.h>

#include <testsupport/qtapp.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using kd::nilsweep::ui::frmNilsweep;

class NilsweepWindow : public ::testing::Test {
protected:
    fs::path prog;
    fs::path folder;
    void SetUp() override
    {
        kd::test::ensureApp();
        prog = fs::temp_directory_path() / ("nilsweep_win_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prog);
        folder = prog / "agency";
        fs::create_directories(folder);
        std::ofstream(prog / "KalvoDunet.ini") << "[Passwords]\nCommon=c-secret\nAgent=a-secret\n";
        kd::nilsweep::loadInstallationPasswords(prog.string());
        makeAgency(folder / "AGENT01.QDW", "a-secret");
    }
    void TearDown() override
    {
        dao::Engine::instance().shutdown();
        kd::data::filePasswords().provide(nullptr);
        kd::data::setProgramFolder({});
        fs::remove_all(prog);
    }
    static void makeAgency(const fs::path& file, const std::string& password)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.createDatabase(file.string(), password);
        dao::TableDef td = db.createTableDef("INDIVIDUAL");
        td.appendField(td.createField("Ind_Amt", dao::DataType::Currency));
        td.appendField(td.createField("Ind_Born", dao::DataType::Date));
        db.appendTableDef(td);
        db.addRow("INDIVIDUAL", {});
        db.close();
    }
    dao::Variant first(const std::string& column)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions o;
        o.password = "a-secret";
        dao::Database db = ws.openDatabase((folder / "AGENT01.QDW").string(), o);
        dao::Recordset rs = db.openRecordset("SELECT * FROM INDIVIDUAL", dao::RecordsetType::Snapshot);
        dao::Variant v = rs.value(column);
        rs.close();
        db.close();
        return v;
    }
};

TEST_F(NilsweepWindow, PickAFileThenStartClearsItsFolder)
{
    frmNilsweep w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Nilsweep (General For All Databases)");
    EXPECT_EQ(w.findChild<QLineEdit*>("txtPWD")->text(), "a-secret");
    EXPECT_EQ(w.findChild<QLineEdit*>("txtPWD")->echoMode(), QLineEdit::Password);
    w.findChild<QCheckBox*>("ChkVD")->setChecked(true);

    kd::ui::ScriptedPicks picks;
    picks.file(QString::fromStdString((folder / "AGENT01.QDW").string()));
    kd::widgets::ScriptedAnswers answers;
    QTest::mouseClick(w.findChild<QPushButton*>("CmdAppOK"), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QLineEdit*>("txtPath")->text().toStdString(), folder.string());
    EXPECT_EQ(w.gsRunPath, (folder / "AGENT01.QDW").string());
    ASSERT_EQ(picks.asked().size(), 1u);
    EXPECT_EQ(picks.asked()[0].filter, "Kalvo Dunet Files (*.QDW)");
    EXPECT_EQ(picks.asked()[0].suggested.toStdString(), (prog / "Common.QDW").string());

    QString counterAtClose = "unseen";
    answers.onMessage([&](const kd::widgets::Message&) { counterAtClose = w.findChild<QLabel*>("lbldbcomp")->text(); });
    QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Process Complete");
    EXPECT_EQ(counterAtClose, "");
    EXPECT_EQ(answers.last().title, "Nilsweep");
    EXPECT_EQ(w.findChild<QLabel*>("LblProcPer")->text(), "100% Complete");
    EXPECT_EQ(w.findChild<QLabel*>("lblDBname")->text(), "AGENT01.QDW");
    ASSERT_EQ(w.findChild<QListWidget*>("List1")->count(), 1);
    EXPECT_EQ(w.findChild<QListWidget*>("List1")->item(0)->text(), "INDIVIDUAL");
    EXPECT_EQ(first("Ind_Amt").toDouble(), 0.0);
    ASSERT_FALSE(first("Ind_Born").isNull());
    EXPECT_EQ(first("Ind_Born").toDate().serialValue(), 0.0);
}

TEST_F(NilsweepWindow, TheProgramsDataFolderIsOfferedFirst)
{
    fs::create_directories(prog / "Data");
    makeAgency(prog / "Data" / "AGENT02.QDW", "a-secret");
    frmNilsweep w;
    w.show();
    kd::widgets::ScriptedAnswers answers;
    answers.yes();
    QTest::mouseClick(w.findChild<QPushButton*>("CmdAppOK"), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    const std::string data = (prog / "Data").string();
    EXPECT_EQ(answers.last().text, "Remove null on Data  '" + data + "' ? ");
    EXPECT_EQ(answers.last().title, "Confirmation");
    EXPECT_EQ(w.gsRunPath, data);
    EXPECT_EQ(w.findChild<QLineEdit*>("txtPath")->text().toStdString(), data);
}

TEST_F(NilsweepWindow, StartWithoutAPathAndAWrongTypedPathAreRefused)
{
    frmNilsweep w;
    w.show();
    kd::ui::ScriptedPicks picks;
    picks.cancel();
    kd::widgets::ScriptedAnswers answers;
    QTest::mouseClick(w.findChild<QPushButton*>("CmdAppOK"), Qt::LeftButton);
    EXPECT_TRUE(w.gsRunPath.empty());
    QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select the database Path");
    EXPECT_EQ(answers.last().title, "Nilsweep");

    w.findChild<QLineEdit*>("txtPath")->setText(QString::fromStdString((prog / "nowhere").string()));
    EXPECT_FALSE(w.txtPathValidate());
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "InValid Path.. Doesn't Exist");
    EXPECT_EQ(answers.last().title, "Path Error");
    EXPECT_TRUE(w.gsRunPath.empty());
    EXPECT_TRUE(first("Ind_Amt").isNull());
}

}  // namespace
