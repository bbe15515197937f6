// Recalculating a PPF account from a past year: deposits within the
// ceiling, interest carried year to year, missing years added, the
// question about edited interest credits asked before the write, and a
// recalculation of a posted ledger changing nothing.
#include "ppf_fixture.h"
#include "edited_choice_double.h"

#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <kd/data/rules_codes.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace T = data::rules::PPFTranType;

// The tests build a small ledger straight in the tables, run a recalculation and read the rows
// back. The helpers write by SQL rather than by posting, so a ledger can hold figures that
// disagree with its own transactions, and a correct result must then come from the walk. The
// fixture, as its name and the expected interest say, works at 8 per cent unless a test adds a
// rate.
class PPFRecalc : public testing::PPFFilesAt8 {
protected:
    // editedInterestChoice() is shared by the whole process. If a test ends early, by an exception
    // for instance, the choice it provided would stay for the next test, with references to locals
    // that no longer exist.
    void TearDown() override
    {
        editedInterestChoice().clear();
        PPFFiles::TearDown();
    }

    // The caller chooses tranId, and it must be unique across accounts because the later updates
    // find a row by that number alone. Edit_Amt and ReCal_Int start at 0, so a row counts as
    // unedited until edited() marks it.
    static void tran(std::int32_t tranId, std::int32_t id, const std::string& date, std::int16_t type,
                     const std::string& amount, bool machGen = false)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, "
                           "ReCal_Int, Mach_Gen, IsDisHonoured, Depo_By) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 0, 2)",
                           dao::opt::FailOnError, {tranId, id, dmy(date), type, rs(amount), machGen});
    }
    // Marks a credit that tran() has already inserted: Tran_Amt keeps the edited figure, Edit_Amt
    // takes the figure from before the edit. For a credit changed from 1824 to 2000, the row is
    // inserted with 2000 and before is "1824".
    static void edited(std::int32_t tranId, const std::string& before, bool reCalInt)
    {
        kd::gdbPos.execute("UPDATE PPF_Tran SET Edit_Amt = ?, ReCal_Int = ? WHERE Tran_Idno = ?",
                           dao::opt::FailOnError, {rs(before), reCalInt, tranId});
    }
    // Stores the figures as given, with no check against the transactions. The year's end is
    // worked out from its first day, and the interest and deduction start at 0, so any interest
    // found later was put there by the recalculation.
    static void yearRow(std::int32_t id, const std::string& begin, const std::string& open, const std::string& depo,
                        int count, const std::string& close)
    {
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, "
                           "Depo_Int, Int_Ded, Close_Bal, Is_ForzenCB) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 0)",
                           dao::opt::FailOnError,
                           {id, dmy(begin), FinYearEnd(dmy(begin)), rs(open), rs(depo), count, rs(close)});
    }
    // Lets a loop over cases build the same ledger again under the same account and transaction
    // numbers. The rates are left alone, so a rate added by a test would last through its
    // remaining cases.
    static void clearLedger()
    {
        for (const char* table : {"PPF_Tran", "PPF_FinYr", "PPF_Main"})
            kd::gdbPos.execute(std::string("DELETE FROM ") + table, dao::opt::FailOnError);
    }
    // A missing row fails the test but does not stop it: a default PPFYear comes back, and the
    // checks that follow then report their own differences.
    static PPFYear year(std::int32_t id, const std::string& begin)
    {
        PPFYear y;
        EXPECT_TRUE(PPFYear::find(kd::gdbPos, id, dmy(begin), y)) << begin;
        return y;
    }
    static PPFAccount account(std::int32_t id)
    {
        PPFAccount a;
        EXPECT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        return a;
    }
    // The account's rows of one type on one day, as amounts by number.
    static std::vector<dao::Currency> amountsOn(std::int32_t id, std::int16_t type, const std::string& date)
    {
        std::vector<dao::Currency> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == type && t.tranDate == dmy(date)) out.push_back(t.tranAmt);
        return out;
    }
    // Returns the first credit of that day and would not notice a second one. Where a doubled
    // credit is possible, check the number of rows with amountsOn as well.
    static PPFTransaction creditOn(std::int32_t id, const std::string& date)
    {
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == T::IntCredit && t.tranDate == dmy(date)) return t;
        ADD_FAILURE() << "no interest credit on " << date;
        return {};
    }

    // Passed 1 April 2010; 10000 on 5 April 2010 and 12000 on 3 April 2011,
    // at 8 per cent all along. Stale figures everywhere the walk rewrites.
    static void threeYears()
    {
        addAccount(1, "01/04/2010");
        // The deposit figure, the count and the closing balance are wrong on purpose. The opening
        // balance of 0 is not: a first year that opens with a balance makes the walk start there,
        // whatever year was asked for.
        yearRow(1, "01/04/2010", "0", "5", 3, "1");
        yearRow(1, "01/04/2011", "999", "0", 0, "2");
        yearRow(1, "01/04/2012", "5", "0", 0, "3");
        tran(1, 1, "05/04/2010", T::Deposit, "10000");
        // The year earns 800, so this 700 has to be replaced. It carries no Edit_Amt, which is why
        // the replacement raises no question.
        tran(2, 1, "31/03/2011", T::IntCredit, "700", true);
        tran(3, 1, "03/04/2011", T::Deposit, "12000");
        // There is no interest credit for 31/03/2012, so a recalculation has to add one, and the
        // tests about edited credits insert theirs as number 6. This deduction has no loan behind
        // it and must be gone after the walk.
        tran(4, 1, "31/03/2012", T::LoanIntDeduction, "30", true);
        tran(5, 1, "31/03/2013", T::IntCredit, "1", true);
    }
    // Compares the whole year row with figures worked out by hand. It also requires Int_Ded to be
    // zero, so it suits only years without loan interest.
    static void expectYear(std::int32_t id, const std::string& begin, const std::string& open,
                           const std::string& depo, int count, const std::string& interest, const std::string& close)
    {
        const PPFYear y = year(id, begin);
        EXPECT_EQ(y.openBal, rs(open)) << begin;
        EXPECT_EQ(y.depoAmt, rs(depo)) << begin;
        EXPECT_EQ(y.depoCnt, count) << begin;
        EXPECT_EQ(y.depoInt, rs(interest)) << begin;
        EXPECT_EQ(y.intDed, dao::Currency()) << begin;
        EXPECT_EQ(y.closeBal, rs(close)) << begin;
    }
};

