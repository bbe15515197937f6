// The due lists, the row dues and the posting of the multiple-deposit window.
#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/multi_deposit.h>

#include <kd/data/databases.h>
#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <rd/rules_rd.h>

#include <dao/format.h>

#include <QString>

#include <algorithm>
#include <map>
#include <set>

namespace kd::schemes::rd {

namespace {

using posting::curOf;
long mdLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<long>(v.toLong()); }
dao::Date mdDate(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly(); }
using posting::textOf;
bool mdIsDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return false;
    try {
        return !v.toDate().isZero();
    } catch (...) {
        return false;
    }
}
// An amount cell left empty when it is 0.
dao::Variant mdBlankZero(dao::Currency c) { return c == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(c); }
dao::Date mdFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

std::string mdLower(const std::string& s) { return QString::fromStdString(s).trimmed().toLower().toStdString(); }

// The individuals a family or subscriber choice leaves; nullopt: no person condition.
std::optional<std::vector<std::int32_t>> mdPeople(const RDMultiQuery& q)
{
    if (q.subscriber != -1) return std::vector<std::int32_t>{q.subscriber};
    if (q.family == -1) return std::nullopt;
    std::vector<std::int32_t> members;
    for (const dao::Variant& id :
         data::firstColumn(kd::gdbAgent, "SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_Sno = ?", {q.family}))
        members.push_back(static_cast<std::int32_t>(mdLong(id)));
    return members;
}

struct MdPerson {
    std::string name, nameWithPost, schedule;
};

struct MdPersonRow {
    std::int32_t indvSno = 0;
    MdPerson person;

    static const dao::RowMap<MdPersonRow>& rowMap()
    {
        using P = MdPersonRow;
        static const dao::RowMap<P> map =
            dao::RowMap<P>()
                .add("Indv_Sno", &P::indvSno)
                .add({"Indv_Name", [](P& p, const dao::Variant& v) { p.person.name = textOf(v); }, {}})
                .add({"Indv_NmPst", [](P& p, const dao::Variant& v) { p.person.nameWithPost = textOf(v); }, {}})
                .add({"Indv_ScheduleNo", [](P& p, const dao::Variant& v) { p.person.schedule = textOf(v); }, {}});
        return map;
    }
};

// An account of the due list as RD_Main holds it.
struct MdDueAccount {
    std::int32_t rdId = 0;
    std::int32_t indvSno = 0;
    std::string acntNo, cardNo;
    std::optional<dao::Date> passDate;  // Null stays Null on the list
    dao::Currency deno, regularBal;
    std::int32_t denoCnt = 0;
    dao::Date fupDate, matDate;
    double wdrlBal = 0, wdIntBal = 0;  // Single columns, summed before they are rounded

    static const dao::RowMap<MdDueAccount>& rowMap()
    {
        using A = MdDueAccount;
        static const dao::RowMap<A> map =
            dao::RowMap<A>()
                .add("RD_IdNo", &A::rdId)
                .add("Indv_Sno", &A::indvSno)
                .add("Acnt_No", &A::acntNo)
                .add("Card_No", &A::cardNo)
                .add({"Pass_Date",
                      [](A& a, const dao::Variant& v) {
                          if (v.isNull()) a.passDate.reset();
                          else a.passDate = mdDate(v);
                      },
                      {}})
                .add("Deno_Amt", &A::deno)
                .add("Deno_Cnt", &A::denoCnt)
                .add("Regular_Bal", &A::regularBal)
                .add(data::recDate("FUP_Date", &A::fupDate))
                .add(data::recDate("Mat_Date", &A::matDate))
                .add("Wdrl_Bal", &A::wdrlBal)
                .add("WdInt_Bal", &A::wdIntBal);
        return map;
    }
};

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
                .add({"Chq_No", [](C& c, const dao::Variant& v) { c.cheque.chqNo = v.isNull() || v.isEmpty() ? 0 : v.toLongLong(); }, {}})
                .add({"Cheque_Date", [](C& c, const dao::Variant& v) { c.cheque.chequeDate = mdDate(v); }, {}})
                .add({"Due_Date", [](C& c, const dao::Variant& v) { c.cheque.dueDate = mdDate(v); }, {}})
                .add({"Bank_Name", [](C& c, const dao::Variant& v) { c.cheque.bank = textOf(v); }, {}})
                .add({"Amnt", [](C& c, const dao::Variant& v) { c.cheque.amount = curOf(v); }, {}});
        return map;
    }
};

}  // namespace

