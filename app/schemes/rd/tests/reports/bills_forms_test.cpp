// The parameter forms of the cheque-clearance bill, the branch transfers and
// the nomination details, driven as the user would: what they start with,
// what they refuse, and what they hand the report class.

#include "rd_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_branch_transfer.h>
#include <rd/rpt_cheque_bill.h>
#include <rd/rpt_nomination.h>
#include <rd/services.h>

#include <shell/forms.h>

#include <ui/rptparams.h>
#include <testsupport/typing.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// A default definition for every report; the chooser answers user 4.
struct BillsFormEngine : RdFormEngine {
    // User 4 differs from the user 1 that a bill kind's own default yields, so nRptUserId alone
    // tells a test whether the chosen definition or the default reached the print.
    BillsFormEngine() { chooserUserId = 4; }
};

// Each test opens a form through open(), sets its controls by name and calls the button handlers
// directly. It then reads what came out of engine_, which records the prints, and of answers,
// which records the messages.
class BillsFormTest : public RdTest {
protected:
    // Pinned to March 2024 because the bill form starts on the current month and year. As a member
    // it is set before SetUp runs and holds until the test ends.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 3, 15, 10, 0, 0)};
    // Every form a test opens shares this one engine, so its records add up across forms. Tests
    // that loop either clear printed before OK or read the newest record with back().
    std::shared_ptr<BillsFormEngine> engine_ = std::make_shared<BillsFormEngine>();

    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the branch would be added to a fixture that failed to build.
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
    }

    std::unique_ptr<ui::frmRptParams> open(ui::RptFormDesc desc, ui::RptStart start)
    {
        return std::make_unique<ui::frmRptParams>(std::move(desc), std::move(start), engine_);
    }
    // The cast is unchecked, so name must belong to a QLineEdit. setText replaces the whole text
    // at once and does not emit textEdited, unlike real typing.
    static void typeInto(ui::frmRptParams& f, const char* name, const char* text)
    {
        static_cast<QLineEdit*>(f.control(name))->setText(QString::fromUtf8(text));
    }
};

TEST_F(BillsFormTest, ChequeBillOpensOnThisMonthAndTheDetailedBill)
{
    auto f = open(chequeBillFormDesc(), startChequeBill);
    EXPECT_EQ(f->windowTitle().toStdString(), "Monthly Cheque Clearance Bill");
    EXPECT_EQ(static_cast<QComboBox*>(f->control("cmbMonths"))->currentText().toStdString(), "March");
    EXPECT_EQ(static_cast<QLineEdit*>(f->control("MhIntInputYear"))->text().toStdString(), "2024");
    EXPECT_TRUE(f->option("Order", kChqBillByChequeDetails)->isChecked());
    // isHidden asks about the button's own state. isVisible would depend on the parent form too,
    // and that has only been constructed here.
    EXPECT_TRUE(f->cmdPrintSetup->isHidden());
}

// The rows pin the order of the checks: branch, then month, then year. The first row fails all
// three and must still give the branch message alone, while 1949 and 1950 sit on either side of
// the lowest year accepted.
TEST_F(BillsFormTest, ChequeBillRefusesInOrder)
{
    struct Case {
        const char* what;
        bool branch;
        int month;  // combo index, -1 none
        const char* year;
        const char* message;  // "" prints
    };
    const std::vector<Case> cases = {
        {"nothing chosen", false, -1, "", "Please Select The Branch."},
        {"no month", true, -1, "2024", "Please Select The Month."},
        {"year 1949", true, 2, "1949", "Please Select Valid Year."},
        {"year not a number", true, 2, "20x4", "Please Select Valid Year."},
        {"year 1950", true, 2, "1950", ""},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps a branch picked in one row from satisfying the check in
        // the next.
        auto f = open(chequeBillFormDesc(), startChequeBill);
        if (c.branch) kd::test::pickFromList(formCombo(*f, "QDBBranch"), "Civil Lines");
        // Index 2 is March, as the list counts from 0. Index -1 takes away the month the form
        // opened with, which is the one way to reach the missing-month message.
        static_cast<QComboBox*>(f->control("cmbMonths"))->setCurrentIndex(c.month);
        typeInto(*f, "MhIntInputYear", c.year);
        // Both records outlive the form, so they are emptied just before OK and the counts below
        // belong to this case.
        answers.clear();
        engine_->printed.clear();
        f->cmdOk_Click();
        if (*c.message) {
            // Fatal, since last() on the next line needs an answer to read.
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, c.message) << c.what;
            EXPECT_TRUE(engine_->printed.empty()) << c.what;
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
            EXPECT_EQ(engine_->printed.size(), 1u) << c.what;
        }
    }
}

