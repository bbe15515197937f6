// Passing a PPF account, taking the passing back and deleting an account:
// the account row, its first deposit and its first financial year, each
// in one transaction that writes nothing when refused or failing.
#include "ppf_fixture.h"

#include <ppf/pass_update.h>

#include <testsupport/table_rows.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using kd::test::scalarOf;
using testing::PPFFiles;

// Accounts are set up and read back with plain SQL, so the checks do not lean on the PPF record
// classes. The usual path is openAccount, then pass, then a look at acc, tranDate and years; a
// refusal is checked by comparing files() taken before and after it.
class PPFPassUpdate : public PPFFiles {
protected:
    // An unpassed account opened on `open` with its opening deposit `tranId`.
    static void openAccount(std::int32_t id, const std::string& open, std::int32_t tranId, const std::string& amount,
                            std::int16_t status = 0)
    {
        // Pass_Date and Mat_Date are left out of the insert, and Acnt_Status defaults to 0, the
        // state an account must be in to count as unpassed. Acnt_No and Ldgr_FoNo start empty
        // because passing fills them.
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Open_Date, Open_Amt, Acnt_Status, "
                           "NoOf_Use, Acnt_No, Ldgr_FoNo) VALUES (?, 1, 7, 3, ?, ?, ?, 0, '', '')",
                           dao::opt::FailOnError, {id, dmy(open), rs(amount), int(status)});
        // The deposit carries the opening date and amount, so a test can tell from its date
        // whether passing or undoing moved it.
        deposit(id, tranId, open, amount);
    }
    static void deposit(std::int32_t id, std::int32_t tranId, const std::string& date, const std::string& amount,
                        bool dishonoured = false, bool machine = false, std::int16_t type = 1)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured, "
                           "Mach_Gen) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {tranId, id, dmy(date), int(type), rs(amount), dishonoured, machine});
    }
    static void pass(std::int32_t id, const std::string& on, const std::string& acntNo = "A1",
                     const std::string& ledger = "L1", bool replace = false)
    {
        // A fresh object without init() works here because the account number goes in with the
        // call; the refusal and undo tests set it through init() instead.
        clsPPFPassUpdt p;
        p.PPFPassUpdt(dmy(on), acntNo, ledger, id, replace);
    }
    static dao::Variant acc(std::int32_t id, const std::string& field)
    {
        // A column name cannot be a bound parameter, so the field is joined into the SQL text and
        // must be a literal from the test; the id is bound.
        return scalarOf(kd::gdbPos, "SELECT " + field + " FROM PPF_Main WHERE PPF_Idno = ?", {id});
    }
    // Null becomes a visible text, so an unset date shows up as a failed comparison instead of
    // being converted.
    static std::string date(const dao::Variant& v) { return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy(); }
    static std::string tranDate(std::int32_t tranId)
    {
        return date(scalarOf(kd::gdbPos, "SELECT Tran_Date FROM PPF_Tran WHERE Tran_Idno = ?", {tranId}));
    }
    // The account's year rows as "begin-end open depo close cnt".
    static std::vector<std::string> years(std::int32_t id)
    {
        std::vector<std::string> out;
        // Sorting by FinYearB fixes the order of the texts, which the tests compare as whole
        // vectors. An account without year rows gives an empty vector.
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT * FROM PPF_FinYr WHERE PPF_Idno = ? ORDER BY FinYearB", dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !r.eof(); r.moveNext())
            out.push_back(date(r.value("FinYearB")) + "-" + date(r.value("FinYearE")) + " " +
                          r.value("Open_Bal").toCurrency().toString() + " " + r.value("Depo_Amt").toCurrency().toString() +
                          " " + r.value("Close_Bal").toCurrency().toString() + " " +
                          std::to_string(r.value("Depo_Cnt").toLong()));
        r.close();
        return out;
    }
    // Snapshot of the six tables for before-and-after comparison. Each table is sorted by a key so
    // that storage order cannot cause a difference. All six must exist, and PPF_TranBackUp is not
    // covered.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const auto& [table, order] : std::vector<std::pair<std::string, std::string>>{
                 {"PPF_Main", "PPF_Idno"}, {"PPF_Tran", "Tran_Idno"}, {"PPF_FinYr", "PPF_Idno, FinYearB"},
                 {"Branch_Tran", "Schm_Idno"}, {"BH_Holder", "BH_Srno"}, {"Nominee", "Nomi_Sno"}})
            for (const std::string& r : rowsOf(table, order)) all.push_back(table + ": " + r);
        return all;
    }
};

