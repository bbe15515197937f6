/*
 * Finds the rate row in force on a date and turns it into commission, incentive, tax, maturity
 * values and monthly payouts. Most look-ups go through RateRowInForce, which reads the table or,
 * while a RateRowsHeld lives on the thread, a row already read; SchemeCommRates instead loads a
 * scheme's whole rate history once. Amounts are worked out in whole units with 128-bit products,
 * and each rule picks its own rounding. The payout functions count months from the opening date,
 * so what was paid and what is due are measured on the same scale.
 */
#include <kd/data/rules_rates.h>

#include <kd/data/holiday_calendar.h>
#include <kd/data/paths.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace kd::data::rules {

// Percent in ten-thousandths, so 8.25 becomes 82500; the rounding removes the binary noise of the
// double before any exact arithmetic.
std::int64_t rateUnits(double ratePercent) { return std::llround(ratePercent * 10000.0); }

// Rounds to the nearest whole number, with ties going towards plus infinity: 5/2 gives 3 and -7/2
// gives -3. The divisor must be positive, since the remainder is compared with it directly.
std::int64_t divideHalfUp(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    // C++ division truncates towards zero, so a negative remainder is turned into a floor quotient
    // with a remainder from 0 to den - 1. For -7/2, q goes from -3 to -4 and r from -1 to 1, and
    // one tie test then serves both signs.
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r >= den) ++q;
    return static_cast<std::int64_t>(q);
}

// Same floor step as divideHalfUp, but a tie goes to the even neighbour: 5/2 gives 2, 7/2 gives 4
// and -7/2 gives -4. The divisor must be positive here too.
std::int64_t divideHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
    return static_cast<std::int64_t>(q);
}

namespace {

// The current row of a prepared read, by field name.
dao::RowValues rateRowOf(const dao::Statement& st)
{
    dao::RowValues row;
    for (int i = 0; i < st.fieldCount(); ++i) row.insert_or_assign(st.fieldName(i), st.at(i));
    return row;
}

// A prepared read: a posting looks up a rate row once an account, where
// opening a recordset costs more than the read.
std::optional<dao::RowValues> firstRateRow(dao::Database& db, const std::string& sql,
                                           const std::vector<dao::Variant>& params)
{
    dao::Statement st = db.prepare(sql);
    st.run(params);
    std::optional<dao::RowValues> out;
    // The row is copied out before the reset, as the statement no longer stands on it afterwards.
    // No row gives nullopt, not an error.
    if (!st.eof()) out = rateRowOf(st);
    st.reset();
    return out;
}

// A missing row, a missing column and a Null all read as 0, so callers that must tell "no rate"
// from a zero rate have to test the row themselves.
double rateField(const std::optional<dao::RowValues>& row, const char* field)
{
    if (!row) return 0.0;
    const auto it = row->find(field);
    if (it == row->end() || it->second.isNull()) return 0.0;
    return it->second.toDouble();
}

const SchemeInfo& schemeOf(std::uint8_t code)
{
    // An unknown code gets an empty description instead of a null pointer, so callers can read its
    // fields without a test. It is static because a reference to it is returned.
    static const SchemeInfo none;
    const SchemeInfo* s = findScheme(code);
    return s ? *s : none;
}

// The commission row of the scheme in force on `date`.
std::optional<dao::RowValues> commRow(const SchemeInfo& s, dao::Date date)
{
    if (!*s.commTable) return std::nullopt;
    // Some schemes apply their earliest row to dates before it; for the others such a date has no
    // commission row.
    if (s.rates.commFromFirstRow) return RateRowInForceOrFirst(s.commTable, s.rates.commDate, date);
    return RateRowInForce(s.commTable, s.rates.commDate, date);
}

struct CertificateTable {
    const char* table;
    const char* dateField;
    const char* yearsField;
    const char* valueField;
};

// The term matters only for NSC, where 10 selects a table of its own. Any scheme other than NSC is
// read from the KVP table.
CertificateTable certificateTable(std::int16_t scheme, std::int16_t term)
{
    if (scheme == SchemeCode::NSC)
        return {term == 10 ? "NSCInterestRates_10" : "NSCInterestRates", "NSC_InterestDate", "NSC_NoOfYears",
                "NSC_MaturityValue"};
    return {"KVPInterestRates", "KVP_InterestDate", "KVP_NoOfYears", "KVP_MaturityValue"};
}

}  // namespace

