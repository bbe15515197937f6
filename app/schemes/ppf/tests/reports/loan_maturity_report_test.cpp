// The PPF loan details, the matured and due-maturity lists and the maturity
// intimation letter on their shipped layouts: which accounts print, the
// loan interest in whole rupees, family and report totals kept the same on
// every copy, namesakes' letters apart; and the form "PPF Loan" in each mode.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_loan_maturity.h>
#include <ppf/services.h>

#include <quillon/rpt_platform.h>
#include <quillon/rpt_widgets.h>

#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// Families, addresses, loans, closed accounts and ledger years on top of the
// report fixture: holders 2 and 4 are the Kapoor family, the namesake 3 the
// Kapur family.
class PPFLoanMatTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        // The base fixture brings accounts 10 to 14 and their holders. The calls below mostly
        // update those rows, so they must come after it.
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdFinYearC = rptDmy("31/03/2025");
        addFamily(2, "Kapoor Family", "7 Ring Road");
        addFamily(3, "Kapur Family", "9 Lake View");
        setHolder(2, 2, "12 Park Street", "98100");
        setHolder(3, 3, "4 Hill Lane", "98300");
        setHolder(4, 2, "12 Park Street", "");
        setHolder(5, 2, "1 Mall", "");
        // Closed, extended and transferred accounts.
        addAccount(15, 1, 4, "1015", "01/04/2022", "01/04/2022", 1);
        // The last argument decides the list an account lands in. Accounts 16 and 17 (3 and 4) are
        // the matured ones, account 15 (1) is running, and accounts 18 and 19 (6 and 2) must stay
        // out of both lists.
        addAccount(16, 1, 2, "1016", "01/04/2008", "01/04/2008", 3);
        addAccount(17, 1, 4, "1017", "01/04/2010", "01/04/2010", 4);
        addAccount(18, 1, 3, "1018", "01/04/2009", "01/04/2009", 6);
        addAccount(19, 1, 2, "1019", "01/04/2012", "01/04/2012", 2);
        setMaturity(10, "31/03/2036", "");
        setMaturity(11, "31/03/2039", "");
        setMaturity(12, "31/03/2040", "");
        setMaturity(14, "31/03/2037", "");
        setMaturity(15, "31/03/2038", "");
        // The two matured amounts add up to 2,30,000.50. Account 18 has an amount too, 90,000,
        // which would show in that total if a transferred account got into the list.
        setMaturity(16, "15/04/2024", "150000");
        setMaturity(17, "20/05/2024", "80000.50");
        setMaturity(18, "31/03/2025", "90000");
        setMaturity(19, "31/03/2027", "");
        // account, start, amount, balance, interest units, paid, charged to, last repaid
        setLoan(10, dao::Variant(rptDmy("01/05/2023")), "5000", "3000", "1800", 5, "31/03/2024", "01/01/2024");
        // The units are chosen to sit on halves: 1800, 3000 and 4200 over 1200 give 1.5, 2.5 and
        // 3.5, which go to the even rupees 2, 2 and 4. Rounding halves up would give 3 for this
        // account.
        setLoan(11, dao::Variant(rptDmy("10/01/2024")), "2500", "2500", "3000", 0, "", "");
        setLoan(12, dao::Variant(rptDmy("01/06/2024")), "1200.50", "1200.50", "4200", 0, "", "");
        setLoan(14, dao::Variant(rptDmy("01/03/2024")), "700", "700", "1200", 0, "", "");
        setLoan(15, dao::Variant(rptDmy("01/04/2023")), "800", "800", "0", 0, "", "");
        // An unset loan start carries no loan, whatever the loan fields hold.
        setLoan(13, dao::Variant(dao::Date()), "999", "999", "1200", 0, "", "");
        setLoan(16, dao::Variant(dao::Null), "888", "888", "1200", 0, "", "");
        // Balances as the ledger holds them: a running year and a forced close.
        addYear(10, "50000", "12000", "0", false, "0");
        // The balance is 10,000 + 2,000 - 2,500 = 9,500, and 62,000 for account 10 in the same
        // way. Account 15 is forced, so its stored 7,777.77 counts instead of 7,000 + 500.
        addYear(11, "10000", "2000", "2500", false, "0");
        addYear(15, "7000", "500", "0", true, "7777.77");
    }

    // The name is written to both name columns, so they cannot be told apart until a test changes
    // Fmly_NmPst by hand, as the one on the family combo does.
    static void addFamily(int sno, const std::string& name, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_Add1, Fmly_Add2, Fmly_PhnR) "
                         "VALUES (?, ?, ?, ?, 'Delhi', '011-2222')",
                         dao::opt::FailOnError, {sno, name, name, add1});
    }
    // Updates a holder that must already be there: for an unknown number the statement changes no
    // row, and SQL does not count that as an error. The office phone is emptied, which the phone
    // token's expected text depends on.
    static void setHolder(int sno, int family, const std::string& add1, const std::string& phone)
    {
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = ?, Indv_Add1 = ?, Indv_Add2 = 'Delhi', Indv_PhnR = ?, "
                         "Indv_PhnO = '' WHERE Indv_Sno = ?",
                         dao::opt::FailOnError, {family, add1, phone, sno});
    }
    // Sets when an account matures and what was paid out. An empty amount is stored as Null and
    // not as zero, as it is for the accounts that are still running.
    static void setMaturity(int id, const std::string& date, const std::string& amount)
    {
        gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ?, Mat_Amt = ? WHERE PPF_Idno = ?", dao::opt::FailOnError,
                       {rptDmy(date), amount.empty() ? dao::Variant(dao::Null) : dao::Variant(*dao::Currency::parse(amount)),
                        id});
    }
    // Turns an empty text into Null, so a date that was never set differs in the database from a
    // zero date.
    static dao::Variant optDate(const std::string& text)
    {
        return text.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(text));
    }
    // Marks the account as able to carry a loan and fills the loan fields. The start comes as a
    // Variant, unlike the other two dates, because the tests need both a Null and a zero date
    // there and a text could express just one of them.
    static void setLoan(int id, const dao::Variant& start, const std::string& amount, const std::string& balance,
                        const std::string& units, int paid, const std::string& chargedTo, const std::string& repaid)
    {
        gdbPos.execute("UPDATE PPF_Main SET Loan_Poss = 1, LoanSt_Date = ?, Loan_Amt = ?, Bal_Amt = ?, Int_Bal = ?, "
                       "IntPay_Cnt = ?, IntDud_Date = ?, LstRepay_Date = ? WHERE PPF_Idno = ?",
                       dao::opt::FailOnError,
                       {start, *dao::Currency::parse(amount), *dao::Currency::parse(balance),
                        *dao::Currency::parse(units), paid, optDate(chargedTo), optDate(repaid), id});
    }
    // Changes the interest units alone, so one account can be run through a series of values while
    // its loan stays as SetUp left it.
    static void setInterestUnits(int id, const std::string& units)
    {
        gdbPos.execute("UPDATE PPF_Main SET Int_Bal = ? WHERE PPF_Idno = ?", dao::opt::FailOnError,
                       {*dao::Currency::parse(units), id});
    }
    // Inserts the year 2024-25 for an account, using the account's number as the row's key, so a
    // second call for the same account would repeat that key. The interest is fixed at 900 to show
    // that a running balance leaves it out: account 10 is expected at 62,000. Close comes before
    // loan in the value list, the reverse of the parameters.
    static void addYear(int id, const std::string& open, const std::string& deposits, const std::string& loan,
                        bool forced, const std::string& close)
    {
        gdbPos.execute("INSERT INTO PPF_FinYr (Tran_Idno, PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, "
                       "Depo_Int, Int_Ded, Wdrl_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, Is_ForzenCB) "
                       "VALUES (?, ?, ?, ?, 1, ?, ?, 900, 0, 0, ?, ?, 0, 0, 0, ?)",
                       dao::opt::FailOnError,
                       {id, id, rptDmy("01/04/2024"), rptDmy("31/03/2025"), *dao::Currency::parse(open),
                        *dao::Currency::parse(deposits), *dao::Currency::parse(close), *dao::Currency::parse(loan),
                        forced});
    }

    // A number of -1 stands for no filter. The dates are assigned only when a text is given, so a
    // missing one keeps the class's own starting value, which leaves that side open.
    std::shared_ptr<clsPrPPFLoan> loanReport(bool familyWise, std::int32_t indv = -1, std::int32_t fmly = -1,
                                             const std::string& from = "", const std::string& upto = "")
    {
        auto r = std::make_shared<clsPrPPFLoan>();
        r->bFmlyWise = familyWise, r->nIndv = indv, r->nFmly = fmly;
        if (!from.empty()) r->StartDate = rptDmy(from);
        if (!upto.empty()) r->EndDate = rptDmy(upto);
        return r;
    }
    // One class serves both lists, and nRpt picks between them: 1 gives the matured accounts and 2
    // those still to mature. The date fields are named differently from the loan report's, so the
    // two helpers cannot share their body.
    std::shared_ptr<clsPrPPFMatDetail> matReport(std::uint8_t nRpt, bool familyWise, std::int32_t indv = -1,
                                                 std::int32_t fmly = -1, const std::string& from = "",
                                                 const std::string& upto = "")
    {
        auto r = std::make_shared<clsPrPPFMatDetail>();
        r->nRpt = nRpt, r->bFmlyWise = familyWise, r->nIndv = indv, r->nFmly = fmly;
        if (!from.empty()) r->dStartDate = rptDmy(from);
        if (!upto.empty()) r->dEndDate = rptDmy(upto);
        return r;
    }
    // Here the grouping decides whom the letter is addressed to, the holder or the family, while
    // the two numbers narrow down the accounts.
    std::shared_ptr<clsPrPPFMatInti> letterReport(bool familyWise, std::int32_t indv = -1, std::int32_t fmly = -1,
                                                  const std::string& from = "", const std::string& upto = "")
    {
        auto r = std::make_shared<clsPrPPFMatInti>();
        r->bFmlyWise = familyWise, r->nIndv = indv, r->nFmly = fmly;
        if (!from.empty()) r->dStartDate = rptDmy(from);
        if (!upto.empty()) r->dEndDate = rptDmy(upto);
        return r;
    }
};

