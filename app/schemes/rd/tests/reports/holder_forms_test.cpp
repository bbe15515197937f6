// The parameter forms of the account-holder list, the collection due detail
// and the lapsed accounts driven headless: what OK hands the report class,
// the selection modes, the refusals, and the lapsed form's list of accounts.
#include "holder_lists_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_holder_lists.h>
#include <rd/services.h>

#include <shell/forms.h>

#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

using HfEngine = RdFormEngine;

// Drives the report parameter forms without a user: a test opens a form from its description, sets
// controls by name, clicks OK and reads what the recording engine was handed. open() gives the
// form the shared engine, so the printed report objects, their ids and parameters stay readable
// there after the click. Message boxes are answered and counted through the answers object.
// Helpers that look up a control use ASSERT, which leaves only the helper, so the test body goes
// on after a failed look-up. The last test opens its forms through the shell instead.
class HolderFormsTest : public HolderListsTest {
protected:
    // Fixes today as 15/02/2024 before SetUp runs, since a member is built with the fixture. The
    // lapsed form's first as-on date, 29/02/2024, follows from it.
    dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 2, 15, 10, 0, 0)};

    void SetUp() override
    {
        // The base set-up comes first because the steps after it use the database and holders it
        // makes. A fatal failure in it ends only that function, hence the check before going on.
        HolderListsTest::SetUp();
        if (HasFatalFailure()) return;
        // The folder is read when the hook is called, not here. The hooks outlive the fixture, so
        // TearDown puts the defaults back to keep this path out of later tests.
        ui::rptParamHooks().optionsFile = [] { return gsDataFolder + "/HolderForms.INI"; };
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and the database it was opened with still exist.
        form.reset();
        ui::rptParamHooks() = ui::RptParamHooks{};
        HolderListsTest::TearDown();
    }

    ui::frmRptParams* open(ui::RptFormDesc desc, ui::RptStart start)
    {
        form = std::make_unique<ui::frmRptParams>(std::move(desc), std::move(start), engine);
        // Without show(), isVisible() would be false for the form's buttons whatever their
        // setting, and the test that the print set-up button is hidden would prove nothing.
        form->show();
        return form.get();
    }
    // Options are found by a key text that need not equal the caption: "Subcriber Wise" finds the
    // button labelled "Subscriber Wise", and "&Branch Wise" keeps its ampersand.
    void mode(const std::string& choice, const std::string& option)
    {
        QAbstractButton* b = form->option(choice, option);
        ASSERT_NE(b, nullptr) << option;
        b->click();
    }
    void pick(const std::string& name, int code)
    {
        // The cast gives null for a missing control and for one of another class, so one assertion
        // covers both.
        auto* combo = qobject_cast<widgets::QDBCombo*>(form->control(name));
        ASSERT_NE(combo, nullptr) << name;
        combo->setValue(dao::Variant(code));
    }
    void tick(const std::string& name, bool on)
    {
        auto* box = qobject_cast<QCheckBox*>(form->control(name));
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(on);
    }
    void date(const std::string& name, dao::Date d)
    {
        auto* box = qobject_cast<widgets::DateBox*>(form->control(name));
        ASSERT_NE(box, nullptr) << name;
        box->setDate(d);
        // The signal a user would cause by leaving the box is sent by hand. The lapsed tests
        // expect the list to be refilled after this call with no further step.
        emit box->editingFinished();
    }
    // A mouse click on a disabled button does nothing, so this prints only while the form keeps OK
    // enabled.
    void ok() { QTest::mouseClick(form->cmdOk, Qt::LeftButton); }
    template <class Rpt>
    std::shared_ptr<Rpt> printedAs(std::size_t i = 0)
    {
        // Null means either that fewer reports were printed or that the one at i is of another
        // class, so a single null check in a test covers both.
        return i < engine->printed.size() ? std::dynamic_pointer_cast<Rpt>(engine->printed[i]) : nullptr;
    }

    // The form shares this object. A new fixture is built for each test, so the records start
    // empty and index 0 is the test's first report.
    std::shared_ptr<HfEngine> engine = std::make_shared<HfEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

