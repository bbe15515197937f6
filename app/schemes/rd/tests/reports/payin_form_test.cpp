// The pay-in list's parameter form driven headless: its selection modes,
// the account grid the filters and deposit kinds fill, and what OK hands to
// the report class.

#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_payin.h>

#include <reporttest/golden_pages.h>
#include <testsupport/typing.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace kd::schemes::rd::testing {
namespace {

using PiFormEngine = RdFormEngine;

class PayInFormTest : public RdReportTest {
protected:
    void SetUp() override
    {
        RdReportTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Chetan Das");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'Kapoor House', 'Kapoor House')");
        placeClient(2, 5, 0, 0);
        placeClient(4, 5, 0, 0);
        addPayInAccounts();
        addTran({.rdId = 10, .tranId = 1002, .date = ymd(2026, 3, 12), .amount = 1000, .penalty = 10, .depoBy = 3,
                 .chqNo = "123456", .bank = "State Bank"});
        addTran({.rdId = 11, .tranId = 1101, .date = ymd(2026, 3, 5), .amount = 3000, .rebate = 30});
        addTran({.rdId = 12, .tranId = 1201, .date = ymd(2026, 2, 12), .amount = 400, .penalty = 4});
        addTran({.rdId = 12, .tranId = 1202, .date = ymd(2026, 3, 20), .amount = 200, .dishonoured = true});
        report = std::make_shared<clsPrRDDeposit>();
        form = std::make_unique<ui::frmRptParams>(
            payInFormDesc(), [this](ui::RptRequest& r) { printPayIn(r, report); }, engine);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        report.reset();
        RdReportTest::TearDown();
    }
    // The accounts the grid lists (every row ticked to read them, then none).
    std::vector<std::int32_t> gridAccounts()
    {
        form->allButton("Accounts")->click();
        std::vector<std::int32_t> out;
        const ui::RptParamValues values = form->values();
        for (const dao::Variant& v : values.ticked("Accounts")) out.push_back(v.toLong());
        form->noneButton("Accounts")->click();
        return out;
    }
    QCheckBox* box(const char* name) { return static_cast<QCheckBox*>(form->control(name)); }

    std::shared_ptr<PiFormEngine> engine = std::make_shared<PiFormEngine>();
    std::shared_ptr<clsPrRDDeposit> report;
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PayInFormTest, OpensSubscriberWiseOnEveryAccountInForce)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Deposit");
    EXPECT_TRUE(form->option("Mode", "Subcriber Wise")->isChecked());
    EXPECT_EQ(form->option("Mode", "Subcriber Wise")->text().toStdString(), "Subscriber Wise");
    EXPECT_TRUE(form->offered("Subscriber"));
    for (const char* hidden : {"Family", "City", "Locality", "Branch", "Account"})
        EXPECT_FALSE(form->offered(hidden)) << hidden;
    EXPECT_TRUE(form->values().value("From").isNull());
    EXPECT_TRUE(form->values().value("Upto").isNull());
    EXPECT_TRUE(box("Regular")->isChecked());
    EXPECT_TRUE(box("Penalty")->isChecked());
    EXPECT_TRUE(box("Rebate")->isChecked());
    EXPECT_FALSE(box("Continued")->isChecked());
    EXPECT_FALSE(box("Mark")->isChecked());
    EXPECT_TRUE(form->values().ticked("Accounts").empty()) << "rows start unticked";
    EXPECT_EQ(gridAccounts(), (std::vector<std::int32_t>{10, 11, 12}));
}

TEST_F(PayInFormTest, AnAgencyOfAGroupListsItsOwnAccountsWithItsNumberBound)
{
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11", dao::opt::FailOnError);
    gbGroupMode = true;
    const ui::RptFormDesc d = payInFormDesc();
    form = std::make_unique<ui::frmRptParams>(d, [this](ui::RptRequest& r) { printPayIn(r, report); }, engine);
    form->show();
    gbGroupMode = false;
    EXPECT_EQ(gridAccounts(), (std::vector<std::int32_t>{10, 12}));
    // The agency is a bound value of the grid's query, never text in it.
    const auto grid = std::find_if(d.params.begin(), d.params.end(),
                                   [](const ui::RptParam& p) { return p.name == "Accounts"; });
    ASSERT_NE(grid, d.params.end());
    ASSERT_EQ(grid->programValues.count("Agent"), 1u);
    EXPECT_EQ(grid->programValues.at("Agent"), dao::Variant(1));
    EXPECT_EQ(grid->query.sql.find("Agnt_Sno = 1"), std::string::npos);
}

