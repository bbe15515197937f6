// SCSS identifiers and tests on a scratch scheme file, the closure amount,
// the interest due on scratch rates with and without holidays, and the
// quarter dates.
#include "rules_rates_fixture.h"
#include "service_doubles.h"
#include "rules_test_values.h"
#include "scheme_tables_fixture.h"

#include <scss/scss_rules.h>

#include <kd/data/paths.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

#include <set>
#include <stdexcept>

namespace kd::schemes::scss {
namespace {

using data::rules::testvalues::dmy;
using data::rules::testvalues::money;

class ScssFile : public data::testing::SchemeTablesTest {
protected:
    void addAccount(std::int32_t id, const std::string& acntNo, std::int16_t branch, std::int32_t holder,
                    dao::Date passDate)
    {
        db.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Acnt_No, Brnc_Sno, Indv_Sno, Pass_Date) VALUES (?, ?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {dao::Variant(id), dao::Variant(acntNo), dao::Variant(branch), dao::Variant(holder),
                    dao::Variant(passDate)});
    }
};

TEST_F(ScssFile, NextIdentifiersOnlyInsideTheWriteTransaction)
{
    EXPECT_THROW(NextSCSSId(db), std::logic_error);
    EXPECT_THROW(NextSCSSTranId(db), std::logic_error);
    EXPECT_EQ(drawn(NextSCSSId), 1);
    EXPECT_EQ(drawn(NextSCSSTranId), 1);

    addAccount(41, "1", 1, 1, {});
    addAccount(7, "2", 1, 1, {});
    db.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno) VALUES (41, 0)", dao::opt::FailOnError);
    EXPECT_EQ(drawn(NextSCSSId), 42);
    EXPECT_EQ(drawn(NextSCSSTranId), 1);  // a largest number of 0
    db.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno) VALUES (41, 12)", dao::opt::FailOnError);
    EXPECT_EQ(drawn(NextSCSSTranId), 13);
}