// ---- loan details ------------------------------------------------------------

TEST_F(PPFLoanMatTest, LoanDetailsFamilyWiseWithFamilyAndReportTotalsOnEveryCopy)
{
    gbGroupMode = true;
    auto r = loanReport(true);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_loan_family", pages);
    // One page per copy, so the figures below are checked on both, and totals carried from the
    // first copy into the second would show.
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto texts = billsCellTexts({page});
        // Families come in name order and holders by name within them: 1010 and 1011, then 1015,
        // then the other family's 1012. Account 1014 is left out because it belongs to another
        // agency.
        EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1011", "1015", "1012"}));
        EXPECT_EQ(countOf(texts, "Family : Kapoor Family"), 1);
        EXPECT_EQ(countOf(texts, "Family : Kapur Family"), 1);
        // Kapoor: 5000 + 2500 + 800, balance 3000 + 2500 + 800, interest 2 + 2 + 0.
        EXPECT_EQ(countOf(texts, "8,300.00"), 1);
        EXPECT_EQ(countOf(texts, "6,300.00"), 1);
        // The report: with the namesake's 1200.50 and interest 4.
        EXPECT_EQ(countOf(texts, "9,500.50"), 1);
        EXPECT_EQ(countOf(texts, "7,500.50"), 1);
        // The interest total adds the rounded rows, 2 + 2 + 0 + 4 = 8. Adding the units first
        // would give 9000 / 1200 = 7.5, which happens to round to 8 as well, so this figure alone
        // does not settle the order.
        EXPECT_EQ(countOf(texts, "8.00"), 1);
        EXPECT_EQ(countOf(texts, "4.00"), 3) << "the Kapoor total, the namesake's row and the Kapur total";
    }
}

