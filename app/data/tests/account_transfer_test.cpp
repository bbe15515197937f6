// One branch transfer for every scheme, driven here through a description
// over MIS_Main (a table none of the transfer windows uses): the day's
// bounds, the status and same-branch refusals, the Branch_Tran row under
// the description's scheme, and the undo's status by the pass date.
#include "scheme_tables_fixture.h"

#include <kd/data/account_transfer.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::data::testing {
namespace {

dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

class AccountTransferTest : public SchemeTablesTest {
protected:
    // Today is 30/06/2031: after every account's pass date.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2031, 6, 30, 10, 0, 0)};

    static TransferDesc misMoves(bool refuseSame)
    {
        TransferDesc d;
        d.scheme = rules::SchemeCode::MIS;
        d.table = "MIS_Main";
        d.idColumn = "MIS_IdNo";
        d.statusRefusal = [](std::int16_t s) { return s == 3 ? std::string("closed") : std::string(); };
        d.refuseSameBranch = refuseSame;
        return d;
    }
    // Passed 01/04/2015 (blank: not passed), maturing 31/03/2020 (blank: no date), branch 4.
    void account(int id, int status, bool passed = true, bool matures = true)
    {
        db.execute("INSERT INTO MIS_Main (MIS_IdNo, Status, Brnc_Sno, Pass_Date, Mat_Date) VALUES (?, ?, 4, ?, ?)",
                   dao::opt::FailOnError,
                   {id, status, passed ? dao::Variant(ymd(2015, 4, 1)) : dao::Variant(dao::Null),
                    matures ? dao::Variant(ymd(2020, 3, 31)) : dao::Variant(dao::Null)});
    }
    std::string state(int id)
    {
        return std::to_string(scalar("SELECT Status FROM MIS_Main WHERE MIS_IdNo = ?", {id}).toLong()) + "/" +
               std::to_string(scalar("SELECT Brnc_Sno FROM MIS_Main WHERE MIS_IdNo = ?", {id}).toLong());
    }
    std::vector<std::string> moves() { return tableRows("Branch_Tran", "Scheme, Schm_Idno"); }
};

TEST_F(AccountTransferTest, RefusalsInTheirOrder)
{
    account(1, 1);
    account(2, 3);
    account(3, 1, true, false);
    account(4, 3, true, false);
    struct Case {
        int id, branch;
        dao::Date day;
        bool refuseSame;
        const char* why;
    };
    const std::vector<Case> cases{
        {1, -1, dao::Date(), true, "Invalid Branch"},  // the branch comes first
        {1, 5, dao::Date(), true, "Invalid Transfer Date"},
        {1, 5, ymd(2015, 3, 31), true, "Invalid Transfer Date"},
        {1, 5, ymd(2015, 4, 1), true, ""},
        {1, 5, ymd(2020, 3, 31), true, ""},
        {1, 5, ymd(2020, 4, 1), true, "Invalid Transfer Date"},
        {3, 5, ymd(2031, 1, 1), true, ""},  // no maturity date: no end
        {3, 5, ymd(2031, 6, 30), true, ""},  // today
        {3, 5, ymd(2031, 7, 1), true, "Transfer Date can't be after today"},
        {3, 5, ymd(2040, 1, 1), true, "Transfer Date can't be after today"},
        {1, 5, ymd(2031, 7, 1), true, "Invalid Transfer Date"},  // past its maturity too: that is told
        {4, 5, ymd(2031, 7, 1), true, "Transfer Date can't be after today"},  // the day before the status
        {2, 4, ymd(2016, 1, 1), true, "closed"},  // the status before the branch
        {1, 4, ymd(2016, 1, 1), true, kSameBranchRefusal},
        {1, 4, ymd(2016, 1, 1), false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransferRefusal(db, misMoves(c.refuseSame), c.id, c.branch, c.day), c.why)
            << c.id << " " << c.branch << " " << c.day.toDmy() << " " << c.refuseSame;
    // An account gone from the file is refused in words, after the branch.
    EXPECT_EQ(TransferRefusal(db, misMoves(true), 99, 5, ymd(2016, 1, 1)), "Invalid Account");
    EXPECT_EQ(TransferRefusal(db, misMoves(true), 99, 5, dao::Date()), "Invalid Account");
    EXPECT_EQ(TransferRefusal(db, misMoves(true), 99, -1, ymd(2016, 1, 1)), "Invalid Branch");
}

TEST(AccountTransferStatus, RunningAccountsMoveAndMovedOnesAreCorrectedOthersStay)
{
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "Account status is Not Passed"}, {1, ""}, {2, ""},
        {3, "Account status is Matured"},    {4, "Account status is Prematured"},
        {5, "Account status is Expired"},    {6, "Account status is Extended"},
    };
    for (const auto& [status, why] : cases) EXPECT_EQ(RunningOrMovedOnly(status), why) << status;
}

