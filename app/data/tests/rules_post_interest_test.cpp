// Interest drawings: the due each drawing covers, the balance a TD drawing
// leaves, apply then undo gives the files back, a failure midway leaves
// nothing. The MIS and SCSS drawings, which mark standing-instruction dues,
// are tried with that package.
#include "interest_drawing_fixture.h"
#include "service_doubles.h"

#include <dao/error.h>

#include <stdexcept>

namespace kd::data::rules {
namespace {

using drawings::ipDmy;
using drawings::ipRs;
using PostInterest = drawings::InterestDrawings;

TEST(InterestUptoDates, DueCoveredByADrawing)
{
    std::vector<dao::Date> holidays;
    kd::data::holidayCalendar().provide(kd::test::holidayStep([&](dao::Date& due, dao::Date tranDate) {
        while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
        return tranDate >= due;
    }));
    struct Case {
        const char* pass;
        const char* drawn;
        const char* holiday;  // "" for none
        const char* upto;
    };
    const Case mis[] = {
        {"15/01/2010", "20/03/2012", "", "15/03/2012"},
        {"15/01/2010", "14/04/2012", "15/04/2012", "15/04/2012"},  // paid the working day before the due
        {"15/01/2010", "14/04/2012", "", "15/03/2012"},
        {"15/01/2010", "15/04/2012", "", "15/04/2012"},
        {"15/01/2010", "10/02/2010", "", "15/01/2010"},  // within the first month
        {"31/01/2010", "28/02/2012", "", "31/01/2012"},
        {"31/01/2010", "29/02/2012", "", "29/02/2012"},  // a short month's due is its last day
        {"31/01/2010", "31/03/2012", "", "31/03/2012"},
        {"31/01/2010", "29/03/2012", "", "29/02/2012"},  // March's due is the 31st
        {"29/02/2012", "29/03/2013", "", "29/03/2013"},  // the pass day again, not the short month's 28th
        // Never past the last due, at maturity (five years from 01/12/2011).
        {"15/01/2012", "14/01/2017", "15/01/2017", "15/01/2017"},
        // The maturity date itself covers the last due: the term is served.
        {"15/01/2012", "14/01/2017", "", "15/01/2017"},
        {"15/01/2012", "13/01/2017", "", "15/12/2016"},
        {"15/01/2012", "20/07/2017", "", "15/01/2017"},
        {"15/01/2012", "14/02/2017", "15/02/2017", "15/01/2017"},
    };
    for (const Case& c : mis) {
        holidays.clear();
        if (*c.holiday) holidays.push_back(ipDmy(c.holiday));
        EXPECT_EQ(MISIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn)), ipDmy(c.upto)) << c.pass << " " << c.drawn;
    }
    // SCSS, with the maturity date on file ("" : five years less a day).
    struct ScssCase {
        const char* pass;
        const char* drawn;
        const char* holiday;
        const char* maturity;
        const char* upto;
    };
    const ScssCase scss[] = {
        {"10/05/2011", "05/07/2011", "", "", "30/06/2011"},
        {"10/05/2011", "31/12/2011", "", "", "31/12/2011"},
        {"10/05/2011", "30/03/2012", "", "", "31/12/2011"},
        {"10/05/2011", "20/05/2011", "", "", "30/06/2011"},
        {"15/11/2011", "01/04/2013", "", "", "31/03/2013"},
        // Years of quarters on, on a quarter end and the day after one.
        {"10/05/2011", "31/03/2014", "", "", "31/03/2014"},
        {"10/05/2011", "01/10/2015", "", "", "30/09/2015"},
        // Opened on its quarter's last day; a drawing before the first quarter end.
        {"30/06/2011", "01/07/2011", "", "", "30/06/2011"},
        {"31/12/2011", "30/03/2012", "", "", "31/12/2011"},
        // The quarter end on a holiday is paid the working day before.
        {"10/05/2011", "29/09/2012", "30/09/2012", "", "30/09/2012"},
        {"10/05/2011", "28/09/2012", "30/09/2012", "", "30/06/2012"},
        {"10/05/2011", "29/09/2012", "", "", "30/06/2012"},
        // Never past maturity (15/02/2012 matures on 14/02/2017).
        {"15/02/2012", "13/02/2017", "", "", "31/12/2016"},
        {"15/02/2012", "14/02/2017", "", "", "14/02/2017"},
        {"15/02/2012", "20/02/2017", "", "", "14/02/2017"},
        {"15/02/2012", "20/08/2017", "", "", "14/02/2017"},
        {"15/02/2012", "20/08/2017", "", "14/02/2017", "14/02/2017"},
        // Extended: Mat_Date three years on, the quarters run to it.
        {"15/02/2012", "20/08/2017", "", "14/02/2020", "30/06/2017"},
        {"15/02/2012", "01/03/2020", "", "14/02/2020", "14/02/2020"},
        {"15/02/2012", "31/12/2019", "", "14/02/2020", "31/12/2019"},
    };
    for (const ScssCase& c : scss) {
        holidays.clear();
        if (*c.holiday) holidays.push_back(ipDmy(c.holiday));
        EXPECT_EQ(SCSSIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn), ipDmy(c.maturity)), ipDmy(c.upto))
            << c.pass << " " << c.drawn << " " << c.maturity;
    }
    // Extended (first maturity 14/02/2017): a payment after the first
    // maturity and before the next quarter end has the first term paid to
    // its end, so the interest date is that first maturity.
    struct ExtendedCase {
        const char* drawn;
        const char* upto;
    };
    const ExtendedCase extended[] = {
        {"13/02/2017", "31/12/2016"}, {"14/02/2017", "14/02/2017"}, {"20/02/2017", "14/02/2017"},
        {"31/03/2017", "31/03/2017"}, {"20/08/2017", "30/06/2017"},
    };
    holidays.clear();
    for (const ExtendedCase& c : extended)
        EXPECT_EQ(SCSSIntUptoDate(ipDmy("15/02/2012"), ipDmy(c.drawn), ipDmy("14/02/2020"), ipDmy("14/02/2017")),
                  ipDmy(c.upto))
            << c.drawn;
    kd::data::holidayCalendar().clear();
    // TD: the end of the last year completed, never a day still to come.
    const Case fd[] = {
        {"01/10/2010", "15/03/2012", "", "01/10/2011"},  // this year's anniversary is after the drawing
        {"01/10/2010", "15/11/2012", "", "01/10/2012"},
        {"01/10/2010", "01/10/2012", "", "01/10/2012"},  // on the anniversary itself
        // The day before it completes the second year: the drawing day, not
        // the first anniversary (a later drawing paid that year again).
        {"01/10/2010", "30/09/2012", "", "30/09/2012"},
        {"01/10/2010", "31/12/2010", "", "01/10/2010"},  // within the first year: the pass date
        {"01/10/2010", "01/10/2010", "", "01/10/2010"},
        {"01/10/2010", "15/06/2010", "", "01/10/2010"},  // before the pass date: nothing earlier to cover
        {"29/02/2012", "01/06/2013", "", "28/02/2013"},
        {"29/02/2012", "27/02/2013", "", "27/02/2013"},  // a one-year deposit's maturity date
        {"29/02/2012", "26/02/2013", "", "29/02/2012"},
        {"29/02/2012", "28/02/2013", "", "28/02/2013"},
        {"29/02/2012", "29/02/2016", "", "29/02/2016"},
        {"31/12/2019", "01/01/2021", "", "31/12/2020"},
        {"01/01/2020", "31/12/2024", "", "31/12/2024"},  // five years completed
        {"01/01/2020", "30/12/2024", "", "01/01/2024"},
    };
    for (const Case& c : fd)
        EXPECT_EQ(FDIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn)), ipDmy(c.upto)) << c.pass << " " << c.drawn;
}

