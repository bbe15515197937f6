/*
 * Brings the shipped file's flagged pictures and charts into the agency's file and removes the
 * rows flagged as withdrawn there. Rows come from `shipped` through convReadRows, and writes go to
 * `user`. A chart's Usr_Modified decides how much may be touched: mergeCharts writes the chart
 * rows first and then calls mergeChartParts for the tables hanging from them, which looks the
 * chart up again for each part row. deleteWithdrawnChartRows makes the same kind of lookup before
 * deleting and leaves the names of the charts it spared in `result`.
 */
#include "rpt_convert_run.h"

// Pictures and charts of the shipped file merged into the agency's.

namespace quillon {

// Pictures match by name; a new one takes the next code (101 in an
// empty table). Withdrawn names go, letter case aside.
void clsRptConv::Run::mergeImages()
{
    caption("Adding Records");
    const auto rows = convReadRows(shipped, "RptImages", kConvFlaggedNewOrChanged, {"Image_Name", "Image_Data"});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const dao::Variant name = rows[i].at("Image_Name");
        // MIN yields one row even when no picture has the name; its Null comes back from
        // convScalar as -1, so 0 and above means found. Where several pictures share the name, the
        // one with the lowest code gets the new data.
        const long code =
            convScalar(user, "SELECT MIN(Image_Code) AS n FROM RptImages WHERE Image_Name = ?", {name});
        if (code >= 0)
            user.editRow("RptImages", {{"Image_Data", rows[i].at("Image_Data")}}, {{"Image_Code", dao::Variant(code)}});
        else
            user.addRow("RptImages", {{"Image_Code", dao::Variant(convNextCode(user, "RptImages", "Image_Code", 101))},
                                      {"Image_Name", name},
                                      {"Image_Data", rows[i].at("Image_Data")}});
        percent(i + 1, rows.size());
    }
    caption("Removing Records");
    for (const ConvRow& r : convReadRows(shipped, "RptImages", kConvFlaggedWithdrawn, {"Image_Name"}))
        user.execute("DELETE FROM RptImages WHERE UPPER(Image_Name) = UPPER(?)", dao::opt::FailOnError,
                     {r.at("Image_Name")});
}

