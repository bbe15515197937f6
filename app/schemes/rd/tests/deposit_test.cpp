// Deposits posted, re-posted and taken back through the posting class: the
// late rules (gap or penalty), advance deposits, the deposit period of an
// extended account, cheques, standing-instruction dues, advance cheques, the
// work copy of a lot, the caller's transaction, and refusals that write
// nothing. Every operation ends with the account equal to its deposits.
#include "rd_fixture.h"

#include <rd/collection_due.h>
#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/records.h>

#include <testsupport/table_rows.h>

#include <optional>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

// Fixture for tests that drive clsRDDeposit against the scheme file. The usual path is to add an
// account, post or remove through the static helpers, read single columns back with acc and tran,
// then call expectConsistent. Tests of refusal and undoing compare whole-table snapshots from
// files() instead, so that a stray write in a column nobody thought to check also fails.
class DepositTest : public RdTest {
protected:
    // Client 7 must exist before an account is added, because the accounts in these tests are
    // opened for that client.
    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the check here
        // stops the client from being added to a file that was not set up.
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
    }

    // Account 10: Rs 100 a month, opened 10/12/2023 with one instalment, so
    // due on 10/01/2024, maturing 09/12/2028.
    static void addDueInJanuary(const std::string& acntNo = "")
    {
        // The opening deposit is transaction 100, which is why the first posted deposit is
        // expected as 101 in the tests below. The empty pass date is stored as 1899-12-30, as the
        // column-for-column test shows.
        addAccount(10, 7, 100, ymd(2023, 12, 10), 1, 100, dao::Date(), acntNo);
    }

    // Builds the arguments of a plain deposit and leaves depoBy at its default, which is stored as
    // 2. The amount is the total, not the instalment: three months of Rs 100 are passed as amount
    // 300 and months 3. Option 1 skips the late months; 0 and 2 pay them.
    static RDDepositArgs cash(dao::Date due, dao::Date on, std::int64_t amount, int months, int option = 0)
    {
        RDDepositArgs a;
        a.dueDate = due;
        a.depoDate = on;
        a.amount = rs(amount);
        a.months = static_cast<std::uint8_t>(months);
        a.defaultOption = static_cast<std::uint8_t>(option);
        return a;
    }

    // Every cheque field filled, the mode left as it is.
    static RDDepositArgs withChequeFields(RDDepositArgs a)
    {
        a.bank = "State Bank";
        a.chequeNo = "445566";
        a.chequeDate = ymd(2024, 1, 20);
        a.bankSno = 3;
        a.postDated = true;
        a.totalChequeAmount = rs(900);
        a.dueCollection = rs(40);
        return a;
    }

    // With tranId 0 a new deposit is made and the number returned is the one it was given; with an
    // existing number that deposit is re-posted and the same number comes back. A fresh posting
    // object is used each time, so nothing is carried from one call to the next except what the
    // file holds.
    static std::int32_t post(int rdId, const RDDepositArgs& a, int tranId = 0)
    {
        clsRDDeposit d;
        d.init(rdId, tranId);
        d.RDDeposit(a);
        return d.tranId();
    }
    // The number must belong to an instalment deposit of this account that may be taken back;
    // otherwise RDDeleteDeposit throws RDPostingRefused, which the refusal tests rely on.
    static void remove(int rdId, int tranId)
    {
        clsRDDeposit d;
        d.init(rdId, tranId);
        d.RDDeleteDeposit();
    }

    // The field name is joined into the SQL text, since a column cannot be a bound parameter; only
    // the account number is bound. The same holds for tran below, which goes by transaction
    // number.
    static dao::Variant acc(int rdId, const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
    static dao::Variant tran(int tranId, const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Tran WHERE Tran_Idno = ?", {tranId});
    }
    // A Null date becomes the text "<null>", so a missing date shows up as a readable mismatch
    // rather than failing in the conversion. The time of day is dropped before formatting.
    static std::string dmyOf(const dao::Variant& v) { return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy(); }

    // A snapshot of the four tables a deposit may touch: accounts, deposits, standing-instruction
    // dues and advance cheques. The defaulted comparison needs the same rows in the same order in
    // each list. GoogleTest finds PrintTo by argument lookup and prints the rows when two
    // snapshots differ.
    struct Files {
        std::vector<std::string> main, tran, sis, adv;
        bool operator==(const Files&) const = default;
        friend void PrintTo(const Files& f, std::ostream* os)
        {
            for (const auto* t : {&f.main, &f.tran, &f.sis, &f.adv})
                for (const std::string& row : *t) *os << "\n  " << row;
        }
    };
    // Each table is read in the order of a key column, so two snapshots of the same content
    // compare equal whatever order the rows were written in.
    static Files files()
    {
        return {tableRows(gdbPos, "RD_Main", "RD_IdNo"), tableRows(gdbPos, "RD_Tran", "Tran_Idno"),
                tableRows(gdbPos, "SISTran", "SNo"), tableRows(gdbPos, "RDAdvChq", "Chq_No")};
    }
};

// The due date moves by the instalments paid plus the gap, the maturity by the gap alone. With
// 10/01/2024 due and payment on 15/03/2024 the gap is 2; two instalments then pay March and April,
// giving 10/05/2024 as the next due date and moving the maturity from 09/12/2028 to 09/02/2029.
// Without the gap the same two pay January and February, so the next due date is 10/03/2024.
TEST_F(DepositTest, LateDepositsSkipTheLateMonthsUnderTheGapOptionAndPayThemUnderThePenaltyOption)
{
    struct Case {
        int option, months;
        dao::Date on;
        int gap;
        std::string forMnth, fup, mat;
        double penalty, rebate;
    };
    // The penalty and rebate are inputs here: they are handed over in the arguments and expected
    // back unchanged in the row. The gap, the months paid, the next due date and the maturity are
    // what the posting class works out from the dates, the number of months and the option.
    const std::vector<Case> cases{
        // Late by two months: the gap option skips them and moves the maturity on.
        {1, 2, ymd(2024, 3, 15), 2, "032024-042024", "10/05/2024", "09/02/2029", 0, 0},
        {1, 3, ymd(2024, 3, 15), 2, "032024-052024", "10/06/2024", "09/02/2029", 0, 0},
        // The penalty option pays the late months with a fee; the maturity stays.
        {2, 2, ymd(2024, 3, 15), 0, "012024-022024", "10/03/2024", "09/12/2028", 2, 0},
        {0, 3, ymd(2024, 3, 15), 0, "012024-032024", "10/04/2024", "09/12/2028", 3, 0},
        // On time, and six months in advance with a rebate.
        {0, 1, ymd(2024, 1, 8), 0, "012024", "10/02/2024", "09/12/2028", 0, 0},
        {1, 6, ymd(2024, 1, 5), 0, "012024-062024", "10/07/2024", "09/12/2028", 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + "/" + std::to_string(c.months) + " on " + c.on.toDmy());
        // Both tables are emptied so that account 10 can be opened anew and the numbering starts
        // again from the opening deposit 100. Without this the second case would not get 101.
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        addDueInJanuary();
        RDDepositArgs a = cash(ymd(2024, 1, 10), c.on, 100 * c.months, c.months, c.option);
        a.penalty = dao::Currency::fromDouble(c.penalty);
        a.rebate = dao::Currency::fromDouble(c.rebate);
        const std::int32_t id = post(10, a);
        EXPECT_EQ(id, 101);
        EXPECT_EQ(tran(id, "Gap_Mnth").toLong(), c.gap);
        EXPECT_EQ(tran(id, "For_Mnth").toString(), c.forMnth);
        EXPECT_EQ(tran(id, "Tran_Amt").toCurrency(), rs(100 * c.months));
        EXPECT_EQ(tran(id, "IrRegular_Amt").toCurrency(), rs(0));
        EXPECT_EQ(tran(id, "Tran_Type").toLong(), 1);
        EXPECT_EQ(tran(id, "Form_Grp").toLong(), 0);
        EXPECT_DOUBLE_EQ(tran(id, "Pnlt_Amt").toDouble(), c.penalty);
        EXPECT_DOUBLE_EQ(tran(id, "Rebate_Amt").toDouble(), c.rebate);
        EXPECT_EQ(dmyOf(tran(id, "Tran_Date")), c.on.toDmy());
        // Only paid instalments are counted, the opening one included: two instalments give 3 even
        // where two further months were skipped. The balances follow the same count, 100 + 200 =
        // 300.
        EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), 1 + c.months);
        EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(100 + 100 * c.months));
        EXPECT_EQ(acc(10, "Wdrl_Poss").toCurrency(), rs(100 + 100 * c.months));
        EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), c.fup);
        EXPECT_EQ(dmyOf(acc(10, "Mat_Date")), c.mat);
        EXPECT_EQ(dmyOf(acc(10, "DLT_Calc")), c.on.toDmy());
        expectConsistent(10);
    }
}

