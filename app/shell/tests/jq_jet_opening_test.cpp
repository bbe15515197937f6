// An older installation's Jet data files met where the program opens its
// files: one that cannot be converted (another password, damaged, another
// kind of file) refused by name, untouched, before anything is converted.
#include "shell_fixture.h"

#include "../../upkeep/tests/jet_test_files.h"

#include <shell/agntserv.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace kd::test {
namespace {

using JqJetOpening = ShellTest;
namespace fs = std::filesystem;

std::string jqBytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample company's file (Jet 3) in place of the common file: it has no
// AGENT, so it is another program's, and nothing of it is converted.
TEST_F(JqJetOpening, AJetFileOfAnotherKindAtTheCommonFilesPlaceIsRefusedByName)
{
    gdbCommon.close();
    gdbCommon = dao::Database();
    ASSERT_TRUE(jettest::copyJetFile("nwind.mdb", gsCommonFile));
    const std::string jetBytes = jqBytesOf(gsCommonFile);

    widgets::ScriptedAnswers sa;
    AgntServ::OpenCommonDatabase();
    EXPECT_FALSE(gdbCommon && gdbCommon.isOpen());
    ASSERT_GE(sa.count(), 1u);
    EXPECT_EQ(sa.messages()[0].text, gsCommonFile + " is not a common file of this program: it has no table AGENT");
    EXPECT_EQ(jqBytesOf(gsCommonFile), jetBytes);
    EXPECT_FALSE(exists(gsCommonFile + ".jet"));
    EXPECT_FALSE(exists(gsCommonFile + ".kdnew"));
}

// At an agency's files' places: each refused by name as the opening's error,
// the agency left closed, the file as it was and nothing beside it.
TEST_F(JqJetOpening, AJetAgencyFileThatCannotBeConvertedIsRefusedByName)
{
    struct Case {
        const char* what;
        const char* place;
        const char* jet;
        std::function<void(const std::string&)> damage;
        std::string refusal;  // after the file's path
    };
    const Case cases[] = {
        {"a password the installation never gave", "AGENT07.QDW", "nwind.mdb",
         [](const std::string& f) {
             // The header's mask is a stream XOR: the stored byte flips as the plain one does.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekg(0x42);
             const char c = static_cast<char>(io.get());
             io.seekp(0x42);
             io.put(static_cast<char>(c ^ 'q'));
         },
         " is protected by another password"},
        {"the sample company's file for the scheme file", "POS07.QDW", "nwind.mdb", nullptr,
         " is not a scheme file of this program: it has no table RD_Main"},
        {"a Jet 4 file for the agency file", "AGENT07.QDW", "DateTestDatabase.mdb", nullptr,
         " is not an agency file of this program: it has no table FAMILY"},
        {"a catalog libmdb loops on", "AGENT07.QDW", "DateTestDatabase.mdb",
         [](const std::string& f) { jettest::scrambleCatalog(f, 4, 40); }, ""},
    };
    ASSERT_NE(data::databasePassword(data::FileKind::Agent), "q");
    makeGroup(7, "Seven");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = dataFile(c.place);
        const std::string ours = target + ".ours";
        fs::rename(target, ours);
        ASSERT_TRUE(jettest::copyJetFile(c.jet, target));
        if (c.damage) c.damage(target);
        const std::string before = jqBytesOf(target);

        widgets::ScriptedAnswers sa;
        const auto from = std::chrono::steady_clock::now();
        AgntServ::OpenAgency(7);
        EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::seconds(15));
        EXPECT_FALSE(gbAgencyOpen);
        ASSERT_GE(sa.count(), 1u);
        const std::string head = "AgntServ:OpenAgntMastDataBase. Err No. 3049\n" + target;
        if (c.refusal.empty()) {
            // Damaged: whether libmdb was stopped or its catalog found short.
            const std::string& text = sa.messages()[0].text;
            EXPECT_TRUE(text == head + " is damaged and cannot be read" ||
                        text == head + " is damaged: its catalog cannot be read whole")
                << text;
        } else {
            EXPECT_EQ(sa.messages()[0].text, head + c.refusal);
        }
        EXPECT_EQ(jqBytesOf(target), before);
        EXPECT_FALSE(exists(target + ".jet"));
        EXPECT_FALSE(exists(target + ".kdnew"));
        AgntServ::CloseAgency();
        fs::rename(ours, target);
    }
}

}  // namespace
}  // namespace kd::test
