// The set's records byte for byte, and the names of dated set files.

#include "backup_fixture.h"

#include <ostavik/setformat.h>

#include <dao/error.h>

namespace {

using namespace kd::backup;

// Each expected text is spelled out in full, so a shifted field shows at once. The disk header
// adds up to 40 characters: 2 for the kind, 3 for the disk number, 10 for the tag, 10 for the
// password, 5 for the count, 1 for the letter and 9 blanks.
TEST(BackupFormat, HeadersAreTheFixedTextOfTheFormat)
{
    EXPECT_EQ(makeDiskHeader({.diskNo = 2, .setTag = "T$0A1B.TMP", .password = padPassword("abc"), .fileHeaders = 7,
                              .compressed = false}),
              "DH002T$0A1B.TMPabc       00007N         ");
    // The 624 bytes are the control list of a set with four files, 4 records of 156 bytes each.
    // The list travels as a file of its own under kControlEntry, whose -1111 fills the
    // five-character entry field.
    EXPECT_EQ(makeFileHeader({.entry = kControlEntry, .name = "T$0001.TMP", .storedSize = 624, .partLength = 624,
                              .part = 1, .compressed = true}),
              "FH-1111T$0001.TMP  00000006240000000624001C       ");
    EXPECT_EQ(makeLabelRecord({.setTag = "T$0A1B.TMP", .password = padPassword(""), .entries = 4, .controlLength = 624,
                               .lastDisk = 0, .compressed = false}),
              "LH~*@&$#^%T$0A1B.TMP          000040000000624000N           ");
}

TEST(BackupFormat, PasswordFieldIsCutOrPaddedToTen)
{
    // The builders take the password already padded, so even an empty one has to come out as ten
    // blanks.
    EXPECT_EQ(padPassword(""), "          ");
    EXPECT_EQ(padPassword("kalvo"), "kalvo     ");
    EXPECT_EQ(padPassword("twelve-chars"), "twelve-cha");
}

// The headers have fixed widths, so a value with one digit too many would push every later field
// out of place. The builders throw rather than return such a text.
TEST(BackupFormat, BuildersRefuseAFieldTooWideAndAMissingPassword)
{
    // Disk number and part have three digits and the entry count has five, so 1000 and 100000 are
    // the first values that do not fit. A password left unpadded makes the disk header ten
    // characters short.
    struct Case {
        const char* what;
        std::function<void()> build;
        int error;
    } cases[] = {
        {"no password set", [] { makeDiskHeader({.diskNo = 1, .setTag = "T$0A1B.TMP", .password = ""}); }, errc::DiskHeaderLength},
        {"diskette 1000", [] { makeDiskHeader({.diskNo = 1000, .setTag = "T$0A1B.TMP", .password = padPassword("")}); },
         errc::DiskHeaderLength},
        {"part 1000", [] { makeFileHeader({.entry = 1, .name = "A", .part = 1000}); }, errc::DiskHeaderKind},
        {"entries 100000", [] { makeLabelRecord({.setTag = "T$0A1B.TMP", .password = padPassword(""), .entries = 100000}); },
         errc::DiskHeaderKind},
    };
    for (const auto& c : cases) {
        try {
            c.build();
            // Reached only if the builder returned. Without it a case that throws nothing would
            // pass unnoticed.
            ADD_FAILURE() << c.what << ": built";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
        }
    }
}

TEST(BackupFormat, ReadersCheckLengthKindAndNumbers)
{
    // 40 characters, the exact length the reader asks for; the first case below cuts it to 39.
    const std::string disk = "DH001T$0A1B.TMPabc       00003C         ";
    DiskHeader h = parseDiskHeader(disk);
    EXPECT_EQ(h.diskNo, 1);
    EXPECT_EQ(h.setTag, "T$0A1B.TMP");
    // The reader hands the password back with its padding, in the same form that padPassword
    // gives.
    EXPECT_EQ(h.password, "abc       ");
    EXPECT_EQ(h.fileHeaders, 3);
    EXPECT_TRUE(h.compressed);
    FileHeader f = parseFileHeader("FH-1111T$0001.TMP  00000006240000000100003N       ");
    EXPECT_EQ(f.entry, -1111);
    EXPECT_EQ(f.storedSize, 624);
    EXPECT_EQ(f.partLength, 100);
    EXPECT_EQ(f.part, 3);

    // Length is checked before kind, and kind before the numbers. 49 blanks fail on length, 50
    // blanks on kind, and a right length and kind with the letter A in the disk number gives
    // TypeMismatch.
    struct Case {
        std::function<void()> read;
        int error;
    } cases[] = {
        {[&] { parseDiskHeader(disk.substr(0, 39)); }, errc::DiskHeaderLength},
        {[&] { parseDiskHeader("XX" + disk.substr(2)); }, errc::DiskHeaderKind},
        {[&] { parseDiskHeader("DH0A1" + disk.substr(5)); }, errc::TypeMismatch},
        {[] { parseFileHeader(std::string(49, ' ')); }, errc::FileHeaderLength},
        {[] { parseFileHeader(std::string(50, ' ')); }, errc::FileHeaderKind},
        {[] { parseLabel(std::string(61, ' ')); }, errc::LabelLength},
        {[] { parseLabel(std::string(60, ' ')); }, errc::LabelKind},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        try {
            cases[i].read();
            ADD_FAILURE() << "case " << i << " was read";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), cases[i].error) << "case " << i;
        }
    }
}

