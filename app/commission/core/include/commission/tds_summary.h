#pragma once
// The yearly TDS summary: for each financial year and each TDS rate in force
// during it, the commission and incentive received and the tax deducted on
// them. Built from the receipts (Comm_Recv, Incv_Recv) into a work table of
// the caller's run, never a table another window shares.

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <map>

namespace kd::commission {

struct FinYear {
    int begin = 0;  // the calendar year of its April
    int end = 0;
};

// April to December belong to the year that starts that April; January to
// March to the one that started the April before.
FinYear finYearOf(dao::Date date);

// Whether tax is deducted in a financial year, as the summary decides it for
// every window that shows TDS: the year's income (the commission and
// incentive received in it) above the yearly amount in force on its last
// receipt day. A year without receipts bears none; so does a day without a
// date. The receipts are those the summary counts (this agency's in a group).
class TdsYears {
public:
    static TdsYears of(dao::Database& pos, dao::Database& rates = kd::gdbRates);
    bool taxed(dao::Date day) const;
    // The terms in force on `day` when its year is taxed; all zero otherwise.
    data::rules::TdsTerms termsOn(dao::Date day, dao::Database& rates = kd::gdbRates) const;
    // The yearly amount the year is measured against (0 for a year without receipts).
    dao::Currency threshold(const FinYear& year) const;

private:
    struct Year {
        dao::Currency income, threshold;
    };
    std::map<int, Year> years_;
};

// The summary's rows as the work table holds them (the fields of TDS_Smry).
data::TableDesc tdsSummaryDesc();

// Fills `table` (of tdsSummaryDesc's shape, in `pos`) with the summary, one
// transaction: whatever it held goes. One row per financial year and rate:
// FinYearB/FinYearE, TDS_Rate, Min_TDSAmt (the year's income up to which
// nothing is deducted), Comm_Recv, Incv_Recv, Income and TDS_DUD.
//
// A day's receipts form one income; each day takes the rate row in force on
// it (rates database). When the year's income is above the yearly amount in
// force on its last receipt day, each day of positive income bears rate % of
// it plus the education cess on that tax, to four decimals; otherwise the
// year bears none. A day before the first rate row gets rate 0 and no tax.
// In an agency group (gbGroupMode) only the receipts of gnAgntSno count, and
// those of no known agency (Agnt_Sno 0), which count for every agency.
// Receipts without a date fall in no year: they form one row of their own,
// year 0 - 0, rate 0, no tax, so that what was received still shows.
void RebuildTDSSmry(dao::Database& pos, const std::string& table, dao::Database& rates = kd::gdbRates);

}  // namespace kd::commission