TEST_F(PostInterest, TDDrawingAccountsTheYearsElapsedAndUndoOfTheOnlyOneStartsOver)
{
    addFD();
    const auto mainBefore = tableRows("FD_Main", "FD_IdNo");
    const std::int32_t id = FDIntApply(1, ipDmy("15/03/2012"), ipRs("500"), 0, db);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM FD_Main").toCurrency(), ipRs("300"));  // one year, 800, less 500
    // Covered up to the first anniversary; the second year's 800 is still to come at maturity.
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("01/10/2011"));
    EXPECT_EQ(scalar("SELECT Mat_IntBal FROM FD_Main").toCurrency(), ipRs("1100"));
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM FD_Tran WHERE Tran_Idno = ? AND FD_Idno = 1", {id}).toCurrency(),
              ipRs("500"));
    FDIntUndo(1, id, db);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), mainBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong(), 0);
}

TEST_F(PostInterest, UndoingTheLatestTDDrawingRestoresItsMaturityInterest)
{
    addFD();
    db.execute("UPDATE FD_Main SET Wdrl_Date = ? WHERE FD_IdNo = 1", dao::opt::FailOnError, {ipDmy("30/09/2014")});
    db.execute("UPDATE FD_Main SET FD_Code = 4");
    addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")},
                                 {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(4))},
                                 {"Int_Rate", dao::Variant(8.0F)},
                                 {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(1))},
                                 {"ReducePercentForPreMature", dao::Currency()}});
    FDIntApply(1, ipDmy("15/03/2012"), ipRs("800"), 0, db);
    const auto afterFirst = tableRows("FD_Main", "FD_IdNo");
    const std::int32_t second = FDIntApply(1, ipDmy("15/11/2013"), ipRs("1000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("01/10/2013"));
    FDIntUndo(1, second, db);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), afterFirst);
}

