/*
 * Turns a filled TDS summary table into a printable report. The constructor registers a
 * description whose query returns no rows, so GetTDSSmry must run before a print to point the
 * object at the caller's table and hand over the list's condition and order. The stored condition
 * reaches the query through addConditions. The select text is shared with the browse window, which
 * keeps both on one set of column names.
 */
#include <commission/rpt_tds.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <utility>

namespace kd::commission {

namespace {

// The cast is unchecked: a callback using it may run only on a clsPrTDS, which holds here because
// describe() feeds that class's own constructor.
clsPrTDS& self(quillon::clsRptDescribed& r) { return static_cast<clsPrTDS&>(r); }

dao::QueryDesc tdsRows(const std::string& table)
{
    dao::QueryDesc q;
    // Before the first print there is no summary: the shipped table's shape, no rows.
    q.sql = table.empty() ? tdsSummaryRowsSql("TDS_Smry") + " WHERE 0 = 1" : tdsSummaryRowsSql(table);
    for (const char* money : {"Min_TDSAmt", "Comm_Recv", "Incv_Recv", "Income", "TDS_DUD"})
        q.columns.push_back({money, money, dao::ColumnKind::Money, kTdsAmountFormat});
    q.columns.push_back({"TDS_Rate", "TDS_Rate", dao::ColumnKind::Real, kTdsAmountFormat});
    q.defaultOrder = "FinYearB, TDS_Rate";
    return q;
}

}  // namespace

std::string tdsSummaryRowsSql(const std::string& table)
{
    // FinYearB is read twice so that the window has a Yr column to show its computed text in,
    // while conditions and sorting keep using the plain number.
    return "SELECT FinYearB, FinYearE, FinYearB AS Yr, TDS_Rate, Min_TDSAmt, Comm_Recv, Incv_Recv, Income, "
           "TDS_DUD FROM " +
           dao::bracketName(table);
}

clsPrTDS::clsPrTDS() : clsSchemeRpt(describe(), gdbPos)
{
    // The summary is the current agency's already.
    setAgencyColumn("");
}

quillon::RptDescription clsPrTDS::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptTDS;
    d.captions = {"TDS Details", "", ""};
    d.rows = tdsRows("");
    d.tokens = {
        rptCallback("SR", [](clsRptDescribed& r) -> dao::Variant { return std::int16_t(self(r).recNo()); }),
        rptCallback("YEAR",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // A row of 2007 and 2008 prints "2007 - 2008".
                        const long b = r.Value("FinYearB").toLong();
                        // Receipts without a date belong to no year (as the window lists them).
                        if (b == 0) return std::string("No date");
                        return std::to_string(b) + " - " + std::to_string(r.Value("FinYearE").toLong());
                    }),
        rptColumn("TDS_RATE", "TDS_Rate", kTdsAmountFormat),
        rptColumn("MIN_TDSAMT", "Min_TDSAmt", kTdsAmountFormat),
        rptColumn("COMM_RECV", "Comm_Recv", kTdsAmountFormat),
        rptColumn("INCV_RECV", "Incv_Recv", kTdsAmountFormat),
        rptColumn("INCOME", "Income", kTdsAmountFormat),
        rptColumn("TDS_DUD", "TDS_DUD", kTdsAmountFormat),
        // Exact sums of the rows this copy walked, formatted only when printed.
        rptRunningTotal("TOT_COMM", "Comm_Recv", kTdsAmountFormat),
        rptRunningTotal("TOT_INCV", "Incv_Recv", kTdsAmountFormat),
        rptRunningTotal("TOT_INCOME", "Income", kTdsAmountFormat),
        rptRunningTotal("TOT_TDS", "TDS_DUD", kTdsAmountFormat),
    };
    return d;
}

void clsPrTDS::GetTDSSmry(const std::string& table, const ui::BrowseCriteria& criteria, const std::string& orderBy)
{
    SetRows(tdsRows(table));
    criteria_ = criteria;
    SetOrderBy(orderBy);
}

void clsPrTDS::addConditions(ui::RptFilter& f)
{
    // The parameters travel with the text they belong to; an unnarrowed list adds no condition, so
    // the whole summary prints.
    if (!criteria_.where.empty()) f.always(criteria_.where, criteria_.params);
}

}  // namespace kd::commission
