// The MIS account entry: its checks in order (pickers, payment, start date,
// denomination, age, holding limit, holders, pass), the save of the account
// with its holders, nominees and pass, and the delete.
#include "mis_files_base.h"
#include "../../sb/tests/account_entry_cases.h"

#include <mis/account_entry.h>
#include <mis/records.h>

#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>

#include <string>
#include <vector>

namespace kd::schemes::mis {
namespace {

namespace rules = data::rules;
using testing::MisFiles;

// Binds the shared account-entry cases to MIS. The overrides supply the entry, check, save, load
// and counting through which those cases work, while the static helpers serve the tests below.
// Client 11 is an adult on the usual start date, client 12 turns 18 on 31/12/2018, and client 13
// has no birth date.
class MISEntry : public kd::schemes::testing::AccountEntryCases<MisFiles, MISAccountEntry> {
protected:
    void SetUp() override
    {
        MisFiles::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this test
        // the clients would be added to a fixture that is not ready.
        if (HasFatalFailure()) return;
        addClient(11, dmy("05/05/1980"), "Adult");
        addClient(12, dmy("31/12/2000"), "Born late 2000");
        addClient(13, dao::Date(), "No birth date");
    }

    // A cash deposit of 9,000 by client 11 at branch 4, started on 15/06/2020.
    static MISAccountEntry entry()
    {
        MISAccountEntry e;
        e.acntType = rules::AcntType::Single;
        e.indvSno = 11;
        e.brncSno = 4;
        e.depoBy = rules::DepoMode::Cash;
        e.amount = rs("9000");
        e.openDate = dmy("15/06/2020");
        // The blanks around the book number, receipt number and narration let the filing test see
        // that the save trims them.
        e.bookNo = "  B7, B8 ";
        e.rcptNo = " R9";
        e.narration = " first ";
        return e;
    }
    static std::optional<MISRefusal> refusal(const MISAccountEntry& e) { return validateMISAccount(e); }
    // Turns an accepted entry into an empty text, so a single comparison covers both acceptance
    // and the exact wording of a refusal.
    static std::string refusalText(const MISAccountEntry& e)
    {
        const std::optional<MISRefusal> r = validateMISAccount(e);
        return r ? r->text : "";
    }
    static std::int32_t saved(const MISAccountEntry& e)
    {
        // Expects the save to succeed and shows the refusal if it does not. The expectation is not
        // fatal, so the test goes on with whatever id the result holds.
        const MISSaveResult r = saveMISAccount(kd::gdbPos, e);
        EXPECT_TRUE(r.saved) << r.refusal;
        return r.misId;
    }
    static MISAccount stored(std::int32_t id)
    {
        MISAccount a;
        // A missing row fails the test but does not stop it; the caller then gets a default
        // account.
        EXPECT_TRUE(MISAccount::find(kd::gdbPos, id, a)) << id;
        return a;
    }
    static MISAccountEntry loaded(std::int32_t id)
    {
        MISAccountEntry e;
        // The lock is dropped here. A test that needs to know whether the account is locked has to
        // call LoadMISAccountEntry itself.
        MISAccountLock lock;
        EXPECT_TRUE(LoadMISAccountEntry(kd::gdbPos, id, e, lock)) << id;
        return e;
    }
    // An account of the holder as stored by an earlier save (passed on 02/04/2019 past status 0).
    static void account(std::int32_t id, std::int32_t indv, int branch, int type, const std::string& amount,
                        int status = 1)
    {
        // Writes the row directly, without the entry's checks, so a test can plant closed accounts
        // or holdings that a save might refuse. The agent is 3 and the number is S followed by the
        // id. With status 0 the pass date is Null.
        insertAccount({{"MIS_IdNo", id}, {"Agnt_Sno", 3}, {"Indv_Sno", indv}, {"Brnc_Sno", branch},
                       {"Acnt_Type", type}, {"Open_Date", dmy("01/04/2019")}, {"MIS_Amt", rs(amount)},
                       {"Status", status}, {"Depo_By", 2}, {"Acnt_No", "S" + std::to_string(id)},
                       {"Pass_Date", status ? dao::Variant(dmy("02/04/2019")) : dao::Variant(dao::Null)}});
    }
    MISAccountEntry cashEntry() const override { return entry(); }
    std::optional<data::AccountRefusal> check(const MISAccountEntry& e) const override { return refusal(e); }
    std::int32_t save(const MISAccountEntry& e) const override { return saved(e); }
    MISAccountEntry load(std::int32_t id) const override { return loaded(id); }
    std::string saveAt(dao::Database& db, const MISAccountEntry& e) const override
    {
        const MISSaveResult r = saveMISAccount(db, e);
        // The two fields must agree: a saved account has no refusal text, and an unsaved one has
        // to say why.
        EXPECT_EQ(r.saved, r.refusal.empty()) << r.refusal;
        return r.refusal;
    }
    long accountsNumbered(const std::optional<std::string>& acntNo) const override
    {
        // Without a number every account is counted, numbered or not.
        if (!acntNo) return countOf("SELECT COUNT(*) AS N FROM MIS_Main");
        return countOf("SELECT COUNT(*) AS N FROM MIS_Main WHERE Acnt_No = ?", {*acntNo});
    }
    dao::Variant accountColumn(std::int32_t id, const std::string& name) const override { return column(id, name); }
    // Client 13's, of 3,000 (a multiple before and after 12/12/2019), passed on 02/04/2019.
    void filePassed(std::int32_t id, int branch, const std::string& acntNo) const override
    {
        account(id, 13, branch, rules::AcntType::Single, "3000");
        // The insert gave the account its S number, so the number the case wants is written over
        // it afterwards.
        kd::gdbPos.execute("UPDATE MIS_Main SET Acnt_No = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError, {acntNo, id});
    }
    // An empty limit stores a Null in the row, which is not the same as having no row: the cash
    // test expects the first to refuse cash and the second to leave it unlimited. Scheme 8 is MIS
    // in these tests.
    static void cashLimit(int type, std::optional<std::string> limit)
    {
        kd::gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (8, ?, ?)",
                           dao::opt::FailOnError,
                           {type, limit ? dao::Variant(rs(*limit)) : dao::Variant(dao::Null)});
    }
};

TEST_F(MISEntry, PickersAreCheckedInOrderInAnInformationBox) { pickersAreCheckedInOrder(); }

// Covers the three states of the limit table: a row with a limit, a row with Null, and no row.
// With 20,000 for single accounts, 21,000 in cash is refused; Joint A may take none, and Joint B
// takes 300,000.
TEST_F(MISEntry, CashIsHeldToTheAgencysLimitForTheAccountType)
{
    cashLimit(rules::AcntType::Single, "20000");
    cashLimit(rules::AcntType::JointA, std::nullopt);  // a row without a limit takes no cash at all
    struct Case {
        int type;
        const char* amount;
        bool refused;
    };
    const std::vector<Case> cases{
        {2, "19500", false}, {2, "21000", true}, {2, "19500.40", false},
        {3, "1500", true},                        // Null limit
        {4, "300000", false},                     // no row for Joint B: no limit
    };
    for (const Case& c : cases) {
        MISAccountEntry e = entry();
        e.acntType = static_cast<std::int16_t>(c.type);
        e.amount = rs(c.amount);
        // Types above 2 are the joint and minor ones, which need a second name before the entry
        // can be accepted.
        if (c.type > 2) e.holders = holder("Second Holder");
        const std::optional<MISRefusal> r = refusal(e);
        // Only the Critical box marks the cash refusal. 19,500 is within the limit but no multiple
        // of 1,000, so it is still refused, in an Information box. The 1,500 for Joint A breaks
        // both rules, and the expected Critical box shows that cash is checked before the
        // denomination.
        const bool cashRefusal = r && r->box == MISRefusal::Box::Critical;
        EXPECT_EQ(cashRefusal, c.refused) << c.type << " " << c.amount << ": " << (r ? r->text : "");
        if (!cashRefusal) continue;
        EXPECT_EQ(r->title, "VELTRA");
        EXPECT_EQ(r->text, "Amount Greater than Cash Limit Cannot be Deposited as Cash.\n"
                           "Enter the Amount within Cash Limit or Change the limit through File->Cash Limit.");
        EXPECT_EQ(r->focus, MISFocus::Amount);
    }
    // A cheque is no cash.
    MISAccountEntry cheque = entry();
    // The amount that was refused above as cash must pass when paid by cheque, once the bank,
    // number and date are given.
    cheque.amount = rs("21000");
    cheque.depoBy = rules::DepoMode::Cheque;
    cheque.chkBank = "State Bank";
    cheque.chkNo = "445566";
    cheque.chkDate = dmy("14/06/2020");
    EXPECT_EQ(refusalText(cheque), "");
}

// Each refused row lacks just one item, so the message and the focus must point to that item. The
// mode chooses the wording: 3 speaks of a cheque, 4 of a DD and 5 of a pay order. A bank name made
// of blanks counts as missing.
TEST_F(MISEntry, AnInstrumentNeedsItsBankNumberAndDateInTheModesWords)
{
    struct Case {
        std::int16_t mode;
        const char* bank;
        const char* number;
        const char* date;
        const char* refusal;
        MISFocus focus;
    };
    const std::vector<Case> cases{
        {3, "  ", "1", "14/06/2020", "Enter valid Bank name", MISFocus::BankName},
        {3, "SBI", " ", "14/06/2020", "Enter valid cheque no", MISFocus::ChequeNo},
        {4, "SBI", "", "14/06/2020", "Enter valid DD no", MISFocus::ChequeNo},
        {5, "SBI", "", "14/06/2020", "Enter valid pay order no", MISFocus::ChequeNo},
        {3, "SBI", "1", nullptr, "Enter valid Cheque date", MISFocus::ChequeDate},
        {4, "SBI", "1", nullptr, "Enter valid DD date", MISFocus::ChequeDate},
        {5, "SBI", "1", nullptr, "Enter valid Pay Order date", MISFocus::ChequeDate},
        {5, "SBI", "1", "14/06/2020", "", MISFocus::None},
    };
    for (const Case& c : cases) {
        MISAccountEntry e = entry();
        e.depoBy = c.mode;
        e.chkBank = c.bank;
        e.chkNo = c.number;
        // A null text stands for a date left empty and becomes the zero date.
        e.chkDate = c.date ? dmy(c.date) : dao::Date();
        const std::optional<MISRefusal> r = refusal(e);
        EXPECT_EQ(r ? r->text : "", c.refusal) << c.mode;
        if (!r) continue;
        EXPECT_EQ(r->box, MISRefusal::Box::Information);
        EXPECT_EQ(r->focus, c.focus);
    }
}

// The entry has two faults, no start date and an amount of 10. The date must be reported first,
// because the multiple an amount is held to depends on the start date.
TEST_F(MISEntry, NoStartDateIsRefusedBeforeTheDenomination)
{
    MISAccountEntry e = entry();
    e.openDate = dao::Date();
    e.amount = rs("10");
    const std::optional<MISRefusal> r = refusal(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Invalid start Date");
    EXPECT_EQ(r->box, MISRefusal::Box::Information);
    EXPECT_EQ(r->focus, MISFocus::StartDate);
}

TEST_F(MISEntry, AStartAfterTodayIsRefusedByTheCheckAndTheSave) { aStartAfterTodayIsRefusedByTheCheckAndTheSave(); }

TEST_F(MISEntry, TheDenominationIsAMultipleByTheStartDate)
{
    // The later start dates below have come.
    const dao::ClockScope later(dmy("01/01/2024"));
    // Born in 1950, this client is 50 on the earliest start date below, so the age check does not
    // get in the way.
    addClient(21, dmy("01/01/1950"), "Old Timer");
    struct Case {
        const char* start;
        const char* amount;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"17/07/2000", "6000", ""},
        {"17/07/2000", "7000", "Denomination must be in multiple of 6000"},
        {"18/07/2000", "7000", ""},
        {"18/07/2000", "1500", "Denomination must be in multiple of 1000"},
        {"31/08/2007", "1000", ""},
        {"01/09/2007", "1000", "Denomination must be in multiple of 1500"},
        {"01/09/2007", "4500", ""},
        {"11/12/2019", "10000", "Denomination must be in multiple of 1500"},
        {"11/12/2019", "1499.50", ""},  // rounds to 1500
        // Multiples of 1000 from the 2019 scheme on.
        {"12/12/2019", "1000", ""},
        {"12/12/2019", "1500", "Denomination must be in multiple of 1000"},
        {"15/06/2020", "0", "Denomination must be in multiple of 1000"},
        {"15/06/2020", "-1000", "Denomination must be in multiple of 1000"},
        {"15/06/2020", "999.50", ""},   // rounds to 1000
        {"15/06/2020", "1000.50", ""},  // a half goes to the even rupee: 1000
        {"15/06/2020", "1001.50", "Denomination must be in multiple of 1000"},  // 1002
        {"10/05/2023", "10000", ""},
        {"10/05/2023", "10500", "Denomination must be in multiple of 1000"},
    };
    for (const Case& c : cases) {
        MISAccountEntry e = entry();
        e.indvSno = 21;
        e.openDate = dmy(c.start);
        e.amount = rs(c.amount);
        const std::optional<MISRefusal> r = refusal(e);
        EXPECT_EQ(r ? r->text : "", c.refusal) << c.start << " " << c.amount;
        if (!r) continue;
        EXPECT_EQ(r->box, MISRefusal::Box::Information);
        EXPECT_EQ(r->focus, MISFocus::Amount);
    }
    // A late hour on 17/07/2000 must still give that day's multiple; the time of day may not push
    // it into the next era.
    EXPECT_EQ(MISDenominationMultiple(dao::Date::fromYmdHms(2000, 7, 17, 23, 0, 0)), 6000);
}

// Takes one client across the age of 18. On 01/01/2018 only a minor's account is possible, and on
// 31/12/2018, the eighteenth birthday, a minor's account is refused.
TEST_F(MISEntry, TheAgeIsTheYearsCompletedOnTheStartDate)
{
    // Born 31/12/2000: 17 on 01/01/2018 (the years' difference would say 18).
    MISAccountEntry e = entry();
    e.indvSno = 12;
    e.openDate = dmy("01/01/2018");
    // A multiple of 1,500, as a start in 2018 requires, so the denomination check lets the entry
    // through to the age check.
    e.amount = rs("4500");
    std::optional<MISRefusal> r = refusal(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Only minor case is possible");
    EXPECT_EQ(r->box, MISRefusal::Box::Plain);
    EXPECT_EQ(r->focus, MISFocus::AccountType);
    e.acntType = rules::AcntType::Minor;
    e.holders = holder("Guardian");
    EXPECT_EQ(refusalText(e), "");
    // Eighteen on the birthday.
    e.openDate = dmy("31/12/2018");
    EXPECT_EQ(refusalText(e), "Minor case is not possible");
    // No client has this id. The entry still has the wrong type for its age, yet the unknown
    // subscriber is what must be reported.
    e.indvSno = 99;
    EXPECT_EQ(refusalText(e), "Invalid Subscriber");
}

// An existing account counts with its amount divided by its holders, and what remains of the
// person's limit is multiplied by the holders of the new account, up to the joint limit. With
// 300,000 single and 90,000 held by three, 330,000 is used and 120,000 of 450,000 remains. With
// 350,000 used, 100,000 remains, so a new joint account of two may take 200,000 and one of three
// 300,000.
TEST_F(MISEntry, OnePersonsDepositsAtEveryBranchTogetherStayWithinTheHoldingLimit)
{
    // The later start dates below have come.
    const dao::ClockScope later(dmy("01/01/2024"));
    // Another account of the holder, and how many others its holder row names.
    struct Other {
        std::int32_t id;
        int branch, type;
        const char* amount;
        int status;
        int othersNamed = 0;  // 0: no holder row
    };
    struct Case {
        const char* what;
        std::vector<Other> others;
        int type;
        const char* amount;
        // Holds only the amount that the message should end with; an empty text means that the
        // entry is accepted.
        const char* refusal;
        const char* start = "15/06/2020";
        int othersNamed = 1;  // of the new joint account
    };
    const char* single = "A/c limit remaining for this person for Single Holder type A/c is Rs: ";
    const char* joint = "A/c limit remaining for this person for Joint A/c is Rs: ";
    // The refused amounts lie just above the expected remainder, so a limit that is slightly off
    // shows up. The finest case is a joint 1,000 held by three: its share is 333.3333, which
    // leaves 449,666.6667. Statuses 0 and 1 count towards the limit; statuses 2 to 5 and minor's
    // accounts do not.
    const std::vector<Case> cases{
        // To 31/03/2023: 4,50,000 for the person, 9,00,000 in one joint account.
        {"nothing else, single at the limit", {}, 2, "450000", ""},
        {"nothing else, single past it", {}, 2, "451000", "450000"},
        {"before the 2019 scheme too", {}, 2, "451500", "450000", "20/11/2019"},
        {"nothing else, joint of two at the joint limit", {}, 3, "900000", ""},
        {"nothing else, joint of two past it", {}, 4, "901000", "900000"},
        {"a joint of three is held to the joint limit too", {}, 3, "901000", "900000", "15/06/2020", 2},
        {"single 300000 and a joint 90000 of three leave 120000", {{40001, 4, 2, "300000", 1}, {40002, 4, 3, "90000", 0, 2}},
         2, "120000", ""},
        {"and refuse 1000 more", {{40001, 4, 2, "300000", 1}, {40002, 4, 3, "90000", 0, 2}}, 2, "121000", "120000"},
        {"a joint 90000 of two counts a half", {{40001, 4, 2, "300000", 1}, {40002, 4, 4, "90000", 1, 1}}, 2, "106000",
         "105000"},
        {"a joint without a holder row counts a half", {{40001, 4, 2, "300000", 1}, {40002, 4, 3, "90000", 1}}, 2,
         "106000", "105000"},
        {"a joint third to four decimals", {{40001, 4, 3, "1000", 1, 2}}, 2, "451000", "449666.6667"},
        {"100000 left: a new joint of two takes twice it", {{40001, 4, 2, "350000", 1}}, 3, "201000", "200000"},
        {"and a new joint of three three times", {{40001, 4, 2, "350000", 1}}, 3, "300000", "", "15/06/2020", 2},
        {"and not more", {{40001, 4, 2, "350000", 1}}, 4, "301000", "300000", "15/06/2020", 2},
        // From 01/04/2023: 9,00,000 and 15,00,000.
        {"31/03/2023 is still under the old limit", {}, 2, "451000", "450000", "31/03/2023"},
        {"single at the new limit", {}, 2, "900000", "", "01/04/2023"},
        {"single past it", {}, 2, "901000", "900000", "01/04/2023"},
        {"joint at the new joint limit", {}, 3, "1500000", "", "01/04/2023"},
        {"joint past it", {}, 3, "1501000", "1500000", "01/04/2023", 2},
        {"older accounts count against the new limit", {{40001, 4, 2, "450000", 1}, {40002, 4, 3, "600000", 1, 1}}, 2,
         "151000", "150000", "01/04/2023"},
        {"closed, transferred and minor's accounts do not count",
         {{40002, 4, 2, "450000", 3}, {40003, 4, 2, "450000", 4}, {40004, 4, 2, "450000", 5},
          {40005, 4, 2, "450000", 2}, {40006, 4, 5, "450000", 1}},
         2, "450000", ""},
        // The ceiling is the depositor's, wherever the accounts are kept.
        {"6000 at another branch leaves 894000", {{40001, 5, 2, "6000", 1}}, 2, "894000", "", "01/04/2023"},
        {"and refuses 1000 more", {{40001, 5, 2, "6000", 1}}, 2, "895000", "894000", "01/04/2023"},
        {"one not yet passed at another branch counts too", {{40001, 5, 2, "6000", 0}}, 2, "895000", "894000",
         "01/04/2023"},
        {"a joint of two at another branch counts a half", {{40001, 5, 3, "300000", 1, 1}, {40002, 4, 2, "300000", 1}},
         2, "451000", "450000", "01/04/2023"},
        {"a joint of two takes twice what the other branches leave", {{40001, 5, 2, "800000", 1}}, 3, "201000",
         "200000", "01/04/2023"},
        {"a minor's account has no limit", {{40001, 4, 2, "450000", 1}}, 5, "9000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so accounts and holders left by the case before would
        // count against this one.
        kd::gdbPos.execute("DELETE FROM MIS_Main");
        kd::gdbPos.execute("DELETE FROM BH_Holder");
        MISAccountEntry e = entry();
        e.acntType = static_cast<std::int16_t>(c.type);
        e.amount = rs(c.amount);
        e.openDate = dmy(c.start);
        if (c.type == rules::AcntType::Minor) {
            // A minor's account needs a client under 18, and client 12 is 17 on this start date.
            // The 9,000 is also a multiple of the 1,500 that applied then.
            e.indvSno = 12;
            e.openDate = dmy("01/01/2018");
        }
        if (c.type > 2) e.holders = holder("Second Holder");
        if (c.type > 2 && c.othersNamed == 2) e.holders.second.name = "Third Holder";
        for (const Other& o : c.others) {
            // Filed for the entry's own client, which is why the client must be settled before
            // this loop: only that person's accounts use up the limit.
            account(o.id, e.indvSno, o.branch, o.type, o.amount, o.status);
            // Leaving out the holder row is a case of its own: a joint account without one still
            // counts as held by two.
            if (o.othersNamed == 0) continue;
            data::AccountHolders h = holder("Joint One");
            if (o.othersNamed == 2) h.second.name = "Joint Two";
            dao::inTransaction(kd::gdbPos.workspace(), [&] { h.save(kd::gdbPos, 8, o.id, e.indvSno); });
        }
        const std::optional<MISRefusal> r = refusal(e);
        // The single wording belongs to type 2; the joint types share the other one.
        const std::string expected = *c.refusal ? std::string(c.type == 2 ? single : joint) + c.refusal : "";
        EXPECT_EQ(r ? r->text : "", expected);
        if (!r) continue;
        EXPECT_EQ(r->box, MISRefusal::Box::Plain);
        EXPECT_EQ(r->focus, MISFocus::Amount);
    }
}

// Without leaving the account out of its own sum, changing a remark on a 300,000 account would
// find only 150,000 remaining and be refused.
TEST_F(MISEntry, TheAccountBeingModifiedDoesNotCountAgainstItself)
{
    account(40001, 11, 4, 2, "300000", 1);
    MISAccountEntry e = loaded(40001);
    EXPECT_EQ(e.amount, rs("300000"));
    EXPECT_EQ(MISHoldingRemaining(kd::gdbPos, 11, 40001, dmy("01/04/2019")), rs("450000"));
    // Id 0 stands for a new account and leaves nothing out, so the stored 300,000 counts: 150,000
    // remains of 450,000, and 600,000 of the 900,000 that applies from 01/04/2023.
    EXPECT_EQ(MISHoldingRemaining(kd::gdbPos, 11, 0, dmy("01/04/2019")), rs("150000"));
    EXPECT_EQ(MISHoldingRemaining(kd::gdbPos, 11, 0, dmy("01/04/2023")), rs("600000"));
    e.narration = "changed";
    EXPECT_EQ(refusalText(e), "");
    // 451,500 is a multiple of 1,500, as this account's start in April 2019 requires, so the
    // holding limit is what refuses it.
    e.amount = rs("451500");
    EXPECT_EQ(refusalText(e), "A/c limit remaining for this person for Single Holder type A/c is Rs: 450000");
    // A second account beside it counts it.
    MISAccountEntry another = entry();
    another.amount = rs("151000");
    EXPECT_EQ(refusalText(another), "A/c limit remaining for this person for Single Holder type A/c is Rs: 150000");
}

// Two workstations file accounts the form's checks passed on each before
// either was saved: the second is refused at its save and nothing of it is written.
TEST_F(MISEntry, AnAccountNumberTakenAtAnotherWorkstationMeanwhileIsRefusedAtTheSave)
{
    // A second workspace with its own connection to the same file plays the other workstation; it
    // sees what the first one has committed.
    dao::Database other =
        dao::Engine::instance().createWorkspace().openDatabase(dir_.path().toStdString() + "/POS01.QDW");
    MISAccountEntry here = entry();
    here.pass = true;
    here.passDate = dmy("16/06/2020");
    here.acntNo = "M-9";
    MISAccountEntry there = here;
    // Another depositor, and the number typed with blanks around it: the clash must be found
    // across clients and after trimming.
    there.indvSno = 13;
    there.acntNo = " M-9 ";
    // Both entries pass while neither is on file, so only the repeated check within the save can
    // catch the second one.
    EXPECT_EQ(refusalText(here), "");
    EXPECT_EQ(refusalText(there), "");

    const std::int32_t first = saved(here);
    const MISSaveResult second = saveMISAccount(other, there);
    EXPECT_FALSE(second.saved);
    EXPECT_EQ(second.refusal, "Invalid Account No!! Duplicate a/c no not allowed");
    other.close();
    // One row in the table shows that the refused save left no account behind, and the two reads
    // after it show that the first account was not overwritten.
    EXPECT_EQ(kd::test::scalarOf(kd::gdbPos, "SELECT Count(*) FROM MIS_Main").toLong(), 1);
    EXPECT_EQ(stored(first).indvSno, 11);
    EXPECT_EQ(stored(first).acntNo, "M-9");
    // At another branch the number is free.
    there.brncSno = 5;
    EXPECT_EQ(stored(saved(there)).acntNo, "M-9");
}

// Each 300,000 fits the limit of 450,000 alone, but not both together. After the first save
// 150,000 remains, and the second save must count that account although its own check was made
// earlier.
TEST_F(MISEntry, AHoldingFilledAtAnotherWorkstationMeanwhileIsRefusedAtTheSave)
{
    dao::Database other =
        dao::Engine::instance().createWorkspace().openDatabase(dir_.path().toStdString() + "/POS01.QDW");
    MISAccountEntry here = entry();
    here.amount = rs("300000");
    const MISAccountEntry there = here;
    EXPECT_EQ(refusalText(here), "");
    EXPECT_EQ(refusalText(there), "");

    saved(here);
    const MISSaveResult second = saveMISAccount(other, there);
    other.close();
    EXPECT_FALSE(second.saved);
    EXPECT_EQ(second.refusal, "A/c limit remaining for this person for Single Holder type A/c is Rs: 150000");
    EXPECT_EQ(kd::test::scalarOf(kd::gdbPos, "SELECT Count(*) FROM MIS_Main").toLong(), 1);
}

TEST_F(MISEntry, JointAndMinorAccountsNeedTheirHolder) { jointAndMinorAccountsNeedTheirHolder(); }
TEST_F(MISEntry, PassDetailsAreCheckedWhenPassing) { passDetailsAreCheckedWhenPassing(); }
TEST_F(MISEntry, AnEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne)
{
    anEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne();
}

TEST_F(MISEntry, ANewAccountIsFiledNotPassedWithItsMaturityUnderANumberPast16Bits)
{
    // The planted id makes the next one 40001, which is more than a signed 16-bit number can hold;
    // an id cut short on the way would not come back equal.
    account(40000, 13, 4, 2, "1500");
    const std::int32_t id = saved(entry());
    EXPECT_EQ(id, 40001);
    const MISAccount a = stored(id);
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.indvSno, 11);
    EXPECT_EQ(a.brncSno, 4);
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate, dmy("15/06/2020"));
    EXPECT_EQ(a.misAmt, rs("9000"));
    EXPECT_EQ(a.depoBy, 2);
    // An entry paid in cash has no cheque number, and the save files it as the text 0, while the
    // cheque date stays Null.
    EXPECT_EQ(a.chkNo, "0");
    EXPECT_TRUE(column(id, "Chk_Date").isNull());
    EXPECT_EQ(a.chkBank, "");
    EXPECT_EQ(a.bankSno, 0);
    EXPECT_EQ(a.status, rules::AcntStatus::NotPassed);
    EXPECT_TRUE(column(id, "Pass_Date").isNull());
    EXPECT_TRUE(column(id, "IntDate_Upto").isNull());
    EXPECT_TRUE(column(id, "AcMat_Date").isNull());
    EXPECT_EQ(a.acMatAmt, rs("0"));
    EXPECT_EQ(a.intBal, rs("0"));
    EXPECT_EQ(a.matDate, dmy("14/06/2025"));  // five years less a day
    EXPECT_EQ(a.matAmt, rs("9000"));          // no bonus from 01/12/2011
    EXPECT_EQ(a.bookNo, "B7, B8");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.narration, "first");
    // A new account reads back with an empty number. The 0 found in the unticking test below comes
    // from taking a pass back.
    EXPECT_EQ(column(id, "Acnt_No").toString(), "");
}

// Without a pass the start date sets the term and bonus; with one, the pass date does. An account
// started on 15/11/2011 would run six years, but passed on 05/12/2011 it runs five, to 04/12/2016,
// without a bonus.
TEST_F(MISEntry, TheMaturityCountsFromThePassOrTheStartByItsEra)
{
    addClient(21, dmy("01/01/1950"), "Old Timer");
    struct Case {
        const char* start;
        const char* pass;  // none: not passed
        const char* amount;
        const char* maturity;
        const char* matAmt;
    };
    const std::vector<Case> cases{
        {"15/03/2005", nullptr, "6000", "14/03/2011", "6600"},       // six years, 10 % bonus before 13/02/2006
        {"15/03/2010", nullptr, "4500", "14/03/2016", "4725"},       // six years, 5 % for 08/12/2007 to 30/11/2011
        {"01/12/2011", nullptr, "4500", "30/11/2016", "4500"},       // five years from 01/12/2011, no bonus
        {"29/02/2012", nullptr, "4500", "27/02/2017", "4500"},       // 28/02/2017 less a day
        {"15/11/2011", "05/12/2011", "4500", "04/12/2016", "4500"},  // five years from the pass date
        {"01/11/2007", "10/12/2007", "4500", "09/12/2013", "4725"},  // the pass date's era gives the bonus
    };
    for (const Case& c : cases) {
        MISAccountEntry e = entry();
        e.indvSno = 21;
        e.openDate = dmy(c.start);
        e.amount = rs(c.amount);
        if (c.pass) {
            e.pass = true;
            e.passDate = dmy(c.pass);
            // Built from the start date so that the passed accounts, which stay on file through
            // the loop, do not clash over their numbers.
            e.acntNo = std::string("P") + c.start;
        }
        // What the form shows before saving is compared with the same expected values as the
        // stored row, so the two cannot drift apart.
        const MISMaturity shown = MISEntryMaturity(e);
        EXPECT_EQ(shown.date, dmy(c.maturity)) << c.start;
        EXPECT_EQ(shown.amount, rs(c.matAmt)) << c.start;
        // Fatal, so a refused entry ends the test with its reason before a save is tried.
        ASSERT_EQ(refusalText(e), "") << c.start;
        const MISAccount a = stored(saved(e));
        EXPECT_EQ(a.matDate, dmy(c.maturity)) << c.start;
        EXPECT_EQ(a.matAmt, rs(c.matAmt)) << c.start;
        EXPECT_EQ(a.status, c.pass ? 1 : 0) << c.start;
    }
}

// The pass on 20/06/2020 moves the maturity to 19/06/2025. Once it is taken back, the maturity
// must return to 14/06/2025, counted from the start on 15/06/2020, and the status, pass date and
// number must be reset.
TEST_F(MISEntry, UntickingThePassTakesItBackAndTheMaturityFollowsTheStart)
{
    MISAccountEntry e = entry();
    e.pass = true;
    e.passDate = dmy("20/06/2020");
    e.acntNo = " M-77 ";
    const std::int32_t id = saved(e);
    MISAccount a = stored(id);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.acntNo, "M-77");
    EXPECT_EQ(a.passDate, dmy("20/06/2020"));
    EXPECT_EQ(a.matDate, dmy("19/06/2025"));

