// The post office's holidays: dates from the weekly rules and festivals,
// writing and replacing them, stepping a due date back over them and the
// start-up check that they reach today.

#include <masters/holidays.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <widgets/messages.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kd::masters::holidays {
namespace {

namespace msgbox = widgets::msgbox;

// Throws on text that is no date, so a mistyped test table fails with the text in the message.
dao::Date D(const std::string& dmy)
{
    const auto d = dao::Date::fromDmy(dmy);
    if (!d) throw std::invalid_argument("bad date " + dmy);
    return *d;
}

// Turns dates into text so that a failed comparison prints readable lists.
std::vector<std::string> dmy(const std::vector<dao::Date>& dates)
{
    std::vector<std::string> out;
    for (const dao::Date& d : dates) out.push_back(d.toDmy());
    return out;
}

// Builds a weekly rule in stored numbers, without idNo, srNo or festYear. The first two are given
// when the rule is written, and festYear reads back empty for weekly rules.
HolidayRule weekly(int whichth, int weekday, const std::string& from, const std::string& upTo)
{
    HolidayRule r;
    r.type = kRegular;
    r.whichthDay = whichth;
    r.dayWeek = weekday;
    r.from = D(from);
    r.upTo = D(upTo);
    r.occasion = kRegularText;
    return r;
}

// A festival covers one day, so both ends of its range are the same. The name is kept as given
// here, and the capitals appear only in the stored rule.
HolidayRule festival(const std::string& name, const std::string& date, const std::string& year)
{
    HolidayRule r;
    r.type = kFestival;
    r.from = r.upTo = D(date);
    r.festYear = year;
    r.occasion = name;
    return r;
}

// Weekdays count from 1 for Sunday, the numbering that weekday() returns and the rules store.
constexpr int Sun = 1, Mon = 2, Tue = 3, Wed = 4, Fri = 6, Sat = 7;
// The stored frequency is one above the ordinal, because Every comes before First in the list.
constexpr int Second = 3, Third = 4, Fourth = 5;

// The century years are the edge: 2000 divides by 400 and has 29 days in February, while 1900 and
// 2100 divide only by 100 and have 28.
TEST(HolidayDays, DaysInMonthFollowsTheGregorianLeapYears)
{
    const struct {
        const char* date;
        int days;
    } cases[] = {
        {"10/02/2000", 29}, {"10/02/1900", 28}, {"10/02/2100", 28}, {"10/02/2024", 29}, {"10/02/2023", 28},
        {"10/01/2023", 31}, {"10/04/2023", 30}, {"10/06/2023", 30}, {"10/09/2023", 30}, {"10/11/2023", 30},
        {"31/12/2023", 31}, {"01/08/2023", 31},
    };
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(D(c.date)), c.days) << c.date;
}

