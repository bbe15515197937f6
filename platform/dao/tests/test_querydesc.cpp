// Described queries: named parameters are bound (never spliced), quoted text
// is left alone, and a list and a report reading the same description get the
// same rows.

#include "dao_fixture.h"

#include <dao/querydesc.h>
#include <dao/query_where.h>

using daotest::DaoTest;

TEST(QueryBind, NamedParametersBecomeMarksInOrder)
{
    const dao::BoundQuery b = dao::bindQuery(
        "SELECT * FROM T WHERE A >= :From AND A <= :Upto AND B = ':From' AND [x:y] = 1 OR C = :From",
        {{"From", dao::Variant(1)}, {"Upto", dao::Variant(9)}});
    EXPECT_EQ(b.sql, "SELECT * FROM T WHERE A >= ? AND A <= ? AND B = ':From' AND [x:y] = 1 OR C = ?");
    ASSERT_EQ(b.values.size(), 3u);
    EXPECT_EQ(b.values[0].toLong(), 1);
    EXPECT_EQ(b.values[1].toLong(), 9);
    EXPECT_EQ(b.values[2].toLong(), 1);
    // A doubled ']' keeps the rest of a path's name inside its brackets.
    const dao::BoundQuery p = dao::bindQuery("SELECT * FROM [/d/x]]:From/A.QDW].T WHERE A = :From",
                                             {{"From", dao::Variant(4)}});
    EXPECT_EQ(p.sql, "SELECT * FROM [/d/x]]:From/A.QDW].T WHERE A = ?");
    EXPECT_EQ(p.values.size(), 1u);
}

TEST(QueryBind, MissingParameterIsRefused)
{
    try {
        dao::bindQuery("SELECT * FROM T WHERE A = :Gone", {});
        ADD_FAILURE() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3061);
    }
}

TEST(QueryWhere, ConditionsJoinWithAndAndBindTheirParameter)
{
    std::string where;
    dao::QueryParams p;
    dao::andWhere(where, p, "Brnc_Sno = :Brnc", dao::Variant(7));
    dao::andWhere(where, p, "(Tran_Date >= :From OR Pass_Date >= :From)", dao::Variant("x"));
    // Quoted text is not a parameter.
    dao::andWhere(where, p, "Narr <> ':Skip' AND Acnt_No = :Acnt", dao::Variant("12"));
    EXPECT_EQ(where, "Brnc_Sno = :Brnc AND (Tran_Date >= :From OR Pass_Date >= :From) AND Narr <> ':Skip' AND "
                     "Acnt_No = :Acnt");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p.at("Brnc").toLong(), 7);
    EXPECT_EQ(p.at("From").toString(), "x");
    EXPECT_EQ(p.at("Acnt").toString(), "12");
    EXPECT_EQ(p.count("Skip"), 0u);

    // After a statement's own WHERE the condition is one more AND.
    std::string sql = "SELECT * FROM T WHERE A = 1";
    dao::andWhere(sql, p, "B = :B", dao::Variant(2));
    EXPECT_EQ(sql, "SELECT * FROM T WHERE A = 1 AND B = :B");

    // A condition without a parameter is a mistake of the caller, and adds nothing.
    EXPECT_THROW(dao::andWhere(sql, p, "C = 3", dao::Variant(3)), std::invalid_argument);
    EXPECT_EQ(sql, "SELECT * FROM T WHERE A = 1 AND B = :B");
}