TEST_F(PPFPassUpdate, FirstYearAndMaturityFollowThePassDate)
{
    struct Case {
        const char* pass;
        const char* year;
        const char* maturity;
    };
    // The financial year runs from 1 April to 31 March, and maturity is the end of the year of
    // passing plus 15 years: 15/02/2011 lies in the year ending 31/03/2011, so it matures on
    // 31/03/2026. The pairs 31/03/2000 and 01/04/2000 stand on either side of the year boundary.
    const std::vector<Case> cases{
        {"15/02/2011", "01/04/2010-31/03/2011", "31/03/2026"},
        {"01/04/2011", "01/04/2011-31/03/2012", "31/03/2027"},
        {"15/06/2000", "01/04/2000-31/03/2001", "31/03/2016"},
        {"01/04/2000", "01/04/2000-31/03/2001", "31/03/2016"},
        {"31/03/2000", "01/04/1999-31/03/2000", "31/03/2015"},
    };
    std::int32_t id = 10;
    for (const Case& c : cases) {
        // The opening in 1999 precedes every pass date in the table, since a pass date before the
        // opening is refused. Using id * 10 gives each account its own deposit number: 100, 110
        // and so on.
        openAccount(id, "01/01/1999", id * 10, "500");
        pass(id, c.pass);
        // Opening balance 0, deposits 500, closing balance 0, one deposit: passing leaves the
        // closing balance at zero rather than adding the deposit to it.
        EXPECT_EQ(years(id), std::vector<std::string>{std::string(c.year) + " 0 500 0 1"}) << c.pass;
        EXPECT_EQ(date(acc(id, "Mat_Date")), c.maturity) << c.pass;
        EXPECT_EQ(date(acc(id, "Pass_Date")), c.pass) << c.pass;
        EXPECT_EQ(tranDate(id * 10), c.pass) << c.pass;
        ++id;
    }
}

TEST_F(PPFPassUpdate, PassingMarksTheAccountAndDatesItsFirstGoodDepositOnly)
{
    openAccount(10, "05/05/2012", 101, "1000");
    deposit(10, 100, "01/05/2012", "700", /*dishonoured=*/true);  // earlier, but dishonoured
    // A good deposit in the same financial year but after the first one. It must keep its date and
    // stay out of the new year row, which therefore shows 1000 and a count of 1, not 1300 and 2.
    deposit(10, 102, "20/05/2012", "300");
    openAccount(11, "05/05/2012", 110, "900");  // another account stays as it was
    // The account number has outer blanks and both texts have small letters, so the stored values
    // show that the number is trimmed and both are put in capitals.
    pass(10, "12/06/2012", "  ab/12 ", "f7");

    EXPECT_EQ(acc(10, "Acnt_No").toString(), "AB/12");
    EXPECT_EQ(acc(10, "Ldgr_FoNo").toString(), "F7");
    EXPECT_EQ(acc(10, "Acnt_Status").toLong(), 1);
    EXPECT_EQ(acc(10, "NoOf_Use").toLong(), 1);
    EXPECT_EQ(tranDate(101), "12/06/2012");
    EXPECT_EQ(tranDate(100), "01/05/2012");
    EXPECT_EQ(tranDate(102), "20/05/2012");
    EXPECT_EQ(years(10), std::vector<std::string>{"01/04/2012-31/03/2013 0 1000 0 1"});
    EXPECT_EQ(acc(11, "Acnt_Status").toLong(), 0);
    EXPECT_EQ(tranDate(110), "05/05/2012");
    EXPECT_TRUE(years(11).empty());
}

