// RD rules: months in default, default fee, rebate, withdrawal interest and
// the payout on closure, on small accounts of the tests' own.
#include "rules_rates_fixture.h"

#include <kd/data/rules_codes.h>
#include <rd/rules_rd.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

#include "rules_test_values.h"

#include <tuple>

namespace kd::schemes::rd {
namespace {

// Savings interest as the test's function answers it.
class FakeSBInterest final : public SBInterest {
public:
    // Takes over the function, which lets a test's lambda both record the question and choose the
    // answer; forMonths hands its three arguments on unchanged.
    explicit FakeSBInterest(std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn) : fn_(std::move(fn)) {}
    dao::Currency forMonths(dao::Date from, dao::Date to, dao::Currency amount) override { return fn_(from, to, amount); }

private:
    std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn_;
};

using data::rules::testvalues::money;

// With the rule off the answer is the plain count of calendar months, so 05/03 to 01/04 is 1
// though only 27 days passed. With it on, an instalment due by the 15th and paid after the 15th
// costs one month more: 05/03 to 20/05/2012 is 2 + 1 = 3, while one due on the 20th gains nothing.
// The December 2011 instalment gains nothing either, even when paid on 20/01/2012.
TEST(RulesRD, MonthsInDefault)
{
    struct Case {
        const char* due;
        const char* paid;
        bool rule;
        int expected;
    };
    const std::vector<Case> cases{
        {"05/03/2012", "31/03/2012", false, 0}, {"05/03/2012", "01/04/2012", false, 1},
        {"05/03/2012", "10/03/2012", true, 0},  {"05/03/2012", "15/03/2012", true, 0},
        {"05/03/2012", "16/03/2012", true, 1},  {"05/03/2012", "20/03/2012", true, 1},
        {"05/03/2012", "20/05/2012", true, 3},  {"05/03/2012", "10/05/2012", true, 2},
        {"20/03/2012", "31/03/2012", true, 0},  {"20/03/2012", "10/05/2012", true, 2},
        {"15/03/2012", "16/03/2012", true, 1},  {"16/03/2012", "31/03/2012", true, 0},
        {"05/12/2011", "20/12/2011", true, 0},  {"05/12/2011", "20/01/2012", true, 1},
        {"31/01/2012", "29/02/2012", true, 1},  {"05/03/2012", "01/03/2012", true, 0},
    };
    for (const auto& c : cases) {
        const dao::Date due = data::rules::testvalues::dmy(c.due),
                        paid = data::rules::testvalues::dmy(c.paid);
        // The caller supplies the calendar months, and a payment in a month before the due one
        // would make them negative, so they are raised to 0 first.
        EXPECT_EQ(GetRDDefaultMonths(
                      data::rules::MonthsBetween(due, paid) < 0 ? 0 : data::rules::MonthsBetween(due, paid),
                      due, paid, c.rule),
                  c.expected)
            << c.due << " paid " << c.paid << (c.rule ? " (rule on)" : "");
    }
}

// The fee is 1 % of the instalment for each month each instalment is late. For 500 due in January
// and paid in April, January's is three months late, February's two and March's one. monthsIn
// limits how many instalments are charged, oldest first: 2 gives 15 + 10 = 25. Rounding goes to
// the nearest half rupee, with 7.25 going up to 7.5.
TEST(RulesRD, DefaultFee)
{
    struct Case {
        const char* instalment;
        const char* due;
        const char* paid;
        int monthsIn;
        bool rule;
        bool round;
        const char* fee;
        int monthsOut;
    };
    const std::vector<Case> cases{
        {"500", "05/01/2010", "20/04/2010", 3, false, false, "30", 3},  // 15 + 10 + 5
        {"500", "05/01/2010", "20/04/2010", 2, false, false, "25", 2},
        {"500", "05/01/2010", "20/04/2010", 5, false, false, "30", 3},
        {"500", "05/01/2010", "05/01/2010", 2, false, false, "0", 0},
        {"500", "05/04/2010", "05/01/2010", 2, false, false, "0", 0},
        {"730", "05/01/2010", "05/02/2010", 1, false, true, "7.5", 1},
        {"720", "05/01/2010", "05/02/2010", 1, false, true, "7", 1},
        {"725", "05/01/2010", "05/02/2010", 1, false, true, "7.5", 1},
        {"725", "05/01/2010", "05/02/2010", 1, false, false, "7.25", 1},
        {"100", "05/03/2012", "20/03/2012", 1, true, false, "1", 1},   // late after the 15th
        {"100", "05/03/2012", "20/03/2012", 1, false, false, "0", 0},  // same month without the rule
        {"15", "05/01/2010", "05/03/2010", 2, false, false, "0.45", 2},
    };
    for (const auto& c : cases) {
        // GetRDPenalty changes its months argument, so each case needs a fresh variable of exactly
        // this type.
        std::uint8_t months = static_cast<std::uint8_t>(c.monthsIn);
        EXPECT_EQ(GetRDPenalty(money(c.instalment), data::rules::testvalues::dmy(c.due),
                               data::rules::testvalues::dmy(c.paid), months, c.rule, c.round),
                  money(c.fee))
            << c.instalment << " due " << c.due << " paid " << c.paid;
        // Must follow the call: the count comes back cut to the months really in default, 5
        // becoming 3 for January to April, and 0 when nothing is late.
        EXPECT_EQ(months, c.monthsOut) << c.instalment << " due " << c.due << " paid " << c.paid;
    }
}

// Adds an RD database of accounts and transactions to the base fixture's rate tables. A test
// stores its rates and accounts, calls payout or a rule directly, then compares the amounts and,
// where it matters, the questions put to savings interest.
class RulesRDFiles : public data::testing::RulesRatesFixture {
protected:
    QTemporaryDir posDir_;
    dao::Database pos;
    struct SBCall {
        dao::Date from, to;
        dao::Currency amount;
        bool operator==(const SBCall&) const = default;
    };
    // Kept in the order of asking, since some tests compare the whole sequence. A test making
    // several payouts clears it between them, or the earlier calls would be counted again.
    std::vector<SBCall> sbCalls;

