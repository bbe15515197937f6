// The forms driven as a user drives them: typing into their controls,
// clicking their buttons, answering their boxes; then the rows they wrote.

#include "fixture.h"
#include "form_keys.h"

#include <masters/agency_forms.h>
#include <masters/agency_record.h>
#include <masters/bank_cash.h>
#include <masters/branch.h>

#include <kd/data/paths.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <ui/modalrun.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTest>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;
using namespace kd::masters::testing;

namespace {

// Lets windows closed with WA_DeleteOnClose go.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Finds a window that the code under test opened by itself. Hidden windows are passed over, so a
// form that is closed but not yet deleted counts as gone; nullptr means none is showing.
template <class T>
T* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// Agency "Ravi Kumar" of the group "North Group", stored; its number.
std::int16_t storeRaviKumar()
{
    // The group has to be stored first, since its number goes into the agency's row. In a new
    // common file the group becomes 3 and the agency 4.
    const std::int16_t grp = storeNorthGroup();
    AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2026, 6, 1));
    r.name = "Ravi Kumar";
    r.agrp = grp;
    return StoreAgency(r, 1, gdbCommon);
}

}  // namespace

// The road of a first agency: a new group through the group dialog, RD agent
// details through the agent master, then OK.
TEST_F(MastersTest, AgencyFormCreatesGroupAgencyAndRdDetails)
{
    int closed = 0;
    AgencyServiceCalls s;
    s.closeAgency = [&] { ++closed; };
    useAgencyServices(s);
    // Stands in for running the group dialog: it types into the dialog, clicks OK and hands back
    // the result that the click set. Without a runner, choosing the blank group entry below would
    // wait in the dialog for a user.
    setModalRunner([&](QDialog* d) {
        type(d, "txtGroupName", "North Group");
        type(d, "txtAgntAdd1", "12 Mall Road");
        click(d, "cmdOk");
        return d->result();
    });

    // The form lives on the heap and deletes itself on closing. Qt only posts that deletion, which
    // is why the tests call flush() before they check that a form is gone.
    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    // With the agency globals at 0 from SetUp the form opens for a new agency, mode 1, and has
    // nothing to delete.
    EXPECT_EQ(f->mode(), 1);
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    choose(f, "txtAgntAgrp", "*** Blank (New Group)**");
    // Storing the new group closes the open agency once and makes the group current: number 3,
    // kept in gsAgntNo as the two digits "03".
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gnAgntAgrp, 3);
    EXPECT_EQ(gsAgntNo, "03");
    EXPECT_EQ(child<QLineEdit>(f, "txtAgntAdd1")->text(), "12 Mall Road");  // copied from the group

    type(f, "txtAgntName", "Ravi Kumar");
    // The check box is on the third page, which must be in front before the mouse can reach it.
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(2);
    QTest::mouseClick(child<QCheckBox>(f, "chkAgntAsk2"), Qt::LeftButton);
    ASSERT_TRUE(child<QPushButton>(f, "cmdRD")->isVisible());
    click(f, "cmdRD");
    // The agent master opens as a window of its own, not as a modal dialog, so the test finds it
    // by name. The agency form is disabled for as long as it is open.
    auto* am = topLevel<frmAgentMaster>("frmAgentMaster");
    ASSERT_NE(am, nullptr);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(am->windowTitle(), "RD Agent Master Details");
    type(am, "txtAuthorityNo", "AUTH-5");
    type(am, "txtCertificateNo", "CERT-5");
    click(am, "cmdOk");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster"), 0);  // held until the agency has its number

    // A QPointer turns null when its form is deleted, so it can still be asked afterwards; f
    // itself would dangle by then.
    QPointer<frmAgency> alive(f);
    click(f, "cmdOk");
    flush();
    EXPECT_TRUE(alive.isNull());  // closed after the save
    EXPECT_EQ(gnAgencyMenuState, 3);
    const long sno = value(gdbCommon, "SELECT Agnt_Sno FROM AGENT WHERE Agnt_Name = 'Ravi Kumar'").toLong();
    // Groups and agencies are rows of the same AGENT table and share its numbers: the group took
    // 3, so the agency gets 4.
    EXPECT_EQ(sno, 4);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Agrp FROM AGENT WHERE Agnt_Sno = 4").toLong(), 3);
    EXPECT_TRUE(value(gdbCommon, "SELECT Agnt_Ask2 FROM AGENT WHERE Agnt_Sno = 4").toBool());
    EXPECT_EQ(value(gdbCommon, "SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 4").toString(), "CERT-5");
    // Nobody typed a limit in this test, so the 10000 is a default stored along with the typed
    // numbers.
    EXPECT_EQ(value(gdbCommon, "SELECT RD_AslassLimit FROM AgentMaster WHERE Agnt_Sno = 4").toCurrency(),
              dao::Currency::fromWhole(10000));
}

TEST_F(MastersTest, AgencyFormRefusesAnAgencyWithoutGroup)
{
    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QPointer<frmAgency> alive(f);
    click(f, "cmdOk");  // nothing changed: nothing happens
    EXPECT_EQ(answers.count(), 0u);
    // One change is enough to make OK try to save, and the missing group then stops it.
    type(f, "txtAgntName", "Ravi Kumar");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Agency group not defined..");
    EXPECT_EQ(answers.last().title, "KALVO DUNET");
    EXPECT_FALSE(alive.isNull());
    // The two rows a new common file starts with; a count of 2 means that nothing was added.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), 2);
    // The answer is scripted before the click because the question is asked, and answered, while
    // the click is still being handled.
    answers.yes();  // the quit confirmation
    click(f, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    flush();
    EXPECT_TRUE(alive.isNull());
}

// A refused group name must leave the open agency open.
TEST_F(MastersTest, GroupDialogValidatesBeforeClosingTheAgency)
{
    storeNorthGroup();
    int closed = 0;
    AgencyServiceCalls s;
    s.closeAgency = [&] { ++closed; };
    useAgencyServices(s);
    // A value set beforehand, so the check after the refusal shows that a refused group leaves it
    // alone.
    ui::glNewMastCode = 2;
    frmAgntAgrp d;
    // Differs from the stored name only in case, which is enough to count as a duplicate.
    type(&d, "txtGroupName", "NORTH group");
    click(&d, "cmdOk");
    EXPECT_EQ(answers.last().text, "Group Name!!..Duplicate..");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui::glNewMastCode, 2);
    // A name made of blanks is refused as well, with a message of its own.
    type(&d, "txtGroupName", "   ");
    click(&d, "cmdOk");
    EXPECT_EQ(answers.last().text, "Group Name!!..Invalid Character");
    EXPECT_EQ(closed, 0);
    type(&d, "txtGroupName", "East Group");
    // Eight digits are typed and the first six are stored, "123456".
    type(&d, "txtAgntPinCd", "12345678");
    click(&d, "cmdOk");
    EXPECT_EQ(closed, 1);
    // Once the name is accepted, the open agency is closed and the number of the new group is left
    // here: 4, the one after the first group's 3.
    EXPECT_EQ(ui::glNewMastCode, 4);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_PinCd FROM AGENT WHERE Agnt_Sno = 4").toString(), "123456");
}

