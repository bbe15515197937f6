// The ladders as data: which rows a stamp calls for, in order, and whether
// a structural row is among them.
#include <upgrade/driver.h>
#include <upgrade/ladder.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kd::upgrade {
namespace {

std::vector<int> ldNumbers(const std::vector<const LadderRow*>& rows) {
    std::vector<int> out;
    for (const LadderRow* r : rows) out.push_back(r->number);
    return out;
}

bool ldStructural(const std::vector<const LadderRow*>& rows) {
    for (const LadderRow* r : rows)
        if (r->structural) return true;
    return false;
}

// Both ends are included: ldRange(1, 59) gives 59 numbers, hence the + 1 in the size. The upper
// bound must not be below the lower one.
std::vector<int> ldRange(int from, int to) {
    std::vector<int> v(to - from + 1);
    std::iota(v.begin(), v.end(), from);
    return v;
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's list.
std::vector<int> ldJoin(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Major and minor are set and only the revision is missing, which keeps this case apart from
// Stamp{}, where no field is given.
const Stamp kNullRevision{std::int16_t{1}, std::int16_t{0}, std::nullopt};

TEST(UpgradeLadder, TheLaddersHoldTheirRowsInOrder) {
    EXPECT_EQ(ldNumbers(commonRowsFor(stampOf(0, 0, 0))), (std::vector<int>{1, 2, 3, 4, 5}));
    // ASSERT stops the test on a wrong size, since the checks after it rely on the number of rows.
    ASSERT_EQ(commonLadder().size(), 5u);
    // the 61 rows of the older program, then this program's own
    ASSERT_EQ(agencyLadder().size(), 62u);
    // A row's number is its index plus one. The tests below that pick rows by index depend on
    // this.
    for (std::size_t i = 0; i < agencyLadder().size(); ++i) EXPECT_EQ(agencyLadder()[i].number, int(i) + 1);
}

struct LadderCase {
    Stamp stamp;
    std::vector<int> rows;
    // Whether at least one of the expected rows is structural. The common ladder's test fills it
    // in but compares only the row numbers.
    bool structural;
};

TEST(UpgradeLadder, AStampCallsForTheRowsWhoseTestsHold) {
    // row 62 is this program's own layout changes, at every opening
    const LadderCase cases[] = {
        {stampOf(1, 1, 70), {59, 62}, false},
        {stampOf(1, 0, 41), ldJoin(ldRange(1, 59), {62}), true},
        {stampOf(1, 0, 171), {58, 59, 62}, false},
        {stampOf(1, 0, 172), {59, 62}, false},
        {stampOf(1, 1, 25), {8, 9, 59, 60, 61, 62}, false},
        {stampOf(1, 1, 51), {9, 59, 61, 62}, false},
        {stampOf(1, 1, 66), {59, 62}, false},
        {stampOf(2, 0, 52), {59, 62}, false},
        {stampOf(0, 0, 0), {8, 9, 59, 62}, false},
        {stampOf(2, 0, 10), {8, 9, 59, 62}, false},
        {stampOf(1, 0, 50), ldJoin(ldRange(5, 59), {62}), true},
        {stampOf(1, 0, 51), ldJoin(ldJoin({5, 6, 7}, ldRange(9, 59)), {62}), true},
        {stampOf(1, 0, 133), {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 62}, false},
        {kNullRevision, {7, 8, 9, 10, 11, 31, 32, 33, 59, 62}, true},
        {Stamp{}, {7, 8, 9, 10, 11, 31, 32, 33, 59, 62}, true},
    };
    for (const LadderCase& c : cases) {
        const auto rows = ladderFor(c.stamp);
        // The stamp is printed with a failure because the cases share one loop and the line number
        // would not tell them apart.
        EXPECT_EQ(ldNumbers(rows), c.rows) << stampText(c.stamp);
        EXPECT_EQ(ldStructural(rows), c.structural) << stampText(c.stamp);
    }
}

TEST(UpgradeLadder, TheCommonRowsTestMajorMinorAndRevisionTogether) {
    // 1.0.41 calls for row 1 and 1.0.42 no longer does, while 1.0.13 is low enough to bring in row
    // 4 too. 2.0.0 calls for nothing, so a low revision alone is not enough.
    const LadderCase cases[] = {
        {stampOf(1, 1, 70), {}, false},
        {stampOf(1, 0, 200), {}, false},
        {stampOf(0, 0, 0), {1, 2, 3, 4, 5}, false},
        {stampOf(1, 1, 10), {4, 5}, false},
        {stampOf(1, 1, 20), {5}, false},
        // the revision is set against each row's bound on its own
        {stampOf(1, 0, 80), {3}, false},
        {stampOf(1, 0, 41), {1, 2, 3, 5}, false},
        {stampOf(1, 0, 42), {2, 3, 5}, false},
        {stampOf(1, 0, 13), {1, 2, 3, 4, 5}, false},
        {stampOf(2, 0, 0), {}, false},
        // a field still Null reads as 0, as the AGENT upgrade leaves it
        {kNullRevision, {1, 2, 3, 4, 5}, false},
    };
    for (const LadderCase& c : cases)
        EXPECT_EQ(ldNumbers(commonRowsFor(c.stamp)), c.rows) << stampText(c.stamp);
}

TEST(UpgradeLadder, TheRowsNameTheirStepsInTheOrderTheyRun) {
    // Index 9 is row 10. Its steps are compared as an ordered list, and the argument text is part
    // of the step's name: the address step appears twice, once for each table.
    const LadderRow& ten = agencyLadder()[9];
    EXPECT_EQ(ten.steps,
              (std::vector<std::string>{"DBCreate.ConvertRdTranTable", "modLic_Conv.ConvertDespatchTable",
                                        "modLic2Cret.CreateAddressTable(gdbAgent, ADDRESS)",
                                        "modLic2Cret.CreateAddressTable(gdbAgent, TEMPADD)"}));
    // Indexes 46, 52 and 58 are rows 47, 53 and 59.
    EXPECT_EQ(agencyLadder()[46].unlessSchemeTable, "RDAdvChq");
    EXPECT_EQ(agencyLadder()[52].unlessSchemeTable, "Receipt");
    EXPECT_EQ(agencyLadder()[58].unlessSchemeTable, "TEMPADD");
    EXPECT_EQ(agencyLadder()[55].steps, (std::vector<std::string>{"modLic_Conv.RebuildPPFYears"}));
}

// Every step the ladders call is in this program: the names it prints are the missing.
TEST(UpgradeLadder, EveryLadderStepExists) {
    const std::vector<std::string> unknown = unknownLadderSteps();
    // The missing names are gathered into one message, so a single run shows them all.
    std::string list;
    for (const std::string& s : unknown) list += "\n  " + s;
    EXPECT_TRUE(unknown.empty()) << "steps the ladders call that no group has:" << list;
}

}  // namespace
}  // namespace kd::upgrade
