// The forced opening balance: which dates OK takes, asks about or refuses,
// and the balance it stores, on a small account with rows around the date.
#include "fixture.h"

#include <dailyrd/forced_balance.h>
#include <dailyrd/postings.h>
#include <dailyrd/rules.h>

#include <dao/error.h>

#include <testsupport/dao_print.h>

namespace kd::schemes::dailyrd {
namespace {

using testing::rs;
using testing::ymd;

class DlyRDForcedBalance : public testing::DailyRdFileTest {
protected:
    // Stores bal as given, without working it out from rows, so a test can start from a balance
    // that a save must replace or a refusal must keep.
    void addAccount(int idNo, dao::Date start, const dao::Variant& forceDate, dao::Currency forceAmt,
                    dao::Currency bal)
    {
        db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Indv_Sno, Start_Date, ForceOB_Date, ForceOB_Amt, Acnt_Bal)"
                   " VALUES (?, 1, ?, ?, ?, ?)",
                   dao::opt::FailOnError, {idNo, start, forceDate, forceAmt, bal});
    }
    // The column name is joined into the SQL because a parameter can stand for a value but not for
    // a column; the account number is bound as usual.
    dao::Variant field(int idNo, const char* name)
    {
        dao::Recordset r = db.openRecordset(std::string("SELECT ") + name + " FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                            dao::RecordsetType::Snapshot, dao::opt::None, {idNo});
        const dao::Variant v = r.value(name);
        r.close();
        return v;
    }
    // Dereferences the result unchecked, so the account must have been added first.
    DlyRDAccount account(int idNo) { return *ReadDlyRDAccount(db, idNo); }
};

// Account 1 starts on 10/01 and has a forced date of 01/03, which gives three ranges: before 10/01
// is BadDate, 10/01 to 29/02 is AskEarlier, and 01/03 onward is Save. The cases sit on both sides
// of each limit.
TEST_F(DlyRDForcedBalance, DatesAreTakenAskedAboutOrRefused)
{
    addAccount(1, ymd(2024, 1, 10), dao::Variant(ymd(2024, 3, 1)), rs(400), rs(400));
    // The zero date means no forced date is set. With nothing to be earlier than, the start date
    // itself gives Save instead of AskEarlier.
    addAccount(2, ymd(2024, 1, 10), dao::Variant(dao::Date()), rs(0), rs(0));
    struct Case {
        const char* what;
        int account;
        std::optional<dao::Date> date;
        ForcedBalanceCheck expected;
        // Cases that are about the date leave this out and get a valid amount, so the amount
        // cannot decide their result.
        dao::Currency amount = rs(250);
    };
    const std::vector<Case> cases{
        {"no date", 1, std::nullopt, ForcedBalanceCheck::BadDate},
        {"the zero date", 1, dao::Date(), ForcedBalanceCheck::BadDate},
        {"a day before the start", 1, ymd(2024, 1, 9), ForcedBalanceCheck::BadDate},
        {"the start date, before the current forced date", 1, ymd(2024, 1, 10), ForcedBalanceCheck::AskEarlier},
        {"a day before the current forced date", 1, ymd(2024, 2, 29), ForcedBalanceCheck::AskEarlier},
        {"the current forced date", 1, ymd(2024, 3, 1), ForcedBalanceCheck::Save},
        {"after it", 1, ymd(2024, 5, 1), ForcedBalanceCheck::Save},
        {"no forced date yet: the start date", 2, ymd(2024, 1, 10), ForcedBalanceCheck::Save},
        {"no forced date yet: a day before the start", 2, ymd(2024, 1, 9), ForcedBalanceCheck::BadDate},
        {"an amount of 0", 1, ymd(2024, 5, 1), ForcedBalanceCheck::Save, rs(0)},
        {"an amount below 0", 1, ymd(2024, 5, 1), ForcedBalanceCheck::BadAmount, rs(-1)},
        {"a bad date is said before a bad amount", 1, ymd(2024, 1, 9), ForcedBalanceCheck::BadDate, rs(-1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckForcedBalance(account(c.account), c.date, c.amount), c.expected) << c.what;
}

TEST_F(DlyRDForcedBalance, TheCurrentForcedBalanceIsNoneForTheZeroDate)
{
    addAccount(1, ymd(2024, 1, 10), dao::Variant(ymd(2024, 3, 1)), rs(400), rs(400));
    // The amount of 250 is there on purpose: the zero date alone makes the forced balance absent,
    // whatever amount is stored beside it.
    addAccount(2, ymd(2024, 1, 10), dao::Variant(dao::Date()), rs(250), rs(0));
    const auto one = CurrentForcedBalance(account(1));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->date, ymd(2024, 3, 1));
    EXPECT_EQ(one->amount, rs(400));
    EXPECT_FALSE(CurrentForcedBalance(account(2)).has_value());
}

// The stored balance is the forced amount plus deposits less withdrawals whose Tran_Date is on or
// after the forced date. For 01/03 that is 500 + 100 - 30 + 50 = 620; one day later the two rows
// of 01/03 drop out and 550 is left.
TEST_F(DlyRDForcedBalance, SavingStoresTheAmountAndTheBalanceFromTheRowsOnOrAfterIt)
{
    struct Case {
        const char* what;
        dao::Date date;
        dao::Currency amount;
        dao::Currency balance;
    };
    // Rows: 20 on 10/01, 100 deposit and 30 withdrawal on 01/03, 50 on 05/03, an unpaid due, another account's 999.
    const std::vector<Case> cases{
        {"rows on the date count on top of it", ymd(2024, 3, 1), rs(500), rs(500 + 100 - 30 + 50)},
        {"rows before the date do not count", ymd(2024, 3, 2), rs(500), rs(500 + 50)},
        {"no row on or after it: the forced amount", ymd(2024, 3, 6), rs(500), rs(500)},
        {"from the start date every row counts", ymd(2024, 1, 10), rs(0), rs(20 + 100 - 30 + 50)},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Each case has its own account and row numbers, 11 to 15 for the first and 21 to 25 for
        // the second, so rows left by earlier cases do not disturb it.
        ++id;
        // The starting balance of 1 matches none of the expected results, so a save that left
        // Acnt_Bal as it was would fail every case.
        addAccount(id, ymd(2024, 1, 10), dao::Variant(ymd(2024, 1, 10)), rs(0), rs(1));
        addTran(id, id * 10 + 1, 1, ymd(2024, 1, 10), rs(20), ymd(2024, 1, 10), rs(20));
        addTran(id, id * 10 + 2, 1, dao::Date(), rs(0), ymd(2024, 3, 1), rs(100));
        addTran(id, id * 10 + 3, 5, dao::Date(), rs(0), ymd(2024, 3, 1), rs(30));
        addTran(id, id * 10 + 4, 1, dao::Date(), rs(0), ymd(2024, 3, 5), rs(50));
        // A due not yet paid has a zero Tran_Date and a zero Tran_Amt. Its Due_Amt of 20 would
        // show up in the result if dues were summed instead of payments.
        addTran(id, id * 10 + 5, 1, ymd(2024, 3, 10), rs(20), dao::Date(), rs(0));
        // Falls on the forced date of the first case but belongs to another account, so a sum not
        // limited by account would be 999 too high.
        addTran(900 + id, 900 + id, 1, dao::Date(), rs(0), ymd(2024, 3, 1), rs(999));
        EXPECT_EQ(SaveForcedBalance(db, id, c.date, c.amount), c.balance) << c.what;
        EXPECT_EQ(field(id, "Acnt_Bal").toCurrency(), c.balance) << c.what;
        EXPECT_EQ(field(id, "ForceOB_Amt").toCurrency(), c.amount) << c.what;
        EXPECT_EQ(field(id, "ForceOB_Date").toDate(), c.date) << c.what;
    }
}

// The saved balance, the balance moved by a posting and the balance summed from the rows must
// follow the same rule for the forced date itself: a row on that date counts on top of the forced
// amount, here 500 + 100 = 600.
TEST_F(DlyRDForcedBalance, ABalanceSavedAgreesWithLaterPostingsOnItsDate)
{
    addAccount(1, ymd(2024, 1, 10), dao::Variant(ymd(2024, 1, 10)), rs(0), rs(0));
    EXPECT_EQ(SaveForcedBalance(db, 1, ymd(2024, 3, 1), rs(500)), rs(500));
    // A deposit on the forced date moves the balance as the save would count it.
    const std::int32_t n = DlyRDDepoApply(1, 0, ymd(2024, 3, 1), rs(100), "Extra", db);
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), rs(600));
    EXPECT_EQ(DlyRDBalanceFrom(db, 1, ymd(2024, 3, 1), rs(500)), rs(600));
    // The period starts the day after the deposit, so its opening balance already includes it.
    const DlyRDOpening o = GetDlyRDBalance(db, 1, ymd(2024, 3, 2), ymd(2024, 3, 31));
    EXPECT_EQ(o.balance, rs(600));
    // The undo needs the row number that the posting returned, and takes the 100 off again.
    DlyRDDepoUndo(1, n, db);
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), rs(500));
}