TEST_F(PayInFormTest, DepositKindsDatesAndStatusRefillTheGrid)
{
    struct Case {
        const char* name;
        bool regular, penalty, rebate, continued;
        dao::Date from, upto;
        std::vector<std::int32_t> accounts;
    };
    const Case cases[] = {
        {"penalty alone", false, true, false, false, {}, {}, {10, 12}},
        {"rebate alone", false, false, true, false, {}, {}, {11}},
        {"penalty or rebate", false, true, true, false, {}, {}, {10, 11, 12}},
        // Regular alone: accounts with a deposit without penalty or rebate.
        {"regular alone", true, false, false, false, {}, {}, {10, 11, 12}},
        {"march", true, true, true, false, ymd(2026, 3, 1), ymd(2026, 3, 31), {10, 11}},
        {"march, closed too", true, true, true, true, ymd(2026, 3, 1), ymd(2026, 3, 31), {10, 11, 13}},
        {"march regular alone", true, false, false, true, ymd(2026, 3, 1), ymd(2026, 3, 31), {13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box("Regular")->setChecked(c.regular);
        box("Penalty")->setChecked(c.penalty);
        box("Rebate")->setChecked(c.rebate);
        box("Continued")->setChecked(c.continued);
        auto* from = qobject_cast<widgets::DateBox*>(form->control("From"));
        auto* upto = qobject_cast<widgets::DateBox*>(form->control("Upto"));
        ASSERT_TRUE(from && upto);
        from->setDate(c.from.isZero() ? std::nullopt : std::optional<dao::Date>(c.from));
        upto->setDate(c.upto.isZero() ? std::nullopt : std::optional<dao::Date>(c.upto));
        form->RefillGrid("Accounts");
        EXPECT_EQ(gridAccounts(), c.accounts);
    }
}

TEST_F(PayInFormTest, FamilyModeHidesTheSubscriberAndNarrowsTheGrid)
{
    form->option("Mode", "Family Wise")->click();
    EXPECT_FALSE(form->offered("Subscriber"));
    EXPECT_TRUE(form->offered("Family"));
    kd::test::pickFromList(formCombo(*form, "Family"), "Kapoor House");
    form->RefillGrid("Accounts");
    EXPECT_EQ(gridAccounts(), (std::vector<std::int32_t>{10, 12}));
}

TEST_F(PayInFormTest, OkPrintsTheTickedAccountsAsChosen)
{
    form->option("Mode", "Branch/Account No Wise")->click();
    kd::test::pickFromList(formCombo(*form, "Branch"), "Civil Lines");
    form->RefillGrid("Accounts");
    box("Mark")->setChecked(true);
    box("Rebate")->setChecked(false);
    form->allButton("Accounts")->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->printed[0], report) << "the form's one report object";
    ASSERT_EQ(engine->params.size(), 1u);
    EXPECT_TRUE(engine->params[0].bPrintToScreen) << "every OK goes to the preview";
    EXPECT_EQ(report->iGrpOrder, 4);
    EXPECT_EQ(report->rdIds, (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(report->bDepostChk);
    EXPECT_TRUE(report->bRegular);
    EXPECT_TRUE(report->bPenalty);
    EXPECT_FALSE(report->bRebate);
    EXPECT_FALSE(report->bContinue);
    EXPECT_TRUE(report->dDateFrom.isZero());
    EXPECT_EQ(report->nBranch, 2);
    // What it prints: branch 2's account without its rebate deposit, modes marked.
    reporttest::ReportLayouts layouts;
    report->oRptID()->nRptID = kPayInReport;
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_payin_form_branch", reporttest::printPages(layouts, report));
}

TEST_F(PayInFormTest, TheRecordsLineCountsTheGridAfterEachRefill)
{
    const QLabel* count = form->countLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text().toStdString(), "Records =3");
    box("Regular")->setChecked(false);
    box("Penalty")->setChecked(false);
    form->RefillGrid("Accounts");
    EXPECT_EQ(count->text().toStdString(), "Records =1");  // the rebate alone
    gdbPos.execute("UPDATE RD_Main SET Status = 2");
    form->RefillGrid("Accounts");
    EXPECT_EQ(count->text().toStdString(), "Records =0");
}

TEST_F(PayInFormTest, OkOnAnEmptyGridDoesNothing)
{
    gdbPos.execute("UPDATE RD_Main SET Status = 2");
    form->RefillGrid("Accounts");
    widgets::ScriptedAnswers answers;
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PayInFormTest, OkWithNothingTickedFindsNothing)
{
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_TRUE(report->rdIds.empty());
    widgets::ScriptedAnswers answers;
    reporttest::ReportLayouts layouts;
    report->oRptID()->nRptID = kPayInReport;
    EXPECT_TRUE(reporttest::printPages(layouts, report).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

// The menu's form name opens the form, a new one each time.
TEST_F(PayInFormTest, TheMenuNameOpensTheForm)
{
    std::map<std::string, shell::FormLauncher> registered;
    registerReportFormsPayIn([&](const std::string& name, shell::FormLauncher l) { registered[name] = std::move(l); });
    ASSERT_EQ(registered.count("frmPrRDDeposit"), 1u);
    for (int i = 0; i < 2; ++i) registered["frmPrRDDeposit"](shell::FormCall{});
    std::vector<QPointer<ui::frmRptParams>> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->objectName() == "frmPrRDDeposit" && f != form.get())
            opened.emplace_back(f);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "RD Deposit");
    EXPECT_EQ(opened[0]->desc().reportId, 1157);
    for (const QPointer<ui::frmRptParams>& f : opened) delete f.data();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
