// The SCSS account entry: the age rule in completed years with its
// retirement cases, the deposit's multiple and ceiling by date, the checks
// in order, one account a month on the open date, the save of the account
// with its types, age, spouse, nominees and pass, and the delete with its
// refusals.
#include "scss_files_base.h"
#include "../../sb/tests/account_entry_cases.h"

#include <scss/account_entry.h>
#include <scss/eligibility.h>
#include <scss/records.h>

#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <string>
#include <vector>

namespace kd::schemes::scss {
namespace {

namespace rules = data::rules;
using testing::ScssFiles;
using Box = SCSSRefusal::Box;

// Runs the shared account-entry cases on SCSS: the overrides give them an entry, the check, the
// save and lookups in SCSS_MAIN. The tests count on a current day of 15/06/2020 unless they set a
// ClockScope: a start on that day passes, and a retirement on the 16th is after today.
class SCSSEntry : public kd::schemes::testing::AccountEntryCases<ScssFiles, SCSSAccountEntry> {
protected:
    void SetUp() override
    {
        ScssFiles::SetUp();
        // A fatal failure in the base leaves only the base's own function, so it has to be asked
        // about before the clients are added.
        if (HasFatalFailure()) return;
        // On 15/06/2020 client 11 is 70, past every age condition, and client 12 is 57, within the
        // retirement cases. Client 13 stands for a missing birth date.
        addClient(11, dmy("05/05/1950"), "Senior");
        addClient(12, dmy("20/03/1963"), "Fifty Seven");
        addClient(13, dao::Date(), "No birth date");
    }

    // A cash deposit of 90,000 by client 11 (70 then) at branch 4, started on 15/06/2020.
    static SCSSAccountEntry entry()
    {
        SCSSAccountEntry e;
        e.acntType = SCSSAcntType::Individual;
        e.retireType = SCSSCitizenType::Retired;
        e.indvSno = 11;
        e.brncSno = 4;
        e.depoBy = rules::DepoMode::Cash;
        e.amount = rs("90000");
        e.openDate = dmy("15/06/2020");
        e.retireDate = dmy("31/05/2010");
        // The blanks around these texts test the trimming: the saved account is expected to hold
        // B7, R9 and first without them.
        e.bookNo = "  B7 ";
        e.rcptNo = " R9";
        e.narration = " first ";
        return e;
    }
    // Works on a copy, so the caller's entry stays a cash entry and can be used again.
    static SCSSAccountEntry cheque(SCSSAccountEntry e)
    {
        e.depoBy = rules::DepoMode::Cheque;
        e.chkBank = "State Bank";
        e.chkNo = "445566";
        e.chkDate = dmy("14/06/2020");
        return e;
    }
    // EXPECT does not stop the test: after a refusal the id in the result is still returned, and
    // the checks that follow run on it.
    static std::int32_t saved(const SCSSAccountEntry& e)
    {
        const SCSSWriteResult r = saveSCSSAccount(kd::gdbPos, e);
        EXPECT_TRUE(r.done) << r.refusal;
        return r.scssId;
    }
    // The lock filled by the load ends with this call; the saves in these tests are made without
    // one.
    static SCSSAccountEntry loaded(std::int32_t id)
    {
        SCSSAccountEntry e;
        SCSSAccountLock lock;
        EXPECT_TRUE(LoadSCSSAccountEntry(kd::gdbPos, id, e, lock)) << id;
        return e;
    }
    // An account of client 14 as an earlier save left it.
    static void account(std::int32_t id, int status, int branch = 4, const char* opened = "01/04/2019")
    {
        // Written straight into the table, past the checks of the save. Status 0 leaves the pass
        // date NULL, and any other is passed on 02/04/2019. SetUp does not add client 14, so the
        // tests add it themselves.
        insertAccount({{"SCSS_IdNo", id}, {"Agnt_Sno", 3}, {"Indv_Sno", 14}, {"Brnc_Sno", branch},
                       {"Acnt_Type", 2}, {"Retire_Type", 2}, {"Open_Date", dmy(opened)}, {"SCSS_Amt", rs("50000")},
                       {"Status", status}, {"Depo_By", 2}, {"Acnt_No", "S" + std::to_string(id)},
                       {"Pass_Date", status ? dao::Variant(dmy("02/04/2019")) : dao::Variant(dao::Null)}});
    }

