// The due lists of the multiple-deposit window: which accounts are due, a page of them, and their refreshing.
#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/multi_deposit.h>
#include <rd/pending.h>

#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <rd/rules_rd.h>

#include "rd/multi_deposit_grid.h"

#include <dao/format.h>
#include <dao/query_where.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace kd::schemes::rd {

using namespace multi_grid;

namespace {

std::string mdLower(const std::string& s) { return QString::fromStdString(s).trimmed().toLower().toStdString(); }

// An advance cheque of a due account, neither deposited nor returned.
struct MdChequeRow {
    std::int32_t rdId = 0;
    RDPendingCheque cheque;

    static const dao::RowMap<MdChequeRow>& rowMap()
    {
        using C = MdChequeRow;
        static const dao::RowMap<C> map =
            dao::RowMap<C>()
                .add("RD_IdNo", &C::rdId)
                .add({"Chq_No", [](C& c, const dao::Variant& v) { c.cheque.chqNo = posting::longOf(v); }, {}})
                .add({"Cheque_Date", [](C& c, const dao::Variant& v) { c.cheque.chequeDate = dateOf(v); }, {}})
                .add({"Due_Date", [](C& c, const dao::Variant& v) { c.cheque.dueDate = dateOf(v); }, {}})
                .add({"Bank_Name", [](C& c, const dao::Variant& v) { c.cheque.bank = textOf(v); }, {}})
                .add({"Amnt", [](C& c, const dao::Variant& v) { c.cheque.amount = curOf(v); }, {}});
        return map;
    }
};

}  // namespace

std::vector<int> RDTermYears(dao::Database& db, std::optional<std::int32_t> agent)
{
    std::string where;
    dao::QueryParams params;
    if (agent) dao::andWhere(where, params, "Agnt_Sno = :Agent", *agent);
    // The earliest pass and the latest maturity over every account: one aggregate reading.
    const std::optional<data::Period> span =
        data::dateSpan(db, "SELECT MIN(Pass_Date) AS First, MAX(Mat_Date) AS Last FROM RD_Main" +
                               (where.empty() ? std::string() : " WHERE " + where), params);
    std::vector<int> years;
    if (span && !span->first.isZero() && !span->last.isZero())
        for (int y = span->first.year(); y <= span->last.year(); ++y) years.push_back(y);
    return years;
}

std::string RDMultiPageStatus(int page, int dueCount)
{
    const int first = page * kRDMultiPageSize + 1;
    const int last = std::min(dueCount, page * kRDMultiPageSize + kRDMultiPageSize);
    return std::to_string(first) + " - " + std::to_string(last) + "/ " + std::to_string(dueCount);
}

namespace {

// The due-list condition of the query, after `sql`'s WHERE; false when it selects nothing.
bool mdDueWhere(const RDMultiQuery& q, std::string& sql, std::vector<dao::Variant>& params)
{
    params.emplace_back(static_cast<std::int32_t>(data::rules::AcntStatus::Normal));
    if (q.mode == RDMultiMode::Regular) {
        // A year still being typed ("2", "20") selects nothing.
        if (q.year < 100 || q.year > 9999 || q.month < 1 || q.month > 12) return false;
        const dao::Date first = dao::Date::fromYmd(q.year, q.month, 1);
        dao::andBound(sql, params, "m.FUP_Date >= ? AND m.FUP_Date < ?", {first, dao::dateAdd("m", 1, first)});
    } else {
        if (q.upto.isZero()) return false;
        dao::andBound(sql, params, "m.FUP_Date <= ? AND m.FUP_Date >= ?",
                      {q.upto.addDays(1).addDays(-1), dao::dateAdd("m", -6, q.upto)});
    }
    if (q.agency.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {static_cast<std::int32_t>(q.agency.agntSno)});
    // A subscriber's accounts, else a family's members' (as the agency file holds them now).
    if (q.subscriber != -1)
        dao::andBound(sql, params, "m.Indv_Sno = ?", {q.subscriber});
    else if (q.family != -1)
        dao::andBound(sql, params, "m.Indv_Sno IN (SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_Sno = ?)", {q.family});
    return true;
}

// A due account with its holder as the agency file names it; an account of
// a holder no longer on file is listed under no name, never dropped.
struct MdDue {
    MdGridRow g;
    std::string name, nameWithPost;

