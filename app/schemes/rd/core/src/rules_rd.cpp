/*
 * Computes the money rules of a recurring deposit: penalty for late instalments, rebate for
 * advance ones, interest on a withdrawal, and the value when the account is closed. Amounts are
 * kept in integer units and divided half-even, with 128-bit products so that large sums do not
 * overflow. Rates come from dated tables, looked up by the date that governs the case. Savings
 * interest comes from a service that must be registered through sbIntForMonths before
 * GetRDPrematValue needs it. That function chooses between the maturity, extension, death and
 * premature calculations in the helpers above it.
 */
#include <rd/rules_rd.h>
#include <rd/extensions.h>
#include <rd/records.h>
#include <kd/data/rules_lookups.h>

#include <kd/data/rules_codes.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>
#include <dao/format.h>
#include <dao/rowmap.h>

#include <sorvik/libremote.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kd::schemes::rd {

namespace {

// Compared with the instalment's due date, not the day it is paid: an instalment due before this
// day keeps the plain month count even if it is deposited years later.
const dao::Date kRDDueDateRuleFrom = dao::Date::fromYmd(2012, 1, 1);
// Published: from this date an account left after maturity earns savings
// interest from maturity on, with no yearly growth first.
const dao::Date kRDAfterMaturitySBFrom = dao::Date::fromYmd(2011, 10, 4);

// Divides by the caller's denominator and by the currency scale in one step, so the amount is
// rounded once only. Halves go to the even rupee: 2.50 becomes 2 and 3.50 becomes 4.
dao::Currency wholeRupeesHalfEven(__int128 units, __int128 den)
{
    return dao::Currency::fromWhole(data::rules::divideHalfEven(units, den * dao::Currency::Scale));
}

// The nearest 0.50, a remainder of exactly 0.25 going up.
dao::Currency feeToHalfRupee(dao::Currency fee)
{
    // Rounding works on the magnitude and the sign is put back at the end, so -1.25 becomes -1.50
    // just as 1.25 becomes 1.50. A fee of 1.20 leaves 0.20 over and goes down to 1.00.
    const std::int64_t step = dao::Currency::Scale / 2;
    const std::int64_t u = fee.units();
    const std::int64_t mag = u < 0 ? -u : u;
    std::int64_t k = mag / step;
    if (2 * (mag % step) >= step) ++k;
    return dao::Currency::fromUnits((u < 0 ? -k : k) * step);
}

// Holds a percentage as a whole number, 6.25 becoming 62500, so the later products stay exact.
// Every user must divide by 10000 again.
std::int64_t rateTenThousandths(double percent) { return std::llround(percent * 10000.0); }

// One shared object, created on first use.
sorvik::LibRemote& rdDateSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

// Empty until the program fills it through sbIntForMonths at the end of the file.
kit::ServiceSlot<SBInterest> gSBIntForMonths{"data::rules::sbIntForMonths"};

// Raises an error when no service is registered and does not count the interest as zero, which
// would understate a closing value unnoticed.
dao::Currency sbInterest(dao::Date from, dao::Date to, dao::Currency amount)
{
    if (!gSBIntForMonths) dao::raise(dao::err::InvalidProcedureCall, "GetRDPrematValue", "No savings-bank interest service.");
    return gSBIntForMonths->forMonths(from, to, amount);
}

// Turns a missing account into an empty optional, leaving each caller to decide: GetRDWdrlInterest
// raises an error, GetRDPrematValue returns zero.
std::optional<rd::RDAccount> readRDAccount(dao::Database& db, std::int32_t id)
{
    rd::RDAccount a;
    return rd::RDAccount::find(db, id, a) ? std::optional(a) : std::nullopt;
}

struct RDTranRow {
    int type = 0;
    dao::Date date;  // as stored, its time kept
    dao::Currency amount;

    static const dao::RowMap<RDTranRow>& rowMap()
    {
        static const dao::RowMap<RDTranRow> map = dao::RowMap<RDTranRow>()
                                                      .add("Tran_Type", &RDTranRow::type)
                                                      .add("Tran_Date", &RDTranRow::date)
                                                      .add("Tran_Amt", &RDTranRow::amount);
        return map;
    }
};

// The condition is set in brackets because callers pass OR lists; without them the account test
// would bind to the first alternative only and rows of other accounts would come in.
std::vector<RDTranRow> readRDTrans(dao::Database& db, std::int32_t id, const std::string& where,
                                   std::vector<dao::Variant> params)
{
    // The account id goes in front because its placeholder comes first in the SQL, before any in
    // the caller's condition.
    params.insert(params.begin(), dao::Variant(id));
    // The callers' own conditions on one account's rows, in posting order.
    return data::readRows(db,
                          "SELECT Tran_Type, Tran_Date, Tran_Amt FROM RD_Tran WHERE RD_IdNo = ? AND (" + where +
                              ") ORDER BY Tran_Date, Tran_Idno",
                          params, RDTranRow::rowMap());
}

// A row of the RD rate tables (RDIntRates, RD_RetAmtDeath); a column the
// table lacks, or a Null, reads as 0.
struct RDRateRow {
    double rebate6 = 0;       // RD_RebateInterest: six months paid ahead, percent
    double rebate12 = 0;      // RD_RebateInterest1: a year paid ahead
    double wdrlInterest = 0;  // RD_WInterest
    dao::Currency deathPayable;  // Amount_Payable, per 10 of instalment

