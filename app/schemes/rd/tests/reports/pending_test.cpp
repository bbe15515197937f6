// The pending list's accounts and figures: months due, default fee and
// amount payable, the due-month choices and filters, and the accounts read
// again for printing (one row per account whatever its advance cheques).

#include "pending_fixture.h"

#include <rd/pending.h>

#include <gtest/gtest.h>

namespace kd::schemes::rd::testing {
namespace {

// Checks the figures behind the pending list, from the sum for one account to the rows read for
// printing. RDPendingFigures is tried alone on a table of dates and rules; RDPendingAccounts then
// picks and orders accounts by a filter, and RDPendingPrintRows reads chosen ids again in the
// order of a grouping, from which RDPendingGroupKey gives the value that parts the groups. The
// database tests share the accounts of PendingTest, and expected lists are compared in order. The
// mail's salutation and text are checked last.
struct FiguresCase {
    const char* what;
    std::int64_t deno;
    // fup is the first unpaid instalment's date, and asOn the day the list is drawn up for.
    dao::Date fup, asOn;
    bool dueDateRule, roundFee;
    int months;
    // Amounts are kept as text and parsed to Currency, so that 12.5 is compared exactly. The parse
    // result is dereferenced unchecked, so a new case must hold a valid number.
    const char* penalty;
    const char* payable;
};

TEST(PendingFigures, MonthsPenaltyAndPayable)
{
    // Months count both ends: September to December is 4. The fees fit 1 rupee per 100 for each
    // month late: on 500, (3 + 2 + 1) x 5 = 30. The due-date rule charges the current month too,
    // hence 5. On 130, 3 x 1.30 = 3.90 rounds to 4. With twelve months due no instalment is
    // charged for more than eight: 4 x 8 + (7 + ... + 1) = 60, times 10 = 600.
    const FiguresCase cases[] = {
        {"due in the month", 500, ymd(2026, 12, 10), ymd(2026, 12, 31), false, false, 1, "0", "500"},
        {"due in the month under the due-date rule", 500, ymd(2026, 12, 10), ymd(2026, 12, 31), true, false, 1, "5",
         "505"},
        {"three months back", 500, ymd(2026, 9, 10), ymd(2026, 12, 31), false, false, 4, "30", "2030"},
        {"12.50 stays unrounded", 125, ymd(2026, 8, 10), ymd(2026, 12, 31), false, false, 5, "12.5", "637.5"},
        {"fee to the half rupee", 130, ymd(2026, 10, 10), ymd(2026, 12, 31), false, true, 3, "4", "394"},
        {"eleven late, eight charged", 1000, ymd(2026, 1, 10), ymd(2026, 12, 31), false, false, 12, "600", "12600"},
    };
    for (const FiguresCase& c : cases) {
        // Made anew for each case, so a rule switched on by one does not reach the next.
        RDAgencyRules rules;
        rules.dueDateRule = c.dueDateRule;
        rules.roundPenalty = c.roundFee;
        const RDPendingDue d = RDPendingFigures(rs(c.deno), c.fup, c.asOn, rules);
        EXPECT_EQ(d.months, c.months) << c.what;
        EXPECT_EQ(d.penalty, *dao::Currency::parse(c.penalty)) << c.what;
        EXPECT_EQ(d.payable, *dao::Currency::parse(c.payable)) << c.what;
    }
}

class PendingList : public PendingTest {};

// Keeps the order of the rows, so a comparison checks the sorting along with the selection.
std::vector<std::string> pdAccounts(const std::vector<RDPendingRow>& rows)
{
    std::vector<std::string> out;
    for (const RDPendingRow& r : rows) out.push_back(r.acntNo);
    return out;
}

TEST_F(PendingList, DueChoicesAndFiltersPickTheAccounts)
{
    struct Case {
        const char* what;
        std::function<void(RDPendingFilter&)> set;
        std::vector<std::string> accounts;
    };
    using V = std::vector<std::string>;
    // 6020 has one month due, 6023 two, 6027 three and 6021 seven. 6022 also has seven but is left
    // out of all dues, and shows up when exactly seven is asked for. UpTo with 0 months gives
    // nothing; it does not mean "no limit". 6027 has no city, so the city filter drops it, and by
    // holder it comes first although its number is the highest.
    const Case cases[] = {
        {"all dues, by holder then account", [](RDPendingFilter&) {}, V{"6027", "6020", "6021", "6023"}},
        {"all dues by account number", [](RDPendingFilter& f) { f.byAccount = true; }, V{"6020", "6021", "6023", "6027"}},
        {"up to two months", [](RDPendingFilter& f) { f.dues = RDPendingDues::UpTo, f.months = 2; }, V{"6020", "6023"}},
        {"exactly two months", [](RDPendingFilter& f) { f.dues = RDPendingDues::Equal, f.months = 2; }, V{"6023"}},
        {"up to no month", [](RDPendingFilter& f) { f.dues = RDPendingDues::UpTo, f.months = 0; }, V{}},
        {"exactly seven months, outside all dues too", [](RDPendingFilter& f) { f.dues = RDPendingDues::Equal, f.months = 7; },
         V{"6021", "6022"}},
        {"the family", [](RDPendingFilter& f) { f.family = 5; }, V{"6020", "6021", "6023"}},
        {"a family without members", [](RDPendingFilter& f) { f.family = 9; }, V{}},
        {"one subscriber", [](RDPendingFilter& f) { f.subscriber = 3; }, V{"6023"}},
        {"city and locality", [](RDPendingFilter& f) { f.city = 11, f.locality = 22; }, V{"6023"}},
        {"city alone", [](RDPendingFilter& f) { f.city = 11; }, V{"6020", "6021", "6023"}},
        {"branch", [](RDPendingFilter& f) { f.branch = 2; }, V{"6023"}},
        {"group mode keeps the agency's own",
         [](RDPendingFilter& f) { f.agency.groupMode = true, f.agency.agntSno = 1; }, V{"6020", "6021", "6023"}},
    };
    for (const Case& c : cases) {
        // A new filter for each case; what the case does not set stays at its default, which lists
        // all dues by holder.
        RDPendingFilter f;
        f.asOn = ymd(2026, 12, 31);
        c.set(f);
        EXPECT_EQ(pdAccounts(RDPendingAccounts(f)), c.accounts) << c.what;
    }
}

TEST_F(PendingList, RowCarriesTheFiguresOfItsAccount)
{
    RDPendingFilter f;
    f.asOn = ymd(2026, 12, 31);
    f.subscriber = 2;
    const auto rows = RDPendingAccounts(f);
    // Fatal because rows[1] is read next. The subscriber's accounts come in number order, 6020 and
    // then 6021.
    ASSERT_EQ(rows.size(), 2u);
    const RDPendingRow& r = rows[1];
    EXPECT_EQ(r.rdId, 21);
    EXPECT_EQ(r.holder, "Anil Kapoor");
    EXPECT_EQ(r.deno, rs(1000));
    EXPECT_EQ(r.fup, ymd(2026, 6, 30));
    EXPECT_EQ(r.deposited, rs(12000));
    // June to December is seven months, though June's date is its last day. The fee is (6 + 5 + 4
    // + 3 + 2 + 1) x 10 = 210, and 7 x 1000 + 210 = 7210.
    EXPECT_EQ(r.due.months, 7);
    EXPECT_EQ(r.due.penalty, rs(210));
    EXPECT_EQ(r.due.payable, rs(7210));
}

// The cheques are not part of this fixture; a test that needs them adds them itself.
class PendingPrintRows : public PendingTest {};

std::vector<std::int32_t> pdIds(const std::vector<RDPendingPrintRow>& rows)
{
    std::vector<std::int32_t> out;
    for (const RDPendingPrintRow& r : rows) out.push_back(r.rdId);
    return out;
}

TEST_F(PendingPrintRows, OneRowPerAccountWithItsOpenChequeForTheFirstUnpaidMonth)
{
    addPendingCheques();
    const auto rows = RDPendingPrintRows({20, 21, 23, 27}, ymd(2026, 12, 31), RDListGrouping::Branch, agencyRules());
    // Fixes which account each index below means: branch 1 holds 20, 21 and 27, and branch 2 holds
    // 23, so rows[2] is account 27 and rows[3] is 23.
    ASSERT_EQ(pdIds(rows), (std::vector<std::int32_t>{20, 21, 27, 23}));
    // Two open cheques for the month: still one row, the lower cheque shown.
    EXPECT_TRUE(rows[0].hasCheque);
    EXPECT_EQ(rows[0].chqBank, "State Bank");
    EXPECT_EQ(rows[0].chqNo, 111);
    EXPECT_EQ(rows[0].chqDate, ymd(2026, 12, 8));
    EXPECT_EQ(rows[0].chqReceived, ymd(2026, 11, 1));
    EXPECT_TRUE(rows[0].chqExhaust);
    // A deposited cheque no longer shows, and the account stays.
    EXPECT_FALSE(rows[1].hasCheque);
    EXPECT_EQ(rows[1].chqBank, "");
    // A cheque for a later month does not show.
    EXPECT_FALSE(rows[2].hasCheque);
    // Another account's cheque of the same due date does not show.
    EXPECT_FALSE(rows[3].hasCheque);
    EXPECT_EQ(rows[3].branchName, "Civil Lines");
}

TEST_F(PendingPrintRows, HolderFamilyPlaceAndLastDepositMode)
{
    const auto rows = RDPendingPrintRows({20, 23, 27}, ymd(2026, 12, 31), RDListGrouping::Subscriber, agencyRules());
    ASSERT_EQ(pdIds(rows), (std::vector<std::int32_t>{27, 20, 23}));
    // By subscriber, 27 comes first and has neither family nor city, so the full address is looked
    // for in the second row, account 20.
    const RDPendingPrintRow& anil = rows[1];
    EXPECT_EQ(anil.name, "Anil Kapoor");
    EXPECT_EQ(anil.add1, "12 Mall Road");
    EXPECT_EQ(anil.add4, "Pune 411001");
    EXPECT_EQ(anil.phoneR, "020-555");
    EXPECT_EQ(anil.fmlyName, "Kapoor Family");
    EXPECT_EQ(anil.fmlyNmPst, "Kapoor Family (Pune)");
    EXPECT_EQ(anil.fmlyAdd2, "Shivaji Nagar");
    EXPECT_EQ(anil.cityName, "Pune");
    EXPECT_EQ(anil.localityName, "Kothrud");
    EXPECT_EQ(anil.denoCnt, 12);
    EXPECT_EQ(anil.depoBy, "(C)") << "the later deposit was in cash";
    EXPECT_EQ(rows[2].depoBy, "(Q)");
    EXPECT_EQ(rows[0].fmlyName, "") << "a holder without a family is kept";
    EXPECT_EQ(rows[0].cityName, "");
    EXPECT_EQ(rows[0].due.months, 3);
    // The payable of 1818 less the fee of 18 leaves 1800 for three months, 600 a month; the fee is
    // (2 + 1) x 6.
    EXPECT_EQ(rows[0].due.penalty, rs(18));
    EXPECT_EQ(rows[0].due.payable, rs(1818));
}

TEST_F(PendingPrintRows, GroupingsOrderByTheirCodes)
{
    struct Case {
        RDListGrouping grouping;
        std::vector<std::int32_t> order;
        std::vector<std::int64_t> keys;
    };
    using I = std::vector<std::int32_t>;
    using K = std::vector<std::int64_t>;
    // The rows do not follow the size of the key: by subscriber the keys run 4, 2, 2, 3, and Aundh
    // (22) comes before Kothrud (21). What a group break needs is that equal keys stand together.
    // A row without a family or place has key 0, and ungrouped rows all have 0, which makes them
    // one group.
    const Case cases[] = {
        {RDListGrouping::Subscriber, I{27, 20, 21, 23}, K{4, 2, 2, 3}},
        {RDListGrouping::Family, I{27, 20, 21, 23}, K{0, 5, 5, 5}},
        // Pune (11) with Aundh (22) and Kothrud (21): 11 x 65536 + the locality.
        {RDListGrouping::Locality, I{27, 23, 20, 21}, K{0, 720918, 720917, 720917}},
        {RDListGrouping::Branch, I{20, 21, 27, 23}, K{1, 1, 1, 2}},
        {RDListGrouping::None, I{20, 21, 23, 27}, K{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The ids are passed in descending order, so the expected order must come from the
        // grouping and not from the caller's list.
        const auto rows = RDPendingPrintRows({27, 23, 21, 20}, ymd(2026, 12, 31), c.grouping, agencyRules());
        EXPECT_EQ(pdIds(rows), c.order) << static_cast<int>(c.grouping);
        std::vector<std::int64_t> keys;
        for (const auto& r : rows) keys.push_back(RDPendingGroupKey(r, c.grouping));
        EXPECT_EQ(keys, c.keys) << static_cast<int>(c.grouping);
    }
}

TEST_F(PendingPrintRows, NoAccountsNoRows)
{
    // An empty list of ids must mean no rows, not every account. An unknown id is passed over
    // without an error.
    EXPECT_TRUE(RDPendingPrintRows({}, ymd(2026, 12, 31), RDListGrouping::Subscriber, agencyRules()).empty());
    EXPECT_TRUE(RDPendingPrintRows({999}, ymd(2026, 12, 31), RDListGrouping::Subscriber, agencyRules()).empty());
}

}  // namespace
namespace {

TEST(PendingMail, SalutationAndMessage)
{
    // The match is exact and case-sensitive: a small "m" gets the same neutral form as an empty
    // entry.
    const std::pair<const char*, const char*> sexes[] = {{"M", "Sir"}, {"F", "Madam"}, {"", "Sir/Madam"}, {"m", "Sir/Madam"}};
    for (const auto& [sex, salutation] : sexes) EXPECT_EQ(RDPendingSalutation(sex), salutation) << sex;
    // The blank lines hold one space before their CR LF, and nothing follows the PIN code, so the
    // comparison also pins down white space that is easily lost in editing.
    EXPECT_EQ(RDPendingMailMessage("Madam", "Ramesh Sharma", "1 Fort Road", "Camp", "Pune", "411001"),
              " \r\nMadam,\r\n \r\nThis intimation letter is just to inform you about your RD Pending Installments.\r\n"
              " \r\nFrom,\r\nRamesh Sharma\r\n1 Fort Road\r\nCamp\r\nPune\r\n411001");
}

}  // namespace
}  // namespace kd::schemes::rd::testing
