// The investment report on its shipped layouts (1466, 1467): the year's
// deposits of every scheme by subscriber or family, an account's maturity
// value counted once, the totals of the rows walked; the financial years.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_investment.h>

#include <kd/data/current_agency.h>
#include <ui/rptfields.h>

#include <dao/text.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

TEST(NkFinancialYear, LabelsAndBounds)
{
    struct Label {
        const char* date;
        const char* label;
    };
    for (const Label& c : {Label{"15/06/2010", "2010 - 2011"}, Label{"15/02/2010", "2009 - 2010"},
                           Label{"31/03/2010", "2009 - 2010"}, Label{"01/04/2010", "2010 - 2011"},
                           Label{"31/12/1999", "1999 - 2000"}})
        EXPECT_EQ(GetFinYear(rptDmy(c.date)), c.label) << c.date;

    struct Bounds {
        const char* label;
        const char* from;  // "" : refused
        const char* upto;
    };
    for (const Bounds& c : {Bounds{"2010 - 2011", "01/04/2010", "31/03/2011"},
                            Bounds{"  2023 - 2024 ", "01/04/2023", "31/03/2024"},
                            Bounds{"2023-2024", "01/04/2023", "31/03/2024"},
                            Bounds{"2020 - 2023", "01/04/2020", "31/03/2023"},  // first and last four, as typed
                            Bounds{"2011 - 2010", "", ""}, Bounds{"2010 - 2010", "", ""},
                            Bounds{"201O - 2011", "", ""}, Bounds{"2010", "", ""}, Bounds{"", "", ""},
                            Bounds{"abcd - efgh", "", ""}}) {
        const auto b = finYearBounds(c.label);
        if (*c.from == '\0') {
            EXPECT_FALSE(b) << c.label;
            continue;
        }
        ASSERT_TRUE(b) << c.label;
        EXPECT_EQ(b->first, rptDmy(c.from)) << c.label;
        EXPECT_EQ(b->second, rptDmy(c.upto)) << c.label;
    }
}

class NkInvestmentReportTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        // RD: three deposits in the year (31 March the last day), one dishonoured,
        // a withdrawal, a repayment and deposits either side of the year.
        addRd(1, 1, 2, "RD11", "C7", "7000");
        for (const auto& [id, date, type, dishonoured] : std::vector<std::tuple<int, const char*, int, bool>>{
                 {1, "31/03/2023", 1, false}, {2, "01/05/2023", 1, false}, {3, "01/06/2023", 1, false},
                 {4, "01/07/2023", 1, true},  {5, "01/08/2023", 2, false}, {6, "01/09/2023", 3, false},
                 {7, "31/03/2024", 1, false}, {8, "01/04/2024", 1, false}})
            addRdTran(1, id, date, type, dishonoured);
        // Another agency's RD account.
        addRd(2, 2, 3, "RD99", "C9", "9000");
        addRdTran(2, 9, "01/05/2023", 1, false);
        // PPF: deposits on the year's first day and in December; a loan, a
        // dishonoured deposit and a withdrawal are no investment.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Brnc_Sno, Pass_Date, Mat_Date, "
                       "Mat_Amt, Acnt_Status) VALUES (1, 1, 3, 'PPF5', 1, ?, ?, 150000, 1)",
                       dao::opt::FailOnError, {rptDmy("01/04/2023"), rptDmy("31/03/2039")});
        for (const auto& [id, date, type, amount, dishonoured] :
             std::vector<std::tuple<int, const char*, int, int, bool>>{{1, "01/04/2023", 1, 5000, false},
                                                                      {2, "01/06/2023", 2, 1000, false},
                                                                      {3, "10/07/2023", 1, 500, true},
                                                                      {4, "01/08/2023", 5, 700, false},
                                                                      {5, "15/12/2023", 1, 2000, false}})
            gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                           "VALUES (1, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, rptDmy(date), amount, type, dishonoured});
        // TD: this year's account (maturity: amount and its interest) and last year's.
        for (const auto& [id, no, passed] : std::vector<std::tuple<int, const char*, const char*>>{
                 {1, "TD9", "10/10/2023"}, {2, "TD8", "10/10/2022"}})
            gdbPos.execute("INSERT INTO FD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, FD_IdNo, Acnt_No, Pass_Date, FD_Amt, "
                           "Status, Wdrl_Date, Mat_IntBal, Rcpt_No, Book_No) VALUES (1, 6, 2, ?, ?, ?, 20000, 1, ?, "
                           "1500, 'RC1', 'BK9')",
                           dao::opt::FailOnError, {id, no, rptDmy(passed), rptDmy("10/10/2028")});
        gdbPos.execute("INSERT INTO MIS_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, MIS_IdNo, Acnt_No, Book_No, Rcpt_No, "
                       "Pass_Date, MIS_Amt, Mat_Date, Mat_Amt, Status) VALUES (1, 2, 1, 1, 'MIS3', 'BK2', 'RC2', ?, "
                       "50000, ?, 50000, 1)",
                       dao::opt::FailOnError, {rptDmy("05/05/2023"), rptDmy("05/05/2028")});
        gdbPos.execute("INSERT INTO SCSS_MAIN (Agnt_Sno, Indv_Sno, Brnc_Sno, SCSS_IdNo, Acnt_No, Book_No, Rcpt_No, "
                       "Pass_Date, SCSS_Amt, Mat_Date, Mat_Amt, Status) VALUES (1, 4, 1, 1, 'SC1', 'BK3', 'RC3', ?, "
                       "100000, ?, 100000, 1)",
                       dao::opt::FailOnError, {rptDmy("15/01/2024"), rptDmy("15/01/2029")});
        // Savings accounts are no investment of this report.
        gdbPos.execute("INSERT INTO SB_Main (Agnt_SNo, SB_IdNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No) "
                       "VALUES (1, 1, 2, 1, ?, 'SB1')",
                       dao::opt::FailOnError, {rptDmy("01/06/2023")});
    }

    static void addRd(int id, int agency, int holder, const char* no, const char* card, const char* matAmt)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Card_No, Acnt_No, Pass_Date, "
                       "Status, Mat_Date, Mat_Amt) VALUES (?, ?, 1, ?, ?, ?, ?, 1, ?, ?)",
                       dao::opt::FailOnError,
                       {agency, holder, id, card, no, rptDmy("01/05/2023"), rptDmy("01/05/2028"),
                        *dao::Currency::parse(matAmt)});
    }
    static void addRdTran(int rdId, int tranId, const char* date, int type, bool dishonoured)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                       "VALUES (?, ?, ?, 100, ?, ?)",
                       dao::opt::FailOnError, {rdId, tranId, rptDmy(date), type, dishonoured});
    }

    static std::shared_ptr<clsPrNKIInvetmentDtl> report(std::uint8_t type, bool family)
    {
        auto r = std::make_shared<clsPrNKIInvetmentDtl>();
        r->nInvestType = type;
        r->oRptID()->nRptID = type == 1 ? kRptNKIInvestSchemeWise : kRptNKIInvestDetail;
        r->bFmlyWise = family;
        r->bIndvWise = !family;
        r->nIndv = r->nFmly = -1;
        r->bNSC = r->bKVP = r->bIVP = r->bPPF = r->bRD = r->bFD = r->bMIS = r->bSCSS = true;
        r->sFinancialYr = " 2023 - 2024 ";
        r->dFinYrB = rptDmy("01/04/2023");
        r->dFinYrE = rptDmy("31/03/2024");
        return r;
    }
    // The two figures after each caption `label` (a total line), in order.
    static std::vector<std::string> totals(const std::vector<std::string>& t, const std::string& label)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 2 < t.size(); ++i)
            if (t[i] == label) out.push_back(t[i + 1] + " | " + t[i + 2]);
        return out;
    }
};

