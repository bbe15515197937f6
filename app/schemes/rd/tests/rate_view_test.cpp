// The RD rate view: the rate table read-only, reached from Views > RD.

#include "rd_fixture.h"

#include <rd/rate_view.h>
#include <rd/services.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace kd::schemes::rd::testing {
namespace {

// Drives the rate grid on a scratch agency that gets a new set of rates tables for each test. Rows
// go in through addRate, and the view is then opened either straight from newRDRateView or by way
// of the menu table and shell::openForm. The rates have to be stored before the window is filled,
// because the grid shows what the table holds at that moment. ScriptedAnswers counts the message
// boxes, and each test expects none.
class RateViewTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is tested here
        // before any tables are made.
        if (HasFatalFailure()) return;
        createRatesTables();
    }
    void TearDown() override
    {
        // SetUp may have stopped before a rates file was open, hence both checks.
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        // Registered by the menu test: later tests expect none of the RD forms.
        for (const std::string& name : rdFormNames()) shell::unregisterForm(name);
        RdTest::TearDown();
    }
    static void addRate(dao::Date wef, double rate, double comm, std::int64_t deposit, std::int64_t payable)
    {
        // The last column is fixed at 5 years, which is the "5" closing each expected row.
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_CommRates, RD_AmountDeposit, "
                         "RD_AmountPayable, RD_NoOfYears) VALUES (?, ?, ?, ?, ?, 5)",
                         dao::opt::None, {wef, rate, comm, deposit, payable});
    }
    static std::vector<std::string> row(ui::BrowseWindow& w, int r)
    {
        std::vector<std::string> out;
        for (int c = 0; c < w.model()->columnCount(); ++c) out.push_back(w.grid()->item(r, c)->text().toStdString());
        return out;
    }
};

TEST_F(RateViewTest, ListsEveryRatePeriodInTheOrderItCameIntoForce)
{
    // Written out of order: the view lists them by their date.
    addRate(ymd(2024, 1, 1), 6.7, 4, 600, 70989);
    addRate(ymd(2020, 4, 1), 5.8, 4, 600, 69694);
    widgets::ScriptedAnswers answers;
    std::unique_ptr<ui::BrowseWindow> w(newRDRateView());
    w->Refresh();
    w->model()->fetchAll();
    ASSERT_EQ(w->grid()->rowCount(), 2);
    // Cells are compared as shown: 69694 becomes 69,694.00, while the rate 4.0 is a plain 4.
    EXPECT_EQ(row(*w, 0), (std::vector<std::string>{"01/04/2020", "5.8", "4", "600.00", "69,694.00", "5"}));
    EXPECT_EQ(row(*w, 1), (std::vector<std::string>{"01/01/2024", "6.7", "4", "600.00", "70,989.00", "5"}));
    EXPECT_EQ(w->windowTitle().toStdString(), "RD Interest/Commission Rate View");
    EXPECT_EQ(w->cmdClose()->text().toStdString(), "&Close");
    EXPECT_FALSE(w->cmdRefresh()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdZoom()->isVisibleTo(w.get()));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(RateViewTest, AnEmptyRateTableGivesAnEmptyGridAndNoMessage)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<ui::BrowseWindow> w(newRDRateView());
    w->Refresh();
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(RateViewTest, TheViewsMenuOpensIt)
{
    registerForms();
    const auto& table = shell::menuTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const shell::MenuEntry& e) { return e.target == "frmViewRDInterest"; });
    // Fatal, because entry is dereferenced just below and must not be the end iterator.
    ASSERT_NE(entry, table.end()) << "a menu item leads to the view";
    EXPECT_EQ(entry->parent, "mnuViewsRD");
    addRate(ymd(2024, 1, 1), 6.7, 4, 600, 70989);
    widgets::ScriptedAnswers answers;
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    // openForm reports only success, so the window is looked up by its object name.
    QPointer<QWidget> view;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmViewRDInterest") view = w;
    ASSERT_FALSE(view.isNull());
    auto* browse = qobject_cast<ui::BrowseWindow*>(view.data());
    ASSERT_NE(browse, nullptr);
    browse->model()->fetchAll();
    EXPECT_EQ(browse->grid()->rowCount(), 1);
    EXPECT_EQ(answers.count(), 0u);
    // No unique_ptr owns this window, so it is deleted here and does not stay behind for later
    // tests.
    delete view.data();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
