#pragma once
// Copies of a chart: every row of the five tables under the same chart id
// and sub-id and a new user id, each column carried as it is (Usr_Modified
// too), the name given or "Copy_" + the source's name.

#include <charts/definition.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace quillon {
class clsRptMain;
}

namespace kd::charts {

// Copies the chart `source` and answers the copy's user id: one above the
// highest of the chart id and sub-id, drawn inside the write transaction
// (nested in the caller's when one is open), so two workstations never get
// one id. A source without a Charts row raises dao::Error with "Chart with
// ID ... not found" and writes nothing.
std::int16_t CopyChrt(dao::Database& db, const ChartKey& source, const std::string& newName = {});

// The name a copy takes: `newName` as typed, or "Copy_" + the source's name
// when it is blank.
std::string copyName(const std::string& newName, const std::string& sourceName);

// The report store's copier (quillon::setRptChartCopier): the copy made on
// the engine's definition database inside the store's transaction.
std::int16_t copyChartForReport(quillon::clsRptMain& main, std::int16_t chartId, std::int32_t subId,
                                std::int16_t userId);

}  // namespace kd::charts
