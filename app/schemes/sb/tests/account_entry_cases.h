#pragma once
// What every scheme's account entry checks and files alike through the
// shared entry (kd/data/account_entry.h), proved on each scheme the same way:
// the pickers in order, the joint holder or guardian, the pass details, the
// question about an empty account number and the holder and nominee rows a
// save writes. A fixture derives from AccountEntryCases<its files, its entry>
// and says how its entry is made, checked, saved and read back.
//
// What the cases take of the fixture: clients 11 (an adult) and 12 (born
// 31/12/2000: 17 on 01/01/2018, 18 on 31/12/2018), a valid cash entry of
// client 11 at branch 4 started on 15/06/2020, and rowsFor(table, id) for
// the scheme's shared rows.

#include <kd/data/account_entry.h>
#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::testing {

template <class Base, class Entry>
class AccountEntryCases : public Base {
protected:
    // The scheme's valid cash entry (client 11, branch 4, 15/06/2020).
    virtual Entry cashEntry() const = 0;
    virtual std::optional<data::AccountRefusal> check(const Entry& e) const = 0;
    // Saves the entry, which must be filed, and gives its id.
    virtual std::int32_t save(const Entry& e) const = 0;
    // The stored account `id` as the form loads it.
    virtual Entry load(std::int32_t id) const = 0;
    // A column of account `id` as stored.
    virtual dao::Variant accountColumn(std::int32_t id, const std::string& name) const = 0;
    // Files a passed account `id` numbered `acntNo` at `branch`.
    virtual void filePassed(std::int32_t id, int branch, const std::string& acntNo) const = 0;
    // Saves the entry at a desk of its own, through `db` (another open of
    // the scheme file): the refusal, "" once filed.
    virtual std::string saveAt(dao::Database& db, const Entry& e) const
    {
        (void)db;
        (void)e;
        ADD_FAILURE() << "this fixture does not say how to save at another desk";
        return "unsaved";
    }
    // How many accounts are stored, and how many of them carry `acntNo`.
    virtual long accountsNumbered(const std::optional<std::string>& acntNo) const
    {
        (void)acntNo;
        ADD_FAILURE() << "this fixture does not say how to count its accounts";
        return -1;
    }

    std::string refusalText(const Entry& e) const
    {
        const std::optional<data::AccountRefusal> r = check(e);
        return r ? r->text : "";
    }

    // A picker the scheme asks for besides the shared ones.
    struct PickStep {
        void (*choose)(Entry&);
        const char* refusalBefore;
        data::AccountFocus focus;
    };
    // With nothing chosen, each picker is refused in turn in an information
    // box, the scheme's own (`afterType`) after the account type.
    void pickersAreCheckedInOrder(const std::vector<PickStep>& afterType = {}) const
    {
        using F = data::AccountFocus;
        std::vector<PickStep> steps{
            {[](Entry& x) { x.acntType = 2; }, "Please select the Account Type", F::AccountType}};
        steps.insert(steps.end(), afterType.begin(), afterType.end());
        steps.push_back({[](Entry& x) { x.indvSno = 11; }, "Please select the Name.", F::Subscriber});
        steps.push_back({[](Entry& x) { x.brncSno = 4; }, "Please select the Branch Name.", F::Branch});
        steps.push_back({[](Entry& x) { x.depoBy = 2; }, "Please select the Deposited by.", F::DepositMode});
        Entry e;  // nothing chosen
        e.amount = cashEntry().amount;
        e.openDate = Base::dmy("15/06/2020");
        for (const PickStep& s : steps) {
            const std::optional<data::AccountRefusal> r = check(e);
            ASSERT_TRUE(r) << s.refusalBefore;
            EXPECT_EQ(r->text, s.refusalBefore);
            EXPECT_EQ(r->box, data::AccountRefusal::Box::Information);
            EXPECT_EQ(r->title, "VELTRA");
            EXPECT_EQ(r->focus, s.focus);
            s.choose(e);
        }
        EXPECT_EQ(refusalText(e), "");
    }

