// The client master form driven as a user does: adding, changing (with the
// dated address history), deleting, the refusals that write nothing, the
// title/husband/group rules and the openers the pickers use.

#include "fixture.h"
#include "small_agency.h"
#include "form_keys.h"
#include "whole_text.h"

#include <masters/individual_form.h>

#include <kd/data/agency_file.h>
#include <kd/data/lanctrl.h>
#include <kd/data/scheme_tables.h>
#include <shell/sysadmn.h>
#include <ui/chngconf.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

#include <testsupport/table_rows.h>

#include <masters/family.h>

#include <dao/clock.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// The latest result a form sent through ProcessOver. The tests see action 1 after a save, 2 after
// leaving without one, 3 after a delete and 4 when the form is refused for want of the right.
// Loops set it back to {} at the start of a round, so that the report of the round before can't
// pass for the new one.
struct IndfOver {
    int action = 0, code = 0;
    bool modified = false;
    // Set only by the signal handlers. Without it a form that sent nothing would look the same as
    // one that sent 0, 0, false.
    bool reported = false;
};

// Builds the stock the tests count on: group 5 (SHARMA) with client 11 (RAMESH) as its one member,
// group 6 (VERMA) with none, and the built-in rows numbered 1. Rows are written straight to the
// tables, the form is then driven through its own widgets, and the outcome is read back from the
// tables, from `over` and from the messages held in `answers`. A test that needs a woman or a
// second client adds number 20 itself.
class IndividualFormTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // glEditRight is a global that outlives the test, so its value is kept before it is
        // overwritten and put back in TearDown. One test sets it to 0 to be refused.
        rightsBefore = glEditRight;
        glEditRight = -1;
        gbAgntAskECS = false;
        makeSmallAgency(ws(), 6, 40, true);
        gnAgntCity = 0;
        // The scheme accounts live in a database of their own, which the delete checks look into.
        // The ASSERT below ends SetUp if its tables can't be made, and googletest then leaves out
        // the test body but still runs TearDown.
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
        AgencyServiceCalls s;
        // Forms are shown with a plain show(), without a main window to hold them. They are
        // therefore top-level widgets, which is how TearDown and the opener test find them again.
        s.showForm = [](QWidget* w, bool) { w->show(); };
        useAgencyServices(s);

        // Row 1 may already be there from the agency just made, so it is added only when missing;
        // a second insert would give two rows with the same serial or fail.
        if (agentCount("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 1") == 0) addFamily(1, "** * New Group * **", 0, "");
        // The member count 1 is written by hand and stands for client 11 added below. addClient
        // does not touch the count, so a test that puts client 20 into group 5 still starts from a
        // stored count of 1.
        addFamily(5, "SHARMA", 1, "12 MG ROAD");
        addFamily(6, "VERMA", 0, "7 LAKE VIEW");
        // Group 6 has an address, a home phone and a mobile, so a test can tell what the form
        // copied from the group: '2233' and '98100' appear nowhere in client 11.
        gdbAgent.execute("UPDATE FAMILY SET Fmly_PhnR = '2233', Fmly_Mobil = '98100', Fmly_City = 0 WHERE Fmly_Sno = 6");
        if (agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 1") == 0)
            addClient(1, "** * New Individual * **", 0, "", "M");
        addClient(11, "RAMESH", 5, "12 MG ROAD", "M");
        // Client 11 needs a permanent address on file, otherwise a change to it would have no
        // earlier value to move into the history.
        gdbAgent.execute("INSERT INTO INDV_PADD (Indv_Sno, Indv_PAdd1) VALUES (11, 'OLD VILLAGE')");

        // Answers the "Change Address" dialogs from the queue; any other is cancelled.
        dialogTimer = new QTimer;
        // A modal dialog holds up the click that opened it until it is closed, so the test can't
        // answer it in its next statement. The timer keeps firing in the dialog's own event loop
        // and does the answering from there.
        QObject::connect(dialogTimer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<ui::frmChngConf*>(QApplication::activeModalWidget());
            // On most ticks there is no such dialog, or it is not on screen yet; the next tick
            // looks again.
            if (!dlg || !dlg->isVisible()) return;
            // The question has to be asked before the save begins its transaction, since a user
            // may leave the dialog standing for as long as they like while the tables stay locked.
            EXPECT_FALSE(dao::anyTransactionOpen());
            // Counted before the answer is given, so a cancelled dialog counts as well.
            ++dialogsShown;
            if (dialogAnswers.empty()) {
                dlg->cmdCancel->click();
                return;
            }
            // The date is taken off the queue before the clicks, so one queued date answers one
            // dialog. A second dialog then gets the next date, or Cancel if none is left.
            const dao::Date date = dialogAnswers.front();
            dialogAnswers.pop_front();
            dlg->optnChange->click();
            dlg->txtEffDate->setDate(date);
            dlg->cmdOk->click();
        });
        dialogTimer->start(5);
    }
    void TearDown() override
    {
        // The timer goes first, so no tick can reach for a dialog while the forms are being taken
        // down. If SetUp stopped early it is still null, and deleting null does nothing.
        delete dialogTimer;
        // Deleting one form takes its pop-ups along: collect first.
        std::vector<QPointer<frmIndividual>> forms;
        // topLevelWidgets() hands back plain pointers, some of which die with the form that owns
        // them. Only forms are kept, and in QPointers that turn null when their form is destroyed,
        // so the delete below does nothing for a form already gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmIndividual*>(w)) forms.emplace_back(f);
        for (auto& f : forms) delete f.data();
        // The Husband handlers capture the fixture by `this`. Left registered, one could be called
        // from a later test after this fixture has been destroyed.
        kit::unregisterDialog(ui::pickerform::Husband);
        kit::unregisterForm(ui::pickerform::Individual);
        glEditRight = rightsBefore;
        MastersTest::TearDown();
    }

    // Stores a group as given. `members` goes into Fmly_INum unchecked against the clients, so a
    // test can set up a count that does not match the rows, and the name serves for Fmly_NmPst
    // too.
    void addFamily(int sno, const std::string& name, int members, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum, Fmly_Add1) VALUES (?, ?, ?, ?, ?)",
                         dao::opt::FailOnError,
                         {Variant(sno), Variant(name), Variant(name), Variant(members), Variant(add1)});
    }
    // Stores a client with an empty post name, no policies and no city. The empty post name
    // matters to the duplicate checks: RAMESH clashes with a new Ramesh only while that one has no
    // post name either. The policy count of 0 lets a delete get past the check on policies.
    void addClient(int sno, const std::string& name, int family, const std::string& add1, const std::string& sex)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, FmlySno_Id, Indv_Add1, "
                         "Indv_Sex, Indv_TPol, Indv_City, City_Locat) VALUES (?, ?, '', ?, 1, ?, ?, 0, 0, 0)",
                         dao::opt::FailOnError,
                         {Variant(sno), Variant(name), Variant(family), Variant(add1), Variant(sex)});
    }
    Variant agent(const std::string& sql, const std::vector<Variant>& p = {}) { return value(gdbAgent, sql, p); }
    long agentCount(const std::string& sql, const std::vector<Variant>& p = {}) { return count(gdbAgent, sql, p); }

    // The form as the menu opens it, in front.
    frmIndividual* openFromMenu()
    {
        // Activation is only asked for here. Callers wait for it with qWaitForWindowActive before
        // they type, because focus events, and with them the rules that run on leaving a box, need
        // an active window.
        auto* f = new frmIndividual;
        f->Menu(true);
        f->activateWindow();
        return f;
    }

    // Opens the form for one use, on client `sno` or, with nullopt, for a new client, and has its
    // result recorded in `over`. Two forms opened this way in one test write to the same `over`,
    // so a result needed later must be copied before the other form reports.
    frmIndividual* openForm(std::optional<int> sno)
    {
        auto* f = new frmIndividual;
        // Connected before Altr or Addn is called, since the form can report during that very
        // call, as it does when the right is missing.
        QObject::connect(f, &frmIndividual::ProcessOver, [this](int a, int c, bool m) {
            over.action = a, over.code = c, over.modified = m, over.reported = true;
        });
        if (sno)
            f->Altr(*sno, true, true);
        else
            f->Addn(true, true);
        f->activateWindow();
        // An EXPECT and not an ASSERT, because the fatal assertions of googletest can only be used
        // in functions returning void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // Takes the entry with `code` from the combo's list, as the user does.
    static void chooseCode(QWidget* f, const char* name, long code)
    {
        auto* c = child<widgets::QDBCombo>(f, name);
        // The list offers what starts with the text shown: clear it first.
        kd::test::typeInto(c, QString());
        c->openList();
        widgets::QDBComboList* list = c->list();
        // The list holds only the entries offered at the moment, so position i in it is not
        // position i in rows(); rowIndex translates between the two.
        for (int i = 0; i < list->count(); ++i)
            if (c->rows()[static_cast<std::size_t>(list->rowIndex(i))].code.toLong() == code) {
                list->setCurrentRow(i);
                c->chooseFromList();  // as a click on it: the focus stays (Enter would move on)
                return;
            }
        // A code that is not offered ends the test with the name of the box. Returning quietly
        // would let the test go on with the box emptied above.
        throw std::runtime_error(std::string("no code in ") + name);
    }
    // Moves the focus away from the box the user is in, which is what sets off that box's rule.
    // The `name` is just a place to go to.
    static void leaveTo(QWidget* f, const char* name) { child<QWidget>(f, name)->setFocus(); }
    // Looks through all messages since the last clear, for steps where more than one may come up.
    // Where exactly one is due, the tests check answers.count() and answers.last() instead.
    bool shown(const std::string& text) const
    {
        for (const auto& m : answers.messages())
            if (m.text == text) return true;
        return false;
    }

    // What glEditRight held before SetUp changed it.
    long rightsBefore = 0;
    IndfOver over;
    QTimer* dialogTimer = nullptr;
    // Effective dates for the "Change Address" dialogs, served first in, first out. Empty means
    // Cancel, which the form takes as a correction and keeps out of the history, so a test that
    // wants a history row must queue a date before it clicks OK.
    std::deque<dao::Date> dialogAnswers;
    // How many address dialogs came up in this test, whichever way they were answered.
    int dialogsShown = 0;
};

