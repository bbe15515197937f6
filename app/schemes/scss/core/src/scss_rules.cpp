/*
 * Holds the SCSS rules: new ids, the number and month checks, the closing amount and the interest
 * due. The interest overloads differ in where the rate comes from. Each passes its source on as a
 * function of the date and ends in scssTermDue, which works out one term: once for a plain
 * account, up to twice for an extended one. installSCSSInterestRules offers the same calculation
 * through the shared SCSSInterestRules interface.
 */
#include <scss/scss_rules.h>

#include <kd/data/datevalid.h>
#include <kd/data/paths.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <sorvik/libremote.h>

#include <kd/data/rules_ids.h>
#include <kd/data/rules_post_interest.h>

#include <dao/error.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace kd::schemes::scss {

namespace data_rules = kd::data::rules;

namespace {

// amount x rate x days / divisor in whole rupees, a half going up (also for a
// negative count of days).
dao::Currency scssRupees(dao::Currency amount, double ratePercent, std::int64_t factor, std::int64_t divisor)
{
    // The divisor's 10000 and Scale cancel the scaled rate and amount; its caller supplies the 100
    // of the percentage. 100,000 at 7.4 with factor 3 and divisor 1200 gives 1,850. The product is
    // widened first to leave it room.
    const __int128 num = static_cast<__int128>(amount.units()) * data_rules::rateUnits(ratePercent) * factor;
    return dao::Currency::fromWhole(
        data_rules::divideHalfUp(num, static_cast<__int128>(divisor) * 10000 * dao::Currency::Scale));
}

int scssDaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && data_rules::IsLeapYear(static_cast<std::int16_t>(year))) return 29;
    return days[month - 1];
}

// Lands on the last day of the month reached, whatever the day given: 15/05/2020 gives 31/08/2020
// for 3 and 29/02/2020 for -3.
dao::Date scssQuarterStep(dao::Date date, int months)
{
    // Only a day outside 01/01/1900 to 30/12/2199 is asked about: a run
    // steps through thousands of quarters, each well inside them.
    static const dao::Date kFirstValid = dao::Date::fromYmd(1900, 1, 1), kLastValid = dao::Date::fromYmd(2199, 12, 30);
    const dao::Date day = date.dateOnly();
    if ((day < kFirstValid || day > kLastValid) && data::ComnConvZenw::IsInvalidDate(dao::Variant(date))) {
        data::showMessage({}, "Invalid Date Format");
        return dao::Date();
    }
    // Counting months from zero carries the step over a year's end: 31/12/2020 plus 3 is 24254,
    // which is 2021 with remainder 2, so March.
    const int index = date.year() * 12 + (date.month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return dao::Date::fromYmd(year, month, scssDaysInMonth(year, month));
}

sorvik::LibRemote& scssDateSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

}  // namespace

std::int32_t NextSCSSId(dao::Database& db) { return data_rules::nextByTableMaximum(db, "SCSS_MAIN", "SCSS_IdNo", "NextSCSSId"); }

// postSCSSSchedule draws its first id here and then counts on by itself, coming back if it reaches
// the int32 maximum.
std::int32_t NextSCSSTranId(dao::Database& db)
{
    return data_rules::nextByTableMaximum(db, "SCSS_Tran", "Tran_Idno", "NextSCSSTranId");
}

bool SCSSAcntNoExists(const std::string& accountNo, std::int32_t ownId, std::int16_t branch, dao::Database& db)
{
    return data::modNSC_Get::NumberTaken(db, data::modNSC_Get::kSCSSAcntNo, accountNo, ownId, branch);
}

// True when the month is free. Status is not looked at, so a closed account still takes up its
// month.
bool NoSCSSInSameMonth(std::int32_t holder, std::int16_t branch, dao::Date date, std::int32_t ownId,
                       dao::Database& db)
{
    dao::Recordset rs =
        db.openRecordset("SELECT Open_Date FROM SCSS_MAIN WHERE Brnc_Sno = ? AND Indv_Sno = ? AND SCSS_IdNo <> ?",
                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                         {dao::Variant(branch), dao::Variant(holder), dao::Variant(ownId)});
    bool free = true;
    for (; !rs.eof() && free; rs.moveNext()) {
        const dao::Variant opened = rs.value("Open_Date");
        if (opened.isNull()) continue;
        const dao::Date o = opened.toDate();
        if (!o.isZero() && data_rules::MonthsBetween(o, date) == 0) free = false;
    }
    rs.close();
    return free;
}