    SCSSAccountEntry cashEntry() const override { return entry(); }
    std::optional<data::AccountRefusal> check(const SCSSAccountEntry& e) const override
    {
        return validateSCSSAccount(e);
    }
    std::int32_t save(const SCSSAccountEntry& e) const override { return saved(e); }
    SCSSAccountEntry load(std::int32_t id) const override { return loaded(id); }
    dao::Variant accountColumn(std::int32_t id, const std::string& name) const override { return column(id, name); }
    // Stands for an account filed at another desk. It is inserted under client 14 and then moved
    // to client 11 with the given number, so it belongs to the same subscriber as cashEntry.
    void filePassed(std::int32_t id, int branch, const std::string& acntNo) const override
    {
        addClient(14, dmy("01/01/1950"), "Other");
        account(id, 1, branch);
        kd::gdbPos.execute("UPDATE SCSS_MAIN SET Acnt_No = ?, Indv_Sno = 11 WHERE SCSS_IdNo = ?",
                           dao::opt::FailOnError, {acntNo, id});
    }
    // Unlike `saved`, this takes a refusal as a normal result. It checks that done and a refusal
    // text exclude each other.
    std::string saveAt(dao::Database& db, const SCSSAccountEntry& e) const override
    {
        const SCSSWriteResult r = saveSCSSAccount(db, e);
        EXPECT_EQ(r.done, r.refusal.empty()) << r.refusal;
        return r.refusal;
    }
    // No number counts the whole table, which is how a test shows that a refused save wrote
    // nothing.
    long accountsNumbered(const std::optional<std::string>& acntNo) const override
    {
        if (!acntNo) return countOf("SELECT COUNT(*) AS N FROM SCSS_MAIN");
        return countOf("SELECT COUNT(*) AS N FROM SCSS_MAIN WHERE Acnt_No = ?", {*acntNo});
    }
};

// ---- the scheme's rules

TEST(ScssEligibility, AgeIsCompletedYearsWithTheRetirementCases)
{
    using V = SCSSAgeVerdict;
    // No fixture here, so the dates are parsed on the spot. The result is dereferenced at once, so
    // each literal must be a real date.
    const auto d = [](const char* t) { return *dao::Date::fromDmy(t); };
    // `type` goes in and `typeAfter` is what the ruling gives back. A 2 comes back as 3 when the
    // age is 55 to 59, and stays 2 below 55 or from 60 on.
    struct Case {
        const char* birth;
        const char* start;
        std::int16_t type;
        const char* retired;
        V verdict;
        int age;
        std::int16_t typeAfter;
    };
    // The rows stand in pairs a day apart where a limit lies: 10/04/2010 is the last day of three
    // months after 10/01/2010, and 11/04/2010 is late. From 60 the retirement date no longer
    // matters, as the one in 2001 shows.
    const Case cases[] = {
        // Born on the last day of 1950: 54 on 01/01/2005, though the calendar years differ by 55.
        {"31/12/1950", "01/01/2005", 2, "01/01/2005", V::UnderAge, 54, 2},
        {"31/12/1950", "31/12/2005", 3, "01/12/2005", V::Met, 55, 3},
        // 55 as plain "Retired" takes the voluntary type.
        {"01/01/1950", "01/01/2005", 2, "01/01/2005", V::RetiredUnder60, 55, 3},
        // VRS at 56, retired 10/01/2010: three months to open.
        {"01/01/1954", "10/04/2010", 3, "10/01/2010", V::Met, 56, 3},
        {"01/01/1954", "11/04/2010", 3, "10/01/2010", V::LateAfterRetiring, 56, 3},
        {"01/01/1954", "10/04/2010", 4, "10/01/2010", V::Met, 56, 4},
        {"01/01/1954", "11/04/2010", 4, "10/01/2010", V::LateAfterRetiring, 56, 4},
        // 60 on the birthday itself, whatever the type.
        {"15/06/1960", "14/06/2020", 2, "31/05/2020", V::RetiredUnder60, 59, 3},
        {"15/06/1960", "15/06/2020", 2, "31/05/2020", V::Met, 60, 2},
        {"15/06/1960", "15/06/2020", 3, "01/01/2001", V::Met, 60, 3},
        // A 29 February birthday is reached on 1 March.
        {"29/02/1960", "28/02/2020", 2, "01/01/2020", V::RetiredUnder60, 59, 3},
        {"29/02/1960", "29/02/2020", 2, "01/01/2020", V::Met, 60, 2},
    };
    for (const Case& c : cases) {
        const SCSSAgeRuling r = SCSSAgeRule(d(c.birth), d(c.start), c.type, d(c.retired));
        const std::string at = std::string(c.birth) + " on " + c.start;
        EXPECT_EQ(r.verdict, c.verdict) << at;
        EXPECT_EQ(r.age, c.age) << at;
        EXPECT_EQ(r.citizenType, c.typeAfter) << at;
        // A ruling carries a message exactly when its verdict is not Met.
        EXPECT_EQ(r.message.empty(), c.verdict == V::Met) << at;
    }
    // The age by itself, without type or retirement, must agree with the rows above: 54 on the day
    // after the calendar year turns, 55 on the birthday.
    EXPECT_EQ(SCSSAge(d("31/12/1950"), d("01/01/2005")), 54);
    EXPECT_EQ(SCSSAge(d("01/01/1950"), d("01/01/2005")), 55);
    EXPECT_EQ(SCSSAge(d("29/02/1960"), d("29/02/2020")), 60);
}

TEST(ScssEligibility, DepositMultipleAndCeilingByTheStartDate)
{
    const auto d = [](const char* t) { return *dao::Date::fromDmy(t); };
    struct Case {
        const char* start;
        const char* amount;
        const char* refusal;
    };
    const char* multiple = "Denomination must be in multiple of 1000";
    const char* fifteen = "Denomination Can't be more than 15,00,000 (Fifteen Lakh)";
    const char* thirty = "Denomination Can't be more than 30,00,000 (Thirty Lakh)";
    // The ceiling goes by the start date: 30 lakh is refused on 31/03/2023 and accepted a day
    // later. Zero and a negative amount count as a wrong multiple, although both divide by 1000.
    const Case cases[] = {
        {"15/06/2020", "1500000", ""},     {"15/06/2020", "1501000", fifteen}, {"15/06/2020", "1500", multiple},
        {"15/06/2020", "0", multiple},     {"15/06/2020", "-1000", multiple},  {"15/06/2020", "1000", ""},
        {"31/03/2023", "3000000", fifteen}, {"01/04/2023", "3000000", ""},     {"01/04/2023", "3001000", thirty},
        {"02/08/2004", "1500000", ""},
    };
    for (const Case& c : cases) {
        const dao::Currency amount = *dao::Currency::parse(c.amount);
        // The ceiling is asked only when the multiple has no objection, so a row names the first
        // refusal met.
        std::optional<std::string> r = SCSSMultipleRefusal(d(c.start), amount);
        if (!r) r = SCSSCeilingRefusal(d(c.start), amount);
        EXPECT_EQ(r.value_or(""), c.refusal) << c.start << " " << c.amount;
    }
}

TEST_F(SCSSEntry, QuarterlyInterestIsAtTheRateOfTheStartDate)
{
    struct Case {
        const char* start;
        const char* interest;
    };
    // The first two rows are a day apart, on either side of a change of rate. One quarter is a
    // fourth of the year's interest: 100,000 at 9.3 % is 9,300 a year, so 2,325.
    const Case cases[] = {
        {"31/03/2012", "2250"},  // 9 %
        {"01/04/2012", "2325"},  // 9.3 %
        {"15/06/2020", "1850"},  // 7.4 %
        {"01/04/2023", "2050"},  // 8.2 %
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCSSQuarterlyInterest(dmy(c.start), rs("100000")), rs(c.interest)) << c.start;
    // Without a start date there is no rate to look up, and the result is zero.
    EXPECT_EQ(SCSSQuarterlyInterest(dao::Date(), rs("100000")), rs("0"));
}

// ---- the checks

TEST_F(SCSSEntry, PickersAreCheckedInOrderInAnInformationBox)
{
    // Hands the shared case the SCSS picker: how to fill it, the text shown while it is empty and
    // the field that gets the focus.
    pickersAreCheckedInOrder({{[](SCSSAccountEntry& x) { x.retireType = 2; }, "Please select the Citizen Type",
                               SCSSFocus::CitizenType}});
}

TEST_F(SCSSEntry, ANewEntryWithoutABranchIsRefused)
{
    // The branch a new entry starts with is refused just as 0 is. Subscriber and amount are filled
    // in first, so that the branch is the one thing left to refuse; once it is 4 the entry passes.
    SCSSAccountEntry e = NewSCSSAccountEntry(dmy("15/06/2020"));
    e.indvSno = 11;
    e.amount = rs("90000");
    EXPECT_EQ(refusalText(e), "Please select the Branch Name.");
    e.brncSno = 0;
    EXPECT_EQ(refusalText(e), "Please select the Branch Name.");
    e.brncSno = 4;
    EXPECT_EQ(refusalText(e), "");
}

TEST_F(SCSSEntry, AJointAccountNeedsTheSpouseFirst)
{
    SCSSAccountEntry e = entry();
    e.acntType = SCSSAcntType::WithSpouse;
    e.openDate = dao::Date();  // the spouse is asked for before the start date
    const std::optional<SCSSRefusal> r = validateSCSSAccount(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Select Spouse Name..");
    EXPECT_EQ(r->box, Box::Information);
    EXPECT_EQ(r->focus, SCSSFocus::Holders);
    // With the spouse given, the same entry gets as far as the missing start date, which shows the
    // order of the two checks.
    e.holders = holder("Wife");
    EXPECT_EQ(refusalText(e), "Invalid start Date");
    e.openDate = dmy("15/06/2020");
    EXPECT_EQ(refusalText(e), "");
}

// The body of this test, as of the other one-line tests below, is in AccountEntryCases. A change
// there reaches whatever else runs those cases.
TEST_F(SCSSEntry, AStartAfterTodayIsRefusedByTheCheckAndTheSave) { aStartAfterTodayIsRefusedByTheCheckAndTheSave(); }

TEST_F(SCSSEntry, TheSchemeStartsOn02August2004)
{
    // Client 16 is 64 on both dates, so the age rule cannot refuse and the scheme's first day
    // decides.
    addClient(16, dmy("01/01/1940"), "Sixty Four in 2004");
    SCSSAccountEntry e = entry();
    e.indvSno = 16;
    // The retirement in entry(), 31/05/2010, is later than this start as well, yet the scheme's
    // first day is the refusal expected: it is checked first.
    e.openDate = dmy("01/08/2004");
    const std::optional<SCSSRefusal> r = validateSCSSAccount(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Invalid Account Start Date\nSenior Citizen Saving Scheme is Effective from 02/08/2004");
    EXPECT_EQ(r->box, Box::Critical);
    e.openDate = dmy("02/08/2004");
    // Moved before the start, since the 2010 date would now be refused as a retirement after it.
    e.retireDate = dmy("31/07/2004");
    EXPECT_EQ(refusalText(e), "");
}

TEST_F(SCSSEntry, TheAgeRuleIsCheckedOnTheStartDateInItsBoxes)
{
    struct Case {
        std::int32_t client;
        std::int16_t type;
        const char* retired;
        // An empty text means that the entry must pass; box and focus are then not compared.
        const char* text;
        Box box;
        SCSSFocus focus;
    };
    // Client 12 is 57 on 15/06/2020.
    const Case cases[] = {
        {12, 2, "01/06/2020", "Retired case is not possible for Age between 55 and 60 Years", Box::Plain,
         SCSSFocus::CitizenType},
        {12, 3, "01/06/2020", "", Box::Plain, SCSSFocus::None},
        {12, 3, "14/03/2020", "You are not eligible to opening an Account under Senior Citizen Scheme\nBecause "
                              "Account is open only with in the 3 month of the \nVoluntary Retirement or Special "
                              "Voluntary Retirement",
         Box::Critical, SCSSFocus::RetireDate},
        {13, 2, "01/06/2020", "Subscriber does not specify his Date of Birth", Box::Information,
         SCSSFocus::Subscriber},
        {99, 2, "01/06/2020", "Invalid Subscriber", Box::Plain, SCSSFocus::Subscriber},
    };
    for (const Case& c : cases) {
        SCSSAccountEntry e = entry();
        // The start stays 15/06/2020 in each row. Three months from a retirement on 14/03/2020 end
        // on 14/06, a day short of it, while one on 01/06/2020 is in time. Client 99 was never
        // added.
        e.indvSno = c.client;
        e.retireType = c.type;
        e.retireDate = dmy(c.retired);
        const std::optional<SCSSRefusal> r = validateSCSSAccount(e);
        EXPECT_EQ(r ? r->text : "", c.text) << c.client << " " << c.type;
        if (!r) continue;
        EXPECT_EQ(r->box, c.box) << c.text;
        EXPECT_EQ(r->focus, c.focus) << c.text;
    }
    addClient(15, dmy("16/06/1965"), "Fifty Four");
    // Client 15 turns 55 on the day after the start, so he is refused by a single day.
    SCSSAccountEntry young = entry();
    young.indvSno = 15;
    const std::optional<SCSSRefusal> r = validateSCSSAccount(young);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Age less than 55 years are not eligible for Senior Citizen Scheme.");
    EXPECT_EQ(r->box, Box::Critical);
}

TEST_F(SCSSEntry, TheDenominationAndCashAreRefusedInTheirBoxes)
{
    struct Case {
        const char* amount;
        bool cash;
        const char* text;
        Box box;
    };
    // Multiple and ceiling are tried with cheques, so the cash limit cannot answer in their place.
    // Without a limit row cash passes at 100,000 and is refused at 101,000, while a cheque passes
    // at 15 lakh.
    const Case cases[] = {
        {"1500", false, "Denomination must be in multiple of 1000", Box::Information},
        {"1501000", false, "Denomination Can't be more than 15,00,000 (Fifteen Lakh)", Box::Information},
        {"1500000", false, "", Box::Plain},
        {"100000", true, "", Box::Plain},
        {"101000", true, kSCSSCashWithoutLimit, Box::Critical},  // no limit of the agent's own
    };
    for (const Case& c : cases) {
        SCSSAccountEntry e = c.cash ? entry() : cheque(entry());
        e.amount = rs(c.amount);
        const std::optional<SCSSRefusal> r = validateSCSSAccount(e);
        EXPECT_EQ(r ? r->text : "", c.text) << c.amount;
        if (r) { EXPECT_EQ(r->box, c.box) << c.amount; }
    }
    // A limit row of 0 takes no cash at all; a cheque is not held to it.
    kd::gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (11, 2, 0)",
                       dao::opt::FailOnError);
    // 1,000 is the smallest amount the multiple allows, so what refuses it in cash is the limit of
    // 0.
    SCSSAccountEntry e = entry();
    e.amount = rs("1000");
    EXPECT_EQ(refusalText(e), data::modNSC_Get::CashLimitRefusal());
    EXPECT_EQ(refusalText(cheque(e)), "");
    // cheque() changed a copy, so `e` still has no bank. As a draft it gets past the cash limit
    // and is stopped at the bank name.
    e.depoBy = rules::DepoMode::DemandDraft;
    EXPECT_EQ(refusalText(e), "Enter valid Bank name");
}

TEST_F(SCSSEntry, OneAccountAMonthOnTheOpenDateLeavingItselfOut)
{
    // The later start dates below have come.
    const dao::ClockScope later(dmy("01/08/2020"));
    addClient(14, dmy("01/01/1950"), "Other");
    // Saved without a pass: an account not yet passed already takes up its month.
    const std::int32_t first = saved(entry());  // client 11, opened 15/06/2020, not passed
    SCSSAccountEntry second = entry();
    second.openDate = dmy("30/06/2020");
    const std::optional<SCSSRefusal> r = validateSCSSAccount(second);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Account Holder Cannot open more than one A/c in the same calendar month.");
    EXPECT_EQ(r->box, Box::Critical);
    // One day after the refused 30/06/2020, but in July: the calendar month counts, not a number
    // of days since the last account.
    second.openDate = dmy("01/07/2020");
    EXPECT_EQ(refusalText(second), "");
    second.brncSno = 5;
    second.openDate = dmy("30/06/2020");
    EXPECT_EQ(refusalText(second), "");  // another branch
    // The account changed later is not held against itself.
    SCSSAccountEntry again = loaded(first);
    // The account still has its open date in June, the month it takes up itself. The check must
    // recognise the loaded entry as that same account.
    again.amount = rs("95000");
    EXPECT_EQ(refusalText(again), "");
}

TEST_F(SCSSEntry, PassDetailsAreCheckedWhenPassing) { passDetailsAreCheckedWhenPassing(); }
TEST_F(SCSSEntry, ANumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave)
{
    aNumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave();
}
TEST_F(SCSSEntry, AnEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne)
{
    anEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne();
}

// The account is opened on the retirement's benefits: a retirement after
// today, or after the start, is refused in its box, before the pass, and by
// the save itself, nothing written; one on the start day passes.
TEST_F(SCSSEntry, ARetirementAfterTodayOrTheStartIsRefusedByTheCheckAndTheSave)
{
    struct Case {
        const char* start;
        const char* retired;
        const char* text;
    };
    // The second date lies after both today and the start, and the text about today is the one
    // expected. The third is after the start but not after today, so it alone reaches the other
    // text.
    const std::vector<Case> cases{
        {"15/06/2020", "01/01/2100", "Retired Date can't be after today"},
        {"15/06/2020", "16/06/2020", "Retired Date can't be after today"},
        {"10/06/2020", "11/06/2020", "Retired Date can't be after the Start Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retired);
        SCSSAccountEntry e = entry();
        e.openDate = dmy(c.start);
        e.retireDate = dmy(c.retired);
        // The pass details are filled in, so that a save which got past the retirement would have
        // a pass to write.
        e.pass = true;
        e.acntNo = "900";
        e.passDate = dmy("15/06/2020");
        const std::optional<SCSSRefusal> r = validateSCSSAccount(e);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->box, Box::Information);
        EXPECT_EQ(r->focus, SCSSFocus::RetireDate);
        // The save is called without regard to the check's answer: it must refuse by itself, with
        // the same text, leaving no transaction open and no row behind.
        EXPECT_EQ(saveAt(kd::gdbPos, e), c.text);
        EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
        EXPECT_EQ(accountsNumbered(std::nullopt), 0);
    }
    SCSSAccountEntry onTheStart = entry();
    onTheStart.retireDate = onTheStart.openDate;
    EXPECT_EQ(refusalText(onTheStart), "");
}

// ---- save

TEST_F(SCSSEntry, ANewAccountIsFiledWithItsTypesAgeAndMaturityUnderANumberPast16Bits)
{
    addClient(14, dmy("01/01/1950"), "Other");
    // Sets the table's largest id, so the next account gets 40001, beyond the 32,767 a signed
    // 16-bit number can hold.
    account(40000, 1, 4, "01/04/2019");
    // Today is five days after the open date. The maturity expected below, 14/06/2025, therefore
    // shows that the term is counted from the open date.
    dao::ClockScope clock(dmy("20/06/2020"));
    SCSSAccountEntry e = entry();
    // Client 12 is 57, which makes the voluntary type necessary; the retirement on 01/06/2020 is
    // within its three months.
    e.indvSno = 12;
    e.retireType = SCSSCitizenType::SpecialVoluntary;
    e.retireDate = dmy("01/06/2020");
    const std::int32_t id = saved(e);
    EXPECT_EQ(id, 40001);
    SCSSAccount a;
    // Read through the record and not through the form's load, so the stored columns are checked
    // apart from what the form makes of them.
    ASSERT_TRUE(SCSSAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.status, rules::AcntStatus::NotPassed);
    EXPECT_EQ(a.acntType, SCSSAcntType::Individual);
    EXPECT_EQ(a.retireType, SCSSCitizenType::SpecialVoluntary);
    EXPECT_EQ(a.retireDate, dmy("01/06/2020"));
    // The age in completed years on the start date is kept with the account.
    EXPECT_EQ(a.indvAge, 57);
    EXPECT_EQ(a.openDate, dmy("15/06/2020"));
    EXPECT_EQ(a.scssAmt, rs("90000"));
    EXPECT_EQ(a.matDate, dmy("14/06/2025"));
    EXPECT_EQ(a.matAmt, rs("90000"));
    // Not passed and nothing paid: both dates read back as zero, and the balance is zero.
    EXPECT_TRUE(a.passDate.isZero());
    EXPECT_TRUE(a.intDateUpto.isZero());
    EXPECT_EQ(a.intBal, rs("0"));
    // A cash entry has no cheque, and its number is filed as the text 0.
    EXPECT_EQ(a.chkNo, "0");
    EXPECT_EQ(a.bookNo, "B7");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.narration, "first");

    // The same account through the form's load: types, retirement and maturity must come back as
    // they were saved.
    const SCSSAccountEntry back = loaded(id);
    EXPECT_EQ(back.acntType, SCSSAcntType::Individual);
    EXPECT_EQ(back.retireType, SCSSCitizenType::SpecialVoluntary);
    EXPECT_EQ(back.retireDate, dmy("01/06/2020"));
    EXPECT_EQ(back.maturity, dmy("14/06/2025"));
}

TEST_F(SCSSEntry, ThePassMovesTheMaturityAndUntickingTakesItBack)
{
    SCSSAccountEntry e = cheque(entry());
    e.pass = true;
    e.passDate = dmy("10/07/2020");
    e.acntNo = "  SC77 ";
    const std::int32_t id = saved(e);
    EXPECT_EQ(column(id, "Status").toLong(), rules::AcntStatus::Normal);
    EXPECT_EQ(column(id, "Pass_Date").toDate(), dmy("10/07/2020"));
    EXPECT_EQ(column(id, "Acnt_No").toString(), "SC77");
    // Five years less a day from the pass date, 10/07/2020. Counted from the open date it would be
    // 14/06/2025.
    EXPECT_EQ(column(id, "Mat_Date").toDate(), dmy("09/07/2025"));
    EXPECT_EQ(column(id, "Chk_Bank").toString(), "State Bank");

    SCSSAccountEntry back = loaded(id);
    EXPECT_TRUE(back.pass);
    // Only the tick is taken off; the entry still holds the pass date and number it was loaded
    // with. The save must clear the date by itself and count the maturity from the open date
    // again.
    back.pass = false;
    saved(back);
    EXPECT_EQ(column(id, "Status").toLong(), rules::AcntStatus::NotPassed);
    EXPECT_TRUE(column(id, "Pass_Date").isNull());
    EXPECT_EQ(column(id, "Mat_Date").toDate(), dmy("14/06/2025"));
}

TEST_F(SCSSEntry, AnExtendedAccountKeepsItsPassWhenTheTickIsTakenOff)
{
    addClient(14, dmy("01/01/1950"), "Other");
    account(61, 1);
    // Extended by hand: three years from 01/04/2024, the first maturity, to 01/04/2027. No
    // interest is entered, so the extension alone has to hold the pass.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, LstExtn_From = ?, Extn_Yrs = 3, ExtOn_Date = ? "
                       "WHERE SCSS_IdNo = 61",
                       dao::opt::FailOnError, {dmy("01/04/2027"), dmy("01/04/2024"), dmy("10/03/2024")});
    SCSSAccountEntry e = loaded(61);
    e.pass = false;
    const SCSSWriteResult r = saveSCSSAccount(kd::gdbPos, e);
    // The save answers with a refusal, and status, pass date and extended maturity must all stand
    // as before.
    EXPECT_FALSE(r.done);
    EXPECT_FALSE(r.refusal.empty());
    EXPECT_EQ(column(61, "Status").toLong(), rules::AcntStatus::Normal);
    EXPECT_EQ(column(61, "Pass_Date").toDate(), dmy("02/04/2019"));
    EXPECT_EQ(column(61, "Mat_Date").toDate(), dmy("01/04/2027"));
}

TEST_F(SCSSEntry, AnExtendedAccountResavedKeepsItsExtendedMaturity)
{
    addClient(14, dmy("01/01/1950"), "Other");
    account(61, 1);
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, ExtMat_Date = ?, LstExtn_From = ?, Extn_Yrs = 3, "
                       "ExtOn_Date = ? WHERE SCSS_IdNo = 61",
                       dao::opt::FailOnError, {dmy("01/04/2027"), dmy("01/04/2027"), dmy("01/04/2024"), dmy("10/03/2024")});
    SCSSAccountEntry e = loaded(61);
    ASSERT_TRUE(e.pass);
    EXPECT_EQ(e.maturity, dmy("01/04/2027"));
    // Narration and number may still change after an extension. The entry is saved with its pass
    // ticked, which on a plain account sets the maturity from the pass date: 01/04/2024 here, in
    // place of 01/04/2027.
    e.narration = "changed";
    e.acntNo = "NEW-61";
    const SCSSWriteResult r = saveSCSSAccount(kd::gdbPos, e);
    ASSERT_TRUE(r.done) << r.refusal;
    EXPECT_EQ(column(61, "SCSS_NARRATION").toString(), "changed");
    EXPECT_EQ(column(61, "Acnt_No").toString(), "NEW-61");
    EXPECT_EQ(column(61, "Pass_Date").toDate(), dmy("02/04/2019"));
    EXPECT_EQ(column(61, "Mat_Date").toDate(), dmy("01/04/2027"));
    EXPECT_EQ(column(61, "ExtMat_Date").toDate(), dmy("01/04/2027"));
    EXPECT_EQ(column(61, "Extn_Yrs").toLong(), 3);
}

