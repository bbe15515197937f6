// The data folder of the command line, and one the program cannot use.
#include "shell_fixture.h"

#include <shell/forms.h>
#include <shell/mainwindow.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <QFileInfo>
#include <QSettings>

#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace kd::test {
namespace {

TEST(Startup, DataFolderFromTheCommandLine)
{
    struct Case {
        QStringList args;
        const char* typed;  // answer to the "?" question; nullptr: not asked
        QString expected;
    } cases[] = {
        {{"kd"}, nullptr, "/opt/kd/DATA"},
        {{"kd", "SHARED"}, nullptr, "/opt/kd/SHARED"},
        {{"kd", "sub/dir/"}, nullptr, "/opt/kd/sub/dir"},
        {{"kd", "/srv/agent"}, nullptr, "/srv/agent"},
        {{"kd", "  "}, nullptr, "/opt/kd/DATA"},
        {{"kd", "?"}, "", "/opt/kd/DaTa"},
        {{"kd", "?"}, "SHARED", "/opt/kd/SHARED"},
        {{"kd", "?"}, "/mnt/agency", "/mnt/agency"},
        {{"kd", "?"}, "D:\\AGENCY", "D:\\AGENCY"},
    };
    for (const Case& c : cases) {
        widgets::ScriptedAnswers sa;
        if (c.typed) sa.type(c.typed);
        EXPECT_EQ(DataFolderFromCommandLine(c.args, "/opt/kd"), c.expected) << c.args.join(' ').toStdString();
        EXPECT_EQ(sa.count(), c.typed ? 1u : 0u);
        if (c.typed) { EXPECT_EQ(sa.last().text, "Enter Data Dir Name "); }
    }
}

}  // namespace
}  // namespace kd::test

