// The TD account entry: its checks in order, the age rule, the save of the
// account with its holders, nominees and pass, and the delete.
#include "td_fixture.h"
#include "../../sb/tests/account_entry_cases.h"

#include <td/account_entry.h>
#include <td/pass_update.h>

#include <kd/data/account_links.h>
#include <kd/data/nominees.h>

#include <vector>

namespace kd::schemes::td {
namespace {

namespace rules = data::rules;

// Runs the shared account entry cases on fixed deposits: the base class supplies the test bodies,
// and the overrides below tell it how to build, check, save and read back an FDAccountEntry. Tests
// of this scheme's own rules follow the shared ones.
class FDEntry : public kd::schemes::testing::AccountEntryCases<testing::TdFiles, FDAccountEntry> {
protected:
    void SetUp() override
    {
        TdFiles::SetUp();
        // A fatal assertion inside the base SetUp() ends just that function, so this test is
        // needed to stop before clients are added to a fixture that is not ready.
        if (HasFatalFailure()) return;
        addClient(11, dmy("05/05/1980"), "Adult");
        // Born on the last day of the year, this client shows up an age taken by subtracting
        // years: on 01/01/2018 that gives 18, though 17 years are completed.
        addClient(12, dmy("31/12/2000"), "Born late 2000");
        addClient(13, dao::Date(), "No birth date");
    }

    // A five-year cash deposit of 10,000 by client 11 at branch 4, started on 15/06/2020.
    static FDAccountEntry entry()
    {
        FDAccountEntry e;
        e.acntType = rules::AcntType::Single;
        e.fdCode = 5;
        e.indvSno = 11;
        e.brncSno = 4;
        e.depoBy = rules::DepoMode::Cash;
        e.amount = rs("10000");
        e.openDate = dmy("15/06/2020");
        // The spaces around the book and receipt numbers are deliberate: the save is expected to
        // store them trimmed, as B7 and R9.
        e.bookNo = "  B7 ";
        e.rcptNo = " R9";
        e.narration = "first";
        return e;
    }
    // An empty string means the entry passed the checks, so a test can compare one value whether
    // or not it expects a refusal.
    static std::string refusalText(const FDAccountEntry& e)
    {
        const std::optional<FDRefusal> r = validateFDAccount(e);
        return r ? r->text : "";
    }
    static std::int32_t saved(const FDAccountEntry& e)
    {
        // A refused save is reported with its reason but does not stop the test, which goes on
        // with whatever id the result holds.
        const FDSaveResult r = saveFDAccount(kd::gdbPos, e);
        EXPECT_TRUE(r.saved) << r.refusal;
        return r.fdId;
    }

