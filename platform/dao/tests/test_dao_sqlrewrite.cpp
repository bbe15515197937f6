// Qualification of table names in the application's SQL.

#include "internal.h"

#include <gtest/gtest.h>

namespace {

using dao::detail::NameResolver;
using dao::detail::rewriteSql;

// This file ("f1") has Receipt and Agent; "CommonAgent" links to f2.Agent.
struct FakeResolver : NameResolver {
    // Gives the quoted, schema-qualified text that the expected output must contain verbatim. An
    // empty result means the name is not a table of the file, so "FROM Other" comes through as
    // written.
    std::string resolve(const std::string& name, bool& aliasNeeded) override
    {
        // Folding the case lets "receipt" in a statement match, and the output then carries the
        // spelling given here, "Receipt", not the statement's.
        const std::string u = dao::upper(name);
        if (u == "RECEIPT") return "\"f1\".\"Receipt\"";
        if (u == "AGENT") return "\"f1\".\"Agent\"";
        if (u == "COMMONAGENT") {
            // The flag is raised here because the real table name differs from the one written:
            // after FROM "f2"."Agent" a reference to CommonAgent.Name would match nothing. The
            // rewriter then adds AS "CommonAgent", unless the statement has its own alias, as in
            // "CommonAgent c".
            aliasNeeded = true;
            return "\"f2\".\"Agent\"";
        }
        return {};
    }
    // Every path maps to the same schema, so the rewritten text cannot show whether the path was
    // read correctly. The argument is kept for the test to check instead.
    std::string resolvePath(const std::string& path) override
    {
        paths.push_back(path);
        return "f9";
    }
    // Supplies the schema for names being created, which resolve cannot know yet: NewOne becomes
    // "f1"."NewOne" and the index ix becomes "f1"."ix".
    std::string ownAlias() override { return "f1"; }
    // Grows over the resolver's whole life, so a count of 1 means something only when the resolver
    // has served a single statement.
    std::vector<std::string> paths;
};

// The comparison is exact, so spacing, keyword case, quoting and SQL comments are checked along
// with the names.
struct RewriteCase {
    const char* in;
    const char* out;
};

TEST(SqlRewrite, QualifiesTableNamesInTablePositionsOnly)
{
    // Two cases turn on SQLite's grammar. CREATE INDEX takes the schema on the index name and
    // allows none on the table after ON, so Receipt stays bare there. Left followed by a
    // parenthesis is quoted as a function, while LEFT JOIN in the same statement stays a keyword.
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
        // All cases share this assertion, so the input is printed to tell which one failed.
        EXPECT_EQ(rewriteSql(c.in, r), c.out) << c.in;
    }
    FakeResolver r;
    rewriteSql("SELECT * FROM [/data/POS01.QDW].Receipt", r);
    // Stops the test before paths[0] is read from an empty vector, and also holds the rewriter to
    // asking once for a path written once.
    ASSERT_EQ(r.paths.size(), 1u);
    EXPECT_EQ(r.paths[0], "/data/POS01.QDW");
    FakeResolver odd;
    rewriteSql("SELECT * FROM [/d/x]]y/A.QDW].Receipt", odd);
    ASSERT_EQ(odd.paths.size(), 1u);
    // The doubled bracket collapses to one and does not end the name; the single one before
    // ".Receipt" does.
    EXPECT_EQ(odd.paths[0], "/d/x]y/A.QDW");
}