TEST_F(DaoTest, BoundConditionsJoinWithAndAndTheirValuesFollowInOrder)
{
    dao::Database db = ws.createDatabase(path("bound.qdw"));
    db.execute("CREATE TABLE Acc (No INTEGER, Brnc INTEGER)");
    db.execute("INSERT INTO Acc VALUES (1, 7), (2, 7), (3, 8), (4, 7), (5, 7)");
    std::string sql = "SELECT No FROM Acc WHERE No > ?";
    std::vector<dao::Variant> params{dao::Variant(1)};
    dao::andBound(sql, params, "Brnc = ?", {dao::Variant(7)});
    dao::andBound(sql, params, "(No < ? OR No = ?)", {dao::Variant(4), dao::Variant(5)});
    EXPECT_EQ(sql, "SELECT No FROM Acc WHERE No > ? AND Brnc = ? AND (No < ? OR No = ?)");
    ASSERT_EQ(params.size(), 4u);
    dao::Recordset rs = db.openRecordset(sql + " ORDER BY No", dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::vector<long> found;
    for (; !rs.eof(); rs.moveNext()) found.push_back(rs.value("No").toLong());
    rs.close();
    EXPECT_EQ(found, (std::vector<long>{2, 5}));

    // Marks and values that do not pair up are the caller's mistake: nothing is added.
    EXPECT_THROW(dao::andBound(sql, params, "Brnc = ?", {}), std::invalid_argument);
    EXPECT_THROW(dao::andBound(sql, params, "Brnc = 7", {dao::Variant(7)}), std::invalid_argument);
    EXPECT_EQ(sql, "SELECT No FROM Acc WHERE No > ? AND Brnc = ? AND (No < ? OR No = ?)");
    EXPECT_EQ(params.size(), 4u);
}

TEST_F(DaoTest, InListMarksBindEachValueInOrder)
{
    dao::Database db = ws.createDatabase(path("in.qdw"));
    db.execute("CREATE TABLE Acc (No INTEGER)");
    db.execute("INSERT INTO Acc VALUES (1), (2), (3), (4)");
    std::vector<dao::Variant> params{dao::Variant(1)};
    const std::string sql =
        "SELECT No FROM Acc WHERE No > ? AND No IN (" + dao::inMarks(std::vector<int>{4, 2, 9}, params) + ") ORDER BY No";
    EXPECT_EQ(sql, "SELECT No FROM Acc WHERE No > ? AND No IN (?, ?, ?) ORDER BY No");
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[1].toLong(), 4);
    EXPECT_EQ(params[3].toLong(), 9);
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::vector<long> found;
    for (; !rs.eof(); rs.moveNext()) found.push_back(rs.value("No").toLong());
    rs.close();
    EXPECT_EQ(found, (std::vector<long>{2, 4}));
    // No values, no marks: the caller decides what an empty list selects.
    std::vector<dao::Variant> none;
    EXPECT_EQ(dao::inMarks(std::vector<int>{}, none), "");
    EXPECT_TRUE(none.empty());
}

namespace {

// Three accounts, one named like SQL, and the query of those from an amount.
dao::QueryDesc accountsFrom(dao::Database& db)
{
    db.execute("CREATE TABLE Acc (No INTEGER, Name TEXT, Amt REAL)");
    db.execute("INSERT INTO Acc VALUES (1, 'Ravi', 100), (2, 'Asha', 250.5), (3, 'x'' OR 1=1', 10)");
    dao::QueryDesc q;
    q.sql = "SELECT No, Name, Amt FROM Acc WHERE Amt >= :Min";
    q.columns = {{"No", "No.", dao::ColumnKind::Integer}, {"Name", "Name"}, {"Amt", "Amount", dao::ColumnKind::Money}};
    q.defaultOrder = "Name";
    return q;
}

}  // namespace

TEST_F(DaoTest, OpenQueryFiltersOrdersAndBindsTextSafely)
{
    dao::Database db = ws.createDatabase(path("q.qdw"));
    const dao::QueryDesc q = accountsFrom(db);

    dao::Recordset rs = dao::openQuery(db, q, {{"Min", dao::Variant(50)}});
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.value("Name").toString());
    EXPECT_EQ(names, (std::vector<std::string>{"Asha", "Ravi"}));

    // A value that looks like SQL is only a value.
    dao::Recordset one = dao::openQuery(db, q, {{"Min", dao::Variant(0)}, {"N", dao::Variant("x' OR 1=1")}},
                                        "Name = :N", "No DESC");
    ASSERT_FALSE(one.eof());
    EXPECT_EQ(one.value("No").toLong(), 3);
    one.moveNext();
    EXPECT_TRUE(one.eof());
}

