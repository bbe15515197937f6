#pragma once
// The MIS interest withdrawal ledger (1353): every interest withdrawal of
// the MIS accounts in a range of withdrawal dates, one line each, by
// subscriber (or family) and within that by account, with a total per
// account, per subscriber or family and for the report; amounts in whole
// rupees. Accounts closed or transferred since still show their
// withdrawals. Opened by the selection form under code 2.

#include <mis/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

// The layout's groups: the subscriber or family outside, the account within.
inline constexpr std::int16_t kMisLedgerHolderGroup = 11;
inline constexpr std::int16_t kMisLedgerAccountGroup = 22;

class clsPrMISLedger : public clsMISRpt {
public:
    clsPrMISLedger();

    dao::Date dFromDate;     // withdrawals from (zero: no bound)
    dao::Date dUptoDate;     // withdrawals upto (zero: no bound)
    std::int32_t nIndv = 0;  // above 0: that subscriber only
    std::int32_t nFmly = 0;  // above 0: that family only
    std::string sAcnt;       // one account number; blank: every account
    bool bFmlyWise = false;  // the outer group per family, else per subscriber
    bool bAcntWise = false;  // in account number order

    void take(const ui::ListRptChoices& c) override;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::mis
