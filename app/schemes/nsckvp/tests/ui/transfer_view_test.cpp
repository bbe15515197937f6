// The branch-transfer view: one line per transfer, the agency's own in group
// mode, a transfer whose purchase or holder is gone left out, the empty list's
// message, and Zoom handing on the purchase's own number.

#include "views_fixture.h"

#include <nsckvp/records.h>
#include <nsckvp/services.h>
#include <nsckvp/transfer_form.h>
#include <nsckvp/transfer_view.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::keys;
using masters::testing::rowTexts;

// Each test builds its own view over the rows it wrote, so the transfers must be in the file
// before the view is constructed. The first two tests below read the grid, the later ones also
// drive Zoom.
class TransferViewTest : public NkViewsTest {
protected:
    // Collects each purchase number the view hands on, in order, so a test can check both the
    // number and how often Zoom fired.
    std::vector<std::int32_t> zoomed_;
    TransferZoom zoom()
    {
        // The callback captures the fixture, so a view given it must not outlive the test; the
        // views using it are locals of the test body.
        return [this](std::int32_t transSno) { zoomed_.push_back(transSno); };
    }
    static void addTransfer(std::int32_t transSno, int holder, int oldBranch, const char* oldName, int newBranch,
                            dao::Date on)
    {
        // The agency is 1 on every transfer, even for 105, whose purchase belongs to agency 2.
        // Group mode leaving 105 out therefore shows that the purchase's agency decides, not the
        // transfer's.
        NkTransfer t;
        t.agntSno = 1;
        t.indvSno = holder;
        t.transSno = transSno;
        t.brncSnoOld = static_cast<std::int16_t>(oldBranch);
        t.brncNameOld = oldName;
        t.brncSnoNew = static_cast<std::int16_t>(newBranch);
        // One fixed date for all transfers, whatever the purchase's own date; the columns checked
        // below show only transDate.
        t.nkDate = ymd(2023, 1, 10);
        t.transDate = on;
        dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] { appendTransfer(gdbPos, t); });
    }
    // Anil's 101 moved twice, Zeba's 40000 once, Bela's 105 (agency 2) once;
    // 77 is no purchase on file; 106's holder 99 is not on file.
    void addRows()
    {
        addPurchase({101, 2, 2, 1, std::string("R1"), 2, "1000", ymd(2023, 1, 10)});
        addPurchase({40000, 3, 3, 1, std::string("K9"), 1, "2000", ymd(2023, 2, 1)});
        addPurchase({105, 4, 2, 1, std::string("R5"), 1, "700", ymd(2023, 2, 1), 2});
        addPurchase({106, 99, 2, 1, std::string("R6"), 1, "100", ymd(2023, 1, 1)});
        // The old name differs on purpose from the master's "Mall Road" for branch 1, so the test
        // can tell a name kept with the transfer from one looked up.
        addTransfer(101, 2, 1, "Mall Road (old)", 2, ymd(2023, 5, 2));
        addTransfer(40000, 3, 2, "Civil Lines", 1, ymd(2023, 6, 1));
        addTransfer(101, 2, 2, "Civil Lines", 1, ymd(2023, 7, 15));
        addTransfer(105, 4, 1, "Mall Road", 2, ymd(2023, 8, 1));
        addTransfer(77, 2, 1, "Mall Road", 2, ymd(2023, 8, 2));
        addTransfer(106, 99, 1, "Mall Road", 2, ymd(2023, 8, 3));
        // A branch no longer in the master.
        addTransfer(40000, 3, 1, "Mall Road", 8, ymd(2023, 9, 1));
    }
};

TEST_F(TransferViewTest, ListsEachTransferWithItsBranches)
{
    addRows();
    frmViewNKITransfer w(zoom());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Transfer View(Branch)");
    // Seven transfers are written and five listed: 77 and 106 drop out. A purchase moved twice
    // keeps two lines, so a key may repeat and a row number, not a key, picks out a transfer.
    EXPECT_EQ(keys(w), (std::vector<long>{101, 40000, 101, 105, 40000}));
    // Branch 1 appears under the name stored in the transfer, while the new branch, stored as
    // number 2 only, appears under its name in the branch master.
    EXPECT_EQ(rowTexts(w, 0), (std::vector<std::string>{"Shri Anil Kapoor", "R1", "Mall Road (old)", "Civil Lines",
                                                        "02/05/2023", "101"}));
    EXPECT_EQ(rowTexts(w, 1), (std::vector<std::string>{"Mrs Zeba Khan", "K9", "Civil Lines", "Mall Road",
                                                        "01/06/2023", "40000"}));
    EXPECT_EQ(rowTexts(w, 2)[3], "Mall Road");
    EXPECT_EQ(rowTexts(w, 3)[0], "Kum Bela Rao");
    // The placeholder name the branch look-up gives, still listed.
    EXPECT_FALSE(rowTexts(w, 4)[3].empty());
    EXPECT_EQ(rowTexts(w, 4)[4], "01/09/2023");
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Subscriber", "Reg. No", "Branch Name(Old)", "Branch Name(New)",
                                                  "Transfer Date", "Transaction No"}));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(TransferViewTest, GroupModeListsOnlyThisAgencysPurchases)
{
    addRows();
    // Must be set before the view is constructed, as the rows are read below without showing the
    // window. TearDown clears it again.
    gbGroupMode = true;
    frmViewNKITransfer w(zoom());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 40000, 101, 40000}));
}

