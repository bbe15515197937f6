#include <nsckvp/commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

#include <dao/text.h>

#include <cctype>

namespace kd::schemes::nsckvp {

namespace {

constexpr int kMonthsAhead[] = {4, 7, 10, 1};  // the first month of each listed quarter

// Both days of a period count whole, whatever time a purchase date carries.
dao::Date dayAfter(dao::Date d) { return d.dateOnly().addDays(1); }

void addCondition(std::string& where, const std::string& condition)
{
    where += (where.empty() ? "" : " AND ") + condition;
}

}  // namespace

const std::vector<std::string>& nkMonthNames()
{
    static const std::vector<std::string> names = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
    return names;
}

const std::vector<std::string>& nkQuarterNames()
{
    static const std::vector<std::string> names = {"April-June", "July-September", "October-December", "January-March"};
    return names;
}

std::optional<NkPeriod> monthPeriod(int month, int year)
{
    if (month < 1 || month > 12) return std::nullopt;
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    const dao::Date next = month == 12 ? dao::Date::fromYmd(year + 1, 1, 1) : dao::Date::fromYmd(year, month + 1, 1);
    return NkPeriod{first, next.addDays(-1)};
}

std::optional<NkPeriod> quarterPeriod(int quarter, int year)
{
    if (quarter < 1 || quarter > 4) return std::nullopt;
    const int m = kMonthsAhead[quarter - 1];
    return NkPeriod{monthPeriod(m, year)->first, monthPeriod(m + 2, year)->last};
}

std::string finYearLabel(dao::Date date)
{
    const int first = date.month() > 3 ? date.year() : date.year() - 1;
    return std::to_string(first) + " - " + std::to_string(first + 1);
}

std::optional<int> finYearOfLabel(const std::string& label)
{
    const std::string t = dao::trim(label);
    if (t.size() != 11 || t.substr(4, 3) != " - ") return std::nullopt;
    for (int i : {0, 1, 2, 3, 7, 8, 9, 10})
        if (!std::isdigit(static_cast<unsigned char>(t[static_cast<std::size_t>(i)]))) return std::nullopt;
    const int first = std::stoi(t.substr(0, 4));
    if (std::stoi(t.substr(7, 4)) != first + 1) return std::nullopt;
    return first;
}

std::optional<NkPeriod> finYearPeriod(int firstYear)
{
    return NkPeriod{dao::Date::fromYmd(firstYear, 4, 1), dao::Date::fromYmd(firstYear + 1, 3, 31)};
}

std::vector<std::string> finYearLabels(dao::Date earliest, dao::Date latest)
{
    std::vector<std::string> out;
    const int first = *finYearOfLabel(finYearLabel(earliest));
    const int last = *finYearOfLabel(finYearLabel(latest));
    for (int y = first; y <= last; ++y) out.push_back(std::to_string(y) + " - " + std::to_string(y + 1));
    return out;
}

std::optional<NkPeriod> purchaseSpan(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT Min(NK_Date) AS First, Max(NK_Date) AS Last FROM NscKvpTransaction",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    std::optional<NkPeriod> span;
    if (!rs.eof() && !rs.value("First").isNull() && !rs.value("Last").isNull())
        span = NkPeriod{rs.value("First").toDate(), rs.value("Last").toDate()};
    rs.close();
    return span;
}

std::string periodPurchasesSql()
{
    // The holders' file by its path: one query over both files.
    return "SELECT a.Trans_Sno AS Trans_Sno, c.Indv_NmPst AS Indv_NmPst, a.NK_Type AS NK_Type, a.NK_RegNo AS NK_RegNo, "
           "a.Brnc_Sno AS Brnc_Sno, a.NK_Date AS NK_Date, a.NK_Amount AS NK_Amount, a.Agnt_Sno AS Agnt_Sno "
           "FROM NscKvpTransaction AS a INNER JOIN [" +
           gdbAgent.name() + "].INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno";
}

void addPeriodCondition(std::string& where, dao::QueryParams& params, const std::optional<NkPeriod>& period,
                        std::optional<std::int32_t> agency)
{
    if (!period) {
        addCondition(where, "1 = 0");
        return;
    }
    addCondition(where, "NK_Date >= :NkPeriodFrom AND NK_Date < :NkPeriodNext");
    params["NkPeriodFrom"] = period->first.dateOnly();
    params["NkPeriodNext"] = dayAfter(period->last);
    if (agency) {
        addCondition(where, "Agnt_Sno = :NkPeriodAgent");
        params["NkPeriodAgent"] = *agency;
    }
}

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
        exact += data::rules::GetNKICommRate(rs.value("NK_Date").toDate(),
                                             static_cast<std::int16_t>(type.isNull() ? 0 : type.toLong()), a);
    }
    rs.close();
    out.commission = exact.roundedBankers(0);
    return out;
}

std::string yearQuartersSql()
{
    std::string quarters;
    for (int q = 1; q <= 4; ++q) {
        static const char* const captions[] = {" April - June", " July - Sept", " Oct -  Dec", " Jan - March"};
        const std::string n = std::to_string(q);
        quarters += std::string(q == 1 ? "" : " UNION ALL ") + "SELECT " + n + " AS QNo, '" + captions[q - 1] +
                    "' AS Quarter, :NkQ" + n + "From AS QFrom, :NkQ" + n + "Next AS QNext";
    }
    return "SELECT y.QNo AS QNo, y.Quarter AS Quarter, y.QFrom AS QFrom, "
           "Nz((SELECT Sum(t.NK_Amount) FROM NscKvpTransaction AS t WHERE t.NK_Date >= y.QFrom AND t.NK_Date < y.QNext "
           "AND (:NkQAgent = -1 OR t.Agnt_Sno = :NkQAgent)), 0) AS Deposit FROM (" +
           quarters + ") AS y";
}

void addYearQuarterParams(dao::QueryParams& params, std::optional<int> firstYear, std::optional<std::int32_t> agency)
{
    params["NkQAgent"] = agency ? *agency : -1;
    for (int q = 1; q <= 4; ++q) {
        const std::string n = std::to_string(q);
        // No year: four empty ranges, so the quarters read 0.
        if (!firstYear) {
            params["NkQ" + n + "From"] = dao::Null;
            params["NkQ" + n + "Next"] = dao::Null;
            continue;
        }
        const NkPeriod p = *quarterPeriod(q, q == 4 ? *firstYear + 1 : *firstYear);
        params["NkQ" + n + "From"] = p.first;
        params["NkQ" + n + "Next"] = dayAfter(p.last);
    }
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    if (total < dao::Currency::fromWhole(kNkIncentiveThreshold)) return {};
    return data::rules::GetNSCIncvRate(dao::Date::fromYmd(endYear, 3, 31), total).roundedBankers(0);
}

}  // namespace kd::schemes::nsckvp
