// The PPF account status window: its header, loan and year panels, the year
// navigation, the transaction list by kind and after the last forced
// balance, Zoom into the modification form and Delete of the whole account.

#include "ppf_views_fixture.h"

#include <ppf/status_view.h>

#include <masters/services.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Account 7 of Anil, passed 15/06/2021, four years; 2022-23 forced at 26000,
// 2024-25 still running (the agency's year starts 01/04/2024):
//   2021-22  open 0      depo 10000  int 300   close 10300
//   2022-23  open 10300  depo 15000  int 900   close 26000 (forced)
//   2023-24  open 26000  depo 20000  int 1500  close 47500
//   2024-25  open 47500  depo 5000   loan 5000 taken, 1000 repaid: 48500 so far
// Its transactions (an interest credit inside the running year, a dishonoured deposit):
//   101 15/06/2021 deposit 10000    106 31/03/2024 interest 1500      111 30/09/2024 interest 50
//   102 31/03/2022 interest 300     107 10/05/2024 loan taken 5000    112 01/08/2024 repayment 1000
//   103 10/07/2022 deposit 15000    108 01/06/2024 deposit 5000       113 02/08/2024 type 7, 10
//   104 31/03/2023 interest 900     109 15/06/2024 loan misc debit 100
//   105 05/05/2023 deposit 20000 by cheque                          110 20/06/2024 deposit 700, dishonoured
// Account 8 has no years; account 9's latest year is forced.
class StatusViewTest : public PPFViewTest {
protected:
    void SetUp() override
    {
        PPFViewTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({7, 2, "PPF123", ymd(2021, 6, 15), ymd(2021, 6, 15), 1, 2, 1, "48500"});
        gdbPos.execute("UPDATE PPF_Main SET Ldgr_FoNo = 'L9', Noof_Extn = 0, Mat_Amt = 0, LoanSt_Date = ?, "
                       "Loan_Amt = 5000, Bal_Amt = 4000, Int_Bal = 1800, IntPay_Cnt = 1, IntDud_Date = ?, "
                       "Misc_TDr = 12.5, Misc_TCr = 0, Misc_TotLnDr = 100, Misc_TotLnCr = 0 WHERE PPF_Idno = 7",
                       dao::opt::FailOnError, {ymd(2024, 5, 10), ymd(2024, 7, 31)});
        addYear({7, 2021, "0", "10000", "300", "0", "0", "10300", false});
        addYear({7, 2022, "10300", "15000", "900", "0", "0", "26000", true});
        addYear({7, 2023, "26000", "20000", "1500", "0", "0", "47500", false});
        addYear({7, 2024, "47500", "5000", "0", "5000", "1000", "0", false});
        for (const Tran& t : std::vector<Tran>{
                 {101, 7, ymd(2021, 6, 15), 1, "10000"},  {102, 7, ymd(2022, 3, 31), 11, "300"},
                 {103, 7, ymd(2022, 7, 10), 1, "15000"},  {104, 7, ymd(2023, 3, 31), 11, "900"},
                 {105, 7, ymd(2023, 5, 5), 1, "20000", 3}, {106, 7, ymd(2024, 3, 31), 11, "1500"},
                 {107, 7, ymd(2024, 5, 10), 2, "5000"},   {108, 7, ymd(2024, 6, 1), 1, "5000"},
                 {109, 7, ymd(2024, 6, 15), 9, "100"},    {110, 7, ymd(2024, 6, 20), 1, "700", 2, true},
                 {111, 7, ymd(2024, 9, 30), 11, "50"},    {112, 7, ymd(2024, 8, 1), 3, "1000"},
                 {113, 7, ymd(2024, 8, 2), 7, "10"}})
            addTran(t);

        addAccount({8, 3, "PPF200", ymd(2024, 2, 1), ymd(2024, 2, 1), 1, 1, 1, "500"});
        addTran({201, 8, ymd(2024, 2, 1), 1, "500"});
        addTran({202, 8, ymd(2024, 2, 5), 1, "600", 2, true});

        addAccount({9, 4, "PPF300", ymd(2023, 4, 10), ymd(2023, 4, 10), 1, 1, 1, "7000"});
        addYear({9, 2023, "0", "5000", "350", "0", "0", "5350", false});
        addYear({9, 2024, "5350", "1500", "0", "0", "0", "7000", true});
        addTran({301, 9, ymd(2023, 4, 10), 1, "5000"});
        addTran({302, 9, ymd(2024, 9, 30), 11, "40"});
    }
    void TearDown() override
    {
        masters::setModalRunner({});
        PPFViewTest::TearDown();
    }

