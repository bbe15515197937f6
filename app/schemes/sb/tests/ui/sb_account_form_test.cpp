// The SB account form driven as a user drives it: pickers chosen, the
// amount and dates typed, OK, Delete and Cancel; then the rows it wrote (or
// did not write).
#include "account_form_cases.h"
#include "sb_ui_base.h"

#include <sb/account_form.h>

#include <kd/data/nominees.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

class SbAccountFormTest : public masters::testing::AccountFormCases<SbUiTest> {
protected:
    ui::EntryForm* newAccountEntry() override { return newForm(); }
    ui::EntryForm* formOnAccount(int id) override { return formOn(id); }
    void fillAccountEntry(ui::EntryForm* f) override { fillValid(f); }
    dao::Variant accountColumn(int id, const std::string& column) override { return field(id, column); }
    std::vector<std::string> accountFiles() override
    {
        return accountFormRows("SB_Main", "SB_IdNo", "SB_Tran");
    }
    long accountCount() override { return countOf("SELECT COUNT(*) FROM SB_Main"); }

    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AccountFormCases::SetUp();
        if (HasFatalFailure()) return;
        addSBRatesFile();
        addAccountFormMasters();
        data::ResetNomineeList();
    }
    void TearDown() override
    {
        masters::setModalRunner({});
        data::ResetNomineeList();
        AccountFormCases::TearDown();
    }
    bool closesWindow(const QString& name) const override { return name == "frmSBAcnt"; }

    static frmSBAcnt* newForm()
    {
        auto* f = new frmSBAcnt;
        f->Add();
        return f;
    }
    static frmSBAcnt* formOn(int id)
    {
        auto* f = new frmSBAcnt;
        f->Menu(id);
        return f;
    }
    // Asha Rao's cash account of 500 at Mall Road from today.
    static void fillValid(QWidget* f)
    {
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        chooseAfresh(f, "QDBBranch", "Mall Road");
        type(f, "mhrAmt", "500");
    }
    // Asha Rao's account 40000 opened on 01/06/2020 with 1,000 as an earlier save stored it.
    static void addAccount(int id)
    {
        gdbPos.execute("INSERT INTO SB_Main (Agnt_SNo, SB_IdNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No, Acnt_Type, "
                       "Cash_Chk, Init_TranId, End_TranId, Status, Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES "
                       "(1, ?, 7, 1, ?, 'S-1', 2, 0, 70000, 0, 1, 1000, ?, 0)",
                       dao::opt::FailOnError, {id, dmy("01/06/2020"), dmy("31/03/2020")});
        gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Depo_By) VALUES "
                       "(?, 70000, 1, ?, 1000, 2)",
                       dao::opt::FailOnError, {id, dmy("01/06/2020")});
    }
};

TEST_F(SbAccountFormTest, ANewEntryStartsTodayAsASingleHoldersAccount)
{
    QPointer<frmSBAcnt> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Account");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    EXPECT_EQ(text(f, "mhdAcStartdate"), "15/06/2020");
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_EQ(text(f, "QDBBranch"), "");
    EXPECT_FALSE(child<QCheckBox>(f, "chkAcntType")->isChecked());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "mhdAcStartdate")->isEnabled());
    delete f.data();
}

TEST_F(SbAccountFormTest, OkFilesTheAccountInForceAndStartsANewEntry)
{
    QPointer<frmSBAcnt> f = newForm();
    fillValid(f);
    type(f, "txtAcntCode", " SB-9 ");
    child<QCheckBox>(f, "chkAcntType")->setChecked(true);
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accountCount(), 1);
    const std::vector<std::pair<const char*, long>> numbers{
        {"Indv_Sno", 7}, {"Agnt_SNo", 1}, {"Brnc_SNo", 1}, {"Acnt_Type", 2}, {"Status", 1}, {"Cash_Chk", 1}};
    for (const auto& [column, value] : numbers) EXPECT_EQ(field(1, column).toLong(), value) << column;
    EXPECT_EQ(field(1, "Acnt_No").toString(), "SB-9");
    EXPECT_EQ(dmyOf(field(1, "Start_Date")), "15/06/2020");
    EXPECT_EQ(dmyOf(field(1, "BalEdit_Date")), "31/03/2020");
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), dao::Currency::fromWhole(500));
    const long opening = field(1, "Init_TranId").toLong();
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 1 AND Tran_Amt = 500"), 1);
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", opening, "SB_IdNo").toLong(), 1);

    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_EQ(text(f, "mhrAmt"), "0.00");
    fillValid(f);
    click(f, "cmdOk");
    EXPECT_EQ(accountCount(), 2);
    delete f.data();
}

