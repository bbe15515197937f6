// The holders' and nominees' rows of an account, written through their
// records inside the account's save.
#include "creation_fixture.h"

#include <kd/data/account_entry.h>
#include <kd/data/holders.h>
#include <kd/data/nominees.h>
#include <kd/data/tables.h>

#include <stdexcept>

namespace kd::data::testing {
namespace {

// Checks how holder and nominee rows are written, against a common file that gets the two empty
// tables in SetUp. A test seeds rows with SQL or fills the globals gNomineeList and
// gNomineeDeleted, runs the writer inside a transaction, and reads single columns back through
// value(). Because the nominee hand-over lives in globals, the fixture calls ResetNomineeList both
// before and after a test. RefusedAccountWrite is called without an outer transaction, since it
// commits or takes back its own work.
class AccountPeopleTest : public CreationTest {
protected:
    void SetUp() override
    {
        CreationTest::SetUp();
        gdbPos = makeCommon();
        dao::createTable(gdbPos, tables::BH_Holder());
        dao::createTable(gdbPos, tables::Nominee());
        ResetNomineeList();
    }
    void TearDown() override
    {
        // A test that stops early can leave a transaction open. The loop ends nested ones too, and
        // it runs before the base class tears down.
        dao::Workspace w = ws();
        while (w.inTransaction()) w.rollback();
        ResetNomineeList();
        CreationTest::TearDown();
    }
    dao::Variant value(const std::string& sql, std::vector<dao::Variant> params = {})
    {
        // Gives the first column of the first row. No row at all gives an empty Variant, which
        // isEmpty() can tell; the value is taken before the recordset is closed.
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, std::move(params));
        const dao::Variant v = rs.eof() ? dao::Variant() : rs.field(0).value();
        rs.close();
        return v;
    }
    void save(const std::function<void()>& work) { dao::inTransaction(gdbPos.workspace(), work); }
};

TEST_F(AccountPeopleTest, HoldersRowRoundTripsAndReadsNullsAsBlanks)
{
    // The columns left out stay Null, so the load below has to turn them into blanks.
    gdbPos.execute("INSERT INTO BH_Holder (BH_SrNo, Schm_Idno, Scheme, BH_Name) VALUES (4, 70, 5, 'Old Row')",
                   dao::opt::FailOnError);
    AccountHolders h;
    ASSERT_TRUE(h.load(gdbPos, 5, 70));
    EXPECT_EQ(h.first.name, "Old Row");
    EXPECT_EQ(h.first.relation, 0) << "a Null relation reads as none";
    EXPECT_EQ(h.first.dob, dao::Date()) << "a Null date reads as the zero date";
    // Comparing the whole entry catches a non-blank value in whichever field of the second holder
    // it turns up.
    EXPECT_EQ(h.second, HolderEntry{});

    h.second.name = "Second";
    h.second.relation = 6;
    h.second.dob = dao::Date::fromYmd(2001, 2, 3);
    h.second.add4 = "Pune";
    // The row is found by scheme 5 and account 70, so serial 4 is kept and no second row appears;
    // 21 ends up in Indv_Sno.
    save([&] { h.save(gdbPos, 5, 70, 21); });
    EXPECT_EQ(value("SELECT COUNT(*) FROM BH_Holder").toLong(), 1) << "the stored row is rewritten";
    EXPECT_EQ(value("SELECT BH_Name_1 FROM BH_Holder WHERE BH_SrNo = 4").toString(), "Second");
    EXPECT_EQ(value("SELECT BH_Relation_1 FROM BH_Holder WHERE BH_SrNo = 4").toLong(), 6);
    EXPECT_EQ(value("SELECT BH_Add4_1 FROM BH_Holder WHERE BH_SrNo = 4").toString(), "Pune");
    EXPECT_EQ(value("SELECT Indv_Sno FROM BH_Holder WHERE BH_SrNo = 4").toLong(), 21);
    AccountHolders again;
    ASSERT_TRUE(again.load(gdbPos, 5, 70));
    EXPECT_EQ(again.second.dob, dao::Date::fromYmd(2001, 2, 3));
    EXPECT_EQ(again.first.name, "Old Row");
}

TEST_F(AccountPeopleTest, HoldersSerialIsDrawnInTheSaveAndGoesBackWithIt)
{
    // Serial 9 belongs to another account and scheme, yet the next one drawn is 10: serials run
    // over the whole table, not per account.
    gdbPos.execute("INSERT INTO BH_Holder (BH_SrNo, Schm_Idno, Scheme, BH_Name) VALUES (9, 1, 1, 'Other')",
                   dao::opt::FailOnError);
    AccountHolders h;
    h.first.name = "Guardian";
    // Without an open transaction the save throws and leaves no row, which the empty result after
    // the rollback confirms.
    EXPECT_THROW(h.save(gdbPos, 5, 80, 3), std::logic_error);
    dao::Workspace w = gdbPos.workspace();
    w.beginTrans();
    h.save(gdbPos, 5, 80, 3);
    EXPECT_EQ(value("SELECT BH_SrNo FROM BH_Holder WHERE Schm_Idno = 80").toLong(), 10);
    w.rollback();
    EXPECT_TRUE(value("SELECT BH_SrNo FROM BH_Holder WHERE Schm_Idno = 80").isEmpty());
    // The rollback removed row 10, so the highest serial is 9 again and the same object draws 10 a
    // second time.
    save([&] { h.save(gdbPos, 5, 80, 3); });
    EXPECT_EQ(value("SELECT BH_SrNo FROM BH_Holder WHERE Schm_Idno = 80").toLong(), 10);
}

TEST_F(AccountPeopleTest, NomineeRecordReadsNullsAndKeepsWhatARewriteDoesNotGive)
{
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme, Indv_Idno, Nomi_Name, Nomi_Date) "
                   "VALUES (5, 40, 5, 7, 'Kiran', ?)",
                   dao::opt::FailOnError, {dao::Variant(dao::Date::fromYmd(2020, 1, 1))});
    NomineeRec n;
    ASSERT_TRUE(NomineeRec::record().find(gdbPos, {dao::Variant(5)}, n));
    EXPECT_EQ(n.Nomi_Name, "Kiran");
    EXPECT_EQ(n.Nomi_Share, 0.0f);
    EXPECT_EQ(n.Nomi_Upto, dao::Date()) << "an active nominee's Null end reads as the zero date";
    EXPECT_EQ(n.NG_Name, "");

    // An unset date here, with nullopt passed to the store, means no date is given, so the stored
    // 1 January 2020 stays.
    n.Nomi_Date.reset();
    // Neither this 99 nor the 8 passed to the store may replace the stored 7.
    n.Indv_Idno = 99;
    // Blanks are trimmed before the cut to 30 characters. Cutting first would lose two places to
    // the leading blanks and end at "runs p" instead of "runs pas".
    n.NG_Name = "  A guardian whose name runs past thirty  ";
    n.Nomi_Share = 50;
    gNomineeList = {n};
    save([&] { StoreNomineeList(gdbPos, 5, 40, 8, std::nullopt); });
    EXPECT_EQ(value("SELECT Nomi_Date FROM Nominee WHERE Nomi_Sno = 5").toDate(), dao::Date::fromYmd(2020, 1, 1));
    EXPECT_EQ(value("SELECT Indv_Idno FROM Nominee WHERE Nomi_Sno = 5").toLong(), 7) << "the subscriber stays";
    EXPECT_EQ(value("SELECT NG_Name FROM Nominee WHERE Nomi_Sno = 5").toString(), "A guardian whose name runs pas");
    EXPECT_EQ(value("SELECT Nomi_Share FROM Nominee WHERE Nomi_Sno = 5").toDouble(), 50.0);
}