// Receipt (Id, Amt money, Name) and Agent (Id, Name, Comm money) are this
// file's; CommonAgent links to f2.Agent; any [path] is attached as f9.
struct KnownColumnsResolver : FakeResolver {
    // Column types are what let the rewriter recognise money expressions. FakeResolver has no such
    // override, and the cases run with it expect no kd_ functions.
    bool sourceColumns(const std::string& schema, const std::string& name,
                       std::vector<dao::detail::SourceColumn>& out) override
    {
        using dao::DataType;
        // The return value is taken from whether out is empty, so entries left by an earlier call
        // would make an unknown table look known.
        out.clear();
        const std::string u = dao::upper(name);
        // Receipt is answered for under f9 too, so the plain Sum(Amt) expected over a [path] table
        // does not come from a missing answer here.
        if (u == "RECEIPT" && (schema.empty() || schema == "f9")) {
            out = {{"Id", DataType::Long, true}, {"Amt", DataType::Currency, true}, {"Name", DataType::Text, true}};
        } else if (u == "COMMONAGENT" || (u == "AGENT" && (schema.empty() || schema == "f2" || schema == "f9"))) {
            out = {{"Id", DataType::Long, true}, {"Name", DataType::Text, true}, {"Comm", DataType::Currency, true}};
        }
        return !out.empty();
    }
    // Collects the tables a statement names with a schema or path, by the schema they end up
    // under, so [/d/B.QDW].Agent is recorded as "f9.Agent".
    void qualifiedTable(const std::string& schema, const std::string& table) override
    {
        qualified.push_back(schema + "." + table);
    }
    std::vector<std::string> qualified;
};

