// The three cheque-clearance bills printed on their shipped layouts, and
// their parameter form driven as the user would.

#include "rd_report_test_support.h"
#include "rd_fixture.h"

#include <rd/rpt_cheque_bill.h>

#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

bool chqRptHas(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ChequeBillReportTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 4, 2, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addClient(2, "Vikram Anand");  // first by account, last by name
        addClient(3, "Bela Rao");
        addClient(4, "Chetan Das");
        account(10, 1, 1, 2, "5010", 500);
        account(11, 1, 1, 3, "5011", 300);
        account(12, 1, 1, 4, "5012", 200);
        account(13, 1, 2, 2, "5013", 100);  // another branch
        account(14, 2, 1, 3, "5014", 1000); // another agency of the group
        // Cheque 7001 paid three deposits of March 2024 (one with a penalty),
        // and one of February: the bill nets only March's.
        deposit(100, 10, ymd(2024, 3, 4), 1000, "7001", ymd(2024, 3, 1), 5, 0, 1805);
        deposit(101, 11, ymd(2024, 3, 4), 600, "7001", ymd(2024, 3, 1), 0, 0, 1805);
        deposit(102, 12, ymd(2024, 3, 4), 200, "7001", ymd(2024, 3, 1), 0, 0, 1805);
        deposit(103, 10, ymd(2024, 2, 4), 500, "7001", ymd(2024, 2, 1), 0, 0, 500);
        // Cheque 7002 pays one deposit with a rebate; the amount recorded with it is its net.
        deposit(104, 11, ymd(2024, 3, 10), 1500, "7002", ymd(2024, 3, 9), 0, 10, 1490);
        // Cheque 6999: recorded at 400 though its deposit nets 300: marked.
        deposit(105, 11, ymd(2024, 3, 15), 300, "6999", ymd(2024, 3, 14), 0, 0, 400);
        deposit(106, 13, ymd(2024, 3, 15), 100, "7003", ymd(2024, 3, 14), 0, 0, 100);   // branch 2
        deposit(107, 14, ymd(2024, 3, 15), 1000, "7004", ymd(2024, 3, 14), 0, 0, 1000); // agency 2
        deposit(108, 12, ymd(2024, 3, 20), 200, "7005", ymd(2024, 3, 19), 0, 0, 200, true);  // dishonoured
        deposit(109, 12, ymd(2024, 3, 21), 200, "7006", ymd(2024, 3, 21), 0, 0, 200, false, 2);  // cash
        gbGroupMode = true;
    }

    static void account(int rdId, int agent, int branch, int client, const std::string& acnt, std::int64_t deno)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Card_No, Deno_Amt, Status) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                       dao::opt::None, {agent, client, branch, rdId, acnt, "K" + acnt.substr(2), deno});
    }
    static void deposit(int tranId, int rdId, dao::Date on, std::int64_t amt, const std::string& chq, dao::Date chqDate,
                        double penalty, double rebate, std::int64_t recorded, bool dishonoured = false, int mode = 3)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Pnlt_Amt, Rebate_Amt, "
                       "Depo_By, Chk_No, Chk_Date, Chk_Bank, TotalChequeAmount, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'State Bank', ?, ?)",
                       dao::opt::None,
                       {rdId, tranId, on, rs(amt), penalty, rebate, mode, chq, chqDate, rs(recorded), dishonoured});
    }

    template <class Bill>
    std::shared_ptr<Bill> bill(int month = 3, bool byCard = false, bool byHolder = false)
    {
        auto b = std::make_shared<Bill>();
        b->nBranch = 1;
        b->bytMonth = static_cast<std::uint8_t>(month);
        b->nYear = 2024;
        b->bChqNo = std::is_same_v<Bill, ClsPrRDChqClearBill>;
        b->bAcCardNo = byCard;
        b->bAcHolderName = byHolder;
        return b;
    }

    kd::reporttest::ReportLayouts layouts_;
};

TEST_F(ChequeBillReportTest, DetailedBillGroupsEachChequeWithItsOwnMonthsNet)
{
    auto b = bill<ClsPrRDChqClearBill>();
    const auto pages = kd::reporttest::printPages(layouts_, b);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_cheque_bill_detailed", pages);
    const auto texts = billsCellTexts(pages);
    // 1005 + 600 + 200 of March; February's 500 and agency 2's cheque are not in it.
    EXPECT_TRUE(chqRptHas(texts, "1,805.00"));
    EXPECT_FALSE(chqRptHas(texts, "* 1,805.00"));
    // Only the cheque that paid several deposits gets a cheque total.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Total Cheque Amt : 1,805.00"), 1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Total Cheque Amt", 0) == 0; }),
              1);
    EXPECT_TRUE(chqRptHas(texts, "* 300.00"));
    EXPECT_TRUE(chqRptHas(texts, "1,490.00"));
    EXPECT_FALSE(chqRptHas(texts, "* 1,490.00"));
    EXPECT_TRUE(chqRptHas(texts, "Total Amt : 3,600.00"));
    EXPECT_FALSE(chqRptHas(texts, "7004"));
    EXPECT_FALSE(chqRptHas(texts, "7005"));
    EXPECT_FALSE(chqRptHas(texts, "7006"));
}