    FDAccountEntry cashEntry() const override { return entry(); }
    std::optional<data::AccountRefusal> check(const FDAccountEntry& e) const override { return validateFDAccount(e); }
    std::int32_t save(const FDAccountEntry& e) const override { return saved(e); }
    FDAccountEntry load(std::int32_t id) const override
    {
        FDAccountEntry e;
        FDAccountLock lock;
        EXPECT_TRUE(LoadFDAccountEntry(kd::gdbPos, id, e, lock)) << id;
        return e;
    }
    dao::Variant accountColumn(std::int32_t id, const std::string& name) const override { return column(id, name); }
    // Files the row directly rather than through saveFDAccount(), so the shared cases can place a
    // rival account without the entry checks having a say.
    void filePassed(std::int32_t id, int branch, const std::string& acntNo) const override
    {
        FDAccount a = deposit();
        a.brncSno = static_cast<std::int16_t>(branch);
        a.acntNo = acntNo;
        a.status = rules::AcntStatus::Normal;
        file(a, id);
    }
    std::string saveAt(dao::Database& db, const FDAccountEntry& e) const override
    {
        const FDSaveResult r = saveFDAccount(db, e);
        // The two halves of the result must agree: a saved account has no refusal text, and an
        // unsaved one has to give a reason.
        EXPECT_EQ(r.saved, r.refusal.empty()) << r.refusal;
        return r.refusal;
    }
    // Without a number the whole table is counted, which differs from asking for accounts whose
    // number is empty.
    long accountsNumbered(const std::optional<std::string>& acntNo) const override
    {
        if (!acntNo) return countOf("SELECT COUNT(*) AS N FROM FD_Main");
        return countOf("SELECT COUNT(*) AS N FROM FD_Main WHERE Acnt_No = ?", {*acntNo});
    }
};

TEST_F(FDEntry, PickersAreCheckedInOrderInAnInformationBox)
{
    // The term is the picker this scheme adds to the shared sequence.
    pickersAreCheckedInOrder({{[](FDAccountEntry& e) { e.fdCode = 1; }, "Please select the NoOfYears", FDFocus::Term}});
}
TEST_F(FDEntry, JointAndMinorAccountsNeedTheirHolder) { jointAndMinorAccountsNeedTheirHolder(); }
TEST_F(FDEntry, AStartAfterTodayIsRefusedByTheCheckAndTheSave) { aStartAfterTodayIsRefusedByTheCheckAndTheSave(); }
TEST_F(FDEntry, PassDetailsAreCheckedWhenPassing) { passDetailsAreCheckedWhenPassing(); }
TEST_F(FDEntry, ANumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave)
{
    aNumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave();
}
TEST_F(FDEntry, AnEmptyAccountNumberIsAskedAbout) { anEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne(); }
// A nomination dated before the start keeps its own date.
TEST_F(FDEntry, HolderAndNomineeRowsFollowTheAccountType) { holderAndNomineeRowsFollowTheAccountType("01/01/2020"); }
TEST_F(FDEntry, WithoutNomineeEntriesNoNomineeRowIsWritten) { withoutNomineeEntriesNoNomineeRowIsWritten(); }

// The amount is rounded to whole rupees first and must then be a positive multiple of fifty. So
// 49.40 becomes 49 and fails, 150.30 becomes 150 and passes, while 0 and -50 fail although fifty
// divides them.
TEST_F(FDEntry, DenominationsAreMultiplesOfFiftyRoundedHalfToEven)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"0", false},    {"125", false},   {"49.40", false},  {"-50", false},  {"75", false},
        {"50.51", false}, {"101.50", false},  // 51 and 102 rupees
        {"50", true},    {"150", true},    {"150.30", true},  {"49.50", true},  // 49.50 rounds to 50
        {"50.50", true}, {"150.50", true},  // a half goes to the even rupee: 50 and 150
    };
    // Each amount is tried on the bare rule and then on the full check. The rest of the entry is
    // valid, so a refusal can come from the amount alone.
    for (const auto& [amount, valid] : cases) {
        FDAccountEntry e = entry();
        e.amount = rs(amount);
        EXPECT_EQ(FDDenominationValid(e.amount), valid) << amount;
        const std::optional<FDRefusal> r = validateFDAccount(e);
        if (valid) {
            EXPECT_FALSE(r) << amount << ": " << (r ? r->text : "");
            continue;
        }
        // This has to be a fatal assertion, because the lines after it dereference the optional.
        ASSERT_TRUE(r) << amount;
        EXPECT_EQ(r->text, "Invalid Denomination") << amount;
        EXPECT_EQ(r->box, FDRefusal::Box::Information);
        EXPECT_EQ(r->focus, FDFocus::Amount);
    }
}

