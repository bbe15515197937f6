#include <kd/data/tds_years.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_commwork.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace kd::data::rules {

namespace {

// In a group's file, the rows of the current agency and those of none.
std::string agencyWhere(std::vector<dao::Variant>& params)
{
    const AgencyRules agency = currentAgencyRules();
    if (!agency.groupMode) return {};
    params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
    return " WHERE (Agnt_Sno = ? OR Agnt_Sno = 0 OR Agnt_Sno IS NULL)";
}

void readReceipts(dao::Database& pos, const char* table, dao::Currency TdsIncome::*into, TdsReceipts& out)
{
    // A file without the table has received nothing.
    if (!ComnConvZenw::TableExists(pos, table)) return;
    std::vector<dao::Variant> params;
    const std::string where = agencyWhere(params);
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

// The calendar quarters an incentive receipt is recorded for, by scheme.
std::set<std::tuple<int, int, int>> incentiveReceived(dao::Database& pos)
{
    std::set<std::tuple<int, int, int>> out;
    if (!ComnConvZenw::TableExists(pos, "Incv_Recv")) return out;
    std::vector<dao::Variant> params;
    const std::string where = agencyWhere(params);
    dao::Recordset rs = pos.openRecordset("SELECT DISTINCT Scheme, [Year], Quarter FROM Incv_Recv" + where,
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext())
        out.emplace(rs.value("Scheme").toLong(), rs.value("Year").toLong(), rs.value("Quarter").toLong());
    rs.close();
    return out;
}

int quarterOf(int month) { return (month - 1) / 3 + 1; }

dao::Date quarterEnd(int year, int quarter)
{
    return dao::Date::serial(year, quarter * 3 + 1, 0);
}

}  // namespace

FinYear finYearOf(dao::Date date)
{
    const int y = date.year();
    return date.month() >= 4 ? FinYear{y, y + 1} : FinYear{y - 1, y};
}

TdsReceipts readTdsReceipts(dao::Database& pos)
{
    TdsReceipts r;
    readReceipts(pos, "Comm_Recv", &TdsIncome::comm, r);
    readReceipts(pos, "Incv_Recv", &TdsIncome::incv, r);
    return r;
}

TdsYears TdsYears::of(dao::Database& pos, dao::Database& rates)
{
    const TdsReceipts r = readTdsReceipts(pos);
    TdsYears t;
    // Days come in date order: the last one's amount stands for the year.
    for (const auto& [day, a] : r.days) {
        Year& y = t.years_[finYearOf(day).begin];
        y.income += a.income();
        y.threshold = TdsTermsOn(day, rates).threshold;
    }
    return t;
}

TdsYears TdsYears::owed(dao::Database& pos, dao::Date from, dao::Date upto, dao::Database& rates)
{
    return owedUntil(pos, from, upto, rates, nullptr);
}

TdsYears TdsYears::owedUntil(dao::Database& pos, dao::Date from, dao::Date upto, dao::Database& rates,
                             const std::function<bool(const TdsYears&)>& enough)
{
    TdsYears t;
    t.eachDay_ = true;
    // Whole financial years: the income of a year is all of it, whatever part a window shows.
    const dao::Date first = from.isZero() ? dao::Date() : dao::Date::fromYmd(finYearOf(from).begin, 4, 1);
    const dao::Date last = upto.isZero() ? dao::Date() : dao::Date::fromYmd(finYearOf(upto).end, 3, 31);
    const auto inReach = [&](dao::Date d) { return (first.isZero() || d >= first) && (last.isZero() || d <= last); };

    for (const auto& [day, a] : readTdsReceipts(pos).days)
        if (inReach(day)) t.years_[finYearOf(day).begin].income += a.income();
    if (enough && enough(t)) return t;

    // Each scheme's rates read once for all the year's days.
    std::map<std::pair<int, CommRate>, SchemeCommRates> rateBooks;
    const auto amount = [&](int scheme, CommRate rate, dao::Date day, dao::Currency on) {
        auto it = rateBooks.find({scheme, rate});
        if (it == rateBooks.end())
            it = rateBooks.try_emplace({scheme, rate}, static_cast<std::uint8_t>(scheme), rate).first;
        return it->second.amountOn(day, on);
    };
    const auto received = incentiveReceived(pos);
    modNSC_Get::ForEachCommDepositScheme(pos, first, last, [&](const std::vector<modNSC_Get::CommDepositDay>& days) {
        std::map<std::tuple<int, int, int>, dao::Currency> quarters;  // scheme, year, quarter: deposits
        for (const modNSC_Get::CommDepositDay& d : days) {
            if (d.unreceived > dao::Currency())
                t.years_[finYearOf(d.day).begin].income += amount(d.scheme, CommRate::Commission, d.day, d.unreceived);
            quarters[{d.scheme, d.day.year(), quarterOf(d.day.month())}] += d.amount;
        }
        for (const auto& [key, deposits] : quarters) {
            if (received.count(key)) continue;
            const auto [scheme, year, quarter] = key;
            const dao::Date end = quarterEnd(year, quarter);
            t.years_[finYearOf(end).begin].income += amount(scheme, CommRate::Incentive, end, deposits);
        }
        return !(enough && enough(t));
    });
    return t;
}

TdsTerms TdsYears::termsOn(dao::Date day, dao::Database& rates) const
{
    if (day.isZero()) return {};
    const auto it = years_.find(finYearOf(day).begin);
    if (it == years_.end()) return {};
    const TdsTerms inForce = TdsTermsOn(day, rates);
    const dao::Currency threshold = eachDay_ ? inForce.threshold : it->second.threshold;
    return it->second.income > threshold ? inForce : TdsTerms{};
}

TdsTerms TdsTermsOwedOn(dao::Date day, dao::Database& pos, dao::Database& rates)
{
    // Without an open agency file nothing is known to be due.
    if (day.isZero() || !pos || !pos.isOpen()) return {};
    // What is due is never below nothing (no deposit or rate is), so once the
    // year's income is over the amount in force the schemes not yet read
    // cannot bring it back under: RD's million instalments are read only when
    // the rest leaves the question open.
    const FinYear year = finYearOf(day);
    const dao::Currency threshold = TdsTermsOn(day, rates).threshold;
    const auto over = [&](const TdsYears& t) { return t.income(year) > threshold; };
    return TdsYears::owedUntil(pos, day, day, rates, over).termsOn(day, rates);
}

dao::Currency TdsYears::threshold(const FinYear& year) const
{
    const auto it = years_.find(year.begin);
    return it == years_.end() ? dao::Currency() : it->second.threshold;
}

dao::Currency TdsYears::income(const FinYear& year) const
{
    const auto it = years_.find(year.begin);
    return it == years_.end() ? dao::Currency() : it->second.income;
}

}  // namespace kd::data::rules
