// The MIS account record over MIS_Main: every column read and written, the
// zero dates as Null, the account number kept trimmed.
#include "mis_files_base.h"
#include "deposit_record_cases.h"

#include <mis/records.h>


namespace kd::schemes::mis {
namespace {

using testing::MisFiles;

// Adds nothing to MisFiles; it only gives the record tests a suite name of their own.
class MisRecord : public MisFiles {};

TEST_F(MisRecord, ReadsEveryColumnAndNullsAsZero)
{
    // The shared helper is told the narration column's name; the three columns added next are
    // checked one by one below, the rest by expectDepositRowShared.
    auto row = data::testing::depositRowShared<MisFiles>("MIS_NARRATION");
    row.insert(row.end(), {{"MIS_IdNo", 40000}, {"MIS_Amt", rs("9000")}, {"Mat_Amt", rs("9000")}});
    insertAccount(row);
    MISAccount a;
    ASSERT_TRUE(MISAccount::find(kd::gdbPos, 40000, a));
    EXPECT_EQ(a.misId, 40000);
    EXPECT_EQ(a.misAmt, rs("9000"));
    EXPECT_EQ(a.matAmt, rs("9000"));
    data::testing::expectDepositRowShared<MisFiles>(a);

    // One past the number inserted, so find must answer false rather than give a neighbouring row.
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
    // Blanks on both sides, so trimming only one end would fail the check below.
    a.acntNo = " 778899  ";
    a.openDate = dmy("10/01/2020");
    a.misAmt = rs("4500");
    a.matDate = dmy("09/01/2025");
    dao::inTransaction(kd::gdbPos.workspace(), [&] { MISAccount::record().insert(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Acnt_No").toString(), "778899");
    // Neither date was set on the record, so an empty date must reach the table as Null.
    EXPECT_TRUE(column(33000, "Pass_Date").isNull());
    EXPECT_TRUE(column(33000, "AcMat_Date").isNull());
    EXPECT_EQ(column(33000, "Open_Date").toDate(), dmy("10/01/2020"));

    // The same record still carries 33000, so the update must turn that row's Null Pass_Date into
    // a real day.
    a.passDate = dmy("20/01/2020");
    a.status = 1;
    dao::inTransaction(kd::gdbPos.workspace(), [&] { MISAccount::record().update(kd::gdbPos, a); });
    EXPECT_EQ(column(33000, "Pass_Date").toDate(), dmy("20/01/2020"));
    EXPECT_EQ(column(33000, "Status").toLong(), 1);
}

}  // namespace
}  // namespace kd::schemes::mis
