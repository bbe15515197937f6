#include <crossscheme/cash_flow.h>

namespace kd::crossscheme {

std::string CashFlowQuarterName(int quarter)
{
    switch (quarter) {
    case 1: return "Jan - March";
    case 2: return "April - June";
    case 3: return "July - Sept";
    default: return "Oct - Dec";
    }
}

std::string CashFlowTitle(CashFlowView view)
{
    switch (view) {
    case CashFlowView::Detailed: return "Detailed Cash Flow";
    case CashFlowView::Monthly: return "Monthly Cash Flow";
    case CashFlowView::Quarterly: return "Quaterly Cash Flow";
    case CashFlowView::Yearly: break;
    }
    return "Yearly Cash Flow";
}

dao::QueryDesc CashFlowRows(CashFlowView view, const std::string& table)
{
    using dao::ColumnKind;
    using dao::QueryColumn;
    const std::string from = " FROM " + dao::bracketName(table);
    const std::string keys = "Indv_Sno, Schm_Idno, Scheme, Acnt_No, Pass_Date, Deno_Amt";
    const std::string sums =
        "SUM(InFlow_Amt) AS InFlow, SUM(OutFlow_Amt) AS OutFlow, SUM(Other_Amt) AS Other";
    const auto money = [](const char* name, const char* caption) {
        return QueryColumn{.name = name, .caption = caption, .kind = ColumnKind::Money, .total = true};
    };
    dao::QueryDesc q;
    q.columns = {
        {.name = "SrNo", .caption = "S.No", .kind = ColumnKind::Integer, .width = 5},
        {.name = "Scheme", .caption = "Scheme", .width = 9},
        {.name = "Acnt_No", .caption = "A/c No", .width = 12},
        {.name = "Pass_Date", .caption = "Start Date", .kind = ColumnKind::Date},
        money("Deno_Amt", "Denomination"),
    };
    q.columns.back().total = false;
    switch (view) {
    case CashFlowView::Detailed:
        q.sql = "SELECT 0 AS SrNo, *" + from;
        q.columns.push_back({.name = "Tran_Date", .caption = "Tran. Date", .kind = ColumnKind::Date});
        q.columns.push_back({.name = "Tran_Type", .caption = "Tran. Detail", .width = 16});
        q.columns.push_back(money("InFlow_Amt", "In - Flow Amt"));
        q.columns.push_back(money("OutFlow_Amt", "Out - Flow Amt"));
        q.columns.push_back(money("Other_Amt", "Others"));
        q.defaultOrder = "Indv_Sno, Schm_Idno, Tran_Date";
        return q;
    case CashFlowView::Monthly:
        q.sql = "SELECT 0 AS SrNo, " + keys + ", Year(Tran_Date) AS Yr, Month(Tran_Date) AS Mnth, " + sums + from +
                " GROUP BY " + keys + ", Year(Tran_Date), Month(Tran_Date)";
        q.columns.push_back({.name = "Mnth", .caption = "Month", .width = 10});
        q.columns.push_back({.name = "Yr", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        q.defaultOrder = keys + ", Yr, Mnth";
        break;
    case CashFlowView::Quarterly:
        q.sql = "SELECT 0 AS SrNo, " + keys + ", Tran_Qtr, Year(Tran_Date) AS Yr, " + sums + from + " GROUP BY " +
                keys + ", Tran_Qtr, Year(Tran_Date)";
        q.columns.push_back({.name = "Tran_Qtr", .caption = "Quarter", .width = 12});
        q.columns.push_back({.name = "Yr", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        // In time order within an account, as the other views.
    q.defaultOrder = keys + ", Yr, Tran_Qtr";
        break;
    case CashFlowView::Yearly:
        q.sql = "SELECT 0 AS SrNo, " + keys + ", Year(Tran_Date) AS Duration, " + sums + from + " GROUP BY " + keys +
                ", Year(Tran_Date)";
        q.columns.push_back({.name = "Duration", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        q.defaultOrder = keys + ", Duration";
        break;
    }
    q.columns.push_back(money("InFlow", "In - Flow Amt"));
    q.columns.push_back(money("OutFlow", "Out - Flow Amt"));
    q.columns.push_back(money("Other", "Others"));
    return q;
}

}  // namespace kd::crossscheme
