#pragma once
// Report 1173, the RD commission certificate of one month: a line per
// lodgement lot dated in the month with the number and amount of the
// deposits of accounts passed in the month (new) and before it (old), the
// commission on them at the RD rate of the lot's date and the tax on it at
// the rate and cess in force on the certificate's date (the month's last
// day); the month's totals in figures and words.

#include <commission/comm_certificate.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::rd {

class clsprRDCommCert : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1173;
    explicit clsprRDCommCert(dao::Database db);

    std::uint8_t bytMonth = 0;
    std::int16_t iYear = 0;

    const commission::CertTaxRate& taxRate() const { return tax_; }

    // Only the certificate's own items (and the run's date) answer.
    dao::Variant GetFldValue(const std::string& sText) override;

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;

private:
    commission::CertTaxRate tax_;
};

}  // namespace kd::schemes::rd
