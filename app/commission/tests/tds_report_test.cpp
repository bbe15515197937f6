// The TDS statement (1265) on its shipped layout and the TDS window's Print
// and Define Rpt.: the rows the list shows, in its order, the totals of the
// rows printed in every copy, and nothing printed from an empty summary.
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/rpt_tds.h>
#include <commission/tds_summary.h>
#include <commission/tds_window.h>

#include <kd/data/current_agency.h>
#include <kd/data/work_tables.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;

// Tests the TDS statement by two routes: printed straight from a rebuilt summary table, and sent
// by the TDS window to a recording engine whose kept report the test then prints itself. Rates and
// receipts go in first, because the summary is worked from them, and the page texts are then
// compared in drawing order. The clock and the agency's name are fixed so that the pages come out
// alike on every run. A test that expects a message queues its answer beforehand and clears the
// record after checking it, or TearDown reports it as a failure.
class TdsReport : public kd::schemes::testing::SchemeFiles {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 5, 10, 10, 0, 0)};
    widgets::ScriptedAnswers answers;
    // Copied while the fixture is constructed, before SetUp overwrites the globals, so TearDown
    // can put the earlier values back for later tests.
    std::string savedName_ = gsAgntName, savedAdd1_ = gsAgntAdd1;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // setup would carry on over files that failed to open.
        if (HasFatalFailure()) return;
        gsAgntName = "Verma Savings Agency";
        gsAgntAdd1 = "22 Gandhi Road";
        kd::test::ensureApp();
    }
    void TearDown() override
    {
        gsAgntName = savedName_;
        gsAgntAdd1 = savedAdd1_;
        ui::rptParamServices().clear();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        SchemeFiles::TearDown();
    }

    // 10 % from 1 April 2009, 20 % from 1 April 2010, nothing exempt.
    static void rates()
    {
        // The second rate also covers 2011-12, as no later row replaces it. With a zero minimum
        // even the smallest receipt is taxed, and a zero ecRate keeps cess out of the sums.
        for (const auto& [from, rate] : {std::pair{"01/04/2009", 10}, std::pair{"01/04/2010", 20}})
            gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate, Min_TDSAmt) VALUES (?, ?, 0, 0)",
                             dao::opt::FailOnError, {dmy(from), rate});
    }
    static void receipt(const char* table, const std::string& date, const std::string& amount)
    {
        // A table name cannot be bound as a parameter, so it is joined into the SQL; callers pass
        // literals. The date and the amount are bound.
        gdbPos.execute(std::string("INSERT INTO ") + table + " (Recv_Date, Recv_Amt) VALUES (?, ?)",
                       dao::opt::FailOnError, {dmy(date), rs(amount)});
    }
    // Three years: 1,234.56 at 10 % (a commission and an incentive), 500.00
    // and 333.33 at 20 %.
    static void threeYears()
    {
        rates();
        // This and the incentive below fall in one financial year at one rate, so they share a
        // summary row: 1,000.00 + 234.56 = 1,234.56.
        receipt("Comm_Recv", "15/05/2009", "1000.00");
        receipt("Incv_Recv", "20/06/2009", "234.56");
        // The last day of 2010-11, with the next receipt one day later: the pair shows that the
        // summary splits years between 31 March and 1 April.
        receipt("Comm_Recv", "31/03/2011", "500.00");
        receipt("Comm_Recv", "01/04/2011", "333.33");
    }

    // The texts of the pages, in drawing order.
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // The `n` texts after each "Total".
    static std::vector<Lines> totalsOf(const Lines& t, std::size_t n = 4)
    {
        std::vector<Lines> out;
        // Matches the whole text "Total" and resumes one past each hit. The count is cut to what
        // is left, so a "Total" closing the last page gives an empty entry instead of running past
        // the end.
        for (auto it = std::find(t.begin(), t.end(), "Total"); it != t.end(); it = std::find(it + 1, t.end(), "Total"))
            out.emplace_back(it + 1, it + 1 + static_cast<long>(std::min<std::size_t>(n, t.end() - it - 1)));
        return out;
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> useEngine()
    {
        // Shared between the services and the test, so the test can still read what the window
        // sent.
        auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        return engine;
    }
    static void press(ui::BrowseWindow& w, const std::string& name)
    {
        // The assertion returns from press alone, not from the calling test, which goes on to its
        // own checks.
        QPushButton* b = w.button(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        QApplication::processEvents();
    }
};

TEST_F(TdsReport, GoldenPageEachYearAndRateWithTheTotalsOfTheRowsPrinted)
{
    threeYears();
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    RebuildTDSSmry(gdbPos, table.name());
    auto report = std::make_shared<clsPrTDS>();
    // Empty criteria take in all the rows; the order given fixes the line numbers 1 to 3 expected
    // below.
    report->GetTDSSmry(table.name(), {}, "FinYearB, TDS_Rate");
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    report->CloseRows();
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "tds_details", pages);
    ASSERT_EQ(pages.size(), 1u);
    const Lines t = texts(pages);
    for (const Lines& row : {Lines{"1", "2009 - 2010", "10.00", "0.00", "1,000.00", "234.56", "1,234.56", "123.46"},
                             Lines{"2", "2010 - 2011", "20.00", "0.00", "500.00", "0.00", "500.00", "100.00"},
                             Lines{"3", "2011 - 2012", "20.00", "0.00", "333.33", "0.00", "333.33", "66.67"}}) {
        // Looks for the eight texts as one unbroken run, so a right figure in the wrong row or
        // column does not pass. The last is the tax: 10 % of 1,234.56 is 123.456, shown as 123.46.
        const auto at = std::search(t.begin(), t.end(), row.begin(), row.end());
        EXPECT_NE(at, t.end()) << row[1];
    }
    // The tax is summed as deducted (123.456 + 100 + 66.666), not as each line shows it (290.13).
    EXPECT_EQ(totalsOf(t), (std::vector<Lines>{{"1,833.33", "234.56", "2,067.89", "290.12"}}));
    EXPECT_NE(std::find(t.begin(), t.end(), "10/05/2012"), t.end()) << "the day printed, by the program's clock";
    EXPECT_NE(std::find(t.begin(), t.end(), "Verma Savings Agency"), t.end());
}

