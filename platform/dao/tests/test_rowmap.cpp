// A record's columns declared once: rows read into records and records
// written into edit buffers and row values, under the columns' Null rules.

#include "dao_fixture.h"

#include <dao/rowmap.h>
#include <dao/tabledesc.h>

#include <limits>

using namespace dao;

namespace {

// Writes records through a column map and reads them back, against a table holding one row that
// starts with nothing but its Id. store() and load() both fetch that row by key through row(),
// while stored() reads a single column by plain SQL, so a write can be judged without trusting the
// map's own reading. The tests then narrow the map, nest it in a larger record and vary the rules
// of a column. toValues() and fromValues() are held to the same rules with no recordset between
// them, apart from the differences the tests spell out.
struct Rec {
    std::string text;
    bool flag = false;
    std::int8_t tiny = 0;
    std::int16_t code = 0;
    std::int32_t count = 0;
    std::int64_t big = 0;
    std::uint8_t byte = 0;
    double ratio = 0;
    Currency amount;
    Date on;
    Variant any;
    std::optional<Date> since;
    // Compares all the members, so a round trip that loses or alters one of them fails as a whole.
    // The doubles are compared exactly, which suits a sample ratio of 0.125, a value binary holds
    // without rounding.
    bool operator==(const Rec&) const = default;
};

// Some columns are deliberately not the natural match of their member: the 8-bit tiny lives in an
// Integer column and the 64-bit big in a Double. Id has no member in Rec and serves only to find
// the row.
const TableDesc& recDesc()
{
    static const TableDesc d{"Rec",
                             {
                                 Fld("Id", DataType::Long),
                                 Text("Txt", 10),
                                 Fld("Flag", DataType::Boolean),
                                 Fld("Tiny", DataType::Integer),
                                 Fld("Code", DataType::Integer),
                                 Fld("Cnt", DataType::Long),
                                 Fld("Big", DataType::Double),
                                 Fld("Byt", DataType::Byte),
                                 Fld("Ratio", DataType::Double),
                                 Fld("Amount", DataType::Currency),
                                 Fld("Dt", DataType::Date),
                                 Memo("Misc"),
                                 Fld("Since", DataType::Date),
                             },
                             {Idx("PrimaryKey", "Id", true, true)}};
    return d;
}

// Id is left out, so storing a Rec cannot move the row away from key 1. The order of the calls
// becomes the order of columns(), which the test of only() relies on.
RowMap<Rec> fullMap()
{
    return RowMap<Rec>()
        .add("Txt", &Rec::text)
        .add("Flag", &Rec::flag)
        .add("Tiny", &Rec::tiny)
        .add("Code", &Rec::code)
        .add("Cnt", &Rec::count)
        .add("Big", &Rec::big)
        .add("Byt", &Rec::byte)
        .add("Ratio", &Rec::ratio)
        .add("Amount", &Rec::amount)
        .add("Dt", &Rec::on)
        .add("Misc", &Rec::any)
        .add("Since", &Rec::since);
}

// Each member differs from its default in Rec, so one that is skipped on the way cannot pass
// unnoticed. Several sit on the edge of their type: -32768 for 16 bits, 2147483647 for 32 bits,
// 255 for an unsigned byte.
Rec sample()
{
    Rec r;
    r.text = "Kalkaji";
    r.flag = true;
    r.tiny = -7;
    r.code = -32768;
    r.count = 2147483647;
    // A Double holds whole numbers exactly up to 2^53, so this one comes back without rounding.
    r.big = 4000000000LL;  // beyond a Long: the column is a Double
    r.byte = 255;
    r.ratio = 0.125;
    r.amount = Currency::fromUnits(123456789);  // 12,345.6789
    r.on = Date::fromYmdHms(2026, 12, 17, 9, 30, 0);
    r.any = Variant("free text");
    r.since = Date::fromYmd(1999, 4, 1);
    return r;
}

// A stored value as text, Null included, so a wrong Null fails as a
// comparison rather than as a conversion error.
std::string shown(const Variant& v) { return v.isNull() ? "<Null>" : v.toString(); }

class RowMapTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, as the lines below already use its workspace.
        DaoTest::SetUp();
        db = ws.createDatabase(path("rows.qdw"));
        createTable(db, recDesc());
        // The columns not named here have no default in the description and so start as Null; a
        // test that finds Null later may be seeing a column that was never written.
        db.execute("INSERT INTO Rec (Id) VALUES (1)");
    }
    // Row 1 of Rec in a table recordset, ready to edit.
    Recordset row()
    {
        // Seeking by key needs a table recordset with its index chosen beforehand, hence this type
        // and this order of calls.
        Recordset rs = db.openRecordset("Rec", RecordsetType::Table);
        rs.setIndex("PrimaryKey");
        rs.seek("=", {Variant(1)});
        // EXPECT is used because a fatal ASSERT returns without a value, which a function
        // returning a Recordset cannot do.
        EXPECT_FALSE(rs.noMatch());
        return rs;
    }
    // Works for any record type, so the nested and local structs below use it too. edit() must
    // open the buffer before the map fills it, and nothing reaches the table until update().
    template <class R>
    void store(const RowMap<R>& map, const R& rec)
    {
        Recordset rs = row();
        rs.edit();
        map.write(rec, rs);
        rs.update();
        rs.close();
    }
    // The record is taken by value and handed back, so a caller can pass one with members already
    // filled and see which of them the map replaced. Without it, reading starts from a default
    // record.
    template <class R>
    R load(const RowMap<R>& map, R rec = {})
    {
        Recordset rs = row();
        map.read(rs, rec);
        rs.close();
        return rec;
    }
    // The column name is pasted into the SQL as it stands, so it must be a plain name needing no
    // brackets. The alias V lets the value be fetched the same way whatever the column is.
    Variant stored(const std::string& column)
    {
        Recordset rs = db.openRecordset("SELECT " + column + " AS V FROM Rec WHERE Id = 1", RecordsetType::Snapshot);
        Variant v = rs.value("V");
        rs.close();
        return v;
    }
    Database db;
};

