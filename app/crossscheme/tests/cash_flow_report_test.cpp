// The cash-flow report (1251) on its shipped layout: each view's lines, the
// header texts the window hands it, the filter lines, serials per account.

#include "cash_flow_fixture.h"

#include <crossscheme/rpt_cash_flow.h>

#include <reporttest/golden_pages.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

// Tests here work in one of two ways. Some hand the report to printPages with layouts_ and look at
// whole pages; the others call start() and step with MoveNext, reading tokens row by row, and then
// must call Unload(false) themselves.
class CashFlowReport : public CashFlowTest {
protected:
    kd::reporttest::ReportLayouts layouts_;

    // The where text may name parameters such as :Fmly, whose values come in params under the same
    // name. The map is taken by value, so adding the agency below leaves the caller's copy alone,
    // and a test that passes no parameters still reads the rows of agency 1.
    std::shared_ptr<clsPrCashFlow> report(CashFlowView view, const std::string& where = {},
                                          dao::QueryParams params = {})
    {
        auto r = std::make_shared<clsPrCashFlow>();
        params[kCashFlowAgencyParam] = 1;
        r->GetCashFlow(CashFlowRows(view, filled()), where, std::move(params));
        r->GetRptOption(static_cast<std::uint8_t>(view));
        r->GetRptName(CashFlowTitle(view));
        return r;
    }
    // Loaded and on its first row, as the engine starts a run.
    static bool start(clsPrCashFlow& r, std::int32_t& serial)
    {
        // When Load fails the serial is left as it was and the report is not positioned, so
        // callers assert on the result before reading a token.
        if (!r.Load()) return false;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        r.MoveFirst(serial);
        return true;
    }
    // Each page's texts, in drawing order.
    static std::vector<std::vector<std::string>> texts(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& page : pages) {
            out.emplace_back();
            // Keeps what follows the first space of a drawn line. A line without a space stays
            // whole: find gives npos, and npos + 1 wraps round to 0.
            for (const std::string& line : page) out.back().push_back(line.substr(line.find(' ') + 1));
        }
        return out;
    }
    // Compares whole texts, not parts of them: looking for "Detail" does not match a longer text
    // that contains it.
    static bool has(const std::vector<std::string>& page, const std::string& text)
    {
        return std::find(page.begin(), page.end(), text) != page.end();
    }
};

TEST_F(CashFlowReport, DetailedFamilyPagesTwoCopiesAlike)
{
    // The family number is held in the agent database's INDIVIDUAL table, so the subquery has to
    // name that database, in brackets, while the rows themselves come from another.
    auto r = report(CashFlowView::Detailed, "Indv_Sno IN (SELECT Indv_Sno FROM " + dao::bracketName(gdbAgent.name()) +
                                                ".INDIVIDUAL WHERE Fmly_Sno = :Fmly)",
                    {{"Fmly", 5}});
    r->GetFmlyStr("Family : KAPOOR");
    r->GetDateRange("From : 01/01/2010   To : 31/12/2011");
    r->GetFilter("Scheme = RD  ; ");
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], pages[0]);
    // Only the first page goes to the golden file, since the second copy has just been compared
    // with it.
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "cash_flow_detailed_family",
                                      {pages.begin(), pages.begin() + 1});
    const auto t = texts(pages);
    EXPECT_TRUE(has(t[0], "Filtered For : Scheme = RD  ; "));
    EXPECT_TRUE(has(t[0], "Loan Int. Pay"));
    // Chetan Das has an account too, as the yearly test shows, so his absence proves that the
    // family condition reached the rows.
    EXPECT_FALSE(has(t[0], "Shri Chetan Das"));
    // Serials start again with the second account (TD7: its opening alone in the range).
    const auto td = std::find(t[0].begin(), t[0].end(), "TD7");
    // Must stop the test here, because the next check steps on from this position.
    ASSERT_NE(td, t[0].end());
    // The serial is the fifth text drawn after the account number. The offset follows the drawing
    // order of the layout, so a text added between the two moves it.
    EXPECT_EQ(*(td + 5), "1");
}

