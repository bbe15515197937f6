// A record class over its table: find, add, rewrite and delete through the
// row map, numbers drawn inside the caller's transaction.
#include "creation_fixture.h"

#include <kd/data/current_agency.h>
#include <kd/data/lanctrl.h>
#include <kd/data/record.h>

#include <dao/error.h>
#include <dao/tabledesc.h>

#include <optional>
#include <stdexcept>

namespace kd::data::testing {
namespace {

struct Pet {
    // Read-only in the map: the number is drawn by insert, which also puts it into the record. Its
    // 16 bits set the upper limit of 32767 tested below.
    std::int16_t sno = 0;
    std::string name;
    std::int16_t kind = -1;              // -1: none, stored as Null
    std::optional<dao::Currency> price;  // none: Null
    std::int16_t visits = 0;             // kept by another write
    std::string note;                    // blank: the column keeps what it holds

    static const dao::RowMap<Pet>& rowMap()
    {
        // Built once and returned by reference, so it lives as long as the program. Pet_Kind needs
        // both settings: ifNull turns Null into -1 on reading, and whenNull turns -1 back into
        // Null on writing.
        static const dao::RowMap<Pet> map =
            dao::RowMap<Pet>()
                .add("Pet_Sno", &Pet::sno, {.flags = dao::col::ReadOnly})
                .add("Pet_Name", &Pet::name, {.flags = dao::col::Trim})
                .add("Pet_Kind", &Pet::kind, {.ifNull = -1, .whenNull = dao::NullWrite::AsNull})
                .add("Pet_Price", &Pet::price)
                .add("Pet_Visits", &Pet::visits, {.flags = dao::col::ReadOnly})
                .add("Pet_Note", &Pet::note, {.whenNull = dao::NullWrite::Keep});
        return map;
    }
};

dao::TableDesc petsTable()
{
    using dao::DataType;
    // The first index is primary and gives the default key. The second is neither unique nor
    // primary, so it serves as a key only when it is named.
    return {"Pets",
            {dao::Fld("Pet_Sno", DataType::Integer), dao::Text("Pet_Name", 20), dao::Fld("Pet_Kind", DataType::Integer),
             dao::Fld("Pet_Price", DataType::Currency), dao::Fld("Pet_Visits", DataType::Integer),
             dao::Text("Pet_Note", 10)},
            {dao::Idx("O_PET_SNO", "+Pet_Sno", true, true), dao::Idx("O_PET_NAME", "Pet_Name", false, false)}};
}

// A table keyed by two columns, the second descending, with no number.
struct Stay {
    std::int16_t pet = 0;
    std::int32_t night = 0;
    std::string room;

    static const dao::RowMap<Stay>& rowMap()
    {
        static const dao::RowMap<Stay> map = dao::RowMap<Stay>()
                                                 .add("Stay_Pet", &Stay::pet)
                                                 .add("Stay_Night", &Stay::night)
                                                 .add("Stay_Room", &Stay::room);
        return map;
    }
};

dao::TableDesc staysTable()
{
    using dao::DataType;
    // The signs give the sort direction and are not part of the column names; the key columns come
    // out as Stay_Pet and Stay_Night, in this order.
    return {"Stays",
            {dao::Fld("Stay_Pet", DataType::Integer), dao::Fld("Stay_Night", DataType::Long), dao::Text("Stay_Room", 5)},
            {dao::Idx("O_STAY", "+Stay_Pet;-Stay_Night", true, true)}};
}

// Gives each test a common database with empty Pets and Stays tables. The helpers add and read
// rows with plain SQL, past the Record class, so that a mistake in its mapping cannot hide itself
// by being made in both directions.
class RecordTest : public CreationTest {
protected:
    void SetUp() override
    {
        CreationTest::SetUp();
        // The tests set and read the LAN_CTRL rows of Agnt_Agrp 0, so the current agency is put at
        // 0 first.
        gnDataAgntSno = 0;
        gdbCommon = makeCommon();
        dao::createTable(gdbCommon, petsTable());
        dao::createTable(gdbCommon, staysTable());
    }
    void TearDown() override
    {
        // A test that stops halfway may leave a transaction open, and transactions can nest, so
        // they are rolled back until none is left before the base class tears down.
        dao::Workspace w = ws();
        while (w.inTransaction()) w.rollback();
        CreationTest::TearDown();
    }

