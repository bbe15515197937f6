// The NSC/KVP branch transfer window driven headless: the list with its
// filter and status column, a matured purchase never opened, a transfer
// saved through the form, the undo asked first, display mode with nothing
// to change, Cancel back to the list or closing, and the menu's way in.
#include "agency_fixture.h"
#include "form_keys.h"

#include <nsckvp/records.h>
#include <nsckvp/services.h>
#include <nsckvp/transfer_form.h>

#include <masters/branch.h>

#include <shell/forms.h>
#include <ui/browseview.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>
#include <testsupport/typing.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

// Reads a day-first date such as 15/06/2020. The result is dereferenced unchecked, so the text
// must be a valid date.
dao::Date trDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

// Gives each test three branches, two subscribers and three purchases in the agency's tables, with
// today's date pinned and message boxes answered by script. The tests act on the real window and
// then compare the grid, the boxes, the messages and the stored rows.
class TransferFormTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        // Numbers the common file's own branches leave free.
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        addBranch(30013, "Sadar Bazar");
        addClient(7, "Asha Rao");
        addClient(8, "Bela Das");
        // Asha: an NSC at Mall Road, a KVP matured; Bela: an NSC numbered past 32,767.
        addPurchase(5, 7, 2, "N-5", "15/06/2020", "15/06/2025", 1);
        // The only purchase with status 6, which the list shows as Matured; the other two have
        // status 1, shown as Continue.
        addPurchase(6, 7, 3, "K-6", "18/11/2014", "18/03/2024", 6);
        addPurchase(40000, 8, 2, "N-40000", "01/02/2021", "01/02/2026", 1);
    }
    void TearDown() override
    {
        // Windows are collected first and deleted afterwards through QPointers. One that went
        // along with another is null by then, and deleting null does nothing.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmNKIBranchTransfer") open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        AgencyTest::TearDown();
    }

    // Stores a purchase of agency 1 for 10,000 at branch 30011 (Mall Road), so every transfer in
    // these tests starts from there. The status is 1 for running, 2 once transferred and 6 when
    // matured. Dates are given day first.
    static void addPurchase(int id, int client, int type, const char* regNo, const char* date, const char* mat,
                            int status)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_RegNo, NK_Date, "
                       "NK_Amount, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status) "
                       "VALUES (?, 1, ?, ?, ?, ?, 10000, ?, 13895, 30011, ?)",
                       dao::opt::FailOnError,
                       {id, client, type, regNo, trDmy(date), trDmy(mat), status});
    }
    // Makes a new window on each call and leaves earlier ones alone; TearDown deletes those still
    // there. The window is made active because the tests send keys and check focus. A saved
    // transfer closes its window, so a test that goes on must call this again.
    frmNKIBranchTransfer* open()
    {
        auto* f = new frmNKIBranchTransfer;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Texts of one column from top to bottom. The columns used are 0 running number, 1 subscriber,
    // 2 certificate, 3 registration number, 4 purchase date, 5 amount, 6 the hidden transaction
    // number and 7 status.
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }
    // Zooms into the listed row whose registration number (column 3) is `regNo`.
    static void zoomInto(ui::AccountWindow* w, const std::string& regNo)
    {
        // The number has to be on the list: without a match the current cell stays where it was,
        // and Zoom goes by that row.
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, 3)->text().toStdString() == regNo) w->grid()->setCurrentCell(r, 0);
        click(w, "cmdZoom");
    }
    // A snapshot of the purchases and their transfers, each row marked with its table. Taken
    // before and after an action, two equal snapshots show that neither table was written to.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const char* t : {"NscKvpTransaction", "NscKvpTransferBranch"})
            for (const std::string& r : kd::test::tableRows(gdbPos, t, "Trans_Sno")) all.push_back(std::string(t) + ": " + r);
        return all;
    }
    // Where the purchase stands, as branch/status: "30012/2" is a purchase at branch 30012 with
    // status 2, transferred.
    static std::string purchase(int id)
    {
        const auto v = [id](const char* f) {
            return kd::test::scalarOf(gdbPos, std::string("SELECT ") + f + " FROM NscKvpTransaction WHERE Trans_Sno = ?", {id})
                .toLong();
        };
        return std::to_string(v("Brnc_Sno")) + "/" + std::to_string(v("NK_Status"));
    }
    // The purchase's transfers, one text each: old branch > new branch, date, old branch's name,
    // subscriber. Bela's move reads "30011>30012 01/02/2021 Mall Road 8".
    static std::vector<std::string> moves(int id)
    {
        std::vector<std::string> out;
        for (const NkTransfer& t : NkTransfer::ofPurchase(gdbPos, id))
            out.push_back(std::to_string(t.brncSnoOld) + ">" + std::to_string(t.brncSnoNew) + " " + t.transDate.toDmy() +
                          " " + t.brncNameOld + " " + std::to_string(t.indvSno));
        return out;
    }

    // Today is 15/06/2024 throughout, which makes 16/06/2024 the first date still to come.
    // Changing it shifts the limits tested for the transfer date.
    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    // Answers the message boxes in place of a user and records their text, title and style. Tests
    // clear it just before the action they examine, so that the count covers that action alone.
    widgets::ScriptedAnswers answers;
};

