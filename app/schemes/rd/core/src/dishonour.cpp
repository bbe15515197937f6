#include <rd/deposit.h>
#include <rd/dishonour.h>

#include <rd/rd_posting_util.h>

#include "rd_row_columns.h"

#include <algorithm>

#include <kd/data/current_agency.h>
#include <kd/data/holder_marks.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/rowmap_positions.h>
#include <dao/text.h>

namespace kd::schemes::rd {

namespace {

// Puts the account back as before the deposit (`off`) or posts it again,
// the same steps the deposit posting takes and its removal takes back.
void dhCorrectDeposit(dao::Database& db, std::int32_t rdId, const RDTransaction& tran, bool off)
{
    using namespace posting;
    const RDAccount acc = accountRow(db, rdId);
    const dao::Currency whole = tran.tranAmt + tran.irregularAmt;
    RDAccount a = acc;
    a.matDate = moveMaturity(acc.matDate, off ? -tran.gapMnth : tran.gapMnth);
    a.wdrlPoss = off ? acc.wdrlPoss - whole : acc.wdrlPoss + whole;
    RDAccount::record().update(db, a, acc);
    settleStandingDues(db, rewriteAccountFromDeposits(db, rdId).fupDate, sisAccountNumber(acc), !off);
}

// A repayment counted one instalment less (`off`) of the withdrawal repaid, or again.
void dhCorrectRepayment(dao::Database& db, std::int32_t rdId, const RDTransaction& tran, bool off)
{
    using namespace posting;
    const RDAccount acc = accountRow(db, rdId);
    const dao::Currency amt = tran.tranAmt;
    RDAccount a = acc;
    a.wdrlBal = off ? acc.wdrlBal + amt : acc.wdrlBal - amt;
    a.wdrlPoss = off ? acc.wdrlPoss - amt : acc.wdrlPoss + amt;
    a.lstInst = std::max(0, off ? acc.lstInst - 1 : acc.lstInst + 1);
    RDAccount::record().update(db, a, acc);
}

// A cheque deposit of the list.
struct DhChequeRow {
    RDChequeTran t;
    dao::Date dishonouredOn;  // kept only when the row is dishonoured
    dao::Variant storedDate;  // the date as the list is ordered by it, time and all
    // A key order's key and date as stored, to read on from the row.
    dao::Variant sortKey, sortDate;