// Both ends of the range count. A monthly rule looks at each month by itself and skips the month
// when its day does not exist or lies outside the range, without taking a neighbouring week.
TEST(HolidayDays, WeeklyRulesGiveTheirDatesWithinTheRange)
{
    const struct {
        const char* what;
        HolidayRule rule;
        // The weekday that an Every rule already covers, or 0 for none. A monthly rule on that
        // weekday yields nothing, while the Every rule itself is unaffected.
        int everyWeekday;
        std::vector<std::string> dates;
    } cases[] = {
        {"every Sunday from a Wednesday, the last day included", weekly(kEvery, Sun, "05/01/2011", "23/01/2011"), 0,
         {"09/01/2011", "16/01/2011", "23/01/2011"}},
        {"every Saturday across the year end", weekly(kEvery, Sat, "24/12/2011", "07/01/2012"), 0,
         {"24/12/2011", "31/12/2011", "07/01/2012"}},
        {"first Monday across the year end", weekly(kFirst, Mon, "01/12/2011", "31/01/2012"), 0,
         {"05/12/2011", "02/01/2012"}},
        {"third Saturday of May", weekly(Third, Sat, "01/05/2011", "31/05/2011"), 0, {"21/05/2011"}},
        {"fourth Saturday of May", weekly(Fourth, Sat, "01/05/2011", "31/05/2011"), 0, {"28/05/2011"}},
        {"fifth Sunday where there is one", weekly(kFifth, Sun, "01/05/2011", "31/05/2011"), 0, {"29/05/2011"}},
        {"fifth Saturday skips months with four", weekly(kFifth, Sat, "01/04/2011", "31/07/2011"), 0,
         {"30/04/2011", "30/07/2011"}},
        {"fifth Tuesday in a leap February: none", weekly(kFifth, Tue, "01/02/2012", "29/02/2012"), 0, {}},
        {"fifth Wednesday in a leap February", weekly(kFifth, Wed, "01/02/2012", "29/02/2012"), 0, {"29/02/2012"}},
        {"last Friday on the last day of the range", weekly(kLast, Fri, "01/12/2011", "30/12/2011"), 0,
         {"30/12/2011"}},
        {"last Friday after the range", weekly(kLast, Fri, "01/12/2011", "29/12/2011"), 0, {}},
        {"last Saturday across the year end", weekly(kLast, Sat, "01/12/2011", "31/01/2012"), 0,
         {"31/12/2011", "28/01/2012"}},
        {"second Saturday before From is skipped that month", weekly(Second, Sat, "10/01/2011", "28/02/2011"), 0,
         {"12/02/2011"}},
        {"a monthly rule on the Every weekday gives nothing", weekly(Second, Sun, "01/01/2011", "31/03/2011"), Sun,
         {}},
        {"the Every rule itself is not held back", weekly(kEvery, Sun, "01/01/2011", "16/01/2011"), Sun,
         {"02/01/2011", "09/01/2011", "16/01/2011"}},
        {"an unknown frequency gives nothing", weekly(9, Sat, "01/01/2011", "31/03/2011"), 0, {}},
    };
    // February 2012 begins on a Wednesday, so its Wednesdays are 1, 8, 15, 22 and 29 and there is
    // a fifth. Its Tuesdays end with the fourth, on the 28th, and that case gives no date.
    for (const auto& c : cases) EXPECT_EQ(dmy(ruleDates(c.rule, c.everyWeekday)), c.dates) << c.what;
}

TEST(HolidayDays, SecondSaturdayOverAYearGivesOneDateAMonth)
{
    // Called without the second argument, so no weekday is held back.
    const std::vector<dao::Date> dates = ruleDates(weekly(Second, Sat, "01/01/2011", "31/12/2011"));
    // The loop below ties index to month, so the count has to be right before it runs.
    ASSERT_EQ(dates.size(), 12u);
    EXPECT_EQ(dates.front().toDmy(), "08/01/2011");
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(dates[i].month(), static_cast<int>(i) + 1);
        EXPECT_EQ(dates[i].weekday(), Sat);
        // The first Saturday falls on one of the days 1 to 7, which puts the second between 8 and
        // 14 in any month.
        EXPECT_GE(dates[i].day(), 8);
        EXPECT_LE(dates[i].day(), 14);
    }
}

TEST(HolidayDays, AFestivalOnAGeneratedDayLeavesTheGeneratedOne)
{
    // the festival comes first in the list but weekly rules are written first
    const std::vector<HolidayDate> dates = holidayDates(
        {festival("Holi", "09/01/2011", "2011"), festival("Pongal", "14/01/2011", "2011"),
         weekly(kEvery, Sun, "01/01/2011", "16/01/2011")});
    // This is the order of writing and not of dates: the weekly rule's Sundays first, then Pongal
    // on the 14th after the 16th. Holi falls on Sunday 09/01 and leaves no row of its own.
    const std::vector<HolidayDate> expected = {
        {"2011", D("02/01/2011"), "REGULAR", true},
        {"2011", D("09/01/2011"), "REGULAR", true},
        {"2011", D("16/01/2011"), "REGULAR", true},
        {"2011", D("14/01/2011"), "Pongal", false},
    };
    EXPECT_EQ(dates, expected);
}

