// The quick client entry through the husband box of a client form: adding a
// client from the box's new-entry request, changing one from its change-entry
// request, cancelling, and the checks that refuse a save.

#include "fixture.h"
#include "small_agency.h"
#include "form_keys.h"

#include <masters/husband_form.h>

#include <kd/data/agency_file.h>
#include <kd/data/lanctrl.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// Drives the quick-entry dialog with key strokes, then reads the database to see what was written.
// press() sends a key to the husband box, the box's signal opens the dialog within that key press,
// and a modal runner hands the dialog to the test's lambda in place of a waiting user. SetUp()
// builds the agency the expected numbers rest on: next client number 40, three client rows, group
// counts of 1 and 0. The outcome comes back through husband, boxChanged and the box itself, while
// messages told on the way gather in answers.
class HusbandFormTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // The 6 and the 40 belong with nextIndividual(): table code 6 has 40 as its next number.
        // The agency comes with one INDIVIDUAL row of its own, so the two clients added below make
        // the 3 that later counts expect.
        makeSmallAgency(ws(), 6, 40, true);
        // The group counts are set by hand, since addClient() does not touch them. SHARMA starts
        // at 1 for SUNITA; VERMA starts at 0 although MOHAN is put in it, so a new client saved
        // there shows as a step from 0 to 1.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_PostN, Fmly_INum) VALUES "
                         "(5, 'SHARMA', '', 1), (6, 'VERMA', '', 0)");
        // The wife being edited, and a client whose name a new one may not take.
        addClient(10, "SUNITA", "DEVI", 5);
        addClient(11, "MOHAN", "LAL", 6);
        installHusbandOpener();
        // Asked with a transaction open, every other workstation would wait on the user.
        answers.onMessage([](const widgets::Message&) { EXPECT_FALSE(dao::anyTransactionOpen()); });

        // The host owns the box as its Qt parent; husbandBox is a plain pointer, valid until
        // TearDown() resets the host.
        host = std::make_unique<QWidget>();
        husbandBox = new widgets::QDBCombo(host.get());
        husbandBox->CodeField = "Indv_Sno";
        husbandBox->NameField = "Indv_Name";
        // A list read once, as a query: a client added later is not in it until it is read again.
        husbandBox->setRecordSource(gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL ORDER BY Indv_Name",
                                                           dao::RecordsetType::Snapshot));
        // The client form's husband box asks for the quick entry as the form kit does.
        QObject::connect(husbandBox, &widgets::QDBCombo::NewEntryRequest, [this] {
            // husband and boxChanged are how the tests learn the outcome: after a save husband
            // holds the client's number and boxChanged is true, after a cancel they stay 1 and
            // false.
            ui::modComnNscL::AddHusbandQuick(husbandBox, husband, ask, boxChanged);
        });
        // The value that comes with the signal is not used; the client to change is taken from the
        // box and husband, so a test sets both before pressing F2.
        QObject::connect(husbandBox, &widgets::QDBCombo::EditEntryRequest, [this](dao::Variant*) {
            ui::modComnNscL::EditHusbandQuick(husbandBox, husband, ask, boxChanged);
        });
        // A hidden widget cannot take the keyboard focus that press() gives the box.
        host->show();
    }
    void TearDown() override
    {
        // Deleting the host deletes the box and with it the two connections whose lambdas hold
        // this fixture, before the base class takes its own part down.
        host.reset();
        kit::unregisterDialog(ui::pickerform::Husband);
        MastersTest::TearDown();
    }

    // Writes the row directly, past the dialog's checks, the number counter and the group's count.
    // Indv_NmPst is the name and post name joined by one space, such as "MOHAN LAL", which is the
    // form a new client's name is compared with.
    void addClient(int sno, const std::string& name, const std::string& post, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Indv_NmPst, Fmly_Sno, FmlySno_Id, "
                         "Indv_Sex, Indv_TPol) VALUES (?, ?, ?, ?, ?, 1, 'M', 0)",
                         dao::opt::None,
                         {Variant(sno), Variant(name), Variant(post), Variant(name + " " + post), Variant(family)});
    }

    // Presses `key` on the husband box with `user` at the dialog it opens;
    // true when the dialog was still open after the user was done.
    bool press(Qt::Key key, const std::function<void(QDialog*)>& user)
    {
        // Written from inside the runner, which has finished by the time keyClick() returns, so
        // the reference captures of this variable and of user stay valid.
        bool leftOpen = false;
        setModalRunner([&](QDialog* d) {
            d->show();
            // Lets the events of showing the dialog run before the user starts, so focus and
            // enabled states are settled.
            QApplication::processEvents();
            user(d);
            // Read before hide(), which would make every dialog look closed. The hide is for a
            // dialog the user left open, so that it does not stay on screen into the next press.
            leftOpen = d->isVisible();
            d->hide();
            return d->result();
        });
        husbandBox->setFocus();
        QTest::keyClick(husbandBox, key);
        // The runner refers to locals of this call, so it has to be dropped before they go.
        setModalRunner({});
        return leftOpen;
    }

    // Ticks a check box or an option with the space bar, as the user does.
    static void toggle(QDialog* d, const char* name)
    {
        auto* b = child<QAbstractButton>(d, name);
        // Taking the focus first also makes the previous input lose it, which sets off that
        // input's checks on leaving, as with a real user.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }

    // Ctrl+Enter is the keyboard's OK. The key goes straight to the named box, so the tests name
    // the box they filled last, where the user would still be.
    static void ctrlEnter(QDialog* d, const char* box)
    {
        QTest::keyClick(child<QLineEdit>(d, box), Qt::Key_Return, Qt::ControlModifier);
    }

    long n(const std::string& sql, const std::vector<Variant>& p = {}) { return count(gdbAgent, sql, p); }
    Variant v(const std::string& sql, const std::vector<Variant>& p = {}) { return value(gdbAgent, sql, p); }
    // The counter lives in the common database, not the agent's, and holds the number the next
    // client will get: 40 at the start, 41 after one save.
    long nextIndividual()
    {
        return value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong();
    }
    // Returns copies in the order the messages were told, so a list taken in the middle of a
    // dialog is not changed by a later answers.clear() or a quit question.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const widgets::Message& m : answers.messages()) texts.push_back(m.text);
        return texts;
    }

    std::unique_ptr<QWidget> host;
    widgets::QDBCombo* husbandBox = nullptr;
    // The code the box's owner holds. 1 means no client chosen yet, and a cancelled entry has to
    // leave it so.
    std::int32_t husband = 1;
    bool ask = true;
    bool boxChanged = false;
};

