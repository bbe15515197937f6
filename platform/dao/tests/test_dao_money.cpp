// Money in SQL: sums, differences, rounding, comparisons and stores over
// Currency columns come out exact, as the engine's Currency arithmetic does;
// Double columns keep their own arithmetic.

#include "dao_fixture.h"
#include "internal.h"

#include <sqlite3.h>

#include <optional>

using namespace dao;
using daotest::addField;

namespace dao {
// Failures show the value and its type rather than the bytes.
inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("Null") : v.toString()) << " (type " << static_cast<int>(v.type()) << ")";
}
}  // namespace dao

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount. That suits
// the fixed literals used here, but not input that may fail to parse.
Currency money(const char* text) { return *Currency::parse(text); }

// Fixture with one open database and two empty tables. Pay stores an amount twice, as Currency in
// Amt and as Double in Rate, so a test can run the same numbers through both kinds of arithmetic.
// Member is there for the joins.
class Money : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the next line already uses the workspace.
        DaoTest::SetUp();
        db = ws.createDatabase(path("money.qdw"));
        TableDef td = db.createTableDef("Pay");
        // Field order matters here: one INSERT in the store test has no column list and gives 204,
        // 1, 1, ?, 0.5 by position, so Amt has to stay fourth and Rate fifth.
        addField(td, "Id", DataType::Long);
        addField(td, "Grp", DataType::Long);
        addField(td, "MemberId", DataType::Long);
        addField(td, "Amt", DataType::Currency);
        addField(td, "Rate", DataType::Double);
        db.appendTableDef(td);
        TableDef m = db.createTableDef("Member");
        addField(m, "Id", DataType::Long);
        addField(m, "Name", DataType::Text, 20);
        db.appendTableDef(m);
    }

    // One row per amount, written through a recordset; Rate holds the same
    // amount as a Double.
    void fill(const std::vector<const char*>& amounts, long grp = 1, long member = 1)
    {
        Recordset rs = db.openRecordset("Pay", RecordsetType::Table);
        for (const char* a : amounts) {
            rs.addNew();
            // Ids go on from the previous call and are not reset when rows are deleted. After
            // fills of one, three and one amounts, the rows are 1, 2 to 4, and 5; expected id
            // lists in the tests depend on this.
            rs.setValue("Id", static_cast<int>(++lastId));
            rs.setValue("Grp", static_cast<int>(grp));
            rs.setValue("MemberId", static_cast<int>(member));
            rs.setValue("Amt", money(a));
            rs.setValue("Rate", money(a).toDouble());
            rs.update();
        }
        rs.close();
    }

    // Returns the first field of the first row. A total over no rows still gives one row holding
    // Null, so an empty result is a failure here. EXPECT is used because ASSERT cannot return from
    // a function with a value; the early return then keeps the field from being read at the end of
    // the recordset.
    Variant scalar(const std::string& sql, const std::vector<Variant>& params = {})
    {
        Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot, opt::None, params);
        EXPECT_FALSE(rs.eof()) << sql;
        if (rs.eof()) return Empty;
        return rs.field(0).value();
    }

    // Collects the first field of the rows in result order. Queries that expect more than one id
    // therefore carry an ORDER BY.
    std::vector<long> column(const std::string& sql, const std::vector<Variant>& params = {})
    {
        std::vector<long> out;
        Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot, opt::None, params);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).value().toLong());
        return out;
    }

    Database db;
    // Last Id handed out by fill. GoogleTest builds a new fixture object for each test, so
    // numbering starts again at 1.
    long lastId = 0;
};

// Added as doubles, ten times 0.1 gives 0.9999999999999999, so a total of exactly 1 shows that the
// sum was not formed by plain double addition.
const std::vector<const char*> kTenDimes(10, "0.1");

// One query over its own set of amounts, with a label that is shown when the case fails.
struct ScalarCase {
    const char* what;
    std::vector<const char*> amounts;
    const char* sql;
    Variant expected;  // type and value
};

