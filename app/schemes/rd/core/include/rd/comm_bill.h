#pragma once
// The RD commission bill: one line per lodgement lot (and schedule number)
// of a range of lot dates, with its deposits, commission, net deposit,
// penalty and rebate, and the bill's totals.
//
// Each lot is priced at the commission rate in force on its own date. A
// line's commission is rounded to whole rupees, halves to the even rupee;
// the bill's commission is rounded once on the deposits of each rate (a
// bill spanning a change of rate splits there), never summed from the
// lines. The TDS and the grand total are rounded to the rupee, halves up.

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// The deposit modes the bill can keep to (the codes of Depo_By).
enum class CommBillMode : std::uint8_t { All = 1, Cash = 2, Cheque = 3 };

struct CommBillFilter {
    dao::Date from, upto;          // lot dates, both inclusive
    std::int32_t branch = 0;       // 0: every branch
    CommBillMode mode = CommBillMode::All;
    std::int32_t agent = 0;        // above 0: that agency's lots alone (group mode)
};

struct CommBillLine {
    std::int32_t formGrp = 0;
    dao::Date depoDate;
    std::string scheduleNo;        // trimmed; "" when the deposits carry none
    std::int32_t acCnt = 0;        // deposit rows
    dao::Currency depoAmt, pnltAmt, rebateAmt;
    dao::Currency commRate;        // percent, in force on depoDate
    dao::Currency commission;      // whole rupees, halves to even
    dao::Currency netDeposit() const { return depoAmt - commission; }
};

struct CommBillTotals {
    std::int32_t passBooks = 0;
    dao::Currency deposit, commission, netDeposit, penalty, rebate, tds, grandTotal;
};

// The rows of the bill: one per lot, lot date, agency and schedule number,
// undishonoured deposits only. Parameters :From, :Upto (dates), :Branch,
// :Mode and :Agent (Null: no condition).
const dao::QueryDesc& commBillQuery();
dao::QueryParams commBillParams(const CommBillFilter& f);

// The penalty and rebate of each lot of the range (of the agency) that has
// either: columns Form_Grp, PnltAmt, RebateAmt. Parameters :From, :Upto, :Agent.
const dao::QueryDesc& commBillPenaltyQuery();

// `amount` x `ratePercent` / 100 in whole rupees, halves to the even rupee.
dao::Currency commBillCommission(dao::Currency amount, dao::Currency ratePercent);

// A line from a row of commBillQuery(), priced at its lot date's rate.
CommBillLine commBillLineOf(dao::Recordset& row);
std::vector<CommBillLine> commBillLines(dao::Database& db, const CommBillFilter& f);

// The totals of the lines with TDS at `tdsRate` percent of the commission.
CommBillTotals commBillTotals(const std::vector<CommBillLine>& lines, dao::Currency tdsRate);
// TDS and grand total again for another TDS rate (the rest as they are).
void commBillRetax(CommBillTotals& t, dao::Currency tdsRate);

// The TDS rate proposed for a bill dated `billDate`: the tax in force then
// with its education cess (10 % and 3 % cess: 10.30); 0 when none is or
// the bill date's year, received and due, stays under the threshold.
dao::Currency commBillTdsRate(dao::Date billDate);

// The first and last day of the calendar quarter holding `day`.
std::pair<dao::Date, dao::Date> commBillQuarter(dao::Date day);

}  // namespace kd::schemes::rd
