// Backup runs: volumes filled and split as the format has it, the dated set
// file, refusals at listing, and the questions asked.

#include "backup_fixture.h"

#include <ostavik/setformat.h>

#include <dao/error.h>

namespace {

using namespace backuptest;
using namespace kd::backup;

// Checks sets byte by byte. On disk a volume begins with a 40-byte disk header; each file part
// then has a 50-byte header followed by its data, and a 60-byte label closes the set. The offsets
// in the tests below come from these three lengths.
class BackupRun : public BackupTest {
protected:
    void plainFile(const std::string& name, std::size_t size)
    {
        std::string bytes(size, '\0');
        // The pattern runs 3, 10, 17 and repeats after 256 bytes, so data shifted by a few bytes
        // does not compare equal.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
        spit(data() / name, bytes);
    }
    std::string at(const fs::path& file, std::size_t pos, std::size_t len) { return slurp(file).substr(pos, len); }
    // The parameter hides the fixture's volume() method, hence the explicit this. Volume 2 gives
    // vol2/VELTRA.002.
    fs::path setFile(int volume) { return this->volume(volume) / ("VELTRA." + strZero(volume, 3)); }
};

TEST_F(BackupRun, AFileLargerThanAVolumeIsSplitAtItsEnd)
{
    // The first volume has 1457664 - 40 - 50 = 1457574 bytes for data, which leaves 1500000 -
    // 1457574 = 42426 for the second.
    plainFile("BIG.DAT", 1500000);
    writeIni({"01 " + (data() / "BIG.DAT").string()});
    playVolumes(1457664);
    userInsertsVolumes();
    clsQBackup b;
    configure(b, "", false);
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    ASSERT_EQ(volumeCount(), 2);
    EXPECT_EQ(fs::file_size(setFile(1)), 1457664u);
    // The header reads as a mark, entry number (5), name padded to 12, full size (10), size of
    // this part (10), part number (3), compression flag and padding, 50 characters in all. The
    // full size is the same in both parts.
    EXPECT_EQ(at(setFile(1), 40, 50), "FH00001BIG.DAT     00015000000001457574001N       ");
    EXPECT_EQ(at(setFile(2), 40, 50), "FH00001BIG.DAT     00015000000000042426002N       ");
    EXPECT_EQ(at(setFile(1), 0, 5), "DH001");
    // Five digits at offset 25 count the file headers on this volume, not in the whole set.
    EXPECT_EQ(at(setFile(1), 25, 5), "00001");
    EXPECT_EQ(at(setFile(2), 25, 5), "00002");  // part 2 and the control file
    const std::string last = slurp(setFile(2));
    EXPECT_EQ(last.substr(last.size() - 60, 10), "LH~*@&$#^%");
    // Three digits, 15 from the end of the closing label, name the volume the set ends on.
    EXPECT_EQ(last.substr(last.size() - 15, 3), "002");
    EXPECT_EQ(b.entries().at(0).parts, 2);
    // The bytes come back in order: part 1 then part 2.
    EXPECT_EQ(last.substr(90, 42426), slurp(data() / "BIG.DAT").substr(1457574));
}

TEST_F(BackupRun, AVolumeWithFewerThan78BytesLeftIsFinished)
{
    // With 77 bytes left, TINY.DAT starts on the second volume. With 78 its 50-byte header and 10
    // bytes go on the first, leaving 18, too few for the control file. Both cases therefore end on
    // two volumes, and the header count is what tells them apart.
    struct Case {
        long long left;
        const char* headersOnFirst;
    } cases[] = {{77, "00001"}, {78, "00002"}};
    for (const auto& c : cases) {
        // insert() keeps what a folder holds, so the last case's set would still be there and
        // bring up the overwrite question.
        fs::remove_all(volume(1));
        fs::remove_all(volume(2));
        // For 77 bytes left the file has 299833 bytes: 40 + 50 + 299833 makes 299923 of 300000.
        plainFile("FIRST.DAT", static_cast<std::size_t>(300000 - 40 - 50 - c.left));
        plainFile("TINY.DAT", 10);
        writeIni({"01 " + (data() / "FIRST.DAT").string(), "01 " + (data() / "TINY.DAT").string()});
        playVolumes(300000);
        userInsertsVolumes();
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        ASSERT_TRUE(b.bStatus) << c.left;
        EXPECT_EQ(at(setFile(1), 25, 5), c.headersOnFirst) << c.left << " bytes left";
        EXPECT_EQ(volumeCount(), 2) << c.left;
    }
}

TEST_F(BackupRun, AVolumeBelow256KIsAskedAbout)
{
    // 256K is 262144 bytes. The question comes strictly below it, so exactly 262144 passes without
    // one.
    struct Case {
        std::uintmax_t space;
        bool asked;
    } cases[] = {{262143, true}, {262144, false}};
    plainFile("TINY.DAT", 10);
    writeIni({"01 " + (data() / "TINY.DAT").string()});
    for (const auto& c : cases) {
        fs::remove_all(volume(1));
        // Drops the messages of the previous case; the checks below look at the first message and
        // search the whole list.
        answers->clear();
        playVolumes(c.space);
        userInsertsVolumes();
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        EXPECT_TRUE(b.bStatus);
        const auto t = texts();
        const bool asked = std::find(t.begin(), t.end(),
                                     "The Disk has less than 256K of free space.\nIt will be inefficient to use this disk for Backup.\n"
                                     "Do you still wish to proceed with the Backup ?") != t.end();
        EXPECT_EQ(asked, c.asked) << c.space;
        EXPECT_EQ(t.front(), "Insert backup diskette : 1 in drive A:\n");
    }
}

TEST_F(BackupRun, TheControlFileMovesToTheNextVolumeBelowItsLengthPlus110)
{
    // One entry: a control file of 156 bytes.
    struct Case {
        // Beside its 156 bytes the control file needs a 50-byte header and the 60-byte label after
        // it: 50 + 156 + 60 = 266. With 266 bytes left it just fits on the first volume; with 265
        // it goes to the second.
        long long left;
        const char* lastDisk;
    } cases[] = {{156 + 109, "002"}, {156 + 110, "001"}};
    for (const auto& c : cases) {
        fs::remove_all(volume(1));
        // volumeCount() counts folders, so a second volume left from the first case would be taken
        // for the last one of the next.
        fs::remove_all(volume(2));
        plainFile("FIRST.DAT", static_cast<std::size_t>(300000 - 40 - 50 - c.left));
        writeIni({"01 " + (data() / "FIRST.DAT").string()});
        playVolumes(300000);
        userInsertsVolumes();
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        ASSERT_TRUE(b.bStatus);
        // The closing label stands at the end of the last volume, so that is the file to read.
        const std::string last = slurp(setFile(volumeCount()));
        EXPECT_EQ(last.substr(last.size() - 15, 3), c.lastDisk) << c.left;
    }
}

TEST_F(BackupRun, ADatedSetHoldsOneHeaderAFileAndTheControlFile)
{
    makeAgency(20);
    // The run's work files go in a folder of its own, gone at its end.
    fs::create_directories(dir / "tmp");
    const char* savedTmp = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is
    // later compared with null, to tell a variable that was unset from one that was empty.
    const std::string saved = savedTmp ? savedTmp : "";
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    dao::ClockScope clock(dao::Date::fromYmd(2024, 3, 5));
    fs::create_directories(dir / "sets");
    clsQBackup b;
    configure(b, dir / "sets", false);
    std::vector<std::string> events;
    // Collects the events as number and name. The name arrives padded to 12 characters, as it
    // stands in a file header.
    b.filesBackedUp = [&](int n, const std::string& name) { events.push_back(std::to_string(n) + ":" + name); };
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    const fs::path set = dir / "sets" / "PPF050324.001";
    ASSERT_TRUE(fs::exists(set));
    EXPECT_EQ(events, (std::vector<std::string>{"1:Common.QDW  ", "2:AGENT01.QDW ", "3:POS01.QDW   ", "4:Report01.QDW"}));
    const std::string s = slurp(set);
    EXPECT_EQ(s.substr(0, 5), "DH001");
    EXPECT_EQ(s.substr(15, 10), "secret    ");  // in clear: that is the format
    // Four data files and the control file. The label's own count, 30 from the end, leaves the
    // control file out and says four.
    EXPECT_EQ(s.substr(25, 5), "00005");
    // A dated set has no volumes, so its last volume number is zero.
    EXPECT_EQ(s.substr(s.size() - 15, 3), "000");
    EXPECT_EQ(s.substr(s.size() - 30, 5), "00004");
    // Every file once, part 001; the control file last.
    std::size_t pos = 40;
    // Walks the set from header to header, where a step is 50 bytes and the length of the part.
    // The control file carries entry number -1111, and just the 60-byte label may follow it.
    for (int i = 0; i < 5; ++i) {
        const FileHeader h = parseFileHeader(s.substr(pos, 50));
        EXPECT_EQ(h.part, 1);
        EXPECT_EQ(h.entry, i < 4 ? i + 1 : -1111);
        pos += 50 + static_cast<std::size_t>(h.partLength);
    }
    EXPECT_EQ(pos + 60, s.size());
    // Parts are counted for volumes alone; a file in a dated set has 0, not 1.
    for (const auto& r : b.entries()) EXPECT_EQ(r.parts, 0);
    // Nothing of the run is left behind beside the set, nor in the temporary folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sets"), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    if (savedTmp)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(BackupRun, ASecondSetOfTheDayDeclinedIsNoBackup)
{
    makeAgency(20);
    // The day comes first in the name: 31 December 2009 gives PPF311209.001.
    dao::ClockScope clock(dao::Date::fromYmd(2009, 12, 31));
    fs::create_directories(dir / "sets");
    clsQBackup b;
    configure(b, dir / "sets", false);
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    const fs::path set = dir / "sets" / "PPF311209.001";
    const std::string first = slurp(set);
    makeDataFile("Extra.QDW", "Extra", 5);
    answers->clear();
    // Answers the overwrite question. The set must then stay as it was, byte for byte.
    answers->no();
    b.ZuvBackup();
    EXPECT_FALSE(b.bStatus);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Backup data for today's date already exists.\r\nOverwrite it?", "Backup Cancelled."}));
    EXPECT_EQ(answers->messages().at(0).title, "QBackup");
    EXPECT_EQ(slurp(set), first);
    answers->clear();
    answers->yes();
    // The same object runs a third time, so bStatus and the entry list have to start afresh with
    // each run.
    b.ZuvBackup();
    EXPECT_TRUE(b.bStatus);
    EXPECT_NE(slurp(set).substr(5, 10), first.substr(5, 10));  // a new set, a new tag
}

TEST_F(BackupRun, NothingListedEndsTheRun)
{
    // The INI file still has File1 in its other section, so this also shows that entries there are
    // not taken.
    writeIni({});
    clsQBackup b;
    // A folder is given as the target so that no box asking for a volume comes before the one
    // expected.
    configure(b, dir, false);
    b.ZuvBackup();
    EXPECT_FALSE(b.bStatus);
    ASSERT_EQ(answers->count(), 1u);
    EXPECT_EQ(answers->last().text, "Terminating, No File(s) Found to Backup");
    EXPECT_EQ(answers->last().title, "QBackup : File Error");
    EXPECT_EQ(answers->last().style, msgbox::Critical);
}

TEST_F(BackupRun, AnEmptyKeyEndsTheListAndAMissingFolderIsSkipped)
{
    plainFile("A.DAT", 10);
    plainFile("B.DAT", 10);
    // The second entry's folder does not exist, which costs one message and that entry. The third
    // is empty and ends the list, so B.DAT, though present, is not backed up.
    writeIni({"01 " + (data() / "A.DAT").string(), "01 " + (dir / "nowhere" / "X.DAT").string(), "",
              "01 " + (data() / "B.DAT").string()});
    clsQBackup b;
    configure(b, dir, false);
    b.ZuvBackup();
    EXPECT_TRUE(b.bStatus);
    ASSERT_EQ(b.entries().size(), 1u);
    EXPECT_EQ(b.entries()[0].name, "A.DAT");
    EXPECT_EQ(answers->messages().at(0).text, "Invalid Source Path : " + (dir / "nowhere").string() + "\nSkipping this set of File(s).");
    EXPECT_EQ(answers->messages().at(0).title, "QBackup : File/Path Error");
}

TEST_F(BackupRun, NamesAndFoldersTooLongAreRefusedAndTheRunFails)
{
    plainFile("LONGERNAME01.QDW", 10);
    plainFile("OK.DAT", 10);
    // A folder of 117 characters, its entry within the 127 an entry may have.
    const fs::path deep = dir / std::string(117 - dir.string().size() - 1, 'd');
    fs::create_directories(deep);
    spit(deep / "X.DAT", "x");
    // Over 2 GB: sizes are 32-bit in the control file (a sparse file costs nothing).
    const fs::path huge = dir / "huge";
    fs::create_directories(huge);
    spit(huge / "HUGE.DAT", "h");
    // 2147483648 is one more than the largest signed 32-bit number.
    fs::resize_file(huge / "HUGE.DAT", 2147483648ULL);
    // The wildcard takes in both files of the data folder, one with a 16-character name and one
    // that is acceptable. The third entry is itself too long, so its key and not a path names it
    // in the message.
    writeIni({"01 " + (data() / "*.*").string(), "01 " + (deep / "X.DAT").string(), "01 " + (dir / std::string(130, 'e')).string(),
              "01 " + (huge / "HUGE.DAT").string()});
    fs::create_directories(dir / "sets");
    clsQBackup b;
    configure(b, dir / "sets", false);
    b.ZuvBackup();
    EXPECT_FALSE(b.bStatus);
    ASSERT_EQ(answers->count(), 1u) << texts().front();
    // All refusals are gathered into a single box, and the run ends before anything is written,
    // even for OK.DAT.
    EXPECT_EQ(answers->last().text, "These files cannot be backed up :\n" + (data() / "LONGERNAME01.QDW").string() +
                                        " : its name is longer than 12 characters\n" + (deep / "X.DAT").string() +
                                        " : its folder is longer than 116 characters\n" +
                                        "File3 : its entry is longer than 127 characters\n" + (huge / "HUGE.DAT").string() +
                                        " : it is larger than 2 GB\nBackup Terminated.");
    EXPECT_TRUE(fs::is_empty(dir / "sets"));
}

TEST_F(BackupRun, APasswordNeverSetFailsOnTheFirstHeader)
{
    plainFile("A.DAT", 10);
    writeIni({"01 " + (data() / "A.DAT").string()});
    // configure() is not used here because it would set a password.
    clsQBackup b;
    b.sIniFile = (dir / "backup.ini").string();
    b.sBackupSetName = "VELTRA";
    b.sTargetPath = dir.string();
    // This failure is thrown to the caller instead of being asked about in a box. Reaching
    // ADD_FAILURE means that nothing was thrown.
    try {
        b.ZuvBackup();
        ADD_FAILURE() << "backed up without a password";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), errc::DiskHeaderLength);
    }
    EXPECT_FALSE(b.bStatus);
}

