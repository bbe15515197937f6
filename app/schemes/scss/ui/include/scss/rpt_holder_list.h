#pragma once
// The SCSS account holder list (1460), "Senior Citizen Account Detail": the
// accounts with their holders, pass and maturity (or closing) dates,
// statuses, deposits and joint holders, grouped by family, subscriber or
// branch with a total of deposits per group and for the list; on request
// the holders' addresses and only the running accounts. Opened by the
// selection form under code 0.

#include <scss/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::scss {

class clsPrSCSSAcnt : public clsSCSSRpt {
public:
    clsPrSCSSAcnt();

    ui::RptWise wise = ui::RptWise::Subscriber;
    std::int32_t nFmly = 0;    // above 0: that family only
    std::int32_t nIndv = 0;    // above 0: that subscriber only
    std::int32_t nBranch = 0;  // above 0: that branch only
    std::string sSCSSAcnt;     // one account number; blank: every account
    dao::Date dDateFrom;       // pass dates from (zero: no bound)
    dao::Date dDateUpto;       // pass dates upto (zero: no bound)
    bool bAddr = false;        // the holders' address lines print
    bool bContinued = false;   // only the running accounts (passed, extended or not)

    void take(const ui::ListRptChoices& c) override;

    // The list's number of the current row: from 1 in each family or branch,
    // else through the whole list.
    std::int32_t rowNumber() const { return numbering_.rowNo(); }

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    ui::RptGroupRows numbering_;
};

}  // namespace kd::schemes::scss
