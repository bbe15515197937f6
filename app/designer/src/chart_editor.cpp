#include <designer/chart_editor.h>

#include <quillon/rpt_chart.h>
#include <quillon/rpt_model.h>

#include <dao/format.h>
#include <dao/value.h>

#include <memory>
#include <string>

namespace kd::designer {

bool openChartEditor(quillon::clsRptMain& main, quillon::clsRptField& item, double hgtUponWdth)
{
    const quillon::RptChartFactory& factory = quillon::rptChartFactory();
    if (!factory) return false;
    std::unique_ptr<quillon::RptChartEngine> chart = factory();
    if (!chart) return false;
    // A text that is no whole number names no chart: the editor says so.
    const std::string text = item.sFldText.isNull() || item.sFldText.isEmpty() ? std::string() : item.sFldText.toString();
    const auto chartId = static_cast<std::int16_t>(dao::val(text));
    chart->Init(&main, chartId, item.nSubRpt_SubID, item.nSubRpt_UserID);
    if (!chart->ShowChartForm(true, hgtUponWdth)) return false;
    item.nSubRpt_SubID = chart->ChartSubId();
    item.nSubRpt_UserID = chart->ChartUserId();
    return true;
}

}  // namespace kd::designer