TEST_F(PPFRecalc, HasTranAfterCountsEveryRowOnOrAfterTheDate)
{
    addAccount(1, "01/04/2010");
    addAccount(2, "01/04/2010");
    tran(1, 1, "10/05/2010", T::Deposit, "500");
    tran(2, 1, "01/06/2011", T::Deposit, "500");
    kd::gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = -1 WHERE Tran_Idno = 2");
    tran(3, 2, "01/01/2020", T::IntCredit, "10", true);
    struct Case {
        std::int32_t id;
        const char* date;
        bool want;
    };
    // The dates sit on both sides of each row's day, because the day itself must count: 01/06/2011
    // finds the row of that date and 02/06/2011 finds nothing. Account 2's row of 2020 must not
    // leak into account 1's answers.
    for (const Case& c : std::vector<Case>{{1, "10/05/2010", true},
                                           {1, "11/05/2010", true},   // the dishonoured row still counts
                                           {1, "01/06/2011", true},
                                           {1, "02/06/2011", false},
                                           {2, "01/01/2020", true},   // a machine-made row counts too
                                           {2, "02/01/2020", false}})
        EXPECT_EQ(HasTranAfter(c.id, dmy(c.date)), c.want) << c.id << " " << c.date;
}

TEST_F(PPFRecalc, SumDepoInLimitTakesEachDepositUpToTheCeiling)
{
    struct Case {
        const char* what;
        const char* yearStart;
        std::vector<std::pair<const char*, const char*>> deposits;  // date, amount
        const char* want;
        int wantCount;
    };
    // In the first case 100000 is taken whole, then 50000 of the second deposit, and the third
    // adds neither amount nor count. In the second, 60000 fits under 70000 in June, and by
    // December the ceiling is 100000, so 40000 of the 50000 counts. In the third, 800 and 900 fall
    // on the first and last day of the year and both belong to it.
    const std::vector<Case> cases{
        {"ceiling 150000: the second deposit counts up to it, the third not at all",
         "01/04/2015",
         {{"10/04/2015", "100000"}, {"10/05/2015", "100000"}, {"10/06/2015", "10000"}},
         "150000",
         2},
        {"the ceiling of each deposit's date: 70000 until November 2011, 100000 from December",
         "01/04/2011",
         {{"10/06/2011", "60000"}, {"10/12/2011", "50000"}},
         "100000",
         2},
        {"deposits of other years are left out",
         "01/04/2012",
         {{"31/03/2012", "700"}, {"01/04/2012", "800"}, {"31/03/2013", "900"}, {"01/04/2013", "1000"}},
         "1700",
         2},
    };
    // Each case gets its own account, so nothing has to be cleared between them. The transaction
    // number runs on across the accounts because it must not repeat.
    std::int32_t id = 0;
    std::int32_t tranId = 0;
    for (const Case& c : cases) {
        ++id;
        addAccount(id, "01/04/2010");
        yearRow(id, c.yearStart, "0", "0", 0, "0");
        for (const auto& [date, amount] : c.deposits) tran(++tranId, id, date, T::Deposit, amount);
        // No real count is -1, so a function that left the count untouched would be caught.
        std::int16_t count = -1;
        EXPECT_EQ(SumDepoInLimit(id, year(id, c.yearStart), count), rs(c.want)) << c.what;
        EXPECT_EQ(count, c.wantCount) << c.what;
        // The form without a count must give the same sum as the one with it.
        EXPECT_EQ(SumDepoInLimit(id, year(id, c.yearStart)), rs(c.want)) << c.what;
    }
}

