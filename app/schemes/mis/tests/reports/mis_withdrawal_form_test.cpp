// The MIS interest withdrawal form (1360) on its shipped layout, and the
// window "frmPrMisIntTran" behind it driven headless: the account's details
// shown when it is picked, the interest offered on the date (550 a month on
// Anil Mehta's 1,00,000 of January 2022, drawn up to March 2022), the
// interest withdrawal window's refusals, the question before a smaller
// amount, and the five values the form prints. Printing writes nothing.

#include "mis_report_fixture.h"

#include <mis/interest_withdrawal.h>
#include <mis/rpt_withdrawal_form.h>
#include <mis/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <testsupport/table_rows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using kd::rd::testing::formCombo;

class MisWithdrawalFormTest : public MisReportTest {
protected:
    void SetUp() override
    {
        MisReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Account 1's two drawings covered its interest up to March 2022.
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Mat_Amt = 100000 WHERE MIS_IdNo = 1",
                       dao::opt::FailOnError, {misDmy("12/03/2022")});
    }
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : misFormNames()) shell::unregisterForm(n);
        MisReportTest::TearDown();
    }
    void open() { form = kd::rd::testing::openShownRptForm(misWithdrawalFormDesc(), misWithdrawalFormStart(), engine); }
    std::string shown(const std::string& name) const { return form->values().text(name); }
    void typeIn(const char* date, const char* amount)
    {
        form->setParamValue("mhdTranDate", *date ? dao::Variant(misDmy(date)) : dao::Variant(dao::Null));
        form->setParamValue("mhrTranAmt", std::string(amount));
    }
    static std::vector<std::string> files()
    {
        std::vector<std::string> out = kd::test::tableRows(gdbPos, "MIS_Main", "MIS_IdNo");
        for (const std::string& r : kd::test::tableRows(gdbPos, "MIS_Tran", "Tran_Idno")) out.push_back(r);
        return out;
    }
    std::shared_ptr<clsPrMISIntWdrlForm> printed(std::size_t i) const
    {
        return std::dynamic_pointer_cast<clsPrMISIntWdrlForm>(engine->printed.at(i));
    }

    std::shared_ptr<kd::rd::testing::RdFormEngine> engine = std::make_shared<kd::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(MisWithdrawalFormTest, TheFormPrintsItsFiveValuesWithTheHolderAndTheAmountInWords)
{
    auto r = std::make_shared<clsPrMISIntWdrlForm>();
    r->nMisIdNo = 1;
    r->sBranch = "Mall Road";
    r->sAcntNo = "101";
    r->dWdrlDate = misDmy("12/06/2024");
    r->cWdrlAmt = *dao::Currency::parse("12000");
    r->cBalance = *dao::Currency::parse("2850");
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_withdrawal_form", pages);
    ASSERT_EQ(pages.size(), 1u);
    expectPagesFit(pages, kRptMISWithdrawalForm);
    expectLayoutListsWhatTheClassAnswers(*r, kRptMISWithdrawalForm);
    const auto t = texts(pages);
    for (const char* value : {"Verma Savings Agency", "MONTHLY INCOME SCHEME : INTEREST WITHDRAWAL FORM", "Mall Road",
                              "101", "12/06/2024", "Shri Anil Mehta", "1,00,000.00", "12/01/2022", "12,000.00",
                              "Rupees Twelve Thousand  Only", "2,850.00"})
        EXPECT_EQ(countOf(t, value), 1) << value;
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisWithdrawalFormTest, PickingAnAccountShowsItsDetailsAndTheDateItsInterest)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "MIS Interest Withdrawal Form");
    // Anil Mehta's running accounts only: his matured and his namesake's closed ones are not offered.
    form->setParamValue("qdbSubscriber", dao::Variant(2));
    std::vector<std::string> offered;
    for (const auto& row : formCombo(*form, "txtFilterAcntNo")->rows()) offered.push_back(row.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"101", "9"}));

    form->setParamValue("txtFilterAcntNo", dao::Variant(1));
    EXPECT_EQ(shown("txtAmt"), "1,00,000.00");
    EXPECT_EQ(shown("txtAccountType"), "Single Holder");
    EXPECT_EQ(shown("txtAcStDate"), "12/01/2022");
    EXPECT_EQ(shown("txtMatDate"), "11/01/2027");
    EXPECT_EQ(shown("txtBranch"), "Mall Road");
    EXPECT_EQ(shown("txtMatAmt"), "100000");
    EXPECT_EQ(shown("mhdLstWdrlDate"), "12/03/2022");
    EXPECT_EQ(shown("mhdMnthlyInt"), "550");
    EXPECT_EQ(shown("MhrIntBal"), "0");
    // April 2022 to June 2024: 27 payouts of 550.
    typeIn("12/06/2024", "0");
    EXPECT_EQ(shown("MhrIntBal"), "14850");
    typeIn("11/06/2024", "0");
    EXPECT_EQ(shown("MhrIntBal"), "14300");

    // Another account: its own details, the entry emptied.
    form->setParamValue("txtFilterAcntNo", dao::Variant(3));
    EXPECT_EQ(shown("txtBranch"), "Civil Lines");
    EXPECT_EQ(shown("mhdMnthlyInt"), "2775");
    EXPECT_EQ(shown("mhdLstWdrlDate"), "02/08/2023");
    EXPECT_EQ(form->values().date("mhdTranDate"), dao::Date());
    EXPECT_EQ(shown("mhrTranAmt"), "0");
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(MisWithdrawalFormTest, RefusalsAreTheWithdrawalWindowsAndPrintNothing)
{
    open();
    struct Case {
        std::int32_t account;  // 0: none picked
        const char* date;
        const char* amount;
        const char* told;
    };
    const Case cases[] = {
        {0, "12/06/2024", "100", "Invalid A/c Selection"},
        {1, "", "100", data::kBadIntWdrlDate},
        {1, "11/03/2022", "100", kIntWdrlBeforeLast},  // before the last drawing
        {1, "12/06/2024", "0", data::kBadIntWdrlAmount},
        {1, "12/06/2024", "14851", data::kBadIntWdrlAmount},
        {1, "12/06/2024", "ten", data::kBadIntWdrlAmount},
    };
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        form->setParamValue("txtFilterAcntNo", c.account > 0 ? dao::Variant(c.account) : dao::Variant(dao::Null));
        typeIn(c.date, c.amount);
        answers.ok();
        form->cmdOk->click();
        ASSERT_EQ(answers.count(), 1u) << c.account << " " << c.date << " " << c.amount;
        EXPECT_EQ(answers.last().text, c.told) << c.account << " " << c.date << " " << c.amount;
        answers.clear();
    }
    // Closed at another desk after it was picked.
    form->setParamValue("txtFilterAcntNo", dao::Variant(1));
    gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 1");
    typeIn("12/06/2024", "100");
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Status is :Matured");
    answers.clear();
    gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 1");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(files(), before);
}