// ---- the account-holder list --------------------------------------------------

TEST_F(HolderFormsTest, AccountListUntouchedListsEveryStatusBySubscriberToTheScreen)
{
    open(accountListForm(), printAccountList);
    EXPECT_EQ(form->windowTitle().toStdString(), "RD A/c Holder List ");
    EXPECT_EQ(form->option("optGrpOrder", "Subcriber Wise")->text().toStdString(), "Subscriber Wise");
    EXPECT_EQ(qobject_cast<QCheckBox*>(form->control("chkTrans"))->text().toStdString(), "Transferred");
    EXPECT_FALSE(form->cmdPrintSetup->isVisible());
    ok();
    const auto r = printedAs<clsPrRDAccount>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(engine->ids[0].nRptID, 1152);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_TRUE(r->bMatured && r->bContinue && r->bTransfer && r->bExtended && r->bPrintAdd && r->bPrintBalWithRebPen);
    EXPECT_EQ(r->iGrpOrder, 1);
    // -1 is what the class gets for a holder, family, place or branch left unchosen; an empty date
    // box arrives as a zero date.
    for (std::int32_t code : {r->nIndv, r->nFmly, r->nCity, r->nLoclty, r->nBranch}) EXPECT_EQ(code, -1);
    EXPECT_EQ(r->sRdAcnt, "");
    EXPECT_TRUE(r->dDateFrom.isZero());
    EXPECT_TRUE(r->dDateUpto.isZero());
}

TEST_F(HolderFormsTest, AccountListTicksDatesAndTheChosenModeReachTheClass)
{
    open(accountListForm(), printAccountList);
    pick("qdbSubscriber", 7);
    mode("optGrpOrder", "Family Wise");  // the subscriber picked before no longer counts
    pick("qdbFamily", 5);
    // The box for extended accounts is left alone, so bExtended must still be true below.
    for (const char* box : {"chkMatured", "chkContinue", "chkTrans", "chkAdd"}) tick(box, false);
    date("mhdDateUpto", ymd(2023, 12, 31));
    ok();
    const auto r = printedAs<clsPrRDAccount>();
    ASSERT_NE(r, nullptr);
    // The modes reach the classes as numbers: 1 for subscriber, 2 for family, 3 for locality and 4
    // for branch.
    EXPECT_EQ(r->iGrpOrder, 2);
    EXPECT_EQ(r->nIndv, -1);
    EXPECT_EQ(r->nFmly, 5);
    EXPECT_FALSE(r->bMatured || r->bContinue || r->bTransfer || r->bPrintAdd);
    EXPECT_TRUE(r->bExtended);
    EXPECT_TRUE(r->dDateFrom.isZero());
    EXPECT_EQ(r->dDateUpto.toDmy(), "31/12/2023");
}

TEST_F(HolderFormsTest, AccountListByLocalityNeedsBothCityAndLocalityOrNeither)
{
    open(accountListForm(), printAccountList);
    mode("optGrpOrder", "Locality Wise");
    pick("qdbCity", 21);
    // The reply is lined up before the click because the message comes up while OK is being
    // handled.
    answers.ok();
    ok();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Either select both(City And Locality) values or leave them blank.");
    EXPECT_TRUE(engine->printed.empty());

    // The refusal left the form open with its city kept, so adding the locality is enough for the
    // second OK, whose report is then the first one printed.
    pick("qdbLocality", 31);
    ok();
    const auto r = printedAs<clsPrRDAccount>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iGrpOrder, 3);
    EXPECT_EQ(r->nCity, 21);
    EXPECT_EQ(r->nLoclty, 31);
    EXPECT_EQ(answers.count(), 1u);
}

// ---- the collection due detail ------------------------------------------------

