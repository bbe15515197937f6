// Dishonouring a PPF cheque deposit and taking the mark back: the account's
// years as if the deposit had never been posted, its own part above the
// ceiling taken off, the same row restored, refusals that write nothing.
#include "ppf_fixture.h"
#include "edited_choice_double.h"

#include <ppf/dishonour.h>
#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

namespace T = data::rules::PPFTranType;

class PPFDisHonour : public testing::PPFFilesAt8 {
protected:
    struct Step {
        std::int16_t type;
        const char* date;
        const char* amount;
        const char* penalty;
        const char* backPay;
        std::int16_t depoBy;
    };
    // Passed 10 April 2010. The cheque of 10/08/2011 passes 2011-12's
    // ceiling of 70000 by 5000; the one of 15/05/2013 makes the missed
    // 2012-13 good with its fee and back payment; 10/06/2014 passes the
    // ceiling of 150000 by 2000.
    static std::vector<Step> dhSteps()
    {
        return {
            {T::Deposit, "10/04/2010", "5000", "0", "0", 2},
            {T::Deposit, "05/07/2011", "65000", "0", "0", 3},
            {T::Deposit, "10/08/2011", "10000", "0", "0", 3},
            {kBringUpType, "20/04/2012", "0", "0", "0", 2},
            {T::Deposit, "15/05/2013", "2000", "50", "500", 3},
            {T::Deposit, "10/06/2014", "152000", "0", "0", 3},
            {kBringUpType, "02/05/2015", "0", "0", "0", 2},
        };
    }
    static void dhAccount(std::int32_t id)
    {
        addAccount(id, "10/04/2010");
        kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0, Acnt_Status = 1 "
                           "WHERE PPF_Idno = ?",
                           dao::opt::FailOnError, {dmy("31/03/2026"), id});
    }
    // Posts the steps to `id`, leaving out the one dated `skip`; the numbers
    // of the deposits posted, by date.
    static std::map<std::string, std::int32_t> dhPost(std::int32_t id, const std::string& skip = {})
    {
        std::map<std::string, std::int32_t> numbers;
        for (const Step& s : dhSteps()) {
            if (s.date == skip) continue;
            PPFTranRecord r = posting(id, s.type, s.date, s.amount);
            r.penalty = rs(s.penalty);
            r.backPay = rs(s.backPay);
            r.depoBy = s.depoBy;
            if (s.depoBy == 3) {
                r.chkBank = "State Bank";
                r.chkNo = std::string("C") + s.date;
                r.chkDate = dmy(s.date);
                r.bankSno = 7;
            }
            r.chlnNo = "CH-1";
            numbers[s.date] = PostPPFTran(r);
        }
        return numbers;
    }
    // The account's years, for comparing two accounts: balances, deposits
    // and a default year's fee (the numbers differ between accounts).
    static std::vector<std::string> dhYears(std::int32_t id)
    {
        std::vector<std::string> out;
        for (const PPFYear& y : PPFYear::ofAccount(kd::gdbPos, id))
            out.push_back(y.finYearB.toDmy() + " open " + y.openBal.toString() + " depo " + y.depoAmt.toString() +
                          "/" + std::to_string(y.depoCnt) + " fee " + std::to_string(y.pnltAmt) + " interest " +
                          y.depoInt.toString() + " close " + y.closeBal.toString());
        return out;
    }
    // Every ledger row; the year-end rows a close re-makes take new numbers.
    static std::vector<std::string> dhLedger()
    {
        std::vector<std::string> out;
        for (const char* t : {"PPF_Main", "PPF_FinYr"})
            for (const std::string& r : rowsOf(t, t == std::string("PPF_Main") ? "PPF_Idno" : "PPF_Idno, FinYearB"))
                out.push_back(r);
        static const std::regex number("Tran_Idno=[^;]*;");
        for (const std::string& r : rowsOf("PPF_Tran", "PPF_Idno, Tran_Date, Tran_Type, Tran_Amt"))
            out.push_back(std::regex_replace(r, number, ""));
        return out;
    }
    // The ledger equals one recalculated from the account's first year.
    static void dhExpectRecalculated(std::int32_t id)
    {
        const std::vector<std::string> stored = dhLedger();
        ReCalcPPFAcnt(id, dmy("01/04/2010"));
        EXPECT_EQ(dhLedger(), stored);
    }
    void clearLedger()
    {
        for (const char* t : {"PPF_Main", "PPF_FinYr", "PPF_Tran"}) kd::gdbPos.execute(std::string("DELETE FROM ") + t);
    }
};