    static const dao::RowMap<RDRateRow>& rowMap()
    {
        using R = RDRateRow;
        static const dao::RowMap<R> map = dao::RowMap<R>()
                                              .add("RD_RebateInterest", &R::rebate6)
                                              .add("RD_RebateInterest1", &R::rebate12)
                                              .add("RD_WInterest", &R::wdrlInterest)
                                              .add("Amount_Payable", &R::deathPayable);
        return map;
    }
};

// Serves both rate tables through one row type. An empty result means that no rate row applies,
// which callers must keep apart from a row whose rate reads as 0.
std::optional<RDRateRow> rdRateInForce(const std::string& table, const std::string& dateField, dao::Date date,
                                       const std::string& where = {}, const std::vector<dao::Variant>& params = {})
{
    const auto row = data::rules::RateRowInForce(table, dateField, date, where, params);
    if (!row) return std::nullopt;
    RDRateRow r;
    RDRateRow::rowMap().fromValues(*row, r);
    return r;
}

// Mat_Amt for the instalments paid, in proportion to the 60 of a full account.
dao::Currency proportionOfMaturity(const rd::RDAccount& a)
{
    // With 36 instalments paid and a maturity amount of 6000, this gives 6000 * 36 / 60 = 3600.
    return dao::Currency::fromUnits(
        data::rules::divideHalfEven(static_cast<__int128>(a.matAmt.units()) * a.denoCnt, 60));
}

// Deposits plus savings interest, month by month; a deposit or repayment
// made after the 10th earns nothing for its own month.
dao::Currency rdPrematureWithSBInterest(dao::Database& db, std::int32_t id, const rd::RDAccount& a, dao::Date closing)
{
    // The principal comes from the instalment count on the account, while the rows below serve
    // only to work out interest. Without rows the deposits are returned with no interest.
    const dao::Currency deposits = a.deno * a.denoCnt;
    const auto rows = readRDTrans(db, id, "Tran_Type = 1 OR Tran_Type = 2 OR Tran_Type = 3", {});
    if (rows.empty()) return deposits;
    // balance is everything held; early is the part that earns for the current month, meaning what
    // was brought forward plus deposits made by the 10th.
    dao::Currency balance, early, interest;
    dao::Date from = rows.front().date;
    dao::Date prev = data::rules::AddMonths(a.passDate, -1);
    for (const RDTranRow& r : rows) {
        if (r.date.month() != prev.month()) {
            // Settles the stretch since the last active month in two parts. For activity on 5
            // March and next on 5 June, the full balance earns from 5 March to 5 May and the early
            // part earns one month more, which makes three months for money in by the 10th and two
            // for the rest.
            interest += sbInterest(from, data::rules::AddMonths(r.date, -1), balance);
            interest += sbInterest(from, data::rules::AddMonths(from, 1), early);
            from = r.date;
            prev = r.date;
            early = balance;
        }
        // Type 2 is money taken out and lowers both figures whatever the day; deposits and
        // repayments raise the balance.
        if (r.type == 2) {
            balance -= r.amount;
            early -= r.amount;
        } else {
            balance += r.amount;
            if (r.date.day() <= 10) early += r.amount;
        }
    }
    // Closing by the 10th ends the interest a month sooner, so the closing month earns only when
    // the account closes after that day.
    const dao::Date end = closing.day() > 10 ? closing : data::rules::AddMonths(closing, -1);
    interest += sbInterest(from, end, balance);
    interest += sbInterest(from, data::rules::AddMonths(from, 1), early);
    return deposits + interest;
}

// An extended account: the instalments of the five years and of every year
// continued with deposits compounded over the whole period, grown by the
// years continued without deposits; the extension running at closing counts
// its whole years so (with deposits: each twelve instalments paid in it make
// a year), the rest earns savings interest and loose instalments are paid
// back as they are.
dao::Currency rdExtendedValue(dao::Database& db, std::int32_t id, const rd::RDAccount& a, dao::Date closing)
{
    constexpr std::size_t kEntry = 16;
    // The extension text is a run of entries of 16 characters, and the last one is the extension
    // in force. Text too short for one entry, or a start date that cannot be read, falls back to
    // the proportion of the maturity amount.
    if (a.extnType.size() < kEntry) return proportionOfMaturity(a);
    // Only the entries before the last are parsed here, since their terms are complete. The last
    // one is measured below up to the closing date.
    auto [depositMonths, laterQuarters] =
        RDExtendedTermOf(ParseRDExtensions(a.extnType.substr(0, a.extnType.size() - kEntry)));

    const std::string last = a.extnType.substr(a.extnType.size() - kEntry);
    const auto start = dao::Date::fromDmy(last.substr(2, 10));
    if (!start) return proportionOfMaturity(a);
    const char kind = last[13];
    // The day before the start lets the strict comparison in the query take in deposits made on
    // the start day itself.
    dao::Date dayBefore = start->addDays(-1);
    if (kind == 'D') {
        const auto deposits = readRDTrans(db, id, "Tran_Type = 1 AND Tran_Date > ?", {dao::Variant(dayBefore)});
        // Instalments not yet making up a year. A row may pay several at once: with 5 loose and a
        // row worth 8 the sum is 13, so twelve months are added, the interest start moves on a
        // year and 1 stays loose.
        int loose = 0;
        for (const RDTranRow& r : deposits) {
            // A zero instalment amount counts as no instalments and avoids a division by zero.
            const double sum =
                loose + (a.deno.units() != 0 ? static_cast<double>(r.amount.units()) / a.deno.units() : 0.0);
            const int rounded = static_cast<int>(std::nearbyint(sum));
            if (sum >= 12.0) {
                depositMonths += 12;
                dayBefore = rdDateSteps().NextYear(dayBefore);
                loose = std::clamp(rounded - 12, 0, 255);
            } else {
                loose = std::clamp(rounded, 0, 255);
            }
        }
        const dao::Currency base = data::modNSC_Get::GetRDContinuedValue(a.passDate, a.deno, depositMonths, laterQuarters);
        // Loose instalments come back at face value; savings interest is paid only on the
        // compounded base, from the end of the last completed year.
        return a.deno * loose + base + sbInterest(dayBefore, closing, base);
    }
    // Without deposits, time alone counts. After 30 months two whole years add 8 quarters of
    // growth, and savings interest covers the remainder from the end of the second year. A closing
    // before the start counts as no time.
    const int elapsed = std::max(0, static_cast<int>(data::rules::MonthsBetween(*start, closing)));
    const int years = elapsed / 12;
    const dao::Date from = data::rules::AddMonths(dayBefore, years * 12);
    const dao::Currency base =
        data::modNSC_Get::GetRDContinuedValue(a.passDate, a.deno, depositMonths, laterQuarters + years * 4);
    return base + sbInterest(from, closing, base);
}

}  // namespace

