#pragma once
// The PPF commission bill: the period the bill form lists (a calendar quarter
// at first, widened or narrowed a month at a time), the commission on the
// deposits billed, each at the rate in force on its own date, the tax taken
// off it at the rate in force on the bill date, and the challan details
// written back to the transactions ticked.

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::commission {

struct PPFBillPeriod {
    dao::Date from;
    dao::Date upto;
    bool operator==(const PPFBillPeriod&) const = default;
};

// The calendar quarter holding `day`: 1 April to 30 June for 15 May.
PPFBillPeriod PPFBillQuarterOf(dao::Date day);

// The four period buttons: the start back or on a month, the end back or on
// a month. The start keeps its day (the last of a shorter month); the end
// lands on a month's last day. Narrowing a period of one month does nothing:
// nullopt, as for any step that changes nothing.
enum class PPFBillStep { FromBack, FromOn, UptoBack, UptoOn };
std::optional<PPFBillPeriod> PPFBillStepped(const PPFBillPeriod& p, PPFBillStep step);

// One deposit billed: its date prices it.
struct PPFBillDeposit {
    dao::Date date;
    dao::Currency amount;
};

// The commission on the deposits, each at the PPF agents' rate in force on
// its date (1 % to 30/11/2011, nothing after), in whole rupees, a half to
// the even rupee. Exact until the one rounding.
dao::Currency PPFBillCommission(const std::vector<PPFBillDeposit>& deposits);
// One deposit's share before rounding (for totals kept row by row).
dao::Currency PPFBillShare(const PPFBillDeposit& deposit);
// Whole rupees, a half to the even rupee.
dao::Currency PPFBillRupees(dao::Currency amount);

// The tax proposed for a bill made on `billDate`: the TDS rate in force
// then, with the education cess on it where one was levied (10 % and 3 %
// cess from 1/6/2007 gives 10.30); 0 when no rate is in force or the bill
// date's year, received and due, stays under the threshold.
dao::Currency PPFBillTdsRate(dao::Date billDate);
// The tax on the commission at `rate` %, and what is left of the commission
// after it, each in whole rupees on its own (125 at 10: 12.00 and 112.00).
dao::Currency PPFBillTds(dao::Currency commission, dao::Currency rate);
dao::Currency PPFBillBalance(dao::Currency commission, dao::Currency rate);

// The rate box as typed: a number from 0 to 100 with at most two decimals.
std::optional<dao::Currency> PPFBillRateOf(const std::string& text);

// ---- the transactions listed ---------------------------------------------

enum class PPFBillOrder { DateAcnt, AcntDate };

struct PPFBillQuery {
    PPFBillPeriod period;
    PPFBillOrder order = PPFBillOrder::DateAcnt;
    std::int32_t branch = 0;  // 0 or -1: every branch
    // Only these transactions (the rows ticked); empty: every one listed.
    std::vector<std::int32_t> tranIds;
};

// The SELECT ... FROM of the bill's rows, no condition: every column the
// bill and the form read, and DepoAmt, LoanRepayAmt, LoanIntAmt (each the
// amount when the row is of that kind, else 0).
extern const char* const kPPFBillColumns;
// The order of the rows by their output names: branch, then date and
// account or account and date.
std::string PPFBillOrderBy(PPFBillOrder order);

// The deposits, loan repayments and loan interest payments of the period
// (no dishonoured cheque), of the current agency in a group: the SQL and
// its bound values.
struct PPFBillSql {
    std::string sql;
    std::vector<dao::Variant> params;
};
PPFBillSql PPFBillTransactions(const PPFBillQuery& q);

// ---- the challan details -------------------------------------------------

inline constexpr int kChallanNoWidth = 12;

// One row's challan details as typed: the number, and the date's text ("" for none).
struct PPFChallanEntry {
    std::int32_t tranId = 0;
    std::string chlnNo;
    std::string chlnDate;
};

// Why a row's challan details cannot be stored ("" when they can): a number
// over 12 characters, a date that is no dd/mm/yyyy date or before 1950.
// `serial` names the row.
std::string CheckPPFChallan(const PPFChallanEntry& e, int serial);

// Stores the number and date of every entry in one transaction (a blank
// date stores none); an entry whose transaction is gone is passed over.
// Checks every entry first (serials[i] names entry i): on a refusal nothing
// is written and its text comes back. "" when stored.
std::string SavePPFChallans(const std::vector<PPFChallanEntry>& entries, const std::vector<int>& serials);

}  // namespace kd::commission