// The extension text is a list of entries, each with a running number, a start date in brackets, a
// letter and a length in years, closed by "$". In these cases deposits are regular before the
// first extension and during a D entry, and not during a W entry or once the last entry has run
// out. So "1[01/04/2015]D2$2[01/04/2017]W1$" allows 31/03/2017 and turns down the next day.
TEST_F(DepositTest, TheDepositPeriodOfAnExtendedAccount)
{
    struct Case { std::string extn; dao::Date on; bool regular; };
    const dao::Date pass = ymd(2010, 4, 1);
    for (const Case& c : {Case{"", ymd(2030, 1, 1), true},  // no extension: always, even after maturity
                          Case{"1[01/04/2015]W3$", ymd(2015, 3, 31), true},
                          Case{"1[01/04/2015]W3$", ymd(2016, 4, 1), false},
                          Case{"1[01/04/2015]W3$", ymd(2018, 3, 31), false},
                          Case{"1[01/04/2015]W3$", ymd(2018, 4, 1), false},  // after the last extension
                          Case{"1[01/04/2015]D2$2[01/04/2017]W1$", ymd(2017, 3, 31), true},
                          Case{"1[01/04/2015]D2$2[01/04/2017]W1$", ymd(2017, 4, 1), false},
                          Case{"1[01/04/2015]W1$2[01/04/2016]D2$", ymd(2016, 4, 1), true},
                          Case{"1[01/04/2015]W1$2[01/04/2016]D2$", ymd(2018, 4, 1), false}})
        EXPECT_EQ(clsRDDeposit::IsDepositPeriod(c.on, pass, c.extn), c.regular) << c.extn << " " << c.on.toDmy();
}

// The deposit date of 01/04/2016 falls in the W extension, so the Rs 300 go to IrRegular_Amt and
// IrRegular_Bal. The instalment count stays at 1, yet the amount that may be withdrawn includes
// both balances: 100 + 300 = 400.
TEST_F(DepositTest, AnIrregularDepositCountsApartAndIsTakenBackWhole)
{
    addAccount(10, 7, 100, ymd(2010, 3, 20), 1, 100, ymd(2010, 4, 1), "81");
    // The extension is set straight on the account row, before the snapshot is taken, so the final
    // comparison expects it to be still there after the deposit is gone.
    gdbPos.execute("UPDATE RD_Main SET Extn_Type = '1[01/04/2015]W3$', Extn_Yrs = 3 WHERE RD_IdNo = 10");
    const Files before = files();
    const std::int32_t id = post(10, cash(ymd(2010, 5, 1), ymd(2016, 4, 1), 300, 3, 1));
    EXPECT_EQ(tran(id, "Tran_Amt").toCurrency(), rs(0));
    EXPECT_EQ(tran(id, "IrRegular_Amt").toCurrency(), rs(300));
    EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(100));
    EXPECT_EQ(acc(10, "IrRegular_Bal").toCurrency(), rs(300));
    EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), 1);
    EXPECT_EQ(acc(10, "Wdrl_Poss").toCurrency(), rs(400));
    expectConsistent(10);

    // Taken back again through a re-post as a regular one, and then removed.
    post(10, cash(ymd(2010, 5, 1), ymd(2015, 3, 1), 300, 3), id);
    // The new date of 01/03/2015 lies before the extension, so the same Rs 300 move from the
    // irregular to the regular balance: 100 + 300 = 400 regular and nothing irregular. The old
    // row's irregular amount has to be given back first, or it would be counted twice in
    // Wdrl_Poss.
    EXPECT_EQ(acc(10, "IrRegular_Bal").toCurrency(), rs(0));
    EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(400));
    EXPECT_EQ(acc(10, "Wdrl_Poss").toCurrency(), rs(400));
    expectConsistent(10);
    remove(10, id);
    expectConsistent(10);
    EXPECT_EQ(files(), before);
}

// A re-post first has to undo what the stored deposit did to the account and then apply the new
// values. If the gap of two months were applied again without being given back, the maturity would
// move on to 09/04/2029 instead of staying at 09/02/2029.
TEST_F(DepositTest, RepostingTheLatestDepositUnchangedLeavesTheAccountAsItWas)
{
    addDueInJanuary();
    const std::int32_t id = post(10, cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1));
    const Files posted = files();
    // The due date it was taken against, as the deposit window shows it.
    post(10, cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1), id);
    // The due date passed is the 10/01/2024 the deposit was first taken against, not the
    // 10/05/2024 the account shows now. With that and the same option every column of all four
    // tables must come out as it was.
    EXPECT_EQ(files(), posted);
    expectConsistent(10);

    // Re-posted without the gap: the maturity gives back the gap months.
    post(10, cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 2), id);
    // Option 2 pays January and February instead of skipping them, so the next due date falls back
    // from 10/05/2024 to 10/03/2024 and the maturity returns to the opening one.
    EXPECT_EQ(tran(id, "Gap_Mnth").toLong(), 0);
    EXPECT_EQ(dmyOf(acc(10, "Mat_Date")), "09/12/2028");
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/03/2024");
    // The opening deposit and the re-posted one: a re-post rewrites its row and adds none.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran").toLong(), 2);
    expectConsistent(10);
}

