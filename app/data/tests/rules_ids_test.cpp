// Next identifiers by table maximum, read inside the save's write
// transaction.
#include "scheme_tables_fixture.h"

#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <functional>
#include <stdexcept>

namespace kd::data::rules {
namespace {

// Ties a drawing function to the table and column whose maximum it reads, so that one loop can put
// every function through the same cases. The name serves the failure messages and the lookup in
// idMember.
struct IdMember {
    const char* name;
    std::function<std::int32_t(dao::Database&)> next;
    const char* table;
    const char* field;
};

const std::vector<IdMember>& idMembers()
{
    // Built once on the first call and kept until the program ends, which is why idMember and the
    // tests may hold references to its elements.
    static const std::vector<IdMember> members{
        {"NextBHSrNo", NextBHSrNo, "BH_Holder", "BH_SrNo"},
        {"NextNomiSno", NextNomiSno, "Nominee", "Nomi_sno"},
        {"NextRDId", NextRDId, "RD_Main", "RD_IDNO"},
        {"NextRDTranId", NextRDTranId, "RD_Tran", "Tran_Idno"},
        {"NextSBId", NextSBId, "SB_Main", "SB_IDNo"},
        {"NextSBTranId", NextSBTranId, "SB_Tran", "Tran_IDNo"},
        {"NextFDTranId", NextFDTranId, "FD_Tran", "Tran_IDNo"},
        {"NextMISTranId", NextMISTranId, "MIS_Tran", "Tran_IDNo"},
        {"NextCommId", NextCommId, "Comm_Recv", "Comm_Idno"},
        {"NextDlyRDTranId", NextDlyRDTranId, "DlyRD_Tran", "Tran_IdNo"},
        {"NextPPFId", NextPPFId, "PPF_Main", "PPF_Idno"},
        {"NextPPFTranId", NextPPFTranId, "PPF_Tran", "Tran_Idno"},
    };
    return members;
}

const IdMember& idMember(const std::string& name)
{
    for (const auto& m : idMembers())
        if (name == m.name) return m;
    // A misspelt name stops the test with that name in the exception instead of quietly testing
    // another table.
    throw std::invalid_argument(name);
}

class RulesIds : public testing::SchemeTablesTest {
protected:
    void addNumbered(const IdMember& m, const dao::Variant& number)
    {
        // Table and column names cannot be bound as parameters, so they are joined into the text,
        // while the number is bound. Only the identifier column is filled, so this works as long
        // as the other columns of these tables may be left out.
        db.execute(std::string("INSERT INTO [") + m.table + "] ([" + m.field + "]) VALUES (?)", dao::opt::FailOnError,
                   {number});
    }
    std::int32_t drawInTransaction(const IdMember& m)
    {
        std::int32_t n = 0;
        // The number is carried out through the captured n. Drawing stores and reserves nothing:
        // until a row with that number is written, a further draw gives the same one.
        dao::inTransaction(db.workspace(), [&] { n = m.next(db); });
        return n;
    }
};

TEST_F(RulesIds, NoNumberIsDrawnOutsideAWriteTransaction)
{
    // The tables are still empty here, so the refusal comes from the missing transaction and not
    // from the data.
    for (const auto& m : idMembers()) EXPECT_THROW(m.next(db), std::logic_error) << m.name;
    // Not even on a table that has rows: the answer could already be stale.
    addNumbered(idMembers().front(), 5);
    EXPECT_THROW(idMembers().front().next(db), std::logic_error);
}

TEST_F(RulesIds, TheLargestNumberPlusOne)
{
    struct Case {
        const char* what;
        std::vector<dao::Variant> numbers;
        std::int32_t expected;
    };
    // The maximum counts from 0 upwards: an empty table gives 0 + 1, and so does one holding only
    // -4, where the plain largest plus one would be -3. Gaps are not filled, so 3, 41 and 7 give
    // 42.
    const std::vector<Case> cases{
        {"empty table", {}, 1},
        {"only a 0", {0}, 1},
        {"gaps below the largest", {3, 41, 7}, 42},
        {"negative numbers", {-4}, 1},
    };
    for (const auto& m : idMembers())
        for (const auto& c : cases) {
            // The cases share one database, so rows of the previous case would otherwise raise the
            // maximum.
            db.execute(std::string("DELETE FROM [") + m.table + "]");
            for (const auto& n : c.numbers) addNumbered(m, n);
            EXPECT_EQ(drawInTransaction(m), c.expected) << m.name << ": " << c.what;
        }
}

TEST_F(RulesIds, RowsStoredEarlierInTheSameSaveCount)
{
    const IdMember& rdTran = idMember("NextRDTranId");
    addNumbered(rdTran, 10);
    dao::inTransaction(db.workspace(), [&] {
        const std::int32_t first = NextRDTranId(db);
        // The row is not committed yet, but the next draw runs in the same transaction and sees
        // it, so 11 is followed by 12. Without this insert the second draw would return 11 again.
        addNumbered(rdTran, first);
        EXPECT_EQ(first, 11);
        EXPECT_EQ(NextRDTranId(db), 12);
        // The deposit just written is the largest minus one's successor.
        EXPECT_EQ(NextRDTranId(db) - 1, first);
    });
}

TEST_F(RulesIds, OnlyTheLastNumberComesBackAfterADelete)
{
    const IdMember& rd = idMember("NextRDId");
    for (int n : {1, 2, 3}) addNumbered(rd, n);
    db.execute("DELETE FROM RD_Main WHERE RD_IDNO = 2");
    // The gap at 2 stays unused because 3 is still the largest. The 4 is drawn but not stored, so
    // once row 3 is deleted the largest is 1 and the next number is 2, one that was in use before.
    EXPECT_EQ(drawInTransaction(rd), 4);
    db.execute("DELETE FROM RD_Main WHERE RD_IDNO = 3");
    EXPECT_EQ(drawInTransaction(rd), 2);
}

TEST_F(RulesIds, TheLastLongNumberIsAnOverflow)
{
    const IdMember& comm = idMember("NextCommId");
    // This is the largest 32-bit signed value, so the successor does not fit. It must be reported
    // as an error and not wrap round to a negative identifier.
    addNumbered(comm, 2147483647);
    try {
        drawInTransaction(comm);
        FAIL() << "no overflow";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::Overflow);
    }
}

// A second workstation (a workspace of its own on the same file) cannot
// begin its save while the first holds the write lock, so it cannot read
// the maximum the first is about to use; once the first is stored it reads
// the next one.
TEST_F(RulesIds, TwoWorkstationsNeverDrawTheSameNumber)
{
    const std::string file = db.name();
    dao::Engine& engine = dao::Engine::instance();
    const int keepTimeout = engine.lockTimeout();
    // The timeout belongs to the engine and not to one workspace, so the old value is kept and put
    // back at the end for the tests that follow.
    engine.setLockTimeout(200);
    dao::Workspace other = engine.createWorkspace();
    dao::Database otherDb = other.openDatabase(file);

    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    const std::int32_t mine = NextRDId(db);
    EXPECT_EQ(mine, 1);
    EXPECT_THROW(other.beginTrans(), dao::Error);
    // The refused begin must leave no half-open transaction behind, since the same workspace
    // begins its own save further down.
    EXPECT_FALSE(other.inTransaction());
    // The row has to be stored before the commit releases the lock; otherwise the second
    // workstation would find the table empty and draw 1 as well.
    addNumbered(idMember("NextRDId"), mine);
    ws.commitTrans();

    std::int32_t theirs = 0;
    dao::inTransaction(other, [&] { theirs = NextRDId(otherDb); });
    EXPECT_EQ(theirs, 2);
    otherDb.close();
    engine.setLockTimeout(keepTimeout);
}

}  // namespace
}  // namespace kd::data::rules
