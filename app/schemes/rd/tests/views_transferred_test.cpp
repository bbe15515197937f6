// The transferred-accounts view and the RD views' filter panel: one row per
// transfer, each panel value narrowing the list, Zoom into the branch
// transfer form and the list read again when that form is over.

#include "views_fixture.h"

#include <rd/services.h>
#include <rd/transfer_form.h>
#include <rd/views.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Checks the transferred-accounts view against accounts and Branch_Tran rows written directly to
// the database. The account row holds the branch it is at now and each transfer row the branch it
// left, and the list joins the two into one line per transfer. SetUp also plants two accounts that
// must stay out, so an unfiltered list is a test in itself. The tests then open the view, set
// panel values or zoom, and compare the row keys.
class TransferredViewTest : public RdViewTest {
protected:
    void SetUp() override
    {
        RdViewTest::SetUp();
        // Stops here if the base SetUp failed fatally, since that failure does not leave this
        // function by itself.
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addBranch(42, "Sadar Bazar");
        addFamily(2, "Rao Family");
        addFamily(3, "Iyer Family");
        addFamily(4, "No Members");
        addCity(21, "Agra");
        addCity(22, "Delhi");
        addLocality(31, "Karol Bagh");
        addLocality(32, "Lajpat Nagar");
        addHolder(7, "Asha Rao", "Asha Rao Kanpur", 2, 21, 31);
        addHolder(8, "Vikram Rao", "Vikram Rao Agra", 2, 22, 32);
        addHolder(9, "Meena Iyer", "Meena Iyer Delhi", 3, 21, 32);
        addHolder(10, "Lone Holder", "Lone Holder", 0, 22, 31);

        // 30 moved twice: Mall Road to Civil Lines, then on to Sadar Bazar.
        account(30, 7, 500, ymd(2010, 4, 1), 42, "T30");
        // A transfer row names the old branch and no new one. Account 30 is now at branch 42, so
        // both of its lines show Sadar Bazar as the destination, also the one for the move of
        // 15/08/2013.
        transfer(30, 5, 1, ymd(2013, 8, 15));
        transfer(30, 5, 2, ymd(2014, 1, 10));
        // 31 moved from Civil Lines to Mall Road.
        account(31, 8, 1000, ymd(2011, 3, 1), 1, "T31");
        transfer(31, 5, 2, ymd(2013, 3, 1));
        account(32, 9, 200, ymd(2012, 6, 5), 42, "T32");
        transfer(32, 5, 1, ymd(2014, 5, 5));
        // Transferred without a transfer row of the RD scheme: not listed.
        account(33, 7, 100, ymd(2012, 1, 1), 2, "T33");
        // The second argument is the scheme. Account 33 has the transferred status, and its row is
        // passed over because it carries 6 where the listed ones carry 5.
        transfer(33, 6, 1, ymd(2014, 5, 5));
        // A transfer row on a Normal account: not listed.
        account(34, 10, 100, ymd(2012, 1, 1), 2, "T34", 1);
        // The opposite case to account 33: the row has the right scheme, but the account was
        // created with status 1 instead of the default 2.
        transfer(34, 5, 1, ymd(2014, 5, 5));
    }
    void TearDown() override
    {
        // The transfer form is listed too because Zoom opens it as a window of its own, which a
        // failed ASSERT could leave open. The view opened through the menu is also removed here.
        deleteOpenForms<frmRDBrncTransfer, ui::BrowseWindow>();
        RdViewTest::TearDown();
    }

    static void account(int rdId, int client, std::int64_t deno, dao::Date pass, int branch, const std::string& acntNo,
                        int status = 2)
    {
        // The card number is derived from the id, so account 30 has card "C30" and the expected
        // rows can be read without a lookup.
        addViewAccount(rdId, client, deno, pass, 6, acntNo, "C" + std::to_string(rdId), status, branch);
    }
    static void transfer(int rdId, int scheme, int oldBranch, dao::Date upto)
    {
        // Both date columns get the same day, so the tests do not tell which of them the list
        // shows.
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) VALUES (?, ?, ?, ?, ?)",
                       dao::opt::None, {rdId, scheme, oldBranch, upto, upto});
    }

    static std::unique_ptr<ui::BrowseWindow> open() { return openView(newRDTransferredView()); }
    // Reads the names a combo holds in their order, without opening its list.
    static std::vector<std::string> offered(ui::BrowseWindow& w, const char* combo)
    {
        std::vector<std::string> out;
        for (const auto& r : child<widgets::QDBCombo>(&w, combo)->rows()) out.push_back(r.name.toStdString());
        return out;
    }

    widgets::ScriptedAnswers answers;
};

