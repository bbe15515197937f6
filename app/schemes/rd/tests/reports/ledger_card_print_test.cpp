// The RD ledger card print: one card a page for each ticked account (keyed by
// its RD_IdNo, a nominee or none), its months a card year at a time with the
// ledger's balance and the withdrawal owed apart; the window's entry saying
// "No record Selected." for nothing ticked and printing on report 1181's
// layout; the work table going with the run.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/deposit.h>
#include <rd/rpt_ledger_card.h>

#include <kd/data/db_helpers.h>

namespace kd::schemes::rd::testing {
namespace {

class LedgerCardPrintTest : public RdHeadedReportTest {
protected:
    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdbCommon.execute("UPDATE BranchMaster SET Brnc_NameD = 'Mall Road HO' WHERE Brnc_Sno = 1");
        // Holders 2 and 23 with accounts 34 and 4: their joined numbers would both be 234.
        addClient(2, "Anil Kapoor");
        addClient(23, "Bela Rao");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = 'The Ridge', Indv_Add2 = 'Shimla', Indv_Dob = ? "
                         "WHERE Indv_Sno = 2",
                         dao::opt::None, {ymd(1970, 6, 1)});
        addAccount(34, 2, 500, ymd(2024, 3, 20), 1, 3400, ymd(2024, 3, 25), "7034");
        gdbPos.execute("UPDATE RD_Tran SET For_Mnth = '032024', Depo_By = 2 WHERE Tran_Idno = 3400");
        addRdTran({.rdId = 34, .tranId = 3401, .date = ymd(2024, 4, 18), .amount = 500, .penalty = 5,
                   .months = "042024"});
        addRdTran({.rdId = 34, .tranId = 3402, .date = ymd(2024, 5, 20), .amount = 1000, .depoBy = 3,
                   .months = "052024-062024"});
        addRdTran({.rdId = 34, .tranId = 3403, .date = ymd(2024, 7, 3), .amount = 600, .type = RDTran::Withdrawal});
        addRdTran({.rdId = 34, .tranId = 3404, .date = ymd(2024, 7, 20), .amount = 500, .depoBy = 3,
                   .dishonoured = true, .months = "072024"});
        addRdTran({.rdId = 34, .tranId = 3405, .date = ymd(2024, 9, 20), .amount = 600, .type = RDTran::Repayment});
        addRdTran({.rdId = 34, .tranId = 3406, .date = ymd(2024, 9, 20), .amount = 9, .type = RDTran::WdrlInterest});
        addRdTran({.rdId = 34, .tranId = 3407, .date = ymd(2025, 3, 20), .amount = 500, .months = "032025"});
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Add1) "
                       "VALUES (34, 5, 2, 1, 'Meera Kapoor', 'Sanjauli')");
        // No nominee; closed.
        addAccount(4, 23, 100, ymd(2024, 1, 8), 2, 400, ymd(2024, 1, 10), "7004");
        gdbPos.execute("UPDATE RD_Main SET Status = 4, AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = 4",
                       dao::opt::None, {ymd(2024, 2, 15), rs(204)});
    }
    std::shared_ptr<clsPrRDLedgerCard> report(std::vector<std::int32_t> accounts)
    {
        auto r = std::make_shared<clsPrRDLedgerCard>(gdbPos);
        r->accounts = std::move(accounts);
        return r;
    }
    static bool hasLine(const kd::reporttest::PageLines& pages, std::size_t page, const std::string& line)
    {
        return page < pages.size() && std::find(pages[page].begin(), pages[page].end(), line) != pages[page].end();
    }
};