TEST_F(FDEntry, NoStartDateIsRefused)
{
    FDAccountEntry e = entry();
    e.openDate = dao::Date();
    const std::optional<FDRefusal> r = validateFDAccount(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Invalid start Date");
    EXPECT_EQ(r->box, FDRefusal::Box::Information);
}

TEST_F(FDEntry, TheAgeIsTheYearsCompletedOnTheStartDate)
{
    // These two clients sit on either side of the limit on 01/01/2018: the first completes 18
    // years that day, the second is still 17 until the next.
    addClient(14, dmy("01/01/2000"), "Eighteen on the day");
    addClient(15, dmy("02/01/2000"), "Eighteen the day after");
    struct Case {
        std::int32_t indv;
        const char* start;
        std::int16_t type;
        data::AgeRuling::Verdict verdict;
        // The account type the ruling hands back: 5 when only a minor's account fits, 2 when a
        // minor's account is not possible, and otherwise the type that was asked for.
        std::int16_t mustBe;
        const char* message;
    };
    using V = data::AgeRuling::Verdict;
    const std::vector<Case> cases{
        // Born 31/12/2000: 17 on 01/01/2018 (the year of the start less the year of birth would say 18).
        {12, "01/01/2018", 2, V::MinorOnly, 5, "Only minor case is possible"},
        {12, "01/01/2018", 3, V::MinorOnly, 5, "Only minor case is possible"},
        {12, "01/01/2018", 5, V::Met, 5, ""},
        {12, "31/12/2018", 5, V::MinorNotPossible, 2, "Minor case is not possible"},  // 18 on the birthday
        {14, "01/01/2018", 5, V::MinorNotPossible, 2, "Minor case is not possible"},
        {15, "01/01/2018", 2, V::MinorOnly, 5, "Only minor case is possible"},
        {11, "15/06/2020", 2, V::Met, 2, ""},
        {13, "15/06/2020", 5, V::Met, 5, ""},  // no birth date: either type
        {13, "15/06/2020", 2, V::Met, 2, ""},
        {99, "15/06/2020", 2, V::UnknownSubscriber, 2, "Invalid Subscriber"},
    };
    for (const Case& c : cases) {
        const data::AgeRuling r = data::AccountAgeRule(c.indv, dmy(c.start), c.type);
        EXPECT_EQ(r.verdict, c.verdict) << c.indv << " " << c.start << " type " << c.type;
        EXPECT_EQ(r.type, c.mustBe) << c.indv << " " << c.start;
        EXPECT_EQ(r.message, c.message) << c.indv << " " << c.start;
    }
    // A subscriber picked takes his type without a message.
    EXPECT_EQ(data::AccountTypeForSubscriber(12, dmy("01/01/2018")), std::optional<std::int16_t>(5));
    EXPECT_EQ(data::AccountTypeForSubscriber(12, dmy("31/12/2018")), std::optional<std::int16_t>(2));
    // With no birth date, or with a subscriber who is not on file, there is no age to go by, so no
    // type is proposed.
    EXPECT_EQ(data::AccountTypeForSubscriber(13, dmy("31/12/2018")), std::nullopt);
    EXPECT_EQ(data::AccountTypeForSubscriber(99, dmy("31/12/2018")), std::nullopt);
}

TEST_F(FDEntry, TheChecksApplyTheAgeRuleToo)
{
    FDAccountEntry e = entry();
    // entry() asks for a single account, type 2, and this client is 17 on the start date, so the
    // age rule has to refuse it.
    e.indvSno = 12;
    e.openDate = dmy("01/01/2018");
    const std::optional<FDRefusal> r = validateFDAccount(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Only minor case is possible");
    EXPECT_EQ(r->box, FDRefusal::Box::Plain);
    EXPECT_EQ(r->focus, FDFocus::AccountType);
    // Only the subscriber changes, so the new text shows that an unknown client is reported as
    // such and not as a minor.
    e.indvSno = 99;
    EXPECT_EQ(refusalText(e), "Invalid Subscriber");
}

TEST_F(FDEntry, ANewAccountIsFiledNotPassedWithItsInterestToMaturity)
{
    // An account already filed as 41 makes the expected id 42, one above the highest in the table.
    file(deposit(), 41);
    const std::int32_t id = saved(entry());
    EXPECT_EQ(id, 42);
    const FDAccount a = stored(id);
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.indvSno, 11);
    EXPECT_EQ(a.brncSno, 4);
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate, dmy("15/06/2020"));
    EXPECT_EQ(a.fdAmt, rs("10000"));
    EXPECT_EQ(a.depoBy, 2);
    // A cash deposit has no instrument: the number is stored as "0", the date as null, the bank
    // name empty and the bank id 0.
    EXPECT_EQ(a.chkNo, "0");
    EXPECT_TRUE(column(id, "Chk_Date").isNull());
    EXPECT_EQ(a.chkBank, "");
    EXPECT_EQ(a.bankSno, 0);
    EXPECT_EQ(a.fdCode, 5);
    EXPECT_EQ(a.status, rules::AcntStatus::NotPassed);
    EXPECT_TRUE(column(id, "Pass_Date").isNull());
    EXPECT_TRUE(column(id, "IntDate_Upto").isNull());
    // Sixty months from 15/06/2020 reach 15/06/2025, and the term ends the day before.
    EXPECT_EQ(a.wdrlDate, dmy("14/06/2025"));
    EXPECT_EQ(a.wdrlAmt, rs("0"));
    EXPECT_EQ(a.intBal, rs("0"));
    // 6.7 % compounded quarterly, paid yearly: 687.02 a year for five years.
    EXPECT_EQ(a.matIntBal, rs("3435.10"));
    EXPECT_EQ(a.bookNo, "B7");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.narration, "first");
    EXPECT_EQ(column(id, "Acnt_No").toString(), "");
}

