#pragma once
// The RD commission bill (report 1163): one printed line per lodgement lot
// and schedule number with its deposits, commission, TDS on it and net
// deposit, and a footer with the bill's totals, the TDS, the grand total and
// the net commission in words; inside it the penalty and rebate of the
// range's lots (report 1164, clsPrRDSubCommBill).
//
// The lines and totals are those of the bill form: each lot at the rate of
// its own date, the totals worked out from the rows the run reads.

#include <rd/comm_bill.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

class clsPrRdCommBill : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1163;
    static constexpr std::int16_t kSubReportId = 1164;
    explicit clsPrRdCommBill(dao::Database db);

    std::string sBranch;  // the branch's name as the form shows it ("" : every branch)
    dao::Date dtBillDate;
    dao::Date dtFrom, dtUpto;  // the lot dates, both inclusive
    dao::Currency cTDS;        // percent of the commission
    std::int32_t nBranch = 0;  // 0: every branch
    CommBillMode bytDepositMode = CommBillMode::All;

    bool Load() override;

    // The bill's figures as the last Load worked them out.
    const CommBillTotals& totals() const { return totals_; }
    // The current row's line (the last line walked once past the rows).
    const CommBillLine& line() const { return line_; }
    CommBillFilter filter() const;

protected:
    void startCopy() override;
    void accumulateRow() override;

private:
    CommBillTotals totals_;
    CommBillLine line_;
};

class clsPrRDSubCommBill : public ui::clsSchemeRpt {
public:
    explicit clsPrRDSubCommBill(dao::Database db);
    dao::Date dtFrom, dtUpto;
    bool Load() override;
};

}  // namespace kd::schemes::rd