    static const dao::RowMap<DhChequeRow>& rowMap()
    {
        using T = RDChequeTran;
        static const dao::RowMap<DhChequeRow> map = dao::RowMap<T>()
                                                        .add("RdId", &T::accountId)
                                                        .add("TranId", &T::tranId)
                                                        .add("AcntNo", &T::acntNo)
                                                        .add("ChkNo", &T::chequeNo)
                                                        .add("Amt", &T::amount)
                                                        .add(recDate("TDate", &T::tranDate))
                                                        .add("Dh", &T::dishonoured)
                                                        .add("Nm", &T::name)
                                                        .inside(&DhChequeRow::t)
                                                        .add(recDate("DhDate", &DhChequeRow::dishonouredOn))
                                                        .add({"TDate",
                                                              [](DhChequeRow& r, const dao::Variant& v) {
                                                                  r.storedDate = v;
                                                              },
                                                              {}, false});
        return map;
    }
};

// A page's rows as the statement gives them, each column read from its
// place in the result: a page is a hundred rows, not copied first nor
// looked up by name.
void dhReadRows(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params,
                const dao::RowMap<DhChequeRow>& map, std::vector<DhChequeRow>& out)
{
    dao::Statement st = db.prepare(sql);
    std::vector<int> at;
    dao::appendRowsAt(map, st, params, at, out);
}

}  // namespace

namespace {

// The listed rows' condition. `perAccount`: the cheque terms written as
// expressions (unary +), so that a walk account by account reads each
// account's rows by its index rather than every cheque for each account.
std::string dhWhere(const RDChequeFilter& filter, std::vector<dao::Variant>& params, bool perAccount = false)
{
    using data::rules::AcntStatus::Normal;
    const char* plus = perAccount ? "+" : "";
    std::string sql = std::string(" WHERE ") + plus + "RD_Tran.Depo_By = 3 AND " + plus +
                      "RD_Tran.Tran_Type IN (1, 3) AND (RD_Main.Status = ? OR RD_Tran.IsDisHonoured <> 0)";
    params.emplace_back(static_cast<int>(Normal));
    if (filter.subscriber != -1) dao::andBound(sql, params, "RD_Main.Indv_Sno = ?", {filter.subscriber});
    const std::string acnt = dao::trim(filter.acntNo);
    if (!acnt.empty()) dao::andBound(sql, params, "RD_Main.Acnt_No = ?", {acnt});
    if (!filter.condition.empty()) {
        sql += " AND " + filter.condition;
        params.insert(params.end(), filter.conditionParams.begin(), filter.conditionParams.end());
    }
    if (filter.agency.groupMode)
        dao::andBound(sql, params, "RD_Main.Agnt_Sno = ?", {static_cast<std::int32_t>(filter.agency.agntSno)});
    return sql;
}

// The listed rows' tables and condition, from FROM on.
std::string dhFromWhere(const RDChequeFilter& filter, std::vector<dao::Variant>& params)
{
    return " FROM RD_Main INNER JOIN RD_Tran ON RD_Main.RD_IdNo = RD_Tran.RD_Idno" + dhWhere(filter, params);
}

const char* const kDhColumns =
    "RD_Main.RD_IdNo AS RdId, RD_Tran.Tran_Idno AS TranId, RD_Main.Acnt_No AS AcntNo, "
    "RD_Tran.Chk_No AS ChkNo, RD_Tran.Tran_Amt AS Amt, RD_Tran.Tran_Date AS TDate, "
    "RD_Tran.IsDisHonoured AS Dh, RD_Tran.DisHonouredDate AS DhDate";

// Rows down to here are found faster by walking the clients in name order
// than by sorting every cheque; further down, one sort is cheaper.
constexpr int kDhNameWalkRows = 20000;

// The rows after `after` (name, stored date, transaction) in name order:
// `name` is the arm's name expression. The date and number as expressions,
// so that the walk keeps to its indexes.
std::string dhAfter(const std::string& name, const RDChequeFilter& filter, std::vector<dao::Variant>& params)
{
    const char* past = filter.descending ? " < ?" : " > ?";
    params.insert(params.end(), {filter.after[0], filter.after[0], filter.after[1], filter.after[1], filter.after[2]});
    return " AND (" + name + past + " OR (" + name +
           " = ? AND (+RD_Tran.Tran_Date > ? OR (+RD_Tran.Tran_Date = ? AND +RD_Tran.Tran_Idno > ?))))";
}

// The whole list in name order, unnarrowed, as two arms the page's ORDER BY
// merges: the accounts whose client is gone (blank name, from their kept
// set), then the clients walked down the shown-name index, each one's
// accounts and their cheques by index. The same rows and order as the sort.
// With the filter's `after`, the rows after it, the clients' walk started at its name.
// `clientsOnly`: the clients' arm alone, the accounts whose client is gone not looked for.
std::string dhNameWalk(dao::Database& db, const RDChequeFilter& filter, std::vector<dao::Variant>& params,
                       bool clientsOnly = false)
{
    const bool onFrom = !filter.after.empty();
    const std::string clients = dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL";
    std::string sql;
    if (!clientsOnly) {
        data::refreshHolderlessAccounts(db, gdbAgent.name(), "RD_Main", "RD_IdNo", "Indv_Sno");
        sql = std::string("SELECT ") + kDhColumns + ", '' AS Nm FROM " + data::holderlessSetName("RD_Main") +
              " AS g CROSS JOIN RD_Main ON RD_Main.RD_IdNo = g.Id LEFT JOIN " + clients +
              " AS C ON C.Indv_Sno = RD_Main.Indv_Sno CROSS JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo" +
              dhWhere(filter, params, true) + " AND C.Indv_Sno IS NULL";
        if (onFrom) sql += dhAfter("''", filter, params);
        sql += " UNION ALL ";
    }
    sql += std::string("SELECT ") + kDhColumns + ", IfNull(C.Indv_NmPst, '') AS Nm FROM " + clients +
           " AS C CROSS JOIN RD_Main ON RD_Main.Indv_Sno = C.Indv_Sno CROSS JOIN RD_Tran ON RD_Tran.RD_Idno = "
           "RD_Main.RD_IdNo" +
           dhWhere(filter, params, true);
    if (onFrom) {
        // The clients from the row's name on, down the index.
        sql += std::string(" AND IfNull(C.Indv_NmPst, '')") + (filter.descending ? " <= ?" : " >= ?");
        params.push_back(filter.after[0]);
        sql += dhAfter("IfNull(C.Indv_NmPst, '')", filter, params);
    }
    return sql;
}

// A heading's order read by its key, ties by date and transaction: the
// tables from FROM on, walked down the index that keeps the cheques (or the
// accounts) in that key's order.
struct DhKeyOrder {
    const char* field;  // as the window's pop-up names the column
    const char* from;
    // The index holds the rows in the key's order with their ties (date and
    // transaction), so that up the key any stretch of the list is one read.
    bool tiesInIndex;
    // A key's block is a few rows (a day's cheques): down the key too, the
    // last pages are one read, each block's ties sorted as it passes.
    bool smallBlocks = false;
};
// Further from the end, every row passed is sorted and its name looked up:
// counting the blocks to the page is cheaper.
constexpr int kDhSortedWalkRows = 200;
constexpr const char* kDhByAccount =
    " FROM RD_Main INDEXED BY RD_Main__O_RD_ACNTNO CROSS JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo";
#define KD_DH_CHEQUES(ix) " FROM RD_Tran INDEXED BY RD_Tran__" ix " CROSS JOIN RD_Main ON RD_Main.RD_IdNo = RD_Tran.RD_Idno"
const DhKeyOrder kDhKeyOrders[] = {
    {"RD_Main.Acnt_No", kDhByAccount, false},
    {"RD_Tran.Chk_No", KD_DH_CHEQUES("O_RD_TRAN_CHQNO"), true},
    {"RD_Tran.Tran_Amt", KD_DH_CHEQUES("O_RD_TRAN_CHQAMT"), true},
    {"RD_Tran.Tran_Date", KD_DH_CHEQUES("O_RD_TRAN_CHQDATE"), true, true},
    {"RD_Tran.IsDisHonoured", KD_DH_CHEQUES("O_RD_TRAN_CHQMARK"), true},
    {"RD_Tran.DisHonouredDate", KD_DH_CHEQUES("O_RD_TRAN_CHQDHDATE"), true},
};
#undef KD_DH_CHEQUES

// Reads blocks of (key, rows) in order until the one holding row `n` of
// them all: its key and rows, `n` then the row within it. Closes `r`.
bool dhBlockHolding(dao::Recordset& r, int& n, dao::Variant& key, int& rows)
{
    bool found = false;
    for (; !r.eof(); r.moveNext()) {
        rows = static_cast<int>(r.field(1).value().toLong());
        if (n < rows) {
            key = r.field(0).value();
            found = true;
            break;
        }
        n -= rows;
    }
    r.close();
    return found;
}

const DhKeyOrder* dhKeyOrder(const std::string& field)
{
    for (const DhKeyOrder& o : kDhKeyOrders)
        if (field == o.field) return &o;
    return nullptr;
}

// Reads a whole list's pages in a key order without sorting it: a page is
// the rest of its key's block after the row before it (the block in date
// and transaction order down the index), then the next keys' blocks. Up the
// key, the index gives those in one read; down it, as ties stay by date
// upwards whichever way the key goes, the whole blocks the page spans in
// one read (few rows, their ties sorted) and the last one it reaches into
// from its start. A page with no row before it known is read straight down
// the index from the nearer end where that holds the ties in order (up the
// key) or its blocks are small (near the end), or else found by counting the
// blocks down the index.
class DhKeyedReader {
public:
    DhKeyedReader(dao::Database& db, const RDChequeFilter& filter, const DhKeyOrder& order)
        : db_(db), filter_(filter), order_(order)
    {
    }

