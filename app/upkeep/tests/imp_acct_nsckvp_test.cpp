// NSC and KVP purchases from the other program's NscKvp table: the kind by
// its exact spelling, maturity copied from the columns it keeps by position,
// the registration number cut to the column, and a second run.

#include "imp_acct_fixture.h"

#include <upkeep/import.h>

#include <nsckvp/records.h>

#include <gtest/gtest.h>

namespace kd::upkeep::testing {
namespace {

using schemes::nsckvp::NkPurchase;

// The purchases are read back by number after each run, and the notes are checked for what was
// left out or shortened.
class ImpAcctNscKvp : public ImpAcctTest {
protected:
    // A number that isn't on file fails the test but still returns a default purchase, so later
    // checks on its fields may fail too.
    NkPurchase purchase(std::int32_t id)
    {
        NkPurchase p;
        EXPECT_TRUE(NkPurchase::find(gdbPos, id, p)) << "no purchase " << id;
        return p;
    }
};

TEST_F(ImpAcctNscKvp, APurchaseIsWrittenWithTheMaturityTheOtherProgramKept)
{
    // An older purchase numbered 41 makes the imported one 42, whatever the count of rows.
    gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno) VALUES (41, 1, 8)");
    const ImportReport r = run(ImportNscKvp, iaNkTable({IaNkRow{}}));
    EXPECT_EQ(r.step, "NSC/KVP");
    EXPECT_EQ(r.imported, 1);
    EXPECT_TRUE(r.notes.empty());
    const NkPurchase p = purchase(42);
    EXPECT_EQ(p.agntSno, 1);
    EXPECT_EQ(p.indvSno, 7);
    EXPECT_EQ(p.brncSno, 3);
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(p.depositBy, 2);
    EXPECT_EQ(p.amount, dao::Currency::fromWhole(10000));
    EXPECT_EQ(p.date.toDmy(), "10/05/2009");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.noOfPages, 1);
    EXPECT_EQ(p.accountType, 2);
    // Copied from the source as it stands: 10/05/2015 is six full years after the purchase, with
    // no day taken off as the MIS step does.
    EXPECT_EQ(p.maturityDate.toDmy(), "10/05/2015");
    EXPECT_EQ(p.maturityAmount, dao::Currency::fromWhole(16010));
    EXPECT_EQ(p.regNo, "R-5501");
    EXPECT_EQ(p.nomination, 0);
    EXPECT_TRUE(p.prematDate.isZero());
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM NscKvpBookIssue"), 0);
}

// The comparison is case-sensitive, and whatever is not exactly "Nsc", a Null included, is written
// as type 3 with no row refused.
TEST_F(ImpAcctNscKvp, OnlyNscSpelledSoIsNsc)
{
    const struct {
        IaCell scheme;
        std::int16_t type;
    } cases[] = {
        {std::string("Nsc"), 2}, {std::string("NSC"), 3}, {std::string("nsc"), 3},
        {std::string("Kvp"), 3}, {std::nullopt, 3},
    };
    std::vector<IaNkRow> rows;
    for (const auto& c : cases) {
        IaNkRow row;
        row.scheme = c.scheme;
        rows.push_back(row);
    }
    ASSERT_EQ(run(ImportNscKvp, iaNkTable(rows)).imported, 5);
    // value_or gives the failure message something to print for the Null scheme.
    for (std::int32_t id = 1; id <= 5; ++id)
        EXPECT_EQ(purchase(id).type, cases[id - 1].type) << cases[id - 1].scheme.value_or("<null>");
}

// The 14 characters of AB1234567890XY are cut after the tenth, leaving AB12345678. The row is
// still imported, and the note gives both forms.
TEST_F(ImpAcctNscKvp, ALongRegistrationNumberKeepsItsFirstTenAndIsNoted)
{
    IaNkRow row;
    row.regNo = std::string("AB1234567890XY");
    const ImportReport r = run(ImportNscKvp, iaNkTable({row}));
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(purchase(1).regNo, "AB12345678");
    EXPECT_EQ(r.notes, std::vector<std::string>{
                           "registration number AB1234567890XY cut to AB12345678 (NscKvp row 1)"});
}

// The eighth column is position 7. "HEAD OFFICE" finds branch 21 despite its capitals; an unknown
// name and a Null both drop the row, and the Null is shown as "(blank)" in the note.
TEST_F(ImpAcctNscKvp, TheBranchIsTheOneNamedInTheEighthColumn)
{
    IaNkRow headOffice;
    headOffice.branch = std::string("HEAD OFFICE");
    IaNkRow unknown;
    unknown.branch = std::string("Sadar Bazar");
    IaNkRow blank;
    blank.branch = std::nullopt;
    const ImportReport r = run(ImportNscKvp, iaNkTable({headOffice, unknown, blank}));
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(purchase(1).brncSno, 21);
    EXPECT_EQ(r.notes, (std::vector<std::string>{"no branch Sadar Bazar (NscKvp row 2)",
                                                 "no branch (blank) (NscKvp row 3)"}));
}

// The two rows differ only in their scheme, yet both are written, and both are recognised in the
// second run.
TEST_F(ImpAcctNscKvp, ASecondRunWritesNothingAgain)
{
    IaNkRow kvp;
    kvp.scheme = std::string("Kvp");
    ASSERT_EQ(run(ImportNscKvp, iaNkTable({IaNkRow{}, kvp})).imported, 2);
    const ImportReport again = run(ImportNscKvp, iaNkTable({IaNkRow{}, kvp}));
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM NscKvpTransaction"), 2);
}

}  // namespace
}  // namespace kd::upkeep::testing
