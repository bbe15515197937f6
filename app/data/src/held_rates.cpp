/*
 * Reads the dated rates of one table into memory once, in date order, and finds the rate in force
 * on a day by binary search. Later changes to the table do not reach an existing object.
 */
#include <kd/data/held_rates.h>

#include <algorithm>

namespace kd::data::rules {

HeldRates::HeldRates(const std::string& table, const std::string& dateField, const std::string& rateField,
                     dao::Database& db)
{
    const std::string date = dao::bracketName(dateField);
    dao::Recordset rs = db.openRecordset("SELECT " + date + " AS D, " + dao::bracketName(rateField) + " AS R FROM " +
                                             dao::bracketName(table) + " WHERE " + date + " IS NOT NULL ORDER BY " +
                                             date + ", rowid",
                                         dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant r = rs.value("R");
        // A Null rate is kept as 0, so its date still ends the rate before it.
        rows_.push_back({rs.value("D").toDate().dateOnly(), r.isNull() ? 0.0 : r.toDouble()});
    }
    rs.close();
}

std::optional<double> HeldRates::on(dao::Date date) const
{
    const dao::Date day = date.dateOnly();
    // The first row dated after the day; the one before it is in force.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), day, [](dao::Date d, const Row& r) { return d < r.day; });
    // No rate had begun by that day. Of several rows with one date, the last read wins.
    if (after == rows_.begin()) return std::nullopt;
    return std::prev(after)->rate;
}

}  // namespace kd::data::rules