TEST_F(PPFLoanMatTest, LoanDetailsSubscriberWiseOneGroupNumberedThrough)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, loanReport(false));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_loan_all", pages);
    const auto texts = billsCellTexts(pages);
    // Without families the two namesakes follow each other, so 1012 now stands before 1015, the
    // other way round from the family-wise list.
    EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1011", "1012", "1015"}));
    EXPECT_EQ(countOf(texts, "Family : Kapoor Family"), 0);
    EXPECT_EQ(countOf(texts, "8,300.00"), 0) << "no family totals";
    EXPECT_EQ(countOf(texts, "9,500.50"), 1);
    // Whole cells are compared, so the "1" inside 1010 does not count. Each serial found exactly
    // once shows that the numbering does not start again on the way.
    for (const char* n : {"1", "2", "3", "4"}) EXPECT_EQ(countOf(texts, n), 1) << n;
}

// The first word of `page` that reads `text`, nullptr when none does.
const kd::reporttest::PdfWord* wordOnPage(const std::vector<kd::reporttest::PdfWord>& words, int page,
                                          const std::string& text)
{
    // The result points into the caller's list, so that list must outlive it and must not be
    // changed while the pointer is in use.
    for (const auto& w : words)
        if (w.page == page && w.text == text) return &w;
    return nullptr;
}