bool SCSSCloseAllowed(dao::Date start, dao::Date closing, bool death)
{
    if (start.isZero() || closing.dateOnly() < start.dateOnly()) return false;
    return death || data_rules::CompletedYears(start, closing) >= 1;
}

// Zero when the closure is not allowed. Completed years decide: on 100,000 one or two years leave
// 98,500, three or four 99,000, and five the whole deposit. Two years and eleven months count as
// two.
dao::Currency GetSCSSCloseAmt(dao::Date start, dao::Currency deposit, dao::Date closing, bool death)
{
    if (!SCSSCloseAllowed(start, closing, death)) return {};
    // A death closure pays the deposit without deduction, in any year.
    if (death) return deposit;
    const int years = data_rules::CompletedYears(start, closing);
    if (years <= 2) return deposit - data_rules::PercentOf(deposit, 1.5);
    if (years <= 4) return deposit - data_rules::PercentOf(deposit, 1.0);
    return deposit;
}

namespace {

// The interest due on one term of an account, `s` its first day, `maturity`
// its last and `termEnd` the day U is capped at, at `rate`, up to `u`, paid
// up to `p` (zero: nothing of this term yet).
std::optional<dao::Currency> scssTermDue(dao::Date s, dao::Date termEnd, dao::Date maturity, double rate,
                                         dao::Currency deposit, dao::Date u, dao::Date p)
{
    if (termEnd < u) u = termEnd;
    dao::Currency total;
    // Both ends count: a start on 15/06/2020 has 16 days to 30/06, so 100,000 at 7.4 earns 324.
    // From here `p` is the quarter end counted up to.
    if (p.isZero()) {
        // The broken period from the start to the end of its calendar quarter.
        const int qMonth = ((s.month() - 1) / 3 + 1) * 3;
        const dao::Date q = dao::Date::fromYmd(s.year(), qMonth, scssDaysInMonth(s.year(), qMonth));
        total += scssRupees(deposit, rate, s.daysTo(q) + 1, 36500);
        p = q;
    }
    // The broken period falls due when its quarter has ended; before that the total just added is
    // dropped.
    if (p > u) return std::nullopt;

    sorvik::LibRemote& lib = scssDateSteps();
    int months = 0;
    // Years first, then the quarters left over, to save steps. From 30/06/2020 to 31/12/2021 that
    // is 12 + 6 months, six quarters.
    while (lib.NextYear(p) <= u) {
        p = lib.NextYear(p);
        months += 12;
    }
    while (NextQtrDate(p) <= u) {
        p = NextQtrDate(p);
        months += 3;
    }
    // A quarter date on a holiday is paid the working day before.
    dao::Date next = NextQtrDate(p);
    if (data_rules::StepBackHoliday(next, u)) months += 3;
    p = PrevQtrDate(next);
    // Rounded for one quarter and then multiplied, so equal quarters pay equal rupees: 1,000 at
    // 7.4 gives 18.5, rounded to 19, and four quarters give 76, not 74.
    const dao::Currency quarter = scssRupees(deposit, rate, 3, 1200);
    total += quarter * (months / 3);

    // The last broken period, from the last quarter date to the maturity.
    if (maturity <= u && p < maturity && data_rules::MonthsBetween(p, maturity) <= 3)
        total += scssRupees(deposit, rate, p.daysTo(termEnd) - 1, 36500);
    return total;
}

constexpr const char* kScssRates = "SCSS_InterestRates";
constexpr const char* kScssRatesDate = "Date_efrom";
constexpr const char* kScssRate = "Int_Rate";

std::optional<double> scssRateOn(dao::Date day, dao::Database& rates)
{
    const auto row = data_rules::RateRowInForce(kScssRates, kScssRatesDate, day, {}, {}, rates);
    if (!row) return std::nullopt;
    return row->at(kScssRate).toDouble();
}

// Empty only when both terms are empty; otherwise an empty one adds nothing.
std::optional<dao::Currency> scssSum(const std::optional<dao::Currency>& a, const std::optional<dao::Currency>& b)
{
    if (!a) return b;
    if (!b) return a;
    return *a + *b;
}

}  // namespace