TEST_F(MastersTest, GroupDialogPasswordAndKeys)
{
    gsAdmnPswd.clear();
    // Steers the login service below: false plays a user who gives up, true one who enters a
    // password.
    bool typed = false;
    AgencyServiceCalls s;
    s.login = [&](int mode, std::string& text) {
        EXPECT_EQ(mode, 2);
        if (typed) text = "n3w";
        return typed;
    };
    useAgencyServices(s);
    ui::glNewMastCode = 2;
    frmAgntAgrp d;
    d.show();
    click(&d, "cmdPassword");  // given up: nothing held
    // A login given up leaves the held password as it was, here empty.
    EXPECT_EQ(gsAdmnPswd, "");
    typed = true;
    click(&d, "cmdPassword");
    EXPECT_EQ(gsAdmnPswd, "n3w");

    // Ctrl+Enter is OK (the empty name is refused); Esc asks before leaving
    // the changed dialog.
    QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(answers.last().text, "Group Name!!..Invalid Character");
    // The same key is tried with both answers: No keeps the dialog open, Yes closes it with the
    // result Rejected.
    answers.no();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(d.isVisible());
    answers.yes();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The password sits in a global and would otherwise stay there after the dialog is gone.
    gsAdmnPswd.clear();
}

TEST_F(MastersTest, AgencyFormEditSavesAndReopensWithoutTouchingThePassword)
{
    const std::int16_t sno = storeRaviKumar();
    // These globals are what make the form open in mode 2 on a stored agency; gsAgntNo carries the
    // number of its group, not of the agency.
    gnSelAgntSno = gnAgntSno = sno;
    gsAgntNo = "03";
    int opened = 0, saved = 0;
    AgencyServiceCalls s;
    s.openAgency = [&](int n) { opened = n; };
    s.savePassword = [&](const std::string&) { ++saved; };
    // Grants whatever bit is asked for. Left empty, the function in the fixture's services would
    // answer with a refusal.
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);

    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    EXPECT_EQ(f->mode(), 2);
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // The group of a stored agency cannot be changed on this form, while a new agency has to
    // choose one.
    EXPECT_FALSE(child<QWidget>(f, "txtAgntAgrp")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "txtAgntName")->text(), "Ravi Kumar");
    type(f, "txtAgntName", "Ravi Kumar & Sons");
    click(f, "cmdOk");
    // After the save the agency is opened again through the service, under the number it had.
    EXPECT_EQ(opened, sno);
    EXPECT_EQ(saved, 0);  // no password was typed, so none is written
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(sno)}).toString(),
              "Ravi Kumar & Sons");
}

// A birth date that is no date is refused with the form's own message, on
// leaving the box and at OK, and nothing is stored; put right, it is.
TEST_F(MastersTest, AgencyFormRefusesABirthDateThatIsNoDate)
{
    const std::int16_t sno = storeRaviKumar();
    gnSelAgntSno = gnAgntSno = sno;
    gsAgntNo = "03";
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    // Reads the column afresh at each call, so the value before the refused save can be compared
    // with the one after it, whatever it was.
    auto dob = [&] { return value(gdbCommon, "SELECT Agnt_DOB FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(sno)}); };
    const dao::Variant before = dob();

    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    // Focus moves only in an active window, and the check on leaving the box depends on the focus
    // moving.
    QApplication::setActiveWindow(f);
    auto* box = child<widgets::DateBox>(f, "txtAgntDOB");
    auto* pages = f->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    // Climbs from the box through its parents to the tab page that holds it and turns to that
    // page, since a box on a hidden page cannot take the focus.
    for (QWidget* w = box; w; w = w->parentWidget())
        if (pages->indexOf(w) >= 0) pages->setCurrentIndex(pages->indexOf(w));
    auto* next = box->nextInFocusChain();
    type(f, "txtAgntDOB", "31/02/1975");
    next->setFocus();
    // Lets pending events run, so that the message has been given and the focus is back in the box
    // before the checks.
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date of Birth");
    EXPECT_TRUE(box->hasFocus());

    // Calling click() fires the button without moving the focus as a mouse would, so the second
    // message comes from the check at OK and not from leaving the box again.
    child<QPushButton>(f, "cmdOk")->click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Invalid Date of Birth");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dob(), before);

    // Eight digits without separators are taken as day, month and year: 28 02 1975.
    type(f, "txtAgntDOB", "28021975");
    child<QPushButton>(f, "cmdOk")->click();
    // Still two messages: the corrected date is stored without a further one.
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(dob().toDate(), dao::Date::fromYmd(1975, 2, 28));
}

// A password typed on the agency form is handed to the service when the
// agency is saved and is not held anywhere afterwards; one typed on a form
// closed without saving goes with the form.
TEST_F(MastersTest, AgencyFormPasswordIsForgottenOnceSavedOrAbandoned)
{
    const std::int16_t sno = storeRaviKumar();
    gnSelAgntSno = gnAgntSno = sno;
    gsAgntNo = "03";
    // Collects each password handed over, so the test can check both its text and how often the
    // service was called.
    std::vector<std::string> saved;
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.savePassword = [&](const std::string& pw) { saved.push_back(pw); };
    s.hasAdmnBit = [](long) { return true; };
    s.login = [](int mode, std::string& text) {
        EXPECT_EQ(mode, 2);
        text = "n3w";
        return true;
    };
    useAgencyServices(s);

    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    click(f, "cmdPassword");
    EXPECT_EQ(gsAdmnPswd, "n3w");  // held while the form is open
    // The password is the only change on this form, and it alone is enough to make OK save.
    click(f, "cmdOk");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], "n3w");
    EXPECT_EQ(gsAdmnPswd, "");

    auto* g = new frmAgency;
    g->setAttribute(Qt::WA_DeleteOnClose);
    g->show();
    click(g, "cmdPassword");
    // Scripted before close(), because a form with a password typed counts as changed and asks
    // before it goes.
    answers.yes();  // leave the changed form
    g->close();
    // Still the one password from the first form: the abandoned one never reached the service, and
    // the global is empty again.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(gsAdmnPswd, "");
}

