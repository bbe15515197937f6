// A list view's stepped year and its sums line: the year bound to the query
// at each reading, stepped with "<" and ">" and the sums under the grid
// worked out again over the rows each reading lists.
#include "data_fixture.h"

#include <ui/browseview.h>
#include <ui/year_step.h>

#include <widgets/messages.h>

#include <testsupport/dao_print.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace kd::test {
namespace {

using ui::BrowseDesc;
using ui::BrowseWindow;

// Checks a list's year stepper and its sums line against five dated rows, and the date arithmetic
// of yearStepped by itself. desc() ties the parts together: the stepper binds :Yr, moreCriteria
// works :YrEnd out from it and notes the year in bound, the query lists the rows between the two,
// and the sums boxes add up what was listed. The tests then compare the keys, the box texts and
// the number of readings after each tick, step or Refresh.
struct YearSumsRow {
    int id;
    dao::Date date;
    long paise;
};

// Two rows either side of the 31 March / 1 April turn of 2020, and one
// in each of the years before and after.
const YearSumsRow kYearSumsRows[] = {
    {1, dao::Date::fromYmd(2019, 5, 1), 10000},
    {2, dao::Date::fromYmd(2020, 3, 31), 20000},
    {3, dao::Date::fromYmd(2020, 4, 1), 30000},
    {4, dao::Date::fromYmd(2021, 2, 10), 40000},
    {5, dao::Date::fromYmd(2021, 6, 1), 50000},
};

class BrowseYearSums : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::TableDef def = gdbAgent.createTableDef("YRSM");
        def.appendField(def.createField("Id", dao::DataType::Long));
        def.appendField(def.createField("Dt", dao::DataType::Date));
        def.appendField(def.createField("Amt", dao::DataType::Currency));
        gdbAgent.appendTableDef(def);
        dao::Recordset rs = gdbAgent.openRecordset("YRSM", dao::RecordsetType::Table);
        for (const YearSumsRow& r : kYearSumsRows) {
            rs.addNew();
            rs.setValue("Id", r.id);
            rs.setValue("Dt", r.date);
            // A unit is a hundredth of a paisa, hence the factor: 10000 paise become 1000000
            // units, shown as 100.00.
            rs.setValue("Amt", dao::Currency::fromUnits(r.paise * 100));
            rs.update();
        }
        rs.close();
    }
    void TearDown() override
    {
        // No test here expects a message, so one that was raised fails the test with its text.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message: " << m.text;
        DataFixture::TearDown();
    }

    // The rows of the year bound as :Yr (all of them while it is Null); the
    // year's end is worked out from the bound year, so the year is there
    // before the description's own criteria.
    BrowseDesc desc()
    {
        // Not static, as moreCriteria below captures this to write to bound; a window made from it
        // must not outlive the fixture.
        BrowseDesc d;
        d.caption = "Year Sums";
        d.database = &gdbAgent;
        // Twice is a placeholder of 0 in the query, there to give the column a place; its value
        // comes from computed below.
        d.query.sql = "SELECT Id, Dt, Amt, 0 AS Twice FROM YRSM";
        d.query.defaultOrder = "Id";
        d.query.columns = {
            {"Dt", "Date", dao::ColumnKind::Date, "", 10, "", false},
            {"Amt", "Amount", dao::ColumnKind::Money, "##,##0.00", 12, "", false},
            {"Twice", "Twice", dao::ColumnKind::Money, "##,##0.00", 12, "", false},
        };
        d.keyColumn = "Id";
        // The end is left out, so a day belongs to one year: with :Yr at 1 April 2019, row 2 of 31
        // March 2020 is listed and row 3 of 1 April 2020 is not.
        d.where = "(:Yr IS NULL OR (Dt >= :Yr AND Dt < :YrEnd))";
        // Called once for each reading, with Yr already among the parameters. That makes the
        // length of bound a count of the readings.
        d.moreCriteria = [this](ui::BrowseCriteria& c) {
            const dao::Variant year = c.params.at("Yr");
            bound.push_back(year.isNull() ? std::nullopt : std::optional<dao::Date>(year.toDate()));
            // Set also when there is no year, as Null, because the condition names :YrEnd in
            // either case. A year from 1 April 2020 ends before 1 April 2021.
            c.params["YrEnd"] = year.isNull() ? dao::Variant(dao::Null)
                                              : dao::Variant(dao::Date::fromYmd(year.toDate().year() + 1, 4, 1));
        };
        // Worked out row by row from the amount read. Its sum follows these values and not the
        // query's 0: amounts of 700.00 give 1,400.00.
        d.computed["Twice"] = [](dao::Recordset& r) { return dao::Variant(r.value("Amt").toCurrency() * 2); };
        d.yearStep = ui::BrowseYearStep{
            .param = "Yr",
            .checkCaption = "Year Wise",
            .label = [](dao::Date day) { return std::to_string(day.year()) + "-" + std::to_string(day.year() % 100 + 1); },
            .yearStart = [](dao::Date day) { return dao::Date::fromYmd(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1); }};
        // A box is found by its name and adds up its column. blankWhenEmpty is left as it is, and
        // the boxes are then blank when no row is listed.
        d.sums = ui::BrowseSums{.caption = "Total :",
                                .boxes = {{.name = "txtAmt", .column = "Amt"}, {.name = "txtTwice", .column = "Twice"}}};
        return d;
    }

    static std::vector<long> keys(BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<long> k;
        for (int r = 0; r < w.model()->rowCount(); ++r) k.push_back(w.model()->key(r).toLong());
        return k;
    }
    static std::string boxText(BrowseWindow& w, const char* name)
    {
        QLineEdit* box = w.sumBox(name);
        // A missing box gives a text naming it, so the comparison fails readably where a null
        // pointer would end the run.
        return box ? box->text().toStdString() : std::string("<no box ") + name + ">";
    }

    // The year bound at each reading, oldest first; nullopt stands for all time.
    std::vector<std::optional<dao::Date>> bound;
    widgets::ScriptedAnswers answers;
};

