// The investment report's parameter form, "frmPrInvestDetail", driven as the
// user drives it: what it starts with, what Ok hands the report of each type,
// the "<" and ">" beside the year, and a financial year typed so that it
// names no year.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_investment.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace kd::schemes::nsckvp::testing {
namespace {

class NkInvestmentFormTest : public NkReportTest {
protected:
    void TearDown() override
    {
        form.reset();
        ui::rptParamHooks() = savedHooks_;
        ui::rptParamServices().clear();
        NkReportTest::TearDown();
    }
    void open(std::uint8_t type)
    {
        form = kd::schemes::rd::testing::openShownRptForm(investDetailFormDesc(type),
                                                 [type](ui::RptRequest& r) { startInvestDetail(type, r); }, engine);
    }
    std::shared_ptr<clsPrNKIInvetmentDtl> handed() const
    {
        return engine->printed.empty() ? nullptr
                                       : std::dynamic_pointer_cast<clsPrNKIInvetmentDtl>(engine->printed.back());
    }
    QLineEdit* year() const { return static_cast<QLineEdit*>(form->control("txtFinYr")); }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
    const ui::RptParamHooks savedHooks_ = ui::rptParamHooks();
};

TEST_F(NkInvestmentFormTest, OpensOnTodaysYearSubscriberWiseNscAloneForEachType)
{
    for (std::uint8_t type : {0, 1}) {
        open(type);
        EXPECT_EQ(form->windowTitle().toStdString(), "Investment Detail");
        EXPECT_EQ(year()->text().toStdString(), "2024 - 2025");  // the clock says 20/11/2024
        EXPECT_TRUE(form->option("optWise", "&Subscriber Wise")->isChecked());
        for (const char* name : {"chkMIS", "chkFD", "chkPPF", "chkRD", "chkKVP", "chkIVP", "chkSCSS"})
            EXPECT_FALSE(static_cast<QCheckBox*>(form->control(name))->isChecked()) << name;
        EXPECT_TRUE(static_cast<QCheckBox*>(form->control("chkNSC"))->isChecked());
        form->cmdOk->click();
        const auto r = handed();
        ASSERT_TRUE(r);
        EXPECT_EQ(engine->ids.back().nRptID, type == 0 ? 1466 : 1467);
        EXPECT_EQ(r->nInvestType, type);
        EXPECT_TRUE(r->bIndvWise);
        EXPECT_FALSE(r->bFmlyWise);
        EXPECT_TRUE(r->bNSC);
        EXPECT_FALSE(r->bKVP || r->bIVP || r->bPPF || r->bRD || r->bFD || r->bMIS || r->bSCSS);
        EXPECT_EQ(r->sFinancialYr, "2024 - 2025");
        EXPECT_EQ(r->dFinYrB, rptDmy("01/04/2024"));
        EXPECT_EQ(r->dFinYrE, rptDmy("31/03/2025"));
        EXPECT_EQ(r->nIndv, -1);
        EXPECT_EQ(r->nFmly, -1);
        EXPECT_TRUE(engine->params.back().bPrintToScreen) << "the preview unless Print Setup says otherwise";
        EXPECT_TRUE(form->isVisible()) << "stays open for the next print";
        form.reset();
    }
}

TEST_F(NkInvestmentFormTest, OnlyThePickerShownRestrictsAndTheYearTyped)
{
    open(0);
    form->setParamValue("qdbSubscriber", dao::Variant(2));
    form->option("optWise", "&Family Wise")->click();
    form->setParamValue("qdbFamily", dao::Variant(5));
    static_cast<QCheckBox*>(form->control("chkRD"))->setChecked(true);
    year()->setText(" 2010 - 2011 ");
    form->cmdOk->click();
    auto r = handed();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bFmlyWise);
    EXPECT_FALSE(r->bIndvWise);
    EXPECT_EQ(r->nFmly, 5);
    EXPECT_EQ(r->nIndv, -1);  // chosen before, now hidden
    EXPECT_TRUE(r->bRD && r->bNSC);
    EXPECT_EQ(r->sFinancialYr, "2010 - 2011");
    EXPECT_EQ(r->dFinYrB, rptDmy("01/04/2010"));
    EXPECT_EQ(r->dFinYrE, rptDmy("31/03/2011"));
    form->option("optWise", "&Subscriber Wise")->click();
    form->cmdOk->click();
    EXPECT_EQ(handed()->nFmly, -1);

    // A label that names no year is refused before anything prints.
    engine->printed.clear();
    year()->setText("next year");
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the financial year as two years, e.g. 2010 - 2011.");
    answers.clear();
    EXPECT_EQ(year()->text().toStdString(), "next year");  // nothing lost
}