    MISAccountEntry back = loaded(id);
    EXPECT_TRUE(back.pass);
    // Clears the tick, the date and the number together, leaving the entry without any pass
    // details.
    back.pass = false;
    back.passDate = dao::Date();
    back.acntNo.clear();
    saved(back);
    a = stored(id);
    EXPECT_EQ(a.status, 0);
    EXPECT_TRUE(a.passDate.isZero());
    EXPECT_EQ(a.acntNo, "0");
    EXPECT_EQ(a.matDate, dmy("14/06/2025"));
}

// Once interest is drawn, the amount and the pass are fixed, but other fields may still be saved.
// The stored maturity is a day off the rule's, so a save that worked it out again would be
// noticed.
TEST_F(MISEntry, InterestDrawnFixesTheDenominationPassAndMaturity)
{
    insertAccount({{"MIS_IdNo", 50000}, {"Agnt_Sno", 3}, {"Indv_Sno", 11}, {"Brnc_Sno", 4}, {"Acnt_Type", 2},
                   {"Open_Date", dmy("01/04/2019")}, {"Pass_Date", dmy("05/04/2019")}, {"MIS_Amt", rs("9000")},
                   {"Depo_By", 2}, {"Status", 1}, {"Acnt_No", "N-5"},
                   // As stored by an older save: not the rule's 04/04/2024.
                   {"Mat_Date", dmy("03/04/2024")}, {"Mat_Amt", rs("9000")}, {"IntDate_Upto", dmy("05/05/2019")},
                   {"Int_Bal", rs("0")}});
    // This drawing is what locks the account; the load must report it through the lock.
    addDrawing(50000, 40000, "05/05/2019", "57");
    MISAccountEntry e;
    MISAccountLock lock;
    ASSERT_TRUE(LoadMISAccountEntry(kd::gdbPos, 50000, e, lock));
    EXPECT_TRUE(lock.locked());

    // A remark may change; the maturity is not shortened again, the pass not run again.
    e.narration = "remark only";
    EXPECT_EQ(refusalText(e), "");
    saved(e);
    MISAccount a = stored(50000);
    EXPECT_EQ(a.narration, "remark only");
    EXPECT_EQ(a.matDate, dmy("03/04/2024"));
    EXPECT_EQ(a.passDate, dmy("05/04/2019"));
    EXPECT_EQ(a.acntNo, "N-5");
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(drawings(), std::vector<std::string>{"40000 50000 05/05/2019 57"});

    // The denomination or the pass may not.
    const std::vector<std::string> before = drawings();
    // The nominee waits in a shared list that the save takes over. It is filled here to show that
    // a refused save neither writes it nor empties the list.
    data::gNomineeList = {nominee("Kept For Next Try")};
    MISAccountEntry amount = e;
    // 10,500 is a valid multiple for a start in 2019, so the drawing alone is the reason for the
    // refusal.
    amount.amount = rs("10500");
    MISAccountEntry unpass = e;
    unpass.pass = false;
    MISAccountEntry repass = e;
    repass.passDate = dmy("06/04/2019");
    // Each copy changes just one thing, the amount, the tick or the pass date, and every one must
    // be refused alike by the check and by the save.
    for (const MISAccountEntry& x : {amount, unpass, repass}) {
        EXPECT_EQ(refusalText(x), "Interest has been withdrawn on this a/c...Not allowed to change the denomination or "
                                  "the pass");
        const MISSaveResult r = saveMISAccount(kd::gdbPos, x);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.refusal, refusalText(x));
    }
    a = stored(50000);
    EXPECT_EQ(a.misAmt, rs("9000"));
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(rowsFor("Nominee", 50000), 0);
    // The refused save keeps the hand-over for the next try.
    ASSERT_EQ(data::gNomineeList.size(), 1u);
    EXPECT_EQ(data::gNomineeList[0].Nomi_Name, "Kept For Next Try");
}

