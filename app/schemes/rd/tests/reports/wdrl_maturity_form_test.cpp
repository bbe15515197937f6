// The withdrawal, maturity and advance-cheque forms driven headless: what the
// grid lists, what OK hands the report class, refusals, and the menu names.

#include "reports/wdrl_maturity_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_adv_chq_register.h>
#include <rd/rpt_maturity.h>
#include <rd/rpt_withdrawal.h>

#include <testsupport/typing.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using WmRecordingEngine = RdFormEngine;

// Drives the report forms through their own widgets, with no real printing. Each test fills tables
// through the base fixture, opens a form on a recording engine, clicks options and picks list
// entries, then presses OK. The grid or the captions show how the form reacted, and the engine's
// printed, ids and params lists show what OK passed on. The tests share a fixed clock and form
// services reached through free functions, so whatever a test sets there has to be put back. Data
// must be added before the form opens, because the first grid check reads what opening filled in.
class WdrlMaturityFormTest : public WdrlMaturityTest {
protected:
    void SetUp() override
    {
        WdrlMaturityTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // set-up would carry on over a half-built fixture.
        if (HasFatalFailure()) return;
        // The expected figures hang on this day: it is the date the withdrawal form puts in Upto,
        // and the interest is worked to it.
        dao::setClock(dao::Date::fromYmd(2025, 1, 15));
        engine = std::make_shared<WmRecordingEngine>();
    }
    void TearDown() override
    {
        // The clock is set through a free function, not a member, so the fixed day would outlast
        // the fixture if it were not replaced here.
        dao::setClock(dao::Date());
        WdrlMaturityTest::TearDown();
    }

    std::unique_ptr<ui::frmRptParams> open(ui::RptFormDesc d, ui::RptStart start)
    {
        // The test keeps its own share of the engine, so what was recorded can be read after the
        // form has handled OK.
        return openShownRptForm(std::move(d), std::move(start), engine);
    }
    // The cast is unchecked: the form's "Accounts" control has to be a table, as it is on the
    // withdrawal form.
    static QTableWidget* grid(ui::frmRptParams& f) { return static_cast<QTableWidget*>(f.control("Accounts")); }
    static std::vector<std::string> gridAcnts(ui::frmRptParams& f)
    {
        std::vector<std::string> out;
        // Column 2 holds the account number and column 0 the tick. Every row needs an item in
        // column 2, since the pointer is used untested.
        for (int r = 0; r < grid(f)->rowCount(); ++r) out.push_back(grid(f)->item(r, 2)->text().toStdString());
        return out;
    }

    std::shared_ptr<WmRecordingEngine> engine;
};

TEST_F(WdrlMaturityFormTest, WithdrawalGridFollowsTicksAndModesAndOkHandsTheFilter)
{
    addWithdrawals();
    auto f = open(withdrawalFormDesc(), printWithdrawals);
    EXPECT_EQ(f->windowTitle().toStdString(), "RD Withdrawal");
    // Normal accounts with a withdrawal; none ticked at the start.
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5010", "5011", "5013"}));
    for (int r = 0; r < grid(*f)->rowCount(); ++r) EXPECT_EQ(grid(*f)->item(r, 0)->checkState(), Qt::Unchecked);

    static_cast<QCheckBox*>(f->control("Continue"))->click();
    // Whole lists are compared, so the order counts too: 5012 comes in between 5010 and 5011,
    // which shows that the rows do not run by account number.
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5010", "5012", "5011", "5013"}));
    static_cast<QCheckBox*>(f->control("OutStanding"))->click();
    // The two ticks work together: 5012 stays from the first one while the second drops 5011.
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5010", "5012", "5013"}));

    f->option("Select", "Family Wise")->click();
    kd::test::pickFromList(formCombo(*f, "Family"), "Kapoor Family");
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5010", "5012"}));

    // Nothing ticked: nothing printed.
    answers.ok();
    f->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());

    // Ticked only after the last change of mode, so the tick is on the rows that OK will read.
    tickGridAccount(grid(*f), "5010");
    f->option("OrderBy", "Account No. WIse")->click();
    f->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1176);
    ASSERT_EQ(engine->params.size(), 1u);
    EXPECT_TRUE(engine->params[0].bPrintToScreen) << "the list is shown in the preview";
    // The engine holds reports by a base pointer; the cast proves the class and gives access to
    // its filter.
    auto* report = dynamic_cast<clsPrRDWithdrawal*>(engine->printed[0].get());
    ASSERT_NE(report, nullptr);
    const WdrlListFilter& got = report->filter();
    EXPECT_EQ(got.grouping, WdrlGrouping::Family);
    EXPECT_TRUE(got.byAccountNo);
    EXPECT_EQ(got.fmly, 5);
    EXPECT_EQ(got.indv, 0);
    // This comes from the Continue box and the next one from OutStanding; both were clicked before
    // the family was picked and must survive the change of mode.
    EXPECT_TRUE(got.allStatuses);
    EXPECT_TRUE(got.outstandingOnly);
    ASSERT_TRUE(got.accounts.has_value());
    // The filter carries the account's id, not the number shown in the grid: 5010 is ticked and 10
    // arrives.
    EXPECT_EQ(*got.accounts, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(report->Token("OPTION").toString(), "Family");
}

