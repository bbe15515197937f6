// One time deposit taken through the TD windows in turn, each opened by its
// menu name as the program opens it: opened (not passed), passed, a year's
// interest drawn on its anniversary, closed (at maturity, before it, on the
// holder's death), the closing taken back, moved to another branch and the
// move taken back; after each step the rows written.
//
// The deposit: 10,000 for three years, opened 10/04/2024 and passed
// 15/04/2024, so due on 14/04/2027. The shipped rates of 01/01/2024 (three
// years 7.1 %, one year 6.9 %; savings 4 %), compounded quarterly and
// paid yearly, give 729.13 a year (10,000 x (1.01775^4 - 1) = 729.1284).
// The dates are chosen so that every figure is the same whether a year's
// interest is rounded to paise before it is multiplied by the years or after.
#include "td_transfer_fixture.h"

#include <td/account_form.h>
#include <td/branch_transfer_form.h>
#include <td/interest_form.h>
#include <td/pass_form.h>
#include <td/prematurity_form.h>

#include <kd/data/nominees.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/scheme_tables.h>
#include <masters/services.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

constexpr int kMallRoad = 2;
constexpr int kCivilLines = 13;

class TDLifecycleTest : public TDTransferWindowTest {
protected:
    void SetUp() override
    {
        TDTransferWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The window fixture has made the rates tables; the shipped rows go in them.
        addShippedRates({"FD_InterestRates", "SB_IntRates"});
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (7, 'Asha Rao', "
                         "'Asha Rao', ?)",
                         dao::opt::FailOnError, {dmy("06/05/1980")});
        schemeAgency(AgentScheme::FD).branch = kMallRoad;
        data::ResetNomineeList();
        registerForms();
    }
    void TearDown() override
    {
        masters::setModalRunner({});
        data::ResetNomineeList();
        schemeAgency(AgentScheme::FD).branch = 0;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        step_.reset();
        TDTransferWindowTest::TearDown();
    }

    // The program's clock for the step that follows.
    void on(const std::string& day)
    {
        step_.reset();
        step_ = std::make_unique<dao::ClockScope>(dmy(day));
    }

    // Types into a box and leaves it, so that its rule runs.
    static void enter(QWidget* f, const char* box, const char* text)
    {
        type(f, box, text);
        QTest::keyClick(child<QLineEdit>(f, box), Qt::Key_Tab);
    }
    static std::string money(QWidget* f, const char* box) { return child<widgets::RealBox>(f, box)->currency().toString(); }
    static std::string money(int id, const char* column)
    {
        const dao::Variant v = field(id, column);
        return v.isNull() ? "<null>" : v.toCurrency().toString();
    }

    // "Status Acnt_No Pass_Date Wdrl_Date Wdrl_Amt" of the account as stored.
    static std::string standing(int id)
    {
        return std::to_string(field(id, "Status").toLong()) + " " + field(id, "Acnt_No").toString() + " " +
               accDate(id, "Pass_Date") + " " + accDate(id, "Wdrl_Date") + " " + money(id, "Wdrl_Amt");
    }
    // "Int_Bal IntDate_Upto Mat_IntBal" of the account as stored.
    static std::string interest(int id)
    {
        return money(id, "Int_Bal") + " " + accDate(id, "IntDate_Upto") + " " + money(id, "Mat_IntBal");
    }
    // "Tran_Idno Tran_Date Tran_Amt" of the account's drawings.
    static std::vector<std::string> drawings(int id)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM FD_Tran WHERE FD_Idno = ? ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " + r.value("Tran_Date").toDate().toDmy() +
                          " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }

    // The account opened, passed and a year's interest drawn, through the
    // windows; its number handed back.
    int openPassAndDraw()
    {
        on("10/04/2024");
        QPointer<frmFDAccount> entry = openByName<frmFDAccount>("frmFDAccount");
        if (!entry) return 0;
        EXPECT_EQ(child<QLineEdit>(entry, "MhDAcStartDate")->text().toStdString(), "10/04/2024");
        chooseAfresh(entry, "qdbSubscriber", "Asha Rao");
        type(entry, "mhrAmt", "10000");
        chooseAfresh(entry, "QDBNoOfYears", "Three Year");
        click(entry, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        answers.clear();
        delete entry.data();
        if (kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM FD_Main").toLong() != 1) {
            ADD_FAILURE() << "the account was not filed";
            return 0;
        }
        const int id = static_cast<int>(kd::test::scalarOf(gdbPos, "SELECT FD_IdNo FROM FD_Main").toLong());
        EXPECT_EQ(id, 1) << "the first number";
        // Not passed: due three years from the opening; three years' interest to come.
        EXPECT_EQ(standing(id), "0  <null> 09/04/2027 0");
        EXPECT_EQ(account(id), "0/2");
        EXPECT_EQ(interest(id), "0 <null> 2187.39");

        on("15/04/2024");
        auto* pass = openByName<frmFDPassAccount>("frmFDPassAccount");
        if (!pass) return 0;
        zoomInto(pass, id, kIdColumn);
        if (!pass->inDetail()) return 0;
        enter(pass, "mhdAcPassDate", "15/04/2024");
        EXPECT_EQ(child<widgets::DateBox>(pass, "txtMatDate")->date(), dmy("14/04/2027"));
        type(pass, "txtAcntNo", " TD-101 ");
        click(pass, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        answers.clear();
        EXPECT_EQ(standing(id), "1 TD-101 15/04/2024 14/04/2027 0");
        // The same 7.1 % on the pass date: still three years of 729.13.
        EXPECT_EQ(interest(id), "0 <null> 2187.39");
        delete pass;

        // On the first anniversary, a year is due and drawn whole.
        on("15/04/2025");
        auto* draw = openByName<frmFDIntTran>("frmFDIntTran");
        if (!draw) return 0;
        zoomInto(draw, id, kIdColumn);
        if (!draw->inDetail()) return 0;
        enter(draw, "mhdTranDate", "15/04/2025");
        EXPECT_EQ(money(draw, "MhrIntBal"), "729.13");
        enter(draw, "mhrTranAmt", "729.13");
        click(draw, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        answers.clear();
        EXPECT_EQ(drawings(id), std::vector<std::string>{"1 15/04/2025 729.13"});
        // Two years still to come at maturity.
        EXPECT_EQ(interest(id), "0 15/04/2025 1458.26");
        EXPECT_EQ(standing(id), "1 TD-101 15/04/2024 14/04/2027 0");
        delete draw;
        return id;
    }

private:
    std::unique_ptr<dao::ClockScope> step_;
};

struct Closing {
    const char* kind;
    const char* closedOn;
    bool death;
    const char* payable;
    const char* interestBal;  // shown: what the closing adds to the 729.13 drawn
    int status;
    const char* movedOn;  // the move after the closing was taken back
};
void PrintTo(const Closing& c, std::ostream* os) { *os << c.kind; }

class TDLifecycleClosingTest : public TDLifecycleTest, public ::testing::WithParamInterface<Closing> {};

// At maturity: three years (2,187.39) less the year drawn, 11,458.26 due on
// 14/04/2027; six whole months to 20/10/2027 at the savings 4 % on it:
// 229.17, whole rupees 229.
// Before maturity, 1 year 3 months held: the one-year 6.9 % less 1, 5.9 %
// quarterly for the year (603.18) and simple for 3 months (147.50), 750.68,
// less the 729.13 drawn.
// On death, 2 years 3 months held: two years at 7.1 % and a quarter of a
// year's 729.13 (182.28), 1,640.54, less the 729.13 drawn.
const Closing kClosings[] = {
    {"AtMaturity", "20/10/2027", false, "11687.26", "1687.26", 3, "01/03/2027"},
    {"BeforeMaturity", "15/07/2025", false, "10021.55", "21.55", 4, "01/08/2025"},
    {"OnDeath", "15/07/2026", true, "10911.41", "911.41", 5, "01/08/2026"},
};

TEST_P(TDLifecycleClosingTest, OpenPassDrawCloseUndoThenMoveAndMoveBack)
{
    const Closing& c = GetParam();
    const int id = openPassAndDraw();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(id, 0);

    // Closed.
    on(c.closedOn);
    QPointer<frmFDPrematurity> close = openByName<frmFDPrematurity>("frmFDPrematurity");
    ASSERT_TRUE(close);
    ASSERT_NO_FATAL_FAILURE(zoomInto(close, id, kIdColumn));
    ASSERT_TRUE(close->inDetail());
    EXPECT_EQ(child<widgets::DateBox>(close, "txtMatDate")->date(), dmy("14/04/2027"));
    enter(close, "mhdMatDate", c.closedOn);
    if (c.death) QTest::keyClick(child<QCheckBox>(close, "chkDeath"), Qt::Key_Space);
    EXPECT_EQ(child<QCheckBox>(close, "chkDeath")->isChecked(), c.death);
    EXPECT_EQ(money(close, "mhrMatAmt"), c.payable);
    EXPECT_EQ(money(close, "MhrIntBal"), c.interestBal);
    click(close, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    answers.clear();
    QApplication::processEvents();
    EXPECT_TRUE(!close || !close->isVisible()) << "the window closes once the closing is posted";
    EXPECT_EQ(standing(id), std::to_string(c.status) + " TD-101 15/04/2024 " + c.closedOn + " " + c.payable);
    // The drawing and the interest fields stay as the drawing left them.
    EXPECT_EQ(drawings(id), std::vector<std::string>{"1 15/04/2025 729.13"});
    EXPECT_EQ(interest(id), "0 15/04/2025 1458.26");
    EXPECT_EQ(account(id), std::to_string(c.status) + "/2");

    // The closing taken back, after the question (No keeps it).
    QPointer<frmFDPrematurity> reopen = openByName<frmFDPrematurity>("frmFDPrematurity", menuOn(id));
    ASSERT_TRUE(reopen);
    ASSERT_TRUE(reopen->inDetail());
    EXPECT_EQ(money(reopen, "mhrMatAmt"), c.payable) << "as paid";
    EXPECT_FALSE(child<QPushButton>(reopen, "cmdOk")->isEnabled());
    const std::vector<std::string> closed = files();
    answers.no();
    click(reopen, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Take back the closing of this account and reopen it?");
    EXPECT_EQ(files(), closed);
    answers.clear();
    answers.yes();
    click(reopen, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Take back the closing of this account and reopen it?");
    answers.clear();
    QApplication::processEvents();
    EXPECT_EQ(standing(id), "1 TD-101 15/04/2024 14/04/2027 0");
    EXPECT_EQ(drawings(id), std::vector<std::string>{"1 15/04/2025 729.13"});
    EXPECT_EQ(interest(id), "0 15/04/2025 1458.26");
    EXPECT_EQ(account(id), "1/2");

    // Running again, it moves to Civil Lines.
    on(std::max(dmy(c.closedOn), dmy(c.movedOn)).toDmy());
    QPointer<frmFDBranchTransfer> mover = openByName<frmFDBranchTransfer>("frmFDBranchTransfer");
    ASSERT_TRUE(mover);
    ASSERT_NO_FATAL_FAILURE(zoomInto(mover, id, kIdColumn));
    ASSERT_TRUE(mover->inDetail());
    EXPECT_EQ(child<QLineEdit>(mover, "txtBranch")->text().toStdString(), "Mall Road");
    chooseAfresh(mover, "QDBBranch", "Civil Lines");
    type(mover, "mhdTDate", c.movedOn);
    click(mover, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    answers.clear();
    EXPECT_EQ(account(id), "2/" + std::to_string(kCivilLines));
    EXPECT_EQ(move(id), std::to_string(kMallRoad) + " " + c.movedOn);
    EXPECT_EQ(standing(id), "2 TD-101 15/04/2024 14/04/2027 0");
    EXPECT_EQ(interest(id), "0 15/04/2025 1458.26");
    delete mover.data();

    // The move taken back from its record, after the question.
    QPointer<frmFDBranchTransfer> back = openByName<frmFDBranchTransfer>("frmFDBranchTransfer", menuOn(id));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->inDetail());
    EXPECT_EQ(child<widgets::DateBox>(back, "mhdTDate")->date(), dmy(c.movedOn));
    answers.yes();
    click(back, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    answers.clear();
    QApplication::processEvents();
    EXPECT_EQ(account(id), "1/" + std::to_string(kMallRoad));
    EXPECT_EQ(move(id), "none");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM Branch_Tran").toLong(), 0);
    EXPECT_EQ(standing(id), "1 TD-101 15/04/2024 14/04/2027 0");
    EXPECT_EQ(drawings(id), std::vector<std::string>{"1 15/04/2025 729.13"});
}

INSTANTIATE_TEST_SUITE_P(EachKind, TDLifecycleClosingTest, ::testing::ValuesIn(kClosings),
                         [](const ::testing::TestParamInfo<Closing>& i) { return std::string(i.param.kind); });

}  // namespace
}  // namespace kd::schemes::td::testing
