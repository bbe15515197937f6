// Recordsets: index order and windows, Seek, moves, bookmarks, edits,
// deletes while walking, dynasets, snapshots and Find.

#include <dao/text.h>
#include "dao_fixture.h"

#include <algorithm>
#include <cctype>
#include <optional>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

struct Item {
    int id;
    std::optional<std::string> name;  // nullopt: Null
    int year;
};

std::string up(const std::string& s) { return dao::upper(s); }

class Recordsets : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("data.qdw"));
        TableDef td = db.createTableDef("Member");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 30);
        addField(td, "Year", DataType::Integer);
        addField(td, "Amount", DataType::Currency);
        addIndex(td, "O_ID", "Id", true, true);
        addIndex(td, "O_NAME_YEAR", "+Name;-Year", false, false);
        db.appendTableDef(td);
    }

    // Rows with repeated names in mixed case, Null names and tied keys, so
    // windows end in the middle of runs of equal keys.
    void fill(int n)
    {
        ws.beginTrans();
        Recordset rs = db.openRecordset("Member", RecordsetType::Table);
        const char* names[] = {"alpha", "Beta", "BETA", "gamma", "Delta"};
        for (int i = 1; i <= n; ++i) {
            Item it{i, std::nullopt, 2000 + (i * 7) % 5};
            if (i % 11 != 0) it.name = std::string(names[i % 5]) + std::to_string(i % 3);
            rs.addNew();
            rs.setValue("Id", i);
            rs.setValue("Name", it.name ? Variant(*it.name) : Variant(Null));
            rs.setValue("Year", static_cast<std::int16_t>(it.year));
            rs.setValue("Amount", Currency::fromWhole(i));
            rs.update();
            items.push_back(it);
        }
        rs.close();
        ws.commitTrans();
    }

    // The order of O_NAME_YEAR: Null names first, names without regard to
    // case, then year descending, then the order of insertion.
    std::vector<int> expectedOrder() const
    {
        auto v = items;
        std::stable_sort(v.begin(), v.end(), [](const Item& a, const Item& b) {
            if (a.name.has_value() != b.name.has_value()) return !a.name.has_value();
            if (a.name && up(*a.name) != up(*b.name)) return up(*a.name) < up(*b.name);
            return a.year > b.year;
        });
        std::vector<int> ids;
        for (auto& i : v) ids.push_back(i.id);
        return ids;
    }

    // A table keeping whatever it is given (no affinity), `held[i]` stored
    // under Id i, walked by its Id index: what each row's Held reads.
    std::vector<Variant> walkHeld(const std::string& table, const std::vector<Variant>& held)
    {
        TableDef td = db.createTableDef(table);
        addField(td, "Id", DataType::Long);
        addField(td, "Held", DataType::Binary);
        addIndex(td, "O_" + table + "_ID", "Id", true, true);
        db.appendTableDef(td);
        ws.beginTrans();
        for (std::size_t i = 0; i < held.size(); ++i)
            db.execute("INSERT INTO " + table + " (Id, Held) VALUES (?, ?)", opt::FailOnError,
                       {Variant(static_cast<int>(i)), held[i]});
        ws.commitTrans();
        Recordset rs = db.openRecordset(table, RecordsetType::Table);
        rs.setIndex("O_" + table + "_ID");
        std::vector<Variant> out;
        for (rs.moveFirst(); !rs.eof() && out.size() <= held.size(); rs.moveNext()) {
            EXPECT_EQ(rs.value("Id"), Variant(static_cast<int>(out.size())));
            out.push_back(rs.value("Held"));
        }
        return out;
    }

    Database db;
    std::vector<Item> items;
};

TEST_F(Recordsets, WalksByIndexBothWaysAcrossWindows)
{
    fill(2600);
    Recordset rs = db.openRecordset("Member", RecordsetType::Table);
    rs.setIndex("O_NAME_YEAR");
    std::vector<int> forward;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) forward.push_back(rs["Id"].toLong());
    const auto expected = expectedOrder();
    EXPECT_EQ(forward, expected);

    std::vector<int> backward;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious()) backward.push_back(rs["Id"].toLong());
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);

    // Turning round in the middle of a window and across one.
    rs.moveFirst();
    rs.move(1500);
    const int at = rs["Id"].toLong();
    EXPECT_EQ(at, expected[1500]);
    EXPECT_EQ(rs.absolutePosition(), 1500);
    rs.move(-700);
    EXPECT_EQ(rs["Id"].toLong(), expected[800]);
    EXPECT_EQ(rs.absolutePosition(), 800);
    rs.setAbsolutePosition(2599);
    EXPECT_EQ(rs["Id"].toLong(), expected[2599]);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    expectError(err::NoCurrentRecord, [&] { rs.moveNext(); });
    expectError(err::NoCurrentRecord, [&] { rs["Id"]; });
    rs.movePrevious();
    EXPECT_EQ(rs["Id"].toLong(), expected[2599]);
}

