// The tests of this binary run the engine as the program does: with the
// widget library installed as its platform (preview and progress windows,
// the Qt printer). The engine without it is kd_reports_core_tests.
#include <quillon/rpt_widgets.h>

#include <gtest/gtest.h>

namespace {

class WidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { quillon::rptInstallWidgets(); }
    void TearDown() override { quillon::setRptPlatform(nullptr); }
};

const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

}  // namespace