    // Leaves Pet_Kind, Pet_Price and Pet_Note Null, which the tests of the null rules start from.
    void addPet(int sno, const char* name)
    {
        gdbCommon.execute("INSERT INTO Pets (Pet_Sno, Pet_Name, Pet_Visits) VALUES (?, ?, 0)", dao::opt::FailOnError,
                          {dao::Variant(sno), dao::Variant(std::string(name))});
    }
    // A missing row gives an Empty value and a Null column gives Null, so isEmpty() tells that the
    // row is absent and isNull() that it exists without a value.
    dao::Variant column(const std::string& column, int sno)
    {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT " + column + " AS V FROM Pets WHERE Pet_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(sno)});
        const dao::Variant v = rs.eof() ? dao::Variant() : rs.value("V");
        rs.close();
        return v;
    }
    // Gives the next number the table would hand out, without drawing it; -1 means there is no
    // such row.
    std::int32_t counter(int tabl)
    {
        dao::Recordset rs = gdbCommon.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 0 AND Tabl_Code = ? AND Flt_Code = 0",
            dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(tabl)});
        const std::int32_t v = rs.eof() ? -1 : rs.value("Next_ID").toLong();
        rs.close();
        return v;
    }
    // Commits when the work returns and rolls back when it throws; the exception goes on to the
    // caller.
    void inTransaction(const std::function<void()>& work) { dao::inTransaction(gdbCommon.workspace(), work); }
    // Returns 0 when nothing was thrown. Only dao::Error is caught, so a std::logic_error for a
    // missing transaction still fails the test and is not mistaken for a database error.
    static int errorOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const dao::Error& e) {
            return e.number();
        }
        return 0;
    }

    // Draws the highest Pet_Sno in the table plus one, so the rows a test adds first decide the
    // numbers it expects.
    const Record<Pet> pets{petsTable(), Pet::rowMap(), NumberDraw::tableMaximum("Pet_Sno")};
};

TEST_F(RecordTest, KeyComesFromThePrimaryIndex)
{
    EXPECT_EQ(pets.keyColumns(), std::vector<std::string>{"Pet_Sno"});
    const Record<Stay> stays(staysTable(), Stay::rowMap());
    EXPECT_EQ(stays.keyColumns(), (std::vector<std::string>{"Stay_Pet", "Stay_Night"}));
    dao::TableDesc bare = staysTable();
    // With no index left there is no key to find rows by, and the constructor refuses the table at
    // once, before any database is touched.
    bare.indexes.clear();
    EXPECT_THROW(Record<Stay>(bare, Stay::rowMap()), std::invalid_argument);
    // A table found by an index not marked primary names it.
    EXPECT_EQ((Record<Pet>(petsTable(), Pet::rowMap(), {}, "o_pet_name").keyColumns()),
              std::vector<std::string>{"Pet_Name"});
    // An index name is matched whatever its case, as the lower-case name above shows, but it has
    // to exist in the description.
    EXPECT_THROW(Record<Pet>(petsTable(), Pet::rowMap(), {}, "O_PET_AGE"), std::invalid_argument);
}

TEST_F(RecordTest, RoundTripUnderTheNullRules)
{
    struct Case {
        const char* what;
        std::int16_t kind;
        std::optional<dao::Currency> price;
        bool kindNull, priceNull;
        const char* storedPrice;
    };
    // A Currency holds four decimals, so 125000 units are 12.5. The last case keeps 0 apart from
    // nothing: a kind or price of 0 is stored as 0, not as Null.
    const Case cases[] = {
        {"nothing chosen", -1, std::nullopt, true, true, ""},
        {"a kind and a price", 4, dao::Currency::fromUnits(125000), false, false, "12.5"},
        {"kind 0 is a kind", 0, dao::Currency::fromWhole(0), false, false, "0"},
    };
    // With 3 as the highest number, the three cases draw 4, 5 and 6.
    addPet(3, "Old");
    int expected = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pet p;
        p.name = "  Rex  ";
        p.kind = c.kind;
        p.price = c.price;
        inTransaction([&] { EXPECT_EQ(pets.insert(gdbCommon, p).toLong(), expected); });
        EXPECT_EQ(p.sno, expected);  // the record takes its number
        EXPECT_EQ(column("Pet_Name", expected).toString(), "Rex");
        EXPECT_EQ(column("Pet_Kind", expected).isNull(), c.kindNull);
        EXPECT_EQ(column("Pet_Price", expected).isNull(), c.priceNull);
        if (!c.priceNull) { EXPECT_EQ(column("Pet_Price", expected).toString(), c.storedPrice); }

        Pet back;
        // A value that neither the row nor the default holds: if find skipped a Null column, 99
        // would remain and the check for -1 would fail.
        back.kind = 99;
        ASSERT_TRUE(pets.find(gdbCommon, {dao::Variant(static_cast<std::int16_t>(expected))}, back));
        EXPECT_EQ(back.sno, expected);
        EXPECT_EQ(back.name, "Rex");
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.price, c.price);
        ++expected;
    }
}