// Gives each test a new file with both holiday tables empty and records any message box. The tests
// call the functions directly, without a form.
class HolidayFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(dir_.isValid());
        db = ws().createDatabase(dir_.path().toStdString() + "/POS01.QDW");
        data::DBCreate::CreateTblHldy_Mast(db);
        data::DBCreate::CreateTblHldy_Tran(db);
    }
    void TearDown() override
    {
        // SetUp may have stopped before the database was made, so db is checked first.
        if (db && db.isOpen()) db.close();
    }
    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    // Writes rows straight into the dates table without any rule, so a test can choose exactly
    // which days are holidays. The year is cut from the text, so "05/02/2011" gives "2011", and
    // the text must have two-digit days and months.
    void addDates(const std::vector<std::string>& dates)
    {
        for (const std::string& d : dates)
            db.execute("INSERT INTO Hldy_Tran (Year, Hldy_Date, Hldy_Occass, AutoGener) VALUES (?, ?, ?, ?)",
                       dao::opt::None,
                       {dao::Variant(d.substr(6)), dao::Variant(D(d)), dao::Variant("REGULAR"), dao::Variant(true)});
    }

    dao::Database db;
    widgets::ScriptedAnswers answers;

private:
    // Declared last and so destroyed first. The database in it must be closed by TearDown before
    // that.
    QTemporaryDir dir_;
};

TEST_F(HolidayFileTest, AppendWritesRulesThenDatesUnderOneNumber)
{
    // The value is the number the next save will use: 1 in an empty file, and 2 after the first
    // save below.
    EXPECT_EQ(GetLastIDNO(db), 1);
    // Sunday is passed as the weekday the Every rule covers. The monthly rule here is on Saturday,
    // so it still gives its date, 08/01.
    appendHolidays(db,
                   {festival("diwali", "09/01/2011", "2011"), weekly(kEvery, Sun, "01/01/2011", "16/01/2011"),
                    weekly(Second, Sat, "01/01/2011", "31/01/2011"), festival("Pongal", "14/01/2011", "2011")},
                   Sun);
    const std::vector<HolidayRule> rules = readRules(db);
    ASSERT_EQ(rules.size(), 4u);
    // index order: weekly rules by From, then festivals by date
    EXPECT_EQ(rules[0].type, kRegular);
    // Both weekly rules start on 01/01/2011, so their order between themselves is not tested.
    EXPECT_EQ(rules[1].type, kRegular);
    EXPECT_EQ(rules[2].occasion, "DIWALI");
    EXPECT_EQ(rules[2].festYear, "2011");
    EXPECT_EQ(rules[2].srNo, 1);
    EXPECT_EQ(rules[3].occasion, "PONGAL");
    // srNo starts again at 1 for festivals and follows the order given, with diwali first and
    // Pongal second.
    EXPECT_EQ(rules[3].srNo, 2);
    for (const HolidayRule& r : rules) EXPECT_EQ(r.idNo, 1);
    EXPECT_EQ(rules[0].occasion, "REGULAR");
    EXPECT_EQ(rules[0].festYear, "");

    // Diwali falls on Sunday 09/01, so that day is held once, as the generated row. The five dates
    // come back sorted although Pongal was written last.
    const std::vector<HolidayDate> expected = {
        {"2011", D("02/01/2011"), "REGULAR", true}, {"2011", D("08/01/2011"), "REGULAR", true},
        {"2011", D("09/01/2011"), "REGULAR", true}, {"2011", D("14/01/2011"), "Pongal", false},
        {"2011", D("16/01/2011"), "REGULAR", true},
    };
    EXPECT_EQ(readDates(db), expected);

    // a later save gets the next number and keeps the dates already held
    EXPECT_EQ(GetLastIDNO(db), 2);
    // New Year falls on 02/01, which is already a holiday. Its rule is stored, but of the two
    // festivals only Republic Day adds a date, making six.
    appendHolidays(db, {festival("New Year", "02/01/2011", "2011"), festival("Republic Day", "26/01/2011", "2011")});
    const std::vector<HolidayRule> after = readRules(db);
    ASSERT_EQ(after.size(), 6u);
    // festivals by date: NEW YEAR, DIWALI, PONGAL, REPUBLIC DAY
    EXPECT_EQ(after[2].occasion, "NEW YEAR");
    EXPECT_EQ(after[2].idNo, 2);
    EXPECT_EQ(after[2].srNo, 1);
    EXPECT_EQ(after[5].occasion, "REPUBLIC DAY");
    EXPECT_EQ(after[5].idNo, 2);
    EXPECT_EQ(after[5].srNo, 2);
    const std::vector<HolidayDate> dates = readDates(db);
    ASSERT_EQ(dates.size(), 6u);
    EXPECT_EQ(dates[0], (HolidayDate{"2011", D("02/01/2011"), "REGULAR", true}));
    EXPECT_EQ(dates[5], (HolidayDate{"2011", D("26/01/2011"), "Republic Day", false}));
    EXPECT_EQ(answers.count(), 0u);
}