// Forward walks on all-ascending keys read each window as a run of
// per-prefix ranges: ties, Nulls, case and ids out of insertion order must
// still come out in index order, each row once.
TEST_F(Recordsets, ForwardWalkOnAscendingKeysAcrossWindows)
{
    TableDef td = db.createTableDef("Ledger");
    addField(td, "Id", DataType::Long);
    addField(td, "Name", DataType::Text, 30);
    addField(td, "Year", DataType::Integer);
    addIndex(td, "O_LID", "+Id", true, true);
    addIndex(td, "O_LNAME_YEAR", "+Name;+Year", false, false);
    db.appendTableDef(td);
    const int n = 2600;
    std::vector<Item> rows;  // in insertion (rowid) order
    ws.beginTrans();
    {
        Recordset rs = db.openRecordset("Ledger", RecordsetType::Table);
        const char* names[] = {"alpha", "Beta", "BETA", "gamma", "Delta"};
        for (int i = 1; i <= n; ++i) {
            Item it{static_cast<int>(static_cast<long long>(i) * 7919 % n) + 1, std::nullopt, 2000 + (i * 7) % 5};
            if (i % 11 != 0) it.name = std::string(names[i % 5]) + std::to_string(i % 3);
            rs.addNew();
            rs.setValue("Id", it.id);
            rs.setValue("Name", it.name ? Variant(*it.name) : Variant(Null));
            rs.setValue("Year", static_cast<std::int16_t>(it.year));
            rs.update();
            rows.push_back(it);
        }
    }
    ws.commitTrans();

    struct Case {
        const char* index;
        bool (*less)(const Item&, const Item&);
    };
    const Case cases[] = {
        {"O_LID", [](const Item& a, const Item& b) { return a.id < b.id; }},
        {"O_LNAME_YEAR",
         [](const Item& a, const Item& b) {
             if (a.name.has_value() != b.name.has_value()) return !a.name.has_value();
             if (a.name && up(*a.name) != up(*b.name)) return up(*a.name) < up(*b.name);
             return a.year < b.year;
         }},
    };
    Recordset rs = db.openRecordset("Ledger", RecordsetType::Table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), c.less);
        std::vector<int> expected;
        for (auto& i : sorted) expected.push_back(i.id);
        rs.setIndex(c.index);
        std::vector<int> seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) seen.push_back(rs["Id"].toLong());
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Recordsets, EmptyRecordsetIsAtBothEnds)
{
    Recordset rs = db.openRecordset("Member", RecordsetType::Table);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.absolutePosition(), -1);
    rs.moveFirst();  // no error on an empty set
    EXPECT_TRUE(rs.eof());
    Recordset dyn = db.openRecordset("SELECT * FROM Member", RecordsetType::Dynaset);
    EXPECT_TRUE(dyn.bof() && dyn.eof());
}

struct SeekCase {
    const char* op;
    std::vector<Variant> keys;
    std::optional<int> id;  // nullopt: NoMatch
};

TEST_F(Recordsets, SeekOnTwoFieldIndexWithoutRegardToCase)
{
    TableDef td = db.createTableDef("Rate");
    addField(td, "Scheme", DataType::Text, 10);
    addField(td, "Year", DataType::Integer);
    addField(td, "Id", DataType::Long);
    addIndex(td, "O_SCHM_YEAR", "Scheme;Year", true, true);
    db.appendTableDef(td);
    struct R { const char* s; int y; int id; } rows[] = {
        {"KVP", 2001, 1}, {"kvp", 2003, 2}, {"NSC", 2001, 3}, {"NSC", 2005, 4}, {"PPF", 2002, 5}};
    Recordset rs = db.openRecordset("Rate", RecordsetType::Table);
    int dup = 0;
    for (auto& r : rows) {
        rs.addNew();
        rs.setValue("Scheme", r.s);
        rs.setValue("Year", r.y);
        rs.setValue("Id", r.id);
        rs.update();
    }
    rs.setIndex("O_SCHM_YEAR");
    const SeekCase cases[] = {
        {"=", {Variant("nsc"), Variant(2005)}, 4},
        {"=", {Variant("Kvp")}, 1},  // a prefix of the key: the first in index order
        {"=", {Variant("NSC"), Variant(2002)}, std::nullopt},
        {">=", {Variant("NSC"), Variant(2002)}, 4},
        {">", {Variant("kvp"), Variant(2003)}, 3},
        {">=", {Variant("ZZZ")}, std::nullopt},
        {"<=", {Variant("NSC"), Variant(2004)}, 3},
        {"<", {Variant("KVP"), Variant(2001)}, std::nullopt},
        {"<", {Variant("ppf")}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.keys[0].toString());
        rs.seek(c.op, c.keys);
        EXPECT_EQ(rs.noMatch(), !c.id.has_value());
        if (c.id) {
            EXPECT_EQ(rs["Id"].toLong(), *c.id);
        }
    }
    // After a seek, the walk goes on in index order from the row found.
    rs.seek("=", {Variant("KVP"), Variant(2003)});
    rs.moveNext();
    EXPECT_EQ(rs["Id"].toLong(), 3);
    // A unique index refuses a case variant of an existing key.
    rs.addNew();
    rs.setValue("Scheme", "ppf");
    rs.setValue("Year", 2002);
    expectError(err::DuplicateKey, [&] { rs.update(); });
    rs.cancelUpdate();
    (void)dup;
    expectError(err::InvalidArgument, [&] { rs.seek("==", {Variant("x")}); });
    Recordset plain = db.openRecordset("Rate", RecordsetType::Table);
    expectError(err::InvalidSeekOnNonIndex, [&] { plain.seek("=", {Variant("KVP")}); });
}

