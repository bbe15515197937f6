// The RD month-wise lists: the month's new or passed accounts (an account
// whose opening cheque bounced is none), the month's prematured accounts, and
// the quarter and four-month lists with each month's paid deposits.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_monthwise.h>

#include <dao/clock.h>

#include <optional>

namespace kd::schemes::rd::testing {
namespace {

// Six accounts, each there for one rule of the lists, are added before every test. monthly() makes
// a report of one month, walk() runs it as a print would, and the tests compare the rows as joined
// text.
class MonthWiseAccountsTest : public RdHeadedReportTest {
protected:
    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        // Without this, the accounts would be added after a failed base set-up, since a fatal
        // failure there ends just that call.
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Chitra Nair");
        //      id client deno  opened            months tran  passed             account  card
        account(20, 3, 500, ymd(2024, 3, 5), 1, 200, ymd(2024, 3, 12), "9020", "15");
        // Opened in March but passed in April, so it belongs to the March list by opening date and
        // not to the one by passing date.
        account(21, 2, 1000, ymd(2024, 3, 20), 1, 210, ymd(2024, 4, 2), "9003", "9");
        account(22, 4, 200, ymd(2024, 3, 10), 1, 220, ymd(2024, 3, 15), "9100", "3");
        // Two months of 700 make an opening deposit of 1,400. As text, 910 would sort after 9020
        // and card 100 before card 15, so this account shows that both are ordered as numbers.
        account(24, 4, 700, ymd(2024, 3, 8), 2, 240, ymd(2024, 3, 8), "910", "100");
        // A January account, in neither March list. It gives the period lists their January and
        // February amounts.
        account(25, 3, 400, ymd(2024, 1, 15), 1, 250, ymd(2024, 1, 15), "9500", "7");
        account(23, 2, 300, ymd(2023, 1, 1), 1, 230, ymd(2023, 1, 1), "8800", "21");
        // 22's opening cheque bounced.
        gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1 WHERE Tran_Idno = 220");
        // 23 closed before maturity in March 2024.
        gdbPos.execute("UPDATE RD_Main SET Status = 4, AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = 23",
                       dao::opt::None, {ymd(2024, 3, 25), rs(12500)});
        // Counts as February's 400 in the period lists. The next deposit, of March, is
        // dishonoured, so the account's March amount stays 0.
        tran(25, 251, ymd(2024, 2, 14), 400, 1, false);
        tran(25, 252, ymd(2024, 3, 10), 400, 1, true);
        tran(21, 211, ymd(2024, 3, 25), 300, 2, false);  // a withdrawal is no deposit
        // Beyond the first quarter but inside the first four months, where it is the sole amount
        // of April.
        tran(21, 212, ymd(2024, 4, 18), 1000, 1, false);
        // The account's March amount for 2024 stays at 500; taking the month without its year
        // would make it 1,000.
        tran(20, 201, ymd(2025, 3, 5), 500, 1, false);  // another year's March
    }

