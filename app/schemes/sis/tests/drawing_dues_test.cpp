// MIS and SCSS interest drawings mark the standing-instruction dues they
// cover: each drawing marks up to its due, undoing the latest gives the marks
// back, a failure midway leaves nothing.
#include "interest_drawing_fixture.h"
#include "service_doubles.h"

#include <schemes/sis_postings.h>

#include <dao/error.h>

#include <memory>
#include <stdexcept>

namespace kd::schemes::sis {
namespace {

using data::rules::drawings::ipDmy;
using data::rules::drawings::ipRs;

class DrawingDues : public data::rules::drawings::InterestDrawings {
protected:
    void SetUp() override
    {
        InterestDrawings::SetUp();
        // The marking is installed before each test body runs, because the tests count the marks
        // that the drawings leave in SISTran.
        schemes::sis::installSISDueMarking();
    }
};

TEST_F(DrawingDues, RepostingADrawingGivesBackTheDifference)
{
    addMIS();
    // Row number 0 posts a new drawing; passing the returned id afterwards re-posts the same one.
    const std::int32_t id = data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("1000"), 0, db);
    // 26 dues from 15/02/2010 to 15/03/2012 at 667.
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("16342"));
    // The 200 no longer drawn goes back to the balance: 16,342 + 1,000 - 800 = 16,542.
    EXPECT_EQ(data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("800"), id, db), id);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("16542"));
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 1);
    // Re-posted later: the months since are accounted as well.
    data::rules::MISIntApply(1, ipDmy("20/04/2012"), ipRs("800"), id, db);
    // Moving the date on to 20/04 brings in one more due, that of 15/04: 16,542 + 667 = 17,209.
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("17209"));
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/04/2012"));
}

TEST_F(DrawingDues, MISDrawingMarksItsDuesAndTheRelationshipsLinesUpToTheDueCovered)
{
    addMIS();
    // 17,342 is the whole interest accrued, 26 dues of 667.
    data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("17342"), 0, db);
    EXPECT_EQ(marked("IsDeposited <> 0"), 2);  // own dues of 15/02 and 15/03 only
    // Repeats the count with the account type and the last covered due added; still finding 2
    // shows that no marked line lies outside them.
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type = 8 AND DueDate <= ?", {ipDmy("15/03/2012")}), 2);
    // Two dues with two lines each make 4.
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED'"), 4);  // SB and SELF lines of relationship 7
    // A zero count here and in the next check shows that no other relationship, line type or later
    // due was confirmed.
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED' AND (SISNo <> 7 OR Account_Type NOT IN (1, 10))"), 0);
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED' AND DueDate > ?", {ipDmy("15/03/2012")}), 0);
}

TEST_F(DrawingDues, UndoingTheLatestDrawingRestoresTheAccountAndItsMarks)
{
    addMIS();
    // Whole tables are kept as they stood, so the undo is compared on every row read and not just
    // on the balance.
    const auto mainBefore = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    // Leaves 342 of the 17,342 accrued, which the second drawing starts from.
    const std::int32_t first = data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("17000"), 0, db);
    const auto mainAfterFirst = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisAfterFirst = tableRows("SISTran", "SNo");
    const std::int32_t second = data::rules::MISIntApply(1, ipDmy("20/05/2012"), ipRs("1000"), 0, db);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("676"));  // 342 + 2 x 667 - 1000
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/05/2012"));

    // The undos run from the newest back, and each must give exactly the state before its own
    // drawing. Undoing out of order behaves differently, as the next test shows.
    data::rules::MISIntUndo(1, second, db);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), mainAfterFirst);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisAfterFirst);
    data::rules::MISIntUndo(1, first, db);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), mainBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
}

TEST_F(DrawingDues, UndoingAnEarlierDrawingOnlyGivesBackItsAmount)
{
    addMIS();
    const std::int32_t first = data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("17000"), 0, db);
    data::rules::MISIntApply(1, ipDmy("20/05/2012"), ipRs("1000"), 0, db);
    data::rules::MISIntUndo(1, first, db);
    // The later drawing had left 676, and the 17,000 comes back on top of it: 17,676.
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("17676"));
    // The covered date and the marks stay where the later drawing put them: four own dues,
    // February to May, remain marked.
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/05/2012"));
    EXPECT_EQ(marked("IsDeposited <> 0"), 4);
}

