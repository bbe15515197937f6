// The nominee modification form driven as the user drives it: the purchase
// list and its filters, the nominee commands on the working list, OK storing
// them (list mode) or handing them to the purchase form (purchase mode), and
// Cancel leaving the table as it was.
#include "fixture.h"
#include "form_keys.h"

#include <nsckvp/nominee_form.h>
#include <nsckvp/purchase.h>
#include <nsckvp/records.h>
#include <nsckvp/services.h>

#include <masters/nominee_guardian.h>

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

// The text must be a valid date written day first, since the parsed result is dereferenced as it
// stands.
dao::Date nfDate(const char* dmy) { return *dao::Date::fromDmy(dmy); }

// Delivers the deletions that closed forms have asked for but that wait for an event loop. Until
// then such a form is still among the application's top-level widgets.
void nfFlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The nominee forms on screen and not closed.
std::vector<QPointer<frmNKINomiModification>> nfShownForms()
{
    // QPointers are returned because closing a form may destroy it: an entry then reads as null
    // instead of pointing at freed memory.
    std::vector<QPointer<frmNKINomiModification>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmNKINomiModification*>(w); f && f->isVisible() && !shell::formClosed(f))
            out.emplace_back(f);
    return out;
}

// Sets up agency 3 with its two databases and two subscribers, Asha (11) and Bala (12), and drives
// the form in both its modes. listForm and zoomed give the list mode, where OK writes the table.
// menuForm gives the purchase mode, where OK emits the rows and the table stays as it is.
class NomineeFormTest : public masters::testing::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT03.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        // Without the scheme tables no test here can run, so a failure ends the set-up before the
        // upgrade, which needs them to exist.
        ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        // These globals decide whose purchases are listed. They are set anew for each test because
        // one test switches group mode on, and agency 3 matches the default in addPurchase.
        gbGroupMode = false;
        gnAgntSno = 3;
        addHolder(11, "Asha Rao", "12 Mall Road", "Shimla");
        addHolder(12, "Bala Iyer", "3 Lake View", "Pune");
    }
    void TearDown() override
    {
        // A runner left behind could be called by a later test. The one for the cancelled guardian
        // dialog refers to local variables of its test, which no longer exist by now.
        masters::setModalRunner({});
        std::vector<QPointer<QWidget>> open;
        // Collected first and deleted afterwards, so the deletions do not disturb the walk, and a
        // form that goes away with another one leaves a null entry, whose deletion does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmNKINomiModification*>(w)) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        MastersTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& add1, const std::string& add2)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2) VALUES (?, ?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name, add1, add2});
    }
    // Writes the purchase directly, without checking that the holder exists, so a test can store
    // one of an unknown subscriber. NK_Nomination starts at 0 and does not follow the nominees
    // added below: a test that needs another count sets it, and a changed count shows that OK
    // wrote it.
    static void addPurchase(int trans, int holder, int type, const std::string& regNo, const char* date,
                            int status = 1, int agency = 3, const char* amount = "10000")
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Indv_Sno, Agnt_Sno, NK_Type, NK_RegNo, NK_Date, "
                       "NK_Amount, NK_Status, NK_AccountType, NK_Nomination) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 0)",
                       dao::opt::FailOnError,
                       {trans, holder, agency, type, regNo, nfDate(date), *dao::Currency::parse(amount), status});
    }
    // A stored nominee; `upto` "" is an open nomination.
    static void addNominee(int trans, int sno, const std::string& name, const char* upto = "", int holder = 11)
    {
        // Every stored nominee starts on 15/06/2020 with relation 7 and the address "Old Street",
        // values the tests use to tell an untouched row from an edited one. No birth date and no
        // guardian are written, and an open nomination has Null as its end.
        gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name, NK_A1Add1, "
                       "NK_Relate, Nomi_From, Nomi_Upto) VALUES (3, ?, ?, ?, ?, 'Old Street', 7, ?, ?)",
                       dao::opt::FailOnError,
                       {holder, trans, sno, name, nfDate("15/06/2020"),
                        *upto ? dao::Variant(nfDate(upto)) : dao::Variant(dao::Null)});
    }
    // One text per nominee, made of number, name and subscriber, such as "1 Kiran 11". A
    // comparison thus notices renumbering and a changed subscriber as well as a changed name.
    static std::vector<std::string> storedNames(int trans)
    {
        std::vector<std::string> out;
        for (const NkNominee& n : NkNominee::ofPurchase(gdbPos, trans))
            out.push_back(std::to_string(n.sno) + " " + n.name + " " + std::to_string(n.indvSno));
        return out;
    }

    // The form has two grids: GrdNomiDtl lists the purchases, and GrdNomiZoomed, the default here,
    // holds the nominees of the purchase zoomed into.
    static ui::EntryGrid* grid(QWidget* f, const char* name = "GrdNomiZoomed") { return child<ui::EntryGrid>(f, name); }
    static int rowsIn(QWidget* f, const char* name = "GrdNomiZoomed") { return grid(f, name)->entryModel()->rowCount(); }
    static std::string cell(QWidget* f, int row, const char* column, const char* name = "GrdNomiZoomed")
    {
        // Cells are addressed by column heading and read as displayed, so an amount comes back as
        // "10,000.00" and an open end date as an empty text.
        ui::EntryGridModel* m = grid(f, name)->entryModel();
        return m->displayText(row, m->columnOf(column)).toStdString();
    }
    static void pick(QWidget* f, int row, const char* name = "GrdNomiZoomed") { grid(f, name)->selectRow(row); }
    static std::unique_ptr<frmNKINomiModification> listForm()
    {
        auto f = std::make_unique<frmNKINomiModification>();
        f->show();
        return f;
    }
    // A list-mode form zoomed into the purchase on `row` of the list.
    static std::unique_ptr<frmNKINomiModification> zoomed(int row)
    {
        // The row counts within the list as sorted and filtered by the form, not in the order in
        // which the test stored the purchases.
        auto f = listForm();
        pick(f.get(), row, "GrdNomiDtl");
        click(f.get(), "cmdZoom");
        return f;
    }
    // A form as the purchase form opens it: on the heap, since Menu shows it
    // as a window that deletes itself once closed. `taken` hears its OK.
    static QPointer<frmNKINomiModification> menuForm(std::int32_t trans, const char* purchaseDate,
                                                     std::vector<std::vector<NomineeEntry>>* taken = nullptr,
                                                     const std::optional<std::vector<NomineeEntry>>& current = {})
    {
        QPointer<frmNKINomiModification> f = new frmNKINomiModification;
        // Connected before Menu runs, so no hand-over can be missed. The lambda keeps the bare
        // pointer, so the vector behind it must live as long as the form can still emit.
        if (taken)
            QObject::connect(f, &frmNKINomiModification::NomineesTaken,
                             [taken](const std::vector<NomineeEntry>& rows) { taken->push_back(rows); });
        // The holder is always 11 and the certificate NSC. A purchase number of 0 stands for one
        // not stored yet and goes with an empty registration number. When current is given, the
        // form starts from those rows instead of the stored ones.
        f->Menu(trans, 11, CertName::NSC, trans ? "N-1" : "", nfDate(purchaseDate), current);
        return f;
    }
    // Closed: gone, or at least no longer shown.
    static bool closed(const QPointer<frmNKINomiModification>& f)
    {
        // Pending deletions are carried out first, so a form that deletes itself on closing has
        // turned the pointer null by the time it is tested.
        nfFlushDeletes();
        return !f || !f->isVisible();
    }
    // Unlike the static overload, which writes to the table, this one goes through the form's
    // fields, so the nominee is in the working list and not stored until OK.
    void addNominee(QWidget* f, const QString& name)
    {
        click(f, "cmdAdd");
        type(f, "txtNomi", name);
        click(f, "CmdUpdate");
    }
};