TEST_F(NkInvestmentReportTest, DetailSubscriberWiseEveryScheme)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0, false));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_investment_detail_subscriber", pages);
    const auto t = texts(pages);
    // By name; the other agency's purchase (R5) and RD account stay out.
    EXPECT_EQ(countOf(t, "Individual Name : Anil Kapoor"), 1);
    EXPECT_EQ(countOf(t, "Individual Name : Chetan Das"), 1);
    EXPECT_EQ(countOf(t, "R5"), 0);
    EXPECT_EQ(countOf(t, "RD99"), 0);
    EXPECT_EQ(countOf(t, "SB1"), 0);
    EXPECT_EQ(countOf(t, "TD8"), 0);  // passed the year before
    // Deposits only: three RD instalments, two PPF deposits.
    EXPECT_EQ(countOf(t, "RD11"), 3);
    EXPECT_EQ(countOf(t, "PPF5"), 2);
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 0);
    // IVP under its own name, its state as a certificate's.
    EXPECT_EQ(countOf(t, "IVP"), 1);
    EXPECT_EQ(countOf(t, "Pre-Matured"), 1);
    // Anil, Bela, Chetan, Zeba; an account's maturity value once (RD 7,000, PPF 1,50,000).
    EXPECT_EQ(totals(t, "Subscriber Total"),
              (std::vector<std::string>{"50,300.00 | 57,000.00", "1,01,000.00 | 1,01,449.00", "20,000.00 | 21,500.00",
                                        "7,000.00 | 1,50,000.00"}));
    EXPECT_EQ(totals(t, "Family Total"), std::vector<std::string>{});
    EXPECT_EQ(totals(t, "Grand Total"), (std::vector<std::string>{"1,78,300.00 | 3,29,949.00"}));
    EXPECT_EQ(countOf(t, "2023 - 2024"), 1);
}

TEST_F(NkInvestmentReportTest, DetailFamilyWiseLeavesOutHoldersWithoutAFamily)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0, true));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_investment_detail_family", pages);
    const auto t = texts(pages);
    // Two families of one name stay apart; Chetan has none.
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 2);
    EXPECT_EQ(countOf(t, "TD9"), 0);
    EXPECT_EQ(totals(t, "Subscriber Total"),
              (std::vector<std::string>{"50,300.00 | 57,000.00", "7,000.00 | 1,50,000.00", "1,01,000.00 | 1,01,449.00"}));
    EXPECT_EQ(totals(t, "Family Total"),
              (std::vector<std::string>{"57,300.00 | 2,07,000.00", "1,01,000.00 | 1,01,449.00"}));
    EXPECT_EQ(totals(t, "Grand Total"), (std::vector<std::string>{"1,58,300.00 | 3,08,449.00"}));
}

TEST_F(NkInvestmentReportTest, SchemeWiseALinePerAccountWithTheYearsSum)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(1, false));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_investment_scheme_wise", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "RD11"), 1);
    EXPECT_EQ(countOf(t, "PPF5"), 1);
    EXPECT_EQ(countOf(t, "300.00"), 1);
    EXPECT_EQ(totals(t, "Subscriber Total"),
              (std::vector<std::string>{"50,300.00 | 57,000.00", "1,01,000.00 | 1,01,449.00", "20,000.00 | 21,500.00",
                                        "7,000.00 | 1,50,000.00"}));
    EXPECT_EQ(totals(t, "Grand Total"), (std::vector<std::string>{"1,78,300.00 | 3,29,949.00"}));
}

TEST_F(NkInvestmentReportTest, TheColumnsOfBothVariantsStandApart)
{
    gbGroupMode = true;
    // A right-set amount ending where the status or receipt column begins read "1,600.00Normal".
    for (const auto& [type, family] : std::vector<std::pair<std::uint8_t, bool>>{
             {0, false}, {0, true}, {1, false}, {1, true}}) {
        const auto pages = kd::reporttest::printPages(layouts_, report(type, family));
        ASSERT_FALSE(pages.empty());
        // The recording device's own character width: a text ending where the next begins crowds it.
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "") << int(type) << (family ? " family" : " subscriber");
    }
}

// A large agency's year runs past 99,999 lines: a six-digit serial filled its
// column and ran into the scheme ("100003RD").
TEST_F(NkInvestmentReportTest, SixDigitSerialsPrintClearOfTheScheme)
{
    gbGroupMode = true;
    gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                   "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                   "SELECT 1, 100 + i, ?, 100, 1, 0 FROM n",
                   dao::opt::FailOnError, {rptDmy("02/10/2023")});
    const auto pages = kd::reporttest::printPages(layouts_, report(0, false));
    ASSERT_GT(pages.size(), 1u);
    const kd::reporttest::PageLines last{pages.back()};
    const std::string text = kd::reporttest::goldenText(last);
    EXPECT_NE(text.find(" 100009\n"), std::string::npos) << text;
    EXPECT_EQ(totals(texts(last), "Grand Total"), (std::vector<std::string>{"1,01,78,300.00 | 3,29,949.00"}));
    // The recording device's own character width.
    EXPECT_EQ(kd::reporttest::firstCrowding(last, 100), "") << text;
}