int RDMonthDiff(dao::Date from, dao::Date to) { return (to.year() - from.year()) * 12 + to.month() - from.month(); }

std::vector<int> RDTermYears(dao::Database& db, std::optional<std::int32_t> agent)
{
    // Two figures over every account: one aggregate reading.
    std::string sql = "SELECT Count(*) AS N, MIN(Pass_Date) AS First, MAX(Mat_Date) AS Last FROM RD_Main";
    std::vector<dao::Variant> params;
    if (agent) {
        sql += " WHERE Agnt_Sno = ?";
        params.emplace_back(*agent);
    }
    std::vector<int> years;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    const auto termYear = [&r](const char* column) -> std::optional<int> {
        const dao::Variant v = r.value(column);
        if (v.isNull() || v.isEmpty()) return std::nullopt;
        try {
            const dao::Date d = v.toDate().dateOnly();
            return d.isZero() ? std::nullopt : std::optional<int>(d.year());
        } catch (...) {
            return std::nullopt;
        }
    };
    if (!r.eof() && !r.value("N").isNull() && r.value("N").toLong() > 0) {
        const std::optional<int> y1 = termYear("First"), y2 = termYear("Last");
        if (y1 && y2)
            for (int y = *y1; y <= *y2; ++y) years.push_back(y);
    }
    r.close();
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
        sql += " AND FUP_Date >= ? AND FUP_Date < ?";
        params.emplace_back(first);
        params.emplace_back(dao::dateAdd("m", 1, first));
    } else {
        if (q.upto.isZero()) return false;
        sql += " AND FUP_Date <= ? AND FUP_Date >= ?";
        params.emplace_back(q.upto.addDays(1).addDays(-1));
        params.emplace_back(dao::dateAdd("m", -6, q.upto));
    }
    if (q.agency.groupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(q.agency.agntSno));
    }
    const std::optional<std::vector<std::int32_t>> people = mdPeople(q);
    if (people) {
        if (people->empty()) return false;
        sql += " AND Indv_Sno IN (";
        for (std::size_t i = 0; i < people->size(); ++i) {
            sql += i ? ", ?" : "?";
            params.emplace_back((*people)[i]);
        }
        sql += ")";
    }
    return true;
}

void mdInList(std::string& sql, std::vector<dao::Variant>& params, const char* column, const std::vector<std::int32_t>& ids)
{
    sql += std::string(" AND ") + column + " IN (";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(ids[i]);
    }
    sql += ")";
}

