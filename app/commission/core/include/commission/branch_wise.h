#pragma once
// Branch-wise commission: the deposits of the ticked schemes in a period,
// per post-office branch and scheme, one line a deposit or summed by month,
// calendar quarter or year, with the commission and the incentive each line
// earns. The rows come from a commission work table of the caller's own
// (Comm_Smry's shape, rebuilt at every refresh), never a shared one.
//
// Every deposit is priced at the rate in force on its own date: a summed
// line whose period spans a change of rate is priced in parts, each part on
// the sum of its deposits at its rate.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::commission {

enum class BranchPeriod { Detail, Monthly, Quarterly, Yearly };

struct BranchCommRequest {
    // The window opens on RD alone.
    bool nsc = false, kvp = false, rd = true, ppf = false, fd = false, mis = false, scss = false;
    bool received = true;
    bool notReceived = true;
    dao::Date from, upto;
    std::int32_t branch = -1;  // 1 or less: every branch
    BranchPeriod period = BranchPeriod::Monthly;
};

// One line: a deposit (Detail) or the sum of a branch's deposits of one
// scheme in one period.
struct BranchCommLine {
    int scheme = 0;
    std::int32_t brncSno = 0;
    std::string acntNo;    // Detail only
    dao::Date depoDate;    // Detail: the deposit's date; else the period's first day
    int period = 0;        // month 1-12, quarter 1-4, 0 for a year or a deposit
    int year = 0;
    dao::Currency depoAmt;
    dao::Currency commission;
    dao::Currency incentive;
};

// The line's period as the list shows it: dd/mm/yyyy, "Mar-2005",
// "July-Sep/2005", "2005".
std::string branchPeriodLabel(BranchPeriod mode, const BranchCommLine& line);
// The list's heading of that column.
std::string branchPeriodCaption(BranchPeriod mode);

// Empties `table` and fills it with the deposits of the request's schemes
// and period, one transaction.
void rebuildBranchComm(const BranchCommRequest& r, const std::string& table, dao::Database& pos = gdbPos);
// The lines of the request from `table`, ordered by branch and period (a
// year, then branch for Yearly), then scheme; irregular receipts never show.
std::vector<BranchCommLine> readBranchComm(const BranchCommRequest& r, const std::string& table,
                                           dao::Database& pos = gdbPos);

// The commission and incentive of one scheme's deposits, each priced at the
// rate in force on its date: deposits at the same rates are priced once on
// their sum (PPF to the rupee). KVP earns the NSC incentive.
struct BranchCommDeposit {
    dao::Date date;
    dao::Currency amount;
};
struct BranchCommEarned {
    dao::Currency commission;
    dao::Currency incentive;
};
BranchCommEarned branchCommEarned(int scheme, const std::vector<BranchCommDeposit>& deposits);

}  // namespace kd::commission
