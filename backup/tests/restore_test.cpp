// Restore runs: round trips over an agency's files, a set written by hand in
// the earlier program's layout, a lost last volume, and the run's refusals.

#include "backup_fixture.h"

#include <ostavik/setformat.h>

#include <dao/error.h>

#include <functional>

namespace {

using namespace backuptest;
using namespace kd::backup;

// Keeps what a run reports through its events, next to the host it talks to. These are members, so
// they outlive each clsQRestore made in a test, and a test that runs several restores has to clear
// them between runs.
class RestoreRun : public BackupTest {
protected:
    fs::path restored() const { return dir / "restored"; }

    // Passing std::nullopt leaves setPassword uncalled, which is a different case from setting an
    // empty password. This overload hides the one of the base class, so that one is brought back
    // by the using line below; volumeSet needs it for clsQBackup.
    void configure(clsQRestore& r, const std::string& setFile, const std::optional<std::string>& password = "secret")
    {
        r.sSourceDrive = "A";
        r.sBackupSetName = "VELTRA";
        r.sSourcePath = setFile;
        r.sTargetPath = restored().string();
        if (password) r.setPassword(*password);
        r.oIQBakServ = &host;
        r.DataError = [this](const std::string& m) { dataErrors.push_back(m); };
        r.FilesRead = [this](int n, const std::string& name) { read.push_back(std::to_string(n) + ":" + name); };
        r.FilesNo = [this](int n) { filesNo.push_back(n); };
    }
    using BackupTest::configure;

    void volumeSet(bool compress, std::uintmax_t capacity)
    {
        // The volumes and the answers to their prompts have to be in place before the backup
        // starts, because the run asks for its first diskette while it is under way.
        playVolumes(capacity);
        userInsertsVolumes();
        clsQBackup b;
        configure(b, "", compress);
        b.ZuvBackup();
        EXPECT_TRUE(b.bStatus);
    }

    std::uintmax_t agencyBytes() const
    {
        // Sizes on disk, for choosing a volume's capacity. A third of the sum plus 2000 gives
        // three volumes: the set adds about 1150 bytes for four files (three disk headers, some
        // seven file headers, 624 bytes of list, the label), well within the 6000 to spare.
        std::uintmax_t n = 0;
        for (const char* f : kAgencyFiles) n += fs::file_size(data() / f);
        return n;
    }

    Host host;
    std::vector<std::string> dataErrors, read;
    std::vector<int> filesNo;
};

TEST_F(RestoreRun, RoundTripsGiveIdenticalRows)
{
    // One-file and multi-volume sets go through different reading paths, and each is tried plain
    // and compressed over the same source files.
    struct Case {
        const char* what;
        bool compress;
        bool volumes;
    } cases[] = {
        {"plain, one set file", false, false},
        {"compressed, one set file", true, false},
        {"plain, three volumes", false, true},
        {"compressed, volumes", true, true},
    };
    makeAgency(1500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All that the last case left has to go: its restored files would pass for this case's,
        // and old volumes would still be there to be counted or read.
        fs::remove_all(restored());
        fs::remove_all(dir / "sets");
        for (int v = 1; v <= 9; ++v) fs::remove_all(volume(v));
        answers->clear();
        read.clear();
        filesNo.clear();
        std::string setFile;
        if (!c.volumes)
            setFile = datedSet(c.compress);
        else
            volumeSet(c.compress, c.compress ? 4096 : agencyBytes() / 3 + 2000);
        // A plain set's size follows from the files, so its volume count is exact. How far the
        // data packs is not fixed, so the compressed set is only held to more than one volume.
        if (c.volumes && !c.compress) {
            EXPECT_EQ(volumeCount(), 3);
        }
        if (c.volumes && c.compress) {
            EXPECT_GE(volumeCount(), 2);
        }
        clsQRestore r;
        configure(r, setFile);
        r.QRestore();
        EXPECT_TRUE(dataErrors.empty()) << (dataErrors.empty() ? "" : dataErrors.front());
        // The event is raised once, with the number of files in the set; the control list is not
        // counted among them.
        EXPECT_EQ(filesNo, std::vector<int>{4});
        // The names come as they stand in the records, blank-padded to twelve characters.
        EXPECT_EQ(read, (std::vector<std::string>{"1:Common.QDW  ", "2:AGENT01.QDW ", "3:POS01.QDW   ", "4:Report01.QDW"}));
        // Rows are compared rather than bytes, since what matters is that the tables read the
        // same.
        for (const char* f : kAgencyFiles) EXPECT_EQ(rowsOf(restored() / f), rowsOf(data() / f)) << f;
        EXPECT_EQ(host.dataPaths.back(), restored().string());
        // Only the files: no unfinished copy, no side file.
        EXPECT_EQ(std::distance(fs::directory_iterator(restored()), fs::directory_iterator()), 4);
    }
}

// Little-endian fields of a control record, written out by hand.
std::string le(long long v, int bytes)
{
    std::string s;
    // Going through unsigned keeps the bit pattern of a negative value while shifting. For example
    // le(468, 2) gives the bytes D4 01.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((static_cast<unsigned long long>(v) >> (8 * i)) & 0xFF);
    return s;
}

// One size serves as both original and stored size, because the bytes of a hand-made set are never
// really packed. The folder may have at most 116 characters and the name at most 12: a longer one
// would make the blank count wrap round to a huge number.
std::string handRecord(int entry, const std::string& folder, const std::string& name, int size, int code)
{
    std::string r = le(entry, 2) + folder + std::string(116 - folder.size(), ' ') + name + std::string(12 - name.size(), ' ') +
                    le(size, 4) + le(size, 4) + le(0, 2) + le(1, 2) + le(1, 2) + le(code, 2) + le(0, 2) + le(0, 2) +
                    std::string(6, '\0');
    return r;
}

// A file to be put in a hand-made set. The code goes into its control record as the company's
// code; the company list is given 0.
struct HandFile {
    std::string name;
    std::string bytes;
    int code;
};

// A dated set in the earlier program's layout, every byte written here.
std::string handSet(const std::vector<HandFile>& files, char letter = 'N', const std::string& password = "agent     ")
{
    // The list is built first because its length is needed in its own file header and again in the
    // label at the end.
    std::string control;
    for (std::size_t i = 0; i < files.size(); ++i)
        control += handRecord(static_cast<int>(i + 1), "C:\\QDATA", files[i].name, static_cast<int>(files[i].bytes.size()), files[i].code);
    std::string body;
    // Large enough for the longest record printed into it, the label with 60 characters and the
    // closing null.
    char buf[64];
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Every file is whole in one part, so stored size and part length are equal and the part
        // is 001. The name is padded to twelve, not cut: a longer one would shift all that
        // follows.
        std::snprintf(buf, sizeof buf, "FH%05d%-12s%010zu%010zu001%c       ", static_cast<int>(i + 1), files[i].name.c_str(),
                      files[i].bytes.size(), files[i].bytes.size(), letter);
        body += std::string(buf) + files[i].bytes;
    }
    std::snprintf(buf, sizeof buf, "FH-1111T$3F2A.TMP  %010zu%010zu001%c       ", control.size(), control.size(), letter);
    body += std::string(buf) + control;
    // The disk header counts the control list as a file and the label does not: a set of three
    // files has 00004 here and 00003 in the label. The password must come in already padded to
    // ten.
    std::snprintf(buf, sizeof buf, "DH001T$3F2A.TMP%s%05zu%c         ", password.c_str(), files.size() + 1, letter);
    std::string set = std::string(buf) + body;
    // The doubled percent sign prints as one, which keeps the mark at eight characters and the
    // label at 60.
    std::snprintf(buf, sizeof buf, "LH~*@&$#^%%T$3F2A.TMP%s%05zu%010zu000%c           ", password.c_str(), files.size(), control.size(), letter);
    return set + buf;
}