// On paper the page starts at the printable-area corner the layout is drawn
// for, a quarter inch (18 pt) in from the top and left edges: the title at
// the layout's top stands 18 pt down, and the first column, 600 twips into
// the layout, 30 + 18 pt in. Both the widget library's printer (QPrinter
// writing a PDF) and the engine's own PDF device. The column headings
// stand apart in the fonts they print in.
TEST_F(PPFLoanMatTest, LoanDetailsStandAtThePagesMarginsOnPaper)
{
    gbGroupMode = true;
    // Both roads to paper have to meet the same positions, so the checks are shared and the flag
    // is added to the failure messages to tell them apart.
    for (const bool widgets : {true, false}) {
        if (widgets)
            quillon::rptInstallWidgets();
        else
            quillon::setRptPlatform(nullptr);
        // A folder and a name of its own for each device, so that the words read below cannot come
        // from the other device's file.
        const std::string pdf = kd::reporttest::printToPdf(layouts_, loanReport(false),
                                                           layouts_.folder() + (widgets ? "/qprinter" : "/pdfwriter"),
                                                           widgets ? "ppf_loan_all_qprinter" : "ppf_loan_all_pdfwriter");
        // The platform is a global setting. It is put back before the first assertion, because a
        // failed ASSERT or the skip below would otherwise leave the widget platform in place for
        // later tests.
        quillon::setRptPlatform(nullptr);
        ASSERT_FALSE(pdf.empty()) << widgets;
        const auto words = kd::reporttest::pdfWords(pdf);
        if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
        const auto* title = wordOnPage(words, 1, "PPF");
        ASSERT_NE(title, nullptr) << widgets;
        EXPECT_NEAR(title->yMin, 18.0, 1.5) << widgets;
        const auto* sr = wordOnPage(words, 1, "Sr.");
        ASSERT_NE(sr, nullptr) << widgets;
        // 600 twips into the layout, whose A4 sheet fills the printable area
        // (11186 / 11906): 18 + 30 x 0.9395 = 46.2 pt.
        EXPECT_NEAR(sr->xMin, 46.2, 1.0) << widgets;
        // The column's figures stand under their heading, 600 twips into the layout as well.
        const auto* first = wordOnPage(words, 1, "1");
        ASSERT_NE(first, nullptr) << widgets;
        EXPECT_NEAR(first->xMin, 46.2, 1.0) << widgets;
        // The column headings in the printed fonts: each word apart from the next.
        std::vector<kd::reporttest::PdfWord> heading;
        // Words within one point of the height of "Sr." form the heading line. The tolerance
        // allows for small differences in height between words of one line.
        for (const auto& w : words)
            if (w.page == 1 && std::abs(w.yMin - sr->yMin) < 1.0) heading.push_back(w);
        // The order in which words are read from the PDF need not be the order on paper, so they
        // are sorted by their left edge before neighbours are compared.
        std::sort(heading.begin(), heading.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        std::string read;
        for (std::size_t i = 0; i < heading.size(); ++i) {
            read += (i ? " " : "") + heading[i].text;
            if (i + 1 < heading.size()) {
                // Half a point of white is asked for between neighbours. Without it two headings
                // could touch and still be read as separate words.
                EXPECT_LT(heading[i].xMax + 0.5, heading[i + 1].xMin) << heading[i].text << " runs into " << heading[i + 1].text;
            }
        }
        EXPECT_EQ(read, "Sr. Subscriber A/c No. Loan Date Loan Amount Last Repaid Loan Balance Int. Paid Int. Upto Interest Due")
            << widgets;
        double left = 1e9, top = 1e9;
        for (const auto& w : words) {
            left = std::min(left, w.xMin);
            top = std::min(top, w.yMin);
        }
        // The limits are the expected positions less their tolerances: 46.2 - 1.0 = 45.2 from the
        // left and 18 - 1.5 = 16.5 from the top. They cover all words of the document and not just
        // the title and the first heading.
        EXPECT_GE(left, 45.2) << "no text left of the first column, " << widgets;
        EXPECT_GE(top, 16.5) << "no text above the title, " << widgets;
    }
}

TEST_F(PPFLoanMatTest, LoanDetailsWhichAccountsPrint)
{
    struct Case {
        bool group;
        bool familyWise;
        std::int32_t indv, fmly;
        const char* from;
        const char* upto;
        std::vector<std::string> accounts;
    };
    // The passing date decides: account 1011 has a loan from 10/01/2024 but was passed on
    // 20/07/2023, so the range of 2024 leaves it out. Both ends count, as 1015 was passed on
    // 01/04/2022 and appears with that day as start and as end. Holder 3 belongs to family 3, so
    // asking for him within family 2 finds nothing.
    const std::vector<Case> cases = {
        {false, false, -1, -1, "", "", {"1010", "1011", "1012", "1014", "1015"}},  // every agency of the group
        {true, false, 2, -1, "", "", {"1010", "1011"}},   // the holder, not the namesake
        {true, false, 3, -1, "", "", {"1012"}},
        {true, true, -1, 3, "", "", {"1012"}},
        {true, false, 4, 2, "", "", {"1015"}},            // both numbers apply whatever the grouping
        {true, false, 3, 2, "", "", {}},
        // The range is of passing dates, not of loan dates; an open side sets no bound.
        {true, false, -1, -1, "01/01/2024", "31/12/2024", {"1012"}},
        {true, false, -1, -1, "01/04/2022", "", {"1011", "1012", "1015"}},
        {true, false, -1, -1, "", "01/04/2022", {"1010", "1015"}},
        {true, false, -1, -1, "01/06/2024", "31/05/2024", {}},  // start after end finds nothing
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        // An OK is queued for the message that comes when nothing is found. Cases that print
        // accounts must leave it unused, which the count of zero confirms.
        answers.ok();
        const auto texts = billsCellTexts(kd::reporttest::printPages(layouts_, loanReport(c.familyWise, c.indv, c.fmly, c.from, c.upto)));
        EXPECT_EQ(accountsPrinted(texts), c.accounts) << c.indv << "/" << c.fmly << " " << c.from << "-" << c.upto;
        if (c.accounts.empty()) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
    }
}

// Int_Bal holds amount x months x per cent: 1200 units are a rupee, halves
// going to the even rupee; nothing shows for none, and nothing is owed below 0.
TEST_F(PPFLoanMatTest, LoanInterestInWholeRupees)
{
    struct Case {
        const char* units;
        const char* shown;  // "" prints nothing on the row
        const char* total;
    };
    // 600 units are half a rupee and go to 0, but the row still prints 0.00, while no units at all
    // leave it blank. 1799 falls just short of a half and gives 1. A negative balance is treated
    // like none, so it does not reduce the total.
    for (const Case& c : {Case{"1800", "2.00", "2.00"}, Case{"3000", "2.00", "2.00"}, Case{"4200", "4.00", "4.00"},
                          Case{"600", "0.00", "0.00"}, Case{"1799", "1.00", "1.00"}, Case{"14400", "12.00", "12.00"},
                          Case{"0", "", "0.00"}, Case{"-1800", "", "0.00"}}) {
        setInterestUnits(10, c.units);
        gbGroupMode = true;
        // Only account 10 was passed on that day.
        const auto texts =
            billsCellTexts(kd::reporttest::printPages(layouts_, loanReport(false, -1, -1, "05/04/2020", "05/04/2020")));
        ASSERT_EQ(accountsPrinted(texts), std::vector<std::string>{"1010"});
        // The row and the report total, or the total alone.
        EXPECT_EQ(countOf(texts, c.total), *c.shown ? 2 : 1) << c.units;
    }
}

TEST_F(PPFLoanMatTest, LoanDatesUnsetPrintNothing)
{
    gbGroupMode = true;
    // Start and end are the day on which account 1011 was passed, which leaves one row and makes
    // the dates on the page countable.
    auto r = loanReport(false, -1, -1, "20/07/2023", "20/07/2023");
    const auto texts = billsCellTexts(kd::reporttest::printPages(layouts_, r));
    ASSERT_EQ(accountsPrinted(texts), std::vector<std::string>{"1011"});
    EXPECT_EQ(countOf(texts, "10/01/2024"), 1);
    // Neither a last repayment nor an interest charge: no date but the loan's and the print's.
    long dates = 0;
    for (const std::string& t : texts)
        if (t.size() == 10 && t[2] == '/' && t[5] == '/') ++dates;
    EXPECT_EQ(dates, 2);
}

TEST_F(PPFLoanMatTest, PrintingTwiceGivesTheSameTotals)
{
    gbGroupMode = true;
    // The same object is printed twice on purpose. Totals and serials kept in it must start afresh
    // with each run, or the second print would show the sums doubled.
    auto r = loanReport(true);
    const auto first = billsCellTexts(kd::reporttest::printPages(layouts_, r));
    const auto second = billsCellTexts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(first, second);
    EXPECT_EQ(countOf(second, "9,500.50"), 1);
}

// ---- matured and due-maturity lists ------------------------------------------

TEST_F(PPFLoanMatTest, MaturedListHoldsClosedAccountsWithTheAmountPaid)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, matReport(1, false));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_matured", pages);
    const auto texts = billsCellTexts(pages);
    // Accounts 1018 and 1019 stay out although both have a maturity date, and 1018 has an amount
    // as well. What decides is how the account ended.
    EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1016", "1017"}));
    EXPECT_EQ(countOf(texts, " Matured A/c(s) List "), 1);
    EXPECT_EQ(countOf(texts, "Maturity Amount"), 1);
    // Amounts are grouped in the Indian manner, by two digits beyond the thousands, so 150000
    // reads 1,50,000.00.
    EXPECT_EQ(countOf(texts, "1,50,000.00"), 1);
    EXPECT_EQ(countOf(texts, "80,000.50"), 1);
    EXPECT_EQ(countOf(texts, "2,30,000.50"), 1);
    EXPECT_EQ(countOf(texts, "15/04/2024"), 1);
}

