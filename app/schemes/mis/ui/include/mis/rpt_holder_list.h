#pragma once
// The MIS account holder list (1351), "MIS Account Detail": the accounts
// with their holders, pass and maturity (or closing) dates, statuses,
// deposits, monthly interest and joint holders, grouped by family,
// subscriber or branch (or by account number without groups) with a total
// of deposits per group and for the list; on request the holders'
// addresses (family-wise on the first account of each family only) and only
// the running accounts. Opened by the selection form under code 0.

#include <mis/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

class clsPrMISAcnt : public clsMISRpt {
public:
    clsPrMISAcnt();

    std::int32_t nIndv = 0;    // above 0: that subscriber only
    std::int32_t nFmly = 0;    // above 0: that family only
    std::int32_t nBranch = 0;  // above 0: that branch only
    ui::RptWise wise = ui::RptWise::Subscriber;
    bool bAddr = false;        // the holders' address lines print
    dao::Date dDateUpto;       // pass dates upto (zero: no bound)
    dao::Date dDateFrom;       // pass dates from (zero: no bound; an account not passed is then left out)
    bool bContinued = false;   // only the running accounts (Normal)
    std::string sMISAcnt;      // one account number; blank: every account

    void take(const ui::ListRptChoices& c) override;

    // The list's number of the current row: from 1 in each family or branch,
    // else through the whole list.
    std::int32_t rowNumber() const { return numbering_.rowNo(); }
    bool addressShown() const { return bAddr && (wise != ui::RptWise::Family || numbering_.firstOfGroup()); }

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    ui::RptGroupRows numbering_;
};

}  // namespace kd::schemes::mis