TEST_F(WdrlMaturityFormTest, WithdrawalGridShowsTheInterestWorkedToTheInterestDate)
{
    createRatesTables();
    // 12% a year on a withdrawal.
    gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable, RD_WInterest) "
                     "VALUES (?, 7.2, 700, 12)",
                     dao::opt::None, {ymd(2020, 1, 1)});
    addWithdrawals();
    auto f = open(withdrawalFormDesc(), printWithdrawals);
    // The column is found by its caption, so moving it does not break the test; -1 stays if no
    // caption matches, and the assertion then stops before any cell is read.
    int interest = -1;
    for (int c = 0; c < grid(*f)->columnCount(); ++c)
        if (grid(*f)->horizontalHeaderItem(c)->text() == "Interest") interest = c;
    ASSERT_GE(interest, 0);
    // Reads the cells anew at each call, so the same lambda serves before and after the refill.
    auto shown = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < grid(*f)->rowCount(); ++r)
            out.push_back(grid(*f)->item(r, 2)->text().toStdString() + ":" +
                          grid(*f)->item(r, interest)->text().toStdString());
        return out;
    };
    // To 15/01/2025, the month after the 10th counting: 3500 x 8 months, 1000 x 10, 600 x 12 at 1% a month
    // (the stored interest balances are 100, 0 and 50).
    EXPECT_EQ(shown(), (std::vector<std::string>{"5010:280.00", "5011:100.00", "5013:72.00"}));

    // Another date shows once the grid is read again; by the 10th the month does not count.
    auto* upto = qobject_cast<widgets::DateBox*>(f->control("Upto"));
    ASSERT_NE(upto, nullptr);
    upto->setDate(ymd(2025, 1, 10));
    f->RefillGrid("Accounts");
    // One month fewer at 1% a month: 3500 x 7 gives 245, 1000 x 9 gives 90 and 600 x 11 gives 66.
    EXPECT_EQ(shown(), (std::vector<std::string>{"5010:245.00", "5011:90.00", "5013:66.00"}));
}

TEST_F(WdrlMaturityFormTest, WithdrawalAccountFollowsTheBranch)
{
    addWithdrawals();
    // Moves 5011 to the second branch before the form opens, so that the branch pick finds two
    // accounts and the account pick has something to narrow.
    setAccount(11, "Brnc_Sno = 2");
    auto f = open(withdrawalFormDesc(), printWithdrawals);
    f->option("Select", "Branch/Account No Wise")->click();
    kd::test::pickFromList(formCombo(*f, "Branch"), "Civil Lines PO");
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5011", "5013"}));
    kd::test::pickFromList(formCombo(*f, "AcntNo"), "5011");
    EXPECT_EQ(gridAcnts(*f), (std::vector<std::string>{"5011"}));
}

