// The commission report's rules: the period and its texts, the reasons a
// choice cannot run, the appointments' validity, and the rows collected and
// priced by date.
#include "comm_report_fixture.h"

#include <commission/comm_maintenance.h>
#include <commission/comm_report.h>

#include <kd/data/work_tables.h>

#include <string>
#include <vector>

namespace kd::commission {
namespace {

using testing::CommReportFiles;
using S = CommRptScheme;

// Ticks the named schemes and no others: the braces start every flag at false, and a scheme's enum
// value is its place in the array. The order of the list therefore has no effect on the order of
// the rows.
CommRptSchemes only(std::initializer_list<S> ticked)
{
    CommRptSchemes s{};
    for (S t : ticked) s[static_cast<std::size_t>(t)] = true;
    return s;
}
// For valid dates only: the result is dereferenced without a check.
dao::Date dmy(const char* t) { return *dao::Date::fromDmy(t); }

TEST(CommReportPeriod, TheFinancialYearOfJanuaryToMarchBeganTheAprilBefore)
{
    // The pairs stand on both sides of the turn of the year: 31/03/2011 still belongs to April
    // 2010, and the next day starts a new year.
    const struct {
        const char* today;
        const char* start;
    } cases[] = {{"15/02/2011", "01/04/2010"}, {"31/03/2011", "01/04/2010"}, {"01/04/2011", "01/04/2011"},
                 {"15/07/2010", "01/04/2010"}, {"31/12/2010", "01/04/2010"}};
    for (const auto& c : cases) EXPECT_EQ(CommRptFinYearStart(dmy(c.today)).toDmy(), c.start) << c.today;
}

TEST(CommReportPeriod, TheRangeRunsTwelveMonthsLessADay)
{
    // The leap day shows the order of the steps: twelve months from 29/02/2012 is 28/02/2013, as
    // that February has no 29th, and a day less gives 27/02/2013.
    const struct {
        const char* from;
        const char* upto;
    } cases[] = {{"01/04/2010", "31/03/2011"}, {"15/07/2010", "14/07/2011"}, {"29/02/2012", "27/02/2013"},
                 {"01/01/2011", "31/12/2011"}};
    for (const auto& c : cases) EXPECT_EQ(CommRptRangeUpto(dmy(c.from)).toDmy(), c.upto) << c.from;
}

TEST(CommReportPeriod, DatesAndTitlesAsPrinted)
{
    // Any day of the month will do; the 17th is widened to the first and last day of April.
    const CommRptPeriod month = CommRptPeriod::ofMonth(dmy("17/04/2010"));
    EXPECT_EQ(month.from.toDmy(), "01/04/2010");
    EXPECT_EQ(month.upto.toDmy(), "30/04/2010");
    // A month's report keeps the day, so deposits of different days stay apart.
    EXPECT_EQ(CommRptDepoDateText(month, dmy("05/04/2010")), "05-Apr-2010");
    EXPECT_EQ(CommRptDepoDateText(month, dmy("30/04/2010")), "30-Apr-2010");
    EXPECT_EQ(CommRptReportOf(month), "Report Of Month April-2010");

    const CommRptPeriod range = CommRptPeriod::ofRange(dmy("01/04/2010"), dmy("30/04/2011"));
    // Over a range the day is dropped and the month is numbered from the start of the range, so
    // all of a month's deposits share one text. The leading zero keeps the texts in calendar order
    // when sorted.
    EXPECT_EQ(CommRptDepoDateText(range, dmy("01/04/2010")), "01) Apr-2010");
    EXPECT_EQ(CommRptDepoDateText(range, dmy("10/05/2010")), "02) May-2010");
    // More than twelve months number on.
    EXPECT_EQ(CommRptDepoDateText(range, dmy("15/04/2011")), "13) Apr-2011");
    EXPECT_EQ(CommRptReportOf(range), "Report From April-2010 To April-2011");
}

TEST(CommReportChecks, EveryReasonIsToldInOrder)
{
    const std::string scheme = "Please Select At least One Scheme", type = "Please Select Report Type",
                      option = "Please Select Report Option", print = "Please Select At Least One Print selection",
                      dates = "Please enter the dates of the period (dd/mm/yyyy).";
    CommRptChoice nothing;
    // The dates are filled in so that they are not refused as well. No report type is refused
    // either, since a new choice has it set already.
    nothing.from = nothing.upto = dmy("10/04/2010");
    EXPECT_EQ(CommRptRefusals(nothing), (std::vector<std::string>{scheme, option, print}));

    // A choice that passes; each case below copies it and spoils one thing, so exactly one reason
    // is expected.
    CommRptChoice ready = nothing;
    ready.schemes = only({S::RD});
    ready.option = 2;
    ready.tds = true;
    EXPECT_TRUE(CommRptRefusals(ready).empty());
    // A detail report chosen and then a range: the option is gone.
    CommRptChoice noOption = ready;
    // Zero stands for no option chosen.
    noOption.option = 0;
    EXPECT_EQ(CommRptRefusals(noOption), (std::vector<std::string>{option}));
    CommRptChoice noType = ready;
    // The type is told by its own flag, apart from the dates, which stay filled in here.
    noType.monthOrRangeChosen = false;
    EXPECT_EQ(CommRptRefusals(noType), (std::vector<std::string>{type}));
    CommRptChoice noDate = ready;
    noDate.upto.reset();
    EXPECT_EQ(CommRptRefusals(noDate), (std::vector<std::string>{dates}));
    // A first day after the last is no refusal: it finds nothing.
    CommRptChoice reversed = ready;
    reversed.from = dmy("01/05/2011");
    reversed.upto = dmy("30/04/2010");
    EXPECT_TRUE(CommRptRefusals(reversed).empty());
}

// Collects rows straight from the scheme files for agent 4, with no form or layout. Each test
// chooses its own rates and accounts, and compares the rows as lines of text.
class CommReportRows : public CommReportFiles {
protected:
    void SetUp() override
    {
        CommReportFiles::SetUp();
        // Needed because a failed ASSERT in the base SetUp does not stop this function.
        if (HasFatalFailure()) return;
        testing::receiveAboveThresholdEveryYear(gdbPos);
    }
    // Writes a row as scheme, date, [book|receipt|post office], deposit, commission, tax and cess,
    // with the due date only where there is one. A whole row is compared in one string, so an
    // unexpected value in any of these fields shows.
    static std::vector<std::string> lines(const std::vector<CommRptRow>& rows)
    {
        std::vector<std::string> out;
        for (const CommRptRow& r : rows)
            out.push_back(r.scheme + " " + r.depoDate + " [" + r.bookNo + "|" + r.receiptNo + "|" + r.poName + "] " +
                          r.depoAmt.toString() + " " + r.commAmt.toString() + " " + r.tdsAmt.toString() + " " +
                          r.ecAmt.toString() + (r.dueDate ? " due " + r.dueDate->toDmy() : std::string()));
        return out;
    }
    static std::vector<CommRptRow> collect(const CommRptPeriod& p, const CommRptSchemes& s)
    {
        return CollectCommRptRows(gdbPos, gdbCommon, 4, p, s);
    }
};

TEST_F(CommReportRows, TheMonthsBusinessOfEverySchemeInOrderAtThePublishedRates)
{
    shippedCommission();
    // RD: deposits only, not a withdrawal, a repayment or a dishonoured cheque.
    rdAccount(1, 4, 37, "C-7", "1001", "15/05/2010");
    rdTran(1, 1, "01/04/2010", "500", 1);
    rdTran(1, 2, "30/04/2010", "500", 1);
    // Outside April but inside May, so it is left out of the first collection and found by the
    // second.
    rdTran(1, 3, "01/05/2010", "500", 1);
    rdTran(1, 4, "20/04/2010", "2000", 2);
    rdTran(1, 5, "21/04/2010", "300", 3);
    rdTran(1, 6, "22/04/2010", "500", 1, true);
    // Another agency's account is not ours.
    rdAccount(2, 5, 37, "C-8", "1002", "15/05/2010");
    // Would add 500 to April if the agent were not checked.
    rdTran(2, 7, "10/04/2010", "500", 1);
    // PPF: every deposit, the opening one and later ones; no withdrawal.
    ppfAccount(1, 4, 37, "F-3", "05/04/2010", "1000");
    ppfTran(1, 1, "05/04/2010", "1000", 1);
    // One per cent of 1,250 is 12.5, which becomes 12. The tax expected is 1.2, so it is worked on
    // the rounded commission and is not itself rounded to rupees.
    ppfTran(1, 2, "25/04/2010", "1250", 1);
    ppfTran(1, 3, "26/04/2010", "400", 5);
    // MIS by its passing as TD and SCSS: opened in March, passed in April, is April's.
    account("MIS_Main", "MIS_Amt", 4, 37, "M-1", "R-11", "28/03/2010", "05/04/2010", "60000");
    // The other way round from M-1: opened in April and passed in May, so it must be missing from
    // April and present in May.
    account("MIS_Main", "MIS_Amt", 4, 37, "M-2", "R-12", "10/04/2010", "02/05/2010", "30000");
    // A branch BranchMaster does not know still shows, without a name.
    account("FD_Main", "FD_Amt", 4, 99, "T-1", "R-21", "12/04/2010", "12/04/2010", "10000");
    account("SCSS_MAIN", "SCSS_Amt", 4, 37, "S-1", "R-31", "14/04/2010", "14/04/2010", "100000");
    // Certificates have no book number, so their own number stands in the receipt's place and the
    // book is blank.
    certificate(2, 4, 37, "N-5", "08/04/2010", "5000");
    certificate(3, 4, 37, "K-9", "09/04/2010", "2000");

    const auto rows = collect(CommRptPeriod::ofMonth(dmy("17/04/2010")),
                              only({S::KVP, S::PPF, S::RD, S::SCSS, S::NSC, S::FD, S::MIS}));
    // April 2010: 1 % SAS and PPF, 0.5 % SCSS, 4 % RD; TDS 10 %, no cess.
    EXPECT_EQ(lines(rows), (std::vector<std::string>{
                               "KVP 09-Apr-2010 [|K-9|Mall Road] 2000 20 2 0",
                               "PPF 05-Apr-2010 [F-3||Mall Road] 1000 10 1 0",
                               "PPF 25-Apr-2010 [F-3||Mall Road] 1250 12 1.2 0",
                               "RD 01-Apr-2010 [C-7|1001|Mall Road] 500 20 2 0 due 15/05/2010",
                               "RD 30-Apr-2010 [C-7|1001|Mall Road] 500 20 2 0 due 15/05/2010",
                               "SCSS 14-Apr-2010 [S-1|R-31|Mall Road] 100000 500 50 0",
                               "NSC 08-Apr-2010 [|N-5|Mall Road] 5000 50 5 0",
                               "FD 12-Apr-2010 [T-1|R-21|] 10000 100 10 0",
                               "MIS 05-Apr-2010 [M-1|R-11|Mall Road] 60000 600 60 0",
                           }));
    // Only the ticked schemes; the MIS account opened in April was passed in May.
    EXPECT_EQ(lines(collect(CommRptPeriod::ofMonth(dmy("01/05/2010")), only({S::RD, S::MIS}))),
              (std::vector<std::string>{"RD 01-May-2010 [C-7|1001|Mall Road] 500 20 2 0 due 15/05/2010",
                                        "MIS 02-May-2010 [M-2|R-12|Mall Road] 30000 300 30 0"}));
    // The only KVP certificate is of April, so a ticked scheme with no business in the period
    // gives no row at all.
    EXPECT_TRUE(collect(CommRptPeriod::ofMonth(dmy("01/05/2010")), only({S::KVP})).empty());
    // There are RD deposits on both of these dates, yet a period that ends before it begins finds
    // neither.
    EXPECT_TRUE(collect(CommRptPeriod::ofRange(dmy("01/05/2010"), dmy("30/04/2010")), only({S::RD})).empty());
}

TEST_F(CommReportRows, EachRowAtTheCommissionRateOfItsOwnDate)
{
    shippedCommission();
    // The two deposits lie one day apart across the change of rate: 10,000 earns 100 at 1 % and, a
    // day later, 50 at 0.5 %.
    account("FD_Main", "FD_Amt", 4, 37, "T-1", "R-1", "30/11/2011", "30/11/2011", "10000");
    account("FD_Main", "FD_Amt", 4, 37, "T-2", "R-2", "01/12/2011", "01/12/2011", "10000");
    ppfAccount(1, 4, 37, "F-1", "30/11/2011", "1000");
    ppfTran(1, 1, "30/11/2011", "1000", 1);
    // PPF commission is nil from this day, but the deposit is still listed, with zeros.
    ppfTran(1, 2, "01/12/2011", "1000", 1);
    const auto rows = collect(CommRptPeriod::ofRange(dmy("01/11/2011"), dmy("31/12/2011")), only({S::PPF, S::FD}));
    EXPECT_EQ(lines(rows), (std::vector<std::string>{
                               "PPF 01) Nov-2011 [F-1||Mall Road] 1000 10 1 0",
                               "PPF 02) Dec-2011 [F-1||Mall Road] 1000 0 0 0",
                               "FD 01) Nov-2011 [T-1|R-1|Mall Road] 10000 100 10 0",
                               "FD 02) Dec-2011 [T-2|R-2|Mall Road] 10000 50 5 0",
                           }));
}

// TD, MIS and SCSS accounts opened before the change of rate of 1.12.2011
// and passed after it: Commission Maintenance and the Commission Report date
// each by its passing and price it once, at the rate of that day (TD and
// MIS 1 % to 0.5 %, SCSS 0.5 % to nil); November has none of them.
TEST_F(CommReportRows, AnAccountPassedAfterAChangeOfRateIsPricedAsMaintenancePricesIt)
{
    shippedCommission();
    // Each account is opened in November and passed in December, so both the month and the rate
    // tell which date was used.
    const struct {
        const char* table;
        const char* id;
        const char* amountColumn;
        int idNo;
        const char* open;
        const char* pass;
        const char* amount;
    } accounts[] = {
        {"FD_Main", "FD_IdNo", "FD_Amt", 1, "28/11/2011", "02/12/2011", "10000"},
        {"MIS_Main", "MIS_IdNo", "MIS_Amt", 2, "25/11/2011", "05/12/2011", "30000"},
        {"SCSS_MAIN", "SCSS_IdNo", "SCSS_Amt", 3, "29/11/2011", "01/12/2011", "100000"},
    };
    // The tables differ in their names for the id and the amount, so those are put into the
    // statement, while the values are bound.
    for (const auto& a : accounts)
        exec(std::string("INSERT INTO ") + a.table + " (" + a.id + ", Agnt_Sno, Brnc_Sno, Indv_Sno, Acnt_No, Book_No, "
                 "Rcpt_No, Status, Open_Date, Pass_Date, " + a.amountColumn + ") VALUES (?, 4, 37, 5, ?, ?, ?, 1, ?, "
                 "?, ?)",
             {a.idNo, "A-" + std::to_string(a.idNo), "B-" + std::to_string(a.idNo), "R-" + std::to_string(a.idNo),
              dmy(a.open), dmy(a.pass), rs(a.amount)});

    // Asks Commission Maintenance for the same three schemes and the same two months, with all
    // three states, so that its answer can be set beside the report's.
    CommRequest m;
    m.fd = m.mis = m.scss = true;
    m.from = dmy("01/11/2011");
    m.upto = dmy("31/12/2011");
    m.states = {true, true, true};
    // Maintenance writes its rows to this table, which must stay alive until they have been read.
    data::WorkTable work(gdbPos, data::kRptWorkTablePrefix, commSummaryDesc());
    std::vector<std::string> maintenance;
    for (const CommRow& r : refreshComm(m, work.name(), gdbPos, gdbPos).rows)
        maintenance.push_back(std::to_string(r.key.scheme) + " " + r.depoDate->toDmy() + " " + r.depoAmt.toString() +
                              " " + r.due.toString());
    // Sorted as text, which puts scheme 11 before 7 and 8 because '1' comes before '7'. The
    // expected list is in that order.
    std::sort(maintenance.begin(), maintenance.end());
    EXPECT_EQ(maintenance, (std::vector<std::string>{"11 01/12/2011 100000 0", "7 02/12/2011 10000 50",
                                                     "8 05/12/2011 30000 150"}));

    // The report must agree: FD 50, MIS 150 and SCSS nothing. The schemes are named in another
    // order here, but SCSS still comes first.
    const auto report = collect(CommRptPeriod::ofRange(dmy("01/11/2011"), dmy("31/12/2011")),
                                only({S::FD, S::MIS, S::SCSS}));
    EXPECT_EQ(lines(report), (std::vector<std::string>{
                                 "SCSS 02) Dec-2011 [B-3|R-3|Mall Road] 100000 0 0 0",
                                 "FD 02) Dec-2011 [B-1|R-1|Mall Road] 10000 50 5 0",
                                 "MIS 02) Dec-2011 [B-2|R-2|Mall Road] 30000 150 15 0",
                             }));
    // All three were opened in November, so pricing by the opening date would show them here.
    EXPECT_TRUE(collect(CommRptPeriod::ofMonth(dmy("15/11/2011")), only({S::FD, S::MIS, S::SCSS})).empty());
}

TEST_F(CommReportRows, TaxAndCessOfEachRowAreThoseInForceOnItsOwnDate)
{
    shippedCommission();
    rdAccount(1, 4, 37, "C-1", "11", "01/06/2025");
    struct Case {
        const char* from;
        const char* upto;
        std::vector<std::string> expected;
    };
    // TDS 5 % until 13/05/2020, 3.75 % from 14/05/2020; 5 % again from
    // 01/04/2021 and 2 % from 01/10/2024; in 2007 the cess went from 2 % to 3 %
    // on 01/04 and the rate from 5 % to 10 % on 01/06. Commission 4 % of 1,000.
    const Case cases[] = {
        {"01/05/2020", "31/05/2020",
         {"RD 01) May-2020 [C-1|11|Mall Road] 1000 40 2 0 due 01/06/2025",
          "RD 01) May-2020 [C-1|11|Mall Road] 1000 40 1.5 0 due 01/06/2025"}},
        {"01/04/2024", "31/03/2025",
         {"RD 03) Jun-2024 [C-1|11|Mall Road] 1000 40 2 0 due 01/06/2025",
          "RD 09) Dec-2024 [C-1|11|Mall Road] 1000 40 0.8 0 due 01/06/2025"}},
        {"01/03/2007", "30/06/2007",
         {"RD 01) Mar-2007 [C-1|11|Mall Road] 1000 40 2 0.04 due 01/06/2025",
          "RD 03) May-2007 [C-1|11|Mall Road] 1000 40 2 0.06 due 01/06/2025",
          "RD 04) Jun-2007 [C-1|11|Mall Road] 1000 40 4 0.12 due 01/06/2025"}},
    };
    // This and the next are the last day of one rate and the first of the other: within one month
    // the same 40 is taxed 2 and then 1.5.
    rdTran(1, 1, "13/05/2020", "1000", 1);
    rdTran(1, 2, "14/05/2020", "1000", 1);
    rdTran(1, 3, "20/06/2024", "1000", 1);
    rdTran(1, 4, "20/12/2024", "1000", 1);
    // Entered after later dates on purpose of the check: every case sees only the rows of its own
    // period, in date order.
    rdTran(1, 5, "15/03/2007", "1000", 1);
    rdTran(1, 6, "15/05/2007", "1000", 1);
    rdTran(1, 7, "15/06/2007", "1000", 1);
    for (const Case& c : cases)
        EXPECT_EQ(lines(collect(CommRptPeriod::ofRange(dmy(c.from), dmy(c.upto)), only({S::RD}))), c.expected)
            << c.from;
    // A month as well: the rows before the change keep the old rate.
    EXPECT_EQ(lines(collect(CommRptPeriod::ofMonth(dmy("31/05/2020")), only({S::RD}))),
              (std::vector<std::string>{"RD 13-May-2020 [C-1|11|Mall Road] 1000 40 2 0 due 01/06/2025",
                                        "RD 14-May-2020 [C-1|11|Mall Road] 1000 40 1.5 0 due 01/06/2025"}));
}

TEST_F(CommReportRows, CessOfTheRowsDateAndNoTaxRowMeansNoTax)
{
    shippedCommission();
    rdAccount(1, 4, 37, "C-1", "11", "01/06/2009");
    // The due date is the account's, so it is the same on every row, even that of 1990.
    rdTran(1, 1, "16/03/2009", "1000", 1);
    rdTran(1, 2, "16/04/2009", "1000", 1);
    // Earlier than every tax rate: the commission of 40 stands, and tax and cess are nil rather
    // than the row being dropped.
    rdTran(1, 3, "16/01/1990", "1000", 1);
    // March 2009: 10 % and the 3 % cess; April 2009: no cess.
    EXPECT_EQ(lines(collect(CommRptPeriod::ofMonth(dmy("01/03/2009")), only({S::RD}))),
              (std::vector<std::string>{"RD 16-Mar-2009 [C-1|11|Mall Road] 1000 40 4 0.12 due 01/06/2009"}));
    EXPECT_EQ(lines(collect(CommRptPeriod::ofMonth(dmy("01/04/2009")), only({S::RD}))),
              (std::vector<std::string>{"RD 16-Apr-2009 [C-1|11|Mall Road] 1000 40 4 0 due 01/06/2009"}));
    // Before every tax row.
    EXPECT_EQ(lines(collect(CommRptPeriod::ofMonth(dmy("01/01/1990")), only({S::RD}))),
              (std::vector<std::string>{"RD 16-Jan-1990 [C-1|11|Mall Road] 1000 40 0 0 due 01/06/2009"}));
}

TEST_F(CommReportRows, ACommissionOf150At10AndACessOf2)
{
    // Sets its own rates in place of the shipped ones, so the sum can be followed by hand: 1 % of
    // 15,000 is 150.
    gdbRates.execute("INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, 1, 0)",
                     dao::opt::FailOnError, {dmy("01/04/2004")});
    // Tax is 10 % of 150, which is 15, and cess is 2 % of 15, which is 0.3.
    gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate, Min_TDSAmt) VALUES (?, 10, 2, 2500)",
                     dao::opt::FailOnError, {dmy("01/04/2004")});
    account("FD_Main", "FD_Amt", 4, 37, "T-1", "R-1", "02/05/2010", "02/05/2010", "15000");
    // The range begins in April, so a deposit of May carries the number 02.
    const auto rows = collect(CommRptPeriod::ofRange(dmy("01/04/2010"), dmy("31/03/2011")), only({S::FD}));
    EXPECT_EQ(lines(rows), (std::vector<std::string>{"FD 02) May-2010 [T-1|R-1|Mall Road] 15000 150 15 0.3"}));
}