TEST_F(RecordTest, UpdateRewritesTheRowAndKeepsReadOnlyAndKeptColumns)
{
    addPet(5, "Tom");
    // Fills the read-only and the kept column behind the record's back, so that the update below
    // has something it could wrongly overwrite.
    gdbCommon.execute("UPDATE Pets SET Pet_Visits = 9, Pet_Note = 'calm', Pet_Kind = 2 WHERE Pet_Sno = 5");
    Pet p;
    ASSERT_TRUE(pets.find(gdbCommon, {dao::Variant(std::int16_t{5})}, p));
    EXPECT_EQ(p.visits, 9);
    // Another write counts a visit while the form holds the record.
    gdbCommon.execute("UPDATE Pets SET Pet_Visits = 10 WHERE Pet_Sno = 5");
    p.name = "Tommy";
    p.kind = -1;
    // A stale count in the record: the row already holds 10, and neither this 0 nor the 9 read
    // earlier may reach it.
    p.visits = 0;
    p.note.clear();
    // Without the row as it was read, update rewrites the writable columns from the record whether
    // they changed or not; that is why the -1 turns the stored kind 2 into Null.
    inTransaction([&] { pets.update(gdbCommon, p); });
    EXPECT_EQ(column("Pet_Name", 5).toString(), "Tommy");
    EXPECT_TRUE(column("Pet_Kind", 5).isNull());
    EXPECT_EQ(column("Pet_Visits", 5).toLong(), 10);     // read-only: never written by update
    EXPECT_EQ(column("Pet_Note", 5).toString(), "calm");  // blank keeps the column

    // A new row takes the read-only column's starting value.
    Pet fresh;
    fresh.name = "New";
    fresh.visits = 0;
    inTransaction([&] { pets.insert(gdbCommon, fresh); });
    // The highest number is 5, so the new row gets 6.
    EXPECT_EQ(fresh.sno, 6);
    EXPECT_EQ(column("Pet_Visits", 6).toLong(), 0);
    // A blank note leaves its column out of the insert as well; a new row has nothing to keep, so
    // it is Null.
    EXPECT_TRUE(column("Pet_Note", 6).isNull());
}

// A posting that moves one value rewrites that column alone: a Null the
// record reads as nothing stays Null, and a column another write changed
// since the row was read keeps that write.
TEST_F(RecordTest, UpdateFromTheRowAsReadWritesOnlyWhatChanged)
{
    addPet(5, "Tom");  // Pet_Kind and Pet_Price Null
    Pet was;
    ASSERT_TRUE(pets.find(gdbCommon, {dao::Variant(std::int16_t{5})}, was));
    // Plays another write that comes between reading the row and saving it; both was and p still
    // say Tom.
    gdbCommon.execute("UPDATE Pets SET Pet_Name = 'Thomas' WHERE Pet_Sno = 5");
    Pet p = was;
    p.price = dao::Currency::fromWhole(250);
    // Only the price differs between p and was, so it alone is written. The name is Tom in both
    // and the kind -1 in both, so Thomas and the Null stay.
    inTransaction([&] { pets.update(gdbCommon, p, was); });
    EXPECT_EQ(column("Pet_Price", 5).toCurrency(), dao::Currency::fromWhole(250));
    EXPECT_EQ(column("Pet_Name", 5).toString(), "Thomas");
    EXPECT_TRUE(column("Pet_Kind", 5).isNull());

    // A change to Null or from it is written like any other; the row given
    // back as it was read writes nothing.
    const Pet now = p;
    p.price.reset();
    p.kind = 0;
    inTransaction([&] { pets.update(gdbCommon, p, now); });
    EXPECT_TRUE(column("Pet_Price", 5).isNull());
    EXPECT_EQ(column("Pet_Kind", 5).toLong(), 0);
    // The record still holds Tom, so a full rewrite would have undone Thomas here.
    inTransaction([&] { pets.update(gdbCommon, p, p); });
    EXPECT_EQ(column("Pet_Name", 5).toString(), "Thomas");

    // Outside a transaction, or on a row gone, nothing is written.
    EXPECT_THROW(pets.update(gdbCommon, p, now), std::logic_error);
    Pet gone = p;
    gone.sno = 9;
    // 3021 is DAO's "No current record". The absent row is reported even though the two records
    // are equal and there is no column to write.
    EXPECT_EQ(errorOf([&] { inTransaction([&] { pets.update(gdbCommon, gone, gone); }); }), 3021);
}

