// The MIS term, maturity date and amount, the monthly interest at opening and
// the pass update on a scratch scheme file.
#include "rules_rates_fixture.h"
#include "rules_test_values.h"
#include "scheme_tables_fixture.h"

#include <mis/mis_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::mis {
namespace {

using data::rules::testvalues::dmy;
using data::rules::testvalues::money;

// An asked term of 10 is honoured on either side of 01/12/2011, while an asked 5 or 6 gives way to
// the term of the date: 30/11/2011 asked 5 still gives 6, and 01/12/2011 asked 6 gives 5. Zero
// means no term was asked for.
TEST(MisTerm, SixYearsBeforeDecember2011FiveFromThenTenWhenAsked)
{
    struct Case {
        const char* date;
        int asked;
        int years;
    };
    const Case cases[] = {
        {"30/11/2011", 0, 6}, {"01/12/2011", 0, 5}, {"15/03/1995", 0, 6}, {"30/11/2011", 10, 10},
        {"01/12/2011", 10, 10}, {"01/12/2011", 6, 5}, {"30/11/2011", 5, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(GetMISTermYrs(dmy(c.date), c.asked), c.years) << c.date << " asked " << c.asked;
    // A time of day does not move the date across the change.
    EXPECT_EQ(GetMISTermYrs(dao::Date::fromYmdHms(2011, 11, 30, 23, 59, 0)), 6);
}

// The years are added first and the day taken off after. For 29/02/2012 the other order would go
// through 28/02/2012 and end on 28/02/2017, a day late. The rows also cross the change of term,
// since the base date picks five or six years.
TEST(MisTerm, MaturityIsTheDayBeforeTheTermsAnniversary)
{
    struct Case {
        const char* base;
        const char* maturity;
    };
    const Case cases[] = {
        {"15/03/2010", "14/03/2016"},
        {"01/12/2011", "30/11/2016"},
        {"30/11/2011", "29/11/2017"},
        {"29/02/2012", "27/02/2017"},  // 28/02/2017 less a day
        {"29/02/2008", "27/02/2014"},
        {"01/01/2013", "31/12/2017"},
    };
    for (const Case& c : cases) EXPECT_EQ(MISMaturityDate(dmy(c.base)), dmy(c.maturity)) << c.base;
}

// Both sides of each change of era are tested, as an error of one day changes the money. On 50000
// the bonus is 10 % (55000) up to 12/02/2006, nothing up to 07/12/2007, 5 % (52500) up to
// 30/11/2011 and nothing after that.
TEST(MisTerm, MaturityAmountByOpeningEra)
{
    struct Case {
        const char* base;
        const char* amount;
    };
    // The older working gave the 5 % bonus from 01/01/2008; the post office
    // pays it on six-year accounts opened from 08/12/2007.
    const Case cases[] = {
        {"12/02/2006", "55000"}, {"13/02/2006", "50000"}, {"07/12/2007", "50000"}, {"08/12/2007", "52500"},
        {"01/01/2008", "52500"}, {"30/11/2011", "52500"}, {"01/12/2011", "50000"}, {"01/04/2023", "50000"},
    };
    for (const Case& c : cases) EXPECT_EQ(MISMaturityAmount(dmy(c.base), money("50000")), money(c.amount)) << c.base;
}

// Years held are counted with the closing day included: 20/06/2007 to 19/06/2008 is one full year
// and pays 49000, while a day less pays 0. Death lifts the deduction but not this first-year bar,
// so 10/02/2006 to 08/02/2007 pays 0 either way.
TEST(MisClosure, AmountByEra)
{
    struct Case {
        const char* opened;
        const char* closed;
        bool death;
        const char* amount;
    };
    // The era comes from the opening date and the deduction from the full years held. From
    // 01/01/2008, two years cost 2 % (49000) and three cost 1 % (49500). Five years end the term
    // for 01/12/2011 and pay 50000, but are still premature for 30/11/2011, whose six years are
    // not up, and pay 49500. A closing date before the opening pays 0.
    const Case cases[] = {
        // Opened before 13/02/2006: 3.5 % off in years one and two, 10 % bonus at six.
        {"10/02/2006", "09/02/2008", false, "48250"},
        {"10/02/2006", "09/02/2008", true, "50000"},
        {"10/02/2006", "09/02/2010", false, "50000"},
        {"10/02/2006", "09/02/2012", false, "55000"},
        {"10/02/2006", "09/02/2012", true, "55000"},
        {"10/02/2006", "08/02/2007", false, "0"},
        {"10/02/2006", "08/02/2007", true, "0"},
        // 13/02/2006 to 07/12/2007: 2 % then 1 %, no bonus.
        {"20/06/2007", "19/06/2008", false, "49000"},
        {"20/06/2007", "18/06/2008", false, "0"},
        {"20/06/2007", "19/06/2011", false, "49500"},
        {"20/06/2007", "19/06/2011", true, "50000"},
        {"20/06/2007", "19/06/2013", false, "50000"},
        // 08/12/2007 to 30/11/2011: the same deductions (the older working
        // took none from 01/01/2008 on), and the 5 % bonus from 08/12/2007
        // (the older working from 01/01/2008).
        {"01/01/2008", "31/12/2010", false, "49500"},
        {"01/01/2008", "31/12/2010", true, "50000"},
        {"01/01/2008", "31/12/2009", false, "49000"},
        {"01/01/2008", "31/12/2013", false, "52500"},
        {"08/12/2007", "07/12/2013", false, "52500"},
        {"07/12/2007", "06/12/2013", false, "50000"},
        {"30/11/2011", "29/11/2017", false, "52500"},
        {"30/11/2011", "29/11/2016", false, "49500"},
        // From 01/12/2011: five years, no bonus.
        {"01/12/2011", "30/11/2016", false, "50000"},
        {"01/12/2011", "30/11/2015", false, "49500"},
        {"01/12/2011", "30/11/2013", false, "49000"},
        {"01/12/2011", "30/11/2012", true, "50000"},
        {"01/12/2011", "29/11/2012", false, "0"},
        {"01/12/2011", "01/01/2011", false, "0"},
    };
    // The death flag is part of the failure text because some rows differ in nothing else.
    for (const Case& c : cases)
        EXPECT_EQ(GetMISCloseAmt(dmy(c.opened), money("50000"), dmy(c.closed), c.death), money(c.amount))
            << c.opened << " to " << c.closed << (c.death ? " (death)" : "");
    // Deductions and bonuses keep every paisa.
    EXPECT_EQ(GetMISCloseAmt(dmy("10/02/2006"), money("1234.55"), dmy("09/02/2007"), false),
              money("1234.55") - money("43.20925"));
}

using MisIds = data::testing::SchemeTablesTest;

// The next number is one above the largest stored, not a count of rows or the last one inserted:
// 0, 12 and 5 give 13, and an empty table gives 1.
TEST_F(MisIds, TheLargestAccountNumberPlusOneDrawnOnlyInsideTheSave)
{
    // With no transaction open the call throws, so a number can't be drawn apart from the save
    // that uses it.
    EXPECT_THROW(NextMISId(db), std::logic_error);
    EXPECT_EQ(drawn(NextMISId), 1);
    for (int n : {0, 12, 5}) db.execute("INSERT INTO MIS_Main (MIS_IDNo) VALUES (?)", dao::opt::FailOnError, {n});
    EXPECT_EQ(drawn(NextMISId), 13);
    // A transaction on the database's own workspace is enough to allow the draw. After the
    // rollback row 13 is gone and 13 is given out again, so a failed save leaves no gap.
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    EXPECT_EQ(NextMISId(db), 13);
    db.execute("INSERT INTO MIS_Main (MIS_IDNo) VALUES (13)", dao::opt::FailOnError);
    ws.rollback();
    EXPECT_EQ(drawn(NextMISId), 13);
}

class MisMonthlyInterest : public data::testing::RulesRatesFixture {};

// Interest is amount x rate / 1200, rounded to the rupee: 50000 at 8 % is 333.33 and gives 333,
// and 9000 at 7.4 % is 55.50 and gives 56. A start before the earliest rate gives 0 and no error.
TEST_F(MisMonthlyInterest, OneMonthAtTheRateOfTheStartInWholeRupees)
{
    // The later rate goes in first, so the choice has to follow Date_efrom and not the order of
    // the rows.
    addRateRow("MIS_InterestRates", {{"Date_efrom", dmy("01/04/2023")}, {"Int_Rate", 7.4}});
    addRateRow("MIS_InterestRates", {{"Date_efrom", dmy("01/03/2003")}, {"Int_Rate", 8.0}});
    struct Case {
        const char* start;
        const char* amount;
        const char* interest;
    };
    const Case cases[] = {
        {"15/03/2010", "50000", "333"},   // 333.33
        {"15/03/2010", "4500", "30"},     // 30.00
        {"15/03/2010", "1500", "10"},     // 10.00
        {"15/05/2023", "9000", "56"},     // 55.50, a half goes up
        {"15/05/2023", "100000", "617"},  // 616.67
        {"15/03/2002", "50000", "0"},     // no rate in force
    };
    // The rates read once for a run give the same.
    const data::rules::HeldRates held = heldMISRates();
    // Both overloads must agree on every row, the one without a rate in force included. The held
    // rates are read after the rows above are added, or they would miss them.
    for (const Case& c : cases) {
        EXPECT_EQ(MISMonthlyInterest(dmy(c.start), money(c.amount)), money(c.interest)) << c.start << " " << c.amount;
        EXPECT_EQ(MISMonthlyInterest(held, dmy(c.start), money(c.amount)), money(c.interest)) << c.start << " " << c.amount;
    }
}

class MisPass : public data::testing::SchemeTablesTest {
protected:
    // Account 7 starts as not passed: status 0, a zero pass date, the number "0" and a maturity
    // six years from the opening. Taking a pass back has to restore this same state.
    void SetUp() override
    {
        SchemeTablesTest::SetUp();
        db.execute("INSERT INTO MIS_Main (MIS_IdNo, Open_Date, Mat_Date, Status, Pass_Date, Acnt_No, Int_Bal, "
                   "IntDate_Upto) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {dao::Variant(7), dao::Variant(dmy("15/03/2010")), dao::Variant(dmy("14/03/2016")),
                    dao::Variant(std::int16_t{0}), dao::Variant(dao::Date()), dao::Variant(std::string("0")),
                    dao::Variant(money("0")), dao::Variant(dao::Date())});
    }
    // Filled by position in row(), so the order of the members must match the list there; two
    // swapped dates would still compile.
    struct Row {
        dao::Date mat, pass, intUpto;
        int status;
        std::string acnt;
        dao::Currency intBal;
    };
    // Reads the file afresh at each call, so the checks see what was stored and not what the
    // updater holds. The account must exist.
    Row row(std::int32_t id)
    {
        dao::Recordset rs = db.openRecordset("SELECT * FROM MIS_Main WHERE MIS_IdNo = ?", dao::RecordsetType::Snapshot,
                                             dao::opt::ReadOnly, {dao::Variant(id)});
        // A zero date may be stored as Null.
        Row r{data::dateOf(rs.value("Mat_Date")), data::dateOf(rs.value("Pass_Date")),
              data::dateOf(rs.value("IntDate_Upto")),
              rs.value("Status").toInt(),     rs.value("Acnt_No").toString(),       rs.value("Int_Bal").toCurrency()};
        rs.close();
        return r;
    }
};

TEST_F(MisPass, PassCorrectAndTakeBack)
{
    MISPassUpdate upd(7, db);
    upd.pass(dmy("01/12/2011"), "A123");
    Row r = row(7);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.pass, dmy("01/12/2011"));
    EXPECT_EQ(r.acnt, "A123");
    EXPECT_EQ(r.mat, dmy("30/11/2016"));  // five years from the pass date

    // The correction moves the pass date back across 01/12/2011, so the term itself changes from
    // five years to six and the maturity has to be worked out anew.
    upd.pass(dmy("20/04/2011"), "A124");
    r = row(7);
    EXPECT_EQ(r.mat, dmy("19/04/2017"));
    EXPECT_EQ(r.acnt, "A124");

    upd.deletePass();
    r = row(7);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.pass.isZero());
    EXPECT_EQ(r.acnt, "0");
    EXPECT_EQ(r.mat, dmy("14/03/2016"));  // from the opening again
    // No interest was drawn (a pass with drawings is not taken back): none appears.
    EXPECT_EQ(r.intBal, money("0"));
    EXPECT_TRUE(r.intUpto.isZero());
}

// Account 8 has no row, and both calls must report that instead of updating nothing in silence.
TEST_F(MisPass, AMissingAccountIsAnErrorAndTheCallersTransactionDecides)
{
    EXPECT_THROW(MISPassUpdate(8, db).pass(dmy("01/12/2011"), "X"), dao::Error);
    EXPECT_THROW(MISPassUpdate(8, db).deletePass(), dao::Error);

    // Inside a save that fails later, the pass goes with it.
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        // The pass succeeds here, but it must not commit on its
                                        // own: the outer transaction still has to be able to undo
                                        // it.
                                        MISPassUpdate(7, db).pass(dmy("01/12/2011"), "A123");
                                        // Stands for any later step of the same save; the
                                        // exception must also come out of inTransaction unchanged.
                                        throw std::runtime_error("later step failed");
                                    }),
                 std::runtime_error);
    const Row r = row(7);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.acnt, "0");
    EXPECT_EQ(r.mat, dmy("14/03/2016"));
}

}  // namespace
}  // namespace kd::schemes::mis
