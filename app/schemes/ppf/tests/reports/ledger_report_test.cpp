// The PPF ledger print on both its layouts: each account of the holder
// apart with its own opening, running and closing balance and totals, the
// same on every copy; the messages when nothing prints; the work table gone
// after every run; and the form "PPF Ledger Print" driven headless.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_ledger.h>
#include <ppf/services.h>

#include <kd/data/work_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// Holder 2 has two ledgers built so that wrong sums show. Account 1010 has a year forced to close
// at 5,350 while its rows add up to 5,300, so a report starting from the stored close and one
// adding rows differ by 50. Account 1011 starts later and from nothing, which exposes any balance
// carried over from 1010.
class PPFLedgerReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts below would run against a database that was not set up.
        if (HasFatalFailure()) return;
        gsAgntName = "Sharma Savings Agency";
        gsAgntAdd1 = "14 Station Road";
        gsAgntAdd2 = "Kanpur";
        // The agency's running year is 2024-25, the one ledgerYear fills for account 1011. Both
        // years of account 1010 lie before it.
        gdFinYearB = rptDmy("01/04/2024");
        gdFinYearC = rptDmy("31/03/2025");
        // Holder 2: account 1010 with a forced 2022-23, account 1011 in the agency's year.
        // begin, opening, deposits, interest, loan, closing, forced
        ledgerYear(10, "01/04/2022", "0", "5000", "300", "0", "5350", true);
        ledgerYear(10, "01/04/2023", "5350", "1000", "200", "1500", "5050", false);
        ledgerYear(11, "01/04/2024", "0", "5000", "0", "0", "5000", false);
        ledgerTran(10, "10/05/2022", 1, "5000");
        ledgerTran(10, "31/03/2023", 11, "300");
        // Paid by cheque (3) and honoured, with a penalty of 50. The credit expected later is
        // 1,000 and not 1,050, so the penalty stays out of the balance.
        ledgerTran(10, "15/07/2023", 1, "1000", "50", "0", 3, "CH-771", "12/07/2023");
        // The last argument marks this cheque as dishonoured. Its 700 must not be credited: 1010's
        // credits are expected at 6,500, and would read 7,200 with it.
        ledgerTran(10, "20/08/2023", 1, "700", "0", "0", 3, "CH-802", "18/08/2023", "25/08/2023");
        ledgerTran(10, "05/01/2024", 2, "1500");
        // This row of 40 enters neither total: the expected debits stay at the 1,500 of the row
        // above, and the closing balance at 6,500 - 1,500 = 5,000.
        ledgerTran(10, "10/02/2024", 4, "40");
        ledgerTran(10, "31/03/2024", 11, "200");
        ledgerTran(11, "12/04/2024", 1, "3000");
        // The irregular part of 250 prints with the deposit as 2,250.00, yet the balance takes the
        // 2,000 alone: 3,000 + 2,000 gives the closing 5,000.
        ledgerTran(11, "20/05/2024", 1, "2000", "0", "250");
        ledgerTran(14, "15/02/2024", 1, "900");  // another agency's
    }
    void TearDown() override
    {
        // Members of the fixture are destroyed after TearDown has run, so the form is dropped by
        // hand here, while what the base fixture set up still stands.
        form.reset();
        PPFReportTest::TearDown();
    }

    // Inserts one year of an account's ledger. The year's end is worked out from its start, so
    // 01/04/2022 gives 31/03/2023. The closing balance is stored as given and not computed, which
    // is how a forced year can disagree with its rows. The amounts must be valid currency texts,
    // because the parsed result is dereferenced straight away.
    static void ledgerYear(int id, const std::string& begin, const std::string& open, const std::string& depo,
                           const std::string& interest, const std::string& loan, const std::string& close, bool forced)
    {
        const dao::Date b = rptDmy(begin);
        auto rs = [](const std::string& t) { return *dao::Currency::parse(t); };
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Int, Loan_Avail, "
                       "Close_Bal, Is_ForzenCB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, b, dao::Date::fromYmd(b.year() + 1, 3, 31), rs(open), rs(depo), rs(interest), rs(loan),
                        rs(close), forced});
    }
    // Inserts one ledger row. Cheque number and date are stored as Null unless the payment mode is
    // 3, and a cheque row therefore needs a chequeDate that rptDmy can read. The dishonoured flag
    // is derived from the presence of dishonouredOn, so flag and date cannot disagree.
    static void ledgerTran(int id, const std::string& date, int type, const std::string& amount,
                           const std::string& penalty = "0", const std::string& irregular = "0", int by = 2,
                           const std::string& chequeNo = "", const std::string& chequeDate = "",
                           const std::string& dishonouredOn = "")
    {
        // The counter is static, so numbering starts at 100 and runs on through the tests of one
        // process. A row's number therefore depends on which tests ran before, and no expectation
        // may rest on it.
        static int next = 100;
        const bool cheque = by == 3;
        gdbPos.execute(
            "INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Pnlt_Amt, NonIntBar_Amt, "
            "Depo_By, Chk_No, Chk_Date, Chk_Amt, IsDisHonoured, DisHonouredDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            dao::opt::FailOnError,
            {next++, id, rptDmy(date), type, *dao::Currency::parse(amount), std::stod(penalty),
             *dao::Currency::parse(irregular), by, cheque ? dao::Variant(chequeNo) : dao::Variant(dao::Null),
             cheque ? dao::Variant(rptDmy(chequeDate)) : dao::Variant(dao::Null), *dao::Currency::parse(amount),
             !dishonouredOn.empty(),
             dishonouredOn.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(dishonouredOn))});
    }

    // Builds the report as the form would hand it over. An empty date text becomes a zero date,
    // which leaves that side of the period open. The layout number goes into the report's own id,
    // so it must be set before printing. bNewReports is left for the caller to set.
    std::shared_ptr<clsPrPPFLedger> report(int indv, const std::string& from, const std::string& upto, bool frozen,
                                           std::int16_t layout = 1)
    {
        auto r = std::make_shared<clsPrPPFLedger>();
        r->GetIndv = indv;
        r->GetStartDate = from.empty() ? dao::Date() : rptDmy(from);
        r->GetEndDate = upto.empty() ? dao::Date() : rptDmy(upto);
        r->bAfterFrozen = frozen;
        r->oRptID()->nRptUserId = layout;
        return r;
    }
    // Counts the work tables present in the position database. rfind with start 0 can match at the
    // beginning of the name alone, so it is a prefix test and a table with the prefix further
    // inside does not count.
    static int workTables()
    {
        int n = 0;
        for (const dao::TableDef& t : gdbPos.tableDefs())
            if (t.name().rfind(data::kRptWorkTablePrefix, 0) == 0) ++n;
        return n;
    }

    // A page's cells as lines of text: the cells of one height joined by " | ", top down.
    static std::vector<std::string> rowsOf(const kd::reporttest::PageLines& pages)
    {
        // Lines come as "x,y text". For "1500,300 5,050.00" the first comma splits the coordinates
        // and the first blank ends them, so commas and blanks inside the text do no harm. The
        // nested maps sort by height and then from left to right, whatever order the cells were
        // drawn in.
        std::vector<std::string> out;
        for (const auto& page : pages) {
            // The map is made anew for each page, otherwise rows standing at the same height on
            // two pages would be merged into one.
            std::map<int, std::map<int, std::string>> byY;
            for (const std::string& line : page) {
                const auto comma = line.find(',');
                const auto blank = line.find(' ');
                if (comma == std::string::npos || blank == std::string::npos) continue;
                const std::string text = line.substr(blank + 1);
                if (!text.empty())
                    byY[std::stoi(line.substr(comma + 1, blank - comma - 1))][std::stoi(line.substr(0, comma))] = text;
            }
            for (const auto& [y, cells] : byY) {
                std::string row;
                for (const auto& [x, text] : cells) row += (row.empty() ? "" : " | ") + text;
                out.push_back(row);
            }
        }
        return out;
    }

    // Shared with the form, which prints through it. It keeps what was printed, with ids and
    // parameters, so a test can read them after the click.
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

