#include <schemes/sis_due_list.h>

#include <schemes/sis_execution.h>

#include <mis/interest_due.h>
#include <ppf/maturity_value.h>
#include <td/interest_withdrawal.h>

#include <dailyrd/rules.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <dao/format.h>

#include <cmath>
#include <optional>

namespace kd::schemes::sis {

namespace code = kd::data::rules::SchemeCode;

namespace {

dao::Date sisNextMonth(dao::Date d) { return dao::dateAdd("m", 1, d); }
dao::Date sisPrevMonth(dao::Date d) { return dao::dateAdd("m", -1, d); }

dao::Date sisDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }
dao::Currency sisMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }
std::int32_t sisInt(const dao::Variant& v) { return v.isNull() ? 0 : static_cast<std::int32_t>(v.toLong()); }

// The account row `id` of `table` (its `columns`), or none.
std::optional<dao::Recordset> sisAccount(dao::Database& db, const char* table, const char* idColumn, std::int32_t id,
                                         const char* columns = "*")
{
    dao::Recordset r = db.openRecordset(std::string("SELECT ") + columns + " FROM " + table + " WHERE " + idColumn +
                                            " = ?",
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    if (r.eof()) {
        r.close();
        return std::nullopt;
    }
    return r;
}

struct SISDue {
    dao::Date date;
    dao::Currency amount;
    // The receiving RD account's number when the due was read from its row.
    std::optional<std::string> recvAcntNo = std::nullopt;
};

// What the listing reads of the receiving RD account with each instruction,
// from the row a seek on its number finds: the first of that number.
constexpr const char* kSISWithReceivingRD =
    "SELECT s.*, r.Status AS RecvRD_Status, r.FUP_Date AS RecvRD_FUP, r.Acnt_No AS RecvRD_AcntNo FROM SIS_Main AS s"
    " LEFT JOIN RD_Main AS r ON r.rowid = (SELECT rowid FROM RD_Main WHERE RD_IdNo = s.Recv_SchmIdNo"
    " ORDER BY rowid LIMIT 1)";

// The source's due date and amount under the table of rules; none when the
// instruction is not listed. `withRD`: `sis` holds the receiving RD
// account's columns as kSISWithReceivingRD reads them.
std::optional<SISDue> sisSourceDue(dao::Database& db, dao::Database& rates, const dao::Recordset& sis,
                                   bool withRD = false)
{
    const auto schm = static_cast<std::uint8_t>(sisInt(sis.value("Src_Schm")));
    const std::int32_t srcId = sisInt(sis.value("Src_SchmIdNo"));
    const auto action = static_cast<std::uint8_t>(sisInt(sis.value("Src_Action")));
    const dao::Date start = sisDate(sis.value("Start_Date"));
    const bool exist = !sis.value("bExist_Amt").isNull() && sis.value("bExist_Amt").toBool();
    SISDue due{start, sisMoney(sis.value("SIS_AMT"))};
    switch (schm) {
    case code::NSC:
    case code::KVP: {
        auto r = sisAccount(db, "NscKvpTransaction", "Trans_Sno", srcId);
        if (!r || sisInt(r->value("NK_Status")) != 1) return std::nullopt;
        due.date = sisDate(r->value("NK_MaturityDate"));
        return due;
    }
    case code::MIS: {
        auto r = sisAccount(db, "MIS_Main", "MIS_IdNo", srcId);
        if (!r || sisInt(r->value("Status")) != 1) return std::nullopt;
        const dao::Date pass = sisDate(r->value("Pass_Date"));
        const dao::Date upto = sisDate(r->value("IntDate_Upto"));
        const dao::Currency deposit = sisMoney(r->value("Mis_Amt"));
        const dao::Currency intBal = sisMoney(r->value("Int_Bal"));
        if (action == SISSrcAction::Interest) {
            if (!upto.isZero() && !(upto < sisDate(r->value("Mat_Date")))) return std::nullopt;
            due.date = sisNextMonth(upto.isZero() ? pass : upto);
            if (exist) due.amount = mis::MISInterestDueOn(pass, deposit, upto, intBal, due.date).interest;
        } else {
            due.date = sisDate(r->value("Mat_Date"));
            if (exist)
                due.amount = sisMoney(r->value("Mat_Amt")) + mis::MISInterestDueOn(pass, deposit, upto, intBal, start).interest;
        }
        return due;
    }
    case code::FD: {
        const std::optional<td::FDInterestAccount> a = td::findInterestAccount(db, srcId);
        if (!a || a->status != 1) return std::nullopt;
        if (action == SISSrcAction::Interest) {
            auto r = sisAccount(db, "FD_Main", "FD_IdNo", srcId);
            const dao::Date wdrl = r ? sisDate(r->value("Wdrl_Date")) : dao::Date();
            if (!a->intDateUpto.isZero() && !(a->intDateUpto < wdrl)) return std::nullopt;
            due.date = dao::dateAdd("yyyy", 1, a->intDateUpto.isZero() ? a->passDate : a->intDateUpto);
            if (exist) due.amount = td::interestAvailable(*a, due.date);
        } else {
            auto r = sisAccount(db, "FD_Main", "FD_IdNo", srcId);
            due.date = r ? sisDate(r->value("Wdrl_Date")) : dao::Date();
            if (exist) due.amount = a->deposit + td::interestAvailable(*a, start);
        }
        return due;
    }
    case code::RD: {
        auto r = sisAccount(db, "RD_Main", "RD_IdNo", srcId);
        if (!r || sisInt(r->value("Status")) != 1) return std::nullopt;
        due.date = sisDate(r->value("Mat_Date"));
        if (exist)
            due.amount = kd::data::modNSC_Get::GetRDContinuedValue(sisDate(r->value("Pass_Date")),
                                                                   sisMoney(r->value("Deno_Amt")), 60, 0);
        return due;
    }
    case code::PPF: {
        auto r = sisAccount(db, "PPF_Main", "PPF_Idno", srcId);
        if (!r || sisInt(r->value("Acnt_Status")) != 1) return std::nullopt;
        due.date = sisDate(r->value("Mat_Date"));
        // Worked out without writing: the ledger is not brought up to date.
        const std::optional<dao::Currency> value = ppf::GetPPFMatValue(srcId, due.date, db, rates);
        due.amount = value ? *value : dao::Currency();
        return due;
    }
    default: {
        // SB and Daily RD balances fall due with the receiving RD account's instalment.
        dao::Variant status, fupDate, acntNo;
        if (withRD) {
            status = sis.value("RecvRD_Status");
            fupDate = sis.value("RecvRD_FUP");
            acntNo = sis.value("RecvRD_AcntNo");
        } else {
            auto r = sisAccount(db, "RD_Main", "RD_IdNo", sisInt(sis.value("Recv_SchmIdNo")), "Status, FUP_Date, Acnt_No");
            if (!r) return std::nullopt;
            status = r->value("Status");
            fupDate = r->value("FUP_Date");
            acntNo = r->value("Acnt_No");
            r->close();
        }
        // An account not found reads as Null throughout.
        if (sisInt(status) != 1) return std::nullopt;
        const dao::Date fup = sisDate(fupDate);
        if (fup.isZero()) return std::nullopt;
        SISDue fromRD{fup, due.amount};
        if (sisInt(sis.value("Recv_Schm")) == code::RD)
            fromRD.recvAcntNo = acntNo.isNull() || acntNo.isEmpty() ? std::string() : acntNo.toString();
        return fromRD;
    }
    }
}

}  // namespace

