// Closing an MIS account on scratch files with the shipped MIS rates: what a
// closing pays by opening era (deposit part and interest not yet drawn), the
// refusals of a closing day, the status the posting writes on, after and
// before the maturity date and on death, and the undo.
#include "mis_closing_rows.h"
#include "mis_files_base.h"

#include <mis/closure.h>

#include <dao/error.h>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

class MisClosing : public MisFiles {
protected:
    // A running account of `deposit` passed (and opened) on `pass`.
    static void addRunning(std::int32_t id, const std::string& pass, const std::string& maturity,
                           const std::string& deposit = "50000", const std::string& intBal = "0",
                           const std::string& intUpto = "")
    {
        insertAccount({{"MIS_IdNo", id},
                       {"Agnt_Sno", 3},
                       {"Indv_Sno", 2},
                       {"Acnt_No", "M-" + std::to_string(id)},
                       {"Open_Date", dmy(pass)},
                       {"Pass_Date", dmy(pass)},
                       {"Mat_Date", dmy(maturity)},
                       {"MIS_Amt", rs(deposit)},
                       {"Status", 1},
                       {"Int_Bal", rs(intBal)},
                       {"IntDate_Upto", intUpto.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(intUpto))},
                       {"AcMat_Date", dao::Date()},
                       {"AcMat_Amt", rs("0")}});
    }
    static MISClosingAccount account(std::int32_t id)
    {
        const std::optional<MISClosingAccount> a = readMISClosingAccount(id);
        if (!a) throw std::runtime_error("no account " + std::to_string(id));
        return *a;
    }
};

TEST_F(MisClosing, WhatAClosingPaysByEra)
{
    // Deposits of 50,000; monthly interest 333 at 8 % (to 30/11/2011), 342 at 8.2 %.
    addRunning(1, "10/02/2004", "09/02/2010");
    addRunning(2, "20/06/2007", "19/06/2013");
    addRunning(3, "01/01/2008", "31/12/2013");
    addRunning(4, "01/12/2011", "30/11/2016");
    // Interest drawn up to the due of 01/06/2010, 120 of it left undrawn.
    addRunning(5, "01/01/2008", "31/12/2013", "50000", "120", "01/06/2010");
    struct Case {
        std::int32_t id;
        const char* on;
        bool death;
        const char* closeAmt;
        const char* bonus;
        const char* interest;
        const char* payable;
    };
    const Case cases[] = {
        // Opened before 13/02/2006: 3.5 % off in years one and two (none on
        // death), the deposit from three years, 10 % bonus at six.
        {1, "09/02/2006", false, "48250", "0", "7659", "55909"},  // 2 years, 23 months
        {1, "09/02/2006", true, "50000", "0", "7659", "57659"},
        {1, "09/02/2008", false, "50000", "0", "15651", "65651"},   // 4 years, 47 months
        {1, "09/02/2010", false, "55000", "5000", "23976", "78976"},  // on the maturity date: the term's 72 months
        {1, "10/03/2011", false, "55000", "5000", "23976", "78976"},  // after it: the term's 72 months only
        // 13/02/2006 to 07/12/2007: 2 % then 1 %, no bonus.
        {2, "19/06/2008", false, "49000", "0", "3663", "52663"},
        {2, "19/06/2011", false, "49500", "0", "15651", "65151"},
        {2, "19/06/2011", true, "50000", "0", "15651", "65651"},
        {2, "19/06/2013", false, "50000", "0", "23976", "73976"},  // on the maturity date: 72 months
        // From 08/12/2007 to 30/11/2011: the 5 % bonus at six years.
        {3, "31/12/2010", false, "49500", "0", "11655", "61155"},
        {3, "31/12/2013", false, "52500", "2500", "23976", "76476"},
        {3, "31/12/2013", true, "52500", "2500", "23976", "76476"},
        // From 01/12/2011: five years, no bonus.
        {4, "30/11/2012", false, "49000", "0", "3762", "52762"},
        {4, "30/11/2016", false, "50000", "0", "20520", "70520"},  // on the maturity date: 60 months
        {4, "29/11/2016", false, "49500", "0", "20178", "69678"},  // the day before: 59, and 1 % off
        // The balance left undrawn and six dues since the last drawing.
        {5, "31/12/2010", false, "49500", "0", "2118", "51618"},
    };
    for (const Case& c : cases) {
        const MISClosingAmounts v = MISClosingAmount(account(c.id), dmy(c.on), c.death);
        const std::string what = std::to_string(c.id) + " on " + c.on + (c.death ? " (death)" : "");
        EXPECT_EQ(v.closeAmt, rs(c.closeAmt)) << what;
        EXPECT_EQ(v.bonus, rs(c.bonus)) << what;
        EXPECT_EQ(v.interestBal, rs(c.interest)) << what;
        EXPECT_EQ(v.payable, rs(c.payable)) << what;
        EXPECT_EQ(MISClosingDateRefusal(account(c.id), dmy(c.on)), "") << what;
    }
}