TEST_F(NomineeFormTest, TheListIsFilteredByCertificateAndZoomShowsThePurchasesNominees)
{
    addPurchase(1, 12, 2, "N-9", "01/04/2021");
    addPurchase(2, 11, 3, "K-1", "15/06/2020");
    // 40000 is above 32767, so zooming into it also shows that the purchase number is not cut to
    // 16 bits.
    addPurchase(40000, 11, 2, "N-1", "15/06/2020");
    addPurchase(4, 11, 2, "N-5", "20/06/2020", 1, 5);  // another agency's, shown outside group mode
    addNominee(40000, 1, "Open One");
    addNominee(40000, 2, "Ended Early", "31/12/2020");
    addNominee(40000, 3, "Ended Late", "31/03/2021");
    auto f = listForm();
    // By subscriber, then registration number.
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 4);
    // Asha's three purchases come first, by registration number, although purchase 1 is Bala's.
    // His N-9 therefore stands last.
    EXPECT_EQ(cell(f.get(), 0, "RegNo", "GrdNomiDtl"), "K-1");
    EXPECT_EQ(cell(f.get(), 1, "RegNo", "GrdNomiDtl"), "N-1");
    EXPECT_EQ(cell(f.get(), 2, "RegNo", "GrdNomiDtl"), "N-5");
    EXPECT_EQ(cell(f.get(), 3, "Subscriber", "GrdNomiDtl"), "Bala Iyer");
    EXPECT_EQ(cell(f.get(), 1, "Cer. Name", "GrdNomiDtl"), "NSC");
    EXPECT_EQ(cell(f.get(), 1, "Issue Date", "GrdNomiDtl"), "15/06/2020");
    EXPECT_EQ(cell(f.get(), 1, "Denomination", "GrdNomiDtl"), "10,000.00");

    auto* filter = child<QComboBox>(f.get(), "ComboFilter");
    filter->setCurrentIndex(filter->findText("KVP"));
    click(f.get(), "cmdFilter");
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 1);
    EXPECT_EQ(cell(f.get(), 0, "RegNo", "GrdNomiDtl"), "K-1");
    filter->setCurrentIndex(filter->findText("NSC"));
    click(f.get(), "cmdFilter");
    EXPECT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 3);

    // A group's agency sees only its own purchases.
    gbGroupMode = true;
    // The NSC filter is still set. Of N-1, N-5 and N-9 the middle one belongs to agency 5, so two
    // remain.
    click(f.get(), "cmdFilter");
    EXPECT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 2);
    gbGroupMode = false;

    // Row 0 is now N-1, because the filter has taken K-1 out of the list.
    pick(f.get(), 0, "GrdNomiDtl");
    click(f.get(), "cmdZoom");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtCerName")->text(), "NSC");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtRegNo")->text(), "N-1");
    // The latest end first, the open nomination last.
    ASSERT_EQ(rowsIn(f.get()), 3);
    // 31/03/2021 is later than 31/12/2020 and so comes first, against the order in which the rows
    // were numbered. "Open One", number 1, goes to the end because it has no end date.
    EXPECT_EQ(cell(f.get(), 0, "Nominee Name"), "Ended Late");
    EXPECT_EQ(cell(f.get(), 1, "Nominee Name"), "Ended Early");
    EXPECT_EQ(cell(f.get(), 2, "Nominee Name"), "Open One");
    EXPECT_EQ(cell(f.get(), 2, "Upto"), "");
    // Closed and open rows in two colours.
    ui::EntryGridModel* m = grid(f.get())->entryModel();
    EXPECT_NE(m->data(m->index(0, 1), Qt::BackgroundRole), m->data(m->index(2, 1), Qt::BackgroundRole));
    // No nominee is selected right after Zoom, so the entry fields stay locked.
    EXPECT_FALSE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
}