    static const dao::RowMap<MdDue>& rowMap()
    {
        static const dao::RowMap<MdDue> map = MdGridRow::fromMain()
                                                  .inside(&MdDue::g)
                                                  .add("Indv_Name", &MdDue::name)
                                                  .add("Indv_NmPst", &MdDue::nameWithPost);
        return map;
    }
};

// The list's own order when no column is chosen: the file's, by holder
// where a holder or family is chosen (as their accounts are found).
std::string mdFileOrder(const RDMultiQuery& q)
{
    return q.subscriber != -1 || q.family != -1 ? " ORDER BY m.Indv_Sno, m.rowid" : " ORDER BY m.rowid";
}

// The FROM and WHERE of the due list; false when it selects nothing. The
// holders are joined when `holders` or a schedule is chosen.
bool mdDueSource(const RDMultiQuery& q, bool holders, std::string& sql, std::vector<dao::Variant>& params)
{
    holders = holders || q.scheduleNo.has_value();
    sql += " FROM RD_Main AS m";
    if (holders) sql += " LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno";
    sql += " WHERE m.Status = ? AND m.FUP_Date <= m.Mat_Date";
    if (!mdDueWhere(q, sql, params)) return false;
    // Exact, as typed; a holder not on file has none.
    if (q.scheduleNo)
        dao::andBound(sql, params, "COALESCE(i.Indv_ScheduleNo, '') = ? COLLATE BINARY", {*q.scheduleNo});
    return true;
}

// The due rows of the query, only the accounts `ids` when given, else the
// `count` rows from `first` on when `count` is set, in the file's order: the
// grid's columns alone, under the window's filters.
std::vector<dao::RowValues> mdReadDues(const RDMultiQuery& q, const std::vector<std::int32_t>* ids,
                                       int first = 0, std::optional<int> count = std::nullopt)
{
    std::vector<dao::RowValues> all;
    std::string sql =
        "SELECT m.RD_IdNo, m.Indv_Sno, m.Acnt_No, m.Card_No, m.Pass_Date, m.Deno_Amt, m.Deno_Cnt, m.Regular_Bal, "
        "m.FUP_Date, m.Mat_Date, m.Wdrl_Bal, m.WdInt_Bal, i.Indv_Name, i.Indv_NmPst";
    std::vector<dao::Variant> params;
    if (!mdDueSource(q, true, sql, params)) return all;
    if (ids) {
        if (ids->empty()) return all;
        sql += " AND m.RD_IdNo IN (" + dao::inMarks(*ids, params) + ")";
    }
    sql += mdFileOrder(q);
    if (count) {
        sql += " LIMIT ? OFFSET ?";
        params.emplace_back(static_cast<std::int32_t>(*count));
        params.emplace_back(static_cast<std::int32_t>(first));
    }

    for (MdDue& due : data::readRows(kd::gdbPos, sql, params, MdDue::rowMap())) {
        MdGridRow& g = due.g;
        const dao::Currency wdrlBal = dao::Currency::fromDouble(g.wdrlBal + g.wdIntBal).roundedBankers(2);
        if (wdrlBal != dao::Currency()) g.wdrlBalance = wdrlBal;
        g.wdrlRepay = wdrlBal > dao::Currency() ? "Wdrl. Repay" : "   X   ";
        g.name = q.mode == RDMultiMode::UptoDate ? due.nameWithPost : due.name;
        if (q.mode == RDMultiMode::UptoDate) {
            // What is owed up to the date, as the pending list counts it.
            const RDPendingDue owed = RDPendingFigures(g.deno, g.fupDate, q.upto, q.agency);
            g.tranDate = q.upto;
            g.mnth = static_cast<std::int32_t>(owed.months);
            g.depoAmt = g.deno * owed.months;
            g.panelty = mdBlankZero(owed.penalty);
            g.rebate = dao::Variant(dao::Null);
            g.total = owed.payable;
        }
        dao::RowValues& v = all.emplace_back();
        mdPut(v, MdGridRow::accountColumns(), g);
        mdPut(v, MdGridRow::collectionCell(), g);
        if (q.mode == RDMultiMode::UptoDate) mdPut(v, MdGridRow::dueCells(), g);
    }
    return all;
}

bool mdValueLess(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    if (a.isNumeric() && b.isNumeric()) return a.toDouble() < b.toDouble();
    try {
        return a.toDate() < b.toDate();
    } catch (...) {
        return mdLower(a.toString()) < mdLower(b.toString());
    }
}

// The list's order: the chosen columns, then the account number.
struct MdRowOrder {
    std::vector<std::string> cols;
    bool descending = false;
    bool operator()(const dao::RowValues& a, const dao::RowValues& b) const
    {
        for (const std::string& c : cols) {
            const dao::Variant &x = mdCell(a, c), &y = mdCell(b, c);
            if (mdValueLess(x, y)) return !descending;
            if (mdValueLess(y, x)) return descending;
        }
        return false;
    }
};

MdRowOrder mdOrderOf(const RDMultiQuery& q)
{
    MdRowOrder o{q.order, q.descending};
    o.cols.push_back("Acnt_No");
    return o;
}

std::int32_t mdIdOf(const dao::RowValues& r)
{
    static const dao::RowMap<MdGridRow> idOnly = MdGridRow::accountColumns().only({"RD_IdNo"});
    MdGridRow g;
    idOnly.fromValues(r, g);
    return g.rdId;
}

}  // namespace

