// The TD branch transfer view on a small fixture: one row per transfer of a
// transferred TD account, in order, with both branches; the family and
// client filters (a client wins); Zoom into the transfer window, the view
// disabled meanwhile and read again when that window closes.
#include "td_transfer_fixture.h"

#include <td/branch_transfer_form.h>
#include <td/branch_transfer_view.h>

#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace kd::schemes::td::testing {
namespace {

// Seeds transfers whose ids, holder names and dates run in different orders, so that a wrong sort
// shows. Family 5 has two members, family 6 one and family 11 none, while client 10 belongs to no
// family. The helpers open the view, read its keys and cells, and work the filter panel.
class TDBranchTransferViewTest : public TDTransferWindowTest {
protected:
    void SetUp() override
    {
        TDTransferWindowTest::SetUp();
        if (HasFatalFailure()) return;
        addFamily(5, "Rao Family");
        addFamily(6, "Iyer Family");
        addFamily(11, "No Members");
        addMember(7, "Asha Rao", 5);
        addMember(8, "Vikram Rao", 5);
        addMember(9, "Meena Iyer", 6);
        addMember(10, "Lone Holder", 0);

        // 30 moved twice (rows of an older file): Mall Road, Civil Lines, then Sadar Bazar.
        addDeposit({.id = 30, .client = 7, .acntNo = "T30", .status = 2, .branch = 14});
        // Both rows belong to the same account, whose present branch is 14; the old branches 2 and
        // 13 trace its way there.
        addMove(30, 2, "15/08/2011");
        addMove(30, 13, "10/01/2012");
        addDeposit({.id = 31, .client = 8, .acntNo = "T31", .status = 2, .branch = 2, .pass = "01/03/2011",
                    .term = 1, .wdrl = "29/02/2012", .amount = 123456});
        addMove(31, 13, "01/03/2011");
        // A branch the common file lacks, and none to come from.
        addDeposit({.id = 32, .client = 9, .acntNo = "T32", .status = 2, .branch = 99});
        // Old branch 0 stands for no branch at all, while the account's own branch 99 has a number
        // but no name on file; the view shows the two cases differently.
        addMove(32, 0, "05/05/2012");
        // Not listed: a move row on a running account, a transferred one
        // with only another scheme's row.
        addDeposit({.id = 33, .client = 7, .acntNo = "T33"});
        addMove(33, 13, "01/01/2011");
        addDeposit({.id = 34, .client = 10, .acntNo = "T34", .status = 2});
        // The only move row with this account's id carries scheme 5, so a join on the id alone
        // would list account 34 wrongly.
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (34, 5, 3, ?)",
                       dao::opt::FailOnError, {dmy("01/01/2011")});
        // Another agency's (listed outside group mode).
        addDeposit({.id = 35, .client = 10, .acntNo = "T35", .status = 2, .branch = 13, .agent = 2});
        addMove(35, 2, "02/02/2012");
    }

