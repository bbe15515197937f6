// The SB account record over SB_Main: every column read and written, Nulls
// read as zero, zero dates written as Null, the account number trimmed.
#include "agency_files.h"
#include "sb_fixture.h"

#include <schemes/sb_records.h>

namespace kd::schemes::sb {
namespace {

// The two tests approach the record from opposite ends. The first writes a raw row and reads it
// through SBAccount::find; the second writes through SBAccount::record() and reads the raw columns
// back. A column tied to the wrong field therefore shows up, where a round trip through the record
// alone could hide it.
class SbRecord : public testing::WithAgency<testing::SchemeFiles> {};

TEST_F(SbRecord, ReadsEveryColumnAndNullsAsZero)
{
    // The three Null columns are an id, a date and an amount, so each kind is seen turning into
    // its zero. The account, holder and transaction ids lie above 32,767 and would not fit a
    // 16-bit field.
    insertRowOf("SB_Main", {{"Agnt_SNo", 3}, {"SB_IdNo", 40000}, {"Indv_Sno", 70001}, {"Brnc_SNo", 2},
                            {"Start_Date", dmy("01/04/2019")}, {"Acnt_No", "  123456 "}, {"Acnt_Type", 3},
                            {"Cash_Chk", 1}, {"Init_TranId", 50001}, {"End_TranId", dao::Null}, {"Status", 1},
                            {"Acnt_Bal", rs("1250.50")}, {"BalEdit_Date", dao::Null}, {"BalEdit_Amt", dao::Null}});
    SBAccount a;
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, 40000, a));
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.sbId, 40000);
    EXPECT_EQ(a.indvSno, 70001);
    EXPECT_EQ(a.brncSno, 2);
    EXPECT_EQ(a.startDate, dmy("01/04/2019"));
    EXPECT_EQ(a.acntNo, "123456");
    EXPECT_EQ(a.acntType, 3);
    EXPECT_EQ(a.cashChk, 1);
    EXPECT_EQ(a.initTranId, 50001);
    EXPECT_EQ(a.endTranId, 0);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.acntBal, rs("1250.50"));
    EXPECT_TRUE(a.balEditDate.isZero());
    EXPECT_EQ(a.balEditAmt, rs("0"));

    // An id with no row is reported by the false return, not by an exception.
    SBAccount none;
    EXPECT_FALSE(SBAccount::find(kd::gdbPos, 40001, none));
}

TEST_F(SbRecord, WritesZeroDatesAsNullAndTheNumberTrimmed)
{
    // balEditDate is left unset here, and the Null check after the insert depends on that.
    SBAccount a;
    a.agntSno = 3;
    a.sbId = 33000;
    a.indvSno = 9;
    a.brncSno = 1;
    a.startDate = dmy("10/01/2020");
    a.acntNo = " 778899  ";
    a.acntType = 2;
    a.initTranId = 70000;
    a.status = 1;
    a.acntBal = rs("500");
    dao::inTransaction(kd::gdbPos.workspace(), [&] { SBAccount::record().insert(kd::gdbPos, a); });
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "Acnt_No").toString(), "778899");
    EXPECT_TRUE(columnOf("SB_Main", "SB_IdNo", 33000, "BalEdit_Date").isNull());
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "Start_Date").toDate(), dmy("10/01/2020"));
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "Init_TranId").toLong(), 70000);

    // The same object goes back under the same sbId, so the update has to replace the Null date
    // with a real one.
    a.balEditDate = dmy("31/03/2020");
    a.balEditAmt = rs("812.25");
    a.cashChk = 1;
    dao::inTransaction(kd::gdbPos.workspace(), [&] { SBAccount::record().update(kd::gdbPos, a); });
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "BalEdit_Date").toDate(), dmy("31/03/2020"));
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "BalEdit_Amt").toCurrency(), rs("812.25"));
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", 33000, "Cash_Chk").toLong(), 1);
}

}  // namespace
}  // namespace kd::schemes::sb