// The opening and the pass fall on either side of a rate change, so each result shows which date
// was used. Compounded quarterly, 5.5 % on 10,000 gives 561.45 for the year, where 6.9 % would
// give 708.06. Likewise the maturity is 01/04/2021, where the opening would lead to 24/03/2021.
TEST_F(FDEntry, APassOnEntryDatesTheMaturityAndTheRateFromThePass)
{
    FDAccountEntry e = entry();
    e.fdCode = 1;
    e.openDate = dmy("25/03/2020");  // 6.9 % for a year then
    e.pass = true;
    e.passDate = dmy("02/04/2020");  // 5.5 % from 01/04/2020
    e.acntNo = "  TD 81 ";
    const std::int32_t id = saved(e);
    const FDAccount a = stored(id);
    EXPECT_EQ(a.status, rules::AcntStatus::Normal);
    EXPECT_EQ(a.passDate, dmy("02/04/2020"));
    EXPECT_EQ(a.wdrlDate, dmy("01/04/2021"));
    EXPECT_EQ(a.acntNo, "TD 81");
    EXPECT_EQ(a.matIntBal, rs("561.45"));
}

// Twelve months from 29/02/2016 fall back to 28/02/2017, and the day before that is the maturity,
// 27/02/2017.
TEST_F(FDEntry, TheMaturityOfATwentyNinthOfFebruaryStart)
{
    FDAccountEntry e = entry();
    e.openDate = dmy("29/02/2016");
    e.fdCode = 1;
    e.maturity = dmy("01/03/2017");  // a date overtyped on the form does not hold
    EXPECT_EQ(FDEntryMaturity(e), dmy("27/02/2017"));
    const std::int32_t id = saved(e);
    EXPECT_EQ(stored(id).wdrlDate, dmy("27/02/2017"));
}

TEST_F(FDEntry, AnInstrumentKeepsItsDetailsAndAFreeTextBank)
{
    FDAccountEntry e = entry();
    e.depoBy = rules::DepoMode::DemandDraft;
    e.chkNo = "DD55";
    e.chkDate = dmy("14/06/2020");
    e.chkBank = "Some Co-op Bank";
    // The bank is typed as free text here, and the id -1 has to be stored beside the name
    // unchanged.
    e.bankSno = -1;
    const FDAccount a = stored(saved(e));
    EXPECT_EQ(a.chkNo, "DD55");
    EXPECT_EQ(a.chkDate, dmy("14/06/2020"));
    EXPECT_EQ(a.chkBank, "Some Co-op Bank");
    EXPECT_EQ(a.bankSno, -1);
    // Back to cash, the instrument goes.
    FDAccountEntry c;
    FDAccountLock lock;
    ASSERT_TRUE(LoadFDAccountEntry(kd::gdbPos, a.fdId, c, lock));
    EXPECT_EQ(c.chkNo, "DD55");
    // Only the mode of deposit changes; the loaded entry still carries DD55 and its bank, so it is
    // the save that has to clear them.
    c.depoBy = rules::DepoMode::Cash;
    saved(c);
    const FDAccount b = stored(a.fdId);
    EXPECT_EQ(b.chkNo, "0");
    EXPECT_EQ(b.chkBank, "");
    EXPECT_EQ(b.bankSno, 0);
    EXPECT_TRUE(column(a.fdId, "Chk_Date").isNull());
}

