#pragma once
// The accounts due to pass, report 1286: the PPF, RD, TD, MIS and SCSS
// accounts opened but not yet passed by the post office (status Not Passed,
// no pass date), by branch, by family or by client, each group with its
// total and the list with its grand total. The rows are gathered into a work
// table of the run, so two windows printing at once never share rows.

#include <ui/rptclass.h>

#include <cstdint>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptPassStatus = 1286;

class clsPrPassStatus : public ui::clsSchemeRpt {
public:
    clsPrPassStatus();

    bool bMIS = false, bRD = false, bFD = false, bPPF = false, bSCSS = false;
    bool bFmlyWise = false, bIndvWise = false, bBrncWise = false;
    // Filters, each applied when above 0 whatever the arrangement.
    std::int32_t nIndv = 0, nFmly = 0, nBrnc = 0;

    // One client (one branch) chosen: it heads the list and its column stays blank.
    bool oneClient() const { return !bFmlyWise && !bBrncWise && nIndv > 0; }
    bool oneBranch() const { return !bFmlyWise && !bIndvWise && nBrnc > 0; }

    // A gathering that fails is told, never printed as if nothing matched.

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::crossscheme