// The most any closing could pay: the deposit with its full term's bonus,
// what is left undrawn and every due still to come, whatever the day.
TEST_F(MisClosing, TheMostAClosingCouldPayIsTheWholeTermsDepositBonusAndDues)
{
    addRunning(1, "10/02/2004", "09/02/2010");  // 10 % bonus, 72 dues of 333
    addRunning(3, "01/01/2008", "31/12/2013");  // 5 % bonus
    addRunning(4, "01/12/2011", "30/11/2016");  // no bonus, 60 dues of 342
    addRunning(5, "01/01/2008", "31/12/2013", "50000", "120", "01/06/2010");  // 120 left, 43 dues to come
    addRunning(6, "10/12/2024", "09/12/2029", "75000");  // 60 dues of 463 at 7.4 %
    // Drawn to the last due: nothing but the deposit is left.
    addRunning(7, "01/12/2011", "30/11/2016", "50000", "0", "01/12/2016");
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "78976"}, {3, "76476"}, {4, "70520"}, {5, "66939"}, {6, "102780"}, {7, "50000"},
    };
    for (const auto& [id, most] : cases) EXPECT_EQ(MISClosingMost(account(id)), rs(most)) << id;
}

TEST_F(MisClosing, AClosingDayIsRefusedWithinTheFirstYearAndOnOrBeforeADrawing)
{
    addRunning(1, "31/01/2010", "30/01/2016");
    addRunning(2, "01/12/2011", "30/11/2016");
    addDrawing(2, 40000, "01/06/2013", "2052");
    struct Case {
        std::int32_t id;
        const char* on;
        const char* why;
    };
    const Case cases[] = {
        // Twelve calendar months but not a whole year: the deposit part
        // would pay nothing, so no closing is offered.
        {1, "01/01/2011", kMISWithinFirstYear},
        {1, "31/12/2010", kMISWithinFirstYear},
        {1, "29/01/2011", kMISWithinFirstYear},
        {1, "30/01/2011", ""},
        {1, "15/01/2009", kMISWithinFirstYear},  // before the pass date
        {2, "29/11/2012", kMISDrawnSinceClosing},  // the drawing is told first
        {2, "01/06/2013", kMISDrawnSinceClosing},  // a drawing on the day itself
        {2, "31/05/2013", kMISDrawnSinceClosing},
        {2, "02/06/2013", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MISClosingDateRefusal(account(c.id), dmy(c.on)), c.why) << c.id << " " << c.on;
}

TEST_F(MisClosing, TheStatusPostedOnAfterAndBeforeTheMaturityDateAndOnDeath)
{
    struct Case {
        const char* on;
        bool death;
        const char* stored;
    };
    const Case cases[] = {
        {"30/11/2016", false, "3 30/11/2016 70520"},  // the maturity date itself: all 60 months
        {"01/12/2016", false, "3 01/12/2016 70520"},  // the day after: no more
        {"29/11/2016", false, "4 29/11/2016 69678"},  // 1 % off after four years
        {"29/11/2016", true, "5 29/11/2016 70178"},
        {"30/11/2012", true, "5 30/11/2012 53762"},
    };
    std::int32_t id = 10;
    for (const Case& c : cases) {
        addRunning(++id, "01/12/2011", "30/11/2016");
        const MISClosingAmounts v = MISClosingAmount(account(id), dmy(c.on), c.death);
        CloseMISAccount(id, dmy(c.on), v.payable, c.death);
        EXPECT_EQ(closingFields(id), c.stored) << c.on << (c.death ? " (death)" : "");
    }
}

// A closing is paid on a day that has come: a day after today offers
// nothing and is refused by the posting itself; today's is paid.
TEST_F(MisClosing, AClosingDatedAfterTodayIsRefusedAndWritesNothing)
{
    const dao::ClockScope clock(dmy("30/11/2016"));
    addRunning(1, "01/12/2011", "30/11/2016");
    const std::vector<std::string> before = rowsOf("MIS_Main", "MIS_IdNo");
    EXPECT_EQ(MISClosingDateRefusal(account(1), dmy("01/12/2016")), "Maturity Date can't be after today");
    EXPECT_EQ(MISClosingRefusal(account(1), dmy("01/12/2016"), rs("0")), "Maturity Date can't be after today")
        << "the day is told before the amount";
    for (const char* day : {"01/12/2016", "15/08/2099"}) {
        try {
            CloseMISAccount(1, dmy(day), rs("70178"), false);
            ADD_FAILURE() << day << " was posted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), "Maturity Date can't be after today") << day;
        }
        EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), before) << day;
    }
    CloseMISAccount(1, dmy("30/11/2016"), rs("70178"), false);
    EXPECT_EQ(closingFields(1), "3 30/11/2016 70178");
}

