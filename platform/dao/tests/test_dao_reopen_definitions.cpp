// A file closed and opened again: what the first handle knew of its tables
// serves the next only while the file is as it left it. A change made in
// between by another connection, workspace or tool is seen at the reopen.

#include "dao_fixture.h"
#include "internal.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class ReopenDefinitions : public daotest::DaoTest {
public:
    // Item (Id key, <second> Text 20 defaulting to "none") holding the row Id 1.
    void makeFile(const std::string& name, const std::string& second)
    {
        Workspace other = Engine::instance().createWorkspace();
        Database d = other.createDatabase(path(name));
        TableDef td = d.createTableDef("Item");
        addField(td, "Id", DataType::Long);
        Field f = td.createField(second, DataType::Text, 20);
        f.setAllowZeroLength(true);
        f.setDefaultValue(Variant(std::string("none")));
        td.appendField(f);
        addIndex(td, "O_ID", "Id", true, true);
        d.appendTableDef(td);
        d.execute("INSERT INTO Item (Id) VALUES (1)");
        d.close();
    }

    // Everything the layer describes of Item put to use: the table, a kept
    // statement's columns and a new row's defaults.
    static void useItem(Database& d)
    {
        Recordset rs = d.openRecordset("Item", RecordsetType::Table);
        rs.close();
        Statement st = d.prepare("SELECT * FROM Item WHERE Id = ?");
        st.run({Variant(1)});
        d.execute("UPDATE Item SET Id = ? WHERE Id = ?", opt::FailOnError, {Variant(1), Variant(1)});
    }

    // Adds a row with only its key set: the others take their defaults.
    static void addRow(Database& d, int id)
    {
        Recordset rs = d.openRecordset("Item", RecordsetType::Dynaset);
        rs.addNew();
        rs.setValue("Id", Variant(id));
        rs.update();
    }

    static void rawExec(const std::string& file, const std::string& sql)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* msg = nullptr;
        const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &msg);
        EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(raw);
    }

    // The header's change counter and schema cookie.
    static std::array<unsigned char, 8> counters(const std::string& file)
    {
        std::array<unsigned char, 8> out{};
        std::array<unsigned char, 100> h{};
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            if (std::fread(h.data(), 1, h.size(), f) == h.size())
                for (int i = 0; i < 4; ++i) out[i] = h[24 + i], out[4 + i] = h[40 + i];
            std::fclose(f);
        }
        return out;
    }
};

struct BetweenCase {
    const char* name;
    // Done while the file is closed; `ws` the workspace that closed it.
    std::function<void(Workspace& ws, const std::string& file)> change;
    int fields;               // Item's fields at the reopen
    const char* secondName;   // its second field
    const char* newRowValue;  // what a row added with its key alone holds there
};

void PrintTo(const BetweenCase& c, std::ostream* os) { *os << c.name; }

class ReopenBetween : public ReopenDefinitions, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(ReopenBetween, TheReopenedHandleSeesTheFileAsItIs)
{
    const BetweenCase& c = GetParam();
    makeFile("a.qdw", "Name");
    const std::string file = path("a.qdw");
    {
        Database d = ws.openDatabase(file);
        useItem(d);
        d.close();
    }
    c.change(ws, file);
    Database d = ws.openDatabase(file);
    useItem(d);
    EXPECT_EQ(static_cast<int>(d.tableDef("Item").fields().size()), c.fields);
    EXPECT_EQ(d.tableDef("Item").fields().at(1).name(), c.secondName);
    Statement st = d.prepare("SELECT * FROM Item WHERE Id = ?");
    st.run({Variant(1)});
    EXPECT_EQ(st.fieldCount(), c.fields);
    addRow(d, 2);
    Recordset rs = d.openRecordset("SELECT * FROM Item WHERE Id = 2", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), c.fields);
    EXPECT_EQ(rs.field(1).value().toString(), c.newRowValue);
    rs.close();
    d.close();
}

