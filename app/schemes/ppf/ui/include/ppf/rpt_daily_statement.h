#pragma once
// The agent's PPF daily statement (1222): one day's transactions of one mode
// with commission, TDS and the net amount paid in; and its form "PPF Daily
// Statement", which lists the same lines in a grid before printing them.

#include <ppf/daily_statement.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFDailyStmt = 1222;

class clsPrPPFDailyStmt : public ui::clsSchemeRpt {
public:
    clsPrPPFDailyStmt();

    dao::Date dDate;
    PPFDailyMode mode = PPFDailyMode::Cash;

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return workTable_; }
    const PPFDailyRates& rates() const { return rates_; }
    // Without the rates file: says so and prints nothing.
    bool Load() override;
    // The totals of the copy printing, kept by the class.
    dao::Currency totalAmount, totalCommission, totalTDS, totalNet;

protected:
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    std::string workTable_;
    PPFDailyRates rates_;
};

ui::RptFormDesc ppfDailyStmtFormDesc();
void startPPFDailyStmt(ui::RptRequest& request);
void openPPFDailyStmtForm();

}  // namespace kd::schemes::ppf
