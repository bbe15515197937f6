#pragma once
// The SCSS interest due list (1464): as of the "Interest On" date, the
// running accounts (extended ones included) on which a calendar month or
// more has passed since interest was last credited, or since the pass date,
// and not credited up to maturity; each with its post office, the day
// interest is due from, the months since and the interest due with the
// balance credited and not paid out; totals per family, subscriber or
// branch and for the report. Opened by the selection form under code 5.

#include <scss/interest_due.h>
#include <scss/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <map>
#include <string>

namespace kd::schemes::scss {

class clsPrSCSSDueIntList : public clsSCSSRpt {
public:
    clsPrSCSSDueIntList();

    std::int32_t nIndv = 0;    // above 0: that subscriber only
    std::int32_t nFmly = 0;    // above 0: that family only
    std::int32_t nBranch = 0;  // above 0: that branch only
    std::string sSCSSAcnt;     // one account number; blank: every account
    ui::RptWise wise = ui::RptWise::Subscriber;  // Family, Subscriber or Branch
    // The "Interest On" date: interest is counted up to it (zero: today).
    dao::Date dDateUpto;

    void take(const ui::ListRptChoices& c) override;

    // The day interest is counted to in this run.
    dao::Date interestOn() const;
    const SCSSDueInterest& due() const { return due_; }

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    dao::Date asOf_;  // interestOn() at Load
    std::map<std::int32_t, SCSSDueInterest> dues_;  // the run's accounts with interest due
    SCSSDueInterest due_;
    ui::RptSum tot_;  // the interest due
};

}  // namespace kd::schemes::scss
