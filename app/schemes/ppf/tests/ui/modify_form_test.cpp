// The modification of a posted PPF transaction driven as a user does, opened
// as the status view opens it: each kind changed and deleted, the account
// afterwards as a recalculation from the first year leaves it, the layout by
// kind, the questions, and the refusals that write nothing.
#include "agency_fixture.h"
#include "ppf_ui_fixture.h"
#include "form_keys.h"

#include <ppf/engine.h>
#include <ppf/modify_form.h>
#include <ppf/recalc.h>
#include <ppf/records.h>
#include <ppf/services.h>
#include <ppf/status_view.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;
namespace MF = data::rules::PPFTranType;

// These two dereference the parse result untested, so they suit only literals known to parse. Text
// meant to be refused, such as 31/02/2010, is typed into the form as it stands.
dao::Date mfDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency mfRs(const std::string& text) { return *dao::Currency::parse(text); }

// One posting of the standard account. The position in the list below is how the tests name a
// transaction: 0, 1, 2 and 5 are deposits, 3 the loan, 4 and 6 its repayments, 7 the interest paid
// on it, 8 the withdrawal. Inserting an entry anywhere but at the end shifts the numbers the cases
// use.
struct MfEvent {
    const char* date;
    std::int16_t type;
    const char* amount;
};

// Passed 01/04/2010 at 8 per cent, a loan in its second year repaid in two
// parts with some interest, a withdrawal in its third.
const std::vector<MfEvent> kMfEvents{
    {"01/04/2010", MF::Deposit, "12000"},   {"01/10/2010", MF::Deposit, "6000"},
    {"01/04/2011", MF::Deposit, "12000"},   {"10/06/2011", MF::LoanTaken, "5000"},
    {"10/01/2012", MF::LoanRepay, "2000"},  {"01/04/2012", MF::Deposit, "12000"},
    {"10/05/2012", MF::LoanRepay, "3000"},  {"20/05/2012", MF::LoanIntPay, "10"},
    {"15/07/2012", MF::Withdrawal, "4000"},
};

