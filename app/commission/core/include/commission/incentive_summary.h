#pragma once
// The incentive summary: per scheme, calendar year and quarter the deposit
// total of the qualifying deposits (staged one by one, with their calendar
// quarter, only for the prints that list them), the
// accounts opened, the incentive due (the quarter's deposits at the rate in
// force on its last day, so a rate that starts later never reaches back)
// and the receipt recorded in Incv_Recv. Both tables are work
// tables of the caller's window, never tables another window shares.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <array>
#include <compare>
#include <map>
#include <tuple>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::commission {

// The two work tables of one Incentive Maintenance window.
struct IncvTables {
    std::string staging;  // of incvStagingDesc's shape; "" none made yet
    std::string summary;  // of incvSummaryDesc's shape
};

// The staging rows (the fields of Comm_Smry: Recv_Date holds the account's
// start, Tran_Idno the quarter) and the summary rows (those of Incv_Smry).
data::TableDesc incvStagingDesc();
data::TableDesc incvSummaryDesc();

// The calendar quarter (1 to 4) of a month, and its first and last day.
int calQuarter(int month);
dao::Date quarterFirstDay(int year, int quarter);
dao::Date quarterLastDay(int year, int quarter);

// The schemes in the order the challan and its totals list them.
inline constexpr std::array<std::uint8_t, 7> kIncvSchemes{2, 3, 6, 5, 7, 8, 11};

// Empties both tables and fills the summary again, one transaction: a
// failure leaves them as they were. Summed per quarter as they are read:
// NSC/KVP purchases, honoured PPF and RD deposits of passed accounts, TD, MIS
// and SCSS accounts passed, each with its whole amount in the quarter of its
// passing. In an agency group only this agency's rows (gnAgntSno). Receipts
// are then merged (mergeIncvReceipts). The staging rows are left empty for
// StageIncvDeposits.
void RebuildIncvSmry(dao::Database& pos, const IncvTables& tables);
// Empties the staging rows and stages the deposits again, one transaction;
// with from or before, only those dated from `from` and before `before`.
void StageIncvDeposits(dao::Database& pos, const IncvTables& tables, const std::optional<dao::Date>& from = {},
                       const std::optional<dao::Date>& before = {});

// Puts the receipt of Incv_Recv recorded for each summary row's scheme,
// year and quarter on it (Incv_Idno, Recv_Date, Recv_Amt; of several, the one
// recorded last). Rows without one keep those fields as they were; receipts
// of a quarter without a row are not used. In an agency group this
// agency's receipts and those of no known agency (Agnt_Sno 0 or Null, from
// an upgraded file), its own shown over them. Runs inside the caller's
// transaction.
void mergeIncvReceipts(dao::Database& pos, const std::string& summary, AgencyRules agency = currentAgencyRules());

// ---- the window's choices -----------------------------------------------------

enum class IncvMode { Detailed = 0, Yearly = 1, Quarterly = 2, Challan = 3 };

struct IncvChoice {
    IncvMode mode = IncvMode::Challan;
    std::array<bool, 7> schemes{};  // ticked, in kIncvSchemes order
    std::optional<dao::Date> from, upto;  // Detailed
    std::optional<int> yearFrom, yearUpto;  // Yearly, Quarterly; yearFrom is the challan's year
    int quarter = 0;  // Challan: 1 to 4, 0 none chosen
    bool correct = true, notReceived = true, wrong = true;  // Quarterly receipt boxes
};

// The condition of a view ("" or " WHERE ..."), its values bound.
struct IncvFilter {
    std::string where;
    std::vector<dao::Variant> params;
};
IncvFilter incvFilter(const IncvChoice& c);

// The incentive report a view prints and, for the quarterly view, its name;
// nullopt for the quarterly view with no receipt box ticked (what was set
// before holds). challanOption 0 All Scheme, 1 SAS, 2 RD, 3 PPF.
struct IncvReport {
    std::int16_t id = 0;
    std::optional<std::string> name;
};
std::optional<IncvReport> incvReportOf(const IncvChoice& c, int challanOption);

// ---- the views -------------------------------------------------------------------

struct IncvTotals {
    dao::Currency deposit, incentive, received, excess, regular, less, notReceived;
    // One quarterly or yearly row: D deposited, I due, R received (none: nullopt).
    void add(dao::Currency d, dao::Currency i, std::optional<dao::Currency> r);
};

