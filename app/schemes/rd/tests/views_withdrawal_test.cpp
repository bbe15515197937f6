// The RD withdrawal view: the running accounts with what each still owes on
// its withdrawal, in holder order, narrowed by the panel; Zoom opens the
// withdrawal window on an account that owes, and the list is filled again
// when that window closes.
#include "views_fixture.h"

#include <rd/services.h>
#include <rd/view_withdrawal.h>
#include <rd/withdrawal_form.h>

#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// The tests drive the real view against the test databases: accounts are written first, then the
// view is opened, since its list is filled from what is on file at that moment. Windows opened
// from within the view or the menu are not held by the test, so they have to be found among the
// application's top-level widgets and deleted at the end.
class WithdrawalViewTest : public RdViewTest {
protected:
    void SetUp() override
    {
        RdViewTest::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // checked here before adding holders to databases that may not be there.
        if (HasFatalFailure()) return;
        addPanelHolders();
    }
    void TearDown() override
    {
        // Done before the base tears down, so that no window outlives the fixture it was opened
        // under.
        deleteOpenForms<frmRDWithdrawl, ui::BrowseWindow>();
        RdViewTest::TearDown();
    }
    // The withdrawal windows open and shown.
    static std::vector<frmRDWithdrawl*> wdvZoomed()
    {
        // Closing a window may only hide it, and hidden ones are still among the top-level
        // widgets; hence the visibility check.
        std::vector<frmRDWithdrawl*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmRDWithdrawl*>(w); f && f->isVisible()) out.push_back(f);
        return out;
    }
    // A passed account of Rs `deno` a month owing `wdrl` of its withdrawal
    // and `interest` on it (Null: the fields empty), set to `status`.
    static void wdvAccount(int rdId, int client, const std::string& acnt, const std::string& card, dao::Variant wdrl,
                           dao::Variant interest, int status = 1, std::int64_t deno = 100)
    {
        addViewAccount(rdId, client, deno, ymd(2015, 1, 10), 12, acnt, card, status);
        // The owed amounts are written straight to the account, not posted with PostRDWithdrawal,
        // so any pair of values can be set up, Null included.
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Bal = ?, WdInt_Bal = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {wdrl, interest, rdId});
    }
    static std::unique_ptr<ui::BrowseWindow> wdvOpen()
    {
        auto w = openView(newRDWithdrawalView());
        // Reads the model to its end, so that checks on rows, keys and totals cover the whole
        // list.
        w->model()->fetchAll();
        return w;
    }
};

