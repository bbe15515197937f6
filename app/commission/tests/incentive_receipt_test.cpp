// Incentive receipts recorded per scheme quarter over scratch files: what a
// tick proposes, typed values refused, ids drawn in the write, the summary
// row kept in step, a failure leaving nothing, agencies of a group apart.
#include "../../schemes/sb/tests/agency_files.h"

#include "incv_receipt_rows.h"

#include <commission/incentive_receipt.h>

#include <kd/data/work_tables.h>

#include <dao/clock.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace kd::commission {
namespace {

using dao::Variant;

// Records incentive receipts against a scratch agency file and checks both the Incv_Recv rows and
// the summary work table. SetUp lays down one RD account with a deposit per quarter of 2010,
// rebuild() derives the summary from the files, and proposals and commits then work on that
// summary by its table name. Receipts put in directly by receipt() reach the summary only through
// a rebuild, so the tests insert first and rebuild after. The current agency is 3 unless a test
// changes gnAgntSno.
class IncvReceipts : public kd::schemes::testing::WithAgency<> {
protected:
    void SetUp() override
    {
        WithAgency::SetUp();
        staging_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvStagingDesc());
        summary_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvSummaryDesc());
        // At 10 % incentive the deposits of 1,000 to 4,000 below make the quarters' dues 100, 200,
        // 300 and 400, the amounts the tests expect.
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 10)",
                         dao::opt::FailOnError, {dmy("01/01/2000")});
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status) VALUES (1, 3, "
                       "5, 'RD1', ?, 1)",
                       dao::opt::FailOnError, {dmy("10/02/2010")});
        // One deposit in each quarter of 2010: 1,000, 2,000, 3,000 and 4,000.
        const char* const days[] = {"10/02/2010", "10/05/2010", "10/08/2010", "10/11/2010"};
        for (int q = 1; q <= 4; ++q)
            gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 1, ?, "
                           "?, 1)",
                           dao::opt::FailOnError, {q, dmy(days[q - 1]), rs(std::to_string(1000 * q))});
    }
    void TearDown() override
    {
        // Group mode is a global, so it is switched off here, where a test that stopped at a
        // failed assertion still passes. The work tables were made on gdbPos and go before the
        // base tears the files down.
        gbGroupMode = false;
        staging_.reset();
        summary_.reset();
        WithAgency::TearDown();
    }
    // Fills staging and summary afresh from the file. Until it runs, the summary keeps what the
    // last rebuild or commit left in it.
    void rebuild() { RebuildIncvSmry(gdbPos, {staging_->name(), summary_->name()}); }
    // Writes a receipt straight into the file, past the checks and the id drawing of
    // commitIncvReceipt. Scheme 5 and year 2010 are fixed; agency 0 stands for a receipt of no
    // known agency.
    static void receipt(int id, int quarter, const std::string& on, const std::string& amount, int agency = 3)
    {
        gdbPos.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt, Agnt_Sno) "
                       "VALUES (?, 5, 2010, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, quarter, dmy(on), rs(amount), agency});
    }
    // The expected texts read id, scheme, year/quarter, date, amount and agency: "1 5 2010/4
    // 31/12/2010 400 3".
    static std::vector<std::string> receipts() { return incvReceiptRows(); }
    // The summary row of a 2010 RD quarter as "id date amount" ("-" for Null).
    std::string summaryRow(int quarter) const
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Incv_Idno, Recv_Date, Recv_Amt FROM " +
                                                    dao::bracketName(summary_->name()) +
                                                    " WHERE Scheme = 5 AND [Year] = 2010 AND Quarter = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {quarter});
        // A missing row gives "none", which keeps it apart from a row whose three fields are Null,
        // "- - -".
        std::string out = "none";
        if (!r.eof()) {
            const auto text = [&](const char* f) {
                const Variant v = r.value(f);
                if (v.isNull()) return std::string("-");
                if (v.isDate()) return v.toDate().toDmy();
                // The date is told by its type, but the amount by its field name; what remains is
                // the id, read as a whole number.
                return std::string(f) == "Recv_Amt" ? v.toCurrency().toString() : std::to_string(v.toLong());
            };
            out = text("Incv_Idno") + " " + text("Recv_Date") + " " + text("Recv_Amt");
        }
        r.close();
        return out;
    }
    // Commits one 2010 RD quarter. Nullopt means it was written, a text is the reason for refusing
    // it, and a database failure comes out as an exception. With received false the date and
    // amount may stay Null.
    std::optional<std::string> commit(int quarter, bool received, Variant date = dao::Null, Variant amount = dao::Null)
    {
        return commitIncvReceipt(gdbPos, summary_->name(), {{5, 2010, quarter}, received, date, amount});
    }

    std::unique_ptr<data::WorkTable> staging_, summary_;
};