TEST_F(PPFRecalc, SumDepoInLimitLeavesOutDishonouredDepositsAndBackPayments)
{
    addAccount(1, "01/04/2010");
    yearRow(1, "01/04/2012", "0", "0", 0, "0");
    // A missed year made good by deposit 2: its minimum of 500 was paid with it.
    yearRow(1, "01/04/2013", "0", "500", 0, "0");
    // The made-good year points at the deposit that paid for it through Tran_Idno. That link,
    // together with the penalty on the deposit itself, is what lets the sum tell back payment from
    // the deposit of the current year.
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Pnlt_Amt = 50, Tran_Idno = 2 WHERE FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2013")});
    yearRow(1, "01/04/2014", "0", "0", 0, "0");
    tran(1, 1, "10/05/2014", T::Deposit, "4000");
    kd::gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = -1 WHERE Tran_Idno = 1");
    tran(2, 1, "12/05/2014", T::Deposit, "2500");
    kd::gdbPos.execute("UPDATE PPF_Tran SET Pnlt_Amt = 50 WHERE Tran_Idno = 2");
    // A loan repayment in the same year is money paid in but not a deposit, so it must change
    // neither the sum nor the count.
    tran(3, 1, "12/06/2014", T::LoanRepay, "300");

    std::int16_t count = 0;
    // Deposit 2 brought 2500, of which 500 went to the missed year, leaving 2000. The dishonoured
    // 4000 and the repayment of 300 are out, so one deposit is counted.
    EXPECT_EQ(SumDepoInLimit(1, year(1, "01/04/2014"), count), rs("2000"));
    EXPECT_EQ(count, 1);
    // Without the fees the deposit paid no back payment: it counts whole.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Pnlt_Amt = 0 WHERE Tran_Idno = 2");
    EXPECT_EQ(SumDepoInLimit(1, year(1, "01/04/2014"), count), rs("2500"));
    // The made-good year keeps its minimum.
    EXPECT_EQ(SumDepoInLimit(1, year(1, "01/04/2013"), count), rs("500"));
}

TEST_F(PPFRecalc, CarriesEachYearsClosingBalanceIntoTheNext)
{
    threeYears();
    // The first year earns 8 per cent of 10000, 800, and closes at 10800. With 12000 more the
    // second has 22800, earns 1824 and closes at 24624. The third earns 1969.92, rounded to 1970,
    // and closes at 26594. An error in one year would therefore show in those after it.
    ReCalcPPFAcnt(1, dmy("01/04/2010"));

    expectYear(1, "01/04/2010", "0", "10000", 1, "800", "10800");
    expectYear(1, "01/04/2011", "10800", "12000", 1, "1824", "24624");
    expectYear(1, "01/04/2012", "24624", "0", 0, "1970", "26594");
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_FinYr"), 3) << "no year without transactions is added";
    EXPECT_EQ(amountsOn(1, T::IntCredit, "31/03/2011"), std::vector<dao::Currency>{rs("800")});
    EXPECT_EQ(amountsOn(1, T::IntCredit, "31/03/2012"), std::vector<dao::Currency>{rs("1824")});
    EXPECT_EQ(amountsOn(1, T::IntCredit, "31/03/2013"), std::vector<dao::Currency>{rs("1970")});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Type = 6"), 0) << "no loan, no deduction";
    // The account's total follows the closing balance of the last year walked.
    EXPECT_EQ(account(1).totAmt, rs("26594"));
}

// The walk holds every rate, later ones too: each month takes the latest
// dated before its end, so a rate from the next April leaves March alone.
TEST_F(PPFRecalc, EachMonthOfTheWalkTakesTheLatestRateBeforeItsEnd)
{
    // Two rates are added to the 8 per cent, one inside the year and one dated the day after it
    // ends. If March took the later rate, it would earn 40 instead of 120 and the year 1120
    // instead of 1200.
    addRate("01/10/2010", 12.0, 1);
    addRate("01/04/2011", 4.0, 1);
    addAccount(1, "01/04/2005");
    yearRow(1, "01/04/2010", "12000", "0", 0, "0");
    ReCalcPPFAcnt(1, dmy("01/04/2010"));
    // April to September 12000 x 8 / 1200 = 80 a month; October to March at 12: 120.
    expectYear(1, "01/04/2010", "12000", "0", 0, "1200", "13200");
}

TEST_F(PPFRecalc, AddsMissingYearsWhileTransactionsFollow)
{
    threeYears();
    // This deposit is two years past the last stored one. 2013-14 has no transaction of its own
    // but must be added too, since it carries the balance forward. In 2014-15 the 28722 earns
    // 2297.76 and the 5000 earns 333.33 over the ten months from June, together 2631 after
    // rounding.
    tran(6, 1, "10/05/2014", T::Deposit, "5000");
    // The walk opens with the start year's stored balance.
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Open_Bal = 10800 WHERE FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2011")});
    ReCalcPPFAcnt(1, dmy("01/04/2011"));

    expectYear(1, "01/04/2012", "24624", "0", 0, "1970", "26594");
    // 8 per cent of 26594 is 2127.52, which rounds to 2128; an added year earns interest just as a
    // stored one does.
    expectYear(1, "01/04/2013", "26594", "0", 0, "2128", "28722");
    // The deposit on the 10th counts from June.
    expectYear(1, "01/04/2014", "28722", "5000", 1, "2631", "36353");
    PPFYear none;
    EXPECT_FALSE(PPFYear::find(kd::gdbPos, 1, dmy("01/04/2015"), none));
    EXPECT_EQ(year(1, "01/04/2014").finYearE, dmy("31/03/2015"));
    EXPECT_EQ(account(1).totAmt, rs("36353"));
}

