// The branch-wise commission lines: the deposits of a work table summed by
// branch and period, each deposit priced at the rates of its own date, the
// filters of the form, and the labels the list shows.
#include "branch_wise_files.h"

#include <commission/branch_wise.h>
#include <commission/comm_maintenance.h>

#include <kd/data/work_tables.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

// SetUp stores six RD deposits, and most tests check sums over them, so a changed amount or date
// there changes the expected lists below. A test builds a request with rdOnly(), run() rebuilds
// the work table and reads it back, and shown() turns each line into one string, so a whole result
// is compared at once. The table belongs to the fixture object, and each test starts with a new
// one.
class BranchWiseLines : public testing::BranchWiseFiles {
protected:
    std::unique_ptr<data::WorkTable> table_;

    void SetUp() override
    {
        BranchWiseFiles::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check the
        // lines below would write into databases that may not be open.
        if (HasFatalFailure()) return;
        // An RD incentive of 1 % from 1 August 2005: a quarter of that year spans it.
        rate("RDCommIncRates", "RD_DateWef", "RD_CommRates", "RD_IncenRates", "01/08/2005", 4, 1);
        rdAccount(20, 41);
        rdAccount(21, 42);
        // March 2004 and March 2005 both have deposits, so a sum grouped by month without its year
        // would show up as 1750. March 2005 has two at branch 41, 1000 and 250, to be summed to
        // 1250.
        rdDeposit(20, 200, "10/03/2004", "500");
        rdDeposit(20, 201, "15/03/2005", "1000");
        rdDeposit(20, 202, "20/03/2005", "250");
        rdDeposit(20, 203, "10/07/2005", "1000");
        rdDeposit(20, 204, "10/08/2005", "2000");
        rdDeposit(21, 205, "05/03/2005", "300");
        // Deposit 201 is the one of the six with a receipt, so the "received only" filter must
        // list its 1000 and nothing else.
        receipt(1, 5, 20, 201, "30/04/2005", "40");
        // An irregular receipt of the period never shows.
        receipt(2, 5, 90000000, 90000000, "15/03/2005", "25", true);
        table_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, commSummaryDesc());
    }
    void TearDown() override
    {
        // The table was made in gdbPos, so it is released before the base class takes its files
        // down.
        table_.reset();
        BranchWiseFiles::TearDown();
    }

    // The default dates span all six deposits of SetUp. The status and branch fields keep the
    // defaults of the request, which let every deposit through.
    static BranchCommRequest rdOnly(BranchPeriod mode, const char* from = "01/01/2004", const char* upto = "31/12/2005")
    {
        BranchCommRequest r;
        r.rd = true;
        r.from = dmy(from);
        r.upto = dmy(upto);
        r.period = mode;
        return r;
    }
    std::vector<BranchCommLine> run(const BranchCommRequest& r)
    {
        // The same request goes to both calls: the rebuild fills the table and the read filters it
        // again by scheme. Each run rebuilds first, so a test may call this several times with
        // different requests.
        rebuildBranchComm(r, table_->name());
        return readBranchComm(r, table_->name());
    }
    // "branch label amount commission incentive [account]" of each line.
    static std::vector<std::string> shown(BranchPeriod mode, const std::vector<BranchCommLine>& lines)
    {
        std::vector<std::string> out;
        for (const BranchCommLine& l : lines) {
            // The scheme code comes first, so "5 41" is RD at branch 41. Amounts print without
            // trailing zeros.
            std::string s = std::to_string(l.scheme) + " " + std::to_string(l.brncSno) + " " +
                            branchPeriodLabel(mode, l) + " " + l.depoAmt.toString() + " " + l.commission.toString() +
                            " " + l.incentive.toString();
            // Only the Detail lists expect an account. In the summed modes a stray one would add a
            // word to the string and fail the comparison.
            if (!l.acntNo.empty()) s += " " + l.acntNo;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(BranchWiseLines, EachModeSumsByBranchAndPeriodInTheReportsOrder)
{
    using V = std::vector<std::string>;
    // The yearly line of branch 41 for 2005 shows the sums: 1000 + 250 + 1000 + 2000 = 4250, 4 %
    // of it is 170, and the incentive is 1 % of August's 2000 alone, 20. Lines come by branch
    // first, then by period.
    const struct {
        BranchPeriod mode;
        V lines;
    } cases[] = {
        {BranchPeriod::Monthly,
         V{"5 41 Mar-2004 500 20 0", "5 41 Mar-2005 1250 50 0", "5 41 Jul-2005 1000 40 0", "5 41 Aug-2005 2000 80 20",
           "5 42 Mar-2005 300 12 0"}},
        // July at no incentive, August at 1 %: not both at 1 January's rate.
        {BranchPeriod::Quarterly,
         V{"5 41 Jan-Mar/2004 500 20 0", "5 41 Jan-Mar/2005 1250 50 0", "5 41 July-Sep/2005 3000 120 20",
           "5 42 Jan-Mar/2005 300 12 0"}},
        {BranchPeriod::Yearly, V{"5 41 2004 500 20 0", "5 41 2005 4250 170 20", "5 42 2005 300 12 0"}},
        {BranchPeriod::Detail,
         V{"5 41 10/03/2004 500 20 0 R20", "5 41 15/03/2005 1000 40 0 R20", "5 41 20/03/2005 250 10 0 R20",
           "5 41 10/07/2005 1000 40 0 R20", "5 41 10/08/2005 2000 80 20 R20", "5 42 05/03/2005 300 12 0 R21"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(branchPeriodCaption(c.mode));
        EXPECT_EQ(shown(c.mode, run(rdOnly(c.mode))), c.lines);
    }
}

TEST_F(BranchWiseLines, StatusBranchAndSchemeFiltersNarrowTheRows)
{
    using V = std::vector<std::string>;
    // The two status flags are independent: each adds its own rows, and with both off nothing is
    // left. March 2005 shows the split, 1000 received and 250 not, against 1250 when both are
    // ticked.
    struct Case {
        const char* name;
        bool received, notReceived;
        std::int32_t branch;
        bool rd;
        V lines;
    };
    const Case cases[] = {
        {"received only", true, false, -1, true, V{"5 41 Mar-2005 1000 40 0"}},
        {"not received only", false, true, -1, true,
         V{"5 41 Mar-2004 500 20 0", "5 41 Mar-2005 250 10 0", "5 41 Jul-2005 1000 40 0", "5 41 Aug-2005 2000 80 20",
           "5 42 Mar-2005 300 12 0"}},
        {"neither state", false, false, -1, true, V{}},
        {"branch 42", true, true, 42, true, V{"5 42 Mar-2005 300 12 0"}},
        {"branch 1 is every branch", true, true, 1, true,
         V{"5 41 Mar-2004 500 20 0", "5 41 Mar-2005 1250 50 0", "5 41 Jul-2005 1000 40 0", "5 41 Aug-2005 2000 80 20",
           "5 42 Mar-2005 300 12 0"}},
        {"no scheme", true, true, -1, false, V{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh request, so no filter carries over from the case before.
        BranchCommRequest r = rdOnly(BranchPeriod::Monthly);
        r.received = c.received;
        r.notReceived = c.notReceived;
        r.branch = c.branch;
        r.rd = c.rd;
        EXPECT_EQ(shown(r.period, run(r)), c.lines);
    }
}

TEST_F(BranchWiseLines, APeriodWithoutDepositsAndANewPeriodAfterIt)
{
    // No deposit falls in 2006. The result must be an empty list, not a line of zeros.
    EXPECT_TRUE(run(rdOnly(BranchPeriod::Monthly, "01/01/2006", "31/12/2006")).empty());
    // The same table rebuilt for another period holds that period's deposits only.
    EXPECT_EQ(shown(BranchPeriod::Monthly, run(rdOnly(BranchPeriod::Monthly, "01/08/2005", "31/08/2005"))),
              std::vector<std::string>{"5 41 Aug-2005 2000 80 20"});
}

// NSC from 1 % to 0.5 % and KVP from 1 % to nil on 1.12.2011; an NSC
// incentive of 2 % from 1.6.2011 to 30.11.2011, which KVP earns too.
TEST_F(BranchWiseLines, CertificatesAcrossTheDecember2011ChangeSplitByDate)
{
    rate("NSCCommIncRates", "NSC_DateWef", "NSC_CommRates", "NSC_IncenRates", "01/06/2011", 1, 2);
    // The second argument is the scheme, 2 for NSC and 3 for KVP. Each has 10,000 on both sides of
    // the change: NSC earns 100 + 50 = 150, KVP 100 + 0, and both get the 2 % incentive on
    // November's 10,000 only, 200.
    certificate(1, 2, 41, "10/11/2011", "10000");
    certificate(2, 2, 41, "10/12/2011", "10000");
    certificate(3, 3, 41, "10/11/2011", "10000");
    certificate(4, 3, 41, "10/12/2011", "10000");
    certificate(5, 2, 41, "10/01/2012", "10000");
    BranchCommRequest r;
    r.rd = false;
    r.nsc = r.kvp = true;
    r.from = dmy("01/10/2011");
    r.upto = dmy("31/03/2012");
    r.period = BranchPeriod::Quarterly;
    // Within the one branch the period sorts before the scheme, so KVP of 2011 stands between NSC
    // of 2011 and NSC of 2012.
    EXPECT_EQ(shown(r.period, run(r)),
              (std::vector<std::string>{"2 41 Oct-Dec/2011 20000 150 200", "3 41 Oct-Dec/2011 20000 100 200",
                                        "2 41 Jan-Mar/2012 10000 50 0"}));
    r.period = BranchPeriod::Yearly;
    EXPECT_EQ(shown(r.period, run(r)),
              (std::vector<std::string>{"2 41 2011 20000 150 200", "3 41 2011 20000 100 200", "2 41 2012 10000 50 0"}));
    // Only KVP ticked: the NSC certificates of the rebuild stay out.
    r.nsc = false;
    EXPECT_EQ(shown(r.period, run(r)), (std::vector<std::string>{"3 41 2011 20000 100 200"}));
}

TEST_F(BranchWiseLines, DepositsAtOneRateArePricedOnceOnTheirSum)
{
    const auto d = [](const char* on, const char* amount) { return BranchCommDeposit{dmy(on), rs(amount)}; };
    // The RD case shows why pricing on the sum matters: 625 at 4 % is exactly 25, although its two
    // deposits lie on either side of 1.12.2011. That date changes nothing for RD here, so they
    // count as one rate.
    const struct {
        const char* name;
        int scheme;
        std::vector<BranchCommDeposit> deposits;
        const char* commission;
    } cases[] = {
        // PPF to the rupee, halves to even: 12.50 gives 12, twice on the sum 25.
        {"PPF one", 6, {d("10/11/2011", "1250")}, "12"},
        {"PPF two at 1 %", 6, {d("10/11/2011", "1250"), d("15/11/2011", "1250")}, "25"},
        {"PPF across the end of its commission", 6, {d("10/11/2011", "1250"), d("10/12/2011", "1250")}, "12"},
        // Two on one day priced together, the day after the end at nothing: 1 % of 2500.
        {"PPF one day twice, then after the end",
         6,
         {d("10/11/2011", "1250"), d("10/12/2011", "1250"), d("10/11/2011", "1250")},
         "25"},
        {"RD at 4 %", 5, {d("10/11/2011", "312.50"), d("10/12/2011", "312.50")}, "25"},
        // No MIS rates in the file: nothing.
        {"MIS without rates", 8, {d("10/11/2011", "1000")}, "0"},
        {"no deposit", 5, {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(branchCommEarned(c.scheme, c.deposits).commission, rs(c.commission));
    }
}

TEST_F(BranchWiseLines, PeriodLabelsAndCaptions)
{
    // Year and date stay fixed for all cases; only the mode and the period number change.
    BranchCommLine l;
    l.year = 2005;
    l.depoDate = dmy("15/08/2005");
    const struct {
        BranchPeriod mode;
        int period;
        const char* label;
        const char* caption;
    } cases[] = {
        {BranchPeriod::Monthly, 3, "Mar-2005", "Depo. Month"},      {BranchPeriod::Monthly, 12, "Dec-2005", "Depo. Month"},
        {BranchPeriod::Quarterly, 1, "Jan-Mar/2005", "Depo. Qtr"},  {BranchPeriod::Quarterly, 2, "Apr-Jun/2005", "Depo. Qtr"},
        {BranchPeriod::Quarterly, 3, "July-Sep/2005", "Depo. Qtr"}, {BranchPeriod::Quarterly, 4, "Oct-Dec/2005", "Depo. Qtr"},
        {BranchPeriod::Yearly, 0, "2005", "Depo. Year"},            {BranchPeriod::Detail, 0, "15/08/2005", "Depo. Date"},
    };
    for (const auto& c : cases) {
        // Yearly and Detail give period 0, because their labels come from the year and from the
        // deposit date. The quarter label spells "July" in full, unlike the "Jul" of the monthly
        // one.
        l.period = c.period;
        EXPECT_EQ(branchPeriodLabel(c.mode, l), c.label);
        EXPECT_EQ(branchPeriodCaption(c.mode), c.caption);
    }
}

}  // namespace
}  // namespace kd::commission
