// Passing an SCSS account and taking the pass back: the pass window's checks
// in their order, the four fields a pass writes, a correction, and the
// refusals (transferred or closed, interest paid, extended), each writing
// nothing.
#include "scss_files_base.h"
#include "scss_pass_rows.h"

#include <scss/pass_update.h>

#include <dao/error.h>

namespace kd::schemes::scss::testing {
namespace {

// Runs SCSSPassUpdate against an account not yet passed, one passed, and one passed at another
// branch; tests add further rows where they need them. passRefusal and deletePassRefusal answer
// with a text, empty when the step is allowed, while SCSSPassUpdt and SCSSDeletePass write, or
// throw SCSSPassRefused. The refusal tests that check for stray writes take a snapshot with
// scssPassFiles() once their own rows are in, and compare it after the attempts.
class ScssPassUpdate : public ScssFiles {
protected:
    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        // Opened 10/01/2012, not passed: due 09/01/2017 from the opening.
        addScssRow({.id = 40001, .client = 5, .status = 0, .open = "10/01/2012", .pass = "", .mat = "09/01/2017"});
        // Passed 15/02/2012 as S-2 at branch 2; another branch's S-3.
        addScssRow({.id = 40002, .client = 6, .acntNo = "S-2"});
        addScssRow({.id = 40003, .client = 6, .acntNo = "S-3", .branch = 4});
    }
};

TEST_F(ScssPassUpdate, TheWindowsChecksInTheirOrder)
{
    // The refusals name status 2 as Transferred and 3 as Matured. 40006 keeps the default status 1
    // but has interest paid, which fixes its pass date and not its number.
    addScssRow({.id = 40004, .client = 6, .acntNo = "S-4", .status = 2});
    addScssRow({.id = 40005, .client = 6, .acntNo = "S-5", .status = 3});
    addScssRow({.id = 40006, .client = 6, .acntNo = "S-6", .intUpto = "31/03/2012"});
    struct Case {
        std::int32_t id;
        const char* pass;  // "": none typed
        const char* number;
        std::string why;
    };
    const Case cases[] = {
        {40001, "", "", data::kInvalidPassDate},               // the date before the number
        {40001, "09/01/2012", "N-1", data::kInvalidPassDate},  // the day before the opening
        {40001, "10/01/2012", "", data::kInvalidAcntNo},       // the opening day itself is a pass date
        {40001, "10/01/2012", "   ", data::kInvalidAcntNo},
        {40001, "10/01/2012", "S-2", data::kDuplicateAcntNo},  // S-2's own branch
        {40001, "10/01/2012", " S-2 ", data::kDuplicateAcntNo},
        {40001, "10/01/2012", "S-3", ""},  // another branch's number
        {40002, "15/02/2012", "S-2", ""},  // a correction keeps its own number
        {40002, "16/02/2012", "S-22", ""},
        {40004, "15/02/2012", "S-4", "A/c is Transferred...Not allowed to pass"},
        {40005, "15/02/2012", "S-5", "A/c is Matured...Not allowed to pass"},
        {40006, "16/02/2012", "S-6", data::kRepassAfterInterest},
        {40006, "15/02/2012", "S-66", ""},  // interest paid: the number may still change
    };
    const std::vector<std::string> before = scssPassFiles();
    for (const Case& c : cases) {
        // The zero date stands for no date typed; scssDmy cannot be given the empty text, as it
        // dereferences the parsed result.
        const dao::Date day = *c.pass ? scssDmy(c.pass) : dao::Date();
        EXPECT_EQ(SCSSPassUpdate(c.id).passRefusal(day, c.number), c.why) << c.id << " " << c.pass << " " << c.number;
    }
    EXPECT_EQ(scssPassFiles(), before);
}

TEST_F(ScssPassUpdate, APassWritesStatusDateNumberAndTheMaturityFromThePassDate)
{
    SCSSPassUpdate(40001).SCSSPassUpdt(scssDmy("15/02/2012"), " N-1 ");
    // The maturity is five years on less a day, so 15/02/2012 gives 14/02/2017, and the number is
    // stored without its surrounding spaces.
    EXPECT_EQ(scssPassed(40001), "1 15/02/2012 N-1 14/02/2017");
    // A correction counts the maturity from the new date, never from the old maturity.
    SCSSPassUpdate(40001).SCSSPassUpdt(scssDmy("29/02/2012"), "N-1");
    // 2017 has no 29 February, so five years on falls on 28/02/2017 and the day before it is
    // 27/02/2017.
    EXPECT_EQ(scssPassed(40001), "1 29/02/2012 N-1 27/02/2017");
    EXPECT_EQ(SCSSPassUpdate(40001).status(), 1);
}

TEST_F(ScssPassUpdate, TakingThePassBackCountsTheMaturityFromTheOpening)
{
    SCSSPassUpdate(40001).SCSSPassUpdt(scssDmy("15/02/2012"), "N-1");
    EXPECT_EQ(SCSSPassUpdate(40001).deletePassRefusal(), "");
    SCSSPassUpdate(40001).SCSSDeletePass();
    // Status goes back to 0, the pass date is emptied and the number becomes "0". The maturity is
    // again five years less a day from the opening: 10/01/2012 gives 09/01/2017.
    EXPECT_EQ(scssPassed(40001), "0 - 0 09/01/2017");
    EXPECT_EQ(SCSSPassUpdate(40001).status(), 0);
}

TEST_F(ScssPassUpdate, ThePassIsNotTakenBackOnceInterestWasPaidNorFromAnAccountPastNormal)
{
    addScssRow({.id = 40010, .client = 6, .acntNo = "S-10"});
    // The arguments are account 40010 and payment number 7. This account has no interest date and
    // a zero balance, so the row in SCSS_Tran must be enough to refuse; 40011 has just the date
    // and 40012 just the balance.
    addPayment(40010, 7, "31/03/2012", "1134");  // a payment row alone
    addScssRow({.id = 40011, .client = 6, .acntNo = "S-11", .intUpto = "31/03/2012"});
    addScssRow({.id = 40012, .client = 6, .acntNo = "S-12", .intBal = "1134"});
    addScssRow({.id = 40013, .client = 6, .acntNo = "S-13", .status = 2});
    addScssRow({.id = 40014, .client = 6, .acntNo = "S-14", .status = 4});
    const struct {
        std::int32_t id;
        std::string why;
    } cases[] = {
        {40010, data::kUnpassAfterInterest},
        {40011, data::kUnpassAfterInterest},
        {40012, data::kUnpassAfterInterest},
        {40013, "A/c is Transferred...its pass cannot be taken back"},
        {40014, "A/c is Prematured...its pass cannot be taken back"},
    };
    const std::vector<std::string> before = scssPassFiles();
    for (const auto& c : cases) {
        SCSSPassUpdate u(c.id);
        EXPECT_EQ(u.deletePassRefusal(), c.why) << c.id;
        // Caught by hand, not with EXPECT_THROW, so that the exception's text can be compared with
        // what deletePassRefusal told.
        try {
            u.SCSSDeletePass();
            ADD_FAILURE() << c.id << " taken back";
        } catch (const SCSSPassRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.why);
        }
    }
    EXPECT_EQ(scssPassFiles(), before);
}

