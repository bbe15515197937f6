// Passing a TD account and taking the pass back, on a scratch scheme file.
#include "td_fixture.h"

#include <td/pass_update.h>

#include <vector>

namespace kd::schemes::td {
namespace {

namespace rules = data::rules;

using FDPass = testing::TdFiles;

TEST_F(FDPass, MaturityCountsFromThePassDate)
{
    struct Case {
        const char* open;
        int term;
        const char* pass;
        const char* maturity;
    };
    const std::vector<Case> cases{
        {"01/04/2010", 3, "15/04/2010", "14/04/2013"},
        {"20/02/2008", 1, "29/02/2008", "27/02/2009"},  // no 29 February in 2009
        {"10/01/2011", 5, "10/01/2011", "09/01/2016"},  // the opening day itself
        {"10/01/2011", 2, "31/12/2011", "30/12/2013"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        FDAccount a = deposit();
        a.openDate = dmy(c.open);
        a.fdCode = static_cast<std::int16_t>(c.term);
        file(a, ++id);
        clsFDPassUpdt p;
        ASSERT_TRUE(p.init(id));
        ASSERT_TRUE(p.FDPassUpdt(dmy(c.pass), "A" + std::to_string(id))) << c.pass << ": " << p.refusal();
        const FDAccount s = stored(id);
        EXPECT_EQ(s.wdrlDate, dmy(c.maturity)) << c.pass;
        EXPECT_EQ(s.passDate, dmy(c.pass));
        EXPECT_EQ(s.status, rules::AcntStatus::Normal);
        EXPECT_EQ(s.acntNo, "A" + std::to_string(id));
        EXPECT_EQ(p.tblFDMain().wdrlDate, dmy(c.maturity)) << "the object's row follows the update";
        EXPECT_EQ(p.refusal(), "");
    }
}

TEST_F(FDPass, RefusedPassesWriteNothing)
{
    file(deposit(), 1);  // opened 10/01/2011 at branch 4
    FDAccount other = deposit();
    other.acntNo = "123";
    other.status = rules::AcntStatus::Normal;
    other.passDate = dmy("10/01/2011");
    file(other, 2);
    const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");

    struct Case {
        dao::Date pass;
        const char* acntNo;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {dao::Date(), "900", kFDInvalidPassDate},              // no date typed (or 31/02)
        {dmy("09/01/2011"), "900", kFDInvalidPassDate},        // a day before the opening
        {dmy("12/01/2011"), "  123 ", kFDDuplicateAcntNo},     // the other account's, blanks around
        {dmy("09/01/2011"), "123", kFDDuplicateAcntNo},        // the number is tested before the date
    };
    for (const Case& c : cases) {
        clsFDPassUpdt p;
        ASSERT_TRUE(p.init(1));
        EXPECT_FALSE(p.FDPassUpdt(c.pass, c.acntNo)) << c.acntNo;
        EXPECT_EQ(p.refusal(), c.refusal) << c.acntNo;
        EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before) << c.acntNo;
    }
}

TEST_F(FDPass, NumbersAreTestedWithinTheBranchAndStoredTrimmed)
{
    FDAccount elsewhere = deposit();
    elsewhere.brncSno = 9;
    elsewhere.acntNo = "123";
    file(elsewhere, 40001);
    FDAccount mine = deposit();
    mine.acntNo = "555";
    file(mine, 40000);  // ids past 16 bits

    clsFDPassUpdt p;
    ASSERT_TRUE(p.init(40000));
    // Its own number is no duplicate.
    EXPECT_TRUE(p.FDPassUpdt(dmy("12/01/2011"), "555")) << p.refusal();
    // Another branch's number is free here; the blanks around it are not kept.
    EXPECT_TRUE(p.FDPassUpdt(dmy("12/01/2011"), "  123 ")) << p.refusal();
    EXPECT_EQ(column(40000, "Acnt_No").toString(), "123");
    // ... and now it is taken at branch 4 for the next account there.
    FDAccount third = deposit();
    file(third, 40002);
    clsFDPassUpdt q;
    ASSERT_TRUE(q.init(40002));
    EXPECT_FALSE(q.FDPassUpdt(dmy("12/01/2011"), "123"));
    EXPECT_EQ(q.refusal(), kFDDuplicateAcntNo);
    // A blank number skips the test and is stored blank.
    EXPECT_TRUE(q.FDPassUpdt(dmy("12/01/2011"), "   ")) << q.refusal();
    EXPECT_EQ(column(40002, "Acnt_No").toString(), "");
    EXPECT_EQ(stored(40002).status, rules::AcntStatus::Normal);
}

TEST_F(FDPass, ClosedOrTransferredAccountsAreNotPassedAgain)
{
    for (std::int16_t status : {rules::AcntStatus::Transferred, rules::AcntStatus::Matured}) {
        FDAccount a = deposit();
        a.status = status;
        a.passDate = dmy("12/01/2011");
        a.acntNo = "77";
        const std::int32_t id = file(a, 10 + status);
        const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");
        clsFDPassUpdt p;
        ASSERT_TRUE(p.init(id));
        EXPECT_FALSE(p.FDPassUpdt(dmy("15/01/2011"), "78"));
        EXPECT_EQ(p.refusal(), "A/c is " + rules::GetStatusName(status) + "...Not allowed to pass");
        EXPECT_FALSE(p.FDDeletePass());
        EXPECT_EQ(p.refusal(), "A/c is " + rules::GetStatusName(status) + "...its pass cannot be taken back");
        EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before);
    }
}

TEST_F(FDPass, TakingThePassBackCountsFromTheOpeningAndStoresNoNumber)
{
    FDAccount a = deposit();  // opened 10/01/2011 for five years
    a.status = rules::AcntStatus::Normal;
    a.passDate = dmy("20/01/2011");
    a.wdrlDate = dmy("19/01/2016");
    a.acntNo = "4411";
    a.matIntBal = rs("4250.00");
    file(a, 7);
    clsFDPassUpdt p;
    ASSERT_TRUE(p.init(7));
    EXPECT_EQ(p.deletePassRefusal(), "");
    ASSERT_TRUE(p.FDDeletePass()) << p.refusal();
    const FDAccount s = stored(7);
    EXPECT_EQ(s.wdrlDate, dmy("09/01/2016"));
    EXPECT_EQ(s.status, rules::AcntStatus::NotPassed);
    EXPECT_TRUE(column(7, "Pass_Date").isNull());
    EXPECT_EQ(column(7, "Acnt_No").toString(), "") << "never the number 0";
    // Counted again from the opening: 7.5 % for five years on 10/01/2011, 771.36 a year.
    EXPECT_EQ(s.matIntBal, rs("3856.80"));
    EXPECT_EQ(s.brncSno, 4) << "the rest of the row stays";
}

// Opened under one rate and passed under the next: the interest at maturity
// is the pass date's, and taking the pass back gives the opening's again.
TEST_F(FDPass, ThePassCountsTheInterestAtMaturityAtThePassDatesRate)
{
    FDAccount a = deposit();
    a.openDate = dmy("25/11/2011");  // 5 years at 7.5 %: 771.36 a year
    a.wdrlDate = dmy("24/11/2016");
    a.matIntBal = rs("3856.80");     // as the account save filed it
    file(a, 8);
    clsFDPassUpdt p;
    ASSERT_TRUE(p.init(8));
    ASSERT_TRUE(p.FDPassUpdt(dmy("05/12/2011"), "5120")) << p.refusal();  // from 01/12/2011: 8.3 %, 856.19 a year
    EXPECT_EQ(stored(8).wdrlDate, dmy("04/12/2016"));
    EXPECT_EQ(stored(8).matIntBal, rs("4280.95"));
    EXPECT_EQ(p.tblFDMain().matIntBal, rs("4280.95"));
    ASSERT_TRUE(p.FDDeletePass()) << p.refusal();
    EXPECT_EQ(stored(8).matIntBal, rs("3856.80"));
}

TEST_F(FDPass, NoPassIsTakenBackOrMovedOnceInterestWasDrawn)
{
    FDAccount drawnUpTo = deposit();
    drawnUpTo.status = rules::AcntStatus::Normal;
    drawnUpTo.passDate = dmy("20/01/2011");
    drawnUpTo.acntNo = "1";
    drawnUpTo.intDateUpto = dmy("19/01/2012");
    file(drawnUpTo, 1);
    FDAccount withRow = drawnUpTo;
    withRow.acntNo = "2";
    withRow.intDateUpto = dao::Date();  // only the drawing row tells
    file(withRow, 2);
    addDrawing(2, 1, "19/01/2012", "850.00");
    const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");

    for (std::int32_t id : {1, 2}) {
        clsFDPassUpdt p;
        ASSERT_TRUE(p.init(id));
        EXPECT_EQ(p.deletePassRefusal(), kFDUnpassAfterInterest) << id;
        EXPECT_FALSE(p.FDDeletePass()) << id;
        EXPECT_EQ(p.refusal(), kFDUnpassAfterInterest) << id;
        EXPECT_FALSE(p.FDPassUpdt(dmy("21/01/2011"), "9")) << id;
        EXPECT_EQ(p.refusal(), kFDRepassAfterInterest) << id;
    }
    EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before);
    // The same pass date with a corrected number is no move.
    clsFDPassUpdt p;
    ASSERT_TRUE(p.init(1));
    EXPECT_TRUE(p.FDPassUpdt(dmy("20/01/2011"), "1A")) << p.refusal();
    EXPECT_EQ(column(1, "Acnt_No").toString(), "1A");
}

TEST_F(FDPass, JoinsTheCallersTransaction)
{
    file(deposit(), 1);
    const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");
    dao::Workspace ws = kd::gdbPos.workspace();
    ws.beginTrans();
    clsFDPassUpdt p;
    ASSERT_TRUE(p.init(1));
    ASSERT_TRUE(p.FDPassUpdt(dmy("12/01/2011"), "5"));
    ws.rollback();
    EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before);
}

TEST_F(FDPass, AnAccountNotOnFileIsRefused)
{
    clsFDPassUpdt p;
    EXPECT_FALSE(p.init(5));
    EXPECT_FALSE(p.FDPassUpdt(dmy("12/01/2011"), "5"));
    EXPECT_EQ(p.refusal(), kFDAccountMissing);
    EXPECT_FALSE(p.FDDeletePass());
    EXPECT_EQ(p.refusal(), kFDAccountMissing);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM FD_Main"), 0);
}

}  // namespace
}  // namespace kd::schemes::td