TEST_F(PPFPassUpdate, AnAccountWithoutAGoodDepositStartsItsYearEmpty)
{
    openAccount(10, "05/05/2012", 101, "1000");
    kd::gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = True WHERE Tran_Idno = 101", dao::opt::FailOnError);
    pass(10, "12/06/2012");
    // With no good deposit the amount is 0, yet the year row is still written and its deposit
    // count is still 1.
    EXPECT_EQ(years(10), std::vector<std::string>{"01/04/2012-31/03/2013 0 0 0 1"});
    EXPECT_EQ(tranDate(101), "05/05/2012");
}

TEST_F(PPFPassUpdate, PassingAgainInTheSameYearRewritesThatYearAndKeepsItsForcedBalance)
{
    openAccount(10, "05/05/2012", 101, "1000");
    pass(10, "12/06/2012");
    // Gives the year row figures that passing itself does not write, so that the second passing
    // has something to overwrite and a flag to leave alone.
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Is_ForzenCB = True, Depo_Int = 50, Close_Bal = 1050 WHERE PPF_Idno = 10",
                       dao::opt::FailOnError);
    // The second date lies in the same financial year, so there is no other year to replace and
    // the call goes through with replace left false.
    pass(10, "20/07/2012", "B2", "L2");
    EXPECT_EQ(years(10), std::vector<std::string>{"01/04/2012-31/03/2013 0 1000 0 1"});
    EXPECT_TRUE(scalarOf(kd::gdbPos, "SELECT Is_ForzenCB FROM PPF_FinYr WHERE PPF_Idno = 10").toBool());
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "B2");
    // The first good deposit is found again although the first passing had already moved it to
    // 12/06/2012.
    EXPECT_EQ(tranDate(101), "20/07/2012");
}

TEST_F(PPFPassUpdate, OtherYearsAreReplacedOnlyWhenTheCallerSaysSo)
{
    openAccount(10, "05/05/2012", 101, "1000");
    pass(10, "12/06/2012");
    // The account now has two year rows, 2012-13 from the passing and 2013-14 added by hand, plus
    // a machine-made transaction of 88 besides its deposit.
    addYear(10, "01/04/2013", "31/03/2014", "1088");
    deposit(10, 150, "31/03/2013", "88", false, /*machine=*/true, 11);
    // The count leaves out the year that the given date falls in. For 01/02/2013 the other year is
    // 2013-14, for 10/04/2013 it is 2012-13, so both give 1.
    EXPECT_EQ(PPFYearsReplacedByPass(kd::gdbPos, 10, dmy("01/02/2013")), 1);
    EXPECT_EQ(PPFYearsReplacedByPass(kd::gdbPos, 10, dmy("10/04/2013")), 1);

    const std::vector<std::string> before = files();
    try {
        pass(10, "10/04/2013");
        ADD_FAILURE() << "passing replaced a later year unasked";
    } catch (const PPFPassRefused& e) {
        // The number in the message is the count of other years, so the caller can tell the user
        // what would be lost before asking again with replace set.
        EXPECT_EQ(std::string(e.what()),
                  "The account's ledger has 1 other financial year(s); passing it on this date replaces them.");
    }
    EXPECT_EQ(files(), before);

    pass(10, "10/04/2013", "A1", "L1", /*replace=*/true);
    // Replacing drops the 2012-13 row and restarts 2013-14 from the opening deposit: the opening
    // balance is 0, not the 1088 set above.
    EXPECT_EQ(years(10), std::vector<std::string>{"01/04/2013-31/03/2014 0 1000 0 1"});
    // The one transaction left is the opening deposit; the machine-made 88 went with the old
    // years.
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 10").toLong(), 1);
    EXPECT_EQ(date(acc(10, "Mat_Date")), "31/03/2029");
}