TEST_F(LedgerCardPrintTest, EachTickedAccountPrintsItsCardOnAPageOfItsOwn)
{
    kd::reporttest::ReportLayouts layouts;
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report({34, 4}));
    ASSERT_EQ(pages.size(), 2u);
    // Account 4 first (by number), closed, with no nominee.
    EXPECT_TRUE(hasLine(pages, 0, "1800,1600 Bela Rao"));
    // Account 34: the withdrawal owed stands apart from the balance, the
    // dishonoured deposit and the repayment only named; year 2 from March 2025.
    for (const char* text : {"Anil Kapoor", "Meera Kapoor", "Year 1", "Year 2", "2,000.00", "2,500.00",
                             "May24 Jun24"}) {
        const auto& p = pages[1];
        EXPECT_NE(std::find_if(p.begin(), p.end(),
                               [&](const std::string& l) { return l.substr(l.find(' ') + 1) == text; }),
                  p.end())
            << text;
    }
    // A remark longer than its column goes on under itself, within the column.
    for (const char* line : {"9000,4720 Wdrl 600.00,", "9000,4920 Dishonoured 500.00", "9000,5320 Repaid 600.00, Int",
                             "9000,5520 9.00"})
        EXPECT_TRUE(hasLine(pages, 1, line)) << line;
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_ledger_card", pages);
    EXPECT_TRUE(answers.messages().empty());
}

// A card longer than a page: its months go on over the next page under the
// columns' captions there too, printed once a page at the page's head.
TEST_F(LedgerCardPrintTest, EveryPageOfALongCardHasTheColumnsCaptions)
{
    addRdTran({.rdId = 34, .tranId = 3408, .date = ymd(2029, 3, 20), .amount = 500, .months = "032029"});
    kd::reporttest::ReportLayouts layouts;
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report({34}));
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_ledger_card_long", pages);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> captions = {"Month", "Paid on", "Amount", "Pen./Reb.", "C/Q",
                                               "For", "Balance", "Wdrl. owed", "Remark"};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        for (const std::string& caption : captions) {
            const auto n = std::count_if(pages[page].begin(), pages[page].end(), [&](const std::string& l) {
                return l.substr(l.find(' ') + 1) == caption;
            });
            EXPECT_EQ(n, 1) << caption;
        }
    }
    // The captions' line under the title (the first page's below the print
    // date), the second page going on with the year begun on the first.
    EXPECT_TRUE(hasLine(pages, 0, "500,1200 Month"));
    EXPECT_TRUE(hasLine(pages, 1, "500,1000 Month"));
    EXPECT_TRUE(hasLine(pages, 1, "500,1320 Apr 2028"));
    EXPECT_EQ(kd::reporttest::firstOverlap(pages, 80, 200), "");
    // Printed with the real fonts, each page's captions above its months.
    const std::string pdf = kd::reporttest::printToPdf(layouts, report({34}), layouts.folder(), "rd_ledger_card_long");
    ASSERT_FALSE(pdf.empty());
    const auto words = kd::reporttest::pdfWords(pdf);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE("pdf page " + std::to_string(page));
        double remark = -1, firstMonth = -1;
        for (const kd::reporttest::PdfWord& w : words) {
            if (w.page != page) continue;
            if (w.text == "Remark") remark = w.yMax;
            if ((w.text == "Mar" || w.text == "Jun") && firstMonth < 0) firstMonth = w.yMin;
        }
        EXPECT_GT(remark, 0);
        EXPECT_GT(firstMonth, remark);
    }
}

// Each card is a document of its own: its pages count from 1, a card of two
// pages going on to Page 2 and the next card starting at Page 1 again, not
// on from the card before.
TEST_F(LedgerCardPrintTest, EachCardNumbersItsPagesFromOne)
{
    addRdTran({.rdId = 34, .tranId = 3408, .date = ymd(2029, 3, 20), .amount = 500, .months = "032029"});
    kd::reporttest::ReportLayouts layouts;
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report({4, 34}));
    ASSERT_EQ(pages.size(), 3u);
    const char* const footers[] = {"Page 1", "Page 1", "Page 2"};  // account 4, then 34's two pages
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        std::vector<std::string> numbers;
        for (const std::string& text : kd::reporttest::pageTexts({pages[page]}))
            if (text.rfind("Page ", 0) == 0) numbers.push_back(text);
        EXPECT_EQ(numbers, std::vector<std::string>{footers[page]});
    }
}

