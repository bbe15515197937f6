/*
 * Describes the cash flow table to a grid in four views, one row per movement or sums per month,
 * quarter or year, without running a query itself. CashFlowRows chooses the rows by agency, has
 * cfvNamed turn codes into names inside the SQL, and lists the columns with their captions and
 * order. CashFlowFilterPiece goes the other way and writes a shown value as a condition on the
 * table's own fields. It recognises columns by the names CashFlowRows gives them, so the two must
 * change together.
 */
#include <crossscheme/cash_flow.h>

#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>

#include <dao/text.h>

#include <initializer_list>
#include <optional>

namespace kd::crossscheme {

std::string CashFlowQuarterName(int quarter)
{
    // A number other than 1, 2 or 3 gets the last quarter's name, so a caller must check for a
    // missing quarter first.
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

namespace {

// A code column shown by its name: the names are the program's own, so the
// grid's bound filter and the sort buttons work on what the user sees.
std::string cfvNamed(const std::string& column, std::initializer_list<int> codes, std::string (*name)(int))
{
    // Builds a CASE expression with one WHEN for each listed code.
    std::string sql = "CASE " + column;
    for (int c : codes) {
        std::string text = name(c);
        // Doubles each single quote so that a name cannot end the SQL literal early. The step of 2
        // passes both quotes; a step of 1 would find the second one and double it again without
        // end.
        for (std::size_t at = 0; (at = text.find('\'', at)) != std::string::npos; at += 2) text.insert(at, 1, '\'');
        sql += " WHEN " + std::to_string(c) + " THEN '" + text + "'";
    }
    // A code that is not in the list, or NULL, shows as blank text, so a new code must be added to
    // the lists below to get a name.
    return sql + " ELSE '' END";
}

std::string cfvScheme(int c) { return data::rules::GetSchemeName(static_cast<std::uint8_t>(c)); }
std::string cfvTranType(int c)
{
    // A type without a name comes back empty or NULL and is shown as blank.
    const dao::Variant v = data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(c));
    return v.isEmpty() || v.isNull() ? std::string() : v.toString();
}
std::string cfvMonth(int c) { return data::fullMonthName(c); }
std::string cfvQuarter(int c) { return CashFlowQuarterName(c); }

}  // namespace

// Without `everyAgency` the SQL contains a named agency parameter that the caller must bind. When
// `reading` is not given, the detailed view goes through the index and the summed views read in
// table order.
dao::QueryDesc CashFlowRows(CashFlowView view, const std::string& table, bool everyAgency,
                            std::optional<CashFlowReading> reading)
{
    using dao::ColumnKind;
    using dao::QueryColumn;
    // The agency inside each view's own reading: the summed views group below
    // it. In the table's order the unary plus keeps the index out.
    const CashFlowReading how =
        reading.value_or(view == CashFlowView::Detailed ? CashFlowReading::ByIndex : CashFlowReading::InTableOrder);
    const std::string agency = how == CashFlowReading::ByIndex ? "Agnt_Sno" : "+Agnt_Sno";
    // Every agency's rows are every row. Through the index they are read
    // agency by agency, each agency the table holds found by one seek.
    const std::string t = dao::bracketName(table);
    std::string rows = agency + " = :" + kCashFlowAgencyParam;
    // In table order the condition is simply true. Through the index, the recursive query starts
    // at the smallest agency number and keeps asking for the next larger one: for agencies 3, 3
    // and 7 it yields 3, 7 and then NULL, which stops it. Rows with no agency are added by the OR,
    // as IN never matches NULL.
    if (everyAgency && how == CashFlowReading::InTableOrder)
        rows = "1";
    else if (everyAgency)
        rows = "(Agnt_Sno IN (WITH RECURSIVE KdAgency(Agnt_Sno) AS (SELECT Min(Agnt_Sno) FROM " + t +
               " UNION ALL SELECT (SELECT Min(c.Agnt_Sno) FROM " + t +
               " AS c WHERE c.Agnt_Sno > KdAgency.Agnt_Sno) FROM KdAgency WHERE Agnt_Sno IS NOT NULL) "
               "SELECT Agnt_Sno FROM KdAgency WHERE Agnt_Sno IS NOT NULL) OR Agnt_Sno IS NULL)";
    const std::string from = " FROM " + t + " WHERE " + rows;
    // Used for SELECT, GROUP BY and the default order alike, so that the summed views group and
    // sort by the same fields.
    const std::string keys = "Indv_Sno, Schm_Idno, Scheme, Acnt_No, Pass_Date, Deno_Amt";
    const std::string scheme = cfvNamed("Scheme", {2, 3, 5, 6, 7, 8, 11}, cfvScheme) + " AS Scheme_Name";
    const std::string sums =
        "SUM(InFlow_Amt) AS InFlow, SUM(OutFlow_Amt) AS OutFlow, SUM(Other_Amt) AS Other";
    const auto money = [](const char* name, const char* caption) {
        return QueryColumn{.name = name, .caption = caption, .kind = ColumnKind::Money, .total = true};
    };
    dao::QueryDesc q;
    q.columns = {
        {.name = "SrNo", .caption = "S.No", .kind = ColumnKind::Integer, .width = 5},
        {.name = "Scheme_Name", .caption = "Scheme", .width = 9, .sortKey = "Scheme"},
        {.name = "Acnt_No", .caption = "A/c No", .width = 12},
        {.name = "Pass_Date", .caption = "Start Date", .kind = ColumnKind::Date},
        money("Deno_Amt", "Denomination"),
    };
    // The denomination repeats on every row of an account, so a total would count it many times.
    // This relies on Deno_Amt being the last column in the list above.
    q.columns.back().total = false;
    switch (view) {
    case CashFlowView::Detailed:
        // The star adds the table's own fields, which the columns and the order below refer to.
        // This view returns early, so it gets neither the summed amount columns nor ordersInPlace.
        q.sql = "SELECT 0 AS SrNo, " + scheme + ", " +
                cfvNamed("Tran_Type", {1, 2, 3, 4, 5, 6, 11, 51, 61}, cfvTranType) + " AS Tran_Type_Name, *" + from;
        q.columns.push_back({.name = "Tran_Date", .caption = "Tran. Date", .kind = ColumnKind::Date});
        q.columns.push_back({.name = "Tran_Type_Name", .caption = "Tran. Detail", .width = 16, .sortKey = "Tran_Type"});
        q.columns.push_back(money("InFlow_Amt", "In - Flow Amt"));
        q.columns.push_back(money("OutFlow_Amt", "Out - Flow Amt"));
        q.columns.push_back(money("Other_Amt", "Others"));
        q.defaultOrder = "Indv_Sno, Schm_Idno, Tran_Date";
        return q;
    case CashFlowView::Monthly:
        q.sql = "SELECT 0 AS SrNo, " + scheme + ", " +
                cfvNamed("Month(Tran_Date)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, cfvMonth) + " AS Month_Name, " +
                keys + ", Year(Tran_Date) AS Yr, Month(Tran_Date) AS Mnth, " + sums + from + " GROUP BY " + keys +
                ", Year(Tran_Date), Month(Tran_Date)";
        // Sorted by number, since by name April would come before January.
        q.columns.push_back({.name = "Month_Name", .caption = "Month", .width = 10, .sortKey = "Mnth"});
        q.columns.push_back({.name = "Yr", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        q.defaultOrder = keys + ", Yr, Mnth";
        break;
    case CashFlowView::Quarterly:
        // Grouped in the list's order, time order within an account as the other views.
        q.sql = "SELECT 0 AS SrNo, " + scheme + ", " + cfvNamed("Tran_Qtr", {1, 2, 3, 4}, cfvQuarter) + " AS Qtr_Name, " +
                keys + ", Tran_Qtr, Year(Tran_Date) AS Yr, " + sums + from + " GROUP BY " + keys +
                ", Year(Tran_Date), Tran_Qtr";
        q.columns.push_back({.name = "Qtr_Name", .caption = "Quarter", .width = 12, .sortKey = "Tran_Qtr"});
        q.columns.push_back({.name = "Yr", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        q.defaultOrder = keys + ", Yr, Tran_Qtr";
        break;
    case CashFlowView::Yearly:
        // The year is called Duration here but Yr in the monthly and quarterly views;
        // CashFlowFilterPiece accepts both.
        q.sql = "SELECT 0 AS SrNo, " + scheme + ", " + keys + ", Year(Tran_Date) AS Duration, " + sums + from +
                " GROUP BY " + keys + ", Year(Tran_Date)";
        q.columns.push_back({.name = "Duration", .caption = "Year", .kind = ColumnKind::Integer, .format = "0"});
        q.defaultOrder = keys + ", Duration";
        break;
    }
    // One grouping, ordered as the list shows it: kept, its groups sort once.
    q.ordersInPlace = true;
    // Added after the switch so that the amounts follow the period columns.
    q.columns.push_back(money("InFlow", "In - Flow Amt"));
    q.columns.push_back(money("OutFlow", "Out - Flow Amt"));
    q.columns.push_back(money("Other", "Others"));
    return q;
}

namespace {

// An amount as the filter line reads it: digit grouping dropped, no
// trailing zeros ("1,250.50" is 1250.5); text that is no number reads 0.
std::string cfvPlainNumber(const std::string& shown)
{
    const std::optional<dao::Currency> c = dao::Currency::parse(shown);
    return c ? c->toString() : "0";
}

}  // namespace

// Writes one condition of the filter line: column InFlow with "1,250.50" gives "InFlow_Amt =
// 1250.5  ; ". A column not treated below, such as Acnt_No, keeps its name and its trimmed text.
std::string CashFlowFilterPiece(const std::string& column, bool excluding, const std::string& shown)
{
    const std::string value = dao::trim(shown);
    std::string name = column, text = value;
    if (column == "Scheme_Name") {
        name = "Scheme";
    } else if (column == "Tran_Type_Name") {
        name = "Tran_Type";
    } else if (column == "Qtr_Name") {
        name = "Tran_Qtr";
        const int q = data::rules::GetQuarterNo(value);
        text = q == 4 ? "Oct. - Dec." : CashFlowQuarterName(q);
    } else if (column == "Month_Name") {
        // Month() yields a number, so the month name shown in the grid has to be turned back into
        // one.
        name = "Month(Tran_Date)";
        text = std::to_string(data::rules::GetMonthNo(value));
    } else if (column == "Yr" || column == "Duration") {
        // The views compute the year and the table has no such field, so the condition repeats the
        // expression.
        name = "Year(Tran_Date)";
        text = cfvPlainNumber(value);
    } else if (column == "Deno_Amt" || column == "InFlow_Amt" || column == "OutFlow_Amt" || column == "Other_Amt") {
        text = cfvPlainNumber(value);
    } else if (column == "InFlow" || column == "OutFlow" || column == "Other") {
        // The grid's columns keep the movement's names in every view.
        name = column + "_Amt";
        text = cfvPlainNumber(value);
    }
    return name + (excluding ? " <> " : " = ") + text + "  ; ";
}

}  // namespace kd::crossscheme