// Follows one new client through the save: title 8 checks the female button and ends up as 'F',
// group 6 brings address, phone and mobile, the permanent address goes to its own table, and the
// count of group 6 goes from 0 to 1.
TEST_F(IndividualFormTest, ANewClientIsStoredWithItsGroupAndReported)
{
    frmIndividual* f = openForm(std::nullopt);
    // A client not stored yet can't be deleted.
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    chooseCode(f, "txtIndvTtle", 8);  // Smt.
    EXPECT_TRUE(child<QRadioButton>(f, "btnIndvSex1")->isChecked());
    type(f, "txtIndvName", "Sunita");
    type(f, "txtIndvPostNm", "K");
    chooseCode(f, "txtFmlyName", 6);
    // The address of the group arrives when its box is left, not when the entry is picked, so the
    // check below needs this step.
    leaveTo(f, "txtScheduleNo");
    // A new client takes the group's address without a question.
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvAdd1")->text(), "7 LAKE VIEW");
    type(f, "txtIndvPAdd0", "FARM HOUSE");
    click(f, "cmdOk");

    ASSERT_TRUE(over.reported);
    EXPECT_EQ(over.action, 1);
    EXPECT_TRUE(over.modified);
    const Variant sno(over.code);
    // The highest serial in stock is 11, so a new client must get a greater one.
    EXPECT_GT(over.code, 11);
    // The global carries the new serial to whoever opened the form and must agree with the one in
    // the signal.
    EXPECT_EQ(ui::glNewMastCode, over.code);
    EXPECT_EQ(agent("SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "Sunita");
    EXPECT_EQ(agent("SELECT Indv_PostN FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "K");
    EXPECT_EQ(agent("SELECT Indv_Sex FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "F");
    EXPECT_EQ(agent("SELECT Indv_Ttle FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toLong(), 8);
    EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toLong(), 6);
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "7 LAKE VIEW");
    EXPECT_EQ(agent("SELECT Indv_PhnR FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "2233");
    EXPECT_EQ(agent("SELECT Indv_Mobil FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "98100");
    EXPECT_EQ(agent("SELECT Indv_PAdd1 FROM INDV_PADD WHERE Indv_Sno = ?", {sno}).toString(), "FARM HOUSE");
    EXPECT_EQ(agent("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 1);
    // A client who had no address before has nothing to put into the history.
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_OADD"), 0);
}

// Each round opens a new form with one thing wrong in it. The client and group tables are compared
// whole before and after, so a half-done save, such as a raised member count, would show up too.
TEST_F(IndividualFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingWritten)
{
    struct Case {
        const char* name;
        const char* post;
        bool chooseGroup;
        const char* message;
    };
    // Spaces alone count as blank. "ramesh" clashes with the stored RAMESH, which shows that the
    // comparison ignores case. The last row has a good name and fails only for want of a group.
    const Case cases[] = {
        {"", "", true, "Individual Name can't be Blank"},
        {"   ", "", true, "Individual Name can't be Blank"},
        {"(RAVI", "", true, "Invalid Character in Individual Name"},
        {"&RAVI", "", true, "Invalid Character in Individual Name"},
        {"*RAVI", "", true, "Invalid Character in Individual Name"},
        {"'RAVI", "", true, "Invalid Character in Individual Name"},
        {"\"RAVI", "", true, "Invalid Character in Individual Name"},
        {"ramesh", "", true, "Duplicate Individual Name"},
        {"RAVI", "", false, "Family Name cannot be Blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        over = {};
        const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
        const auto families = kd::test::tableRows(gdbAgent, "FAMILY", "Fmly_Sno");
        answers.clear();
        frmIndividual* f = openForm(std::nullopt);
        type(f, "txtIndvName", c.name);
        if (c.chooseGroup) chooseCode(f, "txtFmlyName", 6);
        leaveTo(f, "txtIndvFNam");
        // Leaving the boxes may already have told something, a duplicate name for one. Those
        // messages are dropped so that the count below covers only what OK says.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "KALVO DUNET");
        EXPECT_TRUE(f->isVisible()) << "the form stays for a correction";
        EXPECT_FALSE(over.reported);
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "FAMILY", "Fmly_Sno"), families);
        // The entry is still unsaved, so closing asks; the answer has to be queued before close()
        // is called.
        answers.yes();  // leave without saving
        f->close();
        QCoreApplication::processEvents();
    }
}

// The counterpart of the refusals: signs and digits that may begin a name, a name told apart by
// its post name, and a stored client saved again under the same name.
TEST_F(IndividualFormTest, NamesThatPassTheFirstCharacterAndPostNameChecksAreStored)
{
    // The client herself is never her own duplicate; another post name is another client.
    for (const char* name : {"+RAVI", "9RAVI", ".RAVI", "-RAVI"}) {
        SCOPED_TRACE(name);
        over = {};
        frmIndividual* f = openForm(std::nullopt);
        type(f, "txtIndvName", name);
        chooseCode(f, "txtFmlyName", 6);
        leaveTo(f, "txtIndvFNam");
        answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(over.action, 1);
        EXPECT_EQ(agent("SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?", {Variant(over.code)}).toString(), name);
    }
    // "Ramesh" with post name "B" next to the stored RAMESH without one: name and post name are
    // compared together, so both may stand and the count below is 2.
    over = {};
    frmIndividual* f = openForm(std::nullopt);
    type(f, "txtIndvName", "Ramesh");
    type(f, "txtIndvPostNm", "B");
    chooseCode(f, "txtFmlyName", 5);
    leaveTo(f, "txtIndvFNam");
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE upper(Indv_Name) = 'RAMESH'"), 2);

    over = {};
    // Client 11 is saved with the name untouched. The duplicate check has to pass over the
    // client's own row, or no stored client could be changed.
    f = openForm(11);
    type(f, "txtIndvFNam", "GOPAL");
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Indv_FNam FROM INDIVIDUAL WHERE Indv_Sno = 11").toString(), "GOPAL");
}

// The same rule runs at two points. Leaving the post name box warns early, and OK checks again,
// because the user can go on after the warning without changing anything.
TEST_F(IndividualFormTest, ADuplicateNameIsToldOnLeavingThePostNameAndAgainOnOk)
{
    frmIndividual* f = openForm(std::nullopt);
    type(f, "txtIndvName", "Ramesh");
    // Typing nothing still puts the focus into the post name box. Choosing the group next takes it
    // out again, and that is the moment the warning comes.
    type(f, "txtIndvPostNm", "");
    chooseCode(f, "txtFmlyName", 5);
    EXPECT_TRUE(shown("Duplicate Individual Name"));
    // The early warning is dropped here, so the one message counted below must come from OK.
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Duplicate Individual Name");
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE upper(Indv_Name) = 'RAMESH'"), 1);
}

// Both addresses change in one save. One dialog asks for the date, then the new texts go into the
// live tables and the old ones into INDV_OADD, as one 'M' row and one 'P' row with that same date.
TEST_F(IndividualFormTest, AChangedAddressIsStoredWithADatedHistoryRowAskedBeforeTheSave)
{
    frmIndividual* f = openForm(11);
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvAdd1")->text(), "12 MG ROAD");
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvPAdd0")->text(), "OLD VILLAGE");
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    type(f, "txtIndvAdd1", "5 PARK STREET");
    type(f, "txtIndvPAdd0", "NEW VILLAGE");
    const dao::Date effective = dao::Date::fromYmd(2026, 4, 1);
    // Queued ahead of the click, since the click on OK does not return until the dialog has been
    // answered.
    dialogAnswers.push_back(effective);
    answers.yes();  // "Post Changes in Address change File"
    // Runs for each message that comes up during the save and checks that the question is put
    // while no transaction is open, as the timer does for the dialog.
    answers.onMessage([](const widgets::Message&) { EXPECT_FALSE(dao::anyTransactionOpen()); });
    click(f, "cmdOk");

    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(shown("Post Changes in Address change File"));
    ASSERT_TRUE(over.reported);
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(over.code, 11);
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 11").toString(), "5 PARK STREET");
    EXPECT_EQ(agent("SELECT Indv_PAdd1 FROM INDV_PADD WHERE Indv_Sno = 11").toString(), "NEW VILLAGE");
    // One row for each address that changed. The checks below read the earlier texts, '12 MG ROAD'
    // for 'M' and 'OLD VILLAGE' for 'P', not the new ones.
    ASSERT_EQ(agentCount("SELECT Count(*) FROM INDV_OADD WHERE Indv_Sno = 11"), 2);
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDV_OADD WHERE Indv_Sno = 11 AND Indv_MorP = 'M'").toString(), "12 MG ROAD");
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDV_OADD WHERE Indv_Sno = 11 AND Indv_MorP = 'P'").toString(), "OLD VILLAGE");
    EXPECT_EQ(agent("SELECT Chng_Date FROM INDV_OADD WHERE Indv_Sno = 11 AND Indv_MorP = 'M'").toDate(), effective);
    // Moving within the same group changes no count.
    EXPECT_EQ(agent("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 5").toLong(), 1);
}

// A change makes Cancel ask first. "No" keeps the form and sends no report; "Yes" drops the change
// and reports action 2 with modified false, so that the opener knows there is nothing to read
// again.
TEST_F(IndividualFormTest, ClosingAChangedClientAsksAndKeepsTheFormWhenRefused)
{
    frmIndividual* f = openForm(11);
    type(f, "txtIndvMobil", "99999");
    const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
    answers.no();
    click(f, "cmdCancel");
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(over.reported);
    answers.yes();
    click(f, "cmdCancel");
    ASSERT_TRUE(over.reported);
    EXPECT_EQ(over.action, 2);
    EXPECT_FALSE(over.modified);
    EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
}

// Two rounds on the same question, first removing the group and then keeping it. Client 30 has a
// row in each of the three client tables and client 11 has rows beside them, so a delete reaching
// too far would be noticed as well as one leaving something behind.
TEST_F(IndividualFormTest, DeletingTheLastMemberRemovesItsRowsAndAsksAboutTheGroup)
{
    for (bool dropGroup : {true, false}) {
        SCOPED_TRACE(dropGroup);
        over = {};
        addClient(30, "KAVITA", 5, "", "F");
        // Client 11 is in group 5 too, but the count is set to 1. Taking away client 30 brings it
        // to 0, and it is this stored count that makes the form ask about the group.
        gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = 1 WHERE Fmly_Sno = 5");
        gdbAgent.execute("INSERT INTO INDV_PADD (Indv_Sno, Indv_PAdd1) VALUES (30, 'A')");
        gdbAgent.execute("INSERT INTO INDV_OADD (Indv_Sno, Chng_Date, Indv_MorP, Indv_Add1) VALUES (30, ?, 'M', 'B')",
                         dao::opt::FailOnError, {Variant(dao::Date::fromYmd(2025, 1, 1))});
        // A history row of another client, there to prove that the delete goes by serial.
        gdbAgent.execute("INSERT INTO INDV_OADD (Indv_Sno, Chng_Date, Indv_MorP, Indv_Add1) VALUES (11, ?, 'M', 'C')",
                         dao::opt::FailOnError, {Variant(dao::Date::fromYmd(2025, 1, 1))});
        frmIndividual* f = openForm(30);
        answers.clear();
        // Answers are given in the order of the questions: first the delete itself, then the
        // group.
        answers.yes();                                  // the delete confirmation
        answers.answer(dropGroup ? widgets::msgbox::Yes : widgets::msgbox::No);  // "Delete Group of SHARMA"
        answers.onMessage([](const widgets::Message&) { EXPECT_FALSE(dao::anyTransactionOpen()); });
        click(f, "cmdDelete");
        EXPECT_TRUE(shown("Are you sure you want to delete this Individual?"));
        EXPECT_TRUE(shown("Delete Group of SHARMA"));
        ASSERT_TRUE(over.reported);
        EXPECT_EQ(over.action, 3);
        EXPECT_TRUE(over.modified);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 30"), 0);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_PADD WHERE Indv_Sno = 30"), 0);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_OADD WHERE Indv_Sno = 30"), 0);
        // Other clients' rows stay.
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_OADD WHERE Indv_Sno = 11"), 1);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_PADD WHERE Indv_Sno = 11"), 1);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 11"), 1);
        if (dropGroup) {
            EXPECT_EQ(agentCount("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 5"), 0);
            // The second round needs group 5 again, so the row just removed is put back with its
            // count of 1.
            addFamily(5, "SHARMA", 1, "12 MG ROAD");
        } else {
            EXPECT_EQ(agent("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 5").toLong(), 0);
        }
        // The INDV_OADD row of client 11 is added anew in each round; left in place, it would make
        // the count of 1 above come out as 2. The message hook is taken off for the same reason:
        // the next round opens its form without it.
        gdbAgent.execute("DELETE FROM INDV_OADD");
        answers.onMessage({});
    }
}

// Puts client 11 into one account table at a time and tries to delete him. A table the check
// overlooks makes exactly its own round fail, and SCOPED_TRACE names it.
TEST_F(IndividualFormTest, AClientHoldingAnAccountOfAnySchemeIsNotDeleted)
{
    // The column holding the client's serial is not called the same everywhere: PPF_Main has
    // Indv_Idno and SISMaster has IndividualSNo. That is why each table is listed with its column.
    const std::pair<const char*, const char*> accounts[] = {
        {"NscKvpTransaction", "Indv_Sno"}, {"DlyRD_Main", "Indv_Sno"}, {"FD_Main", "Indv_Sno"},
        {"MIS_Main", "Indv_Sno"},          {"PPF_Main", "Indv_Idno"}, {"RD_Main", "Indv_Sno"},
        {"SB_Main", "Indv_Sno"},           {"SCSS_MAIN", "Indv_Sno"}, {"SISMaster", "IndividualSNo"},
        {"SELFTRAN", "Indv_Sno"},
    };
    for (const auto& [table, column] : accounts) {
        SCOPED_TRACE(table);
        // Not every table need be present in the database made by SetUp, and a missing one is
        // passed over. The check after the loop makes sure that at least RD_Main was there, so the
        // test can't pass by skipping them all.
        if (!gdbPos.hasTable(table)) continue;
        gdbPos.execute(std::string("INSERT INTO [") + table + "] ([" + column + "]) VALUES (11)", dao::opt::FailOnError);
        const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
        over = {};
        frmIndividual* f = openForm(11);
        answers.clear();
        answers.yes();
        click(f, "cmdDelete");
        // One message only: the refusal comes instead of the delete confirmation, not after it.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "A/c(s) Exists Deletion not allowed");
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_PADD WHERE Indv_Sno = 11"), 1);
        f->close();
        QCoreApplication::processEvents();
        // Emptied so that in the next round the next table is the sole reason for a refusal.
        gdbPos.execute(std::string("DELETE FROM [") + table + "]", dao::opt::FailOnError);
    }
    EXPECT_TRUE(gdbPos.hasTable("RD_Main"));
}

// Two different reasons with the same message: row 1 is the built-in client, and client 11 is
// given a policy count of 2. No answer is queued, because the refusal comes before any
// confirmation is asked.
TEST_F(IndividualFormTest, ThePlaceholderAndAClientWithPoliciesCannotBeDeleted)
{
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_TPol = 2 WHERE Indv_Sno = 11");
    for (int sno : {1, 11}) {
        SCOPED_TRACE(sno);
        frmIndividual* f = openForm(sno);
        answers.clear();
        click(f, "cmdDelete");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Deletion of this Individual is not possible");
        EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = ?", {Variant(sno)}), 1);
        f->close();
        QCoreApplication::processEvents();
    }
}

// A husband without a marriage date leaves the box blank, never 30/12/1899.
TEST_F(IndividualFormTest, AHusbandWithoutAMarriageDateLeavesTheBoxBlank)
{
    // The husband box is open only for a woman, so the test needs one; the stock has none.
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    // A missing date can be stored in two ways, as Null or as a default Date, and both must come
    // out as an empty box.
    for (const Variant& dom : {Variant(dao::Null), Variant(dao::Date())}) {
        SCOPED_TRACE(dom.isNull() ? "Null" : "zero date");
        // Stands in for the quick-entry dialog: it stores the husband and answers with his serial.
        // `dom` is captured by value because the handler runs only later, on the Insert key, and
        // registering again in the second round replaces it with the other value.
        kit::registerModalDialog(ui::pickerform::Husband, [this, dom](const kit::FormCall&) {
            addClient(60, "RAKESH", 5, "12 MG ROAD", "M");
            gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_DoM = ? WHERE Indv_Sno = 60", dao::opt::FailOnError, {dom});
            return kit::DialogAnswer(Variant(60));
        });
        // Client 60 is stored by the handler, not here. This removes the one from the round
        // before, so that the handler can insert the same serial again; in the first round it
        // finds nothing.
        gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 60", dao::opt::FailOnError);
        frmIndividual* f = openForm(20);
        auto* husband = child<widgets::QDBCombo>(f, "txtHusbName");
        husband->setFocus();
        QTest::keyClick(husband, Qt::Key_Insert);
        ASSERT_EQ(f->husbandSerial(), 60);
        // The husband's marriage date is looked up on leaving his box, so the box for the date is
        // checked only after this.
        leaveTo(f, "txtIndvFNam");
        EXPECT_EQ(child<widgets::DateBox>(f, "txtIndvDoM")->text().toStdString(), "");
        f->close();
        QCoreApplication::processEvents();
    }
}

// The whole way of a husband entered on the spot: the Insert key opens the dialog, its answer
// becomes the chosen entry, his marriage date is taken over, and OK stores both with the wife's
// row.
TEST_F(IndividualFormTest, AHusbandAddedFromThePickerIsChosenAndStored)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    kit::registerModalDialog(ui::pickerform::Husband, [this](const kit::FormCall&) {
        // The quick entry stores a new client and names him.
        EXPECT_EQ(ui::glNewMastCode, 1);
        addClient(60, "RAKESH", 5, "12 MG ROAD", "M");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_DoM = ? WHERE Indv_Sno = 60", dao::opt::FailOnError,
                         {Variant(dao::Date::fromYmd(2010, 2, 14))});
        return kit::DialogAnswer(Variant(60));
    });
    frmIndividual* f = openForm(20);
    auto* husband = child<widgets::QDBCombo>(f, "txtHusbName");
    ASSERT_TRUE(husband->isEnabled());
    husband->setFocus();
    // Insert is the key by which a picker asks for a new entry. The handler has run and its answer
    // has been taken in by the time this returns.
    QTest::keyClick(husband, Qt::Key_Insert);
    EXPECT_EQ(f->husbandSerial(), 60);
    EXPECT_EQ(husband->Value().toLong(), 60);
    leaveTo(f, "txtIndvFNam");
    // The husband's date of marriage fills the empty box.
    EXPECT_EQ(child<widgets::DateBox>(f, "txtIndvDoM")->date(), dao::Date::fromYmd(2010, 2, 14));
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Indv_HSno FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), 60);
    EXPECT_EQ(agent("SELECT Indv_DoM FROM INDIVIDUAL WHERE Indv_Sno = 20").toDate(), dao::Date::fromYmd(2010, 2, 14));
}

// The group box's new-entry request opens the family form for a new group,
// once-only; the client form waits disabled and takes the group stored.
TEST_F(IndividualFormTest, AGroupAddedFromThePickerThroughTheFamilyFormIsChosen)
{
    // Fixes the next serial for a group at 30, so the group stored below can be looked up by
    // number.
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 30 WHERE Agnt_Agrp = 3 AND Tabl_Code = 5");
    frmIndividual* f = openForm(11);
    auto* group = child<widgets::QDBCombo>(f, "txtFmlyName");
    // The family form the request opened: the one visible that was not before
    // (another test's may still be about, and the top-level list has no order).
    auto visibleFamilies = [] {
        // A set, because only the difference between two looks counts and not the order of the
        // windows.
        std::set<frmFamily*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fam = qobject_cast<frmFamily*>(w); fam && fam->isVisible()) shown.insert(fam);
        return shown;
    };
    auto familyOpened = [&visibleFamilies](const std::set<frmFamily*>& before) {
        std::vector<frmFamily*> opened;
        for (frmFamily* fam : visibleFamilies())
            if (!before.count(fam)) opened.push_back(fam);
        // Anything but exactly one new form gives nullptr, and the ASSERT at the caller stops the
        // test there. Two forms opened by one key press would be as wrong as none.
        return opened.size() == 1 ? opened.front() : nullptr;
    };

    // Cancelled: the group stays as it was.
    group->setFocus();
    // The windows are noted before the key press; afterwards the form it opened could not be told
    // from those already there.
    std::set<frmFamily*> before = visibleFamilies();
    QTest::keyClick(group, Qt::Key_Insert);
    frmFamily* fam = familyOpened(before);
    ASSERT_NE(fam, nullptr);
    // The client form is locked while the group is being entered, so it can't be saved or closed
    // in the meantime. It must come back on Cancel just as on OK.
    EXPECT_FALSE(f->isEnabled());
    click(fam, "cmdCancel");
    QApplication::processEvents();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(group->Value().toLong(), 5);

    group->setFocus();
    before = visibleFamilies();
    QTest::keyClick(group, Qt::Key_Insert);
    // The second look starts from a fresh `before`, so the form cancelled above can't be taken for
    // the new one.
    fam = familyOpened(before);
    ASSERT_NE(fam, nullptr);
    type(fam, "txtfmlyName", "KAPOOR");
    click(fam, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(agent("SELECT Fmly_Name FROM FAMILY WHERE Fmly_Sno = 30").toString(), "KAPOOR");
    // The new group is already the chosen one, without the user picking it from the list; OK then
    // stores 30 with the client.
    EXPECT_EQ(group->Value().toLong(), 30);
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = 11").toLong(), 30);
}

// A client saved in another window after this one read its husband list is
// offered there at once, without the form being opened again.
TEST_F(IndividualFormTest, AClientSavedInAnotherWindowIsOfferedAsHusband)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    frmIndividual* geeta = openForm(20);
    auto* husband = child<widgets::QDBCombo>(geeta, "txtHusbName");
    ASSERT_TRUE(husband->isEnabled());
    // Noted before the other window saves. The list must later be longer by exactly one, which
    // shows that it was read again and not merely added to twice.
    const std::size_t listed = husband->rows().size();
    ASSERT_GT(listed, 0u);

    frmIndividual* other = openForm(std::nullopt);
    chooseCode(other, "txtIndvTtle", 5);  // Mr.
    type(other, "txtIndvName", "Rakesh");
    type(other, "txtIndvPostNm", "K");
    chooseCode(other, "txtFmlyName", 6);
    leaveTo(other, "txtScheduleNo");
    click(other, "cmdOk");
    ASSERT_EQ(over.action, 1);
    // Both windows report into the same `over`, and the save in the first window below overwrites
    // it, so the new client's serial is put aside here.
    const long rakesh = over.code;
    ASSERT_GT(rakesh, 20);
    other->close();
    QCoreApplication::processEvents();

    // Only an active window gets focus events, and coming into the box is what brings its list up
    // to date.
    geeta->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(geeta));
    husband->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(husband->rows().size(), listed + 1);
    chooseCode(geeta, "txtHusbName", rakesh);
    EXPECT_EQ(geeta->husbandSerial(), rakesh);
    leaveTo(geeta, "txtIndvFNam");
    click(geeta, "cmdOk");
    EXPECT_EQ(agent("SELECT Indv_HSno FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), rakesh);
}

// Client 20 is in her own list of possible husbands, so the form has to catch the choice. It does
// so on leaving the box, and the husband then goes back to 0, not to some earlier value.
TEST_F(IndividualFormTest, TheClientHerselfIsRefusedAsHusband)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    frmIndividual* f = openForm(20);
    chooseCode(f, "txtHusbName", 20);
    answers.clear();
    leaveTo(f, "txtIndvFNam");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Name of Husband & Individual cannot be same");
    EXPECT_EQ(f->husbandSerial(), 0);
}

// Follows husband 11 through two changes of title. With 4 ("Miss") his box is closed but 11 is
// still held, so a wrong pick of title loses nothing; with 5 ("Mr.") the sex turns to male and the
// husband becomes 0, which is what gets stored.
TEST_F(IndividualFormTest, AMaleTitleEmptiesTheHusbandAndStoresTheSex)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_HSno = 11 WHERE Indv_Sno = 20");
    frmIndividual* f = openForm(20);
    EXPECT_TRUE(child<QRadioButton>(f, "btnIndvSex1")->isChecked());
    EXPECT_EQ(f->husbandSerial(), 11);
    // "Miss" keeps the husband held but closes the picker.
    chooseCode(f, "txtIndvTtle", 4);
    EXPECT_FALSE(child<QWidget>(f, "txtHusbName")->isEnabled());
    EXPECT_EQ(f->husbandSerial(), 11);
    chooseCode(f, "txtIndvTtle", 5);  // Mr.
    EXPECT_TRUE(child<QRadioButton>(f, "btnIndvSex0")->isChecked());
    EXPECT_FALSE(child<QWidget>(f, "txtHusbName")->isEnabled());
    EXPECT_EQ(f->husbandSerial(), 0);
    leaveTo(f, "txtIndvFNam");
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Indv_Sex FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "M");
    EXPECT_EQ(agent("SELECT Indv_HSno FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), 0);
    EXPECT_EQ(agent("SELECT Indv_Ttle FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), 5);
}

// Moves client 11 from group 5 to group 6, once keeping his address and once taking that of the
// group. Either way the counts must follow: group 6 goes from 0 to 1 and group 5 from 1 to 0.
TEST_F(IndividualFormTest, MovingToAnotherGroupAsksBeforeCopyingItsAddress)
{
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        over = {};
        frmIndividual* f = openForm(11);
        answers.clear();
        answers.answer(copy ? widgets::msgbox::Yes : widgets::msgbox::No);
        chooseCode(f, "txtFmlyName", 6);
        leaveTo(f, "txtIndvFNam");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Copy address of Family (Group) Head");
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvAdd1")->text(), copy ? "7 LAKE VIEW" : "12 MG ROAD");
        EXPECT_EQ(f->familySerial(), 6);
        answers.clear();
        dialogAnswers.clear();  // a copied address is a correction: the dialog is cancelled
        click(f, "cmdOk");
        EXPECT_EQ(over.action, 1);
        EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = 11").toLong(), 6);
        EXPECT_EQ(agent("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 1);
        EXPECT_EQ(agent("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 5").toLong(), 0);
        // Puts back by hand what the save changed, client and both counts, so the second round
        // starts from the same stock as the first.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_Add1 = '12 MG ROAD' WHERE Indv_Sno = 11");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = 1 WHERE Fmly_Sno = 5");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = 0 WHERE Fmly_Sno = 6");
    }
    // The group the client already has asks nothing and copies nothing.
    frmIndividual* f = openForm(11);
    answers.clear();
    chooseCode(f, "txtFmlyName", 5);
    leaveTo(f, "txtIndvFNam");
    EXPECT_EQ(answers.count(), 0u);
}

// Opened from the menu, the form does not close after OK. It empties itself and stays in mode 1,
// ready for the next new client. A save from the toolbar behaves differently and stays on the
// client just stored, in mode 2.
TEST_F(IndividualFormTest, NavigationUseStoresANewClientAndStartsAnother)
{
    frmIndividual* f = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->mode(), 1);
    type(f, "txtIndvName", "Anil");
    chooseCode(f, "txtFmlyName", 5);
    leaveTo(f, "txtIndvFNam");
    click(f, "cmdOk");
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'Anil'"), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->mode(), 1);
    EXPECT_TRUE(child<QLineEdit>(f, "txtIndvName")->text().isEmpty());
    EXPECT_FALSE(over.reported);
}

// The opener has to be told even when no form appears, or it would wait for a result that never
// comes. The report carries the serial asked for, 11, with action 4.
TEST_F(IndividualFormTest, WithoutTheRightTheFormIsNotOpenedAndTheOpenerHearsSo)
{
    glEditRight = 0;
    // openForm is not used, since it waits for a window that must not appear here. The QPointer
    // shows whether the form still exists, as the form disposes of itself.
    auto* f = new frmIndividual;
    QPointer<frmIndividual> alive(f);
    QObject::connect(f, &frmIndividual::ProcessOver, [this](int a, int c, bool m) {
        over.action = a, over.code = c, over.modified = m, over.reported = true;
    });
    f->Altr(11, true, true);
    ASSERT_TRUE(over.reported);
    EXPECT_EQ(over.action, 4);
    EXPECT_EQ(over.code, 11);
    EXPECT_FALSE(over.modified);
    if (alive) {
        EXPECT_FALSE(alive->isVisible());
    }
    // deleteLater() only posts an event, and outside a running event loop that event is not
    // handled by itself. Sending the deferred deletes here lets the test see that a refused form
    // is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// The pickers reach the form through these openers without knowing its class. Called with 2 and
// serial 11 they open that client for one use; called with 1 and serial 0 they open an empty form
// in mode 1 that stays for further entries.
TEST_F(IndividualFormTest, ThePickersOpenersOpenTheFormOnTheClient)
{
    installIndividualOpeners();
    ui::modComnNscL::OpenIndividualForm(0, 0, 2, 11, 0);
    frmIndividual* opened = nullptr;
    // The opener returns nothing, so the form is looked for among the visible windows. The first
    // form is closed before the second call, otherwise the same search could find it again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmIndividual*>(w); f && f->isVisible()) opened = f;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->onceOnly());
    EXPECT_EQ(opened->currentCode(), 11);
    EXPECT_EQ(child<QLineEdit>(opened, "txtIndvName")->text(), "RAMESH");
    opened->close();
    QCoreApplication::processEvents();

    ui::modComnNscL::OpenIndividualForm(0, 0, 1, 0, 1);
    opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmIndividual*>(w); f && f->isVisible()) opened = f;
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->onceOnly());
    EXPECT_EQ(opened->mode(), 1);
}

// The category boxes form a chain in which a box is open only if the one before it is filled. With
// three filled, the fourth is open and the fifth closed; emptying the first must empty and close
// the four behind it.
TEST_F(IndividualFormTest, ClearingTheFirstCategoryClearsTheRestAndTurnsToPersonalDetails)
{
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Catg1 = 2, Indv_Catg2 = 3, Indv_Catg3 = 4 WHERE Indv_Sno = 11");
    // The boxes show descriptions for the stored codes, so codes 2, 3 and 4 need entries to be
    // found under.
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (13, 2, 'Gold'), "
                      "(13, 3, 'Silver'), (13, 4, 'Bronze')");
    frmIndividual* f = openForm(11);
    auto* tab = child<QTabWidget>(f, "SSTab1");
    tab->setCurrentIndex(2);
    EXPECT_TRUE(child<QWidget>(f, "txtIndvCatg3")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "txtIndvCatg4")->isEnabled());
    type(f, "txtIndvCatg0", "");
    leaveTo(f, "txtIndvName");
    // Leaving the emptied first box turns to the page with index 3, although the focus was sent to
    // the name box.
    EXPECT_EQ(tab->currentIndex(), 3);
    for (const char* n : {"txtIndvCatg1", "txtIndvCatg2", "txtIndvCatg3", "txtIndvCatg4"}) {
        EXPECT_TRUE(child<QLineEdit>(f, n)->text().isEmpty()) << n;
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
    }
    click(f, "cmdOk");
    EXPECT_EQ(over.action, 1);
    // One sum covers the three columns: 2 + 3 + 4 = 9 before the save and 0 after it.
    EXPECT_EQ(agent("SELECT Indv_Catg1 + Indv_Catg2 + Indv_Catg3 FROM INDIVIDUAL WHERE Indv_Sno = 11").toLong(), 0);
}

// Occupation 4 leaves the employment details alone and 5 empties and closes them, while the source
// of income stays open. The emptied texts must reach the table too, or 'CLERK' would come back the
// next time the client is opened.
TEST_F(IndividualFormTest, AnyOccupationButServiceEmptiesTheEmploymentDetails)
{
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dsgn = 'CLERK', Indv_ENam = 'RAILWAYS', Indv_Occ2 = 'ACCOUNTS', "
                     "Indv_Occ1 = 4 WHERE Indv_Sno = 11");
    frmIndividual* f = openForm(11);
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(3);
    chooseCode(f, "txtOccupation", 4);  // Service keeps them
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvDsgn")->text(), "CLERK");
    chooseCode(f, "txtOccupation", 5);  // Student
    EXPECT_TRUE(child<QLineEdit>(f, "txtIndvDsgn")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(f, "txtIndvENam")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(f, "txtIndvOcc2")->text().isEmpty());
    EXPECT_FALSE(child<QWidget>(f, "txtIndvOcc2")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "txtIndvDsgn")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "txtSourceOfIncome")->isEnabled());
    leaveTo(f, "txtIndvEdqu");
    click(f, "cmdOk");
    EXPECT_EQ(agent("SELECT Indv_Occ1 FROM INDIVIDUAL WHERE Indv_Sno = 11").toLong(), 5);
    EXPECT_EQ(agent("SELECT Indv_Dsgn FROM INDIVIDUAL WHERE Indv_Sno = 11").toString(), "");
}