TEST_F(NomineeFormTest, LeavingTheSubscriberNarrowsTheListToThatSubscriber)
{
    addPurchase(1, 12, 2, "N-9", "01/04/2021");
    addPurchase(2, 11, 3, "K-1", "15/06/2020");
    addPurchase(3, 11, 2, "N-1", "15/06/2020");
    auto f = listForm();
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 3);
    auto* who = child<widgets::QDBCombo>(f.get(), "qdbSubscriber");
    masters::testing::choose(f.get(), "qdbSubscriber", "Bala Iyer");
    // The form acts when the user leaves the combo. Choosing a value from code moves no focus, so
    // the signal for leaving is sent by hand.
    emit who->editingFinished();
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 1);
    EXPECT_EQ(cell(f.get(), 0, "RegNo", "GrdNomiDtl"), "N-9");
    // Zoomed, the purchase's own subscriber gives the new nominee's address.
    click(f.get(), "cmdZoom");
    click(f.get(), "cmdAdd");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtAdd1")->text(), "3 Lake View");
}

TEST_F(NomineeFormTest, WithNoPurchaseThereIsNothingToZoom)
{
    addPurchase(1, 11, 3, "K-1", "15/06/2020");
    auto f = listForm();
    auto* filter = child<QComboBox>(f.get(), "ComboFilter");
    filter->setCurrentIndex(filter->findText("NSC"));
    click(f.get(), "cmdFilter");
    EXPECT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 0);
    // With an empty list there is no current purchase, so the button is off and Zoom cannot start
    // without one.
    EXPECT_FALSE(child<QPushButton>(f.get(), "cmdZoom")->isEnabled());
}

TEST_F(NomineeFormTest, AddUpdateAndDeleteThenCancelLeaveTheTableAsItWas)
{
    // A fixed today makes the offered start date predictable, whatever day the test runs.
    dao::ClockScope clock(nfDate("01/07/2020"));
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena");
    const std::vector<std::string> before = storedNames(5);
    auto f = zoomed(0);
    click(f.get(), "cmdAdd");
    // The subscriber's address and today's date are offered.
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtAdd1")->text(), "12 Mall Road");
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiFrom")->text(), "01/07/2020");
    // A new nomination is open, so its end date cannot be entered while adding.
    EXPECT_FALSE(child<QLineEdit>(f.get(), "MhdNomiUpto")->isEnabled());
    type(f.get(), "txtNomi", "Ravi");
    click(f.get(), "CmdUpdate");
    ASSERT_EQ(rowsIn(f.get()), 3);
    EXPECT_EQ(cell(f.get(), 2, "Sno"), "3");
    pick(f.get(), 0);
    type(f.get(), "txtNomi", "Kiran Changed");
    click(f.get(), "CmdUpdate");
    EXPECT_EQ(cell(f.get(), 0, "Nominee Name"), "Kiran Changed");
    // Row 1 is Meena. Once she is deleted, Ravi moves up from row 2 and his number changes from 3
    // to 2: the numbers on screen stay without gaps.
    pick(f.get(), 1);
    click(f.get(), "cmdDelete");
    ASSERT_EQ(rowsIn(f.get()), 2);
    EXPECT_EQ(cell(f.get(), 1, "Sno"), "2");
    EXPECT_EQ(storedNames(5), before);  // nothing stored before OK

    // No keeps the edits on screen; Yes drops them.
    answers.no();
    click(f.get(), "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_EQ(rowsIn(f.get()), 2);
    answers.yes();
    click(f.get(), "cmdCancel");
    EXPECT_EQ(storedNames(5), before);
    EXPECT_TRUE(child<ui::EntryGrid>(f.get(), "GrdNomiDtl")->isVisible());
    // Zoomed again, the stored rows are back.
    click(f.get(), "cmdZoom");
    ASSERT_EQ(rowsIn(f.get()), 2);
    EXPECT_EQ(cell(f.get(), 0, "Nominee Name"), "Kiran");
    EXPECT_EQ(cell(f.get(), 1, "Nominee Name"), "Meena");
}

TEST_F(NomineeFormTest, DeleteThenOkStoresTheRestUnderThePurchasesSubscriber)
{
    addPurchase(40001, 12, 2, "N-1", "15/06/2020");
    // The rows carry subscriber 99 and the numbers 4, 7 and 9, neither of which OK may keep. With
    // Meena deleted, the two rows left must be stored as 1 and 2 under 12, the subscriber of the
    // purchase.
    addNominee(40001, 4, "Kiran", "", 99);
    addNominee(40001, 7, "Meena", "", 99);
    addNominee(40001, 9, "Nila", "", 99);
    // The list of every subscriber: the combo holds nobody.
    auto f = zoomed(0);
    pick(f.get(), 1);
    ASSERT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "Meena");
    click(f.get(), "cmdDelete");
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(storedNames(40001), (std::vector<std::string>{"1 Kiran 12", "2 Nila 12"}));
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(gdbPos, 40001, p));
    // The purchase was stored with a count of 0, so the 2 found here was written by OK together
    // with the nominees.
    EXPECT_EQ(p.nomination, 2);
    EXPECT_TRUE(child<ui::EntryGrid>(f.get(), "GrdNomiDtl")->isVisible());
}