TEST_F(HusbandFormTest, ANewHusbandFromTheBoxIsNumberedFiledInHisGroupAndShownInTheBox)
{
    const bool leftOpen = press(Qt::Key_Insert, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Individual Information - [Add]");
        EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(d, "btnIndvSex_0")->isChecked());
        // The list's own new-entry rows are never offered.
        for (const auto& r : child<widgets::QDBCombo>(d, "txtFmlyName")->rows()) EXPECT_GT(r.code.toLong(), 1);
        for (const auto& r : child<widgets::QDBCombo>(d, "txtOccupation")->rows()) EXPECT_NE(r.code.toLong(), 1);
        choose(d, "txtIndvTtle", "Mr.       ");
        // The blanks around the name are there to be trimmed: the row must hold "RAMESH", and the
        // joined name "RAMESH RAO" with a single space.
        type(d, "txtIndvName", "  RAMESH ");
        type(d, "txtIndvPostNm", "RAO");
        choose(d, "txtIndvRlgn", "Hindu");
        type(d, "txtIndvFNam", "GOPAL");
        choose(d, "txtFmlyName", "SHARMA");
        type(d, "txtIndvDob", "15/03/1980");  // copied into the empty actual date on leaving
        type(d, "txtIndvDoM", "20/11/2005");
        // The occupation comes before the employment boxes because it decides which of them are
        // open, and the income comes before txtIndvSInc and the tax box because leaving it blank
        // closes them.
        choose(d, "txtOccupation", "Service   ");
        type(d, "txtIndvDsgn", "CLERK");
        type(d, "txtIndvENam", "RAILWAYS");
        type(d, "txtIncomPerMonth", "25000");
        type(d, "txtIndvSInc", "SALARY");
        toggle(d, "chkIncomTax");
        type(d, "txtIndvINum", "ABCDE1234F");
        ctrlEnter(d, "txtIndvINum");
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(answers.messages().empty());

    // The number is the counter's, the counter moved on, the group counts him.
    EXPECT_EQ(nextIndividual(), 41);
    // An assertion that ends the test, since the field checks below need a row to read.
    ASSERT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 40"), 1);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 5").toLong(), 2);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 0);
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("Indv_Name").toString(), "RAMESH");
    EXPECT_EQ(rs.value("Indv_NmPst").toString(), "RAMESH RAO");
    EXPECT_EQ(rs.value("Indv_Ttle").toLong(), 5);
    EXPECT_EQ(rs.value("Indv_Rlgn").toLong(), 3);
    EXPECT_EQ(rs.value("Indv_Sex").toString(), "M");
    EXPECT_EQ(rs.value("Indv_FNam").toString(), "GOPAL");
    EXPECT_EQ(rs.value("Fmly_Sno").toLong(), 5);
    EXPECT_EQ(rs.value("Indv_Dob").toDate(), dao::Date::fromYmd(1980, 3, 15));
    EXPECT_EQ(rs.value("Indv_DobAc").toDate(), dao::Date::fromYmd(1980, 3, 15));
    // Both columns are month then day, without the year: 15/03/1980 gives "0315" and 20/11/2005
    // gives "1120", which sort and compare by day of the year.
    EXPECT_EQ(rs.value("IndvDob_MmDd").toString() + rs.value("IndvDoM_MmDd").toString(), "03151120");
    EXPECT_EQ(rs.value("Indv_Occ1").toLong(), 4);
    EXPECT_EQ(rs.value("Indv_Dsgn").toString(), "CLERK");
    EXPECT_EQ(rs.value("Indv_ENam").toString(), "RAILWAYS");
    EXPECT_EQ(rs.value("Indv_InPm").toCurrency(), dao::Currency::fromWhole(25000));
    EXPECT_TRUE(rs.value("Indv_IcTx").toBool());
    EXPECT_EQ(rs.value("Indv_INum").toString(), "ABCDE1234F");
    EXPECT_EQ(rs.value("Indv_City").toLong(), 0);
    EXPECT_EQ(rs.value("Indv_Email2").toString(), "");  // no address nobody typed
    rs.close();

    // Handed back to the box: it shows him, and the global is free again.
    EXPECT_TRUE(boxChanged);
    EXPECT_EQ(husband, 40);
    // Checked with an assertion so that the conversion on the next line has a number to work on.
    ASSERT_FALSE(husbandBox->Value().isNull());
    EXPECT_EQ(husbandBox->Value().toLong(), 40);
    // The box's list is a snapshot read before client 40 existed, so it can show his name only if
    // the list was read again after the save.
    EXPECT_EQ(husbandBox->text().toStdString(), "RAMESH");
    EXPECT_EQ(ui::glNewMastCode, 1);
}

