// The interest calculation details of a holder's PPF accounts: the rate
// stretches of a year and the months each line earns, a year worked by hand
// at the published rates agreeing with the ledger engine, accounts kept
// apart, and the run's work table removed.

#include "finyear_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/engine.h>
#include <ppf/finyear_report.h>
#include <ppf/records.h>
#include <ppf/rpt_finyear.h>

#include <kd/data/rules_codes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

namespace PT = data::rules::PPFTranType;

// ---- stretches and months, without the files ------------------------------------------

PPFTransaction icTestTran(std::int32_t id, const std::string& date, std::int32_t type, const std::string& amount,
                          bool dishonoured = false)
{
    PPFTransaction t;
    t.tranId = id;
    t.tranDate = rptDmy(date);
    t.tranType = type;
    // The parsed amount is dereferenced without a check, so the text must be a valid number.
    t.tranAmt = *dao::Currency::parse(amount);
    t.isDisHonoured = dishonoured;
    return t;
}

TEST(PPFInterestCalcLines, MonthsOfEachLineAtEachRateOfTheYear)
{
    struct Case {
        const char* what;
        std::function<double(dao::Date)> rateOfMonth;  // given the day after the month
        std::vector<std::string> lines;                // "tran months@rate", in the order made
    };
    // The function is given the day after the month, so 01/12/2011 stands for November and still
    // earns 8. December is asked for as 01/01/2012 and is the first month at 8.6, which makes 8
    // months before the change and 4 after it.
    auto from1Dec = [](dao::Date after) { return after <= rptDmy("01/12/2011") ? 8.0 : 8.6; };
    // The dates sit on both sides of the rule that a credit counts for its month up to the 5th:
    // 05/06 earns June to March, 10 months, and 06/06 one month less. The withdrawal of 28/06
    // takes effect in June already, so it also has 10.
    const std::vector<PPFTransaction> trans = {
        icTestTran(1, "01/04/2011", PT::Deposit, "1000"),
        icTestTran(2, "05/06/2011", PT::Deposit, "1000"),
        icTestTran(3, "06/06/2011", PT::LoanRepay, "1000"),
        icTestTran(4, "10/06/2011", PT::Deposit, "1000", true),  // dishonoured
        icTestTran(5, "28/06/2011", PT::Withdrawal, "500"),
        icTestTran(6, "03/12/2011", PT::MiscCredit, "100"),
        icTestTran(7, "15/12/2011", PT::LoanIntPay, "50"),       // not in the calculation
        icTestTran(8, "06/03/2012", PT::Deposit, "1000"),
        icTestTran(9, "31/03/2012", PT::IntCredit, "900"),      // the year's own interest
        icTestTran(10, "01/04/2012", PT::Deposit, "1000"),      // the next year
    };
    // Tran 0 is the opening balance. With two rates a line is made per stretch even when it has no
    // months there, such as "6 0@8" for a credit of December. The months of one transaction add up
    // to the same number as at one rate: 6 + 4 = 10 for tran 2.
    const std::vector<Case> cases = {
        {"one rate", [](dao::Date) { return 8.0; },
         {"0 12@8", "1 12@8", "2 10@8", "3 9@8", "5 10@8", "6 4@8", "8 0@8"}},
        {"8.6 from 1 December", from1Dec,
         {"0 8@8", "0 4@8.6", "1 8@8", "1 4@8.6", "2 6@8", "2 4@8.6", "3 5@8", "3 4@8.6", "5 6@8", "5 4@8.6",
          "6 0@8", "6 4@8.6", "8 0@8", "8 0@8.6"}},
        // Months before the first rate open no stretch: the first stretch takes them.
        {"no rate before July", [](dao::Date after) { return after <= rptDmy("01/07/2011") ? 0.0 : 8.0; },
         {"0 12@8", "1 12@8", "2 10@8", "3 9@8", "5 10@8", "6 4@8", "8 0@8"}},
        {"no rate at all", [](dao::Date) { return 0.0; }, {}},
    };
    PPFYear year;
    year.ppfId = 7;
    year.finYearB = rptDmy("01/04/2011");
    year.finYearE = rptDmy("31/03/2012");
    // The opening balance makes the line numbered 0, which earns all 12 months.
    year.openBal = dao::Currency::fromWhole(5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stretches = PPFYearStretches(year.finYearB, c.rateOfMonth);
        std::vector<std::string> got;
        for (const PPFIntCalLine& l : PPFYearIntLines(year, {}, false, trans, stretches)) {
            // Going through Currency gives "8.6", where std::to_string on the double would give
            // "8.600000".
            std::string rate = dao::Currency::fromDouble(l.rate).toString();
            got.push_back(std::to_string(l.tranId) + " " + std::to_string(l.months) + "@" + rate);
            // A line carries an amount on at least one side; lines without money are not wanted,
            // though lines without months are.
            EXPECT_EQ(l.amtCr + l.amtDr > dao::Currency(), true);
            EXPECT_EQ(l.finYearB, rptDmy("01/04/2011"));
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(PPFInterestCalcLines, LineInterestToTheTenThousandthHalvesToEven)
{
    struct Case {
        const char* amount;
        double rate;
        int months;
        const char* interest;
    };
    // The interest is amount x rate x months / 1200: 10000 x 8.6 x 4 / 1200 = 286.6667. For 3 at
    // 8.7 over one month it is 26.1 / 1200 = 0.02175, exactly halfway between two ten-thousandths.
    const Case cases[] = {
        {"120000", 8.0, 8, "6400"},
        {"10000", 8.0, 5, "333.3333"},
        {"10000", 8.6, 4, "286.6667"},
        {"3", 8.7, 1, "0.0218"},  // 0.02175 to the even ten-thousandth
        {"1000", 8.6, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PPFLineInterest(*dao::Currency::parse(c.amount), c.rate, c.months).toString(), c.interest)
            << c.amount << " " << c.rate << " " << c.months;
}

// ---- the report ---------------------------------------------------------------------------

class PPFIntCalDtlReportTest : public PPFYearsReportTest {
protected:
    void SetUp() override
    {
        PPFYearsReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Ravi's account, its year 2011-12 opening on 1,20,000, posted through the ledger engine.
        addClient(6, "Ravi Sharma");
        addAccount(30, 1, 6, "1030", "01/04/2005", "01/04/2005", 1);
        // The year row must exist before the posts, as it supplies the opening balance of 1,20,000
        // they build on. The posts follow in order of date, so their numbers rise with the dates.
        addYear(30, "01/04/2011", "120000", "0", 0, "0", "0", "", "0", "0", "0", "0", 0, "120000", false);
        post(PT::Deposit, "05/06/2011", "12000");
        post(PT::Deposit, "10/06/2011", "6000");
        post(PT::Withdrawal, "28/06/2011", "3000");
        post(PT::Deposit, "20/03/2012", "3000");
        post(PT::Deposit, "10/05/2012", "1000");  // closes 2011-12
    }
    static void post(std::int16_t type, const std::string& date, const std::string& amount)
    {
        // Goes through PostPPFTran instead of a plain insert, so the ledger engine works out the
        // year's interest itself and the report can be compared with it. The account is fixed at
        // 30.
        PPFTranRecord r;
        r.type = type;
        r.ppfId = 30;
        r.date = rptDmy(date);
        r.amount = *dao::Currency::parse(amount);
        PostPPFTran(r);
    }
    std::shared_ptr<clsPrPPFIntCalDtl> report(std::int32_t holder, const std::string& from, const std::string& upto)
    {
        auto r = std::make_shared<clsPrPPFIntCalDtl>();
        // The Get... members are plain fields and are assigned directly. A financial year is given
        // by its first day, and both ends are included, so equal dates ask for one year.
        r->GetIndvCode = holder;
        r->GetFromFinYr = rptDmy(from);
        r->GetUptoFinYr = rptDmy(upto);
        return r;
    }
};

TEST_F(PPFIntCalDtlReportTest, AYearWorkedByHandAgreesWithTheLedger)
{
    // By hand, at 8 % to November and 8.6 % from 1.12.2011: the balance each
    // month earns on (lowest between the 5th and the month's end) is 1,20,000
    // in April and May, 1,29,000 in June (the 5 June deposit counts, the
    // 10 June one not yet, the 28 June withdrawal already), then 1,35,000:
    // 800 + 800 + 860 + 5 x 900 + 4 x 967.50 = 10,830.
    PPFYear y;
    // Reads the interest the engine stored, before any report runs. The hand calculation is thus
    // checked against the ledger and, further down, against the printed lines.
    ASSERT_TRUE(PPFYear::find(gdbPos, 30, rptDmy("01/04/2011"), y));
    EXPECT_EQ(y.depoInt, dao::Currency::fromWhole(10830));

    const auto pages = kd::reporttest::printPages(layouts_, report(6, "01/04/2011", "01/04/2011"));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_interest_calc_2011", pages);
    const auto rows = allRows(pages);
    auto from = std::find(rows.begin(), rows.end(), "Year | 2011- 12 | Opening Bal. | 1,20,000 | Act. Interest : 10,830.00");
    // The copy below takes the ten rows after the heading, so without the heading the iterators
    // would run past the end.
    ASSERT_NE(from, rows.end());
    // Each line from its highest rate down: date, credit, debit, months, rate, interest on credit, on debit.
    const std::vector<std::string> lines(from + 1, from + 11);
    // Five amounts at two rates make ten rows. The second row of each pair leaves out date and
    // amounts and so starts with the months. The deposit of 20/03/2012 came too late to earn
    // anything but is still listed, as its 3,000 belongs to the credit total of 1,41,000.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "01/04/2011 | 1,20,000.00 | 0.00 | 4 | 8.60 | 3,440.00 | 0.00",
                         "8 | 8.00 | 6,400.00 | 0.00",
                         "05/06/2011 | 12,000.00 | 0.00 | 4 | 8.60 | 344.00 | 0.00",
                         "6 | 8.00 | 480.00 | 0.00",
                         "10/06/2011 | 6,000.00 | 0.00 | 4 | 8.60 | 172.00 | 0.00",
                         "5 | 8.00 | 200.00 | 0.00",
                         "28/06/2011 | 0.00 | 3,000.00 | 4 | 8.60 | 0.00 | 86.00",
                         "6 | 8.00 | 0.00 | 120.00",
                         "20/03/2012 | 3,000.00 | 0.00 | 0 | 8.60 | 0.00 | 0.00",
                         "0 | 8.00 | 0.00 | 0.00",
                     }));
    // 11,036 - 206 = 10,830, the interest the ledger credited.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Total | 1,41,000.00 | 3,000.00 | 11,036.00 | 206.00"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Ravi Sharma ( 1030 )"), rows.end());
    // One year asked for prints a single "Financial Year"; a range prints its two ends instead.
    EXPECT_NE(std::find(rows.begin(), rows.end(), " Financial Year : 2011 - 2012"), rows.end());
}

TEST_F(PPFIntCalDtlReportTest, EveryCopyShowsTheSameYearTotals)
{
    gbGroupMode = true;
    auto r = report(2, "01/04/2023", "01/04/2024");
    // If the totals ran on into the second copy, its first one would read 31,604.00 and 2,244.00.
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    std::vector<std::string> totals;
    for (const std::string& row : allRows(pages))
        if (row.rfind("Total |", 0) == 0) totals.push_back(row);
    // 1010's two years and 1011's year, once on each copy.
    const std::vector<std::string> copy = {
        "Total | 15,802.00 | 0.00 | 1,122.00 | 0.00",
        "Total | 18,000.00 | 0.00 | 1,278.00 | 0.00",
        "Total | 0.00 | 0.00 | 0.00 | 0.00",
    };
    std::vector<std::string> both = copy;
    both.insert(both.end(), copy.begin(), copy.end());
    EXPECT_EQ(totals, both);
}

TEST_F(PPFIntCalDtlReportTest, TwoAccountsOfOneHolderStayApartAndAForcedBalanceCarriesItsMark)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(2, "01/04/2023", "01/04/2024"));
    const auto rows = allRows(pages);
    std::vector<std::string> headings;
    // Keeps account and year headings in printed order, so the comparison also shows that the
    // account heading is repeated for each of its years.
    for (const std::string& r : rows)
        if (r.rfind("Anil Kapoor (", 0) == 0 || r.rfind("Year |", 0) == 0) headings.push_back(r);
    // The first year listed never carries the mark; the year after a forced one does.
    EXPECT_EQ(headings, (std::vector<std::string>{
                            "Anil Kapoor ( 1010 )",
                            "Year | 2023- 24 | Opening Bal. | 15,802 | Act. Interest : 1,200.50",
                            "Anil Kapoor ( 1010 )",
                            "Year | 2024- 25 | Opening Bal. | 18,000(Forced) | Act. Interest : 999.00",
                            "Anil Kapoor ( 1011 )",
                            "Year | 2023- 24 | Opening Bal. | 0 | Act. Interest : 40.00",
                        }));
    // Each account's year totals its own opening balance only.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Total | 15,802.00 | 0.00 | 1,122.00 | 0.00"), rows.end());
    // The range names both years in the page heading, although account 1011 has a row in the first
    // of them alone.
    EXPECT_NE(std::find(rows.begin(), rows.end(), " From Fin.Year : 2023 - 2024 To Fin.Year : 2024 - 2025"), rows.end());
}

