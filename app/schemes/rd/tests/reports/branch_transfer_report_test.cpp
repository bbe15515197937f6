// The branch-transfer list printed on its shipped layout: groups by holder
// or family id, the filters on holder, family and transfer dates, addresses.

#include "rd_report_test_support.h"
#include "rd_fixture.h"

#include <rd/rpt_branch_transfer.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// Prints the branch-transfer list from a small set of accounts and transfers, and checks which
// accounts, names and addresses reach the page. The fixture fills the agency and position
// databases, report() builds a report object, and each test sets its filters before printing it
// through the shared layouts. Whole pages are compared with golden files, single facts through the
// set of cell texts built here. That set drops order and repeats, so a count of 1 means present,
// not printed once.
std::set<std::string> brRptTexts(const kd::reporttest::PageLines& pages)
{
    const std::vector<std::string> all = billsCellTexts(pages);
    return {all.begin(), all.end()};
}

// The rows are chosen so that each filter case leaves a different set of accounts. A change to one
// date, status or holder here shifts the expected lists and the golden pages.
class BranchTransferReportTest : public RdTest {
protected:
    // A fixed clock keeps whatever depends on today's date the same from run to run, which a
    // comparison with golden pages needs.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 3, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addBranch(90, "Cantonment");
        family(5, "Kapoor Family");
        family(6, "Rao Family");
        holder(2, "Anil Kapoor", 5, "12 Park Street");
        holder(3, "Bela Rao", 6, "4 Lake View");
        holder(4, "Anil Kapoor", 0, "9 Hill Road");  // same name, another holder, no family
        // Shares family and address with holder 2, so family 5 has two members with one account
        // each, 7030 and 7033.
        holder(7, "Deepa Kapoor", 5, "12 Park Street");
        // account, holder, status, present branch
        account(30, 2, 2, 2, "7030");
        account(31, 3, 2, 90, "7031");
        account(32, 4, 2, 2, "7032");
        account(33, 7, 2, 90, "7033");
        account(34, 3, 3, 2, "7034");  // transferred, matured since
        account(35, 9, 2, 2, "7035");  // holder not in the agency file
        // account, old branch, date the account stood there up to
        transfer(30, 1, ymd(2024, 1, 15));
        // Falls exactly on the bound of both the "from" and the "upto" case. 7031 is expected in
        // each, so both ends are inclusive.
        transfer(31, 1, ymd(2024, 2, 10));
        transfer(32, 1, ymd(2024, 3, 5));
        transfer(33, 1, ymd(2023, 11, 20));
        // With two transfers, 7033 passes "from 10/02/2024" by this one and "upto 10/02/2024" by
        // the one of 20/11/2023. Neither lies in February, so it is missing there.
        transfer(33, 2, ymd(2024, 4, 1));  // moved on again
        // The date lies within February, so it is the account's status 3 and not the range that
        // keeps 7034 out.
        transfer(34, 1, ymd(2024, 2, 1));
        transfer(35, 1, ymd(2024, 2, 20));
    }

    static void family(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (?, ?)", dao::opt::None, {sno, name});
    }
    // The family number 0 stands for no family. The one name fills both name columns.
    static void holder(int sno, const std::string& name, int fmly, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno, Indv_Add1, Indv_Add2) "
                         "VALUES (?, ?, ?, ?, ?, 'Dehradun')",
                         dao::opt::None, {sno, name, name, fmly, add1});
    }
    // The values are bound in the order of the columns, not of the parameters. The card number is
    // made from the account number without its first two characters, 7030 giving C30, so acnt
    // needs at least two.
    static void account(int rdId, int client, int status, int branch, const std::string& acnt)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Card_No, Deno_Amt, Status, "
                       "Acnt_Type, Pass_Date) VALUES (1, ?, ?, ?, ?, ?, 500, ?, 1, ?)",
                       dao::opt::None, {client, branch, rdId, acnt, "C" + acnt.substr(2), status, ymd(2022, 4, 1)});
    }
    // Scheme 5 and the starting date are the same for every row. The tests vary just the account,
    // the old branch and the last day there.
    static void transfer(int rdId, int oldBranch, dao::Date upto)
    {
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) VALUES (?, 5, ?, ?, ?)",
                       dao::opt::None, {rdId, oldBranch, ymd(2022, 4, 1), upto});
    }

    std::shared_ptr<clsPrRDBrTransfered> report(bool byFamily, bool address)
    {
        auto r = std::make_shared<clsPrRDBrTransfered>();
        r->bFmlyWise = byFamily;
        r->bPrintAddress = address;
        return r;
    }

    kd::reporttest::ReportLayouts layouts_;
};