// Opened sought, a table recordset is where opening it, choosing the index
// and seeking leave it: on the row found, walking on in index order, editable.
TEST_F(Recordsets, ARecordsetOpenedSoughtStandsWhereASeekLeavesIt)
{
    TableDef td = db.createTableDef("Rate");
    addField(td, "Scheme", DataType::Text, 10);
    addField(td, "Year", DataType::Integer);
    addField(td, "Id", DataType::Long);
    addIndex(td, "O_SCHM_YEAR", "Scheme;Year", true, true);
    addIndex(td, "O_ID", "Id", false, false);
    db.appendTableDef(td);
    db.execute("INSERT INTO Rate (Scheme, Year, Id) VALUES ('NSC', 2005, 4), ('KVP', 2001, 1), ('PPF', 2002, 5), "
               "('kvp', 2003, 2), ('NSC', 2001, 3)");
    struct Case {
        const char* index;
        SeekOp op;
        std::vector<Variant> keys;
        std::optional<int> id, next, previous;
    };
    const Case cases[] = {
        {"O_SCHM_YEAR", SeekOp::Equal, {Variant("nsc"), Variant(2005)}, 4, 5, 3},
        {"O_SCHM_YEAR", SeekOp::Equal, {Variant("Kvp")}, 1, 2, std::nullopt},
        {"O_SCHM_YEAR", SeekOp::GreaterEqual, {Variant("NSC"), Variant(2002)}, 4, 5, 3},
        {"O_ID", SeekOp::Equal, {Variant(5)}, 5, std::nullopt, 4},
        {"O_ID", SeekOp::Equal, {Variant(9)}, std::nullopt, std::nullopt, std::nullopt},
        {"O_SCHM_YEAR", SeekOp::Less, {Variant("KVP"), Variant(2001)}, std::nullopt, std::nullopt, std::nullopt},
    };
    const std::size_t open = db.recordsets().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.keys[0].toString());
        Recordset rs = db.openSought("Rate", c.index, c.op, c.keys);
        EXPECT_EQ(rs.index(), c.index);
        EXPECT_EQ(rs.noMatch(), !c.id.has_value());
        EXPECT_EQ(rs.eof(), !c.id.has_value());
        if (!c.id) continue;
        EXPECT_EQ(rs["Id"].toLong(), *c.id);
        rs.moveNext();
        if (c.next) EXPECT_EQ(rs["Id"].toLong(), *c.next);
        else EXPECT_TRUE(rs.eof());
        Recordset back = db.openSought("Rate", c.index, c.op, c.keys);
        back.movePrevious();
        if (c.previous) EXPECT_EQ(back["Id"].toLong(), *c.previous);
        else EXPECT_TRUE(back.bof());
    }

    Recordset rs = db.openSought("Rate", "O_ID", SeekOp::Equal, {Variant(3)});
    rs.edit();
    rs.setValue("Year", 2009);
    rs.update();
    EXPECT_EQ(rs["Scheme"], Variant("NSC"));
    rs.close();
    Recordset check = db.openRecordset("SELECT Year FROM Rate WHERE Id = 3", RecordsetType::Snapshot);
    EXPECT_EQ(check["Year"].toLong(), 2009);
    check.close();

    expectError(3800, [&] { db.openSought("Rate", "O_NONE", SeekOp::Equal, {Variant(1)}); });
    expectError(err::InvalidSeekOnNonIndex, [&] { db.openSought("Rate", "", SeekOp::Equal, {Variant(1)}); });
    expectError(err::TableNotFound, [&] { db.openSought("Rates", "O_ID", SeekOp::Equal, {Variant(1)}); });
    EXPECT_EQ(db.recordsets().size(), open);  // none left open by the refusals
}