// Tries a date before the start, the zero date, a negative amount and an unknown account. The
// first three raise dao::Error, the missing account DlyRDError. The account begins consistent, 400
// forced plus the 70 deposit, and all three stored fields must still hold their old values
// afterwards.
TEST_F(DlyRDForcedBalance, ARefusedSaveWritesNothing)
{
    addAccount(1, ymd(2024, 1, 10), dao::Variant(ymd(2024, 3, 1)), rs(400), rs(470));
    addTran(1, 1, 1, dao::Date(), rs(0), ymd(2024, 3, 1), rs(70));
    EXPECT_THROW(SaveForcedBalance(db, 1, ymd(2024, 1, 9), rs(900)), dao::Error);
    EXPECT_THROW(SaveForcedBalance(db, 1, dao::Date(), rs(900)), dao::Error);
    EXPECT_THROW(SaveForcedBalance(db, 1, ymd(2024, 4, 1), rs(-1)), dao::Error);
    EXPECT_THROW(SaveForcedBalance(db, 7, ymd(2024, 3, 1), rs(900)), DlyRDError);
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), rs(470));
    EXPECT_EQ(field(1, "ForceOB_Amt").toCurrency(), rs(400));
    EXPECT_EQ(field(1, "ForceOB_Date").toDate(), ymd(2024, 3, 1));
}

TEST_F(DlyRDForcedBalance, SavesInsideTheCallersTransaction)
{
    addAccount(1, ymd(2024, 1, 10), dao::Variant(ymd(2024, 3, 1)), rs(400), rs(400));
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    SaveForcedBalance(db, 1, ymd(2024, 4, 1), rs(900));
    // The save must leave the caller's transaction open. Had it committed that transaction, the
    // rollback below could not bring back the 400.
    EXPECT_TRUE(ws.inTransaction());
    ws.rollback();
    EXPECT_EQ(field(1, "ForceOB_Amt").toCurrency(), rs(400));
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), rs(400));
}

}  // namespace
}  // namespace kd::schemes::dailyrd