// The company list is read ahead of the other files, so here that first step already has to ask
// for further volumes and join the parts.
TEST_F(RestoreRun, ACompanyListLongerThanAVolumeComesBackWhole)
{
    makeAgency(100);
    fs::remove(data() / "Common.QDW");
    makeDataFile("Common.QDW", "Companies", 1500, 120);
    // Half the list's size and a little more: the list cannot fit on one volume, and the other
    // files and the control list push the set onto a third.
    volumeSet(false, fs::file_size(data() / "Common.QDW") / 2 + 1000);
    ASSERT_GE(volumeCount(), 3);
    // The prompts of the backup are dropped and the inserting user is set up afresh for the
    // prompts of the restore.
    answers->clear();
    userInsertsVolumes();
    clsQRestore r;
    configure(r, "");
    r.QRestore();
    EXPECT_TRUE(dataErrors.empty()) << (dataErrors.empty() ? "" : dataErrors.front());
    for (const char* f : kAgencyFiles) EXPECT_EQ(rowsOf(restored() / f), rowsOf(data() / f)) << f;
}

TEST_F(RestoreRun, ASetOfTheEarlierProgramRestores)
{
    const std::string set = handSet({{"Common.QDW", "company list", 0}, {"MAST01.DAT", std::string(3000, 'm'), 1},
                                     {"TRAN02.DAT", "other company", 2}});
    // The disk header, then 50 bytes of header before each file and before the list, three records
    // of 156 and the label, 3793 bytes in all. A slip in the hand-made layout stops the test here
    // instead of looking like a failure of the restore.
    ASSERT_EQ(set.size(), 40u + 50 + 12 + 50 + 3000 + 50 + 13 + 50 + 3 * 156 + 60);
    spit(dir / "old.001", set);
    // The host asks for company 1 alone. The company list, with code 0, comes back all the same,
    // which makes two files.
    host.all = false;
    host.code = 1;
    clsQRestore r;
    configure(r, (dir / "old.001").string(), "agent");
    r.QRestore();
    EXPECT_TRUE(dataErrors.empty());
    EXPECT_EQ(slurp(restored() / "Common.QDW"), "company list");
    EXPECT_EQ(slurp(restored() / "MAST01.DAT"), std::string(3000, 'm'));
    EXPECT_FALSE(fs::exists(restored() / "TRAN02.DAT"));  // another company's
    EXPECT_EQ(r.nFileNo, 2);
    // The record keeps the folder the file came from, with its padding removed, although the file
    // went to the target folder.
    EXPECT_EQ(r.controlRecords().at(1).folder, "C:\\QDATA");
}

