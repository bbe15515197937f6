// What a window of the kit may add to the account window by describing it:
// buttons of its own, a numbered list sorted from its headings' menu, and a
// modal run from another window that returns how it ended.
#include "account_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <ui/modalrun.h>

namespace kd::test {
namespace {

// The order the buttons stand in along the window's button row.
std::vector<std::string> acwKitButtonRow(QWidget* w)
{
    // Hidden buttons are dropped before sorting. x() is measured from a button's own parent, so
    // the order has meaning for buttons that share one row.
    std::vector<QPushButton*> shown;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible()) shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    std::vector<std::string> names;
    for (QPushButton* b : shown) names.push_back(b->objectName().toStdString());
    return names;
}

TEST_F(AccountWindowTest, DescribedButtonsStandAfterZoomInTheirViewAndActOnTheWindow)
{
    // The actions below write here by reference, so the list must outlive the window's use of
    // them.
    std::vector<std::string> pressed;
    ui::AccountWindowDesc d = desc();
    // One button for each way of being shown: with the list, with the detail, and always. The last
    // has a null action, which a press must tolerate.
    d.buttons = {{"&Edit Due Date", "cmdEditDueDate", ui::ButtonShown::WithList,
                  [&](ui::AccountWindow& aw) { pressed.push_back("due row " + std::to_string(aw.grid()->currentRow())); }},
                 {"&Wdrl Repay", "cmdWdrlRepay", ui::ButtonShown::WithDetail,
                  [&](ui::AccountWindow& aw) { pressed.push_back("repay " + std::to_string(aw.account())); }},
                 {"View Month Deposits", "cmdDetails", ui::ButtonShown::Always, nullptr}};
    open(std::move(d));
    // With the list up, cmdWdrlRepay is missing from the row, while the two others keep their
    // described order between Zoom and Ok.
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdZoom", "cmdEditDueDate", "cmdDetails", "cmdOk",
                                                            "cmdDelete", "cmdCancel"}));
    // A button can be looked up by name while hidden, and an unknown name gives null.
    EXPECT_EQ(w->button("cmdWdrlRepay")->text(), "&Wdrl Repay");
    EXPECT_EQ(w->button("cmdNone"), nullptr);

    // The chosen row is what the action reads back from the grid, giving "due row 2" below.
    grid()->setCurrentCell(2, 0);
    click("cmdEditDueDate");
    click("cmdDetails");  // no action: nothing happens
    // Zooming swaps the list's buttons for the detail's and makes 14 the window's account, which
    // the repay action then reports.
    zoomInto("A-14");
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdWdrlRepay", "cmdDetails", "cmdOk", "cmdDelete",
                                                            "cmdCancel"}));
    click("cmdWdrlRepay");
    // Three presses leave two entries, because cmdDetails has no action to add one.
    EXPECT_EQ(pressed, (std::vector<std::string>{"due row 2", "repay 14"}));
    EXPECT_EQ(answers.count(), 0u);
}

