// The financial-year details of PPF accounts on their shipped layout: closed,
// forced and running years, which accounts and years print, the year-range
// heading; and the dialog of both year-range printouts.

#include "finyear_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/finyear_report.h>
#include <ppf/rpt_finyear.h>
#include <ppf/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// Checks the printed financial-year details of PPF accounts and the dialog that starts them and
// the interest details. The report tests print the fixture's year rows through the layouts and
// compare page text, either with stored pages or with cells joined into rows. Two tests without a
// fixture call the heading and running-year rules directly with dates. The dialog tests choose
// holders, step the years and press OK, then read the recording engine for the report id, holder
// and range. The engine and the queued message answers last a whole test, so loops clear them
// before each case.
class PPFFnYrDtlReportTest : public PPFYearsReportTest {
protected:
    // A holder of -1 prints every holder. An empty date leaves the report's own default in place,
    // so that end of the range stays open.
    std::shared_ptr<clsPrPPFFnYrDtl> report(std::int32_t holder, const std::string& from = "",
                                            const std::string& upto = "")
    {
        auto r = std::make_shared<clsPrPPFFnYrDtl>();
        r->GetIndvCode = holder;
        if (!from.empty()) r->GetFromFinYr = rptDmy(from);
        if (!upto.empty()) r->GetUptoFinYr = rptDmy(upto);
        return r;
    }
    // Account numbers (group headings) and year labels, in print order.
    static std::vector<std::string> accountsAndYears(const kd::reporttest::PageLines& pages)
    {
        // regex_match needs the whole cell to be a label, so a heading such as " Financial Year :
        // 2023 - 2024" is not counted as a year.
        static const std::regex label(R"(\d{4} - \d{4})");
        std::vector<std::string> out;
        // The fixture's account numbers are four characters starting with 10. An amount such as
        // 1,040 has a comma and five characters, so it is not taken for an account.
        for (const std::string& t : billsCellTexts(pages))
            if ((t.size() == 4 && t.rfind("10", 0) == 0) || std::regex_match(t, label)) out.push_back(t);
        return out;
    }
};

TEST_F(PPFFnYrDtlReportTest, ClosedForcedAndRunningYearsOfEachAccount)
{
    // In group mode the other agency's account 1014 stays out of the printout.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(-1));
    // The stored pages pin positions as well as text; the row checks below state the figures that
    // matter, so a failure there names the rule that changed.
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_finyear_details_all", pages);
    const auto rows = allRows(pages);
    // A row must match whole. Empty cells are left out when rows are joined, so a year without a
    // withdrawal date has one cell fewer than the heading. In 2022 - 2023 the credits are 5,000 +
    // 800 + 10 = 5,810 and the debits 3 + 5 = 8, so 10,000 + 5,810 - 8 closes at 15,802. The
    // forced year would come to 15,802 + 3,200 - 1,000 = 18,002, yet prints the stored 18,000.
    auto has = [&rows](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("Sr. | Fin. Year | Opening | Deposits | No. | Interest | Loan Repaid | Misc. Cr. | Total Cr. | "
                    "Wdrl. Date | Withdrawal | Loan Taken | Loan Int. | Misc. Dr. | Penalty | Total Dr. | Closing"));
    // Sr. | year | opening | deposits | no. | interest | repaid | misc. cr. | total cr. | wdrl. date | withdrawal |
    // loan | loan int. | misc. dr. | penalty | total dr. | closing
    // The year's penalty of 50 prints in its own column and is no debit of the year.
    EXPECT_TRUE(has("1 | 2022 - 2023 | 10,000 | 5,000 | 2 | 800 | 0 | 10 | 5,810 | 0 | 0 | 3 | 5 | 50 | 8 | 15,802"));
    // Forced: its interest to the even rupee, the closing balance as stored with its mark.
    EXPECT_TRUE(has("2 | 2023 - 2024 | 15,802 | 2,000 | 1 | 1,200 | 0 | 0 | 3,200 | 15/01/2024 | 1,000 | 0 | 0 | 0 | "
                    "0 | 1,000 | 18,000(Forced)"));
    // Running: no interest yet; closing = 18,000 + 3,000 - 500.
    EXPECT_TRUE(has("3 | 2024 - 2025 | 18,000 | 3,000 | 1 | 0 | 0 | 3,000 | 0 | 500 | 0 | 0 | 0 | 500 | 20,500"));
    // A last year before the agency's current one is closed; numbering restarts per holder name.
    EXPECT_TRUE(has("1 | 2023 - 2024 | 0 | 1,000 | 1 | 40 | 0 | 0 | 1,040 | 0 | 0 | 0 | 0 | 0 | 0 | 1,040"));
    // The present balance is the closing figure of the account's last printed year, here the
    // computed 20,500 and not the 0 stored for the running year.
    EXPECT_TRUE(has("Anil Kapoor | 1010 | Normal | Present Balance | 20,500 | Not Bearing Interest | 250"));
    // The fixture sets this account's non-interest balance to NULL, which prints as 0.
    EXPECT_TRUE(has("Anil Kapoor | 1011 | Normal | Present Balance | 1,040 | Not Bearing Interest | 0"));
    // Checks order and completeness together: accounts ascending, years ascending under each, and
    // no entry for 1014.
    EXPECT_EQ(accountsAndYears(pages), (std::vector<std::string>{"1010", "2022 - 2023", "2023 - 2024", "2024 - 2025",
                                                                 "1011", "2023 - 2024", "1012", "2024 - 2025"}));
}

