// Dishonoured cheques: the mark takes the deposit (or repayment) out of the
// account in every field its posting touched and taking it back restores
// the account exactly; a batch of marks is one transaction; the list shows
// what the agent may mark.
#include "dishonour_fixture.h"

#include <rd/deposit.h>
#include <rd/dishonour.h>

#include <kd/data/current_agency.h>

#include <dao/clock.h>

#include <testsupport/table_rows.h>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

class DhTest : public RdTwoHoldersTest {
protected:
    void SetUp() override
    {
        RdTwoHoldersTest::SetUp();
        if (HasFatalFailure()) return;
        // Passed accounts (status normal): 10 of Asha with standing dues, 11 of Bina.
        addHolderAccounts(100, 50, ymd(2023, 12, 10));
        for (int m = 1; m <= 6; ++m)
            gdbPos.execute("INSERT INTO SISTran (SISNo, Account_Type, Account_IdNo, DueDate, IsDeposited) "
                           "VALUES (1, 5, '555', ?, 0)",
                           dao::opt::None, {ymd(2024, m, 10)});
    }
    static dao::Variant tran(int tranId, const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Tran WHERE Tran_Idno = ?", {tranId});
    }

    struct DhFiles {
        std::vector<std::string> main, tran, sis;
        bool operator==(const DhFiles&) const = default;
        friend void PrintTo(const DhFiles& f, std::ostream* os)
        {
            for (const auto* t : {&f.main, &f.tran, &f.sis})
                for (const std::string& row : *t) *os << "\n  " << row;
        }
    };
    static DhFiles files()
    {
        return {tableRows(gdbPos, "RD_Main", "RD_IdNo"), tableRows(gdbPos, "RD_Tran", "Tran_Idno"),
                tableRows(gdbPos, "SISTran", "SNo")};
    }
    static std::string sisPaid()
    {
        std::string s;
        dao::Recordset r =
            gdbPos.openRecordset("SELECT IsDeposited FROM SISTran ORDER BY SNo", dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) s += r.value("IsDeposited").toBool() ? "1" : "0";
        return s;
    }
};

TEST_F(DhTest, DishonourTakesTheDepositOutOfEveryAccountFieldAndTheUndoPutsItBack)
{
    const DhFiles unpaid = files();
    // Three months paid late under the gap option: the posting moved the due
    // date, the balances, the maturity and Wdrl_Poss, and settled standing dues.
    const std::int32_t t = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 3, 15), 300, "4711", true);
    expectConsistent(10);
    ASSERT_EQ(sisPaid(), "111110");
    ASSERT_NE(acc(10, "Mat_Date").toDate().dateOnly().toDmy(), "09/12/2028");
    const DhFiles paid = files();

    EXPECT_EQ(RDPostDisHonour({{t, true, ymd(2024, 3, 25)}}), 1);
    expectConsistent(10);
    DhFiles now = files();
    EXPECT_EQ(now.main, unpaid.main);  // counters, balances, due date, maturity, Wdrl_Poss, DLT_Calc
    EXPECT_EQ(now.sis, unpaid.sis);
    EXPECT_TRUE(tran(t, "IsDisHonoured").toBool());
    EXPECT_EQ(tran(t, "DisHonouredDate").toDate().dateOnly().toDmy(), "25/03/2024");
    EXPECT_EQ(tran(t, "Tran_Amt").toCurrency(), rs(300));  // the row itself stays as posted

    EXPECT_EQ(RDPostDisHonour({{t, false, {}}}), 1);
    expectConsistent(10);
    EXPECT_EQ(files(), paid);
}

TEST_F(DhTest, AMarkEqualToTheStoredOneWritesNothingNotEvenItsDate)
{
    const std::int32_t t = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
    ASSERT_EQ(RDPostDisHonour({{t, true, ymd(2024, 1, 20)}}), 1);
    const DhFiles before = files();
    EXPECT_EQ(RDPostDisHonour({{t, true, ymd(2024, 2, 1)}, {999, true, {}}}), 0);
    EXPECT_EQ(files(), before);
    expectConsistent(10);
}

TEST_F(DhTest, NoDateGivenIsToday)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 10, 0, 0));
    const std::int32_t t = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
    RDPostDisHonour({{t, true, {}}});
    EXPECT_EQ(tran(t, "DisHonouredDate").toDate().dateOnly().toDmy(), "29/02/2028");
    expectConsistent(10);
}

