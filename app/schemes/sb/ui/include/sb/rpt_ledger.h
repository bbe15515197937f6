#pragma once
// The SB account ledger (1403): the transactions of one account within an
// optional range of dates, each with its type and its amount under credit
// (deposits, interest credits) or debit (withdrawals, the closing
// withdrawal), with the credit and debit totals of the rows printed, the
// holder's name and address and the account's number, opening, type,
// branch, balance and balance edit. The ledger is the balance edit and the
// rows dated after it; rows on or before the edit are not printed. Rows in
// the order they were made.

#include <sb/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::sb {

class clsPrSBLedg : public clsSBRpt {
public:
    clsPrSBLedg();

    // The account to print.
    void GetIdno(std::int32_t sbId) { nIdno_ = sbId; }
    // The first and last day printed; the zero date: from the ledger's first
    // row, up to its last (the days DATEFROM and DATEUPTO then print).
    void GetStartDate(dao::Date from) { dStartGiven_ = from.dateOnly(); }
    void GetEndDate(dao::Date upto) { dEndGiven_ = upto.dateOnly(); }

    std::int32_t idno() const { return nIdno_; }
    // The days of the last run (the ledger's first and last row for a bound not given).
    dao::Date startDate() const { return dStart_; }
    dao::Date endDate() const { return dEnd_; }

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    std::int32_t nIdno_ = 0;
    dao::Date dStartGiven_, dEndGiven_;
    dao::Date dStart_, dEnd_;
};

// The form of one opening of Reports > SB > Ledger: the subscriber, the
// grid of his SB accounts (its current row is the one printed; a
// subscriber without one is told "No Entry Found"), the two dates, either
// of which may stay blank; and its Ok.
SBReportOpening sbLedgerOpening();
// The form of one opening of Reports > SB > Branch Transfer: no choices.
SBReportOpening sbBranchTransferOpening();

}  // namespace kd::schemes::sb