// Walks one form through three checks, in this order because each needs the birth date entered
// first. They differ in what they do: the birth date is copied, a marriage too early is only
// warned about, and a death too early is thrown out.
TEST_F(IndividualFormTest, DateChecksOnLeavingTheDateBoxes)
{
    frmIndividual* f = openForm(11);
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    answers.clear();
    // A certificate date fills the empty actual date; no inequality is told.
    type(f, "txtIndvDob", "15/08/1990");
    leaveTo(f, "txtIndvDoM");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(child<widgets::DateBox>(f, "txtIndvDobAc")->date(), dao::Date::fromYmd(1990, 8, 15));
    // A marriage before the birth is told, and stays in the box.
    type(f, "txtIndvDoM", "14/08/1990");
    leaveTo(f, "txtIndvName");
    ASSERT_EQ(answers.count(), 1u);
    // 14/08/1990 is one day before the birth date of 15/08/1990, the smallest step that breaks the
    // rule. It is a warning only, and the save below stores the date all the same.
    EXPECT_EQ(answers.last().text, "Date of Marriage can't be less than Date of Birth");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtIndvDoM")->date(), dao::Date::fromYmd(1990, 8, 14));
    // A date of death before the birth is refused and emptied; "Alive" comes back.
    auto* alive = child<QCheckBox>(f, "chkIndvDoExpr");
    EXPECT_EQ(alive->text(), QStringLiteral("Alive"));
    ASSERT_TRUE(alive->isChecked());
    // The box for the date of death is closed as long as "Alive" is ticked.
    alive->setChecked(false);
    auto* death = child<widgets::DateBox>(f, "txtIndvDoExpr");
    ASSERT_TRUE(death->isEnabled());
    type(f, "txtIndvDoExpr", "01/01/1980");
    leaveTo(f, "txtIndvName");
    EXPECT_EQ(answers.last().text, "Date of Expiry!! can't be less than Date of Birth");
    EXPECT_FALSE(death->isValidDate());
    EXPECT_TRUE(alive->isChecked());
    click(f, "cmdOk");
    EXPECT_EQ(agent("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = 11").toDate(), dao::Date::fromYmd(1990, 8, 15));
    EXPECT_EQ(agent("SELECT Indv_DoM FROM INDIVIDUAL WHERE Indv_Sno = 11").toDate(), dao::Date::fromYmd(1990, 8, 14));
    // The refused date was emptied and "Alive" ticked again, so the column must be Null and not
    // hold 01/01/1980.
    EXPECT_TRUE(agent("SELECT Indv_DoExp FROM INDIVIDUAL WHERE Indv_Sno = 11").isNull());
}

