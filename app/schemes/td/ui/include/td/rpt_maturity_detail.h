#pragma once
// The TD withdrawn and matured accounts and the due maturity list (1304, one
// class for both): the accounts closed as Matured, Prematured or Expired with
// the amount paid out, or the running accounts with their maturity value, in
// a range of withdrawal (maturity) dates; a group per family or subscriber
// with its address, telephones and totals, and the report's totals.

#include <td/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

class clsPrFDMat : public clsFDRpt {
public:
    clsPrFDMat();

    std::int32_t nIndv = 0;  // one subscriber; 0 or less: every one
    std::int32_t nFmly = 0;  // one family; 0 or less: every one
    bool bFmlyWise = false;  // a group per family, else per subscriber
    // Rows in Wdrl_Date order alone (the groups still follow bFmlyWise).
    bool bDueMaturityDateWise = false;
    // The running accounts and their maturity value; false: those paid out.
    bool bDueList = false;
    dao::Date dDateFrom;  // Wdrl_Date from (zero: no bound)
    dao::Date dDateUpto;  // Wdrl_Date upto (zero: no bound)

    void take(const FDRptChoices& c) override;

    // What a row pays, in whole rupees (halves to the even rupee): the
    // maturity value in the due list, the amount paid out otherwise.
    dao::Currency rowAmount() const;

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override { ++groupRow_; }

private:
    static quillon::RptDescription describe();

    std::int32_t groupRow_ = 0;  // rows of the current group so far
    std::string grpName_, grpAddress_, grpPhone_;
    ui::RptSum deno_, amount_;  // the deposits, the maturity (or paid) amounts
};

}  // namespace kd::schemes::td