// Prints what the form hands over on the shipped layouts, as the program's engine would.
struct LdgPrintingEngine : kd::schemes::rd::testing::RdFormEngine {
    // Borrowed and not owned: the test must point it at its layouts before the form prints,
    // because print dereferences it unchecked.
    kd::reporttest::ReportLayouts* layouts = nullptr;
    kd::reporttest::PageLines pages;
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& p) override
    {
        // The base engine records the call first, so printed and ids are filled even when no page
        // comes out. The id chosen by the form is then copied into the report, which carries its
        // layout number there, before the pages are made.
        RdFormEngine::print(report, id, p);
        *report->oRptID() = id;
        for (auto& page : kd::reporttest::printPages(*layouts, report)) pages.push_back(std::move(page));
    }
};

// The account's figures in its header, its rows and its footer.
const char* const kLdgFiguresLayout = R"(
@identity Rpt_ID=1206 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = PPF ledger, account figures everywhere
Rpt_Short = LDGFIGURES
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 3
System_Created = True
RPT_LANGUAGE = ENGLISH

[RptGroups]
Grp_SrNo = 1
Grp_ID = 1
Grp_Name = Account
Grp_Before = 6
Grp_After = 7

@table RptSections
Sec_ID | Sec_Name       | Sec_Len | Sec_Spaces | Section_BackColor | Section_Squeese
3      | Details        | 300     | 0          | -1                | True
6      | Account header | 300     | 0          | -1                | True
7      | Account footer | 300     | 0          | -1                | True