// The post name field holds five characters: more typed or pasted is not
// dropped without a word.
TEST_F(IndividualFormTest, APostNameTooLongForItsFieldIsTold)
{
    frmIndividual* f = openForm(11);
    auto* post = child<QLineEdit>(f, "txtIndvPostNm");
    // `kept` is what remains in the box and `told` is the number of messages. Five letters fit
    // without a word; the sixth of SHARMA is dropped and told once; KRISHNAN comes in one piece of
    // eight letters, loses three and is still told once.
    const struct {
        bool paste;
        const char* text;
        const char* kept;
        std::size_t told;
    } cases[] = {{false, "RAO", "RAO", 0}, {false, "SHARM", "SHARM", 0}, {false, "SHARMA", "SHARM", 1},
                 {true, "KRISHNAN", "KRISH", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        post->setFocus();
        post->clear();
        answers.clear();
        // insert() puts the text in at one go, as pasting does, while keyClicks sends one letter
        // after another. The limit has to be noticed on both ways.
        if (c.paste) post->insert(c.text);
        else QTest::keyClicks(post, c.text);
        QApplication::processEvents();
        EXPECT_EQ(post->text().toStdString(), c.kept);
        ASSERT_EQ(answers.count(), c.told);
        if (c.told) { EXPECT_EQ(answers.last().text, "The Post Name can have at most 5 characters."); }
    }
}

// Text that is no date is told as invalid; a blank box still as blank.
TEST_F(IndividualFormTest, ABirthDateThatIsNoDateIsToldInvalidABlankOneBlank)
{
    // Each of the two birth date boxes has its own pair of messages, so the user can tell which
    // one is meant and whether the entry was unreadable or missing.
    frmIndividual* f = openForm(11);
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtIndvDob", "31/02/2026", "Invalid Date of Birth"},
        {"txtIndvDob", "", "Blank Date of Birth"},
        {"txtIndvDobAc", "31/02/2026", "Invalid Date of Birth (Actual)"},
        {"txtIndvDobAc", "", "Blank Date of Birth (Actual)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        type(f, c.box, c.text);
        // Cleared after typing, so the message counted is the one that comes from leaving the box.
        answers.clear();
        leaveTo(f, "txtIndvDoM");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
    }
}

// A date box left holding text that is no date is neither the date it held
// nor a blank: OK names the box, turns to its page, puts the focus there and
// writes nothing; the text typed stays for the user to mend.
TEST_F(IndividualFormTest, OkRefusesADateBoxHoldingNoDateAndWritesNothing)
{
    // Both birth dates are good at the start, so in each round the box under test is the only
    // thing wrong. The MmDd columns hold month and day of the same date, 18/04 giving '0418', and
    // are looked at again at the end.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dob = ?, Indv_DobAc = ?, IndvDob_MmDd = '0418', "
                     "IndvDobAc_MmDd = '0418' WHERE Indv_Sno = 11",
                     dao::opt::FailOnError,
                     {Variant(dao::Date::fromYmd(1999, 4, 18)), Variant(dao::Date::fromYmd(1999, 4, 18))});
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtIndvDob", "00/00/0000", "Invalid Date of Birth"},
        {"txtIndvDobAc", "31/02/2001", "Invalid Date of Birth (Actual)"},
        {"txtIndvDoM", "32/13/2025", "Invalid Date of Marriage"},
        {"txtIndvDoExpr", "30/02/2020", "Invalid Date of Death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        over = {};
        const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
        frmIndividual* f = openForm(11);
        auto* pages = child<QTabWidget>(f, "SSTab1");
        pages->setCurrentIndex(1);
        // The date of death can only be typed once "Alive" is no longer ticked.
        if (std::string(c.box) == "txtIndvDoExpr") child<QCheckBox>(f, "chkIndvDoExpr")->setChecked(false);
        auto* box = child<widgets::DateBox>(f, c.box);
        type(f, c.box, c.text);
        answers.clear();
        // The first of two refusals: leaving the box tells once. The user may go on regardless,
        // which is why OK has to check for itself below.
        leaveTo(f, "txtIndvFNam");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        QApplication::processEvents();
        // The user turns to another page and presses OK there.
        pages->setCurrentIndex(0);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "KALVO DUNET");
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The text must stand as typed. Putting the old date back would hide the mistake, and
        // emptying the box would look like a date removed on purpose.
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(over.reported);
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
        answers.yes();  // leave without saving
        f->close();
        QCoreApplication::processEvents();
    }
    // After four refused saves the date and the month-and-day text drawn from it must still be
    // those set at the start.
    EXPECT_EQ(agent("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = 11").toDate(), dao::Date::fromYmd(1999, 4, 18));
    EXPECT_EQ(agent("SELECT IndvDob_MmDd FROM INDIVIDUAL WHERE Indv_Sno = 11").toString(), "0418");
}