TEST_F(RowMapTest, EveryMemberTypeRoundTripsThroughARow)
{
    const RowMap<Rec> map = fullMap();
    const Rec r = sample();
    store(map, r);
    // If writing and reading were wrong in the same way, the whole-record comparison below would
    // still hold; these three columns are therefore looked at without the map.
    EXPECT_EQ(stored("Txt").toString(), "Kalkaji");
    EXPECT_EQ(stored("Amount").toCurrency(), Currency::fromUnits(123456789));
    EXPECT_EQ(stored("Big").toDouble(), 4000000000.0);
    EXPECT_EQ(load(map), r);

    // A reopened file gives the same record.
    db.close();
    db = ws.openDatabase(path("rows.qdw"));
    EXPECT_EQ(load(map), r);
}

TEST_F(RowMapTest, EveryMemberTypeRoundTripsThroughRowValues)
{
    const RowMap<Rec> map = fullMap();
    Rec r = sample();
    // With no Double column in between, a 64-bit member must survive in full, so the lowest
    // possible value is used here instead of the sample's 4000000000.
    r.big = std::numeric_limits<std::int64_t>::min();
    const RowValues values = map.toValues(r);
    EXPECT_EQ(values.size(), map.columns().size());
    EXPECT_EQ(values.at("txt").toString(), "Kalkaji");  // names without regard to case
    EXPECT_EQ(values.at("Code").type(), VarType::Integer);
    // An 8-bit signed member is widened to Integer, while the unsigned byte below keeps a type of
    // its own.
    EXPECT_EQ(values.at("Tiny").type(), VarType::Integer);
    EXPECT_EQ(values.at("Byt").type(), VarType::Byte);
    EXPECT_EQ(values.at("Big").type(), VarType::LongLong);
    EXPECT_EQ(values.at("Amount").type(), VarType::Currency);
    EXPECT_EQ(values.at("Since").type(), VarType::Date);
    Rec back;
    map.fromValues(values, back);
    EXPECT_EQ(back, r);
}

TEST_F(RowMapTest, OnlyTheNamedColumnsOfAMapAreReadAndWritten)
{
    const RowMap<Rec> map = fullMap();
    store(map, sample());
    // Three things are asked at once: a name in another case is found, the list's order is
    // ignored, and a name the map lacks is dropped without an error, leaving two columns of the
    // three named.
    const RowMap<Rec> some = map.only({"amount", "Txt", "NoSuch"});
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(some.columns().size(), 2u);
    EXPECT_EQ(some.columns()[0].name, "Txt");  // the map's order, not the list's
    EXPECT_EQ(some.columns()[1].name, "Amount");

    // A statement selecting just those two reads into the record.
    Recordset rs = db.openRecordset("SELECT Amount, Txt FROM Rec WHERE Id = 1", RecordsetType::Snapshot);
    Rec r;
    some.read(rs, r);
    rs.close();
    EXPECT_EQ(r.text, "Kalkaji");
    EXPECT_EQ(r.amount, Currency::fromUnits(123456789));
    // The stored Code is -32768, so the default 0 shows that the member was left untouched.
    EXPECT_EQ(r.code, 0);

    // Both text and code differ from the stored row, but only Txt is in the narrowed map; Code
    // must stay at -32768 rather than become 77.
    Rec changed = sample();
    changed.text = "Okhla";
    changed.code = 77;
    store(some, changed);
    EXPECT_EQ(stored("Txt").toString(), "Okhla");
    EXPECT_EQ(stored("Code").toLong(), sample().code);  // a column left out is not written
}

