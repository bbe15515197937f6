// Posting a TD closing and its undo on FD_Main: the status the dates and the
// death give, the amount in paise, refusals that write nothing, and each
// posting one transaction.
#include "td_closure_fixture.h"

#include <td/closure.h>

#include <dao/error.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::td {
namespace {

using testing::TdClosureFiles;

// Posts closings and their undo on two running accounts in scratch files and reads FD_Main back
// after each step. A posting that succeeds is checked through closingFields, which gives status,
// date and amount as stored. One that is refused or rolled back is checked by comparing the
// table's rows from before and after. Account 1 takes most of the postings, while account 70000
// shows that a posting keeps to its own row.
class TdClosurePosting : public TdClosureFiles {
protected:
    void SetUp() override
    {
        TdClosureFiles::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the inserts below would run on files that may not be there.
        if (HasFatalFailure()) return;
        // 3 years from 15/04/2010, maturing 14/04/2013; one numbered past 32,767.
        addAccount(1, "15/04/2010", 3, "10000");
        addAccount(70000, "15/04/2010", 3, "25000");
        // Gives the interest fields values of their own, so that a closing which cleared or
        // rewrote Int_Bal would be noticed.
        gdbPos.execute("UPDATE FD_Main SET Int_Bal = 120, IntDate_Upto = ? WHERE FD_IdNo = 1", dao::opt::FailOnError,
                       {dmy("15/04/2011")});
    }
    static std::vector<std::string> accounts() { return rowsOf("FD_Main", "FD_IdNo"); }
};

// Status 3 is a closing on or after the maturity due date, 4 one before it, and 5 a death whatever
// the date. Wdrl_Date holds the maturity date while the account runs and the closing date once it
// is closed, so the undo has to bring 14/04/2013 back. The amount is stored as the caller gives
// it, rounded to the paisa.
TEST_F(TdClosurePosting, TheStatusFollowsTheDatesAndTheDeath)
{
    struct Case {
        const char* what;
        const char* closing;
        bool death;
        const char* amount;
        const char* stored;
    };
    const Case cases[] = {
        {"on the maturity due date", "14/04/2013", false, "12234.85", "3 14/04/2013 12234.85"},
        {"after it", "15/10/2013", false, "12479.85", "3 15/10/2013 12479.85"},
        {"the day before", "13/04/2013", false, "11900.5", "4 13/04/2013 11900.5"},
        {"death before maturity", "20/09/2011", true, "10744.95", "5 20/09/2011 10744.95"},
        {"death after maturity", "15/10/2013", true, "12479.85", "5 15/10/2013 12479.85"},
        // Stored in paise, halves to the even paisa.
        {"an amount in tenths of paise, half down to even", "15/04/2011", false, "10650.125", "4 15/04/2011 10650.12"},
        {"half up to even", "15/04/2011", false, "10650.135", "4 15/04/2011 10650.14"},
    };
    for (const Case& c : cases) {
        CloseTDAccount(1, dmy(c.closing), rs(c.amount), c.death);
        EXPECT_EQ(closingFields(1), c.stored) << c.what;
        // The interest fields stay as the withdrawals left them.
        EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Int_Bal FROM FD_Main WHERE FD_IdNo = 1").toCurrency(), rs("120")) << c.what;
        // Also readies the next case, because an account that is still closed would refuse another
        // closing.
        UndoTDClosure(1);
        EXPECT_EQ(closingFields(1), "1 14/04/2013 0") << c.what << ": undone, the maturity date is back";
    }
    EXPECT_EQ(closingFields(70000), "1 14/04/2013 0") << "the other account is untouched";
}

TEST_F(TdClosurePosting, ARefusedClosingWritesNothing)
{
    // Both accounts are first brought into a state that refuses a closing, and the rows are read
    // only after that. The case for 70000 uses another date and amount than this posting, so an
    // overwritten row would differ.
    CloseTDAccount(70000, dmy("14/04/2013"), rs("30587.13"), false);
    gdbPos.execute("UPDATE FD_Main SET Status = 2 WHERE FD_IdNo = 1", dao::opt::FailOnError);
    const std::vector<std::string> before = accounts();
    struct Case {
        const char* what;
        std::int32_t id;
        const char* closing;
        const char* amount;
    };
    const Case cases[] = {
        {"closed already: Ok posts nothing again", 70000, "15/10/2013", "31000"},
        {"transferred", 1, "14/04/2013", "12234.85"},
        {"no such account", 9, "14/04/2013", "100"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(CloseTDAccount(c.id, dmy(c.closing), rs(c.amount), false), dao::Error) << c.what;
        EXPECT_EQ(accounts(), before) << c.what;
    }
    // Running again, so that the refusals below come from the amount or the date and not from the
    // status. The rows are read afresh because the status is part of them.
    gdbPos.execute("UPDATE FD_Main SET Status = 1 WHERE FD_IdNo = 1", dao::opt::FailOnError);
    const std::vector<std::string> running = accounts();
    EXPECT_THROW(CloseTDAccount(1, dmy("14/04/2013"), rs("0"), false), dao::Error) << "nothing paid";
    // 0.004 rounds to 0.00, so the check has to hold for the amount in paise and not only for the
    // one given.
    EXPECT_THROW(CloseTDAccount(1, dmy("14/04/2013"), rs("0.004"), false), dao::Error) << "less than a paisa";
    // One day before the pass date of 15/04/2010, the nearest date that must be refused.
    EXPECT_THROW(CloseTDAccount(1, dmy("14/04/2010"), rs("10000"), false), dao::Error) << "before the pass date";
    EXPECT_THROW(CloseTDAccount(1, dao::Date(), rs("10000"), false), dao::Error) << "no date";
    EXPECT_EQ(accounts(), running);
}

// A closing is paid on a day that has come: one dated after today is refused
// by the posting itself, whoever calls it; today's is paid.
TEST_F(TdClosurePosting, AClosingDatedAfterTodayIsRefusedAndWritesNothing)
{
    // Holds today at 14/04/2013 to the end of the test. By the real clock 15/04/2013 is long past
    // and would be accepted.
    const dao::ClockScope clock(dmy("14/04/2013"));
    const std::vector<std::string> before = accounts();
    // The refusal can be asked for without posting; the loop below expects the posting to throw
    // with the same words.
    EXPECT_EQ(TDClosingRefusal(*readTDClosingAccount(1), dmy("15/04/2013"), rs("12234.85")),
              "Maturity Date can't be after today");
    for (const char* day : {"15/04/2013", "15/08/2099"}) {
        // Caught by hand instead of with EXPECT_THROW, since the text of the error is compared
        // too.
        try {
            CloseTDAccount(1, dmy(day), rs("12234.85"), false);
            ADD_FAILURE() << day << " was posted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), "Maturity Date can't be after today") << day;
        }
        EXPECT_EQ(accounts(), before) << day;
    }
    // The limit itself: a closing dated today goes through.
    CloseTDAccount(1, dmy("14/04/2013"), rs("12234.85"), false);
    EXPECT_EQ(closingFields(1), "3 14/04/2013 12234.85");
}

// Two different reasons: account 1 exists but is still running, and account 9 does not exist.
TEST_F(TdClosurePosting, UndoOfAnAccountNotClosedIsRefused)
{
    const std::vector<std::string> before = accounts();
    EXPECT_THROW(UndoTDClosure(1), dao::Error);
    EXPECT_THROW(UndoTDClosure(9), dao::Error);
    EXPECT_EQ(accounts(), before);
}

// A posting made inside the caller's transaction must go when the caller rolls back. It is tried
// for the closing and then for the undo, each compared with the rows from before the transaction.
TEST_F(TdClosurePosting, ClosingAndUndoAreEachOneTransactionWithTheCallers)
{
    const std::vector<std::string> before = accounts();
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    CloseTDAccount(1, dmy("14/04/2013"), rs("12234.85"), false);
    EXPECT_EQ(closingFields(1), "3 14/04/2013 12234.85");
    ws.rollback();
    EXPECT_EQ(accounts(), before);

    // Posted with no outer transaction this time, so it stays and gives the undo a closed account
    // to work on.
    CloseTDAccount(1, dmy("14/04/2013"), rs("12234.85"), false);
    const std::vector<std::string> closed = accounts();
    ws.beginTrans();
    UndoTDClosure(1);
    ws.rollback();
    EXPECT_EQ(accounts(), closed);
}

TEST_F(TdClosurePosting, TheAccountReadCarriesTheInterestWithdrawnFromItsOwnRows)
{
    addDrawing(1, 1, "15/04/2011", "744.95");
    addDrawing(1, 40000, "15/04/2012", "744.95");
    addDrawing(70000, 2, "15/04/2011", "1862.38");
    const TDClosingAccount a = account(1);
    // Two rows of 744.95 make 1,489.90. The 1,862.38 drawn on account 70000 must not be counted
    // in.
    EXPECT_EQ(a.withdrawn, rs("1489.9"));
    EXPECT_EQ(a.passDate, dmy("15/04/2010"));
    EXPECT_EQ(a.term, 3);
    EXPECT_EQ(a.deposit, rs("10000"));
    EXPECT_EQ(a.status, 1);
    addAccount(5, "15/04/2010", 1, "5000");
    EXPECT_EQ(account(5).withdrawn, rs("0")) << "no withdrawal row";
    // A missing account is an empty result here, not an error. The fixture's account() would
    // throw, so the reader is called directly.
    EXPECT_FALSE(readTDClosingAccount(9).has_value());
}

}  // namespace
}  // namespace kd::schemes::td
