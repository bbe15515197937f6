#pragma once
// The PPF accounts passed in one calendar quarter (1223) with the total of
// their opening deposits, and its parameter form "PPF New A/c List".

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFQtrAcnt = 1223;

class clsPrPPFQtrAcnt : public ui::clsSchemeRpt {
public:
    clsPrPPFQtrAcnt();

    std::uint8_t bytQtrNo = 0;  // 1 to 4
    std::int16_t iYear = 0;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override { totalOpen_ = dao::Currency(); }
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    // Kept by the class, so every copy prints the same total.
    dao::Currency totalOpen_;
};

ui::RptFormDesc ppfQtrAcntFormDesc();
void startPPFQtrAcnt(ui::RptRequest& request);
void openPPFQtrAcntForm();

}  // namespace kd::schemes::ppf
