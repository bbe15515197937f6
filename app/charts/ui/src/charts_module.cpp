#include <charts/services.h>

#include <charts/chart_copy.h>
#include <charts/viewer_engine.h>

#include <quillon/rpt_chart.h>
#include <shell/module.h>

namespace kd::charts {

namespace {

class ChartsModule final : public shell::Module {
public:
    std::string name() const override { return "report charts"; }
    void provideServices() override
    {
        // Chart items print through Qt Charts and open the viewer; a copied
        // definition's chart items get copies of their charts.
        quillon::setRptChartFactory(viewerChartFactory());
        quillon::setRptChartCopier(copyChartForReport);
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<ChartsModule>(); }

}  // namespace kd::charts