// A new client's date that is no date is refused alike; mended, it is stored.
TEST_F(IndividualFormTest, ANewClientsMarriageDateThatIsNoDateIsRefusedUntilMended)
{
    frmIndividual* f = openForm(std::nullopt);
    type(f, "txtIndvName", "Kavita");
    chooseCode(f, "txtFmlyName", 6);
    leaveTo(f, "txtIndvFNam");
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    // The focus is still in the date box when OK is clicked, so leaving the box and pressing OK
    // happen together; the user must get one message for it, not two.
    type(f, "txtIndvDoM", "32/13/2025");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date of Marriage");
    EXPECT_FALSE(over.reported);
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'Kavita'"), 0);
    // The same form is used again: the refusal left name and group in place, and mending the one
    // date is enough to save.
    type(f, "txtIndvDoM", "12/12/2025");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_TRUE(over.reported);
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Indv_DoM FROM INDIVIDUAL WHERE Indv_Name = 'Kavita'").toDate(),
              dao::Date::fromYmd(2025, 12, 12));
    // The month and day are stored beside the date as text, so 12/12/2025 gives "1212".
    EXPECT_EQ(agent("SELECT IndvDoM_MmDd FROM INDIVIDUAL WHERE Indv_Name = 'Kavita'").toString(), "1212");
}

