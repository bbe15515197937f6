// The rewriting of a month that holds duplicate deposits: each listed one is
// checked, one is offered to keep, exactly that one stays and the account
// follows what is left.
#include "rd_deposit_fixture.h"

#include <rd/deposit.h>
#include <rd/dishonour.h>
#include <rd/rewrite_month.h>

#include <testsupport/table_rows.h>

#include <cstdio>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

// Checks the review and the rewriting of a month directly on the tables, without the dialog. Rows
// come either from post, which goes through the real posting and so moves the account on, or from
// raw, which writes RD_Tran alone. RDReviewMonth then gives the deposits dated in that month with
// a status each and the index of the one offered, and RDRewriteMonth takes the ticks and deletes
// the others. A test that needs a wrong or odd row has to use raw.
class RmTest : public RdDepositTest {
protected:
    void SetUp() override
    {
        RdDepositTest::SetUp();
        if (HasFatalFailure()) return;
        // Rs 100 a month from 10/12/2023 (transaction 100 the opening one), due 10/01/2024.
        addAccount(10, 2, 100, ymd(2023, 12, 10), 1, 100, ymd(2023, 12, 10), "555");
    }

    // A one-month deposit for the month of `due`. The posting takes only the
    // month due now, so a month posted twice (as two workstations could once
    // leave it) is posted against the account's due date and then marked
    // for the month it was taken for.
    static std::int32_t post(dao::Date due, dao::Date on, std::int64_t amount)
    {
        clsRDDeposit d;
        d.init(10, 0);
        RDDepositArgs a;
        a.dueDate = d.account("FUP_Date").toDate().dateOnly();
        a.depoDate = on;
        a.amount = rs(amount);
        d.RDDeposit(a);
        char month[8];
        std::snprintf(month, sizeof month, "%02d%04d", due.month(), due.year());
        gdbPos.execute("UPDATE RD_Tran SET For_Mnth = ? WHERE Tran_Idno = ?", dao::opt::None,
                       {std::string(month), d.tranId()});
        return d.tranId();
    }
    // A row as an old posting fault left it, written as it stands.
    static void raw(int tranId, dao::Date on, std::int64_t amount, const std::string& forMnth, double penalty = 0,
                    double rebate = 0, int lot = 0)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, For_Mnth, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (10, ?, ?, ?, 0, 1, ?, ?, ?, 0, 2, ?, 0)",
                       dao::opt::None, {tranId, on, rs(amount), forMnth, penalty, rebate, lot});
    }
    // In the order of r.month, so a position here is the same index that preselected uses.
    static std::vector<int> statuses(const RDMonthReview& r)
    {
        std::vector<int> v;
        for (const RDMonthDeposit& d : r.month) v.push_back(d.status);
        return v;
    }
    // The opening deposit, 100, is among them; in ascending order back() is the latest one left.
    static std::vector<std::int32_t> depositIds()
    {
        std::vector<std::int32_t> v;
        dao::Recordset r = gdbPos.openRecordset("SELECT Tran_Idno FROM RD_Tran WHERE RD_Idno = 10 ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) v.push_back(static_cast<std::int32_t>(r.value("Tran_Idno").toLong()));
        return v;
    }
};