// The fields the form never shows still carry what is put into them to the
// row: a new agency in a group, every carried control set as a user would.
TEST_F(MastersTest, AgencyFormStoresItsCarriedFields)
{
    storeNorthGroup();
    gsRptLanguage = "ENGLISH";  // left over from another agency
    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    // These controls stay hidden but still carry values between the form and the row, so they must
    // exist and keep their names.
    for (const char* hidden : {"cmdHindi", "txtAgntClass", "txtAgntClub", "txtCompSno", "txtBrncSno", "txtAgntCode",
                               "chkAgntAskECS", "chkMultiLanguage", "chkPrHindiName", "cmdKVP", "cmdFD", "cmdMIS",
                               "cmdSCSS"})
        EXPECT_FALSE(child(f, hidden)->isVisible()) << hidden;
    // In Qt button texts "&&" stands for a single ampersand on the screen; one "&" would mark a
    // shortcut key.
    EXPECT_EQ(child<QCheckBox>(f, "chkPrHindiName")->text(), "Print Hindi Name && Address in Hindi Reports");

    choose(f, "txtAgntAgrp", "North Group");
    type(f, "txtAgntName", "Ravi Kumar");
    choose(f, "txtAgntClass", "Urban");
    choose(f, "txtAgntClub", "ZM");
    // The list offers only entries that start with the text shown, so the box is emptied before a
    // company is chosen.
    type(f, "txtCompSno", "");  // a new agency starts at company 0
    choose(f, "txtCompSno", "ICICI Pru. Life Insurance");
    type(f, "txtAgntCode", "AG-77");
    type(f, "txtAgntLicNo", "LIC-1");
    type(f, "txtAgntLicED", "31/03/2030");
    type(f, "txtAgntEduQ", "B.Com");
    type(f, "txtAgntProfQ", "Teacher");
    type(f, "txtAgntSince", "01/07/2020");
    // The boxes are set by click() because some of them are hidden, where a mouse could not reach
    // them.
    for (const char* box : {"chkUnderDO", "chkAgntAskECS", "chkMultiLanguage", "chkPrHindiName"})
        child<QCheckBox>(f, box)->click();
    type(f, "txtDoCode", "DO-12");
    click(f, "cmdOk");
    flush();

    const auto col = [&](const char* field) {
        return value(gdbCommon, std::string("SELECT ") + field + " FROM AGENT WHERE Agnt_Name = 'Ravi Kumar'");
    };
    // The class, club and company combos store the code of the chosen entry, not the text it
    // shows.
    EXPECT_EQ(col("Agnt_Class").toLong(), 3);
    EXPECT_EQ(col("Agnt_Club").toLong(), 3);
    EXPECT_EQ(col("Comp_Sno").toLong(), 2);
    EXPECT_EQ(col("Agnt_Code").toString(), "AG-77");
    EXPECT_EQ(col("Agnt_LicNo").toString(), "LIC-1");
    EXPECT_EQ(col("Agnt_LicED").toDate(), dao::Date::fromYmd(2030, 3, 31));
    EXPECT_EQ(col("Agnt_EduQ").toString(), "B.Com");
    EXPECT_EQ(col("Agnt_ProfQ").toString(), "Teacher");
    EXPECT_EQ(col("Agnt_Since").toDate(), dao::Date::fromYmd(2020, 7, 1));
    EXPECT_TRUE(col("Under_DO").toBool());
    EXPECT_EQ(col("DO_Code").toString(), "DO-12");
    EXPECT_TRUE(col("Agnt_AskECS").toBool());
    EXPECT_TRUE(col("Multi_Lang").toBool());
    EXPECT_TRUE(col("Pr_HindiName").toBool());
    // A new agency gets HINDI although the global still says ENGLISH, so the language is not taken
    // from the agency opened before.
    EXPECT_EQ(col("Ind_Language").toString(), "HINDI");
}

// A new agency whose classification nobody chose keeps the record's 2.
TEST_F(MastersTest, AgencyFormNewAgencyDefaults)
{
    storeNorthGroup();
    gsRptLanguage = "ENGLISH";
    // All three are true here, so a form that copied them would show its boxes ticked; a new
    // agency must start with them clear.
    gbAgntAskECS = gbMultiLang = gbPrHindiName = true;  // the previous agency's
    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    for (const char* box : {"chkAgntAskECS", "chkMultiLanguage", "chkPrHindiName"})
        EXPECT_FALSE(child<QCheckBox>(f, box)->isChecked()) << box;
    choose(f, "txtAgntAgrp", "North Group");
    type(f, "txtAgntName", "Ravi Kumar");
    click(f, "cmdOk");
    flush();
    const auto col = [&](const char* field) {
        return value(gdbCommon, std::string("SELECT ") + field + " FROM AGENT WHERE Agnt_Name = 'Ravi Kumar'");
    };
    // Neither class nor club was chosen: the class is stored as 2, and the club as 0, which stands
    // for none.
    EXPECT_EQ(col("Agnt_Class").toLong(), 2);
    EXPECT_EQ(col("Agnt_Club").toLong(), 0);
    EXPECT_EQ(col("Ind_Language").toString(), "HINDI");
    EXPECT_FALSE(col("Agnt_AskECS").toBool());
    EXPECT_FALSE(col("Multi_Lang").toBool());
}

// An existing row with Null codes shows the defaults and saves them; the
// language goes back as it was read, "ENGLISH" for none; carried values that
// nobody touched are written back unchanged.
TEST_F(MastersTest, AgencyFormEditKeepsCarriedValues)
{
    const std::int16_t sno = storeRaviKumar();
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);

    struct Case {
        dao::Variant language;
        const char* stored;
    };
    // The three languages to read: Null and empty text must both be saved as "ENGLISH", and a
    // language that is set must come back unchanged.
    for (const Case& c : {Case{dao::Variant(dao::Null), "ENGLISH"}, Case{dao::Variant(std::string()), "ENGLISH"},
                          Case{dao::Variant(std::string("TAMIL")), "TAMIL"}}) {
        SCOPED_TRACE(c.stored);
        // Each round writes the row anew, because the save of the round before has replaced the
        // Nulls by the defaults.
        gdbCommon.execute("UPDATE AGENT SET Agnt_Class = NULL, Agnt_Club = NULL, Ind_Language = ?, "
                          "Agnt_AskECS = 1, Agnt_Code = 'AG-9', Brnc_Sno = 44, Comp_Sno = 3 WHERE Agnt_Sno = ?",
                          dao::opt::FailOnError, {c.language, dao::Variant(sno)});
        gnSelAgntSno = gnAgntSno = sno;
        gsAgntNo = "03";
        gsRptLanguage = "HINDI";  // whatever the last opened agency left
        auto* f = new frmAgency;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        ASSERT_EQ(f->mode(), 2);
        auto* cls = child<widgets::QDBCombo>(f, "txtAgntClass");
        EXPECT_EQ(cls->Value().toLong(), 2);
        EXPECT_EQ(cls->text(), "Rural");
        EXPECT_TRUE(child<widgets::QDBCombo>(f, "txtAgntClub")->Value().isNull());  // 0 is no club of the list
        EXPECT_EQ(child<widgets::QDBCombo>(f, "txtCompSno")->text(), "Allianz Bajaj Life Insurance");
        EXPECT_TRUE(child<QCheckBox>(f, "chkAgntAskECS")->isChecked());
        EXPECT_EQ(child<QLineEdit>(f, "txtAgntCode")->text(), "AG-9");
        // Some field has to change, as OK does nothing on an untouched form. The value is read
        // back below to prove that the row was really written.
        type(f, "txtAgntPhnO", "2233");
        click(f, "cmdOk");
        flush();
        const auto col = [&](const char* field) {
            return value(gdbCommon, std::string("SELECT ") + field + " FROM AGENT WHERE Agnt_Sno = ?",
                         {dao::Variant(sno)});
        };
        EXPECT_EQ(col("Agnt_PhnO").toString(), "2233");  // the save happened
        EXPECT_EQ(col("Agnt_Class").toLong(), 2);
        EXPECT_EQ(col("Agnt_Club").toLong(), 0);
        EXPECT_EQ(col("Ind_Language").toString(), c.stored);
        EXPECT_TRUE(col("Agnt_AskECS").toBool());
        EXPECT_EQ(col("Agnt_Code").toString(), "AG-9");
        EXPECT_EQ(col("Brnc_Sno").toLong(), 44);  // no such branch: the code is kept
        EXPECT_EQ(col("Comp_Sno").toLong(), 3);
        EXPECT_FALSE(col("Multi_Lang").toBool());
    }
}