    static std::string text(frmVPPFAccountStautus& w, const char* box) { return w.box(box)->text().toStdString(); }
    static void press(frmVPPFAccountStautus& w, const char* button) { click(&w, button); }
    static void tickAfterForced(frmVPPFAccountStautus& w)
    {
        auto* c = child<QCheckBox>(&w, "chkAfterFrozen");
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Space);
    }
    static std::string heading(frmVPPFAccountStautus& w) { return child<QLabel>(&w, "lblFinYear")->text().toStdString(); }
};

TEST_F(StatusViewTest, HeaderLoanAndFirstYearShowTheAccountAsItStands)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "PPF Account Status");
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"txtSubscriber", "Shri Anil Kapoor"}, {"txtBranch", "Civil Lines"},  {"txtAccounNumber", "PPF123"},
        {"txtLdgFoNo", "L9"},                  {"txtStartDate", "15/06/2021"}, {"txtStaus", "Normal"},
        {"txtNoofExt", "0"},                   {"txtAcBal", "48,500.00"},         {"txtMatDate", "31/03/2038"},
        {"txtIrrBal", ""},                     {"txtLoanStDate", "10/05/2024"}, {"txtLoanAmount", "5,000.00"},
        {"txtLoanBalance", "4,000.00"},            {"txtLoanRepayDate", ""},      {"txtIntBalance", "2.00"},
        {"txtIntPayCount", "1"},               {"txtIntCalUpto", "31/07/2024"}, {"txtMiscLoanTotDr", "100.00"},
        {"txtMiscDr", "12.50"},                 {"txtMiscCr", "0.00"},            {"txtLoanRepay", ""},
        // The first year, 2021-22, settled.
        {"txtOpenBalance", "0.00"},               {"txtDepoAmt", "10,000.00"},       {"txtIntCr", "300.00"},
        {"txtCloseBal", "10,300.00"},              {"txtLoanPaid", "0.00"},
    };
    for (const auto& [box, expected] : shown) EXPECT_EQ(text(*w, box), expected) << box;
    EXPECT_EQ(heading(*w), "Fin.Year - 2021 - 2022");
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(child<QCheckBox>(w, "chkAfterFrozen")->isChecked());
}

// Loan interest is kept in 1/1200 rupee: shown in whole rupees (as an amount,
// 2.00), halves to the even one, nothing at all when there is none.
TEST_F(StatusViewTest, LoanInterestBalanceInWholeRupeesHalvesToEven)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", ""}, {"-600", ""}, {"1800", "2.00"}, {"3000", "2.00"}, {"4200", "4.00"}, {"1300", "1.00"}};
    for (const auto& [units, expected] : cases) {
        gdbPos.execute("UPDATE PPF_Main SET Int_Bal = ? WHERE PPF_Idno = 7", dao::opt::FailOnError, {rupees(units)});
        w->ShowAccount();
        EXPECT_EQ(text(*w, "txtIntBalance"), expected) << units;
    }
}

// Years are stepped in date order; the running year shows no interest and a
// provisional balance, a forced one its stored balance marked so; moving
// past either end leaves the panel and a step back shows the end row again.
TEST_F(StatusViewTest, YearNavigationShowsEachYearAsSettledForcedOrRunning)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    struct Step {
        const char* button;
        const char* heading;
        const char* interest;
        const char* closing;
        bool previousOn, nextOn;
    };
    const std::vector<Step> steps = {
        {"cmdNext", "Fin.Year - 2022 - 2023", "900.00", "26,000.00(Forced)", true, true},
        {"cmdLast", "Fin.Year - 2024 - 2025", "", "48,500.00", true, false},
        {"cmdNext", "Fin.Year - 2024 - 2025", "", "48,500.00", true, false},  // past the last: unchanged
        {"cmdPrevious", "Fin.Year - 2024 - 2025", "", "48,500.00", true, true},
        {"cmdPrevious", "Fin.Year - 2023 - 2024", "1,500.00", "47,500.00", true, true},
        {"cmdFirst", "Fin.Year - 2021 - 2022", "300.00", "10,300.00", false, true},
        {"cmdPrevious", "Fin.Year - 2021 - 2022", "300.00", "10,300.00", false, true},  // before the first: unchanged
        {"cmdNext", "Fin.Year - 2021 - 2022", "300.00", "10,300.00", true, true},
    };
    for (const Step& s : steps) {
        // The buttons are pressed even when disabled: the routines behind them are what is tested.
        if (std::string(s.button) == "cmdNext") w->NextYear();
        else if (std::string(s.button) == "cmdPrevious") w->PreviousYear();
        else press(*w, s.button);
        EXPECT_EQ(heading(*w), s.heading) << s.button << " " << s.heading;
        EXPECT_EQ(text(*w, "txtIntCr"), s.interest) << s.heading;
        EXPECT_EQ(text(*w, "txtCloseBal"), s.closing) << s.heading;
        EXPECT_EQ(child<QPushButton>(w, "cmdPrevious")->isEnabled(), s.previousOn) << s.button << " " << s.heading;
        EXPECT_EQ(child<QPushButton>(w, "cmdNext")->isEnabled(), s.nextOn) << s.button << " " << s.heading;
    }
    w->LastYear();
    EXPECT_EQ(text(*w, "txtLoanPaid"), "1,000.00");
    EXPECT_EQ(text(*w, "txtLoanAvail"), "5,000.00");
}

