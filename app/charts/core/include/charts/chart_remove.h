#pragma once
// Copies given up: a chart's rows taken out of all five tables.

#include <charts/definition.h>

#include <dao/dao.h>

#include <vector>

namespace kd::charts {

// Deletes every row of the charts `keys` in one write transaction (SQL
// values bound). A key without rows is passed over.
void deleteCharts(dao::Database& db, const std::vector<ChartKey>& keys);

}  // namespace kd::charts