TEST_F(SCSSEntry, TheSpouseRowStaysOnResaveAndGoesForAnIndividualsAccount)
{
    SCSSAccountEntry e = entry();
    e.acntType = SCSSAcntType::WithSpouse;
    e.holders = holder("Wife");
    // The save takes the nominees from this list, which is global and not part of the entry.
    data::gNomineeList = {nominee("Son"), nominee("Daughter")};
    const std::int32_t id = saved(e);
    EXPECT_EQ(rowsFor("BH_Holder", id), 1);
    EXPECT_EQ(rowsFor("Nominee", id), 2);
    EXPECT_EQ(column(id, "Acnt_Type").toLong(), SCSSAcntType::WithSpouse);

    // Shown again and saved without reopening the spouse dialog.
    SCSSAccountEntry again = loaded(id);
    EXPECT_EQ(again.acntType, SCSSAcntType::WithSpouse);
    EXPECT_EQ(again.holders.first.name, "Wife");
    again.narration = "changed";
    // Empties the list, as when the nominees were not opened again. An empty list must leave the
    // two filed rows alone, not delete them.
    data::ResetNomineeList();
    saved(again);
    // Asked for by name, so that a row written again with an empty name would not pass as the
    // spouse.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM BH_Holder WHERE Scheme = 11 AND Schm_Idno = ? AND BH_Name = 'Wife'",
                      {id}),
              1);
    EXPECT_EQ(rowsFor("Nominee", id), 2);

    SCSSAccountEntry single = loaded(id);
    // The loaded entry still holds the spouse; the change of type alone must remove the row. The
    // nominees do not depend on the type and stay.
    single.acntType = SCSSAcntType::Individual;
    saved(single);
    EXPECT_EQ(rowsFor("BH_Holder", id), 0);
    EXPECT_EQ(rowsFor("Nominee", id), 2);
}

