#include <schemes/sb_interest.h>

#include <schemes/sb_ledger.h>

#include "sb_interest_steps.h"

#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>
#include <dao/rowmap.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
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

std::vector<SbMove> sbMovesIn(SbRunStatements& sent, std::int32_t sbId, dao::Date first, dao::Date last)
{
    std::vector<SbMove> out;
    dao::Statement& rows =
        sent(SbRunStatements::Moves,
             // Equalities, not IN: a list of three or more builds SQLite a
             // temporary table at every run.
             "SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ?1"
             " AND (Tran_Type = ?2 OR Tran_Type = ?3 OR Tran_Type = ?4)"
             " AND Tran_Date >= ?5 AND Tran_Date < ?6 ORDER BY Tran_Date, Tran_IdNo");
    // The columns in the order selected.
    constexpr int kDate = 0, kType = 1, kAmt = 2;
    for (rows.run({sbId, SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::MaturityWithdrawal, first.dateOnly(),
                   last.dateOnly().addDays(1)});
         !rows.eof(); rows.moveNext()) {
        const dao::Variant& amt = rows.at(kAmt);
        out.push_back({rows.at(kDate).toDate().dateOnly(), static_cast<std::uint8_t>(rows.at(kType).toInt()),
                       amt.isNull() ? dao::Currency() : amt.toCurrency()});
    }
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
    SbRunStatements once(db);
    return sbBearingOf(sbMovesIn(once, sbId, from.dateOnly(), upto.dateOnly()), from, upto, opening, SbRateTable(rates));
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

struct SBInterestRun::Rates {
    explicit Rates(dao::Database& rates) : table(rates) {}
    SbRateTable table;
};

SBInterestRun::SBInterestRun(dao::Database& db, dao::Database& rates)
    : db_(db), rates_(std::make_unique<Rates>(rates)), sent_(std::make_unique<SbRunStatements>(db)),
      markable_(db.tableDef("SB_Main").hasField(kSBRebuildColumn))
{
}

SBInterestRun::~SBInterestRun() = default;

namespace {

// What a rebuild reads of the account before it starts, in one statement:
// the account, its stored quarters' span, the opening of the quarter it most
// likely starts from, the file's largest transaction number, its closing
// payments, its latest move and its credits from that quarter on. Each is
// answered off an index by itself; the moves it rebuilds on are read after,
// only for the quarters rebuilt.
struct SbAccountFacts {
    dao::Date startDate, balEditDate, marked, paidOn, lastMove;
    bool hasBalEdit = false;
    dao::Currency balEditAmt;
    long status = 0, paidRows = 0;
    long quarters = 0;
    dao::Date maxStart, maxEnd, minStart;
    dao::Date guessStart;
    dao::Variant guessOpen;
    long creditsFromGuess = 0;
    dao::Variant largestTranId;
};

std::string sbFactsSql(bool markable)
{
    // Scalar subqueries rather than an aggregate in FROM: each is answered
    // off the quarter index, without a temporary table for every account.
    return std::string("SELECT m.Start_Date AS StartDate, m.Status AS Status, m.BalEdit_Date AS EditDate,"
                       " m.BalEdit_Amt AS EditAmt, ") +
           (markable ? std::string("m.") + kSBRebuildColumn : std::string("NULL")) +
           " AS Marked,"
           " (SELECT Count(*) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo) AS N,"
           " (SELECT Max(Start_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo) AS MaxStart,"
           " (SELECT Max(End_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo) AS MaxEnd,"
           " (SELECT Min(Start_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo) AS MinStart,"
           " (SELECT Open_Bal FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo AND Start_Date = ?1) AS GuessOpen,"
           " (SELECT Max(Tran_IdNo) FROM SB_Tran) AS MaxTran,"
           " (SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Type = ?3) AS PaidRows,"
           // Walked back from the account's last day: a row or two.
           " (SELECT Tran_Date FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Date IS NOT NULL"
           " AND (Tran_Type = ?3 OR Tran_Type = ?4 OR Tran_Type = ?5) ORDER BY Tran_Date DESC LIMIT 1) AS LastMove,"
           " (SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Date >= ?1 AND Tran_Type = ?6)"
           " AS Credits"
           " FROM SB_Main AS m WHERE m.SB_IdNo = ?2";
}

// A day column: its date without the time, the zero date for Null.
dao::RowMap<SbAccountFacts>::Column sbDay(std::string name, dao::Date SbAccountFacts::*member)
{
    dao::RowMap<SbAccountFacts>::Column c;
    c.name = std::move(name);
    c.read = [member](SbAccountFacts& f, const dao::Variant& v) { f.*member = sbDateOrZero(v); };
    return c;
}

const dao::RowMap<SbAccountFacts>& sbFactsMap()
{
    using F = SbAccountFacts;
    using Column = dao::RowMap<F>::Column;
    static const dao::RowMap<F> map = [] {
        // The edit counts only with both its day and its amount.
        Column editDate{"EditDate", [](F& f, const dao::Variant& v) {
                            f.balEditDate = sbDateOrZero(v);
                            f.hasBalEdit = !v.isNull();
                        }, {}, false};
        Column editAmt{"EditAmt", [](F& f, const dao::Variant& v) {
                           f.hasBalEdit = f.hasBalEdit && !v.isNull();
                           f.balEditAmt = f.hasBalEdit ? v.toCurrency() : dao::Currency();
                       }, {}, false};
        return dao::RowMap<F>()
            .add(sbDay("StartDate", &F::startDate))
            .add("Status", &F::status)
            .add(std::move(editDate))
            .add(std::move(editAmt))
            .add(sbDay("Marked", &F::marked))
            .add("N", &F::quarters)
            // Null when the account has no quarter rows.
            .add(sbDay("MaxStart", &F::maxStart))
            .add(sbDay("MaxEnd", &F::maxEnd))
            .add(sbDay("MinStart", &F::minStart))
            .add("GuessOpen", &F::guessOpen)
            .add("MaxTran", &F::largestTranId)
            .add("PaidRows", &F::paidRows)
            .add(sbDay("LastMove", &F::lastMove))
            .add("Credits", &F::creditsFromGuess);
    }();
    return map;
}

bool sbReadFacts(dao::Database& db, SbRunStatements& sent, bool markable, std::int32_t sbId, dao::Date guessStart,
                 SbAccountFacts& f)
{
    static const std::string kTexts[2] = {sbFactsSql(false), sbFactsSql(true)};
    dao::Statement& facts = sent(SbRunStatements::Facts, kTexts[markable ? 1 : 0]);
    facts.run({guessStart, sbId, SBTranType::MaturityWithdrawal, SBTranType::Deposit, SBTranType::Withdrawal,
               SBTranType::InterestCredit});
    if (facts.eof()) return false;
    f = SbAccountFacts{};
    sbFactsMap().read(facts, f);
    f.guessStart = guessStart;
    // One row: the writes that follow find nothing held.
    facts.reset();
    // A closing payment is rare: its day is asked only when there is one.
    if (f.paidRows > 0)
        f.paidOn = sbDateOrZero(sbScalar(db, "SELECT Min(Tran_Date) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ?",
                                         {sbId, SBTranType::MaturityWithdrawal}));
    return true;
}

// The day the account left the ledger: its closing payment, or for a
// transferred account the day its branch took it to; zero while open.
dao::Date sbClosingDayOf(dao::Database& db, std::int32_t sbId, const SbAccountFacts& f)
{
    if (!f.paidOn.isZero() || f.status != rules::AcntStatus::Transferred) return f.paidOn;
    dao::Recordset rs = db.openRecordset("SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                         {sbId, rules::SchemeCode::SB});
    const dao::Variant v = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("BrDT_Upto");
    rs.close();
    return sbDateOrZero(v);
}

// The interest credit of a quarter as a ledger row; its number follows the
// largest known when nothing since may have taken it.
std::int32_t sbWriteInterestCredit(dao::Database& db, SbRunStatements& sent, std::int32_t sbId, dao::Date creditDay, dao::Currency credit,
                                   SbAccountFacts& f, bool& largestKnown)
{
    const std::int32_t creditId = largestKnown ? rules::nextAfterLargest(f.largestTranId, "SB_Tran", "NextSBTranId")
                                               : rules::NextSBTranId(db);
    f.largestTranId = creditId;
    largestKnown = true;
    sent(SbRunStatements::InsertCredit, "INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Chk_No,"
                                        " Chk_Date, Chk_Bank) VALUES (?, ?, ?, ?, ?, '', ?, '')")
        .run({sbId, creditId, SBTranType::InterestCredit, creditDay, credit, dao::Variant(dao::Null)});
    return creditId;
}

void sbReadFactsOrFail(dao::Database& db, SbRunStatements& sent, bool markable, std::int32_t sbId, dao::Date guessStart,
                       SbAccountFacts& f)
{
    if (!sbReadFacts(db, sent, markable, sbId, guessStart, f))
        throw dao::Error(dao::err::NoCurrentRecord, "CalcSBQtrInt", "Invalid Account");
}

void sbDropCreditsBetween(SbRunStatements& sent, std::int32_t sbId, dao::Date first, dao::Date last)
{
    sent(SbRunStatements::DropCredits,
         "DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ? AND Tran_Date >= ? AND Tran_Date <= ?")
        .run({sbId, SBTranType::InterestCredit, first, last});
}

// Up to the last ended quarter, the quarter of the change and of the latest
// row; never past the closing.
dao::Date sbRebuildEndOf(dao::Date from, dao::Date today, dao::Date lastMove, dao::Date closing)
{
    const dao::Date end =
        std::max({rules::QuarterEnd(from), rules::QuarterStart(today).addDays(-1), rules::QuarterEnd(lastMove)});
    return closing.isZero() ? end : std::min(end, rules::QuarterEnd(closing));
}

// Where a ledger with stored quarters is rebuilt from, at or after its first
// quarter, and the balance that quarter opens on.
void sbRestartFromStored(dao::Database& db, std::int32_t sbId, const SbAccountFacts& f, dao::Date firstQuarter,
                         dao::Date fromQuarter, dao::Date closing, dao::Date today, dao::Date& start,
                         dao::Currency& balance)
{
    start = std::min(f.maxStart, fromQuarter);
    // Back to the financial year's start when a credit falls in what is
    // rebuilt: it is the whole year's interest. Otherwise the quarters
    // before stay as they are, their rows unchanged.
    if (!closing.isZero() || !sbCreditStillToCome(start, today)) start = sbYearStartOf(start);
    start = std::max(start, firstQuarter);
    if (start > firstQuarter) {
        const dao::Variant open =
            start == f.guessStart
                ? f.guessOpen
                : sbScalar(db, "SELECT Open_Bal AS V FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                           {sbId, start});
        balance = open.isNull() ? dao::Currency() : open.toCurrency();
    }
}

// The year's interest on 31 March once that day has come, or on the day the
// account is paid out; a transferred account's year is credited where it
// went. Zero when the quarter `last` ends credits nothing.
dao::Date sbCreditDayOf(bool closesHere, bool paidOut, dao::Date closing, dao::Date last, dao::Date today)
{
    if (closesHere && paidOut) return closing;
    if (!closesHere && last.month() == 3 && last <= today) return last;
    return {};
}

// The quarter's row as it stands, or a new one when it has none.
void sbStoreQuarterRow(SbRunStatements& sent, std::int32_t sbId, bool stored, dao::Date qStart, dao::Date last,
                       dao::Currency opening, const SbQuarterSums& sums, dao::Currency credit,
                       dao::Currency closingBal, std::int32_t creditId)
{
    if (stored) {
        dao::Statement& change = sent(SbRunStatements::UpdateQuarter, kSbUpdateQuarterSql);
        change.run({opening, sums.deposits, sums.withdrawals, credit, closingBal, creditId, sbId, qStart});
        if (change.recordsAffected() > 0) return;
    }
    sent(SbRunStatements::InsertQuarter, kSbInsertQuarterSql)
        .run({sbId, qStart, opening, sums.deposits, sums.withdrawals, credit, last, closingBal, creditId});
}

// Where the ledger runs, as a rebuild walks it.
struct SbLedgerSpan {
    dao::Date firstQuarter, ledgerStart, closing, today;
    dao::Currency ledgerOpening;
    bool paidOut = false;
};

// Each quarter from `start` to `end` earns, is credited when its year's
// day comes, and is stored; returns the last quarter's closing balance.
dao::Currency sbCreditQuarters(dao::Database& db, SbRunStatements& sent, std::int32_t sbId, const SbLedgerSpan& span,
                               SbAccountFacts& f, const std::vector<SbMove>& moves, const SbRateTable& rateTable,
                               dao::Date start, dao::Date end, dao::Currency balance, bool largestKnown)
{
    const auto& [firstQuarter, ledgerStart, closing, today, ledgerOpening, paidOut] = span;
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
        const dao::Date earnsUpto = closesHere ? firstOfMonth(closing.year(), closing.month()).addDays(-1) : last;
        if (earnsUpto >= start)
            accrued += sbBearingOf(sbMovesWithin(quarterMoves, start, earnsUpto), start, earnsUpto, balance, rateTable);
        const dao::Date creditDay = sbCreditDayOf(closesHere, paidOut, closing, last, today);
        const dao::Currency credit = creditDay.isZero() ? dao::Currency() : sbCreditOf(accrued);
        if (!creditDay.isZero()) accrued = 0;
        const dao::Currency closingBal = balance + sums.deposits - sums.withdrawals + credit;

        const std::int32_t creditId =
            credit > dao::Currency() ? sbWriteInterestCredit(db, sent, sbId, creditDay, credit, f, largestKnown) : 0;
        // Past the last stored quarter there is no row to look for.
        sbStoreQuarterRow(sent, sbId, f.quarters > 0 && qStart <= f.maxStart, qStart, last, balance, sums, credit,
                          closingBal, creditId);
        start = NextQtrStart(start);
        balance = closingBal;
        lastClosing = closingBal;
    }
    return lastClosing;
}

}  // namespace

void SBInterestRun::rebuild(std::int32_t sbId, dao::Date from)
{
    // Inside the caller's transaction a failure rolls back with it; on its
    // own the rebuild is a transaction of its own, over the one file it
    // writes: committed alone, without a super-journal across every file.
    if (db_.workspace().inTransaction())
        rebuildInside(sbId, from);
    else
        dao::inTransaction(db_.workspace(), {db_}, [&] { rebuildInside(sbId, from); });
}

void SBInterestRun::rebuildInside(std::int32_t sbId, dao::Date from)
{
    dao::Database& db = db_;
    SbRunStatements& sent = *sent_;
    from = from.dateOnly();
    const dao::Date today = dao::Date::today().dateOnly();
    // Where the rebuild most likely starts: from's quarter when its year's
    // credit is still to come, else the year's start.
    const dao::Date fromQuarter = rules::QuarterStart(from);
    const dao::Date guess = sbCreditStillToCome(fromQuarter, today) ? fromQuarter : sbYearStartOf(fromQuarter);
    SbAccountFacts f;
    sbReadFactsOrFail(db, sent, markable_, sbId, guess, f);
    const dao::Date ledgerStart =
        !f.balEditDate.isZero() ? f.balEditDate.addDays(1) : rules::QuarterStart(f.startDate);
    const dao::Currency ledgerOpening = f.balEditAmt;
    const dao::Date closing = sbClosingDayOf(db, sbId, f);
    const bool paidOut = !closing.isZero() && f.paidRows > 0;
    // A rate change since the last rebuild: its periods are rebuilt too.
    if (!f.marked.isZero() && f.marked < from) from = f.marked;

    const dao::Date firstQuarter = rules::QuarterStart(ledgerStart);
    dao::Date end = sbRebuildEndOf(from, today, f.lastMove, closing);
    // Quarters before the ledger or after the closing are no part of it.
    const dao::Date lastQuarter = closing.isZero() ? dao::Date::fromYmd(9999, 12, 31) : rules::QuarterStart(closing);
    if (f.quarters > 0 && (f.minStart < firstQuarter || f.maxStart > lastQuarter)) {
        sbDropQuartersOutside(db, sbId, firstQuarter, lastQuarter);
        sbReadFactsOrFail(db, sent, markable_, sbId, guess, f);  // the span of what is left
    }

    dao::Date start = firstQuarter;
    dao::Currency balance = ledgerOpening;
    if (f.quarters > 0) {
        end = std::max(end, f.maxEnd);
        if (f.minStart == firstQuarter)
            sbRestartFromStored(db, sbId, f, firstQuarter, rules::QuarterStart(from), closing, today, start, balance);
    }
    const SbRateTable& rateTable = rates_->table;
    // Every deposit and withdrawal of the quarters rebuilt, read once: from
    // where the rebuild starts (the ledger's start in its first quarter),
    // never the years before, which it does not work again.
    const std::vector<SbMove> moves = sbMovesIn(sent, sbId, std::max(start, ledgerStart), rules::QuarterEnd(end));
    // Credits this rebuild will write again, named by a quarter or not;
    // the largest number is read again after a delete, which may have
    // taken it.
    bool largestKnown = true;
    if (start != f.guessStart || f.creditsFromGuess > 0) {
        sbDropCreditsBetween(sent, sbId, start, end);
        largestKnown = false;
    }

    const SbLedgerSpan span{.firstQuarter = firstQuarter, .ledgerStart = ledgerStart, .closing = closing,
                            .today = today, .ledgerOpening = ledgerOpening, .paidOut = paidOut};
    const dao::Currency lastClosing =
        sbCreditQuarters(db, sent, sbId, span, f, moves, rateTable, start, end, balance, largestKnown);
    // The balance is the ledger's: every credit written included.
    sbSetLedgerBalance(sent, markable_, sbId, lastClosing);
}

void SBInterestRun::rebuildAfterNew(std::int32_t sbId, std::int32_t tranId, dao::Date day, std::uint8_t type,
                                    dao::Currency amount, const SBRowsAround* around)
{
    const auto apply = [&] {
        if (!movedOn(sbId, tranId, day, type, amount, around)) rebuildInside(sbId, day);
    };
    if (db_.workspace().inTransaction())
        apply();
    else
        dao::inTransaction(db_.workspace(), {db_}, apply);
}

dao::Date sbDateOrZero(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

// The financial year's start of the quarter that starts on or before `day`.
dao::Date sbYearStartOf(dao::Date quarterStart)
{
    return dao::Date::fromYmd(quarterStart.month() >= 4 ? quarterStart.year() : quarterStart.year() - 1, 4, 1);
}

// True when no 31 March from the quarter's financial year on has come by
// `today`: a rebuild from that quarter writes no year's credit.
bool sbCreditStillToCome(dao::Date quarterStart, dao::Date today)
{
    return dao::Date::fromYmd(sbYearStartOf(quarterStart).year() + 1, 3, 31) > today;
}

// The account's balance as its ledger ends; a marked rebuild is done with it.
void sbSetLedgerBalance(SbRunStatements& sent, bool markable, std::int32_t sbId, dao::Currency balance)
{
    // Which of the two is fixed for the run: the slot holds the one it uses.
    static const std::string kTexts[2] = {
        "UPDATE SB_Main SET Acnt_Bal = ? WHERE SB_IdNo = ?",
        std::string("UPDATE SB_Main SET Acnt_Bal = ?, ") + kSBRebuildColumn + " = NULL WHERE SB_IdNo = ?"};
    sent(SbRunStatements::SetBalance, kTexts[markable ? 1 : 0]).run({balance, sbId});
    sent.found = {};
}

void CalcSBQtrInt(std::int32_t sbId, dao::Date from, dao::Database& db, dao::Database& rates)
{
    dao::inTransaction(db.workspace(), {db}, [&] { SBInterestRun(db, rates).rebuildInside(sbId, from); });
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
    dao::inTransaction(db.workspace(), {db}, [&] {
        SBInterestRun run(db, rates);
        for (const auto& [id, day] : marked) run.rebuild(id, day);
    });
}

}  // namespace kd::schemes::sb
