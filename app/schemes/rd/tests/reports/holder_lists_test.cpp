// The rows of the lists printed by holder: which accounts the account list
// takes by status, pass date and grouping; which deposits still have a
// collection due; which accounts have lapsed, and by how many months.
#include "holder_lists_fixture.h"

#include <algorithm>
#include <map>

namespace kd::schemes::rd::testing {
namespace {

// Runs the list queries over a few stored accounts and compares ids, balances and due months with
// values worked out by hand. The row test classes store their accounts in SetUp; a test then fills
// a filter, has a query built from it and reads the rows back, mostly from a table of cases. Ids
// are sorted where only the choice of accounts matters and compared as read where the order is
// under test. Account balances come from two functions, one for a single account and one for the
// whole list, and both are checked. The lapse rule is also tested alone, on plain dates without a
// database.
std::vector<int> hlSorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// ---- the account list ---------------------------------------------------------

class AccountListRowsTest : public HolderListsTest {
protected:
    // The accounts refer to clients and a branch that the base set-up stores, so it runs first,
    // and nothing is added if it failed.
    void SetUp() override
    {
        HolderListsTest::SetUp();
        if (HasFatalFailure()) return;
        accountListAccounts();
    }
};

// The accounts are 30 running, 31 transferred, 32 matured, 34 closed early, 35 extended and 33 not
// yet passed. The matured tick takes both 32 and 34. The extended tick does not replace the choice
// made by the other three but adds to it: ticked alone, it gives 35 together with 33, which is
// what no tick at all would list.
TEST_F(AccountListRowsTest, TheTicksChooseTheStatusesAndExtendedAccountsComeOnTop)
{
    struct Case {
        bool matured, running, transferred, extended;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {true, true, true, true, {30, 31, 32, 34, 35}},
        {false, false, false, false, {33}},  // nothing ticked: the accounts not yet passed
        {false, false, false, true, {33, 35}},
        {true, false, false, false, {32, 34}},
        {false, true, true, false, {30, 31}},
    };
    for (const Case& c : cases) {
        RDAccountListFilter f;
        f.matured = c.matured;
        f.running = c.running;
        f.transferred = c.transferred;
        f.extended = c.extended;
        // The order is left to the grouping test, so the ids are sorted before they are compared.
        EXPECT_EQ(hlSorted(listedIds(RDAccountListQuery(f))), c.ids)
            << c.matured << c.running << c.transferred << c.extended;
    }
}

// A zero date leaves that end open, a branch of 0 and a blank account number set no condition. The
// account number must match as a whole: "O'" does not find "O'3".
TEST_F(AccountListRowsTest, PassDatesAndTheAccountNumberNarrowTheList)
{
    struct Case {
        dao::Date from, upto;
        std::string acntNo;
        std::int32_t branch;
        std::vector<int> ids;
    };
    // Account 30 passed on 10/01/2023 and 31 on 10/03/2023, so the first case has an account right
    // on its last day, and a From date of 11/01/2023 loses 30 by one day.
    const Case cases[] = {
        {ymd(2023, 1, 1), ymd(2023, 3, 10), "", 0, {30, 31}},  // both ends included
        {dao::Date(), ymd(2022, 12, 31), "", 0, {32, 34, 35}},
        {ymd(2023, 1, 11), dao::Date(), "", 0, {31}},
        {dao::Date(), dao::Date(), " O'3 ", 0, {32}},  // trimmed, the quote a plain character
        {dao::Date(), dao::Date(), "O'", 0, {}},
        {dao::Date(), dao::Date(), "", 2, {31}},
    };
    for (const Case& c : cases) {
        // The status flags keep their defaults, which take in the matured, closed and extended
        // accounts too: the second case lists 32, 34 and 35.
        RDAccountListFilter f;
        f.passFrom = c.from;
        f.passUpto = c.upto;
        f.holder.acntNo = c.acntNo;
        f.holder.branch = c.branch;
        EXPECT_EQ(hlSorted(listedIds(RDAccountListQuery(f))), c.ids) << c.acntNo << " " << c.branch;
    }
}

TEST_F(AccountListRowsTest, EachGroupingKeepsHoldersWithoutFamilyOrPlaceAndOrdersByItsKeys)
{
    struct Case {
        RDListGrouping g;
        std::vector<int> ids;
    };
    // Within a locality or a branch the accounts follow the number stored in iAcnt_No. The fixture
    // fills it with atof, which gives 0 for "O'3", so account 32 comes before 35 (3006), although
    // as text "3006" would sort first.
    const Case cases[] = {
        // by name, then pass date
        {RDListGrouping::Subscriber, {30, 34, 31, 35, 32}},
        // Chetan has no family: his accounts come first under a blank heading
        {RDListGrouping::Family, {35, 32, 34, 31, 30}},
        {RDListGrouping::Locality, {32, 35, 30, 31, 34}},
        {RDListGrouping::Branch, {32, 30, 34, 35, 31}},
    };
    for (const Case& c : cases) {
        RDAccountListFilter f;
        f.grouping = c.g;
        // Compared unsorted, because the order is what this test is about.
        EXPECT_EQ(listedIds(RDAccountListQuery(f)), c.ids) << static_cast<int>(c.g);
    }
}

// Checks how SQLite runs the query and not what it returns. The plan has to scan the accounts and
// look up the holder of each through a key; the other way round, or with a scan of the holders,
// the rows would be the same and only the cost would differ.
TEST_F(AccountListRowsTest, TheListReadsTheAccountsFirstAndFindsEachOnesHolder)
{
    for (const RDListGrouping g : {RDListGrouping::Subscriber, RDListGrouping::Family, RDListGrouping::None}) {
        RDAccountListFilter f;
        f.grouping = g;
        const RDListQuery q = RDAccountListQuery(f);
        // The list's rows become a subquery, with its conditions and order applied outside. They
        // are part of the explained statement because they can change the plan SQLite picks.
        const dao::BoundQuery b = dao::bindQuery("EXPLAIN QUERY PLAN SELECT * FROM (" + q.rows.sql + ") AS q WHERE " +
                                                     q.where + " ORDER BY " + q.orderBy,
                                                 q.params);
        dao::Recordset plan = gdbPos.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        std::vector<std::string> steps;
        // The fourth column of EXPLAIN QUERY PLAN holds the readable text of a step.
        for (; !plan.eof(); plan.moveNext()) steps.push_back(plan.field(3).value().toString());
        plan.close();
        // Fatal, because the next checks read the first two steps by index.
        ASSERT_GE(steps.size(), 2u);
        // The files are attached under aliases: "SCAN f10.RD_Main".
        EXPECT_TRUE(steps[0].rfind("SCAN ", 0) == 0 && steps[0].find(".RD_Main") != std::string::npos) << steps[0];
        EXPECT_TRUE(steps[1].rfind("SEARCH ", 0) == 0 && steps[1].find(".INDIVIDUAL ") != std::string::npos)
            << steps[1];
    }
}

// A heading and its key are both worked out from the current row. The locality key packs two codes
// into one number, city x 65536 + locality: for Bhopal and Arera 22 x 65536 + 32 = 1441824. Two
// cities with the same locality code therefore still form separate groups. An account without
// family or place gets key 0 and a heading with the names left blank.
TEST_F(AccountListRowsTest, GroupHeadingsAndKeysComeFromTheCodesOfTheRow)
{
    struct Case {
        RDListGrouping g;
        int rdId;
        std::string heading;
        long long key;
    };
    const Case cases[] = {
        {RDListGrouping::Subscriber, 31, "Bina Das", 8},
        {RDListGrouping::Family, 30, "Family : Rao Family", 4},
        {RDListGrouping::Family, 32, "Family : ", 0},
        {RDListGrouping::Locality, 31, "City : Bhopal     Locality : Arera", 22 * 65536 + 32},
        {RDListGrouping::Locality, 35, "City :      Locality : ", 0},
        {RDListGrouping::Branch, 31, "Branch : Civil Lines", 2},
        {RDListGrouping::None, 31, "", 0},
    };
    for (const Case& c : cases) {
        RDAccountListFilter f;
        f.grouping = c.g;
        RDListQuery q = RDAccountListQuery(f);
        // One more condition on the finished query leaves a single account, so the first row is
        // the one whose heading is wanted.
        q.where += " AND RD_IdNo = :Only";
        q.params["Only"] = c.rdId;
        dao::Recordset r = RDOpenList(gdbPos, q);
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(RDListGroupHeading(c.g, r), c.heading);
        const std::string keyColumn = RDListGroupKeyColumn(c.g);
        // Without grouping there is no key column, so no field is read and 0 stands for the key.
        EXPECT_EQ(keyColumn.empty() ? 0 : r.value(keyColumn).toLongLong(), c.key) << c.heading;
    }
}

TEST_F(AccountListRowsTest, TheBalanceIsTheLedgersAtTheUptoDateWithTheEarlierBalanceBroughtForward)
{
    // Opening deposit 500 on 10/01/2023 (addAccount).
    tran(3010, 30, ymd(2023, 2, 10), 500, 1, 5, 0, 0, false);
    // This and the three transactions after it must leave the balance alone; in the third case
    // below they also decide whether there is a balance at all.
    tran(3011, 30, ymd(2023, 3, 10), 500, 1, 0, 0, 0, true);   // dishonoured: moves nothing
    tran(3012, 30, ymd(2023, 4, 1), 300, 2, 0, 0, 0, false);   // withdrawal
    tran(3013, 30, ymd(2023, 5, 1), 100, 3, 0, 0, 0, false);   // repayment
    tran(3014, 30, ymd(2023, 5, 2), 10, 4, 0, 0, 0, false);    // interest on the withdrawal
    tran(3015, 30, ymd(2023, 6, 10), 1000, 1, 0, 20, 0, false);
    struct Case {
        dao::Date from, upto;
        bool withPenaltyRebate;
        std::string balance;  // "-" when no transaction is in the dates
    };
    // With a From date, earlier deposits still count, but only if some transaction falls within
    // the dates. From 01/04/2023 to 02/05/2023 there are only a withdrawal, a repayment and
    // interest, which add nothing, so the result is the 500 + 500 brought forward. From 01/07/2023
    // there is no transaction at all, so no balance comes back, not even the earlier one.
    const Case cases[] = {
        // Only paid deposits count: 500 + (500 + 5) + (1000 - 20).
        {dao::Date(), dao::Date(), true, "1985.00"},
        {dao::Date(), dao::Date(), false, "2000.00"},
        // The deposits before the From date brought forward.
        {ymd(2023, 4, 1), ymd(2023, 5, 2), false, "1000.00"},
        {dao::Date(), ymd(2023, 2, 10), true, "1005.00"},
        {ymd(2023, 7, 1), dao::Date(), true, "-"},
    };
    for (const Case& c : cases) {
        // An empty optional is turned into "-", which keeps "no balance" apart from a balance of
        // 0.00.
        const auto b = RDAccountListBalance(gdbPos, 30, c.from, c.upto, c.withPenaltyRebate);
        EXPECT_EQ(b ? dao::format(dao::Variant(*b), "0.00") : std::string("-"), c.balance)
            << c.from.toDmy() << " " << c.upto.toDmy() << " " << c.withPenaltyRebate;
    }
}

// Here the dates belong to the list's filter, so they first choose accounts by pass date. Account
// 30 passed on 10/01/2023: a From date of 01/04/2023 leaves it out of the map, whereas
// RDAccountListBalance, asked for that account directly, can still bring its earlier deposits
// forward. The Upto date also cuts off later deposits: up to 10/02/2023 the balance is 500 + 505 =
// 1005.
TEST_F(AccountListRowsTest, TheBalancesOfEveryListedAccountReadAtOnceAreEachAccountsOwn)
{
    tran(3010, 30, ymd(2023, 2, 10), 500, 1, 5, 0, 0, false);
    tran(3011, 30, ymd(2023, 3, 10), 500, 1, 0, 0, 0, true);
    tran(3012, 30, ymd(2023, 4, 1), 300, 2, 0, 0, 0, false);
    tran(3015, 30, ymd(2023, 6, 10), 1000, 1, 0, 20, 0, false);
    struct Case {
        dao::Date from, upto;
        bool withPenaltyRebate;
        std::string balance;  // account 30; "-" when it is not in the map
    };
    const Case cases[] = {
        {dao::Date(), dao::Date(), true, "1985.00"},
        {dao::Date(), dao::Date(), false, "2000.00"},
        {dao::Date(), ymd(2023, 2, 10), true, "1005.00"},
        {ymd(2023, 1, 1), dao::Date(), false, "2000.00"},
        // Passed before the From date: not listed, so not read.
        {ymd(2023, 4, 1), dao::Date(), false, "-"},
    };
    for (const Case& c : cases) {
        RDAccountListFilter f;
        f.passFrom = c.from;
        f.passUpto = c.upto;
        const auto all = RDAccountListBalances(gdbPos, f, c.withPenaltyRebate);
        // A missing key means the account was not listed; find() keeps that apart from a zero
        // balance, which operator[] would create.
        const auto it = all.find(30);
        EXPECT_EQ(it == all.end() ? std::string("-") : dao::format(dao::Variant(it->second), "0.00"), c.balance)
            << c.from.toDmy() << " " << c.upto.toDmy() << " " << c.withPenaltyRebate;
    }
}

// A code of 0 sets no condition, and the conditions that are set must all hold. Account 31 comes
// to 1000 + (1000 + 7 - 2) = 2005 with penalty and rebate.
TEST_F(AccountListRowsTest, TheHoldersConditionsPickTheSameAccountsForTheBalancesAsForTheRows)
{
    // Bina's transferred 31 has a second deposit with a penalty and a
    // rebate; her closed 34 and everyone else's accounts only the opening one.
    tran(3030, 31, ymd(2023, 4, 10), 1000, 1, 7, 2, 0, false);
    struct Case {
        RDHolderFilter holder;
        std::map<int, std::string> balances;
    };
    // Five plain codes in a fixed order keep the table short: subscriber, family, city, locality,
    // branch.
    const auto holder = [](std::int32_t subscriber, std::int32_t family, std::int32_t city, std::int32_t locality,
                           std::int32_t branch) {
        RDHolderFilter h;
        h.subscriber = subscriber;
        h.family = family;
        h.city = city;
        h.locality = locality;
        h.branch = branch;
        return h;
    };
    const Case cases[] = {
        {holder(0, 4, 0, 0, 0), {{30, "500.00"}}},
        {holder(0, 0, 22, 0, 0), {{31, "2005.00"}, {34, "700.00"}}},
        {holder(0, 0, 0, 32, 0), {{31, "2005.00"}, {34, "700.00"}}},
        {holder(9, 0, 0, 0, 0), {{32, "300.00"}, {35, "100.00"}}},
        {holder(0, 0, 0, 0, 2), {{31, "2005.00"}}},
        {holder(0, 5, 21, 0, 0), {}},  // Bina's family in Asha's city: no one
    };
    for (const Case& c : cases) {
        RDAccountListFilter f;
        f.holder = c.holder;
        // The whole map is compared, so an account that should have been left out fails the test
        // just as a wrong balance does.
        std::map<int, std::string> shown;
        for (const auto& [id, balance] : RDAccountListBalances(gdbPos, f, true))
            shown.emplace(id, dao::format(dao::Variant(balance), "0.00"));
        EXPECT_EQ(shown, c.balances) << c.holder.subscriber << " " << c.holder.family << " " << c.holder.city << " "
                                     << c.holder.locality << " " << c.holder.branch;
    }
}

TEST_F(AccountListRowsTest, APenaltyOrRebateIsRoundedToThePaisaOnEveryDepositBeforeTheBalanceAddsItUp)
{
    // Opening deposit 500 on 10/01/2023 (addAccount). Penalty and rebate are
    // Single columns with a third decimal here: 2.345 rounds to 2.34 on each
    // of two deposits (4.68, where rounding their sum would give 4.69).
    const auto row = [](int tranId, int amountPaise, int type, double penalty, double rebate, dao::Variant dishonoured) {
        // A separate insert is needed because tran() takes whole amounts and a bool, while these
        // rows need fractions and a null dishonour mark. The date follows from the id: 3020 falls
        // on 01/02/2023 and 3024 on 05/02/2023. The amount comes in paise, and one paisa is 100
        // currency units, so 50000 becomes 500.00.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, Due_Collection) "
                       "VALUES (30, ?, ?, ?, 0, ?, ?, ?, 0, 1, 0, ?, 0)",
                       dao::opt::None,
                       {tranId, ymd(2023, 2, 1).addDays(tranId - 3020),
                        dao::Currency::fromUnits(std::int64_t(amountPaise) * 100), type, penalty, rebate, dishonoured});
    };
    row(3020, 50000, 1, 2.345, 0, false);
    row(3021, 50000, 1, 2.345, 0, false);
    row(3022, 50000, 1, 2.345, 0, true);          // dishonoured: neither its amount nor its penalty
    row(3023, 25050, 1, 0, 1.255, dao::Null);     // no dishonour mark: paid; 1.255 rounds to 1.26
    row(3024, 30000, 2, 7, 0, false);             // a withdrawal's penalty is not a deposit's
    struct Case {
        bool withPenaltyRebate;
        std::string balance;
    };
    // Each deposit is rounded by itself: 500 + 2.34 = 502.34 twice, and 250.50 - 1.26 = 249.24.
    // Rounding the two penalties as one sum would end in 1753.93, so the last digit shows which
    // way was taken.
    const Case cases[] = {
        {true, "1753.92"},   // 500 + 2 x 502.34 + 249.24
        {false, "1750.50"},  // 500 + 500 + 500 + 250.50
    };
    for (const Case& c : cases) {
        // An empty filter takes the account list with its defaults and open dates. The same figure
        // is then asked of the function for one account, so the two ways of adding up cannot drift
        // apart unnoticed.
        const auto all = RDAccountListBalances(gdbPos, {}, c.withPenaltyRebate);
        const auto it = all.find(30);
        ASSERT_NE(it, all.end());
        EXPECT_EQ(dao::format(dao::Variant(it->second), "0.00"), c.balance) << c.withPenaltyRebate;
        const auto one = RDAccountListBalance(gdbPos, 30, {}, {}, c.withPenaltyRebate);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(dao::format(dao::Variant(*one), "0.00"), c.balance) << c.withPenaltyRebate;
    }
}

// ---- the collection-due list --------------------------------------------------

class CollectionDueRowsTest : public HolderListsTest {
protected:
    // Two accounts with six transactions between them, of which three have a collection due that
    // counts.
    void SetUp() override
    {
        HolderListsTest::SetUp();
        if (HasFatalFailure()) return;
        collectionDueDeposits();
    }
};

// A transaction is left out when nothing is due on it (3002), when it was dishonoured (3003) or
// when it is a withdrawal (3004). normalOnly also leaves out 3005, which belongs to the
// transferred account 31.
TEST_F(CollectionDueRowsTest, OnlyDepositsWithADueLeftInTheDatesAndStatusesAreListed)
{
    struct Case {
        dao::Date from, upto;
        bool normalOnly;
        std::vector<int> tranIds;
    };
    // Rows are grouped by subscriber before date: 3005 of 10/02/2024 comes after 3006 of
    // 15/04/2024 because its holder's name sorts later. A From date after the Upto date gives an
    // empty list, not an error.
    const Case cases[] = {
        {dao::Date(), dao::Date(), true, {3001, 3006}},
        {dao::Date(), dao::Date(), false, {3001, 3006, 3005}},
        {ymd(2024, 3, 1), dao::Date(), true, {3006}},
        {dao::Date(), ymd(2024, 2, 10), false, {3001, 3005}},  // the upto day included
        {ymd(2024, 5, 1), ymd(2024, 4, 30), false, {}},
    };
    for (const Case& c : cases) {
        RDCollectionDueFilter f;
        f.from = c.from;
        f.upto = c.upto;
        // Reads the transaction ids, since one account can appear with several deposits.
        EXPECT_EQ(listedIds(RDCollectionDueListQuery(f, RDListGrouping::Subscriber, c.normalOnly), "DueTranId"),
                  c.tranIds)
            << c.normalOnly;
    }
}

// 3001 comes to 500 + 5 = 505 and 3005 to 1000 - 10 = 990. The collection still due, 200 and 300
// on these two, does not enter the net.
TEST_F(CollectionDueRowsTest, TheNetOfADepositAddsItsPenaltyAndTakesOffItsRebate)
{
    dao::Recordset r = RDOpenList(gdbPos, RDCollectionDueListQuery({}, RDListGrouping::Branch, false));
    std::vector<std::string> nets;
    for (; !r.eof(); r.moveNext())
        nets.push_back(std::to_string(r.value("DueTranId").toInt()) + ":" +
                       dao::format(r.value("NetDeposit"), "0.00"));
    EXPECT_EQ(nets, (std::vector<std::string>{"3001:505.00", "3006:500.00", "3005:990.00"}));
}

// ---- the lapsed-account list --------------------------------------------------

TEST(LapseRule, MonthsUnpaidMaturityAndStatusDecide)
{
    // Only the first part of each case decides: status, date unpaid from, maturity and as-on date,
    // with bound as the optional limit in months.
    struct Case {
        int status;
        dao::Date fup, mat, asOn;
        int bound;
        bool lapsed;
        int dueMonths;
    };
    const dao::Date far = dao::Date::fromYmd(2030, 1, 1);
    const auto d = [](int y, int m, int day) { return dao::Date::fromYmd(y, m, day); };
    // Months are counted from the calendar month alone: 31/01/2023 to 01/08/2023 is seven, as is
    // 01/01/2023 to 31/08/2023. Seven to sixty months count as lapsed, and a bound above 0 lowers
    // the upper end to 7 + bound, so 2 allows nine months and 3 allows ten. An account also drops
    // out once a month has passed since maturity: matured on 30/06/2023, it still counts on 30/07
    // and no longer on 31/07.
    const Case cases[] = {
        {1, d(2023, 1, 1), far, d(2023, 8, 31), 0, true, 1},      // 7 months
        {1, d(2023, 2, 28), far, d(2023, 8, 31), 0, false, 0},    // 6 months
        {1, d(2018, 8, 31), far, d(2023, 8, 31), 0, true, 54},    // 60 months
        {1, d(2018, 7, 31), far, d(2023, 8, 31), 0, false, 55},   // 61 months
        {1, d(2023, 1, 31), far, d(2023, 8, 1), 0, true, 1},      // days play no part
        {1, d(2022, 12, 1), far, d(2023, 8, 31), 2, true, 2},     // 8 months, bound 2: up to 9
        {1, d(2022, 11, 1), far, d(2023, 8, 31), 2, true, 3},     // 9 months
        {1, d(2022, 10, 1), far, d(2023, 8, 31), 2, false, 4},    // 10 months
        {1, d(2022, 10, 1), far, d(2023, 8, 31), 3, true, 4},
        {1, d(2022, 12, 1), d(2023, 6, 30), d(2023, 7, 30), 0, true, 1},   // maturity + a month not passed
        {1, d(2022, 12, 1), d(2023, 6, 30), d(2023, 7, 31), 0, false, 1},
        {3, d(2023, 1, 1), far, d(2023, 8, 31), 0, false, 1},
        {0, d(2023, 1, 1), far, d(2023, 8, 31), 0, false, 1},
    };
    for (const Case& c : cases) {
        const std::string at = c.fup.toDmy() + " on " + c.asOn.toDmy();
        EXPECT_EQ(RDIsLapsed(c.status, c.fup, c.mat, c.asOn, c.bound), c.lapsed) << at;
        // The due months are the unpaid months less six, worked out from the two dates only. They
        // are therefore checked for accounts that have not lapsed as well: six months give 0 and
        // 61 give 55.
        if (c.status == 1) { EXPECT_EQ(RDLapseDueMonths(c.fup, c.asOn), c.dueMonths) << at; }
    }
}

// Covers a leap February, a day that is already the last of its month and must stay as it is, and
// the first day of a 30-day month.
TEST(LapseRule, ANewListStartsOnTheLastDayOfTodaysMonth)
{
    EXPECT_EQ(RDLapsedAsOnDefault(dao::Date::fromYmd(2024, 2, 15)).toDmy(), "29/02/2024");
    EXPECT_EQ(RDLapsedAsOnDefault(dao::Date::fromYmd(2023, 12, 31)).toDmy(), "31/12/2023");
    EXPECT_EQ(RDLapsedAsOnDefault(dao::Date::fromYmd(2023, 4, 1)).toDmy(), "30/04/2023");
}

class LapsedRowsTest : public HolderListsTest {
protected:
    void SetUp() override
    {
        HolderListsTest::SetUp();
        if (HasFatalFailure()) return;
        lapsedAccounts();
    }
    // Joins the account number and the due months of a row in one text, so a mismatch shows both.
    // The order of the rows is kept.
    static std::vector<std::string> lapsed(const RDLapsedFilter& f)
    {
        std::vector<std::string> out;
        for (const RDLapsedRow& r : RDLapsedAccounts(f)) out.push_back(r.acntNo + ":" + std::to_string(r.dueMonths));
        return out;
    }
};

// The same rule as above, now applied to stored accounts. 2005 has status 3 and 2002 reaches only
// six months by the end of August, so neither is listed in these cases.
TEST_F(LapsedRowsTest, TheListTakesTheAccountsTheRuleCallsLapsedWithTheirDueMonths)
{
    struct Case {
        dao::Date asOn;
        int bound;
        std::vector<std::string> rows;  // account:due months, by account number
    };
    // On 31/08/2023 account 2003 is unpaid for exactly sixty months; a bound of 2 stops at nine
    // and drops it. One month earlier 2004 is the one at sixty (60 - 6 = 54), while 2001 is at six
    // and not yet listed.
    const Case cases[] = {
        {ymd(2023, 8, 31), 0, {"2001:1", "2003:54", "2007:3"}},
        {ymd(2023, 8, 31), 2, {"2001:1", "2007:3"}},
        {ymd(2023, 7, 30), 0, {"2003:53", "2004:54", "2006:1", "2007:2"}},  // 2006 matured 30/06: a month's grace
        {ymd(2023, 7, 31), 0, {"2003:53", "2004:54", "2007:2"}},
    };
    for (const Case& c : cases) {
        RDLapsedFilter f;
        f.asOn = c.asOn;
        f.boundMonths = c.bound;
        EXPECT_EQ(lapsed(f), c.rows) << c.asOn.toDmy() << " " << c.bound;
    }
}

TEST_F(LapsedRowsTest, HolderFiltersAgencyAndGroupingNarrowAndOrderTheList)
{
    // Account 2003 moves to another agency, so it can show whether the agency condition is
    // applied.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 22");
    struct Case {
        RDHolderFilter holder;
        bool groupMode;
        RDListGrouping g;
        std::vector<std::string> rows;
    };
    RDHolderFilter bina;
    bina.subscriber = 8;
    RDHolderFilter civil;
    civil.branch = 2;
    RDHolderFilter agra;
    agra.city = 21;
    // The agency counts only in group mode: with it off, 2003 stays in the list although agntSno
    // is 1. Under Locality the holder without a city comes first, then Agra and Bhopal.
    const Case cases[] = {
        {{}, false, RDListGrouping::Subscriber, {"2001:1", "2007:3", "2003:54"}},
        {{}, false, RDListGrouping::Locality, {"2003:54", "2001:1", "2007:3"}},  // Chetan has no city: kept
        {{}, true, RDListGrouping::None, {"2001:1", "2007:3"}},                // 2003 is agency 2's
        {bina, false, RDListGrouping::None, {"2007:3"}},
        {civil, false, RDListGrouping::None, {"2007:3"}},
        {agra, false, RDListGrouping::None, {"2001:1"}},
    };
    for (const Case& c : cases) {
        RDLapsedFilter f;
        f.asOn = ymd(2023, 8, 31);
        f.holder = c.holder;
        f.grouping = c.g;
        f.agency.groupMode = c.groupMode;
        f.agency.agntSno = 1;
        EXPECT_EQ(lapsed(f), c.rows) << static_cast<int>(c.g) << c.groupMode;
    }
}

// The grid takes its values as query parameters, where null means no condition, instead of through
// a filter. For the same choices it must give the accounts that RDLapsedAccounts() gives, or the
// form would show a different list from the one read through the filter.
TEST_F(LapsedRowsTest, TheFormsGridReadsTheSameAccountsFromItsValues)
{
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 22");
    struct Case {
        dao::Variant bound, branch;
        bool groupMode;
        std::vector<int> ids;
    };
    // The months arrive as text, as typed in the form. "0" sets no limit, just as null does, so
    // account 22 at sixty months is listed; "2" limits the list to nine months and drops it.
    const Case cases[] = {
        {dao::Variant(std::string("0")), dao::Variant(dao::Null), false, {20, 26, 22}},
        {dao::Variant(std::string("2")), dao::Variant(dao::Null), false, {20, 26}},  // typed months: a number
        {dao::Variant(dao::Null), dao::Variant(2), false, {26}},
        {dao::Variant(dao::Null), dao::Variant(dao::Null), true, {20, 26}},  // 22 is agency 2's
    };
    for (const Case& c : cases) {
        AgencyRules agency;
        agency.agntSno = 1;
        agency.groupMode = c.groupMode;
        // Grouping and agency go in when the query is built; the rest are parameters, so the same
        // query can be run again with other values.
        const dao::QueryDesc q = RDLapsedGridQuery(RDListGrouping::Subscriber, agency);
        // Each parameter is given a value, with null for those that are not under test.
        const dao::QueryParams p{{"AsOn", ymd(2023, 8, 31)}, {"Bound", c.bound},        {"Subscriber", dao::Null},
                                 {"Family", dao::Null},       {"City", dao::Null},       {"Locality", dao::Null},
                                 {"Branch", c.branch}};
        std::vector<int> ids;
        dao::Recordset r = dao::openQuery(gdbPos, q, p);
        for (; !r.eof(); r.moveNext()) ids.push_back(r.value("RD_IdNo").toInt());
        EXPECT_EQ(ids, c.ids) << c.groupMode;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