TEST_F(HusbandFormTest, AChangeRewritesHisParticularsAndKeepsWhatOnlyTheClientMasterEdits)
{
    // The columns the dialog does not show get values that differ from those of a plain new
    // client, such as 3 for Indv_TPol where addClient() writes 0, so a save that reset them would
    // be seen. Indv_NmPst and IndvDob_MmDd are left out, because the save has to work them out.
    gdbAgent.execute(
        "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, FmlySno_Id, Indv_Sex, Indv_TPol, "
        "Indv_HSno, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR, Indv_PhnO, Indv_City, City_Locat, "
        "Indv_BPlac, Indv_Natio, Indv_Catg1, Indv_Catg2, Indv_Catg3, Indv_Catg4, Indv_Catg5, Indv_Occ1, Indv_FNam, "
        "Indv_Dob, Indv_DobAc) VALUES (12, 'SURESH', 'RAO', 5, 2, 'X', 3, 10, '12 MG ROAD', 'CIVIL LINES', "
        "'NAGPUR', 'MS', '2551234', '2559876', 8, 9, 4, 2, 1, 2, 3, 4, 5, 4, 'HARI', ?, ?)",
        dao::opt::None, {Variant(dao::Date::fromYmd(1975, 6, 1)), Variant(dao::Date::fromYmd(1975, 6, 1))});
    // The direct insert does not count SURESH, so the group is brought to 2 here: SUNITA and him.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = 2 WHERE Fmly_Sno = 5");
    husband = 12;
    husbandBox->setValue(Variant(12));

    const bool leftOpen = press(Qt::Key_F2, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Individual Information - [Modify]");
        EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "txtIndvName")->text().toStdString(), "SURESH");
        EXPECT_EQ(child<QLineEdit>(d, "txtFmlyName")->text().toStdString(), "SHARMA");
        EXPECT_EQ(child<QLineEdit>(d, "txtIndvDob")->text().toStdString(), "01/06/1975");
        type(d, "txtIndvName", "SURESH KUMAR");
        // A stored code other than M or F selects neither option.
        EXPECT_FALSE(child<QRadioButton>(d, "btnIndvSex_0")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(d, "btnIndvSex_1")->isChecked());
        toggle(d, "btnIndvSex_0");
        type(d, "txtIndvFNam", "HARI PRASAD");
        ctrlEnter(d, "txtIndvFNam");
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(answers.messages().empty());

    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 12", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("Indv_Name").toString(), "SURESH KUMAR");
    // Only the name was typed; the joined name has to be rebuilt from it and the stored post name
    // RAO.
    EXPECT_EQ(rs.value("Indv_NmPst").toString(), "SURESH KUMAR RAO");
    EXPECT_EQ(rs.value("Indv_FNam").toString(), "HARI PRASAD");
    EXPECT_EQ(rs.value("Indv_Sex").toString(), "M");
    EXPECT_EQ(rs.value("Indv_Dob").toDate(), dao::Date::fromYmd(1975, 6, 1));
    EXPECT_EQ(rs.value("IndvDob_MmDd").toString(), "0601");
    // What the quick entry does not show stays as the client master left it.
    EXPECT_EQ(rs.value("Indv_Add1").toString() + "|" + rs.value("Indv_Add2").toString() + "|" +
                  rs.value("Indv_Add3").toString() + "|" + rs.value("Indv_Add4").toString(),
              "12 MG ROAD|CIVIL LINES|NAGPUR|MS");
    EXPECT_EQ(rs.value("Indv_PhnR").toString() + "|" + rs.value("Indv_PhnO").toString(), "2551234|2559876");
    EXPECT_EQ(rs.value("Indv_City").toLong(), 8);
    EXPECT_EQ(rs.value("City_Locat").toLong(), 9);
    EXPECT_EQ(rs.value("Indv_BPlac").toLong(), 4);
    EXPECT_EQ(rs.value("Indv_Natio").toLong(), 2);
    // Category i was stored as i, so two categories written to each other's columns would fail as
    // well as a lost one.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(rs.value("Indv_Catg" + std::to_string(i)).toLong(), i) << i;
    EXPECT_EQ(rs.value("Indv_TPol").toLong(), 3);
    EXPECT_EQ(rs.value("Indv_HSno").toLong(), 10);
    EXPECT_EQ(rs.value("FmlySno_Id").toLong(), 2);
    EXPECT_EQ(rs.value("Fmly_Sno").toLong(), 5);
    rs.close();

    // No new client, no number drawn, the group's count as it was.
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 4);
    EXPECT_EQ(nextIndividual(), 40);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 5").toLong(), 2);
    // The box shows the changed name of the same client.
    EXPECT_EQ(husband, 12);
    EXPECT_EQ(husbandBox->text().toStdString(), "SURESH KUMAR");
    EXPECT_EQ(ui::glNewMastCode, 1);
}