TEST_F(RestoreRun, AnEarlierJetFileIsKeptBesideOursNeverOverIt)
{
    // The count of 20 is needed because the text starts with a null byte: four bytes, the fifteen
    // letters of the Jet signature and a closing null.
    const std::string jet = std::string("\0\x01\0\0Standard Jet DB\0", 20) + std::string(2000, 'j');
    spit(dir / "old.001", handSet({{"Common.QDW", "list", 0}, {"AGENT01.QDW", jet, 1}, {"POS01.QDW", jet, 1}}));
    makeDataFile("AGENT01.QDW", "Agents", 7);
    fs::create_directories(restored());
    // A file in our own format takes the name first, so the Jet file of that name has to go
    // somewhere else.
    fs::copy_file(data() / "AGENT01.QDW", restored() / "AGENT01.QDW");
    const Rows ours = rowsOf(restored() / "AGENT01.QDW");
    clsQRestore r;
    configure(r, (dir / "old.001").string(), "agent");
    r.QRestore();
    EXPECT_TRUE(dataErrors.empty());
    EXPECT_EQ(rowsOf(restored() / "AGENT01.QDW"), ours);
    EXPECT_EQ(slurp(restored() / "AGENT01.QDW.jet"), jet);
    // With no file of ours in the way it takes its own name, for the upgrade to convert.
    EXPECT_EQ(slurp(restored() / "POS01.QDW"), jet);
}

TEST_F(RestoreRun, ASetNeverWritesOutsideTheTargetFolder)
{
    // Two ways out of the target folder: a file name that climbs with dots, and the original
    // folder, which does not exist here.
    struct Case {
        const char* name;
        bool original;
        const char* box;
        const char* dataError;
    } cases[] = {
        // The company list was in; it goes back out with the run.
        {"../EVIL.DAT", false, "Bad File Name, Bad File Name or Number\n../EVIL.DAT",
         "Abnormal Termination error!\nThese files could not be restored : ../EVIL.DAT\n"
         "No file was replaced: the files are as they were before the restore."},
        {"MAST01.DAT", true, "Path does not exist\nC:\\QDATA", "Abnormal Termination error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->clear();
        dataErrors.clear();
        spit(dir / "old.001", handSet({{"Common.QDW", "list", 0}, {c.name, "payload", 1}}));
        clsQRestore r;
        configure(r, (dir / "old.001").string(), "agent");
        r.bRestoreOrgPath = c.original;
        // One Cancel is scripted, for the first box; it ends the run and brings the data error.
        answers->cancel();
        // With the target folder there, a run that quietly fell back to it would leave Common.QDW
        // in it and fail the check below.
        if (c.original) fs::create_directories(restored());
        r.QRestore();
        ASSERT_FALSE(answers->messages().empty());
        EXPECT_EQ(answers->messages().front().text, c.box);
        EXPECT_EQ(dataErrors, std::vector<std::string>{c.dataError});
        EXPECT_FALSE(fs::exists(restored() / "Common.QDW"));
        // From the target folder the name ../EVIL.DAT leads to this place, one level up.
        EXPECT_FALSE(fs::exists(dir / "EVIL.DAT"));
        // On a system with slashes C:\QDATA is an ordinary relative name, so a careless create
        // would make a folder of that name in the working directory.
        EXPECT_FALSE(fs::exists(fs::current_path() / "C:\\QDATA"));
    }
}

TEST_F(RestoreRun, IgnoreInTheFilePassEndsItNamingWhatIsLeft)
{
    spit(dir / "old.001", handSet({{"Common.QDW", "list", 0}, {"MAST01.DAT", "a", 1}, {"TRAN01.DAT", "b", 1}}));
    clsQRestore r;
    configure(r, (dir / "old.001").string(), "agent");
    r.bRestoreOrgPath = true;  // C:\QDATA, which this system has not
    answers->answer(msgbox::Ignore).answer(msgbox::Ignore);
    r.QRestore();
    // Three files but two boxes: the run ends before it asks about the third, and the message
    // still names all three.
    ASSERT_EQ(answers->count(), 2u);
    // The second button, Retry, is the default, so pressing Enter neither aborts nor skips.
    EXPECT_EQ(answers->last().style, msgbox::AbortRetryIgnore | msgbox::DefaultButton2 | msgbox::Exclamation);
    EXPECT_EQ(dataErrors, std::vector<std::string>{"These files could not be restored : Common.QDW, MAST01.DAT, TRAN01.DAT\n"
                                                   "No file was replaced: the files are as they were before the restore."});
    EXPECT_EQ(r.nFileNo, 0);
}

TEST_F(RestoreRun, AnEarlierCompressedSetIsRefusedWhole)
{
    // The letter C marks the set as compressed, while its bytes are not a stream that expandFile
    // takes.
    spit(dir / "old.001", handSet({{"Common.QDW", "SZDD-packed", 0}, {"MAST01.DAT", "SZDD-packed too", 1}}, 'C'));
    clsQRestore r;
    configure(r, (dir / "old.001").string(), "agent");
    r.QRestore();
    EXPECT_EQ(answers->last().text, "The backup set VELTRA was compressed by the earlier program and cannot be restored here.");
    EXPECT_EQ(dataErrors, std::vector<std::string>{"Abnormal Termination error!"});
    // Either state will do: the target folder may never have been made, or have been made and left
    // empty.
    EXPECT_TRUE(!fs::exists(restored()) || fs::is_empty(restored()));
    EXPECT_EQ(host.kills, 0);
}

TEST_F(RestoreRun, AWrongPasswordRestoresNothing)
{
    makeAgency(20);
    // The set carries the password secret, the one configure gives when none is named, so none of
    // the three below fits.
    const std::string set = datedSet(false);
    // Never set, the kept password matches no set at all.
    const std::optional<std::string> passwords[] = {"wrong", "", std::nullopt};
    for (const auto& password : passwords) {
        answers->clear();
        dataErrors.clear();
        clsQRestore r;
        configure(r, set, password);
        r.QRestore();
        // A fatal check, because the lines after it look at the last message and need one to be
        // there.
        ASSERT_EQ(answers->count(), 1u);
        EXPECT_EQ(answers->last().text, "Invalid Password, Terminating Restore");
        EXPECT_EQ(answers->last().title, "QBackup : Password Error");
        EXPECT_EQ(answers->last().style, msgbox::Critical);
        EXPECT_EQ(dataErrors, std::vector<std::string>{"Abnormal Termination error!"});
        EXPECT_TRUE(!fs::exists(restored()) || fs::is_empty(restored()));
    }
}

TEST_F(RestoreRun, TheKeepListHoldsBackExistingFilesOfItsCompanies)
{
    makeAgency(20);
    const std::string set = datedSet(false);
    fs::create_directories(restored());
    spit(restored() / "AGENT01.QDW", "the agent's own newer file");
    // A file is held back only when the prompt is on, its company is in the keep list and the
    // target already has it. POS01 belongs to company 1 as well but is not there yet, so it is
    // restored.
    host.keep = {1};
    clsQRestore r;
    configure(r, set);
    r.bPrompt = true;
    r.QRestore();
    EXPECT_TRUE(dataErrors.empty());
    EXPECT_EQ(slurp(restored() / "AGENT01.QDW"), "the agent's own newer file");
    EXPECT_EQ(rowsOf(restored() / "POS01.QDW"), rowsOf(data() / "POS01.QDW"));
    // The number counts the files read, not their entry in the set: with AGENT01 held back, POS01
    // is entry 3 but comes as 2.
    EXPECT_EQ(read, (std::vector<std::string>{"1:Common.QDW  ", "2:POS01.QDW   ", "3:Report01.QDW"}));

    // Without the prompt the file is overwritten.
    clsQRestore again;
    // The host still has company 1 in its keep list; only the prompt, off in a new object, makes
    // the difference.
    configure(again, set);
    again.QRestore();
    EXPECT_EQ(rowsOf(restored() / "AGENT01.QDW"), rowsOf(data() / "AGENT01.QDW"));
}

TEST_F(RestoreRun, AFailedExpansionNamesTheFilesAndReplacesNone)
{
    makeAgency(200);
    const std::string setPath = datedSet(true);
    fs::create_directories(restored());
    spit(restored() / "AGENT01.QDW", "the agent's own file");
    std::string set = slurp(setPath);
    // POS01 is the third entry, so its header starts with this text. The 50 bytes of the header
    // come next, then the packed data.
    const std::size_t pos = set.find("FH00003POS01.QDW");
    ASSERT_NE(pos, std::string::npos);
    // Damage the compressed bytes behind their mark.
    for (std::size_t i = pos + 50 + 10; i < pos + 50 + 40; ++i) set[i] = static_cast<char>(~set[i]);
    spit(setPath, set);
    clsQRestore r;
    configure(r, setPath);
    r.QRestore();
    // Only POS01 is damaged, but Report01 comes after it and was never reached, so the message
    // names both and gives the reason for the first alone.
    EXPECT_EQ(dataErrors, std::vector<std::string>{"These files could not be restored : POS01.QDW (it could not be expanded), "
                                                   "Report01.QDW\nNo file was replaced: the files are as they were before the restore."});
    // AGENT01 came out of the set whole, and still did not replace the one there.
    EXPECT_EQ(slurp(restored() / "AGENT01.QDW"), "the agent's own file");
    // The pass stops at the file that failed; its event is still raised.
    EXPECT_EQ(r.nFileNo, 3);
    // The folder is listed as a whole, so the company list taken back out and any half-made
    // working file would show up here too.
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(restored())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"AGENT01.QDW"});
}