TEST_F(Recordsets, BookmarksAreTextStableAcrossEdits)
{
    fill(50);
    Recordset rs = db.openRecordset("Member", RecordsetType::Table);
    rs.setIndex("O_NAME_YEAR");
    rs.move(10);
    const std::string bm = rs.bookmark();
    const int id = rs["Id"].toLong();
    // Never numeric, so callers' "-1", "-2" and "0" cannot collide with one.
    EXPECT_FALSE(bm.empty());
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(bm[0])));
    rs.moveNext();
    EXPECT_NE(rs.bookmark(), bm);
    rs.setBookmark(bm);
    EXPECT_EQ(rs.bookmark(), bm);
    EXPECT_EQ(rs["Id"].toLong(), id);

    // The row moves in the index order when its key changes; its bookmark still finds it.
    rs.edit();
    rs.setValue("Name", "zzz last");
    rs.update();
    EXPECT_EQ(rs.lastModified(), bm);
    rs.moveFirst();
    rs.setBookmark(bm);
    EXPECT_EQ(rs["Name"], Variant("zzz last"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    rs.setBookmark(bm);
    rs.deleteRecord();
    expectError(err::RecordDeleted, [&] { rs.bookmark(); });
    expectError(err::RecordDeleted, [&] { rs.setBookmark(bm); });
    expectError(err::InvalidBookmark, [&] { rs.setBookmark("-1"); });

    // Dynaset bookmarks work the same way.
    Recordset dyn = db.openRecordset("SELECT Id, Name FROM Member ORDER BY Id", RecordsetType::Dynaset);
    dyn.move(5);
    const std::string b2 = dyn.bookmark();
    const int id2 = dyn["Id"].toLong();
    dyn.moveLast();
    EXPECT_NE(dyn["Id"].toLong(), id2);
    dyn.setBookmark(b2);
    EXPECT_EQ(dyn["Id"].toLong(), id2);
}

TEST_F(Recordsets, DeleteThenMoveNextVisitsEveryRowOnce)
{
    fill(300);
    Recordset rs = db.openRecordset("Member", RecordsetType::Table);
    rs.setIndex("O_NAME_YEAR");
    const auto expected = expectedOrder();
    std::vector<int> kept;
    int i = 0;
    ws.beginTrans();  // one commit: the behaviour is the same, the test quicker
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        if (i % 2 == 0) {
            rs.deleteRecord();
            expectError(err::RecordDeleted, [&] { rs["Id"]; });
        } else {
            kept.push_back(rs["Id"].toLong());
        }
    }
    ws.commitTrans();
    EXPECT_EQ(i, 300);
    EXPECT_EQ(rs.recordCount(), 150);
    std::vector<int> want;
    for (std::size_t k = 1; k < expected.size(); k += 2) want.push_back(expected[k]);
    EXPECT_EQ(kept, want);

    // Emptying a dynaset one row at a time.
    Recordset dyn = db.openRecordset("SELECT * FROM Member", RecordsetType::Dynaset);
    inTransaction(ws, [&] {
        for (dyn.moveFirst(); !dyn.eof(); dyn.moveNext()) dyn.deleteRecord();
    });
    EXPECT_EQ(db.tableDef("Member").recordCount(), 0);
}

TEST_F(Recordsets, EditKeepsPositionAddNewKeepsCurrentRow)
{
    fill(20);
    Recordset rs = db.openRecordset("Member", RecordsetType::Table);
    rs.setIndex("O_ID");
    rs.seek("=", {Variant(5)});
    rs.addNew();
    rs.setValue("Id", 100);
    rs.setValue("Name", "new");
    rs.update();
    EXPECT_EQ(rs["Id"].toLong(), 5);
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["Id"].toLong(), 100);
    EXPECT_EQ(rs.recordCount(), 21);

    rs.seek("=", {Variant(7)});
    rs.edit();
    EXPECT_EQ(rs.editMode(), EditMode::InProgress);
    rs.setValue("Amount", Currency::parse("12.34").value());
    EXPECT_EQ(rs["Amount"], Variant(Currency::parse("12.34").value()));  // the edit buffer
    rs.cancelUpdate();
    EXPECT_EQ(rs["Amount"], Variant(Currency::fromWhole(7)));
    expectError(err::UpdateWithoutEdit, [&] { rs.update(); });
    expectError(err::UpdateWithoutEdit, [&] { rs.setValue("Amount", 1); });
    rs.edit();
    rs.setValue("Amount", Currency::parse("12.34").value());
    rs.update();
    EXPECT_EQ(rs["Id"].toLong(), 7);
    rs.moveNext();
    EXPECT_EQ(rs["Id"].toLong(), 8);
    EXPECT_NEAR(rs.percentPosition(), 100.0 * 7 / 21, 1e-9);
}

