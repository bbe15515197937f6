#pragma once
// What every scheme's account form does alike through the account parts
// (masters/account_parts.h), proved on each form the same way: the deposit
// instrument, the question about an empty account number, Cancel's
// question, and a stored joint holder kept without the dialog while a new
// one is made through it. A fixture derives from AccountFormCases<its base>
// and says how its form is made, filled and read back.

#include "date_ahead_cases.h"
#include "scheme_window_test.h"

#include <kd/data/nominees.h>
#include <kd/data/scheme_agency.h>
#include <masters/services.h>

#include <ui/entryform.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kd::masters::testing {

template <class Base>
class AccountFormCases : public Base {
protected:
    // A new entry of the scheme's form, shown.
    virtual ui::EntryForm* newAccountEntry() = 0;
    // The form on stored account `id`.
    virtual ui::EntryForm* formOnAccount(int id) = 0;
    // Fills an entry so that OK files it (a cash deposit of today's date).
    virtual void fillAccountEntry(ui::EntryForm* f) = 0;
    // A column of account `id` as stored, and how many accounts there are.
    virtual dao::Variant accountColumn(int id, const std::string& column) = 0;
    virtual long accountCount() = 0;
    // The scheme file's rows the form writes, as text.
    virtual std::vector<std::string> accountFiles() = 0;

    // What the cases take: branches 1 Mall Road and 2 Civil Lines, the bank
    // SBI (State Bank of India, 3), and clients Asha Rao (7, born
    // 06/05/1980), Esha Rao (8, born 31/12/2003: 17 on 15/06/2020, 18 on
    // 31/12/2021) and Dev Rao (9, no birth date).
    static void addAccountFormMasters()
    {
        Base::addBranch(1, "Mall Road");
        Base::addBranch(2, "Civil Lines");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
        Base::addPerson(7, "Asha Rao", Base::dmy("06/05/1980"));
        Base::addPerson(8, "Esha Rao", Base::dmy("31/12/2003"));
        Base::addPerson(9, "Dev Rao", dao::Date());
    }

    // The masters the cases take, the agency's branch 1 for `scheme` and no
    // nominee list handed over; endAccountForms undoes it.
    static void startAccountForms(AgentScheme scheme)
    {
        addAccountFormMasters();
        schemeAgency(scheme).branch = 1;
        data::ResetNomineeList();
    }
    static void endAccountForms(AgentScheme scheme)
    {
        masters::setModalRunner({});
        data::ResetNomineeList();
        schemeAgency(scheme).branch = 0;
    }
    // The rows an account form writes, as text: the scheme's accounts
    // (`mainTable` by `mainKey`) and interest drawings (`tranTable`), the
    // branch moves, holders and nominees.
    static std::vector<std::string> accountFormRows(const std::string& mainTable, const std::string& mainKey,
                                                    const std::string& tranTable)
    {
        return Base::rowsOfTables({{mainTable, mainKey},
                                   {tranTable, "Tran_Idno"},
                                   {"Branch_Tran", "Schm_Idno, Scheme"},
                                   {"BH_Holder", "BH_Srno"},
                                   {"Nominee", "Nomi_Sno"}});
    }