TEST_F(PPFLoanMatTest, DueMaturityFamilyWiseWithBalancesNumberedPerFamily)
{
    gbGroupMode = true;
    auto r = matReport(2, true);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_due_maturity_family", pages);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto texts = billsCellTexts({page});
        // Same order as in the family-wise loan list, since both go by family name and then by
        // holder.
        EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1011", "1015", "1012"}));
        EXPECT_EQ(countOf(texts, " Due Maturity List "), 1);
        EXPECT_EQ(countOf(texts, "A/c Balance"), 1);
        // A running year's balance without its interest, and a forced close as stored.
        EXPECT_EQ(countOf(texts, "62,000.00"), 1);
        EXPECT_EQ(countOf(texts, "9,500.00"), 1);
        EXPECT_EQ(countOf(texts, "7,777.77"), 1);
        EXPECT_EQ(countOf(texts, "79,277.77"), 2) << "the Kapoor total and the list's";
        EXPECT_EQ(countOf(texts, "0.00"), 2) << "the namesake's empty ledger and the Kapur total";
        EXPECT_EQ(countOf(texts, "1"), 2) << "each family numbers from 1";
        // Three accounts in the first family and one in the second: the serial 3 comes once and 1
        // twice. Numbering straight through would give a single 1.
        EXPECT_EQ(countOf(texts, "3"), 1);
    }
}

