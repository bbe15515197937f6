// A list view's own choices of what it shows: where a two-state list puts
// Back among its buttons (before Zoom as most views have it, or after it),
// a view with no count under its grid, which then never counts its rows
// on its own, and a combo filter whose unknown text means none chosen.
#include "data_fixture.h"

#include <ui/browseview.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

namespace kd::test {
namespace {

class BrowseViewOptions : public DataFixture {
protected:
    static ui::BrowseDesc familiesOf(ui::BrowseDesc::BackPlace place)
    {
        ui::BrowseDesc rows;
        rows.caption = "Members";
        rows.database = &gdbAgent;
        rows.query.sql = "SELECT Fmly_Sno, Fmly_Name FROM FAMILY WHERE Fmly_Sno = :BpFamily";
        rows.query.columns = {{"Fmly_Name", "Name", dao::ColumnKind::Text, "", 20, "", false}};
        rows.keyColumn = "Fmly_Sno";
        ui::BrowseDesc d;
        d.caption = "Families";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Fmly_Sno, Fmly_Name FROM FAMILY";
        d.query.columns = {{"Fmly_Name", "Family", dao::ColumnKind::Text, "", 20, "", false}};
        d.keyColumn = "Fmly_Sno";
        d.detail = std::make_shared<ui::BrowseDesc>(std::move(rows));
        d.detailKeyParam = "BpFamily";
        d.backPlace = place;
        return d;
    }
    // The positions of Back and Zoom in the row that holds them.
    static std::pair<int, int> backAndZoom(ui::BrowseWindow& w)
    {
        for (QBoxLayout* row : w.findChildren<QBoxLayout*>())
            if (const int zoom = row->indexOf(w.cmdZoom()); zoom >= 0) return {row->indexOf(w.cmdBack()), zoom};
        return {-1, -1};
    }
};

TEST_F(BrowseViewOptions, BackStandsBeforeZoomUnlessTheViewPutsItAfter)
{
    using P = ui::BrowseDesc::BackPlace;
    struct Case {
        P place;
        int backMinusZoom;  // Back's position less Zoom's
    };
    for (const Case c : {Case{P::BeforeZoom, -1}, Case{P::AfterZoom, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.place));
        ui::BrowseWindow w(familiesOf(c.place));
        ASSERT_NE(w.cmdBack(), nullptr);
        const auto [back, zoom] = backAndZoom(w);
        ASSERT_GE(zoom, 0);
        ASSERT_GE(back, 0) << "Back stands in the same row as Zoom";
        EXPECT_EQ(back - zoom, c.backMinusZoom);
    }
}

TEST_F(BrowseViewOptions, AViewWithoutItsCountNeitherShowsNorMakesOne)
{
    for (int sno = 10; sno < 14; ++sno)
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)", dao::opt::None,
                         {sno, "House " + std::to_string(sno), "House " + std::to_string(sno)});
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ui::BrowseDesc d = familiesOf(ui::BrowseDesc::BackPlace::BeforeZoom);
        d.countShown = shown;
        ui::BrowseWindow w(d);
        // A page of one row: the rest, and so the count, is still to be read.
        w.model()->setPageRows(1);
        ASSERT_TRUE(w.Refresh());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(w.rowsLabel()->isVisibleTo(&w), shown);
        EXPECT_EQ(w.model()->totalsKnown(), shown) << "counted once the page was painted";
        EXPECT_GE(w.model()->totalRows(), 4) << "asked for, the count is made";
    }
}

// Text in the family box that names no family: refused, the list left as
// it was, or taken as no family and every family listed.
TEST_F(BrowseViewOptions, AComboFiltersUnknownTextIsRefusedOrTakenAsNone)
{
    addFamily(2, "Rao");
    addFamily(3, "Iyer");
    struct Case {
        bool unmatchedIsNone;
        std::size_t messages;
        int rowsAfter;
    };
    for (const Case c : {Case{false, 1, 1}, Case{true, 0, 2}}) {
        SCOPED_TRACE(c.unmatchedIsNone);
        widgets::ScriptedAnswers answers;
        ui::BrowseDesc d;
        d.caption = "Families";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Fmly_Sno, Fmly_Name FROM FAMILY WHERE Fmly_Sno > 1";
        d.query.columns = {{"Fmly_Name", "Family", dao::ColumnKind::Text, "", 20, "", false}};
        d.query.defaultOrder = "Fmly_Sno";
        d.keyColumn = "Fmly_Sno";
        d.refillOnLeave = true;
        d.filters = {ui::BrowseFilter::combo("Family", ui::lookup(ui::look::FamilyNames), "Fmly_Sno", "BvFamily"),
                     ui::BrowseFilter::text("Name", "Fmly_Name", "BvName")};
        d.filters[0].unmatchedIsNone = c.unmatchedIsNone;
        ui::BrowseWindow w(d);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        widgets::QDBCombo* family = w.filterCombo(0);
        ASSERT_NE(family, nullptr);
        const auto typeAndLeave = [family](const QString& text) {
            family->setFocus();
            family->selectAll();
            QTest::keyClick(family, Qt::Key_Delete);
            QTest::keyClicks(family, text);
            family->closeList();
            QTest::keyClick(family, Qt::Key_Tab);
        };
        typeAndLeave("Rao");
        ASSERT_EQ(w.model()->rowCount(), 1);
        typeAndLeave("Nobody");
        EXPECT_EQ(answers.count(), c.messages);
        if (c.messages > 0) {
            EXPECT_NE(answers.last().text.find("\"Nobody\" is not in the Family list"), std::string::npos);
        }
        EXPECT_EQ(w.model()->rowCount(), c.rowsAfter);
    }
}

}  // namespace
}  // namespace kd::test