namespace {
// One pointer per thread, so rows held by one thread are not seen by another and need no lock.
thread_local RateRowsHeld* tHeldRates = nullptr;
}  // namespace

// Holders nest: each new one becomes current with its own rows and puts the outer one back when it
// ends. They must therefore end in reverse order of creation, on the thread that made them, as
// scoped locals do.
RateRowsHeld::RateRowsHeld() : outer_(tHeldRates) { tHeldRates = this; }
RateRowsHeld::~RateRowsHeld() { tHeldRates = outer_; }

namespace {

template <class T>
void appendBytes(std::string& key, const T& v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A held row's key: the look-up's own inputs, cheaper to put together than
// its SQL (a posting asks for the same row several times). Dates and whole
// numbers go in as their bytes, anything else as its text with its length.
std::string heldRowKey(const dao::Database& db, const std::string& table, const std::string& dateField,
                       dao::Date day, const std::string& where, const std::vector<dao::Variant>& params)
{
    const std::string file = db.name();
    std::string key;
    key.reserve(file.size() + table.size() + dateField.size() + where.size() + 16 * (params.size() + 4));
    for (const std::string* s : {&file, &table, &dateField, &where}) {
        // The length before each text keeps neighbours apart: without it "ab" with "c" and "a"
        // with "bc" would make the same key.
        appendBytes(key, s->size());
        key += *s;
    }
    appendBytes(key, day.serialValue());
    for (const dao::Variant& v : params) {
        // The type goes in first, so a number and a text whose bytes happen to agree still give
        // different keys.
        appendBytes(key, static_cast<int>(v.type()));
        if (const auto* d = std::get_if<dao::Date>(&v.storage())) {
            appendBytes(key, d->serialValue());
        } else if (const auto* i = std::get_if<std::int32_t>(&v.storage())) {
            appendBytes(key, *i);
        } else {
            const std::string text = v.toString();
            appendBytes(key, text.size());
            key += text;
        }
    }
    return key;
}

}  // namespace

// Returns the latest row dated on or before the day of `date`, or nullopt when there is none.
// `where` is pasted into the SQL as it stands, so it must be a condition written in code, with its
// values passed through `params` in the order of its question marks.
std::optional<dao::RowValues> RateRowInForce(const std::string& table, const std::string& dateField, dao::Date date,
                                             const std::string& where, const std::vector<dao::Variant>& params,
                                             dao::Database& db)
{
    // Before the next day: a stored date with a time of day still counts
    // for its own day.
    const dao::Date before = date.dateOnly().addDays(1);
    const auto read = [&] {
        // The date bound comes first because its question mark stands before those of the extra
        // condition.
        std::vector<dao::Variant> all{dao::Variant(before)};
        all.insert(all.end(), params.begin(), params.end());
        const std::string field = dao::bracketName(dateField);
        std::string sql = "SELECT * FROM " + dao::bracketName(table) + " WHERE " + field + " < ?";
        if (!where.empty()) sql += " AND (" + where + ")";
        // When two rows carry the same date the one with the higher rowid wins, so the order must
        // agree with the one SchemeCommRates loads in.
        sql += " ORDER BY " + field + " DESC, rowid DESC LIMIT 1";
        return firstRateRow(db, sql, all);
    };
    if (!tHeldRates) return read();
    std::string key = heldRowKey(db, table, dateField, before, where, params);
    // A look-up that found nothing is held as well, as nullopt, and is not repeated. Edits to a
    // rate table stay unseen for rows already held, so a holder should not span such edits.
    const auto held = tHeldRates->rows_.find(key);
    if (held != tHeldRates->rows_.end()) return held->second;
    return tHeldRates->rows_.emplace(std::move(key), read()).first->second;
}

std::optional<dao::RowValues> RateRowInForceOrFirst(const std::string& table, const std::string& dateField,
                                                    dao::Date date, dao::Database& db)
{
    if (auto row = RateRowInForce(table, dateField, date, {}, {}, db)) return row;
    // Only reached when the date lies before every dated row or the table has none. This second
    // read is not held, so it runs again on each call.
    return firstRateRow(db,
                        "SELECT * FROM " + dao::bracketName(table) + " WHERE " + dao::bracketName(dateField) +
                            " IS NOT NULL ORDER BY " + dao::bracketName(dateField) + ", rowid LIMIT 1",
                        {});
}

// Rounds once, half to even, at the last unit of Currency. With 10000 units to the rupee, 1000 at
// 0.5 percent is 10000000 * 5000 / 1000000 = 50000 units, or 5 rupees.
dao::Currency PercentOf(dao::Currency amount, double ratePercent)
{
    const __int128 num = static_cast<__int128>(amount.units()) * rateUnits(ratePercent);
    return dao::Currency::fromUnits(divideHalfEven(num, 100 * dao::Currency::Scale));
}

dao::Currency SchemeCommAmount(std::uint8_t scheme, CommRate rate, dao::Date date, dao::Currency amount)
{
    const SchemeInfo& s = schemeOf(scheme);
    const char* column = rate == CommRate::Commission ? s.rates.commission : s.rates.incentive;
    // An empty column name means the scheme has no such rate, so the answer is zero without
    // touching the database.
    if (!*column) return {};
    const auto row = commRow(s, date);
    if (!row) return {};
    return PercentOf(amount, rateField(row, column));
}

// Loads the history for callers that need the rate on many dates. Later edits to the table are not
// seen, and a scheme without the column or table leaves the list empty, which rateOn answers with
// 0.
SchemeCommRates::SchemeCommRates(std::uint8_t scheme, CommRate rate, dao::Database& db)
{
    const SchemeInfo& s = schemeOf(scheme);
    const char* column = rate == CommRate::Commission ? s.rates.commission : s.rates.incentive;
    if (!*column || !*s.commTable) return;
    firstForEarlier_ = s.rates.commFromFirstRow;
    // In the order RateRowInForce picks from: the last of a date's rows stands.
    const std::string field = dao::bracketName(s.rates.commDate);
    dao::Statement st = db.prepare("SELECT * FROM " + dao::bracketName(s.commTable) + " WHERE " + field +
                                   " IS NOT NULL ORDER BY " + field + ", rowid");
    for (st.run(); !st.eof(); st.moveNext())
        rows_.emplace_back(st.value(s.rates.commDate).toDate(), rateField(rateRowOf(st), column));
}

double SchemeCommRates::rateOn(dao::Date date) const
{
    if (rows_.empty()) return 0.0;
    // The latest row before the next day: a date kept with a time of day counts for its own day.
    const dao::Date bound = date.dateOnly().addDays(1);
    // The binary search needs rows_ in date order, as the constructor's query delivers it. With
    // rows of 1 April and 1 July, 30 June has bound 1 July, stops at the second row and takes the
    // April rate; 1 July takes the July one.
    const auto after = std::partition_point(rows_.begin(), rows_.end(), [&](const auto& r) { return r.first < bound; });
    if (after == rows_.begin()) return firstForEarlier_ ? rows_.front().second : 0.0;
    return std::prev(after)->second;
}

dao::Currency SchemeCommRates::amountOn(dao::Date date, dao::Currency amount) const
{
    return PercentOf(amount, rateOn(date));
}

// Scheme numbers up to NSC use the NSC commission and all higher ones the KVP commission.
dao::Currency GetNKICommRate(dao::Date date, std::int16_t scheme, dao::Currency amount)
{
    return SchemeCommAmount(scheme <= SchemeCode::NSC ? SchemeCode::NSC : SchemeCode::KVP,
                            CommRate::Commission, date, amount);
}

dao::Currency GetRDCommRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::RD, CommRate::Commission, date, amount);
}

