#pragma once
// The TD account holder list (1301): the accounts with their holders, pass
// and maturity dates, terms, statuses and amounts, a group and a total per
// holder (or per family) and a grand total; on request the holders'
// addresses (family-wise with the first account of each family only) and
// only the accounts in force. Opened by the selection form under code 0.

#include <td/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::td {

class clsPrFDAcnt : public clsFDRpt {
public:
    clsPrFDAcnt();

    std::int32_t nIndv = 0;   // above 0: that holder only
    std::int32_t nFmly = 0;   // above 0: that family only
    bool bFmlyWise = false;   // a group per family, else per holder
    bool bAddr = false;       // the holders' address lines print
    dao::Date dDateUpto;      // pass dates upto (zero: no bound)
    dao::Date dDateFrom;      // pass dates from (zero: no bound; an account not passed is then left out)
    bool bContinued = false;  // only the accounts in force (Normal)

    void take(const FDRptChoices& c) override;

    // The list's number of the current row: from 1 in each family when
    // family-wise, else through the whole list.
    std::int32_t rowNumber() const { return numbering_.rowNo(); }
    bool addressShown() const { return bAddr && (!bFmlyWise || numbering_.firstOfGroup()); }

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    ui::RptGroupRows numbering_;
};

}  // namespace kd::schemes::td