// New and changed shipped charts: a chart the user changed keeps its
// look (its titles and type, and its elements and series), but takes
// the shipped number of series; surplus series go.
void clsRptConv::Run::mergeCharts()
{
    mergeByKey("ChrtElements", {"Chrt_Element_ID"});
    // Columns written only while the chart is unchanged. No_of_Cols is kept out of this list
    // because it is written in either case.
    static const std::vector<std::string> guarded = {"Chrt_Name",       "Chrt_Type",       "Stacking",
                                                     "Hide_Legend",     "Ttl_Text",        "Foot_Text",
                                                     "X_Axis_Ttl_Text", "Y_Axis_Ttl_Text", "Sec_Y_Axis_Ttl_Text"};
    static const std::vector<std::string> chartKey = {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID"};
    std::vector<std::string> cols = chartKey;
    cols.insert(cols.end(), guarded.begin(), guarded.end());
    cols.push_back("No_of_Cols");
    caption("Adding Records");
    const auto charts = convReadRows(shipped, "Charts", kConvFlaggedNewOrChanged, cols,
                                     " ORDER BY Chrt_ID, Chrt_Sub_ID, Chrt_User_ID");
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const ConvRow& c = charts[i];
        const ConvValues key{{"Chrt_ID", c.at("Chrt_ID")}, {"Chrt_Sub_ID", c.at("Chrt_Sub_ID")},
                             {"Chrt_User_ID", c.at("Chrt_User_ID")}};
        dao::Recordset rs = user.openRecordset(
            "SELECT Usr_Modified, No_of_Cols FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {c.at("Chrt_ID"), c.at("Chrt_Sub_ID"), c.at("Chrt_User_ID")});
        const bool found = !rs.eof();
        // A chart the user lacks counts as unchanged, so that its new row gets the guarded columns
        // too.
        const dao::Variant modified = found ? rs.value("Usr_Modified") : dao::Variant(false);
        const long cols0 = found ? convLong(rs.value("No_of_Cols")) : 0;
        rs.close();
        ConvValues content;
        // A Null or empty Usr_Modified counts as changed here: only the number of series is then
        // written.
        if (!modified.isNull() && !modified.isEmpty() && !modified.toBool())
            for (const std::string& g : guarded) content.emplace_back(g, c.at(g));
        content.emplace_back("No_of_Cols", c.at("No_of_Cols"));
        if (found) {
            user.editRow("Charts", content, key);
            // Going from 5 series to 3 deletes numbers 4 and 5, in changed charts as well. An
            // equal or higher shipped number deletes nothing.
            if (cols0 > convLong(c.at("No_of_Cols")))
                user.execute("DELETE FROM ChrtSeries WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ? AND "
                             "Chrt_Series_No > ?",
                             dao::opt::FailOnError,
                             {c.at("Chrt_ID"), c.at("Chrt_Sub_ID"), c.at("Chrt_User_ID"), c.at("No_of_Cols")});
        } else {
            content.emplace_back("Usr_Modified", dao::Variant(false));
            ConvValues row = key;
            row.insert(row.end(), content.begin(), content.end());
            user.addRow("Charts", row);
        }
        percent(i + 1, charts.size());
    }
    // Must follow the loop above: a chart just added has its row with Usr_Modified false by now,
    // so its parts pass the test in mergeChartParts.
    for (const auto& [table, part] : std::vector<std::pair<std::string, std::string>>{
             {"ChrtAxes", "Chrt_Element_ID"},
             {"ChrtElementsBkgrnd", "Chrt_Element_ID"},
             {"ChrtElementsFont", "Chrt_Element_ID"},
             {"ChrtSeries", "Chrt_Series_No"}})
        mergeChartParts(table, part);
}

// A part is written only to a chart the user has and has not changed.
void clsRptConv::Run::mergeChartParts(const std::string& table, const std::string& part)
{
    caption("Adding Records");
    // The three chart columns and `part` must be among the shared columns, spelled exactly so,
    // since r.at() throws for a name that was not read.
    const std::vector<std::string> cols = convSharedColumns(user, shipped, table);
    const auto rows = convReadRows(shipped, table, kConvFlaggedNewOrChanged, cols,
                                   " ORDER BY Chrt_ID, Chrt_Sub_ID, Chrt_User_ID, " + part);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ConvRow& r = rows[i];
        dao::Recordset rs = user.openRecordset(
            "SELECT Usr_Modified FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {r.at("Chrt_ID"), r.at("Chrt_Sub_ID"), r.at("Chrt_User_ID")});
        // No chart row, or a Null or empty Usr_Modified, means the part is skipped.
        const bool unchanged = !rs.eof() && !rs.value("Usr_Modified").isNull() && !rs.value("Usr_Modified").isEmpty() &&
                               !rs.value("Usr_Modified").toBool();
        rs.close();
        if (unchanged) {
            ConvValues k, content;
            for (const std::string& c : cols) {
                // Flag steers the shipped file's merge and is not carried over to the agency's
                // row.
                if (convUpper(c) == "FLAG") continue;
                (convIsKey(c, {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", part}) ? k : content).emplace_back(c, r.at(c));
            }
            convUpsert(user, table, k, content);
        }
        percent(i + 1, rows.size());
    }
}

// The withdrawn chart rows go, except those of charts the user changed:
// those stay and are named to the user.
void clsRptConv::Run::deleteWithdrawnChartRows()
{
    // Charts stands last because the rows of the other chart tables are checked against the
    // agency's Charts row. If it were deleted earlier, that lookup would find nothing and the
    // parts of a changed chart would go.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"ChrtSeries", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Series_No"}},
        {"ChrtAxes", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
        {"ChrtElementsFont", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
        {"ChrtElementsBkgrnd", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID", "Chrt_Element_ID"}},
        {"ChrtElements", {"Chrt_Element_ID"}},
        {"Charts", {"Chrt_ID", "Chrt_Sub_ID", "Chrt_User_ID"}},
    };
    // A set, so a chart met in several tables is named once; the names end up sorted.
    std::set<std::string> kept;
    for (const auto& [table, key] : tables) {
        const auto rows = convReadRows(shipped, table, kConvFlaggedWithdrawn, key);
        if (rows.empty()) continue;
        caption("Deleting Records");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ConvRow& r = rows[i];
            // Tells tables whose key names a chart from ChrtElements, which is keyed by the
            // element alone and so has no chart to ask about.
            if (key.size() >= 3) {
                dao::Recordset rs = user.openRecordset(
                    "SELECT Chrt_Name FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ? AND "
                    "Usr_Modified = ?",
                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                    {r.at("Chrt_ID"), r.at("Chrt_Sub_ID"), r.at("Chrt_User_ID"), dao::Variant(true)});
                const bool changed = !rs.eof();
                if (changed) kept.insert(rs.value("Chrt_Name").toString());
                rs.close();
                if (changed) continue;
            }
            std::string where;
            std::vector<dao::Variant> args;
            for (const std::string& k : key) {
                where += (where.empty() ? " WHERE " : " AND ") + k + " = ?";
                args.push_back(r.at(k));
            }
            // Each withdrawn row removes at most one agency row, the earliest stored with that
            // key. With no match MIN gives Null, which equals no rowid, and nothing is deleted.
            user.execute("DELETE FROM " + dao::bracketName(table) + " WHERE rowid = (SELECT MIN(rowid) FROM " +
                             dao::bracketName(table) + where + ")",
                         dao::opt::FailOnError, args);
            percent(i + 1, rows.size());
        }
    }
    result.keptCharts.assign(kept.begin(), kept.end());
}

}  // namespace quillon
