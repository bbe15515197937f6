// The relationship master report (1457) on its shipped layout: the account
// rows of the one relationship chosen, defined within the range.

#include "scheme_report_test.h"

#include <sis/rpt_master.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

using SisRptLines = std::vector<std::string>;

// Prints the relationship master report from seeded SISMaster rows and compares the text of the
// pages. SetUp stores one relationship with four accounts and two others that serve as
// counterexamples; each test builds a report with sisRptReport, prints it through layouts_ and
// looks at the body lines or at the notice that nothing was found. The report's choice rests on
// three fields, the two dates and the relationship number, and on the global group mode.
class SisMasterReportTest : public kd::schemes::rd::testing::SchemeReportTest {
protected:
    // The clock stands still for the whole fixture, so a print date on a page cannot make the
    // stored pages differ from one day to the next.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addClients();
        // relationship, defined, type, account, amount, branch, holder, agency, Cr/Dr
        sisRptRow(40003, "10/05/2024", 8, "MIS-77", "1234567.25", 1, 2, 1, "Dr");
        sisRptRow(40003, "10/05/2024", 5, "RD-12", "500", 2, 3, 1, "Cr");
        // A holder and a branch no longer on file: the row still prints.
        sisRptRow(40003, "10/05/2024", 5, "RD-13", "250.50", 999, 99, 1, "Cr");
        // The only row of 40003 that belongs to agency 2. It prints outside group mode and drops
        // out inside it.
        sisRptRow(40003, "10/05/2024", 5, "RD-99", "70", 1, 4, 2, "Cr");
        // Relationship 5 shares the day of 40003, so only the number can keep it out. Relationship
        // 6 is defined ten days later and serves the test of the range's end.
        sisRptRow(5, "10/05/2024", 8, "MIS-5", "900", 1, 4, 1, "Dr");
        sisRptRow(6, "20/05/2024", 8, "MIS-6", "900", 1, 4, 1, "Dr");
    }
    // The effective dates are the same for every row, which is why each expected line ends in
    // 01/06/2024 and 31/05/2029. The amount is parsed from text to Currency, so paise such as
    // 250.50 stay exact.
    static void sisRptRow(std::int32_t sisNo, const std::string& defined, int type, const std::string& account,
                          const std::string& amount, int branch, int holder, int agency, const std::string& crDr)
    {
        gdbPos.execute(
            "INSERT INTO SISMaster (SISIdNo, SISNo, SISDefnDt, SISEffFromDt, SISEffUptoDt, SISCrDr, "
            "Account_Type, Account_IdNo, Amount, Brnc_Sno, IndividualSNo, Agnt_Sno) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError,
            {sisNo, sisNo, kd::schemes::rd::testing::reportDmy(defined),
             kd::schemes::rd::testing::reportDmy("01/06/2024"),
             kd::schemes::rd::testing::reportDmy("31/05/2029"), crDr, type, account,
             *dao::Currency::parse(amount), branch, holder, agency});
    }
    static SisRptLines sisRptBody(const kd::reporttest::PageLines& pages) { return bodyLines(pages, "SIS No."); }
    // An empty string leaves the report's own date field untouched, so a test can print with a
    // date that was never given.
    static std::shared_ptr<clsPrRDMISMaster> sisRptReport(const std::string& from, const std::string& upto,
                                                         std::int32_t sisNo)
    {
        auto r = std::make_shared<clsPrRDMISMaster>();
        if (!from.empty()) r->dtDateFrom = kd::schemes::rd::testing::reportDmy(from);
        if (!upto.empty()) r->dtDateUpto = kd::schemes::rd::testing::reportDmy(upto);
        r->lngSISNo = sisNo;
        return r;
    }
};

TEST_F(SisMasterReportTest, TheChosenRelationshipsRowsInTypeBranchAccountOrder)
{
    // The rows were stored as MIS-77, RD-12, RD-13, RD-99, so the expected order can only come
    // from the report's sorting and not from the order of insertion.
    const auto pages = kd::reporttest::printPages(layouts_, sisRptReport("01/05/2024", "31/05/2024", 40003));
    kd::reporttest::expectGoldenPages(KD_SIS_REPORT_GOLDEN_DIR, "sis_master", pages);
    // RD (5) before MIS (8); within RD branch 1 before 2 before 999; relationship
    // 5 of the same day left out; the unknown holder and branch print blank.
    EXPECT_EQ(sisRptBody(pages),
              (SisRptLines{"40003 | RD | RD-99 | Bela Rao | Mall Road | 70.00 | Cr | 01/06/2024 | 31/05/2029",
                           "40003 | RD | RD-12 | Sunita Mehta | Civil Lines | 500.00 | Cr | 01/06/2024 | 31/05/2029",
                           "40003 | RD | RD-13 | 250.50 | Cr | 01/06/2024 | 31/05/2029",
                           "40003 | MIS | MIS-77 | Anil Mehta | Mall Road | 12,34,567.25 | Dr | 01/06/2024 | "
                           "31/05/2029"}));
    expectPagesFit(pages, kRptSISMaster);
}

TEST_F(SisMasterReportTest, InAGroupOnlyTheCurrentAgencysRowsPrint)
{
    // Group mode is switched on before printing because the report takes its rows while it prints.
    // Of the four rows of 40003, three remain.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, sisRptReport("01/05/2024", "31/05/2024", 40003));
    const SisRptLines body = sisRptBody(pages);
    ASSERT_EQ(body.size(), 3u);
    for (const std::string& l : body) EXPECT_EQ(l.find("RD-99"), std::string::npos) << l;
}

TEST_F(SisMasterReportTest, OutsideTheRangeOrNothingChosenSaysNoEntryFound)
{
    // Defined on 20/05: a range ending the day before finds nothing.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisRptReport("01/05/2024", "19/05/2024", 6)));
    // The range starts one day after 40003 was defined on 10/05, so the lower bound alone shuts it
    // out.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisRptReport("11/05/2024", "31/05/2024", 40003)));
    // A missing from date finds nothing here, although the form's list treats a blank date as an
    // open end.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisRptReport("", "31/05/2024", 40003)));
    // Number 0 stands for no relationship chosen: the report comes out empty and does not fall
    // back to printing them all.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisRptReport("01/05/2024", "31/05/2024", 0)));
}

TEST_F(SisMasterReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    // No dates or number are set, since these checks compare the class with its layout and need no
    // particular relationship.
    clsPrRDMISMaster r;
    expectReportFrame(r, kRptSISMaster);
    expectLayoutListsWhatTheClassAnswers(r, kRptSISMaster);
}

}  // namespace
}  // namespace kd::schemes::sis::testing