    // A joint account without its joint holder, or a minor's without a
    // guardian, is refused in a plain box; once saved with its holder the
    // loaded account brings the stored row and passes.
    void jointAndMinorAccountsNeedTheirHolder() const
    {
        namespace rules = data::rules;
        Entry joint = cashEntry();
        joint.holders.first.name = "   ";
        for (std::int16_t type : {rules::AcntType::JointA, rules::AcntType::JointB}) {
            joint.acntType = type;
            const std::optional<data::AccountRefusal> r = check(joint);
            ASSERT_TRUE(r) << type;
            EXPECT_EQ(r->text, "Joint a/c Must Have Joint Holder Information");
            EXPECT_EQ(r->box, data::AccountRefusal::Box::Plain);
            EXPECT_EQ(r->focus, data::AccountFocus::Holders);
        }
        Entry minor = cashEntry();
        minor.acntType = rules::AcntType::Minor;
        minor.indvSno = 12;
        minor.openDate = Base::dmy("01/01/2018");
        const std::optional<data::AccountRefusal> r = check(minor);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "Minor type Must Have Guardian Information");
        EXPECT_EQ(r->box, data::AccountRefusal::Box::Plain);
        EXPECT_EQ(r->focus, data::AccountFocus::Holders);

        joint.acntType = rules::AcntType::JointA;
        joint.holders = Base::holder("Second Holder");
        const std::int32_t id = save(joint);
        const Entry loaded = load(id);
        EXPECT_EQ(loaded.holders.first.name, "Second Holder");
        EXPECT_EQ(refusalText(loaded), "");
    }

    // With the pass ticked: the pass date, not before the start, then an
    // account number no other account of the branch holds (the number is
    // checked first); an account keeps its own number.
    void passDetailsAreCheckedWhenPassing() const
    {
        filePassed(40000, 4, "123");
        filePassed(40001, 9, "777");
        struct Case {
            const char* pass;
            const char* acntNo;
            std::int32_t id;
            const char* refusal;
        };
        const std::vector<Case> cases{
            {nullptr, "500", 0, "Invalid Pass Date"},
            {"14/06/2020", "500", 0, "Invalid Pass Date"},  // a day before the start
            {"15/06/2020", "500", 0, ""},                   // the start day itself
            {"15/06/2020", " 123 ", 0, "Invalid Account No!! Duplicate a/c no not allowed"},
            {"14/06/2020", "123", 0, "Invalid Account No!! Duplicate a/c no not allowed"},  // the number first
            {"15/06/2020", "777", 0, ""},      // another branch's
            {"15/06/2020", "123", 40000, ""},  // its own number, an id past 16 bits
        };
        for (const Case& c : cases) {
            Entry e = c.id ? load(c.id) : cashEntry();
            e.openDate = Base::dmy("15/06/2020");
            e.pass = true;
            e.passDate = c.pass ? Base::dmy(c.pass) : dao::Date();
            e.acntNo = c.acntNo;
            const std::optional<data::AccountRefusal> r = check(e);
            EXPECT_EQ(r ? r->text : "", c.refusal) << (c.pass ? c.pass : "-") << " " << c.acntNo;
            if (r) { EXPECT_EQ(r->box, data::AccountRefusal::Box::Plain); }
        }
    }

    // Two desks take the same account number in the branch, the second
    // having checked its entry before the first was filed: its save reads
    // the file again inside its own transaction and is refused with the
    // check's message, nothing of it written and no transaction left open.
    // The number is the branch's: at another branch the same entry is filed.
    void aNumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave() const
    {
        Entry mine = cashEntry();
        mine.pass = true;
        mine.passDate = mine.openDate;
        mine.acntNo = "DUP1";
        ASSERT_EQ(refusalText(mine), "");

        dao::Database other = dao::Engine::instance().createWorkspace().openDatabase(kd::gdbPos.name());
        EXPECT_EQ(saveAt(other, mine), "");
        other.close();
        ASSERT_EQ(accountsNumbered(std::nullopt), 1);

        EXPECT_EQ(saveAt(kd::gdbPos, mine), "Invalid Account No!! Duplicate a/c no not allowed");
        EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
        EXPECT_EQ(accountsNumbered(std::nullopt), 1);
        EXPECT_EQ(accountsNumbered("DUP1"), 1);

        mine.brncSno = 9;
        EXPECT_EQ(saveAt(kd::gdbPos, mine), "");
        EXPECT_EQ(accountsNumbered("DUP1"), 2);
    }

    // A start after today (15/06/2020) is refused in its box by the check
    // and, checked or not, by the save, nothing written and no transaction
    // left open; today passes both.
    void aStartAfterTodayIsRefusedByTheCheckAndTheSave() const
    {
        for (const char* ahead : {"16/06/2020", "15/08/2099"}) {
            SCOPED_TRACE(ahead);
            Entry e = cashEntry();
            e.openDate = Base::dmy(ahead);
            const std::optional<data::AccountRefusal> r = check(e);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->text, "Start Date can't be after today");
            EXPECT_EQ(r->box, data::RefusalBox::Information);
            EXPECT_EQ(r->focus, data::AccountFocus::StartDate);
            EXPECT_EQ(saveAt(kd::gdbPos, e), "Start Date can't be after today");
            EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
            EXPECT_EQ(accountsNumbered(std::nullopt), 0);
        }
        Entry today = cashEntry();
        EXPECT_EQ(refusalText(today), "");
        EXPECT_EQ(saveAt(kd::gdbPos, today), "");
        EXPECT_EQ(accountsNumbered(std::nullopt), 1);
    }

    // An empty account number is a question; after Yes the pass date is
    // still held to the start, and the save passes the account without a number.
    void anEmptyAccountNumberIsAskedAboutAndYesPassesWithoutOne() const
    {
        Entry e = cashEntry();
        e.pass = true;
        e.passDate = Base::dmy("16/06/2020");
        e.acntNo = "  ";
        const std::optional<data::AccountRefusal> r = check(e);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->box, data::AccountRefusal::Box::Question);
        EXPECT_EQ(r->title, "Are you sure??");
        EXPECT_EQ(r->text, "Account No. is Empty!!Continue");
        EXPECT_EQ(r->focus, data::AccountFocus::AcntNo);
        e.emptyAcntNoAccepted = true;
        EXPECT_EQ(refusalText(e), "");
        e.passDate = Base::dmy("14/06/2020");
        EXPECT_EQ(refusalText(e), "Invalid Pass Date");
        e.passDate = Base::dmy("16/06/2020");
        const std::int32_t id = save(e);
        EXPECT_EQ(accountColumn(id, "Status").toLong(), data::rules::AcntStatus::Normal);
        EXPECT_EQ(accountColumn(id, "Acnt_No").toString(), "");
    }

    // A joint account files its holder row and the named nominees (up to the
    // first nameless entry) dated from the start, a nomination made before
    // the start from `earlyNominationFrom`; made a single holder's its holder
    // row goes and the nominees stay; made a minor's every nominee goes and
    // the guardian is filed.
    void holderAndNomineeRowsFollowTheAccountType(const char* earlyNominationFrom) const
    {
        namespace rules = data::rules;
        Entry e = cashEntry();
        e.acntType = rules::AcntType::JointA;
        e.holders = Base::holder("Joint Holder");
        data::gNomineeList = {Base::nominee("First Nominee", "01/01/2020"),
                              Base::nominee("Second Nominee", "20/06/2020"), Base::nominee(""),
                              Base::nominee("After Blank")};
        const std::int32_t id = save(e);
        EXPECT_EQ(Base::rowsFor("BH_Holder", id), 1);
        EXPECT_EQ(Base::rowsFor("Nominee", id), 2);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM Nominee WHERE Nomi_Name = 'After Blank'"), 0);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM Nominee WHERE Schm_Idno = ? AND Nomi_Date = ? AND "
                                "Indv_Idno = 11",
                                {id, Base::dmy("15/06/2020")}),
                  2);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM Nominee WHERE Nomi_Name = 'First Nominee' AND "
                                "Nomi_From = ?",
                                {Base::dmy(earlyNominationFrom)}),
                  1);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM Nominee WHERE Nomi_Name = 'Second Nominee' AND "
                                "Nomi_From = ?",
                                {Base::dmy("20/06/2020")}),
                  1);

        Entry single = load(id);
        single.acntType = rules::AcntType::Single;
        data::ResetNomineeList();
        save(single);
        EXPECT_EQ(Base::rowsFor("BH_Holder", id), 0);
        EXPECT_EQ(Base::rowsFor("Nominee", id), 2);

        Entry minor = single;
        minor.acntType = rules::AcntType::Minor;
        minor.indvSno = 12;
        minor.openDate = Base::dmy("01/01/2018");
        minor.holders = Base::holder("Guardian");
        data::gNomineeList = {Base::nominee("Not For A Minor")};
        save(minor);
        EXPECT_EQ(Base::rowsFor("Nominee", id), 0);
        EXPECT_EQ(Base::rowsFor("BH_Holder", id), 1);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM BH_Holder WHERE BH_Name = 'Guardian'"), 1);
    }

    // The nominee form's start (one empty entry) files no nominee row.
    void withoutNomineeEntriesNoNomineeRowIsWritten() const
    {
        data::ResetNomineeList();
        const std::int32_t id = save(cashEntry());
        EXPECT_EQ(Base::rowsFor("Nominee", id), 0);
        EXPECT_EQ(Base::countOf("SELECT COUNT(*) AS N FROM Nominee"), 0);
    }
};

}  // namespace kd::schemes::testing