    void SetUp() override
    {
        RulesRatesFixture::SetUp();
        ASSERT_TRUE(posDir_.isValid());
        data::setProgramFolder(posDir_.path().toStdString());
        pos = dao::Engine::instance().defaultWorkspace().createDatabase(posDir_.path().toStdString() + "/POS03.QDW");
        ASSERT_EQ(data::createSchemeFileTables(pos), 0);
        // A stand-in that tells which dates and amounts the payout asks
        // about: savings interest of 1 % of the amount a calendar month.
        kd::schemes::rd::sbIntForMonths().provide(
            std::make_shared<FakeSBInterest>([this](dao::Date from, dao::Date to, dao::Currency amount) {
                sbCalls.push_back({from, to, amount});
                // Works on the currency's integer units, so a fraction of a unit is dropped:
                // 7277.0833 over 25 months gives 1819.2708. Only the calendar month counts, so two
                // dates in one month earn nothing.
                return dao::Currency::fromUnits(amount.units() * data::rules::MonthsBetween(from, to) / 100);
            }));
    }
    void TearDown() override
    {
        // The provider outlives the test, and the lambda it holds captures this fixture; left in
        // place, it would point to a destroyed object in the next test.
        kd::schemes::rd::sbIntForMonths().clear();
        // TearDown runs even when an assertion stopped SetUp early, so the database may never have
        // been opened.
        if (pos && pos.isOpen()) pos.close();
        data::setProgramFolder({});
        RulesRatesFixture::TearDown();
    }