TEST_F(NomineeFormTest, AnEditFarDownTheListWritesThatPurchase)
{
    dao::ClockScope clock(nfDate("01/07/2021"));
    // Subscribers and purchases inserted against the list's order, one name in
    // lower case, one purchase of a subscriber the agency file does not hold.
    addHolder(13, "chitra Devi", "4 Fort Lane", "Kochi");
    // The registration numbers run against the purchase numbers: 100 to 119 become N-200 down to
    // N-181 for chitra, and 120 to 139 become N-180 down to N-161 for Bala. A mix-up of list
    // position and storage order would thus pick another purchase.
    for (int trans = 100; trans < 140; ++trans)
        addPurchase(trans, trans < 120 ? 13 : 12, 2, "N-" + std::to_string(300 - trans), "01/05/2020");
    addPurchase(50, 11, 3, "K-1", "15/06/2020");
    // Subscriber 77 is not on file, so this purchase is not listed: 40 from the loop and K-1 make
    // the 41 rows expected below.
    addPurchase(60, 77, 2, "N-60", "15/06/2020");
    addNominee(105, 1, "Kiran", "", 13);
    auto f = listForm();
    // Asha's K-1, Bala's N-161..180, chitra's N-181..200.
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 41);
    EXPECT_EQ(cell(f.get(), 1, "RegNo", "GrdNomiDtl"), "N-161");
    EXPECT_EQ(cell(f.get(), 21, "Subscriber", "GrdNomiDtl"), "chitra Devi");
    EXPECT_EQ(cell(f.get(), 35, "RegNo", "GrdNomiDtl"), "N-195");
    EXPECT_EQ(cell(f.get(), 35, "Cer. Name", "GrdNomiDtl"), "NSC");
    EXPECT_EQ(cell(f.get(), 0, "Cer. Name", "GrdNomiDtl"), "KVP");
    EXPECT_EQ(cell(f.get(), 40, "RegNo", "GrdNomiDtl"), "N-200");
    grid(f.get(), "GrdNomiDtl")->scrollToBottom();
    // Row 35 is purchase 105: K-1 takes row 0, Bala's twenty take rows 1 to 20, and chitra's start
    // at row 21 with N-181, which puts N-195 fourteen rows further, and 300 - 105 is 195.
    pick(f.get(), 35, "GrdNomiDtl");
    click(f.get(), "cmdZoom");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtRegNo")->text(), "N-195");
    ASSERT_EQ(rowsIn(f.get()), 1);
    pick(f.get(), 0);
    child<QLineEdit>(f.get(), "txtNomi")->clear();
    type(f.get(), "txtNomi", "Kiran Rao");
    click(f.get(), "CmdUpdate");
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(storedNames(105), (std::vector<std::string>{"1 Kiran Rao 13"}));
    // Just purchase 105 had a nominee to begin with, so any row under another number would have
    // been written by this OK for the wrong purchase.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM NscKvpNomination WHERE Trans_Sno <> 105"), 0);
}

TEST_F(NomineeFormTest, EveryRowIsCheckedAtOkAndARefusalStoresNothing)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena");
    const std::vector<std::string> before = storedNames(5);
    auto f = zoomed(0);
    // A row that is not the current one, its address emptied.
    pick(f.get(), 0);
    // Update lets the empty address into the row. The refusal comes at OK, which must check the
    // other rows too and not just the one selected at that moment.
    type(f.get(), "txtAdd1", "");
    click(f.get(), "CmdUpdate");
    pick(f.get(), 1);
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.last().text, "Please Enter the Address");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(storedNames(5), before);
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "Kiran");  // the row at fault is shown

    // Every row deleted: OK removes them all.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Nomination = 2 WHERE Trans_Sno = 5", dao::opt::FailOnError);
    // The refused OK has made Kiran's row current, so this deletes Kiran. Meena then moves up to
    // row 0 and is deleted next.
    click(f.get(), "cmdDelete");
    pick(f.get(), 0);
    click(f.get(), "cmdDelete");
    ASSERT_EQ(rowsIn(f.get()), 0);
    answers.clear();
    // An empty list is accepted here because nominees were stored when the purchase was opened:
    // removing them all is a change to be written. The next OK starts from an empty list and is
    // refused.
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(storedNames(5).empty());
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(gdbPos, 5, p));
    EXPECT_EQ(p.nomination, 0);
    EXPECT_TRUE(child<ui::EntryGrid>(f.get(), "GrdNomiDtl")->isVisible());

    // Zoomed again there is none: nothing to update, and nothing written.
    click(f.get(), "cmdZoom");
    ASSERT_EQ(rowsIn(f.get()), 0);
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.last().text, "No Nominee available to update");
    EXPECT_TRUE(grid(f.get())->isVisible());
    ASSERT_TRUE(NkPurchase::find(gdbPos, 5, p));
    EXPECT_EQ(p.nomination, 0);
}

