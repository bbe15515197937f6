// Tables made from their descriptions, read back from the file, and stored
// tables checked against a description.

#include "dao_fixture.h"

#include <dao/tabledesc.h>

#include <algorithm>
#include <functional>

using namespace dao;

namespace {

// Makes tables from descriptions and compares what is stored with what was described, down to the
// wording of the differences found. Most tests start from receiptDesc(), which covers defaults, a
// counter, required fields and several kinds of index, and alter their own copy of it. reopen()
// makes a test depend on the file instead of on what an open handle remembers. The later tests
// turn to what such tables accept: key fields that refuse Null however the table came about, and
// values a field would take on assignment.
bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    // Part of a line is enough, so a case need only quote the words that matter to it. With no
    // lines at all the answer is false.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Returns a new description on each call, so a test may change it freely. The cases of the check
// test reach fields and indexes by position (1 is Scheme, 2 is Note, 7 is Tiny); inserting one
// ahead of these would make them alter the wrong entry.
TableDesc receiptDesc()
{
    // The index flags run primary, unique, ignore-nulls, and then required, which is set through
    // IndexDesc directly. PrimaryKey is deliberately primary without being described as unique.
    return TableDesc{"Receipt",
                     {
                         Counter("SNo"),
                         Req(Text("Scheme", 5, false)),
                         Text("Note", 30),
                         Memo("Remarks", false),
                         Dflt(Fld("Amount", DataType::Currency), Currency::fromWhole(100)),
                         Dflt(Fld("Paid", DataType::Boolean), true),
                         Dflt(Text("Mode", 2), "CA"),
                         Fld("Tiny", DataType::Byte),
                         Fld("Paid_On", DataType::Date),
                     },
                     {
                         Idx("PrimaryKey", "SNo", true, false),
                         Idx("O_SCHEME_ON", "+Scheme;-Paid_On", false, true),
                         Idx("O_NOTE", "Note", false, false, true),
                         IndexDesc{"O_MODE", "Mode", false, false, false, true},
                     },
                     " : Receipt"};
}

class TableDescTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("desc.qdw"));
    }
    // The workspace stays open; only the database handle is replaced. A scratch table therefore
    // ends here, while tables of the file must be read again.
    void reopen()
    {
        db.close();
        db = ws.openDatabase(path("desc.qdw"));
    }
    Database db;
};

