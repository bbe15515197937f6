// Moving an RD account to another branch and back: the Branch_Tran row, the
// branch the account came from, the status it had, and the window's refusals.
#include "rd_fixture.h"

#include "form_keys.h"

#include <rd/transfer_form.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QPointer>
#include <ui/browseview.h>
#include <QTest>

#include <map>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

class TransferTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addBranch(3, "Sadar Bazar");
        addClient(7, "Asha Rao");
        // Passed 01/04/2010 (term to 31/03/2015) at branch 1.
        addAccount(30, 7, 100, ymd(2010, 4, 1), 6, 900, ymd(2010, 4, 1), "T30");
    }
    void TearDown() override
    {
        deleteOpenForms<frmRDBrncTransfer>();
        RdTest::TearDown();
    }

    struct TrtState {
        long status, branch, rows, oldBranch;
        dao::Date upto;
    };
    static TrtState trtRead(int rdId)
    {
        TrtState s{};
        s.status = value(gdbPos, "SELECT Status FROM RD_Main WHERE RD_IdNo = ?", {rdId}).toLong();
        s.branch = value(gdbPos, "SELECT Brnc_Sno FROM RD_Main WHERE RD_IdNo = ?", {rdId}).toLong();
        s.rows = count(gdbPos, "SELECT COUNT(*) FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", {rdId});
        const dao::Variant old = value(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", {rdId});
        s.oldBranch = old.isNull() ? -1 : old.toLong();
        const dao::Variant upto = value(gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", {rdId});
        s.upto = upto.isNull() ? dao::Date() : upto.toDate().dateOnly();
        return s;
    }
};

TEST_F(TransferTest, RefusalsBranchFirstThenTheTerm)
{
    struct Case { int branch; dao::Date day; const char* refusal; };
    for (const Case& c : {
             Case{2, ymd(2010, 4, 1), ""},               // the pass date itself
             Case{2, ymd(2015, 3, 31), ""},              // the maturity date itself
             Case{2, ymd(2010, 3, 31), "Invalid Transfer Date"},
             Case{2, ymd(2015, 4, 1), "Invalid Transfer Date"},
             Case{2, dao::Date(), "Invalid Transfer Date"},
             Case{-1, ymd(2015, 4, 1), "Invalid Branch"},  // the branch is looked at first
             Case{-1, ymd(2012, 1, 1), "Invalid Branch"},
         })
        EXPECT_EQ(RDTransferRefusal(gdbPos, 30, c.branch, c.day), c.refusal) << c.branch << " " << c.day.toDmy();
}

TEST_F(TransferTest, TransferTwiceThenUndoRestoresTheFirstBranchAndStatus)
{
    TransferRDAccount(gdbPos, 30, 2, ymd(2012, 5, 10));
    TrtState s = trtRead(30);
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.branch, 2);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.oldBranch, 1);
    EXPECT_EQ(s.upto, ymd(2012, 5, 10));
    expectConsistent(30);

    // Changed: one row still, the branch it first came from kept.
    TransferRDAccount(gdbPos, 30, 3, ymd(2012, 6, 1));
    s = trtRead(30);
    EXPECT_EQ(s.branch, 3);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.oldBranch, 1);
    EXPECT_EQ(s.upto, ymd(2012, 6, 1));
    expectConsistent(30);

    UndoRDTransfer(gdbPos, 30);
    s = trtRead(30);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.branch, 1);
    EXPECT_EQ(s.rows, 0);
    expectConsistent(30);
}

TEST_F(TransferTest, UndoGivesBackTheStatusTheAccountHadByItsPassDate)
{
    // Not passed when it moved: it comes back not passed, not "Normal".
    addAccount(31, 7, 100, ymd(2011, 1, 5), 3, 910, dao::Date(), "T31");
    TransferRDAccount(gdbPos, 31, 2, dao::Date());  // the window refuses this day; the posting itself does not look
    UndoRDTransfer(gdbPos, 31);
    EXPECT_EQ(trtRead(31).status, 0);
    EXPECT_EQ(trtRead(31).branch, 1);
    expectConsistent(31);
}