// One form serves all four kinds, so this also shows that switching the option leaves nothing of
// the previous kind behind.
TEST_F(BillsFormTest, EachBillKindPrintsItsOwnReportToTheScreen)
{
    struct Case {
        const char* option;
        std::int16_t report;
        clsPrRDChqBillBase::Kind kind;
        // Two options share report 1174 and the kind Accounts, so these flags are what tells the
        // account order from the holder order.
        bool chqNo, acCardNo, holder;
    };
    const std::vector<Case> cases = {
        {kChqBillByChequeDetails, 1170, clsPrRDChqBillBase::Kind::Detailed, true, false, false},
        {kChqBillByAcCardNo, 1174, clsPrRDChqBillBase::Kind::Accounts, false, true, false},
        {kChqBillByHolder, 1174, clsPrRDChqBillBase::Kind::Accounts, false, false, true},
        {kChqBillByChequeOnly, 1175, clsPrRDChqBillBase::Kind::ChequesOnly, false, false, false},
    };
    auto f = open(chequeBillFormDesc(), startChequeBill);
    kd::test::pickFromList(formCombo(*f, "QDBBranch"), "Civil Lines");
    // The combo index is one less than the month handed over: 1 here becomes bytMonth 2 below.
    // February 2023 differs from the clock's March 2024 in both parts, so a form that ignored its
    // controls would fail.
    static_cast<QComboBox*>(f->control("cmbMonths"))->setCurrentIndex(1);  // February
    typeInto(*f, "MhIntInputYear", "2023");
    for (const Case& c : cases) {
        f->option("Order", c.option)->click();
        f->cmdOk_Click();
        ASSERT_FALSE(engine_->printed.empty()) << c.option;
        // Nothing is cleared between kinds, so back() picks the record of the OK just pressed.
        EXPECT_EQ(engine_->ids.back().nRptID, c.report) << c.option;
        // No definition was chosen in this test, so each print has to ask for the default of its
        // own report id.
        EXPECT_EQ(engine_->defaultsAsked.back(), c.report) << c.option;
        EXPECT_TRUE(engine_->params.back().bPrintToScreen) << c.option;
        // The engine keeps prints by their base type. The cast gives null for anything but a
        // cheque bill, which the next line stops on.
        auto bill = std::dynamic_pointer_cast<clsPrRDChqBillBase>(engine_->printed.back());
        ASSERT_TRUE(bill) << c.option;
        EXPECT_EQ(bill->kind(), c.kind) << c.option;
        EXPECT_EQ(bill->nBranch, 2) << c.option;
        EXPECT_EQ(bill->bytMonth, 2) << c.option;
        EXPECT_EQ(bill->nYear, 2023) << c.option;
        EXPECT_EQ(bill->bChqNo, c.chqNo) << c.option;
        EXPECT_EQ(bill->bAcCardNo, c.acCardNo) << c.option;
        EXPECT_EQ(bill->bAcHolderName, c.holder) << c.option;
    }
    // Four prints to the screen must not have brought up the page set-up once.
    EXPECT_EQ(engine_->pageAsked, 0);
}

