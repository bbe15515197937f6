#include <kd/data/periods.h>

#include <dao/rowmap.h>
#include <dao/text.h>

#include <cctype>

namespace kd::data {

namespace {

constexpr int kQuarterFirstMonths[] = {4, 7, 10, 1};

// The bound after a period's last day, so a date carrying a time on that day still counts.
dao::Date dayAfter(dao::Date d) { return d.dateOnly().addDays(1); }

void addCondition(std::string& where, const std::string& condition)
{
    where += (where.empty() ? "" : " AND ") + condition;
}

}  // namespace

const std::vector<std::string>& periodMonthNames()
{
    static const std::vector<std::string> names = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
    return names;
}

std::string fullMonthName(int month)
{
    return month >= 1 && month <= 12 ? periodMonthNames()[static_cast<std::size_t>(month - 1)] : std::string();
}

std::string shortMonthName(int month) { return fullMonthName(month).substr(0, 3); }

const std::vector<std::string>& periodQuarterNames()
{
    static const std::vector<std::string> names = {"April-June", "July-September", "October-December", "January-March"};
    return names;
}

std::optional<Period> monthPeriod(int month, int year)
{
    if (month < 1 || month > 12) return std::nullopt;
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    const dao::Date next = month == 12 ? dao::Date::fromYmd(year + 1, 1, 1) : dao::Date::fromYmd(year, month + 1, 1);
    return Period{first, next.addDays(-1)};
}

std::optional<Period> quarterPeriod(int quarter, int year)
{
    if (quarter < 1 || quarter > 4) return std::nullopt;
    const int m = kQuarterFirstMonths[quarter - 1];
    return Period{monthPeriod(m, year)->first, monthPeriod(m + 2, year)->last};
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

std::optional<Period> finYearPeriod(int firstYear)
{
    return Period{dao::Date::fromYmd(firstYear, 4, 1), dao::Date::fromYmd(firstYear + 1, 3, 31)};
}

std::vector<std::string> finYearLabels(dao::Date earliest, dao::Date latest)
{
    std::vector<std::string> out;
    const int first = *finYearOfLabel(finYearLabel(earliest));
    const int last = *finYearOfLabel(finYearLabel(latest));
    for (int y = first; y <= last; ++y) out.push_back(std::to_string(y) + " - " + std::to_string(y + 1));
    return out;
}

std::optional<Period> dateSpan(dao::Database& db, const std::string& spanSql, const dao::QueryParams& params)
{
    const dao::BoundQuery b = dao::bindQuery(spanSql, params);
    dao::Recordset rs = db.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
    std::optional<Period> span;
    if (!rs.eof() && !rs.value("First").isNull() && !rs.value("Last").isNull())
        span = Period{rs.value("First").toDate(), rs.value("Last").toDate()};
    rs.close();
    return span;
}

void addPeriodCondition(std::string& where, dao::QueryParams& params, const std::string& column,
                        const std::optional<Period>& period, const std::string& agentColumn,
                        std::optional<std::int32_t> agent, const std::string& prefix)
{
    if (!period) {
        addCondition(where, "1 = 0");
        return;
    }
    addCondition(where, column + " >= :" + prefix + "From AND " + column + " < :" + prefix + "Next");
    params[prefix + "From"] = period->first.dateOnly();
    params[prefix + "Next"] = dayAfter(period->last);
    if (agent && !agentColumn.empty()) {
        addCondition(where, agentColumn + " = :" + prefix + "Agent");
        params[prefix + "Agent"] = *agent;
    }
}

std::string yearQuartersSql(const std::string& table, const std::string& dateColumn, const std::string& amount,
                            const std::string& agentColumn, const std::string& condition)
{
    static const char* const captions[] = {" April - June", " July - Sept", " Oct -  Dec", " Jan - March"};
    std::string quarters;
    for (int q = 1; q <= 4; ++q) {
        const std::string n = std::to_string(q);
        quarters += std::string(q == 1 ? "" : " UNION ALL ") + "SELECT " + n + " AS QNo, '" + captions[q - 1] +
                    "' AS Quarter, :YqQ" + n + "From AS QFrom, :YqQ" + n + "Next AS QNext";
    }
    const std::string t = "t.";
    return "SELECT y.QNo AS QNo, y.Quarter AS Quarter, y.QFrom AS QFrom, Nz((SELECT Sum(" + t + amount + ") FROM " +
           table + " AS t WHERE " + t + dateColumn + " >= y.QFrom AND " + t + dateColumn + " < y.QNext AND (:YqAgent = -1 OR " +
           t + agentColumn + " = :YqAgent)" + (condition.empty() ? "" : " AND (" + condition + ")") +
           "), 0) AS Deposit FROM (" + quarters + ") AS y";
}

void addYearQuarterParams(dao::QueryParams& params, std::optional<int> firstYear, std::optional<std::int32_t> agent)
{
    params["YqAgent"] = agent ? *agent : -1;
    for (int q = 1; q <= 4; ++q) {
        const std::string n = std::to_string(q);
        // No year: four empty ranges, so the quarters read 0.
        if (!firstYear) {
            params["YqQ" + n + "From"] = dao::Null;
            params["YqQ" + n + "Next"] = dao::Null;
            continue;
        }
        const Period p = *quarterPeriod(q, q == 4 ? *firstYear + 1 : *firstYear);
        params["YqQ" + n + "From"] = p.first;
        params["YqQ" + n + "Next"] = dayAfter(p.last);
    }
}

PeriodCommission commissionOfRows(dao::Database& db, const std::string& rowsSql, const std::string& dateColumn,
                                  const std::string& amountColumn, const std::string& where,
                                  const dao::QueryParams& params,
                                  const std::function<dao::Currency(dao::Date, dao::Currency)>& rateOf)
{
    const dao::BoundQuery b = dao::bindQuery("SELECT " + dateColumn + ", " + amountColumn + " FROM (" + rowsSql +
                                                 ") AS q" + (where.empty() ? "" : " WHERE " + where),
                                             params);
    struct Deposit {
        dao::Date date;
        dao::Currency amount;
    };
    // A row without a date is an error, as a rate needs its day; no amount is 0.
    dao::RowMap<Deposit>::Column date;
    date.name = dateColumn;
    date.read = [](Deposit& d, const dao::Variant& v) { d.date = v.toDate(); };
    const dao::RowMap<Deposit> map = dao::RowMap<Deposit>().add(amountColumn, &Deposit::amount).add(std::move(date));
    dao::Recordset rs = db.openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
    PeriodCommission out;
    dao::Currency exact;
    Deposit d;
    for (; !rs.eof(); rs.moveNext()) {
        map.read(rs, d);
        ++out.rows;
        out.amount += d.amount;
        exact += rateOf(d.date, d.amount);
    }
    rs.close();
    out.commission = exact.roundedBankers(0);
    return out;
}

}  // namespace kd::data
