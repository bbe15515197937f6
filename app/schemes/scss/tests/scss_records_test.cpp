// The SCSS account record over SCSS_MAIN: every column read and written, the
// zero dates as Null, the account number kept trimmed, ids past 16 bits.
#include "scss_files_base.h"
#include "deposit_record_cases.h"

#include <scss/records.h>

namespace kd::schemes::scss {
namespace {

using testing::ScssFiles;

// Checks the SCSSAccount record in each direction by itself: one test stores a raw row and reads
// it back with find, the other inserts and updates through the record and looks at the stored
// columns one by one. A mistake made alike in reading and writing would therefore still show. The
// writes run inside a workspace transaction.
class ScssRecord : public ScssFiles {};

TEST_F(ScssRecord, ReadsEveryColumnAndNullsAsZero)
{
    // depositRowShared fills the columns that expectDepositRowShared checks further down, so only
    // the remaining ones are listed here. The id 40000 is above 32767 and would come back wrong if
    // narrowed to a signed 16-bit number.
    auto row = data::testing::depositRowShared<ScssFiles>("SCSS_NARRATION");
    row.insert(row.end(), {{"SCSS_IdNo", 40000}, {"SCSS_Amt", rs("150000")}, {"Mat_Amt", rs("150000")},
                           {"Retire_Date", dmy("31/01/2019")}, {"Retire_Type", 2}, {"Indv_Age", 57},
                           {"LstExtn_From", dao::Null}, {"Extn_Yrs", dao::Null}, {"ExtMat_Date", dao::Null},
                           {"ExtOn_Date", dao::Null}});
    insertAccount(row);
    SCSSAccount a;
    ASSERT_TRUE(SCSSAccount::find(kd::gdbPos, 40000, a));
    EXPECT_EQ(a.scssId, 40000);
    EXPECT_EQ(a.scssAmt, rs("150000"));
    EXPECT_EQ(a.matAmt, rs("150000"));
    data::testing::expectDepositRowShared<ScssFiles>(a);
    EXPECT_EQ(a.retireDate, dmy("31/01/2019"));
    EXPECT_EQ(a.retireType, 2);
    EXPECT_EQ(a.indvAge, 57);
    EXPECT_TRUE(a.lstExtnFrom.isZero());
    EXPECT_EQ(a.extnYrs, 0);
    EXPECT_TRUE(a.extOnDate.isZero());

    // An id without a row makes find return false; it does not throw.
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
    // These three dates were never set on the record, so their zero value has to arrive as Null
    // and not as some early day.
    EXPECT_TRUE(column(33000, "Pass_Date").isNull());
    EXPECT_TRUE(column(33000, "Retire_Date").isNull());
    EXPECT_TRUE(column(33000, "LstExtn_From").isNull());
    EXPECT_EQ(column(33000, "Open_Date").toDate(), dmy("10/01/2020"));
    EXPECT_EQ(column(33000, "Indv_Age").toLong(), 61);
    EXPECT_EQ(column(33000, "Retire_Type").toLong(), 1);

    // The same object is written again: Pass_Date and LstExtn_From, Null after the insert, must
    // now take real dates.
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
