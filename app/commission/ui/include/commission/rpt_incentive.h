#pragma once
// The incentive printouts of Incentive Maintenance: the deposits (1263), the
// yearly summary (1264), the quarterly summaries by receipt state
// (1258-1261) and the challan of one calendar quarter month by month (1262
// all schemes, 1273 SAS, 1274 RD, 1275 PPF). Totals, counters and the
// challan's running figures come from the rows each copy walks.

#include <commission/incentive_challan.h>
#include <commission/incentive_summary.h>
#include <commission/print_hooks.h>

#include <ui/rptclass.h>
#include <ui/rptlayout.h>

#include <quillon/rpt_ids.h>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace kd::commission {

// What the window hands its Print: its tables and choices, the quarterly
// report's name, and where it keeps its layouts and print setup.
struct IncvPrintRequest {
    IncvTables tables;
    IncvChoice choice;
    int challanOption = 0;
    std::string reportName;
    ui::RptLayoutChoice* layout = nullptr;  // nullptr: the report's first layout
    quillon::clsRptPrintParams params;
    QWidget* parent = nullptr;
};

// The view a report number prints.
IncvMode incvModeOf(std::int16_t reportId);

class clsPrIncvSmry : public ui::clsSchemeRpt {
public:
    // The view and the scheme footers' totals follow the report number.
    explicit clsPrIncvSmry(std::int16_t reportId);

    void GetRptName(std::string name) { rptName_ = std::move(name); }
    void GetDateRange(std::string text) { dateRange_ = std::move(text); }
    void GetSchemeStr(std::string text) { schemeStr_ = std::move(text); }
    void GetChallanOpt(int option) { kind_ = incvChallanKindOf(option); }
    // The rows of the view: the window's tables under its filter.
    void GetIncvSmry(const IncvTables& tables, const IncvFilter& filter);
    // The challan's quarter and what it claims for it.
    void GetChallanDtl(const IncvChallanClaim& claim, int year, int quarter);

    IncvMode mode() const { return mode_; }
    IncvChallanKind kind() const { return kind_; }
    const IncvChallanClaim& claim() const { return claim_; }
    int quarter() const { return quarter_; }
    int year() const { return year_; }
    const IncvTables& tables() const { return tables_; }
    const std::string& rptName() const { return rptName_; }
    const std::string& dateRange() const { return dateRange_; }
    const std::string& schemeStr() const { return schemeStr_; }
    // The totals of the rows walked in this copy.
    const IncvTotals& totals() const { return totals_; }
    const IncvChallanMonth& month() const { return month_; }
    const IncvChallanMonth& running() const { return running_; }
    // The premature RD deposits of the challan's quarter (read once a run).
    const IncvPremature& premature();

protected:
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe(IncvMode mode);

    IncvMode mode_ = IncvMode::Challan;
    IncvChallanKind kind_ = IncvChallanKind::AllSchemes;
    std::string rptName_, dateRange_, schemeStr_;
    IncvTables tables_;
    IncvChallanClaim claim_;
    int year_ = 0, quarter_ = 0;
    IncvTotals totals_;
    IncvChallanMonth month_, running_;
    std::optional<IncvPremature> premature_;
};

// The report a request prints, its rows and figures given.
std::shared_ptr<clsPrIncvSmry> makeIncvReport(std::int16_t reportId, const IncvPrintRequest& request);

// The service behind printHooks().incentive: the request's report to the preview.
std::shared_ptr<CommissionPrint> makeIncvPrintService();

}  // namespace kd::commission