// ---- branches -------------------------------------------------------------------

TEST_F(MastersTest, BranchRecordsNumberingDuplicatesAndSchemeLetters)
{
    clsNBrnData d;
    d.init();
    clsNBrnUpdt u;
    u.init(gdbCommon);
    // A new common file already holds branches, so the number expected below is worked out from
    // the highest one there.
    const long highest = value(gdbCommon, "SELECT Max(Brnc_Sno) FROM BranchMaster").toLong();
    // In mode 1 the number passed in, 77, is ignored and the record starts at 1; Update replaces
    // that by the real number.
    u.Store(d, 1, 77);
    EXPECT_EQ(d.nBrncSno, 1);
    d.sBrncName = "Kalkaji PO";
    d.sBranchNameD = "Kalkaji";
    d.sContactPerson = "Suresh Chandra Prakash";
    d.bNSC = d.bRD = true;
    u.Update(d, 1);
    EXPECT_EQ(d.nBrncSno, highest + 1);
    const std::vector<dao::Variant> key{dao::Variant(d.nBrncSno)};
    // On writing, each scheme has a fixed place in a text of four: N first and R last, with blanks
    // where a scheme is not set.
    EXPECT_EQ(value(gdbCommon, "SELECT BR_BranchOf FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "N  R");
    // The contact name is cut to its first ten characters for this column.
    EXPECT_EQ(value(gdbCommon, "SELECT CNT_Title FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "Suresh Cha");
    // No city was set on the record, and it is stored as -1.
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_City FROM BranchMaster WHERE Brnc_Sno = ?", key).toLong(), -1);

    // The same name in other letters is the branch already there: nothing is added.
    clsNBrnData twin;
    twin.init();
    u.Store(twin, 1, 0);
    twin.sBrncName = "KALKAJI po";
    twin.bPPF = true;
    const long rows = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
    u.Update(twin, 1);
    EXPECT_EQ(answers.last().text, "A branch named \"Kalkaji PO\" already exists; the same name can't be added twice");
    EXPECT_EQ(answers.last().title, "Branch  Name");
    // Instead of a new row the record gets the number of the branch that is already there, so the
    // caller can go on with that one.
    EXPECT_EQ(twin.nBrncSno, d.nBrncSno);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), rows);

    // Reading goes by letter and not by place: R is third here and P fourth, and both still count.
    // Case matters, so the small n does not set bNSC.
    gdbCommon.execute("UPDATE BranchMaster SET BR_BranchOf = 'nKRP' WHERE Brnc_Sno = ?", dao::opt::None, key);
    u.Store(d, 2, d.nBrncSno);
    EXPECT_FALSE(d.bNSC);
    EXPECT_TRUE(d.bKVP && d.bRD && d.bPPF);

    // Set going before the call, because Store does not come back until the error box has been
    // closed.
    closeSysErrorSoon();
    EXPECT_THROW(u.Store(d, 2, 30000), kd::masters::testing::SysError);
    EXPECT_EQ(sysErrorText, "Abnormal Termination No. : 1290 | Procedure Name : clsNBrnUpdt:Store");
}

// A save that meets another user's branch of the same name inside a
// transaction says so only once the transaction has ended.
TEST_F(MastersTest, SameBranchOfAnotherUserIsToldAfterTheTransaction)
{
    clsNBrnData d;
    d.init();
    clsNBrnUpdt u;
    u.init(gdbCommon);
    u.Store(d, 1, 0);
    d.sBrncName = "Okhla PO";
    d.bNSC = true;
    u.Update(d, 1);
    clsNBrnData twin;
    twin.init();
    u.Store(twin, 1, 0);
    twin.sBrncName = "OKHLA po";
    const long rows = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
    // Notes for each message whether a transaction was open at that moment; an open one would keep
    // the file locked for as long as the box waits.
    std::vector<bool> openWhenShown;
    answers.onMessage([&](const widgets::Message&) { openWhenShown.push_back(dao::anyTransactionOpen()); });
    const std::size_t before = answers.count();
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        // The round before left the number of the existing branch in the record, so it is reset to
        // show that this round finds it again.
        twin.nBrncSno = 0;
        dao::Workspace ws = gdbCommon.workspace();
        ws.beginTrans();
        u.Update(twin, 1);
        // Nothing new is said inside the transaction. In the second round the count is one higher
        // only because of the message from the first.
        EXPECT_EQ(answers.count(), before + (commit ? 0u : 1u));
        if (commit)
            ws.commitTrans();
        else
            ws.rollback();
        EXPECT_EQ(answers.last().text, "A branch named \"Okhla PO\" already exists; the same name can't be added twice");
        EXPECT_EQ(answers.last().title, "Branch  Name");
        EXPECT_EQ(twin.nBrncSno, d.nBrncSno);
        EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), rows);
    }
    // One message for each round, both after the transaction had ended, whether by commit or by
    // rollback.
    EXPECT_EQ(openWhenShown, (std::vector<bool>{false, false}));
}

// A branch gone by the time it is deleted or updated ends the program with
// the system-error box, shown only after the transaction has let the file go.
TEST_F(MastersTest, GoneBranchIsToldAfterTheTransaction)
{
    clsNBrnUpdt u;
    u.init(gdbCommon);
    std::vector<bool> openAtBox;
    // Replaces the fixture's handler by one that first notes whether a transaction is open when
    // the program would end.
    endProgramBy([&] {
        openAtBox.push_back(dao::anyTransactionOpen());
        throw SysError("program ended");
    });
    struct Case {
        const char* name;
        bool callersTransaction;
        std::function<void(clsNBrnData&)> act;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"delete", false, [&](clsNBrnData& d) { u.Delete(d); }, "clsNBrnUpdt:Delete"},
        {"update", false, [&](clsNBrnData& d) { u.Update(d, 2); }, "clsNBrnUpdt:Update"},
        {"delete in a caller's transaction", true, [&](clsNBrnData& d) { u.Delete(d); }, "clsNBrnUpdt:Delete"},
        {"update in a caller's transaction", true, [&](clsNBrnData& d) { u.Update(d, 2); }, "clsNBrnUpdt:Update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsNBrnData gone;
        gone.init();
        // A number that no branch has, which plays the part of a branch deleted by somebody else.
        gone.nBrncSno = 30000;
        gone.sBrncName = "Nowhere PO";
        sysErrorText.clear();
        openAtBox.clear();
        closeSysErrorSoon();
        // Without a transaction of the caller, the box comes up within the call and SysError
        // leaves it. Inside one, the call fails with dao::Error, so the caller can roll back, and
        // the box waits until that is done.
        if (!c.callersTransaction) {
            EXPECT_THROW(c.act(gone), SysError);
        } else {
            ws().beginTrans();
            EXPECT_THROW(c.act(gone), dao::Error);
            EXPECT_TRUE(openAtBox.empty()) << "no box while the caller's transaction is open";
            ws().rollback();
        }
        // Comparing the whole vector checks two things at once: the program was ended exactly
        // once, and no transaction was open then.
        EXPECT_EQ(openAtBox, std::vector<bool>{false});
        EXPECT_EQ(sysErrorText, std::string("Abnormal Termination No. : 1290 | Procedure Name : ") + c.where);
        EXPECT_FALSE(dao::anyTransactionOpen());
    }
    // The handler above refers to openAtBox, a local of this test, so it must be replaced before
    // the test returns.
    endProgramBy([] { throw SysError("program ended"); });
}