std::vector<dao::RowValues> RDMultiDueRows(const RDMultiQuery& q)
{
    std::vector<dao::RowValues> all = mdReadDues(q, nullptr);
    if (!q.order.empty()) std::stable_sort(all.begin(), all.end(), mdOrderOf(q));
    return all;
}

namespace {

// The page's rows with the pending advance cheques their accounts have for the list's dues, in one read.
void mdAddCheques(RDMultiPage& page, const RDMultiQuery& q)
{
    if (page.rows.empty()) return;
    std::string chq = "SELECT RD_IdNo, Chq_No, Cheque_Date, Bank_Name, Amnt FROM RDAdvChq"
                      " WHERE (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)";
    std::vector<dao::Variant> cp;
    if (q.mode == RDMultiMode::Regular) {
        const dao::Date first = dao::Date::fromYmd(q.year, q.month, 1);
        dao::andBound(chq, cp, "Due_Date >= ? AND Due_Date < ?", {first, dao::dateAdd("m", 1, first)});
    } else {
        dao::andBound(chq, cp, "Due_Date < ?", {q.upto.addDays(1)});
    }
    std::vector<std::int32_t> ids;
    std::map<std::int32_t, dao::RowValues*> byId;
    for (dao::RowValues& v : page.rows) {
        ids.push_back(mdIdOf(v));
        byId[ids.back()] = &v;
    }
    chq += " AND RD_IdNo IN (" + dao::inMarks(ids, cp) + ")";
    chq += " ORDER BY RD_IdNo, Due_Date, Chq_No";
    // An account with pending cheques is offered its first, by cheque; the others pay cash.
    struct MdOffer {
        MdGridRow cells;
        dao::Currency sum;
    };
    std::map<std::int32_t, MdOffer> offers;
    static const dao::RowMap<MdChequeRow> pageCheques =
        MdChequeRow::rowMap().only({"RD_IdNo", "Chq_No", "Cheque_Date", "Bank_Name", "Amnt"});
    for (const MdChequeRow& c : data::readRows(kd::gdbPos, chq, cp, pageCheques)) {
        if (!byId.count(c.rdId)) continue;
        MdOffer& o = offers[c.rdId];
        MdGridRow& g = o.cells;
        if (g.advChqCount == 0) {
            g.depoBy = 3;
            g.chkNo = std::to_string(static_cast<long>(c.cheque.chqNo));
            g.chkDate = c.cheque.chequeDate;
            g.bank = c.cheque.bank;
        }
        ++g.advChqCount;
        o.sum += c.cheque.amount;
    }
    static const dao::RowMap<MdGridRow> cashOnly = MdGridRow::paymentCells().only({"Depo_By"});
    for (const auto& [id, row] : byId) {
        const auto o = offers.find(id);
        if (o == offers.end()) {
            MdGridRow cash;
            cash.depoBy = 2;
            mdPut(*row, cashOnly, cash);
            continue;
        }
        MdGridRow& g = o->second.cells;
        mdPut(*row, MdGridRow::paymentCells(), g);
        if (q.mode == RDMultiMode::UptoDate) {
            if (o->second.sum != dao::Currency()) g.totalChqAmt = o->second.sum;
            mdPut(*row, MdGridRow::chequeTotalCell(), g);
        }
    }
}

}  // namespace

RDMultiPage RDMultiPageOf(const std::vector<dao::RowValues>& list, const RDMultiQuery& q)
{
    RDMultiPage page;
    page.dueCount = static_cast<int>(list.size());
    const std::size_t from = static_cast<std::size_t>(std::max(q.page, 0)) * kRDMultiPageSize;
    for (std::size_t i = from; i < list.size() && i < from + kRDMultiPageSize; ++i)
        page.rows.push_back(list[i]);
    mdAddCheques(page, q);
    return page;
}