// An agency's file from before the Sr. column was widened (3.0.137) keeps
// the narrow one until the next release's opening brings the shipped layout.
TEST_F(NkInvestmentReportTest, AnAgencysEarlierLayoutTakesTheWiderSrColumn)
{
    gbGroupMode = true;
    kd::reporttest::ReportLayouts agency;
    kd::reporttest::holdEarlierRelease(agency, "3.0.137", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Flag = 0 WHERE Rpt_ID = 1466", dao::opt::FailOnError);
        kd::reporttest::placeItemsAsEarlier(db, {{1466, 2, "Sr.", 720, 500},
                                                 {1466, 2, "Scheme", 1220, 900},
                                                 {1466, 3, "SRNO", 720, 500},
                                                 {1466, 3, "SCHEME_NAME", 1220, 900}});
    });
    const auto print = [&](kd::reporttest::ReportLayouts& on) {
        return kd::reporttest::goldenText(kd::reporttest::printPages(on, report(0, false)));
    };
    const std::string earlier = print(agency);
    EXPECT_NE(earlier.find("\n1220,1160 Scheme\n"), std::string::npos) << earlier;

    const quillon::RptConversionResult r = kd::reporttest::bringForward(layouts_, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const std::string text = print(agency);
    EXPECT_NE(text.find("\n1420,1160 Scheme\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1420,1700 RD\n"), std::string::npos) << text;
    EXPECT_EQ(text, print(layouts_));
}

