#pragma once
// The commission report across schemes (report 1473): the rows a run
// collected (CollectCommRptRows), written to the run's work table and printed
// scheme after scheme with each scheme's totals and the report's. The
// report option and the print selection reach it as values: option 1 lists
// the rows; 2 sums each scheme's rows a line a day (a month's report) or a
// month (a range's); 3 gives each scheme's totals alone, a line a scheme.
// The Deposit, TDS (with its cess) and Commission columns print only when
// selected.

#include <commission/comm_report.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::commission {

inline constexpr std::int16_t kRptCommReport = 1473;
inline constexpr const char* kCommReportCaption = "Commission Report";

// The values the report takes, by name: ReportOf, option, bCommission,
// bTDS, bDepo, Validity, AgentName, Add1 to Add4.
class clsPrCommissionRpt : public ui::clsSchemeRpt {
public:
    clsPrCommissionRpt(std::vector<CommRptRow> rows, dao::QueryParams values);

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }
    void BeforeGroup(std::int16_t nGrpID) override;
    // The scheme of the group printing now: its footer prints after the
    // next scheme's first row is read.
    const std::string& groupScheme() const { return groupScheme_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::vector<CommRptRow> rows_;
    std::string table_;
    std::string groupScheme_;
};

}  // namespace kd::commission