TEST_F(SCSSEntry, AnAccountWithInterestOrPastNormalIsNotChanged)
{
    addClient(14, dmy("01/01/1950"), "Other");
    account(40000, 1);
    // Three separate grounds: 40000 has a payment row, 40001 a status past normal, and 40002 just
    // a paid-up date with no payment.
    addPayment(40000, 50000, "30/06/2019", "1000");
    account(40001, 3);
    account(40002, 1);
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ? WHERE SCSS_IdNo = 40002", dao::opt::FailOnError,
                       {dmy("30/06/2019")});
    struct Case {
        std::int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {40000, "Interest has been withdrawn on this a/c...Not allowed to change the account"},
        {40001, "A/c is Matured...Not allowed to change the account"},
        {40002, "Interest has been withdrawn on this a/c...Not allowed to change the account"},
    };
    for (const Case& c : cases) {
        // The check and the save must give the same text, and the amount must still be 50,000
        // afterwards.
        SCSSAccountEntry e = loaded(c.id);
        e.amount = rs("60000");
        EXPECT_EQ(refusalText(e), c.text) << c.id;
        const SCSSWriteResult r = saveSCSSAccount(kd::gdbPos, e);
        EXPECT_FALSE(r.done) << c.id;
        EXPECT_EQ(r.refusal, c.text) << c.id;
        EXPECT_EQ(column(c.id, "SCSS_Amt").toCurrency(), rs("50000")) << c.id;
    }
}