TEST(SqlRewrite, GivesTheSameTextForAVariedSetOfStatements)
{
    // Arithmetic on money is wrapped where it is stored, compared with a parameter or chosen by
    // CASE: SET Amt = Amt * 2 gives kd_cur(Amt * 2). Sum, Avg and Round get money versions, while
    // Min, Max and bare columns stay. In INSERT the column list decides by position, so of VALUES
    // (?, ?, ?) just the second mark, for Amt, is wrapped. Double-quoted text that names no column
    // becomes a single-quoted string, even "Receipt".
    const RewriteCase cases[] = {
        {"SELECT r.Id, Sum(r.Amt) AS Tot FROM Receipt AS r INNER JOIN CommonAgent AS c ON r.Id = c.Id "
         "WHERE r.Amt > 10.5 GROUP BY r.Id",
         "SELECT r.Id, kd_sumcur(r.Amt) AS Tot FROM \"f1\".\"Receipt\" AS r INNER JOIN \"f2\".\"Agent\" AS c ON r.Id = c.Id WHERE r.Amt > 10.5 GROUP BY r.Id"},
        {"SELECT Sum(Amt) FROM [/data/POS01.QDW].Receipt WHERE Name = \"FROM Agent\"", "SELECT Sum(Amt) FROM \"f9\".Receipt WHERE Name = 'FROM Agent'"},
        {"SELECT a.Name FROM f2.Agent a, Receipt WHERE Receipt.Id = a.Id AND Receipt.Amt + a.Comm >= ?", "SELECT a.Name FROM f2.Agent a, \"f1\".\"Receipt\" WHERE Receipt.Id = a.Id AND kd_cur(Receipt.Amt + a.Comm) >= kd_cur(?)"},
        {"SELECT [Name], \"Receipt\" FROM [Receipt] /* FROM Agent */ WHERE [Amt] = 0.1 -- Agent", "SELECT [Name], 'Receipt' FROM \"f1\".\"Receipt\" /* FROM Agent */ WHERE [Amt] = 0.1 -- Agent"},
        {"SELECT x.Tot FROM (SELECT Id, Sum(Amt) AS Tot FROM Receipt GROUP BY Id) AS x WHERE x.Tot BETWEEN 1 AND 2.50",
         "SELECT x.Tot FROM (SELECT Id, kd_sumcur(Amt) AS Tot FROM \"f1\".\"Receipt\" GROUP BY Id) AS x WHERE x.Tot BETWEEN 1 AND 2.5"},
        {"UPDATE Receipt SET Amt = Amt * 2, Name = 'JOIN Agent' WHERE Id IN (SELECT Id FROM Agent WHERE Comm <> 0)",
         "UPDATE \"f1\".\"Receipt\" SET Amt = kd_cur(Amt * 2), Name = 'JOIN Agent' WHERE Id IN (SELECT Id FROM \"f1\".\"Agent\" WHERE Comm <> 0)"},
        {"INSERT INTO Receipt (Id, Amt, Name) VALUES (?, ?, ?)", "INSERT INTO \"f1\".\"Receipt\" (Id, Amt, Name) VALUES (?, kd_cur(?), ?)"},
        {"INSERT INTO Receipt (Id, Amt) SELECT Id, Comm + 1 FROM CommonAgent", "INSERT INTO \"f1\".\"Receipt\" (Id, Amt) SELECT Id, kd_cur(Comm + 1) FROM \"f2\".\"Agent\" AS \"CommonAgent\""},
        {"SELECT IIf(Amt > 0, Amt, 0), Nz(Amt, 0.5), Round(Amt, 2), Avg(Amt), Min(Amt) FROM Receipt", "SELECT IIf(Amt > 0, Amt, 0), Nz(Amt, 0.5), kd_roundcur(Amt, 2), kd_avgcur(Amt), Min(Amt) FROM \"f1\".\"Receipt\""},
        {"DELETE FROM Receipt WHERE Amt < 0.005 OR Name LIKE 'a%'", "DELETE FROM \"f1\".\"Receipt\" WHERE Amt < 0.005 OR Name LIKE 'a%'"},
        {"SELECT Receipt.*, Agent.Name FROM Receipt LEFT JOIN Agent ON Receipt.Id = Agent.Id ORDER BY Receipt.Amt DESC",
         "SELECT Receipt.*, Agent.Name FROM \"f1\".\"Receipt\" LEFT JOIN \"f1\".\"Agent\" ON Receipt.Id = Agent.Id ORDER BY Receipt.Amt DESC"},
        {"SELECT CASE WHEN Amt > 100 THEN Amt - 100 ELSE Null END FROM Receipt WHERE Left(Name, 1) = 'A'", "SELECT CASE WHEN Amt > 100 THEN kd_cur(Amt - 100) ELSE Null END FROM \"f1\".\"Receipt\" WHERE \"Left\"(Name, 1) = 'A'"},
        {"select count(*) from receipt where exists (select 1 from [/d/Other.QDW].Agent o where o.Id = receipt.Id)",
         "select count(*) from \"f1\".\"Receipt\" where exists (select 1 from \"f9\".Agent o where o.Id = receipt.Id)"},
        {"SELECT TOP 5 Amt + 1 FROM Receipt", "SELECT TOP 5 Amt + 1 FROM \"f1\".\"Receipt\""},
        {"SELECT `Name` FROM `Agent` WHERE Comm = (SELECT Max(Amt) FROM Receipt) AND Name <> 'it''s Agent'", "SELECT `Name` FROM \"f1\".\"Agent\" WHERE Comm = (SELECT Max(Amt) FROM \"f1\".\"Receipt\") AND Name <> 'it''s Agent'"},
        {"UPDATE Agent AS a SET Comm = Comm + ? WHERE a.Id = 3", "UPDATE \"f1\".\"Agent\" AS a SET Comm = kd_cur(Comm + ?) WHERE a.Id = 3"},
    };
    for (const auto& c : cases) {
        KnownColumnsResolver r;
        EXPECT_EQ(rewriteSql(c.in, r), c.out) << c.in;
    }
    // What a read gives and the tables named with their file.
    KnownColumnsResolver r;
    std::vector<dao::detail::SourceColumn> cols;
    // Table b is there just to be named with a schema; none of its columns is selected.
    rewriteSql("SELECT r.Id, Sum(r.Amt) AS Tot, a.Name FROM Receipt r, [/d/B.QDW].Agent a, f2.Agent b", r, &cols);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0].name, "Id");
    EXPECT_EQ(cols[0].type, dao::DataType::Long);
    EXPECT_EQ(cols[1].name, "Tot");
    // The type is carried through the aggregate: Amt is Currency, so its Sum is reported as
    // Currency under the alias Tot.
    EXPECT_EQ(cols[1].type, dao::DataType::Currency);
    EXPECT_TRUE(cols[1].known);
    EXPECT_FALSE(cols[2].known);  // a [path] table's columns are not followed
    // Receipt is absent because the statement writes it without a schema, although the output
    // qualifies it with f1. The order is that of the FROM list.
    EXPECT_EQ(r.qualified, (std::vector<std::string>{"f9.Agent", "f2.Agent"}));
}

}  // namespace