TEST_F(PPFFnYrDtlReportTest, WhichAccountsAndYearsPrint)
{
    // The dates are first days of financial years, and "" leaves an end open. An empty range text
    // means the heading is not checked for that case.
    struct Case {
        bool group;
        std::int32_t holder;
        const char* from;
        const char* upto;
        std::vector<std::string> printed;  // none: "No Entry Found"
        const char* range;                 // the heading printed
    };
    // Group mode decides whether 1014 prints: it does in the first case and not for its holder 5
    // in group mode. Equal ends print one year, and a reversed range finds nothing instead of
    // being swapped.
    const std::vector<Case> cases = {
        {false, -1, "", "", {"1010", "2022 - 2023", "2023 - 2024", "2024 - 2025", "1011", "2023 - 2024", "1012",
                             "2024 - 2025", "1014", "2024 - 2025"}, ""},
        {true, 2, "01/04/2023", "01/04/2023", {"1010", "2023 - 2024", "1011", "2023 - 2024"},
         " Financial Year : 2023 - 2024"},
        {true, 2, "01/04/2022", "01/04/2023", {"1010", "2022 - 2023", "2023 - 2024", "1011", "2023 - 2024"},
         " From Fin.Year : 2022 - 2023 To Fin.Year : 2023 - 2024"},
        {true, 3, "", "", {"1012", "2024 - 2025"}, ""},  // the namesake alone
        {true, 5, "", "", {}, ""},                       // another agency's account
        {true, 2, "01/04/2025", "01/04/2025", {}, ""},
        {true, 2, "01/04/2024", "01/04/2023", {}, ""},   // from past upto
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.holder) + " " + c.from + " group " + std::to_string(c.group));
        gbGroupMode = c.group;
        answers.clear();
        // The answer is queued for each case, but only an empty printout shows a message. count()
        // tells how many messages were shown, not how many answers wait, so it stays 0 for the
        // cases that print.
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder, c.from, c.upto));
        EXPECT_EQ(accountsAndYears(pages), c.printed);
        if (c.printed.empty()) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
            continue;
        }
        EXPECT_EQ(answers.count(), 0u);
        const auto texts = billsCellTexts(pages);
        // The leading blank is part of the heading cell, and the text must occur exactly once over
        // all pages.
        if (*c.range) { EXPECT_EQ(std::count(texts.begin(), texts.end(), c.range), 1); }
    }
}

