// The general letter on its shipped layout: a page for each addressee with
// the addressee's name and address, family-wise the family's; a run to the
// printer records each letter once, again the same day rewrites, and a
// preview or a stopped run records none.

#include "gen_ltrs_fixture.h"

#include <letters/pr_gen_ltr.h>

#include <reporttest/golden_pages.h>
#include <widgets/messages.h>

#include <memory>

namespace kd::letters::testing {
namespace {

class GenLtrPrintTest : public GenLtrsFiles {
protected:
    std::unique_ptr<reporttest::ReportLayouts> shipped;
    widgets::ScriptedAnswers answers;

    void SetUp() override
    {
        GenLtrsFiles::SetUp();
        if (HasFatalFailure()) return;
        // The shipped layouts, once the program's application is up.
        shipped = std::make_unique<reporttest::ReportLayouts>();
    }
    reporttest::ReportLayouts& layouts() { return *shipped; }
    // A run driven by hand as the engine drives it, up to its first row.
    static void startRun(clsPrGenLtr& r)
    {
        ASSERT_TRUE(r.Load());
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
    }

    static std::shared_ptr<clsPrGenLtr> letter(std::vector<std::int32_t> numbers, bool familyWise,
                                               const std::string& date = "01/01/2026")
    {
        auto r = std::make_shared<clsPrGenLtr>();
        r->GetIndvSource(std::move(numbers), familyWise);
        r->GetRptDate(glDmy(date));
        r->GetUserId(1, "New Year Greeting");
        return r;
    }
};

TEST_F(GenLtrPrintTest, IndividualLettersGoldenAndRegistered)
{
    const reporttest::PageLines pages = reporttest::printPages(layouts(), letter({3, 2}, false));
    reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "gen_letter_950_individual", pages);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> texts = reporttest::pageTexts(pages);
    // In name order, each on a page of its own, dated the report date.
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "1200,1560 Anil Mehta"), pages[0].end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "01/01/2026"), texts.end());
    EXPECT_EQ(registerRows(), (std::vector<std::string>{
                                  "950 1 01/01/2026 2 Anil Mehta [] New Year Greeting 5",
                                  "950 1 01/01/2026 3 Bina Mehta [] New Year Greeting 5",
                              }));
}

TEST_F(GenLtrPrintTest, FamilyLettersGoToTheFamiliesAndRegisterTheirNumbers)
{
    const reporttest::PageLines pages = reporttest::printPages(layouts(), letter({4, 3}, true));
    reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "gen_letter_950_family", pages);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> first = reporttest::pageTexts({pages[0]});
    EXPECT_NE(std::find(first.begin(), first.end(), "Shri Anil Mehta & Family"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "Jaipur"), first.end());
    EXPECT_EQ(std::find(first.begin(), first.end(), "Anil Mehta"), first.end());
    EXPECT_EQ(registerRows(), (std::vector<std::string>{
                                  "950 1 01/01/2026 3 MEHTA [F] New Year Greeting 5",
                                  "950 1 01/01/2026 4 RAO [F] New Year Greeting 5",
                              }));
}

TEST_F(GenLtrPrintTest, TwiceToThePrinterOneRowEachRunToPreviewNone)
{
    reporttest::printPages(layouts(), letter({2}, false));
    gcStampVal = dao::Currency::fromWhole(6);
    reporttest::printPages(layouts(), letter({2}, false));
    // The second run rewrote the row: its stamp value.
    EXPECT_EQ(registerRows(), (std::vector<std::string>{"950 1 01/01/2026 2 Anil Mehta [] New Year Greeting 6"}));
    // Another day is another row.
    reporttest::printPages(layouts(), letter({2}, false, "02/01/2026"));
    EXPECT_EQ(registerRows().size(), 2u);

    auto shown = letter({3, 5}, false);
    shown->oRptPrintParams()->bPrintToScreen = true;
    const reporttest::PreviewRun preview = reporttest::printToPreview(layouts(), shown);
    EXPECT_EQ(preview.pages, 2);
    auto filed = letter({3}, false);
    filed->oRptPrintParams()->bPrintToFile = true;
    startRun(*filed);
    filed->OnDetail();
    filed->EndPrint(false);
    filed->Unload(false);
    EXPECT_EQ(registerRows().size(), 2u);
}

TEST_F(GenLtrPrintTest, StoppedRunRecordsNothingAndCopiesRecordOnce)
{
    // A run the user stops: its copy never ends whole.
    auto stopped = letter({2, 3}, false);
    startRun(*stopped);
    stopped->OnDetail();
    stopped->EndPrint(true);
    stopped->Unload(true);
    EXPECT_TRUE(registerRows().empty());

    auto copies = letter({2, 3}, false);
    copies->oRptPrintParams()->iCopies = 2;
    EXPECT_EQ(reporttest::printPages(layouts(), copies).size(), 4u);
    EXPECT_EQ(registerRows().size(), 2u);
}

TEST_F(GenLtrPrintTest, NobodyTickedSaysNoEntryFound)
{
    EXPECT_TRUE(reporttest::printPages(layouts(), letter({}, false)).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_TRUE(registerRows().empty());
}

TEST_F(GenLtrPrintTest, FieldsAnswerInAnyCaseFamilyWiseTheFamilys)
{
    auto r = letter({3}, true);
    startRun(*r);
    EXPECT_EQ(r->GetFldValue("subscribername").toString(), "Shri Anil Mehta & Family");
    EXPECT_EQ(r->GetFldValue("INDVADDRESS1").toString(), "12 MG Road");
    EXPECT_EQ(r->GetFldValue("IndvAddress2").toString(), "Jaipur");
    EXPECT_EQ(r->GetFldValue("RPTDATE").toDate().toDmy(), "01/01/2026");
    r->Unload(false);
    EXPECT_TRUE(registerRows().empty());  // no copy went out
}

}  // namespace
}  // namespace kd::letters::testing