// Exact ties reveal drift. 0.01 + 2.01 + 1.48 is exactly 3.50 and rounds to the even 4, but a sum
// slightly below would give 3; 0.04 + 2.24 + 0.22 is 2.50 and gives 2, where a sum slightly above
// would give 3. Avg of 0.0001 and 0.0004 is 0.00025, which becomes 0.0002. Money times a whole
// number stays Currency, while a fractional factor or a division yields a Double.
TEST_F(Money, CurrencyResultsAreExact)
{
    const ScalarCase cases[] = {
        {"ten 0.10 make one rupee", kTenDimes, "SELECT Sum(Amt) FROM Pay", Currency::fromWhole(1)},
        {"Int of that sum", kTenDimes, "SELECT Int(Sum(Amt)) FROM Pay", Currency::fromWhole(1)},
        {"Fix of that sum", kTenDimes, "SELECT Fix(Sum(Amt)) AS F FROM Pay", Currency::fromWhole(1)},
        {"a sum that drifts below 3.50 rounds up", {"0.01", "2.01", "1.48"}, "SELECT Round(Sum(Amt)) FROM Pay",
         Currency::fromWhole(4)},
        {"CLng of it", {"0.01", "2.01", "1.48"}, "SELECT CLng(Sum(Amt)) FROM Pay", Variant(4)},
        {"a sum that drifts above 2.50 rounds to even", {"0.04", "2.24", "0.22"}, "SELECT Round(Sum(Amt)) FROM Pay",
         Currency::fromWhole(2)},
        {"CLng of it", {"0.04", "2.24", "0.22"}, "SELECT CLng(Sum(Amt)) FROM Pay", Variant(2)},
        {"Avg rounds half to even at four decimals", {"0.0001", "0.0004"}, "SELECT Avg(Amt) FROM Pay",
         money("0.0002")},
        {"Avg of a negative half", {"-0.0001", "-0.0004"}, "SELECT Avg(Amt) FROM Pay", money("-0.0002")},
        {"no rows, no total", {"0.1"}, "SELECT Sum(Amt) FROM Pay WHERE Id < 0", Variant(Null)},
        {"Avg of dimes", {"0.1", "0.2", "0.2"}, "SELECT Avg(Amt) FROM Pay", money("0.1667")},
        {"Round to cents on the exact value", {"2.675"}, "SELECT Round(Amt, 2) FROM Pay", money("2.68")},
        {"Round of a negative half", {"-2.675"}, "SELECT Round(Amt, 2) FROM Pay", money("-2.68")},
        {"Round where scaling the double misses the half", {"1.015"}, "SELECT Round(Amt, 2) FROM Pay", money("1.02")},
        {"difference of money", {"0.3"}, "SELECT Amt - 0.1 - 0.1 FROM Pay", money("0.1")},
        {"money plus a literal", {"0.1"}, "SELECT Amt + 0.2 AS Due FROM Pay", money("0.3")},
        {"money times a whole number", {"0.1"}, "SELECT Amt * 3 FROM Pay", money("0.3")},
        {"a whole number times money", {"0.1"}, "SELECT 3 * Amt FROM Pay", money("0.3")},
        {"negated money", {"0.1"}, "SELECT -(Amt + 0.2) FROM Pay", money("-0.3")},
        {"IIf over money", {"0.1"}, "SELECT IIf(Amt > 0, Amt + 0.2, 0) FROM Pay", money("0.3")},
        {"Nz over a total", {"0.1"}, "SELECT Nz(Sum(Amt), 0) FROM Pay", money("0.1")},
        {"Format shows the exact value", {"2.675"}, "SELECT Format(Amt, '0.00') FROM Pay", Variant("2.68")},
        {"Format of a total past fifteen digits", {"123456789012.3456", "0.0001"},
         "SELECT Format(Sum(Amt), '0.0000') FROM Pay", Variant("123456789012.3457")},
        {"Format of a large amount", {"987654321098.7654"}, "SELECT Format(Amt, '#,##0.0000') FROM Pay",
         Variant("987,654,321,098.7654")},
        {"money times a fraction is a Double", {"0.1"}, "SELECT Amt * 1.5 FROM Pay", Variant(0.1 * 1.5)},
        {"money over a number is a Double", {"0.3"}, "SELECT Amt / 4 FROM Pay", Variant(0.3 / 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The aggregates read the whole table, so the previous case's rows must go before the new
        // amounts are written.
        db.execute("DELETE FROM Pay");
        fill(c.amounts);
        const Variant v = scalar(c.sql);
        // The type is compared apart from the value, so a Double 1 where a Currency 1 is due is
        // reported whether or not the two variants compare equal.
        EXPECT_EQ(v.type(), c.expected.type()) << c.sql << " gave " << v.toString();
        EXPECT_EQ(v, c.expected) << c.sql << " gave " << v.toString();
    }
}

TEST_F(Money, ResultFieldOfATotalIsCurrency)
{
    // With the default group the ten rows form a single group, so the first row of the result
    // holds the complete totals.
    fill(kTenDimes);
    Recordset rs = db.openRecordset("SELECT Grp, Sum(Amt) AS Total, Sum(Rate) AS RateTotal FROM Pay GROUP BY Grp",
                                    RecordsetType::Snapshot);
    // The declared type of the result field is checked as well as the value, since a caller may
    // look at the field's type before reading it. The alias must not lose it, and the Double total
    // beside it must not gain it.
    EXPECT_EQ(rs.field("Total").type(), DataType::Currency);
    EXPECT_EQ(rs.value("Total"), Variant(Currency::fromWhole(1)));
    EXPECT_NE(rs.field("RateTotal").type(), DataType::Currency);
}

TEST_F(Money, DoubleColumnsKeepTheirOwnArithmetic)
{
    fill(kTenDimes);
    // Added in a loop to get the accumulated error. The ASSERT makes sure the error is really
    // there; if the loop gave 1.0, the comparison with Sum(Rate) could not tell double arithmetic
    // from money arithmetic.
    double naive = 0;
    for (int i = 0; i < 10; ++i) naive += 0.1;
    ASSERT_NE(naive, 1.0);
    const Variant sum = scalar("SELECT Sum(Rate) FROM Pay");
    EXPECT_EQ(sum.type(), VarType::Double);
    EXPECT_EQ(sum, Variant(naive));
    // As doubles, 0.1 + 0.2 is 0.30000000000000004, which differs from 0.3, so none of the ten
    // rows may match. The same comparison on Amt does find its row.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Pay WHERE Rate + 0.2 = 0.3").toLong(), 0);
    // Just row 1 changes; row 2 keeps 0.1 in both columns for the mixed sum below.
    db.execute("UPDATE Pay SET Rate = Rate + 0.2 WHERE Id = 1");
    EXPECT_EQ(scalar("SELECT Rate FROM Pay WHERE Id = 1"), Variant(0.1 + 0.2));
    // Money mixed with a Double column is a Double.
    EXPECT_EQ(scalar("SELECT Amt + Rate FROM Pay WHERE Id = 2"), Variant(0.1 + 0.1));
}

TEST_F(Money, ComparisonsWithMoneyAreAtFourDecimals)
{
    // This leaves row 1 with 0.1 in group 1, rows 2 to 4 totalling 3.5 in group 2, and row 5 with
    // 0.5 in group 3. Adding 0.2 gives 0.3 for row 1 and 0.7 for row 5, hence {1, 5} in the IN
    // case.
    fill({"0.1"}, 1);
    fill({"0.01", "2.01", "1.48"}, 2);
    fill({"0.5"}, 3);
    // The other side of a comparison is brought to four decimals too: 0.30001 - 0.2 is 0.10001,
    // which counts as 0.1 and finds row 1. Literals, parameters and computed values are covered on
    // either side of the operator.
    const struct {
        const char* sql;
        std::vector<Variant> params;
        std::vector<long> ids;
    } cases[] = {
        {"SELECT Id FROM Pay WHERE Amt + 0.2 = 0.3", {}, {1}},
        {"SELECT Id FROM Pay WHERE 0.3 = Amt + 0.2", {}, {1}},
        {"SELECT Id FROM Pay WHERE Amt + 0.2 = ?", {0.3}, {1}},
        {"SELECT Id FROM Pay WHERE Amt + 0.2 IN (0.3, 0.7) ORDER BY Id", {}, {1, 5}},
        {"SELECT Id FROM Pay WHERE Amt + 0.2 BETWEEN 0.3 AND 0.3", {}, {1}},
        {"SELECT Id FROM Pay WHERE Amt + 0.2 <= 0.3 AND Amt + 0.2 >= 0.3", {}, {1}},
        {"SELECT Id FROM Pay WHERE Amt = 0.30001 - 0.2", {}, {1}},
        {"SELECT Id FROM Pay WHERE Amt = CDbl(?)", {"0.10001"}, {1}},
        {"SELECT Grp FROM Pay GROUP BY Grp HAVING Sum(Amt) IN (1, 3.5) ORDER BY Grp", {}, {2}},
        {"SELECT Grp FROM Pay GROUP BY Grp HAVING Sum(Amt) = 3.5", {}, {2}},
        {"SELECT Grp FROM Pay GROUP BY Grp HAVING Sum(Amt) = ?", {3.5}, {2}},
    };
    for (const auto& c : cases) EXPECT_EQ(column(c.sql, c.params), c.ids) << c.sql;
}

TEST_F(Money, UpdatedMoneyIsFoundByItsValue)
{
    fill({"0.1", "0.7"});
    // The stored results must be the doubles nearest 0.3 and 0.9. Plain double addition would
    // leave 0.30000000000000004 and 0.8999999999999999, and the equality searches below would miss
    // both rows.
    db.execute("UPDATE Pay SET Amt = Amt + 0.2");
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = 0.3"), std::vector<long>{1});
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = ?", {0.3}), std::vector<long>{1});
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = ?", {Variant(money("0.3"))}), std::vector<long>{1});
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = 0.9"), std::vector<long>{2});
    // A bound Double is stored as CCur would store it.
    db.execute("UPDATE Pay SET Amt = ? WHERE Id = 2", opt::None, {0.30001});
    // 0.30001 is stored as 0.3, so row 2 now matches along with row 1.
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = 0.3 ORDER BY Id"), (std::vector<long>{1, 2}));
    // Rows read back through a table recordset see the same value.
    Recordset rs = db.openRecordset("Pay", RecordsetType::Table);
    // No row is selected first, which is fine because both rows hold 0.3 by now.
    EXPECT_EQ(rs.value("Amt"), Variant(money("0.3")));
}

TEST_F(Money, StoresIntoMoneyColumnsAreRoundedToFourDecimals)
{
    fill({"0.1", "0.2"});
    // The copying INSERT comes first, while rows 1 and 2 are the whole table, so it adds just 101
    // and 102. The statement with (Amt, Id) reverses the columns to show that the value is matched
    // to Amt by its place in the list.
    const struct {
        const char* sql;
        std::vector<Variant> params;
    } stores[] = {
        {"INSERT INTO Pay (Id, Amt) SELECT Id + 100, Amt * 1.1 FROM Pay", {}},
        {"INSERT INTO Pay (Id, Amt) VALUES (201, 0.1 + 0.2)", {}},
        {"INSERT INTO Pay (Id, Amt) VALUES (202, ?)", {0.30004999}},
        {"INSERT INTO Pay (Amt, Id) VALUES (0.12345, 203)", {}},
        {"INSERT INTO Pay VALUES (204, 1, 1, ?, 0.5)", {0.1 + 0.2}},
    };
    for (const auto& s : stores) db.execute(s.sql, opt::None, s.params);
    const struct {
        long id;
        const char* amount;
    } expected[] = {{101, "0.11"}, {102, "0.22"}, {201, "0.3"}, {202, "0.3"}, {203, "0.1234"}, {204, "0.3"}};
    // 0.1 * 1.1 and 0.2 * 1.1 come to 0.11 and 0.22, 0.30004999 drops to 0.3, and 0.12345 is a tie
    // at the fourth decimal that goes to the even 0.1234.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(scalar("SELECT Amt FROM Pay WHERE Id = ?", {static_cast<int>(e.id)}), Variant(money(e.amount)));
        // Stored as the double nearest the four-decimal value: found by it.
        EXPECT_EQ(column("SELECT Id FROM Pay WHERE Id = ? AND Amt = " + std::string(e.amount),
                         {static_cast<int>(e.id)}),
                  std::vector<long>{e.id});
    }
}

TEST_F(Money, JoinedSourcesWithAliasesAndSavedQueries)
{
    {
        Recordset m = db.openRecordset("Member", RecordsetType::Table);
        for (auto [id, name] : {std::pair{1, "Asha"}, std::pair{2, "Ravi"}}) {
            m.addNew();
            m.setValue("Id", id);
            m.setValue("Name", name);
            m.update();
        }
    }
    // Both members share group 1, so the totals of 1 and 3.5 come apart only through the join on
    // MemberId. Ordered by name, Asha's total of 1 is the first row.
    fill(kTenDimes, 1, 1);
    fill({"0.01", "2.01", "1.48"}, 1, 2);
    Recordset rs = db.openRecordset(
        "SELECT m.Name, Sum(p.Amt) AS Total FROM Member AS m INNER JOIN Pay p ON p.MemberId = m.Id "
        "GROUP BY m.Name ORDER BY m.Name",
        RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Total"), Variant(Currency::fromWhole(1)));
    rs.moveNext();
    EXPECT_EQ(rs.value("Total"), Variant(money("3.5")));
    EXPECT_EQ(column("SELECT Member.Id FROM Member, Pay WHERE Pay.MemberId = Member.Id "
                     "GROUP BY Member.Id HAVING Sum(Pay.Amt) = 1"),
              std::vector<long>{1});
    // The outer query sees just a column called Total, so the money type has to carry through the
    // subquery.
    EXPECT_EQ(scalar("SELECT Total FROM (SELECT Sum(Amt) AS Total FROM Pay WHERE MemberId = 2)"),
              Variant(money("3.5")));

    // A saved query over the table: its columns keep their type.
    const std::string file = db.name();
    // The database is closed before a plain SQLite connection adds the view, and opened again
    // afterwards so that the view is queried through a fresh open.
    db.close();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE VIEW MemberPay AS SELECT MemberId, Amt FROM Pay", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    db = ws.openDatabase(file);
    EXPECT_EQ(scalar("SELECT Sum(Amt) FROM MemberPay WHERE MemberId = 1"), Variant(Currency::fromWhole(1)));
    EXPECT_EQ(column("SELECT MemberId FROM MemberPay q GROUP BY MemberId HAVING Sum(q.Amt) = 3.5"),
              std::vector<long>{2});
}

// Another file's table named by its path, beside the file's own: both
// tables' money reads exact, and the statement runs again the same way once
// that file is attached.
TEST_F(Money, AnotherFilesTableByItsPathLeavesTheOwnMoneyTyped)
{
    {
        // The second file is filled and closed in this block, so the first statement below finds
        // it by its path alone and not through an open Database.
        Database other = ws.createDatabase(path("other.qdw"));
        TableDef td = other.createTableDef("Due");
        addField(td, "Id", DataType::Long);
        addField(td, "Amt", DataType::Currency);
        other.appendTableDef(td);
        Recordset rs = other.openRecordset("Due", RecordsetType::Table);
        // Ids 1 to 10 are the same ones fill gives to Pay in this test, so the IN list and the
        // join further down match row for row.
        for (int id = 1; id <= 10; ++id) {
            rs.addNew();
            rs.setValue("Id", id);
            rs.setValue("Amt", money("0.1"));
            rs.update();
        }
        rs.close();
        other.close();
    }
    fill(kTenDimes);
    const std::string otherDue = "[" + path("other.qdw") + "].Due";
    // The first pass meets the other file for the first time, the second repeats the same text
    // after that; types and values must not differ between the two.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The subquery returns ten ids, so ten rows of 0.1 must total exactly 1 even though a
        // table of another file appears in the statement.
        Recordset own = db.openRecordset("SELECT Sum(p.Amt) AS Total FROM Pay AS p WHERE p.Id IN (SELECT d.Id FROM " +
                                             otherDue + " AS d)",
                                         RecordsetType::Snapshot);
        ASSERT_FALSE(own.eof());
        EXPECT_EQ(own.field("Total").type(), DataType::Currency);
        EXPECT_EQ(own.value("Total"), Variant(Currency::fromWhole(1)));
        own.close();
        Recordset theirs = db.openRecordset("SELECT d.Amt AS Amt, p.Amt AS Own FROM " + otherDue +
                                                " AS d INNER JOIN Pay AS p ON p.Id = d.Id ORDER BY d.Id",
                                            RecordsetType::Snapshot);
        ASSERT_FALSE(theirs.eof());
        EXPECT_EQ(theirs.field("Amt").type(), DataType::Currency);
        EXPECT_EQ(theirs.value("Amt"), Variant(money("0.1")));
        EXPECT_EQ(theirs.field("Own").type(), DataType::Currency);
        EXPECT_EQ(theirs.value("Own"), Variant(money("0.1")));
    }
}

TEST_F(Money, FindCriteriaOnMoneyAreExact)
{
    fill({"0.5", "0.1", "0.7"});
    Recordset rs = db.openRecordset("SELECT Id, Amt FROM Pay ORDER BY Id", RecordsetType::Snapshot);
    // Row 2 holds 0.1, and 0.1 + 0.2 must equal 0.3. In the second search 0.7 * 3 must equal the
    // bound 2.1, although plain doubles give 2.0999999999999996; that is row 3.
    rs.findFirst("Amt + 0.2 = 0.3");
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("Id").toLong(), 2);
    rs.findFirst("Amt * 3 = ?", {2.1});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("Id").toLong(), 3);
}