TEST_F(WdrlMaturityFormTest, MaturityFormKindsPrintTheirClassToTheScreen)
{
    addMaturities();
    struct Case {
        int kind;
        std::int16_t report;
        bool branchOffered;
    };
    // Kinds 1 and 3 share report 1155 and differ only in the report name checked at the end; kind
    // 2 is the letter, with its own class and no branch mode.
    for (const Case c : {Case{1, 1155, true}, Case{2, 1154, false}, Case{3, 1155, true}}) {
        SCOPED_TRACE(c.kind);
        // One engine serves all three kinds; without clearing, the second pass would find two
        // prints where it expects one.
        engine->clearPrints();
        const int kind = c.kind;
        auto f = open(maturityFormDesc(kind), [kind](ui::RptRequest& r) { printMaturity(kind, r); });
        EXPECT_EQ(f->windowTitle().toStdString(), "RD Maturity Detail");
        // An option the form does not have comes back as null, which is how the missing branch
        // mode is seen for kind 2.
        EXPECT_EQ(f->option("Select", "&Branch Wise") != nullptr, c.branchOffered);
        EXPECT_TRUE(f->option("Select", "&Subcriber Wise")->isChecked());
        // Options are looked up by their key, here spelt "Subcriber", while the caption shown is
        // another text. Changing the key would break the lookups, not the display.
        EXPECT_EQ(f->option("Select", "&Subcriber Wise")->text().toStdString(), "&Subscriber Wise");
        followMaturityGrouping(*f);
        // A subscriber chosen, then the family mode: the subscriber no longer filters.
        kd::test::pickFromList(formCombo(*f, "Subscriber"), "Chetan Das");
        f->option("Select", "&Family Wise")->click();
        EXPECT_TRUE(f->values().value("Subscriber").isNull());
        // The key stays "Subscriber wise" while the caption follows the grouping, so the same
        // lookup works after every change of mode.
        EXPECT_EQ(f->option("OrderBy", "Subscriber wise")->text().toStdString(), "Family wise");
        if (c.branchOffered) {
            f->option("Select", "&Branch Wise")->click();
            EXPECT_EQ(f->option("OrderBy", "Subscriber wise")->text().toStdString(), "Branch wise");
            f->option("Select", "&Family Wise")->click();
        }
        f->cmdOk->click();
        ASSERT_EQ(engine->printed.size(), 1u);
        EXPECT_EQ(engine->ids[0].nRptID, c.report);
        EXPECT_TRUE(engine->params[0].bPrintToScreen);
        if (kind == 2) {
            EXPECT_NE(dynamic_cast<clsPrRDMatInti*>(engine->printed[0].get()), nullptr);
        } else {
            auto* d = dynamic_cast<clsPrRDMatDetail*>(engine->printed[0].get());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Token("RPTNAME").toString(),
                      kind == 1 ? "RD Matured A/c Detail" : "RD Due Maturity Detail");
        }
        f->close();
    }
}

TEST_F(WdrlMaturityFormTest, ChequeRegisterNeedsBothDatesAndNamesThePlaceInItsHeading)
{
    addAdvCheques();
    auto f = open(advChqRegisterFormDesc(), printAdvChqRegister);
    EXPECT_EQ(f->windowTitle().toStdString(), "RD Cheques Due Report");
    EXPECT_FALSE(f->offered("Cheques"));  // receiving dates: no cheque kind to choose
    static_cast<widgets::DateBox*>(f->control("From"))->setText("");
    answers.ok();
    // The answer is given beforehand because the message comes up inside this click.
    f->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please Enter The Valid Date");

    // The same form is used again: a refusal leaves it open and able to print once the dates are
    // right.
    static_cast<widgets::DateBox*>(f->control("From"))->setText("01/01/2025");
    static_cast<widgets::DateBox*>(f->control("Upto"))->setText("31/01/2025");
    f->option("Select", "Locality Wise")->click();
    kd::test::pickFromList(formCombo(*f, "Locality"), "Civil Lines");
    f->option("DateBasis", "Due Date Wise")->click();
    // Choosing due dates brings in the cheque kind that was not offered for receiving dates.
    EXPECT_TRUE(f->offered("Cheques"));
    f->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1177);
    ASSERT_EQ(engine->params.size(), 1u);
    EXPECT_TRUE(engine->params[0].bPrintToScreen) << "the register is shown in the preview";
    auto* report = dynamic_cast<clsPrRDAdvChqRegister*>(engine->printed[0].get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Token("REPORTHEADING").toString(), "Locality: Civil Lines Period: 01/01/2025 - 31/01/2025");
    EXPECT_EQ(report->Token("DATEBASIS").toString(), "Due Date Wise");
}