TEST_F(PostInterest, TDInterestIsAccountedToThePaisaAndEachYearOnce)
{
    // A five-year TD of 10,000 at 7.5 % compounded quarterly: 771.3587 a year, 771.36 to the paisa.
    addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/01/2024")},
                                 {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(5))},
                                 {"Int_Rate", dao::Variant(7.5F)},
                                 {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(3))},
                                 {"ReducePercentForPreMature", dao::Currency()}});
    db.execute("INSERT INTO FD_Main (FD_IdNo, Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, Int_Bal,"
               " IntDate_Upto, Mat_IntBal) VALUES (1, ?, 5, 10000, 1, ?, 0, ?, 0)",
               dao::opt::FailOnError, {ipDmy("10/04/2024"), ipDmy("09/04/2029"), dao::Date()});
    FDIntApply(1, ipDmy("10/04/2025"), ipRs("700"), 0, db);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM FD_Main").toCurrency(), ipRs("71.36"));
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("10/04/2025"));
    EXPECT_EQ(scalar("SELECT Mat_IntBal FROM FD_Main").toCurrency(), ipRs("3156.80"));  // 71.36 + 4 x 771.36
    // The second year drawn on its anniversary: that year alone, not the first again.
    FDIntApply(1, ipDmy("10/04/2026"), ipRs("842.72"), 0, db);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM FD_Main").toCurrency(), ipRs("0"));
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("10/04/2026"));
    EXPECT_EQ(scalar("SELECT Mat_IntBal FROM FD_Main").toCurrency(), ipRs("2314.08"));  // 3 x 771.36
}

// A five-year TD of 10,000 at 7.5 % compounded quarterly passed 10/04/2024:
// 771.36 a year, maturing on 09/04/2029.
class TDYearEnds : public PostInterest {
protected:
    void SetUp() override
    {
        PostInterest::SetUp();
        if (HasFatalFailure()) return;
        addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/01/2024")},
                                     {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(5))},
                                     {"Int_Rate", dao::Variant(7.5F)},
                                     {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(3))},
                                     {"ReducePercentForPreMature", dao::Currency()}});
        db.execute("INSERT INTO FD_Main (FD_IdNo, Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, Int_Bal,"
                   " IntDate_Upto, Mat_IntBal) VALUES (1, ?, 5, 10000, 1, ?, 0, ?, 3856.80)",
                   dao::opt::FailOnError, {ipDmy("10/04/2024"), ipDmy("09/04/2029"), dao::Date()});
    }
    dao::Currency offered(const char* on)
    {
        return FDIntEarned(ipDmy("10/04/2024"), 5, ipRs("10000"), scalar("SELECT IntDate_Upto FROM FD_Main").toDate(),
                           ipDmy(on));
    }
    std::string fields()
    {
        return scalar("SELECT Int_Bal FROM FD_Main").toCurrency().toString() + " " +
               scalar("SELECT IntDate_Upto FROM FD_Main").toDate().toDmy() + " " +
               scalar("SELECT Mat_IntBal FROM FD_Main").toCurrency().toString();
    }
};

TEST_F(TDYearEnds, AYearDrawnOnItsLastDayIsNotOfferedAgainOnTheAnniversary)
{
    EXPECT_EQ(offered("09/04/2025"), ipRs("771.36"));
    FDIntApply(1, ipDmy("09/04/2025"), ipRs("771.36"), 0, db);
    EXPECT_EQ(fields(), "0 09/04/2025 3085.44");
    EXPECT_EQ(offered("10/04/2025"), ipRs("0"));
    EXPECT_EQ(offered("08/04/2026"), ipRs("0"));
    EXPECT_EQ(offered("09/04/2026"), ipRs("771.36"));
}

TEST_F(TDYearEnds, ADrawingOnTheMaturityDateLeavesNothingMoreToMaturity)
{
    FDIntApply(1, ipDmy("15/06/2026"), ipRs("1000"), 0, db);  // two years: 1,542.72
    EXPECT_EQ(fields(), "542.72 10/04/2026 2856.8");
    FDIntApply(1, ipDmy("09/04/2029"), ipRs("2000"), 0, db);  // the last three: 2,314.08
    EXPECT_EQ(fields(), "856.8 09/04/2029 856.8");
    EXPECT_EQ(offered("09/04/2029"), ipRs("0"));
    EXPECT_EQ(offered("10/04/2030"), ipRs("0")) << "the term's years only";
}