TEST_F(DrawingDues, AMissingAccountIsAnErrorAndWritesNothing)
{
    addMIS();
    const auto sisBefore = tableRows("SISTran", "SNo");
    // addMIS sets up account 1, so number 9 is missing for the posting and for the undo alike.
    EXPECT_THROW(data::rules::MISIntApply(9, ipDmy("15/03/2012"), ipRs("1"), 0, db), dao::Error);
    EXPECT_THROW(data::rules::MISIntUndo(9, 1, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
}

TEST_F(DrawingDues, AFailureMidwayLeavesNothingWritten)
{
    addMIS();
    const auto misBefore = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    // The account row is saved and the own dues marked before the
    // relationships' lines fail.
    db.execute("DROP TABLE SISMaster");
    EXPECT_THROW(data::rules::MISIntApply(1, ipDmy("20/03/2012"), ipRs("100"), 0, db), dao::Error);
    // The row count of MIS_Tran alone would not show a changed balance or a mark left behind, so
    // both tables are compared with their earlier rows as well.
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), misBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
}

// A schedule's run marks through one marker kept for the run: each mark as
// a drawing's own, later ones and marks given back included.
TEST_F(DrawingDues, ARunsMarkerMarksEachDrawingAsASingleDrawingDoes)
{
    addMIS();
    namespace code = data::rules::SchemeCode;
    // `own` and `confirmed` are totals expected after the case has run, not what the case adds, so
    // the order of the cases matters.
    struct MarkCase {
        std::uint8_t scheme;
        const char* after;  // "" : from the first due
        const char* upto;
        bool on;
        long own, confirmed;
        const char* why;
    };
    // `after` is exclusive and `upto` inclusive. The own marks go from 2 to 4 with April and May,
    // then back to 3 when the span after 15/04 up to 15/05 gives back May alone. Each own due has
    // two confirmed lines, hence 4, 8 and 6.
    const MarkCase cases[] = {
        {code::MIS, "", "15/03/2012", true, 2, 4, "the dues of 15/02 and 15/03 and their SB and SELF lines"},
        {code::MIS, "15/03/2012", "15/05/2012", true, 4, 8, "a later drawing: April and May"},
        {code::MIS, "15/04/2012", "15/05/2012", false, 3, 6, "May given back"},
        {code::SCSS, "", "15/06/2012", true, 3, 6, "an SCSS account of that number has no dues here"},
    };
    // One marker serves all the cases, so anything it carries over from one mark to the next would
    // show in the later counts.
    const std::unique_ptr<data::rules::SISDueMarking::Run> run = data::rules::sisDueMarking()->forRun(db);
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty `after` becomes a zero date, meaning there is no lower bound.
        run->mark(c.scheme, "MIS1", *c.after ? ipDmy(c.after) : dao::Date(), ipDmy(c.upto), c.on);
        EXPECT_EQ(marked("IsDeposited <> 0"), c.own);
        // The SCSS case uses the same account number, MIS1, so this also shows that the scheme is
        // part of the match.
        EXPECT_EQ(marked("IsDeposited <> 0 AND (Account_Type <> 8 OR Account_IdNo <> 'MIS1')"), 0);
        EXPECT_EQ(marked("Confirmation = 'CONFIRMED'"), c.confirmed);
        EXPECT_EQ(marked("Confirmation = 'CONFIRMED' AND (SISNo <> 7 OR Account_Type NOT IN (1, 10))"), 0);
    }
}

