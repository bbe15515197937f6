/*
 * Lists the payments made on one day for a scheme and a kind: maturity, loan, withdrawal or
 * interest. wdrlQueryOf decides which pairs have a list and builds the query, through wdrlClosed
 * for accounts closed that day or wdrlTrans for transactions of that day. WdrlListRows adds the
 * subscriber and agency conditions, runs the query and fills the rows. Every SELECT built here
 * must offer the same eight columns in the same order, since the reading code and the ORDER BY are
 * shared. The globals gbGroupMode and gnAgntSno decide the agency condition.
 */
#include <crossscheme/wdrl_list.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <optional>
#include <string>

namespace kd::crossscheme {

namespace {

// What one scheme and kind reads: the SELECT up to its WHERE, its own
// conditions, and the columns of the client and agency filters.
struct WdrlQuery {
    std::string select;
    std::string where;
    std::string subscriberColumn;
    std::string agencyColumn;
    // Values for the question marks in `where` after the first one, which is the date.
    std::vector<dao::Variant> args;
};

namespace code = data::rules::SchemeCode;
using data::SchemeInfo;

// An account closed on `closedOn` (the scheme's closing day where not given),
// in one of its closed statuses, listed once, and only with a transaction.
WdrlQuery wdrlClosed(const SchemeInfo& s, bool dishonourable, const char* closedOn = nullptr,
                     const char* amount = nullptr)
{
    const std::string id = s.idColumn, client = s.columns.subscriber;
    WdrlQuery q;
    // There is no single transaction behind such a row, so Tran_Id and Bal are the constant 0 and
    // merely keep the column layout.
    q.select = "SELECT M." + id + " AS SchmIdNo, M." + client + " AS Indv_Sno, M." + s.columns.passDate +
               " AS Start_Date, M." + s.acntNoColumn + " AS AcntNo, M." + (amount ? amount : s.columns.closedAmount) +
               " AS Tran_Amt, 0 AS Tran_Id, 0 AS Bal, M." + s.columns.branch + " AS Brnc_Sno FROM " + s.mainTable +
               " M";
    // EXISTS instead of a join keeps an account with forty transactions to one row. With
    // dishonourable set, at least one transaction must not be dishonoured, and a null flag counts
    // as not dishonoured.
    q.where = "M." + std::string(closedOn ? closedOn : s.columns.closedOn) + " = ? AND " +
              data::closedStatusTest(s, "M." + std::string(s.columns.status)) + " AND EXISTS (SELECT 1 FROM " +
              s.tranTables.front() + " T WHERE T." + s.tranIdColumn + " = M." + id +
              (dishonourable ? " AND COALESCE(T.IsDisHonoured, 0) = 0" : "") + ")";
    q.subscriberColumn = "M." + client;
    q.agencyColumn = "M.Agnt_Sno";
    return q;
}

// Transactions of the date joined to their account; `bal` the account's balance column.
WdrlQuery wdrlTrans(const SchemeInfo& s, const std::string& bal, std::optional<int> type, bool dishonourable)
{
    const std::string id = s.idColumn, client = s.columns.subscriber;
    // An SB account keeps its start, not a day of passing.
    const char* start = *s.columns.passDate ? s.columns.passDate : s.columns.opening;
    WdrlQuery q;
    // Bal is the balance stored on the account, so two transactions of one account on the same day
    // show the same figure.
    q.select = "SELECT M." + id + " AS SchmIdNo, M." + client + " AS Indv_Sno, M." + start +
               " AS Start_Date, M." + s.acntNoColumn + " AS AcntNo, T.Tran_Amt AS Tran_Amt, T.Tran_Idno AS Tran_Id, "
               "M." + bal + " AS Bal, M.Brnc_Sno AS Brnc_Sno FROM " + s.mainTable + " M INNER JOIN " +
               s.tranTables.front() + " T ON T." + s.tranIdColumn + " = M." + id;
    q.where = "T.Tran_Date = ?";
    // Without a type, transactions of every type on that day are taken.
    if (type) q.where += " AND T.Tran_Type = " + std::to_string(*type);
    if (dishonourable) q.where += " AND COALESCE(T.IsDisHonoured, 0) = 0";
    q.subscriberColumn = "M." + client;
    q.agencyColumn = "M.Agnt_Sno";
    return q;
}

// nullopt means that the scheme has no list of this kind. WdrlHasList and WdrlListRows both rely
// on this answer, so they cannot disagree.
std::optional<WdrlQuery> wdrlQueryOf(int scheme, WdrlKind kind)
{
    using K = WdrlKind;
    // The range is tested before narrowing to eight bits; otherwise 258 would wrap round to 2 and
    // find another scheme.
    const SchemeInfo* found = scheme > 0 && scheme < 256 ? data::findScheme(static_cast<std::uint8_t>(scheme)) : nullptr;
    if (!found) return std::nullopt;
    const SchemeInfo& s = *found;
    switch (s.code) {
    case code::SB:
        if (kind == K::Maturity) {
            // A savings account counts as matured by a transaction of type 51 on the day, and the
            // account itself must also be in a closed status.
            WdrlQuery q = wdrlTrans(s, "Acnt_Bal", 51, false);
            q.where += " AND " + data::closedStatusTest(s, "M." + std::string(s.columns.status));
            return q;
        }
        if (kind == K::Withdrawal) return wdrlTrans(s, "Acnt_Bal", 5, false);
        return std::nullopt;
    case code::NSC:
    case code::KVP: {
        if (kind != K::Maturity) return std::nullopt;
        // A certificate is its own transaction: encashed on its closing day.
        WdrlQuery q;
        // The subscriber and branch columns get no alias here, so they must be named Indv_Sno and
        // Brnc_Sno, as WdrlListRows reads them.
        q.select = std::string("SELECT ") + s.idColumn + " AS SchmIdNo, " + s.columns.subscriber + ", " +
                   s.columns.passDate + " AS Start_Date, " + s.acntNoColumn + " AS AcntNo, " + s.columns.closedAmount +
                   " AS Tran_Amt, 0 AS Tran_Id, 0 AS Bal, " + s.columns.branch + " FROM " + s.mainTable;
        // NSC and KVP certificates lie in one table and NK_Type tells them apart. Its value goes
        // into q.args, behind the date.
        q.where = std::string(s.columns.closedOn) + " = ? AND " + data::closedStatusTest(s, s.columns.status) +
                  " AND NK_Type = ?";
        q.args.emplace_back(static_cast<std::int32_t>(scheme));
        q.subscriberColumn = s.columns.subscriber;
        q.agencyColumn = "Agnt_Sno";
        return q;
    }
    case code::RD:
        if (kind == K::Maturity) return wdrlClosed(s, false);
        if (kind == K::Loan) return wdrlTrans(s, s.columns.amount, 2, false);
        return std::nullopt;
    case code::PPF:
        // The SB-7 takes a PPF account on its maturity, as closed.
        if (kind == K::Maturity) return wdrlClosed(s, true, "Mat_Date", "Mat_Amt");
        if (kind == K::Loan || kind == K::Withdrawal) return wdrlTrans(s, "Tot_Amt", kind == K::Loan ? 2 : 5, true);
        return std::nullopt;
    case code::FD:
    case code::MIS:
    case code::SCSS:
        if (kind == K::Maturity) return wdrlClosed(s, false);
        // These transaction tables hold the interest drawings alone.
        if (kind == K::Interest) return wdrlTrans(s, "Int_Bal", std::nullopt, false);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Null and empty values read as zero, so a missing amount does not stop the list.
dao::Currency wdrlMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
std::int32_t wdrlLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

}  // namespace

// Builds the query and throws it away; no database is touched.
bool WdrlHasList(int scheme, WdrlKind kind) { return wdrlQueryOf(scheme, kind).has_value(); }

std::vector<WdrlRow> WdrlListRows(dao::Database& db, int scheme, WdrlKind kind, dao::Date date, std::int32_t subscriber)
{
    std::vector<WdrlRow> rows;
    std::optional<WdrlQuery> q = wdrlQueryOf(scheme, kind);
    if (!q) return rows;
    // The order must follow the question marks: the date, the scheme's own values, the subscriber,
    // then the agency.
    std::vector<dao::Variant> args{dao::Variant(date)};
    args.insert(args.end(), q->args.begin(), q->args.end());
    std::string where = q->where;
    // A negative subscriber means everyone; 0 is matched as a serial.
    if (subscriber >= 0) {
        where += " AND " + q->subscriberColumn + " = ?";
        args.emplace_back(subscriber);
    }
    if (gbGroupMode) {
        where += " AND " + q->agencyColumn + " = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // Sorting goes by position: column 1 is the account id and column 6 the transaction id, in all
    // three SELECT texts above.
    const std::string sql = q->select + " WHERE " + where + " ORDER BY 1, 6";
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        WdrlRow r;
        r.schmIdNo = wdrlLong(rs.value("SchmIdNo"));
        r.indvSno = wdrlLong(rs.value("Indv_Sno"));
        const dao::Variant start = rs.value("Start_Date");
        // A missing start date leaves the row's date as it was constructed.
        if (!start.isNull() && !start.isEmpty()) r.startDate = start.toDate();
        const dao::Variant no = rs.value("AcntNo");
        r.acntNo = no.isNull() || no.isEmpty() ? std::string() : no.toString();
        r.tranAmt = wdrlMoney(rs.value("Tran_Amt"));
        r.tranId = wdrlLong(rs.value("Tran_Id"));
        r.bal = wdrlMoney(rs.value("Bal"));
        r.brncSno = wdrlLong(rs.value("Brnc_Sno"));
        rows.push_back(std::move(r));
    }
    rs.close();
    return rows;
}

// Account 12 with transaction 7 gives "12/7", and a closing row gives "12/0". The slash keeps 1
// and 23 apart from 12 and 3.
std::string WdrlRowKey(const WdrlRow& row) { return std::to_string(row.schmIdNo) + "/" + std::to_string(row.tranId); }

}  // namespace kd::crossscheme