TEST_F(SCSSEntry, WithoutNomineeEntriesNoNomineeRowIsWritten) { withoutNomineeEntriesNoNomineeRowIsWritten(); }

// ---- delete

TEST_F(SCSSEntry, DeleteTakesTheAccountWithItsSpouseAndNominees)
{
    // The later start dates below have come.
    const dao::ClockScope later(dmy("01/08/2020"));
    // An account with rows in both side tables, so that the delete has a spouse and a nominee to
    // take along.
    SCSSAccountEntry e = entry();
    e.acntType = SCSSAcntType::WithSpouse;
    e.holders = holder("Wife");
    data::gNomineeList = {nominee("Son")};
    const std::int32_t id = saved(e);
    // A second account of the same client. It opens in July because the month rule would refuse
    // another in June, and it must survive the delete.
    const std::int32_t other = saved([] {
        SCSSAccountEntry o = entry();
        o.openDate = *dao::Date::fromDmy("15/07/2020");
        return o;
    }());
    EXPECT_EQ(SCSSDeleteRefusal(kd::gdbPos, id), "");
    const SCSSWriteResult r = deleteSCSSAccount(kd::gdbPos, id);
    EXPECT_TRUE(r.done) << r.refusal;
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id}), 0);
    EXPECT_EQ(rowsFor("BH_Holder", id), 0);
    EXPECT_EQ(rowsFor("Nominee", id), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {other}), 1);
    // Deleting a missing account is reported as not done.
    EXPECT_FALSE(deleteSCSSAccount(kd::gdbPos, id).done);  // gone already
}