TEST_F(WithdrawalViewTest, ListsRunningAccountsWithWhatTheyOweByHolderThenAccountAndCardAsText)
{
    wdvAccount(20, 7, "99", "5", 1000.0, rs(50), 1, 500);
    wdvAccount(21, 9, "100", "7", 0.0, rs(0));
    wdvAccount(22, 9, "100", "10", 250.5, *dao::Currency::parse("12.25"));
    wdvAccount(23, 8, "1", "1", dao::Null, dao::Null);
    wdvAccount(24, 99, "2", "2", 400.0, rs(0));  // its holder is not on file
    int id = 30;
    // Each of these would show 505.00 owed, so one slipping through would change the total as well
    // as the rows.
    for (int status : {0, 2, 3, 4, 5, 6}) wdvAccount(id++, 8, "S" + std::to_string(status), "", 500.0, rs(5), status);

    const auto w = wdvOpen();
    EXPECT_EQ(w->windowTitle().toStdString(), "RD Withdrawal View");
    EXPECT_EQ(w->objectName().toStdString(), "frmViewRDWithdrawal");
    ASSERT_EQ(w->grid()->objectName().toStdString(), "SSDBGAcInfoView");
    // Holder comes before account number, so 99/5 stands above 1/1. Within account 100, card 10
    // precedes card 7 because the cards compare as text.
    EXPECT_EQ(accountCards(*w), (std::vector<std::string>{"100/10", "100/7", "99/5", "1/1"}));
    EXPECT_EQ(w->model()->key(0).toLong(), 22);
    EXPECT_EQ(rowTexts(*w, 2),
              (std::vector<std::string>{"Asha Rao, Pune", "99", "5", "10/01/2015", "500.00", "Normal", "1,050.00"}));
    // Balance and interest are added: 250.50 + 12.25. The account with both fields Null shows 0.00
    // further down.
    EXPECT_EQ(rowTexts(*w, 0)[6], "262.75");
    EXPECT_EQ(rowTexts(*w, 1)[6], "0.00");
    EXPECT_EQ(rowTexts(*w, 3)[6], "0.00");
    EXPECT_EQ(rowTexts(*w, 3)[5], "Normal");
    EXPECT_EQ(w->model()->totalRows(), 4);
    // 1,050.00 + 262.75, the other two rows adding nothing.
    EXPECT_EQ(w->totals()->text(6).toStdString(), "1,312.75");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(WithdrawalViewTest, InAnAgencyGroupOnlyTheCurrentAgencysAccounts)
{
    wdvAccount(20, 7, "A1", "1", 0.0, rs(0));
    wdvAccount(21, 8, "B1", "1", 0.0, rs(0));
    // Moves the second account to another agency; the first stays with the current one.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 21");
    const struct {
        bool groupMode;
        std::vector<std::string> listed;
    } cases[] = {{false, {"A1/1", "B1/1"}}, {true, {"A1/1"}}};
    for (const auto& c : cases) {
        gbGroupMode = c.groupMode;
        const auto w = wdvOpen();
        EXPECT_EQ(accountCards(*w), c.listed) << "group mode " << c.groupMode;
    }
    // The flag is global and would carry over into later tests. The loop uses EXPECT, not ASSERT,
    // so a failed case still reaches this line.
    gbGroupMode = false;
}

TEST_F(WithdrawalViewTest, EachPanelValueNarrowsTheList)
{
    wdvAccount(20, 7, "99", "5", 1000.0, rs(50));
    wdvAccount(21, 9, "100", "7", 0.0, rs(0));
    wdvAccount(23, 8, "1", "1", 0.0, rs(0));
    // Gives the branch filter a single match. The locality of the same name is a separate filter
    // and matches accounts 20 and 23.
    gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2 WHERE RD_IdNo = 23");
    struct Set {
        const char* control;
        const char* entry;
    };
    struct Case {
        std::vector<Set> set;
        std::vector<long> ids;
    };
    // The ids are in list order, not merely a set. The account number is trimmed and matched
    // whole: " 100  " finds 100, while "10" finds nothing.
    const Case cases[] = {
        {{}, {21, 20, 23}},
        {{{"qdbFamily", "Rao Family"}}, {20}},
        {{{"qdbFamily", "No Members"}}, {}},
        // The subscriber wins over the family, even outside it.
        {{{"qdbFamily", "Rao Family"}, {"qdbSubscriber", "Binod Das, Agra"}}, {23}},
        {{{"qdbBrnch", "Civil Lines"}}, {23}},
        {{{"txtAcntNo", " 100  "}}, {21}},
        {{{"txtAcntNo", "10"}}, {}},
        {{{"qdbCity", "Agra"}}, {21, 23}},
        {{{"qdbLocality", "Civil Lines"}}, {20, 23}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const Set& s : c.set) name += std::string(s.control) + "=" + s.entry + " ";
        SCOPED_TRACE(name);
        // A new view for each case, so no panel value is left from the one before.
        const auto w = wdvOpen();
        for (const Set& s : c.set) setPanel(*w, s.control, s.entry);
        EXPECT_EQ(keys(*w), c.ids);
        // Zoom depends on there being a row at all, not on the row owing anything: it is enabled
        // for accounts 21 and 23, which owe nothing.
        EXPECT_EQ(w->cmdZoom()->isEnabled(), !c.ids.empty());
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(WithdrawalViewTest, ZoomOpensTheWithdrawalWindowOnAnAccountThatOwesAndTheListIsReadAgainWhenItCloses)
{
    const dao::ClockScope clock{dao::Date::fromYmdHms(2006, 6, 1, 10, 0, 0)};
    // Account 20: 24 instalments paid, Rs 800 withdrawn; account 21 owes nothing.
    addAccount(20, 7, 100, ymd(2004, 1, 31), 24, 200, ymd(2004, 1, 31), "A20");
    // Posted properly, unlike the accounts made by wdvAccount, because the withdrawal window
    // removes it further down.
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(800));
    wdvAccount(21, 8, "B21", "", 0.0, rs(0));
    std::unique_ptr<ui::BrowseWindow> w(newRDWithdrawalView());
    w->show();
    ASSERT_EQ(accountCards(*w), (std::vector<std::string>{"A20/", "B21/"}));
    EXPECT_EQ(rowTexts(*w, 0)[6], "800.00");
    EXPECT_EQ(rowTexts(*w, 1)[6], "0.00");

    // Nothing owed: neither Zoom nor a double click opens anything.
    w->grid()->setCurrentCell(1, 0);
    click(w.get(), "CmdZoom");
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {},
                       w->grid()->visualRect(w->model()->index(1, 0)).center());
    EXPECT_TRUE(wdvZoomed().empty());
    EXPECT_TRUE(w->isEnabled());

    w->grid()->setCurrentCell(0, 0);
    click(w.get(), "CmdZoom");
    const std::vector<frmRDWithdrawl*> zoomed = wdvZoomed();
    ASSERT_EQ(zoomed.size(), 1u);
    frmRDWithdrawl* f = zoomed.front();
    // The window may be deleted as it closes; the QPointer then turns null where the plain pointer
    // would dangle.
    QPointer<QWidget> alive = f;
    EXPECT_EQ(f->account(), 20);
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWTaken")->currency(), rs(800));
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the window";

    // The withdrawal taken back, then the window quit: the row shows 0.00.
    click(f, "cmdDelete");
    // Removing the withdrawal does not release the view; only the closing of the window does.
    EXPECT_FALSE(w->isEnabled());
    // Set before the click, so that a question asked during closing finds its answer ready.
    answers.yes();
    click(f, "cmdCancel");
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(accountCards(*w), (std::vector<std::string>{"A20/", "B21/"}));
    EXPECT_EQ(rowTexts(*w, 0)[6], "0.00");
    // Refilling the list keeps the row that was zoomed current.
    EXPECT_EQ(w->grid()->currentRow(), 0);
}

TEST_F(WithdrawalViewTest, TheViewsMenuOpensANewViewEachTime)
{
    registerForms();
    wdvAccount(20, 7, "A1", "1", 0.0, rs(0));
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(shell::openForm("frmViewRDWithdrawal", {}));
    QApplication::processEvents();
    int views = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ui::BrowseWindow*>(w); v && v->objectName() == "frmViewRDWithdrawal") {
            ++views;
            // These views did not come through wdvOpen, so their rows are read to the end here.
            v->model()->fetchAll();
            EXPECT_EQ(v->grid()->rowCount(), 1);
        }
    EXPECT_EQ(views, 2);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(WithdrawalViewTest, TheGridTakesTheFocusWheneverTheViewBecomesActive)
{
    wdvAccount(20, 7, "A1", "1", 0.0, rs(0));
    auto first = openView(newRDWithdrawalView());
    QWidget* family = first->findChild<QWidget*>("qdbFamily");
    ASSERT_NE(family, nullptr);
    // Moves the focus off the grid. Qt would otherwise give it back to this combo when the window
    // is activated again, which the last check rules out.
    family->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), family);
    auto second = openView(newRDWithdrawalView());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second->grid());
    showActive(*first);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first->grid());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
