// Closing an SCSS account on scratch files with the shipped SCSS rates: what
// a closing pays (deposit part and interest not yet paid out) by the whole
// years held, on death, on and after maturity and for an extended account;
// the refusals of a closing day; the status posted; the amount posted being
// the one worked out at the posting; and the undo.
#include "scss_closing_rows.h"
#include "scss_files_base.h"

#include <scss/closure.h>

#include <dao/error.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

class ScssClosing : public ScssFiles {
protected:
    struct Running {
        std::int32_t id;
        const char* pass;
        const char* maturity;
        const char* deposit;
        const char* intBal = "0";
        const char* intUpto = nullptr;  // nullptr: nothing paid yet
    };
    static void addRunning(const Running& a)
    {
        insertAccount({{"SCSS_IdNo", a.id},
                       {"Agnt_Sno", 3},
                       {"Indv_Sno", 2},
                       {"Brnc_Sno", 30011},
                       {"Acnt_No", "S-" + std::to_string(a.id)},
                       {"Open_Date", dmy(a.pass)},
                       {"Pass_Date", dmy(a.pass)},
                       {"Mat_Date", dmy(a.maturity)},
                       {"SCSS_Amt", rs(a.deposit)},
                       {"Status", 1},
                       {"Int_Bal", rs(a.intBal)},
                       {"IntDate_Upto", a.intUpto ? dao::Variant(dmy(a.intUpto)) : dao::Variant(dao::Null)},
                       {"AcMat_Date", dao::Date()},
                       {"AcMat_Amt", rs("0")}});
    }
    // Extended once: the first maturity kept, Mat_Date three years on, still status 1.
    static void extend(std::int32_t id, const char* firstMaturity, const char* extendedMaturity)
    {
        kd::gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ?, Mat_Date = ? "
                           "WHERE SCSS_IdNo = ?",
                           dao::opt::FailOnError,
                           {dmy(firstMaturity), dmy(firstMaturity), dmy(extendedMaturity), id});
    }
    static SCSSClosingAccount account(std::int32_t id)
    {
        const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(id);
        if (!a) throw std::runtime_error("no account " + std::to_string(id));
        return *a;
    }
    static std::vector<std::string> accountRows() { return rowsOf("SCSS_MAIN", "SCSS_IdNo"); }
};

// 1,00,000 at 9 % from 10/05/2010 (2,250 a quarter), paid up to 31/03/2011
// with 500 left unpaid; 2,00,000 at 9.3 % from 01/04/2012, extended to
// 31/03/2020 and paid up to the day, 1,234 unpaid (another paid up to its
// first maturity); 50,000 at 9 % from
// 01/02/2011, nothing paid (1,125 a quarter).
TEST_F(ScssClosing, WhatAClosingPaysByTheWholeYearsHeld)
{
    addRunning({1, "10/05/2010", "09/05/2015", "100000", "500", "31/03/2011"});
    addRunning({2, "01/04/2012", "31/03/2017", "200000", "1234", "31/03/2020"});
    extend(2, "31/03/2017", "31/03/2020");
    addRunning({3, "01/02/2011", "31/01/2016", "50000"});
    addRunning({4, "01/04/2012", "31/03/2017", "200000", "0", "31/03/2017"});
    extend(4, "31/03/2017", "31/03/2020");
    struct Case {
        std::int32_t id;
        const char* on;
        bool death;
        const char* closeAmt;
        const char* interest;
        const char* payable;
    };
    const Case cases[] = {
        // Within the first year only a death closure: the whole deposit.
        {1, "08/05/2011", true, "100000", "500", "100500"},
        {1, "09/05/2011", false, "98500", "500", "99000"},     // a whole year: 1.5 % off
        {1, "30/06/2011", false, "98500", "2750", "101250"},   // and the quarter to 30/06/2011
        {1, "30/06/2013", false, "99000", "20750", "119750"},  // three years: 1 %; nine quarters
        {1, "30/06/2013", true, "100000", "20750", "120750"},  // death: no deduction
        {1, "08/05/2015", false, "99000", "36500", "135500"},  // the day before maturity
        // On maturity: sixteen quarters and the last broken period of 39 days (962).
        {1, "09/05/2015", false, "100000", "37462", "137462"},
        {1, "10/06/2015", false, "100000", "37462", "137462"},  // after it: nothing past the term
        // Extended and paid up to its extended maturity: the unpaid balance.
        {2, "01/01/2020", false, "200000", "1234", "201234"},
        {2, "31/03/2020", false, "200000", "1234", "201234"},
        // Paid up to its first maturity: the extension's broken period of 91
        // days at 8.5 %, the rate on 31/03/2017 (4,238.36).
        {4, "30/06/2017", false, "200000", "4238", "204238"},
        // The day before the first anniversary is a whole year: 1.5 % off;
        // the broken period of 59 days (727) and three quarters.
        {3, "31/01/2012", false, "49250", "4102", "53352"},
    };
    for (const Case& c : cases) {
        const data::ClosingAmounts v = SCSSClosingAmount(account(c.id), dmy(c.on), c.death);
        const std::string what = std::to_string(c.id) + " on " + c.on + (c.death ? " (death)" : "");
        EXPECT_EQ(v.closeAmt, rs(c.closeAmt)) << what;
        EXPECT_EQ(v.bonus, rs("0")) << what;
        EXPECT_EQ(v.interestBal, rs(c.interest)) << what;
        EXPECT_EQ(v.payable, rs(c.payable)) << what;
        EXPECT_EQ(SCSSClosingRefusal(account(c.id), dmy(c.on), c.death), "") << what;
    }
}