TEST_F(PPFRecalc, AYearIsAddedOnlyWhenARowFallsOnOrAfterItsFirstDay)
{
    struct Case {
        const char* date;
        bool dishonoured;
        bool added;  // the year from 01/04/2015
    };
    // The deposit of 31/03/2015 still belongs to 2014-15, so the walk stops after adding that
    // year. One day later the same deposit calls for 2015-16 as well, and nothing calls for the
    // year after it.
    for (const Case& c : std::vector<Case>{{"31/03/2015", false, false},
                                           {"01/04/2015", false, true},
                                           {"01/04/2015", true, true}}) {  // a dishonoured row counts too
        // Clearing comes first in the loop because threeYears inserts the same numbers on each
        // pass.
        clearLedger();
        threeYears();
        tran(6, 1, c.date, T::Deposit, "5000");
        if (c.dishonoured) kd::gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = -1 WHERE Tran_Idno = 6");
        ReCalcPPFAcnt(1, dmy("01/04/2011"));
        PPFYear y;
        EXPECT_TRUE(PPFYear::find(kd::gdbPos, 1, dmy("01/04/2014"), y)) << c.date;
        EXPECT_EQ(PPFYear::find(kd::gdbPos, 1, dmy("01/04/2015"), y), c.added) << c.date << " " << c.dishonoured;
        EXPECT_FALSE(PPFYear::find(kd::gdbPos, 1, dmy("01/04/2016"), y)) << c.date;
    }
}

TEST_F(PPFRecalc, StartsFromTheFirstYearWhenItOpensWithABalance)
{
    threeYears();
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Open_Bal = 1000 WHERE FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2010")});
    // The walk is asked to start at 2012-13, yet the two years before it must be rewritten,
    // because the first stored year opens with 1000. The stale 999 in 2011-12 then gives way to
    // 11880, and 23880 at 8 per cent gives 1910.40, rounded to 1910.
    ReCalcPPFAcnt(1, dmy("01/04/2012"));
    // 11000 after the 5 April deposit: 73.3333 a month.
    expectYear(1, "01/04/2010", "1000", "10000", 1, "880", "11880");
    expectYear(1, "01/04/2011", "11880", "12000", 1, "1910", "25790");
}

TEST_F(PPFRecalc, AStartYearWithoutARowChangesNothing)
{
    threeYears();
    const auto years = rowsOf("PPF_FinYr", "FinYearB");
    const auto trans = rowsOf("PPF_Tran", "Tran_Idno");
    const auto main = rowsOf("PPF_Main", "PPF_Idno");
    // 2009-10 lies before the first stored year. The call returns without an error and does not
    // move on to the next year that has a row, as the snapshots taken before it show.
    ReCalcPPFAcnt(1, dmy("01/04/2009"));
    EXPECT_EQ(rowsOf("PPF_FinYr", "FinYearB"), years);
    EXPECT_EQ(rowsOf("PPF_Tran", "Tran_Idno"), trans);
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), main);
}

TEST_F(PPFRecalc, AnAccountThatIsGoneIsRefused)
{
    // Unlike a missing start year, which is passed over quietly, a missing account raises an error
    // that the caller has to handle.
    EXPECT_THROW(ReCalcPPFAcnt(9, dmy("01/04/2010")), dao::Error);
}

