// The null-removal pass over a scratch folder of real data files.
#include <nilsweep/sweep.h>

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace kd::nilsweep;

struct TestPasswords : kd::data::FilePasswords {
    std::string password(kd::data::FileKind kind) override
    {
        switch (kind) {
        case kd::data::FileKind::Common: return "c-secret";
        case kd::data::FileKind::Agent: return "a-secret";
        case kd::data::FileKind::Pos: return "p-secret";
        default: return "r-secret";
        }
    }
};

struct RecordedBox {
    std::string text;
    int style;
    std::string title;
};

struct RecordingDialogue : Dialogue {
    std::vector<RecordedBox> boxes;
    std::vector<int> answers;  // taken in order; OK / Yes when they run out
    int message(const std::string& text, int style, const std::string& title) override
    {
        boxes.push_back({text, style, title});
        if (answers.empty()) return (style & box::YesNo) ? box::Yes : 1;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

class NilsweepPass : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("nilsweep_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        kd::data::filePasswords().provide(std::make_shared<TestPasswords>());
    }
    void TearDown() override
    {
        dao::Engine::instance().shutdown();
        kd::data::filePasswords().provide(nullptr);
        fs::remove_all(dir);
    }

    // A file with table RD_Main: a counter, one field of each type, two rows
    // holding Nulls (row 2 with an early date and row 3 with a sound one).
    void makeFile(const std::string& name, const std::string& password)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.createDatabase((dir / name).string(), password);
        dao::TableDef td = db.createTableDef("RD_Main");
        dao::Field id = td.createField("ID", dao::DataType::Long);
        id.setAttributes(dao::fattr::FixedField | dao::fattr::AutoIncrField);
        td.appendField(id);
        td.appendField(td.createField("Paid", dao::DataType::Boolean));
        td.appendField(td.createField("Deno_Amt", dao::DataType::Currency));
        td.appendField(td.createField("Months", dao::DataType::Integer));
        td.appendField(td.createField("Rate", dao::DataType::Double));
        for (auto [field, type] : {std::pair{"Name", dao::DataType::Text}, std::pair{"Remarks", dao::DataType::Memo}}) {
            dao::Field f = td.createField(field, type, type == dao::DataType::Text ? 30 : 0);
            f.setAllowZeroLength(true);
            td.appendField(f);
        }
        td.appendField(td.createField("Code", dao::DataType::Text, 4));  // no empty text allowed
        td.appendField(td.createField("Opened", dao::DataType::Date));
        db.appendTableDef(td);
        db.addRow("RD_Main", {{"Name", dao::Variant(std::string("Asha"))}});
        db.addRow("RD_Main", {{"Opened", dao::Variant(dao::Date::fromYmd(1900, 12, 31))}});
        db.addRow("RD_Main", {{"Opened", dao::Variant(dao::Date::fromYmd(1901, 1, 1))}});
        db.close();
    }

    std::vector<std::map<std::string, dao::Variant>> rows(const std::string& name, const std::string& password)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions o;
        o.password = password;
        dao::Database db = ws.openDatabase((dir / name).string(), o);
        dao::Recordset rs = db.openRecordset("SELECT * FROM RD_Main ORDER BY ID", dao::RecordsetType::Snapshot);
        std::vector<std::map<std::string, dao::Variant>> out;
        for (; !rs.eof(); rs.moveNext()) {
            std::map<std::string, dao::Variant> r;
            for (int i = 0; i < rs.fieldCount(); ++i) r[rs.field(i).name()] = rs.field(i).value();
            out.push_back(r);
        }
        rs.close();
        db.close();
        return out;
    }
};

TEST_F(NilsweepPass, NullsBecomeTheValueOfTheirTypeAndCountersStay)
{
    makeFile("AGENT01.QDW", "a-secret");
    RecordingDialogue d;
    const SweepResult r = processFolder(dir.string(), {}, d);
    EXPECT_EQ(r.filesCleared, 1);
    EXPECT_TRUE(r.failures.empty());
    const auto got = rows("AGENT01.QDW", "a-secret");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].at("ID").toLong(), 1);
    EXPECT_EQ(got[2].at("ID").toLong(), 3);
    EXPECT_FALSE(got[1].at("Paid").isNull());
    EXPECT_FALSE(got[1].at("Paid").toBool());
    EXPECT_EQ(got[1].at("Deno_Amt").toDouble(), 0.0);
    EXPECT_EQ(got[1].at("Months").toLong(), 0);
    EXPECT_EQ(got[1].at("Rate").toDouble(), 0.0);
    EXPECT_FALSE(got[1].at("Name").isNull());
    EXPECT_EQ(got[1].at("Name").toString(), "");
    EXPECT_EQ(got[0].at("Name").toString(), "Asha");
    EXPECT_EQ(got[1].at("Remarks").toString(), "");
    EXPECT_TRUE(got[1].at("Code").isNull());
    // Without "Validate Date" the dates are left as they were.
    EXPECT_TRUE(got[0].at("Opened").isNull());
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0].text, "Process Complete");
    EXPECT_EQ(d.boxes[0].title, "Nilsweep");
}

