// The TD withdrawals view: the closed accounts alone with their status
// names and terms in years, the family and subscriber pickers (a subscriber
// replacing the family), the agency alone in group mode, and Zoom into the
// withdrawal window, the view waiting for it and listing again after it.
#include "td_closure_ui_fixture.h"

#include <td/prematurity_form.h>
#include <td/withdrawals_view.h>

#include "browse_rows.h"

#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::keys;
using masters::testing::rowTexts;

// Anil (2) and Zeba (3) of the KAPOOR family; Bela (4), Chetan (6) of none.
//   id     holder  A/c No   passed      term  amount  status       agency
//   11     Anil    M-11     15/04/2010  3     10,000  matured      1
//   12     Zeba    P-12     15/04/2010  5     20,000  prematured   1
//   13     Bela    E-13     15/04/2012  1     5,000   expired      1
//   40001  Chetan  M-40001  15/04/2012  2     7,500   matured      1
//   15     Anil    R-15     15/04/2010  3     10,000  running      1
//   16     Zeba    T-16     15/04/2010  3     10,000  transferred  1
//   17     Bela    X-17     15/04/2010  3     10,000  extended     1
//   18     Chetan  G-18     15/04/2010  3     10,000  matured      2 (listed outside group mode)
class TdClosureViewTest : public TdClosureUiTest {
protected:
    void SetUp() override
    {
        TdClosureUiTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({11, 2, "M-11", "15/04/2010", 3, "10000", 3, "14/04/2013", "12234.85"});
        addAccount({12, 3, "P-12", "15/04/2010", 5, "20000", 4, "15/04/2011", "21279.6"});
        addAccount({13, 4, "E-13", "15/04/2012", 1, "5000", 5, "15/10/2012", "5100"});
        addAccount({40001, 6, "M-40001", "15/04/2012", 2, "7500", 3, "14/04/2014", "8800"});
        addAccount({15, 2, "R-15", "15/04/2010", 3, "10000"});
        addAccount({16, 3, "T-16", "15/04/2010", 3, "10000", 2});
        addAccount({17, 4, "X-17", "15/04/2010", 3, "10000", 6});
        addAccount({18, 6, "G-18", "15/04/2010", 3, "10000", 3, "14/04/2013", "12234.85", 2});
    }

    static ui::BrowseWindow* open()
    {
        ui::BrowseWindow* w = newTDWithdrawalsView();
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    static void pick(ui::BrowseWindow* w, const char* name, const QString& entry)
    {
        auto* c = child<widgets::QDBCombo>(w, name);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        if (!entry.isEmpty()) kd::test::pickFromList(c, entry);
        QTest::keyClick(c, Qt::Key_Tab);
    }
};

TEST_F(TdClosureViewTest, ListsTheClosedAccountsOnly)
{
    ui::BrowseWindow* w = open();
    EXPECT_EQ(w->objectName().toStdString(), "frmVFDMat");
    EXPECT_EQ(w->windowTitle().toStdString(), "FD Withdrawal (Maturity) View");
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 40001, 12}));
    EXPECT_EQ(rowTexts(*w, 0),
              (std::vector<std::string>{"Shri Anil Kapoor", "M-11", "15/04/2010", "3", "10,000.00", "Matured"}));
    EXPECT_EQ(rowTexts(*w, 1), (std::vector<std::string>{"Kum Bela Rao", "E-13", "15/04/2012", "1", "5,000.00", "Expired"}));
    EXPECT_EQ(rowTexts(*w, 4),
              (std::vector<std::string>{"Mrs Zeba Khan", "P-12", "15/04/2010", "5", "20,000.00", "Prematured"}));
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    // The list has no totals: no bare Total line under it.
    EXPECT_FALSE(w->totals()->isVisibleTo(w));
}

TEST_F(TdClosureViewTest, TheFamilyNarrowsAndASubscriberReplacesIt)
{
    ui::BrowseWindow* w = open();
    pick(w, "qdbFamily", "KAPOOR");
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 12}));
    // Chetan is of no family: the subscriber alone counts.
    pick(w, "qdbSubscriber", "Shri Chetan Das");
    EXPECT_EQ(keys(*w), (std::vector<long>{18, 40001}));
    pick(w, "qdbSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 12}));
    pick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 40001, 12}));
}

TEST_F(TdClosureViewTest, InGroupModeOnlyTheOpenAgencysAccounts)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    ui::BrowseWindow* w = open();
    EXPECT_EQ(keys(*w), (std::vector<long>{18}));
}

TEST_F(TdClosureViewTest, ZoomWaitsForTheWithdrawalWindowAndListsAgainAfterIt)
{
    ui::BrowseWindow* w = open();
    w->grid()->setCurrentCell(3, 0);
    ASSERT_TRUE(w->Zoom());
    QPointer<frmFDPrematurity> f;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmFDPrematurity*>(top); p && p->isVisible()) f = p;
    ASSERT_TRUE(f);
    EXPECT_EQ(f->account(), 40001);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(w->isEnabled());

    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(answers.count(), 1U);
    answers.clear();
    EXPECT_EQ(closing(40001), "1 14/04/2014 0");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 12})) << "reopened, no longer listed";

    // Closed again from the view's next Zoom: cancelled, the list stays.
    w->grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(w->Zoom());
    QPointer<frmFDPrematurity> g;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmFDPrematurity*>(top); p && p->isVisible()) g = p;
    ASSERT_TRUE(g);
    EXPECT_EQ(g->account(), 11);
    answers.yes();
    click(g, "cmdCancel");
    EXPECT_EQ(answers.count(), 1U);
    answers.clear();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 12}));
}

// The account unreadable when zoomed into (FD_Tran gone: a locked or
// damaged file): told once, the withdrawal window goes and the view is
// usable again.
TEST_F(TdClosureViewTest, AnAccountThatCannotBeReadIsToldAndTheViewStaysUsable)
{
    ui::BrowseWindow* w = open();
    gdbPos.execute("DROP TABLE FD_Tran");
    w->grid()->setCurrentCell(0, 0);
    w->Zoom();
    const std::vector<std::string> told = takeMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("The account could not be read.", 0), 0u) << told[0];
    EXPECT_TRUE(w->isEnabled());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmFDPrematurity*>(top)) { EXPECT_FALSE(p->isVisible()); }
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 40001, 12}));
}

TEST_F(TdClosureViewTest, TheViewsMenuNameOpensIt)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmVFDMat"));
    ui::BrowseWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmVFDMat" && top->isVisible()) w = qobject_cast<ui::BrowseWindow*>(top);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(keys(*w), (std::vector<long>{11, 13, 18, 40001, 12}));
}

}  // namespace
}  // namespace kd::schemes::td::testing