TEST_F(TransferTest, AClosedAccountIsNotTransferred)
{
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 30");
    EXPECT_THROW(TransferRDAccount(gdbPos, 30, 2, ymd(2012, 5, 10)), std::runtime_error);
    EXPECT_EQ(trtRead(30).branch, 1);
    EXPECT_EQ(trtRead(30).rows, 0);

    // The window does not open it either.
    auto* f = new frmRDBrncTransfer;
    f->Menu(30);
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

// The list only shows the denomination: grouped as the amount boxes show it.
TEST_F(TransferTest, TheListShowsTheDenominationGrouped)
{
    gdbPos.execute("UPDATE RD_Main SET Deno_Amt = 2500 WHERE RD_IdNo = 30");
    auto* f = new frmRDBrncTransfer;
    f->show();
    auto* list = child<ui::BrowseGrid>(f, "ssdbgAcInfo");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 4)->text().toStdString(), "2,500.00");
}

// A branch saved without a print name is offered by its branch name, and
// chosen by it.
TEST_F(TransferTest, ABranchWithoutAPrintNameIsOfferedByItsName)
{
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (90, '', 'Kamla Nagar')");
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (91, NULL, 'Rohini')");
    auto* f = new frmRDBrncTransfer;
    f->show();
    auto* branch = child<widgets::QDBCombo>(f, "QDBBranch");
    std::map<long, std::string> names;
    for (const widgets::QDBCombo::Row& r : branch->rows()) names[r.code.toLong()] = r.name.toStdString();
    EXPECT_EQ(names[90], "Kamla Nagar");
    EXPECT_EQ(names[91], "Rohini");
    EXPECT_EQ(names[2], "Civil Lines");  // a print name is still what shows
    for (const auto& [code, name] : names) EXPECT_FALSE(name.empty()) << code;
    choose(f, "QDBBranch", "Kamla Nagar");
    EXPECT_EQ(branch->Value().toLong(), 90);
}

TEST_F(TransferTest, WindowRefusesThenTransfersAndTheViewUndoesIt)
{
    auto* f = new frmRDBrncTransfer;
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(child<ui::BrowseGrid>(f, "ssdbgAcInfo")->rowCount(), 1);
    click(f, "cmdZoom");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // No branch chosen, a bad date as well: the branch is named.
    type(f, "mhdTDate", "01/04/2016");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Branch");
    choose(f, "QDBBranch", "Civil Lines");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Invalid Transfer Date");
    EXPECT_EQ(trtRead(30).status, 1);
    EXPECT_EQ(trtRead(30).rows, 0);

    QPointer<QWidget> alive = f;
    type(f, "mhdTDate", "15/08/2013");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    TrtState s = trtRead(30);
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.branch, 2);
    EXPECT_EQ(s.upto, ymd(2013, 8, 15));
    expectConsistent(30);

    // From the view, on the transferred account: its old branch, its date, Delete on.
    auto* g = new frmRDBrncTransfer;
    g->Menu(30);
    EXPECT_EQ(child<QLineEdit>(g, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(g, "mhdTDate")->date(), ymd(2013, 8, 15));
    EXPECT_EQ(child<widgets::QDBCombo>(g, "QDBBranch")->Value().toLong(), 2);
    ASSERT_TRUE(child<QPushButton>(g, "cmdDelete")->isEnabled());
    click(g, "cmdDelete");
    s = trtRead(30);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.branch, 1);
    EXPECT_EQ(s.rows, 0);
    expectConsistent(30);
}

// The window's transfer date told as it is left when it has not come, the
// focus back in it, nothing written; today itself is taken.
TEST_F(TransferTest, ATransferDateAfterTodayIsToldAsItsBoxIsLeft)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2013, 8, 15, 10, 0, 0));
    auto* f = new frmRDBrncTransfer;
    f->show();
    QApplication::setActiveWindow(f);
    click(f, "cmdZoom");
    choose(f, "QDBBranch", "Civil Lines");
    auto* day = child<widgets::DateBox>(f, "mhdTDate");
    type(f, "mhdTDate", "16/08/2013");
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Transfer Date can't be after today");
    EXPECT_TRUE(day->hasFocus());
    EXPECT_EQ(trtRead(30).status, 1);
    EXPECT_EQ(trtRead(30).rows, 0);

    type(f, "mhdTDate", "15/08/2013");
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 1u);
    QPointer<QWidget> alive = f;
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(trtRead(30).status, 2);
    EXPECT_EQ(trtRead(30).upto, ymd(2013, 8, 15));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