TEST_F(TransferViewTest, NoTransferSaysSoOnceAndZoomDoesNothing)
{
    frmViewNKITransfer w(zoom());
    w.show();
    // Taking the messages also empties the list, so the check at the end of this test proves that
    // Zoom on an empty grid added no message of its own.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" No Entry Found "}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.cmdZoom()->isEnabled());
    EXPECT_FALSE(w.Zoom());
    EXPECT_TRUE(zoomed_.empty());
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(TransferViewTest, ZoomHandsOnThePurchaseAbove32767)
{
    addRows();
    frmViewNKITransfer w(zoom());
    w.show();
    // Row 1 is 40000, which does not fit a 16-bit integer: a number narrowed on its way to the
    // callback would arrive changed. Row 2 is the second move of 101, and Return must act there as
    // the button does on row 1.
    w.grid()->setCurrentCell(1, 0);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    w.grid()->setCurrentCell(2, 0);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(zoomed_, (std::vector<std::int32_t>{40000, 101}));
    // The view stays enabled: the form opened changes nothing.
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(TransferViewTest, TheMenusViewZoomsIntoTheTransferShownReadOnly)
{
    addRows();
    registerForms();
    ASSERT_TRUE(shell::openForm("frmViewNKITransfer", {"Menu", {std::uint8_t{8}}}));
    QPointer<frmViewNKITransfer> view;
    // openForm only reports success, so the window it made is looked up by type among the
    // application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKITransfer*>(w)) view = v;
    ASSERT_FALSE(view.isNull());
    view->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(view->Zoom());
    QPointer<frmNKIBranchTransfer> form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmNKIBranchTransfer*>(w); f && f->isVisible()) form = f;
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->account(), 40000);
    EXPECT_TRUE(form->inDetail());
    EXPECT_FALSE(form->findChild<QPushButton*>("cmdOk")->isEnabled());
    EXPECT_FALSE(form->findChild<QPushButton*>("cmdDelete")->isEnabled());
    // Both windows were opened through the shell and have no owner in this test, so they are
    // deleted here, before the forms are unregistered and the fixture closes its files.
    delete form.data();
    delete view.data();
    for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
}

// Zoom after Zoom: one branch-transfer window, showing the purchase zoomed
// into last; closed, the next Zoom opens another.
TEST_F(TransferViewTest, ZoomAgainReusesTheOpenBranchTransferWindow)
{
    addRows();
    registerForms();
    ASSERT_TRUE(shell::openForm("frmViewNKITransfer", {"Menu", {std::uint8_t{8}}}));
    QPointer<frmViewNKITransfer> view;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKITransfer*>(w)) view = v;
    ASSERT_FALSE(view.isNull());
    // Lists the transfer windows not yet closed. A closed window can stay among the top-level
    // widgets until its deferred deletion runs, hence the formClosed test.
    const auto forms = [] {
        std::vector<QPointer<frmNKIBranchTransfer>> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmNKIBranchTransfer*>(w); f && !shell::formClosed(f)) out.emplace_back(f);
        return out;
    };
    view->grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(view->Zoom());
    view->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(view->Zoom());
    // Two Zooms, on 101 and then 40000, must leave a single window that has moved on to 40000.
    std::vector<QPointer<frmNKIBranchTransfer>> open = forms();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0]->isVisible());
    EXPECT_EQ(open[0]->account(), 40000);
    EXPECT_TRUE(open[0]->inDetail());
    EXPECT_FALSE(open[0]->findChild<QPushButton*>("cmdOk")->isEnabled());

    QPointer<frmNKIBranchTransfer> first = open[0];
    ASSERT_TRUE(shell::closeShownForm(first));
    // deleteLater takes effect only when its event is delivered, and no event loop runs here, so
    // pending deletions are carried out by hand before the next Zoom.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view->grid()->setCurrentCell(3, 0);
    ASSERT_TRUE(view->Zoom());
    open = forms();
    ASSERT_EQ(open.size(), 1u);
    // first turns null if its window was destroyed, so the check holds even when the new window is
    // allocated at the old address.
    EXPECT_NE(open[0].data(), first.data());
    EXPECT_EQ(open[0]->account(), 105);
    for (const QPointer<frmNKIBranchTransfer>& f : forms()) delete f.data();
    delete view.data();
    for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