TEST_F(DrawingDues, SCSSDrawingsUseTheJoinedRulesAndMarkOnlyTheirOwnDues)
{
    db.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Acnt_No, Pass_Date, SCSS_Amt, Status, Int_Bal, IntDate_Upto)"
               " VALUES (1, 'SC1', ?, 100000, 1, 0, ?)",
               dao::opt::FailOnError, {ipDmy("10/05/2011"), dao::Date()});
    // Four quarter ends with two lines each: type 11, the account's own due, and type 1, which a
    // drawing here must leave alone.
    for (const char* due : {"30/06/2011", "30/09/2011", "31/12/2011", "31/03/2012"})
        for (int type : {11, 1})
            db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, IsDeposited,"
                       " Confirmation) VALUES (3, 1, ?, 'SC1', ?, ?, 'UNCONFIRMED')",
                       dao::opt::FailOnError, {static_cast<std::uint8_t>(type), ipDmy(due), false});
    // Must come before the rules are provided below: without them an SCSS drawing is a logic
    // error.
    EXPECT_THROW(data::rules::SCSSIntApply(1, ipDmy("05/07/2011"), ipRs("1"), 0, db), std::logic_error);

    // 2,000 for every quarter end after `from` (the opening's quarter end when zero) up to `upTo`.
    const auto intDue = [](dao::Date start, dao::Currency, dao::Date upTo, dao::Date from) {
        // With no earlier due covered, the count starts at the opening's own quarter end,
        // 30/06/2011 for an account opened on 10/05/2011, and that quarter is included only if
        // `upTo` has reached it.
        dao::Date q = from.isZero() ? data::rules::SCSSIntUptoDate(start, start, dao::Date()) : from;
        dao::Currency due = from.isZero() && q <= upTo ? ipRs("2000") : dao::Currency();
        // A quarter has at most 92 days, so 95 days on from one quarter end falls just past the
        // next, and SCSSIntUptoDate brings it back to that end: 30/06 leads to 03/10 and so to
        // 30/09. From 30/06 up to 31/12 the loop adds two quarters, 4,000.
        for (q = data::rules::SCSSIntUptoDate(start, q.addDays(95), dao::Date()); q <= upTo && q > from;
             q = data::rules::SCSSIntUptoDate(start, q.addDays(95), dao::Date()))
            due += ipRs("2000");
        return due;
    };
    const auto nextTranId = [](dao::Database& d) {
        dao::Recordset rs = d.openRecordset("SELECT Max(Tran_Idno) FROM SCSS_TRAN", dao::RecordsetType::Snapshot,
                                            dao::opt::ReadOnly);
        const dao::Variant v = rs.field(0).value();
        rs.close();
        // An empty table gives a Null maximum, so numbering starts at 1.
        return v.isNull() ? 1 : v.toLong() + 1;
    };
    // The fake supplies only the due amounts and the row numbers; the posting and marking under
    // test are the real ones.
    kd::data::rules::scssInterestRules().provide(std::make_shared<kd::test::FakeSCSSRules>(intDue, nextTranId));
    EXPECT_TRUE(static_cast<bool>(kd::data::rules::scssInterestRules()));
    // Taken after the inserts above, so this is the state that the last undo must bring back.
    const auto mainBefore = tableRows("SCSS_MAIN", "SCSS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    const std::int32_t first = data::rules::SCSSIntApply(1, ipDmy("05/07/2011"), ipRs("2000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM SCSS_MAIN").toDate(), ipDmy("30/06/2011"));
    const auto afterFirst = tableRows("SCSS_MAIN", "SCSS_IdNo");
    const auto sisAfterFirst = tableRows("SISTran", "SNo");
    const std::int32_t second = data::rules::SCSSIntApply(1, ipDmy("31/12/2011"), ipRs("3000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM SCSS_MAIN").toDate(), ipDmy("31/12/2011"));
    // The first drawing took its 2,000 in full, and the second takes 3,000 of the 4,000 for two
    // quarters, leaving 1,000.
    EXPECT_EQ(scalar("SELECT Int_Bal FROM SCSS_MAIN").toCurrency(), ipRs("1000"));
    // The dues of 30/06, 30/09 and 31/12 are marked; that of 31/03/2012 lies beyond the date
    // covered.
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type = 11"), 3);
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type <> 11"), 0);
    // The type 1 lines share the relationship and account number but stay unconfirmed.
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED'"), 0);
    // Undone newest first, each undo is checked against the rows kept before its drawing, marks
    // included.
    data::rules::SCSSIntUndo(1, second, db);
    EXPECT_EQ(tableRows("SCSS_MAIN", "SCSS_IdNo"), afterFirst);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisAfterFirst);
    data::rules::SCSSIntUndo(1, first, db);
    EXPECT_EQ(tableRows("SCSS_MAIN", "SCSS_IdNo"), mainBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
}

}  // namespace
}  // namespace kd::schemes::sis