    std::vector<DhChequeRow> page(int first, int count)
    {
        std::vector<DhChequeRow> out;
        if (count <= 0) return out;
        out.reserve(static_cast<std::size_t>(count));
        std::vector<dao::Variant> at = filter_.after;
        if (at.size() != 3 && first > 0) {
            const int total = listed();
            if (order_.tiesInIndex && (!down() || (order_.smallBlocks && total - first <= kDhSortedWalkRows))) {
                straight(first, count, total, out);
                return out;
            }
            // The last page ends with the list: nothing is looked for past it.
            count = std::min(count, total - first);
            if (count <= 0 || !locate(first - 1, total, at)) return out;
        }
        if (at.size() == 3) {
            block(at[0], &at, count, out);
            if (static_cast<int>(out.size()) < count) beyond(at[0], count, out);
        } else {
            fromTop(count, out);
        }
        return out;
    }

    static const dao::RowMap<DhChequeRow>& rowMap()
    {
        static const dao::RowMap<DhChequeRow> map = [] {
            dao::RowMap<DhChequeRow> m = DhChequeRow::rowMap();
            m.add({"SortKey", [](DhChequeRow& r, const dao::Variant& v) { r.sortKey = v; }, {}, false});
            m.add({"SortDate", [](DhChequeRow& r, const dao::Variant& v) { r.sortDate = v; }, {}, false});
            return m;
        }();
        return map;
    }

private:
    // The rows' columns, their key and date as stored, and the list's condition.
    std::string select(std::vector<dao::Variant>& params) const
    {
        return std::string("SELECT ") + kDhColumns + ", Coalesce((SELECT C.Indv_NmPst FROM " +
               dao::bracketName(gdbAgent.name()) +
               ".INDIVIDUAL AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno LIMIT 1), '') AS Nm, +" + order_.field +
               " AS SortKey, +RD_Tran.Tran_Date AS SortDate" + order_.from + dhWhere(filter_, params);
    }
    std::string key() const { return order_.field; }
    int listed() const { return filter_.listed >= 0 ? filter_.listed : RDChequeTranCount(filter_, db_); }
    bool down() const { return filter_.descending; }

