#pragma once
// The commission module's own printouts for one test, printed to a recording
// preview; the slots are emptied again when it ends.

#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/print_hooks.h>
#include <commission/services.h>

#include <shell/module.h>
#include <ui/rptparams.h>

#include <memory>

namespace kd::commission::testing {

struct ProgramPrintouts {
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();

    ProgramPrintouts()
    {
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        makeModule()->provideServices();
    }
    ~ProgramPrintouts()
    {
        printHooks().clear();
        ui::rptParamServices().clear();
    }
    ProgramPrintouts(const ProgramPrintouts&) = delete;
    ProgramPrintouts& operator=(const ProgramPrintouts&) = delete;
};

}  // namespace kd::commission::testing
