#pragma once
// The report engine's chart with its window: the print run's chart engine
// drawing through Qt Charts, which also opens the chart viewer for the
// painters' "Advanced Properties".

#include <charts/chart_print.h>

#include <optional>

namespace kd::charts {

class ViewerChartEngine : public ChartPrintEngine {
public:
    ViewerChartEngine();

    void Init(quillon::clsRptMain* main, std::int16_t chartId, std::int32_t subId, std::int16_t userId) override;
    void ApplyChartData(const quillon::RptChartTable& table) override;
    // The viewer, modal, fitted to `ratio`; the engine then stands on the
    // chart the user ended on. False before Init.
    bool ShowChartForm(bool modal, double ratio) override;

    // The same on a database given directly (tests).
    bool bindViewer(dao::Database db, const ChartKey& key);

private:
    dao::Database db_;
    std::optional<ChartData> shownData_;
};

// The print run's factory (quillon::setRptChartFactory).
quillon::RptChartFactory viewerChartFactory();

}  // namespace kd::charts