TEST_F(ScssClosing, AClosingDayIsRefusedBeforeAWholeYearAndOnOrBeforeAPayment)
{
    addRunning({1, "10/05/2010", "09/05/2015", "100000"});
    addRunning({2, "01/02/2011", "31/01/2016", "50000", "0", "30/06/2013"});
    addPayment(2, 40000, "01/07/2013", "1125");
    struct Case {
        std::int32_t id;
        const char* on;
        bool death;
        const char* why;
    };
    const Case cases[] = {
        // Twelve calendar months but not a whole year.
        {1, "01/05/2011", false, kSCSSWithinFirstYear},
        {1, "08/05/2011", false, kSCSSWithinFirstYear},
        {1, "09/05/2011", false, ""},
        {1, "11/05/2010", false, kSCSSWithinFirstYear},
        {1, "11/05/2010", true, ""},  // a death closure in the first year
        {1, "09/05/2010", true, kSCSSBadClosing},  // before the pass date
        {1, "09/05/2010", false, kSCSSBadClosing},
        {2, "30/01/2012", false, kSCSSPaidSinceClosing},  // the payment is told before the year
        {2, "31/01/2012", false, kSCSSPaidSinceClosing},
        {2, "01/07/2013", false, kSCSSPaidSinceClosing},  // a payment on the day itself
        {2, "01/07/2013", true, kSCSSPaidSinceClosing},
        {2, "02/07/2013", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCSSClosingDateRefusal(account(c.id), dmy(c.on), c.death), c.why)
            << c.id << " " << c.on << (c.death ? " (death)" : "");
}

TEST_F(ScssClosing, TheStatusAndTheAmountPostedOnBeforeAndAfterMaturityAndOnDeath)
{
    struct Case {
        const char* on;
        bool death;
        const char* stored;
    };
    const Case cases[] = {
        {"09/05/2015", false, "3 09/05/2015 137462"},  // the maturity date itself: Matured
        {"10/05/2015", false, "3 10/05/2015 137462"},
        {"08/05/2015", false, "4 08/05/2015 135500"},
        {"08/05/2015", true, "5 08/05/2015 136500"},
        {"08/05/2011", true, "5 08/05/2011 100500"},
    };
    std::int32_t id = 10;
    for (const Case& c : cases) {
        addRunning({++id, "10/05/2010", "09/05/2015", "100000", "500", "31/03/2011"});
        EXPECT_EQ(CloseSCSSAccount(id, dmy(c.on), c.death), rs(std::string(c.stored).substr(13)))
            << c.on << (c.death ? " (death)" : "");
        EXPECT_EQ(scssClosingFields(id), c.stored) << c.on << (c.death ? " (death)" : "");
    }
    // An extended account matures on its extended date, not the first one.
    addRunning({20, "01/04/2012", "31/03/2017", "200000", "1234", "31/03/2020"});
    extend(20, "31/03/2017", "31/03/2020");
    addRunning({21, "01/04/2012", "31/03/2017", "200000", "1234", "31/03/2020"});
    extend(21, "31/03/2017", "31/03/2020");
    CloseSCSSAccount(20, dmy("01/01/2020"), false);
    CloseSCSSAccount(21, dmy("31/03/2020"), false);
    EXPECT_EQ(scssClosingFields(20), "4 01/01/2020 201234");
    EXPECT_EQ(scssClosingFields(21), "3 31/03/2020 201234");
}

// The amount is worked out inside the posting from the row as it stands:
// interest credited meanwhile is paid, not the figure offered before.
TEST_F(ScssClosing, ThePostingPaysTheAmountOfTheRowAsItStands)
{
    addRunning({1, "10/05/2010", "09/05/2015", "100000", "500", "31/03/2011"});
    const data::ClosingAmounts offered = SCSSClosingAmount(account(1), dmy("09/05/2015"), false);
    ASSERT_EQ(offered.payable, rs("137462"));
    // Credited at another desk: the quarter to 30/06/2011, 500 more left unpaid.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Int_Bal = 3250, IntDate_Upto = ? WHERE SCSS_IdNo = 1",
                       dao::opt::FailOnError, {dmy("30/06/2011")});
    EXPECT_EQ(CloseSCSSAccount(1, dmy("09/05/2015"), false), rs("137962"));  // 3,250 + fifteen quarters + 962
    EXPECT_EQ(scssClosingFields(1), "3 09/05/2015 137962");
}