// Ok and Close under the window's own names, Ok and Delete with the detail
// alone, a button of its own just before Cancel, the filters out of view
// with the detail, and "Quit Y/N"
// under the window's title from Close as from Cancel.
TEST_F(AccountWindowTest, OwnNamesAButtonBeforeCancelHiddenFiltersAndTheQuitBoxsTitle)
{
    // Both texts and object names are replaced here, so the checks below must look buttons up by
    // the new names.
    ui::AccountWindowDesc d = desc();
    d.okText = "De&posit";
    d.okName = "cmdPostDeposit";
    d.closeText = "Cancel";
    d.closeName = "cmdCancel1";
    d.closePress = ui::ClosePress::AsCancel;
    d.quitTitle = "RD Deposit";
    d.filtersInDetail = ui::FiltersInDetail::BothHidden;
    d.okInView = ui::OkInView::DetailOnly;
    d.deleteInView = ui::DeleteInView::DetailOnly;
    d.buttons = {{"&Back", "cmdBack", ui::ButtonShown::WithDetail, nullptr, ui::ButtonPlace::BeforeCancel}};
    open(std::move(d));
    // The default names must be gone altogether, not just hidden, since findChild also finds
    // hidden widgets.
    EXPECT_EQ(w->findChild<QPushButton*>("cmdOk"), nullptr);
    EXPECT_EQ(w->findChild<QPushButton*>("cmdClose"), nullptr);
    // Ok, Delete and Back wait for the detail, so the list shows Zoom and the renamed Close alone.
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdZoom", "cmdCancel1"}));
    // The same combo is followed through list, detail and list again, so its state can be compared
    // across views.
    auto* subscriber = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    EXPECT_TRUE(subscriber->isVisible());
    zoomInto("A-11");
    // cmdBack stands right before cmdCancel, though a described button without that place would
    // come after Zoom.
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdPostDeposit", "cmdDelete", "cmdBack", "cmdCancel"}));
    EXPECT_FALSE(subscriber->isVisible());
    // Out of view also means disabled, so the filter cannot be used from the keyboard meanwhile.
    EXPECT_FALSE(subscriber->isEnabled());
    EXPECT_FALSE(w->findChild<QLineEdit*>("txtFilterAcntNo")->isVisible());
    // The labels are found by their text, since they are separate widgets from the boxes they
    // describe.
    std::vector<QString> shownLabels;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && (l->text() == "Subscriber" || l->text() == "A/c No.")) shownLabels.push_back(l->text());
    EXPECT_TRUE(shownLabels.empty()) << "their labels go with them";

    // The answer has to be set before the click, because the box is answered while the click is
    // being handled.
    answers.no();
    click("cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_EQ(answers.last().title, "RD Deposit");
    EXPECT_TRUE(w->isVisible()) << "No: the window stays";
    // Going back to the list must undo both changes to the filter: visible and enabled again.
    w->refill();
    EXPECT_TRUE(subscriber->isVisible() && subscriber->isEnabled());
    // The renamed Close has to ask the same question as Cancel. The count runs on from the first
    // box, hence 2.
    answers.no();
    click("cmdCancel1");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().title, "RD Deposit");
    EXPECT_TRUE(w->isVisible());
    // Yes to the same question lets the window close, so the answer decides and not the button.
    answers.yes();
    click("cmdCancel1");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(AccountWindowTest, ANumberedListSortsByTheHeadingsMenuAndKeepsItsFilters)
{
    // A window with the plain description comes first, as the contrast for the numbered one.
    open(desc());
    EXPECT_FALSE(grid()->verticalHeader()->isVisible());
    EXPECT_EQ(w->findChild<QMenu*>("sMenu"), nullptr) << "a plain list has no headings' menu";
    // The first window goes before the second opens, so lookups by name and the clicks below meet
    // one window.
    delete w;

    ui::AccountWindowDesc d = desc();
    d.listRows = ui::ListRows::Numbered;
    d.headingClick = ui::HeadingClick::SortMenu;
    open(std::move(d));
    EXPECT_TRUE(grid()->verticalHeader()->isVisible());
    // The row numbers start at 1 while the model's rows start at 0.
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Vertical).toString(), "1");
    auto* menu = w->findChild<QMenu*>("sMenu");
    ASSERT_NE(menu, nullptr);
    QHeaderView* heads = grid()->horizontalHeader();
    // The click lands 4 pixels inside the section's left edge, halfway down the heading. trigger()
    // does not close a menu, so it is closed by hand before the next click.
    auto sortBy = [&](int column, const char* action) {
        QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
                          QPoint(heads->sectionViewportPosition(column) + 4, heads->height() / 2));
        EXPECT_TRUE(menu->isVisible()) << "the heading opens the menu";
        menu->findChild<QAction*>(action)->trigger();
        menu->close();
    };
    struct Case {
        int column;
        const char* action;
        QStringList listed;
    };
    // Columns 1 and 2 are sorted in turn. Descending by column 2 gives M-10, A-14, Z-13, A-11, and
    // ascending gives the exact reverse, which shows that the direction is obeyed.
    for (const Case& c : {Case{2, "subMnuDescen", {"M-10", "A-14", "Z-13", "A-11"}},
                          Case{1, "subMnuDescen", {"Z-13", "M-10", "A-14", "A-11"}},
                          Case{2, "subMnuAscen", {"A-11", "Z-13", "A-14", "M-10"}}}) {
        SCOPED_TRACE(c.action);
        sortBy(c.column, c.action);
        EXPECT_EQ(listed(), c.listed);
        // After a sort the current row is the first one, whichever account now stands there.
        EXPECT_EQ(grid()->currentRow(), 0);
    }
    // The filter is set after a sort and must not undo it; the next step sorts again and must not
    // undo the filter.
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
    leave("qdbSubscriber");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"})) << "the subscriber's accounts, still by denomination";
    // Descending by column 2 turns Anil Joshi's two accounts round to A-14, A-11, and the other
    // subscribers' accounts must not come back.
    sortBy(2, "subMnuDescen");
    EXPECT_EQ(listed(), (QStringList{"A-14", "A-11"})) << "the sort keeps the subscriber's filter";
}