// A nominee born after today is refused at Update and, for a row already
// in the grid, at Ok; nothing is written. Today itself is taken.
TEST_F(NomineeFormTest, ABirthDateAfterTodayIsRefusedAndNothingIsStored)
{
    // Today is 3 January 2027, so 10/01/2030 lies after it and 03/01/2027 is the last birth date
    // allowed.
    dao::ClockScope clock(nfDate("03/01/2027"));
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    // Written straight to the table, since Update would refuse this date. That is how a row OK has
    // to stop can already be in the grid.
    gdbPos.execute("UPDATE NscKvpNomination SET NK_A1Dob = ? WHERE Trans_Sno = 5", dao::opt::FailOnError,
                   {nfDate("10/01/2030")});
    auto f = zoomed(0);
    click(f.get(), "cmdAdd");
    type(f.get(), "txtNomi", "Ravi");
    type(f.get(), "MhdBirthDate", "10/01/2030");
    click(f.get(), "CmdUpdate");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Date of Birth can't be after today");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(rowsIn(f.get()), 1);  // not taken into the grid
    // The fields stay open after the refusal, so the date can be corrected at once without
    // starting the add again.
    EXPECT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    type(f.get(), "MhdBirthDate", "03/01/2027");
    click(f.get(), "CmdUpdate");
    ASSERT_EQ(rowsIn(f.get()), 2);
    // The stored row's 10/01/2030 stops Ok, and is shown to be put right.
    click(f.get(), "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Date of Birth can't be after today");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "Kiran");
    EXPECT_EQ(storedNames(5), (std::vector<std::string>{"1 Kiran 11"}));
    // OK has selected Kiran's row, so the corrected date goes to that row without a pick.
    type(f.get(), "MhdBirthDate", "10/01/2020");
    click(f.get(), "CmdUpdate");
    click(f.get(), "cmdOk");
    // Still the two earlier messages: neither this Update nor this OK raised another.
    EXPECT_EQ(answers.count(), 2u);
    const std::vector<NkNominee> stored = NkNominee::ofPurchase(gdbPos, 5);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].dob.dateOnly(), nfDate("10/01/2020"));
    EXPECT_EQ(stored[1].dob.dateOnly(), nfDate("03/01/2027"));
}

TEST_F(NomineeFormTest, PurchaseModeHandsOverAnEmptiedListButRefusesOneThatWasEmpty)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena");
    struct Case {
        const char* what;
        std::int32_t trans;  // 0: a purchase with no nominee yet
        bool handed;
    };
    // Both cases end with an empty grid, and what differs is how they began. Purchase 5 had two
    // nominees whose removal the opener must hear of, while number 0 never had any, so there is
    // nothing to hand over and the form stays open.
    for (const Case& c : {Case{"every row deleted", 5, true}, Case{"none to begin with", 0, false}}) {
        answers.clear();
        std::vector<std::vector<NomineeEntry>> taken;
        QPointer<frmNKINomiModification> f = menuForm(c.trans, "15/06/2020", &taken);
        while (rowsIn(f) > 0) {
            // Always row 0, because the rows below move up after each deletion.
            pick(f, 0);
            click(f, "cmdDelete");
        }
        click(f, "cmdOk");
        if (c.handed) {
            EXPECT_EQ(answers.count(), 0u) << c.what;
            ASSERT_EQ(taken.size(), 1u) << c.what;
            EXPECT_TRUE(taken[0].empty()) << c.what;
            EXPECT_TRUE(closed(f)) << c.what;
        } else {
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Nominee available to update") << c.what;
            EXPECT_TRUE(taken.empty()) << c.what;
            EXPECT_FALSE(closed(f)) << c.what;
        }
        // The table is the purchase form's to write.
        EXPECT_EQ(storedNames(5), (std::vector<std::string>{"1 Kiran 11", "2 Meena 11"})) << c.what;
        // In the handed-over case the form may already have deleted itself. The pointer is null
        // then, and deleting null does nothing.
        delete f.data();
    }
}

TEST_F(NomineeFormTest, ChoosingARelationKeepsWhatIsTypedAndNotYetUpdated)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Closed", "31/03/2021");
    addNominee(5, 2, "Kiran");
    auto f = zoomed(0);
    // The closed nomination is listed before the open one, so Kiran is in row 1 although his
    // number is 2.
    ASSERT_EQ(cell(f.get(), 1, "Nominee Name"), "Kiran");
    pick(f.get(), 1);
    type(f.get(), "txtNomi", "Kiran Kumar");
    type(f.get(), "txtAdd1", "9 New Road");
    type(f.get(), "MhdBirthDate", "02/03/2004");
    // Choosing a relation writes to the row, and a reload of the fields from that row would
    // replace the typed name, address and birth date with the old ones. The checks that follow
    // rule this out.
    masters::testing::chooseAfresh(f.get(), "qdbRelation", "Daughter");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "Kiran Kumar");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtAdd1")->text(), "9 New Road");
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdBirthDate")->text(), "02/03/2004");
    // The row takes the relation at once, the rest at Update.
    EXPECT_EQ(cell(f.get(), 1, "Relation"), "Daughter");
    EXPECT_EQ(cell(f.get(), 1, "Nominee Name"), "Kiran");
    EXPECT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    click(f.get(), "CmdUpdate");

    // A closed row being re-activated stays open for editing.
    pick(f.get(), 0);
    auto* activate = child<QCheckBox>(f.get(), "chkActivate");
    activate->setChecked(true);
    ASSERT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    masters::testing::chooseAfresh(f.get(), "qdbRelation", "Daughter");
    // The row itself still holds the end date 31/03/2021. Had the choice loaded it again, the
    // nomination would count as closed, with the fields locked and the box unchecked.
    EXPECT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    EXPECT_TRUE(activate->isChecked());
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiUpto")->text(), "");
    click(f.get(), "CmdUpdate");

    answers.clear();
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const std::vector<NkNominee> stored = NkNominee::ofPurchase(gdbPos, 5);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "Closed");
    // 3 is the code of Daughter, which replaced the 7 both rows were stored with.
    EXPECT_EQ(stored[0].relate, 3);
    EXPECT_TRUE(stored[0].upto.isZero());
    EXPECT_EQ(stored[1].name, "Kiran Kumar");
    EXPECT_EQ(stored[1].relate, 3);
    EXPECT_EQ(stored[1].add1, "9 New Road");
    EXPECT_EQ(stored[1].dob, nfDate("02/03/2004"));
}