TEST_F(TransferFormTest, ListsThePurchasesWithTheirStatusAndFiltersBySubscriber)
{
    frmNKIBranchTransfer* f = open();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Asha Rao", "Asha Rao", "Bela Das"}));
    // The order follows the purchase dates and not the transaction numbers: number 6, of 2014,
    // stands before number 5, of 2020.
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"K-6", "N-5", "N-40000"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"18/11/2014", "15/06/2020", "01/02/2021"}));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"10,000.00", "10,000.00", "10,000.00"}));
    EXPECT_EQ(listed(f, 7), (std::vector<std::string>{"Matured", "Continue", "Continue"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(6)) << "Trans No";
    EXPECT_EQ(listed(f, 2)[1], "NSC");
    EXPECT_TRUE(child<QPushButton>(f, "cmdClose")->isVisible());

    choose(f, "qdbSubscriber", "Bela Das");
    // The filter is tested as the box is left, so the box must have the focus before Tab is
    // pressed.
    child<QLineEdit>(f, "qdbSubscriber")->setFocus();
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"N-40000"}));

    // A matured purchase is not opened.
    type(f, "qdbSubscriber", "");
    // Leaving the box empty lifts the filter, and all three purchases are back before the matured
    // one is tried.
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    ASSERT_EQ(listed(f, 3).size(), 3u);
    zoomInto(f, "K-6");
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(answers.count(), 0u);

    // With the table emptied, a new window tells the user as it opens and disables its grid. The
    // single message also shows that the first window stayed silent throughout.
    gdbPos.execute("DELETE FROM NscKvpTransaction");
    frmNKIBranchTransfer* g = open();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_FALSE(g->grid()->isEnabled());
}

TEST_F(TransferFormTest, RefusesThenSavesThroughTheFormAndCloses)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-40000");
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtCerName")->text(), "NSC");
    EXPECT_EQ(child<QLineEdit>(f, "txtRegNo")->text(), "N-40000");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdIssueDate")->date(), trDmy("01/02/2021"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), trDmy("01/02/2026"));
    // Not moved yet: the transfer date is left for the user to type.
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->text(), "");
    // Ok waits for a branch to be chosen, and Delete has nothing to undo while the purchase has no
    // transfer.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    const std::vector<std::string> before = files();
    choose(f, "QDBBranch", "Civil Lines");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid transfer date") << "the date box untouched";
    EXPECT_EQ(files(), before);
    struct Step {
        const char* branch;
        const char* date;
        const char* message;
    };
    // Each step has one thing wrong: the branch the purchase is already at, a date one day before
    // the purchase of 01/02/2021, and no date at all. All are refused with their own message and
    // leave the tables as they were.
    for (const Step& s : {Step{"Mall Road", "01/03/2021", "Please select the another branch"},
                          Step{"Civil Lines", "31/01/2021", "Please enter valid transfer date"},
                          Step{"Civil Lines", "", "Invalid transfer date"}}) {
        // The box still holds the branch of the step before, so the choice is made afresh.
        masters::testing::chooseAfresh(f, "QDBBranch", s.branch);
        type(f, "mhdTDate", s.date);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << s.message;
        EXPECT_EQ(answers.last().text, s.message);
        // The style is a set of flags, so only the Information bits are compared.
        EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
        EXPECT_EQ(files(), before) << s.message;
    }

    // The window closes on a successful save and may be destroyed by it, so it is watched through
    // a QPointer; f is not touched after the click.
    QPointer<QWidget> alive = f;
    // The earliest date accepted: 31/01/2021 was refused above, the purchase day passes.
    type(f, "mhdTDate", "01/02/2021");  // the purchase date itself
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(purchase(40000), "30012/2");
    EXPECT_EQ(moves(40000), (std::vector<std::string>{"30011>30012 01/02/2021 Mall Road 8"}));
}