TEST_F(PPFLoanMatTest, MaturityListsWhichAccountsPrint)
{
    struct Case {
        std::uint8_t nRpt;
        bool group;
        bool familyWise;
        std::int32_t indv, fmly;
        const char* from;
        const char* upto;
        std::vector<std::string> accounts;
    };
    // In contrast to the loan details, one of the two numbers is ignored here. Holder 3 with
    // family 2 gives 1012 when listed by subscriber and family 2's accounts when listed by family.
    // The case with nRpt 9 shows that the list of running accounts is not tied to the value 2.
    const std::vector<Case> cases = {
        // Matured and prematured only, by closing date, both ends included.
        {1, true, false, -1, -1, "20/05/2024", "20/05/2024", {"1017"}},
        {1, true, false, -1, -1, "01/01/2024", "15/04/2024", {"1016"}},
        // Running accounts only (never extended, transferred or closed), by name.
        {2, true, false, -1, -1, "", "", {"1010", "1011", "1012", "1015"}},
        {9, true, false, -1, -1, "01/04/2035", "31/03/2038", {"1010", "1015"}},
        {2, false, false, -1, -1, "31/03/2036", "31/03/2037", {"1010", "1014"}},  // every agency outside a group
        // Only the grouping's own number filters.
        {2, true, false, 3, 2, "", "", {"1012"}},
        {2, true, true, 3, 2, "", "", {"1010", "1011", "1015"}},
        {2, true, true, 2, -1, "", "", {"1010", "1011", "1015", "1012"}},
        {1, true, false, 5, -1, "", "", {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        answers.ok();
        const auto texts = billsCellTexts(
            kd::reporttest::printPages(layouts_, matReport(c.nRpt, c.familyWise, c.indv, c.fmly, c.from, c.upto)));
        EXPECT_EQ(accountsPrinted(texts), c.accounts) << int(c.nRpt) << " " << c.indv << "/" << c.fmly << " " << c.from;
        // One message when the list is empty, and none otherwise.
        EXPECT_EQ(answers.count(), c.accounts.empty() ? 1u : 0u);
    }
}

TEST_F(PPFLoanMatTest, MaturityListPhoneAndBranch)
{
    gbGroupMode = true;
    auto r = matReport(2, false, 2);
    // The report is driven by hand instead of through a layout, so tokens can be read directly.
    // The order matters: Load fetches the rows, InitPrint prepares the run, and MoveFirst must
    // stand on a row before a token has a value.
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    r->MoveFirst(serial);
    // The office phone was emptied by setHolder. The blanks after the number remain in the token,
    // so the comparison has to include them.
    EXPECT_EQ(r->Token("PHONE").toString(), "98100  ");
    EXPECT_EQ(r->Token("BRANCHNAME").toString(), "Mall Road");
    // Listed by subscriber there is no family group, and the group tokens answer with empty text,
    // not with a zero amount.
    EXPECT_EQ(r->Token("GRPNAME").toString(), "");
    EXPECT_EQ(r->Token("GRPTOTMATAMT").toString(), "");
    r->Unload(false);
}

// ---- maturity intimation letter --------------------------------------------

TEST_F(PPFLoanMatTest, LettersToNamesakesStayApart)
{
    // Outside group mode the other agency's account 1014 gets a letter too, which makes four. The
    // end date is the day on which 1012 matures, so the test also shows that this end counts.
    gbGroupMode = false;
    const auto pages = kd::reporttest::printPages(layouts_, letterReport(false, -1, -1, "", "31/03/2040"));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_maturity_letters", pages);
    // Anil Kapoor (2), his namesake (3), Meera Das; Kamal Nath of the other agency outside a group too.
    ASSERT_EQ(pages.size(), 4u);
    struct Letter {
        std::vector<std::string> accounts;
        const char* address;
        const char* total;
    };
    // Holder 2's two balances are added in one letter, 62,000 + 9,500 = 71,500. His namesake has
    // no ledger year and gets 0.00 in a letter of his own, so letters are kept apart by holder
    // number and not by name.
    const std::vector<Letter> letters = {{{"1010", "1011"}, "12 Park Street", "71,500.00"},
                                         {{"1012"}, "4 Hill Lane", "0.00"},
                                         {{"1014"}, "1 Mall", "0.00"},
                                         {{"1015"}, "12 Park Street", "7,777.77"}};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto texts = billsCellTexts({pages[i]});
        EXPECT_EQ(accountsPrinted(texts), letters[i].accounts) << i;
        EXPECT_EQ(countOf(texts, letters[i].address), 1) << i;
        // A letter for one account shows the same amount twice, on its row and as the total. With
        // two accounts the total differs from either row and comes once.
        EXPECT_EQ(countOf(texts, letters[i].total), letters[i].accounts.size() == 1 ? 2 : 1) << i;
        EXPECT_EQ(countOf(texts, "(Authorized Signature)"), 1) << i;
        EXPECT_EQ(countOf(texts, "03/06/2024"), 1) << "the print's date";
    }
}

TEST_F(PPFLoanMatTest, FamilyLetterGoesToTheFamilyNamingEachHolder)
{
    gbGroupMode = true;
    gsAgntName = "Sharma Savings";
    // The family number selects the accounts, and the first argument makes it one letter to the
    // family instead of one to each holder.
    const auto pages = kd::reporttest::printPages(layouts_, letterReport(true, -1, 2));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_maturity_letter_family", pages);
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = billsCellTexts(pages);
    // In maturity order.
    EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1015", "1011"}));
    EXPECT_EQ(countOf(texts, "Kapoor Family"), 1);
    EXPECT_EQ(countOf(texts, "7 Ring Road"), 1);
    // The holder's own address must not appear, since the letter goes to the family's address.
    EXPECT_EQ(countOf(texts, "12 Park Street"), 0);
    EXPECT_EQ(countOf(texts, "(Anil Kapoor)"), 2);
    EXPECT_EQ(countOf(texts, "(Meera Das)"), 1);
    EXPECT_EQ(countOf(texts, "79,277.77"), 1);
    EXPECT_EQ(countOf(texts, "(Sharma Savings)"), 1) << "signed for the agency in a group";
}

TEST_F(PPFLoanMatTest, LettersOnlyForRunningAccountsInTheRange)
{
    struct Case {
        std::int32_t indv, fmly;
        const char* from;
        const char* upto;
        std::vector<std::string> accounts;
    };
    gbGroupMode = true;
    // The family number filters here although the letters go to holders, unlike in the maturity
    // lists, where the grouping picks the number that applies. The last range covers the maturity
    // dates of accounts 1016 to 1019, so it comes up empty because none of them is running and not
    // for want of dates.
    for (const Case& c : {Case{-1, -1, "31/03/2036", "31/03/2038", {"1010", "1015"}},
                          Case{3, -1, "", "", {"1012"}},
                          Case{-1, 3, "", "", {"1012"}},
                          Case{-1, -1, "01/01/2024", "31/03/2027", {}}}) {  // closed, extended, transferred
        answers.clear();
        answers.ok();
        const auto texts =
            billsCellTexts(kd::reporttest::printPages(layouts_, letterReport(false, c.indv, c.fmly, c.from, c.upto)));
        EXPECT_EQ(accountsPrinted(texts), c.accounts) << c.indv << "/" << c.fmly << " " << c.from;
        EXPECT_EQ(answers.count(), c.accounts.empty() ? 1u : 0u);
    }
}

TEST_F(PPFLoanMatTest, EachPrintsToPdf)
{
    gbGroupMode = true;
    struct Case {
        quillon::RptIPrintPtr report;
        const char* name;
    };
    for (const Case& c : {Case{loanReport(true), "ppf_loan_1204"}, Case{matReport(2, true), "ppf_due_maturity_1205"},
                          Case{letterReport(false), "ppf_maturity_letter_1215"}}) {
        // The report object is printed as the helper built it, and the name keeps the three files
        // apart in the one folder.
        const std::string pdf = kd::reporttest::printToPdf(layouts_, c.report, layouts_.folder(), c.name);
        ASSERT_FALSE(pdf.empty()) << c.name;
        EXPECT_GE(kd::reporttest::pdfPageCount(pdf), 1) << c.name;
    }
}

// ---- the form ----------------------------------------------------------------

class PPFLoanFormTest : public PPFLoanMatTest {
protected:
    // The form goes first, while the services it was opened with still exist. Form names, hooks
    // and services are global, so they are put back here for the tests that follow, including
    // those that never changed them.
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        ui::rptParamHooks() = ui::RptParamHooks{};
        ui::rptParamServices().clear();
        PPFLoanMatTest::TearDown();
    }
    // The mode is captured by value because the handler runs later, on the click, when this
    // function has long returned. Opening again replaces the form held before.
    void open(PPFLoanMode mode)
    {
        form = kd::schemes::rd::testing::openShownRptForm(
            ppfLoanFormDesc(mode), [mode](ui::RptRequest& r) { startPPFLoan(mode, r); }, engine);
    }
    widgets::QDBCombo* combo(const char* name) const {
        return kd::schemes::rd::testing::formCombo(*form, name);
    }
    // The option is found by the key used in the form's description, which is spelled "Subcriber
    // Wise". The text shown on the button is a different one, so a test must use the key here.
    void choose(const char* option) { form->option("optGroup", option)->click(); }
    // The assertion inside leaves this helper alone and not the calling test, which would go on
    // with the dates unset and fail at its own checks.
    void setDates(const char* from, const char* upto)
    {
        for (auto [name, text] : {std::pair{"mhdDateFrom", from}, std::pair{"mhdDateUpto", upto}}) {
            auto* box = qobject_cast<widgets::DateBox*>(form->control(name));
            ASSERT_NE(box, nullptr);
            box->setDate(rptDmy(text));
        }
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFLoanFormTest, EachModeItsCaptionReportAndClass)
{
    struct Case {
        PPFLoanMode mode;
        const char* caption;
        std::int16_t report;
    };
    for (const Case& c : {Case{PPFLoanMode::Loan, "PPF Loan", 1204}, Case{PPFLoanMode::Matured, "PPF Maturity Detail", 1205},
                          Case{PPFLoanMode::DueMaturity, "PPF Maturity Detail", 1205},
                          Case{PPFLoanMode::Intimation, "PPF Maturity Detail", 1215}}) {
        // The engine is shared by all the cases, so its lists are emptied to let index 0 stand for
        // the run of this mode.
        engine->clearPrints();
        open(c.mode);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_TRUE(form->option("optGroup", "Subcriber Wise")->isChecked());
        // Key and caption differ: the option is looked up by one spelling and has to show the
        // other to the user.
        EXPECT_EQ(form->option("optGroup", "Subcriber Wise")->text(), QString("Subscriber Wise"));
        EXPECT_TRUE(combo("qdbSubscriber")->isVisibleTo(form.get()));
        EXPECT_FALSE(combo("qdbFamily")->isVisibleTo(form.get()));
        combo("qdbSubscriber")->setValue(dao::Variant(3));
        setDates("01/04/2020", "31/03/2040");
        form->cmdOk->click();
        ASSERT_EQ(engine->printed.size(), 1u) << c.caption;
        EXPECT_EQ(engine->ids.at(0).nRptID, c.report);
        EXPECT_TRUE(engine->params.at(0).bPrintToScreen);
        EXPECT_TRUE(form->isVisible()) << "stays open for another run";
        const auto& printed = engine->printed.at(0);
        // The class behind the report is checked by a cast, because the two maturity lists share
        // report number 1205 and the number alone would not tell the modes apart. For them nRpt
        // has to be 1 or 2 as well.
        switch (c.mode) {
        case PPFLoanMode::Loan: {
            auto r = std::dynamic_pointer_cast<clsPrPPFLoan>(printed);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->nIndv, 3);
            EXPECT_EQ(r->nFmly, -1);
            EXPECT_FALSE(r->bFmlyWise);
            EXPECT_EQ(r->StartDate.toDmy(), "01/04/2020");
            EXPECT_EQ(r->EndDate.toDmy(), "31/03/2040");
            break;
        }
        case PPFLoanMode::Matured:
        case PPFLoanMode::DueMaturity: {
            auto r = std::dynamic_pointer_cast<clsPrPPFMatDetail>(printed);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->nRpt, c.mode == PPFLoanMode::Matured ? 1 : 2);
            EXPECT_EQ(r->nIndv, 3);
            EXPECT_EQ(r->dStartDate.toDmy(), "01/04/2020");
            EXPECT_EQ(r->dEndDate.toDmy(), "31/03/2040");
            break;
        }
        case PPFLoanMode::Intimation: {
            auto r = std::dynamic_pointer_cast<clsPrPPFMatInti>(printed);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->nIndv, 3);
            EXPECT_EQ(r->dEndDate.toDmy(), "31/03/2040");
            break;
        }
        }
        form.reset();
    }
}

