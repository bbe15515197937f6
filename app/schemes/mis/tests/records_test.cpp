// The MIS account record over MIS_Main: every column read and written, the
// zero dates as Null, the account number kept trimmed.
#include "mis_files_base.h"

#include <mis/records.h>


namespace kd::schemes::mis {
namespace {

using testing::MisFiles;

class MisRecord : public MisFiles {};

TEST_F(MisRecord, ReadsEveryColumnAndNullsAsZero)
{
    insertAccount({{"MIS_IdNo", 40000}, {"Agnt_Sno", 3}, {"Indv_Sno", 70001}, {"Brnc_Sno", 2},
                   {"Acnt_No", "  123456 "}, {"Book_No", "B7"}, {"Rcpt_No", "R9"}, {"Acnt_Type", 2},
                   {"Open_Date", dmy("01/04/2019")}, {"Pass_Date", dao::Null}, {"MIS_Amt", rs("9000")},
                   {"Depo_By", 1}, {"Chk_No", "445566"}, {"Chk_Date", dmy("30/03/2019")}, {"Chk_Bank", "State Bank"},
                   {"Mat_Date", dmy("31/03/2024")}, {"Mat_Amt", rs("9000")}, {"AcMat_Date", dao::Null},
                   {"AcMat_Amt", dao::Null}, {"Status", 0}, {"IntDate_Upto", dao::Null}, {"Int_Bal", dao::Null},
                   {"Bank_Sno", 5}, {"MIS_NARRATION", "joint with wife"}});
    MISAccount a;
    ASSERT_TRUE(MISAccount::find(kd::gdbPos, 40000, a));
    EXPECT_EQ(a.misId, 40000);
    EXPECT_EQ(a.indvSno, 70001);
    EXPECT_EQ(a.acntNo, "123456");
    EXPECT_EQ(a.bookNo, "B7");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate, dmy("01/04/2019"));
    EXPECT_TRUE(a.passDate.isZero());
    EXPECT_EQ(a.misAmt, rs("9000"));
    EXPECT_EQ(a.chkDate, dmy("30/03/2019"));
    EXPECT_EQ(a.chkBank, "State Bank");
    EXPECT_EQ(a.matDate, dmy("31/03/2024"));
    EXPECT_TRUE(a.acMatDate.isZero());
    EXPECT_EQ(a.acMatAmt, rs("0"));
    EXPECT_TRUE(a.intDateUpto.isZero());
    EXPECT_EQ(a.bankSno, 5);
    EXPECT_EQ(a.narration, "joint with wife");

    MISAccount none;
    EXPECT_FALSE(MISAccount::find(kd::gdbPos, 40001, none));
}

TEST_F(MisRecord, WritesZeroDatesAsNullAndTheNumberTrimmed)
{
    MISAccount a;
    a.misId = 33000;
    a.agntSno = 3;
    a.indvSno = 9;
    a.brncSno = 1;
    a.acntNo = " 778899  ";
    a.openDate = dmy("10/01/2020");
    a.misAmt = rs("4500");
    a.matDate = dmy("09/01/2025");
    dao::inTransaction(kd::gdbPos.workspace(), [&] { MISAccount::record().insert(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Acnt_No").toString(), "778899");
    EXPECT_TRUE(column(33000, "Pass_Date").isNull());
    EXPECT_TRUE(column(33000, "AcMat_Date").isNull());
    EXPECT_EQ(column(33000, "Open_Date").toDate(), dmy("10/01/2020"));

    a.passDate = dmy("20/01/2020");
    a.status = 1;
    dao::inTransaction(kd::gdbPos.workspace(), [&] { MISAccount::record().update(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Pass_Date").toDate(), dmy("20/01/2020"));
    EXPECT_EQ(column(33000, "Status").toLong(), 1);
}

}  // namespace
}  // namespace kd::schemes::mis
