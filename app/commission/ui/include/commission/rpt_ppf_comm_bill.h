#pragma once
// Report 1213, the PPF commission bill: for a period and per post-office
// branch (one bill a branch, each on its own pages) the deposits, loan
// repayments and loan interest payments the agent brought in, with each
// account's holder, old or new, the challan and the penalty; then the bill's
// deposits, the commission on them (each deposit at the rate of its own
// date), the tax at the rate the form gives and the balance, in figures and
// words. Every figure comes from the rows walked, afresh in every copy.

#include <commission/ppf_comm_bill.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::commission {

inline constexpr std::int16_t kRptPPFCommBill = 1213;

class clsPrPPFCommBill : public ui::clsSchemeRpt {
public:
    clsPrPPFCommBill();

    // Set by the bill form before each print.
    dao::Currency cTDSRate;  // percent
    dao::Date GetQtrFrom;
    dao::Date GetQtrUpto;
    PPFBillOrder order = PPFBillOrder::DateAcnt;
    std::int32_t branch = 0;            // 0 or -1: every branch
    std::vector<std::int32_t> tranIds;  // the transactions ticked

    // "dd/mm/yyyy - dd/mm/yyyy", or the end alone when both are of one month number.
    std::string periodText() const;
    // "Old" when the account was passed (or, not yet passed, opened) before the period.
    std::string oldOrNew() const;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override { bills_ = 0; }
    void BeforeGroup(std::int16_t nGrpID) override;

private:
    static quillon::RptDescription describe();
    int bills_ = 0;  // bills begun in this copy
};

}  // namespace kd::commission