SISExeSelection SISExeSelectionFor(dao::Date today)
{
    SISExeSelection s;
    s.exeDate = today;
    s.dueFrom = dao::Date::fromYmd(today.year(), today.month(), 1);
    s.dueUpto = dao::dateAdd("d", -1, sisNextMonth(s.dueFrom));
    return s;
}

dao::Date SISUptoAfterFrom(dao::Date from, dao::Date upto)
{
    return (sisNextMonth(from) < upto || upto < from) ? sisNextMonth(from) : upto;
}

dao::Date SISFromAfterUpto(dao::Date from, dao::Date upto)
{
    return (from < sisPrevMonth(upto) || upto < from) ? sisPrevMonth(upto) : from;
}

SISSelectionRefusal SISSelectionCheck(const SISExeSelection& sel)
{
    if (sisNextMonth(sel.dueFrom) < sel.dueUpto)
        return {"Due Date Duration can be maximum one month", SISSelectionRefusal::Fix::Upto, sisNextMonth(sel.dueFrom)};
    if (sel.exeDate < sel.dueUpto)
        return {"Standing Instructions Execution Date must be >= Upto Due Date", SISSelectionRefusal::Fix::ExeDate,
                sel.dueUpto};
    return {};
}

std::optional<dao::Date> SISDueDateNow(std::int32_t sisId, dao::Database& db, dao::Database& rates)
{
    const std::optional<SISInForce> now = SISInForceNow(sisId, db, rates);
    return now ? now->due : std::nullopt;
}

std::optional<SISInForce> SISInForceNow(std::int32_t sisId, dao::Database& db, dao::Database& rates)
{
    // Read as the listing reads it, the receiving RD account with it: a
    // balance's due is that account's instalment, not read apart.
    dao::Recordset r = db.openRecordset(std::string(kSISWithReceivingRD) + " WHERE s.SIS_IdNo = ? AND s.Status = 1",
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sisId});
    std::optional<SISInForce> now;
    if (!r.eof()) {
        now = SISInForce{static_cast<std::uint8_t>(sisInt(r.value("Src_Schm"))),
                         static_cast<std::uint8_t>(sisInt(r.value("Recv_Schm"))),
                         static_cast<std::uint8_t>(sisInt(r.value("Src_Action"))),
                         sisInt(r.value("Src_SchmIdNo")),
                         sisInt(r.value("Recv_SchmIdNo")),
                         sisInt(r.value("Src_IndvSno")),
                         sisInt(r.value("Recv_IndvSno")),
                         std::nullopt};
        if (const std::optional<SISDue> due = sisSourceDue(db, rates, r, true)) now->due = due->date.dateOnly();
    }
    r.close();
    return now;
}

