#pragma once
// clsPrCommSmry, the commission maintenance window's printouts: the
// commission summary (1254 to 1257, by the receipt states listed), a line a
// listed deposit with the commission due, received and the difference; and
// the SAS commission certificate (1276), one month's NSC, KVP, MIS, SCSS and
// TD deposits of the window's period and schemes, each in its column with
// the commission at the rate in force on its date, a branch a page when
// asked. Both read the window's own rows into a work table of the run; every
// counter and total is of the rows printed.

#include <commission/print_hooks.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::commission {

inline constexpr std::int16_t kRptCommSummary = 1254;
inline constexpr std::int16_t kRptCommNotReceived = 1255;
inline constexpr std::int16_t kRptCommCorrect = 1256;
inline constexpr std::int16_t kRptCommCorrectOrNot = 1257;
inline constexpr std::int16_t kRptSASCommCert = 1276;

class clsPrCommSmry : public ui::clsSchemeRpt {
public:
    explicit clsPrCommSmry(CommissionPrintRequest request);

    const CommissionPrintRequest& request() const { return request_; }
    bool bSASCommCert() const { return request_.reportId == kRptSASCommCert; }
    // "<Month>-<year>" of the certificate.
    std::string certMonthText() const;

    void BeforeGroup(std::int16_t nGrpID) override;
    void AfterGroup(std::int16_t nGrpID) override;

protected:
    void startRun() override;
    void startCopy() override;

private:
    static quillon::RptDescription describe();
    void buildSummary();
    void buildCertificate();

    CommissionPrintRequest request_;
    std::string rows_;
    int groupsEnded_ = 0;
};

// The window's Print through printHooks().summary: the class on the request,
// to the preview.
std::shared_ptr<CommissionPrint> commSummaryPrint();
// The details form's register button through printHooks().register_.
std::shared_ptr<DetailsReportMaker> commRegisterMaker();

}  // namespace kd::commission