// The gap and the irregular amount of a stored row are given back when it is re-posted or removed.
// Read as Null in the arithmetic they could wipe out the maturity or the withdrawable amount, so
// they have to count as 0.
TEST_F(DepositTest, AStoredDepositWithEmptyGapAndIrregularAmountCountsThemAsNothing)
{
    addDueInJanuary();
    const std::int32_t id = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1));
    gdbPos.execute("UPDATE RD_Tran SET Gap_Mnth = NULL, IrRegular_Amt = NULL WHERE Tran_Idno = ?", dao::opt::None, {id});
    post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 12), 100, 1), id);
    EXPECT_EQ(dmyOf(acc(10, "Mat_Date")), "09/12/2028");
    EXPECT_EQ(acc(10, "Wdrl_Poss").toCurrency(), rs(200));
    expectConsistent(10);
    // The re-post has just filled both columns, so they are set to Null again to put the removal
    // through the same case.
    gdbPos.execute("UPDATE RD_Tran SET Gap_Mnth = NULL, IrRegular_Amt = NULL WHERE Tran_Idno = ?", dao::opt::None, {id});
    remove(10, id);
    EXPECT_EQ(acc(10, "Wdrl_Poss").toCurrency(), rs(100));
    EXPECT_EQ(dmyOf(acc(10, "Mat_Date")), "09/12/2028");
    expectConsistent(10);
}

// The first deposit has two instalments and a gap of two, so the due date goes from 10/01 to
// 10/05/2024; the second adds three months, to 10/08/2024. Taking them out in reverse order must
// step back through the same values, with the last deposit date taken from the rows that remain.
TEST_F(DepositTest, RemovingDepositsReturnsTheDueDateAndTheLastDepositDate)
{
    addDueInJanuary();
    const Files before = files();
    const std::int32_t first = post(10, cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1));
    const std::int32_t second = post(10, cash(ymd(2024, 5, 10), ymd(2024, 5, 9), 300, 3));
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/08/2024");
    remove(10, second);
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/05/2024");
    EXPECT_EQ(dmyOf(acc(10, "DLT_Calc")), "15/03/2024");
    expectConsistent(10);
    remove(10, first);
    expectConsistent(10);
    EXPECT_EQ(files(), before);

    // An earlier deposit taken out from under a later one: the account still
    // equals what is left.
    const std::int32_t a = post(10, cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1));
    post(10, cash(ymd(2024, 5, 10), ymd(2024, 5, 9), 100, 1));
    remove(10, a);
    // Before the removal the account is due on 10/06/2024: two months skipped, two paid by the
    // first deposit, one by the second. Taking out the first gives back four months, so 10/02/2024
    // remains, which is what the opening instalment and one more make of an account opened on
    // 10/12/2023. The maturity gives back the two skipped months.
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/02/2024");
    EXPECT_EQ(dmyOf(acc(10, "Mat_Date")), "09/12/2028");
    // The last deposit date stays with the later deposit, since that row is still on file.
    EXPECT_EQ(dmyOf(acc(10, "DLT_Calc")), "09/05/2024");
    expectConsistent(10);
}

// The mode alone decides whether the cheque values are stored. Here the cheque fields are filled
// in both postings and only depoBy differs, 2 for the cash row and 3 for the cheque row.
TEST_F(DepositTest, CashCarriesNoChequeAndAChequeCarriesAllOfIt)
{
    addDueInJanuary();
    RDDepositArgs a = withChequeFields(cash(ymd(2024, 1, 10), ymd(2024, 1, 9), 100, 1));
    const std::int32_t cashId = post(10, a);
    EXPECT_EQ(tran(cashId, "Depo_By").toLong(), 2);
    EXPECT_EQ(tran(cashId, "Chk_No").toString(), "");
    EXPECT_TRUE(tran(cashId, "Chk_Date").isNull());
    EXPECT_EQ(tran(cashId, "Chk_Bank").toString(), "");
    EXPECT_EQ(tran(cashId, "Bank_Sno").toLong(), 0);
    EXPECT_FALSE(tran(cashId, "IsPDC").toBool());
    // A cash row has Null here, not 0, while the bank number is stored as 0 and the texts as
    // empty. The difference matters to code that tests the column for Null.
    EXPECT_TRUE(tran(cashId, "TotalChequeAmount").isNull());
    // The collection due is no cheque value, so cash keeps it.
    EXPECT_EQ(tran(cashId, "Due_Collection").toCurrency(), rs(40));
    expectConsistent(10);

    // The first posting paid January, so the next one has to be taken against the February due
    // date.
    a.dueDate = ymd(2024, 2, 10);
    a.depoBy = 3;
    const std::int32_t chqId = post(10, a);
    EXPECT_EQ(tran(chqId, "Depo_By").toLong(), 3);
    EXPECT_EQ(tran(chqId, "Chk_No").toString(), "445566");
    EXPECT_EQ(dmyOf(tran(chqId, "Chk_Date")), "20/01/2024");
    EXPECT_EQ(tran(chqId, "Chk_Bank").toString(), "State Bank");
    EXPECT_EQ(tran(chqId, "Bank_Sno").toLong(), 3);
    EXPECT_TRUE(tran(chqId, "IsPDC").toBool());
    EXPECT_EQ(tran(chqId, "TotalChequeAmount").toCurrency(), rs(900));
    expectConsistent(10);

    // Re-posted as cash, the cheque goes from the row.
    a.depoBy = 2;
    post(10, a, chqId);
    EXPECT_EQ(tran(chqId, "Chk_No").toString(), "");
    EXPECT_TRUE(tran(chqId, "Chk_Date").isNull());
    EXPECT_EQ(tran(chqId, "Bank_Sno").toLong(), 0);
    expectConsistent(10);
}

// The rows a deposit writes, column for column with their storage class:
// what it leaves Null stays Null, cash stores empty cheque texts, a bank
// typed by hand stores -1, and a re-post keeps the columns it does not set.
TEST_F(DepositTest, DepositRowsAreStoredColumnForColumn)
{
    // The comparison is on stored text in the form name=storage class:value, so 100 written as an
    // integer into an amount column fails against "real:100.0". A new column in either table, or a
    // change in column order, needs the expected texts brought up to date as well.
    addDueInJanuary();
    const std::int32_t cashId = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 9), 100, 1));
    EXPECT_EQ(storedTran(cashId), "RD_Idno=integer:10;Tran_Idno=integer:101;Tran_Date=text:'2024-01-09';"
              "Tran_Amt=real:100.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:2;Chk_No=text:'';"
              "Chk_Date=null:NULL;Chk_Bank=text:'';Narration=null:NULL;For_Mnth=text:'012024';"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:0;Due_Collection=real:0.0;"
              "TotalChequeAmount=null:NULL;IsPDC=integer:0;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'1899-12-30';Deno_Amt=integer:100;Deno_Cnt=integer:2;Status=integer:0;"
              "Acnt_Type=integer:2;Regular_Bal=real:200.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2028-12-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-02-10';Wdrl_Poss=real:200.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-01-09';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    // Two instalments from 10/02/2024 are stored as the range "022024-032024", where a single
    // month is stored as "012024" alone. TotalChequeAmount stays Null although this is a cheque,
    // because the caller did not set it.
    RDDepositArgs a = cash(ymd(2024, 2, 10), ymd(2024, 2, 9), 200, 2);
    a.depoBy = 3;
    a.chequeNo = "445566";
    a.chequeDate = ymd(2024, 2, 8);
    a.bank = "Typed Bank";
    a.bankSno = -1;
    a.dueCollection = rs(40);
    const std::int32_t chqId = post(10, a);
    EXPECT_EQ(storedTran(chqId), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-02-09';"
              "Tran_Amt=real:200.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'445566';"
              "Chk_Date=text:'2024-02-08';Chk_Bank=text:'Typed Bank';Narration=null:NULL;"
              "For_Mnth=text:'022024-032024';Form_Grp=integer:0;OldTran_Amt=null:NULL;"
              "Bank_Sno=integer:-1;Due_Collection=real:40.0;TotalChequeAmount=null:NULL;"
              "IsPDC=integer:0;ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=text:'';");

    // Re-posted as cash by a caller that keeps Form_Grp and the dishonour as they were.
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 7, Narration = 'lot', OldTran_Amt = 150 WHERE Tran_Idno = ?",
                   dao::opt::None, {chqId});
    // Changing only the mode clears the cheque number, date, bank and bank number. The lot number,
    // the narration and the old amount put on the row just above, and the collection due of 40,
    // must survive.
    a.depoBy = 2;
    post(10, a, chqId);
    EXPECT_EQ(storedTran(chqId), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-02-09';"
              "Tran_Amt=real:200.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:2;Chk_No=text:'';"
              "Chk_Date=null:NULL;Chk_Bank=text:'';Narration=text:'lot';For_Mnth=text:'022024-032024';"
              "Form_Grp=integer:7;OldTran_Amt=real:150.0;Bank_Sno=integer:0;Due_Collection=real:40.0;"
              "TotalChequeAmount=null:NULL;IsPDC=integer:0;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=text:'';");
    // The re-post changed nothing that counts for the account: one opening instalment, one in
    // January and two more make 4 and Rs 400, due next on 10/04/2024. Tran_IdNo still names the
    // opening deposit 100.
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'1899-12-30';Deno_Amt=integer:100;Deno_Cnt=integer:4;Status=integer:0;"
              "Acnt_Type=integer:2;Regular_Bal=real:400.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2028-12-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-04-10';Wdrl_Poss=real:400.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-02-09';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
    expectConsistent(10);
}

