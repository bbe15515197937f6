// The RD account and transaction records over a scheme file of their own.
#include <rd/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/tables.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace kd::schemes::rd::testing {
namespace {

dao::Date rdDay(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

// Each test works on a new scheme file in its own temporary folder, with empty account,
// transaction and advance cheque tables. The numbers drawn therefore depend only on the rows the
// test puts in itself.
class RdRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db_ = dao::Engine::instance().defaultWorkspace().createDatabase(dir_.path().toStdString() + "/POS01.QDW");
        data::createDescribedTable(db_, data::tables::RD_Main());
        data::createDescribedTable(db_, data::tables::RD_Tran());
        data::createDescribedTable(db_, data::tables::RDAdvChq());
    }
    void TearDown() override
    {
        // The file is closed before the folder goes, since an open file can block its removal. The
        // check covers a SetUp that ended before the database was made.
        if (db_ && db_.isOpen()) db_.close();
    }

    // Reads the first field of the first row straight from the table, past the record classes, so
    // a test can tell a stored Null from a value the record fills in. A query without rows gives a
    // default Variant.
    dao::Variant column(const std::string& sql)
    {
        dao::Recordset rs = db_.openRecordset(sql, dao::RecordsetType::Snapshot);
        const dao::Variant v = rs.eof() ? dao::Variant() : rs.field(0).value();
        rs.close();
        return v;
    }

    // The records refuse to insert outside a write transaction, so the tests' saves go through
    // here. An exception thrown by the work rolls the transaction back and reaches the caller.
    void inWrite(const std::function<void()>& work) { dao::inTransaction(db_.workspace(), work); }

    QTemporaryDir dir_;
    dao::Database db_;
};

TEST_F(RdRecordsTest, AnAccountGoesInAndComesBackAsItWasWritten)
{
    // This row sets the largest number to 41, so the next insert must draw 42. It also serves as a
    // bystander that the later update must not touch.
    db_.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No) VALUES (41, 'OLD')");
    RDAccount a;
    a.agntSno = 3;
    a.indvSno = 17;
    a.brncSno = 2;
    a.acntNo = "1020";
    a.cardNo = "C-9";
    a.iAcntNo = 1020;
    a.openDate = rdDay(2024, 1, 10);
    a.matDate = rdDay(2029, 1, 9);
    a.deno = dao::Currency::fromWhole(500);
    a.denoCnt = 3;
    a.status = 1;
    a.regularBal = dao::Currency::fromWhole(1500);
    a.wdrlBal = dao::Currency::fromDouble(123.45);
    a.openingTranId = 7;
    a.fupDate = rdDay(2024, 4, 10);
    a.narration = "joint";
    a.scheduleNo = "SCHEDULE-12345";  // longer than its column: cut to 10
    inWrite([&] { RDAccount::record().insert(db_, a); });
    // The number is the largest plus one, and the record takes it.
    EXPECT_EQ(a.rdId, 42);

    // Read into a fresh record, so the values checked below come from the file and not from the
    // one just saved.
    RDAccount b;
    ASSERT_TRUE(RDAccount::find(db_, 42, b));
    EXPECT_EQ(b.agntSno, 3);
    EXPECT_EQ(b.indvSno, 17);
    EXPECT_EQ(b.brncSno, 2);
    EXPECT_EQ(b.acntNo, "1020");
    EXPECT_EQ(b.cardNo, "C-9");
    EXPECT_EQ(b.openDate.toDmy(), "10/01/2024");
    EXPECT_EQ(b.matDate.toDmy(), "09/01/2029");
    EXPECT_EQ(b.deno, dao::Currency::fromWhole(500));
    EXPECT_EQ(b.denoCnt, 3);
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.regularBal, dao::Currency::fromWhole(1500));
    EXPECT_EQ(b.wdrlBal, dao::Currency::fromDouble(123.45));
    EXPECT_EQ(b.openingTranId, 7);
    EXPECT_EQ(b.fupDate.toDmy(), "10/04/2024");
    EXPECT_EQ(b.narration, "joint");
    EXPECT_EQ(b.scheduleNo, "SCHEDULE-1");

    // The record read back is changed and saved under its own number, 42. The status is then read
    // by SQL to show that it reached the table, and row 41 must still hold its old account number.
    b.status = 3;
    b.acMatDate = rdDay(2029, 1, 9);
    inWrite([&] { RDAccount::record().update(db_, b); });
    EXPECT_EQ(column("SELECT Status FROM RD_Main WHERE RD_IdNo = 42").toLong(), 3);
    EXPECT_EQ(column("SELECT Acnt_No FROM RD_Main WHERE RD_IdNo = 41").toString(), "OLD");

    inWrite([&] { RDAccount::record().remove(db_, {dao::Variant(42)}); });
    EXPECT_FALSE(RDAccount::find(db_, 42, b));
}