TEST_F(HusbandFormTest, CancelWritesNothingAndAsksOnlyAfterAnEdit)
{
    const bool leftOpen = press(Qt::Key_Insert, [this](QDialog* d) {
        // Nothing edited: OK does nothing and the dialog stays.
        ctrlEnter(d, "txtIndvName");
        EXPECT_TRUE(d->isVisible());
        type(d, "txtIndvName", "DINESH");
        choose(d, "txtFmlyName", "VERMA");
        // The same question is answered both ways: No has to keep the dialog with its entries, Yes
        // has to close it. That is why two "Quit Y/N" messages are expected below.
        answers.no();
        click(d, "cmdCancel");
        EXPECT_TRUE(d->isVisible());
        answers.yes();
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Quit Y/N", "Quit Y/N"}));
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 3);
    // Opening the dialog and giving it up must not use up a number; the counter moves only with a
    // save.
    EXPECT_EQ(nextIndividual(), 40);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 0);
    EXPECT_FALSE(boxChanged);
    EXPECT_EQ(husband, 1);
    EXPECT_TRUE(husbandBox->Value().isNull());
    EXPECT_EQ(ui::glNewMastCode, 1);

    // An unedited dialog closes without a question.
    answers.clear();
    EXPECT_FALSE(press(Qt::Key_Insert, [](QDialog* d) { click(d, "cmdCancel"); }));
    EXPECT_TRUE(answers.messages().empty());
}

