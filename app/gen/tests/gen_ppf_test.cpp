// The generator's PPF accounts: every state on file in the numbers it
// plans, each account owned by a stored client, each ledger what the
// scheme's own recalculation makes of its transactions, and the same seed
// gives the same rows.

#include "gen_fixture.h"

#include <gen_context.h>

#include <ppf/account_view.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <ui/browseview.h>
#include <widgets/messages.h>

#include <QTemporaryDir>

#include <memory>

#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

// Ten PPF accounts: one of each state but five running ones.
class GenPPFTest : public GenTest {
protected:
    double scale() const override { return 0.004; }
};

// Every column of the rows `sql` picks, one line a row.
std::vector<std::string> rowsOf(dao::Database& db, const std::string& sql, std::vector<dao::Variant> args = {})
{
    return RowsAsText(db, {sql}, args);
}

// The accounts, their years and transactions; the transactions without
// their numbers when `numbered` is false (the year-end rows are re-made).
std::vector<std::string> ppfTables(dao::Database& db, bool numbered = true)
{
    std::vector<std::string> all;
    const std::string trans =
        numbered ? "SELECT * FROM PPF_Tran ORDER BY PPF_Idno, Tran_Idno"
                 : "SELECT PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, ReCal_Int, NonIntBar_Amt, Pnlt_Amt, "
                   "Depo_By, Fin_Year, Mach_Gen, IsDisHonoured FROM PPF_Tran "
                   "ORDER BY PPF_Idno, Tran_Date, Tran_Type, Tran_Amt";
    for (const std::string& sql : {std::string("SELECT * FROM PPF_Main ORDER BY PPF_Idno"), trans,
                                   std::string("SELECT * FROM PPF_FinYr ORDER BY PPF_Idno, FinYearB")}) {
        const std::vector<std::string> rows = rowsOf(db, sql);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

TEST_F(GenPPFTest, EveryStateIsOnFileInThePlannedNumbers)
{
    const PPFPlan plan = PlannedPPF(PlannedCounts(opt_).perScheme);
    EXPECT_EQ(plan.running, 5);
    EXPECT_EQ(plan.loan + plan.withdrawal + plan.revived + plan.closed + plan.extended, 5);

    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main"), 10);
    // Passed, and owned by ten different stored clients.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main WHERE Pass_Date IS NULL OR Acnt_Status = 0"), 0);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT Indv_Idno) FROM PPF_Main WHERE Indv_Idno > 1"), 10);
    for (const std::string& holder : rowsOf(gdbPos, "SELECT Indv_Idno FROM PPF_Main")) {
        const long id = std::stol(holder);
        EXPECT_EQ(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = ?", {id}), 1) << id;
    }
    // One closed at maturity, one extended, one loan repaid, one withdrawal,
    // one year missed and made good with its fee; the rest running.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main WHERE Acnt_Status = 3"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main WHERE Noof_Extn = 1 AND Acnt_Status = 1"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main WHERE Loan_Poss = 2 AND Bal_Amt = 0"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main WHERE Acnt_Status = 1"), 9);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT PPF_Idno) FROM PPF_Tran WHERE Tran_Type = 2"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT PPF_Idno) FROM PPF_Tran WHERE Tran_Type = 3"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT PPF_Idno) FROM PPF_Tran WHERE Tran_Type = 5"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_FinYr WHERE Pnlt_Amt > 0"), 1);
    // The year-end interest credits the postings made, one every ended year
    // of the accounts still open; the closure brought its account's ledger
    // up to the closing, the year of it added and left open.
    EXPECT_GT(countOf(gdbPos, "SELECT Count(*) FROM PPF_Tran WHERE Tran_Type = 11 AND Mach_Gen <> 0"), 40);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_FinYr f JOIN PPF_Main m ON m.PPF_Idno = f.PPF_Idno "
                              "WHERE m.Acnt_Status = 1 AND f.FinYearE < ? AND NOT EXISTS (SELECT 1 FROM PPF_Tran t "
                              "WHERE t.PPF_Idno = f.PPF_Idno AND t.Tran_Type = 11 AND t.Tran_Date = f.FinYearE)",
                      {dao::Date::fromYmd(2026, 4, 1)}),
              0);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM PPF_Main m JOIN PPF_FinYr f ON f.PPF_Idno = m.PPF_Idno "
                              "WHERE m.Acnt_Status = 3 AND m.Mat_Date >= f.FinYearB AND m.Mat_Date <= f.FinYearE "
                              "AND f.Depo_Cnt = 0 AND m.Mat_Amt > f.Open_Bal AND f.FinYearB = (SELECT Max(FinYearB) "
                              "FROM PPF_FinYr g WHERE g.PPF_Idno = m.PPF_Idno)"),
              1);

    const SchemeCounts& got = counts_.schemes.at("PPF");
    EXPECT_EQ(got.accounts, 10);
    EXPECT_EQ(got.closed, 1);
    EXPECT_EQ(got.transactions, countOf(gdbPos, "SELECT Count(*) FROM PPF_Tran"));
    // The plain rows of the schemes left still make up the planned total.
    EXPECT_EQ(counts_.otherAccounts, PlannedCounts(opt_).otherAccounts);
}

TEST_F(GenPPFTest, RecalculatingEveryOpenAccountChangesNothing)
{
    const std::vector<std::string> before = ppfTables(gdbPos, false);
    ASSERT_FALSE(before.empty());
    // The open accounts: a closed one's ledger stops at its closing.
    for (const std::string& first : rowsOf(gdbPos, "SELECT PPF_Idno FROM PPF_Main WHERE Acnt_Status = 1")) {
        const std::int32_t id = std::stoi(first);
        const std::vector<schemes::ppf::PPFYear> years = schemes::ppf::PPFYear::ofAccount(gdbPos, id);
        ASSERT_FALSE(years.empty());
        schemes::ppf::ReCalcPPFAcnt(id, years.front().finYearB, gdbPos, gdbRates);
    }
    const std::vector<std::string> after = ppfTables(gdbPos, false);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(GenPPFTest, TheAccountViewListsEveryGeneratedAccount)
{
    widgets::ScriptedAnswers answers;
    auto view = std::make_unique<schemes::ppf::frmViewPPFAcnt>(schemes::ppf::PPFAccountViewSelection{});
    const auto models = view->findChildren<ui::BrowseModel*>();
    ASSERT_EQ(models.size(), 1);
    EXPECT_EQ(models.front()->rowCount(), 10);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(GenPPFTest, TheSameSeedMakesTheSameAccounts)
{
    const std::vector<std::string> first = ppfTables(gdbPos);
    generateAgain();
    EXPECT_EQ(ppfTables(gdbPos), first);
}

}  // namespace
}  // namespace kd::gen::testing