TEST_F(PPFRecalc, AnEditedCreditThatDiffersIsAskedAboutBeforeTheWrite)
{
    // The 2011-12 credit was edited from 1824 to 2000; 1824 is what the
    // year earns.
    enum class Hook { Installed, Passed, None };
    // The hook says how the choice reaches the recalculation: installed for the whole process,
    // passed as an argument, or not there at all. The last three figures show how far the answer
    // carries, into the closing balance of 2011-12 and the interest and balance of the next year.
    struct Case {
        const char* what;
        Hook hook;
        const char* answer;  // the amount the window hands back
        const char* wantCredit;
        const char* wantEditAmt;
        const char* wantClose1112;
        const char* wantInt1213;
        const char* wantClose1213;
    };
    // Keeping 2000 closes 2011-12 at 10800 + 12000 + 2000 = 24800, and the next year earns 1984 on
    // it. Taking 1824 gives 24624 and 1970. An amount of 0 means no choice was made and leads to
    // the calculated interest, as does having nobody to ask. Edit_Amt stays 1824 while the credit
    // remains edited and becomes 0 once it is calculated again.
    const std::vector<Case> cases{
        {"the edited interest kept", Hook::Installed, "2000", "2000", "1824", "24800", "1984", "26784"},
        {"the edited interest kept, chosen by the caller", Hook::Passed, "2000", "2000", "1824", "24800", "1984",
         "26784"},
        {"the calculated interest chosen", Hook::Installed, "1824", "1824", "0", "24624", "1970", "26594"},
        {"the window closed without a choice", Hook::Installed, "0", "1824", "0", "24624", "1970", "26594"},
        {"nothing to ask with", Hook::None, "", "1824", "0", "24624", "1970", "26594"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeYears();
        tran(6, 1, "31/03/2012", T::IntCredit, "2000", true);
        edited(6, "1824", true);

        std::vector<EditedCredit> asked;
        bool openWhileAsked = false;
        // The question may wait for a person, so it must come while no transaction is open. The
        // flag is read inside the callback because after the call it would be too late to tell.
        const EditedCreditChoice choice = [&](const EditedCredit& q) {
            asked.push_back(q);
            openWhileAsked = dao::anyTransactionOpen();
            return rs(c.answer);
        };
        if (c.hook == Hook::Installed) editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice(choice));
        // A null choice falls back on the installed one, which is how the Installed cases get
        // their answer. With neither, the recalculation goes on without asking.
        ReCalcPPFAcnt(1, dmy("01/04/2010"), kd::gdbPos, kd::gdbRates, c.hook == Hook::Passed ? choice : nullptr);
        // Cleared before the checks, because a failing ASSERT below leaves the test at once and
        // would skip a later clear.
        editedInterestChoice().clear();

        if (c.hook == Hook::None) {
            EXPECT_TRUE(asked.empty());
        } else {
            // This has to be an ASSERT: the lines after it read asked[0], which does not exist if
            // nothing was asked.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].yearEnd, dmy("31/03/2012"));
            EXPECT_EQ(asked[0].recalculated, rs("1824"));
            EXPECT_EQ(asked[0].stored, rs("2000"));
            EXPECT_EQ(asked[0].ppfId, 1);
            EXPECT_FALSE(openWhileAsked) << "asked inside a transaction";
        }
        const PPFTransaction credit = creditOn(1, "31/03/2012");
        EXPECT_EQ(credit.tranAmt, rs(c.wantCredit));
        EXPECT_EQ(credit.editAmt, rs(c.wantEditAmt));
        // creditOn sees only the first credit of the day, so this line is what shows the old
        // credit was replaced and not joined by a second one.
        EXPECT_EQ(amountsOn(1, T::IntCredit, "31/03/2012").size(), 1u);
        EXPECT_EQ(year(1, "01/04/2011").depoInt, rs(c.wantCredit));
        EXPECT_EQ(year(1, "01/04/2011").closeBal, rs(c.wantClose1112));
        EXPECT_EQ(year(1, "01/04/2012").depoInt, rs(c.wantInt1213));
        EXPECT_EQ(year(1, "01/04/2012").closeBal, rs(c.wantClose1213));

        clearLedger();
    }
}

// The window's question and the recalculation's read an answer by the same
// rule: only the edited amount handed back keeps it.
TEST_F(PPFRecalc, AnAnswerKeepsTheEditedCreditOnlyWhenItIsTheEditedAmount)
{
    const EditedCredit q{dmy("31/03/2012"), rs("1824"), rs("2000")};
    struct Case {
        const char* what;
        const char* answer;  // "" for no window
        bool keeps;
    };
    const std::vector<Case> cases{
        {"the edited amount", "2000", true},
        {"the calculated amount", "1824", false},
        {"closed without a choice", "0", false},
        {"no window", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCreditChoice choice;
        // For the case without a window, choice stays an empty function and nothing is installed,
        // so both functions below have to cope with having nobody to ask.
        if (*c.answer) choice = [&](const EditedCredit&) { return rs(c.answer); };
        if (choice) editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice(choice));
        // KeepEditedCredit asks the installed choice, while ChoiceKeepsEdited is handed one. Both
        // must read an answer alike, or a caller could be told one thing and the ledger get
        // another.
        EXPECT_EQ(KeepEditedCredit(q), c.keeps);
        EXPECT_EQ(ChoiceKeepsEdited(choice, q), c.keeps);
        editedInterestChoice().clear();
    }
}

TEST_F(PPFRecalc, TheDryRunWritesNothingAndSkipsWhatIsAnswered)
{
    threeYears();
    tran(6, 1, "31/03/2012", T::IntCredit, "2000", true);
    edited(6, "1824", true);
    const auto years = rowsOf("PPF_FinYr", "FinYearB");
    const auto trans = rowsOf("PPF_Tran", "Tran_Idno");
    const auto main = rowsOf("PPF_Main", "PPF_Idno");

    // The last argument maps a year's end to an answer already given, where true keeps the edited
    // amount. It is empty here, so the one edited credit that differs comes back as a question.
    // The three snapshots then have to match, although finding the question takes the whole
    // calculation.
    const std::vector<EditedCredit> asked = EditedCreditQuestions(1, dmy("01/04/2010"), {});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].yearEnd, dmy("31/03/2012"));
    EXPECT_EQ(asked[0].recalculated, rs("1824"));
    EXPECT_EQ(asked[0].stored, rs("2000"));
    EXPECT_TRUE(EditedCreditQuestions(1, dmy("01/04/2010"), {{dmy("31/03/2012"), true}}).empty());
    EXPECT_EQ(rowsOf("PPF_FinYr", "FinYearB"), years);
    EXPECT_EQ(rowsOf("PPF_Tran", "Tran_Idno"), trans);
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), main);

    // Answered, the write asks nothing and keeps the edited amount.
    ReCalcPPFAcntAnswered(1, dmy("01/04/2010"), {{dmy("31/03/2012"), true}});
    EXPECT_EQ(creditOn(1, "31/03/2012").tranAmt, rs("2000"));
    EXPECT_EQ(year(1, "01/04/2012").closeBal, rs("26784"));
}

