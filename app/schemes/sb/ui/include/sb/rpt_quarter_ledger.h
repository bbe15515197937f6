#pragma once
// The SB quarterly ledger (1406): one account's quarters as the interest
// engine keeps them (opening balance, deposits, withdrawals, interest
// credited, closing balance), a group per financial year with its totals and
// its opening and closing balance, and the run's totals; limited to a range
// of whole financial years when one is given.

#include <sb/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kd::schemes::sb {

// The financial year a quarter starting on `start` belongs to (1 to 4 from
// April to June) and its name ("Jan - March", ...).
int SBFinQuarter(dao::Date start);
std::string SBFinQuarterName(int quarter);

class clsPrSBQtrDtl : public clsSBRpt {
public:
    clsPrSBQtrDtl();

    // The account (SB_IdNo) and the range of its quarters: a 1 April and a
    // 31 March; the zero date sets no bound.
    void GetIdno(std::int32_t id) { nIdNo_ = id; }
    void GetStartYear(dao::Date start) { dStart_ = start; }
    void GetEndYear(dao::Date end) { dEnd_ = end; }

    std::int32_t idNo() const { return nIdNo_; }
    dao::Date startYear() const { return dStart_; }
    dao::Date endYear() const { return dEnd_; }
    // The heading of the range printed.
    std::string rangeText() const;

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;

private:
    static quillon::RptDescription describe();

    std::int32_t nIdNo_ = 0;
    dao::Date dStart_, dEnd_;
    // The year's opening balance (its first quarter's) and closing balance
    // (its last quarter's printed so far).
    dao::Currency yearOpen_, yearClose_;
};

// The first and the last transaction date of an account (of any type);
// nullopt when it has none.
std::optional<std::pair<dao::Date, dao::Date>> SBTranSpan(std::int32_t sbId);

// The form "frmPrSBQtrDtl" of one opening: the subscriber, the grid of his
// SB accounts (the current row is the one printed) and the range of
// financial years of that account's transactions, starting on the whole of
// it; Ok on an empty grid does nothing.
SBReportOpening sbQtrDtlOpening();

}  // namespace kd::schemes::sb