    // OK files the entry as typed (Asha Rao at branch 1 of agency 1, a single
    // holder's cash deposit of today, not passed; book and receipt numbers
    // and the remark trimmed; no holder or nominee rows) as account `id`,
    // `schemeColumns` checks what else the scheme files, and a new entry
    // follows, which a second OK adds.
    void okFilesTheEntryAndStartsANewOne(int id, const char* remark, const char* remarkColumn,
                                         const std::function<void()>& schemeColumns)
    {
        QPointer<ui::EntryForm> f = newAccountEntry();
        fillAccountEntry(f);
        type(f, "txtBookNo", "  BK-1, BK-2 ");
        type(f, "txtRcptNo", "RC-9");
        type(f, remark, "first ");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        ASSERT_EQ(accountCount(), 1);
        const std::vector<std::pair<const char*, long>> numbers{{"Indv_Sno", 7}, {"Agnt_Sno", 1}, {"Brnc_Sno", 1},
                                                                {"Acnt_Type", 2}, {"Status", 0},   {"Depo_By", 2},
                                                                {"Bank_Sno", 0}};
        for (const auto& [column, value] : numbers) EXPECT_EQ(accountColumn(id, column).toLong(), value) << column;
        const std::vector<std::pair<const char*, std::string>> texts{
            {"Chk_No", "0"}, {"Book_No", "BK-1, BK-2"}, {"Rcpt_No", "RC-9"}, {remarkColumn, "first"}, {"Acnt_No", ""}};
        for (const auto& [column, value] : texts) EXPECT_EQ(accountColumn(id, column).toString(), value) << column;
        EXPECT_EQ(this->dmyOf(accountColumn(id, "Open_Date")), "15/06/2020");
        EXPECT_EQ(this->dmyOf(accountColumn(id, "Pass_Date")), "");
        EXPECT_EQ(this->dmyOf(accountColumn(id, "Chk_Date")), "");
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM BH_Holder"), 0);
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM Nominee"), 0);
        schemeColumns();

        ASSERT_TRUE(f);
        EXPECT_EQ(this->text(f, "qdbSubscriber"), "");
        fillAccountEntry(f);
        click(f, "cmdOk");
        EXPECT_EQ(accountCount(), 2);
        delete f.data();
    }