// The statement as the typing leaves it, against a file of Pay(Id Long,
// Amt Currency, Rate Double) and Member(Id Long, Name Text).
struct TypedResolver : dao::detail::NameResolver {
    // Tables are matched without regard to case, but the name is quoted back as the statement
    // spelled it. An empty result leaves the name alone, which is why "FROM Other" comes out
    // unchanged.
    std::string resolve(const std::string& name, bool&) override
    {
        const std::string u = dao::upper(name);
        if (u == "PAY" || u == "MEMBER") return "\"f1\".\"" + name + "\"";
        return {};
    }
    std::string resolvePath(const std::string&) override { return {}; }
    // Must agree with the qualifier that resolve puts before the table names.
    std::string ownAlias() override { return "f1"; }
    // The order of the columns is part of the answer: it expands "SELECT *" and pairs an INSERT
    // without a column list by position. In "INSERT INTO Pay SELECT Id, Rate, Amt" the second
    // value goes to Amt and is wrapped, while the third goes to Rate and is not. False means the
    // source is unknown, and its expressions are then left untyped.
    bool sourceColumns(const std::string&, const std::string& name, std::vector<dao::detail::SourceColumn>& out) override
    {
        const std::string u = dao::upper(name);
        if (u == "PAY")
            out = {{"Id", DataType::Long, true}, {"Amt", DataType::Currency, true}, {"Rate", DataType::Double, true}};
        else if (u == "MEMBER")
            out = {{"Id", DataType::Long, true}, {"Name", DataType::Text, true}};
        else
            return false;
        return true;
    }
};

