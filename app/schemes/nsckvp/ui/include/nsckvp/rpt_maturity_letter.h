#pragma once
// The NSC/KVP maturity intimation letters (1111): a letter per holder, or
// per family, each on a page of its own, listing the running certificates
// not paid out that mature in the chosen days, with the letter's count and
// totals of face and maturity value, signed for the agency.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

class clsPrNKIMatIntimation : public clsNKRpt {
public:
    clsPrNKIMatIntimation();

    dao::Date dDateStart;       // maturing from this day (zero: no bound)
    dao::Date dDateUpto;        // maturing upto this day (zero: no bound)
    std::int32_t nIndv = 0;     // one holder; 0 or less: every one
    std::int32_t nFmly = 0;     // one family; 0 or less: every one
    bool bFmlyWise = false;     // a letter per stored family, else per holder
    std::int32_t nCerName = 0;  // one certificate name (NK_Type); 0 or less: every one

    void take(const NKRptChoices& c);

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;

private:
    static quillon::RptDescription describe();
    // The family's address line `n` (1 to 4); "" when the family is not stored.
    std::string familyAddress(int n) const;

    int letters_ = 0;  // letters begun in this copy
    std::int32_t count_ = 0;
    dao::Currency denominations_, maturities_;
};

// The report of mode 3 of the purchase lists' form for the form's choices.
quillon::RptIPrintPtr matIntimationReport(const NKRptChoices& c);

}  // namespace kd::schemes::nsckvp