TEST_F(PPFRecalc, APostingsOwnWriteIsAskedAboutWithItsRecalculationThenWrittenWithItOnce)
{
    // 2011-12 earns 1824; the credit was edited to 2000. The posting adds
    // 1000 on 4 April 2011, so the year would earn 1904.
    struct Case {
        const char* what;
        const char* answer;
        const char* wantCredit;
        const char* wantEditAmt;
        const char* wantClose1112;
        const char* wantTotal;  // after 2012-13's 8 per cent
    };
    // After the posting 2011-12 holds 10800 + 13000 = 23800 and earns 1904. Kept, the 2000 closes
    // it at 25800, and 2064 more makes 27864. Calculated, it closes at 25704, and 2056 more makes
    // 27760. A kept credit still shows 1824 in Edit_Amt, the figure from before the edit, not the
    // new 1904.
    const std::vector<Case> cases{
        {"the edited interest kept", "2000", "2000", "1824", "25800", "27864"},
        {"the calculated interest chosen", "1904", "1904", "0", "25704", "27760"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeYears();
        tran(6, 1, "31/03/2012", T::IntCredit, "2000", true);
        edited(6, "1824", true);
        std::vector<std::string> asked;
        editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
            EXPECT_FALSE(dao::anyTransactionOpen()) << "asked inside a transaction";
            asked.push_back(q.yearEnd.toDmy() + " " + q.recalculated.toString() + " " + q.stored.toString());
            return rs(c.answer);
        }));
        int writes = 0;
        // The write is passed in as a function because it runs more than once: the questions
        // depend on the ledger as it would be after the posting. It should therefore do nothing
        // that a rollback cannot undo; here the counter outlives the rollbacks and the deposit
        // does not.
        ReCalcAfterWrite(1, dmy("01/04/2010"), [&] {
            ++writes;
            tran(7, 1, "04/04/2011", T::Deposit, "1000");
        });
        editedInterestChoice().clear();
        // One question, asked with 1904. A figure of 1824 would mean the question was worked out
        // before the posting was taken into account.
        EXPECT_EQ(asked, (std::vector<std::string>{"31/03/2012 1904 2000"}));
        // A dry run that asks, one that finds nothing new, then the write itself.
        EXPECT_EQ(writes, 3);
        // The write ran three times, yet one deposit is on file, so the dry runs left nothing
        // behind. A deposit that survived one of them would collide with, or double, the final
        // one.
        EXPECT_EQ(amountsOn(1, T::Deposit, "04/04/2011"), (std::vector<dao::Currency>{rs("1000")}));
        const PPFTransaction credit = creditOn(1, "31/03/2012");
        EXPECT_EQ(credit.tranAmt, rs(c.wantCredit));
        EXPECT_EQ(credit.editAmt, rs(c.wantEditAmt));
        expectYear(1, "01/04/2011", "10800", "13000", 2, c.wantCredit, c.wantClose1112);
        EXPECT_EQ(account(1).totAmt, rs(c.wantTotal));
        clearLedger();
    }
}

TEST_F(PPFRecalc, APostingWhoseWriteFailsAfterTheQuestionLeavesNothingWritten)
{
    threeYears();
    tran(6, 1, "31/03/2012", T::IntCredit, "2000", true);
    edited(6, "1824", true);
    const auto years = rowsOf("PPF_FinYr", "FinYearB");
    const auto trans = rowsOf("PPF_Tran", "Tran_Idno");
    const auto main = rowsOf("PPF_Main", "PPF_Idno");
    bool answered = false;
    // The answer sets the flag that makes the write fail from then on. The first dry run therefore
    // gets through and raises the question, and the failure comes on a later run, when the
    // operator has already answered.
    editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
        answered = true;
        return q.stored;
    }));
    EXPECT_THROW(ReCalcAfterWrite(1, dmy("01/04/2010"),
                                  [&] {
                                      tran(7, 1, "04/04/2011", T::Deposit, "1000");
                                      // Thrown after the deposit has been inserted, so that there
                                      // is something to roll back.
                                      if (answered) throw std::runtime_error("the bank row is gone");
                                  }),
                 std::runtime_error);
    editedInterestChoice().clear();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(dao::anyTransactionOpen());
    EXPECT_EQ(rowsOf("PPF_FinYr", "FinYearB"), years);
    EXPECT_EQ(rowsOf("PPF_Tran", "Tran_Idno"), trans);
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), main);
}

TEST_F(PPFRecalc, AnEditedCreditReMadeUnderItsOwnNumberKeepsItsMarks)
{
    // The last year's credit holds the largest number, which the re-made
    // credit draws again.
    threeYears();
    // The year earns 1970 on 24624, so 2100 differs and the question comes up. The opening balance
    // has to be put right as well, because the walk starts at this year and takes its stored
    // balance, which threeYears leaves at 5.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 2100 WHERE Tran_Idno = 5", dao::opt::FailOnError);
    edited(5, "1970", true);
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Open_Bal = 24624 WHERE FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2012")});
    ReCalcPPFAcnt(1, dmy("01/04/2012"), kd::gdbPos, kd::gdbRates, [](const EditedCredit& q) { return q.stored; });
    const PPFTransaction credit = creditOn(1, "31/03/2013");
    EXPECT_EQ(credit.tranAmt, rs("2100"));
    EXPECT_EQ(credit.editAmt, rs("1970"));
    EXPECT_TRUE(credit.reCalInt);
    EXPECT_EQ(year(1, "01/04/2012").closeBal, rs("26724"));
}