TEST_F(BrowseYearSums, TheTickStartsOnTodaysYearAndEachStepReadsThatYearsRowsAndSums)
{
    // Fixes today for the whole test, and so the year the tick starts on. It has to be made before
    // the window and live as long as the steps.
    const dao::ClockScope day{dao::Date::fromYmd(2020, 6, 15)};
    BrowseWindow w(desc());
    ASSERT_NE(w.yearCheck(), nullptr);
    EXPECT_FALSE(w.yearCheck()->isChecked());
    EXPECT_FALSE(w.findChild<QGroupBox*>("fraYear")->isEnabled());
    EXPECT_EQ(w.yearBox()->text().toStdString(), "");
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(boxText(w, "txtAmt"), "1,500.00");
    // Building the window read the list once; fetching the remaining rows in keys() did not count
    // as another reading.
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_FALSE(bound.back().has_value());

    struct Step {
        const char* press;  // "" : the tick
        const char* year;
        dao::Date start;
        std::vector<long> rows;
        const char* amount;
        const char* twice;
    };
    // The order matters, as each step starts from the year the one before left. The tick gives
    // 2020-21 with rows 3 and 4, 300.00 + 400.00 = 700.00; two steps back reach 2018-19, which has
    // no rows and so blank boxes.
    const Step steps[] = {
        {"", "2020-21", dao::Date::fromYmd(2020, 4, 1), {3, 4}, "700.00", "1,400.00"},
        {"cmdPrev", "2019-20", dao::Date::fromYmd(2019, 4, 1), {1, 2}, "300.00", "600.00"},
        {"cmdPrev", "2018-19", dao::Date::fromYmd(2018, 4, 1), {}, "", ""},
        {"cmdNext", "2019-20", dao::Date::fromYmd(2019, 4, 1), {1, 2}, "300.00", "600.00"},
        {"cmdNext", "2020-21", dao::Date::fromYmd(2020, 4, 1), {3, 4}, "700.00", "1,400.00"},
        {"cmdNext", "2021-22", dao::Date::fromYmd(2021, 4, 1), {5}, "500.00", "1,000.00"},
    };
    for (const Step& s : steps) {
        const std::size_t readings = bound.size();
        if (*s.press)
            QTest::mouseClick(w.findChild<QPushButton*>(s.press), Qt::LeftButton);
        else
            w.yearCheck()->setChecked(true);
        EXPECT_TRUE(w.findChild<QGroupBox*>("fraYear")->isEnabled()) << s.year;
        EXPECT_EQ(w.yearBox()->text().toStdString(), s.year);
        // Exactly one reading for each press: none would leave old rows in place, and two would
        // read the list twice for one step.
        ASSERT_EQ(bound.size(), readings + 1) << s.year;
        EXPECT_EQ(bound.back(), std::optional<dao::Date>(s.start)) << s.year;
        EXPECT_EQ(w.chosenYear(), std::optional<dao::Date>(s.start)) << s.year;
        EXPECT_EQ(keys(w), s.rows) << s.year;
        EXPECT_EQ(boxText(w, "txtAmt"), s.amount) << s.year;
        EXPECT_EQ(boxText(w, "txtTwice"), s.twice) << s.year;
    }

    // Off again: all time, the box blank and the stepper disabled.
    w.yearCheck()->setChecked(false);
    EXPECT_EQ(w.yearBox()->text().toStdString(), "");
    EXPECT_FALSE(w.findChild<QGroupBox*>("fraYear")->isEnabled());
    EXPECT_FALSE(bound.back().has_value());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(boxText(w, "txtTwice"), "3,000.00");
}