TEST_F(AccountPeopleTest, NomineeOfAnotherAccountIsNotRewrittenAndADrawnSerialGoesBackOnRollback)
{
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme, Nomi_Name) VALUES (5, 41, 5, 'Theirs')",
                   dao::opt::FailOnError);
    NomineeRec mine;
    mine.Nomi_Sno = 5;  // a serial that now names another account's row
    mine.Nomi_Name = "Mine";
    gNomineeList = {mine};
    // The deletion list names the other account's row as well, so deleting by serial alone would
    // remove it.
    gNomineeDeleted = {5};
    dao::Workspace w = gdbPos.workspace();
    w.beginTrans();
    StoreNomineeList(gdbPos, 5, 40, 7, dao::Date::fromYmd(2024, 4, 1));
    // Serial 5 is not a row of account 40, so the nominee is inserted under 5 + 1 = 6, and the new
    // serial is written back into the global list.
    EXPECT_EQ(gNomineeList[0].Nomi_Sno, 6);
    w.rollback();
    EXPECT_EQ(value("SELECT COUNT(*) FROM Nominee").toLong(), 1);
    EXPECT_EQ(value("SELECT Nomi_Name FROM Nominee WHERE Nomi_Sno = 5").toString(), "Theirs");

    // The rollback does not touch memory: the list still says 6, though no such row exists now.
    // The store must insert again rather than rewrite nothing.
    save([&] { StoreNomineeList(gdbPos, 5, 40, 7, dao::Date::fromYmd(2024, 4, 1)); });
    EXPECT_EQ(value("SELECT Nomi_Name FROM Nominee WHERE Nomi_Sno = 5").toString(), "Theirs");
    EXPECT_EQ(value("SELECT Schm_Idno FROM Nominee WHERE Nomi_Name = 'Mine'").toLong(), 40);
    EXPECT_EQ(value("SELECT Nomi_Sno FROM Nominee WHERE Nomi_Name = 'Mine'").toLong(), 6)
        << "the serial drawn in the rolled-back save is drawn again";
}