TEST_F(HolderFormsTest, CollectionDueByBranchAndAccountWithNotContinuedAccounts)
{
    account(30, 7, 500, ymd(2023, 1, 10), "3001");
    // Account 31 is put in branch 2 so that the branch and the account number chosen below belong
    // to the same account.
    account(31, 8, 1000, ymd(2023, 3, 10), "3002", "Brnc_Sno = 2");
    open(collectionDueForm(), printCollectionDue);
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Collection Due Detail");
    mode("optGrpOrder", "Branch/Account No Wise");
    pick("qdbBrnch", 2);
    auto* acno = qobject_cast<widgets::QDBCombo*>(form->control("qdbAcno"));
    ASSERT_NE(acno, nullptr);
    // Account numbers are text, so pick(), which sets an integer code, does not serve here.
    acno->setValue(dao::Variant(std::string("3002")));
    tick("chkContinued", true);
    date("mhdDateFrom", ymd(2024, 2, 1));
    ok();
    const auto r = printedAs<clsPrRDCollectionDue>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(engine->ids[0].nRptID, 1168);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_EQ(r->iGrpOrder, 4);
    EXPECT_EQ(r->nBranch, 2);
    EXPECT_EQ(r->sRdAcnt, "3002");
    EXPECT_TRUE(r->bContinue);
    EXPECT_EQ(r->dDateFrom.toDmy(), "01/02/2024");
    EXPECT_TRUE(r->dDateUpto.isZero());
}

// ---- the lapsed accounts ------------------------------------------------------

class LapsedFormTest : public HolderFormsTest {
protected:
    // The accounts are stored before a test calls open(), because the form fills its list on
    // opening.
    void SetUp() override
    {
        HolderFormsTest::SetUp();
        if (HasFatalFailure()) return;
        lapsedAccounts();
    }
    // Account number and due months of each listed row.
    std::vector<std::string> listed() const
    {
        auto* grid = qobject_cast<QTableWidget*>(form->control("ssdbgAcInfo"));
        std::vector<std::string> rows;
        if (!grid) return rows;
        // Columns are found by their heading, so moving one in the grid does not break the tests.
        int acnt = -1, due = -1;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString h = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
            if (h == "Account No") acnt = c;
            if (h == "Due Mnth") due = c;
        }
        // A row that no test expects makes a lost column show up as a mismatch instead of passing
        // for an empty list.
        if (acnt < 0 || due < 0) return {"no such columns"};
        for (int r = 0; r < grid->rowCount(); ++r)
            rows.push_back(grid->item(r, acnt)->text().toStdString() + ":" + grid->item(r, due)->text().toStdString());
        return rows;
    }
};

// The due months are the unpaid calendar months less six: from January 2023 to February 2024 is 13
// months, shown as 7. An account is listed from seven unpaid months up to sixty.
TEST_F(LapsedFormTest, OpensOnTheLastDayOfTheMonthAndListsWhatHasLapsedByThen)
{
    open(lapsedAccountsForm(), printLapsedAccounts);
    auto* asOn = qobject_cast<widgets::DateBox*>(form->control("mhdDateUpto"));
    ASSERT_NE(asOn, nullptr);
    ASSERT_TRUE(asOn->date().has_value());
    EXPECT_EQ(asOn->date()->toDmy(), "29/02/2024");
    // 13, 12 and 15 months unpaid by then; the older ones are past sixty months or matured.
    EXPECT_EQ(listed(), (std::vector<std::string>{"2001:7", "2002:6", "2007:9"}));

    // Going back to August drops 2002, then six months unpaid, and brings in 2003 at exactly sixty
    // (60 - 6 = 54). Rows follow the holder's name, so 2007 stands before 2003.
    date("mhdDateUpto", ymd(2023, 8, 31));
    EXPECT_EQ(listed(), (std::vector<std::string>{"2001:1", "2007:3", "2003:54"}));

    auto* months = qobject_cast<QLineEdit*>(form->control("MhILapsedMonth"));
    ASSERT_NE(months, nullptr);
    // Two months lower the ceiling from 60 to 7 + 2 = 9: 2007 at nine months stays and 2003 at
    // sixty goes. setText() does not send editingFinished, so the test does.
    months->setText("2");
    emit months->editingFinished();
    form->RefillGrid("ssdbgAcInfo");
    EXPECT_EQ(listed(), (std::vector<std::string>{"2001:1", "2007:3"}));
}