TEST_F(PPFFnYrDtlReportTest, PrintsToPdf)
{
    const std::string pdf =
        kd::reporttest::printToPdf(layouts_, report(-1), layouts_.folder(), "ppf_finyear_details_1203");
    // Without a path there is no file to count pages in, so the test stops here.
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

// A heading needs the from date: upto alone gives an empty text. Equal dates give the single-year
// form, others the range form. Each label is made of the date's year and the next, so 01/04/2011
// reads 2011 - 2012.
TEST(PPFFinYearHeadings, RangeHeadingShowsWholeLabels)
{
    struct Case {
        const char* from;
        const char* upto;
        const char* heading;
    };
    const Case cases[] = {
        {"", "", ""},
        {"", "01/04/2011", ""},
        {"01/04/2010", "01/04/2010", " Financial Year : 2010 - 2011"},
        {"01/04/2009", "01/04/2011", " From Fin.Year : 2009 - 2010 To Fin.Year : 2011 - 2012"},
    };
    for (const Case& c : cases) {
        // An empty string becomes a default Date, which stands for an end that was not given.
        const dao::Date from = *c.from ? rptDmy(c.from) : dao::Date();
        const dao::Date upto = *c.upto ? rptDmy(c.upto) : dao::Date();
        EXPECT_EQ(PPFFinRangeHeading(from, upto), c.heading) << c.from << " " << c.upto;
    }
}

// A year runs on when it is the account's last, is not forced and does not start before the
// agency's current year. With the agency in 2023 a last year of 2024 still runs, but with the
// agency in 2024 a last year of 2023 is closed, as for account 1011 in the printout above.
TEST(PPFFinYearHeadings, OnlyTheLatestUnforcedYearOfTheAgencysTimeRunsOn)
{
    struct Case {
        const char* year;
        bool frozen;
        const char* last;
        const char* agencyYear;
        bool running;
    };
    const Case cases[] = {
        {"01/04/2024", false, "01/04/2024", "01/04/2024", true},
        {"01/04/2024", false, "01/04/2024", "01/04/2023", true},   // the agency still in an earlier year
        {"01/04/2023", false, "01/04/2024", "01/04/2024", false},  // not the latest
        {"01/04/2024", true, "01/04/2024", "01/04/2024", false},   // forced
        {"01/04/2023", false, "01/04/2023", "01/04/2024", false},  // latest, but before the agency's year
    };
    for (const Case& c : cases)
        EXPECT_EQ(PPFIsRunningYear(rptDmy(c.year), c.frozen, rptDmy(c.last), rptDmy(c.agencyYear)), c.running)
            << c.year << " " << c.last << " " << c.agencyYear;
}

// ---- the dialog ----------------------------------------------------------------------

class PPFFnYrDtlFormTest : public PPFYearsReportTest {
protected:
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture takes its state down.
        form.reset();
        PPFYearsReportTest::TearDown();
    }
    // The mode selects both the dialog's description and the report that OK starts: 0 for the year
    // details, 1 for the interest details. It is captured by value because the start function runs
    // on OK, long after this call has returned.
    void open(int mode)
    {
        form = kd::schemes::rd::testing::openShownRptForm(ppfFnYrDtlFormDesc(mode),
                                                 [mode](ui::RptRequest& r) { startPPFFnYrDtl(mode, r); }, engine);
    }
    widgets::QDBCombo* holder() const { return kd::schemes::rd::testing::formCombo(*form, "qdbSubscriber"); }
    std::string box(const char* name) const
    {
        return static_cast<QLineEdit*>(form->control(name))->text().toStdString();
    }
    void step(const char* name, bool next) { form->stepButton(name, next)->click(); }
    // Events are processed so that anything the dialog queues on the change has run before a test
    // reads the year boxes.
    void choose(std::int32_t indv)
    {
        holder()->setValue(dao::Variant(indv));
        QApplication::processEvents();
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFFnYrDtlFormTest, YearsSpanTheChosenHoldersAccountsAndStepWithinThem)
{
    open(0);
    EXPECT_EQ(form->windowTitle().toStdString(), "PPF Financial Year Detail");
    // With no holder chosen the range covers all accounts: 1010 has the earliest year row, 2022 -
    // 2023, and 2024 - 2025 is the latest.
    EXPECT_EQ(box("txtFinYr0"), "2022 - 2023");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    step("txtFinYr1", true);
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    step("txtFinYr0", false);
    EXPECT_EQ(box("txtFinYr0"), "2022 - 2023");
    step("txtFinYr0", true);
    EXPECT_EQ(box("txtFinYr0"), "2023 - 2024");

    // Both accounts of holder 2 make his range; the namesake's is his own.
    choose(3);
    // Holder 3 has a single year row, so both boxes fall on 2024 - 2025.
    EXPECT_EQ(box("txtFinYr0"), "2024 - 2025");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    choose(2);
    // Choosing a holder sets both boxes to the full range again; the earlier step to 2023 - 2024
    // is not remembered.
    EXPECT_EQ(box("txtFinYr0"), "2022 - 2023");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    step("txtFinYr1", false);
    EXPECT_EQ(box("txtFinYr1"), "2023 - 2024");

    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.at(0).nRptID, 1203);
    auto printed = std::dynamic_pointer_cast<clsPrPPFFnYrDtl>(engine->printed.at(0));
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetIndvCode, 2);
    EXPECT_EQ(printed->GetFromFinYr, rptDmy("01/04/2022"));
    // Upto is passed as the first day of the last year, 01/04/2023, unlike the default dialog,
    // which passes the year's last day.
    EXPECT_EQ(printed->GetUptoFinYr, rptDmy("01/04/2023"));
    // The dialog stays for the next print with its choices.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box("txtFinYr1"), "2023 - 2024");
}

