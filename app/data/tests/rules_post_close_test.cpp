// Closure postings: the status table by scheme and dates, PPF's credit date,
// apply then undo gives the files back, the earlier status comes back from
// the account, a failure midway leaves nothing.
#include "scheme_tables_fixture.h"
#include "service_doubles.h"

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/error.h>

#include <functional>

namespace kd::data::rules {
namespace {

// An empty text stands for the zero date, which the tables below use for "no credit". Any other
// text must be a valid date, as the parse result is used without a check.
dao::Date pcDmy(const std::string& text) { return text.empty() ? dao::Date() : *dao::Date::fromDmy(text); }
dao::Currency pcRs(const std::string& text) { return *dao::Currency::parse(text); }

// Adds account 1 of each scheme on top of the scheme tables and clears the PPF ledger hook after
// each test.
class PostClose : public testing::SchemeTablesTest {
protected:
    void TearDown() override
    {
        SchemeTablesTest::TearDown();
        // The hook is shared by the whole program. If it were left filled, the next test's PPF
        // closing would call a double whose captured variables no longer exist.
        kd::data::rules::ppfClosureCredit().clear();
    }
    void addAccounts()
    {
        // Open accounts as the forms leave them: status 1, maturity in place.
        db.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_MaturityDate, NK_Status, NK_Prematurity,"
                   " NK_PrematAmt, NK_PrematDate) VALUES (1, ?, 1, 0, 0, ?)",
                   dao::opt::FailOnError, {pcDmy("10/06/2020"), dao::Date()});
        // Passed on 15/07/2000, the account first matures on 31/03/2016, and its one extension
        // brings that to 31/03/2021. Closing overwrites Mat_Date, so the undo has to work the date
        // out again from the passing date and the extension.
        db.execute("INSERT INTO PPF_Main (PPF_Idno, Pass_Date, Noof_Extn, Acnt_Status, Mat_Date, Mat_Amt)"
                   " VALUES (1, ?, 1, 1, ?, 0)",
                   dao::opt::FailOnError, {pcDmy("15/07/2000"), pcDmy("31/03/2021")});
        // While the deposit runs, Wdrl_Date holds its maturity, 30/09/2013, and not a withdrawal.
        // Undo must put that date back and not clear the field.
        db.execute("INSERT INTO FD_Main (FD_IdNo, Pass_Date, FD_Code, Status, Wdrl_Date, Wdrl_Amt)"
                   " VALUES (1, ?, 3, 1, ?, 0)",
                   dao::opt::FailOnError, {pcDmy("01/10/2010"), pcDmy("30/09/2013")});
        // These three tables differ only in name and id column, so each entry carries both, up to
        // the open bracket. The actual closing date has its own column, AcMat_Date, which is zero
        // while the account runs.
        for (const char* t : {"MIS_Main (MIS_IdNo", "SCSS_MAIN (SCSS_IdNo", "RD_Main (RD_IdNo"})
            db.execute(std::string("INSERT INTO ") + t +
                           ", Pass_Date, Mat_Date, Status, AcMat_Date, AcMat_Amt) VALUES (1, ?, ?, 1, ?, 0)",
                       dao::opt::FailOnError, {pcDmy("15/01/2010"), pcDmy("15/01/2016"), dao::Date()});
    }
};

// A certificate gives 3 before its maturity and 6 from that day on. The other kinds give 4 before
// it and 3 from that day on. For FD, MIS and SCSS the death case gives 5 whatever the date, as
// with the MIS closing of 01/01/2012; certificates and RD pay no regard to it.
TEST(ClosureStatusRule, ByDatesAndDeathCase)
{
    struct Case {
        ClosureKind kind;
        const char* closing;
        bool death;
        std::int16_t want;
    };
    // Maturity 15/01/2016 for all; the day itself is matured but for a certificate.
    const Case cases[] = {
        {ClosureKind::Certificate, "14/01/2016", false, 3}, {ClosureKind::Certificate, "15/01/2016", false, 6},
        {ClosureKind::Certificate, "16/01/2016", false, 6}, {ClosureKind::FD, "14/01/2016", false, 4},
        {ClosureKind::FD, "15/01/2016", false, 3},          {ClosureKind::FD, "16/01/2016", true, 5},
        {ClosureKind::MIS, "14/01/2016", false, 4},         {ClosureKind::MIS, "15/01/2016", false, 3},
        {ClosureKind::MIS, "16/01/2016", false, 3},         {ClosureKind::MIS, "15/01/2016", true, 5},
        {ClosureKind::MIS, "01/01/2012", true, 5},          {ClosureKind::SCSS, "15/01/2016", false, 3},
        {ClosureKind::SCSS, "14/01/2016", false, 4},         {ClosureKind::SCSS, "16/01/2016", false, 3},
        {ClosureKind::SCSS, "16/01/2016", true, 5},         {ClosureKind::RD, "15/01/2016", false, 3},
        {ClosureKind::RD, "14/01/2016", true, 4},  // RD has no death case
        {ClosureKind::Certificate, "14/01/2016", true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClosureStatus(c.kind, pcDmy(c.closing), pcDmy("15/01/2016"), c.death), c.want)
            << static_cast<int>(c.kind) << " " << c.closing << " " << c.death;
}

// An empty text means the step is allowed. Only Normal may be closed, and only Matured, Prematured
// and Expired may be undone. Transferred and Extended allow neither.
TEST(ClosureStatusRule, OnlyARunningAccountClosesAndOnlyAClosedOneReopens)
{
    struct Case {
        std::int16_t status;
        const char* closing;  // ClosingRefusal
        const char* undo;     // ClosingUndoRefusal
    };
    const char* notClosed = "The account is not closed: there is no closing to undo.";
    const Case cases[] = {
        {AcntStatus::NotPassed, "Only a running account can be closed; this one is Not Passed.", notClosed},
        {AcntStatus::Normal, "", notClosed},
        {AcntStatus::Transferred, "Only a running account can be closed; this one is Transferred.", notClosed},
        {AcntStatus::Matured, "Only a running account can be closed; this one is Matured.", ""},
        {AcntStatus::Prematured, "Only a running account can be closed; this one is Prematured.", ""},
        {AcntStatus::Expired, "Only a running account can be closed; this one is Expired.", ""},
        {AcntStatus::Extended, "Only a running account can be closed; this one is Extended.", notClosed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClosingRefusal(c.status), c.closing) << c.status;
        EXPECT_EQ(ClosingUndoRefusal(c.status), c.undo) << c.status;
        // The closed statuses are just those whose undo is not refused, so the expected value is
        // taken from the undo column. A status added to one rule and not to the other would show
        // here.
        EXPECT_EQ(IsClosedStatus(c.status), std::string(c.undo).empty()) << c.status;
    }
}

// The first maturity is the end of the financial year of opening plus fifteen years. 01/04/2000
// and 31/03/2001 both lie in the year ending 31/03/2001 and so both mature on 31/03/2016. The
// credit date is the 1 April on or before the closing in the same calendar year: 31/12/2012 gives
// 01/04/2012, and 15/02/2012 gives none.
TEST(PPFClosureDates, FirstMaturityAndCreditDate)
{
    struct Case {
        const char* pass;
        const char* closing;
        const char* maturity;
        const char* credit;
    };
    const Case cases[] = {
        // The day before the 15th anniversary falls in the financial year ending 31/03/2016.
        {"15/07/2000", "01/04/2016", "31/03/2016", "01/04/2016"},
        // Its last day is still inside the term: no year is completed by it.
        {"15/07/2000", "31/03/2016", "31/03/2016", ""},
        // Passed on 1 April: the year of opening still does not count.
        {"01/04/2000", "20/05/2015", "31/03/2016", "01/04/2015"},
        {"01/04/2000", "01/04/2016", "31/03/2016", "01/04/2016"},
        {"02/04/2000", "20/05/2015", "31/03/2016", "01/04/2015"},
        {"31/03/2001", "20/05/2015", "31/03/2016", "01/04/2015"},
        // Premature from 1 January to 31 March completes no year.
        {"15/07/2000", "15/02/2012", "31/03/2016", ""},
        {"15/07/2000", "01/04/2012", "31/03/2016", "01/04/2012"},
        {"15/07/2000", "31/12/2012", "31/03/2016", "01/04/2012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PPFFirstMaturity(pcDmy(c.pass)), pcDmy(c.maturity)) << c.pass;
        EXPECT_EQ(PPFCloseCreditDate(pcDmy(c.pass), pcDmy(c.closing)), pcDmy(c.credit)) << c.pass << " " << c.closing;
    }
}

// One account per scheme is closed, and the row is read back. The queries need no WHERE because
// each table holds a single row.
TEST_F(PostClose, ApplyWritesTheClosureOnTheRow)
{
    addAccounts();
    // One day before the maturity of 10/06/2020, so the certificate is premature, and code 3 goes
    // into both the status and the prematurity column.
    NKIPrematApply(1, pcDmy("09/06/2020"), pcRs("1500"), db);
    EXPECT_EQ(scalar("SELECT NK_Status FROM NscKvpTransaction").toInt(), 3);
    EXPECT_EQ(scalar("SELECT NK_Prematurity FROM NscKvpTransaction").toInt(), 3);
    EXPECT_EQ(scalar("SELECT NK_PrematAmt FROM NscKvpTransaction").toCurrency(), pcRs("1500"));
    EXPECT_EQ(scalar("SELECT NK_PrematDate FROM NscKvpTransaction").toDate(), pcDmy("09/06/2020"));

    // Closed on the maturity day itself, which already counts as matured and gives 3, not 4.
    FDWdrlApply(1, pcDmy("30/09/2013"), pcRs("12000"), false, db);
    EXPECT_EQ(scalar("SELECT Status FROM FD_Main").toInt(), 3);  // maturity 30/09/2013
    EXPECT_EQ(scalar("SELECT Wdrl_Amt FROM FD_Main").toCurrency(), pcRs("12000"));

    MISMatApply(1, pcDmy("15/01/2016"), pcRs("10000"), false, db);
    EXPECT_EQ(scalar("SELECT Status FROM MIS_Main").toInt(), 3);  // on the maturity date
    EXPECT_EQ(scalar("SELECT AcMat_Date FROM MIS_Main").toDate(), pcDmy("15/01/2016"));
    // A year before maturity this would be 4; the death flag makes it 5.
    SCSSMatApply(1, pcDmy("15/01/2015"), pcRs("9000"), true, db);
    EXPECT_EQ(scalar("SELECT Status FROM SCSS_MAIN").toInt(), 5);
    RDMatApply(1, pcDmy("16/01/2016"), pcRs("6000"), db);
    EXPECT_EQ(scalar("SELECT Status FROM RD_Main").toInt(), 3);
    EXPECT_EQ(scalar("SELECT AcMat_Amt FROM RD_Main").toCurrency(), pcRs("6000"));

    // 20/05/2012 lies before the first maturity of 31/03/2016, hence status 4. The closing date
    // takes the place of the maturity in Mat_Date.
    PPFCloseApply(1, pcDmy("20/05/2012"), pcRs("50000"), db);
    EXPECT_EQ(scalar("SELECT Acnt_Status FROM PPF_Main").toInt(), 4);
    EXPECT_EQ(scalar("SELECT Mat_Date FROM PPF_Main").toDate(), pcDmy("20/05/2012"));
    EXPECT_EQ(scalar("SELECT Mat_Amt FROM PPF_Main").toCurrency(), pcRs("50000"));
}

// The undo calls get only the id and the database. The values from before the closing are not
// passed in, so comparing whole rows shows whether each one was found again.
TEST_F(PostClose, ApplyThenUndoGivesTheFilesBack)
{
    addAccounts();
    const char* tables[] = {"NscKvpTransaction", "PPF_Main", "FD_Main", "MIS_Main", "SCSS_MAIN", "RD_Main"};
    std::vector<std::vector<std::string>> before;
    for (const char* t : tables) before.push_back(tableRows(t));

    NKIPrematApply(1, pcDmy("10/07/2020"), pcRs("1500"), db);
    PPFCloseApply(1, pcDmy("01/04/2016"), pcRs("50000"), db);
    FDWdrlApply(1, pcDmy("01/01/2012"), pcRs("10500"), true, db);
    MISMatApply(1, pcDmy("01/01/2012"), pcRs("9800"), false, db);
    SCSSMatApply(1, pcDmy("01/01/2012"), pcRs("9800"), false, db);
    RDMatApply(1, pcDmy("01/01/2012"), pcRs("3000"), db);
    // Without this check the test would also pass if the closings wrote nothing at all, since the
    // rows would then match at the end anyway.
    for (std::size_t i = 0; i < std::size(tables); ++i) EXPECT_NE(tableRows(tables[i]), before[i]) << tables[i];

    NKIPrematUndo(1, db);
    PPFCloseUndo(1, db);  // first maturity 31/03/2016 plus one extension
    FDWdrlUndo(1, db);
    MISMatUndo(1, db);
    SCSSMatUndo(1, db);
    RDMatUndo(1, db);
    for (std::size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(tableRows(tables[i]), before[i]) << tables[i];
}

// The rule is that undo gives back the earlier status and not a fixed one. Account 2 starts with
// status 0 in five tables, and the whole rows must come back as they were.
TEST_F(PostClose, UndoGivesBackTheStatusTheAccountHadBeforeClosing)
{
    // Accounts not yet passed carry status 0; undo must not make them Normal.
    const dao::Date zero;
    // Unlike the rows of addAccounts, these name no Pass_Date, and neither do the FD and PPF rows
    // below.
    for (const char* t : {"MIS_Main (MIS_IdNo", "SCSS_MAIN (SCSS_IdNo", "RD_Main (RD_IdNo"})
        db.execute(std::string("INSERT INTO ") + t + ", Status, Mat_Date, AcMat_Date, AcMat_Amt) VALUES (2, 0, ?, ?, 0)",
                   dao::opt::FailOnError, {pcDmy("15/01/2016"), zero});
    db.execute("INSERT INTO FD_Main (FD_IdNo, Status, FD_Code, Wdrl_Date, Wdrl_Amt) VALUES (2, 0, 1, ?, 0)",
               dao::opt::FailOnError, {zero});
    db.execute("INSERT INTO PPF_Main (PPF_Idno, Acnt_Status, Mat_Date, Mat_Amt) VALUES (2, 0, ?, 0)",
               dao::opt::FailOnError, {zero});
    // Certificates are not in this list; what they go back to is checked in the next test.
    const char* tables[] = {"PPF_Main", "FD_Main", "MIS_Main", "SCSS_MAIN", "RD_Main"};
    std::vector<std::vector<std::string>> before;
    for (const char* t : tables) before.push_back(tableRows(t));
    MISMatApply(2, pcDmy("01/01/2012"), pcRs("100"), true, db);
    RDMatApply(2, pcDmy("01/01/2012"), pcRs("100"), db);
    SCSSMatApply(2, pcDmy("01/01/2012"), pcRs("100"), false, db);
    FDWdrlApply(2, pcDmy("01/01/2012"), pcRs("100"), false, db);
    PPFCloseApply(2, pcDmy("01/01/2012"), pcRs("100"), db);
    MISMatUndo(2, db);
    RDMatUndo(2, db);
    SCSSMatUndo(2, db);
    FDWdrlUndo(2, db);
    PPFCloseUndo(2, db);
    for (std::size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(tableRows(tables[i]), before[i]) << tables[i];
    // The row comparison already covers this; the plain number makes clear at a failure that the
    // status became something other than 0.
    EXPECT_EQ(scalar("SELECT Status FROM MIS_Main WHERE MIS_IdNo = 2").toInt(), 0);
}

// A certificate moved to another branch carries status 2, and closing overwrites it. Undo has to
// tell it from a plain running one, which goes back to 1, by the certificate's own row in the
// transfer table.
TEST_F(PostClose, UndoOfACertificateMovedBeforeItWasPaidOutLeavesItTransferred)
{
    addAccounts();
    // The id 40000 does not fit a signed 16-bit number, so an id cut short on the way would miss
    // the row or hit a wrong one.
    db.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_MaturityDate, NK_Status, NK_Prematurity,"
               " NK_PrematAmt, NK_PrematDate) VALUES (40000, ?, 2, 0, 0, ?)",
               dao::opt::FailOnError, {pcDmy("10/06/2020"), dao::Date()});
    // Only certificate 40000 gets a transfer row. Certificate 1 has none, which shows that the
    // search goes by id and not by whether the table has rows.
    db.execute("INSERT INTO NscKvpTransferBranch (Trans_Sno, Brnc_SnoOld, Brnc_SnoNew, Trans_Date)"
               " VALUES (40000, 4, 7, ?)",
               dao::opt::FailOnError, {pcDmy("01/02/2019")});
    NKIPrematApply(40000, pcDmy("10/06/2020"), pcRs("1500"), db);
    NKIPrematApply(1, pcDmy("10/06/2020"), pcRs("1500"), db);
    // Paid out on the maturity day itself, so the status is 6 and the earlier 2 is no longer on
    // the row.
    EXPECT_EQ(scalar("SELECT NK_Status FROM NscKvpTransaction WHERE Trans_Sno = 40000").toInt(), 6);
    NKIPrematUndo(40000, db);
    NKIPrematUndo(1, db);
    EXPECT_EQ(scalar("SELECT NK_Status FROM NscKvpTransaction WHERE Trans_Sno = 40000").toInt(), 2);
    EXPECT_EQ(scalar("SELECT NK_Prematurity FROM NscKvpTransaction WHERE Trans_Sno = 40000").toInt(), 0);
    EXPECT_EQ(scalar("SELECT NK_PrematAmt FROM NscKvpTransaction WHERE Trans_Sno = 40000").toCurrency(), pcRs("0"));
    // The other purchase has no move of its own: running again.
    EXPECT_EQ(scalar("SELECT NK_Status FROM NscKvpTransaction WHERE Trans_Sno = 1").toInt(), 1);
}

// Id 9 is in none of the tables. Updating no row is not an error in SQL by itself, so each call
// has to notice the missing account and throw, or a form would report a closing that never
// happened.
TEST_F(PostClose, AMissingAccountIsAnErrorAndWritesNothing)
{
    addAccounts();
    EXPECT_THROW(NKIPrematApply(9, pcDmy("01/01/2012"), pcRs("1"), db), dao::Error);
    EXPECT_THROW(NKIPrematUndo(9, db), dao::Error);
    EXPECT_THROW(PPFCloseApply(9, pcDmy("01/01/2012"), pcRs("1"), db), dao::Error);
    EXPECT_THROW(PPFCloseUndo(9, db), dao::Error);
    EXPECT_THROW(FDWdrlApply(9, pcDmy("01/01/2012"), pcRs("1"), false, db), dao::Error);
    EXPECT_THROW(FDWdrlUndo(9, db), dao::Error);
    EXPECT_THROW(MISMatApply(9, pcDmy("01/01/2012"), pcRs("1"), false, db), dao::Error);
    EXPECT_THROW(MISMatUndo(9, db), dao::Error);
    EXPECT_THROW(SCSSMatApply(9, pcDmy("01/01/2012"), pcRs("1"), false, db), dao::Error);
    EXPECT_THROW(SCSSMatUndo(9, db), dao::Error);
    EXPECT_THROW(RDMatApply(9, pcDmy("01/01/2012"), pcRs("1"), db), dao::Error);
    EXPECT_THROW(RDMatUndo(9, db), dao::Error);
    // The one row is the account added at the start: the failed MIS closing did not insert a row
    // for id 9.
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Main").toLong(), 1);
}

// A second payment must not replace the first. Certificates are closed here as premature (1) and
// as matured (2), so both closed statuses are tried, together with a premature PPF account.
TEST_F(PostClose, AnAccountAlreadyPaidOutIsRefusedAndKeepsItsPayment)
{
    addAccounts();
    // A transferred certificate is still running; one moved nowhere is paid out once.
    db.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_MaturityDate, NK_Status, NK_Prematurity,"
               " NK_PrematAmt, NK_PrematDate) VALUES (2, ?, 2, 0, 0, ?)",
               dao::opt::FailOnError, {pcDmy("10/06/2020"), dao::Date()});
    NKIPrematApply(1, pcDmy("09/06/2020"), pcRs("1500"), db);
    NKIPrematApply(2, pcDmy("10/06/2020"), pcRs("1600"), db);
    PPFCloseApply(1, pcDmy("20/05/2012"), pcRs("50000"), db);
    // Taken after the first payments: the refused calls must leave exactly these rows, amounts and
    // dates included.
    const auto certificates = tableRows("NscKvpTransaction");
    const auto ppf = tableRows("PPF_Main");

    struct Case {
        const char* what;
        // Each case carries its own call, because the closings take different arguments.
        std::function<void()> post;
        const char* refusal;
    };
    const Case cases[] = {
        {"prematured certificate", [&] { NKIPrematApply(1, pcDmy("10/06/2020"), pcRs("1500"), db); },
         "The certificate is already encashed."},
        {"matured certificate", [&] { NKIPrematApply(2, pcDmy("11/06/2020"), pcRs("1"), db); },
         "The certificate is already encashed."},
        {"prematured PPF", [&] { PPFCloseApply(1, pcDmy("01/04/2016"), pcRs("250000"), db); },
         "Only a running account can be closed; this one is Prematured."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_THROW would check only the type of the error. Catching it lets the text be
        // compared too, and the failure line is reached only when the second posting went through.
        try {
            c.post();
            ADD_FAILURE() << "posted twice";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), c.refusal);
        }
    }
    EXPECT_EQ(tableRows("NscKvpTransaction"), certificates);
    EXPECT_EQ(tableRows("PPF_Main"), ppf);
    EXPECT_EQ(scalar("SELECT NK_PrematAmt FROM NscKvpTransaction WHERE Trans_Sno = 1").toCurrency(), pcRs("1500"));
    EXPECT_EQ(scalar("SELECT Mat_Amt FROM PPF_Main").toCurrency(), pcRs("50000"));

    // Taken back, each is paid out again.
    NKIPrematUndo(1, db);
    // Undo makes the account running again, and this is what lets the next closing pass the check
    // that refused it above.
    PPFCloseUndo(1, db);
    // The new closing is judged afresh by its own date: 10/06/2020 is the maturity day and gives
    // 6, where the first closing had given 3. The PPF account likewise goes from 4 to 3.
    NKIPrematApply(1, pcDmy("10/06/2020"), pcRs("1700"), db);
    PPFCloseApply(1, pcDmy("01/04/2016"), pcRs("250000"), db);
    EXPECT_EQ(scalar("SELECT NK_Status FROM NscKvpTransaction WHERE Trans_Sno = 1").toInt(), 6);
    EXPECT_EQ(scalar("SELECT Acnt_Status FROM PPF_Main").toInt(), 3);
}

// The double stands in for the PPF engine and records its calls. The first function is called with
// the date up to which interest is credited, the second with the closing date. Both check that
// they run inside a transaction, since their writes must stand or fall with the closure.
TEST_F(PostClose, PPFLedgerIsBroughtUpToTheCreditDateInTheSameTransaction)
{
    addAccounts();
    // The hook starts empty, so this also shows that an earlier test's double has been cleared
    // away.
    EXPECT_FALSE(static_cast<bool>(kd::data::rules::ppfClosureCredit()));
    std::vector<dao::Date> credits;
    std::vector<dao::Date> ends;
    // Both functions record into the local lists by reference, so they may be called only while
    // this test is running.
    kd::data::rules::ppfClosureCredit().provide(std::make_shared<kd::test::FakeCloseCredit>(
        [&](std::int32_t id, dao::Date c, dao::Database& d) {
            EXPECT_EQ(id, 1);
            EXPECT_TRUE(d.workspace().inTransaction());
            credits.push_back(c);
            // The engine's own field of the account row survives the closure's edit.
            d.execute("UPDATE PPF_Main SET PreMat_Amt = 77 WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
        },
        [&](std::int32_t id, dao::Date closing, dao::Database& d) {
            EXPECT_EQ(id, 1);
            EXPECT_TRUE(d.workspace().inTransaction());
            ends.push_back(closing);
        }));
    EXPECT_TRUE(static_cast<bool>(kd::data::rules::ppfClosureCredit()));
    // A closing between January and March has no credit date. The first function is then not
    // called at all, while the second still is.
    PPFCloseApply(1, pcDmy("15/02/2012"), pcRs("100"), db);  // completes no year: no credit
    EXPECT_TRUE(credits.empty());
    // Without the undo the second closing would be refused, because the account would no longer be
    // running.
    PPFCloseUndo(1, db);
    // The first maturity is 31/03/2016, so the credit stops at the day after it, 01/04/2016,
    // although the closing is more than a year later.
    PPFCloseApply(1, pcDmy("20/08/2017"), pcRs("100"), db);
    EXPECT_EQ(credits, (std::vector<dao::Date>{pcDmy("01/04/2016")}));
    // Every closure, with a credit or none, ends the ledger at its own date.
    EXPECT_EQ(ends, (std::vector<dao::Date>{pcDmy("15/02/2012"), pcDmy("20/08/2017")}));
    // The 77 was written by the double in the middle of the closing. A closing that wrote back a
    // copy of the row read before the credit would have lost it.
    EXPECT_EQ(scalar("SELECT PreMat_Amt FROM PPF_Main").toCurrency(), pcRs("77"));
    EXPECT_EQ(scalar("SELECT Acnt_Status FROM PPF_Main").toInt(), 3);
}

// Two failures are tried: one inside a single closing, and one between two closings that belong
// together. In both the rows must end up as they were.
TEST_F(PostClose, AFailureMidwayLeavesNothingWritten)
{
    addAccounts();
    const auto before = tableRows("PPF_Main");
    // The ledger writes, then fails: neither its write nor the closure stays.
    kd::data::rules::ppfClosureCredit().provide(std::make_shared<kd::test::FakeCloseCredit>([](std::int32_t id, dao::Date, dao::Database& d) {
        d.execute("UPDATE PPF_Main SET PreMat_Amt = 77 WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
        // Thrown after the update above it, so there really is a write to take back. The date
        // 20/08/2017 has a credit, otherwise this function would not be called.
        throw dao::Error(dao::err::UpdateLocked, "ledger", "locked");
    }));
    EXPECT_THROW(PPFCloseApply(1, pcDmy("20/08/2017"), pcRs("100"), db), dao::Error);
    EXPECT_EQ(tableRows("PPF_Main"), before);

    // A form's OK closing two accounts: the second is missing, so the first goes too.
    const auto rdBefore = tableRows("RD_Main");
    // The first closing has already returned without error when the second throws. Its write may
    // therefore not be final on its own but must belong to the outer transaction, which is rolled
    // back before the error reaches the caller.
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        RDMatApply(1, pcDmy("01/01/2012"), pcRs("10"), db);
                                        RDMatApply(8, pcDmy("01/01/2012"), pcRs("10"), db);
                                    }),
                 dao::Error);
    EXPECT_EQ(tableRows("RD_Main"), rdBefore);
}

}  // namespace
}  // namespace kd::data::rules