const BetweenCase kBetweenCases[] = {
    {"nothing", [](Workspace&, const std::string&) {}, 2, "Name", "none"},
    {"plain_sql_adds_a_column",
     [](Workspace&, const std::string& file) {
         ReopenDefinitions::rawExec(file, "ALTER TABLE Item ADD COLUMN Extra INTEGER");
     },
     3, "Name", "none"},
    // A default lives in the catalogue alone: the schema cookie does not move.
    {"another_workspace_changes_a_default",
     [](Workspace&, const std::string& file) {
         Workspace other = Engine::instance().createWorkspace();
         Database d = other.openDatabase(file);
         d.tableDef("Item").field("Name").setDefaultValue(Variant(std::string("changed")));
         d.close();
     },
     2, "Name", "changed"},
    {"a_tool_writes_the_catalogue",
     [](Workspace&, const std::string& file) {
         ReopenDefinitions::rawExec(file, "UPDATE _kd_fields SET dflt = 'by hand' WHERE tbl = 'Item' AND name = 'Name'");
     },
     2, "Name", "by hand"},
    {"the_same_workspace_adds_a_field",
     [](Workspace& ws, const std::string& file) {
         Database d = ws.openDatabase(file);
         TableDef td = d.tableDef("Item");
         addField(td, "Later", DataType::Long);
         d.close();
     },
     3, "Name", "none"},
};

INSTANTIATE_TEST_SUITE_P(Changes, ReopenBetween, ::testing::ValuesIn(kBetweenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another file put in its place, made by the same steps: its counters are
// those the first had, its table is not.
TEST_F(ReopenDefinitions, AnotherFileWithTheSameCountersIsReadAgain)
{
    makeFile("a.qdw", "Name");
    makeFile("b.qdw", "Title");
    const std::string file = path("a.qdw");
    ASSERT_EQ(counters(file), counters(path("b.qdw"))) << "the two files must look alike by their header";
    {
        Database d = ws.openDatabase(file);
        useItem(d);
        d.close();
    }
    std::filesystem::copy_file(path("b.qdw"), file, std::filesystem::copy_options::overwrite_existing);
    Database d = ws.openDatabase(file);
    EXPECT_EQ(d.tableDef("Item").fields().at(1).name(), "Title");
    Statement st = d.prepare("SELECT * FROM Item WHERE Id = ?");
    st.run({Variant(1)});
    EXPECT_EQ(st.fieldName(1), "Title");
    d.close();
}

// A column added and rolled back inside the session leaves nothing for the
// next handle to take as the file's.
TEST_F(ReopenDefinitions, ADefinitionRolledBackIsNotKept)
{
    makeFile("a.qdw", "Name");
    const std::string file = path("a.qdw");
    {
        Database d = ws.openDatabase(file);
        ws.beginTrans();
        d.execute("ALTER TABLE Item ADD COLUMN Extra INTEGER");
        useItem(d);
        EXPECT_EQ(static_cast<int>(d.tableDef("Item").fields().size()), 3);
        ws.rollback();
        d.close();
    }
    EXPECT_EQ(ws.impl()->keptDefinitions.count(detail::canonicalPath(file)), 0u);
    Database d = ws.openDatabase(file);
    EXPECT_FALSE(d.impl()->reusable);
    EXPECT_EQ(static_cast<int>(d.tableDef("Item").fields().size()), 2);
    Statement st = d.prepare("SELECT * FROM Item WHERE Id = ?");
    st.run({Variant(1)});
    EXPECT_EQ(st.fieldCount(), 2);
    d.close();
}

// The plain case the keeping is for: closed and opened again with nothing
// in between, the next handle starts from what the first worked out.
TEST_F(ReopenDefinitions, AnUnchangedFileIsTakenUpAsItWasLeft)
{
    makeFile("a.qdw", "Name");
    const std::string file = path("a.qdw");
    {
        Database d = ws.openDatabase(file);
        useItem(d);
        addRow(d, 2);
        d.close();
    }
    Database d = ws.openDatabase(file);
    ASSERT_TRUE(d.impl()->reusable);
    EXPECT_EQ(d.impl()->reusable->infos.count("ITEM"), 1u);
    EXPECT_EQ(d.impl()->reusable->rewritten.count("SELECT * FROM Item WHERE Id = ?"), 1u);
    addRow(d, 3);
    Recordset rs = d.openRecordset("SELECT Id, Name FROM Item ORDER BY Id", RecordsetType::Snapshot);
    std::string rows;
    for (; !rs.eof(); rs.moveNext()) rows += rs["Id"].toString() + "=" + rs["Name"].toString() + ";";
    EXPECT_EQ(rows, "1=none;2=none;3=none;");
    rs.close();
    d.close();
}

}  // namespace