// A late post-dated cheque paying several accounts under the gap option, and
// its removal: the rows column for column, the account's Nulls kept.
TEST_F(DepositTest, AChequeDepositAndItsRemovalAreStoredColumnForColumn)
{
    // January is paid on time first, so the cheque is taken against February. Paid on 15/03/2024
    // it skips one month, pays March and April, and moves the maturity from 09/12/2028 to
    // 09/01/2029.
    addDueInJanuary();
    post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 9), 100, 1));
    RDDepositArgs a = cash(ymd(2024, 2, 10), ymd(2024, 3, 15), 200, 2, 1);
    a.depoBy = 3;
    a.chequeNo = "7788";
    a.chequeDate = ymd(2024, 3, 14);
    a.bank = "Typed Bank";
    a.bankSno = 4;
    a.totalChequeAmount = rs(500);
    a.postDated = true;
    a.dueCollection = rs(60);
    const std::int32_t chqId = post(10, a);
    // The post-dated flag is stored as -1 when set, in contrast to the 0 in the rows above, so SQL
    // that compares the column with 1 would not find this row.
    EXPECT_EQ(storedTran(chqId), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-03-15';"
              "Tran_Amt=real:200.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:1;Depo_By=integer:3;Chk_No=text:'7788';"
              "Chk_Date=text:'2024-03-14';Chk_Bank=text:'Typed Bank';Narration=null:NULL;"
              "For_Mnth=text:'032024-042024';Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:4;"
              "Due_Collection=real:60.0;TotalChequeAmount=real:500.0;IsPDC=integer:-1;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'1899-12-30';Deno_Amt=integer:100;Deno_Cnt=integer:4;Status=integer:0;"
              "Acnt_Type=integer:2;Regular_Bal=real:400.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2029-01-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-05-10';Wdrl_Poss=real:400.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-03-15';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    remove(10, chqId);
    EXPECT_EQ(storedTran(chqId), "<no row>");
    // Everything the cheque changed goes back to the state after the January deposit: count 2, due
    // on 10/02/2024, maturity of 2028-12-09 and the last deposit date of 2024-01-09. Columns that
    // were Null stay Null and are not turned into 0 or an empty text.
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'1899-12-30';Deno_Amt=integer:100;Deno_Cnt=integer:2;Status=integer:0;"
              "Acnt_Type=integer:2;Regular_Bal=real:200.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2028-12-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-02-10';Wdrl_Poss=real:200.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-01-09';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
    expectConsistent(10);
}

// The dues are matched by account type 5 and the account number, not by the RD id, so this account
// needs a number. The two extra rows each differ from a match in one respect only, the type or the
// number, and must stay open throughout.
TEST_F(DepositTest, StandingInstructionDuesArePaidUpToTheDepositsLastMonthAndGivenBackOnRemoval)
{
    addAccount(10, 7, 100, ymd(2023, 12, 10), 1, 100, ymd(2023, 12, 10), "555");
    for (int m = 1; m <= 6; ++m)
        gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) VALUES (1, 5, ?, ?, 0)",
                       dao::opt::None, {std::string("555"), ymd(2024, m, 10)});
    // Another scheme's dues under the same number, and another RD account's.
    gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) VALUES (2, 1, '555', ?, 0)",
                   dao::opt::None, {ymd(2024, 1, 10)});
    gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) VALUES (3, 5, '556', ?, 0)",
                   dao::opt::None, {ymd(2024, 1, 10)});
    // Taken after all the dues are in, so the last comparison also proves that each due is open
    // again and that no row was added or lost.
    const Files before = files();
    // Gives one digit for each due in the order inserted: January to June first, then the other
    // scheme's due and the other account's. "11110000" therefore means January to April settled.
    auto paid = [] {
        std::string s;
        dao::Recordset r = gdbPos.openRecordset("SELECT SISNo, DueDate, IsDeposited FROM SISTran ORDER BY SNo",
                                                dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) s += r.value("IsDeposited").toBool() ? "1" : "0";
        return s;
    };
    // Three instalments from the January due date, paid in February under
    // the gap option: January is skipped, February to April paid, so the
    // dues up to April are settled; May's and later stay open.
    const std::int32_t id = post(10, cash(ymd(2024, 1, 10), ymd(2024, 2, 20), 300, 3, 1));
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/05/2024");
    EXPECT_EQ(paid(), "11110000");
    expectConsistent(10);
    // A due on another day of May is May's, paid by the next deposit only.
    gdbPos.execute("UPDATE SISTran SET DueDate = ? WHERE SISNo = 1 AND DueDate = ?", dao::opt::None,
                   {ymd(2024, 5, 3), ymd(2024, 5, 10)});
    EXPECT_EQ(paid(), "11110000");
    // The due now stands at 3 May, a week before the account's due date of 10 May. The deposit
    // that pays May must settle it, and its removal must open it again; going by the day, with
    // everything from 10 May on reopened, would leave it marked as paid.
    const std::int32_t next = post(10, cash(ymd(2024, 5, 10), ymd(2024, 5, 10), 100, 1));
    EXPECT_EQ(paid(), "11111000");
    expectConsistent(10);
    remove(10, next);
    EXPECT_EQ(paid(), "11110000");
    // The day is put back so that the snapshot taken at the start can match again.
    gdbPos.execute("UPDATE SISTran SET DueDate = ? WHERE SISNo = 1 AND DueDate = ?", dao::opt::None,
                   {ymd(2024, 5, 10), ymd(2024, 5, 3)});
    remove(10, id);
    EXPECT_EQ(files(), before);
    expectConsistent(10);
}

