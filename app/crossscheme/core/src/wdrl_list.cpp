#include <crossscheme/wdrl_list.h>

#include <kd/data/current_agency.h>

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
    std::vector<dao::Variant> args;
};

constexpr const char* kWdrlClosed = " IN (3, 5, 4)";
// A certificate's encashment writes 3 before its maturity and 6 from it on;
// 4 and 5 stay for certificates closed in older files.
constexpr const char* kWdrlEncashed = " IN (3, 4, 5, 6)";

// An account closed on the date, listed once, and only with a transaction.
WdrlQuery wdrlClosed(const std::string& main, const std::string& tran, const std::string& id,
                     const std::string& tranId, const std::string& closedOn, const std::string& amount,
                     const std::string& status, const std::string& client, bool dishonourable)
{
    WdrlQuery q;
    q.select = "SELECT M." + id + " AS SchmIdNo, M." + client + " AS Indv_Sno, M.Pass_Date AS Start_Date, M.Acnt_No "
               "AS AcntNo, M." + amount + " AS Tran_Amt, 0 AS Tran_Id, 0 AS Bal, M.Brnc_Sno AS Brnc_Sno FROM " + main +
               " M";
    q.where = "M." + closedOn + " = ? AND M." + status + kWdrlClosed + " AND EXISTS (SELECT 1 FROM " + tran +
              " T WHERE T." + tranId + " = M." + id + (dishonourable ? " AND COALESCE(T.IsDisHonoured, 0) = 0" : "") +
              ")";
    q.subscriberColumn = "M." + client;
    q.agencyColumn = "M.Agnt_Sno";
    return q;
}

// Transactions of the date joined to their account.
WdrlQuery wdrlTrans(const std::string& main, const std::string& tran, const std::string& id,
                    const std::string& tranAccount, const std::string& tranIdCol, const std::string& bal,
                    const std::string& client, std::optional<int> type, bool dishonourable)
{
    WdrlQuery q;
    q.select = "SELECT M." + id + " AS SchmIdNo, M." + client + " AS Indv_Sno, M." +
               (main == "SB_Main" ? "Start_Date" : "Pass_Date") + " AS Start_Date, M.Acnt_No AS AcntNo, T.Tran_Amt "
               "AS Tran_Amt, T." + tranIdCol + " AS Tran_Id, M." + bal + " AS Bal, M.Brnc_Sno AS Brnc_Sno FROM " +
               main + " M INNER JOIN " + tran + " T ON T." + tranAccount + " = M." + id;
    q.where = "T.Tran_Date = ?";
    if (type) q.where += " AND T.Tran_Type = " + std::to_string(*type);
    if (dishonourable) q.where += " AND COALESCE(T.IsDisHonoured, 0) = 0";
    q.subscriberColumn = "M." + client;
    q.agencyColumn = "M.Agnt_Sno";
    return q;
}

