// Qualification of table names in the application's SQL.

#include "internal.h"

#include <gtest/gtest.h>

namespace {

using dao::detail::NameResolver;
using dao::detail::rewriteSql;

// This file ("f1") has Receipt and Agent; "CommonAgent" links to f2.Agent.
struct FakeResolver : NameResolver {
    std::string resolve(const std::string& name, bool& aliasNeeded) override
    {
        const std::string u = dao::upper(name);
        if (u == "RECEIPT") return "\"f1\".\"Receipt\"";
        if (u == "AGENT") return "\"f1\".\"Agent\"";
        if (u == "COMMONAGENT") {
            aliasNeeded = true;
            return "\"f2\".\"Agent\"";
        }
        return {};
    }
    std::string resolvePath(const std::string& path) override
    {
        paths.push_back(path);
        return "f9";
    }
    std::string ownAlias() override { return "f1"; }
    std::vector<std::string> paths;
};

struct RewriteCase {
    const char* in;
    const char* out;
};

TEST(SqlRewrite, QualifiesTableNamesInTablePositionsOnly)
{
    const RewriteCase cases[] = {
        {"SELECT * FROM Receipt WHERE Amt > ?", "SELECT * FROM \"f1\".\"Receipt\" WHERE Amt > ?"},
        {"select r.Amt from receipt r, Agent a where r.Id = a.Id",
         "select r.Amt from \"f1\".\"Receipt\" r, \"f1\".\"Agent\" a where r.Id = a.Id"},
        {"SELECT * FROM Receipt INNER JOIN Agent ON Receipt.Id = Agent.Id",
         "SELECT * FROM \"f1\".\"Receipt\" INNER JOIN \"f1\".\"Agent\" ON Receipt.Id = Agent.Id"},
        // A link whose local name differs keeps its name for column references.
        {"SELECT CommonAgent.Name FROM CommonAgent", "SELECT CommonAgent.Name FROM \"f2\".\"Agent\" AS \"CommonAgent\""},
        {"SELECT c.Name FROM CommonAgent c", "SELECT c.Name FROM \"f2\".\"Agent\" c"},
        {"INSERT INTO Receipt (Id) SELECT Id FROM Agent",
         "INSERT INTO \"f1\".\"Receipt\" (Id) SELECT Id FROM \"f1\".\"Agent\""},
        {"UPDATE Receipt SET Flag = -1 WHERE Id IN (SELECT Id FROM Agent)",
         "UPDATE \"f1\".\"Receipt\" SET Flag = -1 WHERE Id IN (SELECT Id FROM \"f1\".\"Agent\")"},
        {"DELETE FROM Receipt", "DELETE FROM \"f1\".\"Receipt\""},
        {"SELECT x FROM (SELECT Id AS x FROM Receipt) AS s, Agent",
         "SELECT x FROM (SELECT Id AS x FROM \"f1\".\"Receipt\") AS s, \"f1\".\"Agent\""},
        // Names that are not tables of the file, text in strings and comments stay.
        {"SELECT 'FROM Receipt' FROM Other -- FROM Agent", "SELECT 'FROM Receipt' FROM Other -- FROM Agent"},
        {"SELECT * FROM main.Receipt", "SELECT * FROM main.Receipt"},
        {"CREATE TABLE NewOne (A INTEGER)", "CREATE TABLE \"f1\".\"NewOne\" (A INTEGER)"},
        {"DROP TABLE IF EXISTS Receipt", "DROP TABLE IF EXISTS \"f1\".\"Receipt\""},
        {"CREATE INDEX ix ON Receipt (Id)", "CREATE INDEX \"f1\".\"ix\" ON Receipt (Id)"},
        // A trigger's body names its own file's tables unqualified, as SQLite demands.
        {"CREATE TRIGGER f1.t AFTER INSERT ON Receipt BEGIN UPDATE Agent SET N = N + 1; END",
         "CREATE TRIGGER f1.t AFTER INSERT ON Receipt BEGIN UPDATE Agent SET N = N + 1; END"},
        {"create temp trigger t after delete on Receipt begin delete from Agent; end",
         "create temp trigger t after delete on Receipt begin delete from Agent; end"},
        // Left/Right/IsNull are functions of the application.
        {"SELECT Left(Name, 2), Right(Name, 1) FROM Receipt LEFT JOIN Agent ON 1",
         "SELECT \"Left\"(Name, 2), \"Right\"(Name, 1) FROM \"f1\".\"Receipt\" LEFT JOIN \"f1\".\"Agent\" ON 1"},
        {"SELECT count(*) FROM [/data/POS01.QDW].Receipt", "SELECT count(*) FROM \"f9\".Receipt"},
        // A doubled ']' is one ']' of the name; SQLite's brackets cannot hold it.
        {"SELECT [a]]b] FROM [/d/x]]y/A.QDW].Receipt", "SELECT \"a]b\" FROM \"f9\".Receipt"},
    };
    for (const auto& c : cases) {
        FakeResolver r;
        EXPECT_EQ(rewriteSql(c.in, r), c.out) << c.in;
    }
    FakeResolver r;
    rewriteSql("SELECT * FROM [/data/POS01.QDW].Receipt", r);
    ASSERT_EQ(r.paths.size(), 1u);
    EXPECT_EQ(r.paths[0], "/data/POS01.QDW");
    FakeResolver odd;
    rewriteSql("SELECT * FROM [/d/x]]y/A.QDW].Receipt", odd);
    ASSERT_EQ(odd.paths.size(), 1u);
    EXPECT_EQ(odd.paths[0], "/d/x]y/A.QDW");
}

}  // namespace