TEST_F(IncvReceipts, ATickProposesTheQuartersLastDayAndItsDueOrTheStoredReceipt)
{
    // Held in an optional so that the day can change halfway: emplace ends the first scope before
    // it starts the next.
    std::optional<dao::ClockScope> today(std::in_place, dmy("03/01/2027"));
    // 150.50 differs from the quarter's due of 200, so the expected 150.5 can only come from the
    // stored receipt.
    receipt(1, 2, "20/07/2010", "150.50");
    rebuild();
    struct Case {
        int quarter;
        const char* date;
        const char* amount;
    };
    for (const Case& c : {Case{1, "31/03/2010", "100"}, Case{2, "20/07/2010", "150.5"}, Case{3, "30/09/2010", "300"},
                          Case{4, "31/12/2010", "400"}}) {
        const std::optional<IncvProposal> p = proposedIncvReceipt(gdbPos, summary_->name(), {5, 2010, c.quarter});
        ASSERT_TRUE(p) << c.quarter;
        ASSERT_TRUE(p->date) << c.quarter;
        EXPECT_EQ(p->date->toDmy(), c.date) << c.quarter;
        EXPECT_EQ(p->amount.toString(), c.amount) << c.quarter;
    }
    // A quarter the summary does not hold proposes nothing.
    EXPECT_FALSE(proposedIncvReceipt(gdbPos, summary_->name(), {5, 2011, 1}));
    // Scheme 6 has no business in the file, so the same year and quarter that exist for scheme 5
    // find no row.
    EXPECT_FALSE(proposedIncvReceipt(gdbPos, summary_->name(), {6, 2010, 4}));
    // The quarter still running proposes today, not its last day to come.
    today.emplace(dmy("15/11/2010"));
    // On 15/11/2010 the fourth quarter would end on 31/12/2010, still ahead, so the date is cut
    // back to today. The due stays the summary's full 400. The third quarter has ended and keeps
    // 30/09/2010.
    const std::optional<IncvProposal> running = proposedIncvReceipt(gdbPos, summary_->name(), {5, 2010, 4});
    ASSERT_TRUE(running && running->date);
    EXPECT_EQ(running->date->toDmy(), "15/11/2010");
    EXPECT_EQ(running->amount.toString(), "400");
    const std::optional<IncvProposal> past = proposedIncvReceipt(gdbPos, summary_->name(), {5, 2010, 3});
    ASSERT_TRUE(past && past->date);
    EXPECT_EQ(past->date->toDmy(), "30/09/2010");
}

TEST_F(IncvReceipts, AmountsNotAboveZeroOrNotPlainAndBadDatesAreRefusedAndNothingIsWritten)
{
    // Fixing today at 03/01/2027 makes 04/01/2027 the first date refused as ahead, and lets today
    // itself be accepted at the end of the test.
    const dao::ClockScope today{dmy("03/01/2027")};
    rebuild();
    const std::string badAmount = "Invalid Incentive Receiving Amount";
    const std::string ahead = "Invalid Incentive Receiving Date: the Recv. Date is after today.";
    struct Case {
        Variant date, amount;
        std::optional<std::string> problem;
    };
    // A date that passes, so that in the nine amount cases the amount alone can be the problem.
    // The six date cases likewise carry an amount of 100.
    const Variant ok = Variant("31/12/2010");
    // Values come both as typed text and as Currency or Date, since a cell may hold either.
    // "1,000" and "12abc" are refused whole rather than read as far as their digits go.
    const std::vector<Case> cases = {
        {ok, Variant("0"), badAmount},
        {ok, Variant(rs("0")), badAmount},
        {ok, Variant("-5"), badAmount},
        {ok, Variant(rs("-0.01")), badAmount},
        {ok, dao::Null, badAmount},
        {ok, Variant(""), badAmount},
        {ok, Variant("abc"), badAmount},
        {ok, Variant("1,000"), badAmount},
        {ok, Variant("12abc"), badAmount},
        {Variant("31/02/2010"), Variant("100"), "Enter the Recv. Date as dd/mm/yyyy."},
        {Variant("abc"), Variant("100"), "Enter the Recv. Date as dd/mm/yyyy."},
        {dao::Null, Variant("100"), "Enter the Recv. Date as dd/mm/yyyy."},
        {Variant(dao::Date()), Variant("100"), "Enter the Recv. Date as dd/mm/yyyy."},
        {Variant("04/01/2027"), Variant("100"), ahead},
        {Variant(dmy("15/08/2099")), Variant("100"), ahead},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commit(4, true, c.date, c.amount), c.problem) << c.date.toString() << " / " << c.amount.toString();
        EXPECT_EQ(receipts(), std::vector<std::string>{});
        // Still Null after a refusal. A commit that got as far as taking a receipt back would have
        // left "0 - 0".
        EXPECT_EQ(summaryRow(4), "- - -");
    }
    // Not received, whatever the cells hold, is always right.
    EXPECT_EQ(incvReceiptProblem({{5, 2010, 4}, false, Variant("abc"), Variant("1,000")}), std::nullopt);
    // The accepted edges: the smallest amount above zero, a leap day, and today's own date.
    EXPECT_EQ(incvRecvAmountProblem(Variant("0.01")), std::nullopt);
    EXPECT_EQ(incvRecvDateProblem(Variant(dmy("29/02/2012"))), std::nullopt);
    EXPECT_EQ(incvRecvDateProblem(Variant("03/01/2027")), std::nullopt);
}