TEST_F(Recordsets, SqlDynasetsSnapshotsAndFind)
{
    fill(40);
    db.execute("UPDATE Member SET Amount = Amount * 2 WHERE Id <= ?", opt::FailOnError, {Variant(10)});
    EXPECT_EQ(db.recordsAffected(), 10);

    Recordset dyn = db.openRecordset("SELECT Id, Name AS Who, Amount FROM Member WHERE Year = ? ORDER BY Id DESC",
                                     RecordsetType::Dynaset, 0, {Variant(2001)});
    EXPECT_TRUE(dyn.updatable());
    EXPECT_EQ(dyn.field("Amount").type(), DataType::Currency);
    EXPECT_EQ(dyn.field("Who").type(), DataType::Text);
    dyn.moveLast();
    const long n = dyn.recordCount();
    EXPECT_GT(n, 0);
    dyn.findFirst("Amount > ? AND Who LIKE 'gamma%'", {Variant(Currency::fromWhole(15))});
    ASSERT_FALSE(dyn.noMatch());
    const int first = dyn["Id"].toLong();
    dyn.findNext("Amount > ? AND Who LIKE 'gamma%'", {Variant(Currency::fromWhole(15))});
    if (!dyn.noMatch()) {
        EXPECT_LT(dyn["Id"].toLong(), first);  // ORDER BY Id DESC
    }
    dyn.findFirst("Who = 'no such name'");
    EXPECT_TRUE(dyn.noMatch());

    // Edits through the dynaset reach the table.
    dyn.findFirst("Id = ?", {Variant(first)});
    dyn.edit();
    dyn.setValue("Who", "Changed");
    dyn.update();
    Recordset check = db.openRecordset("SELECT Name FROM Member WHERE Id = ?", RecordsetType::Snapshot, 0, {Variant(first)});
    EXPECT_EQ(check["Name"], Variant("Changed"));
    expectError(err::DatabaseReadOnly, [&] { check.edit(); });

    // Aggregates: a snapshot, values in SQL types.
    Recordset sum = db.openRecordset("SELECT count(*) AS N, sum(Amount) AS S FROM Member", RecordsetType::Dynaset);
    EXPECT_FALSE(sum.updatable());
    EXPECT_EQ(sum["N"].toLong(), 40);
    EXPECT_DOUBLE_EQ(sum["S"].toDouble(), 40 * 41 / 2 + 10 * 11 / 2);

    // Forward-only reads stream.
    Recordset fwd = db.openRecordset("SELECT Id FROM Member ORDER BY Id", RecordsetType::ForwardOnly);
    long total = 0;
    for (; !fwd.eof(); fwd.moveNext()) total += fwd["Id"].toLong();
    EXPECT_EQ(total, 40 * 41 / 2);
    expectError(err::OperationNotSupported, [&] { fwd.movePrevious(); });
}

TEST_F(Recordsets, SqlRefusalsCarryEngineNumbers)
{
    fill(3);
    expectError(err::DuplicateKey, [&] {
        db.execute("INSERT INTO Member (Id, Name) VALUES (?, ?)", opt::FailOnError, {Variant(1), Variant("x")});
    });
    expectError(err::TableNotFound, [&] { db.execute("DELETE FROM NoSuchTable"); });
    expectError(err::TableNotFound, [&] { db.openRecordset("NoSuchTable", RecordsetType::Table); });
    expectError(err::SyntaxError, [&] { db.execute("UPDATE Member SET = 1"); });
    expectError(3142, [&] { db.execute("DELETE FROM Member WHERE Id = 1; DELETE FROM Member"); });
    db.execute("DELETE FROM Member WHERE Id = 99;");
    // The engine's functions, Left and Right included (keywords to SQLite).
    Recordset f = db.openRecordset("SELECT Left(Member.Name, 3) AS L, Right(Member.Name, 1) AS R, Nz(NULL, 5) AS Z "
                                   "FROM Member LEFT JOIN Member AS m2 ON m2.Id = Member.Id + 100 WHERE Member.Id = ?",
                                   RecordsetType::Snapshot, 0, {Variant(1)});
    EXPECT_EQ(f["L"], Variant("Bet"));
    EXPECT_EQ(f["R"], Variant("1"));
    EXPECT_EQ(f["Z"].toLong(), 5);
    EXPECT_EQ(db.tableDef("Member").recordCount(), 3);
}

// Callers name tables and fields as their own lists spell them ("FD_Idno"
// for FD_IdNo): every lookup by name goes without regard to case.
TEST_F(Recordsets, TablesAndFieldsAreFoundWithoutRegardToCase)
{
    fill(3);
    Recordset dyn = db.openRecordset("SELECT * FROM MEMBER WHERE iD = ?", RecordsetType::Dynaset, 0, {Variant(2)});
    EXPECT_EQ(dyn.value("NAME"), Variant("BETA2"));
    EXPECT_EQ(dyn.field("year").type(), DataType::Integer);
    dyn.edit();
    dyn.setValue("amount", Currency::fromWhole(70));
    dyn.update();
    dyn.addNew();
    dyn.setValue("ID", 9);
    dyn.setValue("nAmE", "Nine");
    dyn.update();
    dyn.close();

    Recordset check = db.openRecordset("SELECT Id, Name, Amount FROM Member WHERE Id IN (2, 9) ORDER BY Id",
                                       RecordsetType::Snapshot);
    EXPECT_EQ(check["Amount"].toCurrency(), Currency::fromWhole(70));
    check.moveNext();
    EXPECT_EQ(check["Name"], Variant("Nine"));
    expectError(err::ItemNotFoundInCollection, [&] { check.value("Names"); });
}

