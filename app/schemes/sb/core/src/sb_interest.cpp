#include <schemes/sb_interest.h>

#include <schemes/sb_ledger.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kd::schemes::sb {

namespace {

namespace rules = kd::data::rules;

// The SB rate (percent, to four decimals as entered) in force on `day`;
// nullopt before the first row.
std::optional<std::int64_t> sbRateUnitsOn(dao::Date day, dao::Database& rates)
{
    const auto row = rules::RateRowInForce("SB_IntRates", "Date_efrom", day, {}, {}, rates);
    if (!row) return std::nullopt;
    const auto it = row->find("Int_Rate");
    if (it == row->end() || it->second.isNull()) return std::nullopt;
    return rules::rateUnits(it->second.toDouble());
}

// The SB rate rows, read once for a whole rebuild: a rebuild asks the rate of
// every month it works, and a query each was most of its time.
class SbRateTable {
public:
    explicit SbRateTable(dao::Database& rates)
    {
        dao::Recordset rs = rates.openRecordset(
            "SELECT Date_efrom, Int_Rate FROM SB_IntRates WHERE Date_efrom IS NOT NULL ORDER BY Date_efrom, rowid",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant rate = rs.value("Int_Rate");
            rows_.push_back({rs.value("Date_efrom").toDate(),
                             rate.isNull() ? std::nullopt : std::optional(rules::rateUnits(rate.toDouble()))});
        }
        rs.close();
    }
    // As sbRateUnitsOn: the last row dated before the next day; nullopt
    // before the first row or when that row holds no rate.
    std::optional<std::int64_t> on(dao::Date day) const
    {
        const dao::Date next = day.dateOnly().addDays(1);
        auto it = std::partition_point(rows_.begin(), rows_.end(), [&](const Row& r) { return r.from < next; });
        if (it == rows_.begin()) return std::nullopt;
        return std::prev(it)->units;
    }

private:
    struct Row {
        dao::Date from;
        std::optional<std::int64_t> units;
    };
    std::vector<Row> rows_;
};

// amount x (rate x months), held to four decimals, / 1200 to whole rupees.
dao::Currency sbStepInterest(dao::Currency amount, std::int64_t rateUnits, int months)
{
    if (months <= 0 || rateUnits == 0) return {};
    const __int128 product = rules::divideHalfEven(static_cast<__int128>(amount.units()) * rateUnits * months, 10000);
    return dao::Currency::fromWhole(rules::divideHalfEven(product, 1200LL * dao::Currency::Scale));
}

// An interest-bearing sum: each earning month's minimum (currency units)
// times its rate (ten-thousandths of a percent). Kept exact so that a year's
// interest is worked once on the whole of it.
using SbBearing = __int128;
constexpr SbBearing kSbBearingPerRupee = SbBearing(1200) * 10000 * dao::Currency::Scale;

dao::Date firstOfMonth(int year, int month) { return dao::Date::serial(year, month, 1); }

struct SbMove {
    dao::Date date;
    std::uint8_t type = 0;
    dao::Currency amount;
};

std::vector<SbMove> sbMovesIn(dao::Database& db, std::int32_t sbId, dao::Date first, dao::Date last)
{
    std::vector<SbMove> out;
    dao::Recordset rs = db.openRecordset(
        "SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type IN (?, ?, ?)"
        " AND Tran_Date >= ? AND Tran_Date < ? ORDER BY Tran_Date, Tran_IdNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {sbId, SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::MaturityWithdrawal, first.dateOnly(),
         last.dateOnly().addDays(1)});
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amt = rs.value("Tran_Amt");
        out.push_back({rs.value("Tran_Date").toDate().dateOnly(), static_cast<std::uint8_t>(rs.value("Tran_Type").toInt()),
                       amt.isNull() ? dao::Currency() : amt.toCurrency()});
    }
    rs.close();
    return out;
}

struct SbQuarterSums {
    dao::Currency deposits;
    dao::Currency withdrawals;
};

SbQuarterSums sbSums(const std::vector<SbMove>& moves)
{
    SbQuarterSums s;
    for (const auto& m : moves) (SBLowersBalance(m.type) ? s.withdrawals : s.deposits) += m.amount;
    return s;
}

dao::Variant sbScalar(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const dao::Variant v = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("V");
    rs.close();
    return v;
}

}  // namespace

dao::Date PrevQtrStart(dao::Date date)
{
    const int y = date.year();
    const int m = date.month();
    if (m < 4) return dao::Date::fromYmd(y - 1, 10, 1);
    if (m < 7) return dao::Date::fromYmd(y, 1, 1);
    if (m < 10) return dao::Date::fromYmd(y, 4, 1);
    return dao::Date::fromYmd(y, 7, 1);
}