TEST_F(RecordTest, NumberIsDrawnInsideTheTransactionAndGoneOnRollback)
{
    // Makes 8 the next number, the one the checks below look for.
    addPet(7, "Max");
    Pet p;
    p.name = "Outside";
    // Outside a transaction nothing is drawn or written.
    EXPECT_THROW(pets.insert(gdbCommon, p), std::logic_error);
    EXPECT_THROW(pets.update(gdbCommon, p), std::logic_error);
    EXPECT_THROW(pets.remove(gdbCommon, {dao::Variant(std::int16_t{7})}), std::logic_error);
    // Empty, not Null: no row 8 was written by the refused insert.
    EXPECT_TRUE(column("Pet_Sno", 8).isEmpty());
    EXPECT_EQ(column("Pet_Name", 7).toString(), "Max");

    // A save that fails after the insert takes the row and its number back.
    EXPECT_THROW(inTransaction([&] {
                     // The number is in the record at once, so later steps of the same save can
                     // use it for rows that refer to this one.
                     pets.insert(gdbCommon, p);
                     EXPECT_EQ(p.sno, 8);
                     throw std::runtime_error("later step failed");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(column("Pet_Sno", 8).isEmpty());
    Pet again;
    inTransaction([&] { pets.insert(gdbCommon, again); });
    // The rollback took row 8 away, so 7 is the highest again and the same number is drawn,
    // leaving no gap.
    EXPECT_EQ(again.sno, 8);

    // From the next-number table: the counter moves only with a committed save.
    const Record<Pet> counted(petsTable(), Pet::rowMap(),
                              NumberDraw::counter("Pet_Sno", modDWLanCtrl::LanTablCode::Branch));
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 20 WHERE Agnt_Agrp = 0 AND Tabl_Code = ?", dao::opt::FailOnError,
                      {dao::Variant(int{modDWLanCtrl::LanTablCode::Branch})});
    Pet c;
    // Inside the transaction the draw takes 20 and moves the counter on; the rollback undoes both,
    // so the counter reads 20 again and the next insert gets 20 as well.
    EXPECT_THROW(inTransaction([&] {
                     counted.insert(gdbCommon, c);
                     EXPECT_EQ(c.sno, 20);
                     throw std::runtime_error("later step failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(counter(modDWLanCtrl::LanTablCode::Branch), 20);
    EXPECT_TRUE(column("Pet_Sno", 20).isEmpty());
    inTransaction([&] { counted.insert(gdbCommon, c); });
    EXPECT_EQ(c.sno, 20);
    // After the commit the counter stands one past the number given out. It does not look at the
    // table, whose highest number before was only 8.
    EXPECT_EQ(counter(modDWLanCtrl::LanTablCode::Branch), 21);
    EXPECT_FALSE(column("Pet_Sno", 20).isEmpty());
}

TEST_F(RecordTest, MissingRowsAndExhaustedNumbers)
{
    Pet p;
    p.name = "untouched";
    EXPECT_FALSE(pets.find(gdbCommon, {dao::Variant(std::int16_t{1})}, p));
    // A Null in the key matches no row; it is an ordinary "not found", not an error.
    EXPECT_FALSE(pets.find(gdbCommon, {dao::Variant(dao::Null)}, p));
    // A find that fails leaves the record as it was, so callers have to test the result before
    // they use the fields.
    EXPECT_EQ(p.name, "untouched");
    p.sno = 1;
    EXPECT_EQ(errorOf([&] { inTransaction([&] { pets.update(gdbCommon, p); }); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { inTransaction([&] { pets.remove(gdbCommon, {dao::Variant(std::int16_t{1})}); }); }),
              dao::err::NoCurrentRecord);
    // A 16-bit number column has no number past 32767.
    addPet(32767, "Last");
    // The draw would give 32767 + 1 = 32768, which the column cannot hold; it fails with Overflow
    // and does not wrap to a negative number.
    EXPECT_EQ(errorOf([&] { inTransaction([&] { pets.insert(gdbCommon, p); }); }), dao::err::Overflow);
    // The record gets its number only from a draw that succeeds, so it still has the 1 set above.
    EXPECT_EQ(p.sno, 1);
    EXPECT_TRUE(pets.exists(gdbCommon, {dao::Variant(std::int16_t{32767})}));
    inTransaction([&] { pets.remove(gdbCommon, {dao::Variant(std::int16_t{32767})}); });
    EXPECT_FALSE(pets.exists(gdbCommon, {dao::Variant(std::int16_t{32767})}));
}

TEST_F(RecordTest, KeyedTableWithoutNumber)
{
    const Record<Stay> stays(staysTable(), Stay::rowMap());
    Stay a{2, 20240101, "A1"}, b{2, 20240102, "B7"};
    inTransaction([&] {
        // With no number to draw, the key comes from the record itself and insert returns an Empty
        // value.
        EXPECT_TRUE(stays.insert(gdbCommon, a).isEmpty());
        stays.insert(gdbCommon, b);
    });
    Stay found;
    // Key parts are given in the order of the index: pet first, then night.
    ASSERT_TRUE(stays.find(gdbCommon, {dao::Variant(std::int16_t{2}), dao::Variant(20240102)}, found));
    EXPECT_EQ(found.room, "B7");
    b.room = "C3";
    inTransaction([&] { stays.update(gdbCommon, b); });
    // Both stays belong to pet 2, so A1 here shows that update matched the night too and changed
    // only the row of b.
    ASSERT_TRUE(stays.find(gdbCommon, stays.keyOf(a), found));
    EXPECT_EQ(found.room, "A1");
    ASSERT_TRUE(stays.find(gdbCommon, stays.keyOf(b), found));
    EXPECT_EQ(found.room, "C3");
    // A key with a part missing names no row.
    EXPECT_FALSE(stays.exists(gdbCommon, {dao::Variant(std::int16_t{2}), dao::Variant(dao::Null)}));
}

// The key's values as the map writes them: a column mapped twice gives its
// later value, names match whatever their case, and a key column the map
// gives no value for is Null.
TEST_F(RecordTest, KeyValuesFollowTheMap)
{
    // Stay_Pet is mapped to pet and then, in capitals, to night. The later entry wins, so the key
    // starts with 20240101 and not with 2, while stay_night still fills the second part.
    static const dao::RowMap<Stay> twice = dao::RowMap<Stay>()
                                               .add("Stay_Pet", &Stay::pet)
                                               .add("stay_night", &Stay::night)
                                               .add("Stay_Room", &Stay::room)
                                               .add("STAY_PET", &Stay::night);
    const Record<Stay> stays(staysTable(), twice);
    EXPECT_EQ(stays.keyOf({2, 20240101, "A1"}),
              (std::vector<dao::Variant>{dao::Variant(20240101), dao::Variant(20240101)}));

    static const dao::RowMap<Stay> noNight = dao::RowMap<Stay>().add("Stay_Pet", &Stay::pet).add("Stay_Room", &Stay::room);
    const std::vector<dao::Variant> key = Record<Stay>(staysTable(), noNight).keyOf({3, 20240101, "B2"});
    // The key keeps a place for each index column even when the map lacks one, so later parts do
    // not move up; the size is checked before the parts are read.
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], dao::Variant(std::int16_t{3}));
    EXPECT_TRUE(key[1].isNull());
}

}  // namespace
}  // namespace kd::data::testing