// Posting with an advance cheque marks the cheque as deposited, stores the deposit's number and
// date on it and writes the received date to the deposit. Removing the deposit has to undo all of
// this.
TEST_F(DepositTest, AnAdvanceChequeIsLinkedToTheDepositItPaid)
{
    addAccount(10, 7, 100, ymd(2023, 12, 10), 1, 100, ymd(2023, 12, 10), "555");
    addAccount(11, 7, 100, ymd(2023, 12, 10), 1, 300, ymd(2023, 12, 10), "556");
    auto addCheque = [](int rdId, long long no, bool returned) {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Deposit, [Return], Tran_Idno, Amnt) "
                       "VALUES (?, '555', ?, ?, 0, ?, 0, 100)",
                       dao::opt::None, {rdId, dao::Variant(no), ymd(2024, 1, 10), returned});
    };
    // All three cheques carry the same account number text. Cheque 1003 differs from 1001 only in
    // its RD_IdNo, so its refusal shows that the account is checked by that column.
    addCheque(10, 1001, false);
    addCheque(10, 1002, true);
    addCheque(11, 1003, false);
    // A cheque-less deposit already on file keeps its blank receive date.
    const std::int32_t plain = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 5), 100, 1));
    // A later deposit of another account makes the largest id not this one's.
    post(11, cash(ymd(2024, 1, 10), ymd(2024, 1, 5), 100, 1));

    RDDepositArgs a = cash(ymd(2024, 2, 10), ymd(2024, 2, 8), 100, 1);
    a.depoBy = 3;
    a.chequeNo = "1001";
    a.advanceChequeNo = 1001;
    a.chequeReceived = ymd(2023, 12, 1);
    // Taken after the two plain deposits, so the removal at the end has to come back to this state
    // and not to the empty one.
    const Files before = files();
    // The object is kept instead of using post(), because it remembers the number of the deposit
    // it made and the same object removes it at the end.
    clsRDDeposit d;
    d.init(10, 0);
    d.RDDeposit(a);
    const std::int32_t id = d.tranId();
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 1001").toLong(), id);
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT Deposit FROM RDAdvChq WHERE Chq_No = 1001").toBool());
    EXPECT_EQ(dmyOf(scalarOf(gdbPos, "SELECT Deposit_Date FROM RDAdvChq WHERE Chq_No = 1001")), "08/02/2024");
    EXPECT_EQ(dmyOf(tran(id, "ChqRecDate")), "01/12/2023");
    // Neither the earlier deposit of this account nor the opening one may be given the received
    // date; only the row just posted has it.
    EXPECT_TRUE(tran(plain, "ChqRecDate").isNull());
    EXPECT_TRUE(tran(100, "ChqRecDate").isNull());
    expectConsistent(10);

    // Used, returned, or another account's: refused, nothing written.
    const Files posted = files();
    // Cheque 1001 was used a moment ago, 1002 was returned and 1003 belongs to account 11. After a
    // refusal the object still has number 0, so a caller cannot take it for a posted deposit.
    for (long long no : {1001LL, 1002LL, 1003LL}) {
        a.dueDate = ymd(2024, 3, 10);
        a.advanceChequeNo = no;
        clsRDDeposit refused;
        refused.init(10, 0);
        EXPECT_THROW(refused.RDDeposit(a), RDPostingRefused) << no;
        EXPECT_EQ(refused.tranId(), 0) << no;
        EXPECT_EQ(files(), posted) << no;
    }

    d.RDDeleteDeposit();
    EXPECT_EQ(files(), before);
    expectConsistent(10);
}

// The deposit is posted while the account is still open and the status is changed afterwards, as
// otherwise there would be nothing to re-post or remove. A new deposit, a re-post and a removal
// are then refused alike, and each status has its own message.
TEST_F(DepositTest, ClosedAndTransferredAccountsTakeNoDepositAndGiveNoneBack)
{
    struct Case { int status; std::string message; };
    for (const Case& c : {Case{2, "A/c is Transferred"}, Case{3, "A/c is Matured"}, Case{4, "A/c is Prematured"}}) {
        SCOPED_TRACE(c.status);
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        addDueInJanuary("40");
        const std::int32_t id = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1));
        // Needs no WHERE, since the tables were emptied and account 10 is the only one.
        gdbPos.execute("UPDATE RD_Main SET Status = ?", dao::opt::None, {c.status});
        const Files before = files();
        try {
            post(10, cash(ymd(2024, 2, 10), ymd(2024, 2, 10), 100, 1));
            ADD_FAILURE() << "deposit taken";
        } catch (const RDPostingRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_THROW(post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 11), 100, 1), id), RDPostingRefused);
        EXPECT_THROW(remove(10, id), RDPostingRefused);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(DepositTest, OtherRefusalsWriteNothing)
{
    addDueInJanuary();
    // Row 150 has Tran_Type 2, where a deposit has 1. It belongs to account 10, so only its type
    // can be the reason for refusing to remove it or to re-post over it.
    gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (10, 150, ?, 50, 2)",
                   dao::opt::None, {ymd(2024, 1, 2)});
    // Its opening deposit is 200, a valid deposit number that belongs to the wrong account when it
    // is used with account 10 below.
    addAccount(11, 7, 100, ymd(2023, 12, 10), 1, 200);
    const Files before = files();
    EXPECT_THROW(remove(10, 100), RDPostingRefused);   // the opening deposit
    EXPECT_THROW(remove(10, 150), RDPostingRefused);   // a withdrawal
    EXPECT_THROW(remove(10, 200), RDPostingRefused);   // another account's deposit
    EXPECT_THROW(remove(10, 999), RDPostingRefused);   // none
    EXPECT_THROW(post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1), 150), RDPostingRefused);
    // An amount of 0 is refused even though a month is given.
    EXPECT_THROW(post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 0, 1)), RDPostingRefused);
    EXPECT_THROW(post(99, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1)), RDPostingRefused);
    EXPECT_EQ(files(), before);
}

// Inside a caller's transaction the posting class neither commits nor rolls back; the caller does.
// Without one it opens and closes its own, so nothing is left pending.
TEST_F(DepositTest, TheDepositJoinsTheCallersTransactionOrMakesItsOwn)
{
    addDueInJanuary();
    const Files before = files();
    dao::Workspace w = gdbPos.workspace();
    w.beginTrans();
    const std::int32_t a = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1));
    const std::int32_t b = post(10, cash(ymd(2024, 2, 10), ymd(2024, 2, 10), 100, 1));
    // The second deposit sees the first one's uncommitted row, which is how it gets the following
    // number.
    EXPECT_EQ(b, a + 1);
    // If posting had committed by itself, this would be false and the rollback below would have
    // nothing to undo.
    EXPECT_TRUE(w.inTransaction());
    w.rollback();
    EXPECT_EQ(files(), before);

    post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1));
    EXPECT_FALSE(w.inTransaction());
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran").toLong(), 2);
    expectConsistent(10);
}