TEST_F(NomineeFormTest, ARelationChosenDuringAddLeavesEveryRowAsItWas)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena");
    std::vector<std::vector<NomineeEntry>> taken;
    QPointer<frmNKINomiModification> f = menuForm(5, "15/06/2020", &taken);
    // Both rows have relation 7. Its text must not be empty, or the comparison after the choice
    // could not tell an untouched cell from a cleared one.
    const std::vector<std::string> before{cell(f, 0, "Relation"), cell(f, 1, "Relation")};
    ASSERT_FALSE(before[0].empty());
    pick(f, 0);  // the grid keeps its current row through Add
    click(f, "cmdAdd");
    type(f, "txtNomi", "Ravi");
    // While adding, the choice belongs to the nominee not yet in the grid. Row 0 is still the
    // grid's current row, and by the rule for editing it would take the relation at once, which
    // must not happen here.
    masters::testing::chooseAfresh(f, "qdbRelation", "Daughter");
    ASSERT_EQ(rowsIn(f), 2);
    EXPECT_EQ((std::vector<std::string>{cell(f, 0, "Relation"), cell(f, 1, "Relation")}), before);
    EXPECT_EQ(child<QLineEdit>(f, "txtNomi")->text(), "Ravi");
    click(f, "CmdUpdate");
    click(f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].size(), 3u);
    EXPECT_EQ(taken[0][0].relation, 7);
    EXPECT_EQ(taken[0][1].relation, 7);
    EXPECT_EQ(taken[0][2].name, "Ravi");
    EXPECT_EQ(taken[0][2].relation, 3);
}

TEST_F(NomineeFormTest, AtMostThreeActiveAndAClosedOneComesBackOnlyWhenThereIsRoom)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    // Four rows are stored, but the limit of three counts open nominations, so the closed one does
    // not use up a place.
    addNominee(5, 1, "Closed", "31/03/2021");
    addNominee(5, 2, "A");
    addNominee(5, 3, "B");
    addNominee(5, 4, "C");
    auto f = zoomed(0);
    click(f.get(), "cmdAdd");
    EXPECT_EQ(answers.last().text, "Nominee Cannot be more than three");
    EXPECT_FALSE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    EXPECT_EQ(rowsIn(f.get()), 4);

    pick(f.get(), 0);
    auto* activate = child<QCheckBox>(f.get(), "chkActivate");
    ASSERT_TRUE(activate->isVisible());
    EXPECT_FALSE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    // Checking the box is itself the command: the form counts the open nominations, refuses at
    // three and takes the check mark back.
    activate->setChecked(true);
    EXPECT_EQ(answers.last().text, "Three nominees are already activated");
    EXPECT_FALSE(activate->isChecked());

    // Row 3 is C. Deleting it leaves two open nominations and so makes room for the closed one.
    pick(f.get(), 3);
    click(f.get(), "cmdDelete");
    pick(f.get(), 0);
    activate->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiUpto")->text(), "");
    // Unchecked, the end date comes back; checked again, it goes.
    activate->setChecked(false);
    // The original end date is still known after the box cleared the field, so changing one's mind
    // before Update loses nothing.
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiUpto")->text(), "31/03/2021");
    activate->setChecked(true);
    click(f.get(), "CmdUpdate");
    EXPECT_EQ(cell(f.get(), 0, "Upto"), "");
    answers.clear();
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const std::vector<NkNominee> stored = NkNominee::ofPurchase(gdbPos, 5);
    // The reopened nominee, A and B remain. None has an end date, so the reactivation reached the
    // table.
    ASSERT_EQ(stored.size(), 3u);
    for (const NkNominee& n : stored) EXPECT_TRUE(n.upto.isZero()) << n.name;
}

TEST_F(NomineeFormTest, APurchaseNoLongerNormalTakesNoNewNominee)
{
    // The last argument is the status. It is 2 here instead of the default 1, and Add is refused
    // for such a purchase.
    addPurchase(5, 11, 2, "N-1", "15/06/2020", 2);
    auto f = zoomed(0);
    click(f.get(), "cmdAdd");
    EXPECT_EQ(answers.last().text, "Account is Transferred");
    EXPECT_FALSE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
}