TEST_F(BackupRun, AVolumeOfThisSetIsAskedAboutAndOnlyItsFilesGo)
{
    plainFile("A.DAT", 10);
    writeIni({"01 " + (data() / "A.DAT").string()});
    insert(1);
    spit(volume(1) / "VELTRA.001", "old");
    spit(volume(1) / "VELTRA.002", "old");
    spit(volume(1) / "KEEP.TXT", "mine");
    // A leftover under this set's name goes with the set's own files, while KEEP.TXT beside them
    // must survive.
    spit(volume(1) / "VELTRA.003.partial", "what a killed run was copying");
    playVolumes(1457664);
    userInsertsVolumes();
    // The copy still answers the insert boxes. It has no reply for the overwrite question, so that
    // box gets the single Yes queued by the new handler.
    auto previous = media;
    media = [&](const kd::widgets::Message& m) {
        if (m.text.rfind("This diskette appears to be of a backup set.", 0) == 0) answers->yes();
        previous(m);
    };
    clsQBackup b;
    configure(b, "", false);
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    const auto t = texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[1], "This diskette appears to be of a backup set.\nSelecting Yes will overwrite this diskette.\nProceed anyway with the Backup ?");
    // The second button, No, is the default, so pressing Enter does not overwrite the volume.
    EXPECT_EQ(answers->messages()[1].style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2);
    EXPECT_EQ(slurp(volume(1) / "KEEP.TXT"), "mine");
    EXPECT_FALSE(fs::exists(volume(1) / "VELTRA.002"));
    EXPECT_FALSE(fs::exists(volume(1) / "VELTRA.003.partial"));
    EXPECT_EQ(slurp(volume(1) / "VELTRA.001").substr(0, 5), "DH001");
}