TEST_F(ScssFile, AccountNumberClashesOnlyWithAnotherAccountOfTheBranch)
{
    addAccount(1, "SC100", 3, 10, {});
    addAccount(2, "O'NEIL", 3, 11, {});
    struct Case {
        const char* number;
        std::int32_t own;
        std::int16_t branch;
        bool exists;
    };
    const Case cases[] = {
        {"SC100", 1, 3, false},    // itself
        {"SC100", 0, 3, true},     // a new account
        {"SC100", 2, 3, true},     // another account
        {"SC100", 0, 4, false},    // another branch
        {"SC101", 0, 3, false},
        {"O'NEIL", 0, 3, true},    // a quote is a value, not query text
        {"' OR 1=1 --", 0, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCSSAcntNoExists(c.number, c.own, c.branch, db), c.exists) << c.number << " " << c.own;
}

TEST_F(ScssFile, OneAccountAMonthPerHolderAndBranchByTheOpenDate)
{
    // Account 1 opened 02/03/2011 and passed in April; account 2 of holder
    // 12 opened 10/05/2011 and never passed; account 40000 of holder 13.
    addAccount(1, "A", 3, 10, dmy("04/04/2011"));
    addAccount(2, "B", 3, 12, dao::Date());
    addAccount(40000, "C", 3, 13, dao::Date());
    db.execute("UPDATE SCSS_MAIN SET Open_Date = ? WHERE SCSS_IdNo = 1", dao::opt::FailOnError, {dmy("02/03/2011")});
    db.execute("UPDATE SCSS_MAIN SET Open_Date = ? WHERE SCSS_IdNo = 2", dao::opt::FailOnError, {dmy("10/05/2011")});
    db.execute("UPDATE SCSS_MAIN SET Open_Date = ? WHERE SCSS_IdNo = 40000", dao::opt::FailOnError,
               {dmy("20/07/2011")});
    struct Case {
        std::int32_t holder;
        std::int16_t branch;
        const char* date;
        std::int32_t own;
        bool free;
    };
    const Case cases[] = {
        {10, 3, "31/03/2011", 0, false},  // opened that month
        {10, 3, "01/03/2011", 0, false},
        {10, 3, "15/04/2011", 0, true},   // the month it was passed does not count
        {10, 3, "01/04/2011", 0, true},
        {10, 3, "15/03/2012", 0, true},   // the same month of another year
        {10, 4, "15/03/2011", 0, true},   // another branch
        {11, 3, "15/03/2011", 0, true},   // another holder
        {10, 3, "20/03/2011", 1, true},   // the account itself
        {12, 3, "31/05/2011", 0, false},  // not passed, but opened that month
        {13, 3, "01/07/2011", 0, false},  // an id past 16 bits
        {13, 3, "01/07/2011", 40000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoSCSSInSameMonth(c.holder, c.branch, dmy(c.date), c.own, db), c.free)
            << c.holder << " " << c.date << " own " << c.own;
}

TEST(ScssClose, AmountByCompletedYears)
{
    struct Case {
        const char* closed;
        bool death;
        const char* amount;
    };
    // Before a whole year nothing is paid (the closing is refused), except
    // on death: a death closure pays the whole deposit in any year.
    const Case cases[] = {
        {"08/05/2011", false, "0"},      {"08/05/2011", true, "100000"},  {"09/05/2011", false, "98500"},
        {"09/05/2011", true, "100000"},  {"08/05/2013", false, "98500"},  {"09/05/2013", false, "99000"},
        {"09/05/2013", true, "100000"},  {"08/05/2015", false, "99000"},  {"08/05/2015", true, "100000"},
        {"09/05/2015", false, "100000"}, {"09/05/2020", false, "100000"}, {"08/05/2010", false, "0"},
        {"10/05/2010", true, "100000"},  {"09/05/2010", true, "0"},  // the start date; the day before it
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSCSSCloseAmt(dmy("10/05/2010"), money("100000"), dmy(c.closed), c.death), money(c.amount))
            << c.closed << (c.death ? " (death)" : "");
    EXPECT_EQ(GetSCSSCloseAmt(dmy("10/05/2010"), money("1234.57"), dmy("09/05/2011"), false),
              money("1234.57") - money("18.51855"));
}

// The one-year test counts whole years as the amount does: twelve calendar
// months are not yet a year.
TEST(ScssClose, AllowedOnceAWholeYearIsHeldOrOnDeath)
{
    struct Case {
        const char* start;
        const char* closed;
        bool death;
        bool allowed;
    };
    const Case cases[] = {
        {"10/05/2010", "08/05/2011", false, false}, {"10/05/2010", "09/05/2011", false, true},
        {"10/05/2010", "01/05/2011", false, false},  // the anniversary's month, not yet a year
        {"01/02/2011", "31/01/2012", false, true},   {"01/02/2011", "30/01/2012", false, false},
        {"10/05/2010", "10/05/2010", true, true},    {"10/05/2010", "09/05/2010", true, false},
        {"10/05/2010", "12/12/2010", true, true},    {"10/05/2010", "09/05/2015", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCSSCloseAllowed(dmy(c.start), dmy(c.closed), c.death), c.allowed)
            << c.start << " " << c.closed << (c.death ? " (death)" : "");
    EXPECT_FALSE(SCSSCloseAllowed(dao::Date(), dmy("09/05/2015"), true)) << "an account never passed";
}

class ScssInterest : public data::testing::RulesRatesFixture {
protected:
    void SetUp() override
    {
        RulesRatesFixture::SetUp();
        // A later rate stored first: an account keeps the rate of its start.
        addRateRow("SCSS_InterestRates", {{"Date_efrom", dmy("01/04/2012")}, {"Int_Rate", 9.3}});
        addRateRow("SCSS_InterestRates", {{"Date_efrom", dmy("02/08/2004")}, {"Int_Rate", 9.0}});
    }
    static std::string shown(const std::optional<dao::Currency>& due)
    {
        return due ? due->toString() : std::string("empty");
    }
};

TEST_F(ScssInterest, DueUpToADate)
{
    struct Case {
        const char* start;
        const char* upTo;
        const char* paid;  // "" for none
        const char* due;   // "empty" when nothing is due yet
    };
    const Case cases[] = {
        // 100000 x 9 x 46 / 36500 = 1134.25.
        {"15/02/2012", "31/03/2012", "", "1134"},
        {"15/02/2012", "30/06/2012", "", "3384"},
        {"15/02/2012", "29/06/2012", "", "1134"},
        {"15/02/2012", "20/02/2012", "", "empty"},
        // A year and two quarters after the first quarter end.
        {"15/02/2012", "30/09/2013", "", "14634"},
        {"15/02/2012", "30/09/2012", "30/06/2012", "2250"},
        {"15/02/2012", "29/09/2012", "30/06/2012", "0"},
        // Up to the end of the term: 19 quarters after 31/03/2012, then the
        // 45 days from 01/01/2017 to 14/02/2017 (1109.59).
        {"15/02/2012", "15/02/2017", "", "44994"},
        {"15/02/2012", "01/01/2020", "", "44994"},
        // Paid up to the maturity or later: nothing more, never less.
        {"15/02/2012", "15/02/2017", "14/02/2017", "0"},
        {"15/02/2012", "01/06/2017", "31/03/2017", "empty"},
        // A start on a quarter end earns one day first (24.66), then whole
        // quarters to the end of the term.
        {"31/03/2012", "31/03/2012", "", "25"},
        {"31/03/2012", "31/03/2017", "", "45025"},
        // Started under the later rate: 9.3 %.
        {"15/04/2012", "30/06/2012", "", "1962"},  // 77 days: 1961.92
        // No rate in force on the start date.
        {"15/02/2004", "31/03/2004", "", "0"},
    };
    for (const Case& c : cases) {
        const dao::Date paid = *c.paid ? dmy(c.paid) : dao::Date();
        EXPECT_EQ(shown(GetSCSSIntDue(dmy(c.start), money("100000"), dmy(c.upTo), paid)),
                  std::string(c.due) == "empty" ? "empty" : money(c.due).toString())
            << c.start << " to " << c.upTo << " paid " << c.paid;
    }
}

TEST_F(ScssInterest, AQuarterEndingOnAHolidayIsDueTheWorkingDayBefore)
{
    std::set<double> holidays{dmy("30/09/2012").serialValue()};
    kd::data::holidayCalendar().provide(kd::test::holidayStep([&](dao::Date& due, dao::Date tran) {
        while (holidays.count(due.serialValue())) due = due.addDays(-1);
        return tran >= due;
    }));
    EXPECT_EQ(GetSCSSIntDue(dmy("15/02/2012"), money("100000"), dmy("29/09/2012"), {}), money("5634"));
    EXPECT_EQ(GetSCSSIntDue(dmy("15/02/2012"), money("100000"), dmy("28/09/2012"), {}), money("3384"));
    holidays.clear();
    EXPECT_EQ(GetSCSSIntDue(dmy("15/02/2012"), money("100000"), dmy("29/09/2012"), {}), money("3384"));
}

TEST(ScssQuarters, NextAndPreviousQuarterDates)
{
    struct Case {
        const char* date;
        const char* next;
        const char* prev;
    };
    const Case cases[] = {
        {"15/01/2012", "30/04/2012", "31/10/2011"}, {"31/03/2012", "30/06/2012", "31/12/2011"},
        {"30/11/2011", "29/02/2012", "31/08/2011"}, {"31/05/2013", "31/08/2013", "28/02/2013"},
        {"31/03/2100", "30/06/2100", "31/12/2099"}, {"30/11/2099", "28/02/2100", "31/08/2099"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextQtrDate(dmy(c.date)), dmy(c.next)) << c.date;
        EXPECT_EQ(PrevQtrDate(dmy(c.date)), dmy(c.prev)) << c.date;
    }
}

TEST(ScssQuarters, AnInvalidDateIsReportedAndGivesTheZeroDate)
{
    std::vector<std::string> messages;
    kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([&](const std::string&, const std::string& text) { messages.push_back(text); }));
    EXPECT_TRUE(NextQtrDate(dao::Date()).isZero());
    EXPECT_TRUE(PrevQtrDate(dmy("31/12/2199")).isZero());
    EXPECT_EQ(NextQtrDate(dmy("01/01/1900")), dmy("30/04/1900"));
    kd::data::userMessages().clear();
    EXPECT_EQ(messages, (std::vector<std::string>{"Invalid Date Format", "Invalid Date Format"}));
}

}  // namespace
}  // namespace kd::schemes::scss