TEST_F(DaoTest, AQueryHasRowsOnlyWhereItsFilterAndParametersFindOne)
{
    dao::Database db = ws.createDatabase(path("h.qdw"));
    const dao::QueryDesc q = accountsFrom(db);
    struct Case {
        double min;
        std::string where;
        dao::QueryParams extra;
        bool any;
    };
    const std::vector<Case> cases = {
        {50, "", {}, true},
        {300, "", {}, false},
        {0, "Name = :N", {{"N", dao::Variant("Asha")}}, true},
        {0, "Name = :N", {{"N", dao::Variant("' OR 1=1 --")}}, false},
        {200, "No = :No", {{"No", dao::Variant(1)}}, false},
        {5, "No = :No", {{"No", dao::Variant(3)}}, true},
    };
    for (const Case& c : cases) {
        dao::QueryParams params = c.extra;
        params["Min"] = dao::Variant(c.min);
        EXPECT_EQ(dao::queryHasRows(db, q, params, c.where), c.any) << c.min << " " << c.where;
    }
    // A parameter the text names but the caller lacks is still refused.
    EXPECT_THROW(dao::queryHasRows(db, q, {}), dao::Error);
}

TEST(QueryFormat, ColumnsShowTheirKind)
{
    struct Case {
        dao::ColumnKind kind;
        dao::Variant value;
        std::string shown;
    };
    const Case cases[] = {
        {dao::ColumnKind::Money, dao::Variant(dao::Currency::fromDouble(150000.5)), "1,50,000.50"},
        {dao::ColumnKind::Date, dao::Variant(dao::Date::fromYmd(2024, 6, 5)), "05/06/2024"},
        {dao::ColumnKind::Date, dao::Variant(dao::Date()), ""},
        {dao::ColumnKind::Flag, dao::Variant(true), "Yes"},
        {dao::ColumnKind::Text, dao::Variant(dao::Null), ""},
        {dao::ColumnKind::Text, dao::Variant("Shri "), "Shri "},
    };
    for (const Case& c : cases) {
        dao::QueryColumn col{"c", "C", c.kind};
        EXPECT_EQ(dao::formatColumn(col, c.value), c.shown);
    }
}

// A money column keeps its own pattern's decimals and width but is grouped
// the Indian way like every other list's amounts.
TEST(QueryFormat, MoneyWithItsOwnPatternIsStillGrouped)
{
    struct Case {
        std::string pattern;
        double value;
        std::string shown;
    };
    const Case cases[] = {
        {"0.00", 10000, "10,000.00"},
        {"0.00", 450000, "4,50,000.00"},
        {"0.00", 12345678.5, "1,23,45,678.50"},
        {"0.00", 999, "999.00"},
        {"0.00", 1000, "1,000.00"},
        {"0.00", -150000, "-1,50,000.00"},
        {"###########0.00", 50000, "50,000.00"},
        {"0", 1500000, "15,00,000"},
        {"##,##,##0.00", 1234567, "12,34,567.00"},
        {"#,##0.00", 1234567, "1,234,567.00"},  // a pattern that groups itself is left as it groups
        {"0.00;(0.00)", -2500, "(2500.00)"},    // not a plain number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " " + c.shown);
        dao::QueryColumn col{"c", "C", dao::ColumnKind::Money, c.pattern};
        EXPECT_EQ(dao::formatColumn(col, dao::Variant(dao::Currency::fromDouble(c.value))), c.shown);
    }
    // Other kinds keep their pattern as it is.
    EXPECT_EQ(dao::formatColumn(dao::QueryColumn{"c", "C", dao::ColumnKind::Real, "0.00"}, dao::Variant(12345.0)),
              "12345.00");
}