@table RptFields
Sec_ID | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text  | Fld_Printable | Fld_VertAlign | Fld_HorzAlign | Font_Name       | Font_Size | Back_Color
6      | rptTEXT  | 0        | 0        | 500      | 300      | H         | True          | 1             | 0             | Times New Roman | 10        | -1
6      | rptUDF   | 600      | 0        | 800      | 300      | ACCOUNTNO | True          | 1             | 0             | Times New Roman | 10        | -1
6      | rptUDF   | 1500     | 0        | 1400     | 300      | ACNTBAL   | True          | 1             | 0             | Times New Roman | 10        | -1
6      | rptUDF   | 3000     | 0        | 1400     | 300      | TOTCR     | True          | 1             | 0             | Times New Roman | 10        | -1
6      | rptUDF   | 4500     | 0        | 1400     | 300      | TOTDR     | True          | 1             | 0             | Times New Roman | 10        | -1
6      | rptUDF   | 6000     | 0        | 5000     | 300      | CBSTR     | True          | 1             | 0             | Times New Roman | 10        | -1
3      | rptUDF   | 0        | 0        | 1400     | 300      | TRNDATE   | True          | 1             | 0             | Times New Roman | 10        | -1
3      | rptUDF   | 1500     | 0        | 1400     | 300      | ACNTBAL   | True          | 1             | 0             | Times New Roman | 10        | -1
7      | rptTEXT  | 0        | 0        | 500      | 300      | F         | True          | 1             | 0             | Times New Roman | 10        | -1
7      | rptUDF   | 1500     | 0        | 1400     | 300      | ACNTBAL   | True          | 1             | 0             | Times New Roman | 10        | -1
7      | rptUDF   | 3000     | 0        | 1400     | 300      | TOTCR     | True          | 1             | 0             | Times New Roman | 10        | -1
7      | rptUDF   | 4500     | 0        | 1400     | 300      | TOTDR     | True          | 1             | 0             | Times New Roman | 10        | -1
7      | rptUDF   | 6000     | 0        | 5000     | 300      | CBSTR     | True          | 1             | 0             | Times New Roman | 10        | -1
)";

