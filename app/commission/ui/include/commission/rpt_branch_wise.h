#pragma once
// The branch-wise commission (or incentive) bill, report 1284: per branch
// (a year, in the yearly layout) a line per month or quarter (per branch,
// yearly) with a column of deposits per ticked scheme, the total collection
// when more than one scheme is ticked, and the commission or incentive the
// line earns. Each branch (year) starts a page and ends with its own totals.
// The lines are the form's (readBranchComm), priced by each deposit's date.

#include <commission/branch_wise.h>

#include <ui/rptclass.h>
#include <ui/rptletters.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::commission {

inline constexpr std::int16_t kRptBranchWiseComm = 1284;

class clsPrBrncWiseComm : public ui::clsSchemeRpt {
public:
    clsPrBrncWiseComm();

    bool bchkKVP = false, bchkNSC = false, bchkRD = false, bchkMIS = false, bchkFD = false, bchkPPF = false,
         bchkSCSS = false;
    bool bIsIncv = false;
    std::uint8_t bRptType = 1;  // 1 monthly, 2 quarterly, 3 yearly
    std::int32_t nBrncSno = -1;  // kept: the lines are already of that branch
    dao::Date dFrom, dUpto;
    // The summed lines of the form's last refresh (not its Detail lines).
    std::vector<BranchCommLine> mtblSource;

    // Headings 0 (the line's) to 9, as the last run set them.
    const std::array<std::string, 10>& columnHeads() const { return aColHead_; }
    // The commission column; 0 before a run.
    int commissionColumn() const { return nColComm_; }

    void BeforeGroup(std::int16_t nGrpID) override;

protected:
    void startRun() override;
    void startCopy() override { pages_.restart(); }

private:
    static quillon::RptDescription describe();
    void setHeadings();

    std::array<std::string, 10> aColHead_{};
    int nColKVP_ = 0, nColNSC_ = 0, nColRD_ = 0, nColMIS_ = 0, nColFD_ = 0, nColPPF_ = 0, nColSCSS_ = 0,
        nColTotal_ = 0, nColComm_ = 0;
    ui::RptLetterPages pages_{false};  // one report: its pages run on from branch to branch
};

}  // namespace kd::commission
