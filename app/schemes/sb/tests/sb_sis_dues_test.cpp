// Standing-instruction dues of an SB account: which are offered, how an
// amount is shared oldest first, and what the save and the delete leave in
// the allocations and the dues' marks.
#include "sb_sis_fixture.h"

#include <schemes/sb_sis_dues.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::sb {
namespace {

using kd::schemes::testing::SBSISFiles;

// Allocations carry this id, while relationships and dues are found by the account number
// "A-1001", so the calls below pass both.
constexpr std::int32_t kDuesAccount = 70000;  // past 32,767 on purpose
// Has to agree with the literal 1 that the row helpers write as account type and scheme, and that
// sisAllocations filters on.
constexpr std::uint8_t kSBDuesScheme = 1;

// Most tests follow one path: duesOn reads the open dues, SpreadSISAmount sets the shares on those
// lines in memory, allocate writes them, and sisAllocations and sisMarks read back the rows and
// the deposited flags.
class SBSISDues : public SBSISFiles {
protected:
    void SetUp() override
    {
        SBSISFiles::SetUp();
        sisRelation(4, "A-1001", "WITHDRAWAL");
        // Read up to 10/03/2020, these give three open lines of 500, 1,500 in all, which is the
        // base of the sums in the tests below.
        for (const char* d : {"05/01/2020", "05/02/2020", "05/03/2020", "05/04/2020"}) sisDue(4, 9, "A-1001", d, "500");
        // Dated between February and March, so it would break the expected lists if unconfirmed
        // dues were let in. It also takes the third place in sisMarks.
        sisDue(6, 11, "A-1001", "20/02/2020", "300", /*confirmed=*/false);
        sisDue(4, 10, "A-1002", "05/01/2020", "500");
    }
    // A tranIdNo of 0 stands for a new transaction. The id of a saved one brings back its own
    // allocations as shares.
    static std::vector<sis::SISDueLine> duesOn(const std::string& date, std::int32_t tranIdNo = 0)
    {
        return sis::SISDuesUpto(kSBDuesScheme, kDuesAccount, "A-1001", dmy(date), tranIdNo, kd::gdbPos).lines;
    }
    static std::string lineText(const sis::SISDueLine& l)
    {
        return std::to_string(l.sisNo) + "/" + std::to_string(l.sisIdNo) + " " + l.dueDate.toDmy() + " " +
               l.amount.toString() + " paid " + l.executed.toString() + " share " + l.share.toString();
    }
    static std::vector<std::string> linesText(const std::vector<sis::SISDueLine>& lines)
    {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(lineText(l));
        return out;
    }
    // The amount is passed apart from the lines because the save holds the shares to it, whatever
    // they add up to.
    static void allocate(std::int32_t tranId, const std::string& date, const std::string& amount,
                         const std::vector<sis::SISDueLine>& lines, std::uint8_t type = 1)
    {
        sis::SISAllocateDues({kSBDuesScheme, kDuesAccount, tranId, type, dmy(date), rs(amount)}, lines, {}, kd::gdbPos);
    }
};

TEST_F(SBSISDues, RelationshipOfTheAccountNumberPresetsTheType)
{
    EXPECT_EQ(SBRelationDirection("A-1001", kd::gdbPos), std::optional<std::string>("WITHDRAWAL"));
    // The relationship and the allocation name opposite sides: WITHDRAWAL presets type 1, and a
    // type 1 save writes its rows as DEPOSIT. Type 5 is the reverse.
    EXPECT_EQ(SBPresetTranType("WITHDRAWAL"), 1);
    EXPECT_EQ(SBPresetTranType("DEPOSIT"), 5);
    // Another scheme's account with the same number is no SB relationship.
    sisRelation(7, "M-77", "DEPOSIT", /*accountType=*/8);
    EXPECT_EQ(SBRelationDirection("M-77", kd::gdbPos), std::nullopt);
    // The number is a value, quotes and all.
    sisRelation(8, "O'Neil 5", "DEPOSIT");
    EXPECT_EQ(SBRelationDirection("O'Neil 5", kd::gdbPos), std::optional<std::string>("DEPOSIT"));
    EXPECT_EQ(SBRelationDirection("x' OR '1'='1", kd::gdbPos), std::nullopt);
}

TEST_F(SBSISDues, OpenConfirmedDuesUpToTheDateOldestFirst)
{
    // One due partly paid by an earlier transaction, one already deposited.
    sisPaidBefore(kDuesAccount, 3, 4, 9, "05/02/2020", "200", "07/02/2020");
    // Older than every other due, so it would head the list if the deposited flag were not
    // respected.
    sisDue(4, 9, "A-1001", "05/12/2019", "500", true, /*deposited=*/true);
    const sis::SISDueList list = sis::SISDuesUpto(kSBDuesScheme, kDuesAccount, "A-1001", dmy("05/03/2020"), 0, kd::gdbPos);
    EXPECT_TRUE(list.anyOpen);
    // The due on the date itself counts; the April one and the unconfirmed one do not.
    EXPECT_EQ(linesText(list.lines), (std::vector<std::string>{"4/9 05/01/2020 500 paid 0 share 0",
                                                               "4/9 05/02/2020 500 paid 200 share 0",
                                                               "4/9 05/03/2020 500 paid 0 share 0"}));
    EXPECT_EQ(list.lines[1].balance(), rs("300"));

    const sis::SISDueList none = sis::SISDuesUpto(kSBDuesScheme, kDuesAccount, "A-1001", dmy("04/01/2020"), 0, kd::gdbPos);
    EXPECT_FALSE(none.anyOpen);
    EXPECT_TRUE(none.lines.empty());
}

TEST_F(SBSISDues, DuesOfOneDateShareALine)
{
    sisDue(2, 5, "A-1001", "05/01/2020", "400");
    sisPaidBefore(kDuesAccount, 3, 2, 5, "05/01/2020", "150", "06/01/2020");
    // Two dues are open on this date, 4/9 for 500 and 2/5 for 400. One line comes back, carrying
    // 2/5 with its own amount and payment; the 500 is not added in.
    const auto lines = duesOn("05/01/2020");
    EXPECT_EQ(linesText(lines), (std::vector<std::string>{"2/5 05/01/2020 400 paid 150 share 0"}));
}

TEST_F(SBSISDues, SpreadingOldestFirst)
{
    struct Case {
        const char* amount;
        std::vector<const char*> shares;
        const char* left;
    };
    // The three dues hold 1,500. Of 600, the first takes 500, the second 100 and the third
    // nothing; of 2,000, all are filled and 500 is returned as left over.
    const std::vector<Case> cases{
        {"1200", {"500", "500", "200"}, "0"},
        {"2000", {"500", "500", "500"}, "500"},
        {"600", {"500", "100", "0"}, "0"},
        {"0", {"0", "0", "0"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        auto lines = duesOn("10/03/2020");
        ASSERT_EQ(lines.size(), 3u);
        // Shares from an earlier spread never stay behind.
        for (auto& l : lines) l.share = rs("77");
        EXPECT_EQ(sis::SpreadSISAmount(lines, rs(c.amount)), rs(c.left));
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].share, rs(c.shares[i])) << i;
    }
}

TEST_F(SBSISDues, APartlyPaidDueTakesOnlyItsBalance)
{
    sisPaidBefore(kDuesAccount, 3, 4, 9, "05/01/2020", "200", "06/01/2020");
    auto lines = duesOn("10/03/2020");
    // January has 500 - 200 = 300 open, so 900 splits into 300, 500 and 100 with nothing left.
    EXPECT_EQ(sis::SpreadSISAmount(lines, rs("900")), rs("0"));
    EXPECT_EQ(lines[0].share, rs("300"));
    EXPECT_EQ(lines[1].share, rs("500"));
    EXPECT_EQ(lines[2].share, rs("100"));
}

TEST_F(SBSISDues, EditedSharesAreCheckedAndCutBack)
{
    auto lines = duesOn("10/03/2020");
    // A share may run from nothing up to the line's balance. With 500 open, 600 and -1 are refused
    // and exactly 500 is accepted.
    EXPECT_FALSE(sis::SISShareFits(lines[0], rs("600")));
    EXPECT_FALSE(sis::SISShareFits(lines[0], rs("-1")));
    EXPECT_TRUE(sis::SISShareFits(lines[0], rs("500")));

    lines[0].share = rs("400");
    lines[1].share = rs("500");
    lines[2].share = rs("300");
    // The shares total 1,200 against 700. Going oldest first, 400 stays, the second is cut to the
    // remaining 300 and the third to 0. The result is the index of the first line cut, or -1 when
    // none was.
    EXPECT_EQ(sis::FitSISShares(lines, rs("700")), 1);
    EXPECT_EQ(lines[0].share, rs("400"));
    EXPECT_EQ(lines[1].share, rs("300"));
    EXPECT_EQ(lines[2].share, rs("0"));
    // Within the amount nothing changes.
    EXPECT_EQ(sis::FitSISShares(lines, rs("700")), -1);
    EXPECT_EQ(lines[1].share, rs("300"));
}

TEST_F(SBSISDues, SavingMarksTheDuesItCoversInFull)
{
    auto lines = duesOn("10/03/2020");
    sis::SpreadSISAmount(lines, rs("1200"));
    allocate(90001, "10/03/2020", "1200", lines);
    EXPECT_EQ(sisAllocations(), (std::vector<std::string>{"90001:05/01/2020=500", "90001:05/02/2020=500",
                                                          "90001:05/03/2020=200"}));
    // March received 200 of its 500, so it gets an allocation row but stays open; only a due
    // covered in full is marked.
    EXPECT_EQ(sisMarks("A-1001"), (std::vector<std::string>{"05/01/2020=yes", "05/02/2020=yes", "20/02/2020=no",
                                                           "05/03/2020=no", "05/04/2020=no"}));
    EXPECT_EQ(sisMarks("A-1002"), std::vector<std::string>{"05/01/2020=no"});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTRAN_CHILD WHERE SIS_CRDR = 'DEPOSIT' AND Schm_IdNo = ?",
                      {kDuesAccount}),
              3);
    // A later deposit pays the rest of March; the open dues left are offered next.
    lines = duesOn("10/03/2020");
    ASSERT_EQ(linesText(lines), std::vector<std::string>{"4/9 05/03/2020 500 paid 200 share 0"});
    // Only 300 of March is still open, so 700 of this 1,000 finds no due and the save writes a
    // single row of 300.
    sis::SpreadSISAmount(lines, rs("1000"));
    allocate(90002, "12/03/2020", "1000", lines, /*type=*/5);
    // Index 3 is the March due, because the unconfirmed one of 20/02/2020 sorts before it.
    EXPECT_EQ(sisMarks("A-1001")[3], "05/03/2020=yes");
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTRAN_CHILD WHERE Tran_IdNo = 90002 AND SIS_CRDR = 'WITHDRAWAL'"
                      " AND Tran_Amount = 300"),
              1);
}

