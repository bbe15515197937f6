// The nominee form and its guardian dialog on a small scheme file: an RD
// account (and others) with stored nominees, the form opened as an account
// form opens it (Menu) and as the main menu does (Menu1).

#include "fixture.h"
#include "form_keys.h"

#include <masters/nominee_form.h>
#include <masters/nominee_guardian.h>
#include <masters/nominee_list.h>

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/scheme_tables.h>

#include <shell/forms.h>
#include <dao/clock.h>
#include <ui/entrygrid.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include <functional>

namespace kd::masters::testing {
namespace {

// Most tests here follow one order: seed rows, hand a callback to whileOpen(), then open the form
// with Menu or Menu1. The callback clicks through the form while it is open, and the test
// afterwards checks the nominee globals (Menu) or the Nominee table (Menu1). SetUp gives each test
// one RD account, number 40 of holder 7, and a second holder 8 without an account.
class NomineeTest : public MastersTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the lines below already use ws() and gsDataFolder.
        MastersTest::SetUp();
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gdbPos = ws().createDatabase(gsDataFolder + "/POS01.QDW");
        ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
        // Globals outlive a test, so the group mode and agency are set anew here.
        // AccountListFollowsSubscriberAndAgency turns group mode on, and with agency 1 the list
        // then leaves out an account of agency 2.
        gbGroupMode = false;
        gnAgntSno = 1;
        // The nominee list is handed over in globals, and a form opened by Menu shows a pending
        // hand-over in place of the stored rows. Without this reset one test's entries would
        // appear in the next test's form.
        ResetNomineeList();
        addHolder(7, "Asha Rao", "12 Mall Road", "Shimla");
        addHolder(8, "Bala Iyer", "3 Lake View", "Pune");
        // RD account 40 of Asha, opened 01/04/2024, passed 10/04/2024.
        addRd(40, 7, "RD-40", 1, dao::Date::fromYmd(2024, 4, 1), dao::Date::fromYmd(2024, 4, 10));
    }
    void TearDown() override
    {
        ResetNomineeList();
        MastersTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& add1, const std::string& add2)
    {
        // The same name goes into both name columns. Indv_Add1 and Indv_Add2 are what the form
        // offers as txtAdd1 and txtAdd2 when a nominee is added.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2) VALUES (?, ?, ?, ?, ?)",
                         dao::opt::None, {sno, name, name, add1, add2});
    }
    static void addRd(int id, int holder, const std::string& acnt, int status, dao::Date open, dao::Date pass,
                      int agency = 1)
    {
        // A zero `pass` makes an account not yet passed, for which the account list shows the
        // opening date instead. The branch is fixed at 0; the agency can differ so that filtering
        // can be tested.
        gdbPos.execute("INSERT INTO RD_Main (RD_Idno, Indv_Sno, Acnt_No, Status, Open_Date, Pass_Date, Brnc_Sno, Agnt_Sno) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                       dao::opt::None, {id, holder, acnt, status, open, pass, agency});
    }
    // A stored nominee of an RD account; `upto` zero: active.
    static void addNominee(int id, int sno, const std::string& name, dao::Date upto = dao::Date(), int relation = 2,
                           double share = 50)
    {
        // Scheme 5 and holder 7 are fixed whatever `id` is, so a nominee added to another holder's
        // account still carries 7. Nomi_Sno is given by the caller, which lets a test foretell the
        // next serial drawn: the highest stored plus one.
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation, Nomi_Add1, "
                       "Nomi_Share, Nomi_From, Nomi_Upto, Nomi_Dob) VALUES (?, 5, 7, ?, ?, ?, 'Old Street', ?, ?, ?, ?)",
                       dao::opt::None,
                       {id, sno, name, relation, share, dao::Date::fromYmd(2024, 4, 1), upto, dao::Date()});
    }
    // Counts closed nominations as well as active ones, and looks at the account number only, not
    // the scheme.
    static long nominees(int id) { return count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Schm_Idno = ?", {id}); }

    // Runs `user` on the form while it is open, the guardian dialog with `guardian`.
    void whileOpen(std::function<void(frmNominee*)> user, std::function<void(frmNomiGuardian*)> guardian = {})
    {
        // The runner is only installed here and runs later, when the test opens the form. It
        // therefore holds copies of both callbacks; whatever a callback captures by reference must
        // still be alive at that time. A click on cmdGuardian inside `user` comes back through the
        // same runner for the inner dialog, which is why it tells the two dialogs apart by type.
        setModalRunner([user, guardian](QDialog* d) {
            d->show();
            if (auto* g = qobject_cast<frmNomiGuardian*>(d)) {
                // With no guardian callback the dialog is just shown and hidden, and its untouched
                // result goes back to the opener.
                if (guardian) guardian(g);
            } else if (auto* f = qobject_cast<frmNominee*>(d)) {
                user(f);
            }
            // The callback has finished by now, so this is the result its clicks left. A callback
            // that closes nothing leaves the starting 0, which is QDialog::Rejected.
            const int r = d->result();
            d->hide();
            return r;
        });
    }
    static QTableWidget* grid(QWidget* f) { return child<QTableWidget>(f, "GrdNomiZoomed"); }
    // Selecting the row also loads it into the entry boxes, so a pick is followed by edits to the
    // boxes and a click on CmdUpdate.
    static void pick(QWidget* f, int row) { grid(f)->selectRow(row); }
};

