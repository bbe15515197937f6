// The selection form "frmPrMISAcnt" under codes 1, 3, 4 and 5 with the
// maturity and interest due reports installed: each Ok hands its report the
// form's choices.

#include "mis_maturity_fixture.h"

#include <mis/rpt_interest_due.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/services.h>
#include <mis/rpt_maturity_letter.h>
#include <mis/rpt_selection.h>

#include <ui/rptparams.h>

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::schemes::mis::testing {
namespace {

// Each test drives the real selection form through printed() and then reads the choices off the
// report object that the engine recorded, so what is checked is the hand-over from form to report
// and not the printed pages.
class MisMaturityFormsTest : public MisMaturityReportTest {
protected:
    void SetUp() override
    {
        MisMaturityReportTest::SetUp();
        registerForms();
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the form is dropped here, before the base
        // class takes down what SetUp prepared.
        form.reset();
        MisMaturityReportTest::TearDown();
    }
    // The form of `code`, with the option chosen (by its stored name), printed
    // once; the report it printed.
    template <class Report>
    std::shared_ptr<Report> printed(std::uint8_t code, const char* option, const std::function<void()>& fill = {})
    {
        form = kd::schemes::rd::testing::openShownRptForm(misSelectionFormDesc(code), misSelectionStart(code),
                                                          engine);
        QAbstractButton* wise = form->option("optWise", option);
        EXPECT_TRUE(wise) << option;
        // EXPECT_TRUE records the failure but lets the function run on, so this return keeps a
        // null button from being clicked.
        if (!wise) return nullptr;
        wise->click();
        // The fields are filled after the option is chosen and before Ok, since Ok is what passes
        // them to the report.
        if (fill) fill();
        form->cmdOk->click();
        EXPECT_FALSE(engine->printed.empty());
        // The last report printed is the one this call caused; if it is of another class the cast
        // gives null, which the callers' ASSERT_TRUE turns into a failure.
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<Report>(engine->printed.back());
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(MisMaturityFormsTest, TheMaturityListsAreGivenTheirListDaysAndGrouping)
{
    // Both codes print the same report class and differ only in bDueList: code 3 sets it, code 1
    // leaves it false.
    for (std::uint8_t code : {std::uint8_t{1}, std::uint8_t{3}}) {
        auto list = printed<clsPrMISMat>(code, "Family Wise", [this] {
            form->setParamValue("qdbFamily", dao::Variant(5));
            form->setParamValue("mhdDateFrom", misDmy("01/07/2024"));
            form->setParamValue("mhdDateUpto", misDmy("31/12/2024"));
        });
        ASSERT_TRUE(list) << int(code);
        EXPECT_EQ(list->bDueList, code == 3);
        EXPECT_EQ(list->wise, ui::RptWise::Family);
        EXPECT_EQ(list->nFmly, 5);
        EXPECT_EQ(list->dStartDate, misDmy("01/07/2024"));
        EXPECT_EQ(list->dEndDate, misDmy("31/12/2024"));
        EXPECT_EQ(list->oRptID()->nRptID, 1354);
        // Closes this code's form before the next pass; the assignment in printed() would
        // otherwise open the new form while the old one still exists.
        form.reset();
    }
}

TEST_F(MisMaturityFormsTest, TheLettersAreGivenTheSubscriberAndTheDays)
{
    auto letters = printed<clsPrMISMatInti>(4, "Subcriber Wise", [this] {
        form->setParamValue("qdbSubscriber", dao::Variant(3));
        form->setParamValue("mhdDateUpto", misDmy("31/12/2024"));
    });
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->wise, ui::RptWise::Subscriber);
    EXPECT_EQ(letters->nIndv, 3);
    // mhdDateFrom was not filled in, so the start day arrives as the zero date.
    EXPECT_TRUE(letters->dStartDate.isZero());
    EXPECT_EQ(letters->dEndDate, misDmy("31/12/2024"));
    EXPECT_EQ(letters->oRptID()->nRptID, 1358);
}

TEST_F(MisMaturityFormsTest, TheInterestDueListIsGivenItsBranchAccountAndDay)
{
    auto list = printed<clsPrMISDueIntList>(5, "Branch Wise", [this] {
        form->setParamValue("QDBBranch", dao::Variant(2));
        // The account number travels as text, unlike the numeric branch, and is compared as the
        // string "9" below.
        form->setParamValue("qdbAcno", dao::Variant(std::string("9")));
        form->setParamValue("mhdDateUpto", misDmy("30/06/2024"));
    });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->wise, ui::RptWise::Branch);
    EXPECT_EQ(list->nBranch, 2);
    EXPECT_EQ(list->sAcnt, "9");
    EXPECT_EQ(list->dDateUpto, misDmy("30/06/2024"));
    EXPECT_EQ(list->oRptID()->nRptID, 1359);
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