TEST_F(DhTest, ADishonourDateBeforeTheDepositOrAfterTodayIsRefusedAndWritesNothing)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2024, 3, 1, 10, 0, 0));
    const std::int32_t t = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
    const std::int32_t other = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 9), 50, "9000");
    struct Case {
        dao::Date on;          // zero: none typed
        const char* stored;    // the date kept, or
        const char* refusal;   // the message, nothing written
    };
    const Case cases[] = {
        {ymd(2024, 1, 7), "", "Cheque 4711 of a/c 555: the dishonour date 07/01/2024 is before its deposit date 08/01/2024."},
        {ymd(2024, 1, 8), "08/01/2024", ""},
        {ymd(2024, 3, 1), "01/03/2024", ""},
        {{}, "01/03/2024", ""},
        {ymd(2024, 3, 2), "", "Cheque 4711 of a/c 555: the dishonour date 02/03/2024 is after today (01/03/2024)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on.isZero() ? std::string("none") : c.on.toDmy());
        const DhFiles before = files();
        if (*c.refusal) {
            // A sound mark beside it is not written either.
            try {
                RDPostDisHonour({{other, true, ymd(2024, 1, 20)}, {t, true, c.on}});
                ADD_FAILURE() << "the date was taken";
            } catch (const RDPostingRefused& e) {
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
            EXPECT_EQ(files(), before);
            continue;
        }
        const dao::Currency paid = acc(10, "Regular_Bal").toCurrency();
        ASSERT_EQ(RDPostDisHonour({{t, true, c.on}}), 1);
        EXPECT_EQ(tran(t, "DisHonouredDate").toDate().dateOnly().toDmy(), c.stored);
        EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), paid - rs(100));
        ASSERT_EQ(RDPostDisHonour({{t, false, {}}}), 1);
        EXPECT_EQ(files(), before);
    }
    // Taking a mark back asks for no date.
    gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1, DisHonouredDate = ? WHERE Tran_Idno = ?", dao::opt::None,
                   {ymd(2023, 12, 1), other});
    EXPECT_EQ(RDPostDisHonour({{other, false, {}}}), 1);
    EXPECT_FALSE(tran(other, "IsDisHonoured").toBool());
}

TEST_F(DhTest, AClosedAccountTakesTheMarkBackButNoNewOne)
{
    const std::int32_t t1 = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
    const std::int32_t t2 = chequeDeposit(10, ymd(2024, 2, 10), ymd(2024, 2, 8), 200, "4712");
    RDPostDisHonour({{t1, true, ymd(2024, 1, 20)}});
    expectConsistent(10);
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 10");

    // A new mark on the closed account, even beside a valid one, writes nothing.
    const std::int32_t other = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 9), 50, "9000");
    const DhFiles before = files();
    try {
        RDPostDisHonour({{other, true, {}}, {t2, true, {}}});
        ADD_FAILURE() << "the mark on a matured account was taken";
    } catch (const RDPostingRefused& e) {
        EXPECT_EQ(std::string(e.what()), "A/c is Matured");
    }
    EXPECT_EQ(files(), before);

    EXPECT_EQ(RDPostDisHonour({{t1, false, {}}}), 1);
    expectConsistent(10);
    EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), 4);
    EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(400));
    EXPECT_EQ(acc(10, "Status").toLong(), 3);
}

TEST_F(DhTest, ARepaymentChequeBackOwesTheWithdrawalAgain)
{
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 500, Wdrl_Bal = 500 WHERE RD_IdNo = 10", dao::opt::None,
                   {ymd(2023, 12, 20)});
    RDRepaymentAnswers r;
    r.repaid = rs(200);
    r.instalments = 3;
    r.instalmentAmount = rs(200);
    r.depoBy = 3;
    r.chequeNo = "5005";
    r.bank = "SBI";
    r.chequeDate = ymd(2024, 1, 8);
    RDDepositArgs a;
    a.dueDate = ymd(2024, 1, 10);
    a.depoDate = ymd(2024, 1, 8);
    a.amount = rs(100);
    clsRDDeposit d;
    d.init(10, 0);
    d.setRepayment(r);
    d.RDDeposit(a);
    const DhFiles paid = files();
    const auto repayId = scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Type = 3").toLong();
    ASSERT_EQ(acc(10, "Wdrl_Bal").toDouble(), 300.0);
    const double poss = acc(10, "Wdrl_Poss").toDouble();

    EXPECT_EQ(RDPostDisHonour({{static_cast<std::int32_t>(repayId), true, ymd(2024, 1, 15)}}), 1);
    EXPECT_EQ(acc(10, "Wdrl_Bal").toDouble(), 500.0);
    EXPECT_EQ(acc(10, "Wdrl_Poss").toDouble(), poss - 200);
    EXPECT_EQ(acc(10, "Lst_Inst").toLong(), 0);
    expectConsistent(10);  // the deposit paid in cash still counts

    RDPostDisHonour({{static_cast<std::int32_t>(repayId), false, {}}});
    EXPECT_EQ(files(), paid);
    expectConsistent(10);
}