// A birth or a death after today is refused at OK with the box named; today
// itself is taken.
TEST_F(IndividualFormTest, ABirthOrDeathAfterTodayIsRefusedAtOk)
{
    // Holds today at 10/03/2026, 11 o'clock, for as long as `clock` lives. Without it the cases
    // would change their meaning as the real date moves on. The hour matters as well: a date typed
    // without a time must still count as today.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 3, 10, 11, 0, 0));
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dob = ?, Indv_DobAc = ? WHERE Indv_Sno = 11", dao::opt::FailOnError,
                     {Variant(dao::Date::fromYmd(1999, 4, 18)), Variant(dao::Date::fromYmd(1999, 4, 18))});
    // 11/03/2026 is the first day refused and 10/03/2026 the last one taken. The case that is
    // stored comes last, because it leaves client 11 with a date of death that later rounds would
    // load.
    struct Case {
        const char* box;
        const char* text;
        const char* message;  // nullptr: stored
    } cases[] = {
        {"txtIndvDob", "15/08/2099", "Date of Birth can't be after today"},
        {"txtIndvDobAc", "11/03/2026", "Date of Birth (Actual) can't be after today"},
        {"txtIndvDoExpr", "11/03/2026", "Date of Death can't be after today"},
        {"txtIndvDoExpr", "10/03/2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        over = {};
        const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
        frmIndividual* f = openForm(11);
        auto* pages = child<QTabWidget>(f, "SSTab1");
        pages->setCurrentIndex(1);
        if (std::string(c.box) == "txtIndvDoExpr") child<QCheckBox>(f, "chkIndvDoExpr")->setChecked(false);
        type(f, c.box, c.text);
        leaveTo(f, "txtIndvFNam");
        pages->setCurrentIndex(0);
        // Only the messages given by OK are to be counted, so whatever came up on leaving the box
        // is dropped.
        answers.clear();
        click(f, "cmdOk");
        if (!c.message) {
            EXPECT_EQ(answers.count(), 0u);
            ASSERT_TRUE(over.reported);
            EXPECT_EQ(agent("SELECT Indv_DoExp FROM INDIVIDUAL WHERE Indv_Sno = 11").toDate(),
                      dao::Date::fromYmd(2026, 3, 10));
            // This round ended with a save, so there is no open entry to abandon as in the refused
            // cases below.
            continue;
        }
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.box));
        EXPECT_FALSE(over.reported);
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
        answers.yes();
        f->close();
        QCoreApplication::processEvents();
    }
}

// The record's placeholder for a new client's alternate e-mail is no address:
// the box starts empty and nothing is stored for it unless typed.
TEST_F(IndividualFormTest, ANewClientStartsWithoutAnAlternateEMail)
{
    frmIndividual* f = openForm(std::nullopt);
    // Checked before anything is typed: the box itself has to start empty, not just the stored
    // value.
    EXPECT_EQ(child<QLineEdit>(f, "txtEmail2")->text(), "");
    type(f, "txtIndvName", "Meera");
    chooseCode(f, "txtFmlyName", 6);
    leaveTo(f, "txtIndvFNam");
    click(f, "cmdOk");
    ASSERT_TRUE(over.reported);
    // Whether nothing is stored as Null or as an empty text makes no difference here; ifnull takes
    // both alike.
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'Meera' AND ifnull(Indv_Email2, '') = ''"),
              1);
    // A stored one is shown and kept.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Email2 = 'meera@post.in' WHERE Indv_Name = 'Meera'");
    f = openForm(over.code);
    EXPECT_EQ(child<QLineEdit>(f, "txtEmail2")->text(), "meera@post.in");
}

