#pragma once
// The cash flow: one row per money movement of the NSC/KVP, PPF, RD, TD, MIS
// and SCSS accounts, its amount in exactly one of in-flow, out-flow or other.
// The movements are kept in the scheme file's Cash_Flow, each agency's rows
// made again only when asked (ReBuild); the window reads the current
// agency's rows of it (a group's own session: every agency's) and never
// fills it as it opens.

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme {

// The table the window reads and ReBuild fills.
inline constexpr const char* kCashFlowTable = "Cash_Flow";
// The agency a view's rows are of, a parameter of CashFlowRows' query.
inline constexpr const char* kCashFlowAgencyParam = "CfAgent";

// Empties `table` of `agency`'s rows (none: of every row) and fills it
// with that agency's movements (every agency's) from the scheme tables of
// `db`, in one transaction: on any failure the table is left as it was and
// the error reaches the caller. A movement with no date (Null or the zero date, an account not
// yet passed, say) keeps Tran_Date and Tran_Qtr Null rather than falling in
// 1899. `progress` is told each step done, out of `kCashFlowSteps`.
inline constexpr int kCashFlowSteps = 20;
void FillCashFlow(dao::Database& db, const std::string& table, std::optional<long> agency,
                  const std::function<void(int done)>& progress = {});

// The years `agency`'s movements in `table` fall in (none: every agency's), in order.
std::vector<long> CashFlowYears(dao::Database& db, const std::string& table, std::optional<long> agency);

// The four views of the cash flow, as the report numbers its layouts.
enum class CashFlowView : std::uint8_t { Detailed = 0, Monthly = 1, Quarterly = 2, Yearly = 3 };

// "Jan - March", "April - June", "July - Sept", any other "Oct - Dec".
std::string CashFlowQuarterName(int quarter);
// "Detailed Cash Flow" ... "Yearly Cash Flow", the report's title.
std::string CashFlowTitle(CashFlowView view);

// How a view finds the agency's movements: through the agency-and-date
// index (a month of them), or in the table's own order (every year of them,
// where a look-up a row costs more than reading them all).
enum class CashFlowReading : std::uint8_t { ByIndex, InTableOrder };

// The rows of a view over `table`: of the agency :CfAgent alone (the query's
// parameter kCashFlowAgencyParam); with `everyAgency`, for a group's own
// session, every row of the table: every movement (Detailed),
// or each account's movements summed by month (Yr, Mnth), quarter (Tran_Qtr,
// Yr) or year (Duration) into InFlow, OutFlow and Other; always ordered by
// holder and account first, as the report groups them. Every view has
// Scheme, Schm_Idno, Indv_Sno, Acnt_No, Pass_Date and Deno_Amt. The summed
// views read in the table's order, the Detailed view by the index, unless
// `reading` says.
dao::QueryDesc CashFlowRows(CashFlowView view, const std::string& table, bool everyAgency = false,
                            std::optional<CashFlowReading> reading = std::nullopt);

// How the report's filter line names one cell filter of a view: the
// condition's field or period expression, " = " (" <> " excluding), the
// value and "  ; ". `column` is the view's column (as CashFlowRows names
// it), `shown` the cell's text. Codes read as their names (the quarter's
// fourth as "Oct. - Dec."), the month and the year as numbers, amounts as
// plain numbers (500, 1250.5), other values as shown.
std::string CashFlowFilterPiece(const std::string& column, bool excluding, const std::string& shown);

}  // namespace kd::crossscheme