TEST_F(RestoreRun, LaterPartsOfAKeptFileReachNoFile)
{
    makeAgency(1500);
    // Plain, so that the split between volumes depends on file sizes alone and lands in POS01; the
    // two checks below make sure of it.
    volumeSet(false, agencyBytes() / 3 + 2000);
    ASSERT_EQ(volumeCount(), 3);
    // POS01 is the file that crosses from one volume to the next.
    const FileHeader onSecond = parseFileHeader(slurp(volume(2) / "VELTRA.002").substr(40, 50));
    ASSERT_EQ(onSecond.entry, 3);
    ASSERT_EQ(onSecond.part, 2);
    fs::create_directories(restored());
    // POS01 exists and its company is kept, so its first part is passed over on volume 1. The part
    // that opens volume 2 has to be passed over too, neither written to a file nor taken for the
    // start of the next one.
    spit(restored() / "POS01.QDW", "kept");
    host.keep = {1};
    answers->clear();
    userInsertsVolumes();
    clsQRestore r;
    configure(r, "");
    r.bPrompt = true;
    r.QRestore();
    EXPECT_TRUE(dataErrors.empty()) << (dataErrors.empty() ? "" : dataErrors.front());
    EXPECT_EQ(slurp(restored() / "POS01.QDW"), "kept");
    // Report01 lies behind the skipped parts, so its rows are right only if the reader moved on by
    // exactly their length.
    EXPECT_EQ(rowsOf(restored() / "Report01.QDW"), rowsOf(data() / "Report01.QDW"));
    EXPECT_EQ(rowsOf(restored() / "AGENT01.QDW"), rowsOf(data() / "AGENT01.QDW"));
}