// Run from another window, the account window blocks the others until it
// closes and tells how it ended: an Ok done, or closed with nothing done.
TEST_F(AccountWindowTest, AModalRunReturnsWhenTheWindowClosesWithHowItEnded)
{
    // act runs while the window is modal; end and paidRows are what must hold once the run has
    // returned.
    struct Case {
        const char* what;
        std::function<void()> act;
        ui::WindowEnd end;
        std::string paidRows;
    };
    // An expected row reads account, then amount: "11,250;" is 250 paid on account 11. An empty
    // string means that no row was written.
    const std::vector<Case> cases{{"ok",
                                   [this] {
                                       kd::test::typeInto(paid(), "250");
                                       click("cmdOk");
                                   },
                                   ui::WindowEnd::WorkDone, "11,250;"},
                                  {"cancel",
                                   [this] {
                                       kd::test::typeInto(paid(), "250");
                                       click("cmdCancel");
                                   },
                                   ui::WindowEnd::Cancelled, ""},
                                  {"refused",
                                   [this] {
                                       kd::test::typeInto(paid(), "5000");
                                       click("cmdOk");  // too much: told, the window stays
                                       EXPECT_TRUE(w->isVisible());
                                       // The refused Ok leaves the window open, so the case closes
                                       // it itself to let the run return. That ends as Cancelled,
                                       // with nothing written.
                                       w->close();
                                   },
                                   ui::WindowEnd::Cancelled, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole table is compared below, so rows from the case before must go first.
        gdbPos.execute("DELETE FROM Paid_Tran");
        // The opener becomes the window's parent and would delete it on leaving scope. The
        // explicit delete at the end of the loop comes first, so the window is destroyed once.
        QWidget opener;
        opener.show();
        ui::AccountWindowDesc d = desc();
        // The cancel case sets no answer and needs the press alone to end the run.
        d.onCancel = ui::OnCancel::Close;
        w = new Window(std::move(d));
        bool blocked = false;
        // Queued before the blocking call, this fires once the modal run handles events. The state
        // is noted before act, which may close the window.
        QTimer::singleShot(0, w, [&] {
            blocked = w->isModal() && w->isVisible() && w->inDetail();
            c.act();
        });
        // This returns only after the queued act has ended the window, so blocked is already set
        // when it is checked.
        const ui::WindowEnd end = w->runModal(&opener, 11);
        EXPECT_TRUE(blocked) << "shown modal, on the account asked for";
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(w->parentWidget(), &opener) << "the opener owns it";
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), c.paidRows);
        delete w;
        // The pointer is cleared because the window is gone and the next case has yet to make its
        // own.
        w = nullptr;
    }
}