// Both limits would refuse this account if they were applied again: 9,000 is above the cash limit
// of 1,000, and the other account already fills the 450,000. A closed account must still accept a
// changed remark.
TEST_F(MISEntry, AClosedAccountNamesItsStatusAndIsNotHeldToTheLimitsAgain)
{
    cashLimit(rules::AcntType::Single, "1000");
    account(40001, 11, 4, 2, "450000", 1);
    account(40002, 11, 4, 2, "9000", 3);
    MISAccountEntry e = loaded(40002);
    e.narration = "closed, remark changed";
    EXPECT_EQ(refusalText(e), "");
    // Changing the amount must bring up the status, not the cash or holding limit that this sum
    // would also break.
    e.amount = rs("10500");
    EXPECT_EQ(refusalText(e), "A/c is Matured...Not allowed to change the denomination or the pass");
}

// A nomination dated before the start runs from the start.
TEST_F(MISEntry, HolderAndNomineeRowsFollowTheAccountType) { holderAndNomineeRowsFollowTheAccountType("15/06/2020"); }
TEST_F(MISEntry, WithoutNomineeEntriesNoNomineeRowIsWritten) { withoutNomineeEntriesNoNomineeRowIsWritten(); }

TEST_F(MISEntry, AnAccountGoneMeanwhileIsRefusedAndNothingIsWritten)
{
    MISAccountEntry e = entry();
    // No account was filed under this id, which is how an entry looks when its account was deleted
    // elsewhere while the form was open.
    e.misId = 40500;
    EXPECT_EQ(refusalText(e), "Invalid Account");
    const MISSaveResult r = saveMISAccount(kd::gdbPos, e);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, "Invalid Account");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM MIS_Main"), 0);
}