TEST_F(NkInvestmentFormTest, ArrowsStepTheYearHandedToTheReport)
{
    open(1);
    QPushButton* back = form->stepButton("txtFinYr", false);
    QPushButton* on = form->stepButton("txtFinYr", true);
    ASSERT_TRUE(back && on);
    EXPECT_EQ(back->text(), "<");
    EXPECT_EQ(on->text(), ">");
    back->click();
    EXPECT_EQ(year()->text().toStdString(), "2023 - 2024");
    back->click();
    EXPECT_EQ(year()->text().toStdString(), "2022 - 2023");
    on->click();
    EXPECT_EQ(year()->text().toStdString(), "2023 - 2024");
    form->cmdOk->click();
    auto r = handed();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nInvestType, 1);
    EXPECT_EQ(r->sFinancialYr, "2023 - 2024");
    EXPECT_EQ(r->dFinYrB, rptDmy("01/04/2023"));
    EXPECT_EQ(r->dFinYrE, rptDmy("31/03/2024"));

    // A typed year is read as it stands; the arrows go on from the year they hold.
    year()->setText("2010 - 2011");
    on->click();
    EXPECT_EQ(year()->text().toStdString(), "2024 - 2025");
    form->cmdOk->click();
    EXPECT_EQ(handed()->dFinYrB, rptDmy("01/04/2024"));
}

TEST_F(NkInvestmentFormTest, TypedTextsThatNameNoYearAreRefusedAndAnArrowMendsThem)
{
    open(0);
    for (const char* typed : {"2024", "2025 - 2024", "20x4 - 2025", ""}) {
        SCOPED_TRACE(typed);
        engine->printed.clear();
        year()->setText(typed);
        answers.ok();
        form->cmdOk->click();
        EXPECT_TRUE(engine->printed.empty());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter the financial year as two years, e.g. 2010 - 2011.");
        answers.clear();
        EXPECT_EQ(year()->text().toStdString(), typed);
    }
    form->stepButton("txtFinYr", false)->click();
    form->cmdOk->click();
    ASSERT_TRUE(handed());
    EXPECT_EQ(handed()->sFinancialYr, "2023 - 2024");
    EXPECT_EQ(handed()->dFinYrE, rptDmy("31/03/2024"));
}

TEST_F(NkInvestmentFormTest, PrintSetupSendingItToThePrinterIsKeptAtOk)
{
    // The user clears screen output in the page control and confirms.
    struct ToPrinter : kd::schemes::rd::testing::RdFormEngine {
        bool pageControl(quillon::clsRptPrintParams& p, QWidget*) override
        {
            ++pageAsked;
            p.bPrintToScreen = false;
            p.iCopies = 2;
            return true;
        }
    };
    auto printer = std::make_shared<ToPrinter>();
    engine = printer;
    open(0);
    form->cmdPrintSetup->click();
    EXPECT_EQ(printer->pageAsked, 1);
    for (int i = 0; i < 2; ++i) form->cmdOk->click();
    ASSERT_EQ(printer->params.size(), 2u);
    for (const auto& p : printer->params) {
        EXPECT_FALSE(p.bPrintToScreen);
        EXPECT_EQ(p.iCopies, 2);
    }
}

TEST_F(NkInvestmentFormTest, TheFamilyPickerShowsTheFamiliesOwnNames)
{
    // Names with post that differ from the names: the picker shows the names.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'KAPOOR Jaipur' WHERE Fmly_Sno = 5");
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'KAPOOR Udaipur' WHERE Fmly_Sno = 7");
    open(0);
    form->option("optWise", "&Family Wise")->click();
    auto* family = kd::schemes::rd::testing::formCombo(*form, "qdbFamily");
    std::map<long, std::string> shown;
    for (const auto& row : family->rows()) shown[row.code.toLong()] = row.name.trimmed().toStdString();
    EXPECT_EQ(shown[5], "KAPOOR");
    EXPECT_EQ(shown[7], "KAPOOR");
    form->setParamValue("qdbFamily", dao::Variant(7));
    EXPECT_EQ(family->text().trimmed().toStdString(), "KAPOOR");
    form->cmdOk->click();
    ASSERT_TRUE(handed());
    EXPECT_EQ(handed()->nFmly, 7);
}

TEST_F(NkInvestmentFormTest, TheReportsMenuOpensEachTypeByName)
{
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPrInvestDetail"));
    struct Case {
        int menu;
        std::int16_t report;
        std::uint8_t type;
    };
    for (const Case& c : {Case{1, 1467, 1}, Case{0, 1466, 0}}) {
        engine->clearPrints();
        ASSERT_TRUE(shell::openForm("frmPrInvestDetail", {"Menu", {dao::Variant(c.menu)}}));
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << c.menu;
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), "Investment Detail");
        shown[0]->cmdOk->click();
        ASSERT_EQ(engine->ids.size(), 1u) << c.menu;
        EXPECT_EQ(engine->ids[0].nRptID, c.report);
        const auto r = handed();
        ASSERT_TRUE(r) << c.menu;
        EXPECT_EQ(r->nInvestType, c.type);
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
