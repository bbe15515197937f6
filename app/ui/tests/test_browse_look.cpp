// A list view's names, texts and shown parts given in one call.
#include "data_fixture.h"

#include <ui/browse_look.h>
#include <ui/browseview.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kd::test {
namespace {

// Checks that dressBrowse gives a BrowseWindow the names, texts and shown parts of a look, and
// that an empty look changes nothing. Each test builds a window from desc() over a small table of
// two rows, dresses it, then reads the names and texts back through namesOf and compares them one
// by one. The second test also shows the window and reads its rows after dressing, since the
// hidden parts have to outlast both.
class BrowseLookTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::TableDef def = gdbAgent.createTableDef("BLOOK");
        def.appendField(def.createField("Id", dao::DataType::Long));
        def.appendField(def.createField("Amt", dao::DataType::Currency));
        gdbAgent.appendTableDef(def);
        dao::Recordset rs = gdbAgent.openRecordset("BLOOK", dao::RecordsetType::Table);
        for (int id : {1, 2}) {
            rs.addNew();
            rs.setValue("Id", id);
            // One unit is a ten-thousandth, so 2500 is an amount of 0.25. No test here looks at
            // the amounts, just at the number of rows.
            rs.setValue("Amt", dao::Currency::fromUnits(2500));
            rs.update();
        }
        rs.close();
    }
    static ui::BrowseDesc desc()
    {
        ui::BrowseDesc d;
        d.caption = "Looked List";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Amt FROM BLOOK";
        d.query.defaultOrder = "Id";
        d.query.columns = {{"Id", "Id", dao::ColumnKind::Integer, "", 6, "", false},
                           {"Amt", "Amount", dao::ColumnKind::Money, "", 12, "", true}};
        d.keyColumn = "Id";
        // Does nothing with the key it is given: the tests look at the Zoom button and do not
        // press it.
        d.zoom = [](const dao::Variant&) {};
        d.filters = {ui::BrowseFilter::text("Name", "CAST(Id AS TEXT)", "TheId")};
        return d;
    }
};

struct LookNames {
    QString window, title, grid, panel, zoom, zoomText, refresh, refreshText, close, closeText;
};

LookNames namesOf(ui::BrowseWindow& w)
{
    // Filled by position, so the order here must be that of LookNames' fields. They are all
    // QString: two swapped entries would still compile and show up just as failed comparisons.
    return {w.objectName(),         w.windowTitle(),         w.grid()->objectName(), w.panel()->objectName(),
            w.cmdZoom()->objectName(), w.cmdZoom()->text(),  w.cmdRefresh()->objectName(), w.cmdRefresh()->text(),
            w.cmdClose()->objectName(), w.cmdClose()->text()};
}

TEST_F(BrowseLookTest, AnEmptyLookKeepsTheWindowsOwnNamesAndParts)
{
    ui::BrowseWindow w(desc());
    EXPECT_EQ(ui::dressBrowse(&w, {}), &w);
    const LookNames n = namesOf(w);
    EXPECT_EQ(n.window, "frmBrowse");
    EXPECT_EQ(n.title, "Looked List");
    EXPECT_EQ(n.grid, "grdBrowse");
    EXPECT_EQ(n.panel, "fraFilters");
    EXPECT_EQ(n.zoom, "cmdZoom");
    EXPECT_EQ(n.zoomText, "&Zoom");
    EXPECT_EQ(n.refresh, "cmdRefresh");
    EXPECT_EQ(n.refreshText, "&Refresh");
    EXPECT_EQ(n.close, "cmdClose");
    EXPECT_EQ(n.closeText, "&Close");
    // isHidden() and not isVisible(), because this window is not shown: isVisible() would be false
    // for every part, while isHidden() tells whether the part itself was hidden.
    for (QWidget* part : {static_cast<QWidget*>(w.cmdZoom()), static_cast<QWidget*>(w.cmdRefresh()),
                          static_cast<QWidget*>(w.totals())})
        EXPECT_FALSE(part->isHidden()) << part->objectName().toStdString();
}

TEST_F(BrowseLookTest, ALookNamesEveryPartAndItsHiddenPartsStayHiddenOverReadings)
{
    ui::BrowseWindow w(desc());
    ui::dressBrowse(&w, {.window = "frmViewLooked",
                         .caption = "Looked At",
                         .grid = "SSDBGLooked",
                         .panel = "fraSpecify",
                         .zoomName = "CmdZoom",
                         .zoomText = "     &Zoom",
                         .refreshName = "cmdShowAll",
                         .refreshText = "S&how All",
                         .closeName = "CmdClose",
                         .closeText = "      &OK",
                         .zoomShown = false,
                         .refreshShown = false,
                         .totalsShown = false});
    const LookNames n = namesOf(w);
    EXPECT_EQ(n.window, "frmViewLooked");
    EXPECT_EQ(n.title, "Looked At");
    EXPECT_EQ(n.grid, "SSDBGLooked");
    EXPECT_EQ(n.panel, "fraSpecify");
    EXPECT_EQ(n.zoom, "CmdZoom");
    EXPECT_EQ(n.zoomText, "     &Zoom");
    EXPECT_EQ(n.refresh, "cmdShowAll");
    EXPECT_EQ(n.refreshText, "S&how All");
    EXPECT_EQ(n.close, "CmdClose");
    EXPECT_EQ(n.closeText, "      &OK");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A reading must not bring a hidden part back, so the parts are looked at after it. The two
    // rows below prove that it took place.
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_TRUE(w.cmdZoom()->isHidden());
    EXPECT_TRUE(w.cmdRefresh()->isHidden());
    EXPECT_TRUE(w.totals()->isHidden());
    EXPECT_FALSE(w.cmdClose()->isHidden());
}

}  // namespace
}  // namespace kd::test
