#include <schemes/sis_due_list.h>

#include <schemes/sis_execution.h>

#include <mis/interest_due.h>
#include <ppf/maturity_value.h>
#include <td/interest_withdrawal.h>

#include <dailyrd/rules.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <dao/format.h>
#include <dao/rowmap_positions.h>

#include <cmath>
#include <optional>

namespace kd::schemes::sis {

namespace code = kd::data::rules::SchemeCode;

namespace {

dao::Date sisNextMonth(dao::Date d) { return dao::dateAdd("m", 1, d); }
dao::Date sisPrevMonth(dao::Date d) { return dao::dateAdd("m", -1, d); }

// A source account as the due rules read it, whatever its scheme's table:
// each scheme's map names the columns it has.
struct SisSourceAccount {
    std::int32_t status = 0;
    dao::Date pass, intUpto, mat, wdrl;
    dao::Currency deposit, intBal, matAmt, deno;

    static const dao::RowMap<SisSourceAccount>& nscKvp()
    {
        using A = SisSourceAccount;
        static const dao::RowMap<A> map =
            dao::RowMap<A>().add("NK_Status", &A::status).add("NK_MaturityDate", &A::mat);
        return map;
    }
    static const dao::RowMap<SisSourceAccount>& mis()
    {
        using A = SisSourceAccount;
        static const dao::RowMap<A> map = dao::RowMap<A>()
                                              .add("Status", &A::status)
                                              .add("Pass_Date", &A::pass)
                                              .add("IntDate_Upto", &A::intUpto)
                                              .add("Mis_Amt", &A::deposit)
                                              .add("Int_Bal", &A::intBal)
                                              .add("Mat_Date", &A::mat)
                                              .add("Mat_Amt", &A::matAmt);
        return map;
    }
    static const dao::RowMap<SisSourceAccount>& fd()
    {
        static const dao::RowMap<SisSourceAccount> map =
            dao::RowMap<SisSourceAccount>().add("Wdrl_Date", &SisSourceAccount::wdrl);
        return map;
    }
    static const dao::RowMap<SisSourceAccount>& rd()
    {
        using A = SisSourceAccount;
        static const dao::RowMap<A> map = dao::RowMap<A>()
                                              .add("Status", &A::status)
                                              .add("Mat_Date", &A::mat)
                                              .add("Pass_Date", &A::pass)
                                              .add("Deno_Amt", &A::deno);
        return map;
    }
    static const dao::RowMap<SisSourceAccount>& ppf()
    {
        using A = SisSourceAccount;
        static const dao::RowMap<A> map =
            dao::RowMap<A>().add("Acnt_Status", &A::status).add("Mat_Date", &A::mat);
        return map;
    }
};

// The account row `id` of `table`, or none.
std::optional<SisSourceAccount> sisAccount(dao::Database& db, const char* table, const char* idColumn, std::int32_t id,
                                           const dao::RowMap<SisSourceAccount>& map)
{
    return data::readFirstRow(db, std::string("SELECT * FROM ") + table + " WHERE " + idColumn + " = ?", {id}, map);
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

// An instruction as kSISWithReceivingRD reads it; an RD account not found
// reads as Null throughout.
struct SisListed {
    std::int32_t sisId = 0;
    std::int32_t srcSchm = 0, srcId = 0, action = 0, srcIndv = 0;
    std::int32_t recvSchm = 0, recvId = 0, recvIndv = 0;
    dao::Date start;
    bool exist = false;
    dao::Currency amount;
    std::int32_t recvRDStatus = 0;
    dao::Date recvRDFup;
    std::string recvRDAcntNo;
    std::string srcSBAcntNo;  // the listing's only

    static const dao::RowMap<SisListed>& rowMap()
    {
        using L = SisListed;
        static const dao::RowMap<L> map = dao::RowMap<L>()
                                              .add("SIS_IdNo", &L::sisId)
                                              .add("Src_Schm", &L::srcSchm)
                                              .add("Src_SchmIdNo", &L::srcId)
                                              .add("Src_Action", &L::action)
                                              .add("Src_IndvSno", &L::srcIndv)
                                              .add("Recv_Schm", &L::recvSchm)
                                              .add("Recv_SchmIdNo", &L::recvId)
                                              .add("Recv_IndvSno", &L::recvIndv)
                                              .add("Start_Date", &L::start)
                                              .add("bExist_Amt", &L::exist)
                                              .add("SIS_AMT", &L::amount)
                                              .add("RecvRD_Status", &L::recvRDStatus)
                                              .add("RecvRD_FUP", &L::recvRDFup)
                                              .add("RecvRD_AcntNo", &L::recvRDAcntNo);
        return map;
    }
    static const dao::RowMap<SisListed>& listingMap()
    {
        static const dao::RowMap<SisListed> map =
            dao::RowMap<SisListed>(rowMap()).add("SrcSB_AcntNo", &SisListed::srcSBAcntNo);
        return map;
    }
};

// The source's due date and amount under the table of rules; none when the
// instruction is not listed.
std::optional<SISDue> sisSourceDue(dao::Database& db, dao::Database& rates, const SisListed& sis)
{
    const auto schm = static_cast<std::uint8_t>(sis.srcSchm);
    const std::int32_t srcId = sis.srcId;
    const auto action = static_cast<std::uint8_t>(sis.action);
    const dao::Date start = sis.start;
    const bool exist = sis.exist;
    SISDue due{start, sis.amount};
    switch (schm) {
    case code::NSC:
    case code::KVP: {
        auto r = sisAccount(db, "NscKvpTransaction", "Trans_Sno", srcId, SisSourceAccount::nscKvp());
        if (!r || r->status != 1) return std::nullopt;
        due.date = r->mat;
        return due;
    }
    case code::MIS: {
        auto r = sisAccount(db, "MIS_Main", "MIS_IdNo", srcId, SisSourceAccount::mis());
        if (!r || r->status != 1) return std::nullopt;
        const dao::Date pass = r->pass;
        const dao::Date upto = r->intUpto;
        const dao::Currency deposit = r->deposit;
        const dao::Currency intBal = r->intBal;
        if (action == SISSrcAction::Interest) {
            if (!upto.isZero() && !(upto < r->mat)) return std::nullopt;
            due.date = sisNextMonth(upto.isZero() ? pass : upto);
            if (exist) due.amount = mis::MISInterestDueOn(pass, deposit, upto, intBal, due.date).interest;
        } else {
            due.date = r->mat;
            if (exist) due.amount = r->matAmt + mis::MISInterestDueOn(pass, deposit, upto, intBal, start).interest;
        }
        return due;
    }
    case code::FD: {
        const std::optional<td::FDInterestAccount> a = td::findInterestAccount(db, srcId);
        if (!a || a->status != 1) return std::nullopt;
        auto r = sisAccount(db, "FD_Main", "FD_IdNo", srcId, SisSourceAccount::fd());
        const dao::Date wdrl = r ? r->wdrl : dao::Date();
        if (action == SISSrcAction::Interest) {
            if (!a->intDateUpto.isZero() && !(a->intDateUpto < wdrl)) return std::nullopt;
            due.date = dao::dateAdd("yyyy", 1, a->intDateUpto.isZero() ? a->passDate : a->intDateUpto);
            if (exist) due.amount = td::interestAvailable(*a, due.date);
        } else {
            due.date = wdrl;
            if (exist) due.amount = a->deposit + td::interestAvailable(*a, start);
        }
        return due;
    }
    case code::RD: {
        auto r = sisAccount(db, "RD_Main", "RD_IdNo", srcId, SisSourceAccount::rd());
        if (!r || r->status != 1) return std::nullopt;
        due.date = r->mat;
        if (exist) due.amount = kd::data::modNSC_Get::GetRDContinuedValue(r->pass, r->deno, 60, 0);
        return due;
    }
    case code::PPF: {
        auto r = sisAccount(db, "PPF_Main", "PPF_Idno", srcId, SisSourceAccount::ppf());
        if (!r || r->status != 1) return std::nullopt;
        due.date = r->mat;
        // Worked out without writing: the ledger is not brought up to date.
        const std::optional<dao::Currency> value = ppf::GetPPFMatValue(srcId, due.date, db, rates);
        due.amount = value ? *value : dao::Currency();
        return due;
    }
    default: {
        // SB and Daily RD balances fall due with the receiving RD account's instalment.
        if (sis.recvRDStatus != 1) return std::nullopt;
        const dao::Date fup = sis.recvRDFup;
        if (fup.isZero()) return std::nullopt;
        SISDue fromRD{fup, due.amount};
        if (sis.recvSchm == code::RD) fromRD.recvAcntNo = sis.recvRDAcntNo;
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
    return SISInForceReader(db, rates).now(sisId);
}

namespace {
// The instruction as kSISWithReceivingRD reads it, its columns named: they
// stand where the statement puts them however the table was laid out.
constexpr const char* kSISInForceSql =
    "SELECT s.SIS_IdNo, s.Src_Schm, s.Src_SchmIdNo, s.Src_Action, s.Src_IndvSno, s.Recv_Schm, s.Recv_SchmIdNo,"
    " s.Recv_IndvSno, s.Start_Date, s.bExist_Amt, s.SIS_AMT, r.Status AS RecvRD_Status, r.FUP_Date AS RecvRD_FUP,"
    " r.Acnt_No AS RecvRD_AcntNo FROM SIS_Main AS s LEFT JOIN RD_Main AS r ON r.rowid = (SELECT rowid FROM RD_Main"
    " WHERE RD_IdNo = s.Recv_SchmIdNo ORDER BY rowid LIMIT 1) WHERE s.SIS_IdNo = ? AND s.Status = 1";
}  // namespace

SISInForceReader::SISInForceReader(dao::Database db, dao::Database rates)
    : db_(std::move(db)), rates_(std::move(rates))
{
}

std::optional<SISInForce> SISInForceReader::now(std::int32_t sisId)
{
    // Read as the listing reads it, the receiving RD account with it: a
    // balance's due is that account's instalment, not read apart.
    if (!st_) {
        st_ = db_.prepare(kSISInForceSql);
        at_ = dao::positionsIn(SisListed::rowMap(), st_);
    }
    st_.run({sisId});
    std::optional<SisListed> r;
    if (!st_.eof()) dao::readAt(SisListed::rowMap(), st_, at_, r.emplace());
    // Nothing of the file stays held between instructions.
    st_.reset();
    std::optional<SISInForce> now;
    if (r) {
        now = SISInForce{static_cast<std::uint8_t>(r->srcSchm),
                         static_cast<std::uint8_t>(r->recvSchm),
                         static_cast<std::uint8_t>(r->action),
                         r->srcId,
                         r->recvId,
                         r->srcIndv,
                         r->recvIndv,
                         std::nullopt};
        if (const std::optional<SISDue> due = sisSourceDue(db_, rates_, *r)) now->due = due->date.dateOnly();
    }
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

    // Read whole before the rules read the sources: a prepared read, its
    // columns found once for all its rows.
    std::vector<SisListed> listed;
    {
        dao::Statement st = db.prepare(sql);
        std::vector<int> at;
        dao::appendRowsAt(SisListed::listingMap(), st, params, at, listed);
    }
    std::vector<SISDueRow> rows;
    for (const SisListed& r : listed) {
        const std::optional<SISDue> due = sisSourceDue(db, rates, r);
        if (!due) continue;
        const dao::Currency amount = due->amount.roundedBankers(2);
        if (amount <= dao::Currency() || due->date < sel.dueFrom.dateOnly() || sel.dueUpto.dateOnly() < due->date)
            continue;
        SISDueRow row;
        row.sisId = r.sisId;
        row.srcIndv = r.srcIndv;
        row.srcSchm = static_cast<std::uint8_t>(r.srcSchm);
        row.srcId = r.srcId;
        row.action = static_cast<std::uint8_t>(r.action);
        row.recvIndv = r.recvIndv;
        row.recvSchm = static_cast<std::uint8_t>(r.recvSchm);
        row.recvId = r.recvId;
        row.srcAcntNo = row.srcSchm == code::SB        ? r.srcSBAcntNo
                        : row.srcSchm == code::DailyRD ? kd::schemes::dailyrd::DlyRDAccountNumber(row.srcId)
                                                       : kd::data::modNSC_Get::GetAcntNoById(row.srcSchm, row.srcId);
        row.recvAcntNo = due->recvAcntNo                ? *due->recvAcntNo
                         : row.recvSchm == code::DailyRD ? kd::schemes::dailyrd::DlyRDAccountNumber(row.recvId)
                                                         : kd::data::modNSC_Get::GetAcntNoById(row.recvSchm, row.recvId);
        row.dueDate = due->date;
        row.amount = amount;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kd::schemes::sis