dao::Date NextQtrStart(dao::Date date)
{
    const int y = date.year();
    const int m = date.month();
    if (m < 4) return dao::Date::fromYmd(y, 4, 1);
    if (m < 7) return dao::Date::fromYmd(y, 7, 1);
    if (m < 10) return dao::Date::fromYmd(y, 10, 1);
    return dao::Date::fromYmd(y + 1, 1, 1);
}

dao::Currency GetSBIntForMonths(dao::Date from, dao::Date to, dao::Currency amount, dao::Database& rates)
{
    from = from.dateOnly();
    to = to.dateOnly();
    // A row dated `to` itself starts the next period.
    const auto rate = sbRateUnitsOn(to.addDays(-1), rates);
    if (!rate) return {};
    int months = (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
    if (months > 0 && rules::AddMonths(from, months) > to) --months;
    return sbStepInterest(amount, *rate, months);
}

namespace {

// The moves of `all` (in date order) dated from `first` to `last`.
std::vector<SbMove> sbMovesWithin(const std::vector<SbMove>& all, dao::Date first, dao::Date last)
{
    first = first.dateOnly();
    last = last.dateOnly();
    std::vector<SbMove> out;
    for (const SbMove& m : all)
        if (m.date >= first && m.date <= last) out.push_back(m);
    return out;
}

// What [from, upto] bore on `opening` and `moves` (the period's own, in date order).
SbBearing sbBearingOf(const std::vector<SbMove>& moves, dao::Date from, dao::Date upto, dao::Currency opening,
                      const SbRateTable& rates)
{
    from = from.dateOnly();
    upto = upto.dateOnly();
    if (upto < from) return {};

    SbBearing bearing = 0;
    dao::Currency running = opening;
    std::size_t next = 0;
    for (dao::Date first = firstOfMonth(from.year(), from.month()); first <= upto;
         first = rules::AddMonths(first, 1)) {
        const dao::Date tenth = first.addDays(9);
        const dao::Date last = rules::AddMonths(first, 1).addDays(-1);
        for (; next < moves.size() && moves[next].date <= tenth; ++next)
            running += SBLowersBalance(moves[next].type) ? -moves[next].amount : moves[next].amount;
        dao::Currency minimum = running;
        for (; next < moves.size() && moves[next].date <= last; ++next) {
            running += SBLowersBalance(moves[next].type) ? -moves[next].amount : moves[next].amount;
            minimum = std::min(minimum, running);
        }
        const auto rate = rates.on(std::min(last, upto));
        // The period's first month earns only when its balance on the 10th is known.
        if (tenth < from || !rate || minimum <= dao::Currency()) continue;
        bearing += static_cast<SbBearing>(minimum.units()) * *rate;
    }
    return bearing;
}

SbBearing sbPeriodBearing(std::int32_t sbId, dao::Date from, dao::Date upto, dao::Currency opening,
                          dao::Database& db, dao::Database& rates)
{
    if (upto.dateOnly() < from.dateOnly()) return {};
    return sbBearingOf(sbMovesIn(db, sbId, from.dateOnly(), upto.dateOnly()), from, upto, opening, SbRateTable(rates));
}

}  // namespace

dao::Currency GetSBQtrInt(std::int32_t sbId, dao::Date from, dao::Date upto, dao::Currency opening, dao::Database& db,
                          dao::Database& rates)
{
    return dao::Currency::fromUnits(rules::divideHalfEven(sbPeriodBearing(sbId, from, upto, opening, db, rates),
                                                          kSbBearingPerRupee / dao::Currency::Scale));
}

namespace {

// The credit of what a year (or the part of it up to a closing) bore: its
// interest worked once, to the nearest rupee with a half going up; under
// Re 1 nothing is credited.
dao::Currency sbCreditOf(SbBearing bearing)
{
    if (bearing < kSbBearingPerRupee) return {};
    return dao::Currency::fromWhole(rules::divideHalfUp(bearing, kSbBearingPerRupee));
}

dao::Date sbDateOrZero(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

// Removes the account's quarter rows outside [first, last] (quarter starts)
// with the credits they name.
void sbDropQuartersOutside(dao::Database& db, std::int32_t sbId, dao::Date first, dao::Date last)
{
    const std::vector<dao::Variant> bounds{sbId, first, last};
    db.execute("DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ? AND Tran_IdNo IN (SELECT IntCr_TranId FROM"
               " SB_Quarter WHERE SB_IdNo = ? AND (Start_Date < ? OR Start_Date > ?))",
               dao::opt::FailOnError, {sbId, SBTranType::InterestCredit, sbId, first, last});
    db.execute("DELETE FROM SB_Quarter WHERE SB_IdNo = ? AND (Start_Date < ? OR Start_Date > ?)", dao::opt::FailOnError,
               bounds);
}

}  // namespace

void CalcSBQtrInt(std::int32_t sbId, dao::Date from, dao::Database& db, dao::Database& rates)
{
    from = from.dateOnly();
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = db.openRecordset("SELECT * FROM SB_Main WHERE SB_IdNo = ?", dao::RecordsetType::Dynaset,
                                               dao::opt::None, {sbId});
        if (acct.bof() && acct.eof()) {
            acct.close();
            throw dao::Error(dao::err::NoCurrentRecord, "CalcSBQtrInt", "Invalid Account");
        }
        const dao::Date ledgerStart = SBLedgerStart(sbId, db);
        const dao::Currency ledgerOpening =
            acct.value("BalEdit_Date").isNull() || acct.value("BalEdit_Amt").isNull()
                ? dao::Currency()
                : acct.value("BalEdit_Amt").toCurrency();
        const dao::Date closing = SBClosingDate(sbId, db);
        const bool paidOut = !closing.isZero() &&
                             sbScalar(db, "SELECT Count(*) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ?",
                                      {sbId, SBTranType::MaturityWithdrawal})
                                     .toLong() > 0;
        const dao::Date today = dao::Date::today().dateOnly();
        // A rate change since the last rebuild: its periods are rebuilt too.
        const bool markable = db.tableDef("SB_Main").hasField(kSBRebuildColumn);
        const dao::Date marked = markable ? sbDateOrZero(acct.value(kSBRebuildColumn)) : dao::Date();
        if (!marked.isZero() && marked < from) from = marked;

        const dao::Date firstQuarter = rules::QuarterStart(ledgerStart);
        // Up to the last ended quarter, the quarter of the change and of the
        // latest row; never past the closing.
        dao::Date end = std::max({rules::QuarterEnd(from), rules::QuarterStart(today).addDays(-1),
                                  rules::QuarterEnd(sbDateOrZero(sbScalar(
                                      db,
                                      "SELECT Max(Tran_Date) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type IN "
                                      "(?, ?, ?)",
                                      {sbId, SBTranType::Deposit, SBTranType::Withdrawal,
                                       SBTranType::MaturityWithdrawal})))});
        if (!closing.isZero()) end = std::min(end, rules::QuarterEnd(closing));
        // Quarters before the ledger or after the closing are no part of it.
        sbDropQuartersOutside(db, sbId, firstQuarter,
                              closing.isZero() ? dao::Date::fromYmd(9999, 12, 31) : rules::QuarterStart(closing));

        dao::Date start = firstQuarter;
        dao::Currency balance = ledgerOpening;
        // The stored quarters' count and span, in one reading.
        dao::Recordset span = db.openRecordset(
            "SELECT Count(*) AS N, Max(Start_Date) AS MaxStart, Max(End_Date) AS MaxEnd, Min(Start_Date) AS MinStart"
            " FROM SB_Quarter WHERE SB_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId});
        const long stored = span.eof() ? 0 : span.value("N").toLong();
        const dao::Variant maxStartV = stored > 0 ? span.value("MaxStart") : dao::Variant(dao::Null);
        const dao::Variant maxEndV = stored > 0 ? span.value("MaxEnd") : dao::Variant(dao::Null);
        const dao::Variant minStartV = stored > 0 ? span.value("MinStart") : dao::Variant(dao::Null);
        span.close();
        if (stored > 0) {
            const dao::Date maxStart = maxStartV.toDate();
            const dao::Date maxEnd = maxEndV.toDate();
            const dao::Date minStart = minStartV.toDate();
            end = std::max(end, maxEnd.dateOnly());
            if (minStart.dateOnly() == firstQuarter) {
                start = std::min(maxStart.dateOnly(), rules::QuarterStart(from));
                // Back to the financial year's start: its credit is the
                // whole year's interest.
                const dao::Date yearStart =
                    dao::Date::fromYmd(start.month() >= 4 ? start.year() : start.year() - 1, 4, 1);
                start = std::max({yearStart, firstQuarter});
                if (start > firstQuarter) {
                    const dao::Variant open =
                        sbScalar(db, "SELECT Open_Bal AS V FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                                 {sbId, start});
                    balance = open.isNull() ? dao::Currency() : open.toCurrency();
                }
            }
        }
        const SbRateTable rateTable(rates);
        // Every deposit and withdrawal of the quarters rebuilt, read once.
        const std::vector<SbMove> moves = sbMovesIn(db, sbId, std::min(start, ledgerStart), rules::QuarterEnd(end));
        // Credits this rebuild will write again, named by a quarter or not.
        db.execute("DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ? AND Tran_Date >= ? AND Tran_Date <= ?",
                   dao::opt::FailOnError, {sbId, SBTranType::InterestCredit, start, end});

        SbBearing accrued = 0;  // borne since the last credit, not yet credited
        dao::Currency lastClosing = ledgerOpening;
        while (start < end) {
            const dao::Date qStart = rules::QuarterStart(start);
            const dao::Date last = rules::QuarterEnd(start);
            if (qStart == firstQuarter) {
                start = ledgerStart;
                balance = ledgerOpening;
            }
            const std::vector<SbMove> quarterMoves = sbMovesWithin(moves, start, last);
            const SbQuarterSums sums = sbSums(quarterMoves);
            // The closing month earns nothing; the months before it do.
            const bool closesHere = !closing.isZero() && closing <= last;
            const dao::Date earnsUpto =
                closesHere ? firstOfMonth(closing.year(), closing.month()).addDays(-1) : last;
            if (earnsUpto >= start)
                accrued += sbBearingOf(sbMovesWithin(quarterMoves, start, earnsUpto), start, earnsUpto, balance, rateTable);
            // The year's interest on 31 March once that day has come, or on
            // the day the account is paid out; a transferred account's
            // year is credited where it went.
            dao::Date creditDay;
            if (closesHere && paidOut)
                creditDay = closing;
            else if (!closesHere && last.month() == 3 && last <= today)
                creditDay = last;
            const dao::Currency credit = creditDay.isZero() ? dao::Currency() : sbCreditOf(accrued);
            if (!creditDay.isZero()) accrued = 0;
            const dao::Currency closingBal = balance + sums.deposits - sums.withdrawals + credit;

            dao::Recordset q = db.openRecordset("SELECT * FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                                                dao::RecordsetType::Dynaset, dao::opt::None, {sbId, qStart});
            if (q.bof() && q.eof()) {
                q.addNew();
                q.setValue("SB_IdNo", sbId);
                q.setValue("Start_Date", qStart);
                q.setValue("End_Date", last);
            } else {
                q.edit();
            }
            std::int32_t creditId = 0;
            if (credit > dao::Currency()) {
                creditId = rules::NextSBTranId(db);
                db.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Chk_No, Chk_Date,"
                           " Chk_Bank) VALUES (?, ?, ?, ?, ?, '', ?, '')",
                           dao::opt::FailOnError,
                           {sbId, creditId, SBTranType::InterestCredit, creditDay, credit, dao::Variant(dao::Null)});
            }
            q.setValue("IntCr_TranId", creditId);
            q.setValue("Open_Bal", balance);
            q.setValue("Depo_Amt", sums.deposits);
            q.setValue("Wdrl_Amt", sums.withdrawals);
            q.setValue("IntCr_Amt", credit);
            q.setValue("Clos_Bal", closingBal);
            q.update();
            q.close();
            start = NextQtrStart(start);
            balance = closingBal;
            lastClosing = closingBal;
        }
        // The balance is the ledger's: every credit written included.
        acct.edit();
        acct.setValue("Acnt_Bal", lastClosing);
        if (markable) acct.setValue(kSBRebuildColumn, dao::Variant(dao::Null));
        acct.update();
        acct.close();
    });
}

void RebuildMarkedSBAccounts(dao::Database& db, dao::Database& rates)
{
    if (!db.tableDef("SB_Main").hasField(kSBRebuildColumn)) return;
    std::vector<std::pair<std::int32_t, dao::Date>> marked;
    dao::Recordset rs = db.openRecordset(std::string("SELECT SB_IdNo, ") + kSBRebuildColumn + " FROM SB_Main WHERE " +
                                             kSBRebuildColumn + " IS NOT NULL ORDER BY SB_IdNo",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext())
        marked.emplace_back(rs.value("SB_IdNo").toLong(), rs.value(kSBRebuildColumn).toDate().dateOnly());
    rs.close();
    dao::inTransaction(db.workspace(), [&] {
        for (const auto& [id, day] : marked) CalcSBQtrInt(id, day, db, rates);
    });
}

}  // namespace kd::schemes::sb
