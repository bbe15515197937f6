#pragma once
// The TD interest withdrawals report (1303): every interest withdrawal of
// the TD accounts, by holder (or family) and within that by account, with a
// total per account, per holder or family and for the report, for a range
// of withdrawal dates. Opened by the selection form under code 2.

#include <td/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::td {

// The layout's groups: the holder or family outside, the account within.
inline constexpr std::int16_t kFdLedgerHolderGroup = 11;
inline constexpr std::int16_t kFdLedgerAccountGroup = 22;

class clsPrFDLedger : public clsFDRpt {
public:
    clsPrFDLedger();

    dao::Date dFromDate;     // withdrawals from (zero: no bound)
    dao::Date dUptoDate;     // withdrawals upto (zero: no bound)
    std::int32_t iIndv = 0;  // above 0: that holder only
    std::int32_t iFmly = 0;  // above 0: that family only
    bool bFmlyWise = false;  // the outer group per family, else per holder

    void take(const FDRptChoices& c) override;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::td