std::optional<WdrlQuery> wdrlQueryOf(int scheme, WdrlKind kind)
{
    using K = WdrlKind;
    switch (scheme) {
    case 1:
        if (kind == K::Maturity) {
            WdrlQuery q = wdrlTrans("SB_Main", "SB_Tran", "SB_IdNo", "SB_IdNo", "Tran_IdNo", "Acnt_Bal", "Indv_Sno",
                                    51, false);
            q.where += " AND M.Status" + std::string(kWdrlClosed);
            return q;
        }
        if (kind == K::Withdrawal)
            return wdrlTrans("SB_Main", "SB_Tran", "SB_IdNo", "SB_IdNo", "Tran_IdNo", "Acnt_Bal", "Indv_Sno", 5, false);
        return std::nullopt;
    case 2:
    case 3: {
        if (kind != K::Maturity) return std::nullopt;
        WdrlQuery q;
        q.select = "SELECT Trans_Sno AS SchmIdNo, Indv_Sno, NK_Date AS Start_Date, NK_RegNo AS AcntNo, NK_PrematAmt "
                   "AS Tran_Amt, 0 AS Tran_Id, 0 AS Bal, Brnc_Sno FROM NscKvpTransaction";
        q.where = "NK_PrematDate = ? AND NK_Status" + std::string(kWdrlEncashed) + " AND NK_Type = ?";
        q.args.emplace_back(static_cast<std::int32_t>(scheme));
        q.subscriberColumn = "Indv_Sno";
        q.agencyColumn = "Agnt_Sno";
        return q;
    }
    case 5:
        if (kind == K::Maturity)
            return wdrlClosed("RD_Main", "RD_Tran", "RD_IdNo", "RD_Idno", "AcMat_Date", "AcMat_Amt", "Status",
                              "Indv_Sno", false);
        if (kind == K::Loan)
            return wdrlTrans("RD_Main", "RD_Tran", "RD_IdNo", "RD_Idno", "Tran_Idno", "Deno_Amt", "Indv_Sno", 2, false);
        return std::nullopt;
    case 6:
        if (kind == K::Maturity)
            return wdrlClosed("PPF_Main", "PPF_Tran", "PPF_Idno", "PPF_Idno", "Mat_Date", "Mat_Amt", "Acnt_Status",
                              "Indv_Idno", true);
        if (kind == K::Loan || kind == K::Withdrawal)
            return wdrlTrans("PPF_Main", "PPF_Tran", "PPF_Idno", "PPF_Idno", "Tran_Idno", "Tot_Amt", "Indv_Idno",
                             kind == K::Loan ? 2 : 5, true);
        return std::nullopt;
    case 7:
    case 8:
    case 11: {
        const std::string main = scheme == 7 ? "FD_Main" : scheme == 8 ? "MIS_Main" : "SCSS_MAIN";
        const std::string tran = scheme == 7 ? "FD_Tran" : scheme == 8 ? "MIS_Tran" : "SCSS_Tran";
        const std::string id = scheme == 7 ? "FD_IdNo" : scheme == 8 ? "MIS_IdNo" : "SCSS_IdNo";
        if (kind == K::Maturity)
            return wdrlClosed(main, tran, id, id, scheme == 7 ? "Wdrl_Date" : "AcMat_Date",
                              scheme == 7 ? "Wdrl_Amt" : "AcMat_Amt", "Status", "Indv_Sno", false);
        // These transaction tables hold the interest drawings alone.
        if (kind == K::Interest)
            return wdrlTrans(main, tran, id, id, "Tran_Idno", "Int_Bal", "Indv_Sno", std::nullopt, false);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

dao::Currency wdrlMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
std::int32_t wdrlLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

}  // namespace

bool WdrlHasList(int scheme, WdrlKind kind) { return wdrlQueryOf(scheme, kind).has_value(); }

std::vector<WdrlRow> WdrlListRows(dao::Database& db, int scheme, WdrlKind kind, dao::Date date, std::int32_t subscriber)
{
    std::vector<WdrlRow> rows;
    std::optional<WdrlQuery> q = wdrlQueryOf(scheme, kind);
    if (!q) return rows;
    std::vector<dao::Variant> args{dao::Variant(date)};
    args.insert(args.end(), q->args.begin(), q->args.end());
    std::string where = q->where;
    if (subscriber >= 0) {
        where += " AND " + q->subscriberColumn + " = ?";
        args.emplace_back(subscriber);
    }
    if (gbGroupMode) {
        where += " AND " + q->agencyColumn + " = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    const std::string sql = q->select + " WHERE " + where + " ORDER BY 1, 6";
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        WdrlRow r;
        r.schmIdNo = wdrlLong(rs.value("SchmIdNo"));
        r.indvSno = wdrlLong(rs.value("Indv_Sno"));
        const dao::Variant start = rs.value("Start_Date");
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

std::string WdrlRowKey(const WdrlRow& row) { return std::to_string(row.schmIdNo) + "/" + std::to_string(row.tranId); }

}  // namespace kd::crossscheme
