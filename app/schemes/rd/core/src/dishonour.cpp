#include <rd/deposit.h>
#include <rd/dishonour.h>

#include <rd/rd_posting_util.h>

#include "rd_row_columns.h"

#include <algorithm>

#include <kd/data/current_agency.h>
#include <kd/data/holder_marks.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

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
std::string dhNameWalk(dao::Database& db, const RDChequeFilter& filter, std::vector<dao::Variant>& params)
{
    const bool onFrom = !filter.after.empty();
    const std::string clients = dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL";
    data::refreshHolderlessAccounts(db, gdbAgent.name(), "RD_Main", "RD_IdNo", "Indv_Sno");
    std::string sql = std::string("SELECT ") + kDhColumns + ", '' AS Nm FROM " + data::holderlessSetName("RD_Main") +
                      " AS g CROSS JOIN RD_Main ON RD_Main.RD_IdNo = g.Id LEFT JOIN " + clients +
                      " AS C ON C.Indv_Sno = RD_Main.Indv_Sno CROSS JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo" +
                      dhWhere(filter, params, true) + " AND C.Indv_Sno IS NULL";
    if (onFrom) sql += dhAfter("''", filter, params);
    sql += std::string(" UNION ALL SELECT ") + kDhColumns + ", IfNull(C.Indv_NmPst, '') AS Nm FROM " + clients +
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
    std::string sql;
    std::vector<dao::Variant> params;
    // The list as it opens (the whole of it by name), its first pages, and
    // any page read on from the row before it: walked, not sorted.
    const bool byName = filter.orderBy.empty();
    const bool whole =
        byName && filter.subscriber == -1 && dao::trim(filter.acntNo).empty() && filter.condition.empty();
    const bool onFrom = whole && count >= 0 && filter.after.size() == 3;
    const bool walk = whole && count >= 0 && (onFrom || first + count <= kDhNameWalkRows);
    if (walk) {
        RDChequeFilter f = filter;
        if (!onFrom) f.after.clear();
        sql = dhNameWalk(db, f, params) + " ORDER BY Nm COLLATE BINARY" + (filter.descending ? " DESC" : "") +
              ", TDate, TranId";
    } else {
        // The holder's name read with the row, as GetName gives it ("" for a client gone).
        sql = std::string("SELECT ") + kDhColumns +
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
    }
    if (onFrom) {
        sql += " LIMIT ?";
        params.emplace_back(count);
    } else if (count >= 0 || first > 0) {
        sql += " LIMIT ? OFFSET ?";
        params.emplace_back(count >= 0 ? count : -1);  // -1: no limit
        params.emplace_back(std::max(0, first));
    }
    std::vector<RDChequeTran> out;
    for (DhChequeRow& row : data::readRows(db, sql, params, DhChequeRow::rowMap())) {
        RDChequeTran t = std::move(row.t);
        if (t.dishonoured) t.dishonouredOn = row.dishonouredOn;
        // The unnarrowed name order reads on from a row (the sorted list's order too).
        if (whole) t.place = {dao::Variant(t.name), row.storedDate, dao::Variant(t.tranId)};
        out.push_back(std::move(t));
    }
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