// The rows a dishonour of a late deposit and of a repayment leave, column
// for column: the mark and its date on the row, the account's other columns
// (Nulls included) as they were.
TEST_F(DhTest, DishonouredRowsAreStoredColumnForColumn)
{
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 500, Wdrl_Bal = 500 WHERE RD_IdNo = 10", dao::opt::None,
                   {ymd(2023, 12, 20)});
    RDRepaymentAnswers r;
    r.repaid = rs(200);
    r.instalments = 3;
    r.instalmentAmount = rs(200);
    r.depoBy = 3;
    r.chequeNo = "5005";
    r.bank = "SBI";
    r.chequeDate = ymd(2024, 3, 15);
    clsRDDeposit d;
    d.init(10, 0);
    d.setRepayment(r);
    RDDepositArgs a;
    a.dueDate = ymd(2024, 1, 10);
    a.depoDate = ymd(2024, 3, 15);
    a.amount = rs(300);
    a.defaultOption = 1;
    a.depoBy = 3;
    a.chequeNo = "4711";
    a.bank = "SBI";
    a.chequeDate = ymd(2024, 3, 15);
    d.RDDeposit(a);
    const std::int32_t t = d.tranId();
    const auto repayId = static_cast<std::int32_t>(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Type = 3").toLong());

    EXPECT_EQ(RDPostDisHonour({{t, true, ymd(2024, 3, 25)}, {repayId, true, ymd(2024, 3, 26)}}), 2);
    EXPECT_EQ(storedTran(t), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-03-15';"
              "Tran_Amt=real:300.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:2;Depo_By=integer:3;Chk_No=text:'4711';"
              "Chk_Date=text:'2024-03-15';Chk_Bank=text:'SBI';Narration=null:NULL;"
              "For_Mnth=text:'032024-052024';Form_Grp=integer:0;OldTran_Amt=null:NULL;"
              "Bank_Sno=integer:0;Due_Collection=real:0.0;TotalChequeAmount=null:NULL;IsPDC=integer:0;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:-1;DisHonouredDate=text:'2024-03-25';"
              "RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedTran(repayId), "RD_Idno=integer:10;Tran_Idno=integer:103;Tran_Date=text:'2024-03-15';"
              "Tran_Amt=real:200.0;IrRegular_Amt=real:0.0;Tran_Type=integer:3;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'5005';"
              "Chk_Date=text:'2024-03-15';Chk_Bank=text:'SBI';Narration=null:NULL;For_Mnth=null:NULL;"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:0;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:-1;DisHonouredDate=text:'2024-03-26';RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'555';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'2023-12-10';Deno_Amt=integer:100;Deno_Cnt=integer:1;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:100.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2028-12-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-01-10';Wdrl_Poss=real:100.0;"
              "Wdrl_Date=text:'2023-12-20';Wdrl_Amt=real:500.0;Wdrl_Bal=real:500.0;"
              "WdInt_Date=null:NULL;WdInt_Bal=real:0.0;NoOf_Inst=integer:3;Lst_Inst=integer:0;"
              "Inst_Amt=real:200.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2023-12-10';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    EXPECT_EQ(RDPostDisHonour({{t, false, {}}}), 1);
    EXPECT_EQ(storedTran(t), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-03-15';"
              "Tran_Amt=real:300.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:2;Depo_By=integer:3;Chk_No=text:'4711';"
              "Chk_Date=text:'2024-03-15';Chk_Bank=text:'SBI';Narration=null:NULL;"
              "For_Mnth=text:'032024-052024';Form_Grp=integer:0;OldTran_Amt=null:NULL;"
              "Bank_Sno=integer:0;Due_Collection=real:0.0;TotalChequeAmount=null:NULL;IsPDC=integer:0;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'555';iAcnt_No=real:0.0;Open_Date=text:'2023-12-10';"
              "Pass_Date=text:'2023-12-10';Deno_Amt=integer:100;Deno_Cnt=integer:4;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:400.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2029-02-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-06-10';Wdrl_Poss=real:400.0;"
              "Wdrl_Date=text:'2023-12-20';Wdrl_Amt=real:500.0;Wdrl_Bal=real:500.0;"
              "WdInt_Date=null:NULL;WdInt_Bal=real:0.0;NoOf_Inst=integer:3;Lst_Inst=integer:0;"
              "Inst_Amt=real:200.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2024-03-15';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
}

// The names compare as stored, case and all, a client no longer on file
// reading as no name; a page is that stretch of the whole list.
TEST_F(DhTest, NamesOrderAsStoredAClientGoneReadsBlankAndAPageIsAStretchOfTheList)
{
    addClient(9, "abha Sen");
    addAccount(12, 9, 100, ymd(2023, 12, 10), 1, 102, ymd(2023, 12, 10), "888");
    addAccount(13, 99, 100, ymd(2023, 12, 10), 1, 103, ymd(2023, 12, 10), "999");  // client 99 is not on file
    const std::int32_t asha = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "1");
    const std::int32_t bina = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 8), 50, "2");
    const std::int32_t abha = chequeDeposit(12, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "3");
    const std::int32_t gone = chequeDeposit(13, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4");
    RDChequeFilter down;
    down.descending = true;
    const struct {
        RDChequeFilter filter;
        int first, count;
        std::vector<std::int32_t> listed;
    } cases[] = {
        {{}, 0, -1, {gone, asha, bina, abha}},  // capitals before small letters
        {down, 0, -1, {abha, bina, asha, gone}},
        {{}, 1, 2, {asha, bina}},
        {{}, 3, 100, {abha}},
        {down, 2, -1, {asha, gone}},
        {down, 0, 2, {abha, bina}},
        {down, 3, 100, {gone}},
        {{}, 4, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.filter.descending << " " << c.first << "+" << c.count);
        std::vector<std::int32_t> v;
        for (const RDChequeTran& t : RDChequeTrans(c.filter, c.first, c.count)) v.push_back(t.tranId);
        EXPECT_EQ(v, c.listed);
    }
    EXPECT_EQ(RDChequeTrans({}).front().name, "");
    EXPECT_EQ(RDChequeTranCount({}), 4);
    EXPECT_EQ(RDChequeTranCount({9, ""}), 1);
}