TEST_F(PPFFnYrDtlFormTest, OffersHoldersWithAnAccountOfThisAgency)
{
    for (bool group : {false, true}) {
        SCOPED_TRACE(group);
        // Set before the dialog opens, since the list of holders depends on it.
        gbGroupMode = group;
        open(0);
        std::vector<long> offered;
        for (const auto& r : holder()->rows()) offered.push_back(r.code.toLong());
        // Sorted because the test is about who is offered, not about the order of the list.
        std::sort(offered.begin(), offered.end());
        // 5 holds an account of the group's other agency only.
        EXPECT_EQ(offered, group ? (std::vector<long>{2, 3, 4}) : (std::vector<long>{2, 3, 4, 5}));
        form.reset();
    }
}

TEST_F(PPFFnYrDtlFormTest, AHolderWithoutYearsLeavesTheRangeAsItWas)
{
    open(0);
    // Holder 3 comes first to narrow the range. If holder 4 reset it to all accounts, from would
    // read 2022 - 2023, so the unchanged 2024 - 2025 proves that the boxes were left alone.
    choose(3);
    choose(4);  // account not yet passed: no year rows
    EXPECT_EQ(box("txtFinYr0"), "2024 - 2025");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
}

TEST_F(PPFFnYrDtlFormTest, RefusesAReversedRangeAndInterestDetailsWithoutAHolder)
{
    struct Case {
        int mode;
        std::int32_t indv;  // -1: none chosen
        bool reversed;
        const char* message;  // "": prints
        std::int16_t report;
    };
    // The year details accept no holder and then print all, while the interest details refuse it.
    // The report id is 0 where nothing prints and is not compared there.
    const Case cases[] = {
        {0, -1, true, "Invalid Financial Year Range", 0},
        {0, -1, false, "", 1203},  // every holder
        {1, -1, false, "Invalid Individual Selection", 0},
        {1, 2, true, "Invalid Financial Year Range", 0},
        {1, 2, false, "", 1214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.indv));
        // The engine is shared by all cases, so old prints and ids would otherwise be counted
        // again.
        engine->printed.clear();
        engine->ids.clear();
        answers.clear();
        open(c.mode);
        if (c.indv != -1) choose(c.indv);
        if (c.reversed) {
            // From goes 2022 - 2023 to 2024 - 2025 in two steps and upto goes back one to 2023 -
            // 2024. The boxes do not hold each other back while stepping; the order of the two is
            // checked on OK.
            step("txtFinYr0", true);
            step("txtFinYr0", true);
            step("txtFinYr1", false);
        }
        // An answer is queued only where a refusal is expected, ahead of the click that shows the
        // message.
        if (*c.message) answers.ok();
        form->cmdOk->click();
        if (*c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);  // no icon
            // A refusal must come before anything is handed to the engine.
            EXPECT_TRUE(engine->printed.empty());
            continue;
        }
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(engine->printed.size(), 1u);
        EXPECT_EQ(engine->ids.at(0).nRptID, c.report);
        if (c.mode == 1) {
            // The class of the report depends on the mode, so the cast also proves that the right
            // report was started.
            auto r = std::dynamic_pointer_cast<clsPrPPFIntCalDtl>(engine->printed.at(0));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->GetIndvCode, c.indv);
            EXPECT_EQ(r->GetFromFinYr, rptDmy("01/04/2022"));
            EXPECT_EQ(r->GetUptoFinYr, rptDmy("01/04/2024"));
        } else {
            auto r = std::dynamic_pointer_cast<clsPrPPFFnYrDtl>(engine->printed.at(0));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->GetIndvCode, -1);
        }
    }
}

