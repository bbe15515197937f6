// The program's own wiring sets every hook that the report engine and the
// report-parameter forms need in the running program (tests set doubles;
// this checks the real thing).
#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <ui/rptparams.h>

#include <quillon/rpt_platform.h>
#include <quillon/rpt_widgets.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <memory>

namespace kd {
namespace {

TEST(Wiring, ReportHooksAreTheProgramsOwn)
{
    test::ensureApp();
    quillon::setRptPlatform(nullptr);
    ui::rptParamHooks() = {};
    AgntServ::hooks().openReportEngine = nullptr;
    AgntServ::hooks().releaseReportEngine = nullptr;

    WireProgram();

    // printers, preview and progress windows come from the widget library
    EXPECT_NE(dynamic_cast<quillon::RptWidgetPlatform*>(quillon::rptPlatformPtr().get()), nullptr);
    EXPECT_TRUE(AgntServ::hooks().openReportEngine);
    EXPECT_TRUE(AgntServ::hooks().releaseReportEngine);
    // parameter forms print through the open agency's engine
    ASSERT_TRUE(ui::rptParamHooks().engine);
    EXPECT_NE(dynamic_cast<ui::QuillonRptEngine*>(ui::rptParamHooks().engine.get()), nullptr);
    ASSERT_TRUE(ui::rptParamHooks().workingPeriod);
    gdPeriodFrom = dao::Date::fromYmd(2026, 4, 1);
    gdPeriodUpto = dao::Date::fromYmd(2027, 3, 31);
    const auto [from, upto] = ui::rptParamHooks().workingPeriod();
    EXPECT_EQ(from, gdPeriodFrom);
    EXPECT_EQ(upto, gdPeriodUpto);
}

}  // namespace
}  // namespace kd