TEST_F(BackupRun, WhatARestoreKeepsBesideTheFilesIsNeverBackedUp)
{
    plainFile("A.DAT", 10);
    // The wildcard below matches these three names as well. They belong to a restore in progress
    // and have to be left out of the listing.
    for (const char* n : {"A.DAT.kdold", "B.DAT.kdnew", "kd-restore.rst"}) spit(data() / n, "restore under way");
    writeIni({"01 " + (data() / "*.*").string()});
    dao::ClockScope clock(dao::Date::fromYmd(2024, 3, 5));
    fs::create_directories(dir / "sets");
    clsQBackup b;
    configure(b, dir / "sets", false);
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    std::vector<std::string> names;
    for (const auto& r : b.entries()) names.push_back(r.name);
    EXPECT_EQ(names, std::vector<std::string>{"A.DAT"});
}

TEST_F(BackupRun, QuittingAtTheFirstVolumeLeavesNoSet)
{
    plainFile("A.DAT", 10);
    writeIni({"01 " + (data() / "A.DAT").string()});
    insert(1);
    // The replies are used in order: Cancel for the insert box, then Yes to confirm quitting.
    answers->cancel().yes();
    clsQBackup b;
    configure(b, "", false);
    b.ZuvBackup();
    EXPECT_FALSE(b.bStatus);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Insert backup diskette : 1 in drive A:\n", "         Are you sure you want to quit?"}));
    EXPECT_TRUE(fs::is_empty(volume(1)));
}