RDMultiPage RDMultiDues(const RDMultiQuery& q)
{
    // A chosen order is the window's own: the whole list is read and sorted.
    if (!q.order.empty()) return RDMultiPageOf(RDMultiDueRows(q), q);
    RDMultiPage page;
    std::string sql = "SELECT COUNT(*) AS N";
    std::vector<dao::Variant> params;
    if (!mdDueSource(q, false, sql, params)) return page;
    page.dueCount = static_cast<int>(data::firstValue(kd::gdbPos, sql, params).toLongLong());
    page.rows = mdReadDues(q, nullptr, std::max(q.page, 0) * kRDMultiPageSize, kRDMultiPageSize);
    mdAddCheques(page, q);
    return page;
}

std::vector<std::int32_t> RDMultiRefreshRows(std::vector<dao::RowValues>& list, const RDMultiQuery& q,
                                             const std::vector<std::int32_t>& ids)
{
    std::vector<std::int32_t> changed;
    if (ids.empty() || list.empty()) return changed;
    std::vector<dao::RowValues> fresh = mdReadDues(q, &ids);
    std::map<std::int32_t, dao::RowValues*> freshById;
    for (dao::RowValues& v : fresh) freshById[mdIdOf(v)] = &v;
    const std::set<std::int32_t> wanted(ids.begin(), ids.end());

    // Where the rows are: on the page first, the whole list only for those not found there.
    std::vector<std::size_t> at;
    const std::size_t from = std::min(list.size(), static_cast<std::size_t>(std::max(q.page, 0)) * kRDMultiPageSize);
    const std::size_t to = std::min(list.size(), from + kRDMultiPageSize);
    for (std::size_t i = from; i < to; ++i)
        if (wanted.count(mdIdOf(list[i]))) at.push_back(i);
    if (at.size() < wanted.size()) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if ((i < from || i >= to) && wanted.count(mdIdOf(list[i]))) at.push_back(i);
        std::sort(at.begin(), at.end());
    }

    const MdRowOrder order = mdOrderOf(q);
    std::vector<std::size_t> drop;
    std::vector<dao::RowValues> moved;
    for (std::size_t i : at) {
        const std::int32_t id = mdIdOf(list[i]);
        const auto f = freshById.find(id);
        if (f == freshById.end()) {
            drop.push_back(i);
            changed.push_back(id);
            continue;
        }
        dao::RowValues& now = *f->second;
        bool same = now.size() == list[i].size();
        for (const auto& [name, value] : now) same = same && mdSame(value, mdCell(list[i], name));
        if (same) continue;
        changed.push_back(id);
        bool keysKept = true;
        for (const std::string& c : order.cols) keysKept = keysKept && mdSame(mdCell(now, c), mdCell(list[i], c));
        // Without a chosen order the list keeps the file's order, which an update does not move.
        if (keysKept || q.order.empty()) {
            list[i] = std::move(now);
        } else {
            drop.push_back(i);
            moved.push_back(std::move(now));
        }
    }
    // From the back, so the places still to go stay where they were; a page's rows are few.
    std::sort(drop.begin(), drop.end(), std::greater<>());
    for (std::size_t i : drop) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    for (dao::RowValues& v : moved) list.insert(std::upper_bound(list.begin(), list.end(), v, order), std::move(v));
    return changed;
}

namespace {
long long mdScalar(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
{
    const dao::Variant n = data::firstValue(db, sql, params);
    return n.isNull() ? -1 : n.toLongLong();
}

// The file's version other connections' commits move (this connection's own do not).
long long mdFileVersion(dao::Database& db)
{
    // The engine's own list of the connection's files, as SQLite names it.
    struct MdAttached {
        std::string name, file;
    };
    static const dao::RowMap<MdAttached> attached =
        dao::RowMap<MdAttached>().add("N", &MdAttached::name).add("F", &MdAttached::file);
    std::string alias;
    for (const MdAttached& a :
         data::readRows(db, "SELECT name AS N, file AS F FROM pragma_database_list", {}, attached))
        if (a.file == db.name()) alias = a.name;
    // A file not found among the connection's counts as written every time: the list is read again.
    static long long unknown = -1;
    if (alias.empty()) return --unknown;
    const dao::Variant v = data::firstValue(db, "PRAGMA \"" + alias + "\".data_version");
    return v.isNull() ? -1 : v.toLongLong();
}
}  // namespace

RDMultiWriteMark RDMultiWrites()
{
    RDMultiWriteMark m;
    // The connection's own count of rows written: no table holds it.
    m.changes = mdScalar(kd::gdbPos, "SELECT total_changes() AS N");
    if (kd::gdbAgent.workspace().impl() != kd::gdbPos.workspace().impl())
        m.changes += mdScalar(kd::gdbAgent, "SELECT total_changes() AS N");
    m.posVersion = mdFileVersion(kd::gdbPos);
    m.agentVersion = mdFileVersion(kd::gdbAgent);
    return m;
}

}  // namespace kd::schemes::rd
