// The TD interest withdrawal view on a small agency: every account of
// every status with its cells, the family and subscriber pickers (a chosen
// subscriber stands alone), group mode, one account's drawings numbered in
// date order, and Zoom on a drawing opening the drawing window by Menu, the
// view waiting and then showing the accounts read afresh.
#include "td_interest_ui_fixture.h"

#include "browse_rows.h"
#include "view_driving.h"

#include <td/interest_form.h>
#include <td/interest_view.h>
#include <td/interest_withdrawal.h>

#include <ui/browseview.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kd::schemes::td {
namespace {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::pick;
using testing::tiDmy;

// Each test shows the window through open(), reads its grids as rows of cells joined by " | " and
// compares them with literal strings, so the order of the rows is checked along with their
// content. The accounts and the drawings of one account are two levels of the same BrowseWindow:
// openAccount() goes down by Zoom, and Back or a finished drawing window leads up again. Rows a
// test adds for itself go into gdbPos before the window that shows them is opened.
class InterestViewTest : public testing::TdInterestUiTest {
protected:
    // With no zoom given, the view opens a drawing in its own way, which is frmFDIntTran; a
    // callable given here takes that over and is handed the drawing instead.
    ui::BrowseWindow* open(IntWdrlZoom zoom = {})
    {
        ui::BrowseWindow* w = newInterestView(std::move(zoom));
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    static std::vector<std::string> accounts(ui::BrowseWindow* w)
    {
        return masters::testing::shownRows(w->grid(), w->model());
    }
    static std::vector<std::string> drawingRows(ui::BrowseWindow* w)
    {
        return masters::testing::shownRows(w->detailGrid(), w->detailModel());
    }
    // Finds the row by its key rather than by its place, so a test doesn't depend on the sort
    // order. The id must be one that is listed: with no match the current row stays as it was and
    // Zoom acts on that. The ASSERTs end only this helper, and the calling test goes on after a
    // failure.
    static void openAccount(ui::BrowseWindow* w, std::int32_t fdId)
    {
        // Loads the remaining rows first, so that the search by key covers the whole list.
        w->model()->fetchAll();
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->model()->key(r).toLong() == fdId) w->grid()->setCurrentCell(r, 0);
        ASSERT_TRUE(w->Zoom());
        ASSERT_TRUE(w->inDetail());
    }
    // Posts through postInterestWithdrawal, where other tests insert into FD_Tran directly to
    // choose the Tran_Idno themselves.
    static std::int32_t drawn(std::int32_t fdId, const char* date, const char* amount)
    {
        IntWdrlEntry e;
        e.fdId = fdId;
        e.date = tiDmy(date);
        e.amount = testing::tiRs(amount);
        return postInterestWithdrawal(gdbPos, e);
    }
};

// The order matters, as tests pick rows by index: accounts go by the subscriber's name with its
// title, then by number, so "O'3" precedes "TD-1". Indexes 1 to 3 are the RAO family, and group
// mode leaves out index 1.
const std::vector<std::string> kEveryAccount = {
    "Kum Bela Das | TD-2 | 15/01/2024 | 3 | 25,000.00 | Normal",
    "Shri Chandan Rao | TD-40000 | 01/07/2023 | 2 | 5,000.00 | Normal",
    "Smt Asha Rao | O'3 | 01/06/2012 | 1 | 10,000.00 | Matured",
    "Smt Asha Rao | TD-1 | 10/04/2024 | 5 | 10,000.00 | Normal",
};

TEST_F(InterestViewTest, ListsEveryAccountOfEveryStatus)
{
    ui::BrowseWindow* w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), "Interest Withdrawal View");
    EXPECT_EQ(w->objectName().toStdString(), "frmVFDIntTran");
    std::vector<std::string> heads;
    for (int c = 0; c < w->model()->columnCount(); ++c)
        heads.push_back(w->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(heads, (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Duration", "Denomination", "Status"}));
    EXPECT_EQ(accounts(w), kEveryAccount);
    EXPECT_FALSE(w->cmdBack()->isEnabled());
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_EQ(w->cmdClose()->text().toStdString(), "C&lose");
}

TEST_F(InterestViewTest, AFamilyListsItsMembersAndASubscriberChosenStandsAlone)
{
    ui::BrowseWindow* w = open();
    pick(w, "qdbFamily", "RAO");
    EXPECT_EQ(accounts(w), (std::vector<std::string>{kEveryAccount[1], kEveryAccount[2], kEveryAccount[3]}));
    // Bela is not of the family: chosen, she alone is listed.
    pick(w, "qdbSubscriber", "Kum Bela Das");
    EXPECT_EQ(accounts(w), std::vector<std::string>{kEveryAccount[0]});
    // The subscriber is cleared before the next family is picked, because a chosen subscriber
    // outranks the family and Bela's account would stay listed.
    pick(w, "qdbSubscriber", "");
    pick(w, "qdbFamily", "EMPTY");
    // A family without accounts must give an empty list, not fall back to the whole one.
    EXPECT_TRUE(accounts(w).empty());
    pick(w, "qdbFamily", "");
    EXPECT_EQ(accounts(w), kEveryAccount);

    gbGroupMode = true;  // agent 1's accounts alone
    ui::BrowseWindow* g = open();
    EXPECT_EQ(accounts(g), (std::vector<std::string>{kEveryAccount[0], kEveryAccount[2], kEveryAccount[3]}));
}

// Account 2 has Tran_Idno 5, 6 and 8, dated 20/03, 15/01 and 16/01/2025. By date they run 6, 8, 5
// and are shown as 1, 2, 3, so the number shown is a place in date order and not the stored
// Tran_Idno. Drawing 7 belongs to account 1 and must not appear.
TEST_F(InterestViewTest, AnAccountsDrawingsAreNumberedInDateOrderAndBackLeadsToTheAccounts)
{
    // Numbered out of date order, as drawings taken back and made again leave them.
    for (const auto& [fdId, tranId, date, amount] : std::vector<std::tuple<int, int, const char*, const char*>>{
             {2, 5, "20/03/2025", "800.5"}, {2, 6, "15/01/2025", "1000"}, {1, 7, "10/04/2025", "500"},
             {2, 8, "16/01/2025", "22.32"}})
        gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {fdId, tranId, tiDmy(date), testing::tiRs(amount)});
    ui::BrowseWindow* w = open();
    openAccount(w, 2);
    EXPECT_EQ(w->detailGrid()->objectName().toStdString(), "ssdbgTran");
    EXPECT_TRUE(w->cmdBack()->isEnabled());
    // isVisibleTo(w) tells whether the widget itself was hidden within the window, whatever the
    // state of the window on the screen.
    EXPECT_FALSE(w->grid()->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "qdbFamily")->isVisibleTo(w));
    EXPECT_EQ(drawingRows(w), (std::vector<std::string>{"1 | 15/01/2025 | 1,000.00", "2 | 16/01/2025 | 22.32",
                                                        "3 | 20/03/2025 | 800.50"}));
    QTest::mouseClick(w->cmdBack(), Qt::LeftButton);
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(accounts(w), kEveryAccount);

    // Nothing drawn: an empty level, no Zoom, Back still there.
    openAccount(w, 40000);
    EXPECT_TRUE(drawingRows(w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    EXPECT_TRUE(w->cmdBack()->isEnabled());
}

// Amounts of a lakh and more are grouped the Indian way, in both lists.
TEST_F(InterestViewTest, LargeAmountsAreGroupedInLakhsAndCrores)
{
    // The last three digits form one group and those before them go in pairs: 1234567.5 gives
    // 12,34,567.50. TD-5 sorts right after Bela's TD-2, hence index 1 below.
    addTD({5, 8, "TD-5", 30012, 1, "01/02/2024", 5, "1234567.5", "31/01/2029", 1});
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (5, 9, ?, ?)",
                   dao::opt::FailOnError, {tiDmy("01/02/2025"), testing::tiRs("123456")});
    ui::BrowseWindow* w = open();
    EXPECT_EQ(accounts(w).at(1), "Kum Bela Das | TD-5 | 01/02/2024 | 5 | 12,34,567.50 | Normal");
    openAccount(w, 5);
    EXPECT_EQ(drawingRows(w), std::vector<std::string>{"1 | 01/02/2025 | 1,23,456.00"});
}

TEST_F(InterestViewTest, ZoomOpensTheDrawingByMenuAndTheViewWaitsThenShowsTheAccountsAfresh)
{
    const std::int32_t tran = drawn(1, "10/04/2025", "500");
    ui::BrowseWindow* w = open();
    openAccount(w, 1);
    ASSERT_TRUE(w->Zoom());
    // While the drawing window is open the view is disabled; line by line below, it must become
    // usable again once the drawing is dealt with.
    EXPECT_FALSE(w->isEnabled());
    // Zoom returns only whether it worked, so the window it opened is looked for among the
    // top-level widgets.
    frmFDIntTran* f = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmFDIntTran*>(top)) f = c;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "mhrTranAmt")->text().toStdString(), "500.00");

    // Taken back there: the view comes back on the accounts, read again.
    gdbPos.execute("UPDATE FD_Main SET Acnt_No = 'TD-1A' WHERE FD_IdNo = 1");
    // The reply is set before the click, since the question is asked and answered while the click
    // is being handled.
    answers.yes();
    QTest::mouseClick(child<QPushButton>(f, "cmdDelete"), Qt::LeftButton);
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(accounts(w).back(), "Smt Asha Rao | TD-1A | 10/04/2024 | 5 | 10,000.00 | Normal");
    EXPECT_TRUE(kd::test::tableRows(gdbPos, "FD_Tran", "Tran_Idno").empty()) << tran;
}

