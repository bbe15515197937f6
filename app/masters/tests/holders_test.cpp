// The guardian / joint-holder dialog as an account form drives it: the
// values it hands back after OK and Cancel, its modes, its pick lists, and
// the account's holder row written in the save's transaction.
#include "fixture.h"
#include "form_keys.h"

#include <masters/holders.h>

#include <kd/data/agency_file.h>
#include <kd/data/rules_ids.h>
#include <kd/data/scheme_tables.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>

#include <kit/dialogs.h>

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace kd::masters::testing {
namespace {

using dao::Date;

// Gives the tests two databases and a family of subscribers, and a way to act on the dialog while
// it is up. Menu blocks until the dialog closes, so openDialog swaps the modal loop for a function
// that runs the test's own steps. A test then reads the outcome from the AccountHolders it passed
// in, which is both input and output, or from BH_Holder.
class HoldersTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT00.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gdbPos = ws().createDatabase(gsDataFolder + "/POS00.QDW");
        // A fatal failure here makes the test framework skip the test body, so no test goes on
        // against half-made tables.
        ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
        // The subscriber (10) and two of his family (11, 12); 20 is of another family.
        addIndividual(10, 7, "Ramesh Kumar", "12 Civil Lines", "Near The Big Old Water Tank, Sector 4");
        // The birth date and title differ from the defaults, so the test that picks this person
        // can tell that both were copied from this row.
        addIndividual(11, 7, "Sita Devi", "12 Civil Lines", "Sector 4", Date::fromYmd(1990, 3, 4), 8);
        addIndividual(12, 7, "Arun Kumar", "3 Mall Road", "", Date::fromYmd(2012, 6, 1), 7);
        addIndividual(20, 9, "Outsider Lal", "9 Ring Road", "");
    }

    // Indv_NmPst gets the name with "/A" added, so a test can tell the two name columns apart: the
    // individuals list is chosen from as "Sita Devi/A" while the name box receives "Sita Devi". A
    // date left out is the zero date, meaning none.
    static void addIndividual(int sno, int family, const std::string& name, const std::string& add1,
                              const std::string& add2, Date dob = Date(), int title = 5)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2, "
                         "Indv_Add3, Indv_Add4, Indv_Dob, Indv_Ttle) VALUES (?, ?, ?, ?, ?, ?, 'Delhi', '', ?, ?)",
                         dao::opt::FailOnError, {sno, family, name, name + "/A", add1, add2, dob, title});
    }
    // The fixed values tell the two holders of a row apart: title 6 and "Row Street" for the
    // first; relation 2, title 3 and "Second Street" for the second, even when name2 is empty.
    // Columns not named here stay unset, and tests rely on them loading as blank lines and no
    // second date. The subscriber is a Variant so that a test can store Null.
    static void addHolderRow(int serial, int scheme, int account, dao::Variant indv, const std::string& name,
                             int relation, const std::string& name2 = {}, dao::Variant dob = Date::fromYmd(1980, 1, 2))
    {
        gdbPos.execute("INSERT INTO BH_Holder (BH_SrNo, Scheme, Schm_Idno, Indv_Sno, BH_Name, BH_Relation, BH_Title, "
                       "BH_Add1, BH_Dob, BH_Name_1, BH_Relation_1, BH_Title_1, BH_Add1_1) "
                       "VALUES (?, ?, ?, ?, ?, ?, 6, 'Row Street', ?, ?, 2, 3, 'Second Street')",
                       dao::opt::FailOnError, {serial, scheme, account, indv, name, relation, dob, name2});
    }

    // Opens the dialog as an account form does; `drive` acts on it while it is up.
    void openDialog(std::uint8_t scheme, std::int32_t account, std::uint8_t type, AccountHolders& holders,
                    const std::function<void(frmBH_Holder&)>& drive, std::int32_t indv = 10)
    {
        // The subscriber must be set before Menu runs, because the address of a new account and
        // the family offered in the lists are found from it.
        frmBH_Holder dialog;
        dialog.iIndv = indv;
        bool ran = false;
        // Stands in for the dialog's own event loop. The wait for activation matters because the
        // tests move the focus and send keys, which need an active window. The result is read
        // after the drive has closed the dialog, as a real modal run would return it.
        setModalRunner([&](QDialog* d) {
            ran = true;
            d->show();
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            drive(dialog);
            // The drive has to end with an OK or Cancel that really closes the dialog. If it does
            // not, this reports it and the hide below lets the run finish.
            EXPECT_FALSE(d->isVisible()) << "the dialog was left open";
            d->hide();
            return d->result();
        });
        // The holders are written by the time this returns, so callers check them after openDialog
        // and not inside the drive.
        dialog.Menu(scheme, account, type, holders);
        // The runner holds references to locals of this method, so it must be taken out before
        // they go.
        setModalRunner({});
        // Without this, a Menu that returned before showing anything would skip the checks in the
        // drive and the test would still pass.
        EXPECT_TRUE(ran);
    }

    // The first holder has a different value in each field, so swapped fields show up in a
    // comparison; the second has blank lines and no date, so those are covered as well.
    static AccountHolders someHolders()
    {
        AccountHolders h;
        // The order is name, relation, the four address lines, birth date, title.
        h.first = {"Opener Name", 4, "O1", "O2", "O3", "O4", Date::fromYmd(1970, 5, 6), 7};
        h.second = {"Opener Second", 5, "S1", "", "", "", Date(), 6};
        return h;
    }
};