// Choosing a group brings its address and the contacts it has; what the
// group lacks (an empty text, as the group form stores an empty box, or no
// value) never wipes what the user typed for the client.
TEST_F(IndividualFormTest, AGroupsMissingContactsAndAddressKeepWhatWasTyped)
{
    addFamily(7, "BOSE", 0, "4 PARK STREET");
    // The missing contacts of group 7 are set to empty texts, while group 8 has some columns empty
    // and others never set. Both kinds of nothing must be taken as "the group has none".
    gdbAgent.execute("UPDATE FAMILY SET Fmly_Add2 = 'KOLKATA', Fmly_PhnR = '', Fmly_PhnO = '', Fmly_Mobil = '', "
                     "Fmly_PagNo = '', Fmly_EMail = '', Fmly_FaxNo = '', Fmly_City = 0, City_Locat = 0 "
                     "WHERE Fmly_Sno = 7");
    addFamily(8, "DUTTA", 0, "");
    gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = '', Fmly_PhnR = '4411', Fmly_Mobil = '98300', Fmly_EMail = '', "
                     "Fmly_City = 0, City_Locat = 0 WHERE Fmly_Sno = 8");
    // What the client's boxes should show after the group was chosen. Every round types "1 OWN
    // LANE", 5550 and 9876543210 first. Group 7 replaces the address and leaves both numbers;
    // group 8 replaces the numbers with 4411 and 98300 and leaves the address.
    struct Case {
        int family;
        const char* add1;
        const char* add2;
        const char* phoneR;
        const char* mobile;
    } cases[] = {
        {7, "4 PARK STREET", "KOLKATA", "5550", "9876543210"},  // the group's address, the client's contacts
        {8, "1 OWN LANE", "", "4411", "98300"},                // no address: the client's stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        over = {};
        frmIndividual* f = openForm(std::nullopt);
        // The group's number makes the name different in each round; the same name twice would be
        // refused as a duplicate.
        type(f, "txtIndvName", ("Vijay " + std::to_string(c.family)).c_str());
        type(f, "txtIndvAdd1", "1 OWN LANE");
        type(f, "txtIndvPhnR", "5550");
        child<QTabWidget>(f, "SSTab1")->setCurrentIndex(4);
        type(f, "txtIndvFaxNo", "2211");  // first: leaving it turns to the bank page
        type(f, "txtIndvMobil", "9876543210");
        type(f, "txtIndvEMail", "a@b.com");
        answers.clear();
        chooseCode(f, "txtFmlyName", c.family);
        leaveTo(f, "txtIndvFNam");
        // A new client is not asked before the address is replaced, even if one was typed. The
        // question about copying is for stored clients who move to another group.
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvAdd1")->text().toStdString(), c.add1);
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvAdd2")->text().toStdString(), c.add2);
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvPhnR")->text().toStdString(), c.phoneR);
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvMobil")->text().toStdString(), c.mobile);
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvEMail")->text(), "a@b.com");
        EXPECT_EQ(child<QLineEdit>(f, "txtIndvFaxNo")->text(), "2211");
        click(f, "cmdOk");
        ASSERT_TRUE(over.reported);
        const Variant sno(over.code);
        EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), c.add1);
        EXPECT_EQ(agent("SELECT Indv_PhnR FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), c.phoneR);
        EXPECT_EQ(agent("SELECT Indv_Mobil FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), c.mobile);
        EXPECT_EQ(agent("SELECT Indv_EMail FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toString(), "a@b.com");
        EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno}).toLong(), c.family);
    }
}

// Moves between clients 11 and 20 with one unsaved change on the way. Cancel must leave both the
// client and the typed text as they were, and "Yes" must save to client 11 before client 20 is
// loaded.
TEST_F(IndividualFormTest, TheToolbarMovesOverStoredClientsOnlyAndAsksBeforeLeavingAChange)
{
    addClient(20, "GEETA", 5, "", "F");
    frmIndividual* f = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->ProcessEditMove("MoveFirst");
    EXPECT_EQ(f->mode(), 2);
    EXPECT_EQ(f->currentCode(), 11) << "the built-in row 1 is passed over";
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvName")->text(), "RAMESH");
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    type(f, "txtIndvFNam", "HARI");
    answers.clear();
    answers.cancel();
    f->ProcessEditMove("MoveNext");
    EXPECT_EQ(f->currentCode(), 11) << "Cancel stays on the changed client";
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvFNam")->text(), "HARI");
    // The same move a second time, now with "Yes": 'HARI' is stored with client 11 and the form
    // goes on to 20.
    answers.yes();
    f->ProcessEditMove("MoveNext");
    EXPECT_EQ(f->currentCode(), 20);
    EXPECT_EQ(agent("SELECT Indv_FNam FROM INDIVIDUAL WHERE Indv_Sno = 11").toString(), "HARI");
    // Ctrl+Enter is OK: the changed client is stored.
    type(f, "txtIndvFNam", "MOHAN");
    // Sent to the box being edited, so the text typed there last must be part of what is saved.
    QTest::keyClick(child<QLineEdit>(f, "txtIndvFNam"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(agent("SELECT Indv_FNam FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "MOHAN");
    EXPECT_FALSE(f->changed());
}

// Refuses the copy once and then confirms it. The copy only fills the boxes; it is the save that
// writes the permanent address, and that happens only if the form has noticed the boxes filled by
// the button as a change.
TEST_F(IndividualFormTest, TheCopyButtonsCopyOnlyWhenConfirmedAndMarkThePermanentAddress)
{
    frmIndividual* f = openForm(11);
    type(f, "txtIndvPhnR", "4455");
    answers.clear();
    answers.no();
    click(f, "cmdCopyToPermanent");
    EXPECT_EQ(answers.last().text, "Copy From Mailing to Permanent Address");
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvPAdd0")->text(), "OLD VILLAGE");
    answers.yes();
    click(f, "cmdCopyToPermanent");
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvPAdd0")->text(), "12 MG ROAD");
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvPPhnR")->text(), "4455");
    // No date is queued, so the timer cancels the dialog. The save goes through all the same, the
    // new permanent address is stored, and INDV_OADD stays empty.
    click(f, "cmdOk");  // the address dialog is cancelled: a correction, kept out of the history
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(over.action, 1);
    EXPECT_EQ(agent("SELECT Indv_PAdd1 FROM INDV_PADD WHERE Indv_Sno = 11").toString(), "12 MG ROAD");
    EXPECT_EQ(agent("SELECT Indv_PPhnR FROM INDV_PADD WHERE Indv_Sno = 11").toString(), "4455");
    EXPECT_EQ(agentCount("SELECT Count(*) FROM INDV_OADD"), 0);
}

// One button does both halves: the first click shows the calendar, and the second takes the day
// selected in it into the certificate date. A date that comes in this way must mark the form as
// changed, just like one typed.
TEST_F(IndividualFormTest, TheCalendarFillsTheCertificateDate)
{
    frmIndividual* f = openForm(11);
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    auto* cal = child<QCalendarWidget>(f, "calCalendar");
    EXPECT_FALSE(cal->isVisible());
    click(f, "cmdCal");
    ASSERT_TRUE(cal->isVisible());
    cal->setSelectedDate(QDate(1985, 3, 9));
    click(f, "cmdCal");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtIndvDob")->date(), dao::Date::fromYmd(1985, 3, 9));
    EXPECT_TRUE(f->changed());
}

// Compares the real focus order with the order a user reads the form in. The walk follows the
// boxes that are open for client 11, a man with few details, so a change to the rules that open
// and close boxes alters the expected lists as well as a change to the layout.
TEST_F(IndividualFormTest, TabWalksTheBoxesAsTheyAreRead)
{
    frmIndividual* f = openForm(11);
    leaveTo(f, "txtIndvTtle");
    // The starting box is put in by hand and 24 key presses follow, so 25 names are compared.
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 24; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // A man has no husband box; address lines below an empty one are closed.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtIndvTtle",    "txtIndvName",       "txtIndvPostNm",  "txtIndvFNam",
                                              "btnIndvSex0",    "txtIndvRlgn",       "txtFmlyName",    "txtScheduleNo",
                                              "txtBrthPlace",   "txtNationality",    "txtIndvPAdd0",   "txtIndvPAdd1",
                                              "txtIndvPPhnO",   "txtIndvPPhnR",      "cmdCopyToMailing", "txtIndvAdd1",
                                              "txtIndvAdd2",    "txtIndvPhnO",       "txtIndvPhnR",    "txtIndvCity",
                                              "txtIndvLocat",   "cmdCopyToPermanent", "cmdOk",         "cmdCancel",
                                              "cmdDelete"}));

    // Every other page, from its first box; leaving a page's last box turns to
    // the page read next.
    struct PageWalk {
        // A page of SSTab1, the box to start from, and the names expected from there up to OK. A
        // list may run on into later pages: starting on page 3 it passes the contact boxes and
        // ends with the bank boxes.
        int page;
        const char* first;
        std::vector<std::string> expected;
    };
    const PageWalk walks[] = {
        // A living client's date of death is closed.
        {1, "txtIndvDob", {"txtIndvDob", "txtIndvDobAc", "txtIndvDoM", "chkIndvDoExpr", "qdbAgeProof", "qdbMrgStat", "cmdOk"}},
        // Categories open one after another as they are chosen.
        {2, "txtIndvCatg0", {"txtIndvCatg0", "cmdOk"}},
        // No occupation: the service details are closed.
        {3, "txtOccupation", {"txtOccupation", "txtIndvOcc2", "txtSourceOfIncome", "txtIncomPerMonth", "txtIndvEdqu",
                              "txtIndvIdMark", "txtEmpAdd", "txtIndvMobil", "txtIndvPagNo", "txtIndvEMail", "txtEmail2",
                              "txtIndvFaxNo", "txtBankAcnt", "txtBankName", "txtBankBranch", "cmdOk"}},
        {4, "txtIndvMobil", {"txtIndvMobil", "txtIndvPagNo", "txtIndvEMail", "txtEmail2", "txtIndvFaxNo", "txtBankAcnt",
                             "txtBankName", "txtBankBranch", "cmdOk"}},
        // No income: the tax boxes are closed.
        {5, "txtPANNo", {"txtPANNo", "txtBankAcnt", "txtBankName", "txtBankBranch", "cmdOk"}},
    };
    for (const PageWalk& w : walks) {
        SCOPED_TRACE(w.first);
        child<QTabWidget>(f, "SSTab1")->setCurrentIndex(w.page);
        leaveTo(f, w.first);
        std::vector<std::string> walked{QApplication::focusWidget()->objectName().toStdString()};
        // Ends at OK. The limit of 30 keeps a walk that goes round in circles from running for
        // ever, and the comparison below then shows where it went wrong.
        while (walked.back() != "cmdOk" && walked.size() < 30) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        EXPECT_EQ(walked, w.expected);
    }
}

// The toolbar's Save and Ctrl+S leave the box the user is in as a click on OK
// does: a group taken in the Group Name box while it still has the focus is
// the group stored.
TEST_F(IndividualFormTest, SaveFromTheToolbarOrCtrlSTakesTheGroupPickedWithTheFocusStillInItsBox)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    // Two ways to have a group chosen but not yet taken over: picked from the list, or typed in
    // full with the list closed by Escape. Each is paired with another way to save.
    enum class How { ListAndToolbar, TypedEscapeAndCtrlS };
    for (How how : {How::ListAndToolbar, How::TypedEscapeAndCtrlS}) {
        SCOPED_TRACE(static_cast<int>(how));
        frmIndividual* f = openFromMenu();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->ProcessEditMove("MoveLast");
        ASSERT_EQ(f->currentCode(), 20);
        auto* group = child<widgets::QDBCombo>(f, "txtFmlyName");
        if (how == How::ListAndToolbar) {
            chooseCode(f, "txtFmlyName", 6);
        } else {
            type(f, "txtFmlyName", "VERMA");
            QTest::keyClick(group, Qt::Key_Escape);
        }
        // The test is about saving from inside the box. If the focus had already moved on, the
        // rule would have run by itself and the save would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), group);
        ASSERT_EQ(group->text(), "VERMA");
        answers.clear();
        answers.no();  // keep the client's own address
        if (how == How::ListAndToolbar)
            f->ProcessEditMove("Save");
        else
            QTest::keyClick(group, Qt::Key_S, Qt::ControlModifier);
        // Exactly one question, and it comes from the save, since nothing else has left the box.
        // Its answer "No" keeps '12 MG ROAD' while the group still changes to 6.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Copy address of Family (Group) Head");
        EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), 6);
        EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "12 MG ROAD");
        EXPECT_EQ(group->text(), "VERMA");
        EXPECT_FALSE(f->changed());
        EXPECT_EQ(QApplication::focusWidget(), group) << "the user goes on in the box they were in";
        // The form goes before the row is set back, so the next round opens a new one that reads
        // group 5 again.
        delete f;
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno = 20");
    }
}

