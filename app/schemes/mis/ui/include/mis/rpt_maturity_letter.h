#pragma once
// The MIS maturity intimation letters (1358): a letter per subscriber, or
// per family, each on a page of its own, listing the running accounts that
// mature in the chosen days in order of maturity, each with its deposit and
// maturity amount, and the letter's totals, signed for the agency. Opened by
// the selection form under code 4.

#include <mis/rpt_frame.h>

#include <ui/rptletters.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

class clsPrMISMatInti : public clsMISRpt {
public:
    clsPrMISMatInti();

    ui::RptWise wise = ui::RptWise::Subscriber;  // Family: a letter per family; Account: by account number
    std::int32_t nFmly = 0;  // above 0: that family only
    std::int32_t nIndv = 0;  // above 0: that subscriber only
    std::string sAcnt;       // one account number; blank: every account
    dao::Date dStartDate;    // maturing from (zero: no bound)
    dao::Date dEndDate;      // maturing upto (zero: no bound)

    void take(const ui::ListRptChoices& c) override;

    bool familyWise() const { return wise == ui::RptWise::Family; }
    // Mat_Amt in whole rupees, halves to the even rupee.
    dao::Currency maturityAmount() const;

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override { run_.row(); }

private:
    static quillon::RptDescription describe();

    ui::RptLetterRun run_;
};

}  // namespace kd::schemes::mis
