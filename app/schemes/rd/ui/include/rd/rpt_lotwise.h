#pragma once
// Report 1469, the RD lot-wise commission detail: one line per lodgement lot
// (its number, deposit date and amount, the commission, incentive and tax
// deducted on it at the rates of its date) and report totals.

#include <rd/lot_earnings.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>

namespace kd::rd {

class clsPrRDLotWiseDetail : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1469;
    explicit clsPrRDLotWiseDetail(dao::Database db);

    // The lots' deposit dates, both inclusive; the zero date: no bound.
    dao::Date dDateStart;
    dao::Date dDateUpto;

    void OnDetail() override;

    // The current lot's earnings (worked out as the run reaches it).
    const RDLotEarnings& lotEarnings() const { return lot_; }
    // The report's totals over the lots walked.
    dao::Currency totalAmount() const { return totalAmount_; }
    const RDLotEarnings& totals() const { return totals_; }
    // "From : dd/mm/yyyy Upto : dd/mm/yyyy", either part alone, or "".
    std::string dateRangeText() const;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:

    RDLotEarnings lot_;
    RDLotEarnings totals_;
    dao::Currency totalAmount_;
};

}  // namespace kd::rd
