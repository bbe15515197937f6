#pragma once
// Report 1469, the RD lot-wise commission detail: one line per lodgement lot
// (its number, deposit date and amount, the commission, incentive and tax
// deducted on it at the rates of its date, as the lot's ASLAAS-6 schedule
// works them out) and report totals.

#include <rd/aslaas_schedule.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>

namespace kd::schemes::rd {

class clsPrRDLotWiseDetail : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1469;
    explicit clsPrRDLotWiseDetail(dao::Database db);

    // The lots' deposit dates, both inclusive; the zero date: no bound.
    dao::Date dDateStart;
    dao::Date dDateUpto;

    // "From : dd/mm/yyyy Upto : dd/mm/yyyy", either bound alone, or "".
    std::string dateRangeText() const;

protected:
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::rd