TEST_F(SBSISDues, SharesAboveTheAmountAreCutAtSave)
{
    auto lines = duesOn("10/03/2020");
    for (auto& l : lines) l.share = rs("500");
    // Shares of 1,500 meet an amount of 800: January keeps 500, February is cut to 300, and March,
    // left with 0, gets no row.
    allocate(90001, "10/03/2020", "800", lines);
    EXPECT_EQ(sisAllocations(), (std::vector<std::string>{"90001:05/01/2020=500", "90001:05/02/2020=300"}));
}

TEST_F(SBSISDues, AModificationListsItsOwnAllocationsFirstAndReplacesThem)
{
    sisPaidBefore(kDuesAccount, 3, 4, 9, "05/01/2020", "100", "06/01/2020");
    auto lines = duesOn("10/03/2020");
    // January has 400 open after the earlier 100, so 1,200 becomes 400, 500 and 300.
    sis::SpreadSISAmount(lines, rs("1200"));
    allocate(90001, "10/03/2020", "1200", lines);
    // A transaction after this one also paid part of March.
    sisPaidBefore(kDuesAccount, 90005, 4, 9, "05/03/2020", "100", "20/03/2020");

    // With its own id given, the transaction sees January and February again although both are
    // marked, and its allocations appear as shares, not as paid. The 100 that 90005 put on March
    // is not counted as paid either.
    lines = duesOn("10/03/2020", 90001);
    EXPECT_EQ(linesText(lines), (std::vector<std::string>{"4/9 05/01/2020 500 paid 100 share 400",
                                                          "4/9 05/02/2020 500 paid 0 share 500",
                                                          "4/9 05/03/2020 500 paid 0 share 300"}));
    // February taken down to 0 and March to 100: their rows go, both dues reopen.
    lines[1].share = rs("0");
    lines[2].share = rs("100");
    // January stays marked, since 100 + 400 still makes 500. March has 100 from this transaction
    // and 100 from 90005, 200 in all, and stays open.
    allocate(90001, "10/03/2020", "500", lines);
    EXPECT_EQ(sisAllocations(),
              (std::vector<std::string>{"3:05/01/2020=100", "90001:05/01/2020=400", "90001:05/03/2020=100",
                                        "90005:05/03/2020=100"}));
    EXPECT_EQ(sisMarks("A-1001"), (std::vector<std::string>{"05/01/2020=yes", "05/02/2020=no", "20/02/2020=no",
                                                           "05/03/2020=no", "05/04/2020=no"}));
}