TEST_F(PPFLedgerReportTest, EachAccountApartTheSameOnEveryCopy)
{
    // Group mode keeps the report to the agency's own accounts.
    gbGroupMode = true;
    auto r = report(2, "", "", false);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_ledger", pages);
    // One page per copy. The loop below then puts the same counts to both pages, so totals that
    // ran on from the first copy into the second would fail on page two.
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto t = billsCellTexts({page});
        // 1010 runs from nothing; 1011 does not start from 1010's balance.
        EXPECT_EQ(countOf(t, "Opening Balance On 10/05/2022 :: 0.00"), 1);
        // Added up from nothing: 5,000 + 300 + 1,000 + 200 - 1,500 = 5,000. The forced close of
        // 5,350 plays no part, since the report was asked for without bAfterFrozen.
        EXPECT_EQ(countOf(t, "Closing Balance On 31/03/2024 :: 5,000.00"), 1);
        EXPECT_EQ(countOf(t, "Opening Balance On 12/04/2024 :: 0.00"), 1);
        EXPECT_EQ(countOf(t, "Closing Balance On 20/05/2024 :: 5,000.00"), 1);
        EXPECT_EQ(countOf(t, "6,500.00"), 1);  // 1010's credits
        EXPECT_EQ(countOf(t, "1,500.00"), 3);  // the loan's debit and total paid, and the debits' total
        // The account balance follows the ledger years and not the printed rows: 5,350 + 1,000 +
        // 200 - 1,500 = 5,050. It differs from the closing balance of 5,000 above by the 50 the
        // forced year added.
        EXPECT_EQ(countOf(t, "5,050.00"), 1);  // 1010's balance as its forced year carries on
        EXPECT_EQ(countOf(t, "2,250.00"), 1);  // a deposit paid with its irregular part
        // The dishonoured cheque: no credit, its details with their labels; the other cheque none.
        EXPECT_EQ(countOf(t, "Cheque No : CH-802"), 1);
        EXPECT_EQ(countOf(t, "Cheque Date : 18/08/2023"), 1);
        EXPECT_EQ(countOf(t, "DisHonouredOn : 25/08/2023"), 1);
        EXPECT_EQ(countOf(t, "Cheque No : CH-771"), 0);
        // Account 1014 has a row of its own from SetUp, so its absence here is a real exclusion
        // and not just a lack of data.
        EXPECT_EQ(countOf(t, "1014"), 0);
    }
}

TEST_F(PPFLedgerReportTest, AfterTheForcedYearAndAWindow)
{
    struct Case {
        const char* from;
        const char* upto;
        bool frozen;
        std::vector<std::string> shown;
    };
    // The last two cases share one window and differ in bAfterFrozen alone. After the forced year
    // the opening is 5,350 + 1,000 = 6,350; from the rows it is 5,000 + 300 + 1,000 = 6,300. Both
    // then add 200 and take off 1,500 inside the window. With a From date the opening line carries
    // that date, and without one the date of the first row printed.
    const std::vector<Case> cases = {
        // From the forced year's closing balance, not from the rows before it.
        {"", "", true,
         {"Opening Balance On 15/07/2023 :: 5,350.00", "Closing Balance On 31/03/2024 :: 5,050.00",
          "Opening Balance On 12/04/2024 :: 0.00"}},
        // A later From: the rows between the forced year and it count.
        {"01/01/2024", "31/03/2024", true,
         {"Opening Balance On 01/01/2024 :: 6,350.00", "Closing Balance On 31/03/2024 :: 5,050.00"}},
        {"01/01/2024", "31/03/2024", false,
         {"Opening Balance On 01/01/2024 :: 6,300.00", "Closing Balance On 31/03/2024 :: 5,000.00"}},
    };
    for (const Case& c : cases) {
        // Holder 2's accounts print together, so the shown lines may belong to either. The count
        // of one makes sure that a line is not repeated for the other account.
        const auto t = billsCellTexts(kd::reporttest::printPages(layouts_, report(2, c.from, c.upto, c.frozen)));
        for (const std::string& s : c.shown) EXPECT_EQ(countOf(t, s), 1) << c.from << " " << c.frozen << ": " << s;
    }
}

TEST_F(PPFLedgerReportTest, NewReportsLayout)
{
    // The two remaining address lines are set here alone, since this test is the one that looks
    // for all four lines of the agency's letterhead.
    gsAgntAdd3 = "Civil Lines";
    gsAgntAdd4 = "Uttar Pradesh 208001";
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = '7 Mall Road', Indv_Add2 = 'Swaroop Nagar', "
                     "Indv_Add3 = 'Kanpur Nagar', Indv_Add4 = 'PIN 208002' WHERE Indv_Sno = 2",
                     dao::opt::FailOnError);
    // A From date with no Upto: the period's end is then taken from the account's last row,
    // 31/03/2024 for 1010 and 20/05/2024 for 1011, as the two period lines below expect.
    const auto pages = kd::reporttest::printPages(layouts_, report(2, "01/04/2023", "", false, 2));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_ledger_new", pages);
    const auto t = billsCellTexts(pages);
    EXPECT_EQ(countOf(t, "Period From : 01/04/2023 Upto : 31/03/2024"), 1);
    // The rows before the From date make up the opening: 5,000 + 300 = 5,300. It would be 5,350 if
    // the forced close were used.
    EXPECT_EQ(countOf(t, "01/04/2023 :: 5,300.00"), 1);
    EXPECT_EQ(countOf(t, "Period From : 01/04/2023 Upto : 20/05/2024"), 1);
    // The agency's letterhead once, the holder's four lines over each of the two accounts.
    for (const char* line : {"14 Station Road", "Kanpur", "Civil Lines", "Uttar Pradesh 208001"})
        EXPECT_EQ(countOf(t, line), 1) << line;
    // These lines belong to the account header, so they come once per account. The match is on the
    // whole cell: the agency's "Kanpur" is counted once although "Kanpur Nagar" stands on the page
    // twice.
    for (const char* line : {"7 Mall Road", "Swaroop Nagar", "Kanpur Nagar", "PIN 208002"})
        EXPECT_EQ(countOf(t, line), 2) << line;
}

