#pragma once
// The report engine's chart with its window: the print run's chart engine
// drawing through Qt Charts, which also opens the chart viewer for the
// painters' "Advanced Properties".

#include <charts/chart_print.h>

namespace kd::charts {

class ViewerChartEngine : public ChartPrintEngine {
public:
    ViewerChartEngine();

    // The viewer, modal, fitted to `ratio`, with the data given last; the
    // engine then stands on the chart the user ended on. False before Init
    // and for a chart that is not there (told at Init).
    bool ShowChartForm(bool modal, double ratio) override;
};

// The print run's factory (quillon::setRptChartFactory).
quillon::RptChartFactory viewerChartFactory();

}  // namespace kd::charts
