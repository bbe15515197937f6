#include <commission/incentive_summary.h>

#include <commission/comm_maintenance.h>

#include <kd/data/current_agency.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tables.h>

#include <rd/deposit_incentive.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kd::commission {

namespace {

// The quarter of a date column, worked out in the statement itself.
std::string quarterOf(const std::string& date)
{
    const std::string m = "Month(" + date + ")";
    return "IIf(" + m + " < 4, 1, IIf(" + m + " < 7, 2, IIf(" + m + " < 10, 3, 4)))";
}

// How one scheme's deposits are staged: the rows read (d the account or
// purchase, t a transaction), the columns given and the rows that count.
struct IncvSource {
    std::uint8_t scheme;  // 0: NSC and KVP, their code from the row
    std::string from;
    std::string indv, acntNo, date, amount, start;
    std::string where;   // "" none
    std::string agency;  // the Agnt_Sno compared in group mode
    // New accounts: the table, its opening date and the accounts that count.
    std::string accounts, opened, accountsWhere;
    // The deposit date has an index of its own (its periods are looked up
    // down it rather than grouped).
    bool dateIndexed = false;
    // The deposit row's own number: ties of a day and scheme keep an order.
    std::string row = "d.rowid";
    // Summed apart from their accounts ("" joined as `from`): the deposits
    // alone and their own test, and each one's account key kept to the set of
    // counting accounts.
    std::string deposits, depositWhere, accountKey, accountSet;
    // Each deposit is an account opened, dated its deposit: the accounts are
    // counted with the deposits.
    bool depositOpens = false;
};

// A scheme whose account is its own deposit, made on the day it was passed.
IncvSource ownDeposit(data::Scheme code)
{
    const data::SchemeInfo& s = data::scheme(code);
    const std::string passed = std::string(s.columns.status) + " > 0";
    const std::string d = "d.";
    IncvSource out{code,         std::string(s.mainTable) + " d", d + s.columns.subscriber, d + s.acntNoColumn,
                   d + s.columns.passDate, d + s.columns.amount,  d + s.columns.passDate,   d + passed,
                   "d.Agnt_Sno", s.mainTable,                     s.columns.passDate,       passed};
    out.depositOpens = true;
    return out;
}

const std::vector<IncvSource>& incvSources()
{
    static const std::vector<IncvSource> sources = {
        {0, "NSCKVPTransaction d", "d.Indv_Sno", "'0'", "d.NK_Date", "d.NK_Amount", "d.NK_Date", "", "d.Agnt_Sno",
         "NSCKVPTransaction", "NK_Date", "", false, "d.rowid", "", "", "", "", true},
        // A dishonoured PPF cheque earns nothing.
        {6, "PPF_Tran t INNER JOIN PPF_Main d ON t.PPF_Idno = d.PPF_Idno", "d.Indv_Idno", "d.Acnt_No",
         "t.Tran_Date", "t.Tran_Amt", "d.Pass_Date",
         "d.Acnt_Status > 0 AND t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)",
         "d.Agnt_Sno", "PPF_Main", "Pass_Date", "Acnt_Status > 0", false, "t.rowid", "PPF_Tran t",
         "t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)", "t.PPF_Idno",
         "SELECT d.PPF_Idno FROM PPF_Main d WHERE d.Acnt_Status > 0"},
        // RD: the deposits the RD incentive view counts, of passed accounts.
        {5, "", "m.Indv_Sno", "m.Acnt_No", "tr.Tran_Date", "tr.Tran_Amt", "m.Pass_Date", "m.Status > 0",
         "m.Agnt_Sno", "RD_Main", "Pass_Date", "Status > 0", true, "tr.rowid"},
        ownDeposit(data::Scheme::FD),
        ownDeposit(data::Scheme::MIS),
        ownDeposit(data::Scheme::SCSS),
    };
    return sources;
}

// A source's place among incvSources(): its bit in a set of them.
std::size_t sourceIndex(const IncvSource& s) { return static_cast<std::size_t>(&s - incvSources().data()); }

// A source's FROM and WHERE, with `also` (when given) and, in group mode,
// only this agency's business (the files are the group's).
std::string sourceRows(const IncvSource& s, const std::string& also, std::vector<dao::Variant>& params)
{
    std::string sql;
    std::string where;
    if (s.from.empty()) {
        // The RD rule's own FROM and WHERE.
        sql = schemes::rd::countingDepositsSql();
        where = " AND " + s.where;
    } else {
        sql = "FROM " + s.from;
        if (!s.where.empty()) where = " WHERE " + s.where;
    }
    if (!also.empty()) where += (where.empty() ? " WHERE " : " AND ") + also;
    if (gbGroupMode) {
        where += (where.empty() ? " WHERE " : " AND ") + s.agency + " = ?";
        params.push_back(dao::Variant(static_cast<std::int32_t>(gnAgntSno)));
    }
    return sql + where;
}

// The condition on a source's deposits that keeps them to the ticked schemes
// and to the dates from `from` and before `before`; its values go to params.
std::string depositsOf(const IncvSource& s, const std::vector<std::uint8_t>& unticked,
                       const std::optional<dao::Date>& from, const std::optional<dao::Date>& before,
                       std::vector<dao::Variant>& params)
{
    std::string also = s.date + " IS NOT NULL";
    // NSC and KVP carry their scheme in the row.
    if (s.scheme == 0)
        for (std::uint8_t u : unticked) {
            also += " AND d.NK_Type <> ?";
            params.emplace_back(static_cast<std::int32_t>(u));
        }
    if (from) {
        also += " AND " + s.date + " >= ?";
        params.emplace_back(*from);
    }
    if (before) {
        also += " AND " + s.date + " < ?";
        params.emplace_back(*before);
    }
    return also;
}

std::optional<dao::Currency> optCur(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return v.toCurrency();
}
dao::Currency cur(const dao::Variant& v) { return optCur(v).value_or(dao::Currency()); }

std::optional<dao::Date> incvDateOf(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    const dao::Date d = v.toDate();
    return d.isZero() ? std::nullopt : std::optional<dao::Date>(d);
}

// The months (or, byMonth false, the years: month 0) holding a source's
// deposits of the ticked schemes in [from, before), ascending.
std::vector<IncvMonth> periodsOf(dao::Database& pos, const IncvSource& s, const std::vector<std::uint8_t>& unticked,
                                 bool byMonth, std::optional<dao::Date> from, const std::optional<dao::Date>& before)
{
    std::vector<IncvMonth> out;
    if (s.scheme != 0 && std::find(unticked.begin(), unticked.end(), s.scheme) != unticked.end()) return out;
    if (!s.dateIndexed) {
        std::vector<dao::Variant> params;
        const std::string also = depositsOf(s, unticked, from, before, params);
        const std::string month = byMonth ? "Month(" + s.date + ")" : std::string("0");
        const std::string group = "Year(" + s.date + ")" + (byMonth ? ", " + month : std::string());
        dao::Recordset rs =
            pos.openRecordset("SELECT Year(" + s.date + ") AS Y, " + month + " AS M " + sourceRows(s, also, params) +
                                  " GROUP BY " + group,
                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext()) out.push_back({rs.value("Y").toLong(), rs.value("M").toLong()});
        rs.close();
        return out;
    }
    // One look down the index a period: the first deposit from the period's
    // start on names the next period holding any.
    for (;;) {
        std::vector<dao::Variant> params;
        const std::string also = depositsOf(s, unticked, from, before, params);
        dao::Recordset rs = pos.openRecordset("SELECT " + s.date + " AS D " + sourceRows(s, also, params) +
                                                  " ORDER BY " + s.date + " LIMIT 1",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        if (rs.eof()) break;
        const dao::Date d = rs.value("D").toDate();
        rs.close();
        out.push_back({d.year(), byMonth ? d.month() : 0});
        const dao::Date next = byMonth ? dao::Date::serial(d.year(), d.month() + 1, 1)
                                       : dao::Date::serial(d.year() + 1, 1, 1);
        // A date that does not read as one would be found again.
        if (from && next <= *from) break;
        from = next;
    }
    return out;
}

// The account test of a date-indexed source, in group mode this agency's
// accounts only; its values go to params.
std::string indexedAccounts(const IncvSource& s, std::vector<dao::Variant>& params)
{
    std::string accounts = s.where;
    if (gbGroupMode) {
        accounts += " AND " + s.agency + " = ?";
        params.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    return accounts;
}

// A stretch of days: from `from`, before `before`.
struct DaySpan {
    dao::Date from, before;
};

// The sum of `rows` (a date-indexed source's "FROM ... WHERE ...", the values
// of its marks `rowParams`) in each span, one span at a time down the date
// index; none where no deposit of the span has an amount (Sum over none is
// Null).
std::vector<std::optional<dao::Currency>> sumsBySpan(dao::Database& pos, const IncvSource& s,
                                                     const std::string& rows,
                                                     const std::vector<dao::Variant>& rowParams,
                                                     const std::vector<DaySpan>& spans)
{
    std::vector<std::optional<dao::Currency>> out(spans.size());
    // SQLite takes five hundred selects in a compound at most.
    constexpr std::size_t kSpansAStatement = 200;
    for (std::size_t at = 0; at < spans.size(); at += kSpansAStatement) {
        const std::size_t end = std::min(spans.size(), at + kSpansAStatement);
        // The values in the order of their marks: the rows' own, then the spans.
        std::vector<dao::Variant> params = rowParams;
        std::string bounds;
        for (std::size_t i = at; i < end; ++i) {
            bounds += bounds.empty() ? "SELECT ? AS K, ? AS F, ? AS T" : " UNION ALL SELECT ?, ?, ?";
            params.emplace_back(static_cast<std::int32_t>(i));
            params.emplace_back(spans[i].from);
            params.emplace_back(spans[i].before);
        }
        // An account set in `rows` is made once per statement, whichever span asks first.
        dao::Recordset rs = pos.openRecordset("SELECT sp.K AS K, (SELECT Sum(" + s.amount + ") " + rows + " AND " +
                                                  s.date + " >= sp.F AND " + s.date + " < sp.T) AS A FROM (" +
                                                  bounds + ") AS sp",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant a = rs.value("A");
            if (!a.isNull()) out[static_cast<std::size_t>(rs.value("K").toLong())] = cur(a);
        }
        rs.close();
    }
    return out;
}

// A date-indexed source's counting deposits of each span, summed down its
// date index. With `takeAway` (spans covering most of the deposits), when few
// accounts fail the test, every honoured deposit is summed and those of no
// counting account taken away; else each deposit is tested against the set
// of counting accounts.
std::vector<std::optional<dao::Currency>> indexedSpanSums(dao::Database& pos, const IncvSource& s,
                                                          const std::vector<DaySpan>& spans, bool takeAway)
{
    std::vector<dao::Variant> accountParams;
    const std::string accounts = indexedAccounts(s, accountParams);
    const auto uncounted = takeAway && !spans.empty()
                               ? schemes::rd::uncountedDeposits(pos, accounts, accountParams)
                               : std::nullopt;
    if (!uncounted)
        return sumsBySpan(pos, s, schemes::rd::countingDepositsOfAccountsSql(accounts), accountParams, spans);
    std::vector<std::optional<dao::Currency>> sums =
        sumsBySpan(pos, s, schemes::rd::honouredDepositsSql(pos), {}, spans);
    // Those taken away, a day at a time; the amounts among them per span.
    std::vector<std::int64_t> amountsTakenAway(spans.size());
    for (const schemes::rd::DepositRows& u : *uncounted) {
        std::vector<dao::Variant> params = u.params;
        params.emplace_back(spans.front().from);
        params.emplace_back(spans.back().before);
        dao::Recordset rs = pos.openRecordset("SELECT " + s.date + " AS D, Count(" + s.amount + ") AS K, Sum(" +
                                                  s.amount + ") AS A " + u.sql + " AND " + s.date + " >= ? AND " +
                                                  s.date + " < ? GROUP BY " + s.date,
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<dao::Date> d = incvDateOf(rs.value("D"));
            if (!d) continue;
            // The span holding the day: the last one starting on or before it.
            const auto after = std::upper_bound(spans.begin(), spans.end(), *d,
                                                [](const dao::Date& x, const DaySpan& sp) { return x < sp.from; });
            if (after == spans.begin()) continue;
            const std::size_t i = static_cast<std::size_t>(after - spans.begin()) - 1;
            // Every deposit taken away was summed: its span has an amount unless all it holds are none.
            if (!(*d < spans[i].before) || !sums[i]) continue;
            *sums[i] -= cur(rs.value("A"));
            amountsTakenAway[i] += rs.value("K").toLong();
        }
        rs.close();
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (!sums[i] || amountsTakenAway[i] == 0) continue;
        // Whether an amount is left once those taken away are: one more than
        // them among the span's honoured deposits.
        dao::Recordset rs = pos.openRecordset(
            "SELECT Count(*) AS N FROM (SELECT 1 " + schemes::rd::honouredDepositsSql(pos) + " AND " + s.date +
                " >= ? AND " + s.date + " < ? AND " + s.amount + " IS NOT NULL LIMIT ?)",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
            {spans[i].from, spans[i].before, static_cast<std::int32_t>(amountsTakenAway[i] + 1)});
        if (rs.value("N").toLong() <= amountsTakenAway[i]) sums[i].reset();
        rs.close();
    }
    return sums;
}

// A month's counting deposits: how many (when asked) and their sum.
struct MonthTally {
    std::int64_t rows = 0;
    dao::Currency sum;
};

// A date-indexed source's counting deposits from `from` and before `before`,
// month by month, walked down the date index a row a day; with `whole` the
// span is one tally (month {0, 0}), nothing grouped, so nothing is sorted.
// `byRows` keeps the months with a deposit and counts them; else the months
// with an amount (a sum over none is none; not with `whole`). Over a
// `share` of the deposits wide enough, every honoured deposit is summed and
// those that do not count are taken away: testing each deposit's account is
// most of the cost.
std::map<IncvMonth, MonthTally> indexedMonthTallies(dao::Database& pos, const IncvSource& s,
                                                    const std::optional<dao::Date>& from,
                                                    const std::optional<dao::Date>& before, double share, bool byRows,
                                                    bool whole = false)
{
    struct Month {
        MonthTally tally;
        bool anyAmount = false;
        std::int64_t amountsTakenAway = 0;
    };
    std::map<IncvMonth, Month> months;
    const auto dated = [&](std::string sql, std::vector<dao::Variant>& params) {
        // A lower bound leaves out the rows without a date itself: a second
        // test of them costs the walk a tenth.
        if (from) {
            sql += " AND " + s.date + " >= ?";
            params.emplace_back(*from);
        } else {
            sql += " AND " + s.date + " IS NOT NULL";
        }
        if (before) {
            sql += " AND " + s.date + " < ?";
            params.emplace_back(*before);
        }
        return sql;
    };
    // The day's columns `columns` of `rows`, day by day (or the span's, once),
    // handed to `each` with the day's month.
    const auto eachDay = [&](const std::string& columns, const std::string& rows, std::vector<dao::Variant> params,
                             const auto& each) {
        if (whole) {
            dao::Recordset rs = pos.openRecordset(dated("SELECT " + columns + " " + rows, params),
                                                  dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
            if (!rs.eof()) each(IncvMonth{0, 0}, rs);
            rs.close();
            return;
        }
        const std::string sql = dated("SELECT " + s.date + " AS D, " + columns + " " + rows, params);
        dao::Recordset rs =
            pos.openRecordset(sql + " GROUP BY " + s.date, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext())
            if (const std::optional<dao::Date> d = incvDateOf(rs.value("D")))
                each(IncvMonth{d->year(), d->month()}, rs);
        rs.close();
    };
    // Rows counted only when asked: a count more costs the walk a tenth.
    const auto add = [&](const std::string& rows, const std::vector<dao::Variant>& params) {
        eachDay(std::string(byRows ? "Count(*)" : "0") + " AS N, Sum(" + s.amount + ") AS A", rows, params,
                [&](const IncvMonth& key, const dao::Recordset& rs) {
                    Month& m = months[key];
                    m.tally.rows += rs.value("N").toLong();
                    const dao::Variant a = rs.value("A");
                    if (a.isNull()) return;
                    m.tally.sum += cur(a);
                    m.anyAmount = true;
                });
    };
    std::vector<dao::Variant> accountParams;
    const std::string accounts = indexedAccounts(s, accountParams);
    const auto uncounted = schemes::rd::uncountedDeposits(pos, accounts, accountParams, share);
    if (!uncounted) {
        add(schemes::rd::countingDepositsOfAccountsSql(accounts), accountParams);
    } else {
        add(schemes::rd::honouredDepositsSql(pos), {});
        for (const schemes::rd::DepositRows& u : *uncounted) {
            eachDay("Count(*) AS N, Count(" + s.amount + ") AS K, Sum(" + s.amount + ") AS A", u.sql, u.params,
                    [&](const IncvMonth& key, const dao::Recordset& rs) {
                        // Every deposit taken away was walked: its month is there.
                        const auto it = months.find(key);
                        if (it == months.end()) return;
                        it->second.tally.rows -= rs.value("N").toLong();
                        it->second.tally.sum -= cur(rs.value("A"));
                        it->second.amountsTakenAway += rs.value("K").toLong();
                    });
        }
    }
    std::map<IncvMonth, MonthTally> out;
    for (const auto& [key, m] : months) {
        if (byRows ? m.tally.rows <= 0 : !m.anyAmount) continue;
        if (!byRows && m.amountsTakenAway > 0) {
            // Whether an amount is left once those taken away are: one more
            // than them among the month's honoured deposits.
            std::vector<dao::Variant> params;
            const dao::Date first = dao::Date::fromYmd(key.year, key.month, 1);
            const dao::Date next = dao::Date::serial(key.year, key.month + 1, 1);
            params.emplace_back(from && *from > first ? *from : first);
            params.emplace_back(before && *before < next ? *before : next);
            params.emplace_back(static_cast<std::int32_t>(m.amountsTakenAway + 1));
            dao::Recordset rs = pos.openRecordset(
                "SELECT Count(*) AS N FROM (SELECT 1 " + schemes::rd::honouredDepositsSql(pos) + " AND " + s.date +
                    " >= ? AND " + s.date + " < ? AND " + s.amount + " IS NOT NULL LIMIT ?)",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
            const bool left = rs.value("N").toLong() > m.amountsTakenAway;
            rs.close();
            if (!left) continue;
        }
        out[key] = m.tally;
    }
    return out;
}

// The unticked schemes of a choice.
std::vector<std::uint8_t> untickedOf(const IncvChoice& c)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < kIncvSchemes.size(); ++i)
        if (!c.schemes[i]) out.push_back(kIncvSchemes[i]);
    return out;
}

void stage(dao::Database& pos, const std::string& staging, const IncvSource& s,
           const std::optional<dao::Date>& from = {}, const std::optional<dao::Date>& before = {})
{
    std::string sql = "INSERT INTO " + dao::bracketName(staging) +
                      " (Scheme, Indv_Sno, Acnt_No, Depo_Date, Depo_Amt, Recv_Date, Tran_Idno) SELECT " +
                      (s.scheme == 0 ? std::string("d.NK_Type") : std::to_string(s.scheme)) + ", " + s.indv + ", " +
                      s.acntNo + ", " + s.date + ", " + s.amount + ", " + s.start + ", " + quarterOf(s.date) + " ";
    std::vector<dao::Variant> params;
    sql += sourceRows(s, from || before ? depositsOf(s, {}, from, before, params) : std::string(), params);
    pos.execute(sql, dao::opt::FailOnError, params);
}

using QuarterKey = std::tuple<int, int, int>;  // scheme, year, quarter

// One scheme's quarter as the summary holds it.
struct QuarterDeposits {
    dao::Currency sum;
    bool amount = false;      // a deposit with an amount (Sum over none is Null)
    std::int32_t opened = 0;  // accounts opened in it
};

// A day read back from a group: none for Null, as Year() gives none.
std::optional<dao::Date> dayOf(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return v.toDate();
}

// A source's rows for its dates and amounts alone. The PPF deposits are
// tested against the set of counting accounts, made once for the statement,
// instead of each being joined to its account.
std::string summedRows(const IncvSource& s, const std::string& also, std::vector<dao::Variant>& params)
{
    if (s.accountSet.empty()) return sourceRows(s, also, params);
    std::string set = s.accountSet;
    if (gbGroupMode) {
        set += " AND " + s.agency + " = ?";
        params.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // The unary plus keeps the planner on the date index.
    return "FROM " + s.deposits + " WHERE " + s.depositWhere + (also.empty() ? std::string() : " AND " + also) +
           " AND +" + s.accountKey + " IN (" + set + ")";
}

// Each day's deposits of a source without a date index of its own (PPF's is
// walked in order), from `from` and before `before`: `each` is handed the
// scheme, the day, its sum (Null: none has an amount) and its rows. The month and
// quarter are worked out here once a day, never in the statement a row.
template <typename Each>
void eachDaySum(dao::Database& pos, const IncvSource& s, const std::optional<dao::Date>& from,
                const std::optional<dao::Date>& before, const Each& each)
{
    const bool byType = s.scheme == 0;
    const std::string scheme = byType ? std::string("d.NK_Type") : std::to_string(s.scheme);
    std::vector<dao::Variant> params;
    const std::string also = depositsOf(s, {}, from, before, params);
    dao::Recordset rs = pos.openRecordset("SELECT " + scheme + " AS S, " + s.date + " AS D, Sum(" + s.amount +
                                              ") AS A, Count(*) AS N " + summedRows(s, also, params) + " GROUP BY " +
                                              (byType ? scheme + ", " : std::string()) + s.date,
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value("S").isNull()) continue;
        if (const std::optional<dao::Date> d = dayOf(rs.value("D")))
            each(static_cast<int>(rs.value("S").toLong()), *d, rs.value("A"), rs.value("N").toLong());
    }
    rs.close();
}

// The calendar quarters from the one holding `first` through the one
// holding `last`, as spans, and their years and quarters.
std::vector<DaySpan> quartersOver(const dao::Date& first, const dao::Date& last,
                                  std::vector<std::pair<int, int>>& keys)
{
    std::vector<DaySpan> out;
    for (int y = first.year(), q = calQuarter(first.month());
         y < last.year() || (y == last.year() && q <= calQuarter(last.month()));) {
        out.push_back({quarterFirstDay(y, q), quarterLastDay(y, q).addDays(1)});
        keys.emplace_back(y, q);
        if (++q > 4) {
            q = 1;
            ++y;
        }
    }
    return out;
}

// Every scheme's deposits per calendar quarter, summed as they are read.
void sumQuarters(dao::Database& pos, const IncvSource& s, std::map<QuarterKey, QuarterDeposits>& out)
{
    if (!s.dateIndexed) {
        eachDaySum(pos, s, std::nullopt, std::nullopt,
                   [&](int scheme, const dao::Date& d, const dao::Variant& a, std::int32_t rows) {
            QuarterDeposits& q = out[{scheme, d.year(), calQuarter(d.month())}];
            if (s.depositOpens) q.opened += rows;
            if (a.isNull()) return;
            q.sum += cur(a);
            q.amount = true;
        });
        return;
    }
    // One span a quarter from the first deposit's to the last's.
    const std::optional<data::Period> span = schemes::rd::depositSpan(pos);
    if (!span) return;
    std::vector<std::pair<int, int>> keys;
    const std::vector<DaySpan> quarters = quartersOver(span->first, span->last, keys);
    const std::vector<std::optional<dao::Currency>> sums = indexedSpanSums(pos, s, quarters, true);
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (sums[i]) {
            QuarterDeposits& q = out[{s.scheme, keys[i].first, keys[i].second}];
            q.sum += *sums[i];
            q.amount = true;
        }
}

// Accounts opened per scheme, year and quarter, counted a day at a time, on
// the quarters holding deposits; NSC and KVP purchases each count.
void countNewAccounts(dao::Database& pos, const IncvSource& s, std::map<QuarterKey, QuarterDeposits>& out)
{
    if (s.depositOpens) return;  // counted with the deposits
    const std::string scheme = s.scheme == 0 ? std::string("NK_Type") : std::to_string(s.scheme);
    std::string where = s.accountsWhere.empty() ? "" : " WHERE " + s.accountsWhere;
    std::vector<dao::Variant> params;
    if (gbGroupMode) {
        where += (where.empty() ? " WHERE " : " AND ") + std::string("Agnt_Sno = ?");
        params.push_back(dao::Variant(static_cast<std::int32_t>(gnAgntSno)));
    }
    dao::Recordset rs = pos.openRecordset("SELECT " + scheme + " AS S, " + s.opened + " AS D, Count(*) AS N FROM " +
                                              s.accounts + where + " GROUP BY " +
                                              // A number alone would name a column.
                                              (s.scheme == 0 ? scheme + ", " : std::string()) + s.opened,
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<dao::Date> d = dayOf(rs.value("D"));
        if (!d) continue;
        const auto it = out.find({rs.value("S").toLong(), d->year(), calQuarter(d->month())});
        if (it != out.end()) it->second.opened += rs.value("N").toLong();
    }
    rs.close();
}

std::optional<dao::Date> optDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty() || !v.isDate() || v.toDate().isZero()) return std::nullopt;
    return v.toDate();
}

void addCondition(IncvFilter& f, const std::string& condition)
{
    f.where += (f.where.empty() ? " WHERE " : " AND ") + condition;
}

// The receipt boxes' condition, report and name; nullopt: no box ticked.
struct ReceiptChoice {
    std::string condition;  // "" all rows
    std::int16_t report;
    const char* name;
};
std::optional<ReceiptChoice> receiptChoice(const IncvChoice& c)
{
    const bool C = c.correct, N = c.notReceived, W = c.wrong;
    // A comparison with an empty amount is false: a row without a receipt
    // shows where its emptiness is asked for.
    if (C && N && W) return ReceiptChoice{"", 1258, "Incentive Summary"};
    if (C && W) return ReceiptChoice{"Incv_Idno <> 0", 1258, "Incentive Recieved"};
    if (C && N)
        return ReceiptChoice{"(Recv_Amt = 0 OR Recv_Amt = Incv_DueAmt OR Recv_Amt IS NULL)", 1261,
                             "Incentive Correct Received Or Not Received"};
    if (N && W)
        return ReceiptChoice{"(Recv_Amt <> Incv_DueAmt OR Recv_Amt IS NULL)", 1258,
                             "Incentive Wrong Received or Not Received"};
    if (W) return ReceiptChoice{"(Incv_Idno <> 0 AND Recv_Amt <> Incv_DueAmt)", 1258, "Wrong Incentive Report"};
    if (C) return ReceiptChoice{"Recv_Amt = Incv_DueAmt", 1260, "Correct Incentive Received"};
    if (N) return ReceiptChoice{"(Incv_Idno = 0 OR Recv_Amt IS NULL)", 1259, "Incentive Not Received"};
    return std::nullopt;
}

}  // namespace