// The warning before the question follows the account's state: none for an account not passed,
// then passed, then interest drawn, then closed or transferred. Account 40003 is both passed and
// drawn on, and the drawing is what must be named.
TEST_F(MISEntry, TheDeleteQuestionNamesTheAccountsState)
{
    account(40001, 11, 4, 2, "9000", 0);
    account(40002, 11, 4, 2, "9000", 1);
    account(40003, 11, 4, 2, "9000", 1);
    addDrawing(40003, 1, "01/05/2019", "57");
    account(40004, 11, 4, 2, "9000", 4);
    account(40005, 11, 4, 2, "9000", 2);
    const std::string confirm = "Confirm About Delete?? Continue....";
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40001), confirm);
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40002), "A/c is passed by the post office. " + confirm);
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40003),
              "Interest has been withdrawn on this a/c: the withdrawals go with it. " + confirm);
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40004),
              "A/c is Prematured: its closing or transfer and every interest withdrawal go with it. " + confirm);
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40005),
              "A/c is Transferred: its closing or transfer and every interest withdrawal go with it. " + confirm);
    // An id that is not on file gets the plain question, not an error.
    EXPECT_EQ(MISDeleteQuestion(kd::gdbPos, 40999), confirm);
}

// Two kinds of neighbour must survive the delete: account 40002 of the same scheme with its
// drawing, and the rows of scheme 7 that carry the same id, 40001. A delete by id alone, without
// the scheme, would take the latter too.
TEST_F(MISEntry, DeleteTakesEveryRowOfTheAccountAndNoOtherSchemes)
{
    account(40001, 11, 4, 3, "9000", 2);
    account(40002, 11, 4, 2, "9000", 1);
    addDrawing(40001, 1, "01/05/2019", "57");
    addDrawing(40001, 2, "01/06/2019", "57");
    addDrawing(40002, 3, "01/06/2019", "57");
    // Writes one holder, one nominee and one transfer row per scheme, so afterwards none may
    // remain for MIS and exactly one for scheme 7.
    for (int scheme : {8, 7}) {
        kd::gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (?, 40001, ?, 'H')",
                           dao::opt::FailOnError, {scheme, scheme});
        kd::gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme, Nomi_Name) VALUES (?, 40001, ?, 'N')",
                           dao::opt::FailOnError, {scheme, scheme});
        kd::gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (40001, ?, 3, ?)",
                           dao::opt::FailOnError, {scheme, dmy("01/06/2020")});
    }
    EXPECT_TRUE(deleteMISAccount(kd::gdbPos, 40001));
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM MIS_Main WHERE MIS_IdNo = 40001"), 0);
    EXPECT_EQ(drawings(), std::vector<std::string>{"3 40002 01/06/2019 57"});
    for (const char* table : {"BH_Holder", "Nominee", "Branch_Tran"}) {
        EXPECT_EQ(rowsFor(table, 40001), 0) << table;
        EXPECT_EQ(countOf(std::string("SELECT COUNT(*) AS N FROM ") + table + " WHERE Scheme = 7"), 1) << table;
    }
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM MIS_Main"), 1);
    // A second delete finds no account and has to report that by returning false.
    EXPECT_FALSE(deleteMISAccount(kd::gdbPos, 40001));
}

}  // namespace
}  // namespace kd::schemes::mis
