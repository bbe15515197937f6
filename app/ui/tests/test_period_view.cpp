// The period lists: the panel of month, quarter and financial-year lists
// spanning the rows' years, only the chosen kind's lists counting, the
// prompts for what is missing, "No Entry Found", the figures under the grid;
// a year's four quarters with their grand total and what it earned.
#include "data_fixture.h"

#include <ui/period_view.h>

#include <widgets/messages.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::test {
namespace {

using ui::PeriodFilter::FinYear;
using ui::PeriodFilter::Month;
using ui::PeriodFilter::Quarter;
using ui::PeriodFilter::QuarterYear;
using ui::PeriodFilter::Year;

// Checks the period lists against four rows in a PRDS table, from the entries picked in the panel
// to the rows listed and the figures shown. The fixture's listDesc builds the filters from the
// rows' span of dates, and sums works out the figures with the list's own criteria, noting each
// period it is asked for. pick and option act as the user does, and figures, keys and entries read
// the window back. A message left in answers at the end fails the test, so a test that expects one
// takes it.
dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

//   id agent date              amount
//   1  3     05/04/2022        1000.00
//   2  3     30/06/2022 17:00   250.00
//   3  4     10/06/2022         500.00
//   4  3     15/02/2023        2000.00
class PeriodList : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::TableDef def = gdbAgent.createTableDef("PRDS");
        def.appendField(def.createField("Id", dao::DataType::Long));
        def.appendField(def.createField("Agent", dao::DataType::Long));
        def.appendField(def.createField("Dt", dao::DataType::Date));
        def.appendField(def.createField("Amt", dao::DataType::Currency));
        gdbAgent.appendTableDef(def);
        add(1, 3, ymd(2022, 4, 5), "1000");
        // The time puts this row after midnight on the quarter's last day. A criterion of Dt <=
        // 30/06/2022 would leave it out, so it shows that the last day counts in full.
        add(2, 3, dao::Date::fromYmdHms(2022, 6, 30, 17, 0, 0), "250");
        add(3, 4, ymd(2022, 6, 10), "500");
        add(4, 3, ymd(2023, 2, 15), "2000");
    }
    void TearDown() override
    {
        // A global, which would carry over into the next test if left set.
        gbGroupMode = false;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message: " << m.text;
        DataFixture::TearDown();
    }
    static void add(int id, int agent, dao::Date date, const char* amount)
    {
        gdbAgent.execute("INSERT INTO PRDS (Id, Agent, Dt, Amt) VALUES (?, ?, ?, ?)", dao::opt::FailOnError,
                         {id, agent, date, *dao::Currency::parse(amount)});
    }
    static std::optional<data::Period> span()
    {
        return data::dateSpan(gdbAgent, "SELECT Min(Dt) AS First, Max(Dt) AS Last FROM PRDS");
    }

    ui::BrowseDesc listDesc()
    {
        ui::BrowseDesc d;
        d.caption = "Period List";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Agent, Dt, Amt FROM PRDS";
        d.query.columns = {{"Dt", "Date", dao::ColumnKind::Date, "", 10}, {"Amt", "Amount", dao::ColumnKind::Money, "", 12}};
        d.query.defaultOrder = "Id";
        d.keyColumn = "Id";
        // The rows run from 05/04/2022 to 15/02/2023, which gives the years 2022 and 2023 but one
        // financial year, 2022 - 2023. The rows must be in the table before this is called.
        d.filters = ui::periodFilters(span());
        d.moreCriteria = ui::periodCriteria("Dt", "Agent");
        return d;
    }
    // Counts and sums the list's rows itself; earns a flat 10.00 a row.
    ui::PeriodSumsWindow::Sums sums()
    {
        // The lambda holds this, so the window using it must not outlive the fixture. Each call
        // adds its period, and the tests count the entries to see whether the figures were worked
        // out again.
        return [this](const data::Period& p, const ui::BrowseCriteria& c) {
            periods.push_back(p);
            // c.where and its parameters are the list's own, so the figures cover the rows listed,
            // the agent limit included.
            const dao::BoundQuery b =
                dao::bindQuery("SELECT Count(*) AS N, Sum(Amt) AS S FROM PRDS WHERE " + c.where, c.params);
            dao::Recordset rs = gdbAgent.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
            ui::PeriodSums s;
            s.rows = rs.value("N").toLong();
            // Sum over no rows is Null, which is turned into zero here; a period with no entries
            // then shows 0.00.
            s.amount = rs.value("S").isNull() ? dao::Currency() : rs.value("S").toCurrency();
            s.earned = dao::Currency::fromWhole(10 * s.rows);
            rs.close();
            return s;
        };
    }

    static void pick(ui::BrowseWindow& w, int i, const char* text)
    {
        auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
        ASSERT_NE(list, nullptr);
        const int at = list->findText(text);
        ASSERT_GE(at, 0) << text;
        list->setCurrentIndex(at);
        // setCurrentIndex from code doesn't emit activated, which Qt keeps for a user's choice, so
        // it is emitted by hand. It goes out even when the entry is already the current one, which
        // the tests use to have a year read again.
        emit list->activated(at);
    }
    static std::vector<std::string> entries(ui::BrowseWindow& w, int i)
    {
        std::vector<std::string> out;
        auto* list = qobject_cast<QComboBox*>(w.filterControl(i));
        for (int k = 0; list && k < list->count(); ++k) out.push_back(list->itemText(k).toStdString());
        return out;
    }
    static std::vector<long> keys(ui::BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<long> k;
        for (int r = 0; r < w.model()->rowCount(); ++r) k.push_back(w.model()->key(r).toLong());
        return k;
    }
    static std::pair<std::string, std::string> figures(ui::PeriodSumsWindow& w)
    {
        return {w.lblTotAmt()->text().toStdString(), w.lblCommAmt()->text().toStdString()};
    }
    // The label beside each of the five lists.
    static std::vector<std::string> captions(ui::BrowseWindow& w)
    {
        std::vector<std::string> out;
        // The outer loop goes by filter, so the captions come out in that order whatever order the
        // labels were created in. A list with no buddy label adds nothing and leaves the result
        // short.
        for (int list : {Month, Year, Quarter, QuarterYear, FinYear})
            for (QLabel* l : w.panel()->findChildren<QLabel*>())
                if (l->buddy() == w.filterControl(list)) out.push_back(l->text().toStdString());
        return out;
    }
    static void option(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QRadioButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        // A real click sends the button's clicked signal, which setChecked would not.
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }

    std::vector<data::Period> periods;
    widgets::ScriptedAnswers answers;
};