dao::Currency GetRDIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::RD, CommRate::Incentive, date, amount);
}

dao::Currency GetNSCIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::NSC, CommRate::Incentive, date, amount);
}

dao::Currency GetPPFCommRate(dao::Date date, dao::Currency amount)
{
    return CommissionRounded(SchemeCode::PPF, SchemeCommAmount(SchemeCode::PPF, CommRate::Commission, date, amount));
}

// PPF commission is rounded to whole rupees, half to even, so 12.50 becomes 12 and 13.50 becomes
// 14. SchemeCommRates::amountOn does not do this, so a PPF amount taken from there must still pass
// through here to agree with GetPPFCommRate.
dao::Currency CommissionRounded(std::uint8_t scheme, dao::Currency atRate)
{
    return scheme == SchemeCode::PPF ? atRate.roundedBankers(0) : atRate;
}

dao::Currency GetPPFIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::PPF, CommRate::Incentive, date, amount);
}

dao::Currency GetFDCommRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::FD, CommRate::Commission, date, amount);
}

dao::Currency GetFDIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::FD, CommRate::Incentive, date, amount);
}

dao::Currency GetMISCommRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::MIS, CommRate::Commission, date, amount);
}

dao::Currency GetMISIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::MIS, CommRate::Incentive, date, amount);
}