TEST_F(MastersTest, BranchFormOnceOnlyAddReportsTheNewNumber)
{
    auto* f = new frmBranchN;
    int action = 0, code = 0;
    bool modified = false;
    QObject::connect(f, &frmBranchN::ProcessOver, [&](int a, int c, bool m) {
        action = a;
        code = c;
        modified = m;
    });
    f->Addn(true, true);
    // An untouched form closes without an error and reports number 1 with modified false, so a
    // caller has to look at the flag before using the number.
    click(f, "cmdOk");  // nothing typed: nothing stored, but it closes
    EXPECT_EQ(action, 1);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(modified);

    // The first form has closed after its one entry, so the second round needs a new one with its
    // own connection.
    f = new frmBranchN;
    QObject::connect(f, &frmBranchN::ProcessOver, [&](int a, int c, bool m) {
        action = a;
        code = c;
        modified = m;
    });
    f->Addn(true, true);
    type(f, "txtBranchNameD", "Lajpat Nagar");
    // No scheme is ticked yet, so OK refuses and the form stays open for the rest of the entry.
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Please select a branch type.");
    QTest::mouseClick(child<QCheckBox>(f, "chkRD"), Qt::LeftButton);
    type(f, "txtBrncName", "Lajpat Nagar HO");
    click(f, "cmdOk");
    EXPECT_EQ(action, 1);
    EXPECT_TRUE(modified);
    EXPECT_GT(code, 1);
    // The new number is given twice, in the signal and in this global, and the two must agree.
    EXPECT_EQ(ui::glNewMastCode, code);
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = ?", {dao::Variant(code)})
                  .toString(),
              "Lajpat Nagar");
}

// A branch that the agent master or an account still names is not deleted.
TEST_F(MastersTest, BranchInUseCannotBeDeleted)
{
    const std::int16_t grp = storeNorthGroup();
    // Three branches of a new common file: the first is going to be named by the agent master, the
    // second by an account, the third by nobody.
    const std::int16_t used = 5, inAccount = 6, free = 7;
    AgentSchemeValues v;
    v.since = dao::Date::fromYmd(2026, 1, 1);
    v.renewal = dao::Date::fromYmd(2026, 12, 31);
    v.branch = used;
    StoreAgentMaster(gdbCommon, grp, 6, v);
    // The accounts file of group 3, the number of the group stored above. BranchUsedBy is given
    // only a branch number and finds this file by itself.
    dao::Database pos = ws().openDatabase(gsDataFolder + "/POS03.QDW");
    pos.execute("INSERT INTO RD_Main (Brnc_Sno) VALUES (?)", dao::opt::None, {dao::Variant(inAccount)});
    pos.close();

    // The answer is the text that goes into the refusal on the form; an empty text means the
    // branch may be deleted.
    EXPECT_EQ(BranchUsedBy(used), "the agent master");
    EXPECT_EQ(BranchUsedBy(inAccount), "the RD accounts (POS03.QDW)");
    EXPECT_EQ(BranchUsedBy(free), "");

    // Deletes the way a user does. A refused delete leaves the form open, so it is closed here;
    // after a successful one there is nothing left to close.
    auto deleteThrough = [&](std::int16_t sno) {
        auto* f = new frmBranchN;
        f->Altr(sno, true, true);
        click(f, "cmdDelete");
        const bool open = f->isVisible();
        if (open) f->close();
    };
    const std::vector<dao::Variant> k1{dao::Variant(inAccount)};
    deleteThrough(inAccount);
    EXPECT_EQ(answers.last().text, "This branch cannot be deleted: it is still used by the RD accounts (POS03.QDW).");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Sno = ?", k1), 1);

    // Only a branch not in use gets as far as the question, so the Yes is scripted for the second
    // delete alone.
    answers.yes();
    deleteThrough(free);
    EXPECT_EQ(answers.last().text, "Are you sure, you wish to delete this Entity?");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Sno = ?", {dao::Variant(free)}), 0);
}

// ---- banks and cash limits -----------------------------------------------------

TEST_F(MastersTest, BankMasterNumbersAndDuplicates)
{
    // Numbers start at 1 in an empty table.
    EXPECT_EQ(NextBankSno(gdbCommon), 1);
    auto* f = new frmBankMaster;
    int reported = -1;
    QObject::connect(f, &frmBankMaster::ProcessOver, [&](int n) { reported = n; });
    f->NewBank();
    // The blanks around the code are dropped before it is stored, as the check below shows.
    type(f, "txtBankCode", "  SBI ");
    type(f, "txtBankName", "State Bank of India");
    click(f, "cmdOk");
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(value(gdbCommon, "SELECT Bank_Code FROM Bank_Mast WHERE Bank_Sno = 1").toString(), "SBI");

    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (7, 'PNB', 'Punjab National')");
    // The next number is one above the highest: with 1 and 7 in the table it is 8, and the gap
    // from 2 to 6 is not filled.
    EXPECT_EQ(NextBankSno(gdbCommon), 8);
    f = new frmBankMaster;
    f->NewBank();
    // Codes are compared without regard to case, so "sbi" meets the stored "SBI".
    type(f, "txtBankCode", "sbi");
    type(f, "txtBankName", "Another");
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Duplicate Bank Code");
    type(f, "txtBankCode", "");
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Please enter Bank Code");
    answers.yes();  // Quit Y/N: the typing goes
    f->close();
    // A bank saved under its own code and name passes.
    std::string msg;
    // The code PNB belongs to bank 7 itself, so it is no duplicate here. The bank's number comes
    // back and msg stays empty.
    EXPECT_EQ(StoreBank(gdbCommon, 7, "PNB", "Punjab National Bank", msg), 7);
    EXPECT_EQ(msg, "");
}

namespace {
// The bank form's store as the form's save calls it.
struct BankStore : frmBankMaster {
    using frmBankMaster::store;
};
}  // namespace