// A scratch table is the described table to its handle's SQL and
// definitions, money kept exact, while the file never holds it.
TEST_F(TableDescTest, ScratchTableServesItsHandleAndLeavesTheFileAlone)
{
    createScratchTable(db, receiptDesc());
    // The lower-case name shows that the lookup ignores case for scratch tables too.
    ASSERT_TRUE(db.hasTable("receipt"));
    TableDef td = db.tableDef("Receipt");
    EXPECT_EQ(td.field("Amount").type(), DataType::Currency);
    EXPECT_EQ(td.field("Paid_On").type(), DataType::Date);
    EXPECT_EQ(td.field("Scheme").size(), 5);
    EXPECT_TRUE(td.hasIndex("O_SCHEME_ON"));
    // The amounts are 0.1, 0.2 and 1.0001, as a unit is a ten-thousandth. The dates are out of
    // order, so that sorting by date has something to do.
    for (const std::vector<Variant>& row : std::vector<std::vector<Variant>>{
             {"RD", Currency::fromUnits(1000), Date::fromYmd(2026, 12, 3)},
             {"RD", Currency::fromUnits(2000), Date::fromYmd(2026, 12, 1)},
             {"PPF", Currency::fromUnits(10001), Date::fromYmd(2026, 12, 2)}})
        db.execute("INSERT INTO Receipt (Scheme, Amount, Paid_On) VALUES (?, ?, ?)", opt::FailOnError, row);
    {
        // 0.1 + 0.2 is 0.3 exactly, as Currency, only when the SQL knows the column's type.
        Recordset r = db.openRecordset("SELECT Sum(Amount) AS S, Count(*) AS N FROM Receipt WHERE Scheme = 'RD' AND "
                                       "Amount + 0.2 = 0.3 OR Amount = 0.2",
                                       RecordsetType::Snapshot, opt::ReadOnly);
        // AND binds before OR, so the first row passes because 0.1 + 0.2 = 0.3, the second because
        // it is 0.2, and the third fails both. The sum is 1000 + 2000 = 3000 units over two rows;
        // in binary floating point the first comparison would fail and leave one row.
        EXPECT_EQ(r.value("S").type(), VarType::Currency);
        EXPECT_EQ(r.value("S").toCurrency(), Currency::fromUnits(3000));
        EXPECT_EQ(r.value("N").toLong(), 2);
    }
    {
        Recordset r = db.openRecordset("SELECT Paid_On FROM Receipt ORDER BY Paid_On", RecordsetType::Snapshot,
                                       opt::ReadOnly);
        ASSERT_TRUE(r.value("Paid_On").isDate());
        // The earliest date belongs to the row inserted second, so neither insertion order nor
        // reverse order would give it.
        EXPECT_EQ(r.value("Paid_On").toDate(), Date::fromYmd(2026, 12, 1));
    }
    // Its writes are part of the workspace's transaction.
    ws.beginTrans();
    // All three rows go, and the count after the rollback must be 3 again; a scratch table outside
    // the transaction would stay empty.
    db.execute("DELETE FROM Receipt", opt::FailOnError);
    ws.rollback();
    {
        Recordset r = db.openRecordset("SELECT Count(*) AS N FROM Receipt", RecordsetType::Snapshot, opt::ReadOnly);
        EXPECT_EQ(r.value("N").toLong(), 3);
    }
    // Neither the file's list nor another workspace on the file sees it.
    for (const TableDef& t : db.tableDefs()) EXPECT_NE(t.name(), "Receipt");
    {
        // A separate workspace opens the same file while the scratch table still exists, so its
        // absence there is not just a matter of its having been dropped.
        Workspace other = Engine::instance().createWorkspace();
        Database file = other.openDatabase(path("desc.qdw"));
        EXPECT_FALSE(file.hasTable("Receipt"));
        file.close();
    }
    // Deleted, it can be made again afresh; closed with its handle, it is gone.
    db.deleteTableDef("Receipt");
    EXPECT_FALSE(db.hasTable("Receipt"));
    createScratchTable(db, receiptDesc());
    {
        Recordset r = db.openRecordset("SELECT Count(*) AS N FROM Receipt", RecordsetType::Snapshot, opt::ReadOnly);
        EXPECT_EQ(r.value("N").toLong(), 0);
    }
    // Puts a row in before the handle is closed; otherwise the empty table at the end would prove
    // nothing.
    db.execute("INSERT INTO Receipt (Scheme) VALUES ('NSC')", opt::FailOnError);
    reopen();
    EXPECT_FALSE(db.hasTable("Receipt"));
    createScratchTable(db, receiptDesc());
    Recordset r = db.openRecordset("SELECT Count(*) AS N FROM Receipt", RecordsetType::Snapshot, opt::ReadOnly);
    EXPECT_EQ(r.value("N").toLong(), 0) << "the closed handle's rows went with it";
}

// A name the file holds is refused, as for a table of the file.
TEST_F(TableDescTest, ScratchTableRefusesANameTheFileHolds)
{
    createTable(db, receiptDesc());
    expectError(3010, [&] { createScratchTable(db, receiptDesc()); });
}