TEST_F(PPFLedgerReportTest, AccountFiguresAreTheAccountsOwnInItsHeaderRowsAndFooter)
{
    // A layout made for this test, which puts the same figures into header, rows and footer. The
    // header is printed before the account's rows, so its totals can be right only if they are
    // worked out before the first row prints.
    kd::reporttest::ReportLayouts figures({kLdgFiguresLayout});
    auto r = report(2, "", "", false);
    r->oRptPrintParams()->iCopies = 2;
    const auto rows = rowsOf(kd::reporttest::printPages(figures, r));
    // 1010: ledger balance 5,050 (its forced year carries on), credits 5,000 + 300 + 1,000 + 200,
    // the loan 1,500 debited, closing 5,000 from nothing; 1011: 3,000 + 2,000.
    const std::string h1010 = "H | 1010 | 5,050.00 | 6,500.00 | 1,500.00 | Closing Balance On 31/03/2024 :: 5,000.00";
    const std::string f1010 = "F | 5,050.00 | 6,500.00 | 1,500.00 | Closing Balance On 31/03/2024 :: 5,000.00";
    const std::string h1011 = "H | 1011 | 5,000.00 | 5,000.00 | 0.00 | Closing Balance On 20/05/2024 :: 5,000.00";
    const std::string f1011 = "F | 5,000.00 | 5,000.00 | 0.00 | Closing Balance On 20/05/2024 :: 5,000.00";
    // One copy holds 13 lines: header, seven rows and footer of 1010, then header, two rows and
    // footer of 1011. The rows repeat the account's balance, 5,050.00 or 5,000.00, and not a
    // running one.
    std::vector<std::string> copy = {h1010};
    for (const char* d : {"10/05/2022", "31/03/2023", "15/07/2023", "20/08/2023", "05/01/2024", "10/02/2024",
                          "31/03/2024"})
        copy.push_back(std::string(d) + " | 5,050.00");
    copy.push_back(f1010);
    copy.push_back(h1011);
    for (const char* d : {"12/04/2024", "20/05/2024"}) copy.push_back(std::string(d) + " | 5,000.00");
    copy.push_back(f1011);
    std::vector<std::string> both = copy;
    // The second copy must repeat the first line for line. Comparing the whole list also catches a
    // missing, extra or misplaced row, which counting single texts would not.
    both.insert(both.end(), copy.begin(), copy.end());
    EXPECT_EQ(rows, both);
}

