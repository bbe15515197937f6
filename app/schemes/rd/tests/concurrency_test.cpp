// Two workstations taking deposits on different accounts of the same scheme
// file at once: every transaction number is drawn inside its own write
// transaction, so none is given twice, and every account ends equal to its
// deposits.
#include "rd_fixture.h"

#include <rd/deposit.h>

#include <testsupport/table_rows.h>

#include <fstream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;

class ConcurrentDepositTest : public RdTest {};

TEST_F(ConcurrentDepositTest, TwoWorkstationsNeverShareATransactionNumber)
{
    addClient(7, "Asha Rao");
    for (int id = 10; id <= 13; ++id) addAccount(id, 7, 100 + id, ymd(2020, 1, 1 + id), 1, id * 10);
    constexpr int kRounds = 100;
    const QString file = QString::fromStdString(gsDataFolder + "/POS01.QDW");
    // Both open the file and wait at the gate, then start together.
    const std::string gate = root + "/go";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KD_RD_WORKER_GATE", QString::fromStdString(gate));
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->setProcessEnvironment(env);
    a.start(KD_RD_DEPOSIT_WORKER, {file, QString::number(kRounds), "10", "11"});
    b.start(KD_RD_DEPOSIT_WORKER, {file, QString::number(kRounds), "12", "13"});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForStarted(30000));
        while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(30000)) << p->readAllStandardError().toStdString();
        ASSERT_EQ(p->readLine().trimmed().toStdString(), "ready");
    }
    std::ofstream(gate) << "go";
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000)) << "worker still running";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM (SELECT Tran_Idno FROM RD_Tran GROUP BY Tran_Idno"
                               " HAVING Count(*) > 1)").toLong(), 0);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran").toLong(), 4 + 4 * kRounds);
    // Numbers on from the openings' largest, 130, none skipped.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Max(Tran_Idno) FROM RD_Tran").toLong(), 130 + 4 * kRounds);
    for (int id = 10; id <= 13; ++id) {
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = ?", {id}).toLong(), 1 + kRounds);
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ?", {id}).toLong(), 1 + kRounds);
        expectConsistent(id);
    }
}

// Two workstations show the same account, due 10/02/2024, and both take its
// instalment: the second finds the month paid when it posts and is refused.
TEST_F(ConcurrentDepositTest, TheSameMonthTakenAtTwoWorkstationsIsRecordedOnce)
{
    addClient(7, "Asha Rao");
    addAccount(20, 7, 500, ymd(2024, 1, 10), 1, 200, ymd(2024, 1, 10), "A20");
    dao::Database other = dao::Engine::instance().createWorkspace().openDatabase(gsDataFolder + "/POS01.QDW");

    // Each workstation reads the account as its window shows it.
    clsRDDeposit here({}, gdbPos), there({}, other);
    here.init(20, 0);
    there.init(20, 0);
    auto shown = [](clsRDDeposit& d) {
        RDDepositArgs a;
        a.dueDate = d.account("FUP_Date").toDate().dateOnly();
        a.depoDate = ymd(2024, 2, 5);
        a.amount = rs(500);
        a.months = 1;
        return a;
    };
    const RDDepositArgs hereArgs = shown(here), thereArgs = shown(there);
    EXPECT_EQ(thereArgs.dueDate, ymd(2024, 2, 10));

    here.RDDeposit(hereArgs);
    try {
        there.RDDeposit(thereArgs);
        ADD_FAILURE() << "the month was taken twice";
    } catch (const RDPostingRefused& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The deposit was not saved: the account has changed since it was shown. Its next due date is now "
                  "10/03/2024 with 2 instalments paid, not 10/02/2024 (another deposit was taken meanwhile). Show "
                  "the account again.");
    }
    other.close();

    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 20").toLong(), 2);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 20").toLong(), 2);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 20").toCurrency(), rs(1000));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT FUP_Date FROM RD_Main WHERE RD_IdNo = 20").toDate().dateOnly(), ymd(2024, 3, 10));
    expectConsistent(20);

    // Shown again, the next month is taken.
    clsRDDeposit again({}, gdbPos);
    again.init(20, 0);
    again.RDDeposit(shown(again));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 20").toLong(), 3);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