TEST_F(TableDescTest, CreatedTableReadsBackAsDescribed)
{
    // The description is kept to compare against, and the database is reopened before anything is
    // looked at, so what is read has been through the file.
    const TableDesc desc = receiptDesc();
    createTable(db, desc);
    reopen();

    TableDef td = db.tableDef("Receipt");
    const std::vector<Field> fields = td.fields();
    // The loop indexes both lists with one counter, so unequal lengths must stop the test here.
    ASSERT_EQ(fields.size(), desc.fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name(), desc.fields[i].name) << i;
        EXPECT_EQ(fields[i].type(), desc.fields[i].type) << desc.fields[i].name;
    }
    EXPECT_EQ(td.field("Scheme").size(), 5);
    EXPECT_EQ(td.field("Note").size(), 30);
    EXPECT_FALSE(td.field("Scheme").allowZeroLength());
    EXPECT_TRUE(td.field("Note").allowZeroLength());
    EXPECT_FALSE(td.field("Remarks").allowZeroLength());
    EXPECT_TRUE(td.field("Scheme").required());
    EXPECT_FALSE(td.field("Note").required());
    EXPECT_TRUE(td.field("SNo").attributes() & fattr::AutoIncrField);
    EXPECT_FALSE(td.field("Tiny").attributes() & fattr::AutoIncrField);
    EXPECT_EQ(td.field("Amount").defaultValue().toCurrency(), Currency::fromWhole(100));
    EXPECT_TRUE(td.field("Paid").defaultValue().toBool());
    EXPECT_EQ(td.field("Mode").defaultValue().toString(), "CA");
    // A field without a default may report Empty or Null; either counts as having none.
    EXPECT_TRUE(td.field("Tiny").defaultValue().isEmpty() || td.field("Tiny").defaultValue().isNull());

    ASSERT_EQ(td.indexes().size(), 4u);
    const Index pk = td.index("PrimaryKey");
    EXPECT_TRUE(pk.primary());
    EXPECT_TRUE(pk.unique());  // a primary index is unique though the description says no
    const Index on = td.index("O_SCHEME_ON");
    EXPECT_EQ(on.fields(), "+Scheme;-Paid_On");
    EXPECT_FALSE(on.primary());
    EXPECT_TRUE(on.unique());
    EXPECT_FALSE(on.ignoreNulls());
    EXPECT_TRUE(td.index("O_NOTE").ignoreNulls());
    EXPECT_FALSE(td.index("O_NOTE").unique());
    EXPECT_TRUE(td.index("O_MODE").required());
    EXPECT_FALSE(td.index("O_NOTE").required());

    // The description calls PrimaryKey non-unique while the stored index is unique, so this also
    // shows that the check does not count that as a difference.
    EXPECT_TRUE(checkTable(db, desc).matches());
}