// However many rows the first client has, the next client's heading is
// never the last thing on a page: its account's heading follows it there.
TEST_F(CashFlowReport, AClientsHeadingStandsOnThePageOfItsFirstAccount)
{
    const std::string family = "Indv_Sno IN (SELECT Indv_Sno FROM " + dao::bracketName(gdbAgent.name()) +
                               ".INDIVIDUAL WHERE Fmly_Sno = :Fmly)";
    int headingsAtTheFoot = 0, pagesSeen = 0;
    // The deposits pile up, as nothing is removed between runs: Tran_Idno goes from 100 to 159 and
    // the dates from 1 March to 29 April 2010, one a day, so no two share a key or a day.
    for (int extra = 0; extra < 60; ++extra) {
        // One more of Anil's deposits a run: Zeba's heading moves down a line.
        pos("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
            "VALUES (1, ?, ?, 1, 500, False)",
            {100 + extra, dao::Variant(dao::Date::fromYmd(2010, 3, 1).addDays(extra))});
        // The first 30 rounds only add rows. Printing starts with 31 extra deposits and ends with
        // 60, which makes 30 reports with the heading one line lower each time.
        if (extra < 30) continue;
        auto r = report(CashFlowView::Detailed, family, {{"Fmly", 5}});
        const auto t = texts(kd::reporttest::printPages(layouts_, r));
        pagesSeen = std::max(pagesSeen, int(t.size()));
        for (const auto& page : t) {
            const auto heading = std::find(page.begin(), page.end(), "Mrs Zeba Kapoor");
            // The search for "Scheme :" starts at Zeba's heading, not at the top of the page,
            // where the one belonging to Anil's account would satisfy it.
            if (heading != page.end() && std::find(heading, page.end(), "Scheme :") == page.end()) ++headingsAtTheFoot;
        }
    }
    // Without a page break inside the range of runs the count below would be 0 whatever the report
    // did.
    EXPECT_GE(pagesSeen, 2) << "the rows never reached a second page";
    EXPECT_EQ(headingsAtTheFoot, 0);
}

TEST_F(CashFlowReport, GroupedViewsSumEachPeriodAndHideTheDetail)
{
    const auto quarterly = texts(kd::reporttest::printPages(layouts_, report(CashFlowView::Quarterly)));
    ASSERT_EQ(quarterly.size(), 1u);
    // Prints a newly built report instead of running the first one again, so the golden comparison
    // does not depend on the state a finished run leaves.
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "cash_flow_quarterly",
                                      kd::reporttest::printPages(layouts_, report(CashFlowView::Quarterly)));
    EXPECT_TRUE(has(quarterly[0], "Oct - Dec 2010"));
    EXPECT_FALSE(has(quarterly[0], "Detail"));
    EXPECT_FALSE(has(quarterly[0], "Deposit"));

    struct Case {
        CashFlowView view;
        std::vector<std::string> periods;  // of holder 2's RD account, in order
    };
    for (const Case& c : {Case{CashFlowView::Monthly, {"January 2010", "February 2010", "November 2010",
                                                        "December 2010", "January 2011"}},
                          Case{CashFlowView::Quarterly, {"Jan - March 2010", "Oct - Dec 2010", "Jan - March 2011"}},
                          Case{CashFlowView::Yearly, {"2010", "2011"}}}) {
        auto r = report(c.view, "Indv_Sno = 2");
        std::int32_t serial = 0;
        ASSERT_TRUE(start(*r, serial));
        std::vector<std::string> periods;
        // One line for each period that has rows, and none for an empty one: with nothing between
        // February and November 2010 the quarterly view goes straight from "Jan - March 2010" to
        // "Oct - Dec 2010".
        for (; !r->Rows().eof(); r->MoveNext(serial)) periods.push_back(r->Token("TRANDATE").toString());
        r->Unload(false);
        EXPECT_EQ(periods, c.periods) << static_cast<int>(c.view);
    }
}

TEST_F(CashFlowReport, EachAccountsYearsSummedExactly)
{
    auto r = report(CashFlowView::Yearly);
    std::int32_t serial = 0;
    ASSERT_TRUE(start(*r, serial));
    std::vector<std::string> lines;
    for (; !r->Rows().eof(); r->MoveNext(serial))
        lines.push_back(r->Token("SCHEME").toString() + " " +
                        r->Token("TRANDATE").toString() + " " + r->Token("INFLOWAMT").toCurrency().toString() + " " +
                        r->Token("OUTFLOWAMT").toCurrency().toString() + " " +
                        r->Token("OTHERAMT").toCurrency().toString() + " " + r->Token("INDVNAME").toString());
    r->Unload(false);
    // Anil's 1800 of 2010 is two deposits of 500 and the repayment of 800; the 800 out is his
    // withdrawal, and the interest of 24.50 stands apart in OTHERAMT. A year without movement
    // gives no line, as with PPF in 2011.
    EXPECT_EQ(lines, (std::vector<std::string>{"RD 2010 1800 800 24.5 Shri Anil Kapoor",
                                               "RD 2011 500 0 0 Shri Anil Kapoor",
                                               "FD 2010 10000 0 0 Mrs Zeba Kapoor",
                                               "FD 2011 0 725 0 Mrs Zeba Kapoor",
                                               "PPF 2010 1000 0 0 Shri Chetan Das"}));
}