TEST_F(Recordsets, RecordsetsOfTheDatabaseAndClose)
{
    Recordset a = db.openRecordset("Member", RecordsetType::Table);
    Recordset b = db.openRecordset("SELECT * FROM Member", RecordsetType::Snapshot);
    EXPECT_EQ(db.recordsets().size(), 2u);
    a.close();
    EXPECT_EQ(db.recordsets().size(), 1u);
    expectError(err::ObjectClosed, [&] { a.moveFirst(); });
    db.close();
    EXPECT_FALSE(b.isOpen());
    expectError(err::ObjectClosed, [&] { Recordset().moveFirst(); });
}

}  // namespace

// A date column's stored text is read as a date where SQLite holds it: the
// day alone, a stamp with its time (past the short-string length), the
// 'T' form; text that is no date stays the text it is.
TEST_F(Recordsets, DateColumnTextReadsAsTheDayAndTimeItNames)
{
    TableDef td = db.createTableDef("Stamp");
    addField(td, "Id", DataType::Long);
    addField(td, "At", DataType::Date);
    db.appendTableDef(td);
    struct Case {
        const char* stored;
        std::optional<Date> read;  // nullopt: read back as the text
    };
    const Case cases[] = {
        {"2026-12-17", Date::fromYmd(2026, 12, 17)},
        {"2027-03-31 23:59:58", Date::fromYmdHms(2027, 3, 31, 23, 59, 58)},
        {"2024-02-29T06:05:04", Date::fromYmdHms(2024, 2, 29, 6, 5, 4)},
        {"2026-02-30", std::nullopt},
        {"17/12/2026 10:00:00", std::nullopt},
    };
    int id = 0;
    for (const Case& c : cases)
        db.execute("INSERT INTO Stamp (Id, At) VALUES (?, ?)", opt::FailOnError, {++id, std::string(c.stored)});
    Recordset rs = db.openRecordset("SELECT At FROM Stamp ORDER BY Id", RecordsetType::Snapshot);
    for (const Case& c : cases) {
        ASSERT_FALSE(rs.eof()) << c.stored;
        const Variant v = rs.value("At");
        if (c.read) {
            ASSERT_TRUE(v.isDate()) << c.stored;
            EXPECT_EQ(v.toDate(), *c.read) << c.stored;
        } else {
            ASSERT_TRUE(v.isText()) << c.stored;
            EXPECT_EQ(v.toString(), c.stored);
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    rs.close();
}

// One text opened again and again, as a loop over accounts does, each time
// with another number of rows: each snapshot holds its own rows and no more,
// whatever the one before it read.
TEST_F(Recordsets, SnapshotOfOneTextAgainHoldsJustItsOwnRows)
{
    fill(40);
    const char* sql = "SELECT Id, Amount FROM Member WHERE Id <= ? ORDER BY Id";
    for (const int upto : {30, 2, 0, 35, 1}) {
        Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot, opt::ReadOnly, {upto});
        int seen = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ++seen;
            EXPECT_EQ(rs.value("Id").toLong(), seen) << upto;
            EXPECT_EQ(rs.value("Amount").toCurrency(), Currency::fromWhole(seen)) << upto;
        }
        EXPECT_EQ(seen, upto);
        if (upto > 0) {
            rs.moveLast();
            EXPECT_EQ(rs.value("Id").toLong(), upto);
            EXPECT_EQ(rs.recordCount(), upto);
        }
        rs.close();
    }
}

// A forward walk reads each row into the cells of the row before: texts
// long and short, Null, empty and a column whose type changes from row to
// row read exactly as they are, and a value taken from an earlier row
// stays as it was.
TEST_F(Recordsets, ForwardRowsReadIntoTheCellsOfTheRowBefore)
{
    TableDef td = db.createTableDef("Mixed");
    addField(td, "Id", DataType::Long);
    addField(td, "Note", DataType::Text, 60);
    addField(td, "At", DataType::Date);
    db.appendTableDef(td);
    struct Case {
        std::optional<std::string> note;  // nullopt: Null
    };
    const std::string longA(40, 'a'), longC(50, 'c');
    const Case cases[] = {{longA}, {"b"}, {std::nullopt}, {""}, {longC}, {"d"}};
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        db.execute("INSERT INTO Mixed (Id, Note, At) VALUES (?, ?, ?)", opt::FailOnError,
                   {id, c.note ? Variant(*c.note) : Variant(Null), Variant(Date::fromYmd(2026, 12, id))});
    }
    Recordset rs = db.openRecordset(
        "SELECT Id, Note, CASE WHEN Id % 2 = 0 THEN Id * 10 ELSE Note END AS Mix, At FROM Mixed ORDER BY Id",
        RecordsetType::ForwardOnly);
    ASSERT_FALSE(rs.eof());
    const Variant firstNote = rs.value("Note");
    const Variant firstMix = rs.value("Mix");
    id = 0;
    for (const Case& c : cases) {
        ++id;
        ASSERT_FALSE(rs.eof()) << id;
        EXPECT_EQ(rs.value("Id").toLong(), id);
        const Variant note = rs.value("Note");
        const Variant mix = rs.value("Mix");
        if (c.note) {
            ASSERT_TRUE(note.isText()) << id;
            EXPECT_EQ(note.toString(), *c.note) << id;
        } else {
            EXPECT_TRUE(note.isNull()) << id;
        }
        if (id % 2 == 0) {
            ASSERT_FALSE(mix.isText()) << id;
            EXPECT_EQ(mix.toLongLong(), id * 10) << id;
        } else if (c.note) {
            ASSERT_TRUE(mix.isText()) << id;
            EXPECT_EQ(mix.toString(), *c.note) << id;
        } else {
            EXPECT_TRUE(mix.isNull()) << id;
        }
        ASSERT_TRUE(rs.value("At").isDate()) << id;
        EXPECT_EQ(rs.value("At").toDate(), Date::fromYmd(2026, 12, id));
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(firstNote.toString(), longA);
    EXPECT_EQ(firstMix.toString(), longA);
}