// Holders 2 and 4 are both called Anil Kapoor, so grouping by name would merge 7030 and 7032. The
// golden page keeps them apart.
TEST_F(BranchTransferReportTest, ByHolderEachHolderIdIsAGroup)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(false, false));
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_branch_transfer_holder", pages);
    const auto texts = brRptTexts(pages);
    EXPECT_EQ(texts.count("12 Park Street"), 0u);
    EXPECT_EQ(texts.count("7034"), 0u);
    // The account of holder 9 is still listed although no such holder is on file.
    EXPECT_EQ(texts.count("7035"), 1u);
}

TEST_F(BranchTransferReportTest, ByFamilyWithAddresses)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(true, true));
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_branch_transfer_family", pages);
    const auto texts = brRptTexts(pages);
    EXPECT_EQ(texts.count("Kapoor Family"), 1u);
    EXPECT_EQ(texts.count("12 Park Street"), 1u);
}

// Each row prints a fresh report with its own bounds. -1 leaves holder or family open and an empty
// date leaves that end open.
TEST_F(BranchTransferReportTest, FiltersOnHolderFamilyAndTransferDates)
{
    struct Case {
        const char* what;
        std::int32_t indv, fmly;
        dao::Date from, upto;
        std::vector<std::string> accounts;
    };
    const std::vector<Case> cases = {
        {"no bound", -1, -1, {}, {}, {"7030", "7031", "7032", "7033", "7035"}},
        {"from 10/02/2024", -1, -1, ymd(2024, 2, 10), {}, {"7031", "7032", "7033", "7035"}},
        {"upto 10/02/2024", -1, -1, {}, ymd(2024, 2, 10), {"7030", "7031", "7033"}},
        {"February", -1, -1, ymd(2024, 2, 1), ymd(2024, 2, 29), {"7031", "7035"}},
        {"holder 4", 4, -1, {}, {}, {"7032"}},
        {"family 5", -1, 5, {}, {}, {"7030", "7033"}},
        {"holder 7 of family 5", 7, 5, {}, {}, {"7033"}},
    };
    // Includes 7034, which no case expects, so that it shows up in got if it is ever printed.
    const std::vector<std::string> all = {"7030", "7031", "7032", "7033", "7034", "7035"};
    for (const Case& c : cases) {
        // The list is grouped by family just when a family is given. The last case sets both ids,
        // and they narrow together: family 5 alone gives 7030 and 7033, with holder 7 just 7033.
        auto r = report(c.fmly > 0, false);
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->dDateStart = c.from;
        r->dDateUpto = c.upto;
        const auto texts = brRptTexts(kd::reporttest::printPages(layouts_, r));
        std::vector<std::string> got;
        // Walking the fixed list gives got in account order, whatever order the groups were
        // printed in.
        for (const std::string& a : all)
            if (texts.count(a)) got.push_back(a);
        EXPECT_EQ(got, c.accounts) << c.what;
    }
}

TEST_F(BranchTransferReportTest, NoTransferInTheRangeSaysNoEntryFound)
{
    // The reply is queued before printing, since the message comes up during the print.
    answers.ok();
    auto r = report(false, false);
    // The latest transfer is dated 01/04/2024, so nothing lies on or after this day.
    r->dDateStart = ymd(2025, 1, 1);
    EXPECT_TRUE(kd::reporttest::printPages(layouts_, r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

TEST_F(BranchTransferReportTest, PrintsToPdf)
{
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report(true, true), layouts_.folder(), "rd_branch_transfer_1158");
    // Fatal, because the page count below needs a file to read.
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