// Ctrl+Enter is OK from the keyboard: the box the user is in is left first,
// so the group just picked is the one stored.
TEST_F(IndividualFormTest, CtrlEnterTakesTheGroupPickedWithTheFocusStillInItsBox)
{
    addClient(20, "GEETA", 5, "12 MG ROAD", "F");
    frmIndividual* f = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->ProcessEditMove("MoveLast");
    ASSERT_EQ(f->currentCode(), 20);
    auto* group = child<widgets::QDBCombo>(f, "txtFmlyName");
    chooseCode(f, "txtFmlyName", 6);
    ASSERT_EQ(QApplication::focusWidget(), group);
    answers.clear();
    answers.no();  // keep the client's own address
    QTest::keyClick(group, Qt::Key_Return, Qt::ControlModifier);
    // At least one message, with the question about the address as the first. What may follow it
    // is left open here, unlike in the toolbar test, where exactly one is expected.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages().front().text, "Copy address of Family (Group) Head");
    EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), 6);
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "12 MG ROAD");
    delete f;
}

// For a new client the group is still blank until its box is left. If Save read the form without
// leaving the box first, it would refuse with "Family Name cannot be Blank" although the user sees
// a group chosen.
TEST_F(IndividualFormTest, ANewClientSavedFromTheToolbarTakesTheGroupPickedWithTheFocusInItsBox)
{
    frmIndividual* f = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    type(f, "txtIndvName", "Anil");
    chooseCode(f, "txtFmlyName", 6);
    answers.clear();
    f->ProcessEditMove("Save");
    EXPECT_FALSE(shown("Family Name cannot be Blank"));
    ASSERT_EQ(agentCount("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'Anil'"), 1);
    EXPECT_EQ(agent("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Name = 'Anil'").toLong(), 6);
    // The group's address came with it, as on leaving the box by hand.
    EXPECT_EQ(agent("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Name = 'Anil'").toString(), "7 LAKE VIEW");
    // After a save from the toolbar the form stays on the client it stored, now as a change and no
    // longer as a new entry.
    EXPECT_EQ(f->mode(), 2);
    delete f;
}

// The other boxes whose rules run on leaving get the same from the toolbar's
// Save: what their rule makes of the entry is what is stored.
TEST_F(IndividualFormTest, TheToolbarSaveRunsTheLeaveRulesOfTheTitleHusbandAndCategoryBoxes)
{
    // `enter` makes the entry and leaves the focus in the box, `column` is an SQL expression read
    // after the save, and `stored` is the number it must give. Using an expression lets one number
    // check several columns at once.
    struct Case {
        const char* what;
        std::function<void(frmIndividual*)> enter;
        const char* message;  // nullptr: none
        const char* column;
        long stored;
        bool focusStays;  // false: the rule turned the page, and the save shows the first again
    };
    // The first case packs three columns into one number: title 5 gives 50, sex 'M' adds 1 and
    // husband 0 adds nothing, so 51. Had the sex stayed female it would be 50, and had husband 11
    // been kept it would be 1151.
    const Case cases[] = {
        {"a male title typed in", [](frmIndividual* f) { type(f, "txtIndvTtle", "Mr."); }, nullptr,
         "Indv_Ttle * 10 + (Indv_Sex = 'M') + Indv_HSno * 100", 51, true},
        {"the client herself as husband", [](frmIndividual* f) { chooseCode(f, "txtHusbName", 20); },
         "Name of Husband & Individual cannot be same", "Indv_HSno", 0, true},
        {"the first category cleared",
         [](frmIndividual* f) {
             child<QTabWidget>(f, "SSTab1")->setCurrentIndex(2);
             type(f, "txtIndvCatg0", "");
         },
         nullptr, "Indv_Catg1 + Indv_Catg2 + Indv_Catg3", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Client 20 is made anew for each round, since the save before may have changed title,
        // husband or categories.
        gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 20");
        addClient(20, "GEETA", 5, "12 MG ROAD", "F");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_HSno = 11, Indv_Ttle = 6, Indv_Catg1 = 2, Indv_Catg2 = 3, "
                         "Indv_Catg3 = 4 WHERE Indv_Sno = 20");
        frmIndividual* f = openFromMenu();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->ProcessEditMove("MoveLast");
        ASSERT_EQ(f->currentCode(), 20);
        c.enter(f);
        // The box the entry was made in, noted before Save so that the focus can be compared
        // afterwards.
        QWidget* box = QApplication::focusWidget();
        answers.clear();
        f->ProcessEditMove("Save");
        if (c.message)
            EXPECT_TRUE(shown(c.message));
        else
            EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(agent(std::string("SELECT ") + c.column + " FROM INDIVIDUAL WHERE Indv_Sno = 20").toLong(), c.stored);
        EXPECT_FALSE(f->changed());
        if (c.focusStays) {
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        delete f;
    }
}

// A box whose leaving is refused keeps the toolbar's Save from reading the form.
TEST_F(IndividualFormTest, ABoxRefusingToBeLeftStopsTheToolbarSaveWithItsMessage)
{
    // One box refused for its range and one for not being a date, on two different pages. In both
    // the message must be that of the box itself, given once.
    struct Case {
        const char* box;
        int page;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtServDuration", 3, "150.00", "Service Duration!!..Invalid Entry"},
        {"txtIndvDob", 1, "31/02/2001", "Invalid Date of Birth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const auto before = kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
        frmIndividual* f = openFromMenu();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->ProcessEditMove("MoveFirst");
        ASSERT_EQ(f->currentCode(), 11);
        child<QTabWidget>(f, "SSTab1")->setCurrentIndex(c.page);
        type(f, c.box, c.text);
        answers.clear();
        f->ProcessEditMove("Save");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // Gives the form a chance to bring the focus back after the refusal before it is checked.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.box));
        EXPECT_EQ(child<QLineEdit>(f, c.box)->text(), c.text);
        // Still marked as changed: a refused save must not make the form believe that the entry
        // was stored, or it could be closed without a question.
        EXPECT_TRUE(f->changed());
        EXPECT_EQ(kd::test::tableRows(gdbAgent, "INDIVIDUAL", "Indv_Sno"), before);
        // Deleted directly and not closed, as closing would ask about the unsaved entry.
        delete f;
    }
}

// A name of its column's full 30 characters shows whole in its box, and the
// post name's box beside it keeps to the 5 characters it holds.
TEST_F(IndividualFormTest, ANameOfFullLengthShowsWholeAndThePostNameBoxKeepsToItsOwnSize)
{
    frmIndividual* f = openForm(std::nullopt);
    QApplication::processEvents();
    auto* name = child<QLineEdit>(f, "txtIndvName");
    auto* post = child<QLineEdit>(f, "txtIndvPostNm");
    // An ordinary name of exactly 30 letters, and 30 times the letter W, which is among the widest
    // in proportional fonts. A box that shows the second whole has room for other names of that
    // length.
    for (const QString& text : {QStringLiteral("Lakshmi Venkataraman Subramani"), QString(30, QLatin1Char('W'))}) {
        SCOPED_TRACE(text.toStdString());
        type(f, "txtIndvName", text);
        EXPECT_TRUE(showsWhole(name, text));
    }
    type(f, "txtIndvPostNm", "WWWWW");
    EXPECT_TRUE(showsWhole(post, "WWWWW"));
    // The two boxes share a row, so width given to the post name is lost to the name. One third is
    // the upper limit, checked after both have been filled.
    EXPECT_LT(post->width(), name->width() / 3) << "the post name's box takes no room of the name's";
    expectNothingSqueezed(f);
}

}  // namespace
}  // namespace kd::masters::testing

// Indv_Sex is one column held by a group of two buttons: a load checks the
// button of the stored code (any other code shows as female) and a click
// stores the button's code.
TEST_F(IndividualFormTest, TheSexButtonsShowAndStoreTheOneSexColumn)
{
    // One round: the code in the table, the button that must be checked on loading, the button
    // then clicked, and the code expected after the save. In the third round 'X' shows as female,
    // and clicking the male button replaces it with 'M'.
    struct Case {
        const char* stored;
        const char* shownButton;
        const char* clicked;
        const char* saved;
    };
    const Case cases[] = {
        {"M", "btnIndvSex0", "btnIndvSex1", "F"},
        {"F", "btnIndvSex1", "btnIndvSex0", "M"},
        {"X", "btnIndvSex1", "btnIndvSex0", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 20");
        addClient(20, "GEETA", 5, "12 MG ROAD", c.stored);
        // Held in a QPointer because a form opened for one use may be gone after a successful OK;
        // deleting it at the end of the round then does nothing.
        QPointer<frmIndividual> f = openForm(20);
        EXPECT_TRUE(child<QRadioButton>(f, c.shownButton)->isChecked());
        QTest::mouseClick(child<QRadioButton>(f, c.clicked), Qt::LeftButton);
        // The frame around the two buttons carries the code as its "value" property. It must
        // follow the click at once, before the save reads it.
        EXPECT_EQ(child<QWidget>(f, "fraIndvSex")->property("value").toString(), QString(c.saved));
        leaveTo(f, "txtIndvFNam");
        click(f, "cmdOk");
        EXPECT_EQ(over.action, 1);
        EXPECT_EQ(agent("SELECT Indv_Sex FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), c.saved);
        delete f.data();
    }
}
