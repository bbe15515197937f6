#pragma once
// The SCSS matured accounts and the due maturity list (1461, one class for
// both): the accounts closed as Matured, Prematured or Expired with the
// amount paid at closing, in a range of closing dates, or the running
// accounts (extended ones included) with the maturity amount due, in a range
// of maturity dates; each with its post office, deposit, the interest of its
// first broken quarter from the pass date, and status; a group per family or
// subscriber with its totals, and the report's totals. Opened by the
// selection form under codes 1 and 3.

#include <scss/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::scss {

class clsPrSCSSMat : public clsSCSSRpt {
public:
    clsPrSCSSMat();

    // The running accounts and their maturity amount; false: those closed.
    bool bDueList = false;
    bool bFmlyWise = false;   // by family, else by subscriber
    std::int32_t nFmly = 0;   // above 0: that family only
    std::int32_t nIndv = 0;   // above 0: that subscriber only
    dao::Date dStartDate;     // the list's date from (zero: no bound)
    dao::Date dEndDate;       // the list's date upto (zero: no bound)

    void take(const ui::ListRptChoices& c) override;

    // The list's date and amount columns: Mat_Date and Mat_Amt in the due
    // list, AcMat_Date and AcMat_Amt in the matured one.
    const char* dateColumn() const { return bDueList ? "Mat_Date" : "AcMat_Date"; }
    const char* amountColumn() const { return bDueList ? "Mat_Amt" : "AcMat_Amt"; }
    ui::RptWise wise() const { return bFmlyWise ? ui::RptWise::Family : ui::RptWise::Subscriber; }

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    ui::RptGroupRows numbering_;
    ui::RptSum deno_, mat_;  // the deposits, the maturity (or paid) amounts
};

}  // namespace kd::schemes::scss