TEST_F(PeriodList, ListsSpanTheRowsAndEachKindNamesItsPeriod)
{
    ui::PeriodSumsWindow w(listDesc(), sums());
    w.show();
    EXPECT_EQ(entries(w, Year), (std::vector<std::string>{"", "2022", "2023"}));
    EXPECT_EQ(entries(w, QuarterYear), (std::vector<std::string>{"", "2022", "2023"}));
    EXPECT_EQ(entries(w, FinYear), (std::vector<std::string>{"", "2022 - 2023"}));
    EXPECT_EQ(entries(w, Month).size(), 13u);
    // Nothing chosen: no kind set, every list closed, nothing listed, nothing said.
    for (const char* name : {"optMonthWise", "optQuarterWise", "optFinYear"}) {
        auto* b = w.findChild<QRadioButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isChecked()) << name;
    }
    for (int list : {Month, Year, Quarter, QuarterYear, FinYear}) EXPECT_FALSE(w.filterControl(list)->isEnabled()) << list;
    EXPECT_EQ(captions(w), (std::vector<std::string>{"Month", "Year", "Quarter", "Year", "Fin. Year"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(figures(w), std::make_pair(std::string(), std::string()));

    option(w, "optQuarterWise");
    // The quarter is picked while its year is still blank, and that says nothing, as the check for
    // no messages at the end shows.
    pick(w, Quarter, "April-June");
    pick(w, QuarterYear, "2022");
    // The evening of 30 June counts.
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3}));
    // Rows 1, 2 and 3 make 1000 + 250 + 500 = 1,750.00, and three rows at 10.00 earn 30.00.
    EXPECT_EQ(figures(w), std::make_pair(std::string("1,750.00"), std::string("30.00")));
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].first, ymd(2022, 4, 1));
    EXPECT_EQ(periods[0].last, ymd(2022, 6, 30));

    // Another kind empties and closes the quarter's lists; the figures shown stay.
    option(w, "optMonthWise");
    EXPECT_EQ(w.choice(Quarter), 0);
    EXPECT_EQ(w.choice(QuarterYear), 0);
    EXPECT_FALSE(w.filterControl(Quarter)->isEnabled());
    EXPECT_FALSE(w.filterControl(QuarterYear)->isEnabled());
    EXPECT_TRUE(w.filterControl(Month)->isEnabled());
    EXPECT_TRUE(w.filterControl(Year)->isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(figures(w), std::make_pair(std::string("1,750.00"), std::string("30.00")));
    ASSERT_EQ(periods.size(), 1u);
    pick(w, Month, "February");
    pick(w, Year, "2023");
    EXPECT_EQ(keys(w), (std::vector<long>{4}));
    EXPECT_EQ(periods.back().last, ymd(2023, 2, 28));

    option(w, "optFinYear");
    pick(w, FinYear, "2022 - 2023");
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(figures(w), std::make_pair(std::string("3,750.00"), std::string("40.00")));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(PeriodList, PromptsNoEntryAndGroupMode)
{
    gbGroupMode = true;
    gnAgntSno = 3;
    ui::PeriodSumsWindow w(listDesc(), sums());
    w.show();
    option(w, "optMonthWise");
    // The year list asks for the missing month, unlike a month or quarter picked first, which
    // waits quietly for its year.
    pick(w, Year, "2022");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Month"}));
    pick(w, Month, "June");
    EXPECT_TRUE(takeMessages().empty());
    // Agent 4's row of June is left out.
    EXPECT_EQ(keys(w), (std::vector<long>{2}));
    EXPECT_TRUE(w.grid()->isEnabled());
    // The year taken back: asked for, and the figures shown stay.
    pick(w, Year, "");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Year"}));
    EXPECT_EQ(keys(w), (std::vector<long>{2}));
    EXPECT_EQ(figures(w), std::make_pair(std::string("250.00"), std::string("10.00")));
    pick(w, Year, "2022");
    EXPECT_EQ(keys(w), (std::vector<long>{2}));

    // No row falls in May: the grid is disabled and the figures go to zero, unlike an incomplete
    // choice, which leaves them as they were. April then brings the grid back.
    pick(w, Month, "May");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"No Entry Found"}));
    EXPECT_FALSE(w.grid()->isEnabled());
    EXPECT_EQ(figures(w), std::make_pair(std::string("0.00"), std::string("0.00")));
    pick(w, Month, "April");
    EXPECT_EQ(keys(w), (std::vector<long>{1}));
    EXPECT_TRUE(w.grid()->isEnabled());

    option(w, "optQuarterWise");
    pick(w, QuarterYear, "2022");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Quarter"}));
    option(w, "optFinYear");
    // The list already stands at its blank entry; the emitted activated makes it a choice all the
    // same.
    pick(w, FinYear, "");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Financial Year"}));
}

