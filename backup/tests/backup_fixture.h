/*
 * Gives a test its own scratch folder, data files built through dao, and scripted answers in place
 * of a user at the message boxes. A test usually makes its files and the INI list, sets up volumes
 * if it needs them, fills a clsQBackup through configure() and runs it. Boxes raised on the way
 * reach the media handler, which can swap the folder behind drive A: and queue the reply. The
 * drive mapping and the space probe belong to kd::backup and not to the fixture, so they are
 * cleared around each test. Results are checked as raw bytes or, for databases, as rows in text
 * form.
 */
#pragma once
// A scratch folder with an agency's four kinds of data file, the INI file
// that lists them, removable volumes played by folders, and a host.

#include <ostavik/boxes.h>
#include <ostavik/qbackup.h>
#include <ostavik/qrestore.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace backuptest {

namespace fs = std::filesystem;
using kd::backup::clsIQBakServ;

// The files makeAgency makes, in the order the INI file lists them.
inline const char* const kAgencyFiles[] = {"Common.QDW", "AGENT01.QDW", "POS01.QDW", "Report01.QDW"};

// Reads in binary so that offsets in the result are offsets in the file. A file that cannot be
// opened gives an empty string, the same as an empty file.
inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The folder must already exist, and the bytes are flushed when the
// stream closes on return.
inline void spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every row of every table, as text, table by table.
using Rows = std::map<std::string, std::vector<std::string>>;

// Sorting by the first column makes two copies of a database compare equal even if their rows are
// stored in a different order.
inline Rows rowsOf(const fs::path& file)
{
    Rows out;
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(file.string());
    for (auto& td : db.tableDefs()) {
        const std::string name = td.name();
        dao::Recordset rs = db.openRecordset("SELECT * FROM [" + name + "] ORDER BY 1", dao::RecordsetType::Snapshot);
        // Taking the reference before the loop enters the table in the map even when it has no
        // rows, so a lost empty table shows up as a difference.
        auto& rows = out[name];
        for (; !rs.eof(); rs.moveNext()) {
            std::string row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                dao::Variant v = rs.field(i).value();
                // Null gets its own text, which keeps it apart from an empty string. The bar
                // closes each value, so "ab" and "c" do not read the same as "a" and "bc".
                row += (v.isNull() ? std::string("<null>") : v.toString()) + "|";
            }
            rows.push_back(row);
        }
        rs.close();
    }
    db.close();
    return out;
}

// Answers a restore from plain fields, which a test sets beforehand, and records the calls it
// gets. The defaults accept everything and restore all companies.
class Host : public clsIQBakServ {
public:
    std::int16_t code = 1;
    bool all = true;
    std::string listName = "Common.QDW";
    std::vector<std::int16_t> keep;
    bool accept = true;
    bool acceptCompanies = true;
    std::vector<std::string> dataPaths;
    int kills = 0;
    // Runs inside RestoreCompFile(), after the codes to keep are handed over and before the answer
    // is returned, so a test can act in the middle of a restore.
    std::function<void()> duringRestoreCompFile;