TEST_F(PPFLedgerReportTest, NothingToPrintSaysWhyAndLeavesNoWorkTable)
{
    struct Case {
        bool group;
        int indv;
        const char* from;
        bool newRoad;
        const char* message;
        int style;
        const char* title;
    };
    const int noEntry = widgets::msgbox::Critical | widgets::msgbox::OKOnly;
    const int plain = widgets::msgbox::OKOnly;
    const char* const app = widgets::kProgramTitle;
    // Two different reasons are covered. Holders 5 and 9 have no account to print, while holder 2
    // has accounts but no row from 01/01/2026 on, the last being of 20/05/2024. On the second
    // reason the two roads use different titles; on the first they agree.
    for (const Case& c : {Case{true, 5, "", false, "Individual Not have PPF A/c", plain, app},  // only another agency's
                          Case{false, 9, "", false, "Individual Not have PPF A/c", plain, app},
                          Case{false, 9, "", true, "Individual Not have PPF A/c", plain, app},
                          Case{true, 2, "01/01/2026", false, "No Entry Found", noEntry, "VELTRA"},
                          Case{true, 2, "01/01/2026", true, "No Entry Found", noEntry, "PPF Ledger Print"}}) {
        SCOPED_TRACE(std::to_string(c.indv) + (c.newRoad ? " new road" : " old road"));
        gbGroupMode = c.group;
        // Messages of the previous case are dropped, so the count of one below speaks for this run
        // alone.
        answers.clear();
        {
            // The report lives in a block of its own so that it is destroyed before the work
            // tables are counted. Its table stays as long as the object does, and counting inside
            // the block could find it.
            auto r = report(c.indv, c.from, "", false, c.newRoad ? kRptPPFLedgerNewLayout : 1);
            r->bNewReports = c.newRoad;
            EXPECT_TRUE(kd::reporttest::printPages(layouts_, r).empty());
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(answers.last().style, c.style);
            EXPECT_EQ(answers.last().title, c.title);
        }
        EXPECT_EQ(workTables(), 0);
    }
    {
        auto r = report(2, "", "", false);
        ASSERT_FALSE(kd::reporttest::printPages(layouts_, r).empty());
        // After a print that gave pages the table is still there, because the report object still
        // holds it. It goes when the block ends, which the count after the block confirms.
        EXPECT_EQ(workTables(), 1);
    }
    EXPECT_EQ(workTables(), 0);
}

TEST_F(PPFLedgerReportTest, PrintsToPdf)
{
    for (std::int16_t layout : {1, 2}) {
        // The layout number is part of the file name, so the second PDF does not replace the
        // first.
        const std::string pdf = kd::reporttest::printToPdf(layouts_, report(2, "", "", false, layout),
                                                           layouts_.folder(),
                                                           "ppf_ledger_1206_" + std::to_string(layout));
        ASSERT_FALSE(pdf.empty()) << layout;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << layout;
    }
}

TEST_F(PPFLedgerReportTest, FormOpensOnNewReportsAndChecksTheSubscriber)
{
    form = kd::schemes::rd::testing::openShownRptForm(ppfLedgerFormDesc(), startPPFLedger, engine);
    EXPECT_EQ(form->windowTitle(), "PPF Ledger Print");
    QAbstractButton* oldRoad = form->option("optReports", "&Old Reports");
    QAbstractButton* newRoad = form->option("optReports", "&New Reports");
    auto* frozen = qobject_cast<QCheckBox*>(form->control("ChkAfterFrozen"));
    ASSERT_TRUE(oldRoad && newRoad && frozen);
    EXPECT_TRUE(newRoad->isChecked());
    EXPECT_TRUE(frozen->isChecked());
    EXPECT_TRUE(form->cmdDefine->isHidden());
    EXPECT_TRUE(form->values().value("mhdFrom").isNull());
    EXPECT_TRUE(form->values().value("mhdUpto").isNull());
    // A code below 2 stands for no subscriber chosen, which is what the click on OK further down
    // relies on.
    EXPECT_LT(form->values().code("qdbSubscriber"), 2);

    oldRoad->click();
    EXPECT_FALSE(form->cmdDefine->isHidden());
    // The answer is queued before the click, because the message comes up while the click is being
    // handled.
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please Select Subscriber First");
    // The missing subscriber stops the run before the engine is reached. On the new road the same
    // gap is let through and answered by the report class, as the next test shows.
    EXPECT_TRUE(engine->printed.empty());

    // Going back must hide the button again: its state follows the option chosen and is not
    // settled once when the form opens.
    newRoad->click();
    EXPECT_TRUE(form->cmdDefine->isHidden());
}