data::TableDesc incvStagingDesc() { return data::tables::Comm_Smry(); }
data::TableDesc incvSummaryDesc() { return data::tables::Incv_Smry(); }

int calQuarter(int month) { return month < 4 ? 1 : month < 7 ? 2 : month < 10 ? 3 : 4; }
dao::Date quarterFirstDay(int year, int quarter) { return dao::Date::fromYmd(year, quarter * 3 - 2, 1); }
dao::Date quarterLastDay(int year, int quarter) { return dao::Date::serial(year, quarter * 3 + 1, 0); }

void mergeIncvReceipts(dao::Database& pos, const std::string& summary, AgencyRules agency)
{
    // The group's file holds every agency's receipts of a quarter: the
    // agency's own, and those of no known agency (an upgraded file); its own
    // read last, so they are the ones shown.
    std::string where, order = " ORDER BY Incv_Idno";
    std::vector<dao::Variant> params;
    if (agency.groupMode) {
        where = " WHERE (Agnt_Sno = ? OR Agnt_Sno = 0 OR Agnt_Sno IS NULL)";
        order = " ORDER BY (Agnt_Sno = ?), Incv_Idno";
        params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
        params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
    }
    dao::Recordset rs = pos.openRecordset("SELECT Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt FROM "
                                          "Incv_Recv" +
                                              where + order,
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const std::string update = "UPDATE " + dao::bracketName(summary) +
                               " SET Incv_Idno = ?, Recv_Date = ?, Recv_Amt = ? WHERE Scheme = ? AND [Year] = ? AND "
                               "Quarter = ?";
    for (; !rs.eof(); rs.moveNext()) {
        pos.execute(update, dao::opt::FailOnError,
                    {rs.value("Incv_Idno"), rs.value("Recv_Date"), rs.value("Recv_Amt"), rs.value("Scheme"),
                     rs.value("Year"), rs.value("Quarter")});
    }
    rs.close();
}

void StageIncvDeposits(dao::Database& pos, const IncvTables& t, const std::optional<dao::Date>& from,
                       const std::optional<dao::Date>& before)
{
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        pos.execute("DELETE FROM " + dao::bracketName(t.staging), dao::opt::FailOnError);
        for (const IncvSource& s : incvSources()) stage(pos, t.staging, s, from, before);
    });
}

