// A two-state list window: a list of parents, the details of one parent in
// its place, Back to the list read again; Close and Esc from either state
// close the whole window.
#include "data_fixture.h"

#include <ui/browse_states.h>

#include <widgets/messages.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace kd::test {
namespace {

using ui::BrowseDesc;
using ui::BrowseStates;
using ui::BrowseWindow;

// Drives a BrowseStates window through its two states with real clicks and keys, over a table of
// parents and one of their children. parents() describes the list; children() is handed over as a
// function, which makes the details' description from the key of the row zoomed. zoomInto moves
// from list to details and shown reads back what either grid holds. A message box raised on the
// way is recorded in answers and fails the test in TearDown.
class BrowseTwoStates : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        gdbAgent.execute("CREATE TABLE STPARENT (Id INTEGER, Name TEXT(20))");
        gdbAgent.execute("CREATE TABLE STCHILD (Id INTEGER, ParentId INTEGER, Item TEXT(20))");
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{1, "Arun"}, {2, "Bala"}, {3, "Chitra"}})
            gdbAgent.execute("INSERT INTO STPARENT (Id, Name) VALUES (?, ?)", dao::opt::None, {id, name});
        // Arun has one child, Bala has two and Chitra none. Bala's are written pen first, so that
        // reading ink before pen proves the order by Item.
        addChild(11, 1, "cup");
        addChild(21, 2, "pen");
        addChild(22, 2, "ink");
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so answers still holds what was recorded.
        // ADD_FAILURE does not return, so the base's TearDown is reached also after a message.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message: " << m.text;
        DataFixture::TearDown();
    }
    static void addChild(int id, int parent, const std::string& item)
    {
        gdbAgent.execute("INSERT INTO STCHILD (Id, ParentId, Item) VALUES (?, ?, ?)", dao::opt::None, {id, parent, item});
    }
    static BrowseDesc parents()
    {
        BrowseDesc d;
        d.caption = "Parents";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Name FROM STPARENT";
        d.query.columns = {{.name = "Name", .caption = "Name"}};
        d.query.defaultOrder = "Name";
        // The key is selected but is no column of the grid, so column 0 is the name.
        d.keyColumn = "Id";
        d.filters = {ui::BrowseFilter::text("Name", "Name", "NameLike")};
        return d;
    }
    static BrowseDesc children(const dao::Variant& parent)
    {
        BrowseDesc d;
        d.caption = "Children";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Item FROM STCHILD WHERE ParentId = :Parent";
        d.query.columns = {{.name = "Item", .caption = "Item"}};
        d.query.defaultOrder = "Item";
        d.keyColumn = "Id";
        // Bound to :Parent in the query, which keeps the details to one parent: key 2 lists ink
        // and pen.
        d.params = {{"Parent", parent}};
        return d;
    }
    static std::vector<std::string> shown(BrowseWindow* w)
    {
        // The model reads its rows in pages; without this the grid could hold just the first of
        // them.
        w->model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, 0)->text().toStdString());
        return out;
    }
    // Zooms the list's row showing `name`.
    static void zoomInto(BrowseStates& s, const std::string& name)
    {
        const std::vector<std::string> rows = shown(s.list());
        const auto at = std::find(rows.begin(), rows.end(), name);
        // A failed ASSERT leaves this helper but not the test that called it, so callers check
        // showingDetail() before they rely on the details.
        ASSERT_NE(at, rows.end()) << name;
        s.list()->grid()->setCurrentCell(static_cast<int>(at - rows.begin()), 0);
        QTest::mouseClick(s.list()->cmdZoom(), Qt::LeftButton);
    }

    widgets::ScriptedAnswers answers;
};