// Account 0 is one not saved yet. The subscriber's address replaces the line passed in, and Cancel
// still hands back what loading put in both panels, including the one guardian mode keeps hidden.
TEST_F(HoldersTest, NewAccountOpensBlankAtTheSubscribersAddressAndCancelHandsThatBack)
{
    AccountHolders h;
    h.first.add1 = "Passed line";
    openDialog(5, 0, 5, h, [](frmBH_Holder& d) {
        EXPECT_EQ(d.txtName(0)->text(), "");
        EXPECT_EQ(d.txtPAdd(1, 0)->text(), "12 Civil Lines");
        // Filling the boxes on opening does not count as a change; otherwise Cancel would ask
        // before closing.
        EXPECT_FALSE(d.changed());
        click(&d, "cmdCancel");
    });
    HolderEntry expected;
    // The subscriber's 40-character address line is cut to the 30 the holder column holds.
    expected.add1 = "12 Civil Lines";
    // "Near The Big Old Water Tank, " is 29 characters, so the 30th and last one kept is the S of
    // "Sector 4".
    expected.add2 = "Near The Big Old Water Tank, S";
    expected.add3 = "Delhi";
    EXPECT_EQ(h.first, expected);
    EXPECT_EQ(h.second, expected);
}

// No INDIVIDUAL row has the number 999, so there is no address to put over the one passed in, and
// the first and fourth lines come back unchanged.
TEST_F(HoldersTest, NewAccountOfAnUnknownSubscriberKeepsTheAddressPassedIn)
{
    AccountHolders h;
    h.first.add1 = "Passed line";
    h.first.add4 = "Passed four";
    openDialog(5, 0, 5, h, [](frmBH_Holder& d) { click(&d, "cmdCancel"); }, 999);
    EXPECT_EQ(h.first.add1, "Passed line");
    EXPECT_EQ(h.first.add4, "Passed four");
    EXPECT_EQ(h.first.name, "");
}

