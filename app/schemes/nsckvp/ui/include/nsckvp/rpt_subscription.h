#pragma once
// The NSC/KVP subscriber list (1102): a row per purchase with its holder,
// its certificate numbers as compact ranges, its amounts, its maturity (or
// payment) and its joint holder; by holder, by family (a group each) or by
// issue date. And the parameter form behind it and the other purchase lists
// of Reports > NSC / KVP, "frmPrNKISubscription", opened by Menu with a mode.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// The certificate numbers of a purchase as runs: numbers with the same
// prefix (letter case aside) and consecutive trailing digits make one,
// written "<prefix><first>-<last>" with the last shortened by the leading
// characters it shares with the first ("1001-5", "A7-8"); runs are joined
// with ", ". A number without trailing digits stands alone as it is; blank
// ones are left out.
std::string nkCertificateRuns(const std::vector<std::string>& numbers);

// A certificate number as stored, with its book.
struct NkCertNumber {
    std::string book;
    std::string number;
};
// The numbers in the order they print: by book, then by prefix (letter case
// aside), then by the value of the trailing digits, so that 998, 999, 1000
// make one run; numbers alike in all three keep the order given.
std::vector<std::string> nkCertificatesInOrder(std::vector<NkCertNumber> certificates);
// The certificates of purchase `transSno` of holder `indv`, read from the
// scheme file and written as runs in that order.
std::string nkPurchaseCertificates(dao::Database& db, const dao::Variant& indv, std::int32_t transSno);

class clsPrNKISubscription : public clsNKRpt {
public:
    clsPrNKISubscription();

    dao::Date dDateStart;         // issue dates from (zero: no bound)
    dao::Date dDateUpto;          // issue dates upto (zero: no bound)
    std::int32_t nIndv = 0;       // one holder; 0 or less: every one
    std::int32_t nFmly = 0;       // one family; 0 or less: every one
    bool bFmlyWise = false;       // a group per family, in family name order
    bool bIssueDateWise = false;  // outside family mode: in issue date order
    std::int32_t nCerName = 0;    // one certificate name (NK_Type); 0 or less: every one
    bool bMatured = false;        // paid out, before or at maturity (3, 6)
    bool bContinue = false;       // running (1)
    bool bTransfer = false;       // moved to another branch (2)

    void take(const NKRptChoices& c);
    // The states listed, in the order asked; none chosen lists state 0 only.
    std::vector<std::int32_t> statuses() const;

    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    const std::string& certificates();
    struct Joint {
        std::string name;
        std::int16_t relation = 0;
    };
    const Joint& joint();
    // What MATAMT prints and TOTMATAMOUNT adds: the maturity value while the
    // purchase is held, else the amount paid.
    dao::Currency maturityAmount() const;
    bool addressShown() const { return !bFmlyWise || firstOfFamily_; }

    std::int32_t count_ = 0;
    dao::Currency denominations_, maturities_;
    bool firstOfFamily_ = true;
    dao::Variant lastFamily_;
    std::int32_t certsOf_ = -1;
    std::string certs_;
    std::int32_t jointOf_ = -1;
    Joint joint_;
};

// The form of a mode (NkRptMode): its caption, date frame, report number and
// the controls of the mode; mode 4 offers the order and no issue-date
// selection.
ui::RptFormDesc subscriptionFormDesc(std::uint8_t mode);
// The form's values as the reports of `mode` take them.
NKRptChoices subscriptionChoices(const ui::RptParamValues& v, std::uint8_t mode);
// Ok: the report of the mode for the values, printed through the request.
void startSubscriptionReport(std::uint8_t mode, ui::RptRequest& request);
// Reports > NSC / KVP > Subscriber List (0), Matured A/c Detail (1), Branch
// Transferred (2), Maturity Intimation Letter (3), Due Maturity Detail (4):
// a new form each time.
void openSubscriptionForm(std::uint8_t mode);

}  // namespace kd::schemes::nsckvp