TEST_F(PostInterest, AMissingAccountIsAnErrorAndWritesNothing)
{
    addFD();
    const auto fdBefore = tableRows("FD_Main", "FD_IdNo");
    EXPECT_THROW(FDIntApply(9, ipDmy("15/03/2012"), ipRs("1"), 0, db), dao::Error);
    EXPECT_THROW(FDIntUndo(9, 1, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong(), 0);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), fdBefore);
}

TEST_F(PostInterest, WithoutTheStandingInstructionsOnlyTDDrawsAndNothingIsWritten)
{
    addMIS();
    addFD();
    ASSERT_FALSE(static_cast<bool>(kd::data::rules::sisDueMarking()));
    const auto misBefore = tableRows("MIS_Main", "MIS_IdNo");
    EXPECT_THROW(MISIntApply(1, ipDmy("20/03/2012"), ipRs("100"), 0, db), std::logic_error);
    EXPECT_THROW(MISIntUndo(1, 1, db), std::logic_error);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), misBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
    EXPECT_EQ(FDIntApply(1, ipDmy("15/03/2012"), ipRs("500"), 0, db), 1);
}

TEST_F(PostInterest, InterestIsDrawnOnceAPaidUpDateOrADrawingIsOnFile)
{
    addFD();
    addMIS();
    db.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Pass_Date, SCSS_Amt, Status) VALUES (1, ?, 100000, 1)",
               dao::opt::FailOnError, {ipDmy("10/05/2011")});
    struct Case {
        const char* what;
        std::uint8_t scheme;
        const char* sql;   // "" : the accounts as added; its one parameter the day
        const char* day;
        bool drawn;
    };
    const Case cases[] = {
        {"TD as opened", SchemeCode::FD, "", "", false},
        {"MIS as opened", SchemeCode::MIS, "", "", false},
        {"SCSS with no paid-up date", SchemeCode::SCSS, "", "", false},
        {"TD paid-up date", SchemeCode::FD, "UPDATE FD_Main SET IntDate_Upto = ? WHERE FD_IdNo = 1", "01/10/2011", true},
        {"MIS drawing row alone", SchemeCode::MIS,
         "INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (1, 40000, ?, 667)", "20/03/2012", true},
        {"another account's drawing", SchemeCode::SCSS,
         "INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (2, 1, ?, 100)", "30/06/2011", false},
    };
    for (const Case& c : cases) {
        if (*c.sql) db.execute(c.sql, dao::opt::FailOnError, {ipDmy(c.day)});
        EXPECT_EQ(InterestDrawn(db, c.scheme, 1), c.drawn) << c.what;
    }
    EXPECT_FALSE(InterestDrawn(db, SchemeCode::MIS, 70000)) << "not on file";
    EXPECT_THROW(InterestDrawn(db, SchemeCode::RD, 1), std::invalid_argument);
}

TEST_F(PostInterest, AFailureMidwayLeavesNothingWritten)
{
    addFD();
    // A form's OK drawing for two accounts: the second is missing, so the first goes too.
    const auto fdBefore = tableRows("FD_Main", "FD_IdNo");
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        FDIntApply(1, ipDmy("15/03/2012"), ipRs("100"), 0, db);
                                        FDIntApply(2, ipDmy("15/03/2012"), ipRs("100"), 0, db);
                                    }),
                 dao::Error);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), fdBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong(), 0);
}

// An SCSS of 1,00,000 passed 15/02/2012, maturing 14/02/2017, numbered past
// 32,767, under stand-in rules: 1,000 for each quarter end after `from` (any
// when zero) and 500 for the broken period to maturity, nothing after it.
// The dues marked are heard as asked.
class ScssDrawings : public PostInterest {
protected:
    std::vector<std::string> marks;

