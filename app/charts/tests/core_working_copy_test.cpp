/*
 * Exercises the working copy, which holds the rows of one chart in memory between a load and a
 * save. Edits change only the copy; a save replaces the chart's stored rows as a whole, and ends
 * as saved, refused, failed or changed elsewhere. Anything but success leaves both the file and
 * the edits as they were. To notice changes made by others, the copy compares the file with the
 * stored state it last knew, which a load, a successful save or acceptStored brings up to date.
 * The last tests cover the row definitions underneath.
 */
#include "core_fixture.h"

#include <charts/chart_apply.h>
#include <charts/working_copy.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <set>
#include <quillon/rpt_schema.h>

namespace kd::charts {
namespace {

using testing::ChartFile;
using dao::Variant;

const ChartKey kKey{7, 0, 2};

// The chart under test has a row in each of the five chart tables, two of them backdrops. Later
// tests count these rows, so adding one here changes their expected numbers.
class WorkingCopy : public ChartFile {
protected:
    void SetUp() override
    {
        ChartFile::SetUp();
        if (HasFatalFailure()) return;
        // Flag has no field in the typed chart row, which makes it the witness that a load and
        // save carry unmapped columns along.
        addChart(kKey, "Deposits", {{"Ttl_Text", Variant(std::string("By month"))}, {"Flag", Variant(std::uint8_t(2))}});
        addRow("ChrtElementsBkgrnd", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(5))}, {"Style", Variant(std::int16_t(1))},
                                             {"Color", Variant(0x336699)}});
        // A row for an element nothing draws: kept as it is.
        addRow("ChrtElementsBkgrnd", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(15))}, {"Style", Variant(std::int16_t(3))}});
        addRow("ChrtElementsFont", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(3))},
                                           {"Font_Name", Variant(std::string("Arial"))},
                                           {"Font_Size", Variant(dao::Currency::fromUnits(125000))}});
        addRow("ChrtAxes", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(9))}, {"Divisions", Variant(5)}});
        addRow("ChrtSeries", kKey, {{"Chrt_Series_No", Variant(std::int16_t(1))}, {"Type", Variant(std::int16_t(6))}});
        // Another chart of the set, never touched by this chart's save.
        addChart({7, 0, 0}, "Shipped");
        addRow("ChrtSeries", {7, 0, 0}, {{"Chrt_Series_No", Variant(std::int16_t(1))}});
    }
};

TEST_F(ChartFile, OlderFileGetsOnlyTheMissingChartTables)
{
    // A report file from before charts: its own tables, no chart table.
    const std::string old = path("Old.QDW");
    dao::Database f = dao::Engine::instance().defaultWorkspace().createDatabase(old);
    // Builds the older file from today's table descriptions by leaving out those named Charts or
    // starting with Chrt.
    for (const dao::TableDesc& t : quillon::rptDefinitionTables())
        if (t.name.rfind("Chrt", 0) != 0 && t.name != "Charts") dao::createTable(f, t);
    f.addRow("RptID", {{"Rpt_ID", Variant(std::int16_t(1))}, {"Rpt_Name", Variant(std::string("Kept"))}});
    EXPECT_FALSE(f.hasTable("Charts"));
    // Run on a file that already has some of the tables. The RptID row read back at the end shows
    // that existing tables are neither emptied nor made anew.
    quillon::rptCreateDefinitionTables(f);
    for (const char* t : {"Charts", "ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries", "ChrtElements"}) {
        ASSERT_TRUE(f.hasTable(t)) << t;
        for (const dao::TableDesc& d : quillon::rptDefinitionTables()) {
            if (d.name == t) {
                EXPECT_TRUE(dao::checkTable(f, d).matches()) << t;
            }
        }
    }
    dao::Recordset rs = f.openRecordset("SELECT Rpt_Name FROM RptID", dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).value().toString(), "Kept");
    rs.close();
    f.close();
}