TEST_F(PPFIntCalDtlReportTest, InAGroupOnlyTheOpenAgencysAccountsPrint)
{
    struct Case {
        bool group;
        std::vector<std::string> accounts;  // none: "No Entry Found"
    };
    // Account 1014 belongs to another agency: outside a group it prints, within one the same
    // request finds nothing.
    const Case cases[] = {{false, {"Kamal Nath ( 1014 )"}}, {true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        gbGroupMode = c.group;
        answers.clear();
        answers.ok();
        std::vector<std::string> accounts;
        for (const std::string& r : allRows(kd::reporttest::printPages(layouts_, report(5, "01/04/2024", "01/04/2024"))))
            if (r.rfind("Kamal Nath", 0) == 0) accounts.push_back(r);
        EXPECT_EQ(accounts, c.accounts);
        // Exactly one message when nothing prints and none otherwise, so an unexpected message
        // fails the case even when its rows are right.
        EXPECT_EQ(answers.count(), c.accounts.empty() ? 1u : 0u);
    }
}

TEST_F(PPFIntCalDtlReportTest, TransactionsPrintInTheOrderOfTheirNumbers)
{
    // Entered last, dated in May: it prints after the March deposit.
    gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
                   "VALUES (999, 30, ?, 1, 500, False)",
                   dao::opt::FailOnError, {rptDmy("02/05/2011")});
    std::vector<std::string> dates;
    // Keeps rows that start with a date like "05/06/2011" and cuts them to it. The size test comes
    // first so that the indexes are valid. Rows at the lower rate have no date, so each
    // transaction counts once; the leading 01/04/2011 is the opening balance.
    for (const std::string& r : allRows(kd::reporttest::printPages(layouts_, report(6, "01/04/2011", "01/04/2011"))))
        if (r.size() > 10 && r[2] == '/' && r[5] == '/') dates.push_back(r.substr(0, 10));
    EXPECT_EQ(dates, (std::vector<std::string>{"01/04/2011", "05/06/2011", "10/06/2011", "28/06/2011", "20/03/2012",
                                               "02/05/2011"}));
}