    static void account(int rdId, int client, std::int64_t deno, dao::Date open, int months, int tranId, dao::Date pass,
                        const std::string& acntNo, const std::string& cardNo)
    {
        addAccount(rdId, client, deno, open, months, tranId, pass, acntNo);
        // addAccount() takes neither the card number nor the account number as a number, so both
        // are set afterwards. std::stoi throws on text that does not start with a number, so
        // account numbers here must be digits.
        gdbPos.execute("UPDATE RD_Main SET Card_No = ?, iAcnt_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {cardNo, std::stoi(acntNo), rdId});
    }
    static void tran(int rdId, int tranId, dao::Date date, std::int64_t amount, int type, bool dishonoured)
    {
        // Type 1 is a deposit and type 2 a withdrawal; the period lists add up the paid deposits
        // alone.
        addRdTran({.rdId = rdId, .tranId = tranId, .date = date, .amount = amount, .type = type,
                   .dishonoured = dishonoured});
    }

    // Each row's tokens joined by " | ", as a print run walks the rows.
    static std::vector<std::string> walk(clsPrRDMWAcnt& r, const std::vector<std::string>& tokens)
    {
        // No rows and a refused load look the same to the caller. Where the difference matters,
        // the tests call Load() themselves.
        if (!r.Load()) return {};
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        std::vector<std::string> out;
        while (!r.tblSource()->Eof()) {
            std::string line;
            for (const std::string& t : tokens) {
                const dao::Variant v = r.Token(t);
                // The separator depends on whether the line is still empty, so the first token
                // asked for should be one that always has text; the tests put SNO there. Dates are
                // written day first, the other values through dao::format.
                line += (line.empty() ? "" : " | ") +
                        (v.type() == dao::VarType::Date ? v.toDate().toDmy() : dao::format(v, ""));
            }
            out.push_back(line);
            // Runs after the row's tokens are read and before the move to the next row; the totals
            // checked after a walk rely on the whole round being made.
            r.OnDetail();
            r.MoveNext(serial);
        }
        return out;
    }
    // A report of one month of 2024, March unless told otherwise. The quarter and four-month lists
    // need other flags and are set up by hand in their tests.
    clsPrRDMWAcnt monthly(bool byPass, std::uint8_t order, bool prematured = false, int month = 3)
    {
        clsPrRDMWAcnt r(gdbPos);
        r.bMonth = true;
        r.bPassAccount = byPass;
        r.nOrderBy = order;
        r.bPrematured = prematured;
        r.bytMonth = static_cast<std::uint8_t>(month);
        r.iYear = 2024;
        return r;
    }
};

TEST_F(MonthWiseAccountsTest, MonthlyListByEachDateAndOrder)
{
    struct Case {
        bool byPass;
        std::uint8_t order;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> tokens{"SNO", "ACNTNO", "CARDNO", "INDVNAME", "PASSDATE", "DENOAMT", "TRANAMT"};
    const std::string c24 = "910 | 100 | Chitra Nair | 08/03/2024 | 700.00 | 1,400.00";
    // The same account in two forms: PASSDATE shows the passing date, 12/03, when the list goes by
    // passing, and the opening date, 05/03, when it goes by opening. The serial number is left out
    // because it changes with the order.
    const std::string c20p = "9020 | 15 | Bela Rao | 12/03/2024 | 500.00 | 500.00";
    const std::string c20o = "9020 | 15 | Bela Rao | 05/03/2024 | 500.00 | 500.00";
    const std::string c21o = "9003 | 9 | Anil Kapoor | 20/03/2024 | 1,000.00 | 1,000.00";
    // The orders are 0 by date, 1 by name, 2 by account number and 3 by card number. By date 08/03
    // comes before 12/03; by name Bela comes before Chitra, which turns the two rows round.
    const std::vector<Case> cases{
        // Passed in March: 21 was passed in April, 22's opening cheque bounced.
        {true, 0, {"1 | " + c24, "2 | " + c20p}},
        {true, 1, {"1 | " + c20p, "2 | " + c24}},
        // Account numbers as numbers (910 before 9020), card numbers too (15 before 100).
        {true, 2, {"1 | " + c24, "2 | " + c20p}},
        {true, 3, {"1 | " + c20p, "2 | " + c24}},
        // Opened in March.
        {false, 0, {"1 | " + c20o, "2 | " + c24, "3 | " + c21o}},
        {false, 1, {"1 | " + c21o, "2 | " + c20o, "3 | " + c24}},
    };
    for (const Case& c : cases) {
        // A new report for each case, so no flag or total carries over to the next.
        clsPrRDMWAcnt r = monthly(c.byPass, c.order);
        EXPECT_EQ(walk(r, tokens), c.rows) << c.byPass << " " << int(c.order);
    }
    clsPrRDMWAcnt r = monthly(false, 0);
    walk(r, tokens);
    // Denominations 500 + 700 + 1,000 make 2,200. The deposits make 500 + 1,400 + 1,000, as
    // account 910 paid two months at once.
    EXPECT_EQ(r.Token("TOTDENOAMT").toString(), "2,200.00");
    EXPECT_EQ(r.Token("TOTTRANAMT").toString(), "2,900.00");
    EXPECT_EQ(r.Token("MONTH").toString(), "March 2024");
    EXPECT_EQ(r.Token("HEADING").toString(), "List of New Accounts");
    // These two belong to the period lists and stay blank on a monthly one.
    EXPECT_EQ(r.Token("GRANDTOT").toString(), "");
    EXPECT_EQ(r.Token("QUARTER").toString(), "");
    EXPECT_EQ(r.reportNumber(), 1165);
    // A second copy counts from nothing again.
    walk(r, tokens);
    // A total that ran on from the first copy would read 5,800.00.
    EXPECT_EQ(r.Token("TOTTRANAMT").toString(), "2,900.00");
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MonthWiseAccountsTest, PrematuredListAndWhichEmptyListSpeaks)
{
    clsPrRDMWAcnt r = monthly(true, 3, true);
    // The number follows the flags: the same month gives 1165 for the new accounts and 1166 once
    // bPrematured is set.
    EXPECT_EQ(r.reportNumber(), 1166);
    // MATDATE and MATAMT are the actual closing date and amount set in SetUp(), and the closing
    // date is what puts the account in March.
    EXPECT_EQ(walk(r, {"SNO", "ACNTNO", "INDVNAME", "MATDATE", "DENOAMT", "MATAMT"}),
              std::vector<std::string>{"1 | 8800 | Anil Kapoor | 25/03/2024 | 300.00 | 12,500.00"});
    EXPECT_EQ(r.Token("TOTMATAMT").toString(), "12,500.00");

    // February: nothing prematured, quietly; nothing passed: "No Entry Found".
    clsPrRDMWAcnt none = monthly(true, 0, true, 2);
    // An empty prematured list must keep quiet, since it is also printed below the monthly list,
    // where a message would come up for each month without such accounts.
    EXPECT_FALSE(none.Load());
    EXPECT_TRUE(answers.messages().empty());
    clsPrRDMWAcnt empty = monthly(true, 0, false, 2);
    EXPECT_FALSE(empty.Load());
    // One message in all, so it came from the second load and not from the first.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    // No version chosen at all: nothing, and no message.
    clsPrRDMWAcnt neither(gdbPos);
    // With the month off and neither period chosen, the load fails before there is a list to call
    // empty, so the count stays at one.
    neither.bMonth = false;
    EXPECT_FALSE(neither.Load());
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(MonthWiseAccountsTest, PeriodListsSumEachMonthsPaidDeposits)
{
    // A period is either a quarter or four months. The fourth month's tokens are blank in a
    // quarter, while a month of the period without deposits shows 0.
    struct Case {
        const char* name;
        bool quarter;
        bool byPass;
        std::vector<std::string> rows;
        std::vector<std::string> footer;  // MONTH1-4, TOTAMOUNT1-4, RPTTOTAL, QUARTER (amounts as values)
    };
    const std::vector<std::string> tokens{"SNO", "ACNTNO", "PASSDATE", "AMOUNT1", "AMOUNT2", "AMOUNT3", "AMOUNT4",
                                          "GRANDTOT"};
    // Account 9003 shows how months are filled: its opening 1,000 counts in March although it was
    // passed in April, the withdrawal of 300 is left out, and the 1,000 of April appears in the
    // four-month list alone. March adds up to 500 + 1,400 + 1,000 = 2,900.
    const std::vector<Case> cases{
        {"first quarter by opening date",
         true,
         false,
         {"1 | 9500 | 15/01/2024 | 400 | 400 | 0 |  | 800",
          "2 | 9020 | 05/03/2024 | 0 | 0 | 500 |  | 500",
          "3 | 910 | 08/03/2024 | 0 | 0 | 1400 |  | 1400",
          "4 | 9003 | 20/03/2024 | 0 | 0 | 1000 |  | 1000"},
         {"Jan'24", "Feb'24", "Mar'24", "", "400", "400", "2900", "", "3700", "Quarter : Jan - Mar"}},
        {"first four months by passing date",
         false,
         true,
         {"1 | 9500 | 15/01/2024 | 400 | 400 | 0 | 0 | 800",
          "2 | 910 | 08/03/2024 | 0 | 0 | 1400 | 0 | 1400",
          "3 | 9020 | 12/03/2024 | 0 | 0 | 500 | 0 | 500",
          "4 | 9003 | 02/04/2024 | 0 | 0 | 1000 | 1000 | 2000"},
         {"Jan'24", "Feb'24", "Mar'24", "Apr'24", "400", "400", "2900", "1000", "4700",
          "Four Month Period : Jan - April"}},
    };
    for (const Case& c : cases) {
        clsPrRDMWAcnt r(gdbPos);
        r.bMonth = false;
        r.bQuarter = c.quarter;
        // Exactly one of the two period flags is on. Both period numbers are set to 1 below, and
        // the flag decides which of them counts.
        r.bFourMonth = !c.quarter;
        r.bytQtrNo = r.bytFourMonth = 1;
        r.bPassAccount = c.byPass;
        r.iYear = 2024;
        // Both period lists share one report number, so the number alone does not tell them apart.
        EXPECT_EQ(r.reportNumber(), 1167);
        EXPECT_EQ(walk(r, tokens), c.rows) << c.name;
        std::vector<std::string> footer;
        for (const char* t : {"MONTH1", "MONTH2", "MONTH3", "MONTH4", "TOTAMOUNT1", "TOTAMOUNT2", "TOTAMOUNT3",
                              "TOTAMOUNT4", "RPTTOTAL", "QUARTER"})
            footer.push_back(dao::format(r.Token(t), ""));
        // The report's total is the sum of its months: 400 + 400 + 2,900 is 3,700 for the quarter,
        // and April's 1,000 brings it to 4,700.
        EXPECT_EQ(footer, c.footer) << c.name;
    }
}

TEST_F(MonthWiseAccountsTest, MonthlyListPrintsWithTheMonthsPrematuredAccountsBelow)
{
    kd::reporttest::ReportLayouts layouts;
    auto report = std::make_shared<clsPrRDMWAcnt>(monthly(true, 0));
    // The number depends on the flags, so it is read after monthly() has set them and stored in
    // the id before the report is printed.
    report->oRptID()->nRptID = report->reportNumber();
    // March has both passed accounts and one prematured account, so the page shows the list and
    // the sub-report together.
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_monthwise_1165",
                                      kd::reporttest::printPages(layouts, report));
    const std::string pdf = kd::reporttest::printToPdf(layouts, report, layouts.folder(), "rd_monthwise_1165");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << pdf;

    // February has new accounts by opening date and none prematured: the
    // sub-report's place stays blank, without a message.
    auto february = std::make_shared<clsPrRDMWAcnt>(monthly(false, 0, false, 1));
    // Month 1 holds a single new account by opening date, 9500 of 15/01/2024.
    february->oRptID()->nRptID = february->reportNumber();
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_monthwise_1165_no_prematured",
                                      kd::reporttest::printPages(layouts, february));
    // Covers both printed lists: neither the filled sub-report nor the blank one may raise a
    // message.
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MonthWiseAccountsTest, PrematuredAndQuarterListsPrintOnTheirLayouts)
{
    kd::reporttest::ReportLayouts layouts;
    // Here the prematured accounts are the main list, with their own number and layout, and not
    // the part below another list.
    auto prematured = std::make_shared<clsPrRDMWAcnt>(monthly(true, 0, true));
    prematured->oRptID()->nRptID = prematured->reportNumber();
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_monthwise_1166",
                                      kd::reporttest::printPages(layouts, prematured));

    auto quarter = std::make_shared<clsPrRDMWAcnt>(gdbPos);
    // Set by hand because monthly() would turn the month on. All flags have to be in place before
    // reportNumber() is asked for below.
    quarter->bMonth = false;
    quarter->bQuarter = true;
    quarter->bytQtrNo = 1;
    quarter->bPassAccount = false;
    quarter->iYear = 2024;
    quarter->oRptID()->nRptID = quarter->reportNumber();
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_monthwise_1167_quarter",
                                      kd::reporttest::printPages(layouts, quarter));
    const std::string pdf = kd::reporttest::printToPdf(layouts, quarter, layouts.folder(), "rd_monthwise_1167_quarter");
    // An empty name means that no PDF was made, so the test stops before its pages are counted.
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << pdf;
}

}  // namespace
}  // namespace kd::schemes::rd::testing