TEST_F(NomineeFormTest, PurchaseModeHandsTheRowsToItsOpenerAndStoresNothing)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena", "31/12/2020");
    const std::vector<std::string> before = storedNames(5);
    std::vector<std::vector<NomineeEntry>> taken;
    // The purchase form's way in: Menu goes straight to the nominees of the purchase, with no list
    // before it.
    QPointer<frmNKINomiModification> f = menuForm(5, "15/06/2020", &taken);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(child<QLineEdit>(f, "txtRegNo")->text(), "N-1");
    ASSERT_EQ(rowsIn(f), 2);
    EXPECT_EQ(cell(f, 0, "Nominee Name"), "Meena");
    EXPECT_EQ(cell(f, 1, "Nominee Name"), "Kiran");
    addNominee(f, "Ravi");
    click(f, "cmdOk");
    // One OK emits the signal once, with the complete list in grid order: Meena, whose nomination
    // has ended, then Kiran, then the new nominee.
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].size(), 3u);
    EXPECT_EQ(taken[0][0].name, "Meena");
    EXPECT_EQ(taken[0][0].upto, nfDate("31/12/2020"));
    EXPECT_EQ(taken[0][1].name, "Kiran");
    EXPECT_EQ(taken[0][1].relation, 7);
    EXPECT_EQ(taken[0][2].name, "Ravi");
    EXPECT_EQ(taken[0][2].add1, "12 Mall Road");
    EXPECT_TRUE(closed(f));
    // OK has closed the form, and still the table is as before: writing the rows is left to the
    // opener.
    EXPECT_EQ(storedNames(5), before);

    // Reopened with what it handed over, not the stored rows.
    QPointer<frmNKINomiModification> again = menuForm(5, "15/06/2020", &taken, taken[0]);
    ASSERT_EQ(rowsIn(again), 3);
    EXPECT_EQ(cell(again, 2, "Nominee Name"), "Ravi");
    // Cancel hands nothing over.
    click(again, "cmdCancel");
    // The second form is connected to the same vector, so an entry more would mean that Cancel had
    // handed its rows over.
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(closed(again));
}

TEST_F(NomineeFormTest, PurchaseModeHoldsTheNominationDateAgainstThePurchasesOwnDate)
{
    // A purchase not stored yet, dated 15/06/2020; a stored purchase of
    // the same subscriber dated otherwise must not count.
    addPurchase(5, 11, 2, "N-1", "01/01/2010");
    dao::ClockScope clock(nfDate("20/06/2020"));
    std::vector<std::vector<NomineeEntry>> taken;
    QPointer<frmNKINomiModification> f = menuForm(0, "15/06/2020", &taken);
    EXPECT_EQ(rowsIn(f), 0);
    click(f, "cmdAdd");
    type(f, "txtNomi", "Ravi");
    // The limit is the day before the purchase: for one dated 15/06/2020, the 13th is refused and
    // the 14th is taken. Update accepts either date into the row, and the check is made at OK.
    type(f, "MhdNomiFrom", "13/06/2020");
    click(f, "CmdUpdate");
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Date of Nomination can't be less than A/c Date.");
    EXPECT_TRUE(taken.empty());
    pick(f, 0);
    type(f, "MhdNomiFrom", "14/06/2020");
    click(f, "CmdUpdate");
    click(f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].at(0).from, nfDate("14/06/2020"));
}

TEST_F(NomineeFormTest, TheGuardianReachesTheRowAtUpdate)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    // Takes the place of running the dialog modally, which would wait for a user. It fills in the
    // guardian, presses the dialog's own OK and returns the result that press left, so the nominee
    // form goes on as after a real dialog.
    masters::setModalRunner([](QDialog* d) {
        d->show();
        if (d->objectName() == "frmNomiGuardian") {
            type(d, "txtName", "Guardian Rao");
            type(d, "txtPAdd1", "5 Hill Road");
            d->findChild<widgets::QDBCombo*>("qdbRelation")->setValue(7);
            click(d, "CMDOk");
        }
        const int r = d->result();
        d->hide();
        return r;
    });
    std::vector<std::vector<NomineeEntry>> taken;
    QPointer<frmNKINomiModification> f = menuForm(5, "15/06/2020", &taken);
    click(f, "cmdAdd");
    type(f, "txtNomi", "Minor Child");
    // The guardian is entered before the nominee is in the grid, so the form has to hold the data
    // until Update puts both into the row.
    click(f, "cmdGuardian");
    click(f, "CmdUpdate");
    click(f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].size(), 1u);
    EXPECT_EQ(taken[0][0].guardianName, "Guardian Rao");
    EXPECT_EQ(taken[0][0].guardianAdd1, "5 Hill Road");
    EXPECT_EQ(taken[0][0].guardianRelation, 7);
}

TEST_F(NomineeFormTest, TheMenusOpenANewListEachTime)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmNKINomiModification"));
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    // Forms of earlier tests still waiting to be deleted are not counted.
    nfFlushDeletes();
    ASSERT_TRUE(nfShownForms().empty());
    ASSERT_TRUE(shell::openForm("frmNKINomiModification"));
    // The second opening must not bring the first window forward again: two forms have to be on
    // screen, each with its own list.
    ASSERT_TRUE(shell::openForm("frmNKINomiModification"));
    const std::vector<QPointer<frmNKINomiModification>> open = nfShownForms();
    ASSERT_EQ(open.size(), 2u);
    for (const QPointer<frmNKINomiModification>& f : open) {
        // Closing one form must leave the other alive, so each entry is tested for null before it
        // is used.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Nominee Modification");
        EXPECT_EQ(rowsIn(f, "GrdNomiDtl"), 1);
        click(f, "cmdClose");
    }
    nfFlushDeletes();
    EXPECT_TRUE(nfShownForms().empty());
}