// A client of no name and a client gone both read as the blank name, below
// every other, their rows together by date: a page reaching the blank name
// down the names (read on from a row, or from the top) or from the end
// holds the client gone's rows in their places.
TEST_F(DhTest, AClientGoneTakesItsPlaceByDateBesideAClientOfNoName)
{
    addClient(9, "");
    addAccount(12, 9, 100, ymd(2023, 12, 10), 1, 102, ymd(2023, 12, 10), "888");
    addAccount(13, 99, 100, ymd(2023, 12, 10), 1, 103, ymd(2023, 12, 10), "999");  // client 99 is not on file
    const struct {
        int tranId, rdId;
        dao::Date on;
    } cheques[] = {{301, 13, ymd(2024, 1, 8)},
                   {302, 12, ymd(2024, 1, 9)},
                   {303, 12, ymd(2024, 1, 10)},
                   {304, 13, ymd(2024, 1, 11)},
                   {305, 11, ymd(2024, 1, 8)}};
    for (const auto& c : cheques)
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, Chk_No, "
                       "IsDisHonoured) VALUES (?, ?, ?, 100, 1, 3, 'C', 0)",
                       dao::opt::FailOnError, {c.rdId, c.tranId, c.on});
    // Up: the blank name's 301 (gone) 302 303 (no name) 304 (gone), then Bina's 305.
    using Ids = std::vector<std::int32_t>;
    auto ids = [](const RDChequeFilter& f, int first, int count) {
        Ids v;
        for (const RDChequeTran& t : RDChequeTrans(f, first, count)) v.push_back(t.tranId);
        return v;
    };
    auto placeOf = [](const RDChequeFilter& f, int row) { return RDChequeTrans(f, row, 1).front().place; };
    RDChequeFilter up, down;
    down.descending = true;
    RDChequeFilter afterBina = down;  // read on from Bina's row
    afterBina.after = placeOf(down, 0);
    RDChequeFilter afterBlank = up;  // read on from 302, of no name
    afterBlank.after = placeOf(up, 1);
    ASSERT_EQ(afterBlank.after[0].toString(), "");
    const struct {
        const char* what;
        RDChequeFilter filter;
        int first, count;
        Ids listed;
    } cases[] = {
        {"down from the top", down, 0, 3, {305, 301, 302}},
        {"down on from Bina", afterBina, 1, 2, {301, 302}},
        {"up from the end", up, 3, 2, {304, 305}},
        {"up on from the blank name", afterBlank, 2, 2, {303, 304}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.filter, c.first, c.count), c.listed) << c.what;
}