TEST_F(PPFPassUpdate, RefusalsWriteNothing)
{
    openAccount(10, "05/05/2012", 101, "1000");
    openAccount(11, "05/05/2012", 111, "1000", /*status=*/2);
    struct Case {
        std::int32_t id;
        const char* pass;  // "" : no date
        const char* message;
    };
    // In order: an account that does not exist, one with status 2, a date one day before the
    // opening on 05/05/2012, and no date at all.
    const std::vector<Case> cases{
        {99, "12/06/2012", "Account Information Not Available"},
        {11, "12/06/2012", "A/c is Transferred...Not allowed to pass"},
        {10, "04/05/2012", "Pass Date is not valid"},
        {10, "", "Pass Date is not valid"},
    };
    // Taken once before the loop, because no case may write and the same snapshot must therefore
    // hold after each of them.
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        clsPPFPassUpdt p;
        // Stands outside the try, so even for the unknown account 99 init() must not throw; the
        // refusal has to come from PPFPassUpdt.
        p.init(c.id);
        try {
            // An empty text is turned into a default-constructed date, which must be refused like
            // a date that is too early.
            p.PPFPassUpdt(*c.pass ? dmy(c.pass) : dao::Date(), "A", "L");
            ADD_FAILURE() << "passed: " << c.id << " " << c.pass;
        } catch (const PPFPassRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.id << " " << c.pass;
        }
        EXPECT_EQ(files(), before) << c.id << " " << c.pass;
    }
}

TEST_F(PPFPassUpdate, AFailureMidwayLeavesTheAccountAsItWas)
{
    openAccount(10, "05/05/2012", 101, "1000");
    // Two tables are read one by one instead of through files(), which would also query the year
    // table dropped below.
    const std::vector<std::string> main = rowsOf("PPF_Main", "PPF_Idno");
    const std::vector<std::string> trans = rowsOf("PPF_Tran", "Tran_Idno");
    // The year row cannot be written: the account row and deposit were already changed.
    kd::gdbPos.execute("DROP TABLE PPF_FinYr", dao::opt::FailOnError);
    // The error here is a database failure and not a refusal, so its type is left open. What
    // counts is that it reaches the caller and that the earlier changes are rolled back.
    EXPECT_ANY_THROW(pass(10, "12/06/2012"));
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), main);
    EXPECT_EQ(rowsOf("PPF_Tran", "Tran_Idno"), trans);
}

TEST_F(PPFPassUpdate, UndoingThePassingReturnsTheAccountToItsOpening)
{
    openAccount(10, "05/05/2012", 101, "1000");
    // Passed in the financial year after the opening, so that the maturity date differs between
    // the two states: 31/03/2029 by the pass date, 31/03/2028 by the opening date.
    pass(10, "12/06/2013", "A1", "L1");
    clsPPFPassUpdt p;
    p.init(10);
    p.PPFUndoPass();
    EXPECT_EQ(acc(10, "Acnt_Status").toLong(), 0);
    EXPECT_TRUE(acc(10, "Pass_Date").isNull());
    EXPECT_EQ(acc(10, "NoOf_Use").toLong(), 0);
    // Undoing does not clear the maturity date but works it out from the opening: 05/05/2012 lies
    // in the year ending 31/03/2013, plus 15 years.
    EXPECT_EQ(date(acc(10, "Mat_Date")), "31/03/2028");
    EXPECT_EQ(tranDate(101), "05/05/2012");
    EXPECT_TRUE(years(10).empty());

    // Not passed now, and an account with a later transaction, are refused.
    EXPECT_THROW(p.PPFUndoPass(), PPFPassRefused);
    pass(10, "12/06/2013");
    // Dated after the passing of 12/06/2013. Undoing would leave this deposit on an unpassed
    // account, so it is refused and nothing changes.
    deposit(10, 102, "01/07/2013", "500");
    const std::vector<std::string> before = files();
    EXPECT_THROW(p.PPFUndoPass(), PPFPassRefused);
    EXPECT_EQ(files(), before);
}

