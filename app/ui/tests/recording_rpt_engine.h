#pragma once
// The report engine behind a form's buttons, its dialogs answered as a test
// sets them and its prints recorded instead of run.

#include <ui/rptparams.h>

#include <quillon/rpt_iprint.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kd::ui::testing {

// Every report has the default definition `defaultUserId` (0: none stored, the
// id left as it was); the chooser answers `chooserUserId` (0: left without a
// choice); Print Setup answers `pageAnswer`.
struct RecordingRptEngine : RptEngine {
    std::int16_t defaultUserId = 1;
    std::int16_t chooserUserId = 0;
    bool pageAnswer = true;
    // What the user does in the page-control dialog (a printer or paper chosen).
    std::function<void()> pageAction;

    std::vector<std::int16_t> defaultsAsked;  // report numbers, in order
    std::vector<std::int16_t> chooserAsked;
    std::vector<bool> chooserGetDefault;
    int pageAsked = 0;
    std::vector<quillon::RptIPrintPtr> printed;
    std::vector<quillon::clsRptID> ids;
    std::vector<quillon::clsRptPrintParams> params;

    bool defaultDefinition(quillon::clsRptID& id) override
    {
        defaultsAsked.push_back(id.nRptID);
        if (defaultUserId != 0) id.nRptUserId = defaultUserId;
        return defaultUserId != 0;
    }
    bool chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget*) override
    {
        chooserAsked.push_back(id.nRptID);
        chooserGetDefault.push_back(getDefault);
        if (chooserUserId != 0) id.nRptUserId = chooserUserId;
        return chooserUserId != 0;
    }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override
    {
        ++pageAsked;
        if (pageAction) pageAction();
        return pageAnswer;
    }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& p) override
    {
        printed.push_back(report);
        ids.push_back(id);
        params.push_back(p);
    }
    void clearPrints()
    {
        printed.clear();
        ids.clear();
        params.clear();
    }
};

}  // namespace kd::ui::testing
