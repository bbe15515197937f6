// Text in double quotes is a string, as the engine reads it: in SQL, in Find
// criteria and in what the runtime library's MakeQuotedString gives, even when
// that text happens to be a column's name.

#include "dao_fixture.h"
#include "internal.h"

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dao;
using daotest::addField;

namespace {

// Only "Client" is a table of this file.
struct DquoteResolver : detail::NameResolver {
    std::string resolve(const std::string& name, bool&) override
    {
        return upper(name) == "CLIENT" ? std::string("\"f1\".\"Client\"") : std::string();
    }
    std::string resolvePath(const std::string&) override { return "f9"; }
    std::string ownAlias() override { return "f1"; }
};

TEST(SqlDoubleQuotes, RewriteTurnsDoubleQuotedTextIntoLiterals)
{
    struct RewriteCase {
        const char* in;
        const char* out;
    };
    const RewriteCase cases[] = {
        {"SELECT * FROM Client WHERE Name = \"Asha\"", "SELECT * FROM \"f1\".\"Client\" WHERE Name = 'Asha'"},
        // "" inside is one ", an apostrophe is doubled for SQLite.
        {"Name = \"Ab\"\"c\"", "Name = 'Ab\"c'"},
        {"Nick = \"O'Neil\"", "Nick = 'O''Neil'"},
        {"Name = \"\"", "Name = ''"},
        // Single-quoted text, brackets and comments are left alone.
        {"Name = 'say \"hi\"'", "Name = 'say \"hi\"'"},
        {"[Odd \"Name\"] = \"x\"", "[Odd \"Name\"] = 'x'"},
        {"Name = 'a' -- \"b\"", "Name = 'a' -- \"b\""},
        {"Name IN (\"a\", 'b', \"c\")", "Name IN ('a', 'b', 'c')"},
        // The layer's own quoting of a table name still names the table.
        {"SELECT * FROM \"Client\"", "SELECT * FROM \"f1\".\"Client\""},
        {"SELECT * FROM `Client`", "SELECT * FROM \"f1\".\"Client\""},
        {"DELETE FROM \"Client\" WHERE Name = \"Client\"", "DELETE FROM \"f1\".\"Client\" WHERE Name = 'Client'"},
    };
    for (const auto& c : cases) {
        DquoteResolver r;
        EXPECT_EQ(detail::rewriteSql(c.in, r), c.out) << c.in;
    }
}

struct ClientRow {
    int id;
    const char* name;
    const char* nick;
    const char* odd;
};

// Names chosen so that the quoted text of a criterion is often also the name
// of a column: read as a column, it picks the wrong rows.
const ClientRow kClients[] = {
    {1, "Asha", "Asha", "Name"},
    {2, "Nick", "Nicky", "x"},
    {3, "Ab\"c", "O'Neil", "y"},
    {4, "say \"hi\"", "z", "Odd"},
    {5, "Name", "n5", "q"},
};

class SqlDoubleQuotesDb : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("dq.qdw"));
        TableDef td = db.createTableDef("Client");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 30);
        addField(td, "Nick", DataType::Text, 30);
        addField(td, "Odd Name", DataType::Text, 30);
        addField(td, "Hits", DataType::Long);
        db.appendTableDef(td);
        Recordset rs = db.openRecordset("Client", RecordsetType::Table);
        for (const auto& c : kClients) {
            rs.addNew();
            rs.setValue("Id", c.id);
            rs.setValue("Name", std::string(c.name));
            rs.setValue("Nick", std::string(c.nick));
            rs.setValue("Odd Name", std::string(c.odd));
            rs.setValue("Hits", 0);
            rs.update();
        }
        rs.close();
    }

    std::vector<int> selected(const std::string& criteria)
    {
        Recordset rs = db.openRecordset("SELECT Id FROM Client WHERE " + criteria + " ORDER BY Id", RecordsetType::Snapshot);
        std::vector<int> ids;
        for (; !rs.eof(); rs.moveNext()) ids.push_back(rs["Id"].toLong());
        return ids;
    }

    // Every row Find reaches from the first, in Id order.
    std::vector<int> found(const std::string& criteria)
    {
        Recordset rs = db.openRecordset("SELECT * FROM Client ORDER BY Id", RecordsetType::Dynaset);
        std::vector<int> ids;
        for (rs.findFirst(criteria); !rs.noMatch(); rs.findNext(criteria)) ids.push_back(rs["Id"].toLong());
        return ids;
    }

    Database db;
};

TEST_F(SqlDoubleQuotesDb, CriteriaWithDoubleQuotedTextPickTheRightRows)
{
    struct CriteriaCase {
        std::string criteria;
        std::vector<int> ids;
    };
    const CriteriaCase cases[] = {
        {"Name = \"Asha\"", {1}},
        {"Name = \"Nick\"", {2}},  // not Name = Nick (row 1)
        {"Name = \"Name\"", {5}},  // not every row
        {"Nick = \"Name\" OR Id = 2", {2}},
        {"Name = \"Ab\"\"c\"", {3}},
        {"Nick = \"O'Neil\"", {3}},
        {"Name = \"say \"\"hi\"\"\"", {4}},
        {"Name = 'say \"hi\"'", {4}},
        {"[Odd Name] = \"Name\"", {1}},
        {"[Odd Name] = 'x' AND Nick <> \"Asha\"", {2}},
        {"Name IN (\"Nick\", \"Name\")", {2, 5}},
        {"Name = \"\"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selected(c.criteria), c.ids) << "SELECT: " << c.criteria;
        EXPECT_EQ(found(c.criteria), c.ids) << "Find: " << c.criteria;
        db.execute("UPDATE Client SET Hits = Hits + 1 WHERE " + c.criteria, opt::FailOnError);
        EXPECT_EQ(db.recordsAffected(), static_cast<long>(c.ids.size())) << "UPDATE: " << c.criteria;
    }
}

TEST_F(SqlDoubleQuotesDb, DoubleQuotedTextInTheSelectListIsText)
{
    Recordset rs = db.openRecordset("SELECT \"Nick\" AS T, \"A\"\"b\" AS U, [Odd Name] FROM Client WHERE Id = 1",
                                    RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["T"], Variant("Nick"));
    EXPECT_EQ(rs["U"], Variant("A\"b"));
    EXPECT_EQ(rs["Odd Name"], Variant("Name"));
}

// The program empties tables by "name" (its own identifier quoting).
TEST_F(SqlDoubleQuotesDb, DoubleQuotedTableNameStillNamesTheTable)
{
    db.execute("DELETE FROM \"Client\" WHERE Nick = \"Asha\"", opt::FailOnError);
    EXPECT_EQ(db.recordsAffected(), 1);
    db.execute("DELETE FROM \"Client\"", opt::FailOnError);
    EXPECT_EQ(db.recordsAffected(), 4);
    EXPECT_TRUE(selected("1 = 1").empty());
}

TEST_F(SqlDoubleQuotesDb, MakeQuotedStringInACriterionFindsThatRowOnly)
{
    sorvik::LibRemote lib;
    for (const auto& c : kClients) {
        EXPECT_EQ(found("Name = " + lib.MakeQuotedString(c.name)), std::vector<int>{c.id}) << c.name;
        EXPECT_EQ(found("Nick = " + lib.MakeQuotedString(c.nick)), std::vector<int>{c.id}) << c.nick;
        EXPECT_EQ(selected("Name = " + lib.MakeQuotedString(c.name)), std::vector<int>{c.id}) << c.name;
    }
}

}  // namespace