// A forward row's columns are read when asked for: whatever the columns
// asked, their order, a column asked twice or skipped for rows, each gives
// its own row's value and type, and a requery starts again at the first row.
TEST_F(Recordsets, ForwardColumnsAskedInAnyOrderGiveTheirOwnRow)
{
    TableDef td = db.createTableDef("Mixed");
    addField(td, "Id", DataType::Long);
    addField(td, "Note", DataType::Text, 60);
    addField(td, "At", DataType::Date);
    db.appendTableDef(td);
    const std::string longA(40, 'a'), longC(50, 'c');
    // What each row holds and the columns read on it, in that order
    // (I: Id, N: Note, M: Mix, A: At). Mix is the Note on odd rows, ten
    // times the Id on even ones; the At is the 1st of the Id's month.
    struct Case {
        std::optional<std::string> note;  // nullopt: Null
        const char* reads;
        std::optional<std::string> mixText;  // nullopt: mixNumber or Null
        long long mixNumber;                  // 0: Null
        int month;
    };
    const Case cases[] = {
        {longA, "AN", longA, 0, 1},          // a later column first
        {"b", "NNMI", std::nullopt, 20, 2},  // a column twice, a number after a text
        {std::nullopt, "M", std::nullopt, 0, 3},  // Null after a number; Note not read
        {"", "MNMA", std::nullopt, 40, 4},   // empty after a text two rows back
        {longC, "", longC, 0, 5},            // nothing read on the row
        {"d", "MANI", std::nullopt, 60, 6},  // a short text where a long one was
        {"e", "M", "e", 0, 7},               // a text after a number
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        db.execute("INSERT INTO Mixed (Id, Note, At) VALUES (?, ?, ?)", opt::FailOnError,
                   {id, c.note ? Variant(*c.note) : Variant(Null), Variant(Date::fromYmd(2026, c.month, 1))});
    }
    const std::string sql =
        "SELECT Id, Note, CASE WHEN Id % 2 = 0 THEN Id * 10 ELSE Note END AS Mix, At FROM Mixed ORDER BY Id";
    Recordset rs = db.openRecordset(sql, RecordsetType::ForwardOnly);
    Field atField = rs.field("At");
    id = 0;
    for (const Case& c : cases) {
        ++id;
        ASSERT_FALSE(rs.eof()) << id;
        for (const char* r = c.reads; *r; ++r) {
            switch (*r) {
            case 'I': EXPECT_EQ(rs.value("Id").toLong(), id) << id; break;
            case 'N': {
                const Variant& note = rs.at("Note");
                if (c.note) {
                    ASSERT_TRUE(note.isText()) << id;
                    EXPECT_EQ(note.toString(), *c.note) << id;
                } else {
                    EXPECT_TRUE(note.isNull()) << id;
                }
                break;
            }
            case 'M': {
                const Variant mix = rs.value("Mix");
                if (c.mixText) {
                    ASSERT_TRUE(mix.isText()) << id;
                    EXPECT_EQ(mix.toString(), *c.mixText) << id;
                } else if (c.mixNumber) {
                    ASSERT_FALSE(mix.isText()) << id;
                    ASSERT_FALSE(mix.isNull()) << id;
                    EXPECT_EQ(mix.toLongLong(), c.mixNumber) << id;
                } else {
                    EXPECT_TRUE(mix.isNull()) << id;
                }
                break;
            }
            case 'A': {
                const Variant at = atField.value();
                ASSERT_TRUE(at.isDate()) << id;
                EXPECT_EQ(at.toDate(), Date::fromYmd(2026, c.month, 1)) << id;
                break;
            }
            }
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());

    // Mid-walk, with some columns of the row read and others not.
    Recordset again = db.openRecordset(sql, RecordsetType::ForwardOnly);
    again.moveNext();
    again.moveNext();
    EXPECT_TRUE(again.value("Mix").isNull());
    again.requery();
    ASSERT_FALSE(again.eof());
    EXPECT_EQ(again.value("Mix").toString(), longA);
    EXPECT_EQ(again.value("Id").toLong(), 1);
    EXPECT_EQ(again.value("Note").toString(), longA);
    again.moveNext();
    EXPECT_EQ(again.value("Note").toString(), "b");
    EXPECT_EQ(again.value("Mix").toLongLong(), 20);
}

// A look at the next forward row: the next row's values while looking,
// the current row's whole again after (cells not read before the look
// too), the move landing on the row looked at; at the last row nothing is
// looked at and the move ends the rows. Other kinds refuse it.
TEST_F(Recordsets, ForwardLookAheadShowsTheNextRowAndLeavesTheCurrentOne)
{
    TableDef td = db.createTableDef("Mixed");
    addField(td, "Id", DataType::Long);
    addField(td, "Note", DataType::Text, 60);
    db.appendTableDef(td);
    const char* notes[] = {"first", "second", "third"};
    for (int id = 1; id <= 3; ++id)
        db.execute("INSERT INTO Mixed (Id, Note) VALUES (?, ?)", opt::FailOnError, {id, std::string(notes[id - 1])});
    Recordset rs = db.openRecordset("SELECT Id, Note FROM Mixed ORDER BY Id", RecordsetType::ForwardOnly);
    EXPECT_EQ(rs.value("Id").toLong(), 1);  // Note not read before the look
    std::string seen;
    ASSERT_TRUE(rs.lookAhead([&] { seen = rs.value("Note").toString() + "/" + rs.value("Id").toString(); }));
    EXPECT_EQ(seen, "second/2");
    EXPECT_EQ(rs.value("Note").toString(), "first");
    EXPECT_EQ(rs.value("Id").toLong(), 1);
    // A second look before the move sees the same row.
    ASSERT_TRUE(rs.lookAhead([&] { seen = rs.value("Id").toString(); }));
    EXPECT_EQ(seen, "2");
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Id").toLong(), 2);
    EXPECT_EQ(rs.value("Note").toString(), "second");
    rs.moveNext();
    EXPECT_EQ(rs.value("Id").toLong(), 3);
    bool looked = false;
    EXPECT_FALSE(rs.lookAhead([&] { looked = true; }));
    EXPECT_FALSE(looked);
    EXPECT_EQ(rs.value("Note").toString(), "third");
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 3);

    // A throw inside the look leaves the current row current.
    Recordset again = db.openRecordset("SELECT Id, Note FROM Mixed ORDER BY Id", RecordsetType::ForwardOnly);
    EXPECT_THROW(again.lookAhead([] { throw std::runtime_error("stop"); }), std::runtime_error);
    EXPECT_EQ(again.value("Id").toLong(), 1);
    again.moveNext();
    EXPECT_EQ(again.value("Note").toString(), "second");

    Recordset dyn = db.openRecordset("SELECT Id FROM Mixed ORDER BY Id", RecordsetType::Dynaset);
    try {
        dyn.lookAhead([] {});
        ADD_FAILURE() << "a dynaset looked ahead";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3251);
    }
}