void RebuildIncvSmry(dao::Database& pos, const IncvTables& t)
{
    const std::string summary = dao::bracketName(t.summary);
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        // The deposits are summed as they are read: the staging rows wait for StageIncvDeposits.
        if (!t.staging.empty()) pos.execute("DELETE FROM " + dao::bracketName(t.staging), dao::opt::FailOnError);
        pos.execute("DELETE FROM " + summary, dao::opt::FailOnError);
        std::map<QuarterKey, QuarterDeposits> quarters;
        for (const IncvSource& s : incvSources()) {
            sumQuarters(pos, s, quarters);
            countNewAccounts(pos, s, quarters);
        }
        // Many rows a statement (six marks each). A quarter earns at the rate
        // in force on its own last day: a rate that starts in a later quarter
        // is not yet due on it.
        constexpr std::size_t kRowsAStatement = 100;
        for (auto it = quarters.begin(); it != quarters.end();) {
            std::string values;
            std::vector<dao::Variant> params;
            for (std::size_t n = 0; n < kRowsAStatement && it != quarters.end(); ++n, ++it) {
                const auto [scheme, year, quarter] = it->first;
                const QuarterDeposits& q = it->second;
                values += values.empty() ? "(?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?)";
                params.emplace_back(scheme);
                params.emplace_back(year);
                params.emplace_back(quarter);
                params.emplace_back(q.opened);
                params.push_back(q.amount ? dao::Variant(q.sum) : dao::Variant(dao::Null));
                params.emplace_back(incentiveOn(scheme, quarterLastDay(year, quarter), q.sum));
            }
            pos.execute("INSERT INTO " + summary +
                            " (Scheme, [Year], Quarter, New_Acnt, Depo_Amt, Incv_DueAmt) VALUES " + values,
                        dao::opt::FailOnError, params);
        }
        mergeIncvReceipts(pos, t.summary);
    });
}