TEST_F(PPFLoanFormTest, OnlyTheShownComboFiltersAndBlankDatesSetNoBound)
{
    open(PPFLoanMode::Loan);
    // Switching the grouping swaps the visible combo, and the hidden one must no longer supply a
    // filter.
    choose("Family Wise");
    EXPECT_TRUE(combo("qdbFamily")->isVisibleTo(form.get()));
    EXPECT_FALSE(combo("qdbSubscriber")->isVisibleTo(form.get()));
    combo("qdbFamily")->setValue(dao::Variant(3));
    form->cmdOk->click();
    // Back to holders: the family chosen before no longer filters.
    choose("Subcriber Wise");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    auto familyWise = std::dynamic_pointer_cast<clsPrPPFLoan>(engine->printed[0]);
    auto holderWise = std::dynamic_pointer_cast<clsPrPPFLoan>(engine->printed[1]);
    EXPECT_TRUE(familyWise->bFmlyWise);
    EXPECT_EQ(familyWise->nFmly, 3);
    EXPECT_EQ(familyWise->nIndv, -1);
    EXPECT_FALSE(holderWise->bFmlyWise);
    EXPECT_EQ(holderWise->nFmly, -1);
    // No subscriber was chosen in this test, so the holder-wise run carries no filter at all. The
    // family number 3 is still in its hidden combo but arrives as -1.
    EXPECT_EQ(holderWise->nIndv, -1);
    EXPECT_TRUE(holderWise->StartDate.isZero());
    EXPECT_TRUE(holderWise->EndDate.isZero());
}

TEST_F(PPFLoanFormTest, SwitchingTheGroupingKeepsTheDialogsSize)
{
    // The two combos take turns in one place: neither turn grows the dialog.
    for (PPFLoanMode mode : {PPFLoanMode::Loan, PPFLoanMode::Intimation}) {
        open(mode);
        const QSize opened = form->size();
        choose("Family Wise");
        // A change of visibility reaches the dialog's layout through posted events. They are
        // handled before the size is read, otherwise a dialog about to grow would still show its
        // old size.
        QApplication::processEvents();
        EXPECT_TRUE(combo("qdbFamily")->isVisibleTo(form.get()));
        EXPECT_EQ(form->size(), opened) << "Family Wise";
        choose("Subcriber Wise");
        QApplication::processEvents();
        EXPECT_TRUE(combo("qdbSubscriber")->isVisibleTo(form.get()));
        EXPECT_EQ(form->size(), opened) << "back to Subcriber Wise";
        form.reset();
    }
}

TEST_F(PPFLoanFormTest, TheDateFrameIsCaptionedForTheMode)
{
    struct Case {
        PPFLoanMode mode;
        const char* frame;
    };
    for (const Case& c : {Case{PPFLoanMode::Loan, "Date Range"}, Case{PPFLoanMode::Matured, "Maturity Date Range"},
                          Case{PPFLoanMode::DueMaturity, "Maturity Date Range"},
                          Case{PPFLoanMode::Intimation, "Maturity Date Range"}}) {
        open(c.mode);
        // The frame is reached through the date box's parent, so the test also settles that the
        // box sits directly in a captioned group box.
        auto* frame = qobject_cast<QGroupBox*>(form->control("mhdDateFrom")->parentWidget());
        ASSERT_NE(frame, nullptr) << c.frame;
        EXPECT_EQ(frame->title().toStdString(), c.frame);
        // Both boxes must share one frame, or the caption would speak for one end of the range
        // alone.
        EXPECT_EQ(form->control("mhdDateUpto")->parentWidget(), frame) << c.frame;
        EXPECT_TRUE(frame->isVisibleTo(form.get()));
        form.reset();
    }
}