// A window runner set drives the modal run in place of its loop: it gets the
// window shown modally on its account, and the run ends as the window did;
// a window the runner leaves open is put away as closed with nothing done.
TEST_F(AccountWindowTest, AWindowRunnerSetDrivesTheModalRun)
{
    struct Case {
        const char* what;
        bool ok;
        ui::WindowEnd end;
        std::string paidRows;
    };
    // Both cases type 250, but the second never presses Ok, so typing alone must leave Paid_Tran
    // empty and end as Cancelled.
    for (const Case& c : {Case{"ok pressed", true, ui::WindowEnd::WorkDone, "11,250;"},
                          Case{"left open", false, ui::WindowEnd::Cancelled, ""}}) {
        SCOPED_TRACE(c.what);
        gdbPos.execute("DELETE FROM Paid_Tran");
        QWidget opener;
        opener.show();
        ui::AccountWindowDesc d = desc();
        // With this setting the Ok that did its work also closes the window, so the runner need
        // not close it.
        d.closes = ui::Closes::AfterWork;
        w = new Window(std::move(d));
        std::vector<QWidget*> driven;
        bool blocked = false;
        // The setter hands back the runner that stood before. The new one refers to locals of this
        // loop, so it must be taken out before they go.
        const ui::WindowRunner before = ui::setWindowRunner([&](QWidget* run) {
            driven.push_back(run);
            blocked = run->isModal() && run->isVisible() && w->inDetail();
            kd::test::typeInto(paid(), "250");
            if (c.ok) click("cmdOk");
            return 0;
        });
        const ui::WindowEnd end = w->runModal(&opener, 11);
        // Restored ahead of the checks, so nothing after this point can run through the local
        // runner.
        ui::setWindowRunner(before);
        // The runner is called once, and with the account window itself rather than its opener.
        EXPECT_EQ(driven, std::vector<QWidget*>{w});
        EXPECT_TRUE(blocked) << "shown modal, on the account asked for";
        EXPECT_EQ(end, c.end);
        // This holds for the window left open too: the run hides it after the runner returns.
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), c.paidRows);
        delete w;
        w = nullptr;
    }
}

// A window whose Ok is one entry of many on the account stays on it after
// each Ok, in a list run and in one opened on the account alike.
TEST_F(AccountWindowTest, AfterOkTheSameAccountStaysShownForItsNextEntry)
{
    // The two passes differ only in how account 11 is reached, by Menu(11) or by zooming into
    // A-11, and must end alike.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "opened on the account" : "zoomed from the list");
        gdbPos.execute("DELETE FROM Paid_Tran");
        // Both the payments and the running total start from nothing, so the figures at the end
        // come from this pass alone.
        gdbPos.execute("UPDATE Acnt SET Paid = 0");
        ui::AccountWindowDesc d = desc();
        d.afterOk = ui::AfterOk::SameAccount;
        open(std::move(d));
        if (single)
            w->Menu(11);
        else
            zoomInto("A-11");
        kd::test::typeInto(paid(), "250");
        click("cmdOk");
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->inDetail());
        EXPECT_EQ(w->account(), 11);
        EXPECT_FALSE(grid()->isVisible());
        // The second amount is typed without zooming again, which works only if the detail is
        // still up and ready for entry.
        kd::test::typeInto(paid(), "40");
        click("cmdOk");
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "11,250;11,40;");
        // The account's total adds both entries: 250 + 40 = 290.
        EXPECT_EQ(rows("SELECT Paid FROM Acnt WHERE Acnt_Id = 11"), "290;");
        delete w;
        w = nullptr;
    }
}


// A right press on a listed cell, as the user opens the column's pop-up.
void acwKitPressCell(ui::BrowseGrid* g, ui::GridPopups* pop, int row, int column)
{
    // The press is aimed at the middle of the cell's rectangle in the viewport, so the pop-up
    // opens for that row and column.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(row, column)).center());
    ASSERT_TRUE(pop->rightClickMenu()->isVisible());
}