// A page read on from the row before it (its place) is the same stretch of
// the list as counted down to: ties in the name (two clients of one name),
// in name and date (broken by the transaction), the blank name of a client
// gone, at page boundaries and inside pages, either way round.
TEST_F(DhTest, PagesReadOnFromTheRowBeforeMakeTheWholeListInItsOrder)
{
    addClient(9, "Asha Rao");  // another client of the same name
    addAccount(12, 9, 100, ymd(2023, 12, 10), 1, 102, ymd(2023, 12, 10), "888");
    addAccount(13, 99, 100, ymd(2023, 12, 10), 1, 103, ymd(2023, 12, 10), "901");  // clients 98, 99 not on file
    addAccount(14, 98, 100, ymd(2023, 12, 10), 1, 104, ymd(2023, 12, 10), "902");
    const std::int32_t gone1 = chequeDeposit(13, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "1");
    const std::int32_t gone2 = chequeDeposit(14, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "2");
    const std::int32_t a2 = chequeDeposit(12, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "3");
    const std::int32_t a3 = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4");
    const std::int32_t a1 = chequeDeposit(10, ymd(2024, 2, 10), ymd(2024, 2, 8), 100, "5");
    const std::int32_t b1 = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 9), 50, "6");
    ASSERT_LT(gone1, gone2);
    ASSERT_LT(a2, a3);  // same name and date: the earlier transaction first

    const std::vector<std::int32_t> up{gone1, gone2, a2, a3, a1, b1};
    const std::vector<std::int32_t> down{b1, a2, a3, a1, gone1, gone2};
    const struct {
        bool descending;
        int pageRows;
        const std::vector<std::int32_t>& listed;
    } cases[] = {
        {false, 1, up}, {false, 2, up}, {false, 4, up}, {true, 1, down}, {true, 2, down}, {true, 4, down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.descending << " by " << c.pageRows);
        RDChequeFilter f;
        f.descending = c.descending;
        std::vector<std::int32_t> chained;
        for (int first = 0; first < 6; first += c.pageRows) {
            const std::vector<RDChequeTran> page = RDChequeTrans(f, first, c.pageRows);
            // Read on from the place, whatever `first` says.
            const std::vector<RDChequeTran> counted = [&] {
                RDChequeFilter g = f;
                g.after.clear();
                return RDChequeTrans(g, first, c.pageRows);
            }();
            ASSERT_EQ(page.size(), counted.size());
            for (std::size_t i = 0; i < page.size(); ++i) {
                EXPECT_EQ(page[i].tranId, counted[i].tranId);
                chained.push_back(page[i].tranId);
            }
            ASSERT_FALSE(page.empty());
            ASSERT_EQ(page.back().place.size(), 3u);
            f.after = page.back().place;
        }
        EXPECT_EQ(chained, c.listed);
        // Nothing after the last row.
        EXPECT_TRUE(RDChequeTrans(f, 0, 100).empty());
    }
    // The place is the row's name, its date as stored and its transaction.
    const RDChequeTran third = RDChequeTrans({}, 2, 1).front();
    EXPECT_EQ(third.place[0].toString(), "Asha Rao");
    EXPECT_EQ(third.place[1].toDate().toDmy(), "08/01/2024");
    EXPECT_EQ(third.place[2].toLong(), a2);
    // A narrowed list reads by position: its rows carry no place.
    EXPECT_TRUE(RDChequeTrans({7, ""}, 0, 100).front().place.empty());
}