// A question needs both things at once: ReCal_Int set on the edited credit, and an amount that
// differs from the calculated interest. Each case takes one of them away.
TEST_F(PPFRecalc, AnEditedCreditNotMarkedForRecalculationOrEqualIsNotAsked)
{
    struct Case {
        const char* what;
        const char* amount;
        const char* before;
        bool reCalInt;
        const char* wantCredit;
        const char* wantEditAmt;
        const char* wantClose1112;
    };
    // In the first case the 2000 stays without a question and closes the year at 24800. In the
    // second both figures are 1824, so there is nothing to choose; the mark of 1500 stays on the
    // row and the year closes at 24624.
    const std::vector<Case> cases{
        {"Recalculate off: the edited amount stays, still marked", "2000", "1824", false, "2000", "1824", "24800"},
        {"equal to the calculated interest: left edited", "1824", "1500", true, "1824", "1500", "24624"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeYears();
        tran(6, 1, "31/03/2012", T::IntCredit, c.amount, true);
        edited(6, c.before, c.reCalInt);
        int asked = 0;
        editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
            ++asked;
            return q.stored;
        }));
        ReCalcPPFAcnt(1, dmy("01/04/2010"));
        editedInterestChoice().clear();
        EXPECT_EQ(asked, 0);
        const PPFTransaction credit = creditOn(1, "31/03/2012");
        EXPECT_EQ(credit.tranAmt, rs(c.wantCredit));
        EXPECT_EQ(credit.editAmt, rs(c.wantEditAmt));
        EXPECT_EQ(credit.reCalInt, c.reCalInt);
        EXPECT_EQ(year(1, "01/04/2011").depoInt, rs(c.wantCredit));
        EXPECT_EQ(year(1, "01/04/2011").closeBal, rs(c.wantClose1112));
        clearLedger();
    }
}

// PPF_Tran without its numbers: the year-end rows a close re-makes take new
// ones, everything else must stay as the postings left it.
std::vector<std::string> ledgerRows()
{
    std::vector<std::string> out;
    for (const char* t : {"PPF_Main", "PPF_FinYr"})
        for (const std::string& r : PPFFiles::rowsOf(t, t == std::string("PPF_Main") ? "PPF_Idno" : "FinYearB"))
            out.push_back(r);
    // Only the rows of PPF_Tran lose their number. PPF_FinYr is compared whole, so a made-good
    // year that came to point at another transaction would still show as a difference.
    static const std::regex number("Tran_Idno=[^;]*;");
    // Sorted by date, type and amount, since an order by number would shift whenever the year-end
    // rows are made again.
    for (const std::string& r : PPFFiles::rowsOf("PPF_Tran", "Tran_Date, Tran_Type, Tran_Amt"))
        out.push_back(std::regex_replace(r, number, ""));
    return out;
}

TEST_F(PPFRecalc, RecalculatingAPostedLedgerChangesNothing)
{
    addAccount(1, "10/04/2010");
    kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0",
                       dao::opt::FailOnError, {dmy("31/03/2026")});
    struct Step {
        std::int16_t type;
        const char* date;
        const char* amount;
        const char* penalty;
        const char* backPay;
    };
    // The steps are in date order, and between them they touch the cases where posting and
    // recalculating could part ways: deposits past the ceiling, a year without deposits, a back
    // payment with its fee, a loan taken and repaid, and a withdrawal.
    const std::vector<Step> steps{
        {T::Deposit, "10/04/2010", "5000", "0", "0"},      // the pass month's deposit
        {T::Deposit, "03/06/2010", "3000", "0", "0"},
        {T::Deposit, "05/07/2011", "65000", "0", "0"},
        {T::Deposit, "10/08/2011", "10000", "0", "0"},     // 5000 past the ceiling of 70000
        {kBringUpType, "20/04/2012", "0", "0", "0"},       // opens 2012-13 with nothing in it
        {T::Deposit, "15/05/2013", "2000", "50", "500"},   // 2012-13 missed and made good
        {T::LoanTaken, "20/06/2013", "1000", "0", "0"},
        {T::LoanRepay, "10/01/2014", "1000", "0", "0"},
        {T::Deposit, "10/06/2014", "1000", "0", "0"},
        {T::Withdrawal, "10/02/2015", "500", "0", "0"},
        {T::Deposit, "01/04/2015", "160000", "0", "0"},   // 10000 past the ceiling of 150000
        {T::Deposit, "04/05/2016", "1000", "0", "0"},
        {kBringUpType, "02/05/2017", "0", "0", "0"},
    };
    // The check runs after each posting and goes back to the first year, so a difference is
    // reported at the step that caused it. Run once at the end, it would say only that some step
    // was wrong.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.date);
        PPFTranRecord r = posting(1, s.type, s.date, s.amount);
        r.penalty = rs(s.penalty);
        r.backPay = rs(s.backPay);
        PostPPFTran(r);
        const std::vector<std::string> posted = ledgerRows();
        ReCalcPPFAcnt(1, dmy("01/04/2010"));
        EXPECT_EQ(ledgerRows(), posted);
    }
    // The postings reached the years the walk went over.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_FinYr"), 8);
    // 160000 was paid but 150000 counts. The 500 in 2012-13 comes from the deposit of May 2013,
    // and 2011-12 keeps 70000 of the 75000 paid. If these were missing, the comparisons above
    // could match on a ledger that lacked the hard cases.
    EXPECT_EQ(year(1, "01/04/2015").depoAmt, rs("150000"));
    EXPECT_EQ(year(1, "01/04/2012").depoAmt, rs("500"));
    EXPECT_EQ(year(1, "01/04/2011").depoAmt, rs("70000"));
}