TEST_F(BrowseTwoStates, ZoomShowsTheRowsDetailsInTheListsPlaceAndBackReadsTheListAgain)
{
    BrowseStates s(parents(), children);
    s.setStateSizes({640, 420}, {480, 320});
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    EXPECT_EQ(s.windowTitle().toStdString(), "Parents");
    EXPECT_EQ(s.size(), QSize(640, 420));
    EXPECT_FALSE(s.cmdBack()->isEnabled());
    EXPECT_FALSE(s.cmdBack()->isVisible());

    zoomInto(s, "Bala");
    ASSERT_TRUE(s.showingDetail());
    EXPECT_EQ(s.detailKey().toLong(), 2);
    EXPECT_EQ(shown(s.detail()), (std::vector<std::string>{"ink", "pen"}));
    EXPECT_FALSE(s.list()->isVisible());  // its panel with it
    EXPECT_TRUE(s.cmdBack()->isVisible());
    EXPECT_TRUE(s.cmdBack()->isEnabled());
    // Back sits inside the details while they are shown, yet cmdBack() must still give a button
    // once they are gone, as asked further down.
    EXPECT_EQ(s.cmdBack()->parentWidget(), s.detail());
    EXPECT_EQ(s.size(), QSize(480, 320));
    EXPECT_EQ(QApplication::focusWidget(), s.detail()->grid());

    // Rows written meanwhile show after Back; the panel's value stays as typed.
    auto* box = qobject_cast<QLineEdit*>(s.list()->filterControl(0));
    ASSERT_NE(box, nullptr);
    // Typed while the list is hidden, so it takes effect at the reading Back makes. It matches
    // names that begin with it: Anita and Arun are listed, Bala and Chitra are not.
    box->setText("A");
    gdbAgent.execute("INSERT INTO STPARENT (Id, Name) VALUES (4, 'Anita')");
    QTest::mouseClick(s.cmdBack(), Qt::LeftButton);
    // deleteLater() waits for an event loop, which a test does not run by itself; this carries out
    // the pending deletions at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s.showingDetail());
    EXPECT_EQ(s.detail(), nullptr);
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(box->text().toStdString(), "A");
    EXPECT_EQ(shown(s.list()), (std::vector<std::string>{"Anita", "Arun"}));
    EXPECT_FALSE(s.cmdBack()->isEnabled());
    EXPECT_EQ(s.size(), QSize(640, 420));
    EXPECT_EQ(QApplication::focusWidget(), s.list()->grid());

    // Another row's details, then a row without any.
    zoomInto(s, "Arun");
    EXPECT_EQ(shown(s.detail()), (std::vector<std::string>{"cup"}));
    QTest::mouseClick(s.cmdBack(), Qt::LeftButton);
    zoomInto(s, "Anita");
    ASSERT_TRUE(s.showingDetail());
    EXPECT_EQ(s.detail()->grid()->rowCount(), 0);
    EXPECT_FALSE(s.detail()->cmdZoom()->isEnabled());
}

TEST_F(BrowseTwoStates, CloseAndEscapeCloseTheWholeWindowFromEitherState)
{
    QMdiArea area;
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // Opens a window in a frame of the area, both deleted on closing. The frame comes back in a
    // QPointer, which turns null when it is destroyed; the plain pointer must not be used after
    // the close.
    auto open = [&area] {
        auto* s = new BrowseStates(parents(), children);
        s->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area.addSubWindow(s);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        return std::pair{s, QPointer<QMdiSubWindow>(frame)};
    };
    auto [first, firstFrame] = open();
    QTest::mouseClick(first->list()->cmdClose(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstFrame.isNull());

    auto [second, secondFrame] = open();
    zoomInto(*second, "Bala");
    ASSERT_TRUE(second->showingDetail());
    // The key goes to the grid, where the focus would be, and has to reach the window and its
    // frame from there.
    QTest::keyClick(second->detail()->grid(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(secondFrame.isNull());

    // Not in the main window: the window itself closes.
    BrowseStates plain(parents(), children);
    // On the stack and without WA_DeleteOnClose, so it can still be asked isVisible() after it has
    // closed.
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    zoomInto(plain, "Arun");
    QTest::mouseClick(plain.detail()->cmdClose(), Qt::LeftButton);
    EXPECT_FALSE(plain.isVisible());
}

}  // namespace
}  // namespace kd::test