// Charts is unique by its three-part key, and ChrtAxes by that key plus the element id. A save
// therefore cannot simply insert over rows already stored.
TEST_F(ChartFile, ChartTablesRefuseASecondRowForOneKey)
{
    addChart(kKey, "First");
    EXPECT_THROW(addChart(kKey, "Second"), dao::Error);
    addRow("ChrtAxes", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(6))}});
    EXPECT_THROW(addRow("ChrtAxes", kKey, {{"Chrt_Element_ID", Variant(std::int16_t(6))}}), dao::Error);
}

TEST_F(WorkingCopy, LoadsEveryRowWithEveryColumn)
{
    ChartWorkingCopy wc;
    ASSERT_TRUE(wc.load(db, kKey));
    const ChartDefinition& d = wc.rows();
    EXPECT_EQ(d.chart().name, "Deposits");
    EXPECT_EQ(d.chart().title, "By month");
    EXPECT_EQ(d.chart().columns, 2);
    EXPECT_FALSE(d.chart().footnote.has_value());
    EXPECT_EQ(d.chartValues().at("Flag"), Variant(std::uint8_t(2)));
    ASSERT_TRUE(d.backdrop(5));
    EXPECT_EQ(d.backdrop(5)->colour, 0x336699);
    // A column with no stored value is read as an empty optional, not as zero, so "not set" stays
    // distinct from a real 0.
    EXPECT_FALSE(d.backdrop(5)->locType.has_value());
    EXPECT_TRUE(d.backdrop(15));
    // An element without a row gives an empty result, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(d.backdrop(3));
    ASSERT_TRUE(d.font(3));
    EXPECT_EQ(d.font(3)->size, dao::Currency::fromUnits(125000));
    EXPECT_EQ(d.axis(9)->divisions, 5);
    EXPECT_EQ(d.series(1)->type, 6);
    EXPECT_FALSE(wc.modified());
}

TEST_F(WorkingCopy, MissingKeyIsNamedAndLeavesTheCopyAlone)
{
    ChartWorkingCopy wc;
    std::string message;
    EXPECT_FALSE(wc.load(db, {7, 1, 9}, &message));
    EXPECT_EQ(message, "Chart with ID 7.1.9 not found in DataBase.\nCan not Initiate.");
    EXPECT_FALSE(wc.loaded());

    ASSERT_TRUE(wc.load(db, kKey));
    // The copy is replaced only after the new chart has been found, so a mistyped key does not
    // cost the user the open chart.
    EXPECT_FALSE(wc.load(db, {8, 0, 0}, &message));
    EXPECT_EQ(wc.key(), kKey) << "a failed load keeps the chart loaded before";
}

