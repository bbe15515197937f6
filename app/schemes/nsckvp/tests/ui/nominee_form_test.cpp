// The nominee modification form driven as the user drives it: the purchase
// list and its filters, the nominee commands on the working list, OK storing
// them (list mode) or handing them to the purchase form (purchase mode), and
// Cancel leaving the table as it was.
#include "fixture.h"
#include "form_keys.h"

#include <nsckvp/nominee_form.h>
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
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

dao::Date nfDate(const char* dmy) { return *dao::Date::fromDmy(dmy); }

class NomineeFormTest : public masters::testing::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT03.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        gbGroupMode = false;
        gnAgntSno = 3;
        addHolder(11, "Asha Rao", "12 Mall Road", "Shimla");
        addHolder(12, "Bala Iyer", "3 Lake View", "Pune");
    }
    void TearDown() override
    {
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        MastersTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& add1, const std::string& add2)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2) VALUES (?, ?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name, add1, add2});
    }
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
        gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name, NK_A1Add1, "
                       "NK_Relate, Nomi_From, Nomi_Upto) VALUES (3, ?, ?, ?, ?, 'Old Street', 7, ?, ?)",
                       dao::opt::FailOnError,
                       {holder, trans, sno, name, nfDate("15/06/2020"),
                        *upto ? dao::Variant(nfDate(upto)) : dao::Variant(dao::Null)});
    }
    static std::vector<std::string> storedNames(int trans)
    {
        std::vector<std::string> out;
        for (const NkNominee& n : NkNominee::ofPurchase(gdbPos, trans))
            out.push_back(std::to_string(n.sno) + " " + n.name + " " + std::to_string(n.indvSno));
        return out;
    }

    static ui::EntryGrid* grid(QWidget* f, const char* name = "GrdNomiZoomed") { return child<ui::EntryGrid>(f, name); }
    static int rowsIn(QWidget* f, const char* name = "GrdNomiZoomed") { return grid(f, name)->entryModel()->rowCount(); }
    static std::string cell(QWidget* f, int row, const char* column, const char* name = "GrdNomiZoomed")
    {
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
        auto f = listForm();
        pick(f.get(), row, "GrdNomiDtl");
        click(f.get(), "cmdZoom");
        return f;
    }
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
    addPurchase(40000, 11, 2, "N-1", "15/06/2020");
    addPurchase(4, 11, 2, "N-5", "20/06/2020", 1, 5);  // another agency's, shown outside group mode
    addNominee(40000, 1, "Open One");
    addNominee(40000, 2, "Ended Early", "31/12/2020");
    addNominee(40000, 3, "Ended Late", "31/03/2021");
    auto f = listForm();
    // By subscriber, then registration number.
    ASSERT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 4);
    EXPECT_EQ(cell(f.get(), 0, "RegNo", "GrdNomiDtl"), "K-1");
    EXPECT_EQ(cell(f.get(), 1, "RegNo", "GrdNomiDtl"), "N-1");
    EXPECT_EQ(cell(f.get(), 2, "RegNo", "GrdNomiDtl"), "N-5");
    EXPECT_EQ(cell(f.get(), 3, "Subscriber", "GrdNomiDtl"), "Bala Iyer");
    EXPECT_EQ(cell(f.get(), 1, "Cer. Name", "GrdNomiDtl"), "NSC");
    EXPECT_EQ(cell(f.get(), 1, "Issue Date", "GrdNomiDtl"), "15/06/2020");
    EXPECT_EQ(cell(f.get(), 1, "Denomination", "GrdNomiDtl"), "10000.00");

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
    click(f.get(), "cmdFilter");
    EXPECT_EQ(rowsIn(f.get(), "GrdNomiDtl"), 2);
    gbGroupMode = false;

    pick(f.get(), 0, "GrdNomiDtl");
    click(f.get(), "cmdZoom");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtCerName")->text(), "NSC");
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtRegNo")->text(), "N-1");
    // The latest end first, the open nomination last.
    ASSERT_EQ(rowsIn(f.get()), 3);
    EXPECT_EQ(cell(f.get(), 0, "Nominee Name"), "Ended Late");
    EXPECT_EQ(cell(f.get(), 1, "Nominee Name"), "Ended Early");
    EXPECT_EQ(cell(f.get(), 2, "Nominee Name"), "Open One");
    EXPECT_EQ(cell(f.get(), 2, "Upto"), "");
    // Closed and open rows in two colours.
    ui::EntryGridModel* m = grid(f.get())->entryModel();
    EXPECT_NE(m->data(m->index(0, 1), Qt::BackgroundRole), m->data(m->index(2, 1), Qt::BackgroundRole));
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
    EXPECT_FALSE(child<QPushButton>(f.get(), "cmdZoom")->isEnabled());
}

