#pragma once
// frmPrCommCertificate: the month, year, tax rate and order of a TD (Menu 7)
// or MIS (Menu 8) commission certificate, printed to the preview; the form
// stays open for the next month. The tax and cess start at those in force on
// the chosen month's last day and follow the month and year as they change.

#include <commission/rpt_comm_certificate.h>

#include <ui/rptparams.h>

#include <cstdint>
#include <memory>

namespace kd::commission {

namespace prcert {
constexpr const char* Month = "cmbMonths";
constexpr const char* Year = "MhIntInputYear";
constexpr const char* TDSRate = "mhTDSRate";
constexpr const char* ECRate = "mhECRate";
constexpr const char* OrderBy = "optOrderBy";
}  // namespace prcert

// The kind of report type 7 (TD) or 8 (MIS); nullptr for any other.
const CommCertKind* commCertKindOf(std::uint8_t bytRptType);

ui::RptFormDesc commCertificateFormDesc(const CommCertKind& kind);
// The certificate the values ask for (they passed the form's checks).
std::shared_ptr<clsprCommCert> commCertificateOf(const CommCertKind& kind, const ui::RptParamValues& values);

// Menu: a new window for report type 7 or 8; nullptr for any other.
ui::frmRptParams* openCommCertificate(std::uint8_t bytRptType);

}  // namespace kd::commission
