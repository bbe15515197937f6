#pragma once
// What the matured and due maturity lists (1107) and the certificate detail
// (1103) share: the choices they filter by, whether they list the purchases
// paid out or those still running, the copy's count and totals, and each
// purchase's certificate runs.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

class clsNKMaturityList : public clsNKRpt {
public:
    dao::Date dDateStart;       // paid or maturing from (zero: no bound)
    dao::Date dDateUpto;        // paid or maturing upto (zero: no bound)
    std::int32_t nIndv = 0;     // one holder; 0 or less: every one
    std::int32_t nFmly = 0;     // one family; 0 or less: every one
    bool bFmlyWise = false;     // a heading per family
    std::int32_t nCerName = 0;  // one certificate name (NK_Type); 0 or less: every one
    std::uint8_t nRpt = NkRptMode::DueMaturity;  // 1: paid out; anything else: running

    bool paidOut() const { return nRpt == NkRptMode::Matured; }
    // The columns the range, the order and the amounts refer to.
    const char* dateColumn() const { return paidOut() ? "NK_PrematDate" : "NK_MaturityDate"; }
    const char* amountColumn() const { return paidOut() ? "NK_PrematAmt" : "NK_MaturityAmount"; }

    // The count and totals of the copy so far.
    std::int32_t count() const { return count_; }
    const dao::Currency& deposited() const { return deposited_; }
    const dao::Currency& paid() const { return paid_; }
    // The current purchase's certificates as runs, read once a purchase.
    const std::string& certificates();

protected:
    explicit clsNKMaturityList(quillon::RptDescription description);
    // The items every such list answers alike: the title (`paidTitle` or
    // `runningTitle`), the two changing headings, the purchase's columns,
    // its certificate runs, and the copy's count and totals.
    static void addListTokens(quillon::RptDescription& d, const char* paidTitle, const char* runningTitle);
    // The statuses listed (paid out or running) and the choices' filters.
    void addListConditions(ui::RptFilter& f) const;
    // The choices every such list takes from the form.
    void takeChoices(const NKRptChoices& c);
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    std::int32_t count_ = 0;
    dao::Currency deposited_, paid_;
    std::int32_t certsOf_ = -1;
    std::string certs_;
};

}  // namespace kd::schemes::nsckvp
