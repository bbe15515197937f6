// Paths, files and file errors, on a scratch folder.

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

using sorvik::LibRemote;
namespace fs = std::filesystem;
namespace mb = sorvik::msgbox;

namespace {

class Scratch : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("sorvik-paths-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "sub");
        touch("a.txt");
        touch("b.dat");
        touch("noext");
        touch(".hidden");
        cwd = fs::current_path();
    }
    void TearDown() override
    {
        EXPECT_EQ(fs::current_path(), cwd) << "the current folder must never change";
        fs::remove_all(base);
    }
    void touch(const std::string& name) { std::ofstream(base / name) << "x"; }
    std::string at(const std::string& name) const { return (base / name).string(); }

    fs::path base, cwd;
    LibRemote lib;
};

struct AnsweredBox {
    std::string text, title;
    int style;
};

// Sets TEMP for one test and puts it back however the test ends.
class TempVariable {
public:
    explicit TempVariable(const char* value)
    {
        if (const char* old = std::getenv("TEMP")) saved_ = old;
        set(value);
    }
    ~TempVariable()
    {
        if (saved_) ::setenv("TEMP", saved_->c_str(), 1);
        else ::unsetenv("TEMP");
    }
    void set(const char* value) { ::setenv("TEMP", value, 1); }

private:
    std::optional<std::string> saved_;
};

// Records the boxes and answers them in turn (the last answer repeats).
struct Answers {
    std::vector<int> replies;
    std::vector<AnsweredBox> boxes;
    void attach(LibRemote& lib)
    {
        lib.messageBox = [this](const std::string& text, const std::string& title, int style) {
            boxes.push_back({text, title, style});
            std::size_t i = std::min(boxes.size() - 1, replies.size() - 1);
            return replies[i];
        };
    }
};

}  // namespace

TEST_F(Scratch, FileFindsOrdinaryFilesByNameOrPattern)
{
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"a.txt", true},    {"*.txt", true},     {"?.dat", true},   {"*.md", false},     {"sub", false},
        {"s*", false},      {".hidden", true},   {"*hidden", false}, {"missing", false}, {"nodir/x", false},
        {"noe*", true},     {"sub/", false},     {"a.txt/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(lib.File(at(c.name)), c.found) << c.name;
}

TEST_F(Scratch, StarDotStarMatchesNamesWithoutADot)
{
    fs::remove(base / "a.txt");
    fs::remove(base / "b.dat");
    EXPECT_TRUE(lib.File(at("*.*")));  // only "noext" is left
    fs::remove(base / "noext");
    EXPECT_FALSE(lib.File(at("*.*")));
}

TEST_F(Scratch, FileRaisesForAnUnsearchableName)
{
    try {
        lib.File(at("s*/a.txt"));
        FAIL() << "a pattern in a folder name";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 52);
        EXPECT_EQ(e.description(), "Bad file name or number (" + at("s*/a.txt") + ")");
    }
}

TEST_F(Scratch, FileExistsAsksAndGivesZeroOnCancel)
{
    EXPECT_EQ(lib.FileExists(at("a.txt")), -1);
    EXPECT_EQ(lib.FileExists(at("nothing")), 0);

    Answers answers{{mb::Retry, mb::Retry, mb::Cancel}, {}};
    answers.attach(lib);
    EXPECT_EQ(lib.FileExists(at("s*/a.txt")), 0);
    ASSERT_EQ(answers.boxes.size(), 3u);  // asked again after each retry
    EXPECT_EQ(answers.boxes[0].text, "Bad File Name, Bad File Name or Number");
    EXPECT_EQ(answers.boxes[0].title, "File Error");
}

TEST_F(Scratch, FileExistsWithoutAnyoneToAskGivesUp)
{
    EXPECT_EQ(lib.FileExists(at("s*/a.txt")), 0);
}