TEST_F(BillsFormTest, ADefinitionChosenHoldsOnlyForItsBillKind)
{
    auto f = open(chequeBillFormDesc(), startChequeBill);
    kd::test::pickFromList(formCombo(*f, "QDBBranch"), "Civil Lines");
    f->option("Order", kChqBillByChequeOnly)->click();
    f->cmdDefine_Click();
    // The chooser is asked for the report of the option selected at that moment, 1175 for cheques
    // only.
    ASSERT_EQ(engine_->chooserAsked, std::vector<std::int16_t>{1175});
    f->cmdOk_Click();
    ASSERT_EQ(engine_->ids.size(), 1u);
    EXPECT_EQ(engine_->ids[0].nRptUserId, 4);
    // A chosen definition replaces the lookup, so no default may be asked for.
    EXPECT_TRUE(engine_->defaultsAsked.empty());
    // Another kind goes back to its own default.
    f->option("Order", kChqBillByAcCardNo)->click();
    f->cmdOk_Click();
    ASSERT_EQ(engine_->ids.size(), 2u);
    EXPECT_EQ(engine_->ids[1].nRptID, 1174);
    // User 1 marks the default definition. A 4 here would mean that the choice made for 1175 had
    // leaked into 1174.
    EXPECT_EQ(engine_->ids[1].nRptUserId, 1);
}

TEST_F(BillsFormTest, BranchTransferHandsItsChoicesToTheList)
{
    addClient(2, "Anil Kapoor");
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'Kapoor Family', 'Kapoor Family')");
    struct Case {
        const char* what;
        bool family;
        const char* from;
        const char* upto;
        bool address;
        // -1 stands for no holder or no family. In each row just the side that matches the
        // grouping carries an id.
        std::int32_t indv, fmly;
        // An empty date {} means that this end of the range is open.
        dao::Date start, end;
    };
    const std::vector<Case> cases = {
        {"holder, no dates", false, "", "", false, 2, -1, {}, {}},
        {"family, from only", true, "01/02/2024", "", true, -1, 5, ymd(2024, 2, 1), {}},
        {"holder, upto only", false, "", "29/02/2024", false, 2, -1, {}, ymd(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        auto f = open(branchTransferFormDesc(), startBranchTransfer);
        EXPECT_EQ(f->windowTitle().toStdString(), "Branch Transfer");
        // The holder is picked in the family case as well. That row expects nIndv -1, so it proves
        // that a holder chosen before the switch to family is not handed on.
        kd::test::pickFromList(formCombo(*f, "qdbSubscriber"), "Anil Kapoor");
        if (c.family) {
            f->option("Grouping", "&Family Wise")->click();
            kd::test::pickFromList(formCombo(*f, "qdbFamily"), "Kapoor Family");
        }
        // Just the combo of the current grouping may be offered, the other one withdrawn.
        EXPECT_EQ(f->offered("qdbSubscriber"), !c.family) << c.what;
        EXPECT_EQ(f->offered("qdbFamily"), c.family) << c.what;
        // Dates are typed day first: 01/02/2024 must arrive as 1 February, not 2 January.
        typeInto(*f, "mhdStartDate", c.from);
        typeInto(*f, "mhdDateUpto", c.upto);
        // Setting the property by name avoids a cast to the check box's class, but needs a control
        // that has a property called checked.
        if (c.address) f->control("chkPrint")->setProperty("checked", true);
        engine_->printed.clear();
        f->cmdOk_Click();
        ASSERT_EQ(engine_->printed.size(), 1u) << c.what;
        EXPECT_EQ(engine_->ids.back().nRptID, 1158) << c.what;
        auto r = std::dynamic_pointer_cast<clsPrRDBrTransfered>(engine_->printed.back());
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->bFmlyWise, c.family) << c.what;
        EXPECT_EQ(r->nIndv, c.indv) << c.what;
        EXPECT_EQ(r->nFmly, c.fmly) << c.what;
        // Compared as text, so an open end matches an open end and a mismatch prints a readable
        // date.
        EXPECT_EQ(r->dDateStart.toDmy(), c.start.toDmy()) << c.what;
        EXPECT_EQ(r->dDateUpto.toDmy(), c.end.toDmy()) << c.what;
        EXPECT_EQ(r->bPrintAddress, c.address) << c.what;
    }
}

