// An older installation's Jet data files met where the program opens its
// files: converted first and then opened as ours; one that cannot be
// converted refused by name, untouched.
#include "shell_fixture.h"

#include <shell/agntserv.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kd::test {
namespace {

using JqJetOpening = ShellTest;
namespace fs = std::filesystem;

std::string jqJetDir()
{
    const char* env = std::getenv("KD_JET_TEST_DIR");
    return env && *env ? env : KD_JET_TEST_DIR;
}

std::string jqBytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shared Jet 3 sample in place of one of our files.
bool jqPutJetFileAt(const std::string& target)
{
    const fs::path from = fs::path(jqJetDir()) / "nwind.mdb";
    if (!fs::exists(from)) return false;
    fs::copy_file(from, target, fs::copy_options::overwrite_existing);
    return true;
}

TEST_F(JqJetOpening, TheCommonFileIsConvertedThenOpened)
{
    gdbCommon.close();
    gdbCommon = dao::Database();
    if (!jqPutJetFileAt(gsCommonFile)) GTEST_SKIP() << "no shared Jet test files at " << jqJetDir();
    const std::string jetBytes = jqBytesOf(gsCommonFile);

    widgets::ScriptedAnswers sa;
    AgntServ::OpenCommonDatabase();
    ASSERT_TRUE(gdbCommon && gdbCommon.isOpen());
    EXPECT_EQ(gdbCommon.name(), gsCommonFile);
    EXPECT_EQ(gdbCommon.tableDef("Products").recordCount(), 77);
    EXPECT_EQ(gdbCommon.tableDef("Products").field("UnitPrice").type(), dao::DataType::Currency);
    EXPECT_EQ(jqBytesOf(gsCommonFile + ".jet"), jetBytes);
    // The sample has no AGENT table: reading it is what fails, as for any file without one.
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_NE(sa.messages()[0].text.find("AGENT"), std::string::npos) << sa.messages()[0].text;
}

TEST_F(JqJetOpening, AJetAgencyFileThatCannotBeConvertedIsRefusedByName)
{
    makeGroup(7, "Seven");
    const std::string agent = dataFile("AGENT07.QDW");
    if (!jqPutJetFileAt(agent)) GTEST_SKIP() << "no shared Jet test files at " << jqJetDir();
    {
        // A password the installation never gave (the header's mask is a stream XOR).
        std::fstream f(agent, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0x42);
        const char c = static_cast<char>(f.get());
        f.seekp(0x42);
        f.put(static_cast<char>(c ^ 'q'));
    }
    ASSERT_NE(data::databasePassword(data::FileKind::Agent), "q");
    const std::string before = jqBytesOf(agent);

    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    EXPECT_FALSE(gbAgencyOpen);
    ASSERT_GE(sa.count(), 1u);
    EXPECT_EQ(sa.messages()[0].text, "AgntServ:OpenAgntMastDataBase. Err No. 3049\n" + agent +
                                         " is protected by another password");
    EXPECT_EQ(jqBytesOf(agent), before);
    EXPECT_FALSE(exists(agent + ".jet"));
    EXPECT_FALSE(exists(agent + ".kdnew"));
    AgntServ::CloseAgency();
}

TEST_F(JqJetOpening, AJetAgencyFileIsConvertedUnderTheAgencysPassword)
{
    makeGroup(7, "Seven");
    const std::string agent = dataFile("AGENT07.QDW");
    if (!jqPutJetFileAt(agent)) GTEST_SKIP() << "no shared Jet test files at " << jqJetDir();

    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);  // the sample has no INDIVIDUAL: the opening stops after the conversion
    EXPECT_FALSE(gbAgencyOpen);
    AgntServ::CloseAgency();
    EXPECT_TRUE(exists(agent + ".jet"));
    dao::OpenOptions o;
    o.password = data::databasePassword(data::FileKind::Agent);
    dao::Database db = ws().openDatabase(agent, o);
    EXPECT_EQ(db.tableDef("Orders").recordCount(), 830);
    db.close();
}

}  // namespace
}  // namespace kd::test