TEST_F(RdRecordsTest, NullColumnsReadAsNothingAndACashDepositWritesNoCheque)
{
    // A row as an old program left it: every column but the keys Null.
    db_.execute("INSERT INTO RD_Main (RD_IdNo) VALUES (5)");
    db_.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno) VALUES (5, 9)");
    // The record starts with other values on purpose: reading must overwrite them even where the
    // column is Null, or data of an earlier account would stay in a reused record.
    RDAccount a;
    a.indvSno = 99;
    a.acntNo = "stale";
    ASSERT_TRUE(RDAccount::find(db_, 5, a));
    EXPECT_EQ(a.indvSno, 0);
    EXPECT_EQ(a.acntNo, "");
    EXPECT_TRUE(a.matDate.isZero());
    EXPECT_EQ(a.wdrlBal, dao::Currency());

    RDTransaction t;
    ASSERT_TRUE(RDTransaction::find(db_, 9, t));
    EXPECT_EQ(t.rdId, 5);
    // The bank is optional, so a Null stays apart from a bank numbered 0, whereas the holder's
    // Null above reads as 0.
    EXPECT_FALSE(t.bankSno.has_value());
    EXPECT_EQ(t.forMnth, "");
    EXPECT_FALSE(t.isDisHonoured);
    EXPECT_TRUE(t.disHonouredDate.isZero());

    // A cash deposit: no cheque, no bank, not dishonoured.
    RDTransaction cash;
    // No transaction number is set, as the insert draws it: the largest is 9, so the row becomes
    // 10.
    cash.rdId = 5;
    cash.tranDate = rdDay(2024, 2, 1);
    cash.tranAmt = dao::Currency::fromWhole(500);
    cash.tranType = 1;
    cash.depoBy = 2;
    cash.rebateAmt = dao::Currency::fromDouble(2.5);
    inWrite([&] { RDTransaction::record().insert(db_, cash); });
    EXPECT_EQ(cash.tranId, 10);
    const std::string row = "FROM RD_Tran WHERE Tran_Idno = 10";
    // Fields left empty must be stored as Null, not as empty text, a zero or a zero date. The
    // rebate read at the end shows that the row itself is there.
    EXPECT_TRUE(column("SELECT Chk_No " + row).isNull());
    EXPECT_TRUE(column("SELECT Chk_Date " + row).isNull());
    EXPECT_TRUE(column("SELECT Chk_Bank " + row).isNull());
    EXPECT_TRUE(column("SELECT Bank_Sno " + row).isNull());
    EXPECT_TRUE(column("SELECT DisHonouredDate " + row).isNull());
    EXPECT_DOUBLE_EQ(column("SELECT Rebate_Amt " + row).toDouble(), 2.5);

    // A cheque deposit keeps its cheque.
    cash.depoBy = 3;
    cash.chkNo = "004512";
    cash.chkDate = rdDay(2024, 1, 30);
    cash.bankSno = 4;
    // The insert left 10 in this record, so the update rewrites that same row and turns the cash
    // deposit into a cheque deposit.
    inWrite([&] { RDTransaction::record().update(db_, cash); });
    RDTransaction back;
    ASSERT_TRUE(RDTransaction::find(db_, 10, back));
    EXPECT_EQ(back.chkNo, "004512");
    EXPECT_EQ(back.chkDate.toDmy(), "30/01/2024");
    EXPECT_EQ(back.bankSno, 4);
}

TEST_F(RdRecordsTest, TheNumberIsDrawnInsideTheWriteAndGoesWithItsRollback)
{
    db_.execute("INSERT INTO RD_Main (RD_IdNo) VALUES (8)");
    RDAccount a;
    // Outside a write transaction nothing is drawn or written.
    EXPECT_THROW(RDAccount::record().insert(db_, a), std::logic_error);
    EXPECT_EQ(column("SELECT Count(*) FROM RD_Main").toLong(), 1);

    // A type of the test's own, so the expectation is met only by the throw below and not by an
    // error from the insert.
    struct SaveFailed {};
    EXPECT_THROW(inWrite([&] {
                     RDAccount::record().insert(db_, a);
                     // The number is already in the record while the transaction is open, so work
                     // in the same save can refer to it.
                     EXPECT_EQ(a.rdId, 9);
                     throw SaveFailed{};
                 }),
                 SaveFailed);
    EXPECT_EQ(column("SELECT Count(*) FROM RD_Main").toLong(), 1);
    // The number went with the row: the next save draws it again.
    RDAccount next;
    // A fresh record, so nothing left in the first one by the failed save can influence the
    // number. With row 8 again the largest, 9 is drawn a second time and no gap remains.
    inWrite([&] { RDAccount::record().insert(db_, next); });
    EXPECT_EQ(next.rdId, 9);
}