dao::Currency GetSCSSCommRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::SCSS, CommRate::Commission, date, amount);
}

dao::Currency GetSCSSIncvRate(dao::Date date, dao::Currency amount)
{
    return SchemeCommAmount(SchemeCode::SCSS, CommRate::Incentive, date, amount);
}

dao::Date IncentiveRateDayOfYear(int endYear) { return dao::Date::fromYmd(endYear, 3, 31); }

// The last day of the April to March year holding `day`: 10 April 2023 gives 31 March 2024, and 10
// February 2023 gives 31 March 2023.
dao::Date IncentiveRateDay(dao::Date day)
{
    return IncentiveRateDayOfYear(day.month() >= 4 ? day.year() + 1 : day.year());
}

// Returns the percentage itself, not an amount; 0 when no row applies.
float GetRDCommRate2(dao::Date date)
{
    const SchemeInfo& rd = schemeOf(SchemeCode::RD);
    return static_cast<float>(rateField(commRow(rd, date), rd.rates.commission));
}

dao::Currency GetTDSRate(dao::Date date) { return TdsTermsOn(date).rate; }

TdsTerms TdsTermsOn(dao::Date date, dao::Database& db)
{
    TdsTerms t;
    const auto row = RateRowInForce("TDS_Rate", "Date_EFrom", date, {}, {}, db);
    // Without a row in force the default terms are returned.
    if (!row) return t;
    t.from = row->at("Date_EFrom").toDate().dateOnly();
    // The percentages are kept as Currency, whose units match those of rateUnits, so 10.5 percent
    // reads as 10.5.
    t.rate = dao::Currency::fromUnits(rateUnits(rateField(row, "Rate")));
    t.cessRate = dao::Currency::fromUnits(rateUnits(rateField(row, "ecRate")));
    const auto min = row->find("Min_TDSAmt");
    // A missing or Null minimum leaves the default threshold in place.
    if (min != row->end() && !min->second.isNull()) t.threshold = min->second.toCurrency();
    return t;
}

dao::Currency TdsTerms::rateWithCess() const { return rate + cessOn(rate); }

