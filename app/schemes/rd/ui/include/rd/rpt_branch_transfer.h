#pragma once
// The list of RD accounts transferred to another post-office branch (1158),
// grouped by holder or by family, and its parameter form "Branch Transfer".

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptBranchTransfer = 1158;

class clsPrRDBrTransfered : public ui::clsSchemeRpt {
public:
    clsPrRDBrTransfered();

    bool bFmlyWise = false;
    std::int32_t nFmly = 0;   // 0 or less: any family
    std::int32_t nIndv = 0;   // 0 or less: any holder
    dao::Date dDateStart;     // the zero date: no bound
    dao::Date dDateUpto;
    bool bPrintAddress = false;

    bool Load() override;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription brTransferDescribe();
};

ui::RptFormDesc branchTransferFormDesc();
void startBranchTransfer(ui::RptRequest& request);

}  // namespace kd::schemes::rd