    void read(const std::string& sql, const std::vector<dao::Variant>& params, std::vector<DhChequeRow>& out) const
    {
        dhReadRows(db_, sql, params, rowMap(), out);
    }

    // The rows of the key's block after `after` (its date and transaction;
    // null: from the block's start), up to `count` in all.
    void block(const dao::Variant& k, const std::vector<dao::Variant>* after, int count,
               std::vector<DhChequeRow>& out) const
    {
        std::vector<dao::Variant> params;
        std::string sql = select(params) + " AND " + key() + " IS ?";
        params.push_back(k);
        if (after) {
            const dao::Variant& d = (*after)[1];
            if (d.isNull() || d.isEmpty()) {
                sql += " AND (RD_Tran.Tran_Date IS NOT NULL OR RD_Tran.Tran_Idno > ?)";
            } else {
                sql += " AND (RD_Tran.Tran_Date, RD_Tran.Tran_Idno) > (?, ?)";
                params.push_back(d);
            }
            params.push_back((*after)[2]);
        }
        sql += " ORDER BY RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?";
        params.emplace_back(count - static_cast<int>(out.size()));
        read(sql, params, out);
    }

    // The bound past `k` in the list's order (none: from the top), the blank
    // keys first up the key and left to the end down it.
    std::string past(const dao::Variant* k, std::vector<dao::Variant>& params) const
    {
        if (!k || k->isNull() || k->isEmpty()) return " AND " + key() + " IS NOT NULL";
        params.push_back(*k);
        return " AND " + key() + (down() ? " < ?" : " > ?");
    }

    // Up the key: the blocks past `k` (none: from the top, the blank keys'
    // first) in one read down the index, until the page holds `count` rows.
    void upFrom(const dao::Variant* k, int count, std::vector<DhChequeRow>& out) const
    {
        std::vector<dao::Variant> params;
        std::string sql = select(params);
        if (k) sql += past(k, params);
        sql += " ORDER BY " + key() + ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?";
        params.emplace_back(count - static_cast<int>(out.size()));
        read(sql, params, out);
    }