// Decides how many months an instalment is late. Outside the due date rule, the count passed in is
// returned as it is.
std::int16_t GetRDDefaultMonths(std::int16_t months, dao::Date dueDate, dao::Date depositDate, bool dueDateRule)
{
    if (!dueDateRule || dueDate.dateOnly() < kRDDueDateRuleFrom) return months;
    const std::int16_t n = data::rules::MonthsBetween(dueDate, depositDate);
    if (depositDate <= dueDate) return n;
    const dao::Date sameDay = data::rules::AddMonths(dueDate, n);
    // A due date in the first half of the month paid in the second half counts one month more. Due
    // 10 January and paid 20 March gives 3; paid 14 March it stays 2.
    if (depositDate > sameDay && dueDate.day() <= 15 && depositDate.day() >= 16) return static_cast<std::int16_t>(n + 1);
    return n;
}

// The months argument works both ways: it comes in as the instalments being paid and goes out as
// how many of them were late. An instalment paid on time sets it to 0 and gives no fee.
dao::Currency GetRDPenalty(dao::Currency instalment, dao::Date dueDate, dao::Date depositDate, std::uint8_t& months,
                           bool dueDateRule, bool roundFee)
{
    int late = 0;
    if (dueDate < depositDate)
        late = std::clamp<int>(GetRDDefaultMonths(data::rules::MonthsBetween(dueDate, depositDate), dueDate,
                                                  depositDate, dueDateRule),
                               0, 255);
    months = static_cast<std::uint8_t>(std::min<int>(months, late));
    if (late == 0) return {};
    dao::Currency fee;
    // Each instalment costs 1 per 100 for each month it is late, and the next one is a month less
    // late. Paying two of 500 when the first is 3 months late costs 15 + 10 = 25. Paying five then
    // brings months down to 3 and costs 15 + 10 + 5 = 30.
    for (int i = 0; i < months; ++i, --late)
        fee += dao::Currency::fromUnits(
            data::rules::divideHalfEven(static_cast<__int128>(instalment.units()) * late, 100));
    return roundFee ? feeToHalfRupee(fee) : fee;
}