TEST_F(SbAccountFormTest, EachInvalidEntryIsRefusedAndWritesNothing)
{
    struct Case {
        const char* what;
        void (*spoil)(QWidget*);
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"no branch", [](QWidget* f) { type(f, "QDBBranch", ""); }, "Please select the Branch Name."},
        {"not of 5", [](QWidget* f) { type(f, "mhrAmt", "502"); }, "Invalid Denomination..must be in multiple of 5"},
        {"below 20", [](QWidget* f) { type(f, "mhrAmt", "15"); }, "Invalid Denomination..Must be more than 20!!"},
        {"cheque below 250",
         [](QWidget* f) { child<QCheckBox>(f, "chkAcntType")->setChecked(true); type(f, "mhrAmt", "245"); },
         "Invalid Denomination..Must be more than 250!!"},
        {"over the limit", [](QWidget* f) { type(f, "mhrAmt", "100005"); },
         "Invalid Denomination..Must be less than 100000!!"},
        {"future start", [](QWidget* f) { type(f, "mhdAcStartdate", "16/06/2020"); }, "Start Date can't be after today"},
    };
    for (const Case& c : cases) {
        QPointer<frmSBAcnt> f = newForm();
        fillValid(f);
        c.spoil(f);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_GE(answers.count(), 1u) << c.what;
        EXPECT_EQ(answers.last().text, c.refusal) << c.what;
        EXPECT_EQ(accountCount(), 0) << c.what;
        answers.clear();
        delete f.data();
    }
}

TEST_F(SbAccountFormTest, AStoredAccountIsShownEditedAndClosed)
{
    addAccount(40000);
    QPointer<frmSBAcnt> f = formOn(40000);
    EXPECT_EQ(text(f, "qdbSubscriber"), "Asha Rao");
    EXPECT_EQ(text(f, "QDBBranch"), "Mall Road");
    EXPECT_EQ(text(f, "mhdAcStartdate"), "01/06/2020");
    EXPECT_EQ(text(f, "txtAcntCode"), "S-1");
    EXPECT_EQ(text(f, "mhrAmt"), "1,000.00");
    EXPECT_TRUE(child<QLineEdit>(f, "mhdAcStartdate")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    type(f, "mhrAmt", "1500");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    QApplication::processEvents();
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", 70000, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(1500));
    EXPECT_EQ(field(40000, "Acnt_Bal").toCurrency(), dao::Currency::fromWhole(1500));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SB_Tran WHERE SB_IdNo = 40000"), 1);
    if (f) delete f.data();

    // A deposit besides the opening one fixes the start date.
    gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES "
                   "(40000, 70001, 1, ?, 200)",
                   dao::opt::FailOnError, {dmy("10/06/2020")});
    f = formOn(40000);
    EXPECT_FALSE(child<QLineEdit>(f, "mhdAcStartdate")->isEnabled());
    delete f.data();
}

TEST_F(SbAccountFormTest, DeleteAsksFirstAndIsRefusedWithPostings)
{
    addAccount(40000);
    QPointer<frmSBAcnt> f = formOn(40000);
    answers.clear();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(accountCount(), 1);
    answers.clear();
    answers.yes();
    click(f, "cmdDelete");
    answers.clear();
    QApplication::processEvents();
    EXPECT_EQ(accountCount(), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SB_Tran WHERE SB_IdNo = 40000"), 0);
    if (f) delete f.data();

    addAccount(40001);
    gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES "
                   "(40001, 70002, 5, ?, 200)",
                   dao::opt::FailOnError, {dmy("10/06/2020")});
    f = formOn(40001);
    answers.clear();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Transactions exist on this a/c..can not delete");
    answers.clear();
    EXPECT_EQ(accountCount(), 1);
    if (f) delete f.data();
}

// Asha Rao is an adult: a joint type she chose stays when the subscriber
// picker is passed through or another adult (or one without a birth date)
// is chosen; only a minor's turns it to Minor.
TEST_F(SbAccountFormTest, LeavingTheSubscriberKeepsAnAdultsJointType)
{
    QPointer<frmSBAcnt> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    leaveFor(f, "QDBBranch");
    chooseAfresh(f, "QDBAccountType", "Joint A");
    leaveFor(f, "qdbSubscriber");
    leaveFor(f, "QDBBranch");
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    chooseAfresh(f, "qdbSubscriber", "Dev Rao");
    leaveFor(f, "QDBBranch");
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    leaveFor(f, "QDBBranch");
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    chooseAfresh(f, "qdbSubscriber", "Esha Rao");
    leaveFor(f, "QDBBranch");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    delete f.data();
}

TEST_F(SbAccountFormTest, SubscribersAgeSetsTheType) { subscribersAgeSetsTheType("mhdAcStartdate"); }
TEST_F(SbAccountFormTest, CancelAsksToQuit) { cancelAsksToQuit(); }
TEST_F(SbAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk) { startDateAfterTodayRefused("mhdAcStartdate", "txtAcntCode"); }

}  // namespace
}  // namespace kd::schemes::sb::testing