TEST_F(RowMapTest, AMapInsideALargerRecordReadsAndWritesItsMember)
{
    struct Joined {
        Rec rec;
        std::int32_t id = 0;
    };
    // The map is narrowed while it still describes a Rec, then inside() turns it into a map of
    // Joined whose columns reach through the rec member. Columns of Joined itself can be added
    // afterwards.
    RowMap<Joined> map = fullMap().only({"Txt", "Amount"}).inside(&Joined::rec);
    // j.id is 0 when the record is stored. Were Id written, the row would lose its key 1 and
    // load() would no longer find it.
    map.add("Id", &Joined::id, {.flags = col::ReadOnly});
    Joined j;
    j.rec.text = "Saket";
    j.rec.amount = Currency::fromWhole(40);
    store(map, j);
    EXPECT_EQ(stored("Txt").toString(), "Saket");
    EXPECT_EQ(stored("Amount").toCurrency(), Currency::fromWhole(40));
    const Joined back = load(map);
    EXPECT_EQ(back.id, 1);
    EXPECT_EQ(back.rec.text, "Saket");
    EXPECT_EQ(back.rec.amount, Currency::fromWhole(40));
}

// Each case goes through a write over a known value, a read of what was stored, a read of Null,
// and a conversion to row values.
TEST_F(RowMapTest, NullRulesOfANumberColumn)
{
    struct Case {
        const char* what;
        ColumnRule<std::int16_t> rule;
        std::int16_t member;
        Variant expectStored;  // Empty: the column kept its 7
        std::int16_t nullReadsAs;
    };
    // ifNull alone affects reading only, so -1 is still written as -1. With AsNull a member equal
    // to ifNull becomes Null, so -1 is stored as Null but 5 as 5. With Keep the same -1 leaves the
    // column alone, while 0 is an ordinary code and is written.
    const std::vector<Case> cases = {
        {"a plain number", {}, 0, Variant(std::int16_t(0)), 0},
        {"-1 read from Null, written as itself", {.ifNull = -1}, -1, Variant(std::int16_t(-1)), -1},
        {"-1 <-> Null", {.ifNull = -1, .whenNull = NullWrite::AsNull}, -1, Variant(Null), -1},
        {"-1 <-> Null, a code", {.ifNull = -1, .whenNull = NullWrite::AsNull}, 5, Variant(std::int16_t(5)), -1},
        {"-1 keeps the column", {.ifNull = -1, .whenNull = NullWrite::Keep}, -1, Variant(), -1},
        {"-1 keeps, a code", {.ifNull = -1, .whenNull = NullWrite::Keep}, 0, Variant(std::int16_t(0)), -1},
        {"a read-only key", {.flags = col::ReadOnly}, 9, Variant(), 0},
    };
    for (const Case& c : cases) {
        // No case has a member of 7, so finding 7 afterwards proves that the column was not
        // written.
        db.execute("UPDATE Rec SET Code = 7 WHERE Id = 1");
        RowMap<Rec> map;
        map.add("Code", &Rec::code, c.rule);
        Rec r;
        r.code = c.member;
        store(map, r);
        const Variant v = stored("Code");
        EXPECT_EQ(shown(v), c.expectStored.isEmpty() ? "7" : shown(c.expectStored)) << c.what;
        // What the stored value reads back as, and what a Null reads as.
        if (!v.isNull()) { EXPECT_EQ(load(map).code, v.toInt()) << c.what; }
        db.execute("UPDATE Rec SET Code = Null WHERE Id = 1");
        Rec before;
        // 99 is expected by no case, so it would show up if reading a Null left the member as it
        // was.
        before.code = 99;
        EXPECT_EQ(load(map, before).code, c.nullReadsAs) << c.what;
        // Row values take the same rules (a kept column shows as Null).
        const Variant given = map.toValues(r).at("Code");
        // An Empty expectation has two causes that part ways here. A kept column gives Null in the
        // row values, but a read-only one still gives its member: the last case stores nothing yet
        // yields 9.
        const bool givesNull = c.expectStored.isNull() || (c.expectStored.isEmpty() && !(c.rule.flags & col::ReadOnly));
        EXPECT_EQ(shown(given), givesNull ? "<Null>" : std::to_string(c.member)) << c.what;
    }
}

