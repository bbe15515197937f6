#pragma once
// The NSC/KVP certificates moved to another post-office branch (1108): a
// line per recorded move, with the holder, the certificate, the branch it
// left, the branch it went to and the day, whatever has become of the
// purchase since; by holder, or a group per family. The count and the face
// value listed close the report.

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::nsckvp {

class clsPrNKIBrTransfered : public clsNKRpt {
public:
    clsPrNKIBrTransfered();

    dao::Date dDateStart;       // moves from this day (zero: no bound)
    dao::Date dDateUpto;        // moves upto this day (zero: no bound)
    std::int32_t nIndv = 0;     // one holder; 0 or less: every one
    std::int32_t nCerName = 0;  // one certificate name (NK_Type); 0 or less: every one
    std::int32_t nFmly = 0;     // one family; 0 or less: every one
    bool bFmlyWise = false;     // a group per stored family, in family name order

    void take(const NKRptChoices& c);

    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;

private:
    static quillon::RptDescription describe();

    std::int32_t count_ = 0;
    dao::Currency denominations_;
};

// The report of mode 2 of the purchase lists' form for the form's choices.
quillon::RptIPrintPtr brTransferedReport(const NKRptChoices& c);

}  // namespace kd::schemes::nsckvp