IncvFilter incvFilter(const IncvChoice& c)
{
    IncvFilter f;
    for (std::size_t i = 0; i < kIncvSchemes.size(); ++i)
        if (!c.schemes[i]) addCondition(f, "Scheme <> " + std::to_string(kIncvSchemes[i]));
    switch (c.mode) {
    case IncvMode::Detailed:
        // The day after Upto is the bound: a date kept with a time still counts.
        if (c.from) {
            addCondition(f, "Depo_Date >= ?");
            f.params.push_back(c.from->dateOnly());
        }
        if (c.upto) {
            addCondition(f, "Depo_Date < ?");
            f.params.push_back(c.upto->dateOnly().addDays(1));
        }
        break;
    case IncvMode::Challan:
        if (c.yearFrom && c.quarter >= 1 && c.quarter <= 4) {
            addCondition(f, "Depo_Date >= ? AND Depo_Date < ?");
            f.params.push_back(quarterFirstDay(*c.yearFrom, c.quarter));
            f.params.push_back(quarterLastDay(*c.yearFrom, c.quarter).addDays(1));
        }
        break;
    case IncvMode::Quarterly:
    case IncvMode::Yearly:
        if (c.yearFrom) {
            addCondition(f, "[Year] >= ?");
            f.params.push_back(*c.yearFrom);
        }
        if (c.yearUpto) {
            addCondition(f, "[Year] <= ?");
            f.params.push_back(*c.yearUpto);
        }
        if (c.mode == IncvMode::Quarterly) {
            const std::optional<ReceiptChoice> r = receiptChoice(c);
            if (!r) addCondition(f, "Scheme = 0");  // no box ticked: no row
            else if (!r->condition.empty()) addCondition(f, r->condition);
        }
        break;
    }
    return f;
}

