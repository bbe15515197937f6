#pragma once
// The SCSS interest withdrawal ledger (1462): every interest payment of the
// SCSS accounts in a range of payment dates, one line each, by subscriber
// (or family) and within that by account, with a total per account, per
// subscriber or family and for the report; amounts in whole rupees.
// Accounts closed or transferred since still show their payments. Opened by
// the selection form under code 2.

#include <scss/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::scss {

// The layout's groups: the subscriber or family outside, the account within.
inline constexpr std::int16_t kScssLedgerHolderGroup = 11;
inline constexpr std::int16_t kScssLedgerAccountGroup = 22;

class clsPrSCSSLedger : public clsSCSSRpt {
public:
    clsPrSCSSLedger();

    dao::Date dFromDate;     // payments from (zero: no bound)
    dao::Date dUptoDate;     // payments upto (zero: no bound)
    bool bFmlyWise = false;  // the outer group per family, else per subscriber
    std::int32_t nFmly = 0;  // above 0: that family only
    std::int32_t nIndv = 0;  // above 0: that subscriber only

    void take(const ui::ListRptChoices& c) override;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::scss