TEST_F(RmTest, AMonthPostedTwiceKeepsTheChosenDepositAndTheAccountCountsItOnce)
{
    post(ymd(2024, 1, 10), ymd(2024, 1, 8), 100);
    const std::int32_t first = post(ymd(2024, 2, 10), ymd(2024, 2, 8), 100);
    const std::int32_t second = post(ymd(2024, 2, 10), ymd(2024, 2, 9), 100);  // the same month again
    expectConsistent(10);
    // The opening deposit, January and February twice: 1 + 1 + 2 = 4, the duplicate counted as if
    // it paid a month more.
    ASSERT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10").toLong(), 4);

    const RDMonthReview r = RDReviewMonth(10, 2, 2024, agencyRules());
    EXPECT_EQ(r.all.size(), 4u);
    ASSERT_EQ(r.month.size(), 2u);
    EXPECT_EQ(statuses(r), (std::vector<int>{0, 0}));
    EXPECT_FALSE(r.inconsistent);
    // An index into r.month, not a transaction number. With both consistent and neither in a lot,
    // the earlier one is offered.
    EXPECT_EQ(r.preselected, 0);

    RDRewriteMonth(10, {{first, false}, {second, true}});
    expectConsistent(10);
    EXPECT_EQ(depositIds().back(), second);
    EXPECT_EQ(depositIds().size(), 3u);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10").toLong(), 3);
    // Three instalments left from 10/12/2023 pay December, January and February, so March is due
    // next.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT FUP_Date FROM RD_Main WHERE RD_IdNo = 10").toDate().dateOnly().toDmy(),
              "10/03/2024");
    EXPECT_EQ(RDReviewMonth(10, 2, 2024, agencyRules()).month.size(), 1u);
}