TEST_F(TdsReport, EveryCopyTotalsItsOwnRows)
{
    threeYears();
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    RebuildTDSSmry(gdbPos, table.name());
    auto report = std::make_shared<clsPrTDS>();
    report->GetTDSSmry(table.name(), {}, "");
    report->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    report->CloseRows();
    ASSERT_EQ(pages.size(), 2u);
    // Sums carried over from the first copy would double the second's, to 3,666.66 of commission.
    const Lines both{"1,833.33", "234.56", "2,067.89", "290.12"};
    EXPECT_EQ(totalsOf(texts(pages)), (std::vector<Lines>{both, both}));
    // Each copy numbers its lines from 1.
    const Lines second = texts({pages[1]});
    const auto first = std::find(second.begin(), second.end(), "2009 - 2010");
    ASSERT_NE(first, second.end());
    // Guards the step back to the line number, which is drawn just before the year.
    ASSERT_NE(first, second.begin());
    EXPECT_EQ(*(first - 1), "1");
}

TEST_F(TdsReport, PrintSendsTheListedYearsInTheListsOrderAndTheWindowStays)
{
    threeYears();
    auto engine = useEngine();
    ui::BrowseWindow* w = newTdsWindow();
    w->show();
    QApplication::processEvents();
    // From 2010 - 2011, the years marked and sorted Descending.
    w->setChoice(0, 2);
    ASSERT_TRUE(w->Refresh());
    // Column 1 holds the year and column 0 the line number; Descending sorts by the marked column.
    w->model()->setMarkedColumns({1});
    ASSERT_NE(w->cmdDescending(), nullptr);
    w->cmdDescending()->click();
    QApplication::processEvents();
    ASSERT_EQ(w->model()->rowCount(), 2);
    EXPECT_EQ(w->model()->text(0, 1).toStdString(), "2011 - 2012");
    EXPECT_EQ(w->model()->text(0, 0).toStdString(), "1") << "the line number follows the order shown";

    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1265);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_TRUE(w->isVisible()) << "the window stays open after Print";

    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, engine->printed[0]);
    // The engine keeps the report under a base type, so it is cast back to reach CloseRows, once
    // its pages have been drawn.
    std::static_pointer_cast<clsPrTDS>(engine->printed[0])->CloseRows();
    const Lines t = texts(pages);
    const auto y12 = std::find(t.begin(), t.end(), "2011 - 2012");
    const auto y11 = std::find(t.begin(), t.end(), "2010 - 2011");
    ASSERT_NE(y12, t.end());
    ASSERT_NE(y11, t.end());
    // Both iterators point into the texts in drawing order, so the smaller one was printed first.
    EXPECT_LT(y12, y11) << "in the list's order";
    EXPECT_EQ(std::find(t.begin(), t.end(), "2009 - 2010"), t.end()) << "a year the list does not show";
    // The two listed years only: 500.00 + 333.33 = 833.33, and tax of 100 + 66.666 = 166.666,
    // shown as 166.67.
    EXPECT_EQ(totalsOf(t), (std::vector<Lines>{{"833.33", "0.00", "833.33", "166.67"}}));

    // A second print finds the layout already settled.
    press(*w, "cmdPrint");
    EXPECT_EQ(engine->printed.size(), 2u);
    // Two prints but one request for the default: the window keeps the layout it found the first
    // time.
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);
    EXPECT_TRUE(engine->chooserGetDefault.empty());
    delete w;
}

