// The PPF branch transfer window driven headless: Zoom, each refusal with
// its message and nothing written, the transfer written, a transferred
// account corrected or taken back after the question, and the menu's way in.
#include "ppf_ui_fixture.h"

#include <ppf/transfer_form.h>

#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::schemes::ppf::testing {
namespace {

// Each test seeds accounts, opens the window, zooms into one, fills boxes and clicks, then checks
// two things: the messages gathered in `answers` and the stored data. A transfer has two halves,
// the status and branch in PPF_Main and a Branch_Tran row with the old branch and date;
// `account()` and `move()` read them back as short strings. Comparing `files()` before and after
// an action shows that a refusal wrote nothing. Replies to questions are queued before the click
// that raises them.
class TransferFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a half-built fixture.
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        // Passed 12/06/2012, maturing 31/03/2028, at Mall Road.
        addAccount(30, 7, "05/05/2012", "T30", "12/06/2012", "31/03/2028");
    }
    frmPPFTransferBranch* open()
    {
        auto* f = new frmPPFTransferBranch;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Gives the old branch and the date, as in "1 31/03/2028", or "none" when the account has no
    // transfer row.
    static std::string move(int id)
    {
        const dao::Variant old =
            kd::test::scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 6", {id});
        const dao::Variant upto =
            kd::test::scalarOf(gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 6", {id});
        // Tested before `upto` is converted, since without a row there is no date to format.
        if (old.isNull()) return "none";
        return std::to_string(old.toLong()) + " " + upto.toDate().dateOnly().toDmy();
    }
    // Status, then branch: "2/2" is transferred to branch 2, "1/1" is back at branch 1.
    static std::string account(int id)
    {
        return std::to_string(acc(id, "Acnt_Status").toLong()) + "/" + std::to_string(acc(id, "Brnc_Sno").toLong());
    }
};

TEST_F(TransferFormTest, RefusesThenTransfersAndCloses)
{
    frmPPFTransferBranch* f = open();
    EXPECT_TRUE(f->grid()->isColumnHidden(0)) << "the id is not shown";
    EXPECT_EQ(listed(f, 2), std::vector<std::string>{"T30"});
    zoomInto(f, "T30");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdAcSDate")->date(), dmy("12/06/2012"));
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    const std::vector<std::string> before = files();
    struct Step {
        const char* branch;  // "" : none chosen
        const char* date;
        const char* message;
    };
    // The steps share one window, so Civil Lines stays chosen from the second on. 11/06/2012 is
    // one day before the passing date and 01/04/2028 one day after maturity. 16/06/2024 lies
    // within the term, so only the check against today can refuse it.
    for (const Step& s : {Step{"", "15/08/2020", "Invalid Branch"}, Step{"Civil Lines", "11/06/2012", "Invalid Transfer Date"},
                          Step{"Civil Lines", "01/04/2028", "Invalid Transfer Date"},
                          Step{"Civil Lines", "16/06/2024", "Transfer Date can't be after today"},  // the day after today
                          Step{"Civil Lines", "", "Invalid Transfer Date"}}) {
        if (*s.branch) choose(f, "QDBBranch", s.branch);
        type(f, "mhdTrDate", s.date);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << s.message;
        EXPECT_EQ(answers.last().text, s.message);
        EXPECT_EQ(files(), before) << s.message;
    }

    // Becomes null if closing deletes the window, so the check below accepts a deleted window as
    // well as a hidden one.
    QPointer<QWidget> alive = f;
    // Today is moved to the maturity day; otherwise the date would be refused as after today, and
    // the term's last day could not be shown to be allowed.
    const dao::ClockScope maturityDay{dmy("31/03/2028")};
    type(f, "mhdTrDate", "31/03/2028");  // the maturity date itself, today
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(account(30), "2/2");
    EXPECT_EQ(move(30), "1 31/03/2028");
}

TEST_F(TransferFormTest, ATransferredAccountIsCorrectedOrTakenBackAfterTheQuestion)
{
    addBranch(3, "Sadar Bazar");
    // A finished transfer written directly: both halves must agree, as the window shows the old
    // branch from one and the present branch from the other.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 2, Brnc_Sno = 2 WHERE PPF_Idno = 30");
    gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (30, 6, 1, ?)", dao::opt::None,
                   {dmy("15/08/2020")});
    frmPPFTransferBranch* f = open();
    zoomInto(f, "T30");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road") << "the branch it came from";
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->Value().toLong(), 2);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTrDate")->date(), dmy("15/08/2020"));
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    const std::vector<std::string> before = files();
    answers.no();
    click(f, "cmdDelete");
    // Nothing was cleared earlier in this test, so a count of one also shows that zooming into a
    // transferred account raised no message.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(files(), before);

    type(f, "QDBBranch", "");  // the list offers what matches the box's text
    choose(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTrDate", "20/09/2020");
    click(f, "cmdOk");
    // The correction moves the account from branch 2 to 3 but leaves Old_Brch at 1, which is where
    // the deletion below returns it.
    EXPECT_EQ(account(30), "2/3");
    EXPECT_EQ(move(30), "1 20/09/2020") << "Old_Brch kept";

    frmPPFTransferBranch* g = open();
    zoomInto(g, "T30");
    answers.clear();
    answers.yes();
    click(g, "cmdDelete");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(account(30), "1/1");
    EXPECT_EQ(move(30), "none");
}

