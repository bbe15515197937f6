// The maturity reports behind the TD report selection form: each code opens
// its report, which takes the form's choices as its own filters, and prints
// what the form asked for.

#include "td_maturity_fixture.h"

#include <td/rpt_interest_due.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>
#include <td/rpt_selection.h>
#include <td/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

// Drives the report form for a numeric report code and checks both the filters it hands over and
// the text that comes out. open() builds the form on a test engine, a test sets choices by control
// name, and ok() clicks the button. The engine records each report it is given, and printed()
// casts the newest one to the expected class. The test then reads that object's fields and renders
// the same object again for its lines.
class TdMaturityFormTest : public TdMaturityReportTest {
protected:
    void SetUp() override
    {
        TdMaturityReportTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // asked about here before going on.
        if (HasFatalFailure()) return;
        registerForms();
    }
    void TearDown() override
    {
        // The form goes first, while the database and the registered forms still stand; left as a
        // member it would be destroyed only after TearDown had ended.
        form.reset();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        TdMaturityReportTest::TearDown();
    }
    void open(std::uint8_t code)
    {
        form = kd::schemes::rd::testing::openShownRptForm(fdSelectionFormDesc(code), fdSelectionStart(code),
                                                          engine);
    }
    void ok() { form->cmdOk->click(); }
    template <class Report>
    std::shared_ptr<Report> printed() const
    {
        // ASSERT cannot be used in a function that returns a value, so an empty record gives null,
        // as does a report of another class; callers stop on it with ASSERT_TRUE.
        EXPECT_FALSE(engine->printed.empty());
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<Report>(engine->printed.back());
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(TdMaturityFormTest, MaturedAndDueCodesPrintTheMaturityDetailWithTheirChoices)
{
    // Both codes open the same report class, and bDueList alone tells them apart: false for 1,
    // true for 3.
    for (const std::uint8_t code : {std::uint8_t{1}, std::uint8_t{3}}) {
        open(code);
        form->option("optWise", "Family Wise")->click();
        form->setParamValue("qdbFamily", dao::Variant(5));
        form->setParamValue("mhdDateFrom", tdDmy("01/01/2025"));
        form->setParamValue("mhdDateUpto", tdDmy("31/12/2026"));
        ok();
        auto r = printed<clsPrFDMat>();
        ASSERT_TRUE(r) << int(code);
        // The engine keeps its records across both rounds, so back() is the round just run.
        EXPECT_EQ(engine->ids.back().nRptID, 1304);
        EXPECT_EQ(r->bDueList, code == 3);
        EXPECT_TRUE(r->bFmlyWise);
        EXPECT_EQ(r->nFmly, 5);
        EXPECT_EQ(r->nIndv, 0);
        EXPECT_EQ(r->dDateFrom, tdDmy("01/01/2025"));
        EXPECT_EQ(r->dDateUpto, tdDmy("31/12/2026"));
        EXPECT_TRUE(r->bDueMaturityDateWise);
        form.reset();
    }
    // What the due list of family 5 maturing in 2025 and 2026 prints: one
    // group, in order of maturity.
    auto r = printed<clsPrFDMat>();
    // The engine still holds the report after its form is gone. The newest is that of code 3, so
    // family 5 and the two years still apply.
    const auto all = lines(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(linesFrom(all, "Family :"), std::vector<std::string>{"Family : MEHTA"});
    // 10,000 + 2,462.50 is 12,462.50, and the half rupee goes to the even 12,462.
    EXPECT_EQ(linesFrom(all, "1 |"),
              std::vector<std::string>{
                  "1 | Anil Mehta | 101 | Mall Road | 12/01/2022 | 11/01/2025 | 10,000.00 | Normal | 12,462.00 | 2223333  2224444"});
    // Account 102 of the same family matures on 15/03/2027, past the range, so the list ends at
    // this second line.
    EXPECT_EQ(linesFrom(all, "2 |"),
              std::vector<std::string>{
                  "2 | Anil Mehta | 150 | Mall Road | 29/02/2024 | 27/02/2026 | 20,000.00 | Normal | 22,874.00 | 2223333  2224444"});
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdMaturityFormTest, TheIntimationCodePrintsTheLettersForTheRange)
{
    open(4);
    form->setParamValue("qdbSubscriber", dao::Variant(6));
    form->setParamValue("mhdDateFrom", tdDmy("01/12/2024"));
    form->setParamValue("mhdDateUpto", tdDmy("28/02/2025"));
    ok();
    auto r = printed<clsPrFDMatInti>();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1308);
    EXPECT_FALSE(r->bFmlyWise);
    EXPECT_EQ(r->nIndv, 6);
    EXPECT_EQ(r->dStartDate, tdDmy("01/12/2024"));
    EXPECT_EQ(r->dEndDate, tdDmy("28/02/2025"));
    const auto all = lines(kd::reporttest::printPages(layouts_, r));
    // Of subscriber 6 only 131 and 132 mature in the range: 5,000 each, and 6,230 + 6,232 at
    // maturity.
    EXPECT_EQ(linesFrom(all, "Total :"), std::vector<std::string>{"Total : | 10,000.00 | 12,462.00"});
}

TEST_F(TdMaturityFormTest, TheInterestDueCodePrintsTheListAsOfTheInterestOnDate)
{
    open(5);
    form->setParamValue("qdbSubscriber", dao::Variant(9));
    form->setParamValue("mhdDateUpto", tdDmy("05/04/2025"));
    ok();
    auto r = printed<clsPrFDIntDueList>();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1309);
    EXPECT_EQ(r->nIndv, 9);
    EXPECT_EQ(r->dDateUpto, tdDmy("05/04/2025"));
    const auto all = lines(kd::reporttest::printPages(layouts_, r));
    // Outside a group the other agency's 210 of the same subscriber too.
    EXPECT_EQ(linesFrom(all, "Grand Total : "), std::vector<std::string>{"Grand Total : | 4,809.14"});
}

TEST_F(TdMaturityFormTest, TheProgramsFormsPutTheReportsBehindTheForm)
{
    // A cast to the wrong class gives null, so each line proves which class the code makes.
    EXPECT_TRUE(std::dynamic_pointer_cast<clsPrFDMat>(makeFdReport(ui::ListRptCode::Matured)));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsPrFDMat>(makeFdReport(ui::ListRptCode::DueMaturity)));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsPrFDMatInti>(makeFdReport(ui::ListRptCode::MatIntimation)));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsPrFDIntDueList>(makeFdReport(ui::ListRptCode::IntDueList)));
}

}  // namespace
}  // namespace kd::schemes::td::testing