TEST_F(PPFDisHonour, ADishonouredDepositLeavesTheYearsAsIfNeverPostedAndComesBackUnderItsNumber)
{
    struct Case {
        const char* deposit;      // date of the cheque dishonoured
        const char* year;         // its financial year
        const char* wantDepoAmt;  // that year's deposits once dishonoured
        int wantDepoCnt;
        int wantFee;              // that year's default fee once dishonoured
        const char* wantNonBar;   // the account's Non_IntBarBal once dishonoured
    };
    const std::vector<Case> cases{
        // An earlier year than the latest: recalculated from its own year.
        {"10/08/2011", "01/04/2011", "65000", 1, 0, "2000"},
        // The deposit above the ceiling, alone in 2014-15: only its own 2000
        // goes, and the year the bring-up of 2015 closed becomes a default year.
        {"10/06/2014", "01/04/2014", "500", 0, 50, "5000"},
        // The deposit that made 2012-13 good and alone kept 2013-14 up: 2012-13
        // closes on its own deposits again, and 2013-14, closed by the deposit of
        // 2014, becomes a default year as it would be without the cheque.
        {"15/05/2013", "01/04/2013", "500", 0, 50, "7000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deposit);
        clearLedger();
        dhAccount(1);
        const std::map<std::string, std::int32_t> n = dhPost(1);
        dhAccount(2);
        dhPost(2, c.deposit);
        const std::int32_t tranId = n.at(c.deposit);
        const PPFTransaction posted = storedTran(tranId);
        const PPFAccount before = storedAccount(1);
        ASSERT_EQ(before.nonIntBarBal, rs("7000"));
        const std::vector<std::string> ledgerBefore = dhLedger();

        EXPECT_EQ(PPFPostDisHonour({{tranId, true, dmy("18/09/2015")}}), 1);
        const PPFTransaction flagged = storedTran(tranId);
        EXPECT_TRUE(flagged.isDisHonoured);
        EXPECT_EQ(flagged.disHonouredDate, dmy("18/09/2015"));
        const PPFAccount after = storedAccount(1);
        EXPECT_EQ(after.nonIntBarBal, rs(c.wantNonBar));
        EXPECT_EQ(after.noOfUse, before.noOfUse - 1);
        EXPECT_EQ(storedYear(1, c.year).depoAmt, rs(c.wantDepoAmt));
        EXPECT_EQ(storedYear(1, c.year).depoCnt, c.wantDepoCnt);
        EXPECT_EQ(storedYear(1, c.year).pnltAmt, c.wantFee);
        // The years equal an account that never had the deposit.
        EXPECT_EQ(dhYears(1), dhYears(2));
        EXPECT_EQ(after.totAmt, storedAccount(2).totAmt);
        EXPECT_EQ(after.nonIntBarBal, storedAccount(2).nonIntBarBal);
        EXPECT_NE(after.totAmt, before.totAmt);
        dhExpectRecalculated(1);

        // Taken back: the same row, its fee and split, and the ledger as it was.
        EXPECT_EQ(PPFPostDisHonour({{tranId, false, {}}}), 1);
        const PPFTransaction restored = storedTran(tranId);
        EXPECT_FALSE(restored.isDisHonoured);
        EXPECT_TRUE(restored.disHonouredDate.isZero());
        EXPECT_EQ(restored.tranAmt, posted.tranAmt);
        EXPECT_EQ(restored.nonIntBarAmt, posted.nonIntBarAmt);
        EXPECT_EQ(restored.pnltAmt, posted.pnltAmt);
        EXPECT_EQ(restored.chkNo, posted.chkNo);
        EXPECT_EQ(restored.bankSno, posted.bankSno);
        EXPECT_EQ(dhLedger(), ledgerBefore);
        dhExpectRecalculated(1);
    }
}

// A credit the user edited is asked about before the one transaction opens,
// and the answer decides the year the dishonoured cheque changes.
TEST_F(PPFDisHonour, AnEditedCreditIsAskedOutsideTheTransactionAndTheAnswerKept)
{
    struct Case {
        const char* answer;
        const char* wantInterest;  // 2011-12's once the cheque is out
    };
    const std::vector<Case> cases{{"5000", "5000"}, {"4329", "4329"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        clearLedger();
        dhAccount(1);
        const std::int32_t cheque = dhPost(1).at("10/08/2011");
        // The credit of 31/03/2012 was edited from 4563 to 5000 by hand.
        kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 5000, Edit_Amt = 4563, ReCal_Int = True "
                           "WHERE PPF_Idno = 1 AND Tran_Type = ? AND Tran_Date = ?",
                           dao::opt::FailOnError, {static_cast<int>(T::IntCredit), dmy("31/03/2012")});
        std::vector<EditedCredit> asked;
        bool openWhileAsked = false;
        editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
            asked.push_back(q);
            openWhileAsked = openWhileAsked || dao::anyTransactionOpen();
            return rs(c.answer);
        }));
        const int posted = PPFPostDisHonour({{cheque, true, dmy("01/09/2011")}});
        editedInterestChoice().clear();
        EXPECT_EQ(posted, 1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].yearEnd, dmy("31/03/2012"));
        EXPECT_EQ(asked[0].recalculated, rs("4329"));
        EXPECT_EQ(asked[0].stored, rs("5000"));
        EXPECT_FALSE(openWhileAsked) << "asked inside a transaction";
        EXPECT_TRUE(storedTran(cheque).isDisHonoured);
        EXPECT_EQ(storedYear(1, "01/04/2011").depoInt, rs(c.wantInterest));
        EXPECT_EQ(storedYear(1, "01/04/2011").depoAmt, rs("65000"));
    }
}