TEST_F(PPFLedgerReportTest, FormsNewReportsRoadSaysWhyNothingPrints)
{
    gbGroupMode = true;
    struct Case {
        std::int32_t indv;  // -1: none chosen
        const char* from;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {-1, "", "Individual Not have PPF A/c", widgets::kProgramTitle},  // no subscriber asked for on this road
        {2, "01/01/2026", "No Entry Found", "PPF Ledger Print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indv);
        // An engine that really prints is needed here, because the messages come from the report
        // class while it runs. The recording engine of the fixture would leave them unsaid.
        auto printing = std::make_shared<LdgPrintingEngine>();
        printing->layouts = &layouts_;
        form = kd::schemes::rd::testing::openShownRptForm(ppfLedgerFormDesc(), startPPFLedger, printing);
        ASSERT_TRUE(form->option("optReports", "&New Reports")->isChecked());
        if (c.indv != -1)
            kd::schemes::rd::testing::formCombo(*form, "qdbSubscriber")->setValue(dao::Variant(c.indv));
        if (*c.from) form->setParamValue("mhdFrom", dao::Variant(rptDmy(c.from)));
        answers.clear();
        form->cmdOk->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, c.title);
        // The class was run on the road's own layout and printed nothing.
        ASSERT_EQ(printing->printed.size(), 1u);
        EXPECT_EQ(printing->ids[0].nRptUserId, kRptPPFLedgerNewLayout);
        EXPECT_TRUE(std::dynamic_pointer_cast<clsPrPPFLedger>(printing->printed[0])->bNewReports);
        EXPECT_TRUE(printing->pages.empty());
        // Both references must go before the tables are counted. The form holds the engine, and
        // the engine keeps the printed report in its list, so the report and its work table last
        // until the second reset.
        form.reset();
        printing.reset();
        EXPECT_EQ(workTables(), 0);
    }
}

TEST_F(PPFLedgerReportTest, FormHandsItsValuesToTheClassOnEitherRoad)
{
    gbGroupMode = true;
    form = kd::schemes::rd::testing::openShownRptForm(ppfLedgerFormDesc(), startPPFLedger, engine);
    widgets::QDBCombo* subscriber = kd::schemes::rd::testing::formCombo(*form, "qdbSubscriber");
    ASSERT_NE(subscriber, nullptr);
    // Only holders with a PPF account of this agency: 5's is another agency's.
    std::vector<std::string> offered;
    for (const auto& row : subscriber->rows()) offered.push_back(row.code.toString());
    // The codes are sorted as texts, so the test settles which holders are offered and leaves
    // their order in the combo open.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"2", "3", "4"}));

    // The code is set as a number and must reach the class as GetIndv. The untouched date boxes
    // arrive as zero dates, meaning no bound.
    subscriber->setValue(dao::Variant(2));
    form->option("optReports", "&Old Reports")->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrPPFLedger>(engine->printed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIndv, 2);
    EXPECT_TRUE(r->GetStartDate.isZero());
    EXPECT_TRUE(r->GetEndDate.isZero());
    EXPECT_TRUE(r->bAfterFrozen);
    EXPECT_EQ(engine->ids[0].nRptID, 1206);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);  // the printer's default

    form->option("optReports", "&New Reports")->click();
    qobject_cast<QCheckBox*>(form->control("ChkAfterFrozen"))->setChecked(false);
    form->cmdOk->click();
    // The same form is used for both runs, so the engine's list grows to two and the second run is
    // found at index 1.
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptUserId, 2);  // its own layout, looked up nowhere
    // The count stays at one after two runs: the printer's default layout was asked for on the old
    // road, and the new road brought its layout 2 along.
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<clsPrPPFLedger>(engine->printed[1])->bAfterFrozen);
}

TEST_F(PPFLedgerReportTest, MenuOpensTheFormOnNewReportsWithoutDefineRpt)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrPPFLedger", {}));
    QPointer<ui::frmRptParams> opened;
    // The shell gives no handle to the window it opened, so it is looked up among the top-level
    // widgets by type, visibility and form name. A window left hidden by another test does not
    // match.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible() && f->desc().formName == "frmPrPPFLedger")
            opened = f;
    // The names are taken back before the assertion, since a failed ASSERT leaves the test at once
    // and would keep the forms registered for later tests.
    for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowTitle(), "PPF Ledger Print");
    EXPECT_TRUE(opened->cmdDefine->isHidden());
    opened->option("optReports", "&Old Reports")->click();
    EXPECT_FALSE(opened->cmdDefine->isHidden());
    // The window was opened by the shell and not through the fixture's form member, so the
    // fixture's TearDown would not remove it.
    delete opened.data();
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