    // A spoiled entry: what is wrong, how it is made, the refusal it meets
    // and the title of its box (a plain box has the program's own).
    struct Refusal {
        const char* what;
        std::function<void(ui::EntryForm*)> spoil;
        std::string message;
        std::string title;
    };
    static void passWith(ui::EntryForm* f, const QString& date, const QString& number)
    {
        child<QCheckBox>(f, "chkPass")->setChecked(true);
        type(f, "mhdAcPassDate", date);
        type(f, "txtAcntNo", number);
    }
    // Each spoiled entry is refused with its message and writes nothing: no
    // type, subscriber, branch or deposit mode, no start date (in
    // `startDate`), a joint account without its holder, a pass without a
    // date or before the start (`invalidPass`) or under account number P-1,
    // which the caller has given an account of branch 1 in `table`; the
    // scheme's own cases besides. The same number at branch 2 is free.
    void eachInvalidEntryRefused(const char* startDate, const std::string& invalidPass, const std::string& table,
                                 const std::vector<Refusal>& schemeCases)
    {
        const std::vector<std::string> before = accountFiles();
        std::vector<Refusal> cases{
            {"no account type", [](ui::EntryForm* f) { type(f, "QDBAccountType", ""); }, "Please select the Account Type",
             "VELTRA"},
            {"no subscriber", [](ui::EntryForm* f) { type(f, "qdbSubscriber", ""); }, "Please select the Name.", "VELTRA"},
            {"no branch", [](ui::EntryForm* f) { type(f, "QDBBranch", ""); }, "Please select the Branch Name.", "VELTRA"},
            {"no deposit mode", [](ui::EntryForm* f) { type(f, "qdbDeposit", ""); }, "Please select the Deposited by.",
             "VELTRA"},
            {"no start date", [startDate](ui::EntryForm* f) { type(f, startDate, "31/02/2020"); }, "Invalid start Date",
             "VELTRA"},
            {"a joint account without its holder",
             [](ui::EntryForm* f) { chooseAfresh(f, "QDBAccountType", "Joint A"); },
             "Joint a/c Must Have Joint Holder Information", widgets::kProgramTitle},
            {"pass without a date", [](ui::EntryForm* f) { passWith(f, "", "Q-1"); }, invalidPass,
             widgets::kProgramTitle},
            {"number taken in the branch", [](ui::EntryForm* f) { passWith(f, "16/06/2020", "P-1"); },
             "Invalid Account No!! Duplicate a/c no not allowed", widgets::kProgramTitle},
            {"passed before its start", [](ui::EntryForm* f) { passWith(f, "14/06/2020", "Q-1"); }, invalidPass,
             widgets::kProgramTitle},
        };
        cases.insert(cases.end(), schemeCases.begin(), schemeCases.end());
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.what);
            QPointer<ui::EntryForm> f = newAccountEntry();
            fillAccountEntry(f);
            c.spoil(f);
            this->answers.clear();
            click(f, "cmdOk");
            ASSERT_GE(this->answers.count(), 1u);
            EXPECT_EQ(this->answers.last().text, c.message);
            EXPECT_EQ(this->answers.last().title, c.title);
            EXPECT_EQ(accountFiles(), before);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->mode(), ui::kEditMoveAdd) << "still the new entry";
            this->answers.clear();
            delete f.data();
        }
        QPointer<ui::EntryForm> f = newAccountEntry();
        fillAccountEntry(f);
        chooseAfresh(f, "QDBBranch", "Civil Lines");
        passWith(f, "16/06/2020", "P-1");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM " + table + " WHERE Acnt_No = 'P-1'"), 2);
        delete f.data();
    }

    // Esha Rao, 17, makes the account a minor's without a word; on
    // 01/01/2021 (the years' difference would make her 18) she is still a
    // minor, on her eighteenth birthday no longer; a subscriber without a
    // birth date may have either type; the holder and nominee buttons need
    // a subscriber. `startDate` names the form's start date box.
    void subscribersAgeSetsTheType(const char* startDate)
    {
        QPointer<ui::EntryForm> f = newAccountEntry();
        this->answers.clear();
        chooseAfresh(f, "qdbSubscriber", "Esha Rao");
        EXPECT_EQ(this->text(f, "QDBAccountType"), "Minor");
        EXPECT_EQ(child<QPushButton>(f, "cmdGaurdian")->text().toStdString(), "&Guardian");
        EXPECT_EQ(this->answers.count(), 0u);

        // The start dates below have come by then.
        const dao::ClockScope later(dao::Date::fromYmdHms(2022, 1, 1, 10, 0, 0));
        type(f, startDate, "01/01/2021");
        chooseAfresh(f, "QDBAccountType", "Single Holder");
        EXPECT_EQ(child<QPushButton>(f, "cmdGaurdian")->text().toStdString(), "&Joint Holder");
        this->leaveFor(f, startDate);
        ASSERT_EQ(this->answers.count(), 1u);
        EXPECT_EQ(this->answers.last().text, "Only minor case is possible");
        EXPECT_EQ(this->text(f, "QDBAccountType"), "Minor");

        type(f, startDate, "31/12/2021");
        this->answers.clear();
        chooseAfresh(f, "QDBAccountType", "Minor");
        this->leaveFor(f, startDate);
        ASSERT_EQ(this->answers.count(), 1u);
        EXPECT_EQ(this->answers.last().text, "Minor case is not possible");
        EXPECT_EQ(this->text(f, "QDBAccountType"), "Single Holder");

        this->answers.clear();
        chooseAfresh(f, "qdbSubscriber", "Dev Rao");
        chooseAfresh(f, "QDBAccountType", "Minor");
        this->leaveFor(f, startDate);
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(this->text(f, "QDBAccountType"), "Minor");

        type(f, "qdbSubscriber", "");
        for (const char* button : {"cmdGaurdian", "cmdNominee"}) {
            this->answers.clear();
            click(f, button);
            ASSERT_EQ(this->answers.count(), 1u) << button;
            EXPECT_EQ(this->answers.last().text, "Invalid Subscriber") << button;
        }
        this->answers.clear();
        delete f.data();
    }

    // A start date after today (15/06/2020) is refused as its box is left for
    // `next`, the text kept and the focus back in it, and again at OK, in
    // the same words, nothing written; today's date passes both.
    void startDateAfterTodayRefused(const char* startDate, const char* next)
    {
        dateAheadRefused(this->answers, {[this] {
                                             ui::EntryForm* f = newAccountEntry();
                                             fillAccountEntry(f);
                                             return f;
                                         },
                                         startDate, next, "Start Date can't be after today", "VELTRA", "15/06/2020",
                                         {"16/06/2020", "15/08/2099"}, [this] { return accountFiles(); }});
        EXPECT_EQ(accountCount(), 1);
    }

    // A draft's captions and date, the bank's name from its code and a name
    // typed over it that keeps no bank; OK files them. Going back to cash
    // empties and closes the instrument. `id` is the number the first account takes.
    void instrumentFollowsTheDepositMode(int id, const char* startDate)
    {
        QPointer<ui::EntryForm> f = newAccountEntry();
        fillAccountEntry(f);
        chooseAfresh(f, "qdbDeposit", "Demand Draft");
        EXPECT_EQ(child<QLabel>(f, "lblChqNo")->text().toStdString(), "DD NO.");
        EXPECT_EQ(child<QLabel>(f, "lblChqDate")->text().toStdString(), "DD Date");
        EXPECT_EQ(this->text(f, "mhdChqDate"), this->text(f, startDate));
        EXPECT_TRUE(child<QLineEdit>(f, "txtChqNo")->isEnabled());
        type(f, "txtChqNo", "DD-5");
        chooseAfresh(f, "qdbBankCode", "SBI");
        EXPECT_EQ(this->text(f, "txtBankName"), "State Bank of India");
        type(f, "txtBankName", "Town Co-op Bank");
        this->leaveFor(f, "txtChqNo");
        EXPECT_EQ(this->text(f, "qdbBankCode"), "");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(accountColumn(id, "Depo_By").toLong(), 4);
        EXPECT_EQ(accountColumn(id, "Chk_No").toString(), "DD-5");
        EXPECT_EQ(this->dmyOf(accountColumn(id, "Chk_Date")), "15/06/2020");
        EXPECT_EQ(accountColumn(id, "Chk_Bank").toString(), "Town Co-op Bank");
        EXPECT_EQ(accountColumn(id, "Bank_Sno").toLong(), -1);

        // Back to cash on a new entry: the instrument is emptied and closed.
        ASSERT_TRUE(f);
        fillAccountEntry(f);
        chooseAfresh(f, "qdbDeposit", "Pay Order");
        EXPECT_EQ(child<QLabel>(f, "lblChqNo")->text().toStdString(), "Pay Order NO.");
        type(f, "txtChqNo", "PO-1");
        chooseAfresh(f, "qdbDeposit", "Cash");
        EXPECT_EQ(this->text(f, "txtChqNo"), "");
        EXPECT_EQ(this->text(f, "mhdChqDate"), "");
        EXPECT_FALSE(child<QLineEdit>(f, "txtChqNo")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(f, "txtBankName")->isEnabled());
        delete f.data();
    }

    // Passing without an account number asks first: No files nothing, Yes
    // files the account passed without one.
    void emptyAccountNumberIsAskedAboutFirst(int id)
    {
        for (bool agree : {false, true}) {
            SCOPED_TRACE(agree ? "Yes" : "No");
            QPointer<ui::EntryForm> f = newAccountEntry();
            fillAccountEntry(f);
            child<QCheckBox>(f, "chkPass")->setChecked(true);
            this->answers.clear();
            if (agree)
                this->answers.yes();
            else
                this->answers.no();
            click(f, "cmdOk");
            ASSERT_GE(this->answers.count(), 1u);
            EXPECT_EQ(this->answers.messages().front().text, "Account No. is Empty!!Continue");
            EXPECT_EQ(this->answers.messages().front().title, "Are you sure??");
            EXPECT_EQ(accountCount(), agree ? 1 : 0);
            if (agree) {
                EXPECT_EQ(accountColumn(id, "Status").toLong(), 1);
                EXPECT_EQ(accountColumn(id, "Acnt_No").toString(), "");
            } else {
                EXPECT_TRUE(child<QLineEdit>(f, "txtAcntNo")->hasFocus() || !f->isActiveWindow());
            }
            this->answers.clear();
            delete f.data();
        }
    }

    // Cancel asks "Quit Y/N": No keeps the form, Yes closes it. On the fresh
    // entry a save has put up, untouched, nothing would be lost: Cancel
    // closes unasked.
    void cancelAsksToQuit()
    {
        {
            QPointer<ui::EntryForm> saved = newAccountEntry();
            fillAccountEntry(saved);
            this->answers.clear();
            click(saved, "cmdOk");
            ASSERT_EQ(this->answers.count(), 0u) << this->answers.last().text;
            ASSERT_EQ(accountCount(), 1);
            ASSERT_TRUE(saved && saved->isVisible());
            click(saved, "cmdCancel");
            QApplication::processEvents();
            EXPECT_EQ(this->answers.count(), 0u);
            EXPECT_FALSE(saved && saved->isVisible());
            this->answers.clear();
            if (saved) delete saved.data();
        }

        QPointer<ui::EntryForm> f = newAccountEntry();
        this->answers.clear();
        this->answers.no();
        click(f, "cmdCancel");
        ASSERT_EQ(this->answers.count(), 1u);
        EXPECT_EQ(this->answers.last().text, "Quit Y/N");
        EXPECT_TRUE(f && f->isVisible());
        this->answers.clear();
        this->answers.yes();
        click(f, "cmdCancel");
        QApplication::processEvents();
        EXPECT_FALSE(f && f->isVisible());
        this->answers.clear();
        if (f) delete f.data();
    }

    // Stored joint account `storedId` (its holder Kiran Rao of Lane 2 in
    // BH_Holder under `scheme`) saved without the dialog keeps its holder
    // row; a new Joint B account, its holder given in the dialog, files him
    // under `newId`. `remark` names the form's remark box.
    void holderKeptWithoutTheDialogAndMadeThroughIt(std::uint8_t scheme, int storedId, int newId, const char* remark)
    {
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name, BH_Add1) "
                       "VALUES (1, ?, ?, 'Kiran Rao', 'Lane 2')",
                       dao::opt::FailOnError, {storedId, int(scheme)});
        const auto holderColumn = [scheme](int id, const char* column) {
            return kd::test::scalarOf(gdbPos,
                                      std::string("SELECT ") + column +
                                          " FROM BH_Holder WHERE Scheme = ? AND Schm_Idno = ?",
                                      {int(scheme), id})
                .toString();
        };
        QPointer<ui::EntryForm> f = formOnAccount(storedId);
        EXPECT_EQ(child<QPushButton>(f, "cmdGaurdian")->text().toStdString(), "&Joint Holder");
        type(f, remark, "holder kept");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(holderColumn(storedId, "BH_Name"), "Kiran Rao");
        EXPECT_EQ(holderColumn(storedId, "BH_Add1"), "Lane 2");
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM BH_Holder"), 1);
        if (f) delete f.data();

        this->holderDialogGives("Sunil Rao");
        QPointer<ui::EntryForm> g = newAccountEntry();
        fillAccountEntry(g);
        chooseAfresh(g, "QDBAccountType", "Joint B");
        click(g, "cmdGaurdian");
        this->answers.clear();
        click(g, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(accountColumn(newId, "Acnt_Type").toLong(), 4);
        EXPECT_EQ(holderColumn(newId, "BH_Name"), "Sunil Rao");
        delete g.data();
    }

    // Stored Normal account `id` (Asha Rao's cash deposit of 01/06/2020 at
    // Mall Road, passed on 05/06/2020 as `acntNo`, book B1, receipt R1,
    // remark "kept") shows its columns (and the scheme's `shown` ones) with
    // everything open; its amount and remark changed, OK files them (the
    // scheme's `amountColumn`, `remarkColumn`, and `schemeColumns` after),
    // keeps its pass, and the form goes, telling its opener once.
    void storedAccountShownAndAnEditSavedAndClosed(int id, const std::string& acntNo, const char* startDate,
                                                   const std::vector<std::pair<const char*, std::string>>& shown,
                                                   const char* amountColumn, const char* remark, const char* remarkColumn,
                                                   const std::function<void()>& schemeColumns)
    {
        QPointer<ui::EntryForm> f = formOnAccount(id);
        QSignalSpy over(f.data(), &ui::EntryForm::ProcessOver);
        std::vector<std::pair<const char*, std::string>> all{
            {"qdbSubscriber", "Asha Rao"}, {"QDBBranch", "Mall Road"}, {"QDBAccountType", "Single Holder"},
            {startDate, "01/06/2020"},     {"qdbDeposit", "Cash"},     {"mhdAcPassDate", "05/06/2020"},
            {"txtAcntNo", acntNo},         {"txtBookNo", "B1"},        {"txtRcptNo", "R1"},
            {remark, "kept"},              {"txtChqNo", ""}};
        all.insert(all.end(), shown.begin(), shown.end());
        for (const auto& [name, expected] : all) EXPECT_EQ(this->text(f, name), expected) << name;
        EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
        for (const char* open : {"cmdOk", "cmdDelete"}) EXPECT_TRUE(child<QPushButton>(f, open)->isEnabled()) << open;
        for (const char* open : {"mhrAmt", "mhdAcPassDate"}) EXPECT_TRUE(child<QLineEdit>(f, open)->isEnabled()) << open;

        type(f, "mhrAmt", "6000");
        type(f, remark, "changed");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(accountColumn(id, amountColumn).toCurrency(), dao::Currency::fromWhole(6000));
        EXPECT_EQ(accountColumn(id, remarkColumn).toString(), "changed");
        EXPECT_EQ(accountColumn(id, "Status").toLong(), 1);
        EXPECT_EQ(accountColumn(id, "Acnt_No").toString(), acntNo);
        EXPECT_EQ(accountCount(), 1);
        schemeColumns();
        QApplication::processEvents();
        EXPECT_FALSE(f && f->isVisible());
        EXPECT_EQ(over.count(), 1);
        if (f) delete f.data();
    }

    // Stored account `id`, passed on 05/06/2020 as `acntNo`: unticking the
    // pass empties it and counts the maturity from the start
    // (`startMaturity`, stored in `maturityColumn`); ticked again, the
    // stored pass comes back; saved unticked, the account is Not Passed with
    // no pass date (Null, or the zero date as the scheme's pass update
    // writes it: `passDateNull`) and `unpassedNo` for its number.
    void untickingThePassTakesItBack(int id, const std::string& acntNo, const std::string& startMaturity,
                                     const char* maturityColumn, const std::string& unpassedNo, bool passDateNull)
    {
        QPointer<ui::EntryForm> f = formOnAccount(id);
        child<QCheckBox>(f, "chkPass")->setChecked(false);
        EXPECT_EQ(this->text(f, "mhdAcPassDate"), "");
        EXPECT_EQ(this->text(f, "txtAcntNo"), "");
        EXPECT_EQ(this->text(f, "mhdAcMatDate"), startMaturity);
        child<QCheckBox>(f, "chkPass")->setChecked(true);
        EXPECT_EQ(this->text(f, "mhdAcPassDate"), "05/06/2020");
        EXPECT_EQ(this->text(f, "txtAcntNo"), acntNo);
        child<QCheckBox>(f, "chkPass")->setChecked(false);
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(accountColumn(id, "Status").toLong(), 0);
        const dao::Variant pass = accountColumn(id, "Pass_Date");
        EXPECT_EQ(pass.isNull(), passDateNull);
        if (!pass.isNull()) { EXPECT_TRUE(pass.toDate().isZero()); }
        EXPECT_EQ(accountColumn(id, "Acnt_No").toString(), unpassedNo);
        EXPECT_EQ(this->dmyOf(accountColumn(id, maturityColumn)), startMaturity);
        if (f) delete f.data();
    }

    // Nominees the nominee form hands over are filed with the save of new
    // account `id` in `table` (by `idColumn`) up to the first nameless entry,
    // dated the start; the first, nominated from 01/01/2020, runs from
    // `firstFrom`. Made a minor's account, with its guardian, it has none.
    void nomineesFiledWithTheSaveAndNoneForAMinor(std::uint8_t scheme, int id, const std::string& table,
                                                  const std::string& idColumn, const std::string& firstFrom)
    {
        data::NomineeRec early = this->nomineeEntry("Ravi Rao", 60);
        early.Nomi_From = Base::dmy("01/01/2020");
        this->nomineeFormGives({early, data::NomineeRec{}, this->nomineeEntry("Gita Rao", 40)});
        const auto nominee = [scheme, id](const char* column) {
            return kd::test::scalarOf(gdbPos,
                                      std::string("SELECT ") + column + " FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?",
                                      {int(scheme), id});
        };
        const auto nominees = [this, scheme, id] {
            return this->countOf("SELECT COUNT(*) FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?", {int(scheme), id});
        };
        QPointer<ui::EntryForm> f = newAccountEntry();
        fillAccountEntry(f);
        click(f, "cmdNominee");
        this->answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(nominees(), 1);
        EXPECT_EQ(nominee("Nomi_Name").toString(), "Ravi Rao");
        EXPECT_EQ(this->dmyOf(nominee("Nomi_Date")), "15/06/2020");
        EXPECT_EQ(this->dmyOf(nominee("Nomi_From")), firstFrom);
        delete f.data();

        gdbPos.execute("UPDATE " + table + " SET Indv_Sno = 8 WHERE " + idColumn + " = ?", dao::opt::FailOnError, {id});
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (1, ?, ?, 'Guardian')",
                       dao::opt::FailOnError, {id, int(scheme)});
        QPointer<ui::EntryForm> g = formOnAccount(id);
        chooseAfresh(g, "QDBAccountType", "Minor");
        this->answers.clear();
        click(g, "cmdOk");
        EXPECT_EQ(this->answers.count(), 0u) << this->answers.last().text;
        EXPECT_EQ(accountColumn(id, "Acnt_Type").toLong(), 5);
        EXPECT_EQ(nominees(), 0);
        if (g) delete g.data();
    }

    // Delete on stored account `id` (one with no history to name) asks
    // first: No keeps every row; Yes takes the account with its holder and
    // nominee rows, not another scheme's nominee of the same number, and the
    // form goes.
    void deleteAsksFirstAndTakesEveryRow(std::uint8_t scheme, int id)
    {
        const int other = scheme == 5 ? 6 : 5;
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (1, ?, ?, 'Kiran Rao')",
                       dao::opt::FailOnError, {id, int(scheme)});
        for (const auto& [sno, code] : {std::pair{1, int(scheme)}, std::pair{2, other}})
            gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Scheme, Schm_Idno, Nomi_Name) VALUES (?, ?, ?, 'Ravi Rao')",
                           dao::opt::FailOnError, {sno, code, id});
        const std::vector<std::string> before = accountFiles();

        QPointer<ui::EntryForm> f = formOnAccount(id);
        this->answers.clear();
        this->answers.no();
        click(f, "cmdDelete");
        ASSERT_EQ(this->answers.count(), 1u);
        EXPECT_EQ(this->answers.last().title, "Are You Sure??");
        EXPECT_EQ(this->answers.last().text, "Confirm About Delete?? Continue....");
        EXPECT_EQ(accountFiles(), before);
        ASSERT_TRUE(f && f->isVisible());

        this->answers.clear();
        this->answers.yes();
        click(f, "cmdDelete");
        EXPECT_EQ(accountCount(), 0);
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM BH_Holder"), 0);
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM Nominee WHERE Scheme = ?", {int(scheme)}), 0);
        EXPECT_EQ(this->countOf("SELECT COUNT(*) FROM Nominee WHERE Scheme = ?", {other}), 1);
        QApplication::processEvents();
        EXPECT_FALSE(f && f->isVisible());
        this->answers.clear();
        if (f) delete f.data();
    }
};

}  // namespace kd::masters::testing