// The transfer date told as it is left when it has not come, in Ok's words
// and box, the focus back in it and nothing written; today is taken.
TEST_F(TransferFormTest, ATransferDateAfterTodayIsToldAsItsBoxIsLeft)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    ASSERT_TRUE(f->inDetail());
    choose(f, "QDBBranch", "Civil Lines");
    auto* day = child<widgets::DateBox>(f, "mhdTDate");
    const std::vector<std::string> before = files();
    // One day past the pinned today. The message comes on leaving the box, before Ok is pressed at
    // all.
    type(f, "mhdTDate", "16/06/2024");
    answers.clear();
    QTest::keyClick(day, Qt::Key_Tab);
    // Pending events are run first, so that a focus change put off until after the message has
    // taken place before hasFocus is checked.
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Transfer Date can't be after today");
    EXPECT_EQ(answers.last().title, widgets::kProgramTitleCaps);
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    EXPECT_TRUE(day->hasFocus());
    EXPECT_EQ(files(), before);

    QPointer<QWidget> alive = f;
    // The last date allowed, today itself: neither leaving the box nor Ok says anything, and the
    // transfer is stored under that date.
    type(f, "mhdTDate", "15/06/2024");
    answers.clear();
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u);
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(moves(5), (std::vector<std::string>{"30011>30012 15/06/2024 Mall Road 7"}));
}