// Opened by Menu, the form hands its rows to gNomineeList in grid order on Ok and leaves the table
// alone. Stored rows keep their serials, here 11 and 12; an entry not yet stored has Nomi_Sno 0.
// The two stored shares are 25 each, so the new 25 brings the total to 75 and stays within 100.
TEST_F(NomineeTest, AccountFormOpeningHandsRowsOverInGridOrderAndWritesNothing)
{
    addNominee(40, 11, "Kiran", dao::Date(), 2, 25);
    addNominee(40, 12, "Meena", dao::Date(), 2, 25);
    whileOpen([](frmNominee* f) {
        EXPECT_EQ(child<QLineEdit>(f, "txtAcDate")->text(), "01/04/2024");
        EXPECT_EQ(child<QLineEdit>(f, "txtAccountNo")->text(), "RD-40");
        ASSERT_EQ(grid(f)->rowCount(), 2);
        // Add only prepares the boxes. The row enters the grid with CmdUpdate, which is why the
        // count goes from 2 to 3 after that click.
        click(f, "cmdAdd");
        // The holder's address and the account's date are offered.
        EXPECT_EQ(child<QLineEdit>(f, "txtAdd1")->text(), "12 Mall Road");
        EXPECT_EQ(child<QLineEdit>(f, "MhdNomiFrom")->text(), "01/04/2024");
        EXPECT_FALSE(child<QLineEdit>(f, "MhdNomiUpto")->isEnabled());
        // The name has 39 characters, more than the 30 that StoreNomineeList keeps, so the check
        // after Ok can tell whether the hand-over already cut it.
        type(f, "txtNomi", "Ravi Rao with a name longer than thirty");
        click(f, "CmdUpdate");
        ASSERT_EQ(grid(f)->rowCount(), 3);
        EXPECT_EQ(grid(f)->item(2, 0)->text(), "3");
        // A second Update changes the appended row instead of adding another.
        type(f, "txtShare", "25");
        click(f, "CmdUpdate");
        EXPECT_EQ(grid(f)->rowCount(), 3);
        click(f, "cmdOk");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(gNomineeList.size(), 3u);
    EXPECT_EQ(gNomineeList[0].Nomi_Sno, 11);
    EXPECT_EQ(gNomineeList[1].Nomi_Sno, 12);
    EXPECT_EQ(gNomineeList[2].Nomi_Sno, 0);
    EXPECT_EQ(gNomineeList[2].Nomi_Name, "Ravi Rao with a name longer than thirty");  // whole until stored
    EXPECT_FLOAT_EQ(gNomineeList[2].Nomi_Share, 25.0f);
    // A zero end date marks the nomination as active.
    EXPECT_EQ(gNomineeList[2].Nomi_Upto, dao::Date());
    // Still the two rows seeded above: the third exists only in the list until the account form
    // saves.
    EXPECT_EQ(nominees(40), 2);
}

// A deletion goes through three stages: the row leaves the grid, Ok records its serial in
// gNomineeDeleted, and StoreNomineeList removes it from the table. Cancel after the first stage
// must leave neither a record nor a change in the table.
TEST_F(NomineeTest, DeleteWaitsForTheAccountSaveAndCancelKeepsEverything)
{
    addNominee(40, 11, "Kiran");
    addNominee(40, 12, "Meena");
    addNominee(40, 13, "Nila");
    whileOpen([](frmNominee* f) {
        pick(f, 1);
        EXPECT_EQ(child<QLineEdit>(f, "txtNomi")->text(), "Meena");
        click(f, "cmdDelete");
        ASSERT_EQ(grid(f)->rowCount(), 2);
        EXPECT_EQ(grid(f)->item(1, 0)->text(), "2");  // renumbered
        EXPECT_EQ(grid(f)->item(1, 1)->text(), "Nila");
        click(f, "cmdCancel");
    });
    {
        frmNominee f;
        f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    }
    EXPECT_EQ(nominees(40), 3);
    EXPECT_TRUE(gNomineeDeleted.empty());
    // Cancel does not hand over the three stored rows. The list holds a single entry, the same
    // count as in the other tests that cancel; OkStopsAtTheFirstNamelessRowWithItsMessage shows
    // that this entry has no name.
    EXPECT_EQ(gNomineeList.size(), 1u);

    whileOpen([](frmNominee* f) {
        pick(f, 1);
        click(f, "cmdDelete");
        click(f, "cmdOk");
    });
    {
        // The inner block ends this form's life before the next step, so what is checked
        // afterwards can only come from the globals and the table.
        frmNominee f;
        f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    }
    EXPECT_EQ(nominees(40), 3);  // still there until the account is saved
    // The serial is recorded, not the row number: grid row 1 was Meena, stored as 12.
    ASSERT_EQ(gNomineeDeleted, std::vector<std::int32_t>{12});

    // The account form's save: one transaction.
    dao::inTransaction(ws(), [] { StoreNomineeList(gdbPos, 5, 40, 7, dao::Date::fromYmd(2024, 4, 1)); });
    // The two entries in the list are rewritten under their serials and 12 is removed, so 3 rows
    // become 2.
    EXPECT_EQ(nominees(40), 2);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Nomi_Sno = 12"), 0);
}

// The first opening hands over one stored and one typed nominee without saving. The second opening
// must show those 2 rows; read from the table it would show 1 and the typed entry would be lost.
TEST_F(NomineeTest, ReopeningBeforeTheAccountIsSavedShowsTheHandOver)
{
    addNominee(40, 11, "Kiran");
    whileOpen([](frmNominee* f) {
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
    });
    {
        frmNominee f;
        f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    }
    // Starts at a value no grid can have, so the check fails if the callback is not run.
    int rows = -1;
    whileOpen([&](frmNominee* f) {
        rows = grid(f)->rowCount();
        click(f, "cmdOk");
    });
    frmNominee again;
    again.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(gNomineeList.size(), 2u);
    EXPECT_EQ(gNomineeList[1].Nomi_Name, "Ravi");
    EXPECT_EQ(gNomineeList[1].Nomi_Sno, 0);
}

// The list holds an entry with a serial, one without, one whose name is only blanks and one behind
// it. Storing ends at the blank name: "After The Gap" is not written although it has a name, so
// the table ends with 2 rows.
TEST_F(NomineeTest, StoreDrawsSerialsInTheTransactionAndSkipsNamelessEntries)
{
    addNominee(40, 30, "Kiran");
    gNomineeList.clear();
    NomineeRec kept;
    // A serial other than 0 means the row exists, so it is updated in place and the account still
    // has one nominee from this entry.
    kept.Nomi_Sno = 30;
    kept.Nomi_Name = "Kiran Changed";
    kept.Nomi_Add1 = "New Street";
    NomineeRec added;
    // 35 letters, so that the cut to 30 at storing shows. The missing serial makes this an insert,
    // numbered 31 as one more than the stored 30.
    added.Nomi_Name = std::string(35, 'N');
    added.Nomi_Add1 = "Hill Road";
    added.NG_Name = "  Guardian  ";
    NomineeRec nameless;
    nameless.Nomi_Name = "   ";
    NomineeRec after;
    after.Nomi_Name = "After The Gap";
    gNomineeList = {kept, added, nameless, after};

    const dao::Date acDate = dao::Date::fromYmd(2024, 4, 1);
    dao::inTransaction(ws(), [&] {
        // A failed ASSERT leaves only this lambda, not the test. It confirms that the store, and
        // with it the drawing of the serial, runs inside the caller's transaction.
        ASSERT_TRUE(ws().inTransaction());
        StoreNomineeList(gdbPos, 5, 40, 7, acDate);
    });
    EXPECT_EQ(nominees(40), 2);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Name FROM Nominee WHERE Nomi_Sno = 30").toString(), "Kiran Changed");
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Name FROM Nominee WHERE Nomi_Sno = 31").toString(), std::string(30, 'N'));
    EXPECT_EQ(value(gdbPos, "SELECT NG_Name FROM Nominee WHERE Nomi_Sno = 31").toString(), "Guardian");
    // The holder and the nomination date are not in the entry; they come from the arguments 7 and
    // acDate.
    EXPECT_EQ(value(gdbPos, "SELECT Indv_Idno FROM Nominee WHERE Nomi_Sno = 31").toLong(), 7);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Date FROM Nominee WHERE Nomi_Sno = 31").toDate(), acDate);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Nomi_Name = 'After The Gap'"), 0);
    // The entry now carries its serial: a second save rewrites it, never inserts it again.
    EXPECT_EQ(gNomineeList[1].Nomi_Sno, 31);
    dao::inTransaction(ws(), [&] { StoreNomineeList(gdbPos, 5, 40, 7, acDate); });
    EXPECT_EQ(nominees(40), 2);
}

