#pragma once
// The TD maturity intimation letters (1308): a letter per subscriber, or per
// family, each on a page of its own, listing the running deposits that
// mature in the chosen days in order of maturity, each with its maturity
// amount, and the letter's totals, signed for the agency.

#include <td/rpt_frame.h>

#include <ui/rptletters.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

class clsPrFDMatInti : public clsFDRpt {
public:
    clsPrFDMatInti();

    std::int32_t nIndv = 0;  // one subscriber; 0 or less: every one
    std::int32_t nFmly = 0;  // one family; 0 or less: every one
    bool bFmlyWise = false;  // a letter per stored family, else per subscriber
    dao::Date dStartDate;    // maturing from (zero: no bound)
    dao::Date dEndDate;      // maturing upto (zero: no bound)

    void take(const FDRptChoices& c) override;

    // FD_Amt + Mat_IntBal in whole rupees, halves to the even rupee.
    dao::Currency maturityAmount() const;

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override { ++sno_; }

private:
    static quillon::RptDescription describe();
    ui::RptLetterPages pages_;
    std::int32_t sno_ = 0;  // the account's place in its letter
    dao::Currency totDeno_, totMat_;
};

}  // namespace kd::schemes::td