TEST_F(WorkingCopy, SaveReplacesTheStoredRowsAndMarksTheChartTheUsers)
{
    ChartWorkingCopy wc;
    ASSERT_TRUE(wc.load(db, kKey));
    // This is a separate copy of the typed row; changing it has no effect until setChart writes it
    // back.
    ChartRow c = wc.rows().chart();
    c.name = "Deposits 2";
    wc.edit().setChart(c);
    // Removing a row is how a part returns to its default. The result tells whether there was a
    // row to remove.
    EXPECT_TRUE(wc.edit().remove(ChartTable::Series, 1));  // "Take Default"
    FontRow f;
    // The legend is element 5, which has no font row in the fixture, so this adds a second row
    // beside the one for element 3.
    f.element = ElLegend;
    f.name = "Verdana";
    f.bold = true;
    wc.edit().put(f);
    EXPECT_TRUE(wc.modified());

    const ChartWorkingCopy::SaveOutcome out = wc.save(db);
    ASSERT_TRUE(out.ok()) << out.message;
    EXPECT_FALSE(wc.modified());
    EXPECT_EQ(value("Charts", "Chrt_Name", kKey).toString(), "Deposits 2");
    // The mark is set by the save itself, in the file and in the copy alike; the test never sets
    // it.
    EXPECT_TRUE(value("Charts", "Usr_Modified", kKey).toBool());
    EXPECT_EQ(value("Charts", "Flag", kKey), Variant(std::uint8_t(2))) << "columns the charts do not use go through";
    EXPECT_EQ(count("ChrtSeries", kKey), 0);
    EXPECT_EQ(count("ChrtElementsFont", kKey), 2);
    EXPECT_EQ(value("ChrtElementsFont", "Font_Name", kKey, " AND Chrt_Element_ID = 5").toString(), "Verdana");
    EXPECT_EQ(count("ChrtElementsBkgrnd", kKey), 2);
    EXPECT_EQ(value("ChrtElementsBkgrnd", "Style", kKey, " AND Chrt_Element_ID = 15").toInt(), 3);
    EXPECT_EQ(count("ChrtSeries", {7, 0, 0}), 1) << "another chart of the set is left alone";
    EXPECT_TRUE(wc.rows().chart().userModified);

    // The copy stays: a second save after a move goes through too.
    storeElementLocation(wc.edit(), ElLegend, {100, 200, 1100, 900}, {9225, 6585});
    // This works without a reload because the first save made its own result the known stored
    // state. Otherwise the copy would take its own save for somebody else's change.
    ASSERT_TRUE(wc.save(db).ok());
    EXPECT_EQ(value("ChrtElementsBkgrnd", "Loc_Type", kKey, " AND Chrt_Element_ID = 5").toInt(), LocCustom);
}

TEST_F(ChartFile, AChartOfOnlyItsChartsRowLoadsAndSaves)
{
    const ChartKey k{3, 0, 1};
    addChart(k, "Bare");
    ChartWorkingCopy wc;
    ASSERT_TRUE(wc.load(db, k));
    for (ChartTable t : {ChartTable::Axes, ChartTable::Backdrops, ChartTable::Fonts, ChartTable::Series})
        EXPECT_TRUE(wc.rows().rows(t).empty());
    // Rows stored after the load are removed by the save: the chart is
    // what the copy holds.
    addRow("ChrtAxes", k, {{"Chrt_Element_ID", Variant(std::int16_t(6))}});
    // Takes the file's present rows as the known state, so that the axis row added above does not
    // stop the save as a change from elsewhere. The copy's own rows stay as they are, and calling
    // it twice does no harm.
    wc.acceptStored(db);
    wc.acceptStored(db);
    ASSERT_TRUE(wc.save(db).ok());
    EXPECT_EQ(count("ChrtAxes", k), 0);
    EXPECT_EQ(count("Charts", k), 1);
}

TEST_F(WorkingCopy, RefusedSavesStoreNothing)
{
    const struct { const char* what; std::function<void(ChartDefinition&)> edit; const char* message; } cases[] = {
        {"blank name",
         [](ChartDefinition& d) {
             ChartRow c = d.chart();
             // A name of spaces only counts as blank.
             c.name = "   ";
             d.setChart(c);
         },
         "Chrt Name can not be blank."},
        {"custom place with its minimum past its maximum",
         [](ChartDefinition& d) {
             // Dereferencing relies on the fixture's backdrop row for element 5, the legend.
             BackdropRow b = *d.backdrop(ElLegend);
             b.locType = LocCustom;
             b.minX = 3000;
             b.maxX = 1000;
             d.put(b);
         },
         "The place of Legend is not valid: its Min X is past its Max X."},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's edits from causing the next one's refusal.
        ChartWorkingCopy wc;
        ASSERT_TRUE(wc.load(db, kKey));
        c.edit(wc.edit());
        // Taken before the save, so the comparison below would show if a refused save altered the
        // copy.
        const ChartDefinition edited = wc.rows();
        const ChartWorkingCopy::SaveOutcome out = wc.save(db);
        EXPECT_EQ(out.result, ChartWorkingCopy::SaveResult::Refused) << c.what;
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(value("Charts", "Chrt_Name", kKey).toString(), "Deposits") << c.what;
        EXPECT_FALSE(value("Charts", "Usr_Modified", kKey).toBool()) << c.what;
        EXPECT_TRUE(wc.modified()) << c.what;
        EXPECT_EQ(wc.rows(), edited) << c.what << ": the user's edits stay";
    }
}

