// "frmPrIntAccrued" driven as the user drives it: what it opens with, the
// year arrows, the pickers and what Ok hands the report; a year text of more
// than one year and a missing client or family refused with nothing printed.

#include "int_accrued_fixture.h"
#include "rd_report_test_support.h"

#include <crossscheme/pr_int_accrued.h>

#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

// Each test opens the window on `engine`, sets fields and clicks as a user would, then reads the
// report handed over from the engine's `printed` list.
class IntAccruedFormTest : public IntAccruedTest {
protected:
    void TearDown() override
    {
        // The form is destroyed while the hooks it ran with are still in place; after that the
        // saved ones return, so nothing changed here reaches the next test.
        form.reset();
        ui::rptParamHooks() = savedHooks_;
        // A message still held at the end fails the test, so a test that expects one must look at
        // it and then clear `answers`.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        IntAccruedTest::TearDown();
    }
    void open()
    {
        form = kd::schemes::rd::testing::openShownRptForm(
            intAccruedFormDesc(), [](ui::RptRequest& r) { startIntAccrued(r); }, engine);
    }
    std::shared_ptr<clsPrIntAccrued> handed() const
    {
        // Gives the newest report, or null when nothing was printed or the newest is of another
        // type; callers assert on it before reading fields.
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<clsPrIntAccrued>(engine->printed.back());
    }
    // The cast is unchecked: the name must belong to a control of exactly this kind.
    QLineEdit* year() const { return static_cast<QLineEdit*>(form->control("txtFinYr")); }
    QCheckBox* box(const char* name) const { return static_cast<QCheckBox*>(form->control(name)); }
    // Ok refused with `text`: nothing printed.
    void expectRefused(const std::string& text)
    {
        // An earlier Ok in the same test may have printed, so the list is emptied first and
        // whatever is in it afterwards comes from this click.
        engine->printed.clear();
        answers.ok();
        form->cmdOk->click();
        EXPECT_TRUE(engine->printed.empty()) << text;
        // Exactly one message is expected, so one left over from before also fails here. The
        // assertion leaves this helper only; the test body goes on.
        ASSERT_EQ(answers.count(), 1u) << text;
        EXPECT_EQ(answers.last().text, text);
        answers.clear();
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
    // A copy, taken when the fixture is built and so before a test body can open the form.
    const ui::RptParamHooks savedHooks_ = ui::rptParamHooks();
};

TEST_F(IntAccruedFormTest, OpensOnThisYearSubscriberWiseWithRdAlone)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Interest Accrued ");
    EXPECT_EQ(year()->text().toStdString(), "2012 - 2013");  // the clock says 10/01/2013
    EXPECT_TRUE(form->option("optWise", "Subscriber Wise")->isChecked());
    for (const char* name : {"chkSCSS", "chkMIS", "chkFD", "chkNSC", "chkPPF", "chkKVP"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_TRUE(box("chkRD")->isChecked());
    EXPECT_TRUE(form->cmdPrintSetup->isHidden()) << "no Print Setup";

    form->setParamValue("qdbSubscriber", dao::Variant(2));
    form->cmdOk->click();
    const auto r = handed();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1285);
    EXPECT_FALSE(r->bFmlyWise);
    EXPECT_EQ(r->nIndv, 2);
    // -1 stands for no family chosen.
    EXPECT_EQ(r->nFmly, -1);
    EXPECT_TRUE(r->bRD);
    EXPECT_FALSE(r->bKVP || r->bFD || r->bMIS || r->bNSC || r->bPPF || r->bSCSS);
    EXPECT_EQ(r->dFinYrB, dmy("01/04/2012"));
    EXPECT_EQ(r->dFinYrE, dmy("31/03/2013"));
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    EXPECT_TRUE(form->isVisible()) << "stays open for the next print";
}

TEST_F(IntAccruedFormTest, ArrowsStepTheYearTwiceOnOnceBackIsNextYear)
{
    open();
    QPushButton* back = form->stepButton("txtFinYr", false);
    QPushButton* on = form->stepButton("txtFinYr", true);
    ASSERT_TRUE(back && on);
    // From 2012 - 2013 two steps on give 2014 - 2015, and one back gives 2013 - 2014.
    on->click();
    on->click();
    back->click();
    EXPECT_EQ(year()->text().toStdString(), "2013 - 2014");
    form->setParamValue("qdbSubscriber", dao::Variant(3));
    form->cmdOk->click();
    ASSERT_TRUE(handed());
    EXPECT_EQ(handed()->dFinYrB, dmy("01/04/2013"));
    EXPECT_EQ(handed()->dFinYrE, dmy("31/03/2014"));
}

TEST_F(IntAccruedFormTest, AYearTextOfTwoYearsOrNoClientIsRefused)
{
    open();
    expectRefused(" Select Subscriber....");
    form->setParamValue("qdbSubscriber", dao::Variant(2));
    // The client is now chosen, so the year text is the one thing left to refuse.
    year()->setText("2007 - 2009");
    expectRefused("Enter the financial year as two successive years, e.g. 2007 - 2008.");
    EXPECT_EQ(year()->text().toStdString(), "2007 - 2009") << "nothing lost";
    year()->setText("2007 - 2008");
    form->option("optWise", "Family Wise")->click();
    expectRefused("Select Family....");
    form->setParamValue("qdbFamily", dao::Variant(5));
    box("chkNSC")->setChecked(true);
    form->cmdOk->click();
    auto r = handed();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bFmlyWise);
    EXPECT_EQ(r->nFmly, 5);
    EXPECT_EQ(r->nIndv, -1) << "the client chosen before is hidden";
    EXPECT_TRUE(r->bNSC && r->bRD);
    EXPECT_EQ(r->dFinYrB, dmy("01/04/2007"));
    EXPECT_EQ(r->dFinYrE, dmy("31/03/2008"));
    // Back to a client: the switch cleared the client, and the family no longer narrows.
    form->option("optWise", "Subscriber Wise")->click();
    expectRefused(" Select Subscriber....");
    form->setParamValue("qdbSubscriber", dao::Variant(2));
    form->cmdOk->click();
    ASSERT_TRUE(handed());
    // expectRefused emptied the printed list, so this report comes from the last click and not
    // from the family-wise print before it.
    EXPECT_FALSE(handed()->bFmlyWise);
    EXPECT_EQ(handed()->nFmly, -1);
    EXPECT_EQ(handed()->nIndv, 2);
}

// Serials 0 and 1 are the files' placeholders: neither picker offers them.
TEST_F(IntAccruedFormTest, ThePickersLeaveOutThePlaceholderSerials)
{
    // The placeholder rows go in before the window opens, so they are there for the pickers to
    // find when the lists are filled.
    holder(0, "Nobody", 0);
    holder(1, "Self", 1);
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (0, 'NONE', 'NONE', 0)",
                     dao::opt::FailOnError);
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (1, 'SELF', 'SELF', 1)",
                     dao::opt::FailOnError);
    open();
    const auto offered = [this](const char* name) {
        auto* c = qobject_cast<widgets::QDBCombo*>(form->control(name));
        std::vector<long> codes;
        if (!c) return codes;
        c->openList();
        for (const auto& r : c->rows()) codes.push_back(r.code.toLong());
        // Sorted so that the test checks which codes are offered and not their order. A control
        // that is no QDBCombo gives an empty list, which fails the comparison.
        std::sort(codes.begin(), codes.end());
        return codes;
    };
    EXPECT_EQ(offered("qdbSubscriber"), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(offered("qdbFamily"), (std::vector<long>{5, 7}));
}

}  // namespace
}  // namespace kd::crossscheme::testing