// Two lists pass from the nominee form to the save: gNomineeList holds the nominees to write, and
// gNomineeDeleted holds the ids of those to remove.
TEST_F(FDEntry, NomineesDeletedInTheNomineeFormGoWithTheSave)
{
    data::gNomineeList = {nominee("Stays"), nominee("Goes")};
    const std::int32_t id = saved(entry());
    ASSERT_EQ(rowsFor("Nominee", id), 2);
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT Nomi_Sno FROM Nominee WHERE Nomi_Name = 'Goes'",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const std::int32_t goes = r.value("Nomi_Sno").toLong();
    r.close();
    // The list is emptied so that the deletion list acts alone. "Stays" must survive, which shows
    // that a stored nominee is not removed merely for being absent from the list.
    data::gNomineeList = {};
    data::gNomineeDeleted = {goes};
    FDAccountEntry e;
    FDAccountLock lock;
    ASSERT_TRUE(LoadFDAccountEntry(kd::gdbPos, id, e, lock));
    saved(e);
    EXPECT_EQ(rowsFor("Nominee", id), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Nominee WHERE Nomi_Name = 'Stays'"), 1);
}

TEST_F(FDEntry, AnEditWithoutThePassTakesItBack)
{
    FDAccountEntry e = entry();
    e.pass = true;
    e.passDate = dmy("20/06/2020");
    e.acntNo = "900";
    const std::int32_t id = saved(e);
    ASSERT_EQ(stored(id).status, rules::AcntStatus::Normal);
    FDAccountEntry edit;
    FDAccountLock lock;
    ASSERT_TRUE(LoadFDAccountEntry(kd::gdbPos, id, edit, lock));
    EXPECT_TRUE(edit.pass);
    EXPECT_EQ(edit.acntNo, "900");
    // The flag, date and number are cleared together, as for an entry that was never passed. The
    // maturity must then return to 14/06/2025, counted from the opening; a pass on 20/06/2020
    // would have put it at 19/06/2025.
    edit.pass = false;
    edit.passDate = dao::Date();
    edit.acntNo.clear();
    saved(edit);
    const FDAccount a = stored(id);
    EXPECT_EQ(a.status, rules::AcntStatus::NotPassed);
    EXPECT_TRUE(column(id, "Pass_Date").isNull());
    EXPECT_EQ(column(id, "Acnt_No").toString(), "");
    EXPECT_EQ(a.wdrlDate, dmy("14/06/2025"));
}

// The two accounts are locked for different reasons: 5 by its status, and 6 by its IntDate_Upto
// while its status is still Normal. The check and the save must both refuse them with the same
// text, yet nominees can still be added.
TEST_F(FDEntry, ALockedAccountTakesOnlyItsNominees)
{
    FDAccount matured = deposit();
    matured.status = rules::AcntStatus::Matured;
    matured.passDate = dmy("10/01/2011");
    matured.acntNo = "55";
    matured.wdrlAmt = rs("12000");
    file(matured, 5);
    FDAccount drawn = deposit();
    drawn.status = rules::AcntStatus::Normal;
    drawn.passDate = dmy("10/01/2011");
    drawn.acntNo = "56";
    drawn.intDateUpto = dmy("09/01/2012");
    drawn.intBal = rs("120");
    file(drawn, 6);
    // Taken after both accounts are filed, so the comparison at the end proves that neither the
    // refused saves nor the nominee saves touched FD_Main.
    const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");

    for (const auto& [id, refusal] : std::vector<std::pair<std::int32_t, std::string>>{
             {5, "A/c is Matured...Not allowed to change"},
             {6, "Interest has been withdrawn on this a/c...Not allowed to change"}}) {
        FDAccountEntry e;
        FDAccountLock lock;
        ASSERT_TRUE(LoadFDAccountEntry(kd::gdbPos, id, e, lock));
        EXPECT_TRUE(lock.locked()) << id;
        EXPECT_EQ(refusalText(e), refusal);
        const FDSaveResult r = saveFDAccount(kd::gdbPos, e);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.refusal, refusal);
        data::gNomineeList = {nominee("Late Nominee")};
        EXPECT_TRUE(saveFDNominees(kd::gdbPos, id));
        EXPECT_EQ(rowsFor("Nominee", id), 1) << id;
        // The list is global, so it is reset before the next account is tried.
        data::ResetNomineeList();
    }
    EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before);
}