// Each case checks the two directions separately: member against expectStored for writing, then
// storedForRead against expectRead for reading.
TEST_F(RowMapTest, TextRules)
{
    struct Case {
        const char* what;
        ColumnRule<std::string> rule;
        std::string member;
        Variant expectStored;
        Variant storedForRead;
        std::string expectRead;
    };
    // Trimming comes before the Null test: three blanks become empty text, which equals the
    // default ifNull and so is stored as Null. maxChars counts characters, not bytes: the accented
    // letter takes two bytes, so three characters keep four bytes, where a cut at three bytes
    // would lose the l.
    const std::vector<Case> cases = {
        {"as it is", {}, "  ab ", Variant("  ab "), Variant("  cd "), "  cd "},
        {"trimmed both ways", {.flags = col::Trim}, "  ab ", Variant("ab"), Variant("  cd "), "cd"},
        {"trimmed when read", {.flags = col::TrimOnRead}, "  ab ", Variant("  ab "), Variant(" cd"), "cd"},
        {"trimmed when written", {.flags = col::TrimOnWrite}, "  ab ", Variant("ab"), Variant(" cd"), " cd"},
        {"Null reads as the rule says", {.ifNull = "n/a"}, "x", Variant("x"), Variant(Null), "n/a"},
        {"Null reads as empty", {}, "x", Variant("x"), Variant(Null), ""},
        {"empty <-> Null", {.whenNull = NullWrite::AsNull}, "", Variant(Null), Variant(Null), ""},
        {"blank trimmed to Null", {.whenNull = NullWrite::AsNull, .flags = col::Trim}, "   ", Variant(Null),
         Variant("ok"), "ok"},
        {"cut to the size", {.maxChars = 5}, "Suresh Chand", Variant("Sures"), Variant("abc"), "abc"},
        {"cut by characters", {.maxChars = 3}, "h\xC3\xA9llo", Variant("h\xC3\xA9l"), Variant("abc"), "abc"},
        {"empty keeps the column", {.whenNull = NullWrite::Keep}, "", Variant("old"), Variant("new"), "new"},
    };
    for (const Case& c : cases) {
        // Gives the Keep case something to keep, and differs from what the other cases expect to
        // store.
        db.execute("UPDATE Rec SET Txt = 'old' WHERE Id = 1");
        RowMap<Rec> map;
        map.add("Txt", &Rec::text, c.rule);
        Rec r;
        r.text = c.member;
        store(map, r);
        EXPECT_EQ(shown(stored("Txt")), shown(c.expectStored)) << c.what;
        // Binding the value lets one statement serve for Null and for text with leading and
        // trailing blanks.
        db.execute("UPDATE Rec SET Txt = ? WHERE Id = 1", opt::None, {c.storedForRead});
        EXPECT_EQ(load(map).text, c.expectRead) << c.what;
        // Row values read under the same rules.
        Rec fromValues;
        map.fromValues(RowValues{{"TXT", c.storedForRead}}, fromValues);
        EXPECT_EQ(fromValues.text, c.expectRead) << c.what;
    }
}

TEST_F(RowMapTest, OptionalValuesAndVariants)
{
    // Both columns get a value first, so that the Nulls found later must come from a write.
    db.execute("UPDATE Rec SET Since = ?, Misc = 'kept' WHERE Id = 1", opt::None, {Date::fromYmd(2001, 1, 1)});
    RowMap<Rec> keep;
    keep.add("Since", &Rec::since, {.whenNull = NullWrite::Keep});
    RowMap<Rec> plain;
    plain.add("Since", &Rec::since).add("Misc", &Rec::any);

    Rec r;  // no date, an Empty variant
    store(keep, r);
    EXPECT_EQ(stored("Since").toDate(), Date::fromYmd(2001, 1, 1));
    store(plain, r);
    EXPECT_TRUE(stored("Since").isNull());
    EXPECT_TRUE(stored("Misc").isNull());  // Empty is stored as Null

    // These members start filled, so reading Null has to clear them actively; default ones would
    // pass even if the Null were skipped.
    Rec back;
    back.since = Date::fromYmd(1990, 1, 1);
    back.any = Variant(5);
    back = load(plain, back);
    EXPECT_FALSE(back.since.has_value());
    EXPECT_TRUE(back.any.isNull());  // a Variant member keeps the Null

    r.since = Date::fromYmd(2026, 3, 31);
    store(keep, r);
    EXPECT_EQ(load(plain).since, Date::fromYmd(2026, 3, 31));

    // Misc is still Null from the store through plain, as the keep map does not contain it. The
    // fallback then replaces the Null that a Variant member would otherwise receive.
    RowMap<Rec> fallback;
    fallback.add("Misc", &Rec::any, {.ifNull = Variant("none")});
    EXPECT_EQ(load(fallback).any, Variant("none"));
}