// A table walk reads each window into the cells of the window before: a
// column that keeps what it is given (no affinity) must still give each row
// its own kind of value, a whole number past a Long's range, a fraction, a
// text or a Null landing where another kind lay in the window before.
TEST_F(Recordsets, TableWalkReusingCellsGivesEachRowItsOwnKindOfValue)
{
    // A window's cells are those of the window before the last: rows 3, 6,
    // 12 and 24 apart share a cell (3, 6, 5 and 3 kinds on), so 3000000000
    // falls where 7 lay, 12 where -5000000000 lay, texts, fractions and
    // Nulls where others lay.
    const Variant kinds[] = {Variant(7),    Variant(5.25), Variant("text"),        Variant(3000000000LL),
                             Variant(Null), Variant(12),   Variant(-5000000000LL)};
    const int n = 60;  // windows of 1, 2, 4, 8, 16 and 29 rows
    std::vector<Variant> held;
    for (int i = 0; i < n; ++i) held.push_back(kinds[i % 7]);
    const std::vector<Variant> read = walkHeld("Loose", held);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(read[i], kinds[i % 7]) << "row " << i;
}

// The same reuse for texts: a text read over a shorter, a longer, an empty
// one or one held outside the string's own buffer keeps exactly its bytes,
// a nul inside it too.
TEST_F(Recordsets, TableWalkReusingCellsGivesEachTextItsOwnBytes)
{
    // Seven, as above: rows sharing a cell hold different texts.
    const std::string texts[] = {"a text longer than any short-string buffer holds",
                                 "ab",
                                 "",
                                 std::string("nul\0inside", 10),
                                 "a",
                                 "twelve chars",
                                 "the longest text of all, read where the short ones lay before"};
    const int n = 60;
    std::vector<Variant> held;
    for (int i = 0; i < n; ++i) held.emplace_back(texts[i % 7]);
    const std::vector<Variant> read = walkHeld("Texts", held);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(read[i], Variant(texts[i % 7])) << "row " << i;
}
