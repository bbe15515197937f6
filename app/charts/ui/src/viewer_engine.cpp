#include <charts/viewer_engine.h>

#include <charts/chart_drawing.h>
#include <charts/frm_vu_chart.h>

namespace kd::charts {

ViewerChartEngine::ViewerChartEngine() : ChartPrintEngine(paintChartPicture) {}

bool ViewerChartEngine::ShowChartForm(bool modal, double ratio)
{
    if (!initialised() || !found() || !db_.isOpen()) return false;
    frmVuChart viewer;
    if (!viewer.Init(db_, key())) return false;
    if (data_ && data_->valid()) viewer.ApplyData(*data_);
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