TEST_F(PPFIntCalDtlReportTest, AnEditedInterestIsMarked)
{
    // The edited amount equals the credited 10,830 on purpose: the mark must come from the
    // presence of an edit, not from a difference in the figure.
    gdbPos.execute("UPDATE PPF_Tran SET Edit_Amt = 10830 WHERE PPF_Idno = 30 AND Tran_Type = 11 AND Tran_Date = ?",
                   dao::opt::FailOnError, {rptDmy("31/03/2012")});
    const auto rows = allRows(kd::reporttest::printPages(layouts_, report(6, "01/04/2011", "01/04/2011")));
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        "Year | 2011- 12 | Opening Bal. | 1,20,000 | Act. Interest : 10,830.00 (Edited)"),
              rows.end());
}

TEST_F(PPFIntCalDtlReportTest, TheRunsWorkTableIsRemovedAlsoWhenNothingIsFound)
{
    {
        auto r = report(6, "01/04/2011", "01/04/2012");
        ASSERT_TRUE(r->Load());
        // Load has built the table and keeps it for printing, so exactly one exists until the
        // report is unloaded.
        EXPECT_EQ(workTables(), 1);
        r->Unload(false);
    }
    // Counted after the block, when the report object is gone as well.
    EXPECT_EQ(workTables(), 0);
    {
        // Load itself raises the message, so the reply must be waiting before the call.
        answers.ok();
        auto r = report(4, "01/04/2011", "01/04/2012");  // no year rows
        EXPECT_FALSE(r->Load());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "No Entry Found");
    }
    // Unload is not called after the failed Load, so the table must go without the caller's help,
    // at the latest with the report object.
    EXPECT_EQ(workTables(), 0);
}

TEST_F(PPFIntCalDtlReportTest, PrintsToPdf)
{
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report(6, "01/04/2011", "01/04/2012"),
                                                       layouts_.folder(), "ppf_interest_calc_1214");
    ASSERT_FALSE(pdf.empty());
    // The page count is left open here; what matters is that a readable file with content comes
    // out.
    EXPECT_GE(kd::reporttest::pdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
