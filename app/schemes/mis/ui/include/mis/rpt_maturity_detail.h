#pragma once
// The MIS matured accounts and the due maturity list (1354, one class for
// both): the accounts closed as Matured, Prematured or Expired with the
// amount paid at closing, in a range of closing dates, or the running
// accounts with the maturity amount due, in a range of maturity dates; each
// with its post office, deposit, one month's interest and status, a group
// per family or subscriber (account-wise one for the whole list) with its
// totals, and the report's totals. Opened by the selection form under
// codes 1 and 3.

#include <mis/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

class clsPrMISMat : public clsMISRpt {
public:
    clsPrMISMat();

    // The running accounts and their maturity amount; false: those closed.
    bool bDueList = false;
    dao::Date dStartDate;     // the list's date from (zero: no bound)
    dao::Date dEndDate;       // the list's date upto (zero: no bound)
    std::int32_t nIndv = 0;   // above 0: that subscriber only
    std::int32_t nFmly = 0;   // above 0: that family only
    std::string sAcnt;        // one account number; blank: every account
    ui::RptWise wise = ui::RptWise::Subscriber;  // Account, Family or Subscriber

    void take(const ui::ListRptChoices& c) override;

    // The list's date and amount columns: Mat_Date and Mat_Amt in the due
    // list, AcMat_Date and AcMat_Amt in the matured one.
    const char* dateColumn() const { return bDueList ? "Mat_Date" : "AcMat_Date"; }
    const char* amountColumn() const { return bDueList ? "Mat_Amt" : "AcMat_Amt"; }

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    ui::RptGroupRows numbering_;
    ui::RptSum deno_, amount_;  // the deposits, the maturity (or paid) amounts
};

}  // namespace kd::schemes::mis