TEST(BackupFormat, ControlRecordLayout)
{
    ControlRecord r;
    r.entry = 3;
    r.folder = "/data";
    r.name = "POS01.QDW";
    // Four different bytes, so a wrong byte order or a swapped half cannot go unseen in the check
    // at offset 130.
    r.originalSize = 0x01020304;
    r.storedSize = 1000;
    r.parts = 2;
    r.startDisk = 1;
    r.status = 1;
    r.compCode = 1;
    r.compressFlag = -1;
    const std::string b = r.toBytes();
    ASSERT_EQ(b.size(), 156u);
    // The length is given because the literal holds a null byte, at which a plain conversion to a
    // string would stop.
    EXPECT_EQ(b.substr(0, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(b.substr(2, 5), "/data");
    // The folder field is 116 characters wide from offset 2: five for /data and 111 blanks. The
    // name follows at 118.
    EXPECT_EQ(b.substr(7, 111), std::string(111, ' '));
    EXPECT_EQ(b.substr(118, 12), "POS01.QDW   ");
    EXPECT_EQ(b.substr(130, 4), std::string("\x04\x03\x02\x01", 4));
    // 1000 is 0x03E8, stored with its low byte first.
    EXPECT_EQ(b.substr(134, 4), std::string("\xE8\x03\x00\x00", 4));
    EXPECT_EQ(b.substr(138, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(b.substr(146, 2), std::string("\xFF\xFF", 2));
    EXPECT_EQ(b.substr(150, 6), std::string(6, '\0'));
    ControlRecord back = ControlRecord::fromBytes(b);
    EXPECT_EQ(back.folder, "/data");
    EXPECT_EQ(back.name, "POS01.QDW");
    EXPECT_EQ(back.originalSize, 0x01020304);
    EXPECT_EQ(back.compressFlag, -1);
}

TEST(BackupFormat, DatedSetFileNames)
{
    // The digits are day, month and two-digit year: 5 March 2024 gives 050324. In these cases only
    // the set name VELTRA puts PPF in front.
    struct Case {
        const char* set;
        int y, m, d;
        const char* name;
    } cases[] = {
        {"VELTRA", 2024, 3, 5, "PPF050324.001"},
        {"OTHER", 2024, 3, 5, "050324.001"},
        {"veltra", 2024, 3, 5, "050324.001"},  // compared exactly
        {"VELTRA", 2009, 12, 31, "PPF311209.001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hardDiskSetFileName(c.set, dao::Date::fromYmd(c.y, c.m, c.d)), c.name) << c.set;
}

TEST(BackupFormat, PathsSplitAtTheirLastSeparator)
{
    // Backslash and slash both separate, whatever system the test runs on, because the paths kept
    // in a set may come from either. A bare name has an empty folder.
    EXPECT_EQ(folderOfPath("C:\\DATA\\X.DAT"), "C:\\DATA");
    EXPECT_EQ(folderOfPath("X.DAT"), "");
    EXPECT_EQ(fileOfPath("X.DAT"), "X.DAT");
    EXPECT_EQ(fileOfPath(" /srv/data/POS01.QDW "), "POS01.QDW");
    // The sign counts towards the width, which is how -1111 fits the five-character entry field of
    // a file header.
    EXPECT_EQ(strZero(-1111, 5), "-1111");
    EXPECT_EQ(strZero(7, 3), "007");
}

TEST(BackupFormat, FileErrorRoutineAnswers)
{
    kd::widgets::ScriptedAnswers answers;
    kd::backup::ui::BoxesInstalled boxes;
    // These two errors are answered without a box, so the count of messages is still 0 afterwards.
    EXPECT_EQ(reportFileError(58), 3);
    EXPECT_EQ(reportFileError(errc::UserAbort), errc::UserAbort);
    EXPECT_EQ(answers.count(), 0u);
    answers.yes();
    // The routine turns the button into a number for its caller: Yes gives 0, Ignore 1 and Cancel
    // 2.
    EXPECT_EQ(reportFileError(errc::DiskFull), 0);
    EXPECT_EQ(answers.last().text,
              "There is not enough room on the disk to create required files.\nMake some space and select Yes to continue the operation.");
    EXPECT_EQ(answers.last().title, "QBackup : File Error");
    EXPECT_EQ(answers.last().style, msgbox::YesNoCancel | msgbox::Exclamation);
    answers.cancel();
    EXPECT_EQ(reportFileError(errc::DiskFull), 2);
    answers.answer(msgbox::Ignore);
    EXPECT_EQ(reportFileError(errc::PathFileAccess, "/x/y.QDW"), 1);
    EXPECT_EQ(answers.last().text, "Path File Access Error\n/x/y.QDW");
    // While the program is terminating the routine asks nothing and answers 2, the same as Cancel.
    setTerminating(true);
    const auto shown = answers.count();
    EXPECT_EQ(reportFileError(errc::FileNotFound), 2);
    EXPECT_EQ(answers.count(), shown);
    // The flag is not held by an object of this test, so it has to be put back or it would stay on
    // for tests that run later in the same process.
    setTerminating(false);
}

TEST(BackupFormat, CompressionRoundTripsAndRefusesOtherStreams)
{
    // The process number keeps runs at the same time out of each other's folder.
    backuptest::fs::path d = backuptest::fs::temp_directory_path() / ("kd-backup-z-" + std::to_string(::getpid()));
    backuptest::fs::create_directories(d);
    std::string big;
    // A repeating run of eight letters packs well; every 977th byte is moved up by one, so the
    // text is not purely periodic and a misplaced block would show in the comparison.
    for (int i = 0; i < 300000; ++i) big += static_cast<char>("abcdefgh"[i % 8] + (i % 977 == 0));
    backuptest::spit(d / "src", big);
    ASSERT_EQ(compressFile(d / "src", d / "packed"), 0);
    EXPECT_LT(backuptest::fs::file_size(d / "packed"), big.size() / 4);
    ASSERT_EQ(expandFile(d / "packed", d / "out"), 0);
    EXPECT_EQ(backuptest::slurp(d / "out"), big);
    // Another library's stream (here: bare bytes) is not expanded.
    backuptest::spit(d / "foreign", "SZDD\x88\xF0'3A" + big.substr(0, 100));
    // Failure is a negative result, and no output file may be left that could be taken for a
    // restored one.
    EXPECT_LT(expandFile(d / "foreign", d / "out2"), 0);
    EXPECT_FALSE(backuptest::fs::exists(d / "out2"));
    backuptest::fs::remove_all(d);
}

}  // namespace