TEST_F(RestoreRun, RenamingInTheListTakesTheFirstPatternFound)
{
    // Each name tries one rule: lower case, letters before the pattern, two patterns in one name,
    // no extension, no pattern at all, and a file of another company.
    spit(dir / "old.001", handSet({{"Common.QDW", "list", 0},
                                   {"mast01.dat", "a", 1},
                                   {"XMAST01.DAT", "b", 1},
                                   {"TRAN01MAST01", "c", 1},
                                   {"BALN01", "d", 1},
                                   {"PLAIN.DAT", "e", 1},
                                   {"MAST01.DAT", "f", 2}}));
    clsQRestore r;
    configure(r, (dir / "old.001").string(), "agent");
    // Renaming works on the control records of a running restore, so it is called from inside the
    // run, through the host.
    host.duringRestoreCompFile = [&] { r.ReNameInList("01", "02"); };
    r.QRestore();
    std::vector<std::string> names;
    for (const auto& rec : r.controlRecords()) names.push_back(rec.name);
    // The pattern is found in any case and written back in capitals, and what stands before it is
    // dropped: XMAST01.DAT becomes MAST02.DAT. In TRAN01MAST01 the match is MAST, though TRAN
    // stands earlier, so the order of the patterns decides and not their place in the name.
    EXPECT_EQ(names, (std::vector<std::string>{"Common.QDW", "MAST02.dat", "MAST02.DAT", "MAST02", "BALN02", "PLAIN.DAT", "MAST01.DAT"}));
    // Both companies' MAST files came back, under their own names.
    EXPECT_EQ(slurp(restored() / "MAST02.dat"), "a");
    // This name differs from the one above only in the case of its extension, so the two can stand
    // side by side only where file names are case-sensitive.
    EXPECT_EQ(slurp(restored() / "MAST02.DAT"), "b");
    EXPECT_EQ(slurp(restored() / "MAST01.DAT"), "f");
    EXPECT_EQ(slurp(restored() / "MAST02"), "c");

    // An object that has not run has no records to rename, and it says so with an error instead of
    // doing nothing.
    clsQRestore idle;
    try {
        idle.ReNameInList("01", "02");
        ADD_FAILURE() << "renamed with no run under way";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), errc::BadFileNameOrNumber);
    }
}

TEST_F(RestoreRun, ALostLastVolumeIsRecoveredFromTheOthers)
{
    makeAgency(1500);
    volumeSet(false, agencyBytes() / 3 + 2000);
    ASSERT_EQ(volumeCount(), 3);
    // Volume 3 held the label and the control list, so the run has to rebuild the list from the
    // file headers on volumes 1 and 2.
    lostVolumes = {3};
    answers->clear();
    userInsertsVolumes(2);  // the user offers volume 2 as the last one
    // Copied before media is replaced. The new function answers the one extra question and passes
    // every message on to the old one.
    auto inserts = media;
    media = [&](const kd::widgets::Message& m) {
        if (m.text.rfind("This is not the last diskette of the Backup Set.", 0) == 0) answers->yes();
        inserts(m);
    };
    clsQRestore r;
    configure(r, "");
    r.QRestore();
    const auto t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "Do you have  Disk No. : 3 for rebuilding control file ?"), t.end());
    // The count of files is in the lost label and list, so the event that reports it is not
    // raised.
    EXPECT_TRUE(filesNo.empty());
    // What volumes 1 and 2 hold whole comes back; a file that went on onto
    // volume 3 is named, never written cut short.
    std::vector<std::string> missing;
    // Which files are whole depends on where the volumes split, so each is checked by what is
    // found: a file that is there must have all its rows.
    for (const char* f : kAgencyFiles) {
        if (fs::exists(restored() / f))
            EXPECT_EQ(rowsOf(restored() / f), rowsOf(data() / f)) << f;
        else
            missing.push_back(f);
    }
    EXPECT_TRUE(fs::exists(restored() / "Common.QDW"));
    EXPECT_TRUE(fs::exists(restored() / "AGENT01.QDW"));
    ASSERT_FALSE(missing.empty());
    // Named: the files the rebuilt list knows of (those wholly on volume 3
    // it cannot know).
    std::string expected = "These files were not restored : ";
    bool first = true;
    // The names are expected in the order of the rebuilt list, with a comma from the second one
    // on.
    for (const auto& rec : r.controlRecords())
        if (!fs::exists(restored() / rec.name)) {
            expected += (first ? "" : ", ") + rec.name;
            first = false;
        }
    // At least one file was named; otherwise the text compared below would be the bare opening.
    EXPECT_FALSE(first);
    EXPECT_EQ(dataErrors, std::vector<std::string>{expected});
    // A file header has no field for the company, so a list rebuilt from headers has code 0
    // throughout.
    for (const auto& rec : r.controlRecords()) EXPECT_EQ(rec.compCode, 0);
}

TEST_F(RestoreRun, ABackupTakesWhatIsCommittedWhileAnotherUserWrites)
{
    makeAgency(20);
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database pos = other.openDatabase((data() / "POS01.QDW").string());
    // Taken before the transaction starts. By the time of the restore the source has lost its rows
    // above 5, so it can no longer serve for the comparison.
    const Rows before = rowsOf(data() / "POS01.QDW");
    other.beginTrans();
    pos.execute("DELETE FROM Accounts WHERE Id > 5");
    // The backup has to run between the delete and the commit; with the commit first, the set
    // would rightly hold only five rows.
    const std::string set = datedSet(false);
    other.commitTrans();
    pos.close();
    clsQRestore r;
    configure(r, set);
    r.QRestore();
    EXPECT_EQ(rowsOf(restored() / "POS01.QDW"), before);
    // Shows that the state compared with was the full one of 20 rows, not two tables that are
    // equally short.
    EXPECT_EQ(before.at("Accounts").size(), 20u);
}