TEST_F(BrowseYearSums, SumsFollowTheRowsReadAgainAfterTheFileChanged)
{
    BrowseWindow w(desc());
    EXPECT_EQ(boxText(w, "txtAmt"), "1,500.00");
    // Row 5 goes from 500.00 to 123.45, so the sum becomes 1,500.00 - 500.00 + 123.45 = 1,123.45,
    // and Twice is double that.
    gdbAgent.execute("UPDATE YRSM SET Amt = ? WHERE Id = ?", dao::opt::None, {dao::Variant(dao::Currency::fromUnits(12345 * 100)), 5});
    EXPECT_EQ(boxText(w, "txtAmt"), "1,500.00");  // until the list is read again
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(boxText(w, "txtAmt"), "1,123.45");
    EXPECT_EQ(boxText(w, "txtTwice"), "2,246.90");
}

TEST_F(BrowseYearSums, ABoxMayWorkItsTextFromTheSumsOfTheRowsCountedAndStayFilledWhenNothingIsListed)
{
    BrowseDesc d = desc();
    // The year's step, condition and criteria go together: the latter two use Yr, which is bound
    // by the step.
    d.yearStep.reset();
    d.where.clear();
    d.moreCriteria = nullptr;
    d.sums = ui::BrowseSums{
        .boxes = {{.caption = "Amount", .name = "txtAmt", .column = "Amt"},
                  {.caption = "Net",
                   .name = "txtNet",
                   .text = [](const std::map<std::string, dao::Currency>& s) {
                       // The sums come keyed by column. Twice belongs to a box listed after this
                       // one, so all the sums must be ready before the text is made. 2400 - 1200
                       // gives a plain "1200", without the column's format.
                       return QString::fromStdString(dao::Variant(s.at("Twice") - s.at("Amt")).toString());
                   }},
                  {.name = "txtTwice", .column = "Twice"}},
        // Rows dated before 1 April 2020 are not counted.
        .counts = [](const ui::BrowseModel& m, int row) {
            // 1 April itself counts, so rows 3, 4 and 5 add up to 1,200.00, though all five rows
            // are listed.
            return !(m.value(row, m.columnOf("Dt")).toDate() < dao::Date::fromYmd(2020, 4, 1));
        },
        .blankWhenEmpty = false};
    d.filters.push_back(ui::BrowseFilter::text("Id", "Id", "IdIs", ui::BrowseFilter::Match::Number));
    BrowseWindow w(d);
    EXPECT_EQ(boxText(w, "txtAmt"), "1,200.00");
    EXPECT_EQ(boxText(w, "txtTwice"), "2,400.00");
    EXPECT_EQ(boxText(w, "txtNet"), "1200");
    auto* id = qobject_cast<QLineEdit*>(w.filterControl(0));
    ASSERT_NE(id, nullptr);
    id->setText("9");  // no such row
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(w.model()->rowCount(), 0);
    // With blankWhenEmpty off, an empty list shows its zero sums: formatted in a column's box, and
    // as a plain 0 in Net, whose text is still worked out.
    EXPECT_EQ(boxText(w, "txtAmt"), "0.00");
    EXPECT_EQ(boxText(w, "txtNet"), "0");
}

TEST(YearStepped, StepsAYearWithinTheDatesAndBoundsItMayHold)
{
    using B = std::optional<std::pair<dao::Date, dao::Date>>;
    const B none;
    // Both ends may be reached: a step from 1 April 2020 to 1 April 2021 is taken, the next one is
    // refused.
    const B bounds = std::pair{dao::Date::fromYmd(2019, 4, 1), dao::Date::fromYmd(2021, 4, 1)};
    struct Case {
        dao::Date from;
        int by;
        B limits;
        std::optional<dao::Date> to;
    };
    // A refused step gives nullopt, not the nearest date allowed. 29 February falls back to the
    // 28th in a year without it, and with no limits given, steps from 9998 to 9999 and from 100 to
    // 99 are still refused.
    const Case cases[] = {
        {dao::Date::fromYmd(2020, 6, 15), -1, none, dao::Date::fromYmd(2019, 6, 15)},
        {dao::Date::fromYmd(2020, 2, 29), 1, none, dao::Date::fromYmd(2021, 2, 28)},
        {dao::Date::fromYmd(9998, 4, 1), 1, none, std::nullopt},
        {dao::Date::fromYmd(100, 4, 1), -1, none, std::nullopt},
        {dao::Date::fromYmd(2020, 4, 1), 1, bounds, dao::Date::fromYmd(2021, 4, 1)},
        {dao::Date::fromYmd(2021, 4, 1), 1, bounds, std::nullopt},
        {dao::Date::fromYmd(2019, 4, 1), -1, bounds, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::yearStepped(c.from, c.by, c.limits), c.to) << c.from.toDmy() << " " << c.by;
}

}  // namespace
}  // namespace kd::test