TEST_F(CommReportRows, ValidityOfTheTickedSchemesAppointments)
{
    // The dates are bound in column order, KVP's and then RD's. MIS has a certificate but no
    // renewal date, and the remaining schemes have neither.
    gdbCommon.execute("INSERT INTO AgentMaster (Agnt_Sno, KVP_AgencyRenual, KVP_CertificateNo, RD_AgencyRenual, "
                      "RD_CertificateNo, MIS_CertificateNo) VALUES (4, ?, 'K-1', ?, 'R-9', 'M-4')",
                      dao::opt::FailOnError, {dmy("31/03/2013"), dmy("30/06/2014")});
    // KVP comes before RD although RD is named first. Each entry has a space on either side, hence
    // the two between them, and SCSS adds nothing.
    EXPECT_EQ(CommRptValidity(gdbCommon, 4, only({S::RD, S::KVP, S::SCSS})),
              " |KVP-Upto(31/03/2013)-Certificate(K-1)|  |RD-Upto(30/06/2014)-Certificate(R-9)| ");
    // A certificate alone is enough for an entry; the missing date leaves the brackets empty.
    EXPECT_EQ(CommRptValidity(gdbCommon, 4, only({S::MIS})), " |MIS-Upto()-Certificate(M-4)| ");
    EXPECT_EQ(CommRptValidity(gdbCommon, 4, only({S::SCSS})), "");
    EXPECT_EQ(CommRptValidity(gdbCommon, 5, only({S::KVP})), "") << "no AgentMaster row";
}

}  // namespace
}  // namespace kd::commission