TEST_F(RestoreRun, AFileOpenElsewhereIsNotReplaced)
{
    makeAgency(20);
    const std::string set = datedSet(false);
    fs::create_directories(restored());
    fs::copy_file(data() / "AGENT01.QDW", restored() / "AGENT01.QDW");
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database held = other.openDatabase((restored() / "AGENT01.QDW").string());
    // Makes the held file differ from the one in the set, so that a replacement would be noticed.
    held.execute("DELETE FROM Agents WHERE Id > 3");
    const Rows mine = rowsOf(restored() / "AGENT01.QDW");
    clsQRestore r;
    configure(r, set);
    r.QRestore();
    // Closed only after the run, as the file has to be held open for as long as the restore is
    // working.
    held.close();
    const auto t = texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), "File already open\n" + (restored() / "AGENT01.QDW").string());
    EXPECT_EQ(rowsOf(restored() / "AGENT01.QDW"), mine);
    // Nothing of the set went in: the company list came back out.
    EXPECT_FALSE(fs::exists(restored() / "Common.QDW"));
    EXPECT_FALSE(fs::exists(restored() / "POS01.QDW"));
    EXPECT_EQ(dataErrors, std::vector<std::string>{"Abnormal Termination error!\nThese files could not be restored : AGENT01.QDW, "
                                                   "POS01.QDW, Report01.QDW\nNo file was replaced: the files are as they were before the restore."});
}

TEST_F(RestoreRun, TheHostEndsTheRunQuietlyOrWithItsMessage)
{
    makeAgency(20);
    const std::string set = datedSet(false);
    // The host says no to the set: the run ends with neither a box nor a data error. When it
    // refuses the companies instead, below, the user is told.
    host.accept = false;
    clsQRestore r;
    configure(r, set);
    r.QRestore();
    EXPECT_EQ(answers->count(), 0u);
    EXPECT_TRUE(dataErrors.empty());
    EXPECT_FALSE(fs::exists(restored() / "POS01.QDW"));

    // Set back so that the second run gets past the first question and reaches the one about the
    // companies.
    host.accept = true;
    host.acceptCompanies = false;
    clsQRestore r2;
    configure(r2, set);
    r2.QRestore();
    ASSERT_EQ(answers->count(), 1u);
    EXPECT_EQ(answers->last().text, "Terminating, Mismatch in Company to be restored");
    EXPECT_EQ(answers->last().title, "QBackup : Mismatch");
    EXPECT_FALSE(fs::exists(restored() / "POS01.QDW"));
}

TEST_F(RestoreRun, CancelAtTheFirstPromptAbandonsTheRun)
{
    insert(1);
    // Two answers for two boxes: Cancel at the prompt for the diskette, then Yes when asked
    // whether to quit.
    answers->cancel().yes();
    clsQRestore r;
    configure(r, "");
    r.QRestore();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Insert last diskette of Backup Set in drive A:", "         Do you want to quit?"}));
    EXPECT_EQ(dataErrors, std::vector<std::string>{"Abnormal Termination error!"});
}

TEST_F(RestoreRun, TooLittleSpaceOnTheTargetStopsBeforeWriting)
{
    makeAgency(20);
    const std::string set = datedSet(false);
    // Takes the place of the real measure of free space, so the result does not depend on the disk
    // the test runs on. 1000 bytes are less than the files need.
    setSpaceProbe([](const fs::path&) -> std::uintmax_t { return 1000; });
    clsQRestore r;
    configure(r, set);
    r.QRestore();
    EXPECT_EQ(answers->last().text, "There is not enough free space in " + restored().string() +
                                        " for the files of the backup set. Make room there, or restore into another "
                                        "folder.");
    EXPECT_EQ(answers->last().title, "QBackup : Restore : Space Error");
    EXPECT_FALSE(fs::exists(restored() / "POS01.QDW"));
    // The message does not name the company list, so its absence has to be checked here on its
    // own.
    EXPECT_FALSE(fs::exists(restored() / "Common.QDW"));
    EXPECT_EQ(dataErrors, std::vector<std::string>{"Abnormal Termination error!\nThese files could not be restored : AGENT01.QDW, "
                                                   "POS01.QDW, Report01.QDW\nNo file was replaced: the files are as they were before the restore."});
}