TEST_F(TransferFormTest, ATransferredPurchaseShowsItsLatestMoveAndDeleteAsksFirst)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    choose(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/08/2021");
    click(f, "cmdOk");
    // The save closed the first window, so the second move needs a new one. It starts from Civil
    // Lines, where the first move left the purchase.
    f = open();
    zoomInto(f, "N-5");
    masters::testing::chooseAfresh(f, "QDBBranch", "Sadar Bazar");
    type(f, "mhdTDate", "01/03/2022");
    click(f, "cmdOk");
    // Two moves, 30011 to 30012 and 30012 to 30013, leave the purchase at 30013, with a transfer
    // row for each.
    ASSERT_EQ(purchase(5), "30013/2");
    ASSERT_EQ(moves(5).size(), 2u) << "the branch in between is kept";

    f = open();
    // Row 1 is N-5, as K-6 has the earlier date and stands in row 0.
    EXPECT_EQ(listed(f, 7)[1], "Transferred");
    zoomInto(f, "N-5");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Sadar Bazar") << "where it is now";
    EXPECT_EQ(child<QLineEdit>(f, "txtFromBranch")->text(), "Civil Lines");
    // The boxes show the latest move only: from Civil Lines to 30013 on 01/03/2022. The move of
    // 2021 stays in the table but is not shown.
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->Value().toLong(), 30013);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->date(), trDmy("01/03/2022"));
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    const std::vector<std::string> before = files();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Undo the latest transfer of this certificate?");
    EXPECT_EQ(files(), before) << "No changes nothing";
    EXPECT_TRUE(f->isVisible());

    answers.yes();
    click(f, "cmdDelete");
    // The undo takes away one move, the latest. The purchase returns to 30012, not to its first
    // branch, and keeps status 2 because the move of 2021 still stands.
    EXPECT_EQ(purchase(5), "30012/2");
    EXPECT_EQ(moves(5), (std::vector<std::string>{"30011>30012 01/08/2021 Mall Road 7"}));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TransferFormTest, DisplayModeShowsThePurchaseWithNothingToChange)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-40000");
    choose(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/08/2021");
    click(f, "cmdOk");

    auto* g = new frmNKIBranchTransfer;
    // The second argument asks for display mode: the purchase opens by its number, without the
    // list, and with the branch, the date, Ok and Delete disabled.
    g->Menu(40000, true);
    ASSERT_TRUE(g->inDetail());
    EXPECT_EQ(child<QLineEdit>(g, "txtFromBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::QDBCombo>(g, "QDBBranch")->Value().toLong(), 30012);
    for (const char* name : {"cmdOk", "cmdDelete"}) EXPECT_FALSE(child<QPushButton>(g, name)->isEnabled()) << name;
    EXPECT_FALSE(child<widgets::QDBCombo>(g, "QDBBranch")->isEnabled());
    EXPECT_FALSE(child<widgets::DateBox>(g, "mhdTDate")->isEnabled());
    EXPECT_FALSE(g->grid()->isVisible());
    answers.clear();
    // Cancel closes at once here, although a branch is shown in the box. In editing mode a chosen
    // branch makes it ask "Quit Y/N" first.
    click(g, "cmdCancel");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(g->isVisible());
    delete g;
}

TEST_F(TransferFormTest, DisplayModeShowsAPurchaseEncashedAfterItsTransfer)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    choose(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/08/2021");
    click(f, "cmdOk");
    ASSERT_EQ(purchase(5), "30012/2");
    // Written straight to the table to replace the 2 that the transfer stored. From the list such
    // a purchase cannot be opened; display mode must still open it and show its transfer.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 6 WHERE Trans_Sno = 5");  // matured since

    auto* g = new frmNKIBranchTransfer;
    g->Menu(5, true);
    ASSERT_TRUE(g->inDetail());
    EXPECT_EQ(g->account(), 5);
    EXPECT_FALSE(g->grid()->isVisible());
    EXPECT_FALSE(child<QPushButton>(g, "cmdZoom")->isVisible());
    EXPECT_EQ(child<QLineEdit>(g, "txtRegNo")->text(), "N-5");
    EXPECT_EQ(child<QLineEdit>(g, "txtBranch")->text(), "Civil Lines");
    EXPECT_EQ(child<QLineEdit>(g, "txtFromBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::QDBCombo>(g, "QDBBranch")->Value().toLong(), 30012);
    EXPECT_EQ(child<widgets::DateBox>(g, "mhdTDate")->date(), trDmy("01/08/2021"));
    for (const char* name : {"cmdOk", "cmdDelete"}) EXPECT_FALSE(child<QPushButton>(g, name)->isEnabled()) << name;
    EXPECT_FALSE(child<widgets::QDBCombo>(g, "QDBBranch")->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
    delete g;
}

// The window read the purchase when it was zoomed into, so Ok and Delete both have to find it
// again when they write. If it has gone, they tell the user, write nothing and stay open on the
// purchase.
TEST_F(TransferFormTest, APurchaseDeletedMeanwhileIsNotFoundAndNothingIsWritten)
{
    // Ok: the purchase went while its transfer was being typed.
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-40000");
    choose(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/03/2021");
    gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = 40000");
    // Taken after the purchase is deleted, so the test's own deletion does not count as a change.
    std::vector<std::string> before = files();
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, widgets::msgbox::Critical);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->inDetail());

    // Delete: the transferred purchase went before its undo.
    f = open();
    zoomInto(f, "N-5");
    choose(f, "QDBBranch", "Civil Lines");
    type(f, "mhdTDate", "01/08/2021");
    click(f, "cmdOk");
    ASSERT_EQ(moves(5).size(), 1u);
    f = open();
    zoomInto(f, "N-5");
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // Only the purchase goes; its transfer row stays, and the failed undo must leave that row in
    // place.
    gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = 5");
    before = files();
    answers.clear();
    answers.yes();
    click(f, "cmdDelete");
    // The undo question comes first and gets the scripted Yes. The purchase is missed only after
    // that, so the error is the second message.
    ASSERT_EQ(answers.count(), 2u) << "asked first, then told";
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, widgets::msgbox::Critical);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(moves(5).size(), 1u);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->inDetail());
}

TEST_F(TransferFormTest, OkWithTheBranchBoxEmptiedAsksForTheBranch)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    type(f, "mhdTDate", "01/08/2021");
    choose(f, "QDBBranch", "Civil Lines");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    // The branch wiped and Alt+O pressed in the box, before leaving it.
    auto* branch = child<widgets::QDBCombo>(f, "QDBBranch");
    // Typing leaves the focus in the box, so the check made on leaving it has not run and Ok must
    // find the empty branch by itself.
    type(f, "QDBBranch", "");
    ASSERT_TRUE(branch->hasFocus());
    const std::vector<std::string> before = files();
    answers.clear();
    QTest::keyClick(branch, Qt::Key_O, Qt::AltModifier);
    // Waits up to a second, as the shortcut may take effect only once the event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1u, 1000);
    EXPECT_EQ(answers.last().text, "Please enter the Branch name");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->inDetail());
}