struct IncvQuarterRow {
    std::uint8_t scheme = 0;
    int year = 0, quarter = 0;
    std::int32_t newAccounts = 0;
    dao::Currency deposit, due;
    bool received = false;  // Incv_Idno above 0
    std::optional<dao::Date> recvDate;
    std::optional<dao::Currency> recvAmt;  // as stored, whether received or not
};
struct IncvYearRow {
    std::uint8_t scheme = 0;
    int year = 0;
    std::int32_t newAccounts = 0;
    dao::Currency deposit, due;
    std::optional<dao::Currency> received;  // none of its quarters has an amount
};
struct IncvDetailRow {
    std::uint8_t scheme = 0;
    std::int32_t indvSno = 0;
    std::string acntNo;
    std::optional<dao::Date> start;
    dao::Date depoDate;
    dao::Currency amount;
    // The holder's name where the page's own reading found it (with the
    // agency open, and the holder on file); the others are named by the caller.
    std::optional<std::string> holder;
};
struct IncvChallanRow {
    int year = 0, month = 0;
    std::array<dao::Currency, 7> amounts;  // kIncvSchemes order, whatever is ticked
    dao::Currency total;
};
// The challan's summary: per scheme the chosen quarter's deposit and incentive due.
struct IncvChallanCell {
    std::optional<dao::Currency> deposit, incentive;
};

struct IncvMonth {
    int year = 0, month = 0;
    auto operator<=>(const IncvMonth&) const = default;  // by year, then month
};

// Ordered by scheme, year and quarter (yearly: scheme and year).
std::vector<IncvQuarterRow> incvQuarterRows(dao::Database& pos, const IncvTables& t, const IncvFilter& f);
std::vector<IncvYearRow> incvYearRows(dao::Database& pos, const IncvTables& t, const IncvFilter& f);
// The detailed view read from the deposits themselves, a page at a time:
// its rows and their sum, counted without grouping them; a page near
// either end of the list read from that end (nullopt: too far from both);
// its months (ascending) with the rows and sum of each, then any rows of it
// in its order (deposit date, scheme, then as stored), the months given
// saying where to look.
struct IncvDetailTotal {
    std::int64_t rows = 0;
    dao::Currency amount;
    // The sources found holding none of the rows, a bit each in the order
    // they are read: a page of the list need not read them again.
    std::uint32_t emptySources = 0;
};
IncvDetailTotal incvDetailTotal(dao::Database& pos, const IncvChoice& c);
std::optional<std::vector<IncvDetailRow>> incvDetailEndPage(dao::Database& pos, const IncvChoice& c,
                                                            std::int64_t rows, int first, int count,
                                                            std::uint32_t emptySources = 0);
struct IncvDetailMonth {
    IncvMonth month;
    std::int32_t rows = 0;
    dao::Currency amount;
};
std::vector<IncvDetailMonth> incvDetailMonths(dao::Database& pos, const IncvChoice& c);
std::vector<IncvDetailRow> incvDetailPage(dao::Database& pos, const IncvChoice& c,
                                          const std::vector<IncvDetailMonth>& months, int first, int count,
                                          std::uint32_t emptySources = 0);
// The challan view's months, ascending: those holding deposits of the ticked
// schemes, in the chosen quarter when a year and quarter are chosen. Found
// without summing: down the date index where the deposits have one.
std::vector<IncvMonth> incvChallanMonths(dao::Database& pos, const IncvChoice& c);
// Each month given with every scheme's deposits of it, whatever is ticked;
// only the deposits of the span from the first month to the last are read.
// With `unindexed`, the sums of the schemes without a date index are taken
// from it (read once for a list's every month) and only RD's are read.
using IncvMonthSums = std::map<std::tuple<int, int, int>, dao::Currency>;  // year, month, scheme
IncvMonthSums incvUnindexedMonthSums(dao::Database& pos, const std::vector<IncvMonth>& months);
std::vector<IncvChallanRow> incvChallanRows(dao::Database& pos, const std::vector<IncvMonth>& months,
                                            const IncvMonthSums* unindexed = nullptr);
std::array<IncvChallanCell, 7> incvChallanSummary(dao::Database& pos, const IncvTables& t, int year, int quarter);

// The years holding deposits of any scheme, ascending: the years the summary
// will hold, found without building it.
std::vector<int> incvDepositYears(dao::Database& pos);

}  // namespace kd::commission