// Another user's bank of the same code, met inside the save's transaction, is
// told once that transaction has rolled back; nothing is written.
TEST_F(MastersTest, BankRefusedInsideTheSaveIsToldAfterTheRollback)
{
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (7, 'PNB', 'Punjab National')");
    auto* f = new BankStore;
    f->NewBank();
    std::vector<bool> openWhenShown;
    answers.onMessage([&](const widgets::Message&) { openWhenShown.push_back(dao::anyTransactionOpen()); });
    const std::size_t before = answers.count();
    // Plays the transaction that the form's save would have open around store().
    ws().beginTrans();
    // The refusal leaves store() as an exception, which makes the caller roll back. The message is
    // held until then, so the count stays the same up to the rollback.
    EXPECT_THROW(f->store({{"Bank_Code", dao::Variant("pnb")}, {"Bank_Name", dao::Variant("Another")}}, true),
                 ui::EntryRefused);
    EXPECT_EQ(answers.count(), before);
    ws().rollback();
    ASSERT_EQ(answers.count(), before + 1);
    EXPECT_EQ(answers.last().text, "Duplicate Bank Code");
    EXPECT_EQ(openWhenShown, std::vector<bool>{false});
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM Bank_Mast"), 1);
    f->close();
    flush();
}

TEST_F(MastersTest, CashLimitOnePerSchemeAndType)
{
    openOneGroupAgency();
    // The scheme name is matched without regard to case and outer blanks; a name that is no scheme
    // gives 0.
    EXPECT_EQ(CashLimitSchemeCode(" senior citizen "), 11);
    EXPECT_EQ(CashLimitSchemeCode("SB"), 0);

    frmCashLimit f;
    auto* schemes = child<QComboBox>(&f, "cmbSchm");
    // Asked for a limit before a scheme is chosen, the form refuses and shows nothing.
    f.ShowLimit();
    EXPECT_EQ(answers.last().text, "Invalid Scheme Type Selection");
    schemes->setCurrentText("MIS");
    // Takes over the scheme now in the box: MIS gives code 8 and account type 2, the pair under
    // which the limit is stored.
    f.SchemeSetup();
    EXPECT_EQ(f.schemeCode(), 8);
    EXPECT_EQ(f.accountType(), 2);
    // With no limit stored the box shows 0. The -1 would show up only if the box were blank, which
    // is a different thing.
    EXPECT_EQ(child<widgets::IntBox>(&f, "mhIntMaxLimit")->value().value_or(-1), 0);
    type(&f, "mhIntMaxLimit", "0");
    click(&f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Maximum Limit is Greater than 0");
    // Saving twice for the same scheme and type must change the one row and not add a second, so
    // 45000 replaces 20000.
    for (const char* amount : {"20000", "45000"}) {
        type(&f, "mhIntMaxLimit", amount);
        click(&f, "cmdOk");
    }
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT WHERE Schm_Idno = 8 AND Ac_Type = 2"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Cash_Limit FROM CASH_LIMIT WHERE Schm_Idno = 8").toCurrency(),
              dao::Currency::fromWhole(45000));
}

// Opening the scheme list of a fresh form and leaving it says nothing; a
// scheme typed that is none is told once.
TEST_F(MastersTest, CashLimitSchemeListOpensWithoutAMessage)
{
    openOneGroupAgency();
    auto* f = new frmCashLimit;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    f->activateWindow();
    // The messages depend on focus moving between the boxes, which works only once the window is
    // really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto* schemes = child<QComboBox>(f, "cmbSchm");
    auto* limit = child<widgets::IntBox>(f, "mhIntMaxLimit");
    answers.clear();
    schemes->lineEdit()->setFocus();
    QApplication::processEvents();
    // The list opened with a click on the box's arrow, then closed unused.
    QTest::mouseClick(schemes, Qt::LeftButton, {}, QPoint(schemes->width() - 5, schemes->height() / 2));
    // Gives the list time to open; the check after it makes sure that the silence tested below is
    // not that of a list that never opened.
    QTest::qWait(50);
    EXPECT_TRUE(schemes->view()->isVisible());
    schemes->hidePopup();
    QApplication::processEvents();
    limit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;

    schemes->lineEdit()->setFocus();
    // SB is no scheme of this form; the test above gets code 0 for it.
    QTest::keyClicks(schemes->lineEdit(), "SB");
    limit->setFocus();
    QApplication::processEvents();
    // A second visit to the box without new typing must not repeat the message, so the count stays
    // at 1.
    schemes->lineEdit()->setFocus();
    limit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Scheme Selection");
    f->close();
    flush();
}

// The branch form opened from the agent master gives the agent master back,
// enabled and in front, once it closes.
TEST_F(MastersTest, AgentMasterComesBackAfterItsBranchForm)
{
    storeRaviKumar();
    // Builds a stack of three windows: the agency form, the agent master on top of it, then the
    // branch form. Each one disables the window it was opened from.
    auto* agency = new frmAgency;
    agency->setAttribute(Qt::WA_DeleteOnClose);
    agency->show();
    choose(agency, "txtAgntAgrp", "North Group");
    child<QTabWidget>(agency, "SSTab1")->setCurrentIndex(2);
    QTest::mouseClick(child<QCheckBox>(agency, "chkAgntAsk2"), Qt::LeftButton);
    click(agency, "cmdRD");
    auto* am = topLevel<frmAgentMaster>("frmAgentMaster");
    ASSERT_NE(am, nullptr);
    am->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(am));
    auto* branchBox = child<widgets::QDBCombo>(am, "QDBBranch");
    branchBox->setFocus();
    // The Insert key in the branch combo opens the form for a new branch.
    QTest::keyClick(branchBox, Qt::Key_Insert);
    auto* branch = topLevel<frmBranchN>("frmBranchN");
    ASSERT_NE(branch, nullptr);
    EXPECT_FALSE(am->isEnabled());
    branch->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(branch));
    type(branch, "txtBrncName", "Saket");
    type(branch, "txtBranchNameD", "Saket");
    child<QCheckBox>(branch, "chkRD")->setChecked(true);
    click(branch, "cmdOk");
    // Closing and handing the focus back take some turns of the event loop; flush() then deletes
    // the closed form.
    QTest::qWait(50);
    flush();
    EXPECT_EQ(topLevel<frmBranchN>("frmBranchN"), nullptr);
    EXPECT_TRUE(am->isEnabled());
    // Only the window directly below is given back: the agent master is still open, so the agency
    // form stays disabled.
    EXPECT_FALSE(agency->isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(am));
    EXPECT_EQ(QApplication::activeWindow(), am);
    am->close();
    agency->close();
    flush();
}