TEST_F(RdRecordsTest, AMissingRowIsNotFoundAndCannotBeRewritten)
{
    RDTransaction t;
    t.tranId = 77;
    EXPECT_FALSE(RDTransaction::find(db_, 77, t));
    // Caught by hand because the error's number is checked as well as its type. If the update goes
    // through, FAIL ends the test with its message.
    try {
        inWrite([&] { RDTransaction::record().update(db_, t); });
        FAIL() << "a gone row was rewritten";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

// An account's advance cheques come by due date unless another order is
// asked (the due date then breaks ties); Null columns read as nothing.
TEST_F(RdRecordsTest, AnAccountsAdvanceChequesComeInTheAskedOrderWithNullsAsNothing)
{
    // The cheque with the later due date goes in first, so returning the rows in the order they
    // were inserted would fail the check.
    db_.execute("INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, Acnt_No, DateOfChqRec, Bank_name, Amnt, Chq_No, Periodfrom,"
                " PeriodTo, Due_Date, Cheque_Date, Deposit, Deposit_Date, [Return], Tran_Idno, Chq_Idno)"
                " VALUES (5, 2, '1020', ?, 'SBI', 1000, 7002, ?, ?, ?, ?, 1, ?, 0, 88, 2)",
                dao::opt::None,
                {rdDay(2024, 1, 2), rdDay(2024, 3, 1), rdDay(2024, 4, 30), rdDay(2024, 3, 10), rdDay(2024, 3, 10),
                 rdDay(2024, 3, 12)});
    db_.execute("INSERT INTO RDAdvChq (RD_IdNo, Chq_No, Due_Date, Bank_name, Chq_Idno) VALUES (5, 9001, ?, 'UCO', 1)",
                dao::opt::None, {rdDay(2024, 2, 10)});
    // Belongs to account 6 and has the earliest due date, so it would head the list if the account
    // were not filtered.
    db_.execute("INSERT INTO RDAdvChq (RD_IdNo, Chq_No, Due_Date, Chq_Idno) VALUES (6, 1, ?, 3)", dao::opt::None,
                {rdDay(2024, 1, 10)});

    const std::vector<RDAdvanceCheque> byDue = RDAdvanceCheque::ofAccount(db_, 5);
    ASSERT_EQ(byDue.size(), 2u);
    // Only the number, bank, due date and id were stored for this cheque. The remaining columns
    // are Null and must read as empty text, zero dates, zero amounts and false.
    const RDAdvanceCheque& bare = byDue[0];
    EXPECT_EQ(bare.chqNo, 9001);
    EXPECT_EQ(bare.bank, "UCO");
    EXPECT_EQ(bare.dueDate, rdDay(2024, 2, 10));
    EXPECT_EQ(bare.acntNo, "");
    EXPECT_TRUE(bare.received.isZero());
    EXPECT_TRUE(bare.depositDate.isZero());
    EXPECT_EQ(bare.amount, dao::Currency());
    EXPECT_FALSE(bare.deposited);
    EXPECT_FALSE(bare.returned);
    EXPECT_EQ(bare.tranId, 0);
    const RDAdvanceCheque& used = byDue[1];
    EXPECT_EQ(used.chqNo, 7002);
    EXPECT_EQ(used.brncSno, 2);
    EXPECT_EQ(used.acntNo, "1020");
    EXPECT_EQ(used.received, rdDay(2024, 1, 2));
    EXPECT_EQ(used.amount, dao::Currency::fromWhole(1000));
    EXPECT_EQ(used.periodFrom, rdDay(2024, 3, 1));
    EXPECT_EQ(used.periodTo, rdDay(2024, 4, 30));
    EXPECT_EQ(used.chequeDate, rdDay(2024, 3, 10));
    EXPECT_TRUE(used.deposited);
    EXPECT_EQ(used.depositDate, rdDay(2024, 3, 12));
    EXPECT_EQ(used.tranId, 88);
    EXPECT_EQ(used.chqId, 2);

    // By bank, SBI comes before UCO, which turns the due date order round and proves that the
    // argument is used.
    const std::vector<RDAdvanceCheque> byBank = RDAdvanceCheque::ofAccount(db_, 5, "Bank_name");
    ASSERT_EQ(byBank.size(), 2u);
    EXPECT_EQ(byBank[0].chqNo, 7002);
    EXPECT_EQ(byBank[1].chqNo, 9001);
    // An account without cheques gives an empty list, not an error.
    EXPECT_TRUE(RDAdvanceCheque::ofAccount(db_, 7).empty());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