TEST_F(InterestViewTest, ADrawingOfAnAccountNoLongerRunningIsToldAndTheViewComesBack)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    drawn(1, "10/04/2025", "500");
    // The drawing is posted first and the status moved to 3, shown as Matured, only afterwards.
    gdbPos.execute("UPDATE FD_Main SET Status = 3 WHERE FD_IdNo = 1");
    ui::BrowseWindow* w = open();
    openAccount(w, 1);
    // Zoom still returns true here: the refusal is told by a message, and the view ends up enabled
    // and back on the accounts.
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Matured"});
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail());

    // Whatever opens the drawing is handed the drawing and its account, 32-bit both.
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40000, 70000, ?, 10)",
                   dao::opt::FailOnError, {tiDmy("01/07/2024")});
    // The ids are too large for signed 16 bits, where 70000 would come out as 4464 and 40000 as
    // -25536. Calling over before returning also checks that the view is usable again when the
    // drawing ends within the Zoom call itself.
    ui::BrowseWindow* v = open([&](std::int32_t tranId, std::int32_t fdId, ui::BrowseZoomOver over) {
        asked.emplace_back(tranId, fdId);
        over(false);
        return true;
    });
    openAccount(v, 40000);
    ASSERT_TRUE(v->Zoom());
    EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{70000, 40000}}));
    EXPECT_TRUE(v->isEnabled());
}

TEST_F(InterestViewTest, TheViewsMenuNameOpensIt)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmVFDIntTran"));
    ui::BrowseWindow* w = nullptr;
    // openForm returns no window, so the view is found by its object name, the same name the menu
    // uses.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmVFDIntTran") w = qobject_cast<ui::BrowseWindow*>(top);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(accounts(w), kEveryAccount);
}

}  // namespace
}  // namespace kd::schemes::td
