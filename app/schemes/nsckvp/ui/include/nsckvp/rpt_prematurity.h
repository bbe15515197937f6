#pragma once
// The NSC/KVP matured and due maturity detail (1107): a line per purchase
// with its holder, its certificates and what it pays. nRpt 1 lists the
// purchases paid out, at maturity or before it, with the day and amount
// paid; any other nRpt the purchases still running, with their maturity.
// By holder or by family (a heading each), registration number or the date.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

class clsPrNKIPreMatDetail : public clsNKRpt {
public:
    clsPrNKIPreMatDetail();

    dao::Date dDateStart;       // paid or maturing from (zero: no bound)
    dao::Date dDateUpto;        // paid or maturing upto (zero: no bound)
    std::int32_t nIndv = 0;     // one holder; 0 or less: every one
    std::int32_t nFmly = 0;     // one family; 0 or less: every one
    bool bFmlyWise = false;     // a heading per family
    std::uint8_t nOrderBy = 0;  // 0 holder (or family), 1 registration number, 2 the date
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

// Puts the report behind modes 1 and 4 of "frmPrNKISubscription"
// (nkListReportHooks().preMatDetail).
void installPreMatDetailReport();

}  // namespace kd::schemes::nsckvp