// Each heading's order, either way round, is the sorted list's: ties in the
// column (case aside in the numbers, a blank cheque, accounts of one number)
// by date and then transaction. Pages read on from the row before, across
// ties at their boundaries, and a page read alone from anywhere (counted
// from the nearer end) are stretches of it; rows not listed stay out.
TEST_F(DhTest, EveryHeadingOrderReadsItsPagesByKeyAsTheSortedList)
{
    addAccount(12, 8, 100, ymd(2023, 12, 10), 1, 102, ymd(2023, 12, 10), "666");
    addAccount(13, 7, 100, ymd(2023, 12, 10), 1, 103, ymd(2023, 12, 10), "888");
    addAccount(14, 8, 100, ymd(2023, 12, 10), 1, 104, ymd(2023, 12, 10), "555");  // Asha's number too
    gdbPos.execute("UPDATE RD_Main SET Status = 4 WHERE RD_IdNo = 13");
    struct Cheque {
        int tranId, rdId, depoBy;
        const char* chkNo;  // nullptr: blank
        int amount;
        dao::Date on;
        bool dishonoured;
        dao::Date dishonouredOn;  // zero: none
    };
    const dao::Date jan = ymd(2024, 1, 8), feb = ymd(2024, 2, 8), mar = ymd(2024, 3, 8);
    // Stored out of their numbers' order.
    const Cheque cheques[] = {
        {205, 11, 3, "B2", 200, feb, true, ymd(2024, 1, 20)}, {201, 10, 3, "B2", 100, jan, false, {}},
        {209, 13, 3, "Z9", 100, mar, true, ymd(2024, 3, 20)}, {203, 10, 3, "A1", 100, feb, false, {}},
        {207, 14, 3, "b2", 100, jan, true, ymd(2024, 2, 1)},  {202, 11, 3, "a1", 200, jan, true, ymd(2024, 1, 20)},
        {210, 10, 1, nullptr, 100, jan, false, {}},  // cash
        {204, 12, 3, "c3", 100, jan, false, {}},
        {208, 13, 3, "A0", 100, jan, false, {}},  // a closed account's, not dishonoured
        {206, 12, 3, nullptr, 50, feb, false, {}},
    };
    for (const Cheque& c : cheques)
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, Chk_No, "
                       "IsDisHonoured, DisHonouredDate) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {c.rdId, c.tranId, c.on, rs(c.amount), c.depoBy,
                        c.chkNo ? dao::Variant(std::string(c.chkNo)) : dao::Variant(dao::Null), c.dishonoured,
                        c.dishonouredOn.isZero() ? dao::Variant(dao::Null) : dao::Variant(c.dishonouredOn)});

    using Ids = std::vector<std::int32_t>;
    const struct {
        const char* field;
        Ids up, down;
    } cases[] = {
        {"RD_Main.Acnt_No", {201, 207, 203, 204, 206, 202, 205, 209}, {209, 202, 205, 204, 206, 201, 207, 203}},
        {"RD_Tran.Chk_No", {206, 202, 203, 201, 207, 205, 204, 209}, {209, 204, 201, 207, 205, 202, 203, 206}},
        {"RD_Tran.Tran_Amt", {206, 201, 204, 207, 203, 209, 202, 205}, {202, 205, 201, 204, 207, 203, 209, 206}},
        {"RD_Tran.Tran_Date", {201, 202, 204, 207, 203, 205, 206, 209}, {209, 203, 205, 206, 201, 202, 204, 207}},
        // A mark is stored as True is, -1: the dishonoured come first up the column.
        {"RD_Tran.IsDisHonoured", {202, 207, 205, 209, 201, 204, 203, 206}, {201, 204, 203, 206, 202, 207, 205, 209}},
        {"RD_Tran.DisHonouredDate", {201, 204, 203, 206, 202, 205, 207, 209},
         {209, 207, 202, 205, 201, 204, 203, 206}},
    };
    auto idsOf = [](const std::vector<RDChequeTran>& rows) {
        Ids v;
        for (const RDChequeTran& t : rows) v.push_back(t.tranId);
        return v;
    };
    for (const auto& c : cases) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.field << (descending ? " down" : " up"));
            const Ids& listed = descending ? c.down : c.up;
            RDChequeFilter f;
            f.orderBy = c.field;
            f.descending = descending;
            EXPECT_EQ(idsOf(RDChequeTrans(f)), listed);  // the whole list, sorted
            EXPECT_EQ(RDChequeTranCount(f), 8);
            for (const int pageRows : {1, 2, 3}) {
                SCOPED_TRACE(::testing::Message() << "by " << pageRows);
                RDChequeFilter on = f;
                Ids chained;
                for (int first = 0; first < 8; first += pageRows) {
                    const std::vector<RDChequeTran> page = RDChequeTrans(on, first, pageRows);
                    ASSERT_FALSE(page.empty());
                    ASSERT_EQ(page.back().place.size(), 3u);
                    for (const RDChequeTran& t : page) chained.push_back(t.tranId);
                    on.after = page.back().place;
                }
                EXPECT_EQ(chained, listed);
                EXPECT_TRUE(RDChequeTrans(on, 8, pageRows).empty());  // nothing after the last row
            }
            // Alone, from any row: counted to from the start or from the end,
            // the list's count taken again or handed on as the window knows it.
            for (const int known : {-1, 8}) {
                RDChequeFilter g = f;
                g.listed = known;
                for (int first = 0; first < 8; ++first) {
                    const Ids alone = idsOf(RDChequeTrans(g, first, 3));
                    const Ids want(listed.begin() + first, listed.begin() + std::min(first + 3, 8));
                    EXPECT_EQ(alone, want) << "from row " << first << ", count " << known;
                }
                EXPECT_TRUE(RDChequeTrans(g, 8, 3).empty());
            }
        }
    }
    // The place is the key and the date as stored, and the transaction.
    RDChequeFilter byAmount;
    byAmount.orderBy = "RD_Tran.Tran_Amt";
    const RDChequeTran second = RDChequeTrans(byAmount, 1, 1).front();
    EXPECT_EQ(second.tranId, 201);
    EXPECT_EQ(second.place[0].toDouble(), 100.0);
    EXPECT_EQ(second.place[2].toLong(), 201);
}