TEST_F(MisClosing, AClosedAccountIsNotClosedAgainAndItsUndoRestoresTheRow)
{
    addRunning(1, "01/12/2011", "30/11/2016");
    const std::vector<std::string> open = rowsOf("MIS_Main", "MIS_IdNo");
    CloseMISAccount(1, dmy("30/11/2016"), rs("70178"), false);
    const std::vector<std::string> closed = rowsOf("MIS_Main", "MIS_IdNo");
    EXPECT_EQ(MISClosingRefusal(account(1), dmy("01/12/2016"), rs("70178")),
              "Only a running account can be closed; this one is Matured.");
    EXPECT_THROW(CloseMISAccount(1, dmy("01/12/2016"), rs("1"), false), dao::Error);
    EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), closed);

    UndoMISClosure(1);
    EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), open);
    EXPECT_EQ(closingFields(1), "1 - 0");
    EXPECT_THROW(UndoMISClosure(1), dao::Error) << "nothing left to take back";
    EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), open);
}

TEST_F(MisClosing, OkIsRefusedWithoutADateOrAnAmountAndForAnAccountNotRunning)
{
    addRunning(1, "01/12/2011", "30/11/2016");
    addRunning(2, "01/12/2011", "30/11/2016");
    kd::gdbPos.execute("UPDATE MIS_Main SET Status = 2 WHERE MIS_IdNo = 2");
    const MISClosingAccount a = account(1);
    EXPECT_EQ(MISClosingRefusal(a, std::nullopt, rs("100")), kMISBadClosing);
    EXPECT_EQ(MISClosingRefusal(a, dmy("30/11/2016"), rs("0")), kMISBadClosing);
    EXPECT_EQ(MISClosingRefusal(a, dmy("30/11/2016"), rs("-5")), kMISBadClosing);
    // A day the amounts would refuse is refused at Ok too, whatever amount is typed.
    EXPECT_EQ(MISClosingRefusal(a, dmy("29/11/2012"), rs("50000")), kMISWithinFirstYear);
    EXPECT_EQ(MISClosingRefusal(a, dmy("30/11/2012"), rs("1")), "");
    EXPECT_EQ(MISClosingRefusal(account(2), dmy("30/11/2016"), rs("70178")),
              "Only a running account can be closed; this one is Transferred.");

    const std::vector<std::string> before = rowsOf("MIS_Main", "MIS_IdNo");
    EXPECT_THROW(CloseMISAccount(1, dmy("29/11/2012"), rs("50000"), false), dao::Error);
    EXPECT_THROW(CloseMISAccount(2, dmy("30/11/2016"), rs("70178"), false), dao::Error);
    EXPECT_THROW(CloseMISAccount(9, dmy("30/11/2016"), rs("70178"), false), dao::Error) << "no such account";
    EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), before);
    EXPECT_FALSE(readMISClosingAccount(9).has_value());
}

// Inside a caller's transaction that fails later, the closing goes with it.
TEST_F(MisClosing, TheClosingIsOneTransactionWithTheCallers)
{
    addRunning(1, "01/12/2011", "30/11/2016");
    const std::vector<std::string> before = rowsOf("MIS_Main", "MIS_IdNo");
    EXPECT_THROW(dao::inTransaction(kd::gdbPos.workspace(),
                                    [] {
                                        CloseMISAccount(1, dmy("30/11/2016"), rs("70178"), false);
                                        throw std::runtime_error("later step failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(rowsOf("MIS_Main", "MIS_IdNo"), before);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
