// MIS accounts from the other program's MIS table: the fields written, the
// maturity by the published term, rows that name no agent, client or branch,
// and a second run.

#include "imp_acct_fixture.h"

#include <upkeep/import.h>

#include <mis/records.h>

#include <gtest/gtest.h>

namespace kd::upkeep::testing {
namespace {

using schemes::mis::MISAccount;

// Each test starts from the fixture's agency and runs the MIS step on rows that differ from a
// valid default row only in the cells under test.
class ImpAcctMis : public ImpAcctTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // If the id isn't on file the test goes on with a default record, so the checks after it may
    // fail as well; look at the "no MIS account" message first.
    MISAccount account(std::int32_t id)
    {
        MISAccount a;
        EXPECT_TRUE(MISAccount::find(gdbPos, id, a)) << "no MIS account " << id;
        return a;
    }
};

TEST_F(ImpAcctMis, AnAccountIsWrittenAsTheOtherProgramKeptIt)
{
    const ImportReport r = run(ImportMIS, iaMisTable({IaMisRow{}}));
    EXPECT_EQ(r.step, "MIS");
    EXPECT_EQ(r.imported, 1);
    EXPECT_TRUE(r.notes.empty());
    // No account is on file beforehand, so numbering starts at 1.
    const MISAccount a = account(1);
    EXPECT_EQ(a.agntSno, 1);
    EXPECT_EQ(a.indvSno, 7);
    EXPECT_EQ(a.brncSno, 3);
    EXPECT_EQ(a.acntNo, "MIS/101");
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate.toDmy(), "15/04/2010");
    EXPECT_EQ(a.passDate.toDmy(), "15/04/2010");
    EXPECT_EQ(a.misAmt, dao::Currency::fromWhole(50000));
    EXPECT_EQ(a.depoBy, 2);
    EXPECT_EQ(a.chkNo, "0");
    // The source row's MATDATE is Null, so this date is worked out: 15/04/2010 plus six years is
    // 15/04/2016, less one day.
    EXPECT_EQ(a.matDate.toDmy(), "14/04/2016");
    // The amount, unlike the date, is taken from the source, from the cell at position 10.
    EXPECT_EQ(a.matAmt, dao::Currency::fromWhole(52500));
    EXPECT_TRUE(a.acMatDate.isZero());
    EXPECT_EQ(a.status, 1);
    EXPECT_TRUE(a.intDateUpto.isZero());
    EXPECT_EQ(a.intBal, dao::Currency());
}

// The last day of the old term and the first of the new are both tried. For the leap day,
// 28/02/2008 plus six years is 28/02/2014, and a day less gives 27/02/2014.
TEST_F(ImpAcctMis, MaturityFollowsThePublishedTerm)
{
    // Six years before 01/12/2011, five from then on; 29 February counts from 28 February.
    const struct {
        const char* opened;
        const char* matures;
    } cases[] = {
        {"30/11/2011", "29/11/2017"},
        {"01/12/2011", "30/11/2016"},
        {"29/02/2008", "27/02/2014"},
    };
    std::vector<IaMisRow> rows;
    for (const auto& c : cases) {
        IaMisRow row;
        row.opened = iaDate(c.opened);
        rows.push_back(row);
    }
    // Accounts are numbered in row order, so id 1 belongs to cases[0]. The loop relies on that,
    // and the ASSERT stops the test if a row was left out.
    ASSERT_EQ(run(ImportMIS, iaMisTable(rows)).imported, 3);
    for (std::int32_t id = 1; id <= 3; ++id) {
        const auto& c = cases[id - 1];
        EXPECT_EQ(account(id).matDate.toDmy(), c.matures) << c.opened;
    }
}

// Two identical rows in one table are two accounts: a row counts as already imported only against
// what an earlier run brought.
TEST_F(ImpAcctMis, NumbersFollowTheLargestAndTwinRowsAreBothWritten)
{
    // With 41 the largest number on file, the two new rows must get 42 and 43.
    gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No) VALUES (41, 1, 8, 21, 'OLD')");
    ASSERT_EQ(run(ImportMIS, iaMisTable({IaMisRow{}, IaMisRow{}})).imported, 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM MIS_Main WHERE Acnt_No = 'MIS/101' AND MIS_IdNo IN (42, 43)"), 2);
}

// Each bad row fails on one point only, so each gives one note. The good row comes last, to show
// that the run carries on past the others.
TEST_F(ImpAcctMis, RowsThatNameNoOneOfTheAgencyAreListedAndSkipped)
{
    IaMisRow otherAgency;
    otherAgency.agent = std::string("Suresh Rao");
    IaMisRow noClient;
    noClient.client = std::string("Ram Lal");
    IaMisRow noBranch;
    noBranch.branch = std::string("Sadar Bazar");
    IaMisRow noDate;
    noDate.opened = std::nullopt;
    IaMisRow good;
    // Names match without regard to case or outer spaces, so this is still client 8, "Dev Rao".
    good.client = std::string("  dev rao ");
    good.accountNo = std::string("MIS/202");
    const ImportReport r = run(ImportMIS, iaMisTable({otherAgency, noClient, noBranch, noDate, good}));
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.notes, (std::vector<std::string>{"no agent Suresh Rao (MIS row 1)", "no client Ram Lal (MIS row 2)",
                                                 "no branch Sadar Bazar (MIS row 3)",
                                                 "no opening date (MIS row 4)"}));
    // Only the row that names the agency's own people is written, and to them.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM MIS_Main"), 1);
    // The fifth row gets number 1, so skipped rows use up no account numbers.
    const MISAccount a = account(1);
    EXPECT_EQ(a.acntNo, "MIS/202");
    EXPECT_EQ(a.indvSno, 8);
}

TEST_F(ImpAcctMis, ASecondRunBringsOnlyRowsNotImportedBefore)
{
    ASSERT_EQ(run(ImportMIS, iaMisTable({IaMisRow{}})).imported, 1);
    IaMisRow added;
    added.accountNo = std::string("MIS/102");
    // The first row is the same as in the first run and is counted as skipped; the other differs
    // only in its account number, which is enough to make it new.
    const ImportReport again = run(ImportMIS, iaMisTable({IaMisRow{}, added}));
    EXPECT_EQ(again.imported, 1);
    EXPECT_EQ(again.skipped, 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM MIS_Main"), 2);
    EXPECT_EQ(account(2).acntNo, "MIS/102");
}

TEST_F(ImpAcctMis, AnEmptyTableWritesNothing)
{
    const ImportReport r = run(ImportMIS, iaMisTable({}));
    EXPECT_EQ(r.imported, 0);
    EXPECT_TRUE(r.notes.empty());
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM MIS_Main"), 0);
}

TEST_F(ImpAcctMis, ATableWithoutTheMaturityColumnIsRefusedBeforeAnyRow)
{
    jet::Table narrow = iaMisTable({IaMisRow{}});
    // Ten columns leave positions 0 to 9, so MATAMOUNT at position 10 is gone. The rows are cut to
    // match, keeping one cell to a column.
    narrow.columns.resize(10);
    for (auto& row : narrow.rows) row.resize(10);
    EXPECT_THROW(run(ImportMIS, narrow), jet::SourceError);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM MIS_Main"), 0);
}

}  // namespace
}  // namespace kd::upkeep::testing