// The two saves before have numbers 1 and 2. After the replacement, numbering starts again at 1
// and none of the January Sundays is left.
TEST_F(HolidayFileTest, ReplaceLeavesOnlyTheNewRulesAndTheirDates)
{
    appendHolidays(db, {weekly(kEvery, Sun, "01/01/2011", "31/01/2011")});
    appendHolidays(db, {festival("Holi", "19/03/2011", "2011")});
    replaceHolidays(db, {weekly(Second, Sat, "01/02/2011", "31/03/2011"), festival("Ugadi", "04/04/2011", "2011")});
    const std::vector<HolidayRule> rules = readRules(db);
    ASSERT_EQ(rules.size(), 2u);
    for (const HolidayRule& r : rules) EXPECT_EQ(r.idNo, 1);
    EXPECT_EQ(rules[1].occasion, "UGADI");
    EXPECT_EQ(readDates(db), (std::vector<HolidayDate>{{"2011", D("12/02/2011"), "REGULAR", true},
                                                       {"2011", D("12/03/2011"), "REGULAR", true},
                                                       {"2011", D("04/04/2011"), "Ugadi", false}}));
}

TEST_F(HolidayFileTest, AReplaceThatFailsHalfWayLeavesTheOldRulesAndDates)
{
    appendHolidays(db, {weekly(kEvery, Sun, "01/01/2011", "31/01/2011"), festival("Holi", "19/03/2011", "2011")},
                   Sun);
    const std::vector<HolidayRule> rulesBefore = readRules(db);
    const std::vector<HolidayDate> datesBefore = readDates(db);
    // Five Sundays and Holi. Without stored rows to lose, the comparison after the failure would
    // prove nothing.
    ASSERT_EQ(datesBefore.size(), 6u);
    // the festival's name is too long for its field: it fails after the old
    // rows are gone and the weekly rule is written
    EXPECT_THROW(replaceHolidays(db, {weekly(kEvery, Sat, "01/01/2012", "31/12/2012"),
                                      festival(std::string(31, 'x'), "26/01/2012", "2012")}),
                 dao::Error);
    const std::vector<HolidayRule> rulesAfter = readRules(db);
    // The sizes must match before the loop, which reads both lists by the same index.
    ASSERT_EQ(rulesAfter.size(), rulesBefore.size());
    for (std::size_t i = 0; i < rulesAfter.size(); ++i) {
        EXPECT_EQ(rulesAfter[i].type, rulesBefore[i].type);
        EXPECT_EQ(rulesAfter[i].from, rulesBefore[i].from);
        EXPECT_EQ(rulesAfter[i].occasion, rulesBefore[i].occasion);
    }
    EXPECT_EQ(readDates(db), datesBefore);
    // A transaction left open would swallow later writes, so a failed replacement must end it as
    // well as undo it.
    EXPECT_FALSE(dao::anyTransactionOpen());
}

TEST_F(HolidayFileTest, StepBackMovesOverHolidaysToTheWorkingDayBefore)
{
    // a festival Saturday with its Sunday, and a holiday on a month's first day
    addDates({"05/02/2011", "06/02/2011", "01/03/2011"});
    // due is moved back one day at a time while it is a holiday. From 06/02 it passes 05/02 and
    // stops at 04/02. The result is true in the rows where tran is the day reached and false where
    // tran is still earlier. due is moved even when the result is false.
    const struct {
        const char* due;
        const char* tran;
        const char* moved;
        bool reached;
    } cases[] = {
        {"07/02/2011", "07/02/2011", "07/02/2011", true},   // no holiday
        {"07/02/2011", "06/02/2011", "07/02/2011", false},
        {"05/02/2011", "04/02/2011", "04/02/2011", true},   // one holiday
        {"06/02/2011", "04/02/2011", "04/02/2011", true},   // over two in a row
        {"06/02/2011", "03/02/2011", "04/02/2011", false},
        {"01/03/2011", "28/02/2011", "28/02/2011", true},   // back into the month before
        {"01/03/2011", "27/02/2011", "28/02/2011", false},
    };
    for (const auto& c : cases) {
        // The function changes its argument, so each case starts with a new date.
        dao::Date due = D(c.due);
        EXPECT_EQ(StepBackHoliday(db, due, D(c.tran)), c.reached) << c.due << " on " << c.tran;
        EXPECT_EQ(due.toDmy(), c.moved) << c.due << " on " << c.tran;
    }
}