TEST_F(TableDescTest, CreatedTableKeepsItsRulesForRows)
{
    createTable(db, receiptDesc());
    Recordset rs = db.openRecordset("Receipt", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Scheme", "NSC");
    rs.setValue("Paid_On", Date::fromYmd(2026, 4, 1));
    rs.update();
    rs.addNew();
    rs.setValue("Scheme", "NSC");
    rs.setValue("Paid_On", Date::fromYmd(2026, 4, 1));
    // Scheme and Paid_On both repeat the first row, which the unique O_SCHEME_ON forbids. SNo
    // cannot be the cause, as it is left to the counter.
    expectError(err::DuplicateKey, [&] { rs.update(); });  // the unique index
    // A refused update leaves the new row pending, so it is given up before the next one is begun.
    rs.cancelUpdate();
    rs.addNew();
    // A date not used before keeps the unique index out of it, so only the missing Scheme can be
    // refused.
    rs.setValue("Paid_On", Date::fromYmd(2026, 4, 2));
    expectError(err::FieldCannotBeNull, [&] { rs.update(); });  // Scheme is required
    rs.cancelUpdate();
    rs.close();

    rs = db.openRecordset("SELECT * FROM Receipt", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("SNo").toLong(), 1);  // the counter numbered the row
    EXPECT_EQ(rs.value("Amount").toCurrency(), Currency::fromWhole(100));
    EXPECT_TRUE(rs.value("Paid").toBool());
    EXPECT_EQ(rs.value("Mode").toString(), "CA");
    // Just one row exists: neither refused row left a trace.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
}

TEST_F(TableDescTest, ExistingTableIsRefusedAndLeftAsItIs)
{
    // One field and no indexes, so anything the refused description had added would show in the
    // two counts below.
    createTable(db, TableDesc{"Receipt", {Fld("A", DataType::Long)}, {}});
    expectError(err::TableExists, [&] { createTable(db, receiptDesc()); });
    EXPECT_EQ(db.tableDef("Receipt").fields().size(), 1u);
    EXPECT_TRUE(db.tableDef("Receipt").indexes().empty());
}

TEST_F(TableDescTest, StepwiseDefinitionGoesOnPastAFailingField)
{
    // The repeated A must fail in the middle, with a good field still to come after it.
    TableDesc desc{"Steps", {Fld("A", DataType::Long), Fld("A", DataType::Long), Text("B", 10)}, {}};
    std::vector<int> failures;
    int steps = 0;
    // Runs one step of the build, counts it, and reports by its result whether it worked. A dao
    // Error is noted and answered with false, which lets the build continue; exceptions of other
    // types pass through and end the test.
    BuildStep step = [&](const std::function<void()>& f) {
        ++steps;
        try {
            f();
            return true;
        } catch (const Error& e) {
            failures.push_back(e.number());
            return false;
        }
    };
    TableDef td = defineTable(db, desc, step);
    ASSERT_TRUE(td);
    ASSERT_EQ(failures.size(), 1u);  // the second A only
    // The failed field is counted as well, since the counter goes up before the step runs.
    EXPECT_EQ(steps, 6);             // definition, three fields, append, stored definition
    ASSERT_EQ(td.fields().size(), 2u);
    EXPECT_EQ(td.fields()[1].name(), "B");
    // Indexes go to the stored table at once.
    appendIndexes(td, {Idx("O_B", "B", false, false)});
    // The definition is fetched anew, so the index is seen in the database and not merely in td.
    EXPECT_TRUE(db.tableDef("Steps").hasIndex("O_B"));

    // A second definition of the table cannot be appended: nothing to go on with.
    failures.clear();
    EXPECT_FALSE(defineTable(db, desc, step));
    EXPECT_FALSE(failures.empty());
    // The repeated A can fail again on this second run, so the last number is the one that tells
    // why no table came back.
    EXPECT_EQ(failures.back(), err::TableExists);
}

TEST_F(TableDescTest, IndexesDroppedAndRebuiltKeepTheRows)
{
    const TableDesc desc = receiptDesc();
    createTable(db, desc);
    // A row is present before the indexes go, so rebuilding has to work over existing data and
    // leave it in place.
    db.execute("INSERT INTO Receipt (Scheme, Note, Paid_On) VALUES ('KVP', 'x', ?)", opt::None,
               {Date::fromYmd(2026, 1, 1)});
    TableDef td = db.tableDef("Receipt");
    dropIndexes(td);
    EXPECT_TRUE(db.tableDef("Receipt").indexes().empty());
    const TableCheck dropped = checkTable(db, desc);
    // Each described index is reported as missing, the primary key included.
    EXPECT_EQ(dropped.missingIndexes.size(), desc.indexes.size());

    rebuildIndexes(db, "Receipt", desc.indexes);
    EXPECT_TRUE(checkTable(db, desc).matches());
    Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM Receipt", RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("N").toLong(), 1);
    rs.close();

    // A rebuild to other indexes leaves only those.
    rebuildIndexes(db, "Receipt", {Idx("O_NOTE_ONLY", "Note", false, false)});
    ASSERT_EQ(db.tableDef("Receipt").indexes().size(), 1u);
    EXPECT_EQ(db.tableDef("Receipt").indexes().front().name(), "O_NOTE_ONLY");
}

// An index of some rows holds those alone, reads back with its condition
// after reopening, and a description with another condition differs.
TEST_F(TableDescTest, PartialIndexHoldsItsRowsAndReadsBackItsCondition)
{
    TableDesc desc = receiptDesc();
    // Added at the end, so that the altered copies further down can reach it with back().
    desc.indexes.push_back(PartIdx("O_CHEQUES", "Amount;-SNo", "Mode = 'CQ' AND Tiny IN (1, 3)"));
    createTable(db, desc);
    // Two rows meet the condition. The CA row fails it on Mode alone, as Tiny is 1 in all three.
    for (const char* mode : {"CQ", "CA", "CQ"})
        db.execute("INSERT INTO Receipt (Scheme, Mode, Tiny) VALUES ('RD', ?, 1)", opt::None, {std::string(mode)});
    reopen();
    const Index ix = db.tableDef("Receipt").index("O_CHEQUES");
    // An ascending field reads back with a plus sign even where the description gave none. The
    // check below still matches, so the two spellings count as the same key.
    EXPECT_EQ(ix.fields(), "+Amount;-SNo");
    EXPECT_EQ(ix.where(), "Mode = 'CQ' AND Tiny IN (1, 3)");
    EXPECT_EQ(db.tableDef("Receipt").index("O_NOTE").where(), "");
    EXPECT_TRUE(checkTable(db, desc).matches());

    // INDEXED BY makes SQLite use this index or fail, and a partial index may serve a query only
    // when the query's WHERE implies its condition; hence the condition is repeated in full. The
    // name in the file is the table's, two underscores, then the index's.
    Recordset r = db.openRecordset("SELECT Count(*) AS N FROM Receipt INDEXED BY Receipt__O_CHEQUES WHERE Mode = "
                                   "'CQ' AND Tiny IN (1, 3)",
                                   RecordsetType::Snapshot, opt::ReadOnly);
    EXPECT_EQ(r.value("N").toLong(), 2);
    r.close();
    // SQLite's own list calls it partial: the cash row is not in it.
    Recordset list = db.openRecordset("SELECT partial FROM pragma_index_list('Receipt') WHERE name = "
                                      "'Receipt__O_CHEQUES'",
                                      RecordsetType::Snapshot, opt::ReadOnly);
    ASSERT_FALSE(list.eof());
    EXPECT_EQ(list.field(0).value().toLong(), 1);
    list.close();

    TableDesc other = desc;
    other.indexes.back().where = "Mode = 'CA'";
    const TableCheck check = checkTable(db, other);
    EXPECT_FALSE(check.matches());
    EXPECT_TRUE(contains(check.differences, "O_CHEQUES: rows where Mode = 'CQ' AND Tiny IN (1, 3) instead of Mode = 'CA'"))
        << ::testing::PrintToString(check.differences);
    TableDesc whole = desc;
    // Dropping the condition from the description must count as a difference as well, not only
    // replacing it with another.
    whole.indexes.back().where.clear();
    EXPECT_FALSE(checkTable(db, whole).matches());
}

TEST_F(TableDescTest, CheckNamesWhatDiffersFromTheDescription)
{
    // The stored table stays the same throughout; it is the description that each case changes.
    createTable(db, receiptDesc());
    struct Case {
        const char* what;
        std::function<void(TableDesc&)> change;  // the description the stored table is checked against
        std::string expected;                    // part of one difference line
        std::vector<std::string> missingFields;
        std::vector<std::string> missingIndexes;
    };
    // Positions in the messages count from one, so fields[2] is reported as #3. The stored side is
    // named first: Tiny is stored as a Byte and described as an Integer, giving type 2 instead of
    // 3. In the case of the primary flag, unique is switched on because the stored index is
    // unique, which leaves primary as the difference under test.
    const std::vector<Case> cases = {
        {"a field the table lacks", [](TableDesc& d) { d.fields.push_back(Fld("Extra", DataType::Long)); },
         "Receipt.Extra is missing", {"Extra"}, {}},
        {"a field the table has more", [](TableDesc& d) { d.fields.pop_back(); }, "Receipt.Paid_On is not described", {}, {}},
        {"fields in another order", [](TableDesc& d) { std::swap(d.fields[2], d.fields[3]); }, "(#3): name Note", {}, {}},
        {"a type", [](TableDesc& d) { d.fields[7].type = DataType::Integer; }, "Tiny (#8): type 2 instead of 3", {}, {}},
        {"a text size", [](TableDesc& d) { d.fields[2].size = 40; }, "Note (#3): size 30 instead of 40", {}, {}},
        {"zero length", [](TableDesc& d) { d.fields[2].allowZeroLength = false; }, "Note (#3): allow-zero-length", {}, {}},
        {"required", [](TableDesc& d) { d.fields[1].required = false; }, "Scheme (#2): required", {}, {}},
        {"not required", [](TableDesc& d) { d.fields[2].required = true; }, "Note (#3): not required", {}, {}},
        {"the counter", [](TableDesc& d) { d.fields[0].attributes = 0; }, "SNo (#1): counter", {}, {}},
        {"an index the table lacks", [](TableDesc& d) { d.indexes.push_back(Idx("O_TINY", "Tiny", false, false)); },
         "index O_TINY is missing", {}, {"O_TINY"}},
        {"an index key", [](TableDesc& d) { d.indexes[1].key = "Scheme;Paid_On"; }, "key +Scheme;-Paid_On instead of Scheme;Paid_On", {}, {}},
        {"an index's unique flag", [](TableDesc& d) { d.indexes[1].unique = false; }, "O_SCHEME_ON: unique differs", {}, {}},
        {"an index's ignore-nulls flag", [](TableDesc& d) { d.indexes[2].ignoreNulls = false; }, "O_NOTE: ignore-nulls", {}, {}},
        {"an index's primary flag", [](TableDesc& d) { d.indexes[0].primary = false; d.indexes[0].unique = true; },
         "PrimaryKey: primary differs", {}, {}},
        {"an index's name case", [](TableDesc& d) { d.indexes[2].name = "o_note"; }, "stored as O_NOTE", {}, {}},
    };
    for (const Case& c : cases) {
        // Starts afresh each time, so the changes do not pile up from case to case.
        TableDesc desc = receiptDesc();
        c.change(desc);
        const TableCheck check = checkTable(db, desc);
        EXPECT_FALSE(check.matches()) << c.what;
        EXPECT_FALSE(check.tableMissing) << c.what;
        EXPECT_TRUE(contains(check.differences, c.expected)) << c.what << ": " << ::testing::PrintToString(check.differences);
        // These lists are compared whole, so a case that merely alters a field must not also
        // report it as missing.
        EXPECT_EQ(check.missingFields, c.missingFields) << c.what;
        EXPECT_EQ(check.missingIndexes, c.missingIndexes) << c.what;
    }

    // A table that does not exist is told apart from one that differs by a flag of its own.
    const TableCheck none = checkTable(db, TableDesc{"Absent", {Fld("A", DataType::Long)}, {}});
    EXPECT_TRUE(none.tableMissing);
    EXPECT_FALSE(none.matches());
}

TEST_F(TableDescTest, DescriptionFindsFieldsAndIndexesWithoutRegardToCase)
{
    const TableDesc desc = receiptDesc();
    // Fatal on null, since the next line reads through the pointer.
    ASSERT_NE(desc.field("scheme"), nullptr);
    EXPECT_EQ(desc.field("SCHEME")->size, 5);
    // A leading part of a name is no match, and the same goes for O_SCHEME below, though
    // O_SCHEME_ON exists.
    EXPECT_EQ(desc.field("Schem"), nullptr);
    ASSERT_NE(desc.index("o_scheme_on"), nullptr);
    EXPECT_EQ(desc.index("o_scheme_on")->key, "+Scheme;-Paid_On");
    EXPECT_EQ(desc.index("O_SCHEME"), nullptr);
}

}  // namespace