TEST_F(NkInvestmentReportTest, FiltersAndSchemesChosen)
{
    struct Case {
        const char* what;
        std::function<void(clsPrNKIInvetmentDtl&)> set;
        std::vector<std::string> grand;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"one subscriber", [](clsPrNKIInvetmentDtl& r) { r.nIndv = 3; }, {"7,000.00 | 1,50,000.00"}},
        {"one family", [](clsPrNKIInvetmentDtl& r) { r.nFmly = 7; }, {"1,01,000.00 | 1,01,449.00"}},
        {"RD alone", [](clsPrNKIInvetmentDtl& r) {
             r.bNSC = r.bKVP = r.bIVP = r.bPPF = r.bFD = r.bMIS = r.bSCSS = false;
         }, {"300.00 | 7,000.00"}},
        // Without the group: the other agency's NSC and RD too.
        {"no agency group", [](clsPrNKIInvetmentDtl& r) {
             gbGroupMode = false;
             r.bKVP = r.bIVP = r.bPPF = r.bFD = r.bMIS = r.bSCSS = false;
         }, {"2,400.00 | 18,898.00"}},
        {"no scheme", [](clsPrNKIInvetmentDtl& r) {
             r.bNSC = r.bKVP = r.bIVP = r.bPPF = r.bRD = r.bFD = r.bMIS = r.bSCSS = false;
         }, {}},
        {"the year after", [](clsPrNKIInvetmentDtl& r) {
             r.dFinYrB = rptDmy("01/04/2024");
             r.dFinYrE = rptDmy("31/03/2025");
         }, {"4,600.00 | 15,724.50"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = true;
        auto r = report(0, false);
        c.set(*r);
        answers.ok();
        const auto t = texts(kd::reporttest::printPages(layouts_, r));
        EXPECT_EQ(totals(t, "Grand Total"), c.grand) << c.what;
        if (c.grand.empty()) {
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
        answers.clear();
    }
}

TEST_F(NkInvestmentReportTest, AnMISAccountWithAFullWidthReceiptNumberIsListed)
{
    // MIS keeps book and receipt numbers of up to 100 characters.
    const std::string receipt = "RCPT-" + std::string(95, '7');
    gdbPos.execute("UPDATE MIS_Main SET Rcpt_No = ?, Book_No = ? WHERE MIS_IdNo = 1", dao::opt::FailOnError,
                   {receipt, std::string(100, 'B')});
    gbGroupMode = true;
    auto r = report(0, false);
    r->bNSC = r->bKVP = r->bIVP = r->bPPF = r->bRD = r->bFD = r->bSCSS = false;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(countOf(t, "MIS3"), 1);
    EXPECT_EQ(totals(t, "Grand Total"), (std::vector<std::string>{"50,000.00 | 50,000.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkInvestmentReportTest, TwoCopiesGiveTheSameTotalsAndEachRunItsOwnTable)
{
    gbGroupMode = true;
    auto r = report(0, true);
    r->oRptPrintParams()->iCopies = 2;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(totals(t, "Grand Total"),
              (std::vector<std::string>{"1,58,300.00 | 3,08,449.00", "1,58,300.00 | 3,08,449.00"}));
    EXPECT_EQ(countOf(t, "1"), 2);  // the lines numbered again in each copy
    const std::string first = r->workTable();
    auto other = report(0, true);
    ASSERT_TRUE(other->Load());
    EXPECT_NE(other->workTable(), first);
    other->Unload(false);
    // A second run of the same object starts again too.
    EXPECT_EQ(totals(texts(kd::reporttest::printPages(layouts_, r)), "Grand Total"),
              (std::vector<std::string>{"1,58,300.00 | 3,08,449.00", "1,58,300.00 | 3,08,449.00"}));
}

TEST_F(NkInvestmentReportTest, NscAndKvpByTheirFixedNamesIvpByItsCodeListName)
{
    // The certificate-name list edited by the user.
    for (const auto& [code, name] : std::vector<std::pair<int, const char*>>{{2, "NSC VIII"}, {3, "KVP 2014"}, {4, "IVPatra"}})
        gdbCommon.execute("UPDATE GENE_HELP SET Help_Desc = ? WHERE Help_Type = 21 AND Help_Code = ?",
                          dao::opt::FailOnError, {name, code});
    gbGroupMode = true;
    struct Case {
        const char* year;
        const char* from;
        const char* upto;
        std::vector<std::pair<std::string, long>> counts;
    };
    for (const Case& c : {Case{"2023 - 2024", "01/04/2023", "31/03/2024", {{"IVPatra", 1}, {"IVP", 0}}},
                          // R6 (KVP) and R7 (NSC).
                          Case{"2024 - 2025", "01/04/2024", "31/03/2025",
                               {{"NSC", 1}, {"KVP", 1}, {"NSC VIII", 0}, {"KVP 2014", 0}}}}) {
        auto r = report(0, false);
        r->sFinancialYr = c.year;
        r->dFinYrB = rptDmy(c.from);
        r->dFinYrE = rptDmy(c.upto);
        const auto t = texts(kd::reporttest::printPages(layouts_, r));
        for (const auto& [text, n] : c.counts) EXPECT_EQ(countOf(t, text), n) << c.year << " " << text;
    }
}

// The shipped layouts offer the designer exactly what the class answers.
TEST_F(NkInvestmentReportTest, LayoutsListExactlyWhatTheClassAnswers)
{
    // The sums the printed totals read: working figures, not offered to the designer.
    const std::set<std::string> sums{"KDINVHOLDER", "KDMATHOLDER", "KDINVFAMILY", "KDMATFAMILY", "KDINVALL", "KDMATALL"};
    const clsPrNKIInvetmentDtl report;
    std::set<std::string> answered;
    for (const quillon::RptDescToken& t : report.Description().tokens)
        if (!sums.count(dao::upper(t.token))) answered.insert(dao::upper(t.token));
    EXPECT_EQ(answered.size() + sums.size(), report.Description().tokens.size());
    for (const std::int16_t id : {kRptNKIInvestDetail, kRptNKIInvestSchemeWise}) {
        std::set<std::string> listed;
        dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
            "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
        r.close();
        EXPECT_FALSE(listed.empty()) << id;
        for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << id << " does not list " << t;
        for (const std::string& t : listed) {
            dao::Variant common;
            const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
            EXPECT_TRUE(frame || answered.count(t)) << id << " lists " << t << " that nothing answers";
        }
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