// By date downwards the ties still go by transaction upwards: a page near
// the end read alone keeps them so on both sides of a day's boundary, and
// a blank date comes last. Cheques stored out of their numbers' order.
TEST_F(DhTest, APageByDateDownNearTheEndKeepsEachDaysTiesUpwards)
{
    const struct {
        int tranId, rdId;
        dao::Date on;  // zero: blank
    } cheques[] = {
        {305, 10, ymd(2024, 3, 1)}, {302, 11, ymd(2024, 3, 1)}, {307, 10, ymd(2024, 2, 1)},
        {301, 11, ymd(2024, 2, 1)}, {306, 11, ymd(2024, 1, 1)}, {303, 10, ymd(2024, 1, 1)},
        {308, 10, {}},              {304, 11, ymd(2024, 3, 1)},
    };
    for (const auto& c : cheques)
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, Chk_No, "
                       "IsDisHonoured) VALUES (?, ?, ?, 100, 1, 3, 'C', 0)",
                       dao::opt::FailOnError,
                       {c.rdId, c.tranId, c.on.isZero() ? dao::Variant(dao::Null) : dao::Variant(c.on)});
    // March 302 304 305, February 301 307, January 303 306, then the blank 308.
    using Ids = std::vector<std::int32_t>;
    const struct {
        int first, count;
        Ids listed;
    } cases[] = {
        {5, 3, {303, 306, 308}},  // the last page: January's two, the blank date
        {4, 3, {307, 303, 306}},  // across February's end into January
        {4, 2, {307, 303}},       // the same, short of the end
        {6, 5, {306, 308}},       // more asked than are left
        {1, 3, {304, 305, 301}},  // nearer the start: across March's end
    };
    for (const int known : {-1, 8}) {
        RDChequeFilter f;
        f.orderBy = "RD_Tran.Tran_Date";
        f.descending = true;
        f.listed = known;
        for (const auto& c : cases) {
            Ids v;
            for (const RDChequeTran& t : RDChequeTrans(f, c.first, c.count)) v.push_back(t.tranId);
            EXPECT_EQ(v, c.listed) << "from row " << c.first << ", count " << known;
        }
    }
}

// A page by name far from both ends (more than 20,000 rows from each) is
// found by counting the rows name by name, from the nearer end, then read
// within its name by date and transaction: an account whose client is gone
// with 21,000 cheques on the 3rd (the blank name, first up the names), Asha's
// 30,000 (the even ones on the 1st, the odd on the 2nd) and Bina's 15,000 on
// the 5th.
TEST_F(DhTest, APageByNameFarFromBothEndsIsCountedToNameByName)
{
    addAccount(13, 99, 100, ymd(2023, 12, 10), 1, 103, ymd(2023, 12, 10), "999");  // client 99 is not on file
    const char* const many =
        "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, Chk_No, IsDisHonoured) "
        "SELECT ?, ? + i, CASE WHEN i % 2 = 0 THEN ? ELSE ? END, 100, 1, 3, 'C', 0 FROM (WITH RECURSIVE n(i) AS "
        "(SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n)";
    gdbPos.execute(many, dao::opt::FailOnError, {10, 100000, ymd(2024, 1, 1), ymd(2024, 1, 2), 29999});
    gdbPos.execute(many, dao::opt::FailOnError, {11, 200000, ymd(2024, 1, 5), ymd(2024, 1, 5), 14999});
    gdbPos.execute(many, dao::opt::FailOnError, {13, 300000, ymd(2024, 1, 3), ymd(2024, 1, 3), 20999});
    ASSERT_EQ(RDChequeTranCount({}), 66000);
    RDChequeFilter down;
    down.descending = true;
    const struct {
        RDChequeFilter filter;
        int first;
        std::vector<std::int32_t> listed;
    } cases[] = {
        {{}, 20500, {320500, 320501, 320502}},    // from the start, into the blank name
        {{}, 41500, {111001, 111003, 111005}},    // from the end, into Asha's odd ones
        {{}, 45000, {118001, 118003, 118005}},    // from the end, back past Bina's
        {down, 21000, {112000, 112002, 112004}},  // Bina's first, then Asha's even ones
        {down, 45500, {300500, 300501, 300502}},  // from the end, the blank name last down the names
        {down, 14999, {214999, 100000, 100002}},  // across the names (walked from the start)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.filter.descending << " from " << c.first);
        for (const int known : {-1, 66000}) {
            RDChequeFilter f = c.filter;
            f.listed = known;
            std::vector<std::int32_t> v;
            for (const RDChequeTran& t : RDChequeTrans(f, c.first, 3)) v.push_back(t.tranId);
            EXPECT_EQ(v, c.listed);
        }
    }
}