std::optional<IncvReport> incvReportOf(const IncvChoice& c, int challanOption)
{
    switch (c.mode) {
    case IncvMode::Challan: {
        static constexpr std::int16_t kChallans[] = {1262, 1273, 1274, 1275};
        return IncvReport{kChallans[challanOption >= 0 && challanOption < 4 ? challanOption : 0], std::nullopt};
    }
    case IncvMode::Detailed: return IncvReport{1263, std::nullopt};
    case IncvMode::Yearly: return IncvReport{1264, std::nullopt};
    case IncvMode::Quarterly:
        if (const std::optional<ReceiptChoice> r = receiptChoice(c)) return IncvReport{r->report, r->name};
        return std::nullopt;
    }
    return std::nullopt;
}

void IncvTotals::add(dao::Currency d, dao::Currency i, std::optional<dao::Currency> r)
{
    deposit += d;
    incentive += i;
    const dao::Currency got = r.value_or(dao::Currency());
    received += got;
    if (got == dao::Currency()) {
        notReceived += i;
    } else if (got == i) {
        regular += got;
    } else if (got > i) {
        regular += i;
        excess += got - i;
    } else {
        regular += got;
        less += i - got;
    }
}

std::vector<IncvQuarterRow> incvQuarterRows(dao::Database& pos, const IncvTables& t, const IncvFilter& f)
{
    std::vector<IncvQuarterRow> out;
    dao::Recordset rs = pos.openRecordset("SELECT * FROM " + dao::bracketName(t.summary) + f.where +
                                              " ORDER BY Scheme, [Year], Quarter",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, f.params);
    for (; !rs.eof(); rs.moveNext()) {
        IncvQuarterRow r;
        r.scheme = static_cast<std::uint8_t>(rs.value("Scheme").toLong());
        r.year = rs.value("Year").toLong();
        r.quarter = rs.value("Quarter").toLong();
        r.newAccounts = rs.value("New_Acnt").isNull() ? 0 : rs.value("New_Acnt").toLong();
        r.deposit = cur(rs.value("Depo_Amt"));
        r.due = cur(rs.value("Incv_DueAmt"));
        const dao::Variant id = rs.value("Incv_Idno");
        r.received = !id.isNull() && !id.isEmpty() && id.toLong() > 0;
        r.recvDate = optDate(rs.value("Recv_Date"));
        r.recvAmt = optCur(rs.value("Recv_Amt"));
        out.push_back(r);
    }
    rs.close();
    return out;
}

