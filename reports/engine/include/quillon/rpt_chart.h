#pragma once
// The chart behind a chart item. The charts subsystem supplies the engine
// (setRptChartFactory); until it does, chart items print nothing.

#include <quillon/rpt_model.h>

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class clsRptMain;

// The data of a chart item: rows are the data points, columns the series;
// column 0 holds each point's label, and a first row with text from column
// 1 on holds the series' names.
using RptChartTable = std::vector<std::vector<dao::Variant>>;

class RptChartEngine {
public:
    virtual ~RptChartEngine() = default;
    // First chart item of a run: the chart's stored definition.
    virtual void Init(clsRptMain* main, std::int16_t chartId, std::int32_t subId, std::int16_t userId) = 0;
    // Every later chart item of the run.
    virtual void ChangeChrtID(std::int16_t chartId, std::int32_t subId, std::int16_t userId) = 0;
    // The report class's value for the item (GetFldValue of its text), when
    // the class gives no table for it: a single value draws no data.
    virtual void ApplyDatatoChrt(const dao::Variant& data) = 0;
    // The report class's table for the item (GetChartData of its text).
    virtual void ApplyChartData(const RptChartTable& table) = 0;
    // The chart drawn with height/width = ratio; null when nothing to draw.
    virtual RptPicture GetChrtPic(double ratio) = 0;
    // Opens the chart for editing (the painters' "Advanced Properties");
    // false when this engine has no window to show it in. Afterwards
    // ChartSubId and ChartUserId name the chart the user ended on.
    virtual bool ShowChartForm(bool modal, double ratio) { return false; }
    virtual std::int16_t ChartSubId() const = 0;
    virtual std::int16_t ChartUserId() const = 0;
};

using RptChartFactory = std::function<std::unique_ptr<RptChartEngine>()>;
void setRptChartFactory(RptChartFactory factory);
const RptChartFactory& rptChartFactory();

// Duplicates a stored chart for a copied definition, inside the copy's
// transaction, and gives the new chart's user number. The charts subsystem
// supplies it; until it does, a copied chart item keeps the source's chart.
using RptChartCopier =
    std::function<std::int16_t(clsRptMain& main, std::int16_t chartId, std::int32_t subId, std::int16_t userId)>;
void setRptChartCopier(RptChartCopier copier);
const RptChartCopier& rptChartCopier();

}  // namespace quillon
