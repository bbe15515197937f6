#pragma once
// frmPrCommission, "Commission And Incentive Details": the options of the
// commission and incentive details of one scheme, run to the preview. The
// arrangement picks the report: by deposit date, individual, family or
// branch the commission details (1283); "Lot Wise Detail" the RD lot-wise
// detail (1469), which the RD package makes (lotWiseDetailReport).

#include <kit/services.h>
#include <ui/rptparams.h>

#include <dao/value.h>
#include <quillon/rpt_iprint.h>

#include <cstdint>
#include <optional>

namespace kd::commission {

constexpr std::int16_t kRptCommissionDetails = 1283;
constexpr std::int16_t kRptLotWiseDetail = 1469;

// The names of the form's values.
namespace prcomm {
constexpr const char* Arrangement = "Arrangement";
constexpr const char* DateWise = "Deposit Date Wise";
constexpr const char* IndvWise = "Individual Wise";
constexpr const char* FmlyWise = "Family Wise";
constexpr const char* BranchWise = "Branch Wise";
constexpr const char* LotWise = "Lot Wise Detail";
constexpr const char* Individual = "qdbSubscriber";
constexpr const char* Family = "qdbFamily";
constexpr const char* Branch = "qdbBrnch";
constexpr const char* Period = "Period";
constexpr const char* Detailed = "Detailed";
constexpr const char* Monthly = "Monthly";
constexpr const char* Quarterly = "Quarterly";
constexpr const char* Yearly = "Yearly";
constexpr const char* From = "mhdStartDate";
constexpr const char* Upto = "mhdDateUpto";
constexpr const char* Incentive = "chkIncv";
constexpr const char* Certificate = "qdbCerName";
}  // namespace prcomm

// What OK hands the report class. A picker not shown passes nothing (its
// "none"): a family chosen once never narrows an individual-wise run.
struct PrCommissionOptions {
    std::uint8_t iScheme = 0;
    bool bIncv = false;
    std::uint8_t bRptType = 0;  // months to a period: 0 a line a deposit, 1, 3 or 12
    std::uint8_t bytOrder = 1;  // 1 date, 2 individual, 3 family, 4 branch (the commission details only)
    std::int16_t nFmly = 0;
    std::int16_t nIndv = 0;
    std::int16_t nBranch = -1;  // -1: every branch
    dao::Date dDateStart;
    dao::Date dDateUpto;
    std::optional<std::int16_t> nCerName;  // NSC / KVP only
    bool operator==(const PrCommissionOptions&) const = default;
};

// A details report on the open agency, narrowed by the options: the RD
// package provides the lot-wise detail (1469); the commission register
// (1283) comes with the commission bills (printHooks().register_).
struct DetailsReportMaker {
    virtual ~DetailsReportMaker() = default;
    virtual quillon::RptIPrintPtr make(const PrCommissionOptions& options) = 0;
};
kit::ServiceSlot<DetailsReportMaker>& lotWiseDetailReport();

ui::RptFormDesc prCommissionFormDesc(std::uint8_t scheme);
PrCommissionOptions prCommissionOptions(std::uint8_t scheme, const ui::RptParamValues& values);
void startPrCommission(std::uint8_t scheme, ui::RptRequest& request);

// Menu: a new window for the scheme; nullptr for a code no scheme has.
ui::frmRptParams* openPrCommission(std::uint8_t scheme);

}  // namespace kd::commission