TEST(MoneyTyping, RewritesOnlyWhereMoneyIsInvolved)
{
    // Literals are rounded in the text itself (0.12345 becomes 0.1234, 3.50 becomes 3.5), while
    // parameters and Double columns compared with money get a kd_cur call. In a sum such as Amt +
    // ? the call goes round the whole expression and not round the parameter. The CAST case shows
    // that one construct the typing does not follow leaves the whole statement untyped, including
    // its Sum(Amt).
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // Nothing of money: qualification only.
        {"SELECT Sum(Rate), Rate * 1.5 FROM Pay WHERE Rate = 0.3", "SELECT Sum(Rate), Rate * 1.5 FROM \"f1\".\"Pay\" WHERE Rate = 0.3"},
        {"SELECT Name FROM Member WHERE Id IN (1, 2)", "SELECT Name FROM \"f1\".\"Member\" WHERE Id IN (1, 2)"},
        {"SELECT Sum(x) FROM Other", "SELECT Sum(x) FROM Other"},
        // Money whose value is already exact is left alone.
        {"SELECT Amt FROM Pay WHERE Amt = 0.3 AND Amt > 2", "SELECT Amt FROM \"f1\".\"Pay\" WHERE Amt = 0.3 AND Amt > 2"},
        {"SELECT Max(Amt), -Amt FROM Pay", "SELECT Max(Amt), -Amt FROM \"f1\".\"Pay\""},
        // Totals, arithmetic, rounding, comparisons and stores.
        {"SELECT Sum(p.Amt) AS T, Avg(Amt) FROM Pay p", "SELECT kd_sumcur(p.Amt) AS T, kd_avgcur(Amt) FROM \"f1\".\"Pay\" p"},
        {"SELECT Amt + 0.2 - Amt * 2 FROM Pay", "SELECT kd_cur(kd_cur(Amt + 0.2) - kd_cur(Amt * 2)) FROM \"f1\".\"Pay\""},
        {"SELECT Round(Amt, 2), Format(Amt, '0.00') FROM Pay", "SELECT kd_roundcur(Amt, 2), kd_formatcur(Amt, '0.00') FROM \"f1\".\"Pay\""},
        {"SELECT Id FROM Pay WHERE Amt > ? AND Amt BETWEEN Rate AND 0.12345",
         "SELECT Id FROM \"f1\".\"Pay\" WHERE Amt > kd_cur(?) AND Amt BETWEEN kd_cur(Rate) AND 0.1234"},
        {"UPDATE Pay SET Amt = Amt + ?, Rate = Rate + ? WHERE Id = ?",
         "UPDATE \"f1\".\"Pay\" SET Amt = kd_cur(Amt + ?), Rate = Rate + ? WHERE Id = ?"},
        {"UPDATE Pay SET Amt = Rate / 3", "UPDATE \"f1\".\"Pay\" SET Amt = kd_cur(Rate / 3)"},
        {"INSERT INTO Pay (Rate, Amt) VALUES (?, ?)", "INSERT INTO \"f1\".\"Pay\" (Rate, Amt) VALUES (?, kd_cur(?))"},
        {"INSERT INTO Pay SELECT Id, Rate, Amt FROM Pay", "INSERT INTO \"f1\".\"Pay\" SELECT Id, kd_cur(Rate), Amt FROM \"f1\".\"Pay\""},
        {"SELECT m.Name FROM Member m INNER JOIN Pay AS p ON p.Id = m.Id GROUP BY m.Name HAVING Sum(p.Amt) IN (1, 3.50)",
         "SELECT m.Name FROM \"f1\".\"Member\" m INNER JOIN \"f1\".\"Pay\" AS p ON p.Id = m.Id GROUP BY m.Name HAVING "
         "kd_sumcur(p.Amt) IN (1, 3.5)"},
        {"SELECT Id FROM Pay WHERE Amt = (SELECT Max(Amt) FROM Pay) - 0.1",
         "SELECT Id FROM \"f1\".\"Pay\" WHERE Amt = kd_cur((SELECT Max(Amt) FROM \"f1\".\"Pay\") - 0.1)"},
        // What the typing does not follow stays as written.
        {"WITH t AS (SELECT Amt FROM Pay) SELECT Sum(Amt) FROM t", "WITH t AS (SELECT Amt FROM \"f1\".\"Pay\") SELECT Sum(Amt) FROM t"},
        {"SELECT CAST(Amt AS TEXT), Sum(Amt) FROM Pay", "SELECT CAST(Amt AS TEXT), Sum(Amt) FROM \"f1\".\"Pay\""},
    };
    for (const auto& c : cases) {
        TypedResolver r;
        // The text is compared character by character, so a change in the rewriter's spacing or
        // quoting fails here too.
        EXPECT_EQ(dao::detail::rewriteSql(c.in, r), c.out) << c.in;
    }
}

