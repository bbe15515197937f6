#pragma once
// The Daily RD account ledger (1454): every deposit and withdrawal of a range
// of days, account by account in date order, each line with the balance
// before and after it; per account the totals of deposits and withdrawals
// and what was owed by its schedule against what was deposited.
//
// An account's balance opens with GetDlyRDBalance at its first line. Lines
// dated before a forced opening balance that falls inside the range are
// listed without balances and left out of the totals: the forced balance
// replaces them. The totals are of the lines printed, and start again with
// every account and every copy.

#include <dailyrd/rpt_frame.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

inline constexpr std::int16_t kRptDlyRDLdgr = 1454;

class clsPrDlyRDLdgr : public clsDlyRDRpt {
public:
    clsPrDlyRDLdgr();

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    static std::vector<quillon::RptDescToken> accountDaysTokens();

    // What an account's footer reads: the footer prints once the rows have
    // moved on to the next account, so it is taken from the last line printed.
    struct Printed {
        std::int32_t idNo = 0;
        dao::Date openDate, closeDate, lastTranDate;
        // The balance after the last line with the account's withdrawals put
        // back: a closing withdrawal leaves 0 standing, yet the dues were paid.
        dao::Currency deposited;
    };

    // Days from the account's start to `upto` (both counted), stopping at
    // its end date; 0 without a start.
    std::int32_t daysOpen(dao::Date upto) const;
    // What the account owed by `upto` less what was deposited into it, up to
    // its last line: above 0 when it is short, below 0 when ahead.
    dao::Variant shortfall(dao::Date upto) const;

    std::int32_t lastIdNo_ = 0;
    dao::Date obDate_;
    dao::Currency obBase_;
    bool started_ = false;
    dao::Currency obAmt_, cbAmt_;
    dao::Currency crTotal_, drTotal_;
    Printed printed_;
};

// Reports > Daily Collection > Account Ledger: the frame from today to the
// same day a year on; it stays open for the next run. Its Ok.
ui::RptFormDesc dlyRDLdgrForm();
void printDlyRDLdgr(ui::RptRequest& request);

}  // namespace kd::schemes::dailyrd