// The chart the designer offers for the report: money in and out of the rows
// printed, by month in the detailed view and by the view's period else.
TEST_F(CashFlowReport, TheChartSumsTheRowsInAndOutByPeriod)
{
    // Turns each chart row into one text with "|" between cells, headings first. The report is
    // loaded and unloaded within the call, so every chart starts from a fresh run.
    const auto chart = [this](CashFlowView view, const std::string& where, const std::string& token) {
        auto r = report(view, where);
        std::int32_t serial = 0;
        std::vector<std::string> out;
        if (!start(*r, serial)) return out;
        for (const auto& row : r->GetChartData(token)) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const dao::Variant& v = row[i];
                // Numbers go through Currency so that a double of 500 reads "500". The blank
                // corner cell and the headings are taken as text; a year label reads the same
                // either way.
                line += (i == 0 ? "" : "|") +
                        (v.isNull() || v.isEmpty() || !v.isNumeric() ? v.toString()
                                                                      : dao::Currency::fromDouble(v.toDouble()).toString());
            }
            out.push_back(line);
        }
        r->Unload(false);
        return out;
    };
    using L = std::vector<std::string>;
    // Holder 2's RD: deposits in January and February 2010 and 2011, a
    // withdrawal in November 2010, a repayment in December (its interest of
    // 24.50 is neither in nor out).
    EXPECT_EQ(chart(CashFlowView::Detailed, "Indv_Sno = 2", "1251"),
              (L{"|In Flow|Out Flow", "Jan 2010|500|0", "Feb 2010|500|0", "Nov 2010|0|800", "Dec 2010|800|0",
                 "Jan 2011|500|0"}));
    // January and February fall together as 1000 in. November's 800 out and December's 800 in
    // share a quarter but are not set off against each other.
    EXPECT_EQ(chart(CashFlowView::Quarterly, "Indv_Sno = 2", "1251"),
              (L{"|In Flow|Out Flow", "Jan - March 2010|1000|0", "Oct - Dec 2010|800|800", "Jan - March 2011|500|0"}));
    // Every account: RD 1,800, TD 10,000 and PPF 1,000 in during 2010.
    EXPECT_EQ(chart(CashFlowView::Yearly, "", "1251"), (L{"|In Flow|Out Flow", "2010|12800|800", "2011|500|725"}));
    // The chart answers to the report's own number only; another token yields no rows, not even
    // the headings.
    EXPECT_TRUE(chart(CashFlowView::Yearly, "", "9002").empty());
}

TEST_F(CashFlowReport, FilterLinesTakeWholeItemsUpTo120Characters)
{
    const std::string first = std::string(66, 'a') + "  ; ";   // 70 characters
    const std::string second = std::string(66, 'b') + "  ; ";
    // No rows and no Load are needed, as the filter lines are made by GetFilter alone.
    clsPrCashFlow r;
    r.GetFilter(first + second);
    EXPECT_EQ(r.filterLine(1), "Filtered For : " + std::string(66, 'a') + "  ; ");
    // Two items of 70 make 140, over the limit, so the second moves down whole instead of being
    // cut at 120. Lines after the first begin with a space in place of "Filtered For : ".
    EXPECT_EQ(r.filterLine(2), " " + std::string(66, 'b') + "  ; ");
    EXPECT_EQ(r.filterLine(3), "");

    // Nothing left once " d " is taken out: the lines stay as they were.
    r.GetFilter(" d  d ");
    EXPECT_EQ(r.filterLine(1), "Filtered For : " + std::string(66, 'a') + "  ; ");

    // A new description starts every line afresh.
    r.GetFilter("Scheme = TD  ; ");
    EXPECT_EQ(r.filterLine(1), "Filtered For : Scheme = TD  ; ");
    EXPECT_EQ(r.filterLine(2), "");
}

TEST_F(CashFlowReport, NoRowsIsNoEntryFoundAndNothingPrints)
{
    // Has to exist before the report is printed, so that the message raised during the run finds
    // its answer ready.
    widgets::ScriptedAnswers answers;
    answers.ok();
    const auto pages = kd::reporttest::printPages(layouts_, report(CashFlowView::Detailed, "Indv_Sno = 99"));
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

TEST_F(CashFlowReport, UnknownFieldsPrintNothing)
{
    auto r = report(CashFlowView::Detailed);
    std::int32_t serial = 0;
    ASSERT_TRUE(start(*r, serial));
    // Either an Empty value or an empty text will do, since both print as nothing. The two known
    // fields read afterwards show that the row is still there to be read.
    EXPECT_TRUE(r->Token("NOSUCHFIELD").isEmpty() || r->Token("NOSUCHFIELD").toString().empty());
    EXPECT_EQ(r->Token("DETAIL").toString(), "Deposit");
    EXPECT_EQ(r->Token("ACNTNO").toString(), "RD11");
    r->Unload(false);
}

}  // namespace
}  // namespace kd::crossscheme::testing