TEST(MoneyTyping, ResultColumnsKnownToBeMoney)
{
    // A column counts as money only if that holds for whichever value it yields: IIf with Amt or
    // Null qualifies, but Nz(Amt, Rate) may give a Double, and so may a UNION of Amt with Rate.
    const struct {
        const char* sql;
        std::vector<bool> money;  // empty: not followed
    } cases[] = {
        {"SELECT * FROM Pay", {false, true, false}},
        {"SELECT Id, Amt * 2 AS Twice, Amt * 1.5, Sum(Amt) FROM Pay GROUP BY Id", {false, true, false, true}},
        {"SELECT p.*, m.Name FROM Pay p, Member m", {false, true, false, false}},
        {"SELECT IIf(Id > 1, Amt, Null), Nz(Amt, Rate) FROM Pay", {true, false}},
        {"SELECT Amt FROM Pay UNION SELECT Rate FROM Pay", {false}},
        {"SELECT * FROM Other", {}},
    };
    for (const auto& c : cases) {
        TypedResolver r;
        std::vector<dao::detail::SourceColumn> cols;
        // Only the column list is of interest here, so the rewritten text is dropped. For a source
        // that is not followed the list stays empty and equals the empty expectation.
        dao::detail::rewriteSql(c.sql, r, &cols);
        std::vector<bool> money;
        for (auto& col : cols) money.push_back(col.known && col.type == DataType::Currency);
        EXPECT_EQ(money, c.money) << c.sql;
    }
}