TEST_F(HoldersTest, OkHandsBackWhatWasTypedAndAReopenedUnsavedAccountShowsIt)
{
    AccountHolders h;
    openDialog(5, 0, 5, h, [](frmBH_Holder& d) {
        type(&d, "txtName_0", "Mohan Lal");
        // The lists are chosen from by text but hand back codes: this one gives 4 and the title
        // below gives 7.
        choose(&d, "qdbRelation_0", "Father  ");
        choose(&d, "qdbTitle_0", "Shri      ");
        type(&d, "txtPAdd2_0", "  Old Fort  ");
        type(&d, "txtPAdd3_0", "    ");
        type(&d, "MhDdob_0", "15/08/1960");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.first.name, "Mohan Lal");
    EXPECT_EQ(h.first.relation, 4);
    EXPECT_EQ(h.first.title, 7);
    EXPECT_EQ(h.first.add1, "12 Civil Lines");
    EXPECT_EQ(h.first.add2, "  Old Fort  ") << "a line with text is kept as typed";
    EXPECT_EQ(h.first.add3, "") << "a line of blanks is no line";
    EXPECT_EQ(h.first.dob, Date::fromYmd(1960, 8, 15));
    // The hidden second panel goes back as loading filled it, with the default title.
    EXPECT_EQ(h.second.name, "");
    EXPECT_EQ(h.second.title, 5);

    // The next call writes into the same object, so a copy is needed to compare with.
    const AccountHolders entered = h;
    // The account is still 0, yet now the passed values win over the subscriber's address. The
    // third line was blanked, and the comparison after this call would fail if "Delhi" came back
    // into it.
    openDialog(5, 0, 5, h, [](frmBH_Holder& d) {
        EXPECT_EQ(d.txtName(0)->text(), "Mohan Lal");
        EXPECT_EQ(d.qdbRelation(0)->Value().toLong(), 4);
        EXPECT_EQ(d.mhDdob(0)->text(), "15/08/1960");
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(h, entered);
}

TEST_F(HoldersTest, OkWithNothingChosenGivesNoRelationTitleFiveAndNoDate)
{
    AccountHolders h;
    openDialog(7, 0, 3, h, [](frmBH_Holder& d) {
        type(&d, "txtName_0", "First");
        // February has no 31st, so the box holds text that is not a date, and OK hands back the
        // zero date instead of refusing.
        type(&d, "MhDdob_0", "31/02/1999");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.first.relation, 0);
    EXPECT_EQ(h.first.title, 5);
    EXPECT_TRUE(h.first.dob.isZero());
    EXPECT_EQ(h.second.title, 5);
}

// The opener passes a full set of other values, so any field not taken from the stored row would
// show one of them.
TEST_F(HoldersTest, SavedAccountOpensWithItsStoredRowWhateverWasPassed)
{
    addHolderRow(1, 5, 300, 10, "Stored First", 3, "Stored Second", Date::fromYmd(1899, 12, 31));
    AccountHolders h = someHolders();
    openDialog(5, 300, 3, h, [](frmBH_Holder& d) {
        EXPECT_EQ(d.txtName(1)->text(), "Stored Second");
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(h.first.name, "Stored First");
    EXPECT_EQ(h.first.relation, 3);
    EXPECT_EQ(h.first.title, 6);
    EXPECT_EQ(h.first.add1, "Row Street");
    // The row has no second line, and that blank replaces the "O2" passed in: the row is taken as
    // a whole, not merged with the opener's values.
    EXPECT_EQ(h.first.add2, "");
    EXPECT_TRUE(h.first.dob.isZero()) << "a date not after 31/12/1899 is no date";
    EXPECT_EQ(h.second.name, "Stored Second");
    EXPECT_EQ(h.second.relation, 2);
    EXPECT_EQ(h.second.title, 3);
}

TEST_F(HoldersTest, OkOnAnUntouchedStoredRowHandsItBackAsStored)
{
    // No relation (0) and no second date (Null) show blank and come back as they were.
    addHolderRow(1, 5, 300, 10, "Stored First", 0, "Stored Second");
    AccountHolders h;
    openDialog(5, 300, 3, h, [](frmBH_Holder& d) {
        // Dates show day first, so the stored 2 January 1980 must not read as 1 February.
        EXPECT_EQ(d.mhDdob(0)->text(), "02/01/1980");
        EXPECT_EQ(d.mhDdob(1)->text(), "");
        EXPECT_EQ(d.qdbRelation(0)->Text(), "");
        EXPECT_EQ(d.txtPAdd(1, 1)->text(), "Second Street");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.first, (HolderEntry{"Stored First", 0, "Row Street", "", "", "", Date::fromYmd(1980, 1, 2), 6}));
    EXPECT_EQ(h.second, (HolderEntry{"Stored Second", 2, "Second Street", "", "", "", Date(), 3}));
}

// A holder row is found by scheme and account together, so the row of scheme 7 must not answer for
// account 300 of scheme 5. With no row, the opener's values stay, and the subscriber's address
// does not replace them.
TEST_F(HoldersTest, SavedAccountWithoutARowKeepsTheOpenersValuesOnCancel)
{
    addHolderRow(1, 7, 300, 10, "Other Scheme", 3);  // same identifier, another scheme
    AccountHolders h = someHolders();
    openDialog(5, 300, 3, h, [](frmBH_Holder& d) {
        EXPECT_EQ(d.txtName(0)->text(), "Opener Name");
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(h, someHolders());
}

// Scheme and type decide the mode together: type 3 means a spouse under scheme 11 but joint
// holders under scheme 5. Only the joint holder cases show the second panel and the choice of how
// to select a holder.
TEST_F(HoldersTest, ModeFollowsTheSchemeAndTheAccountType)
{
    struct Case {
        std::uint8_t scheme, type;
        frmBH_Holder::Mode mode;
        const char* caption;
        bool bothPanels;
    };
    const Case cases[] = {
        {11, 3, frmBH_Holder::Mode::Spouse, "Joint With Spouse Information", false},
        {5, 3, frmBH_Holder::Mode::JointHolders, "Joint Holder Information", true},
        {1, 4, frmBH_Holder::Mode::JointHolders, "Joint Holder Information", true},
        {5, 5, frmBH_Holder::Mode::Guardian, "Guardian Information", false},
        {6, 2, frmBH_Holder::Mode::Guardian, "Guardian Information", false},
    };
    for (const Case& c : cases) {
        // Both fields are 8-bit integers; to_string turns them into digits, where streaming them
        // would print characters.
        SCOPED_TRACE(std::to_string(c.scheme) + "/" + std::to_string(c.type));
        AccountHolders h;
        openDialog(c.scheme, 0, c.type, h, [&](frmBH_Holder& d) {
            EXPECT_EQ(d.mode(), c.mode);
            EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
            EXPECT_EQ(d.frame(1)->isVisible(), c.bothPanels);
            EXPECT_EQ(d.frameSelect()->isVisible(), c.bothPanels);
            EXPECT_TRUE(d.frame(0)->isVisible());
            click(&d, "cmdCancel");
        });
    }
}

// A name of blanks alone counts as missing. The message leaves the dialog open with its contents,
// so the second OK can succeed, and the final count shows that it raised no further message.
TEST_F(HoldersTest, FirstNameIsRequiredAndNothingIsHandedBackUntilGiven)
{
    AccountHolders h;
    openDialog(5, 0, 5, h, [&](frmBH_Holder& d) {
        type(&d, "txtName_0", "   ");
        click(&d, "cmdOk");
        // A failed ASSERT leaves only this lambda, which keeps the lines below from reading a
        // message that was never shown; openDialog then reports the dialog as left open.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Please enter the Name");
        EXPECT_EQ(answers.last().title, "VELTRA");
        EXPECT_TRUE(d.isVisible());
        type(&d, "txtName_0", "Named");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.first.name, "Named");
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(HoldersTest, CancelAfterAChangeAsksFirstAndThenDropsTheEdits)
{
    AccountHolders h = someHolders();
    addHolderRow(1, 5, 300, 10, "Stored First", 3);
    AccountHolders opened;
    openDialog(5, 300, 3, h, [&](frmBH_Holder& d) {
        click(&d, "cmdCancel");
        EXPECT_EQ(answers.count(), 0u) << "nothing changed: no question";
    });
    // Cancelling without a change has put the stored row into h, so this is the state the second
    // Cancel must give back.
    opened = h;
    // The replies are used in the order queued: the first Cancel gets No and stays open, the
    // second gets Yes and closes.
    answers.no().yes();
    openDialog(5, 300, 3, h, [&](frmBH_Holder& d) {
        // The edit is made in the second panel, so a check for changes that looked only at the
        // first would miss it.
        type(&d, "txtPAdd4_1", "Edited");
        click(&d, "cmdCancel");
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(d.isVisible()) << "No keeps the dialog open";
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(h, opened);
}

TEST_F(HoldersTest, InsertOnARelationAddsAnEntryThroughTheCodeListEditor)
{
    int opened = 0;
    // Takes the place of the code list editor: it adds the entry to the table as a user would and
    // returns its code. The help type it expects, 6, is the one the relation entries are stored
    // under.
    kit::registerModalDialog(ui::pickerform::CodeListEditor, [&](const kit::FormCall&) {
        ++opened;
        EXPECT_EQ(ui::gnHelpType, 6);
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 9, 'Uncle')",
                          dao::opt::FailOnError);
        // The new entry goes back by two ways, its text in this global and its code in the answer
        // returned.
        ui::gsHelpDesc = "Uncle";
        return kit::DialogAnswer(dao::Variant(9));
    });
    AccountHolders h;
    openDialog(5, 0, 3, h, [&](frmBH_Holder& d) {
        type(&d, "txtName_0", "First");
        // Chosen before the new entry is added, so that the check on code 7 at the end shows the
        // other panel's choice surviving the addition.
        choose(&d, "qdbRelation_1", "Son     ");
        d.qdbRelation(0)->setFocus();
        QTest::keyClick(d.qdbRelation(0), Qt::Key_Insert);
        EXPECT_EQ(d.qdbRelation(0)->text(), "Uncle");
        click(&d, "cmdOk");
    });
    // The registration outlasts this test while the function refers to the local counter, so it
    // has to be removed here.
    kit::unregisterDialog(ui::pickerform::CodeListEditor);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(h.first.relation, 9);
    EXPECT_EQ(h.second.relation, 7) << "the other panel keeps its choice";
}

TEST_F(HoldersTest, BoxesTakeNoMoreThanTheColumnsHold)
{
    AccountHolders h;
    // Longer than the 30 characters a name or address column holds, so the last 15 must be refused
    // by the boxes.
    const QString longText(45, QChar('x'));
    openDialog(5, 0, 3, h, [&](frmBH_Holder& d) {
        type(&d, "txtName_0", longText);
        type(&d, "txtName_1", longText);
        type(&d, "txtPAdd1_0", longText);
        type(&d, "txtPAdd4_1", longText);
        click(&d, "cmdOk");
    });
    for (const std::string* s : {&h.first.name, &h.second.name, &h.first.add1, &h.second.add4})
        EXPECT_EQ(s->size(), 30u);
    // What was handed back fits the row: the save does not fail.
    ws().beginTrans();
    EXPECT_NO_THROW(h.save(gdbPos, 5, 400, 10));
    ws().commitTrans();
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Schm_Idno = 400").toString(), std::string(30, 'x'));
}

TEST_F(HoldersTest, IndividualsListOffersTheFamilyAndFillsAllButTheRelation)
{
    AccountHolders h;
    openDialog(5, 0, 3, h, [&](frmBH_Holder& d) {
        // Option 1 puts the list of individuals where the name box was; option 0 shows the earlier
        // joint holders and option 2 the box for typing.
        QTest::mouseClick(d.optSelectType(1), Qt::LeftButton);
        EXPECT_FALSE(d.txtName(0)->isVisible());
        EXPECT_TRUE(d.qdbSubscriber(0)->isVisible());
        std::vector<std::int32_t> offered;
        for (const auto& row : d.qdbSubscriber(0)->rows()) offered.push_back(row.code.toLong());
        // Only who is offered matters here, not the order of the list.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (std::vector<std::int32_t>{11, 12})) << "the family, without the subscriber";
        // Chosen before the person, because the point is that filling the panel leaves it alone:
        // INDIVIDUAL rows give a name, address, birth date and title but no relation.
        choose(&d, "qdbRelation_0", "Spouse  ");
        choose(&d, "qdbSubscriber_0", "Sita Devi/A");
        d.qdbRelation(0)->setFocus();  // leaving the list fills the panel
        EXPECT_EQ(d.txtName(0)->text(), "Sita Devi");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.first.name, "Sita Devi");
    EXPECT_EQ(h.first.add2, "Sector 4");
    EXPECT_EQ(h.first.dob, Date::fromYmd(1990, 3, 4));
    EXPECT_EQ(h.first.title, 8);
    EXPECT_EQ(h.first.relation, 8) << "the relation chosen stays";
}

// Of the three rows only the first is offered: the second belongs to subscriber 20 and the third
// has a blank name. The second holder of the first row is not offered either. That row is of
// scheme 5 while the dialog is opened for scheme 7, so the list is not limited to one scheme.
TEST_F(HoldersTest, JointHolderListOffersTheSubscribersFirstHoldersAndFillsTheRelationToo)
{
    addHolderRow(1, 5, 300, 10, "Kept Holder", 5, "Never Offered");
    addHolderRow(2, 7, 301, 20, "Someone Else's", 4);
    addHolderRow(3, 1, 302, 10, "", 4);
    AccountHolders h;
    openDialog(7, 0, 4, h, [&](frmBH_Holder& d) {
        QTest::mouseClick(d.optSelectType(0), Qt::LeftButton);
        EXPECT_TRUE(d.qdbJointHolder(1)->isVisible());
        ASSERT_EQ(d.qdbJointHolder(1)->rows().size(), 1u);
        EXPECT_EQ(d.qdbJointHolder(1)->rows()[0].name, "Kept Holder");
        choose(&d, "qdbJointHolder_1", "Kept Holder");
        // Moving the focus off the list is what copies the chosen holder into the panel, so it
        // must come before the switch to typing below.
        d.txtPAdd(1, 1)->setFocus();
        QTest::mouseClick(d.optSelectType(2), Qt::LeftButton);
        EXPECT_TRUE(d.txtName(1)->isVisible());
        EXPECT_EQ(d.qdbJointHolder(1)->Value().isNull(), true) << "leaving the list clears its choice";
        // OK insists on a first name, and so far only the second panel has been filled.
        type(&d, "txtName_0", "First Typed");
        click(&d, "cmdOk");
    });
    EXPECT_EQ(h.second.name, "Kept Holder");
    EXPECT_EQ(h.second.relation, 5);
    EXPECT_EQ(h.second.title, 6);
    EXPECT_EQ(h.second.add1, "Row Street");
    EXPECT_EQ(h.second.dob, Date::fromYmd(1980, 1, 2));
    EXPECT_EQ(h.first.name, "First Typed");
}

// Opening the dialog repairs holder rows that lack a subscriber, looking it up by account number:
// scheme 5 in RD_Main, scheme 6 in PPF_Main, whose subscriber column has another name. Both Null
// and 0 count as lacking.
TEST_F(HoldersTest, OpeningFillsTheSubscriberOfOldRowsFromTheirAccounts)
{
    gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno) VALUES (50, 11)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno) VALUES (60, 12)", dao::opt::FailOnError);
    addHolderRow(1, 5, 50, dao::Null, "Rd Holder", 2);
    addHolderRow(2, 6, 60, 0, "Ppf Holder", 2);
    addHolderRow(3, 5, 51, dao::Null, "Rd Missing", 2);  // no such account
    addHolderRow(4, 2, 50, dao::Null, "Other Kind", 2);  // a scheme without a holder subscriber
    // Compared at the end, so that a column added to the table for the repair and left behind
    // would be noticed.
    const auto columnsBefore = gdbPos.tableDef("BH_Holder").fields().size();
    AccountHolders h;
    // The account opened is a new one, which shows that the repair covers the whole table and not
    // just the row being opened.
    openDialog(5, 0, 5, h, [](frmBH_Holder& d) { click(&d, "cmdCancel"); });
    const auto subscriberOf = [&](int serial) {
        return value(gdbPos, "SELECT Indv_Sno FROM BH_Holder WHERE BH_SrNo = ?", {serial});
    };
    // Row 1 points at account 50, whose subscriber is 11. Row 4 has the same account number but
    // scheme 2, so it must stay Null and not borrow that subscriber.
    EXPECT_EQ(subscriberOf(1).toLong(), 11);
    EXPECT_EQ(subscriberOf(2).toLong(), 12);
    EXPECT_TRUE(subscriberOf(3).isNull());
    EXPECT_TRUE(subscriberOf(4).isNull());
    EXPECT_EQ(gdbPos.tableDef("BH_Holder").fields().size(), columnsBefore);
}

TEST_F(HoldersTest, AccountSaveWritesOneRowWithTheNextSerialAndKeepsALoadedRow)
{
    // Serials run over the whole table and not per account: with 7 taken here, the account saved
    // below gets 8.
    addHolderRow(7, 1, 900, 10, "Other Account", 2);
    AccountHolders h = someHolders();
    EXPECT_THROW(h.save(gdbPos, 5, 300, 10), std::logic_error) << "a serial is drawn only inside the save";

    ws().beginTrans();
    h.save(gdbPos, 5, 300, 10);
    ws().commitTrans();
    EXPECT_EQ(value(gdbPos, "SELECT BH_SrNo FROM BH_Holder WHERE Schm_Idno = 300").toLong(), 8);

    // The account reopened and saved without the dialog keeps its holders.
    AccountHolders reopened;
    ASSERT_TRUE(reopened.load(gdbPos, 5, 300));
    EXPECT_EQ(reopened, someHolders());
    // Saving a loaded account has to update its row in place, so the count stays at one and serial
    // 8 carries the new name and still the subscriber.
    reopened.first.name = "Changed";
    ws().beginTrans();
    reopened.save(gdbPos, 5, 300, 10);
    ws().commitTrans();
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM BH_Holder WHERE Schm_Idno = 300 AND Scheme = 5"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE BH_SrNo = 8").toString(), "Changed");
    EXPECT_EQ(value(gdbPos, "SELECT Indv_Sno FROM BH_Holder WHERE BH_SrNo = 8").toLong(), 10);

    AccountHolders none;
    EXPECT_FALSE(none.load(gdbPos, 5, 301));
    EXPECT_EQ(none, AccountHolders{});

    // The one row left afterwards is that of the other account, so removal keeps to the scheme and
    // account given.
    AccountHolders::remove(gdbPos, 5, 300);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM BH_Holder"), 1);
}

TEST_F(HoldersTest, RegistryOpenerWritesOnlyAChangedRowAfterTheDialog)
{
    addHolderRow(1, 5, 300, 10, "Stored First", 3);
    bool inTransaction = false;
    // The opener builds the dialog itself, so openDialog cannot be used and the boxes are reached
    // by object name. Whether a transaction is open is noted while the dialog's run is still
    // going, because the save should start only once it has ended.
    const auto run = [&](const std::function<void(QDialog*)>& drive) {
        setModalRunner([&](QDialog* d) {
            d->show();
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            drive(d);
            inTransaction = inTransaction || ws().inTransaction();
            return d->result();
        });
        // The values are scheme, account, account type and subscriber.
        openHolderDialog({5, 300, 3, 10});
        setModalRunner({});
    };
    run([](QDialog* d) { click(d, "cmdCancel"); });
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE BH_SrNo = 1").toString(), "Stored First");
    run([](QDialog* d) {
        type(d, "txtName_0", "Renamed");
        click(d, "cmdOk");
    });
    EXPECT_FALSE(inTransaction);
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE BH_SrNo = 1").toString(), "Renamed");
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM BH_Holder"), 1);
}

}  // namespace
}  // namespace kd::masters::testing

// Tab reads each panel top to bottom; of the name box and the two lists
// sharing its place, only the one the chosen way of selecting shows is a stop.
TEST_F(HoldersTest, TabWalksEachPanelWithTheNameOrListChosen)
{
    struct Case {
        const char* option;
        std::vector<std::string> expected;
    };
    // The three lists differ only in the second stop of each panel. Each has 17 stops: eight per
    // panel and then OK.
    const Case cases[] = {
        {"optSelectType_2",
         {"qdbTitle_0", "txtName_0", "txtPAdd1_0", "txtPAdd2_0", "txtPAdd3_0", "txtPAdd4_0",
          "qdbRelation_0", "MhDdob_0", "qdbTitle_1", "txtName_1", "txtPAdd1_1", "txtPAdd2_1",
          "txtPAdd3_1", "txtPAdd4_1", "qdbRelation_1", "MhDdob_1", "cmdOk"}},
        {"optSelectType_1",
         {"qdbTitle_0", "qdbSubscriber_0", "txtPAdd1_0", "txtPAdd2_0", "txtPAdd3_0", "txtPAdd4_0",
          "qdbRelation_0", "MhDdob_0", "qdbTitle_1", "qdbSubscriber_1", "txtPAdd1_1", "txtPAdd2_1",
          "txtPAdd3_1", "txtPAdd4_1", "qdbRelation_1", "MhDdob_1", "cmdOk"}},
        {"optSelectType_0",
         {"qdbTitle_0", "qdbJointHolder_0", "txtPAdd1_0", "txtPAdd2_0", "txtPAdd3_0", "txtPAdd4_0",
          "qdbRelation_0", "MhDdob_0", "qdbTitle_1", "qdbJointHolder_1", "txtPAdd1_1",
          "txtPAdd2_1", "txtPAdd3_1", "txtPAdd4_1", "qdbRelation_1", "MhDdob_1", "cmdOk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        AccountHolders h;
        // Scheme 5 with type 3 is a joint holder account, the mode that shows both panels.
        openDialog(5, 0, 3, h, [&](frmBH_Holder& d) {
            QTest::mouseClick(child<QRadioButton>(&d, c.option), Qt::LeftButton);
            // Clicking the option may have moved the focus, so the walk is started from the first
            // box explicitly.
            d.findChild<QWidget*>("qdbTitle_0")->setFocus();
            std::vector<std::string> walked{QApplication::focusWidget()->objectName().toStdString()};
            // The limit of 30 is well above the 17 stops expected, so a Tab order that never
            // reaches OK ends in a failed comparison and not an endless loop.
            while (walked.back() != "cmdOk" && walked.size() < 30) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                walked.push_back(QApplication::focusWidget()->objectName().toStdString());
            }
            EXPECT_EQ(walked, c.expected);
            click(&d, "cmdCancel");
        });
    }
}