TEST_F(NomineeFormTest, TheGuardianDialogCancelledLeavesTheGuardianAsItWas)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Minor Child");
    // Written directly because addNominee stores no guardian. The title is included as it is not
    // among the fields typed below, yet must come back unchanged too.
    gdbPos.execute("UPDATE NscKvpNomination SET NG_Name = 'Old Guardian', NG_Relation = 4, NG_Add1 = '1 Old Lane', "
                   "NG_Title = 5 WHERE Trans_Sno = 5",
                   dao::opt::FailOnError);
    // Proves that the dialog really opened. Without the count, an unchanged guardian would also be
    // found if the button did nothing.
    int shown = 0;
    masters::setModalRunner([&](QDialog* d) {
        d->show();
        if (d->objectName() == "frmNomiGuardian") {
            ++shown;
            EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "Old Guardian");
            type(d, "txtName", "Someone Else");
            type(d, "txtPAdd1", "7 Other Street");
            // Set before the click, since the dialog asks its question while Cancel is being
            // handled.
            answers.yes();  // "Quit Y/N"
            click(d, "CMDCancel");
        }
        const int r = d->result();
        d->hide();
        return r;
    });
    std::vector<std::vector<NomineeEntry>> taken;
    QPointer<frmNKINomiModification> f = menuForm(5, "15/06/2020", &taken);
    pick(f, 0);
    click(f, "cmdGuardian");
    ASSERT_EQ(shown, 1);
    // Update runs after the cancelled dialog, so it would carry the discarded name into the row if
    // the form had kept it.
    click(f, "CmdUpdate");
    click(f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].size(), 1u);
    const NomineeEntry& n = taken[0][0];
    EXPECT_EQ(n.guardianName, "Old Guardian");
    EXPECT_EQ(n.guardianRelation, 4);
    EXPECT_EQ(n.guardianAdd1, "1 Old Lane");
    EXPECT_EQ(n.guardianTitle, 5);
}

TEST_F(NomineeFormTest, AnOkOnAPurchaseDeletedMeanwhileIsRefusedAndStaysInTheNomineeView)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addPurchase(6, 12, 3, "K-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(6, 1, "Other", "", 12);
    auto f = zoomed(0);
    ASSERT_EQ(child<QLineEdit>(f.get(), "txtRegNo")->text(), "N-1");
    addNominee(f.get(), "Ravi");
    // Another workstation deletes the purchase with its nominees.
    ASSERT_TRUE(deletePurchase(gdbPos, 5));
    // Counted after the deletion, which took Kiran's row too, so what is left is the nominee of
    // purchase 6. The same count after OK shows that no nominee was written for a purchase that is
    // gone.
    const long nominations = count(gdbPos, "SELECT COUNT(*) FROM NscKvpNomination");
    answers.clear();
    click(f.get(), "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This purchase is no longer stored: another workstation deleted it.");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_TRUE(grid(f.get())->isVisible());
    // Kiran and Ravi are both still on screen, so the refusal does not throw away what the user
    // entered.
    EXPECT_EQ(rowsIn(f.get()), 2);
    EXPECT_TRUE(storedNames(5).empty());
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM NscKvpNomination"), nominations);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM NscKvpTransaction WHERE Trans_Sno = 5"), 0);
}

TEST_F(NomineeFormTest, WithNoSingleRowSelectedTheNominationDateIsThePurchases)
{
    // Nominated after the purchase, so the two dates differ.
    addPurchase(5, 11, 2, "N-1", "10/06/2020");
    addNominee(5, 1, "Kiran");
    addNominee(5, 2, "Meena");
    struct Case {
        const char* what;
        std::vector<int> rows;  // selected
    };
    auto f = zoomed(0);
    for (const Case& c : {Case{"no row", {}}, Case{"two rows", {0, 1}}}) {
        // Each case starts from one selected row, whose date 15/06/2020 fills the field. The
        // 10/06/2020 expected afterwards therefore comes from the change of selection and is not
        // left over from the case before.
        pick(f.get(), 0);
        ASSERT_EQ(child<QLineEdit>(f.get(), "MhdNomiFrom")->text(), "15/06/2020") << c.what;
        QItemSelectionModel* sel = grid(f.get())->selectionModel();
        sel->clearSelection();
        ui::EntryGridModel* m = grid(f.get())->entryModel();
        // Select adds to what is already selected, so rows 0 and 1 end up selected together. The
        // Rows flag extends each index to its whole row, which selectedRows needs to count it.
        for (int row : c.rows) sel->select(m->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(sel->selectedRows().size(), c.rows.size()) << c.what;
        EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiFrom")->text(), "10/06/2020") << c.what;
        EXPECT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "") << c.what;
        // With none or two rows selected there is no single nominee to edit, so the fields are
        // emptied and locked.
        EXPECT_FALSE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled()) << c.what;
    }
}

TEST_F(NomineeFormTest, CancelWithoutAChangeLeavesWithoutAQuestion)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    addNominee(5, 1, "Kiran");
    // Looking at a row changes nothing.
    {
        auto f = zoomed(0);
        // Picking a row fills the entry fields from code. That must not count as an edit, or
        // Cancel would ask its question after mere reading.
        pick(f.get(), 0);
        answers.clear();
        click(f.get(), "cmdCancel");
        EXPECT_EQ(answers.count(), 0u) << "list mode";
        EXPECT_TRUE(child<ui::EntryGrid>(f.get(), "GrdNomiDtl")->isVisible()) << "list mode";
    }
    {
        QPointer<frmNKINomiModification> f = menuForm(5, "15/06/2020");
        pick(f, 0);
        answers.clear();
        click(f, "cmdCancel");
        EXPECT_EQ(answers.count(), 0u) << "purchase mode";
        // In purchase mode Cancel closes the whole form, whereas in list mode it goes back to the
        // list of purchases.
        EXPECT_TRUE(closed(f)) << "purchase mode";
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp
