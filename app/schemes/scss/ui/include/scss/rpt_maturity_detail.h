#pragma once
// The SCSS matured accounts and the due maturity list (1461, one class for
// both): the accounts closed as Matured, Prematured or Expired with the
// amount paid at closing, in a range of closing dates, or the running
// accounts (extended ones included) with the maturity amount due, in a range
// of maturity dates; each with its post office, deposit, the interest of its
// first broken quarter from the pass date, and status; a group per family or
// subscriber with its totals, and the report's totals. Opened by the
// selection form under codes 1 and 3.

#include <scss/rpt_frame.h>

#include <ui/rptmatdetail.h>

namespace kd::schemes::scss {

class clsPrSCSSMat : public ui::clsMatDetailRpt<ui::ListRptChoices> {
public:
    clsPrSCSSMat();

    bool bFmlyWise = false;  // by family, else by subscriber

    void take(const ui::ListRptChoices& c) override;
    ui::RptWise wise() const { return bFmlyWise ? ui::RptWise::Family : ui::RptWise::Subscriber; }
    ui::RptWise grouping() const override { return wise(); }

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::scss
