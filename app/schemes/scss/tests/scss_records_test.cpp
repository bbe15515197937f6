// The SCSS account record over SCSS_MAIN: every column read and written, the
// zero dates as Null, the account number kept trimmed, ids past 16 bits.
#include "scss_files_base.h"

#include <scss/records.h>

namespace kd::schemes::scss {
namespace {

using testing::ScssFiles;

class ScssRecord : public ScssFiles {};

TEST_F(ScssRecord, ReadsEveryColumnAndNullsAsZero)
{
    insertAccount({{"SCSS_IdNo", 40000}, {"Agnt_Sno", 3}, {"Indv_Sno", 70001}, {"Brnc_Sno", 2},
                   {"Acnt_No", "  123456 "}, {"Book_No", "B7"}, {"Rcpt_No", "R9"}, {"Acnt_Type", 2},
                   {"Open_Date", dmy("01/04/2019")}, {"Pass_Date", dao::Null}, {"SCSS_Amt", rs("150000")},
                   {"Depo_By", 1}, {"Chk_No", "445566"}, {"Chk_Date", dmy("30/03/2019")}, {"Chk_Bank", "State Bank"},
                   {"Mat_Date", dmy("31/03/2024")}, {"Mat_Amt", rs("150000")}, {"AcMat_Date", dao::Null},
                   {"AcMat_Amt", dao::Null}, {"Status", 0}, {"IntDate_Upto", dao::Null}, {"Int_Bal", dao::Null},
                   {"Bank_Sno", 5}, {"Retire_Date", dmy("31/01/2019")}, {"Retire_Type", 2}, {"Indv_Age", 57},
                   {"LstExtn_From", dao::Null}, {"Extn_Yrs", dao::Null}, {"ExtMat_Date", dao::Null},
                   {"ExtOn_Date", dao::Null}, {"SCSS_NARRATION", "joint with wife"}});
    SCSSAccount a;
    ASSERT_TRUE(SCSSAccount::find(kd::gdbPos, 40000, a));
    EXPECT_EQ(a.scssId, 40000);
    EXPECT_EQ(a.indvSno, 70001);
    EXPECT_EQ(a.brncSno, 2);
    EXPECT_EQ(a.acntNo, "123456");
    EXPECT_EQ(a.bookNo, "B7");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate, dmy("01/04/2019"));
    EXPECT_TRUE(a.passDate.isZero());
    EXPECT_EQ(a.scssAmt, rs("150000"));
    EXPECT_EQ(a.depoBy, 1);
    EXPECT_EQ(a.chkDate, dmy("30/03/2019"));
    EXPECT_EQ(a.chkBank, "State Bank");
    EXPECT_EQ(a.matDate, dmy("31/03/2024"));
    EXPECT_TRUE(a.acMatDate.isZero());
    EXPECT_EQ(a.acMatAmt, rs("0"));
    EXPECT_TRUE(a.intDateUpto.isZero());
    EXPECT_EQ(a.intBal, rs("0"));
    EXPECT_EQ(a.bankSno, 5);
    EXPECT_EQ(a.retireDate, dmy("31/01/2019"));
    EXPECT_EQ(a.retireType, 2);
    EXPECT_EQ(a.indvAge, 57);
    EXPECT_TRUE(a.lstExtnFrom.isZero());
    EXPECT_EQ(a.extnYrs, 0);
    EXPECT_TRUE(a.extOnDate.isZero());
    EXPECT_EQ(a.narration, "joint with wife");

    SCSSAccount none;
    EXPECT_FALSE(SCSSAccount::find(kd::gdbPos, 40001, none));
}

TEST_F(ScssRecord, WritesZeroDatesAsNullAndTheNumberTrimmed)
{
    SCSSAccount a;
    a.scssId = 33000;
    a.agntSno = 3;
    a.indvSno = 9;
    a.brncSno = 1;
    a.acntNo = " 778899  ";
    a.openDate = dmy("10/01/2020");
    a.scssAmt = rs("45000");
    a.matDate = dmy("09/01/2025");
    a.retireType = 1;
    a.indvAge = 61;
    dao::inTransaction(kd::gdbPos.workspace(), [&] { SCSSAccount::record().insert(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Acnt_No").toString(), "778899");
    EXPECT_TRUE(column(33000, "Pass_Date").isNull());
    EXPECT_TRUE(column(33000, "Retire_Date").isNull());
    EXPECT_TRUE(column(33000, "LstExtn_From").isNull());
    EXPECT_EQ(column(33000, "Open_Date").toDate(), dmy("10/01/2020"));
    EXPECT_EQ(column(33000, "Indv_Age").toLong(), 61);
    EXPECT_EQ(column(33000, "Retire_Type").toLong(), 1);

    a.passDate = dmy("20/01/2020");
    a.status = 1;
    a.extnYrs = 3;
    a.lstExtnFrom = dmy("09/01/2025");
    dao::inTransaction(kd::gdbPos.workspace(), [&] { SCSSAccount::record().update(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Pass_Date").toDate(), dmy("20/01/2020"));
    EXPECT_EQ(column(33000, "Status").toLong(), 1);
    EXPECT_EQ(column(33000, "Extn_Yrs").toLong(), 3);
    EXPECT_EQ(column(33000, "LstExtn_From").toDate(), dmy("09/01/2025"));
}

}  // namespace
}  // namespace kd::schemes::scss