TEST_F(ScssClosing, OkIsRefusedWithoutADateOrAnAmountAndForAnAccountNotRunning)
{
    addRunning({1, "10/05/2010", "09/05/2015", "100000"});
    addRunning({2, "10/05/2010", "09/05/2015", "100000"});
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Status = 2 WHERE SCSS_IdNo = 2");
    addRunning({3, "10/05/2010", "09/05/2015", "0", "0", "31/03/2015"});  // nothing to pay
    addRunning({4, "10/05/2010", "09/05/2015", "100000"});
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Status = 0, Pass_Date = NULL WHERE SCSS_IdNo = 4");
    EXPECT_EQ(SCSSClosingRefusal(account(1), std::nullopt, false), kSCSSBadClosing);
    EXPECT_EQ(SCSSClosingRefusal(account(1), dao::Date(), false), kSCSSBadClosing);
    EXPECT_EQ(SCSSClosingRefusal(account(1), dmy("08/05/2011"), false), kSCSSWithinFirstYear);
    EXPECT_EQ(SCSSClosingRefusal(account(3), dmy("09/05/2015"), false), kSCSSBadClosing);
    EXPECT_EQ(SCSSClosingRefusal(account(2), dmy("09/05/2015"), false),
              "Only a running account can be closed; this one is Transferred.");
    EXPECT_EQ(SCSSClosingRefusal(account(4), dmy("09/05/2015"), false),
              "Only a running account can be closed; this one is Not Passed.");

    const std::vector<std::string> before = accountRows();
    EXPECT_THROW(CloseSCSSAccount(1, dmy("08/05/2011"), false), dao::Error);
    EXPECT_THROW(CloseSCSSAccount(2, dmy("09/05/2015"), false), dao::Error);
    EXPECT_THROW(CloseSCSSAccount(3, dmy("09/05/2015"), false), dao::Error);
    EXPECT_THROW(CloseSCSSAccount(9, dmy("09/05/2015"), false), dao::Error) << "no such account";
    EXPECT_EQ(accountRows(), before);
    EXPECT_FALSE(readSCSSClosingAccount(9).has_value());
}

// A closing is paid on a day that has come: a day after today offers
// nothing and is refused by the posting itself; today's is paid.
TEST_F(ScssClosing, AClosingDatedAfterTodayIsRefusedAndWritesNothing)
{
    const dao::ClockScope clock(dmy("09/05/2015"));
    addRunning({1, "10/05/2010", "09/05/2015", "100000"});
    const std::vector<std::string> before = accountRows();
    EXPECT_EQ(SCSSClosingDateRefusal(account(1), dmy("10/05/2015"), false), "Maturity Date can't be after today");
    for (const char* day : {"10/05/2015", "15/08/2099"}) {
        try {
            CloseSCSSAccount(1, dmy(day), false);
            ADD_FAILURE() << day << " was posted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), "Maturity Date can't be after today") << day;
        }
        EXPECT_EQ(accountRows(), before) << day;
    }
    CloseSCSSAccount(1, dmy("09/05/2015"), false);
    EXPECT_EQ(scssClosingFields(1).substr(0, 13), "3 09/05/2015 ");
}

TEST_F(ScssClosing, AClosedAccountIsNotClosedAgainAndItsUndoPutsTheRowBack)
{
    addRunning({70000, "10/05/2010", "09/05/2015", "100000", "500", "31/03/2011"});
    const std::vector<std::string> open = accountRows();
    CloseSCSSAccount(70000, dmy("08/05/2015"), true);
    const std::vector<std::string> closed = accountRows();
    EXPECT_EQ(SCSSClosingRefusal(account(70000), dmy("09/05/2015"), false),
              "Only a running account can be closed; this one is Expired.");
    EXPECT_THROW(CloseSCSSAccount(70000, dmy("09/05/2015"), false), dao::Error);
    EXPECT_EQ(accountRows(), closed);

    UndoSCSSClosure(70000);
    EXPECT_EQ(accountRows(), open);
    EXPECT_EQ(scssClosingFields(70000), "1 - 0");
    EXPECT_THROW(UndoSCSSClosure(70000), dao::Error) << "nothing left to take back";
    EXPECT_THROW(UndoSCSSClosure(9), dao::Error) << "no such account";
    EXPECT_EQ(accountRows(), open);
}

// Inside a caller's transaction that fails later, the closing goes with it.
TEST_F(ScssClosing, TheClosingIsOneTransactionWithTheCallers)
{
    addRunning({1, "10/05/2010", "09/05/2015", "100000"});
    const std::vector<std::string> before = accountRows();
    EXPECT_THROW(dao::inTransaction(kd::gdbPos.workspace(),
                                    [] {
                                        CloseSCSSAccount(1, dmy("09/05/2015"), false);
                                        throw std::runtime_error("later step failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(accountRows(), before);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