// Dishonoured transactions never; interest credits of the running year left
// out of All and Interest; by default only what follows the last forced year.
TEST_F(StatusViewTest, EachButtonListsItsKindsAfterTheForcedYear)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    struct Case {
        const char* button;
        bool afterForced;
        std::vector<long> tranIds;
    };
    const std::vector<Case> cases = {
        {"cmdAll", true, {105, 106, 107, 108, 109, 112, 113}},
        {"cmdDeposit", true, {105, 108}},
        {"cmdInterest", true, {106}},
        {"cmdLoan", true, {107, 109, 112}},
        {"cmdWithdrawal", true, {}},
        {"cmdAll", false, {101, 102, 103, 104, 105, 106, 107, 108, 109, 112, 113}},
        {"cmdInterest", false, {102, 104, 106}},
        {"cmdLoan", false, {107, 109, 112}},
    };
    EXPECT_EQ(keys(*w), cases[0].tranIds) << "as the window opens";
    for (const Case& c : cases) {
        if (child<QCheckBox>(w, "chkAfterFrozen")->isChecked() != c.afterForced) tickAfterForced(*w);
        press(*w, c.button);
        EXPECT_EQ(keys(*w), c.tranIds) << c.button << (c.afterForced ? " after the forced year" : " all years");
    }
    // Ticking the box again lists All, whatever button was last pressed.
    tickAfterForced(*w);
    EXPECT_EQ(keys(*w), cases[0].tranIds);
}

TEST_F(StatusViewTest, GridLinesNumberedWithKindAndInstrumentNames)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    press(*w, "cmdLoan");
    ASSERT_EQ(w->grid()->rowCount(), 3);
    EXPECT_EQ(rowTexts(*w, 0), (std::vector<std::string>{"1", "10/05/2024", "5,000.00", "", "", "Loan Taken", "Cash"}));
    EXPECT_EQ(rowTexts(*w, 1)[5], "Loan Misc.Debit");
    EXPECT_EQ(rowTexts(*w, 2)[0], "3");
    EXPECT_EQ(rowTexts(*w, 2)[5], "Loan Repay");
    press(*w, "cmdDeposit");
    EXPECT_EQ(rowTexts(*w, 0), (std::vector<std::string>{"1", "05/05/2023", "20,000.00", "", "", "Deposit", "Cheque"}));
}

TEST_F(StatusViewTest, AccountWithoutYearsListsEveryHonouredTransactionAndCannotStep)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(8);
    EXPECT_EQ(keys(*w), (std::vector<long>{201}));
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
    for (const char* box : {"txtSubscriber", "txtAcBal", "txtLoanAmount", "txtOpenBalance", "txtCloseBal"})
        EXPECT_EQ(text(*w, box), "") << box;
    EXPECT_EQ(heading(*w), "");
}

// A forced latest year hides everything up to its end by default; no year is
// running, so its interest credit is listed once the box is cleared.
TEST_F(StatusViewTest, ForcedLatestYearKeepsItsStoredBalanceAndItsInterestCredits)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(9);
    EXPECT_EQ(keys(*w), (std::vector<long>{}));
    tickAfterForced(*w);
    EXPECT_EQ(keys(*w), (std::vector<long>{301, 302}));
    press(*w, "cmdInterest");
    EXPECT_EQ(keys(*w), (std::vector<long>{302}));
    press(*w, "cmdLast");
    EXPECT_EQ(text(*w, "txtCloseBal"), "7,000.00(Forced)");
    EXPECT_EQ(text(*w, "txtIntCr"), "0.00");
    EXPECT_EQ(text(*w, "txtAcBal"), "7,000.00");
}