TEST_F(TdsReport, NoDefaultAsksTheChooserAndLeavingItPrintsNothing)
{
    threeYears();
    auto engine = useEngine();
    // Zero stands for no default layout, which makes Print turn to the chooser.
    engine->defaultUserId = 0;
    ui::BrowseWindow* w = newTdsWindow();
    press(*w, "cmdPrint");
    EXPECT_TRUE(engine->printed.empty());
    // The flag tells the two callers apart: Print opens the chooser with true, Define Rpt. with
    // false.
    EXPECT_EQ(engine->chooserGetDefault, (std::vector<bool>{true}));
    // Define Rpt. opens the chooser at once; its choice holds for Print.
    engine->chooserUserId = 7;
    press(*w, "cmdRptDef");
    EXPECT_EQ(engine->chooserGetDefault, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine->printed.empty()) << "Define Rpt. prints nothing";
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptUserId, 7);
    // Still the one request made by the first Print; the second goes by the layout chosen in
    // between.
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);
    std::static_pointer_cast<clsPrTDS>(engine->printed[0])->CloseRows();
    delete w;
}

TEST_F(TdsReport, AnEmptySummarySaysNoEntryFoundAndPrintsNothing)
{
    // Rates without receipts, so the summary has no rows to list.
    rates();
    auto engine = useEngine();
    ui::BrowseWindow* w = newTdsWindow();
    w->show();
    QApplication::processEvents();
    // Queued before the click, because the message comes up while the click is being handled.
    answers.ok();
    press(*w, "cmdPrint");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, 0) << "the window's own box, not the report's";
    answers.clear();
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(engine->defaultsAsked.empty()) << "no layout looked for";
    EXPECT_TRUE(w->isVisible());
    delete w;
}

TEST_F(TdsReport, ARangeWithoutRowsSaysNoEntryFoundFromTheStatement)
{
    threeYears();
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    RebuildTDSSmry(gdbPos, table.name());
    auto report = std::make_shared<clsPrTDS>();
    ui::BrowseCriteria none;
    // No row can meet both halves: only 2011-12 begins in 2011 or later, and it ends in 2012. The
    // table itself still holds three rows, so it is the range that comes up empty.
    none.where = "FinYearB >= 2011 AND FinYearE <= 2010";
    report->GetTDSSmry(table.name(), none, "");
    kd::reporttest::ReportLayouts layouts;
    answers.ok();
    const auto pages = kd::reporttest::printPages(layouts, report);
    report->CloseRows();
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    answers.clear();
}

}  // namespace
}  // namespace kd::commission
