#pragma once
// The MIS matured accounts and the due maturity list (1354, one class for
// both): the accounts closed as Matured, Prematured or Expired with the
// amount paid at closing, in a range of closing dates, or the running
// accounts with the maturity amount due, in a range of maturity dates; each
// with its post office, deposit, one month's interest and status, a group
// per family or subscriber (account-wise one for the whole list) with its
// totals, and the report's totals. Opened by the selection form under
// codes 1 and 3.

#include <mis/rpt_frame.h>

#include <ui/rptmatdetail.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

class clsPrMISMat : public ui::clsMatDetailRpt<ui::ListRptChoices> {
public:
    clsPrMISMat();

    std::string sAcnt;  // one account number; blank: every account
    ui::RptWise wise = ui::RptWise::Subscriber;  // Account, Family or Subscriber

    void take(const ui::ListRptChoices& c) override;
    ui::RptWise grouping() const override { return wise; }

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::mis