TEST_F(MastersTest, AgentMasterFormForAnOpenAgency)
{
    int current = 0;
    AgencyServiceCalls s;
    s.makeAgentCurrent = [&](int n) { current = n; };
    useAgencyServices(s);
    int action = -1, code = -1;
    bool modified = false;
    // Records the last report of a form. It refers to the locals above, so the forms watched must
    // not report after this test has ended.
    auto watch = [&](frmAgentMaster* f) {
        QObject::connect(f, &frmAgentMaster::ProcessOver, [&](int a, int c, bool m) {
            action = a;
            code = c;
            modified = m;
        });
    };

    // No agency group yet: the form says so and reports back at once.
    gsPosFile.clear();
    auto* none = new frmAgentMaster;
    watch(none);
    none->setTarget(5);
    none->Menu(1, 5, 0);
    EXPECT_EQ(answers.last().text, "Define Agent Group....");
    // The refused form still reports, with action 0, so an opener waiting for the signal is not
    // left hanging.
    EXPECT_EQ(action, 0);
    EXPECT_FALSE(none->isVisible());
    delete none;

    data::ComnConvZenw::SetPosDbPath("03");
    // Fixes today's date for the rest of the test; the start date and the renewal worked out from
    // it would otherwise change from day to day.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0));
    auto* f = new frmAgentMaster;
    watch(f);
    f->setTarget(5);
    f->Menu(1, 2, 0);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "SAS Agent Master Details");
    EXPECT_EQ(child<QLineEdit>(f, "txtAgentSince")->text().toStdString(), "17/12/2026");
    EXPECT_EQ(child<QLineEdit>(f, "txtRenewalDate")->text().toStdString(), "16/12/2027");
    type(f, "txtAuthorityNo", "SAS-1");
    // An authority number without a certificate number is not enough: OK refuses and the form
    // keeps what was typed.
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Please enter the Agent Certificate Number.");
    EXPECT_EQ(answers.last().title, "VELTRA");
    type(f, "txtCertificateNo", "SC-1");
    click(f, "cmdOk");
    EXPECT_EQ(action, 1);
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(modified);
    // A stored entry also makes the agent the current one, through the service.
    EXPECT_EQ(current, 5);
    // This form covers several schemes at once, so the one certificate number typed is stored in
    // the columns of these four.
    for (const char* p : {"NSC", "FD", "MIS", "KVP"})
        EXPECT_EQ(value(gdbCommon, std::string("SELECT ") + p + "_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 5")
                      .toString(),
                  "SC-1")
            << p;
}

// A new agent's renewal falls a year less a day after the start: a year of
// 366 days when a 29 February lies within it. The form opens on today's date
// and works the renewal out again when another start is typed.
TEST_F(MastersTest, AgentMasterRenewalIsAYearLessADayAfterTheStart)
{
    data::ComnConvZenw::SetPosDbPath("03");
    // Counted in days, each of these renewals is the start plus 365, because the 366-day year from
    // the start loses one day: 01/03/2027 plus 365 is 29/02/2028. Starting on 29 February 2028
    // gives 28/02/2029 in the same way.
    const struct {
        dao::Date today;
        const char* since;
        const char* renewal;
    } opened[] = {
        {dao::Date::fromYmdHms(2028, 2, 29, 10, 0, 0), "29/02/2028", "28/02/2029"},
        {dao::Date::fromYmdHms(2028, 2, 28, 10, 0, 0), "28/02/2028", "27/02/2029"},
        {dao::Date::fromYmdHms(2027, 3, 1, 10, 0, 0), "01/03/2027", "29/02/2028"},
        {dao::Date::fromYmdHms(2027, 12, 31, 10, 0, 0), "31/12/2027", "30/12/2028"},
    };
    for (const auto& c : opened) {
        SCOPED_TRACE(c.since);
        // The clock is set inside the loop and before the form is made, since the form takes its
        // start date from it on opening.
        const dao::ClockScope clock(c.today);
        auto* f = new frmAgentMaster;
        f->setTarget(5);
        f->Menu(1, 2, 0);
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(child<QLineEdit>(f, "txtAgentSince")->text().toStdString(), c.since);
        EXPECT_EQ(child<QLineEdit>(f, "txtRenewalDate")->text().toStdString(), c.renewal);
        delete f;
    }

    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0));
    auto* f = new frmAgentMaster;
    f->setTarget(5);
    f->Menu(1, 2, 0);
    ASSERT_TRUE(f->isVisible());
    QApplication::setActiveWindow(f);
    // The last two starts have no 29 February in their year, so only 364 days are added:
    // 01/04/2026 gives 31/03/2027. In the fourth case the leap day falls after the renewal,
    // 14/01/2028, and does not count.
    const struct {
        const char* since;
        const char* renewal;
    } typed[] = {
        {"29/02/2028", "28/02/2029"}, {"29/02/2024", "28/02/2025"}, {"01/03/2027", "29/02/2028"},
        {"15/01/2027", "14/01/2028"}, {"01/04/2026", "31/03/2027"},
    };
    for (const auto& c : typed) {
        type(f, "txtAgentSince", c.since);
        // The renewal is worked out again when the start box is left, not while typing, hence the
        // Tab.
        QTest::keyClick(child<QLineEdit>(f, "txtAgentSince"), Qt::Key_Tab);
        EXPECT_EQ(child<QLineEdit>(f, "txtRenewalDate")->text().toStdString(), c.renewal) << c.since;
    }
    delete f;
}

// A date box holding text that is no date is told as invalid, a blank one
// as missing; either way nothing is stored and the form stays.
TEST_F(MastersTest, AgentMasterTellsAnInvalidDateFromAMissingOne)
{
    AgencyServiceCalls s;
    s.makeAgentCurrent = [](int) {};
    useAgencyServices(s);
    data::ComnConvZenw::SetPosDbPath("03");
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtAgentSince", "31/02/2026", "Invalid Agency Start Date."},
        {"txtAgentSince", "", "Please enter the Agency Start Date."},
        {"txtRenewalDate", "31/02/2026", "Invalid Agency Renewal Date."},
        {"txtRenewalDate", "", "Please enter the Agency Renewal Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        QPointer<frmAgentMaster> f = new frmAgentMaster;
        f->setTarget(5);
        f->Menu(1, 5, 0);
        ASSERT_TRUE(f->isVisible());
        // The form is filled in correctly first and one box is spoilt afterwards, so the message
        // can only be about that box. The start is typed before the renewal, because a new start
        // works the renewal out again.
        type(f, "txtAgentSince", "01/04/2026");
        type(f, "txtRenewalDate", "31/03/2027");
        type(f, "txtAuthorityNo", "RD-A");
        type(f, "txtCertificateNo", "RD-C");
        type(f, c.box, c.text);
        // Leaving a box may already have given a message; clearing here means the one counted
        // below comes from OK.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "VELTRA");
        EXPECT_TRUE(f->isVisible());
        // The refused text stays in the box, so the user can correct it.
        EXPECT_EQ(child<QLineEdit>(f, c.box)->text().toStdString(), c.text);
        EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster WHERE Agnt_Sno = 5"), 0);
        answers.yes();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // If closing has only hidden the form, it is still there and is deleted here; if closing
        // has deleted it, the QPointer is null and nothing happens.
        if (f) delete f.data();
    }
}