namespace kd::test {
namespace {

// A data folder the program cannot keep its files in ends the start-up at
// once with "Invalid Data Path": no main window, no common file.
TEST_F(ShellTest, StartUpRefusesADataFolderItCannotUse)
{
    const std::string plainFile = root + "/plain.txt";
    std::ofstream(plainFile) << "not a folder";
    const std::string commonIsFolder = root + "/taken";
    std::filesystem::create_directories(commonIsFolder + "/Common.QDW");
    struct Case {
        const char* what;
        std::string folder;
    };
    std::vector<Case> cases = {
        {"a file, not a folder", plainFile},
        {"a folder that cannot be made (below a file)", plainFile + "/DATA"},
        {"a folder whose common file cannot be made", commonIsFolder},
    };
    const std::string readOnly = root + "/readonly";
    if (::geteuid() != 0) {  // permissions do not hold back the superuser
        std::filesystem::create_directories(readOnly);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({"a folder that cannot be written to", readOnly});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widgets::ScriptedAnswers sa;
        std::unique_ptr<frmAppMain> main(Startup({"kd", QString::fromStdString(c.folder)}, QString::fromStdString(prog)));
        EXPECT_EQ(main, nullptr);
        EXPECT_EQ(shell::mainWindowWidget(), nullptr);
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, "Invalid Data Path");
        EXPECT_EQ(sa.last().title, "KALVO DUNET");
        EXPECT_FALSE(std::filesystem::is_regular_file(c.folder + "/Common.QDW"));
    }
    if (::geteuid() != 0) std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(ShellTest, MissingDataFolderIsMadeAndKeptAsItIs)
{
    const QString fresh = QString::fromStdString(root + "/new/agency data");
    EXPECT_TRUE(PrepareDataFolder(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_TRUE(QDir(fresh).isEmpty());  // the write test leaves nothing behind
    // An existing folder with its common file.
    EXPECT_TRUE(PrepareDataFolder(QString::fromStdString(gsDataFolder)));
    EXPECT_FALSE(PrepareDataFolder(""));
}


// The installation's settings file holds the data files' passwords: start-up
// makes it owner-only when missing and narrows one that others may read,
// and it stays so when rewritten.
TEST_F(ShellTest, SettingsFileWithThePasswordsIsReadableByItsOwnerOnly)
{
    const mode_t savedMask = ::umask(022);
    struct Case {
        const char* what;
        bool present;
        std::filesystem::perms before;
        unsigned expected;
    } cases[] = {
        {"missing", false, {}, 0600},
        {"readable by all", true, std::filesystem::perms(0644), 0600},
        {"writable by all", true, std::filesystem::perms(0666), 0600},
        {"owner read-only", true, std::filesystem::perms(0400), 0400},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/install" + std::to_string(n++);
        std::filesystem::create_directories(folder);
        const std::string ini = folder + "/KalvoDunet.ini";
        if (c.present) {
            std::ofstream(ini) << "[Passwords]\nCommon=c-secret\nAgent=a-secret\n";
            std::filesystem::permissions(ini, c.before);
        }
        LoadInstallationSettings(QString::fromStdString(folder));
        struct stat st {};
        ASSERT_EQ(::stat(ini.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(data::databasePassword(data::FileKind::Common), c.present ? "c-secret" : "");
        EXPECT_EQ(data::databasePassword(data::FileKind::Agent), c.present ? "a-secret" : "");
        if (c.expected & 0200) {
            {
                QSettings s(QString::fromStdString(ini), QSettings::IniFormat);
                s.setValue("Passwords/Report", "r-secret");
            }
            ASSERT_EQ(::stat(ini.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.expected) << "after a rewrite";
        }
    }
    ::umask(savedMask);
}

// A common file that refuses the installation's password ends the start-up
// with the engine's one message: no main window, no further boxes. With
// the right password the same files start.
TEST_F(ShellTest, WrongCommonFilePasswordEndsStartUpWithOneMessage)
{
    gdbCommon.close();
    gdbCommon = dao::Database();
    dao::Engine::instance().setDatabasePassword(gsCommonFile, "", "c-secret");
    const std::string ini = prog + "/KalvoDunet.ini";
    for (const char* written : {"[Passwords]\nCommon=guess\n", "[Passwords]\nAgent=c-secret\n", ""}) {
        SCOPED_TRACE(written);
        std::ofstream(ini, std::ios::trunc) << written;
        widgets::ScriptedAnswers sa;
        std::unique_ptr<frmAppMain> main(
            Startup({"kd", QString::fromStdString(gsDataFolder)}, QString::fromStdString(prog)));
        EXPECT_EQ(main, nullptr);
        EXPECT_EQ(shell::mainWindowWidget(), nullptr);
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, "Not a valid password.");
        EXPECT_EQ(sa.last().title, "KALVO DUNET");
        EXPECT_FALSE(gdbCommon && gdbCommon.isOpen());
    }

    std::ofstream(ini, std::ios::trunc) << "[Passwords]\nCommon=c-secret\n";
    writeAdjustToReso("FALSE");
    widgets::ScriptedAnswers sa;
    std::unique_ptr<frmAppMain> main(
        Startup({"kd", QString::fromStdString(gsDataFolder)}, QString::fromStdString(prog)));
    EXPECT_NE(main, nullptr);
    ASSERT_TRUE(gdbCommon && gdbCommon.isOpen());
    for (const widgets::Message& m : sa.messages()) EXPECT_NE(m.text, "Not a valid password.");
}

// An agency file that refuses the installation's password: one message
// (the opening's own, naming the error) and no agency left open.
TEST_F(ShellTest, WrongAgencyFilePasswordGivesOneMessage)
{
    makeGroup(3, "Group");
    addAgentRow(4, 3, "Agency");
    dao::Engine::instance().setDatabasePassword(gsDataFolder + "/AGENT03.QDW", "", "a-secret");
    widgets::ScriptedAnswers sa;
    gnSelAgntSno = 4;
    AgntServ::SelectAgency(false);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "AgntServ:OpenAgntMastDataBase. Err No. 3031\nNot a valid password.");
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_FALSE(gdbAgent && gdbAgent.isOpen());
}

}  // namespace
}  // namespace kd::test