// One entry the save must refuse: what is typed and chosen, and the one message expected at OK.
// The fields point to string literals, so nothing is owned.
struct RefusedEntry {
    const char* name;
    const char* post;
    const char* group;  // nullptr: none chosen
    const char* message;
};

TEST_F(HusbandFormTest, EachRefusedEntryIsToldAndNothingIsWritten)
{
    // Five cases fail on the name and one on the missing group. In "mohan" with " Lal" the blank
    // is trimmed and the case ignored, so it meets the stored "MOHAN LAL" and is a duplicate.
    const RefusedEntry cases[] = {
        {"", "KUMAR", "VERMA", "Individual Name!!..Invalid Character"},
        {"(RAVI", "", "VERMA", "Individual Name!!..Invalid Character"},
        {"*RAVI", "", "VERMA", "Individual Name!!..Invalid Character"},
        {"!RAVI", "", "VERMA", "Individual Name!!..Invalid Character"},
        {"mohan", " Lal", "VERMA", "Duplicate Individual Name"},
        {"RAVI", "", nullptr, "Family Name cannot be Blank"},
    };
    for (const RefusedEntry& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        std::vector<std::string> atOk;
        const bool leftOpen = press(Qt::Key_Insert, [&](QDialog* d) {
            // Makes the dialog edited in every case; OK on an unedited one does nothing and would
            // tell no message.
            type(d, "txtIndvFNam", "SOMEONE");
            if (c.group) choose(d, "txtFmlyName", c.group);
            type(d, "txtIndvName", c.name);
            type(d, "txtIndvPostNm", c.post);
            // Drops what was told while the boxes were filled in, so that atOk holds only what OK
            // itself says.
            answers.clear();
            ctrlEnter(d, "txtIndvPostNm");
            atOk = messages();
            EXPECT_TRUE(d->isVisible());
            answers.yes();
            // Escape acts as Cancel and asks whether to quit, hence the Yes just before, and hence
            // atOk is copied before this line.
            QTest::keyClick(child<QLineEdit>(d, "txtIndvName"), Qt::Key_Escape);
        });
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(atOk, std::vector<std::string>{c.message});
        // All cases run on one fixture without a reset, so a row written by an earlier case would
        // show here in each later one too.
        EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 3);
        EXPECT_EQ(nextIndividual(), 40);
        EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 0);
        EXPECT_EQ(husband, 1);
    }
}

