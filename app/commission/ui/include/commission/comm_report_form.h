#pragma once
// FrmPrCommissionRpt, "Commission Report": one month or a date range, the
// schemes, the report option and the print selection; Ok collects the
// agency's business of the period and prints the commission report (1473)
// to the preview. The form stays open for further runs.

#include <ui/rptparams.h>

namespace kd::commission {

// The names of the form's values.
namespace commrpt {
constexpr const char* Option = "RptOption";
constexpr const char* Detail = "Detail Report";
constexpr const char* SchemeWise = "Scheme Wise";
constexpr const char* Summary = "Summary";
constexpr const char* Depo = "ChkDepo";
constexpr const char* TDS = "ChkTDS";
constexpr const char* Commission = "ChkCommission";
constexpr const char* Type = "RptType";
constexpr const char* ForMonth = "For Month";
constexpr const char* ForYear = "For Financial Year";
constexpr const char* Month = "DtMonth";
constexpr const char* From = "DTYearFrom";
constexpr const char* Upto = "DTYearUpto";
// The scheme boxes, in the order of CommRptScheme.
inline constexpr const char* kSchemeBoxes[] = {"chkKVP", "chkPPF", "chkRD", "chkSCSS", "chkNSC", "chkFD", "chkMIS"};
}  // namespace commrpt

ui::RptFormDesc commReportFormDesc();
void startCommReport(ui::RptRequest& request);

// Reports > Commission Report: a new window each time.
ui::frmRptParams* openCommReport();

}  // namespace kd::commission