TEST_F(SCSSEntry, DeleteIsRefusedForPaymentsClosuresAndTransfers)
{
    addClient(14, dmy("01/01/1950"), "Other");
    account(40000, 1);
    addPayment(40000, 50000, "30/06/2019", "1000");
    // Accounts 40001 to 40004 carry the statuses 2 to 5 in turn, so each closed state shows its
    // own word in the refusal.
    account(40001, 2);
    account(40002, 3);
    account(40003, 4);
    account(40004, 5);
    account(40005, 1);
    // No payment row and no paid-up date: a balance of 925 alone must count as interest paid.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Int_Bal = ? WHERE SCSS_IdNo = 40005", dao::opt::FailOnError,
                       {rs("925")});
    struct Case {
        std::int32_t id;
        const char* refusal;
    };
    const Case cases[] = {
        {40000, "Interest has been paid on this a/c: it cannot be deleted."},
        {40001, "A/c is Transferred: it cannot be deleted."},
        {40002, "A/c is Matured: it cannot be deleted."},
        {40003, "A/c is Prematured: it cannot be deleted."},
        {40004, "A/c is Expired: it cannot be deleted."},
        {40005, "Interest has been paid on this a/c: it cannot be deleted."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SCSSDeleteRefusal(kd::gdbPos, c.id), c.refusal) << c.id;
        // The delete is called in spite of the refusal just read, since it has to refuse on its
        // own account and leave the row in place.
        const SCSSWriteResult r = deleteSCSSAccount(kd::gdbPos, c.id);
        EXPECT_FALSE(r.done) << c.id;
        EXPECT_EQ(r.refusal, c.refusal) << c.id;
        EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {c.id}), 1) << c.id;
    }
    // The payment of 40000 must still be there too, so no refused delete got as far as the
    // payments.
    EXPECT_EQ(payments().size(), 1u);
}

}  // namespace
}  // namespace kd::schemes::scss