dao::Currency TdsTerms::taxOn(dao::Currency amount) const { return PercentOf(amount, rate.toDouble()); }

dao::Currency TdsTerms::cessOn(dao::Currency tax) const { return PercentOf(tax, cessRate.toDouble()); }

// The cess is charged on the tax, not on the amount: 1000 at 10 percent with 3 percent cess gives
// 100 + 3 = 103. The tax is rounded before the cess is taken, so applying rateWithCess to the
// amount can differ in the last unit.
dao::Currency TdsTerms::deductedOn(dao::Currency amount) const
{
    const dao::Currency tax = taxOn(amount);
    return tax + cessOn(tax);
}

// `term` works both ways: on entry it selects the NSC table, on return it holds the years of the
// row found. It is left alone when no row exists. A failure shows a message and returns an empty
// date, which callers must test.
dao::Date GetNKIIntRate(dao::Date purchase, std::int16_t scheme, std::int16_t& term)
{
    const CertificateTable t = certificateTable(scheme, term);
    const auto row = RateRowInForce(t.table, t.dateField, purchase);
    if (!row) {
        showMessage("", "Invalid purchase Date");
        return {};
    }
    const float years = static_cast<float>(rateField(row, t.yearsField));
    term = dao::Variant(years).toInt();
    // Months come from the unrounded years, so a term of 8.5 years gives 102 months even though
    // `term` holds only a whole number.
    const float months = years * 12.0f;
    if (scheme != SchemeCode::NSC && years == 0.0f) {
        showMessage("", "Invalid purchase Date");
        return {};
    }
    return AddMonths(purchase, dao::Variant(months).toInt());
}

float GetNKIMatValue(dao::Date purchase, float denomination, std::int16_t scheme, std::int16_t term)
{
    const CertificateTable t = certificateTable(scheme, term);
    const auto row = RateRowInForce(t.table, t.dateField, purchase);
    if (!row) {
        showMessage("", "Invalid Purchase date");
        return 0.0f;
    }
    // The table gives the maturity value of a 1000 certificate: 1500 in the row and a denomination
    // of 500 make 750. The result is then rounded to a whole rupee.
    const double value = rateField(row, t.valueField) / 1000.0 * static_cast<double>(denomination);
    return static_cast<float>(std::nearbyint(value));
}

dao::Currency GetRDRate(dao::Date date, dao::Currency instalment, dao::Date maturity)
{
    // Compares calendar years only, so a maturity in the sixth year after the start, whatever its
    // month, gives zero.
    if (maturity.year() - date.year() > 5) return {};
    const SchemeInfo& rd = schemeOf(SchemeCode::RD);
    const auto row = RateRowInForce(rd.rateTable, rd.rates.interestDate, date);
    if (!row) return {};
    // The value of Rs 10 a month, kept to the paisa's hundredth, scaled.
    const dao::Currency per10 = dao::Currency::fromDouble(rateField(row, "RD_AmountPayable"));
    const __int128 num = static_cast<__int128>(per10.units()) * instalment.units();
    // Both factors carry Scale, so one Scale is divided out together with the 10: 700 payable per
    // 10 rupees and an instalment of 500 give 35000.
    return dao::Currency::fromUnits(divideHalfEven(num, 10 * dao::Currency::Scale));
}

// Tells whether the payout can be made on tranDate. A calendar may move dueDate, so pass a copy if
// the original is still needed; without one, dueDate stays and the plain dates are compared.
bool StepBackHoliday(dao::Date& dueDate, dao::Date tranDate)
{
    if (HolidayCalendar* c = holidayCalendar().get()) return c->stepBack(dueDate, tranDate);
    return tranDate >= dueDate;
}

int MISTermYears(dao::Date opening)
{
    if (SchemeTermRule* rule = schemeTermRule(SchemeCode::MIS)) return rule->termYears(opening);
    // Without a term rule, accounts opened up to 30 November 2011 run 6 years and later ones 5.
    return opening.dateOnly() < dao::Date::fromYmd(2011, 12, 1) ? 6 : 5;
}