QAction* acwKitPopupItem(ui::GridPopups* pop, const char* name)
{
    for (QAction* a : pop->rightClickMenu()->actions())
        if (a->objectName() == name) return a;
    // Callers trigger the result at once, so a missing item throws its name instead of handing
    // back a null pointer.
    throw std::runtime_error(name);
}

// The list's pop-ups: a heading ordering at once, an order for the next fill
// alone, a column filter that sets the subscriber aside until a box changes,
// a value that does not fit refused, and Remove Filter/Sort listing every
// account again.
TEST_F(AccountWindowTest, PopupsOrderForOneFillAndAColumnFilterStandsAloneUntilABoxChanges)
{
    // The three captions are prefixes: the window title becomes the prefix followed by the
    // column's heading, as in "Accounts-Ascending By Denomination".
    ui::AccountWindowDesc d = desc();
    d.listPopups = ui::ListPopups::SortAndFilter;
    d.chosenOrder = ui::ChosenOrder::NextFillOnly;
    d.headingClick = ui::HeadingClick::SortsAscending;
    d.ascendingCaption = "Accounts-Ascending By ";
    d.descendingCaption = "Accounts-Descending By ";
    d.filteredCaption = "Accounts-Filter By-";
    open(std::move(d));
    ui::GridPopups* pop = w->listPopups();
    ASSERT_NE(pop, nullptr);
    QHeaderView* heads = grid()->horizontalHeader();
    // With SortsAscending a heading click must order the list without opening the heading menu.
    QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
                      QPoint(heads->sectionViewportPosition(2) + 4, heads->height() / 2));
    EXPECT_FALSE(pop->headClickMenu()->isVisible()) << "the heading orders at once";
    EXPECT_EQ(listed(), (QStringList{"A-11", "Z-13", "A-14", "M-10"}));
    EXPECT_EQ(w->windowTitle(), "Accounts-Ascending By Denomination");
    // Row 0 is just a place to press; the column of the cell, 2, is what the order goes by.
    acwKitPressCell(grid(), pop, 0, 2);
    acwKitPopupItem(pop, "lblDescen")->trigger();
    EXPECT_EQ(listed(), (QStringList{"M-10", "A-14", "Z-13", "A-11"}));
    EXPECT_EQ(w->windowTitle(), "Accounts-Descending By Denomination");
    // The next fill falls back to the order by account number, A-11, A-14, M-10, Z-13.
    w->refill();
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"})) << "the order held for one fill";

    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
    leave("qdbSubscriber");
    ASSERT_EQ(listed(), (QStringList{"A-11", "A-14"}));
    // The pressed cell picks the column, and Return applies the typed value. Z-13 is the one
    // account at 200 and is not Anil Joshi's, so seeing it proves that his filter no longer
    // applies.
    acwKitPressCell(grid(), pop, 0, 2);
    QTest::keyClicks(pop->filterInput(), "200");
    QTest::keyClick(pop->filterInput(), Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"Z-13"})) << "the filter stands alone, Anil Joshi set aside";
    EXPECT_EQ(w->windowTitle(), "Accounts-Filter By-Denomination");
    w->refill();
    EXPECT_EQ(listed(), (QStringList{"Z-13"})) << "it holds over fills";

    // Cleared so that the count of 1 below belongs to the refused value alone.
    answers.clear();
    acwKitPressCell(grid(), pop, 0, 2);
    QTest::keyClicks(pop->filterInput(), "two hundred");
    QTest::keyClick(pop->filterInput(), Qt::Key_Return);
    EXPECT_EQ(answers.count(), 1u) << "an amount that is none is refused";
    // A refused value leaves the filter that stood before in force.
    EXPECT_EQ(listed(), (QStringList{"Z-13"}));

    // Meera Iyer's M-10 is not at 200, so it can appear only if the column filter has been
    // dropped.
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Meera Iyer");
    leave("qdbSubscriber");
    EXPECT_EQ(listed(), (QStringList{"M-10"})) << "a new subscriber drops the filter";
    // The cell pressed holds Meera Iyer, the one client listed. Excluding her shows the others'
    // accounts, so her own subscriber filter has to be set aside as well.
    acwKitPressCell(grid(), pop, 0, 0);
    acwKitPopupItem(pop, "lblFiltExcSel")->trigger();
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "Z-13"}));
    acwKitPressCell(grid(), pop, 0, 0);
    acwKitPopupItem(pop, "lblRemFilter")->trigger();
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
    // The subscriber box is emptied too, so what it shows agrees with the full list.
    EXPECT_TRUE(w->findChild<widgets::QDBCombo*>("qdbSubscriber")->text().isEmpty());
}