TEST_F(MisWithdrawalFormTest, OkPrintsTheFormAgainEachTimeAndWritesNothing)
{
    open();
    const std::vector<std::string> before = files();
    form->setParamValue("txtFilterAcntNo", dao::Variant(1));
    typeIn("12/06/2024", "14850");
    form->cmdOk->click();
    EXPECT_EQ(answers.count(), 0u) << "all that is available: no question";
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1360);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    std::shared_ptr<clsPrMISIntWdrlForm> r = printed(0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nMisIdNo, 1);
    EXPECT_EQ(r->sBranch, "Mall Road");
    EXPECT_EQ(r->sAcntNo, "101");
    EXPECT_EQ(r->dWdrlDate, misDmy("12/06/2024"));
    EXPECT_EQ(r->cWdrlAmt, *dao::Currency::parse("14850"));
    EXPECT_EQ(r->cBalance, dao::Currency());

    // Less than available: asked first; No prints nothing, Yes prints with the balance left.
    typeIn("12/06/2024", "10000");
    answers.no();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Interest Withdrawal Amount is less than Interest Available!!!Continue... ");
    answers.clear();
    EXPECT_EQ(engine->printed.size(), 1u);
    answers.yes();
    form->cmdOk->click();
    answers.clear();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(printed(1), r) << "one report class for the window";
    EXPECT_EQ(r->cWdrlAmt, *dao::Currency::parse("10000"));
    EXPECT_EQ(r->cBalance, *dao::Currency::parse("4850"));
    EXPECT_TRUE(form->isVisible()) << "the same account and entries, to print again";
    EXPECT_EQ(shown("mhdLstWdrlDate"), "12/03/2022");
    EXPECT_EQ(files(), before);
}

TEST_F(MisWithdrawalFormTest, TheReportsMenuOpensTheFormByName)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrMisIntTran"));
    const auto shownForms = kd::rd::testing::shownRptForms();
    ASSERT_EQ(shownForms.size(), 1u);
    EXPECT_EQ(shownForms[0]->windowTitle().toStdString(), "MIS Interest Withdrawal Form");
    EXPECT_EQ(shownForms[0]->desc().reportId, 1360);
    delete shownForms[0];
}

}  // namespace
}  // namespace kd::schemes::mis::testing