// The due rows of the query, only the accounts `ids` when given, in the file's order.
std::vector<dao::RowValues> mdReadDues(const RDMultiQuery& q, const std::vector<std::int32_t>* ids)
{
    std::vector<dao::RowValues> all;
    std::string sql =
        "SELECT RD_IdNo, Indv_Sno, Acnt_No, Card_No, Pass_Date, Deno_Amt, Deno_Cnt, Regular_Bal, FUP_Date, Mat_Date, "
        "Wdrl_Bal, WdInt_Bal FROM RD_Main WHERE Status = ? AND FUP_Date <= Mat_Date";
    std::vector<dao::Variant> params;
    if (!mdDueWhere(q, sql, params)) return all;
    if (ids) {
        if (ids->empty()) return all;
        mdInList(sql, params, "RD_IdNo", *ids);
    }

    std::vector<long> owners;
    for (const MdDueAccount& a : data::readRows(kd::gdbPos, sql, params, MdDueAccount::rowMap())) {
        owners.push_back(a.indvSno);
        dao::RowValues v;
        v["Acnt_No"] = a.acntNo;
        v["Card_No"] = a.cardNo;
        v["Pass_Date"] = a.passDate ? dao::Variant(*a.passDate) : dao::Variant(dao::Null);
        v["Deno_Cnt"] = a.denoCnt;
        v["Regular_Bal"] = a.regularBal;
        const dao::Currency deno = a.deno;
        v["Deno_Amt"] = deno;
        const dao::Date fup = a.fupDate;
        v["FUP_Date"] = fup;
        const dao::Currency wdrlBal = dao::Currency::fromDouble(a.wdrlBal + a.wdIntBal).roundedBankers(2);
        v["Wdrl_Balance"] = mdBlankZero(wdrlBal);
        v["Wdrl_Repay"] = std::string(wdrlBal > dao::Currency() ? "Wdrl. Repay" : "   X   ");
        v["Recv"] = false;
        v["Due_Collection"] = dao::Variant(dao::Null);
        v["RD_IdNo"] = a.rdId;
        v["Mat_Date"] = a.matDate;
        if (q.mode == RDMultiMode::UptoDate) {
            const int m = RDMonthDiff(fup, q.upto) + 1;
            std::uint8_t late = 8;
            const dao::Currency pnlt =
                GetRDPenalty(deno, fup, q.upto, late, q.agency.dueDateRule, q.agency.roundPenalty);
            v["Tran_Date"] = q.upto;
            v["Mnth"] = static_cast<std::int32_t>(m);
            v["Depo_Amt"] = deno * m;
            v["Panelty"] = mdBlankZero(pnlt);
            v["Rebate"] = dao::Variant(dao::Null);
            v["Total"] = deno * m + pnlt;
        }
        all.push_back(std::move(v));
    }

    // The whole list reads every client once; a few rows read only their own.
    std::map<long, MdPerson> persons;
    {
        std::string psql = "SELECT Indv_Sno, Indv_Name, Indv_NmPst, Indv_ScheduleNo FROM INDIVIDUAL";
        std::vector<dao::Variant> pp;
        if (ids) {
            if (owners.empty()) return all;
            std::vector<std::int32_t> distinct(owners.begin(), owners.end());
            std::sort(distinct.begin(), distinct.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            psql += " WHERE 1 = 1";
            mdInList(psql, pp, "Indv_Sno", distinct);
        }
        for (MdPersonRow& r : data::readRows(kd::gdbAgent, psql, pp, MdPersonRow::rowMap()))
            persons[r.indvSno] = std::move(r.person);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto p = persons.find(owners[i]);
        // Accounts of people no longer on file are listed under no name, never dropped.
        const MdPerson person = p == persons.end() ? MdPerson{} : p->second;
        if (q.scheduleNo && person.schedule != *q.scheduleNo) continue;
        all[i]["Indv_Name"] = q.mode == RDMultiMode::UptoDate ? person.nameWithPost : person.name;
        if (kept != i) all[kept] = std::move(all[i]);
        ++kept;
    }
    all.resize(kept);
    return all;
}

const dao::Variant& mdKey(const dao::RowValues& r, const std::string& c)
{
    static const dao::Variant none;
    const auto it = r.find(c);
    return it == r.end() ? none : it->second;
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
            const dao::Variant &x = mdKey(a, c), &y = mdKey(b, c);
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

bool mdSameValue(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty())
        return (a.isNull() || a.isEmpty()) == (b.isNull() || b.isEmpty());
    return a.toString() == b.toString();
}

std::int32_t mdIdOf(const dao::RowValues& r) { return static_cast<std::int32_t>(mdLong(mdKey(r, "RD_IdNo"))); }

}  // namespace

std::vector<dao::RowValues> RDMultiDueRows(const RDMultiQuery& q)
{
    std::vector<dao::RowValues> all = mdReadDues(q, nullptr);
    if (!q.order.empty()) std::stable_sort(all.begin(), all.end(), mdOrderOf(q));
    return all;
}

