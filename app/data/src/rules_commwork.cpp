// The rebuild of the commission work table Comm_Smry.
#include <kd/data/rules_commwork.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/scheme_table.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::data::modNSC_Get {

namespace {

// How one scheme's deposits are read: the source rows (alias d for the
// account or purchase, t for a transaction), the deposit date, the rows that
// count, the Comm_Smry columns they give, and how a receipt r is matched.
struct CommWorkScheme {
    std::string from;
    std::string date;
    std::string where;    // besides the period; "" for none
    std::string agency;   // the account table's Agnt_Sno
    std::string columns;  // Scheme .. Depo_Amt, as listed in commWorkTarget
    std::string duration;
    std::string received;     // r is a receipt of this deposit
    std::string notReceived;  // no receipt r of this deposit exists
    std::string scheme;       // the deposit's scheme code
    std::string amount;
    std::string lead;         // the alias whose rows are the deposits
    std::string id;           // the deposit's Schm_Idno
    const char* tables[2];    // the files' tables it reads; the second may be null
};

std::string commWorkTarget(const std::string& table, bool withDues)
{
    return "INSERT INTO " + dao::bracketName(table) +
           " (Comm_Idno, Scheme, Brnc_Sno, Schm_Idno, Tran_Idno, Indv_Sno, Acnt_No, Depo_Date, "
           "Depo_Amt, Recv_Date, Recv_Amt, Duration" +
           (withDues ? ", Comm_Rate, Comm_DueAmt) " : ") ");
}

// The received and not-received matches differ on purpose: a PPF or RD
// receipt must name both the account and the deposit to be paired with it,
// while any receipt carrying the deposit's number keeps it off the unpaid
// list. Receipts of TD, MIS and SCSS name the account alone.
const CommWorkScheme kCommNsc{
    "NscKvpTransaction d", "d.NK_Date", "", "d.Agnt_Sno",
    "d.NK_Type, d.Brnc_Sno, d.Trans_Sno, d.Trans_Sno, d.Indv_Sno, d.NK_RegNo, d.NK_Date, d.NK_Amount", "0",
    "r.Schm_Idno = d.Trans_Sno AND r.Scheme = d.NK_Type", "r.Scheme = d.NK_Type AND r.Schm_Idno = d.Trans_Sno",
    "d.NK_Type", "d.NK_Amount", "d", "d.Trans_Sno", {"NscKvpTransaction", nullptr}};
// Dishonoured deposits earn nothing in PPF; RD deposits count whatever their mark.
const CommWorkScheme kCommPpf{
    "PPF_Tran t INNER JOIN PPF_Main d ON t.PPF_Idno = d.PPF_Idno", "t.Tran_Date",
    "d.Acnt_Status > 0 AND t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)", "d.Agnt_Sno",
    "6, d.Brnc_Sno, d.PPF_Idno, t.Tran_Idno, d.Indv_Idno, d.Acnt_No, t.Tran_Date, t.Tran_Amt", "0",
    "r.Scheme = 6 AND r.Schm_Idno = d.PPF_Idno AND r.Tran_Idno = t.Tran_Idno",
    "r.Scheme = 6 AND r.Tran_Idno = t.Tran_Idno", "6", "t.Tran_Amt", "t", "d.PPF_Idno", {"PPF_Tran", "PPF_Main"}};
const CommWorkScheme kCommRd{
    "RD_Tran t INNER JOIN RD_Main d ON t.RD_Idno = d.RD_IdNo", "t.Tran_Date", "d.Status > 0 AND t.Tran_Type = 1",
    "d.Agnt_Sno", "5, d.Brnc_Sno, d.RD_IdNo, t.Tran_Idno, d.Indv_Sno, d.Acnt_No, t.Tran_Date, t.Tran_Amt", "0",
    "r.Scheme = 5 AND r.Schm_Idno = d.RD_IdNo AND r.Tran_Idno = t.Tran_Idno",
    "r.Scheme = 5 AND r.Tran_Idno = t.Tran_Idno", "5", "t.Tran_Amt", "t", "d.RD_IdNo", {"RD_Tran", "RD_Main"}};
// An account that is its own deposit, made on the day it was passed; a TD's
// term is its duration.
CommWorkScheme ownDepositWork(Scheme code, const char* duration)
{
    const SchemeInfo& s = scheme(code);
    const SchemeAccountColumns& c = s.columns;
    const std::string d = "d.", n = std::to_string(int(code));
    const std::string id = d + s.idColumn;
    const std::string receipt = "r.Scheme = " + n + " AND r.Schm_Idno = " + id;
    return {std::string(s.mainTable) + " d",
            d + c.passDate,
            d + c.status + " > 0",
            "d.Agnt_Sno",
            n + ", " + d + c.branch + ", " + id + ", " + id + ", " + d + c.subscriber + ", " + d +
                s.acntNoColumn + ", " + d + c.passDate + ", " + d + c.amount,
            duration,
            receipt,
            receipt,
            n,
            d + c.amount,
            "d",
            id,
            {s.mainTable, nullptr}};
}

const CommWorkScheme kCommTd = ownDepositWork(Scheme::FD, "d.FD_Code");
const CommWorkScheme kCommMis = ownDepositWork(Scheme::MIS, "0");
const CommWorkScheme kCommScss = ownDepositWork(Scheme::SCSS, "0");

struct CommWorkWhere {
    std::string sql;
    std::vector<dao::Variant> params;
};

// A zero `from` or `upto` leaves that end open.
CommWorkWhere commWorkWhere(const CommWorkScheme& s, dao::Date from, dao::Date upto)
{
    // The day after upto is the bound, so a deposit stamped with a time on the
    // last day still counts.
    CommWorkWhere w{std::string(" WHERE ") + s.date + " IS NOT NULL", {}};
    if (!from.isZero()) {
        w.sql += std::string(" AND ") + s.date + " >= ?";
        w.params.emplace_back(from.dateOnly());
    }
    if (!upto.isZero()) {
        w.sql += std::string(" AND ") + s.date + " < ?";
        w.params.emplace_back(upto.dateOnly().addDays(1));
    }
    if (!s.where.empty()) w.sql += std::string(" AND ") + s.where;
    if (gbGroupMode) {
        // The files are shared by the group: only this agency's deposits.
        w.sql += std::string(" AND ") + s.agency + " = ?";
        w.params.emplace_back(gnAgntSno);
    }
    return w;
}

void copyCommWork(dao::Database& pos, const std::string& target, const CommWorkScheme& s, dao::Date from,
                  dao::Date upto, const CommDueFunctions* dues)
{
    const CommWorkWhere w = commWorkWhere(s, from, upto);
    std::string due;
    if (dues) {
        const std::string args = "(" + s.scheme + ", " + s.id + ", " + s.date + ", " + s.amount + ")";
        due = ", " + dues->rate + args + ", " + dues->due + args;
    }
    // One walk over the period's deposits, each with its receipts (a row a
    // receipt) or, when no receipt carries its number, a row of its own. A
    // deposit's receipts are looked up once, by the wider match: those that
    // do not also name its account keep it off the list and give no row.
    // The rows with a receipt come first, then those without, a day's in the
    // order stored.
    pos.execute(target + "SELECT CASE WHEN r.rowid IS NULL THEN 0 ELSE r.Comm_Idno END, " + s.columns +
                    ", r.Recv_Date, CASE WHEN r.rowid IS NULL THEN 0 ELSE r.Recv_Amt END, " + s.duration +
                    due + " FROM " + s.from + " LEFT JOIN Comm_Recv r ON " + s.notReceived + w.sql +
                    " AND (r.rowid IS NULL OR (" + s.received + ")) ORDER BY r.rowid IS NULL, " + s.date +
                    ", " + s.lead + ".rowid, r.Scheme, r.Schm_Idno, r.Tran_Idno",
                dao::opt::FailOnError, w.params);
}

void rebuildCommSmry(const CommSchemes& schemes, dao::Date from, dao::Date upto, const std::string& table,
                     dao::Database& pos, const CommDueFunctions* dues)
{
    const std::string target = commWorkTarget(table, dues != nullptr);
    dao::inTransaction(pos.workspace(), [&] {
        pos.execute("DELETE FROM " + dao::bracketName(table), dao::opt::FailOnError);
        const std::pair<bool, const CommWorkScheme*> order[] = {
            {schemes.nscKvp, &kCommNsc}, {schemes.ppf, &kCommPpf}, {schemes.rd, &kCommRd},
            {schemes.fd, &kCommTd},      {schemes.mis, &kCommMis}, {schemes.scss, &kCommScss},
        };
        for (const auto& [wanted, scheme] : order)
            if (wanted) copyCommWork(pos, target, *scheme, from, upto, dues);
        // Extra commission is no deposit's, whatever its dates: in a group the
        // receipt's own agency tells whose it is, and one of no known agency
        // (0, left so by an upgrade) is shown to every agency rather than lost.
        // Not 0 asked as either side of it, which the IsExtra index serves.
        std::string extra = "SELECT Comm_Idno, Scheme, 0, Schm_Idno, Tran_Idno, 0, Acnt_No, Depo_Date, Depo_Amt, "
                            "Recv_Date, Recv_Amt, 0" +
                            std::string(dues ? ", 0, 0" : "") + " FROM Comm_Recv WHERE (IsExtra < 0 OR IsExtra > 0)";
        std::vector<dao::Variant> params;
        if (gbGroupMode) {
            extra += " AND (Agnt_Sno = ? OR Agnt_Sno = 0 OR Agnt_Sno IS NULL)";
            params.push_back(dao::Variant(gnAgntSno));
        }
        pos.execute(target + extra, dao::opt::FailOnError, params);
    });
}


}  // namespace

