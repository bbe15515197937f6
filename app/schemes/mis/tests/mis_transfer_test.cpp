// MIS branch transfers through the one transfer of every scheme: the day
// within the pass and maturity dates, the same branch refused, a move
// written under scheme 8 and corrected with its first branch kept, and
// taken back; an account of another status stays where it is.
#include "mis_files_base.h"
#include "mis_pass_rows.h"

#include <mis/branch_transfer.h>

#include <stdexcept>

namespace kd::schemes::mis::testing {
namespace {

class MisTransfer : public MisFiles {
protected:
    void SetUp() override
    {
        MisFiles::SetUp();
        if (HasFatalFailure()) return;
        // Passed 01/04/2010 at branch 2, due 31/03/2016.
        addMisRow({.id = 70001, .client = 5, .acntNo = "M-1", .agent = 3});
    }
    static std::string refusal(std::int32_t id, int branch, const char* day)
    {
        return data::TransferRefusal(kd::gdbPos, MISTransfer(), id, branch, *day ? dmy(day) : dao::Date());
    }
};

TEST_F(MisTransfer, RefusalsInTheirOrder)
{
    struct Case {
        int branch;
        const char* day;
        std::string why;
    };
    const Case cases[] = {
        {-1, "", "Invalid Branch"},  // the branch before the day
        {5, "", "Invalid Transfer Date"},
        {5, "31/03/2010", "Invalid Transfer Date"},
        {5, "01/04/2010", ""},  // the pass date
        {5, "31/03/2016", ""},  // the maturity date
        {5, "01/04/2016", "Invalid Transfer Date"},
        {2, "01/01/2012", data::kSameBranchRefusal},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(70001, c.branch, c.day), c.why) << c.branch << " " << c.day;
    struct Status {
        int status;
        std::string why;
    };
    for (const Status& s : {Status{0, "Account status is Not Passed"}, Status{3, "Account status is Matured"},
                            Status{4, "Account status is Prematured"}, Status{5, "Account status is Expired"}}) {
        kd::gdbPos.execute("UPDATE MIS_Main SET Status = ? WHERE MIS_IdNo = 70001", dao::opt::FailOnError, {s.status});
        EXPECT_EQ(refusal(70001, 5, "01/01/2012"), s.why) << s.status;
    }
    EXPECT_EQ(refusal(79999, 5, "01/01/2012"), data::kMissingAccountRefusal);
}

TEST_F(MisTransfer, AMoveIsWrittenCorrectedWithItsFirstBranchKeptAndTakenBack)
{
    data::TransferAccount(kd::gdbPos, MISTransfer(), 70001, 5, dmy("15/06/2012"));
    EXPECT_EQ(misState(70001), "2/5");
    EXPECT_EQ(misMove(70001), "2 15/06/2012");
    EXPECT_EQ(rowsFor("Branch_Tran", 70001), 1);
    EXPECT_TRUE(kd::test::scalarOf(kd::gdbPos, "SELECT BrDt_From FROM Branch_Tran WHERE Schm_Idno = 70001").isNull());

    // Back to the branch it came from is no move; on to a third is a correction.
    EXPECT_EQ(refusal(70001, 2, "01/07/2012"), data::kSameBranchRefusal);
    EXPECT_EQ(refusal(70001, 5, "01/07/2012"), "") << "the branch it is in, as it was chosen";
    data::TransferAccount(kd::gdbPos, MISTransfer(), 70001, 6, dmy("01/07/2012"));
    EXPECT_EQ(misState(70001), "2/6");
    EXPECT_EQ(misMove(70001), "2 01/07/2012");
    EXPECT_EQ(rowsFor("Branch_Tran", 70001), 1);

    data::UndoTransfer(kd::gdbPos, MISTransfer(), 70001);
    EXPECT_EQ(misState(70001), "1/2");
    EXPECT_EQ(misMove(70001), "none");
    EXPECT_THROW(data::UndoTransfer(kd::gdbPos, MISTransfer(), 70001), std::runtime_error) << "nothing to undo";
}

TEST_F(MisTransfer, ARefusalFoundInsideWritesNothingAndAnotherSchemesMoveIsLeftAlone)
{
    // A TD move of the same number: not the MIS account's.
    kd::gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (70001, 7, 9, ?)",
                       dao::opt::FailOnError, {dmy("01/01/2011")});
    const std::vector<std::string> before = misPassFiles();
    EXPECT_THROW(data::TransferAccount(kd::gdbPos, MISTransfer(), 70001, 2, dmy("15/06/2012")), std::runtime_error);
    kd::gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 70001");
    const std::vector<std::string> closed = misPassFiles();
    EXPECT_THROW(data::TransferAccount(kd::gdbPos, MISTransfer(), 70001, 5, dmy("15/06/2012")), std::runtime_error);
    EXPECT_EQ(misPassFiles(), closed);
    kd::gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 70001");
    EXPECT_EQ(misPassFiles(), before);

    data::TransferAccount(kd::gdbPos, MISTransfer(), 70001, 5, dmy("15/06/2012"));
    data::UndoTransfer(kd::gdbPos, MISTransfer(), 70001);
    EXPECT_EQ(kd::test::scalarOf(kd::gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 70001 AND Scheme = 7")
                  .toLong(),
              9);
    EXPECT_EQ(misState(70001), "1/2");
}

}  // namespace
}  // namespace kd::schemes::mis::testing