TEST_F(PeriodList, AYearsQuartersTheirTotalAndWhatItEarned)
{
    // Declared before w, whose lambda holds it by reference, so it is still alive when w is
    // destroyed.
    std::vector<int> asked;
    ui::BrowseDesc d = ui::yearQuartersDesc("Year List", data::yearQuartersSql("PRDS", "Dt", "Amt", "Agent"), span());
    d.database = &gdbAgent;
    ui::YearQuartersWindow w(std::move(d), [&asked](dao::Currency total, int firstYear) {
        asked.push_back(firstYear);
        // A total under 3000 earns nothing. Both 3,750.00 and 3,250.00 below are over it, hence
        // 75.00 each time.
        return total < dao::Currency::fromWhole(3000) ? dao::Currency() : dao::Currency::fromWhole(75);
    });
    w.show();
    EXPECT_EQ(entries(w, 0), (std::vector<std::string>{"", "2022 - 2023"}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(w.lblGrandTotal()->text().toStdString(), "");
    auto figures = [&w] {
        std::vector<std::string> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(w.grid()->item(r, 1)->text().toStdString());
        out.push_back(w.lblGrandTotal()->text().toStdString());
        out.push_back(w.lblTotIncentive()->text().toStdString());
        return out;
    };
    pick(w, 0, "2022 - 2023");
    // Quarters run from April: rows 1 to 3 fall in April-June (1,750.00), none in the next two,
    // and row 4 in January-March (2,000.00).
    EXPECT_EQ(figures(), (std::vector<std::string>{"1,750.00", "0.00", "0.00", "2,000.00", "3,750.00", "75.00"}));
    EXPECT_EQ(asked, std::vector<int>{2022});

    gbGroupMode = true;
    gnAgntSno = 3;
    // The same entry again: the year is read anew with group mode now on. Without agent 4's 500.00
    // the first quarter falls to 1,250.00 and the total to 3,250.00.
    pick(w, 0, "2022 - 2023");
    EXPECT_EQ(figures(), (std::vector<std::string>{"1,250.00", "0.00", "0.00", "2,000.00", "3,250.00", "75.00"}));

    // The blank entry: asked for, and the year's figures stay.
    pick(w, 0, "");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Financial Year"}));
    EXPECT_EQ(figures(), (std::vector<std::string>{"1,250.00", "0.00", "0.00", "2,000.00", "3,250.00", "75.00"}));
    // Still two calls: the blank entry did not ask what was earned.
    EXPECT_EQ(asked, (std::vector<int>{2022, 2022}));
}

}  // namespace
}  // namespace kd::test