// The helpers read the current account, acct. A test queues replies in answers, drives the form
// through open, then checks stayedOpen and over, the stored rows, and with expectSettled that the
// account agrees with a full recalculation.
class ModifyFormTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        // The rate comes before the account because posting the events already produces the
        // year-end interest, and client 4 because the account row names it.
        createRatesTables();
        addPPFRate(mfDmy("01/03/2003"), 8);
        addClient(4, "Kamla Devi");
        ids = makeAccount(7);
        registerForms();
    }
    // Account `id` passed on 01/04/2010 with the events posted; it becomes
    // the one the helpers read. Returns the events' Tran_Idno.
    std::vector<std::int32_t> makeAccount(std::int32_t id)
    {
        // Moves the helpers to this account before anything is posted, so a test that asks for
        // acct + 1 works on untouched rows while the earlier account stays on file.
        acct = id;
        dao::inTransaction(gdbPos.workspace(), [id] {
            gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                           "Mat_Date, Acnt_Status) VALUES (?, 1, 4, 1, ?, ?, ?, ?, 1)",
                           dao::opt::FailOnError,
                           {id, "PPF-" + std::to_string(id), mfDmy("01/04/2010"), mfDmy("01/04/2010"),
                            mfDmy("31/03/2026")});
            PPFYear y;
            y.ppfId = id;
            y.finYearB = mfDmy("01/04/2010");
            y.finYearE = mfDmy("31/03/2011");
            PPFYear::record().insert(gdbPos, y);
        });
        std::vector<std::int32_t> out;
        for (const MfEvent& e : kMfEvents) {
            PPFTranRecord r;
            r.type = e.type;
            r.ppfId = id;
            r.date = mfDmy(e.date);
            r.amount = mfRs(e.amount);
            // Posted in date order, one number per event, so out[i] belongs to kMfEvents[i].
            out.push_back(PostPPFTran(r));
        }
        return out;
    }
    void TearDown() override
    {
        // The runner set by open holds this fixture's address, so it is dropped before the fixture
        // goes.
        masters::setModalRunner({});
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        AgencyTest::TearDown();
    }

    // Opens the form on `tranId` as the status view does, `drive` acting on
    // it while it is up. Answers whether it was opened.
    bool open(std::int32_t tranId, const std::function<void(QDialog*)>& drive, bool opening = false)
    {
        // Stands in for the modal loop: the form is shown, drive acts on it at once, and the
        // dialog's result is handed back as if the user had finished. drive is copied into the
        // runner, which stays installed after open returns.
        masters::setModalRunner([this, drive](QDialog* d) {
            d->show();
            drive(d);
            // Read before the reject below, which closes the form and would hide the difference
            // between one that accepted and one that refused.
            stayedOpen = d->isVisible();
            // The user gives up on a form left open.
            if (stayedOpen) d->reject();
            d->hide();
            return d->result();
        });
        // Counts the callbacks of this opening alone, so 1 means that closing the form reported
        // once.
        over = 0;
        return openPPFModiTrans(acct, tranId, opening, [this] { ++over; });
    }
    std::int32_t creditOn(const std::string& date) const
    {
        // The credit's number is not among those makeAccount returns, as posting made the row
        // itself, so it is looked up by kind and date. ASSERT cannot be used in a function that
        // returns a value; a miss is recorded and 0 returned.
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, acct))
            if (t.tranType == MF::IntCredit && t.tranDate == mfDmy(date)) return t.tranId;
        ADD_FAILURE() << "no interest credit on " << date;
        return 0;
    }
    // The current account's rows.
    std::vector<std::string> files() const
    {
        const std::string mine = "PPF_Idno=" + std::to_string(acct) + ";";
        std::vector<std::string> all;
        for (const auto& [table, order] : std::vector<std::pair<std::string, std::string>>{
                 {"PPF_Main", "PPF_Idno"}, {"PPF_Tran", "Tran_Idno"}, {"PPF_FinYr", "PPF_Idno, FinYearB"}})
            for (std::string r : kd::test::tableRows(gdbPos, table, order)) {
                if (r.find(mine) == std::string::npos) continue;
                // The year-end rows a recalculation makes again draw new numbers.
                if (r.find("Mach_Gen=True;") != std::string::npos) {
                    // Cuts from the field name through its semicolon: for Tran_Idno=42; the
                    // semicolon is 12 characters on, and 12 + 1 = 13 are removed.
                    const auto at = r.find("Tran_Idno=");
                    r.erase(at, r.find(';', at) + 1 - at);
                }
                all.push_back(table + ": " + r);
            }
        // The tables were read in number order, which renumbered rows no longer share between two
        // readings, so the text itself decides the order.
        std::sort(all.begin(), all.end());
        return all;
    }
    // A recalculation from the first year, keeping what the user set by hand, changes nothing.
    void expectSettled() const
    {
        const std::vector<std::string> before = files();
        // The callback is asked about a credit edited by hand; returning the stored amount keeps
        // the 1250 of the interest case instead of replacing it.
        ReCalcPPFAcnt(acct, mfDmy("01/04/2010"), gdbPos, gdbRates, [](const EditedCredit& q) { return q.stored; });
        const std::vector<std::string> after = files();
        if (after == before) return;
        std::string changed;
        // Rows are paired by position and a missing one prints as a dash. One added or lost row
        // shifts the pairs after it, so the first difference reported is the one to read.
        for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string b = i < before.size() ? before[i] : "-";
            const std::string a = i < after.size() ? after[i] : "-";
            if (a != b) changed += "\n  was " + b + "\n  now " + a;
        }
        ADD_FAILURE() << "a recalculation from the first year changed the account:" << changed;
    }
    PPFYear year(const std::string& begin) const
    {
        // A missing row is recorded as a failure and the record returned unfilled, so the checks
        // that follow may fail too but the test runs on; row and account do the same.
        PPFYear y;
        EXPECT_TRUE(PPFYear::find(gdbPos, acct, mfDmy(begin), y)) << begin;
        return y;
    }
    static PPFTransaction row(std::int32_t tranId)
    {
        PPFTransaction t;
        EXPECT_TRUE(PPFTransaction::find(gdbPos, tranId, t)) << tranId;
        return t;
    }
    void setStatus(int status) const
    {
        gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = ? WHERE PPF_Idno = ?", dao::opt::FailOnError, {status, acct});
    }
    PPFAccount account() const
    {
        PPFAccount a;
        EXPECT_TRUE(PPFAccount::find(gdbPos, acct, a));
        return a;
    }

    // Today is 15/12/2012 from before SetUp on: 2010-11 and 2011-12 have ended and 2012-13 is
    // running, so the tests have both ended years and a current one to work with.
    dao::ClockScope clock{dao::Date::fromYmd(2012, 12, 15)};
    std::vector<std::int32_t> ids;
    std::int32_t acct = 7;
    int over = 0;
    bool stayedOpen = false;
};

