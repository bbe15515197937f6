// One savings account through its life on the shipped rates, each operation
// on its own day: the stored balance is read against the ledger (the balance
// edit plus the rows after it) after every step, with the figure worked out
// by hand beside it.
#include "agency_files.h"
#include "sb_fixture.h"

#include <schemes/sb_account_entry.h>
#include <schemes/sb_balance_edit.h>
#include <schemes/sb_closure.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <kd/data/db_helpers.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>

#include <string>

namespace kd::schemes::sb {
namespace {

class SbAccountLife : public testing::WithAgency<testing::SchemeFiles> {
protected:
    void prepareSchemeFile() override { addShippedRatesFrom(KD_SB_SHIPPED_RATES, {"SB_IntRates"}); }

    void on(const std::string& day)
    {
        clock_.reset();
        clock_.emplace(dmy(day));
    }

    // The ledger read from the rows themselves: the edit's amount and every
    // row dated after the edit, credits and deposits in, withdrawals and the
    // closing payment out.
    static dao::Currency lifeLedger(std::int32_t id)
    {
        return kd::data::curOf(kd::test::scalarOf(
            kd::gdbPos,
            "SELECT SB_Main.BalEdit_Amt + COALESCE((SELECT SUM(CASE WHEN Tran_Type IN (5, 51) THEN -Tran_Amt "
            "ELSE Tran_Amt END) FROM SB_Tran WHERE SB_Tran.SB_IdNo = SB_Main.SB_IdNo "
            "AND SB_Tran.Tran_Date > SB_Main.BalEdit_Date), 0) FROM SB_Main WHERE SB_IdNo = ?",
            {id}));
    }
    static dao::Currency lifeStored(std::int32_t id)
    {
        return kd::data::curOf(columnOf("SB_Main", "SB_IdNo", id, "Acnt_Bal"));
    }
    static void expectBalance(std::int32_t id, const std::string& figure, const std::string& step)
    {
        EXPECT_EQ(lifeStored(id), rs(figure)) << step;
        EXPECT_EQ(lifeLedger(id), rs(figure)) << step;
    }
    static std::int32_t post(SBTran t)
    {
        EXPECT_EQ(SBTranRefusal(t), "");
        return SBTranApply(t);
    }
    static SBTran move(std::int32_t id, std::uint8_t type, const std::string& day, const std::string& amount)
    {
        SBTran t;
        t.sbIdNo = id;
        t.tranType = type;
        t.tranDate = dmy(day);
        t.tranAmt = rs(amount);
        return t;
    }
    static long creditsOn(std::int32_t id, const std::string& day, const std::string& amount)
    {
        return countOf("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = 11 AND Tran_Date = ? "
                       "AND Tran_Amt = ?",
                       {id, dmy(day), rs(amount)});
    }
};

TEST_F(SbAccountLife, TheStoredBalanceIsTheLedgerAfterEveryOperation)
{
    addClient(11, dmy("05/05/1980"), "Ravi Kumar");
    on("05/05/2011");
    SBAccountEntry e = NewSBAccountEntry(dmy("05/05/2011"));
    e.indvSno = 11;
    e.brncSno = 4;
    e.amount = rs("12000");
    e.acntNo = "7001";
    ASSERT_FALSE(validateSBAccount(kd::gdbPos, e).has_value());
    const SBSaveResult saved = saveSBAccount(kd::gdbPos, e);
    ASSERT_TRUE(saved.saved) << saved.refusal;
    const std::int32_t id = saved.sbId;
    expectBalance(id, "12000", "opened with 12,000");

    on("08/06/2011");
    post(move(id, SBTranType::Deposit, "08/06/2011", "12000"));
    expectBalance(id, "24000", "a deposit");

    on("20/08/2011");
    post(move(id, SBTranType::Withdrawal, "20/08/2011", "12000"));
    expectBalance(id, "12000", "a withdrawal");

    // The agent states 24,000 at the end of August: the ledger starts over.
    on("10/09/2011");
    ASSERT_EQ(CheckSBBalanceEdit(id, dmy("31/08/2011"), rs("24000")), SBBalanceEditCheck::Ok);
    SBBalanceEditApply(id, dmy("31/08/2011"), rs("24000"));
    expectBalance(id, "24000", "the balance edit");

    on("15/01/2012");
    SBTran late = move(id, SBTranType::Deposit, "05/10/2011", "12000");
    late.tranIdNo = post(late);
    expectBalance(id, "36000", "a back-dated deposit");
    late.tranDate = dmy("05/11/2011");
    late.tranAmt = rs("24000");
    post(late);
    expectBalance(id, "48000", "the deposit changed to 24,000 in November");
    const std::int32_t drawn = post(move(id, SBTranType::Withdrawal, "14/01/2012", "12000"));
    expectBalance(id, "36000", "a withdrawal");
    ASSERT_EQ(SBTranDeleteRefusal(id, drawn), "");
    SBTranDelete(id, drawn);
    expectBalance(id, "48000", "the withdrawal deleted");

    // The first posting after 31 March credits the year: September and
    // October 24,000 at 3.5% (70 each), November 48,000 at 3.5% (140),
    // December to March 48,000 at 4% (160 each): 920.
    on("20/04/2012");
    post(move(id, SBTranType::Deposit, "20/04/2012", "3000"));
    EXPECT_EQ(creditsOn(id, "31/03/2012", "920"), 1);
    expectBalance(id, "51920", "the year's credit and a deposit");

    // Closing in July: April earns on 48,920 (the deposit came after the
    // 10th) 163.07, to 163; May and June on 51,920 346.13, to 346; July,
    // the closing month, nothing. 51,920 + 509 is paid out.
    on("20/07/2012");
    EXPECT_EQ(SBClosingBalance(id, dmy("20/07/2012")), std::optional(rs("52429")));
    EXPECT_EQ(SBClosingRefusal(id, dmy("20/07/2012"), rs("52429")), "");
    SBCloseApply(id, dmy("20/07/2012"), rs("52429"));
    EXPECT_EQ(creditsOn(id, "20/07/2012", "509"), 1);
    expectBalance(id, "0", "closed");

    // A later rate change leaves the paid-out account as it was: its
    // credits stand and it holds nothing.
    addSBRate("01/05/2012", 6.0);
    MarkSBRateChange(dmy("01/05/2012"));
    EXPECT_TRUE(columnOf("SB_Main", "SB_IdNo", id, kSBRebuildColumn).isNull());
    RebuildMarkedSBAccounts();
    EXPECT_EQ(creditsOn(id, "20/07/2012", "509"), 1);
    expectBalance(id, "0", "closed, after a rate change");

    // Taken back: the closing and its credit go, and the open account waits
    // for next 31 March.
    on("21/07/2012");
    ASSERT_EQ(SBCloseUndoRefusal(id), "");
    SBCloseUndo(id);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Date = ?", {id, dmy("20/07/2012")}),
              0);
    expectBalance(id, "51920", "the closing undone");
}

}  // namespace
}  // namespace kd::schemes::sb