TEST_F(IncvReceipts, IdsStartAtOneEditsKeepTheirIdAndTheLargestRemovedIsDrawnAgain)
{
    rebuild();
    // No transaction is open on gdbPos at this point, and drawing an id without one is a logic
    // error.
    EXPECT_THROW(GetNewIncvId(gdbPos), std::logic_error);  // outside the write
    // Ids follow the order of recording, not of the quarters: the fourth quarter comes first and
    // gets 1, the third gets 2. The second commit passes a Date and a Currency instead of text.
    ASSERT_EQ(commit(4, true, Variant("31/12/2010"), Variant("400")), std::nullopt);
    ASSERT_EQ(commit(3, true, Variant(dmy("30/09/2010")), Variant(rs("300"))), std::nullopt);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2010/4 31/12/2010 400 3", "2 5 2010/3 30/09/2010 300 3"}));
    EXPECT_EQ(summaryRow(4), "1 31/12/2010 400");

    // Edited: the same receipt, the same id.
    ASSERT_EQ(commit(4, true, Variant("05/01/2011"), Variant("380.25")), std::nullopt);
    // The new date lies in January 2011, yet the receipt stays with quarter 2010/4, because the
    // key decides the quarter and not the receipt date.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2010/4 05/01/2011 380.25 3", "2 5 2010/3 30/09/2010 300 3"}));
    EXPECT_EQ(summaryRow(4), "1 05/01/2011 380.25");

    // Taken back: gone, and the summary row shows it not received.
    ASSERT_EQ(commit(3, false), std::nullopt);
    EXPECT_EQ(receipts(), std::vector<std::string>{"1 5 2010/4 05/01/2011 380.25 3"});
    // A commit that takes a receipt back writes id 0 and amount 0 into the row. Only a rebuild
    // brings back the Nulls of a quarter never received.
    EXPECT_EQ(summaryRow(3), "0 - 0");
    // The largest gone, its id is the next one drawn.
    ASSERT_EQ(commit(1, true, Variant("31/03/2010"), Variant("100")), std::nullopt);
    // With id 2 deleted the largest left is 1, so the first quarter's receipt draws 2 again.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2010/4 05/01/2011 380.25 3", "2 5 2010/1 31/03/2010 100 3"}));
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

TEST_F(IncvReceipts, RefreshTickCommitRefreshShowsTheReceipt)
{
    rebuild();
    const std::optional<IncvProposal> p = proposedIncvReceipt(gdbPos, summary_->name(), {5, 2010, 4});
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->date);
    // The proposal is committed just as it came, which shows that a proposed date and amount pass
    // the commit's own checks.
    ASSERT_EQ(commit(4, true, Variant(*p->date), Variant(p->amount)), std::nullopt);
    rebuild();
    EXPECT_EQ(summaryRow(4), "1 31/12/2010 400");
    const std::vector<IncvQuarterRow> rows = incvQuarterRows(gdbPos, {staging_->name(), summary_->name()}, {});
    ASSERT_EQ(rows.size(), 4u);
    // The rows come in quarter order, so index 3 is the fourth quarter and index 2 the third,
    // which has no receipt.
    EXPECT_TRUE(rows[3].received);
    EXPECT_FALSE(rows[2].received);
    // Taken back and rebuilt: nothing left to merge.
    ASSERT_EQ(commit(4, false), std::nullopt);
    rebuild();
    EXPECT_EQ(summaryRow(4), "- - -");
}

