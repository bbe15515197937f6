#include <charts/viewer_engine.h>

#include <charts/chart_drawing.h>
#include <charts/frm_vu_chart.h>

#include <quillon/rpt_main.h>

namespace kd::charts {

ViewerChartEngine::ViewerChartEngine() : ChartPrintEngine(paintChartPicture) {}

void ViewerChartEngine::Init(quillon::clsRptMain* main, std::int16_t chartId, std::int32_t subId,
                             std::int16_t userId)
{
    if (main) db_ = main->oReportDb();
    ChartPrintEngine::Init(main, chartId, subId, userId);
}

bool ViewerChartEngine::bindViewer(dao::Database db, const ChartKey& key)
{
    db_ = db;
    return bind(std::move(db), key);
}

void ViewerChartEngine::ApplyChartData(const quillon::RptChartTable& table)
{
    ChartPrintEngine::ApplyChartData(table);
    shownData_ = ChartData(table);
}

bool ViewerChartEngine::ShowChartForm(bool modal, double ratio)
{
    // A chart that is not there was told at Init; no second message.
    if (!initialised() || !found() || !db_.isOpen()) return false;
    frmVuChart viewer;
    if (!viewer.Init(db_, key())) return false;
    if (shownData_ && shownData_->valid()) viewer.ApplyData(*shownData_);
    viewer.ShowForm(true, ratio);
    // The chart the user ended on (another of the set picked with "...",
    // also when the viewer was then cancelled).
    rebind(viewer.key());
    return true;
}

quillon::RptChartFactory viewerChartFactory()
{
    return [] { return std::make_unique<ViewerChartEngine>(); };
}

}  // namespace kd::charts