    // Stores only the fields given, leaving the rest at the table's defaults. Tests rely on that,
    // for example for an account without a withdrawal date.
    void addAccount(std::int32_t id, const dao::RowValues& fields)
    {
        dao::Recordset rs = pos.openRecordset("RD_Main", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("RD_IdNo", id);
        for (const auto& [f, v] : fields) rs.setValue(f, v);
        rs.update();
        rs.close();
    }
    // In these tests type 1 is a deposit, 2 a withdrawal and 3 a repayment of a withdrawal. Rows
    // are stored in the order of the calls, not by date.
    void addTran(std::int32_t id, int type, const std::string& date, const std::string& amount)
    {
        // Runs on across tests, so an id is not repeated within the process even though each test
        // has its own database.
        static std::int32_t tranId = 0;
        dao::Recordset rs = pos.openRecordset("RD_Tran", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Tran_Idno", ++tranId);
        rs.setValue("RD_Idno", id);
        rs.setValue("Tran_Type", type);
        rs.setValue("Tran_Date", dmy(date));
        rs.setValue("Tran_Amt", money(amount));
        rs.update();
        rs.close();
    }
    dao::Currency payout(std::int32_t id, const std::string& closing, bool death = false)
    {
        // Both results start at an impossible -1, so a test that expects zero proves that the rule
        // wrote it rather than left the variable alone.
        irregular = money("-1");
        withdrawalDue = money("-1");
        return GetRDPrematValue(id, dmy(closing), death, irregular, withdrawalDue, pos);
    }
    dao::Currency irregular, withdrawalDue;
};

TEST_F(RulesRDFiles, RebateForInstalmentsPaidAhead)
{
    // Both rates are per 10 of instalment: the first for a half year ahead, the second for a full
    // year. With 100 a month, 18 months give 30 + 15 = 45, and the months beyond a half year add
    // nothing, so 23 is still 45. The later row is stored first, so the choice has to come from
    // the date and not from the row order.
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/04/2012")}, {"RD_RebateInterest", 1.5}, {"RD_RebateInterest1", 3.0}});
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/03/2003")}, {"RD_RebateInterest", 1.0}, {"RD_RebateInterest1", 4.0}});
    struct Case {
        const char* date;
        const char* instalment;
        int months;
        const char* rebate;
    };
    const std::vector<Case> cases{
        {"10/04/2012", "100", 5, "0"},   {"10/04/2012", "100", 6, "15"},  {"10/04/2012", "100", 11, "15"},
        {"10/04/2012", "100", 12, "30"}, {"10/04/2012", "100", 18, "45"}, {"10/04/2012", "100", 23, "45"},
        {"10/04/2012", "100", 24, "60"}, {"10/04/2011", "10", 6, "1"},    {"10/04/2011", "10", 12, "4"},
        {"10/04/2011", "25", 6, "2.5"},  {"28/02/2003", "100", 12, "0"},  // before every row: no rebate
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRDRebateRate(dmy(c.date), money(c.instalment), static_cast<std::int16_t>(c.months)),
                  money(c.rebate))
            << c.date << " " << c.instalment << " x " << c.months;
}

// Each month is charged on the balance left after repayments made by its 10th; a later repayment
// lowers the next month. The closing month counts only after its 10th. The rate is the one in
// force on the withdrawal date: account 1 keeps 12 % past 01/04/2010, and its balances of 3,600 at
// 1 % a month make 36.
TEST_F(RulesRDFiles, WithdrawalInterestMonthByMonth)
{
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/04/2010")}, {"RD_WInterest", 10.0}});
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/01/2005")}, {"RD_WInterest", 12.0}});
    addAccount(1, {{"Wdrl_Date", dmy("15/01/2010")}, {"Wdrl_Amt", money("1000")}});
    addTran(1, 3, "05/03/2010", "400");
    addTran(1, 3, "25/03/2010", "100");
    addAccount(2, {{"Wdrl_Date", dmy("15/01/2010")}, {"Wdrl_Amt", money("1000")}});
    addAccount(3, {{"Wdrl_Date", dmy("15/01/2010")}, {"Wdrl_Amt", money("1000")}});
    addTran(3, 3, "05/01/2011", "1000");
    // No withdrawal date stored: the first withdrawal transaction gives it.
    addAccount(4, {{"Wdrl_Amt", money("1000")}});
    addTran(4, 2, "20/02/2010", "1000");
    // Dated after the case's day and must not be taken as the start: counting from May would leave
    // no interest by 20/03/2010.
    addTran(4, 2, "20/05/2010", "300");
    // Interest brought forward to 01/04/2010.
    addAccount(5, {{"Wdrl_Date", dmy("15/01/2010")}, {"Wdrl_Amt", money("1000")}, {"Wdrl_Bal", 500.0f},
                   {"WdInt_Date", dmy("01/04/2010")}, {"WdInt_Bal", money("50")}});
    // A withdrawal under the later rate.
    addAccount(6, {{"Wdrl_Date", dmy("15/04/2010")}, {"Wdrl_Amt", money("1200")}});
    struct Case {
        int account;
        const char* asOf;
        const char* interest;
    };
    const std::vector<Case> cases{
        {1, "20/05/2010", "36"},  // 1,000 + 1,000 + 600 + 500 + 500 at 12 %
        {1, "10/05/2010", "31"},  // May not yet counted: 3,100
        {2, "05/03/2010", "20"},  // January and February
        {2, "15/03/2010", "30"},
        {3, "20/01/2011", "120"},  // twelve months of 2010, January 2011 repaid by the 10th
        {4, "20/03/2010", "20"},   // from February
        {5, "20/06/2010", "65"},   // 50 + 500 x 3 months at 12 %
        {6, "20/06/2010", "30"},   // 1,200 x 3 at 10 %
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRDWdrlInterest(c.account, dmy(c.asOf), pos), money(c.interest)) << c.account << " " << c.asOf;
    // Here a missing account is an error, unlike in GetRDPrematValue, which answers zero for one.
    try {
        GetRDWdrlInterest(99, dmy("20/05/2010"), pos);
        FAIL() << "a missing account";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::NoCurrentRecord);
    }
    addAccount(7, {{"Wdrl_Date", dmy("15/01/2004")}, {"Wdrl_Amt", money("1000")}});
    EXPECT_THROW(GetRDWdrlInterest(7, dmy("20/05/2010"), pos), dao::Error);  // no rate in force then
}

// Age is counted in calendar months from the pass date, and at least 12 are needed on death and 36
// otherwise. January 2010 to December 2012 is 35, so the last day of December is still too early.
// The stored balances of 40 and 300 must then come back as zero too.
TEST_F(RulesRDFiles, TooYoungOrMissingGivesNothing)
{
    addAccount(1, {{"Pass_Date", dmy("15/01/2010")}, {"Mat_Date", dmy("14/01/2015")}, {"Deno_Amt", 100},
                   {"Deno_Cnt", 11}, {"IrRegular_Bal", money("40")}, {"Wdrl_Bal", 300.0f}});
    EXPECT_EQ(payout(1, "31/12/2010", true), dao::Currency());  // death at 11 months
    EXPECT_EQ(irregular, dao::Currency());
    EXPECT_EQ(withdrawalDue, dao::Currency());
    EXPECT_EQ(payout(1, "31/12/2012"), dao::Currency());  // premature at 35 months
    EXPECT_EQ(withdrawalDue, dao::Currency());
    EXPECT_EQ(payout(99, "31/12/2014"), dao::Currency());
    EXPECT_EQ(irregular, dao::Currency());
}

// The table's amounts are per 10 of instalment, so 140.30 for 13 months becomes 140.30 x 50 = 7015
// for 500. The closing date picks the row, as account 1 shows by changing amount between January
// and May 2012. The 13-month row of 2010 still serves in May 2012, because the later date has no
// row for 13.
TEST_F(RulesRDFiles, DeathCaseByTheTableInForce)
{
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2012")}, {"Month", 12}, {"Amount_Payable", money("12.5")}});
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2010")}, {"Month", 12}, {"Amount_Payable", money("13.5")}});
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2010")}, {"Month", 13}, {"Amount_Payable", money("140.3")}});
    addAccount(1, {{"Pass_Date", dmy("15/01/2011")}, {"Deno_Amt", 10}, {"Deno_Cnt", 12}, {"IrRegular_Bal", money("40")},
                   {"Wdrl_Bal", 300.0f}});
    addAccount(2, {{"Pass_Date", dmy("15/01/2011")}, {"Deno_Amt", 500}, {"Deno_Cnt", 13}});
    addAccount(3, {{"Pass_Date", dmy("15/01/2011")}, {"Deno_Amt", 500}, {"Deno_Cnt", 14}});
    EXPECT_EQ(payout(1, "01/01/2012", true), money("14"));  // 13.50: to the even rupee
    // The irregular balance and the withdrawal are reported beside the payout, not netted into it;
    // the caller has to combine them.
    EXPECT_EQ(irregular, money("40"));
    EXPECT_EQ(withdrawalDue, money("300"));
    EXPECT_EQ(payout(1, "01/05/2012", true), money("12"));  // 12.50 under the later row
    EXPECT_EQ(payout(2, "01/05/2012", true), money("7015"));
    // No row for 14 instalments: the deposits, with savings interest on
    // what was held (no deposit row recorded here, so none).
    EXPECT_EQ(payout(3, "01/05/2012", true), money("7000"));
    EXPECT_TRUE(sbCalls.empty());
}

TEST_F(RulesRDFiles, PrematureClosureEarnsSavingsInterestMonthByMonth)
{
    addAccount(1, {{"Pass_Date", dmy("01/01/2010")}, {"Mat_Date", dmy("31/12/2014")}, {"Deno_Amt", 100},
                   {"Deno_Cnt", 3}});
    addTran(1, 1, "05/03/2010", "100");  // stored out of date order
    addTran(1, 1, "05/01/2010", "100");
    addTran(1, 1, "11/02/2010", "100");
    // Two questions for each deposit in date order, then two for the closing. The first of a pair
    // runs from the previous deposit to a month before the next one, on the balance held. The
    // second covers one month on the balance that earns in that month, which is lower when the
    // next deposit came after the 10th.
    const std::vector<SBCall> expected{
        {dmy("05/01/2010"), dmy("05/12/2009"), money("0")},   {dmy("05/01/2010"), dmy("05/02/2010"), money("0")},
        {dmy("05/01/2010"), dmy("11/01/2010"), money("100")}, {dmy("05/01/2010"), dmy("05/02/2010"), money("100")},
        // February's deposit came on the 11th: the month earns on 100 only.
        {dmy("11/02/2010"), dmy("05/02/2010"), money("200")}, {dmy("11/02/2010"), dmy("11/03/2010"), money("100")},
        {dmy("05/03/2010"), dmy("11/01/2013"), money("300")}, {dmy("05/03/2010"), dmy("05/04/2010"), money("300")},
    };
    // Of the 107 interest, 102 is 1 % of 300 for the 34 calendar months from March 2010 to January
    // 2013.
    EXPECT_EQ(payout(1, "11/01/2013"), money("407"));  // 300 + 1 + 1 + 102 + 3
    EXPECT_EQ(sbCalls, expected);
    sbCalls.clear();
    // Closed on the 10th: the closing month is left out.
    EXPECT_EQ(payout(1, "10/01/2013"), money("404"));
    // A fatal check, since the next line reads the seventh element. Its end date moves back a
    // month, giving 33 months and 99 instead of 102.
    ASSERT_EQ(sbCalls.size(), expected.size());
    EXPECT_EQ(sbCalls[6].to, dmy("10/12/2012"));
}

TEST_F(RulesRDFiles, AtOrAfterMaturity)
{
    // Matured before 04/10/2011: whole years grow by 9.5/1200, savings
    // interest for the rest.
    addAccount(1, {{"Pass_Date", dmy("01/01/2006")}, {"Mat_Date", dmy("31/12/2010")}, {"Mat_Amt", money("7000")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 60}});
    // The growth is 7000 x 9.5/1200 x 5 = 277.0833. Savings interest then starts where the five
    // years end, on 31/12/2015, and runs on the grown amount.
    EXPECT_EQ(payout(1, "15/01/2018"), money("7277.0833") + money("1819.2708"));  // 5 years at most, then 25 months
    ASSERT_EQ(sbCalls.size(), 1u);
    EXPECT_EQ(sbCalls[0], (SBCall{dmy("31/12/2015"), dmy("15/01/2018"), money("7277.0833")}));
    sbCalls.clear();
    EXPECT_EQ(payout(1, "30/11/2011"), money("7000") + money("770"));  // 11 months: no whole year
    EXPECT_EQ(sbCalls.front().from, dmy("31/12/2010"));
    sbCalls.clear();
    // Matured later: the published rule pays savings interest from maturity.
    addAccount(2, {{"Pass_Date", dmy("01/12/2011")}, {"Mat_Date", dmy("30/11/2016")}, {"Mat_Amt", money("7386")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 58}});
    EXPECT_EQ(payout(2, "15/01/2018"), money("7139.8") + money("999.572"));  // 7386 x 58/60, 14 months
    EXPECT_EQ(sbCalls.front().from, dmy("30/11/2016"));
    sbCalls.clear();
    // On or before maturity, not extended: in proportion to the instalments.
    addAccount(3, {{"Pass_Date", dmy("15/03/2012")}, {"Mat_Date", dmy("14/03/2017")}, {"Mat_Amt", money("7465.10")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 62}, {"IrRegular_Bal", money("25")}});
    // 7465.10 x 62/60: instalments beyond 60 raise the payout above the stored maturity amount.
    EXPECT_EQ(payout(3, "14/03/2017"), money("7713.9367"));
    EXPECT_EQ(irregular, money("25"));
    addAccount(4, {{"Pass_Date", dmy("01/04/2012")}, {"Mat_Date", dmy("31/03/2017")}, {"Mat_Amt", money("7465.10")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 60}});
    // Crossing from 31 March to 1 April is already one calendar month, hence a full 1 %.
    EXPECT_EQ(payout(4, "01/04/2017"), money("7465.10") + money("74.651"));  // a day after maturity
    // Under 60 calendar months from passing, even on the maturity date: the
    // deposits with savings interest.
    EXPECT_EQ(payout(4, "31/03/2017"), money("6000"));
}

// Extn_Type holds one entry per extension: its number, the start date in brackets, D with deposits
// or W without, the years, and a closing $. The last entry decides how the account is paid.
TEST_F(RulesRDFiles, ExtendedAccounts)
{
    // 7.5 %: Rs 10 a month comes to 728.90 in five years (7288.97 for Rs 100).
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/03/2003")}, {"RD_INTRATES", 7.5}, {"RD_AmountPayable", 728.90}});
    // Without deposits since 01/01/2015, closed 2 years 5 months on: the
    // five years' value compounded for 8 quarters (8456.82), then 6 months'
    // savings interest from 31/12/2016 on it.
    addAccount(1, {{"Pass_Date", dmy("01/01/2010")}, {"Mat_Date", dmy("31/12/2019")}, {"Mat_Amt", money("7289")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 60}, {"Extn_Type", "1[01/01/2015]W5$"}});
    // The five years' value is worked out from the rate: 7288.97 x 1.01875^8 = 8456.82. The stored
    // 7289 would give 8456.86.
    EXPECT_EQ(payout(1, "01/06/2017"), money("8456.82") + money("507.4092"));
    EXPECT_EQ(sbCalls, (std::vector<SBCall>{{dmy("31/12/2016"), dmy("01/06/2017"), money("8456.82")}}));
    sbCalls.clear();

    // A year continued with deposits, then five more: 17 instalments since
    // the second began make one year and 5 loose instalments. The 84 months'
    // instalments compounded over the whole period come to 11052.35.
    addAccount(2, {{"Pass_Date", dmy("01/01/2010")}, {"Mat_Date", dmy("31/12/2020")}, {"Mat_Amt", money("7289")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 60}, {"Extn_Type", "1[01/01/2015]D1$2[01/01/2016]D5$"}});
    addTran(2, 1, "10/12/2015", "100");  // before the extension: not counted
    for (int m = 1; m <= 12; ++m) addTran(2, 1, "10/" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "/2016", "100");
    // One transaction can hold several instalments: 300 counts as three and the next as two, which
    // with the twelve of 2016 makes 17.
    addTran(2, 1, "10/01/2017", "300");
    addTran(2, 1, "10/04/2017", "200");
    EXPECT_EQ(payout(2, "15/06/2017"), money("500") + money("11052.35") + money("663.141"));
    // The 500 of loose instalments is paid back without interest, so the only question is about
    // the compounded amount, from the end of the completed year.
    EXPECT_EQ(sbCalls, (std::vector<SBCall>{{dmy("31/12/2016"), dmy("15/06/2017"), money("11052.35")}}));
}

TEST_F(RulesRDFiles, WithdrawalDueCarriesItsInterest)
{
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/01/2005")}, {"RD_WInterest", 12.0}});
    addAccount(1, {{"Pass_Date", dmy("15/01/2010")}, {"Mat_Date", dmy("14/01/2015")}, {"Mat_Amt", money("7000")},
                   {"Deno_Amt", 100}, {"Deno_Cnt", 60}, {"Wdrl_Date", dmy("15/01/2012")}, {"Wdrl_Amt", money("1000")},
                   {"Wdrl_Bal", 1000.0f}, {"WdInt_Date", dmy("01/01/2014")}, {"WdInt_Bal", money("200")}});
    // January 2010 to January 2015 is 60 calendar months, so the full maturity amount is due; the
    // withdrawal does not reduce it here.
    EXPECT_EQ(payout(1, "14/01/2015"), money("7000"));
    // 13 months from 01/01/2014: January 2015 counts, closed after its 10th.
    EXPECT_EQ(withdrawalDue, money("1000") + money("200") + money("130"));
}

TEST_F(RulesRDFiles, APayoutNeedingAMissingServiceIsAnError)
{
    addAccount(1, {{"Pass_Date", dmy("01/01/2010")}, {"Deno_Amt", 100}, {"Deno_Cnt", 3}});
    addTran(1, 1, "05/01/2010", "100");
    // Takes away the service SetUp provided. The account is 36 months old and has a deposit, so
    // the rule gets past its age check and really asks for savings interest.
    kd::schemes::rd::sbIntForMonths().clear();
    try {
        payout(1, "11/01/2013");
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::InvalidProcedureCall);
    }
}

}  // namespace
}  // namespace kd::schemes::rd