// A caller that read the account under its own transaction hands it over;
// without that transaction, or with another account's row, nothing is posted.
TEST_F(DepositTest, ADepositTakesTheAccountItsCallerReadOnlyInsideTheCallersTransaction)
{
    // The account is read here outside a transaction, so another writer could change the row
    // before the deposit is written. That is why handing it over is refused. The exception is
    // std::logic_error and not RDPostingRefused: it reports a mistake in the calling code, not a
    // state of the account.
    addDueInJanuary();
    addAccount(11, 7, 100, ymd(2023, 12, 10), 1, 200);
    dao::Database db = gdbPos;
    RDAccount ten, eleven;
    ASSERT_TRUE(RDAccount::find(db, 10, ten));
    ASSERT_TRUE(RDAccount::find(db, 11, eleven));
    const Files before = files();
    clsRDDeposit d;
    d.init(10, 0);
    EXPECT_THROW(d.RDDeposit(cash(ymd(2024, 1, 10), ymd(2024, 1, 12), 100, 1), ten), std::logic_error);
    dao::Workspace w = gdbPos.workspace();
    w.beginTrans();
    // The object was set up for account 10, so the row of account 11 does not belong to it even
    // though a transaction is now open.
    EXPECT_THROW(d.RDDeposit(cash(ymd(2024, 1, 10), ymd(2024, 1, 12), 100, 1), eleven), std::logic_error);
    w.commitTrans();
    EXPECT_EQ(files(), before);

    w.beginTrans();
    // Read again inside the transaction, so the row cannot have gone stale. The same object is
    // used after its two failed calls and must still post a new deposit.
    ASSERT_TRUE(RDAccount::find(db, 10, ten));
    d.RDDeposit(cash(ymd(2024, 1, 10), ymd(2024, 1, 12), 100, 1), ten);
    w.commitTrans();
    EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), 2);
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/02/2024");
    EXPECT_EQ(tran(d.tranId(), "Tran_Amt").toLong(), 100);
    expectConsistent(10);
}

// The totals a run reads with the account, this deposit added, against
// summing the rows again once it is written: the same account either way.
// Where the stored balance and counter have gone astray from the rows, the
// rows win and the stored figures are mended in the deposit's transaction;
// a dishonoured deposit counts for nothing, a skipped month moves the due date.
TEST_F(DepositTest, TotalsReadWithTheAccountPostWhatSummingTheRowsAfterwardsPosts)
{
    // The members ending in Read are the totals before the deposit; regular, count and fup are the
    // account after it. Each case starts with Rs 100 from the opening and Rs 100 from a second
    // month, so the sum read is 200 in each.
    struct Case {
        const char* what;
        const char* astray;  // set on the account before the deposit; "" none
        bool dishonoured;    // a deposit of 22/01/2024 for 100, dishonoured
        bool gap;            // the second month paid late under the gap option
        int regularRead;
        const char* lastRead;
        int gapRead;
        // The deposit: due, paid on, amount and months.
        const char* due, *on;
        int amount, months;
        int regular, count;
        const char* fup;
    };
    // In the second case the account claims Rs 150 and 7 instalments, but its rows say 200 and 2.
    // Three more instalments must give 500 and 5, not 450 and 10. In the third the dishonoured row
    // of 22/01/2024 counts neither in the sum nor as the last date. In the fourth, two skipped
    // months and one paid put the due date at 10/04/2024 before the deposit.
    const std::vector<Case> cases{
        {"stored figures as the rows say", "", false, false, 200, "08/01/2024", 0, "10/02/2024", "05/02/2024",
         300, 3, 500, 5, "10/05/2024"},
        {"a stored balance and counter astray", "Regular_Bal = 150, Deno_Cnt = 7", false, false, 200, "08/01/2024",
         0, "10/02/2024", "05/02/2024", 300, 3, 500, 5, "10/05/2024"},
        {"a dishonoured deposit", "", true, false, 200, "08/01/2024", 0, "10/02/2024", "05/02/2024", 100, 1, 300,
         3, "10/03/2024"},
        {"two months skipped", "", false, true, 200, "15/03/2024", 2, "10/04/2024", "06/04/2024", 100, 1, 300, 3,
         "10/05/2024"},
    };
    const auto dmy = [](const char* text) { return *dao::Date::fromDmy(text); };
    // The three ways are summing after the write, a single read of account and totals, and the
    // same read through the run's kept statement. The cases are repeated for each, and the
    // expected results do not depend on the way.
    enum class Totals { SummedAfter, ReadWithAccount, ReadByRun };
    // One run for every case: its kept read sees each case's rows as they stand, not the first's.
    RDDepositRun run(gdbPos);
    for (const Totals way : {Totals::SummedAfter, Totals::ReadWithAccount, Totals::ReadByRun})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(way == Totals::SummedAfter       ? "summed after"
                     : way == Totals::ReadWithAccount ? "read with the account"
                                                      : "read by the run");
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        addDueInJanuary();
        // The second month: on time, or late with two months skipped.
        post(10, c.gap ? cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 100, 1, 1) : cash(ymd(2024, 1, 10), ymd(2024, 1, 8), 100, 1));
        if (c.dishonoured)
            gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                           "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                           "VALUES (10, 150, ?, 100, 0, 1, 0, 0, 0, 3, 0, 1)",
                           dao::opt::FailOnError, {ymd(2024, 1, 22)});
        // Set after the second month is posted, since that posting would put the figures right
        // again.
        if (*c.astray) gdbPos.execute(std::string("UPDATE RD_Main SET ") + c.astray + " WHERE RD_IdNo = 10");
        const RDDepositArgs a = cash(dmy(c.due), dmy(c.on), c.amount, c.months);
        clsRDDeposit d;
        d.init(10, 0);
        if (way == Totals::SummedAfter) {
            d.RDDeposit(a);
        } else {
            dao::Database db = gdbPos;
            // A deposit that is handed an account already read needs the caller's transaction, and
            // the totals must be read in that same transaction to still hold when the deposit is
            // written. A fatal assertion in here leaves only the lambda, so the checks after it
            // still run.
            dao::inTransaction(db.workspace(), [&] {
                RDAccount account, found;
                RDDepositSums sums;
                const bool read = way == Totals::ReadByRun ? run.accountWithDeposits(10, account, sums)
                                                           : RDAccountWithDeposits(db, 10, account, sums);
                ASSERT_TRUE(read);
                ASSERT_TRUE(RDAccount::find(db, 10, found));
                // Compares the account column by column with an ordinary find, so the joint read
                // cannot drop or alter a column that would then be posted back.
                EXPECT_EQ(RDAccount::rowMap().toValues(account), RDAccount::rowMap().toValues(found));
                // The sums are those of the rows already on file; the new deposit is added to them
                // by RDDeposit.
                EXPECT_EQ(sums.regular, rs(c.regularRead));
                EXPECT_EQ(sums.irregular, rs(0));
                EXPECT_EQ(sums.gapMonths, c.gapRead);
                EXPECT_EQ(sums.lastDate, dmy(c.lastRead));
                d.RDDeposit(a, account, sums);
            });
        }
        EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(c.regular));
        EXPECT_EQ(acc(10, "IrRegular_Bal").toCurrency(), rs(0));
        EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), c.count);
        EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), c.fup);
        EXPECT_EQ(dmyOf(acc(10, "DLT_Calc")), c.on);
        expectConsistent(10);
    }
    // A missing account gives false and leaves the record at its initial number 0, whichever of
    // the three reads is used.
    RDAccount none;
    RDDepositSums sums;
    EXPECT_FALSE(RDAccountWithDeposits(gdbPos, 99, none, sums));
    EXPECT_FALSE(run.accountWithDeposits(99, none, sums));
    // The deposit's own reading gives its totals' row for any number: no account there is none found.
    EXPECT_FALSE(run.depositAccount(99, none, sums));
    EXPECT_EQ(none.rdId, 0);
}

