// SCSS branch transfers through the one transfer of every scheme: the day
// within the pass date and the (extended) maturity date, the move written
// under scheme 11, corrected with its first branch kept and taken back; a
// closed account stays where it is.
#include "scss_files_base.h"

#include <scss/branch_transfer.h>

#include <stdexcept>
#include <string>

namespace kd::schemes::scss::testing {
namespace {

// Takes one extended account through the shared transfer calls, with SCSSTransfer() supplying the
// scheme's side. Refusals are checked first without moving anything; then the account is moved,
// moved again and returned, with its status and branch read from SCSS_MAIN and the move itself
// from Branch_Tran. The steps of the second test build on each other, so their order matters.
class ScssTransfer : public ScssFiles {
protected:
    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        // Passed 01/04/2012 at branch 2, first due 31/03/2017, extended to
        // 31/03/2020: still status 1.
        insertAccount({{"SCSS_IdNo", 70001},
                       {"Agnt_Sno", 3},
                       {"Indv_Sno", 5},
                       {"Brnc_Sno", 2},
                       {"Acnt_No", "S-1"},
                       {"Pass_Date", dmy("01/04/2012")},
                       {"Mat_Date", dmy("31/03/2020")},
                       {"LstExtn_From", dmy("31/03/2017")},
                       {"Extn_Yrs", 3},
                       {"SCSS_Amt", rs("100000")},
                       {"Status", 1}});
    }
    // Gives the reason a transfer would be refused, or an empty text when it is allowed. An empty
    // day stands for the zero date.
    static std::string refusal(int branch, const char* day)
    {
        return data::TransferRefusal(kd::gdbPos, SCSSTransfer(), 70001, branch, *day ? dmy(day) : dao::Date());
    }
    // Status and branch as stored: "1 2" at the start, "2 5" once transferred to branch 5.
    static std::string where()
    {
        return std::to_string(column(70001, "Status").toLong()) + " " +
               std::to_string(column(70001, "Brnc_Sno").toLong());
    }
};

TEST_F(ScssTransfer, TheDayRunsFromThePassDateToTheExtendedMaturity)
{
    struct Case {
        int branch;
        const char* day;
        std::string why;
    };
    // Both ends of the range count: 01/04/2012 and 31/03/2020 are accepted, the day before and the
    // day after are not.
    const Case cases[] = {
        {-1, "01/01/2013", "Invalid Branch"},
        {5, "", "Invalid Transfer Date"},
        {5, "31/03/2012", "Invalid Transfer Date"},
        {5, "01/04/2012", ""},
        {5, "01/04/2017", ""},  // after the first maturity, within the extension
        {5, "31/03/2020", ""},
        {5, "01/04/2020", "Invalid Transfer Date"},
        {2, "01/01/2013", data::kSameBranchRefusal},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.branch, c.day), c.why) << c.branch << " " << c.day;
    // The same day passes the date check for an open account, so only the status can cause this
    // refusal.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Status = 3 WHERE SCSS_IdNo = 70001");
    EXPECT_EQ(refusal(5, "01/01/2013"), "Account status is Matured");
}

TEST_F(ScssTransfer, AMoveUnderSchemeElevenIsCorrectedWithItsFirstBranchKeptAndTakenBack)
{
    data::TransferAccount(kd::gdbPos, SCSSTransfer(), 70001, 5, dmy("01/01/2013"));
    EXPECT_EQ(where(), "2 5");
    EXPECT_EQ(rowsFor("Branch_Tran", 70001), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 70001 AND Old_Brch = 2 AND BrDT_Upto = ?",
                      {dmy("01/01/2013")}),
              1);

    // Old_Brch must stay 2 and not become 5, the branch just left, while BrDT_Upto takes the new
    // day.
    data::TransferAccount(kd::gdbPos, SCSSTransfer(), 70001, 7, dmy("02/02/2014"));
    EXPECT_EQ(where(), "2 7");
    EXPECT_EQ(rowsFor("Branch_Tran", 70001), 1) << "a second move corrects the row";
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Old_Brch = 2 AND BrDT_Upto = ?",
                      {dmy("02/02/2014")}),
              1);

    // The undo goes straight back to branch 2, not to 5, and removes the row. With no move left to
    // take back, a second undo throws.
    data::UndoTransfer(kd::gdbPos, SCSSTransfer(), 70001);
    EXPECT_EQ(where(), "1 2") << "Normal again in the branch before the first move";
    EXPECT_EQ(rowsFor("Branch_Tran", 70001), 0);
    EXPECT_THROW(data::UndoTransfer(kd::gdbPos, SCSSTransfer(), 70001), std::runtime_error);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