    // Down the key: the blocks past `k` (none: from the top), until the page
    // holds `count` rows. The keys of the rows wanted are read down the index
    // alone; the blocks before the last of them are then read whole (fewer
    // rows than the page wants, their ties sorted), and that key's block
    // from its start.
    void downFrom(const dao::Variant* k, int count, std::vector<DhChequeRow>& out) const
    {
        if (k && (k->isNull() || k->isEmpty())) return;  // the blank keys come last
        const int need = count - static_cast<int>(out.size());
        std::vector<dao::Variant> p1;
        std::string keys = "SELECT +" + key() + " AS K" + order_.from + dhWhere(filter_, p1);
        keys += past(k, p1) + " ORDER BY " + key() + " DESC LIMIT ?";
        p1.emplace_back(need);
        const std::vector<dao::Variant> ks = data::firstColumn(db_, keys, p1);
        // Short of the page, every block with a key is wanted whole.
        const bool reached = static_cast<int>(ks.size()) == need;
        if (!ks.empty()) {
            std::vector<dao::Variant> params;
            std::string whole = select(params) + " AND " + key() + " <= ?";
            params.push_back(ks.front());
            if (reached) {
                whole += " AND " + key() + " > ?";
                params.push_back(ks.back());
            }
            whole += " ORDER BY " + key() + " DESC, RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?";
            params.emplace_back(need);
            read(whole, params, out);
        }
        if (reached)
            block(ks.back(), nullptr, count, out);
        else if (static_cast<int>(out.size()) < count)
            block(dao::Variant(dao::Null), nullptr, count, out);
    }

    // The blocks past `k`, until the page holds `count` rows.
    void beyond(const dao::Variant& k, int count, std::vector<DhChequeRow>& out) const
    {
        if (down())
            downFrom(&k, count, out);
        else
            upFrom(&k, count, out);
    }

    // The rows from `first` on in a key order whose index holds the ties in
    // order: one read down the index from the nearer end (from the end
    // backwards, turned round). Down the key the ties still go up, so the
    // index is walked against them and each block sorted.
    void straight(int first, int count, int total, std::vector<DhChequeRow>& out) const
    {
        if (first >= total) return;
        const int n = std::min(count, total - first);
        const bool fromEnd = total - first < first;
        const char* keyWay = down() != fromEnd ? " DESC" : "";
        const char* way = fromEnd ? " DESC" : "";
        std::vector<dao::Variant> params;
        const std::string sql = select(params) + " ORDER BY " + key() + keyWay + ", RD_Tran.Tran_Date" + way +
                                ", RD_Tran.Tran_Idno" + way + " LIMIT ? OFFSET ?";
        params.emplace_back(n);
        params.emplace_back(fromEnd ? total - first - n : first);
        const auto from = static_cast<std::ptrdiff_t>(out.size());
        read(sql, params, out);
        if (fromEnd) std::reverse(out.begin() + from, out.end());
    }

    void fromTop(int count, std::vector<DhChequeRow>& out) const
    {
        if (down())
            downFrom(nullptr, count, out);
        else
            upFrom(nullptr, count, out);
    }

    // The place (key, date, transaction) of row `row`, counted block by
    // block down the index from the nearer end of the list, `total` rows long.
    bool locate(int row, int total, std::vector<dao::Variant>& place) const
    {
        if (row >= total) return false;
        const bool fromEnd = total - 1 - row < row;
        int n = fromEnd ? total - 1 - row : row;
        // The blocks in the list's key order, or against it from the end.
        const bool keyDown = down() != fromEnd;
        std::vector<dao::Variant> params;
        std::string sql = "SELECT +" + key() + " AS K, Count(*) AS N" + std::string(order_.from) +
                          dhWhere(filter_, params) + " GROUP BY " + key() + " ORDER BY " + key() +
                          (keyDown ? " DESC" : "");
        dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
        dao::Variant k;
        int inBlock = 0;
        // A blank key's block is first up the key, last down it.
        if (!dhBlockHolding(r, n, k, inBlock)) return false;
        std::vector<dao::Variant> p2;
        std::string inside = select(p2) + " AND " + key() + " IS ? ORDER BY RD_Tran.Tran_Date" +
                             (fromEnd ? " DESC" : "") + ", RD_Tran.Tran_Idno" + (fromEnd ? " DESC" : "") +
                             " LIMIT 1 OFFSET ?";
        p2.push_back(k);
        p2.emplace_back(n);
        std::vector<DhChequeRow> one;
        read(inside, p2, one);
        if (one.empty()) return false;
        place = {one.front().sortKey, one.front().sortDate, dao::Variant(one.front().t.tranId)};
        return true;
    }