TEST_F(LapsedFormTest, CountsWhatItListsAndAnEmptyListSaysSoAndHoldsOk)
{
    open(lapsedAccountsForm(), printLapsedAccounts);
    const QLabel* count = form->countLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text().toStdString(), "Total Lapsed A/Cs : 3");
    EXPECT_TRUE(form->cmdOk->isEnabled());

    // Nothing is seven months behind yet.
    answers.ok();
    // The two longest unpaid accounts, 2004 and 2003, start in July and August 2018, only six and
    // five months before this date.
    date("mhdDateUpto", ymd(2019, 1, 31));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "RD Laps Acnt");
    EXPECT_EQ(answers.last().style, widgets::msgbox::Information);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(count->text().toStdString(), "Total Lapsed A/Cs : 0");
    EXPECT_FALSE(form->cmdOk->isEnabled());

    // Filling the list again must enable OK and raise no second message, so the count of answers
    // stays at one.
    date("mhdDateUpto", ymd(2023, 8, 31));
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(listed(), (std::vector<std::string>{"2001:1", "2007:3", "2003:54"}));
    EXPECT_EQ(count->text().toStdString(), "Total Lapsed A/Cs : 3");
    EXPECT_TRUE(form->cmdOk->isEnabled());
}

TEST_F(LapsedFormTest, OkNeedsATickThenPrintsEveryLapsedAccountOnTheDefaultDefinition)
{
    open(lapsedAccountsForm(), printLapsedAccounts);
    date("mhdDateUpto", ymd(2023, 8, 31));
    answers.ok();
    // OK is enabled because rows are listed, but none is ticked, so the click ends in a message
    // and prints nothing.
    ok();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Record Found");
    EXPECT_TRUE(engine->printed.empty());

    mode("optSelection", "&Branch Wise");
    pick("qdbBrnch", 2);
    // Choosing the branch refills the list by itself; 2007 is the only account in branch 2.
    EXPECT_EQ(listed(), (std::vector<std::string>{"2007:3"}));
    auto* grid = qobject_cast<QTableWidget*>(form->control("ssdbgAcInfo"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    grid->item(0, 0)->setCheckState(Qt::Checked);
    ok();
    EXPECT_EQ(answers.count(), 1u);
    const auto r = printedAs<clsPrRDLapsAcntList>();
    ASSERT_NE(r, nullptr);
    // The first OK of the opening prints the definition the default look-up gives.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1171}));
    EXPECT_TRUE(engine->chooserAsked.empty());
    EXPECT_EQ(engine->ids[0].nRptID, 1171);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    // The class gets the selection itself, branch 2 and the as-on date, with 0 lapsed months
    // because that box was not touched.
    EXPECT_EQ(r->iGrpOrder, 4);
    EXPECT_EQ(r->nBranch, 2);
    EXPECT_EQ(r->nIndv, -1);
    EXPECT_EQ(r->iLapsedMonths, 0);
    EXPECT_EQ(r->dDateUpto.toDmy(), "31/08/2023");
}

// ---- the menu ---------------------------------------------------------------------

TEST_F(HolderFormsTest, TheReportsMenuOpensEachFormByItsName)
{
    registerForms();
    struct Case {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"frmPrRDAccount", "RD A/c Holder List "},
        {"frmPrRDCollectionDue", "RD Collection Due Detail"},
        {"frmPrRDLapsedAcnt", "Lapsed RD A/cs Details: A/Cs Unpaid Continuously for 7 Months"},
    };
    for (const Case& c : cases) {
        // The form is not modal, so openForm() returns while it is still open and it can be found
        // among the shown forms by its object name.
        ASSERT_TRUE(shell::openForm(c.name)) << c.name;
        QPointer<ui::frmRptParams> opened;
        for (ui::frmRptParams* f : shownRptForms())
            if (f->objectName() == c.name) opened = f;
        ASSERT_FALSE(opened.isNull()) << c.name;
        EXPECT_EQ(opened->windowTitle().toStdString(), c.caption);
        EXPECT_FALSE(opened->isModal());
        // Deleted before the next case, so that no form of this test stays open; the QPointer
        // turns null by itself.
        delete opened.data();
    }
    // The registrations are not tied to the fixture, so the names are taken out again for later
    // tests in the same process.
    for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