TEST_F(BillsFormTest, TheReportsMenuOpensEachFormByItsName)
{
    // The forms must be registered before openForm can find them by name.
    registerForms();
    struct Case {
        const char* form;
        const char* caption;
    };
    for (const Case& c : {Case{"frmPrRDChqClearBill", "Monthly Cheque Clearance Bill"},
                          Case{"frmPrRDBrTransfered", "Branch Transfer"}, Case{"frmPrRDNomination", "RD Nomination"}}) {
        ASSERT_TRUE(shell::openForm(c.form)) << c.form;
        const std::vector<ui::frmRptParams*> open = shownRptForms();
        // Exactly one form may be showing, which holds from the second round on because the form
        // is deleted at the end of each round.
        ASSERT_EQ(open.size(), 1u) << c.form;
        EXPECT_EQ(open[0]->windowTitle().toStdString(), c.caption) << c.form;
        EXPECT_EQ(open[0]->desc().formName, c.form);
        delete open[0];
    }
    // The registrations are not tied to this fixture, so they are taken back for the tests that
    // run after it in the same process.
    for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
}

// Adds one client with three accounts and one with none to the fixture above.
class NominationFormTest : public BillsFormTest {
protected:
    void SetUp() override
    {
        BillsFormTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        // Accounts 7050 and 7051 belong to agency 1 and 7052 to agency 2, all held by client 2.
        // Client 3 stays without one for the empty-grid test.
        for (int id : {50, 51, 52})
            gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Card_No, Deno_Amt, "
                           "Status, Pass_Date) VALUES (?, 2, 1, ?, ?, 'C1', 500, 1, ?)",
                           dao::opt::None, {id == 52 ? 2 : 1, id, "70" + std::to_string(id), ymd(2022, 4, 1)});
    }
    static QTableWidget* grid(ui::frmRptParams& f) { return static_cast<QTableWidget*>(f.control("ssdbgAcInfo")); }
};

TEST_F(NominationFormTest, PrintsTheAccountOfTheCurrentRow)
{
    auto f = open(nominationFormDesc(), startNomination);
    EXPECT_EQ(f->windowTitle().toStdString(), "RD Nomination");
    kd::test::pickFromList(formCombo(*f, "qdbSubscriber"), "Anil Kapoor");
    // Group mode is not switched on here, so agency 2's account is listed too.
    ASSERT_EQ(grid(*f)->rowCount(), 3);
    // Rows count from 0, so row 1 is the second account, RD_IdNo 51. A form that took the first
    // row would hand over 50.
    grid(*f)->setCurrentCell(1, 1);
    f->cmdOk_Click();
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_EQ(engine_->ids[0].nRptID, 1151);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    auto r = std::dynamic_pointer_cast<clsPrRDNomination>(engine_->printed[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetTransno, 51);
    EXPECT_EQ(r->GetIndvCode, 2);
}

TEST_F(NominationFormTest, WithoutAnAccountOkDoesNothing)
{
    auto f = open(nominationFormDesc(), startNomination);
    // First OK with no holder at all, then below with a holder who has no accounts. Both must end
    // silently, without a message, a print or a lookup of the default.
    f->cmdOk_Click();
    kd::test::pickFromList(formCombo(*f, "qdbSubscriber"), "Bela Rao");
    EXPECT_EQ(grid(*f)->rowCount(), 0);
    EXPECT_FALSE(grid(*f)->isEnabled());
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(engine_->printed.empty());
    EXPECT_TRUE(engine_->defaultsAsked.empty());
    // The combo is emptied with a Null before another name is picked. The grid must come back to
    // life once the new holder has accounts.
    formCombo(*f, "qdbSubscriber")->setValue(dao::Variant(dao::NullT{}));
    kd::test::pickFromList(formCombo(*f, "qdbSubscriber"), "Anil Kapoor");
    EXPECT_TRUE(grid(*f)->isEnabled());
}

TEST_F(NominationFormTest, InAGroupOnlyThisAgencysAccounts)
{
    // Set before the form opens, so the form sees group mode from its start.
    gbGroupMode = true;
    auto f = open(nominationFormDesc(), startNomination);
    kd::test::pickFromList(formCombo(*f, "qdbSubscriber"), "Anil Kapoor");
    // The same holder shows three rows outside group mode. Here 7052 of agency 2 drops out, and
    // column 2 carries the account number.
    ASSERT_EQ(grid(*f)->rowCount(), 2);
    EXPECT_EQ(grid(*f)->item(0, 2)->text().toStdString(), "7050");
    EXPECT_EQ(grid(*f)->item(1, 2)->text().toStdString(), "7051");
}

}  // namespace
}  // namespace kd::schemes::rd::testing
