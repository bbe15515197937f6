#pragma once
// The RD month-wise lists of new accounts:
//   1165  the accounts opened (or passed) in one month, with the month's
//         prematured accounts printed below them as a sub-report;
//   1166  the accounts prematured (closed before maturity) in one month;
//   1167  the accounts opened (or passed) in a quarter or four-month period,
//         with what each paid in every month of it.
// The form sets the public properties before each print.

#include <rd/month_periods.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::rd {

class clsPrRDMWAcnt : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kMonthlyId = 1165;
    static constexpr std::int16_t kPrematuredId = 1166;
    static constexpr std::int16_t kPeriodId = 1167;

    explicit clsPrRDMWAcnt(dao::Database db);

    bool bPrematured = false;   // monthly: the prematured list instead of the new accounts
    std::uint8_t bytMonth = 0;  // 1-12
    std::uint8_t nOrderBy = 0;  // 0 date, 1 name, 2 account number, 3 card number
    std::int16_t iYear = 0;
    bool bMonth = true;
    bool bPassAccount = true;   // by Pass_Date; false: by Open_Date
    bool bQuarter = false;
    bool bFourMonth = false;
    std::uint8_t bytQtrNo = 1;
    std::uint8_t bytFourMonth = 1;

    // The report number the properties print: 1165, 1166 or 1167.
    std::int16_t reportNumber() const;
    // The months of the period version (empty for the monthly one).
    std::vector<int> periodMonths() const;

    bool Load() override;
    // The month's prematured accounts, whatever the sub-report item.
    quillon::RptIPrintPtr GetCallBackObject(std::int16_t nSubRptID) override;

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;
};

}  // namespace kd::schemes::rd