// A month of fifteen cheques at a bank's branch: two-figure serials, every
// caption and every figure in its own column with a gap before the next,
// within the page's rules.
TEST_F(ChequeBillReportTest, DetailedBillColumnsKeepApartWithinThePage)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 1", dao::opt::FailOnError,
                      {std::string("State Bank of India,Vashi")});
    // A cheque a deposit: the serials run past 9.
    for (int i = 0; i < 12; ++i)
        deposit(200 + i, 10 + i % 3, ymd(2024, 3, 5 + i), 1000, std::to_string(804500 + i), ymd(2024, 3, 4 + i),
                i == 0 ? 15 : 0, i == 11 ? 10 : 0, 1000 + (i == 0 ? 15 : 0) - (i == 11 ? 10 : 0));
    auto b = bill<ClsPrRDChqClearBill>();
    const auto pages = kd::reporttest::printPages(layouts_, b);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_cheque_bill_detailed_two_figure_serials", pages);
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100, 16120), "");
    const auto texts = billsCellTexts(pages);
    EXPECT_TRUE(chqRptHas(texts, "12"));
    EXPECT_TRUE(chqRptHas(texts, "16/03/2024"));
    EXPECT_TRUE(chqRptHas(texts, "State Bank of India,Vashi"));
    // With the real fonts of the preview no text covers another.
    const auto preview = kd::reporttest::printToPreview(layouts_, b);
    EXPECT_EQ(preview.pages, 1);
    EXPECT_EQ(preview.overlap, "");
}

TEST_F(ChequeBillReportTest, ChequesOnlyBillCountsEachChequeOnce)
{
    auto b = bill<ClsPrRDChqClearBill_Only>();
    const auto pages = kd::reporttest::printPages(layouts_, b);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_cheque_bill_cheques", pages);
    const auto texts = billsCellTexts(pages);
    // 1805 + 1490 + 300, never marked.
    EXPECT_TRUE(chqRptHas(texts, "Total Amt : 3,595.00"));
    EXPECT_TRUE(chqRptHas(texts, "300.00"));
    EXPECT_FALSE(chqRptHas(texts, "* 300.00"));
}

TEST_F(ChequeBillReportTest, AccountBillListsEveryDepositInTheChosenOrder)
{
    struct Case {
        bool byCard, byHolder;
        const char* golden;
    };
    for (const Case& c : {Case{true, false, "rd_cheque_bill_by_account"}, Case{false, true, "rd_cheque_bill_by_holder"}}) {
        auto b = bill<clsPrRDChqClearBill_AcCardNo>(3, c.byCard, c.byHolder);
        kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, c.golden, kd::reporttest::printPages(layouts_, b));
    }
}

// Printed with the real fonts, by account and card and by holder alike,
// every right-aligned column stops short of the next column's start, a
// seven-figure account and a lakh deposited with its penalty too: the serial
// ran into the account number, each caption into the next.
TEST_F(ChequeBillReportTest, AccountBillColumnsStandClearOfEachOther)
{
    account(15, 1, 1, 2, "1017040", 10000);
    deposit(110, 15, ymd(2024, 3, 25), 100000, "700201", ymd(2024, 3, 24), 150, 0, 100150);
    struct Pair {
        const char *left, *right;
    };
    const Pair pairs[] = {
        {"Sr.", "A/c"},     {"Deno.", "Inst."}, {"Inst.", "Amount"}, {"Amount", "Penalty"},
        {"Penalty", "Rebate"}, {"Rebate", "Net"}, {"Net", "Chq."},
        {"10,000.00", "10"}, {"10", "1,00,000.00"}, {"1,00,000.00", "150.00"}, {"1,00,150.00", "700201"},
    };
    for (const bool byHolder : {false, true}) {
        SCOPED_TRACE(byHolder ? "by holder" : "by account");
        auto b = bill<clsPrRDChqClearBill_AcCardNo>(3, !byHolder, byHolder);
        EXPECT_EQ(kd::reporttest::printToPreview(layouts_, b).overlap, "");
        const std::string pdf = kd::reporttest::printToPdf(layouts_, b, layouts_.folder(), "rd_cheque_bill_1174_wide");
        ASSERT_FALSE(pdf.empty());
        const auto words = kd::reporttest::pdfWords(pdf);
        // the serial before the account: 1 by account (1017040 the first), 6 by holder (Vikram the last)
        EXPECT_EQ(pdfColumnGap(words, 1, byHolder ? "6" : "1", "1017040", 3.0), "");
        for (const Pair& p : pairs) EXPECT_EQ(pdfColumnGap(words, 1, p.left, p.right, 3.0), "") << p.left;
        expectWordsWithinTheRule(pdf);
    }
}