TEST_F(IncvReceipts, AFailedCommitLeavesNothing)
{
    // Gives the second commit below a stored receipt to delete, so that both an insert and a
    // delete are seen to be undone.
    receipt(1, 1, "20/04/2010", "100");
    rebuild();
    const std::vector<std::string> before = receipts();
    // The work table is gone under the window: the receipt written first goes too.
    gdbPos.execute("DROP TABLE " + dao::bracketName(summary_->name()));
    // The receipt and the summary row are written in one transaction. The update of the dropped
    // table throws, and the rollback takes the receipt with it.
    EXPECT_THROW(commit(4, true, Variant("31/12/2010"), Variant("400")), dao::Error);
    EXPECT_THROW(commit(1, false), dao::Error);
    EXPECT_EQ(receipts(), before);
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

TEST_F(IncvReceipts, InAnAgencyGroupEachAgencyKeepsItsOwnReceiptOfAQuarter)
{
    // Two receipts for the same quarter, told apart by agency alone. With agency 3 current, the
    // commits below must touch id 1 and leave agency 7's id 2 as it is.
    receipt(1, 4, "02/01/2011", "400", 3);
    receipt(2, 4, "03/01/2011", "10", 7);
    gbGroupMode = true;
    rebuild();
    EXPECT_EQ(summaryRow(4), "1 02/01/2011 400");
    ASSERT_EQ(commit(4, true, Variant("04/01/2011"), Variant("399")), std::nullopt);
    ASSERT_EQ(commit(3, true, Variant("30/09/2010"), Variant("300")), std::nullopt);
    // The third quarter's receipt gets id 3: ids are drawn over the whole file, so agency 7's id 2
    // counts towards the largest.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2010/4 04/01/2011 399 3", "2 5 2010/4 03/01/2011 10 7",
                                                    "3 5 2010/3 30/09/2010 300 3"}));
    ASSERT_EQ(commit(4, false), std::nullopt);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"2 5 2010/4 03/01/2011 10 7", "3 5 2010/3 30/09/2010 300 3"}));
    rebuild();
    EXPECT_EQ(summaryRow(4), "- - -");

    // Alone, the file's receipts are all the agency's.
    gbGroupMode = false;
    // Outside group mode the agency number is not looked at, so the receipt stored under 7 now
    // shows although the current agency is 3.
    rebuild();
    EXPECT_EQ(summaryRow(4), "2 03/01/2011 10");
}

TEST_F(IncvReceipts, InAnAgencyGroupAReceiptOfNoKnownAgencyIsEachAgencysUntilOneRecordsOverIt)
{
    // The fourth quarter has only a receipt of no known agency. The third has one of those and
    // agency 3's own, so it shows which is preferred.
    receipt(1, 4, "02/01/2011", "400", 0);
    receipt(2, 3, "01/10/2010", "300", 0);
    receipt(3, 3, "02/10/2010", "310", 3);
    // Agency 7 of the group has business in both quarters too.
    gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status) VALUES (2, 7, 6, "
                   "'RD2', ?, 1)",
                   dao::opt::FailOnError, {dmy("10/08/2010")});
    // A deposit in August and one in November give agency 7 a summary row for quarters 3 and 4.
    // Ids 11 and 12 stay clear of SetUp's 1 to 4.
    for (const auto& [id, day] : {std::pair{11, "10/08/2010"}, std::pair{12, "10/11/2010"}})
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 2, ?, "
                       "500, 1)",
                       dao::opt::FailOnError, {id, dmy(day)});
    gbGroupMode = true;
    rebuild();
    // The agency's own receipt of a quarter is shown over one of no known agency.
    EXPECT_EQ(summaryRow(4), "1 02/01/2011 400");
    EXPECT_EQ(summaryRow(3), "3 02/10/2010 310");
    // Switches the current agency; the rebuild after it is needed because the summary still holds
    // agency 3's view.
    gnAgntSno = 7;
    rebuild();
    EXPECT_EQ(summaryRow(4), "1 02/01/2011 400");
    // Agency 7 has no receipt of its own here, so it sees the unknown agency's id 2, never agency
    // 3's id 3.
    EXPECT_EQ(summaryRow(3), "2 01/10/2010 300");
    // Recorded over by agency 7, the unknown receipt becomes agency 7's and keeps its id.
    ASSERT_EQ(commit(4, true, Variant("05/01/2011"), Variant("401")), std::nullopt);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2010/4 05/01/2011 401 7", "2 5 2010/3 01/10/2010 300 0",
                                                    "3 5 2010/3 02/10/2010 310 3"}));
    gnAgntSno = 3;
    rebuild();
    // Id 1 now carries agency 7, so agency 3 no longer sees it and its fourth quarter is back to
    // not received.
    EXPECT_EQ(summaryRow(4), "- - -");
}

}  // namespace
}  // namespace kd::commission
