/*
 * Describes a browse window for rows that earned commission and supplies the totals that go with
 * it. commissionRowsDesc wraps the caller's SELECT in an outer query and names its columns, order,
 * filters and period criteria, while commissionSums adapts a commission function to the shape the
 * sums window calls.
 */
#include <ui/commission_rows.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>

namespace kd::ui {

BrowseDesc commissionRowsDesc(const CommissionRows& rows)
{
    using K = dao::ColumnKind;
    BrowseDesc d;
    d.caption = rows.caption;
    d.database = &gdbPos;
    d.keyColumn = rows.keyColumn;
    // A place for the line number beside each row.
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + rows.rowsSql + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, rows.dateColumn},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"Acnt_No", "Account No.", K::Text, "", 12},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {rows.dateColumn, "Deposit Date", K::Date, "", 11},
        {rows.amountColumn, "Amount", K::Money, "", 14},
    };
    // The key breaks ties, so several deposits of one date keep a fixed order.
    d.query.defaultOrder = rows.dateColumn + ", " + rows.keyColumn;
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    // The row holds a branch number; the name shown is looked up per value. It is not in the SQL,
    // which is why the column cannot be sorted by.
    d.lookedUp["Brnc_Sno"] = [](const dao::Variant& branch) {
        return dao::Variant(data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(branch))));
    };
    d.filters = periodFilters(rows.span);
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = periodCriteria(rows.dateColumn, "Agnt_Sno");
    return d;
}

PeriodSumsWindow::Sums commissionSums(CommissionOf of)
{
    // The period argument goes unused: the sums rest on the same where clause and parameters as
    // the criteria passed in.
    return [of](const data::Period&, const BrowseCriteria& c) {
        const data::PeriodCommission sums = of(gdbPos, c.where, c.params);
        return PeriodSums{sums.rows, sums.amount, sums.commission};
    };
}

}  // namespace kd::ui