namespace {

// The primary key spans two fields, so each can be left out in turn, and neither is marked as
// required. Name belongs to an ordinary index and may stay Null.
TableDesc keyedDesc()
{
    return TableDesc{"Keyed",
                     {Fld("Schm_Idno", DataType::Long), Fld("Scheme", DataType::Byte), Text("Name", 10)},
                     {Idx("O_KEY", "Schm_Idno;Scheme", true, true), Idx("O_NAME", "Name", false, false)},
                     ""};
}

// Plain SQL meets the primary key's rule as recordsets do: a table made from
// its description, or copied with its indexes, refuses a row without its key.
TEST_F(TableDescTest, PrimaryKeyFieldsRefuseNullInPlainSql)
{
    // Three routes to the same table. Whichever is taken must end with one named Keyed, because
    // the loop below writes to it and deletes it under that name.
    const std::pair<const char*, std::function<void()>> makers[] = {
        {"createTable", [&] { createTable(db, keyedDesc()); }},
        {"defineTable then indexes", [&] {
             // This step catches nothing, so a failure while defining the table ends the test
             // instead of being passed over.
             TableDef td = defineTable(db, keyedDesc(), [](const std::function<void()>& s) {
                 s();
                 return true;
             });
             // Here the key arrives only after the table is stored, so the rule has to be applied
             // to an existing table.
             appendIndexes(td, keyedDesc().indexes);
         }},
        {"copyTable", [&] {
             createTable(db, keyedDesc());
             // The last argument takes the indexes along, and with them the key. The original is
             // then deleted so that the copy can be given its name.
             db.copyTable("Keyed", "Keyed2", false, true);
             db.deleteTableDef("Keyed");
             db.tableDef("Keyed2").setName("Keyed");
         }},
    };
    for (const auto& [how, make] : makers) {
        // Names the route in the message of a failure inside the loop.
        SCOPED_TRACE(how);
        make();
        // The first insert leaves out Schm_Idno and the second Scheme, so each half of the key is
        // shown to refuse Null by itself.
        expectError(err::KeyCannotBeNull, [&] { db.execute("INSERT INTO Keyed (Scheme, Name) VALUES (1, 'a')"); });
        expectError(err::KeyCannotBeNull, [&] { db.execute("INSERT INTO Keyed (Schm_Idno, Name) VALUES (1, 'a')"); });
        // Also gives the UPDATE below a row to act on; on an empty table it would change nothing
        // and raise no error.
        db.execute("INSERT INTO Keyed (Schm_Idno, Scheme) VALUES (1, 1)");  // Name is no key field
        expectError(err::KeyCannotBeNull, [&] { db.execute("UPDATE Keyed SET Scheme = NULL"); });
        Recordset rs = db.openRecordset("Keyed", RecordsetType::Table);
        rs.addNew();
        // Only half of the key is set, so the recordset must refuse the row just as the plain SQL
        // did.
        rs.setValue("Scheme", std::uint8_t{2});
        expectError(err::KeyCannotBeNull, [&] { rs.update(); });
        rs.cancelUpdate();
        rs.close();
        // The layout reads back as described: the rule adds no Required flag.
        EXPECT_TRUE(checkTable(db, keyedDesc()).matches());
        // One row is left: the refused inserts and the cancelled row added nothing.
        EXPECT_EQ(db.tableDef("Keyed").recordCount(), 1);
        // Frees the name for the next route.
        db.deleteTableDef("Keyed");
    }
    // A copy without the indexes has no key, and no rule.
    createTable(db, keyedDesc());
    db.copyTable("Keyed", "Loose", false, false);
    // Both former key fields are Null here and the row is still taken.
    db.execute("INSERT INTO Loose (Name) VALUES ('a')");
    EXPECT_EQ(db.tableDef("Loose").recordCount(), 1);
    db.deleteTableDef("Keyed");
    // Without a primary key nothing changes.
    TableDesc plain = keyedDesc();
    // The index remains unique, so this shows that the refusal comes from being primary and not
    // from uniqueness.
    plain.indexes[0].primary = false;
    createTable(db, plain);
    db.execute("INSERT INTO Keyed (Name) VALUES ('a')");
    EXPECT_EQ(db.tableDef("Keyed").recordCount(), 1);
}

TEST_F(TableDescTest, FieldAcceptsWhatAnAssignmentTakes)
{
    createTable(db, TableDesc{"Limits",
                              {Text("Code", 3, false), Fld("Small", DataType::Integer), Fld("Tiny", DataType::Byte),
                               Req(Fld("Amount", DataType::Currency)), Fld("On", DataType::Date)},
                              {},
                              ""});
    // The table is empty and no edit is begun, so accepts() has to answer from the field's
    // definition alone.
    Recordset rs = db.openRecordset("Limits", RecordsetType::Table);
    struct Case {
        const char* field;
        Variant value;
        bool accepted;
    };
    // Limits are tried from both sides: three characters fit Code and four do not, 32767 fits
    // Small and 32768 does not, 255 fits Tiny and -1 does not. Values of another type count if
    // they convert, as "12" does for a number and "x" does not. In the date text 31 can only be
    // the day.
    const Case cases[] = {
        {"Code", Variant("abc"), true},   {"Code", Variant("abcd"), false},
        {"Code", Variant(""), true},      // zero length is the update's rule
        {"Code", Variant(Null), true},    {"Small", Variant(32767), true},
        {"Small", Variant(32768), false}, {"Small", Variant("12"), true},
        {"Small", Variant("x"), false},   {"Tiny", Variant(-1), false},
        {"Tiny", Variant(255.0), true},   {"Amount", Variant(Null), true},  // required: the update's rule
        {"On", Variant("31/12/2025"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rs.field(c.field).accepts(c.value), c.accepted) << c.field << " " << c.value.toString();
    rs.close();
}

}  // namespace
