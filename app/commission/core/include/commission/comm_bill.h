#pragma once
// The commission bill of NSC, KVP, TD, MIS and SCSS business at one branch
// over a period, in cash or by other modes: each deposit priced at the rate
// in force on its own date (a bill spanning a change of rate carries both
// rates, each on its own rows), and the TDS and education cess of the bill
// date taken off the total (none in a year whose income, received and due,
// stays under the threshold).

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::commission {

// What one bill covers.
struct CommBillQuery {
    std::uint8_t scheme = 0;  // 2 NSC, 3 KVP, 7 TD, 8 MIS, 11 SCSS
    dao::Date from, upto;
    bool cheque = false;      // every mode but cash
    std::int32_t branch = 0;  // 0 or -1: every branch
    std::int32_t agency = 0;  // above 0: that agency's rows only (an agency group's shared file)
};

// One billed deposit.
struct CommBillRow {
    dao::Date tranDate;
    dao::Date passDate;  // decides the rate
    std::string bookNo, rcptNo, acntNo, name;
    std::string pageNo;  // the certificate of an NSC or KVP purchase; "0" otherwise
    dao::Currency amount;
    dao::Currency rate;  // percent, in force on passDate
    dao::Date rateFrom;  // that rate's first day (zero when none was in force)
    dao::Currency commission;
    std::string chkNo, bankName;
    dao::Date chkDate;
    std::int32_t brncSno = 0;
    bool passed = false;  // the account has a passing date (SCSS "New")
};

// The commission rate (percent) of the scheme in force on `date`, with the
// first day of that rate. TD, MIS and SCSS: none before the first row (0);
// NSC and KVP: the first row covers earlier dates.
std::pair<dao::Currency, dao::Date> CommBillRate(std::uint8_t scheme, dao::Date date);

// The bill's deposits in the scheme's order (TD by passing date, MIS and
// SCSS by name, NSC and KVP by name, branch, date, book, receipt and
// registration), each priced. Every value bound.
std::vector<CommBillRow> CommBillRows(dao::Database& pos, const CommBillQuery& q);

// The figures under the rows: what the form shows.
struct CommBillSummary {
    dao::Currency deposit, commission, net, tds, ec, grand;
    dao::Currency netCommission;  // the commission less TDS and cess, as the bill prints it
};
// The TDS, cess and net commission as the printed bill rounds them (below);
// the grand total is the net deposit with the TDS and cess added.
CommBillSummary CommBillFigures(dao::Currency deposit, dao::Currency commission, dao::Currency tdsRate,
                                dao::Currency ecRate);
// The printed bill keeps whole rupees (halves to even): the TDS, and the
// commission less the TDS and cess rounded as one figure, so the two can
// differ by a rupee from the rounded commission less the rounded TDS.
dao::Currency BillTDS(dao::Currency commission, dao::Currency tdsRate);
dao::Currency BillNetCommission(dao::Currency commission, dao::Currency tdsRate, dao::Currency ecRate);
// The cess to the paisa.
dao::Currency BillEC(dao::Currency commission, dao::Currency tdsRate, dao::Currency ecRate);

// A TDS or cess rate as typed: a plain percentage from 0 to 100 with at most
// two decimals; none for a sign, a letter, a blank or more than 100, which a
// bill must never deduct.
std::optional<dao::Currency> BillRateOf(const std::string& typed);

// "April 10 - June 10".
std::string CommBillPeriodText(dao::Date from, dao::Date upto);
// "April-2010".
std::string CommBillMonthText(dao::Date date);
// The calendar quarter holding `day`.
std::pair<dao::Date, dao::Date> CommBillQuarter(dao::Date day);
// "Kisan Vikas Patra(KVP)"; "" for a code without one.
std::string SchemeFullName(std::uint8_t code);

// The bill's report: NSC and KVP 1112 (cash) / 1113, TD and MIS 1360 / 1361;
// SCSS its own design, 1472.
inline constexpr std::int16_t kRptNKCommBill = 1112;
inline constexpr std::int16_t kRptSASCommBill = 1360;
inline constexpr std::int16_t kRptSCSSCommBill = 1472;
std::int16_t CommBillReportId(std::uint8_t scheme, bool cheque);

}  // namespace kd::commission
