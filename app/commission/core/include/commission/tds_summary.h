#pragma once
// The yearly TDS summary: for each financial year and each TDS rate in force
// during it, the commission and incentive received and the tax deducted on
// them. Built from the receipts (Comm_Recv, Incv_Recv) into a work table of
// the caller's run, never a table another window shares.

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tds_years.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <map>

namespace kd::commission {

// The years' taxing is decided in one place for every window that shows TDS.
using data::rules::FinYear;
using data::rules::finYearOf;
using data::rules::TdsYears;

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