TEST_F(NilsweepPass, ValidateDateTurnsNullAndEarlyDatesIntoTheZeroDate)
{
    makeFile("Common.QDW", "c-secret");
    RecordingDialogue d;
    SweepOptions o;
    o.validateDate = true;
    processFolder(dir.string(), o, d);
    const auto got = rows("Common.QDW", "c-secret");
    ASSERT_EQ(got.size(), 3u);
    struct Case { int row; double serial; } cases[] = {
        {0, 0.0},      // Null
        {1, 0.0},      // 31/12/1900
        {2, 367.0},    // 01/01/1901 stays
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(got[c.row].at("Opened").isNull()) << c.row;
        EXPECT_EQ(got[c.row].at("Opened").toDate().serialValue(), c.serial) << c.row;
    }
}

TEST_F(NilsweepPass, SchemeFilesTakeTheirOwnPasswordNotTheOneUsedLast)
{
    makeFile("AGENT01.QDW", "a-secret");
    makeFile("Common.QDW", "c-secret");
    makeFile("POS01.QDW", "p-secret");
    makeFile("Report01.QDW", "wrong");  // report files are never opened
    RecordingDialogue d;
    const SweepResult r = processFolder(dir.string(), {}, d);
    EXPECT_EQ(r.filesCleared, 3);
    EXPECT_TRUE(r.failures.empty());
    EXPECT_EQ(rows("POS01.QDW", "p-secret")[1].at("Months").toLong(), 0);
}

TEST_F(NilsweepPass, ARefusedPasswordAnsweredNoStopsTheWalk)
{
    makeFile("AGENT01.QDW", "not-the-setting");
    makeFile("Common.QDW", "c-secret");
    RecordingDialogue d;
    d.answers = {box::No};
    const SweepResult r = processFolder(dir.string(), {}, d);
    EXPECT_EQ(r.filesCleared, 0);
    ASSERT_EQ(d.boxes.size(), 2u);
    EXPECT_NE(d.boxes[0].text.find("! Do you want Process Continue with other DataBases ?"), std::string::npos);
    EXPECT_EQ(d.boxes[0].style & box::YesNo, box::YesNo);
    EXPECT_EQ(d.boxes[1].text.rfind("Process Complete", 0), 0u);
    EXPECT_NE(d.boxes[1].text.find("AGENT01.QDW"), std::string::npos);
    EXPECT_TRUE(rows("Common.QDW", "c-secret")[1].at("Months").isNull());
}

TEST_F(NilsweepPass, ARefusedPasswordAnsweredYesGoesOnAndTheBarStillMoves)
{
    makeFile("AGENT01.QDW", "not-the-setting");
    makeFile("Common.QDW", "c-secret");
    RecordingDialogue d;
    std::vector<int> ks;
    std::vector<std::string> percents;
    SweepView v;
    v.fileStarted = [&](const std::string&, int k, int) { ks.push_back(k); };
    v.progressed = [&](double, int, int, const std::string& p) { percents.push_back(p); };
    const SweepResult r = processFolder(dir.string(), {}, d, v);
    EXPECT_EQ(r.filesCleared, 1);
    EXPECT_EQ(ks, (std::vector<int>{1, 2}));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), "50% Complete");
    EXPECT_EQ(percents.back(), "100% Complete");
    EXPECT_EQ(rows("Common.QDW", "c-secret")[1].at("Months").toLong(), 0);
}

TEST_F(NilsweepPass, AFileInUseIsReportedAndLeftAlone)
{
    makeFile("AGENT01.QDW", "a-secret");
    makeFile("Common.QDW", "c-secret");
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::OpenOptions o;
    o.password = "a-secret";
    dao::Database held = other.openDatabase((dir / "AGENT01.QDW").string(), o);
    RecordingDialogue d;
    const SweepResult r = processFolder(dir.string(), {}, d);
    held.close();
    EXPECT_EQ(r.filesCleared, 1);
    ASSERT_EQ(d.boxes.size(), 2u);
    EXPECT_EQ(d.boxes[0].text, "DataBase file Already in use");
    EXPECT_EQ(d.boxes[1].text, "Process Complete\n\nNot cleared:\nAGENT01.QDW: DataBase file Already in use");
    EXPECT_TRUE(rows("AGENT01.QDW", "a-secret")[1].at("Months").isNull());
}