// A deposit written through a run's kept statements leaves every row, each
// value with the type it is stored as, as the ordinary post leaves it: a
// cheque's columns, a late deposit's gap and penalty, a posted column stored
// Null that the deposit leaves unchanged, and two deposits to one account in
// one run, the second seeing the first's row, number and due date; the
// account's standing-instruction dues it pays are marked, no other's.
TEST_F(DepositTest, ADepositThroughARunLeavesTheRowsTheOrdinaryPostLeaves)
{
    // Each value quoted as stored: an integer written as a real, or a date
    // as text, shows. `skip`: a column the file numbers itself.
    const auto storedRows = [](const std::string& table, const std::string& key, const std::string& skip = {}) {
        // The condition that is never true returns no rows but still gives the column names, so
        // the comparison covers each column of the table without naming any here.
        dao::Recordset shape = gdbPos.openRecordset("SELECT * FROM " + table + " WHERE 0 = 1",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::string cols;
        // Joins the columns into one SQL text expression, with "|" between them. SQLite's quote()
        // writes a Null as the word NULL, where joining a plain Null would make the whole line
        // Null. Names are bracketed because some, such as Return, are SQL keywords.
        for (int i = 0; i < shape.fieldCount(); ++i)
            if (shape.field(i).name() != skip)
                cols += (cols.empty() ? "" : " || '|' || ") + std::string("quote(") +
                        dao::bracketName(shape.field(i).name()) + ")";
        shape.close();
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT " + cols + " AS Line FROM " + table + " ORDER BY " + key,
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) out.push_back(r.field(0).value().toString());
        r.close();
        return out;
    };
    const auto cheque = [](RDDepositArgs a) {
        a = withChequeFields(a);
        a.depoBy = 3;
        return a;
    };
    // Used by the third case. March and April are paid after a gap of two, so the next due date is
    // 10/05/2024 and four dues are settled: the two skipped months as well as the two paid.
    RDDepositArgs late = cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1);
    late.penalty = dao::Currency::fromDouble(2.5);
    struct Case {
        const char* what;
        const char* before;  // what the account holds before, SQL; empty: as opened
        std::vector<RDDepositArgs> deposits;
        std::vector<std::int32_t> ids;
        std::int64_t regular;
        const char* fup;
        int paidDues;  // of the account's six, January to June
        const char* added = "";  // SQL run after the account is made, before the deposits
    };
    // In the Null case the deposit writes a last deposit date over one of the Nulls but has no
    // irregular amount to add, so the other must stay Null. In the case of two deposits, one month
    // and then two make Rs 400 with the opening and settle the dues of January to March.
    const std::vector<Case> cases{
        {"cash on time", "", {cash(ymd(2024, 1, 10), ymd(2024, 1, 8), 100, 1)}, {101}, 200, "10/02/2024", 1},
        {"a cheque", "", {cheque(cash(ymd(2024, 1, 10), ymd(2024, 1, 9), 300, 3))}, {101}, 400, "10/04/2024", 3},
        {"late, skipping two months", "", {late}, {101}, 300, "10/05/2024", 4},
        {"posted columns stored Null", "IrRegular_Bal = NULL, DLT_Calc = NULL",
         {cash(ymd(2024, 1, 10), ymd(2024, 1, 8), 100, 1)}, {101}, 200, "10/02/2024", 1},
        {"two deposits to one account",
         "",
         {cash(ymd(2024, 1, 10), ymd(2024, 1, 8), 100, 1), cash(ymd(2024, 2, 10), ymd(2024, 1, 8), 200, 2)},
         {101, 102},
         400,
         "10/04/2024",
         3},
        // The first row written of the number is the account; the later copy keeps what it held.
        {"the number held twice",
         "",
         {cash(ymd(2024, 1, 10), ymd(2024, 1, 8), 100, 1), cash(ymd(2024, 2, 10), ymd(2024, 1, 8), 200, 2)},
         {101, 102},
         400,
         "10/04/2024",
         3,
         "INSERT INTO RD_Main SELECT * FROM RD_Main WHERE RD_IdNo = 10"},
    };
    // Builds the same starting state for both passes. The order matters: the columns are set to
    // Null before the account row is copied, and both come after the account is made.
    const auto fresh = [](const Case& c) {
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM SISTran");
        addDueInJanuary("555");
        for (int m = 1; m <= 6; ++m)
            gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) "
                           "VALUES (1, 5, '555', ?, 0)",
                           dao::opt::None, {ymd(2024, m, 10)});
        // Another scheme's due under the same number, and another RD account's.
        gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) "
                       "VALUES (2, 1, '555', ?, 0), (3, 5, '556', ?, 0)",
                       dao::opt::None, {ymd(2024, 1, 10), ymd(2024, 1, 10)});
        if (*c.before) gdbPos.execute(std::string("UPDATE RD_Main SET ") + c.before + " WHERE RD_IdNo = 10");
        if (*c.added) gdbPos.execute(c.added, dao::opt::FailOnError);
    };
    // One run for every case: its statements, kept from the first, write each case's rows.
    RDDepositRun run(gdbPos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // First pass: the ordinary posting sets the standard, and its rows are read before the
        // state is built anew for the run.
        fresh(c);
        std::vector<std::int32_t> ordinaryIds;
        for (const RDDepositArgs& a : c.deposits) ordinaryIds.push_back(post(10, a));
        const std::vector<std::string> mainWas = storedRows("RD_Main", "RD_IdNo");
        const std::vector<std::string> tranWas = storedRows("RD_Tran", "Tran_Idno");
        // SNo is left out because the file numbers these rows itself, and the rows inserted for
        // the second pass need not get the numbers of the first.
        const std::vector<std::string> duesWere = storedRows("SISTran", "SNo", "SNo");
        EXPECT_EQ(ordinaryIds, c.ids);

        fresh(c);
        std::vector<std::int32_t> runIds;
        dao::Database db = gdbPos;
        // Both deposits of a case go through one transaction, so the second reading has to find
        // the first deposit's row, number and due date before anything is committed.
        dao::inTransaction(db.workspace(), [&] {
            for (const RDDepositArgs& a : c.deposits) {
                RDAccount account;
                RDDepositSums sums;
                ASSERT_TRUE(run.depositAccount(10, account, sums));
                // For the second deposit of a case this is 10/02/2024, which holds only if the
                // first one's new due date is already visible to the run's kept read.
                EXPECT_EQ(account.fupDate, a.dueDate.dateOnly());
                clsRDDeposit d;
                d.init(10, 0);
                // The account and the sums read above are passed with the run, whose kept
                // statements do the writing. A new posting object is made for each deposit, so
                // only the run and the file link them.
                d.RDDeposit(a, account, sums, run);
                runIds.push_back(d.tranId());
            }
        });
        EXPECT_EQ(runIds, c.ids);
        EXPECT_EQ(storedRows("RD_Main", "RD_IdNo"), mainWas);
        EXPECT_EQ(storedRows("RD_Tran", "Tran_Idno"), tranWas);
        EXPECT_EQ(storedRows("SISTran", "SNo", "SNo"), duesWere);
        // The row ids tell the two copies apart, as their account number is the same: the lowest
        // is the row written first.
        if (*c.added) {
            // Both deposits on the first row; the copy still as the account was opened.
            EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10 ORDER BY rowid LIMIT 1")
                          .toCurrency(),
                      rs(400));
            EXPECT_EQ(scalarOf(gdbPos, "SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = 10 ORDER BY rowid DESC LIMIT 1")
                          .toCurrency(),
                      rs(100));
            EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10 ORDER BY rowid DESC LIMIT 1")
                          .toLong(),
                      1);
        }
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM SISTran WHERE IsDeposited = 1").toLong(), c.paidDues);
        // The same count limited to the account's own instruction. Being equal to the count above,
        // it shows that neither the other scheme's due nor the other account's was marked.
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM SISTran WHERE IsDeposited = 1 AND SISNo = 1").toLong(),
                  c.paidDues);
        EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(c.regular));
        EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), c.fup);
        // The Null stays where the deposit changed nothing.
        if (*c.before) {
            // The general check is left to the cases with one ordinary account row; here the Null
            // itself is what has to be kept.
            EXPECT_TRUE(acc(10, "IrRegular_Bal").isNull());
        } else if (!*c.added) {
            expectConsistent(10);
        }
    }
}