// The list offers only holders with an account of this agency, so the one
// way to no holder is to clear the choice: every holder then, where the
// financial-year details allow it.
TEST_F(PPFFnYrDtlFormTest, ClearingTheHolderAfterAChoiceMeansEveryHolder)
{
    struct Case {
        int mode;
        const char* message;  // "": prints every holder
    };
    const Case cases[] = {{0, ""}, {1, "Invalid Individual Selection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine->printed.clear();
        engine->ids.clear();
        answers.clear();
        open(c.mode);
        // Narrows the range first; otherwise the return to 2022 - 2023 after the clearing could
        // not be seen.
        choose(3);
        ASSERT_EQ(box("txtFinYr0"), "2024 - 2025");
        form->setParamValue("qdbSubscriber", dao::Variant(dao::Null));
        QApplication::processEvents();
        // A cleared combo holds Null, and code() then gives the fallback passed to it, the same -1
        // that the report reads as every holder.
        EXPECT_EQ(form->values().code("qdbSubscriber", -1), -1);
        // Nothing refuses the clearing; the years go back to every account's.
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(box("txtFinYr0"), "2022 - 2023");
        EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
        if (*c.message) answers.ok();
        form->cmdOk->click();
        if (*c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_TRUE(engine->printed.empty());
            continue;
        }
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(engine->printed.size(), 1u);
        auto r = std::dynamic_pointer_cast<clsPrPPFFnYrDtl>(engine->printed.at(0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetIndvCode, -1);
        EXPECT_EQ(r->GetFromFinYr, rptDmy("01/04/2022"));
        EXPECT_EQ(r->GetUptoFinYr, rptDmy("01/04/2024"));
        // Every holder's accounts of the agency print.
        const auto pages = kd::reporttest::printPages(layouts_, r);
        std::vector<std::string> accounts;
        for (const std::string& t : billsCellTexts(pages))
            if (t.size() == 4 && t.rfind("10", 0) == 0) accounts.push_back(t);
        // 1014 is in the list because this test does not turn group mode on.
        EXPECT_EQ(accounts, (std::vector<std::string>{"1010", "1011", "1012", "1014"}));
    }
}

TEST_F(PPFFnYrDtlFormTest, TheMenuOpensOneDialogPerChoiceEachWithItsReport)
{
    registerForms();
    // The pointers turn null when a dialog is destroyed, and the list tells the dialogs already
    // seen from a new one.
    std::vector<QPointer<ui::frmRptParams>> opened;
    for (int mode : {0, 1}) {
        ASSERT_TRUE(shell::openForm("frmPrPPFFnYrDtl", {"Menu", {dao::Variant(mode)}}));
        // Both dialogs have the same object name, so the new one is found as the one not yet in
        // the list. The second must open beside the first: were the first reused, nothing would be
        // added and the count of 2 would fail.
        for (ui::frmRptParams* f : kd::schemes::rd::testing::shownRptForms())
            if (f->objectName() == "frmPrPPFFnYrDtl" &&
                std::find(opened.begin(), opened.end(), QPointer<ui::frmRptParams>(f)) == opened.end())
                opened.emplace_back(f);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->desc().reportId, 1203);
    EXPECT_EQ(opened[1]->desc().reportId, 1214);
    for (auto& f : opened) {
        // Neither dialog may be modal, as both stand open at once; they are deleted here so that
        // none is left for later tests.
        EXPECT_FALSE(f->isModal());
        delete f.data();
    }
    // Takes the names out of the registry, which outlives this test.
    for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