TEST_F(WorkingCopy, AFailedSaveLeavesTheStoredChartAndTheCopyAsTheyWere)
{
    ChartWorkingCopy wc;
    ASSERT_TRUE(wc.load(db, kKey));
    ChartRow c = wc.rows().chart();
    c.name = "Renamed";
    // The save's own checks let this through, so the error arises in the database after the old
    // rows have been deleted. That makes it a test of the rollback, unlike the refused saves,
    // which stop earlier.
    c.columns.reset();  // the file refuses a chart without its column count
    wc.edit().setChart(c);
    const ChartDefinition edited = wc.rows();

    const ChartWorkingCopy::SaveOutcome out = wc.save(db);
    EXPECT_EQ(out.result, ChartWorkingCopy::SaveResult::Failed);
    EXPECT_EQ(out.message.rfind("Unable to Save.\nError : ", 0), 0u) << out.message;
    // A transaction left open would take later work on the database into it, so a failed save has
    // to end its own.
    EXPECT_FALSE(dao::anyTransactionOpen());
    EXPECT_EQ(value("Charts", "Chrt_Name", kKey).toString(), "Deposits");
    EXPECT_EQ(count("ChrtElementsBkgrnd", kKey), 2) << "the deletes went back with the failed insert";
    EXPECT_EQ(count("ChrtSeries", kKey), 1);
    EXPECT_EQ(wc.rows(), edited);
    // The mark goes into the copy only once the save has succeeded; a failure must not leave it
    // set.
    EXPECT_FALSE(wc.rows().chart().userModified);
    EXPECT_TRUE(wc.modified());
}

TEST_F(WorkingCopy, AChartSavedElsewhereSinceTheLoadIsNotOverwrittenUnasked)
{
    ChartWorkingCopy mine, theirs;
    ASSERT_TRUE(mine.load(db, kKey));
    ASSERT_TRUE(theirs.load(db, kKey));
    ChartRow c = theirs.rows().chart();
    c.title = "Their title";
    theirs.edit().setChart(c);
    ASSERT_TRUE(theirs.save(db).ok());

    // The variable is filled again from the first copy, so their title does not slip into my edit.
    c = mine.rows().chart();
    c.footnote = "My footnote";
    mine.edit().setChart(c);
    EXPECT_TRUE(mine.storedChanged(db));
    const ChartWorkingCopy::SaveOutcome out = mine.save(db);
    EXPECT_EQ(out.result, ChartWorkingCopy::SaveResult::ChangedElsewhere);
    EXPECT_EQ(value("Charts", "Ttl_Text", kKey).toString(), "Their title");
    EXPECT_TRUE(value("Charts", "Foot_Text", kKey).isNull());

    // The user said to save all the same.
    mine.acceptStored(db);
    EXPECT_FALSE(mine.storedChanged(db));
    ASSERT_TRUE(mine.save(db).ok());
    EXPECT_EQ(value("Charts", "Foot_Text", kKey).toString(), "My footnote");
    // The whole chart is written from my copy, so "Their title" gives way to the "By month" that
    // was loaded at the start.
    EXPECT_EQ(value("Charts", "Ttl_Text", kKey).toString(), "By month");
}

