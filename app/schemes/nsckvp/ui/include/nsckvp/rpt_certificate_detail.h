#pragma once
// The NSC/KVP certificate detail (1103): a line per purchase with its
// certificates, its deposit and what it pays, without the holder's address.
// nRpt 1 lists the purchases paid out (at maturity or before it) with the
// day and amount paid; any other nRpt the running ones with their maturity.
// By holder or by family (a heading each); the count and totals at the end.
// Printed from the Matured A/c Detail and Due Maturity Detail modes of
// "frmPrNKISubscription", as their "Certificate Detail" print choice.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

inline constexpr std::int16_t kRptNKICertificateDetl = 1103;

class clsPrNKICertificateDetl : public clsNKRpt {
public:
    clsPrNKICertificateDetl();

    dao::Date dDateStart;       // paid or maturing from (zero: no bound)
    dao::Date dDateUpto;        // paid or maturing upto (zero: no bound)
    std::int32_t nIndv = 0;     // one holder; 0 or less: every one
    std::int32_t nFmly = 0;     // one family; 0 or less: every one
    bool bFmlyWise = false;     // a heading per family
    std::int32_t nCerName = 0;  // one certificate name (NK_Type); 0 or less: every one
    std::uint8_t nRpt = NkRptMode::DueMaturity;  // 1: paid out; anything else: running

    bool paidOut() const { return nRpt == NkRptMode::Matured; }
    // The columns the range, the order and the amounts refer to.
    const char* dateColumn() const { return paidOut() ? "NK_PrematDate" : "NK_MaturityDate"; }
    const char* amountColumn() const { return paidOut() ? "NK_PrematAmt" : "NK_MaturityAmount"; }

    void take(const NKRptChoices& c);

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    const std::string& certificates();

    std::int32_t count_ = 0;
    dao::Currency deposited_, paid_;
    std::int32_t certsOf_ = -1;
    std::string certs_;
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