TEST_F(Scratch, DirExistsFindsFoldersAndFiles)
{
    struct Case {
        const char* name;
        int result;
    } cases[] = {
        {"sub", -1}, {"sub/", -1}, {"a.txt", -1}, {"s*", -1}, {"missing", 0}, {"missing/", 0}, {"missing/deeper", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(lib.DirExists(at(c.name)), c.result) << c.name;
}

TEST(FileErrors, ShowsTheMessageForEachFileError)
{
    struct Case {
        int number;
        const char* text;
        int buttons, defaultButton;
    } cases[] = {
        {52, "Bad File Name, Bad File Name or Number", mb::RetryCancel, mb::DefaultButton2},
        {64, "Bad File Name, Bad File Name or Number", mb::RetryCancel, mb::DefaultButton2},
        {53, "File not Found", mb::RetryCancel, mb::DefaultButton2},
        {54, "Can't open your file for that type of access.", mb::AbortRetryIgnore, mb::DefaultButton2},
        {55, "File already open", mb::RetryCancel, mb::DefaultButton2},
        {57, "Make sure the Disk/Printer is operating properly, then retry the operation.", mb::RetryCancel,
         mb::DefaultButton2},
        {61,
         "There is not enough room on the disk to create required files.\nMake some space and select Yes to continue "
         "the operation.",
         mb::YesNoCancel, mb::DefaultButton1},
        {62,
         "This file has a nonstandard end-of-file, or an attempt was made to read beyond the end-of-file marker.",
         mb::AbortRetryIgnore, mb::DefaultButton1},
        {68, "Device unavailable", mb::AbortRetryIgnore, mb::DefaultButton1},
        {70, "The disk in drive appears to be write protected.\nRemove the write protect notch and try again.",
         mb::RetryCancel, mb::DefaultButton1},
        {71, "Insert a disk in the drive and close the door.", mb::RetryCancel, mb::DefaultButton1},
        {75, "Path File Access Error", mb::AbortRetryIgnore, mb::DefaultButton3},
        {76, "Path does not exist", mb::AbortRetryIgnore, mb::DefaultButton2},
    };
    for (const auto& c : cases) {
        LibRemote lib;
        Answers answers{{mb::Retry}, {}};
        answers.attach(lib);
        EXPECT_EQ(lib.FileErrors(c.number), 0) << c.number;
        ASSERT_EQ(answers.boxes.size(), 1u);
        const AnsweredBox& box = answers.boxes[0];
        EXPECT_EQ(box.text, c.text) << c.number;
        EXPECT_EQ(box.title, "File Error");
        EXPECT_EQ(box.style & mb::ButtonsMask, c.buttons) << c.number;
        EXPECT_EQ(box.style & mb::DefaultMask, c.defaultButton) << c.number;
        EXPECT_EQ(box.style & mb::IconMask, mb::Exclamation);
    }
}

TEST(FileErrors, AnswersMapToRetryIgnoreCancel)
{
    struct Case {
        int answer, result;
    } cases[] = {{mb::OK, 0}, {mb::Retry, 0}, {mb::Yes, 0}, {mb::Ignore, 1},
                 {mb::Cancel, 2}, {mb::Abort, 2}, {mb::No, 2}};
    for (const auto& c : cases) {
        LibRemote lib;
        Answers answers{{c.answer}, {}};
        answers.attach(lib);
        EXPECT_EQ(lib.FileErrors(75), c.result) << c.answer;
    }
}

TEST(FileErrors, NoFileErrorShowsNothing)
{
    LibRemote lib;
    Answers answers{{mb::Retry}, {}};
    answers.attach(lib);
    EXPECT_EQ(lib.FileErrors(), 3);
    EXPECT_EQ(lib.FileErrors(3022), 3);
    EXPECT_TRUE(answers.boxes.empty());
}

TEST(FileErrors, NobodyToAskGivesUp)
{
    LibRemote lib;
    EXPECT_EQ(lib.FileErrors(71), 2);
    EXPECT_EQ(lib.FileErrors(75), 2);
    EXPECT_EQ(lib.FileErrors(61), 2);
}

TEST(IsValidPath, ChecksFormAndCharacters)
{
    LibRemote lib;
    struct Case {
        const char* path;
        bool valid;
    } cases[] = {
        {"/", true},           {"/MY DATA", true},        {"/DATA$", true},        {"/DATA+X", false},
        {"/A.B.C", false},     {"/A.B", true},            {"/DA*TA", false},       {"/DA?TA", false},
        {"DATA", false},       {"/A//", true},            {"/   /DATA", false},         {"/A/   /B", false},
        {"  /DATA  ", true},   {"/data/sub/", true},      {"/DATA/na\xC3\xAFve", false},
        {"/!#$%&'()-@^_{}~`", true},                      {"/x;y", false},         {"", false},
        {"//server/share", true}, {"//server/share/DATA+X", false}, {"//server", false}, {"//server/", false},
        {"///x", false},       {"//   /share", false},    {"//srv/a.b.c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(lib.IsValidPath(c.path, "/"), c.valid) << "'" << c.path << "'";
}

TEST(IsValidPath, DefaultRootMustBeARoot)
{
    LibRemote lib;
    EXPECT_FALSE(lib.IsValidPath("/DATA", "C"));
    EXPECT_FALSE(lib.IsValidPath("/DATA", ""));
    EXPECT_TRUE(lib.IsValidPath("/DATA", "/mnt"));
    EXPECT_TRUE(lib.IsValidPath("//server/share", "C"));  // the server form needs none
}

TEST(IsValidPath, AnUnsearchablePathIsInvalid)
{
    LibRemote lib;
    EXPECT_FALSE(lib.IsValidPath("/" + std::string(5000, 'A'), "/"));
}

TEST_F(Scratch, CreatePathBuildsEveryMissingLevel)
{
    EXPECT_TRUE(lib.CreatePath(at("sub/B")));
    EXPECT_TRUE(fs::is_directory(base / "sub/B"));
    EXPECT_TRUE(lib.CreatePath(at("X/Y/Z/")));
    EXPECT_TRUE(fs::is_directory(base / "X/Y/Z"));
    EXPECT_TRUE(lib.CreatePath(at("sub")));  // already there
    EXPECT_TRUE(lib.CreatePath(at("P//Q")));
    EXPECT_TRUE(fs::is_directory(base / "P/Q"));
}

TEST_F(Scratch, CreatePathFailsWhereAFolderCannotBe)
{
    EXPECT_FALSE(lib.CreatePath(at("a.txt")));  // a file of that name
    EXPECT_FALSE(lib.CreatePath(at("a.txt/inner")));
    EXPECT_FALSE(lib.CreatePath("/proc/sorvik-no-such/x"));
    EXPECT_FALSE(lib.CreatePath("relative/dir"));
    EXPECT_FALSE(fs::exists(cwd / "relative"));
    EXPECT_FALSE(lib.CreatePath("//server"));
    EXPECT_FALSE(lib.CreatePath("//server/"));
}

TEST_F(Scratch, TmpFileNameMakesAnEmptyFileInTemp)
{
    std::string name, other;
    {
        TempVariable temp(base.c_str());
        name = lib.TmpFileName();
        other = lib.TmpFileName();
    }
    EXPECT_EQ(fs::path(name).parent_path(), base);
    EXPECT_EQ(fs::path(name).filename().string().rfind("T$", 0), 0u) << name;
    EXPECT_TRUE(fs::is_regular_file(name));
    EXPECT_EQ(fs::file_size(name), 0u);
    EXPECT_NE(name, other);
}

TEST_F(Scratch, TmpFileNameFallsBackToThePlatformFolder)
{
    const char* tmpdir = std::getenv("TMPDIR");
    fs::path platform = tmpdir && *tmpdir && fs::is_directory(tmpdir) ? fs::path(tmpdir) : fs::path("/tmp");
    TempVariable temp("   ");
    for (const char* value : {"   ", "/sorvik-no-such-folder"}) {
        temp.set(value);
        std::string name = lib.TmpFileName();
        EXPECT_EQ(fs::path(name).parent_path(), platform) << value;
        EXPECT_TRUE(fs::is_regular_file(name));
        fs::remove(name);
    }
}
