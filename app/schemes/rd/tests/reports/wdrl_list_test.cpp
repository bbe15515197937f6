// The withdrawal list's rows: filters, ticks, groupings and the outstanding
// balance counted once per account whatever its number of withdrawals.

#include "reports/wdrl_maturity_fixture.h"

#include <rd/wdrl_list.h>

#include <dao/querydesc.h>

namespace kd::schemes::rd::testing {
namespace {

struct WdrlListRowsSeen {
    std::vector<std::string> acnts;
    std::vector<std::string> headings;
    std::string withdrawn;
    std::string outstanding;
};

// Reads both shapes of query: the withdrawal list, which has a Tran_Amt column, and the candidate
// list, which has not. For candidates only the account numbers are gathered, so headings stay
// empty and both totals stay zero.
WdrlListRowsSeen wdrlSee(const RptRows& q)
{
    WdrlListRowsSeen s;
    dao::Currency tran, owed;
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    // The column is looked up once on the query description, before any row is read, so an empty
    // result is told apart in the same way as a full one.
    const bool perWithdrawal = q.rows.column("Tran_Amt") != nullptr;
    for (; !r.eof(); r.moveNext()) {
        s.acnts.push_back(r.value("Acnt_No").toString());
        // Leaving here keeps the loop from asking candidate rows for Grp_Name and the amounts.
        if (!perWithdrawal) continue;
        // A heading is noted only when it differs from the one before. A group whose rows were
        // split by the sort would therefore show up twice and fail the comparison.
        if (s.headings.empty() || s.headings.back() != r.value("Grp_Name").toString())
            s.headings.push_back(r.value("Grp_Name").toString());
        tran += r.value("Tran_Amt").toCurrency();
        // Added row by row on purpose: the query has to carry an account's balance on one of its
        // rows only. Account 5010 has two withdrawals and owes 3100, so repeating it on both rows
        // would add 6200.
        owed += r.value("Acnt_Outstanding").toCurrency();
    }
    s.withdrawn = tran.toString();
    s.outstanding = owed.toString();
    return s;
}

class WdrlListTest : public WdrlMaturityTest {
protected:
    void SetUp() override
    {
        WdrlMaturityTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so the base set-up may
        // have stopped halfway; no rows are added then.
        if (HasFatalFailure()) return;
        addWithdrawals();
    }
};

// Each case checks the accounts in row order, then both totals. With the default filter 5012 is
// left out by its status, so 2000 + 1500 + 1000 + 600 gives 5100 withdrawn and 3100 + 0 + 200
// gives 3300 owed.
TEST_F(WdrlListTest, FiltersTicksAndTotalsCountEachAccountOnce)
{
    struct Case {
        const char* what;
        WdrlListFilter f;
        std::vector<std::string> acnts;
        const char* withdrawn;
        const char* outstanding;
    };
    // Starts from a default filter, so a case states only what it changes.
    auto with = [](auto set) {
        WdrlListFilter f;
        set(f);
        return f;
    };
    const std::vector<Case> cases = {
        {"normal accounts, 5010's balance once for its two withdrawals", {},
         {"5010", "5010", "5011", "5013"}, "5100", "3300"},
        {"every status", with([](WdrlListFilter& f) { f.allStatuses = true; }),
         {"5010", "5010", "5012", "5011", "5013"}, "5900", "3800"},
        {"outstanding only", with([](WdrlListFilter& f) { f.outstandingOnly = true; }),
         {"5010", "5010", "5013"}, "4100", "3300"},
        {"withdrawal dates, both ends kept",
         with([](WdrlListFilter& f) {
             // 5011's withdrawal of 10/04 and 5010's of 01/06 lie on the limits and are kept; with
             // 5012's 800 they make 3300. 5010's March row falls out, yet its full 3100 must still
             // be counted on the row that is left: 3100 + 500 + 0 is 3600.
             f.allStatuses = true;
             f.from = ymd(2024, 4, 10);
             f.upto = ymd(2024, 6, 1);
         }),
         {"5010", "5012", "5011"}, "3300", "3600"},
        {"ticked accounts only", with([](WdrlListFilter& f) { f.accounts = std::vector<std::int32_t>{11, 13}; }),
         {"5011", "5013"}, "1600", "200"},
        {"nothing ticked", with([](WdrlListFilter& f) { f.accounts = std::vector<std::int32_t>{}; }), {}, "0", "0"},
        {"family", with([](WdrlListFilter& f) { f.fmly = 5; }), {"5010", "5010"}, "3500", "3100"},
        {"city only", with([](WdrlListFilter& f) { f.city = 21; }), {"5010", "5010", "5011"}, "4500", "3100"},
        {"locality only", with([](WdrlListFilter& f) { f.locality = 32; }), {"5013"}, "600", "200"},
        {"branch", with([](WdrlListFilter& f) { f.branch = 2; }), {"5013"}, "600", "200"},
        {"account number trimmed", with([](WdrlListFilter& f) { f.acntNo = " 5011 "; }), {"5011"}, "1000", "0"},
        {"account number with a quote stays a value",
         with([](WdrlListFilter& f) { f.acntNo = "5011' OR '1'='1"; }), {}, "0", "0"},
        {"by account number inside the subscriber",
         with([](WdrlListFilter& f) {
             // Subscriber comes before number: 5012 stays beside Anil's 5010 and ahead of Bela's
             // 5011, where plain number order would put it after 5011.
             f.allStatuses = true;
             f.byAccountNo = true;
         }),
         {"5010", "5010", "5012", "5011", "5013"}, "5900", "3800"},
    };
    for (const Case& c : cases) {
        const WdrlListRowsSeen s = wdrlSee(wdrlListRows(c.f));
        EXPECT_EQ(s.acnts, c.acnts) << c.what;
        EXPECT_EQ(s.withdrawn, c.withdrawn) << c.what;
        EXPECT_EQ(s.outstanding, c.outstanding) << c.what;
    }
}

// Bela has neither family nor locality and Chetan has no family. Their rows must survive under a
// heading with a blank name, which sorts first. Branches sort by name, so branch 2, Civil Lines
// PO, precedes Mall Road.
TEST_F(WdrlListTest, GroupingsKeepHoldersWithoutFamilyOrLocality)
{
    struct Case {
        WdrlGrouping g;
        std::vector<std::string> acnts;
        std::vector<std::string> headings;
    };
    const std::vector<Case> cases = {
        {WdrlGrouping::Subscriber, {"5010", "5010", "5011", "5013"}, {"Anil Kapoor", "Bela Rao", "Chetan Das"}},
        {WdrlGrouping::Family, {"5011", "5013", "5010", "5010"}, {"Family : ", "Family : Kapoor Family"}},
        {WdrlGrouping::Locality,
         {"5011", "5010", "5010", "5013"},
         {"City : Agra     Locality : ", "City : Agra     Locality : Civil Lines",
          "City : Bhopal     Locality : Tajganj"}},
        {WdrlGrouping::Branch, {"5013", "5010", "5010", "5011"}, {"Branch : Civil Lines PO", "Branch : Mall Road"}},
    };
    for (const Case& c : cases) {
        WdrlListFilter f;
        f.grouping = c.g;
        const WdrlListRowsSeen s = wdrlSee(wdrlListRows(f));
        EXPECT_EQ(s.acnts, c.acnts) << wdrlGroupingName(c.g);
        EXPECT_EQ(s.headings, c.headings) << wdrlGroupingName(c.g);
    }
}

TEST_F(WdrlListTest, GroupModeKeepsTheCurrentAgencysAccounts)
{
    // Moves 5011 to another agency, after which only the agency filter can tell it from the
    // others.
    setAccount(11, "Agnt_Sno = 2");
    WdrlListFilter f;
    f.agency.groupMode = true;
    f.agency.agntSno = 1;
    EXPECT_EQ(wdrlSee(wdrlListRows(f)).acnts, (std::vector<std::string>{"5010", "5010", "5013"}));
    EXPECT_EQ(wdrlSee(wdrlCandidateRows(f)).acnts, (std::vector<std::string>{"5010", "5013"}));
    // The agency number stays set; with group mode off it must be ignored, so 5011 comes back.
    f.agency.groupMode = false;
    EXPECT_EQ(wdrlSee(wdrlCandidateRows(f)).acnts, (std::vector<std::string>{"5010", "5011", "5013"}));
}

// 5010 has two withdrawals but is offered once, and 5014, which has none, is not offered at all.
TEST_F(WdrlListTest, CandidatesAreAccountsWithAWithdrawalOnce)
{
    WdrlListFilter f;
    f.allStatuses = true;
    EXPECT_EQ(wdrlSee(wdrlCandidateRows(f)).acnts, (std::vector<std::string>{"5010", "5012", "5011", "5013"}));
    f.outstandingOnly = true;
    f.allStatuses = false;
    EXPECT_EQ(wdrlSee(wdrlCandidateRows(f)).acnts, (std::vector<std::string>{"5010", "5013"}));
    struct Case {
        std::int32_t indv, fmly, city, locality, branch;
        const char* acnt;
        std::vector<std::string> acnts;
    };
    // Both 0 and -1 leave a field unfiltered. The account number counts here only together with a
    // branch, unlike in the withdrawal list, where the number alone narrows the rows.
    const Case cases[] = {
        {4, 0, 0, 0, 0, "", {"5013"}},        {0, 5, 0, 0, 0, "", {"5010"}},
        {0, 0, 21, 0, 0, "", {"5010", "5011"}}, {0, 0, 0, 31, 0, "", {"5010"}},
        {0, 0, 0, 0, 2, "", {"5013"}},        {-1, -1, -1, -1, 1, " 5011 ", {"5011"}},
        // an account number without a branch does not narrow the list
        {-1, -1, -1, -1, -1, "5011", {"5010", "5011", "5013"}},
    };
    for (const Case& c : cases) {
        WdrlListFilter g;
        g.indv = c.indv, g.fmly = c.fmly, g.city = c.city, g.locality = c.locality, g.branch = c.branch;
        g.acntNo = c.acnt;
        EXPECT_EQ(wdrlSee(wdrlCandidateRows(g)).acnts, c.acnts) << c.indv << c.fmly << c.city << c.locality << c.branch;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