    // The caller owns the window, which goes when the pointer does. Waiting until it is active
    // matters because the filters depend on the focus moving by Tab. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    static std::unique_ptr<ui::BrowseWindow> open()
    {
        std::unique_ptr<ui::BrowseWindow> w(newTDBranchTransferView());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Fetches every row before counting, so the result does not depend on how much the grid has
    // loaded so far. The key is the account id, so an account moved twice appears twice.
    static std::vector<long> keys(ui::BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<long> out;
        for (int r = 0; r < w.model()->rowCount(); ++r) out.push_back(w.model()->key(r).toLong());
        return out;
    }
    // Reads cells straight from the grid without fetching, so the row must already be loaded; the
    // test that uses it calls keys() first.
    static std::vector<std::string> rowTexts(ui::BrowseWindow& w, int row)
    {
        std::vector<std::string> out;
        for (int c = 0; c < w.model()->columnCount(); ++c) out.push_back(w.grid()->item(row, c)->text().toStdString());
        return out;
    }
    // Picks `entry` in the panel's combo and moves the focus on.
    static void setPanel(QWidget& w, const char* control, const QString& entry)
    {
        auto* combo = child<widgets::QDBCombo>(&w, control);
        chooseAfresh(&w, control, entry);
        // Leaving the combo by Tab completes the choice, as it would for a user.
        QTest::keyClick(combo, Qt::Key_Tab);
    }
};

TEST_F(TDBranchTransferViewTest, EachTransferOfATransferredAccountWithBothBranchesInOrder)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), "FD Transferred A/c View");
    // Sorted by holder: Asha (30), Lone Holder (35), Meena (32), Vikram (31). Asha's two rows
    // follow by transfer date, 15/08/2011 before 10/01/2012.
    ASSERT_EQ(keys(*w), (std::vector<long>{30, 30, 35, 32, 31}));
    using R = std::vector<std::string>;
    // The second branch is the account's present one on every row. This first move went to Civil
    // Lines, as the next row's old branch shows, yet Sadar Bazar appears here too.
    EXPECT_EQ(rowTexts(*w, 0), (R{"Asha Rao", "T30", "3", "15/04/2010", "10,000.00", "Mall Road", "Sadar Bazar", "15/08/2011"}));
    EXPECT_EQ(rowTexts(*w, 1),
              (R{"Asha Rao", "T30", "3", "15/04/2010", "10,000.00", "Civil Lines", "Sadar Bazar", "10/01/2012"}));
    EXPECT_EQ(rowTexts(*w, 2),
              (R{"Lone Holder", "T35", "3", "15/04/2010", "10,000.00", "Mall Road", "Civil Lines", "02/02/2012"}));
    // Old branch 0 leaves the cell blank; branch 99 is shown as a text made from its number, so
    // the row is kept even without a branch record.
    EXPECT_EQ(rowTexts(*w, 3),
              (R{"Meena Iyer", "T32", "3", "15/04/2010", "10,000.00", "", "Unknown Branch99", "05/05/2012"}));
    EXPECT_EQ(rowTexts(*w, 4),
              (R{"Vikram Rao", "T31", "1", "01/03/2011", "1,23,456.00", "Civil Lines", "Mall Road", "01/03/2011"}));
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    // The view names a missing branch; it adds no row for it.
    EXPECT_EQ(kd::test::scalarOf(gdbCommon, "SELECT COUNT(*) FROM BranchMaster WHERE Brnc_Sno = 99").toLong(), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TDBranchTransferViewTest, FamilyAndClientNarrowTheListAndAClientWins)
{
    struct Set {
        const char* control;
        const char* entry;
    };
    struct Case {
        std::vector<Set> set;
        std::vector<long> ids;
    };
    // The fifth case decides how the filters combine: Asha is not in the Iyer family, so applying
    // both would list nothing, yet her two rows appear. In the sixth, Vikram alone is listed
    // although the family chosen before him has 30 as well.
    const Case cases[] = {
        {{{"qdbFamily", "Rao Family"}}, {30, 30, 31}},
        {{{"qdbFamily", "Iyer Family"}}, {32}},
        {{{"qdbFamily", "No Members"}}, {}},
        {{{"qdbSubscriber", "Lone Holder"}}, {35}},
        // A client of another family, chosen after the family: that client's alone.
        {{{"qdbFamily", "Iyer Family"}, {"qdbSubscriber", "Asha Rao"}}, {30, 30}},
        {{{"qdbFamily", "Rao Family"}, {"qdbSubscriber", "Vikram Rao"}}, {31}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const Set& s : c.set) name += std::string(s.control) + "=" + s.entry + " ";
        // Names the case in any failure below, since all cases share the same checks.
        SCOPED_TRACE(name);
        // A new view for each case, so that no filter carries over from the one before.
        auto w = open();
        for (const Set& s : c.set) setPanel(*w, s.control, s.entry);
        EXPECT_EQ(keys(*w), c.ids);
        EXPECT_EQ(w->cmdZoom()->isEnabled(), !c.ids.empty());
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TDBranchTransferViewTest, PlaceholderFamiliesAndClientsAreNotOffered)
{
    // Number 1 is the placeholder in both tables, and only codes above it may be offered.
    addFamily(1, "Placeholder Family");
    addMember(1, "Placeholder Client", 0);
    auto w = open();
    for (const char* combo : {"qdbFamily", "qdbSubscriber"})
        for (const auto& r : child<widgets::QDBCombo>(w.get(), combo)->rows())
            EXPECT_GT(r.code.toLong(), 1) << combo << " " << r.name.toStdString();
    std::vector<std::string> families;
    for (const auto& r : child<widgets::QDBCombo>(w.get(), "qdbFamily")->rows()) families.push_back(r.name.toStdString());
    // The exact list also shows that a family without members is still offered and that the names
    // come sorted.
    EXPECT_EQ(families, (std::vector<std::string>{"Iyer Family", "No Members", "Rao Family"}));
}

TEST_F(TDBranchTransferViewTest, GroupModeListsTheAgencysOwnTransfersAlone)
{
    gbGroupMode = true;
    gnAgntSno = 1;
    auto w = open();
    // Account 35 belongs to agent 2 and drops out; the others keep their order.
    EXPECT_EQ(keys(*w), (std::vector<long>{30, 30, 32, 31}));
}

TEST_F(TDBranchTransferViewTest, AnEmptyViewHasNoZoom)
{
    // Emptied before the view opens, so its very first reading finds nothing.
    gdbPos.execute("DELETE FROM Branch_Tran");
    auto w = open();
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TDBranchTransferViewTest, ZoomOpensTheRowsTransferAndTheListIsReadAgainWhenItCloses)
{
    auto w = open();
    ASSERT_EQ(keys(*w), (std::vector<long>{30, 30, 35, 32, 31}));
    // Row 4 is account 31, the last of the keys just checked.
    w->grid()->setCurrentCell(4, 0);
    QTest::mouseClick(w->cmdZoom(), Qt::LeftButton);
    frmFDBranchTransfer* f = nullptr;
    for (QWidget* top : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmFDBranchTransfer*>(top); t && t->isVisible()) f = t;
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(f->account(), 31);
    // The window shows the branch left, 13, as text and the present branch, 2, in the picker, the
    // same pair as in the row zoomed from.
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text().toStdString(), "Civil Lines");
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->Value().toLong(), 2);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->date(), dmy("01/03/2011"));

    // Answers the question that Delete asks; without a yes the move would stay.
    answers.yes();
    click(f, "cmdDelete");
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    // Taking the move back returns the account to branch 13, the old branch of its row. It is
    // running again, so the view, having read its list anew, no longer has it.
    EXPECT_EQ(account(31), "1/13");
    EXPECT_EQ(keys(*w), (std::vector<long>{30, 30, 35, 32}));
    EXPECT_EQ(answers.count(), 1u);

    // Opened and closed with nothing done: enabled again all the same.
    w->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w->cmdZoom(), Qt::LeftButton);
    EXPECT_FALSE(w->isEnabled());
    // Cleared so that the search has to find a window opened by this second zoom; the old pointer
    // would satisfy the check below by itself.
    f = nullptr;
    for (QWidget* top : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmFDBranchTransfer*>(top); t && t->isVisible()) f = t;
    ASSERT_NE(f, nullptr);
    // Cancel asks before it closes, and the view is enabled again only once the window has really
    // gone.
    answers.yes();
    click(f, "cmdCancel");
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(answers.last().text, "Quit Y/N");
}

TEST_F(TDBranchTransferViewTest, TheViewsMenuItemOpensIt)
{
    registerForms();
    const auto& table = shell::menuTable();
    const auto entry =
        std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) { return e.target == "frmVFDBrTrOut"; });
    ASSERT_NE(entry, table.end());
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    ui::BrowseWindow* view = nullptr;
    // The view has no class of its own, only the general browse window, so it is told apart by its
    // object name.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmVFDBrTrOut") view = qobject_cast<ui::BrowseWindow*>(w);
    ASSERT_NE(view, nullptr);
    // Five rows from four accounts, as account 30 counts twice: the menu opens the view
    // unfiltered.
    EXPECT_EQ(keys(*view).size(), 5u);
}

}  // namespace
}  // namespace kd::schemes::td::testing