TEST_F(DhTest, TheListHoldsChequesOfNormalAccountsAndMarkedOnesOfClosedOnesByName)
{
    const std::int32_t bina = chequeDeposit(11, ymd(2024, 1, 10), ymd(2024, 1, 9), 50, "9000");
    const std::int32_t asha = chequeDeposit(10, ymd(2024, 1, 10), ymd(2024, 1, 8), 100, "4711");
    RDDepositArgs cash;  // cash is never listed
    cash.dueDate = ymd(2024, 2, 10);
    cash.depoDate = ymd(2024, 2, 8);
    cash.amount = rs(100);
    clsRDDeposit d;
    d.init(10, 0);
    d.RDDeposit(cash);

    auto ids = [](const RDChequeFilter& f) {
        std::vector<std::int32_t> v;
        for (const RDChequeTran& t : RDChequeTrans(f)) v.push_back(t.tranId);
        return v;
    };
    // The window's first page of the whole list, read another way than all of it.
    auto firstPage = [](const RDChequeFilter& f) {
        std::vector<std::int32_t> v;
        for (const RDChequeTran& t : RDChequeTrans(f, 0, 100)) v.push_back(t.tranId);
        return v;
    };
    EXPECT_EQ(ids({}), (std::vector<std::int32_t>{asha, bina}));
    EXPECT_EQ(ids({8, ""}), (std::vector<std::int32_t>{bina}));
    EXPECT_EQ(ids({-1, "  555 "}), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(ids({-1, "55"}), (std::vector<std::int32_t>{}));

    const RDChequeTran row = RDChequeTrans({}).front();
    EXPECT_EQ(row.name, "Asha Rao");
    EXPECT_EQ(row.acntNo, "555");
    EXPECT_EQ(row.chequeNo, "4711");
    EXPECT_EQ(row.amount, rs(100));
    EXPECT_EQ(row.tranDate.toDmy(), "08/01/2024");
    EXPECT_FALSE(row.dishonoured);

    // Closed: its plain cheque drops out, a dishonoured one stays to be taken back.
    RDPostDisHonour({{asha, true, ymd(2024, 1, 20)}});
    gdbPos.execute("UPDATE RD_Main SET Status = 4 WHERE RD_IdNo = 10");
    gdbPos.execute("UPDATE RD_Main SET Status = 4 WHERE RD_IdNo = 11");
    EXPECT_EQ(ids({}), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(firstPage({}), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(RDChequeTranCount({}), 1);
    EXPECT_EQ(RDChequeTrans({}).front().dishonouredOn.toDmy(), "20/01/2024");
    // A column's condition counts through the plain join.
    RDChequeFilter marked;
    marked.condition = "RD_Tran.Chk_No = ?";
    marked.conditionParams = {std::string("4711")};
    EXPECT_EQ(RDChequeTranCount(marked), 1);
    marked.conditionParams = {std::string("9000")};
    EXPECT_EQ(RDChequeTranCount(marked), 0);

    // In an agency group only the current agency's accounts.
    gdbPos.execute("UPDATE RD_Main SET Status = 1");
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");
    EXPECT_EQ(ids({}).size(), 2u);
    RDChequeFilter group;
    group.agency = agencyRules();
    group.agency.groupMode = true;
    EXPECT_EQ(ids(group), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(firstPage(group), (std::vector<std::int32_t>{asha}));
    EXPECT_EQ(RDChequeTranCount(group), 1);
    EXPECT_EQ(RDChequeTranCount({}), 2);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
