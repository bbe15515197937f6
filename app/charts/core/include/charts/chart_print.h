#pragma once
// The chart behind a report's chart item at print time: the engine's
// RptChartEngine over the report-definition database of the run. The
// picture itself is painted by the windows' library (Qt Charts), handed in
// as a painter of the chart model.

#include <charts/chart_apply.h>
#include <charts/chart_data.h>
#include <charts/chart_model.h>
#include <charts/definition.h>

#include <quillon/rpt_chart.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kd::charts {

// Paints a model at model.size (twips) into a picture of that aspect.
using ChartPainter = std::function<quillon::RptPicture(const ChartModel& model)>;

class ChartPrintEngine : public quillon::RptChartEngine {
public:
    explicit ChartPrintEngine(ChartPainter painter);

    // Binds to a chart of `main`'s definition database. A key that is not
    // there is said once (message "Chart Engine") and prints as an empty
    // frame naming the key.
    void Init(quillon::clsRptMain* main, std::int16_t chartId, std::int32_t subId, std::int16_t userId) override;
    void ChangeChrtID(std::int16_t chartId, std::int32_t subId, std::int16_t userId) override;
    void ApplyDatatoChrt(const dao::Variant& data) override;
    void ApplyChartData(const quillon::RptChartTable& table) override;
    // A key that is missing, or a definition that cannot be drawn, prints
    // an empty frame saying so; null before Init.
    quillon::RptPicture GetChrtPic(double ratio) override;
    std::int16_t ChartSubId() const override { return key_.subId; }
    std::int16_t ChartUserId() const override { return key_.userId; }

    // The same on a database given directly (tests, the designer's viewer).
    // False before bind, for a key that is not there, for data that is no
    // table of equal rows.
    bool bind(dao::Database db, const ChartKey& key);
    bool rebind(const ChartKey& key);
    bool applyData(const ChartData& data);

    // The model GetChrtPic paints at `ratio` (the designed size fitted to it
    // when above 0); nullopt before Init.
    std::optional<ChartModel> modelAt(double ratio) const;

    bool initialised() const { return bound_; }
    const ChartKey& key() const { return key_; }
    bool found() const { return definition_.has_value(); }

protected:
    ChartPainter painter_;
    dao::Database db_;
    bool bound_ = false;
    ChartKey key_;
    std::optional<ChartDefinition> definition_;
    std::optional<ChartData> data_;
    bool toldUndrawable_ = false;
};

// Twips per pixel of the frame picture (288 pixels an inch).
constexpr double kTwipsPerFramePixel = 5;
// The empty frame of a chart that cannot be drawn, its text in the middle.
quillon::RptPicture paintChartFrame(const ChartModel& model);

// The factory the program installs (quillon::setRptChartFactory).
quillon::RptChartFactory chartFactory(ChartPainter painter);
// What the charts' module sets at start: that factory, and the report
// store's chart copier (copyChartForReport).
void installChartHooks(ChartPainter painter);

}  // namespace kd::charts
