/*
 * Builds the query that pairs each purchase with its subscriber and totals the commission over the
 * rows a caller's condition picks. commissionOf wraps that query as a derived table, so the
 * condition and its parameters work on the query's output names, such as NK_Date or Agnt_Sno. The
 * year's incentive is worked out apart from this, from a total the caller passes in.
 */
#include <nsckvp/commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::nsckvp {

std::optional<data::Period> purchaseSpan(dao::Database& db)
{
    return data::dateSpan(db, "SELECT Min(NK_Date) AS First, Max(NK_Date) AS Last FROM NscKvpTransaction");
}

std::string periodPurchasesSql()
{
    // The holders' file by its path: one query over both files.
    return "SELECT a.Trans_Sno AS Trans_Sno, c.Indv_NmPst AS Indv_NmPst, a.NK_Type AS NK_Type, a.NK_RegNo AS NK_RegNo, "
           "a.Brnc_Sno AS Brnc_Sno, a.NK_Date AS NK_Date, a.NK_Amount AS NK_Amount, a.Agnt_Sno AS Agnt_Sno "
           "FROM NscKvpTransaction AS a INNER JOIN " +
           dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno";
}

// An empty `where` takes every row of the joined query; a purchase whose subscriber has no
// INDIVIDUAL row is dropped by the inner join and not counted.
NkCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    const dao::BoundQuery b = dao::bindQuery(
        "SELECT NK_Date, NK_Type, NK_Amount FROM (" + periodPurchasesSql() + ") AS q" + (where.empty() ? "" : " WHERE " + where),
        params);
    dao::Recordset rs = db.openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
    NkCommission out;
    dao::Currency exact;
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amount = rs.value("NK_Amount");
        const dao::Currency a = amount.isNull() ? dao::Currency() : amount.toCurrency();
        const dao::Variant type = rs.value("NK_Type");
        ++out.purchases;
        out.amount += a;
        // Summed unrounded and rounded once after the loop: two commissions of 0.50 give 1, while
        // rounding each half to even first would give 0.
        exact += data::rules::GetNKICommRate(rs.value("NK_Date").toDate(),
                                             static_cast<std::int16_t>(type.isNull() ? 0 : type.toLong()), a);
    }
    rs.close();
    out.commission = exact.roundedBankers(0);
    return out;
}

std::string yearQuartersSql() { return data::yearQuartersSql("NscKvpTransaction", "NK_Date", "NK_Amount", "Agnt_Sno"); }

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    // A total exactly at the threshold already earns the incentive.
    if (total < dao::Currency::fromWhole(kNkIncentiveThreshold)) return {};
    return data::rules::GetNSCIncvRate(data::rules::IncentiveRateDayOfYear(endYear), total).roundedBankers(0);
}

}  // namespace kd::schemes::nsckvp