// Update lets a row without a name into the grid; the name is checked at Ok, and for the rows that
// are not current too. Row 1 is current when Ok is clicked, so the form must move back to row 0 to
// show the one it refuses.
TEST_F(NomineeTest, OkStopsAtTheFirstNamelessRowWithItsMessage)
{
    addNominee(40, 11, "Kiran");
    addNominee(40, 12, "Meena");
    whileOpen([this](frmNominee* f) {
        pick(f, 0);
        child<QLineEdit>(f, "txtNomi")->clear();
        click(f, "CmdUpdate");
        pick(f, 1);
        click(f, "cmdOk");
        EXPECT_EQ(answers.last().text, "Please Enter the Name Of Nominee");
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(grid(f)->currentRow(), 0);  // the nameless row is shown
        click(f, "cmdCancel");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The cancelled rows Kiran and Meena were not handed over; the one entry left has no name.
    EXPECT_EQ(gNomineeList.size(), 1u);
    EXPECT_TRUE(gNomineeList[0].Nomi_Name.empty());
}

TEST_F(NomineeTest, CurrentRowChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* from;
        const char* add1;
        const char* message;
    };
    // Each case spoils one box and leaves the others good, so that only its own message can come.
    // The second date is one day before the account's 01/04/2024, the nearest date that must be
    // refused; the third case uses the account's date itself and fails on the address alone.
    const Case cases[] = {
        {"", "Hill Road", "Please Enter the Date Of Nomination"},
        {"31/03/2024", "Hill Road", "Date of Nomination can't be less than A/c Date."},
        {"01/04/2024", "", "Please Enter the Address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the messages of the case before, so that last() below speaks of this one.
        answers.clear();
        whileOpen([&](frmNominee* f) {
            click(f, "cmdAdd");
            type(f, "txtNomi", "Ravi");
            // The offered date and address are overwritten directly, which also allows the empty
            // texts of the first and third case.
            child<QLineEdit>(f, "MhdNomiFrom")->setText(c.from);
            child<QLineEdit>(f, "txtAdd1")->setText(c.add1);
            click(f, "CmdUpdate");
            click(f, "cmdOk");
            // At least one, not exactly one: both CmdUpdate and cmdOk were clicked and may each
            // have refused.
            ASSERT_GE(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_TRUE(f->isVisible());
            click(f, "cmdCancel");
        });
        frmNominee f;
        f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
        EXPECT_EQ(gNomineeList.size(), 1u);
    }
    // The account's own date is accepted.
    whileOpen([](frmNominee* f) {
        // Nothing but the name is typed, so the offered date, equal to the account's, and the
        // offered address have to pass as they stand.
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The dates and the share are typed boxes: a text that is no date is refused
// with "Invalid Date" at Update and the row keeps what it had; so is a share
// that is no amount ("3x5" is not 35). Blanks stay allowed where they mean something.
TEST_F(NomineeTest, DatesAndShareRefuseWhatTheyCannotTake)
{
    addNominee(40, 11, "Kiran");
    // `refused` tells whether Update must answer "Invalid Date". The accepted cases include the
    // empty text, which leaves a zero date, and two short ways of typing a date.
    struct Case {
        const char* box;
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {"MhdNomiUpto", "31/02/2025", true},  {"MhdNomiUpto", "00/00/0000", true},
        {"MhdBirthDate", "1/13/2001", true},  {"MhdNomiFrom", "32-04-2024", true},
        {"MhdNomiUpto", "", false},           {"MhdBirthDate", "", false},
        {"MhdNomiUpto", "15/1/2025", false},  {"MhdBirthDate", "020301", false},
    };
    // Each case starts again from the same stored row, since Ok under Menu writes nothing to the
    // table.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        answers.clear();
        std::string upto;
        whileOpen([&](frmNominee* f) {
            pick(f, 0);
            type(f, c.box, c.text);
            click(f, "CmdUpdate");
            if (c.refused) {
                // A failure here leaves the callback at once, so the form closes without Ok and
                // the checks on the list below will fail too.
                ASSERT_EQ(answers.count(), 1u);
                EXPECT_EQ(answers.last().text, "Invalid Date");
                // The entry boxes stay open after a refusal, so the text can be corrected.
                EXPECT_TRUE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
            } else {
                EXPECT_EQ(answers.count(), 0u);
            }
            // Column 6 is the end date. It is read before Ok, so this is what Update itself left
            // in the grid.
            upto = grid(f)->item(0, 6)->text().toStdString();
            click(f, "cmdOk");
        });
        frmNominee f;
        f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
        ASSERT_EQ(gNomineeList.size(), 1u);
        const std::string box = c.box;
        // Only an accepted, non-empty end date changes the row: "15/1/2025" is shown filled out as
        // "15/01/2025". In the other cases the end date stays zero, which the grid shows as
        // "12:00:00 AM". `*c.text` is false for the empty text.
        const std::string wantUpto = box == "MhdNomiUpto" && !c.refused && *c.text ? "15/01/2025" : "12:00:00 AM";
        EXPECT_EQ(upto, wantUpto);
        EXPECT_EQ(gNomineeList[0].Nomi_Upto, wantUpto == "15/01/2025" ? dao::Date::fromYmd(2025, 1, 15) : dao::Date());
        // "020301" is read as day 02, month 03, year 01, giving 2 March 2001. In the other cases
        // the birth date remains zero.
        EXPECT_EQ(gNomineeList[0].Nomi_Dob,
                  box == "MhdBirthDate" && !c.refused && *c.text ? dao::Date::fromYmd(2001, 3, 2) : dao::Date());
        // Holds for "32-04-2024" as well: the refused start date did not replace the stored one.
        EXPECT_EQ(gNomineeList[0].Nomi_From, dao::Date::fromYmd(2024, 4, 1));
        // Without this the next case would open on the rows just handed over, not on the stored
        // ones.
        ResetNomineeList();
    }

    answers.clear();
    whileOpen([](frmNominee* f) {
        pick(f, 0);
        type(f, "txtShare", "3x5");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    ASSERT_GE(answers.count(), 1u);
    // The first message is the one Update gave. The share below is still the stored 50, so the
    // refused text reached neither the grid nor the list.
    EXPECT_EQ(answers.messages().front().text, "Invalid Amount");
    ASSERT_EQ(gNomineeList.size(), 1u);
    EXPECT_FLOAT_EQ(gNomineeList[0].Nomi_Share, 50.0f);
}

// A store that fails in menu use is told, rolled back, and the nominees
// typed stay on the form.
TEST_F(NomineeTest, AFailedStoreInMenuUseIsToldAndKeepsTheRows)
{
    // One nominee an account: the new row breaks the index and the store fails.
    addNominee(40, 11, "Kiran");
    // Only account 40 is seeded with a nominee, so the index can be created; a second nominee for
    // that account then violates it.
    gdbPos.execute("CREATE UNIQUE INDEX OneNomineeEach ON Nominee (Schm_Idno)", dao::opt::FailOnError);
    whileOpen([this](frmNominee* f) {
        // Account 40 is the only one listed, so row 0 is it. Zoom then switches the form from the
        // account list to that account's nominees.
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        child<widgets::QDBCombo>(f, "qdbRelation")->setValue(7);  // Son
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);  // no question before the write
        // rfind with position 0 tests that the message begins with this text; what may follow it
        // is not fixed here.
        EXPECT_EQ(answers.last().text.rfind("The nominees could not be saved; nothing was stored.", 0), 0u)
            << answers.last().text;
        EXPECT_TRUE(f->inAccountMode());
        ASSERT_EQ(grid(f)->rowCount(), 2);
        EXPECT_EQ(grid(f)->item(1, 1)->text().trimmed(), "Ravi");
        // The failed store must have closed its transaction, not just reported the error.
        EXPECT_FALSE(dao::anyTransactionOpen());
        // The answer is queued ahead of the click: Ravi is still unsaved in the grid, so cmdCancel
        // asks before leaving.
        answers.yes();  // Quit Y/N
        click(f, "cmdCancel");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(nominees(40), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Count(*) FROM Nominee WHERE Nomi_Name = 'Ravi'").toLong(), 0);
}

// Reads the grid cell by cell: columns 1 to 8 are name, relation, birth date, share, start, end
// and two address lines, with the row's number in column 0. A zero birth date shows blank, whereas
// a zero end date shows "12:00:00 AM". Kiran's nomination is closed and so stands before Meena's.
TEST_F(NomineeTest, StoredRowsShowEveryColumnAndTheirGuardian)
{
    addNominee(40, 11, "Kiran", dao::Date::fromYmd(2024, 12, 31));
    addNominee(40, 12, "Meena");
    // The guardian's name is stored with blanks around it, so the check for "Hari" shows that it
    // is trimmed on the way to the list.
    gdbPos.execute("UPDATE Nominee SET Nomi_Share = 33.5, Nomi_Dob = ?, Nomi_Add2 = 'Ward 4', NG_Name = ' Hari ', "
                   "NG_Add1 = 'Temple Road' WHERE Nomi_Sno = 12",
                   dao::opt::None, {dao::Date::fromYmd(2015, 6, 9)});
    std::vector<std::vector<std::string>> cells;
    std::string guardianAddress;
    whileOpen([&](frmNominee* f) {
        for (int r = 0; r < grid(f)->rowCount(); ++r) {
            cells.emplace_back();
            for (int c = 1; c < 9; ++c) cells.back().push_back(grid(f)->item(r, c)->text().trimmed().toStdString());
        }
        click(f, "cmdOk");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_EQ(cells, (std::vector<std::vector<std::string>>{
                         {"Kiran", "Brother", "", "50", "01/04/2024", "31/12/2024", "Old Street", ""},
                         {"Meena", "Brother", "09/06/2015", "33.5", "01/04/2024", "12:00:00 AM", "Old Street", "Ward 4"}}));
    ASSERT_EQ(gNomineeList.size(), 2u);
    EXPECT_EQ(gNomineeList[1].NG_Name, "Hari");
    EXPECT_EQ(gNomineeList[1].NG_Add1, "Temple Road");
}

TEST_F(NomineeTest, TabWalksTheNomineesBoxesAsTheyAreRead)
{
    std::vector<std::string> seen;
    whileOpen([&](frmNominee* f) {
        click(f, "cmdAdd");
        // Keyboard focus belongs to the active window. Without this focusWidget() could be null
        // and the key presses would have no target.
        QApplication::setActiveWindow(f);
        child<QWidget>(f, "txtNomi")->setFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        // Thirteen presses after the starting box give the 14 names compared below, ending on
        // cmdCancel. Disabled controls are passed over by Tab.
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        click(f, "cmdCancel");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    // A new row has no end date and nothing to delete yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtNomi", "qdbRelation", "MhdBirthDate", "txtShare", "MhdNomiFrom",
                                              "txtAdd1", "txtAdd2", "txtAdd3", "txtAdd4", "CmdUpdate", "cmdGuardian",
                                              "cmdAdd", "cmdOk", "cmdCancel"}));
}

// The limit counts active nominations only: four rows are stored, one of them closed. It is
// applied both when a nominee is added and when a closed one is activated again, and a place
// becomes free as soon as Update closes an active row.
TEST_F(NomineeTest, AtMostThreeActiveNominees)
{
    addNominee(40, 10, "Closed One", dao::Date::fromYmd(2024, 12, 31));
    addNominee(40, 11, "Kiran");
    addNominee(40, 12, "Meena");
    addNominee(40, 13, "Nila");
    whileOpen([this](frmNominee* f) {
        // Closed nominations come first.
        EXPECT_EQ(grid(f)->item(0, 1)->text(), "Closed One");
        click(f, "cmdAdd");
        EXPECT_EQ(answers.last().text, "Nominee Cannot be more than three");
        EXPECT_FALSE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
        pick(f, 0);
        auto* chk = child<QCheckBox>(f, "chkActivate");
        EXPECT_TRUE(chk->isVisible());
        EXPECT_FALSE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
        // Activating the closed row would make four active ones, so the tick is taken back after
        // the message.
        chk->click();
        EXPECT_EQ(answers.last().text, "Three nominees are already activated");
        EXPECT_FALSE(chk->isChecked());
        // Closing one active nomination makes room again.
        pick(f, 3);
        // Row 3 is Nila. With an end date 2 active nominations remain, so Add is allowed again.
        type(f, "MhdNomiUpto", "15/01/2025");
        click(f, "CmdUpdate");
        answers.clear();
        click(f, "cmdAdd");
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_TRUE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
        // The second Add was not followed by an Update, so its entry is not handed over: the list
        // has the 4 rows of the grid.
        click(f, "cmdOk");
    });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    ASSERT_EQ(gNomineeList.size(), 4u);
    // Nila keeps index 3 although she is now closed; the order with closed rows first is not
    // applied again before the hand-over.
    EXPECT_EQ(gNomineeList[3].Nomi_Upto, dao::Date::fromYmd(2025, 1, 15));
}

TEST_F(NomineeTest, NoNewNomineeOnAMaturedAccount)
{
    // Status 3 is what makes the form refuse; account 40, with status 1, accepts new nominees.
    addRd(41, 7, "RD-41", 3, dao::Date::fromYmd(2019, 1, 1), dao::Date::fromYmd(2019, 1, 5));
    whileOpen([this](frmNominee* f) {
        click(f, "cmdAdd");
        EXPECT_EQ(answers.last().text, "Account is Matured");
        EXPECT_FALSE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
        click(f, "cmdCancel");
    });
    frmNominee f;
    f.Menu(5, 7, 41, dao::Date::fromYmd(2019, 1, 1));
}

// Account 999 is not in RD_Main, as when the account form has not saved yet. The date then comes
// from Menu's last argument and the address from holder 8, so both can be offered without an
// account row.
TEST_F(NomineeTest, UnsavedAccountTakesTheOpenersDate)
{
    whileOpen([this](frmNominee* f) {
        EXPECT_EQ(child<QLineEdit>(f, "txtAcDate")->text(), "05/06/2025");
        click(f, "cmdAdd");
        EXPECT_EQ(answers.count(), 0u);  // no account row: nothing to refuse
        EXPECT_EQ(child<QLineEdit>(f, "MhdNomiFrom")->text(), "05/06/2025");
        EXPECT_EQ(child<QLineEdit>(f, "txtAdd2")->text(), "Pune");
        click(f, "cmdCancel");
    });
    frmNominee f;
    f.Menu(5, 8, 999, dao::Date::fromYmd(2025, 6, 5));
}

// The guardian dialog runs inside the click on cmdGuardian, so its Ok has been given before the
// next click. Its values go to the entry being edited, and CmdUpdate carries them into the row.
// Names and addresses arrive trimmed.
TEST_F(NomineeTest, MinorsGuardianReachesTheRowOnlyWithUpdate)
{
    whileOpen(
        [](frmNominee* f) {
            click(f, "cmdAdd");
            type(f, "txtNomi", "Baby Rao");
            type(f, "MhdBirthDate", "01/01/2020");
            click(f, "cmdGuardian");
            click(f, "CmdUpdate");
            click(f, "cmdOk");
        },
        [](frmNomiGuardian* g) {
            type(g, "txtName", "  Asha Rao  ");
            type(g, "txtPAdd1", " 12 Mall Road ");
            click(g, "CMDOk");
        });
    frmNominee f;
    f.Menu(5, 7, 40, dao::Date::fromYmd(2024, 4, 1));
    ASSERT_EQ(gNomineeList.size(), 1u);
    EXPECT_EQ(gNomineeList[0].NG_Name, "Asha Rao");
    EXPECT_EQ(gNomineeList[0].NG_Add1, "12 Mall Road");
    EXPECT_EQ(gNomineeList[0].NG_Title, 5);  // no title chosen: Mr.
    EXPECT_EQ(gNomineeList[0].NG_Relation, 0);
    EXPECT_EQ(gNomineeList[0].Nomi_Dob, dao::Date::fromYmd(2020, 1, 1));
}

TEST_F(NomineeTest, MenuOpeningListsAccountsAndStoresOnOk)
{
    // This account has no pass date, so the list has one account of each kind to show in its date
    // column.
    addRd(50, 8, "RD-50", 1, dao::Date::fromYmd(2023, 1, 1), dao::Date());
    addNominee(40, 20, "Kiran");
    int listed = -1;
    std::string passDateShown;
    whileOpen([&](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        listed = list->rowCount();
        ASSERT_EQ(listed, 2);
        EXPECT_EQ(list->item(0, 1)->text(), "Asha Rao");  // by name
        // The list shows the pass date 10/04/2024, but the zoomed account's date box shows the
        // opening date 01/04/2024. Nominations are measured against the latter.
        passDateShown = list->item(0, 4)->text().toStdString();
        EXPECT_EQ(list->item(1, 4)->text(), "01/01/2023");  // not passed: the opening date
        list->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        ASSERT_TRUE(f->inAccountMode());
        EXPECT_EQ(child<QLineEdit>(f, "txtAcDate")->text(), "01/04/2024");
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        EXPECT_FALSE(f->inAccountMode());
        // Back on the same account: the stored row is not inserted again.
        list->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        // Kiran and the newly stored Ravi. Ok is clicked again on these unchanged rows, and the
        // final count of 2 shows that they were rewritten, not inserted once more.
        EXPECT_EQ(grid(f)->rowCount(), 2);
        click(f, "cmdOk");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(passDateShown, "10/04/2024");
    EXPECT_EQ(nominees(40), 2);
    // One above the stored 20. The holder checked next is that of the account, since nobody types
    // it in this form.
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Sno FROM Nominee WHERE Nomi_Name = 'Ravi'").toLong(), 21);
    EXPECT_EQ(value(gdbPos, "SELECT Indv_Idno FROM Nominee WHERE Nomi_Name = 'Ravi'").toLong(), 7);
    // No message box may wait for an answer while a transaction is open, as that would hold the
    // transaction for as long as the user thinks.
    EXPECT_EQ(widgets::boxesAskedInTransaction(), 0u);
}

TEST_F(NomineeTest, SharesAboveAHundredAreRefusedAndNothingIsStored)
{
    // Two separate limits: one on the single share and one on the sum of the active ones.
    const std::string overOne = "Share of a Nominee must be from 0 to 100 %";
    const std::string overAll = "Total Share of the active Nominees can't be more than 100 %";
    struct Case {
        double kiran;    // an active nominee already stored; 0: none
        double closed;   // a closed nomination already stored; 0: none
        const char* typed;
        std::string message;  // empty: stored
    };
    // The pairs meet the limit from both sides: 33.34 + 66.66 is exactly 100 and is stored, 33.34
    // + 66.67 is 100.01 and is refused. In the last case 60 + 40 makes 100 because the closed 80
    // is not counted.
    const Case cases[] = {
        {0, 0, "150", overOne},
        {0, 0, "100.01", overOne},
        {60, 0, "50", overAll},
        {33.34, 0, "66.67", overAll},
        {0, 0, "100", ""},
        {33.34, 0, "66.66", ""},
        {60, 80, "40", ""},  // a closed nomination holds no share any more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " beside " + std::to_string(c.kiran));
        // The cases share one database, so a nominee stored by the case before would otherwise add
        // to this one's total.
        gdbPos.execute("DELETE FROM Nominee");
        if (c.kiran > 0) addNominee(40, 20, "Kiran", dao::Date(), 2, c.kiran);
        if (c.closed > 0) addNominee(40, 21, "Mohan", dao::Date::fromYmd(2025, 1, 31), 2, c.closed);
        const long before = nominees(40);
        answers.clear();
        whileOpen([&](frmNominee* f) {
            auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
            list->setCurrentCell(0, 0);
            click(f, "cmdZoom");
            ASSERT_TRUE(f->inAccountMode());
            click(f, "cmdAdd");
            type(f, "txtNomi", "Ravi Bose");
            type(f, "MhdBirthDate", "15/03/2010");
            type(f, "txtShare", c.typed);
            click(f, "CmdUpdate");
            click(f, "cmdOk");
            if (c.message.empty()) {
                EXPECT_EQ(answers.count(), 0u);
                EXPECT_FALSE(f->inAccountMode());
            } else {
                ASSERT_EQ(answers.count(), 1u);
                EXPECT_EQ(answers.last().text, c.message);
                EXPECT_TRUE(f->inAccountMode());  // the rows stay to be put right
                answers.yes();                    // Quit Y/N, should it be asked
                click(f, "cmdCancel");
            }
            click(f, "cmdClose");
        });
        frmNominee f;
        f.Menu1(5);
        const long ravi = count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Nomi_Name = 'Ravi Bose'", {});
        EXPECT_EQ(ravi, c.message.empty() ? 1 : 0);
        // `ravi` is 1 or 0, so this also shows that the rows already there were neither lost nor
        // doubled.
        EXPECT_EQ(nominees(40), before + ravi);
        if (c.message.empty()) {
            // Compared with a margin because Nomi_Share is a float in the entry, and a value such
            // as 66.66 does not come back as the same double.
            EXPECT_NEAR(value(gdbPos, "SELECT Nomi_Share FROM Nominee WHERE Nomi_Name = 'Ravi Bose'").toDouble(),
                        QString(c.typed).toDouble(), 0.001);
        }
    }
}

// The same deletion is made twice, first left with Cancel and then with Ok. Had the cancelled one
// been remembered, the second would have left no nominee instead of 1.
TEST_F(NomineeTest, MenuOpeningDeletesOnlyWhenOkStores)
{
    addNominee(40, 20, "Kiran");
    addNominee(40, 21, "Meena");
    whileOpen([](frmNominee* f) {
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        pick(f, 0);
        click(f, "cmdDelete");
        click(f, "cmdCancel");
        EXPECT_EQ(nominees(40), 2);
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        pick(f, 0);
        click(f, "cmdDelete");
        click(f, "cmdOk");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(nominees(40), 1);
}

// Ok writes and leaves with no question, nothing being unsaved after it;
// Cancel asks over what Update put in the grid, and No keeps it there.
TEST_F(NomineeTest, MenuOpeningOkStoresWithoutAskingAndCancelAsksFirst)
{
    // Today is held at 3 January 2027 while this object lives, so the checks on dates do not
    // depend on the day the test is run.
    dao::ClockScope clock(dao::Date::fromYmd(2027, 1, 3));
    whileOpen([this](frmNominee* f) {
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        click(f, "cmdAdd");
        type(f, "txtNomi", "Kiran Reddy");
        child<widgets::QDBCombo>(f, "qdbRelation")->setValue(7);  // Son
        type(f, "MhdBirthDate", "01/01/2000");
        type(f, "txtShare", "100");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_FALSE(f->inAccountMode());
        // Already counted while the form is open: under Menu1 it is Ok that writes, without
        // waiting for the form to close.
        EXPECT_EQ(nominees(40), 1);

        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        click(f, "cmdAdd");
        // No share is typed for this nominee; the first one already has the full 100, so any more
        // would be refused at Ok.
        type(f, "txtNomi", "Meena Reddy");
        click(f, "CmdUpdate");
        // Queued before the click, because the question is asked and answered inside it.
        answers.no();
        click(f, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(f->inAccountMode());
        ASSERT_EQ(grid(f)->rowCount(), 2);
        EXPECT_EQ(grid(f)->item(1, 1)->text(), "Meena Reddy");
        // Ok after the No still writes it.
        click(f, "cmdOk");
        // Still the single question from Cancel, so Ok asked nothing.
        EXPECT_EQ(answers.count(), 1u);
        EXPECT_FALSE(f->inAccountMode());
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(nominees(40), 2);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Relation FROM Nominee WHERE Nomi_Name = 'Kiran Reddy'").toLong(), 7);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Dob FROM Nominee WHERE Nomi_Name = 'Kiran Reddy'").toDate().dateOnly(),
              dao::Date::fromYmd(2000, 1, 1));
    // The account form gives the nomination date; this form leaves it alone.
    EXPECT_TRUE(value(gdbPos, "SELECT Nomi_Date FROM Nominee WHERE Schm_Idno = 40").isNull());
    // Neither Ok asked anything while its transaction was open.
    EXPECT_EQ(widgets::boxesAskedInTransaction(), 0u);
}

// Cancel's Yes throws the Update away; nothing reaches the table.
TEST_F(NomineeTest, MenuOpeningCancelYesDropsTheEntries)
{
    // The answer is queued before the form opens; the only question expected is the one from
    // cmdCancel.
    answers.yes();
    whileOpen([this](frmNominee* f) {
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        click(f, "cmdAdd");
        type(f, "txtNomi", "Kiran Reddy");
        click(f, "CmdUpdate");
        click(f, "cmdCancel");
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_FALSE(f->inAccountMode());
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    // Account 40 starts without nominees here, so any row would be the dropped entry.
    EXPECT_EQ(nominees(40), 0);
}

// A birth date after today is refused at Update and, for a row already in
// the grid, at Ok; nothing is written. Today itself is taken.
TEST_F(NomineeTest, ABirthDateAfterTodayIsRefused)
{
    // The limit is tested at its edge, so today must be fixed: 04/01/2027 is one day too late and
    // 03/01/2027 is today.
    dao::ClockScope clock(dao::Date::fromYmd(2027, 1, 3));
    addNominee(40, 20, "Kiran");
    // Written straight to the table, since the form would refuse this date at Update.
    gdbPos.execute("UPDATE Nominee SET Nomi_Dob = ? WHERE Nomi_Sno = 20", dao::opt::FailOnError,
                   {dao::Date::fromYmd(2030, 1, 10)});
    whileOpen([this](frmNominee* f) {
        child<ui::EntryGrid>(f, "GrdNomiDtl")->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        type(f, "MhdBirthDate", "04/01/2027");
        click(f, "CmdUpdate");
        // ASSERT, because the next lines count on exactly one message and an entry still open.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Date of Birth can't be after today");
        EXPECT_EQ(grid(f)->rowCount(), 1);  // not taken into the grid
        EXPECT_TRUE(child<QGroupBox>(f, "FraNomiDtl")->isEnabled());
        type(f, "MhdBirthDate", "03/01/2027");
        click(f, "CmdUpdate");
        EXPECT_EQ(grid(f)->rowCount(), 2);
        // The stored row's 10/01/2030 stops Ok, and is shown to be put right.
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.last().text, "Date of Birth can't be after today");
        EXPECT_TRUE(f->inAccountMode());
        // Ravi was the row last edited, so the form has moved to the offending row by itself.
        EXPECT_EQ(child<QLineEdit>(f, "txtNomi")->text(), "Kiran");
        EXPECT_EQ(nominees(40), 1);
        // With the stored row corrected both rows pass, and this Ok writes them without a further
        // message.
        type(f, "MhdBirthDate", "10/01/2020");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        EXPECT_EQ(answers.count(), 2u);
        EXPECT_FALSE(f->inAccountMode());
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(nominees(40), 2);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Dob FROM Nominee WHERE Nomi_Name = 'Ravi'").toDate().dateOnly(),
              dao::Date::fromYmd(2027, 1, 3));
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Dob FROM Nominee WHERE Nomi_Sno = 20").toDate().dateOnly(),
              dao::Date::fromYmd(2020, 1, 10));
}

// Long names show on one line whole, with no sideways bar, and the nominee
// grid has room for several rows.
TEST_F(NomineeTest, GridsShowTheirRowsWholeOnOneLine)
{
    // With account 40 of the set-up this makes the 5 rows expected below. The four names are long
    // and the accounts have no pass date.
    for (int i = 0; i < 4; ++i) {
        addHolder(60 + i, "Anita Bose Venkataraman " + std::to_string(12618 + i), "1 Road", "Thane");
        addRd(70 + i, 60 + i, "30003" + std::to_string(10 + i), 1, dao::Date::fromYmd(2025, 2, 1), dao::Date());
    }
    // Shared test for a grid: rows lower than two lines of text, each cell's text no wider than
    // its column, and the columns together no wider than the visible area.
    auto wholeOnOneLine = [](QTableView* g) {
        const QFontMetrics fm(g->font());
        EXPECT_LT(g->rowHeight(0), 2 * fm.height());
        for (int r = 0; r < g->model()->rowCount(); ++r)
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString text = g->model()->index(r, c).data().toString();
                EXPECT_LE(fm.horizontalAdvance(text), g->columnWidth(c)) << text.toStdString();
            }
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    };
    whileOpen([&](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        ASSERT_EQ(list->rowCount(), 5);
        // Lets pending layout and resize events run first; widths measured before that would not
        // be the final ones.
        QApplication::processEvents();
        wholeOnOneLine(list);
        list->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        QApplication::processEvents();
        QTableWidget* g = grid(f);
        // Room for at least three rows, the number of active nominees an account may have.
        EXPECT_GE(g->viewport()->height(), 3 * g->verticalHeader()->defaultSectionSize());
        click(f, "cmdCancel");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
}

TEST_F(NomineeTest, AnEditFarDownTheListWritesThatAccount)
{
    // Holders inserted out of name order, one in lower case; accounts of each
    // inserted against their number order; one account of an unknown holder.
    addHolder(10, "Zoya Khan", "9 Hill Road", "Ooty");
    addHolder(9, "chitra Devi", "4 Fort Lane", "Kochi");
    // Numbers run against the ids through 300 - id: 100 to 119 are Zoya's RD-200 down to RD-181,
    // 120 to 139 chitra's RD-180 to RD-161, 140 to 159 Bala's RD-160 to RD-141. A list left in
    // insertion order would therefore differ from the expected one.
    for (int id = 100; id < 160; ++id) {
        const int holder = id < 120 ? 10 : id < 140 ? 9 : 8;
        addRd(id, holder, "RD-" + std::to_string(300 - id), 1, dao::Date::fromYmd(2023, 5, 1), dao::Date());
    }
    // Holder 99 has no row in INDIVIDUAL, and the account is not listed: the count is 1 + 60 = 61.
    addRd(99, 99, "RD-99", 1, dao::Date::fromYmd(2023, 5, 1), dao::Date());
    // Account 105 is RD-195. Zoya's accounts begin at row 41 with RD-181, so it stands at 41 + 14
    // = 55, the row zoomed below.
    addNominee(105, 1, "Kiran");
    whileOpen([](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        // Asha's RD-40, Bala's RD-141..160, chitra's RD-161..180, Zoya's RD-181..200.
        ASSERT_EQ(list->rowCount(), 61);
        EXPECT_EQ(list->item(1, 2)->text(), "RD-141");
        // A comparison by character code would put the lower-case name behind Zoya; ignoring case
        // it comes between Bala and Zoya.
        EXPECT_EQ(list->item(21, 1)->text(), "chitra Devi");
        EXPECT_EQ(list->item(21, 2)->text(), "RD-161");
        EXPECT_EQ(list->item(55, 1)->text(), "Zoya Khan");
        EXPECT_EQ(list->item(55, 2)->text(), "RD-195");
        EXPECT_EQ(list->item(60, 2)->text(), "RD-200");
        list->scrollToBottom();
        list->setCurrentCell(55, 0);
        click(f, "cmdZoom");
        ASSERT_TRUE(f->inAccountMode());
        EXPECT_EQ(child<QLineEdit>(f, "txtAccountNo")->text(), "RD-195");
        EXPECT_EQ(child<QLineEdit>(f, "txtAcDate")->text(), "01/05/2023");
        ASSERT_EQ(grid(f)->rowCount(), 1);
        pick(f, 0);
        // Emptied first, so that the typed name replaces "Kiran" whole.
        child<QLineEdit>(f, "txtNomi")->clear();
        type(f, "txtNomi", "Kiran Rao");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(nominees(105), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Name FROM Nominee WHERE Schm_Idno = 105").toString(), "Kiran Rao");
    // Had the row been matched to the wrong account, the nominee would turn up under another
    // number.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Schm_Idno <> 105", {}), 0);
}

// Names past the first page of rows, accents sorted case-blind as letters
// after z (E-acute U+00C9 folds to e-acute U+00E9).
TEST_F(NomineeTest, ALongListOrdersAccentedNamesCaseBlindPastItsFirstPage)
{
    addHolder(20, "\xC3\x89mile Roy", "1 Park Street", "Kolkata");  // Emile, capital E-acute
    addHolder(21, "\xC3\xA9lan Das", "2 Park Street", "Kolkata");   // elan, small e-acute
    addHolder(22, "Zoya Khan", "9 Hill Road", "Ooty");
    addRd(400, 20, "E-1", 1, dao::Date::fromYmd(2023, 5, 1), dao::Date());
    addRd(401, 21, "E-2", 1, dao::Date::fromYmd(2023, 6, 1), dao::Date());
    // Inserted from the highest number down, so the ascending order below cannot come from
    // insertion. With account 40 and the three special names the list has 1 + 120 + 3 = 124 rows.
    for (int n = 219; n >= 100; --n) addRd(n, 8, "B-" + std::to_string(n), 1, dao::Date::fromYmd(2023, 1, 1), dao::Date());
    addRd(402, 22, "Z-1", 1, dao::Date::fromYmd(2023, 7, 1), dao::Date());
    whileOpen([](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        // Asha's RD-40, Bala's B-100..B-219, then Zoya, elan, Emile.
        ASSERT_EQ(list->rowCount(), 124);
        EXPECT_EQ(list->item(1, 2)->text(), "B-100");
        EXPECT_EQ(list->item(100, 2)->text(), "B-199");
        EXPECT_EQ(list->item(120, 2)->text(), "B-219");
        EXPECT_EQ(list->item(121, 1)->text(), "Zoya Khan");
        EXPECT_EQ(list->item(122, 1)->text().toStdString(), "\xC3\xA9lan Das");
        EXPECT_EQ(list->item(123, 1)->text().toStdString(), "\xC3\x89mile Roy");
        EXPECT_EQ(list->item(123, 0)->text(), "124");
        EXPECT_EQ(list->item(123, 4)->text(), "01/05/2023");
        // Row 122 was inserted as account 401, before Zoya's 402. The zoomed account number and
        // date show that the row still leads to its own account, far down the list.
        list->setCurrentCell(122, 0);
        click(f, "cmdZoom");
        EXPECT_EQ(child<QLineEdit>(f, "txtAccountNo")->text(), "E-2");
        EXPECT_EQ(child<QLineEdit>(f, "txtAcDate")->text(), "01/06/2023");
        click(f, "cmdOk");
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
}

// Ok from an account picked in the whole list: the list comes back with the
// holder's accounts only, the form at the size it had as a list.
TEST_F(NomineeTest, OkReturnsToTheHoldersAccountsAtTheListsSize)
{
    addHolder(60, "Anita Bose 14543", "1 Road", "Thane");
    addRd(70, 60, "3001670", 1, dao::Date::fromYmd(2025, 2, 1), dao::Date());
    addRd(71, 60, "3001671", 1, dao::Date::fromYmd(2025, 3, 1), dao::Date());
    addRd(50, 8, "RD-50", 1, dao::Date::fromYmd(2023, 1, 1), dao::Date());
    std::vector<std::string> listed;
    // Sizes at four moments: as a list, in account mode, and on the return to the list by Ok and
    // later by Cancel.
    QSize listSize, entrySize, afterOk, afterZoomAgain;
    whileOpen([&](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        // The size is read only after pending events are handled, here and after each change of
        // mode, so that the form has settled.
        QApplication::processEvents();
        ASSERT_EQ(list->rowCount(), 4);
        ASSERT_EQ(list->item(0, 2)->text(), "3001670");
        listSize = f->size();
        list->setCurrentCell(0, 0);
        click(f, "cmdZoom");
        QApplication::processEvents();
        entrySize = f->size();
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi Bose");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
        QApplication::processEvents();
        ASSERT_FALSE(f->inAccountMode());
        // The return works through the subscriber box: it is set to the holder of the account just
        // stored, which narrows the 4 accounts to that holder's 2.
        EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbSubscriber")->Value().toLong(), 60);
        for (int r = 0; r < list->rowCount(); ++r)
            listed.push_back(list->item(r, 1)->text().toStdString() + " " + list->item(r, 2)->text().toStdString());
        afterOk = f->size();
        // The same size each time the form is back in list mode.
        list->setCurrentCell(1, 0);
        click(f, "cmdZoom");
        QApplication::processEvents();
        // Nothing was changed in this account, so Cancel leads back to the list.
        click(f, "cmdCancel");
        QApplication::processEvents();
        afterZoomAgain = f->size();
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(listed, (std::vector<std::string>{"Anita Bose 14543 3001670", "Anita Bose 14543 3001671"}));
    ASSERT_NE(entrySize, listSize);  // else the return proves nothing
    EXPECT_EQ(afterOk, listSize);
    EXPECT_EQ(afterZoomAgain, listSize);
    EXPECT_EQ(nominees(70), 1);
}

// `counts` records three states: 2 accounts of agency 1 for both holders, 1 after choosing holder
// 8, and 0 after the list was emptied by the test and the same holder confirmed again.
TEST_F(NomineeTest, AccountListFollowsSubscriberAndAgency)
{
    addRd(50, 8, "RD-50", 1, dao::Date::fromYmd(2023, 1, 1), dao::Date());
    addRd(60, 8, "RD-60", 1, dao::Date::fromYmd(2023, 2, 1), dao::Date(), 2);
    gbGroupMode = true;
    std::vector<int> counts;
    whileOpen([&](frmNominee* f) {
        auto* list = child<ui::EntryGrid>(f, "GrdNomiDtl");
        counts.push_back(list->rowCount());  // the other agency's RD-60 is left out
        auto* who = child<widgets::QDBCombo>(f, "qdbSubscriber");
        who->setValue(8);
        // The value is set from code, so the signal that a user would cause by leaving the box is
        // sent by hand.
        emit who->editingFinished();
        counts.push_back(list->rowCount());
        EXPECT_EQ(list->item(0, 2)->text(), "RD-50");
        // Emptied without the form's knowledge: if the form read the accounts again, RD-50 would
        // come back and the count would be 1.
        list->entryModel()->setRows({});
        emit who->editingFinished();  // unchanged: the list is not read again
        counts.push_back(list->rowCount());
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(5);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
}

TEST_F(NomineeTest, EmptySchemeLeavesZoomDisabled)
{
    // Starts as true, so the test also fails when the form is not opened at all.
    bool zoomEnabled = true;
    whileOpen([&](frmNominee* f) {
        zoomEnabled = child<QPushButton>(f, "cmdZoom")->isEnabled();
        // A disabled button ignores the click, so the form has to remain in list mode.
        click(f, "cmdZoom");
        EXPECT_FALSE(f->inAccountMode());
        click(f, "cmdClose");
    });
    frmNominee f;
    f.Menu1(8);
    EXPECT_FALSE(zoomEnabled);
}

// Opens the form through the shell by its name, the name of the opening method and a list of
// arguments. One callback serves both openings and tells them apart by inAccountMode(); the
// recorded order false, true shows that Menu1 gave the list and Menu the account.
TEST_F(NomineeTest, OpenedByNameBothWays)
{
    // The forms are registered before openForm() looks one up by name.
    registerForms();
    std::vector<bool> accountMode;
    whileOpen([&](frmNominee* f) {
        accountMode.push_back(f->inAccountMode());
        if (!f->inAccountMode()) {
            click(f, "cmdClose");
            return;
        }
        click(f, "cmdAdd");
        type(f, "txtNomi", "Ravi");
        click(f, "CmdUpdate");
        click(f, "cmdOk");
    });
    ASSERT_TRUE(shell::openForm("frmNominee", {"Menu1", {5}}));
    ASSERT_TRUE(shell::openForm("frmNominee", {"Menu", {5, 7, 40, dao::Date::fromYmd(2024, 4, 1)}}));
    EXPECT_EQ(accountMode, (std::vector<bool>{false, true}));
    ASSERT_EQ(gNomineeList.size(), 1u);
    EXPECT_EQ(gNomineeList[0].Nomi_Name, "Ravi");
}

// ---- the guardian dialog on its own ----

struct GuardianResult {
    int calls = 0;
    std::string name, add[4];
    std::uint8_t relation = 0, title = 0;
    dao::Variant id;
};

// Runs the guardian dialog without the nominee form. open() takes that form's part as the caller:
// it supplies the starting values and collects what the dialog hands back.
class GuardianTest : public MastersTest {
protected:
    GuardianResult open(std::function<void(frmNomiGuardian*)> user, std::string name = "Old Name",
                        std::uint8_t relation = 4, std::uint8_t title = 2)
    {
        GuardianResult out;
        // The only dialog opened here is the guardian's, so the cast is not checked as it is in
        // NomineeTest.
        setModalRunner([user](QDialog* d) {
            d->show();
            user(static_cast<frmNomiGuardian*>(d));
            const int r = d->result();
            d->hide();
            return r;
        });
        frmNomiGuardian g;
        // `out` is captured by reference; this holds because the dialog `g` is destroyed before
        // open() returns. The callback is run for Ok and for Cancel alike, so a cancelled dialog
        // also fills the result, with the values it was given.
        g.setProcessOver([&out](std::string& n, std::uint8_t& rel, std::string& a1, std::string& a2, std::string& a3,
                                std::string& a4, std::uint8_t& t, dao::Variant& id) {
            ++out.calls;
            out.name = n;
            out.relation = rel;
            out.add[0] = a1, out.add[1] = a2, out.add[2] = a3, out.add[3] = a4;
            out.title = t;
            out.id = id;
        });
        std::string a1 = "Line 1", a2, a3, a4;
        dao::Variant id(0);
        // Returns only after the runner has finished with `user`, so `out` is complete on the next
        // line. Only the first address line is filled at the start.
        g.Menu(name, relation, a1, a2, a3, a4, title, id);
        return out;
    }
};

// A name of blanks counts as empty. The refused Ok must not reach the callback, so after the
// second, accepted Ok the number of calls is still 1.
TEST_F(GuardianTest, EmptyNameKeepsTheDialogOpen)
{
    const GuardianResult r = open(
        [this](frmNomiGuardian* g) {
            child<QLineEdit>(g, "txtName")->clear();
            type(g, "txtName", "   ");
            click(g, "CMDOk");
            EXPECT_EQ(answers.last().text, "Please enter the Name");
            EXPECT_TRUE(g->isVisible());
            type(g, "txtName", "Devi");
            click(g, "CMDOk");
        },
        "");
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.name, "Devi");
}

// Opened with relation and title 0 and both boxes cleared. The title left empty comes back as 5,
// the relation left empty as 0, and the texts come back without their outer blanks.
TEST_F(GuardianTest, OkTrimsAndDefaultsTitleAndRelation)
{
    const GuardianResult r = open(
        [](frmNomiGuardian* g) {
            child<QLineEdit>(g, "txtName")->clear();
            type(g, "txtName", "  Devi  ");
            child<widgets::QDBCombo>(g, "qdbRelation")->clear();
            child<widgets::QDBCombo>(g, "qdbTitle")->clear();
            child<QLineEdit>(g, "txtPAdd1")->clear();
            type(g, "txtPAdd1", " 4 Ring Road ");
            click(g, "CMDOk");
        },
        "Old", 0, 0);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.name, "Devi");
    EXPECT_EQ(r.add[0], "4 Ring Road");
    EXPECT_EQ(r.add[1], "");
    EXPECT_EQ(r.title, 5);
    EXPECT_EQ(r.relation, 0);
    EXPECT_EQ(r.id, dao::Variant(0));
}

TEST_F(GuardianTest, CancelHandsBackWhatCameIn)
{
    // Unchanged: no question.
    GuardianResult r = open([](frmNomiGuardian* g) { click(g, "CMDCancel"); });
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.name, "Old Name");
    EXPECT_EQ(r.relation, 4);
    EXPECT_EQ(r.title, 2);

    // Changed: "Quit Y/N"; No keeps the typing, Yes leaves with the old values.
    answers.no().yes();
    r = open([this](frmNomiGuardian* g) {
        type(g, "txtName", "X");
        click(g, "CMDCancel");
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(g->isVisible());
        // After the No the typed text stands, so the next Cancel asks again and takes the queued
        // Yes.
        EXPECT_EQ(child<QLineEdit>(g, "txtName")->text(), "X");
        click(g, "CMDCancel");
    });
    // open() starts a fresh result each time, so this 1 belongs to the second dialog alone: the
    // Cancel answered with No did not run the callback.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.name, "Old Name");
}

TEST_F(GuardianTest, ListsNeverOfferTheNewEntryRow)
{
    open([](frmNomiGuardian* g) {
        for (const char* name : {"qdbRelation", "qdbTitle"}) {
            const auto& rows = child<widgets::QDBCombo>(g, name)->rows();
            // An empty list would let the loop below pass without checking anything.
            EXPECT_FALSE(rows.empty()) << name;
            for (const auto& row : rows) EXPECT_GT(row.code.toLong(), 1) << name;
        }
        click(g, "CMDCancel");
    });
}

}  // namespace
}  // namespace kd::masters::testing