// A name that is no branch is told as the box is left, by Tab, Return or the
// mouse: the text stays for mending, the focus comes back, Ok stays off.
TEST_F(TransferFormTest, ANameThatIsNoBranchIsToldAsTheBoxIsLeft)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    ASSERT_TRUE(f->inDetail());
    auto* branch = child<widgets::QDBCombo>(f, "QDBBranch");
    auto* date = child<widgets::DateBox>(f, "mhdTDate");
    const std::vector<std::string> before = files();
    // The ways out of the box, each run in turn against the same wrong name. The lambdas hold the
    // boxes by reference, so they must not outlive this test.
    const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
        {"Tab", [&] { QTest::keyClick(branch, Qt::Key_Tab); }},
        {"Return", [&] { QTest::keyClick(branch, Qt::Key_Return); }},
        {"mouse", [&] { QTest::mouseClick(date, Qt::LeftButton); }},
    };
    for (const auto& [how, leave] : leaves) {
        type(f, "QDBBranch", "Nowhere");
        answers.clear();
        leave();
        // Exactly one message for each way out: moving the focus back must not set off the check a
        // second time.
        ASSERT_EQ(answers.count(), 1u) << how;
        EXPECT_EQ(answers.last().text, "Invalid Branch") << how;
        EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information) << how;
        QTRY_VERIFY_WITH_TIMEOUT(branch->hasFocus(), 1000);
        EXPECT_EQ(branch->text(), "Nowhere") << how;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << how;
    }
    EXPECT_EQ(files(), before);

    // A branch typed in full is taken without a word; a box left empty says nothing.
    answers.clear();
    type(f, "QDBBranch", "Civil Lines");
    // Typed without picking from the list, the name is still matched on leaving, and the box then
    // gives the branch's number, 30012.
    QTest::keyClick(branch, Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(branch->Value().toLong(), 30012);
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    type(f, "QDBBranch", "");
    QTest::keyClick(branch, Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 0u);

    // Cancel from a name that is no branch only asks to quit.
    type(f, "QDBBranch", "Nowhere");
    answers.yes();
    click(f, "cmdCancel");
    // A single message means that the wrong name was not reported on the way to Cancel.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_EQ(files(), before);
}

TEST_F(TransferFormTest, InAGroupAnotherAgencysPurchaseIsNotListed)
{
    // Inserted by hand because addPurchase always writes agency 1, and this purchase belongs to
    // agency 2.
    gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_RegNo, NK_Date, "
                   "NK_Amount, Brnc_Sno, NK_Status) VALUES (77, 2, 8, 2, 'N-77', ?, 5000, 30011, 1)",
                   dao::opt::FailOnError, {trDmy("01/03/2022")});
    frmNKIBranchTransfer* f = open();
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"K-6", "N-5", "N-40000", "N-77"})) << "one agency: all";

    // Set before the next window opens. From then on agency 2's purchase is left out of the list,
    // and asking for it by number does not open it either.
    gbGroupMode = true;
    f = open();
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"K-6", "N-5", "N-40000"}));
    auto* g = new frmNKIBranchTransfer;
    g->Menu(77, false);
    EXPECT_FALSE(g->inDetail()) << "nor opened by its number";
    delete g;
}