RDMultiPage RDMultiPageOf(const std::vector<dao::RowValues>& list, const RDMultiQuery& q)
{
    RDMultiPage page;
    page.dueCount = static_cast<int>(list.size());
    const std::size_t from = static_cast<std::size_t>(std::max(q.page, 0)) * kRDMultiPageSize;
    for (std::size_t i = from; i < list.size() && i < from + kRDMultiPageSize; ++i) page.rows.push_back(list[i]);
    if (page.rows.empty()) return page;

    // The pending advance cheques the page's accounts have for the list's dues, in one read.
    std::string chq = "SELECT RD_IdNo, Chq_No, Cheque_Date, Bank_Name, Amnt FROM RDAdvChq"
                      " WHERE (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)";
    std::vector<dao::Variant> cp;
    if (q.mode == RDMultiMode::Regular) {
        const dao::Date first = dao::Date::fromYmd(q.year, q.month, 1);
        chq += " AND Due_Date >= ? AND Due_Date < ?";
        cp.emplace_back(first);
        cp.emplace_back(dao::dateAdd("m", 1, first));
    } else {
        chq += " AND Due_Date < ?";
        cp.emplace_back(q.upto.addDays(1));
    }
    std::vector<std::int32_t> ids;
    std::map<std::int32_t, dao::RowValues*> byId;
    for (dao::RowValues& v : page.rows) {
        v["Depo_By"] = static_cast<std::int32_t>(2);
        ids.push_back(mdIdOf(v));
        byId[ids.back()] = &v;
    }
    mdInList(chq, cp, "RD_IdNo", ids);
    chq += " ORDER BY RD_IdNo, Due_Date, Chq_No";
    std::map<std::int32_t, std::pair<int, dao::Currency>> seen;
    static const dao::RowMap<MdChequeRow> pageCheques =
        MdChequeRow::rowMap().only({"RD_IdNo", "Chq_No", "Cheque_Date", "Bank_Name", "Amnt"});
    for (const MdChequeRow& c : data::readRows(kd::gdbPos, chq, cp, pageCheques)) {
        const std::int32_t id = c.rdId;
        const auto row = byId.find(id);
        if (row == byId.end()) continue;
        dao::RowValues& v = *row->second;
        auto& [count, sum] = seen[id];
        if (count == 0) {
            v["Depo_By"] = static_cast<std::int32_t>(3);
            v["Chk_No"] = std::to_string(static_cast<long>(c.cheque.chqNo));
            v["Chk_Date"] = c.cheque.chequeDate;
            v["Bank_Name"] = c.cheque.bank;
        }
        ++count;
        sum += c.cheque.amount;
    }
    for (const auto& [id, cs] : seen) {
        dao::RowValues& v = *byId[id];
        v["AdvChqCount"] = static_cast<std::int32_t>(cs.first);
        if (q.mode == RDMultiMode::UptoDate) v["TotalChqAmt"] = mdBlankZero(cs.second);
    }
    return page;
}

RDMultiPage RDMultiDues(const RDMultiQuery& q) { return RDMultiPageOf(RDMultiDueRows(q), q); }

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
        for (const auto& [name, value] : now) same = same && mdSameValue(value, mdKey(list[i], name));
        if (same) continue;
        changed.push_back(id);
        bool keysKept = true;
        for (const std::string& c : order.cols) keysKept = keysKept && mdSameValue(mdKey(now, c), mdKey(list[i], c));
        // Without a chosen order the list keeps the file's order, which an update does not move.
        if (keysKept || q.order.empty()) {
            list[i] = std::move(now);
        } else {
            drop.push_back(i);
            moved.push_back(std::move(now));
        }
    }
    if (!drop.empty()) {
        std::sort(drop.begin(), drop.end());
        std::size_t w = drop.front(), d = 0;
        for (std::size_t r = drop.front(); r < list.size(); ++r) {
            if (d < drop.size() && drop[d] == r) {
                ++d;
                continue;
            }
            if (w != r) list[w] = std::move(list[r]);
            ++w;
        }
        list.resize(w);
    }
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
    m.changes = mdScalar(kd::gdbPos, "SELECT total_changes() AS N");
    if (kd::gdbAgent.workspace().impl() != kd::gdbPos.workspace().impl())
        m.changes += mdScalar(kd::gdbAgent, "SELECT total_changes() AS N");
    m.posVersion = mdFileVersion(kd::gdbPos);
    m.agentVersion = mdFileVersion(kd::gdbAgent);
    return m;
}