TEST_F(ScssPassUpdate, TheWriteRefusesWhatTheWindowWouldTell)
{
    addScssRow({.id = 40013, .client = 6, .acntNo = "S-13", .status = 2});
    addScssRow({.id = 40015, .client = 6, .acntNo = "S-15", .intUpto = "31/03/2012"});
    const std::vector<std::string> before = scssPassFiles();
    EXPECT_THROW(SCSSPassUpdate(40013).SCSSPassUpdt(scssDmy("15/02/2012"), "S-13"), SCSSPassRefused);
    EXPECT_THROW(SCSSPassUpdate(40001).SCSSPassUpdt(scssDmy("15/02/2012"), "S-2"), SCSSPassRefused);
    // A zero pass date is refused at the write as well, so a caller that skipped passRefusal
    // cannot store an empty one.
    EXPECT_THROW(SCSSPassUpdate(40001).SCSSPassUpdt(dao::Date(), "N-1"), SCSSPassRefused);
    EXPECT_THROW(SCSSPassUpdate(40015).SCSSPassUpdt(scssDmy("01/03/2012"), "S-15"), SCSSPassRefused);
    EXPECT_EQ(scssPassFiles(), before);
    // An id with no row in SCSS_MAIN surfaces as dao::Error, for the taking back and for the pass
    // alike.
    EXPECT_THROW(SCSSPassUpdate(49999).SCSSDeletePass(), dao::Error);
    EXPECT_THROW(SCSSPassUpdate(49999).SCSSPassUpdt(scssDmy("15/02/2012"), "X"), dao::Error);
}

TEST_F(ScssPassUpdate, AnExtendedAccountKeepsItsPassAndMaturity)
{
    gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ? WHERE SCSS_IdNo = 40002",
                   dao::opt::FailOnError, {scssDmy("14/02/2020"), scssDmy("14/02/2017"), scssDmy("01/02/2017")});
    SCSSPassUpdate u(40002);
    EXPECT_EQ(u.passRefusal(scssDmy("16/02/2012"), "S-2"), kExtendedPassFixed);
    EXPECT_EQ(u.deletePassRefusal(), kExtendedUnpass);
    EXPECT_THROW(u.SCSSDeletePass(), SCSSPassRefused);
    // With the pass date unchanged the number may still be corrected. The maturity must stay at
    // the extended 14/02/2020; counting it again from the pass date would put back 14/02/2017 and
    // lose the extension.
    u.SCSSPassUpdt(scssDmy("15/02/2012"), "S-20");
    EXPECT_EQ(scssPassed(40002), "1 15/02/2012 S-20 14/02/2020");
}

TEST_F(ScssPassUpdate, APassInsideTheCallersTransactionGoesWithItsRollback)
{
    const std::vector<std::string> before = scssPassFiles();
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    // The pass is written inside the transaction opened here. It can be read back before the
    // rollback and is gone after it, so the write must not commit on its own account.
    SCSSPassUpdate(40001).SCSSPassUpdt(scssDmy("15/02/2012"), "N-1");
    EXPECT_EQ(scssPassed(40001), "1 15/02/2012 N-1 14/02/2017");
    ws.rollback();
    EXPECT_EQ(scssPassFiles(), before);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