TEST_F(NomineeFormTest, AddUpdateAndDeleteThenCancelLeaveTheTableAsItWas)
{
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
    EXPECT_FALSE(child<QLineEdit>(f.get(), "MhdNomiUpto")->isEnabled());
    type(f.get(), "txtNomi", "Ravi");
    click(f.get(), "CmdUpdate");
    ASSERT_EQ(rowsIn(f.get()), 3);
    EXPECT_EQ(cell(f.get(), 2, "Sno"), "3");
    pick(f.get(), 0);
    type(f.get(), "txtNomi", "Kiran Changed");
    click(f.get(), "CmdUpdate");
    EXPECT_EQ(cell(f.get(), 0, "Nominee Name"), "Kiran Changed");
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
    EXPECT_EQ(p.nomination, 2);
    EXPECT_TRUE(child<ui::EntryGrid>(f.get(), "GrdNomiDtl")->isVisible());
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
    type(f.get(), "txtAdd1", "");
    click(f.get(), "CmdUpdate");
    pick(f.get(), 1);
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.last().text, "Please Enter the Address");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(storedNames(5), before);
    EXPECT_EQ(child<QLineEdit>(f.get(), "txtNomi")->text(), "Kiran");  // the row at fault is shown

    // Every row deleted: nothing to update.
    click(f.get(), "cmdDelete");
    pick(f.get(), 0);
    click(f.get(), "cmdDelete");
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.last().text, "No Nominee available to update");
    EXPECT_EQ(storedNames(5), before);
}

TEST_F(NomineeFormTest, AtMostThreeActiveAndAClosedOneComesBackOnlyWhenThereIsRoom)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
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
    activate->setChecked(true);
    EXPECT_EQ(answers.last().text, "Three nominees are already activated");
    EXPECT_FALSE(activate->isChecked());

    pick(f.get(), 3);
    click(f.get(), "cmdDelete");
    pick(f.get(), 0);
    activate->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>(f.get(), "FraNomiDtl")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiUpto")->text(), "");
    // Unchecked, the end date comes back; checked again, it goes.
    activate->setChecked(false);
    EXPECT_EQ(child<QLineEdit>(f.get(), "MhdNomiUpto")->text(), "31/03/2021");
    activate->setChecked(true);
    click(f.get(), "CmdUpdate");
    EXPECT_EQ(cell(f.get(), 0, "Upto"), "");
    answers.clear();
    click(f.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const std::vector<NkNominee> stored = NkNominee::ofPurchase(gdbPos, 5);
    ASSERT_EQ(stored.size(), 3u);
    for (const NkNominee& n : stored) EXPECT_TRUE(n.upto.isZero()) << n.name;
}