TEST_F(AccountTransferTest, MoveChangeAndUndoUnderTheSchemesOwnCode)
{
    account(1, 1);
    // An RD account of the same number has a move of its own.
    db.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (1, 5, 8, ?)",
               dao::opt::FailOnError, {ymd(2014, 1, 1)});
    const TransferDesc d = misMoves(true);

    TransferAccount(db, d, 1, 6, ymd(2016, 5, 10));
    EXPECT_EQ(state(1), "2/6");
    EXPECT_EQ(scalar("SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 8").toLong(), 4);

    // Changed: moving on to 7 is a change of the one move; back to 4 is no move.
    EXPECT_EQ(TransferRefusal(db, d, 1, 6, ymd(2016, 6, 1)), "") << "its present branch, a new day";
    EXPECT_EQ(TransferRefusal(db, d, 1, 4, ymd(2016, 6, 1)), kSameBranchRefusal);
    TransferAccount(db, d, 1, 7, ymd(2016, 6, 1));
    EXPECT_EQ(state(1), "2/7");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 8").toLong(), 1);
    EXPECT_EQ(scalar("SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 8").toLong(), 4);
    EXPECT_EQ(dateOf(scalar("SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 8")), ymd(2016, 6, 1));

    UndoTransfer(db, d, 1);
    EXPECT_EQ(state(1), "1/4");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Branch_Tran WHERE Scheme = 8").toLong(), 0);
    EXPECT_EQ(scalar("SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 5").toLong(), 8);
}

TEST_F(AccountTransferTest, ARefusalFoundInsideWritesNothing)
{
    account(1, 3);
    account(2, 1);
    const std::vector<std::string> before = moves();
    EXPECT_THROW(TransferAccount(db, misMoves(true), 1, 6, ymd(2016, 5, 10)), std::runtime_error);
    EXPECT_THROW(TransferAccount(db, misMoves(true), 2, 4, ymd(2016, 5, 10)), std::runtime_error);
    EXPECT_THROW(TransferAccount(db, misMoves(true), 2, -1, ymd(2016, 5, 10)), std::runtime_error);
    EXPECT_THROW(TransferAccount(db, misMoves(true), 99, 6, ymd(2016, 5, 10)), std::runtime_error);
    try {
        TransferAccount(db, misMoves(true), 2, 6, ymd(2031, 7, 1));
        ADD_FAILURE() << "a move dated tomorrow was written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Transfer Date can't be after today");
    }
    EXPECT_EQ(moves(), before);
    EXPECT_EQ(state(1), "3/4");
    EXPECT_EQ(state(2), "1/4");
    EXPECT_FALSE(db.workspace().inTransaction());
}

TEST_F(AccountTransferTest, UndoGivesBackNotPassedWithoutAPassDateAndRefusesAnAccountNotMoved)
{
    account(1, 0, false);
    TransferAccount(db, misMoves(false), 1, 6, ymd(2016, 5, 10));
    UndoTransfer(db, misMoves(false), 1);
    EXPECT_EQ(state(1), "0/4");

    // Transferred with no row of its own: it keeps its branch.
    account(2, 2);
    UndoTransfer(db, misMoves(false), 2);
    EXPECT_EQ(state(2), "1/4");

    // A closed account is never made Normal by an undo.
    account(3, 3);
    EXPECT_THROW(UndoTransfer(db, misMoves(false), 3), std::runtime_error);
    EXPECT_EQ(state(3), "3/4");
}

// A scheme whose accounts never mature names no last day: only the first
// bounds the move, whatever else the table holds.
TEST_F(AccountTransferTest, ASchemeWithoutALastDayMovesOnAnyDayFromTheFirst)
{
    account(1, 1);
    TransferDesc d = misMoves(true);
    d.untilColumn.clear();
    EXPECT_EQ(TransferRefusal(db, d, 1, 5, ymd(2015, 3, 31)), "Invalid Transfer Date");
    EXPECT_EQ(TransferRefusal(db, d, 1, 5, ymd(2015, 4, 1)), "");
    EXPECT_EQ(TransferRefusal(db, d, 1, 5, ymd(2031, 1, 1)), "") << "Mat_Date is not read";
    TransferAccount(db, d, 1, 5, ymd(2031, 1, 1));
    EXPECT_EQ(state(1), "2/5");
    EXPECT_EQ(dateOf(scalar("SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 8")), ymd(2031, 1, 1));
    UndoTransfer(db, d, 1);
    EXPECT_EQ(state(1), "1/4");
}

}  // namespace
}  // namespace kd::data::testing