TEST_F(BackupRun, RetryAfterAMissingFolderWritesTheSetWhole)
{
    makeAgency(20);
    dao::ClockScope clock(dao::Date::fromYmd(2024, 3, 5));
    // The folder is deliberately not created, so the first try to write the set fails.
    const fs::path sets = dir / "sets";
    media = [&](const kd::widgets::Message& m) {
        if (m.text == "Path does not exist\n" + sets.string()) {
            fs::create_directories(sets);
            // The folder is made before Retry is queued, so the second try finds it and no further
            // box appears.
            answers->answer(msgbox::Retry);
        }
    };
    clsQBackup b;
    configure(b, sets, false);
    b.ZuvBackup();
    EXPECT_TRUE(b.bStatus);
    ASSERT_EQ(answers->count(), 1u);
    EXPECT_EQ(answers->last().style, msgbox::AbortRetryIgnore | msgbox::DefaultButton2 | msgbox::Exclamation);
    const std::string s = slurp(sets / "PPF050324.001");
    // Still five headers; entries written twice by the retry would raise the count.
    EXPECT_EQ(s.substr(25, 5), "00005");
    // One control file, one label: the retried step began again.
    std::size_t pos = 40;
    for (int i = 0; i < 5; ++i) pos += 50 + static_cast<std::size_t>(parseFileHeader(s.substr(pos, 50)).partLength);
    EXPECT_EQ(pos + 60, s.size());
}

