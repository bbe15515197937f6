// Form B challans on their shipped layout: one page per chosen transaction
// with its own amounts, challan number and date; the total in words and its
// three lines; the blank challan; the field names the layout may use.

#include "challan_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/challan_words.h>
#include <ppf/rpt_challan.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::rd::testing::billsCellTexts;

TEST(PPFChallanWordsTest, LinesOfWorkedExamples)
{
    struct Case {
        const char* words;
        const char* line1;
        const char* line2;
        const char* line3;
    };
    const Case cases[] = {
        // 25 characters stay on the first line.
        {"Rupees Five Hundred  Only", "Rupees Five Hundred  Only", "", ""},
        // 26: the cut walks back past every blank after 20, then cuts once more at one by 20.
        {"Rupees Eight Hundred  Only", "Rupees Eight", " Hundred  Only", ""},
        {"Rupees One Thousand Fifty  Only", "Rupees One Thousand", " Fifty  Only", ""},
        // 57: the rest as it is, its leading blank kept.
        {"Rupees Ninety Nine Thousand Nine Hundred Ninety Two  Only", "Rupees Ninety Nine",
         " Thousand Nine Hundred Ninety Two  Only", ""},
        // 58: no blank after 58, so no third line; the second loses its blank.
        {"Rupees Ninety Nine Thousand Nine Hundred Ninety Nine  Only", "Rupees Ninety Nine",
         "Thousand Nine Hundred Ninety Nine  Only", ""},
        {"Rupees Seventy Seven Thousand Seven Hundred Seventy Seven  Only", "Rupees Seventy",
         "Seven Thousand Seven Hundred Seventy Seven", "Only"},
        {"Rupees One Crore Twenty Three Lac Forty Five Thousand Six Hundred Seventy Eight And Paise Fifty  Only",
         "Rupees One Crore", "Twenty Three Lac Forty Five Thousand Six", "Hundred Seventy Eight And Paise Fifty  Only"},
        // A first word running past 20 is cut inside the word rather than spilling over.
        {"Rupeesninetyninethousand Only", "Rupeesninetyninethou", "sand Only", ""},
    };
    for (const Case& c : cases) {
        const auto lines = ChallanWordsLines(c.words);
        EXPECT_EQ(lines[0], c.line1) << c.words;
        EXPECT_EQ(lines[1], c.line2) << c.words;
        EXPECT_EQ(lines[2], c.line3) << c.words;
    }
}

class PPFChallanReportTest : public PPFChallanDayTest {
protected:
    std::shared_ptr<clsPrPPFChalan> report(std::vector<std::int32_t> ids, bool blank = false)
    {
        auto r = std::make_shared<clsPrPPFChalan>();
        r->bBlank = blank;
        r->GetTranId = std::move(ids);
        r->GetTranDate = rptDmy("03/06/2024");
        return r;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t)
    {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

TEST_F(PPFChallanReportTest, EachTransactionItsOwnChallanWithItsOwnNumber)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report({103, 101, 102}));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_challan_day", pages);
    ASSERT_EQ(pages.size(), 3u);
    struct Page {
        const char* subscription;
        const char* loanRepay;
        const char* interest;
        const char* fee;
        const char* total;
        const char* challan;
        const char* challanDay;
        const char* words1;
        int totalCells;  // the total and the amount it repeats, on three copies
        int words1Cells;  // a text of 25 characters is whole on the third copy too
    };
    // In the order of the transactions, whatever order they were chosen in.
    const Page expected[] = {
        {"1,000.00", "0.00", "0.00", "50.00", "1,050.00", "CH-101", "03/06/2024", "Rupees One Thousand", 3, 2},
        {"0.00", "2,000.00", "0.00", "0.00", "2,000.00", "LR-7", "04/06/2024", "Rupees Two Thousand  Only", 6, 3},
        {"0.00", "0.00", "123.45", "0.00", "123.45", "LI-9", "05/06/2024", "Rupees One Hundred", 6, 2},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto texts = billsCellTexts({pages[i]});
        const Page& e = expected[i];
        // Three copies of the amounts on every challan.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.total), e.totalCells) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.fee), std::string(e.fee) == "0.00" ? 9 : 3) << i;
        EXPECT_TRUE(has(texts, e.subscription)) << i;
        EXPECT_TRUE(has(texts, e.interest)) << i;
        EXPECT_TRUE(has(texts, e.challan)) << i;
        EXPECT_TRUE(has(texts, e.challanDay)) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.words1), e.words1Cells) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1010"), 3) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "PPF/77"), 3) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mall Road"), 3) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Anil Kapoor, Pune"), 3) << i;
    }
    const auto first = billsCellTexts({pages[0]});
    EXPECT_TRUE(has(first, "Rupees One Thousand Fifty  Only"));
    EXPECT_TRUE(has(first, "445566"));
    EXPECT_TRUE(has(first, "State Bank"));
    EXPECT_TRUE(has(first, "LF-9"));
    EXPECT_TRUE(has(first, "12 Park Street Camp Pune 411001"));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PPFChallanReportTest, WhichTransactionsPrint)
{
    struct Case {
        bool group;
        std::vector<std::int32_t> ids;
        std::vector<std::string> accounts;  // one per page
    };
    const std::vector<Case> cases = {
        {true, {104}, {}},                 // dishonoured meanwhile
        {true, {106}, {}},                 // another agency of the group
        {false, {106}, {"1014"}},          // outside a group every agency's
        {true, {}, {}},                    // nothing chosen is no challan, not every one
        {true, {104, 107}, {"1012"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        if (c.accounts.empty()) answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.ids));
        std::vector<std::string> accounts;
        for (const auto& page : pages) {
            const auto texts = billsCellTexts({page});
            for (const char* a : {"1010", "1011", "1012", "1014"})
                if (has(texts, a)) accounts.push_back(a);
        }
        EXPECT_EQ(accounts, c.accounts) << c.ids.size();
        if (c.accounts.empty()) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        }
    }
}

TEST_F(PPFChallanReportTest, BlankChallanPrintsOnlyTheFormsTexts)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report({101}, true));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_challan_blank", pages);
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = billsCellTexts(pages);
    for (const char* data : {"1010", "Ramesh Sharma", "PPF/77", "03/06/2024", "1,050.00", "CH-101", "Mall Road"})
        EXPECT_FALSE(has(texts, data)) << data;
    EXPECT_TRUE(has(texts, "Subscription"));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PPFChallanReportTest, FieldNamesAnswered)
{
    struct Case {
        bool group;
        const char* field;
        std::string value;
    };
    const std::vector<Case> cases = {
        {true, " acno2 ", "1010"},
        {true, "Subscriber1", "Anil Kapoor, Pune"},
        {true, "RSINWORD22", " Fifty  Only"},
        {true, "rsinword1", "Rupees One Thousand"},
        {true, "AGENTNAME2", "Ramesh Sharma"},
        {true, "AGNTCODE1", "PPF/77"},
        {false, "AGNTCODE2", ""},  // an authority number only in an agency group
        {true, "SNGLAMTSTR", "Rupees One Thousand Fifty  Only"},
        {true, "NOSUCHFIELD", ""},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report({101});
        ASSERT_TRUE(r->Load());
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        r->MoveFirst(serial);
        EXPECT_EQ(r->Token(c.field).toString(), c.value) << c.field;
        r->Unload(false);
    }
}

TEST_F(PPFChallanReportTest, PrintsToPdf)
{
    const std::string pdf =
        kd::reporttest::printToPdf(layouts_, report({101, 102}), layouts_.folder(), "ppf_challan_1210");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