TEST_F(PPFPassUpdate, DeletingRemovesTheAccountWithEveryRowItHas)
{
    openAccount(10, "05/05/2012", 101, "1000");
    openAccount(11, "05/05/2012", 111, "1000");
    // Both accounts get the same set of rows; 11 is the control that shows the deletion is limited
    // to one account. Holders, nominees and branch transfers are told apart by Scheme, which is 6
    // for the PPF rows.
    for (std::int32_t id : {10, 11}) {
        pass(id, "12/06/2012");
        kd::gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme) VALUES (?, ?, 6)", dao::opt::FailOnError,
                           {id, id});
        kd::gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme) VALUES (?, ?, 6)", dao::opt::FailOnError,
                           {id, id});
        kd::gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch) VALUES (?, 6, 2)", dao::opt::FailOnError,
                           {id});
    }
    // An RD account numbered 10 keeps its own rows.
    kd::gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme) VALUES (20, 10, 5)", dao::opt::FailOnError);
    // The backup table is created by the test, so the deletion is tried first with it and later,
    // for account 11, without it.
    kd::gdbPos.execute("CREATE TABLE PPF_TranBackUp (PPF_Idno LONG, Tran_Idno LONG)", dao::opt::FailOnError);
    kd::gdbPos.execute("INSERT INTO PPF_TranBackUp (PPF_Idno, Tran_Idno) VALUES (10, 101)", dao::opt::FailOnError);
    kd::gdbPos.execute("INSERT INTO PPF_TranBackUp (PPF_Idno, Tran_Idno) VALUES (11, 111)", dao::opt::FailOnError);

    clsPPFPassUpdt p;
    p.PPFDeletePass(10);
    for (const char* sql : {"SELECT COUNT(*) FROM PPF_Main WHERE PPF_Idno = 10", "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 10",
                            "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = 10",
                            "SELECT COUNT(*) FROM PPF_TranBackUp WHERE PPF_Idno = 10",
                            "SELECT COUNT(*) FROM BH_Holder WHERE Schm_Idno = 10 AND Scheme = 6",
                            "SELECT COUNT(*) FROM Nominee WHERE Schm_Idno = 10 AND Scheme = 6",
                            "SELECT COUNT(*) FROM Branch_Tran WHERE Schm_Idno = 10 AND Scheme = 6"})
        EXPECT_EQ(scalarOf(kd::gdbPos, sql).toLong(), 0) << sql;
    // Each count must be exactly 1, covering account 11 and also the nominee with the same account
    // number 10 under scheme 5.
    for (const char* sql : {"SELECT COUNT(*) FROM PPF_Main WHERE PPF_Idno = 11", "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 11",
                            "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = 11",
                            "SELECT COUNT(*) FROM PPF_TranBackUp WHERE PPF_Idno = 11",
                            "SELECT COUNT(*) FROM BH_Holder WHERE Schm_Idno = 11", "SELECT COUNT(*) FROM Nominee WHERE Schm_Idno = 11",
                            "SELECT COUNT(*) FROM Branch_Tran WHERE Schm_Idno = 11",
                            "SELECT COUNT(*) FROM Nominee WHERE Schm_Idno = 10 AND Scheme = 5"})
        EXPECT_EQ(scalarOf(kd::gdbPos, sql).toLong(), 1) << sql;

    // 0 names no account; a file never rewritten has no backup table.
    kd::gdbPos.execute("DROP TABLE PPF_TranBackUp", dao::opt::FailOnError);
    const std::vector<std::string> before = files();
    // Must return without an exception and without touching account 11, which is still there at
    // this point.
    p.PPFDeletePass(0);
    EXPECT_EQ(files(), before);
    // The missing backup table must not stop the deletion. Account 11 was the last one, so the
    // whole account and year tables are checked for being empty.
    p.PPFDeletePass(11);
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT COUNT(*) FROM PPF_Main").toLong(), 0);
    EXPECT_EQ(scalarOf(kd::gdbPos, "SELECT COUNT(*) FROM PPF_FinYr").toLong(), 0);
}

}  // namespace
}  // namespace kd::schemes::ppf