TEST_F(RmTest, EachListedDepositIsCheckedAndAConsistentOneIsOffered)
{
    struct Case {
        const char* what;
        std::int64_t amount;
        std::string forMnth;
        double rebate;
        int status;
    };
    // The status tells the check that failed. 150 is not 1 x 100, and 02-2024 cannot be read as
    // months, so both give 3. December paid on 20/02/2024 with no penalty gives 2. February to
    // July is six months and 600 fits, but without its rebate it gives 1, and with 10 it gives 0.
    const std::vector<Case> cases{
        {"amount not the months' instalments", 150, "022024", 0, 3},
        {"For_Mnth in neither form", 100, "02-2024", 0, 3},
        {"a late month without its penalty", 100, "122023", 0, 2},
        {"six months ahead without the rebate", 600, "022024-072024", 0, 1},
        {"six months ahead with it", 600, "022024-072024", 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the opening deposit alone, so that each case starts from one row. RD_Main is not
        // reset; post reads whatever due date it holds then.
        gdbPos.execute("DELETE FROM RD_Tran WHERE Tran_Idno > 100");
        const std::int32_t good = post(ymd(2024, 2, 10), ymd(2024, 2, 3), 100);
        // Both its date and its number put it after the good one, which keeps the good one at
        // index 0.
        raw(900, ymd(2024, 2, 20), c.amount, c.forMnth, 0, c.rebate);
        const RDMonthReview r = RDReviewMonth(10, 2, 2024, agencyRules());
        ASSERT_EQ(r.month.size(), 2u);
        EXPECT_EQ(r.month[0].tranId, good);
        EXPECT_EQ(statuses(r), (std::vector<int>{0, c.status}));
        EXPECT_EQ(r.inconsistent, c.status != 0);
        EXPECT_EQ(r.preselected, 0);
    }
    // Keeping the good one takes the odd one out and the account follows.
    RDRewriteMonth(10, {{RDReviewMonth(10, 2, 2024, agencyRules()).month[0].tranId, true}, {900, false}});
    expectConsistent(10);
    EXPECT_EQ(depositIds().size(), 2u);
}

TEST_F(RmTest, InALotMonthTheConsistentDepositOfALotIsOfferedAndNoneWhenThereIsNone)
{
    raw(900, ymd(2024, 1, 8), 100, "012024");
    raw(901, ymd(2024, 1, 9), 100, "012024", 0, 0, 7);
    RDMonthReview r = RDReviewMonth(10, 1, 2024, agencyRules());
    EXPECT_EQ(statuses(r), (std::vector<int>{0, 0}));
    EXPECT_TRUE(r.inconsistent);  // one in a lot, two consistent
    // Once a deposit of the month is in a lot, one of a lot is offered, even though 900 is
    // consistent and comes earlier.
    EXPECT_EQ(r.preselected, 1);

    // 120 is not one instalment of 100, so the lot's deposit fails. 900 still has status 0 but is
    // in no lot, hence -1 and nothing offered.
    gdbPos.execute("UPDATE RD_Tran SET Tran_Amt = 120 WHERE Tran_Idno = 901");
    r = RDReviewMonth(10, 1, 2024, agencyRules());
    EXPECT_EQ(statuses(r), (std::vector<int>{0, 3}));
    EXPECT_EQ(r.preselected, -1);
}

TEST_F(RmTest, PenalisedAndDishonouredDepositsAreNotListed)
{
    raw(900, ymd(2024, 1, 8), 100, "012024");
    raw(901, ymd(2024, 1, 20), 100, "122023", 1.0);  // carries its penalty
    raw(902, ymd(2024, 1, 21), 100, "012024");
    // Set before the dishonour is posted, as raw writes every row with Depo_By 2.
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 3 WHERE Tran_Idno = 902");
    RDPostDisHonour({{902, true, ymd(2024, 1, 25)}});
    const RDMonthReview r = RDReviewMonth(10, 1, 2024, agencyRules());
    // 901 is missing from the month alone, while the dishonoured 902 is missing from the full list
    // too.
    EXPECT_EQ(r.all.size(), 3u);  // opening, 900, 901
    ASSERT_EQ(r.month.size(), 1u);
    EXPECT_EQ(r.month[0].tranId, 900);
    EXPECT_TRUE(RDReviewMonth(10, 3, 2024, agencyRules()).month.empty());
    EXPECT_EQ(RDReviewMonth(10, 3, 2024, agencyRules()).preselected, -1);
}

TEST_F(RmTest, RefusalsNameTheirReasonAndWriteNothing)
{
    const std::int32_t a = post(ymd(2024, 1, 10), ymd(2024, 1, 8), 100);
    const std::int32_t b = post(ymd(2024, 1, 10), ymd(2024, 1, 9), 100);
    const std::int32_t c = post(ymd(2024, 1, 10), ymd(2024, 1, 10), 100);
    // The opening deposit's month: it cannot go, so keeping another is refused.
    raw(900, ymd(2023, 12, 11), 100, "122023");
    const auto main = tableRows(gdbPos, "RD_Main", "RD_IdNo");
    const auto tran = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    struct Case {
        // Transaction number, and whether it is to be kept.
        std::vector<std::pair<std::int32_t, bool>> ticks;
        std::string message;
    };
    const std::vector<Case> cases{
        {{{a, false}, {b, false}, {c, false}}, "At Least Retain one Deposit ... "},
        {{{a, true}, {b, true}, {c, false}}, "Retain one Deposit Only ... "},
        {{{a, true}, {b, true}, {c, true}}, "Retain one Deposit Only ... "},
        {{{100, false}, {900, true}}, "The opening deposit goes only with its account."},
    };
    for (const Case& k : cases) {
        try {
            RDRewriteMonth(10, k.ticks);
            // Without this a rewriting that went through would pass unnoticed. It does not end the
            // test, so the tables are still compared.
            ADD_FAILURE() << "taken: " << k.message;
        } catch (const RDPostingRefused& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
        // Compared after each case against the state before the first, so a refusal that came
        // after a partial write would show.
        EXPECT_EQ(tableRows(gdbPos, "RD_Main", "RD_IdNo"), main) << k.message;
        EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), tran) << k.message;
    }
}

TEST_F(RmTest, ForMnthGivesTheMonthsPaid)
{
    // Both ends count, over the end of a year too: 112023-022024 is November, December, January
    // and February, 4. Blanks around the text are dropped; a reversed period, a month 13 or too
    // few digits give 0 rather than an error.
    const std::vector<std::pair<std::string, int>> cases{
        {"022024", 1}, {" 032024-052024 ", 3}, {"112023-022024", 4}, {"052024-032024", 0}, {"", 0}, {"132024", 0},
        {"0220", 0},
    };
    for (const auto& [text, months] : cases) EXPECT_EQ(RDForMnthMonths(text), months) << "'" << text << "'";
}

}  // namespace
}  // namespace kd::schemes::rd::testing