TEST_F(PPFLoanFormTest, ABlankBoxIsAnOpenSideNoDateIsRefusedAndAReversedRangeFindsNothing)
{
    gbGroupMode = true;
    struct Case {
        const char* from;  // the boxes' text
        const char* upto;
        const char* start;  // what the class is given ("": no bound)
        const char* end;
        std::vector<std::string> accounts;  // none: "No Entry Found"
    };
    // Passed: 1010 on 05/04/2020, 1015 on 01/04/2022, 1011 on 20/07/2023, 1012 on 01/06/2024.
    const std::vector<Case> cases = {
        {"01/06/2024", "31/05/2024", "01/06/2024", "31/05/2024", {}},
        {"", "31/12/2022", "", "31/12/2022", {"1010", "1015"}},
        {"01/04/2022", "", "01/04/2022", "", {"1011", "1012", "1015"}},
        {"", "", "", "", {"1010", "1011", "1012", "1015"}},
    };
    // The form is opened once and used for all cases, so a date left from the case before would
    // show up in the next one that has a blank box.
    open(PPFLoanMode::Loan);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        answers.clear();
        engine->clearPrints();
        // The text is set as if typed. setDate could not produce a blank box or, further down, a
        // text that is no date.
        for (auto [name, text] : {std::pair{"mhdDateFrom", c.from}, std::pair{"mhdDateUpto", c.upto}})
            qobject_cast<widgets::DateBox*>(form->control(name))->setText(text);
        form->cmdOk->click();
        // At this point the form has run with a recording engine, and a reversed range passes
        // through it unchanged. The message for it comes later, when the class itself is printed.
        EXPECT_EQ(answers.count(), 0u) << "the form refuses no blank box and no order";
        ASSERT_EQ(engine->printed.size(), 1u);
        auto r = std::dynamic_pointer_cast<clsPrPPFLoan>(engine->printed[0]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->StartDate.isZero() ? "" : r->StartDate.toDmy(), c.start);
        EXPECT_EQ(r->EndDate.isZero() ? "" : r->EndDate.toDmy(), c.end);
        // Queued just before the class prints, since the message for an empty result is raised
        // inside printPages.
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(accountsPrinted(billsCellTexts(pages)), c.accounts);
        if (c.accounts.empty()) {
            EXPECT_TRUE(pages.empty());
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
    }
    // A box holding no date is refused and nothing prints.
    for (auto [from, upto] : {std::pair{"31/02/2024", "31/12/2022"}, std::pair{"01/04/2022", "31/13/2024"}}) {
        SCOPED_TRACE(std::string(from) + " - " + upto);
        answers.clear();
        engine->clearPrints();
        qobject_cast<widgets::DateBox*>(form->control("mhdDateFrom"))->setText(from);
        qobject_cast<widgets::DateBox*>(form->control("mhdDateUpto"))->setText(upto);
        form->cmdOk->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
        EXPECT_TRUE(engine->printed.empty());
    }
    answers.clear();
}

TEST_F(PPFLoanFormTest, TheFamilyComboShowsFamilyNamesInNameOrder)
{
    // The names with post sort the other way round, and code order is a third order.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Mr Kapoor' WHERE Fmly_Sno = 2", dao::opt::FailOnError);
    // Three orders are now distinct: by name 4, 2, 3; by name with post 3, 2, 4; by code 2, 3, 4.
    // The combo's rows can match just one of them, which shows what it sorts by.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Dr Kapur' WHERE Fmly_Sno = 3", dao::opt::FailOnError);
    addFamily(4, "Bansal Family", "2 Canal Road");
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Zutshi Post' WHERE Fmly_Sno = 4", dao::opt::FailOnError);
    open(PPFLoanMode::DueMaturity);
    choose("Family Wise");
    std::vector<std::string> shown;
    for (const auto& row : combo("qdbFamily")->rows()) shown.push_back(row.code.toString() + " " + row.name.toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"4 Bansal Family", "2 Kapoor Family", "3 Kapur Family"}));
    // The value set is the code, while the box shows the name. The report is then given the code 3
    // again and not the place in the list.
    combo("qdbFamily")->setValue(dao::Variant(3));
    EXPECT_EQ(combo("qdbFamily")->text().toStdString(), "Kapur Family");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<clsPrPPFMatDetail>(engine->printed[0])->nFmly, 3);
}

TEST_F(PPFLoanFormTest, CombosOfferNoHolderOrFamilyNumberedOne)
{
    // Number 1 is added as a holder and as a family, otherwise the check below would pass for lack
    // of such a row.
    addClient(1, "Self");
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (1, 'Self', 'Self')",
                     dao::opt::FailOnError);
    open(PPFLoanMode::DueMaturity);
    for (const char* name : {"qdbSubscriber", "qdbFamily"})
        for (const auto& row : combo(name)->rows()) EXPECT_GT(row.code.toLong(), 1) << name;
    // The loop above would succeed on an empty list without testing anything, so the family combo
    // must also hold the others.
    EXPECT_FALSE(combo("qdbFamily")->rows().empty());
}

TEST_F(PPFLoanFormTest, MenuOpensTheFormOfItsMode)
{
    registerForms();
    // The shell opens the form without the fixture's open(), so the engine has to be supplied
    // through the global services. Without it the click on OK would not reach this engine.
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    struct Case {
        long menu;
        std::int16_t report;
        const char* caption;
    };
    for (const Case& c : {Case{0, 1204, "PPF Loan"}, Case{1, 1205, "PPF Maturity Detail"},
                          Case{2, 1205, "PPF Maturity Detail"}, Case{3, 1215, "PPF Maturity Detail"}}) {
        // The menu number is passed as the call's single argument and selects the mode. For the
        // two maturity lists it is also the nRpt the class receives, 1 or 2.
        ASSERT_TRUE(shell::openForm("frmPrPPFLoan", shell::FormCall{"Menu", {dao::Variant(static_cast<std::int32_t>(c.menu))}}));
        QApplication::processEvents();
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << c.menu;
        EXPECT_EQ(shown[0]->desc().reportId, c.report);
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), c.caption);
        shown[0]->cmdOk->click();
        ASSERT_FALSE(engine->printed.empty());
        if (c.menu == 1 || c.menu == 2) {
            // The engine is not emptied between cases, so the latest print is the last entry and
            // not the first.
            auto r = std::dynamic_pointer_cast<clsPrPPFMatDetail>(engine->printed.back());
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->nRpt, c.menu);
        }
        shown[0]->close();
        // Removed before the next round, which expects exactly one shown form. The fixture's form
        // member does not own this window and would not clear it away.
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