TEST_F(AccountPeopleTest, ANominationDatedBeforeTheStartRunsFromItWhenAsked)
{
    const dao::Date start = dao::Date::fromYmd(2020, 6, 15);
    const auto entry = [](const char* name, dao::Date from) {
        NomineeRec n;
        n.Nomi_Name = name;
        n.Nomi_From = from;
        return n;
    };
    gNomineeList = {entry("Before", dao::Date::fromYmd(2020, 1, 1)), entry("Undated", dao::Date()),
                    entry("After", dao::Date::fromYmd(2020, 7, 1))};
    // The last argument is the earliest start allowed: 1 January and the zero date become 15 June,
    // while 1 July is later and stays.
    save([&] { StoreNomineeList(gdbPos, 8, 40, 7, start, start); });
    const auto from = [&](const char* name) {
        return value("SELECT Nomi_From FROM Nominee WHERE Nomi_Name = ?", {dao::Variant(name)}).toDate();
    };
    EXPECT_EQ(from("Before"), start);
    EXPECT_EQ(from("Undated"), start);
    EXPECT_EQ(from("After"), dao::Date::fromYmd(2020, 7, 1));

    // Without it the nomination keeps its own date.
    gNomineeList = {entry("Kept", dao::Date::fromYmd(2020, 1, 1))};
    save([&] { StoreNomineeList(gdbPos, 8, 41, 7, start); });
    EXPECT_EQ(from("Kept"), dao::Date::fromYmd(2020, 1, 1));
}

TEST_F(AccountPeopleTest, TheHandOverComesBackUnlessTheSaveThatSpendsItHeld)
{
    NomineeRec n;
    n.Nomi_Name = "Handed over";
    gNomineeList = {n};
    gNomineeDeleted = {3};
    {
        // The guard puts both globals back when it goes out of scope, so the inner braces make
        // that happen before the checks.
        NomineeHandOverKeep keep;
        // A save that fills the serials and clears the deletions, then is taken back.
        gNomineeList[0].Nomi_Sno = 12;
        gNomineeDeleted.clear();
    }
    ASSERT_EQ(gNomineeList.size(), 1u);
    EXPECT_EQ(gNomineeList[0].Nomi_Sno, 0);
    EXPECT_EQ(gNomineeDeleted, std::vector<std::int32_t>{3});
    {
        NomineeHandOverKeep keep;
        gNomineeList[0].Nomi_Sno = 12;
        gNomineeDeleted.clear();
        // After spent() the destructor leaves the globals alone, so serial 12 and the cleared
        // deletions stand.
        keep.spent();
    }
    EXPECT_EQ(gNomineeList[0].Nomi_Sno, 12);
    EXPECT_TRUE(gNomineeDeleted.empty());
}

TEST_F(AccountPeopleTest, ARefusalInsideTheWriteTakesItAllBackAndComesOutAsItsText)
{
    // Each attempt passes its own serial, so a row left behind shows in the count and not as a key
    // clash.
    const std::string row = "INSERT INTO BH_Holder (BH_SrNo, Schm_Idno, Scheme, BH_Name) VALUES (?, 70, 5, 'Row')";
    const auto rows = [&] { return value("SELECT COUNT(*) FROM BH_Holder").toLong(); };

    EXPECT_EQ(RefusedAccountWrite(gdbPos, [&] { gdbPos.execute(row, dao::opt::FailOnError, {1}); }), std::nullopt);
    EXPECT_EQ(rows(), 1) << "a write not refused is committed";

    // The insert comes before the throw, so there is a written row for the refusal to take back.
    const std::optional<std::string> refused = RefusedAccountWrite(gdbPos, [&] {
        gdbPos.execute(row, dao::opt::FailOnError, {2});
        throw AccountWriteRefused("Not allowed to change the account");
    });
    EXPECT_EQ(refused, std::optional<std::string>("Not allowed to change the account"));
    EXPECT_EQ(rows(), 1) << "the refused write's row is taken back";
    EXPECT_FALSE(ws().inTransaction());

    // Any other failure is no refusal: it takes the write back and goes on up.
    EXPECT_THROW(RefusedAccountWrite(gdbPos,
                                     [&] {
                                         gdbPos.execute(row, dao::opt::FailOnError, {3});
                                         throw std::logic_error("broken");
                                     }),
                 std::logic_error);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(ws().inTransaction());
}

}  // namespace
}  // namespace kd::data::testing