    void setDataPath(const std::string& folder) override { dataPaths.push_back(folder); }
    std::int16_t nCompCode() override { return code; }
    bool bAllCompany() override { return all; }
    std::string sNewCompFileName() override { return listName; }
    void KillNewCompFile() override { ++kills; }
    bool NewCompAcpt() override { return accept; }
    bool RestoreCompFile(std::vector<std::int16_t>& k) override
    {
        k = keep;
        if (duringRestoreCompFile) duringRestoreCompFile();
        return acceptCompanies;
    }
};

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        // The process id separates test programs running at once and the counter separates tests
        // within one. The folder is still emptied first, as an earlier process may have had the
        // same id.
        dir = fs::temp_directory_path() / ("kd-backup-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        answers = std::make_unique<kd::widgets::ScriptedAnswers>();
        // A run that keeps asking would never end: a test fails instead.
        answers->onMessage([this](const kd::widgets::Message& m) {
            if (answers->count() > 400) throw std::runtime_error("the run keeps asking: " + m.text);
            // The handler is optional; a test without one queues its answers before the run.
            if (media) media(m);
        });
        kd::backup::clearDriveFolders();
    }
    void TearDown() override
    {
        // The probe and the drive folders would otherwise carry over into the next test, along
        // with whatever objects the probe refers to.
        kd::backup::setSpaceProbe({});
        kd::backup::clearDriveFolders();
        answers.reset();
        fs::remove_all(dir);
    }

    fs::path data() const { return dir / "data"; }

    // A data file with one table of `rows` rows (a key, a name, an amount).
    void makeDataFile(const std::string& name, const std::string& table, int rows, int nameLength = 20)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.createDatabase((data() / name).string());
        dao::TableDef td = db.createTableDef(table);
        td.appendField(td.createField("Id", dao::DataType::Long));
        // The name and the row number behind it must fit in 250 characters; the longest names here
        // are 120 letters and the number.
        dao::Field nm = td.createField("Name", dao::DataType::Text, 250);
        td.appendField(nm);
        td.appendField(td.createField("Amount", dao::DataType::Currency));
        db.appendTableDef(td);
        // Row 1 gets a name of B's ending in 1, and row 26 comes round to A's ending in 26. Ids
        // run from 1 without repeats, which gives rowsOf() a fixed order.
        dao::inTransaction(ws, [&] {
            for (int i = 1; i <= rows; ++i)
                db.execute("INSERT INTO [" + table + "] (Id, Name, Amount) VALUES (?, ?, ?)", dao::opt::None,
                           {dao::Variant(i), dao::Variant(std::string(static_cast<std::size_t>(nameLength), char('A' + i % 26)) + std::to_string(i)),
                            dao::Variant(dao::Currency::fromUnits(i * 12345))});
        });
        // A backup refuses a file another user holds exclusively, so the database is let go before
        // any run.
        db.close();
    }

    // Common, AGENT01, POS01 and Report01, and the INI file listing them.
    void makeAgency(int posRows = 400)
    {
        makeDataFile("Common.QDW", "Companies", 3);
        makeDataFile("AGENT01.QDW", "Agents", 40);
        makeDataFile("POS01.QDW", "Accounts", posRows, 120);
        makeDataFile("Report01.QDW", "Reports", 25);
        writeIni({"00 " + (data() / "Common.QDW").string(), "01 " + (data() / "AGENT01.QDW").string(),
                  "01 " + (data() / "POS01.QDW").string(), "01 " + (data() / "Report01.QDW").string()});
    }

    void writeIni(const std::vector<std::string>& files)
    {
        std::ofstream ini(dir / "backup.ini");
        // The same key in another section is there to be ignored: a reader that skipped the
        // section name would pick up this entry.
        ini << "[Other]\nFile1=99 nothing\n[Files]\n";
        // An empty string in the list writes a key with no value, which is how a test ends the
        // list early.
        for (std::size_t i = 0; i < files.size(); ++i) ini << "File" << i + 1 << "=" << files[i] << "\n";
    }

    // Volumes of `capacity` bytes each, in folders vol1, vol2 ... of drive A:
    // the probe counts what the folder already holds.
    void playVolumes(std::uintmax_t capacity)
    {
        // The capacity is captured by value because the probe is called long after this method has
        // returned.
        kd::backup::setSpaceProbe([capacity](const fs::path& p) -> std::uintmax_t {
            // Only the volumes are small; the disk the files go back to is not.
            if (p.filename().string().rfind("vol", 0) != 0) return std::uintmax_t(1) << 40;
            std::uintmax_t used = 0;
            std::error_code ec;
            for (auto& e : fs::directory_iterator(p, ec))
                if (e.is_regular_file()) used += e.file_size();
            // With 1457664 bytes of capacity and 300000 in use, 1157664 are left. An overfull
            // folder gives 0, since the unsigned subtraction would wrap to a huge number.
            return used >= capacity ? 0 : capacity - used;
        });
    }
    fs::path volume(int n) const { return dir / ("vol" + std::to_string(n)); }
    // Changing the folder behind the drive is the disk swap. A volume inserted again keeps its
    // files, so a restore can read what a backup wrote.
    void insert(int n)
    {
        fs::create_directories(volume(n));
        kd::backup::setDriveFolder("A", volume(n));
    }
    int volumeCount() const
    {
        // Counts from vol1 up to the first gap. A volume counts as soon as it was inserted,
        // written to or not.
        int n = 0;
        while (fs::exists(volume(n + 1))) ++n;
        return n;
    }

    // The user who inserts every volume asked for and takes small ones.
    void userInsertsVolumes(int lastVolume = 0)
    {
        // This replaces the current handler. A test that needs more replies copies media first and
        // calls the copy from its own handler.
        media = [this, lastVolume](const kd::widgets::Message& m) {
            int n = 0;
            // sscanf returns 1 when the text matches as far as the number, so n is the volume the
            // run asks for; the three wordings cover backup and restore.
            if (std::sscanf(m.text.c_str(), "Insert backup diskette : %d", &n) == 1 ||
                std::sscanf(m.text.c_str(), "Insert Disk No. : %d", &n) == 1 ||
                std::sscanf(m.text.c_str(), "Insert disk no. : %d", &n) == 1) {
                insert(n);
                answers->ok();
            } else if (m.text.rfind("Do you have  Disk No. : ", 0) == 0) {
                std::sscanf(m.text.c_str(), "Do you have  Disk No. : %d", &n);
                if (fs::exists(volume(n)) && !lostVolumes.count(n))
                    answers->yes();
                else
                    answers->no();
            } else if (m.text.rfind("Insert last diskette", 0) == 0) {
                // A lastVolume of 0 stands for the highest volume there is; another value lets a
                // test insert a wrong one.
                insert(lastVolume ? lastVolume : volumeCount());
                answers->ok();
            } else if (m.text.rfind("The Disk has less than 256K", 0) == 0) {
                answers->yes();
            }
        };
    }

    // An empty folder sends the backup to volumes VELTRA.001, VELTRA.002 and on in drive A:; any
    // other folder gets the dated set file.
    void configure(kd::backup::clsQBackup& b, const fs::path& folder, bool compress, const std::string& password = "secret")
    {
        b.sIniFile = (dir / "backup.ini").string();
        b.sTargetDrive = "A";
        b.sBackupSetName = "VELTRA";
        b.sTargetPath = folder.string();
        b.bCompress = compress;
        b.setPassword(password);
    }

    // The agency backed up into the set file of 05/03/2024 in dir/sets.
    std::string datedSet(bool compress)
    {
        // The set file is named after the day, so the clock is held at 5 March 2024 to make it
        // PPF050324.001.
        dao::ClockScope clock(dao::Date::fromYmd(2024, 3, 5));
        fs::create_directories(dir / "sets");
        kd::backup::clsQBackup b;
        configure(b, dir / "sets", compress);
        b.ZuvBackup();
        // ASSERT_TRUE would not compile here, as it needs a function returning void.
        EXPECT_TRUE(b.bStatus);
        return (dir / "sets" / "PPF050324.001").string();
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : answers->messages()) out.push_back(m.text);
        return out;
    }

    fs::path dir;
    std::unique_ptr<kd::widgets::ScriptedAnswers> answers;
    std::function<void(const kd::widgets::Message&)> media;
    // Numbers of volumes that the simulated user denies having, although their folders exist.
    std::set<int> lostVolumes;
    kd::backup::ui::BoxesInstalled boxes;
};

}  // namespace backuptest
