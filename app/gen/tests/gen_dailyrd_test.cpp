// The generated daily collection accounts are what the program itself would
// hold: every state present, each balance what its rows say, every due up to
// asOf posted, the owing accounts' dues open in the Regular Deposit list,
// and the same seed gives the same rows.

#include "gen_fixture.h"

#include <gen_context.h>

#include <dailyrd/account.h>
#include <dailyrd/regular_deposits.h>
#include <dailyrd/rules.h>
#include <dailyrd/views.h>

#include <kd/data/current_agency.h>

#include <ui/browseview.h>

#include <dao/clock.h>

#include <memory>
#include <random>

namespace kd::gen::testing {
namespace {

using namespace kd::schemes::dailyrd;

class GenDailyRDTest : public GenTest {
protected:
    long pos(const std::string& sql, std::vector<dao::Variant> args = {}) { return countOf(gdbPos, sql, std::move(args)); }
};

// At scale 0.002: five accounts, ids 1 to 5; 1-3 running, 4 owing, 5 closed.
TEST_F(GenDailyRDTest, EveryStateIsPresentInItsNumbers)
{
    const dao::Date asOf = opt_.asOf;  // 15/12/2026
    EXPECT_EQ(pos("SELECT Count(*) FROM DlyRD_Main"), 5);
    EXPECT_EQ(pos("SELECT Count(*) FROM DlyRD_Main WHERE Agnt_Sno = ?", {static_cast<int>(made_.agencySno)}), 5);
    // Closed: an end date before asOf, nothing left on it.
    EXPECT_EQ(pos("SELECT Count(*) FROM DlyRD_Main WHERE End_Date > ? AND End_Date < ? AND Acnt_Bal = 0",
                  {dao::Date::fromYmd(2000, 1, 1), asOf}),
              1);
    EXPECT_EQ(pos("SELECT Count(*) FROM DlyRD_Tran WHERE Tran_Type = 5"), 1);
    // Owing: dues before asOf still unpaid on one account only.
    EXPECT_EQ(pos("SELECT Count(DISTINCT DlyRD_IdNo) FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Amt = 0 AND Due_Date < ?",
                  {asOf}),
              1);
    EXPECT_GE(pos("SELECT Count(*) FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Amt = 0 AND Due_Date < ?", {asOf}), 3);
    // The running ones are paid up to the day before asOf.
    EXPECT_EQ(pos("SELECT Count(*) FROM DlyRD_Main AS m WHERE m.End_Date < ? AND NOT EXISTS (SELECT 1 FROM DlyRD_Tran "
                  "AS t WHERE t.DlyRD_IdNo = m.DlyRD_IdNo AND t.Tran_Amt = 0 AND t.Due_Date < ?)",
                  {dao::Date::fromYmd(2000, 1, 1), asOf}),
              3);
    // Schedules of several kinds: daily, weekly and monthly among the five.
    EXPECT_EQ(pos("SELECT Count(DISTINCT Depo_Dur) FROM DlyRD_Main"), 3);

    const SchemeCounts& c = counts_.schemes.at("DLYRD");
    EXPECT_EQ(c.accounts, 5);
    EXPECT_EQ(c.closed, 1);
    EXPECT_EQ(c.transactions, pos("SELECT Count(*) FROM DlyRD_Tran"));
    EXPECT_GT(c.transactions, 100);
    // The plain rows of the schemes not yet made for real keep their share.
    EXPECT_EQ(counts_.otherAccounts, 30);
}

TEST_F(GenDailyRDTest, EachAccountIsWhatItsRowsAndScheduleSay)
{
    const dao::Date asOf = opt_.asOf;
    dao::ClockScope clock(asOf);
    // Nothing is left for the dues posting to do up to asOf.
    EXPECT_TRUE(DlyRDDuesNotPosted(gdbPos, asOf).empty());
    dao::Recordset m = gdbPos.openRecordset("SELECT DlyRD_IdNo FROM DlyRD_Main ORDER BY DlyRD_IdNo", dao::RecordsetType::Snapshot);
    int seen = 0;
    for (; !m.eof(); m.moveNext(), ++seen) {
        const std::int32_t id = m.value("DlyRD_IdNo").toLong();
        SCOPED_TRACE(id);
        const std::optional<DlyRDAccount> a = ReadDlyRDAccount(gdbPos, id);
        ASSERT_TRUE(a);
        // The balance is the deposits less the withdrawals; the ledger's
        // opening on the day after asOf says the same.
        dao::Recordset s = gdbPos.openRecordset(
            "SELECT Sum(CASE WHEN Tran_Type = 1 THEN Tran_Amt ELSE 0 END) - "
            "Sum(CASE WHEN Tran_Type = 5 THEN Tran_Amt ELSE 0 END) AS Bal, Sum(Due_Amt) AS Owed FROM DlyRD_Tran "
            "WHERE DlyRD_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {id});
        const dao::Currency bal = s.value("Bal").toCurrency(), owed = s.value("Owed").toCurrency();
        s.close();
        EXPECT_EQ(a->acntBal, bal);
        EXPECT_EQ(GetDlyRDBalance(gdbPos, id, asOf.addDays(1), asOf.addDays(1)).balance, bal);
        // The posted dues are the schedule's, to asOf or the end date.
        EXPECT_EQ(DlyRDDuesOwed(gdbPos, id, asOf), owed);
        // Its next due lies after asOf (or its end).
        EXPECT_GT(a->dueDate.dateOnly(), a->endDate.isZero() ? asOf : a->endDate.dateOnly());
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(GenDailyRDTest, TheRegularDepositListShowsTheOwingDuesAndTheAccountsSummaryListsEveryAccount)
{
    dao::ClockScope clock(opt_.asOf);
    DlyRDDepositList list(gdbPos, static_cast<std::int32_t>(gnAgntSno));
    list.openDate(std::nullopt);
    long open = 0, owingAccount = 0;
    for (const dao::RowValues& r : list.rows({})) {
        const dao::Variant recd = r.at("Depo_Recv");
        if (!recd.toBool() && r.at("Due_Date").toDate().dateOnly() < opt_.asOf) {
            ++open;
            owingAccount = r.at("DlyRD_IdNo").toLong();
        }
    }
    EXPECT_GE(open, 3);
    EXPECT_EQ(owingAccount, 4);

    // The Accounts Summary window (View > Daily Collection) as the menu opens it.
    std::unique_ptr<ui::BrowseWindow> w(newDlyRDAccountView());
    w->show();
    w->model()->fetchAll();
    EXPECT_EQ(w->objectName().toStdString(), "frmVDlyRDAcnt");
    std::vector<long> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r) ids.push_back(static_cast<long>(w->model()->key(r).toLong()));
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 3, 4, 5}));
}

TEST_F(GenDailyRDTest, TheSameSeedMakesTheSameAccounts)
{
    auto snapshot = [] {
        return RowsAsText(gdbPos, {"SELECT * FROM DlyRD_Main ORDER BY DlyRD_IdNo", "SELECT * FROM DlyRD_Tran ORDER BY Tran_Idno"});
    };
    const std::vector<std::string> first = snapshot();
    ASSERT_GT(first.size(), 100u);
    gdbPos.execute("DELETE FROM DlyRD_Tran");
    gdbPos.execute("DELETE FROM DlyRD_Main");
    std::vector<std::int32_t> clients;
    dao::Recordset c = gdbAgent.openRecordset("SELECT Indv_Sno FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_Sno",
                                              dao::RecordsetType::Snapshot);
    for (; !c.eof(); c.moveNext()) clients.push_back(c.value("Indv_Sno").toLong());
    c.close();
    ASSERT_EQ(clients.size(), 40u);
    GenCounts done;
    std::mt19937 unused(1);
    const GenCounts plan = PlannedCounts(opt_);
    GenContext ctx(opt_, plan, clients, done, unused);
    GenDailyRD(ctx);
    EXPECT_EQ(snapshot(), first);
}

}  // namespace
}  // namespace kd::gen::testing
