#pragma once
// The TD interest due list (1309): as of the "Interest On" date, the running
// accounts on which a year's interest or more has fallen due and not been
// drawn, each with the yearly interest dates passed, the day interest is due
// from and the interest due; totals per family (or subscriber) and for the
// report.

#include <td/interest_due.h>
#include <td/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::td {

class clsPrFDIntDueList : public clsFDRpt {
public:
    clsPrFDIntDueList();

    std::int32_t nIndv = 0;  // one subscriber; 0 or less: every one
    std::int32_t nFmly = 0;  // one family; 0 or less: every one
    bool bFmlyWise = false;  // a group per family, else per subscriber
    // The "Interest On" date: interest is counted up to it (zero: today).
    dao::Date dDateUpto;

    void take(const FDRptChoices& c) override;

    // The day interest is counted to in this run.
    dao::Date interestOn() const;
    // The current row's due interest (worked out as the rows are walked).
    const TDDueInterest& due() const { return due_; }

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    dao::Date asOf_;  // interestOn() at Load
    TDDueInterest due_;
    ui::RptSum tot_;  // the interest due
};

}  // namespace kd::schemes::td