TEST_F(TransferFormTest, TheBranchBoxAddsOrEditsABranchThroughTheBranchMaster)
{
    // Finds the branch window that is on show. One that was closed but not yet destroyed is passed
    // over by the visibility test. The cast gives both returns the same type, which the lambda's
    // deduced return type needs.
    const auto branchForm = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<masters::frmBranchN*>(w); b && b->isVisible()) return b;
        return static_cast<masters::frmBranchN*>(nullptr);
    };
    const auto press = [](widgets::QDBCombo* box, Qt::Key key) {
        box->setFocus();
        QTest::keyClick(box, key);
        QApplication::processEvents();
    };
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    auto* box = child<widgets::QDBCombo>(f, "QDBBranch");
    ASSERT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());

    // Insert: a new branch, added and chosen.
    press(box, Qt::Key_Insert);
    masters::frmBranchN* b = branchForm();
    ASSERT_NE(b, nullptr);
    // The transfer window is disabled while the branch window is open and must be usable again
    // once that closes.
    EXPECT_FALSE(f->isEnabled());
    b->activateWindow();
    // Activation may take a moment, so the test waits for it before typing into the branch window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    type(b, "txtBrncName", "Saket");
    type(b, "txtBranchNameD", "Saket");
    child<QCheckBox>(b, "chkNSC")->setChecked(true);
    click(b, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(branchForm(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    // The new branch's number is not known beforehand, so it is read back from the branch table.
    // It must lie above 30013, the highest number the fixture added.
    const long saket =
        kd::test::scalarOf(gdbCommon, "SELECT Brnc_Sno FROM BranchMaster WHERE Brnc_Name = 'Saket'", {}).toLong();
    EXPECT_GT(saket, 30013);
    EXPECT_EQ(box->Value().toLong(), saket);
    EXPECT_EQ(box->text().trimmed(), "Saket");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());

    // F2 on a chosen branch opens it; renamed, it stays chosen under its new name.
    masters::testing::chooseAfresh(f, "QDBBranch", "Civil Lines");
    press(box, Qt::Key_F2);
    b = branchForm();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(child<QLineEdit>(b, "txtBrncName")->text().trimmed(), "Civil Lines");
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    type(b, "txtBrncName", "Civil Lines East");
    type(b, "txtBranchNameD", "Civil Lines East");
    child<QCheckBox>(b, "chkNSC")->setChecked(true);
    click(b, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(branchForm(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    // Renaming keeps the number, so the box still stands for 30012 and only its text changes.
    EXPECT_EQ(box->Value().toLong(), 30012);
    EXPECT_EQ(box->text().trimmed(), "Civil Lines East");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
}

TEST_F(TransferFormTest, CancelClosesUntilABranchIsChosenThenGoesBackToTheList)
{
    frmNKIBranchTransfer* f = open();
    zoomInto(f, "N-5");
    // Cancel goes by whether a branch was chosen. Without one it closes the whole window and does
    // not return to the list.
    click(f, "cmdCancel");
    EXPECT_FALSE(f->isVisible()) << "no branch chosen: closes, nothing asked";
    EXPECT_EQ(answers.count(), 0u);

    f = open();
    zoomInto(f, "N-5");
    choose(f, "QDBBranch", "Civil Lines");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    answers.no();
    click(f, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(f->inDetail());
    // Yes leaves the purchase but not the window: the list is back, Ok is off again, and Close is
    // what ends it.
    answers.yes();
    click(f, "cmdCancel");
    EXPECT_FALSE(f->inDetail()) << "back on the list";
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    click(f, "cmdClose");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TransferFormTest, TheRegisteredFormOpensTheListOrThePurchaseAlone)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmNKIBranchTransfer"));
    // The same arguments as a direct call of Menu(5, true). The form opened without arguments just
    // before must stay as a separate window showing the list.
    ASSERT_TRUE(shell::openForm("frmNKIBranchTransfer", {"Menu", {dao::Variant(5), dao::Variant(true)}}));
    QApplication::processEvents();
    std::vector<frmNKIBranchTransfer*> shown;
    // All widgets are searched, not only top-level ones, so a form placed inside another window is
    // found too. Their order is not fixed, so the loop below counts one list and one purchase
    // instead of going by position.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmNKIBranchTransfer*>(w)) shown.push_back(t);
    ASSERT_EQ(shown.size(), 2u);
    int lists = 0, alone = 0;
    for (frmNKIBranchTransfer* t : shown) {
        if (t->inDetail()) {
            ++alone;
            EXPECT_EQ(t->account(), 5);
            EXPECT_FALSE(child<QPushButton>(t, "cmdOk")->isEnabled());
        } else {
            ++lists;
            EXPECT_EQ(listed(t, 3).size(), 3u);
        }
    }
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(alone, 1);
    // Deleted here, since TearDown looks through top-level windows only.
    for (frmNKIBranchTransfer* t : shown) delete t;
}

}  // namespace
}  // namespace kd::schemes::nsckvp