TEST_F(BackupRun, AbortInTheFileErrorBoxEndsTheRunWithoutASet)
{
    makeAgency(20);
    // One reply is queued, for the box about the missing folder. Abort must not create that folder
    // either.
    answers->answer(msgbox::Abort);
    clsQBackup b;
    configure(b, dir / "nowhere", false);
    b.ZuvBackup();
    EXPECT_FALSE(b.bStatus);
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(BackupRun, RetryWritesAFileThatWentMissingOntoTheVolume)
{
    plainFile("A.DAT", 5000);
    plainFile("B.DAT", 7000);
    writeIni({"01 " + (data() / "A.DAT").string(), "01 " + (data() / "B.DAT").string()});
    const std::string b1 = slurp(data() / "B.DAT");
    playVolumes(1457664);
    userInsertsVolumes();
    auto inserts = media;
    media = [&](const kd::widgets::Message& m) {
        if (m.text == "File not Found\n" + (data() / "B.DAT").string()) {
            spit(data() / "B.DAT", b1);
            answers->answer(msgbox::Retry);
        }
        inserts(m);
    };
    clsQBackup b;
    configure(b, "", false);
    b.filesBackedUp = [&](int n, const std::string&) {
        // The event for the first file comes before the second is opened, so B.DAT vanishes after
        // it was listed and while the volume is half written.
        if (n == 1) fs::remove(data() / "B.DAT");
    };
    b.ZuvBackup();
    EXPECT_TRUE(b.bStatus);
    const std::string set = slurp(setFile(1));
    // Two files and the control file; the failed try at B.DAT must not be counted.
    EXPECT_EQ(set.substr(25, 5), "00003");
    // The disk header, A.DAT's header and its 5000 bytes put the next header at offset 5090. B.DAT
    // directly there shows that the failed try left no bytes behind.
    const std::size_t second = 40 + 50 + 5000;
    EXPECT_EQ(set.substr(second, 19), "FH00002B.DAT       ");
    EXPECT_EQ(set.substr(second + 50, 7000), b1);
}

TEST_F(BackupRun, AFileHeldExclusivelyIsNamedAndCancelLeavesNoSet)
{
    makeAgency(20);
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    // Held by another workspace, as a second user of the program would hold it.
    dao::Database held = other.openDatabase((data() / "POS01.QDW").string(), {.exclusive = true});
    fs::create_directories(dir / "sets");
    answers->cancel();
    clsQBackup b;
    configure(b, dir / "sets", false);
    b.ZuvBackup();
    // Released ahead of the checks, because a failing ASSERT leaves the test at once.
    held.close();
    EXPECT_FALSE(b.bStatus);
    ASSERT_EQ(answers->count(), 1u);
    EXPECT_EQ(answers->last().text, "File already open\n" + (data() / "POS01.QDW").string());
    // Files ahead of POS01.QDW in the list were already handled when the box came up, so an empty
    // folder shows that the unfinished set was removed.
    EXPECT_TRUE(fs::is_empty(dir / "sets"));
}

TEST_F(BackupRun, AHundredFilesRaiseAHundredEventsEachAfterItsRecord)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.DAT", i);
        // File number i has i bytes, so the sizes run from 1 to 100.
        plainFile(name, static_cast<std::size_t>(i));
    }
    writeIni({"01 " + (data() / "F*.DAT").string()});
    fs::create_directories(dir / "sets");
    clsQBackup b;
    configure(b, dir / "sets", true);
    std::vector<int> counts;
    bool writtenBack = true;
    b.filesBackedUp = [&](int n, const std::string& name) {
        counts.push_back(n);
        // The entry is read during the event itself, which requires its start volume and stored
        // size to be filled in before the event is raised. Event 1 belongs to entry 0.
        const auto& rec = b.entries().at(static_cast<std::size_t>(n - 1));
        writtenBack = writtenBack && rec.startDisk == 1 && rec.storedSize > 0 && name == padRight(rec.name, 12);
    };
    b.ZuvBackup();
    ASSERT_TRUE(b.bStatus);
    ASSERT_EQ(counts.size(), 100u);
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts.back(), 100);
    EXPECT_TRUE(writtenBack);
    // A compressing run marks every header "C", the control file's too.
    const std::string set = slurp(dir / "sets" / fs::directory_iterator(dir / "sets")->path().filename());
    EXPECT_EQ(set[30], 'C');
    // Searched from the end, since the control file is the last part of the set and compressed
    // data before it could hold the same bytes.
    const std::size_t control = set.rfind("FH-1111");
    ASSERT_NE(control, std::string::npos);
    // The flag follows the mark, entry, name, two sizes and part number: 2 + 5 + 12 + 10 + 10 + 3
    // = 42.
    EXPECT_EQ(set[control + 42], 'C');
}

}  // namespace