    void SetUp() override
    {
        PostInterest::SetUp();
        if (HasFatalFailure()) return;
        db.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Acnt_No, Pass_Date, Mat_Date, SCSS_Amt, Status, Int_Bal,"
                   " IntDate_Upto) VALUES (40000, 'SC9', ?, ?, 100000, 1, 0, Null)",
                   dao::opt::FailOnError, {ipDmy("15/02/2012"), ipDmy("14/02/2017")});
        // Another account's payment holds the highest number.
        db.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (7, 40000, ?, 10)",
                   dao::opt::FailOnError, {ipDmy("30/06/2012")});
        const auto intDue = [](dao::Date start, dao::Currency, dao::Date upTo, dao::Date from) {
            const dao::Date mat = ipDmy("14/02/2017");
            const dao::Date to = upTo < mat ? upTo : mat;
            dao::Currency due;
            for (dao::Date q = SCSSIntUptoDate(start, start, mat); q <= to;
                 q = dao::Date::serial(q.year(), q.month() + 4, 1).addDays(-1))
                if (from.isZero() || q > from) due += ipRs("1000");
            if (upTo >= mat && (from.isZero() || from < mat)) due += ipRs("500");
            return due;
        };
        const auto nextTranId = [](dao::Database& d) {
            return static_cast<std::int32_t>(kd::test::scalarOf(d, "SELECT Max(Tran_Idno) FROM SCSS_Tran").toLong() + 1);
        };
        kd::data::rules::scssInterestRules().provide(std::make_shared<kd::test::FakeSCSSRules>(intDue, nextTranId));
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([this](std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                                dao::Database&) {
            marks.push_back(std::string(on ? "on " : "off ") + std::to_string(scheme) + " " + acntNo + " " +
                            (after.isZero() ? "-" : after.toDmy()) + " " + upto.toDmy());
        }));
    }
    std::string account()
    {
        const dao::Date upto = dateOf(scalar("SELECT IntDate_Upto FROM SCSS_MAIN WHERE SCSS_IdNo = 40000"));
        return scalar("SELECT Int_Bal FROM SCSS_MAIN WHERE SCSS_IdNo = 40000").toCurrency().toString() + " " +
               (upto.isZero() ? std::string("-") : upto.toDmy());
    }
};

TEST_F(ScssDrawings, APaymentPastMaturityCreditsUpToTheMaturityDateAndItsUndoPutsTheAccountBack)
{
    const std::int32_t first = SCSSIntApply(40000, ipDmy("20/12/2016"), ipRs("19000"), 0, db);
    EXPECT_EQ(first, 40001);
    EXPECT_EQ(account(), "0 30/09/2016");  // the nineteen quarters from March 2012
    const auto afterFirst = tableRows("SCSS_MAIN", "SCSS_IdNo");

    // Six months past maturity: the December quarter and the broken period, up to 14/02/2017 only.
    const std::int32_t second = SCSSIntApply(40000, ipDmy("20/08/2017"), ipRs("1000"), 0, db);
    EXPECT_EQ(second, 40002);
    EXPECT_EQ(account(), "500 14/02/2017");
    EXPECT_EQ(marks.back(), "on 11 SC9 - 14/02/2017");
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM SCSS_Tran WHERE Tran_Idno = ? AND SCSS_Idno = 40000", {second}).toCurrency(),
              ipRs("1000"));

    // The latest taken back: balance, interest date and the dues it marked, as before it.
    SCSSIntUndo(40000, second, db);
    EXPECT_EQ(tableRows("SCSS_MAIN", "SCSS_IdNo"), afterFirst);
    EXPECT_EQ(marks.back(), "off 11 SC9 30/09/2016 14/02/2017");
    EXPECT_EQ(scalar("SELECT Count(*) FROM SCSS_Tran WHERE SCSS_Idno = 40000").toLong(), 1);

    // A correction re-posts the same number with the new amount.
    EXPECT_EQ(SCSSIntApply(40000, ipDmy("20/12/2016"), ipRs("18000"), first, db), first);
    EXPECT_EQ(account(), "1000 30/09/2016");
    EXPECT_EQ(scalar("SELECT Count(*) FROM SCSS_Tran WHERE SCSS_Idno = 40000").toLong(), 1);
}

TEST_F(ScssDrawings, AnEarlierPaymentTakenBackReturnsItsAmountAndTheLastOneStartsOver)
{
    const std::int32_t first = SCSSIntApply(40000, ipDmy("20/12/2016"), ipRs("19000"), 0, db);
    const std::int32_t second = SCSSIntApply(40000, ipDmy("20/02/2017"), ipRs("1000"), 0, db);
    EXPECT_EQ(account(), "500 14/02/2017");
    const std::size_t heard = marks.size();
    SCSSIntUndo(40000, first, db);
    EXPECT_EQ(account(), "19500 14/02/2017");
    EXPECT_EQ(marks.size(), heard) << "no due given back";
    SCSSIntUndo(40000, second, db);
    EXPECT_EQ(account(), "0 -");
    EXPECT_EQ(marks.back(), "off 11 SC9 - 14/02/2017");
    EXPECT_EQ(scalar("SELECT Count(*) FROM SCSS_Tran").toLong(), 1) << "the other account's stays";
}

}  // namespace
}  // namespace kd::data::rules