TEST_F(HusbandFormTest, AChangeMayKeepItsOwnNameButNotTakeAnothers)
{
    husband = 10;
    husbandBox->setValue(Variant(10));
    std::vector<std::string> atOk;
    press(Qt::Key_F2, [&](QDialog* d) {
        // SUNITA is in SHARMA and MOHAN LAL in VERMA, so the refusal shows that a name is compared
        // across groups, not just within the client's own.
        type(d, "txtIndvName", "MOHAN");
        type(d, "txtIndvPostNm", "LAL");
        ctrlEnter(d, "txtIndvPostNm");
        atOk = messages();
        EXPECT_TRUE(d->isVisible());
        // Trimmed and without regard to case this is the client's own stored name, which must not
        // count as a duplicate. It is saved in the case typed, "sunita devi".
        type(d, "txtIndvName", "sunita");
        type(d, "txtIndvPostNm", "devi ");
        answers.clear();
        ctrlEnter(d, "txtIndvPostNm");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(atOk, std::vector<std::string>{"Duplicate Individual Name"});
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(v("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = 10").toString(), "sunita devi");
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'MOHAN'"), 1);
}

TEST_F(HusbandFormTest, TheOccupationDecidesWhichEmploymentInputsAreOpen)
{
    press(Qt::Key_Insert, [&](QDialog* d) {
        choose(d, "txtOccupation", "Service   ");
        type(d, "txtIndvOcc2", "ACCOUNTS");
        type(d, "txtIndvDsgn", "CLERK");
        // One above the top of the range 0 to 99. Leaving the box tells the message and puts the
        // value back to zero, but does not hold the user there.
        type(d, "txtServDuration", "100");
        type(d, "txtIndvENam", "RAILWAYS");  // leaving the duration refuses it
        EXPECT_EQ(messages(), std::vector<std::string>{"Service Duration should be 0 -> 99"});
        EXPECT_EQ(child<widgets::RealBox>(d, "txtServDuration")->currency(), dao::Currency());
        type(d, "txtIncomPerMonth", "9000");
        type(d, "txtIndvSInc", "SALARY");
        toggle(d, "chkIncomTax");

        // A business: the employment particulars go, the duties and tax stay.
        type(d, "txtOccupation", "");  // the list shows the entries that start with the text
        choose(d, "txtOccupation", "Business  ");
        // Typing here takes the focus from the occupation, and this box is open for every
        // occupation tried. The checks below look at the state after that move.
        type(d, "txtIndvEdqu", "B.COM");
        for (const char* name : {"txtIndvDsgn", "txtIndvENam", "txtIndvPENm", "txtIndvSInc"}) {
            EXPECT_TRUE(child<QLineEdit>(d, name)->text().isEmpty()) << name;
            EXPECT_FALSE(child<QLineEdit>(d, name)->isEnabled()) << name;
        }
        for (const char* name : {"txtServDuration", "txtIncomPerMonth"}) {
            EXPECT_EQ(child<widgets::RealBox>(d, name)->currency(), dao::Currency()) << name;
            EXPECT_FALSE(child<QWidget>(d, name)->isEnabled()) << name;
        }
        EXPECT_EQ(child<QLineEdit>(d, "txtIndvOcc2")->text().toStdString(), "ACCOUNTS");
        // The box was ticked under Service and is kept, although the income it went with has just
        // been cleared.
        EXPECT_TRUE(child<QCheckBox>(d, "chkIncomTax")->isChecked());

        // A student: the duties and the tax box go as well.
        type(d, "txtOccupation", "");
        choose(d, "txtOccupation", "Student   ");
        type(d, "txtIndvEdqu", "B.COM II");
        EXPECT_TRUE(child<QLineEdit>(d, "txtIndvOcc2")->text().isEmpty());
        EXPECT_FALSE(child<QLineEdit>(d, "txtIndvOcc2")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(d, "chkIncomTax")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "chkIncomTax")->isEnabled());

        // Service opens all eight again.
        type(d, "txtOccupation", "");
        choose(d, "txtOccupation", "Service   ");
        type(d, "txtIndvEdqu", "B.COM");
        // Only the enabled state is checked; what the earlier occupations cleared is not expected
        // back.
        for (const char* name : {"txtIndvOcc2", "txtIndvDsgn", "txtIndvENam", "txtServDuration", "txtIndvPENm",
                                 "txtIncomPerMonth", "txtIndvSInc", "chkIncomTax"})
            EXPECT_TRUE(child<QWidget>(d, name)->isEnabled()) << name;
        answers.yes();
        click(d, "cmdCancel");
    });
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 3);
}

// Text that is no date is told as invalid, not as a blank date.
TEST_F(HusbandFormTest, ABirthDateThatIsNoDateIsToldInvalid)
{
    std::vector<std::string> told;
    press(Qt::Key_Insert, [&](QDialog* d) {
        type(d, "txtIndvDob", "31/02/2026");
        type(d, "txtIndvDobAc", "31/02/2026");  // leaving the certificate date
        type(d, "txtIndvFNam", "DEVIDAS");      // leaving the actual date
        // Copied before Cancel, whose quit question would otherwise join the list.
        told = messages();
        answers.clear();
        answers.yes();
        click(d, "cmdCancel");
    });
    // The two boxes have separate wordings, the longer one for the actual date. A date taken as
    // blank would have given "Blank" in place of "Invalid", as in the next test.
    EXPECT_EQ(told, (std::vector<std::string>{"Invalid Date of Birth", "Invalid Individual Date of Birth"}));
}