std::vector<IncvYearRow> incvYearRows(dao::Database& pos, const IncvTables& t, const IncvFilter& f)
{
    std::vector<IncvYearRow> out;
    dao::Recordset rs = pos.openRecordset(
        "SELECT Scheme, [Year], Sum(New_Acnt) AS NewAc, Sum(Depo_Amt) AS Depo, Sum(Incv_DueAmt) AS Due, "
        "Sum(Recv_Amt) AS Recv FROM " +
            dao::bracketName(t.summary) + f.where + " GROUP BY Scheme, [Year] ORDER BY Scheme, [Year]",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, f.params);
    for (; !rs.eof(); rs.moveNext()) {
        IncvYearRow r;
        r.scheme = static_cast<std::uint8_t>(rs.value("Scheme").toLong());
        r.year = rs.value("Year").toLong();
        r.newAccounts = rs.value("NewAc").isNull() ? 0 : rs.value("NewAc").toLong();
        r.deposit = cur(rs.value("Depo"));
        r.due = cur(rs.value("Due"));
        r.received = optCur(rs.value("Recv"));
        out.push_back(r);
    }
    rs.close();
    return out;
}

namespace {

// The detailed view's dates: the day after Upto is the bound, as in its filter.
std::pair<std::optional<dao::Date>, std::optional<dao::Date>> detailSpan(const IncvChoice& c)
{
    std::optional<dao::Date> from, before;
    if (c.from) from = c.from->dateOnly();
    if (c.upto) before = c.upto->dateOnly().addDays(1);
    return {from, before};
}

bool isUnticked(const IncvSource& s, const std::vector<std::uint8_t>& unticked)
{
    return s.scheme != 0 && std::find(unticked.begin(), unticked.end(), s.scheme) != unticked.end();
}

// About what part of the RD deposits [from, before) holds, by its days in
// their span.
double spanShare(dao::Database& pos, const std::optional<dao::Date>& from, const std::optional<dao::Date>& before)
{
    if (!from && !before) return 1;
    const std::optional<data::Period> span = schemes::rd::depositSpan(pos);
    if (!span) return 1;
    const dao::Date first = span->first.dateOnly(), end = span->last.dateOnly().addDays(1);
    const dao::Date lo = from && *from > first ? *from : first;
    const dao::Date hi = before && *before < end ? *before : end;
    return lo < hi ? static_cast<double>(lo.daysTo(hi)) / first.daysTo(end) : 0;
}

// Where a date-indexed source's list starts: its days are walked from the
// day after day 0 (30/12/1899, a date never kept), whether counted, summed
// by month or read, so that all three hold the same rows.
dao::Date indexedFrom(const std::optional<dao::Date>& from)
{
    constexpr dao::Date first = dao::Date::fromSerial(1);
    return from && *from > first ? *from : first;
}

// Up to some two thousand deposits walked, looking each one's account up
// costs less than making the set of every account.
constexpr std::int64_t kFewRows = 2000;

// The list's rows dated from `lo` and before `hi` (either open), in its
// order (from the end with `fromEnd`), `skipped` passed and then `count`;
// the sources of `emptySources` are known to hold none of them.
std::vector<IncvDetailRow> detailRows(dao::Database& pos, const IncvChoice& c, const std::optional<dao::Date>& lo,
                                      const std::optional<dao::Date>& hi, bool fromEnd, std::int64_t skipped,
                                      std::int64_t count, std::uint32_t emptySources)
{
    std::vector<IncvDetailRow> out;
    const bool fewRows = skipped + count <= kFewRows;
    const char* const order =
        fromEnd ? " ORDER BY Depo_Date DESC, Scheme DESC, K DESC" : " ORDER BY Depo_Date, Scheme, K";
    const std::vector<std::uint8_t> unticked = untickedOf(c);
    std::vector<dao::Variant> params;
    std::string arms, lastArm;
    int armCount = 0;
    const IncvSource* indexed = nullptr;
    for (const IncvSource& s : incvSources()) {
        if (isUnticked(s, unticked) || (emptySources >> sourceIndex(s) & 1)) continue;
        std::string arm;
        const std::string scheme = s.scheme == 0 ? std::string("d.NK_Type") : std::to_string(s.scheme);
        if (s.dateIndexed) {
            // The deposits alone, down the date index; their accounts are read for the page's rows only.
            indexed = &s;
            std::string accounts = s.where;
            if (gbGroupMode) {
                accounts += " AND " + s.agency + " = ?";
                params.emplace_back(static_cast<std::int32_t>(gnAgntSno));
            }
            arm = "SELECT " + scheme + " AS Scheme, NULL AS Indv_Sno, NULL AS Acnt_No, NULL AS Start, " + s.date +
                  " AS Depo_Date, " + s.amount + " AS Depo_Amt, tr.RD_Idno AS Acct, " + s.row + " AS K " +
                  schemes::rd::countingDepositsOfAccountsSql(accounts, fewRows) + " AND " + s.date + " >= ?";
            params.emplace_back(indexedFrom(lo));
            if (hi) {
                arm += " AND " + s.date + " < ?";
                params.emplace_back(*hi);
            }
        } else {
            const std::string also = depositsOf(s, unticked, lo, hi, params);
            arm = "SELECT " + scheme + " AS Scheme, " + s.indv + " AS Indv_Sno, " + s.acntNo + " AS Acnt_No, " +
                  s.start + " AS Start, " + s.date + " AS Depo_Date, " + s.amount + " AS Depo_Amt, NULL AS Acct, " +
                  s.row + " AS K " + sourceRows(s, also, params);
        }
        // Each source's own first rows: merged unbounded, every deposit would be sorted.
        arms += (arms.empty() ? "" : " UNION ALL ") + std::string("SELECT * FROM (") + arm + order + " LIMIT ?)";
        params.emplace_back(static_cast<std::int32_t>(skipped + count));
        lastArm = std::move(arm);
        ++armCount;
    }
    if (arms.empty()) return out;
    // One source: its own rows in order are the page, with nothing to merge.
    if (armCount == 1) {
        params.pop_back();
        arms = lastArm;
    }
    params.emplace_back(static_cast<std::int32_t>(count));
    params.emplace_back(static_cast<std::int32_t>(skipped));
    // The page's hundred rows alone look their RD account and their holder
    // up, in the same reading: the first of a number held twice, as the name
    // look-up takes it; a holder not found is left to that look-up.
    const std::string pageOrder = fromEnd ? " ORDER BY p.Depo_Date DESC, p.Scheme DESC, p.K DESC"
                                          : " ORDER BY p.Depo_Date, p.Scheme, p.K";
    const std::string indv = indexed ? "Coalesce(" + indexed->indv + ", p.Indv_Sno)" : std::string("p.Indv_Sno");
    std::string sql = "SELECT p.Scheme AS Scheme, p.Depo_Date AS Depo_Date, p.Depo_Amt AS Depo_Amt, " + indv +
                      " AS Indv_Sno, " + (indexed ? "Coalesce(" + indexed->acntNo + ", p.Acnt_No)" : "p.Acnt_No") +
                      " AS Acnt_No, " + (indexed ? "Coalesce(" + indexed->start + ", p.Start)" : "p.Start") +
                      " AS Start, " +
                      (gdbAgent.isOpen() ? "(SELECT Coalesce(c.Indv_Name, '') FROM " + dao::bracketName(gdbAgent.name()) +
                                               ".INDIVIDUAL AS c WHERE c.Indv_Sno = " + indv + " ORDER BY c.rowid LIMIT 1)"
                                         : std::string("NULL")) +
                      " AS Holder FROM (SELECT * FROM (" + arms + ")" + order +
                      " LIMIT ? OFFSET ?) AS p";
    // An id held twice: its first row, as a look-up by the id finds it.
    if (indexed)
        sql += " LEFT JOIN " + indexed->accounts + " AS m ON m.rowid = (SELECT f.rowid FROM " + indexed->accounts +
               " AS f WHERE f.RD_IdNo = p.Acct ORDER BY f.rowid LIMIT 1)";
    // Read forward, each value where it stands, by its place in the select.
    enum { Scheme, DepoDate, DepoAmt, Indv, AcntNo, Start, Holder };
    dao::Statement st = pos.prepare(sql + pageOrder);
    out.reserve(static_cast<std::size_t>(count));
    for (st.run(params); !st.eof(); st.moveNext()) {
        IncvDetailRow& r = out.emplace_back();
        r.scheme = static_cast<std::uint8_t>(st.at(Scheme).toLong());
        r.indvSno = st.at(Indv).isNull() ? 0 : st.at(Indv).toLong();
        r.acntNo = st.at(AcntNo).isNull() ? std::string() : st.at(AcntNo).toString();
        r.start = incvDateOf(st.at(Start));
        r.depoDate = incvDateOf(st.at(DepoDate)).value_or(dao::Date());
        r.amount = cur(st.at(DepoAmt));
        if (const dao::Variant& holder = st.at(Holder); r.indvSno > 0 && !holder.isNull()) r.holder = holder.toString();
    }
    if (fromEnd) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

IncvDetailTotal incvDetailTotal(dao::Database& pos, const IncvChoice& c)
{
    const auto [from, before] = detailSpan(c);
    const std::vector<std::uint8_t> unticked = untickedOf(c);
    IncvDetailTotal out;
    for (const IncvSource& s : incvSources()) {
        if (isUnticked(s, unticked)) continue;
        const std::int64_t counted = out.rows;
        if (s.dateIndexed) {
            for (const auto& [m, t] :
                 indexedMonthTallies(pos, s, indexedFrom(from), before, spanShare(pos, from, before), true, true)) {
                out.rows += t.rows;
                out.amount += t.sum;
            }
        } else {
            std::vector<dao::Variant> params;
            const std::string also = depositsOf(s, unticked, from, before, params);
            dao::Recordset rs = pos.openRecordset("SELECT Count(*) AS N, Sum(" + s.amount + ") AS A " +
                                                      sourceRows(s, also, params),
                                                  dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
            if (!rs.eof()) {
                out.rows += rs.value("N").toLong();
                out.amount += cur(rs.value("A"));
            }
            rs.close();
        }
        if (out.rows == counted) out.emptySources |= std::uint32_t{1} << sourceIndex(s);
    }
    return out;
}

std::vector<IncvDetailMonth> incvDetailMonths(dao::Database& pos, const IncvChoice& c)
{
    const auto [from, before] = detailSpan(c);
    const std::vector<std::uint8_t> unticked = untickedOf(c);
    std::map<IncvMonth, IncvDetailMonth> months;
    const auto add = [&](const IncvMonth& m, std::int32_t rows, dao::Currency amount) {
        IncvDetailMonth& d = months[m];
        d.month = m;
        d.rows += rows;
        d.amount += amount;
    };
    for (const IncvSource& s : incvSources()) {
        if (isUnticked(s, unticked)) continue;
        if (s.dateIndexed) {
            for (const auto& [m, t] :
                 indexedMonthTallies(pos, s, indexedFrom(from), before, spanShare(pos, from, before), true))
                add(m, static_cast<std::int32_t>(t.rows), t.sum);
            continue;
        }
        std::vector<dao::Variant> params;
        const std::string also = depositsOf(s, unticked, from, before, params);
        const std::string group = "Year(" + s.date + "), Month(" + s.date + ")";
        dao::Recordset rs = pos.openRecordset("SELECT Year(" + s.date + ") AS Y, Month(" + s.date +
                                                  ") AS M, Count(*) AS N, Sum(" + s.amount + ") AS A " +
                                                  sourceRows(s, also, params) + " GROUP BY " + group,
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext())
            add({rs.value("Y").toLong(), rs.value("M").toLong()}, rs.value("N").toLong(), cur(rs.value("A")));
        rs.close();
    }
    std::vector<IncvDetailMonth> out;
    for (const auto& [m, d] : months) out.push_back(d);
    return out;
}

std::vector<IncvDetailRow> incvDetailPage(dao::Database& pos, const IncvChoice& c,
                                          const std::vector<IncvDetailMonth>& months, int first, int count,
                                          std::uint32_t emptySources)
{
    if (count <= 0 || first < 0) return {};
    // The months the page falls in: its rows are sorted from those alone.
    std::size_t k = 0;
    std::int64_t before = 0;
    while (k < months.size() && before + months[k].rows <= first) before += months[k++].rows;
    if (k == months.size()) return {};
    std::size_t j = k;
    std::int64_t through = before + months[k].rows;
    while (j + 1 < months.size() && through < first + count) through += months[++j].rows;
    const auto [from, upto] = detailSpan(c);
    dao::Date lo = dao::Date::fromYmd(months[k].month.year, months[k].month.month, 1);
    dao::Date hi = dao::Date::serial(months[j].month.year, months[j].month.month + 1, 1);
    if (from && *from > lo) lo = *from;
    if (upto && *upto < hi) hi = *upto;
    // A page nearer the span's end is read from the end: the date index is
    // walked backwards over the rows after it instead of over those before.
    const std::int64_t end = std::min<std::int64_t>(first + count, through);
    const bool fromEnd = through - end < first - before;
    return detailRows(pos, c, lo, hi, fromEnd, fromEnd ? through - end : first - before, end - first,
                      emptySources);
}

std::optional<std::vector<IncvDetailRow>> incvDetailEndPage(dao::Database& pos, const IncvChoice& c,
                                                            std::int64_t rows, int first, int count,
                                                            std::uint32_t emptySources)
{
    if (count <= 0 || first < 0 || first >= rows) return std::vector<IncvDetailRow>{};
    const std::int64_t end = std::min<std::int64_t>(first + count, rows);
    const bool fromEnd = rows - end < first;
    const std::int64_t skipped = fromEnd ? rows - end : first;
    if (skipped + (end - first) > kFewRows) return std::nullopt;
    const auto [from, before] = detailSpan(c);
    return detailRows(pos, c, from, before, fromEnd, skipped, end - first, emptySources);
}

std::vector<IncvMonth> incvChallanMonths(dao::Database& pos, const IncvChoice& c)
{
    std::optional<dao::Date> from, before;
    if (c.yearFrom && c.quarter >= 1 && c.quarter <= 4) {
        from = quarterFirstDay(*c.yearFrom, c.quarter);
        before = quarterLastDay(*c.yearFrom, c.quarter).addDays(1);
    }
    const std::vector<std::uint8_t> unticked = untickedOf(c);
    std::vector<IncvMonth> out;
    for (const IncvSource& s : incvSources())
        for (const IncvMonth& m : periodsOf(pos, s, unticked, true, from, before)) out.push_back(m);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

IncvMonthSums incvUnindexedMonthSums(dao::Database& pos, const std::vector<IncvMonth>& months)
{
    IncvMonthSums sums;
    if (months.empty()) return sums;
    const auto [first, last] = std::minmax_element(months.begin(), months.end());
    const dao::Date from = dao::Date::fromYmd(first->year, first->month, 1);
    const dao::Date before = dao::Date::serial(last->year, last->month + 1, 1);
    for (const IncvSource& s : incvSources())
        if (!s.dateIndexed)
            eachDaySum(pos, s, from, before, [&](int scheme, const dao::Date& d, const dao::Variant& a, std::int32_t) {
                sums[{d.year(), d.month(), scheme}] += cur(a);
            });
    return sums;
}

std::vector<IncvChallanRow> incvChallanRows(dao::Database& pos, const std::vector<IncvMonth>& months,
                                            const IncvMonthSums* unindexed)
{
    std::vector<IncvChallanRow> out;
    if (months.empty()) return out;
    IncvMonthSums sums = unindexed ? *unindexed : incvUnindexedMonthSums(pos, months);
    for (const IncvSource& s : incvSources())
        if (s.dateIndexed)
        {
            std::vector<DaySpan> spans;
            for (const IncvMonth& m : months)
                spans.push_back({dao::Date::fromYmd(m.year, m.month, 1), dao::Date::serial(m.year, m.month + 1, 1)});
            // A screenful of months: each deposit is tested, nothing taken away.
            const std::vector<std::optional<dao::Currency>> got = indexedSpanSums(pos, s, spans, false);
            for (std::size_t i = 0; i < months.size(); ++i)
                if (got[i]) sums[{months[i].year, months[i].month, s.scheme}] += *got[i];
        }
    for (const IncvMonth& m : months) {
        IncvChallanRow r;
        r.year = m.year;
        r.month = m.month;
        for (std::size_t i = 0; i < kIncvSchemes.size(); ++i) {
            const auto it = sums.find({r.year, r.month, kIncvSchemes[i]});
            if (it != sums.end()) r.amounts[i] = it->second;
            r.total += r.amounts[i];
        }
        out.push_back(r);
    }
    return out;
}

std::array<IncvChallanCell, 7> incvChallanSummary(dao::Database& pos, const IncvTables& t, int year, int quarter)
{
    std::array<IncvChallanCell, 7> out;
    dao::Recordset rs = pos.openRecordset("SELECT Scheme, Depo_Amt, Incv_DueAmt FROM " + dao::bracketName(t.summary) +
                                              " WHERE [Year] = ? AND Quarter = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {year, quarter});
    for (; !rs.eof(); rs.moveNext()) {
        const int scheme = rs.value("Scheme").toLong();
        for (std::size_t i = 0; i < kIncvSchemes.size(); ++i)
            if (kIncvSchemes[i] == scheme) out[i] = {optCur(rs.value("Depo_Amt")), optCur(rs.value("Incv_DueAmt"))};
    }
    rs.close();
    return out;
}

std::vector<int> incvDepositYears(dao::Database& pos)
{
    std::vector<int> out;
    for (const IncvSource& s : incvSources())
        for (const IncvMonth& y : periodsOf(pos, s, {}, false, std::nullopt, std::nullopt)) out.push_back(y.year);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace kd::commission