// The stored double of Pay.Amt for row 1, read straight from the file.
double rawAmount(const std::string& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT Amt FROM Pay WHERE Id = 1", -1, &st, nullptr);
    // -1 stands for a missing row. The amounts expected by the callers are positive, so it cannot
    // pass for one of them.
    double v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return v;
}

// Runs one or more statements, separated by semicolons, through plain SQLite, so that the library
// neither rounds nor converts what they write. The callers close their Database first.
void rawExec(const std::string& file, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* msg = nullptr;
    // EXPECT lets the function go on after an error, so the message is freed and the connection
    // closed. On success the message stays null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(raw);
}

TEST_F(Money, OlderFilesAreMadeExactOnTheFirstWritableOpen)
{
    // A new file has nothing to convert and says so from the start.
    EXPECT_TRUE(db.hasProperty("CurrencyExact"));
    fill({"0.1", "0.5"});
    const std::string file = db.name();
    db.close();
    // As SQL arithmetic used to leave it, in a file that was never converted.
    rawExec(file, "UPDATE Pay SET Amt = Amt + 0.2, Rate = Rate + 0.2; DELETE FROM _kd_props WHERE name = 'CurrencyExact'");
    // Makes sure the drifted 0.30000000000000004 really is in the file; otherwise the later checks
    // would pass with nothing converted.
    ASSERT_EQ(rawAmount(file), 0.1 + 0.2);

    // Read-only: left as it is.
    {
        OpenOptions ro;
        ro.readOnly = true;
        Database r = ws.openDatabase(file, ro);
        EXPECT_FALSE(r.hasProperty("CurrencyExact"));
        r.close();
        EXPECT_EQ(rawAmount(file), 0.1 + 0.2);
    }

    // With the property deleted, this writable open converts the amounts and sets the property
    // again. Row 2 went from 0.5 to 0.7 and must still read as 0.7.
    db = ws.openDatabase(file);
    EXPECT_TRUE(db.hasProperty("CurrencyExact"));
    EXPECT_EQ(column("SELECT Id FROM Pay WHERE Amt = 0.3"), std::vector<long>{1});
    EXPECT_EQ(scalar("SELECT Amt FROM Pay WHERE Id = 2"), Variant(money("0.7")));
    // Double columns are not money.
    EXPECT_EQ(scalar("SELECT Rate FROM Pay WHERE Id = 1"), Variant(0.1 + 0.2));
    db.close();
    // Read past the library, which shows that the file itself now holds 0.3 and not just that the
    // value is rounded when read.
    EXPECT_EQ(rawAmount(file), 0.3);

    // Done once: a later open does not scan again.
    rawExec(file, "UPDATE Pay SET Amt = 0.1 + 0.2 WHERE Id = 1");
    db = ws.openDatabase(file);
    db.close();
    EXPECT_EQ(rawAmount(file), 0.1 + 0.2);
}

}  // namespace