// Reset, Ascending and Descending first of the row with the list, Zoom after
// the window's own buttons, Cancel with the list alone under its own name
// and question; a kept order outlives a fill, Reset drops it with the boxes;
// Enter in the list chooses the row.
TEST_F(AccountWindowTest, OrderButtonsStandFirstAndResetDropsTheOrderAndTheFilters)
{
    // cancelName differs from the usual cmdCancel in its first letter's case, and object names are
    // matched exactly.
    ui::AccountWindowDesc d = desc();
    d.orderButtons = ui::OrderButtons::ResetAscendingDescending;
    d.zoomPlace = ui::ZoomPlace::AfterOwnButtons;
    d.okInView = ui::OkInView::DetailOnly;
    d.deleteInView = ui::DeleteInView::DetailOnly;
    d.cancelName = "CmdCancel";
    d.cancelInView = ui::CancelInView::ListOnly;
    d.quitQuestion = "Do you want to quit ?";
    d.quitDefault = ui::QuitDefault::Yes;
    d.quitTitle = "Accounts";
    d.buttons = {{"&Own", "cmdOwn", ui::ButtonShown::WithList, nullptr}};
    d.enterInList = ui::EnterInList::Chooses;
    open(std::move(d));
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdRefresh", "cmdAscen", "cmdDescen", "cmdOwn",
                                                            "cmdZoom", "CmdCancel"}));
    // The order buttons take their column from the current cell, so the cell is set before the
    // press.
    grid()->setCurrentCell(0, 2);
    click("cmdDescen");
    EXPECT_EQ(listed(), (QStringList{"M-10", "A-14", "Z-13", "A-11"}));
    w->refill();
    EXPECT_EQ(listed(), (QStringList{"M-10", "A-14", "Z-13", "A-11"})) << "kept";
    // Another column replaces the kept order: ascending by column 1 lists by account number.
    grid()->setCurrentCell(0, 1);
    click("cmdAscen");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
    grid()->setCurrentCell(0, 2);
    click("cmdDescen");
    // The filter joins the kept descending order, so Anil Joshi's accounts come as A-14, A-11.
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
    leave("qdbSubscriber");
    ASSERT_EQ(listed(), (QStringList{"A-14", "A-11"}));
    // One press must undo both: the list returns to account number order with all four accounts,
    // and the box is empty.
    click("cmdRefresh");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
    EXPECT_TRUE(w->findChild<widgets::QDBCombo*>("qdbSubscriber")->text().isEmpty());

    // The key goes to the grid, so it takes the focus first. Row 2 of the reset list is M-10,
    // account 10.
    grid()->setFocus();
    grid()->setCurrentCell(2, 1);
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(w->inDetail()) << "Enter in the list chooses its row";
    EXPECT_EQ(w->account(), 10);
    EXPECT_EQ(acwKitButtonRow(w), (std::vector<std::string>{"cmdOk", "cmdDelete"}));
    // CmdCancel is out of view with the detail, so the list has to come back before it can be
    // pressed.
    w->refill();
    answers.no();
    click("CmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do you want to quit ?");
    EXPECT_EQ(answers.last().title, "Accounts");
    // The style is a set of bits. Without DefaultButton2 the first button, Yes, is the default.
    EXPECT_EQ(answers.last().style & widgets::msgbox::DefaultButton2, 0) << "Yes by default";
    EXPECT_TRUE(w->isVisible());
    answers.yes();
    click("CmdCancel");
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace kd::test