TEST_F(MastersTest, BranchFormBrowsesWithTheToolbarKeys)
{
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD, BR_BranchOf, BR_TYPE) "
                      "VALUES (1, 'Head Office', 'Head Office', 'N', 0)");
    auto* f = new frmBranchN;
    // The menu opens the form for a new branch, mode 1; moving to a stored branch turns it into an
    // edit, mode 2.
    f->Menu(true);
    EXPECT_EQ(f->mode(), 1);
    f->ProcessEditMove("MoveFirst");
    EXPECT_EQ(f->mode(), 2);
    EXPECT_GT(f->currentNumber(), 0);
    // The number of the first branch is not assumed: the name on the form is compared with the row
    // of whatever number the form reports.
    const std::string shown =
        value(gdbCommon, "SELECT Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = ?", {dao::Variant(f->currentNumber())})
            .toString();
    EXPECT_EQ(child<QLineEdit>(f, "txtBranchNameD")->text().toStdString(), shown);
    f->ProcessEditMove("Sideways");
    EXPECT_EQ(answers.last().text, "This movement is not possible.");

    f->Altr(1, false, true);
    ASSERT_EQ(f->currentNumber(), 1);
    click(f, "cmdDelete");
    // Branch 1 is refused with a message that names no user of it, unlike the one for a branch
    // still in use.
    EXPECT_EQ(answers.last().text, "This branch cannot be deleted.");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Sno = 1"), 1);

    child<QComboBox>(f, "cboOfficeType")->setCurrentIndex(1);
    type(f, "txtPPhone", "011-2345");
    click(f, "cmdOk");
    EXPECT_EQ(value(gdbCommon, "SELECT BR_Phone FROM BranchMaster WHERE Brnc_Sno = 1").toString(), "011-2345");
    // The position in the office type combo is what is stored, so choosing the second entry writes
    // 1.
    EXPECT_EQ(value(gdbCommon, "SELECT BR_TYPE FROM BranchMaster WHERE Brnc_Sno = 1").toLong(), 1);
    // After a bank is shown, a new entry starts as a bank too.
    f->Altr(1, false, true);
    f->ProcessEditMove("AddNew");
    EXPECT_EQ(f->mode(), 1);
    // Adding clears the texts but keeps the office type, so entries of one kind can be made one
    // after another.
    EXPECT_EQ(child<QLineEdit>(f, "txtBranchNameD")->text(), "");
    EXPECT_EQ(child<QComboBox>(f, "cboOfficeType")->currentIndex(), 1);
    f->close();
}

TEST_F(MastersTest, BankMasterMenuRoadAddsOneAfterAnother)
{
    auto* f = new frmBankMaster;
    f->Menu();
    answers.no();
    click(f, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(f->isVisible());
    // Opened from the menu, the form stays after a save and empties its boxes for the next bank;
    // opened with NewBank() it is there for a single one.
    for (const char* name : {"Canara Bank", "Indian Bank"}) {
        // The first three letters serve as the code, which gives the two banks different ones.
        type(f, "txtBankCode", QString(name).left(3));
        type(f, "txtBankName", name);
        click(f, "cmdOk");
        EXPECT_EQ(child<QLineEdit>(f, "txtBankCode")->text(), "");
    }
    EXPECT_EQ(value(gdbCommon, "SELECT Bank_Name FROM Bank_Mast WHERE Bank_Sno = 2").toString(), "Indian Bank");
    // Cleared by the save and untouched since: nothing to lose, nothing asked.
    answers.clear();
    click(f, "cmdCancel");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->isVisible());
}

// Closed from outside (its window's close box, Close All Forms), a bank
// master holding typing not saved asks "Quit Y/N" as its Cancel does; No
// keeps it open with the typing, and the opener hears nothing yet.
TEST_F(MastersTest, BankMasterClosedFromOutsideAsksBeforeTheTypingIsLost)
{
    // Both ways of opening the form are tried with and without typing, since the question must
    // depend on the typing and not on the way in.
    struct Case {
        const char* what;
        bool comboRoad;
        const char *code, *name;  // "" : nothing typed
        bool asks;
    };
    const Case cases[] = {
        {"menu road, typed", false, "ZZ9", "Unsaved Bank", true},
        {"combo road, typed", true, "ZZ9", "Unsaved Bank", true},
        {"menu road, untouched", false, "", "", false},
        {"combo road, untouched", true, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form may delete itself on closing, so it is watched through a QPointer and not a
        // bare pointer.
        QPointer<frmBankMaster> f = new frmBankMaster;
        std::vector<int> reported;
        QObject::connect(f, &frmBankMaster::ProcessOver, [&](int n) { reported.push_back(n); });
        if (c.comboRoad) f->NewBank();
        else f->Menu();
        if (*c.code) type(f, "txtBankCode", c.code);
        if (*c.name) type(f, "txtBankName", c.name);
        answers.clear();
        if (c.asks) {
            answers.no();
            f->close();
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "Quit Y/N");
            EXPECT_EQ(answers.last().title, "Bank Master");
            ASSERT_FALSE(f.isNull());
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(child<QLineEdit>(f, "txtBankCode")->text(), c.code);
            EXPECT_EQ(child<QLineEdit>(f, "txtBankName")->text(), c.name);
            EXPECT_TRUE(reported.empty()) << "a form kept open reports nothing";
            // Replaces the No from before, so the close below goes through.
            answers.yes();
        }
        f->close();
        // Two questions in the typed cases, one answered No and one Yes; none where nothing was
        // typed.
        EXPECT_EQ(answers.count(), c.asks ? 2u : 0u);
        EXPECT_FALSE(f && f->isVisible());
        // 0 stands for no bank. The refused close must not have reported as well, or the vector
        // would hold two entries.
        EXPECT_EQ(reported, std::vector<int>{0}) << "its end is reported once, with no bank";
        EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM Bank_Mast"), 0);
        flush();
    }
}

// The cash-limit form's Close closes at once, asking nothing, with a limit typed.
TEST_F(MastersTest, CashLimitCloseAsksNothing)
{
    openOneGroupAgency();
    auto* f = new frmCashLimit;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    child<QComboBox>(f, "cmbSchm")->setCurrentText("MIS");
    // Loads the limit of the chosen scheme first, so the amount typed afterwards is a real entry
    // that Close throws away.
    f->SchemeSetup();
    type(f, "mhIntMaxLimit", "50000");
    answers.clear();
    // Taken before the click, because f may no longer be used once the form has closed and been
    // deleted.
    QPointer<frmCashLimit> guard = f;
    click(f, "cmdClose");
    EXPECT_EQ(answers.count(), 0u);
    flush();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT"), 0);
}

// A dialog run modally goes to the runner set here, else to the kit's window
// runner (the one the account windows run under), else to its own exec.
TEST_F(MastersTest, ADialogRunsUnderTheKitsWindowRunnerWhenNoneIsSetHere)
{
    QDialog dialog;
    std::vector<std::string> ran;
    // Setting a runner returns the one before it, which is kept and put back below; the runner is
    // shared by the tests that follow.
    const ui::WindowRunner before = ui::setWindowRunner([&](QWidget* w) {
        ran.push_back("kit " + w->objectName().toStdString());
        return 7;
    });
    dialog.setObjectName("dlgAsked");
    // With no runner set here, the dialog goes to the kit's one, and its result, 7, comes back
    // unchanged.
    EXPECT_EQ(runModal(&dialog), 7);
    // The runner set here comes first although the kit's one is still in place, so the result is
    // now 3.
    setModalRunner([&](QDialog* d) {
        ran.push_back("masters " + d->objectName().toStdString());
        return 3;
    });
    EXPECT_EQ(runModal(&dialog), 3);
    setModalRunner({});
    ui::setWindowRunner(before);
    // Exactly two entries: each run went to one runner only and was not passed on to the other.
    EXPECT_EQ(ran, (std::vector<std::string>{"kit dlgAsked", "masters dlgAsked"}));
}
