#pragma once
// The TD (1471) and MIS (1470) commission certificates: every account of the
// scheme passed in one calendar month, its deposit, the commission on it at
// the rate of its pass date and the net deposit; the foot carries the
// totals, the tax on the commission total and what is left, in figures and
// words. One description; the two schemes differ only in the kind below.

#include <commission/comm_certificate.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::commission {

// What sets one certificate apart from the other.
struct CommCertKind {
    std::int16_t reportId = 0;
    std::uint8_t scheme = 0;
    const char* caption = "";
    // The rows in account-number order.
    const char* acntOrder = "Acnt_No";
    // MONTH and AGENTNAME in capitals (the name trimmed).
    bool capitals = false;
    // DATE as the text dd-Mmm-yy rather than the date itself.
    bool dateAsText = false;
    // AGENCYCODE: the agency's RD authority number, else its agency code.
    bool rdAuthority = false;
    // COMMFIG and GRNDTOTCOMM: the commission total rounded to this step.
    double commStep = 1;
    // BRNC_NAME and DEPO_NAME are answered.
    bool branchAndDepositor = false;
};
const CommCertKind& tdCommCertKind();
const CommCertKind& misCommCertKind();

class clsprCommCert : public ui::clsSchemeRpt {
public:
    explicit clsprCommCert(const CommCertKind& kind);

    std::uint8_t bytMonth = 0;
    std::int16_t iYear = 0;
    // 0 by pass date, 1 by the holder's name, 2 by account number.
    std::uint8_t iOrderBy = 0;
    // The tax on the commission total, and the cess on it (percent).
    dao::Currency sTDSRate;
    dao::Currency sECRate;

    const CommCertKind& kind() const { return kind_; }
    // The current row's figures, and those of the rows walked so far.
    const CertDeposit& row() const { return row_; }
    const CertDeposit& totals() const { return totals_; }
    std::int32_t rowsWalked() const { return rows_; }
    CertFooter footer() const { return CertFooterOf(totals_.commission, {sTDSRate, sECRate}); }

    void OnDetail() override;
    // The certificate's own items answer before the agency's header items.
    dao::Variant GetFldValue(const std::string& sText) override;

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    const CommCertKind& kind_;
    CertDeposit row_;
    CertDeposit totals_;
    std::int32_t rows_ = 0;
};

class clsprFDCommCert : public clsprCommCert {
public:
    clsprFDCommCert() : clsprCommCert(tdCommCertKind()) {}
};

class clsprMISCommCert : public clsprCommCert {
public:
    clsprMISCommCert() : clsprCommCert(misCommCertKind()) {}
};

}  // namespace kd::commission