// The forms open with their own dates, never 30/12/1899, whatever the
// working period (none at all for a new agency).
TEST_F(WdrlMaturityFormTest, FormsOpenWithTheirOwnDates)
{
    struct Case {
        const char* form;
        ui::RptFormDesc desc;
        const char* from;
        const char* upto;
    };
    const Case cases[] = {
        {"withdrawals", withdrawalFormDesc(), "", "15/01/2025"},  // interest to today
        {"matured a/cs", maturityFormDesc(1), "", ""},
        {"intimation letter", maturityFormDesc(2), "", ""},
        {"due maturity", maturityFormDesc(3), "", ""},
        {"advance cheques", advChqRegisterFormDesc(), "", ""},
    };
    // An empty pair stands for no working period; the other is a full year, whose ends must not
    // turn up in the boxes either.
    const std::pair<dao::Date, dao::Date> periods[] = {
        {dao::Date(), dao::Date()}, {dao::Date::fromYmd(2024, 4, 1), dao::Date::fromYmd(2025, 3, 31)}};
    for (const auto& period : periods) {
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(nullptr, [period] { return period; }));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.form) + " in " + period.first.toDmy());
            // The descriptions are const and passed by copy, so each can be opened once per
            // period. OK is never pressed, hence the empty print function.
            auto f = open(c.desc, [](ui::RptRequest&) {});
            EXPECT_EQ(static_cast<QLineEdit*>(f->control("From"))->text().toStdString(), c.from);
            EXPECT_EQ(static_cast<QLineEdit*>(f->control("Upto"))->text().toStdString(), c.upto);
            f->close();
        }
    }
    // The services were provided for the whole program, so they are taken away before another test
    // opens a form.
    ui::rptParamServices().clear();
}

// A cheque-register date that is no date is refused with the form's message,
// on leaving the box and at OK; the order of the dates is not checked.
TEST_F(WdrlMaturityFormTest, ChequeRegisterRefusesADateThatIsNoDate)
{
    addAdvCheques();
    auto f = open(advChqRegisterFormDesc(), printAdvChqRegister);
    auto* from = static_cast<widgets::DateBox*>(f->control("From"));
    auto* upto = static_cast<widgets::DateBox*>(f->control("Upto"));
    from->setFocus();
    // Eight digits typed as a user would, making 31/02/2025, a day that does not exist.
    QTest::keyClicks(from, "31022025");
    // Moving to the other box takes the focus from From, which sets off its check; the events are
    // then run so that the focus can come back before it is tested.
    upto->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please Enter The Valid Date");
    EXPECT_TRUE(from->hasFocus());
    // At OK the same.
    upto->setText("31/01/2025");
    // From still holds the bad date, so OK refuses it a second time although Upto is now valid.
    f->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Please Enter The Valid Date");
    EXPECT_TRUE(from->hasFocus());
    // The wrong way round prints (and finds what it finds).
    from->setText("01/02/2025");
    // From is now 01/02/2025, a day after Upto at 31/01/2025, and the message count stays at 2.
    f->cmdOk->click();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(engine->printed.size(), 1u);
}

TEST_F(WdrlMaturityFormTest, MenuNamesOpenTheirForms)
{
    // A map keeps its keys sorted, so the names below are in alphabetical order whatever the order
    // of registration.
    std::map<std::string, shell::FormLauncher> launchers;
    registerReportFormsWdrlMaturity(
        [&](const std::string& name, shell::FormLauncher l) { launchers[name] = std::move(l); });
    std::vector<std::string> names;
    for (const auto& [n, l] : launchers) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"frmPrRDAdvChqDue", "frmPrRDMatDetail", "frmPrRDWithdrawal"}));
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    struct Case {
        const char* form;
        std::vector<dao::Variant> args;
        std::int16_t report;
    };
    // The menu argument picks the kind: 2 opens the letter, 1154, and 3 the due list, 1155, both
    // under one form name.
    for (const Case& c : {Case{"frmPrRDMatDetail", {2}, 1154}, Case{"frmPrRDMatDetail", {3}, 1155},
                          Case{"frmPrRDWithdrawal", {}, 1176}, Case{"frmPrRDAdvChqDue", {}, 1177}}) {
        launchers[c.form](shell::FormCall{c.args.empty() ? "" : "Menu", c.args});
        ui::frmRptParams* opened = nullptr;
        // The launcher's call gives no form back here, so the new one is searched for among those
        // shown by its report id.
        for (ui::frmRptParams* p : shownRptForms())
            if (p->desc().reportId == c.report) opened = p;
        ASSERT_NE(opened, nullptr) << c.form;
        EXPECT_EQ(opened->desc().formName, c.form);
        opened->close();
        // No smart pointer in the test owns a form opened by a launcher. Deleting it also keeps it
        // from being found in the next case.
        delete opened;
    }
    // Hooks and services are both reached through free functions, so they are reset here to keep
    // them out of later tests.
    ui::rptParamHooks() = ui::RptParamHooks{};
    ui::rptParamServices().clear();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