TEST_F(NilsweepPass, AFolderWithoutDataFilesIsTheWrongProject)
{
    makeFile("Report01.QDW", "r-secret");
    std::ofstream(dir / "notes.txt") << "x";
    RecordingDialogue d;
    const SweepResult r = processFolder(dir.string(), {}, d);
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0].text, "Wrong Project Selected");
}

TEST_F(NilsweepPass, LinkedTablesAreLeftToTheirOwnFile)
{
    makeFile("Common.QDW", "c-secret");
    makeFile("POS01.DAT", "");  // not of the product: never treated itself
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions o;
        o.password = "c-secret";
        dao::Database db = ws.openDatabase((dir / "Common.QDW").string(), o);
        db.appendTableDef(db.createTableDef("Linked", dao::tattr::AttachedTable, "RD_Main",
                                            ";DATABASE=" + (dir / "POS01.DAT").string()));
        db.close();
    }
    RecordingDialogue d;
    std::vector<std::string> listed;
    SweepView v;
    v.tablesListed = [&](const std::vector<std::string>& t) { listed = t; };
    const SweepResult r = processFolder(dir.string(), {}, d, v);
    EXPECT_EQ(r.filesCleared, 1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Linked"), listed.end());
    EXPECT_EQ(rows("Common.QDW", "c-secret")[1].at("Months").toLong(), 0);
    EXPECT_TRUE(rows("POS01.DAT", "")[1].at("Months").isNull());
}

TEST_F(NilsweepPass, AFileTheEngineRefusesToClearIsLeftWholeAndNamed)
{
    makeFile("AGENT01.QDW", "a-secret");
    makeFile("Common.QDW", "c-secret");
    {
        // Two Nulls under a unique index cannot both become 0.
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions o;
        o.password = "a-secret";
        dao::Database db = ws.openDatabase((dir / "AGENT01.QDW").string(), o);
        dao::TableDef td = db.tableDef("RD_Main");
        dao::Index ix = td.createIndex("MonthsOnce");
        ix.setFields("Months");
        ix.setUnique(true);
        td.appendIndex(ix);
        db.close();
    }
    RecordingDialogue d;
    const SweepResult r = processFolder(dir.string(), {}, d);
    EXPECT_EQ(r.filesCleared, 1);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].rfind("AGENT01.QDW: ", 0), 0u);
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_NE(d.boxes[0].text.find("Not cleared:\nAGENT01.QDW: "), std::string::npos);
    // Deno_Amt comes before Months: its clearing was undone with the rest.
    EXPECT_TRUE(rows("AGENT01.QDW", "a-secret")[1].at("Deno_Amt").isNull());
    EXPECT_EQ(rows("Common.QDW", "c-secret")[1].at("Deno_Amt").toDouble(), 0.0);
}

TEST_F(NilsweepPass, WhichFilesOfTheFolderQualify)
{
    for (const char* name : {"agent01.qdw", "Common.QDW", "Report01.QDW", "xrEpOrt.QDW", "POS01.QDW.bak", "POS01.MDB"})
        std::ofstream(dir / name) << "";
    fs::create_directories(dir / "SUB.QDW");
    EXPECT_EQ(qualifyingFiles(dir.string(), ".QDW"), (std::vector<std::string>{"agent01.qdw", "Common.QDW"}));
}

TEST(NilsweepFigures, FileBarAndPercentage)
{
    struct Case { double before; int index; int max; int files; double bar; const char* caption; } cases[] = {
        {1.0, 5, 10, 4, 1.5, "37.5% Complete"},
        {0.0, 10, 10, 3, 1.0, "33.33% Complete"},
        {3.0, 10, 10, 4, 4.0, "100% Complete"},
        {2.9, 0, 0, 4, 3.0, "75% Complete"},  // a file of one table
    };
    for (const auto& c : cases) {
        const double bar = fileBarAfter(c.before, c.index, c.max);
        EXPECT_DOUBLE_EQ(bar, c.bar) << c.caption;
        EXPECT_EQ(percentCaption(bar, c.files), c.caption);
    }
}

TEST(NilsweepFigures, FilesByKind)
{
    namespace d = kd::data;
    struct Case { const char* name; d::FileKind kind; } cases[] = {
        {"AGENT01.QDW", d::FileKind::Agent}, {"agent01.qdw", d::FileKind::Agent},
        {"Common.QDW", d::FileKind::Common}, {"POS01.QDW", d::FileKind::Pos},
        {"C:\\Data\\Report01.QDW", d::FileKind::Report}, {"VELTRARD.QDW", d::FileKind::Rates},
    };
    for (const auto& c : cases) EXPECT_EQ(d::fileKindOfName(c.name), c.kind) << c.name;
}

}  // namespace