TEST_F(TransferFormTest, AnUnpassedOrClosedAccountIsShownWithItsStatusAndNotMoved)
{
    addAccount(31, 7, "05/05/2013", "U31");
    addAccount(32, 7, "05/05/2000", "M32", "05/05/2000", "31/03/2016");
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 32");
    struct Case {
        const char* acntNo;
        const char* status;
    };
    for (const Case& c : {Case{"U31", "Account status is Not Passed"}, Case{"M32", "Account status is Matured"}}) {
        const std::vector<std::string> before = files();
        frmPPFTransferBranch* f = open();
        answers.clear();
        zoomInto(f, c.acntNo);
        ASSERT_EQ(answers.count(), 1u) << c.acntNo;
        EXPECT_EQ(answers.last().text, c.status);
        EXPECT_FALSE(child<widgets::QDBCombo>(f, "QDBBranch")->isEnabled());
        EXPECT_FALSE(child<widgets::DateBox>(f, "mhdTrDate")->isEnabled());
        // The branch box is disabled and empty, so OK stops at the branch check. The count of two
        // is the status message from the zoom plus this one.
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 2u) << c.acntNo;
        EXPECT_EQ(answers.last().text, "Invalid Branch");
        EXPECT_EQ(files(), before) << c.acntNo;
        delete f;
    }
}

TEST_F(TransferFormTest, GroupModeListsAndMovesOnlyTheAgencysOwnAccounts)
{
    addClient(9, "Bela Rao");
    // The last argument, 2, differs from the `gnAgntSno` of 1 set below, which keeps G40 out of
    // the list.
    addAccount(40, 9, "01/01/2013", "G40", "01/01/2013", "31/03/2028", 2);
    gbGroupMode = true;
    gnAgntSno = 1;
    frmPPFTransferBranch* f = open();
    EXPECT_EQ(listed(f, 2), std::vector<std::string>{"T30"});
    // Menu goes to an account by id without using the list, so the agency limit has to hold here
    // too.
    f->Menu(40);
    EXPECT_FALSE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
}

TEST_F(TransferFormTest, TheMenusEntriesOpenThePassAndTransferWindows)
{
    registerForms();
    for (const char* name : {"frmPPFPassAccount", "frmPPFTransferBranch"}) {
        // The entry is taken from the menu table so that the window opens with the very call the
        // menu holds.
        const auto& table = shell::menuTable();
        const auto entry = std::find_if(table.begin(), table.end(), [name](const shell::MenuEntry& e) { return e.target == name; });
        ASSERT_NE(entry, table.end()) << name;
        ASSERT_TRUE(shell::openForm(entry->target, entry->call)) << name;
        QApplication::processEvents();
        QPointer<QWidget> shown;
        // `openForm` hands back no window, so it is found by its object name, which must equal the
        // menu target.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name) shown = w;
        ASSERT_FALSE(shown.isNull()) << name;
        auto* window = qobject_cast<ui::AccountWindow*>(shown.data());
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(listed(window, 2), std::vector<std::string>{"T30"}) << name;
        delete shown.data();
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
