#pragma once
// The SCSS maturity intimation letters (1463): a letter per subscriber, or
// per family, each on a page of its own, listing the running accounts
// (extended ones at their extended maturity) that mature in the chosen days
// in order of maturity, each with its deposit and maturity amount, and the
// letter's totals, signed for the agency. Opened by the selection form
// under code 4.

#include <scss/rpt_frame.h>

#include <ui/rptmatletter.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::scss {

class clsPrSCSSMatInti : public ui::clsMatLetterRpt<ui::ListRptChoices> {
public:
    clsPrSCSSMatInti();

    bool bFmlyWise = false;  // a letter per stored family, else per subscriber
    std::int32_t nFmly = 0;  // above 0: that family only
    std::int32_t nIndv = 0;  // above 0: that subscriber only
    dao::Date dStartDate;    // maturing from (zero: no bound)
    dao::Date dEndDate;      // maturing upto (zero: no bound)

    void take(const ui::ListRptChoices& c) override;

    bool familyWise() const override { return bFmlyWise; }

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::scss