std::optional<std::string> RDMultiCalcRow(dao::RowValues& row, const std::string& column, const RDAgencyRules& agency)
{
    const dao::Currency deno = curOf(row["Deno_Amt"]);
    const dao::Date fup = mdDate(row["FUP_Date"]);
    const auto total = [&] {
        row["Total"] = curOf(row["Depo_Amt"]) + curOf(row["Panelty"]) - curOf(row["Rebate"]);
    };
    const QString col = QString::fromStdString(column);
    if (col.compare("Tran_Date", Qt::CaseInsensitive) == 0) {
        if (!mdIsDate(row["Tran_Date"])) return "Invalid Deposit Date";
        const dao::Date dep = mdDate(row["Tran_Date"]);
        const int m = RDMonthDiff(fup, dep);
        if (m < 0) return "Invalid Deposit Date";
        if (m >= 6) return "Account Discontinued On Date..";
        std::uint8_t late = 8;
        const dao::Currency pnlt =
            GetRDPenalty(deno, fup, dep, late, agency.dueDateRule, agency.roundPenalty);
        row["Mnth"] = static_cast<std::int32_t>(m + 1);
        row["Rebate"] = dao::Variant(dao::Null);
        row["Panelty"] = mdBlankZero(pnlt);
        row["Depo_Amt"] = deno * (m + 1);
        total();
        return std::nullopt;
    }
    if (col.compare("Mnth", Qt::CaseInsensitive) == 0) {
        const long months = mdLong(row["Mnth"]);
        if (months < 1) return "Invalid Months of Deposit";
        const int n = RDMonthDiff(fup, mdDate(row["Mat_Date"]));
        if (months > n) return "Invalid no of months!! Can't exceed " + std::to_string(n);
        const dao::Date dep = mdDate(row["Tran_Date"]);
        row["Depo_Amt"] = deno * months;
        std::uint8_t late = static_cast<std::uint8_t>(std::min<long>(months, 255));
        const dao::Currency pnlt =
            GetRDPenalty(deno, fup, dep, late, agency.dueDateRule, agency.roundPenalty);
        row["Panelty"] = mdBlankZero(pnlt);
        // The rebate is worked out per instalment for the months paid ahead.
        const dao::Currency rebate =
            GetRDRebateRate(dep, deno, static_cast<std::int16_t>(months - std::min<long>(late, months)));
        row["Rebate"] = mdBlankZero(rebate);
        total();
        return std::nullopt;
    }
    if (col.compare("Panelty", Qt::CaseInsensitive) == 0 || col.compare("Rebate", Qt::CaseInsensitive) == 0) {
        const dao::Variant& v = row[column];
        if (!(v.isNull() || v.isEmpty()) && curOf(v) < dao::Currency())
            return col.compare("Panelty", Qt::CaseInsensitive) == 0 ? "Invalid Penalty" : "Invalid Rebate";
        total();
        return std::nullopt;
    }
    if (col.compare("Due_Collection", Qt::CaseInsensitive) == 0) {
        if (curOf(row["Total"]) >= curOf(row["Due_Collection"])) return std::nullopt;
        row["Due_Collection"] = curOf(row["Total"]);
        return "Invalid Collection Due";
    }
    return std::nullopt;
}

std::optional<std::string> RDMultiChequeFault(const dao::RowValues& row)
{
    const auto get = [&](const char* name) {
        const auto it = row.find(name);
        return it == row.end() ? dao::Variant() : it->second;
    };
    const long mode = mdLong(get("Depo_By"));
    if (mode == 2 || mode == 6) return std::nullopt;  // cash, agent
    if (QString::fromStdString(textOf(get("Chk_No"))).trimmed().isEmpty()) return "Invalid cheque No";
    if (!mdIsDate(get("Chk_Date"))) return "Invalid cheque date";
    if (QString::fromStdString(textOf(get("Bank_Name"))).trimmed().isEmpty()) return "Invalid Bank Name";
    return std::nullopt;
}

dao::Currency RDPostedChequeAmount(const std::string& chequeNo, dao::Date chequeDate)
{
    return curOf(data::firstValue(
        kd::gdbPos,
        "SELECT SUM(Tran_Amt) FROM RD_Tran WHERE LOWER(Chk_No) = LOWER(?) AND Chk_Date >= ? AND Chk_Date < ?"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        {chequeNo, chequeDate, chequeDate.addDays(1)}));
}