namespace {

// The monthly payouts of an account opened on `opening` due on or before `day`.
int misDuesOnOrBefore(dao::Date opening, dao::Date day)
{
    if (day < opening) return 0;
    int k = (day.year() - opening.year()) * 12 + day.month() - opening.month();
    // The month difference ignores the day: from 15 January to 14 March it gives 2, but the second
    // payout falls on 15 March, so only 1 is due.
    if (AddMonths(opening, k) > day) --k;
    return k < 0 ? 0 : k;
}

}  // namespace

int MISPayoutsCovered(dao::Date opening, dao::Date day)
{
    opening = opening.dateOnly();
    day = day.dateOnly();
    const int last = 12 * MISTermYears(opening);
    int k = misDuesOnOrBefore(opening, day);
    // The last payout falls due the day after maturity, but the term is
    // served on the maturity date itself.
    if (k >= last || TermServed(TermMaturityDate(opening, last), day)) return last;
    // The next payout, made early when its day is a holiday.
    dao::Date next = AddMonths(opening, k + 1);
    if (StepBackHoliday(next, day)) ++k;
    return k;
}

// Payouts covered by `to` less those due by `from`; an empty `from` means none were paid. Opened
// 15 January, with `from` 15 March and `to` 15 June: 5 - 2 = 3, if the next payout is not yet
// payable early.
int MISMonthsDue(dao::Date opening, dao::Date to, dao::Date from)
{
    opening = opening.dateOnly();
    to = to.dateOnly();
    if (!from.isZero() && from.dateOnly() > to) return 0;
    const int paid = from.isZero() ? 0 : misDuesOnOrBefore(opening, from.dateOnly());
    return std::max(MISPayoutsCovered(opening, to) - paid, 0);
}

// Opened 15 January and paid up to 20 March, the next payout is 15 April. The plain due date is
// returned, without the step back for holidays, and an empty date once the last payout has been
// reached.
dao::Date MISNextPayout(dao::Date opening, dao::Date from)
{
    opening = opening.dateOnly();
    const int last = 12 * MISTermYears(opening);
    const int paid = std::min(misDuesOnOrBefore(opening, from.isZero() ? opening : from.dateOnly()), last);
    return paid < last ? AddMonths(opening, paid + 1) : dao::Date();
}

dao::Currency GetMISRate(dao::Date opening, dao::Currency deposit, dao::Date to, dao::Date from)
{
    opening = opening.dateOnly();
    // The rate of the deposit's opening, not of the payout.
    const SchemeInfo& mis = schemeOf(SchemeCode::MIS);
    const auto row = RateRowInForce(mis.rateTable, mis.rates.interestDate, opening);
    if (!row) return {};
    return MISInterestAtRate(rateField(row, mis.rates.interest), opening, deposit, to, from);
}

dao::Currency MISInterestAtRate(double rate, dao::Date opening, dao::Currency deposit, dao::Date to, dao::Date from)
{
    opening = opening.dateOnly();
    // The payouts a drawing on `to` covers less those `from` (a payout's
    // day, IntDate_Upto) already covered: counted by calendar month from the
    // opening, as MISIntUptoDate moves IntDate_Upto, so no month is paid twice.
    const int n = MISMonthsDue(opening, to, from);
    if (n < 1) return {};
    // Each month's payout is a whole number of rupees.
    const __int128 num = static_cast<__int128>(deposit.units()) * rateUnits(rate);
    // The month is rounded before it is multiplied, so the total matches the single payouts:
    // 100000 at 8 percent is 666.67, paid as 667, and three months make 2001, not 2000.
    const std::int64_t monthly = divideHalfUp(num, static_cast<__int128>(1200) * 10000 * dao::Currency::Scale);
    return dao::Currency::fromWhole(monthly * n);
}

}  // namespace kd::data::rules
