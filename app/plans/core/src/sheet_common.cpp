/*
 * Reads the dated rate tables and turns their values into the amounts and texts that the sheets
 * print. A builder first asks for the row or band set in force, reads its fields through number()
 * and money(), works out amounts with scaled() and percentPart(), and prints them with rateText(),
 * indian() or plain2(). Amounts and rates are worked in whole ten-thousandths, so the arithmetic
 * here does not pick up binary fractions. When no rate row is found, noRate() makes the whole
 * answer.
 */
#include "sheet_common.h"

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

#include <sorvik/libremote.h>

#include <cmath>
#include <cstdio>

namespace kd::plans::sheet {

std::optional<dao::RowValues> rowInForce(const std::string& table, const std::string& dateField, dao::Date date)
{
    return data::rules::RateRowInForce(table, dateField, date);
}

// Works in two queries: the first finds the newest day that has a set, the second reads all rows
// of that day.
std::vector<dao::RowValues> bandsInForce(const std::string& table, const std::string& dateField,
                                         const std::string& orderField, dao::Date date)
{
    std::vector<dao::RowValues> out;
    // Table and field names cannot be bound as parameters, so they are bracketed into the SQL
    // text; the dates are bound.
    const std::string t = dao::bracketName(table);
    const std::string f = dao::bracketName(dateField);
    // Before the next day: a stored time of day still counts for its day.
    const dao::Variant before(date.dateOnly().addDays(1));
    dao::Recordset latest = kd::gdbRates.openRecordset(
        "SELECT " + f + " AS Band_Date FROM " + t + " WHERE " + f + " < ? ORDER BY " + f + " DESC LIMIT 1",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {before});
    if (latest.bof() && latest.eof()) {
        latest.close();
        return out;
    }
    // Only the day is kept. A set stored at 10:30 on 1 April is then read from 1 April up to, but
    // not including, 2 April. Rows alike in the order field come in rowid order, so the result is
    // the same each time.
    const dao::Date bandDate = latest.field(0).value().toDate().dateOnly();
    latest.close();
    // The set's rows by their day, whatever time of day they were stored with.
    dao::Recordset rows = kd::gdbRates.openRecordset(
        "SELECT * FROM " + t + " WHERE " + f + " >= ? AND " + f + " < ? ORDER BY " + dao::bracketName(orderField) +
            ", rowid",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(bandDate), dao::Variant(bandDate.addDays(1))});
    while (!rows.eof()) {
        dao::RowValues row;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const dao::Field fld = rows.field(i);
            row[fld.name()] = fld.value();
        }
        out.push_back(std::move(row));
        rows.moveNext();
    }
    rows.close();
    return out;
}

// A missing, null or empty field counts as 0, so a misspelt field name gives a zero figure and no
// error.
double number(const dao::RowValues& row, const char* field)
{
    const auto it = row.find(field);
    if (it == row.end() || it->second.isNull() || it->second.isEmpty()) return 0.0;
    return it->second.toDouble();
}

dao::Currency money(const dao::RowValues& row, const char* field)
{
    const auto it = row.find(field);
    if (it == row.end() || it->second.isNull() || it->second.isEmpty()) return {};
    return it->second.toCurrency();
}

// 8.05 is 80500 units: whole part 8, fraction 500, written as "0500" to keep its leading zero,
// then cut to "05", giving "8.05".
std::string rateText(double rate)
{
    const std::int64_t units = data::rules::rateUnits(rate);
    std::string s = std::to_string(units / 10000);
    std::int64_t frac = std::llabs(units % 10000);
    // Integer division drops the sign of a rate between -1 and 0: -0.5 gives a whole part of 0, so
    // the minus is put back here.
    if (units < 0 && units / 10000 == 0) s = "-" + s;
    if (frac != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(frac));
        std::string f = buf;
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return s;
}

std::string indian(dao::Currency amount, const char* pattern)
{
    return data::modLibMisc::FormatIndian(dao::Variant(amount), pattern);
}

std::string plain2(dao::Currency amount)
{
    // Exact halves go to the even cent: 14490.005 becomes 14490.00 and 14490.015 becomes 14490.02.
    // The sign is printed apart, since -0.50 has a whole part of 0.
    const std::int64_t cents = data::rules::divideHalfEven(amount.units(), dao::Currency::Scale / 100);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(std::llabs(cents) / 100),
                  static_cast<long long>(std::llabs(cents) % 100));
    return buf;
}

dao::Currency scaled(dao::Currency amount, dao::Currency num, dao::Currency den)
{
    // A zero divisor gives a zero amount. The product is taken in 128 bits because two amounts in
    // ten-thousandths can pass 64 bits.
    if (den.units() == 0) return {};
    const __int128 n = static_cast<__int128>(amount.units()) * num.units();
    const __int128 d = den.units();
    // A negative divisor has its sign moved to the numerator, so the division helper is always
    // given a positive one.
    return dao::Currency::fromUnits(d > 0 ? data::rules::divideHalfEven(n, d) : data::rules::divideHalfEven(-n, -d));
}

dao::Currency percentPart(dao::Currency amount, double rate, int parts)
{
    const __int128 num = static_cast<__int128>(amount.units()) * data::rules::rateUnits(rate);
    // The 10000 takes out the scale of the rate units: 10000.00 at 8.7 in 4 parts gives 217.50.
    return dao::Currency::fromUnits(data::rules::divideHalfEven(num, static_cast<__int128>(100) * parts * 10000));
}

dao::Date nextYear(dao::Date d)
{
    static sorvik::LibRemote lib;
    return lib.NextYear(d);
}

dao::Date dmy(int day, int month, int year) { return dao::Date::fromYmd(year, month, day); }

SheetFigures noRate(const std::string& scheme, dao::Date date)
{
    // Only the refusal text is filled in; the builders that call this return it before they set
    // printable.
    SheetFigures f;
    f.refusal = "No " + scheme + " interest rate is in force on " + date.toDmy() + ".";
    return f;
}

}  // namespace kd::plans::sheet