TEST_F(ModifyFormTest, EachKindChangedThroughTheForm)
{
    struct Case {
        const char* name;
        int event;  // -1: the interest credit of 31/03/2011
        const char* date;
        const char* amount;
        std::function<void(std::int32_t)> check;
    };
    const std::vector<Case> cases{
        {"deposit", 1, "01/07/2010", "9000",
         [this](std::int32_t) {
             // The changed 6000 gives 12000 + 9000 = 21000 for the year. Interest at 8 per cent is
             // 960 on the first deposit for twelve months and 540 on the second for nine, as
             // moving it to 01/07/2010 adds July to September, hence 21000 + 1500 = 22500.
             EXPECT_EQ(year("01/04/2010").depoAmt, mfRs("21000"));
             EXPECT_EQ(year("01/04/2010").closeBal, mfRs("22500"));
         }},
        {"withdrawal", 8, "20/08/2012", "2500",
         [this](std::int32_t) {
             EXPECT_EQ(year("01/04/2012").wdrlAmt, mfRs("2500"));
             EXPECT_EQ(year("01/04/2012").wdrlDate, mfDmy("20/08/2012"));
         }},
        {"loan", 3, "10/08/2011", "6000",
         [this](std::int32_t) {
             EXPECT_EQ(year("01/04/2011").loanAvail, mfRs("6000"));
             EXPECT_EQ(account().loanStDate, mfDmy("10/08/2011"));
             // The repayments of 2000 and 3000 still stand: 6000 - 5000 = 1000.
             EXPECT_EQ(account().balAmt, mfRs("1000"));
         }},
        {"repayment", 4, "15/02/2012", "1500",
         [this](std::int32_t) {
             EXPECT_EQ(year("01/04/2011").loanRepay, mfRs("1500"));
             // The later repayment of 3000 stays: 5000 - 1500 - 3000 = 500.
             EXPECT_EQ(account().balAmt, mfRs("500"));
         }},
        {"interest payment", 7, "25/05/2012", "20", [](std::int32_t) {}},
        {"interest credit", -1, "31/03/2011", "1250",
         [this](std::int32_t id) {
             // The calculated interest is kept beside the typed one: 960 on 12000 for the whole
             // year and 240 on 6000 for six months make 1200.
             EXPECT_EQ(row(id).editAmt, mfRs("1200"));
             EXPECT_TRUE(row(id).reCalInt);
             // 18000 deposited plus the typed 1250; the next year must open with the same figure.
             EXPECT_EQ(year("01/04/2010").closeBal, mfRs("19250"));
             EXPECT_EQ(year("01/04/2011").openBal, mfRs("19250"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case, so the amounts worked out above start from the standard
        // postings and not from the last change.
        ids = makeAccount(acct + 1);
        const std::int32_t id = c.event < 0 ? creditOn("31/03/2011") : ids[c.event];
        if (c.event < 0) answers.yes();  // recalculate it later: yes
        ASSERT_TRUE(open(id, [&](QDialog* d) {
            // An interest credit has its date box closed, so only the amount is typed for it.
            if (c.event >= 0) type(d, "mhdTranDate", c.date);
            type(d, "mhrTranAmt", c.amount);
            click(d, "cmdOk");
        }));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(over, 1);
        EXPECT_EQ(row(id).tranId, id) << "the row keeps its number";
        EXPECT_EQ(row(id).tranDate, mfDmy(c.date));
        EXPECT_EQ(row(id).tranAmt, mfRs(c.amount));
        c.check(id);
        // Comes after the checks by number, because the recalculation may replace the interest
        // credit's row under a new Tran_Idno.
        expectSettled();
        EXPECT_EQ(answers.pending(), 0u);
        if (c.event < 0) {
            ASSERT_GE(answers.count(), 1u);
            EXPECT_EQ(answers.last().title, "Are You Sure");
            EXPECT_EQ(answers.last().text, "Do you want to recalculate the interest, in case of any modification made in "
                                           "the account !!! Yes Recommended");
        }
    }
}

TEST_F(ModifyFormTest, EachKindDeletedAfterTheQuestion)
{
    struct Case {
        const char* name;
        int event;
        const char* question;
        std::vector<int> gone;  // events whose rows go
    };
    // The loan's entry lists 4, 6 and 7 too: its repayments and the interest paid on it must not
    // outlive it.
    const std::vector<Case> cases{
        {"deposit", 1, "This transaction will be deleted...Continue?", {1}},
        {"withdrawal", 8, "This transaction will be deleted...Continue?", {8}},
        {"repayment", 6, "This transaction will be deleted...Continue?", {6}},
        {"loan", 3, "All the loan related transactions will be deleted...Continue?", {3, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ids = makeAccount(acct + 1);
        answers.clear();
        // No first: the form stays open and nothing is written.
        const std::vector<std::string> before = files();
        answers.no();
        ASSERT_TRUE(open(ids[c.event], [](QDialog* d) { click(d, "cmdDelete"); }));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(files(), before);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().title, "Are you sure");
        EXPECT_EQ(answers.last().text, c.question);

        answers.clear();
        answers.yes();
        ASSERT_TRUE(open(ids[c.event], [](QDialog* d) { click(d, "cmdDelete"); }));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(over, 1);
        // exists is asked directly, since row() would report the missing transaction as a failure.
        for (int g : c.gone) EXPECT_FALSE(PPFTransaction::record().exists(gdbPos, {ids[g]})) << g;
        expectSettled();
    }
}

TEST_F(ModifyFormTest, RefusalsShowTheirMessageWriteNothingAndKeepTheFormOpen)
{
    struct Case {
        const char* name;
        int event;
        // Written to the account before the form opens: 1 lets the case go on to the date check,
        // while 0, 3 and 4 are refused under the names in the messages.
        int status;
        const char* date;  // typed into the date box; "" leaves it
        const char* button;
        const char* message;
    };
    // The dates sit just outside their limits. Event 1 lies in 2010-11, so 01/04/2011 is one day
    // past its year and 31/03/2010 one day before the pass date; 31/02/2010 does not exist.
    // 09/06/2011 is in the repayment's own year, so only the loan of the day after rules it out.
    const std::vector<Case> cases{
        {"matured", 1, 3, "", "cmdOk", "Can't Modify .. Status : Matured"},
        {"closed early", 1, 4, "", "cmdOk", "Can't Modify .. Status : Prematured"},
        {"not passed", 1, 0, "", "cmdDelete", "Can't Delete .. Status : Not Passed"},
        {"matured delete", 8, 3, "", "cmdDelete", "Can't Delete .. Status : Matured"},
        {"into the next year", 1, 1, "01/04/2011", "cmdOk", "Invalid Transaction date"},
        {"before the pass date", 1, 1, "31/03/2010", "cmdOk", "Invalid Transaction date"},
        {"no date", 1, 1, "31/02/2010", "cmdOk", "Invalid Transaction date"},
        {"repayment before the loan", 4, 1, "09/06/2011", "cmdOk", "Invalid Transaction date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the snapshot, so the status change itself is not taken for something the
        // form wrote. One account serves all the cases, as none of them may alter anything else.
        setStatus(c.status);
        const std::vector<std::string> before = files();
        answers.clear();
        answers.ok();
        ASSERT_TRUE(open(ids[c.event], [&](QDialog* d) {
            if (*c.date) type(d, "mhdTranDate", c.date);
            click(d, c.button);
        }));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(files(), before);
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().back().text, c.message);
        EXPECT_EQ(over, 1) << "closing after the refusal still reports";
    }
}

// A non-interest part past what the box holds (10^14) is no amount: OK
// refuses it, writes nothing and keeps the typed text for mending.
TEST_F(ModifyFormTest, AnAmountThatIsNoAmountIsRefusedAndNothingIsWritten)
{
    const std::vector<std::string> before = files();
    answers.clear();
    ASSERT_TRUE(open(ids[1], [&](QDialog* d) {
        // Both texts are tried in one opening, so the second also shows that the form still works
        // after a refusal. 1e3 would be 1000 to a parser that takes exponents.
        for (const char* typed : {"100000000000000", "1e3"}) {
            SCOPED_TRACE(typed);
            type(d, "mhrIrregularAmt", typed);
            answers.clear();
            click(d, "cmdOk");
            ASSERT_GE(answers.count(), 1u);
            for (const auto& m : answers.messages()) EXPECT_EQ(m.text, "Invalid Amount");
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(child<QLineEdit>(d, "mhrIrregularAmt")->text().toStdString(), typed);
            EXPECT_EQ(files(), before);
        }
        click(d, "cmdCancel");
    }));
    EXPECT_EQ(files(), before);
}

TEST_F(ModifyFormTest, TheLayoutFollowsTheKind)
{
    // A deposit: every field open, the payment details shown.
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Modify PPF Transaction");
        EXPECT_EQ(child<QLineEdit>(d, "txtTranType")->text().toStdString(), "Deposit");
        EXPECT_EQ(child<QLineEdit>(d, "mhdTranDate")->text().toStdString(), "01/10/2010");
        EXPECT_TRUE(child<QGroupBox>(d, "fraPayment")->isVisible());
        EXPECT_TRUE(child<QWidget>(d, "mhrIrregularAmt")->isEnabled());
        EXPECT_TRUE(child<QWidget>(d, "cmdDelete")->isEnabled());
        EXPECT_EQ(child<QPushButton>(d, "cmdOk")->text().toStdString(), "       &OK");
        // Cash: the instrument's boxes are closed.
        EXPECT_FALSE(child<QWidget>(d, "txtChkNo")->isEnabled());
        click(d, "cmdCancel");
    }));
    EXPECT_EQ(over, 1);

    // The opening deposit: the amount alone may change.
    ASSERT_TRUE(open(ids[0], [](QDialog* d) {
        // The row is posted like the other deposits; the true passed to open below is what marks
        // it as the opening one.
        EXPECT_FALSE(child<QWidget>(d, "mhdTranDate")->isEnabled());
        EXPECT_FALSE(child<QWidget>(d, "cmdDelete")->isEnabled());
        EXPECT_TRUE(child<QWidget>(d, "mhrTranAmt")->isEnabled());
        click(d, "cmdCancel");
    }, true));

    // A loan: the short layout, no fee or irregular part.
    ASSERT_TRUE(open(ids[3], [](QDialog* d) {
        EXPECT_FALSE(child<QGroupBox>(d, "fraPayment")->isVisible());
        EXPECT_FALSE(child<QWidget>(d, "mhrPanelty")->isEnabled());
        EXPECT_TRUE(child<QWidget>(d, "cmdDelete")->isEnabled());
        click(d, "cmdCancel");
    }));

    // An interest credit: the short layout with only the amount open.
    ASSERT_TRUE(open(creditOn("31/03/2011"), [](QDialog* d) {
        EXPECT_FALSE(child<QGroupBox>(d, "fraPayment")->isVisible());
        EXPECT_FALSE(child<QWidget>(d, "mhdTranDate")->isEnabled());
        EXPECT_FALSE(child<QWidget>(d, "cmdDelete")->isEnabled());
        EXPECT_FALSE(child<QWidget>(d, "mhrIrregularAmt")->isEnabled());
        EXPECT_TRUE(child<QWidget>(d, "mhrTranAmt")->isEnabled());
        click(d, "cmdCancel");
    }));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ModifyFormTest, AMiscellaneousEntryClosesWithoutChange)
{
    gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, IsDisHonoured, "
                   "Mach_Gen) VALUES (900, 7, ?, 7, 10, 2, False, False)",
                   dao::opt::FailOnError, {mfDmy("02/08/2012")});
    const std::vector<std::string> before = files();
    for (const char* button : {"cmdOk", "cmdDelete"}) {
        ASSERT_TRUE(open(900, [&](QDialog* d) {
            // An amount is typed so that a write would show: the row must still hold 10 after OK
            // as after Delete.
            type(d, "mhrTranAmt", "99");
            click(d, button);
        }));
        EXPECT_FALSE(stayedOpen) << button;
        EXPECT_EQ(files(), before) << button;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ModifyFormTest, ADepositAboveTheCeilingIsAskedAbout)
{
    // 18000 in 2010-11; the ceiling then is 70000.
    answers.no();
    const std::vector<std::string> before = files();
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        // 12000 + 58001 = 70001, one rupee over; the 6000 on file is replaced and does not count
        // as well.
        type(d, "mhrTranAmt", "58001");
        click(d, "cmdOk");
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(files(), before);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Invalid Deposit Amount ");
    EXPECT_EQ(answers.last().text, "Fin Year Deposit exceeding limit of 70,000..Continue?");

    answers.clear();
    answers.yes();
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        type(d, "mhrTranAmt", "58001");
        click(d, "cmdOk");
    }));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(row(ids[1]).tranAmt, mfRs("58001"));
    expectSettled();

    // Up to the ceiling nothing is asked.
    answers.clear();
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        // The row now holds 58001. Replacing it gives 12000 + 58000 = 70000, exactly the ceiling,
        // which passes; adding to the old amount would ask.
        type(d, "mhrTranAmt", "58000");
        click(d, "cmdOk");
    }));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(row(ids[1]).tranAmt, mfRs("58000"));
}