// Counts the monthly due dates strictly before maturity: from 1 January to a maturity on 1 April
// there are 3. A missing date, or a due date on or after maturity, gives 0.
int RDInstalmentsBeforeMaturity(dao::Date dueDate, dao::Date matDate)
{
    if (dueDate.isZero() || matDate.isZero()) return 0;
    const dao::Date mat = matDate.dateOnly();
    int n = 0;
    for (dao::Date d = dueDate.dateOnly(); d < mat; d = dao::dateAdd("m", 1, d)) ++n;
    return n;
}

// Returns an amount of money, not a rate. Fewer than 6 months in advance earn nothing, and neither
// does a date without a rate row.
dao::Currency GetRDRebateRate(dao::Date date, dao::Currency instalment, std::int16_t monthsInAdvance)
{
    if (monthsInAdvance < 6) return {};
    const auto row = rdRateInForce("RDIntRates", "Date_wef", date);
    if (!row) return {};
    const std::int64_t r6 = rateTenThousandths(row->rebate6);
    const std::int64_t r12 = rateTenThousandths(row->rebate12);
    // instalment / 10 x rate, the rate kept in ten-thousandths.
    auto per10 = [&](std::int64_t rate, int times) {
        return dao::Currency::fromUnits(data::rules::divideHalfEven(
            static_cast<__int128>(instalment.units()) * rate * times, 10 * 10000));
    };
    if (monthsInAdvance < 12) return per10(r6, 1);
    // Whole years take the yearly rate and a remainder of at least 6 months takes the half-year
    // rate once. For 18 months on an instalment of 100, with table rates of 4 and 1, this gives 40
    // + 10 = 50.
    const int years = monthsInAdvance / 12;
    dao::Currency rebate = per10(r12, years);
    if (monthsInAdvance - 12 * years >= 6) rebate += per10(r6, 1);
    return rebate;
}

// Works out the interest owed on a withdrawal up to a date, in whole rupees. The rate is the one
// in force on the day of withdrawal and holds for the whole time, whatever later rate rows say.
dao::Currency GetRDWdrlInterest(std::int32_t accountId, dao::Date asOf, dao::Database& db)
{
    const auto account = readRDAccount(db, accountId);
    if (!account) dao::raise(dao::err::NoCurrentRecord, "GetRDWdrlInterest", "No RD account " + std::to_string(accountId) + ".");
    dao::Date withdrawn = account->wdrlDate;
    // When the account holds no withdrawal date, the earliest withdrawal row supplies it.
    if (withdrawn.isZero()) {
        const auto first = readRDTrans(db, accountId, "Tran_Type = 2", {});
        if (!first.empty()) withdrawn = first.front().date;
    }
    const auto row = rdRateInForce("RDIntRates", "Date_wef", withdrawn);
    if (!row) dao::raise(dao::err::NoCurrentRecord, "GetRDWdrlInterest", "No withdrawal rate in force.");
    const std::int64_t rate = rateTenThousandths(row->wdrlInterest);
    const int asOfMonth = asOf.day() > 10 ? 1 : 0;

    // Interest already fixed is carried forward, and only the months since are added on the
    // present balance: 1000 over 3 months at 12 percent adds 1000 * 3 * 12 / 1200 = 30. Earlier
    // repayments must not be walked again, as they are already in the fixed figure.
    if (!account->wdIntDate.isZero()) {
        const int k = data::rules::MonthsBetween(account->wdIntDate, asOf) + asOfMonth;
        const __int128 num = static_cast<__int128>(account->wdrlBal.units()) * k * rate;
        return account->wdIntBal + wholeRupeesHalfEven(num, static_cast<__int128>(1200) * 10000);
    }

    // Repayments from the withdrawal day on (by calendar day).
    const auto repayments =
        readRDTrans(db, accountId, "Tran_Type = 3 AND Tran_Date >= ?", {dao::Variant(withdrawn.dateOnly())});
    dao::Date since = dao::Date::fromYmd(withdrawn.year(), withdrawn.month(), 1);
    // Starts from the sum withdrawn and not the present balance, because the loop takes the
    // repayments off one by one.
    dao::Currency outstanding = account->wdrlAmt;
    dao::Currency thisMonth;
    dao::Currency product;
    for (const RDTranRow& r : repayments) {
        if (r.date.month() != since.month() || r.date.year() != since.year()) {
            // Adds up balance times months. Take 1000 withdrawn on 5 January, 200 repaid on 15
            // March, and interest asked for on 20 April. January gives 1000, February with the
            // late repayment gives 1200, and 800 for two months gives 1600, together 3800. At 12
            // percent that makes 38.
            product += thisMonth + outstanding * (data::rules::MonthsBetween(since, r.date) - 1);
            since = r.date;
            thisMonth = outstanding;
        }
        // A repayment after the 10th still bears interest for its own month, so its amount is
        // added back for that month.
        if (r.date.day() > 10) thisMonth += r.amount;
        outstanding -= r.amount;
    }
    const int k = data::rules::MonthsBetween(since, asOf) + asOfMonth;
    product += thisMonth + outstanding * k;
    return wholeRupeesHalfEven(static_cast<__int128>(product.units()) * rate, static_cast<__int128>(1200) * 10000);
}

