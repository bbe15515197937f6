/*
 * Copies a stored chart definition to the next user id of its id and sub-id. copyChartForReport
 * checks the report's wider sub-id and hands over to CopyChrt, which reads the source, picks the
 * number, renames, rekeys and writes inside one transaction. Reading and writing go through
 * readChartDefinition and writeChartDefinition, so the rows of all the chart tables are copied.
 */
#include <charts/chart_copy.h>

#include <dao/error.h>
#include <dao/text.h>
#include <quillon/rpt_main.h>

#include <limits>

namespace kd::charts {

// A name that is empty after trimming falls back to the source's: "Sales" gives "Copy_Sales". A
// usable name keeps its own blanks, since trimming serves only the test.
std::string copyName(const std::string& newName, const std::string& sourceName)
{
    if (dao::trim(newName).empty()) return "Copy_" + sourceName;
    return newName;
}

std::int16_t CopyChrt(dao::Database& db, const ChartKey& source, const std::string& newName)
{
    std::int16_t newUser = 0;
    dao::inTransaction(db.workspace(), {db}, [&] {
        std::optional<ChartDefinition> def = readChartDefinition(db, source);
        if (!def)
            throw dao::Error(3021, kChartMsgTitle, chartNotFoundText(source));
        // The highest user id of the set, read under the write lock the
        // transaction holds: no other workstation draws the same one.
        dao::Recordset rs = db.openRecordset(
            "SELECT MAX(Chrt_User_ID) AS MaxUserID FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(source.id), dao::Variant(source.subId)});
        const dao::Variant top = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        const int highest = top.isNull() || top.isEmpty() ? source.userId : top.toLong();
        if (highest >= std::numeric_limits<std::int16_t>::max())
            throw dao::Error(6, kChartMsgTitle, "No user number is left for another copy of chart " + source.text() + ".");
        // Gaps are not reused: user ids 0, 3 and 7 give 8.
        newUser = static_cast<std::int16_t>(highest + 1);

        ChartRow chart = def->chart();
        chart.name = copyName(newName, chart.name.value_or(""));
        def->setChart(chart);
        // Must come before the write: writeChartDefinition first deletes what stands under the
        // definition's key, which would otherwise be the source chart.
        def->rekey({source.id, source.subId, newUser});
        writeChartDefinition(db, *def);
    });
    return newUser;
}

std::int16_t copyChartForReport(quillon::clsRptMain& main, std::int16_t chartId, std::int32_t subId,
                                std::int16_t userId)
{
    // Chart keys are 16-bit; a larger sub-id names no chart.
    if (subId < std::numeric_limits<std::int16_t>::min() || subId > std::numeric_limits<std::int16_t>::max())
        throw dao::Error(6, kChartMsgTitle,
                         "Chart with ID " + std::to_string(chartId) + "." + std::to_string(subId) + "." +
                             std::to_string(userId) + " not found in DataBase.\nCan not Initiate.");
    return CopyChrt(main.oReportDb(), {chartId, static_cast<std::int16_t>(subId), userId});
}

}  // namespace kd::charts