// A set damaged after it was written: each is told as what is wrong with
// which set, the run ends without a question and no file is replaced.
TEST_F(RestoreRun, ADamagedSetIsToldInTheUsersWords)
{
    makeAgency(200);
    const std::string pristine = datedSet(false);
    const std::string original = slurp(pristine);
    // Where each file's header starts: the disk header, then header and bytes in turn.
    std::vector<std::size_t> headerAt;
    // The first header is at 40, after the disk header, and each next one lies 50 bytes and the
    // part's length further on. The condition keeps a whole header inside the text, and the walk
    // ends at the control list.
    for (std::size_t at = kDiskHeaderLength; at + kFileHeaderLength <= original.size();) {
        const FileHeader h = parseFileHeader(std::string_view(original).substr(at, kFileHeaderLength));
        if (h.entry == kControlEntry) break;
        headerAt.push_back(at);
        at += kFileHeaderLength + static_cast<std::size_t>(h.partLength);
    }
    ASSERT_EQ(headerAt.size(), 4u);
    const std::size_t third = headerAt[2];
    const FileHeader thirdHeader = parseFileHeader(std::string_view(original).substr(third, kFileHeaderLength));
    // The damage below is done by offset, so it must be certain that the third header is the one
    // the expected message names.
    ASSERT_EQ(trimBlanks(thirdHeader.name), "POS01.QDW");

    const std::string set = pristine;
    const std::string cut = "The backup set " + set +
                            " is incomplete: it stops short of its end, where the list of the files it holds is kept, "
                            "so it was cut while it was written or copied. Restore from a whole copy of the set.";
    const std::string badHeaders = "The backup set " + set +
                                   " is damaged: the headers of the files it holds are not as they were written. "
                                   "Restore from another copy of the set.";
    const std::string tooLong = "The backup set " + set +
                                " is damaged: POS01.QDW in it is recorded as longer than what the set holds of it. "
                                "Restore from another copy of the set.";
    const std::string unchanged = "\nNo file was replaced: the files are as they were before the restore.";
    struct Case {
        const char* what;
        // Gets a copy of the set's bytes and returns them damaged, so each case starts from the
        // sound set.
        std::function<std::string(std::string)> damage;
        // A reference to one of the texts above, which therefore have to be declared before the
        // cases and outlive them.
        const std::string& told;
    } cases[] = {
        {"cut inside its third file",
         [&](std::string b) { return b.substr(0, third + kFileHeaderLength + 100); }, cut},
        {"cut inside its disk header", [](std::string b) { return b.substr(0, 30); }, cut},
        {"its list recorded longer than the set",
         [](std::string b) {
             // the label's length of the list (10 digits, 35 bytes into it)
             b.replace(b.size() - kLabelLength + 35, 10, "9999999999");
             return b;
         },
         cut},
        {"a file recorded longer than the set holds",
         [&](std::string b) {
             // The part's length starts 29 characters into the header: 2 for the kind, 5 for the
             // entry, 12 for the name and 10 for the stored size. Its new value is far beyond what
             // the file has left.
             b.replace(third + 29, 10, "0999999999");  // the part's length
             return b;
         },
         tooLong},
        {"a file header overwritten",
         [&](std::string b) {
             b.replace(third, 2, "XX");
             return b;
         },
         badHeaders},
        {"the company list's header overwritten",
         [&](std::string b) {
             // The company list is the first file in the set and is restored ahead of the rest, so
             // damage to its header is met at an earlier step; the message has to be the same.
             b.replace(headerAt[0], 2, "XX");
             return b;
         },
         badHeaders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(restored());
        {
            // The inner block closes the stream, and so writes out its buffer, before the run
            // opens the set.
            std::ofstream out(set, std::ios::binary | std::ios::trunc);
            const std::string damaged = c.damage(original);
            out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        }
        answers->clear();
        dataErrors.clear();
        clsQRestore r;
        configure(r, set);
        // Damage is reported through DataError; no exception may reach the caller.
        EXPECT_NO_THROW(r.QRestore());
        EXPECT_EQ(dataErrors, std::vector<std::string>{c.told + unchanged});
        // The text after the check is evaluated only when it fails, and then there is a first
        // message to show.
        EXPECT_TRUE(texts().empty()) << texts().front();
        for (const char* f : kAgencyFiles) EXPECT_FALSE(fs::exists(restored() / f)) << f;
    }
}

}  // namespace