// The cheques-only bill's amounts and its total end within the rule, where
// the page number ends: they ran past it.
TEST_F(ChequeBillReportTest, ChequesOnlyBillKeepsItsAmountsWithinTheRule)
{
    account(15, 1, 1, 2, "1017040", 10000);
    deposit(110, 15, ymd(2024, 3, 25), 100000, "700201", ymd(2024, 3, 24), 150, 0, 100150);
    auto b = bill<ClsPrRDChqClearBill_Only>();
    const std::string pdf = kd::reporttest::printToPdf(layouts_, b, layouts_.folder(), "rd_cheque_bill_1175_wide");
    ASSERT_FALSE(pdf.empty());
    const auto words = kd::reporttest::pdfWords(pdf);
    for (const char* figure : {"1,00,150.00", "1,03,745.00"})
        EXPECT_NE(std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == figure; }), words.end())
            << figure;
    expectWordsWithinTheRule(pdf);
}

TEST_F(ChequeBillReportTest, ALongBillBreaksItsPagesAndTotalsAtTheEnd)
{
    // Seventy cheques of June, 100 to 169 rupees, one deposit each.
    for (int i = 0; i < 70; ++i)
        deposit(200 + i, 10 + i % 3, ymd(2024, 6, 1 + i % 28), 100 + i, "8" + std::to_string(100 + i),
                ymd(2024, 6, 1), 0, 0, 100 + i);
    auto b = bill<ClsPrRDChqClearBill>(6);
    const auto pages = kd::reporttest::printPages(layouts_, b);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_cheque_bill_pages", pages);
    ASSERT_EQ(pages.size(), 2u);
    // 70 x 100 + (0 + 1 + ... + 69)
    EXPECT_TRUE(chqRptHas(billsCellTexts({pages.back()}), "Total Amt : 9,415.00"));
    EXPECT_FALSE(chqRptHas(billsCellTexts({pages.front()}), "Total Amt : 9,415.00"));
    const std::string pdf = kd::reporttest::printToPdf(layouts_, b, layouts_.folder(), "rd_cheque_bill_1170_two_pages");
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2);
}

TEST_F(ChequeBillReportTest, EveryCopyAndEveryPrintIsTheSameBill)
{
    auto b = bill<ClsPrRDChqClearBill>();
    const auto first = kd::reporttest::printPages(layouts_, b);
    const auto again = kd::reporttest::printPages(layouts_, b);
    EXPECT_EQ(again, first);
    b->oRptPrintParams()->iCopies = 2;
    const auto copies = kd::reporttest::printPages(layouts_, b);
    ASSERT_EQ(copies.size(), 2 * first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(copies[first.size() + i], first[i]) << i;
}

TEST_F(ChequeBillReportTest, AMonthWithoutChequesSaysNoEntryFound)
{
    for (int kind = 0; kind < 3; ++kind) {
        answers.clear();
        answers.ok();
        quillon::RptIPrintPtr b;
        if (kind == 0) b = bill<ClsPrRDChqClearBill>(5);
        if (kind == 1) b = bill<ClsPrRDChqClearBill_Only>(5);
        if (kind == 2) b = bill<clsPrRDChqClearBill_AcCardNo>(5, true);
        EXPECT_TRUE(kd::reporttest::printPages(layouts_, b).empty()) << kind;
        ASSERT_EQ(answers.count(), 1u) << kind;
        EXPECT_EQ(answers.last().text, "No Entry Found") << kind;
    }
}

TEST_F(ChequeBillReportTest, EachBillPrintsToPdf)
{
    struct Case {
        const char* name;
        quillon::RptIPrintPtr bill;
    };
    const std::vector<Case> cases = {
        {"rd_cheque_bill_1170", bill<ClsPrRDChqClearBill>()},
        {"rd_cheque_bill_1174", bill<clsPrRDChqClearBill_AcCardNo>(3, true)},
        {"rd_cheque_bill_1175", bill<ClsPrRDChqClearBill_Only>()},
    };
    for (const Case& c : cases) {
        const std::string pdf = kd::reporttest::printToPdf(layouts_, c.bill, layouts_.folder(), c.name);
        ASSERT_FALSE(pdf.empty()) << c.name;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << c.name;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