    dao::Database& db_;
    const RDChequeFilter& filter_;
    const DhKeyOrder& order_;
};

// The place (name, stored date, transaction) of row `row` of the whole
// list in name order, `total` rows long: the listed rows counted name by
// name from each account's count off the cheque index (its holder's name
// looked up, an account whose client is gone under the blank name), from
// the nearer end; then the row read within its name.
bool dhNamePlace(dao::Database& db, const RDChequeFilter& filter, int row, int total, std::vector<dao::Variant>& place)
{
    using data::rules::AcntStatus::Normal;
    const bool fromEnd = total - 1 - row < row;
    int n = fromEnd ? total - 1 - row : row;
    const std::string clients = dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL";
    data::refreshHolderlessAccounts(db, gdbAgent.name(), "RD_Main", "RD_IdNo", "Indv_Sno");
    std::vector<dao::Variant> params;
    std::string group;
    if (filter.agency.groupMode) {
        group = " AND RD_Main.Agnt_Sno = ?";
    }
    // Each account's count off the cheque index, its holder's name looked
    // up (an account whose client is gone has the blank name).
    std::string sql =
        "SELECT Nm, Sum(N) AS N FROM (SELECT IfNull((SELECT C.Indv_NmPst FROM " + clients +
        " AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno), '') AS Nm, CASE WHEN RD_Main.Status = ? THEN t.N ELSE t.Dh END "
        "AS N FROM (SELECT RD_Idno, Count(*) AS N, Sum(IsDisHonoured <> 0) AS Dh FROM RD_Tran WHERE Depo_By = 3 AND "
        "Tran_Type IN (1, 3) GROUP BY RD_Idno) AS t CROSS JOIN RD_Main ON RD_Main.RD_IdNo = t.RD_Idno WHERE 1 = 1" +
        group + ") GROUP BY Nm COLLATE BINARY ORDER BY Nm COLLATE BINARY" + (filter.descending != fromEnd ? " DESC" : "");
    params.emplace_back(static_cast<int>(Normal));
    if (filter.agency.groupMode) params.emplace_back(static_cast<std::int32_t>(filter.agency.agntSno));
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    dao::Variant name;
    int inName = 0;
    if (!dhBlockHolding(r, n, name, inName)) return false;
    // Within its name the rows go by date and transaction whichever way the names go.
    const int within = fromEnd ? inName - 1 - n : n;
    RDChequeFilter f = filter;
    f.after = {name, dao::Variant(std::string()), dao::Variant(0)};  // before the name's first row
    std::vector<dao::Variant> p2;
    std::string read = "SELECT * FROM (" + dhNameWalk(db, f, p2) +
                       ") WHERE Nm COLLATE BINARY = ? ORDER BY TDate, TranId LIMIT 1 OFFSET ?";
    p2.push_back(name);
    p2.emplace_back(within);
    std::vector<DhChequeRow> one;
    dhReadRows(db, read, p2, DhChequeRow::rowMap(), one);
    if (one.empty()) return false;
    place = {dao::Variant(one.front().t.name), one.front().storedDate, dao::Variant(one.front().t.tranId)};
    return true;
}

}  // namespace

int RDChequeTranCount(const RDChequeFilter& filter, dao::Database db)
{
    std::vector<dao::Variant> params;
    std::string sql;
    if (filter.condition.empty()) {
        // Each account's cheques and dishonoured ones counted from the cheque
        // index alone, then taken by the account's status: a normal account
        // lists every cheque, another only the dishonoured.
        using data::rules::AcntStatus::Normal;
        sql = "SELECT Coalesce(Sum(CASE WHEN RD_Main.Status = ? THEN t.N ELSE t.Dh END), 0) FROM RD_Main CROSS JOIN "
              "(SELECT RD_Idno, Count(*) AS N, Sum(IsDisHonoured <> 0) AS Dh FROM RD_Tran WHERE Depo_By = 3 AND "
              "Tran_Type IN (1, 3) GROUP BY RD_Idno) AS t ON t.RD_Idno = RD_Main.RD_IdNo WHERE 1 = 1";
        params.emplace_back(static_cast<int>(Normal));
        if (filter.subscriber != -1) dao::andBound(sql, params, "RD_Main.Indv_Sno = ?", {filter.subscriber});
        const std::string acnt = dao::trim(filter.acntNo);
        if (!acnt.empty()) dao::andBound(sql, params, "RD_Main.Acnt_No = ?", {acnt});
        if (filter.agency.groupMode)
            dao::andBound(sql, params, "RD_Main.Agnt_Sno = ?", {static_cast<std::int32_t>(filter.agency.agntSno)});
    } else {
        // A column's condition may name any field of either table.
        sql = "SELECT Count(*)" + dhFromWhere(filter, params);
    }
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    const int n = r.eof() ? 0 : static_cast<int>(r.field(0).value().toLong());
    r.close();
    return n;
}

std::vector<RDChequeTran> RDChequeTrans(const RDChequeFilter& filter, int first, int count, dao::Database db)
{
    // The list as it opens (the whole of it by name), its first pages, and
    // any page read on from the row before it: walked, not sorted.
    const bool byName = filter.orderBy.empty();
    const bool whole =
        byName && filter.subscriber == -1 && dao::trim(filter.acntNo).empty() && filter.condition.empty();
    bool onFrom = whole && count >= 0 && filter.after.size() == 3;
    bool walk = whole && count >= 0 && (onFrom || first == 0);
    std::vector<dao::Variant> after = filter.after;
    // A page with no row before it known (the scroll bar dragged there) is
    // walked to from the nearer end, from the end backwards and turned round.
    int fromEnd = -1, endRows = 0;
    if (whole && count > 0 && !walk) {
        const int total = filter.listed >= 0 ? filter.listed : RDChequeTranCount(filter, db);
        if (first >= total) return {};
        endRows = std::min(count, total - first);
        const int toEnd = total - first;
        if (toEnd < first && toEnd <= kDhNameWalkRows) {
            fromEnd = toEnd - endRows;
            walk = true;
        } else if (first + count <= kDhNameWalkRows) {
            walk = true;
        } else if (dhNamePlace(db, filter, first - 1, total, after)) {
            // Far from either end: read on from the row before, counted to name by name.
            onFrom = walk = true;
        }
    }
    // A heading's order of the whole list, read by key.
    const DhKeyOrder* keyed = byName || filter.subscriber != -1 || !dao::trim(filter.acntNo).empty() ||
                                      !filter.condition.empty() || count < 0
                                  ? nullptr
                                  : dhKeyOrder(filter.orderBy);
    if (keyed) {
        std::vector<DhChequeRow> rows = DhKeyedReader(db, filter, *keyed).page(first, count);
        std::vector<RDChequeTran> out;
        out.reserve(rows.size());
        for (DhChequeRow& row : rows) {
            RDChequeTran t = std::move(row.t);
            if (t.dishonoured) t.dishonouredOn = row.dishonouredOn;
            t.place.reserve(3);
            t.place.push_back(std::move(row.sortKey));
            t.place.push_back(std::move(row.sortDate));
            t.place.emplace_back(t.tranId);
            out.push_back(std::move(t));
        }
        return out;
    }
    // The page's bounds put on a statement in the list's order, and its rows read.
    auto readPage = [&](std::string sql, std::vector<dao::Variant> params) {
        if (onFrom) {
            sql += " LIMIT ?";
            params.emplace_back(count);
        } else if (fromEnd >= 0) {
            sql += " LIMIT ? OFFSET ?";
            params.emplace_back(endRows);
            params.emplace_back(fromEnd);
        } else if (count >= 0 || first > 0) {
            sql += " LIMIT ? OFFSET ?";
            params.emplace_back(count >= 0 ? count : -1);  // -1: no limit
            params.emplace_back(std::max(0, first));
        }
        std::vector<DhChequeRow> out;
        if (count > 0) out.reserve(static_cast<std::size_t>(count));
        dhReadRows(db, sql, params, DhChequeRow::rowMap(), out);
        return out;
    };
    std::vector<DhChequeRow> rows;
    if (walk) {
        RDChequeFilter f = filter;
        f.after = onFrom ? after : std::vector<dao::Variant>{};
        const bool namesDown = filter.descending != (fromEnd >= 0);
        const std::string order = std::string(" ORDER BY Nm COLLATE BINARY") + (namesDown ? " DESC" : "") +
                                  (fromEnd >= 0 ? ", TDate DESC, TranId DESC" : ", TDate, TranId");
        auto walked = [&](bool clientsOnly) {
            std::vector<dao::Variant> p;
            std::string s = dhNameWalk(db, f, p, clientsOnly) + order;
            return readPage(std::move(s), std::move(p));
        };
        // A client gone reads as the blank name, below every other: read on
        // up from a name above it, or down the names to a row above it, the
        // page holds none of those accounts, and they are not looked for.
        const bool upPastBlank = !namesDown && onFrom && !(after[0].isNull() || after[0].toString().empty());
        if (upPastBlank) {
            rows = walked(true);
        } else if (namesDown) {
            rows = walked(true);
            const auto wanted = static_cast<std::size_t>(fromEnd >= 0 ? endRows : count);
            if (wanted == 0 || rows.size() != wanted || rows.back().t.name.empty()) rows = walked(false);
        } else {
            rows = walked(false);
        }
    } else {
        // The holder's name read with the row, as GetName gives it ("" for a client gone).
        std::vector<dao::Variant> params;
        std::string sql = std::string("SELECT ") + kDhColumns +
              ", Coalesce((SELECT C.Indv_NmPst FROM " + dao::bracketName(gdbAgent.name()) +
              ".INDIVIDUAL AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno LIMIT 1), '') AS Nm";
        sql += dhFromWhere(filter, params);
        sql += " ORDER BY ";
        // The names compare as stored, case and all: by date within a name.
        if (filter.orderBy.empty())
            sql += std::string("Nm COLLATE BINARY") + (filter.descending ? " DESC, " : ", ");
        else
            sql += filter.orderBy + (filter.descending ? " DESC, " : " ASC, ");
        sql += "RD_Tran.Tran_Date, RD_Tran.Tran_Idno";
        rows = readPage(std::move(sql), std::move(params));
    }
    std::vector<RDChequeTran> out;
    out.reserve(rows.size());
    for (DhChequeRow& row : rows) {
        RDChequeTran t = std::move(row.t);
        if (t.dishonoured) t.dishonouredOn = row.dishonouredOn;
        // The unnarrowed name order reads on from a row (the sorted list's order too).
        if (whole) t.place = {dao::Variant(t.name), row.storedDate, dao::Variant(t.tranId)};
        out.push_back(std::move(t));
    }
    if (fromEnd >= 0) std::reverse(out.begin(), out.end());
    return out;
}

int RDPostDisHonour(const std::vector<RDDisHonourMark>& marks, dao::Database db)
{
    using namespace posting;
    int changed = 0;
    dao::inTransaction(db.workspace(), [&] {
        changed = 0;
        for (const RDDisHonourMark& m : marks) {
            RDTransaction tran;
            if (!RDTransaction::find(db, m.tranId, tran)) continue;  // removed meanwhile
            if (tran.isDisHonoured == m.dishonoured) continue;
            const auto type = static_cast<std::uint8_t>(tran.tranType);
            if (type != RDTran::Deposit && type != RDTran::Repayment) continue;
            const std::int32_t rdId = tran.rdId;
            const RDAccount acc = accountRow(db, rdId);
            // The money of a closed account is paid out: its cheques can only be taken back.
            if (m.dishonoured) refuseUnlessOpen(acc);
            const dao::Date on = m.date.isZero() ? dao::Date::today() : m.date.dateOnly();
            // A cheque comes back after it was paid in, and not on a day still to come.
            if (m.dishonoured) {
                const std::string chq = "Cheque " + tran.chkNo.value_or("") + " of a/c " + acc.acntNo;
                if (on < tran.tranDate.dateOnly())
                    throw RDPostingRefused(chq + ": the dishonour date " + on.toDmy() +
                                           " is before its deposit date " + tran.tranDate.dateOnly().toDmy() + ".");
                if (on > dao::Date::today().dateOnly())
                    throw RDPostingRefused(chq + ": the dishonour date " + on.toDmy() + " is after today (" +
                                           dao::Date::today().dateOnly().toDmy() + ").");
            }
            RDTransaction marked = tran;
            marked.isDisHonoured = m.dishonoured;
            marked.disHonouredDate = m.dishonoured ? on : dao::Date();
            RDTransaction::record().update(db, marked, tran);
            if (type == RDTran::Deposit)
                dhCorrectDeposit(db, rdId, tran, m.dishonoured);
            else
                dhCorrectRepayment(db, rdId, tran, m.dishonoured);
            ++changed;
        }
    });
    return changed;
}

}  // namespace kd::schemes::rd