TEST_F(SBSISDues, DeletingReopensWhatItNoLongerCovers)
{
    // January: 300 from an earlier transaction and 200 from this one.
    sisPaidBefore(kDuesAccount, 3, 4, 9, "05/01/2020", "300", "06/01/2020");
    auto lines = duesOn("10/03/2020");
    sis::SpreadSISAmount(lines, rs("700"));
    allocate(90001, "10/03/2020", "700", lines);
    ASSERT_EQ(sisMarks("A-1001")[0], "05/01/2020=yes");
    ASSERT_EQ(sisMarks("A-1001")[1], "05/02/2020=yes");

    // Two allocations go, 200 on January and 500 on February. January is left with 300 of its 500,
    // so it reopens even though an earlier payment remains.
    EXPECT_EQ(sis::SISUndoDues(kSBDuesScheme, 90001, kd::gdbPos), 2);
    EXPECT_EQ(sisAllocations(), std::vector<std::string>{"3:05/01/2020=300"});
    EXPECT_EQ(sisMarks("A-1001"), (std::vector<std::string>{"05/01/2020=no", "05/02/2020=no", "20/02/2020=no",
                                                           "05/03/2020=no", "05/04/2020=no"}));
    // Nothing left to take back.
    EXPECT_EQ(sis::SISUndoDues(kSBDuesScheme, 90001, kd::gdbPos), 0);
}

TEST_F(SBSISDues, AFailedSaveLeavesNoAllocation)
{
    auto lines = duesOn("10/03/2020");
    sis::SpreadSISAmount(lines, rs("1200"));
    // Taken before the save, to compare with the marks after the rollback.
    const auto marks = sisMarks("A-1001");
    EXPECT_THROW(dao::inTransaction(kd::gdbPos.workspace(),
                                    [&] {
                                        // The allocations are complete when the exception comes,
                                        // so only the rollback of the surrounding transaction can
                                        // remove the rows and restore the marks. A caller that
                                        // posts as well has to keep both steps inside one
                                        // transaction.
                                        allocate(90001, "10/03/2020", "1200", lines);
                                        throw std::runtime_error("the posting failed after the allocations");
                                    }),
                 std::runtime_error);
    EXPECT_TRUE(sisAllocations().empty());
    EXPECT_EQ(sisMarks("A-1001"), marks);
}

}  // namespace
}  // namespace kd::schemes::sb