// The modification form gets the account, the line's transaction and whether
// it is the opening deposit; the window waits for it, then reads everything
// again with the list limited after the forced year once more.
TEST_F(StatusViewTest, ZoomOpensTheModificationFormAndRefreshesWhenItIsOver)
{
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    struct Shown {
        std::optional<dao::Date> date;
        bool dateOpen, deleteOpen, viewEnabled;
    };
    std::vector<Shown> shown;
    std::function<void()> whileOpen;
    masters::setModalRunner([&](QDialog* d) {
        d->show();
        shown.push_back({child<widgets::DateBox>(d, "mhdTranDate")->date(),
                         child<widgets::DateBox>(d, "mhdTranDate")->isEnabled(),
                         child<QPushButton>(d, "cmdDelete")->isEnabled(), w->isEnabled()});
        if (whileOpen) whileOpen();
        d->reject();
        d->hide();
        return d->result();
    });
    tickAfterForced(*w);  // cleared: every year
    ASSERT_EQ(keys(*w).front(), 101);
    // The form changed the account's number while it was open.
    whileOpen = [] {
        gdbPos.execute("UPDATE PPF_Main SET Acnt_No = 'PPF999' WHERE PPF_Idno = 7", dao::opt::FailOnError);
    };
    w->grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(w->Zoom());
    // The opening deposit: its date stays and it cannot be deleted.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].date, ymd(2021, 6, 15));
    EXPECT_FALSE(shown[0].dateOpen);
    EXPECT_FALSE(shown[0].deleteOpen);
    EXPECT_FALSE(shown[0].viewEnabled);

    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(text(*w, "txtAccounNumber"), "PPF999");
    EXPECT_TRUE(child<QCheckBox>(w, "chkAfterFrozen")->isChecked());
    EXPECT_EQ(keys(*w), (std::vector<long>{105, 106, 107, 108, 109, 112, 113}));

    // A later deposit is no opening one.
    whileOpen = nullptr;
    w->grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(w->Zoom());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].date, ymd(2023, 5, 5));
    EXPECT_TRUE(shown[1].dateOpen);
    EXPECT_TRUE(shown[1].deleteOpen);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(StatusViewTest, DeleteAsksFirstThenRemovesTheAccountWithAllItsRows)
{
    // A guardian, a nominee and a branch move of account 7, and a nominee of account 8.
    gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (1, 7, 6, 'Guardian')",
                   dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme, Nomi_Name) VALUES (1, 7, 6, 'Nominee A')",
                   dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme, Nomi_Name) VALUES (2, 8, 6, 'Nominee B')",
                   dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme) VALUES (7, 6)", dao::opt::FailOnError);
    auto rowsOf = [this](const char* table, const char* key, int id) {
        return count(gdbPos, std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + key + " = ?", {id});
    };
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);

    answers.no();
    press(*w, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Are you sure you want to Delete selected PPF Account, All transaction related to "
                                   "this Account will also be delete ?");
    EXPECT_EQ(answers.last().style & 0xF, widgets::msgbox::YesNo);
    answers.clear();
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno", 7), 1);
    EXPECT_EQ(rowsOf("PPF_Tran", "PPF_Idno", 7), 13);
    EXPECT_EQ(keys(*w).size(), 7u);

    answers.yes();
    press(*w, "cmdDelete");
    answers.clear();
    for (const char* table : {"PPF_Main", "PPF_Tran", "PPF_FinYr"}) EXPECT_EQ(rowsOf(table, "PPF_Idno", 7), 0) << table;
    for (const char* table : {"BH_Holder", "Nominee", "Branch_Tran"})
        EXPECT_EQ(rowsOf(table, "Schm_Idno", 7), 0) << table;
    // The other accounts keep theirs.
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno", 8), 1);
    EXPECT_EQ(rowsOf("PPF_Tran", "PPF_Idno", 8), 2);
    EXPECT_EQ(rowsOf("Nominee", "Schm_Idno", 8), 1);
    // The grid is emptied and the years cannot be stepped; the header keeps what it showed.
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(w, "cmdNext")->isEnabled());
    EXPECT_EQ(text(*w, "txtAccounNumber"), "PPF123");
}

// In a group of agencies, another agency's account is neither shown nor deleted.
TEST_F(StatusViewTest, GroupModeNeitherShowsNorDeletesAnotherAgencysAccount)
{
    gdbPos.execute("UPDATE PPF_Main SET Agnt_Sno = 2 WHERE PPF_Idno = 7", dao::opt::FailOnError);
    gbGroupMode = true;
    QPointer<frmVPPFAccountStautus> w = frmVPPFAccountStautus::Menu(7);
    EXPECT_EQ(keys(*w), (std::vector<long>{}));
    EXPECT_EQ(text(*w, "txtAccounNumber"), "");
    EXPECT_FALSE(child<QPushButton>(w, "cmdNext")->isEnabled());
    press(*w, "cmdDelete");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"This Individual's a/c is present in another Agency"}));
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 7"), 13);
    // The agency's own account is shown as usual.
    QPointer<frmVPPFAccountStautus> own = frmVPPFAccountStautus::Menu(9);
    EXPECT_EQ(text(*own, "txtAccounNumber"), "PPF300");
}

TEST_F(StatusViewTest, OpenedByNameThroughTheFormTable)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmVPPFAccountStautus", {"Menu", {dao::Variant(std::int16_t{8})}}));
    frmVPPFAccountStautus* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmVPPFAccountStautus*>(w)) opened = v;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->account(), 8);
    EXPECT_EQ(keys(*opened), (std::vector<long>{201}));
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
