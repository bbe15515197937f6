#pragma once
// The MIS maturity intimation letters (1358): a letter per subscriber, or
// per family, each on a page of its own, listing the running accounts that
// mature in the chosen days in order of maturity, each with its deposit and
// maturity amount, and the letter's totals, signed for the agency. Opened by
// the selection form under code 4.

#include <mis/rpt_frame.h>

#include <ui/rptmatletter.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

class clsPrMISMatInti : public ui::clsMatLetterRpt<ui::ListRptChoices> {
public:
    clsPrMISMatInti();

    ui::RptWise wise = ui::RptWise::Subscriber;  // Family: a letter per family; Account: by account number
    std::int32_t nFmly = 0;  // above 0: that family only
    std::int32_t nIndv = 0;  // above 0: that subscriber only
    std::string sAcnt;       // one account number; blank: every account
    dao::Date dStartDate;    // maturing from (zero: no bound)
    dao::Date dEndDate;      // maturing upto (zero: no bound)

    void take(const ui::ListRptChoices& c) override;

    bool familyWise() const override { return wise == ui::RptWise::Family; }

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::mis
