// Moving a TD account to another branch and back on a scratch scheme file:
// the refusals by branch, day, status and same branch, the Branch_Tran row
// of scheme 7 with the branch it came from, and the undo restoring it.
#include "scheme_tables_fixture.h"

#include <td/branch_transfer.h>

#include <kd/data/account_transfer.h>
#include <kd/data/db_helpers.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::td {
namespace {

dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

class TDBranchTransfer : public data::testing::SchemeTablesTest {
protected:
    // Passed 15/04/2010 on a three-year term (Wdrl_Date 14/04/2013) at branch 3.
    void deposit(int id, int status)
    {
        db.execute("INSERT INTO FD_Main (FD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, FD_Amt, FD_Code, "
                   "Status, Wdrl_Date) VALUES (?, 7, 3, ?, ?, ?, 10000, 3, ?, ?)",
                   dao::opt::FailOnError,
                   {id, "T" + std::to_string(id), ymd(2010, 4, 1), ymd(2010, 4, 15), status, ymd(2013, 4, 14)});
    }
    std::string account(int id)
    {
        return std::to_string(scalar("SELECT Status FROM FD_Main WHERE FD_IdNo = ?", {id}).toLong()) + "/" +
               std::to_string(scalar("SELECT Brnc_Sno FROM FD_Main WHERE FD_IdNo = ?", {id}).toLong());
    }
    std::string move(int id)
    {
        const dao::Variant old = scalar("SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 7", {id});
        if (old.isNull()) return "none";
        return std::to_string(old.toLong()) + " " +
               data::dateOf(scalar("SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 7", {id})).toDmy();
    }
};

TEST_F(TDBranchTransfer, Refusals)
{
    for (int status = 0; status <= 6; ++status) deposit(10 + status, status);
    struct Case {
        int id, branch;
        dao::Date day;
        const char* why;
    };
    const std::vector<Case> cases{
        {11, -1, ymd(2011, 1, 1), "Invalid Branch"},
        {11, -1, dao::Date(), "Invalid Branch"},
        {11, 5, dao::Date(), "Invalid Transfer Date"},
        {11, 5, ymd(2010, 4, 14), "Invalid Transfer Date"},  // a day before the pass date
        {11, 5, ymd(2010, 4, 15), ""},                       // the pass date
        {11, 5, ymd(2013, 4, 14), ""},                       // the maturity date
        {11, 5, ymd(2013, 4, 15), "Invalid Transfer Date"},
        {11, 3, ymd(2011, 1, 1), data::kSameBranchRefusal},
        {12, 5, ymd(2011, 1, 1), ""},
        {10, 5, ymd(2011, 1, 1), "Account status is Not Passed"},
        {13, 5, ymd(2011, 1, 1), "Account status is Matured"},
        {14, 5, ymd(2011, 1, 1), "Account status is Prematured"},
        {15, 5, ymd(2011, 1, 1), "Account status is Expired"},
        {16, 5, ymd(2011, 1, 1), "Account status is Extended"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDTransferRefusal(db, c.id, c.branch, c.day), c.why) << c.id << " " << c.branch << " " << c.day.toDmy();

    const std::vector<std::string> before = tableRows("Branch_Tran");
    EXPECT_THROW(TransferTDAccount(db, 13, 5, ymd(2011, 1, 1)), std::runtime_error);
    EXPECT_THROW(TransferTDAccount(db, 11, 3, ymd(2011, 1, 1)), std::runtime_error);
    EXPECT_EQ(tableRows("Branch_Tran"), before);
    EXPECT_EQ(account(13), "3/3");
    EXPECT_EQ(account(11), "1/3");
}

TEST_F(TDBranchTransfer, TransferChangeAndUndoKeepTheBranchItCameFrom)
{
    deposit(20, 1);
    // A PPF account of the same number keeps its own move.
    db.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (20, 6, 9, ?)",
               dao::opt::FailOnError, {ymd(2009, 1, 1)});

    TransferTDAccount(db, 20, 5, ymd(2011, 8, 15));
    EXPECT_EQ(account(20), "2/5");
    EXPECT_EQ(move(20), "3 15/08/2011");
    EXPECT_TRUE(scalar("SELECT BrDt_From FROM Branch_Tran WHERE Schm_Idno = 20 AND Scheme = 7").isNull());

    // Changed from the view: the day and the new branch; Old_Brch stays.
    EXPECT_EQ(TDTransferRefusal(db, 20, 3, ymd(2012, 1, 1)), data::kSameBranchRefusal) << "back where it came from";
    TransferTDAccount(db, 20, 6, ymd(2012, 1, 1));
    EXPECT_EQ(account(20), "2/6");
    EXPECT_EQ(move(20), "3 01/01/2012");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Branch_Tran WHERE Scheme = 7").toLong(), 1);

    UndoTDTransfer(db, 20);
    EXPECT_EQ(account(20), "1/3");
    EXPECT_EQ(move(20), "none");
    EXPECT_EQ(scalar("SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 20 AND Scheme = 6").toLong(), 9);

    EXPECT_THROW(UndoTDTransfer(db, 20), std::runtime_error) << "no longer transferred";
    EXPECT_EQ(account(20), "1/3");
}

}  // namespace
}  // namespace kd::schemes::td
