#include <commission/tds_summary.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tables.h>

#include <map>
#include <optional>
#include <tuple>

namespace kd::commission {

namespace {

struct Amounts {
    dao::Currency comm, incv;
    dao::Currency income() const { return comm + incv; }
};

// Per receipt day (time of day dropped); receipts without a date apart.
struct Receipts {
    std::map<dao::Date, Amounts> days;
    Amounts undated;
    bool anyUndated = false;
};

void readReceipts(dao::Database& pos, const char* table, dao::Currency Amounts::*into, Receipts& out)
{
    // An agency group shares the file: only this agency's receipts are its
    // income, and those of no known agency (0, left so by an upgrade) count for
    // every agency rather than for none.
    const AgencyRules agency = currentAgencyRules();
    std::vector<dao::Variant> params;
    std::string where;
    if (agency.groupMode) {
        where = " WHERE (Agnt_Sno = ? OR Agnt_Sno = 0 OR Agnt_Sno IS NULL)";
        params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
    }
    // Summed per stored date in SQL; dates kept with a time of day meet again below.
    dao::Recordset rs = pos.openRecordset(std::string("SELECT Recv_Date, Sum(Recv_Amt) AS Amt FROM ") + table + where +
                                              " GROUP BY Recv_Date",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant d = rs.value("Recv_Date");
        const dao::Variant a = rs.value("Amt");
        const dao::Currency amt = a.isNull() ? dao::Currency() : a.toCurrency();
        if (d.isNull() || d.isEmpty() || !d.isDate() || d.toDate().isZero()) {
            out.undated.*into += amt;
            out.anyUndated = true;
        } else {
            out.days[d.toDate().dateOnly()].*into += amt;
        }
    }
    rs.close();
}

struct Row {
    FinYear year;
    dao::Currency rate;
    dao::Currency minAmount;
    Amounts sums;
    dao::Currency tds;
};

Receipts readAllReceipts(dao::Database& pos)
{
    Receipts r;
    readReceipts(pos, "Comm_Recv", &Amounts::comm, r);
    readReceipts(pos, "Incv_Recv", &Amounts::incv, r);
    return r;
}

}  // namespace

FinYear finYearOf(dao::Date date)
{
    const int y = date.year();
    return date.month() >= 4 ? FinYear{y, y + 1} : FinYear{y - 1, y};
}

TdsYears TdsYears::of(dao::Database& pos, dao::Database& rates)
{
    const Receipts r = readAllReceipts(pos);
    TdsYears t;
    // Days come in date order: the last one's amount stands for the year.
    for (const auto& [day, a] : r.days) {
        Year& y = t.years_[finYearOf(day).begin];
        y.income += a.income();
        y.threshold = data::rules::TdsTermsOn(day, rates).threshold;
    }
    return t;
}

dao::Currency TdsYears::threshold(const FinYear& year) const
{
    const auto it = years_.find(year.begin);
    return it == years_.end() ? dao::Currency() : it->second.threshold;
}

bool TdsYears::taxed(dao::Date day) const
{
    if (day.isZero()) return false;
    const auto it = years_.find(finYearOf(day).begin);
    return it != years_.end() && it->second.income > it->second.threshold;
}

data::rules::TdsTerms TdsYears::termsOn(dao::Date day, dao::Database& rates) const
{
    return taxed(day) ? data::rules::TdsTermsOn(day, rates) : data::rules::TdsTerms{};
}

data::TableDesc tdsSummaryDesc() { return data::tables::TDS_Smry(); }

void RebuildTDSSmry(dao::Database& pos, const std::string& table, dao::Database& rates)
{
    const Receipts r = readAllReceipts(pos);
    const TdsYears years = TdsYears::of(pos, rates);

    // Per year and rate, in the order of the year and then the rate.
    std::map<std::tuple<int, std::int64_t>, Row> rows;
    for (const auto& [day, a] : r.days) {
        const FinYear fy = finYearOf(day);
        const data::rules::TdsTerms inForce = data::rules::TdsTermsOn(day, rates);
        Row& row = rows[std::make_tuple(fy.begin, inForce.rate.units())];
        row.year = fy;
        row.rate = inForce.rate;
        row.minAmount = years.threshold(fy);
        row.sums.comm += a.comm;
        row.sums.incv += a.incv;
        if (a.income() > dao::Currency()) row.tds += years.termsOn(day, rates).deductedOn(a.income());
    }

    const std::string target = dao::bracketName(table);
    const std::string insert = "INSERT INTO " + target +
                               " (FinYearB, FinYearE, TDS_Rate, Min_TDSAmt, Comm_Recv, Incv_Recv, Income, TDS_DUD) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        pos.execute("DELETE FROM " + target);
        if (r.anyUndated) {
            pos.execute(insert, dao::opt::None,
                        {0, 0, 0.0, dao::Currency(), r.undated.comm, r.undated.incv, r.undated.income(),
                         dao::Currency()});
        }
        for (const auto& [key, row] : rows) {
            pos.execute(insert, dao::opt::None,
                        {row.year.begin, row.year.end, row.rate.toDouble(), row.minAmount, row.sums.comm,
                         row.sums.incv, row.sums.income(), row.tds});
        }
    });
}

}  // namespace kd::commission
