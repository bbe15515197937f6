#pragma once
// The relationship master report (1457): the account rows of one saved
// relationship defined within a range of days, with their holder, branch,
// monthly amount, direction and effective days.

#include <ui/rptclass.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::sis {

inline constexpr std::int16_t kRptSISMaster = 1457;

class clsPrRDMISMaster : public ui::clsSchemeRpt {
public:
    clsPrRDMISMaster();

    dao::Date dtDateFrom;
    dao::Date dtDateUpto;
    std::int32_t lngSISNo = 0;

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::sis
