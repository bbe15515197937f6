#pragma once
// Shared by the RD report tests: the report engine behind a form's buttons,
// and the cell texts of printed pages.

#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>

#include <quillon/rpt_iprint.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::rd::testing {

// The engine's dialogs answered and its prints recorded instead of run: every
// report has the default definition `defaultUserId`; the chooser answers
// `chooserUserId` (0: cancelled); Print Setup answers `pageAnswer`.
struct RdFormEngine : ui::RptEngine {
    std::int16_t defaultUserId = 1;
    std::int16_t chooserUserId = 0;
    bool pageAnswer = true;

    std::vector<std::int16_t> defaultsAsked;  // report numbers, in order
    std::vector<std::int16_t> chooserAsked;
    int pageAsked = 0;
    std::vector<quillon::RptIPrintPtr> printed;
    std::vector<quillon::clsRptID> ids;
    std::vector<quillon::clsRptPrintParams> params;

    bool defaultDefinition(quillon::clsRptID& id) override
    {
        defaultsAsked.push_back(id.nRptID);
        id.nRptUserId = defaultUserId;
        return defaultUserId != 0;
    }
    bool chooseDefinition(quillon::clsRptID& id, bool, QWidget*) override
    {
        chooserAsked.push_back(id.nRptID);
        if (chooserUserId == 0) return false;
        id.nRptUserId = chooserUserId;
        return true;
    }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override
    {
        ++pageAsked;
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

// Every cell text of the pages, in drawing order, without positions.
inline std::vector<std::string> billsCellTexts(const kd::reporttest::PageLines& pages)
{
    std::vector<std::string> out;
    for (const auto& page : pages)
        for (const std::string& line : page) {
            const auto blank = line.find(' ');
            out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
        }
    return out;
}

}  // namespace kd::rd::testing
