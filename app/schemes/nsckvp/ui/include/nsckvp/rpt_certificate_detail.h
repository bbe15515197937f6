#pragma once
// The NSC/KVP certificate detail (1103): a line per purchase with its
// certificates, its deposit and what it pays, without the holder's address.
// nRpt 1 lists the purchases paid out (at maturity or before it) with the
// day and amount paid; any other nRpt the running ones with their maturity.
// By holder or by family (a heading each); the count and totals at the end.
// Printed from the Matured A/c Detail and Due Maturity Detail modes of
// "frmPrNKISubscription", as their "Certificate Detail" print choice.

#include <nsckvp/rpt_maturity_list.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

inline constexpr std::int16_t kRptNKICertificateDetl = 1103;

class clsPrNKICertificateDetl : public clsNKMaturityList {
public:
    clsPrNKICertificateDetl();

    void take(const NKRptChoices& c);

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

// The print choice of modes 1 and 4 and its options.
inline constexpr const char* kNkPrintAs = "optPrintAs";
inline constexpr const char* kNkPrintHolderDetail = "Holder Detail";
inline constexpr const char* kNkPrintCertificateDetail = "Certificate Detail";

// The form of modes 1 and 4 of "frmPrNKISubscription": the purchase-list
// form of the mode with the print choice: the holder detail (1107, with the
// order choice) or the certificate detail (1103).
ui::RptFormDesc maturityListFormDesc(std::uint8_t mode);
// Ok: the report the print choice names, for the form's values.
void startMaturityListReport(std::uint8_t mode, ui::RptRequest& request);
void openMaturityListForm(std::uint8_t mode);

}  // namespace kd::schemes::nsckvp
