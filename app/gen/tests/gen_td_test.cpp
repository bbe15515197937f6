// The generated TD accounts: every term and state in the numbers planned,
// each account what its pass, drawings and closing say, and the same seed
// the same rows.

#include "gen_fixture.h"

#include <td/closure.h>
#include <td/interest_due.h>
#include <td/records.h>

#include <dao/dao.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

using namespace kd::schemes::td;

class GenTd : public GenTest {
protected:
    static std::vector<std::string> tdRows()
    {
        return RowsAsText(gdbPos,
                          {"SELECT FD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, FD_Code, FD_Amt, Open_Date, Pass_Date, Status, Wdrl_Date, "
                           "Wdrl_Amt, IntDate_Upto, Int_Bal, Mat_IntBal FROM FD_Main ORDER BY FD_IdNo",
                           "SELECT FD_Idno, Tran_Idno, Tran_Date, Tran_Amt FROM FD_Tran ORDER BY Tran_Idno"});
    }
};

TEST_F(GenTd, EveryTermAndStateIsOnFileInThePlannedNumbers)
{
    const dao::Date asOf = dao::Date::fromYmd(2026, 12, 15);
    const SchemeCounts& c = counts_.schemes.at("TD");
    EXPECT_EQ(c.accounts, 5);
    EXPECT_EQ(c.closed, 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Main"), 5);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT FD_Code) FROM FD_Main WHERE FD_Code IN (1, 2, 3, 5)"), 4);
    // Not passed, opened within three weeks.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Main WHERE Status = 0 AND Pass_Date IS NULL AND Open_Date > ?",
                      {dao::Date::fromYmd(2026, 11, 23)}),
              1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Main WHERE Status = 1 AND Wdrl_Date > ?", {asOf}), 2);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Main WHERE Status = 1 AND Wdrl_Date <= ?", {asOf}), 1);
    // Closed on its maturity day with an amount paid out.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Main WHERE Status = 3 AND Wdrl_Date <= ? AND Wdrl_Amt > FD_Amt",
                      {asOf}),
              1);
    // Passed accounts bear their account numbers, unique.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT Acnt_No) FROM FD_Main WHERE Status > 0 AND Acnt_No <> ''"), 4);
    // Three yearly drawings at this scale, each on its account's anniversary of the pass.
    EXPECT_EQ(c.transactions, 3);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Tran"), 3);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM FD_Tran t JOIN FD_Main m ON m.FD_IdNo = t.FD_Idno WHERE "
                              "strftime('%m-%d', t.Tran_Date) = strftime('%m-%d', m.Pass_Date) AND t.Tran_Amt > 0"),
              3);
    // TD rows are real accounts, counted with the other schemes' plain rows.
    EXPECT_EQ(counts_.otherAccounts, 30);
}

TEST_F(GenTd, EachAccountIsWhatItsPassDrawingsAndClosingSay)
{
    const dao::Date asOf = dao::Date::fromYmd(2026, 12, 15);
    dao::Recordset r = gdbPos.openRecordset("SELECT FD_IdNo FROM FD_Main ORDER BY FD_IdNo", dao::RecordsetType::Snapshot);
    int seen = 0;
    for (; !r.eof(); r.moveNext(), ++seen) {
        const std::int32_t id = r.value("FD_IdNo").toLong();
        SCOPED_TRACE("account " + std::to_string(id));
        FDAccount a;
        ASSERT_TRUE(FDAccount::find(gdbPos, id, a));
        if (a.status == 0) {
            EXPECT_TRUE(a.passDate.isZero());
            continue;
        }
        // The interest at maturity counted again from the pass changes nothing.
        EXPECT_EQ(FDAccountMatIntBal(a, a.passDate), a.matIntBal);
        // Drawn up to the latest drawing's day.
        const long drawings = countOf(gdbPos, "SELECT Count(*) FROM FD_Tran WHERE FD_Idno = ?", {id});
        if (drawings > 0) {
            dao::Recordset last = gdbPos.openRecordset("SELECT Max(Tran_Date) FROM FD_Tran WHERE FD_Idno = ?",
                                                       dao::RecordsetType::Snapshot, dao::opt::None, {id});
            EXPECT_EQ(last.field(0).value().toDate().dateOnly(), a.intDateUpto);
            last.close();
            // A holder who draws has drawn every year due by asOf within the term.
            if (a.status == 1 && a.wdrlDate > asOf) {
                EXPECT_EQ(TDInterestDueOn(a.passDate, static_cast<std::uint8_t>(a.fdCode), a.fdAmt, a.intDateUpto, asOf)
                              .yearCount,
                          0);
            }
        } else {
            EXPECT_TRUE(a.intDateUpto.isZero());
        }
        if (a.status == 3) {
            // Paid what the closing pays on that day, less the interest drawn.
            const std::optional<TDClosingAccount> c = readTDClosingAccount(id);
            ASSERT_TRUE(c.has_value());
            EXPECT_EQ(a.wdrlDate, TDMaturityDueDate(a.passDate, static_cast<std::uint8_t>(a.fdCode)));
            EXPECT_EQ(a.wdrlAmt, TDClosingAmount(*c, a.wdrlDate, false).payable);
        }
    }
    r.close();
    EXPECT_EQ(seen, 5);
}

TEST_F(GenTd, TheSameSeedMakesTheSameAccounts)
{
    const std::vector<std::string> first = tdRows();
    ASSERT_EQ(first.size(), 5u + 3u);
    generateAgain();
    EXPECT_EQ(tdRows(), first);
}

}  // namespace
}  // namespace kd::gen::testing