namespace {
// The account's cheques neither deposited nor returned that fall due before
// `before` (and from `from`, unless it is the zero date), by due date.
std::vector<RDPendingCheque> mdPendingCheques(std::int32_t rdId, dao::Date from, dao::Date before)
{
    std::vector<dao::Variant> params{rdId, before};
    if (!from.isZero()) params.emplace_back(from);
    static const dao::RowMap<MdChequeRow> accountCheques =
        MdChequeRow::rowMap().only({"Chq_No", "Cheque_Date", "Due_Date", "Bank_Name", "Amnt"});
    std::vector<RDPendingCheque> out;
    for (const MdChequeRow& c : data::readRows(
             kd::gdbPos,
             "SELECT Chq_No, Cheque_Date, Due_Date, Bank_Name, Amnt FROM RDAdvChq WHERE RD_IdNo = ?"
             " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0) AND Due_Date < ?" +
                 std::string(from.isZero() ? "" : " AND Due_Date >= ?") + " ORDER BY Due_Date, Chq_No",
             params, accountCheques))
        out.push_back(c.cheque);
    return out;
}
}  // namespace

std::vector<RDPendingCheque> RDMonthCheques(std::int32_t rdId, int year, int month)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12) return {};
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    return mdPendingCheques(rdId, first, dao::dateAdd("m", 1, first));
}

std::vector<RDPendingCheque> RDPendingChequesUpto(std::int32_t rdId, dao::Date upto)
{
    return mdPendingCheques(rdId, dao::Date(), upto.addDays(1));
}

std::int32_t RDMultiPostRow(clsRDDeposit& depo, const RDMultiPosting& p)
{
    dao::RowValues row = p.row;
    const long mode = mdLong(row["Depo_By"]);
    RDDepositArgs a;
    a.depoDate = p.depoDate;
    a.depoBy = static_cast<std::uint8_t>(mode);
    a.defaultOption = 0;
    a.dueCollection = curOf(row["Due_Collection"]);
    a.bank = textOf(row["Bank_Name"]);
    a.chequeNo = textOf(row["Chk_No"]);
    if (mode > 2 && mdIsDate(row["Chk_Date"])) {
        a.chequeDate = mdDate(row["Chk_Date"]);
        a.postDated = a.chequeDate > dao::Date::today();
    }
    const dao::Currency chqTotal = curOf(row["TotalChqAmt"]);
    if (chqTotal > dao::Currency()) a.totalChequeAmount = chqTotal;
    int months = 1;
    if (p.mode == RDMultiMode::UptoDate) {
        a.dueDate = mdDate(row["FUP_Date"]);
        a.amount = curOf(row["Depo_Amt"]);
        a.penalty = curOf(row["Panelty"]);
        a.rebate = curOf(row["Rebate"]);
        months = static_cast<int>(mdLong(row["Mnth"]));
    }
    a.months = static_cast<std::uint8_t>(std::clamp(months, 1, 255));

    std::int32_t tranId = 0;
    // The deposit and the cheques it paid are rows of the scheme file alone.
    dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos, depo.database()}, [&] {
        if (p.mode == RDMultiMode::Regular) {
            // The account as stored now, read under the transaction's lock:
            // another window may have posted since the list was read. An
            // account gone leaves both empty, and the deposit is refused.
            dao::Database db = depo.database();
            RDAccount acc;
            if (RDAccount::find(db, depo.rdId(), acc)) {
                a.dueDate = acc.fupDate.dateOnly();
                a.amount = acc.deno;
                depo.RDDeposit(a, acc);  // read just now under this lock: not read again
            } else {
                depo.RDDeposit(a);
            }
        } else {
            depo.RDDeposit(a);
        }
        tranId = depo.tranId();
        if (mode != 3) return;  // only a cheque pays advance cheques
        // The advance cheques of the months this deposit paid.
        const dao::Date from = mdFirstOfMonth(a.dueDate);
        const dao::Date to = dao::dateAdd("m", months, from);
        if (p.mode == RDMultiMode::UptoDate) {
            kd::gdbPos.execute(
                "UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)"
                " AND Due_Date >= ? AND Due_Date < ?",
                dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), from, to});
        } else {
            // One cheque of the month: the one the user named, else the month's first.
            if (p.advanceCheque == 0) return;
            dao::Variant chqNo(static_cast<long long>(p.advanceCheque));
            if (p.advanceCheque < 0) {
                const std::vector<RDPendingCheque> month = RDMonthCheques(depo.rdId(), from.year(), from.month());
                if (month.empty()) return;
                chqNo = dao::Variant(static_cast<long long>(month.front().chqNo));
            }
            kd::gdbPos.execute("UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                               " AND Chq_No = ? AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)",
                               dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), chqNo});
        }
    });
    return tranId;
}

}  // namespace kd::schemes::rd