// The listing's reading: with the receiving RD account, and a paying SB
// account's number from the row a lookup of it finds (the first of that
// number), so that no row costs a reading of its own for it.
std::string sisListingSql()
{
    std::string sql(kSISWithReceivingRD);
    const std::string::size_type from = sql.find(" FROM SIS_Main AS s");
    sql.insert(from, ", b.Acnt_No AS SrcSB_AcntNo");
    return sql + " LEFT JOIN SB_Main AS b ON s.Src_Schm = ? AND b.rowid = (SELECT rowid FROM SB_Main"
                 " WHERE SB_IdNo = s.Src_SchmIdNo ORDER BY rowid LIMIT 1)";
}

std::vector<SISDueRow> LoadDueInstructions(const SISExeSelection& sel, dao::Database& db, dao::Database& rates)
{
    std::string sql = sisListingSql() + " WHERE s.Status = 1 AND s.Start_Date >= ?";
    std::vector<dao::Variant> params{code::SB, sel.dueFrom.dateOnly()};
    if (sel.outIndv >= 0) {
        sql += " AND s.Src_IndvSno = ?";
        params.emplace_back(sel.outIndv);
    }
    if (sel.inIndv >= 0) {
        sql += " AND s.Recv_IndvSno = ?";
        params.emplace_back(sel.inIndv);
    }
    const auto leaveOut = [&](bool included, const char* column, std::uint8_t value) {
        if (included) return;
        sql += std::string(" AND s.") + column + " <> ?";
        params.emplace_back(value);
    };
    leaveOut(sel.outKVP, "Src_Schm", code::KVP);
    leaveOut(sel.outNSC, "Src_Schm", code::NSC);
    leaveOut(sel.outDailyRD, "Src_Schm", code::DailyRD);
    leaveOut(sel.outSB, "Src_Schm", code::SB);
    leaveOut(sel.outMIS, "Src_Schm", code::MIS);
    leaveOut(sel.outPPF, "Src_Schm", code::PPF);
    leaveOut(sel.outRD, "Src_Schm", code::RD);
    leaveOut(sel.outFD, "Src_Schm", code::FD);
    leaveOut(sel.inRD, "Recv_Schm", code::RD);
    leaveOut(sel.inDailyRD, "Recv_Schm", code::DailyRD);
    leaveOut(sel.inSB, "Recv_Schm", code::SB);
    leaveOut(sel.actBalWdrl, "Src_Action", SISSrcAction::Withdrawal);
    leaveOut(sel.actMatWdrl, "Src_Action", SISSrcAction::Maturity);
    leaveOut(sel.actIntWdrl, "Src_Action", SISSrcAction::Interest);

    std::vector<SISDueRow> rows;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext()) {
        const std::optional<SISDue> due = sisSourceDue(db, rates, r, true);
        if (!due) continue;
        const dao::Currency amount = due->amount.roundedBankers(2);
        if (amount <= dao::Currency() || due->date < sel.dueFrom.dateOnly() || sel.dueUpto.dateOnly() < due->date)
            continue;
        SISDueRow row;
        row.sisId = sisInt(r.value("SIS_IdNo"));
        row.srcIndv = sisInt(r.value("Src_IndvSno"));
        row.srcSchm = static_cast<std::uint8_t>(sisInt(r.value("Src_Schm")));
        row.srcId = sisInt(r.value("Src_SchmIdNo"));
        row.action = static_cast<std::uint8_t>(sisInt(r.value("Src_Action")));
        row.recvIndv = sisInt(r.value("Recv_IndvSno"));
        row.recvSchm = static_cast<std::uint8_t>(sisInt(r.value("Recv_Schm")));
        row.recvId = sisInt(r.value("Recv_SchmIdNo"));
        const dao::Variant srcSB = r.value("SrcSB_AcntNo");
        row.srcAcntNo = row.srcSchm == code::SB        ? (srcSB.isNull() || srcSB.isEmpty() ? std::string() : srcSB.toString())
                        : row.srcSchm == code::DailyRD ? kd::schemes::dailyrd::DlyRDAccountNumber(row.srcId)
                                                       : kd::data::modNSC_Get::GetAcntNoById(row.srcSchm, row.srcId);
        row.recvAcntNo = due->recvAcntNo                ? *due->recvAcntNo
                         : row.recvSchm == code::DailyRD ? kd::schemes::dailyrd::DlyRDAccountNumber(row.recvId)
                                                         : kd::data::modNSC_Get::GetAcntNoById(row.recvSchm, row.recvId);
        row.dueDate = due->date;
        row.amount = amount;
        rows.push_back(std::move(row));
    }
    r.close();
    return rows;
}

}  // namespace kd::schemes::sis