TEST_F(RowMapTest, ReadOnlyWriteOnlyAndWorkedOutColumns)
{
    struct Office {
        std::int32_t id = 0;
        bool nsc = false, rd = false;
        std::string name;
        std::string shown;  // worked out from name when read
        bool operator==(const Office&) const = default;
    };
    // The last two columns are given as functions instead of a member. Misc packs two flags into
    // one text, and Code has a reader but an empty writer, so it takes part in reading only. Its
    // reader ignores the value and uses nsc, which Misc must have set before it.
    const RowMap<Office> map =
        RowMap<Office>()
            .add("Id", &Office::id, {.flags = col::ReadOnly})
            .add("Txt", &Office::name, {.flags = col::WriteOnly})
            .add(RowMap<Office>::Column{"Misc",
                                        [](Office& o, const Variant& v) {
                                            // Null is treated as empty text, which clears both
                                            // flags.
                                            const std::string s = v.isNull() ? "" : v.toString();
                                            o.nsc = s.find('N') != std::string::npos;
                                            o.rd = s.find('R') != std::string::npos;
                                        },
                                        [](const Office& o) -> std::optional<Variant> {
                                            // Each flag has a fixed place, with a blank when it is
                                            // off: nsc false and rd true give a blank followed by
                                            // R. Reading only searches for the letters, so their
                                            // places do not matter there.
                                            return Variant(std::string(o.nsc ? "N" : " ") + (o.rd ? "R" : " "));
                                        }})
            .add(RowMap<Office>::Column{"Code",
                                        [](Office& o, const Variant& v) { o.shown = o.nsc ? "NSC" : "-"; },
                                        {}});
    db.execute("UPDATE Rec SET Txt = 'stored', Misc = 'N R' WHERE Id = 1");
    Office o;
    o.id = 42;
    o.rd = true;
    o.name = "written";
    store(map, o);
    EXPECT_EQ(stored("Id").toLong(), 1);  // the key is never written
    EXPECT_EQ(stored("Txt").toString(), "written");
    EXPECT_EQ(stored("Misc").toString(), " R");
    EXPECT_TRUE(stored("Code").isNull());  // a column the record gives no value

    db.execute("UPDATE Rec SET Txt = 'other', Misc = 'NR' WHERE Id = 1");
    Office in;
    in.name = "mine";
    in = load(map, in);
    EXPECT_EQ(in.id, 1);
    EXPECT_EQ(in.name, "mine");  // write-only: not read back
    EXPECT_TRUE(in.nsc);
    EXPECT_TRUE(in.rd);
    EXPECT_EQ(in.shown, "NSC");  // read after Misc, in the order declared

    const RowValues values = map.toValues(o);
    // A column without a writer is absent from the row values, not present as Null.
    EXPECT_EQ(values.count("Code"), 0u);
    // Read-only holds for recordset writes alone; row values still carry the member's 42.
    EXPECT_EQ(values.at("Id").toLong(), 42);
    EXPECT_EQ(values.at("Txt").toString(), "written");
    // A column the values lack leaves its member alone.
    Office partial;
    partial.id = 5;
    // Were the Misc reader called with Null for the absent column, it would turn this flag off.
    partial.nsc = true;
    map.fromValues(RowValues{{"Id", Variant(8)}}, partial);
    EXPECT_EQ(partial.id, 8);
    EXPECT_TRUE(partial.nsc);
}

TEST_F(RowMapTest, ValueOutOfTheMembersRangeIsAnOverflow)
{
    RowMap<Rec> map;
    // An Integer column feeding an 8-bit member, whose range is -128 to 127: 200 fits the column
    // but not the member, while -128 is the last value that fits.
    map.add("Code", &Rec::tiny);
    db.execute("UPDATE Rec SET Code = 200 WHERE Id = 1");
    expectError(err::Overflow, [&] { load(map); });
    db.execute("UPDATE Rec SET Code = -128 WHERE Id = 1");
    EXPECT_EQ(load(map).tiny, -128);

    RowMap<Rec> bytes;
    bytes.add("Code", &Rec::byte);
    // One above the 255 an unsigned byte can hold.
    db.execute("UPDATE Rec SET Code = 256 WHERE Id = 1");
    expectError(err::Overflow, [&] { load(bytes); });
}

}  // namespace