// A month of many entries: its remark, printed with the real fonts, stops
// clear of the rules' right end (the page's rightmost ink) as the other
// columns stop short of the next, going on under itself; it ran on across
// the rule and off the paper.
TEST_F(LedgerCardPrintTest, ALongRemarkStopsClearOfTheRightRule)
{
    addRdTran({.rdId = 34, .tranId = 3410, .date = ymd(2024, 7, 25), .amount = 600, .type = RDTran::Repayment});
    addRdTran({.rdId = 34, .tranId = 3411, .date = ymd(2024, 7, 25), .amount = 9, .type = RDTran::WdrlInterest});
    kd::reporttest::ReportLayouts layouts;
    const std::string pdf = kd::reporttest::printToPdf(layouts, report({34}), layouts.folder(), "rd_ledger_card_remark");
    ASSERT_FALSE(pdf.empty());
    const QImage page = kd::reporttest::pdfPagePicture(pdf, 1, 72);  // a pixel a point
    ASSERT_FALSE(page.isNull());
    const int rule = kd::reporttest::inkBounds(page).right();
    // The remark column's words, from the first remark down to the page's foot.
    const std::vector<kd::reporttest::PdfWord> words = kd::reporttest::pdfWords(pdf);
    double column = -1, top = -1, foot = -1;
    for (const kd::reporttest::PdfWord& w : words) {
        if (w.page != 1) continue;
        if (w.text == "Remark") column = w.xMin;
        if (w.text == "Wdrl" && top < 0) top = w.yMin;
        if (w.text == "Page") foot = w.yMin;
    }
    ASSERT_GT(column, 0);
    ASSERT_GT(top, 0);
    ASSERT_GT(foot, top);
    std::vector<kd::reporttest::PdfWord> remarks;
    for (const kd::reporttest::PdfWord& w : words)
        if (w.page == 1 && w.xMin >= column - 0.5 && w.yMin >= top - 0.5 && w.yMax < foot) remarks.push_back(w);
    // The whole remark is there, its last entry too.
    const auto has = [&](const char* text) {
        return std::any_of(remarks.begin(), remarks.end(), [&](const auto& w) { return w.text == text; });
    };
    EXPECT_TRUE(has("Dishonoured"));
    EXPECT_TRUE(has("Int"));
    for (const kd::reporttest::PdfWord& w : remarks) {
        SCOPED_TRACE(w.text);
        // the others' gap is 100 twips (5 points before the page is fitted to the paper)
        EXPECT_LE(w.xMax, rule - 3.0);
    }
}

TEST_F(LedgerCardPrintTest, TheWindowsEntrySaysNothingTickedAndPrintsOnTheCardsLayout)
{
    auto engine = std::make_shared<RdFormEngine>();
    ui::RptRequest request;
    request.engine = engine.get();
    request.id.nRptID = 1161;  // the month-wise status window's own report
    RDLedgerCardPrint(request, {});
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No record Selected.");
    EXPECT_TRUE(answers.last().style & widgets::msgbox::Exclamation);
    EXPECT_TRUE(engine->printed.empty());

    RDLedgerCardPrint(request, {4, 34});
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1181);
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1181}));
    auto* card = dynamic_cast<clsPrRDLedgerCard*>(engine->printed[0].get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->accounts, (std::vector<std::int32_t>{4, 34}));

    // No layout and the chooser left: nothing prints.
    engine->defaultUserId = 0;
    engine->clearPrints();
    RDLedgerCardPrint(request, {4});
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1181}));
}

TEST_F(LedgerCardPrintTest, TheWorkTablesBelongToTheRun)
{
    auto r = report({34});
    ASSERT_TRUE(r->Load());
    const std::string first = r->workTableName();
    EXPECT_TRUE(data::ComnConvZenw::TableExists(gdbPos, first));
    // The next run makes its own and drops the last run's.
    r->accounts = {4};
    ASSERT_TRUE(r->Load());
    EXPECT_NE(r->workTableName(), first);
    EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, first));
    const std::string second = r->workTableName();
    r.reset();
    EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, second));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