void ForEachCommDepositScheme(dao::Database& pos, dao::Date from, dao::Date upto,
                              const std::function<bool(const std::vector<CommDepositDay>&)>& each)
{
    // The schemes whose accounts are their deposits first, RD's instalments (the most rows) last.
    const CommWorkScheme* const cheapestFirst[] = {&kCommNsc, &kCommTd, &kCommMis, &kCommScss, &kCommPpf, &kCommRd};
    // A file made before a scheme was kept has none of its tables: that scheme has no deposits.
    const auto has = [&pos](const char* table) { return !table || ComnConvZenw::TableExists(pos, table); };
    const bool receipts = ComnConvZenw::TableExists(pos, "Comm_Recv");
    for (const CommWorkScheme* s : cheapestFirst) {
        if (!has(s->tables[0]) || !has(s->tables[1])) continue;
        const CommWorkWhere w = commWorkWhere(*s, from, upto);
        const std::string unpaid =
            receipts ? std::string("Sum(CASE WHEN EXISTS (SELECT 1 FROM Comm_Recv r WHERE ") + s->notReceived +
                           ") THEN 0 ELSE " + s->amount + " END)"
                     : std::string("Sum(") + s->amount + ")";
        // A scheme named by its number is no column to group by (SQL reads a number there as a position).
        const bool byColumn = std::string(s->scheme).find('.') != std::string::npos;
        dao::Recordset rs = pos.openRecordset(
            std::string("SELECT ") + s->scheme + " AS Scheme, " + s->date + " AS Day, Sum(" + s->amount +
                ") AS Amt, " + unpaid + " AS Unpaid FROM " + s->from + w.sql + " GROUP BY " +
                (byColumn ? std::string(s->scheme) + ", " : std::string()) + s->date,
            dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, w.params);
        std::vector<CommDepositDay> days;
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant day = rs.value("Day");
            if (day.isNull() || !day.isDate()) continue;
            const auto money = [&](const char* f) {
                const dao::Variant v = rs.value(f);
                return v.isNull() ? dao::Currency() : v.toCurrency();
            };
            days.push_back({static_cast<std::uint8_t>(rs.value("Scheme").toLong()), day.toDate().dateOnly(),
                            money("Amt"), money("Unpaid")});
        }
        rs.close();
        if (!each(days)) return;
    }
}

std::vector<CommDepositDay> CommDepositDays(dao::Database& pos, dao::Date from, dao::Date upto)
{
    std::vector<CommDepositDay> out;
    ForEachCommDepositScheme(pos, from, upto, [&out](const std::vector<CommDepositDay>& days) {
        out.insert(out.end(), days.begin(), days.end());
        return true;
    });
    return out;
}

void RebuildCommSmry(const CommSchemes& schemes, dao::Date from, dao::Date upto, const std::string& table,
                     dao::Database& pos)
{
    rebuildCommSmry(schemes, from, upto, table, pos, nullptr);
}

void RebuildCommSmry(const CommSchemes& schemes, dao::Date from, dao::Date upto, const std::string& table,
                     dao::Database& pos, const CommDueFunctions& dues)
{
    rebuildCommSmry(schemes, from, upto, table, pos, &dues);
}

}  // namespace kd::data::modNSC_Get