namespace {

using ScssRateOn = std::function<std::optional<double>(dao::Date)>;

// The rate is asked for once, on the start day, so a later change of rate leaves the term as it
// was. No rate gives zero interest.
std::optional<dao::Currency> scssFirstTermDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date paidUpTo,
                                              const ScssRateOn& rateOn)
{
    const dao::Date s = start.dateOnly();
    const std::optional<double> rate = rateOn(s);
    if (!rate) return dao::Currency();
    // termEnd is the day after the maturity: a start on 15/06/2020 gives 15/06/2025 and
    // 14/06/2025. The last broken period, 31/03/2025 to termEnd less one, is then 75 days.
    return scssTermDue(s, data_rules::AddMonths(s, 60), data_rules::AddMonths(s.addDays(-1), 60), *rate, deposit,
                       upTo.dateOnly(), paidUpTo.dateOnly());
}

std::optional<dao::Currency> scssDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date paidUpTo,
                                     const SCSSTerm& term, const ScssRateOn& rateOn)
{
    const dao::Date first = term.extendedFrom.dateOnly();
    if (first.isZero()) return scssFirstTermDue(start, deposit, upTo, paidUpTo, rateOn);
    const dao::Date u = upTo.dateOnly();
    const dao::Date p = paidUpTo.dateOnly();

    // The first term, unless paid up to its end.
    std::optional<dao::Currency> due;
    // Also true for a zero `p`. `u` may lie past the first maturity, since scssTermDue caps it.
    if (p < first) due = scssFirstTermDue(start, deposit, u, p, rateOn);
    if (u <= first) return due;

    // The extension runs from the day after the first maturity to the
    // extended one, at the rate in force on the first maturity date.
    dao::Date last = term.maturity.dateOnly();
    // Without a later maturity on the account the extension's full length is taken.
    if (last <= first) last = SCSSExtendedMaturity(first);
    const std::optional<double> rate = rateOn(first);
    if (!rate) return scssSum(due, dao::Currency());
    const dao::Date from = first.addDays(1);
    // A paid-up date within the first term says nothing about the extension, so zero is passed and
    // the extension starts with its own broken period.
    return scssSum(due, scssTermDue(from, last.addDays(1), last, *rate, deposit, u, p <= first ? dao::Date() : p));
}

// Keeps a reference to `rates`, so the function must not outlive that database.
ScssRateOn scssRatesOf(dao::Database& rates)
{
    return [&rates](dao::Date day) { return scssRateOn(day, rates); };
}

}  // namespace

std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date paidUpTo,
                                           dao::Database& rates)
{
    return scssFirstTermDue(start, deposit, upTo, paidUpTo, scssRatesOf(rates));
}

dao::Date SCSSExtendedMaturity(dao::Date firstMaturity)
{
    return data_rules::AddMonths(firstMaturity.dateOnly(), 12 * kSCSSExtensionYears);
}

std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date paidUpTo,
                                           const SCSSTerm& term, dao::Database& rates)
{
    return scssDue(start, deposit, upTo, paidUpTo, term, scssRatesOf(rates));
}

// For runs over many accounts: SchReads keeps one HeldRates and passes it for each account.
std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date paidUpTo,
                                           const SCSSTerm& term, const data_rules::HeldRates& rates)
{
    return scssDue(start, deposit, upTo, paidUpTo, term, [&rates](dao::Date day) { return rates.on(day); });
}

data_rules::HeldRates heldSCSSRates() { return data_rules::HeldRates(kScssRates, kScssRatesDate, kScssRate); }

dao::Date NextQtrDate(dao::Date date) { return scssQuarterStep(date, 3); }
dao::Date PrevQtrDate(dao::Date date) { return scssQuarterStep(date, -3); }

namespace {

// Through this interface an empty result and zero interest look the same: both arrive as zero.
class SCSSRules final : public data_rules::SCSSInterestRules {
public:
    dao::Currency intDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date from,
                         dao::Date extendedFrom, dao::Date maturity) override
    {
        return GetSCSSIntDue(start, deposit, upTo, from, SCSSTerm{extendedFrom, maturity}).value_or(dao::Currency{});
    }
    std::int32_t nextTranId(dao::Database& db) override { return NextSCSSTranId(db); }
};

}  // namespace

// Must have run before a schedule is posted: postSCSSSchedule throws when no rules have been
// provided.
void installSCSSInterestRules() { data_rules::scssInterestRules().provide(std::make_shared<SCSSRules>()); }

}  // namespace kd::schemes::scss