TEST_F(HusbandFormTest, DateAndTitleRulesWarnOnLeavingButDoNotStopTheSave)
{
    std::vector<std::string> told;
    press(Qt::Key_Insert, [&](QDialog* d) {
        choose(d, "txtIndvTtle", "Miss      ");
        type(d, "txtIndvName", "KAMAL");  // leaving the title
        type(d, "txtIndvDob", "15/03/1980");
        type(d, "txtIndvDobAc", "");  // the certificate date was copied in; now cleared
        type(d, "txtIndvDoM", "");    // leaving the actual date empty
        type(d, "txtIndvDobAc", "16/03/1980");
        type(d, "txtIndvDoM", "01/01/1970");  // leaving a different actual date
        type(d, "txtIndvFNam", "DEVIDAS");    // leaving a marriage before the birth
        // Clearing the certificate date does not clear the actual one: 16/03/1980 is still there
        // at the save.
        type(d, "txtIndvDob", "");
        choose(d, "txtFmlyName", "VERMA");  // leaving the certificate date empty
        told = messages();
        answers.clear();
        // All five warnings came on leaving a box. The save does not repeat them and goes through
        // with Miss, a blank certificate date and a marriage before the birth.
        ctrlEnter(d, "txtFmlyName");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(told, (std::vector<std::string>{"Husband Title cannot be Miss", "Blank Individual Date of Birth",
                                              "DOB is not equal to D.O.B.(Certificate)",
                                              "Date of Marriage cannot be less than Date of Birth",
                                              "Blank Date of Birth"}));
    EXPECT_TRUE(answers.messages().empty());
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Ttle").toLong(), 4);
    EXPECT_TRUE(rs.value("Indv_Dob").isNull());
    EXPECT_EQ(rs.value("Indv_DobAc").toDate(), dao::Date::fromYmd(1980, 3, 16));
    EXPECT_EQ(rs.value("Indv_DoM").toDate(), dao::Date::fromYmd(1970, 1, 1));
    // A blank date is written as "0000", not as null or empty text, followed here by "0316" for
    // 16/03/1980 and "0101" for 01/01/1970.
    EXPECT_EQ(rs.value("IndvDob_MmDd").toString() + rs.value("IndvDobAc_MmDd").toString() +
                  rs.value("IndvDoM_MmDd").toString(),
              "000003160101");
    rs.close();
    // MOHAN is in VERMA as well, so counting the rows again would give 2; the save adds one to the
    // stored 0.
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 6").toLong(), 1);
}

TEST_F(HusbandFormTest, TabWalksTheBoxesAsTheyAreRead)
{
    std::vector<std::string> seen;
    press(Qt::Key_Insert, [&](QDialog* d) {
        // In service every employment box is open.
        choose(d, "txtOccupation", "Service   ");
        child<QWidget>(d, "txtIndvTtle")->setFocus();
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        // The first box and 19 tabs give the 20 names below. Each key goes to whichever widget has
        // the focus at that moment, so the walk follows the dialog's own order.
        for (int i = 0; i < 19; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        answers.yes();
        click(d, "cmdCancel");
    });
    // Leaving a blank income closes the tax boxes after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtIndvTtle", "txtIndvName", "txtIndvPostNm", "btnIndvSex_0",
                                              "txtIndvRlgn", "txtIndvFNam", "txtFmlyName", "txtIndvDob",
                                              "txtIndvDobAc", "txtIndvDoM", "txtIndvEdqu", "txtOccupation",
                                              "txtIndvOcc2", "txtIndvDsgn", "txtServDuration", "txtIndvENam",
                                              "txtIndvPENm", "txtIncomPerMonth", "cmdOk", "cmdCancel"}));
}

}  // namespace
}  // namespace kd::masters::testing