// The same step back, but over dates made from rules: Saturday 05/02 comes from the festival and
// Sunday 06/02 from the weekly rule.
TEST_F(HolidayFileTest, StepBackOverGeneratedRulesAndFestivals)
{
    appendHolidays(db, {weekly(kEvery, Sun, "01/01/2011", "31/12/2011"), festival("Festival", "05/02/2011", "2011")});
    dao::Date due = D("06/02/2011");
    EXPECT_TRUE(StepBackHoliday(db, due, D("04/02/2011")));
    EXPECT_EQ(due.toDmy(), "04/02/2011");
}

TEST_F(HolidayFileTest, CheckWarnsUnlessTheDatesReachToday)
{
    // The day is passed in, so the cases do not depend on when the test runs.
    const dao::Date today = D("15/06/2026");
    const std::string middle = "\r\n First Define the Holidays of Post Office \r\n";
    const std::string counted = "Otherwise no Holiday will be counted in this Software.";
    // The latest stored date decides the text. No date at all, a latest date in an earlier year
    // and a latest date earlier in this year have their own wordings, and a date on today or later
    // raises no box.
    const struct {
        std::vector<std::string> dates;
        std::string text;  // empty: no box
    } cases[] = {
        {{}, "Holidays (Regular and Festivals) are Not defined " + middle + counted},
        {{"01/01/2025", "31/12/2025"}, "Holidays (Regular and Festivals) for current Year are Not defined " + middle + counted},
        {{"14/06/2026"}, "Holidays (Regular and Festivals) after Today's Date are Not defined " + middle + counted},
        {{"01/01/2026"}, "Holidays (Regular and Festivals) after Today's Date are Not defined " + middle + counted},
        {{"15/06/2026"}, ""},
        {{"01/01/2026", "31/12/2026"}, ""},
    };
    for (const auto& c : cases) {
        db.execute("DELETE FROM Hldy_Tran");
        addDates(c.dates);
        answers.clear();
        CheckHolidaysDefined(db, today);
        if (c.text.empty()) {
            EXPECT_EQ(answers.count(), 0u) << (c.dates.empty() ? "" : c.dates.back());
            continue;
        }
        ASSERT_EQ(answers.count(), 1u) << c.text;
        EXPECT_EQ(answers.last().text, c.text);
        EXPECT_EQ(answers.last().title, "Kalvo Dunet");
        EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Information);
    }
}

TEST_F(HolidayFileTest, CheckMakesAMissingDateTableAndWarns)
{
    // A file without the dates table must not stop the check. The table is made and, being empty,
    // leads to the same warning as no holidays.
    db.deleteTableDef("Hldy_Tran");
    CheckHolidaysDefined(db, D("15/06/2026"));
    EXPECT_TRUE(db.hasTable("Hldy_Tran"));
    ASSERT_EQ(answers.count(), 1u);
    // The first 49 characters are enough to tell this text from the ones about the current year
    // and about today's date.
    EXPECT_EQ(answers.last().text.substr(0, 49), "Holidays (Regular and Festivals) are Not defined ");
}

// Runs the check the way the program calls it, without arguments, through the installed calendar
// and the shared database. The dates table is empty, so the message is the same on any day.
TEST_F(HolidayFileTest, InstalledCheckRunsOnTheSchemeFile)
{
    dao::Database saved = gdbPos;
    gdbPos = db;
    kd::data::holidayCalendar().provide(std::make_shared<HolidayMaster>());
    data::modHolidayPO::CheckHolidaysDefined();
    // The calendar and gdbPos are shared by the whole program. Both are put back before the first
    // ASSERT, which would leave the test at once if it failed.
    kd::data::holidayCalendar().clear();
    gdbPos = saved;
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.substr(0, 49), "Holidays (Regular and Festivals) are Not defined ");
}

}  // namespace
}  // namespace kd::masters::holidays