TEST_F(FDEntry, APassRefusedAtTheSaveTakesTheWholeSaveBack)
{
    // Another desk filed the number after the checks ran.
    FDAccountEntry e = entry();
    e.pass = true;
    e.passDate = dmy("16/06/2020");
    e.acntNo = "321";
    e.acntType = rules::AcntType::JointA;
    e.holders = holder("Joint");
    data::gNomineeList = {nominee("Kept For Next Try")};
    // The checks must pass at this point, before the rival is filed; otherwise the refusal below
    // would not show that the save looks at the number again.
    ASSERT_EQ(refusalText(e), "");
    FDAccount rival = deposit();
    rival.acntNo = "321";
    file(rival, 7);
    // The snapshot includes the rival, so an equal table afterwards means that no row of the
    // refused account was left behind.
    const std::vector<std::string> before = rowsOf("FD_Main", "FD_IdNo");
    const FDSaveResult r = saveFDAccount(kd::gdbPos, e);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, kFDDuplicateAcntNo);
    EXPECT_EQ(rowsOf("FD_Main", "FD_IdNo"), before);
    // The entry carried a holder and a nominee, so empty tables show that the refusal undid the
    // whole save and not just the pass.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM BH_Holder"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Nominee"), 0);
    ASSERT_EQ(data::gNomineeList.size(), 1u);
    EXPECT_EQ(data::gNomineeList[0].Nomi_Sno, 0) << "the hand-over is as it was before the try";
}

TEST_F(FDEntry, ADeleteTakesTheAccountsRowsOnly)
{
    FDAccountEntry e = entry();
    e.acntType = rules::AcntType::JointA;
    e.holders = holder("Joint");
    data::gNomineeList = {nominee("N1")};
    const std::int32_t id = saved(e);
    // The nominee list would otherwise be handed to the next save too, and the account that is
    // kept would receive N1.
    data::ResetNomineeList();
    const std::int32_t keep = saved(entry());
    // Asked before any drawing is added, so the question comes without the warning about
    // withdrawals that the other account gets below.
    EXPECT_EQ(FDDeleteQuestion(kd::gdbPos, keep), "Confirm About Delete?? Continue....");
    addDrawing(id, 1, "14/06/2021", "687");
    addDrawing(keep, 2, "14/06/2021", "687");
    // Branch_Tran is shared by schemes that number their accounts separately. Scheme 7 and scheme
    // 5 both get a row for the same id, so the delete has to match on the scheme as well.
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        data::RecordBranchMove(kd::gdbPos, 7, id, 9, dmy("01/07/2020"));
        data::RecordBranchMove(kd::gdbPos, 5, id, 9, dmy("01/07/2020"));  // an RD account of the same id
    });
    EXPECT_EQ(FDDeleteQuestion(kd::gdbPos, id),
              "Interest has been withdrawn on this a/c: the withdrawals go with it. Confirm About Delete?? Continue....");

    ASSERT_TRUE(deleteFDAccount(kd::gdbPos, id));
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM FD_Main WHERE FD_IdNo = ?", {id}), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM FD_Tran WHERE FD_Idno = ?", {id}), 0);
    EXPECT_EQ(rowsFor("Branch_Tran", id), 0);
    EXPECT_EQ(rowsFor("BH_Holder", id), 0);
    EXPECT_EQ(rowsFor("Nominee", id), 0);
    // The scheme 5 row has to outlast the delete of the fixed deposit with the same id.
    EXPECT_EQ(rowsFor("Branch_Tran", id, 5), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM FD_Main WHERE FD_IdNo = ?", {keep}), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM FD_Tran WHERE FD_Idno = ?", {keep}), 1);
    // The account is gone by now, so a second delete has nothing to remove and reports false.
    EXPECT_FALSE(deleteFDAccount(kd::gdbPos, id));
}

TEST_F(FDEntry, DeletingAClosedOrTransferredAccountNamesItsStatus)
{
    for (std::int16_t status : {rules::AcntStatus::Transferred, rules::AcntStatus::Prematured}) {
        FDAccount a = deposit();
        a.status = status;
        // Adding the status to 20 gives each account its own id, since both rows are in the table
        // by the second round.
        file(a, 20 + status);
        EXPECT_EQ(FDDeleteQuestion(kd::gdbPos, 20 + status),
                  "A/c is " + rules::GetStatusName(status) +
                      ": its closing or transfer and every interest withdrawal go with it. Confirm About Delete?? "
                      "Continue....");
    }
}

}  // namespace
}  // namespace kd::schemes::td