TEST_F(ModifyFormTest, AnEndedYearLeftBelowTheMinimumIsAskedAbout)
{
    // 2011-12 holds the one deposit of 12000; 300 leaves it short of 500.
    answers.no();
    const std::vector<std::string> before = files();
    ASSERT_TRUE(open(ids[2], [](QDialog* d) {
        type(d, "mhrTranAmt", "300");
        click(d, "cmdOk");
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(files(), before);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Invalid Deposit Amount");
    EXPECT_EQ(answers.last().text, "Fin Year Deposit is less than minimum limit of 500..Continue?");

    answers.clear();
    answers.yes();
    ASSERT_TRUE(open(ids[2], [](QDialog* d) {
        type(d, "mhrTranAmt", "300");
        click(d, "cmdOk");
    }));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(year("01/04/2011").depoAmt, mfRs("300"));
    expectSettled();
}

TEST_F(ModifyFormTest, PaymentDetailsFollowTheModeAndAreWritten)
{
    using masters::testing::chooseAfresh;
    // Cash to a demand draft: the boxes open under the draft's captions and are written.
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        // Choosing the mode comes first, as it opens the boxes typed into below; under cash they
        // are closed.
        chooseAfresh(d, "qdbDepositBy", "Demand Draft");
        EXPECT_EQ(child<QLabel>(d, "lblChkNo")->text().toStdString(), "DD NO.");
        EXPECT_EQ(child<QLabel>(d, "lblChkDate")->text().toStdString(), "DD Date");
        EXPECT_TRUE(child<QWidget>(d, "txtChkNo")->isEnabled());
        type(d, "txtChkNo", "778899");
        type(d, "txtCheckDate", "28/09/2010");
        type(d, "txtBankName", "Canara Bank");
        click(d, "cmdOk");
    }));
    EXPECT_FALSE(stayedOpen);
    PPFTransaction t = row(ids[1]);
    EXPECT_EQ(t.depoBy, 4);
    EXPECT_EQ(t.chkNo.value_or(""), "778899");
    EXPECT_EQ(t.chkDate, mfDmy("28/09/2010"));
    EXPECT_EQ(t.chkBank.value_or(""), "Canara Bank");
    EXPECT_EQ(t.bankSno, -1) << "a bank typed by hand";
    // Not typed: it follows the transaction's amount, and returns to 0 when the mode goes back to
    // cash.
    EXPECT_EQ(t.chkAmt, mfRs("6000"));

    // Loaded again: the draft's captions and fields; back to cash empties and closes them.
    ASSERT_TRUE(open(ids[1], [](QDialog* d) {
        EXPECT_EQ(child<QLabel>(d, "lblChkNo")->text().toStdString(), "DD NO.");
        EXPECT_EQ(child<QLineEdit>(d, "txtChkNo")->text().toStdString(), "778899");
        EXPECT_EQ(child<QLineEdit>(d, "txtBankName")->text().toStdString(), "Canara Bank");
        chooseAfresh(d, "qdbDepositBy", "Cash");
        EXPECT_EQ(child<QLabel>(d, "lblChkNo")->text().toStdString(), "Cheque NO.");
        EXPECT_FALSE(child<QWidget>(d, "txtChkNo")->isEnabled());
        // The date box may keep its slashes and blanks when empty, so they are taken out before
        // the test.
        EXPECT_TRUE(child<QLineEdit>(d, "txtCheckDate")->text().trimmed().remove('/').remove('_').isEmpty());
        click(d, "cmdOk");
    }));
    t = row(ids[1]);
    EXPECT_EQ(t.depoBy, 2);
    EXPECT_TRUE(t.chkDate.isZero());
    EXPECT_EQ(t.chkAmt, mfRs("0"));
    EXPECT_EQ(t.chkNo.value_or(""), "778899") << "cash keeps the number on file";
    expectSettled();
}

TEST_F(ModifyFormTest, ARowThatIsNotThereOpensNothing)
{
    // The body must not run, since a missing row ends with the message before a form is shown, and
    // with no form closed over stays 0.
    EXPECT_FALSE(open(12345, [](QDialog*) { ADD_FAILURE() << "shown"; }));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The transaction, its account or its financial year is not on file.");
    EXPECT_EQ(over, 0);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
