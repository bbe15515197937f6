// The lot deposit window's book: deposits posted into the window's own work
// table, lots made within the agency's cash limit, dissolved, and deposits
// taken back without touching what is not theirs.

#include "rd_fixture.h"
#include "../../../commission/tests/taxed_years.h"

#include <rd/lot_book.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/work_tables.h>
#include <shell/agency_state.h>
#include <testsupport/table_rows.h>

#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;

// These are the values stored in Depo_By, so they cannot be renumbered freely: a cheque deposit is
// expected in the tables as 3.
constexpr int kLotCash = 2, kLotCheque = 3, kLotDraft = 4;

class LotBookTest : public RdTest {
protected:
    void SetUp() override
    {
        // The tables and connections used below come from the base. Its fatal failures do not stop
        // this method by themselves, hence the check that follows.
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        // The rate rows below need their table first. For a deposit dated 15/01/2024 the row from
        // 12/01/2024 applies, so 5 is the rate expected in a lot.
        createRatesTables();
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 10, 0)", dao::opt::None,
                         {ymd(2000, 1, 1)});
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 5, 0)", dao::opt::None,
                         {ymd(2024, 1, 12)});
        // Today's rate differs from the one of the deposit dates used here.
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 8, 0)", dao::opt::None,
                         {ymd(2025, 4, 1)});
        // The names matter for the order of results: deposits come back by client name, so Anil's
        // stand before Bela's.
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
    }

    // Account `rdId` of denomination `deno`, next due 10/01/2024.
    static void dueInJanuary(int rdId, std::int64_t deno, int client = 2)
    {
        // Twelve months paid from 10/01/2023 bring the next due date to 10/01/2024 and the balance
        // to 12 times the denomination. The number rdId * 100 is the first deposit's transaction:
        // account 10 has 1000, and the next one posted in the file gets 1001.
        addAccount(rdId, client, deno, ymd(2023, 1, 10), 12, rdId * 100, ymd(2023, 1, 10),
                   std::to_string(5000 + rdId));
    }

    // Builds the arguments for the January instalment. No deposit date is set, since the book
    // posts under its own date; a test that posts through clsRDDeposit directly sets one itself.
    static RDDepositArgs oneMonth(std::int64_t deno, int mode)
    {
        RDDepositArgs a;
        a.dueDate = ymd(2024, 1, 10);
        a.amount = rs(deno);
        a.months = 1;
        a.defaultOption = 2;
        a.depoBy = static_cast<std::uint8_t>(mode);
        // Cash carries no bank or cheque details; they stay empty and are stored as such.
        if (mode != kLotCash) {
            a.bank = "SBI";
            a.chequeNo = "123456";
            a.chequeDate = ymd(2024, 1, 15);
        }
        return a;
    }

    // Serves RD_Tran and a window's work table alike, as both have these two columns. A result of
    // 0 means the deposit is in no lot.
    static std::int64_t formGrpOf(const std::string& table, std::int32_t tranId)
    {
        return scalarOf(gdbPos, "SELECT Form_Grp FROM [" + table + "] WHERE Tran_Idno = ?", {tranId}).toLong();
    }
    // Returns the first value of whatever query it is given, so it also reads single columns such
    // as Deno_Cnt or Tran_Idno, not just counts.
    static std::int64_t count(const std::string& sql, const std::vector<dao::Variant>& p = {})
    {
        return scalarOf(gdbPos, sql, p).toLong();
    }

    // Held by pointer so that a test can close a window in the middle of its run: destroying the
    // book drops its work table.
    std::unique_ptr<LotBook> book(dao::Currency limit = rs(10000))
    {
        return std::make_unique<LotBook>(ymd(2024, 1, 15), 1, limit, agencyRules());
    }
};

// A sum over the limit is refused unless the deposits are all cheques or there is just one
// deposit; a sum equal to the limit is ready, and a smaller one asks first.
TEST_F(LotBookTest, GroupingFollowsTheCashLimitAndTheModesOfTheTickedDeposits)
{
    using V = LotGroupCheck::Verdict;
    struct Dep {
        std::int64_t amount;
        int mode;
    };
    struct Case {
        const char* name;
        std::vector<Dep> deps;
        std::int64_t limit;
        V verdict;
        // Empty for a verdict that needs no words to the user. The limit inside the text is that
        // of the case, so 12000 and 6000 must appear where they apply.
        const char* message;
    };
    // The cheque and draft pair is refused at 11000 though it holds no cash, because its modes
    // differ. Cash with two cheques is tried in both orders, so neither the first nor the last
    // ticked deposit may settle the mode for the group.
    const Case cases[] = {
        {"two cash exactly at the limit", {{5000, kLotCash}, {5000, kLotCash}}, 10000, V::Ready, ""},
        {"two cash above", {{6000, kLotCash}, {5000, kLotCash}}, 10000, V::Refused,
         "One Group Can't have Cash Deposit Sum More than 10000!!"},
        {"two cheques above", {{6000, kLotCheque}, {5000, kLotCheque}}, 10000, V::Ready, ""},
        {"cheque and draft above", {{6000, kLotCheque}, {5000, kLotDraft}}, 10000, V::Refused,
         "One Group Can't have Cash Deposit Sum More than 10000!!"},
        {"cash first then cheques", {{4000, kLotCash}, {4000, kLotCheque}, {4000, kLotCheque}}, 10000, V::Refused,
         "One Group Can't have Cash Deposit Sum More than 10000!!"},
        {"cheques first then cash", {{4000, kLotCheque}, {4000, kLotCheque}, {4000, kLotCash}}, 10000, V::Refused,
         "One Group Can't have Cash Deposit Sum More than 10000!!"},
        {"one cash deposit above", {{12000, kLotCash}}, 10000, V::Ready, ""},
        {"below", {{3000, kLotCash}, {4000, kLotCash}}, 10000, V::AskBelow, "Deposit Sum is Less than 10000!!...Continue?"},
        // The agency's own limit, not a constant, decides and is shown.
        {"the agency's higher limit", {{6000, kLotCash}, {5000, kLotCash}}, 12000, V::AskBelow,
         "Deposit Sum is Less than 12000!!...Continue?"},
        {"the agency's lower limit", {{3000, kLotCash}, {4000, kLotCash}}, 6000, V::Refused,
         "One Group Can't have Cash Deposit Sum More than 6000!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file. Emptying the three tables lets the account numbers start at 10
        // again and makes the first lot of each case number 1, which is asserted below.
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Aslass_Grp");
        auto b = book(rs(c.limit));
        std::vector<std::int32_t> ids;
        int rdId = 10;
        for (const Dep& d : c.deps) {
            dueInJanuary(rdId, d.amount);
            // The 0 asks for a new transaction; a number there would rewrite that deposit instead.
            // The returned number is what grouping works with.
            ids.push_back(b->post(rdId, 0, oneMonth(d.amount, d.mode)));
            expectConsistent(rdId);
            ++rdId;
        }
        const LotGroupCheck check = b->checkGroup(ids);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.message(), c.message);
        std::int64_t sum = 0;
        for (const Dep& d : c.deps) sum += d.amount;
        EXPECT_EQ(check.sum, rs(sum));
        EXPECT_EQ(check.count, static_cast<int>(c.deps.size()));
        // Only a refusal ends the case. One that asks goes on to group, which makes the lot
        // without asking: putting the question to the user is left to the caller.
        if (check.verdict == V::Refused) continue;

        const std::int32_t lot = b->group(ids);
        ASSERT_EQ(lot, 1);
        for (std::int32_t id : ids) {
            // The lot number is kept twice, in RD_Tran and in the window's copy, and the two must
            // agree or the window would show the deposit on the wrong side.
            EXPECT_EQ(formGrpOf("RD_Tran", id), lot);
            EXPECT_EQ(formGrpOf(b->workTable(), id), lot);
        }
        // Deposits lists what is still outside a lot, so after grouping all of them it is empty
        // and the sum appears under lots.
        EXPECT_TRUE(b->deposits().empty());
        const auto lots = b->lots();
        ASSERT_EQ(lots.size(), 1u);
        EXPECT_EQ(lots[0].total, rs(sum));
        for (int r = 10; r < rdId; ++r) expectConsistent(r);
    }
}

// Two situations that look alike: with no deposit in the window the verdict is NoDeposits, while a
// window with a deposit and no tick gives a sum of 0, which is below the limit.
TEST_F(LotBookTest, AnEmptyWindowHasNothingToGroupAndNoTickedDepositAsksBelowTheLimit)
{
    auto b = book();
    EXPECT_EQ(b->checkGroup({}).verdict, LotGroupCheck::Verdict::NoDeposits);
    EXPECT_EQ(b->checkGroup({}).message(), "No deposit available for group");
    dueInJanuary(10, 500);
    const std::int32_t id = b->post(10, 0, oneMonth(500, kLotCash));
    expectConsistent(10);
    const LotGroupCheck none = b->checkGroup({});
    EXPECT_EQ(none.verdict, LotGroupCheck::Verdict::AskBelow);
    EXPECT_EQ(none.sum, dao::Currency());
    // Grouping nothing returns 0 and must not use up a lot number or leave an empty lot row
    // behind.
    EXPECT_EQ(b->group({}), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM RD_Aslass_Grp"), 0);
    EXPECT_EQ(formGrpOf("RD_Tran", id), 0);
}

TEST_F(LotBookTest, LotRowsCarryNumberSerialAccountAndTheTdsRateOfTheDepositDate)
{
    dueInJanuary(10, 5000);
    dueInJanuary(11, 5000, 3);
    dueInJanuary(12, 5000);
    // Account 11 is ticked last in the first lot, so that lot must take branch 4, although account
    // 10 before it belongs to branch 1.
    gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 4 WHERE RD_IdNo = 11");
    // A number left on a deposit of an older lot is not drawn again, and
    // numbers run past the 16-bit range.
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 40000 WHERE Tran_Idno = 1200");
    auto b = book();
    const std::int32_t first = b->post(10, 0, oneMonth(5000, kLotCash));
    const std::int32_t second = b->post(11, 0, oneMonth(5000, kLotCash));
    const std::int32_t third = b->post(12, 0, oneMonth(5000, kLotCash));
    for (int r : {10, 11, 12}) expectConsistent(r);

    // No lot row with 40000 exists, only a deposit carrying it, so the next number has to be drawn
    // with RD_Tran in view as well: 40001, then 40002.
    const std::int32_t lotA = b->group({first, second});
    const std::int32_t lotB = b->group({third});
    EXPECT_EQ(lotA, 40001);
    EXPECT_EQ(lotB, 40002);
    struct Want {
        std::int32_t lot;
        int serial;
        int branch;
    };
    // The serial starts at 1 for the day and does not follow the lot number: lot 40002 has serial
    // 2.
    for (const Want& w : {Want{lotA, 1, 4}, Want{lotB, 2, 1}}) {
        SCOPED_TRACE(w.lot);
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM RD_Aslass_Grp WHERE Form_Grp = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {w.lot});
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value("Form_Grp_SrNo").toLong(), w.serial);
        EXPECT_EQ(r.value("Brnc_Sno").toLong(), w.branch);  // the last ticked deposit's account
        EXPECT_EQ(r.value("Agnt_Sno").toLong(), 1);
        EXPECT_EQ(r.value("Depo_Date").toDate().toDmy(), "15/01/2024");
        // 5 % from 12/01/2024: in force on the deposit date, not today.
        EXPECT_EQ(r.value("TDS_RATE").toCurrency(), rs(5));
    }
    // The label is made of day and month and the serial padded to three digits, not of the lot
    // number. With the last argument true the day is left out and the month's serial is used.
    EXPECT_EQ(LotBook::lotLabel(lotB, ymd(2024, 1, 15), false), "Form-15/01-002");
    // The month serial is drawn with the number, as the grouping window draws it.
    EXPECT_EQ(LotBook::lotLabel(lotB, ymd(2024, 1, 15), true), "Form-01-002");

    // Moves the lot to 16/01 with a rate given by hand. The serial 2 stays, though the lot is now
    // the only one on its new date, so a number already handed out does not change.
    b->setLot(lotB, ymd(2024, 1, 16), rs(7));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT TDS_RATE FROM RD_Aslass_Grp WHERE Form_Grp = ?", {lotB}).toCurrency(), rs(7));
    EXPECT_EQ(count("SELECT Form_Grp_SrNo FROM RD_Aslass_Grp WHERE Form_Grp = ?", {lotB}), 2);
}

TEST_F(LotBookTest, UngroupingReturnsTheLotsDepositsAndLeavesTheOtherLot)
{
    dueInJanuary(10, 5000);
    dueInJanuary(11, 5000, 3);
    // One deposit of 10000 makes a second lot by itself; it is there to show that dissolving the
    // first leaves it alone.
    dueInJanuary(12, 10000);
    auto b = book();
    const std::int32_t a = b->post(10, 0, oneMonth(5000, kLotCash));
    const std::int32_t c = b->post(11, 0, oneMonth(5000, kLotCash));
    const std::int32_t d = b->post(12, 0, oneMonth(10000, kLotCheque));
    const std::int32_t lot1 = b->group({a, c});
    const std::int32_t lot2 = b->group({d});
    ASSERT_EQ(b->lots().size(), 2u);

    // Dissolving clears the number in both tables and deletes the lot's row. The deposits stay
    // posted, so the accounts must still be consistent.
    b->ungroup(lot1);
    for (int r : {10, 11, 12}) expectConsistent(r);
    EXPECT_EQ(formGrpOf("RD_Tran", a), 0);
    EXPECT_EQ(formGrpOf("RD_Tran", c), 0);
    EXPECT_EQ(formGrpOf(b->workTable(), a), 0);
    EXPECT_EQ(formGrpOf("RD_Tran", d), lot2);
    EXPECT_EQ(count("SELECT Count(*) FROM RD_Aslass_Grp WHERE Form_Grp = ?", {lot1}), 0);
    const auto back = b->deposits();
    ASSERT_EQ(back.size(), 2u);
    // By client name, then transaction.
    EXPECT_EQ(back[0].name, "Anil Kapoor");
    EXPECT_EQ(back[0].tranId, a);
    EXPECT_EQ(back[1].name, "Bela Rao");
    EXPECT_EQ(back[0].months, 1);
    // Twelve months paid before and this one make 13 x 5000 = 65000.
    EXPECT_EQ(back[0].balanceAfter, rs(13 * 5000));
    const auto left = b->lots();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].formGrp, lot2);
    EXPECT_EQ(left[0].total, rs(10000));

    // Grouped again, the freed deposits get a number of their own.
    const std::int32_t again = b->group({a, c});
    // The number of the dissolved lot is not handed out again while a later lot exists.
    EXPECT_GT(again, lot2);
    for (int r : {10, 11, 12}) expectConsistent(r);
}

// Grouping and ungrouping rewrite the lot number alone: the deposit's row
// column for column, and the lot's own row as added and as corrected.
TEST_F(LotBookTest, GroupedAndUngroupedDepositsAreStoredColumnForColumn)
{
    dueInJanuary(10, 5000);
    auto b = book();
    const std::int32_t a = b->post(10, 0, oneMonth(5000, kLotCheque));
    const std::int32_t lot = b->group({a});
    // Names each column with its storage type, so a grouping that touched another column, or
    // stored a number as text, would fail here even if the totals were right.
    EXPECT_EQ(storedTran(a), "RD_Idno=integer:10;Tran_Idno=integer:1001;Tran_Date=text:'2024-01-15';"
              "Tran_Amt=real:5000.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'123456';"
              "Chk_Date=text:'2024-01-15';Chk_Bank=text:'SBI';Narration=null:NULL;"
              "For_Mnth=text:'012024';Form_Grp=integer:1;OldTran_Amt=null:NULL;Bank_Sno=integer:0;"
              "Due_Collection=real:0.0;TotalChequeAmount=null:NULL;IsPDC=integer:0;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedRow(data::tables::RD_Aslass_Grp(), "Form_Grp", lot),
              "Form_Grp=integer:1;Depo_Date=text:'2024-01-15';TDS_RATE=real:5.0;Agnt_Sno=integer:1;"
              "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
    // The rate is stored as given, 7.5, not looked up for the new date, for which the table would
    // give 5.
    b->setLot(lot, ymd(2024, 1, 12), dao::Currency::fromDouble(7.5));
    EXPECT_EQ(storedRow(data::tables::RD_Aslass_Grp(), "Form_Grp", lot),
              "Form_Grp=integer:1;Depo_Date=text:'2024-01-12';TDS_RATE=real:7.5;Agnt_Sno=integer:1;"
              "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
    b->ungroup(lot);
    EXPECT_EQ(storedRow(data::tables::RD_Aslass_Grp(), "Form_Grp", lot), "<no row>");
    // The same row as after grouping except for Form_Grp, which is 0 again.
    EXPECT_EQ(storedTran(a), "RD_Idno=integer:10;Tran_Idno=integer:1001;Tran_Date=text:'2024-01-15';"
              "Tran_Amt=real:5000.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'123456';"
              "Chk_Date=text:'2024-01-15';Chk_Bank=text:'SBI';Narration=null:NULL;"
              "For_Mnth=text:'012024';Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:0;"
              "Due_Collection=real:0.0;TotalChequeAmount=null:NULL;IsPDC=integer:0;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=text:'';");
}

// The window's copy of a row is stored as the posted row is, and a row
// posted again is rewritten in place: its due date and lot stay.
TEST_F(LotBookTest, TheWorkCopyOfARowIsStoredColumnForColumnAndRewrittenInPlace)
{
    dueInJanuary(10, 5000);
    auto b = book();
    // The description of the shared layout gets this window's own table name, so storedRow reads
    // the right table column by column.
    dao::TableDesc work = data::tables::TmpRD_Tran();
    work.name = dao::bracketName(b->workTable());
    const std::int32_t a = b->post(10, 0, oneMonth(5000, kLotCheque));
    // The copy has the due date in front, which RD_Tran lacks. Columns the window does not fill,
    // such as Bank_Sno and IsPDC, stay null here, while the posted row holds 0.
    EXPECT_EQ(storedRow(work, "Tran_Idno", a), "DtDueOn=text:'2024-01-10';RD_Idno=integer:10;Tran_Idno=integer:1001;Tran_Date=text:'2024-01-15';"
              "Tran_Amt=real:5000.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'123456';"
              "Chk_Date=text:'2024-01-15';Chk_Bank=text:'SBI';Narration=null:NULL;For_Mnth=text:'012024';"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=real:0.0;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;IsDisHonoured=null:NULL;"
              "DisHonouredDate=null:NULL;RD_Indv_SchduleNo=null:NULL;");
    RDDepositArgs again = oneMonth(5000, kLotCash);
    again.months = 2;
    again.amount = rs(10000);
    // Giving the existing number makes post rewrite the deposit and return the same number.
    EXPECT_EQ(b->post(10, a, again), a);
    // Going from cheque to cash must clear the old details: number and bank become empty texts,
    // the cheque date null. Two months from January read "012024-022024", and the due date is
    // still the one of the first posting.
    EXPECT_EQ(storedRow(work, "Tran_Idno", a), "DtDueOn=text:'2024-01-10';RD_Idno=integer:10;Tran_Idno=integer:1001;Tran_Date=text:'2024-01-15';"
              "Tran_Amt=real:10000.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:2;Chk_No=text:'';Chk_Date=null:NULL;"
              "Chk_Bank=text:'';Narration=null:NULL;For_Mnth=text:'012024-022024';Form_Grp=integer:0;"
              "OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=real:0.0;TotalChequeAmount=null:NULL;"
              "IsPDC=null:NULL;ChqRecDate=null:NULL;IsDisHonoured=null:NULL;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;");
    EXPECT_EQ(count("SELECT Count(*) FROM " + work.name), 1);
}

TEST_F(LotBookTest, RemovingADepositFreesOnlyItsOwnChequesAndRestoresTheAccount)
{
    dueInJanuary(10, 500);
    dueInJanuary(11, 500, 3);
    // A cheque with Deposit and Tran_Idno at 0 is still unused; posting with it sets both.
    const auto addCheque = [](int rdId, long long no, int amount) {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Deposit, [Return], Tran_Idno, Amnt) "
                       "VALUES (?, '', ?, ?, 0, 0, 0, ?)",
                       dao::opt::None, {rdId, dao::Variant(no), ymd(2024, 1, 10), amount});
    };
    for (long long no : {71, 72, 73}) addCheque(10, no, 500);
    // 12 x 500 = 6000, taken before either posting, so the check at the end can tell which of the
    // two deposits is left.
    const auto before = scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10").toCurrency();

    // The same account paid with cheque 71 on the same date from elsewhere.
    clsRDDeposit other;
    other.init(10, 0);
    RDDepositArgs o = oneMonth(500, kLotCheque);
    // Same account and same date as the window's posting below on purpose: a removal that went by
    // account and date would free cheque 71 as well.
    o.depoDate = ymd(2024, 1, 15);
    o.advanceChequeNo = 71;
    other.RDDeposit(o);
    expectConsistent(10);

    auto b = book();
    RDDepositArgs two = oneMonth(500, kLotCheque);
    // Cheque 71 has already paid January, so the next instalment due is February.
    two.dueDate = ymd(2024, 2, 10);
    two.amount = rs(1000);
    two.months = 2;
    // The last argument lists the cheques that pay this deposit. They are marked with its
    // transaction number, and that number is what allows them to be freed again.
    const std::int32_t mine = b->post(10, 0, two, {72, 73});
    const std::int32_t kept = b->post(11, 0, oneMonth(500, kLotCash));
    expectConsistent(10);
    expectConsistent(11);
    EXPECT_EQ(count("SELECT Count(*) FROM RDAdvChq WHERE Tran_Idno = ? AND Deposit <> 0", {mine}), 2);

    // Taking the deposit back must delete it from both tables, free cheques 72 and 73 and turn the
    // account back to where it stood.
    b->remove(mine);
    expectConsistent(10);
    expectConsistent(11);
    EXPECT_EQ(count("SELECT Count(*) FROM RD_Tran WHERE Tran_Idno = ?", {mine}), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM [" + b->workTable() + "] WHERE Tran_Idno = ?", {mine}), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM RDAdvChq WHERE Deposit <> 0"), 1);
    EXPECT_EQ(count("SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 71"), other.tranId());
    // The 1000 of the window is gone and the 500 paid elsewhere remains, so the balance is 6500.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10").toCurrency(), before + rs(500));
    ASSERT_EQ(b->deposits().size(), 1u);
    EXPECT_EQ(b->deposits()[0].tranId, kept);

    // A deposit in a lot is not taken back from the window.
    const std::int32_t lot = b->group({kept});
    // The refusal must come before anything is written: the lot number and the account are checked
    // right after it.
    EXPECT_THROW(b->remove(kept), RDPostingRefused);
    EXPECT_EQ(formGrpOf("RD_Tran", kept), lot);
    expectConsistent(11);
}

TEST_F(LotBookTest, ASavedRowIsNeverPostedOntoAnotherAccountAndKeepsItsCollectionDue)
{
    dueInJanuary(10, 500);
    dueInJanuary(11, 500, 3);
    auto b = book();
    RDDepositArgs a = oneMonth(500, kLotCash);
    a.dueCollection = rs(200);
    const std::int32_t id = b->post(10, 0, a);
    const auto acc11 = scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 11").toCurrency();

    // The number belongs to a deposit of account 10. Rewriting it under account 11 would take the
    // money from one account and give it to the other, so the post is refused and both accounts
    // must be unchanged.
    EXPECT_THROW(b->post(11, id, oneMonth(500, kLotCash)), RDPostingRefused);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT RD_Idno FROM RD_Tran WHERE Tran_Idno = ?", {id}).toLong(), 10);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 11").toCurrency(), acc11);
    expectConsistent(10);
    expectConsistent(11);

    // Re-posted from what the window reads back: the due is still there.
    const auto rows = b->deposits();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dueCollection, rs(200));
    RDDepositArgs again = oneMonth(500, kLotCash);
    // The due date comes from the window's row, not from the account: the first posting has
    // already moved the account on to February, while this rewrite starts again at January.
    again.dueDate = rows[0].dueOn;
    again.amount = rs(1000);
    again.months = 2;
    // The collection due is part of what post rewrites, so the caller has to hand it back from the
    // row it read; the check below expects the 200 to survive.
    again.dueCollection = rows[0].dueCollection;
    EXPECT_EQ(b->post(10, id, again), id);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Due_Collection FROM RD_Tran WHERE Tran_Idno = ?", {id}).toCurrency(), rs(200));
    EXPECT_EQ(b->deposits()[0].months, 2);
    expectConsistent(10);
}

TEST_F(LotBookTest, TwoWindowsOpenAtOnceKeepTheirOwnWorkTables)
{
    dueInJanuary(10, 5000);
    dueInJanuary(11, 5000, 3);
    auto first = book();
    auto second = book();
    // Each book gets a name of its own, which is what keeps two windows on the same file apart.
    ASSERT_NE(first->workTable(), second->workTable());
    EXPECT_TRUE(gdbPos.hasTable(first->workTable()));
    EXPECT_TRUE(gdbPos.hasTable(second->workTable()));

    const std::int32_t a = first->post(10, 0, oneMonth(5000, kLotCash));
    const std::int32_t c = second->post(11, 0, oneMonth(5000, kLotCash));
    expectConsistent(10);
    expectConsistent(11);
    ASSERT_EQ(first->deposits().size(), 1u);
    EXPECT_EQ(first->deposits()[0].tranId, a);
    ASSERT_EQ(second->deposits().size(), 1u);
    EXPECT_EQ(second->deposits()[0].tranId, c);
    // One window cannot group or take back the other's deposit.
    EXPECT_EQ(first->group({c}), 0);
    EXPECT_THROW(first->remove(c), RDPostingRefused);
    EXPECT_EQ(formGrpOf("RD_Tran", c), 0);

    const std::int32_t lot = second->group({c});
    EXPECT_GT(lot, 0);
    EXPECT_TRUE(first->lots().empty());
    expectConsistent(11);

    // The name has to be copied before the reset, as there is no book left to ask afterwards.
    const std::string gone = first->workTable();
    first.reset();
    EXPECT_FALSE(gdbPos.hasTable(gone));
    // Dropping the first table must not disturb the window still open.
    EXPECT_EQ(second->lots().size(), 1u);
    EXPECT_EQ(count("SELECT Count(*) FROM RD_Tran WHERE Tran_Idno = ?", {a}), 1);  // posted stays posted
}

// A lot window whose process is killed leaves its work table in the scheme
// file; when the file is next opened for the agency that table goes, while
// the table of a window still open stays.
TEST_F(LotBookTest, TheWorkTableOfAKilledWindowGoesAtTheNextOpeningAndAnOpenOnesStays)
{
    // The pipe carries the name of the work table from the child to this process, since the child
    // cannot report it once it has been killed.
    int link[2];
    ASSERT_EQ(::pipe(link), 0);
    // Text still in the buffers would be copied into the child by the fork and could then be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(link[0]);
        try {
            // The child opens the file by name for itself and passes that connection to the book,
            // so it does not use the one inherited through the fork.
            dao::Database pos = dao::Engine::instance().createWorkspace().openDatabase(gdbPos.name());
            // Never deleted, and a SIGKILL runs no destructors, so the table stays behind as it
            // would after a real crash.
            auto* window = new LotBook(ymd(2024, 1, 15), 1, rs(10000), agencyRules(), pos);
            const std::string name = window->workTable() + "\n";
            // The newline marks the end of the name for the reader. The child leaves by _exit, so
            // it never goes on into the parent's test code, and the codes 3 and 4 tell a failed
            // write from an exception.
            if (::write(link[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) ::_exit(3);
        } catch (...) {
            ::_exit(4);
        }
        ::raise(SIGKILL);
    }
    ::close(link[1]);
    // The parent has closed its own writing end by now. Without that, a child that died before
    // writing would leave the read waiting for ever instead of ending it.
    std::string killed;
    char c = 0;
    while (::read(link[0], &c, 1) == 1 && c != '\n') killed += c;
    ::close(link[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Passes only if a signal ended the child; an exit with 3 or 4 stops the test here and its
    // status is printed.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_FALSE(killed.empty());

    // The agency's opening: the scheme file opened afresh.
    const std::string file = gdbPos.name();
    // The name is saved first because it is needed after the close. Opening again gives a
    // connection that knows of the leftover table from the file alone.
    gdbPos.close();
    gdbPos = ws().openDatabase(file);
    ASSERT_TRUE(gdbPos.hasTable(killed));
    // Opened before the clearing, so that two tables with the prefix exist and only one of them,
    // the killed window's, may go.
    auto open = book();
    EXPECT_EQ(data::dropLeftoverWorkTables(gdbPos, data::kLotWorkTablePrefix), 1);
    EXPECT_FALSE(gdbPos.hasTable(killed));
    EXPECT_TRUE(gdbPos.hasTable(open->workTable()));
}

TEST_F(LotBookTest, ARowIsOfferedOnlyTheAccountsDueInTheWindowOfItsBranch)
{
    struct Case {
        const char* name;
        // The next due date, which is held against the deposit date 15/08/2010.
        dao::Date fup;
        dao::Date mat;
        int branch;
        int client;
        bool offered;
    };
    const dao::Date mat = ymd(2014, 1, 1);
    // Five months back from 15/08/2010 is 15/03/2010, counted to the day: the 15th is offered and
    // the 14th is not. An account due on its maturity date has no instalment left and is not
    // offered either.
    const Case cases[] = {
        {"due in the deposit month", ymd(2010, 8, 20), mat, 1, 2, true},
        {"five months behind exactly", ymd(2010, 3, 15), mat, 1, 2, true},
        {"a day more than five months behind", ymd(2010, 3, 14), mat, 1, 2, false},
        {"due after the deposit month", ymd(2010, 9, 1), mat, 1, 2, false},
        {"due on its maturity", ymd(2010, 8, 1), ymd(2010, 8, 1), 1, 2, false},
        {"another branch", ymd(2010, 8, 1), mat, 4, 2, false},
        {"another client", ymd(2010, 8, 1), mat, 1, 3, false},
    };
    // The window's bounds are whole months, from February to the end of August, and so wider than
    // the five months an account may be behind: 14/03/2010 lies inside them and is still turned
    // down.
    LotBook b(ymd(2010, 8, 15), 1, rs(10000), agencyRules());
    EXPECT_EQ(b.dueFrom().toDmy(), "01/02/2010");
    EXPECT_EQ(b.dueUpto().toDmy(), "31/08/2010");
    int rdId = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addAccount(rdId, c.client, 100, ymd(2009, 1, 15), 12, rdId * 100, ymd(2009, 1, 15));
        // addAccount works out its own dates, so the ones of the case are written over them
        // afterwards.
        gdbPos.execute("UPDATE RD_Main SET FUP_Date = ?, Mat_Date = ?, Brnc_Sno = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {c.fup, c.mat, c.branch, rdId});
        // The set holds the accounts already on other rows, empty here; the last argument limits
        // the row to client 2.
        EXPECT_EQ(b.acceptAccount(rdId, {}, 2), c.offered);
        ++rdId;
    }
    // Every client's accounts, and not one already on another row.
    EXPECT_TRUE(b.acceptAccount(16, {}));
    // Account 10 passes on its dates, as shown above, and is turned down only because another row
    // already has it.
    EXPECT_FALSE(b.acceptAccount(10, {12, 10}));
    // Of accounts 10 to 16, numbers 10, 11 and 16 qualify when no client is named. Leaving out 11,
    // already on a row, gives 10 and 16.
    EXPECT_EQ(b.offeredAccounts({11}), (std::vector<std::int32_t>{10, 16}));
}

TEST_F(LotBookTest, AClientIsOfferedByNameWhenOneOfHisAccountsOfTheBranchFallsDueInTheWindow)
{
    struct Case {
        const char* name;
        int client;
        dao::Date fup;
        int branch;
        int agent;
    };
    // Here the whole window counts, not the five months: 01/02/2010 is its first day and
    // qualifies, 31/01/2010 does not.
    const Case cases[] = {
        {"due in the deposit month", 2, ymd(2010, 8, 20), 1, 1},
        {"a second account of the same client", 2, ymd(2010, 2, 1), 1, 1},
        {"six months behind, still in the window", 3, ymd(2010, 2, 1), 1, 1},
        {"due before the window", 4, ymd(2010, 1, 31), 1, 1},
        {"due after the deposit month", 5, ymd(2010, 9, 1), 1, 1},
        {"another branch", 6, ymd(2010, 8, 1), 4, 1},
        {"another agency's", 7, ymd(2010, 8, 1), 1, 9},
    };
    int rdId = 10;
    for (const Case& c : cases) {
        addAccount(rdId, c.client, 100, ymd(2009, 1, 15), 12, rdId * 100, ymd(2009, 1, 15));
        gdbPos.execute("UPDATE RD_Main SET FUP_Date = ?, Brnc_Sno = ?, Agnt_Sno = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {c.fup, c.branch, c.agent, rdId});
        ++rdId;
    }
    LotBook all(ymd(2010, 8, 15), 1, rs(10000), agencyRules());
    // Client 2 has two accounts due and is listed once. Client 7's account belongs to agency 9 and
    // still counts while group mode is off.
    EXPECT_EQ(all.dueClients(), (std::vector<std::int32_t>{2, 3, 7}));
    // In group mode only the agency's own accounts count.
    RDAgencyRules group = agencyRules();
    group.groupMode = true;
    LotBook own(ymd(2010, 8, 15), 1, rs(10000), group);
    EXPECT_EQ(own.dueClients(), (std::vector<std::int32_t>{2, 3}));
}

TEST_F(LotBookTest, ARowsFiguresCountTheLateMonthsAsPenaltyOrGap)
{
    dueInJanuary(10, 500);
    // Due 10/11/2023: November, December and January on 15/01/2024.
    gdbPos.execute("UPDATE RD_Main SET FUP_Date = ? WHERE RD_IdNo = 10", dao::opt::None, {ymd(2023, 11, 10)});
    // Cheque numbers and due dates run in different orders in the calls below, so a list sorted by
    // number or by insertion would not pass for one sorted by due date.
    const auto cheque = [](long long no, dao::Date due, bool returned) {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Chq_No, Due_Date, Deposit, [Return], Tran_Idno, Amnt, Bank_name) "
                       "VALUES (10, ?, ?, 0, ?, 0, 500, 'SBI')",
                       dao::opt::None, {dao::Variant(no), due, returned});
    };
    cheque(9, ymd(2024, 1, 10), false);
    cheque(8, ymd(2023, 12, 10), false);
    cheque(7, ymd(2023, 12, 1), true);
    cheque(6, ymd(2024, 1, 16), false);
    auto b = book();
    // With no months given, the row offers those that have fallen due by the deposit date, three
    // here.
    const LotRowFigures late = b->figures(10);
    EXPECT_EQ(late.months, 3);
    EXPECT_EQ(late.dueDate.toDmy(), "10/11/2023");
    EXPECT_EQ(late.deno, rs(500));
    EXPECT_GT(late.penalty, dao::Currency());
    // Three instalments of 500 plus the penalty less the rebate. The test takes both amounts from
    // the result and checks how they are combined, not their size beyond the penalty being above
    // zero.
    EXPECT_EQ(late.net, rs(1500) + late.penalty - late.rebate);
    // 6000 paid before and 1500 now make 7500; penalty and rebate do not enter the balance.
    EXPECT_EQ(late.balanceAfter, rs(12 * 500 + 1500));
    // Open cheques due by the deposit date, by due date: not the returned
    // one, not the one due later.
    ASSERT_EQ(late.cheques.size(), 2u);
    EXPECT_EQ(late.cheques[0].chequeNo, 8);
    EXPECT_EQ(late.cheques[1].chequeNo, 9);

    // With the last argument true the late months are taken as a gap, so no penalty is charged and
    // just the rebate alters the net.
    const LotRowFigures gap = b->figures(10, 3, true);
    EXPECT_EQ(gap.penalty, dao::Currency());
    EXPECT_EQ(gap.net, rs(1500) - gap.rebate);

    const LotRowFigures one = b->figures(10, 1);
    EXPECT_EQ(one.months, 1);
    EXPECT_EQ(one.balanceAfter, rs(12 * 500 + 500));
    // An account not on file gives empty figures with number 0 instead of an exception, so a
    // caller can test rdId.
    EXPECT_EQ(b->figures(99).rdId, 0);
}

// An account maturing on 09/04/2024 has three instalments left from its due
// date 10/01/2024 (January, February, March): a row may pay those and no
// more, whether the months or the amount say more; a refused one writes nothing.
TEST_F(LotBookTest, NoDepositPaysMoreMonthsThanAreLeftBeforeMaturity)
{
    dueInJanuary(10, 1000);
    // The instalments of 10/01, 10/02 and 10/03 fall before 09/04/2024; that of 10/04 would be a
    // day too late.
    gdbPos.execute("UPDATE RD_Main SET Mat_Date = ? WHERE RD_IdNo = 10", dao::opt::None, {ymd(2024, 4, 9)});
    auto b = book();
    EXPECT_EQ(b->monthsLeft(10, ymd(2024, 1, 10)), 3);
    EXPECT_EQ(b->figures(10).monthsLeft, 3);
    const std::int64_t rowsBefore = count("SELECT Count(*) FROM RD_Tran");
    // The third case asks for three months, which is allowed, but its 4000 would pay four at 1000
    // each, so the amount has to be checked as well as the count.
    struct Case {
        int months;
        std::int64_t amount;
    } refused[] = {{99, 99000}, {4, 4000}, {3, 4000}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.months);
        RDDepositArgs a = oneMonth(1000, kLotCash);
        a.months = static_cast<std::uint8_t>(c.months);
        a.amount = rs(c.amount);
        try {
            b->post(10, 0, a);
            // Reached only if post did not throw, which is a failure in itself.
            ADD_FAILURE() << "posted";
        } catch (const RDPostingRefused& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid no of months!! Can't exceed 3");
        }
        // Checked in all three places a deposit writes to: the posted rows, the window's table and
        // the account's count of paid months, still 12.
        EXPECT_EQ(count("SELECT Count(*) FROM RD_Tran"), rowsBefore);
        EXPECT_EQ(count("SELECT Count(*) FROM [" + b->workTable() + "]"), 0);
        EXPECT_EQ(count("SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10"), 12);
    }
    RDDepositArgs three = oneMonth(1000, kLotCash);
    three.months = 3;
    three.amount = rs(3000);
    b->post(10, 0, three);
    EXPECT_EQ(count("SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10"), 15);
    // Three months on from 10/01 the due date is 10/04/2024, past the maturity, so no further
    // instalment is left to pay.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT FUP_Date FROM RD_Main WHERE RD_IdNo = 10").toDate().dateOnly(), ymd(2024, 4, 10));
    expectConsistent(10);
}

// Four months behind but two before maturity: the row is offered the two.
TEST_F(LotBookTest, TheMonthsDueOfferedStopAtMaturity)
{
    dueInJanuary(10, 500);
    // Due 10/10/2023 and paid on 15/01/2024 the account is behind by October to January, four
    // months, but only October and November fall before 09/12/2023.
    gdbPos.execute("UPDATE RD_Main SET FUP_Date = ?, Mat_Date = ? WHERE RD_IdNo = 10", dao::opt::None,
                   {ymd(2023, 10, 10), ymd(2023, 12, 9)});
    auto b = book();
    const LotRowFigures f = b->figures(10);
    EXPECT_EQ(f.monthsLeft, 2);
    EXPECT_EQ(f.months, 2);
    // Two instalments of 500, not four: the net follows the months after they were cut.
    EXPECT_EQ(f.net, rs(1000) + f.penalty - f.rebate);
    // Months asked for are kept as asked: the window refuses them.
    EXPECT_EQ(b->figures(10, 4).months, 4);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