// Two accounts' credits of the same year end are two questions, each
// answer kept for its own account.
TEST_F(PPFDisHonour, EachAccountsEditedCreditKeepsItsOwnAnswer)
{
    std::map<std::int32_t, std::int32_t> cheques;
    for (std::int32_t id : {1, 2}) {
        dhAccount(id);
        cheques[id] = dhPost(id).at("10/08/2011");
    }
    // Edited by hand: account 1's credit of 31/03/2012 to 5000, account 2's to 6000.
    for (const auto& [id, amount] : std::vector<std::pair<int, int>>{{1, 5000}, {2, 6000}})
        kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = ?, Edit_Amt = 4563, ReCal_Int = True "
                           "WHERE PPF_Idno = ? AND Tran_Type = ? AND Tran_Date = ?",
                           dao::opt::FailOnError, {amount, id, static_cast<int>(T::IntCredit), dmy("31/03/2012")});
    std::vector<dao::Currency> asked;
    // Keeps 5000, takes the calculated interest instead of 6000.
    const EditedCreditChoice choice = [&](const EditedCredit& q) {
        asked.push_back(q.stored);
        return q.stored == rs("5000") ? q.stored : q.recalculated;
    };
    EXPECT_EQ(PPFPostDisHonour({{cheques[1], true, dmy("01/09/2011")}, {cheques[2], true, dmy("01/09/2011")}},
                               kd::gdbPos, kd::gdbRates, choice),
              2);
    EXPECT_EQ(asked, (std::vector<dao::Currency>{rs("5000"), rs("6000")}));
    EXPECT_EQ(storedYear(1, "01/04/2011").depoInt, rs("5000"));
    EXPECT_EQ(storedYear(2, "01/04/2011").depoInt, rs("4329"));
}

TEST_F(PPFDisHonour, TheFeeAndSplitOfTheDepositsAreThoseOfThePostings)
{
    // What the scenario above relies on, stated once.
    dhAccount(1);
    const std::map<std::string, std::int32_t> n = dhPost(1);
    EXPECT_EQ(storedTran(n.at("10/08/2011")).nonIntBarAmt, rs("5000"));
    EXPECT_EQ(storedTran(n.at("10/06/2014")).nonIntBarAmt, rs("2000"));
    EXPECT_EQ(storedTran(n.at("15/05/2013")).pnltAmt, rs("50"));
    EXPECT_EQ(storedYear(1, "01/04/2012").depoAmt, rs("500"));
}

TEST_F(PPFDisHonour, MarksThatChangeNothingWriteNothing)
{
    dhAccount(1);
    const std::map<std::string, std::int32_t> n = dhPost(1);
    const std::int32_t cheque = n.at("05/07/2011");
    ASSERT_EQ(PPFPostDisHonour({{cheque, true, dmy("01/09/2011")}}), 1);
    const std::vector<std::string> ledger = dhLedger();
    struct Case {
        const char* what;
        PPFDisHonourMark mark;
    };
    const std::vector<Case> cases{
        {"already dishonoured, another date", {cheque, true, dmy("05/09/2011")}},
        {"honoured and left so", {n.at("10/08/2011"), false, dmy("05/09/2011")}},
        {"no longer on file", {9999, true, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PPFPostDisHonour({c.mark}), 0);
        EXPECT_EQ(dhLedger(), ledger);
    }
    EXPECT_EQ(storedTran(cheque).disHonouredDate, dmy("01/09/2011"));
}

TEST_F(PPFDisHonour, NoDateTakesTheProgramsDay)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2015, 11, 3, 16, 30, 0));
    dhAccount(1);
    const std::int32_t cheque = dhPost(1).at("05/07/2011");
    ASSERT_EQ(PPFPostDisHonour({{cheque, true, {}}}), 1);
    EXPECT_EQ(storedTran(cheque).disHonouredDate, dmy("03/11/2015"));
}

TEST_F(PPFDisHonour, AnAccountNotOpenIsRefusedAndNothingIsWritten)
{
    struct Case {
        int status;
        const char* message;
    };
    const std::vector<Case> cases{{0, "A/c is Not Passed"}, {3, "A/c is Matured"}, {4, "A/c is Prematured"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        clearLedger();
        dhAccount(1);
        dhAccount(2);
        const std::int32_t fine = dhPost(1).at("05/07/2011");
        const std::int32_t closed = dhPost(2).at("10/08/2011");
        kd::gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = ? WHERE PPF_Idno = 2", dao::opt::FailOnError, {c.status});
        const std::vector<std::string> ledger = dhLedger();
        // The open account's mark comes first: it is rolled back with the rest.
        try {
            PPFPostDisHonour({{fine, true, dmy("01/09/2011")}, {closed, true, dmy("01/09/2011")}});
            ADD_FAILURE() << "not refused";
        } catch (const PPFDisHonourRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(dao::anyTransactionOpen());
        EXPECT_EQ(dhLedger(), ledger);
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