// Returns the value of the account at closing and hands back separately what is to be set against
// it. The result is not reduced by the irregular balance or the withdrawal due; that is left to
// the caller.
dao::Currency GetRDPrematValue(std::int32_t accountId, dao::Date closing, bool death, dao::Currency& irregular,
                               dao::Currency& withdrawalDue, dao::Database& db)
{
    // Cleared first, so that an early return does not leave the caller's old figures standing.
    irregular = {};
    withdrawalDue = {};
    const auto account = readRDAccount(db, accountId);
    if (!account) return {};
    const rd::RDAccount& a = *account;
    const int age = data::rules::MonthsBetween(a.passDate, closing);
    // An account younger than 36 months, or 12 when closed on death, has no closing value, and
    // both outputs stay zero.
    if (age < (death ? 12 : 36)) return {};

    irregular = a.irregularBal;
    withdrawalDue = a.wdrlBal;
    // Interest joins the balance due only when the account carries an interest balance.
    if (a.wdIntBal != dao::Currency()) withdrawalDue += GetRDWdrlInterest(accountId, closing, db);

    if (age >= 60) {
        if (closing > a.matDate) {
            // A continued account is worth after maturity what it was worth
            // on its maturity day, never less.
            dao::Currency base = !a.extnType.empty() ? rdExtendedValue(db, accountId, a, a.matDate)
                                 : a.denoCnt >= 60   ? a.matAmt
                                                     : proportionOfMaturity(a);
            // Growth after maturity is counted in whole years up to five. For maturities from the
            // savings interest date on it is set to zero, so savings interest then runs from the
            // maturity day itself.
            int years = std::min(60, static_cast<int>(data::rules::MonthsBetween(a.matDate, closing))) / 12;
            if (a.matDate.dateOnly() >= kRDAfterMaturitySBFrom) years = 0;
            // 9.5 / 1200 of the base for each whole year.
            base += dao::Currency::fromUnits(
                data::rules::divideHalfEven(static_cast<__int128>(base.units()) * years * 95, 12000));
            const dao::Date from = data::rules::AddMonths(a.matDate, years * 12);
            return base + sbInterest(from, closing, base);
        }
        if (a.extnType.empty()) return proportionOfMaturity(a);
        return rdExtendedValue(db, accountId, a, closing);
    }

    if (death) {
        // The death table's amount where it has one for the instalments
        // paid; else, as any closing before maturity, the deposits with
        // savings interest for the time they were held.
        const auto row = rdRateInForce("RD_RetAmtDeath", "Date_EFROM", closing, "Month = ?", {dao::Variant(a.denoCnt)});
        if (!row) return rdPrematureWithSBInterest(db, accountId, a, closing);
        const dao::Currency per10 = row->deathPayable;
        // The table amount is per 10 of instalment: 120 for an instalment of 50 gives 120 * 50 /
        // 10 = 600. Both factors are in currency units, so one extra division by the scale is
        // needed.
        return wholeRupeesHalfEven(static_cast<__int128>(per10.units()) * a.deno.units(),
                                   static_cast<__int128>(10) * dao::Currency::Scale);
    }
    return rdPrematureWithSBInterest(db, accountId, a, closing);
}

// Hands out the slot itself, so that the program can register the savings interest service the
// closing values depend on.
kit::ServiceSlot<SBInterest>& sbIntForMonths() { return gSBIntForMonths; }

}  // namespace kd::schemes::rd
