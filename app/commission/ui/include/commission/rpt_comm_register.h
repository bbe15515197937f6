#pragma once
// clsPrCommission, the commission register (1283): one scheme's deposits
// with the commission, incentive and tax each earns at the rates in force on
// its own date, a line a deposit or summed by month, quarter or year, in
// deposit-date, individual, family or branch order. Each run makes its own
// work table; the totals are those of the rows printed.

#include <commission/pr_commission.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::commission {

class clsPrCommission : public ui::clsSchemeRpt {
public:
    clsPrCommission();

    dao::Date dDateStart;       // zero: open at the start
    dao::Date dDateUpto;        // zero: open at the end
    std::uint8_t bytOrder = 1;  // 1 deposit date, 2 individual, 3 family, 4 branch
    std::uint8_t iScheme = 0;   // 2 NSC/KVP, 5 RD, 6 PPF, 7 TD, 8 MIS, 11 SCSS
    std::uint8_t bRptType = 0;  // 0 detailed, 1 monthly, 3 quarterly, 12 yearly
    std::int16_t nIndv = 0;
    std::int16_t nFmly = 0;
    std::int16_t nBranch = 0;
    std::int16_t nCerName = 0;  // NSC/KVP: the certificate kind, 0 every kind
    bool bIncv = false;

    // The run's rows (empty before the first run).
    const std::string& workTable() const { return rows_; }
    bool detailed() const { return bRptType == 0; }
    // "Branch : <name>" of the branch master; "" for a branch it lacks.
    std::string branchName(std::int32_t brncSno);

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    void build();

    std::string rows_;
    dao::Recordset branches_;
};

// What the details form's register button makes from its options.
std::shared_ptr<clsPrCommission> makeCommRegister(const PrCommissionOptions& o);

}  // namespace kd::commission
