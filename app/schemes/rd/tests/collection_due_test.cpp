// Collection due received in parts, refused above what is stored, and the
// list of deposits that still have some.
#include "dishonour_fixture.h"

#include <rd/collection_due.h>
#include <rd/deposit.h>
#include <rd/dishonour.h>

#include <kd/data/current_agency.h>

#include <testsupport/table_rows.h>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

// Exercises the receipt and the list directly, without a window. Account 10 belongs to holder 7
// with an instalment of 500, account 11 to holder 8 with 1500.
class CdTest : public RdTwoHoldersTest {
protected:
    void SetUp() override
    {
        RdTwoHoldersTest::SetUp();
        if (HasFatalFailure()) return;
        // The two holders differ in family, city and locality, so a filter on any one of these
        // picks exactly one account.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 4, Indv_City = 21, City_Locat = 31 WHERE Indv_Sno = 7");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 22, City_Locat = 32 WHERE Indv_Sno = 8");
        addBranch(2, "Civil Lines");
        addHolderAccounts(500, 1500, ymd(2024, 1, 5));
        // Account 11 alone moves to branch 2, which gives the branch filter something to tell
        // apart; its card number is read back from the list later.
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2, Card_No = 'C11' WHERE RD_IdNo = 11");
    }
    static RDCollectionDueFilter february()
    {
        // Only the dates are set, and the other filters keep their defaults, which leave nothing
        // out. 2024 is a leap year, so the month ends on the 29th.
        RDCollectionDueFilter f;
        f.from = ymd(2024, 2, 1);
        f.upto = ymd(2024, 2, 29);
        return f;
    }
    // The numbers come back in the order of the list, so comparing them checks the sorting as well
    // as the selection.
    static std::vector<std::int32_t> ids(const RDCollectionDueFilter& f)
    {
        std::vector<std::int32_t> v;
        for (const RDCollectionDueRow& r : RDCollectionDues(f)) v.push_back(r.tranId);
        return v;
    }
};

TEST_F(CdTest, ADueReceivedInPartsStaysListedUntilItIsAllIn)
{
    const std::int32_t t = owingDeposit(10, ymd(2024, 2, 5), ymd(2024, 2, 4), 500, 500);
    expectConsistent(10);
    // The return value counts the deposits written, not the money: one row, whose due goes from
    // 500 to 300.
    EXPECT_EQ(RDReceiveCollectionDue({{t, rs(200)}}), 1);
    EXPECT_EQ(dueOf(t), rs(300));
    ASSERT_EQ(ids(february()), (std::vector<std::int32_t>{t}));
    EXPECT_EQ(RDCollectionDues(february()).front().due, rs(300));

    // The second part equals what is left, 300, which is still allowed; the due reaches zero and
    // the deposit drops off the list.
    EXPECT_EQ(RDReceiveCollectionDue({{t, rs(300)}}), 1);
    EXPECT_EQ(dueOf(t), dao::Currency());
    EXPECT_TRUE(ids(february()).empty());
    expectConsistent(10);  // the account is never touched
}

// A receipt rewrites the due alone: the deposit's row column for column.
TEST_F(CdTest, AReceiptIsStoredColumnForColumn)
{
    const std::int32_t t = owingDeposit(10, ymd(2024, 2, 5), ymd(2024, 2, 4), 500, 500);
    EXPECT_EQ(RDReceiveCollectionDue({{t, rs(200)}}), 1);
    // The text carries the storage type beside the value, so an amount stored as an integer, or a
    // null turned into an empty string, fails too. Of the two amounts of 500 only Due_Collection
    // falls to 300; Tran_Amt stays at what was deposited.
    EXPECT_EQ(storedTran(t), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-02-04';"
              "Tran_Amt=real:500.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:2;Chk_No=text:'';"
              "Chk_Date=null:NULL;Chk_Bank=text:'';Narration=null:NULL;For_Mnth=text:'022024';"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:0;Due_Collection=real:300.0;"
              "TotalChequeAmount=null:NULL;IsPDC=integer:0;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=text:'';");
}

TEST_F(CdTest, MoreThanTheStoredDueRefusesTheWholeReceiptAndWritesNothing)
{
    const std::int32_t a = owingDeposit(10, ymd(2024, 2, 5), ymd(2024, 2, 4), 500, 500);
    const std::int32_t b = owingDeposit(11, ymd(2024, 2, 5), ymd(2024, 2, 6), 1500, 1500);
    // Another workstation took 100 of a's due after the list was read.
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = 400 WHERE Tran_Idno = ?", dao::opt::None, {a});
    // Taken after a's due was lowered to 400, so the comparison covers only what the receipt
    // itself does.
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    try {
        // b comes first and is within its due, a second with 500 against a stored 400. A receipt
        // that stored its rows one by one would have b written by then and must take it back.
        RDReceiveCollectionDue({{b, rs(1500)}, {a, rs(500)}});
        // Without this line a receipt that was wrongly accepted would end the block without an
        // exception and go unnoticed here.
        ADD_FAILURE() << "a receipt above the due was taken";
    } catch (const RDPostingRefused& e) {
        EXPECT_EQ(std::string(e.what()), "Receive Amount Can't be more than collection due");
    }
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);

    // Nothing received, and a deposit gone meanwhile: nothing written for them.
    EXPECT_EQ(RDReceiveCollectionDue({{a, dao::Currency()}, {9999, rs(10)}, {b, rs(1500)}}), 1);
    // a was sent with zero and 9999 does not exist, so both are passed over without refusing the
    // others; only b is written, hence the count of 1.
    EXPECT_EQ(dueOf(a), rs(400));
    EXPECT_EQ(dueOf(b), dao::Currency());
}