TEST_F(WorkingCopy, ASheetsSnapshotComesBackOnApplyOnly)
{
    ChartWorkingCopy wc;
    ASSERT_TRUE(wc.load(db, kKey));
    // The snapshot is an independent definition that a sheet can edit or throw away; only apply
    // brings it back.
    ChartDefinition sheet = wc.snapshot();
    wc.apply(sheet);
    // Apply compares the definitions, so confirming an untouched sheet does not mark the chart as
    // modified.
    EXPECT_FALSE(wc.modified()) << "Apply without a change changes nothing";
    AxisRow a = *sheet.axis(ElYAxis);
    a.divisions = 10;
    sheet.put(a);
    EXPECT_EQ(wc.rows().axis(ElYAxis)->divisions, 5) << "the sheet's edits wait for Apply";
    wc.apply(sheet);
    EXPECT_TRUE(wc.modified());
    EXPECT_EQ(wc.rows().axis(ElYAxis)->divisions, 10);
}

// Each typed row maps only columns its table describes, and every column
// of the description but the key and Flag.
TEST(ChartDefinitionRows, RowMapsCoverTheirTables)
{
    auto names = [](const auto& map) {
        std::set<std::string> out;
        // Both sides are put in upper case because column names count as equal whatever their
        // case.
        for (const auto& c : map.columns()) out.insert(dao::upper(c.name));
        return out;
    };
    const std::pair<ChartTable, std::set<std::string>> maps[] = {
        {ChartTable::Charts, names(chartRowMap())},     {ChartTable::Axes, names(axisRowMap())},
        {ChartTable::Backdrops, names(backdropRowMap())}, {ChartTable::Fonts, names(fontRowMap())},
        {ChartTable::Series, names(seriesRowMap())},
    };
    for (const auto& [table, mapped] : maps) {
        const dao::TableDesc& d = chartTableDesc(table);
        std::set<std::string> described;
        for (const dao::FieldDesc& f : d.fields) {
            const std::string n = dao::upper(f.name);
            if (n != "CHRT_ID" && n != "CHRT_SUB_ID" && n != "CHRT_USER_ID" && n != "FLAG") described.insert(n);
        }
        // Whole sets are compared, so the test fails both for a mapped column the table lacks and
        // for a described one without a mapping. A column added to a table description needs a
        // place in the row map too.
        EXPECT_EQ(mapped, described) << d.name;
    }
}

TEST(ChartDefinitionRows, PutKeepsOtherColumnsAndKeysTheRow)
{
    ChartDefinition d({4, 1, 2});
    // The values carry no chart key of their own; the definition supplies it from {4, 1, 2}, as
    // the Chrt_Sub_ID check below shows.
    dao::RowValues stored = {{"Chrt_Element_ID", Variant(std::int16_t(2))}, {"Flag", Variant(std::uint8_t(1))},
                             {"Style", Variant(std::int16_t(1))}};
    d.putValues(ChartTable::Backdrops, stored);
    BackdropRow b = *d.backdrop(ElPlot);
    b.colour = 255;
    // Writing a typed row updates the mapped columns within the stored row instead of replacing
    // it, or Flag would be lost.
    d.put(b);
    // Rows are looked up by element id, here 2 for the plot, not by position.
    const dao::RowValues& row = d.rows(ChartTable::Backdrops).at(2);
    EXPECT_EQ(row.at("Flag"), Variant(std::uint8_t(1)));
    EXPECT_EQ(row.at("color").toLong(), 255) << "names compare without case";
    EXPECT_EQ(row.at("Chrt_Sub_ID").toInt(), 1);

    // A new key must reach the chart's own values and the rows of the other tables together;
    // otherwise a save would scatter the chart over two keys.
    d.rekey({4, 1, 9});
    EXPECT_EQ(d.rows(ChartTable::Backdrops).at(2).at("Chrt_User_ID").toInt(), 9);
    EXPECT_EQ(d.chartValues().at("Chrt_User_ID").toInt(), 9);
    EXPECT_FALSE(d.remove(ChartTable::Backdrops, 3));
    EXPECT_TRUE(d.remove(ChartTable::Backdrops, 2));
}

}  // namespace
}  // namespace kd::charts