// The closure brings the ledger up to the day after the closing day and
// leaves that year open: a closed account earns nothing in it, recalculated
// or not.
TEST_F(PPFRecalc, TheYearAfterAClosureStaysOpenWithoutInterest)
{
    addAccount(1, "05/04/2010");
    kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0",
                       dao::opt::FailOnError, {dmy("31/03/2026")});
    for (const char* date : {"05/04/2010", "05/04/2011"}) {
        PPFTranRecord r;
        r.type = T::Deposit;
        r.ppfId = 1;
        r.date = dmy(date);
        r.amount = rs("10000");
        PostPPFTran(r);
    }
    dao::inTransaction(kd::gdbPos.workspace(), [] { PPFCloseCredit(1, dmy("01/04/2012")); });
    // The status is set after the year-end credit and before the recalculation, which has to see a
    // closed account; an open one would go on earning in 2012-13.
    kd::gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = ?, Mat_Date = ? WHERE PPF_Idno = 1", dao::opt::FailOnError,
                       {static_cast<int>(data::rules::AcntStatus::Matured), dmy("31/03/2012")});
    const std::vector<std::string> closed = ledgerRows();

    ReCalcPPFAcnt(1, dmy("01/04/2010"));
    EXPECT_EQ(ledgerRows(), closed);
    // 20800 at 8 per cent in 2011-12.
    EXPECT_EQ(year(1, "01/04/2011").closeBal, rs("22464"));
    // The open year shows the 22464 brought forward, yet its closing balance stays 0. The
    // account's total must still be 22464, so it cannot simply be copied from the last year's
    // closing balance here.
    const PPFYear after = year(1, "01/04/2012");
    EXPECT_EQ(after.openBal, rs("22464"));
    EXPECT_EQ(after.depoInt, rs("0"));
    EXPECT_EQ(after.closeBal, rs("0"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Date > ?", {dmy("31/03/2012")}), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Main WHERE Tot_Amt = 22464"), 1);
}

TEST_F(PPFRecalc, RecalculatingAPostedLoanPastThirtySixMonthsChangesNothing)
{
    addAccount(1, "10/04/2010");
    kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0",
                       dao::opt::FailOnError, {dmy("31/03/2026")});
    struct Step {
        std::int16_t type;
        const char* date;
        const char* amount;
    };
    // The loan of June 2011 passes thirty-six months in June 2014, and the first repayment comes
    // in July 2015. The walk has to charge the months on both sides of that limit just as the
    // postings did.
    const std::vector<Step> steps{
        // 2011-12 and 2015-16 missed, made good without fees or back payment.
        {T::Deposit, "10/04/2010", "5000"},  {T::LoanTaken, "10/06/2011", "1000"}, {T::Deposit, "10/05/2012", "500"},
        {T::Deposit, "10/05/2013", "500"},   {T::Deposit, "10/05/2014", "500"},    {T::LoanRepay, "10/07/2015", "400"},
        {T::LoanIntPay, "12/07/2015", "20"}, {T::Deposit, "10/05/2016", "500"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.date);
        PPFTranRecord r = posting(1, s.type, s.date, s.amount);
        PostPPFTran(r);
        const std::vector<std::string> posted = ledgerRows();
        ReCalcPPFAcnt(1, dmy("01/04/2010"));
        EXPECT_EQ(ledgerRows(), posted);
    }
    // Without this check the test would also pass if neither the postings nor the walk charged any
    // loan interest.
    EXPECT_GT(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Type = 6"), 0) << "loan interest was charged";
}

TEST_F(PPFRecalc, AFailureMidwayLeavesNothingWritten)
{
    threeYears();
    const auto years = rowsOf("PPF_FinYr", "FinYearB");
    const auto trans = rowsOf("PPF_Tran", "Tran_Idno");
    const auto main = rowsOf("PPF_Main", "PPF_Idno");
    // The first year's row is rewritten before its interest needs a rate.
    kd::gdbRates.execute("DROP TABLE PPFIntCommRates");
    // The error comes after a row has been rewritten, so unchanged tables show that the whole walk
    // shares one transaction, and the check after it shows that none is left open.
    EXPECT_THROW(ReCalcPPFAcnt(1, dmy("01/04/2010")), dao::Error);
    EXPECT_FALSE(dao::anyTransactionOpen());
    EXPECT_EQ(rowsOf("PPF_FinYr", "FinYearB"), years);
    EXPECT_EQ(rowsOf("PPF_Tran", "Tran_Idno"), trans);
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), main);
}

}  // namespace
}  // namespace kd::schemes::ppf