TEST_F(NomineeFormTest, APurchaseNoLongerNormalTakesNoNewNominee)
{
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
    frmNKINomiModification f;
    QObject::connect(&f, &frmNKINomiModification::NomineesTaken,
                     [&](const std::vector<NomineeEntry>& rows) { taken.push_back(rows); });
    f.Menu(5, 11, CertName::NSC, "N-1", nfDate("15/06/2020"));
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(child<QLineEdit>(&f, "txtRegNo")->text(), "N-1");
    ASSERT_EQ(rowsIn(&f), 2);
    EXPECT_EQ(cell(&f, 0, "Nominee Name"), "Meena");
    EXPECT_EQ(cell(&f, 1, "Nominee Name"), "Kiran");
    addNominee(&f, "Ravi");
    click(&f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].size(), 3u);
    EXPECT_EQ(taken[0][0].name, "Meena");
    EXPECT_EQ(taken[0][0].upto, nfDate("31/12/2020"));
    EXPECT_EQ(taken[0][1].name, "Kiran");
    EXPECT_EQ(taken[0][1].relation, 7);
    EXPECT_EQ(taken[0][2].name, "Ravi");
    EXPECT_EQ(taken[0][2].add1, "12 Mall Road");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(storedNames(5), before);

    // Reopened with what it handed over, not the stored rows.
    frmNKINomiModification again;
    again.Menu(5, 11, CertName::NSC, "N-1", nfDate("15/06/2020"), taken[0]);
    ASSERT_EQ(rowsIn(&again), 3);
    EXPECT_EQ(cell(&again, 2, "Nominee Name"), "Ravi");
    // Cancel hands nothing over.
    QObject::connect(&again, &frmNKINomiModification::NomineesTaken,
                     [&](const std::vector<NomineeEntry>& rows) { taken.push_back(rows); });
    click(&again, "cmdCancel");
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_FALSE(again.isVisible());
}

TEST_F(NomineeFormTest, PurchaseModeHoldsTheNominationDateAgainstThePurchasesOwnDate)
{
    // A purchase not stored yet, dated 15/06/2020; a stored purchase of
    // the same subscriber dated otherwise must not count.
    addPurchase(5, 11, 2, "N-1", "01/01/2010");
    dao::ClockScope clock(nfDate("20/06/2020"));
    std::vector<std::vector<NomineeEntry>> taken;
    frmNKINomiModification f;
    QObject::connect(&f, &frmNKINomiModification::NomineesTaken,
                     [&](const std::vector<NomineeEntry>& rows) { taken.push_back(rows); });
    f.Menu(0, 11, CertName::NSC, "", nfDate("15/06/2020"));
    EXPECT_EQ(rowsIn(&f), 0);
    click(&f, "cmdAdd");
    type(&f, "txtNomi", "Ravi");
    type(&f, "MhdNomiFrom", "13/06/2020");
    click(&f, "CmdUpdate");
    click(&f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Date of Nomination can't be less than A/c Date.");
    EXPECT_TRUE(taken.empty());
    pick(&f, 0);
    type(&f, "MhdNomiFrom", "14/06/2020");
    click(&f, "CmdUpdate");
    click(&f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].at(0).from, nfDate("14/06/2020"));
}

TEST_F(NomineeFormTest, TheGuardianReachesTheRowAtUpdate)
{
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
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
    std::vector<NomineeEntry> taken;
    frmNKINomiModification f;
    QObject::connect(&f, &frmNKINomiModification::NomineesTaken,
                     [&](const std::vector<NomineeEntry>& rows) { taken = rows; });
    f.Menu(5, 11, CertName::NSC, "N-1", nfDate("15/06/2020"));
    click(&f, "cmdAdd");
    type(&f, "txtNomi", "Minor Child");
    click(&f, "cmdGuardian");
    click(&f, "CmdUpdate");
    click(&f, "cmdOk");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].guardianName, "Guardian Rao");
    EXPECT_EQ(taken[0].guardianAdd1, "5 Hill Road");
    EXPECT_EQ(taken[0].guardianRelation, 7);
}

TEST_F(NomineeFormTest, TheMenusOpenANewListEachTime)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmNKINomiModification"));
    addPurchase(5, 11, 2, "N-1", "15/06/2020");
    ASSERT_TRUE(shell::openForm("frmNKINomiModification"));
    ASSERT_TRUE(shell::openForm("frmNKINomiModification"));
    std::vector<frmNKINomiModification*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmNKINomiModification*>(w); f && f->isVisible()) open.push_back(f);
    ASSERT_EQ(open.size(), 2u);
    for (frmNKINomiModification* f : open) {
        EXPECT_EQ(f->windowTitle(), "Nominee Modification");
        EXPECT_EQ(rowsIn(f, "GrdNomiDtl"), 1);
        click(f, "cmdClose");
    }
    QApplication::processEvents();
}

}  // namespace
}  // namespace kd::schemes::nsckvp