TEST_F(CdTest, TheListKeepsToTheDatesTheFiltersAndOpenDues)
{
    const std::int32_t a = owingDeposit(10, ymd(2024, 2, 5), ymd(2024, 2, 4), 500, 200);
    // Dated on the last day of the range, which shows that the upper bound is included.
    const std::int32_t b = owingDeposit(11, ymd(2024, 2, 5), ymd(2024, 2, 29), 1500, 100);
    const std::int32_t march = owingDeposit(10, ymd(2024, 3, 5), ymd(2024, 3, 1), 500, 50);
    owingDeposit(11, ymd(2024, 3, 5), ymd(2024, 2, 3), 1500, 0);  // nothing owed
    // A dishonoured deposit is not collected.
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 3 WHERE Tran_Idno = ?", dao::opt::None, {march});
    RDPostDisHonour({{march, true, ymd(2024, 3, 9)}});
    RDCollectionDueFilter wide = february();
    // The range is widened to take in 1 March, so the dishonoured deposit is missing because of
    // its state and not because of its date.
    wide.upto = ymd(2024, 3, 31);
    EXPECT_EQ(ids(wide), (std::vector<std::int32_t>{a, b}));

    struct Case {
        const char* what;
        std::function<void(RDCollectionDueFilter&)> set;
        std::vector<std::int32_t> want;
    };
    // The cases rest on a owing 200 on 4 February and b owing 100 on the 29th. Filters narrow
    // together: account 777 is b's and lies in city 22, so asking for it with city 21 gives
    // nothing. A range that ends before it starts gives an empty list, not an error. By due
    // descending, 200 comes before 100, so a leads.
    const std::vector<Case> cases{
        {"all of February, by date", [](RDCollectionDueFilter&) {}, {a, b}},
        {"up to the 28th", [](RDCollectionDueFilter& f) { f.upto = ymd(2024, 2, 28); }, {a}},
        {"from after upto", [](RDCollectionDueFilter& f) { f.from = ymd(2024, 3, 1); }, {}},
        {"family", [](RDCollectionDueFilter& f) { f.family = 5; }, {b}},
        {"subscriber", [](RDCollectionDueFilter& f) { f.subscriber = 7; }, {a}},
        {"branch", [](RDCollectionDueFilter& f) { f.branch = 2; }, {b}},
        {"city", [](RDCollectionDueFilter& f) { f.city = 21; }, {a}},
        {"locality", [](RDCollectionDueFilter& f) { f.locality = 32; }, {b}},
        {"account, trimmed", [](RDCollectionDueFilter& f) { f.acntNo = " 777  "; }, {b}},
        {"account and another's city", [](RDCollectionDueFilter& f) { f.acntNo = "777", f.city = 21; }, {}},
        {"by due, descending", [](RDCollectionDueFilter& f) { f.sortColumns = {7}, f.descending = true; }, {a, b}},
        {"by net deposit", [](RDCollectionDueFilter& f) { f.sortColumns = {6}; }, {a, b}},
        {"by holder descending", [](RDCollectionDueFilter& f) { f.sortColumns = {0}, f.descending = true; }, {b, a}},
    };
    for (const Case& c : cases) {
        // Starts from a fresh filter each time, so a setting of one case cannot reach the next.
        RDCollectionDueFilter f = february();
        c.set(f);
        EXPECT_EQ(ids(f), c.want) << c.what;
    }

    // With no sort columns given the list runs by date, so the last row is b, of the 29th.
    const RDCollectionDueRow row = RDCollectionDues(february()).back();
    EXPECT_EQ(row.holder, "Bina Das");
    EXPECT_EQ(row.acntNo, "777");
    EXPECT_EQ(row.cardNo, "C11");
    EXPECT_EQ(row.deno, rs(1500));
    EXPECT_EQ(row.tranDate.toDmy(), "29/02/2024");
    EXPECT_EQ(row.due, rs(100));

    // Group mode: the current agency's accounts only.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");
    // Account 11 now belongs to agency 2, yet it stays listed as long as group mode is off.
    EXPECT_EQ(ids(february()), (std::vector<std::int32_t>{a, b}));
    RDCollectionDueFilter group = february();
    group.agency = agencyRules();
    // Group mode is what switches the restriction on: with it the deposit of agency 2's account
    // drops out and a alone remains.
    group.agency.groupMode = true;
    EXPECT_EQ(ids(group), (std::vector<std::int32_t>{a}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