namespace {

using namespace backuptest;
using namespace kd::backup;

// Runs on sets whose label is missing, so that the list of files has to be rebuilt. Each test
// answers the prompts by their text, as their order depends on what the run finds.
class RecoverRun : public BackupTest {};

TEST_F(RecoverRun, ALaterPartBeforeAnyFirstPartIsSkippedNotFatal)
{
    makeAgency(1500);
    std::uintmax_t total = 0;
    for (const char* f : {"Common.QDW", "AGENT01.QDW", "POS01.QDW", "Report01.QDW"}) total += fs::file_size(data() / f);
    playVolumes(total / 3 + 2000);
    userInsertsVolumes();
    {
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        ASSERT_TRUE(b.bStatus);
    }
    ASSERT_EQ(volumeCount(), 3);
    // Volume 2 begins with the rest of a file that volume 1 began.
    const std::string second = slurp(volume(2) / "VELTRA.002");
    // The test means something only if volume 2 starts in the middle of a file, so this is made
    // certain first.
    ASSERT_NE(parseFileHeader(second.substr(40, 50)).part, 1);

    answers->clear();
    lostVolumes = {3};
    bool quit = false;
    // Called with each message before its answer is taken, so every branch puts in a volume,
    // scripts the button, or both.
    media = [&](const kd::widgets::Message& m) {
        const std::string& t = m.text;
        if (t.rfind("Insert last diskette", 0) == 0) {
            insert(2);
            answers->ok();
        } else if (t.rfind("This is not the last diskette", 0) == 0) {
            answers->yes();
        } else if (t == "Insert Disk No. : 1 for rebuilding control file.") {
            // Volume 2 is given where volume 1 is asked for, and the next branch insists on it.
            // The rebuild so meets a later part with no first part before it.
            insert(2);  // the wrong one
            answers->ok();
        } else if (t.rfind("You have inserted Disk No. : 2 instead of Disk No. : 1", 0) == 0) {
            answers->yes();
        } else if (t.rfind("Do you have  Disk No. : 3", 0) == 0) {
            answers->no();
        } else if (t == "This diskette is of a different Backup Set.") {
            // The rebuilt list does not fit the set any more. Noting it here lets the next request
            // for volume 1 be cancelled, which ends a run that would otherwise keep asking.
            quit = true;
        } else if (t.rfind("Insert Disk No. : 1 in Drive", 0) == 0) {
            insert(1);
            if (quit)
                answers->cancel().yes();
            else
                answers->ok();
        }
    };
    std::vector<std::string> errors;
    clsQRestore r;
    r.sSourceDrive = "A";
    r.sBackupSetName = "VELTRA";
    r.sTargetPath = (dir / "restored").string();
    r.setPassword("secret");
    Host host;
    r.oIQBakServ = &host;
    r.DataError = [&](const std::string& m) { errors.push_back(m); };
    r.QRestore();
    const auto t = texts();
    // The stray part is reported and passed over; the run goes on from there and ends only through
    // the cancel above.
    EXPECT_NE(std::find(t.begin(), t.end(),
                        "File : " + (volume(2) / "VELTRA.002").string() + " found to be corrupt, skipping this file"),
              t.end());
    EXPECT_EQ(errors, std::vector<std::string>{"Abnormal Termination error!"});
    EXPECT_FALSE(fs::exists(dir / "restored" / "Common.QDW"));
}

TEST_F(RecoverRun, TheTargetFolderAskedForWhenOriginalFoldersAreLost)
{
    makeAgency(20);
    // 1048576 bytes, room enough for the small agency on a single volume.
    playVolumes(1 << 20);
    userInsertsVolumes();
    {
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        ASSERT_TRUE(b.bStatus);
    }
    // Make the one volume look like it is not the last: drop its label.
    std::string only = slurp(volume(1) / "VELTRA.001");
    // The label is the last 60 bytes of the set. The control list in front of it stays, but
    // without the label the volume no longer counts as the last.
    only.resize(only.size() - 60);
    spit(volume(1) / "VELTRA.001", only);
    answers->clear();
    fs::create_directories(dir / "into");
    // The branch for the first input box has to come before the one for any input: the first box
    // gets a folder that does not exist, the repeated one gets the right folder.
    media = [&](const kd::widgets::Message& m) {
        if (m.text.rfind("Insert last diskette", 0) == 0 || m.text.rfind("Insert Disk No. : 1", 0) == 0) {
            insert(1);
            answers->ok();
        } else if (m.text.rfind("This is not the last diskette", 0) == 0) {
            answers->yes();
        } else if (m.isInput && m.text.rfind("In case of Detect & Recover Mode", 0) == 0) {
            answers->type((dir / "missing").string());
        } else if (m.isInput) {
            // The blanks on both sides must be trimmed, as the comparison of sTargetPath below
            // shows.
            answers->type("  " + (dir / "into").string() + " ");
        } else if (m.text.rfind("Do you have  Disk No. : 2", 0) == 0) {
            answers->no();
        }
    };
    clsQRestore r;
    r.sSourceDrive = "A";
    r.sBackupSetName = "VELTRA";
    // Asks for the original folders, which only the control records hold. File headers have no
    // folder, so the run has to ask where to put the files.
    r.bRestoreOrgPath = true;
    r.setPassword("secret");
    Host host;
    r.oIQBakServ = &host;
    r.QRestore();
    std::vector<std::string> prompts;
    for (const auto& m : answers->messages())
        if (m.isInput) prompts.push_back(m.text + " | " + m.title);
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "In case of Detect & Recover Mode, source path information is lost.\nEnter Target Path : | QBackup : Detect & Recover Mode",
                           "The specified path doesn't exist.\nEnter Target Path : | QBackup : Detect & Recover Mode"}));
    EXPECT_EQ(r.sTargetPath, (dir / "into").string());
    // Switched off by the run once a folder is given, since no original folder is known.
    EXPECT_FALSE(r.bRestoreOrgPath);
    // The label is gone, the files are not: their headers alone bring them
    // back, into the folder given.
    EXPECT_EQ(rowsOf(dir / "into" / "POS01.QDW"), rowsOf(data() / "POS01.QDW"));
    EXPECT_EQ(rowsOf(dir / "into" / "Common.QDW"), rowsOf(data() / "Common.QDW"));
}

// Cancel here ends the run at once, without the second question that follows a cancel at a
// diskette prompt.
TEST_F(RecoverRun, CancelInTheTargetFolderBoxQuitsTheRun)
{
    makeAgency(20);
    playVolumes(1 << 20);
    userInsertsVolumes();
    {
        clsQBackup b;
        configure(b, "", false);
        b.ZuvBackup();
        ASSERT_TRUE(b.bStatus);
    }
    std::string only = slurp(volume(1) / "VELTRA.001");
    only.resize(only.size() - 60);
    spit(volume(1) / "VELTRA.001", only);
    answers->clear();
    // There is no branch for the prompts of the rebuild itself, because the run is over at the
    // folder box.
    media = [&](const kd::widgets::Message& m) {
        if (m.text.rfind("Insert last diskette", 0) == 0) {
            insert(1);
            answers->ok();
        } else if (m.text.rfind("This is not the last diskette", 0) == 0) {
            answers->yes();
        } else if (m.isInput) {
            answers->cancel();
        }
    };
    std::vector<std::string> errors;
    clsQRestore r;
    r.sSourceDrive = "A";
    r.sBackupSetName = "VELTRA";
    r.bRestoreOrgPath = true;
    r.setPassword("secret");
    Host host;
    r.oIQBakServ = &host;
    r.DataError = [&](const std::string& m) { errors.push_back(m); };
    r.QRestore();
    // The input box was the last thing shown, so no question about quitting came after it.
    EXPECT_TRUE(answers->last().isInput);
    EXPECT_EQ(errors, std::vector<std::string>{"Abnormal Termination error!"});
    EXPECT_EQ(host.kills, 0);
}

}  // namespace