// A deposit writes the scheme file alone: another workstation writing the
// agency and common files at that moment does not hold it up.
TEST_F(DepositTest, ADepositIsNotHeldUpByWritersOfTheAgencyAndCommonFiles)
{
    // The account is made before the other writers start, so only the deposit itself runs beside
    // them.
    addDueInJanuary();
    std::optional<std::int32_t> posted;
    try {
        // The writers live until the end of the try block, so the deposit is posted while they are
        // still active. If it fails, posted stays empty and the assertion below ends the test
        // before it is read.
        const kd::test::OtherWriters writers({gdbAgent.name(), gdbCommon.name()});
        posted = post(10, cash(ymd(2024, 1, 10), ymd(2024, 1, 10), 100, 1));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    ASSERT_TRUE(posted);
    EXPECT_EQ(tran(*posted, "Tran_Amt").toCurrency(), rs(100));
    EXPECT_EQ(dmyOf(acc(10, "FUP_Date")), "10/02/2024");
}

// The collection due may have been partly received since the deposit was made. A re-post that
// stored what the caller passes would bring back an amount already received, so the stored value
// wins.
TEST_F(DepositTest, ARepostKeepsTheCollectionDueStoredWithTheDeposit)
{
    // What a caller passes on a re-post: a refilled lot row shows 0, a
    // window may carry the amount it first had.
    int rdId = 10;
    for (std::int64_t passed : {0, 40, 75}) {
        SCOPED_TRACE(passed);
        ++rdId;
        // Each round has an account and an opening deposit of its own, for example account 11 with
        // deposit 111, so the rows of earlier rounds may stay.
        addAccount(rdId, 7, 100, ymd(2023, 12, 10), 1, 100 + rdId, dao::Date(), "");
        gdbPos.copyTable("TmpRD_Tran", "LotWork_9", false, true);
        clsRDDeposit d("LotWork_9");
        d.init(rdId, 0, true);
        RDDepositArgs a = cash(ymd(2024, 1, 10), ymd(2024, 1, 9), 100, 1);
        a.dueCollection = rs(40);
        a.toWorkCopy = true;
        d.RDDeposit(a);
        const std::int32_t id = d.tranId();
        // Part of it received since.
        ASSERT_EQ(RDReceiveCollectionDue({{id, rs(25)}}, gdbPos), 1);
        ASSERT_EQ(tran(id, "Due_Collection").toCurrency(), rs(15));

        clsRDDeposit again("LotWork_9");
        again.init(rdId, id, true);
        // The amount and the months change as well, to show that the row was really rewritten
        // while the collection due was kept, in the work table as in RD_Tran.
        a.amount = rs(200);
        a.months = 2;
        a.dueCollection = rs(passed);
        again.RDDeposit(a);
        EXPECT_EQ(tran(id, "Tran_Amt").toCurrency(), rs(200));
        EXPECT_EQ(tran(id, "Due_Collection").toCurrency(), rs(15));
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Due_Collection FROM LotWork_9 WHERE Tran_Idno = ?", {id}).toCurrency(),
                  rs(15));
        expectConsistent(rdId);
        // Dropped so that the next round can copy the table under the same name.
        gdbPos.deleteTableDef("LotWork_9");
    }
}

// The work table is named in the constructor and switched on by the third argument of init. The
// row goes to RD_Tran and to that table; the fixed TmpRD_Tran, from which the table was copied,
// must stay as it is.
TEST_F(DepositTest, ALotDepositGoesToTheWorkTableItsCallerNames)
{
    addDueInJanuary();
    gdbPos.copyTable("TmpRD_Tran", "LotWork_3", false, true);
    const auto fixedCopy = tableRows(gdbPos, "TmpRD_Tran");
    clsRDDeposit d("LotWork_3");
    d.init(10, 0, true);
    RDDepositArgs a = cash(ymd(2024, 1, 10), ymd(2024, 3, 15), 200, 2, 1);
    a.toWorkCopy = true;
    d.RDDeposit(a);
    const std::int32_t id = d.tranId();
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM LotWork_3 WHERE Tran_Idno = ?", {id}).toLong(), 1);
    // The work row keeps the due date the deposit was taken against, 10/01/2024, not the account's
    // next one of 10/05/2024.
    EXPECT_EQ(dmyOf(scalarOf(gdbPos, "SELECT DtDueOn FROM LotWork_3 WHERE Tran_Idno = ?", {id})), "10/01/2024");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Gap_Mnth FROM LotWork_3 WHERE Tran_Idno = ?", {id}).toLong(), 2);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Form_Grp FROM LotWork_3 WHERE Tran_Idno = ?", {id}).toLong(), 0);
    EXPECT_EQ(tableRows(gdbPos, "TmpRD_Tran"), fixedCopy);
    expectConsistent(10);

    // Re-posted in the lot (an object made for it): its lot number and due
    // date there stay.
    gdbPos.execute("UPDATE LotWork_3 SET Form_Grp = 7");
    clsRDDeposit again("LotWork_3");
    again.init(10, id, true);
    a.amount = rs(300);
    a.months = 3;
    // Even with toWorkCopy off, the row already in the work table is brought up to Rs 300 and no
    // second row is added, because the object was set up with the work copy on.
    a.toWorkCopy = false;
    again.RDDeposit(a);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM LotWork_3").toLong(), 1);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Form_Grp FROM LotWork_3").toLong(), 7);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Tran_Amt FROM LotWork_3").toCurrency(), rs(300));
    expectConsistent(10);

    // The removal clears the work row together with the deposit.
    again.RDDeleteDeposit();
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM LotWork_3").toLong(), 0);
    expectConsistent(10);

    // A work copy with no work table named is the caller's mistake.
    clsRDDeposit none;
    // The work copy is asked for in init, and that alone is enough for the refusal, since
    // toWorkCopy is still false here. The one row left in RD_Tran is the opening deposit, so
    // nothing was written before the exception.
    none.init(10, 0, true);
    EXPECT_THROW(none.RDDeposit(a), std::logic_error);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran").toLong(), 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