TEST_F(TransferredViewTest, ListsEachTransferOfATransferredAccountWithBothBranches)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), "RD Complete/Transfer/Premature View");
    // The key is the account and not the transfer, so 30 appears twice. This is an ASSERT because
    // the lines below read rows 0 to 3 by number.
    ASSERT_EQ(keys(*w), (std::vector<long>{30, 30, 31, 32}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowTexts(*w, 0), (R{"Asha Rao Kanpur", "T30", "C30", "01/04/2010", "500.00", "Mall Road", "Sadar Bazar", "15/08/2013"}));
    EXPECT_EQ(rowTexts(*w, 1), (R{"Asha Rao Kanpur", "T30", "C30", "01/04/2010", "500.00", "Civil Lines", "Sadar Bazar", "10/01/2014"}));
    EXPECT_EQ(rowTexts(*w, 2), (R{"Vikram Rao Agra", "T31", "C31", "01/03/2011", "1,000.00", "Civil Lines", "Mall Road", "01/03/2013"}));
    EXPECT_EQ(rowTexts(*w, 3), (R{"Meena Iyer Delhi", "T32", "C32", "05/06/2012", "200.00", "Mall Road", "Sadar Bazar", "05/05/2014"}));
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TransferredViewTest, EachPanelValueNarrowsTheList)
{
    struct Set {
        const char* control;
        const char* entry;
    };
    struct Case {
        std::vector<Set> set;
        std::vector<long> ids;
    };
    // Agra has holders 7 and 9, which gives 30 twice and 32; Lajpat Nagar has 8 and 9, which gives
    // 31 and 32; together they leave 32. Mall Road gives 31 alone, although 30 and 32 were once
    // moved away from it. Unlike the repayment view, a subscriber outside the chosen family gives
    // an empty list.
    const Case cases[] = {
        {{{"qdbFamily", "Rao Family"}}, {30, 30, 31}},
        {{{"qdbFamily", "Iyer Family"}}, {32}},
        {{{"qdbFamily", "No Members"}}, {}},
        {{{"qdbSubscriber", "Asha Rao"}}, {30, 30}},  // listed by bare name here
        // Both chosen: the subscriber within the family, none outside it.
        {{{"qdbFamily", "Rao Family"}, {"qdbSubscriber", "Vikram Rao"}}, {31}},
        {{{"qdbFamily", "Iyer Family"}, {"qdbSubscriber", "Asha Rao"}}, {}},
        // The branch an account is at now, not the one it left.
        {{{"qdbBrnch", "Mall Road"}}, {31}},
        {{{"qdbBrnch", "Sadar Bazar"}}, {30, 30, 32}},
        {{{"txtAcntNo", "  T31 "}}, {31}},
        {{{"txtAcntNo", "T3"}}, {}},
        {{{"qdbCity", "Agra"}}, {30, 30, 32}},
        {{{"qdbLocality", "Lajpat Nagar"}}, {31, 32}},
        {{{"qdbCity", "Agra"}, {"qdbLocality", "Lajpat Nagar"}}, {32}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const Set& s : c.set) name += std::string(s.control) + "=" + s.entry + " ";
        SCOPED_TRACE(name);
        // A new view for each case keeps the values of one from narrowing the next.
        auto w = open();
        for (const Set& s : c.set) setPanel(*w, s.control, s.entry);
        EXPECT_EQ(keys(*w), c.ids);
        EXPECT_EQ(w->cmdZoom()->isEnabled(), !c.ids.empty());
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TransferredViewTest, ARepaymentVariantLetsTheSubscriberStandAloneAndPlaceholdersAreNeverOffered)
{
    ui::BrowseDesc d = rdTransferredViewDesc();
    // The panel is swapped in the description before the window is built from it; the list itself
    // stays that of the transferred view.
    d.filters = rdViewFilterPanel({.subscriberOverridesFamily = true});
    ui::BrowseWindow w(d);
    // showActive() may fail fatally inside itself, and the macro makes that end this test too.
    ASSERT_NO_FATAL_FAILURE(showActive(w));
    EXPECT_EQ(child<QWidget>(&w, "txtAcntNo"), w.filterControl(3));  // between the branch and the city
    setPanel(w, "qdbFamily", "Iyer Family");
    EXPECT_EQ(keys(w), (std::vector<long>{32}));
    setPanel(w, "qdbSubscriber", "Asha Rao Kanpur");  // name with post in this variant
    // Iyer Family is still chosen while Asha Rao belongs to the other family. Her two transfers
    // appear because this variant lets the subscriber override the family; the normal panel gives
    // no rows for the same pair.
    EXPECT_EQ(keys(w), (std::vector<long>{30, 30}));

    // The families were added as Rao, Iyer, No Members, so the expected order shows that the combo
    // sorts by name.
    EXPECT_EQ(offered(w, "qdbFamily"), (std::vector<std::string>{"Iyer Family", "No Members", "Rao Family"}));
    EXPECT_EQ(offered(w, "qdbCity"), (std::vector<std::string>{"Agra", "Delhi"}));
    EXPECT_EQ(offered(w, "qdbLocality"), (std::vector<std::string>{"Karol Bagh", "Lajpat Nagar"}));
    const auto subscribers = offered(w, "qdbSubscriber");
    EXPECT_EQ(std::count(subscribers.begin(), subscribers.end(), "** * New Individual * **"), 0);
    // Four holders were added in SetUp, and the size shows that nothing else is offered beside
    // them.
    EXPECT_EQ(subscribers.size(), 4u);
    // Every branch, as the common file has them.
    const auto branches = offered(w, "qdbBrnch");
    for (const char* b : {"Civil Lines", "Mall Road", "Sadar Bazar"})
        EXPECT_EQ(std::count(branches.begin(), branches.end(), b), 1) << b;
    // The branch table holds more than SetUp adds, Mall Road for one, so the expected number is
    // counted from the table instead of being written here.
    dao::Recordset all = gdbCommon.openRecordset("SELECT Count(*) AS N FROM BranchMaster", dao::RecordsetType::Snapshot);
    EXPECT_EQ(static_cast<long>(branches.size()), all.value("N").toLong());
    all.close();
}

TEST_F(TransferredViewTest, ZoomOpensTheTransferOfTheRowsAccountAndTheListIsReadAgainWhenItIsOver)
{
    auto w = open();
    ASSERT_EQ(keys(*w), (std::vector<long>{30, 30, 31, 32}));
    // Row 3 is account 32, the last of the four and the one with a single transfer.
    w->grid()->setCurrentCell(3, 0);
    QTest::mouseClick(w->cmdZoom(), Qt::LeftButton);
    frmRDBrncTransfer* f = nullptr;
    // The form is open when the click returns, so it can be searched for among the widgets. Hidden
    // forms of the same type are passed over.
    for (QWidget* top : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmRDBrncTransfer*>(top); t && t->isVisible()) f = t;
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(w->isEnabled());
    // The form is on account 32: it came from Mall Road to Sadar Bazar on 05/05/2014.
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text().toStdString(), "Mall Road");
    EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->Value().toLong(), 42);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->date(), ymd(2014, 5, 5));
    click(f, "cmdDelete");
    // Lets the end of the form reach the view, which is enabled again and reads its list anew
    // while these events are handled.
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{30, 30, 31}));
    // The current row was 3 and that row is gone. The list now ends at row 2, so the selection
    // moves to the last row left.
    EXPECT_EQ(w->grid()->currentRow(), 2);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TransferredViewTest, TheViewsMenuItemOpensIt)
{
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmViewRDBrTrOut");
    ASSERT_NE(entry, nullptr);
    // The ampersand marks the shortcut letter of the menu item and is part of the stored caption.
    EXPECT_EQ(entry->caption, "&Transferred");
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    // A QPointer turns null if the window is deleted meanwhile, so the check below cannot pass on
    // a view that no longer exists.
    QPointer<ui::BrowseWindow> view;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmViewRDBrTrOut") view = qobject_cast<ui::BrowseWindow*>(w);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(keys(*view), (std::vector<long>{30, 30, 31, 32}));
    EXPECT_NE(view->findChild<QWidget*>("fraSpecify"), nullptr);
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
