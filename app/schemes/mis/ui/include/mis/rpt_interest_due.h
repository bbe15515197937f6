#pragma once
// The MIS interest due list (1359): as of the "Interest On" date, the
// running accounts on which a monthly payout or more has fallen due and not
// been drawn, each with its joint holders, the day interest is due from,
// the months due, one month's interest and the interest due; totals of both
// per family, subscriber or branch (account-wise for the whole list) and for
// the report. Opened by the selection form under code 5.

#include <mis/interest_due.h>
#include <mis/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <map>
#include <string>

namespace kd::schemes::mis {

class clsPrMISDueIntList : public clsMISRpt {
public:
    clsPrMISDueIntList();

    std::int32_t nIndv = 0;    // above 0: that subscriber only
    std::int32_t nFmly = 0;    // above 0: that family only
    std::int32_t nBranch = 0;  // above 0: that branch only
    std::string sAcnt;         // one account number; blank: every account
    ui::RptWise wise = ui::RptWise::Subscriber;
    // The "Interest On" date: interest is counted up to it (zero: today).
    dao::Date dDateUpto;

    void take(const ui::ListRptChoices& c) override;

    // The day interest is counted to in this run.
    dao::Date interestOn() const;
    // The current row's due interest (looked up as the rows are walked).
    const MISDueInterest& due() const { return due_; }

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    dao::Date asOf_;  // interestOn() at Load
    std::map<std::int32_t, MISDueInterest> dues_;  // the run's accounts with interest due
    MISDueInterest due_;
    ui::RptSum tot_, month_;  // the interest due, one month's interest
};

}  // namespace kd::schemes::mis
