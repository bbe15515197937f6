// Moving a PPF account between branches: the checks by their boundaries,
// the Branch_Tran row with the branch it came from, corrections keeping
// that branch, and the undoing returning to it.
#include "ppf_fixture.h"

#include <ppf/transfer.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using kd::test::scalarOf;
using testing::PPFFiles;

// Each test starts with no accounts of its own and adds them in branch 3. The clock stands on the
// maturity date, so the later end of the permitted dates can be tried on the day itself.
class PPFTransfer : public PPFFiles {
protected:
    // Today the account below matures: every day it may be moved has come.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2028, 3, 31, 10, 0, 0)};

    // Passed 12/06/2012, maturing 31/03/2028, in branch 3.
    static void passedAccount(std::int32_t id, int status = 1)
    {
        // The status is set apart from the dates, so a row can say matured or prematured while its
        // dates stay the same; only the status then decides the outcome.
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Brnc_Sno, Open_Date, Pass_Date, Mat_Date, Acnt_Status) "
                           "VALUES (?, 3, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, dmy("05/05/2012"), dmy("12/06/2012"), dmy("31/03/2028"), status});
    }
    // Joins the Branch_Tran rows in a fixed order, one per line, so two snapshots can be compared
    // as plain strings.
    static std::string moves()
    {
        std::string out;
        for (const std::string& r : rowsOf("Branch_Tran", "Scheme, Schm_Idno")) out += r + "\n";
        return out;
    }
    // Gives status and branch as one string: "2/5" is status 2 in branch 5.
    static std::string account(std::int32_t id)
    {
        return std::to_string(scalarOf(kd::gdbPos, "SELECT Acnt_Status FROM PPF_Main WHERE PPF_Idno = ?", {id}).toLong()) +
               "/" + std::to_string(scalarOf(kd::gdbPos, "SELECT Brnc_Sno FROM PPF_Main WHERE PPF_Idno = ?", {id}).toLong());
    }
};

TEST_F(PPFTransfer, RefusalsByBranchDateAndStatus)
{
    passedAccount(10);
    passedAccount(13, 3);
    passedAccount(14, 4);
    passedAccount(15, 5);
    // Account 12 has neither a pass date nor a maturity date, so its status must be what refuses
    // it.
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Brnc_Sno, Open_Date, Acnt_Status) VALUES (12, 3, ?, 0)",
                       dao::opt::FailOnError, {dmy("05/05/2012")});
    struct Case {
        std::int32_t id;
        std::int32_t branch;
        const char* date;  // "": none typed
        const char* why;
    };
    // The pass date 12/06/2012 and the maturity 31/03/2028 are both accepted, the day before the
    // one and the day after the other refused. An empty text means the move is allowed.
    const std::vector<Case> cases{
        {10, -1, "01/01/2020", "Invalid Branch"},
        {10, 5, "", "Invalid Transfer Date"},
        {10, 5, "11/06/2012", "Invalid Transfer Date"},
        {10, 5, "12/06/2012", ""},
        {10, 5, "31/03/2028", ""},
        {10, 5, "01/04/2028", "Invalid Transfer Date"},
        {10, 3, "01/01/2020", ""},  // its own branch is accepted
        {12, 5, "01/01/2020", "Account status is Not Passed"},
        {13, 5, "01/01/2020", "Account status is Matured"},
        {14, 5, "01/01/2020", "Account status is Prematured"},
        {15, 5, "01/01/2020", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PPFTransferRefusal(kd::gdbPos, c.id, c.branch, *c.date ? dmy(c.date) : dao::Date()), c.why)
            << c.id << " " << c.branch << " " << c.date;

    // A refused transfer must throw before it writes: the moves stay as they were and account 13
    // keeps status 3 in branch 3.
    const std::string before = moves();
    EXPECT_THROW(TransferPPFAccount(kd::gdbPos, 13, 5, dmy("01/01/2020")), std::runtime_error);
    EXPECT_EQ(moves(), before);
    EXPECT_EQ(account(13), "3/3");
}

TEST_F(PPFTransfer, TransferCorrectionAndUndoKeepTheBranchItCameFrom)
{
    // Starting from status 6 tells a return to normal apart from a return to the earlier status
    // when the move is undone.
    passedAccount(10, 6);
    // An RD account of the same number has its own move.
    kd::gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (10, 5, 8, ?)",
                       dao::opt::FailOnError, {dmy("01/01/2019")});

    TransferPPFAccount(kd::gdbPos, 10, 5, dmy("15/08/2020"));
    EXPECT_EQ(account(10), "2/5");
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 6").toLong(), 3);

    // The second move starts from branch 5, yet the single row must still say 3. Storing 5 would
    // make the undoing stop at the wrong branch.
    TransferPPFAccount(kd::gdbPos, 10, 7, dmy("20/09/2020"));
    EXPECT_EQ(account(10), "2/7");
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT COUNT(*) FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 6").toLong(), 1);
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 6").toLong(), 3);
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 6")
                  .toDate()
                  .dateOnly()
                  .toDmy(),
              "20/09/2020");

    // From branch 7 the account goes straight back to 3, the branch in the row, not to 5.
    UndoPPFTransfer(kd::gdbPos, 10);
    EXPECT_EQ(account(10), "1/3") << "Normal again, whatever it was before";
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT COUNT(*) FROM Branch_Tran WHERE Scheme = 6").toLong(), 0);
    // The row of scheme 5 shares the number 10, so an undo that matched on the number alone would
    // have removed it.
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 5").toLong(), 8);
}

}  // namespace
}  // namespace kd::schemes::ppf
